// The main() of the reference-base tests: the update from a chosen archive
// runs its dialogs offscreen with the skin, on a Firebird configuration of
// its own.
#include "JanelasMain.h"
#include "WebEngine.h"

int main(int argc, char **argv)
{
    return testsupport::runWindowTests(argc, argv, "reference", &platform::prepareWebEngine);
}
