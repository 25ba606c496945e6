// Primary keys, foreign keys and indexes of the main database (VOLK.GDB) and
// of the history database (VOLKH.GDB): the fixed lists, the definition
// statements built from them, and the statement runner shared by the
// rebuild routines of TdmMain (uDmMainChaves.cpp) and by the builder of
// new empty databases.
#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace db {
class Database;
}

namespace keys {

// Referential actions of a foreign key.
enum class Cascade { None, Delete, Update, DeleteUpdate };

// Names are spelled as the lists give them (mixed case where the queries
// use mixed case); columns are one text "col1, col2" in key order.
struct ForeignKey {
    const char *name;
    const char *table;
    const char *columns;
    const char *refTable;
    const char *refColumns;
    Cascade cascade;
};

struct PrimaryKey {
    const char *name;
    const char *table;
    const char *columns;
};

// Every index is ascending and not unique.
struct Index {
    const char *name;
    const char *table;
    const char *columns;
};

// The lists, in the order in which the routines handle them.
std::span<const ForeignKey> foreignKeys();         // 121
std::span<const PrimaryKey> primaryKeys();         // 131, PKLPRAX004 first
std::span<const Index> indexes();                  // 186
std::span<const PrimaryKey> historyPrimaryKeys();  // 55
std::span<const Index> historyIndexes();           // 113

// "a, b" -> {"a", "b"}
QStringList columnList(const char *columns);

// One definition statement, in the program's form: upper-case names, ended
// by a semicolon. `object` is the constraint or index the statement names
// (upper case); `kind` says what the statement does with it.
struct Statement {
    enum Kind { DropConstraint, AddConstraint, DropIndex, CreateIndex, ActivateIndex };
    Kind kind;
    QString object;
    QString sql;
};

// Single statements.
Statement dropConstraint(const char *table, const char *name);
Statement addForeignKey(const ForeignKey &fk);
Statement addPrimaryKey(const PrimaryKey &pk);
Statement dropIndex(const Index &ix);
Statement createIndex(const Index &ix);
Statement activateIndex(const Index &ix);

// The statement lists of the rebuild routines.
QList<Statement> foreignKeyDrops();        // ExcluiFKs: in list order
QList<Statement> foreignKeyAdditions();    // CriaFKs: in list order
QList<Statement> primaryKeyDrops();        // ExcluiPKs: list order, PKLPRAX004 last
QList<Statement> primaryKeyAdditions();    // CriaPKs: in list order
QList<Statement> indexRebuild();           // RecriaIDXs: 186 drops, creations, activations
QList<Statement> historyPrimaryKeyRebuild(); // RecriaPKsH: 55 drops, then 55 additions
QList<Statement> historyIndexRebuild();    // RecriaIDXsH: 113 drops, creations, activations

// How a run treats a failing statement.
struct RunRule {
    enum Skip { SkipNothing, SkipMissing, SkipEverything };
    Skip skip = SkipNothing;
    // With SkipMissing a drop or an activation of an object that is not
    // there is passed over, as is any failure whose upper-cased server
    // message contains this text ("DOES NOT EXIST", "INDEX NOT FOUND").
    QString skipText;
    // The log entry of any other failure: prefix, statement, separator and
    // the server's message. An empty prefix writes no entry.
    QString logPrefix;
    QString separator;
};

// Runs the statements one by one on `base`, each in a transaction of its
// own that is committed at once (a definition takes effect at commit, so a
// foreign key whose rows violate it fails there). Returns true when every
// statement ran or was skipped; otherwise writes the rule's log entry and
// returns false at the first failure, leaving the statements after it
// unrun. Never throws.
bool runStatements(db::Database &base, const QList<Statement> &statements, const RunRule &rule);

// The rules of the seven routines, shared with the new-database builder.
RunRule ruleExcluiFKs();
RunRule ruleCriaFKs();
RunRule ruleExcluiPKs();
RunRule ruleCriaPKs();
RunRule ruleRecriaIDXs();
RunRule ruleRecriaPKsH();
RunRule ruleRecriaIDXsH();

// For freshly created databases (the template builder): runs, as TdmMain
// does after a base load, CriaPKs, CriaFKs and RecriaIDXs on `mainDb`,
// then RecriaPKsH and RecriaIDXsH on `historyDb`, stopping at the first
// step that fails. Both connections must be open. Returns true when every
// step succeeded.
bool createKeysAndIndexes(db::Database &mainDb, db::Database &historyDb);

} // namespace keys
