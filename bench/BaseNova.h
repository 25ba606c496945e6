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
};
