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

} // namespace platform
