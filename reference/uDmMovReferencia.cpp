// The frame of the reference-base imports: the work folder, the emptying of
// a table, the catalogue stamp, the line count, the one reading loop and the
// transaction that holds a whole base.
#include "uLeituraReferencia.h"

#include "Cp1252.h"
#include "uCriptografia.h"
#include "uDmMain.h"
#include "uDmMovInterno.h"
#include "uLogErro.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

#include <cmath>
#include <set>

namespace referencia {

namespace {

// Repainting after every one of a million lines would cost more than the
// lines: the progress is refreshed a few times a second instead.
constexpr qint64 kIntervaloProgressoMs = 40;

// One clock serves the whole program: MostraTitulo restarts it and MostraProgresso measures
// against it, so the refresh limit holds across files and not per file.
QElapsedTimer &RelogioProgresso()
{
    static QElapsedTimer relogio;
    return relogio;
}

} // namespace

// Handling the pending events is what lets the text appear while the caller keeps this thread
// busy; other queued events, user input included, run here too. A null label still gets the events
// handled.
void MostraTexto(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

void MostraTitulo(QLabel *label, QProgressBar *gauge, const QString &titulo)
{
    if (gauge) {
        gauge->setValue(0);
        gauge->setVisible(true);
    }
    MostraTexto(label, titulo);
    // Starting the clock here keeps the title on screen for at least one interval before an
    // unforced progress text can replace it.
    RelogioProgresso().start();
}

// A call that comes too soon after the last refresh returns without touching the label, the bar or
// the events. With sempre the refresh is unconditional, which the end of a file needs so that its
// final count is shown.
void MostraProgresso(QLabel *label, QProgressBar *gauge, const QString &titulo, int feitos, int total, bool sempre)
{
    QElapsedTimer &relogio = RelogioProgresso();
    // Before the first start the clock is not valid, and the call goes through instead of reading
    // an elapsed time that means nothing.
    if (!sempre && relogio.isValid() && relogio.elapsed() < kIntervaloProgressoMs)
        return;
    relogio.start();
    // The sum is done in double because feitos * 100 would overflow an int past some 21 million
    // lines. For example, 250 of 1000 gives 25. A total of zero leaves the bar as it is, avoiding
    // the division.
    if (gauge && total > 0)
        gauge->setValue(int(std::nearbyint(double(feitos) * 100.0 / double(total))));
    if (label)
        label->setText(titulo + QStringLiteral(" ( ") + QString::number(feitos) + QStringLiteral(" de ")
                       + QString::number(total) + QStringLiteral(" registros )"));
    QCoreApplication::processEvents();
}

// Fills the description that CarregaArquivoReferencia works from; the callbacks are left for the
// caller to set. Only the address of the layout is kept, so the layout must outlive the result.
TdmMov::TLeituraReferencia Leitura(const char *arquivo, const TLayout &layout, const char *titulo, const char *rotina,
                                   const char *local, bool tracoFinal, bool cabecalho)
{
    TdmMov::TLeituraReferencia l;
    l.arquivo = QString::fromLatin1(arquivo);
    l.layout = &layout;
    l.pulaCabecalho = cabecalho;
    l.titulo = QStringLiteral("Carregando arquivo : ") + QString::fromUtf8(titulo);
    // Log messages are appended straight to this prefix, so it carries its own separator: with
    // rotina X and local 001 it ends in "X - 001 - ", or in "X - 001 " without tracoFinal.
    l.prefixo = QStringLiteral("uDmMov - ") + QLatin1String(rotina) + QStringLiteral(" - ") + QLatin1String(local)
                + (tracoFinal ? QStringLiteral(" - ") : QStringLiteral(" "));
    return l;
}

} // namespace referencia

namespace {

// The tables the reference imports empty: only these are ever named in a
// deletion.
const std::set<QString> &TabelasReferencia()
{
    // The names are kept in lower case because ExcluiTabela lowers its argument before looking it
    // up; an entry with a capital would never match.
    static const std::set<QString> tabelas = {
        QStringLiteral("nprax068"), QStringLiteral("tprax004"), QStringLiteral("nprax071"),
        QStringLiteral("nprax078"), QStringLiteral("nprax075"), QStringLiteral("nprax077"),
        QStringLiteral("nprax089"), QStringLiteral("nprax096"), QStringLiteral("nprax097"),
        QStringLiteral("nprax076"), QStringLiteral("nprax104"), QStringLiteral("lprax060"),
        QStringLiteral("lprax048"), QStringLiteral("lprax063"), QStringLiteral("nprax083"),
        QStringLiteral("nprax084"), QStringLiteral("lprax049"), QStringLiteral("lprax050"),
        QStringLiteral("lprax057"), QStringLiteral("nprax082"), QStringLiteral("nprax088"),
        QStringLiteral("lprax061"), QStringLiteral("lprax062"), QStringLiteral("nprax073"),
        QStringLiteral("nprax101"), QStringLiteral("trprax07"), QStringLiteral("trprax08"),
        QStringLiteral("lprax070"), QStringLiteral("nprax081"),
        QStringLiteral("nprax086"), QStringLiteral("nprax087")};
    return tabelas;
}

} // namespace

// Looks for the exact name first and then ignores case. When neither is found the exact path is
// returned all the same, so the caller fails on opening it and can log the path that was expected.
QString TdmMov::ArquivoReferencia(const QString &nome) const
{
    const QDir pasta(m_pastaTrabalho);
    const QString exato = pasta.filePath(nome);
    if (QFileInfo::exists(exato))
        return exato;
    // Files unpacked from an archive keep the case their maker gave them.
    const QStringList arquivos = pasta.entryList(QDir::Files);
    for (const QString &a : arquivos) {
        if (a.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(a);
    }
    return exato;
}

// A file that does not exist has no valid modification time and gives an empty text.
QString TdmMov::DataArquivoReferencia(const QString &nome) const
{
    return QFileInfo(ArquivoReferencia(nome)).lastModified().toString(QStringLiteral("dd/MM/yyyy"));
}

// Returns -1 when the file cannot be opened or read, which callers tell apart from a count by
// testing for a negative value. The whole file is held in memory while it is counted.
int TdmMov::ContaLinhasArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    // A read that fails midway still returns the bytes obtained so far, and counting those would
    // give a total that is too low.
    if (f.error() != QFileDevice::NoError)
        return -1;
    return referencia::TArquivoTexto::ContaLinhas(bytes);
}

// Works in two ways: inside a running load the deletion joins that load's transaction, and outside
// one it opens and ends its own. It returns false, with the reason logged, instead of throwing a
// db::Error.
bool TdmMov::ExcluiTabela(const QString &tabela)
{
    const QString nome = tabela.toLower();
    const QString tag = QStringLiteral("uDmMov - ExcluiTabela - 001 - ") + tabela + QStringLiteral(" - ");
    QCoreApplication::processEvents();
    // A table name cannot be bound as a parameter and is joined to the SQL text below, so it has
    // to pass this list first.
    if (!TabelasReferencia().count(nome)) {
        GravaLogErro(tag + QStringLiteral("tabela fora das bases de referência"));
        return false;
    }
    auto exclui = [&] {
        try {
            qryReferencia.setDatabase(&dmMain->ibDbMain);
            qryReferencia.setTransaction(&dmMain->ibtUpdates);
            qryReferencia.setSql(QStringLiteral("delete from ") + nome);
            qryReferencia.exec();
            return true;
        } catch (const db::Error &e) {
            GravaLogErro(tag + e.message());
            return false;
        }
    };
    // The transaction belongs to ExecutaCargaReferencia here; ending it at this point would
    // separate the deletion from the inserts that follow, and a failed load could no longer bring
    // the old rows back.
    if (m_cargaReferencia)
        return exclui();
    movimento::Gravacao gravacao(true);
    if (!gravacao.Pronta()) {
        GravaLogErro(tag + QStringLiteral("a transação não pôde ser iniciada"));
        return false;
    }
    return gravacao.Encerra(exclui(), tag);
}

// Stamps an existing catalogue row with the file's date and the current period. It opens its own
// transaction, so the importers call it after ExecutaCargaReferencia has ended the load's.
bool TdmMov::Grava_CPRAX001(const QString &codigo, const QString &data)
{
    const QString tag = QStringLiteral("uDmMov - Grava_CPRAX001 - 001 ");
    movimento::Gravacao gravacao(true);
    if (!gravacao.Pronta()) {
        GravaLogErro(tag + QStringLiteral("a transação não pôde ser iniciada"));
        return false;
    }
    bool ok = true;
    try {
        // Stays empty when dmConsultas is null; the update still runs.
        QString competencia;
        if (dmConsultas)
            dmConsultas->BuscaCompetenciaAtual(false, competencia);
        db::Query q(&dmMain->ibDbMain, &dmMain->ibtUpdates);
        q.setSql(QStringLiteral("update cprax001 set dt_ultima_atualizacao = :dt_ultima_atualizacao, "
                                "cmpt_ultima_atualizacao = :cmpt_ultima_atualizacao "
                                "where codigo_arquivo = :codigo_arquivo"));
        // Date and period are stored as CriptografaTexto returns them, while the code goes in as
        // it is because it has to match the key in the where clause.
        q.setText(QStringLiteral("dt_ultima_atualizacao"), CriptografaTexto(data));
        q.setText(QStringLiteral("cmpt_ultima_atualizacao"), CriptografaTexto(competencia));
        q.setText(QStringLiteral("codigo_arquivo"), codigo);
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    return gravacao.Encerra(ok, tag);
}

// Runs carga in one transaction, so that a base is replaced whole or not at all. A nested call
// finds the flag set and just runs its carga: the outer call keeps the transaction, the exceptions
// and the final result.
bool TdmMov::ExecutaCargaReferencia(const QString &rotina, const std::function<bool()> &carga)
{
    const QString tag = QStringLiteral("uDmMov - ") + rotina + QStringLiteral(" - ");
    if (m_cargaReferencia)
        return carga();
    movimento::Gravacao gravacao(true);
    if (!gravacao.Pronta()) {
        GravaLogErro(tag + QStringLiteral("a transação não pôde ser iniciada"));
        return false;
    }
    // Must be set before carga runs, since ExcluiTabela and nested loads read it to know that a
    // transaction is already open.
    m_cargaReferencia = true;
    m_excluiAposCarga.clear();
    bool ok = false;
    // Nothing that goes wrong inside a load leaves its transaction running:
    // it is logged and the whole base rolled back.
    try {
        ok = carga();
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
    } catch (const std::exception &e) {
        GravaLogErro(tag + QString::fromLocal8Bit(e.what()));
    }
    // Cleared on success and after a caught exception alike; left set, the next load would run
    // without opening a transaction.
    m_cargaReferencia = false;
    qryReferencia.close();
    // The result is taken again from Encerra because ending the transaction can fail even after
    // every row went in.
    ok = gravacao.Encerra(ok, tag);
    // The source files go only once the load has ended well, so after a failure they are still
    // there for another attempt.
    if (ok) {
        for (const QString &arquivo : std::as_const(m_excluiAposCarga))
            QFile::remove(arquivo);
    }
    m_excluiAposCarga.clear();
    return ok;
}

// Reads one file line by line and hands each line to leitura.grava or, without it, to the insert
// built from the layout; one of the two must be set. feitos belongs to the caller and goes on
// counting across files. The rows become permanent only when the surrounding transaction ends.
bool TdmMov::CarregaArquivoReferencia(const TLeituraReferencia &leitura, QLabel *label, QProgressBar *gauge,
                                      int &feitos, int total)
{
    const QString caminho = ArquivoReferencia(leitura.arquivo);
    referencia::TArquivoTexto arquivo;
    if (!arquivo.Abre(caminho)) {
        GravaLogErro(leitura.prefixo + QStringLiteral("Arquivo não encontrado: ") + caminho);
        return false;
    }
    QStringList nomes;
    // The statement is set once per file, and only its parameters change from line to line.
    if (leitura.layout) {
        nomes = referencia::NomesParametros(*leitura.layout);
        qryReferencia.setDatabase(&dmMain->ibDbMain);
        qryReferencia.setTransaction(&dmMain->ibtUpdates);
        qryReferencia.setSql(referencia::SqlInsercao(*leitura.layout));
    }
    bool primeira = true;
    QString linha;
    while (arquivo.Proxima(linha)) {
        // The header is not stored but still counts as done, because total was taken from all the
        // lines of the file.
        if (primeira && leitura.pulaCabecalho) {
            primeira = false;
            referencia::MostraProgresso(label, gauge, leitura.titulo, ++feitos, total, false);
            continue;
        }
        primeira = false;
        // Lines dropped here do not advance feitos, so the final count can stay below total.
        if (leitura.pula && leitura.pula(linha))
            continue;
        // The current line is discarded and the next one stored in its place, without going
        // through pula again. If the file ends there, the loop stops and the load still counts as
        // good.
        if (leitura.trocaPelaProxima && leitura.trocaPelaProxima(linha) && !arquivo.Proxima(linha))
            break;
        if (leitura.grava) {
            // A refusal by the callback ends the file at once; nothing is logged here.
            if (!leitura.grava(linha))
                return false;
        } else {
            try {
                referencia::DefineParametros(qryReferencia, *leitura.layout, nomes, linha);
                qryReferencia.exec();
            } catch (const db::Error &e) {
                GravaLogErro(leitura.prefixo + e.message());
                return false;
            }
        }
        referencia::MostraProgresso(label, gauge, leitura.titulo, ++feitos, total, false);
    }
    referencia::MostraProgresso(label, gauge, leitura.titulo, feitos, total, true);
    return true;
}

// For a single file: its own line count is the total and the progress starts from zero.
bool TdmMov::CarregaArquivoReferencia(const TLeituraReferencia &leitura, QLabel *label, QProgressBar *gauge)
{
    const int total = ContaLinhasArquivo(ArquivoReferencia(leitura.arquivo));
    if (total < 0) {
        GravaLogErro(leitura.prefixo + QStringLiteral("Arquivo não encontrado: ") + leitura.arquivo);
        return false;
    }
    int feitos = 0;
    return CarregaArquivoReferencia(leitura, label, gauge, feitos, total);
}

// Runs the readers in order inside one transaction, so the first that fails undoes the work of
// those before it. An empty codigo means that no catalogue row is stamped.
bool TdmMov::ExecutaLeitores(const QString &rotina, const QList<TLeitorReferencia> &leitores, QLabel *label,
                             QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral,
                             const QString &codigo, const QString &arquivoData)
{
    if (usaGeral && gaugeGeral) {
        gaugeGeral->setValue(0);
        gaugeGeral->setVisible(true);
    }
    // Taken before the load, because a load that succeeds may remove its files and the date would
    // then come out empty.
    const QString data = codigo.isEmpty() ? QString() : DataArquivoReferencia(arquivoData);
    const bool ok = ExecutaCargaReferencia(rotina, [&] {
        for (qsizetype i = 0; i < leitores.size(); ++i) {
            if (!(this->*leitores[i])(label, gaugeArquivo))
                return false;
            // With three readers the bar goes to 33, 67 and 100.
            if (usaGeral && gaugeGeral)
                gaugeGeral->setValue(i + 1 == leitores.size()
                                         ? 100
                                         : int(std::nearbyint(double(i + 1) * 100.0 / double(leitores.size()))));
        }
        return true;
    });
    if (!ok)
        return false;
    // The base is already committed at this point: false here means that the stamp failed, not
    // that the rows were undone.
    if (!codigo.isEmpty() && !Grava_CPRAX001(codigo, data))
        return false;
    // Keeps the window responding for half a second, so the finished bars can be seen before the
    // caller goes on.
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return true;
}

// Empties the layout's table and loads one file into it within the same transaction.
// leitura.layout must be set even when a grava callback stores the rows, since the table name
// comes from it.
bool TdmMov::ImportaArquivoUnico(const QString &rotina, const TLeituraReferencia &leitura, QLabel *label,
                                 QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral,
                                 const QString &codigo)
{
    if (usaGeral && gaugeGeral) {
        gaugeGeral->setValue(0);
        gaugeGeral->setVisible(true);
    }
    const QString data = codigo.isEmpty() ? QString() : DataArquivoReferencia(leitura.arquivo);
    const bool ok = ExecutaCargaReferencia(rotina, [&] {
        if (!ExcluiTabela(QString::fromLatin1(leitura.layout->tabela)))
            return false;
        referencia::MostraTitulo(label, gaugeArquivo, leitura.titulo);
        return CarregaArquivoReferencia(leitura, label, gaugeArquivo);
    });
    // The bars are filled after a failure too; only the returned value tells the outcome.
    if (gaugeArquivo)
        gaugeArquivo->setValue(100);
    if (usaGeral && gaugeGeral)
        gaugeGeral->setValue(100);
    // Only a base that loaded is called current in the catalogue.
    if (ok && !codigo.isEmpty())
        Grava_CPRAX001(codigo, data);
    return ok;
}

// Loads several files as one base with a single running progress: with files of 300 and 700 lines,
// the bar stands at 30 after the first and does not fall back. The pointers in leituras must stay
// valid until the call returns.
bool TdmMov::CarregaLeituras(const QString &rotina, const QStringList &tabelas,
                             const QList<const TLeituraReferencia *> &leituras, QLabel *label, QProgressBar *gauge,
                             const std::function<bool()> &depois)
{
    const bool ok = ExecutaCargaReferencia(rotina, [&] {
        // A table that cannot be emptied loads nothing: the new rows never
        // go on top of the old ones.
        for (const QString &tabela : tabelas) {
            if (!ExcluiTabela(tabela))
                return false;
        }
        if (!leituras.isEmpty())
            referencia::MostraTitulo(label, gauge, leituras.first()->titulo);
        int total = 0;
        // All the files are counted before the first row is inserted, so a missing one stops the
        // load early, and the rollback restores the tables emptied above.
        for (const TLeituraReferencia *leitura : leituras) {
            const int linhas = ContaLinhasArquivo(ArquivoReferencia(leitura->arquivo));
            if (linhas < 0) {
                GravaLogErro(leitura->prefixo + QStringLiteral("Arquivo não encontrado: ") + leitura->arquivo);
                return false;
            }
            total += linhas;
        }
        int feitos = 0;
        for (const TLeituraReferencia *leitura : leituras) {
            if (!CarregaArquivoReferencia(*leitura, label, gauge, feitos, total))
                return false;
        }
        // The closing step still runs inside the transaction: if it returns false, the whole load
        // is undone. Without one, the load is complete here.
        return !depois || depois();
    });
    if (gauge)
        gauge->setValue(100);
    return ok;
}
