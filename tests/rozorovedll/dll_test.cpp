// The shared library as the program uses it: its exports called from a
// program linked to it, on stations with fresh databases.
#include "ConsistentesSql.h"
#include "EstacaoDll.h"

#include <QProcess>
#include <QSet>

namespace {

const QString kE1 = QStringLiteral("3550300000001");
const QString kE2 = QStringLiteral("3550300000002");
const QString kE3 = QStringLiteral("3550300000003");
const QString kE4 = QStringLiteral("3550300000004");
const QString kDesativado = QStringLiteral("3550300000009");

// The registry of the runs: establishments, professionals in every status
// with their links, old rows of the library and the program's own lock of
// function 3003000. The establishments the runs check (E1, E3, E4) and the
// deactivated one are the fixture establishment that the rules find nothing
// in, and every professional has the data the professional rules find
// nothing in; E2, which no criticism run takes, is a bare row that the
// warnings run finds incomplete.
void Registro(const Estacao &e)
{
    consistentes::executaCada(consistentes::comandosReferencias(), [&](const QString &c) { e.executa(c); });
    QStringList sqls;
    const auto estab = [&](const QString &id, const char *status, const char *motivo = "") {
        sqls << consistentes::comandosEstabelecimento(id, QLatin1String(status), QLatin1String(motivo));
    };
    int cpfs = 0;
    const auto prof = [&](const char *id, const char *status) {
        sqls << consistentes::comandoProfissional(QLatin1String(id), QLatin1String(status), ++cpfs);
    };
    const auto vinc = [&](const QString &unidade, const char *profId, const char *status) {
        sqls << QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                               "statusmov) values ('%1', '%2', '225125', '010101', 'S', '%3')")
                    .arg(unidade, QLatin1String(profId), QLatin1String(status));
    };
    estab(kE1, "1");
    sqls << QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, statusmov, "
                           "cd_motivo_desab) values ('%1', '%2', 'POSTO %2', '355030', '1', '')")
                .arg(kE2, kE2.right(7));
    estab(kE3, "3");
    estab(kE4, "2");
    estab(kDesativado, "2", "01");
    // The professionals of E1: one in each status; P5 works only at E2.
    prof("P1", "1");
    prof("P2", "7");
    prof("P3", "2");
    prof("P4", "3");
    prof("P5", "1");
    vinc(kE1, "P1", "1");
    vinc(kE1, "P2", "2");
    vinc(kE1, "P3", "3");
    vinc(kE1, "P4", "7");
    vinc(kE2, "P5", "1");
    vinc(kE3, "P1", "3");
    vinc(kE4, "P3", "1");
    // The rules ask every establishment for a link of a professional.
    vinc(kDesativado, "P4", "1");
    // Rows of earlier runs: E1's go with its run, E2's stay.
    for (const QString &u : {kE1, kE2}) {
        sqls << QStringLiteral("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                               "unidade_no) values ('%1', 'MOD_BAS', 'X', '1', '0001', 'ANTIGA', '')")
                    .arg(u);
        sqls << QStringLiteral("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                               "unidade_no) values ('%1', 'MOD_PROF', 'X', '1', '0002', 'ANTIGA', 'P9')")
                    .arg(u);
        sqls << QStringLiteral("insert into trprax05 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                               "unidade_no) values ('%1', 'MOD_BAS', 'X', '1', '0003', 'ANTIGA', '')")
                    .arg(u);
    }
    sqls << QStringLiteral("insert into trprax05 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                           "unidade_no) values ('%1', 'MOD_PROF', 'X', '1', '0004', 'ANTIGA', 'P5')")
                .arg(kE2);
    sqls << QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario, DtBloqueio) values (3003000, '%1', "
                           "current_date)")
                .arg(QLatin1String(kChaveEstacao));
    e.executa(sqls);
}

QString Estados(const Estacao &e, const char *sql)
{
    return e.coluna(QString::fromLatin1(sql)).join(u' ');
}

QString Unidades(const Estacao &e)
{
    return Estados(e, "select unidade_id || '=' || statusmov from lprax004 order by 1");
}
QString Profissionais(const Estacao &e)
{
    return Estados(e, "select prof_id || '=' || statusmov from lprax018 order by 1");
}
QString Vinculos(const Estacao &e)
{
    return Estados(e, "select unidade_id || ':' || prof_id || '=' || statusmov from lprax021 order by 1");
}
QString Criticas(const Estacao &e)
{
    return Estados(e, "select unidade_id || ':' || nome_mod || ':' || ocorrencia from trprax02 order by 1");
}
QString Advertencias(const Estacao &e)
{
    return Estados(e, "select unidade_id || ':' || nome_mod || ':' || ocorrencia from trprax05 order by 1");
}

bool SemaforoDoPrograma(const Estacao &e)
{
    return e.conta(QStringLiteral("SemaforoFuncoes where CdFuncao = 3003000 and Usuario = '%1'")
                       .arg(QLatin1String(kChaveEstacao)))
           == 1;
}

int LinhaDeBloqueio(const Estacao &e)
{
    return e.conta(QStringLiteral("logconsist where versao = '%1'").arg(QLatin1String(kChaveEstacao)));
}

} // namespace

TEST(Biblioteca, ExportsExactlyTheEightEntryPoints)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral(ROZOROVE_ARQUIVO)});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0);
    QSet<QString> nomes;
    for (const QString &linha : QString::fromLatin1(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        nomes.insert(linha.section(u' ', -1));
    EXPECT_EQ(nomes, (QSet<QString>{QStringLiteral("RozoroveEstabIndivDll"), QStringLiteral("AdverteEstabIndivDll"),
                                    QStringLiteral("RozoroveEquipeDll"), QStringLiteral("RozoroveProfIndivDll"),
                                    QStringLiteral("AdverteProfIndivDll"), QStringLiteral("AbreFormConsist"),
                                    QStringLiteral("AbreFormadvert"), QStringLiteral("VersaoDll")}));
}

TEST(Biblioteca, VersionAndWindows)
{
    Estacao e;
    Registro(e);
    e.marcadores(true, true);
    const Saida s = e.chama(QStringLiteral("versao;abreconsist;abreadvert"));
    ASSERT_EQ(s.status, 0) << s.tudo.toStdString();
    EXPECT_EQ(s.versao, QStringLiteral("3.1.70"));
    EXPECT_EQ(s.janelas, (QStringList{QStringLiteral("Consistência Versão 3.1.70"),
                                      QStringLiteral("Advertência Versão 3.1.70")}));
    EXPECT_TRUE(s.mensagens.isEmpty()) << s.tudo.toStdString();
    EXPECT_EQ(LinhaDeBloqueio(e), 0);
    EXPECT_TRUE(SemaforoDoPrograma(e));

    // With this station's lock row standing, no window opens.
    e.executa(QStringLiteral("insert into logconsist (versao, data) values ('%1', current_date)")
                  .arg(QLatin1String(kChaveEstacao)));
    const Saida b = e.chama(QStringLiteral("abreconsist"));
    EXPECT_TRUE(b.janelas.isEmpty());
    ASSERT_EQ(b.mensagens.size(), 1) << b.tudo.toStdString();
    EXPECT_TRUE(b.mensagens[0].startsWith(QStringLiteral("Aviso \t")));
    EXPECT_EQ(LinhaDeBloqueio(e), 0);
}

// Establishments the rules find nothing in through the run, row by row.
void RodadaDoEstabelecimento(bool cliente)
{
    Estacao e(cliente);
    Registro(e);
    e.marcadores(true, true);
    const Saida s = e.chama(QStringLiteral("estab:") + kE1 + QStringLiteral(";estab:") + kE3
                            + QStringLiteral(";estab:") + kE4);
    ASSERT_EQ(s.status, 0) << s.tudo.toStdString();
    EXPECT_EQ(s.resultados, (QStringList{QStringLiteral("estab:") + kE1 + QStringLiteral(" 1 1"),
                                         QStringLiteral("estab:") + kE3 + QStringLiteral(" 1 1"),
                                         QStringLiteral("estab:") + kE4 + QStringLiteral(" 1 1")}));
    EXPECT_TRUE(s.mensagens.isEmpty()) << s.tudo.toStdString();
    EXPECT_FALSE(s.fimPelaBiblioteca);
    // E1 "1" -> "2"; E3 keeps its "3", E4 its "2"; E2 is not touched.
    EXPECT_EQ(Unidades(e), QStringLiteral("3550300000001=2 3550300000002=1 3550300000003=3 3550300000004=2 "
                                          "3550300000009=2"));
    // Every link of the three becomes "2"; E2's and the deactivated one's
    // stay.
    EXPECT_EQ(Vinculos(e), QStringLiteral("3550300000001:P1=2 3550300000001:P2=2 3550300000001:P3=2 "
                                          "3550300000001:P4=2 3550300000002:P5=1 3550300000003:P1=2 "
                                          "3550300000004:P3=2 3550300000009:P4=1"));
    // E1's professionals in "1" or "7" are checked and become "2"; those in
    // "2" and "3" are not taken; P5 works elsewhere.
    EXPECT_EQ(Profissionais(e), QStringLiteral("P1=2 P2=2 P3=2 P4=3 P5=1"));
    // The run deleted E1's criticism rows of both modules and wrote none;
    // warnings are not its business.
    EXPECT_EQ(Criticas(e), QStringLiteral("3550300000002:MOD_BAS:0001 3550300000002:MOD_PROF:0002"));
    EXPECT_EQ(Advertencias(e), QStringLiteral("3550300000001:MOD_BAS:0003 3550300000002:MOD_BAS:0003 "
                                              "3550300000002:MOD_PROF:0004"));
    EXPECT_EQ(e.conta(QStringLiteral("mensagem")), 1187);
    EXPECT_EQ(LinhaDeBloqueio(e), 0);
    EXPECT_EQ(e.conta(QStringLiteral("logconsist")), 2);
    EXPECT_TRUE(SemaforoDoPrograma(e));
}

TEST(Biblioteca, EstablishmentRunEmbedded)
{
    RodadaDoEstabelecimento(false);
}

TEST(Biblioteca, EstablishmentRunAsClientStationThroughTheServer)
{
    RodadaDoEstabelecimento(true);
}

TEST(Biblioteca, GatesOfTheEstablishmentRun)
{
    Estacao e;
    Registro(e);
    e.registraInsercoesLogConsist();
    const QString rode = QStringLiteral(
        "RODE A ADVERTÊNCIA\tNa Primeira consistência realizada após atualização de  versão ou recuperação de base "
        "de outra versão, torna-se obrigatório   rodar a advertência Completa");
    const QString consista = QStringLiteral(
        "CONSISTA A BASE COMPLETA\tNa Primeira consistência realizada após atualização de  versão ou recuperação de "
        "base de outra versão, torna-se obrigatório consistir  todos os dados da base de dados ou seja opção Todos "
        "e Completa");
    const QString aviso = QStringLiteral("Aviso \tExecute a Advertência . Foi detectada a possibilidade de existir "
                                         "outra consistência aberta nesta máquina Reinicie o VOLK ");
    const QString desabilitado = QStringLiteral(
        "CONSISTÊNCIA\tNão é permitido executar consistência individual  de estabelecimento desabilitado ");
    const struct {
        const char *caso;
        bool advertencia, consistencia, bloqueio;
        QString chamada;
        QString mensagem;     // the caption and text, or the plain text's end
        bool linhaEscrita;    // the run wrote this station's lock row
    } casos[] = {
        {"no warnings marker", false, true, false, QStringLiteral("estab:") + kE1, rode, false},
        {"a stale lock row", true, true, true, QStringLiteral("estab:") + kE1, aviso, false},
        {"no consistency marker", true, false, false, QStringLiteral("estab:") + kE1, consista, true},
        {"blank key", true, true, false, QStringLiteral("estab:   "), QStringLiteral("\tPassagem de Dados Incompleta"),
         true},
        {"deactivated establishment", true, true, false, QStringLiteral("estab:") + kDesativado, desabilitado, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        e.marcadores(c.advertencia, c.consistencia);
        if (c.bloqueio)
            e.executa(QStringLiteral("insert into logconsist (versao, data) values ('%1', current_date)")
                          .arg(QLatin1String(kChaveEstacao)));
        e.executa(QStringLiteral("delete from logconsist_teste"));
        const QString antes = Unidades(e) + Vinculos(e) + Profissionais(e) + Criticas(e);
        const Saida s = e.chama(c.chamada);
        ASSERT_EQ(s.status, 0) << s.tudo.toStdString();
        EXPECT_EQ(s.resultados, QStringList{c.chamada + QStringLiteral(" 0 1")});
        ASSERT_EQ(s.mensagens.size(), 1) << s.tudo.toStdString();
        if (c.mensagem.startsWith(u'\t'))
            EXPECT_TRUE(s.mensagens[0].endsWith(c.mensagem)) << s.mensagens[0].toStdString();
        else
            EXPECT_EQ(s.mensagens[0], c.mensagem);
        // Refused runs change nothing and leave no lock row behind.
        EXPECT_EQ(Unidades(e) + Vinculos(e) + Profissionais(e) + Criticas(e), antes);
        EXPECT_EQ(LinhaDeBloqueio(e), 0);
        const int escritas = e.conta(QStringLiteral("logconsist_teste where versao = '%1'")
                                         .arg(QLatin1String(kChaveEstacao)));
        EXPECT_EQ(escritas, c.linhaEscrita ? 1 : 0);
        EXPECT_TRUE(SemaforoDoPrograma(e));
    }
}

TEST(Biblioteca, OtherRunsAndWarnings)
{
    Estacao e;
    Registro(e);
    // The team export, the professional export and both warnings exports
    // pass no marker gate.
    e.marcadores(false, false);
    const Saida s = e.chama(QStringLiteral("equipe:") + kDesativado + QStringLiteral(",355030,0001,0001;")
                            + QStringLiteral("prof:P5,1;prof:P3,2;advestab:") + kE2 + QStringLiteral(";advprof:P5"));
    ASSERT_EQ(s.status, 0) << s.tudo.toStdString();
    EXPECT_EQ(s.resultados, (QStringList{QStringLiteral("equipe:") + kDesativado + QStringLiteral(",355030,0001,0001 1 1"),
                                         QStringLiteral("prof:P5,1 1 1"), QStringLiteral("prof:P3,2 1 1"),
                                         QStringLiteral("advestab:") + kE2 + QStringLiteral(" 0 1"),
                                         QStringLiteral("advprof:P5 0 1")}));
    EXPECT_TRUE(s.mensagens.isEmpty()) << s.tudo.toStdString();
    // The team run of a deactivated establishment runs; its status is
    // written only while active, its links become "2".
    EXPECT_EQ(Unidades(e), QStringLiteral("3550300000001=1 3550300000002=1 3550300000003=3 3550300000004=2 "
                                          "3550300000009=2"));
    EXPECT_EQ(e.valor(QStringLiteral("select statusmov from lprax021 where unidade_id = '%1'").arg(kDesativado)),
              QStringLiteral("2"));
    // P5 "1" -> "2" as passed; P3 was "2" as passed and is not written.
    EXPECT_EQ(Profissionais(e), QStringLiteral("P1=1 P2=7 P3=2 P4=3 P5=2"));
    // The professional run deleted P5's rows (none in trprax02); the warnings
    // runs deleted E2's and P5's warnings; E2 got those of an establishment
    // without a known postal code, IT infrastructure or opening statement, P5
    // his own (his WUX link at E2, which has no agreement, has neither hours
    // nor an entry date; his postal code is not in the postal-code base, so
    // neither in his municipality), so both answer false; no status moved for
    // them.
    EXPECT_EQ(Criticas(e), QStringLiteral("3550300000001:MOD_BAS:0001 3550300000001:MOD_PROF:0002 "
                                          "3550300000002:MOD_BAS:0001 3550300000002:MOD_PROF:0002"));
    EXPECT_EQ(Advertencias(e), QStringLiteral("3550300000001:MOD_BAS:0003 3550300000002:MOD_BAS:0362 "
                                              "3550300000002:MOD_BAS:0689 3550300000002:MOD_BAS:1182 "
                                              "3550300000002:MOD_PROF:0113 3550300000002:MOD_PROF:0241 "
                                              "3550300000002:MOD_PROF:0278 3550300000002:MOD_PROF:0361 "
                                              "3550300000002:MOD_PROF:0598"));
    EXPECT_EQ(LinhaDeBloqueio(e), 0);
    EXPECT_TRUE(SemaforoDoPrograma(e));

    // A criticism row that names the professional goes with his run.
    e.executa(QStringLiteral("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                             "unidade_no) values ('Sem Vínculo', 'MOD_PROF', 'X', '1', '0091', 'P4', 'P4')"));
    const Saida p = e.chama(QStringLiteral("prof:P4,3"));
    EXPECT_EQ(p.resultados, QStringList{QStringLiteral("prof:P4,3 1 1")});
    EXPECT_EQ(e.conta(QStringLiteral("trprax02 where unidade_no = 'P4'")), 0);
    EXPECT_EQ(Profissionais(e), QStringLiteral("P1=1 P2=7 P3=2 P4=2 P5=2"));
}

TEST(Biblioteca, MissingFileEndsTheHostAfterTheCall)
{
    Estacao e;
    Registro(e);
    e.marcadores(true, true);
    e.remove(QStringLiteral("CEP.GDB"));
    const Saida s = e.chama(QStringLiteral("estab:") + kE1);
    ASSERT_EQ(s.status, 0) << s.tudo.toStdString();
    EXPECT_EQ(s.resultados, QStringList{QStringLiteral("estab:") + kE1 + QStringLiteral(" 0 1")});
    // The missing file is named first; the unconnected run then fails.
    ASSERT_FALSE(s.mensagens.isEmpty()) << s.tudo.toStdString();
    EXPECT_TRUE(s.mensagens[0].contains(QStringLiteral("CEP.GDB"))) << s.mensagens[0].toStdString();
    EXPECT_TRUE(s.fimPelaBiblioteca);
    EXPECT_EQ(Unidades(e), QStringLiteral("3550300000001=1 3550300000002=1 3550300000003=3 3550300000004=2 "
                                          "3550300000009=2"));
}

TEST(Biblioteca, CrossChecksCountOnlyThroughRowsOfTheKey)
{
    Estacao e;
    Registro(e);
    e.marcadores(true, true);
    // E1 has its imaging service 114/001 done by a registered third party
    // (registry number 1234560, listed for the service and valid in the
    // competence) that offers it itself but holds none of the equipment it
    // needs: the outsourced-service check finds E1 whenever it is due for
    // export.
    const QString terceiro = QStringLiteral("3550301234560");
    e.executa(QStringList{
        QStringLiteral("update or insert into nprax018 (codclaserv, codservico, descricao) values ('001', '114', "
                       "'IMAGEM') matching (codclaserv, codservico)"),
        QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, statusmov, cd_motivo_desab) "
                       "values ('%1', '1234560', 'TERCEIRO', '355030', '2', '')")
            .arg(terceiro),
        QStringLiteral("insert into lprax061 (cod_mun, volk, cod_caract, codservico, cod_class) values "
                       "('355030', '1234560', '2', '114', '001')"),
        QStringLiteral("insert into lprax057 (volk, cod_mun, competencia, status_estab) values "
                       "('1234560', '355030', '201509', '1')"),
        QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) "
                       "values ('%1', '114', '2', '001', '1234560', '999')")
            .arg(kE1),
        QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) "
                       "values ('%1', '114', '1', '001', '', '999')")
            .arg(terceiro),
        QStringLiteral("update lprax004 set statusmov = '2' where unidade_id = '%1'").arg(kE1),
    });
    const QString equipe = QStringLiteral("equipe:") + kE1 + QStringLiteral(",355030,0001,0000000001");
    const Saida s = e.chama(QStringLiteral("estab:") + kE4 + QStringLiteral(";estab:") + kE1 + u';' + equipe);
    ASSERT_EQ(s.status, 0) << s.tudo.toStdString();
    EXPECT_EQ(s.resultados, (QStringList{
                                 // The finding is E1's: E4's run stays True.
                                 QStringLiteral("estab:") + kE4 + QStringLiteral(" 1 1"),
                                 // E1's own run finds a row with its key.
                                 QStringLiteral("estab:") + kE1 + QStringLiteral(" 0 1"),
                                 // A team of the criticised E1: no row carries the team's key.
                                 equipe + QStringLiteral(" 1 1"),
                             }));
    // The outsourced service is all the rules find in E1.
    EXPECT_EQ(e.coluna(QStringLiteral("select nome_mod || ':' || ocorrencia from trprax02 where unidade_id = '%1'")
                           .arg(kE1)),
              QStringList{QStringLiteral("MOD_BAS:0552")});
    EXPECT_EQ(e.valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '%1'").arg(kE1)),
              QStringLiteral("1"));
    EXPECT_EQ(LinhaDeBloqueio(e), 0);
    EXPECT_TRUE(SemaforoDoPrograma(e));
}
