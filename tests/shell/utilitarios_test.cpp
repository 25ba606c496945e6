// The main window's utility commands: what each refuses before it asks or
// runs anything, the answers that stop it, and the backup and restore run
// for real on the station's databases.
#include "DialogoArquivo.h"
#include "MainVolkFixture.h"

#include "uAtualizaBases.h"
#include "uCriptografia.h"
#include "uDlgExecProcessos.h"
#include "uDlgPadrao.h"
#include "uDmHistorico.h"
#include "uFabricaJanelas.h"
#include "uRotinasProcesso.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace {

// The main window as the commands need it: made and given its rights but
// not shown, so that its first activation (the start-up checks) stays out
// of these tests.
inline TfrmMainVolk *CriaJanela(MainVolkBase &base)
{
    base.janela = std::make_unique<TfrmMainVolk>();
    frmMainVolk = base.janela.get();
    base.janela->AplicaPermissoes();
    return base.janela.get();
}

QString ql(const char *s) { return QString::fromUtf8(s); }

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

const int kProcessosAdiante[] = {5001000, 5001100, 7000100, 6000400, 6000410, 6000500};

class UtilitariosTest : public MainVolkTest {
protected:
    void SetUp() override
    {
        // The temporary folder is the station's own, so that the files a
        // load unpacks are this test's only.
        m_tmpAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        MainVolkTest::SetUp();
        // The restore accepts the bases of the versions the upgrade knows.
        RegistraAtualizacao();
        // The backup and restore routines, which other tests of the process
        // dialog replace and remove.
        RegistraProcessosCopiaSeguranca();
        // The loads, the closing and the extracts go as far as their runs,
        // as they will once their routines come: these stand in for them
        // and are never reached here.
        for (int codigo : kProcessosAdiante)
            RegistraRotinaProcesso(codigo, [](TExecucaoProcesso &) { return false; });
    }
    void TearDown() override
    {
        for (int codigo : kProcessosAdiante)
            RemoveRotinaProcesso(codigo);
        MainVolkTest::TearDown();
        TdmMain::DefineAtualizacao({}, {});
        qputenv("TMPDIR", m_tmpAnterior);
    }

    void defineGestor(const QString &indgestor)
    {
        TGestor g;
        cons->RetornaGestor(g);
        g.indgestor = indgestor;
        g.sigla_est = QStringLiteral("SP");
        g.cod_mun = QStringLiteral("355030");
        cons->AtribuiGestor(g);
    }

    // A zip of the named files (name, content) written in a folder of the
    // test's own.
    QString zip(const QString &nome, const QList<QPair<QString, QByteArray>> &arquivos)
    {
        const QString pasta = m_arquivos.filePath(nome + QStringLiteral(".d"));
        QDir().mkpath(pasta);
        QStringList caminhos;
        for (const auto &a : arquivos) {
            QFile f(QDir(pasta).filePath(a.first));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(a.second);
            caminhos << f.fileName();
        }
        const QString arquivo = m_arquivos.filePath(nome);
        EXPECT_TRUE(dm->ProcessaZip(-1, arquivo, pasta, QString(), caminhos));
        return arquivo;
    }

    // The next modal dialog is a file dialog: `arquivo` chosen, or cancelled
    // when empty.
    void escolheArquivo(const QString &arquivo, std::function<void()> depois = {})
    {
        aoAbrirModal([arquivo, depois](QWidget *w) {
            auto *fd = qobject_cast<QFileDialog *>(w);
            ASSERT_TRUE(fd) << w->objectName().toStdString();
            if (arquivo.isEmpty()) {
                fd->reject();
                return;
            }
            testsupport::EscolheArquivo(fd, arquivo);
            if (depois)
                depois();
        });
    }
    // The next modal dialog is the process dialog: "Ok" pressed.
    void rodaProcesso()
    {
        aoAbrirModal([](QWidget *w) {
            auto *d = dynamic_cast<TfrmDlgExecProcessos *>(w);
            ASSERT_TRUE(d) << w->objectName().toStdString();
            QTest::mouseClick(d->suiBtnGravar, Qt::LeftButton);
        });
    }

    static QString linhaInfo(const char *marcador, const char *nome)
    {
        QString linha = QString::fromLatin1(marcador) + QString::fromUtf8(nome).leftJustified(60, QLatin1Char(' '));
        linha += QStringLiteral("000012") + QStringLiteral("000345") + QStringLiteral("01/03/2026 10:20:30");
        return linha;
    }

    testsupport::TempDir m_arquivos;

private:
    testsupport::TempDir m_tmp;
    QByteArray m_tmpAnterior;
};

TEST_F(UtilitariosTest, AStateLoadByAMunicipalManagerIsRefusedBeforeAnyDialog)
{
    defineGestor(QStringLiteral("3"));
    TfrmMainVolk *j = CriaJanela(*this);
    j->CarregaBaseArquivo(5001000);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgAviso);
    EXPECT_EQ(mensagens[0].second, kAtencao + ql("Essa rotina só pode ser utilizada para tipo de gestor Estadual !"));
    EXPECT_TRUE(modais.isEmpty()) << modais.join(u',').toStdString();
}

// The first line of INFO.TXT decides: the marker of the other load, or no
// INFO.TXT at all, refuses the file before anything runs; the right marker
// asks with the file's own figures. The name inside the archive is found
// whatever its case.
TEST_F(UtilitariosTest, TheLoadFileIsCheckedByItsInfoLineBeforeAnythingRuns)
{
    struct Caso {
        const char *nome;
        int codigo;
        const char *arquivoInfo; // nullptr: no INFO.TXT in the zip
        const char *marcador;
        QString esperado;
    };
    const Caso casos[] = {
        {"municipal zip as a state load", 5001000, "info.txt", "MU",
         kAtencao + ql("Este não é um arquivo \"Carga de Base Estadual\" válido.")},
        {"state zip as a municipal load", 5001100, "INFO.TXT", "UF",
         kAtencao + ql("Este não é um arquivo \"Carga de Base Municipal\" válido.")},
        {"no INFO.TXT", 5001000, nullptr, "UF", kAtencao + ql("Este não é um arquivo de carga válido.")},
        {"a state load", 5001000, "Info.Txt", "UF",
         ql("Você está prestes a carregar a base do Estado:\r\rSAO PAULO\rEstabelecimentos : 000012\r"
            "Profissionais : 000345\rGerada em 01/03/2026 10:20:30\r\rDeseja prosseguir ?")},
        {"a municipal load", 5001100, "INFO.TXT", "MU",
         ql("Você está prestes a carregar a base do Município:\r\rSAO PAULO\rEstabelecimentos : 000012\r"
            "Profissionais : 000345\rGerada em 01/03/2026 10:20:30\r\rDeseja prosseguir ?")},
    };
    defineGestor(QStringLiteral("1"));
    TfrmMainVolk *j = CriaJanela(*this);
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QList<QPair<QString, QByteArray>> arquivos{{QStringLiteral("lprax004.txt"), QByteArray("x")}};
        if (c.arquivoInfo)
            arquivos << qMakePair(QString::fromLatin1(c.arquivoInfo), linhaInfo(c.marcador, "SAO PAULO").toLatin1()
                                                                          + "\r\n");
        const QString arquivo = zip(QStringLiteral("VOLK_%1.zip").arg(++n), arquivos);
        mensagens.clear();
        modais.clear();
        // The question is answered "Cancelar": nothing runs.
        respostas = {mrCancel};
        escolheArquivo(arquivo);
        j->CarregaBaseArquivo(c.codigo);
        ASSERT_EQ(mensagens.size(), 1) << textos().join(u'\n').toStdString();
        EXPECT_EQ(mensagens[0].second, c.esperado);
        EXPECT_EQ(modais, QStringList{QStringLiteral("OpenDialog1")});
        respostas.clear();
    }
}

TEST_F(UtilitariosTest, ClosingIsRefusedWhenTheOpenCompetenceIsLaterThanThisMonth)
{
    const QDate hoje = QDate::currentDate();
    const QString proximo = hoje.addMonths(1).toString(QStringLiteral("yyyyMM"));
    const QString atual = hoje.toString(QStringLiteral("yyyyMM"));
    TfrmMainVolk *j = CriaJanela(*this);

    defineCompetencia(proximo);
    j->FechamentoCompetencia();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], qMakePair(int(TfrmDlgPadrao::MsgAviso),
                                      kAtencao + ql("A competência do mês já foi fechada.")));
    EXPECT_TRUE(modais.isEmpty());

    // This month's open competence is asked about; "Cancelar" runs nothing.
    mensagens.clear();
    defineCompetencia(atual);
    respostas = {mrCancel};
    j->FechamentoCompetencia();
    EXPECT_EQ(textos(), (QStringList{ql("Sr. Gestor, confirma fechamento da competência ") + atual.mid(4, 2)
                                         + QLatin1Char('/') + atual.left(4) + QStringLiteral(" ?"),
                                     ql("Fechamento de competência cancelado.")}));
    EXPECT_TRUE(modais.isEmpty());

    // Without a row in volkhist there is nothing to close.
    mensagens.clear();
    executa(QStringLiteral("delete from volkhist"));
    j->FechamentoCompetencia();
    EXPECT_EQ(mensagens, (QList<QPair<int, QString>>{
                             {TfrmDlgPadrao::MsgErro, ql("Erro ao processar fechamento de competência.")}}));
}

// A closing that succeeds names the month it closed, then the one now
// open; the closing itself runs for real on the station's databases.
TEST_F(UtilitariosTest, ASuccessfulClosingNamesTheMonthItClosedAndTheOneNowOpen)
{
    const QDate hoje = QDate::currentDate();
    const QString atual = hoje.toString(QStringLiteral("yyyyMM"));
    const auto mesAno = [](const QDate &d) { return d.toString(QStringLiteral("MM/yyyy")); };
    executa({QStringLiteral("delete from volkhist"),
             QStringLiteral("insert into volkhist (competencia, usuario, dt_geracao) values ('%1', 'ANA', "
                            "dateadd(-1 day to current_timestamp))")
                 .arg(hoje.addMonths(-1).toString(QStringLiteral("yyyyMM"))),
             QStringLiteral("insert into volkhist (competencia) values ('%1')").arg(atual),
             QStringLiteral("update lprax004 set statusmov = '2'")});
    TdmHistorico historico(*dm);
    dmHistorico = &historico;
    RegistraProcessosHistorico();
    TdmHistorico::DefineCopiaFechamento([](TdmMain &, const QString &) { return true; });
    TfrmMainVolk *j = CriaJanela(*this);
    rodaProcesso();
    j->FechamentoCompetencia();
    TdmHistorico::DefineCopiaFechamento({});
    RemoveRotinaProcesso(5000900);
    dmHistorico = nullptr;
    EXPECT_EQ(textos(), (QStringList{ql("Sr. Gestor, confirma fechamento da competência ") + mesAno(hoje)
                                         + QStringLiteral(" ?"),
                                     ql("Fechamento da competência ") + mesAno(hoje) + ql("\rconcluído com sucesso."),
                                     ql("      ATENÇÃO!      \r\rCompetência vigente:\r\r") + QString(7, u' ')
                                         + mesAno(hoje.addMonths(1)) + QString(6, u' ')}));
    EXPECT_EQ(valor(QStringLiteral("select competencia from volkhist where dt_geracao is null")),
              hoje.addMonths(1).toString(QStringLiteral("yyyyMM")));
}

TEST_F(UtilitariosTest, ABackupCancelledInTheSaveDialogRunsNothingAndGivesFalse)
{
    TfrmMainVolk *j = CriaJanela(*this);
    escolheArquivo(QString());
    EXPECT_FALSE(j->GeraCopiaSeguranca(true, true));
    EXPECT_EQ(modais, QStringList{QStringLiteral("SaveDialog1")});
    EXPECT_EQ(textos(), QStringList{kAtencao + ql("Geração de cópia de segurança.\rProsseguir ?")});
    EXPECT_TRUE(QDir(dm->RetornaPastaBackup()).entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty());

    // The question answered "Cancelar" stops before the dialog.
    modais.clear();
    respostas = {mrCancel};
    EXPECT_FALSE(j->GeraCopiaSeguranca(true, true));
    EXPECT_TRUE(modais.isEmpty());
}

// The result is that of the run: True for a backup written, False when the
// run failed although the user went through the question and the dialog.
TEST_F(UtilitariosTest, TheBackupGivesTrueOnlyWhenTheRunSucceeded)
{
    TfrmMainVolk *j = CriaJanela(*this);
    const QString pasta = m_arquivos.filePath(QStringLiteral("sumida"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    // The folder chosen is replaced by a file before the run: the zip
    // cannot be written there.
    escolheArquivo(QDir(pasta).filePath(QStringLiteral("copia.zip")), [pasta] {
        QDir(pasta).removeRecursively();
        QFile arquivo(pasta);
        arquivo.open(QIODevice::WriteOnly);
    });
    rodaProcesso();
    EXPECT_FALSE(j->GeraCopiaSeguranca(true, true));
    EXPECT_EQ(mensagens.last(), qMakePair(int(TfrmDlgPadrao::MsgErro), ql("Erro ao gerar cópia de segurança.")));

    mensagens.clear();
    const QString alvo = m_arquivos.filePath(QStringLiteral("copia.zip"));
    escolheArquivo(alvo);
    rodaProcesso();
    EXPECT_TRUE(j->GeraCopiaSeguranca(true, true));
    EXPECT_EQ(mensagens.last(), qMakePair(int(TfrmDlgPadrao::MsgInformacao),
                                          ql("Cópia de segurança gerada com sucesso.")));
    EXPECT_TRUE(QFileInfo(alvo).size() > 0);
}

TEST_F(UtilitariosTest, AnExtractOnABaseWithoutEstablishmentsIsRefusedBeforeTheOptionDialog)
{
    // The reference bases the extracts ask for are loaded, today, for the
    // current competence.
    executa(QStringList{
        QStringLiteral("insert into nprax076 (nu_crm, sg_uf_crm) values ('1234', 'SP')"),
        QStringLiteral("update cprax001 set dt_ultima_atualizacao = '%1', cmpt_ultima_atualizacao = '%2'")
            .arg(CriptografaTexto(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))),
                 CriptografaTexto(QStringLiteral("202604")))});
    TfrmMainVolk *j = CriaJanela(*this);
    const QString recusa = kAtencao + ql("Base de dados não possui estabelecimentos cadastrados.");
    j->GeraArquivoTxtZoq(6000400);
    EXPECT_EQ(textos(), QStringList{recusa});
    mensagens.clear();
    j->GeraArquivoTxtDurn();
    EXPECT_EQ(textos(), QStringList{recusa});
    EXPECT_TRUE(modais.isEmpty()) << modais.join(u',').toStdString();

    // With an establishment the option dialog comes next.
    RegistraJanelaDeOutraPasta(6000500, QStringLiteral("TfrmDlgInfoRlOp"));
    mensagens.clear();
    executa(QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, statusmov) values "
                           "('3550301234567', '1234567', 'HOSPITAL CENTRAL', '1')"));
    aoAbrirModal(FechaDialogo);
    j->GeraArquivoTxtDurn();
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'\n').toStdString();
    EXPECT_EQ(modais, QStringList{QStringLiteral("frmDlgInfoRlOp")});
    RemoveRegistro(6000500, QStringLiteral("TfrmDlgInfoRlOp"));
}

TEST_F(UtilitariosTest, ASuccessfulRestoreEndsTheProgramAFailedOneDoesNot)
{
    TfrmMainVolk *j = CriaJanela(*this);
    // A zip without the two database backups fails and the program goes on.
    const QString invalido = zip(QStringLiteral("invalido.zip"), {{QStringLiteral("leia.txt"), QByteArray("x")}});
    escolheArquivo(invalido);
    rodaProcesso();
    EXPECT_FALSE(j->RestauraCopiaSeguranca(QString()));
    EXPECT_FALSE(encerrou);
    EXPECT_EQ(mensagens.last(), qMakePair(int(TfrmDlgPadrao::MsgAviso),
                                          kAtencao + ql("Erro ao descompactar arquivo de backup")));

    // A backup of this base restores and ends the program.
    const QString copia = m_arquivos.filePath(QStringLiteral("copia.zip"));
    ASSERT_TRUE(dm->Backup(copia));
    executa(QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, statusmov) values "
                           "('3550301234567', '1234567', 'HOSPITAL CENTRAL', '1')"));
    mensagens.clear();
    escolheArquivo(copia);
    rodaProcesso();
    EXPECT_TRUE(j->RestauraCopiaSeguranca(QString()));
    EXPECT_TRUE(encerrou);
    EXPECT_EQ(mensagens.last(), qMakePair(int(TfrmDlgPadrao::MsgInformacao),
                                          ql("Cópia de segurança restaurada com sucesso.\rReinicie o sistema para "
                                             "que as alterações tenham efeito.")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax004")), 0);
}

} // namespace

namespace {

TEST_F(UtilitariosTest, TheInternetUpdateWithoutWebAccessSaysWhereToTurnItOn)
{
    TfrmMainVolk *j = CriaJanela(*this);
    j->daWEB1Click(nullptr);
    EXPECT_EQ(mensagens, (QList<QPair<int, QString>>{
                             {0, ql("Para poder atualizar as bases via Internet, você deve marcar\ra opção "
                                    "\"Habilitar o acesso ao Servidor VOLK no Telmaro\" \rem Configurações / "
                                    "Ambiente de Trabalho.")}}));
    EXPECT_TRUE(modais.isEmpty());
}

// With web access on, a station without connection and a server that
// refuses both name the server without its port and open nothing.
class UtilitariosWebTest : public MainVolkTest {
protected:
    void SetUp() override
    {
        iniExtra = QByteArray("[Web]\r\nAcesso=SIM\r\n");
        // Nothing answers on port 1 of the loopback.
        instalacaoExtra = QByteArray("[Rede]\r\nServidorFtp=127.0.0.1:1\r\n");
        MainVolkTest::SetUp();
    }
};

TEST_F(UtilitariosWebTest, TheInternetUpdateNamesTheServerItCouldNotReach)
{
    const QString semAcesso =
        ql("Não foi possível realizar o acesso ao Servidor VOLK no Telmaro.\rPor favor, verifique se sua conexão "
           "com a Internet está funcionando.\rSe estiver, consulte o seu Suporte de Rede, pois este acesso pode "
           "estar sendo bloqueado. \rO endereço do servidor VOLK no telmaro é : \"127.0.0.1\\volk\" ");
    TfrmMainVolk *j = CriaJanela(*this);
    for (const char *conexao : {"F", "T"}) {
        SCOPED_TRACE(conexao);
        mensagens.clear();
        dm->ConexaoInternet(QString::fromLatin1(conexao));
        j->daWEB1Click(nullptr);
        EXPECT_EQ(textos(), QStringList{semAcesso});
        EXPECT_TRUE(modais.isEmpty());
        // The command leaves the connection flag as it found it.
        EXPECT_EQ(dm->ConexaoInternet(QString()), QLatin1String(conexao) == QLatin1String("T"));
    }
}

} // namespace
