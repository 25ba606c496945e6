// The database upgrade: the index of the known stored versions, the state
// the upgrade keeps between calls, and the hand-over of both to the main
// data module.
#include "uAtualizaBases.h"

#include "uDmMain.h"
#include "uRotinasProcesso.h"

#include <iterator>

QString VersaoBase;
std::int32_t IndiceVersaoBase = -1;

namespace {

// Every version a stored base may have, with its place on the scale the
// upgrade's gates compare. 81 to 89 name no version.
struct TVersaoConhecida {
    const char *versao;
    std::int32_t indice;
};

constexpr TVersaoConhecida kVersoes[] = {
    {"2.1.11", 1},   {"2.2.00", 2},   {"2.2.01", 3},   {"2.2.02", 4},   {"2.2.10", 5},   {"2.2.20", 6},
    {"2.2.21", 7},   {"2.2.22", 8},   {"2.2.30", 9},   {"2.2.31", 10},  {"2.2.40", 11},  {"2.2.50", 12},
    {"2.2.51", 13},  {"2.2.60", 14},  {"2.2.61", 15},  {"2.2.70", 16},  {"2.2.71", 17},  {"2.2.72", 18},
    {"2.2.73", 19},  {"2.2.80", 20},  {"2.2.81", 21},  {"2.2.90", 22},  {"2.3.00", 23},  {"2.3.10", 24},
    {"2.3.20", 25},  {"2.3.30", 26},  {"2.3.40", 27},  {"2.3.50", 28},  {"2.3.60", 29},  {"2.3.70", 30},
    {"2.3.71", 31},  {"2.3.80", 32},  {"2.3.81", 33},  {"2.3.90", 34},  {"2.4.00", 35},  {"2.4.01", 36},
    {"2.4.10", 37},  {"2.4.20", 38},  {"2.4.30", 39},  {"2.4.40", 40},  {"2.4.50", 41},  {"2.4.60", 42},
    {"2.4.70", 43},  {"2.4.80", 44},  {"2.4.90", 45},  {"2.5.00", 46},  {"2.5.10", 47},  {"2.5.11", 48},
    {"2.5.20", 49},  {"2.5.21", 50},  {"2.5.30", 51},  {"2.5.40", 52},  {"2.5.50", 53},  {"2.5.60", 54},
    {"2.5.70", 55},  {"2.5.80", 56},  {"2.5.90", 57},  {"2.6.00", 58},  {"2.6.10", 59},  {"2.6.20", 60},
    {"2.6.30", 61},  {"2.6.40", 62},  {"2.7.00", 63},  {"2.7.10", 64},  {"2.7.11", 65},  {"2.7.20", 66},
    {"2.7.30", 67},  {"2.7.40", 68},  {"2.7.50", 69},  {"2.7.60", 70},  {"2.7.70", 71},  {"2.7.80", 72},
    {"2.7.90", 73},  {"2.8.00", 74},  {"2.8.10", 75},  {"2.8.20", 76},  {"2.8.30", 77},  {"2.8.40", 78},
    {"2.8.50", 79},  {"2.8.60", 80},  {"2.8.70", 90},  {"2.8.80", 91},  {"2.8.90", 92},  {"2.8.91", 93},
    {"2.9.00", 94},  {"2.9.10", 95},  {"2.9.20", 96},  {"2.9.21", 97},  {"2.9.30", 98},  {"2.9.40", 99},
    {"2.9.50", 100}, {"2.9.51", 101}, {"2.9.60", 102}, {"2.9.70", 103}, {"2.9.80", 104}, {"2.9.90", 105},
    {"3.0.00", 106}, {"3.0.01", 107}, {"3.0.10", 108}, {"3.0.11", 109}, {"3.0.20", 110}, {"3.0.30", 111},
    {"3.0.40", 112}, {"3.0.50", 113}, {"3.0.51", 114}, {"3.0.60", 115}, {"3.0.70", 116}, {"3.0.80", 117},
    {"3.0.90", 118}, {"3.1.00", 119}, {"3.1.10", 120}, {"3.1.20", 121}, {"3.1.30", 122}, {"3.1.31", 123},
    {"3.1.40", 124}, {"3.1.50", 125}, {"3.1.60", 126}, {"3.1.70", 127},
};
static_assert(std::size(kVersoes) == 118);

} // namespace

std::int32_t IndiceDaVersao(const QString &versao)
{
    for (const TVersaoConhecida &v : kVersoes)
        if (versao == QLatin1String(v.versao))
            return v.indice;
    return -1;
}

bool IndiceVersao(const QString &versao)
{
    VersaoBase = versao;
    IndiceVersaoBase = -1;
    for (const TVersaoConhecida &v : kVersoes) {
        if (versao == QLatin1String(v.versao)) {
            IndiceVersaoBase = v.indice;
            return true;
        }
    }
    return false;
}

void RegistraAtualizacao()
{
    TdmMain::DefineAtualizacao(&IndiceVersao, &AtualizaBases);
    // The version gate at start-up runs the upgrade in the process window,
    // with a backup of the base first.
    RegistraRotinaProcesso(5000800, [](TExecucaoProcesso &execucao) {
        const bool ok = AtualizaBases(execucao.lblInfo2, execucao.Gauge1, true);
        if (!ok)
            execucao.Erro = MotivoFalhaAtualizacao();
        return ok;
    });
}
