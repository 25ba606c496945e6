// Pages of the blank sheets made by the blank-sheet dialog itself, with the
// header's clock fixed so that two runs draw the same calls.
#pragma once

#include "uDlgFichaBranco.h"

#include <QDateTime>

#include <memory>

namespace branco {

inline const QDateTime &MomentoTeste()
{
    static const QDateTime momento(QDate(2026, 3, 14), QTime(9, 26));
    return momento;
}

// The pages of choice `opcao` (0 to 15), generated as a run generates them.
inline rb::TDocumentoBranco Gera(int opcao)
{
    TfrmDlgFichaBranco dialogo;
    dialogo.MomentoFixo = MomentoTeste();
    dialogo.DefineItemIndex(opcao);
    dialogo.RvSystem1.GeraPaginas();
    return dialogo.RvSystem1.BaseReport.documento;
}

} // namespace branco
