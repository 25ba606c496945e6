// The main() of the tests on a real display: the CTest entry runs this
// program under Xvfb (a 1366x768 screen, no window manager) on the xcb
// platform, with the skin, on a Firebird configuration of its own.
#include "JanelasMain.h"

int main(int argc, char **argv)
{
    return testsupport::runWindowTests(argc, argv, "display");
}
