// The establishment-status dialog against a service on 127.0.0.1: what the
// user reads for each kind of answer, and a failed call reported in the
// dialog while the program goes on.
#include "ServidorConsVolk.h"
#include "uDlgPadrao.h"
#include "uDlgSituacaoImportaBCK.h"

#include <QGroupBox>
#include <QHostAddress>
#include <QLabel>
#include <QTableWidget>
#include <QTcpServer>

namespace {

using Mensagens = QList<QPair<int, QString>>;

// Compared with the dialog's text character by character, so a changed accent or space in the
// program's message fails the tests. It is expected in four situations: an empty answer to the
// availability test, a service that stays silent, a closed port and an empty address.
const QString kSemConexao = QStringLiteral("Não foi possível se conectar ao WebService do TELMARO, verifique sua "
                                           "conexão com internet ou tente mais tarde.");

// A test writes the settings with configura before it calls abre, and reads labels and messages as
// soon as abre returns. There is no wait in between, so the whole consultation has to be over by
// the end of abre.
class SituacaoEstab : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stands in for the message box: it keeps the type and the text in mensagens and answers
        // mrOk, so no one has to press a button for the dialog to go on.
        TfrmDlgPadrao::DefineManipuladorMensagem([this](int tipo, const QString &texto) {
            mensagens << qMakePair(tipo, texto);
            return mrOk;
        });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, which is destroyed after TearDown. Leaving
        // it installed would let a later message write into a dead object.
        TfrmDlgPadrao::DefineManipuladorMensagem({});
        testsupport::ProgramFolder::deactivate();
    }
    // The service's address in the settings, with a short time limit so
    // that a silent service is given up quickly.
    void configura(const QString &endereco)
    {
        // An empty endereco still writes the key, with nothing after the equals sign. That is how
        // the case of no service set is made.
        m_pasta.write(QStringLiteral("INSTALACAO.INI"), "[Rede]\r\nServicoConsVolk=" + endereco.toUtf8()
                                                            + "\r\nTempoLimiteConsVolk=700\r\n");
        m_pasta.activate();
    }
    std::unique_ptr<TfrmDlgSituacaoEstabBCK> abre()
    {
        // The six fields are filled before show, in the order in which
        // TheQuestionCarriesTheSixValues expects to find them in the request.
        auto d = std::make_unique<TfrmDlgSituacaoEstabBCK>();
        d->Volk = QStringLiteral("1234567");
        d->Data_Atu = QStringLiteral("05/01/2026");
        d->UF = QStringLiteral("SP");
        d->Municipio = QStringLiteral("3550308");
        d->Nome_Fanta = QStringLiteral("UBS CENTRO");
        d->Co_Unidade = QStringLiteral("3550302000001");
        // These two labels belong to the caller. The table test checks after each answer that they
        // keep this text, even when a failure turns the other labels into "Erro ao consultar".
        d->lbl_volk->setText(d->Volk);
        d->lbl_nomefantasia->setText(d->Nome_Fanta);
        // Needed for the visibility checks too: Qt reports a child widget as visible only while
        // its window is shown.
        d->show();
        return d;
    }
    testsupport::ProgramFolder m_pasta;
    Mensagens mensagens;
};

// A separator at the very end does not open another empty piece but stays as text. So "a;b;" gives
// "a" and "b;", and ";;" gives an empty piece and then ";". An empty text gives no piece at all,
// not one empty piece.
TEST(SeparaCampos, PiecesAreTrimmedAndAFinalSeparatorStaysInTheLastPiece)
{
    const struct {
        const char *texto;
        QStringList pecas;
    } casos[] = {
        {"", {}},
        {"a", {"a"}},
        {" a ; b ", {"a", "b"}},
        {"a;b;", {"a", "b;"}},
        {"a;;b", {"a", "", "b"}},
        {";;", {"", ";"}},
        {";;d1;d2;d3", {"", "", "d1", "d2", "d3"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TfrmDlgSituacaoEstabBCK::SeparaCampos(QString::fromUtf8(c.texto), QLatin1Char(';')), c.pecas);
    }
}

TEST_F(SituacaoEstab, EachAnswerShowsItsLabelsCriticismsAndMessages)
{
    const QString erro = QStringLiteral("Erro ao consultar");
    struct Caso {
        const char *nome;
        // Chooses how the test service behaves: "texto" replies with resposta, "falha" with a SOAP
        // fault, "mudo" with silence and "lixo" with something that is not XML.
        const char *modo;
        // The answer to the availability test that comes before the question. When it is empty the
        // dialog reports no connection, although a good resposta is waiting.
        const char *geral;
        const char *resposta;
        // On success status, federal, envio and carga come from fields 1, 3, 4 and 5 of the
        // answer, while sistema is the Data_Atu given to the dialog. On failure all five hold the
        // error text.
        QString status, federal, envio, carga, sistema;
        QList<QStringList> criticas; // code, description; empty: "SEM CRÍTICAS"
        bool semCriticas;            // lbl_sem_criticas shown
        QString mensagem;            // start of the one message; empty: none
    };
    // Field 2 holds the criticisms, joined by "_": "A001-PRIMEIRA CRITICA_B002-SEGUNDA CRITICA"
    // fills two rows. A sixth field is ignored. "NÃO ENCONTRADO" with six separators splits into
    // six pieces, the last being ";", so the leftover separator falls outside the three dates and
    // they stay empty. An empty first field reads as "NÃO VALIDADO".
    const Caso casos[] = {
        {"found with two criticisms", "texto", "OK",
         "VALIDADO COM RESSALVAS;A001-PRIMEIRA CRITICA_B002-SEGUNDA CRITICA;10/01/2026;11/01/2026;12/01/2026;extra",
         "VALIDADO COM RESSALVAS", "10/01/2026", "11/01/2026", "12/01/2026", "05/01/2026",
         {{"A001", "PRIMEIRA CRITICA"}, {"B002", "SEGUNDA CRITICA"}}, false, {}},
        {"not validated: two separators first", "texto", "OK", ";;10/01/2026;11/01/2026;12/01/2026",
         "NÃO VALIDADO", "10/01/2026", "11/01/2026", "12/01/2026", "05/01/2026", {}, true, {}},
        {"not found in the federal base", "texto", "OK", "NÃO ENCONTRADO;;;;;;", "NÃO ENCONTRADO", "", "", "",
         "05/01/2026", {}, true, {}},
        {"a criticism shorter than six characters", "texto", "OK", "CRITICADO;AB12;01/01/2026;02/01/2026;03/01/2026",
         "CRITICADO", "01/01/2026", "02/01/2026", "03/01/2026", "05/01/2026", {{"AB12", ""}}, false, {}},
        {"the availability test answers empty", "texto", "", "VALIDADO;;1;2;3", erro, erro, erro, erro, erro, {},
         false, kSemConexao},
        {"a SOAP fault", "falha", "OK", "", erro, erro, erro, erro, erro, {}, false,
         QStringLiteral("Não foi possível consultar a situação do estabelecimento no WebService do TELMARO.\r")},
        {"silent", "mudo", "OK", "", erro, erro, erro, erro, erro, {}, false, kSemConexao},
        {"a reply that is no XML", "lixo", "OK", "", erro, erro, erro, erro, erro, {}, false,
         QStringLiteral("Não foi possível consultar a situação do estabelecimento no WebService do TELMARO.\r")},
        {"fewer than five fields", "texto", "OK", "VALIDADO;A001-X", erro, erro, erro, erro, erro, {}, false,
         QStringLiteral("Resposta inválida do WebService do TELMARO: VALIDADO;A001-X")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The fixture lives through the whole loop, so without this the count of one message would
        // include those of earlier cases.
        mensagens.clear();
        // Started before configura because its address goes into the settings. It is declared
        // before the dialog, so it outlives it within the iteration.
        ServidorConsVolk servidor(QLatin1String(c.modo), QString::fromUtf8(c.geral), QString::fromUtf8(c.resposta));
        configura(servidor.endereco());
        auto d = abre();
        EXPECT_EQ(d->lbl_status->text(), c.status);
        EXPECT_EQ(d->lbl_dtatulocal_federal->text(), c.federal);
        EXPECT_EQ(d->lbl_dtenvio_federal->text(), c.envio);
        EXPECT_EQ(d->lbl_dtcarga_federal->text(), c.carga);
        EXPECT_EQ(d->lbl_dtatulocal_sistema->text(), c.sistema);
        EXPECT_EQ(d->lbl_volk->text(), QStringLiteral("1234567"));
        EXPECT_EQ(d->lbl_nomefantasia->text(), QStringLiteral("UBS CENTRO"));
        // After a failed consultation both the panel and the "SEM CRÍTICAS" label are hidden: not
        // knowing the criticisms differs from having none.
        EXPECT_EQ(d->pnlCriticas->isVisible(), !c.criticas.isEmpty());
        EXPECT_EQ(d->lbl_sem_criticas->isVisible(), c.semCriticas);
        if (c.semCriticas) {
            EXPECT_EQ(d->lbl_sem_criticas->text(), QStringLiteral("SEM CRÍTICAS"));
        }
        if (!c.criticas.isEmpty()) {
            // Stops the test on a wrong row count, since item returns null for a missing cell and
            // the loop below dereferences it.
            ASSERT_EQ(d->strgrid1->rowCount(), c.criticas.size());
        }
        for (int i = 0; i < c.criticas.size(); ++i) {
            EXPECT_EQ(d->strgrid1->item(i, 0)->text(), c.criticas[i][0]);
            EXPECT_EQ(d->strgrid1->item(i, 1)->text(), c.criticas[i][1]);
        }
        if (!c.criticas.isEmpty()) {
            EXPECT_EQ(d->strgrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Código"));
            EXPECT_EQ(d->strgrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Descrição"));
        }
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.value(0).second.toStdString();
        } else {
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgErro);
            // Only the start is compared, because a fault or an unreadable reply may add its own
            // detail after the fixed sentence.
            EXPECT_TRUE(mensagens[0].second.startsWith(c.mensagem)) << mensagens[0].second.toStdString();
        }
    }
}

// One availability call and one question, with the six values in their
// order under the service's namespace and action.
TEST_F(SituacaoEstab, TheQuestionCarriesTheSixValues)
{
    // Five fields, the fewest the dialog accepts, so that no message about an invalid answer gets
    // in the way.
    ServidorConsVolk servidor(QStringLiteral("texto"), QStringLiteral("OK"), QStringLiteral("V;;1;2;3"));
    configura(servidor.endereco());
    auto d = abre();
    const QList<QJsonObject> chamadas = servidor.chamadas();
    ASSERT_EQ(chamadas.size(), 2);
    EXPECT_EQ(chamadas[0].value(QStringLiteral("soapaction")).toString(),
              QStringLiteral("\"urn:ConsVolkIntf-IConsVolk#VerificaGeral\""));
    EXPECT_EQ(chamadas[1].value(QStringLiteral("soapaction")).toString(),
              QStringLiteral("\"urn:ConsVolkIntf-IConsVolk#VerificaVolk\""));
    const QString corpo = chamadas[1].value(QStringLiteral("body")).toString();
    // Each value must be found further on than the one before. Starting at -1 lets a first match
    // at position 0 pass, and a missing value, for which indexOf gives -1, fails. The ">" and "<"
    // around a value make it match the whole text of an element.
    qsizetype ultimo = -1;
    for (const char *valor : {">1234567<", ">05/01/2026<", ">SP<", ">3550308<", ">UBS CENTRO<", ">3550302000001<"}) {
        const qsizetype em = corpo.indexOf(QLatin1String(valor));
        EXPECT_GT(em, ultimo) << valor;
        ultimo = em;
    }
    EXPECT_TRUE(mensagens.isEmpty());
}

// No service listening, or none set: the connection message, every label
// "Erro ao consultar".
TEST_F(SituacaoEstab, NoServiceGivesTheConnectionMessage)
{
    QTcpServer s;
    // Port 0 lets the system pick a free port. Once the socket is closed nothing listens there, so
    // the address is well formed but the connection fails.
    s.listen(QHostAddress::LocalHost, 0);
    const QString fechado = QStringLiteral("http://127.0.0.1:%1").arg(s.serverPort());
    s.close();
    for (const QString &endereco : {fechado, QString()}) {
        SCOPED_TRACE(endereco.toStdString());
        mensagens.clear();
        configura(endereco);
        auto d = abre();
        // Compares the whole list: exactly one message, of the error type, with no detail added.
        EXPECT_EQ(mensagens, (Mensagens{{TfrmDlgPadrao::MsgErro, kSemConexao}}));
        EXPECT_EQ(d->lbl_status->text(), QStringLiteral("Erro ao consultar"));
        EXPECT_FALSE(d->pnlCriticas->isVisible());
    }
}

} // namespace
