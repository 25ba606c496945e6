// Shared pieces of the start's tests: a station's program folder with its
// settings files and template databases, statements on those databases, the
// seeding of users and of the manager, the messages the start shows, and a
// script that plays the user in front of the start's dialogs.
#pragma once

#include "TestSupport.h"
#include "uInicio.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

inline std::string str(const QString &s) { return s.toStdString(); }
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class TfrmDlgCadGestor;
class TfrmMainVolk;

// The folder with the empty VOLK.GDB, VOLKH.GDB and CEP.GDB of the build.
QString PastaModelos();

// The station key every test station uses.
inline constexpr char kChaveEstacao[] = "0A1B2C3D";

// One station: its program folder with ZARVO.INI, INSTALACAO.INI and the
// three databases.
class Estacao {
public:
    Estacao();
    QString pasta() const { return m_pasta.path(); } // with its trailing separator
    void escreve(const QString &nome, const QByteArray &texto) const { m_pasta.write(nome, texto); }
    // ZARVO.INI of the server station, databases in the program folder,
    // the history synchronised.
    void servidor() const;
    // A municipality in the history base, as a synchronisation leaves it.
    void historicoSincronizado() const;
    // ZARVO.INI of a client station of the test server, whose databases
    // are in `pastaBD`.
    void cliente(const QString &pastaBD) const;
    // Copies the three template databases into `destino` (default: here).
    void copiaBases(const QString &destino = QString()) const { m_pasta.copyDatabases(PastaModelos(), destino); }
    // Makes this the program folder of the process.
    void ativa() const { m_pasta.activate(); }
    QString volk() const { return pasta() + QStringLiteral("VOLK.GDB"); }

private:
    testsupport::ProgramFolder m_pasta;
};

// Statements on a database file through a connection of their own, on the
// embedded engine or through the test server.
void Executa(const QString &arquivo, const QStringList &sqls,
             testsupport::Engine motor = testsupport::Engine::Embedded);
QString Valor(const QString &arquivo, const QString &sql,
              testsupport::Engine motor = testsupport::Engine::Embedded);
// One statement with one text parameter, :v.
void ExecutaCom(const QString &arquivo, const QString &sql, const QString &v);
int Conta(const QString &arquivo, const QString &tabelaFiltro,
          testsupport::Engine motor = testsupport::Engine::Embedded);

// A manager row with municipality, name and type.
void GravaGestor(const QString &volk, const QString &codMun = QStringLiteral("355030"),
                 const QString &nome = QStringLiteral("SECRETARIA MUNICIPAL"),
                 const QString &tipo = QStringLiteral("1"));
// Users through the main data module, on the station's own databases.
struct UsuarioSemente {
    QString nome;
    QString senha;
    bool administrador = true;
    QStringList acessos;
};
void GravaUsuarios(const Estacao &e, const QList<UsuarioSemente> &usuarios);
// The PRAX account on the test server, with the installation's password.
void ContaNoServidor();

// What the start and its dialogs showed.
struct Mensagem {
    int tipo;          // the message box kind; 0 for a plain message box
    QString texto;
    QString usuario;   // the current user of the main data module then
};

// Plays the user: whenever the login dialog is shown and active it types
// the next pair of the list and presses OK (an empty list: Esc); when the
// main window shows, it runs the check given and closes it. Anything left
// open longer than the time limit is closed, and the test fails.
class Roteiro : public QObject {
public:
    Roteiro();
    ~Roteiro() override;
    void login(const QString &usuario, const QString &senha) { m_logins.push_back({usuario, senha}); }
    std::function<void(TfrmMainVolk &)> naJanelaPrincipal;
    // The manager set-up wizard, once active: this plays it (and must end
    // it); without it the wizard is cancelled.
    std::function<void(TfrmDlgCadGestor &)> noAssistente;

    int loginsVistos = 0;       // logins the dialog was shown for
    int assistentesVistos = 0;  // manager set-up wizards shown
    int mensagensIniciaisVistas = 0; // notices of the release shown (and read)
    // The notices closed with their own "&Fechar", which asks whether they
    // were all read (the test answers); else marked read and closed.
    bool fechaMensagensIniciais = false;
    QString usuarioAssistente;  // the current user while the last one showed
    QStringList processosVistos; // titles of the process windows started with "Ok"
    int tentativas = 0;         // presses of OK
    bool janelaPrincipal = false;

private:
    void passo();
    struct Par {
        QString usuario, senha;
    };
    std::deque<Par> m_logins;
    QTimer m_timer;
    QObject *m_ultimoLogin = nullptr;
    int m_ciclos = 0;
};

class InicioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the start on the station (activated first).
    TResultadoInicio inicia(const Estacao &e, const QString &formatoData = QStringLiteral("dd/MM/yyyy"),
                            const QString &arquivoPrograma = QString());
    QStringList textos() const;          // every message text, in order

    QList<Mensagem> mensagens;
};
