// The CPF look-up client's addresses and SOAP client, the service
// description's named port, and the news window's page.
#include "ReferenciaFixture.h"

#include "InstallSettings.h"
#include "SoapCall.h"
#include "uConsultaCpfService.h"
#include "uDlgInformeVolk.h"

#include <QWebEngineView>

class CpfInformeTest : public ReferenciaTest {
protected:
    // Adds lines to the settings file that the base fixture uses and makes the program read it
    // again. The leading line break keeps the new section off an unfinished last line. The file is
    // closed before the reload so that the buffered text is on disk by then.
    void Configura(const QByteArray &linhas)
    {
        QFile f(pasta() + QStringLiteral("INSTALACAO.INI"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\r\n" + linhas);
        f.close();
        platform::reloadInstallSettings();
    }
};

TEST_F(CpfInformeTest, AnEmptyAddressTakesTheDefaultOfTheWsdlFlag)
{
    // The configured address ends in a slash and the expected endpoint has a single one there, so
    // the path is joined without doubling it.
    Configura("[ServicosCns]\r\nServidorConsultaCpf=http://127.0.0.1:8089/\r\n");
    const QString endpoint = QStringLiteral("http://127.0.0.1:8089/cartao/services/consulta/cpf");
    struct Caso {
        const char *nome;
        bool usaWsdl;
        QString endereco, wsdl, servico, porta, url;
    };
    // The flag decides which properties are filled. With it, the address goes to WSDLLocation
    // together with Service and Port, and URL stays empty; without it, URL alone is set. A given
    // address is taken as it is, with no path or "?wsdl" added.
    const Caso casos[] = {
        {"wsdl, default", true, QString(), endpoint + QStringLiteral("?wsdl"), QStringLiteral("services/consulta/cpf"),
         QStringLiteral("ConsultaCpfServiceImplPort"), QString()},
        {"endpoint, default", false, QString(), QString(), QString(), QString(), endpoint},
        {"wsdl, given", true, QStringLiteral("http://h/d?wsdl"), QStringLiteral("http://h/d?wsdl"),
         QStringLiteral("services/consulta/cpf"), QStringLiteral("ConsultaCpfServiceImplPort"), QString()},
        {"endpoint, given", false, QStringLiteral("http://h/e"), QString(), QString(), QString(), QStringLiteral("http://h/e")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const ConsultaCpfService s = ObtemConsultaCpfService(c.usaWsdl, c.endereco);
        ASSERT_FALSE(s.isNull());
        EXPECT_EQ(s.Cliente()->WSDLLocation, c.wsdl);
        EXPECT_EQ(s.Cliente()->Service, c.servico);
        EXPECT_EQ(s.Cliente()->Port, c.porta);
        EXPECT_EQ(s.Cliente()->URL, c.url);
    }
}

TEST_F(CpfInformeTest, ACallersOwnClientStaysTheCallers)
{
    // No address at all: no interface, and the caller's client (on the
    // stack: freeing it would abort) is left as it was.
    THTTPRIO proprio;
    // A recognisable value, to show below that neither the refused nor the successful request
    // resets the caller's time limit.
    proprio.tempoLimiteMs = 1234;
    {
        const ConsultaCpfService s = ObtemConsultaCpfService(false, QString(), &proprio);
        EXPECT_TRUE(s.isNull());
        QString resposta, erro;
        // A null interface can still be called: it returns false and explains itself in erro.
        EXPECT_FALSE(s.consultarProfissionalPorCpf(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("1"),
                                                   resposta, erro));
        EXPECT_FALSE(erro.isEmpty());
    }
    EXPECT_TRUE(proprio.URL.isEmpty());
    EXPECT_EQ(proprio.tempoLimiteMs, 1234);
    // An interface obtained through it uses it, and goes without it.
    {
        // The block ends the interface's life before proprio is read again, which shows that the
        // client and the URL set on it survive.
        const ConsultaCpfService s = ObtemConsultaCpfService(false, QStringLiteral("http://h/e"), &proprio);
        EXPECT_EQ(s.Cliente(), &proprio);
    }
    EXPECT_EQ(proprio.URL, QStringLiteral("http://h/e"));
    EXPECT_EQ(proprio.tempoLimiteMs, 1234);
}

TEST_F(CpfInformeTest, TheDescriptionsNamedServiceAndPortGiveTheEndpoint)
{
    const QByteArray wsdl =
        "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/' xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/'>"
        "<service name='outro'><port name='ConsultaCpfServiceImplPort'><soap:address location='http://a/outro'/></port></service>"
        "<service name='services/consulta/cpf'>"
        "<port name='OutraPorta'><soap:address location='http://a/outra'/></port>"
        "<port name='ConsultaCpfServiceImplPort'><soap:address location='http://a/certa'/></port>"
        "</service></definitions>";
    EXPECT_EQ(platform::soapAddress(wsdl, QStringLiteral("services/consulta/cpf"), QStringLiteral("ConsultaCpfServiceImplPort")),
              QStringLiteral("http://a/certa"));
    // An unknown port gives an empty address and does not fall back on a neighbour.
    EXPECT_EQ(platform::soapAddress(wsdl, QStringLiteral("services/consulta/cpf"), QStringLiteral("Nenhuma")), QString());
    // Without names the first address in the document is taken.
    EXPECT_EQ(platform::soapAddress(wsdl), QStringLiteral("http://a/outro"));
}

TEST_F(CpfInformeTest, TheNewsWindowNavigatesToTheStartUpMessagePage)
{
    Configura("[Rede]\r\nServidorWeb=127.0.0.1:8090\r\n");
    const QUrl esperado(QStringLiteral("http://127.0.0.1:8090/Mod_Mensagem_Abertura1.asp"));
    EXPECT_EQ(EnderecoInformeVolk(), esperado);
    TfrmDlgInformeVolk janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Informe VOLK"));
    // Read straight after construction, so the window must start navigating in its constructor.
    // The page itself need not load.
    EXPECT_EQ(janela.WebBrowser1->url(), esperado);
}
