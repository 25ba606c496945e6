// What the prepared pages become: drawn on a painter (the preview, the
// printer, PDF) or written as text, HTML, RTF or a spreadsheet.
#pragma once

#include "uProgressoRl.h"
#include "uRlPaginas.h"

#include <QFont>
#include <QString>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace rl {

// Texts are measured, and drawn on every device, in the face sized for
// this many device units per point (the PDF's 300 dots per inch): a text
// that fits its box when the report is prepared fits it on the screen, the
// printer and the PDF alike.
constexpr qreal kEscalaTexto = 300.0 / 72.0;

// The face a text item draws with, sized for kEscalaTexto.
QFont FonteTexto(const QString &fonte, qreal tamanho, bool negrito);
// How wide `texto` draws in that face, in points.
qreal LarguraTexto(const QString &fonte, qreal tamanho, bool negrito, const QString &texto);
// The height of one line of that face, in points.
qreal AlturaLinhaTexto(const QString &fonte, qreal tamanho, bool negrito);
// `texto` as it fits `largura` points: whole when it fits, otherwise
// shortened at the end with an ellipsis.
QString EncurtaTexto(const QString &fonte, qreal tamanho, bool negrito, const QString &texto, qreal largura);
// `texto` broken into lines of at most `largura` points, between words
// where it can, inside a word longer than a line otherwise; its own line
// breaks are kept.
QStringList QuebraTexto(const QString &fonte, qreal tamanho, bool negrito, const QString &texto, qreal largura);

// Draws `pagina` with its top left at the painter's origin, `escala` device
// units per point; `total` is the report's page count.
void DesenhaPagina(QPainter &p, const TPagina &pagina, int total, qreal escala);

// Pages `de` to `ate` (1-based, inclusive) on the printer; false when the
// printer could not be started.
// `progresso` hears of each page; when it stops the work the printing is
// abandoned (false).
bool ImprimePaginas(const TPaginasRl &paginas, QPrinter &impressora, int de, int ate,
                    const TProgressoPaginas &progresso = {});

// The lines of text of one page, its items laid on a grid of characters in
// the order they sit on the page.
QStringList LinhasTexto(const TPagina &pagina, int total);

// The save formats. Each writes aside and renames when whole; false with
// the reason in `erro`. `progresso` hears of each page written; when it
// stops the work nothing is written.
bool GravaPdf(const TPaginasRl &paginas, const QString &arquivo, QString &erro,
              const TProgressoPaginas &progresso = {});
bool GravaTexto(const TPaginasRl &paginas, const QString &arquivo, QString &erro,
                const TProgressoPaginas &progresso = {});
bool GravaHtml(const TPaginasRl &paginas, const QString &arquivo, QString &erro,
               const TProgressoPaginas &progresso = {});
bool GravaRtf(const TPaginasRl &paginas, const QString &arquivo, QString &erro,
              const TProgressoPaginas &progresso = {});
// The spreadsheet: an XML spreadsheet (the open XML format that spreadsheet
// programs read under the ".xls" name), one worksheet, one row per line of
// text and one cell per item.
bool GravaPlanilha(const TPaginasRl &paginas, const QString &arquivo, QString &erro,
                   const TProgressoPaginas &progresso = {});

} // namespace rl
