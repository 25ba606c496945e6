// A remote operation of a SOAP 1.1 service in RPC style over HTTP(S),
// through libcurl: the service description (WSDL) is read from its address,
// the endpoint is the address the description names (soap:address), and the
// operation is posted to it as an envelope in UTF-8 whose arguments are
// xsd:string values. The result is the text of the first child of the
// response element. Any other HTTP status, a SOAP fault or a response
// without child is a failed call.
//
// Only HTTP and HTTPS are spoken, redirects included; certificates are
// checked; no proxy of the environment is used. The whole call (description
// and operation) ends after `totalTimeoutMs`, each connection attempt after
// `connectTimeoutMs`. It touches no window and may run in any thread.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace platform {

struct SoapCall {
    QString descriptionUrl;      // "http://host:port/ws/...wsdl/..."
    QString nameSpace;           // of the operation's element
    QString soapAction;          // the SOAPAction header, without quotes
    QString operation;           // "atlz"
    QList<QPair<QString, QString>> arguments; // name, text
    // Arguments of a structured type, after the texts: each an element of
    // text fields in order.
    struct Compound {
        QString name;
        QList<QPair<QString, QString>> fields; // name, text
    };
    QList<Compound> compoundArguments;
    // When set, the operation is posted to this endpoint and no service
    // description is read.
    QString endpointUrl;
    // With a description: the endpoint of this service's port (both named
    // as the description names them) instead of its first soap:address.
    QString serviceName, portName;
    int connectTimeoutMs = 10000;
    int totalTimeoutMs = 30000;
};

struct SoapResult {
    bool ok = false;
    QString result;              // when ok
    QByteArray reply;            // when ok: the whole reply envelope, for
                                 // results of a structured type
    QString error;               // when not: what failed, never an argument
};

SoapResult callSoap(const SoapCall &call);

// The pieces of the call, for the tests and the call itself.
// The endpoint of a description: the location of its first soap:address;
// empty when it has none or the description is no XML.
QString soapAddress(const QByteArray &description);
// The location of the soap:address of the port `port` of the service
// `service`; empty when the description has no such port.
QString soapAddress(const QByteArray &description, const QString &service, const QString &port);
// The request's envelope.
QByteArray soapEnvelope(const SoapCall &call);
// The result of a response with status 200; false, with the reason, for a
// fault, a response without child or a body that is no envelope.
bool soapResponse(const QByteArray &body, QString *result, QString *error);

} // namespace platform
