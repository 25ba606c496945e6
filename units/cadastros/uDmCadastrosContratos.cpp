// The contract list of one administrator company, written as a whole.
#include "uDmCadastros.h"

#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uValidacao.h"

#include <QDate>

namespace {

// Binds one validity date of a contract. A text that DataVazia takes as empty is stored as null,
// and one that gives no valid date raises db::Error. The loop of GravaContratosEmpresa has no
// handler of its own, so a single bad date ends the whole save.
void DefineDataContrato(db::Query &q, const QString &nome, const QString &texto)
{
    if (DataVazia(texto)) {
        q.setNull(nome);
        return;
    }
    const QDate data = parseDate(texto.trimmed());
    if (!data.isValid())
        throw db::Error(QStringLiteral("'%1' is not a valid date").arg(texto));
    q.setDate(nome, data);
}

} // namespace

// An empty list is accepted and leaves just the deletion, so the company ends with no stored
// contracts.
bool TDmCadastros::GravaContratosEmpresa(const QString &NuCnpjAdm, const QList<THistoricoContratos> &Contratos)
{
    const QString tag = QStringLiteral("uDmCadastros 6185 ");
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    try {
        db::Query &exclui = comando(QStringLiteral("delete from LPRAX092 where NU_CNPJ_ADM = :nu_cnpj_adm"));
        exclui.setText(QStringLiteral("nu_cnpj_adm"), NuCnpjAdm.trimmed());
        exclui.exec();
        for (const THistoricoContratos &c : Contratos) {
            db::Query &q = comando(QStringLiteral(
                "insert into LPRAX092 (NU_CNPJ_ADM, UNIDADE_ID, DT_VIGENCIA_INICIAL, DT_VIGENCIA_FINAL, "
                "FL_TIPO_CONTRATO, DATA_ATU, USUARIO) values (:nu_cnpj_adm, :unidade_id, :dt_ini, :dt_fim, "
                ":fl_tipo, :data_atu, :usuario)"));
            q.setText(QStringLiteral("nu_cnpj_adm"), c.nu_cnpj_adm);
            q.setText(QStringLiteral("unidade_id"), c.unidade_id);
            DefineDataContrato(q, QStringLiteral("dt_ini"), c.dt_vigencia_inicial);
            DefineDataContrato(q, QStringLiteral("dt_fim"), c.dt_vigencia_final);
            q.setText(QStringLiteral("fl_tipo"), c.fl_tipo_contrato);
            // The row is stamped with today's date, while usuario comes from the element and not
            // from gravacao.usuario().
            q.setDate(QStringLiteral("data_atu"), QDate::currentDate());
            q.setText(QStringLiteral("usuario"), c.usuario);
            q.exec();
            // A false result raises nothing, so it has to be carried into ok by hand. encerra then
            // undoes the deletion too, and the earlier contracts stay stored.
            if (!m_main.GravaDtValidacao(c.unidade_id, true)) {
                ok = false;
                break;
            }
        }
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    return gravacao.encerra(ok, tag);
}
