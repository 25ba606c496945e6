// The synchronisation of a new or empty history base (process 5000900): the
// reference tables copied as they are, and, while the history holds no
// establishment, every registry table as open versions of one competence.
// Each table is committed once loaded, so a rerun after a failure copies
// only what is still missing.
#include "uDmHistorico.h"

#include "uCatalogoHistorico.h"
#include "uDmMain.h"
#include "uLogErro.h"
#include "uSchema.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QProgressBar>
#include <cmath>

namespace {

const char *const kReferencias[] = {
    "NPRAX001", "NPRAX002", "NPRAX003", "NPRAX004", "NPRAX005", "NPRAX006", "NPRAX007", "NPRAX008", "NPRAX009",
    "NPRAX010", "NPRAX011", "NPRAX012", "NPRAX013", "NPRAX014", "NPRAX015", "NPRAX016", "NPRAX017", "NPRAX018",
    "NPRAX019", "NPRAX020", "NPRAX021", "NPRAX022", "NPRAX023", "NPRAX024", "NPRAX025", "NPRAX026", "NPRAX027",
    "NPRAX028", "NPRAX029", "NPRAX030", "NPRAX031", "NPRAX032", "NPRAX033", "NPRAX035", "NPRAX036", "NPRAX037",
    "NPRAX038", "NPRAX040", "NPRAX041", "NPRAX044", "NPRAX046", "NPRAX047", "NPRAX049", "NPRAX050", "NPRAX051",
    "NPRAX052", "NPRAX053", "NPRAX054", "NPRAX055", "NPRAX056", "NPRAX057", "NPRAX058", "NPRAX059", "NPRAX061",
    "NPRAX069", "NPRAX070", "NPRAX099", "NPRAX100", "NPRAX101", "LPRAX062"};
constexpr int kTotalTabelas = 122;

// The registry tables whose row carries a STATUS of its own.
const char *const kComStatus[] = {"LPRAX002", "LPRAX004", "LPRAX005", "LPRAX006", "LPRAX007", "LPRAX008",
                                  "LPRAX009", "LPRAX012", "LPRAX013", "LPRAX014", "LPRAX015", "LPRAX018",
                                  "LPRAX019", "LPRAX020", "LPRAX021", "LPRAX027", "LPRAX032", "LPRAX034"};

void Rotulo(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

void Avanca(QProgressBar *gauge, int feitas)
{
    if (gauge)
        gauge->setValue(std::min(100, int(std::lround(feitas * 100.0 / kTotalTabelas))));
}

int Conta(db::Database &bd, const QString &tabela)
{
    db::Transaction t(&bd);
    t.start();
    db::Query q(&bd, &t);
    q.setSql(QStringLiteral("select count(*) from ") + tabela);
    q.open();
    const int n = q.asInt(0);
    q.close();
    t.commit();
    return n;
}

// Copies the rows of a main-base select into a history table, one prepared
// insert, in one history transaction committed when the table is whole.
// Rows whose key the history already holds are left as they are when
// `semRepetidos` (the small reference tables copied again).
void Copia(db::Database &main, db::Database &hist, const QString &tabela, const QStringList &colunas,
           const QString &select, const QStringList &extras, const QList<QVariant> &valoresExtras, bool semRepetidos,
           const QString &chaveUnica = QString())
{
    db::Transaction leitura(&main), escrita(&hist);
    leitura.start();
    escrita.start();
    try {
        db::Query origem(&main, &leitura);
        origem.setSql(select);
        db::Query destino(&hist, &escrita);
        QStringList todas = colunas + extras;
        QString sql = QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + todas.join(u',')
                      + QStringLiteral(") values (:") + todas.join(QStringLiteral(",:")) + u')';
        if (semRepetidos)
            sql = QStringLiteral("update or insert into ") + tabela + QStringLiteral(" (") + todas.join(u',')
                  + QStringLiteral(") values (:") + todas.join(QStringLiteral(",:")) + u')';
        destino.setSql(sql);
        QString ultima;
        for (origem.open(); !origem.eof(); origem.next()) {
            // A professional is copied once, whatever the rows his key has.
            if (!chaveUnica.isEmpty()) {
                const QString chave = origem.asString(chaveUnica);
                if (chave == ultima)
                    continue;
                ultima = chave;
            }
            for (int i = 0; i < colunas.size(); ++i)
                destino.setValue(colunas.at(i), origem.value(i));
            for (int i = 0; i < extras.size(); ++i)
                destino.setValue(extras.at(i), valoresExtras.at(i));
            destino.exec();
        }
        origem.close();
        escrita.commit();
        leitura.commit();
    } catch (...) {
        escrita.rollback();
        leitura.rollback();
        throw;
    }
}

QStringList ColunasDe(const QString &tabela, schema::Base base)
{
    QStringList nomes;
    if (const schema::Tabela *t = schema::BuscaTabela(tabela))
        for (const schema::Coluna &c : schema::ColunasNaBase(*t, base))
            nomes << QString::fromLatin1(c.nome);
    return nomes;
}

} // namespace

bool TdmHistorico::HistoricoNecessario()
{
    try {
        const int estabMain = Conta(m_main.ibDbMain, QStringLiteral("lprax004"));
        const int municipios = Conta(m_main.ibDbHistorico, QStringLiteral("nprax005"));
        const int estabHist = Conta(m_main.ibDbHistorico, QStringLiteral("lprax004"));
        return municipios == 0 || (estabMain > 0 && estabHist == 0);
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmHistorico - HistoricoNecessario - 001 - ") + e.message());
        return false;
    }
}

bool TdmHistorico::CopiaTabelasDominioHistorico(QLabel *label, QProgressBar *gauge)
{
    if (gauge) {
        gauge->setValue(0);
        gauge->show();
    }
    int feitas = 0;
    for (const char *nome : kReferencias) {
        const QString tabela = QString::fromLatin1(nome);
        try {
            const int existentes = Conta(m_main.ibDbHistorico, tabela);
            const bool pequena = (tabela == u"NPRAX018" && existentes <= 260) || (tabela == u"NPRAX019" && existentes <= 66);
            if (existentes == 0 || pequena) {
                Rotulo(label, QStringLiteral("Gravando histórico - ") + tabela);
                // Only the columns both bases hold travel.
                const QStringList principal = ColunasDe(tabela, schema::Base::Principal);
                QStringList colunas;
                for (const QString &c : ColunasDe(tabela, schema::Base::Historico))
                    if (principal.contains(c, Qt::CaseInsensitive))
                        colunas << c;
                // The rows a small table already holds stay; the others join them.
                Copia(m_main.ibDbMain, m_main.ibDbHistorico, tabela, colunas,
                      QStringLiteral("select ") + colunas.join(u',') + QStringLiteral(" from ") + tabela, {}, {},
                      existentes > 0);
            }
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmHistorico 1440 ") + tabela + u'\r' + e.message());
            return false;
        }
        Avanca(gauge, ++feitas);
    }
    return true;
}

bool TdmHistorico::CopiaTabelasHistorico(QLabel *label, const QString &competencia, QProgressBar *gauge)
{
    if (gauge) {
        gauge->setValue(0);
        gauge->show();
    }
    const QStringList extras = {QStringLiteral("CMPT_INI"), QStringLiteral("CMPT_FIM"), QStringLiteral("DT_HIST")};
    const QList<QVariant> valores = {competencia, QStringLiteral("999912"), QDate::currentDate()};
    int feitas = int(std::size(kReferencias));
    for (const TTabelaHistorico &t : TabelasHistorico()) {
        const QString tabela = QString::fromLatin1(t.nome);
        QStringList colunas = t.Colunas();
        colunas.removeAll(QStringLiteral("DT_VALIDACAO"));
        if (std::find_if(std::begin(kComStatus), std::end(kComStatus),
                         [&](const char *n) { return tabela == QLatin1String(n); })
                != std::end(kComStatus)
            && !colunas.contains(QStringLiteral("STATUS")))
            colunas << QStringLiteral("STATUS");
        Rotulo(label, QStringLiteral("Gravando histórico - ") + tabela);
        const bool prof = tabela == u"LPRAX018";
        try {
            Copia(m_main.ibDbMain, m_main.ibDbHistorico, tabela, colunas,
                  QStringLiteral("select ") + colunas.join(u',') + QStringLiteral(" from ") + tabela
                      + (prof ? QStringLiteral(" order by prof_id") : QString()),
                  extras, valores, false, prof ? QStringLiteral("PROF_ID") : QString());
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmHistorico 2698 ") + tabela + u'\r' + e.message());
            return false;
        }
        Avanca(gauge, ++feitas);
    }
    return true;
}

bool TdmHistorico::SincronizaHistorico(QLabel *label, QProgressBar *gauge)
{
    int estabMain = 0, estabHist = 0;
    QString competencia;
    try {
        estabMain = Conta(m_main.ibDbMain, QStringLiteral("lprax004"));
        estabHist = Conta(m_main.ibDbHistorico, QStringLiteral("lprax004"));
        db::Transaction t(&m_main.ibDbMain);
        t.start();
        db::Query q(&m_main.ibDbMain, &t);
        q.setSql(QStringLiteral("select competencia from volkhist where dt_geracao is null"));
        q.open();
        if (!q.eof())
            competencia = q.asString(0).trimmed();
        q.close();
        t.commit();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmHistorico - SincronizaHistorico - 002 - ") + e.message());
        return false;
    }
    if (!CopiaTabelasDominioHistorico(label, gauge))
        return false;
    if (estabMain == 0 || estabHist > 0)
        return true;
    if (competencia.isEmpty())
        competencia = QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyyMM"));
    const bool ok = CopiaTabelasHistorico(label, competencia, gauge);
    if (gauge)
        gauge->setValue(100);
    return ok;
}
