#include "FtpProbe.h"

#include <QByteArray>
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

QString probeFtp(const FtpProbe &p)
{
    initCurl();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        return QStringLiteral("the FTP client could not be created");
    CURL *c = curl.get();
    char mensagem[CURL_ERROR_SIZE] = {};

    const QByteArray url = ftpUrl(p);
    const QByteArray user = p.user.toUtf8();
    const QByteArray password = p.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    // Only the change of directory: no listing, no transfer.
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(p.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(p.totalTimeoutMs));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, mensagem);

    QByteArray proxyHost, proxyUser, proxyPassword;
    if (p.useProxy) {
        proxyHost = p.proxy.host.toUtf8();
        curl_easy_setopt(c, CURLOPT_PROXY, proxyHost.constData());
        curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(p.proxy.port));
        curl_easy_setopt(c, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        // The FTP session itself goes through the proxy's tunnel.
        curl_easy_setopt(c, CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (!p.proxy.user.isEmpty()) {
            proxyUser = p.proxy.user.toUtf8();
            proxyPassword = p.proxy.password.toUtf8();
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
            curl_easy_setopt(c, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        }
    } else {
        // Without a proxy of the settings, none of the environment either.
        curl_easy_setopt(c, CURLOPT_PROXY, "");
    }

    const CURLcode r = curl_easy_perform(c);
    if (r == CURLE_OK)
        return {};
    const QString texto = QString::fromUtf8(mensagem).trimmed();
    return texto.isEmpty() ? QString::fromUtf8(curl_easy_strerror(r)) : texto;
}

} // namespace platform
