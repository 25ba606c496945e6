// The establishment editor's consistency and warning commands against the
// real consistency library. The library takes its settings, its station
// key and its error log from the folder of the program that loads it, so
// each of these tests runs again in a copy of this test program placed in a
// folder of its own (the station's program folder), which names the test
// databases in its ZARVO.INI; the run there is the test, and its failures
// are this run's.
#pragma once

#include "CargaFixture.h"

#include <QString>
#include <QStringList>

// True in the copy of the program that runs the test body.
bool NaCopiaDoPrograma();
// Runs the current test in a copy of this program; its output and a
// failure when it failed.
void RodaNaCopiaDoPrograma();

// Ends the test here after running it in the copy of the program.
#define NA_COPIA_DO_PROGRAMA()                                                                                   \
    do {                                                                                                         \
        if (!NaCopiaDoPrograma()) {                                                                              \
            RodaNaCopiaDoPrograma();                                                                             \
            return;                                                                                              \
        }                                                                                                        \
    } while (0)

class ComandosBase : public CargaBase {
public:
    void iniciaComandos();
    void encerraComandos();

    // This station's row of a library window in LogConsist.
    static QString chaveLogConsist();
    // The two run markers as a complete warnings run and a complete
    // consistency run of this library version leave them.
    void marcadores();
    // The web reference base of the mobile emergency units as loaded today.
    void baseSamuAtual();
    // Every row inserted into SemaforoFuncoes is noted in semaforo_teste.
    void registraBloqueios();
    // The locks noted ("code:station"), without the passing row every take
    // writes first.
    QStringList bloqueiosTomados();
    QString statusmov(const QString &chave);
    // The rows of SemaforoFuncoes ("code:station") and of this station in
    // LogConsist.
    QString semaforos();
    int linhasLogConsist();
    // The valid fixture establishment written and shown for the operation.
    QString abreExemplo(int operacao);
};

class ComandosTest : public ::testing::Test, public ComandosBase {
protected:
    void SetUp() override
    {
        if (NaCopiaDoPrograma())
            iniciaComandos();
    }
    void TearDown() override
    {
        if (NaCopiaDoPrograma())
            encerraComandos();
    }
};
