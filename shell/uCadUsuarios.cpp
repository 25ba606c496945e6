/*
 * Lets an operator add, alter and delete users and, for those who are not administrators, check
 * the functions they may run. One table of pages feeds the trees, and its order matters again when
 * rights are collected from them or checked back into them. A stored user goes from the list
 * dialog through CarregaRegistro into the edits and trees. On the way back ValidaRegistro fills
 * the rights in m_usuario, then GravaRegistro adds the edits and hands the record to dmMain.
 * Validation therefore has to come before the save of an include or alteration, since
 * GravaRegistro does not read the trees.
 */
#include "uCadUsuarios.h"

#include "uComponentes.h"
#include "uDlgSelInfoLista.h"
#include "uFormularios.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The function code of the editor.
constexpr int kTagUsuarios = 6000100;

// One group of a rights page and its children (code or offset, text).
struct TGrupo {
    int codigo;
    const char *texto;
    // Offsets on the first page, where 4 under 1003000 stands for 1003004; whole codes on the
    // others, such as 5001000 under 111.
    QList<QPair<int, const char *>> filhos;
};

struct TPagina {
    const char *titulo;
    // Becomes the object name of the view. Which member points to that view is settled by position
    // in MontaArvores, not by this name.
    const char *arvore;
    // Groups without a check box: their rights are their operations.
    bool gruposSemCaixa;
    QList<TGrupo> grupos;
};

// The operations of a registry group, as offsets added to its code.
const QList<QPair<int, const char *>> kOperacoes = {
    {1, "Incluir"}, {2, "Alterar"}, {3, "Excluir"}, {4, "Consultar"}, {7, "Consistência"}};

// The registry page has to stay first: ColetaAcessos and MarcaAcessos add offsets to group codes
// for page 0 alone. The others follow the order of the view pointers listed in MontaArvores.
const QList<TPagina> &Paginas()
{
    static const QList<TPagina> paginas = {
        {"Cadastros",
         "vstCadastros",
         true,
         {{1001000, "Estabelecimentos", kOperacoes},
          {1003000, "Mantenedoras", kOperacoes},
          {1002000, "Profissionais", kOperacoes},
          {1001100, "Equipes", kOperacoes}}},
        {"Relatórios",
         "vstRelatorios",
         false,
         {{2030000, "Estatísticos", {}}, {2020000, "Gerenciais", {}}, {2010000, "Operacionais", {}}}},
        {"Movimento",
         "vstMovimento",
         false,
         {{3004000, "Advertências", {}},
          {3003000, "Consistência", {}},
          {3001000, "Exportação", {}},
          {3002000, "Importação", {}}}},
        {"Configurações",
         "vstCfg",
         false,
         {{1001390, "Agências bancárias", {}},
          {4003000, "Ambiente de trabalho", {}},
          {1001410, "Áreas", {}},
          {1001380, "Bancos", {}},
          {4001000, "Gestor de informações", {}},
          {4002000, "Mapeamento territorial", {}},
          {1001370, "Segmentos territoriais", {}}}},
        {"Utilitários",
         "vstUtil",
         false,
         {{5001200, "Atualizar Bases", {}},
          {111, "Carregar Bases", {{5001000, "Estadual"}, {5001100, "Municipal"}}},
          {222, "Excluir", {{5000200, "Municípios"}, {5000300, "Profissionais sem vínculo"}}}}},
        // The texts keep the blanks they are padded with.
        {"Segurança",
         "vstSeguranca",
         false,
         {{6000100, "Cadastrar Usuários                   ", {}},
          {6000200, "Gerar Cópia de Segurança             ", {}},
          {6000300, "Restaurar Cópia de Segurança         ", {}}}},
        {"Outros",
         "vstOutros",
         false,
         {{7000200, "Ativar / Desativar Estabelecimentos", {}},
          {5000600, "Consultar histórico", {}},
          {7000100, "Fechar Competência", {}},
          {5000500, "Gerar Arquivo XML", {}},
          {171, "Gerar Arquivo TXT", {{6000500, "DURN"}, {6000400, "ZOQ/QAJ/ZIFT/YEQ"}}}}},
    };
    return paginas;
}

} // namespace

TfrmCadUsuarios::TfrmCadUsuarios(QWidget *parent) : TfrmPadrao(parent)
{
    setObjectName(QStringLiteral("frmCadUsuarios"));
    setWindowTitle(QStringLiteral("ZARVO - Cadastro de Usuários"));
    // The "Cadastrar Usuários" node of the "Segurança" page carries this same code, so the two
    // have to change together.
    DefineTag(kTagUsuarios);
    paInfoConsist->setVisible(false);

    auto *layout = new QVBoxLayout(paCliente);
    auto *paIdentificacao = new QGroupBox(QStringLiteral("Identificação"), paCliente);
    paIdentificacao->setObjectName(QStringLiteral("paIdentificacao"));
    auto *id = new QHBoxLayout(paIdentificacao);
    auto *campos = new QFormLayout;
    edtNmUsuario = new QLineEdit(paIdentificacao);
    edtNmUsuario->setObjectName(QStringLiteral("edtNmUsuario"));
    edtNmUsuario->setMaxLength(12);
    DefineMaiusculas(edtNmUsuario);
    edtSenha = new QLineEdit(paIdentificacao);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setMaxLength(12);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtConfSenha = new QLineEdit(paIdentificacao);
    edtConfSenha->setObjectName(QStringLiteral("edtConfSenha"));
    edtConfSenha->setMaxLength(12);
    edtConfSenha->setEchoMode(QLineEdit::Password);
    campos->addRow(QStringLiteral("Usuário"), edtNmUsuario);
    campos->addRow(QStringLiteral("Senha"), edtSenha);
    campos->addRow(QStringLiteral("Confirmação"), edtConfSenha);
    id->addLayout(campos);
    rdgAdmUser = new TRadioGroup(paIdentificacao);
    rdgAdmUser->setObjectName(QStringLiteral("rdgAdmUser"));
    rdgAdmUser->setTitle(QStringLiteral("Usuário é Administrador"));
    // The object name is set before this call because the buttons derive theirs from it:
    // rdgAdmUser_0 and rdgAdmUser_1. Index 0, "Sim", is what the rest of the editor tests for an
    // administrator.
    rdgAdmUser->DefineItens({QStringLiteral("Sim"), QStringLiteral("Não")});
    rdgAdmUser->DefineItemIndex(1);
    id->addWidget(rdgAdmUser);
    layout->addWidget(paIdentificacao);

    auto *paAcessos = new QGroupBox(QStringLiteral("Relação de acessos permitidos"), paCliente);
    paAcessos->setObjectName(QStringLiteral("paAcessos"));
    auto *ac = new QVBoxLayout(paAcessos);
    pgctrlAcessos = new QTabWidget(paAcessos);
    pgctrlAcessos->setObjectName(QStringLiteral("pgctrlAcessos"));
    ac->addWidget(pgctrlAcessos);
    layout->addWidget(paAcessos, 1);

    connect(rdgAdmUser, &TRadioGroup::Click, this, [this] { rdgAdmUserClick(); });

    if (!MontaArvores())
        close();
}

TfrmCadUsuarios::~TfrmCadUsuarios() = default;

// Builds one model and one view per page. The models are children of the form and the views of the
// tab widget, so Qt frees them with the editor.
bool TfrmCadUsuarios::MontaArvores()
{
    try {
        // Matched to the pages by position alone, with no check on i: a page added to the table
        // needs its pointer added here at the same place.
        QTreeView **arvores[] = {&vstCadastros, &vstRelatorios, &vstMovimento, &vstCfg,
                                 &vstUtil, &vstSeguranca, &vstOutros};
        int i = 0;
        for (const TPagina &p : Paginas()) {
            auto *modelo = new TModeloAcessos(this);
            for (const TGrupo &g : p.grupos) {
                const int grupo = modelo->AdicionaGrupo({g.codigo, 0, QString::fromUtf8(g.texto)}, !p.gruposSemCaixa);
                for (const auto &f : g.filhos)
                    modelo->AdicionaFilho(grupo, {f.first, 1, QString::fromUtf8(f.second)});
            }
            auto *arvore = new QTreeView(pgctrlAcessos);
            arvore->setObjectName(QString::fromLatin1(p.arvore));
            arvore->setHeaderHidden(true);
            arvore->setModel(modelo);
            // A double-click expands or collapses a node.
            arvore->setExpandsOnDoubleClick(true);
            pgctrlAcessos->addTab(arvore, QString::fromUtf8(p.titulo));
            *arvores[i++] = arvore;
            // The position in this list is the page number that ColetaAcessos and MarcaAcessos go
            // by.
            m_arvores << modelo;
        }
        return true;
    } catch (...) {
        // Pages finished before the failure stay in place; the constructor reacts to false by
        // closing the form.
        return false;
    }
}

void TfrmCadUsuarios::MarcaTodos(bool Marcado)
{
    for (TModeloAcessos *m : std::as_const(m_arvores))
        m->MarcaTodos(Marcado);
}

// Rebuilds the list from the boxes alone. With "Incluir" and "Consultar" checked under
// "Profissionais", the first page yields 1002000, 1002001 and 1002004.
void TfrmCadUsuarios::ColetaAcessos()
{
    QStringList &codigos = m_usuario.Acessos;
    // Emptied first, so that rights loaded earlier or left by a refused validation do not pile up.
    codigos.clear();
    if (m_arvores.isEmpty())
        return;
    // "Cadastros": a checked operation brings its group's code (once) and
    // its own right, the group's code plus the operation's offset.
    TModeloAcessos *cadastros = m_arvores.first();
    for (const QModelIndex &no : cadastros->Nos()) {
        // Groups of this page are skipped here; their code enters only by way of a checked
        // operation.
        if (!no.parent().isValid() || cadastros->Estado(no) != Qt::Checked)
            continue;
        const QString grupo = QString::number(cadastros->CodigoNo(no.parent(), false));
        if (!codigos.contains(grupo))
            codigos << grupo;
        codigos << QString::number(cadastros->CodigoNo(no, true));
    }
    // The other pages: every checked node, group or child.
    for (int p = 1; p < m_arvores.size(); ++p) {
        // A group with children counts as checked only when all of them are: both entries of
        // "Carregar Bases" give 111, 5001000 and 5001100, while "Estadual" alone gives just
        // 5001000.
        TModeloAcessos *m = m_arvores.at(p);
        for (const QModelIndex &no : m->Nos())
            if (m->Estado(no) == Qt::Checked)
                codigos << QString::number(m->CodigoNo(no, false));
    }
}

// The reverse of ColetaAcessos. It only sets boxes and clears none, so the caller unchecks
// everything beforehand.
void TfrmCadUsuarios::MarcaAcessos()
{
    for (int p = 0; p < m_arvores.size(); ++p) {
        TModeloAcessos *m = m_arvores.at(p);
        for (const QModelIndex &no : m->Nos()) {
            // On page 0 an operation is looked up by its sum, such as 1001000 + 1 = 1001001. The
            // group's own code is in the list too, but must not be applied: checking the group
            // would check all five operations, even if only one was granted.
            const int codigo = m->CodigoNo(no, p == 0);
            if (m_usuario.Acessos.contains(QString::number(codigo)) && (p != 0 || no.parent().isValid()))
                m->DefineEstado(no, true);
        }
    }
}

void TfrmCadUsuarios::MostraPrimeiraPagina()
{
    pgctrlAcessos->setCurrentIndex(0);
}

void TfrmCadUsuarios::Aviso(const QString &texto)
{
    MensagemPadrao(3, QStringLiteral("ATENÇÃO : \r") + texto);
}

// ---- Steps -------------------------------------------------------------------

void TfrmCadUsuarios::CarregaRegistro()
{
    // LeUsuario takes the record whose Nome was set by ConsultaRegistro. When the read fails, the
    // edits and trees keep what they show.
    if (!dmMain || !dmMain->LeUsuario(m_usuario) || m_usuario.Nome.isEmpty())
        return;
    edtNmUsuario->setText(m_usuario.Nome);
    // Kept so that ValidaRegistro can tell a rename from an alteration under the same name.
    m_usuario.NomeAnterior = m_usuario.Nome;
    MarcaTodos(false);
    if (m_usuario.Administrador == QLatin1String("S")) {
        // Setting the index from code does not raise Click, so rdgAdmUserClick does not run here;
        // the trees were already cleared above.
        rdgAdmUser->DefineItemIndex(0);
    } else {
        rdgAdmUser->DefineItemIndex(1);
        MarcaAcessos();
    }
}

void TfrmCadUsuarios::ConsultaRegistro()
{
    // Cleared first, so an empty name afterwards tells ExcluiRegistro that nothing was chosen,
    // whether the list was empty or the dialog was cancelled.
    m_usuario.Nome.clear();
    QStringList nomes;
    if (dmMain)
        dmMain->ListaUsuarios(nomes);
    if (nomes.isEmpty())
        return;
    TfrmDlgSelInfoLista dlg(this);
    dlg.DefineLista(QStringLiteral("Usuários"), nomes);
    if (dlg.exec() != mrOk)
        return;
    const int i = dlg.ItemSelecionado();
    if (i < 0 || i >= nomes.size())
        return;
    m_usuario.Nome = nomes.at(i);
    // GravaRegistro takes the name from the edit, so for operation 3 the edit has to hold the
    // chosen user even if the read that follows fails.
    if (OperacaoAtual() == 3)
        edtNmUsuario->setText(m_usuario.Nome);
    CarregaRegistro();
}

// Stops at the first failed check, with one warning for each. Besides checking, it leaves the
// collected rights in m_usuario for GravaRegistro to store.
bool TfrmCadUsuarios::ValidaRegistro()
{
    const QString nome = edtNmUsuario->text().trimmed();
    if (nome.isEmpty()) {
        Aviso(QStringLiteral("Nome do usuário não informado."));
        DefineFoco(edtNmUsuario);
        return false;
    }
    // A rename onto another stored user's name would replace that user's
    // rows: it is refused as an include of that name is.
    const bool renomeia = OperacaoAtual() == 2 && nome.compare(m_usuario.NomeAnterior, Qt::CaseInsensitive) != 0;
    // An alteration that keeps its name, in whatever case, skips this lookup, because it would
    // find the user's own row and refuse the save.
    if ((OperacaoAtual() == 1 || renomeia) && dmMain) {
        QString gravado;
        dmMain->ConverteNomeUsuario(nome, false, gravado);
        if (!gravado.isEmpty()) {
            Aviso(QStringLiteral("Usuário já cadastrado."));
            DefineFoco(edtNmUsuario);
            return false;
        }
    }
    // Counted after trimming: "  ANA " has 3 characters and is refused. Together with the limit of
    // the edit, names run from 5 to 12.
    if (nome.size() < 5) {
        Aviso(QStringLiteral("Nome do usuário deve possuir no mínimo 5 caracteres."));
        return false;
    }
    const QString senha = edtSenha->text().trimmed();
    if (senha.isEmpty()) {
        Aviso(QStringLiteral("Senha não informada."));
        return false;
    }
    if (senha.size() < 5) {
        Aviso(QStringLiteral("A Senha deve possuir no mínimo 5 caracteres."));
        return false;
    }
    const QString confirmacao = edtConfSenha->text().trimmed();
    if (confirmacao.isEmpty()) {
        Aviso(QStringLiteral("Confirmação da senha não informada."));
        return false;
    }
    // An exact comparison, so case counts; the password edits are not turned to upper case as the
    // name is.
    if (senha != confirmacao) {
        Aviso(QStringLiteral("Senha e Confirmação não conferem."));
        return false;
    }
    // Anything but "Sim" counts as not an administrator, the same test GravaRegistro uses to store
    // "S" or "N". Such a user needs at least one right.
    if (rdgAdmUser->ItemIndex() != 0) {
        ColetaAcessos();
        if (m_usuario.Acessos.isEmpty()) {
            Aviso(QStringLiteral("Acessos do usuário não informados."));
            return false;
        }
    }
    return true;
}

// Also carries out deletions: the parameter is ignored, and the operation number passed to
// GravaUsuario is what tells the cases apart.
bool TfrmCadUsuarios::GravaRegistro(bool)
{
    m_usuario.Nome = edtNmUsuario->text().trimmed();
    m_usuario.Senha = edtSenha->text().trimmed();
    m_usuario.Administrador = rdgAdmUser->ItemIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
    // An administrator runs everything: no rights of a former life stay.
    if (m_usuario.Administrador == QLatin1String("S"))
        m_usuario.Acessos.clear();
    if (m_usuario.Nome.isEmpty())
        return false;
    // Without a data module this is false and the error message is shown, whereas the empty name
    // above returns silently.
    const bool ok = dmMain && dmMain->GravaUsuario(OperacaoAtual(), m_usuario);
    if (ok)
        MensagemPadrao(1, QStringLiteral("Gravação efetuada."));
    else
        MensagemPadrao(2, QStringLiteral("Erro ao gravar dados."));
    return ok;
}

// Selection, check against the user logged in, question, then the write. Each of the first three
// can end it with nothing deleted.
void TfrmCadUsuarios::ExcluiRegistro()
{
    ConsultaRegistro();
    if (m_usuario.Nome.isEmpty())
        return;
    const QString logado = dmMain ? dmMain->RetornaUsuario() : QString();
    // Case is ignored, so a login typed in another case still matches the stored name.
    if (m_usuario.Nome.compare(logado, Qt::CaseInsensitive) == 0) {
        Aviso(QStringLiteral("Esse usuário não pode ser excluído, pois está logado ao sistema."));
        return;
    }
    if (MensagemPadrao(4, QStringLiteral("Excluir ") + m_usuario.Nome + QStringLiteral(" ?")) == 1)
        GravaRegistro(false);
}

void TfrmCadUsuarios::IncluiRegistro()
{
    TfrmPadrao::IncluiRegistro();
    MostraPrimeiraPagina();
}

void TfrmCadUsuarios::AlteraRegistro()
{
    TfrmPadrao::AlteraRegistro();
    MostraPrimeiraPagina();
}

// ---- Events ------------------------------------------------------------------

void TfrmCadUsuarios::FormActivate()
{
    TfrmPadrao::FormActivate();
    MostraPrimeiraPagina();
    suiBtnVisRl->setVisible(false);
}

// The base class handles the button first; what follows depends on the state it leaves, such as
// the name edit tested for button 2.
void TfrmCadUsuarios::suiBtnIncClick(QToolButton *Sender)
{
    TfrmPadrao::suiBtnIncClick(Sender);
    switch (TagBotao(Sender)) {
    case 1:
        MarcaTodos(false);
        rdgAdmUser->DefineItemIndex(1);
        DefineFoco(edtNmUsuario);
        break;
    case 2:
        // With no name in the edit there is no user to alter, so the operation is ended instead of
        // leaving an empty form open.
        if (!edtNmUsuario->text().trimmed().isEmpty())
            DefineFoco(edtNmUsuario);
        else
            FinalizaOperacao();
        break;
    case 3:
        FinalizaOperacao();
        MarcaTodos(false);
        break;
    default:
        break;
    }
}

// Returns to the first page whether the save went through or was refused, since no result is
// looked at.
void TfrmCadUsuarios::suiBtnGravarClick()
{
    TfrmPadrao::suiBtnGravarClick();
    MostraPrimeiraPagina();
}

// Runs on clicks only. Going to "Sim" drops the checked rights, and going back to "Não" does not
// bring them back.
void TfrmCadUsuarios::rdgAdmUserClick()
{
    if (rdgAdmUser->ItemIndex() == 0)
        MarcaTodos(false);
}
