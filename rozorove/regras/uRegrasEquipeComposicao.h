// What the member rules gather for the rules of the team as a whole.
#pragma once

#include <QString>

// Of an active team, reset with the rest of its state.
struct TAcumuladosEquipe {
};
