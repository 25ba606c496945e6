/*
 * Lays out and fills the report of one import run: a line for each imported file and a count of
 * them at the end. PreparaRelatorio comes first: it keeps the run's date and time and fills the
 * heading texts from a query it then closes. QuickRep1BeforePrint later opens the detail rows for
 * that same date and time, and m_fonte gives them to the detail band column by column. Both steps
 * use the one shared query, qryConsultaRel1, so the heading must be finished before the detail
 * opens.
 */
#include "uRlImportacoesRealizadas.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

using rl::TBandaRl;
using rl::TCampoRl;

namespace {

// The search's own result is not looked at: the description starts empty, so a search that fills
// nothing in gives an empty text.
QString NomeTipoGestor(const QString &codigo)
{
    QString descricao;
    TdmConsultas::BuscaDescricaoTipoGestor(codigo.trimmed(), descricao);
    return descricao;
}

} // namespace

// The two functions given to m_fonte only run while printing, so they read m_tipo, m_primeira and
// the query as they stand then, not as they are here.
TfrmRlImportacoesRealizadas::TfrmRlImportacoesRealizadas(QWidget *parent)
    : TfrmRlPadrao(parent),
      // The run's lprax094 rows, opened by the before-print: the first call
      // stands on the first row.
      m_fonte(
          [this] { return rl::ProximaLinha(dmConsultas->qryConsultaRel1, m_primeira); },
          [this](const QString &coluna) -> QString {
              db::Query &q = dmConsultas->qryConsultaRel1;
              // Only type "E", the complete import, has establishment and team counts to show; for
              // another type those two columns print "-".
              const bool completa = m_tipo == u"E";
              if (coluna == QLatin1String("arquivo"))
                  return q.asString(QStringLiteral("NM_ARQUIVO_IMP"));
              if (coluna == QLatin1String("gestor"))
                  return NomeTipoGestor(q.asString(QStringLiteral("GESTOR_ORIGEM")));
              // The origin is worked out from the file's name rather than read from a column; the
              // date and time found with it are not used.
              if (coluna == QLatin1String("municipio")) {
                  QString origem, dataHora;
                  dmConsultas->InterpretaNomeArquivoMovimento(q.asString(QStringLiteral("NM_ARQUIVO_IMP")), origem,
                                                              dataHora);
                  return origem;
              }
              if (coluna == QLatin1String("estab"))
                  return completa ? q.asString(QStringLiteral("QTDE_ESTAB")) : QStringLiteral("-");
              if (coluna == QLatin1String("prof"))
                  return q.asString(QStringLiteral("QTDE_PROF"));
              if (coluna == QLatin1String("equip"))
                  return completa ? q.asString(QStringLiteral("QTDE_EQUIPES")) : QStringLiteral("-");
              if (coluna == QLatin1String("vinc"))
                  return q.asString(QStringLiteral("QTDE_VINC_PROF"));
              return QString();
          })
{
    setObjectName(QStringLiteral("frmRlImportacoesRealizadas"));
    qrlTituloRelat().texto = QStringLiteral("Relatório de Importações Realizadas");
    QuickRep1.fonte = &m_fonte;

    // Kept in m_info because PreparaRelatorio later looks up its two fields by name to fill them.
    TBandaRl *info = QuickRep1.AdicionaBanda(TBandaRl::Filha, QStringLiteral("ChildBand1"), 30);
    m_info = info;
    info->Campo(QStringLiteral("qrlTpImportacao"), QRectF(0, 2, 500, 12));
    info->Campo(QStringLiteral("qrlGestor"), QRectF(0, 16, 500, 12));

    TBandaRl *colunas = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoColunas, QStringLiteral("ColumnHeaderBand1"), 28);
    // "Total de :" sits at height 0, above the four count columns that begin at 416; the other
    // titles share the line at 14.
    const struct {
        const char *nome, *texto;
        qreal x, y, w;
    } titulos[] = {{"qrlArquivo", "Nome do Arquivo Importado", 0, 14, 190},
                   {"qrlGestorCol", "Gestor", 192, 14, 100},
                   {"qrlMunicipio", "Município", 294, 14, 120},
                   {"qrlTotal", "Total de :", 416, 0, 120},
                   {"qrlEstab", "Estab", 416, 14, 28},
                   {"qrlProf", "Prof", 446, 14, 28},
                   {"qrlEquip", "Equip", 476, 14, 28},
                   {"qrlVinc", "Vinc", 506, 14, 28}};
    for (const auto &t : titulos)
        colunas->Campo(QString::fromLatin1(t.nome), QRectF(t.x, t.y, t.w, 12), QString::fromUtf8(t.texto)).negrito = true;

    TBandaRl *linha = QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("QRBandDetail"), 12);
    // The positions and widths repeat those of the titles above, so a column moved here has to
    // move there too. The second text must be one of the names m_fonte tests, as an unknown name
    // prints empty.
    const struct {
        const char *nome, *coluna;
        qreal x, w;
    } campos[] = {{"qrdArquivo", "arquivo", 0, 190},   {"qrdGestor", "gestor", 192, 100},
                  {"qrdMunicipio", "municipio", 294, 120}, {"qrdEstab", "estab", 416, 28},
                  {"qrdProf", "prof", 446, 28},         {"qrdEquip", "equip", 476, 28},
                  {"qrdVinc", "vinc", 506, 28}};
    for (const auto &c : campos)
        linha->Campo(QString::fromLatin1(c.nome), QRectF(c.x, 0, c.w, 12)).coluna = QString::fromLatin1(c.coluna);
    // Counts the detail lines as they are printed, which gives the summary its total.
    linha->AposImprimir = [this](TBandaRl &) { ++m_contador; };

    TBandaRl *resumo = QuickRep1.AdicionaBanda(TBandaRl::Resumo, QStringLiteral("QRBandSummary"), 20);
    resumo->Campo(QStringLiteral("qrlTotArquivos"), QRectF(0, 6, 400, 12)).negrito = true;
    // The total is written just before the summary prints, because the count is not complete until
    // then.
    resumo->AntesImprimir = [this](TBandaRl &b) {
        b.AchaCampo(QStringLiteral("qrlTotArquivos"))->texto =
            QStringLiteral("TOTAL DE ARQUIVOS IMPORTADOS : ") + QString::number(m_contador);
        return true;
    };
}

void TfrmRlImportacoesRealizadas::PreparaRelatorio(const QDateTime &dataHora)
{
    m_dataHora = dataHora;
    qrlInfoAdicional().texto =
        QStringLiteral("Data e Hora da Importação : ") + dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    // Emptied first so that a run that is not found does not keep the type of an earlier one.
    m_tipo.clear();
    if (!dmConsultas || !dmMain)
        return;
    dmMain->ReiniciaConsulta(true);
    db::Query &q = dmConsultas->qryConsultaRel1;
    QString gestor;
    if (dmConsultas->AbreRlImportacoesRealizadas(dataHora)) {
        // Trimmed so that padding blanks cannot spoil the comparison with "E".
        m_tipo = q.asString(QStringLiteral("TP_IMPORTACAO")).trimmed();
        const QString codMun = q.asString(QStringLiteral("COD_MUN_GESTOR")).trimmed();
        QString nome;
        dmConsultas->BuscaNomeMunicipioOuEstado(codMun, nome);
        gestor = QStringLiteral("Gestor : ") + NomeTipoGestor(q.asString(QStringLiteral("INDGESTOR")))
                 + QStringLiteral("  /  ") + codMun + QStringLiteral(" - ") + nome;
    }
    // The values needed were copied into m_tipo and gestor above, so the texts below no longer
    // depend on the query.
    q.close();
    dmMain->ReiniciaConsulta(false);
    m_info->AchaCampo(QStringLiteral("qrlTpImportacao"))->texto =
        m_tipo == u"E" ? QStringLiteral("Tipo de Importação Realizada : Importação Completa")
                       : QStringLiteral("Tipo de Importação Realizada : Somente Profissionais");
    m_info->AchaCampo(QStringLiteral("qrlGestor"))->texto = gestor;
}

// The count and the first-row mark start afresh each time, so preparing the report again neither
// adds to the old total nor skips the first row.
void TfrmRlImportacoesRealizadas::QuickRep1BeforePrint(bool &PrintReport)
{
    m_contador = 0;
    m_primeira = true;
    // Stays false when either data module is absent, so the base is told there is nothing to
    // print.
    PrintReport = false;
    if (dmConsultas && dmMain) {
        dmMain->ReiniciaConsulta(true);
        PrintReport = dmConsultas->AbreRlImportacoesRealizadasDetalhe(m_dataHora);
        // A false result alone does not say whether the opening failed or found no rows; this flag
        // marks the failure, which is reported.
        if (dmConsultas->UltimaAberturaRlFalhou)
            InformaFalhaDados(QStringLiteral("uRlImportacoesRealizadas"), QStringLiteral("QuickRep1BeforePrint"),
                              QStringLiteral("AbreRlImportacoesRealizadasDetalhe"));
    }
    // The base comes last, so it receives the result of the opening.
    TfrmRlPadrao::QuickRep1BeforePrint(PrintReport);
}
