/*
 * Builds a report of rejected records, with column titles, one row per record and a closing band
 * of totals, fed from qryConsultaRel1 through m_fonte. The constructor only lays out the bands and
 * installs the callbacks. QuickRep1BeforePrint clears the counters and opens the query for each
 * run. Each detail row then raises one of the two counters, and the summary band turns them into
 * text. DefineOpcoesRl fills the two information lines of the header.
 */
#include "uRlInconsistImportaOutrosSistemas.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

#include <QFileInfo>

using rl::TBandaRl;
using rl::TCampoRl;

// The field starts at x 160 and takes the rest of the usable width: with 540 usable it is 380
// wide. Both reports reach it through here, so its name and place are kept in one spot.
rl::TCampoRl &qrlInfoAdicional1(TfrmRlPadrao &rl)
{
    const qreal w = rl.QuickRep1.larguraUtil();
    return rl.PhbMBasico->Campo(QStringLiteral("qrlInfoAdicional1"), QRectF(160, 75, w - 160, 11));
}

TfrmRlInconsistImportaOutrosSistemas::TfrmRlInconsistImportaOutrosSistemas(QWidget *parent)
    : TfrmRlPadrao(parent),
      m_fonte(
          [this] { return rl::ProximaLinha(dmConsultas->qryConsultaRel1, m_primeira); },
          [](const QString &coluna) { return dmConsultas->qryConsultaRel1.asString(coluna).trimmed(); })
{
    setObjectName(QStringLiteral("frmRlInconsistImportaOutrosSistemas"));
    // In points: 25 / 25.4 * 72 = 70.87.
    QuickRep1.margemInferior = 70.87; // 25 mm
    qrlTituloRelat().texto =
        QStringLiteral("Relatório de Inconsistências da Importação de Profissionais e Vínculos de Outros Sistemas");
    qrlInfoAdicional1(*this);
    QuickRep1.fonte = &m_fonte;

    TBandaRl *colunas = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoColunas, QStringLiteral("ColumnHeaderBand1"), 16);
    colunas->Campo(QStringLiteral("QRLabel2"), QRectF(0, 2, 70, 12), QStringLiteral("REGISTRO")).negrito = true;
    colunas->Campo(QStringLiteral("QRLabel3"), QRectF(72, 2, 200, 12), QStringLiteral("CPF / NOME DO PROFISSIONAL"))
        .negrito = true;
    colunas->Campo(QStringLiteral("QRLabel4"), QRectF(274, 2, 265, 12), QStringLiteral("INCONSISTÊNCIAS")).negrito =
        true;

    TBandaRl *linha = QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("QRBandDetail"), 24);
    linha->Campo(QStringLiteral("qrlRegistro"), QRectF(0, 0, 70, 12));
    linha->Campo(QStringLiteral("qrlDetalhe1"), QRectF(72, 0, 200, 12)).coluna = QStringLiteral("DETALHE1");
    // The reason has the band's full height of 24, twice that of the other fields, which leaves
    // room for a longer text.
    linha->Campo(QStringLiteral("qrlDetalhe2"), QRectF(274, 0, 265, 24)).coluna = QStringLiteral("DETALHE2");
    linha->AntesImprimir = [this](TBandaRl &b) {
        // m_fonte trims its values, so a blank-padded "1" still matches. Any other value, empty
        // included, counts as a link.
        const bool profissional = m_fonte.Valor(QStringLiteral("TIPODETALHE")) == u"1";
        b.AchaCampo(QStringLiteral("qrlRegistro"))->texto =
            profissional ? QStringLiteral("Profissional") : QStringLiteral("Vínculo Prof");
        // The conditional yields the counter itself, not a copy, so the increment reaches the
        // member. Rows of kind 1, 2, 2 end with 1 professional and 2 links.
        ++(profissional ? m_profissionais : m_vinculos);
        return true;
    };

    TBandaRl *resumo = QuickRep1.AdicionaBanda(TBandaRl::Resumo, QStringLiteral("SummaryBand1"), 30);
    resumo->Campo(QStringLiteral("lblTotalProf"), QRectF(0, 4, 400, 12)).negrito = true;
    resumo->Campo(QStringLiteral("lblTotalVincProf"), QRectF(0, 16, 400, 12)).negrito = true;
    // The totals are written only when this band is about to print, since the counters are
    // complete only after the last detail row.
    resumo->AntesImprimir = [this](TBandaRl &b) {
        b.AchaCampo(QStringLiteral("lblTotalProf"))->texto =
            QStringLiteral("TOTAL DE PROFISSIONAIS NÃO IMPORTADOS : ") + QString::number(m_profissionais);
        b.AchaCampo(QStringLiteral("lblTotalVincProf"))->texto =
            QStringLiteral("TOTAL DE VÍNCULOS PROF NÃO IMPORTADOS : ") + QString::number(m_vinculos);
        return true;
    };
}

void TfrmRlInconsistImportaOutrosSistemas::DefineOpcoesRl(const QString &arquivo, const QDateTime &dataHora)
{
    // Case matters in the format: MM is the month and mm the minutes.
    qrlInfoAdicional().texto =
        QStringLiteral("Data e Hora da Importação : ") + dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    qrlInfoAdicional1(*this).texto = QStringLiteral("Nome do Arquivo : ") + QFileInfo(arquivo).fileName();
}

void TfrmRlInconsistImportaOutrosSistemas::QuickRep1BeforePrint(bool &PrintReport)
{
    // Without this reset a second run of the same report would add to the totals of the first.
    m_profissionais = m_vinculos = 0;
    m_primeira = true;
    // Stays false when either data module is absent, and the base class then receives that answer.
    PrintReport = false;
    if (dmConsultas && dmMain) {
        dmMain->ReiniciaConsulta(true);
        PrintReport = dmConsultas->AbreRlInconsistImportaOutrosSistemas();
        // The message depends on the failure flag and not on PrintReport, so a false result
        // without the flag reports no failure.
        if (dmConsultas->UltimaAberturaRlFalhou)
            InformaFalhaDados(QStringLiteral("uRlInconsistImportaOutrosSistemas"), QStringLiteral("QuickRep1BeforePrint"),
                              QStringLiteral("AbreRlInconsistImportaOutrosSistemas"));
    }
    TfrmRlPadrao::QuickRep1BeforePrint(PrintReport);
}
