#include "HttpGet.h"

#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace platform {

namespace {

size_t appendBody(char *data, size_t size, size_t count, void *userdata)
{
    static_cast<QByteArray *>(userdata)->append(data, qsizetype(size * count));
    return size * count;
}

} // namespace

HttpGet::HttpGet(QObject *parent) : QObject(parent)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &HttpGet::poll);
}

HttpGet::~HttpGet()
{
    abort();
    if (m_multi)
        curl_multi_cleanup(static_cast<CURLM *>(m_multi));
}

void HttpGet::abort()
{
    m_timer.stop();
    if (!m_easy)
        return;
    curl_multi_remove_handle(static_cast<CURLM *>(m_multi), static_cast<CURL *>(m_easy));
    curl_easy_cleanup(static_cast<CURL *>(m_easy));
    m_easy = nullptr;
}

void HttpGet::start(const QString &url, int connectTimeoutMs, int totalTimeoutMs)
{
    abort();
    m_body.clear();
    const QUrl endereco(url, QUrl::StrictMode);
    const QString esquema = endereco.scheme().toLower();
    if (!endereco.isValid() || endereco.host().isEmpty()
        || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        QTimer::singleShot(0, this, [this] { emit finished(false, 0, {}, QStringLiteral("the address is no web address")); });
        return;
    }
    if (!m_multi)
        m_multi = curl_multi_init();
    CURL *c = curl_easy_init();
    if (!m_multi || !c) {
        if (c)
            curl_easy_cleanup(c);
        QTimer::singleShot(0, this, [this] { emit finished(false, 0, {}, QStringLiteral("the HTTP client could not be created")); });
        return;
    }
    m_url = endereco.toEncoded();
    curl_easy_setopt(c, CURLOPT_URL, m_url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Public services ask every client to name itself.
    curl_easy_setopt(c, CURLOPT_USERAGENT, "ZARVO");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(totalTimeoutMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &m_body);
    curl_multi_add_handle(static_cast<CURLM *>(m_multi), c);
    m_easy = c;
    m_timer.start();
}

void HttpGet::poll()
{
    if (!m_easy)
        return;
    CURLM *multi = static_cast<CURLM *>(m_multi);
    int correndo = 0;
    curl_multi_perform(multi, &correndo);
    int restam = 0;
    while (CURLMsg *msg = curl_multi_info_read(multi, &restam)) {
        if (msg->msg != CURLMSG_DONE || msg->easy_handle != m_easy)
            continue;
        const CURLcode r = msg->data.result;
        long status = 0;
        curl_easy_getinfo(static_cast<CURL *>(m_easy), CURLINFO_RESPONSE_CODE, &status);
        finish(r == CURLE_OK, status, r == CURLE_OK ? QString() : QString::fromUtf8(curl_easy_strerror(r)));
        return;
    }
}

void HttpGet::finish(bool ok, long status, const QString &error)
{
    abort();
    emit finished(ok, status, m_body, error);
}

} // namespace platform
