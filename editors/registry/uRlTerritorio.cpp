/*
 * Prints the lists of territorial segments and of areas, each as a report form with captions and
 * one detail line per record. The constructors lay out the columns and attach a hook that fills
 * the detail fields from the current row of dmConsultas->qryConsultaRel1. QuickRep1BeforePrint
 * then restarts the read, opens the query and decides whether there is anything to print. Both
 * reports read through that same query object, so opening one list replaces the rows of the other.
 * ImprimeRlSegmentos and ImprimeRlAreas are the entry points.
 */
#include "uRlTerritorio.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

using rl::TBandaRl;

namespace {

// The column captions and the detail line of both lists.
struct TColunaRl {
    const char *titulo;
    qreal x, w;
};

// Caption and detail field of a column share position and width, so they stay aligned. The detail
// line is returned with empty fields, for the caller to attach the hook that fills them.
TBandaRl *MontaColunas(rl::TRelatorioRl &r, std::initializer_list<TColunaRl> colunas)
{
    TBandaRl *cabecalho = r.AdicionaBanda(TBandaRl::CabecalhoColunas, QStringLiteral("ColumnHeaderBand1"), 16);
    int k = 0;
    // Numbering starts at 1 and follows the order of the list. The hooks find their fields by
    // these names, so adding or moving a column means changing the hook as well.
    for (const TColunaRl &c : colunas)
        cabecalho->Campo(QStringLiteral("qrlColuna%1").arg(++k), QRectF(c.x, 2, c.w, 12), QString::fromUtf8(c.titulo))
            .negrito = true;
    TBandaRl *linha = r.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("DetailBand1"), 12);
    // Restarted so that qrdColuna1 stands under qrlColuna1.
    k = 0;
    for (const TColunaRl &c : colunas)
        linha->Campo(QStringLiteral("qrdColuna%1").arg(++k), QRectF(c.x, 0, c.w, 12));
    return linha;
}

// Trims both parts, so padded column values do not widen the gap: "01  " and "CENTRO" give "01 -
// CENTRO". The dash stays even when a part is empty.
QString Junta(const QString &a, const QString &b)
{
    return a.trimmed() + QStringLiteral(" - ") + b.trimmed();
}

} // namespace

// ---- Segments ------------------------------------------------------------------------

TfrmRlSegmentos::TfrmRlSegmentos(QWidget *parent) : TfrmRlPadrao(parent)
{
    setObjectName(QStringLiteral("frmRlSegmentos"));
    qrlTituloRelat().texto = QStringLiteral("Segmentos Territoriais");
    // Without the query module the source stays null, and QuickRep1BeforePrint then leaves
    // PrintReport false.
    if (dmConsultas)
        m_fonte = std::make_unique<rl::TFonteQueryRl>(dmConsultas->qryConsultaRel1);
    QuickRep1.fonte = m_fonte.get();
    TBandaRl *linha = MontaColunas(QuickRep1, {{"Código IBGE e Nome do Município", 0, 200},
                                               {"Código e Descrição do Segmento", 205, 200},
                                               {"Tipo Segmento", 410, 120}});
    // Runs before the detail band prints and reads the row the query stands on at that moment;
    // returning true lets the band print.
    linha->AntesImprimir = [this](TBandaRl &b) {
        const db::Query &q = dmConsultas->qryConsultaRel1;
        const QString tipo = q.asString(QStringLiteral("tp_segmento")).trimmed();
        b.AchaCampo(QStringLiteral("qrdColuna1"))->texto =
            Junta(q.asString(QStringLiteral("cod_mun")), q.asString(QStringLiteral("nome_mun")));
        b.AchaCampo(QStringLiteral("qrdColuna2"))->texto =
            Junta(q.asString(QStringLiteral("cd_segmento")), q.asString(QStringLiteral("ds_segmento")));
        // Type "1" prints "01 - URBANO"; whatever else the column holds gets RURAL, so "2" prints
        // "02 - RURAL".
        b.AchaCampo(QStringLiteral("qrdColuna3"))->texto =
            QStringLiteral("0") + tipo + QStringLiteral(" - ")
            + (tipo == QLatin1String("1") ? QStringLiteral("URBANO") : QStringLiteral("RURAL"));
        return true;
    };
}

void TfrmRlSegmentos::QuickRep1BeforePrint(bool &PrintReport)
{
    qrlInfoAdicional().texto.clear();
    // Set before the attempt, so that an exception on the way leaves the report unprinted.
    PrintReport = false;
    try {
        // The list is read in a fresh read of its own.
        if (dmMain && !dmMain->ReiniciaConsulta(true))
            throw db::Error(QStringLiteral("the read transaction could not be started"));
        // Opened only after the restart, so the rows belong to the new read. A failed restart is
        // thrown as db::Error and takes the same path as a failed query.
        PrintReport = dmConsultas && dmConsultas->AbreRlSegmentos();
    } catch (const db::Error &e) {
        InformaFalhaDados(QStringLiteral("uRlSegmentos"), QStringLiteral("QuickRep1BeforePrint"), e.message());
    }
    if (dmConsultas)
        m_fonte = std::make_unique<rl::TFonteQueryRl>(dmConsultas->qryConsultaRel1);
    // Replacing m_fonte has just destroyed the former source, so the report must be given the new
    // pointer before the base class goes on.
    QuickRep1.fonte = m_fonte.get();
    TfrmRlPadrao::QuickRep1BeforePrint(PrintReport);
}

// ---- Areas ---------------------------------------------------------------------------

TfrmRlAreas::TfrmRlAreas(QWidget *parent) : TfrmRlPadrao(parent)
{
    setObjectName(QStringLiteral("frmRlAreas"));
    qrlTituloRelat().texto = QStringLiteral("Áreas");
    if (dmConsultas)
        m_fonte = std::make_unique<rl::TFonteQueryRl>(dmConsultas->qryConsultaRel1);
    QuickRep1.fonte = m_fonte.get();
    TBandaRl *linha = MontaColunas(QuickRep1, {{"Código IBGE e Nome Município", 0, 180},
                                               {"Código e Descrição do Segmento", 185, 180},
                                               {"Código e Descrição da Área", 370, 180}});
    // Needs no form members, hence the empty capture; the row comes from the shared query, which
    // AbreRlAreas must have filled with the area columns named here.
    linha->AntesImprimir = [](TBandaRl &b) {
        const db::Query &q = dmConsultas->qryConsultaRel1;
        b.AchaCampo(QStringLiteral("qrdColuna1"))->texto =
            Junta(q.asString(QStringLiteral("cod_mun")), q.asString(QStringLiteral("nome_mun")));
        b.AchaCampo(QStringLiteral("qrdColuna2"))->texto =
            Junta(q.asString(QStringLiteral("cd_segmento")), q.asString(QStringLiteral("ds_segmento")));
        b.AchaCampo(QStringLiteral("qrdColuna3"))->texto =
            Junta(q.asString(QStringLiteral("cod_area")), q.asString(QStringLiteral("ds_area")));
        return true;
    };
}

void TfrmRlAreas::QuickRep1BeforePrint(bool &PrintReport)
{
    qrlInfoAdicional().texto.clear();
    // Same order as in the segment list: refuse first, restart the read, open the query, renew the
    // source, and only then hand the decision to the base class.
    PrintReport = false;
    try {
        // The list is read in a fresh read of its own.
        if (dmMain && !dmMain->ReiniciaConsulta(true))
            throw db::Error(QStringLiteral("the read transaction could not be started"));
        PrintReport = dmConsultas && dmConsultas->AbreRlAreas();
    } catch (const db::Error &e) {
        InformaFalhaDados(QStringLiteral("uRlAreas"), QStringLiteral("QuickRep1BeforePrint"), e.message());
    }
    if (dmConsultas)
        m_fonte = std::make_unique<rl::TFonteQueryRl>(dmConsultas->qryConsultaRel1);
    QuickRep1.fonte = m_fonte.get();
    TfrmRlPadrao::QuickRep1BeforePrint(PrintReport);
}

void ImprimeRlSegmentos()
{
    // The form has no parent and is not deleted here; Fecha is the last call made on it, once
    // ImprimeRelatorio has returned.
    auto *form = new TfrmRlSegmentos();
    form->ImprimeRelatorio(false, true);
    form->Fecha();
}

void ImprimeRlAreas()
{
    auto *form = new TfrmRlAreas();
    form->ImprimeRelatorio(false, true);
    form->Fecha();
}
