// Loading an establishment into the editor and gathering the form back into
// its record: every satellite table shown, a save without change writing the
// rows as they were, and the edge cases of both as tables.
#include "CargaFixture.h"

#include "uArvoreItens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Counts top-level rows only. A tree that was never given a model yields -1, so it cannot pass for
// an empty list where 0 is expected.
int Nos(const QTreeView *arvore) { return arvore->model() ? arvore->model()->rowCount() : -1; }

// The fixture establishment under another registry number.
TEstabelecimento ComVolk(TEstabelecimento e, const QString &volk)
{
    e.volk = volk;
    // The key is the municipality code followed by the registry number, so it has to change
    // together with volk: "9000001" gives "3550309000001".
    e.unidade_id = QStringLiteral("355030") + volk;
    return e;
}

} // namespace

// Stores the fixture, opens it for editing and compares the form with it in three passes: the row
// count of each list, the controls and form members filled from single values, and last the
// changed marks, which must all be off.
TEST_F(CargaTest, LoadShowsEverySatelliteTable)
{
    const QString chave = gravaExemplo(Exemplo());
    // A mark left from before is gone after the load.
    f->MarcaListaAlterada(f->vstLeitos);
    // Alterar: the form open for editing, so that enabled states show.
    abre(2, chave);
    // Stops here if another record, or none, was loaded; the checks below would otherwise all fail
    // for a reason that has nothing to do with them.
    ASSERT_EQ(f->FEstabelecimento.unidade_id, chave);

    // Expected number of rows for each tree. The fixture gives one row to a list except for
    // vstGerente_Adm_Contratos, which stays empty, and vstSubTipoUnidade, which has two. The same
    // table drives the check of the changed marks at the end.
    const struct {
        QTreeView *arvore;
        int nos;
    } listas[] = {
        {f->vstGerente_Adm_Contratos, 0}, {f->vstAtendPrest, 1},          {f->vstNivelAtencao, 1},
        {f->vstHorarioFuncionamento, 1},  {f->vstInstFisicas, 1},         {f->vstSrvApoio, 1},
        {f->vstSrvEsp, 1},                {f->vstComissoes, 1},           {f->vstEquipamentos, 1},
        {f->vstRejeitos, 1},              {f->vstSrvRefQuimio, 1},        {f->vstSrvRefHemo, 1},
        {f->vstSrvRefDialise, 1},         {f->vstLeitos, 1},              {f->vstCooperativas, 1},
        {f->vstResidenciaTerapeutica, 1}, {f->vstProfResTerap, 1},        {f->vstUnidadeAcolhimento, 1},
        {f->vstUnidRegional_Unid_Acol, 1}, {f->vstEnderecoComplementar, 1}, {f->vstOrganizacaoParceira, 1},
        {f->vstPontoTelessaude, 1},       {f->vstCentraisRegulacao, 1},   {f->vstSamu, 1},
        {f->vstContratos, 1},             {f->vstRegrasContratuais, 1},   {f->vstGestaoMetas, 1},
        {f->vstHabilitacoes, 1},          {f->vstIncentivos_NaoRedes, 1}, {f->vstIncentivos_Redes, 1},
        {f->vstAdesao, 1},                {f->vstAvaliacao, 1},           {f->vstSubTipoUnidade, 2},
        {f->vstUnidRegional_Aten_Psico, 1}, {f->vstUnidRegional_RegimeResid, 1},
    };
    for (const auto &l : listas)
        EXPECT_EQ(Nos(l.arvore), l.nos) << l.arvore->objectName().toStdString();
    // A matching count does not prove that the row carries its data, so one record is read back
    // from its node.
    EXPECT_EQ(RegistroNo<TSamu>(f->vstSamu, 0).Sequencia, QStringLiteral("1"));

    // Identification, codes, single rows, modules.
    EXPECT_EQ(f->edtNoVolk->text(), QStringLiteral("2077345"));
    // displayText includes the punctuation of the input mask, while TextoEdit returns the bare
    // digits; both forms are checked for the same number.
    EXPECT_EQ(f->edtCpfCnpj->displayText(), QStringLiteral("46.395.000/0001-39"));
    EXPECT_EQ(TfrmModBasico::TextoEdit(f->edtCpfCnpj), QStringLiteral("46395000000139"));
    EXPECT_EQ(f->edtCdMun->text(), QStringLiteral("355030"));
    EXPECT_EQ(f->edtNmDiretorClinico->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(f->cmbTpUnidade->currentText(), QStringLiteral("05-HOSPITAL GERAL"));
    EXPECT_EQ(f->cmbNatOrg->currentText(), QStringLiteral("01-ADMINISTRACAO DIRETA"));
    EXPECT_EQ(f->cmbSubTipoUnidade->currentText(), QStringLiteral("001-HOSPITAL DE PORTE I"));
    // The combos show code and description, "05-HOSPITAL GERAL", while the form keeps the bare
    // code "05" in a member of its own.
    EXPECT_EQ(f->FTipoUnidade, QStringLiteral("05"));
    EXPECT_EQ(f->FSubTipoUnidade, QStringLiteral("001"));
    EXPECT_EQ(f->suiGpbDiretorClinico->title(), QStringLiteral("Diretor Clínico"));
    EXPECT_EQ(f->pnlTipoPrestador->text(), QStringLiteral("FILANTROPICO COM CNAS VALIDO"));
    EXPECT_TRUE(f->rdgFl_Adesao_Filantrop->isEnabled());
    EXPECT_EQ(f->rdgFl_Adesao_Filantrop->ItemIndex(), 0);
    EXPECT_TRUE(f->pnlNatureza_Juridica->text().startsWith(QStringLiteral("124-4 - ")));
    EXPECT_TRUE(f->paInfoEstabelecimento->text().startsWith(QStringLiteral("VOLK 2077345  ")));
    // "Always open" closes the opening hours group, yet the stored row is still loaded:
    // vstHorarioFuncionamento is expected to have one row above.
    EXPECT_TRUE(f->ckbTP_Estab_Sempre_Aberto->isChecked());
    EXPECT_FALSE(f->gpbHorarioFuncionamento->isEnabled());
    EXPECT_EQ(f->cmbBancos->currentText(), QStringLiteral("001-BANCO DO BRASIL"));
    EXPECT_EQ(f->edtNmAgencia->text(), QStringLiteral("AGENCIA CENTRO"));
    EXPECT_EQ(f->edtContaCorrente->text(), QStringLiteral("12343"));
    EXPECT_EQ(f->edtNmRepresentanteLegal->text(), QStringLiteral("MARIA DA SILVA"));
    // Item indexes count from 0, so 3 is the fourth choice of the group.
    EXPECT_EQ(f->rdgTP_ConexaoInternet->ItemIndex(), 3);
    EXPECT_TRUE(f->rdgTP_ConexaoInternet->isEnabled());
    EXPECT_EQ(f->rdgFL_TelefoniaMovel->ItemIndex(), 1);
    EXPECT_TRUE(f->edtAldeia->text().startsWith(QStringLiteral("0000000001 - ALDEIA")));
    EXPECT_FALSE(f->edtPoloBase->text().isEmpty());
    EXPECT_EQ(f->edtNu_vagas_Aten_Psico->text(), QStringLiteral("6"));
    EXPECT_EQ(f->FProfIdAtenPsico, QStringLiteral("0000000000000001"));
    EXPECT_EQ(f->edtnu_vagas_existentes_RegimeResid->text(), QStringLiteral("12"));
    EXPECT_EQ(f->FProfIdCapsRef, QStringLiteral("0000000000000001"));
    EXPECT_EQ(f->edtSalasPlan->text(), QStringLiteral("2"));
    EXPECT_EQ(f->edtSalasHBsAg_->text(), QStringLiteral("2"));
    EXPECT_EQ(f->edtNmNefroResp->text(), QStringLiteral("DR NEFRO"));
    EXPECT_EQ(f->edtSalasColeta->text(), QStringLiteral("2"));
    EXPECT_TRUE(f->chkbFiltroAreia->isChecked());
    EXPECT_FALSE(f->chkbFiltroCarvao->isChecked());
    // The label is dereferenced in the next check, so a null pointer has to end the test here
    // instead of crashing it.
    ASSERT_NE(f->lblTotLeitosExist, nullptr);
    EXPECT_EQ(f->lblTotLeitosExist->text(), QStringLiteral("Existentes: 10"));
    EXPECT_EQ(f->lblTotLeitosWux->text(), QStringLiteral("WUX: 8"));
    // These are two separate totals: the one row of vstProfResTerap counts as a professional,
    // while the number of carers stays at 0.
    EXPECT_EQ(f->lblTotProfRes->text(), QStringLiteral("1"));
    EXPECT_EQ(f->lblNumCuidRes->text(), QStringLiteral("0"));
    EXPECT_EQ(f->cmbResTerap->count(), 1);
    EXPECT_EQ(f->cmbUnidadeAcolhimento->count(), 1);
    // One entry more than vstEnderecoComplementar has rows: the stored address "001" and the
    // fixed-looking entry "0-PROPRIO" after it. The count is asserted first because the items are
    // then read by position.
    ASSERT_EQ(f->cmbEnderecoComp->count(), 2);
    EXPECT_EQ(f->cmbEnderecoComp->itemText(0), QStringLiteral("001-ANEXO"));
    EXPECT_EQ(f->cmbEnderecoComp->itemText(1), QStringLiteral("0-PROPRIO"));
    // CodigosCombo gives the codes in the order of the items, without the descriptions:
    // "001-ANEXO" becomes "001".
    EXPECT_EQ(f->CodigosCombo(f->cmbEnderecoComp), (QStringList{QStringLiteral("001"), QStringLiteral("0")}));
    // Nothing is changed by the load itself.
    for (const auto &l : listas)
        EXPECT_FALSE(f->ListaAlterada(l.arvore)) << l.arvore->objectName().toStdString();
}

// Counts the rowsInserted signals of every list during a load. The signal comes once per insert
// and not once per row, so forty contracts put in together count 1, while adding them singly would
// count 40.
TEST_F(CargaTest, EachListIsFilledInOneInsert)
{
    TEstabelecimento e = Exemplo();
    const TContrato modelo = e.Contratos.first();
    // Starts at 2 because the fixture's own contract is the first one; the 39 copies bring the
    // total to 40. Each copy gets its own sequence and reference, so that a row out of order can
    // be told apart.
    for (int i = 2; i <= 40; ++i) {
        TContrato c = modelo;
        c.seq_contrato = QString::number(i);
        c.nm_referencia = QStringLiteral("CONTRATO %1").arg(i);
        e.Contratos << c;
    }
    const QString chave = gravaExemplo(e);
    // The models outlive the load (emptying a list resets its model).
    std::vector<std::unique_ptr<QSignalSpy>> inseridas;
    // The spies must be connected before the load starts. They are kept in the order of FArvores,
    // and the checks below rely on sharing that index. A QSignalSpy cannot be copied, hence the
    // pointers.
    for (QTreeView *arvore : f->FArvores)
        inseridas.push_back(std::make_unique<QSignalSpy>(arvore->model(), &QAbstractItemModel::rowsInserted));
    abre(2, chave);
    ASSERT_EQ(f->FEstabelecimento.unidade_id, chave);
    // At most one, not exactly one: a list without rows may have no insert to report.
    for (int i = 0; i < f->FArvores.size(); ++i)
        EXPECT_LE(inseridas[i]->count(), 1) << f->FArvores[i]->objectName().toStdString();
    // Two sub-types and forty contracts, each list in the order read.
    EXPECT_EQ(inseridas[f->FArvores.indexOf(f->vstSubTipoUnidade)]->count(), 1);
    // Compared with the loaded record and not with 1 to 40, since seq_contrato is text and the
    // order read need not be the numeric one.
    const QList<TContrato> contratos = RegistrosArvore<TContrato>(f->vstContratos);
    ASSERT_EQ(contratos.size(), 40);
    for (int i = 0; i < contratos.size(); ++i)
        EXPECT_EQ(contratos[i].seq_contrato, f->FEstabelecimento.Contratos[i].seq_contrato) << i;
    EXPECT_EQ(Nos(f->vstContratos), 40);
}

// Alterar and a save without any change write back every row the save
// writes as it was; the columns no control shows (registry of the
// outpatient system, the special-unit marks, the generated-number mark, the
// coordinates) included.
TEST_F(CargaTest, SavingWithoutChangeRewritesTheSameRows)
{
    const QString chave = gravaExemplo(Exemplo());
    const QStringList antes = despejo(chave);
    // Two empty dumps would compare equal, so the dump must be shown to hold rows before it can
    // prove anything.
    ASSERT_GT(antes.size(), 40);
    // These columns must hold values before the save; if they were blank from the start, losing
    // them would go unnoticed.
    for (const char *coluna : {"d_tercqaj=N", "cod_zoqwux=1234567", "ind_uniesp=N", "indvincwux=S",
                               "st_volkgerado_transmissor=N", "nu_latitude=-23.5505"})
        EXPECT_TRUE(antes.filter(QStringLiteral("lprax004: ")).constFirst().contains(QLatin1String(coluna))) << coluna;

    abre(2, chave);
    ASSERT_EQ(f->FEstabelecimento.unidade_id, chave);
    ASSERT_TRUE(gravaFormulario()) << log().toStdString();
    const QStringList depois = despejo(chave);
    // The loop below stops at the end of the shorter dump, so only this check reports rows added
    // or lost at the end.
    EXPECT_EQ(depois.size(), antes.size());
    for (qsizetype i = 0; i < qMin(antes.size(), depois.size()); ++i)
        EXPECT_EQ(depois[i], antes[i]);
}

// The columns without a control are the form's since the load: clearing the
// record (as a declined Cancelar does) does not lose them, and a new
// establishment has none of them.
TEST_F(CargaTest, ColumnsWithoutControlComeFromTheLoad)
{
    const QString chave = gravaExemplo(Exemplo());
    abre(2, chave);
    // With the record cleared, PreencheRegistro cannot simply leave the old values standing in it;
    // whatever appears afterwards was kept by the form.
    LimpaEstabelecimento(f->FEstabelecimento, false);
    ASSERT_TRUE(f->PreencheRegistro());
    const TEstabelecimento &e = f->FEstabelecimento;
    EXPECT_EQ(e.d_tercqaj, QStringLiteral("N"));
    EXPECT_EQ(e.cod_zoqwux, QStringLiteral("1234567"));
    EXPECT_EQ(e.ind_uniesp, QStringLiteral("N"));
    EXPECT_EQ(e.indvincwux, QStringLiteral("S"));
    EXPECT_EQ(e.st_volkgerado_transmissor, QStringLiteral("N"));
    EXPECT_EQ(e.cd_comp_inicial, QStringLiteral("201001"));

    // Incluir after that load: none of them, and only the items given.
    QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
    ASSERT_EQ(f->OperacaoAtual(), 1);
    TLeito leito;
    leito.cod_leito = QStringLiteral("01");
    leito.qtde_exist = QStringLiteral("4");
    // The bed goes straight into the tree, without the page's controls, so the gathering has to
    // take it from the list.
    ASSERT_TRUE(AdicionaNo(f->vstLeitos, leito, false));
    ASSERT_TRUE(f->PreencheRegistro());
    // The same object as e above, which now holds the values of the second gathering.
    const TEstabelecimento &n = f->FEstabelecimento;
    // No registry number was typed for the new establishment, so there is no key yet.
    EXPECT_TRUE(n.unidade_id.isEmpty());
    for (const QString *campo : {&n.d_tercqaj, &n.cod_zoqwux, &n.ind_uniesp, &n.indvincwux,
                                 &n.st_volkgerado_transmissor})
        EXPECT_TRUE(campo->isEmpty());
    ASSERT_EQ(n.Leitos.size(), 1);
    EXPECT_EQ(n.Leitos[0].qtde_exist, QStringLiteral("4"));
    // The establishment opened before had rows in both lists; finding them empty shows that
    // Incluir carried nothing over.
    EXPECT_TRUE(n.AtendimentosPrestados.isEmpty());
    EXPECT_TRUE(n.Habilitacoes.isEmpty());
}

// Edge cases of the load, each on the fixture establishment changed a little
// (opened with Alterar, so that enabled states show).
TEST_F(CargaTest, LoadEdgeCases)
{
    // Each case has a name for the failure trace, a change made to the record before it is stored,
    // and the check run on the form after the load.
    const struct {
        const char *caso;
        std::function<void(TEstabelecimento &)> muda;
        std::function<void(TfrmModBasico &)> confere;
    } casos[] = {
        {"blank cpf: the cnpj with the CNPJ mask", [](TEstabelecimento &) {},
         [](TfrmModBasico &m) { EXPECT_EQ(m.edtCpfCnpj->displayText(), QStringLiteral("46.395.000/0001-39")); }},
        {"a CPF of 11 digits with the CPF mask",
         [](TEstabelecimento &e) {
             // The three fields change together: the CPF is filled in, the CNPJ cleared so that it
             // cannot be shown instead, and pfpj_ind set to "1".
             e.cpf = QStringLiteral("11144477735");
             e.cnpj.clear();
             e.pfpj_ind = QStringLiteral("1");
         },
         [](TfrmModBasico &m) {
             EXPECT_EQ(m.edtCpfCnpj->displayText(), QStringLiteral("111.444.777-35"));
             EXPECT_EQ(TfrmModBasico::TextoEdit(m.edtCpfCnpj), QStringLiteral("11144477735"));
         }},
        {"a code missing from the combo's list leaves it blank",
         [](TEstabelecimento &e) { e.cod_natorg = QStringLiteral("99"); },
         [](TfrmModBasico &m) {
             EXPECT_TRUE(m.cmbNatOrg->currentText().isEmpty());
             // Another combo is still filled, so the unknown code blanks only its own.
             EXPECT_EQ(m.cmbFluxoCli->currentText(), QStringLiteral("03-DEMANDA ESPONTANEA"));
         }},
        {"a licence kind other than 1 or 2 leaves no choice",
         [](TEstabelecimento &e) { e.tp_lic_sani = QStringLiteral("7"); },
         [](TfrmModBasico &m) { EXPECT_EQ(m.rdgTPLicencaSani->ItemIndex(), -1); }},
        {"no internet: no connection type, disabled",
         [](TEstabelecimento &e) {
             // The row contradicts itself on purpose: the answer is "2", which shows as item 1,
             // yet a connection type "3" is stored. The load must not show that type.
             e.InfraEstrutura.first().fl_conexaointernet = QStringLiteral("2");
             e.InfraEstrutura.first().tp_conexaointernet = QStringLiteral("3");
         },
         [](TfrmModBasico &m) {
             EXPECT_EQ(m.rdgFL_ConexaoInternet->ItemIndex(), 1);
             EXPECT_EQ(m.rdgTP_ConexaoInternet->ItemIndex(), -1);
             EXPECT_FALSE(m.rdgTP_ConexaoInternet->isEnabled());
         }},
        {"no philanthropic provider: the question closed and unanswered",
         [](TEstabelecimento &e) { e.reten_trib = QStringLiteral("99"); },
         [](TfrmModBasico &m) {
             EXPECT_TRUE(m.pnlTipoPrestador->text().isEmpty());
             EXPECT_FALSE(m.rdgFl_Adesao_Filantrop->isEnabled());
             EXPECT_EQ(m.rdgFl_Adesao_Filantrop->ItemIndex(), -1);
         }},
        {"a type without responsible person: its group closed and emptied",
         [](TEstabelecimento &e) { e.tp_unid_id = QStringLiteral("22"); },
         [](TfrmModBasico &m) {
             EXPECT_TRUE(m.suiGpbDiretorClinico->title().isEmpty());
             EXPECT_FALSE(m.suiGpbDiretorClinico->isEnabled());
             EXPECT_TRUE(m.edtNmDiretorClinico->text().isEmpty());
             EXPECT_TRUE(m.edtRegConselhoDirClinico->text().isEmpty());
         }},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The counter is padded to two digits, so the cases run from "9000001" to "9000007". Each
        // is stored under a key of its own and cannot meet the rows of an earlier one.
        TEstabelecimento e = ComVolk(Exemplo(), QStringLiteral("90000%1").arg(++n, 2, 10, QLatin1Char('0')));
        c.muda(e);
        const QString chave = gravaExemplo(e);
        abre(2, chave);
        // A failure here ends the whole test, not just this case; the trace names the case that
        // stopped it.
        ASSERT_EQ(f->FEstabelecimento.unidade_id, chave);
        c.confere(*f);
        // Leaves the editing of this case before the next one is opened on the same form.
        QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    }
}

// A deactivated establishment: Consultar shows it whole with its reason in
// the information panel.
TEST_F(CargaTest, DeactivatedEstablishmentShownByConsultar)
{
    // The panel shows the description, while the establishment stores only the code "01"; the
    // lookup row that joins them has to exist before the load.
    insere("nprax049", {{"cd_motivo_desab", "01"}, {"ds_motivo_desab", "DESATIVACAO TEMPORARIA"}});
    TEstabelecimento e = Exemplo();
    e.cd_motivo_desab = QStringLiteral("01");
    const QString chave = gravaExemplo(e);
    // Operation 4 is Consultar, where the other tests open with 2, Alterar.
    abre(4, chave);
    EXPECT_EQ(f->edtNoVolk->text(), QStringLiteral("2077345"));
    EXPECT_EQ(Nos(f->vstLeitos), 1);
    // Only the end is compared, because the panel's text starts with the registry number and the
    // reason is appended in parentheses after two spaces.
    EXPECT_TRUE(f->paInfoEstabelecimento->text().endsWith(QStringLiteral("  (DESATIVACAO TEMPORARIA)")));
}
