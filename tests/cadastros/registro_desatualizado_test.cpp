// Two stations on one server base: a save whose record was loaded before the
// other station saved the same establishment, professional or team is
// refused and writes nothing; marks the system writes by itself hold no save
// back, nor does the editor's own earlier save.
#include "CadastrosFixture.h"

#include <functional>

using testsupport::Engine;

namespace {

const QString kChave = QString::fromLatin1(kUnidade);
const QString kProf = QStringLiteral("0000000000000007");

class RegistroDesatualizadoTest : public ::testing::Test, public CadastrosBase {
protected:
    void SetUp() override
    {
        inicia(Engine::Server);
        ASSERT_TRUE(cad->GravaDadosEstabelecimento(1, EstabelecimentoExemplo(), false, nullptr, false, QString(),
                                                   false))
            << log().toStdString();
        executa(QStringLiteral("update or insert into nprax046 (tp_equipe, ds_equipe) values ('01', 'TIPO 01') "
                               "matching (tp_equipe)"));
        TProfissional p;
        p.prof_id = p.prof_idNovo = kProf;
        p.cpf_prof = QStringLiteral("52998224725");
        p.nome_prof = QStringLiteral("JOÃO DOS SANTOS");
        p.cod_mun = QStringLiteral("355030");
        p.data_atu = QStringLiteral("10/09/2015");
        p.usuario = QStringLiteral("JOSE");
        ASSERT_TRUE(cad->GravaDadosProfissional(1, p, false, false, false, nullptr)) << log().toStdString();
        TEquipe e;
        e.cod_mun = QStringLiteral("355030");
        e.cod_area = QStringLiteral("0001");
        e.unidade_id = kChave;
        e.tp_equipe = QStringLiteral("01");
        e.nm_referencia = QStringLiteral("EQUIPE CENTRO");
        e.data_atu = QStringLiteral("10/03/2024");
        e.usuario = QStringLiteral("JOSE");
        ASSERT_TRUE(cad->GravaDadosEquipe(1, QString(), QString(), QString(), m_seq, e)) << log().toStdString();
    }
    void TearDown() override { encerra(); }

    QString m_seq;
};

TEST_F(RegistroDesatualizadoTest, ASaveOfARecordLoadedBeforeTheOtherStationsSaveIsRefused)
{
    // Each saves the record it loaded, after `entre` ran as the other
    // station; with `segunda` it saves the same record a second time, with
    // the stamp the first save handed back.
    TEstabelecimento estab;
    TProfissional prof;
    TEquipe equipe;
    struct Caso {
        const char *nome;
        std::function<void()> carrega;
        std::function<bool()> grava;
        std::function<void()> proprio; // the stamp of the editor's own save
        QString tabela, onde, coluna;
    };
    const Caso casos[] = {
        {"establishment", [&] { estab = cons->CarregaEstabelecimentoPorId(kChave, 2, false); },
         [&] {
             // As the editor gathers it: under the key it was loaded by.
             estab.unidade_id = kChave;
             estab.nome_fanta = QStringLiteral("NOME DE B");
             return cad->GravaDadosEstabelecimento(2, estab, false, nullptr, false, QString(), false);
         },
         [&] { estab.selo = cad->SeloGravado(); }, QStringLiteral("lprax004"),
         QStringLiteral("unidade_id = '%1'").arg(kChave), QStringLiteral("nome_fanta")},
        {"professional", [&] { prof = cons->CarregaProfissional(kProf, QString(), true, false); },
         [&] {
             prof.nome_prof = QStringLiteral("NOME DE B");
             return cad->GravaProfissionalEditor(2, prof, nullptr, nullptr);
         },
         [&] { prof.selo = cad->SeloGravado(); }, QStringLiteral("lprax018"),
         QStringLiteral("prof_id = '%1'").arg(kProf), QStringLiteral("nome_prof")},
        {"team",
         [&] {
             ASSERT_TRUE(cons->AbreRlEquipes(QStringLiteral("355030"), QStringLiteral("0001"), m_seq, QString()));
             cons->ProximaEquipeRl(equipe);
             TEquipe fim;
             cons->ProximaEquipeRl(fim);
         },
         [&] {
             equipe.nm_referencia = QStringLiteral("NOME DE B");
             equipe.data_atu = QStringLiteral("10/03/2024");
             equipe.usuario = QStringLiteral("JOSE");
             QString n = equipe.seq_equipe;
             return cad->GravaDadosEquipe(2, QStringLiteral("355030"), QStringLiteral("0001"), m_seq, n, equipe);
         },
         [&] { equipe.selo = cad->SeloGravado(); }, QStringLiteral("lprax037"),
         QStringLiteral("cod_mun = '355030' and cod_area = '0001' and seq_equipe = '%1'").arg(m_seq),
         QStringLiteral("nm_referencia")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString le = QStringLiteral("select %1 from %2 where %3").arg(c.coluna, c.tabela, c.onde);
        c.carrega();
        ASSERT_FALSE(valor(le).isEmpty());
        // Station A saves the row after B loaded it.
        executa(QStringLiteral("update %1 set %2 = 'NOME DE A', usuario = 'ANA' where %3").arg(c.tabela, c.coluna, c.onde));
        EXPECT_FALSE(c.grava());
        EXPECT_TRUE(cad->RegistroDesatualizado());
        EXPECT_EQ(valor(le), QStringLiteral("NOME DE A"));
        EXPECT_TRUE(log().contains(QStringLiteral("alterado depois de carregado"))) << log().toStdString();

        // Loaded again: a status mark the other station's check wrote since
        // is no change of the user's, and the editor's own save is not held
        // against its next one.
        c.carrega();
        executa(QStringLiteral("update %1 set statusmov = '3' where %2").arg(c.tabela, c.onde));
        EXPECT_TRUE(c.grava()) << log().toStdString();
        EXPECT_FALSE(cad->RegistroDesatualizado());
        EXPECT_EQ(valor(le), QStringLiteral("NOME DE B"));
        c.proprio();
        EXPECT_TRUE(c.grava()) << log().toStdString();
    }
}

// The map's coordinates are written even when the row changed since the
// editor read it: nothing is refused, so nothing is logged as refused, and
// the editor's stale copy gets no new stamp.
TEST_F(RegistroDesatualizadoTest, TheCoordinatesOfAChangedRowAreWrittenWithoutARefusalInTheLog)
{
    TEstabelecimento estab = cons->CarregaEstabelecimentoPorId(kChave, 2, false);
    ASSERT_FALSE(estab.selo.isEmpty());
    QString selo = estab.selo;
    ASSERT_TRUE(cad->GravaDadosGeolocalizacao(kChave, QStringLiteral("-22.9"), QStringLiteral("-47.0"), QString(),
                                              QStringLiteral("ANA"), &selo))
        << log().toStdString();
    EXPECT_NE(selo, estab.selo);
    executa(QStringLiteral("update lprax004 set nome_fanta = 'NOME DE A' where unidade_id = '%1'").arg(kChave));
    const QString antigo = selo;
    ASSERT_TRUE(cad->GravaDadosGeolocalizacao(kChave, QStringLiteral("-23.5"), QStringLiteral("-46.6"), QString(),
                                              QStringLiteral("ANA"), &selo))
        << log().toStdString();
    EXPECT_EQ(selo, antigo);
    EXPECT_EQ(valor(QStringLiteral("select nu_latitude || ';' || nu_longitude || ';' || nome_fanta from lprax004")),
              QStringLiteral("-23.5;-46.6;NOME DE A"));
    EXPECT_FALSE(log().contains(QStringLiteral("alterado depois de carregado"))) << log().toStdString();
}

} // namespace
