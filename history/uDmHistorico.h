// The history data module, created sixth by the program start; its queries
// use the history connection of the main data module. Its routines come
// with the competence history.
#pragma once

#include "FbDatabase.h"
#include "uTipos.h"

#include <QString>

class TdmMain;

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

private:
    TdmMain &m_main;
};

extern TdmHistorico *dmHistorico;
