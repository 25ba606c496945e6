// Movement status marks and version stamps: the bulk setters of statusmov
// for establishments and teams that the write layer, the imports, competence
// closing and the upgrade rely on, and the stamps of the control table
// cprax000, the reference-file catalogue cprax001 and an establishment's
// validation date.
//
// Movement status: '1' changed or criticised, '2' consistent and due for
// export, '3' exported. '7' (a consistency run under way) is the library's
// own mark: these routines never write it. An establishment is active when
// cd_motivo_desab is the empty text and deactivated when it holds a value; a
// null cd_motivo_desab is neither, and the setters by situation leave it.
#include "uDmMain.h"

#include "uCriptografia.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uSchema.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <initializer_list>
#include <utility>

namespace {

const QString kTagUnidades = QStringLiteral("uDmMain - AtualizaStMovUnidades - 001 - ");
const QString kTagSituacao = QStringLiteral("uDmMain 606 ");
const QString kTagEquipes = QStringLiteral("uDmMain 9328 ");
const QString kTagEquipesTodas = QStringLiteral("uDmMain - GravaStatusMov_LPRAX037 - 001 ");
const QString kTagComEquipes = QStringLiteral("uDmMov - GravaStatusMov_LPRAX004_ComEquipes - 001 ");
const QString kTagDatas = QStringLiteral("uDmMain - AtualizaDatas_CPRAX000_CPRAX001 - 001 ");
const QString kTagExigir =
    QStringLiteral("uDmMain - GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia - 001 - ");
const QString kTagValidacao = QStringLiteral("uDmMain 12258 ");
const QString kTagValidacaoDataAtu = QStringLiteral("uDmMain 9925 ");
const QString kTagInforme = QStringLiteral("uDmMain 43500 ");

// The status an establishment or team is given when marked as changed.
const QString kAlterado = QStringLiteral("1");

// A movement status these routines may write: '7' is the consistency
// library's, and anything else is no status at all.
bool StatusGravavel(const QString &status)
{
    return status == QLatin1String("1") || status == QLatin1String("2") || status == QLatin1String("3");
}

bool RecusaStatus(const QString &codigo, const QString &status)
{
    GravaLogErro(codigo + QStringLiteral("Situação de movimento que não se grava: \"%1\"").arg(status));
    return false;
}

// A key compared as a long text: a key longer than the column finds nothing
// instead of being refused by the server.
const QString kChave = QStringLiteral("cast(:pChave as varchar(4000))");

// Gives a setter's statements up unless a batch keeps them prepared.
void LiberaComandos(bool manter, std::initializer_list<db::Query *> comandos)
{
    for (db::Query *q : comandos) {
        q->close();
        if (!manter)
            q->setSql(QString());
    }
}

// The per-row setters: `atualizacao` (its :pStatusMov and :pUnidade_id,
// plus the fixed texts of `fixos`) prepared on `atualiza` and run for each
// key `selecao` gives on `chaves` (all of them, or the one given, used as
// given, not trimmed). A failure is logged under `codigo` and stops the
// rest; rows updated before it stay in the transaction. Each query keeps to
// its one text (the selection to its two), so with `manter` the next call
// finds them prepared.
bool AtualizaPorChave(db::Query &atualiza, db::Query &chaves, bool manter, const QString &codigo,
                      const QString &atualizacao, const QString &selecao, const QString &unidadeId,
                      const QString &statusMov, std::initializer_list<std::pair<const char *, QString>> fixos = {})
{
    bool ok = true;
    try {
        atualiza.close();
        atualiza.setSql(atualizacao);
        atualiza.prepare();
        for (const auto &f : fixos)
            atualiza.setText(QLatin1String(f.first), f.second);
        atualiza.setText(QStringLiteral("pStatusMov"), statusMov);
        chaves.close();
        if (unidadeId.isEmpty()) {
            chaves.setKeptSql(selecao);
        } else {
            chaves.setKeptSql(selecao + QStringLiteral(" where unidade_id = ") + kChave);
            chaves.setText(QStringLiteral("pChave"), unidadeId);
        }
        chaves.open();
        for (; !chaves.eof(); chaves.next()) {
            atualiza.setText(QStringLiteral("pUnidade_id"), chaves.asString(0));
            atualiza.exec();
        }
    } catch (const db::Error &e) {
        GravaLogErro(codigo + e.message());
        ok = false;
    }
    LiberaComandos(manter, {&chaves, &atualiza});
    return ok;
}

} // namespace

template <class Grava>
bool TdmMain::GravaNaTransacao(bool juntar, const QString &codigo, Grava &&grava)
{
    if (juntar)
        return grava();
    // The movement status and the control rows are the registry's: the
    // own transaction is the registry's whatever the history mode.
    const ModoCadastro cadastro(*this);
    QString usuario;
    if (!IniciaTransacao(usuario)) {
        GravaLogErro(codigo + m_erroInicio);
        return false;
    }
    const bool ok = grava();
    return EncerraGravacao(ok, codigo);
}

bool TdmMain::AtualizaStMovUnidades(const QString &unidadeId, const QString &statusMov, bool juntar)
{
    if (!StatusGravavel(statusMov))
        return RecusaStatus(kTagUnidades, statusMov);
    // Only an active establishment changes.
    return GravaNaTransacao(juntar, kTagUnidades, [&] {
        return AtualizaPorChave(qryStMovUnidades, qryStMovChaves, m_comandosUnidadesLote, kTagUnidades,
                                QStringLiteral("update lprax004 set statusmov = :pStatusMov "
                                               "where unidade_id = :pUnidade_id and cd_motivo_desab = :pAtivo"),
                                QStringLiteral("select unidade_id from lprax004"), unidadeId, statusMov,
                                {{"pAtivo", QString()}});
    });
}

bool TdmMain::AtualizaStMovPorSituacao(const QString &statusMov, bool desativados, bool juntar)
{
    if (!StatusGravavel(statusMov))
        return RecusaStatus(kTagSituacao, statusMov);
    return GravaNaTransacao(juntar, kTagSituacao, [&] {
        try {
            // A null cd_motivo_desab satisfies neither condition.
            qryUpdates.close();
            qryUpdates.setSql(desativados
                                  ? QStringLiteral("update lprax004 set statusmov = :pStatusMov "
                                                   "where cd_motivo_desab <> :pAtivo")
                                  : QStringLiteral("update lprax004 set statusmov = :pStatusMov "
                                                   "where cd_motivo_desab = :pAtivo"));
            qryUpdates.setText(QStringLiteral("pStatusMov"), statusMov);
            qryUpdates.setText(QStringLiteral("pAtivo"), QStringLiteral(""));
            qryUpdates.exec();
            qryUpdates.close();
        } catch (const db::Error &e) {
            GravaLogErro(kTagSituacao + e.message());
            qryUpdates.close();
            return false;
        }
        return true;
    });
}

bool TdmMain::AtualizaStMovEquipes(const QString &unidadeId, const QString &statusMov, bool juntar)
{
    if (!StatusGravavel(statusMov))
        return RecusaStatus(kTagEquipes, statusMov);
    // One run per establishment sets all its teams at once.
    return GravaNaTransacao(juntar, kTagEquipes, [&] {
        return AtualizaPorChave(qryStMovEquipes, qryStMovChaves, m_comandosUnidadesLote, kTagEquipes,
                                QStringLiteral("update lprax037 set statusmov = :pStatusMov "
                                               "where unidade_id = :pUnidade_id"),
                                QStringLiteral("select distinct unidade_id from lprax037"), unidadeId, statusMov);
    });
}

bool TdmMain::GravaStatusMov_LPRAX037(bool juntar)
{
    return GravaNaTransacao(juntar, kTagEquipesTodas, [&] {
        try {
            qryUpdates.close();
            qryUpdates.setSql(QStringLiteral("update lprax037 set statusmov = :pStatusMov"));
            qryUpdates.setText(QStringLiteral("pStatusMov"), kAlterado);
            qryUpdates.exec();
            qryUpdates.close();
        } catch (const db::Error &e) {
            GravaLogErro(kTagEquipesTodas + e.message());
            qryUpdates.close();
            return false;
        }
        return true;
    });
}

bool TdmMain::GravaStatusMov_LPRAX004_ComEquipes(bool juntar)
{
    return GravaNaTransacao(juntar, kTagComEquipes, [&] {
        bool ok = true;
        try {
            // Each establishment that has a team, by its own key: a registry
            // number would miss one that has none (null) and take along every
            // establishment that shares an empty one.
            qryUpdates.close();
            qryUpdates.setSql(QStringLiteral("update lprax004 set statusmov = :pStatusMov "
                                             "where unidade_id = :pUnidade_id"));
            qryUpdates.prepare();
            qryUpdates.setText(QStringLiteral("pStatusMov"), kAlterado);
            qryUpdates2.close();
            qryUpdates2.setSql(QStringLiteral("select distinct lprax004.unidade_id from lprax004 "
                                              "inner join lprax037 on lprax037.unidade_id = lprax004.unidade_id"));
            qryUpdates2.open();
            for (; !qryUpdates2.eof(); qryUpdates2.next()) {
                // A failing establishment is logged and the others still run.
                try {
                    qryUpdates.setText(QStringLiteral("pUnidade_id"), qryUpdates2.asString(0));
                    qryUpdates.exec();
                } catch (const db::Error &e) {
                    GravaLogErro(kTagComEquipes + e.message());
                    ok = false;
                }
            }
        } catch (const db::Error &e) {
            GravaLogErro(kTagComEquipes + e.message());
            ok = false;
        }
        qryUpdates2.close();
        qryUpdates.close();
        qryUpdates.setSql(QString());
        return ok;
    });
}

bool TdmMain::AtualizaDatas_CPRAX000_CPRAX001(bool juntar)
{
    return GravaNaTransacao(juntar, kTagDatas, [&] {
        try {
            // The cipher gives a new text on every call; both columns of the
            // control row take the same one.
            const QString data = CriptografaTexto(QString::fromLatin1(schema::DataVersao));
            const QString competencia = CriptografaTexto(QString::fromLatin1(schema::CompetenciaVersao));
            qryUpdates.close();
            qryUpdates.setSql(QStringLiteral("update cprax000 set dt_versao = :pData, dt_ultima_atu_sist = :pData"));
            qryUpdates.setText(QStringLiteral("pData"), data);
            qryUpdates.exec();
            qryUpdates.setSql(QStringLiteral("update cprax001 set dt_ultima_atualizacao = :pData, "
                                             "cmpt_ultima_atualizacao = :pCompetencia"));
            qryUpdates.setText(QStringLiteral("pData"), data);
            qryUpdates.setText(QStringLiteral("pCompetencia"), competencia);
            qryUpdates.exec();
            qryUpdates.close();
        } catch (const db::Error &e) {
            GravaLogErro(kTagDatas + e.message());
            qryUpdates.close();
            return false;
        }
        return true;
    });
}

bool TdmMain::GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia(bool exigir)
{
    return GravaNaTransacao(false, kTagExigir, [&] {
        try {
            qryUpdates.close();
            if (exigir) {
                qryUpdates.setSql(QStringLiteral("update cprax000 set fl_exigir_consistencia = :pFlag, "
                                                 "dt_ultima_atu_sist = :pData"));
                qryUpdates.setText(QStringLiteral("pFlag"), QStringLiteral("S"));
                qryUpdates.setText(QStringLiteral("pData"),
                                   CriptografaTexto(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
            } else {
                qryUpdates.setSql(QStringLiteral("update cprax000 set fl_exigir_consistencia = :pFlag"));
                qryUpdates.setText(QStringLiteral("pFlag"), QStringLiteral("N"));
            }
            qryUpdates.exec();
            qryUpdates.close();
        } catch (const db::Error &e) {
            GravaLogErro(kTagExigir + e.message());
            qryUpdates.close();
            return false;
        }
        return true;
    });
}

bool TdmMain::GravaDtValidacao(const QString &unidadeId, bool juntar)
{
    return GravaNaTransacao(juntar, kTagValidacao, [&] {
        db::Query &q = qryDtValidacao;
        bool ok = true;
        try {
            q.close();
            q.setSql(QStringLiteral("update lprax004 set dt_validacao = :pDtValidacao where unidade_id = ") + kChave);
            q.setText(QStringLiteral("pDtValidacao"), AgoraDDMMAAAAHHMMSS());
            q.setText(QStringLiteral("pChave"), unidadeId.trimmed());
            q.exec();
        } catch (const db::Error &e) {
            GravaLogErro(kTagValidacao + e.message());
            ok = false;
        }
        LiberaComandos(m_comandosUnidadesLote, {&q});
        return ok;
    });
}

bool TdmMain::GravaDtValidacaoDataAtu(const QString &unidadeId, bool juntar)
{
    return GravaNaTransacao(juntar, kTagValidacaoDataAtu, [&] {
        db::Query &q = qryDtValidacaoDataAtu;
        bool ok = true;
        try {
            const QDateTime agora = QDateTime::currentDateTime();
            q.close();
            q.setSql(QStringLiteral("update lprax004 set dt_validacao = :pDtValidacao, "
                                    "data_atu = :pDataAtu where unidade_id = ")
                     + kChave);
            q.setText(QStringLiteral("pDtValidacao"), agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
            // Today's date without a time.
            q.setDate(QStringLiteral("pDataAtu"), agora.date());
            q.setText(QStringLiteral("pChave"), unidadeId.trimmed());
            q.exec();
        } catch (const db::Error &e) {
            GravaLogErro(kTagValidacaoDataAtu + e.message());
            ok = false;
        }
        LiberaComandos(m_comandosUnidadesLote, {&q});
        return ok;
    });
}

bool TdmMain::MantemComandosUnidadesLote(bool manter)
{
    const bool antes = m_comandosUnidadesLote;
    m_comandosUnidadesLote = manter;
    if (!manter)
        LiberaComandos(false, {&qryStMovUnidades, &qryStMovEquipes, &qryStMovChaves, &qryDtValidacao,
                               &qryDtValidacaoDataAtu});
    return antes;
}

bool TdmMain::GravaDtUltimoInforme()
{
    return GravaNaTransacao(false, kTagInforme, [&] {
        try {
            // Written in the one form the news check reads back (day, month,
            // year, 24-hour time), whatever the station's formats: a date in
            // another order would be misread or not read at all, and every
            // news would then count as new.
            const QString texto = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            qryUpdates.close();
            qryUpdates.setSql(QStringLiteral("update cprax000 set dt_ultimo_informe = :pInforme"));
            qryUpdates.setText(QStringLiteral("pInforme"), texto);
            qryUpdates.exec();
            qryUpdates.close();
        } catch (const db::Error &e) {
            GravaLogErro(kTagInforme + e.message());
            qryUpdates.close();
            return false;
        }
        return true;
    });
}
