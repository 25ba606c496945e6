// The station key: eight upper-case hexadecimal digits that name this station
// in function locks, consistency markers, movement files and new
// establishment keys. On Windows it is the serial number of drive C:; here
// it is a stable number of the machine's root file system.
#pragma once

#include <QString>

namespace platform {

// The key of INSTALACAO.INI's [Estacao] Chave when set, else the number of
// the root file system; empty when neither can be had.
QString stationKey();

// The machine's own key, without the installation setting.
QString machineStationKey();

} // namespace platform
