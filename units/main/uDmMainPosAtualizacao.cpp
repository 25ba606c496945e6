// The post-update routine: after a restore or an upgrade, the base gets a
// competence to work in, loses the function locks and consistency markers of
// the old base and its maintainers without a key, has every establishment
// set for the consistency check and its control row stamped with this
// program's version and version date. All of it in one update transaction:
// a failing step leaves the base as it was.
#include "uDmMain.h"

#include "uDmConsultas.h"
#include "uLogErro.h"
#include "uSchema.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>

namespace {

const QString kTag = QStringLiteral("uDmMain 012 ");

// Shows the step on the caller's label and lets the window repaint.
void MostraEtapa(QLabel *label, const QString &texto)
{
    if (!label)
        return;
    label->setText(texto);
    QCoreApplication::processEvents();
}

} // namespace

QString CompetenciaMesAnterior(const QDate &data)
{
    return data.addMonths(-1).toString(QStringLiteral("yyyyMM"));
}

bool TdmMain::ProcessaPosAtualizacao(QLabel *label)
{
    // Every table touched here is the registry's.
    const ModoCadastro cadastro(*this);
    MostraEtapa(label, QStringLiteral("Verificando competência"));
    QString usuario;
    if (!IniciaTransacao(usuario)) {
        GravaLogErro(kTag + m_erroInicio);
        return false;
    }
    try {
        qryUpdates.close();
        // A base without any competence gets an open one (no generation
        // date): the month before the calendar's.
        qryUpdates.setSql(QStringLiteral("select count(*) from volkhist"));
        qryUpdates.open();
        const int competencias = qryUpdates.eof() ? 0 : qryUpdates.asInt(0);
        qryUpdates.close();
        if (competencias == 0) {
            qryUpdates.setSql(QStringLiteral("insert into volkhist (competencia, dt_geracao, usuario) "
                                             "values (:pCompetencia, :pDtGeracao, :pUsuario)"));
            qryUpdates.setText(QStringLiteral("pCompetencia"), CompetenciaMesAnterior(QDate::currentDate()));
            qryUpdates.setNull(QStringLiteral("pDtGeracao"));
            qryUpdates.setNull(QStringLiteral("pUsuario"));
            qryUpdates.exec();
        }
        // The locks and consistency markers of every station of the old base.
        qryUpdates.setSql(QStringLiteral("delete from SemaforoFuncoes"));
        qryUpdates.exec();
        qryUpdates.setSql(QStringLiteral("delete from LogConsist"));
        qryUpdates.exec();
        // Maintainers with an empty key (a null one stays).
        qryUpdates.setSql(QStringLiteral("delete from lprax005 where cnpj_mant = :pVazio"));
        qryUpdates.setText(QStringLiteral("pVazio"), QStringLiteral(""));
        qryUpdates.exec();
        qryUpdates.close();

        MostraEtapa(label, QStringLiteral("Atualizando estabelecimentos para consistência"));
        qryUpdates.setSql(QStringLiteral("update lprax004 set statusmov = :pStatusMov where cd_motivo_desab = :pAtivo"));
        qryUpdates.setText(QStringLiteral("pStatusMov"), QStringLiteral("1"));
        qryUpdates.setText(QStringLiteral("pAtivo"), QStringLiteral(""));
        qryUpdates.exec();
        qryUpdates.close();
        // Deactivated establishments need no check; a failure is logged by
        // the setter itself and does not stop the routine.
        AtualizaStMovPorSituacao(QStringLiteral("2"), true, true);

        const QString versaoAtual = QString::fromLatin1(schema::VersaoPrograma);
        qryUpdates.setSql(QStringLiteral("select versao from cprax000"));
        qryUpdates.open();
        const bool temControle = !qryUpdates.eof();
        const bool versaoNula = temControle && qryUpdates.isNull(0);
        const QString versao = temControle ? qryUpdates.asString(0) : QString();
        qryUpdates.close();
        if (versao != versaoAtual) {
            qryUpdates.setSql(QStringLiteral("update cprax000 set versao_ant = :pVersaoAnt, versao = :pVersao"));
            if (versaoNula)
                qryUpdates.setNull(QStringLiteral("pVersaoAnt"));
            else
                qryUpdates.setText(QStringLiteral("pVersaoAnt"), versao);
            qryUpdates.setText(QStringLiteral("pVersao"), versaoAtual);
            qryUpdates.exec();
            qryUpdates.close();
        }

        // The version date, deciphered; an unreadable one is stamped again.
        QString dataVersao;
        if (dmConsultas)
            dmConsultas->BuscaDataVersao(dataVersao);
        if (dataVersao != QLatin1String(schema::DataVersao))
            AtualizaDatas_CPRAX000_CPRAX001(true);
    } catch (const db::Error &e) {
        qryUpdates.close();
        return DesfazGravacao(kTag, e);
    }
    return EncerraGravacao(true, kTag);
}
