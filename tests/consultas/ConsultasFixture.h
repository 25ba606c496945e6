// A station's program folder with fresh copies of the template databases,
// the main data module connected to them on the embedded engine and the
// query data module over it.
#pragma once

#include "FbDatabase.h"
#include "TestSupport.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// The tests' texts are written in UTF-8, the registry's accents among them.
inline QString ql(const char *s) { return QString::fromUtf8(s); }

struct Mensagem {
    int tipo;
    QString texto;
};

class ConsultasTest : public ::testing::Test {
protected:
    static constexpr char kChave[] = "1A2B3C4D";

    void SetUp() override;
    void TearDown() override;

    QString pasta() const { return m_pasta.path(); }
    // Connects the three databases and creates the query module (without
    // running its creation event).
    void conecta();
    // Connects and makes the query module the one the routines reach
    // through dmConsultas.
    void conectaGlobal();
    // Runs statements on the registry (or history) database and commits.
    void executa(const QString &sql, bool historico = false);
    void executa(const QStringList &sqls, bool historico = false);
    // A manager row with every column named "<column>-v" but those given.
    void gravaGestor(const QString &indcadastr, const QString &indgestor, const QString &codMun,
                     bool historico = false);

    testsupport::ProgramFolder m_pasta;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    QList<Mensagem> mensagens;
};
