// Text handling of the access layer: character set conversion at the border
// and the scanning of SQL text (named parameters, script statements).
#include "FbInternal.h"

#include "platform/Cp1252.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace db::detail {

bool Charset::lookup(const QString &name, Charset *out)
{
    const QString n = name.trimmed().toUpper();
    Charset c;
    if (n == QLatin1String("WIN1252")) {
        c.kind = Win1252; c.id = 53; c.bytesPerUnit = 1;
    } else if (n == QLatin1String("ISO8859_1")) {
        c.kind = Latin1; c.id = 21; c.bytesPerUnit = 1;
    } else if (n == QLatin1String("UTF8")) {
        c.kind = Utf8; c.id = 4; c.bytesPerUnit = 3;
    } else if (n == QLatin1String("NONE")) {
        c.kind = Latin1; c.id = 0; c.bytesPerUnit = 1;
    } else {
        return false;
    }
    c.name = n;
    *out = c;
    return true;
}

const Charset &Charset::octets()
{
    static const Charset c = [] {
        Charset o;
        o.kind = Latin1; o.id = 1; o.bytesPerUnit = 1; o.name = QStringLiteral("OCTETS");
        return o;
    }();
    return c;
}

QString Charset::decode(const char *data, int length) const
{
    switch (kind) {
    case Utf8:
        return QString::fromUtf8(data, length);
    case Latin1:
        return QString::fromLatin1(data, length);
    case Win1252:
        break;
    }
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    // Text without bytes 0x80..0x9F is Latin-1. A byte 100x xxxx has bit 7
    // set and bits 6 and 5 clear; blocks are checked whole, the last one
    // overlapping the one before.
    bool high = false;
    auto c1In8 = [p](int at) {
        std::uint64_t w;
        std::memcpy(&w, p + at, 8);
        return (w & ~(w << 1) & ~(w << 2) & 0x8080808080808080ULL) != 0;
    };
#if defined(__SSE2__)
    auto c1In16 = [p](int at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + at));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(char(0xE0))),
                                                _mm_set1_epi8(char(0x80)))) != 0;
    };
    if (length >= 16) {
        for (int i = 0; i + 16 <= length && !high; i += 16)
            high = c1In16(i);
        high = high || c1In16(length - 16);
    } else
#endif
    if (length >= 8) {
        high = c1In8(0) || c1In8(length - 8);
    } else {
        for (int i = 0; i < length && !high; ++i)
            high = (p[i] & 0xE0) == 0x80;
    }
    if (!high)
        return QString::fromLatin1(data, length);
    QString s(length, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(s.data());
    for (int k = 0; k < length; ++k) {
        const unsigned char b = p[k];
        d[k] = (b >= 0x80 && b < 0xA0) ? platform::kCp1252High[b - 0x80] : char16_t(b);
    }
    return s;
}

int Charset::encodeTo(const QString &text, char *dst, qsizetype *bad) const
{
    const qsizetype n = text.size();
    const char16_t *s = reinterpret_cast<const char16_t *>(text.constData());
    const auto refuse = [bad](qsizetype at) {
        if (bad)
            *bad = at;
        return -1;
    };
    switch (kind) {
    case Utf8: {
        const QByteArray b = text.toUtf8();
        std::memcpy(dst, b.constData(), size_t(b.size()));
        return int(b.size());
    }
    case Latin1:
        for (qsizetype i = 0; i < n; ++i) {
            if (s[i] > 0xFF)
                return refuse(i);
            dst[i] = char(s[i]);
        }
        return int(n);
    case Win1252:
        break;
    }
    // Eight characters at a time where they are Latin-1 outside 0x80..0x9F,
    // whose Windows-1252 byte is the character's own code.
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        if (i + 8 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
            const __m128i narrow = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF00))), _mm_setzero_si128());
            const __m128i c1 = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFFE0))), _mm_set1_epi16(0x0080));
            if (_mm_movemask_epi8(_mm_andnot_si128(c1, narrow)) == 0xFFFF) {
                _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + i), _mm_packus_epi16(v, v));
                i += 8;
                continue;
            }
        }
#endif
        const char16_t u = s[i];
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            dst[i] = char(u);
        } else {
            // '?' itself is below 0x80: here it only stands for "no byte".
            const char b = platform::toCp1252(char32_t(u));
            if (b == '?')
                return refuse(i);
            dst[i] = b;
        }
        ++i;
    }
    return int(n);
}

QByteArray Charset::encode(const QString &text, qsizetype *bad) const
{
    QByteArray b(maxBytes(text.size()), Qt::Uninitialized);
    const int length = encodeTo(text, b.data(), bad);
    if (length < 0)
        return QByteArray();
    b.resize(length);
    return b;
}

QString composed(const QString &text)
{
    // Below U+0300 (the first combining mark) every text is already in
    // composed form: the usual Portuguese text is passed on untouched.
    const char16_t *s = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        if (s[i] >= 0x0300)
            return text.normalized(QString::NormalizationForm_C);
    return text;
}

TextError unencodable(const QString &what, const QString &text, qsizetype at, const Charset &cs)
{
    // A character outside the basic plane is a pair of units: shown whole.
    const qsizetype length = (text.at(at).isHighSurrogate() && at + 1 < text.size()) ? 2 : 1;
    const QString character = text.mid(at, length);
    const char32_t code = length == 2 ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1)) : text.at(at).unicode();
    return TextError(QStringLiteral("%1: the character U+%2 \"%3\" cannot be stored in %4")
                         .arg(what.isEmpty() ? QStringLiteral("Statement text") : QStringLiteral("Parameter ") + what)
                         .arg(uint(code), 4, 16, QLatin1Char('0'))
                         .arg(character, cs.name),
                     what, character);
}

namespace {

// If a string literal, a quoted identifier or a comment starts at i, returns
// the index just past it; otherwise returns i. An unterminated one runs to
// the end of the text.
qsizetype skipQuoted(const QString &s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
        qsizetype k = i + 1;
        while (k < n) {
            if (s[k] == c) {
                if (k + 1 < n && s[k + 1] == c) { k += 2; continue; }   // doubled quote
                return k + 1;
            }
            ++k;
        }
        return n;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        const qsizetype e = s.indexOf(u'\n', i + 2);
        return e < 0 ? n : e + 1;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
        return e < 0 ? n : e + 2;
    }
    return i;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The first word of a statement, skipping blanks and comments, in capitals.
QString firstWord(const QString &s, qsizetype *after = nullptr)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        if (s[i].isSpace()) { ++i; continue; }
        const qsizetype k = skipQuoted(s, i);
        if (k != i && s[i] != u'\'' && s[i] != u'"') { i = k; continue; }
        break;
    }
    qsizetype e = i;
    while (e < n && isWordChar(s[e]))
        ++e;
    if (after)
        *after = e;
    return s.mid(i, e - i).toUpper();
}

} // namespace

ParsedSql translateParams(const QString &sql)
{
    ParsedSql out;
    qsizetype pos = 0;
    const QString first = firstWord(sql, &pos);
    // Definitions of procedures and triggers name their variables with ":"
    // in the body; they take no parameters, so their text goes as written.
    if (first == QLatin1String("CREATE") || first == QLatin1String("ALTER")
        || first == QLatin1String("RECREATE")) {
        out.sql = sql;
        return out;
    }
    // EXECUTE BLOCK takes parameters only in its header, before AS.
    qsizetype stopAt = sql.size();
    const bool block = first == QLatin1String("EXECUTE")
        && firstWord(sql.mid(pos)) == QLatin1String("BLOCK");

    QHash<QString, int> byName;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    int depth = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (i >= stopAt) {
            out.sql += QStringView(sql).mid(i);
            break;
        }
        const qsizetype k = skipQuoted(sql, i);
        if (k != i) {
            out.sql += QStringView(sql).mid(i, k - i);
            i = k;
            continue;
        }
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        if (block && depth == 0 && (c == u'A' || c == u'a') && i + 1 < n
            && (sql[i + 1] == u'S' || sql[i + 1] == u's')
            && (i == 0 || !isWordChar(sql[i - 1])) && (i + 2 >= n || !isWordChar(sql[i + 2]))) {
            stopAt = i;
            continue;
        }
        if (c == u':' && i + 1 < n && isWordChar(sql[i + 1]) && sql[i + 1] != u'$') {
            qsizetype e = i + 1;
            while (e < n && isWordChar(sql[e]))
                ++e;
            const QString name = sql.mid(i + 1, e - i - 1);
            const QString key = name.toUpper();
            auto it = byName.find(key);
            if (it == byName.end()) {
                it = byName.insert(key, int(out.names.size()));
                out.names.append(name);
            }
            out.positions.push_back(it.value());
            out.sql += u'?';
            i = e;
            continue;
        }
        if (isWordChar(c)) {   // copy whole words so "AS" is only found alone
            qsizetype e = i;
            while (e < n && isWordChar(sql[e]))
                ++e;
            out.sql += QStringView(sql).mid(i, e - i);
            i = e;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

bool insertsOneRow(const QString &sql)
{
    if (firstWord(sql) != QLatin1String("INSERT"))
        return false;
    // VALUES outside parentheses, and no SELECT there.
    bool values = false;
    int depth = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype k = skipQuoted(sql, i);
        if (k != i) {
            i = k;
            continue;
        }
        const QChar c = sql[i];
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        if (isWordChar(c)) {
            qsizetype e = i;
            while (e < n && isWordChar(sql[e]))
                ++e;
            if (depth == 0) {
                const QStringView word = QStringView(sql).mid(i, e - i);
                if (word.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0)
                    return false;
                if (word.compare(QLatin1String("VALUES"), Qt::CaseInsensitive) == 0)
                    values = true;
            }
            i = e;
            continue;
        }
        ++i;
    }
    return values;
}

} // namespace db::detail

namespace db {

QStringList Script::split(const QString &text)
{
    QStringList out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool content = false;      // the current piece holds more than comments
    qsizetype contentStart = 0;
    auto flush = [&](qsizetype end) {
        if (content)
            out.append(text.mid(contentStart, end - contentStart).trimmed());
        content = false;
    };
    while (i < n) {
        const QChar c = text[i];
        const qsizetype k = detail::skipQuoted(text, i);
        if (k != i) {
            if (c == u'\'' || c == u'"') {
                if (!content) { content = true; contentStart = i; }
            }
            i = k;
            continue;
        }
        if (c == u';') {
            flush(i);
            ++i;
            continue;
        }
        if (!c.isSpace() && !content) {
            content = true;
            contentStart = i;
        }
        ++i;
    }
    flush(n);
    return out;
}

} // namespace db
