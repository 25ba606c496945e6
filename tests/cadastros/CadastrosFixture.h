// The write module's tests: a station's program folder with fresh copies of
// the template databases (served by the embedded engine or by the test
// server on 127.0.0.1), the five data modules over them with a logged-in
// user, the reference rows of the fixture establishment, and dumps of the
// databases to compare.
#pragma once

#include "FbDatabase.h"
#include "TestSupport.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uDmMov.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// The fixture establishment: every list and service module filled, one row
// each (two incentives, three referenced services), under kUnidade.
inline constexpr char kUnidade[] = "3550302077345";
inline constexpr char kUsuario[] = "TESTE";
TEstabelecimento EstabelecimentoExemplo();

class CadastrosBase {
public:
    void inicia(testsupport::Engine motor);
    void encerra();

    QString pasta() const { return m_pasta.path(); }
    // Statements on the registry (or history) database, committed.
    void executa(const QStringList &sqls, bool historico = false);
    void executa(const QString &sql, bool historico = false) { executa(QStringList{sql}, historico); }
    QString valor(const QString &sql, bool historico = false);
    int conta(const QString &sql, bool historico = false) { return valor(sql, historico).toInt(); }
    // Every row of one table, one line each ("col=value|..."), sorted; with
    // `mascara`, today's dates and the validation time are masked.
    QStringList linhas(const QString &tabela, bool historico = false, bool mascara = true);
    // The registry tables of an establishment (lprax004 and the satellite
    // tables the save writes), one block per table.
    QString despejoCadastro();
    // Every table of the database.
    QString despejoCompleto(bool historico);
    // The error log written so far.
    QString log() const;
    // Compares with tests/fixtures/cadastros/<nome> (rewritten instead when
    // ZARVO_GRAVA_ESPERADOS is set).
    void comparaEsperado(const QString &nome, const QString &texto);

    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    std::unique_ptr<TdmMov> mov;
    std::unique_ptr<TdmHistorico> hist;
    std::unique_ptr<TDmCadastros> cad;

private:
    testsupport::ProgramFolder m_pasta;
};

class CadastrosTest : public ::testing::Test, public CadastrosBase {
protected:
    void SetUp() override { inicia(testsupport::Engine::Embedded); }
    void TearDown() override { encerra(); }
};

class CadastrosMotorTest : public ::testing::TestWithParam<testsupport::Engine>, public CadastrosBase {
protected:
    void SetUp() override { inicia(GetParam()); }
    void TearDown() override { encerra(); }
};
