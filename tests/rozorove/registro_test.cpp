// The status writers and look-ups that only the library's builds of the
// main and query data modules have.
#include "RozoroveFixture.h"

#include "uLoteConsist.h"

// Checks the status writers of dm and the look-ups and summary counts of cons on a small base of
// three establishments, two professionals and their links. SetUp stores the rows, adds a trigger
// that marks updated links and connects last. The helpers vinculos and estados turn a table's
// states into one sorted string that a test compares whole. The writer cases share one base, so
// the rows are put back before each case, while the summary and batch tests change the base
// further for themselves.
class RegistroTest : public RozoroveTest {
protected:
    // Occupations, establishments and professionals are stored before the links that name them.
    // The connection is opened last, so that the library meets the finished base.
    void SetUp() override
    {
        RozoroveTest::SetUp();
        ocupacao(QStringLiteral("225125"));
        ocupacao(QStringLiteral("223150"));
        estabelecimento(QStringLiteral("3550300000001"), QStringLiteral("3"));
        estabelecimento(QStringLiteral("3550300000002"), QStringLiteral("2"));
        // The third argument sets this establishment apart as the deactivated one. The cases below
        // expect it to keep status 2 whatever the writers do.
        estabelecimento(QStringLiteral("3550300000003"), QStringLiteral("2"), QStringLiteral("01"));
        profissional(QStringLiteral("P1"), QStringLiteral("3"));
        profissional(QStringLiteral("P2"), QStringLiteral("7"));
        // The four links of the first establishment carry the states 1, 7, 3 and 2, so one update
        // to 2 can show which states are changed and which row is left alone.
        vinculo(QStringLiteral("3550300000001"), QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("1"));
        vinculo(QStringLiteral("3550300000001"), QStringLiteral("P1"), QStringLiteral("223150"), QStringLiteral("7"));
        vinculo(QStringLiteral("3550300000001"), QStringLiteral("P2"), QStringLiteral("225125"), QStringLiteral("3"));
        vinculo(QStringLiteral("3550300000001"), QStringLiteral("P2"), QStringLiteral("223150"), QStringLiteral("2"));
        vinculo(QStringLiteral("3550300000002"), QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("1"));
        vinculo(QStringLiteral("3550300000003"), QStringLiteral("P1"), QStringLiteral("225125"), QStringLiteral("1"));
        // Marks every link an update writes to.
        executa(QStringLiteral("create trigger t_vinculo_teste for lprax021 before update as begin "
                               "new.usuario = 'tocado'; end"));
        conecta();
    }
    // Writes a link as "3550300000001:P1:223150=7", followed by the trigger's mark if there is
    // one. The coalesce is needed because joining a null usuario would make the whole text null in
    // SQL.
    QString vinculos()
    {
        return coluna(QStringLiteral("select unidade_id || ':' || prof_id || ':' || cod_cbo || '=' || statusmov || "
                                     "coalesce(usuario, '') from lprax021 order by 1"))
            .join(u' ');
    }
    // Table and key column are put into the statement as text, so they must be plain names. The
    // result reads "P1=3 P2=7", ordered by key.
    QString estados(const char *tabela, const char *chave)
    {
        return coluna(QStringLiteral("select %2 || '=' || statusmov from %1 order by 1")
                          .arg(QLatin1String(tabela), QLatin1String(chave)))
            .join(u' ');
    }
};

TEST_F(RegistroTest, StatusWriters)
{
    const QString antes = vinculos();
    ASSERT_EQ(antes, QStringLiteral("3550300000001:P1:223150=7 3550300000001:P1:225125=1 3550300000001:P2:223150=2 "
                                    "3550300000001:P2:225125=3 3550300000002:P1:225125=1 3550300000003:P1:225125=1"));
    const struct {
        const char *caso;
        std::function<bool(TdmMain &)> grava;
        // A nullptr here means that the case does not compare that table.
        const char *vinculos, *unidades, *profissionais;
    } casos[] = {
        {"links of one establishment to 2: those at 1, 3, 7 change, the one at 2 is not written",
         [](TdmMain &d) { return d.GravaStatusMovVinculo(QStringLiteral("3550300000001"), QString(), QStringLiteral("2")); },
         "3550300000001:P1:223150=2tocado 3550300000001:P1:225125=2tocado 3550300000001:P2:223150=2 "
         "3550300000001:P2:225125=2tocado 3550300000002:P1:225125=1 3550300000003:P1:225125=1",
         nullptr, nullptr},
        {"links of one professional in every establishment",
         [](TdmMain &d) { return d.GravaStatusMovVinculo(QString(), QStringLiteral("P2"), QStringLiteral("1")); },
         "3550300000001:P1:223150=7 3550300000001:P1:225125=1 3550300000001:P2:223150=1tocado "
         "3550300000001:P2:225125=1tocado 3550300000002:P1:225125=1 3550300000003:P1:225125=1",
         nullptr, nullptr},
        {"one establishment: only while active",
         [](TdmMain &d) {
             // Both calls must return true, including the one for the deactivated establishment:
             // leaving a row alone is not a failure. Its state is expected to stay at 2 while the
             // first goes to 1.
             return d.GravaStatusMovUnidade(QStringLiteral("3550300000001"), QStringLiteral("1"))
                    && d.GravaStatusMovUnidade(QStringLiteral("3550300000003"), QStringLiteral("1"));
         },
         nullptr, "3550300000001=1 3550300000002=2 3550300000003=2", nullptr},
        {"every professional for an empty key",
         [](TdmMain &d) { return d.GravaStatusMovProfissional(QString(), QStringLiteral("2")); }, nullptr,
         "3550300000001=3 3550300000002=2 3550300000003=2", "P1=2 P2=2"},
        {"a professional criticised: his active establishments too, never a deactivated one",
         [](TdmMain &d) { return d.GravaStatusMovProfissional(QStringLiteral("P1"), QStringLiteral("1")); }, nullptr,
         "3550300000001=1 3550300000002=1 3550300000003=2", "P1=1 P2=7"},
        {"a professional consistent: his establishments stay",
         [](TdmMain &d) { return d.GravaStatusMovProfissional(QStringLiteral("P2"), QStringLiteral("2")); }, nullptr,
         "3550300000001=3 3550300000002=2 3550300000003=2", "P1=3 P2=2"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Back to the fixture's states.
        executa(QStringList{QStringLiteral("update lprax004 set statusmov = '3' where unidade_id = '3550300000001'"),
                            QStringLiteral("update lprax004 set statusmov = '2' where unidade_id <> '3550300000001'"),
                            QStringLiteral("update lprax018 set statusmov = '3' where prof_id = 'P1'"),
                            QStringLiteral("update lprax018 set statusmov = '7' where prof_id = 'P2'"),
                            QStringLiteral("alter trigger t_vinculo_teste inactive")});
        // The trigger was switched off just before, as it would write 'tocado' over the null set
        // here. It is switched on again last, so that the marks found afterwards come from the
        // writer under test.
        executa(QStringList{
            QStringLiteral("update lprax021 set usuario = null, statusmov = '1' where cod_cbo = '225125' and prof_id = 'P1'"),
            QStringLiteral("update lprax021 set usuario = null, statusmov = '7' where cod_cbo = '223150' and prof_id = 'P1'"),
            QStringLiteral("update lprax021 set usuario = null, statusmov = '3' where cod_cbo = '225125' and prof_id = 'P2'"),
            QStringLiteral("update lprax021 set usuario = null, statusmov = '2' where cod_cbo = '223150' and prof_id = 'P2'"),
            QStringLiteral("alter trigger t_vinculo_teste active")});
        EXPECT_TRUE(c.grava(*dm));
        if (c.vinculos) {
            EXPECT_EQ(vinculos(), QString::fromLatin1(c.vinculos));
        }
        if (c.unidades) {
            EXPECT_EQ(estados("lprax004", "unidade_id"), QString::fromLatin1(c.unidades));
        }
        if (c.profissionais) {
            EXPECT_EQ(estados("lprax018", "prof_id"), QString::fromLatin1(c.profissionais));
        }
    }
    EXPECT_TRUE(exibidas.isEmpty());
}

TEST_F(RegistroTest, LookUps)
{
    executa(QStringList{
        QStringLiteral("insert into nprax076 (nu_crm, sg_uf_crm, nu_cpf, no_medico) values ('123', 'SP', '11122233344', 'MEDICO')"),
        QStringLiteral("insert into nprax076 (nu_crm, sg_uf_crm, nu_cpf, no_medico) values ('12A', 'RJ', '55566677788', 'OUTRO')"),
        QStringLiteral("insert into lprax050 (volk, portaria) values ('0000001', 'P')"),
    });
    // Results by case: empty when state, number and CPF agree, "4" when the CPF differs, "3" when
    // the number is listed under another state, "2" when it is not found. Leading zeros do not
    // matter for 00123, but 012A does not match 12A.
    const struct {
        const char *uf, *crm, *cpf, *resultado;
    } crms[] = {
        {"SP", "123", "11122233344", ""},   {"SP", "00123", "11122233344", ""}, {"SP", "0123", "99999999999", "4"},
        {"RJ", "00123", "11122233344", "3"}, {"SP", "124", "11122233344", "2"},  {"RJ", "12A", "55566677788", ""},
        {"RJ", "012A", "55566677788", "2"},
    };
    for (const auto &c : crms) {
        // The starting "x" shows that the look-up really assigns its result, even when that result
        // is empty.
        QString r = QStringLiteral("x");
        cons->VerificaRegistroCRM(QString::fromLatin1(c.uf), QString::fromLatin1(c.crm), QString::fromLatin1(c.cpf), r);
        EXPECT_EQ(r, QString::fromLatin1(c.resultado)) << c.uf << " " << c.crm << " " << c.cpf;
    }
    QString r = QStringLiteral("x");
    cons->VerificaCPFRegistroCRM(QString(), QString(), QStringLiteral("11122233344"), r);
    EXPECT_EQ(r, QString());
    cons->VerificaCPFRegistroCRM(QString(), QString(), QStringLiteral("00000000000"), r);
    EXPECT_EQ(r, QStringLiteral("1"));

    EXPECT_TRUE(cons->ExisteAdesaoFilantropica(QStringLiteral("0000001")));
    EXPECT_FALSE(cons->ExisteAdesaoFilantropica(QStringLiteral("0000002")));
    // A quote inside the key is plain data: the answer is false, as for an unknown key.
    EXPECT_FALSE(cons->ExisteAdesaoFilantropica(QStringLiteral("00'0001")));

    // The special occupation 223150 is at the first establishment only.
    QString lista;
    // An empty key asks for the whole base. Identifiers are added to the list with a leading "-".
    cons->ListaEstabComCBOsEspeciais(QString(), lista);
    EXPECT_EQ(lista, QStringLiteral("-3550300000001"));
    // The list is passed in and out: an establishment without a special occupation adds nothing
    // and the earlier content stays.
    lista = QStringLiteral("-X");
    cons->ListaEstabComCBOsEspeciais(QStringLiteral(" 3550300000002 "), lista);
    EXPECT_EQ(lista, QStringLiteral("-X"));

    TProfissional p;
    cons->LeProfissionalPorId(QStringLiteral("P1"), p);
    EXPECT_EQ(p.prof_id, QStringLiteral("P1"));
    EXPECT_EQ(p.nome_prof, QStringLiteral("PROFISSIONAL P1"));
    // Four links: two at the first establishment and one at each of the others, the deactivated
    // one included.
    EXPECT_EQ(p.Vinculos.size(), 4);
    // The same record is used again, so an unknown id has to empty the fields and links left by
    // P1.
    cons->LeProfissionalPorId(QStringLiteral("P9"), p);
    EXPECT_EQ(p.prof_id, QString());
    EXPECT_EQ(p.nome_prof, QString());
    EXPECT_TRUE(p.Vinculos.isEmpty());
}

TEST_F(RegistroTest, SummaryCounts)
{
    // Joins the fields in a fixed order, codigo and nome first, so position 5 of the text is
    // info3. The comment on the expected text counts these positions.
    const auto campos = [](const TInfoRl &i) {
        return QStringList{i.codigo, i.nome,  i.info1, i.info2, i.info3,  i.info4, i.info5,
                           i.info6,  i.info7, i.info8, i.info9, i.info10, i.info11}
            .join(u',');
    };
    TInfoRl info;
    cons->ContaSituacaoRozorovencia(info);
    // 1-3 establishments at 1, 2, 3; 5, 6 professionals at 2, 3; 7 without
    // links; 8 linked where criticised; 4 criticised with links; 10-13 teams.
    EXPECT_EQ(campos(info), QStringLiteral("0,2,1,0,0,1,0,0,,0,0,0,0"));

    executa(QStringList{QStringLiteral("delete from lprax021"), QStringLiteral("delete from lprax018"),
                        QStringLiteral("delete from lprax004")});
    // The filled record is passed in again: the counts must be set back to "0" and not added to,
    // also when the tables are empty.
    cons->ContaSituacaoRozorovencia(info);
    EXPECT_EQ(campos(info), QStringLiteral("0,0,0,0,0,0,0,0,,0,0,0,0"));
}

// A team or professional that passed its own check at a criticised
// establishment is rejected by it, not also ready; one criticised itself is
// criticised only. Each counts once.
TEST_F(RegistroTest, SummaryCountsEachTeamAndProfessionalOnce)
{
    // 0000001 criticised (its own row), 0000002 consistent; P1 consistent at
    // the criticised one, P2 consistent at the other one only.
    executa(QStringList{
        QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = '3550300000001'"),
        QStringLiteral("update lprax018 set statusmov = '2'"),
        QStringLiteral("delete from lprax021 where prof_id = 'P2'"),
        QStringLiteral("delete from lprax021 where prof_id = 'P1' and unidade_id <> '3550300000001'"),
        QStringLiteral("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
                       "values ('3550300000001', 'MOD_BAS', 'X', '1', '0035', 'X', '')"),
    });
    // Added after the delete that took away the links of P2, so this one, at the consistent
    // establishment, is the link he has left.
    vinculo(QStringLiteral("3550300000002"), QStringLiteral("P2"), QStringLiteral("225125"), QStringLiteral("2"));
    // Four teams for four different counters: rejected by the establishment, criticised, ready and
    // exported. A team counted twice would raise one of the values of 1 checked below.
    const struct {
        const char *equipe, *unidade, *status;
    } equipes[] = {
        {"1", "3550300000001", "2"}, // consistent at the criticised one: rejected by it
        {"2", "3550300000001", "1"}, // criticised itself
        {"3", "3550300000002", "2"}, // ready
        {"4", "3550300000002", "3"}, // exported
    };
    for (const auto &e : equipes)
        executa(QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia, statusmov) "
                               "values ('355030', '0001', '%1', '%2', 'EQUIPE %1', '%3')")
                    .arg(QLatin1String(e.equipe), QLatin1String(e.unidade), QLatin1String(e.status)));
    TInfoRl info;
    cons->ContaSituacaoRozorovencia(info);
    EXPECT_EQ(info.info3, QStringLiteral("1")) << "professionals ready";
    EXPECT_EQ(info.info6, QStringLiteral("1")) << "professionals rejected by their establishment";
    EXPECT_EQ(info.info9, QStringLiteral("1")) << "teams ready";
    EXPECT_EQ(info.info10, QStringLiteral("1")) << "teams exported";
    EXPECT_EQ(info.info8, QStringLiteral("1")) << "teams criticised";
    EXPECT_EQ(info.info11, QStringLiteral("1")) << "teams rejected by their establishment";
}

TEST_F(RegistroTest, StatusWritersKeptForABatchServeEveryProfessionalAndGoWithIt)
{
    {
        // This object has to be alive, not called: the writes in its scope run with the batch's
        // kept commands, and the closing brace ends the batch before the table is changed below.
        const TComandosStatusLote comandos;
        EXPECT_TRUE(dm->GravaStatusMovProfissional(QStringLiteral("P1"), QStringLiteral("1")));
        EXPECT_TRUE(dm->GravaStatusMovProfissional(QStringLiteral("P2"), QStringLiteral("2")));
        // A second write for P2 with another status must take effect as well: he ends at 1, not at
        // 2.
        EXPECT_TRUE(dm->GravaStatusMovProfissional(QStringLiteral("P2"), QStringLiteral("1")));
    }
    EXPECT_EQ(estados("lprax018", "prof_id"), QStringLiteral("P1=1 P2=1"));
    EXPECT_EQ(estados("lprax004", "unidade_id"), QStringLiteral("3550300000001=1 3550300000002=1 3550300000003=2"));
    // Once the batch is over, a change of the table made elsewhere is
    // what the next write meets.
    executa(QStringList{QStringLiteral("create exception e_recusa_teste 'recusado'"),
                        QStringLiteral("create trigger t_recusa_teste for lprax018 before update as begin "
                                       "exception e_recusa_teste; end")});
    // The new trigger refuses updates of lprax018, so the writer returns false and both
    // professionals keep the states that the batch gave them.
    EXPECT_FALSE(dm->GravaStatusMovProfissional(QStringLiteral("P1"), QStringLiteral("2")));
    EXPECT_EQ(estados("lprax018", "prof_id"), QStringLiteral("P1=1 P2=1"));
}
