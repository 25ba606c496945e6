/*
 * Describes the dialysis sheet as tables of captions and small reader functions, and leaves layout
 * and printing to the base TfrmRlServicoTratamento. The constructor first sets the test for having
 * the service, then hands the tables to Monta, and last adds one label that needs a box Monta has
 * already placed.
 */
#include "uRlDialise.h"

// Both macros make lambdas without captures that read one member of e.Dialise. MARCA is true for
// exactly "1"; an empty field, "0" or "S" counts as not marked.
#define CAMPO(f) [](const TEstabelecimento &e) { return e.Dialise.f; }
#define MARCA(f) [](const TEstabelecimento &e) { return X(e.Dialise.f == QLatin1String("1")); }

TfrmRlDialise::TfrmRlDialise(QWidget *parent)
    : TfrmRlServicoTratamento(QStringLiteral("Módulo Ambulatorial - Dados Complementares de Unidades de Diálise"), 1001170,
                         "uRlDialise", parent)
{
    setObjectName(QStringLiteral("frmRlDialise"));
    TemServico = [](const TEstabelecimento &e) { return !e.Dialise.unidade_id.isEmpty(); };
    Monta(QStringLiteral("CARACTERIZAÇÃO DO SERVIÇO DE DIÁLISE"),
          {{"No. de Salas", "Hemodiálise HBsAg+", CAMPO(nsalahbag)},
           {"", "Hemodiálise HBsAg-", CAMPO(nsalahbag_)},
           {"", "DPI", CAMPO(nsala_dpi)},
           {"", "DPAC", CAMPO(nsala_dpac)},
           {"No. de Salas de Reuso", "HBsAg+", CAMPO(nsalareag)},
           {"", "HBsAg-", CAMPO(nsalareag_)},
           {"", "HCV+", CAMPO(nsalarehcv)},
           {"No. de Máquinas", "Hemodiálise Proporção", CAMPO(nmaqh_prop)},
           {"", "Outras", CAMPO(nmaqh_outr)},
           {" ", "Filtro de Areia", MARCA(filtareia)},
           {"", "Abrandador", MARCA(abrand)},
           {"", "Máq.Osmose Reversa", MARCA(mosmorev)},
           {"", "Filtro de Carvão", MARCA(filtcarv)},
           {"", "Deinizador", MARCA(deioniz)},
           {"", "Outros", MARCA(outros)}},
          QStringLiteral("Serviços de Referência/Manutenção"),
          {{"Nefrologista responsável", CAMPO(neuro_resp), CAMPO(cpf_neuro)},
           {"Diretor ( Responsável pelas informações )", CAMPO(diret_resp), CAMPO(cpf_direto)}},
          [](const TEstabelecimento &e) -> const QList<TSrvReferenciado> & { return e.SrvReferenciadosDialise; });
    // The paper form's caption "DPA" has no box of its own: it stands beside
    // the DPAC box.
    rl::TBandaRl *carac = QuickRep1.Banda(QStringLiteral("QRStringsBand1"));
    // DPAC is the fourth entry of the table, number 3 counting from zero. Adding or moving an
    // entry above it means changing this name. If the box ends at 100, the label runs from 104 to
    // 134.
    const QRectF dpac = carac->AchaCampo(QStringLiteral("qrdCaixa3"))->area;
    Rotulo(carac, QStringLiteral("qrlDPA"), QRectF(dpac.right() + 4, dpac.top(), 30, dpac.height()), QStringLiteral("DPA"));
}
