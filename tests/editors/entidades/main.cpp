// The main() of the tests of the maintainer, contract, territory and view
// editors: offscreen windows with the skin, a private Firebird configuration.
#include "JanelasMain.h"

int main(int argc, char **argv)
{
    return testsupport::runWindowTests(argc, argv, "entidades");
}
