// The report dispatcher: asks for a report's options, turns the choice into
// filter values and calls the report's launcher.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The texts the dispatcher works with.
struct TOpcoesRl {
    QString Chave, Codigo, Info, FiltroProf, IndiceFiltro, FiltroExtra;
    QString Unidade, Municipio, CnpjMant, Cpf, Cbo, CodPrograma;
    QString ProfId, Segmento, MunSegmento, TipoEquipe;
    QString CodServ, DsServ, CodClass, DsClass;
};

// One call of a launcher: its name and its arguments in order, as texts
// ("True" and "False" for Visualiza and PermiteImprimir, the report code
// as digits).
struct TChamadaRl {
    QString lancador;
    QStringList argumentos;
};

// Which options dialog a report code asks through.
enum class TDialogoRl { Nenhum, InfoRlOp, Equipes, Profissional, SrvClas };
TDialogoRl DialogoDoRelatorio(int C);
// Every code of the dispatcher's table, in its order.
QList<int> CodigosRelatorios();
// The call the row of code C makes with the options chosen; an empty
// launcher for a code outside the table.
TChamadaRl ChamadaRelatorio(int C, const TOpcoesRl &o);

// A launcher as the dispatcher calls it.
using TLancadorRl = std::function<void(const QStringList &argumentos)>;
void RegistraLancador(const QString &nome, TLancadorRl lancador);
void RemoveLancador(const QString &nome);

// Runs the report C: its options dialog (Cancel runs nothing), then its
// launcher.
void EmiteRelatorio(int C);

// The teams by specialised service and classification: the service
// dialog, then, with a service chosen, its listing.
void EmiteRlEquipesSrvClass();

// The dispatcher and ImprimeRlArquivo as routines of the main window's
// commands; the launchers built so far.
void RegistraRelatorios();
