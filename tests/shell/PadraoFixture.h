// Shared pieces of the record editors' tests: a station's program folder
// with fresh copies of the template databases (served by the embedded
// engine or by the test server on 127.0.0.1), the main, query and write
// modules over them with a logged-in user, the shared lookup dialog, the
// messages the editors show (answered by a script), and a hand that closes
// the next modal dialog the way a user would.
#pragma once

#include "TestSupport.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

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

// The user every editor test logs in with, an administrator.
inline constexpr char kUsuarioTeste[] = "ADMIN";
inline constexpr char kSenhaTeste[] = "SENHA1";

class PadraoBase {
public:
    void inicia(testsupport::Engine motor);
    void encerra();

    QString pasta() const { return m_pasta.path(); }
    // Statements on the registry database, committed, through a connection
    // of the test's own beside the modules'.
    void executa(const QStringList &sqls);
    void executa(const QString &sql) { executa(QStringList{sql}); }
    QString valor(const QString &sql);
    int conta(const QString &sql) { return valor(sql).toInt(); }
    // Users through the main data module; the login through it too.
    void gravaUsuario(const QString &nome, const QString &senha, bool administrador,
                      const QStringList &acessos = {});
    bool entra(const QString &nome, const QString &senha);

    // Every message the editors showed, as (kind, text); a PerguntaSimNao
    // question is kind 5. Answers are taken from `respostas` in order; when
    // it is empty, OK (1) or, for a yes/no question, "Sim" (6).
    QList<QPair<int, QString>> mensagens;
    std::deque<int> respostas;
    QStringList textos() const;

    // Runs `acao` on the next modal dialog as soon as it is shown (then the
    // dialog is expected to close); `vistos` counts the dialogs it met.
    void aoAbrirModal(std::function<void(QWidget *)> acao);
    int vistos = 0;

    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    std::unique_ptr<TDmCadastros> cad;
    testsupport::Engine motor = testsupport::Engine::Embedded;

private:
    testsupport::ProgramFolder m_pasta;
    std::deque<std::function<void(QWidget *)>> m_acoes;
};

class PadraoTest : public ::testing::Test, public PadraoBase {
protected:
    void SetUp() override { inicia(testsupport::Engine::Embedded); }
    void TearDown() override { encerra(); }
};

// Closes a lookup dialog as the user would: Esc gives mrCancel; Escolhe
// picks the row whose CODIGO is `codigo` and double-clicks it.
void CancelaConsulta(QWidget *dialogo);
void EscolheNaConsulta(QWidget *dialogo, const QString &codigo);
