// TdmHistorico: the row routines of a closing's pass over one table. The
// look-up and the seen mark of an open version, the comparison of the
// registry row with it, the close of a changed row's version, the opening of
// a new one, the reset of the marks, the pending close and the exclusion
// close. Every value reaches the database as a bound parameter; table and
// column names come only from the history catalogue.
#include "uDmHistorico.h"

#include "uDmConsultas.h"
#include "uDmHistoricoPasso.h"
#include "uDmMain.h"
#include "uLogErro.h"

#include <QDate>
#include <QVariant>

namespace {

// The end competence that marks a version as still open. It has the yyyyMM shape of a real
// competence and sorts after them. The statements built here find the current version by equality
// with this text, so closing a version means overwriting it.
const QString kAberta = QStringLiteral("999912");

// Firebird's text types (SQL_VARYING, SQL_TEXT) without the nullable bit.
constexpr unsigned kVarchar = 448;
constexpr unsigned kChar = 452;

// The number tells apart the places where one routine can fail and is padded to three digits, so 2
// is logged as 002. The SQL goes last, after two carriage returns.
void Registra(const char *rotina, int local, const QString &erro, const QString &sql)
{
    GravaLogErro(QStringLiteral("uDmHistorico - %1 - %2 - ").arg(QLatin1String(rotina)).arg(local, 3, 10, QLatin1Char('0'))
                 + erro + QStringLiteral("\r\r") + sql);
}

// The condition on the key columns (:k0, :k1 ...) and the open mark (:fim).
QString FiltroChave(const QStringList &chaves)
{
    // For the keys a and b the result is " where cmpt_fim = :fim and a = :k0 and b = :k1". The
    // parameters are numbered by position, so whoever binds them must walk the same key list in
    // the same order.
    QString filtro = QStringLiteral(" where cmpt_fim = :fim");
    for (int i = 0; i < chaves.size(); ++i)
        filtro += QStringLiteral(" and %1 = :k%2").arg(chaves[i]).arg(i);
    return filtro;
}

// A registry value as the history takes it: a null text is empty text, any
// other null stays null.
QVariant Valor(const db::Query &q, int indice, bool texto)
{
    // The caller passes the column's declared kind because a null value carries no type of its
    // own.
    if (q.isNull(indice))
        return texto ? QVariant(QString()) : QVariant();
    return q.value(indice);
}

// Leading and trailing characters up to the space removed.
QString Apara(const QString &s)
{
    // Control characters such as carriage returns go too, since the test is on the code and not on
    // a blank. The five characters " AB\r\n" give i = 1 and f = 3, hence "AB". The second loop
    // stops at i, so a text of blanks alone comes out empty.
    qsizetype i = 0, f = s.size();
    while (i < f && s[i].unicode() <= 32)
        ++i;
    while (f > i && s[f - 1].unicode() <= 32)
        --f;
    return s.mid(i, f - i);
}

// The registry row is whatever row this shared cursor stands on; the routines here read it and
// never move it. It is not the member qryConsulta1 of TdmHistorico, which holds the history row.
db::Query &Registro()
{
    return dmConsultas->qryConsulta1;
}

QString CompetenciaAnterior(const QString &competencia)
{
    // The first day is added to get a full date, so the year turns correctly: "202401" becomes
    // 2024-01-01, then 2023-12-01, then "202312". An empty or malformed competence gives an empty
    // text, which EncerraCompetencia refuses.
    const QDate d = QDate::fromString(competencia + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.addMonths(-1).toString(QStringLiteral("yyyyMM")) : QString();
}

} // namespace

// Prepares the statements and column positions for one table and keeps them until another table is
// asked for, so a pass over many rows builds them once. The result belongs to m_passo and dies
// when the table changes. A table outside the catalogue or a column missing from the registry row
// throws db::Error.
const TPassoHistorico *TdmHistorico::Passo(const QString &tabela)
{
    const TTabelaHistorico *t = BuscaTabelaHistorico(tabela);
    if (!t)
        throw db::Error(QStringLiteral("Tabela fora do histórico: ") + tabela);
    if (!m_passo || m_passo->tabela != t) {
        auto p = std::make_unique<TPassoHistorico>();
        p->tabela = t;
        p->chaves = t->Chaves();
        p->colunas = t->Colunas();
        p->comparadas = t->Comparadas();
        const QString nome = QLatin1String(t->nome);
        const QString filtro = FiltroChave(p->chaves);
        p->sqlBusca = QStringLiteral("select * from ") + nome + filtro;
        p->sqlMarca = QStringLiteral("update ") + nome + QStringLiteral(" set status = :st") + filtro;
        p->sqlEncerra = QStringLiteral("update ") + nome + QStringLiteral(" set cmpt_fim = :d1, dt_hist = :d2") + filtro;
        QStringList valores;
        for (int i = 0; i < p->colunas.size(); ++i)
            valores << QStringLiteral(":c%1").arg(i);
        // With the columns a and b this reads "(a, b, status, cmpt_ini, cmpt_fim, dt_hist) values
        // (:c0, :c1, :st, :ini, :fim, :dt)". The four control columns are bound by AbreCompetencia
        // and do not come from the registry row.
        p->sqlAbre = QStringLiteral("insert into %1 (%2, status, cmpt_ini, cmpt_fim, dt_hist) values (%3, :st, :ini, "
                                    ":fim, :dt)")
                         .arg(nome, p->colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
        m_passo = std::move(p);
    }
    TPassoHistorico &p = *m_passo;
    // The registry row's positions, for the statement the cursor stands on.
    const db::Query &r = Registro();
    // Positions hold only for the statement they were read from, so a different SQL text on the
    // cursor makes them be looked up again. The empty list covers a table just prepared.
    if (p.sqlRegistro != r.sql() || p.regColunas.isEmpty()) {
        auto posicoes = [&](const QStringList &nomes, QList<int> &indices, QList<bool> *texto) {
            indices.clear();
            if (texto)
                texto->clear();
            for (const QString &c : nomes) {
                const int i = r.fieldIndex(c);
                if (i < 0)
                    throw db::Error(QStringLiteral("Coluna %1 ausente do registro de %2").arg(c, tabela));
                indices << i;
                if (texto) {
                    const unsigned tipo = r.fieldInfo(i).sqlType;
                    *texto << (tipo == kVarchar || tipo == kChar);
                }
            }
        };
        posicoes(p.chaves, p.regChaves, &p.textoChaves);
        posicoes(p.colunas, p.regColunas, &p.textoColunas);
        posicoes(p.comparadas, p.regComparadas, nullptr);
        // Recorded last: if a missing column throws above on a new statement, the next call with
        // that statement looks the positions up again instead of using a partial set.
        p.sqlRegistro = r.sql();
    }
    return m_passo.get();
}

namespace {

// Serves the search, mark and close statements alike, since all end in FiltroChave. The statement
// must already be set; its other parameters are left to the caller.
void LigaChaves(db::Query &q, const TPassoHistorico &p, const db::Query &r)
{
    for (int i = 0; i < p.regChaves.size(); ++i)
        q.setValue(QStringLiteral("k%1").arg(i), Valor(r, p.regChaves[i], p.textoChaves[i]));
    q.setText(QStringLiteral("fim"), kAberta);
}

} // namespace

// On true, qryConsulta1 stays open on the version found, and RegistroAlterado reads it from there.
// False means either no open version or a failed look-up, and only bFalha tells the two apart.
bool TdmHistorico::ExisteNoHistorico(const QString &tabela)
{
    const TPassoHistorico *p = nullptr;
    try {
        p = Passo(tabela);
        qryConsulta1.close();
        qryConsulta1.setSql(p->sqlBusca);
        LigaChaves(qryConsulta1, *p, Registro());
        if (!m_main.ibtHistoricoCons.active())
            m_main.ibtHistoricoCons.start();
        qryConsulta1.open();
    } catch (const db::Error &e) {
        qryConsulta1.close();
        // Nothing is known of the row's versions: the caller must write none.
        Registra("ExisteNoHistorico", 1, e.message(), p ? p->sqlBusca : tabela);
        bFalha = true;
        return false;
    }
    if (qryConsulta1.eof())
        return false;
    // The mark says that the registry still has this row; EncerraCompetenciaPENDENTE closes the
    // open versions without it. If marking fails the answer is still true, because the version
    // exists, and the failure travels in bFalha.
    try {
        qryUpdate1.close();
        qryUpdate1.setSql(p->sqlMarca);
        LigaChaves(qryUpdate1, *p, Registro());
        qryUpdate1.setText(QStringLiteral("st"), QStringLiteral("1"));
        qryUpdate1.exec();
    } catch (const db::Error &e) {
        Registra("ExisteNoHistorico", 2, e.message(), p->sqlMarca);
        bFalha = true;
    }
    return true;
}

// Needs both cursors in place: the registry row and the version that ExisteNoHistorico has just
// found for it. A db::Error from a missing column is not caught here and reaches the caller.
bool TdmHistorico::RegistroAlterado(const QString &tabela)
{
    TPassoHistorico *p = m_passo.get();
    if (!p || QLatin1String(p->tabela->nome) != tabela)
        p = const_cast<TPassoHistorico *>(Passo(tabela));
    if (p->comparadas.isEmpty())
        return false;
    // The search statement is fixed for a table, so its column positions are resolved on the first
    // comparison and kept. The flag is set only after the whole list is resolved.
    if (!p->histLidas) {
        p->histComparadas.clear();
        for (const QString &c : p->comparadas) {
            const int i = qryConsulta1.fieldIndex(c);
            if (i < 0)
                throw db::Error(QStringLiteral("Coluna %1 ausente do histórico de %2").arg(c, tabela));
            p->histComparadas << i;
        }
        p->histLidas = true;
    }
    const db::Query &r = Registro();
    // The bed quantities count as whole numbers, a null as 0.
    const bool numeros = tabela == QLatin1String("LPRAX002");
    // Both position lists follow the order of comparadas, so the same index names the same column
    // on each side. Text is compared without its outer blanks, so "AB  " equals "AB", while inner
    // blanks and letter case count as a change.
    for (int i = 0; i < p->regComparadas.size(); ++i) {
        const int a = p->regComparadas[i], b = p->histComparadas[i];
        if (numeros) {
            if (r.asInt(a) != qryConsulta1.asInt(b))
                return true;
        } else if (Apara(r.asString(a)) != Apara(qryConsulta1.asString(b))) {
            return true;
        }
    }
    return false;
}

// Must run before AbreCompetencia for the same row: the filter takes any open version of the key,
// so run afterwards it would close the new one too. With 202404 closed and 202405 open, the old
// version ends at 202404 and the new one starts at 202405, without gap or overlap.
bool TdmHistorico::EncerraCompetencia(const QString &tabela)
{
    QString fechada, aberta;
    m_main.RetornaCompetenciaFechada(fechada);
    m_main.RetornaCompetenciaAberta(aberta);
    // No competence closed yet: the old version ends the month before the
    // one being closed, never at an empty end.
    if (fechada.trimmed().isEmpty())
        fechada = CompetenciaAnterior(aberta);
    const TPassoHistorico *p = nullptr;
    try {
        p = Passo(tabela);
        // Thrown inside the try so that an unknown competence is logged and sets bFalha like a
        // database error, and no version is written with an empty end.
        if (fechada.isEmpty())
            throw db::Error(QStringLiteral("Competência fechada desconhecida"));
        m_qryEncerra.close();
        m_qryEncerra.setSql(p->sqlEncerra);
        LigaChaves(m_qryEncerra, *p, Registro());
        m_qryEncerra.setText(QStringLiteral("d1"), fechada);
        m_qryEncerra.setDate(QStringLiteral("d2"), QDate::currentDate());
        m_qryEncerra.exec();
    } catch (const db::Error &e) {
        Registra("EncerraCompetencia", 1, e.message(), p ? p->sqlEncerra : tabela);
        bFalha = true;
        return false;
    }
    return true;
}

bool TdmHistorico::AbreCompetencia(const QString &tabela)
{
    QString aberta;
    m_main.RetornaCompetenciaAberta(aberta);
    const TPassoHistorico *p = nullptr;
    try {
        p = Passo(tabela);
        const db::Query &r = Registro();
        m_qryAbre.close();
        m_qryAbre.setSql(p->sqlAbre);
        for (int i = 0; i < p->regColunas.size(); ++i)
            m_qryAbre.setValue(QStringLiteral("c%1").arg(i), Valor(r, p->regColunas[i], p->textoColunas[i]));
        // A new version is born marked as seen; with a null status EncerraCompetenciaPENDENTE
        // would close it in the same pass.
        m_qryAbre.setText(QStringLiteral("st"), QStringLiteral("1"));
        m_qryAbre.setText(QStringLiteral("ini"), aberta);
        m_qryAbre.setText(QStringLiteral("fim"), kAberta);
        m_qryAbre.setDate(QStringLiteral("dt"), QDate::currentDate());
        m_qryAbre.exec();
    } catch (const db::Error &e) {
        Registra("AbreCompetencia", 1, e.message(), p ? p->sqlAbre : tabela);
        bFalha = true;
        return false;
    }
    return true;
}

// Belongs before the pass over the table. Marks left from an earlier pass would make rows since
// gone from the registry look present, and they would never be closed as pending.
bool TdmHistorico::SetaSTATUS_NULL(const QString &tabela)
{
    QString sql = tabela;
    try {
        // A table name cannot be a bound parameter and goes into the SQL as text, so it must first
        // be found in the catalogue.
        if (!BuscaTabelaHistorico(tabela))
            throw db::Error(QStringLiteral("Tabela fora do histórico"));
        sql = QStringLiteral("update %1 set status = null where cmpt_fim = :fim and status is not null").arg(tabela);
        qryUpdate1.close();
        qryUpdate1.setSql(sql);
        qryUpdate1.setText(QStringLiteral("fim"), kAberta);
        qryUpdate1.exec();
    } catch (const db::Error &e) {
        Registra("SetaSTATUS_NULL", 1, e.message(), sql);
        bFalha = true;
        return false;
    }
    return true;
}

// Belongs after the whole pass: run earlier, it would close versions of rows not yet visited.
// These versions end in the open competence itself, not the one before as in EncerraCompetencia,
// because no new version follows them. With 202405 open, a vanished row ends at 202405.
bool TdmHistorico::EncerraCompetenciaPENDENTE(const QString &tabela)
{
    QString aberta;
    m_main.RetornaCompetenciaAberta(aberta);
    QString sql = tabela;
    try {
        if (!BuscaTabelaHistorico(tabela))
            throw db::Error(QStringLiteral("Tabela fora do histórico"));
        sql = QStringLiteral("update %1 set cmpt_fim = :competencia, dt_hist = :hoje where cmpt_fim = :fim and "
                             "status is null")
                  .arg(tabela);
        qryUpdate1.close();
        qryUpdate1.setSql(sql);
        qryUpdate1.setText(QStringLiteral("competencia"), aberta);
        qryUpdate1.setDate(QStringLiteral("hoje"), QDate::currentDate());
        qryUpdate1.setText(QStringLiteral("fim"), kAberta);
        qryUpdate1.exec();
    } catch (const db::Error &e) {
        Registra("EncerraCompetenciaPENDENTE", 1, e.message(), sql);
        bFalha = true;
        return false;
    }
    return true;
}

// Here qryConsulta1 must stand on the journal row of the deletion, not on a version, since the key
// is read from its comp_chv columns. Running it again for the same row does no harm: a version
// already closed no longer matches the open mark.
bool TdmHistorico::ProcessaExclusoesHistorico(const QString &tabela)
{
    const QString nome = tabela.trimmed().toUpper();
    auto registra = [&](const QString &erro) {
        GravaLogErro(QStringLiteral("uDmHistorico - ProcessaExclusoesHistorico - 001 - ") + erro
                     + QStringLiteral("\r - Tabela : ") + tabela);
    };
    const TTabelaHistorico *t = BuscaTabelaHistorico(nome);
    if (!t || t->parteJournal == 0) {
        // Nothing of it is kept in versions: the row is done with. The
        // ended links' old table has no versions and is not worth a line.
        if (nome != QLatin1String("LPRAX067"))
            registra(QStringLiteral("Tabela sem versões no histórico"));
        return true;
    }
    QString aberta;
    m_main.RetornaCompetenciaAberta(aberta);
    const QStringList chaves = t->Chaves();
    QString sql = QStringLiteral("update %1 set cmpt_fim = :competencia").arg(nome) + FiltroChave(chaves);
    try {
        qryUpdate1.close();
        qryUpdate1.setSql(sql);
        qryUpdate1.setText(QStringLiteral("competencia"), aberta);
        qryUpdate1.setText(QStringLiteral("fim"), kAberta);
        for (int i = 0; i < chaves.size(); ++i) {
            // The key parts lie in consecutive journal columns starting at parteJournal: with a
            // start of 2 and two keys, comp_chv2 fills :k0 and comp_chv3 fills :k1.
            const QString parte = qryConsulta1.asString(QStringLiteral("comp_chv%1").arg(t->parteJournal + i));
            const QString k = QStringLiteral("k%1").arg(i);
            if (t->ChaveData(chaves[i])) {
                // The journal holds keys as text, dates with the day first, so "05/03/2024" is 5
                // March. A text that is no date throws before the update runs, and no version is
                // touched.
                const QDate d = QDate::fromString(parte.trimmed(), QStringLiteral("dd/MM/yyyy"));
                if (!d.isValid())
                    throw db::Error(QStringLiteral("Data inválida na chave: ") + parte);
                qryUpdate1.setDate(k, d);
            } else {
                qryUpdate1.setText(k, parte);
            }
        }
        qryUpdate1.exec();
    } catch (const db::Error &e) {
        // The row stays journalled and the closing fails: a deletion that
        // never reached the history must not be forgotten.
        registra(e.message());
        bFalha = true;
        return false;
    }
    return true;
}
