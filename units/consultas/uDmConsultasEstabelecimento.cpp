// Establishments: the competence clause of the history consultation, the
// statements the loaders keep prepared, the reader of the establishment row
// and the readers of its satellite rows with their two look-ups.
//
// Every reader reads by column name through TCampos, so a row of the
// registry and a row of a movement file go through the same code; a column
// that a query does not select fails the reader, but for the two
// establishment columns that the history database's lprax004 may lack.
// Texts are trimmed unless said otherwise; the history fields are read only
// while a competence of the history consultation is chosen.
#include "uDmConsultas.h"

#include "uDmConsultasLeitura.h"

#include "uDmMain.h"

#include <QTime>

using consultas::MesAno;
using consultas::Texto;

// ---------------------------------------------------------------------------
// Competence clause and kept statements

QString TdmConsultas::FiltroCompetenciaHistorico(int modo) const
{
    // Builds a fragment that starts with " and ", so the caller's SQL must already have a where
    // condition to append it to. With no competence chosen the fragment is empty and the query
    // carries no competence parameter; AtribuiCompetenciaHistorico then finds nothing to bind, so
    // both methods can be called whether or not history is being consulted.
    QString competencia;
    m_main.RetornaCompetenciaHistorico(competencia);
    // Modes outside 1 to 7 give an empty clause, not an error: a wrong number yields a query
    // without the period filter. This guard is also what lets the default branch below stand for
    // mode 7 alone.
    if (competencia.isEmpty() || modo < 1 || modo > 7)
        return {};
    // The competence is bound, never written into the text: the clause is
    // the same for every competence, and the statement keeps its preparation.
    const QString p = QLatin1Char(':') + QLatin1String(ParametroCompetencia);
    // Together, ini and fim keep the rows whose period contains the competence, both ends
    // included: a row with cmpt_ini and cmpt_fim both equal to the competence passes. A null in
    // either column makes the SQL comparison untrue, so such a row drops out.
    auto ini = [&](char alias) { return QStringLiteral(" and %1.cmpt_ini <= %2").arg(QLatin1Char(alias)).arg(p); };
    auto fim = [&](char alias) { return QStringLiteral(" and %1.cmpt_fim >= %2").arg(QLatin1Char(alias)).arg(p); };
    // Joins alias a with one other table, because joined rows must both be valid in the same
    // competence. For 'b' it yields four conditions: a and b against cmpt_ini, then a and b
    // against cmpt_fim.
    auto par = [&](char outra) { return ini('a') + ini(outra) + fim('a') + fim(outra); };
    // The mode names the table aliases to be filtered, and the SQL receiving the clause must
    // declare exactly those: 1 is a; 2 is a and b; 3 is a and c; 4 is a and d; 5 is b; 6 is a, b
    // and c; 7 is a, b, c and f. A mode naming an alias the query lacks makes the statement
    // invalid.
    switch (modo) {
    case 1:
        return ini('a') + fim('a');
    case 2:
        return par('b');
    case 3:
        return par('c');
    case 4:
        return par('d');
    case 5:
        // The one mode that leaves alias a unfiltered, for a query where just b carries the
        // period.
        return ini('b') + fim('b');
    case 6:
        return par('b') + ini('c') + fim('c');
    default:
        // Reached with mode 7 alone. If the guard above is widened for a new mode, that mode needs
        // its own case, or it silently gets this clause with c and f.
        return par('b') + ini('c') + fim('c') + ini('f') + fim('f');
    }
}

// Binds the chosen competence to a statement whose text may or may not contain the clause of
// FiltroCompetenciaHistorico. It looks for the parameter first, so a statement without it is left
// untouched. It has to run before the statement is opened.
void TdmConsultas::AtribuiCompetenciaHistorico(db::Query &consulta) const
{
    const QString nome = QLatin1String(ParametroCompetencia);
    for (const QString &p : consulta.paramNames()) {
        // The comparison ignores case, so a driver or query text that changes the case of the
        // parameter name still matches.
        if (p.compare(nome, Qt::CaseInsensitive) == 0) {
            QString competencia;
            // The competence is asked for again at binding time. A kept statement therefore
            // follows a change from one competence to another with the same SQL text.
            m_main.RetornaCompetenciaHistorico(competencia);
            // The clause repeats the parameter two to eight times (mode 1 against mode 7), always
            // under one name, so a single assignment by name is made and the search ends.
            consulta.setText(nome, competencia);
            return;
        }
    }
}

// Returns the kept statement for a pair of component and SQL text, creating it on first use.
// Values must be bound as parameters: written into the text, each value would make a new key and
// add another statement to m_comandos. Asking again for the same pair returns the same object and
// closes it, so a caller must finish with its rows before that happens, nested calls included.
db::Query &TdmConsultas::Comando(db::Query &componente, const QString &sql)
{
    // The component's address is part of the key, so two components running the same text get
    // separate statements and do not close each other's rows. The lookup inserts an empty pointer
    // for a new key, which the test below then fills.
    auto &q = m_comandos[ChaveComando{&componente, sql}];
    if (!q) {
        q = std::make_unique<db::Query>();
        // The text is set just once, at creation. Setting it again on each call would defeat the
        // purpose of keeping the statement prepared.
        q->setSql(sql);
    }
    // Follows the component's binding: the same database keeps the
    // preparation, another one (the history switch) prepares again.
    q->close();
    q->setDatabase(componente.database());
    q->setTransaction(componente.transaction());
    // The statement comes back closed. The caller sets each parameter before opening it, and must
    // not count on values from an earlier use.
    return *q;
}

// Gives a statement on the registry even while the history switch has bound other components to
// another database. Use it for data that must come from the registry whatever competence is
// chosen.
db::Query &TdmConsultas::ComandoCadastro(const QString &sql)
{
    // qryConsultaRlMain is bound to the registry and never re-bound.
    return Comando(qryConsultaRlMain, sql);
}

// ---------------------------------------------------------------------------
// The establishment row

TEstabelecimento TdmConsultas::LeEstabelecimento(const TCampos &dados)
{
    // The record is built in two stages: first the columns of the row, then the look-ups keyed by
    // fields just read (volk, cnpj_mant, cod_cep, codmungest). Moving a look-up above the reading
    // of its key would search with the emptied value.
    TEstabelecimento e;
    LimpaEstabelecimento(e);
    // The CAMPO macro works on a variable called item, the parameter name in the satellite
    // readers; this alias lets the same macro fill the local record.
    TEstabelecimento &item = e;
    CAMPO(unidade_id);
    CAMPO(volk);
    CAMPO(cnpj_mant);
    CAMPO(pfpj_ind);
    CAMPO(cod_zoqwux);
    CAMPO(nivel_dep);
    CAMPO(r_social);
    CAMPO(nome_fanta);
    CAMPO(logradouro);
    CAMPO(numero);
    CAMPO(complement);
    CAMPO(bairro);
    CAMPO(cod_cep);
    CAMPO(reg_saude);
    CAMPO(micro_reg);
    CAMPO(dist_sanit);
    CAMPO(dist_admin);
    CAMPO(telefone);
    CAMPO(fax);
    CAMPO(e_mail);
    CAMPO(no_url);
    CAMPO(cpf);
    CAMPO(cnpj);
    CAMPO(cod_esfadm);
    CAMPO(cod_ativ);
    CAMPO(reten_trib);
    CAMPO(cod_natorg);
    CAMPO(cod_client);
    CAMPO(num_alvara);
    // These dates are copied only when the column holds one: otherwise the
    // field keeps what the emptied record holds.
    for (auto [coluna, campo] : {std::pair{"data_exped", &e.data_exped}, std::pair{"dt_val_lic_sani", &e.dt_val_lic_sani},
                                 std::pair{"data_atu", &e.data_atu}, std::pair{"DtAvaliacaoPNass", &e.DtAvaliacaoPNass},
                                 std::pair{"DtAcreditacao", &e.DtAcreditacao}}) {
        // Nulo asks about the value, not about the column: a query that does not select one of
        // these five dates still fails here.
        if (!dados.Nulo(coluna))
            *campo = Texto(dados, coluna);
    }
    CAMPO(tp_lic_sani);
    CAMPO(ind_orgexp);
    CAMPO(tp_unid_id);
    CAMPO(cod_turnat);
    CAMPO(codnivhier);
    CAMPO(ind_uniesp);
    CAMPO(indvincwux);
    CAMPO(d_tercqaj);
    CAMPO(sigestgest);
    CAMPO(codmungest);
    CAMPO(statusmov);
    CAMPO(usuario);
    CAMPO(CpfDiretorClinico);
    CAMPO(RegDiretorClinico);
    CAMPO(Fl_Adesao_Filantrop);
    CAMPO(nu_latitude);
    CAMPO(nu_longitude);
    CAMPO(dt_atu_geo);
    CAMPO(no_usuario_geo);
    CAMPO(co_natureza_jur);
    CAMPO(NmUsuarioEmUso);
    CAMPO(cd_comp_inicial);
    CAMPO(cd_comp_final);
    CAMPO(cd_motivo_desab);
    // The only columns a row may lack: the history database's lprax004 has
    // no st_volkgerado_transmissor. A field whose column is not there stays
    // empty and reading goes on.
    for (auto [coluna, campo] : {std::pair{"st_volkgerado_transmissor", &e.st_volkgerado_transmissor},
                                 std::pair{"tp_estab_sempre_aberto", &e.tp_estab_sempre_aberto}}) {
        // Existe asks about the column, not about the value: a column that is present but null is
        // still read through Texto.
        if (dados.Existe(coluna))
            *campo = Texto(dados, coluna);
    }
    CAMPO(ind_avalia);
    CAMPO(ind_clasav);
    CAMPO(StAvaliacaoPNass);

    // The criterion is looked up by volk and does not come from the row, so the query need not
    // select it.
    BuscaCriterioLotacao(e.volk, e.co_criterio_lotacao);

    // These three are filled by the status look-up below, which runs just for a current
    // establishment. In a history consultation, or when volk is blank, they stay empty.
    e.status_estab.clear();
    e.cod_mun.clear();
    e.tp_gestao.clear();
    QString competencia;
    m_main.RetornaCompetenciaHistorico(competencia);
    // A history row brings its own period columns, while a query on current data need not select
    // them, and reading an unselected column fails the reader. Hence the period is read in one
    // branch and the current status is looked up in the other.
    if (!competencia.isEmpty()) {
        CAMPO(cmpt_ini);
        CAMPO(cmpt_fim);
        CAMPO(dt_hist);
    } else if (!e.volk.trimmed().isEmpty()) {
        // The arguments after volk are outputs, in the order municipality, management type,
        // status. The order differs from that of the clears above, and swapping two of them would
        // still compile.
        BuscaStatusValidadeEstab(e.volk, e.cod_mun, e.tp_gestao, e.status_estab);
    }

    BuscaRazaoSocialMantenedora(e.cnpj_mant, e.RazaoSocialMantenedora);
    // Receives the state that goes with the postal code and is then dropped: the look-up demands
    // the output, but the record keeps just the municipality code from it.
    QString uf;
    BuscaMunicipioUfPorCep(e.cod_cep, e.CodMunCep, uf);
    // The stored UF never survives a read: it is the one of the managing
    // municipality, empty when nprax005 does not have it.
    BuscaNomeUfMunicipio(e.codmungest, e.NomeMunGestor, e.sigestgest);
    return e;
}

// ---------------------------------------------------------------------------
// Satellite rows

namespace {

// The separator is added even when a part is empty: code "05" with no description gives "05-", and
// two empty parts give "-". A reader that wants an empty text in such a case has to decide that
// itself, as LeServicoEspecializado does for the address.
QString Junta(const QString &codigo, const char *separador, const QString &descricao)
{
    return codigo + QLatin1String(separador) + descricao;
}

} // namespace

// As in the other satellite readers, the item belongs to the caller and is not emptied first: a
// field that is not assigned here keeps what it held. Code and description stay in separate
// fields, without Junta.
void TdmConsultas::LeAtendimentoPrestado(const TCampos &dados, TAtendimentoPrestado &item)
{
    CAMPO(unidade_id);
    CAMPO(codatprest);
    CAMPO(dsAtPrest);
    CAMPO(cod_conven);
    CAMPO(dsConvenio);
    CAMPO(usuario);
    CAMPO(statusmov);
    CAMPO(data_atu);
    HISTORICO();
    // Set last, once the fields hold the row's values: from here on the item counts as identical
    // to what was read. Code that edits the item afterwards has to take the mark away.
    item.Inalterado = true;
}

// The description is copied alone, without the programme code in front, unlike the readers that
// compose it with Junta.
void TdmConsultas::LeGestao(const TCampos &dados, TGestao &item)
{
    CAMPO(unidade_id);
    CAMPO(cod_prog);
    CAMPO(descricao);
    CAMPO(ind_EstMun);
    CAMPO(usuario);
    CAMPO(statusmov);
    CAMPO(tp_prog);
    CAMPO(data_atu);
    HISTORICO();
    item.Inalterado = true;
}

// Besides copying columns, this reader composes the description and translates the type code into
// a text. The sub-type is left as a bare code.
void TdmConsultas::LeInstalacaoFisica(const TCampos &dados, TInstFisAssist &item)
{
    CAMPO(unidade_id);
    CAMPO(cod_Instal);
    CAMPO(codSubTipo);
    CAMPO(ind_tpinst);
    // Null quantities are skipped below, so both are emptied first; otherwise a reused item would
    // show the numbers of the previous row.
    item.qtde_inst.clear();
    item.num_leitos.clear();
    // CAMPO stands here under an if without braces, so the macro has to remain a single statement;
    // with two, the second would run for null columns as well.
    if (!dados.Nulo("qtde_inst"))
        CAMPO(qtde_inst);
    if (!dados.Nulo("num_leitos"))
        CAMPO(num_leitos);
    CAMPO(usuario);
    CAMPO(statusmov);
    CAMPO(data_atu);
    // Uses the code already stored in the item, so it must follow the reading of cod_Instal. Code
    // "12" with description "SALA" gives "12-SALA".
    item.DescricaoInstalacao = Junta(item.cod_Instal, "-", Texto(dados, "descricao"));
    // The code is compared as trimmed text, not as a number: "1" gives Ambulatório, while "01", an
    // empty value or any other code gives an empty type.
    if (item.ind_tpinst == QLatin1String("0"))
        item.TipoInstalacao = QStringLiteral("Urgência e Emergência");
    else if (item.ind_tpinst == QLatin1String("1"))
        item.TipoInstalacao = QStringLiteral("Ambulatório");
    else if (item.ind_tpinst == QLatin1String("2"))
        item.TipoInstalacao = QStringLiteral("Hospitalar");
    else
        item.TipoInstalacao.clear();
    // The list loader looks the sub-type up.
    item.DescricaoSubTipo.clear();
    HISTORICO();
    item.Inalterado = true;
}

// data_atu is not read here, so the query need not select it and the item's own value, if it has
// one, is left alone.
void TdmConsultas::LeServicoApoio(const TCampos &dados, TSrvApoio &item)
{
    CAMPO(unidade_id);
    CAMPO(codservico);
    CAMPO(cod_caract);
    item.DescricaoServico = Junta(item.codservico, "-", Texto(dados, "descricao"));
    CAMPO(usuario);
    CAMPO(statusmov);
    HISTORICO();
    item.Inalterado = true;
}

// Runs one extra query per row for the classification and a second one when the service is at a
// complementary address. Both use statements of their own from Comando, not the component
// qryConsultaRl2 itself, so a result set open on that component is not disturbed.
void TdmConsultas::LeServicoEspecializado(const TCampos &dados, TSrvEspecializado &item)
{
    CAMPO(unidade_id);
    CAMPO(codservico);
    item.DescricaoServico = Junta(item.codservico, "-", Texto(dados, "dsServico"));
    CAMPO(cod_caract);
    CAMPO(d_amb);
    CAMPO(d_ambwux);
    CAMPO(d_hosp);
    CAMPO(d_hospwux);
    CAMPO(cod_class);
    CAMPO(cnpjcpf);
    CAMPO(Cod_EndCompl);
    CAMPO(usuario);
    CAMPO(statusmov);
    CAMPO(data_atu);
    CAMPO(st_ativo_sn);
    QString classificacao;
    // Needs both codes, because the classification is searched within its service. When nothing is
    // found the description ends up as the code and a hyphen, such as "001-".
    BuscaDescricaoClassificacao(item.codservico, item.cod_class, classificacao);
    item.DescricaoClassificacao = Junta(item.cod_class, "-", classificacao);
    // Where the service is given: the establishment itself, nowhere said,
    // or one of its complementary addresses (its name empty when the
    // address is gone).
    if (item.Cod_EndCompl == QLatin1String("0")) {
        // Address code "0" needs no look-up: the text is fixed.
        item.IdentificacaoEndCompl = QStringLiteral("0-PROPRIO");
    } else if (item.Cod_EndCompl.isEmpty() || item.Cod_EndCompl == QLatin1String("999")) {
        // "999" is treated just like an empty code: the text is cleared, so neither "999-" nor the
        // text of a previous row appears.
        item.IdentificacaoEndCompl.clear();
    } else {
        // Code "3" with the name "ANEXO" gives "3-ANEXO"; if the look-up finds no row, the result
        // is "3-", which still shows the code the service refers to.
        QString identificacao;
        BuscaIdentificacaoEndCompl(item.unidade_id, item.Cod_EndCompl, identificacao);
        item.IdentificacaoEndCompl = Junta(item.Cod_EndCompl, "-", identificacao);
    }
    // Emptied first because HISTORICO reads these fields just while a competence is chosen;
    // without one, a reused item must not keep the period of an earlier consultation.
    item.cmpt_ini.clear();
    item.cmpt_fim.clear();
    item.dt_hist.clear();
    HISTORICO();
    item.Inalterado = true;
}

// The query must supply the description under the column name descricao, joined in from the
// committee's table; no look-up is made here.
void TdmConsultas::LeComissao(const TCampos &dados, TComissao &item)
{
    CAMPO(unidade_id);
    CAMPO(cod_comis);
    item.DescricaoComissao = Junta(item.cod_comis, "-", Texto(dados, "descricao"));
    CAMPO(usuario);
    CAMPO(statusmov);
    HISTORICO();
    item.Inalterado = true;
}

// Both descriptions are put in upper case before they are joined; the codes stay as read. Code
// "05" with "Raio X" gives "05-RAIO X".
void TdmConsultas::LeEquipamento(const TCampos &dados, TEquipamento &item)
{
    CAMPO(unidade_id);
    CAMPO(cod_equip);
    CAMPO(qtde_exist);
    CAMPO(qtde_uso);
    CAMPO(ind_wux);
    CAMPO(codTpEquip);
    item.DescricaoEquipamento = Junta(item.cod_equip, "-", Texto(dados, "dsEquipamento").toUpper());
    item.DescricaoTipoEquipamento = Junta(item.codTpEquip, "-", Texto(dados, "dsTpEquipamento").toUpper());
    CAMPO(usuario);
    CAMPO(statusmov);
    HISTORICO();
    item.Inalterado = true;
}

// The composed description depends on codrejeito having been read just before it.
void TdmConsultas::LeRejeito(const TCampos &dados, TRejeito &item)
{
    CAMPO(unidade_id);
    CAMPO(codrejeito);
    item.DescricaoRejeito = Junta(item.codrejeito, "-", Texto(dados, "descricao"));
    CAMPO(usuario);
    CAMPO(statusmov);
    HISTORICO();
    item.Inalterado = true;
}

// Service description and municipality name both come from the row, so the query has to join them
// in; this reader makes no look-up.
void TdmConsultas::LeServicoReferenciado(const TCampos &dados, TSrvReferenciado &item)
{
    CAMPO(unidade_id);
    CAMPO(codservcom);
    CAMPO(indservcom);
    CAMPO(cnpj);
    CAMPO(r_social);
    CAMPO(cod_mun);
    item.DescricaoServico = Junta(item.codservcom, "-", Texto(dados, "descricao"));
    // Written out because column and field differ in case, while CAMPO uses one spelling for both.
    item.nome_mun = Texto(dados, "Nome_Mun");
    CAMPO(usuario);
    CAMPO(statusmov);
    CAMPO(data_atu);
    HISTORICO();
    item.Inalterado = true;
}

// Two descriptions are composed from two separate columns: desc_leito goes with the bed code,
// desc_atrib with the bed type code. Exchanging them would compile and show wrong texts.
void TdmConsultas::LeLeito(const TCampos &dados, TLeito &item)
{
    CAMPO(unidade_id);
    CAMPO(cod_leito);
    CAMPO(codtpleito);
    CAMPO(d_altacomp);
    CAMPO(qtde_exist);
    CAMPO(qtde_wux);
    item.DescricaoLeito = Junta(item.cod_leito, "-", Texto(dados, "desc_leito"));
    item.DescricaoTipoLeito = Junta(item.codtpleito, "-", Texto(dados, "desc_atrib"));
    CAMPO(usuario);
    CAMPO(statusmov);
    CAMPO(data_atu);
    HISTORICO();
    item.Inalterado = true;
}

// The names differ in origin: the cooperative's is looked up for each row, the occupation's comes
// from the row itself. Both are joined with " - ", spaces included, not with the bare hyphen of
// the other lists, which matters to code that splits the text.
void TdmConsultas::LeCooperativa(const TCampos &dados, TCooperativa &item)
{
    CAMPO(unidade_id);
    CAMPO(coop_id);
    CAMPO(cbo);
    // The cooperative's name as the national base holds it, untrimmed.
    QString nome;
    BuscaNomeCooperativa(item.coop_id, nome);
    item.NomeCooperativa = Junta(item.coop_id, " - ", nome);
    item.DescricaoCbo = Junta(item.cbo, " - ", Texto(dados, "dsCbo"));
    CAMPO(usuario);
    CAMPO(statusmov);
    HISTORICO();
    item.Inalterado = true;
}

// Copies the residence and its responsible professional from one row, then adds two looked-up
// values: the workload total and the organisation's name. The plain telefone and nu_telefone are
// separate columns and fields.
void TdmConsultas::LeResidenciaTerapeutica(const TCampos &dados, TResidenciaTerapeutica &item)
{
    CAMPO(unidade_id);
    CAMPO(sq_residencia);
    CAMPO(nm_referencia);
    CAMPO(nu_residencia);
    CAMPO(ds_logradouro);
    CAMPO(ds_complemento);
    CAMPO(nu_logradouro);
    CAMPO(ds_bairro);
    CAMPO(cod_mun);
    CAMPO(co_cep);
    CAMPO(co_ddd);
    CAMPO(nu_telefone);
    CAMPO(tp_srt);
    CAMPO(nu_cuidadores);
    CAMPO(nu_capacidade_masc);
    CAMPO(nu_capacidade_fem);
    CAMPO(prof_id);
    CAMPO(nome_prof);
    CAMPO(cpf_prof);
    CAMPO(cod_cns);
    CAMPO(cod_cbo);
    item.DescricaoCbo = Junta(item.cod_cbo, " - ", Texto(dados, "descricao"));
    CAMPO(ind_vinc);
    CAMPO(tp_wux_nao_wux);
    CAMPO(no_email);
    CAMPO(telefone);
    // The total is searched by the full key of the employment link: unit, professional, occupation
    // and the two link fields. These five must have been read by now, so this call cannot move
    // further up.
    BuscaCargaHorariaTotalVinculo(item.unidade_id, item.prof_id, item.cod_cbo, item.ind_vinc, item.tp_wux_nao_wux,
                                  item.CargaHorariaTotal);
    CAMPO(St_Parceria_Ong);
    CAMPO(nu_cnpj_ong);
    // Keyed by the number read on the line before; the name is not taken from the row.
    BuscaNomeOng(item.nu_cnpj_ong, item.NomeOng);
    CAMPO(dt_ativacao);
    CAMPO(dt_desativacao);
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
    item.Inalterado = true;
}

// Sets no Inalterado mark, unlike the list readers above, so a caller must not rely on this reader
// to reset one.
void TdmConsultas::LeContaCorrente(const TCampos &dados, TContaCorrente &item)
{
    CAMPO(unidade_id);
    CAMPO(cod_banco);
    CAMPO(num_agenc);
    CAMPO(conta_cc);
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
}

// A plain copy of the row, again without setting an Inalterado mark.
void TdmConsultas::LeInfraEstrutura(const TCampos &dados, TInfraEstrutura &item)
{
    CAMPO(unidade_id);
    CAMPO(fl_conexaointernet);
    CAMPO(tp_conexaointernet);
    CAMPO(fl_telefoniaFixa);
    CAMPO(fl_telefoniamovel);
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
}

// The municipality stays a bare code here: no name is read or looked up. The Cod_EndCompl read
// here is the code by which BuscaIdentificacaoEndCompl finds the address for a specialised
// service.
void TdmConsultas::LeEnderecoComplementar(const TCampos &dados, TEnderecoComplementar &item)
{
    CAMPO(unidade_id);
    CAMPO(Cod_EndCompl);
    CAMPO(identificacao);
    CAMPO(cd_tp_logr);
    CAMPO(logradouro);
    CAMPO(complemento);
    CAMPO(numero);
    CAMPO(bairro);
    CAMPO(cod_mun);
    CAMPO(cod_cep);
    CAMPO(ddd_tel);
    CAMPO(telefone);
    CAMPO(ddd_fax);
    CAMPO(fax);
    CAMPO(e_mail);
    CAMPO(dt_ativacao);
    CAMPO(dt_desativacao);
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
    item.Inalterado = true;
}

// Both codes are copied without descriptions, so a caller that displays names has to obtain them
// elsewhere.
void TdmConsultas::LeAldeiaPoloBase(const TCampos &dados, TAldeiaPoloBase &item)
{
    CAMPO(unidade_id);
    CAMPO(cd_aldeia);
    CAMPO(cd_polobase);
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
    item.Inalterado = true;
}

// Two kinds of period meet in this item. cmpt_inicial and cmpt_final are ordinary data of the row,
// read whether or not history is consulted; cmpt_ini and cmpt_fim are the history window that
// FiltroCompetenciaHistorico tests. Confusing the similar names would filter or show the wrong
// period.
void TdmConsultas::LeHabilitacao(const TCampos &dados, THabilitacao &item)
{
    CAMPO(unidade_id);
    CAMPO(co_habilitacao);
    CAMPO(ds_habilitacao);
    CAMPO(tp_habilitacao);
    // The item holds what MesAno makes of the column, not the stored text, whereas vigencia_ini
    // and vigencia_fim are copied directly. Code that compares or saves these competences has to
    // allow for the difference.
    item.cmpt_inicial = MesAno(Texto(dados, "cmpt_inicial"));
    item.cmpt_final = MesAno(Texto(dados, "cmpt_final"));
    CAMPO(qt_leitos);
    CAMPO(nu_portaria);
    CAMPO(dt_lancamento);
    CAMPO(vigencia_ini);
    CAMPO(vigencia_fim);
    item.data_atu.clear();
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
}

// Follows the same pattern as LeHabilitacao, with MesAno applied to the two competences, but has
// no bed count.
void TdmConsultas::LeRegraContratual(const TCampos &dados, TRegraContratual &item)
{
    CAMPO(unidade_id);
    CAMPO(co_regra);
    CAMPO(ds_regra);
    CAMPO(tp_regra);
    item.cmpt_inicial = MesAno(Texto(dados, "cmpt_inicial"));
    item.cmpt_final = MesAno(Texto(dados, "cmpt_final"));
    CAMPO(nu_portaria);
    CAMPO(dt_lancamento);
    CAMPO(vigencia_ini);
    CAMPO(vigencia_fim);
    item.data_atu.clear();
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
}

// The columns are named after gestao, yet this is a different item from the one LeGestao fills: it
// has its own competences, ordinance and validity.
void TdmConsultas::LeGestaoMetas(const TCampos &dados, TGestaoMetas &item)
{
    CAMPO(unidade_id);
    CAMPO(co_gestao);
    CAMPO(ds_gestao);
    CAMPO(tp_gestao);
    item.cmpt_inicial = MesAno(Texto(dados, "cmpt_inicial"));
    item.cmpt_final = MesAno(Texto(dados, "cmpt_final"));
    CAMPO(nu_portaria);
    CAMPO(dt_lancamento);
    CAMPO(vigencia_ini);
    CAMPO(vigencia_fim);
    item.data_atu.clear();
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
}

// Unlike the neighbouring readers, it takes no vigencia_ini or vigencia_fim, so its query need not
// select them.
void TdmConsultas::LeAdesao(const TCampos &dados, TAdesao &item)
{
    CAMPO(unidade_id);
    CAMPO(co_adesao);
    CAMPO(ds_adesao);
    CAMPO(tp_adesao);
    item.cmpt_inicial = MesAno(Texto(dados, "cmpt_inicial"));
    item.cmpt_final = MesAno(Texto(dados, "cmpt_final"));
    CAMPO(nu_portaria);
    CAMPO(dt_lancamento);
    item.data_atu.clear();
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
}

// Adds the bed count nu_leitos to the common pattern. Here the number of beds is in nu_leitos,
// while LeHabilitacao reads qt_leitos; the two names are not interchangeable.
void TdmConsultas::LeIncentivo(const TCampos &dados, TIncentivos &item)
{
    CAMPO(unidade_id);
    CAMPO(co_integrawux);
    CAMPO(ds_IntegraWux);
    CAMPO(tp_IntegraWux);
    item.cmpt_inicial = MesAno(Texto(dados, "cmpt_inicial"));
    item.cmpt_final = MesAno(Texto(dados, "cmpt_final"));
    CAMPO(nu_portaria);
    CAMPO(dt_lancamento);
    CAMPO(vigencia_ini);
    CAMPO(vigencia_fim);
    CAMPO(nu_leitos);
    item.data_atu.clear();
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
}

// The sub-type belongs to a unit type, so tp_unid_id is read along with cd_subtipo; the
// description stays in its own field.
void TdmConsultas::LeSubTipoUnidade(const TCampos &dados, TSubTipoUnidade &item)
{
    CAMPO(unidade_id);
    CAMPO(tp_unid_id);
    CAMPO(cd_subtipo);
    CAMPO(ds_subtipo);
    item.data_atu.clear();
    CAMPO(data_atu);
    CAMPO(usuario);
    HISTORICO();
}

void TdmConsultas::LeQuimioterapia(const TCampos &dados, TQuimioterapia &item)
{
    // Each pair ties a column name to the QString member that receives it, and one loop does the
    // copying. The compiler checks the member but not the text: a misspelt column fails at run
    // time, and a pair with the wrong member puts a value in the wrong field unnoticed. A new
    // field needs its pair here and its column in the query.
    for (auto [coluna, campo] : std::initializer_list<std::pair<const char *, QString TQuimioterapia::*>>{
             {"unidade_id", &TQuimioterapia::unidade_id}, {"nsalarsimu", &TQuimioterapia::nsalarsimu},
             {"nsalarplan", &TQuimioterapia::nsalarplan}, {"cpfmedradm", &TQuimioterapia::cpfmedradm},
             {"cpfmroncpd", &TQuimioterapia::cpfmroncpd}, {"cpfmrciron", &TQuimioterapia::cpfmrciron},
             {"cpfmr_rad", &TQuimioterapia::cpfmr_rad}, {"cpfmr_fis", &TQuimioterapia::cpfmr_fis},
             {"nslararmfo", &TQuimioterapia::nslararmfo}, {"nslarconfm", &TQuimioterapia::nslarconfm},
             {"nslarmolde", &TQuimioterapia::nslarmolde}, {"nslarbolcp", &TQuimioterapia::nslarbolcp},
             {"nslaqarmaz", &TQuimioterapia::nslaqarmaz}, {"nslaqprepa", &TQuimioterapia::nslaqprepa},
             {"nslaqcdura", &TQuimioterapia::nslaqcdura}, {"nslaqldura", &TQuimioterapia::nslaqldura},
             {"nslacpflul", &TQuimioterapia::nslacpflul}, {"qeqrsimula", &TQuimioterapia::qeqrsimula},
             {"qeqracell6", &TQuimioterapia::qeqracell6}, {"qeqr_6seme", &TQuimioterapia::qeqr_6seme},
             {"qeqr_6come", &TQuimioterapia::qeqr_6come}, {"qrortv1050", &TQuimioterapia::qrortv1050},
             {"qrorv50150", &TQuimioterapia::qrorv50150}, {"qrov150500", &TQuimioterapia::qrov150500},
             {"qrunidcoba", &TQuimioterapia::qrunidcoba}, {"qeqrbrbaix", &TQuimioterapia::qeqrbrbaix},
             {"qeqrbrmedi", &TQuimioterapia::qeqrbrmedi}, {"qeqrbralta", &TQuimioterapia::qeqrbralta},
             {"qeqrmonita", &TQuimioterapia::qeqrmonita}, {"qeqrmoniti", &TQuimioterapia::qeqrmoniti},
             {"qeqrsispln", &TQuimioterapia::qeqrsispln}, {"qeqrdoscli", &TQuimioterapia::qeqrdoscli},
             {"qeqrfonsel", &TQuimioterapia::qeqrfonsel}, {"nm_medradm", &TQuimioterapia::nm_medradm},
             {"nm_mroncpd", &TQuimioterapia::nm_mroncpd}, {"nm_mrciron", &TQuimioterapia::nm_mrciron},
             {"nm_mr_rad", &TQuimioterapia::nm_mr_rad}, {"nm_mrfis", &TQuimioterapia::nm_mrfis},
             {"cpfmronc", &TQuimioterapia::cpfmronc}, {"nm_mronc", &TQuimioterapia::nm_mronc},
             {"usuario", &TQuimioterapia::usuario}, {"statusmov", &TQuimioterapia::statusmov},
             {"data_atu", &TQuimioterapia::data_atu}})
        item.*campo = Texto(dados, coluna);
    // The history fields are outside the table because they are read conditionally, while the loop
    // demands each listed column in the row.
    HISTORICO();
}

// Same technique as LeQuimioterapia, with one difference in the closing columns: data_atu is not
// in the table, so it is neither required from the query nor written to the item.
void TdmConsultas::LeHemoterapia(const TCampos &dados, THemoterapia &item)
{
    for (auto [coluna, campo] : std::initializer_list<std::pair<const char *, QString THemoterapia::*>>{
             {"unidade_id", &THemoterapia::unidade_id}, {"nsrecepcad", &THemoterapia::nsrecepcad},
             {"nstriaghmt", &THemoterapia::nstriaghmt}, {"nstriagcln", &THemoterapia::nstriagcln},
             {"nscoleta", &THemoterapia::nscoleta}, {"nsaferese", &THemoterapia::nsaferese},
             {"nsprestoq", &THemoterapia::nsprestoq}, {"nsproces", &THemoterapia::nsproces},
             {"nsestoque", &THemoterapia::nsestoque}, {"nsdistrib", &THemoterapia::nsdistrib},
             {"nsorologia", &THemoterapia::nsorologia}, {"nsimunohem", &THemoterapia::nsimunohem},
             {"nspretranf", &THemoterapia::nspretranf}, {"nshemosta", &THemoterapia::nshemosta},
             {"nscontrolq", &THemoterapia::nscontrolq}, {"nsbiomolec", &THemoterapia::nsbiomolec},
             {"nsimunofen", &THemoterapia::nsimunofen}, {"nstransfus", &THemoterapia::nstransfus},
             {"nssgdoador", &THemoterapia::nssgdoador}, {"qecadrecli", &THemoterapia::qecadrecli},
             {"qecentrefr", &THemoterapia::qecentrefr}, {"qerfguasng", &THemoterapia::qerfguasng},
             {"qecongrapd", &THemoterapia::qecongrapd}, {"qeextaplsm", &THemoterapia::qeextaplsm},
             {"qefreeze18", &THemoterapia::qefreeze18}, {"qefreeze30", &THemoterapia::qefreeze30},
             {"qeagitplqt", &THemoterapia::qeagitplqt}, {"qeseladora", &THemoterapia::qeseladora},
             {"qeirradhem", &THemoterapia::qeirradhem}, {"qeagltnosc", &THemoterapia::qeagltnosc},
             {"qemaqafres", &THemoterapia::qemaqafres}, {"qerfgareag", &THemoterapia::qerfgareag},
             {"qerfgamsts", &THemoterapia::qerfgamsts}, {"qecapfllam", &THemoterapia::qecapfllam},
             {"nomrhemot", &THemoterapia::nomrhemot}, {"nomrhemat", &THemoterapia::nomrhemat},
             {"noretecso", &THemoterapia::noretecso}, {"nomrcapac", &THemoterapia::nomrcapac},
             {"cpfmrhemot", &THemoterapia::cpfmrhemot}, {"cpfmrhemat", &THemoterapia::cpfmrhemat},
             {"cpfmrtecso", &THemoterapia::cpfmrtecso}, {"cpfmrcapac", &THemoterapia::cpfmrcapac},
             {"usuario", &THemoterapia::usuario}, {"statusmov", &THemoterapia::statusmov}})
        item.*campo = Texto(dados, coluna);
    HISTORICO();
}

// Same column-to-member table again. Watch the names that differ by a trailing underscore:
// nsalahbag and nsalahbag_, nsalareag and nsalareag_ are separate columns with separate members.
void TdmConsultas::LeDialise(const TCampos &dados, TDialise &item)
{
    for (auto [coluna, campo] : std::initializer_list<std::pair<const char *, QString TDialise::*>>{
             {"unidade_id", &TDialise::unidade_id}, {"nsalahbag", &TDialise::nsalahbag},
             {"nsalahbag_", &TDialise::nsalahbag_}, {"nsala_dpi", &TDialise::nsala_dpi},
             {"nsala_dpac", &TDialise::nsala_dpac}, {"nsalareag", &TDialise::nsalareag},
             {"nsalareag_", &TDialise::nsalareag_}, {"nsalarehcv", &TDialise::nsalarehcv},
             {"nmaqh_prop", &TDialise::nmaqh_prop}, {"nmaqh_outr", &TDialise::nmaqh_outr},
             {"neuro_resp", &TDialise::neuro_resp}, {"cpf_neuro", &TDialise::cpf_neuro},
             {"diret_resp", &TDialise::diret_resp}, {"cpf_direto", &TDialise::cpf_direto},
             {"filtareia", &TDialise::filtareia}, {"filtcarv", &TDialise::filtcarv}, {"abrand", &TDialise::abrand},
             {"deioniz", &TDialise::deioniz}, {"mosmorev", &TDialise::mosmorev}, {"outros", &TDialise::outros},
             {"usuario", &TDialise::usuario}, {"statusmov", &TDialise::statusmov},
             {"data_atu", &TDialise::data_atu}})
        item.*campo = Texto(dados, coluna);
    HISTORICO();
}

// ---------------------------------------------------------------------------
// Look-ups of the specialised-service reader (as the query gives them)

void TdmConsultas::BuscaDescricaoClassificacao(const QString &codServico, const QString &codClass,
                                               QString &descricao)
{
    // Emptied before the search, so a missing row leaves an empty text and not the result of an
    // earlier call.
    descricao.clear();
    db::Query &q = Comando(qryConsultaRl2, QStringLiteral("select descricao from nprax018 "
                                                          "where codclaserv = :cod_class and codservico = :codservico"));
    // Parameters are bound by name, so their order here is free. Because the codes are not part of
    // the text, one kept statement serves each service row.
    q.setText(QStringLiteral("cod_class"), codClass);
    q.setText(QStringLiteral("codservico"), codServico);
    // At most the first row is used, and its value is taken by position: descricao must remain the
    // first selected column. The text is not trimmed.
    q.open();
    if (!q.eof())
        descricao = q.asString(0);
    // Ends the result set; the statement itself stays in m_comandos for the next row.
    q.close();
}

// Finds the name of an address by unit and code together, since the code alone does not identify
// the unit it belongs to. It runs on the database qryConsultaRl2 is bound to at that moment, so it
// follows that component when its binding changes.
void TdmConsultas::BuscaIdentificacaoEndCompl(const QString &unidadeId, const QString &codEndCompl,
                                              QString &identificacao)
{
    // No row leaves the name empty, which LeServicoEspecializado shows as the code followed by a
    // hyphen.
    identificacao.clear();
    db::Query &q = Comando(qryConsultaRl2, QStringLiteral("select identificacao from lprax056 "
                                                          "where Unidade_ID = :unidade_id and Cod_EndCompl = :cod"));
    q.setText(QStringLiteral("unidade_id"), unidadeId);
    q.setText(QStringLiteral("cod"), codEndCompl);
    q.open();
    if (!q.eof())
        identificacao = q.asString(0);
    q.close();
}
