#include "uDmHistorico.h"

#include "uDmMain.h"

TdmHistorico *dmHistorico = nullptr;

TdmHistorico::TdmHistorico(TdmMain &main) : m_main(main)
{
    for (db::Query *q : {&qryConsulta1, &qryConsulta2}) {
        q->setDatabase(&main.ibDbHistorico);
        q->setTransaction(&main.ibtHistoricoCons);
    }
    qryUpdate1.setDatabase(&main.ibDbHistorico);
    qryUpdate1.setTransaction(&main.ibtHistoricoUpd);
}

TdmHistorico::~TdmHistorico()
{
    if (dmHistorico == this)
        dmHistorico = nullptr;
}
