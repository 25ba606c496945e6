// The database client's own answer to SIGTERM and SIGINT. Once it has
// attached a database, the client catches both signals (calling the
// handlers it found in place) and shuts down every connection of the
// process from a thread of its own: the program's next statement fails
// with "connection shutdown", and a program that ends on the signal races
// that thread on its way out. A program that closes its databases itself on
// these signals refuses that shutdown.
#pragma once

namespace db {

// Refuses the client's shutdown on a signal for the rest of the process;
// the shutdown at the end of the process goes on. Call it before the first
// connection, with the program's own handlers of the signals installed.
// False when the client would not take the refusal.
bool keepConnectionsOnSignal();

} // namespace db
