// The small handlers that react as the user leaves or changes a field of
// the establishment editor, and the editor's own Gravar.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDmConsultas.h"
#include "uFormularios.h"
#include "uTipos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

#include <functional>
#include <initializer_list>

namespace {

// Runs the entry and exit handlers of the editor's fields: the focus moving
// onto or away from a control inside the window. The window losing or
// regaining activation and a combo opening its list are no moves between
// the window's controls and run nothing.
class TFocoCampos : public QObject {
public:
    explicit TFocoCampos(QObject *pai) : QObject(pai) {}

    void Saida(QWidget *controle, std::function<void()> acao) { Liga(m_saidas, controle, std::move(acao)); }
    void Entrada(QWidget *controle, std::function<void()> acao) { Liga(m_entradas, controle, std::move(acao)); }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() != QEvent::FocusOut && e->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason ||
            motivo == Qt::MenuBarFocusReason)
            return false;
        const auto &acoes = e->type() == QEvent::FocusOut ? m_saidas : m_entradas;
        const auto it = acoes.constFind(obj);
        if (it != acoes.cend()) {
            // A copy: the handler may move the focus again.
            const std::function<void()> acao = it.value();
            acao();
        }
        return false;
    }

private:
    void Liga(QHash<QObject *, std::function<void()>> &acoes, QWidget *controle, std::function<void()> acao)
    {
        if (!controle)
            return;
        acoes.insert(controle, std::move(acao));
        controle->installEventFilter(this);
    }

    QHash<QObject *, std::function<void()>> m_saidas, m_entradas;
};

// A whole number typed into an edit (surrounding blanks allowed).
bool Inteiro(const QLineEdit *edit, int &valor)
{
    bool ok = false;
    valor = edit ? edit->text().trimmed().toInt(&ok) : 0;
    return ok;
}

} // namespace

void TfrmModBasico::LigaEventosCampos()
{
    auto *foco = new TFocoCampos(this);
    // Some of the edits that share a handler belong to the entries of other
    // lists; they are found by name, whichever of them the pages hold.
    auto edits = [this](std::initializer_list<const char *> nomes) {
        QList<QLineEdit *> lista;
        for (const char *nome : nomes)
            if (auto *e = findChild<QLineEdit *>(QLatin1String(nome)))
                lista << e;
        return lista;
    };

    foco->Saida(edtCapResMasc, [this] { edtCapResMascExit(); });
    for (QLineEdit *e : edits({"edtNu_vagas_Aten_Psico", "edtnu_vagas_existentes_RegimeResid",
                               "edtnu_vagas_wux_RegimeResid", "edtNu_vagas_Unid_Acol"}))
        foco->Saida(e, [this] { edtCapResMascExit(); });
    foco->Saida(edtCapResFem, [this] { edtCapResFemExit(); });
    for (QLineEdit *e :
         edits({"edtNmRefResTer", "edtNome_Ong_ResTer", "edtNome_Ong_Aten_Psico", "edtNome_Ong_Unid_Acol"}))
        foco->Saida(e, [this] { edtNmRefResTerExit(); });
    for (QLineEdit *e : edits({"edtTelefoneResTer", "edtTelefone_CentralReg", "edtChassiSamu",
                               "edtCo_Prefixo_Aeronave", "edtNu_telefone_Unid_Acol", "edtTelefone_OrgParc",
                               "edtNu_Telefone_EndComp"}))
        foco->Saida(e, [this] { edtTelefoneResTerExit(); });
    for (QLineEdit *e : edits({"edtCdMun", "edtCdMunResTer", "EdtCod_Mun_CentralReg", "edtCdMunSrvRefHemo",
                               "edtCdMunSrvRefQuimio", "edtCdMunSrvRefDialise", "edtCo_municipio_Unid_Acol",
                               "edtCod_Mun_OrgParc", "edtCodMun_EndComp"}))
        foco->Saida(e, [this, e] { edtCdMunExit(e); });
    foco->Saida(edtAgencia, [this] { edtAgenciaExit(); });
    foco->Saida(btnExcluiResTerap, [this] { btnExcluiResTerapExit(); });
    foco->Saida(cmbInstFisica, [this] { cmbInstFisicaExit(); });
    foco->Saida(cmbTpUnidade, [this] { cmbTpUnidadeExit(); });
    foco->Saida(cmbEsferaAdm, [this] { cmbEsferaAdmExit(); });
    connect(edtCdMun, &QLineEdit::textChanged, this, [this] { edtCdMunChange(); });
    connect(edtVolkPrest, &QLineEdit::textChanged, this, [this] { edtVolkPrestChange(); });
    connect(rdgFL_ConexaoInternet, &TRadioGroup::Click, this, [this] { rdgFL_ConexaoInternetClick(); });
    for (int i = 0; i < chkGrpTpProprioTerc->Itens().size(); ++i)
        if (QCheckBox *c = chkGrpTpProprioTerc->Caixa(i))
            connect(c, &QCheckBox::clicked, this, [this] { chkGrpTpProprioTercClick(); });

    // Opening hours and the document fields of the page Básico.
    cmbDia_Semana->clear();
    cmbDia_Semana->addItems({QStringLiteral("SEGUNDA-FEIRA"), QStringLiteral("TERÇA-FEIRA"),
                             QStringLiteral("QUARTA-FEIRA"), QStringLiteral("QUINTA-FEIRA"),
                             QStringLiteral("SEXTA-FEIRA"), QStringLiteral("SÁBADO"), QStringLiteral("DOMINGO")});
    cmbDia_Semana->setCurrentIndex(-1);
    for (QLineEdit *e : {edtHr_Inicio_Atendimento, edtHr_Fim_Atendimento})
        DefineMascara(e, QStringLiteral("99:99;1;_"));
    // Wide enough for the longest weekday name.
    vstHorarioFuncionamento->setColumnWidth(0, 130);
    connect(btnIncluiHorarioFuncionamento, &QPushButton::clicked, this,
            [this] { btnIncluiHorarioFuncionamentoClick(); });
    connect(btnAlteraHorarioFuncionamento, &QPushButton::clicked, this,
            [this] { btnAlteraHorarioFuncionamentoClick(); });
    connect(btnExcluiHorarioFuncionamento, &QPushButton::clicked, this,
            [this] { btnExcluiHorarioFuncionamentoClick(); });
    connect(ckbTP_Estab_Sempre_Aberto, &QCheckBox::clicked, this, [this] { ckbTP_Estab_Sempre_AbertoClick(); });
    foco->Entrada(edtCpfCnpj, [this] { edtCpfCnpjEnter(); });
    foco->Entrada(edtCnpjMant, [this] { edtCnpjMantEnter(); });
    foco->Saida(edtCpfCnpj, [this] { edtCpfCnpjExit(); });
    foco->Saida(edtCnpjMant, [this] { edtCnpjMantExit(); });
    // The maintainer's lookup fills the CNPJ and then signals the end of
    // its edit, which runs the same exit.
    connect(edtCnpjMant, &QLineEdit::editingFinished, this, [this] { edtCnpjMantExit(); });
    connect(btnLimpar_rdgTPLicencaSani, &QPushButton::clicked, this, [this] { btnLimpar_rdgTPLicencaSaniClick(); });
    connect(btnLimpar_rdgEsferaAdm, &QPushButton::clicked, this, [this] { btnLimpar_rdgEsferaAdmClick(); });
}

// ---- Therapeutic residence entry ----------------------------------------------

void TfrmModBasico::CalculaTotalCapacidade()
{
    int masculina = 0, feminina = 0;
    const bool ok = Inteiro(edtCapResMasc, masculina) && Inteiro(edtCapResFem, feminina);
    edtTotalCapac->setText(ok ? QString::number(masculina + feminina) : QString());
}

void TfrmModBasico::edtCapResMascExit()
{
    CalculaTotalCapacidade();
}

void TfrmModBasico::edtCapResFemExit()
{
    CalculaTotalCapacidade();
}

void TfrmModBasico::edtNmRefResTerExit()
{
    FNmReferenciaNova = edtNmRefResTer->text().trimmed();
}

void TfrmModBasico::edtTelefoneResTerExit()
{
    if (pageCtrlModulos->currentWidget() == tbsResTerapeutica)
        DefineFoco(edtCapResMasc);
}

void TfrmModBasico::btnExcluiResTerapExit()
{
    DefineFoco(suiBtnGravar);
}

// ---- Municipality codes and the bank agency --------------------------------------

void TfrmModBasico::edtCdMunExit(QLineEdit *Sender)
{
    if (!Sender)
        return;
    const struct {
        const char *codigo, *nome, *uf, *foco;
    } destinos[] = {
        {"edtCdMun", "edtNomeMun", "edtUf", "edtCep"},
        {"edtCdMunSrvRefDialise", "edtNmMunSrvRefDialise", "edtUfSrvRefDialise", "btnPesqSrvRefDialise"},
        {"edtCdMunSrvRefQuimio", "edtNmMunSrvRefQuimio", "edtUfSrvRefQuimio", "btnPesqSrvRefQuimio"},
        {"edtCdMunSrvRefHemo", "edtNmMunSrvRefHemo", "edtUfSrvRefHemo", "btnPesqSrvRefHemo"},
        {"edtCdMunResTer", "edtNomeMunResTer", "edtUfResTerap", "edtCepResTer"},
        {"edtCod_Mun_OrgParc", "edtNome_Mun_OrgParc", "edtUF_OrgParc", "edtCep_OrgParc"},
        {"edtCo_municipio_Unid_Acol", "edtNo_municipio_Unid_Acol", "edtUF_municipio_Unid_Acol",
         "edtCo_cep_Unid_Acol"},
        {"edtCodMun_EndComp", "edtNm_mun_EndComp", "edtUF_EndComp", "edtCep_EndComp"},
    };
    const QString nome = Sender->objectName();
    for (const auto &d : destinos) {
        if (nome != QLatin1String(d.codigo))
            continue;
        // A state row (code with "0000" in its middle) is no municipality.
        TMunicipio municipio;
        if (dmConsultas)
            dmConsultas->CarregaMunicipio(Sender->text(), false, municipio);
        const bool achou = !municipio.cod_mun.isEmpty();
        if (auto *e = findChild<QLineEdit *>(QLatin1String(d.nome)))
            e->setText(achou ? municipio.nome_mun : QString());
        if (auto *e = findChild<QLineEdit *>(QLatin1String(d.uf)))
            e->setText(achou ? municipio.uf : QString());
        if (achou)
            DefineFoco(findChild<QWidget *>(QLatin1String(d.foco)));
        return;
    }
    // The regulation centre's code has no name of its own beside it.
}

void TfrmModBasico::edtAgenciaExit()
{
    TAgencia agencia;
    if (dmConsultas)
        dmConsultas->CarregaAgencia(cmbBancos->currentText().left(3), edtAgencia->text(), agencia);
    edtNmAgencia->setText(agencia.nome_agenc);
}

void TfrmModBasico::edtCdMunChange()
{
    // Village and polo belong to the municipality that was there.
    FCodAldeia.clear();
    FCodPoloBase.clear();
    edtAldeia->clear();
    edtPoloBase->clear();
    edtDsei->clear();
}

// ---- Installations, services, type and sphere ------------------------------------------

void TfrmModBasico::cmbInstFisicaExit()
{
    // A dental installation has no beds.
    const bool odontologia = cmbInstFisica->currentText() == QLatin1String("23-ODONTOLOGIA");
    if (odontologia)
        edtLeitosInstFis->clear();
    edtLeitosInstFis->setReadOnly(odontologia);
}

void TfrmModBasico::cmbTpUnidadeExit()
{
    HabilitaAdesaoFilantropico();
}

void TfrmModBasico::cmbEsferaAdmExit()
{
    MostraTipoPrestador();
    HabilitaAdesaoFilantropico();
}

void TfrmModBasico::edtVolkPrestChange()
{
    edtDsPrestSrvEsp->clear();
}

void TfrmModBasico::chkGrpTpProprioTercClick()
{
}

void TfrmModBasico::rdgFL_ConexaoInternetClick()
{
    // The kind of connection only when there is one.
    rdgTP_ConexaoInternet->setEnabled(rdgFL_ConexaoInternet->ItemIndex() == 0);
    if (rdgFL_ConexaoInternet->ItemIndex() == 1)
        rdgTP_ConexaoInternet->DefineItemIndex(-1);
}

// ---- Gravar ------------------------------------------------------------------------

void TfrmModBasico::suiBtnGravarClick()
{
    // Every residence needs its carers before anything is checked or saved.
    for (const TResidenciaTerapeutica &r : RegistrosArvore<TResidenciaTerapeutica>(vstResidenciaTerapeutica))
        if (!ResidenciaTemProfissionais(r.nm_referencia)) {
            Atencao(QStringLiteral(
                "Primeiro informe o(s) profissional(is) cuidador(es) que compõem a Residência Terapêutica."));
            return;
        }
    TfrmPadrao::suiBtnGravarClick();
}
