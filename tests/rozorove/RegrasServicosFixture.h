// The fixture establishment for the rules of the specialised services and
// of the care units: service rows built in memory, and a run of the
// sections from the services to the preparation of the team loop.
#pragma once

#include "RegrasFixture.h"

#include "uRegrasEstab.h"

class RegrasServicosTest : public RegrasTest {
public:
    // An own service (characteristic "1") given to outpatients, naming no
    // third party, at the establishment's own address.
    static TSrvEspecializado servico(const char *codservico, const char *classe, const char *caract = "1");

protected:
    // The sections of the services and of the care units on a work copy of
    // `e`, with `fatos` as the earlier sections left them; the
    // classification of every service row is made known first (but "099").
    TContextoEstab roda(const TEstabelecimento &e, const TFatosEstab &fatos = TFatosEstab());
};
