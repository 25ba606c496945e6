// The main() of the import dialog's tests: offscreen windows with the skin.
#include "JanelasMain.h"

int main(int argc, char **argv)
{
    return testsupport::runWindowTests(argc, argv, "importa");
}
