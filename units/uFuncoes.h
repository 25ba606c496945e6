// Small helpers that every part of the system uses: texts prepared for
// storage and for fixed-width files, month and weekday names, reference
// months, the remaining time of long work, the station key, folders, the
// Java check and the query text of the equipment that a service needs.
#pragma once

#include <QDate>
#include <QElapsedTimer>
#include <QString>

class QObject;

// One pair of the accent table: the character to replace and its
// replacement (which may be empty).
struct TChrAcentuado {
    QString de;
    QString para;
};

// --- Texts ---
QString RetiraAcentos(const QString &texto, int modo);
QString SomenteNumeros(const QString &texto);
QString RetiraSeparadores(const QString &texto);
QString TrocaVirgulaPorEspaco(const QString &texto);
QString PreencheTexto(const QString &texto, int largura, const QString &lado, const QString &preenche);
QString CompletaZeros(const QString &texto, int largura);
QString FormataCNPJ(const QString &texto);
quint32 MurmurHash2(const QString &texto, quint32 semente);

// --- Month and weekday names ---
QString NomeMes(int tipo, int mes);
QString NomeDiaSemana(const QString &numero);
QString NumeroDiaSemana(const QString &nome);

// --- Reference months ---
// Months from the first to the last, both included; 0 when the first lies
// after the last or either is not a reference month. With `mmaaaa` both are
// written MMYYYY, else YYYYMM.
int ContaCompetencias(const QString &primeira, const QString &ultima, bool mmaaaa);

// --- Remaining time of a long process ---
QString TempoRestanteValores(double maximo, double minimo, double passo, double posicao);
// Takes the progress bar of the running process.
QString TempoRestante(const QObject *controle);

// --- Station, folders, programs ---
QString ChaveEstacao(const QString &drive);
QString PastaTemporaria();
bool JavaInstalado();

// --- Query text ---
// The query that yields a row when the establishment (or either of two) has
// in use an equipment that the service classification needs; empty when the
// classification needs none.
void MontaSqlEquipamentoServico(const QString &volk, const QString &servico,
                                const QString &classificacao, const QString &volk2,
                                QString &sql);
// The same test with the registry numbers as parameters (:pVolk, and
// :pVolk2 for the second establishment) in place of the literals: the
// numbers never become part of the statement text.
QString TesteEquipamento(const QString &servico, const QString &classificacao, bool doisEstabelecimentos);

// --- Shared by the helpers ---
// A date written in the station's short date format (DD/MM/YYYY); an
// invalid date when the text is none.
QDate parseDate(const QString &texto);
// A date written exactly as dd/MM/yyyy (two-digit day and month, four-digit
// year, nothing around it); an invalid date otherwise. The same answer as
// QDate::fromString with that format, read without its general parser: the
// rules read several dates of every record they check.
QDate DataDDMMAAAA(const QString &texto);
// The date as dd/MM/yyyy, the text QDate::toString gives for that format,
// written without its general formatter (an empty text for an invalid date).
QString TextoDDMMAAAA(const QDate &data);
// The station's current date and time as dd/MM/yyyy HH:mm:ss. The text of
// each second of the clock is built once: the writers stamp many rows in a
// second, and every local time read costs a look at the time zone.
QString AgoraDDMMAAAAHHMMSS();
// The station's current date, read from the same once-per-second local time:
// a batch checks thousands of records a minute against the day.
QDate HojeLocal();

// Whether `intervalo` milliseconds went by since `ultima` last answered
// true (always when it never did); a true answer starts it again. What a
// long loop shows is rewritten a few times a second by it.
bool IntervaloDecorrido(QElapsedTimer &ultima, qint64 intervalo = 40);

// The window's events after a step of a long loop: a few times a second
// keeps it painted and answering, while after every step they would cost a
// large run a good share of its time.
void ProcessaEventosDevidos();
