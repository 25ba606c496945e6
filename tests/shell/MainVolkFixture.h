// Shared pieces of the main window's tests: a station started as the
// program starts it (ZARVO.INI, the main data module's connection, the
// query and write modules), either the server station on the embedded
// engine or a client station reaching the databases through the Firebird
// server on 127.0.0.1; users through the main data module; the messages the
// window shows (answered by a script); and a hand that closes the next
// modal dialog.
#pragma once

#include "TestSupport.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uMainVolk.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class QWidget;

class MainVolkBase {
public:
    static constexpr char kChave[] = "1A2B3C4D";

    // `cliente`: a client station whose databases the Firebird server on
    // 127.0.0.1 serves; else the server station, embedded.
    void inicia(bool cliente);
    void encerra();

    // Statements on the registry database, committed, through a connection
    // of the test's own.
    void executa(const QStringList &sqls);
    void executa(const QString &sql) { executa(QStringList{sql}); }
    QString valor(const QString &sql);
    int conta(const QString &sql) { return valor(sql).toInt(); }
    void defineCompetencia(const QString &competencia);
    // Users through the main data module; the login through it too.
    void gravaUsuario(const QString &nome, const QString &senha, bool administrador,
                      const QStringList &acessos = {});
    void entra(const QString &nome, const QString &senha);

    // The main window, shown and activated, its notices of the release
    // read and closed.
    TfrmMainVolk *abreJanela();
    // The main window made and shown, as the program start shows it: the
    // activation runs as it would.
    TfrmMainVolk *criaJanela();
    // Drops the warning of a station without Java from `mensagens`.
    void semAvisoJava();

    // Every message shown, as (kind, text); a plain message box is kind 0.
    // Answers are taken from `respostas` in order; else OK (1).
    QList<QPair<int, QString>> mensagens;
    std::deque<int> respostas;
    // Called with each message before it is answered.
    std::function<void(int, const QString &)> aoMostrar;
    QStringList textos() const;

    // Runs `acao` on the next modal dialog as soon as it shows; `modais`
    // names every modal dialog met (its objectName).
    void aoAbrirModal(std::function<void(QWidget *)> acao);
    QStringList modais;

    // The visible top-level windows by objectName (the main window aside).
    QStringList janelasVisiveis() const;
    void fechaJanelas();

    // Lines added to ZARVO.INI and INSTALACAO.INI before the start reads
    // them (web access, the central servers).
    QByteArray iniExtra;
    QByteArray instalacaoExtra;

    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    std::unique_ptr<TDmCadastros> cad;
    std::unique_ptr<TfrmMainVolk> janela;
    bool encerrou = false;

private:
    testsupport::ProgramFolder m_pasta;
    std::unique_ptr<testsupport::TempDir> m_bases;
    QString m_volk;
    std::deque<std::function<void(QWidget *)>> m_acoes;
    friend struct VigiaMainVolk;
};

class MainVolkTest : public ::testing::Test, public MainVolkBase {
protected:
    void SetUp() override { inicia(false); }
    void TearDown() override { encerra(); }
};

// Closes a dialog as cancelled.
void FechaDialogo(QWidget *dialogo);

// The window that another folder registers under `classe` for `codigo` at
// the program's start, as the shell's own tests meet it: an empty dialog
// named after the class ("TfrmCadMant" is "frmCadMant"), made for the
// command like the real one. Taken back with RemoveRegistro.
void RegistraJanelaDeOutraPasta(int codigo, const QString &classe);
// The same for a routine that opens such a window modally (the history
// consultation's look-up, TfrmDlgSelVarH).
void RegistraRotinaDeOutraPasta(int codigo, const QString &rotina, const QString &classe);
