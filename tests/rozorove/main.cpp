// The main() of the consistency library's tests. The library's modules
// connect as a server station, which makes sure of the database account
// through the local services: the program runs on a Firebird configuration
// of its own, so the system's security database is never written.
#include "TestSupport.h"
#include "uSkin.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    QTemporaryDir configuracao(QDir::tempPath() + QStringLiteral("/zarvo-rozorove-fb-XXXXXX"));
    if (!configuracao.isValid() || !testsupport::usePrivateConfiguration(configuracao)) {
        std::fprintf(stderr, "rozorove tests: cannot prepare the private Firebird configuration\n");
        return 1;
    }
    QApplication app(argc, argv);
    AplicaSkin(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
