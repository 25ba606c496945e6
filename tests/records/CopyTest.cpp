// The query module hands out copies of its current record and the library receives
// records by value: whatever is done to a copy, down to the lists inside list elements,
// must leave the record it was taken from as it was.
#include "RecordTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

namespace {

template <Record T> struct CopyCase {
    const char *name;
    std::function<void(T &)> changeCopy;
};

template <Record T> void expectCopiesIndependent(const std::vector<CopyCase<T>> &cases)
{
    for (const CopyCase<T> &c : cases) {
        T source{};
        fill(source, "m");
        const QString original = dump(source);
        T copy = source;
        c.changeCopy(copy);
        EXPECT_NE(dump(copy), original) << c.name << ": the change did nothing";
        EXPECT_EQ(dump(source), original) << c.name;
    }
}

void emptyEveryList(TEstabelecimento &e)
{
    visitFields(e, [](const char *, auto &f) {
        using F = std::remove_cvref_t<decltype(f)>;
        if constexpr (!std::is_same_v<F, QString> && !Record<F>)
            f.clear();
    });
}

} // namespace

TEST(RecordCopy, ChangingAnEstablishmentCopyLeavesTheSource)
{
    expectCopiesIndependent<TEstabelecimento>({
        {"every list emptied", emptyEveryList},
        {"cleared", [](TEstabelecimento &e) { LimpaEstabelecimento(e); }},
        {"row field", [](TEstabelecimento &e) { e.unidade_id = "x"; }},
        {"embedded service", [](TEstabelecimento &e) { e.Quimioterapia.nsalarsimu = "x"; }},
        {"count", [](TEstabelecimento &e) { e.InfoUnidade.QtdLeito = 0; }},
        {"list element", [](TEstabelecimento &e) { e.Mantenedoras[0].r_social = "x"; }},
        {"list element mark", [](TEstabelecimento &e) { e.Leitos[0].Inalterado = false; }},
        {"nested list", [](TEstabelecimento &e) { e.AtencaoPsicossocial[0].UnidadesRegionais.clear(); }},
        {"list inside a team member",
         [](TEstabelecimento &e) { e.Equipes[0].Profissionais[0].CHDiferenciadas[0].cghoraoutr = "x"; }},
        {"element appended", [](TEstabelecimento &e) { e.Samu.append(TSamu{}); }},
    });
}

TEST(RecordCopy, ChangingOtherRecordCopiesLeavesTheSource)
{
    expectCopiesIndependent<TProfissional>({
        {"cleared", [](TProfissional &p) { LimpaProfissional(p); }},
        {"link", [](TProfissional &p) { p.Vinculos[0].cod_cbo = "x"; }},
        {"ended link", [](TProfissional &p) { p.VinculosDesligados.clear(); }},
    });
    expectCopiesIndependent<TEquipe>({
        {"cleared", [](TEquipe &t) { LimpaEquipe(t); }},
        {"member workload", [](TEquipe &t) { t.Profissionais[0].AtendimentosComplementares.clear(); }},
        {"segment teams", [](TEquipe &t) { t.EquipesSegmento[0].ds_area = "x"; }},
    });
    expectCopiesIndependent<TMapTerritorial>({
        {"member", [](TMapTerritorial &m) { m.Membros[0].codigo = "x"; }},
    });
    expectCopiesIndependent<TArraytrprax02>({
        {"criticism row", [](TArraytrprax02 &a) { a.Registros.append(TTRPRAX02{}); }},
    });
}
