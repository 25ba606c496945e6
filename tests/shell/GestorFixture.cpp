#include "GestorFixture.h"

#include "PastaPrograma.h"
#include "uDlgPadrao.h"
#include "uReferenciasIniciais.h"

QString PastaReferencias()
{
    return QStringLiteral(ZARVO_FIXTURES_DIR "/../../templates/referencias");
}

void GestorTest::SetUp()
{
    ASSERT_TRUE(m_pasta.isValid());
    testsupport::preparaPastaPrograma(m_pasta, "1A2B3C4D");

    dm = std::make_unique<TdmMain>();
    dmMain = dm.get();
    testsupport::abreBasesPrograma(*dm, pasta());
    // A new installation: the reference rows scripts/run loads.
    QString erro;
    ASSERT_TRUE(CarregaReferenciasIniciais(dm->ibDbMain, dm->ibDbCep, PastaReferencias(), nullptr, &erro))
        << erro.toStdString();
    cons = std::make_unique<TdmConsultas>(*dm);
    dmConsultas = cons.get();
    cad = std::make_unique<TDmCadastros>(*dm);
    dmCadastros = cad.get();
    // The rows of the first configuration carry the database account.
    dm->DefineUsuario(QString::fromLatin1(kContaBanco));

    TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
        mensagens << qMakePair(tipo, texto);
        return mrOk;
    });
}

void GestorTest::TearDown()
{
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    dmCadastros = nullptr;
    dmConsultas = nullptr;
    cad.reset();
    cons.reset();
    if (dm)
        dm->DesconectaBd();
    dmMain = nullptr;
    dm.reset();
    testsupport::ProgramFolder::deactivate();
}

namespace {

void abre(db::Database &bd, const QString &arquivo)
{
    bd.setDatabaseName(arquivo);
    bd.setUser(QString::fromLatin1(kContaBanco));
    bd.setPassword(SenhaContaBanco());
    bd.open();
}

} // namespace

void GestorTest::executa(const QStringList &sqls, const QString &base)
{
    db::Database bd;
    abre(bd, pasta() + base);
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    for (const QString &sql : sqls) {
        q.setSql(sql);
        q.exec();
        q.close();
    }
    tr.commit();
    bd.close();
}

QString GestorTest::valor(const QString &sql, const QString &base)
{
    db::Database bd;
    abre(bd, pasta() + base);
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    q.open();
    const QString v = q.eof() ? QStringLiteral("<nenhuma>") : q.asString(0).trimmed();
    q.close();
    tr.rollback();
    bd.close();
    return v;
}

QStringList GestorTest::textos() const
{
    QStringList t;
    for (const auto &m : mensagens)
        t << m.second;
    return t;
}
