// The import of professionals and links from other systems: a fixture file
// of good and bad records, the edge rows of the layout, existing
// professionals, a save that fails mid-import (the base put back from the
// backup, and a restore that fails told with the backup's path), the
// exclusive lock, and the dialog's archive checks and reports.
#include "ReferenciaFixture.h"

#include "uDlgImporta_Prof_OutrosSistemas.h"
#include "uAtualizaBases.h"
#include "uDlgPadrao.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kExistente = QStringLiteral("11144477735"); // in the base before the import
const QString kNovo = QStringLiteral("52998224725");
// The establishment's key is its municipality followed by its registry number: 355030 and 2000001.
const QString kUnidade = QStringLiteral("3550302000001");

// A professional's key is the CPF filled with zeros on the left to 16 characters, so 52998224725
// gives 0000052998224725.
QString Chave(const QString &cpf) { return cpf.rightJustified(16, QLatin1Char('0')); }

// The columns of a professional record, in their layout.
struct TCampoProf {
    const char *nome;
    int coluna, largura;
};
// Columns that are not listed stay blank in the lines Prof builds. A new field also needs a value
// there, or it is written as blanks.
const TCampoProf kCamposProf[] = {
    {"CPF_PROF", 2, 11},     {"NOME_PROF", 24, 60}, {"DATA_NASC", 144, 10}, {"COD_MUN", 154, 7},
    {"SEXO", 161, 1},        {"NUM_IDENT", 195, 14}, {"SIGLA_EST", 209, 2},  {"DTEMIIDENT", 211, 10},
    {"LOGRADOURO", 255, 60}, {"NUMERO", 315, 10},   {"COD_CEP", 445, 8},    {"CODESCOLAR", 455, 2},
    {"IND_NACIO", 459, 1},   {"COD_MUN_RES", 821, 6}, {"UF_RES", 827, 2},
};

} // namespace

// Runs the import as the server station on a base with one professional, kExistente, who has one
// link. Prof and Vinc build the lines of a file, importa writes them and runs the import, and
// rejeitados and backups read what it left besides the saved rows. Messages go to m_mensagens
// instead of dialogs, so a test can compare their text and nothing waits for a click.
class OutrosSistemasTest : public ReferenciaTest {
protected:
    void SetUp() override
    {
        ReferenciaTest::SetUp();
        // The server station itself in place of the modules the fixture
        // connected.
        desliga();
        conectaServidor();
        mov->DefinePastaTrabalho(m_trabalho);
        // The codes that the lines refer to and the import looks up. The two CBOs differ in
        // tp_cbo_saude: 225125 counts as health and may have outpatient hours, while 252105 may
        // not.
        executa({QStringLiteral("update or insert into nprax013 (uf, sigla) values ('35', 'SP') matching (sigla)"),
                 QStringLiteral("insert into nprax031 (codescolar, descricao) values ('05', 'SUPERIOR')"),
                 QStringLiteral("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude) values ('225125', 'MEDICO', 'S')"),
                 QStringLiteral("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude) values ('252105', 'ADMINISTRADOR', 'N')"),
                 QStringLiteral("insert into nprax058 (ind_vinc, cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, "
                                "st_habilitado, st_solicita_cnpj) values ('010101', '01', '01', '01', 'ESTATUTARIO', 'S', 'N')")});
        municipio(QStringLiteral("355030"));
        estabelecimento(kUnidade, QStringLiteral("2000001"), QStringLiteral("355030"));
        executa(QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('%1', '%2', 'JOSE ANTIGO')")
                    .arg(Chave(kExistente), kExistente));
        executa(QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                               "cghorahosp, cghoraoutr, tp_preceptor, tp_residente) values ('%1', '%2', '252105', "
                               "'010101', 'S', 0, 0, 10, '2', '2')")
                    .arg(kUnidade, Chave(kExistente)));
        {
            // The postal codes are in a second database, so this insert has its own transaction on
            // ibDbCep. It is committed so that the import can find 01301000, the code Prof uses
            // unless told otherwise.
            db::Transaction tr(&dm->ibDbCep);
            tr.start();
            db::Query q(&dm->ibDbCep, &tr);
            q.setSql(QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('01301000', 'SP', '355030')"));
            q.exec();
            tr.commit();
        }
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int, const QString &t) {
            m_mensagens << t;
            return mrOk;
        });
        DefineManipuladorMensagemSimples([this](const QString &t) { m_mensagens << t; });
    }
    void TearDown() override
    {
        // The handlers hold this fixture or a test's local variables and are not members of it, so
        // they have to be taken away before the fixture goes.
        TfrmDlgPadrao::DefineManipuladorMensagem({});
        DefineManipuladorMensagemSimples({});
        TfrmDlgImporta_Prof_OutrosSistemas::DefineEscolhaArquivo({});
        ReferenciaTest::TearDown();
    }

    // A professional line that passes every check, with `troca` applied.
    static QString Prof(const QString &cpf, const QString &nome, const QMap<QString, QString> &troca = {})
    {
        // Values that pass the checks; a case changes one of them to make one check fail. UF_RES
        // is in lower case on purpose, to show that the import saves it as SP.
        QMap<QString, QString> v = {{"CPF_PROF", cpf},           {"NOME_PROF", nome},    {"DATA_NASC", "10/05/1980"},
                                    {"COD_MUN", "355030"},       {"SEXO", "F"},          {"NUM_IDENT", "123456"},
                                    {"SIGLA_EST", "SP"},         {"DTEMIIDENT", "01/02/2000"},
                                    {"LOGRADOURO", "RUA DAS FLORES"}, {"NUMERO", "10"}, {"COD_CEP", "01301000"},
                                    {"CODESCOLAR", "05"},        {"IND_NACIO", "1"},    {"COD_MUN_RES", "355030"},
                                    {"UF_RES", "sp"}};
        for (auto it = troca.begin(); it != troca.end(); ++it)
            v[it.key()] = it.value();
        // The '1' marks a professional, and with 920 blanks the line has the 921 columns of the
        // layout. Each field then overwrites exactly its own width, padded or cut by
        // leftJustified, so nothing shifts: '355030' in the seven columns from 154 gets one blank
        // and SEXO stays at 161.
        QString linha = QStringLiteral("1") + QString(920, QLatin1Char(' '));
        for (const TCampoProf &c : kCamposProf)
            linha.replace(c.coluna - 1, c.largura, v.value(QLatin1String(c.nome)).leftJustified(c.largura, u' ', true));
        return linha;
    }
    // A link line: CPF, the registry number's 31 columns, CBO, workloads
    // (outros, amb, hosp).
    static QString Vinc(const QString &cpf, const QString &volk, const QString &cbo = QStringLiteral("225125"),
                        const QString &outr = QString(), const QString &amb = QString(), const QString &hosp = QString())
    {
        // The '2' marks a link. The last field is at column 141 and the 14 blanks bring the line
        // to 155. The workloads have three columns each from 57, in the order other, outpatient,
        // hospital, and an argument left out leaves its columns blank.
        return Linha({{1, QStringLiteral("2")},
                      {2, cpf},
                      {13, volk.leftJustified(31)},
                      {44, cbo},
                      {50, QStringLiteral("S")},
                      {51, QStringLiteral("010101")},
                      {57, outr.leftJustified(3)},
                      {60, amb.leftJustified(3)},
                      {63, hosp.leftJustified(3)},
                      {128, QStringLiteral("01/03/2015")},
                      {140, QStringLiteral("2")},
                      {141, QStringLiteral("2")}})
            + QString(14, QLatin1Char(' '));
    }

    struct Resultado {
        bool ok = false;
        int profLidos = 0, profGravados = 0, vincLidos = 0, vincGravados = 0;
    };
    // Overwrites the same file on each call, so one test can import several times. The time given
    // goes into the name of the backup and into the history rows; with the fixed kQuando both are
    // known beforehand.
    Resultado importa(const QStringList &linhas, const QDateTime &quando = kQuando)
    {
        Arquivo(QStringLiteral("Prof_Outros_Sist.txt"), linhas);
        Resultado r;
        r.ok = mov->ImportaProfissionaisOutrosSistemas(QStringLiteral("Prof_Outros_Sist.txt"), &m_gauge, quando,
                                                       r.profLidos, r.profGravados, r.vincLidos, r.vincGravados,
                                                       &m_label);
        return r;
    }
    // tipodetalhe is '1' for a professional and '2' for a link, detalhe1 is the 'CPF - name' of
    // the professional in force at that line and detalhe2 the reason.
    QStringList rejeitados() { return linhas(QStringLiteral("select tipodetalhe, detalhe1, detalhe2 from trprax09")); }
    QStringList backups() const
    {
        return QDir(dm->RetornaPastaBackup()).entryList({QStringLiteral("BK_ImpOutrosSistemas_*.zip")}, QDir::Files);
    }

    static inline const QDateTime kQuando{QDate(2015, 9, 20), QTime(14, 30, 5)};
    QProgressBar m_gauge;
    QLabel m_label;
    QStringList m_mensagens;
};

TEST_F(OutrosSistemasTest, GoodRecordsAreSavedAndEveryRejectedOneIsRecordedWithItsReason)
{
    // Five professionals are counted and two saved, 52998224725 and 191; four links are counted
    // and one saved. The other three of each kind give the six rejected rows expected, in the
    // order of the file.
    const Resultado r = importa({
        // A link before any professional, whose own checks pass.
        Vinc(kExistente, QStringLiteral("2000001")),
        // A good professional; his link with the registry number amid blanks
        // and empty workloads; a link to an unknown registry number.
        Prof(kNovo, QStringLiteral("MARIA NOVA")),
        Vinc(kNovo, QStringLiteral("  2000001")),
        Vinc(kNovo, QStringLiteral("123")),
        // A rejected professional, then a link whose own checks pass.
        Prof(QStringLiteral("12345678900"), QStringLiteral("CPF ERRADO")),
        Vinc(kExistente, QStringLiteral("2000001")),
        // A CPF of three digits: padded before its check digits.
        Prof(QStringLiteral("191"), QStringLiteral("CURTO DA SILVA")),
        Prof(QStringLiteral("39053344705"), QStringLiteral("SEM SEXO"), {{"SEXO", "X"}}),
        Prof(QStringLiteral("39053344705"), QStringLiteral("SEM CEP"), {{"COD_CEP", "99999999"}}),
        // Blank CPF columns: skipped, not counted.
        QStringLiteral("1") + QString(30, QLatin1Char(' ')),
    });
    ASSERT_TRUE(r.ok) << log().toStdString();
    EXPECT_EQ(r.profLidos, 5);
    EXPECT_EQ(r.profGravados, 2);
    EXPECT_EQ(r.vincLidos, 4);
    EXPECT_EQ(r.vincGravados, 1);
    // A link depends on the professional line above it, not just on its own CPF. kExistente is in
    // the base, yet his links are refused: one has no professional before it, hence the lone ' -
    // ', and the other is told under 12345678900, the rejected line it follows.
    const QString inconsistente = QStringLiteral("Dados Identificação do Prof com Inconsistência (VOLK : 2000001 / CBO : 225125)");
    EXPECT_EQ(rejeitados(),
              QStringList({QStringLiteral("2| - |") + inconsistente,
                           QStringLiteral("2|52998224725 - MARIA NOVA|O VOLK deve possuir 7 digitos (VOLK : 123 / CBO : 225125)"),
                           QStringLiteral("1|12345678900 - CPF ERRADO|CPF Inválido : 12345678900"),
                           QStringLiteral("2|12345678900 - CPF ERRADO|") + inconsistente,
                           QStringLiteral("1|39053344705 - SEM SEXO|Sexo Inválido : X"),
                           QStringLiteral("1|39053344705 - SEM CEP|CEP do Logradouro inválido : 99999999")}));
    // The short CPF's key is the padded CPF with five more zeros; UF_RES is
    // upper-cased; both carry the imported mark.
    EXPECT_EQ(linhas(QStringLiteral("select prof_id, cpf_prof, nome_prof, uf_res, status, statusmov from lprax018 "
                                    "where status = '1' order by prof_id")),
              QStringList({QStringLiteral("0000000000000191|00000000191|CURTO DA SILVA|SP|1|1"),
                           Chave(kNovo) + QStringLiteral("|52998224725|MARIA NOVA|SP|1|1")}));
    // Empty workloads are saved as 0.
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, cod_cbo, cghoraoutr, cg_horaamb, cghorahosp, status from lprax021 "
                                    "where prof_id = '%1'").arg(Chave(kNovo))),
              QStringList({kUnidade + QStringLiteral("|225125|0|0|0|1")}));
    // The history of the import.
    EXPECT_EQ(conta(QStringLiteral("lprax088 where dt_hr_importacao = timestamp '2015-09-20 14:30:05'")), 1);
    // Two professionals and one link, as many as were saved; the timestamp ties them to the
    // import's single row in lprax088.
    EXPECT_EQ(conta(QStringLiteral("lprax089 where dt_hr_importacao = timestamp '2015-09-20 14:30:05'")), 2);
    EXPECT_EQ(conta(QStringLiteral("lprax090 where dt_hr_importacao = timestamp '2015-09-20 14:30:05'")), 1);
    // The name ends in the import's time as day, month, year, hour, minute and second: 20/09/2015
    // 14:30:05 gives 20092015143005.
    EXPECT_EQ(backups(), QStringList({QStringLiteral("BK_ImpOutrosSistemas_20092015143005.zip")}));
    EXPECT_TRUE(m_label.text().isEmpty());
    EXPECT_EQ(m_gauge.value(), 100);
}

TEST_F(OutrosSistemasTest, LinkRowsTableOfCases)
{
    struct Caso {
        const char *nome;
        QString linha;
        // Only the start of the reason, because the import adds the link's registry number and CBO
        // after it.
        const char *motivo;
    };
    // Each line has one fault, so the reason cannot come from another check. The first shows that
    // the link's own CPF is looked up as well: the professional line before it is good, but
    // 39053344705 is not in the base. In the last, 20 outpatient hours meet a CBO registered with
    // tp_cbo_saude 'N'.
    const Caso casos[] = {
        {"no professional", Vinc(QStringLiteral("39053344705"), QStringLiteral("2000001")),
         "Não existe Profissional cadastrado com esse CPF"},
        {"unknown establishment", Vinc(kExistente, QStringLiteral("2999999")), "Estab. de Saúde não existe na base"},
        {"unknown CBO", Vinc(kExistente, QStringLiteral("2000001"), QStringLiteral("999999")), "CBO Inválido"},
        {"workload not a number", Vinc(kExistente, QStringLiteral("2000001"), QStringLiteral("225125"), QStringLiteral("1X")),
         "Carga Horária Outros inválida : 1X"},
        {"outpatient hours of a non-health CBO",
         Vinc(kExistente, QStringLiteral("2000001"), QStringLiteral("252105"), QString(), QStringLiteral("20")),
         "CBO não pertence a Saúde, não pode ter CH Amb : 20"},
    };
    // Each import gets its own second, which keeps the backups and history rows of the rounds
    // apart.
    int segundo = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Resultado r = importa({Prof(kExistente, QStringLiteral("JOSE ANTIGO")), c.linha}, kQuando.addSecs(++segundo));
        ASSERT_TRUE(r.ok) << log().toStdString();
        EXPECT_EQ(r.vincGravados, 0);
        const QStringList rows = rejeitados();
        // Fatal, since first() below needs a row. One row per round also shows that the rejects of
        // the previous import are cleared.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows.first().section(u'|', 2).startsWith(QString::fromUtf8(c.motivo))) << rows.first().toStdString();
    }
}

TEST_F(OutrosSistemasTest, AFileOfLinksOnlyImportsNothingAndDividesByNothing)
{
    // Without a professional line profLidos is 0, so no proportion may be worked out from it. Both
    // links are rejected for want of a professional in the file, although kExistente is in the
    // base; the one row left in lprax021 is that of SetUp.
    const Resultado r = importa({Vinc(kExistente, QStringLiteral("2000001")), Vinc(kExistente, QStringLiteral("2000001"))});
    ASSERT_TRUE(r.ok) << log().toStdString();
    EXPECT_EQ(r.profLidos, 0);
    EXPECT_EQ(r.vincLidos, 2);
    EXPECT_EQ(r.vincGravados, 0);
    EXPECT_EQ(rejeitados().size(), 2);
    EXPECT_EQ(conta(QStringLiteral("lprax021")), 1);
}

TEST_F(OutrosSistemasTest, ExistingProfessionalsAreUpdatedAndTheirLinksKept)
{
    const Resultado r = importa({Prof(kExistente, QStringLiteral("JOSE ATUALIZADO")),
                                 // The link he has (outros 10 -> 30), and a new one.
                                 Vinc(kExistente, QStringLiteral("2000001"), QStringLiteral("252105"), QStringLiteral("30")),
                                 Vinc(kExistente, QStringLiteral("2000001"), QStringLiteral("225125"), QString(),
                                      QStringLiteral("20"))});
    ASSERT_TRUE(r.ok) << log().toStdString();
    EXPECT_EQ(r.profGravados, 1);
    EXPECT_EQ(r.vincGravados, 2);
    EXPECT_EQ(linhas(QStringLiteral("select nome_prof from lprax018")), QStringList({QStringLiteral("JOSE ATUALIZADO")}));
    // Still one row for 252105: the import finds the link he has and rewrites its hours, from 10
    // to 30, instead of adding a second.
    EXPECT_EQ(linhas(QStringLiteral("select cod_cbo, cghoraoutr, cg_horaamb from lprax021 order by cod_cbo")),
              QStringList({QStringLiteral("225125|0|20"), QStringLiteral("252105|30|0")}));
}

TEST_F(OutrosSistemasTest, ASaveThatFailsPutsTheBaseBackFromTheBackup)
{
    // The database itself refuses one professional, as a full disk or a
    // broken row would.
    executa({QStringLiteral("create exception e_recusa 'recusado'"),
             QStringLiteral("create trigger t_recusa for lprax018 before insert or update as begin "
                            "if (new.nome_prof = 'RECUSADO') then exception e_recusa; end")});
    // An import replaces the rejected rows, so this one would be lost unless the restore covers
    // trprax09 too.
    executa(QStringLiteral("insert into trprax09 (tipodetalhe, detalhe1, detalhe2) values ('1', 'ANTES', 'DA IMPORTACAO')"));
    const QStringList antes = linhas(QStringLiteral("select prof_id, nome_prof, status from lprax018 order by prof_id"))
                              + linhas(QStringLiteral("select unidade_id, prof_id, cod_cbo, status from lprax021"))
                              + rejeitados();
    // The refused professional is last on purpose. By then the file has brought a new
    // professional, a link and a rejected line, each bound for one of the three tables compared,
    // so an import that merely stopped could leave them changed.
    const QStringList arquivo = {Prof(kNovo, QStringLiteral("MARIA NOVA")), Vinc(kNovo, QStringLiteral("2000001")),
                                 Prof(kExistente, QStringLiteral("JOSE ATUALIZADO"), {{"SEXO", "X"}}),
                                 Prof(QStringLiteral("39053344705"), QStringLiteral("RECUSADO"))};
    Resultado r = importa(arquivo);
    EXPECT_FALSE(r.ok);
    // A false result with no restore error means that the import failed and the base was put back;
    // a text here would mean that the restore failed as well.
    EXPECT_TRUE(mov->ErroRestauracao().isEmpty()) << mov->ErroRestauracao().toStdString();
    const QStringList depois = linhas(QStringLiteral("select prof_id, nome_prof, status from lprax018 order by prof_id"))
                               + linhas(QStringLiteral("select unidade_id, prof_id, cod_cbo, status from lprax021"))
                               + rejeitados();
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(conta(QStringLiteral("lprax088")), 0);

    // The restore fails too (its archive gone when the import reaches
    // it): the result says so and names the backup.
    QObject::connect(&m_gauge, &QProgressBar::valueChanged, [this](int v) {
        // The progress bar serves as a way into the running import: when it shows 100 the backups
        // made so far are deleted, and the restore then finds no archive.
        if (v == 100)
            for (const QString &b : backups())
                QFile::remove(dm->RetornaPastaBackup() + b);
    });
    r = importa(arquivo, kQuando.addSecs(60));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(mov->ErroRestauracao().isEmpty());
    EXPECT_EQ(mov->ArquivoBackup(), dm->RetornaPastaBackup() + QStringLiteral("BK_ImpOutrosSistemas_20092015143105.zip"));
}

TEST_F(OutrosSistemasTest, TheImportHoldsTheExclusiveLockAndIsRefusedWhileAnotherExists)
{
    // Another station's lock: refused before the backup.
    executa(QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario) values (3001000, '0000BBBB')"));
    Resultado r = importa({Prof(kNovo, QStringLiteral("MARIA NOVA"))});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(m_mensagens, QStringList({QStringLiteral("ATENÇÃO : \rBanco de dados bloqueado por outro usuário no momento.")}));
    EXPECT_TRUE(backups().isEmpty());
    EXPECT_EQ(conta(QStringLiteral("lprax018")), 1);
    executa(QStringLiteral("delete from SemaforoFuncoes"));

    // Free: the import takes its lock and gives it back.
    r = importa({Prof(kNovo, QStringLiteral("MARIA NOVA"))});
    EXPECT_TRUE(r.ok) << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SemaforoFuncoes")), 0);

    // The main window's lock of the command is kept, not refused.
    ASSERT_TRUE(dm->BloqueiaFuncao(5001400, 1));
    r = importa({Prof(kNovo, QStringLiteral("MARIA NOVA"))}, kQuando.addSecs(1));
    EXPECT_TRUE(r.ok) << log().toStdString();
    // Only the lock taken by the test is left, so the import neither removed it nor left one of
    // its own behind.
    EXPECT_EQ(linhas(QStringLiteral("select CdFuncao from SemaforoFuncoes")), QStringList({QStringLiteral("5001400")}));
    dm->BloqueiaFuncao(5001400, 3);
}

TEST_F(OutrosSistemasTest, TheDialogTakesOnlyAnArchiveHoldingItsOwnTextFileAndProducesItsReports)
{
    // Builds an archive holding one text file and returns its path. The archive may carry another
    // name than the text, which the first choice needs. An earlier archive of the same name is
    // removed first, since both choices use one name, and the loose text is deleted so that the
    // dialog can only read it from the archive.
    auto zip = [this](const QString &nomeZip, const QString &nomeTxt, const QStringList &linhas) {
        const QString pastaZip = pasta() + QStringLiteral("zips/");
        QDir().mkpath(pastaZip + QStringLiteral("txt"));
        Arquivo(nomeTxt, linhas, pastaZip + QStringLiteral("txt/"));
        const QString arq = pastaZip + nomeZip;
        QFile::remove(arq);
        EXPECT_TRUE(dm->ProcessaZip(-1, arq, QString(), QString(), {pastaZip + QStringLiteral("txt/") + nomeTxt}));
        QFile::remove(pastaZip + QStringLiteral("txt/") + nomeTxt);
        return arq;
    };
    TfrmDlgImporta_Prof_OutrosSistemas dlg;
    dlg.show();
    QString escolhido;
    // The chooser reads escolhido by reference at each click, so assigning it is enough to choose
    // another archive.
    TfrmDlgImporta_Prof_OutrosSistemas::DefineEscolhaArquivo([&](QWidget *) { return escolhido; });

    // Prof_Outros_Sist_0915.zip must hold Prof_Outros_Sist_0915.txt.
    escolhido = zip(QStringLiteral("Prof_Outros_Sist_0915.zip"), QStringLiteral("Prof_Outros_Sist.txt"),
                    {Prof(kNovo, QStringLiteral("MARIA NOVA"))});
    dlg.btnPesqArquivoClick();
    EXPECT_TRUE(dlg.edtNmArquivo->text().isEmpty());
    EXPECT_EQ(m_mensagens.value(0),
              QStringLiteral("ATENÇÃO : \rNome do Arquivo \".TXT\" difere do nome do Arquivo \".ZIP\". Favor verificar."));
    m_mensagens.clear();
    dlg.suiBtnGravarClick();
    EXPECT_EQ(m_mensagens.value(0),
              QStringLiteral("ATENÇÃO : \rPrimeiro selecione o arquivo de Profissionais e Vínculos de Outros Sistemas"));
    EXPECT_TRUE(backups().isEmpty());

    // The right name: a partial import, both reports.
    m_mensagens.clear();
    escolhido = zip(QStringLiteral("Prof_Outros_Sist_0915.zip"), QStringLiteral("Prof_Outros_Sist_0915.txt"),
                    {Prof(kNovo, QStringLiteral("MARIA NOVA")), Vinc(kNovo, QStringLiteral("2000001")),
                     Prof(QStringLiteral("12345678900"), QStringLiteral("CPF ERRADO"))});
    dlg.btnPesqArquivoClick();
    EXPECT_EQ(dlg.edtNmArquivo->text(), escolhido.toUpper());
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'\n').toStdString();
    dlg.suiBtnGravarClick();
    // The totals read 'professionals/links': 1 of 2 professionals saved, as 12345678900 is
    // rejected, and 1 of 1 link.
    EXPECT_EQ(m_mensagens.value(0), QStringLiteral("ATENÇÃO : \rSomente 1  Profissionais e 1  Vínculos foram importados de "
                                                   "um total de : 2/1"));
    EXPECT_TRUE(QFileInfo::exists(dlg.ArquivoRlInconsistencias())) << dlg.ArquivoRlInconsistencias().toStdString();
    EXPECT_TRUE(QFileInfo::exists(dlg.ArquivoRlProfissionais())) << dlg.ArquivoRlProfissionais().toStdString();
    EXPECT_TRUE(QFileInfo(dlg.ArquivoRlProfissionais()).fileName().startsWith(QStringLiteral("Rel_Profissionais_ImpOutrosSistemas_")));
    EXPECT_EQ(dlg.result(), mrOk);
}

// ---- The writer of a file of this layout ------------------------------------------

namespace {

// The folder of the writer in the station's ZARVO.INI.
void PastaDoArquivo(const QString &programa, const QString &pasta)
{
    // Returns nothing because ASSERT_TRUE works only in a void function. The section goes at the
    // end of the file, and the leading line break keeps it off a last line left unfinished.
    QFile ini(programa + QStringLiteral("ZARVO.INI"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("\r\n[PastaOutrosSistemas]\r\nPasta=" + pasta.toLocal8Bit() + "\r\n");
}

} // namespace

TEST_F(OutrosSistemasTest, TheWriterLaysOutEveryProfessionalAndHisLinksInTheImportsLayout)
{
    // Beside the professional of the fixture (one link): one with every
    // kind of field, accents, an identity wider than its 14 columns, two
    // links; one without links.
    executa({QStringLiteral(
                 "insert into lprax018 (prof_id, cpf_prof, pispasep, nome_prof, nome_mae, data_nasc, cod_mun, sexo, "
                 "num_ident, sigla_est, dtemiident, logradouro, numero, complement, bairrodist, cod_cep, sigla_uf, "
                 "codescolar, ind_nacio, cod_cns, cd_raca, nome_pai, telefone, cd_tp_logr, dt_natur, cd_pais, "
                 "cod_mun_res, uf_res, no_email, nu_carteira_hab, dt_emis_carteira_hab, uf_carteira_hab) values "
                 "('%1', '%2', '12345678919', 'JOÃO DA CONCEIÇÃO', 'MARIA JOSÉ', '1980-05-10', '3550308', 'M', "
                 "'123456789012345', 'SP', '2000-02-01', 'RUA DAS FLORES', '10', 'APTO 3', 'CENTRO', '01301000', "
                 "'SP', '05', '1', '898001160660006', '01', 'JOSÉ PAI', '1133334444', '081', '2001-12-31', '010', "
                 "'355030', 'SP', 'joao@exemplo.gov.br', '12345', '15/01/2010', 'SP')")
                 .arg(Chave(kNovo), kNovo),
             QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                            "cghorahosp, cghoraoutr, conselhoid, n_registro, sg_uf_crm, tp_preceptor, tp_residente, "
                            "nu_cnpj_det_vinc, data_atu) values ('%1', '%2', '225125', '010101', 'N', 20, 10, 0, "
                            "'71', '123456', 'SP', '1', '2', '11222333000181', '2015-03-01 10:20:30')")
                 .arg(kUnidade, Chave(kNovo)),
             QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                            "cghorahosp, cghoraoutr, tp_preceptor, tp_residente, data_atu) values ('%1', '%2', "
                            "'252105', '010101', 'S', 0, 0, 40, '2', '2', '2014-11-30 08:00:00')")
                 .arg(kUnidade, Chave(kNovo)),
             QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('%1', '39053344705', "
                            "'SEM VINCULO')")
                 .arg(Chave(QStringLiteral("39053344705"))),
             QStringLiteral("update lprax021 set data_atu = '2015-01-02 00:00:00' where prof_id = '%1'")
                 .arg(Chave(kExistente))});
    // The test does not create this folder, so the writer has to make it, and the blank in its
    // name must survive the setting.
    const QString saida = pasta() + QStringLiteral("outros sistemas/");
    PastaDoArquivo(pasta(), saida);

    ASSERT_TRUE(mov->GeraArquivoOutrosSistemas()) << log().toStdString();
    // Three professionals: kExistente, kNovo and the one without links, who is written all the
    // same. Three links: one of the first and two of the second.
    EXPECT_EQ(m_mensagens,
              QStringList{QStringLiteral("Arquivo de Profissionais gerado com sucesso !  3 Profissionais e 3 Vínculos")});
    EXPECT_EQ(QDir(saida).entryList(QDir::Files), QStringList{QStringLiteral("Prof_Outros_Sist.TXT")});
    QFile f(saida + QStringLiteral("Prof_Outros_Sist.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QFile esperado(QStringLiteral(ZARVO_FIXTURES_DIR "/reference/Prof_Outros_Sist.TXT"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    // Byte for byte against the stored file. That holds on any day because the SQL above gave the
    // links fixed data_atu values, and this date is written into the link records.
    EXPECT_EQ(bytes, esperado.readAll());

    // The layout: CR LF after every record and one more after the last,
    // 921 columns for a professional and 155 for a link, in the Windows
    // code page.
    ASSERT_TRUE(bytes.endsWith("\r\n\r\n"));
    // Taking off the last four bytes removes both closing line ends, so no empty record follows.
    // Splitting at the line feed leaves a CR at the end of each record but the last, which is why
    // the loop chops one character from the others.
    const QList<QByteArray> registros = bytes.left(bytes.size() - 4).split('\n');
    ASSERT_EQ(registros.size(), 6);
    QStringList tipos;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const QByteArray r = i + 1 < registros.size() ? registros[i].chopped(1) : registros[i];
        tipos << QString::fromLatin1(r.left(1));
        EXPECT_EQ(r.size(), r.startsWith('1') ? 921 : 155) << i;
    }
    // Each professional is followed by his own links, in ascending order of CPF: 11144477735 with
    // one, 39053344705 with none, 52998224725 with two.
    EXPECT_EQ(tipos, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("2"), QStringLiteral("2")}));
    // One byte for each accented letter. In UTF-8 each would take two, and the columns after the
    // name would move.
    EXPECT_TRUE(bytes.contains("JO\xc3O DA CONCEI\xc7\xc3O"));
    // The fields in their columns, as the import cuts them.
    const QString prof = QString::fromLatin1(registros[3]);
    // mid counts from 0 and the layout from 1, so column 2 is mid(1) and the birth date's column
    // 144 is mid(143).
    EXPECT_EQ(prof.mid(1, 11), kNovo);
    EXPECT_EQ(prof.mid(143, 10), QStringLiteral("10/05/1980"));
    // The identity has 15 digits in the base and the last one is cut: a longer text must not push
    // the next field out of place.
    EXPECT_EQ(prof.mid(194, 14), QStringLiteral("12345678901234"));
    EXPECT_EQ(prof.mid(807, 10), QStringLiteral("31/12/2001"));
    EXPECT_EQ(prof.mid(919, 2), QStringLiteral("SP"));
    const QString vinc = QString::fromLatin1(registros[4]);
    EXPECT_EQ(vinc.mid(1, 11), kNovo);
    EXPECT_EQ(vinc.mid(12, 31), QStringLiteral("2000001").leftJustified(31));
    // The link's data_atu was 2015-03-01 10:20:30; the time is dropped and the date turned to day
    // first.
    EXPECT_EQ(vinc.mid(127, 10), QStringLiteral("01/03/2015"));

    // Without the setting the file goes to the export folder.
    m_mensagens.clear();
    QFile ini(pasta() + QStringLiteral("ZARVO.INI"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray texto = ini.readAll();
    ini.close();
    // Renaming the section makes the setting impossible to find, while the rest of the station's
    // file stays as it is.
    texto.replace("[PastaOutrosSistemas]", "[Outra]");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(texto);
    ini.close();
    ASSERT_TRUE(mov->GeraArquivoOutrosSistemas());
    EXPECT_TRUE(QFile::exists(dm->RetornaPastaExportacao() + QStringLiteral("Prof_Outros_Sist.TXT")));
}

TEST_F(OutrosSistemasTest, AFileThatCannotBeWrittenIsToldAndLogged)
{
    // The folder of the setting is a file.
    Arquivo(QStringLiteral("ocupado"), {QStringLiteral("x")}, pasta());
    // The closing slash makes the path a folder, but 'ocupado' is a plain file, so nothing can be
    // created under it.
    const QString saida = pasta() + QStringLiteral("ocupado/");
    PastaDoArquivo(pasta(), saida);
    EXPECT_FALSE(mov->GeraArquivoOutrosSistemas());
    EXPECT_EQ(m_mensagens, QStringList{QStringLiteral("Erro ao gerar o arquivo de Profissionais : ") + saida
                                       + QStringLiteral("Prof_Outros_Sist.TXT")});
    EXPECT_TRUE(log().contains(QLatin1String("uDmMov - GeraArquivoOutrosSistemas - 002 - "))) << log().toStdString();
    TfrmDlgImporta_Prof_OutrosSistemas dlg;
    // Needed for the check below: a widget in a window that is not shown is never visible, so
    // without this the check would pass whatever the dialog did with the button.
    dlg.show();
    // The dialog does not offer the writer.
    EXPECT_FALSE(dlg.btnGerarTxt->isVisible());
}
