// The database upgrade: the ending of the links of deactivated
// establishments, which every upgrade runs for the whole base and the
// deactivation of one establishment runs for that one.
#include "uAtualizaBases.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"

#include <QDate>
#include <QDateTime>
#include <QList>

namespace {

// Who the upgrade writes ended links as.
const QString kUsuarioAtualizacao = QStringLiteral("PRAX_3.1.70");

// Weekly hours as whole numbers; what is none counts 0.
int Horas(const db::Query &q, const char *coluna)
{
    bool ok = false;
    const int horas = q.asString(QLatin1String(coluna)).trimmed().toInt(&ok);
    return ok ? horas : 0;
}

struct Desativado {
    QString unidade_id, motivo;
    QDateTime data_atu;
};

} // namespace

bool GravaLPRAX068(const db::Query &vinculo, const QString &dtDesligamento, const QString &competencia)
{
    const QString unidadeId = vinculo.asString(QStringLiteral("unidade_id"));
    const QString profId = vinculo.asString(QStringLiteral("prof_id"));
    const QString codCbo = vinculo.asString(QStringLiteral("cod_cbo"));
    const QString indVinc = vinculo.asString(QStringLiteral("ind_vinc"));
    const QString tpWux = vinculo.asString(QStringLiteral("tp_wux_nao_wux"));
    TdmMain &m = *dmMain;
    db::Query &q = m.qryUpdates;

    auto ligaChave = [&](db::Query &d) {
        d.setText(QStringLiteral("unidade_id"), unidadeId);
        d.setText(QStringLiteral("prof_id"), profId);
        d.setText(QStringLiteral("cod_cbo"), codCbo);
        d.setText(QStringLiteral("ind_vinc"), indVinc);
        d.setText(QStringLiteral("tp_wux_nao_wux"), tpWux);
    };
    const QString chave = QStringLiteral("unidade_id = :unidade_id and prof_id = :prof_id and cod_cbo = :cod_cbo "
                                         "and ind_vinc = :ind_vinc and tp_wux_nao_wux = :tp_wux_nao_wux");

    bool ok = true;
    try {
        if (!dmConsultas)
            throw db::Error(QStringLiteral("Módulo de consultas não criado"));
        QString dtEntrada;
        dmConsultas->BuscaDtEntradaVinculo(unidadeId, profId, codCbo, indVinc, tpWux, QString(), dtEntrada);

        int sequencia = 0;
        if (dtEntrada.isEmpty()) {
            // Read in the update transaction: an ended link written earlier
            // in this run counts.
            db::Query &s = m.qryUpdates2;
            s.close();
            s.setSql(QStringLiteral("select max(seq_profdesvinc) from lprax068 where prof_id = :prof_id"));
            s.setText(QStringLiteral("prof_id"), profId);
            s.open();
            sequencia = (s.eof() || s.isNull(0) ? 0 : s.asInt(0)) + 1;
            s.close();
        }

        q.close();
        if (!dtEntrada.isEmpty())
            q.setSql(QStringLiteral("update lprax068 set dt_entrada = :dt_entrada, dt_desligamento = :dt_desligamento, "
                                    "cd_motivo_deslig = '10', cghoraoutr = :cghoraoutr, cg_horaamb = :cg_horaamb, "
                                    "cghorahosp = :cghorahosp, conselhoid = :conselhoid, n_registro = :n_registro, "
                                    "sg_uf_crm = :sg_uf_crm, tp_preceptor = :tp_preceptor, tp_residente = "
                                    ":tp_residente, nu_cnpj_det_vinc = :nu_cnpj_det_vinc, competencia = "
                                    ":competencia, data_atu = :data_atu, usuario = :usuario where ")
                     + chave + QStringLiteral(" and dt_desligamento is null"));
        else
            q.setSql(QStringLiteral(
                "insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                "dt_entrada, dt_desligamento, cd_motivo_deslig, cghoraoutr, cg_horaamb, cghorahosp, conselhoid, "
                "n_registro, sg_uf_crm, tp_preceptor, tp_residente, nu_cnpj_det_vinc, competencia, data_atu, "
                "usuario) values (:unidade_id, :prof_id, :seq_profdesvinc, :cod_cbo, :ind_vinc, :tp_wux_nao_wux, "
                ":dt_entrada, :dt_desligamento, '10', :cghoraoutr, :cg_horaamb, :cghorahosp, :conselhoid, "
                ":n_registro, :sg_uf_crm, :tp_preceptor, :tp_residente, :nu_cnpj_det_vinc, :competencia, "
                ":data_atu, :usuario)"));
        ligaChave(q);
        if (dtEntrada.isEmpty())
            q.setInt(QStringLiteral("seq_profdesvinc"), sequencia);
        q.setDate(QStringLiteral("dt_entrada"), parseDate(dtEntrada));
        q.setDate(QStringLiteral("dt_desligamento"), parseDate(dtDesligamento));
        q.setInt(QStringLiteral("cghoraoutr"), Horas(vinculo, "cghoraoutr"));
        q.setInt(QStringLiteral("cg_horaamb"), Horas(vinculo, "cg_horaamb"));
        q.setInt(QStringLiteral("cghorahosp"), Horas(vinculo, "cghorahosp"));
        for (const char *coluna : {"conselhoid", "n_registro", "sg_uf_crm", "tp_preceptor", "tp_residente",
                                   "nu_cnpj_det_vinc"})
            q.setText(QLatin1String(coluna), vinculo.asString(QLatin1String(coluna)));
        q.setText(QStringLiteral("competencia"), competencia);
        q.setDate(QStringLiteral("data_atu"), QDate::currentDate());
        q.setText(QStringLiteral("usuario"), kUsuarioAtualizacao);
        q.exec();
        q.close();
    } catch (const db::Error &e) {
        q.close();
        GravaLogErro(QStringLiteral("uAtualizaBases - GravaLPRAX068 - 001 ") + e.message() + QLatin1Char('\r')
                     + profId);
        ok = false;
    }

    try {
        q.close();
        q.setSql(QStringLiteral("delete from lprax021 where ") + chave);
        ligaChave(q);
        q.exec();
        q.close();
    } catch (const db::Error &e) {
        q.close();
        GravaLogErro(QStringLiteral("uAtualizaBases - GravaLPRAX068 - 002 ") + e.message() + QLatin1Char('\r')
                     + profId);
        ok = false;
    }
    return ok;
}

bool DesligaVinculosProf_EstabDesativados(const QString &unidadeId)
{
    static const QString kTag = QStringLiteral("uAtualizaBases - DesligaVinculosProf_EstabDesativados - 001 ");
    TdmMain &m = *dmMain;
    // The begin comes first: on the registry it ends the read transaction
    // that was the connection's default until then.
    QString usuario;
    if (!m.IniciaTransacao(usuario)) {
        GravaLogErro(kTag + QStringLiteral("Transação de atualização não iniciada"));
        return false;
    }
    auto desfaz = [&m] {
        try {
            m.FinalizaTransacao(false);
        } catch (const db::Error &) {
            // Left to the next begin, which discards it.
        }
    };

    const QString chave = unidadeId.trimmed();
    bool ok = true;
    try {
        if (!m.ReiniciaConsulta(true))
            throw db::Error(QStringLiteral("Transação de leitura não iniciada"));
        QList<Desativado> desativados;
        db::Query &e = m.qryConsulta1;
        e.close();
        e.setSql(QStringLiteral("select e.unidade_id, e.cd_motivo_desab, e.data_atu from lprax004 e "
                                "where e.cd_motivo_desab is not null and e.cd_motivo_desab <> '' "
                                "and exists (select 1 from lprax021 v where v.unidade_id = e.unidade_id)")
                 + (chave.isEmpty() ? QString() : QStringLiteral(" and e.unidade_id = :unidade_id")));
        if (!chave.isEmpty())
            e.setText(QStringLiteral("unidade_id"), chave);
        e.open();
        for (; !e.eof(); e.next())
            desativados << Desativado{e.asString(0), e.asString(1).trimmed(),
                                      e.isNull(2) ? QDateTime() : e.asDateTime(2)};
        e.close();

        // Links ended for one establishment carry the open competence; those
        // of the whole base (the upgrade) none.
        QString competencia;
        if (!chave.isEmpty() && dmConsultas)
            dmConsultas->BuscaCompetenciaAtual(false, competencia);

        const QDate limite = QDate::currentDate().addDays(-60);
        db::Query &v = m.qryConsulta2;
        for (const Desativado &d : desativados) {
            const bool qualifica = d.motivo == QLatin1String("05") || d.motivo == QLatin1String("07")
                                   || (d.data_atu.isValid() && limite > d.data_atu.date());
            if (!qualifica)
                continue;
            QString dtDesligamento;
            if (dmConsultas)
                dmConsultas->BuscaDataAtuEstab(d.unidade_id, dtDesligamento);
            v.close();
            v.setSql(QStringLiteral("select * from lprax021 where unidade_id = :unidade_id"));
            v.setText(QStringLiteral("unidade_id"), d.unidade_id);
            v.open();
            for (; ok && !v.eof(); v.next())
                ok = GravaLPRAX068(v, dtDesligamento, competencia);
            v.close();
            if (!ok)
                break;
        }
    } catch (const db::Error &erro) {
        m.qryConsulta1.close();
        m.qryConsulta2.close();
        GravaLogErro(kTag + erro.message());
        ok = false;
    }
    if (!ok) {
        m.ReiniciaConsulta(false);
        desfaz();
        return false;
    }
    m.ReiniciaConsulta(false);
    try {
        m.FinalizaTransacao(true);
    } catch (const db::Error &erro) {
        GravaLogErro(kTag + erro.message());
        desfaz();
        return false;
    }
    return true;
}
