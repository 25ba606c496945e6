// The query data module, through which the registry is read. One instance
// (dmConsultas), created right after the main data module, whose
// connections and transactions its queries use.
#pragma once

#include "FbDatabase.h"

#include <memory>

class TdmMain;

class TdmConsultas {
public:
    // Binds the queries to the main data module's connections as they stand
    // at design time (the registry database, except qryConsultaCep).
    explicit TdmConsultas(TdmMain &main);
    ~TdmConsultas();
    TdmConsultas(const TdmConsultas &) = delete;
    TdmConsultas &operator=(const TdmConsultas &) = delete;

    // True when ZARVO.INI, VOLK.GDB, VOLKH.GDB and CEP.GDB are all in the
    // program folder; else shows the message of the first one missing. Runs
    // before the module exists (the main data module's connection calls it).
    static bool VerificaArquivosNecessarios();

    // Queries (the history switch of the main data module re-binds twelve of
    // them and the script to the history database and back).
    db::Query qryConsulta1, qryConsulta2, qryConsulta3, qryConsulta4, qryConsulta5;
    db::Query QryCons, qryConsUpdate, QryUpdate1;
    db::Query qryConsultaRl0, qryConsultaRl1, qryConsultaRl2, qryConsultaRl3, qryConsultaRlMain;
    db::Query qryConsultaRel1, qryConsultaRel2;
    db::Query qryConsultaMun, qryConsultaAux;
    db::Query qryConsultaCep;
    // Bound to no connection until the history switch binds it.
    std::unique_ptr<db::Script> IBScript1;
};

extern TdmConsultas *dmConsultas;
