// The library's progress window and its two windows, as real widgets with
// the skin users see.
#include "uAcompanhaRozorove.h"
#include "uJanelasRozorove.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// Builds the library's windows as real widgets and checks their texts, size, visibility and exit
// code. The progress window is driven directly from the test body, because Mostra() returns while
// the window stays visible. The two dialogs block in exec(), so a timer queued beforehand looks at
// them from inside and clicks the button that ends the loop.
TEST(AcompanhaRozorove, TitleStatusLineAndBar)
{
    TFrmAcompanhaRozorove janela;
    const QString titulo = QStringLiteral("Processando informações.             Aguarde...");
    EXPECT_EQ(janela.windowTitle(), titulo);
    EXPECT_EQ(janela.lblTitulo->text(), titulo);
    EXPECT_EQ(janela.Edit1->text(), QStringLiteral("Iniciando..."));
    EXPECT_EQ(janela.Edit1->objectName(), QStringLiteral("Edit1"));
    EXPECT_EQ(janela.ProgressBar1->objectName(), QStringLiteral("ProgressBar1"));
    EXPECT_EQ(janela.size(), QSize(302, 117));
    // No caption of the system and no border icons: the skinned title alone.
    EXPECT_TRUE(janela.windowFlags() & Qt::FramelessWindowHint);

    janela.Mostra(QStringLiteral("INÍCIO DA CONSISTÊNCIA  AGUARDE ..."));
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.Edit1->text(), QStringLiteral("INÍCIO DA CONSISTÊNCIA  AGUARDE ..."));
    janela.ProgressBar1->setMaximum(4);
    janela.ProgressBar1->setValue(janela.ProgressBar1->value() + 1);
    EXPECT_EQ(janela.ProgressBar1->value(), 1);
    janela.close();
    EXPECT_FALSE(janela.isVisible());
}

TEST(JanelasRozorove, TitledDialogsLeftWithSair)
{
    TfrmRozorovencia consistencia;
    TfrmAdvertencia advertencia;
    EXPECT_EQ(consistencia.windowTitle(), QStringLiteral("Consistência"));
    EXPECT_EQ(advertencia.windowTitle(), QStringLiteral("Advertência"));
    for (TfrmDlgPadrao *j : {static_cast<TfrmDlgPadrao *>(&consistencia), static_cast<TfrmDlgPadrao *>(&advertencia)}) {
        QString visto;
        // Must be queued before exec(), which does not return until the dialog closes: the zero
        // timer fires inside its event loop, and without the click the test would hang.
        QTimer::singleShot(0, j, [&visto, j] {
            visto = j->windowTitle();
            EXPECT_TRUE(j->suiBtnCancelar->isVisible());
            EXPECT_FALSE(j->suiBtnGravar->isVisible());
            EXPECT_EQ(j->suiBtnCancelar->text(), QStringLiteral("Sair"));
            j->suiBtnCancelar->click();
        });
        EXPECT_EQ(j->exec(), mrSair);
        // A freshly built dialog has the bare caption checked above, so the version suffix must
        // come between construction and the timer's reading.
        EXPECT_TRUE(visto.endsWith(QStringLiteral(" Versão 3.1.70"))) << visto.toStdString();
    }
}
