// The health-card services against a test service on 127.0.0.1: what each
// answer of the patient registry and of the CNS update service gives, that
// no failure is ever a success and that the two service passwords reach the
// service and nothing else; SeparaTexto over its edge cases; and "Obter CNS"
// during Alterar, which writes only the health-card columns.
#include "CadProfFixture.h"

#include "InstallSettings.h"
#include "ProcessoServidor.h"
#include "ServidorCoordenadas.h"
#include "cns.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The two passwords differ so that finding one of them tells which service it was meant for.
const QByteArray kSenhaCpf = "Cpf#Senha.12";
const QByteArray kSenhaCns = "Cns#Senha.34";

// The service of the tests: answers the POSTs from a file the test rewrites.
class ServidorCns {
public:
    ServidorCns()
    {
        // The answer file is written before the server starts, so a request can never find it
        // missing. The initial answer is status 200 with an empty body.
        responde(200, QByteArray());
        m_servidor.inicia("servidor_cns.py",
                          {QStringLiteral("--registro"), arquivo("pedidos.jsonl"), QStringLiteral("--resposta"),
                           arquivo("resposta")},
                          "CNS");
    }
    // The port is known only once the server is running, so the address is put together on each
    // call.
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_servidor.porta()); }
    void responde(int status, const QByteArray &corpo, double espera = 0)
    {
        // Opening with WriteOnly empties the file, so each call replaces the previous answer.
        QFile f(arquivo("resposta"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first line holds the status and the wait, and everything after it is the body:
        // responde(500, kFalha) writes "500 0", a line break and then the fault.
        f.write(QByteArray::number(status) + ' ' + QByteArray::number(espera) + '\n' + corpo);
    }
    QByteArray pedidos() const
    {
        QFile f(arquivo("pedidos.jsonl"));
        // No file means that no request has been recorded yet, so the result is empty. The test of
        // the missing password relies on this to show that nothing was sent.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QString arquivo(const char *nome) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(nome); }
    // Declared before the server so that it is destroyed after it: the folder with the two files
    // outlives the object that runs the process.
    testsupport::TempDir m_dir;
    ProcessoServidor m_servidor;
};

QByteArray Envelope(const QByteArray &resposta)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
           + resposta + "</S:Body></S:Envelope>";
}

// The patient registry's answer: its document as the text of the result.
QByteArray RespostaCpf(const QString &documento)
{
    // The registry sends its document as text inside the result, so its markup is escaped: <cns>
    // travels as &lt;cns&gt;. The client has to unpack the envelope first and then read the text
    // as a second document.
    return Envelope("<ns2:consultarProfissionalPorCpfResponse xmlns:ns2=\"http://servico.consulta.cpf.cartao/\">"
                    "<return>" + documento.toHtmlEscaped().toUtf8() + "</return>"
                    "</ns2:consultarProfissionalPorCpfResponse>");
}

// Unlike the registry, this service puts its fields directly into the result as elements, so they
// go in unescaped.
QByteArray RespostaCns(const QByteArray &campos)
{
    return Envelope("<ns2:atualizarCnsResponse xmlns:ns2=\"urn:cns\"><return>" + campos
                    + "</return></ns2:atualizarCnsResponse>");
}

const QByteArray kFalha = Envelope("<S:Fault><faultcode>S:Server</faultcode>"
                                   "<faultstring>servico indisponivel</faultstring></S:Fault>");

// The settings of the two services in INSTALACAO.INI of `pasta`, besides
// what the file already holds.
void Configura(const QString &pasta, const QString &servidor)
{
    // Append keeps what the file already holds; the new section follows the existing ones.
    QFile f(pasta + QStringLiteral("INSTALACAO.INI"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    // Both services point to the same test server and are told apart by path and login. The time
    // limit is short enough for the timeout case, with its wait of 4, to run past it.
    f.write("\r\n[ServicosCns]\r\nServidorConsultaCpf=" + servidor.toUtf8() + "\r\nSenhaConsultaCpf=" + kSenhaCpf
            + "\r\nServidorAtualizaCns=" + servidor.toUtf8() + "\r\nSenhaAtualizaCns=" + kSenhaCns
            + "\r\nNamespaceAtualizaCns=urn:cns\r\nEmailCadwux=suporte@cadwux.teste\r\n"
              "CadastroCadwux=http://cadastro.cadwux.teste\r\nTempoLimite=1500\r\n");
    // Closed before the reload so that the text still in the buffer is on disk when the settings
    // are read.
    f.close();
    platform::reloadInstallSettings();
}

QByteArray Log(const QString &pasta)
{
    // Without a log the result is empty, and the search for passwords in it simply finds none.
    QFile f(pasta + QStringLiteral("zarvo_erro.log"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only the start of this message is fixed. The rest depends on the cause, so the tests compare it
// as a prefix.
const QString kProcessar = QStringLiteral("Erro ao processar - Verifique sua conexão com a internet - ");

// Tests the two service functions by themselves, without window or database: a program folder with
// its own settings and a running test server are all they need.
class CnsServicos : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pasta.write(QStringLiteral("INSTALACAO.INI"), "[Estacao]\r\nChave=1A2B3C4D\r\n");
        // The folder is made the active one before Configura reloads the settings, so that they
        // are read from the file just written.
        m_pasta.activate();
        Configura(m_pasta.path(), m_servidor.endereco());
    }
    void TearDown() override
    {
        // The folder is released before the reload; the other way round, the next test would start
        // with this test's servers and passwords.
        testsupport::ProgramFolder::deactivate();
        platform::reloadInstallSettings();
    }
    // No failure text and no log holds a password.
    void semSenhas(const QString &erro)
    {
        // Both passwords are looked for after either service, so a mix-up between the two would
        // show as well.
        for (const QByteArray &senha : {kSenhaCpf, kSenhaCns}) {
            EXPECT_FALSE(erro.contains(QString::fromLatin1(senha))) << erro.toStdString();
            EXPECT_FALSE(Log(m_pasta.path()).contains(senha));
        }
    }
    testsupport::ProgramFolder m_pasta;
    ServidorCns m_servidor;
};

} // namespace

// Pieces are trimmed and empty ones at the start or in the middle are kept, so positions stay
// right. An empty text gives an empty list and not one empty piece. A separator at the end behaves
// differently by its length, and the table fixes both outcomes.
TEST(SeparaTexto, EdgeCases)
{
    const struct {
        QString texto, separador;
        QStringList pecas;
    } casos[] = {
        {QStringLiteral("a;b"), QStringLiteral(";"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a;;b"), QStringLiteral(";"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral(" a \t;b\r\n"), QStringLiteral(";"), {QStringLiteral("a"), QStringLiteral("b")}},
        // A one-character separator at the end stays in the last piece.
        {QStringLiteral("a;b;"), QStringLiteral(";"), {QStringLiteral("a"), QStringLiteral("b;")}},
        // A longer one that ends the text gives no empty last piece.
        {QStringLiteral("a<x>b<x>"), QStringLiteral("<x>"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("<x>a"), QStringLiteral("<x>"), {QString(), QStringLiteral("a")}},
        {QStringLiteral("abc"), QStringLiteral("<x>"), {QStringLiteral("abc")}},
        {QString(), QStringLiteral(";"), {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(SeparaTexto(c.texto, c.separador), c.pecas);
    }
}

TEST_F(CnsServicos, AnswersOfThePatientRegistry)
{
    // The address in the message comes from CadastroCadwux in the settings that Configura writes.
    const QString naoEncontrado = QStringLiteral("CPF não encontrado no CADWUXWEB.\r\n\r\nEfetue o cadastro no "
                                                 "CADWUXWEB ( http://cadastro.cadwux.teste ) ");
    const QString invalido = QStringLiteral("O CPF é inválido, por favor informe um CPF válido.");
    // ok decides which half of the loop's checks applies, and erro is used only when ok is false.
    // A wait above 0 delays the answer, which is how the timeout case is made.
    const struct {
        const char *caso;
        int status;
        QByteArray corpo;
        double espera;
        bool ok;
        QString erro; // a prefix when it ends the processing-error text
    } casos[] = {
        {"found, CNS cut to 15", 200,
         RespostaCpf(QStringLiteral("<pessoa><operacaoOK>true</operacaoOK><cns>898001160950003999</cns>"
                                    "<nome>MARIA JOSÉ DA SILVA</nome></pessoa>")),
         0, true, QString()},
        {"code 3", 200, RespostaCpf(QStringLiteral("<r><operacaoOK>false</operacaoOK><codErro>3</codErro></r>")), 0,
         false, naoEncontrado},
        {"code 12 read by its first character", 200,
         RespostaCpf(QStringLiteral("<r><operacaoOK>false</operacaoOK><codErro>12</codErro></r>")), 0, false,
         invalido},
        {"success without name", 200,
         RespostaCpf(QStringLiteral("<r><operacaoOK>true</operacaoOK><cns>898001160950003</cns></r>")), 0, false,
         kProcessar},
        {"SOAP fault", 500, kFalha, 0, false, kProcessar},
        {"timeout", 200, RespostaCpf(QStringLiteral("<operacaoOK>true</operacaoOK>")), 4, false, kProcessar},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        m_servidor.responde(c.status, c.corpo, c.espera);
        // The outputs start with a marker text, so a failure that empties or half fills them is
        // noticed.
        QString cns = QStringLiteral("antes"), nome = QStringLiteral("antes"), erro;
        EXPECT_EQ(ObterCnsPorCpf(QStringLiteral("52998224725"), cns, nome, erro), c.ok) << erro.toStdString();
        if (c.ok) {
            // The service sends 898001160950003999, 18 digits, and the first 15 are kept.
            EXPECT_EQ(cns, QStringLiteral("898001160950003"));
            EXPECT_EQ(nome, QStringLiteral("MARIA JOSÉ DA SILVA"));
        } else {
            // An answer can report success and carry a number but no name; even then the number
            // must not reach the caller.
            EXPECT_EQ(cns, QStringLiteral("antes"));
            EXPECT_EQ(nome, QStringLiteral("antes"));
            // The processing error ends with a text that depends on the cause, so only its
            // beginning is compared; the other messages must match whole.
            if (c.erro == kProcessar)
                EXPECT_TRUE(erro.startsWith(kProcessar)) << erro.toStdString();
            else
                EXPECT_EQ(erro, c.erro);
        }
        semSenhas(erro);
    }
    // The look-up went out with its login and password, on its path.
    const QByteArray pedidos = m_servidor.pedidos();
    // The server's record gathers the requests of all the cases, so one look after the loop is
    // enough.
    EXPECT_TRUE(pedidos.contains("/cartao/services/consulta/cpf"));
    EXPECT_TRUE(pedidos.contains("VOLK.CARTAO"));
    // The counterpart of semSenhas: the password must be in the request and nowhere else.
    EXPECT_TRUE(pedidos.contains(kSenhaCpf));
    EXPECT_TRUE(pedidos.contains("52998224725"));
}

TEST_F(CnsServicos, AnswersOfTheUpdateService)
{
    // Code 3 has a text of its own that replaces the service's, while code 7 is shown as code and
    // description, "7 - D". An answer that is no envelope counts as a processing error even with
    // status 200.
    const struct {
        const char *caso;
        int status;
        QByteArray corpo;
        bool ok;
        QString erro;
    } casos[] = {
        {"corrected", 200,
         RespostaCns("<operacaoOK>true</operacaoOK><codErro>0</codErro><profissional>"
                     "<coProfissionalWux>0000052998224725</coProfissionalWux>"
                     "<noProfissional>JOÃO DE SOUZA</noProfissional><coCns>702004812345678</coCns></profissional>"),
         true, QString()},
        {"code 7", 200, RespostaCns("<operacaoOK>false</operacaoOK><codErro>7</codErro><dscErro>D</dscErro>"), false,
         QStringLiteral("7 - D")},
        {"code 3", 200, RespostaCns("<operacaoOK>false</operacaoOK><codErro>3</codErro>"), false,
         QStringLiteral("Verifique se o profissional está cadastrado no CADWUXWEB. (Cód : 3)")},
        {"SOAP fault", 500, kFalha, false, kProcessar},
        {"no envelope", 200, "<html>erro</html>", false, kProcessar},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        m_servidor.responde(c.status, c.corpo);
        QString cns = QStringLiteral("antes"), nome = QStringLiteral("antes"), erro;
        // This service is asked by the 16-digit key, not by the 11-digit CPF that the look-up
        // takes.
        EXPECT_EQ(AtualizaCnsWeb(QStringLiteral("0000052998224725"), cns, nome, erro), c.ok) << erro.toStdString();
        if (c.ok) {
            EXPECT_EQ(cns, QStringLiteral("702004812345678"));
            EXPECT_EQ(nome, QStringLiteral("JOÃO DE SOUZA"));
        } else {
            EXPECT_EQ(cns, QStringLiteral("antes"));
            if (c.erro == kProcessar)
                EXPECT_TRUE(erro.startsWith(kProcessar)) << erro.toStdString();
            else
                EXPECT_EQ(erro, c.erro);
        }
        semSenhas(erro);
    }
    const QByteArray pedidos = m_servidor.pedidos();
    EXPECT_TRUE(pedidos.contains("/cartao/services/atualiza/cns"));
    EXPECT_TRUE(pedidos.contains("VOLK.CNS"));
    EXPECT_TRUE(pedidos.contains(kSenhaCns));
    EXPECT_TRUE(pedidos.contains("0000052998224725"));
}

TEST_F(CnsServicos, ARefusedConnectionOrAMissingPasswordIsAFailure)
{
    QString cns, nome, erro;
    QFile f(m_pasta.path() + QStringLiteral("INSTALACAO.INI"));
    // WriteOnly replaces the whole file, and with it the section from Configura. The new one has
    // no SenhaAtualizaCns and sends the look-up to a port where nothing listens.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[ServicosCns]\r\nServidorConsultaCpf=http://127.0.0.1:" + QByteArray::number(PortaFechada())
            + "\r\nSenhaConsultaCpf=" + kSenhaCpf + "\r\nServidorAtualizaCns=" + m_servidor.endereco().toUtf8()
            + "\r\nTempoLimite=1500\r\n");
    f.close();
    platform::reloadInstallSettings();
    EXPECT_FALSE(ObterCnsPorCpf(QStringLiteral("52998224725"), cns, nome, erro));
    EXPECT_TRUE(erro.startsWith(kProcessar)) << erro.toStdString();
    semSenhas(erro);
    // No password of the update service: nothing is sent.
    EXPECT_FALSE(AtualizaCnsWeb(QStringLiteral("0000052998224725"), cns, nome, erro));
    EXPECT_TRUE(erro.startsWith(kProcessar)) << erro.toStdString();
    // The update service's address is that of the running server, so an empty record shows that
    // the call stopped before sending and did not merely fail on the way.
    EXPECT_TRUE(m_servidor.pedidos().isEmpty());
    EXPECT_TRUE(cns.isEmpty());
}

// "Obter CNS" in the editor.
class CnsEditor : public CadProfTest {
protected:
    void SetUp() override
    {
        CadProfTest::SetUp();
        // Comes after the base SetUp, which provides the folder whose settings file is extended
        // here.
        Configura(pasta(), servidor.endereco());
    }
    void TearDown() override
    {
        CadProfTest::TearDown();
        // Reloaded after the base has finished, so that the test server's settings do not stay in
        // memory for the next test.
        platform::reloadInstallSettings();
    }
    // Reads one column of the professional's row from the base, so the tests compare what was
    // stored and not what the screen shows.
    QString coluna(const char *nome)
    {
        return valor(QStringLiteral("select %1 from lprax018 where prof_id = '%2'")
                         .arg(QLatin1String(nome), QLatin1String(kChave)));
    }
    void alteraComCns()
    {
        gravaProfissional();
        // The row is given another user's name so that the check of this column can tell whether
        // the write puts the logged-in user there.
        executa(QStringLiteral("update lprax018 set usuario = 'OUTRO' where prof_id = '%1'").arg(QLatin1String(kChave)));
        opera(2, QString::fromLatin1(kCpf));
        ASSERT_EQ(f->OperacaoAtual(), 2);
        // A change typed but not saved stays out of the health-card write.
        f->edtNmMae->setText(QStringLiteral("OUTRA MAE"));
        mensagens.clear();
        // Prepared before the click and answered with success; a test that wants a failure
        // replaces it afterwards.
        servidor.responde(200, RespostaCpf(QStringLiteral("<operacaoOK>true</operacaoOK><cns>898001160950003</cns>"
                                                          "<nome>NOME DO CADWUX</nome>")));
    }
    ServidorCns servidor;
};

TEST_F(CnsEditor, DuringAlterarOnlyTheHealthCardColumnsAreWritten)
{
    alteraComCns();
    // Read from the base before the click. The box already shows "OUTRA MAE", so the equal value
    // afterwards shows that the unsaved text was not written along.
    const QString mae = coluna("nome_mae");
    QTest::mouseClick(f->btnObterCNS, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Dados Atualizados.")});
    EXPECT_EQ(coluna("cod_cns"), QStringLiteral("898001160950003"));
    // The registry's name replaces the stored one, and st_nmprof_cadwux is set to "S" with it.
    EXPECT_EQ(coluna("nome_prof"), QStringLiteral("NOME DO CADWUX"));
    EXPECT_EQ(coluna("st_nmprof_cadwux"), QStringLiteral("S"));
    EXPECT_EQ(coluna("st_cns_corrigido"), QStringLiteral("N"));
    EXPECT_EQ(coluna("usuario"), QString::fromLatin1(kUsuarioTeste));
    EXPECT_EQ(coluna("nome_mae"), mae);
    // Once the registry has confirmed them, CPF and name are locked and the button goes away, so
    // they no longer drift from the stored number.
    EXPECT_FALSE(f->edtCpf->isEnabled());
    EXPECT_FALSE(f->edtNmProf->isEnabled());
    EXPECT_FALSE(f->btnObterCNS->isVisible());
}

TEST_F(CnsEditor, AFailedWriteSaysSoAndLeavesTheScreenAsLoaded)
{
    alteraComCns();
    // Kept from before the click, to be compared with the boxes after the failed write.
    const QString nome = f->edtNmProf->text(), cns = f->edtCodigoCns->text();
    // The constraint turns away exactly the number that the service is about to return. "is
    // distinct from" is true for an empty column, so the rows already there satisfy it.
    executa(QStringLiteral("alter table lprax018 add constraint ck_teste_cns check (cod_cns is distinct from "
                           "'898001160950003')"));
    QTest::mouseClick(f->btnObterCNS, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Erro ao gravar dados.")});
    // Name and number on the screen must stay as they were: showing the registry's values here
    // would present data that the base does not hold.
    EXPECT_EQ(f->edtNmProf->text(), nome);
    EXPECT_EQ(f->edtCodigoCns->text(), cns);
    // The button stays available, so the operation can be tried again.
    EXPECT_TRUE(f->btnObterCNS->isVisible());
    EXPECT_EQ(coluna("st_nmprof_cadwux"), QStringLiteral("N"));
}

TEST_F(CnsEditor, AFailedLookUpIsOneWarningAndChangesNothing)
{
    alteraComCns();
    // Replaces the successful answer that alteraComCns has prepared.
    servidor.responde(500, kFalha);
    const QString nome = f->edtNmProf->text();
    QTest::mouseClick(f->btnObterCNS, Qt::LeftButton);
    // The count is asserted first because the next line reads element 0; a second message would
    // also mean that the failure went on to the write.
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos().at(0).startsWith(kProcessar)) << textos().at(0).toStdString();
    EXPECT_EQ(f->edtNmProf->text(), nome);
    EXPECT_TRUE(f->edtCpf->isEnabled());
    EXPECT_TRUE(f->btnObterCNS->isVisible());
    EXPECT_NE(coluna("st_nmprof_cadwux"), QStringLiteral("S"));
}
