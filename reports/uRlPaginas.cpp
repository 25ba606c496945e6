/*
 * Turns pages into bytes and back, keeps them in a temporary file while a report is in use, and
 * writes and reads the saved page file. Store and saved file share one encoding, so saving copies
 * a page's bytes as they are and loading stores them unchanged once checked. Memory holds each
 * page's position and size, with the bands' marks beside them; marks are not encoded, so a report
 * loaded from a file has none. A loaded file replaces the caller's pages only after its header,
 * index and every page have passed their checks.
 */
#include "uRlPaginas.h"

#include "uBytesLE.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QtEndian>

#include <cstring>

namespace rl {

namespace {

using bytes::Crc;
using bytes::Escritor;
using bytes::Leitor;

// NaN is unequal to itself, so `v == v` turns it away; the bounds turn away the infinities.
bool Finito(double v, double limite) { return v == v && v >= -limite && v <= limite; }

// The smallest encoded item: type, four coordinates, two empty texts, size,
// bold and alignment.
constexpr qsizetype kMenorItem = 1 + 4 * 8 + 4 + 4 + 8 + 1 + 2;

// The page file.
constexpr char kMarca[8] = {'Z', 'A', 'R', 'V', 'O', 'Q', 'R', 'P'};
constexpr quint16 kVersao = 1;
constexpr qsizetype kCabecalho = bytes::kTamanhoCabecalho;
// Position, size and checksum of one page, 16 bytes: three pages take 48, and the index's own
// checksum brings that to 52.
constexpr qsizetype kEntradaIndice = 8 + 4 + 4;
// No page of a report comes near this; a larger one is a damaged file.
constexpr quint32 kMaiorPagina = 64u * 1024u * 1024u;

} // namespace

// The order of the fields is the format: DecodificaPagina reads them back in the same order, so
// both must change together, and files already saved depend on it. Only a Fundo item carries a
// colour.
QByteArray CodificaPagina(const TPagina &pagina)
{
    Escritor e;
    e.u32(static_cast<quint32>(pagina.itens.size()));
    for (const TItemPagina &i : pagina.itens) {
        e.u8(i.tipo);
        e.real(i.area.x());
        e.real(i.area.y());
        e.real(i.area.width());
        e.real(i.area.height());
        e.texto(i.texto);
        e.texto(i.fonte);
        e.real(i.tamanho);
        e.u8(i.negrito ? 1 : 0);
        e.u16(i.alinhamento);
        if (i.tipo == TItemPagina::Fundo)
            e.u32(i.cor);
    }
    return e.dados();
}

bool DecodificaPagina(const QByteArray &dados, TPagina &pagina)
{
    Leitor l(dados);
    const quint32 n = l.u32();
    // An item takes at least 52 bytes, so 520 bytes left allow a count of 10 at most. Tested
    // before the reserve, so a damaged count cannot ask for a huge allocation.
    if (!l.ok() || n > static_cast<quint64>(l.resta() / kMenorItem))
        return false;
    TPagina lida;
    lida.itens.reserve(n);
    for (quint32 k = 0; k < n; ++k) {
        TItemPagina i;
        const quint8 tipo = l.u8();
        if (tipo > TItemPagina::Fundo)
            return false;
        i.tipo = static_cast<TItemPagina::Tipo>(tipo);
        const double x = l.real(), y = l.real(), w = l.real(), h = l.real();
        i.texto = l.texto();
        i.fonte = l.texto();
        i.tamanho = l.real();
        i.negrito = l.u8() != 0;
        i.alinhamento = l.u16();
        if (i.tipo == TItemPagina::Fundo)
            i.cor = l.u32() & 0xFFFFFFu;
        if (!l.ok() || !Finito(x, 1e6) || !Finito(y, 1e6) || !Finito(w, 1e6) || !Finito(h, 1e6)
            || !Finito(i.tamanho, 1000) || i.tamanho <= 0)
            return false;
        i.area = QRectF(x, y, w, h);
        lida.itens.append(i);
    }
    // Bytes left over mean that count and content disagree. `pagina` is assigned only after this
    // last test, so a failure leaves the caller's page as it was.
    if (l.resta() != 0)
        return false;
    pagina = std::move(lida);
    return true;
}

// ---- the page store --------------------------------------------------------

TPaginasRl::TPaginasRl() = default;
TPaginasRl::~TPaginasRl() = default;

// Destroying the QTemporaryFile removes it from disk, and the next page added opens another.
// Formato is kept.
void TPaginasRl::Limpa()
{
    m_indice.clear();
    m_marcas.clear();
    m_arquivo.reset();
}

bool TPaginasRl::Abre()
{
    if (m_arquivo)
        return true;
    auto arquivo = std::make_unique<QTemporaryFile>();
    if (!arquivo->open())
        return false;
    // Kept only once open, so a non-null m_arquivo is an open file and a failed attempt is tried
    // again with the next page.
    m_arquivo = std::move(arquivo);
    return true;
}

bool TPaginasRl::AdicionaBytes(const QByteArray &dados)
{
    if (!Abre())
        return false;
    // Bytes moves the position of this same file when it reads, so each addition seeks to the end
    // again. The index entry follows a complete write, so a failed one never counts as a page.
    const qint64 pos = m_arquivo->size();
    if (!m_arquivo->seek(pos) || m_arquivo->write(dados) != dados.size())
        return false;
    m_indice.append({pos, static_cast<qint32>(dados.size())});
    return true;
}

bool TPaginasRl::Adiciona(const TPagina &pagina)
{
    if (!AdicionaBytes(CodificaPagina(pagina)))
        return false;
    if (!pagina.marcas.isEmpty()) {
        // Pads with empty lists so that marks stand at their page's index: if the second page is
        // the first with marks, the index holds 2, the list grows to 1 and the marks land at 1.
        // Later pages without marks add nothing, so m_marcas can be shorter than m_indice.
        m_marcas.resize(m_indice.size() - 1);
        m_marcas.append(pagina.marcas);
    }
    return true;
}

QByteArray TPaginasRl::Bytes(int indice) const
{
    if (indice < 0 || indice >= m_indice.size() || !m_arquivo)
        return QByteArray();
    const auto [pos, tamanho] = m_indice[indice];
    if (!m_arquivo->seek(pos))
        return QByteArray();
    return m_arquivo->read(tamanho);
}

TPagina TPaginasRl::Pagina(int indice) const
{
    TPagina pagina;
    // The result is not looked at: an index outside the store gives a page without items.
    DecodificaPagina(Bytes(indice), pagina);
    return pagina;
}

// ---- the page file ----------------------------------------------------------

bool GravaArquivoPaginas(const TPaginasRl &paginas, const QString &arquivo, QString &erro,
                         const std::function<bool(int, int)> &progresso)
{
    const int n = paginas.Quantidade();
    Escritor cab;
    bytes::EscreveCabecalho(cab, kMarca,
                            {kVersao, static_cast<quint32>(n), paginas.Formato.largura, paginas.Formato.altura});

    // The index first, from the pages' sizes and checksums.
    QList<QPair<quint32, quint32>> tamanhos;
    tamanhos.reserve(n);
    for (int k = 0; k < n; ++k) {
        // Each page is read twice, here for the index and below for writing, so the index can come
        // first without all the pages being in memory together.
        const QByteArray b = paginas.Bytes(k);
        tamanhos.append({static_cast<quint32>(b.size()), Crc(b)});
    }
    Escritor ind;
    // The first page starts after the header, the entries and the index checksum. Two pages of 100
    // and 60 bytes get kCabecalho + 36 and kCabecalho + 136.
    quint64 pos = kCabecalho + quint64(n) * kEntradaIndice + 4;
    for (const auto &[tamanho, crc] : tamanhos) {
        ind.u64(pos);
        ind.u32(tamanho);
        ind.u32(crc);
        pos += tamanho;
    }
    ind.u32(Crc(ind.dados()));

    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly)) {
        erro = saida.errorString();
        return false;
    }
    saida.write(cab.dados());
    saida.write(ind.dados());
    for (int k = 0; k < n; ++k) {
        saida.write(paginas.Bytes(k));
        // Stopped: the file aside is dropped, the target is left as it was.
        if (progresso && !progresso(k + 1, n)) {
            saida.cancelWriting();
            erro = QStringLiteral("cancelled");
            return false;
        }
    }
    // The target is replaced only here. QSaveFile remembers a failed write, so an error in the
    // writes above surfaces as a failed commit.
    if (!saida.commit()) {
        erro = saida.errorString();
        return false;
    }
    return true;
}

bool LeArquivoPaginas(const QString &arquivo, TPaginasRl &paginas, QString &erro)
{
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly)) {
        erro = entrada.errorString();
        return false;
    }
    const qint64 tamanhoArquivo = entrada.size();
    const QByteArray cab = entrada.read(kCabecalho);
    bytes::Cabecalho lido;
    const bytes::LeituraCabecalho leitura = bytes::LeCabecalho(cab.constData(), cab.size(), kMarca, lido);
    if (leitura == bytes::LeituraCabecalho::NaoNosso || leitura == bytes::LeituraCabecalho::Incompleto) {
        erro = QStringLiteral("not a report page file");
        return false;
    }
    if (leitura != bytes::LeituraCabecalho::Ok || lido.versao != kVersao) {
        erro = QStringLiteral("damaged header");
        return false;
    }
    const quint32 n = lido.paginas;
    TFormatoPagina formato;
    formato.largura = lido.largura;
    formato.altura = lido.altura;
    if (!Finito(formato.largura, 1e5) || !Finito(formato.altura, 1e5) || formato.largura < 1 || formato.altura < 1) {
        erro = QStringLiteral("damaged header");
        return false;
    }
    // The index must fit in the file before it is read.
    const quint64 tamanhoIndice = quint64(n) * kEntradaIndice + 4;
    if (quint64(tamanhoArquivo) < kCabecalho + tamanhoIndice) {
        erro = QStringLiteral("truncated file");
        return false;
    }
    const QByteArray ind = entrada.read(static_cast<qint64>(tamanhoIndice));
    if (quint64(ind.size()) != tamanhoIndice
        || qFromLittleEndian<quint32>(ind.constData() + ind.size() - 4) != Crc(ind.left(ind.size() - 4))) {
        erro = QStringLiteral("damaged index");
        return false;
    }
    Leitor li(ind);
    struct Entrada {
        quint64 pos;
        quint32 tamanho, crc;
    };
    QList<Entrada> entradas;
    entradas.reserve(n);
    quint64 esperado = kCabecalho + tamanhoIndice;
    for (quint32 k = 0; k < n; ++k) {
        // Braces evaluate their calls from left to right, which reading the fields in file order
        // relies on; function arguments in parentheses would not promise it.
        Entrada e{li.u64(), li.u32(), li.u32()};
        // Pages must follow one another without gap or overlap, which is what lets the loop below
        // read them in sequence without seeking.
        if (e.pos != esperado || e.tamanho > kMaiorPagina || e.pos + e.tamanho > quint64(tamanhoArquivo)) {
            erro = QStringLiteral("damaged index");
            return false;
        }
        esperado += e.tamanho;
        entradas.append(e);
    }
    // The last page must end exactly at the end of the file, so extra bytes are refused as well.
    if (esperado != quint64(tamanhoArquivo)) {
        erro = QStringLiteral("truncated file");
        return false;
    }
    // Into a store of its own first: a page that fails leaves the old ones.
    TPaginasRl lidas;
    lidas.Formato = formato;
    for (const Entrada &e : entradas) {
        const QByteArray b = entrada.read(e.tamanho);
        TPagina pagina;
        // Decoding is only a test here; the bytes themselves go into the store.
        if (quint32(b.size()) != e.tamanho || Crc(b) != e.crc || !DecodificaPagina(b, pagina)) {
            erro = QStringLiteral("damaged page");
            return false;
        }
        if (!lidas.AdicionaBytes(b)) {
            erro = QStringLiteral("cannot keep the pages");
            return false;
        }
    }
    paginas.Limpa();
    paginas.Formato = formato;
    for (int k = 0; k < lidas.Quantidade(); ++k)
        paginas.AdicionaBytes(lidas.Bytes(k));
    return true;
}

} // namespace rl
