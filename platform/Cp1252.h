// Windows-1252 ("ANSI") text at the borders of the program: every file that
// the system exchanges with other parties, its log and its settings files are
// written and read in this code page, one byte per character.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// The characters of the bytes 0x80 to 0x9F, the only bytes whose character
// differs from Latin-1; the five undefined bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) keep their own number. Shared with the database layer, whose
// WIN1252 connections convert with it.
inline constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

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
