// What the machine inventory asks of the station it runs on. On Windows the
// system takes these facts from WMI, the service manager and the Winsock
// layer; here they come from the kernel's /proc and /sys files, Qt's system
// and network classes and plain sockets. Every function answers "unknown"
// (an empty text, -1, false) instead of failing: the inventory never stops
// its caller.
#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// The station's host name.
QString computerName();

// The operating system's name ("Debian GNU/Linux 12 (bookworm)").
QString operatingSystemName();

// The system's version: the kernel release, which is what the Windows
// version number stands for.
QString operatingSystemVersion();

// "major.minor" of the installed service pack; systems without service
// packs answer "0.0", as Windows does when none is installed.
QString servicePack();

// Physical memory visible to the system, in kilobytes; -1 when unknown.
qint64 totalMemoryKb();

// The sum of the sizes of the physical disks (optical drives and virtual
// block devices such as loop and RAM disks left out), in bytes; -1 when
// unknown. Falls back to the size of the root file system.
qint64 totalDiskBytes();

// True when the station has a drive with removable media.
bool hasRemovableDrive();

// The first processor's model name, trimmed; empty when unknown.
QString processorName();

// The first processor's highest clock in MHz; 0 when unknown.
int processorMaxClockMhz();

// The network-alive test: which kinds of connection are up. LAN: local
// adapters (Ethernet, wireless); WAN: dial-up and other point-to-point or
// wide-area links. Loopback does not count.
struct NetworkAlive {
    bool ok = false;   // the test could run
    bool lan = false;
    bool wan = false;
};
NetworkAlive networkAlive();

// The hardware address ("00:1A:2B:3C:4D:5E") of the first network adapter
// that has one, physical adapters first; empty when there is none.
QString firstMacAddress();

// The name of the user this program runs as.
QString currentUserName();

// True when a Firebird server runs on this station: a server process is
// found (when scanProcesses is set) or something accepts connections on
// the server's port of the loopback address.
bool databaseServerRunning(quint16 port = 3050, bool scanProcesses = true);

// A blocking TCP connection attempt to an IPv4 address with a time limit,
// from a socket bound to any local address and port.
enum class ProbeResult {
    Connected,    // the connection was made and the peer's address read
    Refused,      // the peer answered and refused
    TimedOut,     // no answer within the time limit (or the system's own)
    Unreachable,  // no network or no route to the host
    Failed,       // bad address, socket set-up errors, anything else
};
ProbeResult tcpProbe(const QString &ipv4Address, quint16 port, int timeoutMs);

} // namespace platform
