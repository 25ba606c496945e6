/*
 * Stores, deletes and looks up the rows a consistency run leaves in the database: criticism or
 * warning rows in the table the caller names, and marker and lock rows in logconsist. Writes share
 * one query, qryConsUpdate, and normally one transaction, ibtConsistUpdate, which each public
 * routine commits or rolls back before it returns. InsereLinhasConsistNaTransacao is the
 * exception: it lends that query to the caller's transaction and lets errors through, where the
 * other writers turn them into false. Look-ups use separate queries, so they do not disturb the
 * statement set on the shared one.
 */
#include "uControleConsist.h"

#include "uFuncoesConsist.h"
#include "uRozoroveBase.h"

#include "uCriptografia.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"

#include <QDate>
#include <QLabel>
#include <QProgressBar>

namespace {

// The table's name comes from the library's own two row tables.
const char kInsereLinha[] =
    "insert into %1  (unidade_id,nome_mod,campo,status,ocorrencia,identifica,unidade_no)  values  "
    "(:unidade_id, :nome_mod, :campo, :status, :ocorrencia, :identifica, :unidade_no)";
// Serves two kinds of row told apart only by the content of versao: the enciphered program version
// (done marker) or the plain station key (lock).
const char kInsereLogConsist[] = "Insert into logconsist  (versao,data) values (:versao, :data)";

// Starts the update transaction when none is active and runs one
// statement in it; errors are the caller's.
void ExecutaNaAtualizacao(const QString &sql, const TParametrosSql &parametros)
{
    db::Transaction &tr = dmMain->ibtConsistUpdate;
    db::Query &q = dmConsultas->qryConsUpdate;
    // A transaction already active is joined, not restarted, so the caller's commit or rollback
    // also ends whatever was pending in it.
    if (!tr.active())
        tr.start();
    q.close();
    q.setSql(sql);
    for (const auto &p : parametros)
        q.setValue(p.first, p.second);
    q.exec();
}

} // namespace

// The insert, the delete and both look-ups of the lock row take the key from here, so they compare
// the same text.
QString ChaveEstacaoConsist()
{
    // Taken afresh for every statement.
    return ChaveEstacao(QStringLiteral("C"));
}

bool ExecutaSqlConsist(const QString &sql, const TParametrosSql &parametros)
{
    db::Transaction &tr = dmMain->ibtConsistUpdate;
    try {
        ExecutaNaAtualizacao(sql, parametros);
        tr.commit();
        return true;
    } catch (const std::exception &) {
        // The rollback has its own try because it can raise too; without it the error would leave
        // a routine that promises only true or false.
        try {
            tr.rollback();
        } catch (const std::exception &) {
            // A connection that is gone has nothing left to undo.
        }
        return false;
    }
}

// The statement and the commit are tried separately, with `ok` carrying the first outcome to the
// second step, so the user sees one message at most.
bool ExcluiLinhasConsist(const QString &sql, const TParametrosSql &parametros)
{
    db::Transaction &tr = dmMain->ibtConsistUpdate;
    bool ok = true;
    try {
        ExecutaNaAtualizacao(sql, parametros);
    } catch (const std::exception &) {
        MensagemSimples(QStringLiteral("Problemas para deletar Tabela de Críticas"));
        ok = false;
    }
    try {
        // Reached after a failed statement as well, so the shared transaction is not left open for
        // the next write; it may be inactive when the start itself was what failed.
        if (tr.active())
            tr.commit();
    } catch (const std::exception &) {
        // Rows not deleted are as much a failed deletion.
        tr.rollback();
        if (ok)
            MensagemSimples(QStringLiteral("Problemas para deletar Tabela de Críticas"));
        ok = false;
    }
    return ok;
}

bool InsereLinhaConsist(const char *tabela, const QStringList &colunas)
{
    // Only the table name is put into the text; the values are bound. The list must follow the
    // column order used here, and value(n) gives an empty string for a column the list lacks. A
    // 75-character identifica is stored as its first 60.
    return ExecutaSqlConsist(QString::fromLatin1(kInsereLinha).arg(QLatin1String(tabela)),
                             {{QStringLiteral("unidade_id"), colunas.value(0)},
                              {QStringLiteral("nome_mod"), colunas.value(1)},
                              {QStringLiteral("campo"), colunas.value(2)},
                              {QStringLiteral("status"), colunas.value(3)},
                              {QStringLiteral("ocorrencia"), colunas.value(4)},
                              {QStringLiteral("identifica"), colunas.value(5).left(60)},
                              {QStringLiteral("unidade_no"), colunas.value(6)}});
}

namespace {

// Inserts the rows on `q` in its transaction; errors are the caller's.
void InsereLinhas(db::Query &q, const char *tabela, const QList<QStringList> &linhas)
{
    q.close();
    q.setSql(QString::fromLatin1(kInsereLinha).arg(QLatin1String(tabela)));
    // The statement is set once and run per row; all seven values are bound again each time, so
    // nothing of the previous row carries over.
    for (const QStringList &colunas : linhas) {
        q.setValue(QStringLiteral("unidade_id"), colunas.value(0));
        q.setValue(QStringLiteral("nome_mod"), colunas.value(1));
        q.setValue(QStringLiteral("campo"), colunas.value(2));
        q.setValue(QStringLiteral("status"), colunas.value(3));
        q.setValue(QStringLiteral("ocorrencia"), colunas.value(4));
        q.setValue(QStringLiteral("identifica"), colunas.value(5).left(60));
        q.setValue(QStringLiteral("unidade_no"), colunas.value(6));
        q.exec();
    }
}

} // namespace

void InsereLinhasConsistNaTransacao(db::Transaction &tr, const char *tabela, const QList<QStringList> &linhas)
{
    if (linhas.isEmpty())
        return;
    // The library's insert query serves the caller's transaction for these
    // rows (same connection: it stays prepared) and goes back to its own.
    db::Query &q = dmConsultas->qryConsUpdate;
    // Remembered because the query must return to it on both ways out: later writes start and
    // commit ibtConsistUpdate and expect the query to run there.
    db::Transaction *propria = q.transaction();
    q.setTransaction(&tr);
    try {
        InsereLinhas(q, tabela, linhas);
    } catch (...) {
        // Closed before it changes transaction, then the error goes on to the caller, who owns
        // `tr` and decides its rollback.
        q.close();
        q.setTransaction(propria);
        throw;
    }
    q.close();
    q.setTransaction(propria);
}

bool InsereLinhasConsist(const char *tabela, const QList<QStringList> &linhas)
{
    // An object without rows counts as stored, and no transaction is opened for it.
    if (linhas.isEmpty())
        return true;
    db::Transaction &tr = dmMain->ibtConsistUpdate;
    db::Query &q = dmConsultas->qryConsUpdate;
    try {
        if (!tr.active())
            tr.start();
        InsereLinhas(q, tabela, linhas);
        // One commit after the last row: if the third of five fails, the two already inserted are
        // rolled back with it.
        tr.commit();
        return true;
    } catch (const std::exception &) {
        try {
            tr.rollback();
        } catch (const std::exception &) {
            // A connection that is gone has nothing left to undo.
        }
        return false;
    }
}

QStringList ProfissionaisEstabConsist(const QString &sql, const QString &unidadeId, bool *lidos)
{
    QStringList profissionais;
    db::Query &q = dmConsultas->QryCons;
    try {
        q.setTransaction(&dmMain->ibtConsistConsulta);
        if (!dmMain->ibtConsistConsulta.active())
            dmMain->ibtConsistConsulta.start();
        q.close();
        q.setSql(sql);
        q.setText(QStringLiteral("unidade_id"), unidadeId);
        q.open();
        for (; !q.eof(); q.next())
            profissionais << q.asString(QStringLiteral("prof_id"));
        q.close();
        dmMain->ibtConsistConsulta.commit();
    } catch (const std::exception &) {
        q.close();
        dmMain->ibtConsistConsulta.rollback();
        MensagemSimples(QStringLiteral("Não Abriu Tabela Principal de Profissionais"));
        // Only ever cleared here, never set to true, so the caller must start it at true. The list
        // alone cannot tell a failed read from an establishment without professionals.
        if (lidos)
            *lidos = false;
    }
    return profissionais;
}

void PassoConsist(QProgressBar *barra, QLabel *rotulo)
{
    // The bar moves first because the time left is worked out from it; without a bar the label
    // keeps its text.
    if (barra)
        barra->setValue(barra->value() + 1);
    if (rotulo && barra)
        rotulo->setText(TempoRestante(barra));
    ProcessaMensagens();
}

void RotuloConsist(QLabel *rotulo, const QString &texto)
{
    if (rotulo)
        rotulo->setText(texto);
    ProcessaMensagens();
}

void MontaCritica(const QString &unidadeId, const QString &nomeMod, const QString &campo, const QString &codigo,
                  const QString &identifica, const QString &unidadeNo, TTRPRAX02 &critica)
{
    // A code whose section is blank counts as having none, and the rule's `campo` is kept.
    const QString campoCodigo = CampoPorCodigoMensagem(codigo);
    critica.unidade_id = unidadeId;
    critica.nome_mod = nomeMod;
    critica.campo = campoCodigo.trimmed().isEmpty() ? campo : campoCodigo;
    critica.status = QStringLiteral("1");
    critica.ocorrencia = codigo;
    critica.identifica = identifica;
    critica.unidade_no = unidadeNo;
}

bool GravaCriticaEquipe(const QString &unidadeId, const QString &modulo, const QString &campo,
                        const QString &codigo, const QString &identifica, const QString &unidadeNo,
                        const QString &chaveEquipe, TTRPRAX02 &critica)
{
    Q_UNUSED(modulo);
    // The module is fixed whatever `modulo` says: InsereCriticas recognises team rows by
    // "MOD_EQUIP" and skips them, since they are stored here already.
    MontaCritica(unidadeId, QStringLiteral("MOD_EQUIP"), campo, codigo, identifica, unidadeNo, critica);
    // The status column carries the team key so that RozoroveEstabIndividual can find one team's
    // rows by it: municipality "12", area "034" and sequence "5" are looked for as "120345".
    critica.status = chaveEquipe.isEmpty() ? QStringLiteral("1") : chaveEquipe;
    return InsereCritica(critica);
}

bool InsereCritica(const TTRPRAX02 &critica)
{
    return InsereLinhaConsist("trprax02", critica);
}

bool GravaVersaoLogConsist()
{
    // The version goes in enciphered, so ExisteMarcadorLogConsist has to decipher a row before
    // comparing it.
    return ExecutaSqlConsist(QString::fromLatin1(kInsereLogConsist),
                             {{QStringLiteral("versao"), CriptografaTexto(QString::fromLatin1(kVersaoRozorove))},
                              {QStringLiteral("data"), QDate::currentDate()}});
}

bool GravaMaquinaLogConsist()
{
    // A row already there fails on the key and stays.
    return ExecutaSqlConsist(QString::fromLatin1(kInsereLogConsist),
                             {{QStringLiteral("versao"), ChaveEstacaoConsist()},
                              {QStringLiteral("data"), QDate::currentDate()}});
}

bool ExcluiMaquinaLogConsist()
{
    const bool ok = ExecutaSqlConsist(QStringLiteral("Delete from logconsist  where versao = :versao"),
                                      {{QStringLiteral("versao"), ChaveEstacaoConsist()}});
    if (!ok)
        MensagemSimples(QStringLiteral("Não Deletou máquina"));
    return ok;
}

bool ExisteMarcadorLogConsist(const QString &versao, const QString &falha)
{
    db::Query &q = dmConsultas->qryConsulta1;
    bool existe = false;
    try {
        TLeituraConsist leitura;
        q.close();
        q.setSql(QStringLiteral("Select * from logconsist"));
        q.open();
        const QString estacao = ChaveEstacaoConsist();
        // The rows are read one by one because the comparison needs the deciphered text, which a
        // where clause on the stored value does not give; the first match ends the scan.
        for (; !q.eof() && !existe; q.next()) {
            const QString valor = q.asString(QStringLiteral("versao"));
            // A lock row is no marker; a value that does not decipher is
            // passed over.
            if (valor == estacao)
                continue;
            bool ok = false;
            const QString texto = DescriptografaTexto(valor, &ok);
            // Both conditions are needed: the text of a failed deciphering is not compared.
            existe = ok && texto == versao;
        }
        q.close();
    } catch (const std::exception &) {
        q.close();
        MensagemSimples(falha);
        return false;
    }
    return existe;
}

bool ExisteVersaoLogConsist()
{
    return ExisteMarcadorLogConsist(QString::fromLatin1(kVersaoRozorove),
                                    QStringLiteral("Não Foi Encontrada a Tabela LOGCONSIST"));
}

bool ExisteMaquinaLogConsist()
{
    db::Query &q = dmConsultas->qryConsulta1;
    bool existe = false;
    try {
        TLeituraConsist leitura;
        q.close();
        q.setSql(QStringLiteral("Select * from logconsist where versao = :versao"));
        q.setText(QStringLiteral("versao"), ChaveEstacaoConsist());
        q.open();
        // One row is enough, so only the presence of a first record is tested.
        existe = !q.eof();
        q.close();
    } catch (const std::exception &) {
        q.close();
        MensagemSimples(QStringLiteral("Problemas para a Máquina na Tabela LOGCONSIST"));
        // A failed read answers like an absent lock, after its own message; false alone does not
        // tell the two apart.
        return false;
    }
    // Shown only after the query is closed and `leitura` has gone out of scope, so neither is held
    // while the message is up.
    if (existe)
        MensagemDialogo(QStringLiteral("Aviso "),
                        QStringLiteral("Execute a Advertência . Foi detectada a possibilidade de existir outra "
                                       "consistência aberta nesta máquina Reinicie o VOLK "));
    return existe;
}
