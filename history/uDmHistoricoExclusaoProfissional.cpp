// TdmHistorico: the exclusion journal of a deleted professional and his links.
#include "uDmHistorico.h"

bool TdmHistorico::RegistraExclusoesProfissional(const TProfissional &p)
{
    // Every entry is tried; the result says whether all of them were kept,
    // since the deletion of the professional must not go ahead of its
    // journal.
    bool ok = RegistraExclusao(3, QStringLiteral("LPRAX018"), p.prof_id, QString(), QString(), QString(), QString(),
                               QString(), QString());
    for (const TVinculoProf &v : p.Vinculos) {
        const QString prof = v.prof_id.trimmed().isEmpty() ? p.prof_id : v.prof_id;
        if (!RegistraExclusao(3, QStringLiteral("LPRAX021"), v.unidade_id, prof, v.cod_cbo, v.tp_wux_nao_wux,
                              v.ind_vinc, QString(), QString()))
            ok = false;
    }
    return ok;
}
