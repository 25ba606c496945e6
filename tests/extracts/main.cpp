// The main() of the extracts' tests: offscreen windows with the skin (the
// local-management XML dialog).
#include "JanelasMain.h"

int main(int argc, char **argv)
{
    return testsupport::runWindowTests(argc, argv, "extracts");
}
