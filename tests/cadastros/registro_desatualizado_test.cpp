// Two stations on one server base: a save whose record was loaded before the
// other station saved the same establishment, professional or team is
// refused and writes nothing; marks the system writes by itself hold no save
// back, nor does the editor's own earlier save. A change the other station
// made only to rows the save rewrites (a link, a team member, a satellite
// row) makes the record just as stale.
#include "CadastrosFixture.h"
#include "uSeloRegistro.h"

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
             ASSERT_TRUE(cons->AbreRlEquipes(QStringLiteral("355030"), QStringLiteral("0001"), m_seq, QString(), true));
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

TEST_F(RegistroDesatualizadoTest, AChangeToRewrittenRowsAloneMakesTheOtherStationsRecordStale)
{
    // The professional gets one link and the team one member, saved as the
    // editors save them.
    {
        TProfissional p = cons->CarregaProfissional(kProf, QString(), true, false);
        TVinculoProf v;
        v.unidade_id = kChave;
        v.prof_id = kProf;
        v.cod_cbo = QStringLiteral("225125");
        v.ind_vinc = QStringLiteral("010101");
        v.tp_wux_nao_wux = QStringLiteral("S");
        v.cg_horaamb = QStringLiteral("20");
        v.dt_entrada = QStringLiteral("05/01/2021");
        v.data_atu = QStringLiteral("10/09/2015");
        v.usuario = QStringLiteral("JOSE");
        p.Vinculos = {v};
        ASSERT_TRUE(cad->GravaProfissionalEditor(2, p, nullptr, nullptr)) << log().toStdString();
        TEquipe e;
        ASSERT_TRUE(cons->AbreRlEquipes(QStringLiteral("355030"), QStringLiteral("0001"), m_seq, QString(), true));
        cons->ProximaEquipeRl(e);
        TEquipe fim;
        cons->ProximaEquipeRl(fim);
        TProfEquipe m;
        m.unidade_id = kChave;
        m.prof_id = kProf;
        m.cod_cbo = QStringLiteral("225125");
        m.ind_vinc = QStringLiteral("010101");
        m.tp_wux_nao_wux = QStringLiteral("S");
        m.microarea = QStringLiteral("01");
        m.dt_entrada = QStringLiteral("05/01/2021");
        m.data_atu = QStringLiteral("10/03/2024");
        m.usuario = QStringLiteral("JOSE");
        e.Profissionais = {m};
        e.data_atu = QStringLiteral("10/03/2024");
        e.usuario = QStringLiteral("JOSE");
        QString n = e.seq_equipe;
        ASSERT_TRUE(cad->GravaDadosEquipe(2, QStringLiteral("355030"), QStringLiteral("0001"), m_seq, n, e))
            << log().toStdString();
    }

    // Station 0 and station 1 each load the record; station 0 changes one
    // rewritten row only and saves the whole record as its editor does, on
    // the same day and as the row's last saver, so that the record's own
    // row is written back as it was.
    TProfissional prof[2];
    TEquipe equipe[2];
    TEstabelecimento estab[2];
    struct Caso {
        const char *nome;
        std::function<void(int)> carrega, muda;
        std::function<bool(int)> grava;
        std::function<QString(int)> selo;
        QString le; // the changed value as stored
    };
    const QString equipeOnde =
        QStringLiteral("cod_mun = '355030' and cod_area = '0001' and seq_equipe = '%1'").arg(m_seq);
    const auto carregaProf = [&](int i) {
        prof[i] = cons->CarregaProfissional(kProf, QString(), true, false);
        ASSERT_EQ(prof[i].Vinculos.size(), 1);
    };
    const auto gravaProf = [&](int i) { return cad->GravaProfissionalEditor(2, prof[i], nullptr, nullptr); };
    const auto seloProf = [&](int i) { return prof[i].selo; };
    const Caso casos[] = {
        {"a link's hours", carregaProf, [&](int i) { prof[i].Vinculos[0].cg_horaamb = QStringLiteral("30"); },
         gravaProf, seloProf, QStringLiteral("select cg_horaamb from lprax021 where prof_id = '%1'").arg(kProf)},
        {"a link's entry date", carregaProf,
         [&](int i) { prof[i].Vinculos[0].dt_entrada = QStringLiteral("06/02/2022"); }, gravaProf, seloProf,
         QStringLiteral("select dt_entrada from lprax068 where prof_id = '%1' and dt_desligamento is null")
             .arg(kProf)},
        {"a team member",
         [&](int i) {
             ASSERT_TRUE(cons->AbreRlEquipes(QStringLiteral("355030"), QStringLiteral("0001"), m_seq, QString(), true));
             cons->ProximaEquipeRl(equipe[i]);
             TEquipe fim;
             cons->ProximaEquipeRl(fim);
             ASSERT_EQ(equipe[i].Profissionais.size(), 1);
         },
         [&](int i) { equipe[i].Profissionais[0].microarea = QStringLiteral("07"); },
         [&](int i) {
             equipe[i].data_atu = QStringLiteral("10/03/2024");
             equipe[i].usuario = QStringLiteral("JOSE");
             QString n = equipe[i].seq_equipe;
             return cad->GravaDadosEquipe(2, QStringLiteral("355030"), QStringLiteral("0001"), m_seq, n, equipe[i]);
         },
         [&](int i) { return equipe[i].selo; }, QStringLiteral("select microarea from lprax038 where ") + equipeOnde},
        {"an establishment's beds",
         [&](int i) {
             estab[i] = cons->CarregaEstabelecimentoPorId(kChave, 2, false);
             ASSERT_EQ(estab[i].Leitos.size(), 1);
         },
         [&](int i) { estab[i].Leitos[0].qtde_exist = QStringLiteral("12"); },
         [&](int i) {
             estab[i].unidade_id = kChave;
             return cad->GravaDadosEstabelecimento(2, estab[i], false, nullptr, false, QString(), false);
         },
         [&](int i) { return estab[i].selo; },
         QStringLiteral("select qtde_exist from lprax002 where unidade_id = '%1'").arg(kChave)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.carrega(0);
        c.carrega(1);
        const QString antes = valor(c.le);
        c.muda(0);
        ASSERT_TRUE(c.grava(0)) << log().toStdString();
        const QString deA = valor(c.le);
        ASSERT_NE(deA, antes);
        // The record's own row is as it was: only the rewritten rows tell.
        EXPECT_EQ(SeloSoRegistro(cad->SeloGravado()), SeloSoRegistro(c.selo(1)));

        const QString recusa = QStringLiteral("alterado depois de carregado");
        const qsizetype recusas = log().count(recusa);
        EXPECT_FALSE(c.grava(1));
        EXPECT_TRUE(cad->RegistroDesatualizado());
        EXPECT_EQ(valor(c.le), deA);
        EXPECT_EQ(log().count(recusa), recusas + 1) << log().toStdString();

        // Loaded again, the record carries station 0's change and saves.
        c.carrega(1);
        EXPECT_TRUE(c.grava(1)) << log().toStdString();
        EXPECT_FALSE(cad->RegistroDesatualizado());
        EXPECT_EQ(valor(c.le), deA);
    }
}

TEST_F(RegistroDesatualizadoTest, TheCoordinatesRenewTheRowsPartOfTheStampAndKeepTheSatellitesAsLoaded)
{
    const QString recusa = QStringLiteral("alterado depois de carregado");
    TEstabelecimento e = cons->CarregaEstabelecimentoPorId(kChave, 2, false);
    const auto grava = [&] {
        e.unidade_id = kChave;
        return cad->GravaDadosEstabelecimento(2, e, false, nullptr, false, QString(), false);
    };
    // Written from the record loaded for alteration: no refusal logged, and
    // the record's next save goes through.
    QString selo = e.selo;
    ASSERT_TRUE(cad->GravaDadosGeolocalizacao(kChave, QStringLiteral("-22.9"), QStringLiteral("-47.0"),
                                              QStringLiteral("18/09/2015 11:12:13"), QStringLiteral("ANA"), &selo));
    EXPECT_EQ(log().count(recusa), 0) << log().toStdString();
    EXPECT_NE(selo, e.selo);
    EXPECT_EQ(SeloSoReescritas(selo), SeloSoReescritas(e.selo));
    e.selo = selo;
    EXPECT_TRUE(grava()) << log().toStdString();
    e.selo = cad->SeloGravado();

    // Another station changes a bed after the load: the coordinates are
    // still written, but the record stays stale.
    executa(QStringLiteral("update lprax002 set qtde_exist = 77 where unidade_id = '%1'").arg(kChave));
    selo = e.selo;
    ASSERT_TRUE(cad->GravaDadosGeolocalizacao(kChave, QStringLiteral("-23.0"), QStringLiteral("-47.1"),
                                              QStringLiteral("19/09/2015 11:12:13"), QStringLiteral("ANA"), &selo));
    e.selo = selo;
    EXPECT_FALSE(grava());
    EXPECT_TRUE(cad->RegistroDesatualizado());
    EXPECT_EQ(valor(QStringLiteral("select qtde_exist from lprax002 where unidade_id = '%1'").arg(kChave)),
              QStringLiteral("77"));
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

namespace {

class SeloPlanoTest : public ::testing::Test, public CadastrosBase {
protected:
    void SetUp() override { inicia(Engine::Embedded); }
    void TearDown() override { encerra(); }
};

} // namespace

// The stamp of a professional reads his links and ended links by an index
// on every load and save: neither table is read whole.
TEST_F(SeloPlanoTest, TheProfessionalsStampReadsByIndex)
{
    db::Transaction tr(&dm->ibDbMain);
    tr.start();
    db::Query q(&dm->ibDbMain, &tr);
    QStringList planos;
    const QString selo = SeloComReescritas(QStringLiteral("X"), "lprax018", {{"prof_id", kProf}},
                                           [&](const QString &sql) -> db::Query & {
                                               q.setSql(sql);
                                               planos << q.plan();
                                               return q;
                                           });
    tr.rollback();
    EXPECT_FALSE(selo.isEmpty());
    ASSERT_EQ(planos.size(), 2);
    for (const QString &plano : std::as_const(planos)) {
        EXPECT_TRUE(plano.contains(QLatin1String("INDEX"))) << qPrintable(plano);
        EXPECT_FALSE(plano.contains(QLatin1String("NATURAL"))) << qPrintable(plano);
    }
    EXPECT_TRUE(planos[1].contains(QLatin1String("LPRAX068_IDX3"))) << qPrintable(planos[1]);
}
