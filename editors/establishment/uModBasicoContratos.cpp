// The contracts and programme adhesions of the establishment, and the
// competence checks that every list with a validity period shares.
#include "uModBasico.h"

#include <QDate>

namespace {

// "MM/YYYY" names a month of the calendar.
bool CompetenciaEhData(const QString &competencia)
{
    return QDate::fromString(QStringLiteral("01/") + competencia, QStringLiteral("dd/MM/yyyy")).isValid();
}

QDate PrimeiroDia(const QString &competencia)
{
    return QDate::fromString(QStringLiteral("01/") + competencia, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString TfrmModBasico::ValidaCompetencias(const QString &inicial, const QString &final_) const
{
    const QString aberta = QStringLiteral("99/9999");
    if (inicial.isEmpty())
        return QStringLiteral("Competência inicial não informada.");
    if (inicial.size() != 7 || !CompetenciaEhData(inicial))
        return QStringLiteral("Competência inicial inválida. Formato: MM/AAAA.");
    if (final_.isEmpty())
        return QStringLiteral("Competência final não informada.");
    if (final_.size() != 7 || (final_ != aberta && !CompetenciaEhData(final_)))
        return QStringLiteral("Competência final inválida. Formato: MM/AAAA.");
    const int anoInicial = inicial.mid(3, 4).toInt();
    if (anoInicial < 1980 || anoInicial > QDate::currentDate().year() + 1)
        return QStringLiteral("Ano da Competência Inicial inválido.");
    const int anoFinal = final_.mid(3, 4).toInt();
    if (anoFinal < 1980 || (final_ != aberta && anoFinal >= 3000))
        return QStringLiteral("Ano da Competência Final inválido.");
    if (final_ != aberta && PrimeiroDia(inicial) > PrimeiroDia(final_))
        return QStringLiteral("Competência final menor do que a inicial.");
    return QString();
}
