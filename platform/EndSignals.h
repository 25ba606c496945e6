// The requests to end that the system sends a program (SIGTERM from a
// shutdown or `kill`, SIGINT from Ctrl+C in a terminal), handed over to the
// user-interface thread, where the program can close its windows and its
// databases as on a normal exit.
//
// A signal handler may safely do next to nothing: it notes the signal and
// writes its number into one end of a socket pair; a notifier on the other
// end calls the handler from the event loop. The database client installs
// handlers of its own for these signals when it attaches its first database
// and calls those it found in place: installed before that, these are
// called too.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class EndSignals {
public:
    // Catches the signals while the object lives; one object at a time
    // (a second one catches nothing).
    explicit EndSignals(std::function<void(int)> handler);
    ~EndSignals(); // puts back the actions found
    EndSignals(const EndSignals &) = delete;
    EndSignals &operator=(const EndSignals &) = delete;

    bool active() const { return m_active; }
    // The first signal caught, also before the event loop has handed it
    // over; 0 while none.
    static int received();

private:
    void deliver();

    bool m_active = false;
    int m_fds[2] = {-1, -1};
    std::function<void(int)> m_handler;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace platform
