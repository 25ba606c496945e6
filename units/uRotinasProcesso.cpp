#include "uRotinasProcesso.h"

#include <QHash>

namespace {

QHash<int, TRotinaProcesso> &Rotinas()
{
    static QHash<int, TRotinaProcesso> rotinas;
    return rotinas;
}

} // namespace

void RegistraRotinaProcesso(int codigo, TRotinaProcesso rotina)
{
    if (rotina)
        Rotinas().insert(codigo, std::move(rotina));
    else
        Rotinas().remove(codigo);
}

void RemoveRotinaProcesso(int codigo)
{
    Rotinas().remove(codigo);
}

TRotinaProcesso RotinaProcesso(int codigo)
{
    return Rotinas().value(codigo);
}
