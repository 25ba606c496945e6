/*
 * Lays out and fills a printed report on an export: header lines, then for each kind a heading,
 * its lines and their count. The constructor makes the bands and hooks callbacks to them; the
 * pages come later, when Prepara runs the report. The outer source moves m_tipo to the next kind,
 * the lines of that kind are opened from it, and the inner source fills m_detalhe1 and m_detalhe2
 * for the line band. PreparaProtocolo has to run before Prepara, since it sets the header texts
 * and the competence shown in the heading of kind 5.
 */
#include "uRlProtocoloExportacao.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMov.h"

using rl::TBandaRl;
using rl::TCampoRl;

namespace {

// YYYYMM as MM/YYYY.
QString MesAno(const QString &competencia)
{
    // Only the length is tested: 202403 gives 03/2024, while an empty or shorter text comes back
    // as it is.
    return competencia.size() == 6 ? competencia.mid(4, 2) + u'/' + competencia.left(4) : competencia;
}

} // namespace

// Only kind 5 uses the competence. A kind outside 1 to 5, the empty one included, gets the general
// heading of the last line.
QString TfrmRlProtocoloExportacao::Titulo(const QString &tipo, const QString &competencia)
{
    if (tipo == u"1")
        return QStringLiteral("ESTABELECIMENTO(S) EXCLUIDO(S):");
    if (tipo == u"2")
        return QStringLiteral("ESTABELECIMENTO(S) NÃO EXPORTADO(S) - PERTENCE(M) A OUTRA GESTÃO :");
    if (tipo == u"3")
        return QStringLiteral("EQUIPE(S) EXPORTADA(S):");
    if (tipo == u"4")
        return QStringLiteral("ESTABELECIMENTO(S) EXPORTADO(S) NESTE ARQUIVO :");
    if (tipo == u"5")
        return QStringLiteral("ESTABELECIMENTO(S) JÁ EXPORTADO(S) NA COMPETÊNCIA : ") + MesAno(competencia);
    return QStringLiteral("ESTABELECIMENTO(S) NÃO EXPORTADO(S) :");
}

QString TfrmRlProtocoloExportacao::Coluna1(const QString &tipo)
{
    return tipo == u"3" ? QStringLiteral("VOLK / Equipe") : QStringLiteral("VOLK");
}

// Kinds 2 and 4 have no second caption, so the heading band gets an empty text there.
QString TfrmRlProtocoloExportacao::Coluna2(const QString &tipo)
{
    if (tipo == u"1")
        return QStringLiteral("Data da Exclusão");
    if (tipo == u"3")
        return QStringLiteral("Tipo de Equipe");
    if (tipo == u"5")
        return QStringLiteral("Nome do Arquivo");
    return QString();
}

// The two sources run lambdas over this object's members: each call asks dmMov for the next record
// and hands it the members that the bands read afterwards. Without dmMov they answer false, as at
// the end of the data.
TfrmRlProtocoloExportacao::TfrmRlProtocoloExportacao(QWidget *parent)
    : TfrmRlPadrao(parent),
      m_fonteTipos([this] { return dmMov && dmMov->ProximoTipoProtocolo(m_tipo); }),
      m_fonteLinhas([this] { return dmMov && dmMov->ProximaLinhaProtocolo(m_detalhe1, m_detalhe2); },
                    [this](const QString &coluna) -> QString {
                        if (coluna == QLatin1String("DETALHE1"))
                            return m_detalhe1;
                        if (coluna == QLatin1String("DETALHE2"))
                            return m_detalhe2;
                        return QString();
                    })
{
    setObjectName(QStringLiteral("frmRlProtocoloExportacao"));
    qrlTituloRelat().texto = QStringLiteral("PROTOCOLO DE EXPORTAÇÃO COM CERTIDÃO NEGATIVA");
    const qreal w = QuickRep1.larguraUtil();

    // The five lines that name the archive, under the common header.
    TBandaRl *cabecalho = QuickRep1.AdicionaBanda(TBandaRl::Filha, QStringLiteral("ChildBand1"), 66);
    // PreparaProtocolo looks these fields up again by name, qrlLinha1 to qrlLinha5. Their tops run
    // 2, 14, 26, 38 and 50, so the last ends at 62, within the band's 66.
    for (int k = 0; k < 5; ++k)
        cabecalho->Campo(QStringLiteral("qrlLinha%1").arg(k + 1), QRectF(0, 2 + 12 * k, w, 12));

    // One master band per kind: heading and column captions.
    TBandaRl *detalhe = QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("QRBandDetail"), 32);
    TCampoRl &titulo = detalhe->Campo(QStringLiteral("qrlTitulo"), QRectF(0, 6, w, 12));
    titulo.negrito = true;
    detalhe->Campo(QStringLiteral("qrlColuna1"), QRectF(0, 19, 380, 12)).negrito = true;
    detalhe->Campo(QStringLiteral("qrlColuna2"), QRectF(390, 19, w - 390, 12)).negrito = true;
    TBandaRl *linha = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetail1"), 12);
    linha->Campo(QStringLiteral("qrdDetalhe1"), QRectF(0, 0, 380, 12)).coluna = QStringLiteral("DETALHE1");
    linha->Campo(QStringLiteral("qrdDetalhe2"), QRectF(390, 0, w - 390, 12)).coluna = QStringLiteral("DETALHE2");
    // Relies on m_tipo already holding the new kind when the heading is about to print, and starts
    // that kind's count at zero.
    detalhe->AntesImprimir = [this, linha, w](TBandaRl &b) {
        m_contador = 0;
        b.AchaCampo(QStringLiteral("qrlTitulo"))->texto = Titulo(m_tipo, m_competencia);
        b.AchaCampo(QStringLiteral("qrlColuna1"))->texto = Coluna1(m_tipo);
        b.AchaCampo(QStringLiteral("qrlColuna2"))->texto = Coluna2(m_tipo);
        // An archive's name is one word: its column takes the room the
        // registry number does not need, so that it prints whole.
        const qreal x = m_tipo == u"5" ? 120 : 390;
        // The fields keep their areas from one kind to the next, so both layouts are set each
        // time; otherwise a kind after 5 would print in the narrow columns. For kind 5, x is 120:
        // the first column is 110 wide and the second takes w - 120.
        b.AchaCampo(QStringLiteral("qrlColuna1"))->area.setWidth(x - 10);
        b.AchaCampo(QStringLiteral("qrlColuna2"))->area = QRectF(x, 19, w - x, 12);
        linha->AchaCampo(QStringLiteral("qrdDetalhe1"))->area.setWidth(x - 10);
        linha->AchaCampo(QStringLiteral("qrdDetalhe2"))->area = QRectF(x, 0, w - x, 12);
        return true;
    };
    QuickRep1.fonte = &m_fonteTipos;

    // Counted after printing, so the footer's total covers the lines printed since the last
    // heading.
    linha->AposImprimir = [this](TBandaRl &) { ++m_contador; };

    TBandaRl *total = QuickRep1.AdicionaBanda(TBandaRl::RodapeSubDetalhe, QStringLiteral("GroupFooterBand1"), 18);
    total->Campo(QStringLiteral("qrlTotal"), QRectF(0, 2, 300, 12)).negrito = true;
    total->AntesImprimir = [this](TBandaRl &b) {
        b.AchaCampo(QStringLiteral("qrlTotal"))->texto = QStringLiteral("TOTAL : ") + QString::number(m_contador);
        return true;
    };

    QuickRep1.AdicionaSubDetalhe({detalhe, linha, nullptr, total,
                                  [this] {
                                      // The error is kept in m_erro and not thrown on through the
                                      // report engine; Prepara reads it once the run is over.
                                      try {
                                          if (dmMov)
                                              dmMov->AbreLinhasProtocolo(m_tipo);
                                      } catch (const db::Error &e) {
                                          m_erro = e.message();
                                      }
                                  },
                                  &m_fonteLinhas});
}

void TfrmRlProtocoloExportacao::PreparaProtocolo(const TInfoExport &info, const QDateTime &dataExportacao)
{
    const TGestor gestor = dmMov ? dmMov->Gestor() : TGestor();
    m_competencia = dmMov ? dmMov->Competencia() : QString();
    QString tipo;
    // The destination code wins over the export type: CodDestino G with TipoExportacao 2 gives
    // Gestor Mapeado.
    if (info.CodDestino == u"G")
        tipo = QStringLiteral("Gestor Mapeado");
    else if (info.CodDestino == u"E")
        tipo = QStringLiteral("Estabelecimento");
    else if (info.TipoExportacao == u"1")
        tipo = QStringLiteral("Seleção");
    else if (info.TipoExportacao == u"2")
        tipo = QStringLiteral("Completa");
    else
        tipo = QStringLiteral("Movimento");
    QString nomeMun, uf;
    if (dmConsultas)
        dmConsultas->BuscaNomeUfMunicipio(gestor.cod_mun, nomeMun, uf);
    // One entry for each field the constructor made. The two counts must stay equal, since the
    // loop below uses the field it looks up without testing it.
    const QStringList linhas = {
        QStringLiteral("Tipo : ") + tipo + QStringLiteral("    Origem : ") + gestor.DescricaoTipoGestor
            + QStringLiteral("   Destino : ") + info.NomeDestino,
        QStringLiteral("Data e Hora de geração da exportação : ")
            + dataExportacao.toString(QStringLiteral("dd/MM/yyyy hh:mm")),
        QStringLiteral("Nome do Arquivo : ") + info.NomeArquivo + info.Extensao,
        QStringLiteral("Município : ") + gestor.cod_mun + QStringLiteral(" - ") + nomeMun + QStringLiteral(" - ") + uf,
        QStringLiteral("Competência : ") + MesAno(m_competencia),
    };
    TBandaRl *cabecalho = QuickRep1.Banda(QStringLiteral("ChildBand1"));
    for (int k = 0; k < linhas.size(); ++k)
        cabecalho->AchaCampo(QStringLiteral("qrlLinha%1").arg(k + 1))->texto = linhas.at(k);
}

// The report may print only once the query of kinds is open: PrintReport starts false and turns
// true after AbreTiposProtocolo returns without an error. Clearing m_tipo drops the kind left by
// an earlier run.
void TfrmRlProtocoloExportacao::QuickRep1BeforePrint(bool &PrintReport)
{
    m_contador = 0;
    m_tipo.clear();
    PrintReport = false;
    try {
        if (dmMov) {
            dmMov->AbreTiposProtocolo();
            PrintReport = true;
        }
    } catch (const db::Error &e) {
        m_erro = e.message();
        InformaFalhaDados(QStringLiteral("uRlProtocoloExportacao"), QStringLiteral("QuickRep1BeforePrint"), e.message());
    }
    // A protocol without lines is still a protocol (a negative certificate):
    // it prints its header rather than the no-data notice.
    TemDados = PrintReport;
}

bool TfrmRlProtocoloExportacao::Prepara()
{
    m_erro.clear();
    FalhaDados = false;
    TemDados = false;
    QuickRep1.momento = QDateTime();
    const bool preparado = QuickRep1.Prepara(Paginas);
    // Looked at before the report's own answer: an error caught while opening a kind's lines does
    // not stop the run by itself, so pages could be prepared and yet lack lines.
    if (!m_erro.isEmpty())
        return false;
    if (!preparado && m_erro.isEmpty())
        m_erro = QStringLiteral("relatório não preparado");
    return preparado && TemDados;
}
