// TdmMov: the in-use mark of an establishment opened for change, the
// activation and deactivation of an establishment with its entry in the
// user-operation log, and the log of the consultations of an
// establishment's history.
#include "uDmMov.h"

#include "uAtualizaBases.h"
#include "uDmCadastros.h"
#include "uDmMovInterno.h"
#include "uFuncoes.h"
#include "uSchema.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// Function code of the establishment activation, under which its entries
// of the user-operation log are written.
constexpr int kFuncaoAtivacao = 7000200;

} // namespace

bool TdmMov::MarcaUsuarioEmUso(const QString &volk, bool libera)
{
    QString usuarioEmUso, estacaoEmUso;
    return MarcaUsuarioEmUso(volk, libera, usuarioEmUso, estacaoEmUso);
}

bool TdmMov::MarcaUsuarioEmUso(const QString &volk, bool libera, QString &usuarioEmUso)
{
    QString estacaoEmUso;
    return MarcaUsuarioEmUso(volk, libera, usuarioEmUso, estacaoEmUso);
}

bool TdmMov::MarcaUsuarioEmUso(const QString &volk, bool libera, QString &usuarioEmUso, QString &estacaoEmUso)
{
    static const QString kTag = QStringLiteral("uDmMov 00313 ");
    usuarioEmUso.clear();
    estacaoEmUso.clear();
    movimento::Gravacao gravacao(true);
    if (!gravacao.Pronta()) {
        GravaLogErro(kTag + QStringLiteral("Usuário não identificado: estabelecimento não marcado em uso"));
        return false;
    }
    // The mark is keyed by the registry number: without one nothing is
    // marked.
    if (volk.trimmed().isEmpty())
        return gravacao.Encerra(true, kTag);

    // The mark names the user and the station: the same user logged in on
    // two stations holds two different marks. A mark without a station
    // (written before stations were recorded) belongs to its user wherever
    // that user is.
    const QString &usuario = gravacao.Usuario();
    const QString estacao = ChaveEstacao(QStringLiteral("C"));
    static const QString kDeOutro = QStringLiteral(
        "o.NmUsuarioEmUso is not null and o.NmUsuarioEmUso <> '' and "
        "(upper(o.NmUsuarioEmUso) <> upper(:usuario) or (o.EstacaoEmUso is not null and "
        "o.EstacaoEmUso <> '' and o.EstacaoEmUso <> :estacao))");
    bool ok = true;
    try {
        qryUpdate1.close();
        if (libera) {
            // Only this user's own mark, taken on this station, is released:
            // an establishment that was only looked at, while someone else
            // holds it for change, stays held.
            qryUpdate1.setSql(QStringLiteral(
                "update lprax004 o set o.NmUsuarioEmUso = null, o.EstacaoEmUso = null where o.volk = :volk "
                "and o.NmUsuarioEmUso is not null and not (") + kDeOutro + QStringLiteral(")"));
            qryUpdate1.setText(QStringLiteral("volk"), volk);
            qryUpdate1.setText(QStringLiteral("usuario"), usuario);
            qryUpdate1.setText(QStringLiteral("estacao"), estacao);
            qryUpdate1.exec();
        } else {
            // Test and mark are one statement, which the database runs on
            // the committed rows: a row another station marked since this
            // one read it is left alone (and one it is still marking fails
            // the statement). Rows of one number are marked all together or
            // not at all.
            qryUpdate1.setSql(QStringLiteral(
                "update lprax004 set NmUsuarioEmUso = :usuario, EstacaoEmUso = :estacao where volk = :volk "
                "and not exists (select 1 from lprax004 o where o.volk = :volk and ") + kDeOutro
                + QStringLiteral(")"));
            qryUpdate1.setText(QStringLiteral("usuario"), usuario);
            qryUpdate1.setText(QStringLiteral("estacao"), estacao);
            qryUpdate1.setText(QStringLiteral("volk"), volk);
            if (qryUpdate1.exec() == 0) {
                qryUpdate1.close();
                qryUpdate1.setSql(QStringLiteral(
                    "select first 1 o.NmUsuarioEmUso, o.EstacaoEmUso from lprax004 o where o.volk = :volk and ")
                    + kDeOutro);
                qryUpdate1.setText(QStringLiteral("volk"), volk);
                qryUpdate1.setText(QStringLiteral("usuario"), usuario);
                qryUpdate1.setText(QStringLiteral("estacao"), estacao);
                qryUpdate1.open();
                if (!qryUpdate1.eof()) {
                    usuarioEmUso = qryUpdate1.asString(0).trimmed();
                    estacaoEmUso = qryUpdate1.asString(1).trimmed();
                    ok = false;
                }
            }
        }
        qryUpdate1.close();
    } catch (const db::Error &e) {
        qryUpdate1.close();
        GravaLogErro(kTag + e.message());
        usuarioEmUso.clear();
        estacaoEmUso.clear();
        ok = false;
    }
    return gravacao.Encerra(ok, kTag);
}

bool TdmMov::AtivaDesativaEstabelecimento(bool desativa, const QString &unidadeId, const QString &motivo)
{
    static const QString kTag = QStringLiteral("uDmMov 22317 ");
    TOpUsuario op;
    op.tpOp = kFuncaoAtivacao;
    op.Inicio = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    op.Termino = op.Inicio;
    op.Maquina = ChaveEstacao(QStringLiteral("C"));
    op.InfoAdicional = unidadeId.mid(6, 7);
    op.dsOp = desativa ? QStringLiteral("Desativação de estabelecimento") : QStringLiteral("Ativação de estabelecimento");

    movimento::Gravacao gravacao(true);
    if (!gravacao.Pronta())
        return false;
    op.Usuario = gravacao.Usuario();
    // The log entry comes first: without it the establishment is left as
    // it was.
    if (!dmCadastros || !dmCadastros->GravaHistoricoOpUsuario(op, true)) {
        gravacao.Encerra(false, kTag);
        return false;
    }

    bool ok = true;
    try {
        qryUpdate1.close();
        qryUpdate1.setSql(QStringLiteral("update lprax004 set cd_motivo_desab = :cd_motivo_desab, statusmov = "
                                         ":statusmov, data_atu = :data_atu, usuario = :usuario where unidade_id = "
                                         ":unidade_id"));
        qryUpdate1.setText(QStringLiteral("cd_motivo_desab"), desativa ? motivo : QString());
        qryUpdate1.setText(QStringLiteral("statusmov"), desativa ? QStringLiteral("2") : QStringLiteral("1"));
        qryUpdate1.setDate(QStringLiteral("data_atu"), QDate::currentDate());
        qryUpdate1.setText(QStringLiteral("usuario"), dmMain->RetornaUsuario());
        qryUpdate1.setText(QStringLiteral("unidade_id"), unidadeId);
        qryUpdate1.exec();
        qryUpdate1.close();
    } catch (const db::Error &e) {
        qryUpdate1.close();
        GravaLogErro(kTag + e.message());
        ok = false;
    }
    if (!gravacao.Encerra(ok, kTag))
        return false;
    // The deactivation is committed; the links end in a transaction of
    // their own, whose result is the routine's.
    if (desativa)
        return DesligaVinculosProf_EstabDesativados(unidadeId);
    return true;
}

bool TdmMov::RegistraUtilizacaoHistorico(const QString &volk, const QString &competencia)
{
    static const QString kTag = QStringLiteral("uDmMov - RegistraUtilizacaoHistorico - 001 - ");
    movimento::Gravacao gravacao(true);
    if (!gravacao.Pronta())
        return false;

    // A state secretariat logs under its state: the first two digits of its
    // code followed by "0000".
    const QString codMunGestor = m_gestor.indgestor.trimmed() == QLatin1String("1")
                                     ? m_gestor.cod_mun.left(2) + QStringLiteral("0000")
                                     : m_gestor.cod_mun;
    QDateTime agora = QDateTime::currentDateTime();
    agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));

    bool ok = true;
    try {
        qryUpdate1.close();
        qryUpdate1.setSql(QStringLiteral("insert into TPRAX002 (COD_MUN_GESTOR, VOLK_CONSULTA, COMP_CONSULTA, "
                                         "DT_HR_CONSULTA, NU_VERSAO, USUARIO) values (:cod_mun_gestor, "
                                         ":volk_consulta, :comp_consulta, :dt_hr_consulta, :nu_versao, :usuario)"));
        qryUpdate1.setText(QStringLiteral("cod_mun_gestor"), codMunGestor);
        qryUpdate1.setText(QStringLiteral("volk_consulta"), volk);
        qryUpdate1.setText(QStringLiteral("comp_consulta"), competencia);
        qryUpdate1.setDateTime(QStringLiteral("dt_hr_consulta"), agora);
        qryUpdate1.setText(QStringLiteral("nu_versao"), QLatin1String(schema::VersaoPrograma));
        qryUpdate1.setText(QStringLiteral("usuario"), dmMain->RetornaUsuario());
        qryUpdate1.exec();
        qryUpdate1.close();
    } catch (const db::Error &e) {
        qryUpdate1.close();
        GravaLogErro(kTag + e.message());
        ok = false;
    }
    return gravacao.Encerra(ok, kTag);
}
