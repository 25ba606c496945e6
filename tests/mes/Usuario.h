// The user in front of the program, for the month driven through the
// windows: the program started in this process on an installation's folder
// as scripts/run starts it, every message box read as it is shown (and
// kept, so that a step fails with the window's own text) and answered with
// its button, every modal window the user meets played by the script queued
// for it, and the controls used as a user uses them: edits typed key by key,
// combo items chosen in the combo's list, the window's own buttons clicked,
// nothing disabled or hidden.
#pragma once

#include "Controles.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;
class TfrmMainVolk;

// What the manager's wizard records.
struct TGestorAssistente {
    int tipo = 0;          // index of the manager-type choice
    QString identificador, logradouro, bairro, cep, email;
    QString usuario, senha;
};

class Usuario : public QObject {
public:
    Usuario();
    ~Usuario() override;

    TGestorAssistente gestor;
    // The main window's part, once its first activation enabled the menus.
    std::function<void(TfrmMainVolk &)> naJanelaPrincipal;

    // Every message shown so far: the program's message boxes and the
    // library's.
    QStringList mensagens;
    // The next question (a message box with more than one button): the text
    // it must show and the caption of the button to answer it with. A box
    // with one button is read and closed with it; a question not announced
    // here, or another text, is a failure (answered with its escape button,
    // as the user who does not mean to go on).
    void responde(const QString &texto, const QString &botao);
    bool perguntasPendentes() const { return !m_respostas.empty(); }
    // The questions announced and not asked, forgotten (a step that stopped
    // before them).
    QStringList descartaPerguntas();
    // The messages since `marca` (a size of `mensagens`), one a line.
    QString desde(int marca) const;
    // Other windows met and closed (their titles).
    QStringList janelas;

    // Queues the script of the next modal window whose objectName or class
    // name is `nome`.
    void aoAbrir(const QString &nome, std::function<void(QWidget *)> acao);
    // The next look-up dialog: the row whose code (the CODIGO column, else
    // the first one) is `codigo`, chosen with a double click on its row.
    void escolheNaConsulta(const QString &codigo);
    void escolheNaConsulta(const QStringList &codigos); // any of them
    bool pendente() const { return !m_acoes.empty(); }

    // Runs the program's start on the installation (the program folder of
    // this process); the start's end status.
    int inicia(const QString &instalacao);

    // Counts of the batch windows of the library after their runs.
    QString advertencias, consistencia;

private:
    void passo();
    void trata(QWidget *modal);
    struct Acao {
        QString nome;
        std::function<void(QWidget *)> acao;
    };
    std::deque<Acao> m_acoes;
    struct Resposta {
        QString texto, botao;
    };
    std::deque<Resposta> m_respostas;
    QTimer m_timer;
    bool m_principal = false;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_desde;
};

