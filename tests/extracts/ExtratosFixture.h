// A station's program folder with fresh copies of the template databases,
// the main and query data modules connected to them on the embedded engine
// as the ones the extracts reach, and the extracts' fixture registry.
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
inline QString ql(const char *s) { return QString::fromUtf8(s); }

struct Mensagem {
    int tipo;
    QString texto;
};

class ExtratosTest : public ::testing::Test {
public:
    // Runs statements on the registry and commits.
    void executa(const QStringList &sqls);
    void executa(const QString &sql) { executa(QStringList{sql}); }

protected:
    void SetUp() override;
    void TearDown() override;

    QString pasta() const { return m_pasta.path(); }
    // The fixture registry of tests/fixtures/extracts/base.sql.
    void povoa();

    testsupport::ProgramFolder m_pasta;
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> cons;
    QList<Mensagem> mensagens;
};

// The lines of a text file in Windows-1252, without their CR LF.
QStringList LinhasArquivo(const QString &arquivo);
// The files of a folder, sorted.
QStringList ArquivosDaPasta(const QString &pasta);
