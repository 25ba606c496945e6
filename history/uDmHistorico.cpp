/*
 * Binds each query of the history module to its database and transaction at construction, and
 * clears the global pointer on destruction.
 */
#include "uDmHistorico.h"

#include "uDmHistoricoPasso.h"
#include "uDmMain.h"

TdmHistorico *dmHistorico = nullptr;

TdmHistorico::TdmHistorico(TdmMain &main) : m_main(main)
{
    for (db::Query *q : {&qryConsulta1, &qryConsulta2}) {
        q->setDatabase(&main.ibDbHistorico);
        q->setTransaction(&main.ibtHistoricoCons);
    }
    qryConsMain.setDatabase(&main.ibDbMain);
    qryConsMain.setTransaction(&main.ibtConsultas);
    for (db::Query *q : {&qryUpdate1, &qryUpdate2, &m_qryEncerra, &m_qryAbre, &m_qryJournal}) {
        q->setDatabase(&main.ibDbHistorico);
        q->setTransaction(&main.ibtHistoricoUpd);
    }
}

TdmHistorico::~TdmHistorico()
{
    // Only the instance the global points to clears it; destroying another leaves it as it was.
    if (dmHistorico == this)
        dmHistorico = nullptr;
}
