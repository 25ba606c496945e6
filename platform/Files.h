// File operations that the system's "write aside, then rename" rule needs.
#pragma once

#include <QString>

namespace platform {

// Moves a whole work file onto its final name in one step, replacing the
// file of that name: readers see either the old file or the new one.
bool replaceFile(const QString &workFile, const QString &target);

} // namespace platform
