#include "Usuario.h"

#include "uComponentes.h"
#include "uDlgCadGestor.h"
#include "uDlgExecProcessos.h"
#include "uDlgMensagensIniciais.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uDlgSenha.h"
#include "uInicio.h"
#include "uMainVolk.h"
#include "uQueryModel.h"

#include "Folders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

inline std::string str(const QString &s) { return s.toStdString(); }

Usuario *g_usuario = nullptr;

// A modal window is played once, when the window system has made it active
// (showing a dialog may still empty its edits before that).
const char kTratado[] = "usuario_tratado";

// A window shown again (the one look-up dialog of the main window serves
// every look-up) is played again.
class Reabre : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Hide)
            o->setProperty(kTratado, false);
        return false;
    }
};

} // namespace

Usuario::Usuario()
{
    g_usuario = this;
    TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
        mensagens << texto;
        return tipo == TfrmDlgPadrao::MsgSimNao ? mrYes : mrOk;
    });
    DefineManipuladorMensagemSimples([this](const QString &texto) { mensagens << texto; });
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &Usuario::passo);
    m_timer.start();
}

Usuario::~Usuario()
{
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    DefineManipuladorMensagemSimples({});
    g_usuario = nullptr;
}

QString Usuario::desde(int marca) const
{
    return mensagens.mid(marca).join(u'\n');
}

void Usuario::aoAbrir(const QString &nome, std::function<void(QWidget *)> acao)
{
    m_acoes.push_back({nome, std::move(acao)});
}

void Usuario::escolheNaConsulta(const QString &codigo)
{
    escolheNaConsulta(QStringList{codigo});
}

void Usuario::escolheNaConsulta(const QStringList &codigos)
{
    const QString codigo = codigos.join(QStringLiteral(" or "));
    aoAbrir(QStringLiteral("TfrmDlgSelVar"), [codigos, codigo](QWidget *w) {
        auto *dlg = dynamic_cast<TfrmDlgSelVar *>(w);
        QueryModel *lista = dlg ? dlg->Lista() : nullptr;
        QStringList vistos;
        if (lista) {
            lista->fetchAll();
            for (int l = 0; l < lista->rowCount(); ++l) {
                QString valor = lista->value(l, QStringLiteral("CODIGO")).toString().trimmed();
                if (valor.isEmpty())
                    valor = lista->value(l, 0).toString().trimmed();
                vistos << valor;
                if (!codigos.contains(valor))
                    continue;
                const QModelIndex i = lista->index(l, 0);
                dlg->DBGrid1->setCurrentIndex(i);
                dlg->DBGrid1->scrollTo(i);
                QTest::mouseDClick(dlg->DBGrid1->viewport(), Qt::LeftButton, {}, dlg->DBGrid1->visualRect(i).center());
                if (dlg->isVisible())
                    dlg->DBGrid1DblClick();
                return;
            }
        }
        ADD_FAILURE() << "the look-up \"" << str(w->windowTitle()) << "\" offers no " << str(codigo) << "; it offers: "
                      << str(vistos.mid(0, 40).join(u' '));
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
}

void Usuario::passo()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal != m_modal) {
        m_modal = modal;
        m_desde.start();
    }
    if (modal) {
        // Without a window manager a window may never be made active: after
        // a second it is played all the same.
        const bool pronto = modal->isActiveWindow() || m_desde.elapsed() > 1000;
        if (modal->isVisible() && pronto && !modal->property(kTratado).toBool()) {
            modal->setProperty(kTratado, true);
            if (!modal->property("usuario_reabre").toBool()) {
                modal->setProperty("usuario_reabre", true);
                modal->installEventFilter(new Reabre(modal));
            }
            // Played from a timer of its own: a timer does not fire again
            // while its handler runs, and the window may open others.
            QPointer<QWidget> janela = modal;
            QTimer::singleShot(0, this, [this, janela] {
                if (janela)
                    trata(janela);
            });
        }
        return;
    }
    if (!m_principal && frmMainVolk && frmMainVolk->isVisible() && frmMainVolk->property("Tag").toInt() == 1) {
        m_principal = true;
        QTimer::singleShot(0, this, [this] {
            if (naJanelaPrincipal && frmMainVolk)
                naJanelaPrincipal(*frmMainVolk);
            if (frmMainVolk) {
                // Sair, and OK to "Confirma saída ?".
                Clica(frmMainVolk->ToolButton4);
            }
        });
    }
}

void Usuario::trata(QWidget *modal)
{
    // The library's own message boxes: kept, answered with their accepting
    // button.
    if (auto *caixa = qobject_cast<QMessageBox *>(modal)) {
        mensagens << caixa->text();
        QAbstractButton *sim = nullptr;
        for (QAbstractButton *b : caixa->buttons()) {
            const auto papel = caixa->buttonRole(b);
            if (papel == QMessageBox::YesRole || papel == QMessageBox::AcceptRole) {
                sim = b;
                break;
            }
        }
        if (sim)
            sim->click();
        else
            caixa->done(QMessageBox::Ok);
        return;
    }
    // The manager's wizard, page by page up to "Finalizar".
    if (auto *w = dynamic_cast<TfrmDlgCadGestor *>(modal)) {
        Clica(w->suiBtnGravar);
        Clica(w->rbPerfilGestor);
        Clica(w->rbCadastroCompleto);
        Clica(w->suiBtnGravar);
        if (gestor.tipo < w->rbTiposGestor.size())
            Clica(w->rbTiposGestor[gestor.tipo]);
        Clica(w->suiBtnGravar);
        Digita(w->edtIdentificador, gestor.identificador);
        Digita(w->edtLogradouro, gestor.logradouro);
        Digita(w->edtNumero, QStringLiteral("10"));
        Digita(w->edtBairro, gestor.bairro);
        Digita(w->edtCep, gestor.cep);
        Digita(w->edtTelefone, QStringLiteral("1130000000"));
        Digita(w->edtEmail, gestor.email);
        Clica(w->suiBtnGravar);
        Digita(w->edtUsuario, gestor.usuario);
        Digita(w->edtSenha, gestor.senha);
        Digita(w->edtConfirmacao, gestor.senha);
        // The competence page and the summary, then "Finalizar".
        for (int i = 0; i < 4 && w->isVisible(); ++i)
            Clica(w->suiBtnGravar);
        if (w->isVisible()) {
            ADD_FAILURE() << "the wizard stayed open on page " << w->PaginaAtual() << ": " << str(mensagens.join(u'\n'));
            w->reject();
        }
        return;
    }
    if (auto *senha = dynamic_cast<TfrmDlgSenha *>(modal)) {
        Digita(senha->edtNmUsuario, gestor.usuario);
        Digita(senha->edtSenha, gestor.senha);
        Clica(senha->suiBtnGravar);
        return;
    }
    if (auto *avisos = dynamic_cast<TfrmDlgMensagensIniciais *>(modal)) {
        // Read: Fechar, and "Sim" to whether all were read.
        Clica(avisos->suiBtnFechar);
        return;
    }
    if (auto *processo = dynamic_cast<TfrmDlgExecProcessos *>(modal)) {
        // A process: the user starts it with "Ok" and waits for its run,
        // which closes the window.
        Clica(processo->suiBtnGravar);
        return;
    }
    // The library's batch windows: the whole base ("Todos"; the
    // consistency "Completa"), Iniciar, the counts read, closed.
    const QString nome = modal->objectName();
    if (nome == QLatin1String("frmAdvertencia") || nome == QLatin1String("frmRozorovencia")) {
        if (auto *todos = modal->findChild<QRadioButton *>(QStringLiteral("CKTodos")))
            Clica(todos);
        if (auto *iniciar = modal->findChild<QAbstractButton *>(QStringLiteral("BtnIniciar")))
            Clica(iniciar);
        const auto *memo = modal->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        (nome == QLatin1String("frmAdvertencia") ? advertencias : consistencia) = memo ? memo->toPlainText() : QString();
        if (modal->isVisible()) {
            if (auto *fechar = modal->findChild<QAbstractButton *>(QStringLiteral("BtnFechar")))
                Clica(fechar);
        }
        if (modal->isVisible())
            modal->close();
        return;
    }
    if (!m_acoes.empty()) {
        Acao a = std::move(m_acoes.front());
        m_acoes.pop_front();
        // A window's component name is its class's without the "T".
        if (nome == a.nome || u'T' + nome == a.nome || QString::fromLatin1(modal->metaObject()->className()) == a.nome
            || (a.nome == QLatin1String("TfrmDlgSelVar") && dynamic_cast<TfrmDlgSelVar *>(modal))
            || modal->inherits(a.nome.toLatin1().constData())) {
            a.acao(modal);
            return;
        }
        ADD_FAILURE() << "expected the window " << str(a.nome) << ", met " << str(nome) << " \""
                      << str(modal->windowTitle()) << "\"";
    }
    // Another window (a preview, a report): looked at and closed.
    janelas << modal->windowTitle();
    if (auto *d = qobject_cast<QDialog *>(modal))
        d->reject();
    else
        modal->close();
}

int Usuario::inicia(const QString &instalacao)
{
    platform::setProgramDir(instalacao);
    TOpcoesInicio opcoes;
    opcoes.formatoDataCurta = QStringLiteral("dd/MM/yyyy");
    opcoes.arquivoPrograma = QDir(instalacao).filePath(QStringLiteral("zarvo"));
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    // Should a window stay unanswered, the run still ends.
    QTimer limite;
    limite.setSingleShot(true);
    connect(&limite, &QTimer::timeout, [] {
        ADD_FAILURE() << "the month did not end in time";
        if (QWidget *m = QApplication::activeModalWidget())
            m->close();
        if (frmMainVolk)
            frmMainVolk->EncerraPrograma();
    });
    limite.start(1200000);
    const TResultadoInicio r = IniciaSistema(*app, opcoes);
    return r.codigo;
}

// ---- the controls ----------------------------------------------------------

void Espera(int ms)
{
    QTest::qWait(ms);
}

void Mostra(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        auto *pilha = qobject_cast<QStackedWidget *>(p->parentWidget());
        if (!pilha)
            continue;
        if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
            abas->setCurrentWidget(p);
    }
}

void Digita(QLineEdit *e, const QString &texto)
{
    if (!e) {
        ADD_FAILURE() << "no edit to type " << str(texto) << " in";
        return;
    }
    Mostra(e);
    if (!e->isEnabled() || e->isReadOnly()) {
        ADD_FAILURE() << "the edit " << str(e->objectName()) << " takes no typing (" << str(texto) << ")";
        return;
    }
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(e, &apaga);
    if (!e->inputMask().isEmpty())
        e->setCursorPosition(0);
    for (const QChar c : texto) {
        const int tecla = c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0;
        QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(e, &p);
        QKeyEvent r(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(e, &r);
    }
}

void DigitaData(QLineEdit *e, const QDate &data)
{
    // Into a date mask the digits; into a plain edit the date as it is
    // written.
    const bool mascara = e && !e->inputMask().isEmpty();
    Digita(e, data.toString(mascara ? QStringLiteral("ddMMyyyy") : QStringLiteral("dd/MM/yyyy")));
}

void Sai(QWidget *w)
{
    if (!w)
        return;
    // Tab, as the user leaves the field.
    QTest::keyClick(w, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

bool Escolhe(QComboBox *combo, const QString &codigo)
{
    if (!combo) {
        ADD_FAILURE() << "no combo to choose " << str(codigo) << " in";
        return false;
    }
    Mostra(combo);
    QStringList itens;
    for (int i = 0; i < combo->count(); ++i) {
        const QString t = combo->itemText(i);
        itens << t;
        if (t == codigo || t.startsWith(codigo + u'-') || t.startsWith(codigo + u' ')) {
            combo->setFocus(Qt::MouseFocusReason);
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            emit combo->textActivated(t);
            return true;
        }
    }
    ADD_FAILURE() << "the combo " << str(combo->objectName()) << " offers no " << str(codigo) << "; it offers "
                  << combo->count() << ": " << str(itens.mid(0, 30).join(QStringLiteral(" | ")));
    return false;
}

bool Clica(QAbstractButton *botao)
{
    if (!botao) {
        ADD_FAILURE() << "no button to click";
        return false;
    }
    Mostra(botao);
    if (!botao->isEnabled()) {
        ADD_FAILURE() << "the button " << str(botao->objectName()) << " \"" << str(botao->text()) << "\" is disabled";
        return false;
    }
    // A check or radio box is clicked on its box, at its left.
    const bool caixa = qobject_cast<QRadioButton *>(botao) || qobject_cast<QCheckBox *>(botao);
    const QPoint onde = caixa ? QPoint(botao->height() / 2, botao->height() / 2) : botao->rect().center();
    if (botao->isVisible())
        QTest::mouseClick(botao, Qt::LeftButton, {}, onde);
    else
        botao->click();
    return true;
}

bool Marca(TRadioGroup *grupo, const QString &item)
{
    if (!grupo) {
        ADD_FAILURE() << "no choice group for " << str(item);
        return false;
    }
    const QStringList itens = grupo->Itens();
    for (int i = 0; i < itens.size(); ++i) {
        if (itens[i].startsWith(item, Qt::CaseInsensitive))
            return Clica(grupo->Botao(i));
    }
    ADD_FAILURE() << "the group " << str(grupo->objectName()) << " offers no " << str(item) << "; it offers "
                  << str(itens.join(QStringLiteral(" | ")));
    return false;
}
