// The synchronisation of a new or empty history base (process 5000900): the
// reference tables copied as they are, and, while the history holds no
// establishment, every registry table as open versions of one competence.
// Each table travels through a transfer file (the table's name with ".DEL")
// in this process's own temporary folder: its rows are written there from
// the main base, then loaded into the history with one prepared insert.
// Each table is committed once loaded, so a rerun after a failure copies
// only what is still missing.
#include "uDmHistorico.h"

#include "uCatalogoHistorico.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uLogErro.h"
#include "uSchema.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <functional>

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

// The part of the gauge the table copies fill: all of it, or what the
// rebuilding of the keys before them leaves.
struct TFaixa {
    int inicio = 0;
    int fim = 100;
};
TFaixa g_faixa;

// The gauge after `feitas` tables of the copies (a fraction: the rows of
// the table being loaded count too).
void Avanca(QProgressBar *gauge, double feitas)
{
    if (gauge) {
        const double parte = std::clamp(feitas / kTotalTabelas, 0.0, 1.0);
        const int valor = g_faixa.inicio + int(std::lround(parte * (g_faixa.fim - g_faixa.inicio)));
        if (valor != gauge->value())
            gauge->setValue(valor);
    }
    QCoreApplication::processEvents();
}

// Every so many rows loaded the gauge moves and the window answers.
constexpr int kLinhasPorAvanco = 500;

// The gauge full for a moment before the window goes on.
void Conclui(QProgressBar *gauge)
{
    if (!gauge)
        return;
    gauge->setValue(100);
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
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

QStringList ColunasDe(const QString &tabela, schema::Base base)
{
    QStringList nomes;
    if (const schema::Tabela *t = schema::BuscaTabela(tabela))
        for (const schema::Coluna &c : schema::ColunasNaBase(*t, base))
            nomes << QString::fromLatin1(c.nome);
    return nomes;
}

} // namespace

// --- The transfer file ---
//
// One line a row, one field a column, fields parted by tabs. A text that
// holds a tab, a line break or a backslash has them written as "\t", "\n",
// "\r" and "\\", so that no value can shift the fields of its row, and a
// null is "\N", so that it stays apart from an empty text. Dates and times
// are written as the server reads them back, to the millisecond.
namespace transferencia {

const QString kNulo = QStringLiteral("\\N");

QString Escapa(const QString &texto)
{
    QString saida;
    saida.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
        case '\\': saida += QStringLiteral("\\\\"); break;
        case '\t': saida += QStringLiteral("\\t"); break;
        case '\n': saida += QStringLiteral("\\n"); break;
        case '\r': saida += QStringLiteral("\\r"); break;
        default: saida += c;
        }
    }
    return saida;
}

QString Desescapa(const QString &campo)
{
    if (!campo.contains(u'\\'))
        return campo;
    QString saida;
    saida.reserve(campo.size());
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const QChar c = campo.at(i);
        if (c != u'\\' || i + 1 == campo.size()) {
            saida += c;
            continue;
        }
        const QChar d = campo.at(++i);
        saida += d == u't' ? QChar(u'\t') : d == u'n' ? QChar(u'\n') : d == u'r' ? QChar(u'\r') : d;
    }
    return saida;
}

QString Campo(const db::Query &q, int i)
{
    if (q.isNull(i))
        return kNulo;
    // Scaled numbers as their exact decimal text.
    if (q.fieldInfo(i).scale < 0)
        return q.asString(i);
    const QVariant v = q.value(i);
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 17);
    default: return Escapa(v.toString());
    }
}

// Writes the rows of `select` on the main base into `arquivo`, aside under a
// temporary name renamed when whole, and returns how many it wrote. Throws
// db::Error on a failed read or file.
int Grava(db::Database &main, const QString &select, const QString &arquivo)
{
    int linhas = 0;
    const QString aparte = arquivo + QStringLiteral(".tmp");
    QFile::remove(aparte);
    QFile f(aparte);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw db::Error(QStringLiteral("não foi possível criar ") + QDir::toNativeSeparators(aparte) + QStringLiteral(": ")
                        + f.errorString());
    db::Transaction leitura(&main);
    try {
        leitura.start();
        db::Query q(&main, &leitura);
        q.setSql(select);
        QTextStream saida(&f);
        saida.setEncoding(QStringConverter::Utf8);
        for (q.open(); !q.eof(); q.next()) {
            for (int i = 0; i < q.fieldCount(); ++i) {
                if (i)
                    saida << u'\t';
                saida << Campo(q, i);
            }
            saida << u'\n';
            if (++linhas % kLinhasPorAvanco == 0)
                QCoreApplication::processEvents();
        }
        q.close();
        leitura.commit();
        saida.flush();
        if (saida.status() != QTextStream::Ok || !f.flush())
            throw db::Error(QStringLiteral("falha ao gravar ") + QDir::toNativeSeparators(aparte));
        f.close();
    } catch (...) {
        leitura.rollback();
        f.close();
        QFile::remove(aparte);
        throw;
    }
    QFile::remove(arquivo);
    if (!QFile::rename(aparte, arquivo)) {
        QFile::remove(aparte);
        throw db::Error(QStringLiteral("não foi possível renomear ") + QDir::toNativeSeparators(aparte));
    }
    return linhas;
}

// Each line of the file split into its fields, as written.
using TLinha = QStringList;

void Le(const QString &arquivo, const std::function<void(TLinha &)> &linha)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("não foi possível abrir ") + QDir::toNativeSeparators(arquivo) + QStringLiteral(": ")
                        + f.errorString());
    QTextStream entrada(&f);
    entrada.setEncoding(QStringConverter::Utf8);
    QString texto;
    while (entrada.readLineInto(&texto)) {
        TLinha campos = texto.split(u'\t');
        linha(campos);
    }
}

// Rewrites the file with the lines `filtro` keeps (and as it leaves them),
// aside and renamed when whole.
void Reescreve(const QString &arquivo, const std::function<bool(TLinha &)> &filtro)
{
    const QString aparte = arquivo + QStringLiteral(".tmp");
    {
        QFile f(aparte);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw db::Error(QStringLiteral("não foi possível criar ") + QDir::toNativeSeparators(aparte));
        QTextStream saida(&f);
        saida.setEncoding(QStringConverter::Utf8);
        Le(arquivo, [&](TLinha &campos) {
            if (filtro(campos))
                saida << campos.join(u'\t') << u'\n';
        });
        saida.flush();
        if (saida.status() != QTextStream::Ok || !f.flush()) {
            f.close();
            QFile::remove(aparte);
            throw db::Error(QStringLiteral("falha ao gravar ") + QDir::toNativeSeparators(aparte));
        }
    }
    QFile::remove(arquivo);
    if (!QFile::rename(aparte, arquivo)) {
        QFile::remove(aparte);
        throw db::Error(QStringLiteral("não foi possível renomear ") + QDir::toNativeSeparators(aparte));
    }
}

// Inserts the file's rows into `tabela` of the history with one prepared
// statement in `escrita`: `colunas` take the file's fields in order, and
// `extras` the same values on every row. A line whose field count differs
// from the columns' is a damaged file. `avanco`, when given, is told every
// so many rows how many are in.
void Carrega(db::Database &hist, db::Transaction &escrita, const QString &tabela, const QStringList &colunas,
             const QList<schema::Tipo> &tipos, const QStringList &extras, const QList<QVariant> &valoresExtras,
             bool substitui, const QString &arquivo, const std::function<void(int)> &avanco = {})
{
    int linhas = 0;
    const QStringList todas = colunas + extras;
    db::Query destino(&hist, &escrita);
    destino.setSql((substitui ? QStringLiteral("update or insert into ") : QStringLiteral("insert into ")) + tabela
                   + QStringLiteral(" (") + todas.join(u',') + QStringLiteral(") values (:") + todas.join(QStringLiteral(",:"))
                   + u')');
    destino.prepare();
    for (int i = 0; i < extras.size(); ++i)
        destino.setValue(extras.at(i), valoresExtras.at(i));
    Le(arquivo, [&](TLinha &campos) {
        if (campos.size() != colunas.size())
            throw db::Error(QStringLiteral("linha com %1 campos em vez de %2 em ").arg(campos.size()).arg(colunas.size())
                            + QDir::toNativeSeparators(arquivo));
        for (int i = 0; i < colunas.size(); ++i) {
            const QString &campo = campos.at(i);
            const QString &coluna = colunas.at(i);
            if (campo == kNulo) {
                destino.setNull(coluna);
                continue;
            }
            switch (tipos.at(i)) {
            case schema::Tipo::Inteiro: {
                bool ok = false;
                const qint64 n = campo.toLongLong(&ok);
                if (ok)
                    destino.setInt64(coluna, n);
                else
                    destino.setNumeric(coluna, campo);
                break;
            }
            case schema::Tipo::Data: {
                const QDate d = QDate::fromString(campo, QStringLiteral("yyyy-MM-dd"));
                if (!d.isValid())
                    throw db::Error(QStringLiteral("data inválida em ") + coluna + QStringLiteral(": ") + campo);
                destino.setDate(coluna, d);
                break;
            }
            case schema::Tipo::DataHora: {
                const QDateTime d = QDateTime::fromString(campo, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
                if (!d.isValid())
                    throw db::Error(QStringLiteral("data e hora inválidas em ") + coluna + QStringLiteral(": ") + campo);
                destino.setDateTime(coluna, d);
                break;
            }
            default:
                destino.setText(coluna, Desescapa(campo));
            }
        }
        destino.exec();
        if (avanco && ++linhas % kLinhasPorAvanco == 0)
            avanco(linhas);
    });
}

} // namespace transferencia

namespace {

// The types of the columns as the main base declares them (text for a
// column it does not declare).
QList<schema::Tipo> TiposDe(const QString &tabela, const QStringList &colunas)
{
    QList<schema::Tipo> tipos;
    const schema::Tabela *t = schema::BuscaTabela(tabela);
    for (const QString &nome : colunas) {
        schema::Tipo tipo = schema::Tipo::Texto;
        if (t)
            for (const schema::Coluna &c : schema::ColunasNaBase(*t, schema::Base::Principal))
                if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
                    tipo = c.tipo;
        tipos << tipo;
    }
    return tipos;
}

QString ArquivoTransferencia(const TdmMain &main, const QString &tabela)
{
    return QDir(main.RetornaPastaTemporaria()).filePath(tabela.toUpper() + QStringLiteral(".DEL"));
}

// Removes the transfer file when the table is done with, loaded or not.
struct Descarta {
    QString arquivo;
    ~Descarta()
    {
        QFile::remove(arquivo);
        QFile::remove(arquivo + QStringLiteral(".tmp"));
    }
};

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
    if (gauge)
        gauge->show();
    Avanca(gauge, 0);
    db::Transaction escrita(&m_main.ibDbHistorico);
    try {
        escrita.start();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmHistorico - CopiaTabelasDominioHistorico - 001 - ") + e.message());
        return false;
    }
    int feitas = 0;
    for (const char *nome : kReferencias) {
        const QString tabela = QString::fromLatin1(nome);
        int existentes = 0;
        try {
            existentes = Conta(m_main.ibDbHistorico, tabela);
        } catch (const db::Error &e) {
            escrita.rollback();
            GravaLogErro(QStringLiteral("uDmHistorico - CopiaTabelasDominioHistorico - 002 - ") + tabela + u' '
                         + e.message());
            return false;
        }
        const bool pequena = (tabela == u"NPRAX018" && existentes <= 260) || (tabela == u"NPRAX019" && existentes <= 66);
        if (existentes == 0 || pequena) {
            // Only the columns both bases hold travel.
            const QStringList principal = ColunasDe(tabela, schema::Base::Principal);
            QStringList colunas;
            for (const QString &c : ColunasDe(tabela, schema::Base::Historico))
                if (principal.contains(c, Qt::CaseInsensitive))
                    colunas << c;
            const Descarta arquivo{ArquivoTransferencia(m_main, tabela)};
            Rotulo(label, QStringLiteral("Selecionando registros - ") + tabela);
            int linhas = 0;
            try {
                linhas = transferencia::Grava(m_main.ibDbMain,
                                              QStringLiteral("select ") + colunas.join(u',') + QStringLiteral(" from ")
                                                  + tabela,
                                              arquivo.arquivo);
            } catch (const db::Error &e) {
                escrita.rollback();
                GravaLogErro(QStringLiteral("uDmHistorico 1421 ") + tabela + e.message());
                return false;
            }
            Rotulo(label, QStringLiteral("Gravando histórico - ") + tabela);
            try {
                // The rows a small table already holds are replaced by the
                // main base's, and the others join them.
                transferencia::Carrega(m_main.ibDbHistorico, escrita, tabela, colunas, TiposDe(tabela, colunas), {},
                                       {}, existentes > 0, arquivo.arquivo, [&](int feitasLinhas) {
                                           Avanca(gauge, feitas + double(feitasLinhas) / std::max(1, linhas));
                                       });
                escrita.commitRetaining();
            } catch (const db::Error &e) {
                escrita.rollback();
                GravaLogErro(QStringLiteral("uDmHistorico 1440 ") + tabela + u'\r' + e.message());
                return false;
            }
        }
        Avanca(gauge, ++feitas);
    }
    try {
        escrita.commit();
    } catch (const db::Error &e) {
        escrita.rollback();
        GravaLogErro(QStringLiteral("uDmHistorico - CopiaTabelasDominioHistorico - 003 - ") + e.message());
        return false;
    }
    return true;
}

bool TdmHistorico::CopiaTabelasHistorico(QLabel *label, const QString &competencia, QProgressBar *gauge)
{
    if (gauge)
        gauge->show();
    const QStringList extras = {QStringLiteral("CMPT_INI"), QStringLiteral("CMPT_FIM"), QStringLiteral("DT_HIST")};
    const QList<QVariant> valores = {competencia, QStringLiteral("999912"), QDate::currentDate()};
    db::Transaction escrita(&m_main.ibDbHistorico);
    try {
        escrita.start();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmHistorico - CopiaTabelasHistorico - 001 - ") + e.message());
        return false;
    }
    // The establishments go last: the history holds establishments only
    // once every other registry table is in, so that a copy that failed
    // half way is due again, and its rerun copies the tables still empty.
    QList<const TTabelaHistorico *> ordem;
    const TTabelaHistorico *estabelecimentos = nullptr;
    for (const TTabelaHistorico &t : TabelasHistorico()) {
        if (QLatin1String(t.nome) == u"LPRAX004")
            estabelecimentos = &t;
        else
            ordem << &t;
    }
    if (estabelecimentos)
        ordem << estabelecimentos;
    int feitas = int(std::size(kReferencias));
    Avanca(gauge, feitas);
    for (const TTabelaHistorico *pt : std::as_const(ordem)) {
        const TTabelaHistorico &t = *pt;
        const QString tabela = QString::fromLatin1(t.nome);
        int existentes = 0;
        try {
            existentes = Conta(m_main.ibDbHistorico, tabela);
        } catch (const db::Error &e) {
            escrita.rollback();
            GravaLogErro(QStringLiteral("uDmHistorico 2551 ") + tabela + u'\r' + e.message());
            return false;
        }
        if (existentes > 0) {
            Avanca(gauge, ++feitas);
            continue;
        }
        QStringList colunas = t.Colunas();
        colunas.removeAll(QStringLiteral("DT_VALIDACAO"));
        if (std::find_if(std::begin(kComStatus), std::end(kComStatus),
                         [&](const char *n) { return tabela == QLatin1String(n); })
                != std::end(kComStatus)
            && !colunas.contains(QStringLiteral("STATUS")))
            colunas << QStringLiteral("STATUS");
        const bool prof = tabela == u"LPRAX018";
        const Descarta arquivo{ArquivoTransferencia(m_main, tabela)};
        Rotulo(label, QStringLiteral("Selecionando registros - ") + tabela);
        int linhas = 0;
        try {
            linhas = transferencia::Grava(m_main.ibDbMain,
                                 QStringLiteral("select ") + colunas.join(u',') + QStringLiteral(" from ") + tabela
                                     + (prof ? QStringLiteral(" order by prof_id") : QString()),
                                 arquivo.arquivo);
        } catch (const db::Error &e) {
            escrita.rollback();
            GravaLogErro(QStringLiteral("uDmHistorico 2551 ") + tabela + u'\r' + e.message());
            return false;
        }
        Rotulo(label, QStringLiteral("Gravando histórico - ") + tabela);
        try {
            if (prof) {
                // A professional is copied once, whatever the rows his key has.
                QString ultimo;
                bool primeira = true;
                transferencia::Reescreve(arquivo.arquivo, [&](transferencia::TLinha &campos) {
                    const QString chave = campos.value(0);
                    const bool nova = primeira || chave != ultimo;
                    primeira = false;
                    ultimo = chave;
                    return nova;
                });
            } else if (tabela == u"LPRAX043") {
                // The other workload of a member is never left without a value.
                const int i = colunas.indexOf(QStringLiteral("CGHORAOUTR"));
                if (i >= 0)
                    transferencia::Reescreve(arquivo.arquivo, [i](transferencia::TLinha &campos) {
                        if (i < campos.size()
                            && (campos.at(i).isEmpty() || campos.at(i) == transferencia::kNulo))
                            campos[i] = QStringLiteral("0");
                        return true;
                    });
            }
            transferencia::Carrega(m_main.ibDbHistorico, escrita, tabela, colunas, TiposDe(tabela, colunas), extras,
                                   valores, false, arquivo.arquivo, [&](int feitasLinhas) {
                                       Avanca(gauge, feitas + double(feitasLinhas) / std::max(1, linhas));
                                   });
            escrita.commitRetaining();
        } catch (const db::Error &e) {
            escrita.rollback();
            GravaLogErro(QStringLiteral("uDmHistorico 2698 ") + tabela + u'\r' + e.message());
            return false;
        }
        Avanca(gauge, ++feitas);
    }
    try {
        escrita.commit();
    } catch (const db::Error &e) {
        escrita.rollback();
        GravaLogErro(QStringLiteral("uDmHistorico - CopiaTabelasHistorico - 002 - ") + e.message());
        return false;
    }
    return true;
}

QString TdmHistorico::CompetenciaSincronizacao(const QString &aberta, const QDate &hoje)
{
    if (!aberta.trimmed().isEmpty())
        return aberta.trimmed();
    return hoje.addMonths(-1).toString(QStringLiteral("yyyyMM"));
}

bool TdmHistorico::SincronizaHistorico(QLabel *label, QProgressBar *gauge)
{
    // A main base without establishments (a new installation, a base about
    // to be loaded) gets its keys and indexes, and the history's, rebuilt
    // first; a step that fails stops the synchronisation.
    const bool semEstabelecimentos = dmConsultas ? dmConsultas->BaseSemEstabelecimentos() : false;
    // The keys rebuilt take the first part of the gauge, a step at a time;
    // the table copies the rest.
    constexpr int kParteChaves = 40;
    struct Restaura {
        ~Restaura() { g_faixa = TFaixa{}; }
    } restaura;
    g_faixa = TFaixa{semEstabelecimentos ? kParteChaves : 0, 100};
    if (gauge) {
        gauge->setRange(0, 100);
        gauge->setValue(0);
        gauge->show();
    }
    if (semEstabelecimentos) {
        struct Passo {
            const char *texto;
            std::function<bool()> roda;
        };
        const Passo passos[] = {
            {"Aguarde : Criando chaves primárias...",
             [this] { return m_main.ExcluiFKs() && m_main.ExcluiPKs() && m_main.CriaPKs(); }},
            {"Aguarde : Criando chaves de referência...", [this] { return m_main.CriaFKs(); }},
            {"Aguarde : Criando índices...", [this] { return m_main.RecriaIDXs(); }},
            {"Aguarde : Criando chaves primárias - histórico...", [this] { return m_main.RecriaPKsH(); }},
            {"Aguarde : Criando índices - histórico...", [this] { return m_main.RecriaIDXsH(); }},
        };
        int passo = 0;
        for (const Passo &p : passos) {
            Rotulo(label, QString::fromUtf8(p.texto));
            bool ok = false;
            try {
                ok = p.roda();
            } catch (const std::exception &) {
                GravaLogErro(QStringLiteral("uDmHistorico - SincronizaHistorico - 001 - Erro ao recriar índices"));
                continue;
            }
            if (!ok)
                return false;
            ++passo;
            if (gauge)
                gauge->setValue(kParteChaves * passo / int(std::size(passos)));
            QCoreApplication::processEvents();
        }
    }

    int estabMain = 0, estabHist = 0;
    QString aberta;
    try {
        estabMain = Conta(m_main.ibDbMain, QStringLiteral("lprax004"));
        estabHist = Conta(m_main.ibDbHistorico, QStringLiteral("lprax004"));
        db::Transaction t(&m_main.ibDbMain);
        t.start();
        db::Query q(&m_main.ibDbMain, &t);
        q.setSql(QStringLiteral("select competencia from volkhist where dt_geracao is null"));
        q.open();
        if (!q.eof())
            aberta = q.asString(0).trimmed();
        q.close();
        t.commit();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmHistorico - SincronizaHistorico - 002 - ") + e.message());
        return false;
    }
    if (!CopiaTabelasDominioHistorico(label, gauge))
        return false;
    if (estabMain > 0 && estabHist == 0
        && !CopiaTabelasHistorico(label, CompetenciaSincronizacao(aberta, QDate::currentDate()), gauge))
        return false;
    // Full once every copy is in, not between them.
    Conclui(gauge);
    return true;
}
