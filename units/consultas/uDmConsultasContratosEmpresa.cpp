// The contract history of one administrator company, for its editor.
#include "uDmConsultas.h"

#include "uDmMain.h"

#include "uDmConsultasAbertura.h"

#include <QDate>

namespace {

// A value that converts to a date loses any time part and is written day first: 2024-03-05 gives
// "05/03/2024". Anything else passes as its trimmed text, so a null gives the empty text.
QString Data(const db::Query &q, const char *coluna)
{
    const QVariant v = q.value(QLatin1String(coluna));
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString().trimmed();
}

} // namespace

// Lists expired contracts along with current ones, in no set order, as the statement has neither a
// date condition nor an order.
QList<THistoricoContratos> TdmConsultas::CarregaContratosEmpresa(const QString &nuCnpjAdm)
{
    QList<THistoricoContratos> contratos;
    m_main.ReiniciaConsulta(true);
    db::Query &q = qryConsulta1;
    try {
        consultas::Abre(q, QStringLiteral("select * from lprax092 where nu_cnpj_adm = :nu_cnpj_adm"),
                        {{"nu_cnpj_adm", nuCnpjAdm}});
        for (; !q.eof(); q.next()) {
            THistoricoContratos c;
            c.nu_cnpj_adm = q.asString(QStringLiteral("nu_cnpj_adm")).trimmed();
            c.unidade_id = q.asString(QStringLiteral("unidade_id")).trimmed();
            c.dt_vigencia_inicial = Data(q, "dt_vigencia_inicial");
            c.dt_vigencia_final = Data(q, "dt_vigencia_final");
            c.fl_tipo_contrato = q.asString(QStringLiteral("fl_tipo_contrato")).trimmed();
            c.data_atu = Data(q, "data_atu");
            c.usuario = q.asString(QStringLiteral("usuario")).trimmed();
            contratos.append(c);
        }
        q.close();
    } catch (...) {
        // On an error the rows read so far are dropped, and the query is closed before
        // ReiniciaConsulta(false), as on the normal path.
        q.close();
        m_main.ReiniciaConsulta(false);
        throw;
    }
    m_main.ReiniciaConsulta(false);
    return contratos;
}
