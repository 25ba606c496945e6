// The rules of the team editor that depend on the team type (a two-character
// code of nprax046) and on a member's CBO, kept as tables: each question is
// one look-up in its table. A code outside every list (an empty one too)
// falls under the rows for any other code. The editor asks these with its
// chosen type and the facts it holds; nothing here reads the database.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace regrasequipe {

// A list of type codes written as "01,02,10-44": single codes and ranges.
bool TipoNaLista(const char *lista, const QString &tipo);

// The team takes an area code of the municipality and no name of its own.
bool TipoEquipeComArea(const QString &tipo);
// The manager may include, alter and save teams of the type.
bool TipoEquipePermitidoGestor(const QString &tipo, bool gestorMunicipalOuDF);
// Members may have complementary-attendance establishments.
bool TipoEquipeComAtendComplementar(const QString &tipo);
// Oral-health team: mobile dental unit data allowed.
bool TipoEquipeSaudeBucal(const QString &tipo);
// The (service, classification) pairs the establishment must offer, tried
// in order; none: no service needed.
QList<QPair<QString, QString>> ServicosTipoEquipe(const QString &tipo);
// The assisted-population group is disabled and emptied for the type.
bool PopulacaoDesabilitada(const QString &tipo);
// Checking box `caixa` (1 "01 - Quilombolas" to 11 "11 - Adolescente em
// Conflito com a Lei") is accepted for the type; box 11 follows whether
// the type belongs to the ESF or EAB group.
bool PopulacaoAceita(int caixa, const QString &tipo, bool esfOuEab);
// The deactivation reason "03" is offered for the type.
bool TipoComMotivo03(const QString &tipo);
// The warning (without its "ATENÇÃO" head) when the deactivation reason
// does not suit the type; empty when it does.
QString MotivoDesativacaoRecusado(const QString &tipo, const QString &motivo);
// The tabs of the type: 0 "Vinculação NASF", 1 "Municípios Atendidos",
// 2 "Apoio a População Ribeirinha".
bool TipoMostraAba(int aba, const QString &tipo);

// What the minimum team of a type depends on besides the type and the CBO.
struct TFatosEquipeMinima {
    QString classificacaoPenit; // service 100 classification found ("001" ...)
    bool vinculoAcademia = false;  // the health-gym links list has a row
    bool adolescenteEsfEab = false; // box 11 checked on an ESF or EAB type
};
// The CBO may carry the minimum-team flag in the type.
bool CboCompoeEquipeMinima(const QString &tipo, const QString &cbo, const TFatosEquipeMinima &fatos);
// How many flagged members of the CBO's group the type takes.
int LimiteEquipeMinimaCbo(const QString &tipo, const QString &cbo);

// One member row as the limit count sees it.
struct TMembroMinimo {
    QString cpf, cbo, flag;
};
// The minimum team of the type already holds as many flagged members of the
// CBO's group as it takes (rows with the given CPF not counted).
bool EquipeMinimaCompleta(const QString &tipo, const QString &cpf, const QString &cbo,
                          const QList<TMembroMinimo> &membros, const QString &classificacaoPenit);

} // namespace regrasequipe
