// The consistency library's code on a station of its own: a program folder
// with fresh copies of the template databases, the library's main data
// module (created as the library creates it) and query data module as the
// current ones, and what the library showed.
#pragma once

#include "FbDatabase.h"
#include "TestSupport.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// One message the library showed: its caption ("ZARVO" for the standard
// box, empty for a plain message) and its text.
struct Exibida {
    QString titulo;
    QString texto;
};

class RozoroveTest : public ::testing::Test {
protected:
    static constexpr char kChave[] = "1A2B3C4D";

    void SetUp() override;
    void TearDown() override;

    QString pasta() const { return m_pasta.path(); }
    QString base() const { return pasta() + QStringLiteral("VOLK.GDB"); }
    // Creates the modules and connects them (DataModuleCreate).
    void conecta();
    // Frees them.
    void desconecta();

    // Statements and reads on a connection of their own.
    void executa(const QStringList &sqls);
    void executa(const QString &sql) { executa(QStringList{sql}); }
    QString valor(const QString &sql);
    int conta(const QString &tabelaCondicao);
    QStringList coluna(const QString &sql);

    // Registry rows of the fixtures (all texts as given).
    void estabelecimento(const QString &unidadeId, const QString &statusmov, const QString &motivo = QString());
    void profissional(const QString &profId, const QString &statusmov);
    void vinculo(const QString &unidadeId, const QString &profId, const QString &cbo, const QString &statusmov);
    void ocupacao(const QString &cbo);

    QStringList textos() const;

    testsupport::ProgramFolder m_pasta;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    QList<Exibida> exibidas;
};
