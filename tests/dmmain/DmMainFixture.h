// Shared pieces of the main data module's tests: the template databases, a
// station's program folder with its settings files, and the messages the
// module shows.
#pragma once

#include "FbDatabase.h"
#include "TestSupport.h"
#include "uDmMain.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

inline std::string str(const QString &s) { return s.toStdString(); }
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Fresh databases built once per test program by the schema code: the
// tables and initial rows, without keys or indexes.
QString PastaBasesNovas();
// The folder with the empty VOLK.GDB, VOLKH.GDB and CEP.GDB: the build's
// templates when they are there, else built once from the schema code.
QString PastaModelos();

// One station: its program folder with ZARVO.INI, INSTALACAO.INI and the
// four required files.
class Estacao {
public:
    QString pasta() const { return m_pasta.path(); } // with its trailing separator
    void escreve(const QString &nome, const QByteArray &texto) const { m_pasta.write(nome, texto); }
    void escreveIni(const QByteArray &texto) const { escreve(QStringLiteral("ZARVO.INI"), texto); }
    // INSTALACAO.INI with this station key (and more lines when given).
    void defineChave(const QString &chave, const QByteArray &outras = QByteArray()) const;
    // Copies the three template databases into `destino` (default: here).
    void copiaBases(const QString &destino = QString()) const { m_pasta.copyDatabases(PastaModelos(), destino); }
    // Makes this the program folder of the process.
    void ativa() const { m_pasta.activate(); }
    QString log() const;                 // zarvo_erro.log as text
private:
    testsupport::ProgramFolder m_pasta;
};

// Creates or changes the database account on the test server.
void ContaNoServidor(const QString &senha);

// A station of the lock tests in a process of its own: this test program
// started again with kVariavelEstacao naming the station's program folder.
// It connects, says "pronta", then answers each line "toma <code>" or
// "solta <code>" of its input with "1" or "0" (BloqueiaFuncao mode 1 or 3),
// until its input ends. Returns the exit status.
inline constexpr char kVariavelEstacao[] = "ZARVO_TESTE_ESTACAO";
int EstacaoDeBloqueio(const QString &pasta);

// Another station: this test program run again on the station's folder
// (EstacaoDeBloqueio), connected until the object goes.
class OutraEstacao {
public:
    explicit OutraEstacao(const Estacao &e);
    ~OutraEstacao();
    void ordena(const char *ordem, int funcao);
    // The next line it writes ("<sem resposta>" when none comes).
    QString resposta();
private:
    QProcess m_processo;
};

// A restore in a process of its own: this test program started again with
// kVariavelRestauracao naming the station's program folder, kVariavelArquivo
// the archive and kVariavelEtapa the step of the restore at which the
// process kills itself (SIGKILL, as a crash or a kill -9 would). Without the
// step reached it restores to the end: exit status 0 when the restore
// succeeded.
inline constexpr char kVariavelRestauracao[] = "ZARVO_TESTE_RESTAURACAO";
inline constexpr char kVariavelArquivo[] = "ZARVO_TESTE_ARQUIVO";
inline constexpr char kVariavelEtapa[] = "ZARVO_TESTE_ETAPA";
int EstacaoDeRestauracao(const QString &pasta);

// What MensagemPadrao was asked to show while a test ran.
struct Mensagem {
    int tipo;
    QString texto;
};

class DmMainTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A server station (Maquina=localhost) whose databases sit in its own
    // program folder, connected through DataModuleCreate.
    std::unique_ptr<TdmMain> conectaServidor(Estacao &e);
    // A scalar read through a connection of its own to the database file.
    static QString valor(const QString &nomeBase, const QString &sql);
    static int conta(const QString &nomeBase, const QString &sql);
    static void executa(const QString &nomeBase, const QString &sql);

    QList<Mensagem> mensagens;
};
