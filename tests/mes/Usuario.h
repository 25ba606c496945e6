// The user in front of the program, for the month driven through the
// windows: the program started in this process on an installation's folder
// as scripts/run starts it, every message box answered (and kept, so that a
// step fails with the window's own text), every modal window the user meets
// played by the script queued for it, and the controls used as a user uses
// them: edits typed key by key, combo items chosen among those the combo
// offers, the window's own buttons clicked.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QAbstractButton;
class QComboBox;
class QDate;
class QLineEdit;
class QWidget;
class TfrmMainVolk;
class TRadioGroup;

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
    // The messages since `marca` (a size of `mensagens`), one a line.
    QString desde(int marca) const;
    // Other windows met and closed (their titles).
    QStringList janelas;

    // Queues the script of the next modal window whose objectName or class
    // name is `nome`.
    void aoAbrir(const QString &nome, std::function<void(QWidget *)> acao);
    // The next look-up dialog: the row whose code (the CODIGO column, else
    // the first one) is `codigo`, chosen with a double click.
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
    QTimer m_timer;
    bool m_principal = false;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_desde;
};

// The controls, as the user uses them (each one a test failure, with what
// the control offered, when it cannot be used).
void Mostra(QWidget *w);   // the pages that hold it brought to the front
void Digita(QLineEdit *e, const QString &texto);
void DigitaData(QLineEdit *e, const QDate &data);
void Sai(QWidget *w);      // the focus moves on, so its exit runs
bool Escolhe(QComboBox *combo, const QString &codigo);
bool Clica(QAbstractButton *botao);
bool Marca(TRadioGroup *grupo, const QString &item); // the item whose text begins with `item`
// Waits for the events of the window system (a window shown, activated).
void Espera(int ms = 50);
