// The processing-file reader as a real window offscreen with the skin: a zip
// of the nine files made by the test read into the nine tabs, the filters
// with the other tables following, sorting, the key filter, the status
// question, and the readings that fail.
#include "DialogoArquivo.h"
#include "TestSupport.h"
#include "MemDataSet.h"
#include "uDlgLeituraTXT.h"
#include "uDlgPadrao.h"
#include "uDlgSituacaoImportaBCK.h"
#include "uDmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <map>

namespace {

using Mensagens = QList<QPair<int, QString>>;
using Campos = std::map<QString, QString>;

// A record of file `t` with the fields placed where its map cuts them, in
// the map's order (a later field overwrites an overlapping earlier one).
QByteArray Linha(int t, const Campos &campos)
{
    // Blanks give each field something to overwrite. A value replaces as many characters as it
    // has, so the columns after it do not shift, and a value longer than its field runs on into
    // the next columns.
    QString linha(700, QLatin1Char(' '));
    for (const TLinhaMapa &l : ArquivosProcessamento()[t].mapa) {
        const auto v = campos.find(QString::fromLatin1(l.campo));
        if (v != campos.end())
            linha.replace(l.posicao - 1, v->second.size(), v->second);
    }
    // The record ends at its last filled column, as a line of varying length; fields beyond that
    // point are simply absent from it.
    while (linha.endsWith(QLatin1Char(' ')))
        linha.chop(1);
    return linha.toLatin1();
}

// These keys tie the files together, and the filter tests count on who has what. E1 has a link to
// P1, a service, a team and a team member; E2 has a link to P1 and a contract rule; E3 has a link
// to P2, a service, a bed and a qualification; E4 has nothing beyond its own record.
const QString E1 = QStringLiteral("3550302000001"), E2 = QStringLiteral("3550302000002"),
              E3 = QStringLiteral("3550302000003"), E4 = QStringLiteral("3550302000004");
const QString P1 = QStringLiteral("PROF000000000001"), P2 = QStringLiteral("PROF000000000002");

// The nine files: four establishments (three named UBS), two professionals
// (the first with two links), the other tables around them; one short line.
QList<QPair<QString, QByteArray>> Arquivos()
{
    // Stands first in each of the nine files and must not be counted as a record: four
    // establishments after it give four rows.
    const QByteArray cab = "2026013170202601311200001\r\n";
    // The three constant fields are read back by the test of the status dialog.
    auto est = [](const QString &u, const char *volk, const char *nome, const char *cpf, const char *cnpj) {
        return Linha(0, {{"UNIDADE_ID", u}, {"VOLK", volk}, {"NOME_FANTA", nome}, {"CPF", cpf}, {"CNPJ", cnpj},
                         {"CODMUNGEST", "3550308"}, {"SIGESTGEST", "SP"}, {"DATA_ATU", "05/01/2026"}});
    };
    QByteArray f004 = cab + est(E1, "1234567", "UBS CENTRO", "12345678901", "11222333000144") + "\r\n"
                      + est(E2, "2345678", "UBS NORTE", "", "22333444000155") + "\r\n"
                      + est(E3, "3456789", "HOSPITAL SUL", "", "33444555000166") + "\r\n"
                      + est(E4, "4567890", "UBS LESTE", "", "44555666000177") + "\r\n";
    QByteArray f018 = cab + Linha(1, {{"PROF_ID", P1}, {"CPF_PROF", "11111111111"}, {"NOME_PROF", "ANA SILVA"}})
                      + "\r\n" + Linha(1, {{"PROF_ID", P2}, {"CPF_PROF", "22222222222"}, {"NOME_PROF", "JOSE LIMA"}})
                      + "\r\n";
    // The registry value has 13 digits on purpose: the reading test expects only the first of them
    // back, which proves the cut is made by the map and not by the value.
    auto vinc = [](const QString &u, const QString &p) {
        return Linha(2, {{"UNIDADE_ID", u}, {"PROF_ID", p}, {"COD_CBO", "225125"}, {"N_REGISTRO", "9876543210123"}})
               + "\r\n";
    };
    QByteArray f021 = cab + vinc(E1, P1) + vinc(E2, P1) + vinc(E3, P2);
    QByteArray f032 = cab + Linha(3, {{"UNIDADE_ID", E1}, {"CODSERVICO", "105"}}) + "\r\n"
                      + E3.toLatin1() + "\r\n"; // a short line: only the key
    QByteArray f037 = cab + Linha(4, {{"UNIDADE_ID", E1}, {"COD_MUN", "355030"}, {"CO_EQUIPE", "0000012345"}}) + "\r\n";
    QByteArray f038 = cab + Linha(5, {{"UNIDADE_ID", E1}, {"PROF_ID", P1}}) + "\r\n";
    QByteArray f002 = cab + Linha(6, {{"UNIDADE_ID", E3}, {"COD_LEITO", "01"}}) + "\r\n";
    QByteArray f045 = cab + Linha(7, {{"UNIDADE_ID", E3}, {"COD_HABILITACAO", "0801"}}) + "\r\n";
    // No line end after this last record, which must still give one row.
    QByteArray f046 = cab + Linha(8, {{"UNIDADE_ID", E2}, {"COD_REGRA", "7101"}});
    // The first nine stand in the order of the tabs, and the failure test relies on it when it
    // empties entry 1 and removes entry 3. The first name is in capitals to show that case does
    // not matter, and leiame.txt belongs to no tab.
    return {{"LPRAX004.TXT", f004}, {"lprax018.txt", f018}, {"lprax021.txt", f021}, {"lprax032.txt", f032},
            {"lprax037.txt", f037}, {"lprax038.txt", f038}, {"lprax002.txt", f002}, {"lprax045.txt", f045},
            {"lprax046.txt", f046}, {"leiame.txt", "outro"}};
}

class LeituraTxt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creates the data module only when none exists; m_dm then owns it, and TearDown destroys
        // only what was created here.
        if (!dmMain) {
            m_dm = std::make_unique<TdmMain>();
            dmMain = m_dm.get();
        }
        // Messages are recorded and answered with mrOk at once, so no box waits for a user. The
        // handler keeps a pointer to this fixture, which is why TearDown must replace it.
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
            mensagens << qMakePair(tipo, texto);
            return mrOk;
        });
        DefineManipuladorMensagemSimples([this](const QString &texto) { simples << texto; });
        janela = std::make_unique<TfrmDlgLeituraTXT>();
        janela->show();
        // The bar signals changes only, so setting the value it already has adds nothing to the
        // list.
        QObject::connect(janela->suiProgressBar1, &QProgressBar::valueChanged,
                         [this](int v) { progresso << v; });
    }
    void TearDown() override
    {
        // The window goes first, while the message handlers and the data module it may still use
        // are in place.
        janela.reset();
        TfrmDlgPadrao::DefineManipuladorMensagem({});
        DefineManipuladorMensagemSimples({});
        // Empty when the module was already there at SetUp; that one is left alone.
        if (m_dm) {
            dmMain = nullptr;
            m_dm.reset();
        }
    }
    QString zip(const QString &nome, const QList<QPair<QString, QByteArray>> &arquivos) const
    {
        const QString caminho = m_dir.filePath(nome);
        int erro = 0;
        zip_t *za = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        EXPECT_TRUE(za);
        for (const auto &a : arquivos) {
            zip_source_t *fonte = zip_source_buffer(za, qstrdup(a.second.constData()), zip_uint64_t(a.second.size()), 1);
            zip_file_add(za, a.first.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8);
        }
        // libzip reads the sources and writes the archive only on closing, so this result covers
        // all the entries added above.
        EXPECT_EQ(zip_close(za), 0);
        return caminho;
    }
    // "Pesquisar" with `arquivo` chosen in the open dialog.
    void le(const QString &arquivo)
    {
        // Forgets what earlier readings recorded, so a test sees just the messages and progress of
        // this one.
        mensagens.clear();
        progresso.clear();
        // Set up before the click, because the click does not return while the modal dialog is
        // open.
        aoAbrirModal([arquivo](QWidget *w) {
            auto *fd = qobject_cast<QFileDialog *>(w);
            ASSERT_TRUE(fd) << w->objectName().toStdString();
            EXPECT_EQ(fd->windowTitle(), QStringLiteral("Leitura de arquivos de processamento (.ZIP)"));
            // A path that does not exist stands for a user who cancels the dialog, as in the
            // failure case "no zip".
            if (!QFileInfo::exists(arquivo)) {
                fd->reject();
                return;
            }
            testsupport::EscolheArquivo(fd, arquivo);
        });
        // Returns once the dialog is closed and the reading is over, so callers can check the
        // results straight away.
        QTest::mouseClick(janela->btnPesqArquivo, Qt::LeftButton);
    }
    void aoAbrirModal(std::function<void(QWidget *)> acao)
    {
        // Polls every 20 ms from inside the dialog's own event loop and acts once, on the first
        // modal widget that is not the reader window. The timer has no parent and deletes itself
        // after that.
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, acao] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w->objectName() == QLatin1String("frmDlgLeituraTXT"))
                return;
            // Stopped before the action, since the action may run events and the timer would
            // otherwise fire into it again.
            t->stop();
            t->deleteLater();
            acao(w);
        });
        t->start();
    }
    void filtra(int aba, int pagina, const QString &valor)
    {
        mensagens.clear();
        // The order matters. The table's tab decides which filter pages are offered, and changing
        // the page clears the edits, so the text has to be set last.
        janela->pgCtrl_TabelasBCK->setCurrentIndex(aba);
        janela->suiPgCtrl_Consulta->setCurrentIndex(pagina);
        // Indexed by the page number, so it must keep the order of the fc constants: fcNome is 0,
        // fcIbge 4, fcCod 6.
        QLineEdit *edits[] = {janela->Edt_FiltroNome, janela->Edt_FiltroVOLK, janela->Edt_FiltroCNPJ,
                              janela->Edt_FiltroCPF,  janela->Edt_FiltroIBGE, janela->Edt_FiltroINE,
                              janela->Edt_FiltroCOD};
        edits[pagina]->setText(valor);
        QTest::mouseClick(janela->btn_PesquisarFiltro, Qt::LeftButton);
    }
    // Rows shown by each of the nine grids.
    QList<int> contagens() const
    {
        QList<int> n;
        // -1 marks a grid without a model, to tell it from one that shows no rows.
        for (QTableView *g : janela->Grades)
            n << (g->model() ? g->model()->rowCount() : -1);
        return n;
    }
    QString status() const { return janela->paStatusImport->text(); }

    std::unique_ptr<TfrmDlgLeituraTXT> janela;
    // Emptied by le and filtra, whereas simples below keeps its texts through the whole test.
    Mensagens mensagens;
    QStringList simples;
    QList<int> progresso;
    testsupport::TempDir m_dir;

private:
    std::unique_ptr<TdmMain> m_dm;
};

const QString kAvisoDemora = QStringLiteral("ATENÇÃO : \rDependendo do tamanho do arquivo e\r da velocidade do "
                                            "computador esta leitura poderá demorar alguns minutos.");
const QString kFalha = QStringLiteral("ATENÇÃO : \rFalha na leitura.\rPor favor reinicie o procedimento!");

TEST_F(LeituraTxt, OpensWithTheFiltersOfTheEstablishmentsAndNothingToFilter)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Leitura de arquivos .TXT"));
    QStringList abas;
    for (int i = 0; i < janela->pgCtrl_TabelasBCK->count(); ++i)
        abas << janela->pgCtrl_TabelasBCK->tabText(i);
    EXPECT_EQ(abas, (QStringList{"Estabelecimentos", "Profissionais", "Carga Horária do Profissional",
                                 "Serviço Especializado", "Equipes", "Profissionais das Equipes",
                                 "Leitos Hospitalares", "Habilitações", "Regras Contratuais"}));
    QList<bool> visiveis;
    for (int i = 0; i < TfrmDlgLeituraTXT::kFiltros; ++i)
        visiveis << janela->suiPgCtrl_Consulta->isTabVisible(i);
    // The window opens on the establishments, which have no use for the last two pages, INE and
    // COD.
    EXPECT_EQ(visiveis, (QList<bool>{true, true, true, true, true, false, false}));
    EXPECT_FALSE(janela->btn_PesquisarFiltro->isEnabled());
    EXPECT_FALSE(janela->Edt_FiltroVOLK->isEnabled());
    EXPECT_FALSE(janela->btn_consultaWebservice->isEnabled());
    // The grids stay hidden until a reading has put something in them; the failure test checks the
    // same after readings that get nowhere.
    EXPECT_FALSE(janela->Grades[0]->isVisible());
    EXPECT_EQ(janela->Lbl_Qtde_Registros->text(), QStringLiteral("0"));
}

TEST_F(LeituraTxt, AZipOfTheNineFilesFillsTheNineTabs)
{
    le(zip(QStringLiteral("retorno.zip"), Arquivos()));
    // The warning about the time comes before the reading and the success message after it; the
    // comparison holds the order as well as the texts.
    EXPECT_EQ(mensagens, (Mensagens{{TfrmDlgPadrao::MsgAviso, kAvisoDemora},
                                    {TfrmDlgPadrao::MsgInformacao,
                                     QStringLiteral("ATENÇÃO : \rLeitura concluída com sucesso!")}}));
    // A file's step is shown before the file is read: the failure test finds the bar at 56, the
    // third value, when the second file is empty, and at 76, the fifth, when the fourth is
    // missing.
    EXPECT_EQ(progresso, (QList<int>{6, 45, 56, 66, 76, 86, 91, 93, 100}));
    EXPECT_EQ(status(), QStringLiteral("OK"));
    EXPECT_EQ(contagens(), (QList<int>{4, 2, 3, 2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(janela->Lbl_Qtde_Registros->text(), QStringLiteral("4"));
    EXPECT_TRUE(janela->btn_PesquisarFiltro->isEnabled());
    EXPECT_TRUE(janela->btn_consultaWebservice->isEnabled());
    EXPECT_TRUE(janela->mmo1->toPlainText().isEmpty());
    // The maps' cuts: CPF 11 of its 30, CNPJ after it; one character of
    // N_REGISTRO; two fields from column 182 of the teams; the short line.
    MemDataSet *const *cds = janela->CDS;
    EXPECT_EQ(cds[0]->Texto(0, "CPF"), QStringLiteral("12345678901"));
    EXPECT_EQ(cds[0]->Texto(0, "CNPJ"), QStringLiteral("11222333000144"));
    EXPECT_EQ(cds[0]->Texto(0, "VOLK"), QStringLiteral("1234567"));
    EXPECT_EQ(cds[2]->Texto(0, "N_REGISTRO"), QStringLiteral("9"));
    EXPECT_EQ(cds[4]->Texto(0, "CO_EQUIPE"), QStringLiteral("0000012345"));
    // No record sets this field. It starts at the same column as CO_EQUIPE, so it shows the first
    // seven digits of 0000012345.
    EXPECT_EQ(cds[4]->Texto(0, "CO_VOLK_PRECEPTOR"), QStringLiteral("0000012"));
    // The line of E3 stops after its 13-character key, so the key is read in full and the service
    // code, which lies past the end, comes back empty.
    EXPECT_EQ(cds[3]->Texto(1, "UNIDADE_ID"), E3);
    EXPECT_EQ(cds[5]->Texto(0, "UNIDADE_ID").trimmed(), E1);
    EXPECT_EQ(cds[3]->Texto(1, "CODSERVICO"), QString());
    // Unpacked into a folder of its own beside the zip.
    const QString pasta = janela->PastaExtracao();
    EXPECT_EQ(QFileInfo(pasta).absolutePath(), QFileInfo(m_dir.path()).absoluteFilePath());
    // The tenth entry, which no tab reads, is unpacked as well.
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/leiame.txt")));
    // Nothing may be left directly beside the zip, where it could overwrite files that have the
    // same names.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("lprax018.txt"))));

    // With the variable set to a path, a picture of the filled window is saved there; the test's
    // result does not depend on it.
    if (const QByteArray captura = qgetenv("ZARVO_CAPTURA_LEITURA"); !captura.isEmpty())
        janela->grab().save(QString::fromLocal8Bit(captura));
}

TEST_F(LeituraTxt, FiltersTakeTheOtherTablesAlongAndClearingShowsAll)
{
    le(zip(QStringLiteral("retorno.zip"), Arquivos()));
    const QList<int> todos{4, 2, 3, 2, 1, 1, 1, 1, 1};
    struct Caso {
        const char *nome;
        int aba, pagina;
        const char *valor;
        QList<int> contagens;
        QString contagem;
        QString mensagem; // the information box, when any
    };
    // "ubs" finds the capitals of E1, E2 and E4. The links fall to the two of P1, the services to
    // that of E1, beds and qualifications to none as they belong to E3, and the rule of E2 stays.
    // The professionals remain 2: a filter that comes from establishments or teams does not narrow
    // them. Registry number 3456789 is E3, which keeps one link, one service, one bed and one
    // qualification.
    const Caso casos[] = {
        {"a name of three establishments", 0, TfrmDlgLeituraTXT::fcNome, "ubs", {3, 2, 2, 1, 1, 1, 0, 0, 1}, "3", {}},
        {"one registry number", 0, TfrmDlgLeituraTXT::fcVolk, "3456789", {1, 2, 1, 1, 0, 0, 1, 1, 0}, "1", {}},
        {"one CPF of a professional with two links", 1, TfrmDlgLeituraTXT::fcCpf, "11111111111",
         {4, 1, 2, 2, 1, 1, 1, 1, 1}, "1", {}},
        {"one CPF of a professional with one link", 1, TfrmDlgLeituraTXT::fcCpf, "22222222222",
         {1, 1, 1, 1, 0, 0, 1, 1, 0}, "1", {}},
        {"the links by an establishment key", 2, TfrmDlgLeituraTXT::fcVolk, "3550302000001",
         {1, 2, 1, 1, 1, 1, 0, 0, 0}, "1", {}},
        {"the links by a registry number: compared with the key", 2, TfrmDlgLeituraTXT::fcVolk, "1234567",
         {0, 0, 0, 0, 0, 0, 0, 0, 0}, "0", QStringLiteral("Nenhum registro foi encontrado.")},
        {"the teams by INE", 4, TfrmDlgLeituraTXT::fcIne, "0000012345", {1, 2, 1, 1, 1, 1, 0, 0, 0}, "1", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from the full tables, which also proves that clearing undoes the case
        // before it, including the one that left all nine tables empty.
        QTest::mouseClick(janela->btn_limpar, Qt::LeftButton);
        EXPECT_EQ(contagens(), todos);
        filtra(c.aba, c.pagina, QString::fromLatin1(c.valor));
        // For a CPF the number of links decides. P2 has a single link, so the other tables follow
        // its establishment, E3. P1 has two, and then only the links are narrowed, to 2, while the
        // establishments stay at 4 and the rest at their full counts.
        EXPECT_EQ(contagens(), c.contagens);
        // Counts the rows of the tab being filtered: 3 for the name, but 1 for the CPF of P1
        // although four establishments are shown.
        EXPECT_EQ(janela->Lbl_Qtde_Registros->text(), c.contagem);
        // The two outcomes differ in the status text by the exclamation mark alone, and the box
        // appears just when nothing was found.
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(mensagens.isEmpty());
            EXPECT_EQ(status(), QStringLiteral("Pesquisa concluída"));
        } else {
            EXPECT_EQ(mensagens, (Mensagens{{TfrmDlgPadrao::MsgInformacao, c.mensagem}}));
            EXPECT_EQ(status(), QStringLiteral("Pesquisa concluída!"));
        }
    }
    QTest::mouseClick(janela->btn_limpar, Qt::LeftButton);
    EXPECT_EQ(contagens(), todos);
    EXPECT_EQ(status(), QStringLiteral("Pesquisa concluída"));
}

TEST_F(LeituraTxt, TabsOfferTheirFiltersAndATitleClickSorts)
{
    le(zip(QStringLiteral("retorno.zip"), Arquivos()));
    auto visiveis = [&] {
        QList<int> v;
        for (int i = 0; i < TfrmDlgLeituraTXT::kFiltros; ++i)
            if (janela->suiPgCtrl_Consulta->isTabVisible(i))
                v << i;
        return v;
    };
    using F = TfrmDlgLeituraTXT;
    // The outer index is the table's tab, the inner lists are the pages that stay visible, in
    // ascending order as visiveis collects them.
    const QList<QList<int>> esperados{{F::fcNome, F::fcVolk, F::fcCnpj, F::fcCpf, F::fcIbge},
                                      {F::fcNome, F::fcCpf, F::fcIbge},
                                      {F::fcVolk, F::fcCod},
                                      {F::fcVolk, F::fcCod},
                                      {F::fcVolk, F::fcIbge, F::fcIne},
                                      {F::fcVolk, F::fcCod},
                                      {F::fcVolk},
                                      {F::fcVolk},
                                      {F::fcVolk}};
    for (int aba = 0; aba < TfrmDlgLeituraTXT::kTabelas; ++aba) {
        SCOPED_TRACE(aba);
        janela->pgCtrl_TabelasBCK->setCurrentIndex(aba);
        EXPECT_EQ(visiveis(), esperados[aba]);
        // Page fcIbge serves two purposes: on the professionals' tab it is titled CNS, elsewhere
        // IBGE.
        EXPECT_EQ(janela->suiPgCtrl_Consulta->tabText(F::fcIbge), aba == 1 ? QStringLiteral("CNS") : QStringLiteral("IBGE"));
        EXPECT_EQ(janela->btn_consultaWebservice->isEnabled(), aba == 0);
        EXPECT_EQ(janela->Lbl_Qtde_Registros->text(), QString::number(contagens()[aba]));
    }
    janela->pgCtrl_TabelasBCK->setCurrentIndex(0);
    // After the last tabs, where the name page was hidden, the establishments start again at their
    // first page.
    EXPECT_EQ(janela->suiPgCtrl_Consulta->currentIndex(), int(F::fcNome));

    // Changing the filter tab clears the edits; the number edits take digits.
    janela->Edt_FiltroNome->setText(QStringLiteral("UBS"));
    janela->suiPgCtrl_Consulta->setCurrentIndex(F::fcVolk);
    EXPECT_TRUE(janela->Edt_FiltroNome->text().isEmpty());
    janela->Edt_FiltroVOLK->setFocus();
    // The letter, the hyphen and the blank are dropped: 12a-3 4 leaves 1234. The Backspace that
    // follows shows that editing keys still get through.
    QTest::keyClicks(janela->Edt_FiltroVOLK, QStringLiteral("12a-3 4"));
    EXPECT_EQ(janela->Edt_FiltroVOLK->text(), QStringLiteral("1234"));
    QTest::keyClick(janela->Edt_FiltroVOLK, Qt::Key_Backspace);
    EXPECT_EQ(janela->Edt_FiltroVOLK->text(), QStringLiteral("123"));
    janela->suiPgCtrl_Consulta->setCurrentIndex(F::fcNome);
    // The name edit has no such restriction.
    QTest::keyClicks(janela->Edt_FiltroNome, QStringLiteral("a1-"));
    EXPECT_EQ(janela->Edt_FiltroNome->text(), QStringLiteral("a1-"));
    // Enter in an edit filters.
    janela->Edt_FiltroNome->setText(QStringLiteral("HOSPITAL"));
    QTest::keyClick(janela->Edt_FiltroNome, Qt::Key_Return);
    EXPECT_EQ(contagens()[0], 1);

    // Without this only HOSPITAL SUL would be left, and the sort would have nothing to show.
    QTest::mouseClick(janela->btn_limpar, Qt::LeftButton);
    QHeaderView *titulos = janela->Grades[0]->horizontalHeader();
    const int nome = janela->CDS[0]->IndiceCampo(QStringLiteral("NOME_FANTA"));
    const int volk = janela->CDS[0]->IndiceCampo(QStringLiteral("VOLK"));
    // The click goes to the header's viewport, which is what receives the mouse in a scrolling
    // view, and lands 5 pixels inside the column and at half its height.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(nome) + 5, titulos->height() / 2));
    QStringList nomes;
    for (int i = 0; i < 4; ++i)
        nomes << janela->CDS[0]->Texto(i, QStringLiteral("NOME_FANTA")).trimmed();
    // Alphabetical, and not the order of the file, which has CENTRO, NORTE, SUL, LESTE.
    EXPECT_EQ(nomes, (QStringList{"HOSPITAL SUL", "UBS CENTRO", "UBS LESTE", "UBS NORTE"}));
    // The title in bold tells which column the rows are sorted by; the checks below expect it to
    // move, not to add up.
    auto negrito = [&](int coluna) {
        return janela->CDS[0]->headerData(coluna, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
    };
    EXPECT_TRUE(negrito(nome));
    EXPECT_FALSE(negrito(volk));
    janela->TitleClick(0, volk);
    EXPECT_FALSE(negrito(nome));
    EXPECT_TRUE(negrito(volk));
    EXPECT_EQ(titulos->cursor().shape(), Qt::PointingHandCursor);
}

// The selected establishment goes to the status dialog with its values.
TEST_F(LeituraTxt, TheStatusDialogGetsTheSelectedEstablishment)
{
    le(zip(QStringLiteral("retorno.zip"), Arquivos()));
    // Row 2 is the third record, E3, since nothing has been sorted or filtered yet.
    janela->Grades[0]->setCurrentIndex(janela->CDS[0]->index(2, 0));
    QStringList vistos;
    // vistos can be taken by reference because the click below returns only after the dialog is
    // closed, and closing it is the last thing done here.
    aoAbrirModal([&vistos](QWidget *w) {
        auto *d = dynamic_cast<TfrmDlgSituacaoEstabBCK *>(w);
        ASSERT_TRUE(d) << w->objectName().toStdString();
        vistos << d->Volk << d->Data_Atu << d->UF << d->Municipio << d->Co_Unidade.trimmed() << d->Nome_Fanta.trimmed()
               << d->lbl_volk->text() << d->lbl_status->text();
        d->close();
    });
    mensagens.clear();
    QTest::mouseClick(janela->btn_consultaWebservice, Qt::LeftButton);
    EXPECT_EQ(vistos, (QStringList{"3456789", "05/01/2026", "SP", "3550308", E3, "HOSPITAL SUL", "3456789",
                                   "Erro ao consultar"}));
    // No service set here: the dialog said so and the reader goes on.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgErro);

    // Nothing to select: the plain message.
    filtra(0, TfrmDlgLeituraTXT::fcVolk, QStringLiteral("0000000"));
    janela->pgCtrl_TabelasBCK->setCurrentIndex(0);
    QTest::mouseClick(janela->btn_limpar, Qt::LeftButton);
    // Closing the data sets leaves the grid without a row to select, which clearing the filter
    // alone would not do.
    for (MemDataSet *ds : janela->CDS)
        ds->Close();
    QTest::mouseClick(janela->btn_consultaWebservice, Qt::LeftButton);
    // The only plain message of the whole test, so the first query, made with a row selected, must
    // not have sent one.
    EXPECT_EQ(simples, QStringList{QStringLiteral("Por favor selecione uma linha na GRID")});
}

TEST_F(LeituraTxt, ReadingsThatFailSayWhyAndStopThere)
{
    QList<QPair<QString, QByteArray>> vazio = Arquivos(), falta = Arquivos(), hostil = Arquivos();
    // Entry 1 is lprax018.txt, left without even its header.
    vazio[1].second.clear();
    // Entry 3 is lprax032.txt, so three files can be read before the gap.
    falta.removeAt(3);
    hostil << qMakePair(QStringLiteral("../fora.txt"), QByteArray("x"));
    QFile lixo(m_dir.filePath(QStringLiteral("lixo.zip")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("not a zip");
    lixo.close();
    struct Caso {
        const char *nome;
        QString arquivo;
        QString mensagem;   // the last message
        QString status;
        int progresso;
        QList<int> contagens;
        bool grades;
    };
    // The archives are made while this array is built, so they all exist before the first reading.
    // The cases that read nothing come first, while the window is still empty.
    const Caso casos[] = {
        {"no zip", m_dir.filePath(QStringLiteral("nenhum.zip")),
         QStringLiteral("ATENÇÃO : \rArquivo (.ZIP) não encontrado. \rPor favor reinicie o procedimento!"),
         QStringLiteral("Erro"), 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"not a zip", lixo.fileName(), kFalha, QStringLiteral("Falha na leitura"), 0, {0, 0, 0, 0, 0, 0, 0, 0, 0},
         false},
        {"an entry outside its folder", zip(QStringLiteral("hostil.zip"), hostil), kFalha,
         QStringLiteral("Falha na leitura"), 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"an empty file", zip(QStringLiteral("vazio.zip"), vazio), QStringLiteral("Arquivo vazio"),
         QStringLiteral("Falha na leitura"), 56, {4, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"a missing file", zip(QStringLiteral("falta.zip"), falta), QStringLiteral("Não foi possível abrir o arquivo"),
         QStringLiteral("Falha na leitura"), 76, {4, 2, 3, 0, 0, 0, 0, 0, 0}, true},
    };
    // The same window serves all the cases, so a reading must also replace what the one before it
    // left in the tables.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        le(c.arquivo);
        ASSERT_FALSE(mensagens.isEmpty());
        // Only the start is compared, as a message may go on with details.
        EXPECT_TRUE(mensagens.last().second.startsWith(c.mensagem)) << mensagens.last().second.toStdString();
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(janela->suiProgressBar1->value(), c.progresso);
        // Tables read before the failure keep their rows: 4 when the second file is empty; 4, 2
        // and 3 when the fourth is missing.
        EXPECT_EQ(contagens(), c.contagens);
        EXPECT_EQ(janela->Grades[0]->isVisible(), c.grades);
        // A failed reading must not leave a waiting cursor over the application.
        EXPECT_FALSE(QApplication::overrideCursor());
    }
    // The hostile zip unpacks into a folder of m_dir: its "../" entry would
    // have landed in m_dir itself. Nothing of it was written, and its
    // folder is gone.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("fora.txt"))));
    EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("hostil_*")}, QDir::Dirs).isEmpty());
}

} // namespace
