// One running instance per name: the stand-in of the named mutex and the
// registered window message with which a second start of the program finds
// the first and brings it to the front.
//
// The mutex is a lock file named after it, held until the process ends (a
// lock left by a process that died is taken over); the message goes through
// a local socket of the same name, served by the holder. Both live in the
// user's runtime folder ($XDG_RUNTIME_DIR): every user of a station runs
// their own instance, and another user's instance, or a lock it left
// behind, never stops this user's start.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace platform {

class SingleInstance {
public:
    // `folder` is where the lock file and the socket live; empty: the
    // user's runtime folder.
    explicit SingleInstance(const QString &name, const QString &folder = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Takes the name. False when another process holds it; that process has
    // then been sent the activation message. Once taken, the name stays
    // taken for the life of this object.
    bool claim();
    bool held() const { return m_held; }

    // Called on the user-interface thread whenever another start of the
    // program sends the activation message.
    void onActivation(std::function<void()> handler);

    // Sends the activation message to the holder of the name; false when
    // nobody answered within the time limit.
    static bool notify(const QString &name, const QString &folder = QString(), int timeoutMs = 3000);

    // Whether a running process holds the name now (a lock left by one
    // that died is not held).
    static bool taken(const QString &name, const QString &folder = QString());

    // The user's runtime folder; empty when the user has none that is
    // private.
    static QString userFolder();

private:
    static QString pathOf(const QString &name, const QString &folder);

    QString m_name;
    QString m_folder;
    bool m_held = false;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_handler;
};

} // namespace platform
