/*
 * Builds the table that pairs a report name with a launcher, a function that takes the arguments
 * of a dispatcher row as strings. A launcher picks its report's own arguments by position, builds
 * the description from them and hands it to ImprimeListagem with the two flags. Lanca holds the
 * shared pattern: it is told how many arguments belong to the report, and so where the flags
 * begin. Building the table opens no cursor and creates no form; the Def functions run when a
 * launcher is called. A change in the order of a row's arguments must be matched here, because
 * nothing checks positions or counts.
 */
#include "uRlListagens.h"

namespace {

// Only the exact text "False" is false. An absent argument arrives as an empty string, since
// QStringList::value gives one beyond the end, and so counts as true, as would "false" in lower
// case.
bool Verdade(const QString &s)
{
    return s != QLatin1String("False");
}

// The report's own arguments, then Visualiza and PermiteImprimir.
TLancadorListagem Lanca(int argumentos, std::function<TDefListagem(const QStringList &)> def)
{
    // The count and the builder are captured by copy because the launcher outlives this call. With
    // a count of 5 the report reads places 0 to 4, Visualiza is place 5 and PermiteImprimir place
    // 6. The builder runs anew on each launch, so no description is shared between two runs.
    return [argumentos, def](const QStringList &a) {
        ImprimeListagem(def(a), Verdade(a.value(argumentos)), Verdade(a.value(argumentos + 1)));
    };
}

} // namespace

// Returns a fresh list by value, in the order of the calls below. Names are not checked for
// duplicates, so a new entry needs a name of its own.
QList<QPair<QString, TLancadorListagem>> LancadoresListagens()
{
    QList<QPair<QString, TLancadorListagem>> r;
    // The reference to r is good only while this function runs; junta is for use here and must not
    // be kept inside a launcher.
    auto junta = [&r](const char *nome, TLancadorListagem l) { r.append({QString::fromLatin1(nome), std::move(l)}); };
    // The count must equal the number of arguments before the flags, five here. A code that is not
    // a number becomes 0 through toInt, which DefRlInfoExport treats as an unknown code, giving a
    // report with no rows.
    junta("ImprimeRlInfoExport", Lanca(5, [](const QStringList &a) {
              return DefRlInfoExport(a.value(0).toInt(), a.value(1), a.value(2), a.value(3), a.value(4));
          }));
    // With a count of 0 the flags are the first two arguments.
    junta("TfrmRlEstabExcluidos", Lanca(0, [](const QStringList &) { return DefRlEstabExcluidos(); }));
    junta("TfrmRlEstabCnpjDup", Lanca(0, [](const QStringList &) { return DefRlEstabCnpjDup(); }));
    junta("TfrmRlMantCnpjDup", Lanca(0, [](const QStringList &) { return DefRlMantCnpjDup(); }));
    junta("TfrmRlProfCpfDup", Lanca(0, [](const QStringList &) { return DefRlProfCpfDup(); }));
    junta("TfrmRlProfSemVinc", Lanca(0, [](const QStringList &) { return DefRlProfSemVinc(); }));
    // The test is the reverse of Verdade: only the exact text "True" asks for the professionals
    // with a CNS, and an absent or different value gives the list of those without.
    junta("TfrmRlProfCNS", Lanca(1, [](const QStringList &a) { return DefRlProfCNS(a.value(0) == QLatin1String("True")); }));
    junta("ImprimeRlAnaliseCriticas",
          Lanca(2, [](const QStringList &a) { return DefRlAnaliseCriticas(a.value(0), a.value(1)); }));
    junta("ImprimeRlAnaliseCriticasMun", Lanca(0, [](const QStringList &) { return DefRlAnaliseCriticasMun(); }));
    junta("ImprimeRlEstabRejeit", Lanca(0, [](const QStringList &) { return DefRlEstabRejeit(); }));
    // This entry and the next share one description and the same four arguments; the leading bool,
    // fixed by the name, is all that tells them apart.
    junta("ImprimeRlProfPorTpVinculacao", Lanca(4, [](const QStringList &a) {
              return DefRlProfPorTpVinculacao(false, a.value(0), a.value(1), a.value(2), a.value(3));
          }));
    junta("ImprimeRlProfPorTpVinculacao_ComCNPJ", Lanca(4, [](const QStringList &a) {
              return DefRlProfPorTpVinculacao(true, a.value(0), a.value(1), a.value(2), a.value(3));
          }));
    junta("ImprimeRlProfPorCBO", Lanca(4, [](const QStringList &a) {
              return DefRlProfPorCBO(false, a.value(0), a.value(1), a.value(2), a.value(3));
          }));
    // This variant has no occupation filter, so an empty string fills the Cbo place. Info
    // therefore moves from place 3 to place 2, and the flags to places 3 and 4.
    junta("ImprimeRlProfPorCBO_1999A", Lanca(3, [](const QStringList &a) {
              return DefRlProfPorCBO(true, a.value(0), a.value(1), QString(), a.value(2));
          }));
    junta("ImprimeRlProfPorEstabPorCBO", Lanca(4, [](const QStringList &a) {
              return DefRlProfPorEstabPorCBO(a.value(0), a.value(1), a.value(2), a.value(3));
          }));
    // Three names lead to one description, told apart by the code fixed here and not by an
    // argument.
    for (const auto &[nome, codigo] : {std::pair{"ImprimeRlProfMais2VincPubl", 2012300},
                                       std::pair{"ImprimeRlProfMais5VincPriv", 2012400},
                                       std::pair{"ImprimeRlProfESFMais3Estab", 2012500}}) {
        // Before C++20 a lambda cannot capture a structured binding, hence the plain copy.
        // Captured by value, it also gives each launcher its own code after the loop has moved on.
        const int c = codigo;
        junta(nome, Lanca(2, [c](const QStringList &a) { return DefRlProfMuitosVinculos(c, a.value(0), a.value(1)); }));
    }
    junta("TfrmRlProfPROVAB", Lanca(1, [](const QStringList &a) { return DefRlProfPROVAB(a.value(0)); }));
    junta("ImprimeRlProfCritLotMaisMed", Lanca(3, [](const QStringList &a) {
              return DefRlProfCritLotMaisMed(a.value(0), a.value(1), a.value(2));
          }));
    junta("ImprimeRlJustificativasPorProf_Port134",
          Lanca(2, [](const QStringList &a) { return DefRlJustificativasPorProf(true, a.value(0), a.value(1)); }));
    junta("ImprimeRlJustificativasPorProf_NaoDesl_Vinc",
          Lanca(2, [](const QStringList &a) { return DefRlJustificativasPorProf(false, a.value(0), a.value(1)); }));
    junta("ImprimeRlEstabporTipoSubTipo", Lanca(3, [](const QStringList &a) {
              return DefRlEstabporTipoSubTipo(a.value(0), a.value(1), a.value(2));
          }));
    junta("ImprimeRlEstabporNivelAtencao", Lanca(4, [](const QStringList &a) {
              return DefRlEstabporNivelAtencao(a.value(0), a.value(1), a.value(2), a.value(3));
          }));
    junta("ImprimeRlEstabporHabilitacao", Lanca(5, [](const QStringList &a) {
              return DefRlEstabporHabilitacao(a.value(0).toInt(), a.value(1), a.value(2), a.value(3), a.value(4));
          }));
    junta("ImprimeRlEstabporResidTerapeutica", Lanca(3, [](const QStringList &a) {
              return DefRlEstabporResidTerapeutica(a.value(0), a.value(1), a.value(2));
          }));
    junta("ImprimeRlTipodeEquipporEstab", Lanca(3, [](const QStringList &a) {
              return DefRlTipodeEquipporEstab(a.value(0), a.value(1), a.value(2));
          }));
    junta("ImprimeRlProfPorEstab",
          Lanca(3, [](const QStringList &a) { return DefRlProfPorEstab(a.value(0), a.value(1), a.value(2)); }));
    junta("ImprimeRlProfWuxNaoWux",
          Lanca(3, [](const QStringList &a) { return DefRlProfWuxNaoWux(a.value(0), a.value(1), a.value(2)); }));
    junta("ImprimeRlProfDesligadosEstab", Lanca(4, [](const QStringList &a) {
              return DefRlProfDesligadosEstab(a.value(0), a.value(1), a.value(2), a.value(3));
          }));
    junta("ImprimeRlEndUnidades", Lanca(2, [](const QStringList &a) { return DefRlEndUnidades(a.value(0), a.value(1)); }));
    junta("ImprimeRlEstabPorGestao",
          Lanca(2, [](const QStringList &a) { return DefRlEstabPorGestao(a.value(0), a.value(1)); }));
    junta("ImprimeRlEstabDesativados",
          Lanca(2, [](const QStringList &a) { return DefRlEstabDesativados(a.value(0), a.value(1)); }));
    junta("ImprimeRlVolkNaoValidos", Lanca(1, [](const QStringList &a) { return DefRlVolkNaoValidos(a.value(0)); }));
    junta("ImprimeRlSrvTerceirizado",
          Lanca(3, [](const QStringList &a) { return DefRlSrvTerceirizado(a.value(0), a.value(1), a.value(2)); }));
    junta("ImprimeRlEstabServEspec", Lanca(4, [](const QStringList &a) {
              return DefRlEstabServEspec(a.value(0), a.value(1), a.value(2), a.value(3));
          }));
    junta("ImprimeRlEstab_Licenciam_Sanitario", Lanca(4, [](const QStringList &a) {
              return DefRlEstab_Licenciam_Sanitario(a.value(0), a.value(1), a.value(2), a.value(3));
          }));
    junta("ImprimeRlTotGestao", Lanca(2, [](const QStringList &a) { return DefRlTotGestao(a.value(0), a.value(1)); }));
    junta("ImprimeRlProfPorEsp",
          Lanca(3, [](const QStringList &a) { return DefRlProfPorEsp(a.value(0), a.value(1), a.value(2)); }));
    // Its row gives the report code after Visualiza and PermiteImprimir.
    junta("ImprimeRlCargaHorProfWux", Lanca(3, [](const QStringList &a) {
              // The count of 3 puts the flags at places 3 and 4, so the code is read at place 5,
              // past the ones Lanca looks at. Raising the count to include it would shift the
              // flags.
              return DefRlCargaHorProfWux(a.value(0), a.value(1), a.value(2), a.value(5).toInt());
          }));
    junta("ImprimeRlTotGestaoDet",
          Lanca(2, [](const QStringList &a) { return DefRlTotGestaoDet(a.value(0), a.value(1)); }));
    junta("ImprimeRlTotAtendPrestado",
          Lanca(2, [](const QStringList &a) { return DefRlTotAtendPrestado(a.value(0), a.value(1)); }));
    // Always previewed with printing allowed, whatever it is given.
    junta("ImprimeRlEquipesSrvClass", [](const QStringList &a) {
        // Goes round Lanca because the flags are constants: only places 0 to 3 are read, and
        // further arguments have no effect.
        ImprimeListagem(DefRlEquipesSrvClass(a.value(0), a.value(1), a.value(2), a.value(3)), true, true);
    });
    // Six own arguments put the flags at places 6 and 7.
    junta("ImprimeRlTotEquipesporTipo", Lanca(6, [](const QStringList &a) {
              return DefRlTotEquipesporTipo(a.value(0), a.value(1), a.value(2), a.value(3), a.value(4), a.value(5));
          }));
    junta("ImprimeRlProfporEquipe", Lanca(6, [](const QStringList &a) {
              return DefRlProfporEquipe(a.value(0), a.value(1), a.value(2), a.value(3), a.value(4), a.value(5));
          }));
    junta("ImprimeRlEquipesPorProf",
          Lanca(2, [](const QStringList &a) { return DefRlEquipesPorProf(a.value(0), a.value(1)); }));
    junta("ImprimeRlEquipesPorEstab",
          Lanca(3, [](const QStringList &a) { return DefRlEquipesPorEstab(a.value(0), a.value(1), a.value(2)); }));
    junta("ImprimeRlEquipesDesativadas",
          Lanca(3, [](const QStringList &a) { return DefRlEquipesDesativadas(a.value(0), a.value(1), a.value(2)); }));
    junta("ImprimeRlProfDesligadosEquipe",
          Lanca(3, [](const QStringList &a) { return DefRlProfDesligadosEquipe(a.value(0), a.value(1), a.value(2)); }));
    return r;
}
