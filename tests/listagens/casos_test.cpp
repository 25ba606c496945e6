// The cases of the listing families that change what is printed, as one
// table over the shared base; the rejection percentage; a run repeated,
// an empty and a failed listing; and the dispatcher's rows of these codes.
#include "ListagensFixture.h"

#include "FbDatabase.h"

#include "uEmiteRelatorio.h"

namespace {

// One row of the case table: a listing and what its text must or must not hold. The listing comes
// from a function, so it is built when its row runs and not while the static table is filled
// before main. A row with neither linhas nor seguidas states that the listing prints nothing at
// all.
struct CasoBorda {
    const char *nome;
    std::function<TDefListagem()> def;
    // Compared for equality with a whole element of the list Palavras returns, so "TOTAL: 3" is
    // not satisfied by "TOTAL: 30" or by the same words inside a longer line.
    QStringList linhas;                   // whole lines, their words joined by one blank
    // Searched as substrings of the text as rendered, before Palavras joins the words. A piece of
    // a word is enough to fail: "ESPECIALIZADA" turning up would mean the name was not cut after
    // "ESPECIALIZAD", its 55th character.
    QStringList ausentes;                 // texts found nowhere
    // Only the first occurrence of the first line is looked at, so choose one that is unique or
    // whose first printing is the one meant.
    QList<QPair<QString, QString>> seguidas; // a line and the one printed right after it
};

// The expected texts carry accented letters, which take two bytes each in UTF-8. Decoding them as
// UTF-8 gives one character per letter, as in the rendered text; read as Latin-1, "SÃO" would
// become four characters and match no line.
QString Q(const char *s) { return QString::fromUtf8(s); }

// The fields go by position: name, listing, linhas, ausentes, seguidas. The figures depend on the
// records of Base(), so a record added there can move the totals of several rows. Worked sums: "20
// 10 0 1 10 0 30 1 30 10 30 2" is four figures for employed links, four for self-employed ones and
// their sums (20+10, 10+0, 0+30, 1+1). Team totals of 1 and then 3, with 2 absent, show that the
// second municipality counts on from the first instead of restarting.
const CasoBorda kCasos[] = {
    {"a heading of one row prints its own key and name", [] { return DefRlProfCritLotMaisMed({}, {}, {}); },
     {Q("Município : IBGE : 350950 - CAMPINAS"), Q("Município : IBGE : 355030 - SÃO PAULO")}, {Q("0000111111")},
     {{Q("Estabelecimento Área INE Critério de Lotação"), Q("2000005 - CLÍNICA CINCO 0001 0000123456 1")}}},
    {"an empty detail prints its heading, no line and no TOTAL", [] { return DefRlProfPorTpVinculacao(false, {}, {}, {}, {}); },
     {Q("TOTAL: 3"), Q("TOTAL: 2"), Q("TOTAL GERAL: 5")}, {Q("EDUARDO"), Q("TOTAL: 0")},
     {{Q("Vinculação : 03-RESIDENCIA / 01-RESIDENTE / 01-RESIDENTE PROPRIO"), Q("TOTAL GERAL: 5")}}},
    {"a link without employer CNPJ prints no CNPJ nor legal nature", [] { return DefRlProfPorTpVinculacao(true, {}, {}, {}, {}); },
     {Q("99.888.777/0001-66")}, {},
     // The occupation goes on in a second line of its column.
     {{Q("11111111111 7001 ANA 1000002 515105 - AGENTE COMUNITARIO DE"), Q("SAUDE")},
      {Q("SAUDE"), Q("22222222222 BRUNO 1000002 225125 - MEDICO CLINICO")}}},
    {"two CBOs of one establishment name it above the first only", [] { return DefRlProfPorEstabPorCBO({}, {}, {}, {}); },
     {}, {},
     {{Q("Estabelecimento: 1000002 - POSTO DOIS"), Q("CBO : 225125 - MEDICO CLINICO")}}},
    {"public links call a vinculação 01 VINC EMPREG", [] { return DefRlProfMuitosVinculos(2012300, {}, {}); },
     {Q("01-VINC EMPREG / 01-ESTATUTARIO / 01-SERVIDOR PROPRIO 01/03/2010")}, {Q("99999999999"), Q("VINCULO EMPREGATICIO")}, {}},
    {"private links keep the table's description", [] { return DefRlProfMuitosVinculos(2012400, {}, {}); },
     {Q("01-VINCULO EMPREGATICIO / 01-ESTATUTARIO / 01-SERVIDOR PROPRIO 01/03/2010")}, {Q("VINC EMPREG"), Q("ESFERA")}, {}},
    {"a base CPF unknown to the registry is left out", [] { return DefRlProfPROVAB(QStringLiteral("PROVAB")); },
     {Q("TOTAL: 1")}, {Q("99999999999")}, {}},
    {"a justification at a deactivated establishment, Portaria 134", [] { return DefRlJustificativasPorProf(true, {}, {}); },
     {Q("Estabelecimento : VOLK : 3000007 - POSTO FECHADO (ESTABELECIMENTO DESATIVADO)"), Q("Seleção: Todos")}, {Q("(DESATIVADO) -")}, {}},
    {"a justification at a deactivated establishment, link kept", [] { return DefRlJustificativasPorProf(false, QStringLiteral("P5"), Q("EDUARDO")); },
     {Q("Estabelecimento : (DESATIVADO) - VOLK : 3000007 - POSTO FECHADO"), Q("Seleção: Profissional : EDUARDO"),
      Q("CBO : 225125 Vinc : 030101 WUX : Sim")}, {Q("BRUNO")}, {}},
    {"the establishments already exported of a municipality", [] { return DefRlInfoExport(2011110, QStringLiteral("3"), {}, QStringLiteral("355030"), Q("SÃO PAULO")); },
     {Q("Estabelecimentos já exportados"), Q("Município : SÃO PAULO"), Q("POSTO DOIS 1000002 11/05/2013")}, {Q("CLÍNICA CINCO")}, {}},
    {"a code outside the export table has no data", [] { return DefRlInfoExport(2011999, QStringLiteral("2"), {}, {}, {}); },
     {}, {Q("Total")}, {}},
    {"an excluded name prints its first 55 characters", [] { return DefRlEstabExcluidos(); },
     {Q("01/04/2013 4000001 HOSPITAL REGIONAL DE REFERÊNCIA EM ATENÇÃO ESPECIALIZAD ADMINISTRADO ESTACAO01")}, {Q("ESPECIALIZADA")}, {}},
    {"one CNPJ under one registry number is no duplicate", [] { return DefRlEstabCnpjDup(); },
     {Q("TOTAL: 2")}, {Q("2000003")}, {}},
    {"the list without CNS has no CNS caption", [] { return DefRlProfCNS(false); },
     {Q("CPF NOME"), Q("22222222222 BRUNO")}, {Q("CPF NOME CNS")}, {}},
    {"the list with CNS has its caption", [] { return DefRlProfCNS(true); },
     {Q("CPF NOME CNS"), Q("55555555555 EDUARDO 7005")}, {}, {}},
    {"a message on two fields makes two lines", [] { return DefRlAnaliseCriticas({}, {}); },
     {Q("VOLK INVALIDO VOLK 2"), Q("VOLK INVALIDO CNPJ 1")}, {}, {}},
    {"a municipality filter keeps its criticisms only", [] { return DefRlAnaliseCriticas(QStringLiteral("355030"), Q("SÃO PAULO")); },
     {Q("CEP NAO ENCONTRADO CEP 1"), Q("SÃO PAULO")}, {Q("VOLK INVALIDO")}, {}},
    {"the rejection percentage and a municipality all criticised", [] { return DefRlEstabRejeit(); },
     {Q("CAMPINAS 2 1 50 %"), Q("SÃO JOSÉ DO RIO PRETO 0 2"), Q("SÃO PAULO 2 0")}, {}, {}},
    {"a municipality filter prints no municipality heading", [] { return DefRlEstabporTipoSubTipo({}, QStringLiteral("355030"), Q("SÃO PAULO")); },
     {Q("SÃO PAULO"), Q("TIPO : 02 - CENTRO DE SAUDE/UNIDADE BASICA")}, {Q("MUNICÍPIO :"), Q("CAMPINAS")}, {}},
    {"habilitations show their beds, competences as MM/YYYY and LOCAL for no kind", [] { return DefRlEstabporHabilitacao(2011202, {}, {}, {}, {}); },
     {Q("Habilitação Tipo Comp. Inicial Comp. Final Portaria Leitos"), Q("0801 - UTI ADULTO TIPO II FEDERAL 05/2013 12/2014 PT 123/2013 10"),
      Q("0802 - LEITOS DE RETAGUARDA LOCAL 01/2012 PT 9/2012 4")}, {}, {}},
    {"contract rules have no beds column", [] { return DefRlEstabporHabilitacao(2011203, {}, {}, QStringLiteral("7100"), Q("TABELA")); },
     {Q("Regra Contratual : TABELA"), Q("Regra Contratual Tipo Comp. Inicial Comp. Final Portaria")}, {Q("Leitos")}, {}},
    {"the state level keeps only state programmes", [] { return DefRlEstabporNivelAtencao({}, {}, QStringLiteral("1"), {}); },
     {Q("HOSPITALAR INTERNACAO ESTADUAL"), Q("AMBULATORIAL ATENCAO BASICA ESTADUAL")}, {Q("MUNICIPAL"), Q("POSTO UM")}, {}},
    {"equipment of a chosen establishment prints its heading", [] { return DefRlTipodeEquipporEstab(QStringLiteral("U1"), {}, {}); },
     {Q("VOLK : 1000001 - POSTO UM"), Q("1 - EQUIPAMENTOS DE DIAGNOSTICO POR IMAGEM 1 0")}, {Q("CENTRO TRÊS")}, {}},
    {"two links of one professional count one professional and two links", [] { return DefRlProfPorEstab({}, QStringLiteral("350950"), Q("CAMPINAS")); },
     {Q("Município : CAMPINAS"), Q("Total de Profissionais/Vínculos: 1/2"), Q("Total Geral de Profissionais/Vínculos: 1/2")}, {Q("MUNICÍPIO :")}, {}},
    {"a chosen establishment prints its heading", [] { return DefRlProfPorEstab(QStringLiteral("U1"), {}, Q("POSTO UM")); },
     {Q("Estab : POSTO UM"), Q("VOLK : 1000001 - POSTO UM"), Q("Total de Profissionais/Vínculos: 1/1")}, {Q("BRUNO")}, {}},
    {"a WUX and a non-WUX link print the professional twice", [] { return DefRlProfWuxNaoWux({}, {}, {}); },
     {Q("11111111111 7001 ANA Não"), Q("11111111111 7001 ANA Sim"), Q("Total Geral de Profissionais : 4")}, {}, {}},
    {"a link left on its entry day prints - as entry", [] { return DefRlProfDesligadosEstab({}, {}, QStringLiteral("22222222222"), Q("BRUNO")); },
     {Q("Profissional : BRUNO"), Q("22222222222 BRUNO 225125 - 01/02/2013 11 - DEMISSAO")}, {Q("CARLA")}, {}},
    {"addresses without a municipality print no heading nor total", [] { return DefRlEndUnidades({}, {}); },
     {Q("CENTRO TRÊS"), Q("POSTO UM")}, {Q("Total de Unidades"), Q("Município")}, {}},
    {"the state management index prints only the state total", [] { return DefRlEstabPorGestao(QStringLiteral("1"), {}); },
     {Q("Somente Gestão Estadual"), Q("3000006 - UBS SEIS ESTADUAL"), Q("Total da Gestão Estadual : 1")}, {Q("Total da Gestão Municipal"), Q("Total da Gestão Dupla"), Q("Total de Estabelecimentos")}, {}},
    {"a registry number absent from the validity base", [] { return DefRlVolkNaoValidos(QStringLiteral("355030")); },
     {Q("1000001 - POSTO UM Não consta no arquivo"), Q("Total : 2")}, {Q("CAMPINAS")}, {}},
    {"a service without classification names the service alone", [] { return DefRlEstabServEspec(QStringLiteral("105"), Q("NEFROLOGIA"), {}, {}); },
     {Q("NEFROLOGIA"), Q("105 - ATENCAO EM NEFROLOGIA x 002 - TRANSPLANTE")}, {Q("RADIOLOGIA"), Q("NEFROLOGIA x")}, {}},
    {"a licence of kind 3 prints - and the expired ones only those past", [] { return DefRlEstab_Licenciam_Sanitario({}, {}, QStringLiteral("S"), {}); },
     {Q("Relatório de Licenciamentos Sanitários Vencidos"), Q("Total : 1")}, {Q("ALV-3")}, {}},
    {"a licence of kind 3 prints -", [] { return DefRlEstab_Licenciam_Sanitario(QStringLiteral("U3"), {}, {}, Q("CENTRO")); },
     {Q("Estab : CENTRO"), Q("Licenciamento: - Expedição: 10/01/2013 Validade: 31/12/2099")}, {}, {}},
    {"links beginning 01 count as employed, the others as self-employed", [] { return DefRlCargaHorProfWux({}, QStringLiteral("355030"), Q("SÃO PAULO"), 2020070); },
     {Q("515105-AGENTE COMUNITARIO DE SAUDE"), Q("20 10 0 1 10 0 30 1 30 10 30 2")}, {Q("POSTO"), Q("CAMPINAS")}, {}},
    {"a municipality asked for lists that municipality alone", [] { return DefRlTotGestao(QStringLiteral("355030"), {}); },
     {Q("SÃO PAULO 1 0 0 1")}, {Q("CAMPINAS"), Q("RIO PRETO")}, {}},
    {"the totals by programme of one municipality", [] { return DefRlTotGestaoDet(QStringLiteral("350950"), {}); },
     {}, {Q("SÃO PAULO"), Q("RIO PRETO")},
     {{Q("CAMPINAS"), Q("01-ATENCAO BASICA 0 0 0 0")}, {Q("01-ATENCAO BASICA 0 0 0 0"), Q("02-INTERNACAO 0 0 1 1")}}},
    {"attendance of a chosen municipality has no municipality band", [] { return DefRlTotAtendPrestado(QStringLiteral("355030"), {}); },
     {Q("02-AMBULATORIAL 2 1 0 0"), Q("01-INTERNACAO 0 0 0 0")}, {Q("SÃO PAULO"), Q("CAMPINAS")}, {}},
    {"a five-character occupation prints its description in brackets",
     [] { return DefRlEquipesSrvClass(QStringLiteral("105"), Q("NEFRO"), QStringLiteral("001"), Q("DIALISE")); },
     {Q("Serv/Class : 105-NEFRO / 001-DIALISE")}, {Q("12345 - ")}, {{Q("Grupo 2"), Q("12345 (OCUPACAO CURTA)")}}},
    {"type 01 has no other-team count, type 02 a dash outside oral health", [] { return DefRlTotEquipesporTipo({}, {}, {}, {}, {}, {}); },
     {Q("225125 - MEDICO CLINICO 1 -"), Q("223208 - CIRURGIAO DENTISTA 2 1"), Q("Total : 4 1"), Q("Total : 3")}, {},
     {{Q("População Assistida - Qtd Equipe Atuam em : Quilombolas : 0 Assentados : 0 Geral : 1"), Q("CBO / Especialidade QTD")}}},
    {"a segment keeps the teams of its areas", [] { return DefRlTotEquipesporTipo({}, QStringLiteral("01"), QStringLiteral("355030"), {}, {}, Q("SEGMENTO CENTRO")); },
     {Q("Seleção: Segmento : 01 - SEGMENTO CENTRO"), Q("Total : 2 1"), Q("Tipo Equipe : 02 - ESF SAUDE BUCAL Total de Equipes : 1")}, {Q("01 - ESF "), Q("ATENCAO PRISIONAL"), Q("225125")}, {}},
    {"a member without any link has 0 hours, a type 05 team its intelligent code", [] { return DefRlProfporEquipe({}, {}, {}, {}, {}, {}); },
     {Q("CARLA 322430 - AUXILIAR EM SAUDE BUCAL 0 0 0 10/02/2012"), Q("Equipe : INE : 0000000201 / 0001 - EQUIPE PRISIONAL Código Inteligente : 0520000030001"),
      Q("Estabelecimento : VOLK : 3000007 - POSTO FECHADO (ESTABELECIMENTO DESATIVADO)")},
     {Q("EDUARDO"), Q("Código Inteligente : 01")}, {}},
    {"the teams of a chosen professional", [] { return DefRlEquipesPorProf(QStringLiteral("P2"), Q("BRUNO")); },
     {Q("Profissional : BRUNO"), Q("Especialidade : 223208 - CIRURGIAO DENTISTA")}, {Q("CARLA"), Q("EDUARDO")}, {}},
    {"deactivated teams count on through the municipalities", [] { return DefRlEquipesDesativadas({}, {}, {}); },
     {Q("Total de equipes : 1"), Q("Total de equipes : 3"), Q("TEMPORÁRIO 02 - REORGANIZACAO DA REDE")}, {Q("Total de equipes : 2"), Q("EQUIPE AZUL")}, {}},
    {"the teams of one establishment", [] { return DefRlEquipesPorEstab(QStringLiteral("U2"), {}, {}); },
     {Q("Município : 355030 - SÃO PAULO"), Q("Estabelecimento : 1000002 - POSTO DOIS"), Q("Total de equipes : 2")}, {Q("POSTO UM"), Q("CAMPINAS")}, {}},
    {"members who left, each establishment under its municipality", [] { return DefRlProfDesligadosEquipe({}, QStringLiteral("355030"), Q("SÃO PAULO")); },
     {Q("Município : SÃO PAULO"), Q("Município : 355030 - SÃO PAULO"), Q("Dt Entrada : 01/03/2012 Dt Desligamento : 30/04/2013"), Q("Total de Profissionais : 1")},
     {Q("CARLA"), Q("CAMPINAS")}, {{Q("Estabelecimento : 1000001 - POSTO UM"), Q("Tipo Equipe : 01 - ESF")}}},
    {"the workload by establishment names each establishment once", [] { return DefRlCargaHorProfWux(QStringLiteral("U1"), {}, {}, 2020060); },
     {Q("POSTO UM"), Q("20 10 0 1 0 0 0 0 20 10 0 1")}, {Q("POSTO DOIS")}, {}},
};

} // namespace

// Each row is rendered to text once and checked in two forms: as a list of lines with single
// blanks for linhas and seguidas, and as raw text for ausentes. SCOPED_TRACE adds the name of the
// row to a failure, which otherwise would show only the loop's line.
TEST_F(ListagensTest, FamilyCasesPrintAsTheFamiliesSay)
{
    Base();
    for (const CasoBorda &c : kCasos) {
        SCOPED_TRACE(c.nome);
        // The messages shown during a run gather here. Clearing the list keeps a "no data" message
        // of one row from being taken for that of the next.
        simples.clear();
        const QString texto = Texto(c.def());
        // Column gaps vary with the layout. Joining the words of each line by one blank lets the
        // table state a line without counting spaces, so moving a column does not break the rows.
        const QStringList linhas = Palavras(texto);
        // A row that names no line expects an empty text. Its ausentes need no check then, because
        // an empty text cannot contain them, and the loop goes on to the next row.
        if (c.linhas.isEmpty() && c.seguidas.isEmpty()) {
            EXPECT_TRUE(texto.isEmpty());
            continue;
        }
        for (const QString &l : c.linhas)
            EXPECT_TRUE(linhas.contains(l)) << l.toStdString() << "\n" << texto.toStdString();
        for (const QString &a : c.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString();
        for (const auto &[antes, depois] : c.seguidas) {
            const qsizetype k = linhas.indexOf(antes);
            ASSERT_GE(k, 0) << antes.toStdString() << "\n" << texto.toStdString();
            EXPECT_EQ(linhas.value(k + 1), depois) << antes.toStdString();
        }
    }
}

// The case table can only say that a line is present, and a heading printed twice would pass
// there. Counting shows that the establishment and municipality headings are not repeated for a
// second occupation, while the occupation heading 515105 does come back, twice over the whole
// listing.
TEST_F(ListagensTest, EstablishmentShownOnceAboveItsTwoOccupations)
{
    Base();
    const QStringList linhas = Palavras(Texto(DefRlProfPorEstabPorCBO({}, {}, {}, {})));
    EXPECT_EQ(linhas.count(ql("Estabelecimento: 1000002 - POSTO DOIS")), 1);
    EXPECT_EQ(linhas.count(ql("Município : 355030 - SÃO PAULO")), 1);
    EXPECT_EQ(linhas.count(ql("CBO : 515105 - AGENTE COMUNITARIO DE SAUDE")), 2);
}

TEST_F(ListagensTest, AttendanceCountsStandUnderTheirOwnCaptions)
{
    // The covenant list is ordered by description (PARTICULAR before WUX);
    // the captions are not. Each count is read back from the base by the
    // covenant its caption names.
    Base();
    // The caption row as one line of words. The names in convenios below follow this same order,
    // and the expected counts are built in that order, so a change to one needs the same change to
    // the other.
    const QString rotulos = ql("Atendimento WUX Particular Seguro Próprio Seguro Terceiros");
    const char *const convenios[] = {"WUX", "PARTICULAR", "SEGURO PROPRIO", "SEGURO TERCEIROS"};
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    // Counts straight from the tables, without the listing's own code, the establishments managed
    // by one municipality that have one kind of attendance under one covenant. Deactivated
    // establishments are left out by the empty reason, and distinct makes an establishment with
    // several matching records count once.
    auto conta = [&](const QString &mun, const QString &atend, const char *convenio) {
        q.setSql(QStringLiteral("select count(distinct e.unidade_id) from lprax004 e join lprax006 a on a.unidade_id = e.unidade_id "
                                "join nprax003 c on c.cod_conven = a.cod_conven where e.cd_motivo_desab = '' and e.codmungest = '%1' "
                                "and a.codatprest = '%2' and c.descricao = '%3'")
                     .arg(mun, atend, QLatin1String(convenio)));
        // The same Query serves all the counts, 3 municipalities x 2 kinds x 4 covenants = 24
        // runs, so each run closes it before the next one sets its SQL. A count without grouping
        // returns one row, 0 included; the eof test only guards the read.
        q.open();
        const qint64 n = q.eof() ? 0 : q.asInt64(0);
        q.close();
        return n;
    };
    // Number of lines whose WUX and Particular counts differ. Where the two are equal, a listing
    // that swapped the columns would still pass, so the test ends by asking for at least one line
    // that can tell them apart.
    int diferentes = 0;
    for (const char *mun : {"355030", "350950", "354980"}) {
        SCOPED_TRACE(mun);
        const QStringList linhas = Palavras(Texto(DefRlTotAtendPrestado(QLatin1String(mun), {})));
        // The captions are required first, since the counts are matched to them by position.
        // Without that row the comparison below would prove nothing about which covenant a number
        // belongs to.
        ASSERT_TRUE(linhas.contains(rotulos));
        for (const auto &[codigo, texto] : {std::pair{"01", "01-INTERNACAO"}, std::pair{"02", "02-AMBULATORIAL"}}) {
            // Element 0 is the label, 1 the WUX count and 2 the Particular count. For 355030 and
            // kind 02 the line is "02-AMBULATORIAL 2 1 0 0", as in the case table; counts placed
            // in order of description would give 1 before 2 and fail.
            QStringList esperada{QLatin1String(texto)};
            for (const char *c : convenios)
                esperada << QString::number(conta(QLatin1String(mun), QLatin1String(codigo), c));
            if (esperada[1] != esperada[2])
                ++diferentes;
            EXPECT_TRUE(linhas.contains(esperada.join(QLatin1Char(' ')))) << esperada.join(QLatin1Char(' ')).toStdString() << "\n"
                                                                          << linhas.join(QLatin1Char('\n')).toStdString();
        }
    }
    // The base has lines where WUX and Particular differ.
    EXPECT_GT(diferentes, 0);
}

TEST_F(ListagensTest, ListingsOfLongNamesBreakUnderTheirHeadingsNamedAndMarked)
{
    // Forty professionals whose names (60 characters) take two lines,
    // linked at two establishments: every listing by link, occupation and
    // establishment runs over several pages.
    Base();
    // The numbers 100 to 139 give ids P100 to P139, apart from the short ids such as P1 and P5
    // used with the base. The statements are collected and run together once all forty people and
    // their links are written.
    QStringList sqls;
    for (int k = 100; k < 140; ++k) {
        // The number stands near the front, so the names stay distinct after the cut to 60
        // characters, which falls just after "DE A". The padding below fills from the left: 100
        // gives the 11-digit 77777777100, and with twelve 8s before it a 15-digit health card
        // number.
        const QString nome = (QStringLiteral("PROFISSIONAL %1 MARIA DA CONCEIÇÃO APARECIDA GONÇALVES DE ASSUNÇÃO ROCHA").arg(k)).left(60);
        sqls << QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns, statusmov, data_atu) "
                               "values ('P%1', '%2', '%3', '%4', '2', '2013-05-20')")
                    .arg(k)
                    .arg(QStringLiteral("%1").arg(k, 11, 10, QLatin1Char('7')), nome)
                    .arg(QStringLiteral("%1").arg(k, 15, 10, QLatin1Char('8')));
        // Two links for each professional, 80 in all, so both establishments have a group long
        // enough to run over a page. Both links are of type 010101 and name no employer.
        for (const char *u : {"U1", "U2"})
            sqls << QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                                   "values ('%1', 'P%2', '225125', '010101', 'S')")
                        .arg(QLatin1String(u))
                        .arg(k);
    }
    executa(sqls);
    for (auto def : {DefRlProfPorTpVinculacao(false, {}, {}, {}, {}), DefRlProfPorTpVinculacao(true, {}, {}, {}, {}),
                     DefRlProfPorCBO(false, {}, {}, {}, {}), DefRlProfPorEstab({}, {}, {}), DefRlProfWuxNaoWux({}, {}, {}),
                     DefRlProfPorEstabPorCBO({}, {}, {}, {})}) {
        // The name has to be read before the definition is moved into the form, because a
        // moved-from definition can no longer be relied on to hold it. The move takes the loop's
        // own copy, not the element of the list.
        SCOPED_TRACE(def.nome.toStdString());
        TfrmRlListagem form(std::move(def));
        // The page checks run on every listing rendered.
        const QString texto = Texto(form);
        // (Those with an employer's CNPJ list only the links that ask for
        // one.)
        if (form.objectName() != QLatin1String("frmRlProfPorTpVinculacao_ComCNPJ")) {
            // More than two pages means at least one page that both begins and ends inside the
            // listing, not just a first and a last one.
            EXPECT_GT(form.Paginas.Quantidade(), 2);
        }
        if (form.objectName() != QLatin1String("frmRlProfPorEstabPorCBO"))
            continue;
        // Every page that goes on under an establishment names it and its
        // municipality, the first marked as continued.
        int continuadas = 0;
        // A form feed separates the pages in the rendered text. The first page is skipped because
        // it cannot continue anything.
        const QStringList paginas = texto.split(QLatin1Char('\f'));
        for (const QString &p : paginas.mid(1)) {
            const QStringList linhas = Palavras(p);
            if (linhas.contains(ql("Município : 355030 - SÃO PAULO (continuação)"))) {
                ++continuadas;
                EXPECT_TRUE(linhas.contains(ql("Estabelecimento: 1000001 - POSTO UM"))
                            || linhas.contains(ql("Estabelecimento: 1000002 - POSTO DOIS")))
                    << p.toStdString();
            }
        }
        // The check inside the loop runs only on pages marked as continued. If the mark were never
        // printed it would not run at all, so at least two such pages are required.
        EXPECT_GE(continuadas, 2) << texto.toStdString();
    }
    // A name whose first line ends within 3 pt of its column's 300 pt keeps
    // 4 pt clear of the next column all the same.
    QString longo;
    for (int m = 0; m < 30 && longo.isEmpty(); ++m)
        for (int i = 0; i < 6 && longo.isEmpty(); ++i) {
            const QString primeira = ql("HOSPITAL REGIONAL DE REFERÊNCIA ") + QString(m, QLatin1Char('M')) + QString(i, QLatin1Char('I'));
            // The width is measured with the registry number and dash in front, since they share
            // the line with the name. Font and size have to agree with those of the printed
            // column, or the name found would not come near its edge.
            const qreal w = rl::LarguraTexto(QStringLiteral("Liberation Sans"), 8, false, QStringLiteral("1000001 - ") + primeira);
            if (w > 297 && w <= 300)
                longo = primeira + QStringLiteral(" SUL");
        }
    // If the font measures differently and no candidate fits, stop here. Going on would write an
    // empty name into the tables and test no line break.
    ASSERT_FALSE(longo.isEmpty());
    for (const char *t : {"nprax071", "nprax075", "nprax077"})
        executa(QStringLiteral("update %1 set no_fantasia = '%2'").arg(QLatin1String(t), longo));
    for (int codigo : {2012300, 2012400, 2012500}) {
        SCOPED_TRACE(codigo);
        // The first 30 characters end inside "REFERÊNCIA", well before the break, so the search
        // works whether the rest of the name wraps or not. The distance to the next column is left
        // to the page checks made on each listing rendered.
        EXPECT_TRUE(Texto(DefRlProfMuitosVinculos(codigo, {}, {})).contains(longo.left(30)));
    }
}

TEST(PercentualRejeicao, RoundsHalvesToEvenAndNeedsBothCounts)
{
    // 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38, and 1 of 200 is 0.5 and gives 0: a
    // half goes to the even neighbour, where rounding up would print 13 and 1. The result is not
    // capped, so 3 of 1 gives 300 %. If either count is zero the text is empty, which also avoids
    // dividing by zero; a tiny share such as 1 of 8000 still prints "0 %".
    const struct {
        qint64 enviados, rejeitados;
        const char *texto;
    } casos[] = {{8, 1, "12 %"}, {200, 1, "0 %"}, {8000, 1, "0 %"}, {8, 3, "38 %"}, {4, 1, "25 %"},
                 {1, 3, "300 %"}, {0, 5, ""},       {7, 0, ""},       {0, 0, ""}};
    for (const auto &c : casos)
        EXPECT_EQ(PercentualRejeicao(c.enviados, c.rejeitados), QString::fromLatin1(c.texto))
            << c.enviados << " " << c.rejeitados;
}

TEST_F(ListagensTest, ARunRepeatedStartsFromZeroCountersAndEmptyKeys)
{
    Base();
    for (auto def : {DefRlProfPorTpVinculacao(false, {}, {}, {}, {}), DefRlProfPorEstabPorCBO({}, {}, {}, {}),
                     DefRlEstabExcluidos(), DefRlProfCritLotMaisMed({}, {}, {}), DefRlEquipesDesativadas({}, {}, {}),
                     DefRlTotGestaoDet({}, {}), DefRlTotEquipesporTipo({}, {}, {}, {}, {}, {})}) {
        // One form is rendered twice on purpose, since a new form would start clean anyway.
        // Totals, running counts or last heading keys kept from the first run would change the
        // second text. The masked printing moment is what lets the two texts be compared whole.
        TfrmRlListagem form(std::move(def));
        const QString primeira = Texto(form);
        // Two empty texts would be equal too, so the first run must have printed something for the
        // comparison to mean anything.
        ASSERT_FALSE(primeira.isEmpty());
        EXPECT_EQ(Texto(form).toStdString(), primeira.toStdString());
    }
}

TEST_F(ListagensTest, EmptyListingSaysThereIsNoDataAndAFailedOneThatItFailed)
{
    Base();
    TfrmRlListagem vazio(DefRlProfSemVinc());
    // Deleted after the form is built and before it is rendered: the listing reads its data when
    // it runs, and without P3 it has no row left to print.
    executa(QStringLiteral("delete from lprax018 where prof_id = 'P3'"));
    EXPECT_TRUE(Texto(vazio).isEmpty());
    EXPECT_FALSE(vazio.FalhaDados);
    // Comparing the whole list asks for exactly one message, with this wording. Together with
    // FalhaDados being false it separates "no data" from a failure, since both give an empty text.
    EXPECT_EQ(simples, QStringList{ql("ATENÇÃO : \rNão existem informações para a geração deste relatório.")});
    simples.clear();
    // The journal is gone: the cursor cannot open.
    executa(QStringLiteral("drop table lprax035"));
    TfrmRlListagem falho(DefRlEstabExcluidos());
    EXPECT_TRUE(Texto(falho).isEmpty());
    EXPECT_TRUE(falho.FalhaDados);
    EXPECT_EQ(simples, QStringList{TfrmRlPadrao::MensagemFalha()});
    // The covenants cannot be read: the attendance listing fails before
    // it prints.
    simples.clear();
    // A dropped table stays dropped for the rest of the test, so the order of the steps counts:
    // each new listing has to fail because of the table removed just before it, not because of an
    // earlier one.
    executa(QStringLiteral("drop table nprax003"));
    TfrmRlListagem lista(DefRlTotAtendPrestado({}, {}));
    EXPECT_TRUE(Texto(lista).isEmpty());
    EXPECT_TRUE(lista.FalhaDados);
    EXPECT_EQ(simples, QStringList{TfrmRlPadrao::MensagemFalha()});
    // A master and detail listing whose detail cannot open fails as a whole.
    simples.clear();
    executa(QStringLiteral("drop table lprax097"));
    // The detail's table is missing here, not the master's. The listing must still give no text at
    // all, instead of headings with nothing under them.
    TfrmRlListagem detalhe(DefRlJustificativasPorProf(false, {}, {}));
    EXPECT_TRUE(Texto(detalhe).isEmpty());
    EXPECT_TRUE(detalhe.FalhaDados);
}

TEST(InformationLines, FollowTheRuleOfEachListing)
{
    // The information line is already set when a definition is built, so these cases need neither
    // the fixture nor a base. When several filters are given one of them names the line: with U1,
    // 355030 and 010101 together the result is "Estab : POSTO". A descriptive text without its
    // filter code is not printed as a selection, and the management index " 0 " is read in spite
    // of its blanks.
    const struct {
        TDefListagem def;
        const char *info;
    } casos[] = {
        {DefRlProfPorEsp(QStringLiteral("1A2B3C1000001"), {}, ql("POSTO UM")), "1000001 - POSTO UM"},
        {DefRlProfPorEsp({}, QStringLiteral("355030"), ql("SÃO PAULO")), "SÃO PAULO"},
        {DefRlProfPorTpVinculacao(false, {}, {}, QStringLiteral("010101"), ql("SERVIDOR")), "Vinculação : SERVIDOR"},
        {DefRlProfPorTpVinculacao(false, QStringLiteral("U1"), QStringLiteral("355030"), QStringLiteral("010101"), ql("POSTO")), "Estab : POSTO"},
        {DefRlProfPorCBO(false, {}, QStringLiteral("355030"), QStringLiteral("225125"), ql("SÃO PAULO")), "Município : SÃO PAULO"},
        {DefRlProfPorCBO(false, {}, {}, {}, ql("texto")), ""},
        {DefRlEstabPorGestao(QStringLiteral(" 0 "), {}), "Todas "},
        {DefRlEstabPorGestao(QStringLiteral("3"), {}), "Somente Gestão Dupla"},
        {DefRlEstabServEspec(QStringLiteral("105"), ql("NEFRO"), QStringLiteral("001"), ql("DIALISE")), "NEFRO  x  DIALISE"},
        {DefRlEstabServEspec({}, ql(" "), QStringLiteral("001"), ql("DIALISE")), ""},
        {DefRlJustificativasPorProf(true, {}, ql("ANA")), "Seleção: Todos"},
        {DefRlInfoExport(2012040, QStringLiteral("3"), {}, {}, ql("CAMPINAS")), ""},
        {DefRlEquipesSrvClass(QStringLiteral("105"), ql("NEFRO"), {}, {}), "Serv/Class : 105-NEFRO / -"},
        {DefRlEquipesPorProf({}, ql("ANA")), ""},
        {DefRlEquipesPorProf(QStringLiteral("P1"), ql("11111111111 - ANA")), "Profissional : 11111111111 - ANA"},
        {DefRlEquipesPorEstab({}, QStringLiteral("355030"), ql("SÃO PAULO")), "SÃO PAULO"},
        {DefRlEquipesDesativadas({}, QStringLiteral("355030"), ql("SÃO PAULO")), "Município : SÃO PAULO"},
        {DefRlProfDesligadosEquipe(QStringLiteral("U1"), {}, ql("POSTO UM")), "Estab : POSTO UM"},
        {DefRlTotEquipesporTipo(QStringLiteral("355030"), QStringLiteral("01"), {}, {}, QStringLiteral("02"), ql("SÃO PAULO")),
         "Seleção: Município : 355030 - SÃO PAULO"},
        {DefRlProfporEquipe({}, {}, {}, {}, QStringLiteral("02"), ql("ESF SAUDE BUCAL")), "Seleção: Tipo de Equipe : 02 - ESF SAUDE BUCAL"},
        {DefRlProfporEquipe({}, {}, {}, {}, {}, ql("texto")), "Seleção: Todos"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.def.info, QString::fromUtf8(c.info)) << c.def.nome.toStdString();
}

TEST(DispatcherRows, EveryCodeOfTheseFamiliesReachesAListingLauncher)
{
    // The registered launcher names are gathered first, then each code is resolved with default
    // options and its launcher looked up among them. This catches a code that leads to an
    // unregistered or misspelt name; it does not check which of the listings the code opens. A new
    // listing code belongs in the array below.
    QStringList nomes;
    for (const auto &l : LancadoresListagens())
        nomes << l.first;
    const int codigos[] = {2011110, 2011120, 2012030, 2012040, 2015010, 2015020, 2011150, 2011130, 2015040,
                           2012070, 2012050, 2012700, 2012800, 2030020, 2030030, 2030010, 2012080, 2012081,
                           2012095, 2012090, 2012940, 2012300, 2012400, 2012500, 2012910, 2012920, 2012930,
                           2012600, 2012650, 2011190, 2011200, 2011202, 2011203, 2011204, 2011205, 2011208,
                           2011207, 2020090, 2012200, 2012100, 2012960, 2011090, 2011170, 2011180, 2011201,
                           2020010, 2011140, 2011209, 2020040, 2020020, 2020060, 2020070, 2020050,
                           2020030, 2020080, 2012060, 2013010, 2013020, 2013040, 2012950};
    for (int c : codigos)
        EXPECT_TRUE(nomes.contains(ChamadaRelatorio(c, TOpcoesRl()).lancador)) << c;
}
