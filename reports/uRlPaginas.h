// The prepared pages of a report: what each page draws, the page store that
// keeps them aside on disk while a report is previewed, and the report's own
// page file (".qrp") that the preview saves and reopens.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class QTemporaryFile;

namespace rl {

// One thing drawn on a page, in points (1/72 inch) from the page's top left.
struct TItemPagina {
    enum Tipo : quint8 {
        Texto = 0,
        // The report's page count, known only once every page is prepared:
        // drawn as texto followed by the count.
        TotalPaginas = 1,
        Linha = 2,     // from the top left to the bottom right of area
        Retangulo = 3, // the frame of area
        Fundo = 4,     // area filled with `cor`, under what the band draws
    };
    Tipo tipo = Texto;
    QRectF area;
    QString texto;
    // The reports' face: metric-compatible with the face their widths were
    // laid out for.
    QString fonte = QStringLiteral("Liberation Sans");
    qreal tamanho = 8; // points
    bool negrito = false;
    quint16 alinhamento = 0x0001 | 0x0080; // Qt::AlignLeft | Qt::AlignVCenter
    quint32 cor = 0; // a Fundo's colour, 0xRRGGBB
};

// What a band was on its page, as the engine laid it out: a heading (a
// group heading, a master band with lines under it, a sub-detail's
// captions), a line under a heading, or a heading repeated at the top of a
// page that continues its group. `cabecalhos` are the headings a line
// stands under (each heading is numbered in the order it printed; a
// repeated one carries the number of the heading it repeats), so that how
// a report broke into pages can be told from its pages alone. Kept in
// memory beside the pages of a preparation; the page file does not carry
// them.
struct TMarcaBanda {
    enum Papel : quint8 { Cabecalho, Linha, Repetido };
    Papel papel = Linha;
    int numero = 0;
    QList<int> cabecalhos;
    qreal topo = 0, base = 0;
};

struct TPagina {
    QList<TItemPagina> itens;
    QList<TMarcaBanda> marcas; // not encoded
};

// The paper of a report, in points.
struct TFormatoPagina {
    qreal largura = 595.276; // A4
    qreal altura = 841.89;
    bool paisagem() const { return largura > altura; }
};

QByteArray CodificaPagina(const TPagina &pagina);
// False when the bytes are not a whole page (damaged or truncated).
bool DecodificaPagina(const QByteArray &dados, TPagina &pagina);

// The pages of one report. Each page is written aside into a temporary file
// as soon as it is made, so that a report of many pages holds one page in
// memory, not all of them.
class TPaginasRl {
public:
    TPaginasRl();
    ~TPaginasRl();
    TPaginasRl(const TPaginasRl &) = delete;
    TPaginasRl &operator=(const TPaginasRl &) = delete;

    void Limpa();
    bool Adiciona(const TPagina &pagina);
    int Quantidade() const { return static_cast<int>(m_indice.size()); }
    // The page `indice` (0 = first); an empty page when out of range.
    TPagina Pagina(int indice) const;
    // The encoded bytes of page `indice`, as the page file keeps them.
    QByteArray Bytes(int indice) const;
    bool AdicionaBytes(const QByteArray &dados);
    // The bands of page `indice` as they were laid out (none for pages read
    // from a page file).
    QList<TMarcaBanda> Marcas(int indice) const { return m_marcas.value(indice); }

    TFormatoPagina Formato;

private:
    bool Abre();
    std::unique_ptr<QTemporaryFile> m_arquivo;
    QList<QPair<qint64, qint32>> m_indice;
    QList<QList<TMarcaBanda>> m_marcas;
};

// The page file: a checked header (mark, version, page count, paper, its own
// checksum), an index of the pages with a checksum each, then the pages.
// False with a message in `erro` when it cannot be written, or when
// `progresso` (pages written, all pages) stopped it: then no file is left.
bool GravaArquivoPaginas(const TPaginasRl &paginas, const QString &arquivo, QString &erro,
                         const std::function<bool(int, int)> &progresso = {});
// Replaces the pages of `paginas` by those of the file. A file that is not
// one of ours, or a damaged or truncated one, is refused (false, `erro` says
// why) and leaves `paginas` as it was; nothing is allocated beyond what the
// file itself holds.
bool LeArquivoPaginas(const QString &arquivo, TPaginasRl &paginas, QString &erro);

} // namespace rl
