// Small generic tools over the shared records: fill every field with a marker, write a
// record out as text (to compare two records or one field with another), list the leaf
// fields of a record by path, and count a record's members at compile time.
#pragma once

#include "RecordFields.h"

#include <QMap>
#include <QString>

#include <concepts>
#include <cstddef>

template <class T>
concept Record = requires(T &r) { visitFields(r, [](const char *, auto &) {}); };

// ---- fill: every text gets "<marker>.<path>", every Boolean True, every count 7, every
// list one filled element (nested lists included).
inline void fill(QString &s, const QString &m) { s = m; }
inline void fill(bool &b, const QString &) { b = true; }
inline void fill(int &i, const QString &) { i = 7; }
template <Record T> void fill(T &r, const QString &m);
template <class T> void fill(QList<T> &l, const QString &m)
{
    T e{};
    fill(e, m + "[0]");
    l.append(e);
}
template <Record T> void fill(T &r, const QString &m)
{
    visitFields(r, [&](const char *name, auto &f) { fill(f, m + "." + name); });
}

// ---- dump: the whole value as text, field names included.
inline QString dump(const QString &s) { return "\"" + s + "\""; }
inline QString dump(bool b) { return b ? "true" : "false"; }
inline QString dump(int i) { return QString::number(i); }
template <Record T> QString dump(const T &r);
template <class T> QString dump(const QList<T> &l)
{
    QString out = "[";
    for (const T &e : l)
        out += dump(e) + ",";
    return out + "]";
}
template <Record T> QString dump(const T &r)
{
    QString out = "{";
    T &m = const_cast<T &>(r); // the visitor only reads here
    visitFields(m, [&](const char *name, auto &f) { out += QString(name) + "=" + dump(f) + ";"; });
    return out + "}";
}

// ---- leaves: path -> dump of every field; embedded records are walked into, lists are
// leaves of their own (compared whole).
template <class F> void addLeaf(QMap<QString, QString> &out, const QString &path, F &f)
{
    if constexpr (Record<F>)
        visitFields(f, [&](const char *name, auto &g) { addLeaf(out, path + "." + name, g); });
    else
        out.insert(path, dump(f));
}
template <Record T> QMap<QString, QString> leaves(T &r)
{
    QMap<QString, QString> out;
    visitFields(r, [&](const char *name, auto &f) { addLeaf(out, QString(name), f); });
    return out;
}

// ---- member count of an aggregate, independent of the field lists above.
struct AnyField {
    template <class T> operator T() const;
};
template <class T, class... A> constexpr std::size_t memberCount()
{
    if constexpr (requires { T{A{}..., AnyField{}}; })
        return memberCount<T, A..., AnyField>();
    else
        return sizeof...(A);
}

template <Record T> std::size_t listedCount()
{
    T r{};
    std::size_t n = 0;
    visitFields(r, [&](const char *, auto &) { ++n; });
    return n;
}
