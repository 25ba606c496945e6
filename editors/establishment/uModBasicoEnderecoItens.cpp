// The address checks shared by the editor's item lists.
#include "uModBasicoEnderecoItens.h"

#include "uDmConsultas.h"

#include <QLineEdit>

// Tests the address fields of an entry and returns the text of the first failure, or an empty
// string when all pass, so a caller tests the result with isEmpty(). The street and telephone
// checks work on the texts alone, while the municipality check queries dmConsultas and writes the
// found name into the caller's line edit. The whole-number test takes surrounding blanks but
// refuses an empty text, so the telephone check asks for emptiness first.
bool EhInteiro(const QString &texto)
{
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok;
}

QString VerificaLogradouroItem(const QString &logradouro, const QString &numero, const QString &bairro)
{
    if (logradouro.isEmpty())
        return QStringLiteral("Logradouro não informado.");
    if (numero.isEmpty())
        return QStringLiteral("Número do Logradouro não informado.");
    if (bairro.isEmpty())
        return QStringLiteral("Bairro não informado.");
    return QString();
}

QString VerificaMunicipioCepItem(const QString &municipio, QLineEdit *nomeMunicipio, const QString &cep)
{
    QString nome;
    if (dmConsultas)
        dmConsultas->BuscaNomeMunicipio(municipio, nome);
    // Written before the test below, so a failed lookup also wipes the name left by an earlier
    // municipality.
    if (nomeMunicipio)
        nomeMunicipio->setText(nome);
    if (nome.isEmpty())
        return QStringLiteral("Município inválido.");
    if (cep.isEmpty())
        return QStringLiteral("CEP não informado.");
    // Without dmConsultas this stays empty, so the CEP is refused rather than accepted unchecked.
    QString municipioCep;
    if (dmConsultas)
        dmConsultas->BuscaMunicipioPorCep(cep, municipio, municipioCep, false, QString());
    if (municipioCep.isEmpty())
        return QStringLiteral("CEP inválido ou incompatível com o município informado.");
    return QString();
}

QString VerificaTelefoneFaxItem(const QString &ddd, const QString &telefone, const QString &dddFax,
                                const QString &fax)
{
    if (!ddd.isEmpty() && !EhInteiro(ddd))
        return QStringLiteral("DDD do telefone inválido.");
    if (!telefone.isEmpty() && !EhInteiro(telefone))
        return QStringLiteral("Telefone inválido.");
    if (!ddd.isEmpty() && telefone.isEmpty())
        return QStringLiteral("Você também deve informar o telefone.");
    if (!dddFax.isEmpty() && !EhInteiro(dddFax))
        return QStringLiteral("DDD do Fax inválido.");
    if (!fax.isEmpty() && !EhInteiro(fax))
        return QStringLiteral("Fax inválido.");
    if (!dddFax.isEmpty() && fax.isEmpty())
        return QStringLiteral("Você também deve informar o Fax.");
    return QString();
}
