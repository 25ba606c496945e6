// The main() of test programs whose windows are tested offscreen with the
// skin. A server station makes sure of the database account through the
// local services, which write the security database of the embedded
// engine's configuration; so such a program (and every program it starts)
// runs on a configuration of its own: a copy of the shared one with its own
// security database and lock folder.
#pragma once

#include "TestSupport.h"
#include "uSkin.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace testsupport {

namespace detail {

// The offscreen platform notes every fixed-size dialog, and every window
// raised as it takes the keyboard (it has no stacking); nothing to see.
inline QtMessageHandler &manipuladorPadrao()
{
    static QtMessageHandler padrao = nullptr;
    return padrao;
}

inline void filtraMensagens(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (texto.contains(QLatin1String("propagateSizeHints"))
        || texto.contains(QLatin1String("This plugin does not support raise()")))
        return;
    if (manipuladorPadrao())
        manipuladorPadrao()(tipo, contexto, texto);
}

} // namespace detail

// Runs the tests of `suite` ("shell", "start": the name in its messages
// and in its configuration folder). `antesDaAplicacao`, when given, runs
// before the application is made (settings Qt reads only then).
inline int runWindowTests(int argc, char **argv, const char *suite, void (*antesDaAplicacao)() = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configuracao(QDir::tempPath() + QStringLiteral("/zarvo-%1-fb-XXXXXX").arg(QLatin1String(suite)));
    if (!configuracao.isValid() || !usePrivateConfiguration(configuracao)) {
        std::fprintf(stderr, "%s tests: cannot prepare the private Firebird configuration\n", suite);
        return 1;
    }
    detail::manipuladorPadrao() = qInstallMessageHandler(detail::filtraMensagens);
    if (antesDaAplicacao)
        antesDaAplicacao();
    QApplication app(argc, argv);
    // The windows are tested as users see them: with the skin the program
    // applies at its start, which can override what a widget sets itself.
    if (!AplicaSkin(app)) {
        std::fprintf(stderr, "%s tests: the skin is missing\n", suite);
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace testsupport
