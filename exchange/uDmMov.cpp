#include "uDmMov.h"

#include "uDmMain.h"

#include "platform/Folders.h"

#include <QDir>

TdmMov *dmMov = nullptr;

// The work folder is this user's own temporary folder (as the system's is
// on its platform), never the shared one: the packets hold names and CPFs.
TdmMov::TdmMov()
    : m_pastaTrabalho(platform::tempDir())
{
    if (dmConsultas)
        dmConsultas->RetornaGestor(m_gestor);
    if (dmMain) {
        for (db::Query *q : {&qryConsulta1, &qryExcluiMun}) {
            q->setDatabase(&dmMain->ibDbMain);
            q->setTransaction(&dmMain->ibtConsultas);
        }
        // The selection's second query reads what its own transaction has
        // just written (InfoGestao), so it runs on the update transaction.
        for (db::Query *q : {&qryUpdate1, &qryUpdate2, &qryConsulta2}) {
            q->setDatabase(&dmMain->ibDbMain);
            q->setTransaction(&dmMain->ibtUpdates);
        }
    }
}

TdmMov::~TdmMov()
{
    if (dmMov == this)
        dmMov = nullptr;
}
