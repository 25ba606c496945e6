// The main() of the blank sheets' tests: their windows run offscreen with
// the skin users see.
#include "JanelasMain.h"

int main(int argc, char **argv) { return testsupport::runWindowTests(argc, argv, "branco"); }
