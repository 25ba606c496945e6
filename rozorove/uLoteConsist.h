// The frame that the batches of the consistency window and of the warnings
// window share: the window whose "Cancelar" stops a batch, the counts memo,
// the count of a selection and one step of the progress bar with the time
// left.
#pragma once

#include "uControleConsist.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

// The window that runs a batch while it is open. Its "Cancelar" sets its
// result to 5 (done(5)); a batch reads it after each object. A deletion
// that fails asks the window to close once its handler has returned.
class TJanelaLote {
public:
    void Define(QDialog *janela)
    {
        m_janela = janela;
        m_fechar = false;
    }
    bool Cancelado() const;
    bool Aberta() const { return !m_janela.isNull(); }
    void SolicitaFechamento() { m_fechar = true; }
    bool FechamentoSolicitado() const { return m_fechar; }

private:
    QPointer<QDialog> m_janela;
    bool m_fechar = false;
};

// A number right-aligned in six places, as the counts memo shows it.
QString Numero6Lote(qlonglong n);
// Replaces the memo's lines.
void EscreveMemoLote(QPlainTextEdit *memo, const QStringList &linhas);
// The counts of a batch as it goes: the memo is rewritten at most a few
// times a second (laying its text out again costs more than checking one
// object), and always when `ultima` says these are the batch's last counts.
void EscreveContagemLote(QPlainTextEdit *memo, const QStringList &linhas, bool ultima);
// Whether the memo is due for that rewrite now; true also counts it as
// done, so the caller builds the counts' text only when it is shown.
bool ContagemLoteDevida(QPlainTextEdit *memo, bool ultima);
// Keeps the status writers of professionals and establishments prepared for
// the life of a batch.
class TComandosStatusLote {
public:
    TComandosStatusLote();
    ~TComandosStatusLote();
    TComandosStatusLote(const TComandosStatusLote &) = delete;
    TComandosStatusLote &operator=(const TComandosStatusLote &) = delete;

private:
    bool m_unidadesAntes = false;
};
// The count (column "total") that `sql` gives on the batch's selection
// query in the library's read transaction. When the statement cannot be
// opened it shows `falhaAbertura`, clears `aberta` when given, and gives 0;
// a count that cannot be read gives 0 (showing `falhaLeitura` when given).
qlonglong ContaLote(const QString &sql, const TParametrosSql &parametros, const QString &falhaAbertura,
                    const QString &falhaLeitura = QString(), bool *aberta = nullptr);
// One step of the bar, the time left in the edit.
void PassoLote(QProgressBar *barra, QLineEdit *previsao);
// Opens `sql` on the batch's selection query in the library's read
// transaction; false when it cannot be opened (the query closed).
bool AbreSelecaoLote(const QString &sql, const TParametrosSql &parametros);
// Opens the professionals' report cursor over `condicao` in a fresh read;
// when it cannot be opened it shows "Não Abriu Tabela Principal5", ends the
// read and answers false. EncerraCursorProfissionaisLote ends it.
bool AbreCursorProfissionaisLote(const QString &condicao, const TParametrosSql &parametros);
void EncerraCursorProfissionaisLote();
// The keys (column `campo`) of the objects `sql` selects, read whole on the
// batch's selection query before any is checked, since the checks use the
// library's other queries and transactions freely. A selection that cannot
// be read shows "Não Abriu Tabela Principal3" and answers false.
bool LeChavesLote(const QString &sql, const TParametrosSql &parametros, const QString &campo, QStringList &chaves);
// Closes the selection query and ends the read transaction.
void EncerraSelecaoLote();

// What the two windows read and write around their batches.
// Establishments with a team left changed ('1') become changed too, so that
// the establishment batch takes them in; false when the statement failed.
bool MarcaEstabelecimentosComEquipeAlterada();
// Whether the base holds no professional at all (then the professional
// batch counts as run through). A count that cannot be opened shows
// "Problemas de ABertura de Profissionais" and answers false: a read that
// failed never passes for an empty base.
bool BaseSemProfissionais();
// The report lists of the last run over `tabela` ("trprax02" or
// "trprax05"): the message texts and the municipality names of its rows,
// each sorted and once. False, after `falha`, when they cannot be read.
bool LeListasRelatorio(const char *tabela, const QString &falha, QStringList &mensagens, QStringList &municipios);
// One part of a report filter over the checked items of a list: the items
// compared with `coluna` ("d.mensagem", "a.nome_mun"), joined by "or",
// each value a parameter named `prefixo` and its place; empty without
// items. The values are appended to `parametros`.
QString CondicaoFiltroRelatorio(const QStringList &itens, const QString &coluna, const QString &prefixo,
                                TParametrosSql &parametros);
