/*
 * Turns prepared pages into output along two routes. DesenhaPagina paints the items at a given
 * scale, for the printer and the PDF among others; the text, RTF and spreadsheet writers gather
 * the text items into lines through Linhas, and the HTML writer places each text item at its own
 * coordinates. Measuring and painting both take their face from FonteTexto, which keeps measured
 * and drawn widths in step. Apart from the PDF, a save is built whole in memory and handed to
 * Escreve at the end, so a stop through Segue leaves the target untouched.
 */
#include "uRlSaida.h"

#include "uRlPdf.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rl {

namespace {

// The grid of the text formats: a character of a listing's 8-point type is
// about this wide, a line about this high.
constexpr qreal kLarguraCaractere = 4.5;
constexpr qreal kTolerancia = 3;

QString TextoItem(const TItemPagina &i, int total)
{
    return i.tipo == TItemPagina::TotalPaginas ? i.texto + QString::number(total) : i.texto;
}

// Holds pointers into the page's item list, so a Linha is valid only while that page lives
// unchanged.
struct Linha {
    qreal topo;
    QList<const TItemPagina *> itens;
};

// The text items of a page by line, top to bottom, each line left to right.
QList<Linha> Linhas(const TPagina &pagina)
{
    QList<const TItemPagina *> itens;
    for (const TItemPagina &i : pagina.itens)
        if (i.tipo == TItemPagina::Texto || i.tipo == TItemPagina::TotalPaginas)
            itens.append(&i);
    // Grouping below compares an item only with the last line, so the items must come in order of
    // their tops. The stable sort keeps items of equal top in page order.
    std::stable_sort(itens.begin(), itens.end(), [](const TItemPagina *a, const TItemPagina *b) {
        return a->area.top() < b->area.top();
    });
    QList<Linha> linhas;
    for (const TItemPagina *i : itens) {
        // The distance is taken from the first item of the line, not from the previous item: tops
        // 100, 102 and 104 give two lines, because 104 is 4 points from 100.
        if (linhas.isEmpty() || i->area.top() - linhas.back().topo > kTolerancia)
            linhas.append(Linha{i->area.top(), {}});
        linhas.back().itens.append(i);
    }
    // A second sort is needed because items of one line may differ slightly in top and so arrive
    // out of order from left to right.
    for (Linha &l : linhas)
        std::stable_sort(l.itens.begin(), l.itens.end(), [](const TItemPagina *a, const TItemPagina *b) {
            return a->area.left() < b->area.left();
        });
    return linhas;
}

bool Escreve(const QString &arquivo, const QByteArray &dados, QString &erro)
{
    // QSaveFile replaces the target only in commit. A failed open or a short write returns before
    // that, and the destructor then discards the temporary file.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
        erro = f.errorString();
        return false;
    }
    return true;
}

} // namespace

QFont FonteTexto(const QString &fonte, qreal tamanho, bool negrito)
{
    QFont f(fonte);
    // A size in pixels does not depend on the resolution of the device. It must be a whole number
    // above zero: 8 points give 33.33, set as 33, and a tiny size is raised to 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(tamanho * kEscalaTexto))));
    f.setBold(negrito);
    // Without ligatures the PDF's text is searched as it was printed;
    // without hinting a text is as wide at every size it is drawn.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

// The metrics of the few faces a report uses, kept while it is prepared.
const QFontMetricsF &Metricas(const QString &fonte, qreal tamanho, bool negrito)
{
    struct Entrada {
        QString fonte;
        qreal tamanho;
        bool negrito;
        QFontMetricsF metricas;
    };
    // One cache per thread, so no lock is needed. The returned reference points into the vector,
    // and a later call that adds a face may move or clear it; callers must finish with one
    // reference before asking for another face.
    thread_local std::vector<Entrada> cache;
    thread_local std::size_t ultima = 0;
    // Tries the entry of the previous call first, as runs of text often share a face. The size
    // check also covers the empty cache of the first call.
    if (ultima < cache.size()) {
        const Entrada &e = cache[ultima];
        if (e.tamanho == tamanho && e.negrito == negrito && e.fonte == fonte)
            return e.metricas;
    }
    for (std::size_t k = 0; k < cache.size(); ++k) {
        const Entrada &e = cache[k];
        if (e.tamanho == tamanho && e.negrito == negrito && e.fonte == fonte) {
            ultima = k;
            return e.metricas;
        }
    }
    // Bounds the cache: with 65 faces held, a further one empties it and starts again.
    if (cache.size() > 64)
        cache.clear();
    cache.push_back(Entrada{fonte, tamanho, negrito, QFontMetricsF(FonteTexto(fonte, tamanho, negrito))});
    ultima = cache.size() - 1;
    return cache.back().metricas;
}

// Half a hundredth of a point: what rounding leaves of a text that fits.
constexpr qreal kFolga = 0.005;

} // namespace

qreal LarguraTexto(const QString &fonte, qreal tamanho, bool negrito, const QString &texto)
{
    // Metrics are in units of 300 per inch; the division brings them back to points, so 100 units
    // become 24 points.
    return Metricas(fonte, tamanho, negrito).horizontalAdvance(texto) / kEscalaTexto;
}

qreal AlturaLinhaTexto(const QString &fonte, qreal tamanho, bool negrito)
{
    return Metricas(fonte, tamanho, negrito).lineSpacing() / kEscalaTexto;
}

QString EncurtaTexto(const QString &fonte, qreal tamanho, bool negrito, const QString &texto, qreal largura)
{
    const QFontMetricsF &m = Metricas(fonte, tamanho, negrito);
    const qreal limite = (largura + kFolga) * kEscalaTexto;
    if (m.horizontalAdvance(texto) <= limite)
        return texto;
    // The longest start that leaves room for the ellipsis.
    const QString reticencias(QChar(0x2026));
    // Binary search over the number of characters kept. The whole text is known not to fit, so at
    // most size - 1 are tried. If not even one character fits beside the ellipsis, `de` stays 0
    // and the ellipsis is returned alone, whatever its width.
    qsizetype de = 0, ate = texto.size() - 1;
    while (de < ate) {
        // Rounded up so that the range shrinks at each step: with de 3 and ate 4, rounding down
        // would try 3 forever. For 10 characters the first try is 5; if that fits, the next is 7.
        const qsizetype meio = (de + ate + 1) / 2;
        if (m.horizontalAdvance(texto.left(meio) + reticencias) <= limite)
            de = meio;
        else
            ate = meio - 1;
    }
    // Spaces before the ellipsis are dropped, so that it follows the last visible character.
    QString inicio = texto.left(de);
    while (!inicio.isEmpty() && inicio.back().isSpace())
        inicio.chop(1);
    return inicio + reticencias;
}

QStringList QuebraTexto(const QString &fonte, qreal tamanho, bool negrito, const QString &texto, qreal largura)
{
    const QFontMetricsF &m = Metricas(fonte, tamanho, negrito);
    const qreal limite = (largura + kFolga) * kEscalaTexto;
    // A text that fits is returned untouched, with its spacing. One that is broken below has its
    // runs of spaces reduced to single ones, because the words are split and joined again.
    if (!texto.contains(QLatin1Char('\n')) && m.horizontalAdvance(texto) <= limite)
        return {texto};
    QStringList linhas;
    auto cabe = [&](const QString &t) { return m.horizontalAdvance(t) <= limite; };
    for (const QString &paragrafo : texto.split(QLatin1Char('\n'))) {
        QString linha;
        // Taken by value, since an overlong word is cut down piece by piece below.
        for (QString palavra : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString junta = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
            if (cabe(junta)) {
                linha = junta;
                continue;
            }
            if (!linha.isEmpty())
                linhas.append(linha);
            linha.clear();
            // A word wider than a line is broken where the line ends.
            while (!cabe(palavra)) {
                // At least one character is taken even when it is wider than the line, otherwise
                // the word would not shrink and the loop would not end. If 4 characters of a
                // 10-character word fit at a time, two pieces of 4 are added and the last 2 start
                // a line that the next words may join.
                qsizetype n = 1;
                while (n < palavra.size() && cabe(palavra.left(n + 1)))
                    ++n;
                linhas.append(palavra.left(n));
                palavra = palavra.mid(n);
            }
            linha = palavra;
        }
        // Added even when empty, so blank lines survive: "a\n\nb" gives "a", "" and "b".
        linhas.append(linha);
    }
    return linhas;
}

void DesenhaPagina(QPainter &p, const TPagina &pagina, int total, qreal escala)
{
    p.save();
    // The caller's transform places the page. In Qt the left factor of a product acts first, so
    // the text scale below applies before it. On a 600 dpi printer `escala` is 8.33 and that
    // factor is 2; at 300 dpi it is 1.
    const QTransform base = p.worldTransform();
    // Texts are drawn in their measuring size and scaled to the device.
    const QTransform texto = QTransform::fromScale(escala / kEscalaTexto, escala / kEscalaTexto) * base;
    // The item whose face the painter holds.
    const TItemPagina *fonte = nullptr;
    // Items are painted in list order, so a Fundo covers whatever stands before it in the list.
    for (const TItemPagina &i : pagina.itens) {
        const QRectF area(i.area.x() * escala, i.area.y() * escala, i.area.width() * escala,
                          i.area.height() * escala);
        switch (i.tipo) {
        case TItemPagina::Linha:
            p.drawLine(area.topLeft(), area.bottomRight());
            break;
        case TItemPagina::Retangulo:
            p.drawRect(area);
            break;
        case TItemPagina::Fundo:
            p.fillRect(area, QColor::fromRgb(i.cor));
            break;
        case TItemPagina::Texto:
        case TItemPagina::TotalPaginas: {
            p.setWorldTransform(texto);
            // The font is set only when the face differs from that of the last text drawn, which
            // spares building it for each item.
            if (!fonte || i.fonte != fonte->fonte || i.tamanho != fonte->tamanho || i.negrito != fonte->negrito) {
                p.setFont(FonteTexto(i.fonte, i.tamanho, i.negrito));
                fonte = &i;
            }
            // The box is in measuring units, not device units, because the text transform is
            // active here: x = 72 points becomes 300.
            const QRectF medida(i.area.x() * kEscalaTexto, i.area.y() * kEscalaTexto, i.area.width() * kEscalaTexto,
                                i.area.height() * kEscalaTexto);
            // The text was fitted to its box when the page was made: what
            // rounding leaves over is drawn, never cut.
            p.drawText(medida, static_cast<int>(i.alinhamento) | Qt::TextSingleLine | Qt::TextDontClip,
                       TextoItem(i, total));
            // Lines, frames and fills use device coordinates, so the text scale must not stay on
            // for the next item.
            p.setWorldTransform(base);
            break;
        }
        }
    }
    p.restore();
}

namespace {

// Tells the caller how far a save is; false (with the reason) when it was
// stopped.
bool Segue(const TProgressoPaginas &progresso, int feitas, int total, QString &erro)
{
    if (!progresso || progresso(feitas, total))
        return true;
    // The same word GravaPdfAparte gives, so a stop reads alike in all the save formats.
    erro = QStringLiteral("cancelled");
    return false;
}

} // namespace

bool ImprimePaginas(const TPaginasRl &paginas, QPrinter &impressora, int de, int ate,
                    const TProgressoPaginas &progresso)
{
    // The range is clamped to the pages there are: 0 to 99 of a 10-page report becomes 1 to 10. An
    // empty range counts as success and does not start the printer.
    de = std::max(1, de);
    ate = std::min(paginas.Quantidade(), ate);
    if (de > ate)
        return true;
    // Set before the painter begins, so that the first page already has it.
    impressora.setPageOrientation(paginas.Formato.paisagem() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&impressora))
        return false;
    const qreal escala = impressora.resolution() / 72.0;
    for (int k = de; k <= ate; ++k) {
        if (k > de)
            impressora.newPage();
        // Pages are numbered from 1 here and from 0 in the store. The total is that of the whole
        // report, so printing pages 2 to 3 of 10 still shows 10.
        DesenhaPagina(p, paginas.Pagina(k - 1), paginas.Quantidade(), escala);
        // Progress counts within the range: pages 3 to 5 are told as 1, 2 and 3 of 3.
        if (progresso && !progresso(k - de + 1, ate - de + 1)) {
            impressora.abort();
            p.end();
            return false;
        }
    }
    return p.end();
}

// Returns copies of the text, so the result does not depend on the page staying alive. Vertical
// gaps are not kept: each group of items gives one line, however far it stands from the one above.
QStringList LinhasTexto(const TPagina &pagina, int total)
{
    QStringList saida;
    for (const Linha &l : Linhas(pagina)) {
        QString linha;
        for (const TItemPagina *i : l.itens) {
            const QString texto = TextoItem(*i, total);
            int coluna;
            // The column is where the text starts, so right-aligned text is moved back by its
            // whole length and centred text by half of it. With a right edge at 90 points and 10
            // characters, 90 / 4.5 = 20 gives column 10; centred at 45 points, 5 characters start
            // at 10 - 2 = 8.
            if (i->alinhamento & Qt::AlignRight)
                coluna = static_cast<int>(std::lround(i->area.right() / kLarguraCaractere)) - texto.size();
            else if (i->alinhamento & Qt::AlignHCenter)
                coluna = static_cast<int>(std::lround(i->area.center().x() / kLarguraCaractere)) - texto.size() / 2;
            else
                coluna = static_cast<int>(std::lround(i->area.left() / kLarguraCaractere));
            // Texts never run into one another.
            if (!linha.isEmpty())
                coluna = std::max<int>(coluna, linha.size() + 1);
            // A right-aligned or centred text longer than the room to its left gives a negative
            // column: a right edge at column 4 with 10 characters gives -6, raised to 0.
            coluna = std::max(coluna, 0);
            linha = linha.leftJustified(coluna, QLatin1Char(' ')) + texto;
        }
        saida.append(linha);
    }
    return saida;
}

bool GravaPdf(const TPaginasRl &paginas, const QString &arquivo, QString &erro, const TProgressoPaginas &progresso)
{
    // A landscape report already has its width above its height here. GravaPdfAparte uses the
    // Portrait layout, which keeps the size as given instead of turning it again.
    const QPageSize tamanho(QSizeF(paginas.Formato.largura, paginas.Formato.altura), QPageSize::Point);
    return GravaPdfAparte(
        arquivo, tamanho, paginas.Quantidade(),
        [&](QPainter &p, int k, qreal resolucao) {
            DesenhaPagina(p, paginas.Pagina(k), paginas.Quantidade(), resolucao / 72.0);
        },
        {QStringLiteral("cannot start the PDF file"), QStringLiteral("cannot rename the PDF file")}, erro, progresso);
}

bool GravaTexto(const TPaginasRl &paginas, const QString &arquivo, QString &erro,
                const TProgressoPaginas &progresso)
{
    QString texto;
    for (int k = 0; k < paginas.Quantidade(); ++k) {
        // Told before the page is built, so three pages are announced as 0, 1 and 2; the PDF and
        // the printer count after each page.
        if (!Segue(progresso, k, paginas.Quantidade(), erro))
            return false;
        // A form feed separates pages, with none after the last.
        if (k > 0)
            texto += QLatin1Char('\f');
        for (const QString &l : LinhasTexto(paginas.Pagina(k), paginas.Quantidade()))
            texto += l + QLatin1Char('\n');
    }
    return Escreve(arquivo, texto.toUtf8(), erro);
}

bool GravaHtml(const TPaginasRl &paginas, const QString &arquivo, QString &erro,
               const TProgressoPaginas &progresso)
{
    QByteArray dados;
    QXmlStreamWriter x(&dados);
    x.setAutoFormatting(true);
    x.writeDTD(QStringLiteral("<!DOCTYPE html>"));
    x.writeStartElement(QStringLiteral("html"));
    x.writeStartElement(QStringLiteral("head"));
    x.writeEmptyElement(QStringLiteral("meta"));
    x.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
    x.writeTextElement(QStringLiteral("title"), QStringLiteral("ZARVO"));
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("body"));
    const int total = paginas.Quantidade();
    for (int k = 0; k < total; ++k) {
        if (!Segue(progresso, k, paginas.Quantidade(), erro))
            return false;
        const TPagina pagina = paginas.Pagina(k);
        x.writeStartElement(QStringLiteral("div"));
        x.writeAttribute(QStringLiteral("class"), QStringLiteral("pagina"));
        // The relative position makes each page the origin of its items' absolute ones. A CSS
        // point is 1/72 inch, as in the report, so the coordinates go out unconverted.
        x.writeAttribute(QStringLiteral("style"),
                         QStringLiteral("position:relative;width:%1pt;height:%2pt;border:1px solid #888;"
                                        "margin-bottom:12pt")
                             .arg(paginas.Formato.largura)
                             .arg(paginas.Formato.altura));
        for (const TItemPagina &i : pagina.itens) {
            // Lines, frames and fills have no counterpart in the HTML.
            if (i.tipo != TItemPagina::Texto && i.tipo != TItemPagina::TotalPaginas)
                continue;
            const char *alinha = (i.alinhamento & Qt::AlignRight)     ? "right"
                                 : (i.alinhamento & Qt::AlignHCenter) ? "center"
                                                                      : "left";
            x.writeStartElement(QStringLiteral("div"));
            x.writeAttribute(QStringLiteral("style"),
                             QStringLiteral("position:absolute;left:%1pt;top:%2pt;width:%3pt;height:%4pt;"
                                            "font-family:'%5';font-size:%6pt;%7text-align:%8;white-space:nowrap")
                                 .arg(i.area.x())
                                 .arg(i.area.y())
                                 .arg(i.area.width())
                                 .arg(i.area.height())
                                 .arg(i.fonte)
                                 .arg(i.tamanho)
                                 .arg(i.negrito ? QStringLiteral("font-weight:bold;") : QString())
                                 .arg(QLatin1String(alinha)));
            // writeCharacters escapes markup characters such as < and & in the report's text.
            x.writeCharacters(TextoItem(i, total));
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return Escreve(arquivo, dados, erro);
}

namespace {

QByteArray TextoRtf(const QString &s)
{
    QByteArray r;
    for (const QChar c : s) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            r += '\\';
            r += static_cast<char>(u);
        } else if (u < 0x80) {
            r += static_cast<char>(u);
        } else {
            // Unicode escape with a question mark for readers without it.
            r += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
        }
    }
    return r;
}

} // namespace

bool GravaRtf(const TPaginasRl &paginas, const QString &arquivo, QString &erro,
              const TProgressoPaginas &progresso)
{
    // A fixed-width face is needed because LinhasTexto aligns its columns by counting characters.
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern DejaVu Sans Mono;}}\r\n";
    r += paginas.Formato.paisagem() ? "\\landscape" : "";
    // RTF measures in twips, 20 to a point: A4 becomes 11906 by 16838. The margins of 567 twips
    // are about 1 cm.
    r += "\\paperw" + QByteArray::number(qRound(paginas.Formato.largura * 20)) + "\\paperh"
         + QByteArray::number(qRound(paginas.Formato.altura * 20)) + "\\margl567\\margr567\\margt567\\margb567\r\n";
    // \fs counts half points, so this is 6-point type.
    r += "\\f0\\fs12\r\n";
    for (int k = 0; k < paginas.Quantidade(); ++k) {
        if (!Segue(progresso, k, paginas.Quantidade(), erro))
            return false;
        if (k > 0)
            r += "\\page\r\n";
        for (const QString &l : LinhasTexto(paginas.Pagina(k), paginas.Quantidade()))
            r += "{" + TextoRtf(l) + "}\\par\r\n";
    }
    // Closes the group opened by {\rtf1, without which the document is incomplete.
    r += "}\r\n";
    return Escreve(arquivo, r, erro);
}

bool GravaPlanilha(const TPaginasRl &paginas, const QString &arquivo, QString &erro,
                   const TProgressoPaginas &progresso)
{
    QByteArray dados;
    QXmlStreamWriter x(&dados);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    // The same namespace is declared twice on purpose: an attribute without a prefix belongs to no
    // namespace, even under a default one, so Name and Type need the ss prefix.
    x.writeDefaultNamespace(ss);
    x.writeNamespace(ss, QStringLiteral("ss"));
    x.writeStartElement(ss, QStringLiteral("Workbook"));
    x.writeStartElement(ss, QStringLiteral("Worksheet"));
    x.writeAttribute(ss, QStringLiteral("Name"), QStringLiteral("Relatorio"));
    x.writeStartElement(ss, QStringLiteral("Table"));
    const int total = paginas.Quantidade();
    for (int k = 0; k < total; ++k) {
        if (!Segue(progresso, k, paginas.Quantidade(), erro))
            return false;
        // The lines point into the page: it must outlive them.
        const TPagina pagina = paginas.Pagina(k);
        // Cells are written one after another with no column index, so an item's column is its
        // rank in the line and not its position on the page.
        for (const Linha &l : Linhas(pagina)) {
            x.writeStartElement(ss, QStringLiteral("Row"));
            for (const TItemPagina *i : l.itens) {
                x.writeStartElement(ss, QStringLiteral("Cell"));
                x.writeStartElement(ss, QStringLiteral("Data"));
                // Typed as String throughout, so a code such as 0123 keeps its leading zero.
                x.writeAttribute(ss, QStringLiteral("Type"), QStringLiteral("String"));
                x.writeCharacters(TextoItem(*i, total));
                x.writeEndElement();
                x.writeEndElement();
            }
            x.writeEndElement();
        }
    }
    // Closes Table, Worksheet and Workbook, in that order.
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return Escreve(arquivo, dados, erro);
}

} // namespace rl
