#include "uSeloRegistro.h"

#include "FbDatabase.h"
#include "uCampos.h"
#include "uSchema.h"

#include <QCryptographicHash>

namespace {

// Columns the system writes without the user: a status run, a consistency
// check or an in-use mark changes them, no user's work.
bool MarcaDoSistema(const QString &coluna)
{
    const QString c = coluna.toLower();
    return c.startsWith(QLatin1String("status")) || c == QLatin1String("dt_validacao")
           || c == QLatin1String("nmusuarioemuso") || c == QLatin1String("estacaoemuso")
           || c == QLatin1String("checksum");
}

} // namespace

QString SeloRegistro(const db::Query &consulta, const char *tabela)
{
    const schema::Tabela *t = schema::BuscaTabela(QLatin1String(tabela));
    if (!t)
        return QString();
    QCryptographicHash h(QCryptographicHash::Sha1);
    try {
        const TCampos campos(consulta);
        for (const schema::Coluna &c : schema::ColunasNaBase(*t, schema::Base::Principal)) {
            if (MarcaDoSistema(QLatin1String(c.nome)))
                continue;
            h.addData(QByteArrayView(c.nome));
            if (campos.Nulo(c.nome))
                h.addData(QByteArrayView("=\x01", 2));
            else
                h.addData(QStringLiteral("=%1").arg(campos.Texto(c.nome)).toUtf8());
            h.addData(QByteArrayView("\x1f", 1));
        }
    } catch (const db::Error &) {
        return QString();
    }
    return QString::fromLatin1(h.result().toHex());
}
