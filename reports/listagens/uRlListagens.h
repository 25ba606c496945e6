// The listings of the main menu: the description of each report (its
// bands, groups and totals, with its options in it) and the launchers the
// dispatcher calls by name.
#pragma once

#include "uRlListagem.h"

#include <QPair>
#include <QStringList>

#include <functional>

// Registry control lists.
TDefListagem DefRlInfoExport(int Codigo, const QString &Status, const QString &Unidade, const QString &Municipio,
                             const QString &Info);
TDefListagem DefRlEstabExcluidos();
TDefListagem DefRlEstabCnpjDup();
TDefListagem DefRlMantCnpjDup();
TDefListagem DefRlProfCpfDup();
TDefListagem DefRlProfSemVinc();
TDefListagem DefRlProfCNS(bool ComCns);

// Criticism analyses.
TDefListagem DefRlAnaliseCriticas(const QString &Municipio, const QString &Info);
TDefListagem DefRlAnaliseCriticasMun();
TDefListagem DefRlEstabRejeit();
// Rejected ÷ sent × 100, a half to the even neighbour, + " %"; empty
// unless both are above 0.
QString PercentualRejeicao(qint64 Enviados, qint64 Rejeitados);

// Professionals by link type and by occupation.
TDefListagem DefRlProfPorTpVinculacao(bool ComCnpj, const QString &Unidade, const QString &Municipio,
                                      const QString &Vinculacao, const QString &Info);
TDefListagem DefRlProfPorCBO(bool Cbo1999A, const QString &Unidade, const QString &Municipio, const QString &Cbo,
                             const QString &Info);
TDefListagem DefRlProfPorEstabPorCBO(const QString &Unidade, const QString &Municipio, const QString &Cbo,
                                     const QString &Info);

// National control bases of professionals and justifications.
// Codes 2012300 (public links), 2012400 (private links), 2012500 (ESF).
TDefListagem DefRlProfMuitosVinculos(int Codigo, const QString &Cpf, const QString &Info);
TDefListagem DefRlProfPROVAB(const QString &Programa);
TDefListagem DefRlProfCritLotMaisMed(const QString &Unidade, const QString &Municipio, const QString &Info);
TDefListagem DefRlJustificativasPorProf(bool Port134, const QString &ProfId, const QString &Info);

// Establishments by municipality, establishment and item.
TDefListagem DefRlEstabporTipoSubTipo(const QString &Unidade, const QString &Municipio, const QString &Info);
TDefListagem DefRlEstabporNivelAtencao(const QString &Unidade, const QString &Municipio, const QString &Nivel,
                                       const QString &Info);
// Codes 2011202, 2011203, 2011204, 2011205, 2011208.
TDefListagem DefRlEstabporHabilitacao(int Codigo, const QString &Unidade, const QString &Municipio,
                                      const QString &Programa, const QString &Info);
TDefListagem DefRlEstabporResidTerapeutica(const QString &Unidade, const QString &Municipio, const QString &Info);
TDefListagem DefRlTipodeEquipporEstab(const QString &Unidade, const QString &Municipio, const QString &Info);

// Professionals by establishment.
TDefListagem DefRlProfPorEstab(const QString &Unidade, const QString &Municipio, const QString &Info);
TDefListagem DefRlProfWuxNaoWux(const QString &Unidade, const QString &Municipio, const QString &Info);
TDefListagem DefRlProfDesligadosEstab(const QString &Unidade, const QString &Municipio, const QString &Cpf,
                                      const QString &Info);

// Establishment listings.
TDefListagem DefRlEndUnidades(const QString &Unidade, const QString &Municipio);
TDefListagem DefRlEstabPorGestao(const QString &Indice, const QString &Municipio);
TDefListagem DefRlEstabDesativados(const QString &Municipio, const QString &Info);
TDefListagem DefRlVolkNaoValidos(const QString &Municipio);
TDefListagem DefRlSrvTerceirizado(const QString &Unidade, const QString &Municipio, const QString &Info);
TDefListagem DefRlEstabServEspec(const QString &CodServ, const QString &DsServ, const QString &CodClass,
                                 const QString &DsClass);
TDefListagem DefRlEstab_Licenciam_Sanitario(const QString &Unidade, const QString &Municipio, const QString &Vencidos,
                                            const QString &Info);

// Totals and workloads.
TDefListagem DefRlTotGestao(const QString &Municipio, const QString &Info);
// Per municipality, one line per programme, and per attendance type with
// the counts of the first four covenants.
TDefListagem DefRlTotGestaoDet(const QString &Municipio, const QString &Info);
TDefListagem DefRlTotAtendPrestado(const QString &Municipio, const QString &Info);
TDefListagem DefRlProfPorEsp(const QString &Unidade, const QString &Municipio, const QString &Info);
// Codes 2020060 (per establishment) and 2020070 (per municipality).
TDefListagem DefRlCargaHorProfWux(const QString &Unidade, const QString &Municipio, const QString &Info, int Codigo);

// Care teams and their members.
TDefListagem DefRlEquipesSrvClass(const QString &CodServ, const QString &DsServ, const QString &CodClass,
                                  const QString &DsClass);
TDefListagem DefRlTotEquipesporTipo(const QString &Municipio, const QString &Segmento, const QString &MunSegmento,
                                    const QString &Unidade, const QString &TipoEquipe, const QString &Info);
TDefListagem DefRlProfporEquipe(const QString &Municipio, const QString &Segmento, const QString &MunSegmento,
                                const QString &Unidade, const QString &TipoEquipe, const QString &Info);
TDefListagem DefRlEquipesPorProf(const QString &ProfId, const QString &Info);
TDefListagem DefRlEquipesPorEstab(const QString &Unidade, const QString &Municipio, const QString &Info);
TDefListagem DefRlEquipesDesativadas(const QString &Unidade, const QString &Municipio, const QString &Info);
TDefListagem DefRlProfDesligadosEquipe(const QString &Unidade, const QString &Municipio, const QString &Info);
// The information line of the team filters: the first filter given, in the
// order municipality, segment, establishment (by its registry number), team
// type; "Seleção: Todos" without one.
QString InfoSelecaoEquipes(const QString &Municipio, const QString &Segmento, const QString &Unidade,
                           const QString &TipoEquipe, const QString &Info);

// The launchers by the names of the dispatcher's table, each taking the
// arguments of its row ("True"/"False" for Visualiza and PermiteImprimir
// last).
using TLancadorListagem = std::function<void(const QStringList &argumentos)>;
QList<QPair<QString, TLancadorListagem>> LancadoresListagens();
