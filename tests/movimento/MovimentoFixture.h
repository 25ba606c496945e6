// A station's program folder with fresh copies of the template databases and
// every data module of the registry's write side over them: the main, query
// and write data modules, the movement data module and the history data
// module, created in the program's order on the embedded engine (or, for the
// client-station tests, through the test server).
#pragma once

#include "FbDatabase.h"
#include "TestSupport.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uDmMov.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class MovimentoTest : public ::testing::Test {
protected:
    static constexpr char kChave[] = "1A2B3C4D";
    static constexpr char kUsuario[] = "ANA";

    void SetUp() override;
    void TearDown() override;

    QString pasta() const { return m_pasta.path(); }
    // Connects the three databases, creates the modules in the program's
    // order, hands the in-use mark to the query module as the start does
    // and logs `usuario` in (empty: nobody).
    void conecta(const QString &usuario = QString::fromLatin1(kUsuario), bool servidor = false);
    // The server station itself, as the program starts it: its settings
    // name this machine, so that backup and restore run here; the modules
    // as the program creates them and `kUsuario` logged in.
    void conectaServidor();
    // The modules destroyed in the reverse order, their globals cleared.
    void desliga();
    // Statements run and committed through a connection of their own: what
    // another station writes.
    void executa(const QStringList &sqls, bool historico = false);
    void executa(const QString &sql, bool historico = false);
    // A value read through a connection of its own (what another station
    // sees: committed rows only); "<nenhuma>" when there is no row.
    QString valor(const QString &sql, bool historico = false);
    int conta(const QString &deOnde, bool historico = false);
    // Every row of a select, its columns joined by "|", rows in order.
    QStringList linhas(const QString &sql, bool historico = false);
    QString log() const;

    // Registry rows the tests build on.
    void gravaGestor(const QString &indgestor, const QString &codMun);
    void competencia(const QString &yyyymm);
    void municipio(const QString &codMun);
    void estabelecimento(const QString &unidadeId, const QString &volk, const QString &codMunGest,
                         const QString &nome = QStringLiteral("POSTO CENTRAL"));
    void profissional(const QString &profId, const QString &nome = QStringLiteral("MARIA DA SILVA"));
    // A link (lprax021) with its CBO and link code in the reference tables.
    void vinculo(const QString &unidadeId, const QString &profId, const QString &cbo = QStringLiteral("225125"),
                 const QString &indVinc = QStringLiteral("010101"));

    testsupport::ProgramFolder m_pasta;
    std::unique_ptr<testsupport::TempDir> m_pastaServidor;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    std::unique_ptr<TDmCadastros> cad;
    std::unique_ptr<TdmMov> mov;
    std::unique_ptr<TdmHistorico> hist;

private:
    struct Base {
        QString nome, usuario, senha;
    };
    Base base(bool historico) const;
    static void abre(db::Database &bd, const Base &b);
    // The query, write, movement and history modules over the main one, in
    // the program's order, and `usuario` logged in.
    void criaModulos(const QString &usuario);
    Base m_main, m_historico;
};
