// The consistency drivers: the deletion of the rows of a scope, one
// establishment or one professional through the rules with the movement
// status they earn, the individual runs of the exports and the two batches
// of the consistency window.
#pragma once

#include "uTipos.h"

#include <QDateTime>
#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

// The consistency window that runs the batches, set by the window while it
// is open and cleared (nullptr) when it closes. Its "Cancelar" sets its
// result to 5 (done(5)); the batches read result() after each object and
// stop there. A deletion of criticism rows that fails asks the window to
// close: the window reads FechamentoJanelaSolicitado() once its "Iniciar"
// handler has returned and closes when it is true. Setting the window
// forgets an earlier request.
void DefineJanelaRozorovencia(QDialog *janela);
bool FechamentoJanelaSolicitado();

// Deletes the criticism rows of one scope: establishments (every row but the
// professionals'), professionals, or one object of either (by establishment
// key; a professional by his key).
void ExcluiCriticasPorEscopo(bool estabelecimentos, bool profissionais, bool umObjeto, const QString &unidadeId,
                             const QString &profId);

// One establishment through the rules: its status and its links' status,
// its rows. True when nothing was criticised. `falhou`, when given, tells
// that the check could not be completed (its rows and status are stored
// as for a criticised one).
bool RozoroveEstabelecimento(TEstabelecimento estabelecimento, bool individual, TEquipe equipe,
                             bool *falhou = nullptr);
// One professional through the rules: his status, his rows (carrying the
// establishment key when one is given). True when he was found consistent;
// `falhou` as above. With `consistentes` given, the key of a consistent
// professional whose status is to change is added there instead of written,
// for the caller to write with others in one transaction.
bool RozoroveProfissional(TProfissional profissional, bool individual, const QString &unidadeId,
                          bool *falhou = nullptr, QStringList *consistentes = nullptr);

// The establishment batch over the active establishments of a scope (0 the
// changed ones, 1 those of them with a WUX agreement, 2 those without, 3
// all), of one managing municipality when `codMun` is given. The memo shows
// the counts and the duration, the edit the time left. True when the
// selection was read to its end; an empty selection, a stop (cancel, an
// establishment that cannot be reloaded, a check that raised or could not
// be completed) give false.
bool RozoroveEstabelecimentos(QProgressBar *barra, QLineEdit *previsao, QPlainTextEdit *memo, const QString &codMun,
                              const QDateTime &inicio, int escopo);
// The professional batch over the professionals of a scope (as above), of
// those linked to an establishment of `codMun` when given. True when the
// professionals were read to their end, also when there were none.
bool RozoroveProfissionais(QProgressBar *barra, QLineEdit *previsao, QPlainTextEdit *memo, const QString &codMun,
                           const QDateTime &inicio, int escopo);

// The duration of a run begun at `inicio`: "Início:" with the start as
// "dd/MM/yyyy hh:mm:ss", then the hours, minutes and seconds elapsed (the
// minutes alone under one hour). It also becomes the last duration text.
QString FormataDuracao(const QDateTime &inicio);
// The same, measured up to `agora`.
QString FormataDuracaoAte(const QDateTime &inicio, const QDateTime &agora);
// The text of the last FormataDuracao, which the window hands to its report.
QString UltimaDuracao();

// The individual run of one establishment with its professionals and the
// whole-base team cross-checks; a team run (the team's unidade_id filled)
// answers for that team alone.
bool RozoroveEstabIndividual(TEstabelecimento estabelecimento, QProgressBar *barra, QLabel *rotulo, TEquipe equipe);
// The professionals of one establishment whose status is "1" or "7". When
// they cannot be selected, or one of them cannot be read, the check ends
// failed (FalhaConsistEstabelecimento) and `falhou`, when given, is set.
bool RozoroveProfissionaisEstab(const QString &unidadeId, QProgressBar *barra, QLabel *rotulo,
                                bool *falhou = nullptr);

// The one outcome of a check that could not be completed: a look-up or a
// cross-check that failed, a record that could not be read. The object is
// never left consistent: it (an establishment with its links) becomes
// changed ('1') for the next run to check again; the rows raised before the
// failure stay stored. Both give false, the run's answer.
bool FalhaConsistEstabelecimento(const QString &unidadeId);
bool FalhaConsistProfissional(const QString &profId);
// The individual run of one professional, as passed.
bool RozoroveProfIndividual(TProfissional profissional);

// The report of a criticised individual run: by module ("MOD_BAS" for the
// establishment, "MOD_PROF" for the professional) or, with a team key, of
// the rows of that team.
void ImprimeRelatorioIndividual(const QString &modulo, const QString &unidadeId, const QString &profId,
                                const QString &chaveEquipe, const QString &cabecalho1, const QString &cabecalho2);

// The establishments that have a link with a special occupation, as the
// last run left them ("-" and each key).
QString ListaEstabCBOsEspeciais();
