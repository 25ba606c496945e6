// The reports of criticism rows (trprax02) and of warning rows (trprax05)
// through the library's report form and preview. None of them writes
// anything.
#pragma once

#include "uControleConsist.h"

#include <QString>

// The consistency window's print choice: type 4 the report by module, type
// 2 the filtered report (whose condition takes `parametros`); nothing when
// `imprime` is false or for any other type.
void ImprimeRelatorioRozorovencia(int tipo, bool imprime, const QString &campo2, const QString &campo3,
                                  const QString &campo4, const QString &campo5, const QString &campo1,
                                  const TParametrosSql &parametros = {});
// The rows of one establishment ("MOD_BAS"), one professional ("MOD_PROF",
// at every establishment of his links) or the whole base ("TODOS", with
// the status summary).
void ImprimeRelatorioRozorovenciaModulo(const QString &modulo, const QString &unidadeId, const QString &profId,
                                        const QString &cabecalho1, const QString &cabecalho2);
// The rows that match the report filter of the consistency window, with the
// status summary.
void ImprimeRelatorioRozorovenciaFiltro(const QString &filtro, const TParametrosSql &parametros,
                                        const QString &cabecalho1, const QString &cabecalho2);
// The rows of one care team (its key in `status`) of an establishment.
void ImprimeRelatorioRozorovenciaStatus(const QString &modulo, const QString &unidadeId, const QString &ignorado,
                                        const QString &cabecalho1, const QString &cabecalho2, const QString &status);

// The warnings reports: by module as above (no summary), and the filtered
// one of the warnings window.
void ImprimeRelatorioAdvertencia(const QString &modulo, const QString &unidadeId, const QString &profId,
                                 const QString &cabecalho);
void ImprimeRelatorioAdvertenciaFiltro(const QString &filtro, const TParametrosSql &parametros,
                                       const QString &cabecalho);
