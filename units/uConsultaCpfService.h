// The patient-registry look-up by CPF (`ConsultaCpfService`) and the
// settings of the national health-card services: addresses, the two service
// passwords, the support addresses shown to the user and the time allowed to
// a call. All live in INSTALACAO.INI, section [ServicosCns]:
//
//   ServidorConsultaCpf=http://host[:port]   ; server part of the look-up
//   SenhaConsultaCpf=<12 characters>         ; password of VOLK.CARTAO
//   ServidorAtualizaCns=http://host[:port]   ; server part of the CNS update
//   SenhaAtualizaCns=<12 characters>         ; password of VOLK.CNS
//   NamespaceAtualizaCns=<XML namespace of the update service>
//   EmailCadwux=<support e-mail of the patient registry>
//   CadastroCadwux=<address of its sign-up page>
//   TempoLimite=<milliseconds a call may take; 30000 when unset>
//
// The passwords have no default: a call without its password is refused
// before anything is sent. They travel only inside the request and never
// reach the error log or an error text.
#pragma once

#include <QString>

#include <memory>

struct TConfigServicosCns {
    QString servidorConsultaCpf, senhaConsultaCpf;
    QString servidorAtualizaCns, senhaAtualizaCns, namespaceAtualizaCns;
    QString emailCadwux, cadastroCadwux;
    int tempoLimiteMs = 30000;
};

// The settings as INSTALACAO.INI of the program folder holds them now.
TConfigServicosCns ConfigServicosCns();

inline constexpr char kCaminhoConsultaCpf[] = "/cartao/services/consulta/cpf";
inline constexpr char kNamespaceConsultaCpf[] = "http://servico.consulta.cpf.cartao/";

// The service and port that the look-up's service description names.
inline constexpr char kServicoConsultaCpf[] = "services/consulta/cpf";
inline constexpr char kPortaConsultaCpf[] = "ConsultaCpfServiceImplPort";

// The SOAP client a look-up interface talks through: with a WSDL location
// the endpoint is the address of the named service and port of that
// description, otherwise the URL.
struct THTTPRIO {
    QString WSDLLocation, Service, Port, URL;
    int tempoLimiteMs = 30000;
};

// The look-up interface: one operation, whose answer is the registry's XML
// document as one text. It holds its client: one it made lives as long as
// the interface, a caller's own stays the caller's.
class ConsultaCpfService {
public:
    ConsultaCpfService() = default;
    // No interface was obtained.
    bool isNull() const { return !FCliente; }
    const THTTPRIO *Cliente() const { return FCliente.get(); }
    // False on any failure of the call, with its reason in `erro` (never an
    // argument of the call).
    bool consultarProfissionalPorCpf(const QString &login, const QString &senha, const QString &cpf,
                                     QString &resposta, QString &erro) const;

private:
    friend ConsultaCpfService ObtemConsultaCpfService(bool, const QString &, THTTPRIO *);
    std::shared_ptr<THTTPRIO> FCliente;
};

// The look-up interface on `endereco`; an empty address is the default one
// of the settings: the service description ("?wsdl") with `usaWsdl`, else
// the endpoint. `cliente` is the caller's SOAP client, which it keeps
// owning; without one the interface makes its own. No interface (isNull)
// when there is no address at all.
ConsultaCpfService ObtemConsultaCpfService(bool usaWsdl = false, const QString &endereco = QString(),
                                           THTTPRIO *cliente = nullptr);
