// The update of a base from an archive the user chooses: the open dialog,
// the unpacking into a folder of the archive's own, the checks of the
// unpacked files, the confirmation and the process dialog, driven offscreen
// as a user drives them.
#include "ReferenciaFixture.h"

#include "uAtualizaArquivoReferencia.h"
#include "uDlgExecProcessos.h"
#include "uDlgPadrao.h"
#include "uFabricaJanelas.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <zip.h>

namespace {

// One message the program would have shown: tipo is compared with the TfrmDlgPadrao::Msg
// constants, and texto is matched whole, down to its \r line breaks and trailing blanks.
struct Mensagem {
    int tipo;
    QString texto;
};

// Zip() gives this time to each entry of the archive, and the confirmation shows it as "15/09/2015
// às 14:30". The default stamp of MUNCONSORCIO.TXT, 20150915143000, is the same moment, so a
// change here has to be followed in both places.
const QDateTime kGeracao(QDate(2015, 9, 15), QTime(14, 30));

// Inside this class the plain name Arquivo means the class itself, which hides the file-writing
// method of the same name in ReferenciaTest; that is why Assinado and Simples call it with the
// base class in front.
class Arquivo : public ReferenciaTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the steps after it already use what it prepares, such as
        // the folder returned by pasta().
        ReferenciaTest::SetUp();
        RegistraRotinasReferencia();
        m_origem = pasta() + QStringLiteral("origem/");
        ASSERT_TRUE(QDir().mkpath(m_origem));
        // Messages are recorded and answered at once, with no window to close. A question gets the
        // current value of resposta, read when the message comes, so a test can still change it
        // after SetUp; any other message gets mrOk.
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
            mensagens.append({tipo, texto});
            return tipo == TfrmDlgPadrao::MsgPergunta ? resposta : mrOk;
        });
    }

    // The file written and signed as the national server signs it.
    void Assinado(const QString &nome, const QStringList &linhas)
    {
        // The file is written first and then signed in place by its path, so any change to its
        // content after this call leaves a signature that no longer matches.
        ReferenciaTest::Arquivo(nome, linhas, m_origem);
        ASSERT_TRUE(AssinaArquivo(m_origem + nome));
    }
    // Leaves the file without a signature: for bases whose files here carry none, and for writing
    // a bad file over a signed one.
    void Simples(const QString &nome, const QStringList &linhas) { ReferenciaTest::Arquivo(nome, linhas, m_origem); }

    // The archive of the files of the origin folder (or of the entries
    // given), each dated as the national server dates them.
    QString Zip(const QList<QPair<QByteArray, QByteArray>> &extras = {}, bool origem = true)
    {
        // The name base.zip matches none of the masks the tests pass, yet archives under this name
        // are expected to load: the mask only filters what the open dialog lists.
        const QString arquivo = pasta() + QStringLiteral("base.zip");
        int erro = 0;
        // ZIP_TRUNCATE empties an archive left by an earlier call, so entries of two calls never
        // mix.
        zip_t *za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        EXPECT_NE(za, nullptr);
        // The extra entries come before the files of the origin folder, so a case can add a bad
        // name to an otherwise complete set.
        QList<QPair<QByteArray, QByteArray>> entradas = extras;
        if (origem) {
            for (const QString &nome : QDir(m_origem).entryList(QDir::Files)) {
                QFile f(m_origem + nome);
                EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                entradas.append({nome.toLatin1(), f.readAll()});
            }
        }
        // libzip does not copy the buffers and reads them only in zip_close. This list keeps a
        // reference to each until then, and the last argument 0 of zip_source_buffer leaves the
        // freeing to Qt.
        QList<QByteArray> dados;
        dados.reserve(entradas.size());
        for (const auto &e : entradas) {
            dados << e.second;
            zip_source_t *s = zip_source_buffer(za, dados.last().constData(), zip_uint64_t(dados.last().size()), 0);
            // The name goes in with its path as given, so "../FORA.TXT" and "/tmp/FORA.TXT" reach
            // the unpacking unchanged.
            const zip_int64_t i = zip_file_add(za, e.first.constData(), s, ZIP_FL_ENC_RAW);
            EXPECT_GE(i, 0) << zip_strerror(za);
            zip_file_set_mtime(za, zip_uint64_t(i), time_t(kGeracao.toSecsSinceEpoch()), 0);
        }
        // The archive is written to disk only here; the returned path is of no use before this
        // call has succeeded.
        EXPECT_EQ(zip_close(za), 0) << zip_strerror(za);
        return arquivo;
    }

    // With the defaults the three lists agree and load. Each parameter spoils a single header,
    // cmptProf that of the professionals and carimboMun that of the consortium, so a case breaks
    // one check and leaves the others satisfied.
    void ListasEquipes(const QString &cmptProf = QStringLiteral("201509"),
                       const QString &carimboMun = QStringLiteral("20150915143000"))
    {
        Assinado(QStringLiteral("EQUIPESVALIDASBRASIL.TXT"),
                 {Cabecalho(), Linha({{1, QStringLiteral("355030")}, {78, QStringLiteral("0001")},
                                      {142, QStringLiteral("1")}, {150, QStringLiteral("ESF NOVA")},
                                      // the line is whole: the signature follows its last column
                                      {209, QStringLiteral(" ")}})});
        Assinado(QStringLiteral("PROFISSIONAISEQUIPESBRASIL.TXT"),
                 {Cabecalho(cmptProf), Linha({{1, QStringLiteral("355030")}})});
        // Two municipality codes side by side: 355030 takes columns 1 to 6 and 350010 starts at
        // column 7.
        Assinado(QStringLiteral("MUNCONSORCIO.TXT"),
                 {Cabecalho(QStringLiteral("201509"), carimboMun),
                  Linha({{1, QStringLiteral("355030")}, {7, QStringLiteral("350010")}})});
    }

    // Runs the menu entry of `codigo`, choosing `zip` in the open dialog and
    // pressing Ok in the process dialog.
    void Atualiza(int codigo, const QString &titulo, const QString &arquivo, const QString &mascara,
                  const QString &texto, const QString &zip)
    {
        // The dialogs are modal and hold ExecutaRotinaFuncao in their own event loops, so nothing
        // after that call can press a button. The timer keeps firing inside those loops and plays
        // the user every 20 ms.
        bool processoIniciado = false;
        QTimer usuario;
        QObject::connect(&usuario, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // True when the active window was the open dialog and has been answered; its title and
            // filters are kept for the test to compare. The tick ends there, and the next one
            // looks at whatever window follows.
            if (RespondeDialogoArquivo(modal, zip, tituloDialogo, filtros))
                return;
            // The cast gives null both for another kind of window and when no window is modal, so
            // such ticks do nothing.
            if (auto *processo = dynamic_cast<TfrmDlgExecProcessos *>(modal)) {
                if (!processoIniciado) {
                    // Set before the click, because the click may run the whole process with the
                    // timer still ticking; set afterwards, a later tick could press the button a
                    // second time.
                    processoIniciado = true;
                    legendaProcesso = processo->windowTitle();
                    processo->suiBtnGravar->click();
                }
            }
        });
        usuario.start(20);
        // Returns only when the routine is over, so the messages and the tables can be checked as
        // soon as Atualiza ends.
        ExecutaRotinaFuncao(codigo, QStringLiteral("AtualizaArquivoReferencia"), {titulo, arquivo, mascara, texto});
        usuario.stop();
        // Stays false when the process dialog never opened, which is how the tests show that a
        // refused or cancelled update stopped before it.
        processoExecutado = processoIniciado;
    }
    void AtualizaEquipes(const QString &zip)
    {
        // The last text is empty for the three team lists; the single-file base passes the name of
        // its file there instead.
        Atualiza(5002100, QStringLiteral("Equipes Brasil"), QStringLiteral("EquipesBrasil.zip"),
                 QStringLiteral("EquipesBrasil_201509.zip"), QString(), zip);
    }

    // Ends in a slash, since file names are appended to it directly. It is apart from the module's
    // working folder, so the files reach the load only through the archive.
    QString m_origem;
    QList<Mensagem> mensagens;
    // Used for questions only. A test that refuses the update sets mrCancel before calling
    // Atualiza.
    int resposta = mrOk;
    QString tituloDialogo, legendaProcesso;
    QStringList filtros;
    bool processoExecutado = false;
};

TEST_F(Arquivo, TeamListsFromAChosenArchive)
{
    ListasEquipes();
    AtualizaEquipes(Zip());

    EXPECT_EQ(tituloDialogo, QStringLiteral("Selecione o arquivo Equipes Brasil"));
    // The label shows the general name EquipesBrasil.zip, while the pattern that filters is the
    // mask with the competence, EquipesBrasil_201509.zip.
    EXPECT_EQ(filtros, QStringList{QStringLiteral("Arquivo Equipes Brasil ( EquipesBrasil.zip ) (EquipesBrasil_201509.zip)")});
    // value(0) gives an empty message when the list is empty, so the failure text cannot itself
    // read past the end.
    ASSERT_EQ(mensagens.size(), 2) << mensagens.value(0).texto.toStdString();
    EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgPergunta);
    // The date and time the archive gives the file.
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("Você está prestes a carregar o arquivo : Equipes Brasil\r\r"
                                                 "Gerado em 15/09/2015 às 14:30\r\rDeseja prosseguir ?"));
    EXPECT_EQ(mensagens[1].tipo, TfrmDlgPadrao::MsgInformacao);
    EXPECT_EQ(mensagens[1].texto, QStringLiteral("Arquivo Equipes Brasil atualizado com sucesso. \r\r"
                                                 "ATENÇÃO : Será necessário consistir a base de dados."));
    EXPECT_EQ(legendaProcesso, QStringLiteral("Atualização do Arquivo : Equipes Brasil"));
    EXPECT_EQ(linhas(QStringLiteral("select trim(nome_fanta) from lprax060")), QStringList{QStringLiteral("ESF NOVA")});
    // The date is stored encrypted, so it is decrypted before the comparison. It is the generation
    // day of the lists, not the day the test runs.
    EXPECT_EQ(DescriptografaTexto(valor(QStringLiteral("select dt_ultima_atualizacao from cprax001 "
                                                       "where codigo_arquivo = '02'"))),
              QStringLiteral("15/09/2015"));
    // The archive's folder goes with the update; the module reads its own
    // folder again.
    EXPECT_EQ(mov->PastaTrabalho(), m_trabalho);
    // The folder made for the archive is called referencia-* and lies in the temporary folder; one
    // left behind would show up here.
    EXPECT_TRUE(QDir(dm->RetornaPastaTemporaria()).entryList({QStringLiteral("referencia-*")}, QDir::Dirs).isEmpty());
}

TEST_F(Arquivo, ASingleFileBaseNeedsNoConsistencyNotice)
{
    // Fixed columns with no separator: municipality 355030, then volk 1234567, then the code
    // 225125, then the name. The query below expects the seven digits in the middle.
    Assinado(QStringLiteral("COOPERCBO.TXT"), {Cabecalho(), QStringLiteral("3550301234567225125COOPERATIVA")});
    Atualiza(5003100, QStringLiteral("Cooperativas Brasil"), QStringLiteral("COOPERCBO.zip"),
             QStringLiteral("COOPERCBO*.zip"), QStringLiteral("COOPERCBO.TXT"), Zip());
    ASSERT_EQ(mensagens.size(), 2);
    EXPECT_EQ(mensagens[1].texto, QStringLiteral("Arquivo Cooperativas Brasil atualizado com sucesso. "));
    EXPECT_EQ(linhas(QStringLiteral("select volk from lprax062")), QStringList{QStringLiteral("1234567")});
}

TEST_F(Arquivo, NotConfirmedLoadsNothing)
{
    // A row from before the update: finding it alone at the end shows that the load neither
    // deleted nor added anything.
    executa(QStringLiteral("insert into lprax060 (cod_mun, cod_area, seq_equipe) values ('999999', '9999', 'VELHA')"));
    ListasEquipes();
    resposta = mrCancel;
    AtualizaEquipes(Zip());
    // The question is the only message: a refusal ends the update without a further notice.
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_FALSE(processoExecutado);
    EXPECT_EQ(linhas(QStringLiteral("select seq_equipe from lprax060")), QStringList{QStringLiteral("VELHA")});
}

// A damaged archive: a clear warning, nothing loaded.
struct Danificado {
    const char *nome;
    // Takes the base fixture because Danificados is declared only further down. The cases cast it
    // back to reach the members made public there, which holds because WarnsAndLoadsNothing, a
    // test of that class, is what passes itself in.
    std::function<QString(Arquivo &)> prepara; // the archive
    const char *aviso;
};

// The fixture's members are protected and the lambdas of the table stand outside the class, so the
// using lines make public the ones they call.
class Danificados : public Arquivo, public ::testing::WithParamInterface<Danificado> {
public:
    using Arquivo::Assinado;
    using Arquivo::ListasEquipes;
    using Arquivo::Simples;
    using Arquivo::Zip;
    using Arquivo::m_origem;
    using ReferenciaTest::Cabecalho;
    using ReferenciaTest::Linha;
    using ReferenciaTest::pasta;
    TdmMain &Main() { return *dm; }
};

// The cases follow the update inwards: the archive itself, the names of its entries, the presence
// of the files, their signatures, the competence and last the generation stamps. Each spoils one
// thing in a set that would otherwise load, so the warning points to a single check.
const Danificado kDanificados[] = {
    {"NotAZip",
     [](Arquivo &a) {
         auto &d = static_cast<Danificados &>(a);
         const QString zip = d.pasta() + QStringLiteral("base.zip");
         QFile f(zip);
         f.open(QIODevice::WriteOnly);
         // The file is closed when f leaves the lambda, so the text is on disk before the update
         // opens it.
         f.write("isto nao e um arquivo zip");
         return zip;
     },
     "ATENÇÃO : \rErro ao descompactar o arquivo Equipes Brasil\rFavor baixar novamente o arquivo do site."},
    {"ANameLeavingTheFolder",
     [](Arquivo &a) {
         auto &d = static_cast<Danificados &>(a);
         d.ListasEquipes();
         // The archive is unpacked into a folder inside the temporary one, so going up one level
         // would put FORA.TXT in the temporary folder itself, where the test looks for it. One
         // such name refuses the whole archive, although the three lists in it are good.
         return d.Zip({{"../FORA.TXT", "fora"}});
     },
     "ATENÇÃO : \rErro ao descompactar o arquivo Equipes Brasil\rFavor baixar novamente o arquivo do site."},
    {"AnAbsoluteName",
     [](Arquivo &a) {
         auto &d = static_cast<Danificados &>(a);
         d.ListasEquipes();
         return d.Zip({{"/tmp/FORA.TXT", "fora"}});
     },
     "ATENÇÃO : \rErro ao descompactar o arquivo Equipes Brasil\rFavor baixar novamente o arquivo do site."},
    {"AMissingFile",
     [](Arquivo &a) {
         auto &d = static_cast<Danificados &>(a);
         d.ListasEquipes();
         // A whole file of an earlier archive lies in the folders the
         // station used before: it never stands in for the missing one.
         QFile::copy(d.m_origem + QStringLiteral("MUNCONSORCIO.TXT"),
                     d.Main().RetornaPastaTemporaria() + QStringLiteral("MUNCONSORCIO.TXT"));
         QFile::copy(d.m_origem + QStringLiteral("MUNCONSORCIO.TXT"),
                     dmMov->PastaTrabalho() + QStringLiteral("MUNCONSORCIO.TXT"));
         // Removed only after the copies are made from it. Zip() packs what is left in the origin
         // folder, so the archive holds two of the three lists.
         QFile::remove(d.m_origem + QStringLiteral("MUNCONSORCIO.TXT"));
         return d.Zip();
     },
     "ATENÇÃO : \rArquivo danificado.\rFavor baixar novamente o arquivo do site."},
    {"AShortLine",
     [](Arquivo &a) {
         auto &d = static_cast<Danificados &>(a);
         d.ListasEquipes();
         // The line lost its end on the way: its signature no longer holds.
         QFile f(d.m_origem + QStringLiteral("EQUIPESVALIDASBRASIL.TXT"));
         f.open(QIODevice::ReadWrite);
         const QByteArray bytes = f.readAll();
         // Emptying the file also brings the position back to its start, so the shortened content
         // is written from the first byte.
         f.resize(0);
         // Drops the last 12 bytes and puts a line end back, so the file still ends like an
         // ordinary text file.
         f.write(bytes.left(bytes.size() - 12) + "\r\n");
         // Closed before Zip() reads the file by its name; bytes still in the buffer would be
         // missing from the archive.
         f.close();
         return d.Zip();
     },
     "ATENÇÃO : \rArquivo \"EQUIPESVALIDASBRASIL.TXT\" danificado.\rFavor baixar novamente o arquivo do site."},
    {"AWrongSignature",
     [](Arquivo &a) {
         auto &d = static_cast<Danificados &>(a);
         d.ListasEquipes();
         // Written over the signed file of the same name, with 24 letters A where each line's
         // signature would stand.
         d.Simples(QStringLiteral("PROFISSIONAISEQUIPESBRASIL.TXT"),
                   {d.Cabecalho() + QString(24, QLatin1Char('A')), QStringLiteral("355030") + QString(24, QLatin1Char('A'))});
         return d.Zip();
     },
     "ATENÇÃO : \rArquivo \"PROFISSIONAISEQUIPESBRASIL.TXT\" danificado.\rFavor baixar novamente o arquivo do site."},
    {"AnotherCompetence",
     [](Arquivo &a) {
         auto &d = static_cast<Danificados &>(a);
         // Only the professionals' header says 201508. The warning turns it into 08/2015, sets it
         // against the 09/2015 of the local base and names the list by its title, not by its file.
         d.ListasEquipes(QStringLiteral("201508"));
         return d.Zip();
     },
     "ATENÇÃO : \rO arquivo de \"Profissionais Equipes Brasil\" é da competência : 08/2015\r e a base local está na "
     "competência : 09/2015. Favor verificar."},
    {"GenerationStampsDiffer",
     [](Arquivo &a) {
         auto &d = static_cast<Danificados &>(a);
         // The competence is right in all three lists, so the set passes that check and is refused
         // for its stamp alone: 16/09 at 08:00 in one list, a different one in the others.
         d.ListasEquipes(QStringLiteral("201509"), QStringLiteral("20150916080000"));
         return d.Zip();
     },
     "ATENÇÃO : \rArquivo inválido.\rFavor baixar novamente o arquivo do site."},
};

TEST_P(Danificados, WarnsAndLoadsNothing)
{
    executa(QStringLiteral("insert into lprax060 (cod_mun, cod_area, seq_equipe) values ('999999', '9999', 'VELHA')"));
    const QString zip = GetParam().prepara(*this);
    AtualizaEquipes(zip);

    // A single message, and a warning: the checks come before the confirmation, so the user is not
    // asked about an archive that cannot be loaded.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].tipo, TfrmDlgPadrao::MsgAviso);
    EXPECT_EQ(mensagens[0].texto, QString::fromUtf8(GetParam().aviso));
    EXPECT_FALSE(processoExecutado);
    EXPECT_EQ(linhas(QStringLiteral("select seq_equipe from lprax060")), QStringList{QStringLiteral("VELHA")});
    // Checked for every case, though only the two with a path in the entry name could leave this
    // file here or in /tmp.
    EXPECT_FALSE(QFile::exists(dm->RetornaPastaTemporaria() + QStringLiteral("FORA.TXT")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/FORA.TXT")));
}

INSTANTIATE_TEST_SUITE_P(Arquivos, Danificados, ::testing::ValuesIn(kDanificados),
                         [](const ::testing::TestParamInfo<Danificado> &i) { return std::string(i.param.nome); });

// A single-file archive without its file to check does not verify.
TEST_F(Arquivo, ASingleFileArchiveWithoutItsFile)
{
    executa(QStringLiteral("insert into lprax062 (cod_mun, volk, cod_cbo) values ('355030', '0000009', '225125')"));
    // The signature is good and the archive opens; what is wrong is only that COOPERCBO.TXT is not
    // in it.
    Assinado(QStringLiteral("OUTRO.TXT"), {QStringLiteral("qualquer")});
    Atualiza(5003100, QStringLiteral("Cooperativas Brasil"), QStringLiteral("COOPERCBO.zip"),
             QStringLiteral("COOPERCBO*.zip"), QStringLiteral("COOPERCBO.TXT"), Zip());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("ATENÇÃO : \rArquivo danificado.\rFavor baixar novamente o arquivo do site."));
    EXPECT_EQ(conta(QStringLiteral("lprax062")), 1);
}

// A professional-lists set whose PROFCOMDOISVINC.TXT header holds another
// competence is accepted: that header takes no part in the check.
TEST_F(Arquivo, TheTwoLinksHeaderTakesNoPartInTheCompetence)
{
    // Filled by ValidaArquivosLista: the generation time of the set and the text of a refusal,
    // which is printed if the check fails.
    QString dataHora, aviso;
    const char *arquivos[] = {"CNS_Prof_SP.TXT", "PROF168HORAS.TXT", "PROFMAISDOISVINC.TXT", "PROFCOMDOISVINC.TXT",
                              "PROFAUT5ESTABBRASIL.TXT", "PROFESF3ESTABBRASIL.TXT", "MAISMEDVOLKBRASILNOVO.TXT",
                              "MAISMEDPROFBRASIL.TXT", "PROVABBRASIL.TXT", "REGCRMBRASIL.TXT",
                              "SOLICDESLIGPROFBRASIL.TXT"};
    for (const char *nome : arquivos) {
        const QString n = QString::fromLatin1(nome);
        // Both the competence 201412 and the stamp of X differ from the other headers, so the set
        // would be refused if this header entered either comparison.
        Assinado(n, {n == QLatin1String("PROFCOMDOISVINC.TXT") ? Cabecalho(QStringLiteral("201412"), QStringLiteral("XXXXXXXXXXXXXX"))
                                                               : Cabecalho()});
    }
    // Called directly on the origin folder, without archive or dialogs, because only the check of
    // the headers matters here.
    EXPECT_TRUE(ValidaArquivosLista(5002000, m_origem, dataHora, aviso)) << aviso.toStdString();
    EXPECT_FALSE(dataHora.isEmpty());
}

// The federal manager lists, the postal codes, the municipalities and the
// legal natures load from their archives as every other base does.
class Seguimentos;

// One base and its archive. The titles and aviso are read as UTF-8 for their accents. A null
// consulta means that only the messages are compared, and aviso is what follows the common success
// text, empty when no notice is due.
struct BaseComSeguimento {
    int codigo;
    const char *titulo, *arquivo, *mascara, *texto;
    std::function<void(Seguimentos &)> arquivos;
    const char *consulta, *esperado, *aviso;
};

class Seguimentos : public Arquivo, public ::testing::WithParamInterface<BaseComSeguimento> {
public:
    using Arquivo::Assinado;
    using Arquivo::Simples;
    using ReferenciaTest::Cabecalho;
    using ReferenciaTest::Linha;
};

const BaseComSeguimento kBasesComSeguimento[] = {
    {5002200, "Gestor Federal", "GestorFederal.zip", "GestorFederal_201509.zip", "",
     [](Seguimentos &a) {
         // Registry 1234567 is the UNID1 and item 9901 the type '1' code that the test inserts
         // beforehand. Without either, the line would add no row; with both, the query joins them
         // into UNID19901.
         a.Assinado(QStringLiteral("TERMOSADESAOVOLK.TXT"),
                    {a.Cabecalho(), a.Linha({{1, QStringLiteral("1234567")}, {8, QStringLiteral("9901")},
                                             {12, QStringLiteral("201501")}, {18, QStringLiteral("201512")},
                                             {46, QStringLiteral("PORTARIA 1")}})});
         // The base is made of five lists, so the four without data are still written, each with
         // its header alone.
         for (const char *nome : {"GESTAOMETASVOLK.TXT", "INCVOLK.TXT", "HABVOLK.TXT", "REGVOLK.TXT"})
             a.Assinado(QString::fromLatin1(nome), {a.Cabecalho()});
     },
     "select unidade_id || co_adesao from lprax072", "UNID19901",
     "\r\rATENÇÃO : Será necessário consistir a base de dados."},
    {5002400, "CEP Brasil", "CEP_Brasil.zip", "CEP_Brasil.zip", "CEP.TXT",
     [](Seguimentos &a) {
         // Neither file of this base is signed. The 2 falls on column 30, after 29 characters of
         // filling.
         a.Simples(QStringLiteral("INFO.TXT"), {QString(29, u'X') + u'2'});
         a.Simples(QStringLiteral("CEP.TXT"), {QStringLiteral("04004000\tSP\t355030")});
     },
     nullptr, nullptr, ""},
    {5002600, "Municípios Brasil / Incentivo e Adesão Municipal", "Municipio_Brasil.zip", "Municipio_Brasil.zip",
     "MUNICIPIO.TXT",
     [](Seguimentos &a) {
         // The blanks at column 104 here and at column 140 in the next file fill the lines to
         // their full width, so that the signature starts in the right column.
         a.Assinado(QStringLiteral("MUNICIPIO.TXT"),
                    {a.Linha({{1, QStringLiteral("355030")}, {7, QStringLiteral("SAO PAULO NOVA")},
                              {47, QStringLiteral("SP")}, {86, QStringLiteral("000001")}, {104, QStringLiteral(" ")}})});
         a.Assinado(QStringLiteral("MODIFMUNICIPIO.TXT"),
                    {a.Linha({{1, QStringLiteral("355030")}, {140, QStringLiteral(" ")}})});
     },
     "select nome_mun from nprax005 where cod_mun = '355030'", "SAO PAULO NOVA", ""},
    {5002800, "Natureza Jurídica  /  ONG/OS/OSCIP", "EstNatJurBrasil.zip", "EstNatJurBrasil201509.zip",
     "ESTNATJURBRASIL.TXT",
     [](Seguimentos &a) {
         // The first 14 digits are the CNPJ, 12345678000199, and the next four the legal nature,
         // 1023; the query joins these two. The closing 01 is not compared.
         a.Assinado(QStringLiteral("ESTNATJURBRASIL.TXT"), {a.Cabecalho(), QStringLiteral("12345678000199102301")});
         a.Assinado(QStringLiteral("CNPJONGSBRASIL.TXT"), {a.Cabecalho()});
     },
     "select nu_cnpj || co_natureza_jur from nprax086", "123456780001991023", ""},
};

TEST_P(Seguimentos, LoadFromAChosenArchive)
{
    const BaseComSeguimento &c = GetParam();
    // Inserted for every base, although only the federal manager lists look up an establishment
    // and an item.
    estabelecimento(QStringLiteral("UNID1"), QStringLiteral("1234567"), QStringLiteral("355030"));
    executa(QStringLiteral("update or insert into nprax069 (co_adesao, ds_adesao, tp_adesao) values ('9901', 'A', '1') "
                           "matching (co_adesao)"));
    // Has to come before Atualiza, whose last argument packs whatever the origin folder holds at
    // that moment.
    c.arquivos(*this);
    const QString titulo = QString::fromUtf8(c.titulo);
    Atualiza(c.codigo, titulo, QString::fromLatin1(c.arquivo), QString::fromLatin1(c.mascara),
             QString::fromLatin1(c.texto), Zip());
    ASSERT_EQ(mensagens.size(), 2) << mensagens.value(0).texto.toStdString() << log().toStdString();
    EXPECT_EQ(mensagens[1].texto, QStringLiteral("Arquivo ") + titulo + QStringLiteral(" atualizado com sucesso. ")
                                      + QString::fromUtf8(c.aviso))
        << log().toStdString();
    if (c.consulta) {
        EXPECT_EQ(valor(QString::fromLatin1(c.consulta)), QString::fromLatin1(c.esperado));
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, Seguimentos, ::testing::ValuesIn(kBasesComSeguimento),
                         [](const ::testing::TestParamInfo<BaseComSeguimento> &i) {
                             // The code serves as the name of the case, since the titles have
                             // blanks, slashes and accents, which a test name cannot hold. Each
                             // code may therefore stand only once in the table.
                             return std::to_string(i.param.codigo);
                         });

} // namespace
