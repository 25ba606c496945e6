// The export request wizard driven as a user does (offscreen, with the
// skin): the destinations of an own manager type, the path through the pages
// by destination, the checks of each page, the management boxes of a full
// export to TELMARO and the request it hands over; then the outcome
// messages by result and status and the process the main window runs.
#include "MovimentoFixture.h"

#include "uDlgInfoExport.h"
#include "uDmMovProcessos.h"
#include "uResultadoExportacao.h"
#include "uRotinasProcesso.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

// Wizard tests that need no one at the screen: the messages the dialogs raise go to a handler that
// records the text and answers mrOk, so a test can click on past a refusal and read afterwards
// what was said. A test stores the manager first, builds the dialog on it, and then drives the
// dialog's own buttons.
class PedidoExportacaoTest : public MovimentoTest {
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        competencia(QStringLiteral("202612"));
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int, const QString &texto) {
            avisos << texto;
            return mrOk;
        });
    }
    void TearDown() override
    {
        // The handler is set on the class, not on one dialog, so it outlives the test unless
        // removed. Its lambda holds this fixture's pointer, which dangles once the test object is
        // destroyed.
        TfrmDlgPadrao::DefineManipuladorMensagem(nullptr);
        MovimentoTest::TearDown();
    }
    // Call it before building the dialog whose destinations are to be checked. The flag decides
    // whether a type 7 manager is offered TELMARO; it is N unless the test asks for S.
    void gestor(const QString &tipo, const QString &enviaVolk = QStringLiteral("N"))
    {
        gravaGestor(tipo, QStringLiteral("355030"));
        municipio(QStringLiteral("355030"));
        // An update changes only rows that already exist, so it has to follow the two calls that
        // store the manager and the municipality.
        executa(QStringLiteral("update nprax005 set tp_envia_volk = '%1' where cod_mun = '355030'").arg(enviaVolk));
        conecta();
    }
    // Picks a destination by its caption. A caption that matches no button checks nothing and
    // reports nothing here; the test notices only at the next click, when the wizard answers
    // "Gestor não informado". setChecked emits toggled but not clicked.
    static void escolhe(TfrmDlgInfoExport &dlg, const QString &texto)
    {
        for (QRadioButton *r : std::as_const(dlg.rdbGestores))
            if (r->text() == texto)
                r->setChecked(true);
    }
    // Messages in the order they were raised. Nothing clears the list during a test, so an index
    // counts from the test's start and the size also shows that no unexpected message came up.
    QStringList avisos;
};

TEST_F(PedidoExportacaoTest, DestinationsOfTheOwnManagerType)
{
    gestor(QStringLiteral("7"));
    {
        TfrmDlgInfoExport dlg;
        // The comparison includes the order, which is also the order of the radio buttons: code 1
        // comes first here and so does the caption "Secretaria Estadual".
        EXPECT_EQ(dlg.CodigosDestino(), (QStringList{"1", "8", "0", "7", "2", "4", "9", "G", "E"}));
        EXPECT_EQ(dlg.rdbGestores.first()->text(), QStringLiteral("Secretaria Estadual"));
    }
    // Only the flag changes, with no new conecta(); the dialog built next already sees it. Code 6
    // goes in front of the same nine codes and becomes the first button.
    executa(QStringLiteral("update nprax005 set tp_envia_volk = 'S' where cod_mun = '355030'"));
    TfrmDlgInfoExport dlg;
    EXPECT_EQ(dlg.CodigosDestino(), (QStringList{"6", "1", "8", "0", "7", "2", "4", "9", "G", "E"}));
    EXPECT_EQ(dlg.rdbGestores.first()->text(), QStringLiteral("TELMARO"));
}

TEST_F(PedidoExportacaoTest, UpwardRequestWalksEveryPageAndHandsOverItsChoices)
{
    gestor(QStringLiteral("3"));
    // The folder must exist on disk, because the folder page refuses a path that is not there.
    const QString destino = pasta() + QStringLiteral("exporta");
    ASSERT_TRUE(QDir().mkpath(destino));
    TfrmDlgInfoExport dlg;
    // isVisible() is false for any child of a window that is not shown, so without this the checks
    // on btnAnterior would say nothing about the page.
    dlg.show();
    EXPECT_EQ(dlg.pgPaginas->currentWidget(), dlg.paPagina0);
    EXPECT_FALSE(dlg.btnAnterior->isVisible());
    dlg.suiBtnGravar->click();
    EXPECT_EQ(dlg.Pagina(), 1);
    EXPECT_TRUE(dlg.btnAnterior->isVisible());
    // No destination chosen.
    dlg.suiBtnGravar->click();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Gestor não informado")});
    EXPECT_EQ(dlg.Pagina(), 1);
    escolhe(dlg, QStringLiteral("Secretaria Estadual"));
    dlg.suiBtnGravar->click();
    EXPECT_EQ(dlg.pgPaginas->currentWidget(), dlg.paPagina2);
    dlg.chkTodos->setChecked(false);
    dlg.chkMunicipal->setChecked(true);
    dlg.chkDupla->setChecked(true);
    dlg.suiBtnGravar->click();
    EXPECT_EQ(dlg.Pagina(), 3);
    // A folder that is not there is refused before anything is written.
    dlg.edtPasta->setText(pasta() + QStringLiteral("naoexiste"));
    dlg.suiBtnGravar->click();
    // value(1) gives an empty string when there is no second message, so a missing refusal fails
    // the comparison instead of reading past the list.
    EXPECT_EQ(avisos.value(1), QStringLiteral("Pasta inválida"));
    EXPECT_EQ(dlg.Pagina(), 3);
    dlg.edtPasta->setText(destino);
    dlg.suiBtnGravar->click();
    EXPECT_EQ(dlg.Pagina(), 4);
    EXPECT_EQ(dlg.suiBtnGravar->text(), QStringLiteral("Finalizar"));
    EXPECT_EQ(dlg.lblGestor->text(), QStringLiteral("Secretaria Estadual"));
    EXPECT_EQ(dlg.lblExportacao->text(), QStringLiteral("Movimento"));
    // The summary joins the captions of the ticked boxes with no separator; the same two boxes,
    // Municipal and Dupla, reach the request as FiltroGestao "23".
    EXPECT_EQ(dlg.lblGestao->text(), QStringLiteral("MunicipalDupla"));
    EXPECT_EQ(dlg.lblPastaResumo->text(), destino);

    TInfoExport antes;
    dlg.PegaInfoExport(antes);
    EXPECT_TRUE(antes.CodDestino.isEmpty()) << "the request is empty until Finalizar";
    dlg.suiBtnGravar->click();
    EXPECT_EQ(dlg.result(), mrOk);
    TInfoExport info;
    dlg.PegaInfoExport(info);
    EXPECT_EQ(info.NomeDestino, QStringLiteral("Secretaria Estadual"));
    EXPECT_EQ(info.CodDestino, QStringLiteral("1"));
    EXPECT_EQ(info.TipoExportacao, QStringLiteral("0"));
    EXPECT_EQ(info.FiltroGestao, QStringLiteral("23"));
    EXPECT_EQ(info.PastaExportacao, destino);
    // Still the two refusals from above, the missing destination and the bad folder: the last
    // pages and Finalizar raised no message.
    EXPECT_EQ(avisos.size(), 2);
}

TEST_F(PedidoExportacaoTest, EstablishmentDestinationGoesThroughTheSelectionAndSkipsTheType)
{
    gestor(QStringLiteral("3"));
    TfrmDlgInfoExport dlg;
    dlg.show();
    dlg.suiBtnGravar->click();
    escolhe(dlg, QStringLiteral("Estabelecimento"));
    dlg.suiBtnGravar->click();
    // The click opens the selection instead of moving on to the type page. The steps below work on
    // that selection, so the test stops here if it is not showing.
    ASSERT_TRUE(dlg.SelecaoVisivel());
    EXPECT_EQ(dlg.lblSelecao->text(), QStringLiteral("Informe os estabelecimentos a serem exportados"));
    dlg.suiBtnGravar->click();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Estabelecimento(s) não informado(s)")});
    // The same establishment twice: one entry, one key.
    dlg.AdicionaEntrada(QStringLiteral("3550302000001"), QStringLiteral("POSTO CENTRAL"));
    dlg.AdicionaEntrada(QStringLiteral("3550302000001"), QStringLiteral("POSTO CENTRAL"));
    dlg.AdicionaEntrada(QStringLiteral("3550302000002"), QStringLiteral("POSTO NORTE"));
    EXPECT_EQ(dlg.vstInfoAdicional->topLevelItemCount(), 2);
    // Excluir drops the checked entries and their keys.
    dlg.vstInfoAdicional->topLevelItem(1)->setCheckState(0, Qt::Checked);
    dlg.btnExcluirSel->click();
    EXPECT_EQ(dlg.Chaves(), QStringList{QStringLiteral("3550302000001")});
    dlg.suiBtnGravar->click();
    EXPECT_FALSE(dlg.SelecaoVisivel());
    EXPECT_EQ(dlg.pgPaginas->currentWidget(), dlg.paPagina3);
    // Back from the folder page: to the destination, not to the selection.
    dlg.btnAnterior->click();
    EXPECT_EQ(dlg.pgPaginas->currentWidget(), dlg.paPagina1);
}

TEST_F(PedidoExportacaoTest, FullExportToTelmaroLocksTheManagementBoxes)
{
    gestor(QStringLiteral("1"));
    TfrmDlgInfoExport dlg;
    dlg.show();
    dlg.suiBtnGravar->click();
    // TELMARO is on offer to this type 1 manager although its flag is N, unlike the type 7
    // manager, who gets it only with S.
    escolhe(dlg, QStringLiteral("TELMARO"));
    dlg.suiBtnGravar->click();
    dlg.chkTodos->setChecked(false);
    // Ticked beforehand so that the switch to Completa has a choice to clear; the check after the
    // return to Movimento then shows that it stays cleared.
    dlg.chkEstadual->setChecked(true);
    dlg.rdbCompleta->setChecked(true);
    for (QCheckBox *c : {dlg.chkEstadual, dlg.chkMunicipal, dlg.chkDupla}) {
        EXPECT_FALSE(c->isEnabled());
        EXPECT_FALSE(c->isChecked());
    }
    EXPECT_TRUE(dlg.chkTodos->isChecked());
    dlg.rdbMovimento->setChecked(true);
    for (QCheckBox *c : {dlg.chkEstadual, dlg.chkMunicipal, dlg.chkDupla})
        EXPECT_TRUE(c->isEnabled());
    EXPECT_FALSE(dlg.chkEstadual->isChecked()) << "earlier choices are not restored";
    // Movimento to TELMARO before the municipality sent its base in the
    // competence is refused.
    dlg.suiBtnGravar->click();
    // Has to stop the test on failure, since at(0) on an empty list is out of range.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.at(0).contains(QStringLiteral("deverá ser do tipo COMPLETA"))) << avisos.at(0).toStdString();
    EXPECT_EQ(dlg.Pagina(), 2);
}

TEST_F(PedidoExportacaoTest, CancellingLeavesTheRequestEmpty)
{
    gestor(QStringLiteral("3"));
    TfrmDlgInfoExport dlg;
    dlg.show();
    dlg.suiBtnGravar->click();
    escolhe(dlg, QStringLiteral("Secretaria Estadual"));
    dlg.suiBtnGravar->click();
    // Cancelled with a destination already chosen, so an empty CodDestino shows that the choice
    // itself was not handed over.
    dlg.suiBtnCancelar->click();
    EXPECT_EQ(dlg.result(), mrCancel);
    TInfoExport info;
    dlg.PegaInfoExport(info);
    EXPECT_TRUE(info.CodDestino.isEmpty());
}

// Needs no fixture or database: the message depends only on the request's fields and the error
// text passed in.
TEST(ResultadoExportacao, MessageByResultAndStatus)
{
    const QString atencao = QStringLiteral("ATENÇÃO : \r");
    // Resultado is what counts first. With 1 the text is the success report, with 0 the status
    // picks the reason, and with 3 the error text is shown whatever the status, as the rows with
    // status 0 and 6 show.
    const struct {
        int resultado, status;
        const char *erro;
        int tipo;
        QString texto;
    } casos[] = {
        {1, 0, "", TfrmDlgPadrao::MsgInformacao,
         QStringLiteral("Exportação concluída com sucesso.\rArquivo: VOLK1\rPasta: /exp\rEstabelecimentos: 0")},
        {0, 1, "", TfrmDlgPadrao::MsgAviso,
         atencao + QStringLiteral("Não foi possível exportar os dados. Verifique a versão do Firebird e tente novamente.")},
        {0, 2, "", TfrmDlgPadrao::MsgAviso, atencao + QStringLiteral("Não existe estabelecimento cadastrado.")},
        {0, 3, "", TfrmDlgPadrao::MsgAviso,
         atencao + QStringLiteral("Não existe estabelecimento consistido em sua base. Favor verificar.")},
        {0, 4, "", TfrmDlgPadrao::MsgAviso,
         atencao + QStringLiteral("Não existe estabelecimento consistido compatível com sua gestão. Favor verificar.")},
        {0, 0, "", TfrmDlgPadrao::MsgAviso, atencao + QStringLiteral("Não existe dados a exportar. Favor verificar.")},
        {3, 0, "Erro ao criar o arquivo bck de exportação", TfrmDlgPadrao::MsgErro,
         atencao + QStringLiteral("Erro ao criar o arquivo bck de exportação")},
        {3, 6, "danificado", TfrmDlgPadrao::MsgErro, atencao + QStringLiteral("danificado")},
    };
    for (const auto &c : casos) {
        // Names the failing row in the output: result 3 with status 6 traces as 36, result 0 with
        // status 4 as 4.
        SCOPED_TRACE(c.resultado * 10 + c.status);
        TInfoExport info;
        info.Resultado = c.resultado;
        info.Status = c.status;
        // Name and folder are filled for every row, though only the success text prints them. The
        // establishment count is left at its default, which that text shows as 0.
        info.NomeArquivo = QStringLiteral("VOLK1");
        info.PastaExportacao = QStringLiteral("/exp");
        const exportacao::TMensagem m = exportacao::MensagemResultado(info, QString::fromUtf8(c.erro));
        EXPECT_EQ(m.tipo, c.tipo);
        EXPECT_EQ(m.texto.toStdString(), c.texto.toStdString());
    }
    TInfoExport bloqueado;
    bloqueado.Status = 5;
    EXPECT_TRUE(exportacao::MensagemResultado(bloqueado, QString()).texto.contains(QStringLiteral("(critica 0500)")));
}

// Process 3001000 as the process dialog runs it: the request goes in and
// comes back with the outcome; a failure is never a success.
TEST_F(PedidoExportacaoTest, ExportProcessRunsTheEngineOnTheRequest)
{
    gestor(QStringLiteral("3"));
    // The single establishment behind the QtdEstabelecimentos of 1 expected below.
    estabelecimento(QStringLiteral("3550302000001"), QStringLiteral("2000001"), QStringLiteral("355030"));
    ASSERT_TRUE(QDir().mkpath(pasta() + QStringLiteral("trabalho")));
    ASSERT_TRUE(QDir().mkpath(pasta() + QStringLiteral("exporta")));
    mov->DefinePastaTrabalho(pasta() + QStringLiteral("trabalho"));
    // Registration outlasts the test, so the three codes are removed again at the end.
    RegistraProcessosMovimento();
    const TRotinaProcesso rotina = RotinaProcesso(3001000);
    ASSERT_TRUE(rotina);
    TInfoExport info;
    info.NomeDestino = QStringLiteral("Secretaria Estadual");
    info.CodDestino = QStringLiteral("1");
    info.TipoExportacao = QStringLiteral("0");
    info.PastaExportacao = pasta() + QStringLiteral("exporta");
    TExecucaoProcesso execucao;
    execucao.Codigo = 3001000;
    // The routine writes its outcome through this pointer, so info must live until the run is
    // over; the checks below read the result from it.
    execucao.InfoExport = &info;
    EXPECT_TRUE(rotina(execucao)) << execucao.Erro.toStdString();
    EXPECT_EQ(info.Resultado, 1);
    EXPECT_EQ(info.QtdEstabelecimentos, 1);
    EXPECT_TRUE(exportacao::MensagemResultado(info, execucao.Erro).texto.startsWith(QStringLiteral("Exportação concluída")));

    executa(QStringLiteral("update lprax004 set statusmov = '2'"));
    // The copy still carries the first run's Resultado of 1. Finding 3 afterwards proves that the
    // failed run overwrote it and did not leave the old success standing.
    TInfoExport falha = info;
    falha.PastaExportacao = pasta() + QStringLiteral("naoexiste");
    TExecucaoProcesso outra;
    outra.InfoExport = &falha;
    EXPECT_FALSE(rotina(outra));
    EXPECT_EQ(falha.Resultado, 3);
    const exportacao::TMensagem m = exportacao::MensagemResultado(falha, outra.Erro);
    EXPECT_EQ(m.tipo, TfrmDlgPadrao::MsgErro);
    EXPECT_FALSE(m.texto.contains(QStringLiteral("sucesso")));
    RemoveRotinaProcesso(3001000);
    RemoveRotinaProcesso(5000200);
    RemoveRotinaProcesso(5000300);
}
