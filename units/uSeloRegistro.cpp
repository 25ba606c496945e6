#include "uSeloRegistro.h"

#include "FbDatabase.h"
#include "uCampos.h"
#include "uSchema.h"

#include <QCryptographicHash>
#include <QStringList>

#include <algorithm>
#include <vector>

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

// Between the row's own stamp and the digest of the rewritten rows.
constexpr QLatin1Char kSeparador('.');

// The establishment's satellite tables, in the order its rewrite empties them.
const char *const kSatelitesEstabelecimento[] = {
    "lprax012", "lprax013", "lprax019", "lprax027", "lprax006", "lprax007", "lprax015", "lprax009",
    "lprax032", "lprax014", "lprax020", "lprax008", "lprax002", "lprax034", "lprax047", "lprax039",
    "lprax045", "lprax046", "lprax051", "lprax052", "lprax053", "lprax056", "lprax058", "lprax065",
    "lprax066", "lprax069", "lprax072", "lprax073", "lprax078", "lprax079", "lprax080", "lprax081",
    "lprax083", "lprax082", "lprax085", "lprax084", "lprax087", "lprax086", "lprax091", "lprax098"};
// The links of a professional and their periods (entry dates and ended links).
const char *const kVinculosProfissional[] = {"lprax021", "lprax068"};
// The members of a team with their lists, its links and its other lists.
const char *const kListasEquipe[] = {"lprax043", "lprax044", "lprax038", "lprax059",
                                     "lprax076", "lprax077", "lprax095", "lprax096"};

} // namespace

std::span<const char *const> TabelasReescritas(const char *tabela)
{
    const QLatin1String t(tabela);
    if (t.compare(QLatin1String("lprax004"), Qt::CaseInsensitive) == 0)
        return kSatelitesEstabelecimento;
    if (t.compare(QLatin1String("lprax018"), Qt::CaseInsensitive) == 0)
        return kVinculosProfissional;
    if (t.compare(QLatin1String("lprax037"), Qt::CaseInsensitive) == 0)
        return kListasEquipe;
    return {};
}

QString SeloComReescritas(const QString &seloRegistro, const char *tabela, const TChaveSelo &chave,
                          const TConsultaSelo &consulta)
{
    if (seloRegistro.isEmpty())
        return QString();
    const std::span<const char *const> tabelas = TabelasReescritas(tabela);
    if (tabelas.empty())
        return seloRegistro;
    QStringList onde;
    for (const auto &[coluna, valor] : chave)
        onde << QLatin1String(coluna) + QStringLiteral(" = :") + QLatin1String(coluna);
    const QString filtro = QStringLiteral(" where ") + onde.join(QStringLiteral(" and "));

    QCryptographicHash total(QCryptographicHash::Sha1);
    std::vector<QByteArray> linhas;
    for (const char *t : tabelas) {
        db::Query &q = consulta(QStringLiteral("select * from ") + QLatin1String(t) + filtro);
        for (const auto &[coluna, valor] : chave)
            q.setText(QLatin1String(coluna), valor);
        q.open();
        linhas.clear();
        try {
            // Every column of the table counts but the marks the system
            // writes by itself, as in the row's own stamp.
            std::vector<int> colunas;
            for (int i = 0; i < q.fieldCount(); ++i)
                if (!MarcaDoSistema(q.fieldName(i)))
                    colunas.push_back(i);
            QCryptographicHash h(QCryptographicHash::Sha1);
            for (; !q.eof(); q.next()) {
                h.reset();
                for (int i : colunas) {
                    if (q.isNull(i)) {
                        h.addData(QByteArrayView("\x01", 1));
                    } else {
                        const QString texto = q.asString(i);
                        h.addData(QByteArrayView(reinterpret_cast<const char *>(texto.utf16()),
                                                 texto.size() * qsizetype(sizeof(char16_t))));
                    }
                    h.addData(QByteArrayView("\x1f", 1));
                }
                linhas.push_back(h.result());
            }
        } catch (...) {
            q.close();
            throw;
        }
        q.close();
        // The rows come in whatever order the database reads them.
        std::sort(linhas.begin(), linhas.end());
        total.addData(QByteArrayView(t));
        total.addData(QByteArrayView("\x1e", 1));
        for (const QByteArray &l : linhas)
            total.addData(l);
        total.addData(QByteArrayView("\x1d", 1));
    }
    return seloRegistro + kSeparador + QString::fromLatin1(total.result().toHex());
}

QString SeloSoRegistro(const QString &selo)
{
    return selo.section(kSeparador, 0, 0);
}

QString SeloSoReescritas(const QString &selo)
{
    return selo.section(kSeparador, 1);
}

QString SeloJunta(const QString &seloRegistro, const QString &reescritas)
{
    if (seloRegistro.isEmpty() || reescritas.isEmpty())
        return seloRegistro;
    return seloRegistro + kSeparador + reescritas;
}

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
