// The main() of the record sheets' tests, which drive the establishment
// editor too. A server station makes sure of the database account through the local services, which write the security
// database of the embedded engine's configuration; so this program (and
// every program it starts) runs on a configuration of its own: a copy of
// the shared one with its own security database and lock folder.
#include "TestSupport.h"
#include "WebEngine.h"
#include "uSkin.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The offscreen platform notes every fixed-size dialog; nothing to see.
QtMessageHandler padrao = nullptr;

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
    QTemporaryDir configuracao(QDir::tempPath() + QStringLiteral("/zarvo-fichas-fb-XXXXXX"));
    if (!configuracao.isValid() || !testsupport::usePrivateConfiguration(configuracao)) {
        std::fprintf(stderr, "fichas tests: cannot prepare the private Firebird configuration\n");
        return 1;
    }
    padrao = qInstallMessageHandler(Filtra);
    // The map dialog's web view runs as on a station without 3D drivers.
    platform::prepareWebEngine();
    QApplication app(argc, argv);
    // The windows are tested as users see them: with the skin the program
    // applies at its start, which can override what a widget sets itself.
    if (!AplicaSkin(app)) {
        std::fprintf(stderr, "fichas tests: the skin is missing\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
