// The movement import as its modes and editions take an archive: the
// professionals-only import, the reduced edition that finds its
// establishment by CPF or CNPJ, a maintainer that cannot be written, and
// the sender's station rows beside this station's own.
#include "ImportacaoFixture.h"

#include "uComputador.h"

namespace {

const QString kLocal = QStringLiteral("3550302000077"); // the same establishment under this base's key
const QString kCnpj = QStringLiteral("12345678000199");

} // namespace

TEST_F(ImportacaoTest, ProfessionalsOnlyRewritesTheProfessionalsAndTheLinksOfKnownEstablishments)
{
    const QString bck = exportaParaOEstado();
    // The state holds the first establishment as it was, the professional
    // under an old name, the link the archive brings and one it no longer
    // holds; the deactivated establishment is unknown here.
    estabelecimento(kOk, QStringLiteral("2000001"), QStringLiteral("355030"), QStringLiteral("ANTIGO"));
    profissional(kProfOk, QStringLiteral("NOME ANTIGO"));
    estado();
    vinculo(kOk, kProfOk);
    vinculo(kOk, kProfOk, QStringLiteral("515105"));
    TArquivoImportacao a;
    a.Arquivo = bck;
    int codigo = -1;
    ASSERT_TRUE(mov->ValidaArquivoImportacao(a, codigo));
    int estab = -1, prof = -1, vinc = -1, equipes = -1;
    ASSERT_EQ(mov->ImportaArquivoMovimento(nullptr, nullptr, a, QStringLiteral("P"), estab, prof, vinc, equipes), 0)
        << log().toStdString();
    EXPECT_EQ((QList<int>{estab, prof, vinc, equipes}), (QList<int>{0, 1, 1, 0}));
    // The establishment is only marked for a new check.
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, nome_fanta, statusmov from lprax004")),
              QStringList{kOk + QStringLiteral("|ANTIGO|1")});
    EXPECT_EQ(linhas(QStringLiteral("select nome_prof, statusmov from lprax018")),
              QStringList{QStringLiteral("MARIA DA SILVA|1")});
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, prof_id, cod_cbo from lprax021")),
              QStringList{kOk + u'|' + kProfOk + QStringLiteral("|225125")});
    for (const char *t : {"lprax037", "lprax038", "lprax005"}) {
        EXPECT_EQ(conta(QLatin1String(t)), 0) << t;
    }
}

TEST_F(ImportacaoTest, TheReducedEditionWritesOverTheEstablishmentItFindsByCnpjUnderTheLocalKey)
{
    const QString bck = exportaParaOEstado();
    estabelecimento(kLocal, QStringLiteral("2000077"), QStringLiteral("355030"), QStringLiteral("LOCAL"));
    executa(QStringLiteral("update lprax004 set cnpj = '%1' where unidade_id = '%2'").arg(kCnpj, kLocal));
    estado();
    const QString arq = altera(bck, [](const QString &p) {
        mudaTexto(p, [](QStringList &l) { l[8] = QStringLiteral("ZARVO VESKARO"); });
        // One establishment, with its own key and number, its CNPJ the
        // local one's; a sheet of it and its link.
        mudaPacote(p, "lprax004", [](packet::Packet &k) {
            const int u = k.fieldIndex(QStringLiteral("unidade_id"));
            for (int i = int(k.rows.size()) - 1; i >= 0; --i)
                if (k.rows.at(i).at(u).toString() != kOk)
                    k.rows.removeAt(i);
            defineCampo(k, 0, "cnpj", kCnpj);
        });
        ASSERT_TRUE(packet::writeFile(p + QStringLiteral("lprax012.xml"), {Campo("unidade_id"), Campo("statusmov", 1)},
                                      {{kOk, QStringLiteral("3")}}));
        for (const char *t : {"lprax037", "lprax038"})
            mudaPacote(p, t, [](packet::Packet &k) { k.rows.clear(); });
    });
    EXPECT_EQ(importa(arq), 0) << log().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, volk, nome_fanta, statusmov from lprax004")),
              QStringList{kLocal + QStringLiteral("|2000077|POSTO CENTRAL|1")});
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, statusmov from lprax012")), QStringList{kLocal + QStringLiteral("|1")});
    // The link under the peer's key is no link of this base's establishment.
    EXPECT_EQ(conta(QStringLiteral("lprax021")), 0);
    EXPECT_EQ(valor(QStringLiteral("select nome_prof from lprax018")), QStringLiteral("MARIA DA SILVA"));
}

TEST_F(ImportacaoTest, TheSendersStationRowsAreTakenAndThisStationsOwnIsNot)
{
    const QString bck = exportaParaOEstado();
    TComputador estacao;
    ObtemDadosComputador(estacao);
    ASSERT_FALSE(estacao.nu_mac.trimmed().isEmpty());
    estado(true);
    executa(QStringLiteral("insert into lprax000 (nu_mac, cod_mun, nomegestor) values ('%1', '350000', 'ESTA ESTACAO')")
                .arg(estacao.nu_mac.trimmed()));
    const QString arq = altera(bck, [&](const QString &p) {
        ASSERT_TRUE(packet::writeFile(p + QStringLiteral("lprax000.xml"),
                                      {Campo("nu_mac", 17), Campo("cod_mun", 6), Campo("nomegestor", 60),
                                       CampoDataHora("data_atu")},
                                      {{estacao.nu_mac.trimmed().toLower(), QStringLiteral("355030"), QStringLiteral("SOBRESCRITA"),
                                        kDataAtu},
                                       {QStringLiteral("AA-BB-CC-DD-EE-FF"), QStringLiteral("355030"),
                                        QStringLiteral("SECRETARIA MUNICIPAL"), kDataAtu}}));
    });
    TArquivoImportacao a;
    a.Arquivo = arq;
    int codigo = -1;
    ASSERT_TRUE(mov->ValidaArquivoImportacao(a, codigo));
    QDateTime quando;
    ASSERT_EQ(mov->ImportaMovimento(nullptr, nullptr, quando, {a}, QStringLiteral("E"), nullptr), 0) << log().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select nu_mac, cod_mun, nomegestor from lprax000 order by nomegestor")),
              (QStringList{estacao.nu_mac.trimmed() + QStringLiteral("|350000|ESTA ESTACAO"),
                           QStringLiteral("AA-BB-CC-DD-EE-FF|355030|SECRETARIA MUNICIPAL")}));
}
