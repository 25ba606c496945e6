// The local-management XML file: the whole file of three establishments
// compared with the one written by hand, read back by an XML reader; a
// cancel after the first establishment; writes that fail; and its window
// driven as a user does.
#include "ExtratosFixture.h"

#include "uGeraArquivoXml.h"
#include "uSistemaVyp.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kE1 = QStringLiteral("3550300000001");
const QString kE2 = QStringLiteral("5300100000002");
const QString kE3 = QStringLiteral("3550300000003");

QByteArray Conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// True when an XML reader takes the whole file.
bool XmlValido(const QByteArray &conteudo, QString *erro = nullptr)
{
    QXmlStreamReader r(conteudo);
    while (!r.atEnd())
        r.readNext();
    if (erro)
        *erro = r.errorString();
    return !r.hasError();
}

class XmlTest : public ExtratosTest {
protected:
    void SetUp() override
    {
        ExtratosTest::SetUp();
        povoa();
        // Names and addresses with the characters the receiver's rules
        // replace and those that only entities can carry.
        executa(QStringList{
            QStringLiteral("update lprax004 set r_social = 'HOSPITAL & MATERNIDADE \"MODELO\"', logradouro = "
                           "'RUA <A> & B', complement = 'BLOCO \"A\"' where unidade_id = '3550300000001'"),
            QStringLiteral("update lprax018 set complement = 'APTO \"5\"', nome_mae = 'MARIA \"NENA\" <SILVA>' "
                           "where prof_id = '1000000000000001'"),
        });
    }
};

} // namespace

TEST_F(XmlTest, FileMatchesTheHandWrittenOne)
{
    const QString arquivo = pasta() + QStringLiteral("VYP.XML");
    QProgressBar barra;
    QString erro;
    EXPECT_TRUE(GeraArquivoXml({kE1, kE2, kE3}, arquivo, &barra, {}, erro)) << erro.toStdString();
    const QByteArray gerado = Conteudo(arquivo);
    EXPECT_EQ(gerado.toStdString(), Conteudo(QStringLiteral(ZARVO_FIXTURES_DIR "/extracts/vyp.xml")).toStdString());
    QString motivo;
    EXPECT_TRUE(XmlValido(gerado, &motivo)) << motivo.toStdString();
    EXPECT_EQ(barra.value(), 0);
    EXPECT_EQ(ArquivosDaPasta(pasta()).filter(QStringLiteral("VYP")), QStringList{QStringLiteral("VYP.XML")});
}

TEST_F(XmlTest, CancelAfterTheFirstEstablishmentGivesAWholeFile)
{
    const QString arquivo = pasta() + QStringLiteral("VYP.XML");
    int vistos = 0;
    QStringList textos;
    TAcompanhamentoXml acompanha;
    acompanha.Mostra = [&](const QString &t) { textos << t; };
    acompanha.Cancelado = [&] { return ++vistos > 1; };
    QString erro;
    QProgressBar barra;
    EXPECT_TRUE(GeraArquivoXml({kE1, kE2, kE3}, arquivo, &barra, acompanha, erro));
    const QByteArray gerado = Conteudo(arquivo);
    EXPECT_TRUE(XmlValido(gerado));
    EXPECT_EQ(gerado.count("<DADOS_GERAIS_ESTABELECIMENTOS "), 1);
    EXPECT_TRUE(gerado.contains("<SUMARIO QTD_ESTABELECIMENTOS=\"1\" QTD_PROFISSIONAIS=\"2\" QTD_CBO=\"2\""));
    EXPECT_TRUE(gerado.contains("    </DADOS_GERAIS_ESTABELECIMENTOS>\r\n  </ESTABELECIMENTOS>\r\n<SUMARIO "));
    EXPECT_TRUE(gerado.endsWith("/>\r\n</ROOT>\r\n"));
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos.last(), QStringLiteral("Processo Finalizado"));
}

// A write that fails leaves no file (and an earlier file as it was).
TEST_F(XmlTest, FailuresLeaveNoPartialFile)
{
    const struct {
        const char *caso;
        QString arquivo;
        QStringList unidades;
    } casos[] = {
        {"folder missing", pasta() + QStringLiteral("nenhuma/VYP.XML"), {kE1}},
        {"establishment not loaded", pasta() + QStringLiteral("VYP.XML"), {kE1, QStringLiteral("3550309999999")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QFile antes(pasta() + QStringLiteral("VYP.XML"));
        ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
        antes.write("anterior");
        antes.close();
        QString erro;
        EXPECT_FALSE(GeraArquivoXml(c.unidades, c.arquivo, nullptr, {}, erro));
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_EQ(Conteudo(pasta() + QStringLiteral("VYP.XML")), QByteArray("anterior"));
        EXPECT_FALSE(QFileInfo::exists(c.arquivo + QStringLiteral(".tmp")));
    }
}

namespace {

class VypTest : public XmlTest {
protected:
    void SetUp() override
    {
        XmlTest::SetUp();
        TfrmSistemaVyp::DefinePesquisa([this](QWidget *, int codigo, QString &escolhido, QString &nome) {
            pesquisas << codigo;
            escolhido = codigo == 1001111 ? QStringLiteral("530010") : kE1;
            nome = codigo == 1001111 ? QStringLiteral("BRASILIA") : QStringLiteral("HOSPITAL MODELO");
            return true;
        });
        TfrmSistemaVyp::DefineEscolhaArquivo([this](QWidget *, const QString &) { return escolhido; });
    }
    void TearDown() override
    {
        TfrmSistemaVyp::DefinePesquisa({});
        TfrmSistemaVyp::DefineEscolhaArquivo({});
        XmlTest::TearDown();
    }
    QStringList textos() const
    {
        QStringList t;
        for (const Mensagem &m : mensagens)
            t << m.texto;
        return t;
    }
    QList<int> pesquisas;
    QString escolhido;
};

const QString kAtencao = QString::fromUtf8("ATENÇÃO : \r");

} // namespace

TEST_F(VypTest, FiltersAndTheirSearch)
{
    TfrmSistemaVyp j;
    j.show();
    EXPECT_EQ(j.windowTitle(), ql("Geração Arquivo XML"));
    EXPECT_TRUE(j.CKTodos->isChecked());
    EXPECT_TRUE(j.CKTodosGestao->isChecked());
    EXPECT_FALSE(j.suiButton1->isVisible());
    EXPECT_EQ(j.suiBtnGravar->text(), QStringLiteral("Iniciar"));

    j.CkMunicipio->click();
    EXPECT_TRUE(j.suiButton1->isVisible());
    EXPECT_EQ(j.Label1->text(), ql("Município"));
    QTest::mouseClick(j.suiButton1, Qt::LeftButton);
    EXPECT_EQ(pesquisas, QList<int>{1001111});
    EXPECT_EQ(j.CodigoEscolhido, QStringLiteral("530010"));
    EXPECT_EQ(j.edtInfoAdicional->text(), QStringLiteral("BRASILIA"));

    // A choice of "Gestão" after the search empties it; Iniciar asks again.
    j.CkWUX->click();
    EXPECT_EQ(j.CodigoEscolhido, QString());
    EXPECT_EQ(j.edtInfoAdicional->text(), QString());
    QTest::mouseClick(j.suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{kAtencao + ql("Município não informado.")});
    EXPECT_TRUE(j.suiBtnGravar->isEnabled());

    j.CkEstabelecimento->click();
    EXPECT_EQ(j.Label1->text(), QStringLiteral("Estabelecimento"));
    QTest::mouseClick(j.suiButton1, Qt::LeftButton);
    EXPECT_EQ(pesquisas.last(), 1001000);
    j.CKTodos->click();
    EXPECT_FALSE(j.suiButton1->isVisible());
    EXPECT_EQ(j.CodigoEscolhido, QString());
}

TEST_F(VypTest, FileName)
{
    TfrmSistemaVyp j;
    const struct {
        QString escolhido, mostrado;
    } casos[] = {
        {QStringLiteral("/tmp/saida/vyp"), QStringLiteral("/TMP/SAIDA/VYP.XML")},
        {QStringLiteral("/tmp/saida/vyp.xml"), QStringLiteral("/TMP/SAIDA/VYP.XML")},
        {QStringLiteral("/tmp/saida/vyp.xml.bak"), QStringLiteral("/TMP/SAIDA/VYP.XML.BAK")},
    };
    for (const auto &c : casos) {
        escolhido = c.escolhido;
        QTest::mouseClick(j.suiButton2, Qt::LeftButton);
        EXPECT_EQ(j.suiEdit1->text(), c.mostrado);
    }
}

TEST_F(VypTest, StartWarnsOrWritesTheFile)
{
    TfrmSistemaVyp j;
    j.show();
    // No file name.
    QTest::mouseClick(j.suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Informe o nome do arquivo a ser gerado.")});
    mensagens.clear();

    const QString arquivo = pasta() + QStringLiteral("SAIDA.XML");
    j.suiEdit1->setText(arquivo);
    // A name typed by hand passes, but no code was chosen: nothing found.
    j.CkMunicipio->click();
    j.edtInfoAdicional->setText(QStringLiteral("BRASILIA"));
    QTest::mouseClick(j.suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(),
              QStringList{kAtencao + ql("Não foram encontrados dados disponíveis para a geração do arquivo.")});
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    mensagens.clear();

    // All establishments: the two consistent and valid ones.
    j.CKTodos->click();
    QTest::mouseClick(j.suiBtnGravar, Qt::LeftButton);
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'\n').toStdString();
    const QByteArray gerado = Conteudo(arquivo);
    EXPECT_TRUE(XmlValido(gerado));
    EXPECT_TRUE(gerado.contains("<SUMARIO QTD_ESTABELECIMENTOS=\"2\""));
    EXPECT_EQ(j.Label2->text(), QStringLiteral("Processo Finalizado"));
    EXPECT_TRUE(j.suiBtnGravar->isEnabled());

    // Again: the file exists; refused, it stays as it is.
    TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
        mensagens << Mensagem{tipo, texto};
        return mrCancel;
    });
    QFile::resize(arquivo, 10);
    QTest::mouseClick(j.suiBtnGravar, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{ql("O arquivo já existe.\r\rSobrescrever ?")});
    EXPECT_EQ(QFileInfo(arquivo).size(), 10);
}
