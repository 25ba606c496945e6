/*
 * Runs a wizard of pages 0 to 6 that collects the manager's record, the administrator and the
 * current competence, then saves them together. The forward button checks the current page through
 * ValidaPagina before m_pagina advances, and MostraPagina prepares the page that follows; going
 * back checks nothing. ValidaEndereco leaves the municipality of the postal code in m_codMunCep,
 * which the summary and the save rely on, so page 3 must pass before them. The "check" of the last
 * page is the save itself, Grava, whose outcome in m_gravado decides whether the dialog closes
 * with mrOk or mrCancel.
 */
#include "uDlgCadGestor.h"

#include "uComputador.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uSkin.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// The manager-type choices and the code each one stands for.
const struct {
    const char *texto;
    // This is the value stored in indgestor. The position in the table is shared by m_codigosTipo,
    // rbTiposGestor and the ids of m_grupoTipo: "Módulo Assistencial" is index 2 with code "4".
    // Codes must stay unique, because PreencheCampos finds the radio by searching for the code.
    const char *codigo;
} kTiposGestor[] = {
    {"Secretaria Estadual", "1"},      {"Região de Saúde", "2"},         {"Módulo Assistencial", "4"},
    {"Microrregião", "9"},             {"Sec. Municipal P. Gestão", "0"}, {"Sec. Municipal Pleno", "7"},
    {"Secretaria Municipal", "3"},     {"Distrito Sanitário", "5"},      {"Capital", "8"},
};

const char kBemVindo[] =
    "Bem vindo à função de configuração do gestor de informações do ZARVO.\n\n"
    "Nas próximas páginas informe o seu perfil, o tipo de gestor, os dados do gestor para cadastro, "
    "o usuário administrador do sistema e a competência atual.\n\n"
    "Use \"Próximo\" para avançar e \"Anterior\" para voltar.";

const char kBemVindoConfiguracao[] =
    "Bem vindo à função de configuração do ZARVO.\n\n"
    "Esta é a primeira utilização do sistema nesta instalação: antes do primeiro acesso é preciso "
    "configurar o gestor de informações, criar o usuário administrador e informar a competência atual.\n\n"
    "Use \"Próximo\" para avançar e \"Anterior\" para voltar.";

// The administrator's name is kept in capitals, as typed or pasted.
class TMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // The edit takes the rewritten text back through the reference, so "maria" shows as "MARIA".
    // Nothing is refused, and the cursor position is left alone.
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// The date a test set as today; invalid: the clock.
QDate g_hoje;

// The limit holds for text set by code as well as for typing: an edit of 8 given ten characters
// keeps the first 8.
QLineEdit *NovoEdit(QWidget *pai, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    return e;
}

QPlainTextEdit *NovoTexto(QWidget *pai, const char *nome, const char *texto)
{
    auto *t = new QPlainTextEdit(pai);
    t->setObjectName(QLatin1String(nome));
    t->setReadOnly(true);
    // The texts carry accented letters as UTF-8 bytes, which a Latin-1 conversion would garble;
    // the object name above is plain ASCII.
    t->setPlainText(QString::fromUtf8(texto));
    // Keeps Tab and clicks from moving the keyboard focus into a text that is only there to be
    // read.
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

// Unchecks every radio of an exclusive group.
void Desmarca(QButtonGroup *grupo)
{
    // An exclusive group refuses to release its checked button, so the rule is lifted for the
    // loop. Afterwards checkedId gives -1, which IndiceTipoGestor passes on as "no choice".
    grupo->setExclusive(false);
    for (QAbstractButton *b : grupo->buttons())
        b->setChecked(false);
    grupo->setExclusive(true);
}

// A password edit shows '*' under the skin too: the style's own character
// is read when the edit is polished, before its own sheet applies, so a
// style change once polished makes it read the '*'.
void MostraAsteriscos(QLineEdit *edit)
{
    edit->ensurePolished();
    QEvent mudanca(QEvent::StyleChange);
    // sendEvent delivers at once, so the event may live on the stack; a posted one would have to
    // come from the heap.
    QCoreApplication::sendEvent(edit, &mudanca);
}

} // namespace

QDate TfrmDlgCadGestor::Hoje()
{
    return g_hoje.isValid() ? g_hoje : QDate::currentDate();
}

// Holds for the whole process, not for one dialog, until an invalid QDate gives Hoje the clock
// back.
void TfrmDlgCadGestor::DefineHoje(const QDate &data)
{
    g_hoje = data;
}

TfrmDlgCadGestor::TfrmDlgCadGestor(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgCadGestor"));
    setWindowTitle(QStringLiteral("ZARVO - Cadastro do Gestor"));
    // Filled before PreencheCampos, which looks the stored code up in this list.
    for (const auto &t : kTiposGestor)
        m_codigosTipo << QLatin1String(t.codigo);

    CriaPaginas();

    paOkCancel->setVisible(true);
    suiBtnGravar->setText(QStringLiteral("Próximo"));
    btnAnterior = new QPushButton(QStringLiteral("Anterior"), paBtns);
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    // "Anterior" stands before the forward button.
    static_cast<QHBoxLayout *>(paBtns->layout())->insertWidget(0, btnAnterior);
    connect(suiBtnGravar, &QPushButton::clicked, this, &TfrmDlgCadGestor::suiBtnGravarClick);
    connect(btnAnterior, &QPushButton::clicked, this, &TfrmDlgCadGestor::btnAnteriorClick);
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // FormCreate: a copy of the manager record as it stands now.
    if (dmConsultas)
        dmConsultas->RetornaGestor(m_gestor);
    // Set before MostraPagina, which chooses between the two welcome texts by it.
    m_primeiraConfiguracao = false;
    PreencheCampos();
    m_pagina = 0;
    MostraPagina();
}

TfrmDlgCadGestor::~TfrmDlgCadGestor() = default;

// Creates the pages in a stack, each with its picture on the left and a content widget taking the
// remaining width. The index of a page is its meaning elsewhere: MostraPagina, ValidaPagina and
// OrdemDoFoco switch on the same numbers, so moving or inserting a page means changing all three.
void TfrmDlgCadGestor::CriaPaginas()
{
    auto *pilha = new QStackedWidget(paCliente);
    pilha->setObjectName(QStringLiteral("pcPaginas"));
    auto *layout = new QVBoxLayout(paCliente);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(pilha);

    QWidget *conteudos[kPaginas];
    for (int i = 0; i < kPaginas; ++i) {
        paPaginas[i] = new QWidget(pilha);
        paPaginas[i]->setObjectName(QStringLiteral("paPagina%1").arg(i));
        imgPaginas[i] = new QLabel(paPaginas[i]);
        imgPaginas[i]->setObjectName(QStringLiteral("imgPagina%1").arg(i));
        // The picture is chosen by page index, from gestor/pagina0.png upwards, so a new page
        // needs a picture with its number.
        imgPaginas[i]->setPixmap(ImagemSkin(QStringLiteral("gestor/pagina%1.png").arg(i)));
        imgPaginas[i]->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        conteudos[i] = new QWidget(paPaginas[i]);
        auto *linha = new QHBoxLayout(paPaginas[i]);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(12);
        linha->addWidget(imgPaginas[i]);
        linha->addWidget(conteudos[i], 1);
        pilha->addWidget(paPaginas[i]);
    }

    // 0: the welcome, in first-configuration mode a text of its own.
    {
        auto *v = new QVBoxLayout(conteudos[0]);
        mmBemVindo = NovoTexto(conteudos[0], "mmBemVindo", kBemVindo);
        mmBemVindoConfiguracao = NovoTexto(conteudos[0], "mmBemVindoConfiguracao", kBemVindoConfiguracao);
        v->addWidget(mmBemVindo);
        v->addWidget(mmBemVindoConfiguracao);
    }
    // 1: profile and kind of registration.
    {
        auto *v = new QVBoxLayout(conteudos[1]);
        rgPerfil = new QGroupBox(QStringLiteral("Seu Perfil"), conteudos[1]);
        rgPerfil->setObjectName(QStringLiteral("rgPerfil"));
        rbPerfilGestor = new QRadioButton(QStringLiteral("Gestor"), rgPerfil);
        rbPerfilEstabelecimento = new QRadioButton(QStringLiteral("Estabelecimento"), rgPerfil);
        auto *vp = new QVBoxLayout(rgPerfil);
        vp->addWidget(rbPerfilGestor);
        vp->addWidget(rbPerfilEstabelecimento);
        m_grupoPerfil = new QButtonGroup(this);
        m_grupoPerfil->addButton(rbPerfilGestor, 0);
        m_grupoPerfil->addButton(rbPerfilEstabelecimento, 1);

        rgCadastramento = new QGroupBox(QStringLiteral("Cadastramento"), conteudos[1]);
        rgCadastramento->setObjectName(QStringLiteral("rgCadastramento"));
        rbCadastroCompleto = new QRadioButton(QStringLiteral("Completo"), rgCadastramento);
        rbCadastroProfissionais = new QRadioButton(QStringLiteral("Só Profissionais"), rgCadastramento);
        auto *vc = new QVBoxLayout(rgCadastramento);
        vc->addWidget(rbCadastroCompleto);
        vc->addWidget(rbCadastroProfissionais);
        m_grupoCadastro = new QButtonGroup(this);
        m_grupoCadastro->addButton(rbCadastroCompleto, 0);
        m_grupoCadastro->addButton(rbCadastroProfissionais, 1);
        v->addWidget(rgPerfil);
        v->addWidget(rgCadastramento);
        v->addStretch(1);
    }
    // 2: the manager type.
    {
        auto *v = new QVBoxLayout(conteudos[2]);
        lblInfoGestor = new QLabel(conteudos[2]);
        lblInfoGestor->setObjectName(QStringLiteral("lblInfoGestor"));
        lblInfoGestor->setWordWrap(true);
        rgGestor = new QGroupBox(QStringLiteral("Gestor"), conteudos[2]);
        rgGestor->setObjectName(QStringLiteral("rgGestor"));
        auto *grade = new QGridLayout(rgGestor);
        m_grupoTipo = new QButtonGroup(this);
        int i = 0;
        for (const auto &t : kTiposGestor) {
            auto *rb = new QRadioButton(QString::fromUtf8(t.texto), rgGestor);
            rb->setObjectName(QStringLiteral("rbTipoGestor%1").arg(i));
            rbTiposGestor << rb;
            // The id is the table index, which lets checkedId serve directly as an index into
            // rbTiposGestor and m_codigosTipo.
            m_grupoTipo->addButton(rb, i);
            // Fills downwards in columns of five: index 4 ends the first column at row 4, and
            // index 6, "Secretaria Municipal", lands in row 1 of the second.
            grade->addWidget(rb, i % 5, i / 5);
            ++i;
        }
        v->addWidget(lblInfoGestor);
        v->addWidget(rgGestor);
        v->addStretch(1);
    }
    // 3: the manager's data.
    {
        auto *v = new QVBoxLayout(conteudos[3]);
        auto *titulo = new QLabel(QStringLiteral("Informe seus dados para cadastro"), conteudos[3]);
        titulo->setObjectName(QStringLiteral("lblDadosCadastro"));
        auto *form = new QFormLayout();
        edtIdentificador = NovoEdit(conteudos[3], "edtIdentificador", 60);
        edtLogradouro = NovoEdit(conteudos[3], "edtLogradouro", 60);
        edtNumero = NovoEdit(conteudos[3], "edtNumero", 10);
        edtComplemento = NovoEdit(conteudos[3], "edtComplemento", 60);
        edtBairro = NovoEdit(conteudos[3], "edtBairro", 60);
        // Eight characters hold the digits of a CEP without its hyphen.
        edtCep = NovoEdit(conteudos[3], "edtCep", 8);
        edtTelefone = NovoEdit(conteudos[3], "edtTelefone", 40);
        edtFax = NovoEdit(conteudos[3], "edtFax", 40);
        edtEmail = NovoEdit(conteudos[3], "edtEmail", 60);
        form->addRow(QStringLiteral("Identificador"), edtIdentificador);
        form->addRow(QStringLiteral("Logradouro"), edtLogradouro);
        form->addRow(QStringLiteral("Número"), edtNumero);
        form->addRow(QStringLiteral("Complemento"), edtComplemento);
        form->addRow(QStringLiteral("Bairro"), edtBairro);
        form->addRow(QStringLiteral("CEP"), edtCep);
        form->addRow(QStringLiteral("Telefone"), edtTelefone);
        form->addRow(QStringLiteral("Fax"), edtFax);
        form->addRow(QStringLiteral("E-mail"), edtEmail);
        edtIdentificador->setMinimumWidth(320);
        v->addWidget(titulo);
        v->addLayout(form);
        v->addStretch(1);
    }
    // 4: the administrator.
    {
        auto *v = new QVBoxLayout(conteudos[4]);
        auto *titulo = new QLabel(QStringLiteral("Informe o usuário administrador do sistema"), conteudos[4]);
        titulo->setObjectName(QStringLiteral("lblAdministrador"));
        auto *form = new QFormLayout();
        edtUsuario = NovoEdit(conteudos[4], "edtUsuario", 12);
        edtUsuario->setValidator(new TMaiusculas(edtUsuario));
        edtSenha = NovoEdit(conteudos[4], "edtSenha", 12);
        edtConfirmacao = NovoEdit(conteudos[4], "edtConfirmacao", 12);
        for (QLineEdit *e : {edtSenha, edtConfirmacao}) {
            e->setEchoMode(QLineEdit::Password);
            // 42 is the character code of '*'. The sheet alone is not enough; MostraAsteriscos
            // makes the edit read it when the dialog is shown.
            e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        }
        form->addRow(QStringLiteral("Usuário"), edtUsuario);
        form->addRow(QStringLiteral("Senha"), edtSenha);
        form->addRow(QStringLiteral("Confirmação"), edtConfirmacao);
        v->addWidget(titulo);
        v->addLayout(form);
        v->addStretch(1);
    }
    // 5: the current competence, taken from the base or the clock.
    {
        auto *v = new QVBoxLayout(conteudos[5]);
        auto *titulo = new QLabel(QStringLiteral("Informe a competência atual"), conteudos[5]);
        titulo->setObjectName(QStringLiteral("lblCompetencia"));
        auto *form = new QFormLayout();
        edtMes = NovoEdit(conteudos[5], "edtMes", 2);
        edtAno = NovoEdit(conteudos[5], "edtAno", 4);
        edtMes->setMaximumWidth(40);
        edtAno->setMaximumWidth(60);
        form->addRow(QStringLiteral("Mês"), edtMes);
        form->addRow(QStringLiteral("Ano"), edtAno);
        v->addWidget(titulo);
        v->addLayout(form);
        v->addStretch(1);
    }
    // 6: the summary.
    {
        auto *v = new QVBoxLayout(conteudos[6]);
        mmResumo = NovoTexto(conteudos[6], "mmResumo", "");
        v->addWidget(mmResumo);
    }
    resize(620, 400);
}

// Refreshes the password character at each show, before the base class handles the event, so the
// '*' is in place when the edits are painted.
bool TfrmDlgCadGestor::event(QEvent *e)
{
    if (e->type() == QEvent::Show) {
        MostraAsteriscos(edtSenha);
        MostraAsteriscos(edtConfirmacao);
    }
    return TfrmDlgPadrao::event(e);
}

// Called on a dialog already built. The page stays where it is and only the welcome text of page 0
// changes; the checks and the saved data are the same in both modes.
void TfrmDlgCadGestor::IniciaConfiguracao()
{
    m_primeiraConfiguracao = true;
    MostraPagina();
}

// Empties everything first, so that an installation without a manager starts blank. The
// administrator's name and password are not filled from the record and must be typed on each run;
// the competence is set later, when page 5 is shown.
void TfrmDlgCadGestor::PreencheCampos()
{
    btnAnterior->setVisible(false);
    Desmarca(m_grupoPerfil);
    Desmarca(m_grupoCadastro);
    Desmarca(m_grupoTipo);
    for (QLineEdit *e : {edtIdentificador, edtLogradouro, edtNumero, edtComplemento, edtBairro, edtCep, edtTelefone,
                         edtFax, edtEmail, edtUsuario, edtSenha, edtConfirmacao, edtMes, edtAno})
        e->clear();
    // Left empty when there is no earlier manager, so in Grava any state that comes back counts as
    // a change.
    m_ufAnterior.clear();
    m_plenoAnterior.clear();
    // An empty name is taken as "no manager recorded yet".
    if (m_gestor.nomegestor.isEmpty())
        return;

    // Finds the table index of the stored code: "7" gives 5, "Sec. Municipal Pleno". An unknown
    // code gives -1, no radio is checked and page 2 will demand a choice.
    const int tipo = m_codigosTipo.indexOf(m_gestor.indgestor.trimmed());
    if (tipo >= 0)
        rbTiposGestor[tipo]->setChecked(true);
    // The same "1" and "2" that Grava writes. Any other value checks neither radio, and
    // ValidaPerfil then asks for the profile.
    if (m_gestor.indcadastr == QLatin1String("1"))
        rbPerfilGestor->setChecked(true);
    else if (m_gestor.indcadastr == QLatin1String("2"))
        rbPerfilEstabelecimento->setChecked(true);
    if (m_gestor.indtipocad == QLatin1String("1"))
        rbCadastroCompleto->setChecked(true);
    else if (m_gestor.indtipocad == QLatin1String("2"))
        rbCadastroProfissionais->setChecked(true);
    edtIdentificador->setText(m_gestor.nomegestor);
    edtLogradouro->setText(m_gestor.logradouro);
    edtNumero->setText(m_gestor.numero);
    edtBairro->setText(m_gestor.bairro);
    edtCep->setText(m_gestor.cep);
    edtComplemento->setText(m_gestor.complement);
    edtTelefone->setText(m_gestor.telefone);
    edtFax->setText(m_gestor.fax);
    edtEmail->setText(m_gestor.email);
    // The state and the national-base mark as they were before the edit, kept for Grava to compare
    // with the saved record.
    m_ufAnterior = m_gestor.sigla_est;
    m_plenoAnterior = m_gestor.EnviaBaseNacional;
}

// Shows the page in m_pagina and does the work it needs on entry, so it must be called after each
// change of the index. What depends on earlier answers is rebuilt on each visit, also when the
// user comes back.
void TfrmDlgCadGestor::MostraPagina()
{
    // The stack is not kept in a member. The cast holds because the pages are direct children of
    // the QStackedWidget; wrapping them in another widget would break it.
    auto *pilha = static_cast<QStackedWidget *>(paPaginas[0]->parentWidget());
    pilha->setCurrentIndex(m_pagina);
    mmBemVindo->setVisible(!m_primeiraConfiguracao);
    mmBemVindoConfiguracao->setVisible(m_primeiraConfiguracao);
    // Restored first, or going back from the last page would leave "Finalizar" on the button.
    suiBtnGravar->setText(QStringLiteral("Próximo"));

    switch (m_pagina) {
    case 2:
        // The wording follows the profile chosen on page 1, which may have changed since the last
        // visit.
        lblInfoGestor->setText(rbPerfilEstabelecimento->isChecked()
                                   ? QStringLiteral("Identifique o tipo de gestor ao qual seu estabelecimento está "
                                                    "vinculado.")
                                   : QStringLiteral("Informe sua identificação de gestor."));
        break;
    case 3:
        edtIdentificador->setFocus();
        break;
    case 4:
        edtUsuario->setFocus();
        break;
    case 5:
        MostraCompetencia();
        break;
    case 6:
        suiBtnGravar->setText(QStringLiteral("Finalizar"));
        MostraResumo();
        break;
    default:
        break;
    }
}

// Shows the competence the record will carry and fills both edits anew at each visit. They are
// disabled, so the month is displayed here rather than typed.
void TfrmDlgCadGestor::MostraCompetencia()
{
    edtMes->clear();
    edtAno->clear();
    edtMes->setEnabled(false);
    edtAno->setEnabled(false);
    QString aberta;
    if (dmConsultas)
        dmConsultas->BuscaCompetenciaAberta(true, aberta);
    if (!aberta.isEmpty()) {
        // The open competence is year followed by month: "202403" gives "2024" and "03".
        edtAno->setText(aberta.left(4));
        edtMes->setText(aberta.mid(4, 2));
        return;
    }
    // Without an open month the month before today's.
    const QDate anterior = Hoje().addMonths(-1);
    // addMonths carries the year: a January 2024 date gives "12" and 2023. The month is padded to
    // two digits because Grava joins the texts, and "3" would make "20243" instead of "202403".
    edtMes->setText(QStringLiteral("%1").arg(anterior.month(), 2, 10, QLatin1Char('0')));
    edtAno->setText(QString::number(anterior.year()));
}

QString TfrmDlgCadGestor::TipoGestorEscolhido() const
{
    const int i = IndiceTipoGestor();
    return i < 0 ? QString() : rbTiposGestor[i]->text();
}

// Gives -1 when no type is chosen; callers must test that before using it as an index.
int TfrmDlgCadGestor::IndiceTipoGestor() const
{
    return m_grupoTipo->checkedId();
}

// Rebuilds the summary from the edits and radios each time the last page is shown, so corrections
// made after going back appear. The municipality comes from m_codMunCep; without the query module
// its name and state stay empty and the line keeps only the code and dashes.
void TfrmDlgCadGestor::MostraResumo()
{
    QString nomeMun, uf;
    if (dmConsultas) {
        dmConsultas->BuscaNomeMunicipio(m_codMunCep, nomeMun);
        dmConsultas->BuscaUfMunicipio(m_codMunCep, uf);
    }
    const QString perfil = rbPerfilGestor->isChecked()            ? rbPerfilGestor->text()
                           : rbPerfilEstabelecimento->isChecked() ? rbPerfilEstabelecimento->text()
                                                                  : QString();
    const QString cadastro = rbCadastroCompleto->isChecked()        ? rbCadastroCompleto->text()
                             : rbCadastroProfissionais->isChecked() ? rbCadastroProfissionais->text()
                                                                    : QString();
    const QStringList linhas = {
        QStringLiteral("Perfil: ") + perfil,
        QStringLiteral("Cadastramento : ") + cadastro,
        QStringLiteral("Gestor: ") + TipoGestorEscolhido(),
        QStringLiteral("Administrador: ") + edtUsuario->text(),
        edtIdentificador->text(),
        edtLogradouro->text() + QLatin1Char(' ') + edtNumero->text(),
        edtBairro->text() + QStringLiteral("  CEP ") + edtCep->text(),
        m_codMunCep + QLatin1Char('-') + nomeMun + QLatin1Char('-') + uf,
        edtTelefone->text() + QStringLiteral("  ") + edtFax->text(),
        edtEmail->text(),
        QStringLiteral("Competência: ") + edtMes->text() + QLatin1Char('/') + edtAno->text(),
    };
    mmResumo->setPlainText(linhas.join(QLatin1Char('\n')));
}

// Handles "Próximo" and "Finalizar" alike: a page that fails its check stays put. On the last page
// ValidaPagina has already run Grava, so m_gravado is settled when the dialog closes.
void TfrmDlgCadGestor::suiBtnGravarClick()
{
    if (!ValidaPagina())
        return;
    btnAnterior->setVisible(true);
    if (m_pagina == kPaginas - 1) {
        // A manager row that could not be written ends the wizard as
        // cancelled: the start must not go on as if it were configured.
        done(m_gravado ? mrOk : mrCancel);
        return;
    }
    ++m_pagina;
    MostraPagina();
}

// Checks nothing and clears nothing by itself, so typed data survives the way back. Each page is
// checked again when the user moves forward through it.
void TfrmDlgCadGestor::btnAnteriorClick()
{
    if (m_pagina == 0)
        return;
    --m_pagina;
    btnAnterior->setVisible(m_pagina > 0);
    MostraPagina();
}

// The path of the Enter key, with the forward button at the end. On page 3 the complement comes
// after the CEP, although the form shows it right after the number. Pages with no list give an
// empty one, and FormKeyDown then leaves Enter alone.
QList<QWidget *> TfrmDlgCadGestor::OrdemDoFoco() const
{
    switch (m_pagina) {
    case 3:
        return {edtIdentificador, edtLogradouro, edtNumero, edtBairro, edtCep,
                edtComplemento,   edtTelefone,   edtFax,    edtEmail,  suiBtnGravar};
    case 4:
        return {edtUsuario, edtSenha, edtConfirmacao, suiBtnGravar};
    case 5:
        return {edtMes, edtAno, suiBtnGravar};
    default:
        return {};
    }
}

// The base class goes first and may consume the key. True means the key was used, false lets it
// continue.
bool TfrmDlgCadGestor::FormKeyDown(QKeyEvent *tecla)
{
    if (TfrmDlgPadrao::FormKeyDown(tecla))
        return true;
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    const QList<QWidget *> ordem = OrdemDoFoco();
    const qsizetype i = ordem.indexOf(QApplication::focusWidget());
    // Covers a focus outside the list, an empty list and the last entry: with the focus on the
    // forward button, Enter is not taken here.
    if (i < 0 || i + 1 >= ordem.size())
        return false;
    // Enter moves along the page, skipping what cannot take the focus.
    for (qsizetype j = i + 1; j < ordem.size(); ++j) {
        if (ordem[j]->isEnabled()) {
            ordem[j]->setFocus();
            return true;
        }
    }
    return false;
}

// The constant false lets a check show its warning and fail in a single return.
bool TfrmDlgCadGestor::Aviso(const QString &texto)
{
    MensagemPadrao(MsgAviso, QStringLiteral("ATENÇÃO : \r") + texto);
    return false;
}

// Page 0 has nothing to check and passes by default. The last page is the exception to plain
// checking: it writes, so a second pass through it would write again.
bool TfrmDlgCadGestor::ValidaPagina()
{
    switch (m_pagina) {
    case 1:
        return ValidaPerfil();
    case 2:
        return ValidaTipoGestor();
    case 3:
        return ValidaEndereco();
    case 4:
        return ValidaAdministrador();
    case 5:
        return ValidaCompetencia();
    case 6:
        // The page passes whether the write succeeded or not: the outcome
        // was shown and decides how the wizard ends.
        Grava();
        return true;
    default:
        return true;
    }
}

bool TfrmDlgCadGestor::ValidaPerfil()
{
    if (!rbPerfilGestor->isChecked() && !rbPerfilEstabelecimento->isChecked())
        return Aviso(QStringLiteral("Perfil do usuário não informado."));
    if (!rbCadastroCompleto->isChecked() && !rbCadastroProfissionais->isChecked())
        return Aviso(QStringLiteral("Tipo de cadastramento não informado."));
    return true;
}

bool TfrmDlgCadGestor::ValidaTipoGestor()
{
    if (IndiceTipoGestor() < 0)
        return Aviso(QStringLiteral("Perfil do Gestor não informado."));
    return true;
}

// Checks the required texts, then whether the manager type fits the municipality of the CEP, then
// the contacts, stopping at the first failure. The complement and the fax are not required. On the
// way it sets m_codMunCep, which the later pages use.
bool TfrmDlgCadGestor::ValidaEndereco()
{
    const struct {
        QLineEdit *edit;
        const char *texto;
    } obrigatorios[] = {
        {edtIdentificador, "Nome do estabelecimento não informado."},
        {edtLogradouro, "Logradouro não informado."},
        {edtNumero, "Número não informado."},
        {edtBairro, "Bairro não informado."},
    };
    for (const auto &o : obrigatorios) {
        if (o.edit->text().trimmed().isEmpty())
            return Aviso(QString::fromUtf8(o.texto));
    }

    const QString cep = edtCep->text().trimmed();
    const int i = IndiceTipoGestor();
    const QString tipo = i < 0 ? QString() : m_codigosTipo[i];

    // The postal code's municipality, read in the postal-code database, and
    // its pact of management.
    QString codMun, pacto;
    if (dmConsultas) {
        // Asks with an empty municipality type, just to learn which municipality's pact to read;
        // the lookup further down repeats the question with the type the manager must match.
        dmConsultas->BuscaMunicipioPorCep(cep, QString(), codMun, false, QString());
        dmConsultas->BuscaTpPacto(codMun, pacto);
    }
    // In a municipality with the pact, types "3" and "7" are refused; without it, type "0" is. A
    // pact mark that is neither "S" nor "N", such as an empty one, blocks no type.
    if (pacto == QLatin1String("S") && (tipo == QLatin1String("3") || tipo == QLatin1String("7")))
        return Aviso(QStringLiteral("Perfil do Gestor inválido. Município com Pacto de Gestão."));
    if (pacto == QLatin1String("N") && tipo == QLatin1String("0"))
        return Aviso(QStringLiteral("Perfil do Gestor inválido. Município sem Pacto de Gestão."));

    if (cep.isEmpty())
        return Aviso(QStringLiteral("Cep não informado."));
    QString tipoMunicipio;
    // Type "7" asks for "P" and "3" for "N", while "0" takes either, depending on the
    // municipality's origin. The others, such as "1", leave the text empty and the final lookup
    // gets no type.
    if (tipo == QLatin1String("7"))
        tipoMunicipio = QStringLiteral("P");
    else if (tipo == QLatin1String("0"))
        tipoMunicipio = dmConsultas && dmConsultas->MunicipioPlenoOrigem(codMun) ? QStringLiteral("P")
                                                                                  : QStringLiteral("N");
    else if (tipo == QLatin1String("3"))
        tipoMunicipio = QStringLiteral("N");
    // Whether a municipality had full management at origin comes with the
    // national municipalities base; until that base is loaded the mark is
    // unknown (neither "S" nor "N") and no municipal type is measured by it.
    if (!tipoMunicipio.isEmpty() && dmConsultas) {
        TMunicipio municipio;
        dmConsultas->CarregaMunicipio(codMun, false, municipio);
        const QString pleno = municipio.tp_pleno_origem.trimmed().toUpper();
        // The type is dropped only for a municipality that was found but carries no usable mark.
        // If none was found, the requirement stays for the lookup below.
        if (!municipio.cod_mun.isEmpty() && pleno != QLatin1String("S") && pleno != QLatin1String("N"))
            tipoMunicipio.clear();
    }
    // Emptied first, so that a lookup that finds nothing cannot leave the municipality of an
    // earlier CEP behind. The empty code is also the sign of refusal just below, and it covers a
    // missing query module too.
    m_codMunCep.clear();
    if (dmConsultas)
        dmConsultas->BuscaMunicipioPorCep(cep, QString(), m_codMunCep, false, tipoMunicipio);
    if (m_codMunCep.isEmpty())
        return Aviso(QStringLiteral("CEP inválido ou perfil informado é inválido para este CEP."));

    if (edtTelefone->text().trimmed().isEmpty())
        return Aviso(QStringLiteral("Telefone não informado."));
    if (edtEmail->text().trimmed().isEmpty())
        return Aviso(QStringLiteral("E-mail não informado."));
    return true;
}

bool TfrmDlgCadGestor::ValidaAdministrador()
{
    const QString usuario = edtUsuario->text().trimmed();
    if (usuario.isEmpty())
        return Aviso(QStringLiteral("Nome do usuário não informado."));
    // Blanks at the ends do not count: " ABCD " fills six places in the edit but has four
    // characters here and is refused. The password is measured the same way.
    if (usuario.size() < 5)
        return Aviso(QStringLiteral("Nome do usuário deve possuir no mínimo 5 caracteres."));
    const QString senha = edtSenha->text().trimmed();
    if (senha.isEmpty())
        return Aviso(QStringLiteral("Senha do administrador não informada."));
    if (senha.size() < 5)
        return Aviso(QStringLiteral("Senha deve possuir no mínimo 5 caracteres."));
    // The comparison respects case. Only the user name is turned into capitals, so "Abcde" and
    // "abcde" do not match.
    if (senha != edtConfirmacao->text().trimmed())
        return Aviso(QStringLiteral("Senha e Confirmação não conferem."));
    return true;
}

bool TfrmDlgCadGestor::ValidaCompetencia()
{
    QString erro;
    const QString mes = edtMes->text().trimmed();
    bool ok = false;
    // Read in base ten, so "08" gives 8.
    const int numeroMes = mes.toInt(&ok);
    // Tested before the number, because an empty text also fails the conversion and would get the
    // "invalid" message.
    if (mes.isEmpty())
        erro = QStringLiteral("Mês da competência não informado.");
    else if (!ok || numeroMes < 1 || numeroMes > 12)
        erro = QStringLiteral("Mês da competência inválido.");
    // The year is checked whatever the month gave; its text comes last.
    const int ano = edtAno->text().trimmed().toInt(&ok);
    // With month "13" and year "abcd" the user sees only the warning about the year; once that is
    // corrected, the next try reports the month.
    if (!ok || ano < 1)
        erro = QStringLiteral("Ano da competência inválido.");
    if (!erro.isEmpty())
        return Aviso(erro);
    return true;
}

// Builds a fresh record from the pages, saves it, reads it back and compares it with the manager
// as it was before. The later steps run even when the save failed, and only the result of that
// save reaches m_gravado.
void TfrmDlgCadGestor::Grava()
{
    // Reset first, so that the early return below counts as a failure and ends the wizard as
    // cancelled.
    m_gravado = false;
    if (!dmCadastros || !dmConsultas || !dmMain) {
        MensagemPadrao(MsgErro, QStringLiteral("Erro ao gravar dados do gestor."));
        return;
    }
    const int i = IndiceTipoGestor();
    TGestor g;
    g.cod_mun = m_codMunCep;
    g.nomegestor = edtIdentificador->text();
    g.logradouro = edtLogradouro->text();
    g.complement = edtComplemento->text();
    g.numero = edtNumero->text();
    g.bairro = edtBairro->text();
    g.cep = edtCep->text();
    g.telefone = edtTelefone->text();
    g.fax = edtFax->text();
    g.email = edtEmail->text();
    g.indgestor = i < 0 ? QString() : m_codigosTipo[i];
    // Anything but Gestor is written as "2"; ValidaPerfil has made sure that one of the two is
    // checked. The same holds for the kind of registration below.
    g.indcadastr = rbPerfilGestor->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    g.email_gest = edtEmail->text();
    g.prefixomaq = ChaveEstacao(QStringLiteral("C"));
    g.indtipocad = rbCadastroCompleto->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    g.responsavel = edtUsuario->text();
    g.SenhaResponsavel = edtSenha->text();
    // Year before month, as in "202403", the same order MostraCompetencia takes apart.
    g.Competencia = edtAno->text().trimmed() + edtMes->text().trimmed();

    const bool gravou = dmCadastros->GravaDadosGestor(g, 0);
    // The state and the national-base mark are not among the fields set above, so the comparisons
    // below rely on this call to supply them in g.
    dmConsultas->CarregaGestor(g);

    // A manager now in another state, or now sending its base itself, must
    // have every active establishment checked again.
    const bool outroEstado = g.sigla_est != m_ufAnterior;
    // Only a move to "S" counts: from "N" or empty to "S" is true, from "S" to "N" is false, and
    // "s" to "S" is no change because both sides are compared in capitals.
    const bool passouPleno = g.EnviaBaseNacional.toUpper() != m_plenoAnterior.toUpper()
                             && g.EnviaBaseNacional.toUpper() == QLatin1String("S");
    // A base without establishments has nothing to check again, so a first configuration passes
    // without this notice.
    if ((outroEstado || passouPleno) && !dmConsultas->BaseSemEstabelecimentos()) {
        dmMain->AtualizaStMovPorSituacao(QStringLiteral("1"), false, false);
        MensagemPadrao(MsgInformacao, QStringLiteral("ATENÇÃO : Será necessário consistir toda a sua base de dados."));
    }

    // This station's row; its failure is not the user's concern here.
    try {
        // Any exception raised here ends in the empty handler, so the outcome of the manager's
        // record is still reported below.
        TComputador computador;
        ObtemDadosComputador(computador);
        dmCadastros->GravaDadosLPRAX000(computador, g, false);
    } catch (...) {
    }

    // Set from the manager's record alone; neither the recheck of the base nor the station's row
    // can change how the wizard ends.
    m_gravado = gravou;
    if (gravou)
        MensagemPadrao(MsgInformacao, QStringLiteral("Gravação efetuada."));
    else
        MensagemPadrao(MsgErro, QStringLiteral("Erro ao gravar dados do gestor."));
}
