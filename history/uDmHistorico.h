// The history data module, created sixth by the program start; its queries
// use the history connection of the main data module. Its routines come
// with the competence history.
#pragma once

#include "FbDatabase.h"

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
};

extern TdmHistorico *dmHistorico;
