// The catalogue of the fourteen web reference bases.
#include "uBasesWeb.h"

#include "platform/Folders.h"
#include "platform/InstallSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

struct Expected {
    const char *nome, *caminho, *funcao, *atualizar, *codigo;
};

// State MG, competence 201508.
const Expected kMg201508[kTotalBasesWeb] = {
    {"Profissionais Brasil", "volk/Profissionais_Brasil_MG_201508.zip", "5002000", "S", "01"},
    {"Equipes Brasil", "volk/EquipesBrasil_201508.zip", "5002100", "S", "02"},
    {"Gestor Federal", "volk/GestorFederal_201508.zip", "5002200", " ", " "},
    {"SAMU Brasil", "volk/SamuBrasil_201508.zip", "5002300", "S", "03"},
    {"CEP Brasil", "volk/CEP_Brasil.zip", "5002400", " ", " "},
    {"VOLK Válidos/Expirados", "volk/S_UPSVAL_3_201508.zip", "5002500", "S", "04"},
    {"Municípios Brasil   /   Incentivo e Adesão Municipal", "volk/Municipio_Brasil.zip", "5002600", "S", "05"},
    {"Terceiros Brasil", "volk/TerceirosBrasil_201508.zip", "5002700", "S", "06"},
    {"Natureza Jurídica   /   ONG/OS/OSCIP", "volk/EstNatJurBrasil201508.zip", "5002800", "S", "07"},
    {"Hospital de Ensino Brasil", "volk/CertHospitalEnsinoBrasil.zip", "5002900", " ", " "},
    {"Hospital Filantrópico Brasil", "volk/HospFilantropicosBrasil.zip", "5003000", " ", " "},
    {"Cooperativas Brasil", "volk/CooperCBO.zip", "5003100", " ", " "},
    {"Estabelecimentos Notificantes", "volk/Volk_Notif_201508.zip", "5003200", " ", " "},
    {"Gerência/Administração(Terceiro)", "volk/GerenteAdminContratos201508.ZIP", "5003300", " ", " "},
};

} // namespace

TEST(BasesWeb, FourteenEntriesForStateAndCompetence)
{
    MontaBasesWeb(QStringLiteral("MG"), QStringLiteral("201508"));
    ASSERT_EQ(BasesWeb.size(), kTotalBasesWeb);
    for (int i = 0; i < kTotalBasesWeb; ++i) {
        SCOPED_TRACE(i + 1);
        const TBaseWeb &b = BasesWeb[i];
        const Expected &e = kMg201508[i];
        EXPECT_EQ(b.Nome, QString::fromUtf8(e.nome));
        EXPECT_EQ(b.Caminho, QLatin1String(e.caminho));
        EXPECT_EQ(b.CodigoFuncao, QLatin1String(e.funcao));
        EXPECT_EQ(b.Atualizar, QLatin1String(e.atualizar));
        EXPECT_EQ(b.CodigoBase, QLatin1String(e.codigo));
    }
}

TEST(BasesWeb, SevenCheckedBasesCarryCodesInOrder)
{
    MontaBasesWeb(QStringLiteral("SP"), QStringLiteral("201509"));
    QStringList codes;
    int blanks = 0;
    for (const TBaseWeb &b : BasesWeb) {
        if (b.Atualizar == QStringLiteral("S"))
            codes << b.CodigoBase;
        else if (b.Atualizar == QStringLiteral(" ") && b.CodigoBase == QStringLiteral(" "))
            ++blanks;
    }
    EXPECT_EQ(codes, (QStringList{"01", "02", "03", "04", "05", "06", "07"}));
    EXPECT_EQ(blanks, 7);
}

TEST(BasesWeb, RebuildResetsChoicesAndTakesTheCurrentCompetence)
{
    setCurrentCompetenceReader([] { return QStringLiteral("201509"); });
    MontaBasesWeb(QStringLiteral("MG"));
    EXPECT_EQ(BasesWeb[0].Caminho, QStringLiteral("volk/Profissionais_Brasil_MG_201509.zip"));
    EXPECT_EQ(BasesWeb[1].Caminho, QStringLiteral("volk/EquipesBrasil_201509.zip"));

    // The selection dialog writes the user's choice; a rebuild sets the
    // catalogue's own marks again.
    for (TBaseWeb &b : BasesWeb)
        b.Atualizar = QStringLiteral("N");
    setCurrentCompetenceReader([]() -> QString { throw std::runtime_error("no database"); });
    MontaBasesWeb(QStringLiteral("MG"));
    EXPECT_EQ(BasesWeb[0].Atualizar, QStringLiteral("S"));
    EXPECT_EQ(BasesWeb[2].Atualizar, QStringLiteral(" "));
    // A competence that cannot be read is empty, as the query module gives it.
    EXPECT_EQ(BasesWeb[1].Caminho, QStringLiteral("volk/EquipesBrasil_.zip"));
    setCurrentCompetenceReader(nullptr);
}

TEST(BasesWeb, FtpServerIsAnInstallationSetting)
{
    QTemporaryDir dir;
    platform::setProgramDir(dir.path());
    platform::reloadInstallSettings();
    EXPECT_EQ(centralFtpServer(), QLatin1String(kServidorFtpPadrao));

    QFile ini(dir.filePath(QStringLiteral("INSTALACAO.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Rede]\r\nServidorFtp=127.0.0.1\r\n");
    ini.close();
    platform::reloadInstallSettings();
    EXPECT_EQ(centralFtpServer(), QStringLiteral("127.0.0.1"));

    platform::setProgramDir(QString());
    platform::reloadInstallSettings();
}
