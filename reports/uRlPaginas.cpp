#include "uRlPaginas.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QtEndian>

#include <zlib.h>

#include <cstring>

namespace rl {

namespace {

// ---- little-endian writer and bounded reader ------------------------------

class Escritor {
public:
    void u8(quint8 v) { m_dados.append(static_cast<char>(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_dados.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_dados.append(b, 4);
    }
    void u64(quint64 v)
    {
        char b[8];
        qToLittleEndian(v, b);
        m_dados.append(b, 8);
    }
    void real(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        u64(bits);
    }
    void texto(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        u32(static_cast<quint32>(utf8.size()));
        m_dados.append(utf8);
    }
    QByteArray &dados() { return m_dados; }

private:
    QByteArray m_dados;
};

// Every read checks what is left, so a damaged length never reads or
// allocates past the bytes at hand.
class Leitor {
public:
    explicit Leitor(const QByteArray &dados) : m_dados(dados) {}
    bool ok() const { return m_ok; }
    qsizetype resta() const { return m_dados.size() - m_pos; }
    bool tem(qsizetype n)
    {
        if (!m_ok || n < 0 || resta() < n)
            m_ok = false;
        return m_ok;
    }
    quint8 u8()
    {
        if (!tem(1))
            return 0;
        return static_cast<quint8>(m_dados[m_pos++]);
    }
    quint16 u16()
    {
        if (!tem(2))
            return 0;
        const quint16 v = qFromLittleEndian<quint16>(m_dados.constData() + m_pos);
        m_pos += 2;
        return v;
    }
    quint32 u32()
    {
        if (!tem(4))
            return 0;
        const quint32 v = qFromLittleEndian<quint32>(m_dados.constData() + m_pos);
        m_pos += 4;
        return v;
    }
    quint64 u64()
    {
        if (!tem(8))
            return 0;
        const quint64 v = qFromLittleEndian<quint64>(m_dados.constData() + m_pos);
        m_pos += 8;
        return v;
    }
    double real()
    {
        const quint64 bits = u64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    QString texto()
    {
        const quint32 n = u32();
        if (!tem(n))
            return QString();
        const QString s = QString::fromUtf8(m_dados.constData() + m_pos, n);
        m_pos += n;
        return s;
    }

private:
    const QByteArray &m_dados;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

quint32 Crc(const QByteArray &dados)
{
    return static_cast<quint32>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(dados.constData()), static_cast<uInt>(dados.size())));
}

bool Finito(double v, double limite) { return v == v && v >= -limite && v <= limite; }

// The smallest encoded item: type, four coordinates, two empty texts, size,
// bold and alignment.
constexpr qsizetype kMenorItem = 1 + 4 * 8 + 4 + 4 + 8 + 1 + 2;

// The page file.
constexpr char kMarca[8] = {'Z', 'A', 'R', 'V', 'O', 'Q', 'R', 'P'};
constexpr quint16 kVersao = 1;
constexpr qsizetype kCabecalho = 8 + 2 + 2 + 4 + 8 + 8 + 4;
constexpr qsizetype kEntradaIndice = 8 + 4 + 4;
// No page of a report comes near this; a larger one is a damaged file.
constexpr quint32 kMaiorPagina = 64u * 1024u * 1024u;

} // namespace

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
    }
    return e.dados();
}

bool DecodificaPagina(const QByteArray &dados, TPagina &pagina)
{
    Leitor l(dados);
    const quint32 n = l.u32();
    if (!l.ok() || n > static_cast<quint64>(l.resta() / kMenorItem))
        return false;
    TPagina lida;
    lida.itens.reserve(n);
    for (quint32 k = 0; k < n; ++k) {
        TItemPagina i;
        const quint8 tipo = l.u8();
        if (tipo > TItemPagina::Retangulo)
            return false;
        i.tipo = static_cast<TItemPagina::Tipo>(tipo);
        const double x = l.real(), y = l.real(), w = l.real(), h = l.real();
        i.texto = l.texto();
        i.fonte = l.texto();
        i.tamanho = l.real();
        i.negrito = l.u8() != 0;
        i.alinhamento = l.u16();
        if (!l.ok() || !Finito(x, 1e6) || !Finito(y, 1e6) || !Finito(w, 1e6) || !Finito(h, 1e6)
            || !Finito(i.tamanho, 1000) || i.tamanho <= 0)
            return false;
        i.area = QRectF(x, y, w, h);
        lida.itens.append(i);
    }
    if (l.resta() != 0)
        return false;
    pagina = std::move(lida);
    return true;
}

// ---- the page store --------------------------------------------------------

TPaginasRl::TPaginasRl() = default;
TPaginasRl::~TPaginasRl() = default;

void TPaginasRl::Limpa()
{
    m_indice.clear();
    m_arquivo.reset();
}

bool TPaginasRl::Abre()
{
    if (m_arquivo)
        return true;
    auto arquivo = std::make_unique<QTemporaryFile>();
    if (!arquivo->open())
        return false;
    m_arquivo = std::move(arquivo);
    return true;
}

bool TPaginasRl::AdicionaBytes(const QByteArray &dados)
{
    if (!Abre())
        return false;
    const qint64 pos = m_arquivo->size();
    if (!m_arquivo->seek(pos) || m_arquivo->write(dados) != dados.size())
        return false;
    m_indice.append({pos, static_cast<qint32>(dados.size())});
    return true;
}

bool TPaginasRl::Adiciona(const TPagina &pagina)
{
    return AdicionaBytes(CodificaPagina(pagina));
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
    DecodificaPagina(Bytes(indice), pagina);
    return pagina;
}

// ---- the page file ----------------------------------------------------------

bool GravaArquivoPaginas(const TPaginasRl &paginas, const QString &arquivo, QString &erro)
{
    const int n = paginas.Quantidade();
    Escritor cab;
    cab.dados().append(kMarca, sizeof kMarca);
    cab.u16(kVersao);
    cab.u16(0);
    cab.u32(static_cast<quint32>(n));
    cab.real(paginas.Formato.largura);
    cab.real(paginas.Formato.altura);
    cab.u32(Crc(cab.dados()));

    // The index first, from the pages' sizes and checksums.
    QList<QPair<quint32, quint32>> tamanhos;
    tamanhos.reserve(n);
    for (int k = 0; k < n; ++k) {
        const QByteArray b = paginas.Bytes(k);
        tamanhos.append({static_cast<quint32>(b.size()), Crc(b)});
    }
    Escritor ind;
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
    for (int k = 0; k < n; ++k)
        saida.write(paginas.Bytes(k));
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
    if (cab.size() != kCabecalho || std::memcmp(cab.constData(), kMarca, sizeof kMarca) != 0) {
        erro = QStringLiteral("not a report page file");
        return false;
    }
    Leitor l(cab);
    for (char c : kMarca) {
        Q_UNUSED(c);
        l.u8();
    }
    const quint16 versao = l.u16();
    l.u16();
    const quint32 n = l.u32();
    TFormatoPagina formato;
    formato.largura = l.real();
    formato.altura = l.real();
    const quint32 crcCab = l.u32();
    if (crcCab != Crc(cab.left(kCabecalho - 4)) || versao != kVersao) {
        erro = QStringLiteral("damaged header");
        return false;
    }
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
        Entrada e{li.u64(), li.u32(), li.u32()};
        if (e.pos != esperado || e.tamanho > kMaiorPagina || e.pos + e.tamanho > quint64(tamanhoArquivo)) {
            erro = QStringLiteral("damaged index");
            return false;
        }
        esperado += e.tamanho;
        entradas.append(e);
    }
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
