/*
 * Records the drawing calls of the blank sheets page by page and replays them on a painter, as
 * text lines, as snapshot bytes, as PDF or as HTML. The writer's setters only change the font,
 * style and position it holds; a drawing method copies what it needs of them into a call and hands
 * it to Adiciona, which appends it to the last page. A run therefore goes Inicia, drawing with
 * NovaPagina between sheets, then Termina. The outputs read nothing but the finished document, so
 * they need no writer. Reading a snapshot reverses writing it field by field, and the two sides
 * must change together.
 */
#include "uPaginaBranco.h"

#include "uBytesLE.h"
#include "uRlPdf.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstring>

namespace rb {

// ---- the writer -------------------------------------------------------------

void TEscritorBranco::DefineFonte(const QString &nome, int tamanho)
{
    m_fonte = nome;
    m_tamanho = tamanho;
    // A style has to be switched on after the font is chosen: DefineNegrito(true) followed by
    // DefineFonte prints plain text.
    m_estilo = 0;
}

void TEscritorBranco::Liga(quint8 bit, bool v)
{
    // Touches one style bit and leaves the others. With bold and underline on (1 + 4 = 5), turning
    // bold off gives 5 & ~1 = 4, underline alone.
    m_estilo = v ? (m_estilo | bit) : (m_estilo & ~bit);
}

void TEscritorBranco::MoveXY(double x, double y)
{
    // Only this moves the print position. Imprime leaves it where it was, so two texts in a row
    // without a move are drawn over each other.
    m_x = x;
    m_y = y;
}

void TEscritorBranco::Adiciona(TChamada c)
{
    // Drops the call when the run was aborted, or when there is no page yet: back() on an empty
    // list is undefined. Sheet code can thus go on drawing after an abort without testing for it.
    if (m_abortado || documento.paginas.isEmpty())
        return;
    documento.paginas.back().chamadas.append(std::move(c));
}

void TEscritorBranco::Imprime(const QString &texto)
{
    TChamada c;
    c.tipo = TChamada::Texto;
    c.x1 = m_x;
    c.y1 = m_y;
    c.texto = texto;
    c.fonte = m_fonte;
    // The size is kept in one byte, as in the snapshot, so it must lie within 0 to 255; 300 would
    // be kept as 44.
    c.tamanho = static_cast<quint8>(m_tamanho);
    c.estilo = m_estilo;
    Adiciona(c);
}

void TEscritorBranco::ImprimeCentro(const QString &texto, double x)
{
    TChamada c;
    c.tipo = TChamada::TextoCentro;
    c.x1 = x;
    // Takes the line from the print position but not its x. The width is not measured here: the
    // call keeps the centre, and the output that draws it works out the left end.
    c.y1 = m_y;
    c.texto = texto;
    c.fonte = m_fonte;
    c.tamanho = static_cast<quint8>(m_tamanho);
    c.estilo = m_estilo;
    Adiciona(c);
}

void TEscritorBranco::Retangulo(double x1, double y1, double x2, double y2)
{
    TChamada c;
    c.tipo = TChamada::Retangulo;
    // The corners are kept in the order given. The painter and HTML outputs sort them when they
    // draw, while ChamadasTexto lists them as they stand.
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    Adiciona(c);
}

void TEscritorBranco::Elipse(double x1, double y1, double x2, double y2)
{
    TChamada c;
    c.tipo = TChamada::Elipse;
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    Adiciona(c);
}

void TEscritorBranco::MostraStatus()
{
    if (StatusLabel) {
        // Works on a copy because replace changes the string in place; StatusFormat must keep its
        // "%p" for the next page.
        QString t = StatusFormat;
        StatusLabel->setText(t.replace(QStringLiteral("%p"), QString::number(PaginaAtual())));
    }
}

void TEscritorBranco::Inicia()
{
    // Clearing the pages and the abort flag lets one writer serve several runs. The first page is
    // appended before the status and the header, since PaginaAtual counts the list and the header
    // draws on its last page. Font, style and position carry over from an earlier run.
    documento.paginas.clear();
    m_abortado = false;
    m_aberto = true;
    documento.paginas.append(TPaginaBranco());
    MostraStatus();
    if (AoIniciarPagina)
        AoIniciarPagina();
}

void TEscritorBranco::NovaPagina()
{
    if (m_abortado || !m_aberto)
        return;
    // The footer must run before the new page is appended: calls land on the last page of the
    // list, and PaginaAtual still gives the number of the page being closed.
    if (AoTerminarPagina)
        AoTerminarPagina();
    documento.paginas.append(TPaginaBranco());
    MostraStatus();
    if (AoIniciarPagina)
        AoIniciarPagina();
}

void TEscritorBranco::Termina()
{
    // An aborted run gets no closing footer. Clearing m_aberto keeps a second Termina from drawing
    // the footer twice and makes a later NovaPagina do nothing until the next Inicia.
    if (m_aberto && !m_abortado && AoTerminarPagina)
        AoTerminarPagina();
    m_aberto = false;
}

// ---- drawing ------------------------------------------------------------------

namespace {

// Builds the font of a text call for a device of `ppp` units per inch. A point is 1/72 inch, so 10
// points at 300 units are 41.67, rounded to 42 pixels. The lower bound of 1 is there because Qt
// does not accept a pixel size of zero.
QFont Fonte(const TChamada &c, double ppp)
{
    QFont f(c.fonte);
    // Sized in device units, so that every device draws the same page.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(c.tamanho * ppp / 72.0))));
    f.setBold(c.estilo & TChamada::Negrito);
    f.setItalic(c.estilo & TChamada::Italico);
    f.setUnderline(c.estilo & TChamada::Sublinhado);
    // The labels' small face is a narrow one, laid out for its widths:
    // this platform's narrow face of the same metrics stands in for it.
    if (c.fonte == QLatin1String("Small Fonts"))
        f.setFamily(QStringLiteral("Liberation Sans Narrow"));
    // Without ligatures the PDF's text is searched as it was printed;
    // without hinting a text is as wide at every size it is drawn.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

double LarguraChamada(const TChamada &c)
{
    // Measured at the PDF's resolution, where the sheets are laid out.
    constexpr double ppp = 300;
    // Dividing by the resolution turns the width back into inches. Pixel sizes are whole, so other
    // resolutions can differ slightly: 10 points are 42/300 = 0.140 inch here, but 13/96 = 0.135
    // inch at 96 units.
    return QFontMetricsF(Fonte(c, ppp)).horizontalAdvance(c.texto) / ppp;
}

void DesenhaPaginaBranco(QPainter &p, const TPaginaBranco &pagina, double ppp)
{
    // Paired with the restore at the end, so the caller's pen, brush and font come back unchanged
    // after the page.
    p.save();
    QPen caneta(Qt::black);
    // Lines are 1/96 inch wide but at least one device unit: 3.125 units at 300 per inch, while at
    // 72 the computed 0.75 is raised to 1.
    caneta.setWidthF(std::max(1.0, ppp / 96.0));
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    for (const TChamada &c : pagina.chamadas) {
        // Only the box and the ellipse use this rectangle. Their corners may come in either order,
        // hence the normalized() below.
        const QRectF area(QPointF(c.x1 * ppp, c.y1 * ppp), QPointF(c.x2 * ppp, c.y2 * ppp));
        switch (c.tipo) {
        case TChamada::Retangulo:
            p.drawRect(area.normalized());
            break;
        case TChamada::Elipse:
            p.drawEllipse(area.normalized());
            break;
        case TChamada::Texto:
        case TChamada::TextoCentro: {
            const QFont f = Fonte(c, ppp);
            p.setFont(f);
            // For centred text this is the middle, and half the width is taken off, measured for
            // the device being drawn on. With x1 = 4.25 at 100 units per inch and a text 80 units
            // wide, it starts at 425 - 40 = 385.
            double x = c.x1 * ppp;
            if (c.tipo == TChamada::TextoCentro)
                x -= QFontMetricsF(f, p.device()).horizontalAdvance(c.texto) / 2;
            p.drawText(QPointF(x, c.y1 * ppp), c.texto);
            break;
        }
        }
    }
    p.restore();
}

QStringList ChamadasTexto(const TPaginaBranco &pagina)
{
    // Whole hundredths keep tiny floating-point differences out of the lines: 1.25 inches becomes
    // "125".
    auto n = [](double v) { return QString::number(std::lround(v * 100)); };
    QStringList linhas;
    for (const TChamada &c : pagina.chamadas) {
        switch (c.tipo) {
        case TChamada::Retangulo:
        case TChamada::Elipse:
            linhas.append(QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(c.tipo == TChamada::Retangulo ? QStringLiteral("box") : QStringLiteral("ellipse"),
                                   n(c.x1), n(c.y1), n(c.x2), n(c.y2)));
            break;
        case TChamada::Texto:
        case TChamada::TextoCentro: {
            QString estilo;
            if (c.estilo & TChamada::Negrito)
                estilo += QLatin1Char('b');
            if (c.estilo & TChamada::Italico)
                estilo += QLatin1Char('i');
            if (c.estilo & TChamada::Sublinhado)
                estilo += QLatin1Char('u');
            // A bold 10-point Arial "Nome" at (1, 2.5) becomes: text 100 250 Arial/10/b "Nome".
            // The strings go into one arg call, which fills the markers in a single pass, so a
            // "%1" inside a printed text stays as it is.
            linhas.append(QStringLiteral("%1 %2 %3 %4/%5%6 \"%7\"")
                              .arg(c.tipo == TChamada::Texto ? QStringLiteral("text") : QStringLiteral("centre"),
                                   n(c.x1), n(c.y1), c.fonte, QString::number(c.tamanho),
                                   estilo.isEmpty() ? QString() : QLatin1Char('/') + estilo, c.texto));
            break;
        }
        }
    }
    return linhas;
}

// ---- the snapshot -----------------------------------------------------------------

namespace {

// Eight characters with no closing zero, so this must not be used as a C string.
constexpr char kMarca[8] = {'Z', 'A', 'R', 'V', 'O', 'N', 'D', 'R'};
// The decoder accepts this number alone; raising it makes snapshots already saved unreadable.
constexpr quint16 kVersao = 1;
constexpr qsizetype kCabecalho = rl::bytes::kTamanhoCabecalho;
// A page on disk: its length and its checksum, then its call count.
constexpr qsizetype kMenorPagina = 4 + 4 + 4;
// The smallest call: type, four measures, two empty texts, size and style.
constexpr qsizetype kMenorChamada = 1 + 4 * 8 + 4 + 4 + 1 + 1;
// No set of blank sheets comes near this; a larger file is not one of ours.
constexpr qint64 kMaiorArquivo = 64LL * 1024 * 1024;

using rl::bytes::Crc;
using rl::bytes::Escritor;
using rl::bytes::Leitor;

// Not-a-number and infinities fail; the limits themselves pass, so -1000 and 1000 are both good
// for a limit of 1000.
bool Medida(double v, double limite) { return std::isfinite(v) && v >= -limite && v <= limite; }

// The order of the fields here is the file format, and DecodificaPagina reads them back in the
// same order. Length and checksum are not part of these bytes; CodificaSnapshot puts them in
// front.
QByteArray CodificaPagina(const TPaginaBranco &pagina)
{
    Escritor e;
    e.u32(static_cast<quint32>(pagina.chamadas.size()));
    for (const TChamada &c : pagina.chamadas) {
        e.u8(c.tipo);
        e.real(c.x1);
        e.real(c.y1);
        e.real(c.x2);
        e.real(c.y2);
        e.texto(c.texto);
        e.texto(c.fonte);
        e.u8(c.tamanho);
        e.u8(c.estilo);
    }
    return e.dados();
}

bool DecodificaPagina(const char *d, qsizetype n, TPaginaBranco &pagina)
{
    Leitor l(d, n);
    const quint32 quantas = l.u32();
    // Bounds the count before memory is reserved for it. A call takes at least 43 bytes, so 430
    // bytes left admit 10 calls and a count of 11 is refused. Dividing the bytes, rather than
    // multiplying the count, cannot overflow.
    if (!l.ok() || quantas > quint64(l.resta() / kMenorChamada))
        return false;
    pagina.chamadas.reserve(quantas);
    for (quint32 k = 0; k < quantas; ++k) {
        TChamada c;
        const quint8 tipo = l.u8();
        // Tested before the cast, so a call never holds a type that the switches over it do not
        // handle.
        if (tipo > TChamada::Elipse)
            return false;
        c.tipo = static_cast<TChamada::Tipo>(tipo);
        c.x1 = l.real();
        c.y1 = l.real();
        c.x2 = l.real();
        c.y2 = l.real();
        c.texto = l.texto();
        c.fonte = l.texto();
        c.tamanho = l.u8();
        c.estilo = l.u8();
        // One ok() after the whole call covers its reads. 7 is the three style bits together (1 +
        // 2 + 4); a larger value has a bit that no style uses.
        if (!l.ok() || !Medida(c.x1, 1000) || !Medida(c.y1, 1000) || !Medida(c.x2, 1000) || !Medida(c.y2, 1000)
            || c.estilo > 7)
            return false;
        pagina.chamadas.append(std::move(c));
    }
    // Bytes left after the last call mean that the count and the page's length disagree, which
    // counts as damage.
    return l.resta() == 0;
}

} // namespace

QByteArray CodificaSnapshot(const TDocumentoBranco &doc)
{
    Escritor e;
    rl::bytes::EscreveCabecalho(e, kMarca, {kVersao, static_cast<quint32>(doc.paginas.size()), doc.largura, doc.altura});
    for (const TPaginaBranco &p : doc.paginas) {
        // Encoded apart first, because the length and checksum that go before the page are known
        // only once its bytes exist.
        const QByteArray b = CodificaPagina(p);
        e.u32(static_cast<quint32>(b.size()));
        e.u32(Crc(b.constData(), b.size()));
        e.dados().append(b);
    }
    return e.dados();
}

bool DecodificaSnapshot(const QByteArray &dados, TDocumentoBranco &doc, QString &erro)
{
    rl::bytes::Cabecalho cabecalho;
    switch (rl::bytes::LeCabecalho(dados.constData(), dados.size(), kMarca, cabecalho)) {
    case rl::bytes::LeituraCabecalho::NaoNosso:
        erro = QStringLiteral("O arquivo não é um snapshot de fichas em branco.");
        return false;
    case rl::bytes::LeituraCabecalho::Incompleto:
        erro = QStringLiteral("O arquivo está incompleto.");
        return false;
    case rl::bytes::LeituraCabecalho::Danificado:
        erro = QStringLiteral("O cabeçalho do arquivo está danificado.");
        return false;
    case rl::bytes::LeituraCabecalho::Ok:
        break;
    }
    Leitor l(dados.constData(), dados.size());
    // This reader starts again at the first byte, so the header already read above has to be
    // stepped over.
    l.pula(kCabecalho);
    const quint32 paginas = cabecalho.paginas;
    // Everything is read into this local document and moved to `doc` only after the last check,
    // which is how a refused file leaves `doc` alone.
    TDocumentoBranco lido;
    lido.largura = cabecalho.largura;
    lido.altura = cabecalho.altura;
    if (cabecalho.versao != kVersao) {
        erro = QStringLiteral("A versão do arquivo não é conhecida.");
        return false;
    }
    // Paper sides must be from 1 to 100 inches. Medida alone would let zero and negative sizes
    // through.
    if (!Medida(lido.largura, 100) || !Medida(lido.altura, 100) || lido.largura < 1 || lido.altura < 1) {
        erro = QStringLiteral("O cabeçalho do arquivo está danificado.");
        return false;
    }
    // A count the bytes cannot hold is a damaged or truncated file.
    if (paginas > quint64(l.resta() / kMenorPagina)) {
        erro = QStringLiteral("O arquivo está incompleto.");
        return false;
    }
    // The count is already bounded here: at 12 bytes or more a page, 120 bytes left admit at most
    // 10 pages.
    lido.paginas.reserve(paginas);
    for (quint32 k = 0; k < paginas; ++k) {
        const quint32 tamanho = l.u32();
        const quint32 crcPagina = l.u32();
        // The length must be known to fit before the checksum runs over that many bytes.
        if (!l.ok() || !l.tem(tamanho)) {
            erro = QStringLiteral("O arquivo está incompleto.");
            return false;
        }
        const char *inicio = l.aqui();
        TPaginaBranco pagina;
        // The checksum is compared first, so a page with altered bytes is not decoded. The decoder
        // gets a reader of its own, limited to `tamanho`, and cannot run on into the next page.
        if (Crc(inicio, tamanho) != crcPagina || !DecodificaPagina(inicio, tamanho, pagina)) {
            erro = QStringLiteral("A página %1 do arquivo está danificada.").arg(k + 1);
            return false;
        }
        // Decoding did not move this reader, so the page is skipped here to reach the next one.
        l.pula(tamanho);
        lido.paginas.append(std::move(pagina));
    }
    if (l.resta() != 0) {
        erro = QStringLiteral("O arquivo tem dados após a última página.");
        return false;
    }
    doc = std::move(lido);
    return true;
}

bool GravaSnapshot(const TDocumentoBranco &doc, const QString &arquivo, QString &erro)
{
    QSaveFile f(arquivo);
    const QByteArray dados = CodificaSnapshot(doc);
    // QSaveFile writes to a temporary file and replaces the target only at commit. If an earlier
    // step fails, the commit is not reached and an existing snapshot stays as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
        erro = f.errorString();
        return false;
    }
    return true;
}

bool LeSnapshot(const QString &arquivo, TDocumentoBranco &doc, QString &erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
        return false;
    }
    // Looked at before readAll, so an oversized file is not loaded into memory. Exactly 64 MiB is
    // still accepted.
    if (f.size() > kMaiorArquivo) {
        erro = QStringLiteral("O arquivo não é um snapshot de fichas em branco.");
        return false;
    }
    return DecodificaSnapshot(f.readAll(), doc, erro);
}

// ---- PDF and HTML ---------------------------------------------------------------

bool GravaPdfBranco(const TDocumentoBranco &doc, const QString &arquivo, QString &erro)
{
    // The lambda uses k directly as an index, so it counts from 0. It holds `doc` by reference,
    // and the resolution it is given becomes the units per inch of the drawing.
    return rl::GravaPdfAparte(
        arquivo, QPageSize(QSizeF(doc.largura, doc.altura), QPageSize::Inch), static_cast<int>(doc.paginas.size()),
        [&](QPainter &p, int k, qreal resolucao) { DesenhaPaginaBranco(p, doc.paginas[k], resolucao); },
        {QStringLiteral("Não foi possível criar o arquivo PDF."), QStringLiteral("Não foi possível gravar o arquivo PDF.")},
        erro);
}

bool GravaHtmlBranco(const TDocumentoBranco &doc, const QString &arquivo, QString &erro)
{
    QByteArray dados;
    // The page is built whole in memory, so the file is touched only once the text is complete.
    // Writing to a byte array gives UTF-8, in line with the charset declared below.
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
    for (const TPaginaBranco &pagina : doc.paginas) {
        x.writeStartElement(QStringLiteral("div"));
        x.writeAttribute(QStringLiteral("class"), QStringLiteral("pagina"));
        // The relative position makes this div the origin of its calls, whose absolute inches then
        // count from the sheet's top left.
        x.writeAttribute(QStringLiteral("style"), QStringLiteral("position:relative;width:%1in;height:%2in;"
                                                                 "border:1px solid #888;margin-bottom:12pt")
                                                      .arg(doc.largura)
                                                      .arg(doc.altura));
        for (const TChamada &c : pagina.chamadas) {
            x.writeStartElement(QStringLiteral("div"));
            if (c.tipo == TChamada::Retangulo || c.tipo == TChamada::Elipse) {
                // Left and top take the smaller coordinates and the size their distance: corners
                // (3, 2) and (1, 5) give left 1, top 2, width 2, height 3. With border-box the
                // line lies inside that size.
                x.writeAttribute(QStringLiteral("style"),
                                 QStringLiteral("position:absolute;left:%1in;top:%2in;width:%3in;height:%4in;"
                                                "border:1px solid #000;box-sizing:border-box%5")
                                     .arg(std::min(c.x1, c.x2))
                                     .arg(std::min(c.y1, c.y2))
                                     .arg(std::abs(c.x2 - c.x1))
                                     .arg(std::abs(c.y2 - c.y1))
                                     .arg(c.tipo == TChamada::Elipse ? QStringLiteral(";border-radius:50%")
                                                                     : QString()));
            } else {
                // The text's base line sits on y: the box above it is one
                // font size high.
                const double alto = c.tamanho / 72.0;
                // Centred text is placed with its left edge on x1 and then moved back by half its
                // own width, so the browser does the measuring.
                const bool centro = c.tipo == TChamada::TextoCentro;
                // A 36-point text on y = 2 has a box 0.5 inch high with its top at 1.5. Each arg
                // fills the lowest marker left, so their order matters; %3 stands twice and sets
                // both the height and the line height.
                x.writeAttribute(
                    QStringLiteral("style"),
                    QStringLiteral("position:absolute;%1top:%2in;height:%3in;line-height:%3in;font-family:'%4';"
                                   "font-size:%5pt;white-space:nowrap%6%7%8")
                        .arg(centro ? QStringLiteral("left:%1in;transform:translateX(-50%);").arg(c.x1)
                                    : QStringLiteral("left:%1in;").arg(c.x1))
                        .arg(c.y1 - alto)
                        .arg(alto)
                        .arg(c.fonte)
                        .arg(c.tamanho)
                        .arg((c.estilo & TChamada::Negrito) ? QStringLiteral(";font-weight:bold") : QString())
                        .arg((c.estilo & TChamada::Italico) ? QStringLiteral(";font-style:italic") : QString())
                        .arg((c.estilo & TChamada::Sublinhado) ? QStringLiteral(";text-decoration:underline")
                                                               : QString()));
                // writeCharacters escapes markup characters, so a "<" or "&" in a text shows as
                // printed.
                x.writeCharacters(c.texto);
            }
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
        erro = f.errorString();
        return false;
    }
    return true;
}

} // namespace rb
