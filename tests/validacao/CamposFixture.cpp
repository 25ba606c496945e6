/*
 * Drives the editor through real window focus, so that its field handlers run as they would for a
 * user. SetUp must first leave the form active and in operation 1. Foca and Sai then call Mostra
 * before setFocus, since a control on a hidden page cannot take the focus. Mensagens empties the
 * shared list as it reads it.
 */
#include "CamposFixture.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

void CamposTest::SetUp()
{
    CargaTest::SetUp();
    if (::testing::Test::HasFatalFailure())
        return;
    // A state row: its code has "0000" in characters 3 to 6.
    executa(QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values ('350000', 'SAO PAULO', 'SP')"));
    // The combos read their code lists when the editor is prepared.
    f->hide();
    f->PreparaFormulario();
    f->show();
    QApplication::setActiveWindow(f.get());
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
    ASSERT_EQ(f->OperacaoAtual(), 1);
    mensagens.clear();
}

void CamposTest::Mostra(QWidget *controle)
{
    // Climbs from the control to the form. A page's parent is the tab widget's inner stack, whose
    // own parent is the QTabWidget, so nested tabs are each switched on the way.
    for (QWidget *w = controle; w && w != f.get(); w = w->parentWidget()) {
        auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *abas = pilha ? qobject_cast<QTabWidget *>(pilha->parentWidget()) : nullptr;
        if (abas && abas->currentWidget() != w)
            abas->setCurrentWidget(w);
    }
    QCoreApplication::processEvents();
}

void CamposTest::Foca(QWidget *controle)
{
    Mostra(controle);
    controle->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(FocoEm(controle)) << controle->objectName().toStdString();
}

void CamposTest::Sai(QWidget *de, QWidget *para)
{
    Foca(de);
    Mostra(para);
    para->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

QWidget *CamposTest::Foco() const
{
    return QApplication::focusWidget();
}

bool CamposTest::FocoEm(const QWidget *controle) const
{
    const QWidget *foco = QApplication::focusWidget();
    // Focus on a child counts too, such as the line edit inside an editable combo.
    return controle && foco && (foco == controle || controle->isAncestorOf(foco));
}

QStringList CamposTest::Mensagens()
{
    const QStringList t = textos();
    mensagens.clear();
    return t;
}

QString CamposTest::AbreValido()
{
    const QString chave = gravaValido(ExemploValido());
    abre(2, chave);
    EXPECT_EQ(f->OperacaoAtual(), 2);
    mensagens.clear();
    return chave;
}
