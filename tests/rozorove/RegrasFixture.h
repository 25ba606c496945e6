// The establishment that the criticism rules find nothing in, on a fresh
// base with the reference rows, and the rows a check of it raises.
#pragma once

#include "RozoroveFixture.h"

#include "uTipos.h"

class RegrasTest : public RozoroveTest {
protected:
    static constexpr char kUnidade[] = "3550302688573";

    void SetUp() override;

    // The fixture establishment as the drivers load it.
    TEstabelecimento fixture();
    // The establishment rules of one record (an individual run, no team).
    TArraytrprax02 regras(const TEstabelecimento &estabelecimento);
    // "code|identification" of each row, in the order raised.
    static QStringList codigos(const TArraytrprax02 &resultado);
};
