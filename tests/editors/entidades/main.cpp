// The main() of the tests of the maintainer, contract, territory and view
// editors: a private Firebird configuration, offscreen windows with the
// skin users see.
#include "TestSupport.h"
#include "uSkin.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

QtMessageHandler padrao = nullptr;

// The offscreen platform notes every fixed-size dialog; nothing to see.
void Filtra(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (texto.contains(QLatin1String("propagateSizeHints")))
        return;
    if (padrao)
        padrao(tipo, contexto, texto);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configuracao(QDir::tempPath() + QStringLiteral("/zarvo-equipes-fb-XXXXXX"));
    if (!configuracao.isValid() || !testsupport::usePrivateConfiguration(configuracao)) {
        std::fprintf(stderr, "team editor tests: cannot prepare the private Firebird configuration\n");
        return 1;
    }
    padrao = qInstallMessageHandler(Filtra);
    QApplication app(argc, argv);
    if (!AplicaSkin(app)) {
        std::fprintf(stderr, "team editor tests: the skin is missing\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
