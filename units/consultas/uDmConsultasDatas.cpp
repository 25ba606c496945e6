// TdmConsultas: the dates the write side looks up inside its own work, the
// entry date kept for a current link and the date of an establishment's last
// change. Both run inside the caller's read transaction; a database error
// reaches the caller as db::Error.
#include "uDmConsultas.h"

#include "uDmMain.h"
#include "uFuncoes.h"

void TdmConsultas::BuscaDtEntradaVinculo(const QString &unidadeId, const QString &profId, const QString &codCbo,
                                         const QString &indVinc, const QString &tpWuxNaoWux,
                                         const QString &dtEntrada, QString &dtEntradaVinculo)
{
    dtEntradaVinculo.clear();
    const bool filtra = !dtEntrada.trimmed().isEmpty();
    const QDate filtro = filtra ? parseDate(dtEntrada) : QDate();
    // A filter that is no date matches no stored date.
    if (filtra && !filtro.isValid())
        return;

    // The report readers ask once per row: the texts are built once.
    static const QString kSql =
        QStringLiteral("select dt_entrada from lprax068 where unidade_id = :unidade_id and prof_id = :prof_id "
                       "and cod_cbo = :cod_cbo and ind_vinc = :ind_vinc and tp_wux_nao_wux = :tp_wux_nao_wux "
                       "and dt_desligamento is null");
    static const QString kSqlNaData = kSql + QStringLiteral(" and dt_entrada = :pDt_Entrada");
    // The main database always, also during the history consultation.
    db::Query &q = m_main.qryConsulta;
    const LeituraDoChamador leitura(q);
    q.close();
    q.setSql(filtra ? kSqlNaData : kSql);
    q.setText(QStringLiteral("unidade_id"), unidadeId);
    q.setText(QStringLiteral("prof_id"), profId);
    q.setText(QStringLiteral("cod_cbo"), codCbo);
    q.setText(QStringLiteral("ind_vinc"), indVinc);
    q.setText(QStringLiteral("tp_wux_nao_wux"), tpWuxNaoWux);
    if (filtra)
        q.setDate(QStringLiteral("pDt_Entrada"), filtro);
    q.open();
    if (!q.eof() && !q.isNull(0))
        dtEntradaVinculo = TextoDDMMAAAA(q.asDate(0));
    q.close();
}

void TdmConsultas::BuscaDataAtuEstab(const QString &unidadeId, QString &dataAtu)
{
    dataAtu.clear();
    const LeituraDoChamador leitura(qryConsulta4);
    qryConsulta4.close();
    qryConsulta4.setSql(QStringLiteral("select data_atu from lprax004 where unidade_id = :unidade_id"));
    qryConsulta4.setText(QStringLiteral("unidade_id"), unidadeId);
    qryConsulta4.open();
    if (!qryConsulta4.eof() && !qryConsulta4.isNull(0))
        dataAtu = qryConsulta4.asDateTime(0).date().toString(QStringLiteral("dd/MM/yyyy"));
    qryConsulta4.close();
}
