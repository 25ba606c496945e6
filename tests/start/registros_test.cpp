// Every window and routine that the main window's menus and dispatcher ask
// for is registered by the program, under the code it is asked with: a
// command whose entry is missing would only tell the user it is not there.
#include "uFabricaJanelas.h"
#include "uMainVolkPedidos.h"
#include "uRegistroJanelas.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

TEST(Registros, EveryWindowAndRoutineTheMainWindowAsksForIsRegistered)
{
    // As the start does before it creates the main window, which adds the
    // shell's own.
    RegistraJanelasPrograma();
    RegistraJanelasShell();
    const QList<TPedidoRegistro> pedidos = PedidosMainVolk();
    QStringList faltam;
    QSet<QString> vistos;
    for (const TPedidoRegistro &p : pedidos) {
        const bool registrado = p.rotina ? RotinaRegistrada(p.codigo, p.Nome()) : JanelaRegistrada(p.codigo, p.Nome());
        if (!registrado)
            faltam << QString::number(p.codigo) + QLatin1Char(' ') + p.Nome();
        vistos.insert(QString::number(p.codigo) + QLatin1Char(' ') + p.Nome());
    }
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(QStringLiteral(", ")).toStdString();
    // The list holds the reports of the menus and the reference files too.
    EXPECT_TRUE(vistos.contains(QStringLiteral("2011120 EmiteRelatorio")));
    EXPECT_TRUE(vistos.contains(QStringLiteral("5002000 AtualizaArquivoReferencia")));
    EXPECT_TRUE(vistos.contains(QStringLiteral("6000410 TfrmDlgInfoRlOp")));
    EXPECT_GT(pedidos.size(), 100);
}
