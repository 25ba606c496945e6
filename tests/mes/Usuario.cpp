#include "Usuario.h"

#include "uComponentes.h"
#include "uDlgCadGestor.h"
#include "uDlgExecProcessos.h"
#include "uDlgMensagensIniciais.h"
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
    // No message hook: every box is shown, and read and answered in trata.
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &Usuario::passo);
    m_timer.start();
}

Usuario::~Usuario()
{
    for (const Resposta &r : m_respostas)
        ADD_FAILURE() << "the question \"" << str(r.texto) << "\" was not asked";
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

void Usuario::responde(const QString &texto, const QString &botao)
{
    // As the box shows it: its line breaks are line feeds.
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    m_respostas.push_back({t, botao});
}

QStringList Usuario::descartaPerguntas()
{
    QStringList textos;
    for (const Resposta &r : m_respostas)
        textos << r.texto;
    m_respostas.clear();
    return textos;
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
                // Scrolled to, then double-clicked on its row (in its first
                // column shown).
                int coluna = 0;
                while (coluna + 1 < lista->columnCount() && dlg->DBGrid1->isColumnHidden(coluna))
                    ++coluna;
                const QModelIndex i = lista->index(l, coluna);
                dlg->DBGrid1->scrollTo(i);
                if (!Alcanca(dlg->DBGrid1, QStringLiteral("double-click ") + valor)) {
                    dlg->reject();
                    return;
                }
                // The double click: its first click picks the row, the
                // second opens it.
                const QPoint onde = dlg->DBGrid1->visualRect(i).center();
                QTest::mouseClick(dlg->DBGrid1->viewport(), Qt::LeftButton, {}, onde);
                QTest::mouseDClick(dlg->DBGrid1->viewport(), Qt::LeftButton, {}, onde);
                if (dlg->isVisible()) {
                    ADD_FAILURE() << "the look-up \"" << str(w->windowTitle()) << "\" stayed open after the double "
                                  << "click on " << str(valor) << ": " << EstadoDoControle(dlg->DBGrid1);
                    dlg->reject();
                }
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
                responde(QStringLiteral("Confirma saída ?"), QStringLiteral("OK"));
                Clica(frmMainVolk->ToolButton4);
            }
        });
    }
}

void Usuario::trata(QWidget *modal)
{
    // A message box: read; with one button closed with it, a question
    // answered as the test announced it.
    if (auto *caixa = qobject_cast<QMessageBox *>(modal)) {
        const QString texto = caixa->text();
        mensagens << texto;
        const QList<QAbstractButton *> botoes = caixa->buttons();
        QStringList legendas;
        for (QAbstractButton *b : botoes)
            legendas << b->text();
        QAbstractButton *resposta = botoes.size() == 1 ? botoes.first() : nullptr;
        if (botoes.size() > 1) {
            if (m_respostas.empty()) {
                ADD_FAILURE() << "a question not expected: \"" << str(texto) << "\" ("
                              << str(legendas.join(u'/')) << ")";
            } else {
                const Resposta r = m_respostas.front();
                m_respostas.pop_front();
                // A text announced up to "…" is the beginning of the text
                // shown (the rest names what the window read).
                if (r.texto.endsWith(u'…'))
                    EXPECT_TRUE(texto.startsWith(r.texto.chopped(1)))
                        << "the question shown: \"" << str(texto) << "\", expected: \"" << str(r.texto) << "\"";
                else
                    EXPECT_EQ(str(texto), str(r.texto)) << "the question shown";
                for (QAbstractButton *b : botoes)
                    if (b->text() == r.botao)
                        resposta = b;
                if (!resposta)
                    ADD_FAILURE() << "the question \"" << str(texto) << "\" offers no " << str(r.botao) << " but "
                                  << str(legendas.join(u'/'));
            }
            if (!resposta)
                resposta = caixa->escapeButton();
        }
        if (resposta && Clica(resposta))
            return;
        ADD_FAILURE() << "the message box \"" << str(texto) << "\" could not be answered";
        caixa->done(QMessageBox::Cancel);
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
        responde(QStringLiteral("ATENÇÂO : Sr. Gestor, \rÉ muito importante a leitura de todas as mensagens de acesso "
                                "ao sistema.\r\rTodas as mensagens da nova versão já foram lidas ?"),
                 QStringLiteral("Sim"));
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
