// Windows-1252 ("ANSI") text at the borders of the program: every file that
// the system exchanges with other parties, its log and its settings files are
// written and read in this code page, one byte per character.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// One byte per character; a character that Windows-1252 cannot hold becomes '?'.
QByteArray toCp1252(QStringView text);

// Every byte maps to one character. The five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of
// the same number, as Windows does, so that any file reads back byte for byte.
QString fromCp1252(QByteArrayView bytes);

// The Windows-1252 byte of one character, or '?' when it has none.
char toCp1252(char32_t codePoint);

// The text without the blanks and control characters (codes up to 32) at
// its ends: how the system trims stored texts, settings and file lines.
QString trimBlanks(QStringView text);

} // namespace platform
