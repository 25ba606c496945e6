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
#include "uPacoteXml.h"
#include "uTipos.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TdmMain;
struct TComputador;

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
    // The module's own list, created with the module.
    std::unique_ptr<QStringList> m_lista;
    bool m_leitorRegistrado = false;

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
    // The movement data module's in-use mark (volk, release flag, out the
    // holder's name when another user holds it), handed in by the program
    // start: this module is built without the movement module.
    std::function<bool(const QString &volk, bool libera, QString &usuarioEmUso)> MarcaUsuarioEmUso;
};

extern TdmConsultas *dmConsultas;
