// The row readers of teams and their sub-records, the loaders by key that
// the movement import asks whether a row already exists, the reader and
// loader of the exclusion journal, and the team cursor through which the
// team editor and the team reports read one complete team at a time.
//
// The readers take a TCampos, so a row of the registry and a packet row of
// an imported movement file go through the same code. They write only the
// fields they name: the import reuses one record for row after row and the
// editor's fields that no column carries must survive a read.
#include "uDmConsultas.h"

#include "uCampos.h"
#include "uDmConsultasAbertura.h"
#include "uDmMain.h"
#include "uSeloRegistro.h"

namespace {

using consultas::Aparado;
using consultas::EmConsultaHistorico;
using consultas::LeHistorico;
using consultas::LeHistoricoSeHouver;
using consultas::TextoRegistro;

// The twelve columns of lprax059.
void LeColunasVincESF(const TCampos &d, TVincESF_NASF &v)
{
    // Shared by LeVincESF_NASF and LeVincESF_NASFRl so that both fill the same fields. ds_equipe
    // is left out because the link row does not carry it: the first caller empties it, the second
    // takes it from a joined column. A new caller has to settle that field itself, or a reused
    // record shows the team description of the row before.
    v.cod_mun = Aparado(d, "cod_mun");
    v.cod_area = Aparado(d, "cod_area");
    v.seq_equipe = Aparado(d, "seq_equipe");
    v.cod_mun_esf = Aparado(d, "cod_mun_esf");
    v.cod_area_esf = Aparado(d, "cod_area_esf");
    v.seq_equipe_esf = Aparado(d, "seq_equipe_esf");
    v.sequencial = Aparado(d, "sequencial");
    v.unidade_id = Aparado(d, "unidade_id");
    v.tp_equipe_esf = Aparado(d, "tp_equipe_esf");
    v.volk_esf = Aparado(d, "volk_esf");
    v.nome_fanta_esf = Aparado(d, "nome_fanta_esf");
    v.cd_segmento_esf = Aparado(d, "cd_segmento_esf");
    v.ds_segmento_esf = Aparado(d, "ds_segmento_esf");
    v.ds_area_esf = Aparado(d, "ds_area_esf");
    v.data_atu = Aparado(d, "data_atu");
    v.usuario = Aparado(d, "usuario");
}

// A list of the team cursor, read in one run of its statement: each row
// into the list's element of its place (the elements the list already holds
// first, as the readers write only the fields they name), the list cut to
// the rows read. The statement of each list is kept prepared on its query,
// so the walk over many teams prepares it once.
template <typename T, typename Leitor>
void LeLista(TdmConsultas &c, db::Query &componente, const QString &sql, consultas::Parametros parametros,
             QList<T> &lista, Leitor leitor)
{
    // The query is still open when the function returns, since the same component is usually
    // opened again for the next list. Closing it after the last list is the caller's task.
    consultas::Abre(componente, sql, parametros);
    qsizetype i = 0;
    for (; !componente.eof(); componente.next(), ++i) {
        // An element is appended only when the row count passes what the list already holds. With
        // three elements left from the previous team and five rows, rows 0 to 2 overwrite the old
        // elements and rows 3 and 4 go into new ones. Because old elements are reused, a reader
        // used here must set or clear every field that is meant to follow the row.
        if (i == lista.size())
            lista.append(T());
        (c.*leitor)(TCampos(componente), lista[i]);
    }
    // Here i equals the number of rows read. Three old elements and one row leave one element; no
    // rows at all leave an empty list, so a team without entries does not show those of the team
    // before it.
    lista.resize(i);
}

} // namespace

// ---------------------------------------------------------------------------
// Row readers

void TdmConsultas::LeEquipe(const TCampos &dados, TEquipe &equipe)
{
    TEquipe &e = equipe;
    // The texts and the segment cleared here belong to codes that are about to be replaced, and
    // this reader looks none of them up. Left alone, a reused record would pair the new codes with
    // the descriptions of the previous team. ProximaEquipeRl is the path that does fill them. The
    // stamp and the team's lists are not touched.
    e.ds_area.clear();
    e.ds_equipe.clear();
    e.ds_sub_tipo_equipe.clear();
    e.cd_segmento.clear();
    e.ds_motivo_desativ.clear();
    e.ds_tp_desativ.clear();
    e.cod_mun = Aparado(dados, "cod_mun");
    e.cod_area = Aparado(dados, "cod_area");
    e.seq_equipe = Aparado(dados, "seq_equipe");
    e.co_equipe = Aparado(dados, "co_equipe");
    e.unidade_id = Aparado(dados, "unidade_id");
    e.tp_equipe = Aparado(dados, "tp_equipe");
    e.co_sub_tipo_equipe = Aparado(dados, "co_sub_tipo_equipe");
    e.nm_referencia = Aparado(dados, "nm_referencia");
    e.dt_ativacao = Aparado(dados, "dt_ativacao");
    e.dt_desativacao = Aparado(dados, "dt_desativacao");
    e.tp_pop_assist_quilomb = Aparado(dados, "tp_pop_assist_quilomb");
    e.tp_pop_assist_assent = Aparado(dados, "tp_pop_assist_assent");
    e.tp_pop_assist_geral = Aparado(dados, "tp_pop_assist_geral");
    e.tp_pop_assist_escola = Aparado(dados, "tp_pop_assist_escola");
    e.tp_pop_assist_Pronasci = Aparado(dados, "tp_pop_assist_Pronasci");
    e.tp_pop_assist_Indigena = Aparado(dados, "tp_pop_assist_Indigena");
    e.tp_pop_assist_ribeirinha = Aparado(dados, "tp_pop_assist_ribeirinha");
    e.tp_pop_assist_situacao_rua = Aparado(dados, "tp_pop_assist_situacao_rua");
    e.tp_pop_assist_priv_liberdade = Aparado(dados, "tp_pop_assist_priv_liberdade");
    e.tp_pop_assist_conflito_lei = Aparado(dados, "tp_pop_assist_conflito_lei");
    e.tp_pop_assist_adol_conf_lei = Aparado(dados, "tp_pop_assist_adol_conf_lei");
    e.cd_motivo_desativ = Aparado(dados, "cd_motivo_desativ");
    e.cd_tp_desativ = Aparado(dados, "cd_tp_desativ");
    e.co_volk_uom = Aparado(dados, "co_volk_uom");
    e.nu_ch_amb_uom = Aparado(dados, "nu_ch_amb_uom");
    e.co_prof_wux_preceptor = Aparado(dados, "co_prof_wux_preceptor");
    e.co_volk_preceptor = Aparado(dados, "co_volk_preceptor");
    e.data_atu = Aparado(dados, "data_atu");
    e.usuario = Aparado(dados, "usuario");
    // The history part goes last, into the same record, after the team's own columns. The readers
    // that fill a record for the team cursor keep this order as well.
    LeHistorico(m_main, dados, e);
}

// Reads the bare membership row. Names, CPF, CNS and CBO text come from other tables, so they are
// emptied rather than left from the row before. Workloads, the Fl fields, Inalterado and the
// member's two lists are not written here and keep what the record held. LeProfEquipeRl is the
// counterpart for rows that arrive joined to the professional and the CBO.
void TdmConsultas::LeProfEquipe(const TCampos &dados, TProfEquipe &profEquipe)
{
    TProfEquipe &p = profEquipe;
    p.nome_prof.clear();
    p.cpf_prof.clear();
    p.cod_cns.clear();
    p.ds_cbo.clear();
    p.CpfProfChCompl.clear();
    p.NomeProfChCompl.clear();
    p.DsCboChCompl.clear();
    p.cod_mun = Aparado(dados, "cod_mun");
    p.cod_area = Aparado(dados, "cod_area");
    p.seq_equipe = Aparado(dados, "seq_equipe");
    p.prof_id = Aparado(dados, "prof_id");
    p.unidade_id = Aparado(dados, "unidade_id");
    p.cod_cbo = Aparado(dados, "cod_cbo");
    p.ind_vinc = Aparado(dados, "ind_vinc");
    p.tp_wux_nao_wux = Aparado(dados, "tp_wux_nao_wux");
    p.fl_equipeminima = Aparado(dados, "fl_equipeminima");
    p.microarea = Aparado(dados, "microarea");
    p.co_mun_atuacao = Aparado(dados, "co_mun_atuacao");
    p.dt_entrada = Aparado(dados, "dt_entrada");
    p.dt_desligamento = Aparado(dados, "dt_desligamento");
    p.volk_outraequipe = Aparado(dados, "volk_outraequipe");
    p.cod_mun_outraequipe = Aparado(dados, "cod_mun_outraequipe");
    p.cod_area_outraequipe = Aparado(dados, "cod_area_outraequipe");
    p.prof_id_ch_compl = Aparado(dados, "prof_id_ch_compl");
    p.cod_cbo_ch_compl = Aparado(dados, "cod_cbo_ch_compl");
    p.data_atu = Aparado(dados, "data_atu");
    p.usuario = Aparado(dados, "usuario");
}

// For rows without the joined team type: the description is emptied, since nothing in the row
// could replace it. Neither the history nor Inalterado is set here; LeVincESF_NASFRl does both.
void TdmConsultas::LeVincESF_NASF(const TCampos &dados, TVincESF_NASF &vinculo)
{
    vinculo.ds_equipe.clear();
    LeColunasVincESF(dados, vinculo);
}

// Every column is read before the name look-up, and the look-up uses the volk just stored in the
// record. That look-up runs on qryConsulta1, so the row passed in must not be the current row of
// that component. The team cursor meets this by reading its links on qryConsultaRel1.
void TdmConsultas::LeVincNASF_Acad_Saude(const TCampos &dados, TVincNASF_Acad_Saude &vinculo)
{
    TVincNASF_Acad_Saude &v = vinculo;
    v.cod_mun = Aparado(dados, "cod_mun");
    v.cod_area = Aparado(dados, "cod_area");
    v.seq_equipe = Aparado(dados, "seq_equipe");
    v.volk = Aparado(dados, "volk");
    v.unidade_id = Aparado(dados, "unidade_id");
    v.data_atu = Aparado(dados, "data_atu");
    v.usuario = Aparado(dados, "usuario");
    // The health-gym establishment is named by its registry code.
    BuscaNomeEstabelecimento(v.volk, QString(), v.nome_fanta);
}

// One row is one complementary establishment of one team member, keyed by the team, prof_id and
// volk_atendcomp. The team cursor calls this through LeLista for each member.
void TdmConsultas::LeVolkAtendCompProf(const TCampos &dados, TVolkAtendCompProf &atendimento)
{
    TVolkAtendCompProf &a = atendimento;
    a.cod_mun = Aparado(dados, "cod_mun");
    a.cod_area = Aparado(dados, "cod_area");
    a.seq_equipe = Aparado(dados, "seq_equipe");
    a.prof_id = Aparado(dados, "prof_id");
    a.volk_atendcomp = Aparado(dados, "volk_atendcomp");
    a.data_atu = Aparado(dados, "data_atu");
    a.usuario = Aparado(dados, "usuario");
    LeHistorico(m_main, dados, a);
    // Set on every read, because LeLista hands over elements already in use: an element whose flag
    // had been turned off counts as unchanged again once it holds the values of a fresh row.
    a.Inalterado = true;
}

// tp_chdifer alone does not identify a row. CarregaVolkCHDiferenciada also asks for seq_chdifer,
// so one member may hold several entries of the same type, and both fields have to be kept
// together when a record is copied or compared.
void TdmConsultas::LeVolkCHDiferenciada(const TCampos &dados, TVolkCHDiferenciada &cargaHoraria)
{
    TVolkCHDiferenciada &c = cargaHoraria;
    c.cod_mun = Aparado(dados, "cod_mun");
    c.cod_area = Aparado(dados, "cod_area");
    c.seq_equipe = Aparado(dados, "seq_equipe");
    c.prof_id = Aparado(dados, "prof_id");
    c.tp_chdifer = Aparado(dados, "tp_chdifer");
    c.seq_chdifer = Aparado(dados, "seq_chdifer");
    c.volk_chdifer = Aparado(dados, "volk_chdifer");
    c.cghoraoutr = Aparado(dados, "cghoraoutr");
    c.data_atu = Aparado(dados, "data_atu");
    c.usuario = Aparado(dados, "usuario");
    LeHistorico(m_main, dados, c);
    c.Inalterado = true;
}

// The record holds two municipality codes: cod_mun is part of the team's key, while
// cod_mun_atendido is the municipality served and completes the key of this row. Swapping them
// would attach the row to another team.
void TdmConsultas::LeMunAtendido(const TCampos &dados, TMunAtendido &municipio)
{
    TMunAtendido &m = municipio;
    m.cod_mun = Aparado(dados, "cod_mun");
    m.cod_area = Aparado(dados, "cod_area");
    m.seq_equipe = Aparado(dados, "seq_equipe");
    m.cod_mun_atendido = Aparado(dados, "cod_mun_atendido");
    m.data_atu = Aparado(dados, "data_atu");
    m.usuario = Aparado(dados, "usuario");
    LeHistoricoSeHouver(m_main, dados, m);
    m.Inalterado = true;
}

void TdmConsultas::LeUnidadeApoio(const TCampos &dados, TUnidadeApoio &unidade)
{
    TUnidadeApoio &u = unidade;
    u.cod_mun = Aparado(dados, "cod_mun");
    u.cod_area = Aparado(dados, "cod_area");
    u.seq_equipe = Aparado(dados, "seq_equipe");
    u.unidade_id = Aparado(dados, "unidade_id");
    u.cod_endcompl = Aparado(dados, "cod_endcompl");
    // The complementary address comes only with the team cursor's join; an
    // imported lprax095 row lacks it. The group stops at the first column
    // the row lacks or the first failing look-up, without a report: the
    // fields not yet read keep what they held.
    try {
        // Copies one column if the row has it and tells whether it did. When the column is absent
        // the destination is not written, which is what lets the group stop half way without
        // emptying fields.
        const auto campo = [&](const char *coluna, QString &destino) {
            if (!dados.Existe(coluna))
                return false;
            destino = Aparado(dados, coluna);
            return true;
        };
        // The loop body runs once; it exists so that break can leave the address group from any
        // point and still reach the lines that follow the try block.
        do {
            if (!campo("identificacao", u.identificacao))
                break;
            // This column does not go through campo because the field receives more than the
            // column: code, hyphen and description. A code 081 described as Rua gives 081-Rua. The
            // text is built from locals and assigned only after the look-up returns, so a look-up
            // that throws db::Error leaves the old cd_tp_logr whole.
            if (!dados.Existe("cd_tp_logr"))
                break;
            const QString cdTpLogr = Aparado(dados, "cd_tp_logr");
            QString dsTpLogr;
            BuscaDescricaoTipoLogradouro(cdTpLogr, dsTpLogr);
            u.cd_tp_logr = cdTpLogr + QStringLiteral("-") + dsTpLogr;
            // The tests run from left to right and stop at the first absent column. If the row has
            // logradouro and numero but no bairro, the first two are stored, while bairro,
            // telefone and dt_ativacao stay as they were.
            if (!campo("logradouro", u.logradouro) || !campo("numero", u.numero) || !campo("bairro", u.bairro)
                || !campo("telefone", u.telefone) || !campo("dt_ativacao", u.dt_ativacao))
                break;
        } while (false);
    } catch (const db::Error &) {
        // Ends the group; the unit is still read.
    }
    // Reached whether the address group was completed, cut short or ended by a db::Error. These
    // two values belong to the support unit's own row: the cursor's join selects the address
    // columns by name and takes neither of these from the address table.
    u.data_atu = Aparado(dados, "data_atu");
    u.usuario = Aparado(dados, "usuario");
    LeHistoricoSeHouver(m_main, dados, u);
    u.Inalterado = true;
}

// nu_embarcacao completes the team's key for this row, and the cursor also sorts the vessels by
// it. Unlike the support units, everything here comes from the row itself, with no joined column
// and no look-up.
void TdmConsultas::LeEmbarcacaoApoio(const TCampos &dados, TEmbarcacaoApoio &embarcacao)
{
    TEmbarcacaoApoio &b = embarcacao;
    b.cod_mun = Aparado(dados, "cod_mun");
    b.cod_area = Aparado(dados, "cod_area");
    b.seq_equipe = Aparado(dados, "seq_equipe");
    b.nu_embarcacao = Aparado(dados, "nu_embarcacao");
    b.no_embarcacao = Aparado(dados, "no_embarcacao");
    b.ds_comun_atendida = Aparado(dados, "ds_comun_atendida");
    b.data_atu = Aparado(dados, "data_atu");
    b.usuario = Aparado(dados, "usuario");
    LeHistoricoSeHouver(m_main, dados, b);
    b.Inalterado = true;
}

// Needs the joined row of the team cursor: nome_prof, cpf_prof, cod_cns and descricao do not
// belong to the membership table. The look-ups take their arguments from the record and not from
// the row, so the order of the lines matters: each identifier must be stored before the look-up
// that uses it.
void TdmConsultas::LeProfEquipeRl(const TCampos &dados, TProfEquipe &profEquipe)
{
    TProfEquipe &p = profEquipe;
    p.cod_mun = Aparado(dados, "cod_mun");
    p.cod_area = Aparado(dados, "cod_area");
    p.seq_equipe = Aparado(dados, "seq_equipe");
    p.unidade_id = Aparado(dados, "unidade_id");
    p.prof_id = Aparado(dados, "prof_id");
    p.nome_prof = Aparado(dados, "nome_prof");
    p.cpf_prof = Aparado(dados, "cpf_prof");
    p.cod_cns = Aparado(dados, "cod_cns");
    p.cod_cbo = Aparado(dados, "cod_cbo");
    // Code and description are kept in one text: cod_cbo 123456 with the description X gives
    // 123456-X. The code is taken from the field set one line earlier, so that line has to stay
    // above.
    p.ds_cbo = p.cod_cbo + QStringLiteral("-") + Aparado(dados, "descricao");
    p.ind_vinc = Aparado(dados, "ind_vinc");
    p.tp_wux_nao_wux = Aparado(dados, "tp_wux_nao_wux");
    // The workload is found by the five values that identify the professional's bond: unit,
    // professional, CBO, ind_vinc and tp_wux_nao_wux. All five are already in the record at this
    // point; moving the call up would search with the values of the member previously held in a
    // reused element.
    BuscaCargaHorariaVinculo(p.unidade_id, p.prof_id, p.cod_cbo, p.ind_vinc, p.tp_wux_nao_wux, p.cg_horaamb,
                             p.cghorahosp, p.cghoraoutr);
    p.volk_outraequipe = Aparado(dados, "volk_outraequipe");
    p.cod_mun_outraequipe = Aparado(dados, "cod_mun_outraequipe");
    p.cod_area_outraequipe = Aparado(dados, "cod_area_outraequipe");
    p.prof_id_ch_compl = Aparado(dados, "prof_id_ch_compl");
    // The complementary professional is known to the row only by id, so CPF and name are looked up
    // one by one, and the CBO text after its code is read. Here DsCboChCompl receives what the
    // look-up gives, without the code in front that ds_cbo has.
    BuscaCpfProfissional(p.prof_id_ch_compl, p.CpfProfChCompl);
    BuscaNomeProfissional(QString(), p.prof_id_ch_compl, p.NomeProfChCompl);
    p.cod_cbo_ch_compl = Aparado(dados, "cod_cbo_ch_compl");
    BuscaDescricaoCbo(p.cod_cbo_ch_compl, p.DsCboChCompl);
    p.fl_equipeminima = Aparado(dados, "fl_equipeminima");
    p.microarea = Aparado(dados, "microarea");
    p.co_mun_atuacao = Aparado(dados, "co_mun_atuacao");
    p.dt_entrada = Aparado(dados, "dt_entrada");
    p.dt_desligamento = Aparado(dados, "dt_desligamento");
    // The three Fl fields hold the text 1 for yes and 2 for no, not 0 or an empty text. Code that
    // tests them must compare with 1; a test for a non-empty text would be true for every member
    // read here.
    p.FlResidente = ProfResidente(p.unidade_id, p.prof_id, p.cod_cbo, p.ind_vinc, p.tp_wux_nao_wux)
                        ? QStringLiteral("1")
                        : QStringLiteral("2");
    // Both programme look-ups also return an adhesion date and a profile, which the record does
    // not keep. The two locals only receive them and are shared by the calls; what stays is the
    // flag and the municipality of each programme.
    QString dtAdesao, perfil;
    p.FlProvab =
        BuscaProfProvab(p.cpf_prof, p.CoMunicipioProvab, dtAdesao, perfil) ? QStringLiteral("1") : QStringLiteral("2");
    p.FlMaisMedicos = BuscaProfMaisMedicos(p.cpf_prof, p.CoMunicipioMaisMedicos, dtAdesao, perfil)
                          ? QStringLiteral("1")
                          : QStringLiteral("2");
    p.data_atu = Aparado(dados, "data_atu");
    p.usuario = Aparado(dados, "usuario");
    LeHistorico(m_main, dados, p);
    p.Inalterado = true;
}

// Expects ds_equipe in the row, which the cursor supplies by joining the team types on
// tp_equipe_esf. The description therefore belongs to the type of the linked team, not to that of
// the team being read.
void TdmConsultas::LeVincESF_NASFRl(const TCampos &dados, TVincESF_NASF &vinculo)
{
    LeColunasVincESF(dados, vinculo);
    vinculo.ds_equipe = Aparado(dados, "ds_equipe");
    LeHistoricoSeHouver(m_main, dados, vinculo);
    vinculo.Inalterado = true;
}

// Adds the history and the unchanged mark to what the plain reader does, so a change to the link's
// columns is made once, in LeVincNASF_Acad_Saude, and serves the import and the cursor alike.
void TdmConsultas::LeVincNASF_Acad_SaudeRl(const TCampos &dados, TVincNASF_Acad_Saude &vinculo)
{
    LeVincNASF_Acad_Saude(dados, vinculo);
    LeHistoricoSeHouver(m_main, dados, vinculo);
    vinculo.Inalterado = true;
}

// Unlike the readers above, this one takes its texts through TextoRegistro. CarregaInfoLprax035
// uses it for the whole record, including the key fields, which the other loaders copy from their
// arguments.
void TdmConsultas::LeInfoLprax035(const TCampos &dados, TInfoLprax035 &info)
{
    TInfoLprax035 &i = info;
    i.no_tabela = TextoRegistro(dados, "no_tabela");
    i.comp_chv1 = TextoRegistro(dados, "comp_chv1");
    i.comp_chv2 = TextoRegistro(dados, "comp_chv2");
    i.comp_chv3 = TextoRegistro(dados, "comp_chv3");
    i.dt_process = TextoRegistro(dados, "dt_process");
    i.dt_export = TextoRegistro(dados, "dt_export");
    i.dt_excl = TextoRegistro(dados, "dt_excl");
    i.statusmov = TextoRegistro(dados, "statusmov");
    i.status = TextoRegistro(dados, "status");
    i.usuario = TextoRegistro(dados, "usuario");
    i.no_manten = TextoRegistro(dados, "no_manten");
    i.no_prof = TextoRegistro(dados, "no_prof");
    i.no_estab = TextoRegistro(dados, "no_estab");
    i.cod_mun = TextoRegistro(dados, "cod_mun");
    i.unidade_id = TextoRegistro(dados, "unidade_id");
    i.competencia = TextoRegistro(dados, "competencia");
}

// ---------------------------------------------------------------------------
// Loaders by key: a read of their own; the found marker emptied first, the
// row's values as stored.

namespace {

// Opens qryConsulta1 on the key statement after restarting the read (its
// result is not tested: a failing restart shows as the statement's error).
db::Query &AbrePorChave(TdmMain &main, db::Query &q, const QString &sql, consultas::Parametros parametros)
{
    // Each call must be matched by one of Encerra, which closes the query and ends the read begun
    // here. The loaders do so on the found and on the not-found path.
    main.ReiniciaConsulta(true);
    consultas::Abre(q, sql, parametros);
    return q;
}

// The query is closed before the read is ended, so that no result is still open on it when
// ReiniciaConsulta is called with false.
void Encerra(TdmMain &main, db::Query &q)
{
    q.close();
    main.ReiniciaConsulta(false);
}

// Starts with a space and has no table alias, so it can follow a plain select from one table, and
// each loader appends its remaining key columns with and. The cursor's statements join tables that
// share column names, which is why ProximaEquipeRl builds its own version with the a. prefix.
const QString kChaveEquipe = QStringLiteral(" where cod_mun = :cod_mun and cod_area = :cod_area and seq_equipe = :seq_equipe");

} // namespace

// The caller learns the result from cod_area: empty after the call means no such link. Only that
// field is emptied at the start, so on a miss the other fields still hold their earlier values and
// must not be used. On a hit the six key fields are copied from the arguments and the rest comes
// from the row.
void TdmConsultas::CarregaVincESF_NASF(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                                       const QString &codMunEsf, const QString &codAreaEsf,
                                       const QString &seqEquipeEsf, TVincESF_NASF &vinculo)
{
    vinculo.cod_area.clear();
    db::Query &q = AbrePorChave(
        m_main, qryConsulta1,
        QStringLiteral("select * from lprax059") + kChaveEquipe
            + QStringLiteral(" and cod_mun_esf = :cod_mun_esf and cod_area_esf = :cod_area_esf and "
                             "seq_equipe_esf = :seq_equipe_esf"),
        {{"cod_mun", codMun}, {"cod_area", codArea}, {"seq_equipe", seqEquipe}, {"cod_mun_esf", codMunEsf},
         {"cod_area_esf", codAreaEsf}, {"seq_equipe_esf", seqEquipeEsf}});
    if (!q.eof()) {
        const TCampos d(q);
        TVincESF_NASF &v = vinculo;
        v.cod_mun = codMun;
        v.cod_area = codArea;
        v.seq_equipe = seqEquipe;
        v.cod_mun_esf = codMunEsf;
        v.cod_area_esf = codAreaEsf;
        v.seq_equipe_esf = seqEquipeEsf;
        v.sequencial = TextoRegistro(d, "sequencial");
        v.unidade_id = TextoRegistro(d, "unidade_id");
        v.tp_equipe_esf = TextoRegistro(d, "tp_equipe_esf");
        // The statement reads the link table alone, so no description is available; emptying it
        // keeps an older one from standing beside the linked team just loaded.
        v.ds_equipe.clear();
        v.volk_esf = TextoRegistro(d, "volk_esf");
        v.nome_fanta_esf = TextoRegistro(d, "nome_fanta_esf");
        v.ds_area_esf = TextoRegistro(d, "ds_area_esf");
        v.cd_segmento_esf = TextoRegistro(d, "cd_segmento_esf");
        v.ds_segmento_esf = TextoRegistro(d, "ds_segmento_esf");
        v.data_atu = TextoRegistro(d, "data_atu");
        v.usuario = TextoRegistro(d, "usuario");
    }
    Encerra(m_main, q);
}

void TdmConsultas::CarregaVincNASF_Acad_Saude(const QString &codMun, const QString &codArea,
                                              const QString &seqEquipe, const QString &volk,
                                              TVincNASF_Acad_Saude &vinculo)
{
    // cod_area is the found marker again and is written only inside the branch that has a row.
    vinculo.cod_area.clear();
    db::Query &q = AbrePorChave(m_main, qryConsulta1,
                                QStringLiteral("select * from lprax077") + kChaveEquipe
                                    + QStringLiteral(" and volk = :volk"),
                                {{"cod_mun", codMun}, {"cod_area", codArea}, {"seq_equipe", seqEquipe}, {"volk", volk}});
    if (!q.eof()) {
        const TCampos d(q);
        TVincNASF_Acad_Saude &v = vinculo;
        v.cod_mun = codMun;
        v.cod_area = codArea;
        v.seq_equipe = seqEquipe;
        v.unidade_id = TextoRegistro(d, "unidade_id");
        v.volk = TextoRegistro(d, "volk");
        v.data_atu = TextoRegistro(d, "data_atu");
        v.usuario = TextoRegistro(d, "usuario");
        // The name look-up runs on the same component: the row is read first.
        q.close();
        BuscaNomeEstabelecimento(v.volk, QString(), v.nome_fanta);
    }
    // Still needed after the close inside the branch: it is what ends the read that AbrePorChave
    // began, and the not-found path has closed nothing yet.
    Encerra(m_main, q);
}

// Here the found marker is cod_mun, not cod_area as in the link loaders; a caller that tests
// cod_area after a miss would see whatever the record held before. The full key has six parts,
// ending with tp_chdifer and seq_chdifer.
void TdmConsultas::CarregaVolkCHDiferenciada(const QString &codMun, const QString &codArea,
                                             const QString &seqEquipe, const QString &profId,
                                             const QString &tpChdifer, const QString &seqChdifer,
                                             TVolkCHDiferenciada &cargaHoraria)
{
    cargaHoraria.cod_mun.clear();
    db::Query &q = AbrePorChave(m_main, qryConsulta1,
                                QStringLiteral("select * from lprax043") + kChaveEquipe
                                    + QStringLiteral(" and prof_id = :prof_id and tp_chdifer = :tp_chdifer and "
                                                     "seq_chdifer = :seq_chdifer"),
                                {{"cod_mun", codMun},
                                 {"cod_area", codArea},
                                 {"seq_equipe", seqEquipe},
                                 {"prof_id", profId},
                                 {"tp_chdifer", tpChdifer},
                                 {"seq_chdifer", seqChdifer}});
    if (!q.eof()) {
        const TCampos d(q);
        TVolkCHDiferenciada &c = cargaHoraria;
        c.cod_mun = codMun;
        c.cod_area = codArea;
        c.seq_equipe = seqEquipe;
        c.prof_id = profId;
        c.tp_chdifer = tpChdifer;
        c.seq_chdifer = seqChdifer;
        c.volk_chdifer = TextoRegistro(d, "volk_chdifer");
        c.cghoraoutr = TextoRegistro(d, "cghoraoutr");
        c.data_atu = TextoRegistro(d, "data_atu");
        c.usuario = TextoRegistro(d, "usuario");
    }
    Encerra(m_main, q);
}

// cod_mun is the found marker here too. Apart from the five key parts, only data_atu and usuario
// are taken from the row. Inalterado is not set, as this loader does not go through the row
// reader.
void TdmConsultas::CarregaVolkAtendCompProf(const QString &codMun, const QString &codArea,
                                            const QString &seqEquipe, const QString &profId,
                                            const QString &volkAtendcomp, TVolkAtendCompProf &atendimento)
{
    atendimento.cod_mun.clear();
    db::Query &q = AbrePorChave(m_main, qryConsulta1,
                                QStringLiteral("select * from lprax044") + kChaveEquipe
                                    + QStringLiteral(" and prof_id = :prof_id and volk_atendcomp = :volk_atendcomp"),
                                {{"cod_mun", codMun},
                                 {"cod_area", codArea},
                                 {"seq_equipe", seqEquipe},
                                 {"prof_id", profId},
                                 {"volk_atendcomp", volkAtendcomp}});
    if (!q.eof()) {
        const TCampos d(q);
        TVolkAtendCompProf &a = atendimento;
        a.cod_mun = codMun;
        a.cod_area = codArea;
        a.seq_equipe = seqEquipe;
        a.prof_id = profId;
        a.volk_atendcomp = volkAtendcomp;
        a.data_atu = TextoRegistro(d, "data_atu");
        a.usuario = TextoRegistro(d, "usuario");
    }
    Encerra(m_main, q);
}

// The marker is cod_area. A hit gives the key as passed in plus the date and user of the stored
// row, enough to tell that the row exists and when it was last written.
void TdmConsultas::BuscaMunAtendido(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                                    const QString &codMunAtendido, TMunAtendido &municipio)
{
    municipio.cod_area.clear();
    db::Query &q = AbrePorChave(m_main, qryConsulta1,
                                QStringLiteral("select * from lprax076") + kChaveEquipe
                                    + QStringLiteral(" and cod_mun_atendido = :cod_mun_atendido"),
                                {{"cod_mun", codMun},
                                 {"cod_area", codArea},
                                 {"seq_equipe", seqEquipe},
                                 {"cod_mun_atendido", codMunAtendido}});
    if (!q.eof()) {
        const TCampos d(q);
        TMunAtendido &m = municipio;
        m.cod_mun = codMun;
        m.cod_area = codArea;
        m.seq_equipe = seqEquipe;
        m.cod_mun_atendido = codMunAtendido;
        m.data_atu = TextoRegistro(d, "data_atu");
        m.usuario = TextoRegistro(d, "usuario");
    }
    Encerra(m_main, q);
}

// Answers by cod_area whether the team has this support unit. Only the key, data_atu and usuario
// are filled: unidade_id and the address fields keep what the record held, so use LeUnidadeApoio
// on a row when those are wanted.
void TdmConsultas::BuscaUnidadeApoio(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                                     const QString &codEndcompl, TUnidadeApoio &unidade)
{
    unidade.cod_area.clear();
    db::Query &q = AbrePorChave(m_main, qryConsulta1,
                                QStringLiteral("select * from lprax095") + kChaveEquipe
                                    + QStringLiteral(" and cod_endcompl = :cod_endcompl"),
                                {{"cod_mun", codMun},
                                 {"cod_area", codArea},
                                 {"seq_equipe", seqEquipe},
                                 {"cod_endcompl", codEndcompl}});
    if (!q.eof()) {
        const TCampos d(q);
        TUnidadeApoio &u = unidade;
        u.cod_mun = codMun;
        u.cod_area = codArea;
        u.seq_equipe = seqEquipe;
        u.cod_endcompl = codEndcompl;
        u.data_atu = TextoRegistro(d, "data_atu");
        u.usuario = TextoRegistro(d, "usuario");
    }
    Encerra(m_main, q);
}

// Same contract as BuscaUnidadeApoio, with nu_embarcacao as the last key part. no_embarcacao and
// ds_comun_atendida are not written, even on a hit.
void TdmConsultas::BuscaEmbarcacaoApoio(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                                        const QString &nuEmbarcacao, TEmbarcacaoApoio &embarcacao)
{
    embarcacao.cod_area.clear();
    db::Query &q = AbrePorChave(m_main, qryConsulta1,
                                QStringLiteral("select * from lprax096") + kChaveEquipe
                                    + QStringLiteral(" and nu_embarcacao = :nu_embarcacao"),
                                {{"cod_mun", codMun},
                                 {"cod_area", codArea},
                                 {"seq_equipe", seqEquipe},
                                 {"nu_embarcacao", nuEmbarcacao}});
    if (!q.eof()) {
        const TCampos d(q);
        TEmbarcacaoApoio &b = embarcacao;
        b.cod_mun = codMun;
        b.cod_area = codArea;
        b.seq_equipe = seqEquipe;
        b.nu_embarcacao = nuEmbarcacao;
        b.data_atu = TextoRegistro(d, "data_atu");
        b.usuario = TextoRegistro(d, "usuario");
    }
    Encerra(m_main, q);
}

void TdmConsultas::CarregaInfoLprax035(const QString &noTabela, const QString &compChv1, const QString &compChv2,
                                       const QString &compChv3, TInfoLprax035 &info)
{
    // The whole record is reset instead of a single marker, so after a miss every field has its
    // default and nothing of an earlier entry remains. On a hit no_tabela is filled from the row
    // and can serve as the found test.
    info = TInfoLprax035();
    db::Query &q = AbrePorChave(m_main, qryConsulta1,
                                QStringLiteral("select * from lprax035 where no_tabela = :no_tabela and comp_chv1 = "
                                               ":comp_chv1 and comp_chv2 = :comp_chv2 and comp_chv3 = :comp_chv3"),
                                {{"no_tabela", noTabela},
                                 {"comp_chv1", compChv1},
                                 {"comp_chv2", compChv2},
                                 {"comp_chv3", compChv3}});
    if (!q.eof())
        LeInfoLprax035(TCampos(q), info);
    Encerra(m_main, q);
}

// ---------------------------------------------------------------------------
// The team cursor

bool TdmConsultas::AbreRlEquipes(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                                 const QString &unidadeId, bool paraGravacao)
{
    // Remembered for the whole walk: ProximaEquipeRl consults it for each team to decide whether
    // the stamp must be widened for a later save.
    m_equipesParaGravacao = paraGravacao;
    // The read begun here outlives the method when it returns true. It is ended by the
    // ProximaEquipeRl call that finds no team left, so a caller walks until cod_mun comes back
    // empty. When the method returns false the read has already been ended below.
    m_main.ReiniciaConsulta(true);
    // A team whose type is missing from the team types is still listed,
    // with an empty description: the editor must be able to open it.
    QString sql = QStringLiteral("select distinct a.*, b.ds_equipe from lprax037 a "
                                 "left join nprax046 b on b.tp_equipe = a.tp_equipe");
    // The unit takes precedence: if unidadeId is given, the team key is ignored. Otherwise codArea
    // decides whether the key is applied. With both empty there is no where clause and all teams
    // are listed, even if codMun was given, since codMun alone does not narrow the list.
    if (!unidadeId.isEmpty())
        sql += QStringLiteral(" where a.unidade_id = :unidade_id");
    else if (!codArea.isEmpty())
        sql += QStringLiteral(" where a.cod_mun = :cod_mun and a.cod_area = :cod_area and a.seq_equipe = :seq_equipe");
    // The sort column is part of a.*, as a select distinct requires of what it orders by. Teams
    // with the same nm_referencia come in no fixed order among themselves.
    sql += QStringLiteral(" order by a.nm_referencia");
    // All four values are handed over whichever branch was taken, although the statement names
    // none, one or three of them. A new condition therefore needs its parameter added to this list
    // as well.
    if (consultas::AbreRelatorio(qryConsultaRl1, sql,
                                 {{"unidade_id", unidadeId},
                                  {"cod_mun", codMun},
                                  {"cod_area", codArea},
                                  {"seq_equipe", seqEquipe}}))
        return true;
    qryConsultaRl1.close();
    m_main.ReiniciaConsulta(false);
    return false;
}

// Delivers the team under the cursor and then moves on, so the first call after AbreRlEquipes
// already returns the first team. The same record may be passed again for each team: its lists are
// overwritten in place by LeLista.
void TdmConsultas::ProximaEquipeRl(TEquipe &equipe)
{
    TEquipe &e = equipe;
    // An empty cod_mun is the sign that the walk is over, so it is cleared before anything can
    // return.
    e.cod_mun.clear();
    db::Query &rl = qryConsultaRl1;
    // Covers both a cursor past its last team and one that was never opened or is already closed.
    // Either way the query is closed and the read that AbreRlEquipes began is ended.
    if (!rl.isOpen() || rl.eof()) {
        rl.close();
        m_main.ReiniciaConsulta(false);
        return;
    }
    {
        const TCampos d(rl);
        // Taken from the cursor's current row, before the cursor moves. When the walk was opened
        // for saving, this value is the starting point of the wider stamp computed at the end of
        // the block.
        e.selo = SeloRegistro(rl, "lprax037");
        e.cod_mun = TextoRegistro(d, "cod_mun");
        e.cod_area = TextoRegistro(d, "cod_area");
        e.seq_equipe = TextoRegistro(d, "seq_equipe");
        e.co_equipe = TextoRegistro(d, "co_equipe");
        // The segment comes with the area: a team whose area row is gone
        // must not keep the segment of the team read before it.
        e.cd_segmento.clear();
        // Needs the municipality and area stored just above, and fills both the segment code and
        // the area description. The other look-ups of this block likewise follow the code they
        // describe.
        BuscaDescricaoArea(e.cod_mun, e.cod_area, e.cd_segmento, e.ds_area);
        e.unidade_id = TextoRegistro(d, "unidade_id");
        e.tp_equipe = TextoRegistro(d, "tp_equipe");
        e.ds_equipe = TextoRegistro(d, "ds_equipe");
        e.co_sub_tipo_equipe = TextoRegistro(d, "co_sub_tipo_equipe");
        BuscaDescricaoSubTipoEquipe(e.co_sub_tipo_equipe, e.ds_sub_tipo_equipe);
        e.nm_referencia = TextoRegistro(d, "nm_referencia");
        e.tp_pop_assist_quilomb = TextoRegistro(d, "tp_pop_assist_quilomb");
        e.tp_pop_assist_assent = TextoRegistro(d, "tp_pop_assist_assent");
        e.tp_pop_assist_geral = TextoRegistro(d, "tp_pop_assist_geral");
        e.tp_pop_assist_escola = TextoRegistro(d, "tp_pop_assist_escola");
        e.tp_pop_assist_Pronasci = TextoRegistro(d, "tp_pop_assist_Pronasci");
        e.tp_pop_assist_Indigena = TextoRegistro(d, "tp_pop_assist_Indigena");
        e.tp_pop_assist_ribeirinha = TextoRegistro(d, "tp_pop_assist_ribeirinha");
        e.tp_pop_assist_situacao_rua = TextoRegistro(d, "tp_pop_assist_situacao_rua");
        e.tp_pop_assist_priv_liberdade = TextoRegistro(d, "tp_pop_assist_priv_liberdade");
        e.tp_pop_assist_conflito_lei = TextoRegistro(d, "tp_pop_assist_conflito_lei");
        e.tp_pop_assist_adol_conf_lei = TextoRegistro(d, "tp_pop_assist_adol_conf_lei");
        e.dt_ativacao = TextoRegistro(d, "dt_ativacao");
        e.dt_desativacao = TextoRegistro(d, "dt_desativacao");
        e.cd_motivo_desativ = TextoRegistro(d, "cd_motivo_desativ");
        BuscaDescricaoMotivoDesativEquipe(e.cd_motivo_desativ, e.ds_motivo_desativ);
        e.cd_tp_desativ = TextoRegistro(d, "cd_tp_desativ");
        BuscaDescricaoTipoDesativEquipe(e.cd_tp_desativ, e.ds_tp_desativ);
        e.co_volk_uom = TextoRegistro(d, "co_volk_uom");
        e.nu_ch_amb_uom = TextoRegistro(d, "nu_ch_amb_uom");
        e.co_prof_wux_preceptor = TextoRegistro(d, "co_prof_wux_preceptor");
        e.co_volk_preceptor = TextoRegistro(d, "co_volk_preceptor");
        e.statusmov = TextoRegistro(d, "statusmov");
        // Before the lists: for the editor the stamp covers the members and
        // lists the team's save rewrites.
        if (m_equipesParaGravacao)
            e.selo = SeloParaGravacao(e.selo, "lprax037",
                                      {{"cod_mun", e.cod_mun}, {"cod_area", e.cod_area}, {"seq_equipe", e.seq_equipe}});
    }

    // One set of key values serves the team's five lists and its members. It is built from the
    // record, whose three fields were filled in the block above, so it cannot move before that
    // block.
    const consultas::Parametros chave = {{"cod_mun", e.cod_mun}, {"cod_area", e.cod_area}, {"seq_equipe", e.seq_equipe}};
    const QString onde = QStringLiteral(" where a.cod_mun = :cod_mun and a.cod_area = :cod_area and "
                                        "a.seq_equipe = :seq_equipe");
    // qryConsultaRel1 stays on the registry in the history consultation,
    // whose read transaction is then not running: it gets its own for the
    // team's lists.
    {
        // Lives until the end of this block and so covers the five lists read on qryConsultaRel1.
        // The query is closed as the last step inside the block, before this object goes away. A
        // further list on the same component belongs inside the braces.
        LeituraDoChamador leitura(qryConsultaRel1);
        // The left join keeps a link whose team type is unknown; its description is then empty. An
        // inner join would drop the link from the list, and the editor would show the team without
        // it.
        LeLista(*this, qryConsultaRel1,
                QStringLiteral("select a.*, b.ds_equipe from lprax059 a left join nprax046 b on b.tp_equipe = "
                               "a.tp_equipe_esf")
                    + onde + QStringLiteral(" order by a.cod_mun, a.cod_area"),
                chave, e.VinculosESF_NASF, &TdmConsultas::LeVincESF_NASFRl);
        // For each row the reader also looks up the establishment's name on qryConsulta1, which
        // leaves this list's position on qryConsultaRel1 undisturbed.
        LeLista(*this, qryConsultaRel1,
                QStringLiteral("select a.* from lprax077 a") + onde + QStringLiteral(" order by a.cod_mun, a.cod_area"),
                chave, e.VinculosNASF_Acad_Saude, &TdmConsultas::LeVincNASF_Acad_SaudeRl);
        LeLista(*this, qryConsultaRel1,
                QStringLiteral("select a.* from lprax076 a") + onde + QStringLiteral(" order by a.cod_mun, a.cod_area"),
                chave, e.MunicipiosAtendidos, &TdmConsultas::LeMunAtendido);
        // A support unit whose complementary address is gone is not listed.
        LeLista(*this, qryConsultaRel1,
                QStringLiteral("select a.*, b.identificacao, b.cd_tp_logr, b.logradouro, b.numero, b.bairro, "
                               "b.telefone, b.dt_ativacao from lprax095 a join lprax056 b on b.unidade_id = "
                               "a.unidade_id and b.cod_endcompl = a.cod_endcompl")
                    + onde + QStringLiteral(" order by a.cod_mun, a.cod_area, a.cod_endcompl"),
                chave, e.UnidadesApoio, &TdmConsultas::LeUnidadeApoio);
        LeLista(*this, qryConsultaRel1,
                QStringLiteral("select a.* from lprax096 a") + onde
                    + QStringLiteral(" order by a.cod_mun, a.cod_area, a.nu_embarcacao"),
                chave, e.EmbarcacoesApoio, &TdmConsultas::LeEmbarcacaoApoio);
        qryConsultaRel1.close();
    }

    // Members need their professional and their CBO.
    LeLista(*this, qryConsulta2,
            QStringLiteral("select a.*, b.nome_prof, b.cpf_prof, b.cod_cns, c.descricao from lprax038 a "
                           "join lprax018 b on b.prof_id = a.prof_id join nprax026 c on c.cod_cbo = a.cod_cbo")
                + onde + QStringLiteral(" order by b.nome_prof"),
            chave, e.Profissionais, &TdmConsultas::LeProfEquipeRl);
    // Extends the team condition by the professional only, not by the CBO. If the same prof_id
    // stood twice among the members with different CBOs, both entries would receive the same two
    // lists.
    const QString ondeMembro = onde + QStringLiteral(" and a.prof_id = :prof_id");
    // Runs after the member list is complete, and by reference, because the lists are stored
    // inside the members. A reused member still carries the lists of whoever held its place in the
    // previous team until LeLista overwrites and cuts them here, so this loop has to reach every
    // member. It uses qryConsultaRl2, apart from the query of the members.
    for (TProfEquipe &m : e.Profissionais) {
        const consultas::Parametros membro = {
            {"cod_mun", m.cod_mun}, {"cod_area", m.cod_area}, {"seq_equipe", m.seq_equipe}, {"prof_id", m.prof_id}};
        LeLista(*this, qryConsultaRl2, QStringLiteral("select a.* from lprax044 a") + ondeMembro, membro,
                m.AtendimentosComplementares, &TdmConsultas::LeVolkAtendCompProf);
        LeLista(*this, qryConsultaRl2, QStringLiteral("select a.* from lprax043 a") + ondeMembro, membro,
                m.CHDiferenciadas, &TdmConsultas::LeVolkCHDiferenciada);
        qryConsultaRl2.close();
    }
    qryConsulta2.close();
    // The cursor advances only after the team is complete, which lets the next call begin with the
    // end test. An error thrown while reading the lists skips this line and leaves the cursor on
    // the same team.
    rl.next();
}
