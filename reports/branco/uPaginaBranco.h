// The page writer of the blank registration sheets: the sheets are drawn by
// code, call by call (texts at a position, boxes, ellipses, fonts), in
// inches from the page's top left. The calls of every page are kept as they
// were made, so that one run draws the same pages on the screen, the
// printer, PDF and HTML, and is saved as a snapshot (".ndr") that the
// preview reopens.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QPainter;

namespace rb {

// One drawing call of a page, in inches.
struct TChamada {
    enum Tipo : quint8 {
        Texto = 0,      // `texto` with the left end of its base line at (x1, y1)
        TextoCentro = 1, // `texto` centred on x1, base line on y1
        Retangulo = 2,  // the frame of (x1, y1)-(x2, y2)
        Elipse = 3,     // the ellipse inside (x1, y1)-(x2, y2)
    };
    enum Estilo : quint8 { Negrito = 1, Italico = 2, Sublinhado = 4 };
    Tipo tipo = Texto;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString texto;
    QString fonte;
    quint8 tamanho = 0; // points
    quint8 estilo = 0;
    bool operator==(const TChamada &) const = default;
};

struct TPaginaBranco {
    QList<TChamada> chamadas;
    bool operator==(const TPaginaBranco &) const = default;
};

// The pages of one run, with their paper (inches).
struct TDocumentoBranco {
    QList<TPaginaBranco> paginas;
    double largura = 8.5;
    double altura = 11.0;
    bool operator==(const TDocumentoBranco &) const = default;
};

// The writer the sheet routines draw with. It keeps a current font, style
// and print position, as the sheets expect of a page writer; a new page
// closes the current one (its footer) and opens the next (its header).
class TEscritorBranco {
public:
    // Runs when a page begins and when it ends (the page frame).
    std::function<void()> AoIniciarPagina;
    std::function<void()> AoTerminarPagina;
    // While set, the label shows the status text with the page number in
    // place of "%p".
    QLabel *StatusLabel = nullptr;
    QString StatusFormat;

    // Sets the font and its size; bold, italic and underline go off.
    void DefineFonte(const QString &nome, int tamanho);
    void DefineNegrito(bool v) { Liga(TChamada::Negrito, v); }
    void DefineItalico(bool v) { Liga(TChamada::Italico, v); }
    void DefineSublinhado(bool v) { Liga(TChamada::Sublinhado, v); }
    void MoveXY(double x, double y);
    double LinhaAtual() const { return m_y; }
    // The text left-aligned at the print position.
    void Imprime(const QString &texto);
    // The text centred on `x`, on the line of the print position.
    void ImprimeCentro(const QString &texto, double x);
    void Retangulo(double x1, double y1, double x2, double y2);
    void Elipse(double x1, double y1, double x2, double y2);
    void NovaPagina();

    // A run: Inicia opens the first page, Termina closes the last one.
    void Inicia();
    void Termina();
    int PaginaAtual() const { return static_cast<int>(documento.paginas.size()); }
    // Stops the run: later calls draw nothing and the run ends as aborted.
    void Aborta() { m_abortado = true; }
    bool Abortado() const { return m_abortado; }

    TDocumentoBranco documento;

private:
    void Liga(quint8 bit, bool v);
    void Adiciona(TChamada c);
    void MostraStatus();
    QString m_fonte = QStringLiteral("Arial");
    int m_tamanho = 10;
    quint8 m_estilo = 0;
    double m_x = 0, m_y = 0;
    bool m_abortado = false;
    bool m_aberto = false;
};

// Draws page `pagina` with its top left at the painter's origin, at
// `pontosPorPolegada` device units per inch.
void DesenhaPaginaBranco(QPainter &p, const TPaginaBranco &pagina, double pontosPorPolegada);

// How wide the text of a text call draws, in inches.
double LarguraChamada(const TChamada &c);

// The calls of a page as lines of text, one call a line, measures in
// hundredths of an inch: what the golden files of the sheets keep.
QStringList ChamadasTexto(const TPaginaBranco &pagina);

// The snapshot: a small header (mark, version, page count, paper, its own
// checksum) and then each page as its length, its checksum and its calls.
QByteArray CodificaSnapshot(const TDocumentoBranco &doc);
// A file that is not ours, or a damaged or truncated one, is refused (false,
// `erro` says why) and leaves `doc` as it was. Counts and lengths are
// checked against the bytes at hand before anything is allocated for them.
bool DecodificaSnapshot(const QByteArray &dados, TDocumentoBranco &doc, QString &erro);
bool GravaSnapshot(const TDocumentoBranco &doc, const QString &arquivo, QString &erro);
bool LeSnapshot(const QString &arquivo, TDocumentoBranco &doc, QString &erro);

// The file formats. Each writes aside and renames when whole; false with
// the reason in `erro`.
bool GravaPdfBranco(const TDocumentoBranco &doc, const QString &arquivo, QString &erro);
bool GravaHtmlBranco(const TDocumentoBranco &doc, const QString &arquivo, QString &erro);

} // namespace rb
