// The establishment save: insert, rewrite and delete compared with golden
// dumps, the value marks of the writers, the key of a new establishment, the
// key change in one transaction, a failure in the middle of a save, the
// journal of removed items and the save with nobody logged in.
#include "CadastrosFixture.h"

// Records are built with designated initialisers: the fields left out are empty on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "uSchema.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

using testsupport::Engine;

namespace {

const QString kChave = QString::fromLatin1(kUnidade);

bool Salva(TDmCadastros &cad, int modo, const TEstabelecimento &e, const QList<TInfoExclusao> *itens = nullptr,
           const QString &anterior = QString(), bool emTransacao = false)
{
    return cad.GravaDadosEstabelecimento(modo, e, emTransacao, itens, false, anterior, false);
}

// The tables of the registry that carry an establishment key.
QStringList TabelasComChave()
{
    QStringList t;
    for (const schema::Tabela &tab : schema::Tabelas()) {
        if (!schema::TabelaNaBase(tab, schema::Base::Principal) || tab.grupo != schema::Grupo::Registro)
            continue;
        for (const schema::Coluna &c : tab.colunas)
            if (QLatin1String(c.nome).compare(QLatin1String("unidade_id"), Qt::CaseInsensitive) == 0)
                t << QString::fromLatin1(tab.nome);
    }
    return t;
}

} // namespace

// --- Insert, rewrite, delete -------------------------------------------------------

TEST_P(CadastrosMotorTest, InsertRewriteAndDeleteLeaveTheRegistryAsTheGoldenDumps)
{
    TEstabelecimento e = EstabelecimentoExemplo();
    ASSERT_TRUE(Salva(*cad, 1, e)) << log().toStdString();
    EXPECT_FALSE(dm->ibtUpdates.active());
    comparaEsperado(QStringLiteral("inclusao.txt"), despejoCadastro());

    // One field changed: every list is emptied and written again, and the
    // row is stamped changed, by the record's user, no longer in use (the
    // mark that this user's Alterar took on this station).
    executa(QStringLiteral("update lprax004 set statusmov = '3', NmUsuarioEmUso = 'TESTE', "
                           "EstacaoEmUso = '1A2B3C4D'"));
    executa(QStringLiteral("update lprax006 set usuario = 'ANTIGO'"));
    e.telefone = QStringLiteral("1144445555");
    ASSERT_TRUE(Salva(*cad, 2, e)) << log().toStdString();
    comparaEsperado(QStringLiteral("alteracao.txt"), despejoCadastro());
    EXPECT_EQ(valor(QStringLiteral("select statusmov || usuario || coalesce(NmUsuarioEmUso, '-') || "
                                   "coalesce(EstacaoEmUso, '-') from lprax004")),
              QStringLiteral("1JOSE--"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax006 where usuario = 'ANTIGO'")), 0);

    ASSERT_TRUE(Salva(*cad, 3, e)) << log().toStdString();
    comparaEsperado(QStringLiteral("exclusao.txt"), despejoCadastro());
    EXPECT_GT(conta(QStringLiteral("select count(*) from lprax042 where no_tabela = 'LPRAX004'"), true), 0);
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

// --- The in-use mark of another user or station --------------------------------------

// The logged-in user is TESTE on station 1A2B3C4D. A rewrite or deletion of
// an establishment that someone else holds writes nothing and names the
// holder; this user's own mark (on this station, or one without a station)
// does not stand in the way.
TEST_P(CadastrosMotorTest, ASaveOverAnEstablishmentSomeoneElseHoldsIsRefusedAndWritesNothing)
{
    ASSERT_TRUE(Salva(*cad, 1, EstabelecimentoExemplo())) << log().toStdString();
    const struct {
        const char *usuario, *estacao;
        bool recusa;
    } marcas[] = {
        {"OUTRO", "0000000B", true}, {"OUTRO", "1A2B3C4D", true}, {"OUTRO", nullptr, true},
        {"TESTE", "0000000B", true}, {"teste", "1A2B3C4D", false}, {"TESTE", nullptr, false},
    };
    for (const auto &m : marcas) {
        for (const int modo : {2, 3}) {
            SCOPED_TRACE(std::string(m.usuario) + " " + (m.estacao ? m.estacao : "-") + " " + std::to_string(modo));
            executa(QStringLiteral("update lprax004 set NmUsuarioEmUso = '%1', EstacaoEmUso = %2")
                        .arg(QLatin1String(m.usuario),
                             m.estacao ? u'\'' + QLatin1String(m.estacao) + u'\'' : QStringLiteral("null")));
            const QString principal = despejoCompleto(false);
            const QString historico = despejoCompleto(true);
            TEstabelecimento e = EstabelecimentoExemplo();
            e.telefone = QStringLiteral("1144445555");
            const bool gravou = Salva(*cad, modo, e);
            EXPECT_EQ(gravou, !m.recusa) << log().toStdString();
            EXPECT_FALSE(dm->ibtUpdates.active());
            if (m.recusa) {
                EXPECT_EQ(despejoCompleto(false).toStdString(), principal.toStdString());
                EXPECT_EQ(despejoCompleto(true).toStdString(), historico.toStdString());
                EXPECT_EQ(cad->UsuarioEmUso(), QLatin1String(m.usuario));
                EXPECT_EQ(cad->EstacaoEmUso(), m.estacao ? QLatin1String(m.estacao) : QString());
                EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros 001 Estabelecimento em uso por ")
                                           + QLatin1String(m.usuario)))
                    << log().toStdString();
            } else {
                EXPECT_TRUE(cad->UsuarioEmUso().isEmpty());
                EXPECT_TRUE(cad->EstacaoEmUso().isEmpty());
                if (modo == 2) {
                    EXPECT_EQ(valor(QStringLiteral("select telefone || coalesce(NmUsuarioEmUso, '-') || "
                                                   "coalesce(EstacaoEmUso, '-') from lprax004")),
                              QStringLiteral("1144445555--"));
                } else {
                    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004")), 0);
                    // Back as it was for the next mark.
                    ASSERT_TRUE(Salva(*cad, 1, EstabelecimentoExemplo())) << log().toStdString();
                }
            }
        }
    }
}

// --- A failure in the middle of a save -------------------------------------------------

TEST_P(CadastrosMotorTest, AFailureInTheMiddleOfASaveLeavesBothDatabasesAsTheyWere)
{
    ASSERT_TRUE(Salva(*cad, 1, EstabelecimentoExemplo()));
    for (const bool trocaChave : {false, true}) {
        SCOPED_TRACE(trocaChave ? "key change" : "same key");
        const QString principal = despejoCompleto(false);
        const QString historico = despejoCompleto(true);

        // The cooperative comes after a dozen inserts; its CBO is unknown.
        TEstabelecimento e = EstabelecimentoExemplo();
        e.Cooperativas[0].cbo = QStringLiteral("999999");
        QString anterior;
        if (trocaChave) {
            e.codmungest = QStringLiteral("350950");
            e.unidade_id = QStringLiteral("3509502077345");
            anterior = kChave;
        }
        EXPECT_FALSE(Salva(*cad, 2, e, nullptr, anterior));
        EXPECT_FALSE(dm->ibtUpdates.active());
        EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros 0025 "))) << log().toStdString();
        EXPECT_EQ(despejoCompleto(false).toStdString(), principal.toStdString());
        EXPECT_EQ(despejoCompleto(true).toStdString(), historico.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, CadastrosMotorTest, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto &info) { return std::string(testsupport::engineName(info.param)); });

TEST_F(CadastrosTest, WithNobodyLoggedInNothingIsWrittenAndNothingJournalled)
{
    ASSERT_TRUE(Salva(*cad, 1, EstabelecimentoExemplo()));
    const QString principal = despejoCompleto(false);
    const QString historico = despejoCompleto(true);
    dm->DefineUsuario(QString());
    const QList<TInfoExclusao> itens{{.no_tabela = "LPRAX006", .comp_chv1 = kChave, .comp_chv2 = "01", .comp_chv3 = "01"}};
    for (const int modo : {1, 2, 3}) {
        SCOPED_TRACE(modo);
        TEstabelecimento e = EstabelecimentoExemplo();
        e.telefone = QStringLiteral("1100000000");
        EXPECT_FALSE(Salva(*cad, modo, e, &itens));
        EXPECT_FALSE(Salva(*cad, modo, e, &itens, QString(), true));
        EXPECT_FALSE(dm->ibtUpdates.active());
    }
    EXPECT_FALSE(cad->GravaDadosGeolocalizacao(kChave, QStringLiteral("1"), QStringLiteral("2"), QString(), QString()));
    EXPECT_EQ(despejoCompleto(false).toStdString(), principal.toStdString());
    EXPECT_EQ(despejoCompleto(true).toStdString(), historico.toStdString());
}

// --- The journal of removed items ---------------------------------------------------

TEST_F(CadastrosTest, RemovedItemsAreJournalledInTheHistoryAndTheSavesTransactionStaysOpen)
{
    ASSERT_TRUE(Salva(*cad, 1, EstabelecimentoExemplo()));
    const QList<TInfoExclusao> itens{{.no_tabela = "LPRAX014", .comp_chv1 = kChave, .comp_chv2 = "02"},
                                     {.no_tabela = "LPRAX008", .comp_chv1 = kChave, .comp_chv2 = "02"}};

    // Joined: what the caller wrote before stays in its transaction, which
    // the journal leaves open, and the caller's commit keeps it all.
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    db::Query q(&dm->ibDbMain, &dm->ibtUpdates);
    q.setSql(QStringLiteral("update lprax004 set cd_motivo_desab = '05'"));
    q.exec();
    TEstabelecimento e = EstabelecimentoExemplo();
    e.cd_motivo_desab = QStringLiteral("05");
    e.fax = QStringLiteral("1199998888");
    ASSERT_TRUE(Salva(*cad, 2, e, &itens, QString(), true)) << log().toStdString();
    ASSERT_TRUE(dm->ibtUpdates.active());
    dm->FinalizaTransacao(true);
    EXPECT_EQ(valor(QStringLiteral("select fax || cd_motivo_desab from lprax004")), QStringLiteral("119999888805"));
    EXPECT_EQ(linhas(QStringLiteral("lprax042"), true),
              QStringList({QStringLiteral("no_tabela=LPRAX008|comp_chv1=3550302077345|comp_chv2=02|comp_chv3=|"
                                          "comp_chv4=|comp_chv5=|comp_chv6=|comp_chv7="),
                           QStringLiteral("no_tabela=LPRAX014|comp_chv1=3550302077345|comp_chv2=02|comp_chv3=|"
                                          "comp_chv4=|comp_chv5=|comp_chv6=|comp_chv7=")}));

    // On its own: the same items again are journalled once.
    ASSERT_TRUE(Salva(*cad, 2, e, &itens)) << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax042"), true), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax035")), 0);
}

// --- Key change ----------------------------------------------------------------------

TEST_F(CadastrosTest, AKeyChangeLeavesEveryRowUnderTheNewKeyWithItsLinkChecksumsRewritten)
{
    ASSERT_TRUE(Salva(*cad, 1, EstabelecimentoExemplo()));
    executa({QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cghoraoutr, "
                            "cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, status, statusmov, checksum, "
                            "usuario) values ('3550302077345', '0000000000000001', '225125', '010101', 'S', 0, 20, "
                            "20, '71', '1234', 'SP', '1', '1', 'velho', 'TESTE')"),
             QStringLiteral("insert into lprax035 (no_tabela, comp_chv1, unidade_id, statusmov, status) values "
                            "('LPRAX021', '0000000000000001', '3550302077345', '1', '2')"),
             QStringLiteral("insert into lprax055 (competencia, cod_mun_gestor, unidade_id, destino, volk) values "
                            "('201509', '355030', '3550302077345', '1', '2077345')")});
    const QString nova = QStringLiteral("3509502077345");
    QMap<QString, int> antes;
    for (const QString &t : TabelasComChave())
        antes[t] = conta(QStringLiteral("select count(*) from %1 where unidade_id = '%2'").arg(t, kChave));

    TEstabelecimento e = EstabelecimentoExemplo();
    e.codmungest = QStringLiteral("350950");
    e.unidade_id = nova;
    ASSERT_TRUE(Salva(*cad, 2, e, nullptr, kChave)) << log().toStdString();
    EXPECT_FALSE(dm->ibtUpdates.active());

    for (const QString &t : TabelasComChave()) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1 where unidade_id = '%2'").arg(t, kChave)), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1 where unidade_id = '%2'").arg(t, nova)), antes[t]);
    }
    EXPECT_GT(antes[QStringLiteral("lprax085")], 0);
    EXPECT_EQ(antes[QStringLiteral("lprax035")], 1);
    EXPECT_EQ(antes[QStringLiteral("lprax055")], 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax081 where unidade_id_central = '%1'").arg(nova)), 1);

    TVinculoProf v;
    v.unidade_id = nova;
    v.prof_id = QStringLiteral("0000000000000001");
    v.cod_cbo = QStringLiteral("225125");
    v.ind_vinc = QStringLiteral("010101");
    v.tp_wux_nao_wux = QStringLiteral("S");
    v.cghoraoutr = QStringLiteral("0");
    v.cg_horaamb = QStringLiteral("20");
    v.cghorahosp = QStringLiteral("20");
    v.conselhoid = QStringLiteral("71");
    v.n_registro = QStringLiteral("1234");
    v.sg_uf_crm = QStringLiteral("SP");
    const QString checksum = valor(QStringLiteral("select checksum from lprax021"));
    EXPECT_NE(checksum, QStringLiteral("velho"));
    EXPECT_EQ(checksum, ChecksumVinculo(v));
}

// --- Keys of new establishments ----------------------------------------------------------

TEST_F(CadastrosTest, ANewKeyIsTheStateTheStationAndTheFirstFreeNumberAfterTheCount)
{
    const QString primeira = cad->NovoUnidadeId();
    EXPECT_EQ(primeira, QStringLiteral("SP1A2B3C4D000000000000000000001"));
    EXPECT_EQ(primeira.size(), 31);

    // One establishment and the candidate after it taken: the next is used.
    ASSERT_TRUE(Salva(*cad, 1, EstabelecimentoExemplo()));
    TEstabelecimento outro = EstabelecimentoExemplo();
    outro.unidade_id = QStringLiteral("SP1A2B3C4D000000000000000000002");
    outro.volk.clear();
    ASSERT_TRUE(Salva(*cad, 1, outro));
    EXPECT_EQ(cad->NovoUnidadeId(), QStringLiteral("SP1A2B3C4D000000000000000000003"));

    // Inside a write the keys written there count.
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    TEstabelecimento terceiro = EstabelecimentoExemplo();
    terceiro.unidade_id = QStringLiteral("SP1A2B3C4D000000000000000000003");
    terceiro.volk.clear();
    ASSERT_TRUE(Salva(*cad, 1, terceiro, nullptr, QString(), true));
    EXPECT_EQ(cad->NovoUnidadeId(), QStringLiteral("SP1A2B3C4D000000000000000000004"));
    dm->FinalizaTransacao(false);
}

TEST_F(CadastrosTest, AnEstablishmentWithoutKeyGetsOneFromItsRegistryNumberOrANewOne)
{
    TEstabelecimento comVolk = EstabelecimentoExemplo();
    comVolk.unidade_id.clear();
    ASSERT_TRUE(Salva(*cad, 1, comVolk));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax006 where unidade_id = '3550302077345'")), 1);

    TEstabelecimento semVolk = EstabelecimentoExemplo();
    semVolk.unidade_id.clear();
    semVolk.volk.clear();
    ASSERT_TRUE(Salva(*cad, 1, semVolk));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004 where unidade_id = 'SP1A2B3C4D000000000000000000002'")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax006 where unidade_id = 'SP1A2B3C4D000000000000000000002'")), 1);
}

// --- Coordinates ---------------------------------------------------------------------

TEST_F(CadastrosTest, TheCoordinatesUpdateChangesOnlyTheFourColumns)
{
    ASSERT_TRUE(Salva(*cad, 1, EstabelecimentoExemplo()));
    executa(QStringLiteral("update lprax004 set statusmov = '3'"));
    const QString antes = linhas(QStringLiteral("lprax004"), false, false).join(u'\n');
    ASSERT_TRUE(cad->GravaDadosGeolocalizacao(kChave, QStringLiteral("-22.9"), QStringLiteral("-47.0"),
                                              QStringLiteral("18/09/2015 11:12:13"), QStringLiteral("ANA")));
    EXPECT_EQ(valor(QStringLiteral("select nu_latitude || ';' || nu_longitude || ';' || dt_atu_geo || ';' || "
                                   "no_usuario_geo || ';' || statusmov || ';' || usuario from lprax004")),
              QStringLiteral("-22.9;-47.0;18/09/2015 11:12:13;ANA;3;JOSE"));
    QString depois = linhas(QStringLiteral("lprax004"), false, false).join(u'\n');
    depois.replace(QStringLiteral("nu_latitude=-22.9|nu_longitude=-47.0|dt_atu_geo=18/09/2015 11:12:13|no_usuario_geo=ANA"),
                   QStringLiteral("nu_latitude=-23.5505|nu_longitude=-46.6333|dt_atu_geo=01/09/2015 10:00:00|no_usuario_geo=JOSE"));
    EXPECT_EQ(depois.toStdString(), antes.toStdString());
}

// --- Keys as parameters -------------------------------------------------------------

TEST_F(CadastrosTest, KeysWithQuotesAreSavedRewrittenAndRenamedAsTheyAre)
{
    TEstabelecimento e = EstabelecimentoExemplo();
    e.unidade_id = QStringLiteral("SP1A2B3C4D'0000000000000000001");
    e.volk.clear();
    ASSERT_TRUE(Salva(*cad, 1, e)) << log().toStdString();
    const QString anterior = e.unidade_id;
    e.unidade_id = QStringLiteral("SP1A2B3C4D'' or ''1''=''1");
    e.fax = QStringLiteral("1100001111");
    ASSERT_TRUE(Salva(*cad, 2, e, nullptr, anterior)) << log().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select unidade_id || '|' || fax from lprax004")),
              QStringLiteral("SP1A2B3C4D'' or ''1''=''1|1100001111"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax006 where unidade_id = 'SP1A2B3C4D'''' or ''''1''''=''''1'")), 1);
    ASSERT_TRUE(cad->GravaDadosGeolocalizacao(e.unidade_id, QStringLiteral("1"), QStringLiteral("2"), QString(), QString()));
    EXPECT_EQ(valor(QStringLiteral("select nu_latitude from lprax004")), QStringLiteral("1"));
}

// --- The establishment's exclusion entry ------------------------------------------------

TEST_F(CadastrosTest, ADeletionWithTheRegistryJournalCarriesTheEstablishmentsEntry)
{
    ASSERT_TRUE(Salva(*cad, 1, EstabelecimentoExemplo()));
    ASSERT_TRUE(cad->GravaDadosEstabelecimento(3, EstabelecimentoExemplo(), false, nullptr, true, QString(), false))
        << log().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select no_tabela || '|' || comp_chv1 || '|' || unidade_id || '|' || no_estab "
                                   "|| '|' || cod_mun || '|' || competencia || '|' || usuario from lprax035")),
              QStringLiteral("LPRAX004|2077345|3550302077345|Hospital  São José |355030|201509|TESTE"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004")), 0);
}

// --- Text the database cannot hold -----------------------------------------------------

// Names typed or pasted in any form: an accented letter written as letter and
// combining accent is stored as the accented letter; a character the
// registry's WIN1252 cannot hold refuses the save, naming the column, and
// nothing is stored, neither on insert nor on a rewrite.
TEST_F(CadastrosTest, ANameIsComposedOrRefusedNamingItsFieldAndNothingIsStoredAltered)
{
    const struct {
        const char *caso;
        QString nome;         // in nome_fanta, which keeps no accent
        QString contrato;     // in the contract's nm_referencia, kept as typed
        const char *fantasia; // stored; null when refused
        const char *referencia;
        const char *campo;    // the field a refusal names
        QString caractere;
    } casos[] = {
        {"composed", QStringLiteral("POSTO SÃO JOÃO"), QStringLiteral("Contrato São João"), "POSTO SAO JOAO",
         "Contrato São João", "", {}},
        {"decomposed", QStringLiteral("POSTO SA\u0303O JOA\u0303O"), QStringLiteral("Contrato Sa\u0303o Joa\u0303o"),
         "POSTO SAO JOAO", "Contrato São João", "", {}},
        {"Polish name", QStringLiteral("ŁÓDŹ"), QStringLiteral("CONTRATO 1"), nullptr, nullptr, "nome_fanta",
         QStringLiteral("Ł")},
        {"Japanese reference", QStringLiteral("POSTO"), QStringLiteral("日本語"), nullptr, nullptr, "nm_referencia",
         QStringLiteral("日")},
    };
    const QString fantasia = QStringLiteral("select nome_fanta from lprax004 where unidade_id = '%1'").arg(kChave);
    const QString referencia = QStringLiteral("select nm_referencia from lprax066 where unidade_id = '%1'").arg(kChave);
    for (const int modo : {1, 2}) {
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.caso) + (modo == 1 ? " on insert" : " on a rewrite"));
            executa(QStringList{QStringLiteral("delete from lprax066"), QStringLiteral("delete from lprax004")});
            if (modo == 2) {
                ASSERT_TRUE(Salva(*cad, 1, EstabelecimentoExemplo()));
            }
            const QString antes = despejoCadastro();
            TEstabelecimento e = EstabelecimentoExemplo();
            e.nome_fanta = c.nome;
            e.Contratos[0].nm_referencia = c.contrato;
            const bool gravou = Salva(*cad, modo, e);
            EXPECT_EQ(cad->CampoRecusado(), QLatin1String(c.campo));
            EXPECT_EQ(cad->CaractereRecusado(), c.caractere);
            if (c.fantasia) {
                EXPECT_TRUE(gravou);
                EXPECT_EQ(valor(fantasia).trimmed(), QString::fromUtf8(c.fantasia));
                EXPECT_EQ(valor(referencia).trimmed(), QString::fromUtf8(c.referencia));
                continue;
            }
            EXPECT_FALSE(gravou);
            EXPECT_EQ(despejoCadastro(), antes) << "nothing stored";
            EXPECT_TRUE(log().contains(QStringLiteral("Parameter %1: the character").arg(QLatin1String(c.campo))))
                << log().toStdString();
        }
    }
}

// --- The history journal of a deletion ----------------------------------------------------

namespace {

// A key part as the journal holds it: trimmed text, a date as the records
// write it.
QString Parte(const db::Query &q, int i)
{
    const QVariant v = q.value(i);
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return q.asString(i).trimmed();
}

// The rows of the query, one "TABLE|part 1|...|part 7" line each; without
// a table name, the query gives it first.
QStringList Entradas(db::Database &bd, const QString &tabela, const QString &sql)
{
    const int n = tabela.isEmpty() ? 8 : 7;
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    q.open();
    QStringList linhas;
    for (; !q.eof(); q.next()) {
        QStringList partes;
        if (!tabela.isEmpty())
            partes << tabela;
        for (int i = 0; i < n; ++i)
            partes << (i < q.fieldCount() ? Parte(q, i) : QString());
        linhas << partes.join(u'|');
    }
    q.close();
    tr.rollback();
    return linhas;
}

} // namespace

// Deleting by registry number takes every row of that number (one per
// managing municipality); the history journal then holds exactly the rows
// the registry held under both keys: what the writers stored (the blank
// complementary address as "999"), not the record's rows that were never
// written (a cooperative code of six characters, the referenced services
// of a blank dialysis module).
TEST_F(CadastrosTest, ADeletionByRegistryNumberJournalsEveryStoredRowOfEveryKey)
{
    TEstabelecimento a = EstabelecimentoExemplo();
    a.Dialise = TDialise{};
    a.Cooperativas << TCooperativa{.unidade_id = kChave, .coop_id = "123456", .cbo = "225125", .usuario = "JOSE"};
    ASSERT_TRUE(Salva(*cad, 1, a)) << log().toStdString();
    TEstabelecimento b = EstabelecimentoExemplo();
    b.codmungest = QStringLiteral("350950");
    b.unidade_id = QStringLiteral("3509502077345");
    ASSERT_TRUE(Salva(*cad, 1, b)) << log().toStdString();
    ASSERT_EQ(conta(QStringLiteral("select count(*) from lprax004 where volk = '2077345'")), 2);
    ASSERT_EQ(conta(QStringLiteral("select count(*) from lprax034 where coop_id = '123456'")), 0);
    ASSERT_EQ(conta(QStringLiteral("select count(*) from lprax019 where indservcom = '1' and unidade_id = '%1'")
                        .arg(kChave)),
              0);

    // A team of the first key with a member, the member's differentiated
    // hours and a municipality served: they go with the establishment too.
    executa({QStringLiteral("insert into lprax018 (prof_id, nome_prof) values ('PROF0001', 'MARIA')"),
             QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id) "
                            "values ('355030', '0001', '1', '%1')")
                 .arg(kChave),
             QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id) "
                            "values ('355030', '0001', '1', 'PROF0001', '%1')")
                 .arg(kChave),
             QStringLiteral("insert into lprax043 (cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer) "
                            "values ('355030', '0001', '1', 'PROF0001', '1', '1')"),
             QStringLiteral("insert into lprax076 (cod_mun, cod_area, seq_equipe, cod_mun_atendido) "
                            "values ('355030', '0001', '1', '350950')")});

    // What the registry holds under the two keys, each row by its key
    // columns in the order of the journal: the establishment's key first
    // for the team, the link's parts as the history reads them.
    const QString chaves = QStringLiteral("('%1', '3509502077345')").arg(kChave);
    QStringList esperadas;
    for (const QString &tabela : TabelasComChave()) {
        const schema::Tabela *t = schema::BuscaTabela(tabela);
        ASSERT_TRUE(t) << tabela.toStdString();
        if (!t->chaveImportacao) {
            // Tables without a known key hold nothing of the fixture.
            EXPECT_EQ(conta(QStringLiteral("select count(*) from %1 where unidade_id in %2").arg(tabela, chaves)), 0)
                << tabela.toStdString();
            continue;
        }
        QString colunas = QLatin1String(t->chaveImportacao);
        if (tabela.compare(QLatin1String("lprax037"), Qt::CaseInsensitive) == 0)
            colunas = QStringLiteral("unidade_id, ") + colunas;
        if (tabela.compare(QLatin1String("lprax021"), Qt::CaseInsensitive) == 0)
            colunas = QStringLiteral("unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc");
        esperadas << Entradas(dm->ibDbMain, tabela.toUpper(),
                              QStringLiteral("select %1 from %2 where unidade_id in %3").arg(colunas, tabela, chaves));
    }
    esperadas << QStringLiteral("LPRAX043|355030|0001|1|PROF0001|1|1|")
              << QStringLiteral("LPRAX076|355030|0001|1|350950|||");
    esperadas.sort();
    ASSERT_GT(esperadas.size(), 80);

    a.telefone = QStringLiteral("1100000000");
    ASSERT_TRUE(Salva(*cad, 3, a)) << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004")), 0);
    for (const QString &tabela : TabelasComChave())
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1 where unidade_id in %2").arg(tabela, chaves)), 0)
            << tabela.toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax043")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax076")), 0);

    QStringList journal = Entradas(dm->ibDbHistorico, QString(),
                                   QStringLiteral("select no_tabela, comp_chv1, comp_chv2, comp_chv3, comp_chv4, "
                                                  "comp_chv5, comp_chv6, comp_chv7 from lprax042"));
    journal.sort();
    EXPECT_EQ(journal, esperadas);
    EXPECT_TRUE(journal.contains(QStringLiteral("LPRAX004|3509502077345||||||")));
    EXPECT_TRUE(journal.contains(QStringLiteral("LPRAX037|%1|355030|0001|1|||").arg(kChave)));
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const QString &l) {
        return l.startsWith(QStringLiteral("LPRAX032|")) && l.endsWith(QStringLiteral("|999|"));
    }));
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}
