/*
 * Makes one SOAP call per request and turns a failure into an empty answer plus a log entry. Both
 * constructors only store the address; EnderecoDescricao cleans it on each use, and an empty
 * result there stops atlz before callSoap.
 */
#include "IAtlzCrd1.h"

#include "InstallSettings.h"
#include "SoapCall.h"
#include "uLogErro.h"

IAtlzCrd::IAtlzCrd()
    : FServico(platform::installSettings().file.value(QStringLiteral("Rede"), QStringLiteral("ServicoCoordenadas")))
{
}

IAtlzCrd::IAtlzCrd(const QString &servico) : FServico(servico) {}

QString IAtlzCrd::EnderecoDescricao() const
{
    QString base = FServico.trimmed();
    // kCaminhoDescricao starts with a slash, so trailing ones are dropped first: "host//" becomes
    // "host". A setting of slashes alone ends up empty and counts as not set.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base.isEmpty() ? QString() : base + QLatin1String(kCaminhoDescricao);
}

QString IAtlzCrd::atlz(const QString &params, bool *ok) const
{
    // Cleared first, so both early returns report failure.
    if (ok)
        *ok = false;
    const QString descricao = EnderecoDescricao();
    if (descricao.isEmpty()) {
        GravaLogErro(QStringLiteral("IAtlzCrd1 - atlz - 001 - the coordinates service is not set "
                                    "(INSTALACAO.INI [Rede] ServicoCoordenadas)"));
        return {};
    }
    platform::SoapCall chamada;
    chamada.descriptionUrl = descricao;
    chamada.nameSpace = QString::fromLatin1(kNamespace);
    chamada.soapAction = QString::fromLatin1(kSoapAction);
    chamada.operation = QStringLiteral("atlz");
    chamada.arguments = {{QStringLiteral("params"), params}};
    const platform::SoapResult r = platform::callSoap(chamada);
    if (!r.ok) {
        GravaLogErro(QStringLiteral("IAtlzCrd1 - atlz - 002 - ") + r.error);
        return {};
    }
    if (ok)
        *ok = true;
    return r.result;
}
