/*
 * Calls two fixed operations of a SOAP service and hands back the text of the answer. The public
 * operations differ just in name and arguments: both go through Chama, which builds the
 * description address from FServico, runs the call within FTempoLimiteMs and turns a failure into
 * an empty string, a log entry and the caller's ok and erro. The operations are const and change
 * neither member, so one object can serve repeated calls.
 */
#include "IConsVolk1.h"

#include "InstallSettings.h"
#include "SoapCall.h"
#include "uLogErro.h"

namespace {

QString Rede(const char *chave)
{
    return platform::installSettings().file.value(QStringLiteral("Rede"), QLatin1String(chave)).trimmed();
}

// toInt leaves ok false for text that is no number, so an unset or non-numeric key, 0 and -5 all
// give 30000, while 5000 stays 5000.
int TempoLimiteConfigurado()
{
    bool ok = false;
    const int ms = Rede("TempoLimiteConsVolk").toInt(&ok);
    return ok && ms > 0 ? ms : IConsVolk::kTempoLimitePadrao;
}

} // namespace

IConsVolk::IConsVolk() : FServico(Rede("ServicoConsVolk")), FTempoLimiteMs(TempoLimiteConfigurado()) {}

IConsVolk::IConsVolk(const QString &servico, int tempoLimiteMs)
    : FServico(servico), FTempoLimiteMs(tempoLimiteMs > 0 ? tempoLimiteMs : kTempoLimitePadrao)
{
}

QString IConsVolk::EnderecoDescricao() const
{
    // Trailing slashes come off because kCaminhoDescricao starts with one. An address of blanks or
    // slashes alone ends up empty, which Chama takes as not set.
    QString base = FServico.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base.isEmpty() ? QString() : base + QLatin1String(kCaminhoDescricao);
}

QString IConsVolk::Chama(const QString &operacao, const QList<QPair<QString, QString>> &argumentos, bool *ok,
                         QString *erro) const
{
    // Set before anything can fail, so the early returns below already report failure.
    if (ok)
        *ok = false;
    auto falha = [&](const QString &porque, const char *lugar) {
        GravaLogErro(QStringLiteral("IConsVolk1 - %1 - %2 - ").arg(operacao, QLatin1String(lugar)) + porque);
        if (erro)
            *erro = porque;
        return QString();
    };
    const QString descricao = EnderecoDescricao();
    if (descricao.isEmpty())
        return falha(QStringLiteral("the establishment-status service is not set "
                                    "(INSTALACAO.INI [Rede] ServicoConsVolk)"),
                     "001");
    platform::SoapCall chamada;
    chamada.descriptionUrl = descricao;
    chamada.nameSpace = QString::fromLatin1(kNamespace);
    chamada.soapAction = QString::fromLatin1(kNamespace) + QLatin1Char('#') + operacao;
    chamada.operation = operacao;
    chamada.arguments = argumentos;
    // Connecting may not outlast the whole call: a limit of 5000 lowers a longer connect timeout
    // to 5000 and leaves a shorter one alone.
    chamada.connectTimeoutMs = qMin(chamada.connectTimeoutMs, FTempoLimiteMs);
    chamada.totalTimeoutMs = FTempoLimiteMs;
    const platform::SoapResult r = platform::callSoap(chamada);
    if (!r.ok)
        return falha(r.error, "002");
    if (ok)
        *ok = true;
    if (erro)
        erro->clear();
    return r.result;
}

QString IConsVolk::VerificaGeral(bool *ok, QString *erro) const
{
    return Chama(QStringLiteral("VerificaGeral"), {}, ok, erro);
}

QString IConsVolk::VerificaVolk(const QString &Volk, const QString &Data_Atu, const QString &UF,
                                const QString &Municipio, const QString &Nome_Fanta, const QString &Co_Unidade,
                                bool *ok, QString *erro) const
{
    return Chama(QStringLiteral("VerificaVolk"),
                 {{QStringLiteral("Volk"), Volk},
                  {QStringLiteral("Data_Atu"), Data_Atu},
                  {QStringLiteral("UF"), UF},
                  {QStringLiteral("Municipio"), Municipio},
                  {QStringLiteral("Nome_Fanta"), Nome_Fanta},
                  {QStringLiteral("Co_Unidade"), Co_Unidade}},
                 ok, erro);
}
