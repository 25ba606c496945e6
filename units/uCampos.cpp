#include "uCampos.h"

#include "FbDatabase.h"

#include <QDate>
#include <QTime>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

QString TextoData(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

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

// The readers ask a packet row for every column by name, row after row of
// the same packet: the names are folded once per field list, and the lists
// seen last are kept with their folded names. A kept copy shares the list's
// data, so while it is kept that data is neither freed nor changed in
// place (a change detaches the list): the same data address means the same
// fields.
struct NomesCampos {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    QList<packet::Field> campos;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> posicoes; // the first field of each name

    // False when the name is no short ASCII text: not looked up here.
    bool busca(const char *coluna, int &posicao) const
    {
        // Case folding leaves ASCII as its lower case.
        char dobrado[64];
        std::size_t n = 0;
        for (; coluna[n]; ++n) {
            const unsigned char c = static_cast<unsigned char>(coluna[n]);
            if (c >= 0x80 || n + 1 >= sizeof dobrado)
                return false;
            dobrado[n] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        }
        const auto it = posicoes.find(std::string_view(dobrado, n));
        posicao = it == posicoes.end() ? -1 : it->second;
        return true;
    }
};

// Valid until the next call on this thread.
const NomesCampos &NomesDaLista(const QList<packet::Field> &campos)
{
    constexpr int kListas = 8;
    thread_local std::array<std::unique_ptr<NomesCampos>, kListas> listas;
    thread_local int proxima = 0;
    for (const auto &l : listas) {
        if (l && l->campos.constData() == campos.constData() && l->campos.size() == campos.size())
            return *l;
    }
    auto l = std::make_unique<NomesCampos>();
    l->campos = campos;
    for (qsizetype i = 0; i < campos.size(); ++i)
        l->posicoes.emplace(campos.at(i).name.toCaseFolded().toStdString(), int(i));
    auto &lugar = listas[proxima];
    proxima = (proxima + 1) % kListas;
    lugar = std::move(l);
    return *lugar;
}

} // namespace

TCampos::TCampos(const db::Query &consulta) : m_consulta(&consulta) {}

TCampos::TCampos(const QList<packet::Field> &campos, const packet::Row &linha)
    : m_campos(&campos), m_linha(&linha)
{
}

TCampos::TCampos(const QList<packet::Field> &campos, const packet::Row &linha, bool exige)
    : m_campos(&campos), m_linha(&linha), m_exige(exige)
{
}

int TCampos::posicao(const char *coluna) const
{
    if (m_consulta)
        return m_consulta->fieldIndex(QLatin1String(coluna));
    int i = -1;
    if (!NomesDaLista(*m_campos).busca(coluna, i)) {
        // A name that is no short ASCII text: the packet's fields in turn.
        const QString nome = QLatin1String(coluna);
        for (qsizetype k = 0; k < m_campos->size() && i < 0; ++k) {
            if (m_campos->at(k).name.compare(nome, Qt::CaseInsensitive) == 0)
                i = int(k);
        }
    }
    return i >= 0 && i < m_linha->size() ? i : -1;
}

int TCampos::indice(const char *coluna) const
{
    const int i = posicao(coluna);
    if (i < 0 && m_consulta)
        throw db::Error(QStringLiteral("Field %1 not found").arg(QLatin1String(coluna)));
    if (i < 0 && m_exige)
        throw TColunaAusente(QLatin1String(coluna));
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
