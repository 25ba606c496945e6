// Small helpers of the look-ups of the query data module: opening a query on
// a constant text with its values as parameters, reading one column of the
// current row, and a column as the shared records hold it.
#pragma once

#include "FbDatabase.h"
#include "uCampos.h"
#include "uDmMain.h"
#include "uFuncoes.h"

#include <QDate>
#include <QHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVarLengthArray>

#include <initializer_list>
#include <utility>

namespace consultas {

using Parametros = std::initializer_list<std::pair<const char *, QString>>;

// The text with each of the named parameters typed as a long text. The
// server types a bare parameter after the column it meets, so a value
// longer than the column (a code typed too long, a pattern with its "%")
// would be refused instead of simply finding nothing, as it does when the
// value is compared as a quoted literal.
// The loaders open the same few constant texts for every object they read,
// so each typed text is made once (a name's pattern is compiled only then):
// `nomes` gives the parameter names of the text.
template <typename Nomes>
QString ComoTextoNomes(const QString &sql, const Nomes &nomes)
{
    static thread_local QHash<QString, QString> feitos;
    QString chave = sql;
    for (const char *nome : nomes)
        chave += u'\n' + QLatin1String(nome);
    const auto it = feitos.constFind(chave);
    if (it != feitos.constEnd())
        return it.value();
    QString texto = sql;
    for (const char *nome : nomes) {
        const QRegularExpression marca(QStringLiteral(":%1\\b").arg(QLatin1String(nome)),
                                       QRegularExpression::CaseInsensitiveOption);
        texto.replace(marca, QStringLiteral("cast(:%1 as varchar(4000))").arg(QLatin1String(nome)));
    }
    feitos.insert(chave, texto);
    return texto;
}

inline QString ComoTexto(const QString &sql, std::initializer_list<const char *> nomes)
{
    return ComoTextoNomes(sql, nomes);
}

inline QString ComoTexto(const QString &sql, Parametros parametros)
{
    QVarLengthArray<const char *, 8> nomes;
    for (const auto &p : parametros)
        nomes.append(p.first);
    return ComoTextoNomes(sql, nomes);
}

// Opens the query on the text with its text parameters (each name once or
// more in the text). A query that runs a few such texts in turn (a record's
// lists, read for record after record) keeps each prepared aside and takes
// it back, instead of preparing it again at every change of text.
inline void Abre(db::Query &q, const QString &sql, Parametros parametros)
{
    q.close();
    q.setKeptSql(ComoTexto(sql, parametros));
    for (const auto &p : parametros)
        q.setText(QLatin1String(p.first), p.second);
    q.open();
}

// Whether the text with its parameters gives a row; the query is closed
// after.
inline bool ExisteLinha(db::Query &q, const QString &sql, Parametros parametros)
{
    Abre(q, sql, parametros);
    const bool existe = !q.eof();
    q.close();
    return existe;
}

// A read of its own: the read transaction restarted before and ended after.
// Most look-ups run on whatever the restart gave; iniciada() tells those
// that must not.
class LeituraPropria {
public:
    explicit LeituraPropria(TdmMain &main) : m_main(main) { m_iniciada = m_main.ReiniciaConsulta(true); }
    ~LeituraPropria() { m_main.ReiniciaConsulta(false); }
    LeituraPropria(const LeituraPropria &) = delete;
    LeituraPropria &operator=(const LeituraPropria &) = delete;
    bool iniciada() const { return m_iniciada; }

private:
    TdmMain &m_main;
    bool m_iniciada;
};

// Opens a report cursor on the text, binding those of the parameters that
// the text names (the optional filters the opener chose to append); true
// when it holds a row.
inline bool AbreRelatorio(db::Query &q, const QString &sql, Parametros parametros)
{
    q.close();
    q.setSql(ComoTexto(sql, parametros));
    const QStringList nomes = q.paramNames();
    for (const auto &p : parametros) {
        if (nomes.contains(QLatin1String(p.first), Qt::CaseInsensitive))
            q.setText(QLatin1String(p.first), p.second);
    }
    q.open();
    return !q.eof();
}

// The column of the current row as text; empty at the end.
inline QString Coluna(const db::Query &q, const char *coluna)
{
    return q.eof() ? QString() : q.asString(QLatin1String(coluna));
}

// A column as the shared records hold it: dates "dd/mm/yyyy", date-times
// with their time unless it is midnight, other values as text.
inline QString TextoRegistro(const TCampos &dados, const char *coluna)
{
    const QVariant v = dados.Valor(coluna);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return TextoDDMMAAAA(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return TextoDDMMAAAA(dt.date());
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default:
        return dados.Texto(coluna);
    }
}

// Closes the query when the routine leaves, also when a reader fails.
class Fecha {
public:
    explicit Fecha(db::Query &q) : m_q(q) {}
    ~Fecha() { m_q.close(); }
    Fecha(const Fecha &) = delete;
    Fecha &operator=(const Fecha &) = delete;
private:
    db::Query &m_q;
};

// A competence of the history consultation is chosen.
inline bool EmConsultaHistorico(const TdmMain &main)
{
    QString competencia;
    main.RetornaCompetenciaHistorico(competencia);
    return !competencia.isEmpty();
}

// A column as the shared records hold it, trimmed.
inline QString Aparado(const TCampos &dados, const char *coluna) { return TextoRegistro(dados, coluna).trimmed(); }

// The history fields of a row version, trimmed, while a competence of the
// history consultation is chosen; otherwise the record keeps its own.
template <typename T>
void LeHistorico(const TdmMain &main, const TCampos &dados, T &registro)
{
    if (!EmConsultaHistorico(main))
        return;
    registro.cmpt_ini = Aparado(dados, "cmpt_ini");
    registro.cmpt_fim = Aparado(dados, "cmpt_fim");
    registro.dt_hist = Aparado(dados, "dt_hist");
}

// As LeHistorico, for the readers that serve both the history database's
// rows and the registry's, which have no history columns (the team cursor
// reads a team's lists from the registry also in the history
// consultation): a history column the row does not give leaves its field as
// it was.
template <typename T>
void LeHistoricoSeHouver(const TdmMain &main, const TCampos &dados, T &registro)
{
    if (!EmConsultaHistorico(main))
        return;
    for (auto [coluna, campo] : {std::pair{"cmpt_ini", &registro.cmpt_ini}, std::pair{"cmpt_fim", &registro.cmpt_fim},
                                 std::pair{"dt_hist", &registro.dt_hist}}) {
        if (dados.Existe(coluna))
            *campo = Aparado(dados, coluna);
    }
}

} // namespace consultas
