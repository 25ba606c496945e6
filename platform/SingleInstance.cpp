#include "SingleInstance.h"

#include "Folders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

namespace platform {

namespace {

// What the second start sends: the name itself, so that a stray connection
// to the socket is not taken for a start of the program.
QByteArray messageOf(const QString &name)
{
    return name.toUtf8() + '\n';
}

} // namespace

SingleInstance::SingleInstance(const QString &name, const QString &folder)
    : m_name(name), m_folder(folder)
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    m_server.reset();
    m_lock.reset(); // unlocks
}

QString SingleInstance::userFolder()
{
    // Qt checks that the folder belongs to the user and no one else may
    // enter it, and falls back to a folder of the user's own otherwise.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::pathOf(const QString &name, const QString &folder)
{
    const QString dir = folder.isEmpty() ? userFolder() : folder;
    if (dir.isEmpty())
        return {};
    return withTrailingSeparator(dir) + name;
}

void SingleInstance::onActivation(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

bool SingleInstance::claim()
{
    if (m_held)
        return true;
    const QString base = pathOf(m_name, m_folder);
    if (base.isEmpty()) {
        // No folder of the user's own: nothing tells whether another
        // instance runs, so this one goes on alone.
        m_held = true;
        return true;
    }
    m_lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // Held for the whole run: only a holder that no longer runs loses it.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            m_lock.reset();
            notify(m_name, m_folder);
            return false;
        }
        // The folder cannot take a lock file: nothing tells whether another
        // instance runs, so this one goes on alone.
        m_lock.reset();
    }
    m_held = true;

    // A socket left by a holder that died is in the way of the new one.
    QLocalServer::removeServer(base);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(base)) {
        m_server.reset();
        return true;
    }
    const QByteArray expected = messageOf(m_name);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this, expected] {
        while (QLocalSocket *s = m_server->nextPendingConnection()) {
            // The message may have arrived, and the caller gone, before the
            // connection is looked at.
            auto leia = [this, s, expected] {
                if (!s->canReadLine())
                    return;
                const QByteArray line = s->readLine();
                s->disconnectFromServer();
                if (line == expected && m_handler)
                    m_handler();
            };
            QObject::connect(s, &QLocalSocket::readyRead, s, leia);
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            leia();
        }
    });
    return true;
}

bool SingleInstance::taken(const QString &name, const QString &folder)
{
    const QString base = pathOf(name, folder);
    if (base.isEmpty())
        return false;
    QLockFile lock(base + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    return lock.error() == QLockFile::LockFailedError;
}

bool SingleInstance::notify(const QString &name, const QString &folder, int timeoutMs)
{
    const QString base = pathOf(name, folder);
    if (base.isEmpty())
        return false;
    QDeadlineTimer deadline(timeoutMs);
    // The holder may still be opening its socket.
    while (true) {
        QLocalSocket s;
        s.connectToServer(base);
        if (s.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime())))) {
            s.write(messageOf(name));
            const bool sent = s.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())));
            s.disconnectFromServer();
            return sent;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
}

} // namespace platform
