// The movement data module (export and import of movement files), created
// fourth by the program start. At its creation it takes a copy of the
// manager record that the query data module loaded. Its routines come with
// the movement export and import.
#pragma once

#include "uDmConsultas.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class TdmMov {
public:
    TdmMov();
    ~TdmMov();
    TdmMov(const TdmMov &) = delete;
    TdmMov &operator=(const TdmMov &) = delete;

    const TGestor &Gestor() const { return m_gestor; }

    // --- Queries on the registry database ---
    // qryConsulta1 and qryExcluiMun on the read transaction, qryUpdate1 on
    // the update transaction of the main data module.
    db::Query qryConsulta1, qryUpdate1, qryExcluiMun;

    // --- Exclusion journal and deletions ---
    // Journals each removed item (its table and key parts) in the history
    // database's exclusion journal, each in a history transaction of its
    // own, and, for an establishment with `gravaLprax035`, writes the
    // registry's journal row. `itens` may be absent. With `emTransacao` it
    // runs inside the caller's update transaction.
    bool GravaInfoExclusao(const TInfoExclusao &info, const QList<TInfoExclusao> *itens, bool emTransacao,
                           bool gravaLprax035);
    // Deletes an establishment: every lprax004 row of the entry's volk, or
    // when it has none the row of its unidade_id (the satellite rows go with
    // it by their cascading keys). Note the sense of the flag: with
    // `transacaoPropria` it begins and ends its own update transaction,
    // without it runs inside the caller's. With `registraHistorico` each
    // key is journalled in the history database, from the rows the registry
    // holds under it, just before its row is deleted; a key whose rows
    // cannot be read is not deleted and the result is false.
    bool ExcluiEstabelecimento(const TInfoExclusao &info, bool transacaoPropria, bool gravaLprax035,
                               bool registraHistorico = false);
    // Empties one satellite table of the establishment save's list for an
    // establishment; any other table is refused (logged, false).
    bool ExcluiInfoTabela(const QString &tabela, const QString &unidadeId, bool transacaoPropria);
    // Process 5000200: deletes every establishment of a managing
    // municipality, each by its own key, in one transaction (all or none).
    bool ExcluiEstabelecimentosMunicipio(const QString &codMun);
    // Process 5000300: deletes every professional without a link, a team
    // membership or an ended link.
    bool ExcluiProfissionaisSemVinculo();

    // --- In-use mark, activation and the history consultation log ---
    // Marks (or with `libera` releases) the lprax004 rows of a registry
    // number as in use by the current user on this station, in an update
    // transaction of its own. The mark is taken only where no other user,
    // nor the same user on another station, holds it: when one does,
    // nothing is written, the result is false and `usuarioEmUso` and
    // `estacaoEmUso` name the holder (empty for any other failure). A
    // release clears only this user's mark of this station. A blank number
    // marks nothing and succeeds.
    bool MarcaUsuarioEmUso(const QString &volk, bool libera, QString &usuarioEmUso, QString &estacaoEmUso);
    bool MarcaUsuarioEmUso(const QString &volk, bool libera, QString &usuarioEmUso);
    bool MarcaUsuarioEmUso(const QString &volk, bool libera);
    // Deactivates (reason `motivo`) or activates an establishment, with its
    // entry in the user-operation log written first in the same transaction;
    // a deactivation then ends the establishment's professional links.
    bool AtivaDesativaEstabelecimento(bool desativa, const QString &unidadeId, const QString &motivo);
    // Logs one consultation of an establishment's history (TPRAX002).
    bool RegistraUtilizacaoHistorico(const QString &volk, const QString &competencia);

    // --- Link-field correction of team and residence members ---
    // Repairs the copies of link keys in lprax038 and lprax047 that match
    // exactly one link, inside the caller's update transaction; the
    // professionals that cannot be repaired are listed in
    // ProfNaoCorrigidos.txt, shown when MostraRelatorio.
    void CorrigeVinculosEquipesResidencias(bool MostraRelatorio);
    bool CorrigeVinculosTabela(const QString &Tabela);

private:
    // The statement that empties one table, prepared once for the run.
    db::Query &QueryExclusaoTabela(const QString &tabela);

    TGestor m_gestor;
    // The report of the link-field correction under way and its count.
    QStringList m_profNaoCorrigidos;
    int m_qtdNaoCorrigidos = 0;
    QMap<QString, std::shared_ptr<db::Query>> m_exclusaoTabela;
};

extern TdmMov *dmMov;
