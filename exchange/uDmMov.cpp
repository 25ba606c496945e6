#include "uDmMov.h"

#include "uDmMain.h"

TdmMov *dmMov = nullptr;

TdmMov::TdmMov()
{
    if (dmConsultas)
        dmConsultas->RetornaGestor(m_gestor);
    if (dmMain) {
        for (db::Query *q : {&qryConsulta1, &qryExcluiMun}) {
            q->setDatabase(&dmMain->ibDbMain);
            q->setTransaction(&dmMain->ibtConsultas);
        }
        qryUpdate1.setDatabase(&dmMain->ibDbMain);
        qryUpdate1.setTransaction(&dmMain->ibtUpdates);
    }
}

TdmMov::~TdmMov()
{
    if (dmMov == this)
        dmMov = nullptr;
}
