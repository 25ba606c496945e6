// The helpers of the establishment row readers and list loaders of the
// query data module: a column as the shared records hold it, trimmed, a
// competence shown as month and year, and the two shorthands that copy a
// column into the field of the same name and the history fields of a row
// version.
#pragma once

#include "uDmConsultasAbertura.h"

namespace consultas {

// A column as the shared records hold it, trimmed: dates "dd/mm/yyyy",
// timestamps with their time unless it is midnight, numbers and texts as
// the query gives them.
inline QString Texto(const TCampos &d, const char *coluna) { return TextoRegistro(d, coluna).trimmed(); }

// A competence "YYYYMM" shown as "MM/YYYY"; an empty one gives "/".
inline QString MesAno(const QString &competencia)
{
    return competencia.mid(4, 2) + u'/' + competencia.left(4);
}

} // namespace consultas

// The field of `item` named after the column, from the row `dados`.
#define CAMPO(f) item.f = consultas::Texto(dados, #f)

// The history fields of `item` from the row `dados`, only while a
// competence of the history consultation is chosen (a member of the query
// data module, which reaches the main module).
#define HISTORICO() consultas::LeHistorico(m_main, dados, item)
