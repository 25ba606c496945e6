// The base load from tab-separated files over a station whose current base
// holds an establishment, a manager record and a user: a small fixture base
// (the template databases with a few national codes, and a file per table
// with some invalid lines) loaded whole, its report, the keys built after
// it; loads whose keys cannot be built and files that are refused, each
// leaving the previous base as it was.
#include "MovimentoFixture.h"

#include "Cp1252.h"
#include "ModeloSemCodigos.h"
#include "uCriptografia.h"
#include "uSchemaChaves.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>

namespace {

// The municipality 355030 followed by 2000001, the VOLK number its line carries. This is the unit
// whose rows are expected to load.
const char kUnidadeA[] = "3550302000001";
const char kUnidadeB[] = "3550302000002"; // a unit type the base lacks
const char kUnidadeC[] = "3550302000003"; // an activity the base lacks

// One line of a file: the columns given by number, the others empty.
QByteArray Linha(int colunas, const QMap<int, QString> &valores)
{
    QStringList c;
    // Columns count from 1, and value() gives an empty string for a number not in the map: three
    // columns with 1 as 237 and 2 as ITAU become 237, tab, ITAU, tab and the line end.
    for (int i = 1; i <= colunas; ++i)
        c << valores.value(i);
    return platform::toCp1252(c.join(QLatin1Char('\t'))) + "\r\n";
}

QByteArray Estabelecimento(const char *unidade, const QString &volk, const QString &nome, const QString &tipo,
                           const QString &atividade)
{
    // Columns 32, 40 and 42 hold codes that SetUp puts in the template, so a line is refused for
    // the tipo or the atividade a test gives it.
    return Linha(67, {{1, QLatin1String(unidade)},
                      {2, volk},
                      {7, nome},
                      {20, atividade},
                      {32, QStringLiteral("355030")},
                      {40, QStringLiteral("10")},
                      {42, QStringLiteral("03")},
                      {43, tipo}});
}

// Two bases are at work: the template that the load starts from and the current base that it
// replaces. A test writes its table files with escreve, runs carrega and then checks either the
// new rows and the report or, through baseAnterior, that the old base is back.
class CargaTest : public MovimentoTest {
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        // The template of the new base: the build's, with only the national
        // codes the fixture's lines name.
        ASSERT_TRUE(m_modelo.isValid());
        const QString modelo = m_modelo.path() + QLatin1Char('/');
        // The unzip program must be on the machine; execute waits for it, and any exit code but 0
        // stops the set-up.
        ASSERT_EQ(QProcess::execute(QStringLiteral("unzip"),
                                    {QStringLiteral("-q"), QStringLiteral(ZARVO_BINARY_DIR "/templates/template_bd.zip"),
                                     QStringLiteral("-d"), m_modelo.path()}),
                  0);
        {
            // The block ends the connection before the file is zipped below, so the archive
            // receives a closed database.
            db::Database bd;
            bd.setDatabaseName(modelo + QStringLiteral("VOLK.GDB"));
            bd.setUser(QString::fromLatin1(kContaBanco));
            bd.setPassword(SenhaContaBanco());
            bd.open();
            db::Transaction tr(&bd);
            tr.start();
            // Emptied first, so that the codes inserted next are the only ones known; this is what
            // makes unit type 99 and activity 77 invalid.
            testsupport::EsvaziaCodigosNacionais(bd, tr);
            db::Query q(&bd, &tr);
            for (const char *sql : {
                     "insert into nprax010 (tp_unid_id, descricao) values ('05', 'HOSPITAL GERAL')",
                     "insert into nprax007 (cod_ativid, descricao) values ('04', 'HOSPITALAR')",
                     "insert into nprax008 (cod_natorg, descricao) values ('10', 'ADMINISTRACAO DIRETA')",
                     "insert into nprax006 (cod_esfadm, descricao) values ('03', 'MUNICIPAL')",
                     "insert into nprax005 (cod_mun, nome_mun) values ('355030', 'SAO PAULO')",
                     "insert into nprax004 (codatprest, descricao) values ('01', 'INTERNACAO')",
                     "insert into nprax003 (cod_conven, descricao) values ('01', 'SUS')",
                     "insert into nprax001 (cod_leito, desc_leito) values ('01', 'CIRURGICO')",
                     "insert into nprax001 (cod_leito, desc_leito) values ('02', 'CLINICO')",
                 }) {
                q.setSql(QLatin1String(sql));
                q.exec();
            }
            // Committed before the close, or the archived template would lack the codes.
            tr.commit();
            bd.close();
        }
        // Given an existing archive, zip adds to it; removing it first leaves only the two
        // databases inside. The -j option stores them without their folders.
        QFile::remove(pasta() + QStringLiteral("template_bd.zip"));
        ASSERT_EQ(QProcess::execute(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"),
                                                            pasta() + QStringLiteral("template_bd.zip"),
                                                            modelo + QStringLiteral("VOLK.GDB"),
                                                            modelo + QStringLiteral("VOLKH.GDB")}),
                  0);
        // The current base: an establishment, the manager, a user.
        municipio(QStringLiteral("355030"));
        // No test file names this unit, so finding it after a load means the previous base is in
        // place.
        estabelecimento(QStringLiteral("3550309999999"), QStringLiteral("9999999"), QStringLiteral("355030"),
                        QStringLiteral("POSTO ANTIGO"));
        gravaGestor(QStringLiteral("M"), QStringLiteral("355030"));
        conecta();
        // conecta opened the databases directly. They are closed and opened again here through the
        // module's own ConectaBd.
        dm->DesconectaBd();
        ASSERT_TRUE(dm->ConectaBd());
        TUsuario usuario;
        // A load has to carry this user over to the new base; the first test looks for the name.
        usuario.Nome = QStringLiteral("BEATRIZ");
        usuario.Senha = QStringLiteral("SENHA9");
        usuario.Administrador = QStringLiteral("N");
        ASSERT_TRUE(dm->GravaUsuario(1, usuario));
        // Ends in a slash because file names are appended to it directly.
        m_trabalho = pasta() + QStringLiteral("carga/");
        ASSERT_TRUE(QDir().mkpath(m_trabalho));
        mov->DefinePastaTrabalho(m_trabalho);
    }
    void escreve(const char *nome, const QByteArray &conteudo)
    {
        // WriteOnly truncates, so a test can write the valid base and then replace one file of it.
        // Empty content leaves an empty file, not a missing one.
        QFile f(m_trabalho + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // The fixture base, whose every line but the invalid ones loads.
    void baseValida()
    {
        // Unit A uses codes the template has; unit B has type 99, which it lacks, so B is refused
        // and reported.
        escreve("LPRAX004.TXT",
                Estabelecimento(kUnidadeA, QStringLiteral("2000001"), QStringLiteral("HOSPITAL SÃO LUCAS"),
                                QStringLiteral("05"), QStringLiteral("04"))
                    + Estabelecimento(kUnidadeB, QStringLiteral("2000002"), QStringLiteral("CLINICA DOIS"),
                                      QStringLiteral("99"), QStringLiteral("04")));
        escreve("LPRAX006.TXT", Linha(5, {{1, QLatin1String(kUnidadeA)}, {2, "01"}, {3, "01"}})
                                    + Linha(5, {{1, QLatin1String(kUnidadeB)}, {2, "01"}, {3, "01"}}));
        // Consecutive twins: the second is dropped.
        const QByteArray leito1 = Linha(9, {{1, "01"}, {2, QLatin1String(kUnidadeA)}, {3, "1"}, {5, "10"}});
        // Five lines come down to two rows, beds 01 and 02 of unit A: the twin is dropped and the
        // last line falls with unit B.
        escreve("LPRAX002.TXT", leito1 + leito1 + Linha(9, {{1, "02"}, {2, QLatin1String(kUnidadeA)}, {3, "1"}})
                                    + Linha(9, {{1, "01"}, {2, QLatin1String(kUnidadeB)}, {3, "1"}}));
        // The only professional of the base, whom the first line of LPRAX047 names.
        escreve("LPRAX018.TXT", Linha(55, {{1, "0000052998224725"}, {2, "52998224725"}, {4, "MARIA DA SILVA"}}));
        // Banks: "001", "12" and "ABC" are no banks of the base; 237 comes
        // twice and keeps its last name.
        escreve("LPRAX023.TXT", Linha(3, {{1, "001"}, {2, "BANCO DO BRASIL"}}) + Linha(3, {{1, "12"}, {2, "DOZE"}})
                                    + Linha(3, {{1, "ABC"}, {2, "LETRAS"}}) + Linha(3, {{1, "237"}, {2, "BRADESCO"}})
                                    + Linha(3, {{1, "237"}, {2, "BRADESCO S.A."}})
                                    + Linha(3, {{1, "341"}, {2, "ITAU"}}));
        // Only the first branch loads: the other two name banks 001 and 12, which the bank file
        // does not bring in.
        escreve("LPRAX024.TXT", Linha(5, {{1, "0001"}, {2, "237"}, {3, "CENTRO"}, {4, "35"}})
                                    + Linha(5, {{1, "0002"}, {2, "001"}, {3, "PRACA"}, {4, "35"}})
                                    + Linha(5, {{1, "0003"}, {2, "12"}, {3, "RUA"}, {4, "35"}}));
        escreve("LPRAX039.TXT", Linha(26, {{1, QLatin1String(kUnidadeA)}, {2, "1"}, {9, "355030"}}));
        // The second line names a professional missing from LPRAX018, which gives the report its
        // line for unit A.
        escreve("LPRAX047.TXT", Linha(8, {{1, QLatin1String(kUnidadeA)}, {2, "1"}, {3, "0000052998224725"}})
                                    + Linha(8, {{1, QLatin1String(kUnidadeA)}, {2, "1"}, {3, "0000000000000009"}}));
    }
    bool carrega(QString *erro = nullptr)
    {
        // The folder's tests run without windows: no label, no gauge.
        return mov->CarregaBase(nullptr, nullptr, erro);
    }
    QStringList relatorio()
    {
        QFile f(dm->RetornaPastaRelatorios() + QStringLiteral("RelatorioDeCarga.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The report is UTF-8, unlike the CP1252 input files. Skipping empty parts drops the piece
        // after the last line end.
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The previous base is in place and nothing of the new one.
    void baseAnterior()
    {
        // Read through a new connection, so it shows the database file that is in place now and
        // not what the module last held.
        EXPECT_EQ(linhas(QStringLiteral("select unidade_id from lprax004")), QStringList{"3550309999999"});
        // The name under which the previous base waits during a load; a leftover would mean the
        // base was not put back.
        EXPECT_FALSE(QFileInfo::exists(dm->RetornaPastaBD() + QStringLiteral("anterior.gdb")));
        EXPECT_TRUE(dm->ibDbMain.connected());
    }
    // leftJustified fills a short text with blanks and leaves a longer one uncut.
    static QString Pad(const QString &s, int n) { return s.leftJustified(n, QLatin1Char(' ')); }

    testsupport::TempDir m_modelo;
    QString m_trabalho;
};

} // namespace

TEST_F(CargaTest, AWholeBaseLoadsWithItsReportKeysManagerAndUsers)
{
    baseValida();
    QString erro;
    ASSERT_TRUE(carrega(&erro)) << erro.toStdString() << log().toStdString();

    // The accented name arrives intact, so the text was read as CP1252.
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, statusmov, nome_fanta from lprax004")),
              QStringList{QStringLiteral("3550302000001|1|HOSPITAL SÃO LUCAS")});
    // B's satellites went with it, silently.
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, statusmov from lprax006")),
              QStringList{QStringLiteral("3550302000001|2")});
    EXPECT_EQ(linhas(QStringLiteral("select cod_leito, unidade_id from lprax002 order by cod_leito")),
              (QStringList{"01|3550302000001", "02|3550302000001"}));
    // Six bank lines leave two rows: three are refused, and the second 237 replaces the name of
    // the first.
    EXPECT_EQ(linhas(QStringLiteral("select cod_banco, descricao from lprax023 order by cod_banco")),
              (QStringList{"237|BRADESCO S.A.", "341|ITAU"}));
    EXPECT_EQ(linhas(QStringLiteral("select num_agen, cod_banco from lprax024")), QStringList{"0001|237"});
    EXPECT_EQ(linhas(QStringLiteral("select prof_id from lprax047")), QStringList{"0000052998224725"});
    // A table without its file stays empty.
    EXPECT_EQ(conta(QStringLiteral("lprax020")), 0);

    // The report, sorted, in its widths.
    const QStringList r = relatorio();
    // The heading and one line for each of two refusals. Banks, branches, the twin bed and the
    // satellites of B are dropped without a line.
    ASSERT_EQ(r.size(), 3) << r.join(QLatin1Char('\n')).toStdString();
    // The heading stays first although digits sort before letters, so only the lines below it are
    // sorted.
    EXPECT_EQ(r.at(0), Pad(QStringLiteral("VOLK"), 7) + u' ' + Pad(QStringLiteral("NOME FANTASIA"), 60) + u' '
                           + Pad(QStringLiteral("OCORRÊNCIA"), 50) + u' ' + Pad(QStringLiteral("CONTEÚDO DO CAMPO"), 20));
    // Unit A itself loaded; the line is there because of the professional named in its LPRAX047
    // row.
    EXPECT_EQ(r.at(1), QStringLiteral("2000001 ") + Pad(QStringLiteral("HOSPITAL SÃO LUCAS"), 60) + u' '
                           + Pad(QStringLiteral("PROFISSIONAL/RES. TERAPÊUTICA"), 50) + QStringLiteral(" 0000000000000009"));
    EXPECT_EQ(r.at(2), QStringLiteral("2000002 ") + Pad(QStringLiteral("CLINICA DOIS"), 60) + u' '
                           + Pad(QStringLiteral("TIPO DE UNIDADE INVÁLIDO"), 50) + QStringLiteral(" 99"));

    // Keys after the load, the manager and the users kept, the files consumed.
    EXPECT_EQ(conta(QStringLiteral("rdb$relation_constraints where rdb$constraint_type = 'PRIMARY KEY' and "
                                   "rdb$relation_name = 'LPRAX004'")),
              1);
    // Firebird keeps unquoted names in upper case, so the table has to be written that way to be
    // found in the system tables.
    EXPECT_EQ(conta(QStringLiteral("rdb$relation_constraints where rdb$constraint_type = 'FOREIGN KEY' and "
                                   "rdb$relation_name = 'LPRAX006'")),
              3);
    EXPECT_EQ(valor(QStringLiteral("select cod_mun from praxgest")), QStringLiteral("355030"));
    QStringList usuarios;
    // The comma fetches the next user before its name is tested, and an empty name ends the walk.
    // Names are stored enciphered, hence the decipher before comparing.
    if (cons->AbreListaUsuarios() > 0)
        for (TUsuario u; cons->ProximoUsuario(u), !u.Nome.isEmpty();)
            usuarios << DescriptografaTexto(u.Nome);
    EXPECT_TRUE(usuarios.contains(QStringLiteral("BEATRIZ"))) << usuarios.join(u',').toStdString();
    EXPECT_EQ(conta(QStringLiteral("volkhist where dt_geracao is null")), 1);
    EXPECT_FALSE(QFileInfo::exists(dm->RetornaPastaBD() + QStringLiteral("anterior.gdb")));
    // A load that succeeds removes its input; one that fails keeps it, as the key test checks.
    EXPECT_FALSE(QFileInfo::exists(m_trabalho + QStringLiteral("LPRAX004.TXT")));
    // A backup was taken before the base was replaced.
    EXPECT_FALSE(QDir(dm->RetornaPastaBackup()).entryList({QStringLiteral("BK*.zip")}).isEmpty());
}

TEST_F(CargaTest, TheNewBaseKeepsTheModeOfTheUsersUnderAnOpenUmask)
{
    const QFileDevice::Permissions privado = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const char *b : {"VOLK.GDB", "VOLKH.GDB"})
        ASSERT_TRUE(QFile::setPermissions(pasta() + QLatin1String(b), privado));
    // A umask of 022 would let a new file be readable by everyone. It holds for the whole process,
    // so the result of the load is kept in a variable and the old mask restored before an
    // assertion can leave the test.
    const mode_t antes = ::umask(022);
    baseValida();
    QString erro;
    const bool carregou = carrega(&erro);
    ::umask(antes);
    ASSERT_TRUE(carregou) << erro.toStdString() << log().toStdString();
    // Qt reports the owner's rights twice, as owner and as current user. The mask 0x7077 drops the
    // second set: 0x6600 becomes 0x6000, which is privado, while a file readable by all would give
    // 0x6044 and fail.
    for (const char *b : {"VOLK.GDB", "VOLKH.GDB"})
        EXPECT_EQ(QFileInfo(pasta() + QLatin1String(b)).permissions() & 0x7077, privado) << b;
}

TEST_F(CargaTest, NothingRejectedLeavesNoReport)
{
    // Only this table has a file; the rest of the base loads empty.
    escreve("LPRAX004.TXT", Estabelecimento(kUnidadeA, QStringLiteral("2000001"), QStringLiteral("HOSPITAL"),
                                            QStringLiteral("05"), QStringLiteral("04")));
    // An old report is planted, so its absence afterwards shows that the load removed it and did
    // not merely write none.
    QFile velho(dm->RetornaPastaRelatorios() + QStringLiteral("RelatorioDeCarga.txt"));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("antigo\r\n");
    velho.close();
    ASSERT_TRUE(carrega()) << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("lprax004")), 1);
    EXPECT_FALSE(QFileInfo::exists(dm->RetornaPastaRelatorios() + QStringLiteral("RelatorioDeCarga.txt")));
}

// Lines that pass validation but break the base's keys: the key step fails
// and the previous base comes back instead of a half-built one.
TEST_F(CargaTest, KeysThatCannotBeBuiltPutThePreviousBaseBack)
{
    const QByteArray a = Estabelecimento(kUnidadeA, QStringLiteral("2000001"), QStringLiteral("HOSPITAL"),
                                         QStringLiteral("05"), QStringLiteral("04"));
    const QByteArray leito1 = Linha(9, {{1, "01"}, {2, QLatin1String(kUnidadeA)}, {3, "1"}});
    const struct {
        const char *caso;
        QByteArray lprax004, lprax002, lprax006;
        // A text the report must contain, or null when the case rejects no line and the failure
        // comes from the keys alone.
        const char *relatado;
    } casos[] = {
        // An establishment refused for its activity keeps its satellites,
        // which then name no establishment.
        {"activity", a + Estabelecimento(kUnidadeC, QStringLiteral("2000003"), QStringLiteral("TRES"),
                                         QStringLiteral("05"), QStringLiteral("77")),
         QByteArray(), Linha(5, {{1, QLatin1String(kUnidadeC)}, {2, "01"}, {3, "01"}}), "ATIVIDADE INVÁLIDA"},
        // Twins apart are both kept, under one primary key.
        {"twins apart", a, leito1 + Linha(9, {{1, "02"}, {2, QLatin1String(kUnidadeA)}, {3, "1"}}) + leito1,
         QByteArray(), nullptr},
    };
    // The second case runs on the base that the first one put back, so a base that only looked
    // restored would show up here.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // All three files are written in each turn, empty ones included, so nothing of the case
        // before is left in the folder.
        escreve("LPRAX004.TXT", c.lprax004);
        escreve("LPRAX002.TXT", c.lprax002);
        escreve("LPRAX006.TXT", c.lprax006);
        QString erro;
        EXPECT_FALSE(carrega(&erro));
        EXPECT_FALSE(erro.isEmpty());
        baseAnterior();
        // The manager's record came back with the base.
        EXPECT_EQ(valor(QStringLiteral("select cod_mun from praxgest")), QStringLiteral("355030"));
        if (c.relatado) {
            EXPECT_TRUE(relatorio().join(QLatin1Char('\n')).contains(QString::fromUtf8(c.relatado)));
        }
        // The input is still there for another run.
        EXPECT_TRUE(QFileInfo::exists(m_trabalho + QStringLiteral("LPRAX004.TXT")));
    }
}

TEST_F(CargaTest, FilesThatAreNoBaseAreRefusedBeforeAnythingIsReplaced)
{
    baseValida();
    const struct {
        const char *caso;
        const char *arquivo;
        // Replaces the whole of arquivo; the other files stay valid, so the refusal can only come
        // from this one.
        QByteArray conteudo;
        const char *mensagem;
    } casos[] = {
        {"too few columns", "LPRAX006.TXT", Linha(4, {{1, QLatin1String(kUnidadeA)}}),
         "Arquivo LPRAX006.TXT, linha 1: 4 colunas, a tabela tem 5. Nada foi carregado."},
        {"more than 99 columns", "LPRAX006.TXT", Linha(100, {{1, QLatin1String(kUnidadeA)}}),
         "Arquivo LPRAX006.TXT, linha 1: 100 colunas, a tabela tem 5. Nada foi carregado."},
        {"undefined byte", "LPRAX018.TXT", QByteArray("0000052998224725\t") + char(0x81) + "\r\n",
         "Arquivo LPRAX018.TXT, linha 1: caractere inválido (código 129). Nada foi carregado."},
        {"control character", "LPRAX023.TXT", Linha(3, {{1, "237"}}) + "237\x01\t\t\r\n",
         "Arquivo LPRAX023.TXT, linha 2: caractere inválido (código 1). Nada foi carregado."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Written again in each turn to repair the file the previous case spoiled.
        baseValida();
        escreve(c.arquivo, c.conteudo);
        QString erro;
        EXPECT_FALSE(carrega(&erro));
        EXPECT_EQ(erro, QString::fromUtf8(c.mensagem));
        baseAnterior();
        EXPECT_TRUE(QDir(dm->RetornaPastaBackup()).entryList({QStringLiteral("BK*.zip")}).isEmpty())
            << "refused before the backup";
    }
}

TEST_F(CargaTest, ABackupThatFailsStopsTheLoadBeforeAnythingIsReplaced)
{
    baseValida();
    // The archive's name, this minute and the next, is taken by a folder
    // that holds a file: the backup cannot be written.
    const QString pastaBackup = dm->RetornaPastaBackup();
    const QDateTime agora = QDateTime::currentDateTime();
    // The archive's name goes down to the minute, so the next minute is blocked as well in case
    // the clock moves on before the backup starts.
    for (int minuto : {0, 1}) {
        const QString ocupado = pastaBackup + QStringLiteral("BK")
                                + agora.addSecs(60 * minuto).toString(QStringLiteral("ddMMyyyyhhmm"))
                                + QStringLiteral(".zip/dentro");
        ASSERT_TRUE(QDir().mkpath(ocupado));
    }
    QString erro;
    EXPECT_FALSE(carrega(&erro));
    EXPECT_EQ(erro, QStringLiteral("Não foi possível fazer o backup da base atual. A carga não foi feita."));
    baseAnterior();
    // The history database has a waiting name of its own, and it must not have been set aside
    // either.
    EXPECT_FALSE(QFileInfo::exists(dm->RetornaPastaBD() + QStringLiteral("anteriorh.gdb")));
}

// A load killed after it set the user's base aside, between the two renames
// and once the new base is in place: the next start opens the user's base,
// nothing waits aside, and a load after it works on that base.
TEST_F(CargaTest, ALoadKilledAfterSettingTheBaseAsideLeavesTheUsersBaseToTheNextStart)
{
    baseValida();
    // The modules let go of the databases before another process opens the same files.
    desliga();
    for (const char *etapa : {"set-aside-volk", "new-base"}) {
        SCOPED_TRACE(etapa);
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // The variables hand the child the program folder, the work folder and the stage at which
        // it must die. It is this same test program, started without arguments.
        ambiente.insert(QStringLiteral("ZARVO_TESTE_IMPORTACAO"), pasta());
        ambiente.insert(QStringLiteral("ZARVO_TESTE_CARGA"), m_trabalho);
        ambiente.insert(QStringLiteral("ZARVO_TESTE_ETAPA"), QLatin1String(etapa));
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::ForwardedChannels);
        filho.start(QCoreApplication::applicationFilePath(), QStringList());
        // Three minutes, in milliseconds, for a whole load up to the stage.
        ASSERT_TRUE(filho.waitForFinished(180000));
        // Qt reports CrashExit for a process ended by a signal. A normal exit means the child
        // finished before it was killed, and the checks below would then prove nothing.
        ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << "the load never reached " << etapa;

        // Stands for the next start of the program. The fixture's own modules are gone since
        // desliga, so the global is pointed at this object by hand and cleared after it closes.
        TdmMain inicio;
        dmMain = &inicio;
        ASSERT_TRUE(inicio.DataModuleCreate()) << log().toStdString();
        inicio.DataModuleDestroy();
        dmMain = nullptr;
        // Read after the module has closed, so this is what the start left on disk.
        EXPECT_EQ(linhas(QStringLiteral("select unidade_id from lprax004")), QStringList{"3550309999999"});
        EXPECT_FALSE(QFileInfo::exists(pasta() + QStringLiteral("anterior.gdb")));
        EXPECT_FALSE(QFileInfo::exists(pasta() + QStringLiteral("anteriorh.gdb")));
        // No trace of the interrupted load may remain, or a later start could take it for one
        // still to be undone.
        EXPECT_FALSE(QFileInfo::exists(pasta() + QStringLiteral("base_nova_em_curso")));
    }
    // The next load goes through on the user's base, keeping its manager.
    conecta();
    dm->DesconectaBd();
    ASSERT_TRUE(dm->ConectaBd());
    // desliga destroyed the module that knew the work folder, so the new one has to be told again.
    mov->DefinePastaTrabalho(m_trabalho);
    QString erro;
    ASSERT_TRUE(carrega(&erro)) << erro.toStdString() << log().toStdString();
    // The files survived both killed loads, and the base they hold now replaces the old one.
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id from lprax004")), QStringList{QString::fromLatin1(kUnidadeA)});
    // M is the type SetUp gave the manager, so the record came through the two interrupted loads
    // and the complete one.
    EXPECT_EQ(valor(QStringLiteral("select indgestor from PRAXGEST")), QStringLiteral("M"));
}
