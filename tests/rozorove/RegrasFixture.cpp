/*
 * Loads the reference rows and then the establishment into the test's base, connects the modules,
 * reads the establishment back and turns rule results into comparable strings.
 */
#include "RegrasFixture.h"

#include "uRegras.h"

void RegrasTest::SetUp()
{
    RozoroveTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so the failure has to
    // be checked here.
    if (HasFatalFailure())
        return;
    executaArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/referencia.sql"));
    executaArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/consistencia/estabelecimento.sql"));
    conecta();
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
