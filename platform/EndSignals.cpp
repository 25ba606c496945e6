#include "EndSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

volatile sig_atomic_t s_writeEnd = -1;
volatile sig_atomic_t s_received = 0;
struct sigaction s_previous[2];

extern "C" void onEndSignal(int sig)
{
    const int savedErrno = errno;
    if (!s_received)
        s_received = sig;
    const int fd = s_writeEnd;
    if (fd >= 0) {
        const unsigned char c = static_cast<unsigned char>(sig);
        // A full socket already holds a signal to hand over.
        [[maybe_unused]] const ssize_t n = ::write(fd, &c, 1);
    }
    errno = savedErrno;
}

} // namespace

EndSignals::EndSignals(std::function<void(int)> handler) : m_handler(std::move(handler))
{
    if (s_writeEnd >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_fds) != 0) {
        m_fds[0] = m_fds[1] = -1;
        return;
    }
    s_received = 0;
    s_writeEnd = m_fds[0];
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[1], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { deliver(); });

    struct sigaction sa = {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i)
        sigaction(kSignals[i], &sa, &s_previous[i]);
    m_active = true;
}

EndSignals::~EndSignals()
{
    if (m_active) {
        for (int i = 0; i < 2; ++i)
            sigaction(kSignals[i], &s_previous[i], nullptr);
        s_writeEnd = -1;
    }
    m_notifier.reset();
    for (int fd : m_fds)
        if (fd >= 0)
            ::close(fd);
}

int EndSignals::received()
{
    return s_received;
}

void EndSignals::deliver()
{
    unsigned char buf[16];
    ssize_t n;
    while ((n = ::read(m_fds[1], buf, sizeof buf)) > 0) {
        for (ssize_t i = 0; i < n; ++i)
            if (m_handler)
                m_handler(buf[i]);
    }
}

} // namespace platform
