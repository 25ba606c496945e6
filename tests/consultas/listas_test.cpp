// Code lists and selection lists of the query module: every code of both
// tables opened with the columns it must give, the cases the lists must get
// right (search modes, typed text read as data, order, history competence,
// dependent lists) and the grid's model over a cursor that a restart closes.
#include "CargaFixture.h"

#include <QDir>

namespace {

// Fixture for the list tests. The helpers put rows in the tables, `lista` opens a selection list
// through `cons`, and `coluna` reads one column of it back as text. A test therefore compares
// plain strings and needs no knowledge of the SQL behind a code.
class ListasTest : public CargaTest {
protected:
    // The defaults open a list with no search (mode -1), no filters and its own order. Which of
    // `f1` to `f3` carries the typed text depends on the list: 1001000 takes it in `f1`, 1002000
    // and 1001390 in `f2`. The result is null when the read cannot restart, and a list that cannot
    // open raises `db::Error`.
    QueryModel *lista(int codigo, int modo = -1, const char *f0 = "", const char *f1 = "", const char *f2 = "",
                      const char *f3 = "", const char *ordem = "")
    {
        return cons->ListaSelecao(codigo, modo, ql(f0), ql(f1), ql(f2), ql(f3), ql(ordem));
    }
    // Every row of the list, fetched to the end: the values of one column.
    static QStringList coluna(QueryModel *m, const char *nome)
    {
        QStringList r;
        // A null model gives the same empty list as a list without rows, so a test that has to
        // tell the two apart asserts the pointer before it reads.
        if (!m)
            return r;
        // `rowCount` counts only the rows fetched so far, one chunk at a time. Without this call
        // the loop would stop at the end of the first chunk of a long list.
        m->fetchAll();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->value(i, ql(nome)).toString().trimmed();
        return r;
    }
    // Three establishments inserted out of name order, so a sorted result comes from the list and
    // not from the order of insertion. The `statusmov` values 1, 2 and 3 serve the F0 cases, and
    // the second name holds a quote, a percent sign and two dashes for the typed text cases.
    void estabelecimentos()
    {
        const struct {
            const char *unidade, *volk, *nome, *statusmov;
        } linhas[] = {
            {"3550301234567", "1234567", "HOSPITAL CENTRAL", "1"},
            {"3550302345678", "2345678", "POSTO O'BRIEN 100% -- A", "2"},
            {"3550303456789", "3456789", "CLINICA SAO JOSE", "3"},
        };
        for (const auto &l : linhas)
            insere("lprax004", {{"unidade_id", l.unidade}, {"volk", l.volk}, {"nome_fanta", l.nome},
                                {"statusmov", l.statusmov}, {"NmUsuarioEmUso", nullptr}});
    }
    // Uses `id` as key, CPF and CNS number alike. With `historico` the row goes to the history
    // database as a version running from 201501 to `fim`; without it `fim` has no effect. The
    // default 999912 lies after every competence these tests set, so such a version has not ended
    // in any of them.
    void profissional(const char *id, const char *nome, bool historico = false, const char *fim = "999912")
    {
        if (historico)
            insere("lprax018", {{"prof_id", id}, {"cpf_prof", id}, {"nome_prof", nome}, {"cod_cns", id},
                                {"cmpt_ini", "201501"}, {"cmpt_fim", fim}},
                   true);
        else
            insere("lprax018", {{"prof_id", id}, {"cpf_prof", id}, {"nome_prof", nome}, {"cod_cns", id}});
    }
    // Links a professional to an establishment with an occupation. As in `profissional`, `fim`
    // counts only for a history row. The link's end is separate from the end of the professional's
    // own version, and the history test relies on the two being different.
    void vinculo(const char *prof, const char *unidade, const char *cbo, bool historico = false,
                 const char *fim = "999912")
    {
        if (historico)
            insere("lprax021", {{"prof_id", prof}, {"unidade_id", unidade}, {"cod_cbo", cbo}, {"cmpt_ini", "201501"},
                                {"cmpt_fim", fim}},
                   true);
        else
            insere("lprax021", {{"prof_id", prof}, {"unidade_id", unidade}, {"cod_cbo", cbo}});
    }
    void cbo(const char *codigo, const char *descricao, bool historico = false)
    {
        insere("nprax026", {{"cod_cbo", codigo}, {"descricao", descricao}}, historico);
    }
};

// ---------------------------------------------------------------------------
// Every code of both tables

TEST_F(ListasTest, EverySelectionListOpensInEveryModeWithItsResultColumns)
{
    const struct {
        int codigo;
        // The result columns in the order of the select, parted by one space. They are compared as
        // a single string, so a column that is missing, added, renamed or moved fails the case.
        const char *colunas;
    } casos[] = {
        {1001000, "CODIGO NOME INFO1 INFO2"},
        {1001040, "CODIGO NOME"},
        {1001050, "CODIGO NOME DESCRICAO"},
        {1001100, "CODIGO1 CODIGO NOME INFO3 INFO4 INFO5 INFO6 INFO7 TPEQUIPE INFO8 INFO9"},
        {1001110, "CODIGO NOME INFO3"},
        {1001111, "CODIGO NOME INFO3"},
        {1001112, "CODIGO NOME INFO3"},
        {1001114, "INFO1 INFO2 INFO3 CODIGO NOME"},
        {1001115, "INFO1 INFO2 INFO3 CODIGO NOME"},
        {1001150, "CODIGO NOME INFO1"},
        {1001180, "CODIGO NOME"},
        {1001200, "CODIGO NOME"},
        {1001220, "CODIGO NOME"},
        {1001230, "CODIGO NOME INFO1"},
        {1001250, "CODIGO NOME"},
        {1001270, "CODIGO NOME"},
        {1001290, "CODIGO NOME"},
        {1001310, "CODIGO NOME"},
        {1001340, "CODIGO NOME"},
        {1001370, "CODIGO NOME INFO3 INFO4"},
        {1001380, "CODIGO NOME"},
        {1001390, "CODIGO NOME INFO1 INFO2"},
        {1001400, "CODIGO NOME"},
        {1001410, "CODIGO NOME INFO3 INFO4 INFO5"},
        {1001420, "CODIGO NOME"},
        {1001460, "CODIGO NOME INFO1 INFO2 INFO3 INFO4 INFO5 INFO6"},
        {1001470, "CODIGO NOME INFO1"},
        {1001480, "CODIGO NOME"},
        {1001520, "CODIGO NOME INFO1 INFO2"},
        {1001540, "CODIGO NOME INFO1"},
        {1001550, "CODIGO NOME INFO1"},
        {1001560, "CODIGO NOME INFO1 INFO2"},
        {1001570, "CODIGO NOME INFO1"},
        {1002000, "CODIGO NOME CNS INFO1"},
        {1002011, "CODIGO NOME INFO1 INFO2 INFO3 INFO4 INFO5 INFO6 INFO7 INFO8 INFO9 INFO10 INFO11"},
        {1002012, "INFO6 INFO7 CODIGO NOME INFO1 INFO2 INFO3 INFO4 INFO5"},
        {1002014, "CODIGO NOME CNS INFO1"},
        {1002015, "CODIGO NOME CNS INFO1 INFO2 INFO3"},
        {1002100, "CODIGO NOME INFO1 INFO2 INFO3"},
        {1003000, "CODIGO NOME"},
        {1003001, "CODIGO NOME"},
        {1003004, "CODIGO NOME"},
        {1003005, "CODIGO NOME"},
        {1003006, "CODIGO NOME"},
        {1003008, "CODIGO NOME"},
        {1003009, "CODIGO NOME"},
        {1003010, "CODIGO NOME"},
        {1003012, "CODIGO NOME INFO1"},
        {1003013, "CODIGO NOME INFO1 INFO2 INFO3 INFO4 INFO5 INFO6"},
        {1003014, "CODIGO NOME"},
        {1003015, "CODIGO NOME"},
        {1003016, "MUNICIPIO_DSEI DSEI MUNICIPIO_POLO POLO_BASE MUNICIPIO_ALDEIA ALDEIA"},
        {1003017, "CODIGO NOME"},
        {1003020, "CODIGO NOME INFO1"},
        {1003021, "CODIGO NOME INFO1"},
        {1003022, "CODIGO NOME INFO1"},
        {1003023, "CODIGO NOME INFO1 INFO2 INFO3 INFO4 INFO5 INFO6 INFO7 INFO8 INFO9 INFO10 INFO11 INFO12"},
        {1003024, "CODIGO NOME INFO3 INFO4 INFO5 INFO6 INFO7 INFO8 INFO9 INFO10 INFO11"},
        {3005000, "CODIGO NOME INFO1"},
        {4002000, "CODIGO NOME"},
        {10213155, "CODIGO NOME"},
    };
    // The count keeps a row from being dropped from the table unnoticed. A new selection list
    // needs its row above and a new number here.
    ASSERT_EQ(std::size(casos), 61u);
    // Every search mode with every filter given, so that each condition of
    // a list is part of one statement at least; F0 "1" and "2" too.
    const int modos[] = {-1, 0, 1, 2, 3, 4, 5, 6, 9, 10, 13, 14, 15};
    // 61 codes by 13 modes by 3 values of F0 make 2379 openings. A mode that a list does not have
    // is tried as well and must still open it.
    for (const auto &c : casos) {
        for (int modo : modos) {
            for (const char *f0 : {"", "1", "2"}) {
                SCOPED_TRACE(testing::Message() << c.codigo << " mode " << modo << " F0 " << f0);
                QueryModel *m = nullptr;
                // An SQL error is recorded and the loop goes on, so one run names every failing
                // combination. The trace above tells which code, mode and F0 it was.
                try {
                    m = lista(c.codigo, modo, f0, "001", "35", "05");
                } catch (const db::Error &e) {
                    ADD_FAILURE() << e.message().toStdString();
                    continue;
                }
                // This one ends the whole test, because the next line reads through the pointer.
                ASSERT_NE(m, nullptr);
                EXPECT_EQ(m->fieldNames().join(QLatin1Char(' ')), ql(c.colunas));
                // A selection list leaves its cursor open, since the model goes on fetching from
                // it after the call. The code lists, tested below, close theirs.
                EXPECT_TRUE(cons->qryConsulta1.isOpen());
            }
        }
    }
}

TEST_F(ListasTest, EveryCodeListLoadsItsRowWithTheParentValuesItNeeds)
{
    // `extra` holds the values the inserted row must have to meet the list's condition, and `pais`
    // the parent codes the caller hands over. For 1001105 the row belongs to "01" and "02", and
    // the same two go in as parents, in that order.
    const struct {
        int codigo;
        const char *tabela;
        const char *codigo_col;
        const char *nome_col; // the description, joined to the code by "-" unless `soNome`
        Valores extra;
        std::initializer_list<const char *> pais;
        bool soNome = false;
    } casos[] = {
        {1001010, "nprax006", "cod_esfadm", "descricao", {}, {}},
        {1001020, "nprax007", "cod_ativid", "descricao", {}, {}},
        {1001030, "nprax012", "cod_prog", "descricao", {}, {}},
        {1001040, "nprax004", "codatprest", "descricao", {}, {}},
        {1001050, "nprax003", "cod_conven", "descricao", {}, {}},
        {1001060, "nprax002", "cod_client", "descricao", {}, {}},
        {1001070, "nprax010", "tp_unid_id", "descricao", {}, {}},
        {1001080, "nprax030", "codret", "situacao", {}, {}},
        {1001090, "nprax008", "cod_natorg", "descricao", {}, {}},
        {1001102, "nprax055", "cd_subtipo", "ds_subtipo", {{"tp_unid_id", "40"}}, {"40"}},
        {1001103, "nprax056", "cd_vinculacao", "ds_vinculacao", {}, {}},
        {1001104, "nprax057", "tp_vinculo", "ds_vinculo", {{"cd_vinculacao", "01"}}, {"01"}},
        {1001105, "nprax058", "tp_subvinculo", "ds_subvinculo", {{"cd_vinculacao", "01"}, {"tp_vinculo", "02"}},
         {"01", "02"}},
        {1001113, "nprax013", "sigla", "descricao", {}, {}, true},
        {1001120, "nprax009", "codnivhier", "descricao", {}, {}},
        {1001130, "nprax011", "cod_turnat", "descricao", {}, {}},
        {1001140, "nprax014", "codrejeito", "descricao", {}, {}},
        {1001160, "nprax017", "cod_comis", "descricao", {}, {}},
        {1001240, "nprax028", "cod_atrib", "desc_atrib", {{"cod_ind", "006"}}, {}},
        {1001260, "nprax025", "codtpequip", "descricao", {}, {}},
        {1001290, "nprax021", "cod_instal", "descricao", {{"codsubtipo", "1"}, {"ind_tpinst", "2"}}, {"1", "2"}},
        {1001300, "nprax020", "codsubtipo", "descricao", {}, {}},
        {1001310, "nprax015", "codservico", "descricao", {}, {}},
        {1001370, "lprax040", "cd_segmento", "ds_segmento", {}, {}},
        {1001380, "lprax023", "cod_banco", "descricao", {{"cod_banco", "001"}}, {}},
        {1001385, "lprax023", "cod_banco", "descricao", {{"cod_banco", "104"}}, {}},
        {1001420, "nprax046", "tp_equipe", "ds_equipe", {}, {}},
        {1001440, "nprax050", "cd_tp_desativ", "ds_tp_desativ", {}, {}},
        {1001460, "lprax056", "cod_endcompl", "identificacao", {{"unidade_id", "3550301234567"}, {"dt_desativacao", nullptr}},
         {"3550301234567"}},
        {1001490, "nprax061", "cd_motivo_deslig", "ds_motivo_deslig", {}, {}},
        {1001700, "nprax099", "co_avaliacao", "ds_avaliacao", {}, {}},
        {1001900, "nprax100", "co_classificacao", "ds_classificacao", {{"co_avaliacao", "07"}}, {"07"}},
        {1002020, "nprax032", "cod_certid", "descricao", {}, {}},
        {1002030, "nprax033", "codorgemis", "descricao", {{"codorgemis", "10"}}, {}},
        {1002040, "nprax033", "codorgemis", "descricao", {{"codorgemis", "11"}}, {}},
        {1002050, "nprax038", "cd_raca", "ds_raca", {}, {}},
        {1002060, "nprax036", "cd_pais", "ds_pais", {}, {}},
        {1002070, "nprax031", "codescolar", "descricao", {}, {}},
        {1002090, "nprax037", "cd_tp_logr", "ds_tp_logr", {}, {}},
        {1003019, "nprax070", "co_etnia", "ds_etnia", {}, {}},
        {4002000, "nprax035", "tp_visao", "descricao", {}, {}},
    };
    // The table has 41 rows and the list over two tables, tested after the loop, makes 42. Adding
    // a code list means adding a row and raising this number.
    ASSERT_EQ(std::size(casos) + 1, 42u); // 1001425 below: two tables
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        // A row the list must leave out, for the lists with a condition.
        const Linha l = insere(c.tabela, c.extra);
        // `codigos` works in both directions: it goes in with the parent values and comes out with
        // the codes of the list. That is why it is filled from `pais` before the call.
        QStringList codigos, nomes;
        for (const char *p : c.pais)
            codigos << ql(p);
        try {
            cons->CarregaCombo(c.codigo, codigos, nomes);
        } catch (const db::Error &e) {
            ADD_FAILURE() << e.message().toStdString();
            continue;
        }
        // The expected text is taken from the row `insere` gave back, because most cases leave the
        // code and the description for it to fill in.
        const QString codigo = l.value(ql(c.codigo_col));
        // Code "01" with description "FEDERAL" is shown as "01-FEDERAL". List 1001113 shows the
        // description alone, and its code is found only in `codigos`.
        const QString nome = c.soNome ? l.value(ql(c.nome_col)) : codigo + u'-' + l.value(ql(c.nome_col));
        // Looks for the row among the others instead of expecting it alone, because rows of
        // earlier cases stay in the tables. 1001380 and 1001385, for instance, both use
        // `lprax023`, with banks 001 and 104.
        EXPECT_TRUE(codigos.contains(codigo)) << codigos.join(u',').toStdString();
        // The two lists run in parallel: item i of one belongs to item i of the other, so they
        // must have equal length.
        EXPECT_EQ(codigos.size(), nomes.size());
        EXPECT_TRUE(nomes.contains(nome.trimmed().toUpper())) << nomes.join(u',').toStdString();
    }
    // This list needs a row in each of two tables: `nprax094` ties team type 70 to subtype 5, and
    // `nprax095` gives subtype 5 its description. The loop above inserts into one table per case
    // and cannot build that.
    insere("nprax094", {{"tp_equipe", "70"}, {"co_sub_tipo_equipe", "5"}});
    insere("nprax095", {{"co_sub_tipo_equipe", "5"}, {"ds_sub_tipo_equipe", "ribeirinha"}});
    QStringList codigos{ql("70")}, nomes;
    cons->CarregaCombo(1001425, codigos, nomes);
    EXPECT_EQ(codigos, QStringList{ql("5")});
    EXPECT_EQ(nomes, QStringList{ql("5-RIBEIRINHA")});
    // A code list is copied whole into the two string lists, so nothing needs the cursor once the
    // call is over.
    EXPECT_FALSE(cons->qryConsulta1.isOpen());
}

// ---------------------------------------------------------------------------
// Code lists

TEST_F(ListasTest, ADependentListWithoutExactlyItsParentValuesRaisesAndLeavesTheListsAsTheyWere)
{
    // A row that parent "40" does find, so the errors below come from the number of parents and
    // not from an empty table. The last call of the test reads this row.
    insere("nprax055", {{"tp_unid_id", "40"}, {"cd_subtipo", "001"}, {"ds_subtipo", "AMBULANCIA"}});
    // 1001102 takes one parent and is given none, then two. 1001105 and 1001290 take two and are
    // given one and none.
    const struct {
        int codigo;
        QStringList pais;
    } casos[] = {
        {1001102, {}},
        {1001102, {ql("40"), ql("02")}},
        {1001105, {ql("01")}},
        {1001290, {}},
        {9999999, {}}, // no such list
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.codigo << " with " << c.pais.size());
        // "ANTES" stands for what the caller had on screen. If the routine cleared its output
        // before checking the parents, this item would be gone.
        QStringList codigos = c.pais, nomes{ql("ANTES")};
        EXPECT_THROW(cons->CarregaCombo(c.codigo, codigos, nomes), db::Error);
        // `codigos` must still hold the parents after the error, as it is input and output at
        // once.
        EXPECT_EQ(codigos, c.pais);
        EXPECT_EQ(nomes, QStringList{ql("ANTES")});
    }
    // With exactly one parent both lists are replaced and not added to: "40" and "ANTES" are gone
    // afterwards.
    QStringList codigos{ql("40")}, nomes{ql("ANTES")};
    cons->CarregaCombo(1001102, codigos, nomes);
    EXPECT_EQ(codigos, QStringList{ql("001")});
    EXPECT_EQ(nomes, QStringList{ql("001-AMBULANCIA")});
}

TEST_F(ListasTest, ABlankDescriptionGivesAnEmptyNameItemAndTheCodeItemStays)
{
    // The null must not spread to the code: item 0 has an empty name, yet "01" stays in `codigos`,
    // so the positions of the two lists still agree.
    insere("nprax006", {{"cod_esfadm", "01"}, {"descricao", nullptr}});
    insere("nprax006", {{"cod_esfadm", "02"}, {"descricao", " federal "}});
    insere("nprax013", {{"sigla", "SP"}, {"descricao", "   "}});
    QStringList codigos, nomes;
    cons->CarregaCombo(1001010, codigos, nomes);
    // In the order of the descriptions, the null one first.
    EXPECT_EQ(codigos, (QStringList{ql("01"), ql("02")}));
    // The blanks are cut after code and description are joined. " federal " becomes "02- federal
    // ", loses the blank at its end and gives "02- FEDERAL", with the inner blank kept.
    EXPECT_EQ(nomes, (QStringList{QString(), ql("02- FEDERAL")}));
    // `codigos` still holds "01" and "02" from the call before. This list has no parents, so the
    // leftover codes raise nothing and are replaced by the result.
    cons->CarregaCombo(1001113, codigos, nomes);
    EXPECT_EQ(codigos, QStringList{ql("SP")});
    EXPECT_EQ(nomes, QStringList{QString()});
}

// ---------------------------------------------------------------------------
// Selection lists

TEST_F(ListasTest, SearchModesAndTypedTextReadAsData)
{
    estabelecimentos();
    // Had the typed text been read as a pattern, "%" and "_" would find all three names; read as
    // data they find one and none. In mode 2 "234567" is part of both 1234567 and 2345678 and
    // still finds nothing, as the whole number must match.
    const struct {
        const char *nome;
        int modo;
        const char *f0, *f1;
        const char *nomes;
    } casos[] = {
        {"no search", -1, "", "", "CLINICA SAO JOSE,HOSPITAL CENTRAL,POSTO O'BRIEN 100% -- A"},
        {"F0 1: changed ones only", -1, "1", "", "HOSPITAL CENTRAL"},
        {"F0 2: all but the changed ones", -1, "2", "", "CLINICA SAO JOSE,POSTO O'BRIEN 100% -- A"},
        {"mode 1 anywhere in the name", 1, "", "CENTRAL", "HOSPITAL CENTRAL"},
        {"mode 1 is case-sensitive", 1, "", "central", ""},
        {"mode 2 the registry number exactly", 2, "", "2345678", "POSTO O'BRIEN 100% -- A"},
        {"mode 2 a part of it is no number", 2, "", "234567", ""},
        {"mode 2 a number too long", 2, "", "23456789", ""},
        {"mode 0 the key", 0, "", "3550303456789", "CLINICA SAO JOSE"},
        {"a quote is a letter", 1, "", "O'BRIEN", "POSTO O'BRIEN 100% -- A"},
        {"a quote that would end a literal", 1, "", "' or '1'='1", ""},
        {"a percent sign is a percent sign", 1, "", "%", "POSTO O'BRIEN 100% -- A"},
        {"an underscore is an underscore", 1, "", "_", ""},
        {"two dashes are two dashes", 1, "", "--", "POSTO O'BRIEN 100% -- A"},
        {"a comment marker with text after it", 1, "", "-- A", "POSTO O'BRIEN 100% -- A"},
        {"a mode the list has not", 9, "", "CENTRAL", "CLINICA SAO JOSE,HOSPITAL CENTRAL,POSTO O'BRIEN 100% -- A"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Joined in the order of the rows, so the cases with more than one name check the sorting
        // by name as well as the filter.
        EXPECT_EQ(coluna(lista(1001000, c.modo, c.f0, c.f1), "NOME").join(u','), ql(c.nomes));
    }
    // Upper case on both sides where the list compares in upper case.
    insere("lprax024", {{"cod_banco", "001"}, {"num_agen", "0001"}, {"nome_agenc", "Centro Sul"}});
    // The bank goes in F1 and the typed text in F2. "cEnTrO" finds "Centro Sul" because both sides
    // are raised to upper case, unlike the names of list 1001000 above.
    EXPECT_EQ(coluna(lista(1001390, 1, "", "001", "cEnTrO"), "CODIGO"), QStringList{ql("0001")});
    // The same text under bank 002 finds nothing: the bank still limits the list while a name is
    // searched.
    EXPECT_EQ(coluna(lista(1001390, 1, "", "002", "centro"), "CODIGO"), QStringList());
}

TEST_F(ListasTest, TheOccupationSearchListsEachProfessionalWithALinkOfItOnce)
{
    profissional("11111111111", "ANA");
    profissional("22222222222", "BRUNO");
    profissional("33333333333", "CARLA");
    // ANA holds occupation 225125 in two establishments, so a plain join with the links would show
    // her twice. The search must give her once.
    vinculo("11111111111", "3550301234567", "225125");
    vinculo("11111111111", "3550302345678", "225125");
    vinculo("22222222222", "3550301234567", "223505");
    EXPECT_EQ(coluna(lista(1002000, 9, "", "", "225125"), "NOME"), QStringList{ql("ANA")});
    // An incomplete code is enough: "2235" finds the link with 223505.
    EXPECT_EQ(coluna(lista(1002000, 9, "", "", "2235"), "NOME"), QStringList{ql("BRUNO")});
    EXPECT_EQ(coluna(lista(1002000, 9, "", "", "999999"), "NOME"), QStringList());
    // CARLA has no link at all. No occupation search finds her, but the list without a search and
    // the search by name do.
    EXPECT_EQ(coluna(lista(1002000, -1), "NOME"), (QStringList{ql("ANA"), ql("BRUNO"), ql("CARLA")}));
    EXPECT_EQ(coluna(lista(1002000, 1, "", "", "AR"), "NOME"), QStringList{ql("CARLA")});
}

TEST_F(ListasTest, AGridTitleOrdersOnlyWhenItNamesAColumnOfTheList)
{
    // The rows are made so that two orders differ: by name ANA comes first, by occupation BRUNO
    // does, with ANALISTA before ZOOTECNISTA. A title that is refused therefore shows as
    // BRUNO,ANA, the list's own order.
    profissional("11111111111", "ANA");
    profissional("22222222222", "BRUNO");
    cbo("999999", "ZOOTECNISTA");
    cbo("111111", "ANALISTA");
    vinculo("11111111111", "3550301234567", "999999");
    vinculo("22222222222", "3550301234567", "111111");
    // `ordem` is matched against the columns of the list by name, with or without alias, by result
    // name or by position. Position 2 is NOME, while 99 lies beyond the 13 columns. Whatever does
    // not match is dropped without an error, so no free text becomes part of the statement.
    const struct {
        const char *ordem;
        const char *nomes;
    } casos[] = {
        {"", "BRUNO,ANA"},                        // the list's own order: occupation, then name
        {"nome_prof", "ANA,BRUNO"},               // the column
        {"a.NOME_PROF", "ANA,BRUNO"},             // with its alias, any case
        {"nome", "ANA,BRUNO"},                    // the result name
        {" Info2 ", "BRUNO,ANA"},                 // occupation description
        {"2", "ANA,BRUNO"},                       // a position
        {"99", "BRUNO,ANA"},                      // no such position
        {"nome_mae", "BRUNO,ANA"},                // a column the list has not
        {"nome_prof desc", "BRUNO,ANA"},          // an expression, not a column
        {"2; delete from lprax018", "BRUNO,ANA"}, // nor text for the statement
        {"(select 1 from rdb$database)", "BRUNO,ANA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ordem);
        EXPECT_EQ(coluna(lista(1002011, -1, "", "3550301234567", "", "", c.ordem), "NOME").join(u','), ql(c.nomes));
    }
    // Union lists order by position.
    insere("nprax058", {{"cd_vinculacao", "00"}, {"tp_vinculo", "00"}, {"tp_subvinculo", "00"},
                        {"ind_vinc", "000000"}, {"ds_subvinculo", "NAO SE APLICA"}});
    // Position 5 of this list is NOME, after INFO1, INFO2, INFO3 and CODIGO.
    EXPECT_EQ(coluna(lista(1001114, -1, "", "", "", "", "5"), "CODIGO"), QStringList{ql("000000")});
}

TEST_F(ListasTest, TheHistoryListOfAnEstablishmentKeepsOnlyVersionsEndingAfterTheCompetence)
{
    const char *u = "3550301234567";
    // ANA's version and link both end in 201503. BRUNO's version runs to 999912 but his link ends
    // in 201506, so from here on it is the link that decides about him.
    profissional("11111111111", "ANA", true, "201503");
    profissional("22222222222", "BRUNO", true, "999912");
    vinculo("11111111111", u, "225125", true, "201503");
    vinculo("22222222222", u, "225125", true, "201506");
    cbo("225125", "MEDICO CLINICO", true);
    // At 201503 ANA's end equals the competence. The list of professionals wants an end greater
    // than it and leaves her out; the list of responsible persons accepts an equal one and keeps
    // her.
    historico("201503");
    // The professionals of the establishment: only after 201503.
    EXPECT_EQ(coluna(lista(1002011, -1, "", u), "NOME"), QStringList{ql("BRUNO")});
    // The responsible person: also the versions that end in it.
    EXPECT_EQ(coluna(lista(1002014, -1, "", u), "NOME"), (QStringList{ql("ANA"), ql("BRUNO")}));
    // One month later 201503 is less than the competence, so ANA leaves both lists.
    historico("201504");
    EXPECT_EQ(coluna(lista(1002011, -1, "", u), "NOME"), QStringList{ql("BRUNO")});
    EXPECT_EQ(coluna(lista(1002014, -1, "", u), "NOME"), QStringList{ql("BRUNO")});
    // Now BRUNO's link ends exactly in the competence and the two lists part again: the first is
    // empty although his own version goes on, the second still has him.
    historico("201506");
    EXPECT_EQ(coluna(lista(1002011, -1, "", u), "NOME"), QStringList());
    EXPECT_EQ(coluna(lista(1002014, -1, "", u), "NOME"), QStringList{ql("BRUNO")});
    // The team lists and establishments open in the history database too.
    for (int codigo : {1002012, 1001000}) {
        SCOPED_TRACE(codigo);
        // Only the opening is checked here, that is, that the statement fits the tables of the
        // history database. The rows are not compared.
        EXPECT_NO_THROW(lista(codigo, -1, "", u, "201503"));
    }
}

TEST_F(ListasTest, TheResponsiblePersonListFollowsTheTitleOfTheType)
{
    const char *u = "3550301234567";
    profissional("11111111111", "ANA");
    profissional("22222222222", "BRUNO");
    // One link for each side of the choice: 131205 is listed for type "05" and 225125 for type
    // "01".
    vinculo("11111111111", u, "131205");
    vinculo("22222222222", u, "225125");
    // The type of establishment goes in F3. The results follow the groups of
    // `BuscaTituloResponsavel`: "05" has the title of clinical director, "01" and an empty type
    // that of manager, and "22" has no title, which leaves the occupation unfiltered and gives
    // both people.
    EXPECT_EQ(coluna(lista(1002014, -1, "", u, "", "05"), "NOME"), QStringList{ql("ANA")});
    EXPECT_EQ(coluna(lista(1002014, -1, "", u, "", "01"), "NOME"), QStringList{ql("BRUNO")});
    EXPECT_EQ(coluna(lista(1002014, -1, "", u, "", "22"), "NOME"), (QStringList{ql("ANA"), ql("BRUNO")}));
    EXPECT_EQ(coluna(lista(1002014, -1, "", u, "", ""), "NOME"), QStringList{ql("BRUNO")});
}

TEST_F(ListasTest, AnUnknownCodeGivesTheModelOverTheClosedEmptyQuery)
{
    estabelecimentos();
    // A known list is opened first, so the model has rows and an open cursor that the unknown code
    // must clear away.
    QueryModel *m = lista(1001000);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->rowCount(), 3);
    m = lista(1234567);
    // The caller gets a usable model without rows or columns and neither null nor an error. This
    // differs from `CarregaCombo`, which raises for a code it does not know.
    ASSERT_EQ(m, &cons->dtsInfo);
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(m->columnCount(), 0);
    EXPECT_FALSE(m->canFetchMore());
    EXPECT_FALSE(cons->qryConsulta1.isOpen());
}

TEST_F(ListasTest, AListThatCannotOpenRaisesWithTheModelUnbound)
{
    estabelecimentos();
    QueryModel *m = lista(1001000);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->rowCount(), 3);
    // Takes away a table that list 1001400 reads, so its statement fails when it is opened.
    executa(ql("drop table nprax049"));
    EXPECT_THROW(lista(1001400), db::Error);
    // The rows of the list opened before must not stay in the grid as if they belonged to the one
    // that failed. The model is let go of the query before the error reaches the caller.
    EXPECT_EQ(cons->dtsInfo.query(), nullptr);
    EXPECT_EQ(cons->dtsInfo.rowCount(), 0);
    EXPECT_FALSE(cons->dtsInfo.canFetchMore());
}

TEST_F(ListasTest, NoModelWhenTheReadCannotRestart)
{
    // With the main database closed the read cannot be restarted. The answer is a null pointer and
    // no exception, so callers have to check it.
    dm->ibDbMain.close();
    EXPECT_EQ(lista(1001000), nullptr);
}

TEST_F(ListasTest, TheModelStopsCleanlyWhenARestartClosesItsCursor)
{
    {
        // The rows are written in a transaction of their own and committed before the list opens,
        // so that its read can see them.
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        // `:id` stands twice in the statement but is set once per row: key and CPF get the same
        // value.
        q.setSql(ql("insert into lprax018 (prof_id, cpf_prof, nome_prof) values (:id, :id, :nome)"));
        // Three full chunks: one arrives on opening, one through `fetchMore`, and one is still
        // unread when the restart closes the cursor.
        for (int i = 0; i < 3 * QueryModel::kChunk; ++i) {
            // Padded with zeros to 11 digits, 7 becomes "00000000007". Order as text then equals
            // order as number, so the row at position i can be expected to carry number i.
            const QString id = QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'));
            q.setText(ql("id"), id);
            q.setText(ql("nome"), ql("PROF ") + id);
            q.exec();
        }
        tr.commit();
    }
    QueryModel *m = lista(1002000);
    ASSERT_NE(m, nullptr);
    // Opening the list fetches one chunk and no more.
    EXPECT_EQ(m->rowCount(), QueryModel::kChunk);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), ql("NOME"));
    ASSERT_TRUE(m->canFetchMore());
    m->fetchMore();
    EXPECT_EQ(m->rowCount(), 2 * QueryModel::kChunk);

    // The next restart ends the read: the rows stay, the fetching stops.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    // The third chunk was never read, but its cursor is gone. The model has to report the end
    // here, or a view would go on asking a closed query for rows.
    EXPECT_FALSE(m->canFetchMore());
    m->fetchMore();
    EXPECT_EQ(m->rowCount(), 2 * QueryModel::kChunk);
    // Row `kChunk` + 1 belongs to the second chunk. It is answered from the model's own copy, as
    // the cursor no longer exists.
    EXPECT_EQ(m->data(m->index(QueryModel::kChunk + 1, 1)).toString(),
              ql("PROF %1").arg(QueryModel::kChunk + 1, 11, 10, QLatin1Char('0')));
    // Another routine's statement on the same query is not the list's.
    insere("nprax006", {{"cod_esfadm", "01"}});
    QStringList codigos, nomes;
    cons->CarregaCombo(1001010, codigos, nomes);
    // The statement has four columns, as list 1002000 has, so the column count cannot tell the
    // model that the query now serves another read. An open query is not enough either: without
    // noticing the change, the model would add rows of `nprax006` to the professionals.
    cons->qryConsulta1.setSql(ql("select cod_esfadm, descricao, cod_esfadm, cod_esfadm from nprax006"));
    cons->qryConsulta1.open();
    EXPECT_FALSE(m->canFetchMore());
    m->fetchMore();
    EXPECT_EQ(m->rowCount(), 2 * QueryModel::kChunk);
    cons->qryConsulta1.close();

    // Fetched to the end without a restart: every row, in order.
    m = lista(1002000);
    m->fetchAll();
    EXPECT_EQ(m->rowCount(), 3 * QueryModel::kChunk);
    EXPECT_FALSE(m->canFetchMore());
    // Numbers start at 0, so the last of the 3 * `kChunk` rows carries its own index. The column
    // is asked for in lower case although the list names it CODIGO.
    EXPECT_EQ(m->value(3 * QueryModel::kChunk - 1, ql("codigo")).toString(),
              QStringLiteral("%1").arg(3 * QueryModel::kChunk - 1, 11, 10, QLatin1Char('0')));
}

TEST_F(ListasTest, TitlesAndTeamTypeLines)
{
    const struct {
        const char *tipo, *titulo;
    } casos[] = {{"05", "Diretor Clínico"}, {"07", "Diretor Clínico"}, {"20", "Diretor Clínico"},
                 {"21", "Diretor Clínico"}, {"62", "Diretor Clínico"}, {"22", ""},
                 {"68", ""},                {"01", "Gerente / Administrador"},
                 {"", "Gerente / Administrador"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        // Starts with other text to show that the title is overwritten even where it is empty, as
        // for types "22" and "68".
        QString t = ql("lixo");
        TdmConsultas::BuscaTituloResponsavel(ql(c.tipo), t);
        EXPECT_EQ(t, ql(c.titulo));
    }
    QString areas, selecao;
    TdmConsultas::RetornaFiltroTpEquipe(areas);
    TdmConsultas::RetornaFiltroTpEquipeSelecao(selecao);
    // Each code stands between two quotes, so half the number of quotes is the number of codes: 82
    // quotes make 41.
    EXPECT_EQ(areas.count(u'\'') / 2, 41);
    EXPECT_EQ(selecao.count(u'\'') / 2, 29);
    // Both texts begin with "and" and are meant to follow a condition that is already there. The
    // second names the column through alias `a`, so the two cannot be swapped freely.
    EXPECT_TRUE(areas.trimmed().startsWith(ql("and tp_equipe in (")));
    EXPECT_TRUE(selecao.trimmed().startsWith(ql("and a.tp_equipe in (")));
    for (const char *fora : {"'05'", "'09'", "'45'"})
        EXPECT_FALSE(areas.contains(ql(fora))) << fora;
    EXPECT_FALSE(selecao.contains(ql("'04'")));

    insere("nprax036", {{"cd_pais", "010"}, {"ds_pais", "BRASIL"}});
    QString pais = ql("lixo");
    cons->BuscaDescricaoPais(ql("010"), pais);
    EXPECT_EQ(pais, ql("BRASIL"));
    cons->BuscaDescricaoPais(ql("999"), pais);
    // A country that is not found empties the output. Otherwise "BRASIL" from the call before
    // would pass for the name of 999.
    EXPECT_EQ(pais, QString());

    // Held by a batch, each country is read once, the missing one too; the
    // hold gone, the table answers again.
    {
        // The hold lasts as long as this object, so it needs a name and the block around it. The
        // first two reads below fill it, one with a name and one with a miss.
        const TdmConsultas::TPaisesRetidos retidos(*cons);
        cons->BuscaDescricaoPais(ql("010"), pais);
        cons->BuscaDescricaoPais(ql("999"), pais);
        // The table changes behind the hold: 010 gets a new name and 999 now exists. Inside the
        // block both answers must stay as first read, including the empty one.
        executa(ql("update nprax036 set ds_pais = 'BRASIL NOVO' where cd_pais = '010'"));
        insere("nprax036", {{"cd_pais", "999"}, {"ds_pais", "OUTRO"}});
        cons->BuscaDescricaoPais(ql("010"), pais);
        EXPECT_EQ(pais, ql("BRASIL"));
        cons->BuscaDescricaoPais(ql("999"), pais);
        EXPECT_EQ(pais, QString());
    }
    // The block has ended and the held answers with it, so both changes become visible.
    cons->BuscaDescricaoPais(ql("010"), pais);
    EXPECT_EQ(pais, ql("BRASIL NOVO"));
    cons->BuscaDescricaoPais(ql("999"), pais);
    EXPECT_EQ(pais, ql("OUTRO"));
}

// ---------------------------------------------------------------------------
// Client station

TEST_F(ListasTest, ASelectionListThroughTheServer)
{
    estabelecimentos();
    // `cons` was built over `*dm` and has to go first. The global `dmConsultas` is cleared in
    // between so that it does not point to a destroyed object.
    cons.reset();
    dmConsultas = nullptr;
    dm.reset();
    testsupport::FbServer &servidor = testsupport::FbServer::instance();
    dm = std::make_unique<TdmMain>();
    const struct {
        db::Database *bd;
        const char *arquivo;
    } bases[] = {{&dm->ibDbMain, "VOLK.GDB"}, {&dm->ibDbHistorico, "VOLKH.GDB"}, {&dm->ibDbCep, "CEP.GDB"}};
    for (const auto &b : bases) {
        // The server is given the full path of the files in the test's own folder, so it opens the
        // same databases that `estabelecimentos` has just filled.
        b.bd->setDatabaseName(servidor.databaseName(QDir(pasta()).absoluteFilePath(QLatin1String(b.arquivo))));
        b.bd->setUser(servidor.user());
        b.bd->setPassword(servidor.password());
        b.bd->open();
    }
    // Built only after the three databases are open, and the global pointer is set again to the
    // new object.
    cons = std::make_unique<TdmConsultas>(*dm);
    dmConsultas = cons.get();
    // Two conditions at once: F0 "2" leaves out the changed establishment, and the name with a
    // quote passes through the server as data.
    EXPECT_EQ(coluna(lista(1001000, 1, "2", "O'BRIEN"), "NOME"), QStringList{ql("POSTO O'BRIEN 100% -- A")});
    // Ordered by the result name INFO1, the registry number. By name, the list's own order,
    // 3456789 of CLINICA SAO JOSE would come first.
    EXPECT_EQ(coluna(lista(1001000, -1, "", "", "", "", "INFO1"), "INFO1"),
              (QStringList{ql("1234567"), ql("2345678"), ql("3456789")}));
}

} // namespace
