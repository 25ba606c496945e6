#include "IniFile.h"

#include "Cp1252.h"

#include <QFile>
#include <QStringDecoder>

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
    m_skipped.clear();
    m_blank = true;
    m_error.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    // A file that opens but fails while it is read (a folder, a device, a
    // disk error) is no settings file: what was read is not trusted.
    if (f.error() != QFileDevice::NoError) {
        m_error = f.errorString();
        return false;
    }
    parse(bytes);
    return true;
}

QString IniFile::decode(QByteArrayView bytes)
{
    static constexpr char bom[] = "\xEF\xBB\xBF";
    if (bytes.startsWith(QByteArrayView(bom, 3))) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(bytes.sliced(3));
        if (!utf8.hasError())
            return text;
        return fromCp1252(bytes.sliced(3));
    }
    return fromCp1252(bytes);
}

QStringList IniFile::splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start).toString();
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start).toString();
    return lines;
}

void IniFile::parse(QByteArrayView bytes)
{
    m_sections.clear();
    m_skipped.clear();
    m_blank = true;
    const QStringList lines = splitLines(decode(bytes));
    qsizetype current = -1;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = trimBlanks(lines[n]);
        if (line.isEmpty() || line.front() == QLatin1Char(';'))
            continue;
        m_blank = false;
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
        const QString key = eq < 0 ? QString() : trimBlanks(QStringView(line).left(eq));
        const auto skip = [&](Skipped::Reason reason) { m_skipped.append(Skipped{int(n + 1), reason, line}); };
        if (eq < 0) {
            skip(Skipped::NoEquals);
            continue;
        }
        if (key.isEmpty()) {
            skip(Skipped::NoKey);
            continue;
        }
        if (current < 0) {
            skip(Skipped::OutsideSection);
            continue;
        }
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
