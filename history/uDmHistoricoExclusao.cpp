// TdmHistorico: the exclusion journal of the history database (lprax042).
// A registry row deleted from the main database is remembered here by its
// table and key parts until the closing of the competence closes its open
// history version.
#include "uDmHistorico.h"

#include "uDmMain.h"
#include "uLogErro.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <QStringList>

namespace {

// Shared by both routines below, so a failed read of the registry and a failed journal entry are
// logged under the same prefix; the text after it tells them apart.
const QString kTag = QStringLiteral("uDmHistorico 673 ");

// One journal entry: the table and its key parts (missing parts empty).
struct Entrada {
    QString tabela;
    // In the order of the table's key, since a part's position alone decides which comp_chv column
    // it goes to.
    QStringList partes;
};

// The history mode for the length of one journal write: on while it runs,
// off when it ends, whatever it was before.
class ModoHistorico {
public:
    explicit ModoHistorico(TdmMain &main) : m_main(main) { m_main.DefineModoHistorico(true); }
    ~ModoHistorico() { m_main.DefineModoHistorico(false); }
    // Not copyable: the end of a copy would switch the mode off while the first object still
    // counts on it.
    ModoHistorico(const ModoHistorico &) = delete;
    ModoHistorico &operator=(const ModoHistorico &) = delete;
private:
    TdmMain &m_main;
};

// Fills the eight parameters that the count, the insert and the delete have in common, so all
// three compare and store a key in the same form. A statement passed here must use these parameter
// names.
void Liga(db::Query &q, const QStringList &partes, const QString &tabela)
{
    q.setText(QStringLiteral("no_tabela"), tabela);
    // Runs to seven whatever the length of the list: value(i) past the end gives an empty string.
    // For LPRAX002, with three parts, i = 0 to 2 set comp_chv1 to comp_chv3 and the remaining four
    // are set empty.
    for (int i = 0; i < 7; ++i)
        q.setText(QStringLiteral("comp_chv%1").arg(i + 1), partes.value(i));
}

// Two entries are the same only when the table and all seven parts agree, the unused ones
// included. The text follows "where " in both the count and the delete, so the row counted is the
// row withdrawn.
const QString kFiltro = QStringLiteral(
    "no_tabela = :no_tabela and comp_chv1 = :comp_chv1 and comp_chv2 = :comp_chv2 and comp_chv3 = :comp_chv3 "
    "and comp_chv4 = :comp_chv4 and comp_chv5 = :comp_chv5 and comp_chv6 = :comp_chv6 "
    "and comp_chv7 = :comp_chv7");

} // namespace

// Counts the equal entries first, then opens the update transaction only if the mode and that
// count call for a write. Each failure is logged and returned as False, so a database error caught
// here does not reach the caller as an exception.
bool TdmHistorico::RegistraExclusao(int modo, const QString &tabela, const QString &chv1, const QString &chv2,
                                    const QString &chv3, const QString &chv4, const QString &chv5,
                                    const QString &chv6, const QString &chv7)
{
    // Without the history database the mode cannot turn to it, and a begin
    // would then end the caller's registry transaction: nothing is tried.
    if (!m_main.ibDbHistorico.connected()) {
        GravaLogErro(kTag + QStringLiteral("Banco de dados histórico não conectado"));
        return false;
    }
    // Declared before the first transaction call, because those calls follow the mode. Being a
    // local object, it switches the mode off on every return below, early ones included.
    const ModoHistorico historico(m_main);
    const QStringList partes{chv1, chv2, chv3, chv4, chv5, chv6, chv7};

    bool existe = false;
    try {
        m_main.ReiniciaConsulta(true);
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select count(*) from lprax042 where ") + kFiltro);
        Liga(qryConsulta1, partes, tabela);
        qryConsulta1.open();
        existe = !qryConsulta1.eof() && qryConsulta1.asInt(0) > 0;
        qryConsulta1.close();
        m_main.ReiniciaConsulta(false);
    } catch (const db::Error &e) {
        // The same ending as the successful path: the query is closed before the read is ended,
        // and nothing has been written yet.
        qryConsulta1.close();
        m_main.ReiniciaConsulta(false);
        GravaLogErro(kTag + e.message());
        return false;
    }

    // Mode 3 with a count of 0 inserts and mode 1 with a count of 1 deletes. Mode 3 with a count
    // of 1, or mode 1 with a count of 0, already has the wanted state and returns True without a
    // write, so repeating a call adds no duplicate.
    const bool insere = modo == 3 && !existe;
    const bool exclui = modo == 1 && existe;
    if (!insere && !exclui)
        return true;

    QString usuario;
    if (!m_main.IniciaTransacao(usuario)) {
        GravaLogErro(kTag + QStringLiteral("Transação de atualização do histórico não iniciada"));
        return false;
    }
    bool ok = true;
    try {
        qryUpdate1.close();
        // Insert and delete use the same named parameters, which lets the single Liga call below
        // serve whichever was chosen.
        qryUpdate1.setSql(insere ? QStringLiteral("insert into lprax042 (no_tabela, comp_chv1, comp_chv2, comp_chv3, "
                                                  "comp_chv4, comp_chv5, comp_chv6, comp_chv7) values (:no_tabela, "
                                                  ":comp_chv1, :comp_chv2, :comp_chv3, :comp_chv4, :comp_chv5, "
                                                  ":comp_chv6, :comp_chv7)")
                                 : QStringLiteral("delete from lprax042 where ") + kFiltro);
        Liga(qryUpdate1, partes, tabela);
        qryUpdate1.exec();
        qryUpdate1.close();
    } catch (const db::Error &e) {
        qryUpdate1.close();
        GravaLogErro(kTag + e.message());
        ok = false;
    }
    try {
        // Reached after a failed statement too, with ok False, so that the transaction is ended in
        // both cases.
        m_main.FinalizaTransacao(ok);
    } catch (const db::Error &e) {
        GravaLogErro(kTag + e.message());
        // A second ending, with False, is tried only when the first was asked to keep the write; a
        // failed ending with False is not repeated.
        if (ok) {
            try {
                m_main.FinalizaTransacao(false);
            } catch (const db::Error &) {
                // Left to the next begin, which discards it.
            }
        }
        // Set after the test above, which still needs the outcome of the statement. An entry whose
        // transaction could not be ended properly counts as not written.
        ok = false;
    }
    return ok;
}

namespace {

// The rows that go with a deleted establishment, as the registry holds them:
// per journal table, the statement that reads the key parts of its rows
// under the establishment's key (:u), the parts in the order of the table's
// key. The team tables are reached through the teams of the establishment
// and, where they carry the establishment themselves, by it too, as the
// deletion's cascade reaches them.
struct Leitura {
    const char *tabela;
    const char *sql;
};

// Joined into the statement at compile time, so the argument must be a string literal: EQUIPE("a")
// compares t.cod_mun with a.cod_mun. The outer alias must not be t, or the subquery would compare
// its own row with itself.
#define EQUIPE(a) "exists (select 1 from lprax037 t where t.cod_mun = " a ".cod_mun and t.cod_area = " a \
                  ".cod_area and t.seq_equipe = " a ".seq_equipe and t.unidade_id = :u)"
// True for a row whose team member either carries the establishment or belongs to one of its
// teams. The outer alias must be neither m nor t, both being taken inside.
#define MEMBRO(a) "exists (select 1 from lprax038 m where m.cod_mun = " a ".cod_mun and m.cod_area = " a \
                  ".cod_area and m.seq_equipe = " a ".seq_equipe and m.prof_id = " a ".prof_id and " \
                  "(m.unidade_id = :u or " EQUIPE("m") "))"

// The column order of each select is the order of the journal's key parts, and seven is the limit:
// LPRAX059 uses all of them. Where the select starts with the cast of :u, the part journalled is
// the key being deleted, even for a row reached through its team. The two ways of reaching a row
// are joined by "or" in one statement, so a row that meets both is read once.
const Leitura kLeituras[] = {
    {"LPRAX004", "select a.unidade_id from lprax004 a where a.unidade_id = :u"},
    {"LPRAX002", "select a.unidade_id, a.cod_leito, a.codtpleito from lprax002 a where a.unidade_id = :u"},
    {"LPRAX006", "select a.unidade_id, a.codatprest, a.cod_conven from lprax006 a where a.unidade_id = :u"},
    {"LPRAX007", "select a.unidade_id, a.cod_prog, a.ind_estmun from lprax007 a where a.unidade_id = :u"},
    {"LPRAX008", "select a.unidade_id, a.codrejeito from lprax008 a where a.unidade_id = :u"},
    {"LPRAX009", "select a.unidade_id, a.codservico, a.cod_caract from lprax009 a where a.unidade_id = :u"},
    {"LPRAX014", "select a.unidade_id, a.cod_comis from lprax014 a where a.unidade_id = :u"},
    {"LPRAX015", "select a.unidade_id, a.cod_instal from lprax015 a where a.unidade_id = :u"},
    {"LPRAX019", "select a.unidade_id, a.codservcom, a.indservcom, a.cnpj from lprax019 a where a.unidade_id = :u"},
    {"LPRAX020", "select a.unidade_id, a.cod_equip from lprax020 a where a.unidade_id = :u"},
    {"LPRAX032", "select a.unidade_id, a.codservico, a.cod_caract, a.cod_class, a.cnpjcpf, a.cod_endcompl "
                 "from lprax032 a where a.unidade_id = :u"},
    {"LPRAX034", "select a.unidade_id, a.coop_id, a.cbo from lprax034 a where a.unidade_id = :u"},
    {"LPRAX037", "select a.unidade_id, a.cod_mun, a.cod_area, a.seq_equipe from lprax037 a where a.unidade_id = :u"},
    {"LPRAX059", "select cast(:u as varchar(31)), a.cod_mun, a.cod_area, a.seq_equipe, a.cod_mun_esf, "
                 "a.cod_area_esf, a.seq_equipe_esf from lprax059 a where a.unidade_id = :u or " EQUIPE("a")},
    {"LPRAX076", "select a.cod_mun, a.cod_area, a.seq_equipe, a.cod_mun_atendido from lprax076 a where " EQUIPE("a")},
    {"LPRAX077", "select cast(:u as varchar(31)), a.cod_mun, a.cod_area, a.seq_equipe, a.volk from lprax077 a "
                 "where a.unidade_id = :u or " EQUIPE("a")},
    {"LPRAX095", "select a.cod_mun, a.cod_area, a.seq_equipe, a.cod_endcompl from lprax095 a "
                 "where a.unidade_id = :u or " EQUIPE("a")},
    {"LPRAX096", "select a.cod_mun, a.cod_area, a.seq_equipe, a.nu_embarcacao from lprax096 a where " EQUIPE("a")},
    {"LPRAX038", "select a.cod_mun, a.cod_area, a.seq_equipe, a.prof_id from lprax038 a "
                 "where a.unidade_id = :u or " EQUIPE("a")},
    {"LPRAX043", "select a.cod_mun, a.cod_area, a.seq_equipe, a.prof_id, a.tp_chdifer, a.seq_chdifer "
                 "from lprax043 a where " MEMBRO("a")},
    {"LPRAX044", "select a.cod_mun, a.cod_area, a.seq_equipe, a.prof_id, a.volk_atendcomp from lprax044 a "
                 "where " MEMBRO("a")},
    {"LPRAX039", "select a.unidade_id, a.sq_residencia from lprax039 a where a.unidade_id = :u"},
    {"LPRAX045", "select a.unidade_id, a.co_habilitacao from lprax045 a where a.unidade_id = :u"},
    {"LPRAX046", "select a.unidade_id, a.co_regra from lprax046 a where a.unidade_id = :u"},
    {"LPRAX047", "select a.unidade_id, a.sq_residencia, a.prof_id from lprax047 a where a.unidade_id = :u"},
    {"LPRAX051", "select a.unidade_id, a.co_gestao from lprax051 a where a.unidade_id = :u"},
    {"LPRAX052", "select a.unidade_id, a.tp_unid_id, a.cd_subtipo from lprax052 a where a.unidade_id = :u"},
    {"LPRAX053", "select a.unidade_id, a.co_integrawux from lprax053 a where a.unidade_id = :u"},
    {"LPRAX056", "select a.unidade_id, a.cod_endcompl from lprax056 a where a.unidade_id = :u"},
    {"LPRAX058", "select a.unidade_id from lprax058 a where a.unidade_id = :u"},
    {"LPRAX065", "select a.unidade_id, a.cd_aldeia, a.cd_polobase from lprax065 a where a.unidade_id = :u"},
    {"LPRAX066", "select a.unidade_id, a.seq_contrato from lprax066 a where a.unidade_id = :u"},
    {"LPRAX069", "select a.unidade_id from lprax069 a where a.unidade_id = :u"},
    {"LPRAX072", "select a.unidade_id, a.co_adesao from lprax072 a where a.unidade_id = :u"},
    {"LPRAX073", "select a.unidade_id from lprax073 a where a.unidade_id = :u"},
    {"LPRAX078", "select a.unidade_id, a.volk from lprax078 a where a.unidade_id = :u"},
    {"LPRAX079", "select a.unidade_id, a.cod_orgparceira from lprax079 a where a.unidade_id = :u"},
    {"LPRAX080", "select a.unidade_id, a.seq_base from lprax080 a where a.unidade_id = :u"},
    {"LPRAX081", "select a.unidade_id, a.data_ativ from lprax081 a where a.unidade_id = :u"},
    {"LPRAX082", "select a.unidade_id, a.sq_acolhimento from lprax082 a where a.unidade_id = :u"},
    {"LPRAX083", "select a.unidade_id, a.sq_acolhimento, a.co_municipio from lprax083 a where a.unidade_id = :u"},
    {"LPRAX084", "select a.unidade_id from lprax084 a where a.unidade_id = :u"},
    {"LPRAX085", "select a.unidade_id, a.co_municipio from lprax085 a where a.unidade_id = :u"},
    {"LPRAX086", "select a.unidade_id from lprax086 a where a.unidade_id = :u"},
    {"LPRAX087", "select a.unidade_id, a.co_municipio from lprax087 a where a.unidade_id = :u"},
    {"LPRAX091", "select a.unidade_id, a.co_avaliacao from lprax091 a where a.unidade_id = :u"},
    {"LPRAX092", "select a.nu_cnpj_adm, a.unidade_id, a.dt_vigencia_inicial from lprax092 a where a.unidade_id = :u"},
    {"LPRAX098", "select a.unidade_id, a.co_dia_semana, a.hr_inicio_atendimento from lprax098 a "
                 "where a.unidade_id = :u"},
    {"LPRAX012", "select a.unidade_id from lprax012 a where a.unidade_id = :u"},
    {"LPRAX013", "select a.unidade_id from lprax013 a where a.unidade_id = :u"},
    {"LPRAX027", "select a.unidade_id from lprax027 a where a.unidade_id = :u"},
    {"LPRAX021", "select a.unidade_id, a.prof_id, a.cod_cbo, a.tp_wux_nao_wux, a.ind_vinc from lprax021 a "
                 "where a.unidade_id = :u"},
};

#undef EQUIPE
#undef MEMBRO

// A key part as the records hold it: a date "dd/mm/yyyy", anything else as
// the query gives it, trimmed.
QString Parte(const db::Query &q, int i)
{
    // A null column becomes an empty part, the same as a part the table does not have.
    if (q.isNull(i))
        return {};
    const QVariant v = q.value(i);
    // In a Qt format MM is the month and mm the minutes; 5 March 2024 gives "05/03/2024", with day
    // and month always in two digits.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return q.asString(i).trimmed();
}

} // namespace

bool TdmHistorico::RegistraExclusoesEstabelecimento(const QString &unidade_id)
{
    // Every row is read before the history mode turns the transaction
    // routines to the history database: in the deleting caller's update
    // transaction, so that what is journalled is what its deletion takes;
    // without one, in the read transaction.
    QList<Entrada> entradas;
    db::Transaction &atualizacao = m_main.ibtUpdates;
    db::Transaction &leitura = atualizacao.active() ? atualizacao : m_main.ibtConsultas;
    // Remembers whether the transaction is begun here: one already active belongs to the caller
    // and must be left open. It can only be True for the read transaction, as the update one is
    // chosen only when active.
    const bool iniciada = !leitura.active();
    bool ok = true;
    try {
        if (iniciada)
            leitura.start();
        // Local to the try block, so the query is gone before the rollback below ends the
        // transaction it reads in.
        db::Query q(&m_main.ibDbMain, &leitura);
        for (const Leitura &l : kLeituras) {
            q.close();
            q.setSql(QLatin1String(l.sql));
            // Set once by name for each statement, although some use :u up to three times.
            q.setText(QStringLiteral("u"), unidade_id);
            q.open();
            for (; !q.eof(); q.next()) {
                Entrada x{QLatin1String(l.tabela), {}};
                // The number of parts comes from the select itself: LPRAX004 gives one, LPRAX038
                // four.
                for (int i = 0; i < q.fieldCount(); ++i)
                    x.partes << Parte(q, i);
                entradas << x;
            }
            q.close();
        }
    } catch (const db::Error &erro) {
        GravaLogErro(kTag + erro.message());
        ok = false;
    }
    // The start itself may have failed, hence the second test. A rollback is enough because only
    // reads were made.
    if (iniciada && leitura.active())
        leitura.rollback();
    if (!ok)
        return false;

    // Runs after the reading is over, and each entry has a history transaction of its own: if the
    // second of three fails, the first and third are still journalled. Entries already there from
    // an earlier call are left as they are.
    for (const Entrada &x : entradas) {
        const QStringList &p = x.partes;
        // Mode 3 is the inserting one. The parts a table lacks are passed as empty strings, the
        // form in which a later withdrawal must also give them to match.
        RegistraExclusao(3, x.tabela, p.value(0), p.value(1), p.value(2), p.value(3), p.value(4), p.value(5),
                         p.value(6));
    }
    return true;
}
