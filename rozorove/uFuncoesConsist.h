// Helpers of the consistency rules and of the critic-row builder.
#pragma once

#include <QString>

// The registry screen section that a message code points to; empty for a
// code of no section.
QString CampoPorCodigoMensagem(const QString &codigo);
