// The main() of the establishment editor's tests: offscreen windows with the
// skin users see, on a private Firebird configuration of this program.
#include "JanelasMain.h"
#include "WebEngine.h"

int main(int argc, char **argv)
{
    // The map dialog's web view runs as on a station without 3D drivers.
    return testsupport::runWindowTests(argc, argv, "editors", &platform::prepareWebEngine);
}
