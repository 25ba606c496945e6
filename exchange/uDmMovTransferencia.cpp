// The transfer of areas between two segments of a municipality.
#include "uDmMov.h"

#include "FbDatabase.h"
#include "uDmMain.h"
#include "uLogErro.h"

// Moves each listed area with the same statement, in one transaction. The update also asks for
// cd_segmento = origem, so an area that is not in that segment matches no row and raises no error.
// An empty list succeeds and changes nothing. On false, erro holds the cause.
bool TdmMov::TransfereAreasSegmento(const QString &codMun, const QString &origem, const QString &destino,
                                    const QStringList &areas, QString &erro)
{
    erro.clear();
    QString usuario;
    if (!dmMain || !dmMain->IniciaTransacao(usuario)) {
        erro = QStringLiteral("transaction not started");
        GravaLogErro(QStringLiteral("uTransfSegmentoEquipe 0001 ") + erro);
        return false;
    }
    try {
        qryUpdate1.close();
        qryUpdate1.setSql(QStringLiteral("update lprax041 set cd_segmento = :destino where cod_mun = :cod_mun "
                                         "and cd_segmento = :origem and cod_area = :cod_area"));
        for (const QString &area : areas) {
            qryUpdate1.setText(QStringLiteral("destino"), destino);
            qryUpdate1.setText(QStringLiteral("cod_mun"), codMun);
            qryUpdate1.setText(QStringLiteral("origem"), origem);
            qryUpdate1.setText(QStringLiteral("cod_area"), area);
            qryUpdate1.exec();
        }
        // The commit stands inside the try, so its failure takes the same path as a failed update.
        dmMain->FinalizaTransacao(true);
    } catch (const db::Error &e) {
        // One area that cannot move stops the whole transfer: the user sees
        // the segments exactly as they were.
        erro = e.message();
        GravaLogErro(QStringLiteral("uTransfSegmentoEquipe 0001 ") + erro);
        // A second error while undoing is swallowed, so that erro keeps the first one.
        try {
            dmMain->FinalizaTransacao(false);
        } catch (const db::Error &) {
        }
        return false;
    }
    return true;
}
