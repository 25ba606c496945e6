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

namespace carga {

namespace {

void Passo(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

void Avanca(QProgressBar *gauge, int feitos, int total)
{
    if (gauge)
        gauge->setValue(qRound(double(feitos) * 100.0 / total));
}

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

QString Extensao(schema::Base base, bool verificado)
{
    if (base == schema::Base::Historico)
        return verificado ? QStringLiteral(".TMPH") : QStringLiteral(".VOLKH");
    return verificado ? QStringLiteral(".TMP") : QStringLiteral(".VOLK");
}

// Whether a base of that stored index holds the column.
bool ColunaNaVersao(const TColunaArquivo &c, int indice)
{
    return !*c.coluna.desde || IndiceDaVersao(QString::fromLatin1(c.coluna.desde)) <= indice;
}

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
        return q.asDate(i).toString(QStringLiteral("dd/MM/yyyy"));
    case schema::Tipo::DataHora: {
        const QDateTime d = q.asDateTime(i);
        if (d.time() == QTime(0, 0))
            return d.toString(QStringLiteral("dd/MM/yyyy"));
        return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    }
    return q.asString(i);
}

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
        const int v = valor.toInt(&ok);
        if (ok)
            q.setInt(nome, v);
        break;
    }
    case schema::Tipo::Data: {
        const QDate d = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
        ok = d.isValid();
        if (ok)
            q.setDate(nome, d);
        break;
    }
    case schema::Tipo::DataHora: {
        QDateTime d = QDateTime::fromString(valor, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!d.isValid())
            d = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy")).startOfDay();
        ok = d.isValid();
        if (ok)
            q.setDateTime(nome, d);
        break;
    }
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
    return (indice <= 5 && (h ? ate5Historico : ate5Principal).contains(nome))
        || (indice <= 11 && (h ? ate11Historico : ate11Principal).contains(nome))
        || (indice <= 14 && nome == QLatin1String("LPRAX058"));
}

} // namespace

bool GeraArquivos(db::Database &bd, db::Transaction &tr, schema::Base base, int indice, const QString &pasta,
                  QLabel *label, QProgressBar *gauge)
{
    const bool historico = base == schema::Base::Historico;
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
            const TTabelaCarga *t = BuscaTabelaCarga(nome);
            const int desde = historico ? t->desdeHistorico : t->desdePrincipal;
            if (indice < desde)
                continue;
            Passo(label, (historico ? QStringLiteral("Histórico: criando arquivo temporário - ")
                                    : QStringLiteral("Criando arquivo temporário - "))
                             + nome);
            const QList<TColunaArquivo> colunas = ColunasArquivo(nome, base);
            QStringList lista;
            for (const TColunaArquivo &c : colunas)
                lista << (ColunaNaVersao(c, indice) ? c.nome : QStringLiteral("'%1'").arg(c.constante));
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
            QStringList valores;
            for (; !q.eof(); q.next()) {
                valores.clear();
                for (int i = 0; i < colunas.size(); ++i)
                    valores << TextoValor(q, i, ColunaNaVersao(colunas[i], indice) ? colunas[i].coluna.tipo
                                                                                   : schema::Tipo::Texto);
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
        QStringList nomes, parametros;
        for (int i = 0; i < colunas.size(); ++i) {
            nomes << colunas[i].nome;
            parametros << QStringLiteral(":p%1").arg(i + 1);
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(nome, nomes.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")));
        const QString arquivo = pasta + nome + Extensao(base, true);
        try {
            if (tr.active())
                tr.commit();
            tr.start();
            db::Query q(&bd, &tr);
            q.setSql(sql);
            QCoreApplication::processEvents();
            if (QFile::exists(arquivo)) {
                TLeitorCarga leitor(arquivo, int(colunas.size()));
                QString erro;
                if (!leitor.abre(&erro))
                    throw db::Error(erro);
                QStringList valores;
                while (leitor.proxima(valores, &erro)) {
                    for (int i = 0; i < colunas.size(); ++i)
                        DefineParametro(q, QStringLiteral("p%1").arg(i + 1), valores[i], colunas[i].coluna.tipo);
                    q.exec();
                }
                // A damaged line fails the table: no part of it is loaded.
                if (!erro.isEmpty())
                    throw db::Error(erro);
                tr.commit();
                QFile::remove(arquivo);
            }
        } catch (const db::Error &e) {
            tr.rollback();
            GravaLogErroSql(local, arquivo, e.message(), sql);
            return false;
        }
        Avanca(gauge, ++visitadas, total);
    }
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

bool GeraArquivoCarga(QLabel *label, QProgressBar *gauge)
{
    const bool ok = carga::GeraArquivos(dmMain->ibDbMain, dmMain->ibtConsultas, schema::Base::Principal,
                                        IndiceVersaoBase, PastaTemporaria(), label, gauge);
    if (ok)
        Espera();
    return ok;
}

bool GeraArquivoCargaHistorico(QLabel *label, QProgressBar *gauge)
{
    const bool ok = carga::GeraArquivos(dmMain->ibDbHistorico, dmMain->ibtHistoricoUpd, schema::Base::Historico,
                                        IndiceVersaoBase, PastaTemporaria(), label, gauge);
    if (ok)
        Espera();
    return ok;
}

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
