/*
 * Builds the dialog of release notices from a fixed table and guards its closing. The constructor
 * stacks one text box per table entry in a scrolling body, above a bottom panel with the close
 * button. The button, the title bar and Esc end up in closeEvent or reject; both ask
 * FormCloseQuery first, which lets the dialog go when the notices are already confirmed or the
 * user answers yes. The flag m_liberado marks a closing already granted, since the base class's
 * closeEvent calls reject in turn.
 */
#include "uDlgMensagensIniciais.h"

#include "uDlgPadrao.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The system's "money green" and the pale green of the body.
constexpr QRgb kVerdeDinheiro = qRgb(192, 220, 192);
// Panel1's style sheet in the constructor repeats these three numbers as text, so both places must
// change together.
constexpr QRgb kVerdeClaro = qRgb(228, 241, 228);

// One notice: fixed box height in pixels, background colour and UTF-8 text. The height does not
// follow the text, so a longer wording needs a larger altura by hand.
struct TAviso {
    int altura;
    QRgb cor;
    const char *texto;
};

// The notices of this release; their wording changes with each version.
const TAviso kAvisos[7] = {
    {48, kVerdeDinheiro,
     "1) O prazo de recebimento dos arquivos de movimento pelo módulo de transmissão volta a ser entre o 4º e o "
     "5º dia útil de cada mês."},
    {82, kVerdeClaro,
     "2) Pedimos aos gestores que mantenham atualizados os seus dados cadastrais, principalmente o endereço de "
     "e-mail: é para ele que são enviados os relatórios dos estabelecimentos criticados na base local."},
    {183, kVerdeDinheiro,
     "3) Os avisos de divergência entre os dados do Cartão Nacional de Saúde e os dados do conselho de classe "
     "dos médicos passam a ser erros de consistência (críticas 1167, 1168 e 1169).\n"
     "Antes de corrigir o número do Cartão Nacional de Saúde de um profissional, confirme o seu CPF."},
    {103, kVerdeClaro,
     "4) A partir da competência 10/2015 o arquivo nacional de profissionais traz as solicitações de desligamento "
     "dos profissionais, verificadas pela crítica 1181."},
    {134, kVerdeDinheiro,
     "5) O prazo para a nova nomenclatura dos vínculos e para as regras de CNPJ/CPF dos estabelecimentos e das "
     "mantenedoras passou para a competência 12/2015 (avisos 1172 e 1162 a 1166)."},
    {138, kVerdeClaro,
     "6) Os estabelecimentos inconsistentes na base local também serão marcados como inconsistentes na base "
     "nacional: deixam de ser exportados, não recebem as atualizações nacionais e aparecem nos relatórios de "
     "pendências do gestor."},
    {23, kVerdeDinheiro, ""},
};

} // namespace

TfrmDlgMensagensIniciais::TfrmDlgMensagensIniciais(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDlgMensagensIniciais"));
    setWindowTitle(QStringLiteral("ATENÇÃO Sr. Gestor / Usuário :"));
    // The notices' designed height is taller than a laptop's screen: the
    // dialog keeps to the screen and its body scrolls.
    setFixedSize(FitToScreen(this, QSize(922, 772)));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("scrollPanel1"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Panel1 = new QWidget(rolagem);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    // The #Panel1 selector ties the colour to the object name set above; renaming the object
    // without changing the selector loses the background.
    Panel1->setStyleSheet(QStringLiteral("#Panel1 { background-color: rgb(228, 241, 228); }"));
    auto *corpo = new QVBoxLayout(Panel1);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPixelSize(15);
    fonte.setBold(true);
    // The bound 7 must match both the table and the Memo array. The heights add up to 48 + 82 +
    // 183 + 103 + 134 + 138 + 23 = 711 pixels, which fits the 731 that the 41-pixel bottom panel
    // leaves in a 772-pixel dialog.
    for (int i = 0; i < 7; ++i) {
        Memo[i] = new QTextEdit(Panel1);
        Memo[i]->setObjectName(QStringLiteral("Memo%1").arg(i + 1));
        Memo[i]->setFixedHeight(kAvisos[i].altura);
        Memo[i]->setFont(fonte);
        Memo[i]->setAcceptRichText(false);
        Memo[i]->setPlainText(QString::fromUtf8(kAvisos[i].texto));
        const QColor cor(kAvisos[i].cor);
        Memo[i]->setStyleSheet(QStringLiteral("QTextEdit { background-color: rgb(%1, %2, %3); border: none; "
                                              "font-family: \"Times New Roman\"; font-size: 15px; font-weight: bold; }")
                                   .arg(cor.red())
                                   .arg(cor.green())
                                   .arg(cor.blue()));
        corpo->addWidget(Memo[i]);
    }
    corpo->addStretch(1);
    rolagem->setWidget(Panel1);
    layout->addWidget(rolagem, 1);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(41);
    auto *rodape = new QHBoxLayout(Panel2);
    rodape->setContentsMargins(8, 4, 8, 4);
    rodape->addStretch(1);
    suiBtnFechar = new QPushButton(QStringLiteral("&Fechar"), Panel2);
    suiBtnFechar->setObjectName(QStringLiteral("suiBtnFechar"));
    // Keeps Enter from pressing the button, which a QPushButton inside a dialog would otherwise
    // allow.
    suiBtnFechar->setAutoDefault(false);
    rodape->addWidget(suiBtnFechar);
    layout->addWidget(Panel2);
    connect(suiBtnFechar, &QPushButton::clicked, this, [this] { suiBtnFecharClick(); });
}

void TfrmDlgMensagensIniciais::showEvent(QShowEvent *e)
{
    // Spontaneous show events come from the window system, such as a restore after minimising; the
    // test below leaves them out so that a dialog the user moved stays where it is.
    QDialog::showEvent(e);
    // Centred over the main window, inside the screen.
    if (!e->spontaneous())
        CentreOnOwner(this);
}

int TfrmDlgMensagensIniciais::PerguntaSimNao(const QString &texto)
{
    return TfrmDlgPadrao::PerguntaSimNao(texto);
}

bool TfrmDlgMensagensIniciais::FormCloseQuery()
{
    // Without dmConsultas the stored confirmation cannot be looked up, and the user is asked.
    if (dmConsultas && dmConsultas->MensagemVersaoLida())
        return true;
    const int resposta = PerguntaSimNao(QStringLiteral("ATENÇÂO : Sr. Gestor, \r"
                                                       "É muito importante a leitura de todas as mensagens de acesso "
                                                       "ao sistema.\r\r"
                                                       "Todas as mensagens da nova versão já foram lidas ?"));
    if (resposta != mrYes)
        return false;
    // The confirmation is kept even if it could not be stored: the user
    // answered, and the next opening asks again.
    if (dmCadastros)
        dmCadastros->GravaCprax000_FL_LEU_MSG_VERSAO();
    return true;
}

void TfrmDlgMensagensIniciais::suiBtnFecharClick()
{
    // Goes through closeEvent, so the button is subject to the same question as the title bar.
    close();
}

void TfrmDlgMensagensIniciais::reject()
{
    if (!m_liberado && !FormCloseQuery())
        return;
    // The flag is set only around the base call and cleared again, so that a later opening goes
    // through FormCloseQuery afresh.
    m_liberado = true;
    QDialog::reject();
    m_liberado = false;
}

void TfrmDlgMensagensIniciais::closeEvent(QCloseEvent *e)
{
    if (!m_liberado && !FormCloseQuery()) {
        e->ignore();
        return;
    }
    // QDialog::closeEvent calls reject on a visible dialog; with the flag set, reject skips
    // FormCloseQuery and the user is not asked twice.
    m_liberado = true;
    QDialog::closeEvent(e);
    m_liberado = false;
}
