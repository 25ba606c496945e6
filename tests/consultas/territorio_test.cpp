// The territorial views of the map window and the next area code of the
// team editor.
#include "ConsultasFixture.h"

// SetUp() here inserts no rows, so each test brings its own: the views test through visoes(), the
// area code test inline. Expected values are tied to those rows and must change with them.
class TerritorioTest : public ConsultasTest {
protected:
    void SetUp() override
    {
        ConsultasTest::SetUp();
        conectaGlobal();
        // The teams inserted below name establishments that have no lprax004 row, so this has to
        // come before the inserts. A fatal failure here makes GoogleTest skip the test body, while
        // TearDown() still runs.
        ASSERT_TRUE(dm->ExcluiFKs());
    }
    void TearDown() override
    {
        // Cleared before the base TearDown(), so nothing that runs there can reach a module
        // through this global.
        dmConsultas = nullptr;
        ConsultasTest::TearDown();
    }

    // The tp_visao of a view leads to its kind: 1 gives 'M', with municipality codes as members,
    // and 2 gives 'E', with establishment keys. Both kinds share the column cod_compos. BELO
    // HORIZONTE belongs to no view, so a listing that ignored gprax002 would show it.
    void visoes()
    {
        executa(QStringList{
            QStringLiteral("insert into nprax035 (tp_visao, descricao, tp_pesq) values (1, 'MUNICIPIOS', 'M')"),
            QStringLiteral("insert into nprax035 (tp_visao, descricao, tp_pesq) values (2, 'UNIDADES', 'E')"),
            QStringLiteral("insert into gprax001 (cod_visao, descricao, tp_visao) values (10, 'REGIAO NORTE', 1)"),
            QStringLiteral("insert into gprax001 (cod_visao, descricao, tp_visao) values (20, 'UBS DA REGIAO', 2)"),
            QStringLiteral("insert into gprax001 (cod_visao, descricao, tp_visao) values (30, 'VAZIA', 1)"),
            QStringLiteral("insert into nprax005 (cod_mun, nome_mun) values ('355030', 'SAO PAULO')"),
            QStringLiteral("insert into nprax005 (cod_mun, nome_mun) values ('330455', 'RIO DE JANEIRO')"),
            QStringLiteral("insert into nprax005 (cod_mun, nome_mun) values ('310620', 'BELO HORIZONTE')"),
            QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta) values ('3550301234567', '1234567', "
                           "'UBS CENTRO')"),
            QStringLiteral("insert into gprax002 (cod_visao, cod_compos) values (10, '355030')"),
            QStringLiteral("insert into gprax002 (cod_visao, cod_compos) values (10, '330455')"),
            QStringLiteral("insert into gprax002 (cod_visao, cod_compos) values (20, '3550301234567')"),
            // A member of the other kind is not listed.
            QStringLiteral("insert into gprax002 (cod_visao, cod_compos) values (20, '355030')"),
        });
    }

    // Flattens the members to "code=description", as in "355030=SAO PAULO", so that one comparison
    // covers both fields and the count.
    static QStringList membros(const TMapTerritorial &m)
    {
        QStringList l;
        for (const TInfoMap &i : m.Membros)
            l << i.codigo + u'=' + i.descricao;
        // Sorting frees the test from the order in which the members are loaded. The expected
        // lists must therefore be written sorted: 330455 stands before 355030 although it was
        // inserted after it.
        l.sort();
        return l;
    }
};

TEST_F(TerritorioTest, ViewsListMunicipalitiesOrEstablishmentsByTheirKind)
{
    visoes();
    // Where no view is found, the numbers are expected as 0 and the texts empty. View 30 differs
    // from code 99 in that its header is filled and only the member list is empty.
    const struct {
        const char *codigo;
        int codVisao, tpVisao;
        const char *descricao, *tpPesq, *dsPesq;
        QStringList membros;
    } casos[] = {
        {"10", 10, 1, "REGIAO NORTE", "M", "MUNICIPIOS", {ql("330455=RIO DE JANEIRO"), ql("355030=SAO PAULO")}},
        {"20", 20, 2, "UBS DA REGIAO", "E", "UNIDADES", {ql("3550301234567=UBS CENTRO")}},
        // A view without members is still a view.
        {"30", 30, 1, "VAZIA", "M", "MUNICIPIOS", {}},
        {"99", 0, 0, "", "", "", {}},
        // A code that is no whole number names no view, and is no error:
        // it never becomes part of the statement.
        {"10 or 1=1", 0, 0, "", "", "", {}},
        {"10; delete from gprax002", 0, 0, "", "", "", {}},
        {"abc", 0, 0, "", "", "", {}},
        {"", 0, 0, "", "", "", {}},
    };
    for (const auto &c : casos) {
        TMapTerritorial m;
        // The assignment happens inside the macro, so m is declared outside it to be readable by
        // the checks below. An exception ends the whole test, not just this case.
        ASSERT_NO_THROW(m = cons->CarregaMapTerritorial(ql(c.codigo))) << c.codigo;
        EXPECT_EQ(m.cod_visao, c.codVisao) << c.codigo;
        EXPECT_EQ(m.tp_visao, c.tpVisao) << c.codigo;
        EXPECT_EQ(m.descricao, ql(c.descricao)) << c.codigo;
        EXPECT_EQ(m.tp_pesq, ql(c.tpPesq)) << c.codigo;
        EXPECT_EQ(m.ds_pesq, ql(c.dsPesq)) << c.codigo;
        EXPECT_EQ(membros(m), c.membros) << c.codigo;
        // The query must be closed after every call, including those that found no view.
        EXPECT_FALSE(cons->qryConsulta1.isOpen()) << c.codigo;
    }
    // Nothing was deleted by the texts above.
    EXPECT_EQ(membros(cons->CarregaMapTerritorial(ql("10"))).size(), 2);
}

TEST_F(TerritorioTest, NextAreaCodeFollowsTheHighestOfTheEstablishmentsTeamsOfTheType)
{
    // The gap between 0001 and 0007 tells the highest code from a count: two teams counted would
    // give 0003, the highest gives 0008.
    executa(QStringList{
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe) values ('355030', "
                       "'0001', '00000001', '3550301234567', '70')"),
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe) values ('355030', "
                       "'0007', '00000002', '3550301234567', '70')"),
        // Another type and another establishment number their areas apart.
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe) values ('355030', "
                       "'0012', '00000003', '3550301234567', '05')"),
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe) values ('355030', "
                       "'0030', '00000004', '3550307654321', '70')"),
    });
    // The result is the highest code plus one, padded to four digits, and 0001 where the pair has
    // no team. For the first case, ignoring the type would give 0013 and ignoring the
    // establishment 0031.
    const struct {
        const char *unidade, *tipo, *esperado;
    } casos[] = {
        {"3550301234567", "70", "0008"},
        {"3550301234567", "05", "0013"},
        {"3550301234567", "71", "0001"},
        {"9999999999999", "70", "0001"},
        // A value longer than its column finds nothing instead of failing.
        {"3550301234567' or '1'='1", "70", "0001"},
    };
    for (const auto &c : casos) {
        // The starting value is no valid code, so a call that left the parameter untouched would
        // fail the comparison.
        QString codigo = ql("X");
        // ProximoCodigoArea() is called between ReiniciaConsulta(true) and
        // ReiniciaConsulta(false), unlike CarregaMapTerritorial() in the test above, which is
        // called on its own.
        ASSERT_TRUE(dm->ReiniciaConsulta(true));
        cons->ProximoCodigoArea(ql(c.unidade), ql(c.tipo), codigo);
        dm->ReiniciaConsulta(false);
        EXPECT_EQ(codigo, ql(c.esperado)) << c.unidade << " " << c.tipo;
    }
}
