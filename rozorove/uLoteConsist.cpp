/*
 * Opens, counts and reads the selections that the batches work on, and shows their progress.
 * Selections go through the single query dmConsultas->QryCons in the read transaction
 * ibtConsistConsulta, so opening one replaces the one before; the professionals' cursor runs on
 * qryConsultaRl1 instead. AbreSelecaoLote leaves query and transaction open, and
 * EncerraSelecaoLote must follow to end both. Database exceptions in these reads are caught here
 * and turned into false or 0, mostly after a message to the user.
 */
#include "uLoteConsist.h"

#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"

#include <QDateTime>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVariant>

#include <stdexcept>

// A destroyed window makes the QPointer null and reads as not cancelled; Aberta() is what tells
// that case apart.
bool TJanelaLote::Cancelado() const
{
    return m_janela && m_janela->result() == 5;
}

// Longer numbers are not cut: 42 gets four blanks in front, 1234567 stays whole and pushes its
// column out.
QString Numero6Lote(qlonglong n)
{
    return QString::number(n).rightJustified(6, u' ');
}

void EscreveMemoLote(QPlainTextEdit *memo, const QStringList &linhas)
{
    if (memo)
        memo->setPlainText(linhas.join(u'\n'));
}

bool ContagemLoteDevida(QPlainTextEdit *memo, bool ultima)
{
    if (!memo)
        return false;
    // The time of the last rewrite lives on the memo: each batch window
    // has its own.
    static const char kUltimaEscrita[] = "zarvoUltimaContagem";
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    const QVariant anterior = memo->property(kUltimaEscrita);
    // Less than 200 ms after the last rewrite the answer is no, unless these are the last counts.
    // The time comes from the wall clock, which can be set back; the last comparison then lets the
    // write through instead of holding the counts still until the clock catches up. With the last
    // write at 1000, 1150 is refused, 1200 passes and so does 900.
    if (!ultima && anterior.isValid() && agora - anterior.toLongLong() < 200 && agora >= anterior.toLongLong())
        return false;
    memo->setProperty(kUltimaEscrita, agora);
    return true;
}

void EscreveContagemLote(QPlainTextEdit *memo, const QStringList &linhas, bool ultima)
{
    if (ContagemLoteDevida(memo, ultima))
        EscreveMemoLote(memo, linhas);
}

TComandosStatusLote::TComandosStatusLote()
{
    if (!dmMain)
        return;
    dmMain->MantemComandosStatusLote(true);
    // The answer is kept because the destructor hands it back to the same call, where the status
    // writers simply get false.
    m_unidadesAntes = dmMain->MantemComandosUnidadesLote(true);
}

TComandosStatusLote::~TComandosStatusLote()
{
    if (!dmMain)
        return;
    dmMain->MantemComandosStatusLote(false);
    dmMain->MantemComandosUnidadesLote(m_unidadesAntes);
}

// Joins a read transaction that is already active and starts one only when none is. On failure
// just the query is closed; the transaction may still be active, which is why callers run
// EncerraSelecaoLote on their failure paths too.
bool AbreSelecaoLote(const QString &sql, const TParametrosSql &parametros)
{
    db::Query &q = dmConsultas->QryCons;
    try {
        q.close();
        q.setSql(sql);
        // Values are set after setSql, since the parameter names belong to the new statement.
        for (const auto &p : parametros)
            q.setValue(p.first, p.second);
        if (!dmMain->ibtConsistConsulta.active())
            dmMain->ibtConsistConsulta.start();
        q.open();
    } catch (const std::exception &) {
        q.close();
        return false;
    }
    return true;
}

bool AbreCursorProfissionaisLote(const QString &condicao, const TParametrosSql &parametros)
{
    db::Query &cursor = dmConsultas->qryConsultaRl1;
    try {
        // The first write of a run ends the read that is running then: a
        // write begun and undone here makes that happen before the cursor
        // opens, so that the batch's own status writes never end its read
        // after the first professional.
        QString usuario;
        if (!dmMain->IniciaTransacao(usuario))
            throw std::runtime_error("write not started");
        dmMain->FinalizaTransacao(false);
        // The fresh read has to begin after the undone write above, or that write would end it.
        if (!dmMain->ReiniciaConsulta(true))
            throw std::runtime_error("read not started");
        cursor.close();
        cursor.setSql(QStringLiteral("select * from lprax018 ") + condicao);
        for (const auto &p : parametros)
            cursor.setValue(p.first, p.second);
        cursor.open();
    } catch (const std::exception &) {
        EncerraCursorProfissionaisLote();
        MensagemSimples(QStringLiteral("Não Abriu Tabela Principal5"));
        return false;
    }
    return true;
}

void EncerraCursorProfissionaisLote()
{
    dmConsultas->qryConsultaRl1.close();
    dmMain->ReiniciaConsulta(false);
}

// `aberta` goes false only when the statement does not open, so a caller can tell that from a
// count that opened but could not be read. Only the query is closed at the end; the read
// transaction stays active for the next selection.
qlonglong ContaLote(const QString &sql, const TParametrosSql &parametros, const QString &falhaAbertura,
                    const QString &falhaLeitura, bool *aberta)
{
    db::Query &q = dmConsultas->QryCons;
    if (aberta)
        *aberta = true;
    if (!AbreSelecaoLote(sql, parametros)) {
        MensagemSimples(falhaAbertura);
        if (aberta)
            *aberta = false;
        return 0;
    }
    // Starts false so that no row or a null total also counts as unreadable; text such as "12x"
    // fails in toLongLong and gives 0 as well.
    bool ok = false;
    qlonglong total = 0;
    try {
        if (!q.eof() && !q.isNull(QStringLiteral("total")))
            total = q.asString(QStringLiteral("total")).toLongLong(&ok);
    } catch (const std::exception &) {
        ok = false;
    }
    q.close();
    if (!ok) {
        if (!falhaLeitura.isEmpty())
            MensagemSimples(falhaLeitura);
        return 0;
    }
    return total;
}

void PassoLote(QProgressBar *barra, QLineEdit *previsao)
{
    if (barra)
        barra->setValue(barra->value() + 1);
    if (!previsao || !barra)
        return;
    // The estimate is rewritten a few times a second and at the last step:
    // it is measured from the start, so the steps in between change nothing
    // of it but the text, which would cost a large batch a good share of
    // its time.
    static QElapsedTimer ultima;
    const bool devido = IntervaloDecorrido(ultima);
    // The first and last steps write regardless of the interval: on a bar from 0 to 500, values 1
    // and 500. The timer is shared by every bar, so without the first-step test a batch starting
    // right after another could show no estimate at first.
    if (!devido && barra->value() > barra->minimum() + 1 && barra->value() < barra->maximum())
        return;
    previsao->setText(TempoRestante(barra));
}

// Keys are appended to what `chaves` already holds, and a read that breaks midway leaves those
// read so far; only a true answer means the list is whole.
bool LeChavesLote(const QString &sql, const TParametrosSql &parametros, const QString &campo, QStringList &chaves)
{
    db::Query &q = dmConsultas->QryCons;
    try {
        if (!AbreSelecaoLote(sql, parametros))
            throw std::runtime_error("selection not opened");
        for (; !q.eof(); q.next())
            chaves << q.asString(campo);
    } catch (const std::exception &) {
        EncerraSelecaoLote();
        MensagemSimples(QStringLiteral("Não Abriu Tabela Principal3"));
        return false;
    }
    EncerraSelecaoLote();
    return true;
}

void EncerraSelecaoLote()
{
    dmConsultas->QryCons.close();
    try {
        if (dmMain->ibtConsistConsulta.active())
            dmMain->ibtConsistConsulta.commit();
    } catch (const std::exception &) {
        // A commit that fails is rolled back, so the transaction does not stay active for the next
        // AbreSelecaoLote to join.
        dmMain->ibtConsistConsulta.rollback();
    }
}

bool MarcaEstabelecimentosComEquipeAlterada()
{
    // Rows already at '1' are left out of the update, so they are not written again.
    return ExecutaSqlConsist(QStringLiteral(
        "update lprax004  set statusmov = '1'  where  statusmov <> '1'  and exists  (Select 1 from lprax037  where  "
        "lprax037.unidade_id = lprax004.unidade_id  and lprax037.statusmov = '1') "));
}

// Asks for one row at most, so the cost does not grow with the table; the end of the data right
// after opening means there is none.
bool BaseSemProfissionais()
{
    if (!AbreSelecaoLote(QStringLiteral("Select first 1 1 as um from lprax018 "), {})) {
        EncerraSelecaoLote();
        MensagemSimples(QStringLiteral("Problemas de ABertura de Profissionais"));
        return false;
    }
    bool vazia = false;
    try {
        vazia = dmConsultas->QryCons.eof();
    } catch (const std::exception &) {
        EncerraSelecaoLote();
        MensagemSimples(QStringLiteral("Problemas de ABertura de Profissionais"));
        return false;
    }
    EncerraSelecaoLote();
    return vazia;
}

bool LeListasRelatorio(const char *tabela, const QString &falha, QStringList &mensagens, QStringList &municipios)
{
    // `tabela` is one of the library's two row tables, never outside input.
    const QString t = QLatin1String(tabela);
    mensagens.clear();
    municipios.clear();
    const QString sqlMensagens = QStringLiteral("Select  mensagem.mensagem      from %1,mensagem      where "
                                                "%1.ocorrencia=mensagem.cod_mens      group by mensagem.mensagem ")
                                     .arg(t);
    const QString sqlMunicipios = QStringLiteral("select a.nome_mun  from nprax005 a,lprax004,%1  where a.cod_mun = "
                                                 "lprax004.codmungest  and  %1.unidade_id = lprax004.unidade_id  "
                                                 "group by a.nome_mun ")
                                      .arg(t);
    db::Query &q = dmConsultas->QryCons;
    try {
        if (!AbreSelecaoLote(sqlMensagens, {}))
            throw std::runtime_error("messages not opened");
        for (; !q.eof(); q.next())
            mensagens << q.asString(QStringLiteral("mensagem"));
        // The second selection uses the same query, so the first list is read to its end before
        // this.
        q.close();
        if (!AbreSelecaoLote(sqlMunicipios, {}))
            throw std::runtime_error("municipalities not opened");
        for (; !q.eof(); q.next())
            municipios << q.asString(QStringLiteral("nome_mun"));
    } catch (const std::exception &) {
        EncerraSelecaoLote();
        MensagemSimples(falha);
        return false;
    }
    EncerraSelecaoLote();
    return true;
}

// With `parametros` empty, prefix "m" and two items, the text is " and
// ((d.mensagem=:m0)or(d.mensagem=:m1)  )". Numbers come from the size of the whole list, so a
// later call with prefix "c" starts at :c2. The leading "and" needs a condition before it in the
// statement.
QString CondicaoFiltroRelatorio(const QStringList &itens, const QString &coluna, const QString &prefixo,
                                TParametrosSql &parametros)
{
    if (itens.isEmpty())
        return QString();
    QStringList partes;
    for (const QString &item : itens) {
        const QString nome = prefixo + QString::number(parametros.size());
        partes << QStringLiteral("(%1=:%2)").arg(coluna, nome);
        parametros.append({nome, item});
    }
    return QStringLiteral(" and   (") + partes.join(QStringLiteral("or")) + QStringLiteral("  )");
}
