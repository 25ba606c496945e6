// The professional editor over fresh databases: a professional included with
// two links, changed, one link ended and the other removed, then deleted;
// the key built from the CPF; the rights of the toolbar; the CPF exit.
#include "CadProfFixture.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDlgPadrao.h"
#include "uFabricaJanelas.h"
#include "uDlgPreviewRls.h"
#include "uEmiteRelatorio.h"
#include "uFormularios.h"
#include "uRlFichaProf.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Runs one query against the history database, whereas valor and conta in these tests read the
// main tables, and returns the first column of the first row, trimmed. A query without rows gives
// an empty string instead of failing. Each call opens and commits its own transaction, so a call
// made after a save reads what that save has left in lprax042.
QString Historico(CadProfBase &b, const QString &sql)
{
    db::Transaction tr(&b.dm->ibDbHistorico);
    tr.start();
    db::Query q(&b.dm->ibDbHistorico, &tr);
    q.setSql(sql);
    q.open();
    const QString v = q.eof() ? QString() : q.asString(0).trimmed();
    q.close();
    tr.commit();
    return v;
}

} // namespace

TEST_F(CadProfTest, OpensEmptyReadOnlyWithItsTitleAndPages)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ZARVO - Cadastro de Profissionais - versão 3.1.70"));
    // 1002000 is also the first code in every list of rights granted to a plain user further down.
    EXPECT_EQ(f->Tag(), 1002000);
    EXPECT_EQ(f->pgCtrlProf->tabText(0), QStringLiteral("Identificação do Profissional"));
    EXPECT_EQ(f->pgCtrlProf->tabText(1), QStringLiteral("Identificação Complementar"));
    EXPECT_EQ(f->pgCtrlVinculos->tabText(0), QStringLiteral("Vínculos Ativos"));
    EXPECT_EQ(f->pgCtrlVinculos->tabText(1), QStringLiteral("Vínculos Desligados"));
    // No operation has been chosen yet, so the input panels must be disabled; opera is what opens
    // them.
    EXPECT_FALSE(f->pnlIdentificacao->isEnabled());
    EXPECT_FALSE(f->pnlDadosBancarios->isEnabled());
    // The administrator holds 1002007: both library commands are there.
    EXPECT_TRUE(f->toolBtnAux1->isVisible());
    EXPECT_EQ(f->toolBtnAux1->text(), QStringLiteral("Consistência"));
    EXPECT_EQ(f->toolBtnAux4->text(), QStringLiteral("Advertência"));
    EXPECT_EQ(f->lblPrograma->text(), QStringLiteral("---"));
    EXPECT_EQ(f->cmbBancos->count(), 2);
}

TEST_F(CadProfTest, RoundTripOfAProfessionalAndHisLinks)
{
    // Include him with a WUX link at the hospital and a non-WUX one at the
    // clinic.
    opera(1);
    // The steps from here to the end are one chain: each save or refusal leaves the rows and the
    // loaded record that the next step starts from. ASSERT guards the results without which the
    // later checks would mean nothing; the other checks use EXPECT.
    preencheValido();
    incluiVinculo(LinkTeste{});
    // A default LinkTeste is the hospital's WUX link, so only the unit and the WUX flag need
    // changing to get the second kind of link.
    LinkTeste clinica;
    clinica.unidade = QString::fromLatin1(kClinica);
    clinica.wux = QStringLiteral("N");
    incluiVinculo(clinica);
    // The messages shown so far are joined into the failure text, so a refused link names the rule
    // that refused it.
    ASSERT_EQ(ArvoreItens(f->vstVinculosProf)->RootNodeCount(), 2) << textos().join(u'|').toStdString();
    ASSERT_TRUE(grava()) << textos().join(u'|').toStdString();
    // The key is the CPF with zeros in front up to 16 digits: the 11 digits of 52998224725 get
    // five zeros. Joining the columns with a bar checks all three in one read.
    EXPECT_EQ(valor(QStringLiteral("select cpf_prof || '|' || nome_prof || '|' || statusmov from lprax018 "
                                   "where prof_id = '0000052998224725'")),
              QStringLiteral("52998224725|JOAO CARLOS PEREIRA|1"));
    EXPECT_EQ(linhas(QStringLiteral("lprax021")), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax021 where statusmov = '1'")), 2);
    // Each link keeps its entry date in an open period.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax068 where dt_desligamento is null "
                                   "and dt_entrada = '2010-02-01'")),
              2);
    // Saved and done: the inclusion ends.
    EXPECT_EQ(f->OperacaoAtual(), 0);

    // Change the hours of the clinic's link (two clicks of "Alterar").
    mensagens.clear();
    // Operation 2 is the alteration, and the CPF tells opera which professional to load; 1
    // includes and 3 deletes.
    opera(2, QString::fromLatin1(kCpf));
    ASSERT_EQ(f->edtNmProf->text(), QStringLiteral("JOAO CARLOS PEREIRA"));
    ASSERT_EQ(f->ModeloAtivos()->Quantidade(), 2);
    // The order of the two links in the model is not relied on. The clinic's index is looked up by
    // its unit, and with exactly two rows the hospital's is the other one: 1 - 0 = 1, or 1 - 1 =
    // 0.
    const int noClinica = f->ModeloAtivos()->Registro(0).unidade_id == QLatin1String(kClinica) ? 0 : 1;
    marca(noClinica);
    // The first click only brings the marked link into the boxes and sets the change state to
    // 1002010. Until the second click brings the state back to 0, including a link is disabled, so
    // the boxes cannot serve two purposes at once.
    QTest::mouseClick(f->btnAltVinculo, Qt::LeftButton);
    EXPECT_EQ(f->EstadoAlteracaoVinculo(), 1002010);
    EXPECT_FALSE(f->btnIncVinculo->isEnabled());
    EXPECT_EQ(f->edtVolk->text(), QStringLiteral("2000010"));
    // The 30 hours reach only the model at the second click. They are looked for in lprax021 after
    // the save below.
    f->edtCargaHorAmb->setText(QStringLiteral("30"));
    QTest::mouseClick(f->btnAltVinculo, Qt::LeftButton);
    EXPECT_EQ(f->EstadoAlteracaoVinculo(), 0) << textos().join(u'|').toStdString();
    EXPECT_EQ(f->btnAltVinculo->text(), QStringLiteral("Alterar"));

    // End the hospital's WUX link: removing it is refused, ending passes.
    const int noHospital = 1 - noClinica;
    marca(noHospital);
    // The same button removes the clinic's non-WUX link later in this test; it is the WUX flag of
    // the hospital's link that leads to the refusal here.
    QTest::mouseClick(f->btnExcVinculo, Qt::LeftButton);
    EXPECT_TRUE(mostrou(QStringLiteral("ATENÇÃO : \rEsse vínculo NÃO pode ser excluído, somente pode ser desligado. "
                                       "Escolha a opção \"alterar\" e informe a data e o motivo de desligamento do "
                                       "profissional.")));
    EXPECT_EQ(f->ModeloAtivos()->Quantidade(), 2);
    // A refused removal must leave no entry in the list of rows to delete, or the next save would
    // take the link out of the base all the same.
    EXPECT_TRUE(f->ListaExclusao().isEmpty());
    marca(noHospital);
    QTest::mouseClick(f->btnAltVinculo, Qt::LeftButton);
    // Ending a link is a change of it: a date and a reason are filled in between the two clicks of
    // the same button.
    f->dtDesligamentoProf->setText(QStringLiteral("01/03/2015"));
    f->DefineComboCodigo(f->cmbMotivoDeslig, QStringLiteral("01"));
    QTest::mouseClick(f->btnAltVinculo, Qt::LeftButton);
    // The second click moves the link from the active model to the ended one, in memory only. The
    // "S" in PendenteGravacao marks it as not saved yet, and ListaExclusao holds the lprax021 row
    // that the save has to delete, identified by its unit.
    ASSERT_EQ(f->ModeloAtivos()->Quantidade(), 1) << textos().join(u'|').toStdString();
    ASSERT_EQ(f->ModeloDesligados()->Quantidade(), 1);
    EXPECT_EQ(f->ModeloDesligados()->Registro(0).PendenteGravacao, QStringLiteral("S"));
    ASSERT_EQ(f->ListaExclusao().size(), 1);
    EXPECT_EQ(f->ListaExclusao().at(0).no_tabela, QStringLiteral("LPRAX021"));
    EXPECT_EQ(f->ListaExclusao().at(0).comp_chv1, QString::fromLatin1(kHospital));
    EXPECT_EQ(f->ListaExclusao().at(0).no_manten, QStringLiteral("010101S"));
    // Nothing reaches the base before Gravar.
    EXPECT_EQ(linhas(QStringLiteral("lprax021")), 2);

    mensagens.clear();
    ASSERT_TRUE(grava()) << textos().join(u'|').toStdString();
    // A save during alteration keeps the professional open, while the save of the inclusion above
    // went back to operation 0.
    EXPECT_EQ(f->OperacaoAtual(), 2);
    // Both pending marks are cleared by a successful save; left in place, they would make a
    // further save treat the same link as still to be ended.
    EXPECT_TRUE(f->ListaExclusao().isEmpty());
    EXPECT_TRUE(f->ModeloDesligados()->Registro(0).PendenteGravacao.isEmpty());
    // With the hospital's row gone, lprax021 holds the clinic's row alone, so the query needs no
    // filter. It also shows the changed hours.
    EXPECT_EQ(valor(QStringLiteral("select unidade_id || '|' || cg_horaamb from lprax021")),
              QString::fromLatin1(kClinica) + QStringLiteral("|30"));
    // The ended link lives on as a closed period in lprax068. The date typed as 01/03/2015 is day
    // first and is stored as 2015-03-01.
    EXPECT_EQ(valor(QStringLiteral("select unidade_id || '|' || cd_motivo_deslig || '|' || dt_desligamento "
                                   "from lprax068 where dt_desligamento is not null")),
              QString::fromLatin1(kHospital) + QStringLiteral("|01|2015-03-01"));
    // Deleting the link's row leaves one record in the history database, found by the table's name
    // and the unit.
    EXPECT_EQ(Historico(*this, QStringLiteral("select count(*) from lprax042 where no_tabela = 'LPRAX021' "
                                              "and comp_chv1 = '3550302688573'")),
              QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '3550302688573'")),
              QStringLiteral("1"));

    // A professional with an active link is not deleted.
    f->CancelaEdicao();
    mensagens.clear();
    // The refusal comes while the operation is being opened, because the clinic's link is still
    // active; his row in lprax018 must survive it.
    opera(3, QString::fromLatin1(kCpf));
    EXPECT_TRUE(mostrou(QStringLiteral("ATENÇÃO : \rAntes de excluir o profissional exclua os vínculos do mesmo.")));
    EXPECT_EQ(linhas(QStringLiteral("lprax018")), 1);

    // Remove the clinic's non-WUX link, save, then delete him.
    opera(2, QString::fromLatin1(kCpf));
    // The clinic's link is the only active one left, so it is at index 0 whatever its place was
    // before.
    marca(0);
    QTest::mouseClick(f->btnExcVinculo, Qt::LeftButton);
    EXPECT_EQ(f->ModeloAtivos()->Quantidade(), 0);
    ASSERT_TRUE(grava()) << textos().join(u'|').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("lprax021")), 0);
    // One record came from ending the hospital's link and one from removing the clinic's, so the
    // count goes from 1 to 2.
    EXPECT_EQ(Historico(*this, QStringLiteral("select count(*) from lprax042 where no_tabela = 'LPRAX021'")),
              QStringLiteral("2"));
    f->CancelaEdicao();
    // Without active links the same call as before now goes through, and the deletion leaves its
    // own history record under LPRAX018.
    opera(3, QString::fromLatin1(kCpf));
    EXPECT_EQ(linhas(QStringLiteral("lprax018")), 0) << textos().join(u'|').toStdString();
    EXPECT_EQ(Historico(*this, QStringLiteral("select count(*) from lprax042 where no_tabela = 'LPRAX018'")),
              QStringLiteral("1"));
}

// The key is built from the CPF, never typed.
TEST_F(CadProfTest, KeyIsTheCpfPaddedTo16)
{
    opera(1);
    // Ten digits are given on purpose. The CPF is stored with 11 digits as 01234567890, and the
    // key has 16, which puts six zeros before the ten digits typed.
    preencheValido(QStringLiteral("1234567890"));
    incluiVinculo(LinkTeste{});
    ASSERT_TRUE(grava()) << textos().join(u'|').toStdString();
    // The fixture's other professional, with CPF 11144477735, is filtered out so that the single
    // value read belongs to the new row.
    EXPECT_EQ(valor(QStringLiteral("select cpf_prof || '|' || prof_id from lprax018 where cpf_prof <> '11144477735'")),
              QStringLiteral("01234567890|0000001234567890"));
    EXPECT_EQ(linhas(QStringLiteral("lprax021"), QStringLiteral("0000001234567890")), 1);
}

TEST_F(CadProfTest, ChangedCpfMovesEveryRowToTheNewKey)
{
    // As the key derives from the CPF, a new CPF means a new key in lprax018, lprax021 and
    // lprax068 together. A table left behind would hold rows that no longer belong to any
    // professional.
    gravaProfissional();
    opera(2, QString::fromLatin1(kCpf));
    f->edtCpf->setText(QStringLiteral("11144477735"));
    // The fixture's other professional has that CPF: refused.
    EXPECT_FALSE(grava());
    EXPECT_TRUE(mostrou(QStringLiteral("ATENÇÃO : \rCPF já informado ao profissional MARIA DA SILVA.")));
    // His own CPF passes; a free one moves him.
    f->edtCpf->setText(QString::fromLatin1(kCpf));
    // The search for a CPF in use has to leave out the professional being edited; otherwise no
    // alteration that keeps the CPF could be saved.
    EXPECT_TRUE(f->ValidaRegistro());
    f->edtCpf->setText(QStringLiteral("39053344705"));
    ASSERT_TRUE(grava()) << textos().join(u'|').toStdString();
    // Called without a key, linhas counts under the professional's original key, so zero here and
    // one under 0000039053344705 below mean moved, not copied.
    EXPECT_EQ(linhas(QStringLiteral("lprax018")), 0);
    EXPECT_EQ(linhas(QStringLiteral("lprax021")), 0);
    EXPECT_EQ(linhas(QStringLiteral("lprax068")), 0);
    EXPECT_EQ(linhas(QStringLiteral("lprax018"), QStringLiteral("0000039053344705")), 1);
    EXPECT_EQ(linhas(QStringLiteral("lprax021"), QStringLiteral("0000039053344705")), 1);
    EXPECT_EQ(linhas(QStringLiteral("lprax068"), QStringLiteral("0000039053344705")), 1);
    // A further save rewrites the row now stored under the new key.
    EXPECT_TRUE(grava());
    // The editor must carry on with the new key after the first save. Still one row means that the
    // second save neither failed to find it nor inserted another.
    EXPECT_EQ(linhas(QStringLiteral("lprax018"), QStringLiteral("0000039053344705")), 1);
}

TEST_F(CadProfTest, CpfExitDuringIncluirOffersTheStoredProfessional)
{
    gravaProfissional();
    // "Cancelar" empties the CPF.
    opera(1);
    // Only the first dialog is given a prepared answer; the second exit further down runs with
    // none left and counts as OK.
    respostas = {mrCancel};
    f->edtCpf->setText(QString::fromLatin1(kCpf));
    // The exit handler is called directly because setting the text from code does not move the
    // focus out of the box.
    f->edtCpfExit();
    EXPECT_TRUE(mostrou(QStringLiteral("ATENÇÃO : \rCPF já informado a(o) profissional JOAO CARLOS PEREIRA.\rDeseja "
                                       "carregar as informações referentes a esse profissional para alteração ? ")));
    EXPECT_TRUE(f->edtCpf->text().isEmpty());
    // Cancelling drops the CPF but not the inclusion, so another CPF can be typed straight away.
    EXPECT_EQ(f->OperacaoAtual(), 1);
    // OK loads him for alteration.
    f->edtCpf->setText(QString::fromLatin1(kCpf));
    f->edtCpfExit();
    EXPECT_EQ(f->OperacaoAtual(), 2);
    EXPECT_EQ(f->edtNmProf->text(), QStringLiteral("JOAO CARLOS PEREIRA"));
    EXPECT_EQ(f->ModeloAtivos()->Quantidade(), 1);
    // The record behind the screen must be the stored one as well: without its key, a save would
    // not find the row to alter.
    EXPECT_EQ(f->Profissional().prof_id, QString::fromLatin1(kChave));
}

TEST_F(CadProfTest, MissingRightGivesOnlyTheRefusal)
{
    gravaProfissional();
    // The list holds the window's own code and two more, but neither 1002007 nor what Alterar
    // needs. The flag false matters as well, since an administrator needs no list.
    gravaUsuario(QStringLiteral("CONSULTA"), QStringLiteral("SENHA2"), false,
                 {QStringLiteral("1002000"), QStringLiteral("1002001"), QStringLiteral("1002003")});
    ASSERT_TRUE(entra(QStringLiteral("CONSULTA"), QStringLiteral("SENHA2")));
    // The window is built again after the login because the one made by the fixture belongs to the
    // administrator, for whom the library commands are visible.
    criaEditor();
    // No 1002007: the library commands are hidden.
    EXPECT_FALSE(f->toolBtnAux1->isVisible());
    EXPECT_FALSE(f->toolBtnAux4->isVisible());
    mensagens.clear();
    // The right is checked before anything else happens: a single message, no change of operation
    // and the panels still disabled.
    QTest::mouseClick(f->suiBtnAlt, Qt::LeftButton);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], qMakePair(3, QStringLiteral("ATENÇÃO : \rAcesso não autorizado.")));
    EXPECT_EQ(f->OperacaoAtual(), 0);
    EXPECT_FALSE(f->pnlIdentificacao->isEnabled());
    EXPECT_EQ(vistos, 0);
    // Incluir is granted.
    opera(1);
    EXPECT_EQ(f->OperacaoAtual(), 1);
}

// A failing code list at creation is not swallowed: no window that looks
// ready and saves nothing.
TEST_F(CadProfTest, FailureWhileCreatingShowsTheErrorAndNoWindow)
{
    // The window fills its code lists while it is being built, so a missing table makes the
    // constructor itself fail.
    executa(QStringLiteral("drop table nprax070"));
    mensagens.clear();
    // The window is passed as a function that creates it, so the constructor runs inside
    // CriaFormulario, which can turn the failure into a message and a null result. A window built
    // beforehand would fail outside its reach.
    QWidget *janela = CriaFormulario([]() -> QWidget * { return new TfrmCadProf(nullptr); });
    EXPECT_EQ(janela, nullptr);
    EXPECT_TRUE(mostrou(QStringLiteral("Erro ao executar operacao")));
}

// Imprimir previews the professional's sheet, found by the CPF and headed by
// the name; whether it may go to the printer is the user's right 1002005.
TEST_F(CadProfTest, ImprimirPreviewsTheProfessionalsSheetWithTheUsersPrintRight)
{
    RegistraRelatorios();
    gravaProfissional();
    // An administrator prints with an empty list of rights. The two plain users differ only in
    // 1002005, so the state of the print button can come from that right alone.
    const struct {
        const char *usuario;
        bool administrador;
        QStringList acessos;
        bool imprime;
    } casos[] = {{"ADMIN2", true, {}, true},
                 {"IMPRIME", false, {QStringLiteral("1002000"), QStringLiteral("1002005")}, true},
                 {"CONSULTA", false, {QStringLiteral("1002000")}, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario);
        gravaUsuario(QString::fromLatin1(c.usuario), QStringLiteral("SENHA2"), c.administrador, c.acessos);
        ASSERT_TRUE(entra(QString::fromLatin1(c.usuario), QStringLiteral("SENHA2")));
        criaEditor();
        // The professional has to be on the screen first: the sheet is found by the CPF shown
        // there.
        opera(4, QString::fromLatin1(kCpf));
        ASSERT_FALSE(f->edtCpf->text().isEmpty());
        mensagens.clear();
        f->suiBtnVisRlClick();
        // The call returns nothing, so the preview is looked for among the application's top-level
        // windows. Only visible ones count, which keeps a closed preview from an earlier case out
        // of the list.
        QList<TfrmDlgPreviewRls *> previas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = dynamic_cast<TfrmDlgPreviewRls *>(w); p && p->isVisible())
                previas << p;
        ASSERT_EQ(previas.size(), 1) << textos().join(u'|').toStdString();
        // The preview's parent is the report it shows, which gives access to the fields and pages
        // of the sheet.
        auto *ficha = dynamic_cast<TfrmRlFichaProf *>(previas.first()->parent());
        ASSERT_TRUE(ficha);
        EXPECT_EQ(ficha->qrlInfoAdicional().texto, f->edtNmProf->text());
        ASSERT_EQ(ficha->Paginas.Quantidade(), 1);
        EXPECT_EQ(ficha->QuickRep1.Banda(QStringLiteral("QRBand1"))->AchaCampo(QStringLiteral("qrdCpf"))->texto,
                  QString::fromLatin1(kCpf));
        // isHidden asks for the button's own state, while isVisible would also be false whenever a
        // window around it is not shown.
        EXPECT_EQ(previas.first()->bbtnImprimir->isHidden(), !c.imprime);
        EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
        previas.first()->close();
        // No event loop runs between the cases, so deletions scheduled by the close are carried
        // out here, before the next case builds a new editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The editor as a user sees it with a professional and his links: both
// pages grabbed (to the folder named by ZARVO_TELAS when it is set).
TEST_F(CadProfTest, GrabsBothPagesWithAProfessionalAndHisLinks)
{
    opera(1);
    preencheValido();
    incluiVinculo(LinkTeste{});
    LinkTeste clinica;
    clinica.unidade = QString::fromLatin1(kClinica);
    clinica.wux = QStringLiteral("N");
    incluiVinculo(clinica);
    ASSERT_TRUE(grava());
    opera(2, QString::fromLatin1(kCpf));
    f->resize(1280, 900);
    // Without the variable the pictures go to the test's own folder, so an ordinary run leaves
    // nothing elsewhere.
    const QString destino =
        qEnvironmentVariableIsSet("ZARVO_TELAS") ? qEnvironmentVariable("ZARVO_TELAS") : pasta();
    for (int pagina : {0, 1}) {
        f->pgCtrlProf->setCurrentIndex(pagina);
        // The wait lets the event loop lay out and paint the page just selected; a grab made at
        // once could show it unfinished.
        QTest::qWait(50);
        const QImage tela = f->grab().toImage();
        EXPECT_FALSE(tela.isNull());
        EXPECT_TRUE(tela.save(destino + QStringLiteral("/cadprof-%1.png").arg(pagina)));
    }
    // Four characters of "CPF ", eleven digits and one blank make 16. What follows in the label is
    // left unchecked.
    EXPECT_EQ(f->lblInfo->text().left(16), QStringLiteral("CPF 52998224725 "));
    EXPECT_EQ(f->paStatusMov->text(), QStringLiteral("Não aprovado"));
}

// Without the reasons for ending a link the reason box says the list is not
// installed, and ending a link says why it cannot be done.
TEST_F(CadProfTest, WithoutEndingReasonsTheWindowSaysTheListIsNotInstalled)
{
    // This is the state to compare with: while the list is installed the box has items and no
    // placeholder.
    EXPECT_GT(f->cmbMotivoDeslig->count(), 0);
    EXPECT_TRUE(f->cmbMotivoDeslig->placeholderText().isEmpty());
    executa(QStringLiteral("delete from nprax061"));
    // The box is filled when the window is created, so emptying the table shows only in a new
    // window.
    criaEditor();
    EXPECT_EQ(f->cmbMotivoDeslig->count(), 0);
    EXPECT_EQ(f->cmbMotivoDeslig->placeholderText(), QStringLiteral("Lista não instalada"));
    opera(1);
    preencheValido();
    LinkTeste l;
    // This link is included already ended, which calls for a reason that the empty list cannot
    // supply.
    l.desligamento = QStringLiteral("01/03/2015");
    incluiVinculo(l);
    EXPECT_TRUE(mostrou(QStringLiteral("ATENÇÃO : \rA lista de motivos de desligamento não está instalada nesta "
                                       "base: o vínculo não pode ser desligado.")))
        << textos().join(u'|').toStdString();
    // The refused link must not stay in the tree, where a save would pick it up.
    EXPECT_EQ(ArvoreItens(f->vstVinculosProf)->RootNodeCount(), 0);
}
