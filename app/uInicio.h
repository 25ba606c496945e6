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

// Where the start ended.
enum class TFimInicio {
    Encerrado,                 // the message loop ran until the main window closed
    FormatoData,               // the short date format is not DD/MM/YYYY
    ModuloPrincipal,           // the main data module could not be made ready
    ModuloConsultas,           // the manager record could not be read
    EdicaoReduzida,            // the reduced edition misses its files
    ProgramaDesatualizado,     // the database is newer than the program
    AtualizacaoSoNoServidor,   // an older database, on a station that is not the server
    DataAnteriorVersao,        // today is before the version date
    DataAnteriorUltimoUso,     // today is before the last update of the system
    Erro,                      // an error while creating or at the version gate
    ConfiguracaoNaoConcluida,  // the first configuration did not close with OK
    LoginNaoEfetuado,          // the login was cancelled or failed
};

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
    int codigo = 0; // the program's exit code
};

// Runs the sequence on the application (made by the caller) and returns
// when the program must end. Every module and window it created is freed
// before it returns.
TResultadoInicio IniciaSistema(QApplication &aplicacao, const TOpcoesInicio &opcoes = {});
