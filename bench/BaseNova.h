// A fresh registry database for a benchmark: the file created in a
// temporary folder, opened by the main data module and built by the schema
// code with its initial rows, keys and indexes, as an installation has it.
#pragma once

#include "FbDatabase.h"
#include "uDmMain.h"
#include "uSchema.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

struct BaseNova {
    QTemporaryDir dir;
    QString arquivo;
    TdmMain dm;

    explicit BaseNova(const char *nome)
        : dir(QDir::tempPath() + QStringLiteral("/zarvo-%1-XXXXXX").arg(QLatin1String(nome))),
          arquivo(dir.filePath(QStringLiteral("VOLK.GDB")))
    {
        db::Database::createDatabase(arquivo, QStringLiteral("PRAX"), QString());
        dm.ibDbMain.setDatabaseName(arquivo);
        dm.ibDbMain.setUser(QStringLiteral("PRAX"));
        dm.ibDbMain.open();
        QString erro;
        if (!schema::CriaTabelas(dm.ibDbMain, schema::Base::Principal, &erro)
            || !schema::GravaLinhasIniciais(dm.ibDbMain, &erro) || !dm.CriaPKs() || !dm.RecriaIDXs())
            std::fprintf(stderr, "%s: schema: %s\n", nome, erro.toLocal8Bit().constData());
    }

    // Writes `quantos` professionals (lprax018) with numbered keys, CPFs and
    // CNS numbers and names in a scattered order, in one transaction.
    void GravaProfissionais(int quantos)
    {
        db::Transaction tr(&dm.ibDbMain);
        tr.start();
        db::Query q(&dm.ibDbMain, &tr);
        q.setSql(QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns) "
                                "values (:id, :cpf, :nome, :cns)"));
        for (int i = 0; i < quantos; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'));
            q.setText(QStringLiteral("id"), QStringLiteral("P") + n);
            q.setText(QStringLiteral("cpf"), n);
            q.setText(QStringLiteral("nome"), QStringLiteral("PROFISSIONAL %1 DA SILVA").arg(qint64(i) * 7919 % quantos));
            q.setText(QStringLiteral("cns"), QStringLiteral("7") + n + QStringLiteral("0001"));
            q.exec();
        }
        tr.commit();
    }
};
