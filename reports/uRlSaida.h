// What the prepared pages become: drawn on a painter (the preview, the
// printer, PDF) or written as text, HTML, RTF or a spreadsheet.
#pragma once

#include "uRlPaginas.h"

#include <QString>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace rl {

// Draws `pagina` with its top left at the painter's origin, `escala` device
// units per point; `total` is the report's page count.
void DesenhaPagina(QPainter &p, const TPagina &pagina, int total, qreal escala);

// Pages `de` to `ate` (1-based, inclusive) on the printer; false when the
// printer could not be started.
bool ImprimePaginas(const TPaginasRl &paginas, QPrinter &impressora, int de, int ate);

// The lines of text of one page, its items laid on a grid of characters in
// the order they sit on the page.
QStringList LinhasTexto(const TPagina &pagina, int total);

// The save formats. Each writes aside and renames when whole; false with
// the reason in `erro`.
bool GravaPdf(const TPaginasRl &paginas, const QString &arquivo, QString &erro);
bool GravaTexto(const TPaginasRl &paginas, const QString &arquivo, QString &erro);
bool GravaHtml(const TPaginasRl &paginas, const QString &arquivo, QString &erro);
bool GravaRtf(const TPaginasRl &paginas, const QString &arquivo, QString &erro);
// The spreadsheet: an XML spreadsheet (the open XML format that spreadsheet
// programs read under the ".xls" name), one worksheet, one row per line of
// text and one cell per item.
bool GravaPlanilha(const TPaginasRl &paginas, const QString &arquivo, QString &erro);

} // namespace rl
