/*
 * Starts the record sheets, either one at a time or as a batch over many establishments. A single
 * launch goes through Lanca, which has the form built with its options already set, previews or
 * prints it and then closes it; sheets that take just unit, municipality and information line
 * share ImprimeModulo. The batch works differently: it creates one form for each of its eight
 * kinds of sheet, reads the whole list of establishments into memory, then reuses the same forms
 * for one establishment after another.
 */
#include "uImprimeFichas.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uRlAdmContrato.h"
#include "uRlContratosPorCNPJ.h"
#include "uRlConvenio_Contrato_TCEP.h"
#include "uRlDialise.h"
#include "uRlEquipes.h"
#include "uRlFichaProf.h"
#include "uRlHemo.h"
#include "uRlLeitos.h"
#include "uRlMantenedoras.h"
#include "uRlModBasico.h"
#include "uRlModConjunto.h"
#include "uRlModEquip.h"
#include "uRlQuimio.h"
#include "uRlResidenciaTerap.h"

#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace {

// Every launcher's shape: the form made with its options, previewed or
// printed (it opens its cursor and tells a failure from an empty report
// itself), then closed.
void Lanca(const std::function<TfrmRlPadrao *()> &cria, bool Visualiza, bool PermiteImprimir)
{
    // The options have to be in place when cria returns, because printing follows at once. The
    // pointer is not used again after Fecha.
    TfrmRlPadrao *form = cria();
    form->ImprimeRelatorio(Visualiza, PermiteImprimir);
    form->Fecha();
}

// Fits a form with a default constructor and a DefineOpcoesRl of these three texts; a form with
// other options calls Lanca with its own lambda. Capturing by reference works because Lanca runs
// the lambda before it returns.
template <class T>
void ImprimeModulo(const QString &Unidade, const QString &Municipio, const QString &Info, bool Visualiza,
                   bool PermiteImprimir)
{
    Lanca(
        [&] {
            auto *form = new T;
            form->DefineOpcoesRl(Unidade, Municipio, Info);
            return form;
        },
        Visualiza, PermiteImprimir);
}

// What the batch needs of each chosen establishment, read whole before the
// first sheet prints: the sheets reopen the same report cursor.
struct TEstabLote {
    QString unidade_id, volk, nome_fanta, cnpj_mant;
    // Each flag stands for one optional sheet; a flag left false skips that sheet for the
    // establishment.
    bool equipamentos = false, leitos = false, dialise = false, quimio = false, hemo = false;
};

} // namespace

// ImprimeModulo does not fit here, since this form also takes the maintainer's CNPJ, between the
// municipality and the information line.
void ImprimeRlModBasico(const QString &Unidade, const QString &Municipio, const QString &CnpjMant, const QString &Info,
                        bool Visualiza, bool PermiteImprimir)
{
    Lanca(
        [&] {
            auto *form = new TfrmRlModBasico;
            form->DefineOpcoesRl(Unidade, Municipio, CnpjMant, Info);
            return form;
        },
        Visualiza, PermiteImprimir);
}

void ImprimeRlModConjunto(const QString &Unidade, const QString &Municipio, const QString &Info, bool Visualiza,
                          bool PermiteImprimir)
{
    ImprimeModulo<TfrmRlModConjunto>(Unidade, Municipio, Info, Visualiza, PermiteImprimir);
}

void ImprimeRlModEquip(const QString &Unidade, const QString &Municipio, const QString &Info, bool Visualiza,
                       bool PermiteImprimir)
{
    ImprimeModulo<TfrmRlModEquip>(Unidade, Municipio, Info, Visualiza, PermiteImprimir);
}

void ImprimeRlLeitos(const QString &Unidade, const QString &Municipio, const QString &Info, bool Visualiza,
                     bool PermiteImprimir)
{
    ImprimeModulo<TfrmRlLeitos>(Unidade, Municipio, Info, Visualiza, PermiteImprimir);
}

void ImprimeRlDialise(const QString &Unidade, const QString &Municipio, const QString &Info, bool Visualiza,
                      bool PermiteImprimir)
{
    ImprimeModulo<TfrmRlDialise>(Unidade, Municipio, Info, Visualiza, PermiteImprimir);
}

void ImprimeRlQuimio(const QString &Unidade, const QString &Municipio, const QString &Info, bool Visualiza,
                     bool PermiteImprimir)
{
    ImprimeModulo<TfrmRlQuimio>(Unidade, Municipio, Info, Visualiza, PermiteImprimir);
}

void ImprimeRlHemo(const QString &Unidade, const QString &Municipio, const QString &Info, bool Visualiza,
                   bool PermiteImprimir)
{
    ImprimeModulo<TfrmRlHemo>(Unidade, Municipio, Info, Visualiza, PermiteImprimir);
}

void ImprimeRlResidenciaTerap(const QString &Unidade, const QString &Municipio, const QString &Info, bool Visualiza,
                              bool PermiteImprimir)
{
    ImprimeModulo<TfrmRlResidenciaTerap>(Unidade, Municipio, Info, Visualiza, PermiteImprimir);
}

// The CNPJ comes first here but third in ImprimeRlModBasico. All the keys are QString, so a call
// with them swapped still compiles.
void ImprimeRlMantenedoras(const QString &CnpjMant, const QString &Unidade, const QString &Municipio, const QString &,
                           bool Visualiza, bool PermiteImprimir)
{
    Lanca(
        [&] {
            auto *form = new TfrmRlMantenedoras;
            // The sheet builds its information line from the CNPJ.
            form->DefineOpcoesRl(CnpjMant, Unidade, Municipio, CnpjMant);
            return form;
        },
        Visualiza, PermiteImprimir);
}

void ImprimeRlFichaProf(const QString &Unidade, const QString &Municipio, const QString &Cpf, const QString &ProfId,
                        const QString &FiltroProf, const QString &Info, bool Visualiza)
{
    // Whether the sheet may go to the printer is the user's right, asked now.
    const bool permite = dmMain && dmMain->TemAcesso(1002005);
    // Without dmMain the test stops at its first half and permite is false; the caller has no
    // parameter to override it.
    Lanca(
        [&] {
            auto *form = new TfrmRlFichaProf;
            form->DefineOpcoesRl(Unidade, Municipio, Cpf, ProfId, FiltroProf, Info);
            return form;
        },
        Visualiza, permite);
}

// There is no information text to pass: the form's DefineOpcoesRl clears that line itself.
void ImprimeRlEquipes(const QString &CodMun, const QString &CodArea, const QString &SeqEquipe, const QString &Unidade,
                      bool Visualiza, bool PermiteImprimir)
{
    Lanca(
        [&] {
            auto *form = new TfrmRlEquipes;
            form->DefineOpcoesRl(CodMun, CodArea, SeqEquipe, Unidade);
            return form;
        },
        Visualiza, PermiteImprimir);
}

// Chave is handed on, but the form's DefineOpcoesRl ignores it, so it does not narrow what is
// printed.
void ImprimeRlAdmContratos(const QString &CnpjAdm, const QString &Chave, const QString &Municipio, const QString &Info,
                           bool Visualiza, bool PermiteImprimir)
{
    Lanca(
        [&] {
            auto *form = new TfrmRlAdmContratos;
            form->DefineOpcoesRl(CnpjAdm, Chave, Municipio, Info);
            return form;
        },
        Visualiza, PermiteImprimir);
}

// The form takes its options in the constructor, so nothing is left to set before Lanca prints.
void ImprimeRlContratosPorCNPJ(const QString &Unidade, const QString &Info, bool Visualiza, bool PermiteImprimir)
{
    Lanca([&] { return new TfrmRlContratosPorCNPJ(Unidade, Info); }, Visualiza, PermiteImprimir);
}

void ImprimeRlConvenio_Contrato_TCEP(const QString &Unidade, const QString &Municipio, const QString &Info,
                                     bool Visualiza, bool PermiteImprimir)
{
    // The fourth text of the form is not read.
    Lanca([&] { return new TfrmRlConvenio_Contrato_TCEP(Unidade, Municipio, Info); }, Visualiza, PermiteImprimir);
}

// Nothing is printed unless every form can be built and the list is read to its end. An
// establishment with beds and a maintainer but no other service gives four sheets (basic, joint,
// beds, maintainer), which at the default pause of 1500 ms means 6 seconds of waiting.
void ImprimeTodosModulos(const QString &Unidade, const QString &Municipio, const QString &CnpjMant,
                         const TEnviaFichaRl &envia, int pausaMs)
{
    if (!dmConsultas)
        return;
    // These forms are owned here and reused, so they do not go through Lanca and Fecha; the
    // pointers destroy them on every way out. They are declared outside the try because the
    // printing loop needs them after it.
    std::unique_ptr<TfrmRlMantenedoras> mantenedoras;
    std::unique_ptr<TfrmRlModBasico> basico;
    std::unique_ptr<TfrmRlModConjunto> conjunto;
    std::unique_ptr<TfrmRlModEquip> equip;
    std::unique_ptr<TfrmRlDialise> dialise;
    std::unique_ptr<TfrmRlQuimio> quimio;
    std::unique_ptr<TfrmRlHemo> hemo;
    std::unique_ptr<TfrmRlLeitos> leitos;
    try {
        // All forms are built before the first query. If one constructor throws, those already
        // built are destroyed on return and no sheet goes out.
        mantenedoras = std::make_unique<TfrmRlMantenedoras>();
        basico = std::make_unique<TfrmRlModBasico>();
        conjunto = std::make_unique<TfrmRlModConjunto>();
        equip = std::make_unique<TfrmRlModEquip>();
        dialise = std::make_unique<TfrmRlDialise>();
        quimio = std::make_unique<TfrmRlQuimio>();
        hemo = std::make_unique<TfrmRlHemo>();
        leitos = std::make_unique<TfrmRlLeitos>();
    } catch (...) {
        return;
    }

    QList<TEstabLote> lote;
    try {
        if (!dmConsultas->AbreRlEstabelecimentos(Unidade, Municipio, CnpjMant))
            return;
        for (;;) {
            const TEstabelecimento e = dmConsultas->ProximoEstabelecimentoRl(1001000);
            // An empty unit id marks the end of the list.
            if (e.unidade_id.isEmpty())
                break;
            TEstabLote l;
            l.unidade_id = e.unidade_id;
            // Takes seven characters after skipping six: "1234567654321" gives "7654321". An id of
            // six characters or fewer gives an empty text.
            l.volk = e.unidade_id.mid(6, 7);
            l.nome_fanta = e.nome_fanta;
            l.cnpj_mant = e.cnpj_mant.trimmed();
            // Either list is enough, so an establishment with rejects and no equipment still gets
            // the equipment sheet.
            l.equipamentos = !e.Equipamentos.isEmpty() || !e.Rejeitos.isEmpty();
            l.leitos = !e.Leitos.isEmpty();
            l.dialise = !e.SrvReferenciadosDialise.isEmpty();
            l.quimio = !e.SrvReferenciadosQuimio.isEmpty();
            l.hemo = !e.SrvReferenciadosHemo.isEmpty();
            lote << l;
        }
        // A second pass, after the list has been drained, so that none of these queries runs
        // between two reads of it. The || skips the query where the row already showed referenced
        // services; otherwise a record of the service alone is enough to print its sheet.
        for (TEstabLote &l : lote) {
            l.dialise = l.dialise || dmConsultas->ExisteFichaDialise(l.unidade_id);
            l.quimio = l.quimio || dmConsultas->ExisteFichaQuimioRadio(l.unidade_id);
            l.hemo = l.hemo || dmConsultas->ExisteFichaHemoterapia(l.unidade_id);
        }
    } catch (const db::Error &) {
        // The list could not be read whole: nothing is printed.
        return;
    }

    auto envio = [&](TfrmRlPadrao &ficha) {
        // An empty std::function tests false, which selects the printer. The pause below follows a
        // caller's own envia too, and a pausaMs of zero or less leaves it out.
        if (envia)
            envia(ficha);
        else
            ficha.ImprimeRelatorio(false, true);
        if (pausaMs > 0) {
            // The printer takes the sheet while the window stays responsive.
            QEventLoop espera;
            // The timer has to be armed before exec, since exec returns only when something quits
            // the loop.
            QTimer::singleShot(pausaMs, &espera, &QEventLoop::quit);
            espera.exec();
        }
    };
    for (const TEstabLote &l : lote) {
        const QString info = QStringLiteral("Estab : ") + l.volk + QStringLiteral(" - ") + l.nome_fanta;
        // The unit id alone picks the establishment, so the municipality goes empty. CnpjMant is
        // the caller's filter, not the l.cnpj_mant read with the row.
        basico->DefineOpcoesRl(l.unidade_id, QString(), CnpjMant, info);
        envio(*basico);
        conjunto->DefineOpcoesRl(l.unidade_id, QString(), info);
        envio(*conjunto);
        if (l.equipamentos) {
            equip->DefineOpcoesRl(l.unidade_id, QString(), info);
            envio(*equip);
        }
        if (l.dialise) {
            dialise->DefineOpcoesRl(l.unidade_id, QString(), info);
            envio(*dialise);
        }
        if (l.quimio) {
            quimio->DefineOpcoesRl(l.unidade_id, QString(), info);
            envio(*quimio);
        }
        if (l.hemo) {
            hemo->DefineOpcoesRl(l.unidade_id, QString(), info);
            envio(*hemo);
        }
        if (l.leitos) {
            leitos->DefineOpcoesRl(l.unidade_id, QString(), info);
            envio(*leitos);
        }
        // The CNPJ was trimmed on reading, so one made of blanks counts as none. The sheet is sent
        // per establishment: a maintainer shared by two of them is printed twice.
        if (!l.cnpj_mant.isEmpty()) {
            mantenedoras->DefineOpcoesRl(l.cnpj_mant, QString(), QString(), l.cnpj_mant);
            envio(*mantenedoras);
        }
    }
}
