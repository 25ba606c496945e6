// Whether the central FTP server answers: a connection (directly or through
// an HTTP proxy that tunnels to the server), the login, a change into one
// directory and the end of the session, through libcurl. The station
// settings dialog tests the access with it and the reachability check of
// the main window asks it the same question; it touches no database and may
// run in any thread.
#pragma once

#include <QString>

namespace platform {

// An HTTP proxy that tunnels (CONNECT) to the FTP server; the user and
// password are its own login, sent only when the user is not empty.
struct HttpProxy {
    QString host;
    int port = 0;
    QString user;
    QString password;
};

struct FtpProbe {
    QString host;
    int port = 21;
    QString user = QStringLiteral("anonymous");
    QString password;
    QString directory;           // changed into after the login
    int connectTimeoutMs = 5000;
    // The whole session, so that a server that accepts the connection but
    // never answers ends too.
    int totalTimeoutMs = 30000;
    bool useProxy = false;
    HttpProxy proxy;
};

// A server address as the settings give it: "host" or "host:port". False,
// with the reason in `error`, for an empty host or a port that is not a
// whole number from 1 to 65535; `port` keeps `defaultPort` without one.
bool parseHostPort(const QString &text, int defaultPort, QString *host, int *port, QString *error = nullptr);

// Runs the session; empty when every step succeeded, otherwise the error
// (libcurl's own text of the failed step). Passwords never appear in it.
QString probeFtp(const FtpProbe &probe);

// --- Downloads from the central servers ---
// The same session as probeFtp (login, change into `directory`), then the
// transfer of `file` of that directory into `target`: written aside as
// `target` + ".part" and renamed over `target` only when whole, so that a
// failed transfer leaves no file of that name behind. Empty when it
// succeeded, otherwise the error.
QString downloadFtp(const FtpProbe &server, const QString &file, const QString &target);

// A file of a web server: "http://host:port" + `path`, through the proxy
// when `useProxy`; an answer that is no success (404, 500) is an error, so
// that no error page takes the file's place. Written aside and renamed as
// downloadFtp does.
struct HttpDownload {
    QString host;
    int port = 80;
    QString path;                // "/download/informe_volk.txt"
    int connectTimeoutMs = 5000;
    int totalTimeoutMs = 30000;
    bool useProxy = false;
    HttpProxy proxy;
};
QString downloadHttp(const HttpDownload &download, const QString &target);

} // namespace platform
