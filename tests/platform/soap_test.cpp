// The SOAP-over-HTTP call of the platform layer: the envelope it posts, how
// it reads descriptions and replies, and the limits of its transport
// (HTTP and HTTPS only, redirects included) against the test service on
// 127.0.0.1.
#include "ServidorCoordenadas.h"
#include "SoapCall.h"

#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace platform;

namespace {

SoapCall Chamada(const QString &descricao)
{
    SoapCall c;
    c.descriptionUrl = descricao;
    c.nameSpace = QStringLiteral("urn:uAtlzCrdIntf-IAtlzCrd");
    c.soapAction = QStringLiteral("urn:uAtlzCrdIntf-IAtlzCrd#atlz");
    c.operation = QStringLiteral("atlz");
    c.arguments = {{QStringLiteral("params"), QStringLiteral("<a&b> ação")}};
    return c;
}

const QString kWsdl = QStringLiteral("/ws/AtlzCrd.exe/wsdl/IAtlzCrd");

} // namespace

TEST(Soap, TheEnvelopeIsAnRpcCallOfStringsInUtf8)
{
    const QByteArray envelope = soapEnvelope(Chamada(QString()));
    QXmlStreamReader xml(envelope);
    QStringList caminho;
    QString params, tipo;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        caminho << xml.namespaceUri().toString() + QLatin1Char('|') + xml.name().toString();
        if (xml.name() == QLatin1String("params")) {
            tipo = xml.attributes().value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type")).toString();
            params = xml.readElementText();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(caminho, QStringList({QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/|Envelope"),
                                    QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/|Body"),
                                    QStringLiteral("urn:uAtlzCrdIntf-IAtlzCrd|atlz"), QStringLiteral("|params")}));
    EXPECT_EQ(tipo, QStringLiteral("xsd:string"));
    EXPECT_EQ(params, QStringLiteral("<a&b> ação"));
    EXPECT_TRUE(envelope.contains("a\xc3\xa7\xc3\xa3o")) << "the text travels in UTF-8";
}

TEST(Soap, RepliesGiveTheFirstChildOfTheResponseOrFail)
{
    const QByteArray env = "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\">";
    const struct {
        const char *caso;
        QByteArray corpo;
        bool ok;
        QString resultado;
    } casos[] = {
        {"result", env + "<e:Body><r:atlzResponse xmlns:r=\"u\"><return>ok</return></r:atlzResponse></e:Body></e:Envelope>", true, QStringLiteral("ok")},
        {"empty result", env + "<e:Body><r:atlzResponse xmlns:r=\"u\"><return/></r:atlzResponse></e:Body></e:Envelope>", true, QString()},
        {"header first", env + "<e:Header/><e:Body><x><y>1</y></x></e:Body></e:Envelope>", true, QStringLiteral("1")},
        {"fault", env + "<e:Body><e:Fault><faultstring>no</faultstring></e:Fault></e:Body></e:Envelope>", false, QString()},
        {"no child", env + "<e:Body><r:atlzResponse xmlns:r=\"u\"/></e:Body></e:Envelope>", false, QString()},
        {"empty body", env + "<e:Body/></e:Envelope>", false, QString()},
        {"not soap", "<html>erro</html>", false, QString()},
        {"not xml", "ok", false, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QString resultado, erro;
        EXPECT_EQ(soapResponse(c.corpo, &resultado, &erro), c.ok) << erro.toStdString();
        if (c.ok)
            EXPECT_EQ(resultado, c.resultado);
        else
            EXPECT_FALSE(erro.isEmpty());
    }
}

TEST(Soap, TheEndpointIsTheDescriptionsSoapAddress)
{
    EXPECT_EQ(soapAddress("<definitions xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\"><service><port>"
                          "<soap:address location=\" http://h:1/x \"/></port></service></definitions>"),
              QStringLiteral("http://h:1/x"));
    EXPECT_TRUE(soapAddress("<definitions><address location=\"http://h/x\"/></definitions>").isEmpty())
        << "an address outside the SOAP binding's namespace";
    EXPECT_TRUE(soapAddress("not xml").isEmpty());
}

TEST(Soap, TheCallFollowsWebRedirectsOnly)
{
    {
        ServidorCoordenadas servidor(QStringLiteral("desvio"));
        const SoapResult r = callSoap(Chamada(servidor.endereco() + kWsdl));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.result, QStringLiteral("ok"));
        EXPECT_EQ(servidor.chamadas().size(), 1);
    }
    {
        ServidorCoordenadas servidor(QStringLiteral("ftp"));
        const SoapResult r = callSoap(Chamada(servidor.endereco() + kWsdl));
        EXPECT_FALSE(r.ok);
        // Refused before any FTP is spoken, not failed on the way.
        EXPECT_TRUE(r.error.contains(QLatin1String("not supported or disabled"))) << r.error.toStdString();
        EXPECT_TRUE(servidor.chamadas().isEmpty());
    }
    for (const QString &endereco : {QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("file:///etc/passwd"),
                                    QStringLiteral("127.0.0.1:80/x"), QString()}) {
        SCOPED_TRACE(endereco.toStdString());
        const SoapResult r = callSoap(Chamada(endereco));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST(Soap, AnAnswerBeyondTheLimitIsRefusedNotHeld)
{
    ServidorCoordenadas servidor(QStringLiteral("enorme"));
    const SoapResult r = callSoap(Chamada(servidor.endereco() + kWsdl));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QLatin1String("larger than"))) << r.error.toStdString();
    EXPECT_TRUE(r.reply.isEmpty());
}

TEST(Soap, AnHttpsServiceWhoseCertificateIsNotTrustedIsRefused)
{
    // A certificate the service signed itself, for the address it answers on.
    testsupport::TempDir pasta;
    const QString certificado = pasta.filePath(QStringLiteral("cert.pem")), chave = pasta.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), chave, QStringLiteral("-out"), certificado});
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    ServidorCoordenadas servidor(QStringLiteral("ok"), {QStringLiteral("--tls"), certificado, chave});
    const SoapResult r = callSoap(Chamada(servidor.endereco("https") + kWsdl));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QLatin1String("certificate"), Qt::CaseInsensitive)) << r.error.toStdString();
    EXPECT_TRUE(servidor.pedidos().isEmpty()) << "nothing was asked of an untrusted service";
}
