// The dump of an old base into load files and the reload of the checked
// files into the new empty base, one table at a time.
#include "uAtualizaBasesCarga.h"

#include "FbDatabase.h"
#include "uAtualizaBases.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace carga {

namespace {

// Works on whatever thread the upgrade occupies, so the pending events are processed here; without
// that the new text would not be painted while the next table is busy. A null label still gets the
// events processed.
void Passo(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

// Shows `feitos` of `total` as a rounded percentage, 43 of 86 giving 50. The product is taken in
// double, so no integer division cuts it to 0; `total` must not be zero.
void Avanca(QProgressBar *gauge, int feitos, int total)
{
    if (gauge)
        gauge->setValue(qRound(double(feitos) * 100.0 / total));
}

// Both the dump and the reload walk this list, so tables are written and loaded in the same order,
// less those each pass skips.
QStringList NomesDaBase(schema::Base base)
{
    QStringList out;
    if (base == schema::Base::Historico) {
        for (const char *n : NomesHistorico())
            out << QString::fromLatin1(n);
    } else {
        for (const TTabelaCarga &t : TabelasCarga())
            out << QString::fromLatin1(t.nome);
    }
    return out;
}

// The dump writes the unverified extension and the reload opens only the verified one, so a file
// that was dumped but not checked is not picked up. The history base has its own extensions
// because the same table names occur in both bases and the files may share a folder.
QString Extensao(schema::Base base, bool verificado)
{
    if (base == schema::Base::Historico)
        return verificado ? QStringLiteral(".TMPH") : QStringLiteral(".VOLKH");
    return verificado ? QStringLiteral(".TMP") : QStringLiteral(".VOLK");
}

// Whether a base of that stored index holds the column.
bool ColunaNaVersao(const TColunaArquivo &c, int indice)
{
    // An empty `desde` means the column has no starting version and counts as present. A `desde`
    // text that IndiceDaVersao does not know yields -1, which for a known base version also counts
    // as present.
    return !*c.coluna.desde || IndiceDaVersao(QString::fromLatin1(c.coluna.desde)) <= indice;
}

// Two digits of a date or time field; -1 when they are no digits.
int Digitos(QStringView t, qsizetype at)
{
    // The caller must already have checked that `at + 1` lies inside the text. Only ASCII digits
    // pass, so "07" gives 7 while " 7" gives -1.
    const char16_t a = t[at].unicode(), b = t[at + 1].unicode();
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return -1;
    return (a - u'0') * 10 + (b - u'0');
}

QString DataArquivo(const QDate &d)
{
    // Zero padding keeps the text at the ten characters that LeData reads by position: 5 March
    // 2009 becomes "05/03/2009".
    char texto[16];
    const int n = std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", d.day(), d.month(), d.year());
    return QString::fromLatin1(texto, n);
}

// A timestamp as the server writes it as text ("YYYY-MM-DD HH:MM:SS.ffff"),
// in the file's form: the date alone at midnight, else the date and the time
// to the second. Read as text, the value is never moved by the station's
// time zone (a midnight that a change to summer time skips stays midnight).
QString DataHoraArquivo(const QString &t)
{
    const QStringView v(t);
    // The length test comes first because the fixed positions after it are indexed directly. Only
    // separators are checked, not digits; the exception ends the whole dump through the catch in
    // GeraArquivos.
    if (v.size() < 19 || v[4] != u'-' || v[7] != u'-' || v[10] != u' ' || v[13] != u':' || v[16] != u':')
        throw db::Error(QStringLiteral("data e hora \"%1\" fora do formato esperado").arg(t));
    // Reorders the parts by position: "2009-03-05 14:30:00.0000" becomes "05/03/2009 14:30:00".
    QString data = t.mid(8, 2);
    data += u'/';
    data += v.mid(5, 2);
    data += u'/';
    data += v.left(4);
    const QStringView hora = v.mid(11, 8);
    // Position 19 holds the point, so the fraction starts at 20. With no fraction the range is
    // empty and all_of is true, so "00:00:00" alone counts as midnight; "00:00:00.5000" does not,
    // and keeps its time part while the fraction is dropped.
    const QStringView fracao = v.size() > 20 ? v.mid(20) : QStringView();
    const bool meiaNoite = hora == u"00:00:00"
                           && std::all_of(fracao.begin(), fracao.end(), [](QChar c) { return c == u'0'; });
    if (!meiaNoite) {
        data += u' ';
        data += hora;
    }
    return data;
}

// A NULL becomes an empty string, just like an empty text. DefineParametro turns an empty value
// back into NULL for every type except Texto, so for text columns the two are no longer told
// apart.
QString TextoValor(const db::Query &q, int i, schema::Tipo tipo)
{
    if (q.isNull(i))
        return {};
    switch (tipo) {
    case schema::Tipo::Texto:
        return q.asString(i);
    case schema::Tipo::Inteiro:
        return QString::number(q.asInt64(i));
    case schema::Tipo::Data:
        return DataArquivo(q.asDate(i));
    case schema::Tipo::DataHora:
        // Selected as text (see the dump's column list).
        return DataHoraArquivo(q.asString(i));
    }
    return q.asString(i);
}

// "DD/MM/YYYY" and "DD/MM/YYYY HH:MM:SS" read field by field; anything else
// is no date of the file's.
QDate LeData(QStringView v)
{
    // Looks only at the first ten characters; callers limit the length themselves. The year is
    // joined from two pairs, 20 and 09 giving 2009. An impossible day such as 31/02 yields an
    // invalid QDate, which callers must test with isValid.
    if (v.size() < 10 || v[2] != u'/' || v[5] != u'/')
        return {};
    const int d = Digitos(v, 0), m = Digitos(v, 3), a1 = Digitos(v, 6), a2 = Digitos(v, 8);
    if (d < 0 || m < 0 || a1 < 0 || a2 < 0)
        return {};
    return QDate(a1 * 100 + a2, m, d);
}

QTime LeHora(QStringView v)
{
    if (v.size() != 8 || v[2] != u':' || v[5] != u':')
        return {};
    const int h = Digitos(v, 0), m = Digitos(v, 3), s = Digitos(v, 6);
    if (h < 0 || m < 0 || s < 0)
        return {};
    return QTime(h, m, s);
}

// The inverse of TextoValor: binds one file value to a named parameter according to the column's
// type. A value that does not fit its type throws, which makes CarregaArquivos roll back the table
// being loaded.
void DefineParametro(db::Query &q, const QString &nome, const QString &valor, schema::Tipo tipo)
{
    if (tipo == schema::Tipo::Texto) {
        q.setText(nome, valor);
        return;
    }
    if (valor.isEmpty()) {
        q.setNull(nome);
        return;
    }
    bool ok = false;
    switch (tipo) {
    case schema::Tipo::Inteiro: {
        // toInt leaves `ok` false for text that is no number and also for a number outside the
        // range of int, so either one ends in the exception below.
        const int v = valor.toInt(&ok);
        if (ok)
            q.setInt(nome, v);
        break;
    }
    case schema::Tipo::Data: {
        const QDate d = valor.size() == 10 ? LeData(valor) : QDate();
        ok = d.isValid();
        if (ok)
            q.setDate(nome, d);
        break;
    }
    case schema::Tipo::DataHora: {
        // The stored date and time as the file gives them, in no time zone:
        // a value the station's summer time would skip stays what it was.
        const QStringView v(valor);
        const QDate d = LeData(v.left(10));
        // Ten characters mean a date alone, read as midnight; nineteen with a blank at position 10
        // carry a time. Any other length gives an invalid QTime and so an error. The size is
        // tested before v[10] is read.
        const QTime t = v.size() == 10 ? QTime(0, 0) : v.size() == 19 && v[10] == u' ' ? LeHora(v.mid(11)) : QTime();
        ok = d.isValid() && t.isValid();
        if (ok)
            q.setDateTime(nome, QDateTime(d, t, Qt::UTC));
        break;
    }
    // Text has already returned above; the case only keeps the switch complete over the enum.
    case schema::Tipo::Texto:
        break;
    }
    if (!ok)
        throw db::Error(QStringLiteral("valor \"%1\" não converte para o parâmetro %2").arg(valor, nome));
}

// Tables the reload passes over for bases of those versions.
bool PulaNaCarga(const QString &nome, schema::Base base, int indice)
{
    static const QStringList ate5Principal = {"LPRAX055", "LPRAX056", "LPRAX058", "LPRAX059", "LPRAX065",
                                              "LPRAX066", "LPRAX068", "LPRAX069", "LPRAX073"};
    static const QStringList ate5Historico = {"LPRAX056", "LPRAX058", "LPRAX059", "LPRAX065",
                                              "LPRAX066", "LPRAX068", "LPRAX069"};
    static const QStringList ate11Principal = {"LPRAX065", "LPRAX066", "LPRAX068", "LPRAX069", "LPRAX073"};
    static const QStringList ate11Historico = {"LPRAX065", "LPRAX066", "LPRAX068", "LPRAX069"};
    const bool h = base == schema::Base::Historico;
    // The three rules add up. With index 8, the main base skips the five tables of the "ate11"
    // list plus LPRAX058, but loads LPRAX055, which only indexes up to 5 skip. Names are compared
    // with exact case.
    return (indice <= 5 && (h ? ate5Historico : ate5Principal).contains(nome))
        || (indice <= 11 && (h ? ate11Historico : ate11Principal).contains(nome))
        || (indice <= 14 && nome == QLatin1String("LPRAX058"));
}

} // namespace

// Writes one file per table that the old base has, all inside one transaction that is rolled back
// at the end. The first error stops the run and returns false; files already finished for earlier
// tables stay in the folder.
bool GeraArquivos(db::Database &bd, db::Transaction &tr, schema::Base base, int indice, const QString &pasta,
                  QLabel *label, QProgressBar *gauge)
{
    const bool historico = base == schema::Base::Historico;
    // Fixed scale of the gauge. Tables skipped for the base's version are not counted in `feitos`,
    // so the gauge can stop short and is set to 100 at the end.
    const int total = historico ? 64 : 86;
    const QString local = historico ? QStringLiteral("uAtualizaBases 6432  ") : QStringLiteral("uAtualizaBases 3203  ");
    if (gauge)
        gauge->setValue(0);
    QString sql, arquivo;
    try {
        tr.start();
        db::Query q(&bd, &tr);
        int feitos = 0;
        for (const QString &nome : NomesDaBase(base)) {
            // Every name in the list needs its entry in the table catalogue, since the result is
            // used without a null test.
            const TTabelaCarga *t = BuscaTabelaCarga(nome);
            const int desde = historico ? t->desdeHistorico : t->desdePrincipal;
            if (indice < desde)
                continue;
            Passo(label, (historico ? QStringLiteral("Histórico: criando arquivo temporário - ")
                                    : QStringLiteral("Criando arquivo temporário - "))
                             + nome);
            const QList<TColunaArquivo> colunas = ColunasArquivo(nome, base);
            QStringList lista;
            // A column the old base lacks is selected as its quoted constant, so each file has the
            // full column set in the order the reload expects. This test comes before the cast, as
            // a missing column cannot be named in the SQL at all. The constant goes in unescaped
            // and so must contain no apostrophe.
            for (const TColunaArquivo &c : colunas)
                lista << (!ColunaNaVersao(c, indice)              ? QStringLiteral("'%1'").arg(c.constante)
                          : c.coluna.tipo == schema::Tipo::DataHora ? QStringLiteral("CAST(%1 AS VARCHAR(24))").arg(c.nome)
                                                                    : c.nome);
            sql = QStringLiteral("SELECT %1 FROM %2").arg(lista.join(QStringLiteral(", ")), nome);
            const QString ordem = OrdemArquivo(nome, base);
            if (!ordem.isEmpty())
                sql += QStringLiteral(" ORDER BY ") + ordem;
            arquivo = pasta + nome + Extensao(base, false);
            QFile::remove(arquivo);
            TEscritorCarga escritor(arquivo);
            QString erro;
            if (!escritor.abre(&erro))
                throw db::Error(erro);
            q.setSql(sql);
            q.open();
            QList<schema::Tipo> tipos;
            // A constant standing in for a missing column arrives as text and is copied unchanged.
            // The reload still binds it by the column's real type, so it must be empty or already
            // in the file's form for that type.
            for (const TColunaArquivo &c : colunas)
                tipos << (ColunaNaVersao(c, indice) ? c.coluna.tipo : schema::Tipo::Texto);
            QStringList valores;
            for (; !q.eof(); q.next()) {
                valores.clear();
                for (int i = 0; i < colunas.size(); ++i)
                    valores << TextoValor(q, i, tipos[i]);
                if (!escritor.escreve(valores, &erro)) {
                    escritor.cancela();
                    throw db::Error(erro);
                }
            }
            q.close();
            if (!escritor.conclui(&erro))
                throw db::Error(erro);
            Avanca(gauge, ++feitos, total);
        }
    } catch (const db::Error &e) {
        // The dump only read: its transaction ends on every path, so that
        // the old base can be set aside.
        tr.rollback();
        GravaLogErroSql(local, arquivo, e.message(), sql);
        return false;
    }
    Passo(label, QString());
    tr.rollback();
    if (gauge)
        gauge->setValue(100);
    return true;
}

// Loads each table in its own transaction. On failure only the current table is rolled back:
// earlier ones stay committed and their files are gone, so a false result leaves the base partly
// filled.
bool CarregaArquivos(db::Database &bd, db::Transaction &tr, schema::Base base, int indice, const QString &pasta,
                     QLabel *label, QProgressBar *gauge)
{
    const bool historico = base == schema::Base::Historico;
    const int total = historico ? 64 : 86;
    const QString local = historico ? QStringLiteral("uAtualizaBases - Carrega_VOLKH - 001 - ")
                                    : QStringLiteral("uAtualizaBases - Carrega_VOLK - 001 - ");
    if (gauge)
        gauge->setValue(0);
    int visitadas = 0;
    for (const QString &nome : NomesDaBase(base)) {
        if (PulaNaCarga(nome, base, indice))
            continue;
        Passo(label, (historico ? QStringLiteral("Histórico: carregando arquivo - ")
                                : QStringLiteral("Carregando arquivo - "))
                         + nome);
        const QList<TColunaArquivo> colunas = ColunasArquivo(nome, base);
        QStringList nomes, parametros, nomesParametros;
        for (int i = 0; i < colunas.size(); ++i) {
            nomes << colunas[i].nome;
            nomesParametros << QStringLiteral("p%1").arg(i + 1);
            parametros << u':' + nomesParametros.last();
        }
        // The multi-argument arg replaces all places in one pass. Parameters p1, p2 and so on
        // follow the column order, which is also the order of the values in each line.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(nome, nomes.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")));
        const QString arquivo = pasta + nome + Extensao(base, true);
        try {
            // A transaction may still be open here, from the caller or from a previous table that
            // had no file, and it must end before the next start.
            if (tr.active())
                tr.commit();
            tr.start();
            db::Query q(&bd, &tr);
            q.setSql(sql);
            QCoreApplication::processEvents();
            // A missing file is no error: the table stays as it is and still counts in the gauge.
            if (QFile::exists(arquivo)) {
                TLeitorCarga leitor(arquivo, int(colunas.size()));
                QString erro;
                if (!leitor.abre(&erro))
                    throw db::Error(erro);
                QStringList valores;
                while (leitor.proxima(valores, &erro)) {
                    for (int i = 0; i < colunas.size(); ++i)
                        DefineParametro(q, nomesParametros[i], valores[i], colunas[i].coluna.tipo);
                    q.exec();
                }
                // A damaged line fails the table: no part of it is loaded.
                if (!erro.isEmpty())
                    throw db::Error(erro);
                tr.commit();
                // Removed only after the commit, so a table that fails keeps its file.
                QFile::remove(arquivo);
            }
        } catch (const db::Error &e) {
            tr.rollback();
            GravaLogErroSql(local, arquivo, e.message(), sql);
            return false;
        }
        Avanca(gauge, ++visitadas, total);
    }
    // Closes the transaction left open when the last table visited had no file.
    if (tr.active())
        tr.commit();
    Passo(label, QString());
    if (gauge)
        gauge->setValue(100);
    return true;
}

} // namespace carga

namespace {

void Espera()
{
    QThread::msleep(500);
}

} // namespace

// Depends on IndiceVersaoBase, so IndiceVersao must have been called with the stored version
// first; the index decides which tables and columns are read.
bool GeraArquivoCarga(QLabel *label, QProgressBar *gauge)
{
    const bool ok = carga::GeraArquivos(dmMain->ibDbMain, dmMain->ibtConsultas, schema::Base::Principal,
                                        IndiceVersaoBase, PastaTemporaria(), label, gauge);
    if (ok)
        Espera();
    return ok;
}

// The history base is dumped by the same IndiceVersaoBase as the main one; no version of its own
// is consulted.
bool GeraArquivoCargaHistorico(QLabel *label, QProgressBar *gauge)
{
    const bool ok = carga::GeraArquivos(dmMain->ibDbHistorico, dmMain->ibtHistoricoUpd, schema::Base::Historico,
                                        IndiceVersaoBase, PastaTemporaria(), label, gauge);
    if (ok)
        Espera();
    return ok;
}

// By now ibDbMain must be connected to the new base, as the rows are inserted into it.
// IndiceVersaoBase must still hold the old base's index, because PulaNaCarga chooses the tables to
// skip by it.
bool Carrega_VOLK(QLabel *label, QProgressBar *gauge)
{
    const bool ok = carga::CarregaArquivos(dmMain->ibDbMain, dmMain->ibtConsultas, schema::Base::Principal,
                                           IndiceVersaoBase, PastaTemporaria(), label, gauge);
    if (ok)
        Espera();
    return ok;
}

bool Carrega_VOLKH(QLabel *label, QProgressBar *gauge)
{
    const bool ok = carga::CarregaArquivos(dmMain->ibDbHistorico, dmMain->ibtHistoricoUpd, schema::Base::Historico,
                                           IndiceVersaoBase, PastaTemporaria(), label, gauge);
    if (ok)
        Espera();
    return ok;
}
