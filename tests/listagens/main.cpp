// The main() of the listing tests: offscreen windows with the skin, on a
// Firebird configuration of their own, and the station's short date format
// DD/MM/YYYY that the program requires.
#include "JanelasMain.h"

int main(int argc, char **argv)
{
    qputenv("LC_ALL", "pt_BR.UTF-8");
    qputenv("LANG", "pt_BR.UTF-8");
    return testsupport::runWindowTests(argc, argv, "listagens");
}
