#include "uConsultaCpfService.h"

#include "InstallSettings.h"
#include "SoapCall.h"

namespace {

const char kSecao[] = "ServicosCns";

QString Valor(const char *chave)
{
    return platform::installSettings().file.value(QLatin1String(kSecao), QLatin1String(chave)).trimmed();
}

QString SemBarraFinal(QString s)
{
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

} // namespace

TConfigServicosCns ConfigServicosCns()
{
    TConfigServicosCns c;
    c.servidorConsultaCpf = SemBarraFinal(Valor("ServidorConsultaCpf"));
    c.senhaConsultaCpf = Valor("SenhaConsultaCpf");
    c.servidorAtualizaCns = SemBarraFinal(Valor("ServidorAtualizaCns"));
    c.senhaAtualizaCns = Valor("SenhaAtualizaCns");
    c.namespaceAtualizaCns = Valor("NamespaceAtualizaCns");
    c.emailCadwux = Valor("EmailCadwux");
    c.cadastroCadwux = Valor("CadastroCadwux");
    bool ok = false;
    const int tempo = Valor("TempoLimite").toInt(&ok);
    if (ok && tempo > 0)
        c.tempoLimiteMs = tempo;
    return c;
}

bool ConsultaCpfService::consultarProfissionalPorCpf(const QString &login, const QString &senha,
                                                     const QString &cpf, QString &resposta, QString &erro) const
{
    resposta.clear();
    erro.clear();
    if (!FCliente || (FCliente->WSDLLocation.isEmpty() && FCliente->URL.isEmpty())) {
        erro = QStringLiteral("o endereço do serviço de consulta por CPF não está configurado");
        return false;
    }
    if (senha.isEmpty()) {
        erro = QStringLiteral("a senha do serviço de consulta por CPF não está configurada");
        return false;
    }
    platform::SoapCall chamada;
    if (!FCliente->WSDLLocation.isEmpty()) {
        chamada.descriptionUrl = FCliente->WSDLLocation;
        chamada.serviceName = FCliente->Service;
        chamada.portName = FCliente->Port;
    } else {
        chamada.endpointUrl = FCliente->URL;
    }
    chamada.nameSpace = QString::fromLatin1(kNamespaceConsultaCpf);
    chamada.operation = QStringLiteral("consultarProfissionalPorCpf");
    chamada.arguments = {{QStringLiteral("login"), login}, {QStringLiteral("senha"), senha}, {QStringLiteral("cpf"), cpf}};
    chamada.connectTimeoutMs = qMin(chamada.connectTimeoutMs, FCliente->tempoLimiteMs);
    chamada.totalTimeoutMs = FCliente->tempoLimiteMs;
    const platform::SoapResult r = platform::callSoap(chamada);
    if (!r.ok) {
        erro = r.error;
        return false;
    }
    resposta = r.result;
    return true;
}

ConsultaCpfService ObtemConsultaCpfService(bool usaWsdl, const QString &endereco, THTTPRIO *cliente)
{
    ConsultaCpfService servico;
    const TConfigServicosCns c = ConfigServicosCns();
    QString e = endereco;
    if (e.isEmpty() && !c.servidorConsultaCpf.isEmpty()) {
        e = c.servidorConsultaCpf + QLatin1String(kCaminhoConsultaCpf);
        if (usaWsdl)
            e += QLatin1String("?wsdl");
    }
    // Without an address there is no interface; a client made here goes
    // with it, a caller's is left untouched.
    if (e.isEmpty())
        return servico;
    std::shared_ptr<THTTPRIO> rio = cliente ? std::shared_ptr<THTTPRIO>(cliente, [](THTTPRIO *) {})
                                            : std::make_shared<THTTPRIO>();
    if (!cliente)
        rio->tempoLimiteMs = c.tempoLimiteMs;
    if (usaWsdl) {
        rio->WSDLLocation = e;
        rio->Service = QString::fromLatin1(kServicoConsultaCpf);
        rio->Port = QString::fromLatin1(kPortaConsultaCpf);
    } else {
        rio->URL = e;
    }
    servico.FCliente = std::move(rio);
    return servico;
}
