// TdmHistorico: the exclusion journal of a deleted maintaining entity.
#include "uDmHistorico.h"

bool TdmHistorico::RegistraExclusoesMantenedora(const TMantenedora &mantenedora)
{
    // The key as loaded is the one the registry held.
    return RegistraExclusao(3, QStringLiteral("LPRAX005"), mantenedora.cnpj_mant, QString(), QString(), QString(),
                            QString(), QString(), QString());
}
