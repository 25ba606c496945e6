/*
 * Switches an establishment between active and deactivated, taking the stored deactivation reason
 * as its state: a reason on record means deactivated, none means active. Both lookup buttons run
 * through Pesquisa into a Seleciona method, which keeps the bare key or code in m_unidadeId or
 * m_motivo while the edits only display it. Saving goes through ValidaDados, a confirmation, the
 * change itself in dmMov and two cross-checks in dmMain that can only add notices. After a success
 * the choices are emptied; a refusal or an error leaves them standing.
 */
#include "uDlgAtivaEstab.h"

#include "uDlgSelVar.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uMainVolk.h"
#include "uTipos.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// Gives the trimmed reason, where an empty text is read by the callers as "active". Without the
// query module or without a key the answer is empty too.
QString MotivoGuardado(const QString &unidadeId)
{
    QString motivo;
    if (dmConsultas && !unidadeId.isEmpty())
        dmConsultas->BuscaMotivoDesativacaoEstab(unidadeId, motivo);
    return motivo.trimmed();
}

} // namespace

TfrmDlgAtivaEstab::TfrmDlgAtivaEstab(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgAtivaEstab"));
    setWindowTitle(QStringLiteral("Ativação e Desativação de Estabelecimentos"));

    auto *layout = new QVBoxLayout(paCliente);
    layout->setContentsMargins(8, 8, 8, 4);

    grpEstabelecimento = new QGroupBox(QStringLiteral("Estabelecimento"), paCliente);
    grpEstabelecimento->setObjectName(QStringLiteral("grpEstabelecimento"));
    auto *estab = new QHBoxLayout(grpEstabelecimento);
    btnPesqVolk = new QPushButton(QStringLiteral("Pesquisar"), grpEstabelecimento);
    btnPesqVolk->setObjectName(QStringLiteral("btnPesqVolk"));
    // Pesquisa reads this property back by the same name and uses it as the lookup code; a button
    // without it would give 0.
    btnPesqVolk->setProperty("Tag", 1001000);
    edtNmFantasia = new QLineEdit(grpEstabelecimento);
    edtNmFantasia->setObjectName(QStringLiteral("edtNmFantasia"));
    edtNmFantasia->setReadOnly(true);
    estab->addWidget(btnPesqVolk);
    estab->addWidget(edtNmFantasia, 1);
    layout->addWidget(grpEstabelecimento);

    grpMotivo = new QGroupBox(QStringLiteral("Motivo"), paCliente);
    grpMotivo->setObjectName(QStringLiteral("grpMotivo"));
    auto *motivo = new QHBoxLayout(grpMotivo);
    btnPesqMotivo = new QPushButton(QStringLiteral("Pesquisar"), grpMotivo);
    btnPesqMotivo->setObjectName(QStringLiteral("btnPesqMotivo"));
    btnPesqMotivo->setProperty("Tag", 1001400);
    edtMotivo = new QLineEdit(grpMotivo);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    motivo->addWidget(btnPesqMotivo);
    motivo->addWidget(edtMotivo, 1);
    layout->addWidget(grpMotivo);

    rgAcao = new QGroupBox(QStringLiteral("Ação"), paCliente);
    rgAcao->setObjectName(QStringLiteral("rgAcao"));
    auto *acao = new QHBoxLayout(rgAcao);
    rbAtivar = new QRadioButton(QStringLiteral("Ativar"), rgAcao);
    rbAtivar->setObjectName(QStringLiteral("rbAtivar"));
    rbDesativar = new QRadioButton(QStringLiteral("Desativar"), rgAcao);
    rbDesativar->setObjectName(QStringLiteral("rbDesativar"));
    // LimpaAcao reaches this group through rbAtivar->group(), so both radios must be added to it
    // before FormCreate runs.
    auto *grupo = new QButtonGroup(rgAcao);
    grupo->addButton(rbAtivar);
    grupo->addButton(rbDesativar);
    acao->addWidget(rbAtivar);
    acao->addWidget(rbDesativar);
    acao->addStretch(1);
    layout->addWidget(rgAcao);

    paOkCancel->setVisible(true);
    connect(btnPesqVolk, &QPushButton::clicked, this, [this] { btnPesqVolkClick(btnPesqVolk); });
    connect(btnPesqMotivo, &QPushButton::clicked, this, [this] { btnPesqVolkClick(btnPesqMotivo); });
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // The edit is a plain QLineEdit, so its loss of focus is caught from outside, in eventFilter.
    edtMotivo->installEventFilter(this);
    resize(520, 260);
    // Has to come last, because LimpaAcao dereferences the radios and their group.
    FormCreate();
}

TfrmDlgAtivaEstab::~TfrmDlgAtivaEstab() = default;

void TfrmDlgAtivaEstab::FormCreate()
{
    m_unidadeId.clear();
    m_motivo.clear();
    LimpaAcao();
}

void TfrmDlgAtivaEstab::showEvent(QShowEvent *e)
{
    TfrmDlgPadrao::showEvent(e);
    btnPesqVolk->setFocus();
}

// Watches the focus leaving the reason edit without swallowing the event, which goes on to the
// base class.
bool TfrmDlgAtivaEstab::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == edtMotivo && e->type() == QEvent::FocusOut)
        edtMotivoExit();
    return TfrmDlgPadrao::eventFilter(obj, e);
}

void TfrmDlgAtivaEstab::LimpaAcao()
{
    // Both buttons off: the group would keep one on otherwise.
    auto *grupo = rbAtivar->group();
    grupo->setExclusive(false);
    rbAtivar->setChecked(false);
    rbDesativar->setChecked(false);
    // Exclusive again, so that checking one action releases the other.
    grupo->setExclusive(true);
}

void TfrmDlgAtivaEstab::btnPesqVolkClick(QPushButton *botao)
{
    Pesquisa(botao);
}

// Opens the main window's selection dialog for the button's code and passes the result on. When
// the user cancels, the method returns before either Seleciona method, so the earlier choice
// stays.
void TfrmDlgAtivaEstab::Pesquisa(QPushButton *botao)
{
    TfrmDlgSelVar *selVar = frmMainVolk ? frmMainVolk->DlgSelVar() : nullptr;
    if (!selVar || !botao)
        return;
    const int codigo = botao->property("Tag").toInt();
    selVar->PreparaConsulta(codigo);
    if (selVar->exec() != mrOk)
        return;
    QString escolhido, nome;
    TInfoRl info;
    selVar->CodigoSelecionado(escolhido);
    selVar->NomeSelecionado(nome);
    selVar->PegaSelecao(codigo, info);
    // Only the establishment uses info1, as the code shown before its name; a reason needs just
    // the selected code and name.
    if (botao == btnPesqVolk)
        SelecionaEstabelecimento(escolhido, info.info1, nome);
    else
        SelecionaMotivo(escolhido, nome);
}

// Empties the old choice before looking at the new key, so an empty key leaves no establishment
// behind; the radios are then left as they were. Otherwise a stored reason preselects Ativar and a
// missing one Desativar. The user may still change that, which is why ValidaDados compares the
// action with the stored reason once more.
void TfrmDlgAtivaEstab::SelecionaEstabelecimento(const QString &unidadeId, const QString &volk, const QString &nome)
{
    m_unidadeId.clear();
    edtNmFantasia->clear();
    if (unidadeId.isEmpty())
        return;
    m_unidadeId = unidadeId;
    edtNmFantasia->setText(volk + QLatin1Char('-') + nome);
    if (!MotivoGuardado(m_unidadeId).isEmpty())
        rbAtivar->setChecked(true);
    else
        rbDesativar->setChecked(true);
}

void TfrmDlgAtivaEstab::SelecionaMotivo(const QString &codigo, const QString &descricao)
{
    m_motivo.clear();
    edtMotivo->clear();
    if (codigo.isEmpty())
        return;
    // The code alone is kept, since saving and the comparison with "05" and "07" need it bare; the
    // edit shows it joined to the description, as in "05-description".
    m_motivo = codigo;
    edtMotivo->setText(codigo + QLatin1Char('-') + descricao);
}

// Text typed into the edit is not taken as a code. Emptying it, blanks included, withdraws the
// chosen reason, which Ativar requires.
void TfrmDlgAtivaEstab::edtMotivoExit()
{
    if (edtMotivo->text().trimmed().isEmpty())
        m_motivo.clear();
}

// Reads the stored reason afresh instead of relying on what the lookup suggested. Two combinations
// pass: Ativar with a stored reason and no new one, or Desativar with no stored reason and a new
// one.
bool TfrmDlgAtivaEstab::ValidaDados()
{
    auto falha = [](const QString &texto) {
        MensagemPadrao(MsgAviso, kAtencao + texto);
        return false;
    };
    if (m_unidadeId.isEmpty())
        return falha(QStringLiteral("Estabelecimento não informado"));
    if (!rbAtivar->isChecked() && !rbDesativar->isChecked())
        return falha(QStringLiteral("Informe a ação desejada."));
    const QString guardado = MotivoGuardado(m_unidadeId);
    if (rbAtivar->isChecked() && guardado.isEmpty())
        return falha(QStringLiteral("Estabelecimento não está desativado"));
    if (rbDesativar->isChecked() && !guardado.isEmpty())
        return falha(QStringLiteral("Estabelecimento já se encontra desativado"));
    if (rbDesativar->isChecked() && m_motivo.isEmpty())
        return falha(QStringLiteral("Motivo de desativação não informado"));
    if (rbAtivar->isChecked() && !m_motivo.isEmpty())
        return falha(QStringLiteral("O motivo de desativação não deve ser informado para ativar estabelecimento"));
    return true;
}

void TfrmDlgAtivaEstab::suiBtnGravarClick()
{
    // The checks come first, so that a refused choice asks nothing.
    if (!ValidaDados())
        return;
    // Read once, so that the question, the save and the closing message all speak of the same
    // action.
    const bool desativa = rbDesativar->isChecked();
    QString pergunta;
    if (desativa) {
        pergunta = QStringLiteral("Confirma a desativação do estabelecimento ?");
        // These two codes only lengthen the question; with another code, such as "01", the plain
        // question is asked. The reason itself goes to dmMov in either case.
        if (m_motivo == QLatin1String("05") || m_motivo == QLatin1String("07"))
            pergunta += QStringLiteral("\r\rATENÇÃO : Todos os vínculos ativos dos profissionais serão desligados.");
    } else {
        pergunta = QStringLiteral("Confirma a ativação do estabelecimento ?");
    }
    if (MensagemPadrao(MsgPergunta, pergunta) != mrOk)
        return;
    // Leaving here keeps the choices on screen for another try and skips the cross-checks, which
    // make sense only after a saved change.
    if (!dmMov || !dmMov->AtivaDesativaEstabelecimento(desativa, m_unidadeId, m_motivo)) {
        MensagemPadrao(MsgErro, QStringLiteral("Erro ao desabilitar estabelecimento."));
        return;
    }
    // Both checks run after the change is stored and merely inform: whatever they find, the change
    // stands. Without the main data module they are skipped and the success message still appears.
    if (dmMain) {
        TArraytrprax02 equipes;
        dmMain->RozoroveVinculosEquipes(equipes);
        if (equipes.TemCritica)
            MensagemPadrao(MsgInformacao,
                           QStringLiteral("ATENÇÃO : A desativação desse estabelecimento, pode ou não, impactar na "
                                          "validação de profissionais atuantes em equipes situadas em outros "
                                          "estabelecimentos. \rDesta forma será necessário consistir todos os "
                                          "estabelecimentos de sua base que possuam equipes cadastradas. \rEste "
                                          "procedimento tem como finalidade dar segurança com vistas a evitar "
                                          "rejeições na base Nacional."));
        TArraytrprax02 servicos;
        dmMain->RozoroveServicosTerceirizados(servicos);
        if (servicos.TemCritica)
            MensagemPadrao(MsgInformacao,
                           QStringLiteral("ATENÇÃO : As alterações feitas, podem ou não, impactar na validação dos "
                                          "contratantes do terceiro. \rDesta forma será necessário consistir todos "
                                          "os estabelecimentos de sua base contratantes do terceiro. \rEste "
                                          "procedimento tem como finalidade dar segurança com vistas a evitar "
                                          "rejeições na base Nacional."));
    }
    MensagemPadrao(MsgInformacao, desativa ? QStringLiteral("Estabelecimento desativado com sucesso.")
                                           : QStringLiteral("Estabelecimento ativado com sucesso."));
    // Keys and texts must be emptied together: clearing an edit from code raises no focus-out, so
    // edtMotivoExit would not drop m_motivo.
    m_unidadeId.clear();
    m_motivo.clear();
    edtNmFantasia->clear();
    edtMotivo->clear();
    LimpaAcao();
}
