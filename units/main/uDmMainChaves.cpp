// TdmMain: dropping and rebuilding the keys and indexes of the main and
// history databases, for the bulk operations that replace whole tables
// (history synchronisation, database upgrade, base load, municipalities
// import). The callers show the progress and stop their chain at the first
// False.
//
// Each statement runs and commits on its own, outside the update
// transaction, so the keys handled before a failure stay in effect and a
// caller's pending writes are never committed by these routines.
#include "uDmMain.h"
#include "uLogErro.h"
#include "uSchemaChaves.h"

#include <exception>

namespace keys {

namespace {

// The statement text without its terminator, as the server takes it.
QString withoutTerminator(const QString &sql)
{
    QString s = sql.trimmed();
    while (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    return s;
}

// Why a definition failed, as the codes after the server's first one
// ("unsuccessful metadata update", the same for every failing definition)
// say it.
constexpr long kConstraintNotFound = 336068738;   // "Constraint ... does not exist."
constexpr long kIndexNotFound = 336068656;        // isc_dyn_index_not_found: "Index not found"
constexpr long kTableNotFound = 336397206;        // isc_dsql_table_not_found: "Table ... does not exist"

// True when the drop or activation failed because its object is not there.
bool objectMissing(const Statement &st, const db::Error &e)
{
    const QList<long> codes = e.gdsCodes();
    switch (st.kind) {
    case Statement::DropConstraint:
        return codes.contains(kConstraintNotFound) || codes.contains(kTableNotFound);
    case Statement::DropIndex:
    case Statement::ActivateIndex:
        return codes.contains(kIndexNotFound);
    case Statement::AddConstraint:
    case Statement::CreateIndex:
        break;
    }
    return false;
}

// A failure that the rule allows to skip: the upper-cased server message
// holds the rule's text, or a drop or an activation names an object that is
// not there.
bool skippable(const Statement &st, const db::Error &e, const RunRule &rule)
{
    if (rule.skip == RunRule::SkipEverything)
        return true;
    if (rule.skip != RunRule::SkipMissing)
        return false;
    return e.message().toUpper().contains(rule.skipText) || objectMissing(st, e);
}

void runOne(db::Database &base, const Statement &st)
{
    db::Transaction tr(&base);
    tr.start();
    try {
        db::Query q(&base, &tr);
        q.setSql(withoutTerminator(st.sql));
        q.exec();
        q.close();
        tr.commit();
    } catch (...) {
        if (tr.active()) {
            try {
                tr.rollback();
            } catch (...) {
            }
        }
        throw;
    }
}

RunRule rule(RunRule::Skip skip, const char *skipText, const char *prefix, const QString &separator)
{
    RunRule r;
    r.skip = skip;
    r.skipText = QString::fromLatin1(skipText);
    r.logPrefix = QString::fromLatin1(prefix);
    r.separator = separator;
    return r;
}

const QString kSeparatorColon = QStringLiteral(" : ");
const QString kSeparatorCr = QStringLiteral("\r");

} // namespace

RunRule ruleExcluiFKs() { return rule(RunRule::SkipMissing, "DOES NOT EXIST", "uDmMain 105 - ", kSeparatorColon); }
RunRule ruleCriaFKs() { return rule(RunRule::SkipNothing, "", "uDmMain 106 - ", kSeparatorColon); }
RunRule ruleExcluiPKs() { return rule(RunRule::SkipMissing, "DOES NOT EXIST", "uDmMain 1001 ", kSeparatorCr); }
RunRule ruleCriaPKs() { return rule(RunRule::SkipMissing, "INDEX NOT FOUND", "uDmMain 1002 ", kSeparatorCr); }
RunRule ruleRecriaIDXs() { return rule(RunRule::SkipMissing, "INDEX NOT FOUND", "uDmMain 1004 ", kSeparatorCr); }
RunRule ruleRecriaPKsH() { return rule(RunRule::SkipEverything, "", "", QString()); }
RunRule ruleRecriaIDXsH()
{
    return rule(RunRule::SkipMissing, "INDEX NOT FOUND", "uDmMain - RecriaIDXsH - 001 - ", kSeparatorCr);
}

bool runStatements(db::Database &base, const QList<Statement> &statements, const RunRule &rule)
{
    for (const Statement &st : statements) {
        QString message;
        try {
            runOne(base, st);
            continue;
        } catch (const db::Error &e) {
            if (skippable(st, e, rule))
                continue;
            message = e.message();
        } catch (const std::exception &e) {
            if (rule.skip == RunRule::SkipEverything)
                continue;
            message = QString::fromLocal8Bit(e.what());
        } catch (...) {
            if (rule.skip == RunRule::SkipEverything)
                continue;
            message = QStringLiteral("erro desconhecido");
        }
        if (!rule.logPrefix.isEmpty()) {
            try {
                GravaLogErro(rule.logPrefix + st.sql + rule.separator + message);
            } catch (...) {
                // The log could not be written; the failure is still reported.
            }
        }
        return false;
    }
    return true;
}

bool createKeysAndIndexes(db::Database &mainDb, db::Database &historyDb)
{
    if (!runStatements(mainDb, primaryKeyAdditions(), ruleCriaPKs()))
        return false;
    if (!runStatements(mainDb, foreignKeyAdditions(), ruleCriaFKs()))
        return false;
    if (!runStatements(mainDb, indexRebuild(), ruleRecriaIDXs()))
        return false;
    runStatements(historyDb, historyPrimaryKeyRebuild(), ruleRecriaPKsH());
    return runStatements(historyDb, historyIndexRebuild(), ruleRecriaIDXsH());
}

} // namespace keys

bool TdmMain::ExcluiFKs()
{
    return keys::runStatements(ibDbMain, keys::foreignKeyDrops(), keys::ruleExcluiFKs());
}

bool TdmMain::CriaFKs()
{
    return keys::runStatements(ibDbMain, keys::foreignKeyAdditions(), keys::ruleCriaFKs());
}

bool TdmMain::ExcluiPKs()
{
    return keys::runStatements(ibDbMain, keys::primaryKeyDrops(), keys::ruleExcluiPKs());
}

bool TdmMain::CriaPKs()
{
    return keys::runStatements(ibDbMain, keys::primaryKeyAdditions(), keys::ruleCriaPKs());
}

bool TdmMain::RecriaIDXs()
{
    return keys::runStatements(ibDbMain, keys::indexRebuild(), keys::ruleRecriaIDXs());
}

bool TdmMain::RecriaPKsH()
{
    // Every failure is passed over: a key that cannot be dropped or added
    // stays as it was.
    keys::runStatements(ibDbHistorico, keys::historyPrimaryKeyRebuild(), keys::ruleRecriaPKsH());
    return true;
}

bool TdmMain::RecriaIDXsH()
{
    return keys::runStatements(ibDbHistorico, keys::historyIndexRebuild(), keys::ruleRecriaIDXsH());
}
