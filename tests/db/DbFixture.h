// A fresh database per test, served by the embedded engine or by the private
// server on 127.0.0.1 (the suites run over both).
#pragma once

#include "FbDatabase.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using testsupport::Engine;

class DbTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        target = testsupport::createDatabase(dir, GetParam());
        target.configure(db);
        db.open();
        tr.start();
    }

    // Runs DDL and setup statements, committed.
    void ddl(const QString &script)
    {
        db::Transaction t(&db);
        t.start();
        db::Script s(&db, &t);
        ASSERT_TRUE(s.run(script)) << s.failedStatement().toStdString() << ": " << s.errorMessage().toStdString();
        t.commit();
    }

    // The single value of a one-row query, as text.
    QString scalar(const QString &sql, db::Transaction *t = nullptr)
    {
        db::Query q(&db, t ? t : &tr);
        q.setSql(sql);
        q.open();
        return q.eof() ? QStringLiteral("<no row>") : q.asString(0);
    }

    // A second attachment to the same database.
    void openSecond(db::Database &other) const
    {
        target.configure(other);
        other.open();
    }

    testsupport::TempDir dir;
    testsupport::TestDatabase target;
    db::Database db;
    db::Transaction tr{ &db };
};

inline std::string engineParamName(const ::testing::TestParamInfo<Engine> &info)
{
    return testsupport::engineName(info.param);
}

#define ZARVO_OVER_ENGINES(Suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(Engine::Embedded, Engine::Server), \
                             engineParamName)

inline std::string str(const QString &s) { return s.toStdString(); }

// Readable QStrings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
