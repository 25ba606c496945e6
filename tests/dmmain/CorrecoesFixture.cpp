/*
 * Gives a test its own copy of the databases, with both data modules connected to it and published
 * through the globals dmMain and dmHistorico. The SQL helpers leave the modules' connections
 * alone: a call opens a short-lived one on the same file, so it sees only what the tested code has
 * committed. Inserts end in executa, which commits before it returns, and reads end in linhas,
 * whose rows valor and conta narrow down.
 */
#include "CorrecoesFixture.h"

#include "Banco.h"
#include "uDlgPadrao.h"
#include "uSchema.h"

#include <QFile>

namespace {

void Abre(db::Database &bd, const QString &arquivo)
{
    testsupport::Banco::Abre(bd, arquivo);
}

void Liga(db::Query &q, correcoes_teste::Valores valores)
{
    for (const auto &v : valores)
        q.setValue(QLatin1String(v.first), v.second);
}

} // namespace

QString correcoes_teste::PastaBasesSemChaves()
{
    return PastaBasesNovas();
}

void CorrecoesTest::SetUp()
{
    ASSERT_TRUE(m_pasta.isValid());
    m_pasta.copyDatabases(correcoes_teste::PastaBasesSemChaves());
    m_pasta.activate();
    // Answers mrOk to messages at once, so no test waits for a click.
    TfrmDlgPadrao::DefineManipuladorMensagem([](int, const QString &) { return mrOk; });
    dm = std::make_unique<TdmMain>();
    dmMain = dm.get();
    for (const auto &b : {std::pair{&dm->ibDbMain, arquivo(false)}, std::pair{&dm->ibDbHistorico, arquivo(true)},
                          std::pair{&dm->ibDbCep, m_pasta.path() + QStringLiteral("CEP.GDB")}})
        Abre(*b.first, b.second);
    dm->DefineUsuario(QStringLiteral("ANA"));
    hist = std::make_unique<TdmHistorico>(*dm);
    dmHistorico = hist.get();
}

void CorrecoesTest::TearDown()
{
    // The history module was built on *dm, so it goes first; the globals are cleared only after
    // both are destroyed. After a failed SetUp the pointers may be empty, which reset accepts.
    hist.reset();
    dm.reset();
    dmHistorico = nullptr;
    dmMain = nullptr;
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    testsupport::ProgramFolder::deactivate();
}

QString CorrecoesTest::arquivo(bool historico) const
{
    // No separator is added, so the folder's path must already end with one.
    return m_pasta.path() + (historico ? QStringLiteral("VOLKH.GDB") : QStringLiteral("VOLK.GDB"));
}

void CorrecoesTest::insere(const char *tabela, correcoes_teste::Valores valores, bool historico)
{
    QStringList colunas, marcas;
    for (const auto &v : valores) {
        colunas << QLatin1String(v.first);
        // Markers reuse the column names, which lets Liga bind by name: columns a and b give "(a,
        // b) values (:a, :b)".
        marcas << u':' + QLatin1String(v.first);
    }
    executa(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(QLatin1String(tabela), colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
            valores, historico);
}

void CorrecoesTest::executa(const QString &sql, correcoes_teste::Valores valores, bool historico)
{
    db::Database bd;
    Abre(bd, arquivo(historico));
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    Liga(q, valores);
    q.exec();
    tr.commit();
}

QStringList CorrecoesTest::linhas(const QString &sql, correcoes_teste::Valores valores, bool historico)
{
    db::Database bd;
    Abre(bd, arquivo(historico));
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    Liga(q, valores);
    q.open();
    QStringList saida;
    while (!q.eof()) {
        QStringList campos;
        for (int i = 0; i < q.fieldCount(); ++i)
            campos << q.asString(i);
        saida << campos.join(u'|');
        q.next();
    }
    return saida;
}

QString CorrecoesTest::valor(const QString &sql, correcoes_teste::Valores valores, bool historico)
{
    const QStringList l = linhas(sql, valores, historico);
    // The marker tells a missing row from a null, which reads as empty text.
    return l.isEmpty() ? QStringLiteral("<nenhuma>") : l.first();
}

int CorrecoesTest::conta(const char *tabela, bool historico)
{
    return valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela)), {}, historico).toInt();
}

QString CorrecoesTest::log() const
{
    QFile f(m_pasta.path() + QStringLiteral("zarvo_erro.log"));
    // A log that was never written reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}
