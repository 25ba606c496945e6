// The main() of the main data module's tests. The server station makes sure
// of the database account through the local services, which write the
// security database of the embedded engine's configuration; so this program
// runs on a configuration of its own (a copy of the shared one with its own
// security database and lock folder) and never touches the system's.
#include "DmMainFixture.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    // A station this program starts as another process keeps the
    // configuration it inherits: with a lock folder of its own it would open
    // the same files blind to the test's attachments.
    const bool filho = !qEnvironmentVariableIsEmpty(kVariavelEstacao)
                       || !qEnvironmentVariableIsEmpty(kVariavelRestauracao);
    QTemporaryDir configuracao(QDir::tempPath() + QStringLiteral("/zarvo-dmmain-fb-XXXXXX"));
    if (!filho && (!configuracao.isValid() || !testsupport::usePrivateConfiguration(configuracao))) {
        std::fprintf(stderr, "dmmain tests: cannot prepare the private Firebird configuration\n");
        return 1;
    }
    // A widget application: the post-update routine repaints the caller's
    // label (offscreen under CTest).
    QApplication app(argc, argv);
    // Started again by a test as another station of the installation.
    const QString estacao = qEnvironmentVariable(kVariavelEstacao);
    if (!estacao.isEmpty())
        return EstacaoDeBloqueio(estacao);
    const QString restauracao = qEnvironmentVariable(kVariavelRestauracao);
    if (!restauracao.isEmpty())
        return EstacaoDeRestauracao(restauracao);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
