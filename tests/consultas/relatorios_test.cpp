// The report cursors of the query module over one fixture base
// (fixtures/consultas/relatorios.sql): each cursor a row of a table of
// cases with the rows it gives, in order; the openers' failure outcome; the
// movement file-name parser; the checks of the movement import.
#include "ConsultasFixture.h"

#include "uCampos.h"

#include <QFile>

#include <functional>
#include <vector>

namespace {

using Linhas = std::function<QStringList(TdmConsultas &)>;

// One row of a report table. The length of esperado carries a second expectation: executaCasos
// compares the opener's return value with "esperado is not empty", so a row cannot expect true
// together with no lines.
struct Caso {
    const char *nome;
    std::function<bool(TdmConsultas &)> abre;
    Linhas linhas;
    QStringList esperado; // empty: the opener finds nothing
};

// The columns of a component, trimmed and joined by "|", to its end.
Linhas Cursor(db::Query TdmConsultas::*componente, const char *colunas)
{
    // The lambda keeps the bare colunas pointer and splits it only when it runs, so the text must
    // outlive the Linhas; the string literals passed below do. The member pointer lets one reader
    // be built before the test's cons is at hand.
    return [componente, colunas](TdmConsultas &c) {
        QStringList linhas;
        db::Query &q = c.*componente;
        const QStringList nomes = QString::fromLatin1(colunas).split(u',');
        // A cursor the opener left closed gives an empty list here, so a case with no expected
        // lines works whether the result was closed or left open at its end.
        while (q.isOpen() && !q.eof()) {
            QStringList valores;
            // Column lists are written with a blank after each comma. Trimming the name removes it
            // before the lookup, and trimming the value drops the padding of fixed-width columns.
            for (const QString &n : nomes)
                valores << q.asString(n.trimmed()).trimmed();
            linhas << valores.join(u'|');
            q.next();
        }
        return linhas;
    };
}

using CamposRl = std::vector<QString TInfoRl::*>;

// Joins the chosen fields in the order of campos, not in the order TInfoRl declares them. An empty
// field keeps its separator, so "SAO PAULO|2|1||" means that the last two fields were blank.
QString Junta(const TInfoRl &info, const CamposRl &campos)
{
    QStringList valores;
    for (auto campo : campos)
        valores << (info.*campo).trimmed();
    return valores.join(u'|');
}

// The rows a reader gives until its end field comes back empty; it is
// called once more after the end.
Linhas Leitor(std::function<TInfoRl(TdmConsultas &)> le, QString TInfoRl::*fim, CamposRl campos)
{
    // The field tested for the end need not be among the fields joined. It must be one that real
    // rows fill, since a row that leaves it empty would end the list early.
    return [le, fim, campos](TdmConsultas &c) {
        QStringList linhas;
        // The bound keeps a reader that never reports its end from hanging the test. After 50 rows
        // the loop stops, and the call below then fails unless the next row is the end.
        for (int i = 0; i < 50; ++i) {
            const TInfoRl info = le(c);
            // The end test looks at the raw field while Junta trims, so a field holding only
            // blanks is still a row.
            if ((info.*fim).isEmpty())
                break;
            linhas << Junta(info, campos);
        }
        // After a normal end this is the second call past the last row: the reader must answer
        // empty again instead of starting over or repeating a row. For a case that finds nothing,
        // both calls run with no row ever read.
        EXPECT_TRUE((le(c).*fim).isEmpty());
        return linhas;
    };
}

// Adapts readers that return their row. Wrapping the member pointer in a lambda makes the inner
// call pick the std::function overload above, so the loop and its end check exist once.
Linhas Leitor(TInfoRl (TdmConsultas::*le)(), QString TInfoRl::*fim, CamposRl campos)
{
    return Leitor([le](TdmConsultas &c) { return (c.*le)(); }, fim, std::move(campos));
}

// Adapts readers that fill an out parameter. There is no argument for the end field: these readers
// are taken to be finished when codigo comes back empty.
Linhas Leitor(void (TdmConsultas::*le)(TInfoRl &), CamposRl campos)
{
    return Leitor(
        [le](TdmConsultas &c) {
            // A new record for each call, so a field the reader does not set shows up empty
            // instead of keeping the previous row's value. The test of the management counts does
            // the opposite and reuses one record on purpose.
            TInfoRl info;
            (c.*le)(info);
            return info;
        },
        &TInfoRl::codigo, std::move(campos));
}

// Builds the expected lines from plain literals, decoded as UTF-8. A case that expects nothing
// passes {} for the list itself.
QStringList L(std::initializer_list<const char *> linhas)
{
    QStringList l;
    for (const char *s : linhas)
        l << QString::fromUtf8(s);
    return l;
}

// Establishment keys: the first six digits are the municipality's code and the last seven the
// number the reports show as volk. 3550300000001 is 355030 plus 0000001.
const QString kE1 = QStringLiteral("3550300000001");
const QString kE2 = QStringLiteral("3550300000002");
// The keys in 350010 are the two establishments of ADAMANTINA. 0000003 is the active one; 0000004
// is the deactivated one, which some reports list and others leave out.
const QString kE3 = QStringLiteral("3500100000003");
const QString kE4 = QStringLiteral("3500100000004");
// Professional keys as the cases see them: 1 is ANA and 2 is JOAO D'AVILA, whose apostrophe runs
// through the expected rows.
const QString kP1 = QStringLiteral("0000000000000001");
const QString kP2 = QStringLiteral("0000000000000002");
const QString kP4 = QStringLiteral("0000000000000004");
const QString kP5 = QStringLiteral("0000000000000005");
// Municipality codes, equal to the first six digits of the establishment keys above.
const QString kSp = QStringLiteral("355030");
const QString kAd = QStringLiteral("350010");
// Stands for a filter left out. AbreRlProfPorCbo(V, V) gives four CBOs, while kE1 in the first
// place narrows them to two. Not each argument treats it so: an empty level in
// AbreRlEstabPorNivelAtencao finds nothing.
const QString V;

// Loads the report fixture before each test and closes the read after it, so a test may drop
// tables or leave a read running without touching the next one's start.
class RelatoriosTest : public ConsultasTest {
protected:
    // A failed assertion in here is fatal for the test: GoogleTest then skips the body but still
    // runs TearDown.
    void SetUp() override
    {
        ConsultasTest::SetUp();
        conectaGlobal();
        QFile arquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/consultas/relatorios.sql"));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        QStringList comandos;
        // Each line of the file becomes one command, so a statement in the fixture must stand on a
        // single line; wrapped over two, it would be sent as two broken ones. Only lines that
        // begin with "--" count as comments.
        for (const QString &linha : QString::fromUtf8(arquivo.readAll()).split(u'\n')) {
            const QString l = linha.trimmed();
            // The closing semicolon is cut off, as it separates statements in a script and is no
            // part of the statement. A line without one is passed on whole.
            if (!l.isEmpty() && !l.startsWith(QLatin1String("--")))
                comandos << l.chopped(l.endsWith(u';') ? 1 : 0);
        }
        executa(comandos);
        // The CEP table lives in another database than the fixture's, hence a transaction of its
        // own. The row ties 01001000 to 355030, which the maintainer report needs to show a
        // municipality name found through the CEP.
        db::Transaction tr(&dm->ibDbCep);
        tr.start();
        db::Query q(&dm->ibDbCep, &tr);
        q.setSql(QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('01001000', 'SP', '355030')"));
        q.exec();
        // Committed here so that reads in other transactions can see the row.
        tr.commit();
    }
    // Ends a read that a test left running before the base class takes things down. This also runs
    // after a SetUp that failed, so dm is checked first.
    void TearDown() override
    {
        if (dm)
            dm->ReiniciaConsulta(false);
        // Cleared before the base's TearDown, so the global does not outlive the test's objects.
        dmConsultas = nullptr;
        ConsultasTest::TearDown();
    }
    // Runs each case in a read of its own, as the reports do.
    void executaCasos(const std::vector<Caso> &casos)
    {
        // The ASSERT below returns from this method alone: the remaining rows are skipped, but the
        // calling test goes on. The EXPECTs let the following rows run, and the trace puts the
        // row's name into each failure.
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            // The openers run inside this read, so they do not start or end one themselves; the
            // tests that call an opener directly cover the other way.
            ASSERT_TRUE(dm->ReiniciaConsulta(true));
            EXPECT_EQ(c.abre(*cons), !c.esperado.isEmpty());
            // An opener returns false both for "nothing found" and for a failed statement. Without
            // this check a broken statement would pass in the rows that expect no lines.
            EXPECT_FALSE(cons->UltimaAberturaRlFalhou);
            // The rows are read even when the opener returned false, which also checks that a
            // reader copes with having nothing to read.
            EXPECT_EQ(c.linhas(*cons), c.esperado);
            // Ends the read, so the next row starts with no cursor or transaction left from this
            // one.
            dm->ReiniciaConsulta(false);
        }
    }
};

using T = TdmConsultas;
using I = TInfoRl;

// The lists in this test come through qryConsultaRel1 and their details through qryConsultaRel2.
// Separate cursors let a report keep its place in the list while it reads the details of the
// current row.
TEST_F(RelatoriosTest, ProfessionalAndLinkCursors)
{
    // The first three columns are the parts of one six-digit kind: the filter "010102" selects the
    // row 01|01|02.
    const auto tipos = Cursor(&T::qryConsultaRel1, "cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo");
    // The last column is blank for kind 010101 and holds a CNPJ for 010102, which is why the
    // expected rows of the former end in "|".
    const auto vinculos = Cursor(&T::qryConsultaRel2, "cpf_prof, nome_prof, volk, cod_cbo, ds_cbo, nu_cnpj_det_vinc");
    const auto cbos = Cursor(&T::qryConsultaRel1, "cod_cbo, descricao");
    // The detail by CBO does list a deactivated establishment, unlike the detail by link kind, so
    // its columns include the establishment's name.
    const auto cboDet = Cursor(&T::qryConsultaRel2, "nome_prof, volk, cod_cbo, nome_fanta");
    const auto base = Cursor(&T::qryConsultaRel1, "cpf_prof, nome_prof, co_volk, cd_vinculacao, ds_subvinculo");
    // info7 holds the establishment key, which each row fills, so it can mark the end. info9 is
    // the entry date and is blank in four of the five rows, so it could not.
    const auto porEstab = Leitor(&T::LeRlProfPorEstab, &I::info7, {&I::codigo, &I::nome, &I::info4, &I::info5,
                                                                    &I::info6, &I::info7, &I::info9});
    // Rows are compared in order, so the sorting is part of what is checked: the CBOs come by
    // code, 1999A1, 1999A2, 223505, 225142. CARLA appears twice under 0000003 in the report per
    // establishment because she has two links there, 010101 and 010102; that report gives a row
    // per link, not per person.
    executaCasos({
        {"teams by professional", [](T &c) { return c.AbreRlEquipesPorProf(V); },
         Cursor(&T::qryConsultaRel1, "prof_id, nome_prof, cod_cns"), L({"0000000000000001|ANA|700000000000001"})},
        {"teams of a professional who has none", [](T &c) { return c.AbreRlEquipesPorProf(kP2); },
         Cursor(&T::qryConsultaRel1, "prof_id"), {}},
        {"a professional's teams", [](T &c) { return c.AbreRlEquipesPorProfDetalhe(kP1); },
         Cursor(&T::qryConsultaRel2, "cod_area, nm_referencia, ds_equipe, nome_fanta, nome_mun, desc_cbo"),
         L({"0001|EQUIPE AZUL|ESTRATEGIA SAUDE DA FAMILIA|HOSPITAL ALFA|SAO PAULO|MEDICO DA ESF"})},
        {"link kinds, \"000000\" once under its own row", [](T &c) { return c.AbreRlProfPorTpVinculacao(V, V); },
         tipos, L({"00|00|00|NAO INFORMADO", "01|01|01|SERVIDOR PROPRIO", "01|01|02|CEDIDO"})},
        {"link kinds of one establishment", [](T &c) { return c.AbreRlProfPorTpVinculacao(kE3, V); }, tipos,
         L({"01|01|01|SERVIDOR PROPRIO", "01|01|02|CEDIDO"})},
        {"one link kind", [](T &c) { return c.AbreRlProfPorTpVinculacao(V, QStringLiteral("010102")); }, tipos,
         L({"01|01|02|CEDIDO"})},
        {"links of a kind", [](T &c) { return c.AbreRlProfPorTpVinculacaoDetalhe(QStringLiteral("010101"), V, V); },
         vinculos,
         L({"00000000001|ANA|0000001|225142|MEDICO DA ESF|", "00000000001|ANA|0000002|225142|MEDICO DA ESF|",
            "00000000003|CARLA|0000003|1999A2|PROVISORIO DOIS|"})},
        {"links of a kind leave deactivated establishments out",
         [](T &c) { return c.AbreRlProfPorTpVinculacaoDetalhe(QStringLiteral("010102"), V, V); }, vinculos,
         L({"00000000003|CARLA|0000003|1999A2|PROVISORIO DOIS|77777777000177"})},
        {"links of a kind in another municipality",
         [](T &c) { return c.AbreRlProfPorTpVinculacaoDetalhe(QStringLiteral("010101"), V, kAd); }, vinculos,
         L({"00000000003|CARLA|0000003|1999A2|PROVISORIO DOIS|"})},
        {"link kinds asking for a CNPJ", [](T &c) { return c.AbreRlProfPorTpVinculacaoComCnpj(V, V); }, tipos,
         L({"01|01|02|CEDIDO"})},
        {"links of a kind asking for a CNPJ",
         [](T &c) { return c.AbreRlProfPorTpVinculacaoComCnpjDetalhe(QStringLiteral("010102"), kE3, V); }, vinculos,
         L({"00000000003|CARLA|0000003|1999A2|PROVISORIO DOIS|77777777000177"})},
        {"CBOs in use", [](T &c) { return c.AbreRlProfPorCbo(V, V); }, cbos,
         L({"1999A1|PROVISORIO UM", "1999A2|PROVISORIO DOIS", "223505|ENFERMEIRO", "225142|MEDICO DA ESF"})},
        {"CBOs of one establishment", [](T &c) { return c.AbreRlProfPorCbo(kE1, V); }, cbos,
         L({"223505|ENFERMEIRO", "225142|MEDICO DA ESF"})},
        {"one CBO", [](T &c) { return c.AbreRlProfPorCbo(V, QStringLiteral("225142")); }, cbos,
         L({"225142|MEDICO DA ESF"})},
        {"provisional CBOs", [](T &c) { return c.AbreRlProfPorCbo1999A(V); }, cbos,
         L({"1999A1|PROVISORIO UM", "1999A2|PROVISORIO DOIS"})},
        {"provisional CBOs of one establishment", [](T &c) { return c.AbreRlProfPorCbo1999A(kE3); }, cbos,
         L({"1999A2|PROVISORIO DOIS"})},
        {"links of a CBO include deactivated establishments",
         [](T &c) { return c.AbreRlProfPorCboDetalhe(V, V, QStringLiteral("1999A1")); }, cboDet,
         L({"JOAO D'AVILA|0000004|1999A1|UNIDADE DESATIVADA"})},
        {"links of a CBO", [](T &c) { return c.AbreRlProfPorCboDetalhe(V, kSp, QStringLiteral("225142")); }, cboDet,
         L({"ANA|0000001|225142|HOSPITAL ALFA", "ANA|0000002|225142|CLINICA D'OESTE"})},
        {"establishments with links", [](T &c) { return c.AbreRlProfWuxNaoWux(V, V); },
         Cursor(&T::qryConsultaRel1, "nome_mun, volk, nome_fanta"),
         L({"ADAMANTINA|0000003|POSTO GAMA", "SAO PAULO|0000002|CLINICA D'OESTE", "SAO PAULO|0000001|HOSPITAL ALFA"})},
        {"WUX and non-WUX links of one professional give two lines",
         [](T &c) { return c.AbreRlProfWuxNaoWuxDetalhe(kE3); },
         Cursor(&T::qryConsultaRel2, "cpf_prof, nome_prof, tp_wux_nao_wux"),
         L({"00000000003|CARLA|N", "00000000003|CARLA|S"})},
        {"more than two public links", [](T &c) { return c.AbreRlProfMais2VincPubl(V); }, base,
         L({"00000000001|ANA|0000001|01|SERVIDOR PROPRIO"})},
        {"a CPF of the base that is no professional",
         [](T &c) { return c.AbreRlProfMais2VincPubl(QStringLiteral("99999999999")); }, base, {}},
        {"more than five private links", [](T &c) { return c.AbreRlProfMais5VincPriv(QStringLiteral("00000000002")); },
         base, L({"00000000002|JOAO D'AVILA|0000002|01|CEDIDO"})},
        {"family health in more than three", [](T &c) { return c.AbreRlProfEsfMais3Estab(V); }, base,
         L({"00000000003|CARLA|0000003|01|CEDIDO"})},
        {"justifications", [](T &c) { return c.AbreRlJustificativasPorProfPort134(V); },
         Cursor(&T::qryConsultaRel1, "prof_id, nome_prof"), L({"0000000000000002|JOAO D'AVILA"})},
        {"a professional's justifications", [](T &c) { return c.AbreRlJustificativasPorProfPort134Detalhe(kP2); },
         Cursor(&T::qryConsultaRel2, "volk, nome_fanta, fl_artigo_port, ds_justificativa"),
         L({"0000001|HOSPITAL ALFA|3|PLANTAO DE D'AVILA"})},
        {"professionals per establishment with the entry date",
         [](T &c) { return c.AbreRlProfPorEstab(V, V); }, porEstab,
         L({"ADAMANTINA|0000003|CARLA|1999A2|350010|3500100000003|",
            "ADAMANTINA|0000003|CARLA|1999A2|350010|3500100000003|",
            "SAO PAULO|0000001|ANA|225142|355030|3550300000001|01/03/2014",
            "SAO PAULO|0000001|JOAO D'AVILA|223505|355030|3550300000001|",
            "SAO PAULO|0000002|ANA|225142|355030|3550300000002|"})},
        {"professionals of a deactivated establishment", [](T &c) { return c.AbreRlProfPorEstab(kE4, V); }, porEstab,
         {}},
    });
}

// Most of these reports are read through a method returning TInfoRl, with nome or another filled
// field as the end mark; the team reports are read straight from the cursor.
TEST_F(RelatoriosTest, EstablishmentCursors)
{
    // Serves three sections of the same opener, which its first argument chooses: 2011202 for
    // habilitations, 2011203 for contract rules, 2011204 for management goals. One reader fits
    // them because it fills the same fields whichever was opened.
    const auto hab = Leitor(&T::LeRlEstabPorHabilitacao, &I::nome,
                            {&I::codigo, &I::nome, &I::info3, &I::info4, &I::info6, &I::info7, &I::info8, &I::info9});
    // info6 is the level the filter works on. Level "0" gives four rows; "1" keeps the two that
    // end in "|1" and drops the two that end in "|2". HOSPITAL ALFA has one row of each, so it
    // appears twice in the full list.
    const auto nivel = Leitor(&T::LeRlEstabPorNivelAtencao, &I::nome, {&I::codigo, &I::info1, &I::info3, &I::info6});
    // nome marks the end. The last field is "-" for 0000003 and 0000004 and "2" for 0000002.
    const auto naoValidos = Leitor(&T::LeRlVolkNaoValidos, &I::nome, {&I::codigo, &I::nome, &I::info1, &I::info2});
    // Two rows differ in how they treat teams: the detail of establishment 0000004 lists teams
    // 0002 and 0003, while the report of deactivated teams gives only 0002, as 0003 has no known
    // reason. The residence report includes the deactivated 0000004.
    executaCasos({
        {"by type", [](T &c) { return c.AbreRlEstabPorTipoSubTipo(V, V); },
         Leitor(&T::LeRlEstabPorTipoSubTipo, &I::info3, {&I::codigo, &I::nome, &I::info3, &I::info4, &I::info5}),
         L({"ADAMANTINA|0000003|02|CENTRO DE SAUDE|3500100000003", "SAO PAULO|0000001|05|HOSPITAL GERAL|3550300000001",
            "SAO PAULO|0000002|36|CLINICA ESPECIALIZADA|3550300000002"})},
        {"level \"0\" lists every level", [](T &c) { return c.AbreRlEstabPorNivelAtencao(V, V, QStringLiteral("0")); },
         nivel,
         L({"ADAMANTINA|POSTO GAMA|A|1", "SAO PAULO|CLINICA D'OESTE|A|2", "SAO PAULO|HOSPITAL ALFA|A|1",
            "SAO PAULO|HOSPITAL ALFA|M|2"})},
        {"level \"1\"", [](T &c) { return c.AbreRlEstabPorNivelAtencao(V, V, QStringLiteral("1")); }, nivel,
         L({"ADAMANTINA|POSTO GAMA|A|1", "SAO PAULO|HOSPITAL ALFA|A|1"})},
        {"an empty level", [](T &c) { return c.AbreRlEstabPorNivelAtencao(V, V, V); }, nivel, {}},
        {"not valid or missing in the open competence, by municipality",
         [](T &c) { return c.AbreRlVolkNaoValidos(V); }, naoValidos,
         L({"350010|0000003|POSTO GAMA|-", "350010|0000004|UNIDADE DESATIVADA|-", "355030|0000002|CLINICA D'OESTE|2"})},
        {"not valid in one municipality", [](T &c) { return c.AbreRlVolkNaoValidos(kSp); }, naoValidos,
         L({"355030|0000002|CLINICA D'OESTE|2"})},
        {"outsourced services", [](T &c) { return c.AbreRlSrvTerceirizado(V, V); },
         Leitor(&T::LeRlSrvTerceirizado, &I::nome,
                {&I::codigo, &I::nome, &I::info1, &I::info2, &I::info3, &I::info4, &I::info5, &I::info6}),
         L({"355030|0000001|HOSPITAL ALFA|115|001|88888888000188|SERVICO DE IMAGEM|RADIOLOGIA"})},
        {"equipment summed per type", [](T &c) { return c.AbreRlTipoEquipPorEstab(V, V); },
         Leitor(&T::LeRlTipoEquipPorEstab, &I::info5,
                {&I::codigo, &I::nome, &I::info2, &I::info3, &I::info5, &I::info6, &I::info7}),
         L({"SAO PAULO|0000001|1|EQUIPAMENTOS DE IMAGEM|3550300000001|5|3"})},
        {"habilitations with their beds", [](T &c) { return c.AbreRlEstabPorHabilitacao(2011202, V, V, V); },
         Leitor(&T::LeRlEstabPorHabilitacao, &I::nome, {&I::codigo, &I::info3, &I::info4, &I::info10}),
         L({"SAO PAULO|0101|UTI ADULTO|10"})},
        {"contract rules", [](T &c) { return c.AbreRlEstabPorHabilitacao(2011203, V, kAd, V); }, hab,
         L({"ADAMANTINA|0000003|R1|REGRA UM|C|201502|201512|PT 2"})},
        {"an item code", [](T &c) { return c.AbreRlEstabPorHabilitacao(2011202, V, V, QStringLiteral("9999")); }, hab,
         {}},
        {"management goals", [](T &c) { return c.AbreRlEstabPorHabilitacao(2011204, V, V, V); }, hab, {}},
        {"therapeutic residences, deactivated included",
         [](T &c) { return c.AbreRlEstabPorResidTerapeutica(V, V); },
         Leitor(&T::LeRlEstabPorResidTerapeutica, &I::nome,
                {&I::codigo, &I::nome, &I::info3, &I::info4, &I::info6, &I::info7, &I::info8, &I::info9}),
         L({"ADAMANTINA|0000004|1-0000004|CASA UM|4|4|CARLA|1999A2"})},
        {"establishments with teams", [](T &c) { return c.AbreRlEquipesPorEstab(V, V); },
         Cursor(&T::qryConsultaRel1, "nome_mun, volk"), L({"ADAMANTINA|0000004", "SAO PAULO|0000001"})},
        {"an establishment's teams", [](T &c) { return c.AbreRlEquipesPorEstabDetalhe(kE4, kAd); },
         Cursor(&T::qryConsultaRel2, "tp_equipe, cod_area, nm_referencia, ds_equipe"),
         L({"01|0002|EQUIPE PARADA|ESTRATEGIA SAUDE DA FAMILIA", "01|0003|EQUIPE SEM MOTIVO|ESTRATEGIA SAUDE DA FAMILIA"})},
        {"municipalities with deactivated teams", [](T &c) { return c.AbreRlEquipesDesativadas(V, V); },
         Cursor(&T::qryConsultaRel1, "cod_mun, nome_mun"), L({"350010|ADAMANTINA"})},
        {"deactivated teams without a known reason are left out",
         [](T &c) { return c.AbreRlEquipesDesativadasDetalhe(V, kAd); },
         Cursor(&T::qryConsultaRel2, "co_equipe, cod_area, nome_fanta, ds_motivo_desativ"),
         L({"0000000202|0002|UNIDADE DESATIVADA|FALTA DE PROFISSIONAL"})},
    });
}

// These readers compute their figures, so the expected rows can be checked against each other: the
// hours of the professional report equal the sums of the workload rows.
TEST_F(RelatoriosTest, TotalsAndWorkloadCursors)
{
    // After the municipality come four counts: municipal management only, state only, both, and
    // their total. SAO PAULO is 1|0|1|2: 0000002 is municipal, 0000001 is both, and 1 + 0 + 1
    // gives 2.
    const auto gestao = Leitor(&T::LeRlTotGestao, {&I::codigo, &I::nome, &I::info1, &I::info2, &I::info3});
    // Establishment, CBO, link kind, number of links, then three kinds of hours. The reader per
    // municipality leaves nome empty, hence the "||" in its rows.
    const auto carga = CamposRl{&I::codigo, &I::nome, &I::info1, &I::info2, &I::info3, &I::info4, &I::info5, &I::info6};
    // For CBO 225142 the clinic has 10|5|0 hours and the hospital 20|0|10, so the municipality row
    // shows 2 links and 30|5|10. ANA holds both links, and her row in the hours report adds the
    // total: 30 + 5 + 10 = 45. In the occupations, codigo is a running number that starts again at
    // 1 for each report; a five-digit code puts the description in parentheses instead of after a
    // dash.
    executaCasos({
        {"hours per CBO and professional", [](T &c) { return c.AbreRlProfPorEsp(V, V); },
         Leitor(&T::LeRlProfPorEsp, {&I::codigo, &I::nome, &I::info2, &I::info3, &I::info4, &I::info5}),
         L({"1999A2-PROVISORIO DOIS|CARLA|10|0|0|10", "223505-ENFERMEIRO|JOAO D'AVILA|30|0|0|30",
            "225142-MEDICO DA ESF|ANA|30|5|10|45"})},
        {"management levels per municipality", [](T &c) { return c.AbreRlMunicipiosGestores(V); },
         gestao, L({"ADAMANTINA|0|1|0|1", "SAO PAULO|1|0|1|2"})},
        {"management levels of the municipality asked for", [](T &c) { return c.AbreRlMunicipiosGestores(kSp); },
         gestao, L({"SAO PAULO|1|0|1|2"})},
        {"workload per establishment", [](T &c) { return c.AbreRlCargaHorProfWux(V, V); },
         Leitor(&T::LeRlCargaHorProfWux, carga),
         L({"ADAMANTINA|POSTO GAMA|1999A2-PROVISORIO DOIS|010101|1|2|0|0",
            "ADAMANTINA|POSTO GAMA|1999A2-PROVISORIO DOIS|010102|1|8|0|0",
            "SAO PAULO|CLINICA D'OESTE|225142-MEDICO DA ESF|010101|1|10|5|0",
            "SAO PAULO|HOSPITAL ALFA|223505-ENFERMEIRO|000000|1|30|0|0",
            "SAO PAULO|HOSPITAL ALFA|225142-MEDICO DA ESF|010101|1|20|0|10"})},
        {"workload per municipality", [](T &c) { return c.AbreRlCargaHorProfWuxMun(kSp); },
         Leitor(&T::LeRlCargaHorProfWuxMun, carga),
         L({"SAO PAULO||223505-ENFERMEIRO|000000|1|30|0|0", "SAO PAULO||225142-MEDICO DA ESF|010101|2|30|5|10"})},
        {"occupations of a service and class, a short code in parentheses",
         [](T &c) { return c.AbreRlEquipesSrvClass(QStringLiteral("115"), QStringLiteral("001")); },
         Leitor(&T::LeRlEquipesSrvClass, {&I::codigo, &I::nome}),
         L({"1|225142 - MEDICO DA ESF", "2|12345 (OCUPACAO CURTA)"})},
        {"further occupations", [](T &c) { return c.AbreRlEquipesSrvClass(QStringLiteral("115"), QStringLiteral("002")); },
         Leitor(&T::LeRlEquipesSrvClass, {&I::codigo, &I::nome}), L({"1|223505 - ENFERMEIRO"})},
    });
}

// Steps through one open cursor by hand, so each call depends on where the previous one left it.
// The order of the calls below matters.
TEST_F(RelatoriosTest, ManagementCountsOfOneProgrammeAndCovenants)
{
    ASSERT_TRUE(cons->AbreRlMunicipiosGestores(V));
    // One record is reused for all calls, so a reader that fails to reset a field would show the
    // value of the call before.
    TInfoRl info;
    const CamposRl campos{&I::codigo, &I::nome, &I::info1, &I::info2, &I::info3};
    // The programme reader moves only when told: twice on the same one.
    cons->LeRlTotGestaoDet(QStringLiteral("01"), false, info);
    EXPECT_EQ(Junta(info, campos), QStringLiteral("ADAMANTINA|0|1|0|1"));
    // The flag is false again, so the reader must recount ADAMANTINA without moving on.
    cons->LeRlTotGestaoDet(QStringLiteral("01"), false, info);
    EXPECT_EQ(Junta(info, campos), QStringLiteral("ADAMANTINA|0|1|0|1"));
    // Programme 01 is state for the hospital, which has a municipal row of
    // programme 02: both; programme 02 counts nowhere.
    cons->LeRlTotGestaoDet(QStringLiteral("01"), true, info);
    // Passing true moved the cursor to the next municipality before counting.
    EXPECT_EQ(Junta(info, campos), QStringLiteral("SAO PAULO|1|0|1|2"));
    // Another programme on the same municipality: the flag is false, so SAO PAULO stays and only
    // the counts change.
    cons->LeRlTotGestaoDet(QStringLiteral("02"), false, info);
    // A programme with nothing to count gives zeros, not blank fields and not the figures left in
    // info.
    EXPECT_EQ(Junta(info, campos), QStringLiteral("SAO PAULO|0|0|0|0"));
    // The list asks for one count per entry, placed by position: "01" goes to nome and "02" to
    // info1.
    cons->LeRlTotAtendPrestado(QStringLiteral("01"), false, info, {QStringLiteral("01"), QStringLiteral("02")});
    // info2 and info3 had "0" from the call before and are now blank, so places without a list
    // entry are cleared.
    EXPECT_EQ(Junta(info, campos), QStringLiteral("SAO PAULO|2|1||"));
    // Repeated codes are counted again at each position: 01, 02, 02, 01 give 2, 1, 1, 2. The fifth
    // entry falls outside the fields joined here.
    cons->LeRlTotAtendPrestado(QStringLiteral("01"), false, info,
                               {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("02"),
                                QStringLiteral("01"), QStringLiteral("02")});
    EXPECT_EQ(Junta(info, campos), QStringLiteral("SAO PAULO|2|1|1|2"));
    // Moving on from SAO PAULO, the last municipality, reaches the end.
    cons->LeRlTotAtendPrestado(QStringLiteral("01"), true, info, {QStringLiteral("01")});
    // The end shows as an empty codigo even though info still held SAO PAULO before the call.
    EXPECT_EQ(info.codigo, QString());
    // The reader must not leave this cursor open behind it once the report has ended.
    EXPECT_FALSE(cons->qryConsulta1.isOpen());
}

// The cases run first, each in its own read; the duplicate CNPJ report comes after them because
// its rows have no fixed order and cannot stand in the table.
TEST_F(RelatoriosTest, EstablishmentMaintainerAndExportCursors)
{
    const auto gestao = Cursor(&T::qryConsultaRel1, "codmungest, volk");
    // Maintainers come in a TMantenedora, so Leitor does not fit and the loop is written out. It
    // stops at an empty cnpj_mant; a reader that never ended would give ten lines and fail the
    // comparison.
    const auto mantenedoras = [](TdmConsultas &c) {
        QStringList linhas;
        for (int i = 0; i < 10; ++i) {
            // A new record per call, so a maintainer whose municipality is not found shows a blank
            // name instead of the previous one's, as in the row ending "D'ELLA|".
            TMantenedora m;
            c.ProximaMantenedoraRl(m);
            if (m.cnpj_mant.isEmpty())
                break;
            linhas << m.cnpj_mant + u'|' + m.r_social + u'|' + m.NomeMunicipio;
        }
        return linhas;
    };
    const auto nomes = Cursor(&T::qryConsultaRl0, "nome_fanta");
    // The field names of TInfoRl do not tell their content: here codigo carries the professional's
    // name and nome the CPF.
    const auto prof = Leitor(&T::LeRlInfoExportProf, {&I::codigo, &I::nome});
    // The reader puts code and description together in one field, as in "115 - SERVICO DE IMAGEM".
    const auto servicos = Leitor(&T::LeRlEstabServEspec, {&I::codigo, &I::nome, &I::info1, &I::info2, &I::info3});
    // Management "1", "2" and "3" give separate sets: 0000003, 0000002 and 0000001. "9" and an
    // empty argument give their union, with 0000001 once although it has both levels. The flag
    // false in AbreRlMantenedoras drops the filters, so the key "x" still lists both maintainers.
    // A class of one blank counts as no class, and the code 1'5 is found only if its apostrophe
    // does not end the text in the statement.
    executaCasos({
        {"state management only", [](T &c) { return c.AbreRlEstabPorGestao(QStringLiteral("1"), V); }, gestao,
         L({"350010|0000003"})},
        {"municipal management only", [](T &c) { return c.AbreRlEstabPorGestao(QStringLiteral("2"), V); }, gestao,
         L({"355030|0000002"})},
        {"both levels", [](T &c) { return c.AbreRlEstabPorGestao(QStringLiteral("3"), V); }, gestao,
         L({"355030|0000001"})},
        {"any level, once each", [](T &c) { return c.AbreRlEstabPorGestao(QStringLiteral("9"), V); }, gestao,
         L({"350010|0000003", "355030|0000001", "355030|0000002"})},
        {"any level of a municipality", [](T &c) { return c.AbreRlEstabPorGestao(V, kSp); }, gestao,
         L({"355030|0000001", "355030|0000002"})},
        {"maintainers of active establishments, the CEP's municipality",
         [](T &c) { return c.AbreRlMantenedoras(V, V, true, V); }, mantenedoras,
         L({"22222222000122|ALFA MANTENEDORA|SAO PAULO"})},
        {"every maintainer, filters ignored",
         [](T &c) { return c.AbreRlMantenedoras(QStringLiteral("x"), V, false, V); }, mantenedoras,
         L({"22222222000122|ALFA MANTENEDORA|SAO PAULO", "55555555000155|MANTENEDORA D'ELLA|"})},
        {"maintainer of no active establishment",
         [](T &c) { return c.AbreRlMantenedoras(QStringLiteral("55555555000155"), V, true, V); }, mantenedoras, {}},
        {"a maintainer's establishments",
         [](T &c) { return c.AbreRlEstabelecimentosMantenedora(QStringLiteral("22222222000122")); },
         Cursor(&T::qryConsultaRl0, "r_social"), L({"ALFA HOSPITAL", "BETA CLINICA"})},
        {"establishments not changed since export (\"X\")",
         [](T &c) { return c.AbreRlInfoExportEstab(QStringLiteral("X"), V, 5, V); }, nomes,
         L({"HOSPITAL ALFA", "POSTO GAMA", "UNIDADE DESATIVADA"})},
        {"establishments of a status", [](T &c) { return c.AbreRlInfoExportEstab(QStringLiteral("1"), V, 2, V); },
         nomes, L({"CLINICA D'OESTE"})},
        {"establishments of a municipality", [](T &c) { return c.AbreRlInfoExportEstab(V, V, 10, kAd); }, nomes,
         L({"POSTO GAMA", "UNIDADE DESATIVADA"})},
        {"maintainers of a status", [](T &c) { return c.AbreRlInfoExportMant(QStringLiteral("2"), V, V); },
         Cursor(&T::qryConsultaRlMain, "r_social"), L({"ALFA MANTENEDORA"})},
        {"maintainers without establishments", [](T &c) { return c.AbreRlInfoExportMant(QStringLiteral("3"), V, V); },
         Cursor(&T::qryConsultaRlMain, "r_social"), {}},
        {"maintainers have no \"X\" rule", [](T &c) { return c.AbreRlInfoExportMant(QStringLiteral("X"), V, V); },
         Cursor(&T::qryConsultaRlMain, "r_social"), {}},
        {"professionals not changed since export",
         [](T &c) { return c.AbreRlInfoExportProf(QStringLiteral("X"), V, V, V); }, prof,
         L({"ANA|00000000001", "CARLA|00000000003"})},
        {"one professional alone", [](T &c) { return c.AbreRlInfoExportProf(QStringLiteral("1"), V, kP2, V); }, prof,
         L({"JOAO D'AVILA|00000000002"})},
        {"professionals of one establishment", [](T &c) { return c.AbreRlInfoExportProf(V, kE2, V, V); }, prof,
         L({"ANA|00000000001"})},
        {"specialised services", [](T &c) { return c.AbreRlEstabServEspec(QStringLiteral("115"), QStringLiteral(" ")); },
         servicos,
         L({"3550300000002|0000002 - CLINICA D'OESTE|115 - SERVICO DE IMAGEM|002 - ULTRASSONOGRAFIA|355030 - SAO PAULO",
            "3550300000001|0000001 - HOSPITAL ALFA|115 - SERVICO DE IMAGEM|001 - RADIOLOGIA|355030 - SAO PAULO"})},
        {"a service code with an apostrophe",
         [](T &c) { return c.AbreRlEstabServEspec(QStringLiteral("1'5"), V); }, servicos,
         L({"3500100000003|0000003 - POSTO GAMA|1'5 - SERVICO COM APOSTROFO|003 - CLASSE X|350010 - ADAMANTINA"})},
        {"rejected and approved per municipality", [](T &c) { return c.AbreRlEstabRejeit(); },
         Leitor(&T::LeRlEstabRejeit, {&I::codigo, &I::nome, &I::info1}), L({"ADAMANTINA|2|0", "SAO PAULO|1|1"})},
        {"criticisms", [](T &c) { return c.AbreRlAnaliseCriticas(V); },
         Leitor(&T::LeRlAnaliseCriticas, {&I::codigo, &I::nome, &I::info1}),
         L({"NOME INVALIDO|NOME|2", "CNPJ INVALIDO|CNPJ|1"})},
        {"criticisms of a municipality", [](T &c) { return c.AbreRlAnaliseCriticas(kAd); },
         Leitor(&T::LeRlAnaliseCriticas, {&I::codigo, &I::nome, &I::info1}), L({"CNPJ INVALIDO|CNPJ|1"})},
        {"criticisms per municipality", [](T &c) { return c.AbreRlAnaliseCriticasMun(); },
         Leitor(&T::LeRlAnaliseCriticasMun, {&I::codigo, &I::nome, &I::info1, &I::info2}),
         L({"ADAMANTINA|CNPJ INVALIDO|CNPJ|1", "SAO PAULO|NOME INVALIDO|NOME|2"})},
        {"exclusion journal, latest first", [](T &c) { return c.AbreRlEstabExcluidos(); },
         Leitor(&T::LeRlEstabExcluidos, {&I::codigo, &I::nome, &I::info1, &I::info3}),
         L({"350010|0000008|VELHO|ADMIN", "355030|0000009|ANTIGO|ADMIN"})},
        {"maintainers sharing a CNPJ", [](T &c) { return c.AbreRlMantCnpjDup(); },
         Leitor(&T::LeRlMantCnpjDup, {&I::codigo}), {}},
    });
    // No order: the two establishments that share a CNPJ, in any order;
    // the reader ends the read with its cursor.
    ASSERT_TRUE(cons->AbreRlEstabCnpjDup());
    // Called outside executaCasos, so no read is running and the opener had to start its own.
    QStringList dup = Leitor(&T::LeRlEstabCnpjDup, {&I::codigo, &I::nome, &I::info1})(*cons);
    // Sorting both lines makes the comparison independent of the order in which the base returns
    // them.
    dup.sort();
    EXPECT_EQ(dup, L({"0000001|11111111000111|HOSPITAL ALFA", "0000002|11111111000111|CLINICA D'OESTE"}));
    // The read that the opener started must be closed by the reader on reaching the end, as no
    // caller would do it.
    EXPECT_FALSE(dm->ibtConsultas.active());
}

// The run is identified by its full date-time, so the lambdas below capture the two values by
// reference; they are run before this test returns.
TEST_F(RelatoriosTest, ImportReportCursors)
{
    // Matched to the second: the case that adds one second finds no import.
    const QDateTime importacao(QDate(2015, 9, 10), QTime(14, 30));
    const QDateTime outros(QDate(2015, 9, 11), QTime(9, 0));
    // The detail of an import run is read from qryConsultaRel1, the same cursor as the run itself,
    // so the two cannot be held open together. The details of the professionals use
    // qryConsultaRel2.
    executaCasos({
        {"an import run", [&](T &c) { return c.AbreRlImportacoesRealizadas(importacao); },
         Cursor(&T::qryConsultaRel1, "TP_IMPORTACAO, INDGESTOR, COD_MUN_GESTOR"), L({"M|3|355030"})},
        {"another date-time", [&](T &c) { return c.AbreRlImportacoesRealizadas(importacao.addSecs(1)); },
         Cursor(&T::qryConsultaRel1, "TP_IMPORTACAO"), {}},
        {"its files in sequence", [&](T &c) { return c.AbreRlImportacoesRealizadasDetalhe(importacao); },
         Cursor(&T::qryConsultaRel1, "NM_ARQUIVO_IMP, GESTOR_ORIGEM, QTDE_ESTAB, QTDE_EQUIPES"),
         L({"PRIMEIRO.ZIP|SAO PAULO|2|1", "SEGUNDO.ZIP|ADAMANTINA|1|0"})},
        {"inconsistencies of other systems", [](T &c) { return c.AbreRlInconsistImportaOutrosSistemas(); },
         Cursor(&T::qryConsultaRel1, "TIPODETALHE, DETALHE1, DETALHE2"),
         L({"2|00000000002 JOAO D'AVILA|CBO INEXISTENTE"})},
        {"professionals of other systems", [&](T &c) { return c.AbreRlProfImportaOutrosSistemas(outros); },
         Cursor(&T::qryConsultaRel1, "CPF_PROF, NOME_PROF"), L({"00000000002|JOAO D'AVILA", "00000000004|ZECA"})},
        {"their links", [&](T &c) { return c.AbreRlProfImportaOutrosSistemasDetalhe(kP2, outros); },
         Cursor(&T::qryConsultaRel2, "VOLK, NOME_FANTA, COD_CBO, DESC_CBO, CG_HORAAMB"),
         L({"0000002|CLINICA D'OESTE|223505|ENFERMEIRO|20", "0000001|HOSPITAL ALFA|225142|MEDICO DA ESF|10"})},
    });
    // The import reports leave an empty result open.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    // False here means no rows. The cursor nevertheless stays open, which separates this result
    // from a failure, where the openers below leave it closed.
    EXPECT_FALSE(cons->AbreRlProfImportaOutrosSistemasDetalhe(kP4, outros));
    EXPECT_TRUE(cons->qryConsultaRel2.isOpen());
}

// Checks both ways an opener can be called: with no read running, when it must clean up after
// itself, and inside a caller's read, which it must leave alone.
TEST_F(RelatoriosTest, AFailingStatementIsAFailureNotAnEmptyReport)
{
    // Without these tables the statements of the two openers checked for failure below cannot run.
    // AbreRlEquipesDesativadas does not need them and must still work.
    executa(QStringList{QStringLiteral("drop table lprax057"), QStringLiteral("drop table nprax053")});
    // A read of its own: ended again after the failure.
    EXPECT_FALSE(cons->AbreRlVolkNaoValidos(V));
    // The return value is the same as for an empty report; only this mark tells the caller that
    // the statement failed.
    EXPECT_TRUE(cons->UltimaAberturaRlFalhou);
    EXPECT_FALSE(cons->qryConsultaRl0.isOpen());
    // The opener began this read, so it has to end it: with no cursor open, nobody else would.
    EXPECT_FALSE(dm->ibtConsultas.active());
    // An opener that finds nothing clears the mark.
    EXPECT_FALSE(cons->AbreRlEstabPorTipoSubTipo(QStringLiteral("9999999999999"), V));
    // The mark speaks of the last opener alone and does not stay set from an earlier failure.
    EXPECT_FALSE(cons->UltimaAberturaRlFalhou);
    // Inside the caller's read, which stays running.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_FALSE(cons->AbreRlEquipesDesativadasDetalhe(V, kAd));
    EXPECT_TRUE(cons->UltimaAberturaRlFalhou);
    EXPECT_FALSE(cons->qryConsultaRel2.isOpen());
    // Ending the caller's transaction here would close the other cursors the report is still
    // reading from.
    EXPECT_TRUE(dm->ibtConsultas.active());
    // The same read can still be used after the failed statement, and the success clears the mark.
    EXPECT_TRUE(cons->AbreRlEquipesDesativadas(V, V));
    EXPECT_FALSE(cons->UltimaAberturaRlFalhou);
    // A report code that no report passes.
    EXPECT_FALSE(cons->AbreRlEstabPorHabilitacao(2011299, V, V, V));
    // An unknown code counts as a failure and not as an empty report, so a wrong constant in a
    // caller does not pass unnoticed.
    EXPECT_TRUE(cons->UltimaAberturaRlFalhou);
}

// Switching the query module to the history base must move some cursors and leave the others,
// since report lists and history queries share the module.
TEST_F(RelatoriosTest, OnlyTheThreeReboundCursorsFollowTheHistoryConsultation)
{
    // The history base holds none of the fixture's rows.
    dm->DefineCompetenciaHistorico(QStringLiteral("201508"));
    // Competence and mode are set first, then the switch is made; the way back below keeps the
    // same order.
    dm->DefineModoHistorico(true);
    ASSERT_TRUE(dm->AlternaBaseConsultas(456));
    EXPECT_FALSE(cons->AbreRlInfoExportProf(V, V, V, V)); // qryConsultaRl1
    // False because the history base has no such rows; the statement itself ran, so the mark stays
    // clear.
    EXPECT_FALSE(cons->UltimaAberturaRlFalhou);
    // Ends the read on the history base before the cursors are looked at and the base is switched
    // back.
    dm->ReiniciaConsulta(false);
    for (db::Query *q : {&cons->qryConsultaRl1, &cons->qryConsultaRl2, &cons->qryConsultaRl3})
        EXPECT_EQ(q->database(), &dm->ibDbHistorico);
    // These keep reading the main base even while the history mode is on.
    for (db::Query *q : {&cons->qryConsultaRl0, &cons->qryConsultaRlMain, &cons->qryConsultaRel1,
                         &cons->qryConsultaRel2, &cons->qryConsulta5})
        EXPECT_EQ(q->database(), &dm->ibDbMain);
    dm->DefineModoHistorico(false);
    dm->DefineCompetenciaHistorico(QString());
    ASSERT_TRUE(dm->AlternaBaseConsultas(0));
    // The same call that found nothing above finds rows again, which shows that the cursors went
    // back to the main base.
    EXPECT_TRUE(cons->AbreRlInfoExportProf(V, V, V, V));
}

// ---------------------------------------------------------------------------
// The movement file-name parser

TEST_F(RelatoriosTest, MovementFileNameGivesOriginAndDateTime)
{
    // The expected values show where each layout keeps its parts. With 36 characters the
    // municipality starts at offset 4 and the date at 10; with 33 a two-letter state stands at 5.
    // Names of 39 characters exist in two layouts, with the date at 13 or at 19, so the length
    // alone does not decide. Other lengths take six characters from offset 5 and the date from 18:
    // "relatorio.pdf" gives "orio.p" and no date, leaving only the separators "// :". The accented
    // name has 36 characters but more bytes in UTF-8, so lengths count characters.
    const struct {
        const char *nome, *origem, *dataHora;
    } casos[] = {
        {"MOVT355030100920151430XXXXXXXXXX.ZIP", "355030 - SAO PAULO", "10/09/2015 14:30"},          // 36
        {"MOVSTSP100920151430XXXXXXXXXX.ZIP", "SP", "10/09/2015 14:30"},                              // 33
        {"VOLKST3500100000001100920151430XXXX.ZIP", "350010 - ADAMANTINA", "10/09/2015 14:30"},       // 39
        {"MOVIMXA355030100920151430XXXXXXXXXX.ZIP", "355030 - SAO PAULO", "10/09/2015 14:30"},        // 39
        {"MOVIM0ABCDEFGHIJKLM100920151430XXXX.ZIP", "", "10/09/2015 14:30"},                          // 39, "0"
        {"MOVIM3550301234567100920151430", "355030 - SAO PAULO", "10/09/2015 14:30"},                 // 30
        {"MOVIM9999991234567311220152359.ZIP", "999999 - ", "31/12/2015 23:59"},                      // 34
        {"ABCDEFGHIJ", "FGHIJ - ", "// :"},                                                           // 10
        {"LEIAME.TXT", "E.TXT - ", "// :"},
        {"relatorio.pdf", "orio.p - ", "// :"},
        {"", " - ", "// :"},
        {"MOV'M'35503", "'35503 - ", "// :"},
        {"ÇÃOÇÃOÇÃOÇÃOÇÃOÇÃOÇÃOÇÃOÇÃOÇÃOÇÃOÇÃO", "ÃOÇÃOÇ - ", "ÃO/ÇÃ/OÇÃO ÇÃ:OÇ"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both outputs start with junk, so one that the parser leaves untouched fails the
        // comparison, also where an empty text is expected.
        QString origem = QStringLiteral("lixo"), dataHora = QStringLiteral("lixo");
        // Names that fit no layout, even an empty one, must give a result and not an exception.
        EXPECT_NO_THROW(cons->InterpretaNomeArquivoMovimento(ql(c.nome), origem, dataHora));
        EXPECT_EQ(origem, ql(c.origem));
        EXPECT_EQ(dataHora, ql(c.dataHora));
    }
}

// ---------------------------------------------------------------------------
// Checks of the movement import

TEST_F(RelatoriosTest, ProfessionalExistsByCpfOrElseByKey)
{
    // The two keys are alternatives, not a combination: the second row has a key that exists and
    // still expects false, because a CPF was given.
    const struct {
        const char *cpf, *profId;
        bool existe;
    } casos[] = {
        {"00000000001", "nenhum", true},           // the CPF decides alone
        {"99999999999", "0000000000000001", false}, // also when it misses
        {"", "0000000000000001", true},
        {"", "nenhum'", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cpf) + "/" + c.profId);
        EXPECT_EQ(cons->ExisteProfissional(ql(c.cpf), ql(c.profId)), c.existe);
        // This cursor belongs to dm, not cons, and must be closed again whether or not a row was
        // found.
        EXPECT_FALSE(dm->qryConsulta1.isOpen());
    }
}

// Runs the same professionals with the method opening its own read and then inside the caller's.
TEST_F(RelatoriosTest, ProfessionalWithOrWithoutAWuxLink)
{
    const struct {
        QString profId;
        bool existe;
        // Empty when the professional does not exist, "N" when there is no WUX link and "S" when
        // there is at least one, even beside a non-WUX link.
        const char *wux;
    } casos[] = {
        {QStringLiteral("0000000000000099"), false, ""},
        {kP5, true, "N"}, // only non-WUX links
        {kP4, true, "N"}, // no link
        {kP2, true, "S"}, // a non-WUX and a WUX link
    };
    // The pass without a caller's read comes first, while none is running. The read opened for the
    // second pass serves its four cases and is ended by TearDown.
    for (bool emTransacao : {false, true}) {
        if (emTransacao) {
            ASSERT_TRUE(dm->ReiniciaConsulta(true));
        }
        for (const auto &c : casos) {
            SCOPED_TRACE(c.profId.toStdString() + (emTransacao ? " in the caller's read" : " own read"));
            // Junk at the start shows that the output is cleared for an unknown professional.
            QString wux = QStringLiteral("lixo");
            EXPECT_EQ(cons->ExisteProfissionalVinculoWux(c.profId, emTransacao, wux), c.existe);
            EXPECT_EQ(wux, ql(c.wux));
            // The short form is true only for "S", so an unknown professional and one without such
            // a link both give false.
            EXPECT_EQ(cons->ProfTemVinculoWux(c.profId, emTransacao), QLatin1String(c.wux) == QLatin1String("S"));
            // After the call a read of its own is over, while the caller's is still active.
            EXPECT_EQ(dm->ibtConsultas.active(), emTransacao);
            EXPECT_FALSE(cons->qryConsultaRl1.isOpen());
            EXPECT_FALSE(cons->qryConsultaRl2.isOpen());
        }
    }
}

// Compares a consultation with the stored row field by field, the date-time given as text.
TEST_F(RelatoriosTest, HistoryConsultationIsComparedByValue)
{
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    // The row read back from a dataset finds itself.
    db::Query q(&dm->ibDbMain, &dm->ibtConsultas);
    q.setSql(QStringLiteral("select * from tprax002"));
    q.open();
    ASSERT_FALSE(q.eof());
    // Filled from the dataset row, so the lookup below gets the values in the form the program
    // itself produces, not in one typed for the test.
    TTPRAX002 lida;
    cons->LeConsultaHistorico(TCampos(q), lida);
    q.close();
    EXPECT_EQ(lida.cod_mun_gestor, kSp);
    // Day first and with seconds; this is the text form that the lookup must be able to read back.
    EXPECT_EQ(lida.dt_hr_consulta, QStringLiteral("05/09/2015 08:15:30"));
    EXPECT_TRUE(cons->ExisteConsultaHistorico(lida));

    // The values of the stored row except the date-time, the fourth member, which each case fills
    // in. The first case expects a match, so the other fields are known to be right and a miss can
    // only come from the date-time.
    const TTPRAX002 base{kSp, QStringLiteral("0000001"), QStringLiteral("201508"), QString(),
                         QStringLiteral("3.1.70"), QStringLiteral("ADMIN")};
    // Blanks around the text do not matter, but seconds do: one second more misses, and so does
    // "08:15", which is accepted as a time without seconds and is not the stored 08:15:30.
    const struct {
        const char *dataHora;
        bool existe;
    } casos[] = {
        {"05/09/2015 08:15:30", true},
        {" 05/09/2015 08:15:30 ", true},
        {"05/09/2015 08:15:31", false},
        {"05/09/2015 08:15", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dataHora);
        TTPRAX002 t = base;
        t.dt_hr_consulta = ql(c.dataHora);
        EXPECT_EQ(cons->ExisteConsultaHistorico(t), c.existe);
    }
    TTPRAX002 outra = base;
    outra.dt_hr_consulta = QStringLiteral("05/09/2015 08:15:30");
    // Only the user differs from a consultation that exists, so the expected false shows that the
    // user is compared too. The apostrophe must not break the statement.
    outra.usuario = QStringLiteral("ADMIN'");
    EXPECT_FALSE(cons->ExisteConsultaHistorico(outra));
    outra.dt_hr_consulta = QStringLiteral("2015-09-05T08:15:30x");
    // Text that is no date-time raises an error instead of answering "not found", unlike the
    // shorter time above.
    EXPECT_THROW(cons->ExisteConsultaHistorico(outra), db::Error);
    // The cursor must be closed even when the lookup ended in an exception.
    EXPECT_FALSE(cons->qryConsulta1.isOpen());
}

} // namespace
