// A database of the tests read and written on a connection of its own, with
// the program's database account: statements run in one transaction, the
// first column of a query's rows read back.
#pragma once

#include "FbDatabase.h"
#include "uDmMain.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace testsupport {

class Banco {
public:
    // How the values come back: as stored, a null as "<null>"; or without
    // the blanks a CHAR column pads them with, a null as empty.
    enum Textos { Inteiros, Aparados };

    // `nome` as the engine takes it: a file (embedded) or the server's
    // "host/port:file".
    explicit Banco(const QString &nome, Textos textos = Inteiros) : m_nome(nome), m_textos(textos) {}
    // The registry (VOLK.GDB) of a program or installation folder, its
    // texts without their padding.
    static Banco DaPasta(const QString &pasta, const QString &arquivo = QStringLiteral("VOLK.GDB"))
    {
        return Banco(QDir(pasta).filePath(arquivo), Aparados);
    }

    void abre(db::Database &bd) const { Abre(bd, m_nome); }
    static void Abre(db::Database &bd, const QString &nome)
    {
        bd.setDatabaseName(nome);
        bd.setUser(QString::fromLatin1(kContaBanco));
        bd.setPassword(SenhaContaBanco());
        bd.setCharacterSet(QStringLiteral("WIN1252"));
        bd.open();
    }

    // The statements, committed together.
    void executa(const QStringList &sqls) const
    {
        db::Database bd;
        abre(bd);
        db::Transaction tr(&bd);
        tr.start();
        db::Query q(&bd, &tr);
        for (const QString &sql : sqls) {
            q.setSql(sql);
            q.exec();
            q.close();
        }
        tr.commit();
    }

    // The first column of every row.
    QStringList coluna(const QString &sql) const
    {
        db::Database bd;
        abre(bd);
        db::Transaction tr(&bd);
        tr.start();
        db::Query q(&bd, &tr);
        q.setSql(sql);
        q.open();
        QStringList valores;
        for (; !q.eof(); q.next()) {
            if (m_textos == Aparados)
                valores << (q.isNull(0) ? QString() : q.asString(0).trimmed());
            else
                valores << (q.isNull(0) ? QStringLiteral("<null>") : q.asString(0));
        }
        q.close();
        tr.rollback();
        return valores;
    }

    // The first row's (or "<nenhuma>" when there is none).
    QString valor(const QString &sql) const
    {
        const QStringList v = coluna(sql);
        return v.isEmpty() ? QStringLiteral("<nenhuma>") : v.first();
    }

    int conta(const QString &tabelaCondicao) const
    {
        return valor(QStringLiteral("select count(*) from ") + tabelaCondicao).toInt();
    }

private:
    QString m_nome;
    Textos m_textos;
};

} // namespace testsupport
