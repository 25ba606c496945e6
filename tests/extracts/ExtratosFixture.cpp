#include "ExtratosFixture.h"

#include "Cp1252.h"
#include "PastaPrograma.h"
#include "uDlgPadrao.h"

#include <QDir>
#include <QFile>

void ExtratosTest::SetUp()
{
    ASSERT_TRUE(m_pasta.isValid());
    testsupport::preparaPastaPrograma(m_pasta, "1A2B3C4D");
    TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
        mensagens << Mensagem{tipo, texto};
        return mrOk;
    });
    dm = std::make_unique<TdmMain>();
    testsupport::abreBasesPrograma(*dm, pasta());
    cons = std::make_unique<TdmConsultas>(*dm);
    dmMain = dm.get();
    dmConsultas = cons.get();
}

void ExtratosTest::TearDown()
{
    dmConsultas = nullptr;
    cons.reset();
    dm.reset();
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    testsupport::ProgramFolder::deactivate();
}

void ExtratosTest::executa(const QStringList &sqls)
{
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    for (const QString &sql : sqls) {
        q.setSql(sql);
        q.exec();
    }
    tr.commit();
}

void ExtratosTest::povoa()
{
    QFile f(QStringLiteral(ZARVO_FIXTURES_DIR "/extracts/base.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList comandos;
    for (const QString &comando : QString::fromUtf8(f.readAll()).split(QStringLiteral(";\n"))) {
        QStringList linhas;
        for (const QString &l : comando.split(u'\n'))
            if (!l.trimmed().startsWith(QLatin1String("--")))
                linhas << l;
        const QString sql = linhas.join(u'\n').trimmed();
        if (!sql.isEmpty())
            comandos << sql;
    }
    executa(comandos);
}

QStringList LinhasArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<sem arquivo>")};
    QStringList linhas = platform::fromCp1252(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

QStringList ArquivosDaPasta(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}
