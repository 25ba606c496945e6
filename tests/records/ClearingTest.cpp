// Each clearing routine is run on a record whose every field holds a marker; afterwards
// every field must either still hold its marker (the routine keeps it) or be as a freshly
// declared record has it (empty text, 0, False, no elements).
#include "RecordTools.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

template <Record T, class Clear> QStringList clearingFaults(Clear clear, const QStringList &kept)
{
    T r{};
    fill(r, "m");
    const QMap<QString, QString> before = leaves(r);
    T fresh{};
    const QMap<QString, QString> empty = leaves(fresh);
    clear(r);
    const QMap<QString, QString> after = leaves(r);

    QStringList faults;
    for (const QString &k : kept)
        if (!before.contains(k))
            faults << k + ": no such field";
    for (auto [path, value] : after.asKeyValueRange()) {
        if (before.value(path) == empty.value(path))
            faults << path + ": the marker did not reach it";
        const bool keep = kept.contains(path);
        if (value != (keep ? before.value(path) : empty.value(path)))
            faults << path + (keep ? ": not kept" : ": not emptied");
    }
    return faults;
}

const QStringList kEstabKept = {
    // row fields
    "dt_val_lic_sani", "tp_lic_sani", "nu_latitude", "nu_longitude", "dt_atu_geo",
    "no_usuario_geo", "status_estab", "cod_mun", "tp_gestao", "tp_estab_sempre_aberto",
    "ind_avalia", "ind_clasav", "StAvaliacaoPNass", "DtAvaliacaoPNass", "DtAcreditacao",
    // stamps of the single-row services
    "Quimioterapia.usuario", "Quimioterapia.statusmov", "Quimioterapia.data_atu",
    "Dialise.usuario", "Dialise.statusmov", "Dialise.data_atu",
    "Hemoterapia.usuario", "Hemoterapia.statusmov",
    // counts
    "InfoUnidade.QtdProfResTerap", "InfoUnidade.QtdUnidRegionalAcolhimento",
    "InfoUnidade.QtdHabilitacaoMunicipio", "InfoUnidade.QtdSrvReferenciadoQuimio",
    "InfoUnidade.QtdSrvReferenciadoHemo", "InfoUnidade.QtdSrvReferenciadoDialise",
    "InfoUnidade.QtdIncentivos81", "InfoUnidade.QtdIncentivos82",
    "InfoUnidade.QtdSubTipoUnidade"};

const QStringList kEstabModulesKept = {
    "AtendimentosPrestados", "Gestoes", "InstalacoesFisicas", "ServicosEspecializados",
    "Equipamentos", "Rejeitos", "num_alvara", "data_exped", "ind_orgexp", "cod_turnat",
    "codnivhier"};

const QStringList kEquipeKept = {"co_sub_tipo_equipe", "ds_sub_tipo_equipe", "ds_segmento",
                                 "tp_segmento", "statusmov", "EquipesSegmento"};

struct ClearCase {
    const char *name;
    std::function<QStringList()> faults;
};

} // namespace

TEST(Clearing, KeepsWhatEachRoutineKeepsAndEmptiesEverythingElse)
{
    const ClearCase cases[] = {
        {"LimpaEstabelecimento",
         [] {
             return clearingFaults<TEstabelecimento>(
                 [](TEstabelecimento &e) { LimpaEstabelecimento(e); }, kEstabKept);
         }},
        {"LimpaEstabelecimento with False",
         [] {
             return clearingFaults<TEstabelecimento>(
                 [](TEstabelecimento &e) { LimpaEstabelecimento(e, false); }, kEstabKept);
         }},
        {"LimpaEstabelecimento keeping the module lists",
         [] {
             return clearingFaults<TEstabelecimento>(
                 [](TEstabelecimento &e) { LimpaEstabelecimento(e, true); },
                 kEstabKept + kEstabModulesKept);
         }},
        {"LimpaEquipe",
         [] {
             return clearingFaults<TEquipe>([](TEquipe &t) { LimpaEquipe(t); }, kEquipeKept);
         }},
        {"LimpaProfissional",
         [] {
             return clearingFaults<TProfissional>([](TProfissional &p) { LimpaProfissional(p); },
                                                  {});
         }},
        {"LimpaMantenedora",
         [] {
             return clearingFaults<TMantenedora>([](TMantenedora &m) { LimpaMantenedora(m); },
                                                 {});
         }},
    };
    for (const ClearCase &c : cases) {
        const QStringList faults = c.faults();
        EXPECT_TRUE(faults.isEmpty()) << c.name << ":\n" << faults.join("\n").toStdString();
    }
}
