// The little-endian writer and bounded reader of the engine's own files:
// the saved report pages and the blank sheets' snapshot, both read back
// with every length checked.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <zlib.h>

#include <cstring>

namespace rl::bytes {

class Escritor {
public:
    void u8(quint8 v) { m_dados.append(static_cast<char>(v)); }
    void u16(quint16 v) { poe(v); }
    void u32(quint32 v) { poe(v); }
    void u64(quint64 v) { poe(v); }
    void real(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        u64(bits);
    }
    // UTF-8 after its length in bytes.
    void texto(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        u32(static_cast<quint32>(utf8.size()));
        m_dados.append(utf8);
    }
    QByteArray &dados() { return m_dados; }

private:
    template <class T> void poe(T v)
    {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        m_dados.append(b, sizeof(T));
    }
    QByteArray m_dados;
};

// Every read checks what is left: a damaged count or length never reads or
// allocates past the bytes at hand, and once a read fails every later one
// gives zero and ok() stays false.
class Leitor {
public:
    Leitor(const char *dados, qsizetype tamanho) : m_d(dados), m_n(tamanho) {}
    explicit Leitor(const QByteArray &dados) : Leitor(dados.constData(), dados.size()) {}
    bool ok() const { return m_ok; }
    qsizetype resta() const { return m_n - m_pos; }
    // A negative count is never at hand.
    bool tem(qint64 n)
    {
        if (!m_ok || n < 0 || n > resta())
            m_ok = false;
        return m_ok;
    }
    quint8 u8() { return tem(1) ? static_cast<quint8>(m_d[m_pos++]) : 0; }
    quint16 u16() { return tira<quint16>(); }
    quint32 u32() { return tira<quint32>(); }
    quint64 u64() { return tira<quint64>(); }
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
        const QString s = QString::fromUtf8(m_d + m_pos, n);
        m_pos += n;
        return s;
    }
    const char *aqui() const { return m_d + m_pos; }
    void pula(qsizetype n)
    {
        if (tem(n))
            m_pos += n;
    }

private:
    template <class T> T tira()
    {
        if (!tem(qint64(sizeof(T))))
            return 0;
        const T v = qFromLittleEndian<T>(m_d + m_pos);
        m_pos += qsizetype(sizeof(T));
        return v;
    }
    const char *m_d;
    qsizetype m_n;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

inline quint32 Crc(const char *d, qsizetype n)
{
    return static_cast<quint32>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(d), static_cast<uInt>(n)));
}

inline quint32 Crc(const QByteArray &dados) { return Crc(dados.constData(), dados.size()); }

// The header both of our page files start with (the report's page file and
// the blank sheets' snapshot): its mark, a version, a reserved word, the
// page count, the paper's width and height and a checksum of what comes
// before it.
struct Cabecalho {
    quint16 versao = 0;
    quint32 paginas = 0;
    double largura = 0, altura = 0;
};
constexpr qsizetype kTamanhoCabecalho = 8 + 2 + 2 + 4 + 8 + 8 + 4;

inline void EscreveCabecalho(Escritor &e, const char (&marca)[8], const Cabecalho &c)
{
    const qsizetype inicio = e.dados().size();
    e.dados().append(marca, sizeof marca);
    e.u16(c.versao);
    e.u16(0);
    e.u32(c.paginas);
    e.real(c.largura);
    e.real(c.altura);
    e.u32(Crc(e.dados().constData() + inicio, e.dados().size() - inicio));
}

// What reading a header found. Its checks run in this order: the mark, the
// length, the checksum; the version is the caller's to judge.
enum class LeituraCabecalho { Ok, NaoNosso, Incompleto, Danificado };

inline LeituraCabecalho LeCabecalho(const char *d, qsizetype n, const char (&marca)[8], Cabecalho &c)
{
    if (n < qsizetype(sizeof marca) || std::memcmp(d, marca, sizeof marca) != 0)
        return LeituraCabecalho::NaoNosso;
    if (n < kTamanhoCabecalho)
        return LeituraCabecalho::Incompleto;
    Leitor l(d, kTamanhoCabecalho);
    l.pula(sizeof marca);
    c.versao = l.u16();
    l.u16();
    c.paginas = l.u32();
    c.largura = l.real();
    c.altura = l.real();
    if (l.u32() != Crc(d, kTamanhoCabecalho - 4))
        return LeituraCabecalho::Danificado;
    return LeituraCabecalho::Ok;
}

} // namespace rl::bytes
