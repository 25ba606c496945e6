// Showing a text file to the user in this platform's viewer of text files.
#pragma once

#include <QString>

#include <functional>

namespace platform {

// Opens the file in the viewer the desktop associates with text files.
// False when no viewer could be started.
bool openTextFile(const QString &path);

// Test hook: while set, openTextFile hands the file to it instead of the
// desktop and returns its result; an empty function restores the desktop.
void setTextFileOpener(std::function<bool(const QString &path)> opener);

} // namespace platform
