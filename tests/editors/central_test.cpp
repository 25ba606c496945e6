// The whole cycle of a new establishment in the editor, as a user runs it:
// Incluir, the identification pages filled by typing and through the
// Pesquisar lookups, the characterisation, the IT infrastructure and two
// module pages, Gravar; the rows written equal the expected dump. Embedded,
// and once from a client station through the test server.
#include "GravacaoFixture.h"

#include "uComponentes.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Every registry table that carries an establishment's rows.
const char *const kTabelas[] = {
    "lprax004", "lprax002", "lprax006", "lprax007", "lprax008", "lprax009", "lprax012", "lprax013",
    "lprax014", "lprax015", "lprax019", "lprax020", "lprax027", "lprax032", "lprax034", "lprax039",
    "lprax045", "lprax046", "lprax047", "lprax051", "lprax052", "lprax053", "lprax056", "lprax058",
    "lprax065", "lprax066", "lprax069", "lprax072", "lprax073", "lprax078", "lprax079", "lprax080",
    "lprax081", "lprax082", "lprax083", "lprax084", "lprax085", "lprax086", "lprax087", "lprax091",
    "lprax098"};

class Central : public ::testing::TestWithParam<testsupport::Engine>, public GravacaoBase {
protected:
    void SetUp() override { iniciaEditor(GetParam()); }
    void TearDown() override { encerraEditor(); }

    // The rows of the tables, one line each, columns by name; today's
    // dates masked.
    QString despejo()
    {
        QString texto;
        db::Transaction tr(&dm->ibDbMain);
        tr.start();
        db::Query q(&dm->ibDbMain, &tr);
        const QDate hoje = QDate::currentDate();
        for (const char *t : kTabelas) {
            texto += QStringLiteral("[") + QLatin1String(t) + QStringLiteral("]\n");
            q.setSql(QStringLiteral("select * from ") + QLatin1String(t));
            q.open();
            QStringList linhas;
            for (; !q.eof(); q.next()) {
                QStringList campos;
                for (int i = 0; i < q.fieldCount(); ++i) {
                    const QVariant v = q.value(i);
                    QString valor;
                    if (!v.isValid())
                        valor = QStringLiteral("<null>");
                    else if (v.typeId() == QMetaType::QDate)
                        valor = v.toDate() == hoje ? QStringLiteral("<hoje>") : v.toDate().toString(Qt::ISODate);
                    else if (v.typeId() == QMetaType::QDateTime)
                        valor = v.toDateTime().date() == hoje ? QStringLiteral("<hoje>")
                                                              : v.toDateTime().toString(Qt::ISODate);
                    else
                        valor = v.toString();
                    const QString coluna = q.fieldName(i).toLower();
                    if (valor == hoje.toString(QStringLiteral("dd/MM/yyyy")))
                        valor = QStringLiteral("<hoje>");
                    else if (coluna == QLatin1String("dt_validacao") && !valor.isEmpty())
                        valor = QStringLiteral("<agora>");
                    campos << coluna + u'=' + valor;
                }
                linhas << campos.join(u'|');
            }
            q.close();
            linhas.sort();
            for (const QString &l : linhas)
                texto += l + u'\n';
        }
        tr.rollback();
        return texto;
    }

    void pesquisa(QPushButton *botao, const QString &codigo)
    {
        aoAbrirModal([codigo](QWidget *d) { EscolheNaConsulta(d, codigo); });
        QTest::mouseClick(botao, Qt::LeftButton);
    }
    static void marca(TRadioGroup *grupo, int item)
    {
        QRadioButton *b = grupo->Botao(item);
        ASSERT_TRUE(b) << grupo->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        EXPECT_EQ(grupo->ItemIndex(), item) << grupo->objectName().toStdString();
    }
};

} // namespace

TEST_P(Central, IncluirFillsThePagesAndGravarWritesTheExpectedRows)
{
    executa({QStringLiteral("insert into lprax005 (cnpj_mant, r_social, cod_mun) values "
                            "('46395000000139', 'PREFEITURA DO MUNICIPIO DE SAO PAULO', '355030')"),
             QStringLiteral("insert into lprax023 (cod_banco, descricao) values ('001', 'BANCO DO BRASIL')"),
             QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) values "
                            "('001', '12345', 'AGENCIA CENTRO', 'SP')")});
    // The bank list is read when the window is shown.
    f->hide();
    f->show();

    abre(f->suiBtnInc, QString());
    ASSERT_EQ(f->OperacaoAtual(), 1);
    // Identificação Principal.
    f->pgCtrlModBas->setCurrentWidget(f->tbsIdentPrincipal);
    Escolhe(f->cmbTpUnidade, QStringLiteral("05"));
    Digita(f->edtNoVolk, QStringLiteral("2077345"));
    pesquisa(f->btnPesqMant, QStringLiteral("46395000000139"));
    EXPECT_EQ(f->EdtNmMantenedora->text(), QStringLiteral("PREFEITURA DO MUNICIPIO DE SAO PAULO"));
    Digita(f->edtRazaoSocial, QStringLiteral("Prefeitura de São Paulo"));
    Digita(f->edtNomeFantasia, QStringLiteral("Hospital São José"));
    Digita(f->edtLogradouro, QStringLiteral("Rua da Consolação"));
    Digita(f->edtNoLogradouro, QStringLiteral("100"));
    Digita(f->edtComplemento, QStringLiteral("Bloco Á"));
    Digita(f->edtBairro, QStringLiteral("Cerqueira César"));
    pesquisa(f->btnPesqMun, QStringLiteral("355030"));
    EXPECT_EQ(f->edtCdMun->text(), QStringLiteral("355030"));
    Digita(f->edtCep, QStringLiteral("01301000"));
    Digita(f->edtTelefone, QStringLiteral("1133334444"));
    Digita(f->edtEmail, QStringLiteral("hospital@saude.sp.gov.br"));

    // Identificação Complementar: licence, bank and account.
    f->pgCtrlModBas->setCurrentWidget(f->tbsIdentComplementar);
    marca(f->rdgTPLicencaSani, 0);
    Digita(f->edtDtExpedicao, QStringLiteral("15012015"));
    Digita(f->edtAlvara, QStringLiteral("Alvará 123"));
    Escolhe(f->cmbBancos, QStringLiteral("001"));
    pesquisa(f->btnPesqAgencia, QStringLiteral("12345"));
    Digita(f->edtContaCorrente, QStringLiteral("123456"));

    // Caracterização.
    f->pgCtrlModBas->setCurrentWidget(f->tbsCaracterizacao);
    Escolhe(f->cmbEsferaAdm, QStringLiteral("03"));
    Escolhe(f->cmbAtivEnsino, QStringLiteral("04"));

    // InfraEstrutura de Comunicação e Informática.
    f->pgCtrlModBas->setCurrentWidget(f->tbsInfraEstrutura);
    marca(f->rdgFL_ConexaoInternet, 0);
    marca(f->rdgFL_TelefoniaFixa, 1);
    marca(f->rdgFL_TelefoniaMovel, 0);

    // Two module pages: dialysis and chemo/radiotherapy.
    f->pageCtrlModulos->setCurrentWidget(f->tbsModDialise);
    Digita(f->edtSalasDPI, QStringLiteral("2"));
    Digita(f->edtMaquinasProp, QStringLiteral("5"));
    f->pageCtrlModulos->setCurrentWidget(f->tbsModQuimio);
    Digita(f->edtSalasSimu, QStringLiteral("1"));
    Digita(f->edtSalasPlan, QStringLiteral("3"));
    f->pageCtrlModulos->setCurrentWidget(f->tbsModBasico);

    mensagens.clear();
    grava();
    ASSERT_TRUE(textos().contains(QStringLiteral("Gravação efetuada."))) << textos().join(u'|').toStdString()
                                                                         << log().toStdString();
    EXPECT_EQ(f->OperacaoAtual(), 0);

    const QString obtido = despejo();
    const QString nome = QStringLiteral(ZARVO_FIXTURES_DIR "/editors/inclusao.txt");
    QFile esperado(nome);
    if (!esperado.open(QIODevice::ReadOnly)) {
        QFile novo(QStringLiteral(ZARVO_BINARY_DIR "/inclusao.txt"));
        ASSERT_TRUE(novo.open(QIODevice::WriteOnly));
        novo.write(obtido.toUtf8());
        FAIL() << "no expected dump; this run's is in " ZARVO_BINARY_DIR "/inclusao.txt";
    }
    EXPECT_EQ(obtido, QString::fromUtf8(esperado.readAll()));
}

INSTANTIATE_TEST_SUITE_P(Motores, Central,
                         ::testing::Values(testsupport::Engine::Embedded, testsupport::Engine::Server),
                         [](const auto &info) {
                             return info.param == testsupport::Engine::Server ? std::string("Servidor")
                                                                              : std::string("Embutido");
                         });
