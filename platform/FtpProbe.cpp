#include "FtpProbe.h"

#include <QByteArray>
#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {

namespace {

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};

// "ftp://host:port/dir/": the directory as a path of its own, each part
// percent-encoded, so that curl changes into it and transfers nothing.
QByteArray ftpUrl(const FtpProbe &p)
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(p.host);
    url.setPort(p.port);
    QString path = QStringLiteral("/");
    const QStringList parts = p.directory.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        path += part + QLatin1Char('/');
    url.setPath(path);
    return url.toEncoded();
}

} // namespace

bool parseHostPort(const QString &text, int defaultPort, QString *host, int *port, QString *error)
{
    const QString t = text.trimmed();
    const qsizetype colon = t.lastIndexOf(QLatin1Char(':'));
    const QString h = (colon < 0 ? t : t.left(colon)).trimmed();
    int p = defaultPort;
    if (colon >= 0) {
        bool ok = false;
        p = t.mid(colon + 1).trimmed().toInt(&ok);
        if (!ok || p < 1 || p > 65535) {
            if (error)
                *error = QStringLiteral("'%1' is not a valid port").arg(t.mid(colon + 1).trimmed());
            return false;
        }
    }
    if (h.isEmpty()) {
        if (error)
            *error = QStringLiteral("no server name");
        return false;
    }
    if (host)
        *host = h;
    if (port)
        *port = p;
    return true;
}

namespace {

// The proxy of the station for one transfer: an HTTP proxy, tunnelling
// (CONNECT) when the transfer is not HTTP itself; without one, none of the
// environment either. Every transfer to the central servers, and the
// station settings' access test, set their proxy here.
struct ProxyOptions {
    QByteArray host, user, password;
};

void applyProxy(CURL *c, bool useProxy, const HttpProxy &proxy, bool tunnel, ProxyOptions &keep)
{
    if (!useProxy) {
        curl_easy_setopt(c, CURLOPT_PROXY, "");
        return;
    }
    keep.host = proxy.host.toUtf8();
    curl_easy_setopt(c, CURLOPT_PROXY, keep.host.constData());
    curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(proxy.port));
    curl_easy_setopt(c, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    if (tunnel)
        curl_easy_setopt(c, CURLOPT_HTTPPROXYTUNNEL, 1L);
    if (!proxy.user.isEmpty()) {
        keep.user = proxy.user.toUtf8();
        keep.password = proxy.password.toUtf8();
        curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, keep.user.constData());
        curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, keep.password.constData());
        curl_easy_setopt(c, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
    }
}

QString curlError(CURLcode r, const char *mensagem)
{
    const QString texto = QString::fromUtf8(mensagem).trimmed();
    return texto.isEmpty() ? QString::fromUtf8(curl_easy_strerror(r)) : texto;
}

void commonOptions(CURL *c, int connectTimeoutMs, int totalTimeoutMs, char *mensagem)
{
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeoutMs));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, mensagem);
}

// The FTP session of a probe or a download: login and the change of
// directory; `file` empty changes into the directory and transfers nothing.
void ftpOptions(CURL *c, const FtpProbe &p, const QString &file, QByteArray &url, QByteArray &user,
                QByteArray &password)
{
    url = ftpUrl(p);
    if (!file.isEmpty())
        url += QUrl::toPercentEncoding(file);
    user = p.user.toUtf8();
    password = p.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
    if (file.isEmpty())
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
}

size_t writeToFile(char *data, size_t size, size_t count, void *userdata)
{
    auto *file = static_cast<QFile *>(userdata);
    const qint64 n = qint64(size * count);
    return file->write(data, n) == n ? size_t(n) : 0;
}

// Runs a prepared transfer into `target` + ".part" and renames it over
// `target` when whole.
QString transferToFile(CURL *c, const QString &target, char *mensagem)
{
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(part, file.errorString());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeToFile);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &file);
    const CURLcode r = curl_easy_perform(c);
    const bool written = file.flush();
    file.close();
    if (r != CURLE_OK || !written) {
        QFile::remove(part);
        return r != CURLE_OK ? curlError(r, mensagem) : QStringLiteral("cannot write %1").arg(part);
    }
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return QStringLiteral("cannot rename %1 to %2").arg(part, target);
    }
    return {};
}

} // namespace

QString probeFtp(const FtpProbe &p)
{
    initCurl();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        return QStringLiteral("the FTP client could not be created");
    CURL *c = curl.get();
    char mensagem[CURL_ERROR_SIZE] = {};
    QByteArray url, user, password;
    // Only the change of directory: no listing, no transfer.
    ftpOptions(c, p, QString(), url, user, password);
    commonOptions(c, p.connectTimeoutMs, p.totalTimeoutMs, mensagem);
    ProxyOptions proxy;
    // The FTP session itself goes through the proxy's tunnel.
    applyProxy(c, p.useProxy, p.proxy, true, proxy);
    const CURLcode r = curl_easy_perform(c);
    return r == CURLE_OK ? QString() : curlError(r, mensagem);
}

QString downloadFtp(const FtpProbe &p, const QString &file, const QString &target)
{
    initCurl();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        return QStringLiteral("the FTP client could not be created");
    CURL *c = curl.get();
    char mensagem[CURL_ERROR_SIZE] = {};
    QByteArray url, user, password;
    ftpOptions(c, p, file, url, user, password);
    commonOptions(c, p.connectTimeoutMs, p.totalTimeoutMs, mensagem);
    ProxyOptions proxy;
    applyProxy(c, p.useProxy, p.proxy, true, proxy);
    return transferToFile(c, target, mensagem);
}

QString downloadHttp(const HttpDownload &d, const QString &target)
{
    initCurl();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        return QStringLiteral("the HTTP client could not be created");
    CURL *c = curl.get();
    char mensagem[CURL_ERROR_SIZE] = {};
    QUrl endereco;
    endereco.setScheme(QStringLiteral("http"));
    endereco.setHost(d.host);
    endereco.setPort(d.port);
    endereco.setPath(d.path);
    const QByteArray url = endereco.toEncoded();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    commonOptions(c, d.connectTimeoutMs, d.totalTimeoutMs, mensagem);
    ProxyOptions proxy;
    // A plain HTTP request is sent to the proxy as it is.
    applyProxy(c, d.useProxy, d.proxy, false, proxy);
    return transferToFile(c, target, mensagem);
}

} // namespace platform
