#include "ConsultasFixture.h"

#include "uDlgPadrao.h"

#include "Folders.h"
#include "InstallSettings.h"

#include <QFile>
#include <QFileInfo>

namespace {

void escreve(const QString &arquivo, const QByteArray &texto)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
}

} // namespace

void ConsultasTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    const QString modelos = QStringLiteral(ZARVO_BINARY_DIR "/templates/");
    for (const char *nome : {"VOLK.GDB", "VOLKH.GDB", "CEP.GDB"}) {
        const QString alvo = pasta() + QLatin1String(nome);
        ASSERT_TRUE(QFile::copy(modelos + QLatin1String(nome), alvo)) << nome;
        QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner);
    }
    escreve(pasta() + QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=localhost\r\n");
    escreve(pasta() + QStringLiteral("INSTALACAO.INI"),
            QByteArray("[Estacao]\r\nChave=") + kChave + "\r\n");
    platform::setProgramDir(pasta());
    platform::reloadInstallSettings();
    TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
        mensagens << Mensagem{tipo, texto};
        return mrOk;
    });
}

void ConsultasTest::TearDown()
{
    cons.reset();
    dm.reset();
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    platform::setProgramDir(QString());
    platform::reloadInstallSettings();
}

void ConsultasTest::conecta()
{
    dm = std::make_unique<TdmMain>();
    const struct {
        db::Database *bd;
        const char *arquivo;
    } bases[] = {{&dm->ibDbMain, "VOLK.GDB"}, {&dm->ibDbHistorico, "VOLKH.GDB"}, {&dm->ibDbCep, "CEP.GDB"}};
    for (const auto &b : bases) {
        b.bd->setDatabaseName(pasta() + QLatin1String(b.arquivo));
        b.bd->setUser(QString::fromLatin1(kContaBanco));
        b.bd->setPassword(SenhaContaBanco());
        b.bd->open();
    }
    cons = std::make_unique<TdmConsultas>(*dm);
}

void ConsultasTest::executa(const QStringList &sqls, bool historico)
{
    db::Database &bd = historico ? dm->ibDbHistorico : dm->ibDbMain;
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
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
    q.setSql(QStringLiteral("delete from PRAXGEST"));
    q.exec();
    QString sql = QStringLiteral(
        "insert into PRAXGEST (sigla_est, cod_mun, regiao, distrito, cnpjzoqwux, nomegestor, logradouro, "
        "complement, numero, bairro, cep, telefone, fax, email, indgestor, indcadastr, email_gest, "
        "indexporta, n_maquina, prefixomaq, indtipocad, responsavel%1) values ('SP', :cod_mun, 'reg', "
        "'dist', '12345678000199', 'SECRETARIA DE SÃO JOSÉ', 'RUA A', ' COMPL ', '10', 'CENTRO', "
        "'01001000', 'tel', 'fax', 'e@x', :indgestor, :indcadastr, 'g@x', 'X', 'n-maq', '1A2B3C4D', '1', "
        "'ADMIN'%2)");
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
