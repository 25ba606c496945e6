// The PDF files of the reports and of the blank sheets: drawn page by page
// at 300 dots per inch into a file aside, renamed when whole.
#pragma once

#include <QPageSize>
#include <QString>

#include <functional>

class QPainter;

namespace rl {

// What the caller says when the file cannot be started or renamed.
struct TMensagensPdf {
    QString naoInicia;
    QString naoRenomeia;
};

// `paginas` pages of paper `tamanho`; `desenha` draws page `indice` (0 =
// first) with the page's top left at the painter's origin, at `resolucao`
// device units per inch. False with the caller's message in `erro`;
// `progresso` hears of each page drawn and, when it stops the work, no
// file is left.
bool GravaPdfAparte(const QString &arquivo, const QPageSize &tamanho, int paginas,
                    const std::function<void(QPainter &p, int indice, qreal resolucao)> &desenha,
                    const TMensagensPdf &mensagens, QString &erro,
                    const std::function<bool(int feitas, int total)> &progresso = {});

} // namespace rl
