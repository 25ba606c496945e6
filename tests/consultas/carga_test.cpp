// The whole-establishment loader: one establishment with a row in every
// satellite table, loaded by key and compared field by field; the lists each
// module code of the report cursor fills; the history consultation; and the
// same load through the server of a client station.
#include "CargaFixture.h"

#include "../records/RecordTools.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using Derivados = QMap<QString, QString>;

// Every text field of the element: the derived value given for it, else the
// value its column was written with, else empty (history fields outside the
// consultation, texts no column carries).
template <class T>
void Confere(const T &elemento, const Linha &linha, const Derivados &derivados, const QString &onde)
{
    // The visit runs over a local copy, since the element comes in as const and the visitor takes
    // its fields by plain reference. The caller's record stays as the loader left it.
    T copia = elemento;
    visitFields(copia, [&](const char *nome, auto &campo) {
        // Only text fields are compared. Nested records, lists, flags and counts are dropped at
        // compile time by this test, so a field of another type needs its own expectation in the
        // calling test.
        if constexpr (std::is_same_v<std::decay_t<decltype(campo)>, QString>) {
            const QString chave = QString::fromLatin1(nome);
            // The two maps are keyed differently: a derived value by the exact field name, a
            // column by the name in lower case. NomeMunGestor is first looked for as it is and
            // then as nomemungestor in the row. A derived key written in another case is not
            // found, and the expectation falls back to the column or to empty text. An entry
            // holding empty text still counts as given, because contains() decides and not the
            // value.
            const QString esperado = derivados.contains(chave) ? derivados.value(chave)
                                                               : linha.value(chave.toLower());
            // A non-fatal expectation, so that one run reports each differing field of the element
            // by its table and name instead of stopping at the first.
            EXPECT_EQ(campo, esperado) << qPrintable(onde) << "." << nome;
        }
    });
}

} // namespace

// Loads one establishment by key and compares it with the rows the fixture wrote. Plain columns
// are expected from those rows, so the maps given to Confere hold just the values the loader
// computes, joins from other tables or reformats. A new derived field needs an entry in the map of
// its element, otherwise it is expected to equal a column of its name or to be empty.
TEST_F(CargaTest, AWholeLoadReadsEveryColumnIntoItsFieldWithTheDerivedTexts)
{
    // The rows have to be written before the load, and the same rows serve as expectation: linha
    // takes them from m_linhas by table and position. A position past the end gives an empty row,
    // so a wrong index shows as differing fields and not as a crash.
    estabelecimentoCompleto();
    const TEstabelecimento e = cons->BuscaEstabelecimento(QString::fromLatin1(kUnidade));
    // A failed load can still return filled fields and lists with an empty key, so the key is what
    // proves success. The test stops here if it is empty, because the comparisons below would then
    // describe a half-read record.
    ASSERT_EQ(e.unidade_id, QString::fromLatin1(kUnidade));
    auto linha = [&](const char *tabela, int i = 0) { return m_linhas.value(QString::fromLatin1(tabela)).value(i); };

    // The row: the stored UF gives way to the managing municipality's; the
    // record carries the stamp of the stored row it was loaded from.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(e.selo).hasMatch()) << qPrintable(e.selo);
    // The stamp cannot be foreseen from the columns, so its expected value is the loaded one and
    // the comparison always holds for it. What really checks it is the pattern above: exactly 40
    // lower-case hexadecimal digits.
    Confere(e, linha("lprax004"),
            {{"CodMunCep", "355030"}, {"NomeMunGestor", "SAO PAULO"}, {"sigestgest", "SP"},
             {"RazaoSocialMantenedora", "PREFEITURA DE SAO PAULO"}, {"status_estab", "1"}, {"cod_mun", "355030"},
             {"tp_gestao", "M"}, {"co_criterio_lotacao", "2"}, {"selo", e.selo}},
            QStringLiteral("lprax004"));

    // The length is asserted before the element is taken, here and in the blocks below, because
    // indexing an empty list is undefined and would bring down the whole test program instead of
    // failing one test.
    ASSERT_EQ(e.AtendimentosPrestados.size(), 1);
    Confere(e.AtendimentosPrestados[0], linha("lprax006"), {{"dsAtPrest", "AMBULATORIAL"}, {"dsConvenio", "WUX"}},
            QStringLiteral("lprax006"));
    ASSERT_EQ(e.Gestoes.size(), 1);
    Confere(e.Gestoes[0], linha("lprax007"), {{"descricao", "PROGRAMA"}, {"tp_prog", "P"}}, QStringLiteral("lprax007"));
    ASSERT_EQ(e.InstalacoesFisicas.size(), 1);
    Confere(e.InstalacoesFisicas[0], linha("lprax015"),
            {{"codSubTipo", "005"}, {"DescricaoInstalacao", "04-SALA"}, {"ind_tpinst", "1"},
             {"TipoInstalacao", ql("Ambulatório")}, {"DescricaoSubTipo", "SUBTIPO A"}},
            QStringLiteral("lprax015"));
    ASSERT_EQ(e.ServicosApoio.size(), 1);
    // Texts taken from the reference tables are mostly built as code, hyphen and name, with the
    // code's leading zeros kept: 005 and APOIO give 005-APOIO. The hyphen stays when no name is
    // found, as in 002- below.
    Confere(e.ServicosApoio[0], linha("lprax009"), {{"DescricaoServico", "005-APOIO"}}, QStringLiteral("lprax009"));
    ASSERT_EQ(e.ServicosEspecializados.size(), 2);
    Confere(e.ServicosEspecializados[0], linha("lprax032", 0),
            {{"DescricaoServico", "006-ESPECIALIZADO"}, {"IdentificacaoEndCompl", "0-PROPRIO"},
             {"DescricaoClassificacao", "001-CLASSE"}},
            QStringLiteral("lprax032[0]"));
    // An address of its own, and a classification nprax018 does not have.
    Confere(e.ServicosEspecializados[1], linha("lprax032", 1),
            {{"DescricaoServico", "007-OUTRO"}, {"IdentificacaoEndCompl", "1-ANEXO"}, {"DescricaoClassificacao", "002-"}},
            QStringLiteral("lprax032[1]"));
    ASSERT_EQ(e.Comissoes.size(), 1);
    Confere(e.Comissoes[0], linha("lprax014"), {{"DescricaoComissao", "08-COMISSAO"}}, QStringLiteral("lprax014"));
    ASSERT_EQ(e.Equipamentos.size(), 1);
    Confere(e.Equipamentos[0], linha("lprax020"),
            {{"DescricaoEquipamento", "09-TOMOGRAFO"}, {"DescricaoTipoEquipamento", "1-IMAGEM"}},
            QStringLiteral("lprax020"));
    ASSERT_EQ(e.Rejeitos.size(), 1);
    Confere(e.Rejeitos[0], linha("lprax008"), {{"DescricaoRejeito", "10-RESIDUO"}}, QStringLiteral("lprax008"));
    // One map serves three lists, since the three rows of lprax019 differ in the list they belong
    // to and not in their derived texts. Each list must hold exactly one element: a row put into
    // the wrong list would break two of the lengths and not merely a text.
    const Derivados referenciado{{"DescricaoServico", "11-REFERENCIADO"}, {"nome_mun", "SAO PAULO"}};
    ASSERT_EQ(e.SrvReferenciadosDialise.size(), 1);
    ASSERT_EQ(e.SrvReferenciadosQuimio.size(), 1);
    ASSERT_EQ(e.SrvReferenciadosHemo.size(), 1);
    Confere(e.SrvReferenciadosDialise[0], linha("lprax019", 0), referenciado, QStringLiteral("lprax019 1"));
    Confere(e.SrvReferenciadosQuimio[0], linha("lprax019", 1), referenciado, QStringLiteral("lprax019 2"));
    Confere(e.SrvReferenciadosHemo[0], linha("lprax019", 2), referenciado, QStringLiteral("lprax019 3"));
    // These three are single records and not lists, so there is no length to assert. A row that
    // was not read shows as empty fields against the values written to its columns.
    Confere(e.Dialise, linha("lprax012"), {}, QStringLiteral("lprax012"));
    Confere(e.Quimioterapia, linha("lprax013"), {}, QStringLiteral("lprax013"));
    Confere(e.Hemoterapia, linha("lprax027"), {}, QStringLiteral("lprax027"));
    ASSERT_EQ(e.Leitos.size(), 1);
    Confere(e.Leitos[0], linha("lprax002"), {{"DescricaoLeito", "12-CIRURGICO"}, {"DescricaoTipoLeito", "01-ADULTO"}},
            QStringLiteral("lprax002"));
    // The cooperative's name as the national base holds it, untrimmed.
    ASSERT_EQ(e.Cooperativas.size(), 1);
    // The two blanks after the hyphen are one from the separator and one from the start of the
    // stored name. Trimming the name would give a single blank and fail here. The occupation text
    // uses the same separator with a name that has no leading blank.
    Confere(e.Cooperativas[0], linha("lprax034"),
            {{"NomeCooperativa", "7654321 -  COOP SAUDE"}, {"DescricaoCbo", "225142 - MEDICO"}},
            QStringLiteral("lprax034"));
    ASSERT_EQ(e.ResidenciasTerapeuticas.size(), 1);
    // The residence row has fields for one person only and carries ANA's data, although two
    // professionals belong to it. Both are found in ProfResTerap, checked further down.
    Confere(e.ResidenciasTerapeuticas[0], linha("lprax039"),
            {{"nome_prof", "ANA"}, {"cpf_prof", "11111111111"}, {"cod_cns", "700000000000001"},
             {"DescricaoCbo", "225142 - MEDICO"}, {"no_email", "ana@x"}, {"telefone", "1133334444"},
             {"CargaHorariaTotal", "38"}, {"NomeOng", "ASSOCIACAO / ONG"}},
            QStringLiteral("lprax039"));
    // Each comparison is wrapped in a function so that element 0 is not touched while the table is
    // being built. The loop below asserts the length first and only then calls it; comparing
    // directly in the initialiser would index a list that might be empty.
    const struct {
        const char *tabela;
        qsizetype tamanho;
        std::function<void()> confere;
    } simples[] = {
        {"lprax066", e.Contratos.size(), [&] { Confere(e.Contratos[0], linha("lprax066"), {}, ql("lprax066")); }},
        {"lprax058", e.ContasCorrentes.size(),
         [&] { Confere(e.ContasCorrentes[0], linha("lprax058"), {}, ql("lprax058")); }},
        {"lprax069", e.InfraEstrutura.size(),
         [&] { Confere(e.InfraEstrutura[0], linha("lprax069"), {}, ql("lprax069")); }},
        {"lprax073", e.RepresentantesLegais.size(),
         [&] { Confere(e.RepresentantesLegais[0], linha("lprax073"), {}, ql("lprax073")); }},
        {"lprax056", e.EnderecosComplementares.size(),
         [&] { Confere(e.EnderecosComplementares[0], linha("lprax056"), {}, ql("lprax056")); }},
        {"lprax078", e.PontosTelessaude.size(),
         [&] { Confere(e.PontosTelessaude[0], linha("lprax078"), {}, ql("lprax078")); }},
        {"lprax079", e.OrganizacoesParceiras.size(),
         [&] { Confere(e.OrganizacoesParceiras[0], linha("lprax079"), {}, ql("lprax079")); }},
        {"lprax080", e.CentraisRegulacao.size(),
         [&] { Confere(e.CentraisRegulacao[0], linha("lprax080"), {}, ql("lprax080")); }},
        {"lprax081", e.Samu.size(), [&] { Confere(e.Samu[0], linha("lprax081"), {}, ql("lprax081")); }},
        {"lprax065", e.AldeiasPoloBase.size(),
         [&] { Confere(e.AldeiasPoloBase[0], linha("lprax065"), {}, ql("lprax065")); }},
        {"lprax045", e.Habilitacoes.size(),
         [&] {
             // Competences are turned into month and year for display, so March 2015 is expected
             // as 03/2015 and an empty end leaves just the slash. The vigencia fields are expected
             // without that slash form, as in 201401. The empty vigencia_fim is given explicitly,
             // so the field must be empty whatever the row holds.
             Confere(e.Habilitacoes[0], linha("lprax045"),
                     {{"ds_habilitacao", "HABILITACAO"}, {"tp_habilitacao", "1"}, {"cmpt_inicial", "03/2015"},
                      {"cmpt_final", "/"}, {"vigencia_ini", "201401"}, {"vigencia_fim", ""}},
                     ql("lprax045"));
         }},
        {"lprax046", e.RegrasContratuais.size(),
         [&] {
             Confere(e.RegrasContratuais[0], linha("lprax046"),
                     {{"ds_regra", "REGRA"}, {"tp_regra", "1"}, {"cmpt_inicial", "03/2015"}, {"cmpt_final", "/"},
                      {"vigencia_ini", "201402"}, {"vigencia_fim", "vigenc"}},
                     ql("lprax046"));
         }},
        {"lprax051", e.GestoesMetas.size(),
         [&] {
             // The field tp_gestao here is the type of the goal management and has nothing to do
             // with the field of the same name in the establishment row, expected there as M.
             // Derived maps are passed per element, so the two do not collide.
             Confere(e.GestoesMetas[0], linha("lprax051"),
                     {{"ds_gestao", "METAS"}, {"tp_gestao", "2"}, {"cmpt_inicial", "03/2015"}, {"cmpt_final", "/"},
                      {"vigencia_ini", "201403"}, {"vigencia_fim", "vigenc"}},
                     ql("lprax051"));
         }},
        {"lprax072", e.Adesoes.size(),
         [&] {
             Confere(e.Adesoes[0], linha("lprax072"),
                     {{"ds_adesao", "ADESAO"}, {"tp_adesao", "1"}, {"cmpt_inicial", "03/2015"}, {"cmpt_final", "/"}},
                     ql("lprax072"));
         }},
        {"lprax052", e.SubTiposUnidade.size(),
         [&] { Confere(e.SubTiposUnidade[0], linha("lprax052"), {{"ds_subtipo", "SUBTIPO"}}, ql("lprax052")); }},
    };
    // The expected length is the number of rows recorded for the table. A table listed here needs
    // at least one recorded row: with none, the lengths would agree at zero and the comparison
    // would still take element 0.
    for (const auto &s : simples) {
        SCOPED_TRACE(s.tabela);
        ASSERT_EQ(s.tamanho, m_linhas.value(QString::fromLatin1(s.tabela)).size());
        s.confere();
    }
    // Both lists come from lprax053, whose first row must go to the 81 list and the second to the
    // 82 list. The second row also has an end competence, which shows the filled form 12/2015
    // beside the bare slash of the first.
    ASSERT_EQ(e.Incentivos81.size(), 1);
    ASSERT_EQ(e.Incentivos82.size(), 1);
    Confere(e.Incentivos81[0], linha("lprax053", 0),
            {{"ds_IntegraWux", "INCENTIVO 81"}, {"tp_IntegraWux", "1"}, {"cmpt_inicial", "03/2015"}, {"cmpt_final", "/"},
             {"vigencia_ini", "201404"}, {"vigencia_fim", "vigenc"}},
            QStringLiteral("lprax053 81"));
    Confere(e.Incentivos82[0], linha("lprax053", 1),
            {{"ds_IntegraWux", "INCENTIVO 82"}, {"tp_IntegraWux", "2"}, {"cmpt_inicial", "04/2015"},
             {"cmpt_final", "12/2015"}, {"vigencia_ini", "201405"}, {"vigencia_fim", "vigenc"}},
            QStringLiteral("lprax053 82"));

    // The municipal habilitations of the managing municipality only, as
    // MM/YYYY ("/" for an empty end).
    QStringList habMun;
    // Each habilitation is flattened into one line and the lines are sorted, so the test fixes the
    // content of the list without depending on the order in which the rows are read.
    for (const THabilitacaoMunicipio &h : e.HabilitacoesMunicipio)
        habMun << h.cod_mun + u' ' + h.tp_hab_municipio + u' ' + h.cmpt_inicio + u' ' + h.cmpt_fim;
    habMun.sort();
    EXPECT_EQ(habMun, QStringList({ql("355030 01 01/2015 /"), ql("355030 02 01/2013 12/2014")}));

    // The marks of the elements read from the database.
    EXPECT_TRUE(e.AtendimentosPrestados[0].Inalterado);
    EXPECT_TRUE(e.ServicosEspecializados[1].Inalterado);
    EXPECT_TRUE(e.Contratos[0].Inalterado);
    EXPECT_TRUE(e.Samu[0].Inalterado);
    // These three lists are loaded without the mark, unlike the four above. A false Inalterado in
    // them therefore does not tell that the element was edited after the load.
    EXPECT_FALSE(e.ContasCorrentes[0].Inalterado);
    EXPECT_FALSE(e.InfraEstrutura[0].Inalterado);
    EXPECT_FALSE(e.RepresentantesLegais[0].Inalterado);

    // The maintainer, the residence's professionals and the teams.
    ASSERT_EQ(e.Mantenedoras.size(), 1);
    EXPECT_EQ(e.Mantenedoras[0].cnpj_mant, ql("12345678000199"));
    ASSERT_EQ(e.ProfResTerap.size(), 2);
    QStringList profissionais;
    // The name is joined with the residence it refers to, so the check covers both the
    // professional and the link to the right residence. Sorting again removes any dependence on
    // reading order.
    for (const TProfResTerap &p : e.ProfResTerap)
        profissionais << p.nome_prof + u'/' + p.nm_referencia;
    profissionais.sort();
    EXPECT_EQ(profissionais, QStringList({ql("ANA/RESIDENCIA"), ql("BRUNO/RESIDENCIA")}));
    ASSERT_EQ(e.Equipes.size(), 2);
    // The order of the teams is not assumed: the one numbered 1 is picked from either position.
    // The length of two asserted before makes both indexes valid, and if neither were number 1 the
    // second would be taken and the checks on its members would decide.
    const TEquipe *primeira = e.Equipes[0].seq_equipe == QLatin1String("1") ? &e.Equipes[0] : &e.Equipes[1];
    ASSERT_EQ(primeira->Profissionais.size(), 1);
    const TProfEquipe &membro = primeira->Profissionais[0];
    EXPECT_EQ(membro.prof_id, ql("P000000000000001"));
    // The attendance summary comes from rows 1, 2 and 4.
    EXPECT_EQ(membro.VolkAtendComp1, ql("7000001"));
    // There are three summary fields for four rows, and the third field takes row 4, not row 3.
    // The row left out of the summary is not lost, as the list itself must still hold all four.
    EXPECT_EQ(membro.VolkAtendComp2, ql("7000002"));
    EXPECT_EQ(membro.VolkAtendComp3, ql("7000004"));
    EXPECT_EQ(membro.AtendimentosComplementares.size(), 4);

    // Every count is its list's length, and every table above was counted.
    const TInfoUnidade &i = e.InfoUnidade;
    EXPECT_EQ(i.unidade_id, e.unidade_id);
    // Pairs each count with the length of the list it announces. The count and the content are
    // separate results of the loader, since a list can have its counted length and still hold
    // empty elements, so a newly counted list needs a line here as well as a comparison of its
    // fields.
    const struct {
        const char *nome;
        int qtd;
        qsizetype tamanho;
    } contagens[] = {
        {"AtendimentoPrestado", i.QtdAtendimentoPrestado, e.AtendimentosPrestados.size()},
        {"Gestao", i.QtdGestao, e.Gestoes.size()},
        {"InstFisAssist", i.QtdInstFisAssist, e.InstalacoesFisicas.size()},
        {"SrvApoio", i.QtdSrvApoio, e.ServicosApoio.size()},
        {"SrvEspecializado", i.QtdSrvEspecializado, e.ServicosEspecializados.size()},
        {"Comissao", i.QtdComissao, e.Comissoes.size()},
        {"Equipamento", i.QtdEquipamento, e.Equipamentos.size()},
        {"Rejeito", i.QtdRejeito, e.Rejeitos.size()},
        {"Leito", i.QtdLeito, e.Leitos.size()},
        {"Cooperativa", i.QtdCooperativa, e.Cooperativas.size()},
        {"ResidenciaTerapeutica", i.QtdResidenciaTerapeutica, e.ResidenciasTerapeuticas.size()},
        {"ProfResTerap", i.QtdProfResTerap, e.ProfResTerap.size()},
        {"UnidadeAcolhimento", i.QtdUnidadeAcolhimento, e.UnidadesAcolhimento.size()},
        {"UnidRegionalAcolhimento", i.QtdUnidRegionalAcolhimento, e.UnidRegionaisAcolhimento.size()},
        {"AtencaoPsicossocial", i.QtdAtencaoPsicossocial, e.AtencaoPsicossocial.size()},
        {"RegimeResidencial", i.QtdRegimeResidencial, e.RegimeResidencial.size()},
        {"Contrato", i.QtdContrato, e.Contratos.size()},
        {"ContaCorrente", i.QtdContaCorrente, e.ContasCorrentes.size()},
        {"RepresentanteLegal", i.QtdRepresentanteLegal, e.RepresentantesLegais.size()},
        {"EnderecoComplementar", i.QtdEnderecoComplementar, e.EnderecosComplementares.size()},
        {"OrganizacaoParceira", i.QtdOrganizacaoParceira, e.OrganizacoesParceiras.size()},
        {"PontoTelessaude", i.QtdPontoTelessaude, e.PontosTelessaude.size()},
        {"CentralRegulacao", i.QtdCentralRegulacao, e.CentraisRegulacao.size()},
        {"Samu", i.QtdSamu, e.Samu.size()},
        {"AldeiaPoloBase", i.QtdAldeiaPoloBase, e.AldeiasPoloBase.size()},
        {"HabilitacaoMunicipio", i.QtdHabilitacaoMunicipio, e.HabilitacoesMunicipio.size()},
        {"SrvReferenciadoQuimio", i.QtdSrvReferenciadoQuimio, e.SrvReferenciadosQuimio.size()},
        {"SrvReferenciadoHemo", i.QtdSrvReferenciadoHemo, e.SrvReferenciadosHemo.size()},
        {"SrvReferenciadoDialise", i.QtdSrvReferenciadoDialise, e.SrvReferenciadosDialise.size()},
        {"RegraContratual", i.QtdRegraContratual, e.RegrasContratuais.size()},
        {"GestaoMetas", i.QtdGestaoMetas, e.GestoesMetas.size()},
        {"Incentivos81", i.QtdIncentivos81, e.Incentivos81.size()},
        {"Incentivos82", i.QtdIncentivos82, e.Incentivos82.size()},
        {"Adesao", i.QtdAdesao, e.Adesoes.size()},
        {"Habilitacao", i.QtdHabilitacao, e.Habilitacoes.size()},
        {"SubTipoUnidade", i.QtdSubTipoUnidade, e.SubTiposUnidade.size()},
        {"Avaliacao", i.QtdAvaliacao, e.Avaliacoes.size()},
        {"Equipe", i.QtdEquipe, e.Equipes.size()},
        {"HistoricoContratos", i.QtdHistoricoContratos, e.HistoricoContratos.size()},
        {"InfraEstrutura", i.QtdInfraEstrutura, e.InfraEstrutura.size()},
        {"HorarioFuncionamento", i.QtdHorarioFuncionamento, e.HorariosFuncionamento.size()},
    };
    for (const auto &c : contagens) {
        EXPECT_EQ(c.qtd, c.tamanho) << c.nome;
        // Without this, a table for which the fixture wrote no row would pass as zero equal to
        // zero and the count would not have been tested at all.
        EXPECT_GT(c.qtd, 0) << c.nome;
    }
    // A load leaves no read running.
    EXPECT_FALSE(dm->ibtConsultas.active());
}

TEST_F(CargaTest, AKeyNotInTheRegistryGivesAnEmptyKeyAndEmptyLists)
{
    estabelecimentoCompleto();
    // The result is dropped on purpose. This load leaves the loader's statements used and filled
    // with a real establishment, so the next one proves that an unknown key does not bring back
    // values or counts from the load before it.
    cons->BuscaEstabelecimento(QString::fromLatin1(kUnidade));
    const TEstabelecimento e = cons->BuscaEstabelecimento(QStringLiteral("9999999999999"));
    EXPECT_TRUE(e.unidade_id.isEmpty());
    EXPECT_TRUE(e.AtendimentosPrestados.isEmpty());
    EXPECT_TRUE(e.Equipes.isEmpty());
    EXPECT_TRUE(e.HabilitacoesMunicipio.isEmpty());
    EXPECT_EQ(e.InfoUnidade.QtdLeito, 0);
}

// The lists each module code of the report cursor fills; the others keep
// their counted, empty elements.
TEST_F(CargaTest, EachModuleCodeFillsItsListsAndLeavesTheOthersCountedButEmpty)
{
    estabelecimentoCompleto();
    using Lido = std::function<bool(const TEstabelecimento &)>;
    // Each entry tells whether a list was really read, by looking at one key field of its first
    // element. A length would prove nothing, since unread lists keep their counted size. It is
    // also what makes index 0 valid here, provided the fixture gives each of these lists a row.
    // The maintainer list is the exception and is tested for being empty.
    const QMap<QString, Lido> listas{
        {ql("maintainer"), [](const TEstabelecimento &e) { return !e.Mantenedoras.isEmpty(); }},
        {ql("accounts"), [](const TEstabelecimento &e) { return !e.ContasCorrentes[0].cod_banco.isEmpty(); }},
        {ql("attendance"), [](const TEstabelecimento &e) { return !e.AtendimentosPrestados[0].codatprest.isEmpty(); }},
        {ql("programmes"), [](const TEstabelecimento &e) { return !e.Gestoes[0].cod_prog.isEmpty(); }},
        {ql("subtypes"), [](const TEstabelecimento &e) { return !e.SubTiposUnidade[0].cd_subtipo.isEmpty(); }},
        {ql("installations"), [](const TEstabelecimento &e) { return !e.InstalacoesFisicas[0].cod_Instal.isEmpty(); }},
        {ql("support"), [](const TEstabelecimento &e) { return !e.ServicosApoio[0].codservico.isEmpty(); }},
        {ql("cooperatives"), [](const TEstabelecimento &e) { return !e.Cooperativas[0].coop_id.isEmpty(); }},
        {ql("specialised"), [](const TEstabelecimento &e) { return !e.ServicosEspecializados[0].codservico.isEmpty(); }},
        {ql("committees"), [](const TEstabelecimento &e) { return !e.Comissoes[0].cod_comis.isEmpty(); }},
        {ql("dialysis"), [](const TEstabelecimento &e) { return !e.Dialise.unidade_id.isEmpty(); }},
        {ql("haemotherapy"), [](const TEstabelecimento &e) { return !e.Hemoterapia.unidade_id.isEmpty(); }},
        {ql("chemotherapy"), [](const TEstabelecimento &e) { return !e.Quimioterapia.unidade_id.isEmpty(); }},
        {ql("residences"), [](const TEstabelecimento &e) { return !e.ResidenciasTerapeuticas[0].unidade_id.isEmpty(); }},
        {ql("contracts"), [](const TEstabelecimento &e) { return !e.Contratos[0].unidade_id.isEmpty(); }},
        {ql("addresses"), [](const TEstabelecimento &e) { return !e.EnderecosComplementares[0].unidade_id.isEmpty(); }},
        {ql("partners"), [](const TEstabelecimento &e) { return !e.OrganizacoesParceiras[0].unidade_id.isEmpty(); }},
        {ql("regulation"), [](const TEstabelecimento &e) { return !e.CentraisRegulacao[0].unidade_id.isEmpty(); }},
        {ql("telehealth"), [](const TEstabelecimento &e) { return !e.PontosTelessaude[0].unidade_id.isEmpty(); }},
        {ql("beds"), [](const TEstabelecimento &e) { return !e.Leitos[0].cod_leito.isEmpty(); }},
        {ql("equipment"), [](const TEstabelecimento &e) { return !e.Equipamentos[0].cod_equip.isEmpty(); }},
        {ql("waste"), [](const TEstabelecimento &e) { return !e.Rejeitos[0].codrejeito.isEmpty(); }},
        // Never loaded by the cursor.
        {ql("infrastructure"), [](const TEstabelecimento &e) { return !e.InfraEstrutura[0].unidade_id.isEmpty(); }},
        {ql("habilitations"), [](const TEstabelecimento &e) { return !e.Habilitacoes[0].unidade_id.isEmpty(); }},
        {ql("teams"), [](const TEstabelecimento &e) { return !e.Equipes[0].seq_equipe.isEmpty(); }},
    };
    // The sets overlap: specialised services are filled by 1001330 and again, alone, by 1001270.
    // Code 1001001 fills everything the other codes fill, and 1003000 gives the establishment's
    // row and counts with no list read, which suits a caller that needs no satellite data.
    const struct {
        int codigo;
        QStringList cheias;
    } casos[] = {
        {1001000, {ql("maintainer"), ql("accounts"), ql("attendance"), ql("programmes"), ql("subtypes")}},
        {1001330, {ql("installations"), ql("support"), ql("cooperatives"), ql("specialised"), ql("committees")}},
        {1001170, {ql("dialysis")}},
        {1001190, {ql("haemotherapy")}},
        {1001210, {ql("chemotherapy")}},
        {1001350, {ql("residences")}},
        {1001500, {ql("contracts")}},
        {1001460, {ql("addresses")}},
        {1001530, {ql("partners")}},
        {1001550, {ql("regulation")}},
        {1001540, {ql("telehealth")}},
        {1001230, {ql("beds")}},
        {1001250, {ql("equipment"), ql("waste")}},
        {1001270, {ql("specialised")}},
        {1003000, {}},
        {1001001,
         {ql("maintainer"), ql("accounts"), ql("attendance"), ql("programmes"), ql("subtypes"), ql("installations"),
          ql("support"), ql("cooperatives"), ql("specialised"), ql("committees"), ql("dialysis"), ql("haemotherapy"),
          ql("chemotherapy"), ql("residences"), ql("contracts"), ql("addresses"), ql("partners"), ql("regulation"),
          ql("telehealth"), ql("beds"), ql("equipment"), ql("waste")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        // The cursor is opened anew for each code, because the turn before has run it to its end.
        // The filters are the establishment, the municipality and the maintainer, and an empty
        // text leaves its filter out.
        ASSERT_TRUE(cons->AbreRlEstabelecimentos(QString(), ql("355030"), QString()));
        const TEstabelecimento e = cons->ProximoEstabelecimentoRl(c.codigo);
        ASSERT_EQ(e.unidade_id, QString::fromLatin1(kUnidade));
        // Every list keeps its counted length.
        EXPECT_EQ(e.Leitos.size(), 1);
        // Teams and infrastructure are read by none of these codes, yet the sizes from the counts
        // are there. A caller must not take a non-empty list as proof that its elements hold data.
        EXPECT_EQ(e.Equipes.size(), 2);
        EXPECT_EQ(e.InfraEstrutura.size(), 1);
        // Each list is checked in both directions: those named for the code must be filled and all
        // the others must not. A list added to the map is thus expected to be unread until it is
        // named in a case.
        for (auto it = listas.begin(); it != listas.end(); ++it)
            EXPECT_EQ(it.value()(e), c.cheias.contains(it.key())) << qPrintable(it.key());
        // At the cursor's end the key is empty, the rest the last values.
        const TEstabelecimento fim = cons->ProximoEstabelecimentoRl(c.codigo);
        // The empty key is the only sign of the end. The registry number and the bed count still
        // show the last establishment, so a reading loop that tested any other field would handle
        // that one twice.
        EXPECT_TRUE(fim.unidade_id.isEmpty());
        EXPECT_EQ(fim.volk, QString::fromLatin1(kVolk));
        EXPECT_EQ(fim.InfoUnidade.QtdLeito, 1);
        // Reaching the end also closes the read. A caller that stops earlier has not passed the
        // point at which this test sees the transaction ended.
        EXPECT_FALSE(dm->ibtConsultas.active());
    }
    // Inactive establishments and other filters are not in the cursor.
    EXPECT_FALSE(cons->AbreRlEstabelecimentos(QString(), ql("330455"), QString()));
    // The text is compared as a whole with the key, and no establishment has it. Had it been
    // pasted into the statement, the condition would hold for every row and the cursor would open.
    EXPECT_FALSE(cons->AbreRlEstabelecimentos(QStringLiteral("x' or 'a'='a"), QString(), QString()));
    EXPECT_TRUE(cons->AbreRlEstabelecimentos(QString::fromLatin1(kUnidade), QString(), ql("12345678000199")));
    // One establishment matches, so the first call consumes it and the second meets the end.
    // Opening alone is not enough, as the cursor has to be run out for its read to be closed.
    cons->ProximoEstabelecimentoRl(1003000);
    EXPECT_TRUE(cons->ProximoEstabelecimentoRl(1003000).unidade_id.isEmpty());
}

// Deletes the dialysis row but leaves the service that refers to it. The count still finds that
// service, so the list has one element, but its content is read only when there is a dialysis
// record. Chemotherapy keeps its row and shows that the condition applies to each kind separately.
TEST_F(CargaTest, ReferencedDialysisServicesWithoutADialysisRowStayCountedAndEmpty)
{
    estabelecimentoCompleto();
    executa(QStringLiteral("delete from lprax012"));
    const TEstabelecimento e = cons->BuscaEstabelecimento(QString::fromLatin1(kUnidade));
    EXPECT_TRUE(e.Dialise.unidade_id.isEmpty());
    ASSERT_EQ(e.SrvReferenciadosDialise.size(), 1);
    EXPECT_TRUE(e.SrvReferenciadosDialise[0].codservcom.isEmpty());
    // The other services still load theirs.
    ASSERT_EQ(e.SrvReferenciadosQuimio.size(), 1);
    EXPECT_EQ(e.SrvReferenciadosQuimio[0].codservcom, ql("11"));
}

// A column a reader names and the query does not give fails the reader, so
// that a misspelt name shows: the chemotherapy load logs it with the column's
// name and leaves no establishment. The two establishment columns an older
// lprax004 may lack are the exception: their fields stay empty and the row
// is still read.
TEST_F(CargaTest, AColumnTheQueryLacksFailsTheReaderButForTheTwoTheEstablishmentRowMayLack)
{
    estabelecimentoCompleto();
    // The first two columns belong to the establishment row and are tolerated; the third belongs
    // to the chemotherapy row and makes its reader fail. Dropping them together shows both
    // outcomes in a single load.
    executa(QStringList{QStringLiteral("alter table lprax004 drop st_volkgerado_transmissor"),
                        QStringLiteral("alter table lprax004 drop tp_estab_sempre_aberto"),
                        QStringLiteral("alter table lprax013 drop nsalarplan")});
    const TEstabelecimento e = cons->BuscaEstabelecimento(QString::fromLatin1(kUnidade));
    // The name and registry number were read before the failure and are not cleared. Only the key
    // is emptied, so a caller that looked at the name would take this half-loaded record for a
    // good one.
    EXPECT_EQ(e.nome_fanta, ql("UBS CENTRO"));
    EXPECT_EQ(e.volk, QString::fromLatin1(kVolk));
    EXPECT_TRUE(e.st_volkgerado_transmissor.isEmpty());
    EXPECT_TRUE(e.tp_estab_sempre_aberto.isEmpty());
    // The lists read before the chemotherapy row are filled.
    EXPECT_FALSE(e.AtendimentosPrestados.isEmpty());
    EXPECT_FALSE(e.AtendimentosPrestados[0].codatprest.isEmpty());
    EXPECT_TRUE(e.unidade_id.isEmpty());
    EXPECT_TRUE(e.Quimioterapia.unidade_id.isEmpty());

    // The log is opened after the load, since the entry is written while the load fails. It names
    // the unit, the routine and a number, so a changed routine name has to be changed here too.
    QFile f(pasta() + QStringLiteral("zarvo_erro.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(log.contains(QLatin1String("uDmConsultas - CarregaQuimioterapia - 001 - ")));
    // Case is ignored because Firebird keeps unquoted names in upper case, while the reader asks
    // for the column in lower case, and the message may show either form.
    EXPECT_TRUE(log.contains(QLatin1String("nsalarplan"), Qt::CaseInsensitive)) << log.toStdString();
}

TEST_F(CargaTest, TheProgrammeListAndTheOutsourcedProviderTakeTheirValuesAsParameters)
{
    executa(QStringList{QStringLiteral("insert into nprax012 (tp_prog, cod_prog, descricao) values ('1', '01', 'B')"),
                        QStringLiteral("insert into nprax012 (tp_prog, cod_prog, descricao) values ('2', '02', 'A')"),
                        QStringLiteral("insert into nprax012 (tp_prog, cod_prog, descricao) values ('2', '03', null)"),
                        QStringLiteral("insert into lprax061 (volk, nome_fanta) values ('7654321', ' TERCEIRO ')")});
    // The list starts with a stale entry to prove that the call replaces the content instead of
    // adding to it. The name below is preset for the same reason.
    QStringList lista{QStringLiteral("velho")};
    cons->CarregaListaProgramas(QString(), QString(), lista);
    // An entry is type, code and description without separators: type 2, code 02 and A give 202A.
    // The order follows the description, since 202A comes before 101B. The row with a null
    // description gives no entry.
    EXPECT_EQ(lista, QStringList({ql("202A"), ql("101B")}));
    cons->CarregaListaProgramas(QString(), ql("2"), lista);
    EXPECT_EQ(lista, QStringList({ql("202A")}));
    // The first argument filters by code and the second by type. A row with code 03 and type 2
    // does exist, but its description is null, so the list comes back empty even though the
    // filters match.
    cons->CarregaListaProgramas(ql("03"), ql("2"), lista);
    EXPECT_TRUE(lista.isEmpty());
    QString nome = QStringLiteral("velho");
    cons->BuscaNomeEstabTerceiro(ql("7654321"), nome);
    // The stored name has a blank on each side and is returned trimmed. A number that is not found
    // empties the variable, so the caller never keeps the name of the provider asked for before.
    EXPECT_EQ(nome, ql("TERCEIRO"));
    cons->BuscaNomeEstabTerceiro(ql("0000000"), nome);
    EXPECT_TRUE(nome.isEmpty());
}

// ---------------------------------------------------------------------------
// History consultation

TEST_F(CargaTest, TheCompetenceClauseNamesTheAliasesOfItsModeAndBindsTheCompetence)
{
    // A version is valid from its first to its last competence, both included. The values are
    // texts of year and month, which sort in order of time: 201502 lies between 201501 and 201503.
    const QString ini = QStringLiteral(" and %1.cmpt_ini <= :cmpt_historico");
    const QString fim = QStringLiteral(" and %1.cmpt_fim >= :cmpt_historico");
    auto i = [&](char a) { return ini.arg(QLatin1Char(a)); };
    auto f = [&](char a) { return fim.arg(QLatin1Char(a)); };
    // The clauses are compared as exact text, so the order of the conditions counts as well. Mode
    // 2 gives both starts and then both ends; modes 6 and 7 add c, and then f, as start and end
    // pairs after that. A query must declare every alias its mode names. Mode 0 and the unknown
    // mode 8 add nothing.
    const struct {
        int modo;
        QString clausula;
    } casos[] = {
        {0, QString()},
        {1, i('a') + f('a')},
        {2, i('a') + i('b') + f('a') + f('b')},
        {3, i('a') + i('c') + f('a') + f('c')},
        {4, i('a') + i('d') + f('a') + f('d')},
        {5, i('b') + f('b')},
        {6, i('a') + i('b') + f('a') + f('b') + i('c') + f('c')},
        {7, i('a') + i('b') + f('a') + f('b') + i('c') + f('c') + i('f') + f('f')},
        {8, QString()},
    };
    // This has to run before a competence is defined. With none set, every mode gives an empty
    // clause, so the same statements can be used for the registry without any condition on
    // competence columns.
    for (const auto &c : casos)
        EXPECT_TRUE(cons->FiltroCompetenciaHistorico(c.modo).isEmpty()) << "outside, mode " << c.modo;
    dm->DefineCompetenciaHistorico(ql("201502"));
    for (const auto &c : casos)
        EXPECT_EQ(cons->FiltroCompetenciaHistorico(c.modo), c.clausula) << "mode " << c.modo;
    // A competence that would break a quoted text is only a value.
    dm->DefineCompetenciaHistorico(ql("2015'"));
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    // In Firebird rdb$database has exactly one row, so the joined pair gives a count of 1 when all
    // conditions hold and 0 otherwise. The doubled quote is SQL for a single one, so the last
    // condition compares the bound value with 2015 followed by a quote.
    q.setSql(QStringLiteral("select count(*) from rdb$database a, rdb$database b where 1 = 1 and "
                            "'201502' is not null") +
             QStringLiteral(" and :cmpt_historico = '2015''' "));
    // The binding comes after the statement is set, as the parameter has to exist in it, and
    // before the query is opened.
    cons->AtribuiCompetenciaHistorico(q);
    q.open();
    EXPECT_EQ(q.asInt(0), 1);
}

// Prepares the same establishment in two databases under different names, so that the name loaded
// tells which database and which version was read. The last argument of insere sends a row to the
// history database; without it the row goes to the registry.
class HistoricoCargaTest : public CargaTest {
protected:
    // Two versions of the establishment in the history database: until
    // 201503 with two beds and the name ANTIGO, from 201504 with one bed.
    void versoes()
    {
        const char *u = kUnidade;
        executa(QStringLiteral("insert into volkhist (competencia) values ('201507')"));
        insere("lprax004", {{"unidade_id", u}, {"volk", kVolk}, {"nome_fanta", "ANTIGO"}, {"codmungest", "355030"},
                            {"NmUsuarioEmUso", nullptr}, {"cmpt_ini", "201501"}, {"cmpt_fim", "201503"},
                            {"dt_hist", "01/01/2015"}},
               true);
        // This version starts in the month after the other one ends, so the ranges neither overlap
        // nor leave a gap, and a competence from 201501 on matches exactly one row. The end 999912
        // stands for a version still in force.
        insere("lprax004", {{"unidade_id", u}, {"volk", kVolk}, {"nome_fanta", "NOVO"}, {"codmungest", "355030"},
                            {"NmUsuarioEmUso", nullptr}, {"cmpt_ini", "201504"}, {"cmpt_fim", "999912"}},
               true);
        insere("nprax001", {{"cod_leito", "12"}, {"desc_leito", "CIRURGICO"}}, true);
        insere("nprax028", {{"cod_ind", "006"}, {"cod_atrib", "01"}, {"desc_atrib", "ADULTO"}}, true);
        // Two beds are stored, but only bed 12 has a description in the reference table above. Bed
        // 13 must still be counted and loaded.
        for (const char *leito : {"12", "13"})
            insere("lprax002", {{"unidade_id", u}, {"cod_leito", leito}, {"codtpleito", "01"}, {"cmpt_ini", "201501"},
                                {"cmpt_fim", "201503"}},
                   true);
        insere("lprax002", {{"unidade_id", u}, {"cod_leito", "12"}, {"codtpleito", "01"}, {"cmpt_ini", "201504"},
                            {"cmpt_fim", "999912"}},
               true);
        // The registry holds the current row, the reference rows the
        // history database lacks and the municipal habilitations.
        insere("lprax004", {{"unidade_id", u}, {"volk", kVolk}, {"nome_fanta", "REGISTRO"}, {"codmungest", "355030"},
                            {"NmUsuarioEmUso", nullptr}, {"st_volkgerado_transmissor", "S"}});
        insere("nprax097", {{"co_volk", kVolk}, {"co_criterio_lotacao", "2"}});
        insere("nprax065", {{"cod_mun", "355030"}, {"tp_hab_municipio", "01"}, {"cmpt_inicio", "201501"}, {"cmpt_fim", nullptr}});
        // This habilitation begins in 201601, later than any competence the test asks for. It is
        // therefore loaded only if the habilitations are read without a competence condition.
        insere("nprax065", {{"cod_mun", "355030"}, {"tp_hab_municipio", "02"}, {"cmpt_inicio", "201601"}, {"cmpt_fim", "201612"}});
    }
};

TEST_F(HistoricoCargaTest, TheVersionValidInTheCompetenceIsLoadedWithItsCounts)
{
    versoes();
    const QString u = QString::fromLatin1(kUnidade);
    // Reading the registry first makes the loader use its statements there, so the history load
    // that follows also shows that they are moved to the other database and do not keep returning
    // the registry's row.
    EXPECT_EQ(cons->BuscaEstabelecimento(u).nome_fanta, ql("REGISTRO"));

    historico("201502");
    TEstabelecimento e = cons->BuscaEstabelecimento(u);
    ASSERT_EQ(e.unidade_id, u);
    EXPECT_EQ(e.nome_fanta, ql("ANTIGO"));
    EXPECT_EQ(e.cmpt_ini, ql("201501"));
    EXPECT_EQ(e.cmpt_fim, ql("201503"));
    EXPECT_EQ(e.dt_hist, ql("01/01/2015"));
    // The history database's lprax004 has no such column.
    EXPECT_TRUE(e.st_volkgerado_transmissor.isEmpty());
    // A history load leaves this text empty, whereas the registry load of the complete
    // establishment gives 1. An empty status here does not mean that the establishment is
    // inactive.
    EXPECT_TRUE(e.status_estab.isEmpty());
    ASSERT_EQ(e.InfoUnidade.QtdLeito, 2);
    ASSERT_EQ(e.Leitos.size(), 2);
    // Both beds have type 01 and end in 201503, so the first element can be checked without
    // knowing which of the two it is.
    EXPECT_EQ(e.Leitos[0].DescricaoTipoLeito, ql("01-ADULTO"));
    EXPECT_EQ(e.Leitos[0].cmpt_fim, ql("201503"));
    // Read from the registry, which alone holds them, over all competences.
    EXPECT_EQ(e.co_criterio_lotacao, ql("2"));
    EXPECT_EQ(e.InfoUnidade.QtdHabilitacaoMunicipio, 2);
    ASSERT_EQ(e.HabilitacoesMunicipio.size(), 2);

    // Another competence re-uses the statements with the new value.
    dm->DefineCompetenciaHistorico(ql("201506"));
    e = cons->BuscaEstabelecimento(u);
    // Competence 201506 lies between 201504 and 999912, so the second version and its single bed
    // apply. A value still bound from the load before would give ANTIGO and two beds.
    EXPECT_EQ(e.nome_fanta, ql("NOVO"));
    EXPECT_EQ(e.Leitos.size(), 1);

    // Bound back to the registry, the same statements read the registry.
    dm->DefineModoHistorico(false);
    // Leaving the history takes three steps: the mode is switched off, the competence is cleared
    // and the queries are bound to the registry again. With a competence left in place the clauses
    // would still name cmpt_ini and cmpt_fim in registry queries.
    dm->DefineCompetenciaHistorico(QString());
    ASSERT_TRUE(dm->AlternaBaseConsultas(0));
    e = cons->BuscaEstabelecimento(u);
    EXPECT_EQ(e.nome_fanta, ql("REGISTRO"));
    EXPECT_EQ(e.st_volkgerado_transmissor, ql("S"));
    EXPECT_TRUE(e.cmpt_ini.isEmpty());
    // The registry has no bed for this establishment, so any length other than zero would be left
    // over from the history loads.
    EXPECT_EQ(e.Leitos.size(), 0);
    historico("201503");
    // 201503 is the last month of the first version, so this checks that the end is included. The
    // bed row starting in 201504 must stay out, giving two beds and not three.
    EXPECT_EQ(cons->BuscaEstabelecimento(u).Leitos.size(), 2);
}

// ---------------------------------------------------------------------------
// Client station

TEST_F(CargaTest, ALoadThroughTheServerEqualsTheEmbeddedLoad)
{
    estabelecimentoCompleto();
    const QString u = QString::fromLatin1(kUnidade);
    // The whole record is turned into text while the embedded connections are still open, because
    // the objects that made it are destroyed next. Comparing texts covers whatever the dump
    // writes, with no field list to maintain here.
    const QString embarcado = dump(cons->BuscaEstabelecimento(u));
    ASSERT_FALSE(embarcado.isEmpty());
    // Every connection of the embedded engine closed, the same files
    // through the server.
    cons.reset();
    // The loader was built on a reference to the data module, so it is destroyed first. The global
    // pointer would then refer to a destroyed object, and it is cleared until a new loader exists.
    dmConsultas = nullptr;
    dm.reset();
    testsupport::FbServer &servidor = testsupport::FbServer::instance();
    dm = std::make_unique<TdmMain>();
    // The addresses are taken from the new data module, so this table can only be built after it
    // has been created.
    const struct {
        db::Database *bd;
        const char *arquivo;
    } bases[] = {{&dm->ibDbMain, "VOLK.GDB"}, {&dm->ibDbHistorico, "VOLKH.GDB"}, {&dm->ibDbCep, "CEP.GDB"}};
    for (const auto &b : bases) {
        // The path is made absolute because the server is a separate process and would resolve a
        // relative path against its own working directory.
        b.bd->setDatabaseName(servidor.databaseName(QDir(pasta()).absoluteFilePath(QLatin1String(b.arquivo))));
        b.bd->setUser(servidor.user());
        b.bd->setPassword(servidor.password());
        b.bd->open();
    }
    // The loader is created only after the three databases are open, and the global pointer is set
    // again so that code using it reaches this loader and not the one destroyed above.
    cons = std::make_unique<TdmConsultas>(*dm);
    dmConsultas = cons.get();
    const TEstabelecimento e = cons->BuscaEstabelecimento(u);
    // Checked apart from the dump, since two loads that failed in the same way could have equal
    // texts.
    EXPECT_EQ(e.unidade_id, u);
    EXPECT_EQ(dump(e), embarcado);
}

// ---------------------------------------------------------------------------
// The in-use mark as the loader asks for it

TEST_F(CargaTest, AlterationAndDeletionAskForTheInUseMarkThroughTheHandedRoutine)
{
    estabelecimentoCompleto();
    const QString u = QString::fromLatin1(kUnidade);
    QStringList pedidos;
    QString detentor;
    bool resultado = true;
    // The variables are captured by reference, so changing them later changes the reply without
    // installing the routine again. A request to clear would be recorded with an added word, so
    // the bare numbers expected below also prove that the loader asked to set the mark.
    cons->MarcaUsuarioEmUso = [&](const QString &volk, bool limpa, QString &quem) {
        pedidos << volk + (limpa ? QStringLiteral(" limpa") : QString());
        quem = detentor;
        return resultado;
    };
    // Only alteration (2) and deletion (3) mark, after the read has ended.
    for (int modo : {0, 1, 4})
        EXPECT_EQ(cons->CarregaEstabelecimentoPorId(u, modo, false).unidade_id, u) << modo;
    EXPECT_TRUE(pedidos.isEmpty());
    for (int modo : {2, 3}) {
        const TEstabelecimento e = cons->CarregaEstabelecimentoPorId(u, modo, false);
        EXPECT_EQ(e.unidade_id, u);
        EXPECT_TRUE(e.NmUsuarioEmUso.isEmpty());
    }
    // Exactly one request per load, each with the registry number and not the key of the
    // establishment.
    EXPECT_EQ(pedidos, QStringList({ql(kVolk), ql(kVolk)}));

    // Another station took it first: the record carries its user's name.
    resultado = false;
    // The reply has three outcomes. True means the mark was taken and no holder is reported; false
    // with a name means someone else holds it, and the record is still returned for display; false
    // without a name is a failure, and the key comes back empty. A caller has to check both the
    // key and the holder's name.
    detentor = ql("MARIA");
    TEstabelecimento e = cons->CarregaEstabelecimentoPorId(u, 2, false);
    EXPECT_EQ(e.unidade_id, u);
    EXPECT_EQ(e.NmUsuarioEmUso, ql("MARIA"));
    // The mark failed: no establishment.
    detentor.clear();
    EXPECT_TRUE(cons->CarregaEstabelecimentoPorId(u, 3, false).unidade_id.isEmpty());

    // Held already when read: the mark is still asked for, since only the
    // mark routine tells this station's own mark from someone else's. Held
    // elsewhere, the record carries the holder's name, whatever was stored.
    pedidos.clear();
    // The stored name differs from the one the routine gives, so the result shows which of them
    // wins: MARIA from the routine and not JOAO from the row.
    executa(QStringLiteral("update lprax004 set NmUsuarioEmUso = 'JOAO'"));
    detentor = ql("MARIA");
    e = cons->CarregaEstabelecimentoPorId(u, 2, false);
    EXPECT_EQ(e.NmUsuarioEmUso, ql("MARIA"));
    EXPECT_EQ(e.unidade_id, u);
    EXPECT_EQ(pedidos, QStringList({ql(kVolk)}));
    // This station's own mark, left by an editor that stopped: taken again,
    // the record carries no holder.
    resultado = true;
    detentor.clear();
    e = cons->CarregaEstabelecimentoPorId(u, 3, false);
    // The row still holds JOAO, since this routine writes nothing to the database. The empty field
    // therefore comes from the routine's reply replacing the value read.
    EXPECT_TRUE(e.NmUsuarioEmUso.isEmpty());
    EXPECT_EQ(e.unidade_id, u);
    // No registry number: nothing is marked.
    pedidos.clear();
    executa(QStringLiteral("update lprax004 set NmUsuarioEmUso = null, volk = null"));
    // The mark is asked for by registry number, so a null number leaves nothing to ask with. The
    // load still succeeds, and the caller gets an establishment that is open for alteration
    // without being marked.
    EXPECT_EQ(cons->CarregaEstabelecimentoPorId(u, 2, false).unidade_id, u);
    EXPECT_TRUE(pedidos.isEmpty());
}
