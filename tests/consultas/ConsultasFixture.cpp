/*
 * Gives each test its own program folder, opens the databases in it and writes rows to them. SetUp
 * only prepares the folder and the message handler; a test or derived fixture has to call conecta
 * or conectaGlobal before executa or gravaGestor, which use dm.
 */
#include "ConsultasFixture.h"

#include "PastaPrograma.h"
#include "uDlgPadrao.h"

void ConsultasTest::SetUp()
{
    ASSERT_TRUE(m_pasta.isValid());
    testsupport::preparaPastaPrograma(m_pasta, kChave);
    // Messages are collected and answered with mrOk, so no dialog waits for a user. The handler
    // captures this fixture, so TearDown has to remove it.
    TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
        mensagens << Mensagem{tipo, texto};
        return mrOk;
    });
}

void ConsultasTest::TearDown()
{
    // cons was built over *dm and goes first.
    cons.reset();
    dm.reset();
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    testsupport::ProgramFolder::deactivate();
}

void ConsultasTest::conecta()
{
    dm = std::make_unique<TdmMain>();
    testsupport::abreBasesPrograma(*dm, pasta());
    cons = std::make_unique<TdmConsultas>(*dm);
}

void ConsultasTest::conectaGlobal()
{
    conecta();
    dmConsultas = cons.get();
}

void ConsultasTest::executa(const QStringList &sqls, bool historico)
{
    db::Database &bd = historico ? dm->ibDbHistorico : dm->ibDbMain;
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    // The statements share one transaction and are committed together after the last.
    for (const QString &sql : sqls) {
        q.setSql(sql);
        q.exec();
    }
    tr.commit();
}

void ConsultasTest::executa(const QString &sql, bool historico)
{
    executa(QStringList{sql}, historico);
}

void ConsultasTest::gravaGestor(const QString &indcadastr, const QString &indgestor, const QString &codMun,
                                bool historico)
{
    db::Database &bd = historico ? dm->ibDbHistorico : dm->ibDbMain;
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    // Emptied first, so the table ends with this one row however often the helper is called.
    q.setSql(QStringLiteral("delete from PRAXGEST"));
    q.exec();
    QString sql = QStringLiteral(
        "insert into PRAXGEST (sigla_est, cod_mun, regiao, distrito, cnpjzoqwux, nomegestor, logradouro, "
        "complement, numero, bairro, cep, telefone, fax, email, indgestor, indcadastr, email_gest, "
        "indexporta, n_maquina, prefixomaq, indtipocad, responsavel%1) values ('SP', :cod_mun, 'reg', "
        "'dist', '12345678000199', 'SECRETARIA DE SÃO JOSÉ', 'RUA A', ' COMPL ', '10', 'CENTRO', "
        "'01001000', 'tel', 'fax', 'e@x', :indgestor, :indcadastr, 'g@x', 'X', 'n-maq', '1A2B3C4D', '1', "
        "'ADMIN'%2)");
    // The column list and the value list must grow together; the registry's branch replaces both
    // markers with nothing.
    if (historico)
        sql = sql.arg(QStringLiteral(", cmpt_ini, cmpt_fim, dt_hist"),
                      QStringLiteral(", '201503', '999912', date '2015-03-15'"));
    else
        sql = sql.arg(QString(), QString());
    q.setSql(sql);
    q.setText(QStringLiteral("cod_mun"), codMun);
    q.setText(QStringLiteral("indgestor"), indgestor);
    q.setText(QStringLiteral("indcadastr"), indcadastr);
    q.exec();
    tr.commit();
}
