// The start module of the reduced edition (ZARVO Veskaro): the program runs
// as the reduced edition under any file name other than ZARVO. Created
// eighth by the program start; under the full edition it does nothing.
#pragma once

#include <QString>

class TDmVeskaro {
public:
    // `arquivoPrograma`: the running program file, whose name decides the
    // edition.
    explicit TDmVeskaro(const QString &arquivoPrograma);
    ~TDmVeskaro();
    TDmVeskaro(const TDmVeskaro &) = delete;
    TDmVeskaro &operator=(const TDmVeskaro &) = delete;

    // The reduced edition needs its Java\Transmissor folder (else the
    // reinstall message, and false: the program must end) and seeds the
    // manager row and the version of a base without manager.
    bool DataModuleCreate();

    // The program file is the full edition's, ZARVO (ZARVO.EXE as the
    // system names it).
    static bool EdicaoCompleta(const QString &arquivoPrograma);

    // The manager's municipality and state of the reduced edition, which
    // TdmMain::AtualizaGestorVeskaro copies into PRAXGEST. Nothing in this
    // program fills them: they stay empty unless set.
    QString FCodMun, FSiglaEst;

private:
    QString m_arquivoPrograma;
};

extern TDmVeskaro *DmVeskaro;
