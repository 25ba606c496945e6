// The user's hands of the month test: what is disabled or hidden is refused
// with the window's state in the failure, a combo item is reached through
// the combo's list, and a message box is answered as shown, its question
// announced by the test with the text it must show and the button meant.
#include "Usuario.h"

#include "uDlgPadrao.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// The program's base dialog with a tab of code combos: the first in front,
// the second on the page behind; its Gravar hidden, as the base dialog
// keeps its button bar until a dialog shows it.
struct Janela {
    TfrmDlgPadrao dlg;
    QTabWidget *abas = new QTabWidget(dlg.paCliente);
    QComboBox *frente = new QComboBox;
    QComboBox *atras = new QComboBox;
    Janela()
    {
        dlg.setWindowTitle(QStringLiteral("Cadastro de Teste"));
        frente->setObjectName(QStringLiteral("cmbFrente"));
        atras->setObjectName(QStringLiteral("cmbAtras"));
        for (QComboBox *c : {frente, atras})
            c->addItems({QStringLiteral("01-UM"), QStringLiteral("02-DOIS"), QStringLiteral("10-DEZ")});
        abas->addTab(frente, QStringLiteral("Primeira"));
        abas->addTab(atras, QStringLiteral("Segunda"));
        (new QVBoxLayout(dlg.paCliente))->addWidget(abas);
        dlg.resize(400, 300);
        dlg.show();
        dlg.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }
};

Janela *g_janela = nullptr;
int g_resposta = 0;

TEST(Controles, ACodeIsChosenThroughTheCombosListAndItsTab)
{
    Janela j;
    QSignalSpy escolhas(j.atras, &QComboBox::activated);
    ASSERT_FALSE(j.atras->isVisible());
    EXPECT_TRUE(Escolhe(j.atras, QStringLiteral("10")));
    EXPECT_EQ(j.abas->currentIndex(), 1) << "the tab of the combo clicked";
    EXPECT_EQ(j.atras->currentText(), QStringLiteral("10-DEZ"));
    ASSERT_EQ(escolhas.size(), 1) << "chosen once, as the user's Enter in the list";
    EXPECT_EQ(escolhas.first().first().toInt(), 2);
    EXPECT_FALSE(j.atras->view()->isVisible()) << "the list closed";
    EXPECT_TRUE(Escolhe(j.atras, QStringLiteral("01")));
    EXPECT_EQ(j.atras->currentIndex(), 0);
}

TEST(Controles, ADisabledComboOrAHiddenButtonIsRefusedWithTheWindowsState)
{
    Janela j;
    g_janela = &j;
    QSignalSpy escolhas(j.frente, &QComboBox::activated);
    j.frente->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(Escolhe(g_janela->frente, QStringLiteral("02")),
                            "in the window \"Cadastro de Teste\" (frmDlgPadrao): QComboBox cmbFrente is disabled");
    EXPECT_EQ(j.frente->currentIndex(), 0);
    EXPECT_EQ(escolhas.size(), 0);
    // Disabled through its page: the page is named.
    j.frente->setEnabled(true);
    j.abas->widget(0)->parentWidget()->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(Escolhe(g_janela->frente, QStringLiteral("02")), "disabled at");
    EXPECT_EQ(escolhas.size(), 0);

    // Gravar of the base dialog stays hidden with its bar.
    QSignalSpy cliques(j.dlg.suiBtnGravar, &QPushButton::clicked);
    EXPECT_NONFATAL_FAILURE(Clica(g_janela->dlg.suiBtnGravar), "is enabled, not visible (hidden at paOkCancel)");
    EXPECT_EQ(cliques.size(), 0);
    EXPECT_TRUE(j.dlg.isVisible());
    g_janela = nullptr;
}

TEST(Controles, EachMessageBoxIsAnsweredAsShown)
{
    Usuario u;
    // A box with one button: read, closed with it.
    EXPECT_EQ(TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgInformacao, QStringLiteral("Gravação efetuada.")), mrOk);
    EXPECT_EQ(u.mensagens, QStringList{QStringLiteral("Gravação efetuada.")});
    // A question announced: its text checked, the button meant clicked.
    u.responde(QStringLiteral("Confirma exclusão ?"), QStringLiteral("Não"));
    EXPECT_EQ(TfrmDlgPadrao::PerguntaSimNao(QStringLiteral("Confirma exclusão ?")), mrNo);
    u.responde(QStringLiteral("Confirma saída ?"), QStringLiteral("OK"));
    EXPECT_EQ(TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgPergunta, QStringLiteral("Confirma saída ?")), mrOk);
    // A question not announced, or another text than announced, fails and
    // is answered with its escape button.
    EXPECT_NONFATAL_FAILURE(g_resposta = TfrmDlgPadrao::PerguntaSimNao(QStringLiteral("Apaga tudo ?")),
                            "a question not expected: \"Apaga tudo ?\" (Sim/Não)");
    EXPECT_EQ(g_resposta, mrNo);
    u.responde(QStringLiteral("Confirma inclusão ?"), QStringLiteral("Sim"));
    EXPECT_NONFATAL_FAILURE(g_resposta = TfrmDlgPadrao::PerguntaSimNao(QStringLiteral("Confirma exclusão ?")),
                            "the question shown");
    EXPECT_FALSE(u.perguntasPendentes());
}

} // namespace
