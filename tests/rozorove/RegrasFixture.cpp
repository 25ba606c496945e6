#include "RegrasFixture.h"

#include "uRegras.h"

#include <QFile>

void RegrasTest::SetUp()
{
    RozoroveTest::SetUp();
    if (HasFatalFailure())
        return;
    executaArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/referencia.sql"));
    executaArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/consistencia/estabelecimento.sql"));
    conecta();
}

void RegrasTest::executaArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    QStringList comandos;
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
        QString comando = linha.trimmed();
        if (comando.isEmpty() || comando.startsWith(QLatin1String("--")))
            continue;
        if (comando.endsWith(u';'))
            comando.chop(1);
        comandos << comando;
    }
    for (const QString &comando : comandos) {
        try {
            executa(comando);
        } catch (const std::exception &e) {
            // The library's fixture already holds some of the shared
            // reference rows (the municipality, the link type).
            if (!QString::fromUtf8(e.what()).contains(QLatin1String("PRIMARY or UNIQUE")))
                throw;
        }
    }
}

TEstabelecimento RegrasTest::fixture()
{
    return dmConsultas->BuscaEstabelecimento(QString::fromLatin1(kUnidade));
}

TArraytrprax02 RegrasTest::regras(const TEstabelecimento &estabelecimento)
{
    return RozoroveRegrasEstabelecimento(estabelecimento, TEquipe(), true);
}

QStringList RegrasTest::codigos(const TArraytrprax02 &resultado)
{
    QStringList c;
    for (const TTRPRAX02 &r : resultado.Registros)
        c << r.ocorrencia + QLatin1Char('|') + r.identifica;
    return c;
}
