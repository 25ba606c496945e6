// Helpers of the consistency and warning rules, of the critic-row builder
// and of the library's windows: text checks (no database), look-ups of one
// statement on the read queries of the query module, and small mappers.
//
// A look-up whose statement cannot be opened shows its message and raises
// TFalhaConsist (uFalhaConsist.h): the check of the object cannot be
// completed, and a failed read is never taken for "no row".
#pragma once

#include "uTipos.h"

#include <QString>
#include <QStringList>

class QListWidget;

// Result of VerificaEquipamentoRequerido.
struct TEquipRequerido {
    bool SemEquipamento = true;     // no equipment of the required kind was found
    bool QuantidadeZero = false;    // the summed quantity found is not above zero
    bool SemEquipamentoWux = false; // WUX care given, but no equipment counted is available to WUX
};

// The 42 characters a name may have, in their order.
extern const char *const kCaracteresNome;

// Name checks.
bool NomeCaracteresValidos(const QString &texto);
bool ContemPalavraProibida(const QString &texto);
bool NomeComMaisDeUmaPalavra(const QString &texto);
bool NomeInformado(const QString &texto);
bool PreenchimentoNomeValido(const QString &texto);
bool InicioSemTresLetrasIguais(const QString &texto);

// Number and document checks.
bool PisPasepValido(const QString &texto);
bool CNPJValido(const QString &texto);
bool CPFValido(const QString &texto);
bool NumeroNaoRepetido(const QString &texto);
bool SomenteDigitos(const QString &texto);
bool NumeroEnderecoValido(const QString &texto);
bool PossuiNumero(const QString &texto);
bool PossuiDigitoNaoZero(const QString &texto);
bool PossuiLetra(const QString &texto);
QString RetiraZerosEsquerda(const QString &texto);
// Years between two dates (dd/mm/yyyy), months and days not considered; a
// text that is no date raises std::invalid_argument.
int DiferencaAnos(const QString &primeira, const QString &segunda);
bool IndicadorSim(const QString &texto);

// Mappers.
// The registry screen section that a message code points to; empty for a
// code of no section.
QString CampoPorCodigoMensagem(const QString &codigo);
// The abbreviation of a two-digit state code; empty for any other number. A
// text that is no number raises std::invalid_argument.
QString SiglaUF(const QString &codigo);
// The message code of a service classification that is not own ("1" when
// none applies).
QString CodMensClassificacaoServico(const QString &codservico, const QString &cod_caract);

// Keeps the first item of a window's check list (all entries) exclusive of
// the others; `marcadoAntes` is the first item's state before the click.
void AjustaMarcaTodos(QListWidget &lista, bool marcadoAntes);

// Look-ups.
// The statement of a count that a rule only compares with a small number
// (whether a second row exists, whether there are more than three): the
// rows of `deOnde` ("from ... where ...") counted up to `limite`, so that
// the look-up stops reading there however many rows the base holds.
QString ContaAte(const QString &deOnde, int limite);
// Whether the establishment has a link with the occupation (a code of fewer
// than six characters is a prefix), optionally through its cooperatives;
// answers are kept in `cache` ("<cbo><unidade_id>T" or "...F").
bool EstabPossuiCBO(const QString &cbo, const QString &unidadeId, QStringList &cache, bool cooperativas);
bool EstabPossuiCBODireto(const QString &cbo, const QString &unidadeId);
void VerificaEquipamentoRequerido(const QString &d_ambwux, const QString &d_hospwux, const QString &codservico,
                                  const QString &equipamento, const QString &classificacao, bool gruposExtras,
                                  bool grupoImagem, const TEstabelecimento &estabelecimento,
                                  TEquipRequerido &requerido);
bool ExisteEstabMesmoEndereco(const QString &unidadeId, const QString &cep, const QString &documento,
                              const QString &complemento, const QString &bairro, const QString &numero,
                              const QString &logradouro, bool excluiProprio);
bool VerificaExcecaoVinculo(const QString &naturezaJuridica, const QString &vinculo);

// While one batch runs, the answers it has read from the national
// reference tables and the establishments' fixed facts (which no
// consistency run writes) serve the rest of it: the same municipality,
// occupation, link exception or establishment's legal nature is asked for
// nearly every object. A new batch reads them afresh; an individual run always
// reads them.
class TReferenciasLote {
public:
    TReferenciasLote();
    ~TReferenciasLote();
    TReferenciasLote(const TReferenciasLote &) = delete;
    TReferenciasLote &operator=(const TReferenciasLote &) = delete;
};
// The answer kept for `chave` in the running batch; false when none is kept
// or no batch runs.
bool ReferenciaLote(const QString &chave, QString &valor);
// Keeps an answer for the rest of the running batch; nothing outside one.
void GuardaReferenciaLote(const QString &chave, const QString &valor);
