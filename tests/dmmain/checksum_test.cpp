// The link checksum: the published MurmurHash2, the 88-character text of a
// link, the installation's seed, and the rewrite of lprax021.checksum on a
// server station and on a client station through the server.
#include "BaseMovimento.h"

#include "uFuncoes.h"
#include "uTipos.h"

#include "Cp1252.h"
#include "InstallSettings.h"

using movimento::Executa;
using movimento::Valor;

namespace {

// Fills a link from values given in the order of destinos, the same order as CasoVinculo::campos
// and Lido.
TVinculoProf Vinculo(const QStringList &campos)
{
    TVinculoProf v;
    QString *const destinos[] = {&v.unidade_id, &v.prof_id,    &v.cod_cbo,    &v.tp_wux_nao_wux, &v.ind_vinc,
                                 &v.cghoraoutr, &v.cg_horaamb, &v.cghorahosp, &v.conselhoid,     &v.n_registro,
                                 &v.sg_uf_crm,  &v.tp_preceptor, &v.tp_residente};
    // QStringList::value gives an empty string past the end of the list, so a short or empty list
    // leaves the remaining fields empty. The bound must match the 13 entries of destinos.
    for (int i = 0; i < 13; ++i)
        *destinos[i] = campos.value(i);
    return v;
}

// Links with the text they hash and their checksums under the default seed
// and under 0BADF00D, computed outside this program.
struct CasoVinculo {
    const char *nome;
    QStringList campos;
    const char *texto;
    // Decimal checksums of texto: padrao under the default seed, outra under 0BADF00D.
    const char *padrao, *outra;
};

// Each field is cut to its width or filled with zeros on the left: 31, 16, 6, 1, 6, 3, 3, 3, 2,
// 13, 2, 1 and 1 characters, 88 in all. So a cg_horaamb of "40" becomes "040" and "1234" becomes
// "123", while an empty sg_uf_crm becomes "00".
const CasoVinculo kCasos[] = {
    {"every field filled to its width",
     {"3550300000001", "1234567890100000", "225125", "S", "010101", "0", "40", "", "71", "123456", "SP", "2", "2"},
     "00000000000000000035503000000011234567890100000225125S010101000040000710000000123456SP22", "3844219367",
     "2175933879"},
    {"every field cut to its first characters",
     {"3550300000001XXXXXXXXXXXXXXXXXXXXXXXXX", "1234567890100000999", "2251259", "SN", "0101019", "1", "1234", "20",
      "712", "12345678901234567", "SPX", "12", "21"},
     "3550300000001XXXXXXXXXXXXXXXXXX1234567890100000225125S010101001123020711234567890123SP12", "4118306948",
     "3183806981"},
    {"every field empty", {}, "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
     "2819084556", "741731624"},
    {"an ordinal sign is one byte",
     {"3550300000001", "1234567890100000", "225125", "N", "010101", "", "", "", "", "Nº 12", "", "", ""},
     "00000000000000000035503000000011234567890100000225125N0101010000000000000000000Nº 120000", "1053090148",
     "1646350583"},
};

// INSTALACAO.INI of the station with the given [Cifra] lines.
void Semente(const Estacao &e, const QByteArray &linhas)
{
    // With empty linhas not even the [Cifra] header is passed on.
    e.defineChave(QStringLiteral("1A2B3C4D"), linhas.isEmpty() ? QByteArray() : "[Cifra]\r\n" + linhas);
}

} // namespace

TEST(Checksum, MurmurHash2GivesTheVerificationValueOfTheReferenceSuite)
{
    // SMHasher's check: keys 0, 1, ... i-1 of every length i below 256 under
    // seed 256 - i, their hashes in little-endian order hashed under seed 0.
    QByteArray chave, hashes;
    for (int i = 0; i < 256; ++i) {
        // The hash takes text, so the raw key bytes go through CP1252 first. The expected value is
        // reached only if every byte, including those above 0x7F, comes back from that conversion
        // unchanged.
        const quint32 h = MurmurHash2(platform::fromCp1252(chave), quint32(256 - i));
        for (int b = 0; b < 4; ++b)
            hashes.append(char((h >> (8 * b)) & 0xFF));
        // Appended after hashing, so that pass i hashes a key of exactly i bytes; the first key is
        // empty, under seed 256.
        chave.append(char(i));
    }
    EXPECT_EQ(MurmurHash2(platform::fromCp1252(hashes), 0), 0x27864C1Eu);
}

// Activates a server station before each test body. The settings are reloaded in TearDown, while
// estacao still exists, because a test may have left another seed loaded.
class ChecksumBase : public DmMainTest {
protected:
    void SetUp() override
    {
        DmMainTest::SetUp();
        estacao.ativa();
    }
    void TearDown() override
    {
        platform::reloadInstallSettings();
        DmMainTest::TearDown();
    }
    Estacao estacao;
};

TEST_F(ChecksumBase, ALinkHashesItsEightyEightCharactersUnderTheInstallationSeed)
{
    const struct {
        const char *nome;
        QByteArray linhas;
        quint32 semente;
        // Chooses the expected column of kCasos: true for outra, false for padrao.
        bool outra;
    } sementes[] = {
        {"no settings file", QByteArray(), 0x5A52564Fu, false},
        {"no seed in the file", "FraseSenha=PraxZarvo#15\r\n", 0x5A52564Fu, false},
        {"another seed", "SementeChecksum=0BADF00D\r\n", 0x0BADF00Du, true},
        {"lower-case digits", "SementeChecksum=0badf00d\r\n", 0x0BADF00Du, true},
        {"seven digits are no seed", "SementeChecksum=BADF00D\r\n", 0x5A52564Fu, false},
        {"not hexadecimal", "SementeChecksum=ZARVOZAR\r\n", 0x5A52564Fu, false},
    };
    for (const auto &s : sementes) {
        SCOPED_TRACE(s.nome);
        // A missing file and a file without a seed are separate cases; both must fall back to the
        // default seed.
        if (s.linhas.isEmpty())
            QFile::remove(estacao.pasta() + QStringLiteral("INSTALACAO.INI"));
        else
            Semente(estacao, s.linhas);
        // Each row changes the file under a running process, so the settings are read again before
        // the seed is checked.
        platform::reloadInstallSettings();
        EXPECT_EQ(SementeChecksum(), s.semente);
        for (const CasoVinculo &c : kCasos) {
            SCOPED_TRACE(c.nome);
            const QString texto = QString::fromUtf8(c.texto);
            ASSERT_EQ(texto.size(), 88);
            // The length is checked in bytes as well as in characters: the ordinal sign takes two
            // bytes in UTF-8 but one in CP1252, and the field positions count on one.
            ASSERT_EQ(platform::toCp1252(texto).size(), 88);
            const TVinculoProf v = Vinculo(c.campos);
            const QString soma = ChecksumVinculo(v);
            EXPECT_EQ(soma, QLatin1String(s.outra ? c.outra : c.padrao));
            // Tells two kinds of failure apart: a wrong hash fails only the fixed number above,
            // while a wrong layout of the 88 characters fails both checks.
            EXPECT_EQ(soma, QString::number(MurmurHash2(texto, s.semente)));
            QString saida;
            ChecksumVinculo(v, saida);
            EXPECT_EQ(saida, soma);
        }
    }
}

namespace {

const QString kU1 = QStringLiteral("3550300000001");
const QString kU2 = QStringLiteral("3550300000002");
const QString kProf = QStringLiteral("1234567890100000");

// Links with blanks around the values of their non-key columns, as an
// outside load may leave them; the key columns as stored.
void Povoa(const QString &base)
{
    Executa(base, QStringLiteral("insert into nprax026 (cod_cbo) values ('225125')"));
    Executa(base, QStringLiteral("insert into nprax058 (ind_vinc) values ('010101')"));
    Executa(base, QStringLiteral("insert into lprax018 (prof_id) values (:p)"), {{"p", kProf}});
    for (const QString &u : {kU1, kU2}) {
        // u.mid(6) keeps the last seven digits, "0000001" for kU1.
        Executa(base, QStringLiteral("insert into lprax004 (unidade_id, volk) values (:u, :v)"),
                {{"u", u}, {"v", u.mid(6)}});
        // The two links differ only in unidade_id. The checksum 'velho' marks a row the rewrite
        // has not touched.
        Executa(base,
                QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                               "cghoraoutr, cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, "
                               "tp_preceptor, tp_residente, checksum) values (:u, :p, '225125', '010101', 'S', "
                               "' 0 ', ' 40', null, ' 7', '  123456 ', 'SP', '2', ' ', 'velho')"),
                {{"u", u}, {"p", kProf}});
    }
}

// The same link trimmed, as the rewrite takes it.
TVinculoProf Lido(const QString &unidadeId)
{
    // Must stay in step with the values Povoa inserts; null and blank columns become empty here.
    // Trimming changes the hash: "7" fills its two positions as "07", whereas ' 7' would already
    // fill them with its blank.
    return Vinculo({unidadeId, kProf, "225125", "S", "010101", "0", "40", "", "7", "123456", "SP", "2", ""});
}

QString Somas(const QString &base)
{
    // The inner ordering puts the checksum of kU1 before that of kU2, which the expected strings
    // rely on.
    return Valor(base, QStringLiteral("select list(checksum, ' ') from (select checksum from lprax021 "
                                      "order by unidade_id)"));
}

} // namespace

TEST_F(ChecksumBase, TheRewriteStoresWhatTheLinkHashesTo)
{
    auto dm = conectaServidor(estacao);
    ASSERT_TRUE(dm);
    const QString volk = estacao.pasta() + QStringLiteral("VOLK.GDB");
    Povoa(volk);

    // One establishment: the other's links keep their value.
    ASSERT_TRUE(dm->GravaChecksum_LPRAX021(kU2));
    EXPECT_FALSE(dm->ibtConsultas.active()) << "the read begun for the rewrite is ended after its commit";
    // kU1 sorts first, so its untouched "velho" comes before the new checksum of kU2.
    EXPECT_EQ(Somas(volk), QStringLiteral("velho ") + ChecksumVinculo(Lido(kU2)));
    // Were the two checksums equal, the comparisons here could not show a value stored on the
    // wrong link.
    EXPECT_NE(ChecksumVinculo(Lido(kU1)), ChecksumVinculo(Lido(kU2)));
    // A blank key: every link.
    ASSERT_TRUE(dm->GravaChecksum_LPRAX021(QStringLiteral("  ")));
    const QString padrao = ChecksumVinculo(Lido(kU1)) + u' ' + ChecksumVinculo(Lido(kU2));
    EXPECT_EQ(Somas(volk), padrao);

    // Another seed gives other values, stored alike.
    Semente(estacao, "SementeChecksum=0BADF00D\r\n");
    // A null key also means every link. The test does not reload the settings itself between
    // changing the seed and this call.
    ASSERT_TRUE(dm->GravaChecksum_LPRAX021(QString()));
    const QString outra = Somas(volk);
    EXPECT_EQ(outra, ChecksumVinculo(Lido(kU1)) + u' ' + ChecksumVinculo(Lido(kU2)));
    // The comparison above would also hold if both the rewrite and ChecksumVinculo still used the
    // old seed; this one rules that out.
    EXPECT_NE(outra, padrao);
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_EQ(estacao.log(), "");
}

TEST_F(ChecksumBase, AFailingRewriteIsLoggedAndRolledBack)
{
    auto dm = conectaServidor(estacao);
    const QString volk = estacao.pasta() + QStringLiteral("VOLK.GDB");
    Povoa(volk);
    // The second link's update is refused: the first one is undone too.
    Executa(volk, QStringLiteral("create exception e_teste 'recusado'"));
    // Created after Povoa and fired on updates only, so the rows are already in place and just the
    // rewrite of kU2 is refused.
    Executa(volk, QStringLiteral("create trigger t_teste for lprax021 before update as begin "
                                 "if (new.unidade_id = '3550300000002') then exception e_teste; end"));
    EXPECT_FALSE(dm->GravaChecksum_LPRAX021(QString()));
    EXPECT_FALSE(dm->ibtConsultas.active());
    // If each link were committed on its own, kU1 could already show its new checksum here.
    EXPECT_EQ(Somas(volk), "velho velho");
    EXPECT_TRUE(estacao.log().contains(QStringLiteral("uDmMain - GravaChecksum_LPRAX021 - 001 - ")));
}

TEST_F(ChecksumBase, AClientStationRewritesThroughTheServer)
{
    // The account on the server needs the password the program will connect with, so it is set
    // before the client's DataModuleCreate.
    ContaNoServidor(SenhaContaBanco());
    testsupport::TempDir bases;
    // A second station, which takes over from the fixture's one once activated. Its seed differs
    // from the default, so the result shows which seed was used.
    Estacao cliente;
    cliente.defineChave(QStringLiteral("0000CCCC"), "[Cifra]\r\nSementeChecksum=0BADF00D\r\n");
    cliente.ativa();
    cliente.copiaBases();
    // These copies are the ones named in the station's settings and opened through the server; the
    // copies made just above stay in the station's own folder.
    cliente.copiaBases(bases.path());
    const QString servidor = testsupport::FbServer::instance().host();
    cliente.escreveIni("[Servidor]\r\nMaquina=" + servidor.toLatin1() + "\r\n[PastaBD]\r\nPasta="
                       + bases.path().toLocal8Bit() + "\r\n");
    // The host:path form makes the test's own reads and writes go through the server too, to the
    // same file the client rewrites.
    const QString remota = servidor + u':' + bases.path() + QStringLiteral("/VOLK.GDB");
    Povoa(remota);

    TdmMain cli;
    ASSERT_TRUE(cli.DataModuleCreate()) << str(mensagens.value(0).texto);
    // Without this check the test could pass on a station that opened the files directly.
    ASSERT_FALSE(cli.EhServidor());
    ASSERT_TRUE(cli.GravaChecksum_LPRAX021(QString()));
    // Pins the seed first, because the expected checksums below are computed in this process with
    // whatever seed is loaded.
    EXPECT_EQ(SementeChecksum(), 0x0BADF00Du);
    EXPECT_EQ(Somas(remota), ChecksumVinculo(Lido(kU1)) + u' ' + ChecksumVinculo(Lido(kU2)));
    EXPECT_EQ(cliente.log(), "");
}
