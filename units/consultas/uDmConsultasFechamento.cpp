// The competences that the closing of a month starts from.
#include "uDmConsultas.h"

#include "uDmMain.h"

// Goes through the competences in ascending order and lets later rows overwrite earlier ones, so
// each text ends with its highest competence. With 202401 and 202402 dated and 202403 undated,
// fechada is 202402 and aberta 202403. False means no rows or a failed read.
bool TdmConsultas::BuscaCompetenciasFechamento(QString &fechada, QString &aberta)
{
    fechada.clear();
    aberta.clear();
    bool linhas = false;
    try {
        LeituraDoChamador leitura(qryConsulta5);
        qryConsulta5.close();
        qryConsulta5.setSql(QStringLiteral("select competencia, dt_geracao from volkhist order by competencia"));
        qryConsulta5.open();
        while (!qryConsulta5.eof()) {
            linhas = true;
            const QString competencia = qryConsulta5.asString(QStringLiteral("competencia")).trimmed();
            if (qryConsulta5.isNull(QStringLiteral("dt_geracao"))
                || qryConsulta5.asString(QStringLiteral("dt_geracao")).trimmed().isEmpty())
                aberta = competencia;
            else
                fechada = competencia;
            qryConsulta5.next();
        }
        qryConsulta5.close();
    } catch (const db::Error &e) {
        qryConsulta5.close();
        RegistraErro("BuscaCompetenciasFechamento", 1, e.message());
        // An error midway may leave values in both texts, so only the result tells whether they
        // count.
        linhas = false;
    }
    return linhas;
}
