#include "IniFile.h"

#include "Cp1252.h"

#include <QFile>

namespace platform {

namespace {

QString unquoted(const QString &v)
{
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
        && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

} // namespace

bool IniFile::load(const QString &path)
{
    m_sections.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    parse(f.readAll());
    return true;
}

void IniFile::parse(QByteArrayView cp1252Text)
{
    m_sections.clear();
    const QString text = fromCp1252(cp1252Text);
    qsizetype current = -1;
    for (QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        const QString line = trimBlanks(raw);
        if (line.isEmpty() || line.front() == QLatin1Char(';'))
            continue;
        if (line.front() == QLatin1Char('[')) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString name = trimBlanks(QStringView(line).mid(1, close < 0 ? -1 : close - 1));
            current = indexOfSection(name);
            if (current < 0) {
                m_sections.append(Section{name, {}});
                current = m_sections.size() - 1;
            }
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (current < 0 || eq <= 0)
            continue;
        const QString key = trimBlanks(QStringView(line).left(eq));
        if (key.isEmpty())
            continue;
        QList<Entry> &entries = m_sections[current].entries;
        bool seen = false;
        for (const Entry &e : entries)
            seen = seen || e.key.compare(key, Qt::CaseInsensitive) == 0;
        if (!seen)
            entries.append(Entry{key, unquoted(trimBlanks(QStringView(line).mid(eq + 1)))});
    }
}

qsizetype IniFile::indexOfSection(const QString &name) const
{
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (m_sections[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const qsizetype i = indexOfSection(name);
    return i < 0 ? nullptr : &m_sections[i];
}

const IniFile::Entry *IniFile::find(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return nullptr;
    for (const Entry &e : s->entries) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return find(section, key) != nullptr;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *e = find(section, key);
    return e ? e->value : defaultValue;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        out << s.name;
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = findSection(section)) {
        for (const Entry &e : s->entries)
            out << e.key;
    }
    return out;
}

} // namespace platform
