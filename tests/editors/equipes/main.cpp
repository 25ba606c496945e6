// The main() of the team editor's tests: offscreen windows with the skin
// users see, on a private Firebird configuration of this program.
#include "JanelasMain.h"

int main(int argc, char **argv)
{
    return testsupport::runWindowTests(argc, argv, "equipes");
}
