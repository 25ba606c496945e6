// The update pair, the read restart, the postal-code pair, the history mode
// and the switch of the query module's queries, on a connected server
// station.
#include "DmMainFixture.h"

#include "uDmConsultas.h"

class Transacao : public DmMainTest {
protected:
    void SetUp() override
    {
        DmMainTest::SetUp();
        dm = conectaServidor(estacao);
        ASSERT_TRUE(dm && dm->ibDbMain.connected());
        dm->DefineUsuario(QStringLiteral("TESTE"));
    }
    void TearDown() override
    {
        dm.reset();
        DmMainTest::TearDown();
    }
    QString base(const char *arquivo) const { return estacao.pasta() + QLatin1String(arquivo); }
    // Writes a manager row with this municipality through the update pair.
    void gravaGestor(const QString &codMun, bool confirma)
    {
        QString usuario;
        ASSERT_TRUE(dm->IniciaTransacao(usuario));
        ASSERT_EQ(usuario, "TESTE");
        escreveGestor(codMun);
        dm->FinalizaTransacao(confirma);
    }
    // The statement on whichever database the history mode points at.
    void escreveGestor(const QString &codMun)
    {
        db::Query &q = dm->ibtHistoricoUpd.active() ? dm->qryUpdateH : dm->qryUpdates;
        q.setSql(QStringLiteral("insert into PRAXGEST (cod_mun) values (:c)"));
        q.setText(QStringLiteral("c"), codMun);
        q.exec();
    }
    int gestores(const char *arquivo, const QString &codMun)
    {
        return conta(base(arquivo), QStringLiteral("PRAXGEST where cod_mun = '%1'").arg(codMun));
    }

    Estacao estacao;
    std::unique_ptr<TdmMain> dm;
};

TEST_F(Transacao, ASecondBeginDiscardsTheFirstWritesRowsOnEitherDatabase)
{
    for (bool historico : {false, true}) {
        SCOPED_TRACE(historico ? "history" : "registry");
        dm->DefineModoHistorico(historico);
        const char *arquivo = historico ? "VOLKH.GDB" : "VOLK.GDB";
        const char *outro = historico ? "VOLK.GDB" : "VOLKH.GDB";
        const QString perdido = historico ? QStringLiteral("111111") : QStringLiteral("444444");
        const QString gravado = historico ? QStringLiteral("222222") : QStringLiteral("555555");
        const QString desfeito = historico ? QStringLiteral("333333") : QStringLiteral("666666");
        QString usuario;
        ASSERT_TRUE(dm->IniciaTransacao(usuario));
        escreveGestor(perdido);
        ASSERT_TRUE(dm->IniciaTransacao(usuario));
        escreveGestor(gravado);
        dm->FinalizaTransacao(true);
        EXPECT_EQ(gestores(arquivo, perdido), 0);
        EXPECT_EQ(gestores(arquivo, gravado), 1);
        EXPECT_EQ(gestores(outro, gravado), 0);

        gravaGestor(desfeito, false);
        EXPECT_EQ(gestores(arquivo, desfeito), 0);
        EXPECT_FALSE(dm->ibtUpdates.active());
        EXPECT_FALSE(dm->ibtHistoricoUpd.active());
    }
    dm->DefineModoHistorico(false);
}

TEST_F(Transacao, BeginningAWriteEndsTheReadOfTheRegistryOnceAndOfTheHistoryEveryTime)
{
    QString usuario;
    // The registry: the connection's own clean-up was the run's first write,
    // so a read now survives the beginning of a write.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(dm->ConsultaAtiva());
    dm->FinalizaTransacao(true);
    // On a connection opened by other means the first write ends the read;
    // afterwards the update transaction stays the connection's default.
    dm->DesconectaBd();
    dm->ibDbMain.open();
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_FALSE(dm->ConsultaAtiva());
    dm->FinalizaTransacao(true);
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(dm->ConsultaAtiva());
    dm->FinalizaTransacao(true);
    ASSERT_TRUE(dm->ReiniciaConsulta(false));
    dm->ibDbHistorico.open();

    // The history: at every write.
    dm->DefineModoHistorico(true);
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(dm->ReiniciaConsulta(true));
        EXPECT_TRUE(dm->ibtHistoricoCons.active());
        EXPECT_FALSE(dm->ConsultaAtiva()); // the registry's read is not touched
        ASSERT_TRUE(dm->IniciaTransacao(usuario));
        EXPECT_FALSE(dm->ibtHistoricoCons.active()) << vez;
        EXPECT_TRUE(dm->ibtHistoricoUpd.active());
        dm->FinalizaTransacao(true);
        EXPECT_FALSE(dm->ibtHistoricoUpd.active());
    }
    dm->DefineModoHistorico(false);
}

TEST_F(Transacao, TheReadRestartNeverRaisesAndActsOnTheModesDatabase)
{
    EXPECT_TRUE(dm->ReiniciaConsulta(false)); // nothing active: nothing to do
    EXPECT_FALSE(dm->ConsultaAtiva());
    EXPECT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_TRUE(dm->ConsultaAtiva());

    // With the history mode on, the registry's read keeps its state.
    dm->DefineModoHistorico(true);
    EXPECT_TRUE(dm->ReiniciaConsulta(false));
    EXPECT_TRUE(dm->ConsultaAtiva());
    EXPECT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_TRUE(dm->ibtHistoricoCons.active());
    dm->DefineModoHistorico(false);
    EXPECT_TRUE(dm->ReiniciaConsulta(false));
    EXPECT_FALSE(dm->ConsultaAtiva());

    // Disconnected, a restart fails instead of raising, and a write cannot
    // begin: the user name comes back empty.
    dm->DesconectaBd();
    EXPECT_FALSE(dm->ReiniciaConsulta(true));
    EXPECT_TRUE(dm->ReiniciaConsulta(false));
    QString usuario = QStringLiteral("x");
    EXPECT_FALSE(dm->IniciaTransacao(usuario));
    EXPECT_EQ(usuario, "");
    EXPECT_FALSE(dm->IniciaTransacaoCep(usuario));
    EXPECT_EQ(usuario, "");
    EXPECT_FALSE(dm->ReiniciaConsultaCep(true));
    // The history mode needs the history database.
    dm->DefineModoHistorico(true);
    EXPECT_FALSE(dm->ReiniciaConsulta(true));
    EXPECT_FALSE(dm->ibtHistoricoCons.active());
}

TEST_F(Transacao, ThePostalCodePairIgnoresTheHistoryMode)
{
    dm->DefineModoHistorico(true);
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacaoCep(usuario));
    EXPECT_EQ(usuario, "TESTE");
    dm->qryUpdate1Cep.setSql(QStringLiteral("insert into lprax001 (cod_cep, uf) values ('70000000', 'DF')"));
    dm->qryUpdate1Cep.exec();
    // Begun again before the end: the row is gone.
    ASSERT_TRUE(dm->IniciaTransacaoCep(usuario));
    dm->qryUpdate1Cep.setSql(QStringLiteral("insert into lprax001 (cod_cep, uf) values ('70000001', 'DF')"));
    dm->qryUpdate1Cep.exec();
    dm->FinalizaTransacaoCep(true);
    EXPECT_FALSE(dm->ibtHistoricoUpd.active());
    EXPECT_EQ(valor(base("CEP.GDB"), QStringLiteral("select list(cod_cep) from lprax001")), "70000001");

    ASSERT_TRUE(dm->ReiniciaConsultaCep(true));
    dm->qryConsultacep.setSql(QStringLiteral("select uf from lprax001"));
    dm->qryConsultacep.open();
    EXPECT_EQ(dm->qryConsultacep.asString(0), "DF");
    ASSERT_TRUE(dm->ReiniciaConsultaCep(false));
    EXPECT_FALSE(dm->qryConsultacep.isOpen());
    EXPECT_FALSE(dm->ibTCep.active());
    dm->DefineModoHistorico(false);
}

TEST_F(Transacao, TheHistorySwitchRebindsTheQueryModulesQueriesAndClosesThem)
{
    TdmConsultas consultas(*dm);
    dmConsultas = &consultas;
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    consultas.qryConsultaRl1.setSql(QStringLiteral("select cod_mun from PRAXGEST"));
    consultas.qryConsultaRl1.open();
    EXPECT_TRUE(consultas.qryConsultaRl1.isOpen());
    EXPECT_EQ(consultas.QryCons.transaction(), &dm->ibtConsistConsulta);

    EXPECT_TRUE(dm->AlternaBaseConsultas(456));
    EXPECT_FALSE(consultas.qryConsultaRl1.isOpen());
    for (db::Query *q : {&consultas.qryConsulta1, &consultas.qryConsulta4, &consultas.QryCons,
                         &consultas.qryConsultaRl1, &consultas.qryConsultaRl3, &consultas.qryConsUpdate,
                         &consultas.qryConsultaMun, &consultas.qryConsultaAux, &consultas.QryUpdate1}) {
        EXPECT_EQ(q->database(), &dm->ibDbHistorico);
        EXPECT_EQ(q->transaction(), &dm->ibtHistoricoCons);
    }
    ASSERT_TRUE(consultas.IBScript1);
    // Never switched: these stay on the registry (and the postal codes).
    for (db::Query *q : {&consultas.qryConsulta5, &consultas.qryConsultaRl0, &consultas.qryConsultaRlMain,
                         &consultas.qryConsultaRel1, &consultas.qryConsultaRel2})
        EXPECT_EQ(q->database(), &dm->ibDbMain);
    EXPECT_EQ(consultas.qryConsultaCep.database(), &dm->ibDbCep);

    // The switch does not turn on the history mode; reading the history
    // needs both.
    dm->DefineModoHistorico(true);
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    consultas.qryConsulta1.setSql(QStringLiteral("select count(*) from rdb$relation_fields "
                                                 "where rdb$relation_name = 'PRAXGEST' and rdb$field_name = 'CMPT_INI'"));
    consultas.qryConsulta1.open();
    EXPECT_EQ(consultas.qryConsulta1.asInt(0), 1);
    dm->ReiniciaConsulta(false);
    dm->DefineModoHistorico(false);

    EXPECT_TRUE(dm->AlternaBaseConsultas(0));
    for (db::Query *q : {&consultas.qryConsulta2, &consultas.QryCons, &consultas.QryUpdate1}) {
        EXPECT_EQ(q->database(), &dm->ibDbMain);
        EXPECT_EQ(q->transaction(), &dm->ibtConsultas);
    }
    dmConsultas = nullptr;
}

TEST_F(Transacao, ACommitWithNoUpdateTransactionOfTheCurrentModeFailsAndIsLoggedARollbackStaysQuiet)
{
    struct Caso {
        const char *nome;
        bool iniciaHistorico; // mode of the begin (none: nothing begun)
        bool inicia;
        bool terminaHistorico; // mode found by the end
        const char *registro;  // what the log says of it
    };
    const QList<Caso> casos = {
        // A history routine switched on between a registry begin and its end.
        {"registry begin, history end", false, true, true,
         "no modo histórico; a do cadastro está ativa"},
        // An inner routine switched the mode off inside a history write.
        {"history begin, registry end", true, true, false,
         "no modo cadastro; a do histórico está ativa"},
        {"nothing begun", false, false, false, "no modo cadastro"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        for (bool confirma : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (confirma ? ", commit" : ", rollback"));
            const QString codMun = QString::number(530010 + n++);
            dm->DefineModoHistorico(c.iniciaHistorico);
            QString usuario;
            if (c.inicia) {
                ASSERT_TRUE(dm->IniciaTransacao(usuario));
                escreveGestor(codMun);
            }
            dm->DefineModoHistorico(c.terminaHistorico);
            const qsizetype antes = estacao.log().size();
            if (confirma) {
                EXPECT_THROW(dm->FinalizaTransacao(true), db::Error);
                const QString novo = estacao.log().mid(antes);
                EXPECT_TRUE(novo.contains(QStringLiteral("uDmMain - FinalizaTransacao - 001 - Confirmação sem "
                                                         "transação de atualização ativa ")
                                          + QString::fromUtf8(c.registro)))
                    << str(novo);
                if (!QString::fromUtf8(c.registro).contains(QStringLiteral("ativa"))) {
                    EXPECT_FALSE(novo.contains(QStringLiteral("está ativa"))) << str(novo);
                }
            } else {
                EXPECT_NO_THROW(dm->FinalizaTransacao(false));
                EXPECT_EQ(estacao.log().size(), antes);
            }
            // Nothing was committed on either database.
            EXPECT_EQ(gestores("VOLK.GDB", codMun), 0);
            EXPECT_EQ(gestores("VOLKH.GDB", codMun), 0);
            // The caller's own transaction is still there to be ended in its
            // own mode.
            dm->DefineModoHistorico(c.iniciaHistorico);
            EXPECT_EQ((c.iniciaHistorico ? dm->ibtHistoricoUpd : dm->ibtUpdates).active(), c.inicia);
            EXPECT_NO_THROW(dm->FinalizaTransacao(false));
        }
    }
    dm->DefineModoHistorico(false);
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_FALSE(dm->ibtHistoricoUpd.active());
    // A pair in one mode is unchanged.
    gravaGestor(QStringLiteral("539999"), true);
    EXPECT_EQ(gestores("VOLK.GDB", QStringLiteral("539999")), 1);
}

TEST_F(Transacao, TheTableWipeWorksOnTheRegistryAndLeavesNoTransactionOpen)
{
    const QString volk = base("VOLK.GDB"), volkh = base("VOLKH.GDB");
    for (const QString &b : {volk, volkh})
        executa(b, QStringLiteral("insert into PRAXGEST (cod_mun) values ('530010')"));
    // Nobody logged in: the wipe never began and nothing stays open.
    dm->DefineUsuario(QString());
    EXPECT_FALSE(dm->LimpaTabela(QStringLiteral("PRAXGEST")));
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_EQ(conta(volk, QStringLiteral("PRAXGEST")), 1);

    // With the history mode on, the registry's table is the one wiped, and
    // the mode stays for the history routine's next write.
    dm->DefineUsuario(QStringLiteral("TESTE"));
    dm->DefineModoHistorico(true);
    EXPECT_TRUE(dm->LimpaTabela(QStringLiteral("PRAXGEST")));
    EXPECT_EQ(conta(volk, QStringLiteral("PRAXGEST")), 0);
    EXPECT_EQ(conta(volkh, QStringLiteral("PRAXGEST")), 1);
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_FALSE(dm->ibtHistoricoUpd.active());
    gravaGestor(QStringLiteral("530099"), true);
    EXPECT_EQ(gestores("VOLKH.GDB", QStringLiteral("530099")), 1);
    dm->DefineModoHistorico(false);
    EXPECT_EQ(estacao.log(), "");
}

TEST_F(Transacao, AHeldReadOutlastsTheLookUpsRestartsUntilItsLastHolderGoes)
{
    // The number of the read the query module's queries run in.
    db::Query q(&dm->ibDbMain, &dm->ibtConsultas);
    const auto leitura = [&] {
        q.setSql(QStringLiteral("select current_transaction from rdb$database"));
        q.open();
        const QString n = q.asString(0);
        q.close();
        return n;
    };

    // Unheld, every look-up's restart is a new read.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    const QString solta = leitura();
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_NE(leitura(), solta);
    ASSERT_TRUE(dm->ReiniciaConsulta(false));
    EXPECT_FALSE(dm->ConsultaAtiva());

    // Held, the hold begins a read of its own, and the look-ups' restarts
    // and ends (nested holds as well) leave that same read running.
    {
        TConsultaRetida retida(dm.get());
        ASSERT_TRUE(dm->ConsultaAtiva());
        const QString una = leitura();
        for (int vez = 0; vez < 3; ++vez) {
            EXPECT_TRUE(dm->ReiniciaConsulta(true));
            EXPECT_EQ(leitura(), una) << vez;
            EXPECT_TRUE(dm->ReiniciaConsulta(false));
            EXPECT_TRUE(dm->ConsultaAtiva()) << vez;
        }
        {
            TConsultaRetida interna(dm.get());
            EXPECT_EQ(leitura(), una);
        }
        EXPECT_TRUE(dm->ConsultaAtiva());
        EXPECT_EQ(leitura(), una);
        // A read that ended under the hold (a write on a connection whose
        // first write ends the read) begins again at the next look-up.
        dm->ibtConsultas.rollback();
        EXPECT_TRUE(dm->ReiniciaConsulta(true));
        EXPECT_TRUE(dm->ConsultaAtiva());
    }
    // The last holder gone, the read is over and restarts work as before.
    EXPECT_FALSE(dm->ConsultaAtiva());
    EXPECT_TRUE(dm->RetemConsulta(false)); // a release without a hold does nothing
    EXPECT_FALSE(dm->ConsultaAtiva());
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    const QString depois = leitura();
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_NE(leitura(), depois);
    EXPECT_TRUE(dm->ReiniciaConsulta(false));
}
