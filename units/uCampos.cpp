#include "uCampos.h"

#include "FbDatabase.h"

#include <QLocale>
#include <QTime>

namespace {

QString TextoData(const QDate &d) { return QLocale::system().toString(d, QLocale::ShortFormat); }

// A packet value as the query would give the same column as text.
QString TextoValor(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return TextoData(v.toDate());
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return TextoData(dt.date());
        return TextoData(dt.date()) + u' ' + dt.time().toString(QStringLiteral("hh:mm:ss"));
    }
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

} // namespace

TCampos::TCampos(const db::Query &consulta) : m_consulta(&consulta) {}

TCampos::TCampos(const QList<packet::Field> &campos, const packet::Row &linha)
    : m_campos(&campos), m_linha(&linha)
{
}

int TCampos::posicao(const char *coluna) const
{
    const QString nome = QLatin1String(coluna);
    if (m_consulta)
        return m_consulta->fieldIndex(nome);
    for (qsizetype i = 0; i < m_campos->size(); ++i) {
        if (m_campos->at(i).name.compare(nome, Qt::CaseInsensitive) == 0)
            return i < m_linha->size() ? int(i) : -1;
    }
    return -1;
}

int TCampos::indice(const char *coluna) const
{
    const int i = posicao(coluna);
    if (i < 0 && m_consulta)
        throw db::Error(QStringLiteral("Field %1 not found").arg(QLatin1String(coluna)));
    return i;
}

bool TCampos::Existe(const char *coluna) const { return posicao(coluna) >= 0; }

QVariant TCampos::Valor(const char *coluna) const
{
    const int i = indice(coluna);
    if (i < 0)
        return {};
    if (m_consulta)
        return m_consulta->value(i);
    const QVariant &v = m_linha->at(i);
    return v.isNull() ? QVariant() : v;
}

bool TCampos::Nulo(const char *coluna) const
{
    const int i = indice(coluna);
    if (i < 0)
        return true;
    if (m_consulta)
        return m_consulta->isNull(i);
    const QVariant &v = m_linha->at(i);
    return !v.isValid() || v.isNull();
}

QString TCampos::Texto(const char *coluna) const
{
    const int i = indice(coluna);
    if (i < 0)
        return {};
    if (m_consulta)
        return m_consulta->asString(i);
    return TextoValor(m_linha->at(i));
}

int TCampos::Inteiro(const char *coluna) const
{
    // Decimals are rounded, halves away from zero, as the query does.
    const QVariant v = Valor(coluna);
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? int(d < 0 ? d - 0.5 : d + 0.5) : 0;
    }
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        return int(d < 0 ? d - 0.5 : d + 0.5);
    }
    return v.toInt();
}

double TCampos::Real(const char *coluna) const
{
    const QVariant v = Valor(coluna);
    if (!v.isValid())
        return 0;
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok ? d : 0;
}

QDate TCampos::Data(const char *coluna) const
{
    const QVariant v = Valor(coluna);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default:
        return {};
    }
}

QDateTime TCampos::DataHora(const char *coluna) const
{
    const QVariant v = Valor(coluna);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return v.toDateTime();
    default:
        return {};
    }
}
