// The web update of the reference bases against an FTP server (pyftpdlib)
// and an HTTP proxy (tinyproxy) started on 127.0.0.1, and the single
// all-bases archive: what the memo shows, what is loaded, and that a base
// that fails leaves its tables as they were.
#include "ReferenciaFixture.h"
#include "ServidorFtp.h"

#include "uAtualizaArquivoReferencia.h"
#include "uAtualizaWeb.h"
#include "uBasesWeb.h"
#include "uDlgAtuArquivoUnico.h"
#include "uDlgAtuBasesWeb.h"
#include "uDlgPadrao.h"
#include "uDlgSelBasesAtuWeb.h"
#include "uFabricaJanelas.h"
#include "uRotinasProcesso.h"

#include "platform/Folders.h"
#include "platform/InstallSettings.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <zip.h>

#include <map>
#include <memory>

namespace {

using Entradas = std::map<QString, QByteArray>;

// A QDateTime built without a zone is local time. Zip stamps it on each entry, and the
// single-archive test expects the same moment in the confirmation as "15/09/2015 14:30", so
// changing it here means changing that text too.
const QDateTime kGeracao(QDate(2015, 9, 15), QTime(14, 30));

struct Mensagem {
    int tipo;
    QString texto;
};

// The catalogue's entries by their place in it (0 first).
enum BaseWeb {
    // The values index BasesWeb directly, so they must follow the catalogue's order. Numbers left
    // out of the enum still exist there: the single-archive test names 2, 3 and 8 by bare number.
    Profissionais = 0,
    Equipes = 1,
    Volkval = 5,
    Municipios = 6,
    Terceiros = 7,
    Ensino = 9,
    Filantropicos = 10,
    Cooperativas = 11,
    Notificantes = 12,
    Gerencia = 13,
};

// Fixture for both kinds of update. It owns the folder the FTP server publishes, the server itself
// and the messages the program would have shown. A test normally calls Publica, then Sobe, then
// builds a dialog, ticks bases with Marca and presses the button, and finally compares memo,
// messages and tables.
class Web : public ReferenciaTest {
protected:
    // The base fixture goes first because the rest builds on it. The message handlers replace the
    // message boxes, which would otherwise wait for a user.
    void SetUp() override
    {
        ReferenciaTest::SetUp();
        RegistraRotinasReferencia();
        RegistraAtualizacaoWeb();
        // BasesWeb must be filled before NomeArquivo, Sucesso or Marca index it. The state and the
        // competence given here are the ones the single archive carries in its name,
        // ZARVO_ARQUIVOS_SP_201509.zip.
        MontaBasesWeb(QStringLiteral("SP"), QStringLiteral("201509"));
        ASSERT_TRUE(QDir().mkpath(m_ftp.filePath(QStringLiteral("volk"))));
        // Each message is recorded and answered at once: yes to a question, OK to the rest. The
        // cancel test and the single archive's confirmation both rely on that yes.
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
            mensagens.append({tipo, texto});
            return tipo == TfrmDlgPadrao::MsgSimNao ? mrYes : mrOk;
        });
        DefineManipuladorMensagemSimples([this](const QString &texto) { simples << texto; });
    }
    void TearDown() override
    {
        // Both handlers capture this fixture, so they are taken away while it still exists. Left
        // in place, the next message shown would write into a destroyed object.
        TfrmDlgPadrao::DefineManipuladorMensagem({});
        DefineManipuladorMensagemSimples({});
        ReferenciaTest::TearDown();
    }

    // The file signed as the national server signs it.
    QByteArray Assinado(const QStringList &linhas)
    {
        // The same scratch file serves each call, so it is truncated on opening. Latin-1 gives one
        // byte per character, which keeps the column positions of the fixed-width records even
        // with accented text.
        const QString arquivo = pasta() + QStringLiteral("assinar.txt");
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &l : linhas)
            f.write(l.toLatin1() + "\r\n");
        // Closing flushes the lines to disk before AssinaArquivo works on the file by name. The
        // same QFile is then reopened to read back the signed bytes.
        f.close();
        EXPECT_TRUE(AssinaArquivo(arquivo));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The same CRLF lines as Assinado produces but with no signature, which is how a damaged file
    // is made. An empty list gives an empty file.
    static QByteArray Simples(const QStringList &linhas)
    {
        QByteArray b;
        for (const QString &l : linhas)
            b += l.toLatin1() + "\r\n";
        return b;
    }
    // A zip of the entries, each dated as the national server dates them.
    static QByteArray Zip(const Entradas &entradas)
    {
        // The folder goes away when the function returns, so the archive is read into memory
        // first.
        testsupport::TempDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("a.zip"));
        int erro = 0;
        zip_t *za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        EXPECT_NE(za, nullptr);
        for (const auto &[nome, dados] : entradas) {
            // The last argument, 0, tells libzip not to free the buffer. It does not copy it
            // either: the bytes are read when zip_close writes the archive, so the map passed in
            // must outlive that call, as a reference to the caller's map does.
            zip_source_t *s = zip_source_buffer(za, dados.constData(), zip_uint64_t(dados.size()), 0);
            const zip_int64_t i = zip_file_add(za, nome.toLatin1().constData(), s, ZIP_FL_ENC_RAW);
            EXPECT_GE(i, 0) << zip_strerror(za);
            zip_file_set_mtime(za, zip_uint64_t(i), time_t(kGeracao.toSecsSinceEpoch()), 0);
        }
        // Nothing is written to disk until this call, so reading the file has to come after it.
        // libzip leaves no file for an archive without entries, so an empty map would fail at the
        // opening below.
        EXPECT_EQ(zip_close(za), 0);
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // The files of the bases of the fixture, as their archives hold them.
    Entradas Arquivos(BaseWeb base, bool danificado = false)
    {
        // Chooses between a signed file and an unsigned one. Just the file passed through this
        // lambda is affected: for Equipes the other two files stay signed even when damage is
        // asked for.
        auto assina = [&](const QStringList &l) { return danificado ? Simples(l) : Assinado(l); };
        switch (base) {
        case Equipes:
            // Linha takes pairs of column, counted from 1, and value. In MUNCONSORCIO.TXT the six
            // digits at column 1 end at column 6, so the next code starts at 7. ESF NOVA at column
            // 150 is the name the first test reads back from lprax060.
            return {{QStringLiteral("EQUIPESVALIDASBRASIL.TXT"),
                     assina({Cabecalho(), Linha({{1, QStringLiteral("355030")}, {78, QStringLiteral("0001")},
                                                 {142, QStringLiteral("1")}, {150, QStringLiteral("ESF NOVA")},
                                                 {209, QStringLiteral(" ")}})})},
                    {QStringLiteral("PROFISSIONAISEQUIPESBRASIL.TXT"),
                     Assinado({Cabecalho(), Linha({{1, QStringLiteral("355030")}})})},
                    {QStringLiteral("MUNCONSORCIO.TXT"),
                     Assinado({Cabecalho(), Linha({{1, QStringLiteral("355030")}, {7, QStringLiteral("350010")}})})}};
        case Volkval:
            // The two companion files are empty and unsigned even in the undamaged set. The
            // failing-import case removes COORDCAP.txt from this set, so its name there must match
            // the key used here.
            return {{QStringLiteral("VOLKVAL.txt"),
                     assina({Linha({{1, QStringLiteral("1234567")}, {9, QStringLiteral("355030")},
                                    {16, QStringLiteral("201509")}, {23, QStringLiteral("01")}, {26, QStringLiteral("M")},
                                    {28, QStringLiteral("A")}})})},
                    {QStringLiteral("VOLK_WUX.txt"), Simples({})},
                    {QStringLiteral("COORDCAP.txt"), Simples({})}};
        case Terceiros:
            return {{QStringLiteral("LPRAXTER.txt"),
                     assina({Linha({{1, QStringLiteral("1234567")}, {15, QStringLiteral("100")},
                                    {18, QStringLiteral("001")}, {21, QStringLiteral("355030")}})})}};
        case Ensino:
            return {{QStringLiteral("ENSVOLK.TXT"), assina({Linha({{1, QStringLiteral("1234567")}})})}};
        case Filantropicos:
            return {{QStringLiteral("FILVOLK.TXT"), assina({Linha({{1, QStringLiteral("1234567")}})})}};
        case Cooperativas:
            // The record is three codes run together without separators: 355030, 1234567 and
            // 225125, 6 + 7 + 6 = 19 characters. The tests look for the middle one in the volk
            // column of lprax062.
            return {{QStringLiteral("COOPERCBO.TXT"), assina({Cabecalho(), QStringLiteral("3550301234567225125")})}};
        case Notificantes:
            return {{QStringLiteral("VOLK_NOTIF.TXT"), assina({Cabecalho(), QStringLiteral("2222222")})}};
        case Gerencia:
            return {{QStringLiteral("GERENTEADMINCONTRATOS.TXT"),
                     assina({Cabecalho(), Linha({{1, QStringLiteral("12345678000199")}})})}};
        case Municipios:
            return {{QStringLiteral("municipio.txt"), assina({QStringLiteral("355030SAO PAULO")})}};
        default:
            return {};
        }
    }
    // One name serves three places: the file on the server, the downloaded file in the program
    // folder and the entry inside the single archive.
    static QString NomeArquivo(BaseWeb base) { return NomeArquivoBaseWeb(BasesWeb[base].Caminho); }
    // Writes the base's archive where the server finds it, replacing an earlier one. The file is
    // closed as it goes out of scope, so the archive is complete when the function returns.
    void Publica(BaseWeb base, const Entradas &arquivos)
    {
        QFile f(m_ftp.filePath(QStringLiteral("volk/") + NomeArquivo(base)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Zip(arquivos));
    }

    // The FTP server of the settings.
    void Sobe(const testsupport::ServidorFtp::Opcoes &opcoes = {})
    {
        // The old server is destroyed before the new one is built. Assigning straight from
        // make_unique would construct the second while the first still existed.
        servidor.reset();
        servidor = std::make_unique<testsupport::ServidorFtp>(m_ftp.path(), opcoes);
        QFile ini(platform::installSettingsPath());
        // The original settings are read once and kept. Later calls write that copy plus one new
        // [Rede] section, so a test that starts several servers does not pile up sections with old
        // ports.
        if (m_ini.isNull()) {
            ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
            m_ini = ini.readAll();
            ini.close();
        }
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The port is known once the server exists, which is why the settings are written after it
        // is created.
        ini.write(m_ini + QStringLiteral("\r\n[Rede]\r\nServidorFtp=127.0.0.1:%1\r\n").arg(servidor->porta()).toLatin1());
        ini.close();
        // The process must read the settings again, or the dialogs would go on using the server
        // address loaded earlier.
        platform::reloadInstallSettings();
    }

    // The memo's lines after its notice.
    static QStringList Linhas(const QPlainTextEdit *memo, int aviso)
    {
        // Counts the lines to skip from the top: 10 in the dialog where the user chooses, 16 in
        // the automatic one. A memo holding nothing but its notice gives an empty list.
        return memo->toPlainText().split(QLatin1Char('\n')).mid(aviso);
    }
    static void Marca(TfrmDlgAtualizaWeb &d, std::initializer_list<BaseWeb> bases)
    {
        // The automatic dialog opens with its bases ticked, so all are cleared before the chosen
        // ones are set.
        for (int i = 0; i < d.suiCheckListBox1->count(); ++i)
            d.suiCheckListBox1->item(i)->setCheckState(Qt::Unchecked);
        for (BaseWeb b : bases) {
            for (int i = 0; i < d.suiCheckListBox1->count(); ++i) {
                // Rows are matched by the base's name and not by position, because a dialog may
                // list just part of the catalogue. A base that is not listed is passed over
                // without an error.
                if (d.suiCheckListBox1->item(i)->text() == BasesWeb[b].Nome)
                    d.suiCheckListBox1->item(i)->setCheckState(Qt::Checked);
            }
        }
    }
    // The coalesce turns the null sum of an empty table into 0. Tests compare the total before and
    // after a run, or expect one more for each base loaded.
    int AtualizacoesWeb() { return valor(QStringLiteral("select coalesce(sum(nu_arq_atua_viaweb), 0) from lprax000")).toInt(); }
    // The six lines a loaded base leaves in the memo: a blank, its name, its path and the three
    // results. The "Baixando..." of the download is gone by then, since its line is replaced by
    // the outcome.
    static QStringList Sucesso(BaseWeb base)
    {
        return {QStringLiteral(" "), QLatin1Char(' ') + BasesWeb[base].Nome, QLatin1Char(' ') + BasesWeb[base].Caminho,
                QStringLiteral("     Baixado."), QStringLiteral("     Descompactado."),
                QStringLiteral("     Tabela atualizada.")};
    }

    // Declared before the server so that it is destroyed after it: the folder is still there for
    // as long as the server object lives.
    testsupport::TempDir m_ftp;
    QByteArray m_ini;
    std::unique_ptr<testsupport::ServidorFtp> servidor;
    // Tests that loop over cases clear this list at the start of each one, so that the expected
    // counts are per case.
    QList<Mensagem> mensagens;
    // Texts from the simple message handler, in order. No test clears it, so two runs within one
    // test leave two entries.
    QStringList simples;
};

// Publishing and ticking are done in the reverse of the catalogue's order, Cooperativas (11)
// before Equipes (1). The memo must still show Equipes first, so the order comes from the
// catalogue and not from the user's clicks.
TEST_F(Web, ChosenBasesAreDownloadedAndLoadedInTheCataloguesOrder)
{
    Publica(Cooperativas, Arquivos(Cooperativas));
    Publica(Equipes, Arquivos(Equipes));
    Sobe();
    TfrmDlgSelBasesAtuWeb d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Atualização de bases via WEB"));
    EXPECT_EQ(d.suiCheckListBox1->count(), kTotalBasesWeb);
    EXPECT_EQ(d.suiBtnGravar->text(), QStringLiteral("Baixar"));
    Marca(d, {Cooperativas, Equipes});
    d.suiBtnGravarClick();

    EXPECT_EQ(Linhas(d.suiMemo1, 10), Sucesso(Equipes) + Sucesso(Cooperativas)) << log().toStdString();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgInformacao);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("Arquivo(s) atualizado(s) com sucesso."));
    EXPECT_EQ(linhas(QStringLiteral("select trim(nome_fanta) from lprax060")), QStringList{QStringLiteral("ESF NOVA")});
    EXPECT_EQ(linhas(QStringLiteral("select volk from lprax062")), QStringList{QStringLiteral("1234567")});
    // One for each base loaded, starting from a database in which the total is 0.
    EXPECT_EQ(AtualizacoesWeb(), 2);
    EXPECT_EQ(d.Gauge2->value(), 100);
    EXPECT_TRUE(d.suiBtnGravar->isEnabled());
    // The archives stay in the program folder, their files go with the load.
    EXPECT_TRUE(QFile::exists(platform::programDir() + QStringLiteral("CooperCBO.zip")));
    EXPECT_TRUE(QDir(dm->RetornaPastaTemporaria()).entryList({QStringLiteral("referencia-*")}, QDir::Dirs).isEmpty());
}

TEST_F(Web, NoTickedBaseAsksForOne)
{
    // The server is up, so the refusal comes from the missing choice and not from a failed
    // connection.
    Sobe();
    TfrmDlgSelBasesAtuWeb d;
    d.suiBtnGravarClick();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgErro);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("Selecione os arquivos que deseja baixar.."));
    EXPECT_EQ(Linhas(d.suiMemo1, 10), QStringList{});
}

// The first chosen base fails: the memo says how, the run fails, the base
// after it is never downloaded and no table changes.
struct Falha {
    const char *nome;
    // Must stand before Notificantes (12) in the catalogue, because the test ticks that one as the
    // base that would come next.
    BaseWeb primeira;
    testsupport::ServidorFtp::Opcoes opcoes;
    bool publica = true;
    bool danificado = false;
    bool semArquivo = false; // a file of the base's set that its checks do not cover is missing
    QStringList depoisDeBaixando; // the lines after "Baixando..." or after the replaced ones
    // Null means the failure is not the FTP client's, and the memo then ends with
    // depoisDeBaixando. An empty string is contained in any text, so for that case just the indent
    // and the presence of some message are checked.
    const char *erroFtp = nullptr; // a fragment of the FTP client's text, the line after "Erro ao baixar."
};

// Each case rebuilds tables, server folder and server, then ticks the failing base together with
// Notificantes. Old rows marked 0000001 stand in the tables beforehand, so both a lost row and a
// newly loaded 1234567 would show.
TEST_F(Web, AFailedBaseEndsTheRunAndLoadsNothing)
{
    testsupport::ServidorFtp::Opcoes recusa;
    // With anonymous access off and a login the program is not given, the server answers 530, the
    // FTP reply for a user who is not logged in.
    recusa.anonimo = false;
    recusa.usuario = QStringLiteral("zarvo");
    recusa.senha = QStringLiteral("segredo");
    testsupport::ServidorFtp::Opcoes derruba, trunca;
    // These options name the archive published for Ensino, so the login and the listing work as
    // usual and the fault strikes during that file's transfer.
    derruba.derrubar = {QStringLiteral("CertHospitalEnsinoBrasil.zip")};
    trunca.truncar = {QStringLiteral("CertHospitalEnsinoBrasil.zip")};
    const QStringList erroBaixar{QStringLiteral("     Baixando..."), QStringLiteral("     Erro ao baixar.")};
    const QStringList danificado{QStringLiteral("     Baixado."), QStringLiteral("     Descompactado."),
                                 QStringLiteral("     ATENÇÃO :"), QStringLiteral("     Arquivo danificado."),
                                 QStringLiteral("     Favor baixar novamente o arquivo do site.")};
    const Falha casos[] = {
        {"a missing archive", Ensino, {}, false, false, false, erroBaixar, "does not exist"},
        {"a refused login", Ensino, recusa, true, false, false, erroBaixar, "530"},
        {"a dropped connection", Ensino, derruba, true, false, false, erroBaixar, ""},
        {"a truncated download", Ensino, trunca, true, false, false, erroBaixar, "remaining"},
        {"a damaged file", Ensino, {}, true, true, false, danificado},
        {"an import that fails", Volkval, {}, true, false, true,
         {QStringLiteral("     Baixado."), QStringLiteral("     Descompactado."),
          QStringLiteral("     Erro ao atualizar tabela.")}},
    };
    for (const Falha &c : casos) {
        SCOPED_TRACE(c.nome);
        executa(QStringLiteral("delete from lprax049"));
        executa(QStringLiteral("delete from lprax062"));
        executa(QStringLiteral("delete from lprax057"));
        executa(QStringLiteral("insert into lprax057 (volk, cod_mun, competencia) values ('0000001', '355030', '201508')"));
        executa(QStringLiteral("insert into lprax049 (volk, portaria) values ('0000001', 'VELHA')"));
        executa(QStringLiteral("insert into lprax062 (cod_mun, volk, cod_cbo) values ('355030', '0000001', '225125')"));
        // Archives of the previous case are removed, so a case with publica false really finds
        // nothing on the server.
        QDir(m_ftp.filePath(QStringLiteral("volk"))).removeRecursively();
        QDir().mkpath(m_ftp.filePath(QStringLiteral("volk")));
        if (c.publica) {
            Entradas arquivos = Arquivos(c.primeira, c.danificado);
            // The unpacking and the check of the signed VOLKVAL.txt still succeed, so the failure
            // comes in the import itself. The row of 201508 in lprax057 must survive it.
            if (c.semArquivo)
                arquivos.erase(QStringLiteral("COORDCAP.txt"));
            Publica(c.primeira, arquivos);
        }
        // Available in each case, so an empty nprax073 at the end means the run stopped and not
        // that this download failed too.
        Publica(Notificantes, Arquivos(Notificantes));
        Sobe(c.opcoes);
        mensagens.clear();
        // The counter is not reset between cases, so it is compared with its own value from before
        // the run.
        const int antes = AtualizacoesWeb();

        TfrmDlgSelBasesAtuWeb d;
        Marca(d, {Notificantes, c.primeira});
        d.suiBtnGravarClick();

        const QStringList memo = Linhas(d.suiMemo1, 10);
        const QStringList inicio{QStringLiteral(" "), QLatin1Char(' ') + BasesWeb[c.primeira].Nome,
                                 QLatin1Char(' ') + BasesWeb[c.primeira].Caminho};
        EXPECT_EQ(memo.mid(0, 3), inicio);
        EXPECT_EQ(memo.mid(3, c.depoisDeBaixando.size()), c.depoisDeBaixando) << memo.join(u'\n').toStdString();
        if (c.erroFtp) {
            // Three heading lines, the two of erroBaixar and one with the FTP client's text: 3 + 2
            // + 1 = 6. The assertion also guards the access to memo[5] below.
            ASSERT_EQ(memo.size(), 6) << memo.join(u'\n').toStdString();
            EXPECT_TRUE(memo[5].startsWith(QLatin1String("     ")) && memo[5].size() > 5);
            EXPECT_TRUE(memo[5].contains(QLatin1String(c.erroFtp), Qt::CaseInsensitive)) << memo[5].toStdString();
            // Nothing of a broken transfer is left to be unpacked later.
            const QString alvo = platform::programDir() + NomeArquivo(c.primeira);
            EXPECT_FALSE(QFile::exists(alvo));
            EXPECT_FALSE(QFile::exists(alvo + QStringLiteral(".part")));
        } else {
            EXPECT_EQ(memo.size(), 3 + c.depoisDeBaixando.size()) << memo.join(u'\n').toStdString();
        }
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgErro);
        EXPECT_EQ(mensagens[0].texto, QStringLiteral("ERRO ao atualizar arquivo(s)."));
        EXPECT_EQ(linhas(QStringLiteral("select volk from lprax049")), QStringList{QStringLiteral("0000001")});
        EXPECT_EQ(linhas(QStringLiteral("select volk from lprax062")), QStringList{QStringLiteral("0000001")});
        EXPECT_EQ(linhas(QStringLiteral("select volk from lprax057")), QStringList{QStringLiteral("0000001")});
        // This table belongs to Notificantes, the base after the failed one, and was empty from
        // the start.
        EXPECT_EQ(conta(QStringLiteral("nprax073")), 0);
        EXPECT_EQ(AtualizacoesWeb(), antes);
        EXPECT_TRUE(d.suiBtnGravar->isEnabled());
        servidor.reset();
    }
}

// Three bases: the overall gauge counts them, a second press during the run
// starts nothing, and a cancel during the first base's import stops the
// walk before the next one.
TEST_F(Web, ARunOfSeveralBasesCountsThemAndStopsWhenCancelled)
{
    for (BaseWeb b : {Ensino, Cooperativas, Notificantes})
        Publica(b, Arquivos(b));
    Sobe();
    // Both passes download the same published archives. The tables are emptied for each, so the
    // counts of one do not leak into the other.
    for (bool cancela : {false, true}) {
        SCOPED_TRACE(cancela ? "cancelled" : "whole");
        for (const char *tabela : {"lprax049", "lprax062", "nprax073"})
            executa(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
        mensagens.clear();
        TfrmDlgSelBasesAtuWeb d;
        Marca(d, {Notificantes, Ensino, Cooperativas});
        QList<int> geral;
        QObject::connect(d.Gauge2, &QProgressBar::valueChanged, [&](int v) { geral << v; });
        QList<bool> habilitado;
        // The memo changes many times during a run; this flag lets the cancel button be pressed
        // just once.
        bool pediu = false;
        // The slot is called from inside the run each time it writes to the memo, which gives the
        // test a way to act as a user in the middle of it.
        QObject::connect(d.suiMemo1, &QPlainTextEdit::textChanged, [&] {
            // Outside a run the button is live, and pressing it from here would start one.
            if (!d.EmExecucao())
                return;
            habilitado << d.suiBtnGravar->isEnabled();
            // Calls the handler directly, since click() does nothing on a disabled button. This
            // tests the handler's own refusal and not merely the disabled state.
            d.suiBtnGravarClick();
            // A memo ending in this text means a base is being imported. The first time it happens
            // is with Ensino, the first of the three in the catalogue.
            if (cancela && !pediu && d.suiMemo1->toPlainText().endsWith(QLatin1String("AGUARDE!... "))) {
                pediu = true;
                d.suiBtnCancelar->click();
            }
        });
        d.suiBtnGravarClick();

        EXPECT_FALSE(habilitado.isEmpty());
        EXPECT_FALSE(habilitado.contains(true));
        EXPECT_EQ(conta(QStringLiteral("lprax049")), 1);
        // A run started a second time would write the base's heading again.
        EXPECT_EQ(Linhas(d.suiMemo1, 10).count(QStringLiteral(" Hospital de Ensino Brasil")), 1);
        if (cancela) {
            // The cancel does not interrupt the import under way: Ensino ends with its full set of
            // lines and its row stays loaded, and the two bases after it are not begun.
            EXPECT_EQ(Linhas(d.suiMemo1, 10), Sucesso(Ensino));
            ASSERT_EQ(mensagens.size(), 2);
            EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgSimNao);
            EXPECT_EQ(mensagens[0].texto, QStringLiteral("ATENÇÃO : \rCancelar atualização ?"));
            EXPECT_EQ(mensagens[1].tipo, TfrmDlgPadrao::MsgInformacao);
            EXPECT_EQ(mensagens[1].texto, QStringLiteral("Processamento cancelado."));
            EXPECT_EQ(conta(QStringLiteral("lprax062")) + conta(QStringLiteral("nprax073")), 0);
            EXPECT_EQ(d.Gauge2->value(), 0);
        } else {
            EXPECT_EQ(Linhas(d.suiMemo1, 10), Sucesso(Ensino) + Sucesso(Cooperativas) + Sucesso(Notificantes));
            // The share of bases done, rounded: 1 of 3 is 33.3 and gives 33, 2 of 3 is 66.7 and
            // gives 67, 3 of 3 gives 100.
            EXPECT_EQ(geral, (QList<int>{33, 67, 100}));
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_EQ(mensagens[0].texto, QStringLiteral("Arquivo(s) atualizado(s) com sucesso."));
        }
        EXPECT_TRUE(d.suiBtnGravar->isEnabled());
    }
}

TEST_F(Web, WithTheProxyEveryConnectionToTheServerComesThroughIt)
{
    Publica(Equipes, Arquivos(Equipes));
    Sobe();
    // The proxy is given the control port and the server's passive ports, because an FTP transfer
    // opens a second connection on one of the latter.
    QList<int> portas{servidor->porta()};
    portas += servidor->passivas();
    testsupport::ProxyTunel proxy(QStringLiteral("zarvo"), QStringLiteral("segredo"), portas);
    struct Caso {
        const char *nome;
        const char *senha;
        bool carrega;
    };
    const Caso casos[] = {{"the proxy's login", "segredo", true}, {"a wrong password", "errada", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied in each pass, so that the row loaded with the right login is not counted in the
        // pass with the wrong one.
        executa(QStringLiteral("delete from lprax060"));
        mensagens.clear();
        // Set before the dialog is built, so that the run it starts finds the proxy already
        // configured.
        ASSERT_TRUE(dm->DefineProxy(QStringLiteral("SIM"), QStringLiteral("127.0.0.1"), QString::number(proxy.porta()),
                                    QStringLiteral("zarvo"), QString::fromLatin1(c.senha)));
        TfrmDlgSelBasesAtuWeb d;
        Marca(d, {Equipes});
        d.suiBtnGravarClick();
        EXPECT_EQ(conta(QStringLiteral("lprax060")), c.carrega ? 1 : 0) << d.suiMemo1->toPlainText().toStdString();
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].tipo, c.carrega ? TfrmDlgPadrao::MsgInformacao : TfrmDlgPadrao::MsgErro);
        // No password is ever shown.
        EXPECT_FALSE(d.suiMemo1->toPlainText().contains(QLatin1String(c.senha)));
    }
    // The server's record covers both passes. A direct connection would carry the test's own
    // process id instead of the proxy's.
    const QList<testsupport::ConexaoFtp> conexoes = servidor->conexoes();
    ASSERT_FALSE(conexoes.isEmpty());
    bool dados = false;
    for (const testsupport::ConexaoFtp &cx : conexoes) {
        EXPECT_EQ(cx.pid, proxy.pid()) << cx.tipo.toStdString();
        dados = dados || cx.tipo == QLatin1String("dados");
    }
    // The passive data connection came through its own tunnel.
    EXPECT_TRUE(dados);
    EXPECT_TRUE(proxy.log().contains(QStringLiteral("127.0.0.1:%1").arg(servidor->porta()).toLatin1()))
        << proxy.log().toStdString();
}

// Runs the automatic dialog modally, once with nothing on the server and once with the archive
// published. A failed run must leave it open; a successful one must close it by itself with mrOk.
TEST_F(Web, TheAutomaticUpdateOffersTheStaleBasesAndClosesAfterASuccessfulRun)
{
    Sobe();
    struct Caso {
        const char *nome;
        bool publicada;
    };
    // The failed run first: a base just loaded is no longer out of date.
    for (const Caso &c : {Caso{"a run that fails", false}, Caso{"a run that loads", true}}) {
        SCOPED_TRACE(c.nome);
        if (c.publicada)
            Publica(Terceiros, Arquivos(Terceiros));
        mensagens.clear();
        TfrmDlgAtuBasesWeb d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Atualização automática de bases via WEB"));
        const QStringList aviso = d.suiMemo1->toPlainText().split(u'\n');
        // This notice is six lines longer than the one in the other dialog, hence the 16 passed to
        // Linhas further down.
        ASSERT_EQ(aviso.size(), 16);
        EXPECT_EQ(aviso[1], QStringLiteral(" ATENÇÃO!").leftJustified(85));
        EXPECT_EQ(aviso[3], QStringLiteral("      Determinadas funções (advertência,crítica,exportação) do ZARVO"));
        // Only bases tested at start are offered, ticked.
        QStringList oferecidas;
        for (int i = 0; i < d.suiCheckListBox1->count(); ++i) {
            EXPECT_EQ(d.suiCheckListBox1->item(i)->checkState(), Qt::Checked);
            oferecidas << d.suiCheckListBox1->item(i)->text();
        }
        EXPECT_TRUE(oferecidas.contains(BasesWeb[Terceiros].Nome));
        EXPECT_FALSE(oferecidas.contains(BasesWeb[Cooperativas].Nome));
        // Several bases are offered ticked but just this one is ever published, so the others are
        // unticked or the run would fail on them.
        Marca(d, {Terceiros});
        bool aberta = true;
        // exec() blocks, so the press is queued beforehand and runs once the dialog's event loop
        // starts. When the dialog is still open after the run, the lambda closes it with mrCancel;
        // otherwise exec() would not return.
        QTimer::singleShot(0, &d, [&] {
            d.suiBtnGravarClick();
            aberta = d.isVisible();
            if (aberta)
                d.done(mrCancel);
        });
        QElapsedTimer relogio;
        relogio.start();
        const int resultado = d.exec();
        const QStringList memo = Linhas(d.suiMemo1, 16);
        EXPECT_EQ(d.suiBtnCancelar->text(), QStringLiteral("Fechar"));
        if (c.publicada) {
            EXPECT_EQ(resultado, mrOk);
            EXPECT_FALSE(aberta);
            // The dialog keeps the result readable for at least three seconds before closing.
            EXPECT_GE(relogio.elapsed(), 3000);
            EXPECT_EQ(memo.value(memo.size() - 1), QStringLiteral("Arquivo(s) atualizado(s) com sucesso."));
            // Here success is told in the memo alone, while a failure is told in the memo and in a
            // message box.
            EXPECT_TRUE(mensagens.isEmpty());
        } else {
            EXPECT_TRUE(aberta);
            EXPECT_EQ(memo.value(memo.size() - 1), QStringLiteral("ERRO ao atualizar arquivo(s)."));
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgErro);
            EXPECT_EQ(mensagens[0].texto, QStringLiteral("ERRO ao atualizar arquivo(s)."));
        }
    }
}

// --- The single archive ---

class ArquivoUnico : public Web {
public:
    using MovimentoTest::pasta;

protected:
    // The single archive of the fixture: the bases of this version's
    // fixture, CEP_Brasil.zip (never loaded) and the philanthropic hospitals
    // damaged; the other per-base archives are missing.
public:
    // Public, like pasta above, because the case table calls them through an ArquivoUnico
    // reference: a test body belongs to a derived class, and C++ does not let it reach protected
    // members through a reference to the base. Without the teams' archive the whole file is taken
    // as being of another competence.
    QString Unico(bool comEquipes = true)
    {
        Entradas unico;
        for (BaseWeb b : {Equipes, Volkval, Terceiros, Ensino, Cooperativas, Notificantes, Gerencia}) {
            // Each entry is itself a complete zip, so the result is an archive of archives under
            // the names the catalogue gives them.
            if (b != Equipes || comEquipes)
                unico[NomeArquivo(b)] = Zip(Arquivos(b));
        }
        unico[NomeArquivo(Filantropicos)] = Zip(Arquivos(Filantropicos, true));
        // Bytes that could not be unpacked. As no memo line mentions this entry, it is clear that
        // the run passes it over.
        unico[QStringLiteral("CEP_Brasil.zip")] = QByteArray("isto nao e um arquivo zip");
        const QString arquivo = pasta() + QStringLiteral("ZARVO_ARQUIVOS_SP_201509.zip");
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Zip(unico));
        return arquivo;
    }

protected:
    // The main window's command with `arquivo` chosen; `durante` is called
    // with the dialog shown, which closes after it.
    void Comando(const QString &arquivo, const std::function<void(TfrmDlgAtuArquivoUnico &)> &durante = {})
    {
        // The command blocks in one modal dialog after another, so a timer plays the user: it
        // fires inside their event loops and looks at whichever window is active.
        bool dialogoVisto = false;
        QTimer usuario;
        QObject::connect(&usuario, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // True when the active window was the file dialog and has been answered; the title and
            // filters it showed are left in the two members for the test to check.
            if (RespondeDialogoArquivo(modal, arquivo, tituloDialogo, filtros))
                return;
            if (auto *d = dynamic_cast<TfrmDlgAtuArquivoUnico *>(modal)) {
                if (!dialogoVisto) {
                    dialogoVisto = true;
                    // Stopped before durante is called, because the run started there processes
                    // events and the timer would fire again in the middle of it.
                    usuario.stop();
                    if (durante)
                        durante(*d);
                    // Closes the dialog, or the command below would not return.
                    d->suiBtnCancelar->click();
                }
            }
        });
        usuario.start(20);
        ExecutaRotinaFuncao(5001300, QStringLiteral("AtualizaArquivoUnico"));
        usuario.stop();
        // Stays false when the archive is refused before the dialog opens, which is what the
        // refusal test looks for.
        mostrado = dialogoVisto;
    }

    QString tituloDialogo;
    QStringList filtros;
    bool mostrado = false;
};

// Presses the button twice in one dialog. Unlike the web update, a base that fails does not end
// the run: the sound ones are loaded, each failure is written down and the closing message reports
// an error.
TEST_F(ArquivoUnico, EveryBaseIsCheckedAndLoadedAndADamagedOneLoadsNothing)
{
    executa(QStringLiteral("insert into lprax050 (volk, portaria) values ('0000001', 'VELHA')"));
    const QString arquivo = Unico();
    QStringList memo, memoSegunda;
    QList<bool> habilitado;
    int gauge = -1;
    Comando(arquivo, [&](TfrmDlgAtuArquivoUnico &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Atualização de Arquivo Único"));
        // A second press during the run starts nothing.
        QTimer insistente;
        // The click below returns at the end of the run, so this timer fires while the run
        // processes events. It calls the handler directly, as the disabled button would ignore a
        // click.
        QObject::connect(&insistente, &QTimer::timeout, [&] {
            habilitado << d.suiBtnAtualizar->isEnabled();
            d.suiBtnAtualizarClick();
        });
        insistente.start(1);
        d.suiBtnAtualizar->click();
        insistente.stop();
        memo = Linhas(d.suiMemo1, 10);
        gauge = d.Gauge2->value();
        EXPECT_TRUE(d.suiBtnAtualizar->isEnabled());
        // The per-base archives are still there for another run.
        executa(QStringLiteral("delete from lprax062"));
        d.suiBtnAtualizar->click();
        // The second run writes below the first in the same memo, so the notice and the first
        // run's lines are both skipped.
        memoSegunda = Linhas(d.suiMemo1, 10 + int(memo.size()));
    });
    ASSERT_TRUE(mostrado);
    EXPECT_EQ(tituloDialogo, QStringLiteral("Atualiza Arquivo Único"));
    EXPECT_EQ(filtros, QStringList{QStringLiteral("Arquivo Arquivo Único ( ZARVO_ARQUIVOS.zip ) "
                                                  "(ZARVO_ARQUIVOS_SP_201509.zip)")});
    // The confirmation is asked once, when the file is chosen, and not again for the second run.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("Você está prestes a carregar o Arquivo Único\r\r"
                                                 "Gerado em 15/09/2015 14:30\r\rDeseja prosseguir ?"));

    QStringList esperado{QStringLiteral("  ")};
    // Iterating by reference over the list itself matters: the position of a base is worked out
    // below from its address, and as_const keeps the list from detaching to a new copy.
    for (const TBaseWeb &b : std::as_const(BasesWeb)) {
        const QString nome = NomeArquivoBaseWeb(b.Caminho);
        if (nome == QLatin1String("CEP_Brasil.zip"))
            continue;
        // Its archive unpacks, but the unsigned file in it fails the check, so the lines differ
        // from those of an archive that is absent.
        if (nome == NomeArquivo(Filantropicos))
            esperado << QStringLiteral("     Atualizando tabela : ") + nome + QStringLiteral("   AGUARDE... ")
                     << QStringLiteral("     ATENÇÃO :") << QStringLiteral("     Arquivo danificado.")
                     << QStringLiteral("     Favor baixar novamente o arquivo do site.");
        else if (QList<int>{Profissionais, 2, 3, Municipios, 8}.contains(int(&b - BasesWeb.constData())))
            esperado << QStringLiteral("     Atualizando tabela : ") + nome + QStringLiteral("   AGUARDE... ")
                     << QStringLiteral("     Erro ao descompactar ") + nome + QStringLiteral(" inválido.");
        else
            esperado << QStringLiteral("     Tabela ") + nome + QStringLiteral(" atualizada.");
    }
    // A blank line and the final verdict, which is an error as soon as one base has failed.
    esperado << QString() << QStringLiteral("ERRO ao atualizar Arquivo único.");
    EXPECT_EQ(memo, esperado) << log().toStdString();
    EXPECT_EQ(memoSegunda, esperado);
    EXPECT_EQ(simples, (QStringList{QStringLiteral("ERRO ao atualizar Arquivo único."),
                                    QStringLiteral("ERRO ao atualizar Arquivo único.")}));
    // The gauge measures bases gone through and not bases loaded, so it is full despite the
    // failures.
    EXPECT_EQ(gauge, 100);
    EXPECT_FALSE(habilitado.isEmpty());
    EXPECT_FALSE(habilitado.contains(true));

    // One row each after two runs over the same archive: loading again replaces the rows and does
    // not add to them.
    for (const char *tabela : {"lprax060", "lprax057", "lprax061", "lprax049", "lprax062", "nprax073", "nprax101"})
        EXPECT_EQ(conta(QString::fromLatin1(tabela)), 1) << tabela;
    EXPECT_EQ(linhas(QStringLiteral("select volk from lprax050")), QStringList{QStringLiteral("0000001")});
    // The unpacked archives go with the dialog.
    EXPECT_TRUE(QDir(dm->RetornaPastaTemporaria())
                    .entryList({QStringLiteral("arquivounico-*"), QStringLiteral("referencia-*")}, QDir::Dirs)
                    .isEmpty());
}

// Both archives are turned down before the update dialog opens, with a single warning in place of
// the question whether to go on.
TEST_F(ArquivoUnico, AnArchiveThatIsNotOneOrNotOfTheCompetenceIsRefused)
{
    struct Caso {
        const char *nome;
        // A function and not a path, so that each archive is written just before its own case.
        // Both use the same file name, and the second replaces the first.
        std::function<QString(ArquivoUnico &)> arquivo;
        const char *aviso;
    };
    const Caso casos[] = {
        {"not a zip",
         [](ArquivoUnico &t) {
             // The name is the one a valid archive would have, so the refusal has to come from the
             // content.
             const QString a = t.pasta() + QStringLiteral("ZARVO_ARQUIVOS_SP_201509.zip");
             QFile f(a);
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.write("isto nao e um arquivo zip");
             return a;
         },
         "ATENÇÃO : \rArquivo Único inválido."},
        {"without the teams of the competence", [](ArquivoUnico &t) { return t.Unico(false); },
         "ATENÇÃO : \rArquivo Único não é da competência 09/2015. Favor verificar"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        Comando(c.arquivo(*this));
        EXPECT_FALSE(mostrado);
        // A single message also means that the confirmation was not asked.
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgAviso);
        EXPECT_EQ(mensagens[0].texto, QString::fromUtf8(c.aviso));
        EXPECT_EQ(conta(QStringLiteral("lprax062")), 0);
    }
}

} // namespace
