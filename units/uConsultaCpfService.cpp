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

ConsultaCpfService::ConsultaCpfService(bool usaWsdl, const QString &endereco, int tempoLimiteMs)
    : FUsaWsdl(usaWsdl), FEndereco(endereco), FTempoLimiteMs(tempoLimiteMs)
{
}

bool ConsultaCpfService::consultarProfissionalPorCpf(const QString &login, const QString &senha,
                                                     const QString &cpf, QString &resposta, QString &erro) const
{
    resposta.clear();
    erro.clear();
    if (FEndereco.isEmpty()) {
        erro = QStringLiteral("o endereço do serviço de consulta por CPF não está configurado");
        return false;
    }
    if (senha.isEmpty()) {
        erro = QStringLiteral("a senha do serviço de consulta por CPF não está configurada");
        return false;
    }
    platform::SoapCall chamada;
    if (FUsaWsdl)
        chamada.descriptionUrl = FEndereco;
    else
        chamada.endpointUrl = FEndereco;
    chamada.nameSpace = QString::fromLatin1(kNamespaceConsultaCpf);
    chamada.operation = QStringLiteral("consultarProfissionalPorCpf");
    chamada.arguments = {{QStringLiteral("login"), login}, {QStringLiteral("senha"), senha}, {QStringLiteral("cpf"), cpf}};
    chamada.connectTimeoutMs = qMin(chamada.connectTimeoutMs, FTempoLimiteMs);
    chamada.totalTimeoutMs = FTempoLimiteMs;
    const platform::SoapResult r = platform::callSoap(chamada);
    if (!r.ok) {
        erro = r.error;
        return false;
    }
    resposta = r.result;
    return true;
}

ConsultaCpfService ObtemConsultaCpfService(bool usaWsdl, const QString &endereco)
{
    const TConfigServicosCns c = ConfigServicosCns();
    QString e = endereco;
    if (e.isEmpty() && !c.servidorConsultaCpf.isEmpty()) {
        e = c.servidorConsultaCpf + QLatin1String(kCaminhoConsultaCpf);
        if (usaWsdl)
            e += QLatin1String("?wsdl");
    }
    return ConsultaCpfService(usaWsdl, e, c.tempoLimiteMs);
}
