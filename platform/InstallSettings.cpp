#include "InstallSettings.h"

#include "Folders.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <optional>

namespace platform {

namespace {

QMutex g_mutex;
std::optional<InstallSettings> g_cache;
QString g_cachePath;

InstallSettings read(const QString &path)
{
    InstallSettings s;
    if (!s.file.load(path) && QFileInfo::exists(path)) {
        s.readable = false;
        s.readError = s.file.errorString();
    }
    auto take = [&](QString &target, const char *section, const char *key) {
        const QString v = s.file.value(QLatin1String(section), QLatin1String(key));
        if (!v.isEmpty())
            target = v;
    };
    take(s.passPhrase, "Cifra", "FraseSenha");
    take(s.signatureTag, "Cifra", "EtiquetaAssinatura");
    take(s.keyDigest, "Cifra", "Resumo");
    // Only a well-formed key may replace the machine's: it is written into
    // locks, markers and new establishment keys.
    static const QRegularExpression hex8(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    const QString key = s.file.value(QStringLiteral("Estacao"), QStringLiteral("Chave"));
    if (hex8.match(key).hasMatch())
        s.stationKey = key.toUpper();
    return s;
}

} // namespace

QString installSettingsPath()
{
    return programDir() + QLatin1String(kInstallSettingsFile);
}

InstallSettings installSettings()
{
    const QString path = installSettingsPath();
    QMutexLocker lock(&g_mutex);
    if (!g_cache || g_cachePath != path) {
        g_cache = read(path);
        g_cachePath = path;
    }
    return *g_cache;
}

void reloadInstallSettings()
{
    QMutexLocker lock(&g_mutex);
    g_cache.reset();
}

} // namespace platform
