// The main() of the tests that call the shared library. Started with
// kVariavelChamadas set, it is the calling program of one station (see
// Chamadas.h); otherwise it runs the tests, on a Firebird configuration of
// its own (the server station makes sure of the database account through
// the local services, which write the configuration's security database).
#include "Chamadas.h"
#include "TestSupport.h"
#include "uSkin.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    const QString chamadas = qEnvironmentVariable(kVariavelChamadas);
    if (!chamadas.isEmpty()) {
        QApplication app(argc, argv);
        AplicaSkin(app);
        return ExecutaChamadas(chamadas);
    }
    QTemporaryDir configuracao(QDir::tempPath() + QStringLiteral("/zarvo-rozorovedll-fb-XXXXXX"));
    if (!configuracao.isValid() || !testsupport::usePrivateConfiguration(configuracao)) {
        std::fprintf(stderr, "rozorovedll tests: cannot prepare the private Firebird configuration\n");
        return 1;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
