// The query data module, through which the registry is read. One instance
// (dmConsultas), created right after the main data module, whose
// connections and transactions its queries use, and kept to the end of the
// run. It holds the manager record of the installation, loaded at creation.
//
// Conventions of its routines:
// - Values from outside reach the statements as parameters (":name"); the
//   statement text itself is constant, apart from filter and order clauses
//   the routines choose themselves.
// - A routine that starts a read restarts the read transaction of the main
//   data module before its query (ReiniciaConsulta(true)) and ends it after
//   (ReiniciaConsulta(false)); routines said to run inside the caller's
//   read leave it alone.
// - Out-values are emptied first: a routine that finds nothing, or fails
//   inside its guard, gives empty texts.
// - A routine closes its query before it returns, except a report opener,
//   which leaves its cursor on the first row for its reader.
// - While a competence of the history consultation is chosen, the row
//   readers also read cmpt_ini, cmpt_fim and dt_hist.
#pragma once

#include "FbDatabase.h"
#include "uCampos.h"
#include "uPacoteXml.h"
#include "uQueryModel.h"
#include "uTipos.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <unordered_map>

class TdmMain;
class TCampos;
struct TComputador;
struct TUsuario;

// The manager that runs the installation: 29 texts. A field named after a
// PRAXGEST column carries that column.
struct TGestor {
    QString sigla_est;          // state (two letters)
    QString cod_mun;            // municipality code of the manager (six digits)
    QString regiao;             // health region
    QString distrito;           // sanitary district
    QString cnpjzoqwux;         // CNPJ registered in the outpatient system
    QString nomegestor;         // manager's name
    QString logradouro;         // street
    QString complement;         // address complement
    QString numero;             // number
    QString bairro;             // district of the address
    QString cep;                // postal code
    QString telefone;
    QString fax;
    QString email;
    QString indgestor;          // manager type code (BuscaDescricaoTipoGestor)
    QString indcadastr;         // "1" a manager, "2" an establishment
    QString email_gest;         // manager's e-mail
    QString indexporta;         // export indicator
    QString n_maquina;          // machine number
    QString prefixomaq;         // machine prefix (the set-up wizard stores the station key)
    QString indtipocad;         // "1" complete, "2" professionals only
    QString responsavel;        // person responsible (the set-up wizard: the administrator's login)
    QString SenhaResponsavel;   // no column: the administrator's password (set-up wizard only)
    QString Competencia;        // no column: a competence YYYYMM (the set-up wizard's first one)
    QString DescricaoTipoGestor; // no column: the name of the manager type
    QString EnviaBaseNacional;  // no column: "S" the manager sends its base to the national level itself
    QString cmpt_ini;           // history: first competence of the row version
    QString cmpt_fim;           // history: last competence of the row version
    QString dt_hist;            // history: date of the row version
};

// One consultation of an establishment's history (a tprax002 row): six
// texts in the table's column order, the date-time as text.
struct TTPRAX002 {
    QString cod_mun_gestor, volk_consulta, comp_consulta, dt_hr_consulta, nu_versao, usuario;
};

class TdmConsultas {
public:
    // Binds the queries to the main data module's connections as they stand
    // at design time (the registry database, except qryConsultaCep). Reads
    // nothing: DataModuleCreate loads the manager record.
    explicit TdmConsultas(TdmMain &main);
    ~TdmConsultas();
    TdmConsultas(const TdmConsultas &) = delete;
    TdmConsultas &operator=(const TdmConsultas &) = delete;

    // --- Creation and destruction ---
    // Creates the module's list, loads the manager record and registers the
    // reader of the current competence of the web-base catalogue. False when
    // the manager record could not be loaded: the program must end (no
    // message is shown).
    bool DataModuleCreate();
    // Frees the module's list and withdraws the competence reader.
    void DataModuleDestroy();

    // --- Files every station needs ---
    // True when ZARVO.INI, VOLK.GDB, VOLKH.GDB and CEP.GDB are all in the
    // program folder; else shows the message of the first one missing. Runs
    // before the module exists (the main data module's connection calls it).
    static bool VerificaArquivosNecessarios();

    // --- The manager record ---
    // Reloads the module's record from PRAXGEST (an empty table leaves it
    // empty but for Competencia, the current competence) and copies it out.
    // False when the read failed (logged); the record is then the emptied one.
    bool CarregaGestor(TGestor &gestor);
    // One PRAXGEST row of the dataset into the record; with `extras` also
    // responsavel and DescricaoTipoGestor. Runs inside the caller's read.
    void LeGestor(const db::Query &dados, bool extras, TGestor &gestor);
    // The manager row of a movement file (fields and the current row of its
    // packet) into the manager and machine records, all trimmed.
    void LeGestorComputador(const QList<packet::Field> &campos, const packet::Row &linha,
                            TGestor &gestor, TComputador &computador);
    void RetornaGestor(TGestor &gestor) const;
    void AtribuiGestor(const TGestor &gestor);
    void RetornaMunicipioGestor(QString &codMun) const;
    void RetornaUfGestor(QString &uf) const;
    void RetornaTipoGestor(QString &tipo) const;
    // PRAXGEST.indgestor / cod_mun as stored now, inside the caller's read.
    void BuscaIndGestorBase(QString &indGestor);
    void BuscaCodMunGestorBase(QString &codMun);
    // The name of a manager type code; empty for an unknown code.
    static void BuscaDescricaoTipoGestor(const QString &codigo, QString &descricao);

    // --- Competences ---
    // The latest competence of volkhist: YYYYMM, or MM/YYYY when formatted.
    // Inside the caller's read; any error leaves it empty.
    void BuscaCompetenciaAtual(bool formatado, QString &competencia);
    // The open competence (the volkhist row without a generation date);
    // with `transacaoPropria` the routine restarts and ends the read itself.
    void BuscaCompetenciaAberta(bool transacaoPropria, QString &competencia);
    // --- Closing of the competence (main window) ---
    // Every volkhist row in competence order: the last one with a generation
    // date gives the closed competence, the last one without the open one.
    // False when volkhist has no row or cannot be read.
    bool BuscaCompetenciasFechamento(QString &fechada, QString &aberta);

    // --- Version and control values of cprax000 ---
    // cprax000.versao (empty when the table has no row). The result is that
    // of ending the read; errors of the query itself propagate (db::Error).
    bool BuscaVersaoBase(QString &versao);
    // cprax000.dt_versao / dt_ultima_atu_sist deciphered ("dd/mm/yyyy");
    // empty when unreadable.
    void BuscaDataVersao(QString &data);
    void BuscaDataUltimaAtualizacao(QString &data);
    // cprax000.fl_leu_msg_versao is exactly "S".
    bool MensagemVersaoLida();
    // The date-time is later than cprax000.dt_ultimo_informe (a missing or
    // unreadable one counts as 31/12/1899, earlier than any real date).
    bool ExisteNovoInforme(const QDateTime &dataHora);
    // cprax000.fl_exigir_consistencia as stored, inside the caller's read.
    void BuscaFlExigirRozorovencia(QString &flag);

    // --- Station ---
    // LogConsist has no row for this station (no consistency window of the
    // library is open here).
    bool SemLogRozorovEstacao();

    // --- Places ---
    // nprax005.tp_envia_volk of the municipality, trimmed and upper-cased;
    // through the main data module's qryConsulta1, inside the caller's read.
    void BuscaTpEnviaVolk(const QString &codMun, QString &tpEnviaVolk);

    // --- Look-ups of places, postal codes, banks and users ---
    // Municipalities and states of nprax005 (a code whose digits 3 to 6 are
    // "0000" is a state), states of nprax013. Each runs inside the caller's
    // read and gives empty texts when nothing is found or the read fails
    // (logged). The "Municipio" ones leave the state rows out.
    void BuscaNomeMunicipio(const QString &codMun, QString &nomeMun);
    void BuscaNomeMunicipioOuEstado(const QString &codMun, QString &nomeMun);
    // The name trimmed, the state as stored.
    void BuscaNomeUfMunicipio(const QString &codMun, QString &nomeMun, QString &uf);
    void BuscaUfMunicipio(const QString &codMun, QString &uf);
    bool ExisteUf(const QString &uf);
    void BuscaDescricaoUf(const QString &uf, QString &descricao);
    // tp_pacto trimmed and upper-cased.
    void BuscaTpPacto(const QString &codMun, QString &tpPacto);
    // The trimmed tp_pleno_origem is "S".
    bool MunicipioPlenoOrigem(const QString &codMun);
    // The municipality code of the capital of the state (exact, upper-case
    // sigla); empty for any other text.
    static void BuscaCodigoCapital(const QString &uf, QString &codMun);
    // All columns of the municipality (state rows excluded), as stored. Only
    // cod_mun is emptied first: it stays empty when there is no row, and the
    // other fields then keep what they held. With `transacaoAberta` it runs
    // in the caller's read, else in a read of its own. False when the read
    // failed (logged).
    bool CarregaMunicipio(const QString &codMun, bool transacaoAberta, TMunicipio &municipio);
    // The municipality of a postal code (the postal-code database, the code
    // exactly as received) and, when found, that municipality's state.
    void BuscaMunicipioUfPorCep(const QString &cep, QString &codMun, QString &uf);
    // The municipality of a postal code ("-" removed, trimmed) when no
    // expected code is given or it equals the expected one. With `nome` or a
    // filter the municipality row decides instead: its cod_mun, or its
    // nome_mun with `nome`; filter "P" full management of origin only, "N"
    // none, "C" the state's capital only.
    void BuscaMunicipioPorCep(const QString &cep, const QString &codMunEsperado, QString &resultado, bool nome,
                              const QString &filtro);
    // Banks (lprax023) and agencies (lprax024), in a read of their own.
    // CarregaBanco empties cod_banco, descricao and data_atu first,
    // CarregaAgencia the first six fields (the sigla only when uf_agenc is
    // not empty). False when the read failed (logged).
    bool CarregaBanco(const QString &codBanco, TBanco &banco);
    bool CarregaAgencia(const QString &codBanco, const QString &numAgen, TAgencia &agencia);
    // The current row of a dataset into the record, trimmed; data_atu only
    // `comData`, the history fields while a history competence is chosen.
    // LeAgencia leaves sigla alone.
    void LeBanco(const TCampos &dados, bool comData, TBanco &banco);
    void LeAgencia(const TCampos &dados, bool comData, TAgencia &agencia);
    // nome_agenc as stored, in a read of its own.
    void BuscaNomeAgencia(const QString &codBanco, const QString &numAgen, QString &nomeAgenc);
    // The bank account of a maintainer (lprax005), inside the caller's read;
    // True only when bank, agency and account are all filled.
    bool BuscaContaMantenedora(const QString &cnpjMant, QString &codBanco, QString &numAgenc, QString &contaCc);
    // The users for the export: the count of usuarios; when there are any,
    // qryConsulta1 stays open on them with the read running. 0 when the
    // read cannot begin.
    int AbreListaUsuarios();
    // The current user of that list (values as stored, enciphered) with its
    // access codes; then moves to the next row.
    void ProximoUsuario(TUsuario &usuario);

    // --- Look-ups of establishments, professionals and reference codes ---
    // Each gives empty texts, False or 0 when nothing is found or the read
    // fails (logged). "Own": a read of its own; otherwise inside the
    // caller's read.
    void BuscaUnidadeId(const QString &volk, QString &unidadeId);             // own
    void BuscaUnidadeIdSemTransacao(const QString &volk, QString &unidadeId); // the query stays open
    void BuscaVolk(const QString &unidadeId, QString &volk);                  // own
    // By volk when it is given, else by unidade_id; as stored.
    void BuscaNomeEstabelecimento(const QString &volk, const QString &unidadeId, QString &nomeFanta);
    bool ExisteUnidade(const QString &unidadeId);
    bool BaseSemEstabelecimentos();
    // All establishments, or those of one managing municipality; the query
    // stays open.
    int ContaEstabelecimentos(const QString &codMunGest);
    int ContaEstabelecimentosMantenedora(const QString &cnpjMant);
    void BuscaRazaoSocialMantenedora(const QString &cnpjMant, QString &rSocial);
    // "DUPLA", "ESTADUAL", "MUNICIPAL" or empty, from the management levels
    // of the establishment's programmes.
    void BuscaTipoGestao(const QString &unidadeId, QString &tipoGestao);
    // cod_esfadm, "-" and the sphere's description.
    void BuscaEsferaAdmEstab(const QString &volk, QString &esferaAdm);
    // 1 not a teaching hospital, 2 its certificate ended before the open
    // competence, 3 a teaching hospital. A certificate that cannot be read
    // raises the database error (after logging it).
    int SituacaoHospitalEnsino(const QString &volk);
    bool ExisteHabilitacaoNacional();
    // The trade names of the establishments whose column of the kind (2 volk,
    // 3 cnpj, 4 cpf, 5 nome_fanta, 6 r_social, 8 cod_zoqwux) equals the value,
    // leaving out `unidadeIdExcluir` when given; another kind lists nothing.
    void ListaEstabelecimentosDuplicados(int tipo, const QString &valor, QStringList &lista,
                                         const QString &unidadeIdExcluir);
    // Deactivated establishments (all, or of one managing municipality) on
    // qryConsultaRl0, own read, kept open for the report reader when there
    // are rows.
    bool AbreRlEstabDesativados(const QString &codMunGest);
    // A decentralised base of the mobile emergency service (nprax083).
    void BuscaDescricaoBaseSamu(const QString &unidadeId, const QString &seqBase, QString &dsBase);
    void BuscaMunicipioBaseSamu(const QString &unidadeId, const QString &seqBase, QString &codMun);
    void BuscaProfissionalPorCpf(const QString &cpfProf, QString &nomeProf, QString &profId); // own
    void BuscaProfissionalPorIdentidade(const QString &codOrgEmis, const QString &numIdent, QString &cpfProf,
                                        QString &nomeProf);
    // By CPF when it is given, else by prof_id.
    void BuscaNomeProfissional(const QString &cpfProf, const QString &profId, QString &nomeProf);
    void BuscaCpfProfissional(const QString &profId, QString &cpfProf);
    bool ExisteVinculoProf(const QString &unidadeId, const QString &profId, const QString &codCbo,
                           const QString &indVinc, const QString &tpWuxNaoWux);
    // A community health agent of a minimum team who left more than 90 days
    // ago; in the given team only when its three key parts are all filled.
    bool ExisteAcsDesligado90Dias(const QString &codMun, const QString &codArea, const QString &seqEquipe);
    void BuscaDescricaoCbo(const QString &codCbo, QString &descricao);
    void BuscaDescricaoPrestador(const QString &codEsfadm, const QString &retenTrib, QString &dsPrest); // own
    // True when the schooling is one the occupation admits, when the
    // occupation has no row, and when the read cannot begin. Own read.
    bool ValidaEscolaridadeCbo(const QString &codCbo, const QString &codEscolar);
    // Own reads on the councils admitted per occupation (nprax048).
    bool ExisteConselhoCbo(const QString &cbo, const QString &codCrm);
    bool ValidaConselhoCbo(const QString &cbo, const QString &codCrm);
    // The parts of a six-character link code described; the kind gives
    // "Não Identificado" when unknown, the other two an empty text.
    void BuscaDescricaoVinculacao(const QString &indVinc, QString &descricao);
    void BuscaDescricaoTipoVinculo(const QString &indVinc, QString &descricao);
    void BuscaDescricaoSubVinculo(const QString &indVinc, QString &descricao);
    // The query stays open.
    void BuscaDescricaoTurnoAtendimento(const QString &codTurnat, QString &descricao);

    // --- Administration contracts and legal natures ---
    // Database errors go through to the caller (db::Error).
    // The legal nature of a CNPJ in the national base (nprax086).
    void BuscaNaturezaJuridicaCnpj(const QString &cnpj, QString &coNaturezaJur);
    void BuscaDescricaoNaturezaJuridica(const QString &coNaturezaJur, QString &dsNaturezaJur);
    // "NNN-N - description" of a four-character code.
    void FormataNaturezaJuridica(const QString &coNaturezaJur, QString &texto);
    // The company of nprax101 into the record; unchanged when there is none.
    void BuscaAdmContrato(const QString &nuCnpjAdm, TContratosAdm &contrato);
    // Another company whose contract with the establishment is still in
    // force today; empty when none.
    void BuscaOutroContratoAdmVigente(const QString &unidadeId, const QString &cnpj, QString &outroCnpj);
    // The stored contracts (lprax092) of one administrator company, in the
    // order the database gives them; dates as "dd/mm/yyyy". Raises on a
    // database error.
    QList<THistoricoContratos> CarregaContratosEmpresa(const QString &nuCnpjAdm);
    // Report openers: True when the cursor holds a row (then left open).
    bool AbreRlAdmContrato(const QString &nuCnpjAdm, bool filtra, const QString &coMunicipio);
    bool AbreRlContratosPorCnpjEstab(const QString &unidadeId);
    bool AbreRlContratosPorCnpj();
    bool AbreRlContratosPorCnpjDetalhe(const QString &nuCnpjAdm, const QString &unidadeId);
    bool AbreRlConvenioContratoTcep(const QString &unidadeId, const QString &codMunGest);
    bool AbreRlConvenioContratoTcepDetalhe(const QString &unidadeId, const QString &codMun);

    // --- Link requests, justifications and link reports ---
    // Inside the caller's read; database errors go through (db::Error). A
    // link is unidade_id, prof_id, cod_cbo, tp_wux_nao_wux and ind_vinc.
    void BuscaStHabilitadoVinculo(const QString &indVinc, QString &stHabilitado);
    void BuscaStSolicitaCnpjVinculo(const QString &indVinc, QString &stSolicitaCnpj);
    void BuscaConceitoVinculo(const QString &indVinc, QString &dsConceito);
    // The first module (teams, therapeutic residences, their professionals,
    // reception units, psychosocial care, residential regime) that holds a
    // row of the link; a blank link code or WUX flag matches any. A team
    // hit also gives the member's leaving date.
    bool VinculoUsadoEmModulos(const QString &unidadeId, const QString &profId, const QString &codCbo,
                               const QString &tpWuxNaoWux, const QString &indVinc, QString &modulo,
                               QString &dtDesligamento);
    // A health-card number awaiting correction for the professional.
    bool BuscaCnsNaoCorrigido(const QString &profId, QString &coCns);
    // The national request to end the link with the highest sequence.
    bool BuscaSolicitacaoDesligamento(const QString &unidadeId, const QString &profId, const QString &codCbo,
                                      const QString &tpWuxNaoWux, const QString &indVinc, QString &nuSeqDesliga,
                                      QString &dtCadastro, QString &dsJustificativa);
    // The latest justification for not ending the link (of that request when
    // a sequence is given).
    void BuscaJustificativaNaoDesligamento(const QString &unidadeId, const QString &profId, const QString &codCbo,
                                           const QString &tpWuxNaoWux, const QString &indVinc,
                                           const QString &nuSeqSolicita, QString &dsJustificativa);
    // One lprax097 row (of an incoming movement file) into the record.
    void LeJustificativaNaoDesligamento(const TCampos &dados, TJustificativa_NaoDesligVincProf &justificativa);
    // Report openers: True when the cursor holds a row (then left open).
    bool AbreRlProfPorEstabPorCbo(const QString &unidadeId, const QString &codMunGest, const QString &codCbo);
    bool AbreRlProfPorEstabPorCboDetalhe(const QString &unidadeId, const QString &codMunGest,
                                         const QString &codCbo);
    bool AbreRlProfDesligadosEquipe(const QString &unidadeId, const QString &codMunGest);
    bool AbreRlProfDesligadosEquipeDetalhe(const QString &unidadeId, const QString &codMun);
    bool AbreRlProfDesligadosEstab(const QString &unidadeId, const QString &codMunGest, const QString &cpfProf);
    bool AbreRlProfDesligadosEstabDetalhe(const QString &unidadeId, const QString &cpfProf);
    bool AbreRlJustificativasPorProfNaoDeslVinc(const QString &profId);
    bool AbreRlJustificativasPorProfNaoDeslVincDetalhe(const QString &profId);

    // --- Professionals: row readers, the loader with its link lists, the
    //     professionals report cursor ---
    // Row readers: the current row of a query or a packet row of a movement
    // file into the record, replacing it whole; trimmed; dates
    // "dd/mm/yyyy"; the history fields only while a competence of the
    // history consultation is chosen; Inalterado True. They neither move nor
    // close the row's source. A column the row lacks raises db::Error (only
    // st_cns_corrigido may be missing: it then stays empty).
    // prof_idNovo = prof_id; nome_pais and NomePaisResid are the names of the
    // two country codes; the lists come back empty.
    void LeProfissional(const TCampos &dados, TProfissional &profissional);
    // With `juncao` also the establishment, CBO and entry-date values of the
    // link-list statement (volk, Nome_Fanta, StatusMovEst, Descricao,
    // tp_cbo_saude). tp_preceptor and tp_residente are "2" when empty.
    void LeVinculoProf(const TCampos &dados, bool juncao, TVinculoProf &vinculo);
    void LeVinculoDesligProf(const TCampos &dados, bool juncao, TVinculoDesligProf &vinculo);
    // With `comSequencia` also sq_justificativa (the log rows of lprax075).
    void LeJustificativaProf(const TCampos &dados, bool comSequencia, TJustificativaProf &justificativa);
    // The current row of qryConsultaRl1 into the module's professional with
    // empty lists; with `comListas` its lists are loaded (of one
    // establishment when `unidadeId` is given).
    void LeProfissionalAtual(bool comListas, const QString &unidadeId);
    // The links and ended links of the module's professional (nothing when
    // its nome_prof is empty), of one establishment when `unidadeId` is
    // given, each list in one pass in the order the database gives.
    // Inside the caller's read. A link needs its establishment and CBO rows,
    // an ended link also its leaving reason (inner joins). An error while a
    // list is filled is logged, empties nome_prof and leaves the rest of
    // that list out; errors of the statements themselves raise db::Error.
    void CarregaVinculosProfissional(const QString &unidadeId);
    // A copy of the professional of `profId` (by `cpf` when the key is
    // empty: the first row the database gives), with the lists when asked;
    // prof_id and nome_prof empty when there is none. With
    // `transacaoAberta` inside the caller's read, else in its own. Database
    // errors raise db::Error.
    TProfissional CarregaProfissional(const QString &profId, const QString &cpf, bool comListas,
                                      bool transacaoAberta);
    // The professionals cursor on qryConsultaRl1, by name: of the links of
    // an establishment, of the establishments of a managing municipality,
    // of a CPF or of a key (the first given of these), else every
    // professional with a name. `tipo` "1" with a WUX link, "2" with a
    // non-WUX link, "3" without links, "4" whose CPF another key shares.
    // False, with nothing open, when the read cannot restart or no row
    // comes. Database errors raise db::Error.
    bool AbreRlProfissionais(const QString &unidadeId, const QString &codMunGest, const QString &cpf,
                             const QString &profId, const QString &tipo);
    // A copy of the cursor's next professional with the lists (only those of
    // `unidadeId` when given); at the end nome_prof comes back empty and the
    // read is ended.
    TProfissional ProximoProfissionalRl(const QString &unidadeId);
    // The report row of the cursor's next professional: codigo cpf_prof,
    // nome cod_cns, info1 nome_prof, as stored (untrimmed); at the end
    // codigo comes back empty, the cursor is closed and the read left
    // running.
    TInfoRl LeRlProfSemVinc();

    // --- Look-ups of links, occupations and councils ---
    // Nothing is caught: database errors reach the caller as db::Error. A
    // value that matches nothing gives an empty text or False. Inside the
    // caller's read unless said otherwise (with none running, the
    // component's own transaction serves that one read). The registry
    // database always, also in the history consultation, but for the
    // module's qryConsulta1.
    // prof_id (untrimmed) of the first professional of the CPF with a link
    // of that CBO at the establishment; own read (empty when it cannot
    // restart).
    void BuscaProfIdPorCpfVinculo(const QString &cpf, const QString &unidadeId, const QString &codCbo,
                                  QString &profId);
    // tp_cbo_saude is exactly "S"; own read.
    bool CboDeSaude(const QString &codCbo);
    // A health occupation (tp_cbo_saude "S") that is regulated (st_cbo_regula "S").
    bool CboRegulamentado(const QString &codCbo);
    void BuscaDescricaoMotivoDesligamento(const QString &cdMotivoDeslig, QString &dsMotivoDeslig);
    // A professional of exactly that name exists.
    bool ExisteNomeProfissional(const QString &nomeProf);
    // The professional of the CPF has a link at the establishment with CBO
    // 131205 (clinical director), or, without `diretorClinico`, with another CBO.
    bool VinculoResponsavelValido(const QString &unidadeId, const QString &cpf, bool diretorClinico);
    // The CPF is in the national base of more than 168 weekly hours
    // (nprax068), of more than five private links (nprax075), of
    // family-health professionals in more than three establishments (nprax077).
    bool ProfCargaHorariaAcima168(const QString &cpf);
    bool ProfMais5VincPriv(const QString &cpf);
    bool ProfEsfMais3Estab(const QString &cpf);
    // The manager keys of the CPF's rows of the base of two public links
    // (nprax078) or of more than two (nprax071): "01"; "02" and the state
    // part of the municipality; "03" and the municipality. The list is
    // emptied first; True when the CPF has a row.
    bool CarregaGestoresProfComDoisVinc(const QString &cpf, QStringList &gestores);
    bool CarregaGestoresProfMais2VincPubl(const QString &cpf, QStringList &gestores);
    // The physician of the council state and number (nprax076); a number
    // that is a whole number is looked up without its leading zeros.
    void BuscaNomeMedicoCrm(const QString &ufCrm, const QString &nuCrm, QString &noMedico);
    // ds_justificativa (untrimmed) of the justification of the professional
    // at the establishment for the article ("3" or "5"); on qryConsulta1.
    void BuscaJustificativaPort134(const QString &unidadeId, const QString &profId, const QString &flArtigoPort,
                                   QString &dsJustificativa);
    // The professional has a justification (lprax074); on qryConsulta1.
    bool ProfTemJustificativaPort134(const QString &profId);

    // --- Establishments: competence clause, row and satellite readers,
    // whole-establishment loaders and counts, satellite loaders ---
    // The competence clause of the history consultation for the aliases of
    // the mode (1 to 7); empty outside the consultation or for another mode.
    // The competence is not in the text: the clause names the parameter
    // ParametroCompetencia, which AtribuiCompetenciaHistorico binds.
    static constexpr const char *ParametroCompetencia = "cmpt_historico";
    QString FiltroCompetenciaHistorico(int modo) const;
    // Binds the chosen competence to the query when its text names the
    // parameter of the clause (does nothing otherwise).
    void AtribuiCompetenciaHistorico(db::Query &consulta) const;
    // The statement of that text kept for the component: bound to the
    // component's database and transaction as they are now, closed, with
    // its parameters as last set. Its preparation is kept from one call to
    // the next until the component is re-bound to another database (the
    // history switch), so a loader that runs for establishment after
    // establishment prepares each of its texts once.
    db::Query &Comando(db::Query &componente, const QString &sql);
    // A kept statement on the registry whatever the history switch, for the
    // reference tables that the history database does not hold (nprax065,
    // nprax085, nprax089, nprax096, nprax097). Open it inside a
    // LeituraDoChamador on it: in the history consultation the registry's
    // read transaction may not be running.
    db::Query &ComandoCadastro(const QString &sql);
    // The stamp of a record that a save may follow (uSeloRegistro): the
    // stamp of its row `seloRegistro` with the stored rows that a save of a
    // record of `tabela` under `chave` rewrites, read now on the registry. A
    // version of the history consultation keeps its row's stamp alone; a
    // record whose rows could not be read (logged) gets a stamp that no save
    // takes as current. Take it before the record's lists are read:
    // a list that changes in between then fails the save instead of being
    // written back as it was.
    QString SeloParaGravacao(const QString &seloRegistro, const char *tabela,
                             const QList<std::pair<const char *, QString>> &chave);

    // The establishment row (all lprax004 columns) with its derived texts.
    TEstabelecimento LeEstabelecimento(const TCampos &dados);
    // Satellite rows; each fills the element given.
    void LeAtendimentoPrestado(const TCampos &dados, TAtendimentoPrestado &item);
    void LeGestao(const TCampos &dados, TGestao &item);
    void LeInstalacaoFisica(const TCampos &dados, TInstFisAssist &item);
    void LeServicoApoio(const TCampos &dados, TSrvApoio &item);
    void LeServicoEspecializado(const TCampos &dados, TSrvEspecializado &item);
    void LeComissao(const TCampos &dados, TComissao &item);
    void LeEquipamento(const TCampos &dados, TEquipamento &item);
    void LeRejeito(const TCampos &dados, TRejeito &item);
    void LeServicoReferenciado(const TCampos &dados, TSrvReferenciado &item);
    void LeLeito(const TCampos &dados, TLeito &item);
    void LeCooperativa(const TCampos &dados, TCooperativa &item);
    void LeResidenciaTerapeutica(const TCampos &dados, TResidenciaTerapeutica &item);
    void LeContaCorrente(const TCampos &dados, TContaCorrente &item);
    void LeInfraEstrutura(const TCampos &dados, TInfraEstrutura &item);
    void LeEnderecoComplementar(const TCampos &dados, TEnderecoComplementar &item);
    void LeAldeiaPoloBase(const TCampos &dados, TAldeiaPoloBase &item);
    void LeHabilitacao(const TCampos &dados, THabilitacao &item);
    void LeRegraContratual(const TCampos &dados, TRegraContratual &item);
    void LeGestaoMetas(const TCampos &dados, TGestaoMetas &item);
    void LeAdesao(const TCampos &dados, TAdesao &item);
    void LeIncentivo(const TCampos &dados, TIncentivos &item);
    void LeSubTipoUnidade(const TCampos &dados, TSubTipoUnidade &item);
    void LeQuimioterapia(const TCampos &dados, TQuimioterapia &item);
    void LeHemoterapia(const TCampos &dados, THemoterapia &item);
    void LeDialise(const TCampos &dados, TDialise &item);
    // nprax018.descricao of the classification of the service; untrimmed.
    void BuscaDescricaoClassificacao(const QString &codServico, const QString &codClass, QString &descricao);
    // lprax056.identificacao of the establishment's complementary address.
    void BuscaIdentificacaoEndCompl(const QString &unidadeId, const QString &codEndCompl,
                                    QString &identificacao);

    // The whole establishment of that key, in its own read transaction.
    TEstabelecimento BuscaEstabelecimento(const QString &unidadeId);
    // The same; modo 2 (alter) and 3 (delete) also take the in-use mark;
    // with transacaoAberta the caller's read transaction is used.
    TEstabelecimento CarregaEstabelecimentoPorId(const QString &unidadeId, int modo, bool transacaoAberta);
    // Counts the satellite rows of the current establishment and sizes its
    // lists.
    void CarregaInfoUnidade();
    // The report cursor of active establishments (each filter may be empty).
    bool AbreRlEstabelecimentos(const QString &unidadeId, const QString &codMunGest, const QString &cnpjMant);
    TEstabelecimento ProximoEstabelecimentoRl(int modulo);
    TEstabelecimento CarregaEstabelecimento(int modulo, bool encerraTransacao);
    void BuscaNomeEstabTerceiro(const QString &volk, QString &nome);
    void CarregaListaProgramas(const QString &codProg, const QString &tpProg, QStringList &lista);

    // Satellite loaders of the current establishment (lists sized by
    // CarregaInfoUnidade) with their row readers.
    void CarregaContratos();
    void LeContrato(const TCampos &dados, TContrato &item);
    void CarregaRepresentantesLegais();
    void LeRepresentanteLegal(const TCampos &dados, TRepresentanteLegal &item);
    void CarregaHabilitacoesMunicipio();
    void LeHabilitacaoMunicipio(const TCampos &dados, THabilitacaoMunicipio &item);
    void CarregaOrganizacoesParceiras();
    void LeOrganizacaoParceira(const TCampos &dados, TOrganizacaoParceira &item);
    void CarregaPontosTelessaude();
    void LePontoTelessaude(const TCampos &dados, TPontoTelessaude &item);
    void CarregaCentraisRegulacao();
    void LeCentralRegulacao(const TCampos &dados, TCentralRegulacao &item);
    void CarregaSamu();
    void LeSamu(const TCampos &dados, TSamu &item);

    // --- Establishment satellite queries ---
    // List loaders of the module's current establishment (Estabelecimento).
    // Each runs inside the caller's read transaction, does nothing when the
    // key is empty or its list has no preset length, fills the preset
    // elements in query order and never changes a list's length. The
    // reference tables are joined outer: a satellite row whose code is
    // missing from its reference table is still read (with empty
    // descriptions), since a save rewrites every satellite table from the
    // record. Errors of the queries and readers pass as db::Error.
    void CarregaAtendimentosPrestados();
    void CarregaGestoes();
    void CarregaInstalacoesFisicas();
    void CarregaServicosApoio();
    void CarregaServicosEspecializados();
    void CarregaComissoes();
    void CarregaEquipamentos();
    void CarregaRejeitos();
    void CarregaLeitos();
    void CarregaCooperativas();
    void CarregaContasCorrentes();
    void CarregaInfraEstrutura();
    void CarregaResidenciasTerapeuticas();
    void CarregaEnderecosComplementares();
    void CarregaAldeiasPoloBase();
    void CarregaHabilitacoes();
    void CarregaRegrasContratuais();
    void CarregaIncentivos81();
    void CarregaIncentivos82();
    void CarregaGestoesMetas();
    void CarregaAdesoes();
    void CarregaSubTiposUnidade();
    // The three services an establishment has at most once, each with the
    // services it refers to third parties (lprax019). Referenced services of
    // an establishment without the service row stay counted but empty. A
    // failure while reading the chemotherapy row empties the current key.
    void CarregaQuimioterapia();
    void CarregaHemoterapia();
    void CarregaDialise();

    // --- Reception units, psychosocial care, residential regime,
    //     evaluations, administration contracts and opening hours ---
    // List loaders of the current establishment, as those above.
    void CarregaUnidadesAcolhimento();
    void CarregaUnidRegionaisAcolhimento();
    void CarregaAtencaoPsicossocial();
    void CarregaRegimeResidencial();
    void CarregaAvaliacoes();
    void CarregaContratosAdm();
    void CarregaHorariosFuncionamento();
    // Row readers: the current row of a query or a packet row into the
    // record, trimmed; the history fields only while a competence of the
    // history consultation is chosen. They neither move nor close the row's
    // source.
    void LeUnidadeAcolhimento(const TCampos &dados, TUnidadeAcolhimento &unidade);
    void LeUnidRegionalAcolhimento(const TCampos &dados, TUnidRegional_Unid_Acol &regional);
    void LeAtencaoPsicossocial(const TCampos &dados, TAtencaoPsicossocial &atencao);
    void LeUnidRegionalAtenPsico(const TCampos &dados, TUnidRegional_Aten_Psico &regional);
    void LeRegimeResidencial(const TCampos &dados, TRegimeResidencial &regime);
    void LeUnidRegionalRegimeResid(const TCampos &dados, TUnidRegional_RegimeResid &regional);
    // With `comDataAtu` data_atu is read, without it emptied.
    void LeAvaliacao(const TCampos &dados, TAvaliacao &avaliacao, bool comDataAtu);
    void LeContratoAdm(const TCampos &dados, THistoricoContratos &contrato, bool comDataAtu);
    void LeHorarioFuncionamento(const TCampos &dados, THorarioFuncionamento &horario);
    // Look-ups of those readers, inside the caller's read; each empties its
    // output first and leaves it empty when nothing is found.
    // nprax087: razao social " / " fantasy name of the NGO.
    void BuscaNomeOng(const QString &cnpj, QString &nome);
    // nprax082: trade name of an establishment of the national base.
    void BuscaNomeEstabNacional(const QString &volk, QString &nome);
    // nprax088: the reference psychosocial centre of a residential-regime
    // module: NomeCapsReferencia, CpfProfCapsReferencia,
    // NomeProfCapsReferencia, CargaHorariaCapsReferencia,
    // CnsProfCapsReferencia, EmailCapsReferencia and TelefoneCapsReferencia.
    void BuscaCapsReferencia(const QString &volk, TRegimeResidencial &regime);
    // nprax101: name and legal-nature code of an administration company.
    void BuscaNomeEmpresaAdm(const QString &cnpj, QString &nome);
    void BuscaNaturezaJuridicaEmpresaAdm(const QString &cnpj, QString &codigo);

    // --- Maintainers (lprax005) ---
    // The current row into the record, trimmed (cnpj_mantnovo = cnpj_mant,
    // NomeMunicipio looked up); the row may be a query's or a movement
    // file's packet row.
    void LeMantenedora(const TCampos &dados, TMantenedora &mantenedora);
    // The maintainer of a CNPJ (in the history consultation the version
    // valid in the chosen competence); cnpj_mant empty when there is none.
    // Inside the caller's read; errors pass as db::Error.
    TMantenedora BuscaMantenedora(const QString &cnpj);
    // The administrative sphere of the maintainer's establishments when they
    // all share one and it is "02" or "03"; else empty.
    QString BuscaEsferaAdmMantenedora(const QString &cnpj);
    // The current establishment's maintainer list: one element when its
    // cnpj_mant has a row, else left as it is. Inside the loader's read.
    void CarregaMantenedoraEstab();

    // --- Teams, residence professionals, validity base, cooperatives and
    //     programmes (what the whole-establishment loader needs of them) ---
    // The teams of the current establishment into its preset team list, in
    // key order, each with its family-health links, health-gym links,
    // served municipalities, support units, support boats and members (with
    // their differentiated workloads and complementary attendance, and the
    // summary fields of both). Inside the loader's read; does nothing when
    // the key is empty or the list has no preset length. Values untrimmed
    // but for the team row's; no element is marked unchanged.
    void CarregaEquipesEstabelecimento();
    // The therapeutic-residence professionals of the current establishment
    // into its preset list (LeProfResTerap), ordered by residence and name.
    // A professional whose CBO is missing from the CBO table is still read.
    void CarregaProfResTerapEstabelecimento();
    // One lprax047 row joined to its residence, professional and CBO
    // (nm_referencia, cpf_prof, nome_prof, cod_cns, ds_cbo), trimmed.
    void LeProfResTerap(const TCampos &dados, TProfResTerap &ProfResTerap);
    // Description look-ups of teams and territory, inside the caller's read;
    // each empties its output first (BuscaDescricaoArea only ds_area) and
    // gives the trimmed value when a row exists.
    void BuscaDescricaoSegmento(const QString &codMun, const QString &cdSegmento, QString &dsSegmento);
    void BuscaTipoSegmento(const QString &codMun, const QString &cdSegmento, QString &tpSegmento);
    void BuscaDescricaoArea(const QString &codMun, const QString &codArea, QString &cdSegmento, QString &dsArea);
    void BuscaDescricaoSubTipoEquipe(const QString &coSubTipoEquipe, QString &dsSubTipoEquipe);
    void BuscaDescricaoMotivoDesativEquipe(const QString &cdMotivoDesativ, QString &dsMotivoDesativ);
    void BuscaDescricaoTipoDesativEquipe(const QString &cdTpDesativ, QString &dsTpDesativ);
    // The weekly hours of the lprax021 link of that key: outpatient,
    // hospital and other (only the outpatient one is emptied first).
    void BuscaCargaHorariaVinculo(const QString &unidadeId, const QString &profId, const QString &codCbo,
                                  const QString &indVinc, const QString &tpWuxNaoWux, QString &cgHoraAmb,
                                  QString &cgHoraHosp, QString &cgHoraOutr);
    // Their sum as a whole number; empty when one of them is no whole number.
    void BuscaCargaHorariaTotalVinculo(const QString &unidadeId, const QString &profId, const QString &codCbo,
                                       const QString &indVinc, const QString &tpWuxNaoWux, QString &cargaHoraria);
    // The establishment's row of the validity base (lprax057) for the
    // current competence: municipality, management type and status, as
    // stored, only when the status is "1" to "4" (all three empty
    // otherwise). Inside the caller's read; errors pass as db::Error.
    void BuscaStatusValidadeEstab(const QString &volk, QString &codMun, QString &tpGestao, QString &statusEstab);
    // Nome_Fanta of the cooperatives base (lprax062), untrimmed; empty when none.
    void BuscaNomeCooperativa(const QString &volk, QString &nome);
    // co_criterio_lotacao of the Mais Médicos allocation (nprax097) of the
    // establishment; empty when none. Read from the registry also in the
    // history consultation (the history database has no such table).
    void BuscaCriterioLotacao(const QString &volk, QString &criterio);
    // The lprax021 link of that key has tp_residente '1' (false without a link).
    bool ProfResidente(const QString &unidadeId, const QString &profId, const QString &codCbo,
                       const QString &indVinc, const QString &tpWuxNaoWux);
    // The CPF is on the PROVAB (nprax089) or Mais Médicos (nprax096) list:
    // its municipality (emptied first), adhesion date and profile (written
    // only when found). Read from the registry, as BuscaCriterioLotacao.
    bool BuscaProfProvab(const QString &cpf, QString &coMunicipio, QString &dtAdesao, QString &perfil);
    bool BuscaProfMaisMedicos(const QString &cpf, QString &coMunicipio, QString &dtAdesao, QString &perfil);

    // --- Look-ups of establishments, teams, places and national bases ---
    // Nothing is caught: database errors reach the caller as db::Error. A
    // value that matches nothing gives an empty text, False or 0. "Own": a
    // read of its own (restarted before, ended after, the restart's result
    // not tested); otherwise inside the caller's read.
    void BuscaDescricaoTipoUnidade(const QString &tpUnidId, QString &descricao);
    void BuscaTipoUnidade(const QString &unidadeId, QString &tpUnidId);
    void BuscaDescricaoMotivoDesativacao(const QString &cdMotivoDesab, QString &dsMotivoDesab);
    bool EstabelecimentoDesativado(const QString &volk);
    bool EstabelecimentoNotificante(const QString &volk);
    // The establishments of the CPF (with that street and number) or, with a
    // blank CPF, of the CNPJ: their count; volk and unidade_id of the only
    // one, both empty when none or more than one. Own.
    int BuscaEstabPorCpfCnpj(const QString &cpf, const QString &cnpj, const QString &logradouro,
                             const QString &numero, QString &volk, QString &unidadeId);
    void BuscaRazaoSocialTerceiro(const QString &volk, QString &razaoSocial);                              // own
    bool ExisteServicoTerceiro(const QString &volk, const QString &codServico, const QString &codClass); // own
    // The village, its base pole and its DSEI as shown ("UF - code - name -
    // ..."); all empty when there is none. Own.
    void BuscaAldeia(const QString &codMunAldeia, const QString &cdAldeia, QString &aldeia, QString &poloBase,
                     QString &dsei);
    void BuscaPoloBase(const QString &codMunPolo, const QString &codPolo, QString &poloBase, QString &dsei); // own
    bool MunicipioSedeConsorcio(const QString &codMun); // own
    bool MunicipioPronasci(const QString &codMun);      // own
    bool MunicipioAdesaoPse(const QString &codMun);     // own
    bool MunicipioAmazoniaLegal(const QString &codMun);
    bool MunicipioPermiteEquipeEese(const QString &codMun);
    // The municipality's last base sent is of the open competence or later.
    bool MunicipioEnviouBaseCompetencia(const QString &codMun);
    // The competence "MM/YYYY" is the open one or later.
    bool CompetenciaVigente(const QString &competencia);
    bool EquipeValidaBrasil(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                            const QString &volk); // own
    // The team is not waiting for consistency (also when it has no row). Own.
    bool EquipeConsistida(const QString &codMun, const QString &codArea, const QString &seqEquipe);
    // The establishment is linked to a team as a health gym: its unidade_id.
    bool EstabVinculadoEquipe(const QString &volk, QString &unidadeId);
    // Some establishment (of `unidadeId`, of the team key `chave` when
    // given) has exactly one criticism 0500. The query stays open.
    bool ExisteCritica0500(const QString &unidadeId, const QString &chave);
    // The manager is a municipal one or the Federal District's.
    bool GestorMunicipalOuDF() const;
    // The team-deactivation reasons as two parallel lists (codes; "code-
    // description" trimmed and upper-cased); reason 03 only with `comMotivo03`.
    void CarregaMotivosDesativacaoEquipe(bool comMotivo03, QStringList &codigos, QStringList &nomes);
    // The teams of the areas of a segment into the record's EquipesSegmento,
    // by area. Own.
    void CarregaEquipesSegmento(const QString &codMun, const QString &cdSegmento, TEquipe &equipe);
    void LeEquipeSegmento(const TCampos &dados, TEquipesSegmento &equipeSegmento);

    // --- Team and territory checks; team and territory report cursors ---
    // Nothing is caught: database errors reach the caller as db::Error.
    // Those marked "own" restart the read before (result not tested) and end
    // it after; the others run inside the caller's read. Each closes its
    // query, but the report openers, which leave their cursor on the first
    // row (closed when empty where said).
    bool ExisteAreaSegmento(const QString &codMun, const QString &cdSegmento); // own
    // Only teams of the team types of areas count.
    bool ExisteEquipeArea(const QString &codMun, const QString &codArea); // own
    bool ExisteAgenciaBanco(const QString &codBanco);                    // own
    // Which registries use the agency: "mantenedora(s)", then
    // " estabelecimento(s)", then " profissional(is)", for those that do
    // (so it begins with a blank when no maintainer uses it). Own.
    void BuscaUsoAgencia(const QString &codBanco, const QString &numAgenc, QString &uso);
    bool ExisteEstabNaoConsistido(); // own
    void BuscaMunicipioGestorEstab(const QString &unidadeId, QString &codMunGest); // own
    // A blank classification checks the service alone.
    bool ExisteServicoEstab(const QString &unidadeId, const QString &codServico, const QString &codClass);
    bool ExisteVinculoEstab(const QString &unidadeId, const QString &profId);
    void BuscaMensagem(const QString &codMens, QString &mensagem);
    // A team professional of the national list with that CPF and CBO in
    // another municipality: "code - name" of the municipality and "volk -
    // name" of the establishment of the first; both kept when there is none.
    bool BuscaProfEquipeOutroMunicipio(const QString &cpfProf, const QString &codCbo, const QString &codMun,
                                       QString &municipio, QString &estabelecimento);
    // The team reports. Of the filters the first given, in the order cod_mun,
    // unidade_id, tp_equipe (where the routine filters on it), cd_segmento
    // (with the segment's municipality), decides; the others are ignored.
    bool AbreRlTotEquipesPorTipo(const QString &codMun, const QString &cdSegmento, const QString &codMunSegmento,
                                 const QString &unidadeId, const QString &tpEquipe);
    // Teams of the type assisting the population of the kind ("quilomb",
    // "assent", any other: the general population).
    void ContaPopAssistEquipes(const QString &codMun, const QString &cdSegmento, const QString &codMunSegmento,
                               const QString &unidadeId, const QString &tipoPop, const QString &tpEquipe,
                               QString &total);
    bool AbreRlTotCboEquipes(const QString &codMun, const QString &cdSegmento, const QString &codMunSegmento,
                             const QString &unidadeId, const QString &tpEquipe);
    int ContaProfOutraEquipe(const QString &codMun, const QString &cdSegmento, const QString &codMunSegmento,
                             const QString &unidadeId, const QString &tpEquipe, const QString &codCbo);
    bool AbreRlProfPorEquipe(const QString &codMun, const QString &cdSegmento, const QString &codMunSegmento,
                             const QString &unidadeId, const QString &tpEquipe);
    // The members of one team with the hours of their link; a professional
    // without any link with zero hours, one whose links all differ is left out.
    bool AbreRlProfPorEquipeMembros(const QString &codMun, const QString &codArea, const QString &seqEquipe);
    bool AbreRlSegmentos();
    bool AbreRlAreas();

    // --- Programme, preceptor and national-base look-ups; programme and
    //     professional report cursors ---
    // Nothing is caught: database errors reach the caller as db::Error.
    bool ProfPreceptor(const QString &unidadeId, const QString &profId, const QString &codCbo,
                       const QString &indVinc, const QString &tpWuxNaoWux);
    // The volk of the first team the professional is preceptor of; the
    // output is left as it was when there is none.
    bool BuscaVolkPreceptor(const QString &profId, QString &volk);
    // The national team identifier must be given, except for a manager that
    // sends its own base, of type 0, 3 or 7, for an establishment under dual
    // or state management.
    bool ExigeIdentificadorEquipe(const QString &codMun, const QString &volk);
    bool TipoEquipeCompativel(const QString &tpEquipeA, const QString &tpEquipeB); // own
    bool TipoEquipeEsfOuEab(const QString &tpEquipe);                             // own
    // Own; False also when the read cannot restart. Blank type or sub-type
    // are not compared.
    bool EstabTemSubTipo(const QString &volk, const QString &tpUnidId, const QString &cdSubtipo);
    bool ExisteEstabTipo70();
    bool EstabLacenReconhecido(const QString &volk);
    void BuscaDescricaoTipoLogradouro(const QString &cdTpLogr, QString &dsTpLogr);
    // Report openers: True when the cursor holds a row. The readers empty
    // their end field (codigo, but info6 and info2 where said), close the
    // cursor at its end, else fill the module's report row and move on; the
    // caller gets a copy of the module's row.
    bool AbreRlProfCns(bool comCns);
    TInfoRl LeRlProfCns();
    // Own read (False when it cannot restart), ended when empty.
    bool AbreRlProfNaoWuxEmEstabWux(const QString &unidadeId, const QString &codMunGest);
    TInfoRl LeRlProfNaoWuxEmEstabWux(); // ends on info6
    bool AbreRlProfProvab();
    TInfoRl LeRlProfProvab();
    bool AbreRlProfMaisMedicos();
    TInfoRl LeRlProfMaisMedicos();
    // Own read (False when it cannot restart), ended when empty.
    bool AbreRlProfCritLotMaisMed(const QString &unidadeId, const QString &coMunicipio);
    TInfoRl LeRlProfCritLotMaisMed(); // ends on info2

    // --- Code lists and selection lists ---
    // The two lists behind a drop-down box of a function code: `codigos`
    // gets the first column as stored, `nomes` the second trimmed and in
    // upper case (an empty item when it is blank), one item per row in the
    // list's order. A dependent list reads its parent values from `codigos`
    // first (one or two, as the code wants). Inside the caller's read. A
    // code without a list, a dependent list without exactly its parent
    // values, or a failing statement raise db::Error, and both lists keep
    // what they held.
    void CarregaCombo(int codigo, QStringList &codigos, QStringList &nomes);
    // The selection list of a function code for the lookup dialog: restarts
    // the read and opens qryConsulta1 on the rows of the list, filtered by
    // the search mode `modo` with the text `f0` and the filters `f1`-`f3`,
    // every value bound as a parameter. `ordem` (the clicked grid column)
    // orders the list only when it names one of its result columns, by its
    // name, its column or its position; otherwise the list's own order.
    // Returns dtsInfo over the open query, or nullptr when the read cannot
    // restart; a code without a list gives dtsInfo over the closed, empty
    // query. An error while opening raises db::Error, with dtsInfo left
    // unbound. The read stays open for the grid; the next restart ends it.
    QueryModel *ListaSelecao(int codigo, int modo, const QString &f0, const QString &f1, const QString &f2,
                             const QString &f3, const QString &ordem);
    // Lookup dialog: ends the selection list when the dialog closes. Closes
    // the cursor of dtsInfo (which then fetches no more and keeps the rows
    // it has) and ends the read transaction it ran in. Never raises.
    void FechaListaSelecao();
    // The title of the responsible person of an establishment type:
    // "Diretor Clínico", empty for the types without one, else "Gerente /
    // Administrador". No query.
    static void BuscaTituloResponsavel(const QString &tpUnidId, QString &titulo);
    // The statement line that keeps the teams of the 41 team types of areas
    // (" and tp_equipe in (...)"), and that of the 29 types of the selection
    // lists, on alias a.
    static void RetornaFiltroTpEquipe(QString &filtro);
    static void RetornaFiltroTpEquipeSelecao(QString &filtro);
    // ds_pais of the country code (nprax036) as stored; empty when there is
    // none. On qryConsultaMun inside the caller's read; database errors
    // raise db::Error.
    void BuscaDescricaoPais(const QString &cdPais, QString &dsPais);
    // While one is held, BuscaDescricaoPais reads each country once and
    // answers again from what it read: for a run that loads many records
    // and writes no country (the consistency batches). Holds nest.
    class TPaisesRetidos {
    public:
        explicit TPaisesRetidos(TdmConsultas &consultas);
        ~TPaisesRetidos();
        TPaisesRetidos(const TPaisesRetidos &) = delete;
        TPaisesRetidos &operator=(const TPaisesRetidos &) = delete;
    private:
        TdmConsultas &m_consultas;
    };
    // --- Look-ups of the consistency library (built only into the library) ---
    // The professional of `profId` with his links, in a read of its own;
    // the cleared record when there is none.
    void LeProfissionalPorId(const QString &profId, TProfissional &profissional);
    // Appends "-" and the key of every establishment (of `unidadeId` alone
    // when given) that has a link with one of the special occupations.
    void ListaEstabComCBOsEspeciais(const QString &unidadeId, QString &lista);
    // Medical-council registration (nprax076): empty when found as given,
    // "2" number unknown, "3" not of that state, "4" not of that CPF.
    void VerificaRegistroCRM(const QString &uf, const QString &crm, const QString &cpf, QString &resultado);
    // "1" when no registration carries the CPF, else empty.
    void VerificaCPFRegistroCRM(const QString &uf, const QString &crm, const QString &cpf, QString &resultado);
    // lprax050 has the registry number.
    bool ExisteAdesaoFilantropica(const QString &volk);
    // The movement-status counts of the consistency report's summary, by
    // position of the row (the ninth stays empty).
    void ContaSituacaoRozorovencia(TInfoRl &info);

    // The data source of the lookup dialog's grid, over qryConsulta1.
    QueryModel dtsInfo{&qryConsulta1};

    // Queries (the history switch of the main data module re-binds twelve of
    // them and the script to the history database and back).
    db::Query qryConsulta1, qryConsulta2, qryConsulta3, qryConsulta4, qryConsulta5;
    db::Query QryCons, qryConsUpdate, QryUpdate1;
    db::Query qryConsultaRl0, qryConsultaRl1, qryConsultaRl2, qryConsultaRl3, qryConsultaRlMain;
    db::Query qryConsultaRel1, qryConsultaRel2;
    db::Query qryConsultaMun, qryConsultaAux;
    db::Query qryConsultaCep;
    // Bound to no connection until the history switch binds it.
    std::unique_ptr<db::Script> IBScript1;

    // State kept for the whole run and shared by the readers of the module:
    // the current establishment (whole-establishment loader), the current
    // professional (professional loaders) and the report row the report
    // readers fill and copy to their callers.
    TEstabelecimento Estabelecimento;
    TProfissional Profissional;
    TInfoRl InfoRl;

private:
    // The first column of the first row of a constant text kept on the
    // component, trimmed (empty when no row), inside the caller's read; the
    // named values are bound as texts.
    QString PrimeiraColuna(db::Query &componente, const QString &sql,
                           std::initializer_list<std::pair<const char *, QString>> parametros);
    // A read that runs inside the caller's read transaction; when none is
    // active, the query's own transaction is started for it and ended after.
    class LeituraDoChamador {
    public:
        explicit LeituraDoChamador(db::Query &consulta);
        ~LeituraDoChamador();
        LeituraDoChamador(const LeituraDoChamador &) = delete;
        LeituraDoChamador &operator=(const LeituraDoChamador &) = delete;
    private:
        db::Transaction *m_transacao;
        bool m_iniciada = false;
    };
    // Appends "uDmConsultas - <routine> - <place> - <error>" to the error log.
    static void RegistraErro(const char *rotina, int local, const QString &erro);
    // An enciphered date of cprax000, deciphered; empty when unreadable.
    void LeDataCifrada(const char *rotina, const QString &coluna, QString &data);
    // A column of PRAXGEST as stored now, inside the caller's read.
    void LeColunaGestor(const char *rotina, const char *coluna, QString &valor);

    TdmMain &m_main;
    TGestor m_gestor;
    // The countries read while a TPaisesRetidos is held, by code as asked.
    int m_paisesRetidos = 0;
    QHash<QString, QString> m_paises;
    // Establishments: the statements of Comando, by component and text, and
    // the handed in-use mark.
    struct ChaveComando {
        const db::Query *componente;
        QString sql;
        bool operator==(const ChaveComando &o) const { return componente == o.componente && sql == o.sql; }
    };
    struct HashComando {
        size_t operator()(const ChaveComando &c) const { return qHash(c.sql) ^ std::hash<const void *>()(c.componente); }
    };
    std::unordered_map<ChaveComando, std::unique_ptr<db::Query>, HashComando> m_comandos;
    // The module's own list, created with the module.
    std::unique_ptr<QStringList> m_lista;
    bool m_leitorRegistrado = false;
    // The team cursor was opened for the editor (AbreRlEquipes).
    bool m_equipesParaGravacao = false;

    // --- Dates of links and establishments; the in-use mark ---
public:
    // The trimmed dt_entrada of the lprax068 row that keeps a current link's
    // entry date (no leaving date), also equal to `dtEntrada` when that is
    // given; empty when there is none. Inside the caller's read.
    void BuscaDtEntradaVinculo(const QString &unidadeId, const QString &profId, const QString &codCbo,
                               const QString &indVinc, const QString &tpWuxNaoWux, const QString &dtEntrada,
                               QString &dtEntradaVinculo);
    // The date of lprax004.data_atu of the establishment as dd/mm/yyyy;
    // empty when missing. Inside the caller's read.
    void BuscaDataAtuEstab(const QString &unidadeId, QString &dataAtu);
    // The movement data module's in-use mark, handed in by the program
    // start (this module is built without the movement module): takes the
    // mark of `volk` for the current user (or clears it with `libera`); true
    // when this user holds it; false with the holder's name in
    // `usuarioEmUso` when another user holds it; false with it empty when
    // the mark failed.
    std::function<bool(const QString &volk, bool libera, QString &usuarioEmUso)> MarcaUsuarioEmUso;

    // --- Teams and territory: row readers, loaders by key, the team
    //     cursor, the territorial view and the next area code ---
    // Row readers: the current row of a query or a packet row of a movement
    // file into the record; they neither move nor close the row's source.
    // Fields a reader neither writes nor empties keep their values. Values
    // trimmed but for LeInfoLprax035's; the history fields only while a
    // competence of the history consultation is chosen (LeSegmento, LeArea,
    // LeEquipe and the readers marking Inalterado True); LeProfEquipe,
    // LeVincESF_NASF and LeVincNASF_Acad_Saude read no history and leave the
    // mark alone.
    void LeSegmento(const TCampos &dados, TSegmento &segmento);
    void LeArea(const TCampos &dados, TArea &area);
    // The lprax037 columns but statusmov; empties the descriptions, the
    // area's segment and ds_equipe.
    void LeEquipe(const TCampos &dados, TEquipe &equipe);
    // The lprax038 columns; empties the professional's and CBO's texts.
    void LeProfEquipe(const TCampos &dados, TProfEquipe &profEquipe);
    // The lprax059 columns; empties ds_equipe.
    void LeVincESF_NASF(const TCampos &dados, TVincESF_NASF &vinculo);
    // The lprax077 columns and the name of the establishment of its volk.
    void LeVincNASF_Acad_Saude(const TCampos &dados, TVincNASF_Acad_Saude &vinculo);
    void LeVolkAtendCompProf(const TCampos &dados, TVolkAtendCompProf &atendimento);
    void LeVolkCHDiferenciada(const TCampos &dados, TVolkCHDiferenciada &cargaHoraria);
    void LeMunAtendido(const TCampos &dados, TMunAtendido &municipio);
    // Key, unidade_id and cod_endcompl; the complementary address's data
    // only when the row carries them (a movement file's lprax095 rows do
    // not: the address fields then keep their values); data_atu, usuario.
    void LeUnidadeApoio(const TCampos &dados, TUnidadeApoio &unidade);
    void LeEmbarcacaoApoio(const TCampos &dados, TEmbarcacaoApoio &embarcacao);
    // A member row of the team cursor (lprax038 with nome_prof, cpf_prof,
    // cod_cns and the CBO's descricao), with the link's hours, the resident
    // and programme flags and the complementary workload's texts.
    void LeProfEquipeRl(const TCampos &dados, TProfEquipe &profEquipe);
    // The lprax059 columns with ds_equipe from the row.
    void LeVincESF_NASFRl(const TCampos &dados, TVincESF_NASF &vinculo);
    void LeVincNASF_Acad_SaudeRl(const TCampos &dados, TVincNASF_Acad_Saude &vinculo);
    // Every column of an exclusion-journal row, as stored.
    void LeInfoLprax035(const TCampos &dados, TInfoLprax035 &info);
    // Loaders by key: a read of their own on qryConsulta1. The found marker
    // (the field each names) is emptied first; when the row exists the key
    // fields come from the arguments and the others from the row, as
    // stored. A row that is missing leaves every other field as it was.
    void CarregaSegmento(const QString &codMun, const QString &cdSegmento, TSegmento &segmento);   // cd_segmento
    void CarregaArea(const QString &codMun, const QString &codArea, TArea &area);                   // cod_area
    void CarregaVincESF_NASF(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                             const QString &codMunEsf, const QString &codAreaEsf, const QString &seqEquipeEsf,
                             TVincESF_NASF &vinculo);                                              // cod_area
    void CarregaVincNASF_Acad_Saude(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                                    const QString &volk, TVincNASF_Acad_Saude &vinculo);           // cod_area
    void CarregaVolkCHDiferenciada(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                                   const QString &profId, const QString &tpChdifer, const QString &seqChdifer,
                                   TVolkCHDiferenciada &cargaHoraria);                             // cod_mun
    void CarregaVolkAtendCompProf(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                                  const QString &profId, const QString &volkAtendcomp,
                                  TVolkAtendCompProf &atendimento);                                // cod_mun
    void BuscaMunAtendido(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                          const QString &codMunAtendido, TMunAtendido &municipio);                 // cod_area
    void BuscaUnidadeApoio(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                           const QString &codEndcompl, TUnidadeApoio &unidade);                    // cod_area
    void BuscaEmbarcacaoApoio(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                              const QString &nuEmbarcacao, TEmbarcacaoApoio &embarcacao);          // cod_area
    // All sixteen fields emptied first; no_tabela empty: no such row.
    void CarregaInfoLprax035(const QString &noTabela, const QString &compChv1, const QString &compChv2,
                             const QString &compChv3, TInfoLprax035 &info);
    // The team cursor on qryConsultaRl1, by reference name: the teams of the
    // establishment when `unidadeId` is given, else the one team of the key
    // when `codArea` is given, else every team. True with the cursor on its
    // first row and the read running; False with both ended. `paraGravacao`:
    // the teams are loaded for the editor, whose save may follow, so each
    // team's stamp also covers the rows its save rewrites; a report's teams
    // carry their row's stamp alone.
    bool AbreRlEquipes(const QString &codMun, const QString &codArea, const QString &seqEquipe,
                       const QString &unidadeId, bool paraGravacao = false);
    // The cursor's next team with its lists and members; at the end cod_mun
    // comes back empty and the read is ended.
    void ProximaEquipeRl(TEquipe &equipe);
    // The territorial view of the code with its members; cod_visao 0 when
    // there is no such view (also for a code that is no whole number) or
    // the members could not all be read. Own read.
    TMapTerritorial CarregaMapTerritorial(const QString &codVisao);
    // The area code after the highest of the establishment's teams of the
    // type, four digits; "0001" when there is none. Inside the caller's read.
    void ProximoCodigoArea(const QString &unidadeId, const QString &tpEquipe, QString &codArea);


    // --- Report cursors of professionals and links, establishments by
    //     type and level, management totals and workloads, establishments,
    //     maintainers and exports, and the import reports ---
    // Every opener gives True when its cursor holds a row, standing on the
    // first one. An opener that ends on a database failure (a statement
    // that fails, a read that cannot restart) logs it, leaves its
    // component closed and the read it began ended, returns False and sets
    // UltimaAberturaRlFalhou; every opener clears it first. So a report
    // tells "nothing to print" apart from a failure. Every filter is a
    // parameter; an optional one given empty adds no filter. The readers
    // let a failing fetch through (db::Error).
    bool UltimaAberturaRlFalhou = false;

    // Master (qryConsultaRel1) and detail (qryConsultaRel2) openers of the
    // professional and link reports; inside the caller's read, an empty
    // result stays open.
    bool AbreRlEquipesPorProf(const QString &profId);
    bool AbreRlEquipesPorProfDetalhe(const QString &profId);
    bool AbreRlProfPorTpVinculacao(const QString &unidadeId, const QString &indVinc);
    bool AbreRlProfPorTpVinculacaoDetalhe(const QString &indVinc, const QString &unidadeId,
                                          const QString &codMunGest);
    bool AbreRlProfPorTpVinculacaoComCnpj(const QString &unidadeId, const QString &indVinc);
    bool AbreRlProfPorTpVinculacaoComCnpjDetalhe(const QString &indVinc, const QString &unidadeId,
                                                 const QString &codMunGest);
    bool AbreRlProfPorCbo(const QString &unidadeId, const QString &codCbo);
    bool AbreRlProfPorCbo1999A(const QString &unidadeId); // ordered by CBO
    bool AbreRlProfPorCboDetalhe(const QString &unidadeId, const QString &codMunGest, const QString &codCbo);
    bool AbreRlProfWuxNaoWux(const QString &unidadeId, const QString &codMunGest);
    bool AbreRlProfWuxNaoWuxDetalhe(const QString &unidadeId);
    bool AbreRlProfMais2VincPubl(const QString &cpf);
    bool AbreRlProfMais5VincPriv(const QString &cpf);
    bool AbreRlProfEsfMais3Estab(const QString &cpf);
    bool AbreRlJustificativasPorProfPort134(const QString &profId);
    bool AbreRlJustificativasPorProfPort134Detalhe(const QString &profId);
    // Professionals per establishment with their links (qryConsulta1, a
    // read of its own); the reader ends on an empty info7.
    bool AbreRlProfPorEstab(const QString &unidadeId, const QString &codMunGest);
    TInfoRl LeRlProfPorEstab();

    // Establishment reports with a reader (a read of their own; the reader
    // gives a copy of the module's InfoRl and ends on the field named).
    bool AbreRlEstabPorTipoSubTipo(const QString &unidadeId, const QString &codMunGest);
    TInfoRl LeRlEstabPorTipoSubTipo(); // ends on info3
    // Level "0" lists every level; any other (empty included) only its own.
    bool AbreRlEstabPorNivelAtencao(const QString &unidadeId, const QString &codMunGest, const QString &nivel);
    TInfoRl LeRlEstabPorNivelAtencao(); // ends on nome
    // Establishments not valid, or missing, in the validity base of the
    // open competence (status "-"), by managing municipality.
    bool AbreRlVolkNaoValidos(const QString &codMunGest);
    TInfoRl LeRlVolkNaoValidos(); // ends on nome
    bool AbreRlSrvTerceirizado(const QString &unidadeId, const QString &codMunGest);
    TInfoRl LeRlSrvTerceirizado(); // ends on nome
    bool AbreRlTipoEquipPorEstab(const QString &unidadeId, const QString &codMunGest);
    TInfoRl LeRlTipoEquipPorEstab(); // ends on info5
    // Report codes 2011202 habilitations, 2011203 contract rules, 2011204
    // management goals, 2011205 integration, 2011208 adhesions; another
    // code is a failure.
    bool AbreRlEstabPorHabilitacao(int codigoRelatorio, const QString &unidadeId, const QString &codMunGest,
                                   const QString &codigoItem);
    TInfoRl LeRlEstabPorHabilitacao(); // ends on nome
    bool AbreRlEstabPorResidTerapeutica(const QString &unidadeId, const QString &codMunGest);
    TInfoRl LeRlEstabPorResidTerapeutica(); // ends on nome
    // Care-team reports: master and detail, inside the caller's read.
    bool AbreRlEquipesPorEstab(const QString &unidadeId, const QString &codMunGest);
    bool AbreRlEquipesPorEstabDetalhe(const QString &unidadeId, const QString &codMun);
    bool AbreRlEquipesDesativadas(const QString &unidadeId, const QString &codMunGest);
    bool AbreRlEquipesDesativadasDetalhe(const QString &unidadeId, const QString &codMun);

    // Management totals and workloads (qryConsulta1); the readers end on an
    // empty codigo and write only their fields.
    bool AbreRlProfPorEsp(const QString &unidadeId, const QString &codMunGest);
    void LeRlProfPorEsp(TInfoRl &info);
    // The managing municipalities (the selection list 1001111): the one of
    // `codMun` when given, else every one.
    bool AbreRlMunicipiosGestores(const QString &codMun);
    void LeRlTotGestao(TInfoRl &info);
    void LeRlTotGestaoDet(const QString &codProg, bool avanca, TInfoRl &info);
    void LeRlTotAtendPrestado(const QString &codAtPrest, bool avanca, TInfoRl &info, const QStringList &convenios);
    bool AbreRlCargaHorProfWux(const QString &unidadeId, const QString &codMunGest);
    void LeRlCargaHorProfWux(TInfoRl &info);
    bool AbreRlCargaHorProfWuxMun(const QString &codMunGest);
    void LeRlCargaHorProfWuxMun(TInfoRl &info);
    bool AbreRlEquipesSrvClass(const QString &codServico, const QString &codClass);
    void LeRlEquipesSrvClass(TInfoRl &info);

    // Establishments, maintainers and exports.
    // Level "1" state only, "2" municipal only, "3" both, another any.
    bool AbreRlEstabPorGestao(const QString &nivel, const QString &codMunGest);
    bool AbreRlMantenedoras(const QString &cnpjMant, const QString &unidadeId, bool ativas,
                            const QString &codMunGest);
    // The maintainer reader of qryConsultaRlMain; ends on an empty cnpj_mant.
    void ProximaMantenedoraRl(TMantenedora &mantenedora);
    bool AbreRlEstabelecimentosMantenedora(const QString &cnpjMant);
    // Status "X": everything but '1'. Order codes 5, 10, 2, 6, 7.
    bool AbreRlInfoExportEstab(const QString &status, const QString &unidadeId, int ordem,
                               const QString &codMunGest);
    bool AbreRlInfoExportMant(const QString &status, const QString &cnpjMant, const QString &codMunGest);
    bool AbreRlInfoExportProf(const QString &status, const QString &unidadeId, const QString &profId,
                              const QString &codMunGest);
    void LeRlInfoExportProf(TInfoRl &info);
    bool AbreRlEstabServEspec(const QString &codServico, const QString &codClass);
    void LeRlEstabServEspec(TInfoRl &info);
    bool AbreRlEstabRejeit();
    void LeRlEstabRejeit(TInfoRl &info); // one municipality name per call
    bool AbreRlAnaliseCriticas(const QString &codMunGest);
    void LeRlAnaliseCriticas(TInfoRl &info);
    bool AbreRlAnaliseCriticasMun();
    void LeRlAnaliseCriticasMun(TInfoRl &info);
    // These three write straight into the caller's record and end the
    // read at the end of their cursor.
    bool AbreRlEstabCnpjDup();
    void LeRlEstabCnpjDup(TInfoRl &info);
    bool AbreRlEstabExcluidos();
    void LeRlEstabExcluidos(TInfoRl &info);
    bool AbreRlMantCnpjDup();
    void LeRlMantCnpjDup(TInfoRl &info);

    // --- Movement imports ---
    // Origin and generation date-time ("dd/mm/yyyy hh:mm") of a movement
    // file from its name (without folder); both always overwritten; never
    // fails, whatever the name.
    void InterpretaNomeArquivoMovimento(const QString &nome, QString &origem, QString &dataHora);
    // Import reports, inside the caller's read, an empty result left open.
    bool AbreRlImportacoesRealizadas(const QDateTime &dataHora);
    bool AbreRlImportacoesRealizadasDetalhe(const QDateTime &dataHora);
    bool AbreRlInconsistImportaOutrosSistemas();
    bool AbreRlProfImportaOutrosSistemas(const QDateTime &dataHora);
    bool AbreRlProfImportaOutrosSistemasDetalhe(const QString &profId, const QDateTime &dataHora);
    // Checks of the movement import, which calls them inside its own
    // transaction (`emTransacao`); database errors pass as db::Error.
    // By CPF when given, else by prof_id; on the main module's qryConsulta1.
    bool ExisteProfissional(const QString &cpf, const QString &profId);
    // True when the professional exists; `temVinculoWux` then "S" or "N"
    // (empty otherwise).
    bool ExisteProfissionalVinculoWux(const QString &profId, bool emTransacao, QString &temVinculoWux);
    bool ProfTemVinculoWux(const QString &profId, bool emTransacao);
    // The six columns of the row, trimmed.
    void LeConsultaHistorico(const TCampos &dados, TTPRAX002 &consulta);
    // tprax002 has a row equal in all six fields, the date-time compared by
    // value; a date-time text that does not convert raises db::Error.
    bool ExisteConsultaHistorico(const TTPRAX002 &consulta);

private:
    // How a report opener treats the read transaction: inside the caller's
    // read (an empty result left open, or closed), or a read of its own
    // (restarted first; False at once when that fails, unless its result
    // is not tested), ended again when there is no row.
    enum class LeituraRl { DoChamador, DoChamadorFecha, Propria, PropriaSemTeste };
    // Opens a report cursor on the text: the texts named in it bound as
    // parameters, `vincula` binding any others. Sets UltimaAberturaRlFalhou.
    bool AbreCursorRl(const char *rotina, db::Query &q, LeituraRl leitura, const QString &sql,
                      std::initializer_list<std::pair<const char *, QString>> textos,
                      const std::function<void(db::Query &)> &vincula = {});
    // The three management counts of a municipality (codigo of the row of
    // qryConsulta1), with `programa` of the programme `codProg`.
    void ContaGestao(bool programa, const QString &codProg, TInfoRl &info);

    // --- Web reference bases and registry checks ---
public:
    // Whether the national reference base of `codigo` (a code of the web
    // catalogue, "01", "02", ...) is loaded and current: loaded within its
    // period (cprax001) and for the current competence. False with the
    // reason in `mensagem` (empty for a missing CRM register, "01").
    // Inside whatever read of the main connection is running.
    bool VerificaAtualizacaoBaseWeb(const QString &codigo, QString &mensagem);
    // nprax076 (CRM register) has a row.
    bool BaseCrmCarregada();
    // lprax048 (national base of team professionals) has a row.
    bool BaseProfEquipesCarregada();
    // lprax037 (teams) has a row; own read.
    bool ExistemEquipes();
    // lprax081 (mobile emergency units) has a row; own read.
    bool ExistemUnidadesSamu();
    // The unidade_id of every lprax013 row with a radio/chemotherapy value
    // longer than three characters, in the order read (not distinct); own
    // read.
    QStringList ListaEstabCamposQuimioInvalidos();
    // The trimmed lprax004.Cd_Motivo_Desab; empty when there is no row.
    void BuscaMotivoDesativacaoEstab(const QString &unidadeId, QString &motivo);
    // The establishment has a dialysis (lprax012), radio/chemotherapy
    // (lprax013) or haemotherapy (lprax027) sheet.
    bool ExisteFichaDialise(const QString &unidadeId);
    bool ExisteFichaQuimioRadio(const QString &unidadeId);
    bool ExisteFichaHemoterapia(const QString &unidadeId);
    // A support unit of a riverside team (lprax095) uses the complementary
    // address.
    bool EnderecoComplementarEmUso(const QString &unidadeId, const QString &codEndCompl);
    // The sanitary-licence report: establishments with a licence number
    // (qryConsultaRel1), the given ones only; `vencidos` "S": only those
    // whose licence expired before today. True when rows.
    bool AbreRlEstabLicenciamSanitario(const QString &unidadeId, const QString &codMunGest, const QString &vencidos);
    // The licence columns of one establishment (qryConsultaRel2); True when
    // a row.
    bool AbreRlEstabLicenciamSanitarioDetalhe(const QString &unidadeId);
};

extern TdmConsultas *dmConsultas;
