// The launchers of the record sheets: each creates its sheet, hands it its
// options and previews or prints it; and the batch print of every module
// sheet of the chosen establishments.
#pragma once

#include <QString>

#include <functional>

class TfrmRlPadrao;

void ImprimeRlModBasico(const QString &Unidade, const QString &Municipio, const QString &CnpjMant, const QString &Info,
                        bool Visualiza = true, bool PermiteImprimir = true);
void ImprimeRlModConjunto(const QString &Unidade, const QString &Municipio, const QString &Info,
                          bool Visualiza = true, bool PermiteImprimir = true);
void ImprimeRlModEquip(const QString &Unidade, const QString &Municipio, const QString &Info,
                       bool Visualiza = true, bool PermiteImprimir = true);
void ImprimeRlLeitos(const QString &Unidade, const QString &Municipio, const QString &Info,
                     bool Visualiza = true, bool PermiteImprimir = true);
void ImprimeRlDialise(const QString &Unidade, const QString &Municipio, const QString &Info,
                      bool Visualiza = true, bool PermiteImprimir = true);
void ImprimeRlQuimio(const QString &Unidade, const QString &Municipio, const QString &Info,
                     bool Visualiza = true, bool PermiteImprimir = true);
void ImprimeRlHemo(const QString &Unidade, const QString &Municipio, const QString &Info,
                   bool Visualiza = true, bool PermiteImprimir = true);
void ImprimeRlResidenciaTerap(const QString &Unidade, const QString &Municipio, const QString &Info,
                              bool Visualiza = true, bool PermiteImprimir = true);
void ImprimeRlMantenedoras(const QString &CnpjMant, const QString &Unidade, const QString &Municipio,
                           const QString &Info, bool Visualiza = true, bool PermiteImprimir = true);
// PermiteImprimir is the user's right to print professionals' sheets.
void ImprimeRlFichaProf(const QString &Unidade, const QString &Municipio, const QString &Cpf, const QString &ProfId,
                        const QString &FiltroProf, const QString &Info, bool Visualiza = true);
void ImprimeRlEquipes(const QString &CodMun, const QString &CodArea, const QString &SeqEquipe, const QString &Unidade,
                      bool Visualiza = true, bool PermiteImprimir = true);
void ImprimeRlAdmContratos(const QString &CnpjAdm, const QString &Chave, const QString &Municipio, const QString &Info,
                           bool Visualiza = true, bool PermiteImprimir = true);
void ImprimeRlContratosPorCNPJ(const QString &Unidade, const QString &Info, bool Visualiza = true,
                               bool PermiteImprimir = true);
void ImprimeRlConvenio_Contrato_TCEP(const QString &Unidade, const QString &Municipio, const QString &Info,
                                     bool Visualiza = true, bool PermiteImprimir = true);

// How the batch print sends one prepared-to-be sheet: by default to the
// printer (TfrmRlPadrao::ImprimeRelatorio without preview), then a pause of
// `pausaMs` for the printer to take it.
using TEnviaFichaRl = std::function<void(TfrmRlPadrao &ficha)>;
void ImprimeTodosModulos(const QString &Unidade, const QString &Municipio, const QString &CnpjMant,
                         const TEnviaFichaRl &envia = {}, int pausaMs = 1500);
