// Plays the user inside the real program, driven by its environment:
//   ZARVO_PILOTO_USUARIO, ZARVO_PILOTO_SENHA  the login typed once;
//   ZARVO_PILOTO_SAIDA  the object name of the main window's action or
//                       button chosen once its menus are enabled;
//   ZARVO_PILOTO_SINAL  when set, a file whose existence the choice waits
//                       for after "janela principal" is told.
// Every message box is answered with its first button, except the exit
// question, answered with ZARVO_PILOTO_RESPOSTA ("OK" unless set); a process
// dialog is started with its "Ok". What it sees and does goes to the error
// stream as lines "piloto: ...".
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace {

void Conta(const QString &linha)
{
    std::fprintf(stderr, "piloto: %s\n", linha.toUtf8().constData());
    std::fflush(stderr);
}

QString Ambiente(const char *nome, const QString &padrao = QString())
{
    return qEnvironmentVariableIsSet(nome) ? qEnvironmentVariable(nome) : padrao;
}

QWidget *JanelaPrincipal()
{
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (janela->objectName() == QLatin1String("frmMainVolk"))
            return janela;
    }
    return nullptr;
}

class Piloto : public QObject {
public:
    Piloto()
    {
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, &Piloto::Passo);
        m_timer.start();
    }

private:
    // Each answer is posted: a click that opens a dialog runs its own loop,
    // in which the next steps must still run.
    static void Depois(QObject *alvo, std::function<void()> f)
    {
        QTimer::singleShot(0, alvo, std::move(f));
    }

    void Passo()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal == m_tratado)
            return;
        if (auto *caixa = qobject_cast<QMessageBox *>(modal)) {
            m_tratado = caixa;
            const QString texto = caixa->text();
            Conta(QStringLiteral("mensagem %1").arg(texto));
            const bool saida = texto.contains(QLatin1String("Confirma saída ?"));
            const QString resposta = Ambiente("ZARVO_PILOTO_RESPOSTA", QStringLiteral("OK"));
            QAbstractButton *botao = nullptr;
            const auto botoes = caixa->buttons();
            for (QAbstractButton *b : botoes) {
                if (saida ? b->text() == resposta : caixa->buttonRole(b) == QMessageBox::AcceptRole
                                                          || caixa->buttonRole(b) == QMessageBox::YesRole)
                    botao = b;
            }
            if (botao) {
                Conta(QStringLiteral("responde %1").arg(botao->text()));
                QPointer<QAbstractButton> b(botao);
                Depois(caixa, [b] {
                    if (b)
                        b->click();
                });
            }
            return;
        }
        if (modal && modal->objectName() == QLatin1String("frmDlgSenha") && modal->isActiveWindow()) {
            if (m_logado)
                return;
            auto *usuario = modal->findChild<QLineEdit *>(QStringLiteral("edtNmUsuario"));
            auto *senha = modal->findChild<QLineEdit *>(QStringLiteral("edtSenha"));
            auto *ok = modal->findChild<QAbstractButton *>(QStringLiteral("suiBtnGravar"));
            if (!usuario || !senha || !ok)
                return;
            m_logado = true;
            m_tratado = modal;
            usuario->setText(Ambiente("ZARVO_PILOTO_USUARIO"));
            senha->setText(Ambiente("ZARVO_PILOTO_SENHA"));
            Conta(QStringLiteral("login"));
            QPointer<QAbstractButton> b(ok);
            Depois(modal, [b] {
                if (b)
                    b->click();
            });
            return;
        }
        // A process the program offers (the upgrade of an older base, the
        // history's catch-up) is started as the user starts it, with "Ok".
        if (modal && modal->objectName() == QLatin1String("frmDlgExecProcessos") && modal->isActiveWindow()) {
            auto *ok = modal->findChild<QAbstractButton *>(QStringLiteral("suiBtnGravar"));
            if (!ok)
                return;
            m_tratado = modal;
            Conta(QStringLiteral("processo %1").arg(modal->windowTitle()));
            QPointer<QAbstractButton> b(ok);
            Depois(modal, [b] {
                if (b)
                    b->click();
            });
            return;
        }
        if (modal && modal->objectName() == QLatin1String("frmDlgMensagensIniciais") && modal->isActiveWindow()) {
            m_tratado = modal;
            Conta(QStringLiteral("avisos"));
            auto *fechar = modal->findChild<QAbstractButton *>(QStringLiteral("suiBtnFechar"));
            QPointer<QAbstractButton> b(fechar);
            Depois(modal, [b] {
                if (b)
                    b->click();
            });
            return;
        }
        if (modal || m_saiu)
            return;
        // The main window, once its first activation enabled the menus.
        QWidget *principal = JanelaPrincipal();
        if (!principal || !principal->isVisible() || principal->property("Tag").toInt() != 1)
            return;
        const QString nome = Ambiente("ZARVO_PILOTO_SAIDA");
        if (nome.isEmpty())
            return;
        if (!m_viuPrincipal) {
            m_viuPrincipal = true;
            Conta(QStringLiteral("janela principal"));
        }
        const QString sinal = Ambiente("ZARVO_PILOTO_SINAL");
        if (!sinal.isEmpty() && !QFileInfo::exists(sinal))
            return;
        m_saiu = true;
        if (auto *acao = principal->findChild<QAction *>(nome)) {
            Conta(QStringLiteral("escolhe %1").arg(acao->text()));
            QPointer<QAction> a(acao);
            Depois(principal, [a] {
                if (a)
                    a->trigger();
            });
        } else if (auto *botao = principal->findChild<QAbstractButton *>(nome)) {
            Conta(QStringLiteral("escolhe %1").arg(botao->text()));
            QPointer<QAbstractButton> b(botao);
            Depois(principal, [b] {
                if (b)
                    b->click();
            });
        } else {
            Conta(QStringLiteral("sem %1").arg(nome));
        }
    }

    QTimer m_timer;
    QPointer<QWidget> m_tratado;
    bool m_logado = false;
    bool m_saiu = false;
    bool m_viuPrincipal = false;
};

} // namespace

class PilotoPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "piloto.json")
public:
    QObject *create(const QString &chave, const QString &) override
    {
        if (chave.compare(QLatin1String("zarvopiloto"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new Piloto;
    }
};

#include "Piloto.moc"
