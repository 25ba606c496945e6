// The main() of the movement tests: the export's protocol is a report form
// and its wizard a window, so they run offscreen with the skin, on a
// Firebird configuration of their own.
#include "JanelasMain.h"

// An import started by a test as a process of its own (in
// importacao_inteira_test.cpp).
int EstacaoDeImportacao();

int main(int argc, char **argv)
{
    // The child keeps the configuration it inherits: with a lock folder of
    // its own it would open the same files blind to the test's attachments.
    if (!qEnvironmentVariableIsEmpty("ZARVO_TESTE_IMPORTACAO")) {
        QApplication app(argc, argv);
        return EstacaoDeImportacao();
    }
    return testsupport::runWindowTests(argc, argv, "movimento");
}
