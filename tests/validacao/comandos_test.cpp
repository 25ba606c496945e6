// The establishment editor's Consistência and Advertência, end to end with
// the consistency library: the gates in their order, the lock of 3003000
// taken and always removed, the save first by the operation, the status
// the library comes back with and the box of criticism 0500.
#include "ComandosFixture.h"

#include "GravacaoFixture.h"
#include "uDlgPadrao.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
const QString kPergunta = QStringLiteral(
    "Para executar este procedimento seus dados precisam ser verificados e gravados.\rProsseguir ?");
const QString kGravado = QStringLiteral("Gravação efetuada.");
const QString kErroGravar = QStringLiteral("Erro ao gravar dados.");
const QString kTexto0500 = kAtencao + QStringLiteral(
    "Neste VOLK existem Equipes com profissionais lançados simultaneamente em Equipes de outro(s) "
    "estabelecimento(s) ainda não consistidos (critica 0500). Para consistir este VOLK é necessário executar a "
    "Consistência Completa.");

const QColor kVerde(0, 128, 0);
const QColor kVermelho(255, 0, 0);

} // namespace

using Comandos = ComandosTest;

TEST_F(Comandos, ConsistenciaInAlterarSavesRunsTheLibraryAndShowsConsistent)
{
    NA_COPIA_DO_PROGRAMA();
    marcadores();
    baseSamuAtual();
    const QString chave = abreExemplo(2);
    ASSERT_EQ(f->OperacaoAtual(), 2);
    registraBloqueios();
    executa(QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = '%1'").arg(chave));
    Digita(f->edtNomeFantasia, QStringLiteral("HOSPITAL CONSISTIDO"));
    f->pageCtrlModulos->setCurrentIndex(2);
    mensagens.clear();
    QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);

    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.first(), qMakePair(4, kPergunta));
    EXPECT_EQ(mensagens.size(), 1) << textos().join(u'|').toStdString();
    EXPECT_FALSE(textos().contains(kGravado)) << "the command's save shows no success box";
    EXPECT_FALSE(textos().contains(kErroGravar)) << textos().join(u'|').toStdString() << log().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select nome_fanta from lprax004 where unidade_id = '%1'").arg(chave)).trimmed(),
              QStringLiteral("HOSPITAL CONSISTIDO"));
    // The library's own run wrote the status; the panel shows it.
    EXPECT_EQ(statusmov(chave), QStringLiteral("2"));
    EXPECT_EQ(f->paStatusMov->text(), QStringLiteral("Consistido"));
    EXPECT_EQ(f->CorStatusMov(), kVerde);
    // The lock was taken by this station and is gone, and so is the
    // library's row of this station.
    const QStringList tomados = bloqueiosTomados();
    ASSERT_EQ(tomados.size(), 1) << tomados.join(u' ').toStdString();
    EXPECT_TRUE(tomados.first().startsWith(QStringLiteral("3003000:"))) << tomados.first().toStdString();
    EXPECT_EQ(semaforos(), QString());
    EXPECT_EQ(linhasLogConsist(), 0);
    // The user goes on altering it, from the first pages.
    EXPECT_EQ(f->OperacaoAtual(), 2);
    EXPECT_FALSE(f->FExecutandoComando);
    EXPECT_TRUE(f->toolBtnAux2->isEnabled());
    EXPECT_TRUE(f->paToolbar->isEnabled());
    EXPECT_EQ(f->pageCtrlModulos->currentIndex(), 0);
    EXPECT_EQ(f->pgCtrlModBas->currentIndex(), 0);
}

TEST_F(Comandos, TheGatesRefuseInOrderWithTheirBoxAndHoldNoLock)
{
    NA_COPIA_DO_PROGRAMA();
    marcadores();
    registraBloqueios();
    const QString chave = abreExemplo(2);
    executa(QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = '%1'").arg(chave));
    const QString janela = QStringLiteral("insert into logconsist (versao, data) values ('%1', current_date)")
                               .arg(chaveLogConsist());
    const QString outraEstacao =
        QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario, DtBloqueio) values (3001000, 'FFFF0000', "
                       "current_date)");
    const QString baseAntiga = QStringLiteral("update cprax001 set dt_ultima_atualizacao = '' where codigo_arquivo = '03'");
    const struct {
        const char *caso;
        bool consistencia;
        QStringList antes;
        QString texto; // the whole box, or its beginning when it ends in "..."
    } casos[] = {
        {"a consistency window of this station", true, {janela},
         kAtencao + QStringLiteral("Já existe uma janela de consistência em aberto.")},
        {"a window of this station, warnings", false, {janela},
         kAtencao + QStringLiteral("Já existe uma janela de advertência ou consistência em aberto.")},
        {"another station's lock", true, {outraEstacao},
         kAtencao + QStringLiteral("Banco de dados bloqueado por outro usuário no momento.")},
        {"another station's lock, warnings", false, {outraEstacao},
         kAtencao + QStringLiteral("Banco de dados bloqueado por outro usuário no momento.")},
        {"both: the window first", true, {janela, outraEstacao},
         kAtencao + QStringLiteral("Já existe uma janela de consistência em aberto.")},
        {"an outdated base of the mobile units", true, {baseAntiga, janela},
         kAtencao + QStringLiteral("O Arquivo de \"...")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        baseSamuAtual();
        executa(QStringList{QStringLiteral("delete from logconsist where versao = '%1'").arg(chaveLogConsist()),
                            QStringLiteral("delete from SemaforoFuncoes"), QStringLiteral("delete from semaforo_teste")});
        executa(c.antes);
        executa(QStringLiteral("delete from semaforo_teste"));
        mensagens.clear();
        QToolButton *botao = c.consistencia ? f->toolBtnAux2 : f->toolBtnAux3;
        QTest::mouseClick(botao, Qt::LeftButton);
        ASSERT_EQ(mensagens.size(), 1) << textos().join(u'|').toStdString();
        EXPECT_EQ(mensagens[0].first, 3);
        if (c.texto.endsWith(QStringLiteral("...")))
            EXPECT_TRUE(mensagens[0].second.startsWith(c.texto.chopped(3))) << mensagens[0].second.toStdString();
        else
            EXPECT_EQ(mensagens[0].second, c.texto);
        EXPECT_EQ(bloqueiosTomados(), QStringList()) << "no lock is taken";
        EXPECT_EQ(statusmov(chave), QStringLiteral("1")) << "nothing was saved or checked";
        EXPECT_FALSE(f->FExecutandoComando);
        EXPECT_TRUE(botao->isEnabled());
        EXPECT_EQ(f->OperacaoAtual(), 2);
    }
    // The warnings take no web-base step.
    executa(QStringList{QStringLiteral("delete from logconsist where versao = '%1'").arg(chaveLogConsist()),
                        QStringLiteral("delete from SemaforoFuncoes"), QStringLiteral("delete from semaforo_teste"),
                        baseAntiga});
    mensagens.clear();
    QTest::mouseClick(f->toolBtnAux3, Qt::LeftButton);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.first(), qMakePair(4, kPergunta));
    EXPECT_EQ(bloqueiosTomados().size(), 1);
    EXPECT_EQ(semaforos(), QString());
}

TEST_F(Comandos, ALockThatCannotBeTakenStopsTheCommand)
{
    NA_COPIA_DO_PROGRAMA();
    marcadores();
    baseSamuAtual();
    const QString chave = abreExemplo(2);
    executa(QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = '%1'").arg(chave));
    // The database refuses this station's lock row.
    executa(QStringLiteral("create exception e_bloqueio_teste 'bloqueio recusado pelo teste'"));
    executa(QStringLiteral("create trigger t_bloqueio_teste for semaforofuncoes before insert as begin "
                           "if (new.cdfuncao = 3003000) then exception e_bloqueio_teste; end"));
    mensagens.clear();
    QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(), qMakePair(2, QStringLiteral("Falha ao obter acesso exclusivo ao banco de dados.")))
        << textos().join(u'|').toStdString();
    EXPECT_FALSE(textos().contains(kPergunta));
    EXPECT_EQ(statusmov(chave), QStringLiteral("1"));
    EXPECT_EQ(semaforos(), QString());
    EXPECT_FALSE(f->FExecutandoComando);
    EXPECT_TRUE(f->toolBtnAux2->isEnabled());
}

TEST_F(Comandos, CancelarToTheQuestionRemovesTheLockAndChecksNothing)
{
    NA_COPIA_DO_PROGRAMA();
    marcadores();
    baseSamuAtual();
    const QString chave = abreExemplo(2);
    registraBloqueios();
    executa(QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = '%1'").arg(chave));
    const QString painel = f->paStatusMov->text();
    Digita(f->edtNomeFantasia, QStringLiteral("HOSPITAL NAO GRAVADO"));
    mensagens.clear();
    respostas = {2};
    QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);
    EXPECT_EQ(mensagens, (QList<QPair<int, QString>>{qMakePair(4, kPergunta)}));
    EXPECT_NE(valor(QStringLiteral("select nome_fanta from lprax004 where unidade_id = '%1'").arg(chave)).trimmed(),
              QStringLiteral("HOSPITAL NAO GRAVADO"));
    EXPECT_EQ(statusmov(chave), QStringLiteral("1"));
    EXPECT_EQ(f->paStatusMov->text(), painel);
    EXPECT_EQ(bloqueiosTomados().size(), 1);
    EXPECT_EQ(semaforos(), QString()) << "the lock is removed";
    EXPECT_TRUE(f->toolBtnAux2->isEnabled());
    EXPECT_FALSE(f->FExecutandoComando);
    EXPECT_EQ(f->OperacaoAtual(), 2);
}

TEST_F(Comandos, ConsultarChecksTheStoredEstablishmentWithoutTheQuestion)
{
    NA_COPIA_DO_PROGRAMA();
    marcadores();
    baseSamuAtual();
    const QString chave = abreExemplo(4);
    ASSERT_EQ(f->OperacaoAtual(), 4);
    executa(QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = '%1'").arg(chave));
    mensagens.clear();
    QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
    EXPECT_EQ(statusmov(chave), QStringLiteral("2"));
    EXPECT_EQ(f->paStatusMov->text(), QStringLiteral("Consistido"));
    EXPECT_EQ(f->CorStatusMov(), kVerde);
    EXPECT_EQ(semaforos(), QString());
    EXPECT_EQ(f->OperacaoAtual(), 4);
}

TEST_F(Comandos, WithoutAnOperationTheLockIsOnlyTakenAndRemoved)
{
    NA_COPIA_DO_PROGRAMA();
    marcadores();
    baseSamuAtual();
    registraBloqueios();
    TEstabelecimento e = ExemploValido();
    e.cd_motivo_desab = QStringLiteral("01");
    e.statusmov = QStringLiteral("1");
    const QString chave = gravaValido(e);
    // An Alterar refused for a deactivated establishment leaves it held
    // with no operation.
    abre(2, chave);
    ASSERT_EQ(f->OperacaoAtual(), 0);
    ASSERT_EQ(f->FEstabelecimento.unidade_id, chave);
    mensagens.clear();
    for (QToolButton *botao : {f->toolBtnAux2, f->toolBtnAux3}) {
        executa(QStringLiteral("delete from semaforo_teste"));
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
        EXPECT_EQ(bloqueiosTomados().size(), 1) << botao->objectName().toStdString();
        EXPECT_EQ(semaforos(), QString());
        EXPECT_EQ(statusmov(chave), QStringLiteral("1")) << "no check ran";
        EXPECT_TRUE(botao->isEnabled());
    }
}

TEST_F(Comandos, WithoutAnEstablishmentKeyNothingHappens)
{
    NA_COPIA_DO_PROGRAMA();
    marcadores();
    registraBloqueios();
    gravaValido(ExemploValido());
    // A fresh editor, and an Incluir before its first save.
    for (int passo = 0; passo < 2; ++passo) {
        SCOPED_TRACE(passo);
        if (passo == 1)
            QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
        mensagens.clear();
        QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);
        QTest::mouseClick(f->toolBtnAux3, Qt::LeftButton);
        EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
        EXPECT_EQ(bloqueiosTomados(), QStringList());
        EXPECT_EQ(f->OperacaoAtual(), passo == 1 ? 1 : 0);
    }
}

TEST_F(Comandos, AnOutsourcedServiceFindingShowsNotApproved)
{
    NA_COPIA_DO_PROGRAMA();
    marcadores();
    baseSamuAtual();
    const QString chave = gravaValido(ExemploValido());
    // Its imaging service 114/001 is done by a registered third party that
    // offers it itself but holds none of the equipment it needs.
    executa(QStringList{
        QStringLiteral("update or insert into nprax018 (codclaserv, codservico, descricao) values ('001', '114', "
                       "'IMAGEM') matching (codclaserv, codservico)"),
        QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, statusmov, cd_motivo_desab) "
                       "values ('3550300000007', '0000007', 'TERCEIRO', '355030', '2', '')"),
        QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) "
                       "values ('%1', '114', '2', '001', '0000007', '999')")
            .arg(chave),
        QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) "
                       "values ('3550300000007', '114', '1', '001', '', '999')"),
    });
    abre(4, chave);
    mensagens.clear();
    QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);
    EXPECT_FALSE(textos().contains(kTexto0500)) << textos().join(u'|').toStdString();
    EXPECT_EQ(f->paStatusMov->text(), QStringLiteral("Não aprovado"));
    EXPECT_EQ(f->CorStatusMov(), kVermelho);
    EXPECT_EQ(statusmov(chave), QStringLiteral("1"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from trprax02 where unidade_id = '%1' and ocorrencia = '0552'")
                        .arg(chave)),
              1);
    EXPECT_EQ(semaforos(), QString());
}

TEST_F(Comandos, ACriticism0500ShowsItsBoxBeforeTheStatus)
{
    NA_COPIA_DO_PROGRAMA();
    marcadores();
    baseSamuAtual();
    const QString chave = gravaValido(ExemploValido());
    // The team's own codes are not this test's business (its other rows
    // need not exist); but the run looks across teams only when the
    // establishment and its teams are consistent, so the team's rules find
    // nothing in it: a valid team code, no preceptor and no associated
    // dental unit, and its agent is a professional of the registry.
    ASSERT_TRUE(dm->ExcluiFKs());
    // A community health agent of a consistent minimum team of this
    // establishment is also in a team of establishment 0000002, which holds
    // no consistent team with him.
    insere("lprax037", {{"cod_mun", "355030"}, {"cod_area", "0099"}, {"seq_equipe", "00000099"},
                        {"co_equipe", "0000001015"}, {"unidade_id", "3550302077345"}, {"nm_referencia", "ESF DO TESTE"},
                        {"statusmov", "2"}, {"dt_desativacao", nullptr}, {"cd_tp_desativ", nullptr},
                        {"co_prof_wux_preceptor", nullptr}, {"co_volk_preceptor", nullptr}, {"co_volk_uom", nullptr}});
    executa(QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_mun, status, statusmov, usuario) "
                           "values ('0000000000000500', '00000000500', 'AGENTE DO TESTE', '355030', '1', '2', 'TESTE')"));
    insere("lprax038", {{"cod_mun", "355030"}, {"cod_area", "0099"}, {"seq_equipe", "00000099"},
                        {"prof_id", "0000000000000500"}, {"unidade_id", "3550302077345"}, {"cod_cbo", "223293"},
                        {"fl_equipeminima", "1"}, {"dt_desligamento", nullptr}, {"volk_outraequipe", "0000002"}});
    ASSERT_EQ(chave, QStringLiteral("3550302077345"));
    abre(4, chave);
    QStringList painelNaCaixa;
    TfrmDlgPadrao::DefineManipuladorMensagem([&](int tipo, const QString &texto) {
        mensagens << qMakePair(tipo, texto);
        painelNaCaixa << f->paStatusMov->text();
        return int(mrOk);
    });
    mensagens.clear();
    QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);
    const int i = textos().indexOf(kTexto0500);
    ASSERT_GE(i, 0) << textos().join(u'|').toStdString();
    EXPECT_EQ(mensagens[i].first, 3);
    EXPECT_EQ(painelNaCaixa[i], QStringLiteral("Consistindo...")) << "the box comes before the status";
    EXPECT_EQ(f->paStatusMov->text(), QStringLiteral("Não aprovado"));
    EXPECT_EQ(semaforos(), QString());
}

TEST_F(Comandos, AdvertenciaRunsTheWarningsAndShowsNoStatus)
{
    NA_COPIA_DO_PROGRAMA();
    marcadores();
    registraBloqueios();
    const QString chave = gravaValido(ExemploValido());
    executa(QStringList{
        QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = '%1'").arg(chave),
        QStringLiteral("insert into trprax05 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                       "unidade_no) values ('%1', 'MOD_BAS', 'X', '1', '0003', 'ANTIGA', '')")
            .arg(chave)});
    abre(4, chave);
    const QString painel = f->paStatusMov->text();
    ASSERT_EQ(painel, QStringLiteral("Não aprovado"));
    mensagens.clear();
    QTest::mouseClick(f->toolBtnAux3, Qt::LeftButton);
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'|').toStdString();
    // The library's warnings run replaced the old warning by the rows its
    // establishment rules raise.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from trprax05 where unidade_id = '%1' and identifica = 'ANTIGA'")
                        .arg(chave)),
              0);
    EXPECT_GT(conta(QStringLiteral("select count(*) from trprax05 where unidade_id = '%1'").arg(chave)), 0);
    // They are the establishment's own rows and its professionals' rows.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from trprax05 where unidade_id = '%1' and "
                                   "(nome_mod not in ('MOD_BAS', 'MOD_PROF') or status <> '1')")
                        .arg(chave)),
              0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from trprax05 where unidade_id = '%1' and nome_mod = 'MOD_PROF' "
                                   "and unidade_no not in (select prof_id from lprax021 where unidade_id = '%1')")
                        .arg(chave)),
              0);
    EXPECT_EQ(f->paStatusMov->text(), painel);
    EXPECT_EQ(statusmov(chave), QStringLiteral("1"));
    EXPECT_EQ(bloqueiosTomados().size(), 1);
    EXPECT_EQ(semaforos(), QString());
    EXPECT_TRUE(f->toolBtnAux3->isEnabled());
}

// After a first Gravar of an Incluir failed, the form holds the provisional
// key of a row that was never stored: the command saves it as an inclusion
// and only then goes on as an alteration.
TEST_F(Comandos, AfterAFailedInclusionTheCommandSavesItAsAnInclusion)
{
    NA_COPIA_DO_PROGRAMA();
    marcadores();
    executa(QStringList{QStringLiteral("create table falha_teste (n integer)"),
                        QStringLiteral("create exception e_falha_teste 'gravacao recusada pelo teste'")});
    executa(QStringLiteral("create trigger t_falha_teste for lprax004 before insert as begin "
                           "if (exists(select 1 from falha_teste)) then exception e_falha_teste; end"));
    // The rules ask an establishment for one professional at least: his
    // link is written with the row the inclusion stores.
    executa(QStringLiteral("create trigger t_vinculo_teste for lprax004 after insert as begin "
                           "insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, statusmov) "
                           "values (new.unidade_id, '0000000000000001', '225125', '010101', '1', '1'); end"));
    const QString provisoria = cad->NovoUnidadeId();
    // A manager that does not send the national base: a new establishment
    // may go without a number, under a provisional key.
    TGestor gestor;
    cons->RetornaGestor(gestor);
    gestor.EnviaBaseNacional = QStringLiteral("N");
    cons->AtribuiGestor(gestor);
    QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
    ASSERT_EQ(f->OperacaoAtual(), 1);
    // The form filled in with the fixture establishment, without a number.
    // The library reads the manager from the base: there too it does not
    // send the national base.
    executa(QStringLiteral("update praxgest set indgestor = '2'"));
    referenciasValido();
    TEstabelecimento e = ExemploValido();
    e.unidade_id.clear();
    e.volk.clear();
    // Without a number it has no philanthropic adhesion on record.
    e.Fl_Adesao_Filantrop = QStringLiteral("2");
    // What the load reads beside the row: the postal code's municipality.
    e.CodMunCep = QStringLiteral("355030");
    e.NomeMunGestor = QStringLiteral("SAO PAULO");
    // A new establishment brings no residence with its carers yet (nor the
    // residence's service and the address that serves it), and no clinical
    // director among its professionals.
    e.ResidenciasTerapeuticas.clear();
    e.ProfResTerap.clear();
    e.ServicosEspecializados.clear();
    e.EnderecosComplementares.clear();
    e.CpfDiretorClinico.clear();
    e.RegDiretorClinico.clear();
    f->FEstabelecimento = e;
    f->MostraEstabelecimento();
    f->edtCdMun->setText(QStringLiteral("355030"));
    f->edtNomeMun->setText(QStringLiteral("SAO PAULO"));
    Digita(f->edtCep, QStringLiteral("01301000"));
    executa(QStringLiteral("insert into falha_teste (n) values (1)"));
    mensagens.clear();
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    ASSERT_TRUE(textos().contains(kErroGravar)) << textos().join(u'|').toStdString();
    ASSERT_EQ(f->FEstabelecimento.unidade_id, provisoria);
    ASSERT_EQ(f->OperacaoAtual(), 1);
    ASSERT_EQ(conta(QStringLiteral("select count(*) from lprax004")), 0);

    executa(QStringLiteral("delete from falha_teste"));
    mensagens.clear();
    QTest::mouseClick(f->toolBtnAux2, Qt::LeftButton);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.first(), qMakePair(4, kPergunta));
    EXPECT_FALSE(textos().contains(kErroGravar)) << textos().join(u'|').toStdString() << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004 where unidade_id = '%1'").arg(provisoria)), 1);
    EXPECT_EQ(f->OperacaoAtual(), 2);
    EXPECT_EQ(statusmov(provisoria), QStringLiteral("2"));
    EXPECT_EQ(f->paStatusMov->text(), QStringLiteral("Consistido"));
    EXPECT_EQ(semaforos(), QString());

    // Gravar now rewrites the stored row.
    Digita(f->edtNomeFantasia, QStringLiteral("UNIDADE ALTERADA"));
    mensagens.clear();
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
    EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004")), 1);
    EXPECT_EQ(valor(QStringLiteral("select nome_fanta from lprax004 where unidade_id = '%1'").arg(provisoria)).trimmed(),
              QStringLiteral("UNIDADE ALTERADA"));
}
