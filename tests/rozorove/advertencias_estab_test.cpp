// The establishment warning rules over the fixture establishment.
#include "RegrasFixture.h"

#include "uRegras.h"

#include "FbDatabase.h"

namespace {

QStringList codigosAdv(const TArraytrprax05 &r)
{
    QStringList c;
    for (const TTRPRAX05 &a : r.Registros)
        c << a.ocorrencia + QLatin1Char('|') + a.identifica;
    return c;
}

} // namespace

class AdvertenciasEstabTest : public RegrasTest {
protected:
    void SetUp() override
    {
        RegrasTest::SetUp();
        if (HasFatalFailure())
            return;
        // The postal codes of the fixture establishment and of its maintainer.
        db::Transaction tr(&dm->ibDbCep);
        tr.start();
        db::Query q(&dm->ibDbCep, &tr);
        for (const char *sql : {"insert into lprax001 (cod_cep, uf, cod_mun) values ('01301000', 'SP', '355030')",
                                "insert into lprax001 (cod_cep, uf, cod_mun) values ('01002020', 'SP', '355030')",
                                "insert into lprax001 (cod_cep, uf, cod_mun) values ('13010000', 'SP', '350950')"}) {
            q.setSql(QString::fromLatin1(sql));
            q.exec();
        }
        tr.commit();
    }

    TArraytrprax05 advertencias(const TEstabelecimento &e) { return AdverteRegrasEstabelecimento(e, true); }
};

TEST_F(AdvertenciasEstabTest, TheFixtureEstablishmentRaisesNoWarning)
{
    const TEstabelecimento e = fixture();
    ASSERT_EQ(e.unidade_id, QString::fromLatin1(kUnidade));
    const TArraytrprax05 r = advertencias(e);
    EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
    EXPECT_FALSE(r.TemAdvertencia);
    EXPECT_EQ(codigosAdv(r), QStringList());
}
