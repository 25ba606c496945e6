// The national codes an upgraded base takes from its old base, over two
// bases made by the schema code: the old one as a real older base may stand
// (a list without a column the current one has, a list it lacks), the new
// one holding some codes of its own.
#include "BaseAntiga.h"
#include "TestSupport.h"
#include "uAtualizaBasesCodigos.h"

#include <gtest/gtest.h>

namespace {

QString Valor(db::Database &bd, const QString &sql)
{
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    q.open();
    const QString v = q.eof() ? QStringLiteral("<nenhuma>") : q.asString(0);
    q.close();
    tr.rollback();
    return v;
}

void Abre(db::Database &bd, const QString &arquivo)
{
    bd.setDatabaseName(arquivo);
    bd.setUser(QString::fromLatin1(kContaBanco));
    bd.setPassword(SenhaContaBanco());
    bd.open();
}

} // namespace

TEST(CodigosNacionais, TheListsTheKeysPointToAreCarried)
{
    const QStringList tabelas = TabelasCodigosNacionais();
    for (const char *t : {"nprax005", "nprax015", "nprax018", "nprax020", "nprax023", "nprax025", "nprax026",
                          "nprax058"})
        EXPECT_TRUE(tabelas.contains(QLatin1String(t))) << t;
    // Lists no key points to stay the template's.
    for (const char *t : {"nprax008", "nprax011", "nprax068"})
        EXPECT_FALSE(tabelas.contains(QLatin1String(t))) << t;
}

TEST(CodigosNacionais, GapsFilledFromTheOldBaseTheNewRowsStay)
{
    testsupport::TempDir dir;
    const QString antigo = dir.filePath(QStringLiteral("ANTIGA.GDB")), novo = dir.filePath(QStringLiteral("NOVA.GDB"));
    QString erro;
    ASSERT_TRUE(testsupport::CriaBaseAntiga(
        antigo, false, "2.2.80",
        {QStringLiteral("alter table nprax026 drop tp_cbo_saude"), QStringLiteral("drop table nprax015"),
         QStringLiteral("insert into nprax026 (cod_cbo, descricao, indprofiss) values ('225142', 'ANTIGO', 'N')"),
         QStringLiteral("insert into nprax026 (cod_cbo, descricao, indprofiss) values ('223415  ', 'FALTAVA  ', 'S')"),
         QStringLiteral("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc) "
                        "values ('04', '01', '01', 'RENOMEADO', '040101')"),
         QStringLiteral("insert into nprax058 (cd_vinculacao, ds_subvinculo, ind_vinc) values ('02', 'CURTO', '2')"),
         QStringLiteral("insert into nprax023 (cod_equip, descricao, codtpequip) values ('01', 'A', '1')"),
         QStringLiteral("insert into nprax023 (cod_equip, descricao, codtpequip) values ('01', 'B', '2')")},
        erro))
        << qPrintable(erro);
    // The new base as the template makes it, with two codes of its own.
    ASSERT_TRUE(testsupport::CriaBaseAntiga(
        novo, false, "3.1.70",
        {QStringLiteral("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude) values ('225142', 'NOVO', 'S')"),
         QStringLiteral("insert into nprax023 (cod_equip, descricao, codtpequip) values ('01', 'NOVO', '1')")},
        erro))
        << qPrintable(erro);

    db::Database a, n;
    Abre(a, antigo);
    Abre(n, novo);
    int copiadas = -1;
    {
        db::Transaction tr(&n);
        tr.start();
        CopiaCodigosNacionais(a, n, tr, 20, &copiadas);
        tr.commit();
    }
    EXPECT_EQ(copiadas, 3);
    EXPECT_EQ(Valor(n, QStringLiteral("select list(cod_cbo || '=' || descricao || '/' || coalesce(indprofiss, '-') "
                                      "|| '/' || coalesce(tp_cbo_saude, '-'), ' ') from (select * from nprax026 "
                                      "order by cod_cbo)")),
              QStringLiteral("223415=FALTAVA/S/- 225142=NOVO/-/S"));
    EXPECT_EQ(Valor(n, QStringLiteral("select list(cod_equip || codtpequip || descricao, ' ') from (select * from "
                                      "nprax023 order by codtpequip)")),
              QStringLiteral("011NOVO 012B"));
    EXPECT_EQ(Valor(n, QStringLiteral("select list(ind_vinc || '/' || tp_subvinculo || '/' || ds_subvinculo) from "
                                      "nprax058")),
              QStringLiteral("040100/00/RENOMEADO"));
    a.close();
    n.close();
}
