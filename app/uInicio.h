// The start sequence proper, after the relocation and single-instance
// steps: the date-format gate, the data modules and windows in their fixed
// order, the version gate and the clock checks, the first configuration of
// an installation without manager, the login, the menu rights and the
// message loop.
#pragma once

#include <QString>

class QApplication;

// The application's title.
inline constexpr char kTituloAplicacao[] = "ZARVO - Sistema de TESSARIN";

// Where the start ended. The value is also the status with which the
// program ends, so that a script can tell a refused or failed start from a
// normal end: 0 only for a run whose main window closed (and for a start
// that handed over to its relocated or replaced copy).
enum class TFimInicio {
    Encerrado = 0,                 // the message loop ran until the main window closed
    FormatoData = 1,               // the short date format is not DD/MM/YYYY
    ModuloPrincipal = 2,           // the main data module could not be made ready
    ModuloConsultas = 3,           // the manager record could not be read
    EdicaoReduzida = 4,            // the reduced edition misses its files
    ProgramaDesatualizado = 5,     // the database is newer than the program
    AtualizacaoSoNoServidor = 6,   // an older database, on a station that is not the server
    DataAnteriorVersao = 7,        // today is before the version date
    DataAnteriorUltimoUso = 8,     // today is before the last update of the system
    Erro = 9,                      // an error while creating or at the version gate
    ConfiguracaoNaoConcluida = 10, // the first configuration did not close with OK
    LoginNaoEfetuado = 11,         // the login was cancelled or failed
    OutraInstancia = 12,           // another instance of this version runs for this user
    ArquivoPrograma = 13,          // the relocation or the replacement of the program file failed
    Interrompido = 14,             // SIGTERM or SIGINT: the status is 128 plus the signal's number
};

// The status of a start that ended at `fim` (for Interrompido, see
// TResultadoInicio::codigo).
inline int CodigoSaida(TFimInicio fim)
{
    return static_cast<int>(fim);
}

struct TOpcoesInicio {
    // The running program file, whose name decides the edition; empty: the
    // application's own.
    QString arquivoPrograma;
    // The station's short date format; empty: the system locale's. Tests
    // name one of their own.
    QString formatoDataCurta;
};

struct TResultadoInicio {
    TFimInicio fim = TFimInicio::Encerrado;
    int codigo = 0; // the program's exit status
};

// Qt's own texts (the file dialogs, the standard buttons) in Brazilian
// Portuguese, from the system's Qt translations; installed once per
// application. False when the translations are not there.
bool CarregaTraducoesQt(QApplication &aplicacao);

// Runs the sequence on the application (made by the caller) and returns
// when the program must end. Every module and window it created is freed
// before it returns.
TResultadoInicio IniciaSistema(QApplication &aplicacao, const TOpcoesInicio &opcoes = {});
