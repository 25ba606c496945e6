// The records are one declaration shared by the program and the consistency library, and
// every reader, writer, export and report names their fields: a field lost, added or moved
// must show up here, as must a count or Boolean left without its initial value.
#include "RecordTools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace {

struct LayoutCase {
    const char *name;
    std::size_t declared; // members the compiler sees
    std::size_t listed;   // members the field list names
    bool inOrder;         // the listed members lie in declaration order
};

template <Record T> bool listedInOrder()
{
    T r{};
    std::vector<const char *> at;
    visitFields(r, [&](const char *, auto &f) { at.push_back(reinterpret_cast<const char *>(&f)); });
    for (std::size_t i = 1; i < at.size(); ++i)
        if (!(at[i - 1] < at[i]))
            return false;
    return true;
}

template <Record T> LayoutCase layoutOf(const char *name)
{
    static_assert(std::is_aggregate_v<T>);
    return {name, memberCount<T>(), listedCount<T>(), listedInOrder<T>()};
}

} // namespace

TEST(RecordLayout, EveryRecordHasExactlyItsListedFieldsInOrder)
{
    const std::vector<LayoutCase> cases = {
#define ZARVO_LAYOUT_CASE(T) layoutOf<T>(#T),
        RECORD_TYPES(ZARVO_LAYOUT_CASE)
#undef ZARVO_LAYOUT_CASE
    };
    EXPECT_EQ(cases.size(), 66u);
    for (const LayoutCase &c : cases) {
        EXPECT_EQ(c.declared, c.listed) << c.name;
        EXPECT_TRUE(c.inOrder) << c.name;
    }
}

TEST(RecordLayout, StatedSizes)
{
    struct Size {
        const char *what;
        std::size_t got, want;
    };
    std::size_t lists = 0, texts = 0;
    TEstabelecimento e;
    visitFields(e, [&](const char *, auto &f) {
        using F = std::remove_cvref_t<decltype(f)>;
        if constexpr (std::is_same_v<F, QString>)
            ++texts;
        else if constexpr (!Record<F>)
            ++lists; // everything that is neither text nor embedded record is a list
    });
    const Size sizes[] = {
        {"establishment satellite lists", lists, 42},
        // The row's 73 fields and the stamp of the row the record was loaded from.
        {"establishment row fields and stamp", texts, 74},
        {"TQuimioterapia", memberCount<TQuimioterapia>(), 46},
        {"THemoterapia", memberCount<THemoterapia>(), 47},
        {"TDialise", memberCount<TDialise>(), 26},
        {"TInfoUnidade: key and one count per list but the maintainer's",
         memberCount<TInfoUnidade>(), 1 + 41},
        {"TInfoRl", memberCount<TInfoRl>(), 13},
        {"TTRPRAX02", memberCount<TTRPRAX02>(), 7},
    };
    for (const Size &s : sizes)
        EXPECT_EQ(s.got, s.want) << s.what;

    std::size_t teamLists = 0;
    TEquipe t;
    visitFields(t, [&](const char *, auto &f) {
        using F = std::remove_cvref_t<decltype(f)>;
        if constexpr (!std::is_same_v<F, QString> && !std::is_same_v<F, bool>)
            ++teamLists;
    });
    EXPECT_EQ(teamLists, 7u);
}

namespace {

// Builds a record on memory full of garbage, the way a record declared as a local variable
// starts, and reports every count or Boolean that does not start at 0 / False.
template <Record T> QStringList fieldsNotStartingEmpty(const char *name)
{
    alignas(T) unsigned char buffer[sizeof(T)];
    std::memset(buffer, 0xA5, sizeof buffer);
    T *r = new (buffer) T;
    QStringList bad;
    for (auto [path, value] : leaves(*r).asKeyValueRange())
        if (value != "\"\"" && value != "false" && value != "0" && value != "[]")
            bad << QString(name) + "." + path + "=" + value;
    r->~T();
    return bad;
}

} // namespace

TEST(RecordLayout, DeclaredRecordsStartEmpty)
{
    QStringList bad;
#define ZARVO_START_EMPTY(T) bad += fieldsNotStartingEmpty<T>(#T);
    RECORD_TYPES(ZARVO_START_EMPTY)
#undef ZARVO_START_EMPTY
    EXPECT_TRUE(bad.isEmpty()) << bad.join("\n").toStdString();
}
