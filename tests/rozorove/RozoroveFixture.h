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

    // Runs the statements of a fixture file (one per line; "--" lines are
    // comments), a row already there left as it is.
    void executaArquivo(const QString &arquivo);
    // The reference rows that the consistent rows below stand on: the shared
    // reference rows (without their professional) and the lists and the
    // maintaining entity of the fixture establishment. Once, before them.
    void referenciasConsistentes();
    // The fixture establishment (consistencia/estabelecimento.sql) under
    // another id, without its link: the criticism rules find nothing in it
    // once it has a link of a consistent professional.
    QStringList comandosEstabelecimentoConsistente(const QString &unidadeId, const QString &statusmov,
                                                   const QString &motivo = QString());
    void estabelecimentoConsistente(const QString &unidadeId, const QString &statusmov,
                                    const QString &motivo = QString())
    {
        executa(comandosEstabelecimentoConsistente(unidadeId, statusmov, motivo));
    }
    // A professional with the personal data the professional rules find
    // nothing in (those of consistencia/profissional.sql) and a CPF of his
    // own.
    QString comandoProfissionalConsistente(const QString &profId, const QString &statusmov);
    void profissionalConsistente(const QString &profId, const QString &statusmov)
    {
        executa(comandoProfissionalConsistente(profId, statusmov));
    }

    QStringList textos() const;

    testsupport::ProgramFolder m_pasta;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    QList<Exibida> exibidas;
    int m_cpfs = 0;
};
