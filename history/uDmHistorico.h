// The history data module, created sixth by the program start; its queries
// use the history connection of the main data module. Its routines come
// with the competence history.
#pragma once

#include "FbDatabase.h"
#include "uTipos.h"

#include <QString>

#include <functional>
#include <memory>

class QDate;
class QLabel;
class QProgressBar;
class TdmMain;
struct TPassoHistorico;

class TdmHistorico {
public:
    explicit TdmHistorico(TdmMain &main);
    ~TdmHistorico();
    TdmHistorico(const TdmHistorico &) = delete;
    TdmHistorico &operator=(const TdmHistorico &) = delete;

    // On the history database: the first two on its read transaction, the
    // third on its update transaction.
    db::Query qryConsulta1, qryConsulta2, qryUpdate1;

    // --- Exclusion journal (lprax042) ---
    // Mode 3 journals a deleted registry row (its table and seven key parts)
    // unless an equal row is there; mode 1 withdraws it; any other mode
    // writes nothing. One history transaction of its own, independent of
    // any the caller holds on the registry; the history mode is off when it
    // returns. False when a statement failed (logged "uDmHistorico 673 ").
    bool RegistraExclusao(int modo, const QString &tabela, const QString &chv1, const QString &chv2,
                          const QString &chv3, const QString &chv4, const QString &chv5, const QString &chv6,
                          const QString &chv7);
    // Journals the establishment of that key and every row of its lists,
    // teams and links as the registry holds them, read in the registry's
    // update transaction when one is active (the deletion's), else in its
    // read transaction. An entry that fails is logged and skipped; False
    // only when the rows could not be read (logged), and then nothing is
    // journalled.
    bool RegistraExclusoesEstabelecimento(const QString &unidade_id);
    // --- Exclusion journal of a professional ---
    // Journals the professional and each of his links; False when any of
    // the entries could not be written (a deletion stops on it).
    bool RegistraExclusoesProfissional(const TProfissional &profissional);
    // --- Exclusion journal of a maintaining entity ---
    // Journals the maintainer under its key as loaded; False when the entry
    // could not be written (its deletion stops on it).
    bool RegistraExclusoesMantenedora(const TMantenedora &mantenedora);

    // --- Establishment renumbering in the history ---
    // On the history database, under the history update transaction.
    db::Query qryUpdate2;
    // Renames the establishment key in every history table that carries it,
    // across all competences, in the history update transaction (begun when
    // not active): committed when every statement succeeded, else rolled
    // back; a failing statement is logged ("udmHistorico 2796 ") and the
    // others still run. Then the link checksums of the new key are rewritten
    // in the registry. True when every statement succeeded.
    bool TrocaUnidadeHistorico(const QString &anterior, const QString &nova);

    // On the registry database under its read transaction; the closing
    // does not use it.
    db::Query qryConsMain;

    // --- Row versions (the closing's pass over one table) ---
    // Each takes a table name of the catalogue in upper case and reads the
    // registry row at which the query module's qryConsulta1 stands. They
    // write in the history update transaction the closing began and never
    // end it. A failing statement is logged ("uDmHistorico - <routine> -
    // <place> - ", the error, two carriage returns and the statement) and
    // sets bFalha.
    // True when the table holds an open version with the row's key; that
    // version (every such one) is then marked seen and qryConsulta1 stays on
    // the first. A failed look-up gives False and writes nothing.
    bool ExisteNoHistorico(const QString &tabela);
    // Whether a compared column of the row differs from the version that
    // ExisteNoHistorico left in qryConsulta1.
    bool RegistroAlterado(const QString &tabela);
    // Ends the row's open versions at the last closed competence (the month
    // before the open one when none was ever closed), dated today.
    bool EncerraCompetencia(const QString &tabela);
    // Writes the row's new open version from the open competence.
    bool AbreCompetencia(const QString &tabela);
    // Clears the seen mark of the table's open versions.
    bool SetaSTATUS_NULL(const QString &tabela);
    // Ends, at the open competence and dated today, the open versions the
    // pass did not mark.
    bool EncerraCompetenciaPENDENTE(const QString &tabela);
    // Ends at the open competence the open versions named by the journal row
    // at which qryConsulta1 stands. True when the row is done with (carried
    // into the history, or naming a table without versions); False, with
    // bFalha set, when the statement failed: the row must stay journalled.
    bool ProcessaExclusoesHistorico(const QString &tabela);

    // --- Closing of the open competence ---
    // Backs both databases up (nothing starts without that copy), writes
    // the versions table by table, each table in one history transaction
    // committed only when its whole pass succeeded, carries the journal into
    // the history and removes the rows carried, then closes the competence
    // in volkhist, opens the next one and resets the establishments'
    // statuses in one registry transaction. A failure in the table loop
    // stops there (the tables committed are told, and a new run over the
    // same competence finds them as it left them); a later one leaves the
    // competence open and the journal rows not carried still there, so that
    // the closing can run again. The first label shows the phase, the
    // second the table and the remaining time, the gauge the progress
    // within a table. ErroFechamento says what the user must know of a
    // failure.
    bool FechaCompetencia(QLabel *label, QLabel *label2, QProgressBar *gauge);

    // --- Synchronisation of a new or empty history (process 5000900) ---
    // Due when the history has no municipality, or the registry has
    // establishments and the history none.
    bool HistoricoNecessario();
    // On a main base without establishments the keys and indexes of both
    // bases are rebuilt first. Then the reference tables, then, while the
    // history has no establishment, every registry table as open versions of
    // the open competence. Each table goes through its transfer file in this
    // process's temporary folder and is committed once loaded.
    bool SincronizaHistorico(QLabel *label, QProgressBar *gauge);
    bool CopiaTabelasDominioHistorico(QLabel *label, QProgressBar *gauge);
    bool CopiaTabelasHistorico(QLabel *label, const QString &competencia, QProgressBar *gauge);
    // The competence the versions open at: the open one of volkhist, or,
    // when there is none, the month before `hoje`.
    static QString CompetenciaSincronizacao(const QString &aberta, const QDate &hoje);
    QString ErroFechamento;
    // How the closing makes its copy of both databases into the file named
    // (TdmMain::Backup unless replaced; the speed measurement times the copy
    // apart). False: the closing does not start.
    using TCopiaFechamento = std::function<bool(TdmMain &main, const QString &arquivo)>;
    static void DefineCopiaFechamento(TCopiaFechamento copia);

    // The failure flag of a closing: cleared when it starts, set by any
    // failing step.
    bool bFalha = false;

private:
    // The statements and column positions of the table being passed over.
    const TPassoHistorico *Passo(const QString &tabela);
    TdmMain &m_main;
    std::unique_ptr<TPassoHistorico> m_passo;
    // The close of a changed row's version, the insert of a new one and the
    // removal of a journal row carried: each on a statement of its own, so
    // that a pass prepares each once.
    db::Query m_qryEncerra, m_qryAbre, m_qryJournal;
};

// Registers the routines of processes 7000100 (the competence closing) and
// 5000900 (the history synchronisation).
void RegistraProcessosHistorico();

extern TdmHistorico *dmHistorico;
