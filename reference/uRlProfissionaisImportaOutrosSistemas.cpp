/*
 * Prints the imported professionals, each followed by the links imported for him, as a master and
 * sub-detail report. m_fonte walks qryConsultaRel1, and for each professional sub.abre opens
 * qryConsultaRel2 with his PROF_ID and the import's date and time. The result, m_temVinculos,
 * decides whether the link heading and rows appear. DefineOpcoesRl has to run before printing,
 * because it stores the m_dataHora that both queries take. The counters rise as the bands are
 * prepared and end up in the summary.
 */
#include "uRlProfissionaisImportaOutrosSistemas.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uRlInconsistImportaOutrosSistemas.h"

#include <QFileInfo>

using rl::TBandaRl;
using rl::TCampoRl;

// The two sources stand on separate queries, so stepping through the links leaves the current
// professional in place. m_fonteVinculos tests m_temVinculos first, so ProximaLinha does not touch
// qryConsultaRel2 when its open failed or gave no rows.
TfrmRlProfissionaisImportaOutrosSistemas::TfrmRlProfissionaisImportaOutrosSistemas(QWidget *parent)
    : TfrmRlPadrao(parent),
      m_fonte([this] { return rl::ProximaLinha(dmConsultas->qryConsultaRel1, m_primeira); },
              [](const QString &c) { return dmConsultas->qryConsultaRel1.asString(c).trimmed(); }),
      m_fonteVinculos(
          [this] { return m_temVinculos && rl::ProximaLinha(dmConsultas->qryConsultaRel2, m_primeiroVinculo); },
          [](const QString &c) { return dmConsultas->qryConsultaRel2.asString(c).trimmed(); })
{
    setObjectName(QStringLiteral("frmRlProfissionaisImportaOutrosSistemas"));
    QuickRep1.margemInferior = 70.87; // 25 mm
    qrlTituloRelat().texto = QStringLiteral("Relatório de Profissionais e Vínculos Importados de Outros Sistemas");
    qrlInfoAdicional1(*this);
    QuickRep1.fonte = &m_fonte;

    TBandaRl *detalhe = QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("QRBandDetail"), 16);
    detalhe->Campo(QStringLiteral("QRLabel2"), QRectF(0, 2, 60, 12), QStringLiteral("Profissional :")).negrito = true;
    detalhe->Campo(QStringLiteral("qrlCPF_Nome"), QRectF(62, 2, 470, 12));
    // The printed text joins two columns, so it is composed here instead of being bound through
    // coluna, and the same call counts the professional.
    detalhe->AntesImprimir = [this](TBandaRl &b) {
        b.AchaCampo(QStringLiteral("qrlCPF_Nome"))->texto = m_fonte.Valor(QStringLiteral("CPF_PROF"))
                                                            + QStringLiteral(" - ")
                                                            + m_fonte.Valor(QStringLiteral("NOME_PROF"));
        ++m_profissionais;
        return true;
    };

    TBandaRl *cabecalho = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("GroupHeaderBand1"), 14);
    const struct {
        const char *nome, *texto;
        qreal x, w;
    } titulos[] = {{"QRLabel3", "Estabelecimento", 20, 220},
                   {"QRLabel4", "CBO / Especialidade", 242, 170},
                   {"QRLabel5", "Carga Horária", 414, 60},
                   {"QRLabel6", "Amb - Hosp - Out", 476, 60}};
    // The names are plain ASCII, but the titles carry accents and are read as UTF-8; taken as
    // Latin-1, "Horária" would come out garbled.
    for (const auto &t : titulos)
        cabecalho->Campo(QString::fromLatin1(t.nome), QRectF(t.x, 1, t.w, 12), QString::fromUtf8(t.texto)).negrito =
            true;
    // Printed only for a professional with links.
    cabecalho->AntesImprimir = [this](TBandaRl &) { return m_temVinculos; };

    TBandaRl *vinculo = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("qrSubDetail"), 12);
    vinculo->Campo(QStringLiteral("qrlEstabelecimento"), QRectF(20, 0, 220, 12));
    vinculo->Campo(QStringLiteral("qrlEspecialidade"), QRectF(242, 0, 170, 12));
    // The three hour fields, at 476, 498 and 520, share the single heading "Amb - Hosp - Out",
    // which also starts at 476.
    vinculo->Campo(QStringLiteral("qrlCHAmb"), QRectF(476, 0, 18, 12)).coluna = QStringLiteral("CG_HORAAMB");
    vinculo->Campo(QStringLiteral("qrlCHHosp"), QRectF(498, 0, 18, 12)).coluna = QStringLiteral("CGHORAHOSP");
    vinculo->Campo(QStringLiteral("qrlCHOutr"), QRectF(520, 0, 18, 12)).coluna = QStringLiteral("CGHORAOUTR");
    vinculo->AntesImprimir = [this](TBandaRl &b) {
        b.AchaCampo(QStringLiteral("qrlEstabelecimento"))->texto = m_fonteVinculos.Valor(QStringLiteral("VOLK"))
                                                                   + QStringLiteral(" - ")
                                                                   + m_fonteVinculos.Valor(QStringLiteral("NOME_FANTA"));
        b.AchaCampo(QStringLiteral("qrlEspecialidade"))->texto = m_fonteVinculos.Valor(QStringLiteral("COD_CBO"))
                                                                 + QStringLiteral(" - ")
                                                                 + m_fonteVinculos.Valor(QStringLiteral("DESC_CBO"));
        // Runs on through the whole report and is not cleared between professionals: three of them
        // with 2, 0 and 3 links end with totals of 3 and 5.
        ++m_vinculos;
        return true;
    };

    // Ties the link band and its heading to the professional's band. The source is a member, so
    // the pointer to it stays valid as long as the report object exists.
    rl::TSubDetalheRl sub;
    sub.mestre = detalhe;
    sub.banda = vinculo;
    sub.cabecalho = cabecalho;
    sub.fonte = &m_fonteVinculos;
    // After the professional prints: his imported links.
    sub.abre = [this] {
        // Each professional gets a new result set, so the first-row mark has to be raised again
        // every time, not just once per run.
        m_primeiroVinculo = true;
        // PROF_ID comes from the row m_fonte stands on, so this must run before that source moves
        // on. The end of the query is tested only after a successful open; a failed open and an
        // empty result both leave m_temVinculos false, which suppresses the heading and the rows.
        m_temVinculos = dmConsultas->AbreRlProfImportaOutrosSistemasDetalhe(m_fonte.Valor(QStringLiteral("PROF_ID")),
                                                                            m_dataHora)
                        && !dmConsultas->qryConsultaRel2.eof();
    };
    QuickRep1.AdicionaSubDetalhe(sub);

    TBandaRl *resumo = QuickRep1.AdicionaBanda(TBandaRl::Resumo, QStringLiteral("QRBandSummary"), 30);
    resumo->Campo(QStringLiteral("lblTotalProf"), QRectF(0, 4, 400, 12)).negrito = true;
    resumo->Campo(QStringLiteral("lblTotalVincProf"), QRectF(0, 16, 400, 12)).negrito = true;
    // Fills in the totals at the last moment, when the professionals and their links have all been
    // counted.
    resumo->AntesImprimir = [this](TBandaRl &b) {
        b.AchaCampo(QStringLiteral("lblTotalProf"))->texto =
            QStringLiteral("TOTAL DE PROFISSIONAIS IMPORTADOS : ") + QString::number(m_profissionais);
        b.AchaCampo(QStringLiteral("lblTotalVincProf"))->texto =
            QStringLiteral("TOTAL DE VÍNCULOS PROF IMPORTADOS : ") + QString::number(m_vinculos);
        return true;
    };
}

void TfrmRlProfissionaisImportaOutrosSistemas::DefineOpcoesRl(const QString &arquivo, const QDateTime &dataHora)
{
    // The queries get the full value kept here, while the header line shows it only to the minute.
    m_dataHora = dataHora;
    qrlInfoAdicional().texto =
        QStringLiteral("Data e Hora da Importação : ") + dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    qrlInfoAdicional1(*this).texto = QStringLiteral("Nome do Arquivo : ") + QFileInfo(arquivo).fileName();
}

void TfrmRlProfissionaisImportaOutrosSistemas::QuickRep1BeforePrint(bool &PrintReport)
{
    // Run state is cleared here and not in the constructor, so the same object can print again
    // with totals starting from zero.
    m_profissionais = m_vinculos = 0;
    m_primeira = true;
    // Keeps a result left by an earlier run from letting link rows through before sub.abre has
    // run. m_primeiroVinculo needs no reset here, since sub.abre sets it.
    m_temVinculos = false;
    PrintReport = false;
    if (dmConsultas && dmMain) {
        dmMain->ReiniciaConsulta(true);
        // Selects by the m_dataHora that DefineOpcoesRl stored, the same value the link query
        // uses, so both levels of the report refer to one import.
        PrintReport = dmConsultas->AbreRlProfImportaOutrosSistemas(m_dataHora);
        if (dmConsultas->UltimaAberturaRlFalhou)
            InformaFalhaDados(QStringLiteral("uRlProfissionaisImportaOutrosSistemas"),
                              QStringLiteral("QuickRep1BeforePrint"), QStringLiteral("AbreRlProfImportaOutrosSistemas"));
    }
    // The base handler comes last because it takes the outcome of the open, and it receives
    // PrintReport by reference.
    TfrmRlPadrao::QuickRep1BeforePrint(PrintReport);
}
