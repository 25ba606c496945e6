#include "FbSignals.h"

#include <firebird/Interface.h>
#include <ibase.h>

namespace db {

namespace {

// The client asks before it shuts down; a non-zero answer keeps the
// connections.
int refuseSignalShutdown(const int reason, const int, void *)
{
    return reason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

bool keepConnectionsOnSignal()
{
    static const bool registered = [] {
        ISC_STATUS_ARRAY status = {};
        fb_shutdown_callback(status, refuseSignalShutdown, fb_shut_confirmation, nullptr);
        return !(status[0] == 1 && status[1] != 0);
    }();
    return registered;
}

} // namespace db
