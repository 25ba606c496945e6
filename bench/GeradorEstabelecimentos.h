// The generated registry of the loading and consistency benchmarks: fresh
// main, history and postal-code databases with the reference rows the
// establishments name and establishments of 40 satellite rows each.
#pragma once

#include "FbDatabase.h"
#include "uDmMain.h"
#include "uSchema.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>

inline QString ChaveGerada(int i)
{
    return QStringLiteral("355030%1").arg(i, 7, 10, QLatin1Char('0'));
}

// One row of the table: the values given, every other column a value
// of its own (a text column its name cut to its width).
inline void InsereLinhaGerada(db::Query &q, const char *tabela, std::initializer_list<std::pair<const char *, QVariant>> valores,
            schema::Base base = schema::Base::Principal)
{
    const schema::Tabela *t = schema::BuscaTabela(QString::fromLatin1(tabela));
    const QList<schema::Coluna> colunas = schema::ColunasNaBase(*t, base);
    QStringList nomes, marcas;
    for (const schema::Coluna &c : colunas) {
        nomes << QString::fromLatin1(c.nome);
        marcas << QStringLiteral(":p%1").arg(nomes.size());
    }
    q.setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(QLatin1String(tabela), nomes.join(u','), marcas.join(u',')));
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const schema::Coluna &c = colunas[i];
        QVariant v;
        switch (c.tipo) {
        case schema::Tipo::Texto:
            v = QString::fromLatin1(c.nome).toLower().left(c.tamanho);
            break;
        case schema::Tipo::Inteiro:
            v = 3;
            break;
        case schema::Tipo::Data:
        case schema::Tipo::DataHora:
            v = QDate(2015, 3, 1);
            break;
        }
        for (const auto &[nome, valor] : valores)
            if (nomes[i].compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                v = valor;
        q.setValue(QStringLiteral("p%1").arg(i + 1), v);
    }
    q.exec();
}


// Creates the three databases of `dm` in `pasta`, empty but for the
// registry's keys and indexes, and leaves them open.
inline void CriaBasesGeradas(TdmMain &dm, const QString &pasta)
{
    const struct {
        db::Database *bd;
        const char *arquivo;
        schema::Base base;
    } bases[] = {{&dm.ibDbMain, "VOLK.GDB", schema::Base::Principal},
                 {&dm.ibDbHistorico, "VOLKH.GDB", schema::Base::Historico},
                 {&dm.ibDbCep, "CEP.GDB", schema::Base::Cep}};
    for (const auto &b : bases) {
        const QString nome = QDir(pasta).absoluteFilePath(QLatin1String(b.arquivo));
        db::Database::createDatabase(nome, QString::fromLatin1(kContaBanco), SenhaContaBanco());
        b.bd->setDatabaseName(nome);
        b.bd->setUser(QString::fromLatin1(kContaBanco));
        b.bd->setPassword(SenhaContaBanco());
        b.bd->open();
        schema::CriaTabelas(*b.bd, b.base);
    }
    // The registry's keys and indexes, as a base load leaves them (no
    // references: the rows name codes without every parent row).
    if (!dm.CriaPKs() || !dm.RecriaIDXs())
        qFatal("keys and indexes could not be created");
}

// Creates the three databases of `dm` in `pasta` with the registry's keys
// and indexes and fills them: the current competence, the reference rows
// and `quantos` establishments (keys ChaveGerada(0) on); `maisLinhas` adds
// rows of its own to each establishment in the same transaction.
inline void GeraEstabelecimentos(TdmMain &dm, const QString &pasta, int quantos,
                                 const std::function<void(db::Query &, int, const QString &)> &maisLinhas = {})
{
    CriaBasesGeradas(dm, pasta);
    db::Transaction tr(&dm.ibDbMain);
    tr.start();
    db::Query q(&dm.ibDbMain, &tr);
    q.setSql(QStringLiteral("insert into volkhist (competencia) values ('201507')"));
    q.exec();
    // Reference rows.
    InsereLinhaGerada(q, "nprax005", {{"cod_mun", QStringLiteral("355030")}, {"nome_mun", QStringLiteral("SAO PAULO")}});
    InsereLinhaGerada(q, "nprax004", {{"codatprest", QStringLiteral("01")}});
    InsereLinhaGerada(q, "nprax004", {{"codatprest", QStringLiteral("02")}});
    InsereLinhaGerada(q, "nprax003", {{"cod_conven", QStringLiteral("01")}});
    InsereLinhaGerada(q, "nprax012", {{"cod_prog", QStringLiteral("01")}});
    InsereLinhaGerada(q, "nprax012", {{"cod_prog", QStringLiteral("02")}});
    InsereLinhaGerada(q, "nprax021", {{"cod_instal", QStringLiteral("01")}, {"codsubtipo", QStringLiteral("001")}});
    InsereLinhaGerada(q, "nprax021", {{"cod_instal", QStringLiteral("02")}, {"codsubtipo", QStringLiteral("001")}});
    InsereLinhaGerada(q, "nprax020", {{"codsubtipo", QStringLiteral("001")}});
    for (const char *s : {"001", "002", "003", "004"}) {
        InsereLinhaGerada(q, "nprax015", {{"codservico", QLatin1String(s)}});
        InsereLinhaGerada(q, "nprax019", {{"codservico", QLatin1String(s)}});
        InsereLinhaGerada(q, "nprax018", {{"codservico", QLatin1String(s)}, {"codclaserv", QStringLiteral("001")}});
    }
    for (const char *s : {"01", "02", "03", "04"}) {
        InsereLinhaGerada(q, "nprax017", {{"cod_comis", QLatin1String(s)}});
        InsereLinhaGerada(q, "nprax023", {{"cod_equip", QLatin1String(s)}, {"codtpequip", QStringLiteral("1")}});
        InsereLinhaGerada(q, "nprax014", {{"codrejeito", QLatin1String(s)}});
        InsereLinhaGerada(q, "nprax001", {{"cod_leito", QLatin1String(s)}});
    }
    InsereLinhaGerada(q, "nprax025", {{"codtpequip", QStringLiteral("1")}});
    InsereLinhaGerada(q, "nprax028", {{"cod_ind", QStringLiteral("006")}, {"cod_atrib", QStringLiteral("01")}});
    InsereLinhaGerada(q, "nprax026", {{"cod_cbo", QStringLiteral("225142")}});
    InsereLinhaGerada(q, "nprax051", {{"cd_habilitacao", QStringLiteral("0001")}});
    InsereLinhaGerada(q, "nprax051", {{"cd_habilitacao", QStringLiteral("0002")}});
    InsereLinhaGerada(q, "lprax005", {{"cnpj_mant", QStringLiteral("12345678000199")}});
    {
        // The postal code of every establishment, in the postal-code database.
        db::Transaction trCep(&dm.ibDbCep);
        trCep.start();
        db::Query c(&dm.ibDbCep, &trCep);
        InsereLinhaGerada(c, "lprax001", {{"cod_cep", QStringLiteral("01310100")}, {"cod_mun", QStringLiteral("355030")}},
               schema::Base::Cep);
        trCep.commit();
    }
    // The establishments, 40 satellite rows each, and the rows the caller adds.
    for (int i = 0; i < quantos; ++i) {
        const QString u = ChaveGerada(i);
        const QString volk = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        InsereLinhaGerada(q, "lprax004", {{"unidade_id", u}, {"volk", volk}, {"cnpj_mant", QStringLiteral("12345678000199")},
                               {"codmungest", QStringLiteral("355030")}, {"NmUsuarioEmUso", QVariant()},
                               {"cod_cep", QStringLiteral("01310100")},
                               {"nome_fanta", QStringLiteral("ESTABELECIMENTO %1").arg(i)},
                                           {"statusmov", QStringLiteral("1")}, {"cd_motivo_desab", QString()}});
        InsereLinhaGerada(q, "lprax057", {{"volk", volk}, {"cod_mun", QStringLiteral("355030")},
                               {"competencia", QStringLiteral("201507")}, {"status_estab", QStringLiteral("1")}});
        for (const char *c : {"01", "02"}) {
            const QString k = QLatin1String(c);
            InsereLinhaGerada(q, "lprax006", {{"unidade_id", u}, {"codatprest", k}, {"cod_conven", QStringLiteral("01")}});
            InsereLinhaGerada(q, "lprax007", {{"unidade_id", u}, {"cod_prog", k}});
            InsereLinhaGerada(q, "lprax015", {{"unidade_id", u}, {"cod_instal", k}});
            InsereLinhaGerada(q, "lprax014", {{"unidade_id", u}, {"cod_comis", k}});
            InsereLinhaGerada(q, "lprax008", {{"unidade_id", u}, {"codrejeito", k}});
            InsereLinhaGerada(q, "lprax034", {{"unidade_id", u}, {"coop_id", QStringLiteral("765432") + k.right(1)},
                                   {"cbo", QStringLiteral("225142")}});
            InsereLinhaGerada(q, "lprax066", {{"unidade_id", u}, {"seq_contrato", k},
                                               {"vigencia_inicial", QStringLiteral("01/03/2015")},
                                               {"vigencia_final", QStringLiteral("28/02/2030")}});
            InsereLinhaGerada(q, "lprax056", {{"unidade_id", u}, {"Cod_EndCompl", k}});
            InsereLinhaGerada(q, "lprax079", {{"unidade_id", u}, {"cod_OrgParceira", k}});
            InsereLinhaGerada(q, "lprax078", {{"unidade_id", u}, {"volk", QStringLiteral("00000") + k}});
            InsereLinhaGerada(q, "lprax045", {{"unidade_id", u}, {"co_habilitacao", QStringLiteral("00") + k},
                                   {"cmpt_inicial", QStringLiteral("201501")}});
        }
        InsereLinhaGerada(q, "lprax058", {{"unidade_id", u}});
        for (const char *c : {"001", "002", "003", "004"}) {
            InsereLinhaGerada(q, "lprax009", {{"unidade_id", u}, {"codservico", QLatin1String(c)}});
            InsereLinhaGerada(q, "lprax032", {{"unidade_id", u}, {"codservico", QLatin1String(c)},
                                   {"cod_class", QStringLiteral("001")}, {"Cod_EndCompl", QStringLiteral("01")}});
        }
        for (const char *c : {"01", "02", "03", "04"}) {
            InsereLinhaGerada(q, "lprax020", {{"unidade_id", u}, {"cod_equip", QLatin1String(c)},
                                   {"codtpequip", QStringLiteral("1")}});
            InsereLinhaGerada(q, "lprax002", {{"unidade_id", u}, {"cod_leito", QLatin1String(c)},
                                   {"codtpleito", QStringLiteral("01")}});
        }
        if (maisLinhas)
            maisLinhas(q, i, u);
    }
    tr.commit();
}

// The movement export's registry, which the listings' benchmark reads too:
// the generated establishments, each with one team (cod_mun 355030, area
// 0001, its number as the sequence, type 01) and `profissionais`
// professionals of two links each, one here and one at the next
// establishment.
inline void GeraBaseExportacao(TdmMain &dm, const QString &pasta, int quantos, int profissionais)
{
    GeraEstabelecimentos(dm, pasta, quantos, [quantos, profissionais](db::Query &q, int i, const QString &u) {
        InsereLinhaGerada(q, "lprax037", {{"cod_mun", QStringLiteral("355030")}, {"cod_area", QStringLiteral("0001")},
                                          {"seq_equipe", i}, {"unidade_id", u}, {"statusmov", QStringLiteral("2")},
                                          {"tp_equipe", QStringLiteral("01")}});
        for (int k = 0; k < profissionais; ++k) {
            const QString prof = QStringLiteral("P%1_%2").arg(i).arg(k);
            InsereLinhaGerada(q, "lprax018", {{"prof_id", prof}, {"statusmov", QStringLiteral("2")}});
            for (const QString &onde : {u, ChaveGerada((i + 1) % quantos)})
                InsereLinhaGerada(q, "lprax021", {{"unidade_id", onde}, {"prof_id", prof},
                                                  {"cod_cbo", QStringLiteral("225142")},
                                                  {"statusmov", QStringLiteral("2")}});
        }
    });
}
