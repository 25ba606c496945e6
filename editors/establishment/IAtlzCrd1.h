// The coordinates service of the central servers: one remote operation,
// atlz, that takes the enciphered registry number and coordinates of an
// establishment and answers "ok" when the federal base took them.
//
// The service's description is read from INSTALACAO.INI [Rede]
// ServicoCoordenadas (scheme, host and port: "https://host:port") plus
// kCaminhoDescricao; the call goes to the endpoint the description names.
// An empty setting makes no call.
#pragma once

#include <QString>

class IAtlzCrd {
public:
    static constexpr char kNamespace[] = "urn:uAtlzCrdIntf-IAtlzCrd";
    static constexpr char kSoapAction[] = "urn:uAtlzCrdIntf-IAtlzCrd#atlz";
    static constexpr char kCaminhoDescricao[] = "/ws/AtlzCrd.exe/wsdl/IAtlzCrd";

    // The service of the installation's setting.
    IAtlzCrd();
    // A service at another address (scheme, host, port), for a station that
    // names its own.
    explicit IAtlzCrd(const QString &servico);

    // The service's answer; empty, with *ok false, when the call failed (no
    // setting, no connection, the description or the endpoint not
    // reachable, a SOAP fault). A failed call is written to the error log,
    // never with its argument.
    QString atlz(const QString &params, bool *ok = nullptr) const;

    // The address of the service's description; empty without setting.
    QString EnderecoDescricao() const;

private:
    QString FServico;
};
