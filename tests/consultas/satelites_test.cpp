// The satellite list loaders of the establishment being loaded: rows whose
// code is missing from their reference table, the preset list lengths, the
// services an establishment has at most once with their referenced
// services, and the history consultation.
#include "SatelitesFixture.h"

#include <algorithm>

// Adds to the base fixture one way of comparing lists of different element types: each loaded list
// is reduced to a sorted list of strings, so a test states its expectation as plain text. Tests
// that check the order of the rows index the loaded list themselves instead of using this helper.
class SatelitesListaTest : public SatelitesTest {
public:
    // The list loaded with `n` preset elements, each element shown by
    // `texto`, sorted.
    template <class T, class Texto>
    QStringList lista(QList<T> TEstabelecimento::*l, qsizetype n, void (TdmConsultas::*carregador)(), Texto texto)
    {
        // The two member pointers must belong together: `l` names the list of the establishment
        // that is preset and returned, `carregador` the TdmConsultas method that fills it.
        // Elements that no row filled are shown as well, so the result has one string for each
        // element of the list, not for each row.
        QStringList r;
        for (const T &e : carrega(l, n, carregador))
            r << texto(e);
        // Sorting removes the loader's order from the comparison. The expectation must be sorted
        // too, because QStringList equality compares position by position.
        r.sort();
        return r;
    }
};

namespace {

// One list: the reference rows and two satellite rows of the establishment,
// one whose code its reference table holds and one whose code it lacks;
// what the loaded elements show ("code|description..."), in any order.
struct CasoLista {
    // Names the case in the failure output, through SCOPED_TRACE; nothing is looked up by it.
    const char *lista;
    // SQL run before any list is loaded. The literal 'U' stands for the establishment's key and is
    // replaced before execution. It may be empty when the rows of another case serve this one.
    QStringList linhas;
    // Takes the fixture as an argument because the lambdas in the static-looking table capture
    // nothing. Each one knows its own element type, which lets lists of different types share one
    // array.
    std::function<QStringList(SatelitesListaTest &)> carrega;
    // One string for each preset element, in any order. A row the loader skipped would leave an
    // element blank, for example "||" where "02||" is expected, and so fail the comparison.
    QStringList esperado;
};

} // namespace

// A save empties and rewrites every satellite table from the record: a row
// that the loader skipped because its code is missing from the reference
// table would be lost. Every list reads such a row, with empty descriptions.
TEST_F(SatelitesListaTest, RowWhoseCodeIsMissingFromItsReferenceTableIsStillRead)
{
    using E = TEstabelecimento;
    using C = TdmConsultas;
    // Only the bare key; the quotes around it are added back where 'U' is replaced.
    const QString U = ql(kUnidade);
    // All the cases live in one database at the same time, so a new case must not reuse the keys
    // of another case's reference rows, nor add rows to a satellite table that another case counts
    // on.
    const CasoLista casos[] = {
        {"AtendimentosPrestados",
         {"insert into nprax004 (codatprest, descricao) values ('01', ' INTERNACAO ')",
          "insert into nprax003 (cod_conven, descricao) values ('01', 'WUX')",
          "insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U', '01', '01')",
          "insert into lprax006 (unidade_id, codatprest, cod_conven) values ('U', '02', '09')"},
         [](SatelitesListaTest &t) {
             // The second row misses two reference tables at once, 02 in nprax004 and 09 in
             // nprax003, and still gives "02||". The first row also shows that the description is
             // trimmed: ' INTERNACAO ' is read as INTERNACAO.
             return t.lista(&E::AtendimentosPrestados, 2,
                                                               &C::CarregaAtendimentosPrestados,
                                                               [](const TAtendimentoPrestado &e) {
                                                                   return e.codatprest + '|' + e.dsAtPrest + '|' +
                                                                          e.dsConvenio;
                                                               });
         },
         {"01|INTERNACAO|WUX", "02||"}},
        {"Gestoes",
         {"insert into nprax012 (cod_prog, descricao, tp_prog) values ('01', 'PROGRAMA A', '1')",
          "insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('U', '01', 'E')",
          "insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('U', '99', 'M')"},
         [](SatelitesListaTest &t) {
             // Both the description and tp_prog come from nprax012, so the unknown programme 99
             // shows two blanks after its code.
             return t.lista(
                 &E::Gestoes, 2, &C::CarregaGestoes,
                 [](const TGestao &e) { return e.cod_prog + '|' + e.descricao + '|' + e.tp_prog; });
         },
         {"01|PROGRAMA A|1", "99||"}},
        {"InstalacoesFisicas",
         {"insert into nprax021 (cod_instal, codsubtipo, descricao, ind_tpinst) values ('01', '001', 'SALA', '1')",
          "insert into nprax020 (codsubtipo, descricao) values ('001', ' SUBTIPO X ')",
          "insert into lprax015 (unidade_id, cod_instal, qtde_inst) values ('U', '01', 2)",
          "insert into lprax015 (unidade_id, cod_instal, qtde_inst) values ('U', '99', 1)"},
         [](SatelitesListaTest &t) {
             return t.lista(
                 &E::InstalacoesFisicas, 2, &C::CarregaInstalacoesFisicas, [](const TInstFisAssist &e) {
                     // The satellite row holds only the installation code; the sub-type is reached
                     // through the codsubtipo of nprax021. An unknown installation therefore loses
                     // its type and its sub-type as well, while its own code still leads the text:
                     // "99-||".
                     return e.DescricaoInstalacao + '|' + e.TipoInstalacao + '|' + e.DescricaoSubTipo;
                 });
         },
         // The sub-type's name as its table gives it.
         {"01-SALA|Ambulatório| SUBTIPO X ", "99-||"}},
        {"ServicosApoio",
         {"insert into nprax015 (codservico, descricao) values ('001', 'LAVANDERIA')",
          "insert into lprax009 (unidade_id, codservico, cod_caract) values ('U', '001', '1')",
          "insert into lprax009 (unidade_id, codservico, cod_caract) values ('U', '999', '1')"},
         [](SatelitesListaTest &t) {
             // The description is built as code, hyphen, name. With no reference row the name is
             // blank but the code and the hyphen remain, which is what tells a row that was read
             // ("999-") from an element that was never filled.
             return t.lista(
                 &E::ServicosApoio, 2, &C::CarregaServicosApoio,
                 [](const TSrvApoio &e) { return e.DescricaoServico; });
         },
         {"001-LAVANDERIA", "999-"}},
        {"ServicosEspecializados",
         {"insert into nprax019 (codservico, descricao) values ('100', 'DIAGNOSTICO')",
          "insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) values "
          "('U', '100', '1', '001', '0', '0')",
          "insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) values "
          "('U', '999', '1', '001', '0', '0')"},
         [](SatelitesListaTest &t) {
             // Both rows have cod_endcompl '0' and both show 0-PROPRIO: the missing service code
             // blanks the service's name and nothing else in the element.
             return t.lista(
                 &E::ServicosEspecializados, 2, &C::CarregaServicosEspecializados,
                 [](const TSrvEspecializado &e) { return e.DescricaoServico + '|' + e.IdentificacaoEndCompl; });
         },
         {"100-DIAGNOSTICO|0-PROPRIO", "999-|0-PROPRIO"}},
        {"Comissoes",
         {"insert into nprax017 (cod_comis, descricao) values ('01', 'ETICA')",
          "insert into lprax014 (unidade_id, cod_comis) values ('U', '01')",
          "insert into lprax014 (unidade_id, cod_comis) values ('U', '99')"},
         [](SatelitesListaTest &t) {
             // Same rule as for the support services: the code comes from lprax014 itself, so it
             // is shown even when nprax017 does not know it.
             return t.lista(
                 &E::Comissoes, 2, &C::CarregaComissoes, [](const TComissao &e) { return e.DescricaoComissao; });
         },
         {"01-ETICA", "99-"}},
        {"Equipamentos",
         {"insert into nprax023 (cod_equip, descricao, codtpequip) values ('01', 'tomografo', '1')",
          "insert into nprax025 (codtpequip, descricao) values ('1', 'imagem')",
          "insert into lprax020 (unidade_id, cod_equip, codtpequip, qtde_exist) values ('U', '01', '1', 1)",
          "insert into lprax020 (unidade_id, cod_equip, codtpequip, qtde_exist) values ('U', '99', '8', 1)"},
         [](SatelitesListaTest &t) {
             // The reference names are inserted in lower case and expected in upper case, so this
             // loader's conversion is checked along with the join. Both codes come from the
             // satellite row, hence "99-|8-" when neither the equipment nor its type is known.
             return t.lista(
                 &E::Equipamentos, 2, &C::CarregaEquipamentos, [](const TEquipamento &e) {
                     return e.DescricaoEquipamento + '|' + e.DescricaoTipoEquipamento;
                 });
         },
         {"01-TOMOGRAFO|1-IMAGEM", "99-|8-"}},
        {"Rejeitos",
         {"insert into nprax014 (codrejeito, descricao) values ('01', 'BIOLOGICO')",
          "insert into lprax008 (unidade_id, codrejeito) values ('U', '01')",
          "insert into lprax008 (unidade_id, codrejeito) values ('U', '99')"},
         [](SatelitesListaTest &t) {
             return t.lista(
                 &E::Rejeitos, 2, &C::CarregaRejeitos, [](const TRejeito &e) { return e.DescricaoRejeito; });
         },
         {"01-BIOLOGICO", "99-"}},
        {"Leitos",
         {"insert into nprax001 (cod_leito, desc_leito) values ('01', 'CIRURGIA GERAL')",
          "insert into nprax028 (cod_ind, cod_atrib, desc_atrib) values ('006', '01', 'CIRURGICO')",
          // The same attribute of another indicator names no bed type.
          "insert into nprax028 (cod_ind, cod_atrib, desc_atrib) values ('007', '99', 'OUTRO INDICADOR')",
          "insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist) values ('U', '01', '01', 2)",
          "insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist) values ('U', '99', '99', 1)"},
         [](SatelitesListaTest &t) {
             // Code 99 does exist in nprax028, but under indicator 007. The expected "99-" for the
             // bed type holds only if the join also fixes the indicator at 006; joined on the
             // attribute alone, it would read "99-OUTRO INDICADOR".
             return t.lista(
                 &E::Leitos, 2, &C::CarregaLeitos,
                 [](const TLeito &e) { return e.DescricaoLeito + '|' + e.DescricaoTipoLeito; });
         },
         {"01-CIRURGIA GERAL|01-CIRURGICO", "99-|99-"}},
        {"Cooperativas",
         {"insert into lprax034 (unidade_id, coop_id, cbo) values ('U', '1111111', '225142')",
          "insert into lprax034 (unidade_id, coop_id, cbo) values ('U', '2222222', '999999')"},
         [](SatelitesListaTest &t) {
             // The case inserts no occupation: the name of 225142 has to be in the database before
             // this test adds its rows. Occupations use " - " as separator, and the blank after
             // the hyphen stays when the name is missing, so "999999 - " ends in a space.
             return t.lista(&E::Cooperativas, 2, &C::CarregaCooperativas,
                                                               [](const TCooperativa &e) { return e.DescricaoCbo; });
         },
         {"225142 - MEDICO DE FAMILIA", "999999 - "}},
        {"ResidenciasTerapeuticas",
         {"insert into lprax039 (unidade_id, sq_residencia, nm_referencia, prof_id, cod_cbo) values ('U', 1, "
          "'RES A', 'P000000000000001', '225142')",
          "insert into lprax039 (unidade_id, sq_residencia, nm_referencia, prof_id, cod_cbo) values ('U', 2, "
          "'RES B', 'P000000000000001', '999999')"},
         [](SatelitesListaTest &t) {
             // The two rows share one professional and differ in the occupation. ANA in both
             // results shows that an unknown occupation does not cost the row its professional's
             // name.
             return t.lista(
                 &E::ResidenciasTerapeuticas, 2, &C::CarregaResidenciasTerapeuticas,
                 [](const TResidenciaTerapeutica &e) {
                     return e.nm_referencia + '|' + e.DescricaoCbo + '|' + e.nome_prof;
                 });
         },
         {"RES A|225142 - MEDICO DE FAMILIA|ANA", "RES B|999999 - |ANA"}},
        {"Habilitacoes",
         {"insert into nprax051 (cd_habilitacao, ds_habilitacao, tp_habilitacao, vigencia_ini) values ('0101', "
          "'HAB A', '1', '201501')",
          "insert into lprax045 (unidade_id, co_habilitacao, cmpt_inicial) values ('U', '0101', '201502')",
          "insert into lprax045 (unidade_id, co_habilitacao, cmpt_inicial) values ('U', '9999', '201503')"},
         [](SatelitesListaTest &t) {
             return t.lista(
                 &E::Habilitacoes, 2, &C::CarregaHabilitacoes, [](const THabilitacao &e) {
                     // The two periods are shown differently: vigencia_ini comes from the
                     // reference table unchanged (201501), cmpt_inicial from the satellite row as
                     // month/year (201502 becomes 02/2015). For the unknown code 9999 the first is
                     // blank and the second is still read.
                     return e.co_habilitacao + '|' + e.ds_habilitacao + '|' + e.vigencia_ini + '|' + e.cmpt_inicial;
                 });
         },
         {"0101|HAB A|201501|02/2015", "9999|||03/2015"}},
        {"RegrasContratuais",
         {"insert into nprax052 (cd_regra, ds_regra, tp_regra) values ('5101', 'REGRA A', '2')",
          "insert into lprax046 (unidade_id, co_regra, cmpt_inicial) values ('U', '5101', '201502')",
          "insert into lprax046 (unidade_id, co_regra, cmpt_inicial) values ('U', '5199', '201502')"},
         [](SatelitesListaTest &t) {
             // Both ds_regra and tp_regra come from nprax052, so an unknown rule keeps just its
             // code.
             return t.lista(
                 &E::RegrasContratuais, 2, &C::CarregaRegrasContratuais,
                 [](const TRegraContratual &e) { return e.co_regra + '|' + e.ds_regra + '|' + e.tp_regra; });
         },
         {"5101|REGRA A|2", "5199||"}},
        {"Incentivos81",
         {"insert into nprax059 (cd_integrawux, ds_integrawux, tp_integrawux) values ('8101', 'INC 81', '1')",
          "insert into nprax059 (cd_integrawux, ds_integrawux, tp_integrawux) values ('8201', 'INC 82', '1')",
          "insert into lprax053 (unidade_id, co_integrawux, cmpt_inicial) values ('U', '8101', '201502')",
          "insert into lprax053 (unidade_id, co_integrawux, cmpt_inicial) values ('U', '8199', '201502')",
          "insert into lprax053 (unidade_id, co_integrawux, cmpt_inicial) values ('U', '8201', '201502')",
          "insert into lprax053 (unidade_id, co_integrawux, cmpt_inicial) values ('U', '8299', '201502')"},
         [](SatelitesListaTest &t) {
             // The table holds four rows, two with codes starting 81 and two starting 82, and the
             // list is preset to three on purpose. A loader that did not restrict the codes would
             // put an 82 row into the spare element, which is expected to show only the separator.
             return t.lista(
                 &E::Incentivos81, 3, &C::CarregaIncentivos81,
                 [](const TIncentivos &e) { return e.co_integrawux + '|' + e.ds_IntegraWux; });
         },
         // Only the codes of the list: the third element stays empty.
         {"|", "8101|INC 81", "8199|"}},
        {"Incentivos82",
         {},
         [](SatelitesListaTest &t) {
             // Reads the 82 rows that the Incentivos81 case inserts, since both lists are kept in
             // lprax053. Removing or changing that case's rows breaks this one.
             return t.lista(
                 &E::Incentivos82, 2, &C::CarregaIncentivos82,
                 [](const TIncentivos &e) { return e.co_integrawux + '|' + e.ds_IntegraWux; });
         },
         {"8201|INC 82", "8299|"}},
        {"GestoesMetas",
         {"insert into nprax054 (cd_gestao, ds_gestao, tp_gestao) values ('0001', 'GESTAO A', '1')",
          "insert into lprax051 (unidade_id, co_gestao, cmpt_inicial) values ('U', '0001', '201502')",
          "insert into lprax051 (unidade_id, co_gestao, cmpt_inicial) values ('U', '0099', '201502')"},
         [](SatelitesListaTest &t) {
             // The description and the type both come from nprax054; the unknown code 0099 keeps
             // neither.
             return t.lista(
                 &E::GestoesMetas, 2, &C::CarregaGestoesMetas,
                 [](const TGestaoMetas &e) { return e.co_gestao + '|' + e.ds_gestao + '|' + e.tp_gestao; });
         },
         {"0001|GESTAO A|1", "0099||"}},
        {"Adesoes",
         {"insert into nprax069 (co_adesao, ds_adesao, tp_adesao) values ('0001', 'ADESAO A', '1')",
          "insert into lprax072 (unidade_id, co_adesao, cmpt_inicial) values ('U', '0001', '201502')",
          "insert into lprax072 (unidade_id, co_adesao, cmpt_inicial) values ('U', '0099', '201502')"},
         [](SatelitesListaTest &t) {
             return t.lista(
                 &E::Adesoes, 2, &C::CarregaAdesoes,
                 [](const TAdesao &e) { return e.co_adesao + '|' + e.ds_adesao + '|' + e.tp_adesao; });
         },
         {"0001|ADESAO A|1", "0099||"}},
        {"SubTiposUnidade",
         {"insert into nprax055 (tp_unid_id, cd_subtipo, ds_subtipo) values ('02', '001', 'SUBTIPO UBS')",
          "insert into lprax052 (unidade_id, tp_unid_id, cd_subtipo) values ('U', '02', '001')",
          "insert into lprax052 (unidade_id, tp_unid_id, cd_subtipo) values ('U', '02', '999')"},
         [](SatelitesListaTest &t) {
             // The sub-type's reference row holds the unit type as well as the sub-type code. Both
             // satellite rows are of type 02, so the only thing missing for the second one is the
             // sub-type 999.
             return t.lista(
                 &E::SubTiposUnidade, 2, &C::CarregaSubTiposUnidade,
                 [](const TSubTipoUnidade &e) { return e.cd_subtipo + '|' + e.ds_subtipo; });
         },
         {"001|SUBTIPO UBS", "999|"}},
        {"SrvReferenciadosDialise",
         {"insert into lprax012 (unidade_id, neuro_resp) values ('U', 'DR X')",
          "insert into nprax022 (codservcom, indservcom, descricao) values ('01', '1', 'HEMODIALISE')",
          "insert into nprax005 (cod_mun, nome_mun, uf) values ('3550308', 'SAO PAULO', 'SP')",
          "insert into lprax019 (unidade_id, codservcom, indservcom, cnpj, cod_mun) values ('U', '01', '1', "
          "'11111111000111', '3550308')",
          "insert into lprax019 (unidade_id, codservcom, indservcom, cnpj, cod_mun) values ('U', '99', '1', "
          "'22222222000122', '9999999')"},
         [](SatelitesListaTest &t) {
             // The lprax012 row is needed even though it is not shown: without the dialysis
             // service itself, CarregaDialise leaves the referenced services empty. The second row
             // lacks both its service and its city, so its name ends at the hyphen and nome_mun is
             // blank.
             return t.lista(
                 &E::SrvReferenciadosDialise, 2, &C::CarregaDialise,
                 [](const TSrvReferenciado &e) { return e.DescricaoServico + '|' + e.nome_mun; });
         },
         {"01-HEMODIALISE|SAO PAULO", "99-|"}},
        {"UnidadesAcolhimento",
         {"insert into lprax082 (unidade_id, sq_acolhimento, no_acolhimento, co_cbo, co_profissional_wux) values "
          "('U', 1, 'ACOL A', '225142', 'P000000000000001')",
          "insert into lprax082 (unidade_id, sq_acolhimento, no_acolhimento, co_cbo, co_profissional_wux) values "
          "('U', 2, 'ACOL B', '999999', 'P000000000000001')"},
         [](SatelitesListaTest &t) {
             // The name of the unit is a column of the satellite row, so only the occupation's
             // description depends on another table.
             return t.lista(
                 &E::UnidadesAcolhimento, 2, &C::CarregaUnidadesAcolhimento,
                 [](const TUnidadeAcolhimento &e) { return e.no_acolhimento + '|' + e.DescricaoCbo; });
         },
         {"ACOL A|225142 - MEDICO DE FAMILIA", "ACOL B|999999 - "}},
        {"AtencaoPsicossocial",
         {"insert into lprax084 (unidade_id, co_cbo, co_profissional_wux) values ('U', '999999', "
          "'P000000000000001')"},
         [](SatelitesListaTest &t) {
             // A single row with an unknown occupation and a list preset to one: the element must
             // be filled, with the professional's name found and the occupation's name blank.
             return t.lista(
                 &E::AtencaoPsicossocial, 1, &C::CarregaAtencaoPsicossocial,
                 [](const TAtencaoPsicossocial &e) { return e.DescricaoCbo + '|' + e.nome_prof; });
         },
         {"999999 - |ANA"}},
        {"RegimeResidencial",
         {"insert into lprax086 (unidade_id, tp_modulo, co_cbo, co_profissional_wux) values ('U', '1', '999999', "
          "'P000000000000001')"},
         [](SatelitesListaTest &t) {
             // The same check as for AtencaoPsicossocial, on the table of the residential regime.
             return t.lista(
                 &E::RegimeResidencial, 1, &C::CarregaRegimeResidencial,
                 [](const TRegimeResidencial &e) { return e.DescricaoCbo + '|' + e.nome_prof; });
         },
         {"999999 - |ANA"}},
        {"Avaliacoes",
         {"insert into nprax099 (co_avaliacao, ds_avaliacao) values ('01', 'AVAL A')",
          "insert into nprax100 (co_avaliacao, co_classificacao, ds_classificacao) values ('01', '01', 'CLASSE A')",
          "insert into lprax091 (unidade_id, co_avaliacao, co_classificacao) values ('U', '01', '01')",
          "insert into lprax091 (unidade_id, co_avaliacao, co_classificacao) values ('U', '99', '99')"},
         [](SatelitesListaTest &t) {
             return t.lista(
                 &E::Avaliacoes, 2, &C::CarregaAvaliacoes, [](const TAvaliacao &e) {
                     // The classification is held in nprax100 under the assessment's code and its
                     // own, so the unknown pair 99/99 leaves both descriptions blank.
                     return e.co_avaliacao + '|' + e.ds_avaliacao + '|' + e.ds_classificacao;
                 });
         },
         {"01|AVAL A|CLASSE A", "99||"}},
    };
    // All the rows go in before the first list is loaded. Each loader then runs against a database
    // that also holds the rows of the other cases, and a case may rely on rows that another one
    // inserted.
    for (const CasoLista &caso : casos) {
        QStringList linhas;
        // The quotes are part of the searched text, so a letter U inside a description such as
        // 'SUBTIPO UBS' is left alone.
        for (const QString &l : caso.linhas)
            linhas << QString(l).replace(QLatin1String("'U'"), QLatin1Char('\'') + U + QLatin1Char('\''));
        // Incentivos82 brings no statements of its own.
        if (!linhas.isEmpty())
            executa(linhas);
    }
    for (const CasoLista &caso : casos) {
        SCOPED_TRACE(caso.lista);
        // Copied because the cases are const. The expectations are written in reading order and
        // sorted here with the same comparison that `lista` uses.
        QStringList esperado = caso.esperado;
        esperado.sort();
        EXPECT_EQ(caso.carrega(*this), esperado);
    }
}

// nprax023 is keyed by the code and its type: the same code under another
// type neither repeats the row nor pushes the establishment's next
// equipment out of the list.
TEST_F(SatelitesListaTest, EquipmentJoinsItsReferenceOnCodeAndType)
{
    // Code 01 exists under types 1 and 2, and the establishment has only the one of type 1. Joined
    // on the code alone, its single row would come back twice, as Tomografo and as Autoclave, and
    // with the list preset to two one of the three resulting rows would be cut off.
    executa(QStringList{
        QStringLiteral("insert into nprax023 (cod_equip, descricao, codtpequip) values ('01', 'Tomografo', '1')"),
        QStringLiteral("insert into nprax023 (cod_equip, descricao, codtpequip) values ('01', 'Autoclave', '2')"),
        QStringLiteral("insert into nprax023 (cod_equip, descricao, codtpequip) values ('02', 'Raio X', '1')"),
        QStringLiteral("insert into nprax025 (codtpequip, descricao) values ('1', 'Imagem')"),
        QStringLiteral("insert into lprax020 (unidade_id, cod_equip, codtpequip, qtde_exist, qtde_uso, ind_wux) "
                       "values ('3550301234567', '01', '1', 2, 1, 'S')"),
        QStringLiteral("insert into lprax020 (unidade_id, cod_equip, codtpequip, qtde_exist, qtde_uso, ind_wux) "
                       "values ('3550301234567', '02', '1', 1, 1, 'N')"),
    });
    const QList<TEquipamento> &l = carrega(&TEstabelecimento::Equipamentos, 2, &TdmConsultas::CarregaEquipamentos);
    // ASSERT rather than EXPECT, because the lines below index the list and must not run if it is
    // shorter.
    ASSERT_EQ(l.size(), 2);
    // Ordered by type and then by the equipment's name.
    EXPECT_EQ(l[0].DescricaoEquipamento, ql("02-RAIO X"));
    // Both items are of type 1, so the name decides: RAIO X comes before TOMOGRAFO although its
    // code, 02, is the higher one.
    EXPECT_EQ(l[1].DescricaoEquipamento, ql("01-TOMOGRAFO"));
    EXPECT_EQ(l[1].DescricaoTipoEquipamento, ql("1-IMAGEM"));
    // The number column is held as text in the element.
    EXPECT_EQ(l[1].qtde_exist, ql("2"));
    // An element that has just been loaded must have Inalterado set.
    EXPECT_TRUE(l[1].Inalterado);
}

// The list keeps the length the counts gave it: rows beyond it are not
// read, elements beyond the rows stay empty; without a key or a length
// nothing is read.
TEST_F(SatelitesListaTest, ListKeepsItsPresetLength)
{
    // The names sort against the codes: ANALISE DE OBITOS (02) comes before ETICA (01). The
    // expected order 02, 01 therefore differs from both the code order and the insertion order.
    executa(QStringList{
        QStringLiteral("insert into nprax017 (cod_comis, descricao) values ('01', 'ETICA')"),
        QStringLiteral("insert into nprax017 (cod_comis, descricao) values ('02', 'ANALISE DE OBITOS')"),
        QStringLiteral("insert into lprax014 (unidade_id, cod_comis) values ('3550301234567', '01')"),
        QStringLiteral("insert into lprax014 (unidade_id, cod_comis) values ('3550301234567', '02')"),
    });
    const struct {
        // The length given to the list before loading; the table always holds two rows for the
        // establishment.
        qsizetype tamanho;
        const char *unidade;
        // In list order, with an empty string for an element that no row filled.
        QStringList esperado;
    } casos[] = {
        {1, kUnidade, {"02"}},
        {2, kUnidade, {"02", "01"}},
        {3, kUnidade, {"02", "01", ""}},
        {0, kUnidade, {}},
        {2, "", {"", ""}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tamanho);
        // The loaded list is viewed through a reference, so it has to be examined before the next
        // call to `carrega` reloads it.
        const QList<TComissao> &l =
            carrega(&TEstabelecimento::Comissoes, c.tamanho, &TdmConsultas::CarregaComissoes, ql(c.unidade));
        QStringList codigos;
        for (const TComissao &e : l)
            codigos << e.cod_comis;
        // Not sorted here, since the order matters: with length 1 the element kept is 02, the
        // first by name, which shows that the rows are ordered before the list cuts them off.
        EXPECT_EQ(codigos, c.esperado);
    }
}

// The dialysis, haemotherapy and chemotherapy services with the services they
// refer to third parties: without the service row the referenced services
// stay counted but empty.
TEST_F(SatelitesListaTest, ServiceRecordsAndTheirReferencedServices)
{
    // The leading A and B make the description order the reverse of the code order, 02 before 01.
    // Code 01 is entered twice, under indservcom 1 and 3, so that a join on the code alone would
    // find the wrong name.
    executa(QStringList{
        QStringLiteral("insert into nprax022 (codservcom, indservcom, descricao) values ('01', '1', 'B HEMODIALISE')"),
        QStringLiteral("insert into nprax022 (codservcom, indservcom, descricao) values ('02', '1', 'A DIALISE "
                       "PERITONEAL')"),
        QStringLiteral("insert into nprax022 (codservcom, indservcom, descricao) values ('01', '3', 'SOROLOGIA')"),
    });
    const struct {
        const char *nome;
        // Whether the lprax012 row, the dialysis service itself, is inserted.
        bool servico;
        // How many lprax019 rows of the dialysis are inserted; `tamanho` is the preset length,
        // which may differ from it.
        int referenciados;
        qsizetype tamanho;
        // How many elements should end up with data. In the cases below it is the smaller of the
        // row count and the preset length when the service exists, and zero when it does not.
        int preenchidos;
    } casos[] = {
        {"service without referenced services", true, 0, 0, 0},
        {"referenced services without the service", false, 2, 2, 0},
        {"both", true, 2, 2, 2},
        {"more referenced services than counted", true, 2, 1, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so the rows of the previous case are cleared first;
        // otherwise "referenced services without the service" would still find the service row
        // inserted before it. The reference rows in nprax022 stay for all cases.
        executa(QStringList{QStringLiteral("delete from lprax012"), QStringLiteral("delete from lprax019")});
        QStringList linhas;
        // The blanks around DR X are there to check that the text is trimmed on reading.
        if (c.servico)
            linhas << QStringLiteral("insert into lprax012 (unidade_id, nsalahbag, neuro_resp, cpf_neuro) values "
                                     "('3550301234567', 3, ' DR X ', '12345678901')");
        // The number fills all the %1 places at once: for i = 2 the row gets service code 02, a
        // cnpj ending in 112 and the name ' CLINICA 2 '. The codes 01 and 02 match the two
        // dialysis entries of nprax022.
        for (int i = 1; i <= c.referenciados; ++i)
            linhas << QStringLiteral("insert into lprax019 (unidade_id, codservcom, indservcom, cnpj, r_social) "
                                     "values ('3550301234567', '0%1', '1', '1111111100011%1', ' CLINICA %1 ')")
                          .arg(i);
        // A haemotherapy reference is not the dialysis'.
        linhas << QStringLiteral("insert into lprax019 (unidade_id, codservcom, indservcom, cnpj) values "
                                 "('3550301234567', '01', '3', '33333333000133')");
        executa(linhas);
        // This one call fills both the list returned here and the Dialise record read below, so
        // the record must be examined after it.
        const QList<TSrvReferenciado> &l =
            carrega(&TEstabelecimento::SrvReferenciadosDialise, c.tamanho, &TdmConsultas::CarregaDialise);
        const TDialise &d = cons->Estabelecimento.Dialise;
        // An empty unidade_id in the record is the sign that no service row was read.
        EXPECT_EQ(d.unidade_id.isEmpty(), !c.servico);
        if (c.servico) {
            EXPECT_EQ(d.nsalahbag, ql("3"));
            EXPECT_EQ(d.neuro_resp, ql("DR X"));
        }
        // The length is the preset one in all the cases, whether the rows are fewer, more or not
        // read at all.
        EXPECT_EQ(l.size(), c.tamanho);
        // The same sign applies to the elements: one that a row filled has its unidade_id, one
        // that stayed blank does not.
        const int preenchidos = int(std::count_if(l.begin(), l.end(), [](const TSrvReferenciado &r) {
            return !r.unidade_id.isEmpty();
        }));
        EXPECT_EQ(preenchidos, c.preenchidos);
        // Guards the indexing, as the first case has an empty list. With two rows and a length of
        // one, the element kept is again service 02, the first by description.
        if (c.preenchidos >= 1) {
            // Ordered by the service's description.
            EXPECT_EQ(l[0].DescricaoServico, ql("02-A DIALISE PERITONEAL"));
            EXPECT_EQ(l[0].r_social, ql("CLINICA 2"));
        }
    }

    // The haemotherapy service reads the rows of its own code only.
    executa(QStringLiteral("insert into lprax027 (unidade_id, nomrhemot) values ('3550301234567', 'DRA Y')"));
    // The last case of the loop leaves three rows in lprax019, two of the dialysis and one of
    // indservcom 3. With a length of two, the blank second element shows that the dialysis rows
    // were not taken to fill the list.
    const QList<TSrvReferenciado> &hemo =
        carrega(&TEstabelecimento::SrvReferenciadosHemo, 2, &TdmConsultas::CarregaHemoterapia);
    EXPECT_EQ(cons->Estabelecimento.Hemoterapia.nomrhemot, ql("DRA Y"));
    // Code 01 is B HEMODIALISE for the dialysis and SOROLOGIA here: the name is looked up by the
    // code together with indservcom.
    EXPECT_EQ(hemo[0].DescricaoServico, ql("01-SOROLOGIA"));
    EXPECT_TRUE(hemo[1].unidade_id.isEmpty());

    // Chemotherapy: the row read into the record, the key kept.
    executa(QStringLiteral("insert into lprax013 (unidade_id, nsalarsimu, nm_mronc) values ('3550301234567', 2, "
                           "' DR Z ')"));
    // A length of zero means there are no referenced services to read; the service record must be
    // loaded all the same.
    carrega(&TEstabelecimento::SrvReferenciadosQuimio, 0, &TdmConsultas::CarregaQuimioterapia);
    // The establishment's own key must survive the loading of the service row, which has a
    // unidade_id column too.
    EXPECT_EQ(cons->Estabelecimento.unidade_id, ql(kUnidade));
    EXPECT_EQ(cons->Estabelecimento.Quimioterapia.nsalarsimu, ql("2"));
    EXPECT_EQ(cons->Estabelecimento.Quimioterapia.nm_mronc, ql("DR Z"));
}

// In the history consultation the satellite rows are the versions valid in
// the chosen competence; the clause restricts the satellite table only (the
// reference tables carry no versions), and the history fields are read.
TEST_F(SatelitesListaTest, HistoryReadsTheVersionValidInTheCompetence)
{
    // The final `true` sends the rows to the history data. Service 001 has two versions whose
    // periods meet without overlapping, 201501 to 201503 and 201504 to 999912, so one competence
    // selects exactly one of them. Service 999 has a single version that covers both competences
    // tested.
    executa(QStringList{
                QStringLiteral("insert into nprax015 (codservico, descricao) values ('001', 'LAVANDERIA')"),
                QStringLiteral("insert into lprax009 (unidade_id, codservico, cod_caract, usuario, cmpt_ini, "
                               "cmpt_fim, dt_hist) values ('3550301234567', '001', '1', 'ANTES', '201501', "
                               "'201503', date '2015-01-20')"),
                QStringLiteral("insert into lprax009 (unidade_id, codservico, cod_caract, usuario, cmpt_ini, "
                               "cmpt_fim, dt_hist) values ('3550301234567', '001', '2', 'DEPOIS', '201504', "
                               "'999912', date '2015-04-20')"),
                // A support service whose code the history copy of the
                // reference table lacks.
                QStringLiteral("insert into lprax009 (unidade_id, codservico, cod_caract, usuario, cmpt_ini, "
                               "cmpt_fim) values ('3550301234567', '999', '1', 'SEM REF', '201501', '999912')"),
            },
            true);
    const struct {
        // Year and month as six digits, the form of cmpt_ini and cmpt_fim. 201502 lies within
        // 201501 to 201503 and selects ANTES; 201505 is past 201504 and selects DEPOIS.
        const char *competencia;
        // Has to be written in sorted order, because `lista` sorts its result and this test does
        // not sort the expectation.
        QStringList esperado;
    } casos[] = {
        {"201502", {"001-LAVANDERIA|ANTES|201501|201503|20/01/2015", "999-|SEM REF|201501|999912|"}},
        {"201505", {"001-LAVANDERIA|DEPOIS|201504|999912|20/04/2015", "999-|SEM REF|201501|999912|"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.competencia);
        // Chooses the competence and must come before the load, which reads the versions valid in
        // it.
        historico(c.competencia);
        // The length is two although the table holds three rows: two is the number of versions
        // valid in either competence. Without the restriction, both versions of 001 would compete
        // for the two elements.
        EXPECT_EQ(lista(&TEstabelecimento::ServicosApoio, 2, &TdmConsultas::CarregaServicosApoio,
                        [](const TSrvApoio &e) {
                            // dt_hist is shown as day/month/year, so 2015-01-20 becomes
                            // 20/01/2015. The row of service 999 gives no dt_hist, and its text
                            // ends at the last separator.
                            return e.DescricaoServico + '|' + e.usuario + '|' + e.cmpt_ini + '|' + e.cmpt_fim + '|' +
                                   e.dt_hist;
                        }),
                  c.esperado);
    }
}
