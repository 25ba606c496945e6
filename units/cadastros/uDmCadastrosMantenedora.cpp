// The writers of the registry objects around establishments and teams: the
// maintaining entity, the manager's territorial views, segments, areas and
// the exclusion-journal rows that arrive in a movement file.
#include "uDmCadastros.h"

#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uValidacao.h"

#include <QDate>

namespace {

// Throws for an unreadable date, so the functions that bind dates must be called inside a try
// block.
QDate DataLida(const QString &texto)
{
    const QDate data = parseDate(texto);
    if (!data.isValid())
        throw db::Error(QStringLiteral("'%1' is not a valid date").arg(texto));
    return data;
}

// The key a maintainer is stored under: the edited one, or the loaded one
// when the record carries no other.
QString ChaveNova(const TMantenedora &m)
{
    // With cnpj_mant "A" and a blank cnpj_mantnovo the key is "A"; with "B" in cnpj_mantnovo it is
    // "B". GravaDadosMantenedora compares this result with the old key to find out whether the key
    // was changed.
    return m.cnpj_mantnovo.trimmed().isEmpty() ? m.cnpj_mant : m.cnpj_mantnovo;
}

// The new key has the parameter cnpj_novo, while the where clause added later uses cnpj_mant for
// the old one. With a single name for both, a changed key would look for a row that does not exist
// yet.
const QString kColunas005 = QStringLiteral(
    "cnpj_mant = :cnpj_novo, cod_banco = :cod_banco, num_agenc = :num_agenc, r_social = :r_social, ir = :ir, "
    "logradouro = :logradouro, numero = :numero, complement = :complement, bairro = :bairro, cod_cep = :cod_cep, "
    "cod_mun = :cod_mun, reg = :reg, telefone = :telefone, conta_cc = :conta_cc, dt_preench = :dt_preench, "
    "st_fms_fes = :st_fms_fes, nu_cnpj_fms_fes = :nu_cnpj_fms_fes, co_natureza_jur = :co_natureza_jur, "
    "status = '1', status_mov = '1', data_atu = :data_atu, usuario = :usuario");

// The lprax005 columns; the insert stores names and addresses without
// accents, the update as received.
void LigaMantenedora(db::Query &q, const TMantenedora &m, bool semAcentos)
{
    // Used for the name, address and telephone fields; the codes, numbers and account fields are
    // bound as received in either mode.
    const auto texto = [&](const QString &t) { return semAcentos ? RetiraAcentos(t, 0) : t; };
    q.setText(QStringLiteral("cnpj_novo"), ChaveNova(m));
    q.setText(QStringLiteral("cod_banco"), m.cod_banco);
    q.setText(QStringLiteral("num_agenc"), m.num_agenc);
    q.setText(QStringLiteral("r_social"), texto(m.r_social));
    q.setText(QStringLiteral("ir"), m.ir);
    q.setText(QStringLiteral("logradouro"), texto(m.logradouro));
    q.setText(QStringLiteral("numero"), texto(m.numero));
    q.setText(QStringLiteral("complement"), texto(m.complement));
    q.setText(QStringLiteral("bairro"), texto(m.bairro));
    q.setText(QStringLiteral("cod_cep"), m.cod_cep);
    q.setText(QStringLiteral("cod_mun"), m.cod_mun);
    q.setText(QStringLiteral("reg"), m.reg);
    q.setText(QStringLiteral("telefone"), texto(m.telefone));
    q.setText(QStringLiteral("conta_cc"), m.conta_cc);
    // dt_preench is the current day on each save, an update included, whereas data_atu comes from
    // the record and throws when it cannot be read.
    q.setDate(QStringLiteral("dt_preench"), QDate::currentDate());
    q.setText(QStringLiteral("st_fms_fes"), m.st_fms_fes);
    q.setText(QStringLiteral("nu_cnpj_fms_fes"), m.nu_cnpj_fms_fes);
    q.setText(QStringLiteral("co_natureza_jur"), m.co_natureza_jur);
    q.setDate(QStringLiteral("data_atu"), DataLida(m.data_atu));
    q.setText(QStringLiteral("usuario"), m.usuario);
}

} // namespace

// --- Maintaining entity ------------------------------------------------------------------

bool TDmCadastros::GravaDadosMantenedora(int Modo, TMantenedora Mantenedora, bool EmTransacao)
{
    // Modo 1 inserts, 2 updates and 3 deletes. The steps run in sequence, each guarded by ok, so
    // the first failure skips the rest and encerra gives up what was done before it. In a change
    // of key the establishments are moved first, then the maintainer's row, and the establishments
    // are stamped last.
    const TMantenedora &m = Mantenedora;
    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;
    const QString antiga = m.cnpj_mant;
    // The insert also stores this key, so a new maintainer with cnpj_mantnovo filled is stored
    // under that one.
    const QString nova = ChaveNova(m);
    bool ok = true;
    // The tag moves on with the steps and names the last one entered when an error is logged or
    // the transaction ends.
    QString tag = QStringLiteral("uDmCadastros 004 ");

    if (Modo == 2 && nova != antiga) {
        // The establishments follow the new key only while one of them is
        // still active; deactivated ones alone keep the old key.
        try {
            const bool ativos = dmConsultas->AbreRlEstabelecimentos(QString(), QString(), antiga);
            if (ativos) {
                // The check leaves its report query open when it finds something. It has to be
                // closed and the reading mode switched back before the update runs.
                dmConsultas->qryConsultaRl0.close();
                m_main.ReiniciaConsulta(false);
                // There is no filter on status: as soon as one active establishment is found, all
                // those under the old key move, the deactivated ones included.
                db::Query &q = comando(QStringLiteral("update lprax004 set cnpj_mant = :cnpj_novo "
                                                      "where cnpj_mant = :cnpj_mant"));
                q.setText(QStringLiteral("cnpj_novo"), nova);
                q.setText(QStringLiteral("cnpj_mant"), antiga);
                q.exec();
            }
        } catch (const db::Error &x) {
            GravaLogErro(tag + x.message());
            ok = false;
        }
    }

    if (ok && Modo == 3) {
        // Nothing is deleted unless its exclusion is journalled.
        ok = dmHistorico->RegistraExclusoesMantenedora(m);
        if (ok) {
            try {
                // Runs after the journal rows and in the same transaction, so a delete that fails
                // takes its journal entries back with it.
                db::Query &q = comando(QStringLiteral("delete from lprax005 where cnpj_mant = :cnpj_mant"));
                q.setText(QStringLiteral("cnpj_mant"), antiga);
                q.exec();
            } catch (const db::Error &x) {
                GravaLogErro(tag + x.message());
                ok = false;
            }
        }
    }

    if (ok && Modo == 1) {
        tag = QStringLiteral("uDmCadastros 005 ");
        try {
            db::Query &q = comando(QStringLiteral(
                "insert into lprax005 (cnpj_mant, cod_banco, num_agenc, r_social, ir, logradouro, numero, complement, "
                "bairro, cod_cep, cod_mun, reg, telefone, conta_cc, dt_preench, st_fms_fes, nu_cnpj_fms_fes, "
                "co_natureza_jur, status, status_mov, data_atu, usuario) values (:cnpj_novo, :cod_banco, "
                ":num_agenc, :r_social, :ir, :logradouro, :numero, :complement, :bairro, :cod_cep, :cod_mun, :reg, "
                ":telefone, :conta_cc, :dt_preench, :st_fms_fes, :nu_cnpj_fms_fes, :co_natureza_jur, '1', '1', "
                ":data_atu, :usuario)"));
            // The insert uses the parameter names of the update's set list, cnpj_novo included,
            // which lets one function bind both statements.
            LigaMantenedora(q, m, true);
            q.exec();
        } catch (const db::Error &x) {
            GravaLogErro(tag + x.message());
            ok = false;
        }
    }

    if (ok && Modo == 2) {
        tag = QStringLiteral("uDmCadastros 006 ");
        try {
            db::Query &q = comando(QStringLiteral("update lprax005 set ") + kColunas005
                                   + QStringLiteral(" where cnpj_mant = :cnpj_mant"));
            LigaMantenedora(q, m, false);
            // LigaMantenedora sets just the new key. The old one is needed here to find the row,
            // and when the key did not change both hold the same value.
            q.setText(QStringLiteral("cnpj_mant"), antiga);
            q.exec();
        } catch (const db::Error &x) {
            GravaLogErro(tag + x.message());
            ok = false;
        }
    }

    if (ok) {
        // Every establishment of the maintainer is stamped changed.
        QStringList unidades;
        // The ids are collected and the query is closed before the loop, because the calls made
        // for each establishment run further statements.
        try {
            db::Query &q = comando(QStringLiteral("select unidade_id from lprax004 where cnpj_mant = :cnpj_mant"));
            // The search uses the new key. Deactivated establishments left behind under the old
            // key are therefore not found and not stamped.
            q.setText(QStringLiteral("cnpj_mant"), nova);
            q.open();
            for (; !q.eof(); q.next())
                unidades << q.asString(QStringLiteral("unidade_id"));
            q.close();
        } catch (const db::Error &x) {
            GravaLogErro(tag + x.message());
            ok = false;
        }
        // Stops at the first establishment that fails; those stamped before it are undone with the
        // rest of the transaction.
        for (const QString &u : unidades) {
            if (!ok)
                break;
            // The final true tells both calls that a transaction is already open. The validation
            // date is not written when the status change fails.
            ok = m_main.AtualizaStMovUnidades(u, QStringLiteral("1"), true) && m_main.GravaDtValidacao(u, true);
        }
    }
    // Ends or hands back the transaction according to ok, and its answer is the result of the
    // whole sequence.
    return gravacao.encerra(ok, tag);
}

// --- Territorial views ------------------------------------------------------------------

bool TDmCadastros::GravaDadosMapTerritorial(int Modo, TMapTerritorial MapTerritorial)
{
    // Not const, because a new view receives its number below. The parameter is a copy, so the
    // caller does not get that number back.
    TMapTerritorial &v = MapTerritorial;
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    QString tag = QStringLiteral("uDmCadastros 008 ");
    try {
        // A number of zero or less marks a view not yet stored, for which there is nothing to
        // delete. Any positive number means an existing view, and it keeps that number when it is
        // written again.
        if (v.cod_visao <= 0) {
            db::Query &q = comando(QStringLiteral("select max(cod_visao) as maior from gprax001"));
            q.open();
            // On an empty table the maximum is null and the first view gets 0 + 1 = 1; with a
            // maximum of 7 the next is 8. The number is read in the same transaction that inserts
            // the row.
            v.cod_visao = (q.eof() || q.isNull(QStringLiteral("maior")) ? 0 : q.asInt(QStringLiteral("maior"))) + 1;
            q.close();
        } else {
            // A view is replaced whole: its members and then itself go.
            for (const QString &tabela : {QStringLiteral("gprax002"), QStringLiteral("gprax001")}) {
                // The order of the two names matters: the members in gprax002 refer to the view in
                // gprax001 by cod_visao and go first. The table name is put into the text because
                // a parameter cannot stand for one; it comes from the fixed list.
                db::Query &q = comando(QStringLiteral("delete from %1 where cod_visao = :cod_visao").arg(tabela));
                q.setInt(QStringLiteral("cod_visao"), v.cod_visao);
                q.exec();
            }
        }
        // For Modo 3 the delete above was the whole job. The other modes all insert, so creating
        // and altering differ just in whether old rows were removed.
        if (Modo != 3) {
            tag = QStringLiteral("uDmCadastros 009 ");
            db::Query &q = comando(QStringLiteral(
                "insert into gprax001 (cod_visao, descricao, tp_visao) values (:cod_visao, :descricao, :tp_visao)"));
            q.setInt(QStringLiteral("cod_visao"), v.cod_visao);
            q.setText(QStringLiteral("descricao"), RetiraAcentos(v.descricao, 0));
            q.setInt(QStringLiteral("tp_visao"), v.tp_visao);
            q.exec();
            // A tag of its own separates a failure on a member from one on the view's row.
            tag = QStringLiteral("uDmCadastros 0010 ");
            // Prepared once and executed for each member with new values. A view without members
            // runs it zero times and is stored as a lone gprax001 row.
            db::Query &m = comando(QStringLiteral(
                "insert into gprax002 (cod_visao, cod_compos) values (:cod_visao, :cod_compos)"));
            for (const TInfoMap &membro : v.Membros) {
                m.setInt(QStringLiteral("cod_visao"), v.cod_visao);
                m.setText(QStringLiteral("cod_compos"), membro.codigo);
                m.exec();
            }
        }
    } catch (const db::Error &x) {
        GravaLogErro(tag + x.message());
        ok = false;
    }
    return gravacao.encerra(ok, tag);
}

// --- Segments and areas -----------------------------------------------------------------

bool TDmCadastros::GravaDadosSegmento(int Modo, TSegmento Segmento)
{
    // A segment is identified by cod_mun and cd_segmento together. Each mode sets its tag before
    // its statement, so the log tells which one failed.
    const TSegmento &s = Segmento;
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    QString tag;
    try {
        if (Modo == 1) {
            tag = QStringLiteral("uDmCadastros 0048 ");
            db::Query &q = comando(QStringLiteral(
                "insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento, data_atu, usuario) "
                "values (:cod_mun, :cd_segmento, :ds_segmento, :tp_segmento, :data_atu, :usuario)"));
            q.setText(QStringLiteral("cod_mun"), s.cod_mun);
            q.setText(QStringLiteral("cd_segmento"), s.cd_segmento);
            // The insert removes accents from the description; the update below stores it as
            // received.
            q.setText(QStringLiteral("ds_segmento"), RetiraAcentos(s.ds_segmento, 0));
            q.setText(QStringLiteral("tp_segmento"), s.tp_segmento);
            // A new segment is dated with the current day, so data_atu of the record is not read
            // and need not be valid for an insert.
            q.setDate(QStringLiteral("data_atu"), QDate::currentDate());
            q.setText(QStringLiteral("usuario"), s.usuario);
            q.exec();
        } else if (Modo == 2) {
            tag = QStringLiteral("uDmCadastros 0049 ");
            db::Query &q = comando(QStringLiteral(
                "update lprax040 set ds_segmento = :ds_segmento, tp_segmento = :tp_segmento, data_atu = :data_atu, "
                "usuario = :usuario where cod_mun = :cod_mun and cd_segmento = :cd_segmento"));
            q.setText(QStringLiteral("ds_segmento"), s.ds_segmento);
            q.setText(QStringLiteral("tp_segmento"), s.tp_segmento);
            // Unlike the insert, the update takes the date from the record, and an unreadable one
            // stops it before the statement runs.
            q.setDate(QStringLiteral("data_atu"), DataLida(s.data_atu));
            q.setText(QStringLiteral("usuario"), s.usuario);
            // The key is just searched for and not set, so an update cannot move a segment to
            // another code or municipality.
            q.setText(QStringLiteral("cod_mun"), s.cod_mun);
            q.setText(QStringLiteral("cd_segmento"), s.cd_segmento);
            q.exec();
        } else if (Modo == 3) {
            tag = QStringLiteral("uDmCadastros 0050 ");
            db::Query &q = comando(QStringLiteral(
                "delete from lprax040 where cod_mun = :cod_mun and cd_segmento = :cd_segmento"));
            q.setText(QStringLiteral("cod_mun"), s.cod_mun);
            q.setText(QStringLiteral("cd_segmento"), s.cd_segmento);
            q.exec();
        }
    } catch (const db::Error &x) {
        GravaLogErro(tag + x.message());
        ok = false;
    }
    return gravacao.encerra(ok, tag);
}

// An area is found by cod_mun and cod_area, and both may be changed. The two Anterior arguments
// carry the key as it was stored; they are used by the update alone.
bool TDmCadastros::GravaDadosArea(int Modo, QString CodMunAnterior, QString CodAreaAnterior, bool AtualizaNomeEquipes,
                                  TArea Area)
{
    const TArea &a = Area;
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    QString tag;
    try {
        if (Modo == 1) {
            tag = QStringLiteral("uDmCadastros 0051 ");
            db::Query &q = comando(QStringLiteral(
                "insert into lprax041 (cod_mun, cd_segmento, cod_area, ds_area, data_atu, usuario) "
                "values (:cod_mun, :cd_segmento, :cod_area, :ds_area, :data_atu, :usuario)"));
            q.setText(QStringLiteral("cod_mun"), a.cod_mun);
            q.setText(QStringLiteral("cd_segmento"), a.cd_segmento);
            q.setText(QStringLiteral("cod_area"), a.cod_area);
            q.setText(QStringLiteral("ds_area"), RetiraAcentos(a.ds_area, 0));
            // As with segments, the insert uses the current day and the update the record's date.
            q.setDate(QStringLiteral("data_atu"), QDate::currentDate());
            q.setText(QStringLiteral("usuario"), a.usuario);
            q.exec();
        } else if (Modo == 2) {
            tag = QStringLiteral("uDmCadastros 0052 ");
            // The old and the new key need separate parameters because both appear in one
            // statement: the plain names carry the new values and those ending in _anterior find
            // the row.
            db::Query &q = comando(QStringLiteral(
                "update lprax041 set cod_mun = :cod_mun, cd_segmento = :cd_segmento, cod_area = :cod_area, "
                "ds_area = :ds_area, data_atu = :data_atu, usuario = :usuario "
                "where cod_mun = :cod_mun_anterior and cod_area = :cod_area_anterior"));
            q.setText(QStringLiteral("cod_mun"), a.cod_mun);
            q.setText(QStringLiteral("cd_segmento"), a.cd_segmento);
            q.setText(QStringLiteral("cod_area"), a.cod_area);
            q.setText(QStringLiteral("ds_area"), a.ds_area);
            q.setDate(QStringLiteral("data_atu"), DataLida(a.data_atu));
            q.setText(QStringLiteral("usuario"), a.usuario);
            q.setText(QStringLiteral("cod_mun_anterior"), CodMunAnterior);
            q.setText(QStringLiteral("cod_area_anterior"), CodAreaAnterior);
            q.exec();
            // The teams' reference name follows the area's description when the caller asks for
            // it. It shares the transaction with the area's update, so a failure here also undoes
            // the new description.
            if (AtualizaNomeEquipes) {
                tag = QStringLiteral("uDmCadastros 0053 ");
                // The filter is a fixed list of team-type codes.
                QString filtro;
                TdmConsultas::RetornaFiltroTpEquipe(filtro);
                // The filter is appended straight after the where conditions, so its text has to
                // continue them. It limits the renaming to certain team types.
                db::Query &e = comando(QStringLiteral("update lprax037 set nm_referencia = :ds_area "
                                                      "where cod_mun = :cod_mun and cod_area = :cod_area")
                                       + filtro);
                e.setText(QStringLiteral("ds_area"), a.ds_area);
                // The teams are looked up under the area's new codes, since the area's row has
                // already been changed by now.
                e.setText(QStringLiteral("cod_mun"), a.cod_mun);
                e.setText(QStringLiteral("cod_area"), a.cod_area);
                e.exec();
            }
        } else if (Modo == 3) {
            tag = QStringLiteral("uDmCadastros 0054 ");
            db::Query &q = comando(QStringLiteral("delete from lprax041 where cod_mun = :cod_mun and cod_area = :cod_area"));
            // A delete uses the key in the record itself; the Anterior arguments play no part.
            q.setText(QStringLiteral("cod_mun"), a.cod_mun);
            q.setText(QStringLiteral("cod_area"), a.cod_area);
            q.exec();
        }
    } catch (const db::Error &x) {
        GravaLogErro(tag + x.message());
        ok = false;
    }
    return gravacao.encerra(ok, tag);
}

// --- Exclusion-journal rows of a movement file ------------------------------------------------

bool TDmCadastros::GravaDadosLPRAX035(int Modo, TInfoLprax035 InfoLprax035, bool EmTransacao)
{
    // Writes one row of lprax035 with the statement built from a single table of columns. Modo 1
    // inserts and 2 updates; there is no delete.
    const TInfoLprax035 &r = InfoLprax035;
    const QString tag = QStringLiteral("uDmCadastros 0060 ");
    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;
    // Holds pointers into the record, so it is valid just during this call. The 16 names feed the
    // column list, the set list and the binding; a column added here needs no other change. A name
    // beginning with dt_ is treated as a date.
    const std::pair<const char *, const QString *> colunas[] = {
        {"no_tabela", &r.no_tabela}, {"comp_chv1", &r.comp_chv1}, {"comp_chv2", &r.comp_chv2},
        {"comp_chv3", &r.comp_chv3}, {"dt_process", &r.dt_process}, {"dt_export", &r.dt_export},
        {"dt_excl", &r.dt_excl}, {"statusmov", &r.statusmov}, {"status", &r.status}, {"usuario", &r.usuario},
        {"no_manten", &r.no_manten}, {"no_prof", &r.no_prof}, {"no_estab", &r.no_estab}, {"cod_mun", &r.cod_mun},
        {"unidade_id", &r.unidade_id}, {"competencia", &r.competencia}};
    bool ok = true;
    try {
        QStringList nomes, pares;
        for (const auto &c : colunas) {
            nomes << QString::fromLatin1(c.first);
            // Both places marked %1 receive the same name, so status becomes "status = :status".
            pares << QStringLiteral("%1 = :%1").arg(QLatin1String(c.first));
        }
        QString sql;
        if (Modo == 1)
            sql = QStringLiteral("insert into lprax035 (%1) values (:%2)")
                      .arg(nomes.join(QStringLiteral(", ")), nomes.join(QStringLiteral(", :")));
        else if (Modo == 2)
            sql = QStringLiteral("update lprax035 set %1 where no_tabela = :chv_tabela and comp_chv1 = :chv1 "
                                 "and comp_chv2 = :chv2 and comp_chv3 = :chv3")
                      .arg(pares.join(QStringLiteral(", ")));
        else
            throw db::Error(QStringLiteral("operation %1 is not an insert or an update").arg(Modo));
        // The text contains column names and parameters but no values from the record; those are
        // bound below.
        db::Query &q = comando(sql);
        for (const auto &c : colunas) {
            const QString nome = QString::fromLatin1(c.first);
            const QString &texto = *c.second;
            // The three journal dates arrive as dd/mm/yyyy texts.
            if (nome.startsWith(QLatin1String("dt_"))) {
                // An empty date is stored as null and does not count as an error. A filled one
                // that cannot be read still throws and fails the whole row.
                if (DataVazia(texto))
                    q.setNull(nome);
                else
                    q.setDate(nome, DataLida(texto));
            } else {
                q.setText(nome, texto);
            }
        }
        // The key columns are also in the set list under their own names, so the where clause
        // needs separate parameters. Both receive the same values from the record, so the update
        // finds the row by its key and leaves that key as it was.
        if (Modo == 2) {
            q.setText(QStringLiteral("chv_tabela"), r.no_tabela);
            q.setText(QStringLiteral("chv1"), r.comp_chv1);
            q.setText(QStringLiteral("chv2"), r.comp_chv2);
            q.setText(QStringLiteral("chv3"), r.comp_chv3);
        }
        q.exec();
    } catch (const db::Error &x) {
        GravaLogErro(tag + x.message());
        ok = false;
    }
    // With EmTransacao true a false result is the caller's signal to give up its own transaction.
    return gravacao.encerra(ok, tag);
}
