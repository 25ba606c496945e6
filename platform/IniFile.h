// Reader of the system's settings files (ZARVO.INI, INSTALACAO.INI):
// Windows-1252 text, "[Section]" lines and "Key=Value" lines, read the way
// Windows reads them: names compare without regard to case, the first of
// two equal keys wins, values are trimmed and lose one pair of enclosing
// quotes, lines starting with ';' are comments.
//
// Files edited by hand on other systems are read too: a leading UTF-8
// byte-order mark says the rest is UTF-8, and lines may end in CR LF, LF or
// a lone CR. Lines that Windows would skip (a key before any section, a line
// without '=') are skipped as well, but noted, so that a start that misses
// a value can tell the user which line was not understood.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

class IniFile {
public:
    // A line the reader skipped.
    struct Skipped {
        enum Reason {
            OutsideSection, // a key before the first section
            NoEquals,       // neither a section, a comment nor "key=value"
            NoKey,          // "=value" with nothing before the '='
        };
        int line = 0; // from 1
        Reason reason = NoEquals;
        QString text; // the line, trimmed
    };

    IniFile() = default;

    // Reads the file; false (and an empty reader) when it cannot be opened
    // or read through (errorString() then tells why).
    bool load(const QString &path);
    // Reads settings text already in memory (Windows-1252, or UTF-8 after a
    // byte-order mark).
    void parse(QByteArrayView bytes);

    // The text of a settings file: UTF-8 without its byte-order mark when
    // one leads and the rest is valid UTF-8, Windows-1252 otherwise.
    static QString decode(QByteArrayView bytes);
    // The lines of the text, whatever their ends (CR LF, LF, CR); a last
    // line end does not start another line.
    static QStringList splitLines(QStringView text);

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key,
                  const QString &defaultValue = QString()) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // The lines skipped by the last read, in file order.
    const QList<Skipped> &skipped() const { return m_skipped; }
    // The file had no line at all besides blanks and comments.
    bool isBlank() const { return m_blank; }
    // Why the last load failed; empty after a good one.
    QString errorString() const { return m_error; }

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    qsizetype indexOfSection(const QString &name) const;
    const Section *findSection(const QString &name) const;
    const Entry *find(const QString &section, const QString &key) const;

    QList<Section> m_sections;
    QList<Skipped> m_skipped;
    bool m_blank = true;
    QString m_error;
};

} // namespace platform
