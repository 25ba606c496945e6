/*
 * Runs one painter over a QPdfWriter, calls the caller's drawing function page by page, and moves
 * the finished file over the target. The old target stays in place when the painter cannot start
 * or the progress callback stops the run, because it is removed only just before the rename.
 */
#include "uRlPdf.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace rl {

bool GravaPdfAparte(const QString &arquivo, const QPageSize &tamanho, int paginas,
                    const std::function<void(QPainter &p, int indice, qreal resolucao)> &desenha,
                    const TMensagensPdf &mensagens, QString &erro,
                    const std::function<bool(int feitas, int total)> &progresso)
{
    // Written aside first: the PDF writer writes straight into its file.
    const QString aparte = arquivo + QStringLiteral(".tmp");
    {
        // The enclosing block ends the writer's life, and so closes its file, before the rename.
        QPdfWriter pdf(aparte);
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("ZARVO"));
        pdf.setPageLayout(QPageLayout(tamanho, QPageLayout::Portrait, QMarginsF()));
        QPainter p;
        if (!p.begin(&pdf)) {
            erro = mensagens.naoInicia;
            QFile::remove(aparte);
            return false;
        }
        for (int k = 0; k < paginas; ++k) {
            // The writer already stands on its first page after begin.
            if (k > 0)
                pdf.newPage();
            desenha(p, k, pdf.resolution());
            if (progresso && !progresso(k + 1, paginas)) {
                p.end();
                QFile::remove(aparte);
                erro = QStringLiteral("cancelled");
                return false;
            }
        }
        p.end();
    }
    // QFile::rename does not overwrite an existing file.
    QFile::remove(arquivo);
    if (!QFile::rename(aparte, arquivo)) {
        erro = mensagens.naoRenomeia;
        QFile::remove(aparte);
        return false;
    }
    return true;
}

} // namespace rl
