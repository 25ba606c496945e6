// The database upgrade: the routines of its steps that other parts of the
// program run as well.
#pragma once

#include <QString>

#include <functional>

#include <cstdint>

class QDateTime;
class QLabel;
class QProgressBar;

namespace db {
class Query;
}

// --- Version index and upgrade state ---
// The version text last given to IndiceVersao, and its place on the
// upgrade's scale (1 for "2.1.11" up to 127 for "3.1.70"; -1 when the text
// is no known version). Only IndiceVersao writes them; every caller of the
// upgrade calls it with the stored version first.
extern QString VersaoBase;
extern std::int32_t IndiceVersaoBase;
// Stores `versao` and its index (exact text, no trimming or case folding);
// true when the version is known.
bool IndiceVersao(const QString &versao);
// The index of a version text without storing it; -1 when unknown.
std::int32_t IndiceDaVersao(const QString &versao);

// Brings the connected databases from the version last given to
// IndiceVersao up to the program's, showing its steps in `label` and
// moving `gauge` (either may be null); `backup` asks for a backup first.
bool AtualizaBases(QLabel *label, QProgressBar *gauge, bool backup);

// What the user is told of the last upgrade's failure besides its failure
// text: the codes that rows of the registry point to and the code lists
// lack, list by list. Empty when the upgrade succeeded or failed otherwise.
QString MotivoFalhaAtualizacao();

// The backup archive an upgrade of a base of version `versao` makes before
// it starts, at `quando`: "ZARVO_" + ddmmyyyyhhmm + the version's digits +
// ".zip", in the program folder or, when that folder is named VOLK, in its
// parent.
QString ArquivoBackupAtualizacao(const QString &pastaPrograma, const QDateTime &quando, const QString &versao);

// The correction of the links of team and residence members, which lives
// with the movement module that this folder cannot link: the program start
// hands it over (empty: the upgrade skips it).
void DefineCorrecaoVinculos(std::function<void()> corrige);

// Called with each step's name before the upgrade runs it; a false answer
// makes the step fail as if it had (the tests' way to break an upgrade at a
// chosen step). Empty: every step runs.
void DefineObservadorAtualizacao(std::function<bool(const QString &passo)> observador);

// Hands the version index and the upgrade to the main data module, which is
// built without this folder. The program start calls it before the main
// data module first needs them.
void RegistraAtualizacao();

// Ends the professional links of every deactivated establishment (of the
// one given, when the key is not blank) whose reason is "05" or "07" or
// that was deactivated more than 60 days ago: each link moves to the ended
// links (lprax068) and leaves lprax021. Its own update transaction: all
// links of the call end, or none.
bool DesligaVinculosProf_EstabDesativados(const QString &unidadeId);

// Ends one link, the current row of a query over lprax021, on the date
// `dtDesligamento` (dd/mm/yyyy) with competence `competencia`: closes the
// link's open ended-link row or adds one, then deletes the link. Inside the
// caller's update transaction; both writes are tried, false when either
// failed.
bool GravaLPRAX068(const db::Query &vinculo, const QString &dtDesligamento, const QString &competencia);

// Switches forced writes of the main database file of the database folder
// on or off through the services manager and checks that the base says so;
// false (logged) when it could not.
bool GravacaoForcada(bool liga);
