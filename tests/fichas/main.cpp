// The main() of the record sheets' tests, which drive the establishment
// editor too: offscreen windows with the skin, a private Firebird configuration.
#include "JanelasMain.h"
#include "WebEngine.h"

int main(int argc, char **argv)
{
    // The map dialog's web view runs as on a station without 3D drivers.
    return testsupport::runWindowTests(argc, argv, "fichas", &platform::prepareWebEngine);
}
