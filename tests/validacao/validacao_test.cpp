// The establishment editor's checks before a save: one establishment that
// passes them, then one change at a time and what the user sees (the box,
// the page and sub-page in front, the focused control) with nothing written.
#include "CargaFixture.h"

#include "uArvoreItens.h"
#include "uDlgPadrao.h"
#include "uTipos.h"
#include "uValidacao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

QString A(const char *texto) { return kAtencao + QString::fromUtf8(texto); }

// A combo's text set as the program sees it, without its change handlers.
void Texto(QComboBox *combo, const QString &texto)
{
    const QSignalBlocker b(combo);
    const int i = combo->findText(texto);
    if (i >= 0)
        combo->setCurrentIndex(i);
    else if (combo->isEditable())
        combo->setEditText(texto);
    else
        combo->setCurrentIndex(-1);
}

// An item (with its code) added to a code combo and chosen.
void Item(TfrmModBasico *f, QComboBox *combo, const QString &codigo, const QString &texto)
{
    const QSignalBlocker b(combo);
    if (combo->findText(texto) < 0) {
        QStringList codigos = f->CodigosCombo(combo);
        while (codigos.size() < combo->count())
            codigos << QString();
        combo->addItem(texto);
        codigos << codigo;
        f->DefineCodigosCombo(combo, codigos);
    }
    combo->setCurrentIndex(combo->findText(texto));
}

template <class T>
void Acrescenta(QTreeView *arvore, const T &registro)
{
    ASSERT_TRUE(AdicionaNo(arvore, registro, false)) << arvore->objectName().toStdString();
}

template <class T>
void Esvazia(QTreeView *arvore)
{
    ArvoreItens(arvore)->Clear();
}

} // namespace

class Validacao : public CargaTest {
protected:
    void SetUp() override
    {
        CargaTest::SetUp();
        // The fixture establishment without the pages of other types than
        // its own general hospital ("05").
        TEstabelecimento e = Exemplo();
        e.UnidadesAcolhimento.clear();
        e.UnidRegionaisAcolhimento.clear();
        e.AtencaoPsicossocial.clear();
        e.RegimeResidencial.clear();
        e.PontosTelessaude.clear();
        e.OrganizacoesParceiras.clear();
        chave = gravaExemplo(e);
        // Its clinical director works there as one.
        insere("lprax021", {{"unidade_id", chave.toLatin1().constData()}, {"prof_id", "0000000000000001"},
                            {"cod_cbo", "131205"}, {"ind_vinc", "010101"}, {"tp_wux_nao_wux", "1"}});
        abre(2, chave);
        ASSERT_EQ(f->OperacaoAtual(), 2);
        antes = despejo(chave);
        mensagens.clear();
    }

    // Gravar as the user clicks it.
    void grava() { QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton); }
    QWidget *modulo() const { return f->pageCtrlModulos->currentWidget(); }
    static QWidget *subPagina(const QTabWidget *paginas) { return paginas->currentWidget(); }
    // Another page in front before each attempt, so that the check's own
    // page is seen to come forward.
    void outraPagina()
    {
        const QSignalBlocker b(f->pageCtrlModulos);
        f->pageCtrlModulos->setCurrentWidget(f->tbsModLeitos);
        for (QTabWidget *p : {f->pgCtrlModBas, f->pgCtrlModDialise, f->pgCtrlModRadio, f->pgCtrlModHemo,
                              f->suiPageControl2, f->suiPageControl3, f->suiPageControl4}) {
            const QSignalBlocker b2(p);
            p->setCurrentIndex(p->count() - 1);
        }
        f->tbsModLeitos->setFocus();
    }

    QString chave;
    QStringList antes;
};

TEST_F(Validacao, TheFixtureFormPassesAndWorksOutWhatTheSaveReads)
{
    f->edtCep->setText(QStringLiteral("01301-000"));
    f->FMunicipioCep.clear();
    f->FNaturezaJuridica.clear();
    EXPECT_TRUE(f->ValidaRegistro()) << textos().join(u'|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
    EXPECT_EQ(f->edtCep->text(), QStringLiteral("01301000"));
    EXPECT_EQ(f->FMunicipioCep, QStringLiteral("355030"));
    EXPECT_EQ(f->FNaturezaJuridica, QStringLiteral("1244"));
    EXPECT_EQ(f->edtNmAgencia->text(), QStringLiteral("AGENCIA CENTRO"));
}

// One change each: the first box, the page and sub-page brought forward,
// the control focused, and no row written.
TEST_F(Validacao, EachFailingCheckShowsItsBoxPageAndFocusAndWritesNothing)
{
    TfrmModBasico *m = f.get();
    const struct {
        const char *caso;
        std::function<void()> muda;
        QString texto;
        QWidget *modulo;
        QTabWidget *paginas;
        QWidget *sub;
        QWidget *foco;
    } casos[] = {
        {"I1 CNPJ of 12 digits", [m] { m->edtCpfCnpj->setText(QStringLiteral("123456789012")); },
         A("CNPJ/CPF do Estabelecimento inválido."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal,
         m->edtCpfCnpj},
        {"I2 CPF wrong", [m] { m->edtCpfCnpj->setText(QStringLiteral("11144477736")); },
         A("CPF do Estabelecimento inválido."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->edtCpfCnpj},
        {"I3 CNPJ wrong", [m] { m->edtCpfCnpj->setText(QStringLiteral("46395000000138")); },
         A("CNPJ do Estabelecimento inválido."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal,
         m->edtCpfCnpj},
        {"I4 maintainer CNPJ wrong", [m] { m->edtCnpjMant->setText(QStringLiteral("33444555000180")); },
         A("CNPJ da Mantenedora inválido."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal,
         m->edtCnpjMant},
        {"I5 no such maintainer", [m] { m->edtCnpjMant->setText(QStringLiteral("11444777000161")); },
         A("Não existe Mantenedora cadastrada com o CNPJ informado."), m->tbsModBasico, m->pgCtrlModBas,
         m->tbsIdentPrincipal, m->edtCnpjMant},
        {"I6 the same CNPJ twice", [m] { m->edtCpfCnpj->setText(QStringLiteral("33444555000181")); },
         A("CNPJ da Mantenedora e do Estabelecimento devem ser diferentes."), m->tbsModBasico, m->pgCtrlModBas,
         m->tbsIdentPrincipal, m->edtCnpjMant},
        {"1 company name", [m] { m->edtRazaoSocial->clear(); }, A("Nome Empresarial deve ser informado."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->edtRazaoSocial},
        {"3 registry number digit", [m] { m->edtNoVolk->setText(QStringLiteral("2077346")); },
         A("VOLK informado é inválido."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->edtNoVolk},
        {"6 trade name", [m] { m->edtNomeFantasia->setText(QStringLiteral("  ")); },
         A("Nome fantasia deve ser informado."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal,
         m->edtNomeFantasia},
        {"8 unknown agency", [m] { m->edtAgencia->setText(QStringLiteral("9999")); },
         A("Código de agência é inválido. Cadastre a mesma no menu Configurações."), m->tbsModBasico,
         m->pgCtrlModBas, m->tbsIdentComplementar, m->cmbBancos},
        {"12 bank 001 with a wrong account digit", [m] { m->edtContaCorrente->setText(QStringLiteral("12345")); },
         A("Dados de Agência ou conta-corrente não preenchidos corretamente."), m->tbsModBasico, m->pgCtrlModBas,
         m->tbsIdentComplementar, m->edtContaCorrente},
        {"15 no postal code", [m] { m->edtCep->clear(); }, A("CEP não informado."), m->tbsModBasico,
         m->pgCtrlModBas, m->tbsIdentPrincipal, m->edtCep},
        {"16 unknown postal code", [m] { m->edtCep->setText(QStringLiteral("99999999")); }, A("CEP inválido."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->edtCep},
        {"39 representative's CPF",
         [m] { m->edtCpfRepresentanteLegal->setText(QStringLiteral("11144477736")); },
         A("CPF do Representante Legal inválido."), m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentComplementar,
         m->edtCpfRepresentanteLegal},
        {"38 representative incomplete", [m] { m->edtCargoRepresentanteLegal->clear(); },
         A("Todas as informações referentes ao Representante Legal devem ser preenchidas."), m->tbsModBasico,
         m->pgCtrlModBas, m->tbsIdentComplementar, m->edtCpfRepresentanteLegal},
        {"41 street number", [m] { m->edtNoLogradouro->clear(); }, A("Número do logradouro não informado."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->edtNoLogradouro},
        {"43 sphere not an item", [m] { Texto(m->cmbEsferaAdm, QString()); },
         A("Esfera administrativa inválida ou não informada."), m->tbsModBasico, m->pgCtrlModBas,
         m->tbsCaracterizacao, m->cmbEsferaAdm},
        {"47 no type", [m] { Texto(m->cmbTpUnidade, QString()); }, A("Tipo de estabelecimento não informado."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->cmbTpUnidade},
        {"59 infrastructure unanswered", [m] { m->rdgFL_TelefoniaMovel->DefineItemIndex(-1); },
         A("O preenchimento da aba de \"InfraEstrutura de Comunicação e Informática\" é obrigatório."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsInfraEstrutura, nullptr},
        {"53 type 81 with a sub-type",
         [m] {
             Item(m, m->cmbTpUnidade, QStringLiteral("81"), QStringLiteral("81-CENTRAL DE REGULACAO DO ACESSO"));
             Item(m, m->cmbSubTipoUnidade, QStringLiteral("001"), QStringLiteral("001-CENTRAL ESTADUAL"));
         },
         A("Para o tipo de Estabelecimento \"81-CENTRAL DE REGULACAO DO ACESSO\", não deve ser mais informado "
           "subtipo."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsIdentPrincipal, m->cmbSubTipoUnidade},
        {"55 type 68, sub-type 003, state sphere",
         [m] {
             Item(m, m->cmbTpUnidade, QStringLiteral("68"), QStringLiteral("68-SECRETARIA DE SAUDE"));
             Item(m, m->cmbSubTipoUnidade, QStringLiteral("003"), QStringLiteral("003-SECRETARIA MUNICIPAL"));
             Item(m, m->cmbEsferaAdm, QStringLiteral("02"), QStringLiteral("02-ESTADUAL"));
         },
         A("Para esse Subtipo de Estabelecimento deve ser informado Esfera Administrativa Municipal."),
         m->tbsModBasico, m->pgCtrlModBas, m->tbsCaracterizacao, m->cmbEsferaAdm},
        {"62 dialysis reference document", [m] { m->edtCnpjSrvRefDialise->setText(QStringLiteral("123")); },
         A("CNPJ/CPF Serviço Referência/Manutenção inválido."), m->tbsModDialise, m->pgCtrlModDialise,
         m->tbsDialiseCaract, m->edtCnpjSrvRefDialise},
        {"66 chemotherapy administrator's CPF", [m] { m->edtCpfRespAdm->setText(QStringLiteral("11144477736")); },
         A("Cpf do médico responsável administrador inválido."), m->tbsModQuimio, m->pgCtrlModRadio,
         m->tbsQuimioFormal, m->edtCpfRespAdm},
        {"69 haemotherapist without a name", [m] { m->edtNmHemoterapResp->clear(); },
         A("Nome do Médico Hemoterapêuta Responsável inválido."), m->tbsModHemo, m->pgCtrlModHemo,
         m->tbsHemoFormal, m->edtNmHemoterapResp},
        {"81 telehealth point on a type 05 without service 160",
         [m] {
             TPontoTelessaude p;
             p.volk = QStringLiteral("2077353");
             Acrescenta(m->vstPontoTelessaude, p);
         },
         A("Informações na aba de \"Vinc. Pontos Telessaúde\" e \"Organizações Parceiras\" só podem ser "
           "cadastradas para Estab do tipo 75, \r ou Estab do tipo 05 com Serviço 160 - TELECONSULTORIA."),
         nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        abre(2, chave);
        ASSERT_EQ(f->OperacaoAtual(), 2);
        c.muda();
        outraPagina();
        QWidget *moduloAntes = modulo();
        mensagens.clear();
        grava();
        ASSERT_FALSE(mensagens.isEmpty());
        EXPECT_EQ(mensagens.first().first, 3);
        EXPECT_EQ(mensagens.first().second, c.texto);
        EXPECT_EQ(modulo(), c.modulo ? c.modulo : moduloAntes);
        if (c.paginas) {
            EXPECT_EQ(subPagina(c.paginas), c.sub);
        }
        if (c.foco) {
            EXPECT_EQ(f->focusWidget(), c.foco) << (f->focusWidget() ? f->focusWidget()->objectName().toStdString() : "");
        }
        EXPECT_EQ(f->OperacaoAtual(), 2) << "the form stays in its operation";
        EXPECT_EQ(despejo(chave), antes) << "nothing is written";
        QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    }
}
