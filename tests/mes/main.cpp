// The main() of the month's tests. A copy started in an installation's
// folder with ZARVO_MES_JANELAS set drives the program's windows there (see
// janelas_test.cpp): as users see them, with the skin.
#include "uSkin.h"

#include <QApplication>

#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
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
