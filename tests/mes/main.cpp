// The main() of the month's tests. Started with kVariavelLotes set, it is
// the calling program of the consistency library in an installation's
// folder (see Lotes.h); otherwise it runs the tests (a copy in an
// installation's folder, the month through the windows: see janelas_test.cpp).
#include "Lotes.h"
#include "uSkin.h"

#include <QApplication>

#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kVariavelLotes)) {
        AplicaSkin(app);
        return ExecutaLotes();
    }
    // A copy run in an installation's folder drives the program's windows:
    // as users see them, with the skin.
    if (qEnvironmentVariableIsSet("ZARVO_MES_JANELAS")) {
        AplicaSkin(app);
        // What it prints reaches the outer test's output as it goes.
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &texto) {
            // The offscreen platform notes every fixed-size dialog.
            if (!texto.contains(QLatin1String("propagateSizeHints")) && !texto.contains(QLatin1String("raise()")))
                std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
        });
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
