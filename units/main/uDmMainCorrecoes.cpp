// TdmMain: data corrections of the registry. The renumbering of an
// establishment whose key changed, which the establishment save runs inside
// its own update transaction and the key correction of the upgrade runs
// pair by pair, each with its commit; the corrections that bring registry
// rows into line with reference tables and rules that changed between
// versions, remove rows left without their link, and close duplicated
// versions of links in the history.
#include "uDmMainCorrecoes.h"

#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uLogErro.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QList>
#include <QStringList>

using correcoes::Abre;
using correcoes::Corrige;
using correcoes::Executa;
using correcoes::Prepara;

namespace {

// Every column that carries an establishment key, in the order the renaming
// runs. Where the foreign keys are in place the satellite rows follow the
// rename of their lprax004 row by cascade; they are renamed here as well for
// a base without keys (the upgrade drops them while it corrects). lprax035
// and lprax055 are bound to lprax004 by no key and rely on this list alone.
struct ColunaChave {
    // Table and column names cannot be bound as parameters, so both fields are pasted into the
    // statement text. They must stay fixed names from the source and never come from input.
    const char *tabela;
    const char *coluna;
};

// Each entry becomes one update in TrocaUnidade. lprax081 appears twice because it holds two keys,
// unidade_id and unidade_id_central, and each needs its own statement. A new table that stores an
// establishment key has to be added here, or its rows keep the old key when no foreign key
// cascades the change to them.
constexpr ColunaChave kColunasChave[] = {
    {"lprax002", "unidade_id"}, {"lprax004", "unidade_id"}, {"lprax006", "unidade_id"},
    {"lprax007", "unidade_id"}, {"lprax008", "unidade_id"}, {"lprax009", "unidade_id"},
    {"lprax012", "unidade_id"}, {"lprax013", "unidade_id"}, {"lprax014", "unidade_id"},
    {"lprax015", "unidade_id"}, {"lprax019", "unidade_id"}, {"lprax020", "unidade_id"},
    {"lprax021", "unidade_id"}, {"lprax027", "unidade_id"}, {"lprax032", "unidade_id"},
    {"lprax034", "unidade_id"}, {"lprax035", "unidade_id"}, {"lprax037", "unidade_id"},
    {"lprax038", "unidade_id"}, {"lprax039", "unidade_id"}, {"lprax045", "unidade_id"},
    {"lprax046", "unidade_id"}, {"lprax047", "unidade_id"}, {"lprax051", "unidade_id"},
    {"lprax052", "unidade_id"}, {"lprax053", "unidade_id"}, {"lprax055", "unidade_id"},
    {"lprax056", "unidade_id"}, {"lprax058", "unidade_id"}, {"lprax059", "unidade_id"},
    {"lprax065", "unidade_id"}, {"lprax066", "unidade_id"}, {"lprax068", "unidade_id"},
    {"lprax069", "unidade_id"}, {"lprax072", "unidade_id"}, {"lprax073", "unidade_id"},
    {"lprax074", "unidade_id"}, {"lprax075", "unidade_id"}, {"lprax077", "unidade_id"},
    {"lprax078", "unidade_id"},
    {"lprax079", "unidade_id"}, {"lprax080", "unidade_id"}, {"lprax081", "unidade_id"},
    {"lprax081", "unidade_id_central"}, {"lprax082", "unidade_id"}, {"lprax083", "unidade_id"},
    {"lprax084", "unidade_id"}, {"lprax085", "unidade_id"}, {"lprax086", "unidade_id"},
    {"lprax087", "unidade_id"}, {"lprax091", "unidade_id"}, {"lprax092", "unidade_id"},
    {"lprax095", "unidade_id"}, {"lprax097", "unidade_id"}, {"lprax098", "unidade_id"},
};

} // namespace

// Renames the key in each listed column, then has the link checksums rewritten for the new key.
// With emTransacao true it neither begins nor commits: the caller owns the transaction. With
// emTransacao false it commits at the end, even when the update transaction was already active on
// entry, so whatever was pending in that transaction is committed along with the renaming.
bool TdmMain::TrocaUnidade(const QString &anterior, const QString &nova, bool emTransacao)
{
    // The keys live in the registry, whatever the history mode.
    const ModoCadastro cadastro(*this);
    // A transaction is begun only when the caller claims none and none is active; beginning is
    // skipped for one already open, which the renaming then joins.
    if (!emTransacao && !ibtUpdates.active()) {
        QString usuario;
        if (!IniciaTransacao(usuario)) {
            GravaLogErro(QStringLiteral("udmMain 123 ") + m_erroInicio);
            return false;
        }
    }

    // The first failing update ends the loop, so the tables after it in the list are not touched.
    // An update that finds no row with the old key is no failure, which lets the same list serve
    // establishments with rows in only a few of the tables.
    for (const ColunaChave &c : kColunasChave) {
        // Both places of %2 take the same column. The second entry for lprax081 gives "update
        // lprax081 set unidade_id_central = :nova where unidade_id_central = :anterior". Only the
        // names are pasted in; the two keys are bound below.
        const QString sql = QStringLiteral("update %1 set %2 = :nova where %2 = :anterior")
                                .arg(QLatin1String(c.tabela), QLatin1String(c.coluna));
        try {
            // qryUpdates is shared by the methods of the module, so it is closed before it takes
            // new text, in case an earlier use left it open.
            qryUpdates.close();
            qryUpdates.setSql(sql);
            qryUpdates.setText(QStringLiteral("nova"), nova);
            qryUpdates.setText(QStringLiteral("anterior"), anterior);
            qryUpdates.exec();
            qryUpdates.close();
        } catch (const db::Error &e) {
            qryUpdates.close();
            // What ran so far stays in the open transaction: the caller
            // rolls it back.
            GravaLogErro(QStringLiteral("udmMain 123 ") + sql + QLatin1Char('\r') + e.message());
            return false;
        }
    }

    // The two endings differ in what a failed checksum rewrite means. Here false still lets the
    // caller roll back the renaming together with the rest; below, the renaming has already been
    // committed when the rewrite runs.
    if (emTransacao) {
        // The caller commits the renaming with the rest of its write; the
        // checksums are rewritten in the same transaction.
        return GravaChecksum_LPRAX021(nova, true);
    }

    try {
        FinalizaTransacao(true);
    } catch (const db::Error &e) {
        // The transaction is not ended here after a failed commit. AcertaChaveUnidades_LPRAX004
        // does so when it receives false, and another caller has to do the same.
        GravaLogErro(QStringLiteral("udmMain 123 ") + e.message());
        return false;
    }
    // The renaming is committed and stays; links left with the checksums of
    // the old key are a failure the caller must hear of (the rewrite logged
    // why).
    return GravaChecksum_LPRAX021(nova, false);
}

// ---------------------------------------------------------------------------
// Establishment keys

bool TdmMain::AcertaChaveUnidades_LPRAX004()
{
    // An old key and the key that replaces it, as TrocaUnidade and TrocaUnidadeHistorico take
    // them.
    struct Par {
        QString anterior, nova;
    };
    // The whole list is read before the first renumbering: the renumbering
    // itself uses the read queries.
    QList<Par> pares;
    try {
        // Each return of this method passes through ReiniciaConsulta(false), the counterpart of
        // this call. A new early return has to keep that pairing.
        if (!ReiniciaConsulta(true))
            throw db::Error(QStringLiteral("Transação de consulta não iniciada"));
        // The right key is codmungest followed by volk: "123456" and "0000789" give
        // "1234560000789". Only rows whose unidade_id differs from that are listed, so an
        // establishment already renumbered is not picked up by a later run. A null codmungest
        // makes the whole concatenation null, the comparison is then not true, and the row is left
        // out.
        Abre(qryConsulta1,
             QStringLiteral("select unidade_id, codmungest || volk as nova from lprax004 "
                            "where volk is not null and volk <> :vazio and codmungest || volk <> unidade_id"),
             {{"vazio", QString()}});
        while (!qryConsulta1.eof()) {
            pares << Par{qryConsulta1.asString(QStringLiteral("unidade_id")),
                         qryConsulta1.asString(QStringLiteral("nova"))};
            qryConsulta1.next();
        }
        qryConsulta1.close();
    } catch (const db::Error &e) {
        // The query is closed before its read transaction is ended, here as on the normal path.
        qryConsulta1.close();
        ReiniciaConsulta(false);
        GravaLogErro(QStringLiteral("uDmMain - AcertaChaveUnidades_LPRAX004 - 001 - ") + e.message());
        return false;
    }

    // A pair that fails does not stop the others, but the whole correction
    // fails with it.
    bool ok = true;
    // The registry is renumbered first and the history second, pair by pair. A pair that failed in
    // the registry goes no further and its history is not renumbered.
    for (const Par &p : pares) {
        if (!TrocaUnidade(p.anterior, p.nova)) {
            // Nothing of the failed renumbering may ride on a later commit.
            try {
                FinalizaTransacao(false);
            } catch (const db::Error &) {
                // Left to the next begin, which discards it.
            }
            ok = false;
            continue;
        }
        // The registry's renaming of this pair is already committed at this point. A missing
        // history module or a failed history renaming therefore makes the result false but does
        // not take the registry's part back.
        if (!dmHistorico) {
            GravaLogErro(QStringLiteral("uDmMain - AcertaChaveUnidades_LPRAX004 - 002 - Módulo do histórico "
                                        "não criado: ")
                         + p.anterior);
            ok = false;
        } else if (!dmHistorico->TrocaUnidadeHistorico(p.anterior, p.nova)) {
            ok = false;
        }
    }
    ReiniciaConsulta(false);
    return ok;
}

// ---------------------------------------------------------------------------
// Links, equipment and teams

bool TdmMain::AcertaIndVinc_LPRAX021()
{
    static const QString kTag = QStringLiteral("uDmMain 10407 ");
    // A null link code is never absent from the list in the database's
    // comparison, and stays as it is.
    static const QString kFiltro =
        QStringLiteral(" where ind_vinc not in (select ind_vinc from nprax058)");
    // The rows are counted first so that a base with nothing to correct returns true without any
    // update being started.
    int quantos = 0;
    try {
        if (!ReiniciaConsulta(true))
            throw db::Error(QStringLiteral("Transação de consulta não iniciada"));
        // The count and the update share kFiltro, so both select by the same rule. nprax058 must
        // be loaded before this runs: NOT IN against an empty table holds for each row, and all
        // link codes would be replaced. A null among the codes of nprax058 has the opposite
        // effect, as NOT IN is then never true and nothing is corrected.
        Abre(qryConsulta1, QStringLiteral("select count(*) from lprax021") + kFiltro);
        quantos = qryConsulta1.asInt(0);
        qryConsulta1.close();
    } catch (const db::Error &e) {
        qryConsulta1.close();
        ReiniciaConsulta(false);
        GravaLogErro(kTag + e.message());
        return false;
    }
    if (quantos == 0) {
        ReiniciaConsulta(false);
        return true;
    }
    // A code unknown to nprax058 is not mapped to a similar one: each such link gets the same
    // code, 000000, in a single statement.
    return Corrige(*this, kTag, [&] {
        Executa(qryUpdates, QStringLiteral("update lprax021 set ind_vinc = :ind_vinc") + kFiltro,
                {{"ind_vinc", QStringLiteral("000000")}});
    });
}

// Gives equipment whose code and type do not occur together in nprax023 the lowest type listed
// there for its code. The equipment code itself is taken as right and is not changed.
bool TdmMain::AcertaTpEquipamento_LPRAX020()
{
    return Corrige(*this, QStringLiteral("uDmMain 12532 "), [&] {
        struct Equipamento {
            QString unidade_id, cod_equip;
        };
        // The rows are collected before the first update, so the loop does not read from lprax020
        // while it is changing the column the selection depends on.
        QList<Equipamento> lista;
        // Code and type are compared as one joined text: code "07" with type "2" is looked up as
        // "072". A null type makes the joined text null, NOT IN is then not true, and the row
        // stays as it is.
        Abre(qryConsulta1, QStringLiteral("select unidade_id, cod_equip from lprax020 "
                                          "where cod_equip || codtpequip not in "
                                          "(select cod_equip || codtpequip from nprax023)"));
        while (!qryConsulta1.eof()) {
            lista << Equipamento{qryConsulta1.asString(QStringLiteral("unidade_id")),
                                 qryConsulta1.asString(QStringLiteral("cod_equip"))};
            qryConsulta1.next();
        }
        qryConsulta1.close();
        for (const Equipamento &e : lista) {
            // Ordering by type makes the choice repeatable: a code listed with types "2" and "5"
            // gets "2" in each run.
            Abre(qryConsulta2,
                 QStringLiteral("select first 1 codtpequip from nprax023 where cod_equip = :cod_equip "
                                "order by codtpequip"),
                 {{"cod_equip", e.cod_equip}});
            // No type for the code: the empty text.
            const QString tipo = qryConsulta2.eof() ? QString() : qryConsulta2.asString(0);
            // qryConsulta2 is opened again for the next piece of equipment, so it is closed as
            // soon as its value has been copied.
            qryConsulta2.close();
            // The row is found by establishment and code without the old type. If several rows
            // shared both, all of them would get the new type, including any whose pair was
            // already valid.
            Executa(qryUpdates,
                    QStringLiteral("update lprax020 set codtpequip = :codtpequip "
                                   "where unidade_id = :unidade_id and cod_equip = :cod_equip"),
                    {{"codtpequip", tipo}, {"unidade_id", e.unidade_id}, {"cod_equip", e.cod_equip}});
        }
    });
}

namespace {

// The three columns that together identify a team here. Sequence or area alone is not enough, so
// reads and updates carry all three.
struct ChaveEquipe {
    QString cod_mun, cod_area, seq_equipe;
};

// Runs a select and returns its teams as a list, with the query closed again. Callers can then
// update lprax037, the table they select from, without a cursor open on it. The select must return
// columns named cod_mun, cod_area and seq_equipe. Database errors are not caught here and reach
// the caller.
QList<ChaveEquipe> LeEquipes(db::Query &q, const QString &sql, correcoes::Valores valores = {})
{
    QList<ChaveEquipe> lista;
    Abre(q, sql, valores);
    while (!q.eof()) {
        lista << ChaveEquipe{q.asString(QStringLiteral("cod_mun")), q.asString(QStringLiteral("cod_area")),
                             q.asString(QStringLiteral("seq_equipe"))};
        q.next();
    }
    q.close();
    return lista;
}

// Writes one column of one team. The column name is pasted into the statement, so callers must
// pass a fixed name; the value and the three key parts are bound. A team that no longer exists
// simply matches no row.
void GravaNaEquipe(db::Query &q, const char *coluna, const QVariant &valor, const ChaveEquipe &e)
{
    Executa(q,
            QStringLiteral("update lprax037 set %1 = :valor where cod_mun = :cod_mun and cod_area = :cod_area "
                           "and seq_equipe = :seq_equipe")
                .arg(QLatin1String(coluna)),
            {{"valor", valor}, {"cod_mun", e.cod_mun}, {"cod_area", e.cod_area}, {"seq_equipe", e.seq_equipe}});
}

// A reference name that is null or blank once right-trimmed.
const QString kSemReferencia =
    QStringLiteral("(nm_referencia is null or trim(trailing from nm_referencia) = :vazio)");

} // namespace

// Fills in missing team names in two passes: first from the description of the team's area, for
// the team types the filter admits, then with the plain word "Equipe" for whatever is still blank.
// It returns nothing, and the result of Corrige is dropped, so callers cannot tell whether it
// worked.
void TdmMain::AcertaNmReferencia_LPRAX037()
{
    Corrige(
        *this, QString(),
        [&] {
            const QString equipe = QStringLiteral("Equipe");
            QString tipos;
            // The returned text is appended straight after kSemReferencia, so it has to continue a
            // where clause. The parentheses in kSemReferencia matter for this: without them the
            // added condition would bind only to the second half of the "or".
            TdmConsultas::RetornaFiltroTpEquipe(tipos);
            // This pass has to come before the general update at the end. That one names each team
            // still blank, and run first it would leave no team here to receive its area's
            // description.
            const QList<ChaveEquipe> lista =
                LeEquipes(qryConsulta1,
                          QStringLiteral("select cod_mun, cod_area, seq_equipe from lprax037 where ")
                              + kSemReferencia + tipos,
                          {{"vazio", QString()}});
            for (const ChaveEquipe &e : lista) {
                // The area is looked up by municipality and area code together, since the code by
                // itself does not say which municipality's area is meant.
                Abre(qryConsulta2,
                     QStringLiteral("select ds_area from lprax041 where cod_mun = :cod_mun and cod_area = :cod_area"),
                     {{"cod_mun", e.cod_mun}, {"cod_area", e.cod_area}});
                // The area's description as stored; "Equipe" when it is
                // blank or the area is missing.
                QString nome = qryConsulta2.eof() ? QString() : qryConsulta2.asString(0);
                qryConsulta2.close();
                // Trimming serves only the test. A description such as " Centro " is stored with
                // its blanks, while one made of blanks alone gives way to "Equipe".
                if (nome.trimmed().isEmpty())
                    nome = equipe;
                GravaNaEquipe(qryUpdates, "nm_referencia", nome, e);
            }
            // Teams of any type still without a name.
            Executa(qryUpdates, QStringLiteral("update lprax037 set nm_referencia = :equipe where ") + kSemReferencia,
                    {{"equipe", equipe}, {"vazio", QString()}});
        },
        false);
}

// Copies the team codes held in co_equipe_2870 into lprax037, replacing whatever code a team has
// there. Teams not named in that table keep theirs.
bool TdmMain::AcertaCodigoEquipe_LPRAX037()
{
    return Corrige(*this, QStringLiteral("uDmMain 10050 "), [&] {
        struct Codigo {
            ChaveEquipe equipe;
            QString co_equipe;
        };
        QList<Codigo> lista;
        // Entries for teams absent from lprax037 are filtered out here, so no update is spent on
        // them. Should a team be listed more than once, each update overwrites the one before and
        // the code read last remains.
        Abre(qryConsulta1, QStringLiteral("select c.cod_mun, c.cod_area, c.seq_equipe, c.co_equipe "
                                          "from co_equipe_2870 c where exists (select 1 from lprax037 e "
                                          "where e.cod_mun = c.cod_mun and e.cod_area = c.cod_area "
                                          "and e.seq_equipe = c.seq_equipe)"));
        while (!qryConsulta1.eof()) {
            lista << Codigo{{qryConsulta1.asString(QStringLiteral("cod_mun")),
                             qryConsulta1.asString(QStringLiteral("cod_area")),
                             qryConsulta1.asString(QStringLiteral("seq_equipe"))},
                            qryConsulta1.asString(QStringLiteral("co_equipe"))};
            qryConsulta1.next();
        }
        qryConsulta1.close();
        for (const Codigo &c : lista)
            GravaNaEquipe(qryUpdates, "co_equipe", c.co_equipe, c.equipe);
    });
}

// Sets the missing subtype in two rounds, "02" for teams that meet the extra condition and "01"
// for the remaining ones. Teams that already have a subtype are selected by neither round and keep
// it, so the method can be run again without changing earlier results.
bool TdmMain::AcertaSubtipoEquipe_LPRAX037()
{
    static const QString kTag = QStringLiteral("uDmMain 10156 ");
    // Both rounds start from this select, which admits only team types listed in nprax094. A team
    // of another type keeps its empty subtype.
    static const QString kSemSubtipo = QStringLiteral(
        "select e.cod_mun, e.cod_area, e.seq_equipe from lprax037 e "
        "where e.tp_equipe in (select tp_equipe from nprax094) "
        "and (e.co_sub_tipo_equipe is null or e.co_sub_tipo_equipe = :vazio)");
    // First the teams with a member of the PROVAB programme in the team's
    // municipality, committed on their own; then the rest.
    const bool primeira = Corrige(*this, kTag, [&] {
        // A member counts only when the CPF is in nprax089 for the team's own municipality.
        // Someone listed there for a different municipality does not make the team an "02".
        const QList<ChaveEquipe> lista = LeEquipes(
            qryConsulta1,
            kSemSubtipo
                + QStringLiteral(" and exists (select 1 from lprax038 m "
                                 "join lprax018 p on p.prof_id = m.prof_id "
                                 "join nprax089 v on v.nu_cpf = p.cpf_prof and v.co_municipio = e.cod_mun "
                                 "where m.cod_mun = e.cod_mun and m.cod_area = e.cod_area "
                                 "and m.seq_equipe = e.seq_equipe)"),
            {{"vazio", QString()}});
        for (const ChaveEquipe &e : lista)
            GravaNaEquipe(qryUpdates, "co_sub_tipo_equipe", QStringLiteral("02"), e);
    });
    if (!primeira)
        return false;
    return Corrige(*this, kTag, [&] {
        // The same select is run again rather than keeping a list from before. The teams given
        // "02" by the first round no longer match it; if that round were not committed before this
        // read, they could be selected again and overwritten with "01".
        const QList<ChaveEquipe> lista = LeEquipes(qryConsulta1, kSemSubtipo, {{"vazio", QString()}});
        for (const ChaveEquipe &e : lista)
            GravaNaEquipe(qryUpdates, "co_sub_tipo_equipe", QStringLiteral("01"), e);
    });
}

// Brings cd_subtipo of lprax080 into line with the subtype lprax052 holds for the same
// establishment. The rows of an establishment in lprax080 all receive the same value, whatever
// they held before.
bool TdmMain::AcertaSubtipo_LPRAX080()
{
    static const QString kTag = QStringLiteral("uDmMain 8997 ");
    QStringList unidades;
    try {
        if (!ReiniciaConsulta(true))
            throw db::Error(QStringLiteral("Transação de consulta não iniciada"));
        // With distinct, an establishment with ten rows in lprax080 is looked up and updated once
        // instead of ten times.
        Abre(qryConsulta1, QStringLiteral("select distinct unidade_id from lprax080"));
        while (!qryConsulta1.eof()) {
            unidades << qryConsulta1.asString(0);
            qryConsulta1.next();
        }
        qryConsulta1.close();
    } catch (const db::Error &e) {
        qryConsulta1.close();
        ReiniciaConsulta(false);
        GravaLogErro(kTag + e.message());
        return false;
    }
    // With lprax080 empty there is nothing to correct: the read transaction is ended and the
    // method succeeds without starting an update.
    if (unidades.isEmpty()) {
        ReiniciaConsulta(false);
        return true;
    }
    return Corrige(*this, kTag, [&] {
        for (const QString &u : unidades) {
            // This counts on lprax052 holding one subtype per establishment. No order is
            // requested, so with several the database decides which row comes first.
            Abre(qryConsulta2, QStringLiteral("select first 1 cd_subtipo from lprax052 where unidade_id = :unidade_id"),
                 {{"unidade_id", u}});
            // An establishment without a row in lprax052 has its subtype in lprax080 cleared, not
            // kept.
            const QString subtipo = qryConsulta2.eof() ? QString() : qryConsulta2.asString(0);
            qryConsulta2.close();
            Executa(qryUpdates, QStringLiteral("update lprax080 set cd_subtipo = :cd_subtipo where unidade_id = :unidade_id"),
                    {{"cd_subtipo", subtipo}, {"unidade_id", u}});
        }
    });
}

// ---------------------------------------------------------------------------
// Legal natures

namespace {

// The legal nature of a CNPJ in nprax086; empty when it is not there.
bool NaturezaDoCnpj(db::Query &q, const QString &cnpj, QString &natureza)
{
    // natureza is assigned in either case, so a value left from an earlier call cannot survive.
    // The return value tells whether the CNPJ was found, which an empty natureza alone does not:
    // the row may exist with an empty nature.
    Abre(q, QStringLiteral("select first 1 co_natureza_jur from nprax086 where nu_cnpj = :nu_cnpj"),
         {{"nu_cnpj", cnpj}});
    // The end-of-data state is read while the query is open and kept in achou, because the query
    // is closed before returning.
    const bool achou = !q.eof();
    natureza = achou ? q.asString(0) : QString();
    q.close();
    return achou;
}

} // namespace

// Rebuilds the legal nature of establishments with pfpj_ind "3" from nprax086. All of them are
// cleared first and then filled one by one, so after a run none still carries a nature that the
// reference table does not support.
bool TdmMain::AtualizaNaturezaJuridica_LPRAX004()
{
    return Corrige(*this, QStringLiteral("uDmMain - AtualizaNaturezaJuridica_LPRAX004 - 001 - "), [&] {
        const QString juridica = QStringLiteral("3");
        // Clearing has to precede the loop: the loop only writes natures it finds, and an
        // establishment it skips is meant to end up without one.
        Executa(qryUpdates, QStringLiteral("update lprax004 set co_natureza_jur = :vazio where pfpj_ind = :pfpj_ind"),
                {{"vazio", QString()}, {"pfpj_ind", juridica}});
        struct Estabelecimento {
            QString unidade_id, cnpj, cnpj_mant;
        };
        QList<Estabelecimento> lista;
        // The same pfpj_ind selects the rows here and in the clearing above, so each row cleared
        // also gets its chance to be filled. The CNPJs are trimmed when read, so that one made
        // only of blanks counts as missing.
        Abre(qryConsulta1, QStringLiteral("select unidade_id, cnpj, cnpj_mant from lprax004 where pfpj_ind = :pfpj_ind"),
             {{"pfpj_ind", juridica}});
        while (!qryConsulta1.eof()) {
            lista << Estabelecimento{qryConsulta1.asString(QStringLiteral("unidade_id")),
                                     qryConsulta1.asString(QStringLiteral("cnpj")).trimmed(),
                                     qryConsulta1.asString(QStringLiteral("cnpj_mant")).trimmed()};
            qryConsulta1.next();
        }
        qryConsulta1.close();
        // The maintainer's CNPJ is no second attempt. An establishment whose own CNPJ is absent
        // from nprax086 stays cleared, even when its maintainer's CNPJ is listed there.
        for (const Estabelecimento &e : lista) {
            // Its own CNPJ decides; the maintainer's only when it has none.
            const QString &cnpj = e.cnpj.isEmpty() ? e.cnpj_mant : e.cnpj;
            QString natureza;
            if (cnpj.isEmpty() || !NaturezaDoCnpj(qryConsulta2, cnpj, natureza))
                continue;
            Executa(qryUpdates,
                    QStringLiteral("update lprax004 set co_natureza_jur = :co_natureza_jur where unidade_id = :unidade_id"),
                    {{"co_natureza_jur", natureza}, {"unidade_id", e.unidade_id}});
        }
    });
}

bool TdmMain::AtualizaNaturezaJuridica_LPRAX004_EstabPessoaFisica()
{
    // For pfpj_ind "1" the legal nature is the fixed value 4000 and needs no lookup. Rows that
    // already have it are left out by the condition, so a repeated run rewrites nothing.
    return Corrige(*this, QStringLiteral("uDmMain - AtualizaNaturezaJuridica_LPRAX004_EstabPessoaFisica - 001 - "),
                   [&] {
                       // A null legal nature does not count as different.
                       Executa(qryUpdates,
                               QStringLiteral("update lprax004 set co_natureza_jur = :natureza "
                                              "where pfpj_ind = :pfpj_ind and co_natureza_jur <> :natureza"),
                               {{"natureza", QStringLiteral("4000")}, {"pfpj_ind", QStringLiteral("1")}});
                   });
}

bool TdmMain::AtualizaNaturezaJuridica_LPRAX005()
{
    // Works like the rebuild for establishments, but over all of lprax005 and with cnpj_mant as
    // the only CNPJ to look up.
    return Corrige(*this, QStringLiteral("uDmMain - AtualizaNaturezaJuridica_LPRAX005 - 001 - "), [&] {
        // Without a where clause this clears the legal nature of each maintainer. Those whose CNPJ
        // is not found in nprax086 remain cleared.
        Executa(qryUpdates, QStringLiteral("update lprax005 set co_natureza_jur = :vazio"), {{"vazio", QString()}});
        QStringList mantenedoras;
        // The CNPJ is kept exactly as read, untrimmed, because it also serves as the key of the
        // update below.
        Abre(qryConsulta1, QStringLiteral("select cnpj_mant from lprax005"));
        while (!qryConsulta1.eof()) {
            mantenedoras << qryConsulta1.asString(0);
            qryConsulta1.next();
        }
        qryConsulta1.close();
        for (const QString &cnpj : mantenedoras) {
            QString natureza;
            if (!NaturezaDoCnpj(qryConsulta2, cnpj, natureza))
                continue;
            Executa(qryUpdates,
                    QStringLiteral("update lprax005 set co_natureza_jur = :co_natureza_jur where cnpj_mant = :cnpj_mant"),
                    {{"co_natureza_jur", natureza}, {"cnpj_mant", cnpj}});
        }
    });
}

// ---------------------------------------------------------------------------
// Ended links and justifications without their link

bool TdmMain::Exclui_LPRAX074_LPRAX075_SemVinculo()
{
    // Both tables are checked by establishment and professional only, so one link of any
    // occupation or type between the two is enough to keep the rows. The pair is compared as
    // joined text, and a row with a null in either part is not deleted. lprax021 must hold its
    // links when this runs: with it empty, NOT IN holds for each row and both tables are emptied.
    return Corrige(*this, QStringLiteral("uDmMain 9046 "), [&] {
        for (const char *tabela : {"lprax074", "lprax075"})
            Executa(qryUpdates, QStringLiteral("delete from %1 where unidade_id || prof_id not in "
                                               "(select unidade_id || prof_id from lprax021)")
                                    .arg(QLatin1String(tabela)));
    });
}

// Fills the empty competence of ended links from their end date. A row filled once no longer
// matches the selection, so a later run leaves it alone.
bool TdmMain::PreencheCompetenciaDesligamento_LPRAX068()
{
    return Corrige(*this, QStringLiteral("uDmMain 9157 "), [&] {
        struct Desligamento {
            QString unidade_id, prof_id;
            int seq_profdesvinc;
            QDate dt_desligamento;
        };
        QList<Desligamento> lista;
        // Only rows with an end date are read, so the date formatted below is there. Rows with
        // reason "10" are left as they are, and so are those where the reason or the competence is
        // null, because a comparison with null is not true.
        Abre(qryConsulta1,
             QStringLiteral("select unidade_id, prof_id, seq_profdesvinc, dt_desligamento from lprax068 "
                            "where dt_desligamento is not null and cd_motivo_deslig <> :motivo "
                            "and competencia = :vazio"),
             {{"motivo", QStringLiteral("10")}, {"vazio", QString()}});
        while (!qryConsulta1.eof()) {
            lista << Desligamento{qryConsulta1.asString(QStringLiteral("unidade_id")),
                                  qryConsulta1.asString(QStringLiteral("prof_id")),
                                  qryConsulta1.asInt(QStringLiteral("seq_profdesvinc")),
                                  qryConsulta1.asDate(QStringLiteral("dt_desligamento"))};
            qryConsulta1.next();
        }
        qryConsulta1.close();
        // An end date of 17 March 2015 gives "201503". The capital MM is the month in Qt's date
        // formats; lower-case mm would mean minutes.
        for (const Desligamento &d : lista)
            // The year and month of the end date.
            Executa(qryUpdates,
                    QStringLiteral("update lprax068 set competencia = :competencia where unidade_id = :unidade_id "
                                   "and prof_id = :prof_id and seq_profdesvinc = :seq_profdesvinc"),
                    {{"competencia", d.dt_desligamento.toString(QStringLiteral("yyyyMM"))},
                     {"unidade_id", d.unidade_id},
                     {"prof_id", d.prof_id},
                     {"seq_profdesvinc", d.seq_profdesvinc}});
    });
}

// Removes the lprax068 rows that have no end date and whose link is gone from lprax021. Rows with
// an end date are not touched, whether or not a link still exists.
bool TdmMain::ExcluiDesligamentosAbertosSemVinculo_LPRAX068()
{
    return Corrige(*this, QStringLiteral("uDmMain 9109 "), [&] {
        struct Chave {
            QString unidade_id, prof_id;
            int seq_profdesvinc;
        };
        QList<Chave> lista;
        // All five columns have to agree for a link to count, so a link with the same professional
        // but another occupation does not protect the row. A null in any of the five never equals
        // anything: such a row counts as having no link and is deleted, unlike in the corrections
        // that use NOT IN.
        Abre(qryConsulta1,
             QStringLiteral("select d.unidade_id, d.prof_id, d.seq_profdesvinc from lprax068 d "
                            "where d.dt_desligamento is null and not exists (select 1 from lprax021 v "
                            "where v.unidade_id = d.unidade_id and v.prof_id = d.prof_id "
                            "and v.cod_cbo = d.cod_cbo and v.ind_vinc = d.ind_vinc "
                            "and v.tp_wux_nao_wux = d.tp_wux_nao_wux)"));
        while (!qryConsulta1.eof()) {
            lista << Chave{qryConsulta1.asString(QStringLiteral("unidade_id")),
                           qryConsulta1.asString(QStringLiteral("prof_id")),
                           qryConsulta1.asInt(QStringLiteral("seq_profdesvinc"))};
            qryConsulta1.next();
        }
        qryConsulta1.close();
        // The deletion uses seq_profdesvinc besides establishment and professional, so other
        // lprax068 rows of the same pair stay.
        for (const Chave &c : lista)
            Executa(qryUpdates,
                    QStringLiteral("delete from lprax068 where unidade_id = :unidade_id and prof_id = :prof_id "
                                   "and seq_profdesvinc = :seq_profdesvinc"),
                    {{"unidade_id", c.unidade_id}, {"prof_id", c.prof_id}, {"seq_profdesvinc", c.seq_profdesvinc}});
    });
}

// Removes what one professional has in the four tables without a matching link in lprax021. The
// deletions share one transaction and are committed together or rolled back together. It begins a
// transaction of its own, so it is not meant to run inside a caller's. A professional with no link
// left loses all rows in lprax074, lprax075 and lprax097, and the open ones in lprax068.
bool TdmMain::Verifica_Exclui_LPRAX068_LPRAX074_LPRAX075_LPRAX097_SemVinculo(const QString &profId)
{
    static const QString kTag =
        QStringLiteral("uDmMain - Verifica_Exclui_LPRAX068_LPRAX074_LPRAX075_LPRAX097_SemVinculo - 001 - ");
    // The keys compared as concatenated text against the professional's own
    // links.
    static const QString kLink = QStringLiteral("unidade_id || prof_id || cod_cbo || tp_wux_nao_wux || ind_vinc");
    // The shorter key for lprax074 and lprax075, which are matched by establishment and
    // professional alone; lprax068 and lprax097 use the full link key above.
    static const QString kLocal = QStringLiteral("unidade_id || prof_id");
    const QString semVinculo = QStringLiteral(" not in (select %1 from lprax021 where prof_id = :prof_id)");
    QString usuario;
    if (!IniciaTransacao(usuario)) {
        GravaLogErro(kTag + QStringLiteral("Transação de atualização não iniciada"));
        return false;
    }
    try {
        const QString doProfissional = QStringLiteral(" where prof_id = :prof_id and ");
        // The same key expression goes on both sides of NOT IN, so the joined texts are built in
        // the same column order and can be compared. Rows of lprax068 with an end date are kept
        // even though their link is gone.
        Executa(qryUpdates, QStringLiteral("delete from lprax068") + doProfissional
                                + QStringLiteral("dt_desligamento is null and ") + kLink + semVinculo.arg(kLink),
                {{"prof_id", profId}});
        for (const char *tabela : {"lprax074", "lprax075"})
            Executa(qryUpdates,
                    QStringLiteral("delete from %1").arg(QLatin1String(tabela)) + doProfissional + kLocal
                        + semVinculo.arg(kLocal),
                    {{"prof_id", profId}});
        Executa(qryUpdates, QStringLiteral("delete from lprax097") + doProfissional + kLink + semVinculo.arg(kLink),
                {{"prof_id", profId}});
        // The commit stands inside the try block so that its failure takes the same path as a
        // failed deletion: logged, rolled back and reported as false.
        FinalizaTransacao(true);
    } catch (const db::Error &e) {
        qryUpdates.close();
        GravaLogErro(kTag + e.message());
        try {
            FinalizaTransacao(false);
        } catch (const db::Error &) {
            // Left to the next begin, which discards it.
        }
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Duplicated open links in the history

bool TdmMain::EncerraVinculosDuplicadosHistorico()
{
    // What makes two history rows versions of the same link here. ind_vinc is not part of it, so
    // open rows that differ only in ind_vinc are treated as duplicates of each other.
    struct Grupo {
        QString unidade_id, prof_id, cod_cbo, tp_wux_nao_wux;
    };
    // The columns of a version that the closing update needs to find it again, besides those of
    // its group.
    struct Versao {
        QString d_tercqaj, ind_vinc, cmpt_ini;
        // Kept as the database returned it and bound back unchanged, without passing through a
        // text or number type of the program.
        QVariant cg_horaamb;
        QDateTime dt_hist;
    };
    // An open version is recognised by this value in cmpt_fim; closing one means replacing it with
    // a real competence.
    const QString aberto = QStringLiteral("999912");
    // Stands in for a missing dt_hist on both sides of the date comparison in the update. The two
    // sides must use the same value, so that two undated versions compare as equal and their start
    // decides.
    const QDateTime kAntigo(QDate(1900, 1, 1), QTime(0, 0));
    bool ok = true;
    DefineModoHistorico(true);
    try {
        // Asking for the history mode does not guarantee it. The flag is checked before any query
        // runs, and the catch block below uses it again to decide whether there is a history
        // transaction to end.
        if (!m_modoHistorico || !ReiniciaConsulta(true))
            throw db::Error(QStringLiteral("Banco de dados histórico não conectado"));
        QList<Grupo> grupos;
        // Only groups with at least two open versions are read, so a link with a single open
        // version is never touched.
        Abre(qryConsultaH,
             QStringLiteral("select unidade_id, prof_id, cod_cbo, tp_wux_nao_wux from lprax021 "
                            "where cmpt_fim = :aberto group by unidade_id, prof_id, cod_cbo, tp_wux_nao_wux "
                            "having count(*) > 1"),
             {{"aberto", aberto}});
        while (!qryConsultaH.eof()) {
            grupos << Grupo{qryConsultaH.asString(QStringLiteral("unidade_id")),
                            qryConsultaH.asString(QStringLiteral("prof_id")),
                            qryConsultaH.asString(QStringLiteral("cod_cbo")),
                            qryConsultaH.asString(QStringLiteral("tp_wux_nao_wux"))};
            qryConsultaH.next();
        }
        qryConsultaH.close();

        // Without duplicates no update transaction is begun and the method returns true.
        if (!grupos.isEmpty()) {
            QString usuario;
            if (!IniciaTransacao(usuario))
                throw db::Error(m_erroInicio);
            // The first begin on the history ends its read transaction.
            if (!ReiniciaConsulta(true))
                throw db::Error(QStringLiteral("Transação de consulta do histórico não iniciada"));
            for (const Grupo &g : grupos) {
                // The same values serve the select and the updates of the group. Since "aberto" is
                // among them, each update reaches only versions that are still open.
                const correcoes::Valores chave = {{"unidade_id", g.unidade_id}, {"prof_id", g.prof_id},
                                                  {"cod_cbo", g.cod_cbo}, {"tp_wux_nao_wux", g.tp_wux_nao_wux},
                                                  {"aberto", aberto}};
                static const QString kDoGrupo = QStringLiteral(
                    " where cmpt_fim = :aberto and unidade_id = :unidade_id and prof_id = :prof_id "
                    "and cod_cbo = :cod_cbo and tp_wux_nao_wux = :tp_wux_nao_wux");
                QList<Versao> versoes;
                // The order decides the outcome: the first row is the version that stays open, and
                // the following ones are closed going back in time. With equal dt_hist, the later
                // cmpt_ini comes first.
                Abre(qryConsultaH,
                     QStringLiteral("select d_tercqaj, ind_vinc, cg_horaamb, cmpt_ini, dt_hist from lprax021")
                         + kDoGrupo + QStringLiteral(" order by dt_hist desc, cmpt_ini desc"),
                     chave);
                while (!qryConsultaH.eof()) {
                    versoes << Versao{qryConsultaH.asString(QStringLiteral("d_tercqaj")),
                                      qryConsultaH.asString(QStringLiteral("ind_vinc")),
                                      qryConsultaH.asString(QStringLiteral("cmpt_ini")),
                                      qryConsultaH.value(QStringLiteral("cg_horaamb")),
                                      qryConsultaH.asDateTime(QStringLiteral("dt_hist"))};
                    qryConsultaH.next();
                }
                qryConsultaH.close();
                // The group was found before the update transaction began, so its versions are
                // counted again. This also guarantees that first() below has an element.
                if (versoes.size() < 2)
                    continue;
                // The newest stays open: an older version that equals it in
                // the columns compared must not close it with itself.
                const Versao &nova = versoes.first();
                // Each older version ends where the next newer one starts. With starts 201503,
                // 201408 and 201401, the first stays at 999912, the second gets 201503 as its end
                // and the third 201408.
                QString inicio = nova.cmpt_ini;
                for (qsizetype i = 1; i < versoes.size(); ++i) {
                    const Versao &v = versoes[i];
                    // The version is found by its values, and the last condition keeps the newest
                    // out: a row must have an earlier date, or the same date and an earlier start.
                    // A row level with the newest in both stays open. Older versions alike in
                    // d_tercqaj, ind_vinc and cg_horaamb are closed together by the first update
                    // that matches them; a later one no longer finds them open.
                    Prepara(qryUpdateH,
                            QStringLiteral("update lprax021 set cmpt_fim = :cmpt_fim") + kDoGrupo
                                + QStringLiteral(" and d_tercqaj = :d_tercqaj and ind_vinc = :ind_vinc "
                                                 "and cg_horaamb = :cg_horaamb and (coalesce(dt_hist, :antigo) < :dt_nova "
                                                 "or (coalesce(dt_hist, :antigo) = :dt_nova "
                                                 "and cmpt_ini < :ini_nova))"),
                            chave);
                    qryUpdateH.setText(QStringLiteral("cmpt_fim"), inicio);
                    qryUpdateH.setText(QStringLiteral("d_tercqaj"), v.d_tercqaj);
                    qryUpdateH.setText(QStringLiteral("ind_vinc"), v.ind_vinc);
                    qryUpdateH.setValue(QStringLiteral("cg_horaamb"), v.cg_horaamb);
                    // A version without its date sorts after every dated one.
                    qryUpdateH.setDateTime(QStringLiteral("antigo"), kAntigo);
                    // An invalid date is replaced by the same value the statement uses for a null
                    // one. If the newest version has no date, the others have none either, and
                    // cmpt_ini alone tells them apart.
                    qryUpdateH.setDateTime(QStringLiteral("dt_nova"),
                                           nova.dt_hist.isValid() ? nova.dt_hist : kAntigo);
                    qryUpdateH.setText(QStringLiteral("ini_nova"), nova.cmpt_ini);
                    qryUpdateH.exec();
                    qryUpdateH.close();
                    // Moves the end for the next round back to this version's start. It is taken
                    // from the list read earlier, so it advances even when the update matched no
                    // row.
                    inicio = v.cmpt_ini;
                }
            }
            // One commit covers all groups: a failure in any of them undoes the closings made in
            // the groups before it.
            FinalizaTransacao(true);
        }
    } catch (const db::Error &) {
        qryConsultaH.close();
        qryUpdateH.close();
        // Without the history connected the mode never turned: the
        // registry's transactions are not this routine's to end.
        if (m_modoHistorico) {
            try {
                FinalizaTransacao(false);
            } catch (const db::Error &) {
                // Left to the next begin, which discards it.
            }
        }
        ok = false;
    }
    // The read transaction is ended while the history mode is still on, so that the call concerns
    // the history and not the registry. Turning the mode off first would direct it to the wrong
    // one.
    if (m_modoHistorico)
        ReiniciaConsulta(false);
    // The mode is switched off whatever it was on entry, so a caller that was working in history
    // mode has to turn it on again afterwards.
    DefineModoHistorico(false);
    return ok;
}
