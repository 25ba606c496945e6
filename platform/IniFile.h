// Reader of the system's settings files (ZARVO.INI, INSTALACAO.INI):
// Windows-1252 text, "[Section]" lines and "Key=Value" lines, read the way
// Windows reads them: names compare without regard to case, the first of
// two equal keys wins, values are trimmed and lose one pair of enclosing
// quotes, lines starting with ';' are comments.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

class IniFile {
public:
    IniFile() = default;

    // Reads the file; false (and an empty reader) when it cannot be read.
    bool load(const QString &path);
    // Reads settings text already in memory.
    void parse(QByteArrayView cp1252Text);

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key,
                  const QString &defaultValue = QString()) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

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
};

} // namespace platform
