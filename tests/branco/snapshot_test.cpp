// The snapshot of the blank sheets: what is written is read back whole, and
// a file that is not ours, or is damaged or truncated, is refused with a
// reason, without reading or allocating what its header claims.
#include "BrancoFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>

namespace {

// The header is mark (8), version (2), reserved (2), page count (4), width
// and height (8 each) and its checksum (4); each page is its length, its
// checksum and its calls.
constexpr int kCabecalho = 36;

// The sum starts from 0, zlib's value for a fresh CRC-32, so an empty array gives 0.
quint32 Crc(const QByteArray &b)
{
    return static_cast<quint32>(crc32(0L, reinterpret_cast<const Bytef *>(b.constData()), static_cast<uInt>(b.size())));
}

// Overwrites four bytes in place, lowest first, and never grows the array, so pos + 4 must not
// pass its size. data() detaches, so an array sharing the bytes is left as it was.
void PoeU32(QByteArray &b, int pos, quint32 v) { qToLittleEndian(v, b.data() + pos); }

// The header's checksum again, after a change that must pass it.
void RefazCrcCabecalho(QByteArray &b) { PoeU32(b, kCabecalho - 4, Crc(b.left(kCabecalho - 4))); }

// The first page's checksum again, after a change inside it.
void RefazCrcPagina(QByteArray &b)
{
    // The length must still be the true one, as it decides how many bytes are summed. It is at 36,
    // the checksum goes to 40 and the sum starts at 44, so it covers neither field.
    const quint32 tamanho = qFromLittleEndian<quint32>(b.constData() + kCabecalho);
    PoeU32(b, kCabecalho + 4, Crc(b.mid(kCabecalho + 8, tamanho)));
}

// Two equal pages, each a rectangle followed by a text. The damage cases count on this: a claimed
// count of 3 is one too many, and the offsets into the first call point at the rectangle.
rb::TDocumentoBranco Pequeno()
{
    rb::TDocumentoBranco doc;
    rb::TPaginaBranco p;
    rb::TChamada caixa;
    caixa.tipo = rb::TChamada::Retangulo;
    caixa.x1 = 0.25, caixa.y1 = 0.3, caixa.x2 = 8.1, caixa.y2 = 1.2;
    rb::TChamada texto;
    texto.tipo = rb::TChamada::Texto;
    texto.x1 = 0.35, texto.y1 = 0.6;
    texto.texto = QStringLiteral("VOLK");
    texto.fonte = QStringLiteral("Arial");
    texto.tamanho = 8;
    texto.estilo = rb::TChamada::Negrito;
    p.chamadas = {caixa, texto};
    doc.paginas = {p, p};
    return doc;
}

TEST(Snapshot, EveryPageOfAllSheetsIsReadBackAsItWasDrawn)
{
    const rb::TDocumentoBranco doc = branco::Gera(15);
    // Without this, an empty document read back as empty would pass the comparison below.
    ASSERT_EQ(doc.paginas.size(), 15);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("fichas.ndr"));
    QString erro;
    ASSERT_TRUE(rb::GravaSnapshot(doc, arquivo, erro)) << erro.toStdString();
    rb::TDocumentoBranco lido;
    ASSERT_TRUE(rb::LeSnapshot(arquivo, lido, erro)) << erro.toStdString();
    EXPECT_EQ(lido, doc);
}

// nome ends up in the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct TCasoRuim {
    const char *nome;
    std::function<QByteArray(QByteArray)> estraga;
};

class SnapshotRuim : public ::testing::TestWithParam<TCasoRuim> {};

TEST_P(SnapshotRuim, IsRefusedWithAReasonAndLeavesThePagesAsTheyWere)
{
    const QByteArray bom = rb::CodificaSnapshot(Pequeno());
    const QByteArray ruim = GetParam().estraga(bom);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ruim.ndr"));
    {
        // Leaving the block destroys f, which flushes and closes the file before it is read.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ruim);
    }
    // The pages held beforehand differ from the two that were encoded, so a reader that cleared or
    // partly filled doc before refusing would fail the last comparison.
    rb::TDocumentoBranco doc = branco::Gera(14);
    const rb::TDocumentoBranco antes = doc;
    QString erro;
    EXPECT_FALSE(rb::LeSnapshot(arquivo, doc, erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(doc, antes);
}

// A lambda that changes a checksummed field to reach the check behind it renews that checksum;
// otherwise the refusal could come from the checksum alone.
INSTANTIATE_TEST_SUITE_P(
    Arquivos, SnapshotRuim,
    ::testing::Values(
        TCasoRuim{"empty", [](QByteArray) { return QByteArray(); }},
        TCasoRuim{"plain_text", [](QByteArray) { return QByteArray("volk;nome_fanta\r\n2001;POSTO\r\n"); }},
        TCasoRuim{"report_page_file", [](QByteArray b) { return b.replace(0, 8, "ZARVOQRP"); }},
        TCasoRuim{"mark_only", [](QByteArray b) { return b.left(8); }},
        TCasoRuim{"header_cut", [](QByteArray b) { return b.left(kCabecalho - 1); }},
        TCasoRuim{"header_checksum", [](QByteArray b) { return b.replace(20, 1, "\x01"); }},
        TCasoRuim{"later_version",
                  [](QByteArray b) {
                      b[8] = 2;
                      RefazCrcCabecalho(b);
                      return b;
                  }},
        TCasoRuim{"paper_not_a_number",
                  [](QByteArray b) {
                      // Bytes 16 to 23 are the width. A double with all bits set is a NaN, for
                      // which a test such as width <= 0 is false.
                      for (int k = 16; k < 24; ++k)
                          b[k] = '\xff';
                      RefazCrcCabecalho(b);
                      return b;
                  }},
        TCasoRuim{"huge_page_count",
                  [](QByteArray b) {
                      PoeU32(b, 12, 0xFFFFFFFFu);
                      RefazCrcCabecalho(b);
                      return b;
                  }},
        TCasoRuim{"one_page_more_than_held",
                  [](QByteArray b) {
                      // Both real pages stay intact; only the third one claimed has no bytes.
                      PoeU32(b, 12, 3);
                      RefazCrcCabecalho(b);
                      return b;
                  }},
        TCasoRuim{"huge_page_length",
                  [](QByteArray b) {
                      // No checksum needs renewing: the header's covers bytes 0 to 31 and the
                      // page's begins at 44, while this length is at 36.
                      PoeU32(b, kCabecalho, 0x7FFFFFF0u);
                      return b;
                  }},
        TCasoRuim{"truncated_in_a_page", [](QByteArray b) { return b.left(b.size() - 10); }},
        TCasoRuim{"page_checksum", [](QByteArray b) { return b.replace(b.size() - 3, 1, "X"); }},
        TCasoRuim{"huge_call_count",
                  [](QByteArray b) {
                      PoeU32(b, kCabecalho + 8, 0xFFFFFFFFu);
                      RefazCrcPagina(b);
                      return b;
                  }},
        TCasoRuim{"huge_text_length",
                  [](QByteArray b) {
                      // The first call's text length, after its type and four measures.
                      PoeU32(b, kCabecalho + 8 + 4 + 1 + 32, 0xFFFFFFF0u);
                      // The length is at 36 + 8 + 4 + 1 + 32 = 81, inside the content that the
                      // page's checksum covers.
                      RefazCrcPagina(b);
                      return b;
                  }},
        TCasoRuim{"unknown_call",
                  [](QByteArray b) {
                      // The type is a single byte at 48, right after the count of calls at 44.
                      b[kCabecalho + 8 + 4] = 9;
                      RefazCrcPagina(b);
                      return b;
                  }},
        TCasoRuim{"trailing_bytes", [](QByteArray b) { return b + QByteArray("lixo"); }}),
    [](const ::testing::TestParamInfo<TCasoRuim> &i) { return std::string(i.param.nome); });

} // namespace
