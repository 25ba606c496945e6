// The professionals read through the report cursor, as the consistency
// batches load them: how many were read, or -1 when the read did not start.
#pragma once

#include "uDmConsultas.h"
#include "uDmMain.h"

inline qint64 LeProfissionaisPeloCursor()
{
    db::Query &cursor = dmConsultas->qryConsultaRl1;
    if (!dmMain->ReiniciaConsulta(true))
        return -1;
    cursor.close();
    cursor.setSql(QStringLiteral("select * from lprax018 "));
    cursor.open();
    qint64 lidos = 0;
    for (;;) {
        const TProfissional p = dmConsultas->ProximoProfissionalRl(QString());
        if (p.nome_prof.trimmed().isEmpty())
            break;
        ++lidos;
    }
    cursor.close();
    dmMain->ReiniciaConsulta(false);
    return lidos;
}
