/*
 * Expands a fixed table of download paths into the global BasesWeb list and reads the two server
 * names from the installation settings. The one-argument MontaBasesWeb obtains the competence from
 * the registered reader and hands it to the two-argument form, which does the building. A reader
 * must therefore be registered before that call, or the paths are built with an empty competence.
 */
#include "uBasesWeb.h"

#include "platform/InstallSettings.h"

#include <QMutex>
#include <QMutexLocker>

QList<TBaseWeb> BasesWeb;

namespace {

// Held by both the registration and the copying of g_competenceReader.
QMutex g_readerMutex;
std::function<QString()> g_competenceReader;

// One row of the catalogue: <UF> and <C> in the path stand for the state
// sigla and the competence.
struct Entry {
    const char *nome;       // UTF-8
    const char *caminho;
    const char *funcao;
    const char *atualizar;  // nullptr: blank
    const char *codigo;     // nullptr: blank
};

// BasesWeb keeps this row order. An extra row fails to compile, but a missing one would leave a
// last entry of null pointers.
constexpr Entry kCatalogue[kTotalBasesWeb] = {
    {"Profissionais Brasil", "volk/Profissionais_Brasil_<UF>_<C>.zip", "5002000", "S", "01"},
    {"Equipes Brasil", "volk/EquipesBrasil_<C>.zip", "5002100", "S", "02"},
    {"Gestor Federal", "volk/GestorFederal_<C>.zip", "5002200", nullptr, nullptr},
    {"SAMU Brasil", "volk/SamuBrasil_<C>.zip", "5002300", "S", "03"},
    {"CEP Brasil", "volk/CEP_Brasil.zip", "5002400", nullptr, nullptr},
    {"VOLK Válidos/Expirados", "volk/S_UPSVAL_3_<C>.zip", "5002500", "S", "04"},
    {"Municípios Brasil   /   Incentivo e Adesão Municipal", "volk/Municipio_Brasil.zip", "5002600", "S", "05"},
    {"Terceiros Brasil", "volk/TerceirosBrasil_<C>.zip", "5002700", "S", "06"},
    {"Natureza Jurídica   /   ONG/OS/OSCIP", "volk/EstNatJurBrasil<C>.zip", "5002800", "S", "07"},
    {"Hospital de Ensino Brasil", "volk/CertHospitalEnsinoBrasil.zip", "5002900", nullptr, nullptr},
    {"Hospital Filantrópico Brasil", "volk/HospFilantropicosBrasil.zip", "5003000", nullptr, nullptr},
    {"Cooperativas Brasil", "volk/CooperCBO.zip", "5003100", nullptr, nullptr},
    {"Estabelecimentos Notificantes", "volk/Volk_Notif_<C>.zip", "5003200", nullptr, nullptr},
    {"Gerência/Administração(Terceiro)", "volk/GerenteAdminContratos<C>.ZIP", "5003300", nullptr, nullptr},
};

const QString kBlank = QStringLiteral(" ");

} // namespace

void MontaBasesWeb(const QString &uf, const QString &competencia)
{
    QList<TBaseWeb> bases;
    bases.reserve(kTotalBasesWeb);
    for (const Entry &e : kCatalogue) {
        TBaseWeb b;
        b.Nome = QString::fromUtf8(e.nome);
        // With "SP" and "202401" the first row gives "volk/Profissionais_Brasil_SP_202401.zip";
        // with an empty competence, "volk/Profissionais_Brasil_SP_.zip". Paths without marks stay
        // as they are.
        b.Caminho = QString::fromLatin1(e.caminho)
                        .replace(QLatin1String("<UF>"), uf)
                        .replace(QLatin1String("<C>"), competencia);
        b.CodigoFuncao = QString::fromLatin1(e.funcao);
        b.Atualizar = kBlank;
        b.CodigoBase = kBlank;
        if (e.atualizar)
            b.Atualizar = QString::fromLatin1(e.atualizar);
        if (e.codigo)
            b.CodigoBase = QString::fromLatin1(e.codigo);
        bases.append(b);
    }
    // Replaces the whole list, so a repeated call does not add to the earlier rows.
    BasesWeb = bases;
}

void MontaBasesWeb(const QString &uf)
{
    QString competencia;
    // The reader is copied under the lock and called after its release: QMutex is not recursive,
    // so a reader that registered another would otherwise deadlock.
    std::function<QString()> reader;
    {
        QMutexLocker lock(&g_readerMutex);
        reader = g_competenceReader;
    }
    if (reader) {
        try {
            competencia = reader();
        } catch (...) {
            // Whatever the reader throws stops here, and the catalogue is still built.
            competencia.clear();
        }
    }
    MontaBasesWeb(uf, competencia);
}

void setCurrentCompetenceReader(std::function<QString()> reader)
{
    QMutexLocker lock(&g_readerMutex);
    // Replaces any earlier reader; an empty function unregisters it.
    g_competenceReader = std::move(reader);
}

QString centralFtpServer()
{
    const QString v = platform::installSettings()
                          .file.value(QStringLiteral("Rede"), QStringLiteral("ServidorFtp"))
                          .trimmed();
    // A value of spaces alone is empty after trimming and also gives the default.
    return v.isEmpty() ? QString::fromLatin1(kServidorFtpPadrao) : v;
}

QString centralWebServer()
{
    const QString v = platform::installSettings()
                          .file.value(QStringLiteral("Rede"), QStringLiteral("ServidorWeb"))
                          .trimmed();
    return v.isEmpty() ? QString::fromLatin1(kServidorWebPadrao) : v;
}
