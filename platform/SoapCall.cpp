#include "SoapCall.h"

#include <QElapsedTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {

namespace {

constexpr char kEnvelopeNs[] = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr char kEncodingNs[] = "http://schemas.xmlsoap.org/soap/encoding/";
constexpr char kWsdlSoapNs[] = "http://schemas.xmlsoap.org/wsdl/soap/";
constexpr char kSchemaNs[] = "http://www.w3.org/2001/XMLSchema";
constexpr char kInstanceNs[] = "http://www.w3.org/2001/XMLSchema-instance";

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

// The largest answer body taken: a description or an answer of the
// services is some kilobytes; a peer that sends more is cut off there.
constexpr qsizetype kMaxBody = 16 * 1024 * 1024;

struct Body {
    QByteArray data;
    bool tooLarge = false;
};

size_t appendBody(char *data, size_t size, size_t count, void *userdata)
{
    Body &body = *static_cast<Body *>(userdata);
    const qsizetype n = qsizetype(size * count);
    if (n > kMaxBody - body.data.size()) {
        body.tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    body.data.append(data, n);
    return size * count;
}

bool isWebAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

struct Reply {
    long status = 0;
    QByteArray body;
    QString error;               // empty when the exchange took place
};

// One HTTP exchange: a GET, or a POST of `body` with `headers`, within the
// time left of the call.
Reply exchange(const QString &address, const QByteArray *body, const QList<QByteArray> &headers,
               int connectTimeoutMs, qint64 remainingMs)
{
    Reply reply;
    if (remainingMs <= 0) {
        reply.error = QStringLiteral("the call took longer than allowed");
        return reply;
    }
    initCurl();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        reply.error = QStringLiteral("the HTTP client could not be created");
        return reply;
    }
    CURL *c = curl.get();
    char message[CURL_ERROR_SIZE] = {};
    const QByteArray url = address.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // A moved endpoint still gets the operation, not an empty GET.
    curl_easy_setopt(c, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_301 | CURL_REDIR_POST_302));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(remainingMs));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &appendBody);
    Body received;
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &received);
    std::unique_ptr<curl_slist, ListDeleter> list;
    for (const QByteArray &h : headers)
        list.reset(curl_slist_append(list.release(), h.constData()));
    if (list)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
    if (body) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body->constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    const CURLcode r = curl_easy_perform(c);
    if (received.tooLarge) {
        reply.error = QStringLiteral("the answer is larger than %1 bytes").arg(kMaxBody);
        return reply;
    }
    reply.body = std::move(received.data);
    if (r != CURLE_OK) {
        const QString text = QString::fromUtf8(message).trimmed();
        reply.error = text.isEmpty() ? QString::fromUtf8(curl_easy_strerror(r)) : text;
        return reply;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

} // namespace

QString soapAddress(const QByteArray &description)
{
    QXmlStreamReader xml(description);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("address")
            && xml.namespaceUri() == QLatin1String(kWsdlSoapNs))
            return xml.attributes().value(QLatin1String("location")).toString().trimmed();
    }
    return {};
}

QString soapAddress(const QByteArray &description, const QString &service, const QString &port)
{
    QXmlStreamReader xml(description);
    bool inService = false, inPort = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            if (xml.name() == QLatin1String("service") && xml.namespaceUri() != QLatin1String(kWsdlSoapNs))
                inService = name == service;
            else if (xml.name() == QLatin1String("port") && xml.namespaceUri() != QLatin1String(kWsdlSoapNs))
                inPort = inService && name == port;
            else if (inPort && xml.name() == QLatin1String("address")
                     && xml.namespaceUri() == QLatin1String(kWsdlSoapNs))
                return xml.attributes().value(QLatin1String("location")).toString().trimmed();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("service"))
                inService = false;
            else if (xml.name() == QLatin1String("port"))
                inPort = false;
        }
    }
    return {};
}

QByteArray soapEnvelope(const SoapCall &call)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeNamespace(QString::fromLatin1(kEnvelopeNs), QStringLiteral("SOAP-ENV"));
    xml.writeNamespace(QString::fromLatin1(kSchemaNs), QStringLiteral("xsd"));
    xml.writeNamespace(QString::fromLatin1(kInstanceNs), QStringLiteral("xsi"));
    xml.writeNamespace(QString::fromLatin1(kEncodingNs), QStringLiteral("SOAP-ENC"));
    xml.writeStartElement(QString::fromLatin1(kEnvelopeNs), QStringLiteral("Envelope"));
    xml.writeStartElement(QString::fromLatin1(kEnvelopeNs), QStringLiteral("Body"));
    xml.writeNamespace(call.nameSpace, QStringLiteral("NS1"));
    xml.writeStartElement(call.nameSpace, call.operation);
    xml.writeAttribute(QString::fromLatin1(kEnvelopeNs), QStringLiteral("encodingStyle"),
                       QString::fromLatin1(kEncodingNs));
    for (const auto &argument : call.arguments) {
        xml.writeStartElement(argument.first);
        xml.writeAttribute(QString::fromLatin1(kInstanceNs), QStringLiteral("type"), QStringLiteral("xsd:string"));
        xml.writeCharacters(argument.second);
        xml.writeEndElement();
    }
    for (const auto &compound : call.compoundArguments) {
        xml.writeStartElement(compound.name);
        for (const auto &field : compound.fields) {
            xml.writeStartElement(field.first);
            xml.writeAttribute(QString::fromLatin1(kInstanceNs), QStringLiteral("type"), QStringLiteral("xsd:string"));
            xml.writeCharacters(field.second);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

bool soapResponse(const QByteArray &body, QString *result, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QXmlStreamReader xml(body);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Envelope")
        || xml.namespaceUri() != QLatin1String(kEnvelopeNs))
        return fail(QStringLiteral("the reply is no SOAP envelope"));
    bool body_ = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Body") && xml.namespaceUri() == QLatin1String(kEnvelopeNs)) {
            body_ = true;
            break;
        }
        xml.skipCurrentElement();
    }
    if (!body_)
        return fail(QStringLiteral("the reply has no SOAP body"));
    if (!xml.readNextStartElement())
        return fail(QStringLiteral("the reply's body is empty"));
    if (xml.name() == QLatin1String("Fault") && xml.namespaceUri() == QLatin1String(kEnvelopeNs)) {
        QString reason;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("faultstring"))
                reason = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            else
                xml.skipCurrentElement();
        }
        return fail(QStringLiteral("SOAP fault: %1").arg(reason.isEmpty() ? QStringLiteral("(no reason)") : reason));
    }
    // The response element; its first child holds the result.
    if (!xml.readNextStartElement())
        return fail(xml.hasError() ? QStringLiteral("the reply is no valid XML: %1").arg(xml.errorString())
                                   : QStringLiteral("the response holds no result"));
    const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml.hasError())
        return fail(QStringLiteral("the reply is no valid XML: %1").arg(xml.errorString()));
    if (result)
        *result = text;
    return true;
}

SoapResult callSoap(const SoapCall &call)
{
    SoapResult out;
    QElapsedTimer clock;
    clock.start();
    QString endpoint = call.endpointUrl;
    if (endpoint.isEmpty()) {
        if (!isWebAddress(call.descriptionUrl)) {
            out.error = QStringLiteral("'%1' is no HTTP or HTTPS address").arg(call.descriptionUrl);
            return out;
        }
        const Reply description = exchange(call.descriptionUrl, nullptr, {}, call.connectTimeoutMs, call.totalTimeoutMs);
        if (!description.error.isEmpty()) {
            out.error = QStringLiteral("service description %1: %2").arg(call.descriptionUrl, description.error);
            return out;
        }
        if (description.status != 200) {
            out.error = QStringLiteral("service description %1: HTTP status %2")
                            .arg(call.descriptionUrl)
                            .arg(description.status);
            return out;
        }
        endpoint = call.serviceName.isEmpty() ? soapAddress(description.body)
                                              : soapAddress(description.body, call.serviceName, call.portName);
        if (!isWebAddress(endpoint)) {
            out.error = QStringLiteral("service description %1 names no HTTP or HTTPS endpoint").arg(call.descriptionUrl);
            return out;
        }
    } else if (!isWebAddress(endpoint)) {
        out.error = QStringLiteral("'%1' is no HTTP or HTTPS address").arg(endpoint);
        return out;
    }
    const QByteArray envelope = soapEnvelope(call);
    const QList<QByteArray> headers{
        QByteArrayLiteral("Content-Type: text/xml; charset=utf-8"),
        QByteArrayLiteral("SOAPAction: \"") + call.soapAction.toUtf8() + '"',
        // No "100 Continue" round trip before the envelope.
        QByteArrayLiteral("Expect:"),
    };
    const Reply reply = exchange(endpoint, &envelope, headers, call.connectTimeoutMs,
                                 call.totalTimeoutMs - clock.elapsed());
    if (!reply.error.isEmpty()) {
        out.error = QStringLiteral("%1 at %2: %3").arg(call.operation, endpoint, reply.error);
        return out;
    }
    if (reply.status != 200) {
        QString fault;
        soapResponse(reply.body, nullptr, &fault);
        out.error = QStringLiteral("%1 at %2: HTTP status %3").arg(call.operation, endpoint).arg(reply.status);
        if (fault.startsWith(QLatin1String("SOAP fault")))
            out.error += QStringLiteral(" (%1)").arg(fault);
        return out;
    }
    QString why;
    if (!soapResponse(reply.body, &out.result, &why)) {
        out.error = QStringLiteral("%1 at %2: %3").arg(call.operation, endpoint, why);
        out.result.clear();
        return out;
    }
    out.reply = reply.body;
    out.ok = true;
    return out;
}

} // namespace platform
