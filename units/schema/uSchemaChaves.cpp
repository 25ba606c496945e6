// Definition statements of the keys and indexes, built from the lists.
#include "uSchemaChaves.h"

namespace keys {

namespace {

// Key order survives, because columnList returns the parts in the order of the text:
// "prof_id,cod_cbo" becomes "PROF_ID, COD_CBO".
QString upperColumns(const char *columns)
{
    return columnList(columns).join(QStringLiteral(", ")).toUpper();
}

QString upper(const char *text)
{
    return QString::fromLatin1(text).toUpper();
}

// Works in three passes over the list and not index by index: 186 entries give 186 drops, then 186
// creations, then 186 activations, 558 statements in all. An empty list gives an empty result.
QList<Statement> indexRebuildOf(std::span<const Index> list)
{
    QList<Statement> out;
    out.reserve(int(list.size()) * 3);
    for (const Index &ix : list)
        out << dropIndex(ix);
    for (const Index &ix : list)
        out << createIndex(ix);
    for (const Index &ix : list)
        out << activateIndex(ix);
    return out;
}

} // namespace

// Empty parts are skipped, so a trailing comma as in "a, b," adds no third entry.
QStringList columnList(const char *columns)
{
    QStringList out;
    for (const QString &c : QString::fromLatin1(columns).split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << c.trimmed();
    return out;
}

// Primary and foreign keys share this form, since SQL drops either by table and constraint name.
Statement dropConstraint(const char *table, const char *name)
{
    return {Statement::DropConstraint, upper(name),
            QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2;").arg(upper(table), upper(name))};
}

// Columns and refColumns pair up by position, so both texts need the same number of names in
// matching order.
Statement addForeignKey(const ForeignKey &fk)
{
    QString sql = QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)")
                      .arg(upper(fk.table), upper(fk.name), upperColumns(fk.columns), upper(fk.refTable),
                           upperColumns(fk.refColumns));
    // DeleteUpdate passes this test and the next, and so gets both clauses; None passes neither
    // and leaves only the semicolon to add.
    if (fk.cascade == Cascade::Delete || fk.cascade == Cascade::DeleteUpdate)
        sql += QStringLiteral(" ON DELETE CASCADE");
    if (fk.cascade == Cascade::Update || fk.cascade == Cascade::DeleteUpdate)
        sql += QStringLiteral(" ON UPDATE CASCADE");
    sql += QLatin1Char(';');
    return {Statement::AddConstraint, upper(fk.name), sql};
}

Statement addPrimaryKey(const PrimaryKey &pk)
{
    return {Statement::AddConstraint, upper(pk.name),
            QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3);")
                .arg(upper(pk.table), upper(pk.name), upperColumns(pk.columns))};
}

Statement dropIndex(const Index &ix)
{
    return {Statement::DropIndex, upper(ix.name), QStringLiteral("DROP INDEX %1;").arg(upper(ix.name))};
}

Statement createIndex(const Index &ix)
{
    return {Statement::CreateIndex, upper(ix.name),
            QStringLiteral("CREATE INDEX %1 ON %2 (%3);").arg(upper(ix.name), upper(ix.table), upperColumns(ix.columns))};
}

Statement activateIndex(const Index &ix)
{
    return {Statement::ActivateIndex, upper(ix.name), QStringLiteral("ALTER INDEX %1 ACTIVE;").arg(upper(ix.name))};
}

// Must run before primaryKeyDrops, as the server refuses to drop a primary key that a foreign key
// still references.
QList<Statement> foreignKeyDrops()
{
    QList<Statement> out;
    for (const ForeignKey &fk : foreignKeys())
        out << dropConstraint(fk.table, fk.name);
    return out;
}

// The referenced primary keys must exist by now, so primaryKeyAdditions runs first.
QList<Statement> foreignKeyAdditions()
{
    QList<Statement> out;
    for (const ForeignKey &fk : foreignKeys())
        out << addForeignKey(fk);
    return out;
}

QList<Statement> primaryKeyDrops()
{
    // The establishment key goes last: it is the one the registry hangs on.
    QList<Statement> out;
    // Points at the list's own element, which the loop visits by reference; stays null if the name
    // is not in the list, and then no drop is added for it.
    const PrimaryKey *establishment = nullptr;
    for (const PrimaryKey &pk : primaryKeys()) {
        // QLatin1String compares the characters, case included, where a plain == on the names
        // would compare addresses.
        if (QLatin1String(pk.name) == QLatin1String("PKLPRAX004"))
            establishment = &pk;
        else
            out << dropConstraint(pk.table, pk.name);
    }
    if (establishment)
        out << dropConstraint(establishment->table, establishment->name);
    return out;
}

QList<Statement> primaryKeyAdditions()
{
    QList<Statement> out;
    for (const PrimaryKey &pk : primaryKeys())
        out << addPrimaryKey(pk);
    return out;
}

QList<Statement> indexRebuild()
{
    return indexRebuildOf(indexes());
}

// Two separate loops put all 55 drops ahead of the 55 additions, 110 statements in all.
QList<Statement> historyPrimaryKeyRebuild()
{
    QList<Statement> out;
    for (const PrimaryKey &pk : historyPrimaryKeys())
        out << dropConstraint(pk.table, pk.name);
    for (const PrimaryKey &pk : historyPrimaryKeys())
        out << addPrimaryKey(pk);
    return out;
}

QList<Statement> historyIndexRebuild()
{
    return indexRebuildOf(historyIndexes());
}

} // namespace keys
