// The main() of the report tests: offscreen windows with the skin, on a
// Firebird configuration of their own.
#include "JanelasMain.h"

int main(int argc, char **argv)
{
    return testsupport::runWindowTests(argc, argv, "reports");
}
