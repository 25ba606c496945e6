// The data corrections and bed corrections run on fresh databases without
// keys, as the upgrade runs them (it creates the keys afterwards): the three
// databases built from the schema code once per test program and copied
// into each test's program folder, with the main and history data modules
// connected to them. Rows go in and come out through connections of their
// own, every value a parameter.
#pragma once

#include "FbDatabase.h"
#include "TestSupport.h"
#include "uDmHistorico.h"
#include "uDmMain.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// The fresh databases of the suite's main fixture (DmMainFixture.cpp).
QString PastaBasesNovas();

namespace correcoes_teste {

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

// The folder with VOLK.GDB, VOLKH.GDB and CEP.GDB without keys.
QString PastaBasesSemChaves();

} // namespace correcoes_teste

class CorrecoesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A row of `tabela` with these columns (an invalid variant is null).
    void insere(const char *tabela, correcoes_teste::Valores valores, bool historico = false);
    // A statement with its values, committed at once.
    void executa(const QString &sql, correcoes_teste::Valores valores = {}, bool historico = false);
    // Every row of a select, its columns joined by "|" (null: empty).
    QStringList linhas(const QString &sql, correcoes_teste::Valores valores = {}, bool historico = false);
    QString valor(const QString &sql, correcoes_teste::Valores valores = {}, bool historico = false);
    int conta(const char *tabela, bool historico = false);
    QString log() const;
    QString arquivo(bool historico) const;

    testsupport::ProgramFolder m_pasta;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmHistorico> hist;
};
