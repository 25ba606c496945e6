// What the database client finds on this machine.
#pragma once

namespace db {

// Whether the client finds the embedded engine among its plugins, so that a
// plain path is served in this process without any server.
bool embeddedEngineAvailable();

} // namespace db
