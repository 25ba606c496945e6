// The competence closing over the fixture base: two closings with rows
// changed, deleted and added between them, the versions they leave, the
// establishments they take, the history consultation of each month, and
// closings interrupted by a failure and run again.
#include "HistoricoFixture.h"

#include "uRotinasProcesso.h"

namespace {

const QString kA = QStringLiteral("unidade_id = '3550302077345'");

struct Esperado {
    const char *tabela;
    const char *filtro;
    QStringList versoes;
};

} // namespace

class FechamentoTest : public HistoricoTest {
protected:
    // The first closing (201509, none closed before) with the fixture
    // establishment validated.
    void primeiro()
    {
        valida();
        // Validated too, but its status says it must be checked again.
        executa(QStringLiteral("update lprax004 set dt_validacao = '%1' where unidade_id = '%2'")
                    .arg(Agora(), QLatin1String(kNaoValidada)));
        ASSERT_TRUE(fecha()) << log().toStdString();
        passaTempo();
    }
    // What the month 201510 changes, then the new consistency run.
    void segundoMes()
    {
        executa({
            QStringLiteral("update lprax004 set r_social = 'Prefeitura Nova' where ") + kA,
            // Bookkeeping and a column never compared: no new version.
            QStringLiteral("update lprax020 set usuario = 'OUTRO', data_atu = current_timestamp, statusmov = '3' "
                           "where ") + kA,
            QStringLiteral("update lprax002 set d_altacomp = 'S', usuario = 'OUTRO' where ") + kA,
            // Changed under keys with an apostrophe and with a date.
            QStringLiteral("update praxgest set email = 'gestor@sp.gov.br'"),
            QStringLiteral("update lprax081 set co_placa = 'XYZ9876' where ") + kA,
            QStringLiteral("update lprax037 set nm_referencia = 'EQUIPE AZUL CLARO' where seq_equipe = '1'"),
            // Deleted while their tables keep other selected rows.
            QStringLiteral("delete from lprax037 where seq_equipe = '2'"),
            QStringLiteral("delete from lprax014 where cod_comis = '02'"),
            // Deleted as the only selected rows of their tables.
            QStringLiteral("delete from lprax065 where ") + kA,
            QStringLiteral("delete from lprax043"),
            QStringLiteral("insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento) values "
                           "('355030', '02', 'NORTE', '2')"),
        });
        const QString u = QString::fromLatin1(kUnidade);
        ASSERT_TRUE(hist->RegistraExclusao(3, QStringLiteral("LPRAX065"), u, QStringLiteral("0000000001"),
                                           QStringLiteral("0000000002"), {}, {}, {}, {}));
        ASSERT_TRUE(hist->RegistraExclusao(3, QStringLiteral("LPRAX043"), QStringLiteral("355030"),
                                           QStringLiteral("0001"), QStringLiteral("1"),
                                           QStringLiteral("0000000000000001"), QStringLiteral("01"),
                                           QStringLiteral("1"), {}));
        valida();
    }
    void verificaSegundo()
    {
        const QStringList um{QStringLiteral("201509-999912")};
        const QStringList mudou{QStringLiteral("201509-201509"), QStringLiteral("201510-999912")};
        const QStringList saiu{QStringLiteral("201509-201510")};
        const Esperado casos[] = {
            {"LPRAX004", "unidade_id = '3550302077345'", mudou},
            {"LPRAX020", "unidade_id = '3550302077345'", um},
            {"LPRAX002", "unidade_id = '3550302077345'", um},
            {"PRAXGEST", "1 = 1", mudou},
            {"LPRAX081", "unidade_id = '3550302077345'", mudou},
            {"LPRAX037", "seq_equipe = '1'", mudou},
            {"LPRAX037", "seq_equipe = '2'", saiu},
            {"LPRAX014", "cod_comis = '01'", um},
            {"LPRAX014", "cod_comis = '02'", saiu},
            {"LPRAX065", "unidade_id = '3550302077345'", saiu},
            {"LPRAX043", "1 = 1", saiu},
            {"LPRAX040", "cd_segmento = '01'", um},
            {"LPRAX040", "cd_segmento = '02'", {QStringLiteral("201510-999912")}},
            {"LPRAX004", "unidade_id <> '3550302077345'", {}},
            {"LPRAX020", "unidade_id <> '3550302077345'", {}},
        };
        for (const Esperado &c : casos)
            EXPECT_EQ(versoes(QLatin1String(c.tabela), QLatin1String(c.filtro)), c.versoes)
                << c.tabela << " " << c.filtro;
        EXPECT_EQ(sobrepostas(), QStringList());
        EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax042"), true), 0);
        // Versions ended by a closing carry its date; the pending close of
        // the team, the exclusion close of the village and the close of the
        // changed establishment alike wrote them today.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax037 where cmpt_fim <> '999912' "
                                       "and dt_hist <> current_date"), true), 0);
        EXPECT_EQ(linhas(QStringLiteral("volkhist"), false).size(), 3);
        EXPECT_EQ(valor(QStringLiteral("select competencia from volkhist where dt_geracao is null")),
                  QStringLiteral("201511"));
    }
};

TEST_F(FechamentoTest, TwoClosingsVersionWhatChangedAndEndWhatWentAway)
{
    primeiro();
    // Only the validated establishment with a status other than '1' went.
    EXPECT_EQ(versoes(QStringLiteral("LPRAX004"), QStringLiteral("1 = 1")), QStringList{"201509-999912"});
    EXPECT_EQ(versoes(QStringLiteral("LPRAX020"), QStringLiteral("unidade_id = '3550302000011'")), QStringList());
    EXPECT_EQ(versoes(QStringLiteral("PRAXGEST"), QStringLiteral("nomegestor = 'SECRETARIA D''ESTADO'")),
              QStringList{"201509-999912"});
    EXPECT_EQ(versoes(QStringLiteral("LPRAX043"), QStringLiteral("1 = 1")), QStringList{"201509-999912"});
    // Every active establishment is to be checked again, the deactivated one is not.
    EXPECT_EQ(valor(QStringLiteral("select list(unidade_id || ':' || statusmov, ',') from "
                                   "(select unidade_id, statusmov from lprax004 order by unidade_id)")),
              QStringLiteral("3550302000011:1,3550302000022:2,3550302077345:1"));
    EXPECT_EQ(valor(QStringLiteral("select usuario from volkhist where competencia = '201509'")),
              QString::fromLatin1(kUsuario));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004 where status is distinct from '1'"), true), 0);

    // Not validated again since the closing: the second closing takes
    // nothing of the establishment and keeps its versions open.
    executa(QStringLiteral("update lprax004 set statusmov = '2' where ") + kA);
    segundoMes();
    executa(QStringLiteral("update lprax004 set dt_validacao = '%1' where ").arg(Agora(-7200)) + kA);
    ASSERT_TRUE(fecha()) << log().toStdString();
    EXPECT_EQ(versoes(QStringLiteral("LPRAX004"), kA), QStringList{"201509-999912"});
    EXPECT_EQ(versoes(QStringLiteral("LPRAX014"), QStringLiteral("cod_comis = '02'")), QStringList{"201509-999912"});
    // The journal still ends the deleted village, at the month closed.
    EXPECT_EQ(versoes(QStringLiteral("LPRAX065"), kA), QStringList{"201509-201510"});
}

TEST_F(FechamentoTest, SecondClosingGivesEachMonthItsValues)
{
    primeiro();
    segundoMes();
    ASSERT_TRUE(fecha()) << log().toStdString();
    verificaSegundo();

    // The history consultation of each month.
    auto consulta = [&](const char *competencia) {
        dm->DefineCompetenciaHistorico(QLatin1String(competencia));
        dm->DefineModoHistorico(true);
        dm->AlternaBaseConsultas(456);
        const TEstabelecimento e = cons->BuscaEstabelecimento(QString::fromLatin1(kUnidade));
        dm->AlternaBaseConsultas(0);
        dm->DefineModoHistorico(false);
        dm->DefineCompetenciaHistorico(QString());
        return std::pair{e.r_social, e.AldeiasPoloBase.size()};
    };
    EXPECT_EQ(consulta("201509"), std::pair(QStringLiteral("Prefeitura de Sao Paulo"), qsizetype(1)));
    EXPECT_EQ(consulta("201510"), std::pair(QStringLiteral("Prefeitura Nova"), qsizetype(1)));
    EXPECT_EQ(consulta("201511"), std::pair(QStringLiteral("Prefeitura Nova"), qsizetype(0)));
}

TEST_F(FechamentoTest, TheProcessRunsTheClosing)
{
    RegistraProcessosHistorico();
    valida();
    QString fechada, aberta;
    ASSERT_TRUE(cons->BuscaCompetenciasFechamento(fechada, aberta));
    dm->DefineCompetenciaAberta(aberta);
    TExecucaoProcesso execucao;
    execucao.Codigo = 7000100;
    ASSERT_TRUE(RotinaProcesso(7000100)(execucao)) << log().toStdString();
    EXPECT_EQ(versoes(QStringLiteral("LPRAX004"), kA), QStringList{"201509-999912"});
    RemoveRotinaProcesso(7000100);
}

// ---------------------------------------------------------------------------
// Closings interrupted by a failure and run again

// Where a failure stops the closing.
enum class Ate {
    Tabelas,    // inside the table loop: the tables before it stay closed
    Exclusoes,  // carrying the journal: nothing of it reached the history
    Competencia // closing the competence: the journal was carried
};

struct Interrupcao {
    const char *nome;
    bool historico;       // where the failure is planted
    const char *cria;     // the statement that plants it
    const char *remove;   // and the one that takes it away
    Ate ate;
};

void PrintTo(const Interrupcao &i, std::ostream *os) { *os << i.nome; }

class InterrupcaoTest : public FechamentoTest, public ::testing::WithParamInterface<Interrupcao> {};

TEST_P(InterrupcaoTest, FailedClosingChangesNothingAndRunsAgainCleanly)
{
    const Interrupcao &c = GetParam();
    primeiro();
    segundoMes();
    executa(QStringLiteral("create exception e_teste 'recusado'"), c.historico);
    executa(QLatin1String(c.cria), c.historico);
    QStringList antes = situacao();

    EXPECT_FALSE(fecha());
    QStringList depois = situacao();
    if (c.ate == Ate::Competencia) {
        // The journal went into the history: the deleted village's version
        // ended, its journal row gone with it.
        EXPECT_EQ(versoes(QStringLiteral("LPRAX065"), kA), QStringList{"201509-201510"});
        EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax042"), true), 0);
        antes = antes.mid(0, 3);
        depois = depois.mid(0, 3);
    }
    EXPECT_EQ(depois, antes) << "volkhist, statuses and the journal as before";
    EXPECT_EQ(sobrepostas(), QStringList());
    EXPECT_TRUE(hist->ErroFechamento.contains(QStringLiteral("pode ser executado novamente")))
        << hist->ErroFechamento.toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("uDmHistorico - FechaCompetencia - 004 - ")));
    if (c.ate == Ate::Tabelas) {
        EXPECT_TRUE(hist->ErroFechamento.contains(QStringLiteral("tabelas gravadas")))
            << hist->ErroFechamento.toStdString();
    }
    if (c.ate == Ate::Exclusoes) {
        // The closes of the journal went back with its removals.
        EXPECT_EQ(versoes(QStringLiteral("LPRAX065"), kA), QStringList{"201509-999912"});
        EXPECT_EQ(versoes(QStringLiteral("LPRAX043"), QStringLiteral("1 = 1")), QStringList{"201509-999912"});
    }

    executa(QLatin1String(c.remove), c.historico);
    ASSERT_TRUE(fecha()) << log().toStdString();
    verificaSegundo();
}

INSTANTIATE_TEST_SUITE_P(
    Fechamento, InterrupcaoTest,
    ::testing::Values(
        Interrupcao{"LookUp", true, "alter table lprax037 add falha_teste computed by (1 / 0)",
                    "alter table lprax037 drop falha_teste", Ate::Tabelas},
        Interrupcao{"StatusMark", true,
                    "create trigger t_teste for lprax020 before update as begin if (new.status = '1' and "
                    "old.status is null) then exception e_teste; end",
                    "drop trigger t_teste", Ate::Tabelas},
        Interrupcao{"Insert", true,
                    "create trigger t_teste for lprax040 before insert as begin exception e_teste; end",
                    "drop trigger t_teste", Ate::Tabelas},
        Interrupcao{"ExclusionClose", true,
                    "create trigger t_teste for lprax065 before update as begin if (new.cmpt_fim <> '999912') "
                    "then exception e_teste; end",
                    "drop trigger t_teste", Ate::Exclusoes},
        Interrupcao{"JournalEmptying", true,
                    "create trigger t_teste for lprax042 before delete as begin exception e_teste; end",
                    "drop trigger t_teste", Ate::Exclusoes},
        Interrupcao{"VolkhistUpdate", false,
                    "create trigger t_teste for volkhist before update as begin exception e_teste; end",
                    "drop trigger t_teste", Ate::Competencia}),
    [](const ::testing::TestParamInfo<Interrupcao> &i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------------------
// The journal's key parts against the history's keys

TEST_F(FechamentoTest, JournalRowsCloseTheVersionOfTheirOwnKey)
{
    primeiro();
    dm->DefineCompetenciaAberta(QStringLiteral("201510"));
    struct Caso {
        const char *linha;      // no_tabela, comp_chv1 .. comp_chv7
        const char *tabela;     // the version expected closed (nullptr: none)
        const char *filtro;
        bool resultado;
        const char *registro;   // what the error log gains ("" nothing)
    };
    const Caso casos[] = {
        // The team tables ignore the establishment in the first part.
        {"'LPRAX037', 'QUALQUER', '355030', '0001', '2', '', '', ''", "LPRAX037", "seq_equipe = '2'", true, ""},
        // A date key goes to the database as the date it names; the
        // table name is taken whatever its case.
        {"'lprax081', '3550302077345', '02/01/2014', '', '', '', '', ''", "LPRAX081", "1 = 1", true, ""},
        {"'LPRAX014', '3550302077345', '99', '', '', '', '', ''", nullptr, nullptr, true, ""},
        {"'LPRAX067', '3550302077345', '', '', '', '', '', ''", nullptr, nullptr, true, ""},
        {"'PRAXGEST', 'SECRETARIA D''ESTADO', '', '', '', '', '', ''", nullptr, nullptr, true,
         "uDmHistorico - ProcessaExclusoesHistorico - 001 - "},
        // A key that does not convert fails: the row must stay journalled.
        {"'LPRAX081', '3550302077345', '31/02/2014', '', '', '', '', ''", nullptr, nullptr, false,
         "uDmHistorico - ProcessaExclusoesHistorico - 001 - "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        executa(QStringLiteral("delete from lprax042"), true);
        executa(QStringLiteral("insert into lprax042 (no_tabela, comp_chv1, comp_chv2, comp_chv3, comp_chv4, "
                               "comp_chv5, comp_chv6, comp_chv7) values (%1)").arg(QLatin1String(c.linha)), true);
        const QString logAntes = log();
        const int abertas = conta(QStringLiteral("select count(*) from lprax037 where cmpt_fim = '999912'"), true)
            + conta(QStringLiteral("select count(*) from lprax081 where cmpt_fim = '999912'"), true)
            + conta(QStringLiteral("select count(*) from lprax014 where cmpt_fim = '999912'"), true);
        hist->bFalha = false;
        dm->DefineModoHistorico(true);
        QString usuario;
        ASSERT_TRUE(dm->IniciaTransacao(usuario));
        dm->ReiniciaConsulta(true);
        hist->qryConsulta1.setSql(QStringLiteral("select * from lprax042"));
        hist->qryConsulta1.open();
        EXPECT_EQ(hist->ProcessaExclusoesHistorico(hist->qryConsulta1.asString(QStringLiteral("no_tabela"))),
                  c.resultado);
        hist->qryConsulta1.close();
        dm->FinalizaTransacao(true);
        dm->ReiniciaConsulta(false);
        dm->DefineModoHistorico(false);
        EXPECT_EQ(hist->bFalha, !c.resultado);
        const int depois = conta(QStringLiteral("select count(*) from lprax037 where cmpt_fim = '999912'"), true)
            + conta(QStringLiteral("select count(*) from lprax081 where cmpt_fim = '999912'"), true)
            + conta(QStringLiteral("select count(*) from lprax014 where cmpt_fim = '999912'"), true);
        if (c.tabela) {
            EXPECT_EQ(versoes(QLatin1String(c.tabela), QLatin1String(c.filtro)), QStringList{"201509-201510"});
            EXPECT_EQ(depois, abertas - 1);
        } else {
            EXPECT_EQ(depois, abertas);
        }
        const QString novo = log().mid(logAntes.size());
        if (*c.registro)
            EXPECT_TRUE(novo.contains(QLatin1String(c.registro))) << novo.toStdString();
        else
            EXPECT_TRUE(novo.isEmpty()) << novo.toStdString();
    }
}

// ---------------------------------------------------------------------------
// What counts as a change against the open version

TEST_F(FechamentoTest, ComparisonTrimsTextAndReadsNullsByTheColumnKind)
{
    primeiro();
    struct Caso {
        const char *tabela;
        const char *muda;     // the registry change after the first closing
        bool alterado;
    };
    const Caso casos[] = {
        {"LPRAX004", "r_social = ' Prefeitura de Sao Paulo  '", false}, // blanks around
        {"LPRAX004", "r_social = 'PREFEITURA DE SAO PAULO'", true},     // letter case
        {"LPRAX020", "usuario = 'OUTRO', statusmov = '3'", false},
        {"LPRAX013", "cpfmroncpd = null", false},         // null against empty text
        {"LPRAX013", "nslarconfm = null", true},          // null against 0
        {"LPRAX002", "qtde_contr = null", false},         // beds: null is 0
        {"LPRAX002", "qtde_contr = 1", true},
        {"LPRAX004", "dt_validacao = '01/01/2001 00:00:00', tp_estab_sempre_aberto = 'N'", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.muda);
        const QString tabela = QLatin1String(c.tabela);
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query muda(&dm->ibDbMain, &tr);
        muda.setSql(QStringLiteral("update %1 set %2 where ").arg(tabela, QLatin1String(c.muda)) + kA);
        muda.exec();
        // The registry row as this transaction sees it, in the closing's cursor.
        db::Query &registro = cons->qryConsulta1;
        registro.close();
        registro.setDatabase(&dm->ibDbMain);
        registro.setTransaction(&tr);
        registro.setSql(QStringLiteral("select * from %1 a where a.").arg(tabela) + kA);
        registro.open();
        ASSERT_FALSE(registro.eof());
        hist->bFalha = false;
        dm->DefineModoHistorico(true);
        QString usuario;
        ASSERT_TRUE(dm->IniciaTransacao(usuario));
        dm->ReiniciaConsulta(true);
        ASSERT_TRUE(hist->ExisteNoHistorico(tabela));
        EXPECT_EQ(hist->RegistroAlterado(tabela), c.alterado);
        EXPECT_FALSE(hist->bFalha);
        hist->qryConsulta1.close();
        dm->FinalizaTransacao(false);
        dm->ReiniciaConsulta(false);
        dm->DefineModoHistorico(false);
        registro.close();
        registro.setTransaction(&dm->ibtConsultas);
        tr.rollback();
    }
}

TEST_F(FechamentoTest, WithoutItsCopyTheClosingDoesNotStart)
{
    valida();
    QString arquivo;
    TdmHistorico::DefineCopiaFechamento([&arquivo](TdmMain &, const QString &a) {
        arquivo = a;
        return false;
    });
    const QStringList antes = situacao();
    EXPECT_FALSE(fecha());
    TdmHistorico::DefineCopiaFechamento({});
    EXPECT_EQ(arquivo, pasta() + QStringLiteral("ZARVO_Compet_201509.zip"));
    EXPECT_EQ(situacao(), antes);
    EXPECT_EQ(versoes(QStringLiteral("LPRAX004"), QStringLiteral("1 = 1")), QStringList());
    EXPECT_TRUE(hist->ErroFechamento.contains(arquivo)) << hist->ErroFechamento.toStdString();
}

TEST_F(FechamentoTest, FirstClosingEndsAChangedVersionTheMonthBefore)
{
    // A version the synchronisation of an empty history left, before any
    // competence was closed.
    executa(QStringLiteral("insert into lprax023 (cod_banco, descricao) values ('001', 'BANCO DO BRASIL')"));
    executa(QStringLiteral("insert into lprax023 (cod_banco, descricao, status, cmpt_ini, cmpt_fim, dt_hist) "
                           "values ('001', 'BANCO ANTIGO', null, '201508', '999912', '2015-08-31')"),
            true);
    valida();
    ASSERT_TRUE(fecha()) << log().toStdString();
    EXPECT_EQ(versoes(QStringLiteral("LPRAX023"), QStringLiteral("1 = 1")),
              (QStringList{"201508-201508", "201509-999912"}));
}

// A December closing opens January of the next year, and the months after
// it close as any other: 11 -> 12 -> 01 -> 02. After each closing the
// module tells the month just closed and the one now open.
TEST_F(FechamentoTest, ClosingsAcrossTheYearsEndGoOnMonthByMonth)
{
    executa({QStringLiteral("delete from volkhist"),
             QStringLiteral("insert into volkhist (competencia, usuario, dt_geracao) values "
                            "('202610', 'ANA', dateadd(-1 day to current_timestamp))"),
             QStringLiteral("insert into volkhist (competencia) values ('202611')")});
    // The copy of the bases is not what these closings are about.
    TdmHistorico::DefineCopiaFechamento([](TdmMain &, const QString &) { return true; });
    const char *const meses[] = {"202611", "202612", "202701", "202702"};
    for (int i = 0; i + 1 < int(std::size(meses)); ++i) {
        SCOPED_TRACE(meses[i]);
        valida();
        ASSERT_TRUE(fecha()) << log().toStdString() << hist->ErroFechamento.toStdString();
        EXPECT_EQ(valor(QStringLiteral("select competencia from volkhist where dt_geracao is null")),
                  QLatin1String(meses[i + 1]));
        EXPECT_EQ(valor(QStringLiteral("select usuario from volkhist where competencia = '%1'")
                            .arg(QLatin1String(meses[i]))),
                  QString::fromLatin1(kUsuario));
        QString fechada, aberta;
        dm->RetornaCompetenciaFechada(fechada);
        dm->RetornaCompetenciaAberta(aberta);
        EXPECT_EQ(fechada, QLatin1String(meses[i]));
        EXPECT_EQ(aberta, QLatin1String(meses[i + 1]));
        passaTempo();
    }
    TdmHistorico::DefineCopiaFechamento({});
    EXPECT_EQ(linhas(QStringLiteral("volkhist"), false).size(), 5);
    // Unchanged since November: its version of then is still the open one.
    EXPECT_EQ(versoes(QStringLiteral("LPRAX004"), kA), QStringList{"202611-999912"});
    EXPECT_EQ(sobrepostas(), QStringList());
}
