// The main() of the movement tests: the export's protocol is a report form
// and its wizard a window, so they run offscreen with the skin, on a
// Firebird configuration of their own.
#include "JanelasMain.h"

int main(int argc, char **argv)
{
    return testsupport::runWindowTests(argc, argv, "movimento");
}
