// The main() of the report options and dispatcher tests: offscreen windows
// with the skin.
#include "JanelasMain.h"

int main(int argc, char **argv)
{
    return testsupport::runWindowTests(argc, argv, "opcoes");
}
