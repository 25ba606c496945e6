// One HTTP(S) GET through libcurl that runs beside the event loop: the
// transfer advances on a timer of the calling thread, so a window that asks
// stays responsive however slow the server is, and the request ends with
// its object. Only HTTP and HTTPS are spoken, redirects included;
// certificates are checked; no proxy of the environment is used.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

namespace platform {

class HttpGet : public QObject {
    Q_OBJECT
public:
    explicit HttpGet(QObject *parent = nullptr);
    ~HttpGet() override;
    HttpGet(const HttpGet &) = delete;
    HttpGet &operator=(const HttpGet &) = delete;

    // Starts the GET (ending one under way, which then tells nothing);
    // finished follows once, from the event loop, also when it fails. The
    // whole exchange ends after `totalTimeoutMs`.
    void start(const QString &url, int connectTimeoutMs, int totalTimeoutMs);
    void abort();
    bool running() const { return m_easy != nullptr; }

signals:
    // ok: an answer came (any status); error says why none did, never
    // with the address, which may carry a key.
    void finished(bool ok, long status, const QByteArray &body, const QString &error);

private:
    void poll();
    void finish(bool ok, long status, const QString &error);

    void *m_multi = nullptr;
    void *m_easy = nullptr;
    QByteArray m_url;
    QByteArray m_body;
    QTimer m_timer;
};

} // namespace platform
