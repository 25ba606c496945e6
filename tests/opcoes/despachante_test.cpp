// The options dialogs' items by report code, and the dispatcher: every code
// of its table reaches its launcher with the options its dialog returned;
// Cancel runs nothing; a launcher not built says the report is not there.
#include "uDlgOpcoesRl.h"
#include "uEmiteRelatorio.h"
#include "uFabricaJanelas.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives the report dispatcher and its options dialogs with no user present. SetUp replaces the
// look-up, the message box and the launchers with stubs, so a dispatched report ends as an entry
// in chamadas that the tests compare. A dialog blocks its caller, so its clicks must be scheduled
// with a zero timer before the emitting call; the dialog's own event loop then runs them. The
// OpcoesRl tests at the end do without the fixture and check the dialog's items and the registered
// routines directly.
inline QString ql(const char *s) { return QString::fromUtf8(s); }

// One run of a stub launcher: the name it was registered under and its arguments in the order
// received.
struct Chamada {
    QString lancador;
    QStringList argumentos;
};

// Answers the next modal dialog: picks the filter item `item`, presses
// "Pesquisar" (the look-up answers `codigo`) and then Ok or Cancelar.
void Responde(int item, bool ok, int *vistos = nullptr)
{
    // The captures are copies because the timer fires after Responde has returned; what vistos
    // points to must still be alive then.
    QTimer::singleShot(0, [=] {
        auto *d = dynamic_cast<TfrmDlgPadrao *>(QApplication::activeModalWidget());
        if (!d) {
            // With no dialog up yet it arms itself again, and goes on until one appears. Arm it
            // only when a dialog will open, or it stays waiting and answers a later one.
            Responde(item, ok, vistos);
            return;
        }
        if (vistos)
            ++*vistos;
        // A negative item leaves the dialog's initial choice alone, and a dialog without the
        // filter group goes straight to its Ok or Cancelar button.
        if (auto *b = dynamic_cast<TfrmDlgOpcoesBaseRl *>(d); b && item >= 0) {
            b->rdgFiltrosRl->DefineItemIndex(item);
            QTest::mouseClick(b->btnPesq, Qt::LeftButton);
        }
        QTest::mouseClick(ok ? d->suiBtnGravar : d->suiBtnCancelar, Qt::LeftButton);
    });
}

class DespachanteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Message texts are collected instead of shown and answered as Ok, since a real message
        // box would wait for a click nobody makes.
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int, const QString &t) {
            mensagens << t;
            return mrOk;
        });
        DefineConsultaSelVar([](QWidget *, int codigo, const QString &) {
            TEscolhaSelVar e;
            e.ok = true;
            // An establishment key carries its registry number in 7 to 13.
            e.codigo = codigo == 1001000 ? QStringLiteral("355030") + QStringLiteral("1234567") : QStringLiteral("C%1").arg(codigo);
            e.nome = QStringLiteral("NOME");
            // The first column differs from the code on purpose: a look-up of 1002000 gives code
            // C1002000 but ID1002000 here, so a test can tell which of the two a launcher
            // received. The third column stands for a segment's municipality.
            e.linha = {QStringLiteral("ID%1").arg(codigo), e.nome, QStringLiteral("MUNSEG")};
            return e;
        });
        // The names come from the dispatcher's own table, so each launcher it can call has a stub.
        // Codes that share a launcher register the same name again, with a stub that does the
        // same.
        for (int C : CodigosRelatorios()) {
            const QString nome = ChamadaRelatorio(C, {}).lancador;
            nomes << nome;
            RegistraLancador(nome, [this, nome](const QStringList &a) { chamadas << Chamada{nome, a}; });
        }
    }
    void TearDown() override
    {
        // The launcher and message stubs hold this fixture's address, so they must be gone before
        // it is destroyed.
        for (const QString &n : nomes)
            RemoveLancador(n);
        DefineConsultaSelVar({});
        TfrmDlgPadrao::DefineManipuladorMensagem({});
    }
    QStringList nomes, mensagens;
    QList<Chamada> chamadas;
};

} // namespace

// Checks the table in both directions: equal sizes rule out a missing code, and a code absent from
// esperado yields an empty name that cannot match its launcher.
TEST_F(DespachanteTest, EveryCodeReachesItsLauncher)
{
    // The table as the menu's reports call them.
    const QHash<int, const char *> esperado = {
        {2011010, "ImprimeRlModBasico"}, {2011020, "ImprimeRlModConjunto"}, {2011030, "ImprimeRlLeitos"},
        {2011040, "ImprimeRlModEquip"}, {2011050, "ImprimeRlDialise"}, {2011060, "ImprimeRlQuimio"},
        {2011070, "ImprimeRlHemo"}, {2011160, "ImprimeRlResidenciaTerap"}, {2011080, "ImprimeTodosModulos"},
        {2011090, "ImprimeRlEndUnidades"}, {2011110, "ImprimeRlInfoExport"}, {2011120, "ImprimeRlInfoExport"},
        {2011130, "TfrmRlEstabCnpjDup"}, {2011140, "ImprimeRlEstabServEspec"}, {2011150, "TfrmRlEstabExcluidos"},
        {2011170, "ImprimeRlEstabPorGestao"}, {2011180, "ImprimeRlEstabDesativados"},
        {2011190, "ImprimeRlEstabporTipoSubTipo"}, {2011200, "ImprimeRlEstabporNivelAtencao"},
        {2011201, "ImprimeRlVolkNaoValidos"}, {2011202, "ImprimeRlEstabporHabilitacao"},
        {2011203, "ImprimeRlEstabporHabilitacao"}, {2011204, "ImprimeRlEstabporHabilitacao"},
        {2011205, "ImprimeRlEstabporHabilitacao"}, {2011208, "ImprimeRlEstabporHabilitacao"},
        {2011207, "ImprimeRlEstabporResidTerapeutica"}, {2011209, "ImprimeRlEstab_Licenciam_Sanitario"},
        {2011210, "ImprimeRlConvenio_Contrato_TCEP"}, {2012000, "ImprimeRlFichaProf"},
        {2012030, "ImprimeRlInfoExport"}, {2012040, "ImprimeRlInfoExport"}, {2012050, "TfrmRlProfSemVinc"},
        {2012060, "ImprimeRlProfporEquipe"}, {2012070, "TfrmRlProfCpfDup"}, {2012080, "ImprimeRlProfPorTpVinculacao"},
        {2012081, "ImprimeRlProfPorTpVinculacao_ComCNPJ"}, {2012090, "ImprimeRlProfPorCBO_1999A"},
        {2012095, "ImprimeRlProfPorCBO"}, {2012100, "ImprimeRlProfWuxNaoWux"}, {2012200, "ImprimeRlProfPorEstab"},
        {2012300, "ImprimeRlProfMais2VincPubl"}, {2012400, "ImprimeRlProfMais5VincPriv"},
        {2012500, "ImprimeRlProfESFMais3Estab"}, {2012600, "ImprimeRlJustificativasPorProf_Port134"},
        {2012650, "ImprimeRlJustificativasPorProf_NaoDesl_Vinc"}, {2012700, "TfrmRlProfCNS"},
        {2012800, "TfrmRlProfCNS"}, {2012900, "ImprimeRlProfNaoWuxEmEstabWUX"}, {2012910, "TfrmRlProfPROVAB"},
        {2012920, "TfrmRlProfPROVAB"}, {2012930, "ImprimeRlProfCritLotMaisMed"},
        {2012940, "ImprimeRlProfPorEstabPorCBO"}, {2012950, "ImprimeRlProfDesligadosEquipe"},
        {2012960, "ImprimeRlProfDesligadosEstab"}, {2013010, "ImprimeRlEquipesPorProf"},
        {2013020, "ImprimeRlEquipesPorEstab"}, {2013030, "ImprimeRlContratosPorCNPJ"},
        {2013040, "ImprimeRlEquipesDesativadas"}, {2015000, "ImprimeRlMantenedoras"},
        {2015010, "ImprimeRlInfoExport"}, {2015020, "ImprimeRlInfoExport"}, {2015040, "TfrmRlMantCnpjDup"},
        {2020010, "ImprimeRlSrvTerceirizado"}, {2020020, "ImprimeRlProfPorEsp"}, {2020030, "ImprimeRlTotAtendPrestado"},
        {2020040, "ImprimeRlTotGestao"}, {2020050, "ImprimeRlTotGestaoDet"}, {2020060, "ImprimeRlCargaHorProfWux"},
        {2020070, "ImprimeRlCargaHorProfWux"}, {2020080, "ImprimeRlTotEquipesporTipo"},
        {2020090, "ImprimeRlTipodeEquipporEstab"}, {2030010, "ImprimeRlEstabRejeit"},
        {2030020, "ImprimeRlAnaliseCriticas"}, {2030030, "ImprimeRlAnaliseCriticasMun"}};
    ASSERT_EQ(CodigosRelatorios().size(), esperado.size());
    for (int C : CodigosRelatorios()) {
        chamadas.clear();
        int vistos = 0;
        const bool temDialogo = DialogoDoRelatorio(C) != TDialogoRl::Nenhum;
        // Armed only for codes that have a dialog; otherwise the pending answer would be spent on
        // the dialog of a later code and upset its count.
        if (temDialogo)
            Responde(-1, true, &vistos);
        EmiteRelatorio(C);
        // A hard stop, because the next line reads the first entry; it also catches a launcher
        // that runs twice.
        ASSERT_EQ(chamadas.size(), 1) << C;
        EXPECT_EQ(chamadas[0].lancador, QString::fromLatin1(esperado.value(C))) << C;
        EXPECT_EQ(vistos, temDialogo ? 1 : 0) << C;
        // Lets events left over from this report run before the next code is tried.
        QCoreApplication::processEvents();
    }
}

// Each case picks a filter item by its index from 0, lets the stub look-up answer, and compares
// the whole argument list. For 2012900, item 2 is the municipality: its look-up 1001111 answers
// C1001111, which goes in the second argument and, with the name, in the printed line, while the
// establishment argument stays empty.
TEST_F(DespachanteTest, TheChosenFilterBecomesTheLaunchersArguments)
{
    const QString V = QStringLiteral("True");
    const struct {
        int codigo, item;
        QStringList argumentos;
    } casos[] = {
        // Establishment chosen: its key; the line shows its registry number.
        {2012900, 1, {QStringLiteral("3550301234567"), QString(), QStringLiteral("1234567 - NOME"), V, V}},
        // Municipality.
        {2012900, 2, {QString(), QStringLiteral("C1001111"), QStringLiteral("C1001111 - NOME"), V, V}},
        // Total: no filter.
        {2012900, 0, {QString(), QString(), QString(), V, V}},
        // A programme item, with the report code first.
        {2011202, 3, {QStringLiteral("2011202"), QString(), QString(), QStringLiteral("C1003004"),
                      QStringLiteral("C1003004 - NOME"), V, V}},
        // The CBO.
        {2012095, 3, {QString(), QString(), QStringLiteral("C1001150"), QStringLiteral("C1001150 - NOME"), V, V}},
        // 2011170: the management index and the municipality.
        {2011170, 2, {QStringLiteral("2"), QStringLiteral("C1001111"), V, V}},
        // The professional's key, not his CPF.
        {2013010, 1, {QStringLiteral("ID1002000"), QStringLiteral("C1002000 - NOME"), V, V}},
        // A segment and its municipality.
        {2020080, 2, {QString(), QStringLiteral("C1001370"), QStringLiteral("MUNSEG"), QString(), QString(),
                      QStringLiteral("NOME"), V, V}},
        // Printing straight on: Visualiza and PermiteImprimir before the code.
        {2020070, 1, {QString(), QStringLiteral("C1001111"), QStringLiteral("C1001111 - NOME"), V, V,
                      QStringLiteral("2020070")}},
    };
    for (const auto &c : casos) {
        chamadas.clear();
        Responde(c.item, true);
        EmiteRelatorio(c.codigo);
        ASSERT_EQ(chamadas.size(), 1) << c.codigo;
        EXPECT_EQ(chamadas[0].argumentos, c.argumentos) << c.codigo << " " << c.item << " "
                                                       << chamadas[0].argumentos.join('|').toStdString();
    }
}

TEST_F(DespachanteTest, CancelRunsNothing)
{
    // Item 1 is picked and looked up before Cancelar, so the options are already filled in when
    // the dialog is dismissed and must still reach no launcher.
    for (int C : {2012900, 2020080, 2013010}) {
        Responde(1, false);
        EmiteRelatorio(C);
    }
    EXPECT_TRUE(chamadas.isEmpty());
}

// The teams by service and classification: the service dialog under the
// report's own caption, then the listing with the four texts chosen, only
// when a service was chosen and the dialog closed with Ok.
TEST_F(DespachanteTest, TheServiceCommandListsTheServiceChosen)
{
    const QString nome = QStringLiteral("ImprimeRlEquipesSrvClass");
    // The fixture stubs only the launchers of the code table, so this one is added here and
    // removed at the end of the test.
    RegistraLancador(nome, [this, nome](const QStringList &a) { chamadas << Chamada{nome, a}; });
    const QString V = QStringLiteral("True");
    // The two flags say which look-ups are pressed. A classification without a service must list
    // nothing, and so must a complete choice that is cancelled.
    const struct {
        bool servico, classe, ok;
        QStringList argumentos; // empty: nothing listed
    } casos[] = {
        {true, true, true, {QStringLiteral("C1001270"), QStringLiteral("NOME"), QStringLiteral("C10213155"), QStringLiteral("NOME"), V, V}},
        {true, false, true, {QStringLiteral("C1001270"), QStringLiteral("NOME"), QString(), QString(), V, V}},
        {false, true, true, {}},
        {true, true, false, {}},
    };
    for (const auto &c : casos) {
        chamadas.clear();
        QString titulo;
        // Capturing by reference works because the emitting call below returns only after the
        // dialog has closed, while titulo and c still exist.
        QTimer::singleShot(0, [&] {
            auto *d = dynamic_cast<TfrmDlgRlEquipesSrvClas *>(QApplication::activeModalWidget());
            if (!d)
                return;
            titulo = d->windowTitle();
            if (c.servico)
                QTest::mouseClick(d->btnPesqSrvEsp, Qt::LeftButton);
            if (c.classe)
                QTest::mouseClick(d->btnPesqClassSrvEsp, Qt::LeftButton);
            QTest::mouseClick(c.ok ? d->suiBtnGravar : d->suiBtnCancelar, Qt::LeftButton);
            // Ok with no service says what is missing and keeps the dialog
            // open; the user then gives up.
            if (c.ok && !c.servico) {
                EXPECT_TRUE(d->isVisible());
                // Without this second click the refused dialog would stay open and the emitting
                // call would never return.
                QTest::mouseClick(d->suiBtnCancelar, Qt::LeftButton);
            }
        });
        // Clearing here is early enough: the timer armed above cannot fire until the dialog runs
        // its event loop.
        mensagens.clear();
        EmiteRlEquipesSrvClass();
        EXPECT_EQ(titulo, ql("Serviços/Classificação por Grupo de CBO"));
        // Comparing the whole list also shows that the message comes once, and that the other
        // cases give none.
        EXPECT_EQ(mensagens, c.ok && !c.servico ? QStringList{ql("ATENÇÃO : \rSelecione o Serviço (botão \"Pesquisar\") "
                                                                 "para emitir o relatório.")}
                                                : QStringList{});
        if (c.argumentos.isEmpty()) {
            EXPECT_TRUE(chamadas.isEmpty()) << c.servico << c.classe << c.ok;
        } else {
            ASSERT_EQ(chamadas.size(), 1);
            EXPECT_EQ(chamadas[0].argumentos, c.argumentos) << chamadas[0].argumentos.join('|').toStdString();
        }
    }
    RemoveLancador(nome);
}

TEST(OpcoesRl, ItemsByReportCode)
{
    // The handler is shared by all dialogs and this test has no fixture, so it sets its own and
    // clears it at the end.
    TfrmDlgPadrao::DefineManipuladorMensagem([](int, const QString &) { return mrOk; });
    // The two lists run in parallel: the key at an item's index is the look-up code for that item,
    // and T marks Total, which has none. In 2011170 the four items share the municipality's key,
    // as the choice itself travels as an index. 6000500 is the case that does not start on its
    // first item.
    const struct {
        int codigo;
        QStringList itens, chaves;
        int selecionado;
    } casos[] = {
        {2012900, {"Total", ql("Estabelecimento"), ql("Município")}, {"T", "1001000", "1001111"}, 0},
        {2011202, {"Total", "Estabelecimento", ql("Município"), ql("Habilitação")}, {"T", "1001000", "1001111", "1003004"}, 0},
        {2030020, {"Total", ql("Município")}, {"T", "1001111"}, 0},
        {2015000, {"Total", "Mantenedora", "Estabelecimento", ql("Município")}, {"T", "1003000", "1001000", "1001111"}, 0},
        {2012000, {ql("Município"), "Estabelecimento", "Profissional"}, {"1001111", "1001000", "1002000"}, 0},
        {2011170, {"Todas", "Estadual", "Municipal", "Dupla"}, {"1001111", "1001111", "1001111", "1001111"}, 0},
        {6000500, {"Total", "Estabelecimento", ql("Município")}, {"T", "1001000", "1001111"}, 2},
        {2013030, {"Total", "Estabelecimento"}, {"T", "1001000"}, 0},
        {2012300, {"Total", "Profissional"}, {"T", "1002000"}, 0},
    };
    for (const auto &c : casos) {
        // A new dialog for each code, so no items or keys carry over from the previous one.
        TfrmDlgInfoRlOp d;
        d.PreparaOpcoesRl(c.codigo);
        EXPECT_EQ(d.rdgFiltrosRl->Itens(), c.itens) << c.codigo;
        EXPECT_EQ(d.ListaCodigos, c.chaves) << c.codigo;
        EXPECT_EQ(d.rdgFiltrosRl->ItemIndex(), c.selecionado) << c.codigo;
    }
    TfrmDlgPadrao::DefineManipuladorMensagem({});
}

TEST(OpcoesRl, TheRecordEditorsImprimirHasItsRoutine)
{
    // The editors reach the record sheets through the routines of their own
    // commands, which the program registers with the reports.
    RegistraRelatorios();
    // Each pair joins a command's code to the routine name expected under it. Only the
    // registration is checked; no routine is run.
    const std::pair<int, const char *> rotinas[] = {{1003000, "ImprimeRlMantenedoras"},
                                                    {1002000, "ImprimeRlFichaProf"},
                                                    {1001100, "ImprimeRlEquipes"},
                                                    {1001116, "ImprimeRlAdmContratos"}};
    for (const auto &[codigo, nome] : rotinas)
        EXPECT_TRUE(RotinaRegistrada(codigo, QString::fromLatin1(nome))) << nome;
    // So does the main window's Serviços/Classificação por Grupo de CBO.
    EXPECT_TRUE(RotinaRegistrada(2013000, QStringLiteral("EmiteRlEquipesServicoClass")));
}
