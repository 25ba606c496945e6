// The main data module as a container: its connections, transactions and
// shared statements, bound to one another as the module's components are.
#include "uDmMain.h"

#include "Files.h"
#include "uFuncoes.h"

TdmMain *dmMain = nullptr;

TdmMain::TdmMain(TCriacao criacao) : m_criacao(criacao)
{
    // The work folder of backups and unpacked archives is known from the
    // start, also to a module whose creation step has not run: an empty one
    // would put them in whatever folder the process runs in.
    m_pastaTemporaria = PastaTemporaria();
    // Every connection speaks WIN1252, the character set of the databases.
    for (db::Database *bd : {&ibDbMain, &ibDbHistorico, &ibDbCep, &ibDbTmp})
        bd->setCharacterSet(QStringLiteral("WIN1252"));

    // Transactions and the connection each belongs to.
    ibtConsultas.setDatabase(&ibDbMain);
    ibtUpdates.setDatabase(&ibDbMain);
    ibtConsistConsulta.setDatabase(&ibDbMain);
    ibtConsistUpdate.setDatabase(&ibDbMain);
    ibTCep.setDatabase(&ibDbCep);
    ibtHistoricoCons.setDatabase(&ibDbHistorico);
    ibtHistoricoUpd.setDatabase(&ibDbHistorico);
    ibtTmp.setDatabase(&ibDbTmp);

    auto liga = [](db::Query &q, db::Database &bd, db::Transaction &tr) {
        q.setDatabase(&bd);
        q.setTransaction(&tr);
    };
    // Reads of the registry database.
    for (db::Query *q : {&qryConsulta, &qryConsulta1, &qryConsulta2, &qryConsulta3, &qryConsulta4,
                         &QryLoopFuncaoRozorove, &IbSqlMain, &qryVinculos0500, &qryVinculos0501,
                         &qryVinculos0502, &qryServicosTerceirizados, &qryStatusProfPendencias})
        liga(*q, ibDbMain, ibtConsultas);
    // Writes of the registry database.
    for (db::Query *q : {&qryUpdates, &qryUpdates2, &qryUpdates3, &qryStatusProf, &qryStatusProfUnidades,
                         &qryStatusProfUnidade,
                         &qryStMovUnidades, &qryStMovEquipes, &qryStMovChaves, &qryDtValidacao,
                         &qryDtValidacaoDataAtu})
        liga(*q, ibDbMain, ibtUpdates);
    // The history database.
    liga(qryConsultaH, ibDbHistorico, ibtHistoricoCons);
    liga(qryUpdateH, ibDbHistorico, ibtHistoricoUpd);
    liga(IbSqlHistorico, ibDbHistorico, ibtHistoricoUpd);
    // The postal-code database: one transaction for reads and writes.
    for (db::Query *q : {&qryConsultacep, &qryUpdate1Cep, &qryUpdate2Cep, &IbSqlCEP})
        liga(*q, ibDbCep, ibTCep);
    // The spare connection.
    liga(ibQryDbTmp, ibDbTmp, ibtTmp);
}

TdmMain::~TdmMain()
{
    // Disconnect in the module's order: registry, postal codes, history and
    // the spare connection; whatever is still open is rolled back.
    for (db::Database *bd : {&ibDbMain, &ibDbCep, &ibDbHistorico, &ibDbTmp}) {
        try {
            if (bd->connected())
                bd->close();
        } catch (const db::Error &) {
            // The program is ending: a connection that cannot close cleanly
            // is dropped with the module.
        }
    }
    if (dmMain == this)
        dmMain = nullptr;
}
