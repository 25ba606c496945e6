/*
 * Turns a numeric report code into a call to a launcher found by name. EmiteRelatorio shows the
 * dialog that suits the code, gathers the answers in a TOpcoesRl, lets ChamadaRelatorio turn them
 * into a name and a list of strings, and runs the launcher held under that name in a shared table.
 * RegistraRelatorios fills that table and also ties the codes to the main window's routines, so it
 * has to run before its launchers can be found. Arguments travel by position only: the order
 * written in ChamadaRelatorio and the indexes read by the launcher must change together.
 */
#include "uEmiteRelatorio.h"

#include "uDlgOpcoesRl.h"
#include "uFabricaJanelas.h"
#include "uImprimeRl.h"
#include "uImprimeFichas.h"
#include "uMainVolkRelatorios.h"
#include "uRlListagens.h"

#include <QApplication>
#include <QHash>

namespace {

// A static inside the function exists from the first call on, even when another unit registers a
// launcher during its own static initialisation. The reference lets registration, removal and
// lookup work on one table.
QHash<QString, TLancadorRl> &Lancadores()
{
    static QHash<QString, TLancadorRl> lancadores;
    return lancadores;
}

// Closes most argument lists, twice, as the two flags the launchers read after their own strings.
const QString V = QStringLiteral("True");

} // namespace

// A name already in the table gets the new launcher in place of the old one, so the last
// registration wins.
void RegistraLancador(const QString &nome, TLancadorRl lancador)
{
    Lancadores()[nome] = std::move(lancador);
}

// An unknown name is ignored. Once its launcher is removed, a report still shows its dialog but
// then ends without printing.
void RemoveLancador(const QString &nome)
{
    Lancadores().remove(nome);
}

// Used twice: RegistraRelatorios makes a routine for each code, and DialogoDoRelatorio gives the
// general dialog to codes found here. A new report needs an entry here and a case in
// ChamadaRelatorio. 2013000 stays out because it has a routine of its own.
QList<int> CodigosRelatorios()
{
    return {2011010, 2011020, 2011030, 2011040, 2011050, 2011060, 2011070, 2011160, 2011080, 2011090, 2011110,
            2011120, 2011130, 2011140, 2011150, 2011170, 2011180, 2011190, 2011200, 2011201, 2011202, 2011203,
            2011204, 2011205, 2011208, 2011207, 2011209, 2011210, 2012000, 2012030, 2012040, 2012050, 2012060,
            2012070, 2012080, 2012081, 2012090, 2012095, 2012100, 2012200, 2012300, 2012400, 2012500, 2012600,
            2012650, 2012700, 2012800, 2012900, 2012910, 2012920, 2012930, 2012940, 2012950, 2012960, 2013010,
            2013020, 2013030, 2013040, 2015000, 2015010, 2015020, 2015040, 2020010, 2020020, 2020030, 2020040,
            2020050, 2020060, 2020070, 2020080, 2020090, 2030010, 2030020, 2030030};
}

TDialogoRl DialogoDoRelatorio(int C)
{
    switch (C) {
    case 2011140: return TDialogoRl::SrvClas;
    case 2012060:
    case 2020080: return TDialogoRl::Equipes;
    case 2012600:
    case 2012650:
    case 2013010: return TDialogoRl::Profissional;
    case 2011130:
    case 2011150:
    case 2012050:
    case 2012070:
    case 2012700:
    case 2012800:
    case 2012910:
    case 2012920:
    case 2015040:
    case 2030010:
    case 2030030: return TDialogoRl::Nenhum;
    // The general dialog is the default for listed codes, so 2011010 gets it without a case. An
    // unlisted code such as 2013000 gets no dialog.
    default: return CodigosRelatorios().contains(C) ? TDialogoRl::InfoRlOp : TDialogoRl::Nenhum;
    }
}

// Depends on nothing but the code and the options, and neither opens a dialog nor touches the
// table. Options left unfilled still take their place as empty strings so that later ones keep
// their index: 2011020 with Unidade "123" and Info "abc" gives "123", "", "abc", "True", "True".
TChamadaRl ChamadaRelatorio(int C, const TOpcoesRl &o)
{
    const QString c = QString::number(C);
    auto um = [](const char *nome, QStringList args) {
        return TChamadaRl{QString::fromLatin1(nome), args << V << V};
    };
    // The forms the dispatcher creates itself, with their option when named.
    auto direto = [](const char *forma, QStringList args = {}) {
        // With no option named the list is just the two flags; 2012700 gives "False", "True",
        // "True".
        return TChamadaRl{QString::fromLatin1(forma), args << V << V};
    };
    switch (C) {
    case 2011010: return um("ImprimeRlModBasico", {o.Unidade, o.Municipio, QString(), o.Info});
    case 2011020: return um("ImprimeRlModConjunto", {o.Unidade, o.Municipio, o.Info});
    case 2011030: return um("ImprimeRlLeitos", {o.Unidade, o.Municipio, o.Info});
    case 2011040: return um("ImprimeRlModEquip", {o.Unidade, o.Municipio, o.Info});
    case 2011050: return um("ImprimeRlDialise", {o.Unidade, o.Municipio, o.Info});
    case 2011060: return um("ImprimeRlQuimio", {o.Unidade, o.Municipio, o.Info});
    case 2011070: return um("ImprimeRlHemo", {o.Unidade, o.Municipio, o.Info});
    case 2011160: return um("ImprimeRlResidenciaTerap", {o.Unidade, o.Municipio, o.Info});
    // Built without um because this launcher reads three strings and no flags.
    case 2011080: return {QStringLiteral("ImprimeTodosModulos"), {o.Unidade, o.Municipio, QString()}};
    case 2011090: return um("ImprimeRlEndUnidades", {o.Unidade, o.Municipio});
    // Six codes share this launcher, so the code itself goes first and a "2" or "3" second.
    case 2011110: return um("ImprimeRlInfoExport", {c, QStringLiteral("3"), o.Unidade, o.Municipio, o.Info});
    case 2011120: return um("ImprimeRlInfoExport", {c, QStringLiteral("2"), o.Unidade, o.Municipio, o.Info});
    case 2011130: return direto("TfrmRlEstabCnpjDup");
    case 2011140: return um("ImprimeRlEstabServEspec", {o.CodServ, o.DsServ, o.CodClass, o.DsClass});
    case 2011150: return direto("TfrmRlEstabExcluidos");
    case 2011170: return um("ImprimeRlEstabPorGestao", {o.IndiceFiltro, o.Municipio});
    case 2011180: return um("ImprimeRlEstabDesativados", {o.Municipio, o.Info});
    case 2011190: return um("ImprimeRlEstabporTipoSubTipo", {o.Unidade, o.Municipio, o.Info});
    case 2011200: return um("ImprimeRlEstabporNivelAtencao", {o.Unidade, o.Municipio, o.IndiceFiltro, o.Info});
    case 2011201: return um("ImprimeRlVolkNaoValidos", {o.Municipio});
    case 2011202:
    case 2011203:
    case 2011204:
    case 2011205:
    // The five codes differ only in the first argument. CodPrograma is filled by DistribuiChave
    // from the key chosen in the general dialog.
    case 2011208: return um("ImprimeRlEstabporHabilitacao", {c, o.Unidade, o.Municipio, o.CodPrograma, o.Info});
    case 2011207: return um("ImprimeRlEstabporResidTerapeutica", {o.Unidade, o.Municipio, o.Info});
    case 2011209: return um("ImprimeRlEstab_Licenciam_Sanitario", {o.Unidade, o.Municipio, o.FiltroExtra, o.Info});
    case 2011210: return um("ImprimeRlConvenio_Contrato_TCEP", {o.Unidade, o.Municipio, o.Info});
    case 2012000: return um("ImprimeRlFichaProf", {o.Unidade, o.Municipio, o.Cpf, QString(), o.FiltroProf, o.Info});
    case 2012030:
    case 2015010: return um("ImprimeRlInfoExport", {c, QStringLiteral("2"), o.Unidade, o.Municipio, o.Info});
    case 2012040:
    case 2015020: return um("ImprimeRlInfoExport", {c, QStringLiteral("3"), o.Unidade, o.Municipio, o.Info});
    case 2012050: return direto("TfrmRlProfSemVinc");
    case 2012060:
        // The team dialog yields one key, so at most one of Municipio, Segmento, Unidade and
        // TipoEquipe has a value here; the others go as empty strings. 2020080 uses the same
        // order.
        return um("ImprimeRlProfporEquipe", {o.Municipio, o.Segmento, o.MunSegmento, o.Unidade, o.TipoEquipe, o.Info});
    case 2012070: return direto("TfrmRlProfCpfDup");
    case 2012080: return um("ImprimeRlProfPorTpVinculacao", {o.Unidade, o.Municipio, o.CodPrograma, o.Info});
    case 2012081: return um("ImprimeRlProfPorTpVinculacao_ComCNPJ", {o.Unidade, o.Municipio, o.CodPrograma, o.Info});
    case 2012090: return um("ImprimeRlProfPorCBO_1999A", {o.Unidade, o.Municipio, o.Info});
    case 2012095: return um("ImprimeRlProfPorCBO", {o.Unidade, o.Municipio, o.Cbo, o.Info});
    case 2012100: return um("ImprimeRlProfWuxNaoWux", {o.Unidade, o.Municipio, o.Info});
    case 2012200: return um("ImprimeRlProfPorEstab", {o.Unidade, o.Municipio, o.Info});
    case 2012300: return um("ImprimeRlProfMais2VincPubl", {o.Cpf, o.Info});
    case 2012400: return um("ImprimeRlProfMais5VincPriv", {o.Cpf, o.Info});
    case 2012500: return um("ImprimeRlProfESFMais3Estab", {o.Cpf, o.Info});
    case 2012600: return um("ImprimeRlJustificativasPorProf_Port134", {o.ProfId, o.Info});
    case 2012650: return um("ImprimeRlJustificativasPorProf_NaoDesl_Vinc", {o.ProfId, o.Info});
    // This and 2012800 open the same form; the leading "False" or "True" is all that tells them
    // apart.
    case 2012700: return direto("TfrmRlProfCNS", {QStringLiteral("False")});
    case 2012800: return direto("TfrmRlProfCNS", {QStringLiteral("True")});
    case 2012900: return um("ImprimeRlProfNaoWuxEmEstabWUX", {o.Unidade, o.Municipio, o.Info});
    case 2012910: return direto("TfrmRlProfPROVAB", {QStringLiteral("PROVAB")});
    case 2012920: return direto("TfrmRlProfPROVAB", {QStringLiteral("MAISMEDICO")});
    case 2012930: return um("ImprimeRlProfCritLotMaisMed", {o.Unidade, o.Municipio, o.Info});
    case 2012940: return um("ImprimeRlProfPorEstabPorCBO", {o.Unidade, o.Municipio, o.Cbo, o.Info});
    case 2012950: return um("ImprimeRlProfDesligadosEquipe", {o.Unidade, o.Municipio, o.Info});
    case 2012960: return um("ImprimeRlProfDesligadosEstab", {o.Unidade, o.Municipio, o.Cpf, o.Info});
    case 2013010: return um("ImprimeRlEquipesPorProf", {o.ProfId, o.Info});
    case 2013020: return um("ImprimeRlEquipesPorEstab", {o.Unidade, o.Municipio, o.Info});
    case 2013030: return um("ImprimeRlContratosPorCNPJ", {o.Unidade, o.Info});
    case 2013040: return um("ImprimeRlEquipesDesativadas", {o.Unidade, o.Municipio, o.Info});
    case 2015000: return um("ImprimeRlMantenedoras", {o.CnpjMant, o.Unidade, o.Municipio, o.Info});
    case 2015040: return direto("TfrmRlMantCnpjDup");
    case 2020010: return um("ImprimeRlSrvTerceirizado", {o.Unidade, o.Municipio, o.Info});
    case 2020020: return um("ImprimeRlProfPorEsp", {o.Unidade, o.Municipio, o.Info});
    case 2020030: return um("ImprimeRlTotAtendPrestado", {o.Municipio, o.Info});
    case 2020040: return um("ImprimeRlTotGestao", {o.Municipio, o.Info});
    case 2020050: return um("ImprimeRlTotGestaoDet", {o.Municipio, o.Info});
    case 2020060:
    // The code comes after the two flags here, an order um cannot produce since it puts the flags
    // last.
    case 2020070: return {QStringLiteral("ImprimeRlCargaHorProfWux"), {o.Unidade, o.Municipio, o.Info, V, V, c}};
    case 2020080:
        return um("ImprimeRlTotEquipesporTipo", {o.Municipio, o.Segmento, o.MunSegmento, o.Unidade, o.TipoEquipe, o.Info});
    case 2020090: return um("ImprimeRlTipodeEquipporEstab", {o.Unidade, o.Municipio, o.Info});
    case 2030010: return {QStringLiteral("ImprimeRlEstabRejeit"), {}};
    case 2030020: return um("ImprimeRlAnaliseCriticas", {o.Municipio, o.Info});
    case 2030030: return {QStringLiteral("ImprimeRlAnaliseCriticasMun"), {}};
    // An empty name tells EmiteRelatorio that the code has no report.
    default: return {};
    }
}

namespace {

// Step 3: the code looked up goes where its key says.
void DistribuiChave(TOpcoesRl &o)
{
    // Copies Codigo into a single field: key "1001111" with code "12" sets Municipio to "12". An
    // empty or non-numeric key converts to 0 and reaches the default, leaving every target field
    // as it was.
    switch (o.Chave.toInt()) {
    case 1001000: o.Unidade = o.Codigo; break;
    case 1001110:
    case 1001111: o.Municipio = o.Codigo; break;
    // These seven keys all feed CodPrograma; the report code, not the key, decides how the
    // launcher is called.
    case 1003004:
    case 1003005:
    case 1003006:
    case 1003008:
    case 1003017:
    case 1001114:
    case 1001115: o.CodPrograma = o.Codigo; break;
    case 1003000: o.CnpjMant = o.Codigo; break;
    case 1001150: o.Cbo = o.Codigo; break;
    case 1002000: o.Cpf = o.Codigo; break;
    default: break;
    }
}

} // namespace

// Cancelling a dialog returns before any launcher is looked up. Each dialog lives only inside its
// case, so its answers must be copied into the options before the block ends.
void EmiteRelatorio(int C)
{
    TOpcoesRl o;
    switch (DialogoDoRelatorio(C)) {
    case TDialogoRl::InfoRlOp: {
        TfrmDlgInfoRlOp dlg;
        dlg.PreparaOpcoesRl(C);
        if (dlg.exec() != mrOk)
            return;
        // Chave and Codigo are kept as a raw pair here; DistribuiChave later moves the code to its
        // field.
        dlg.PegaOpcoesRl(o.Chave, o.Codigo, o.Info, o.FiltroProf, o.IndiceFiltro, o.FiltroExtra);
        break;
    }
    case TDialogoRl::Equipes: {
        TfrmDlgRlEquipes dlg;
        dlg.PreparaOpcoesRl(C);
        if (dlg.exec() != mrOk)
            return;
        QString chave, codigo, filtroProf;
        dlg.PegaOpcoesRl(chave, codigo, o.MunSegmento, o.Info, filtroProf);
        // The team dialog has its own key table, with 1001370 and 1001420 unknown to
        // DistribuiChave, so its code is placed here and the raw pair never enters the options.
        switch (chave.toInt()) {
        case 1001110: o.Municipio = codigo; break;
        case 1001370: o.Segmento = codigo; break;
        case 1001000: o.Unidade = codigo; break;
        case 1001420: o.TipoEquipe = codigo; break;
        default: break;
        }
        break;
    }
    case TDialogoRl::Profissional: {
        TfrmDlgRlProfissional dlg;
        dlg.PreparaOpcoesRl(C);
        if (dlg.exec() != mrOk)
            return;
        QString chave;
        // The code goes straight to ProfId, whatever the key, so no distribution follows.
        dlg.PegaOpcoesRl(chave, o.ProfId, o.Info);
        break;
    }
    case TDialogoRl::SrvClas: {
        // An exception while this dialog is built, shown or read ends the report quietly, just as
        // Cancel does.
        try {
            TfrmDlgRlEquipesSrvClas dlg;
            // Set before exec so that the dialog already has it when its showEvent runs.
            dlg.CodigoRelatorio = 2011140;
            if (dlg.exec() != mrOk)
                return;
            dlg.PegaServicoClassificacao(o.CodServ, o.DsServ, o.CodClass, o.DsClass);
        } catch (...) {
            return;
        }
        break;
    }
    case TDialogoRl::Nenhum:
        break;
    }
    // Qt stacks override cursors, so this one must be restored exactly once. The early returns
    // below therefore come after the restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only the general dialog fills Chave and Codigo; the other dialogs have already put their
    // answers in the final fields.
    if (DialogoDoRelatorio(C) == TDialogoRl::InfoRlOp)
        DistribuiChave(o);
    const TChamadaRl chamada = ChamadaRelatorio(C, o);
    const auto it = Lancadores().constFind(chamada.lancador);
    QApplication::restoreOverrideCursor();
    if (chamada.lancador.isEmpty())
        return;
    // A name missing from the table and an entry holding an empty launcher are treated alike:
    // nothing runs and no message appears.
    if (it == Lancadores().constEnd() || !*it)
        return;
    // The report shows the wait cursor and its progress while it prepares.
    const TLancadorRl lancador = *it;
    // Runs a copy, so the launcher stays alive even if the table changes during the call and the
    // iterator becomes invalid.
    lancador(chamada.argumentos);
}

// The separate path for 2013000. It shares its dialog with 2011140 but, unlike that report, stops
// when no service was chosen.
void EmiteRlEquipesSrvClass()
{
    QString CodServ, DsServ, CodClass, DsClass;
    try {
        TfrmDlgRlEquipesSrvClas dlg;
        dlg.CodigoRelatorio = 2013000;
        if (dlg.exec() != mrOk)
            return;
        dlg.PegaServicoClassificacao(CodServ, DsServ, CodClass, DsClass);
    } catch (...) {
        return;
    }
    // Without a service chosen there is nothing to list.
    if (CodServ.isEmpty())
        return;
    const auto it = Lancadores().constFind(QStringLiteral("ImprimeRlEquipesSrvClass"));
    if (it == Lancadores().constEnd() || !*it)
        return;
    const TLancadorRl lancador = *it;
    // An exception from the launcher ends here, whereas EmiteRelatorio lets one pass to its
    // caller.
    try {
        lancador({CodServ, DsServ, CodClass, DsClass, V, V});
    } catch (...) {
    }
}

// Fills two kinds of table: launchers by name, reached through EmiteRelatorio, and windows and
// routines by code, for the main window. The lambdas read with value(), which gives an empty
// string past the end, so a short list does not fail on an index.
void RegistraRelatorios()
{
    // Anything but the exact text "False" counts as true, including an empty or absent argument. A
    // list of three strings passed to ImprimeRlLeitos thus turns both its flags on.
    auto verdade = [](const QString &s) { return s != QLatin1String("False"); };
    RegistraLancador(QStringLiteral("ImprimeRlProfNaoWuxEmEstabWUX"), [verdade](const QStringList &a) {
        ImprimeRlProfNaoWuxEmEstabWUX(a.value(0), a.value(1), a.value(2), verdade(a.value(3)), verdade(a.value(4)));
    });
    // The record sheets of the establishment modules and of the maintainers.
    RegistraLancador(QStringLiteral("ImprimeRlModBasico"), [verdade](const QStringList &a) {
        // Index 2 is the empty string ChamadaRelatorio puts between Municipio and Info, which
        // moves the flags to 4 and 5.
        ImprimeRlModBasico(a.value(0), a.value(1), a.value(2), a.value(3), verdade(a.value(4)), verdade(a.value(5)));
    });
    // These functions share one signature, three strings and two flags, so a single lambda shape
    // serves them all. A function with other parameters needs a registration of its own.
    const std::pair<const char *, void (*)(const QString &, const QString &, const QString &, bool, bool)> modulos[] = {
        {"ImprimeRlModConjunto", ImprimeRlModConjunto}, {"ImprimeRlLeitos", ImprimeRlLeitos},
        {"ImprimeRlModEquip", ImprimeRlModEquip},       {"ImprimeRlDialise", ImprimeRlDialise},
        {"ImprimeRlQuimio", ImprimeRlQuimio},           {"ImprimeRlHemo", ImprimeRlHemo},
        {"ImprimeRlResidenciaTerap", ImprimeRlResidenciaTerap}};
    // The function pointer is copied into the lambda because the array is gone once this method
    // returns. The explicit initialiser is needed since C++17 does not let a lambda capture a
    // structured binding directly.
    for (const auto &[nome, lancador] : modulos)
        RegistraLancador(QString::fromLatin1(nome), [verdade, lancador = lancador](const QStringList &a) {
            lancador(a.value(0), a.value(1), a.value(2), verdade(a.value(3)), verdade(a.value(4)));
        });
    RegistraLancador(QStringLiteral("ImprimeTodosModulos"),
                     [](const QStringList &a) { ImprimeTodosModulos(a.value(0), a.value(1), a.value(2)); });
    RegistraLancador(QStringLiteral("ImprimeRlMantenedoras"), [verdade](const QStringList &a) {
        ImprimeRlMantenedoras(a.value(0), a.value(1), a.value(2), a.value(3), verdade(a.value(4)), verdade(a.value(5)));
    });
    // The professional, team and contract sheets and the contract listings.
    RegistraLancador(QStringLiteral("ImprimeRlFichaProf"), [verdade](const QStringList &a) {
        // Six strings and one flag: of the two "True" that um appends for 2012000, only the first
        // is read.
        ImprimeRlFichaProf(a.value(0), a.value(1), a.value(2), a.value(3), a.value(4), a.value(5), verdade(a.value(6)));
    });
    RegistraLancador(QStringLiteral("ImprimeRlEquipes"), [verdade](const QStringList &a) {
        ImprimeRlEquipes(a.value(0), a.value(1), a.value(2), a.value(3), verdade(a.value(4)), verdade(a.value(5)));
    });
    RegistraLancador(QStringLiteral("ImprimeRlAdmContratos"), [verdade](const QStringList &a) {
        ImprimeRlAdmContratos(a.value(0), a.value(1), a.value(2), a.value(3), verdade(a.value(4)), verdade(a.value(5)));
    });
    RegistraLancador(QStringLiteral("ImprimeRlContratosPorCNPJ"), [verdade](const QStringList &a) {
        // Only two strings come first, Unidade and Info, so the flags sit at 2 and 3.
        ImprimeRlContratosPorCNPJ(a.value(0), a.value(1), verdade(a.value(2)), verdade(a.value(3)));
    });
    RegistraLancador(QStringLiteral("ImprimeRlConvenio_Contrato_TCEP"), [verdade](const QStringList &a) {
        ImprimeRlConvenio_Contrato_TCEP(a.value(0), a.value(1), a.value(2), verdade(a.value(3)), verdade(a.value(4)));
    });
    // Added after the sheets, so a listing with the same name as one of them would replace it.
    for (const auto &[nome, lancador] : LancadoresListagens())
        RegistraLancador(nome, lancador);
    // The options of the text extracts: on OK the dialog leaves the
    // establishment key, the managing municipality and the agreement choice
    // for the main window, which runs the extract with them.
    for (int C : {6000400, 6000410, 6000500})
        RegistraJanela(C, QStringLiteral("TfrmDlgInfoRlOp"), [C](QWidget *dono) -> QWidget * {
            auto *d = new TfrmDlgInfoRlOp(dono);
            d->PreparaOpcoesRl(C);
            // Connected before the dialog is handed over, and Qt runs slots in connection order,
            // so the property is already set when a slot connected later to accepted runs.
            QObject::connect(d, &QDialog::accepted, d, [d] {
                QString chave, codigo, info, gestao, indice, extra;
                d->PegaOpcoesRl(chave, codigo, info, gestao, indice, extra);
                // Three fixed positions, of which at most one of the first two is filled: key
                // "1001111" with code "12" gives "", "12" and the third choice. Any other key
                // leaves both empty.
                d->setProperty("OpcoesTxt", QStringList{chave == QLatin1String("1001000") ? codigo : QString(),
                                                        chave == QLatin1String("1001111") ? codigo : QString(), gestao});
            });
            return d;
        });
    // Returns true even if the user cancels or no launcher is found, since EmiteRelatorio reports
    // no result.
    for (int C : CodigosRelatorios())
        RegistraRotina(C, QStringLiteral("EmiteRelatorio"), [](int codigo, const QStringList &) {
            EmiteRelatorio(codigo);
            return true;
        });
    // Serviços/Classificação por Grupo de CBO: the main window's command.
    RegistraRotina(2013000, QStringLiteral("EmiteRlEquipesServicoClass"), [](int, const QStringList &) {
        EmiteRlEquipesSrvClass();
        return true;
    });
    // The maintainer editor's Imprimir prints the entity's record sheet.
    RegistraRotina(1003000, QStringLiteral("ImprimeRlMantenedoras"), [verdade](int, const QStringList &a) {
        ImprimeRlMantenedoras(a.value(0), a.value(1), a.value(2), a.value(3), verdade(a.value(4)), verdade(a.value(5)));
        return true;
    });
    // The professional, team and contract editors' Imprimir: their sheets.
    RegistraRotina(1002000, QStringLiteral("ImprimeRlFichaProf"), [verdade](int, const QStringList &a) {
        ImprimeRlFichaProf(a.value(0), a.value(1), a.value(2), a.value(3), a.value(4), a.value(5), verdade(a.value(6)));
        return true;
    });
    RegistraRotina(1001100, QStringLiteral("ImprimeRlEquipes"), [verdade](int, const QStringList &a) {
        ImprimeRlEquipes(a.value(0), a.value(1), a.value(2), a.value(3), verdade(a.value(4)), verdade(a.value(5)));
        return true;
    });
    RegistraRotina(1001116, QStringLiteral("ImprimeRlAdmContratos"), [verdade](int, const QStringList &a) {
        ImprimeRlAdmContratos(a.value(0), a.value(1), a.value(2), a.value(3), verdade(a.value(4)), verdade(a.value(5)));
        return true;
    });
    // Needs at least one argument and returns false without it; further arguments are ignored.
    RegistraRotina(5000100, QStringLiteral("ImprimeRlArquivo"), [](int, const QStringList &argumentos) {
        if (argumentos.isEmpty())
            return false;
        ImprimeRlArquivo(argumentos.first());
        return true;
    });
}
