// The establishment-status service of the central servers: how the federal
// base sees one establishment. Of its operations the program calls two:
// VerificaGeral, the availability test (a non-empty text when the service
// answers), and VerificaVolk, whose answer is one text of ";"-separated
// fields (status, criticisms, three dates).
//
// The service's description is read from INSTALACAO.INI [Rede]
// ServicoConsVolk (scheme, host and port: "https://host:port") plus
// kCaminhoDescricao; the call goes to the endpoint the description names.
// [Rede] TempoLimiteConsVolk gives the milliseconds a call may take (30000
// when unset). An empty address makes no call.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class IConsVolk {
public:
    static constexpr char kNamespace[] = "urn:ConsVolkIntf-IConsVolk";
    static constexpr char kCaminhoDescricao[] = "/ws/ConsVolk.exe/wsdl/IConsVolk";
    static constexpr int kTempoLimitePadrao = 30000;

    // The service of the installation's settings.
    IConsVolk();
    IConsVolk(const QString &servico, int tempoLimiteMs);

    // The answer; empty, with *ok false and the reason in *erro, when the
    // call failed (no setting, no connection, no answer in time, a SOAP
    // fault, a reply that is no envelope). Failures are written to the
    // error log, never with the call's arguments.
    QString VerificaGeral(bool *ok = nullptr, QString *erro = nullptr) const;
    QString VerificaVolk(const QString &Volk, const QString &Data_Atu, const QString &UF, const QString &Municipio,
                         const QString &Nome_Fanta, const QString &Co_Unidade, bool *ok = nullptr,
                         QString *erro = nullptr) const;

    QString EnderecoDescricao() const;

private:
    QString Chama(const QString &operacao, const QList<QPair<QString, QString>> &argumentos, bool *ok,
                  QString *erro) const;
    QString FServico;
    int FTempoLimiteMs;
};
