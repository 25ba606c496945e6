// The decentralised bases and the mobile emergency units of the
// establishment editor: the checks of both entries (plates, one active
// vehicle, one vehicle per activation date, also when altering), the
// deactivation that ends a vehicle's changes, the pages shown by type and
// the type put back while their lists hold items, and the round trip of
// both lists through a save and a reload.
#include "ResidenciasFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

#include <functional>

namespace {

class SamuTest : public ResidenciasBase {
protected:
    void SetUp() override
    {
        ResidenciasBase::SetUp();
        f->pageCtrlModulos->setCurrentWidget(f->tbsSamu192);
        mensagens.clear();
    }

    // The base of the regulation centre as its lookup leaves it.
    void EscolheBase()
    {
        f->FUnidadeIdCentral = QStringLiteral("3550309999990");
        f->FVolkCentral = QStringLiteral("9999990");
        f->FSeqBaseCentral = QStringLiteral("1");
        f->FMunBaseCentral = QStringLiteral("355030");
        f->edtBaseSamu->setText(QStringLiteral("BASE SE"));
        f->edtNoMunBaseSamu->setText(QStringLiteral("355030SAO PAULO"));
    }
    void EntraVeiculo(const QString &placa, const QString &ativacao = QStringLiteral("10/03/2016"))
    {
        EscolheBase();
        Digita(f->edtPlacaSamu, placa);
        f->edtChassiSamu->setText(QStringLiteral("9BWZZZ377VT004252"));
        f->EdtAtivacao_Samu->setText(ativacao);
    }
    void EntraBase(const QString &nome)
    {
        Digita(f->EdtNome_CentralReg, nome);
        f->EdtLogradouro_CentralReg->setText(QStringLiteral("RUA DA SE"));
        f->EdtNumero_CentralReg->setText(QStringLiteral("1"));
        f->EdtBairro_CentralReg->setText(QStringLiteral("SE"));
        f->EdtCod_Mun_CentralReg->setText(QStringLiteral("355030"));
        f->edtCep_CentralReg->setText(QStringLiteral("01009000"));
        f->EdtAtivacao_CentralReg->setText(QStringLiteral("01/04/2016"));
    }
    QList<TSamu> Veiculos() const { return RegistrosArvore<TSamu>(f->vstSamu); }
    QList<TCentralRegulacao> Bases() const { return RegistrosArvore<TCentralRegulacao>(f->vstCentraisRegulacao); }
    bool AbaVisivel(QWidget *aba) const { return f->pageCtrlModulos->isTabVisible(f->pageCtrlModulos->indexOf(aba)); }
    void Marca(QTreeView *arvore, int no)
    {
        TArvoreItens *a = ArvoreItens(arvore);
        for (int i = 0; i < a->RootNodeCount(); ++i)
            a->DefineMarcado(i, i == no);
    }
};

TEST_F(SamuTest, VehicleEntryChecks)
{
    // Without the fixture's active vehicle, so that every check is reached.
    ArvoreItens(f->vstSamu)->Clear();
    struct Caso {
        const char *nome;
        std::function<void(TfrmModBasico *)> muda;
        QString aviso; // empty: the vehicle goes in
    };
    const QList<Caso> casos = {
        {"no base", [](TfrmModBasico *f) { f->edtBaseSamu->clear(); },
         QStringLiteral("Nome da Base descentralizada não informado.")},
        {"neither plate, prefix nor vessel",
         [](TfrmModBasico *f) {
             f->edtPlacaSamu->clear();
             f->edtChassiSamu->clear();
         },
         QStringLiteral("Você deve informar a Placa, ou Prefixo da Aeronave, ou N° Identificador da Embarcação na "
                        "Marinha do Brasil.")},
        {"plate and aircraft prefix", [](TfrmModBasico *f) { f->edtCo_Prefixo_Aeronave->setText(QStringLiteral("PT-ABC")); },
         QStringLiteral("Informe somente : a Placa, ou Prefixo da Aeronave, ou N° Identificador da Embarcação na "
                        "Marinha do Brasil.")},
        {"aircraft prefix and vessel",
         [](TfrmModBasico *f) {
             f->edtPlacaSamu->clear();
             f->edtChassiSamu->clear();
             f->edtCo_Prefixo_Aeronave->setText(QStringLiteral("PT-ABC"));
             f->edtNu_Embarca_Marinha->setText(QStringLiteral("1234567890"));
         },
         QStringLiteral("Informe somente : a Placa, ou Prefixo da Aeronave, ou N° Identificador da Embarcação na "
                        "Marinha do Brasil.")},
        {"plate AB1C234", [](TfrmModBasico *f) { f->edtPlacaSamu->setText(QStringLiteral("AB1C234")); },
         QStringLiteral("Placa do veículo inválida.")},
        {"plate ABC123A", [](TfrmModBasico *f) { f->edtPlacaSamu->setText(QStringLiteral("ABC123A")); },
         QStringLiteral("Placa do veículo inválida.")},
        {"plate ABC123", [](TfrmModBasico *f) { f->edtPlacaSamu->setText(QStringLiteral("ABC123")); },
         QStringLiteral("Placa do veículo inválida.")},
        {"plate without chassis", [](TfrmModBasico *f) { f->edtChassiSamu->clear(); },
         QStringLiteral("Número do chassi do veículo deve ser informado.")},
        {"chassis without plate",
         [](TfrmModBasico *f) {
             f->edtPlacaSamu->clear();
             f->edtCo_Prefixo_Aeronave->setText(QStringLiteral("PT-ABC"));
         },
         QStringLiteral("Número do chassi do veículo informado sem placa informada.")},
        {"no activation", [](TfrmModBasico *f) { f->EdtAtivacao_Samu->clear(); },
         QStringLiteral("Data de Ativação do veículo inválida.")},
        {"activation tomorrow", [](TfrmModBasico *f) { f->EdtAtivacao_Samu->setText(Dia(1)); },
         QStringLiteral("Data de ativação do veículo não pode ser maior que a Data Atual.")},
        {"deactivation not a date", [](TfrmModBasico *f) { f->EdtDesativacao_Samu->setText(QStringLiteral("31/04/2016")); },
         QStringLiteral("Data de Desativação do veículo inválida.")},
        {"deactivation tomorrow", [](TfrmModBasico *f) { f->EdtDesativacao_Samu->setText(Dia(1)); },
         QStringLiteral("Data de Desativação do veículo não pode ser maior que a Data Atual.")},
        {"deactivation before activation", [](TfrmModBasico *f) { f->EdtDesativacao_Samu->setText(QStringLiteral("09/03/2016")); },
         QStringLiteral("Data de desativação do veículo não pode ser menor que a Data de ativação.")},
        {"deactivation without motive", [](TfrmModBasico *f) { f->EdtDesativacao_Samu->setText(QStringLiteral("11/03/2016")); },
         QStringLiteral("Se a data de desativação for informada, o Motivo é obrigatório.")},
        {"motive without deactivation", [](TfrmModBasico *f) { f->cmbCd_Desativacao_Samu->setCurrentIndex(2); },
         QStringLiteral("Se o motivo da desativação for informado, a Data de desativação é obrigatória.")},
        {"plate ABC1234 typed in small letters",
         [](TfrmModBasico *f) { Digita(f->edtPlacaSamu, QStringLiteral("abc1234")); }, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qsizetype antes = Veiculos().size();
        f->LimpaCamposSamu();
        EntraVeiculo(QStringLiteral("ABC1234"));
        c.muda(f.get());
        Clica(f->btnIncluiSamu);
        EXPECT_EQ(Avisos(), c.aviso.isEmpty() ? QStringList() : QStringList{kAtencao + c.aviso});
        EXPECT_EQ(Veiculos().size(), antes + (c.aviso.isEmpty() ? 1 : 0));
    }
    const TSamu s = Veiculos().constLast();
    EXPECT_EQ(s.Sequencia, QStringLiteral("1"));
    EXPECT_EQ(s.co_placa, QStringLiteral("ABC1234"));
    EXPECT_EQ(s.unidade_id_central, QStringLiteral("3550309999990"));
    EXPECT_EQ(s.co_desativ, QStringLiteral("-1"));
    EXPECT_TRUE(f->edtBaseSamu->text().isEmpty());
    EXPECT_TRUE(f->FUnidadeIdCentral.isEmpty());
    // The list shows the centre's registry number and its base.
    EXPECT_EQ(f->vstSamu->model()->index(0, 0).data().toString(), QStringLiteral("9999990"));
    EXPECT_EQ(f->vstSamu->model()->index(0, 1).data().toString(), QStringLiteral("BASE SE"));
    EXPECT_EQ(f->vstSamu->model()->index(0, 3).data().toString(), QStringLiteral("SAO PAULO"));
}

TEST_F(SamuTest, OneActiveVehicleAndOneVehiclePerActivationDate)
{
    ASSERT_EQ(Veiculos().size(), 1);
    const QString ativacaoCarregada = Veiculos()[0].data_ativ;
    // A second active vehicle is refused.
    EntraVeiculo(QStringLiteral("XYZ9876"));
    Clica(f->btnIncluiSamu);
    EXPECT_EQ(Avisos(), QStringList{kAtencao + QStringLiteral("O Estabelecimento só pode possuir uma única Unidade "
                                                              "Móvel SAMU ativa.")});
    // Deactivated it goes in after the question; "Cancelar" keeps it out.
    const QString pergunta = QStringLiteral("ATENÇÃO : \rFoi informada Data de Desativação, essa Unidade Móvel SAMU "
                                            "não poderá ser mais alterada.\rConfirma ? ");
    f->EdtDesativacao_Samu->setText(QStringLiteral("20/03/2016"));
    f->cmbCd_Desativacao_Samu->setCurrentIndex(1);
    respostas = {2};
    Clica(f->btnIncluiSamu);
    EXPECT_EQ(Avisos(), QStringList{pergunta});
    EXPECT_EQ(Veiculos().size(), 1);
    respostas = {1};
    Clica(f->btnIncluiSamu);
    EXPECT_EQ(Avisos(), QStringList{pergunta});
    ASSERT_EQ(Veiculos().size(), 2);
    EXPECT_EQ(Veiculos()[1].Sequencia, QStringLiteral("2"));
    EXPECT_EQ(Veiculos()[1].co_desativ, QStringLiteral("1"));
    EXPECT_EQ(f->vstSamu->model()->index(1, 11).data().toString(),
              QStringLiteral("02-UNIDADE MÓVEL EM MANUTENÇÃO (RESERVA TÉCNICA)"));

    // A third, deactivated, on the date of the first is refused.
    EntraVeiculo(QStringLiteral("DEF5555"), ativacaoCarregada);
    f->EdtDesativacao_Samu->setText(QStringLiteral("20/03/2016"));
    f->cmbCd_Desativacao_Samu->setCurrentIndex(0);
    Clica(f->btnIncluiSamu);
    EXPECT_EQ(Avisos(), QStringList{kAtencao + QStringLiteral("Já existe Unidade Móvel SAMU cadastrada com essa "
                                                              "data de ativação.")});
    f->LimpaCamposSamu();

    // The deactivated vehicle is not altered any more.
    Marca(f->vstSamu, 1);
    Clica(f->btnAlteraSamu);
    EXPECT_EQ(Avisos(), QStringList{kAtencao + QStringLiteral("Essa Unidade Móvel encontra-se desativada, não pode "
                                                              "ser mais alterada !")});
    EXPECT_EQ(f->FCodigoAlteracao, 0);

    // Altering the first onto the second's activation date is refused: the
    // table keeps one vehicle per establishment and activation date.
    Marca(f->vstSamu, 0);
    Clica(f->btnAlteraSamu);
    ASSERT_EQ(f->FCodigoAlteracao, 1001560);
    EXPECT_EQ(f->edtPlacaSamu->text(), QStringLiteral("ABC1234"));
    EXPECT_EQ(f->edtBaseSamu->text(), QStringLiteral("BASE CENTRO"));
    EXPECT_EQ(f->edtNoMunBaseSamu->text(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(f->FSeqBaseCentral, QStringLiteral("1"));
    f->EdtAtivacao_Samu->setText(QStringLiteral("10/03/2016"));
    respostas = {1};
    Clica(f->btnAlteraSamu);
    EXPECT_EQ(Avisos(), (QStringList{QStringLiteral("Confirma alteração ?"),
                                     kAtencao + QStringLiteral("Já existe Unidade Móvel SAMU cadastrada com essa "
                                                               "data de ativação.")}));
    EXPECT_EQ(f->FCodigoAlteracao, 1001560);
    EXPECT_EQ(Veiculos()[0].data_ativ, ativacaoCarregada);
    // Its own date, or a free one, is accepted.
    f->EdtAtivacao_Samu->setText(ativacaoCarregada);
    f->edtChassiSamu->setText(QStringLiteral("CHASSI NOVO"));
    respostas = {1};
    Clica(f->btnAlteraSamu);
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral("Confirma alteração ?")});
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    ASSERT_EQ(Veiculos().size(), 2);
    EXPECT_EQ(Veiculos()[0].Sequencia, QStringLiteral("1"));
    EXPECT_EQ(Veiculos()[0].nu_chassi, QStringLiteral("CHASSI NOVO"));
}

TEST_F(SamuTest, TheBaseLookupGivesTheVehicleItsCentre)
{
    ArvoreItens(f->vstSamu)->Clear();
    // The bases of the manager's state: the regulation centre 9999990's.
    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("9999990-1")); });
    const int antes = vistos;
    Clica(f->btnPesqCentralReg);
    ASSERT_EQ(vistos, antes + 1);
    EXPECT_EQ(f->edtBaseSamu->text(), QStringLiteral("BASE SE"));
    EXPECT_EQ(f->FUnidadeIdCentral, QStringLiteral("3550309999990"));
    EXPECT_EQ(f->FSeqBaseCentral, QStringLiteral("1"));
    Digita(f->edtCo_Prefixo_Aeronave, QStringLiteral("PT-ABC"));
    f->EdtAtivacao_Samu->setText(QStringLiteral("10/03/2016"));
    Clica(f->btnIncluiSamu);
    EXPECT_TRUE(Avisos().isEmpty());
    ASSERT_EQ(Veiculos().size(), 1);
    EXPECT_EQ(Veiculos()[0].unidade_id_central, QStringLiteral("3550309999990"));
    EXPECT_EQ(Veiculos()[0].seq_base_central, QStringLiteral("1"));
    EXPECT_EQ(Veiculos()[0].co_prefixo_aeronave, QStringLiteral("PT-ABC"));
    EXPECT_TRUE(f->ExisteAeronaveAtiva());
    EXPECT_TRUE(f->ExisteSamuAtivo());
}

TEST_F(SamuTest, VesselNumberIsKeptWithoutSeparators)
{
    ArvoreItens(f->vstSamu)->Clear();
    EscolheBase();
    f->EdtAtivacao_Samu->setText(QStringLiteral("10/03/2016"));
    Digita(f->edtNu_Embarca_Marinha, QStringLiteral("1234567890"));
    EXPECT_EQ(f->edtNu_Embarca_Marinha->displayText(), QStringLiteral("123-456789-0"));
    Clica(f->btnIncluiSamu);
    ASSERT_TRUE(Avisos().isEmpty());
    ASSERT_EQ(Veiculos().size(), 1);
    EXPECT_EQ(Veiculos()[0].nu_embarca_marinha, QStringLiteral("1234567890"));
    EXPECT_EQ(f->vstSamu->model()->index(0, 8).data().toString(), QStringLiteral("123-456789-0"));
    EXPECT_TRUE(f->ExisteEmbarcacaoAtiva());
    EXPECT_FALSE(f->ExisteAeronaveAtiva());
}

TEST_F(SamuTest, BaseEntryChecks)
{
    f->pageCtrlModulos->setCurrentWidget(f->tbsCentralSamu);
    struct Caso {
        const char *nome;
        std::function<void(TfrmModBasico *)> muda;
        QString aviso;
    };
    const QList<Caso> casos = {
        {"no sub-type", [](TfrmModBasico *f) { f->cmbSubTipoUnidade->setEditText(QStringLiteral("NENHUM")); },
         QStringLiteral("Antes de cadastrar a(s) base(s) descentralizada(s), você deve informar o subtipo do "
                        "estabelecimento.")},
        {"no name", [](TfrmModBasico *f) { f->EdtNome_CentralReg->clear(); },
         QStringLiteral("Nome da Base descentralizada não informado.")},
        {"a street type not in the list", [](TfrmModBasico *f) { f->cmbCd_Tp_Logr_CentralReg->setEditText(QStringLiteral("BECO")); },
         QStringLiteral("Tipo de logradouro inválido.")},
        {"no street", [](TfrmModBasico *f) { f->EdtLogradouro_CentralReg->clear(); }, QStringLiteral("Logradouro não informado.")},
        {"no municipality", [](TfrmModBasico *f) { f->EdtCod_Mun_CentralReg->clear(); }, QStringLiteral("Município não informado.")},
        {"a CEP of another municipality", [](TfrmModBasico *f) { f->edtCep_CentralReg->setText(QStringLiteral("13010000")); },
         QStringLiteral("CEP inválido ou incompatível com o município informado.")},
        {"fax area code without fax", [](TfrmModBasico *f) { f->edtDDDFax_CentralReg->setText(QStringLiteral("11")); },
         QStringLiteral("Você também deve informar o Fax.")},
        {"no activation", [](TfrmModBasico *f) { f->EdtAtivacao_CentralReg->clear(); },
         QStringLiteral("Data de Ativação da Base descentralizada não informada.")},
        {"activation tomorrow", [](TfrmModBasico *f) { f->EdtAtivacao_CentralReg->setText(Dia(1)); },
         QStringLiteral("Data de ativação da Base descentralizada não pode ser maior que a Data Atual.")},
        {"deactivation before activation", [](TfrmModBasico *f) { f->EdtDesativacao_CentralReg->setText(QStringLiteral("01/03/2016")); },
         QStringLiteral("Data de desativação da Base descentralizada não pode ser menor que a Data de ativação.")},
        {"the name of a listed base", [](TfrmModBasico *f) { f->EdtNome_CentralReg->setText(QStringLiteral("BASE CENTRO")); },
         QStringLiteral("Dados já cadastrados.")},
        {"no street type", [](TfrmModBasico *) {}, QString()},
    };
    const QString subtipo = f->cmbSubTipoUnidade->currentText();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qsizetype antes = Bases().size();
        f->cmbSubTipoUnidade->setCurrentText(subtipo);
        EntraBase(QStringLiteral("BASE NOVA"));
        c.muda(f.get());
        Clica(f->btnIncluiCentralReg);
        EXPECT_EQ(Avisos(), c.aviso.isEmpty() ? QStringList() : QStringList{kAtencao + c.aviso});
        EXPECT_EQ(Bases().size(), antes + (c.aviso.isEmpty() ? 1 : 0));
        f->LimpaCamposBaseDescentralizada();
    }
    const TCentralRegulacao b = Bases().constLast();
    EXPECT_EQ(b.seq_base, QStringLiteral("2"));
    EXPECT_EQ(b.cd_subtipo, f->CodigoCombo(f->cmbSubTipoUnidade));
    EXPECT_TRUE(b.cd_tp_logr.isEmpty());
    EXPECT_EQ(f->vstCentraisRegulacao->model()->index(1, 2).data().toString(), QStringLiteral("SAO PAULO"));
}

TEST_F(SamuTest, PagesByTypeAndTheTypePutBack)
{
    const QString aviso76 = kAtencao + QStringLiteral("Antes de alterar esse tipo de estabelecimento \"76 - CENTRAL DE "
                                                      "REGULAÇÃO MÉDICA DE URGÊNCIAS\", você deve excluir as "
                                                      "informações específicas desse tipo \rna(s) aba(s) \"Bases "
                                                      "descentralizadas\" e/ou \"SAMU 192\".");
    const QString aviso42 = kAtencao + QStringLiteral("Antes de alterar esse tipo de estabelecimento \"42 - UNIDADE "
                                                      "MOVEL DE NIVEL PRE-HOSP URGENCIA/EMERGENCIA\", você deve "
                                                      "excluir as informações específicas desse tipo \rna aba \"SAMU "
                                                      "192\".");
    // From the Básico page: hiding a page shown would bring another forward.
    f->pageCtrlModulos->setCurrentWidget(f->tbsModBasico);
    mensagens.clear();
    // Type 76 shows its page.
    f->FTipoUnidade = QStringLiteral("76");
    f->AtualizaPaginaCentralRegulacao();
    EXPECT_TRUE(AbaVisivel(f->tbsCentralSamu));
    EXPECT_TRUE(Avisos().isEmpty());
    // Another type while bases are listed: the warning, and the type is 76 again.
    f->FTipoUnidade = QStringLiteral("22");
    f->AtualizaPaginaCentralRegulacao();
    EXPECT_EQ(Avisos(), QStringList{aviso76});
    EXPECT_EQ(f->FTipoUnidade, QStringLiteral("76"));
    EXPECT_TRUE(AbaVisivel(f->tbsCentralSamu));
    EXPECT_EQ(f->cmbSubTipoUnidade->currentIndex(), -1);
    // The vehicles alone hold the type too.
    ArvoreItens(f->vstCentraisRegulacao)->Clear();
    f->FTipoUnidade = QStringLiteral("22");
    f->AtualizaPaginaCentralRegulacao();
    EXPECT_EQ(Avisos(), QStringList{aviso76});
    // Type 42 while vehicles are listed.
    f->FTipoUnidade = QStringLiteral("42");
    f->AtualizaPaginaSamu();
    EXPECT_TRUE(AbaVisivel(f->tbsSamu192));
    f->FTipoUnidade = QStringLiteral("22");
    f->AtualizaPaginaSamu();
    EXPECT_EQ(Avisos(), QStringList{aviso42});
    EXPECT_EQ(f->FTipoUnidade, QStringLiteral("42"));
    // Both lists empty: another type hides both pages without a word.
    ArvoreItens(f->vstSamu)->Clear();
    f->FTipoUnidade = QStringLiteral("22");
    f->AtualizaPaginaCentralRegulacao();
    f->AtualizaPaginaSamu();
    EXPECT_EQ(Avisos(), QStringList());
    EXPECT_FALSE(AbaVisivel(f->tbsCentralSamu));
    EXPECT_FALSE(AbaVisivel(f->tbsSamu192));
    EXPECT_EQ(f->pgCtrlModBas->currentWidget(), f->tbsIdentPrincipal);
}

TEST_F(SamuTest, RoundTripOfBasesAndVehicles)
{
    EntraBase(QStringLiteral("BASE NOVA"));
    Clica(f->btnIncluiCentralReg);
    EntraVeiculo(QStringLiteral("XYZ9876"));
    f->EdtDesativacao_Samu->setText(QStringLiteral("20/03/2016"));
    f->cmbCd_Desativacao_Samu->setCurrentIndex(3);
    respostas = {1};
    Clica(f->btnIncluiSamu);
    mensagens.clear();
    ASSERT_EQ(Bases().size(), 2);
    ASSERT_EQ(Veiculos().size(), 2);
    GravaERecarrega();

    const QString k = chave;
    const QStringList bases = Linhas("lprax080");
    ASSERT_EQ(bases.size(), 2) << bases.join(u'\n').toStdString();
    EXPECT_TRUE(bases[0].startsWith(QStringLiteral("lprax080: unidade_id=") + k +
                                    QStringLiteral("|seq_base=1|ds_base=BASE CENTRO|")))
        << bases[0].toStdString();
    // The write layer stores the establishment's own sub-type with the base.
    EXPECT_EQ(bases[1].section(u'|', 0, 2), QStringLiteral("lprax080: unidade_id=") + k +
                                                QStringLiteral("|seq_base=2|ds_base=BASE NOVA"));
    EXPECT_EQ(bases[1].section(u'|', 4),
              QStringLiteral("cd_tp_logr=|logradouro=RUA DA SE|numero=1|complemento=|bairro=SE|cod_cep=01009000|"
                             "cod_mun=355030|ddd_tel=|telefone=|ddd_fax=|fax=|no_url=|e_mail=|data_ativ=01/04/2016|"
                             "data_desativ="))
        << bases[1].toStdString();
    const QStringList veiculos = Linhas("lprax081");
    ASSERT_EQ(veiculos.size(), 2) << veiculos.join(u'\n').toStdString();
    EXPECT_TRUE(veiculos.join(u'\n').contains(
        QStringLiteral("|unidade_id_central=3550309999990|seq_base_central=1|co_placa=XYZ9876|"
                       "nu_chassi=9BWZZZ377VT004252|co_prefixo_aeronave=|nu_embarca_marinha=|")))
        << veiculos.join(u'\n').toStdString();
    EXPECT_TRUE(veiculos.join(u'\n').contains(QStringLiteral("|co_desativ=3")));

    // Deleting loaded items queues their journal entries.
    int base = -1, veiculo = -1;
    for (int i = 0; i < Bases().size(); ++i)
        if (Bases()[i].ds_base == QLatin1String("BASE NOVA"))
            base = i;
    for (int i = 0; i < Veiculos().size(); ++i)
        if (Veiculos()[i].co_placa == QLatin1String("XYZ9876"))
            veiculo = i;
    ASSERT_GE(base, 0);
    ASSERT_GE(veiculo, 0);
    const QString ativacao = Veiculos()[veiculo].data_ativ;
    Marca(f->vstCentraisRegulacao, base);
    respostas = {1};
    Clica(f->btnExcluiCentralReg);
    Marca(f->vstSamu, veiculo);
    respostas = {1};
    Clica(f->btnExcluiSamu);
    EXPECT_EQ(Exclusoes(), (QStringList{QStringLiteral("LPRAX080:2|"), QStringLiteral("LPRAX081:") + ativacao + u'|'}));
}

} // namespace
