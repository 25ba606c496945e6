#include "GestorFixture.h"

#include "Banco.h"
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

void GestorTest::executa(const QStringList &sqls, const QString &base)
{
    testsupport::Banco(pasta() + base).executa(sqls);
}

QString GestorTest::valor(const QString &sql, const QString &base)
{
    return testsupport::Banco(pasta() + base, testsupport::Banco::Aparados).valor(sql);
}

QStringList GestorTest::textos() const
{
    QStringList t;
    for (const auto &m : mensagens)
        t << m.second;
    return t;
}
