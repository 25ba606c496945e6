// The link-limit warnings of a loaded professional and the two
// justification dialogs, over the national lists of the fixture; and the
// save that fails in the write layer.
#include "CadProfFixture.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDlgPadrao.h"
#include "uFrmCadProfJustificativas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Prefix of the dialog messages. The carriage return counts, because the tests compare the whole
// text.
const QString A = QStringLiteral("ATENÇÃO : \r");
// Holds just the start of the article 3 warning, so it has to be looked for with Comeca and not by
// equality. What follows "3°" is not checked.
const QString kArt3 = QStringLiteral("ATENÇÃO : \rSr. Gestor, Em atenção ao disposto no artigo 3°");

// Matches by prefix and stops at the first hit. An empty list gives false, which the Pernambuco
// case relies on when no message comes at all.
bool Comeca(const QStringList &textos, const QString &inicio)
{
    for (const QString &t : textos)
        if (t.startsWith(inicio))
            return true;
    return false;
}

} // namespace

TEST_F(CadProfTest, ProfessionalInNoListLoadsWithoutWarning)
{
    gravaProfissional();
    opera(2, QString::fromLatin1(kCpf));
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
    EXPECT_FALSE(f->btnJustificativa_Portaria134->isEnabled());
    EXPECT_FALSE(f->btnJustificativa_NaoDesligVincProf->isEnabled());
}

TEST_F(CadProfTest, ArticleThreeWarningEnablesTheButtonExceptForPernambuco)
{
    gravaProfissional();
    // The list row must be in place before the load, since the warning and the button's state are
    // checked right after opera.
    executa(QStringLiteral("insert into nprax075 (cpf_prof, co_volk) values ('52998224725', '2688573')"));
    opera(2, QString::fromLatin1(kCpf));
    EXPECT_TRUE(Comeca(textos(), kArt3)) << textos().join(u'|').toStdString();
    EXPECT_TRUE(f->btnJustificativa_Portaria134->isEnabled());

    // A manager of Pernambuco never gets it.
    TGestor gestor;
    // The current manager is read, changed in the state alone and put back, so nothing else about
    // him can explain the different result.
    cons->RetornaGestor(gestor);
    gestor.sigla_est = QStringLiteral("PE");
    cons->AtribuiGestor(gestor);
    f->CancelaEdicao();
    // Without this the warning of the first load would still be in the list and Comeca would find
    // it.
    mensagens.clear();
    opera(2, QString::fromLatin1(kCpf));
    EXPECT_FALSE(Comeca(textos(), kArt3)) << textos().join(u'|').toStdString();
    EXPECT_FALSE(f->btnJustificativa_Portaria134->isEnabled());
}

TEST_F(CadProfTest, PortariaDialogRefusesRepetitionsAndKeepsTextAndLogTogether)
{
    gravaProfissional();
    executa(QStringLiteral("insert into nprax075 (cpf_prof, co_volk) values ('52998224725', '2688573')"));
    TfrmCadJustificativaVincProf_Portaria134 dlg;
    // The data go in before the dialog is shown. With the row in nprax075 as the one list entry
    // added here, the article 3 field is expected open and the article 5 field shut.
    dlg.DefineDados(QString::fromLatin1(kHospital), QString::fromLatin1(kChave), QString::fromLatin1(kCpf),
                    QStringLiteral("2688573-HOSPITAL MUNICIPAL SAO JOSE"));
    dlg.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.edtJustificativaArt3->isEnabled());
    EXPECT_FALSE(dlg.edtJustificativaArt5->isEnabled());
    EXPECT_EQ(dlg.lblEstabelecimento->text(), QStringLiteral("2688573-HOSPITAL MUNICIPAL SAO JOSE"));
    // Each text trips one rule only. "AAA" is one character three times; "ABABAB" is AB three
    // times and has no three equal characters in a row; "ABCABCABC" is ABC three times and repeats
    // no pair three times. The message names the length of the repeated block.
    const struct {
        const char *texto;
        QString mensagem;
    } casos[] = {
        {"AAA", A + QStringLiteral("Justificativa contém 3 caracteres iguais em sequência.")},
        {"ABABAB", A + QStringLiteral("Justificativa contém 3 conjuntos iguais (de 2 caracteres) em sequência.")},
        {"ABCABCABC", A + QStringLiteral("Justificativa contém 3 conjuntos iguais (de 3 caracteres) em sequência.")},
    };
    for (const auto &c : casos) {
        // The check below wants a list of exactly one message, so one left from the previous case
        // would fail it.
        mensagens.clear();
        dlg.edtJustificativaArt3->setPlainText(QString::fromLatin1(c.texto));
        dlg.suiBtnGravarClick();
        EXPECT_EQ(textos(), QStringList{c.mensagem}) << c.texto;
        // A refused text must not reach the table, whatever message was shown.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax074")), 0);
    }
    // A failed log row keeps the justification out too, and the dialog open.
    executa({QStringLiteral("create exception e_falha_log 'falha de teste'"),
             QStringLiteral("create trigger t_falha_log for lprax075 before insert as begin exception e_falha_log; "
                            "end")});
    mensagens.clear();
    // The year has three zeros in a row and the text is still expected to be accepted further
    // down, so the rule for three equal characters must not catch a number such as 2000.
    dlg.edtJustificativaArt3->setPlainText(QStringLiteral("Contratação emergencial ano 2000"));
    dlg.suiBtnGravarClick();
    EXPECT_FALSE(mostrou(A + QStringLiteral("Justificativa atualizada com sucesso.")));
    EXPECT_TRUE(mostrou(A + QStringLiteral("Erro ao gravar Justificativa"))) << textos().join(u'|').toStdString();
    EXPECT_TRUE(dlg.isVisible());
    // The trigger fails inserts into lprax075, not into this table. A row here would mean that the
    // justification was kept without its log.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax074")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax075")), 0);
    // Only the cause of the failure goes away. The text is not typed again, so the next click also
    // proves that the dialog kept it.
    executa(QStringLiteral("drop trigger t_falha_log"));
    mensagens.clear();
    dlg.suiBtnGravarClick();
    EXPECT_TRUE(mostrou(A + QStringLiteral("Justificativa atualizada com sucesso.")));
    // The text is stored in capitals and without accents: "Contratação" becomes "CONTRATACAO".
    EXPECT_EQ(valor(QStringLiteral("select ds_justificativa from lprax074 where fl_artigo_port = '3'")),
              QStringLiteral("CONTRATACAO EMERGENCIAL ANO 2000"));
    // The log repeats the stored text under number 1, so the failed attempt must not leave a row
    // or use up a number.
    EXPECT_EQ(valor(QStringLiteral("select sq_justificativa || '|' || ds_justificativa from lprax075")),
              QStringLiteral("1|CONTRATACAO EMERGENCIAL ANO 2000"));
}

TEST_F(CadProfTest, NonEndingDialogAsksOnceAndIsReadOnlyWhenReopened)
{
    gravaProfissional();
    // These fields identify the link. The same object goes to both dialogs below, which is how the
    // second one finds what the first one saved.
    TJustificativa_NaoDesligVincProf j;
    j.unidade_id = QString::fromLatin1(kHospital);
    j.prof_id = QString::fromLatin1(kChave);
    j.cod_cbo = QStringLiteral("322205");
    j.tp_wux_nao_wux = QStringLiteral("S");
    j.ind_vinc = QStringLiteral("010101");
    j.nu_seq_solicita = QStringLiteral("77");
    {
        // The inner block destroys this dialog before the other is built, so the second can show
        // the text only by reading it from the base.
        TfrmCadJustificativa_NaoDesligVincProf dlg;
        dlg.DefineDados(j, QStringLiteral("2688573-HOSPITAL MUNICIPAL SAO JOSE"), QStringLiteral("322205 - TECNICO"),
                        QStringLiteral("01/02/2015"), QStringLiteral("QUERO SAIR"));
        dlg.show();
        QCoreApplication::processEvents();
        // A request date was given, so its label shows; the reopened dialog gets an empty one and
        // must hide it.
        EXPECT_TRUE(dlg.lblDtSolicitacao->isVisible());
        dlg.edtJustificativa->setPlainText(QStringLiteral("profissional necessário à escala"));
        // "Sim": review first, nothing saved.
        respostas = {mrYes};
        // The queued mrYes answers the question asked by this click.
        dlg.suiBtnGravarClick();
        EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax097")), 0);
        EXPECT_TRUE(dlg.isVisible());
        // The second Gravar saves without asking.
        mensagens.clear();
        // No answer is queued for this click. A second question would appear in the list next to
        // the success message and break the comparison.
        dlg.suiBtnGravarClick();
        EXPECT_EQ(textos(), QStringList{A + QStringLiteral("Justificativa cadastrada com sucesso.")});
        EXPECT_EQ(valor(QStringLiteral("select ds_justificativa from lprax097")),
                  QStringLiteral("PROFISSIONAL NECESSARIO A ESCALA"));
    }
    TfrmCadJustificativa_NaoDesligVincProf reaberto;
    // The four descriptive texts are left empty on purpose: the justification has to be found
    // through the link's fields alone.
    reaberto.DefineDados(j, QString(), QString(), QString(), QString());
    reaberto.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(reaberto.edtJustificativa->toPlainText(), QStringLiteral("PROFISSIONAL NECESSARIO A ESCALA"));
    // Once stored, the justification can be read but not changed: the field and the save button
    // are shut, and the cancel button becomes "Sair".
    EXPECT_FALSE(reaberto.edtJustificativa->isEnabled());
    EXPECT_FALSE(reaberto.suiBtnGravar->isEnabled());
    EXPECT_EQ(reaberto.suiBtnCancelar->text(), QStringLiteral("Sair"));
    EXPECT_FALSE(reaberto.lblDtSolicitacao->isVisible());
}

// A write that fails in the write layer changes nothing and keeps the
// journal of the links removed, so that the next save still carries it.
TEST_F(CadProfTest, FailedWriteLeavesTheBaseAndKeepsTheRemovals)
{
    // Two links are saved first, so that one can be removed while the other stays and still has to
    // be written.
    opera(1);
    preencheValido();
    incluiVinculo(LinkTeste{});
    LinkTeste clinica;
    clinica.unidade = QString::fromLatin1(kClinica);
    clinica.wux = QStringLiteral("N");
    incluiVinculo(clinica);
    ASSERT_TRUE(grava()) << textos().join(u'|').toStdString();
    // Sets every establishment to '2', so a '1' found later can come only from a save made after
    // this point.
    executa(QStringLiteral("update lprax004 set statusmov = '2'"));

    opera(2, QString::fromLatin1(kCpf));
    // The new name gives the failing save a change outside the links too. Finding the old name
    // afterwards shows that the professional's row was not changed.
    f->edtNmProf->setText(QStringLiteral("JOAO CARLOS PEREIRA NETO"));
    // The grid's order is not assumed: of the two rows, the clinic is row 0 if its id is there,
    // otherwise row 1.
    const int noClinica = f->ModeloAtivos()->Registro(0).unidade_id == QLatin1String(kClinica) ? 0 : 1;
    marca(noClinica);
    QTest::mouseClick(f->btnExcVinculo, Qt::LeftButton);
    ASSERT_EQ(f->ListaExclusao().size(), 1);
    // The failure is placed at the insert of a link.
    executa({QStringLiteral("create exception e_falha_prof 'falha de teste'"),
             QStringLiteral("create trigger t_falha_prof for lprax021 before insert as begin exception e_falha_prof; "
                            "end")});
    mensagens.clear();
    EXPECT_FALSE(grava());
    EXPECT_TRUE(mostrou(QStringLiteral("Erro ao gravar dados.")));
    EXPECT_EQ(valor(QStringLiteral("select nome_prof from lprax018 where prof_id = '0000052998224725'")),
              QStringLiteral("JOAO CARLOS PEREIRA"));
    // Both links are still stored, the one removed in the grid included.
    EXPECT_EQ(linhas(QStringLiteral("lprax021")), 2);
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '3550302000010'")),
              QStringLiteral("2"));
    // If the journal were emptied by the failed save, the next one would have no record of the
    // removal and the clinic's link would stay in the base.
    EXPECT_EQ(f->ListaExclusao().size(), 1);

    executa(QStringLiteral("drop trigger t_falha_prof"));
    // Nothing is marked or removed again between the two saves: the entry kept in the journal is
    // what takes the second link out, and only this success empties it.
    ASSERT_TRUE(grava()) << textos().join(u'|').toStdString();
    EXPECT_TRUE(f->ListaExclusao().isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("lprax021")), 1);
    // The establishment that lost the link is marked for the next level.
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '3550302000010'")),
              QStringLiteral("1"));
}

// The consistency command during Alterar with an invalid field stops after
// the validation message and calls nothing.
TEST_F(CadProfTest, ConsistencyStopsAtAnInvalidField)
{
    gravaProfissional();
    opera(2, QString::fromLatin1(kCpf));
    // The date is complete and fits the mask, but February has no day 31, so only a calendar check
    // can refuse it.
    f->edtDtNasc->setText(QStringLiteral("31/02/2015"));
    mensagens.clear();
    f->toolBtnAux1Click();
    // The order matters: the question comes first, and the date is checked only after it is
    // accepted.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Para executar esse procedimento seus dados precisam ser "
                                                    "verificados e gravados.\rProsseguir ?"),
                                     A + QStringLiteral("Data de nascimento inválida.")}));
    // The panel must not be left saying that the check is running, and the button must be ready
    // for another try.
    EXPECT_NE(f->paStatusMov->text(), QStringLiteral("Consistindo..."));
    EXPECT_TRUE(f->toolBtnAux1->isEnabled());
    // A function lock refuses the command before anything else.
    ASSERT_TRUE(dm->BloqueiaFuncao(3001000, 1));
    mensagens.clear();
    f->toolBtnAux1Click();
    // The date is still invalid here, yet neither the question nor the date message appears, so
    // the lock is tested before both.
    EXPECT_EQ(textos(), QStringList{A + QStringLiteral("Já existe uma janela de consistência em aberto.")});
    dm->BloqueiaFuncao(3001000, 3);
}
