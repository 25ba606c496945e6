// The care-team writers: the editor's save of a team with every sub-table
// in one transaction, and the movement import's writers of one row each.
#include "uDmCadastros.h"

#include "uDmCadastrosEscrita.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uValidacao.h"

#include <QDate>

namespace {

using M = Marca;

// One column filled from a member of the element. The member pointer ties the entry to type T, so
// a field that T does not have fails to compile.
#define C(T, col, marca, campo) CampoEscrita<T>{col, marca, &T::campo}
// One column with no member behind it: the null pointer means that the value must come from the
// mark itself, as M::Hoje does for data_atu.
#define K(T, col, marca) CampoEscrita<T>{col, marca, nullptr}
// The three key columns that tie a sub-row to its team. They stand first in each sub-table
// description here, and SobChave fills the same three fields.
#define CHAVE(T) C(T, "cod_mun", M::Texto, cod_mun), C(T, "cod_area", M::Texto, cod_area), \
                 C(T, "seq_equipe", M::Texto, seq_equipe)

const char kTagEquipe[] = "uDmCadastros - GravaDadosEquipe - ";

// Builds the log tag of one step of the save, the number padded with zeros to three digits: 9
// gives "uDmCadastros - GravaDadosEquipe - 009 - ".
QString TagEquipe(int n)
{
    return QString::fromLatin1(kTagEquipe) + QStringLiteral("%1 - ").arg(n, 3, 10, QLatin1Char('0'));
}

// --- The sub-tables as the editor's save writes them --------------------------------

using VE = TVincESF_NASF;
// lprax059 of the save: today's date; the number is set by the save.
const TabelaEscrita<VE> kLprax059{"lprax059", "uDmCadastros - GravaDadosEquipe - 010 - ", {
    CHAVE(VE), C(VE, "cod_mun_esf", M::Texto, cod_mun_esf), C(VE, "cod_area_esf", M::Texto, cod_area_esf),
    C(VE, "seq_equipe_esf", M::Texto, seq_equipe_esf), C(VE, "sequencial", M::Inteiro, sequencial),
    C(VE, "unidade_id", M::Texto, unidade_id), C(VE, "volk_esf", M::Texto, volk_esf),
    C(VE, "nome_fanta_esf", M::Texto, nome_fanta_esf), C(VE, "cd_segmento_esf", M::Texto, cd_segmento_esf),
    C(VE, "ds_segmento_esf", M::Texto, ds_segmento_esf), C(VE, "ds_area_esf", M::Texto, ds_area_esf),
    C(VE, "tp_equipe_esf", M::Texto, tp_equipe_esf), K(VE, "data_atu", M::Hoje), C(VE, "usuario", M::Texto, usuario)}};
// lprax059 of the import: number and date as received.
const TabelaEscrita<VE> kLprax059Imp{"lprax059", "uDmCadastros 1047 ", {
    CHAVE(VE), C(VE, "cod_mun_esf", M::Texto, cod_mun_esf), C(VE, "cod_area_esf", M::Texto, cod_area_esf),
    C(VE, "seq_equipe_esf", M::Texto, seq_equipe_esf), C(VE, "sequencial", M::Inteiro, sequencial),
    C(VE, "unidade_id", M::Texto, unidade_id), C(VE, "volk_esf", M::Texto, volk_esf),
    C(VE, "nome_fanta_esf", M::Texto, nome_fanta_esf), C(VE, "cd_segmento_esf", M::Texto, cd_segmento_esf),
    C(VE, "ds_segmento_esf", M::Texto, ds_segmento_esf), C(VE, "ds_area_esf", M::Texto, ds_area_esf),
    C(VE, "tp_equipe_esf", M::Texto, tp_equipe_esf), C(VE, "data_atu", M::DataLida, data_atu),
    C(VE, "usuario", M::Texto, usuario)}};

using AS = TVincNASF_Acad_Saude;
// The editor's save and the import write the same columns here, so the list is held once and the
// two descriptions below differ in their tag alone. A column added here reaches both writers.
#define COLUNAS_077 CHAVE(AS), C(AS, "volk", M::Texto, volk), C(AS, "unidade_id", M::Texto, unidade_id), \
                    K(AS, "data_atu", M::Hoje), C(AS, "usuario", M::Texto, usuario)
const TabelaEscrita<AS> kLprax077{"lprax077", "uDmCadastros - GravaDadosEquipe - 011 - ", {COLUNAS_077}};
const TabelaEscrita<AS> kLprax077Imp{"lprax077", "uDmCadastros 4952 ", {COLUNAS_077}};

using MA = TMunAtendido;
#define COLUNAS_076 CHAVE(MA), C(MA, "cod_mun_atendido", M::Texto, cod_mun_atendido), K(MA, "data_atu", M::Hoje), \
                    C(MA, "usuario", M::Texto, usuario)
const TabelaEscrita<MA> kLprax076{"lprax076", "uDmCadastros - GravaDadosEquipe - 012 - ", {COLUNAS_076}};
const TabelaEscrita<MA> kLprax076Imp{"lprax076", "uDmCadastros 6185 ", {COLUNAS_076}};

using UA = TUnidadeApoio;
// unidade_id is written as the element holds it. The save puts the team's establishment there
// beforehand, while the import passes the element unchanged.
#define COLUNAS_095 CHAVE(UA), C(UA, "unidade_id", M::Texto, unidade_id), \
                    C(UA, "cod_endcompl", M::Texto, cod_endcompl), K(UA, "data_atu", M::Hoje), \
                    C(UA, "usuario", M::Texto, usuario)
const TabelaEscrita<UA> kLprax095{"lprax095", "uDmCadastros - GravaDadosEquipe - 012 - ", {COLUNAS_095}};
const TabelaEscrita<UA> kLprax095Imp{"lprax095", "uDmCadastros - GravaDadosUnidadeApoioImp - 001 - ",
                                     {COLUNAS_095}};

using EA = TEmbarcacaoApoio;
#define COLUNAS_096 CHAVE(EA), C(EA, "nu_embarcacao", M::Acentos, nu_embarcacao), \
                    C(EA, "no_embarcacao", M::Acentos, no_embarcacao), \
                    C(EA, "ds_comun_atendida", M::Acentos, ds_comun_atendida), K(EA, "data_atu", M::Hoje), \
                    C(EA, "usuario", M::Texto, usuario)
const TabelaEscrita<EA> kLprax096{"lprax096", "uDmCadastros - GravaDadosEquipe - 013 - ", {COLUNAS_096}};
const TabelaEscrita<EA> kLprax096Imp{"lprax096", "uDmCadastros - GravaDadosEmbarcacaoApoioImp - 001 - ",
                                     {COLUNAS_096}};

using PE = TProfEquipe;
// Unlike the sub-tables marked M::Hoje, a member's data_atu is taken from the element, in the save
// as well as in the import. The entry and leaving dates carry the mark DataValida, a different one
// from the DataLida of data_atu.
#define COLUNAS_038 CHAVE(PE), C(PE, "unidade_id", M::Texto, unidade_id), C(PE, "prof_id", M::Texto, prof_id), \
    C(PE, "cod_cbo", M::Texto, cod_cbo), C(PE, "ind_vinc", M::Texto, ind_vinc), \
    C(PE, "tp_wux_nao_wux", M::Texto, tp_wux_nao_wux), C(PE, "fl_equipeminima", M::Texto, fl_equipeminima), \
    C(PE, "microarea", M::Texto, microarea), C(PE, "co_mun_atuacao", M::Texto, co_mun_atuacao), \
    C(PE, "volk_outraequipe", M::Texto, volk_outraequipe), \
    C(PE, "cod_mun_outraequipe", M::Texto, cod_mun_outraequipe), \
    C(PE, "cod_area_outraequipe", M::Texto, cod_area_outraequipe), \
    C(PE, "prof_id_ch_compl", M::Texto, prof_id_ch_compl), C(PE, "cod_cbo_ch_compl", M::Texto, cod_cbo_ch_compl), \
    C(PE, "dt_entrada", M::DataValida, dt_entrada), C(PE, "dt_desligamento", M::DataValida, dt_desligamento), \
    C(PE, "data_atu", M::DataLida, data_atu), C(PE, "usuario", M::Texto, usuario)
const TabelaEscrita<PE> kLprax038{"lprax038", "uDmCadastros - GravaDadosEquipe - 014 - ", {COLUNAS_038}};
const TabelaEscrita<PE> kLprax038Imp{"lprax038", "uDmCadastros 0047 ", {COLUNAS_038}};

using CH = TVolkCHDiferenciada;
// The save passes the element's date as it is shown; the import reads it as a date.
const TabelaEscrita<CH> kLprax043{"lprax043", "uDmCadastros - GravaDadosEquipe - 015 - ", {
    CHAVE(CH), C(CH, "prof_id", M::Texto, prof_id), C(CH, "tp_chdifer", M::Texto, tp_chdifer),
    C(CH, "seq_chdifer", M::Texto, seq_chdifer), C(CH, "volk_chdifer", M::Texto, volk_chdifer),
    C(CH, "cghoraoutr", M::Texto, cghoraoutr), C(CH, "data_atu", M::Texto, data_atu),
    C(CH, "usuario", M::Texto, usuario)}};
const TabelaEscrita<CH> kLprax043Imp{"lprax043", "uDmCadastros 0056 ", {
    CHAVE(CH), C(CH, "prof_id", M::Texto, prof_id), C(CH, "tp_chdifer", M::Texto, tp_chdifer),
    C(CH, "seq_chdifer", M::Texto, seq_chdifer), C(CH, "volk_chdifer", M::Texto, volk_chdifer),
    C(CH, "cghoraoutr", M::Texto, cghoraoutr), C(CH, "data_atu", M::DataLida, data_atu),
    C(CH, "usuario", M::Texto, usuario)}};

using AC = TVolkAtendCompProf;
// The same split as for lprax043: data_atu goes as text in the save and is read as a date in the
// import, so the two descriptions cannot share one column list.
const TabelaEscrita<AC> kLprax044{"lprax044", "uDmCadastros - GravaDadosEquipe - 016 - ", {
    CHAVE(AC), C(AC, "prof_id", M::Texto, prof_id), C(AC, "volk_atendcomp", M::Texto, volk_atendcomp),
    C(AC, "data_atu", M::Texto, data_atu), C(AC, "usuario", M::Texto, usuario)}};
const TabelaEscrita<AC> kLprax044Imp{"lprax044", "uDmCadastros 0057 ", {
    CHAVE(AC), C(AC, "prof_id", M::Texto, prof_id), C(AC, "volk_atendcomp", M::Texto, volk_atendcomp),
    C(AC, "data_atu", M::DataLida, data_atu), C(AC, "usuario", M::Texto, usuario)}};

// A sub-row takes the key of the team it is written under.
template <class T> T SobChave(T elemento, const TEquipe &e)
{
    // The element is a copy, so the lists of the record keep their own keys. The team's seq_equipe
    // must be final before this is called; on an insert it is, because the new number is set
    // before the first sub-row is written.
    elemento.cod_mun = e.cod_mun;
    elemento.cod_area = e.cod_area;
    elemento.seq_equipe = e.seq_equipe;
    return elemento;
}

// Shared by the editor's save and the import. Of the 30 columns, statusmov is fixed at '1' in the
// text and LigaEquipe binds the other 29. A new column therefore needs its name, its mark in the
// values and its binding together.
const QString kInsere037 = QStringLiteral(
    "insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, co_sub_tipo_equipe, "
    "nm_referencia, dt_ativacao, dt_desativacao, tp_pop_assist_quilomb, tp_pop_assist_assent, tp_pop_assist_geral, "
    "tp_pop_assist_escola, tp_pop_assist_Pronasci, tp_pop_assist_Indigena, tp_pop_assist_ribeirinha, "
    "tp_pop_assist_situacao_rua, tp_pop_assist_priv_liberdade, tp_pop_assist_conflito_lei, "
    "tp_pop_assist_adol_conf_lei, cd_tp_desativ, cd_motivo_desativ, co_volk_uom, nu_ch_amb_uom, "
    "co_prof_wux_preceptor, co_volk_preceptor, statusmov, data_atu, usuario) values (:cod_mun, :cod_area, "
    ":seq_equipe, :co_equipe, :unidade_id, :tp_equipe, :co_sub_tipo_equipe, :nm_referencia, :dt_ativacao, "
    ":dt_desativacao, :tp_pop_assist_quilomb, :tp_pop_assist_assent, :tp_pop_assist_geral, :tp_pop_assist_escola, "
    ":tp_pop_assist_Pronasci, :tp_pop_assist_Indigena, :tp_pop_assist_ribeirinha, :tp_pop_assist_situacao_rua, "
    ":tp_pop_assist_priv_liberdade, :tp_pop_assist_conflito_lei, :tp_pop_assist_adol_conf_lei, :cd_tp_desativ, "
    ":cd_motivo_desativ, :co_volk_uom, :nu_ch_amb_uom, :co_prof_wux_preceptor, :co_volk_preceptor, '1', "
    ":data_atu, :usuario)");

// A date that DataValida refuses becomes null without an error, so a mistyped activation date does
// not stop the save; it is simply not stored.
void DataOuNulo(db::Query &q, const QString &nome, const QString &texto)
{
    if (DataValida(texto))
        q.setDate(nome, parseDate(texto));
    else
        q.setNull(nome);
}

// A text of blanks counts as empty and becomes null. Other text is stored as given, with its outer
// blanks kept.
void TextoOuNulo(db::Query &q, const QString &nome, const QString &texto)
{
    if (texto.trimmed().isEmpty())
        q.setNull(nome);
    else
        q.setText(nome, texto);
}

// Binds the team row; an invalid data_atu raises, which fails the insert.
void LigaEquipe(db::Query &q, const TEquipe &e)
{
    // The columns that are copied as plain text, paired with pointers into the record so that
    // nothing is copied. The remaining columns need a conversion or a null and are bound one by
    // one after the loop.
    const std::pair<const char *, const QString *> textos[] = {
        {"cod_mun", &e.cod_mun}, {"cod_area", &e.cod_area}, {"seq_equipe", &e.seq_equipe},
        {"co_equipe", &e.co_equipe}, {"unidade_id", &e.unidade_id}, {"tp_equipe", &e.tp_equipe},
        {"co_sub_tipo_equipe", &e.co_sub_tipo_equipe}, {"tp_pop_assist_quilomb", &e.tp_pop_assist_quilomb},
        {"tp_pop_assist_assent", &e.tp_pop_assist_assent}, {"tp_pop_assist_geral", &e.tp_pop_assist_geral},
        {"tp_pop_assist_escola", &e.tp_pop_assist_escola}, {"tp_pop_assist_Pronasci", &e.tp_pop_assist_Pronasci},
        {"tp_pop_assist_Indigena", &e.tp_pop_assist_Indigena},
        {"tp_pop_assist_ribeirinha", &e.tp_pop_assist_ribeirinha},
        {"tp_pop_assist_situacao_rua", &e.tp_pop_assist_situacao_rua},
        {"tp_pop_assist_priv_liberdade", &e.tp_pop_assist_priv_liberdade},
        {"tp_pop_assist_conflito_lei", &e.tp_pop_assist_conflito_lei},
        {"tp_pop_assist_adol_conf_lei", &e.tp_pop_assist_adol_conf_lei}, {"co_volk_uom", &e.co_volk_uom},
        {"co_prof_wux_preceptor", &e.co_prof_wux_preceptor}, {"co_volk_preceptor", &e.co_volk_preceptor},
        {"usuario", &e.usuario}};
    for (const auto &[nome, texto] : textos)
        q.setText(QString::fromLatin1(nome), *texto);
    q.setText(QStringLiteral("nm_referencia"), RetiraAcentos(e.nm_referencia, 0));
    DataOuNulo(q, QStringLiteral("dt_ativacao"), e.dt_ativacao);
    DataOuNulo(q, QStringLiteral("dt_desativacao"), e.dt_desativacao);
    TextoOuNulo(q, QStringLiteral("cd_tp_desativ"), e.cd_tp_desativ);
    TextoOuNulo(q, QStringLiteral("cd_motivo_desativ"), e.cd_motivo_desativ);
    // nu_ch_amb_uom is bound as text but must hold a whole number. " 20 " is stored as "20", while
    // an empty text, "12.5" or a number beyond the int range fails the conversion and is stored as
    // "0".
    bool inteiro = false;
    e.nu_ch_amb_uom.trimmed().toInt(&inteiro);
    q.setText(QStringLiteral("nu_ch_amb_uom"), inteiro ? e.nu_ch_amb_uom.trimmed() : QStringLiteral("0"));
    // data_atu has no null fallback, unlike the two dates above. The error is raised before the
    // statement runs, and both callers catch it because they call LigaEquipe inside their try
    // block.
    const QDate data = parseDate(e.data_atu);
    if (!data.isValid())
        throw db::Error(QStringLiteral("'%1' is not a valid date").arg(e.data_atu));
    q.setDate(QStringLiteral("data_atu"), data);
}

} // namespace

// --- The editor's save ---------------------------------------------------------------

bool TDmCadastros::GravaDadosEquipe(int Modo, QString CodMun, QString CodArea, QString SeqEquipe,
                                    QString &NovaSeqEquipe, TEquipe Equipe)
{
    // The record was passed by value, so the numbers and keys set through e stay inside this call.
    // What goes back to the caller is NovaSeqEquipe, the result and the stamp kept by
    // GuardaSeloGravado.
    TEquipe &e = Equipe;
    // Cleared before the first return, so that a save that cannot begin does not report the
    // refusal of an earlier one.
    m_registroDesatualizado = false;
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    // Holds the tag of the step last begun. encerra receives it at the end and logs a failing
    // commit under it.
    QString tag;
    // A record loaded before another station saved the team would write
    // over that station's change without a word.
    if (AlteradoDepoisDeLido(Modo == 2, "lprax037", {{"cod_mun", CodMun}, {"cod_area", CodArea}, {"seq_equipe", SeqEquipe}},
                                e.selo))
        return gravacao.encerra(false, TagEquipe(1));

    // A rewrite is a deletion followed by an insert. The deletion uses the key parameters and the
    // insert the key in the record, which is how a team changes its key: loaded under area "0001"
    // and saved as "0002", its rows leave "0001" and are written again under "0002".
    if (Modo == 2 || Modo == 3) {
        // The rows of the key the team was loaded under, members' lists first.
        static const char *const kTabelas[] = {"lprax043", "lprax044", "lprax038", "lprax059", "lprax076",
                                               "lprax077", "lprax095", "lprax096", "lprax037"};
        int n = 0;
        for (const char *tabela : kTabelas) {
            // Nine tables share eight tag numbers. lprax043 is logged as 001, lprax095 as 007 and
            // lprax096 as 008; for lprax037 the sum would be 9 and is held at 008, since 009
            // belongs to the insert of the team.
            n = qMin(n + 1, 8);
            tag = TagEquipe(n);
            try {
                // A table name cannot be a parameter, so it is put into the text from the fixed
                // list above. comando keeps statements by their text, which gives one prepared
                // deletion per table.
                db::Query &q = comando(QStringLiteral("delete from %1 where cod_mun = :cod_mun and cod_area = "
                                                      ":cod_area and seq_equipe = :seq_equipe")
                                           .arg(QLatin1String(tabela)));
                q.setText(QStringLiteral("cod_mun"), CodMun);
                q.setText(QStringLiteral("cod_area"), CodArea);
                q.setText(QStringLiteral("seq_equipe"), SeqEquipe);
                q.exec();
            } catch (const db::Error &x) {
                GravaLogErro(tag + x.message());
                ok = false;
                // The first failure ends the deletions, and with ok false the insert and the
                // stamps below are skipped as well.
                break;
            }
        }
    }

    if (ok && Modo == 1) {
        // seq_equipe is stored as text: the largest is taken by its number,
        // so that "10" counts above "9". Texts that are no number are left out.
        tag = TagEquipe(9);
        try {
            // The maximum runs over the whole table, with no filter on municipality or area, so
            // the number does not start again for each area. With "9", "10" and "A1" stored, "A1"
            // is left out, the maximum is 10 and the new team gets "11".
            db::Query &q = comando(QStringLiteral(
                "select max(cast(trim(seq_equipe) as bigint)) as maior from lprax037 "
                "where trim(seq_equipe) similar to '[0-9]+'"));
            q.open();
            // max over no rows still returns one row, holding null. Both that and an empty result
            // count as 0, so the first team gets "1".
            const qint64 maior = q.eof() || q.isNull(QStringLiteral("maior")) ? 0
                                                                               : q.asInt64(QStringLiteral("maior"));
            q.close();
            e.seq_equipe = QString::number(maior + 1);
            // Handed back before the team is written. The caller may use it only when the save
            // returns True, because a later failure undoes the row that would carry it.
            NovaSeqEquipe = e.seq_equipe;
        } catch (const db::Error &x) {
            GravaLogErro(tag + x.message());
            ok = false;
        }
    }

    // Insert and rewrite share this part. By now the record holds its final key: the new number in
    // mode 1, the key given by the editor in mode 2.
    if (ok && (Modo == 1 || Modo == 2)) {
        tag = TagEquipe(9);
        try {
            db::Query &q = comando(kInsere037);
            LigaEquipe(q, e);
            q.exec();
        } catch (const db::Error &x) {
            GravaLogErro(tag + x.message());
            ok = false;
        }
        // Each row of lprax059 takes the next number of the whole table,
        // read again inside this transaction before every row.
        for (int i = 0; ok && i < e.VinculosESF_NASF.size(); ++i) {
            // A reference, so that the number set below is in the element when SobChave copies it
            // for writing.
            TVincESF_NASF &v = e.VinculosESF_NASF[i];
            try {
                db::Query &q = comando(QStringLiteral("select max(sequencial) as maior from lprax059"));
                q.open();
                // The row written in the previous turn is already counted, as it is in the same
                // transaction. With 41 as the largest number, two links get 42 and 43; reading the
                // maximum once before the loop would give both 42.
                const qint64 maior =
                    q.eof() || q.isNull(QStringLiteral("maior")) ? 0 : q.asInt64(QStringLiteral("maior"));
                q.close();
                v.sequencial = QString::number(maior + 1);
            } catch (const db::Error &x) {
                // The tag is built on the spot and the variable keeps 009, so a commit that fails
                // after the sub-rows is logged under the number of the team insert.
                GravaLogErro(TagEquipe(10) + x.message());
                ok = false;
                break;
            }
            ok = GravaTabela(kLprax059, SobChave(v, e));
        }
        // ok is part of each loop condition from here on, so the first row refused stops its own
        // list and the lists after it.
        for (int i = 0; ok && i < e.VinculosNASF_Acad_Saude.size(); ++i)
            ok = GravaTabela(kLprax077, SobChave(e.VinculosNASF_Acad_Saude[i], e));
        for (int i = 0; ok && i < e.MunicipiosAtendidos.size(); ++i)
            ok = GravaTabela(kLprax076, SobChave(e.MunicipiosAtendidos[i], e));
        for (int i = 0; ok && i < e.UnidadesApoio.size(); ++i) {
            // A support unit belongs to the team's establishment.
            TUnidadeApoio u = SobChave(e.UnidadesApoio[i], e);
            u.unidade_id = e.unidade_id;
            ok = GravaTabela(kLprax095, u);
        }
        for (int i = 0; ok && i < e.EmbarcacoesApoio.size(); ++i)
            ok = GravaTabela(kLprax096, SobChave(e.EmbarcacoesApoio[i], e));
        for (int i = 0; ok && i < e.Profissionais.size(); ++i) {
            // The copy carries the member's two lists with it. Their rows still hold the keys they
            // were loaded with, so each one goes through SobChave again below.
            const TProfEquipe p = SobChave(e.Profissionais[i], e);
            ok = GravaTabela(kLprax038, p);
            for (int j = 0; ok && j < p.CHDiferenciadas.size(); ++j) {
                TVolkCHDiferenciada c = SobChave(p.CHDiferenciadas[j], e);
                // The professional is taken from the member that owns the list, so that a
                // special-hours row cannot be stored under somebody else, whatever its own prof_id
                // held.
                c.prof_id = p.prof_id;
                ok = GravaTabela(kLprax043, c);
            }
            for (int j = 0; ok && j < p.AtendimentosComplementares.size(); ++j) {
                TVolkAtendCompProf a = SobChave(p.AtendimentosComplementares[j], e);
                // Same rule as for the rows of lprax043: the owning member decides the prof_id.
                a.prof_id = p.prof_id;
                ok = GravaTabela(kLprax044, a);
            }
        }
    }

    // Deletions pass here too, and the establishment comes from the record and not from the key
    // parameters. A caller in mode 3 must therefore fill unidade_id as well.
    if (ok) {
        // The establishment of the team, and the second one the editor
        // carries, are stamped changed; every stamp must hold.
        QStringList unidades{e.unidade_id};
        if (!e.UnidadeIdAnterior.trimmed().isEmpty())
            unidades << e.UnidadeIdAnterior;
        for (const QString &u : unidades) {
            // The call stands before "&& ok" on purpose: both stamps are tried for each
            // establishment even after one has failed, and a failure is still kept in the result.
            // With the operands swapped, the first failure would skip the rest.
            ok = m_main.AtualizaStMovUnidades(u, QStringLiteral("1"), true) && ok;
            ok = m_main.GravaDtValidacao(u, true) && ok;
        }
    }
    // Taken after the rows and marks are written and before the transaction ends, under the key in
    // the record, which may differ from the one loaded. A deletion leaves no row to take a stamp
    // from.
    if (ok && Modo != 3)
        GuardaSeloGravado("lprax037",
                          {{"cod_mun", e.cod_mun}, {"cod_area", e.cod_area}, {"seq_equipe", e.seq_equipe}});
    return gravacao.encerra(ok, tag);
}

// --- The movement import's writers ---------------------------------------------------

bool TDmCadastros::GravaDadosEquipeImp(TEquipe Equipe)
{
    // The team keeps the seq_equipe it was received with; no new number is looked up. Sub-tables
    // are not touched, since the import writes them through the functions below.
    const QString tag = QStringLiteral("uDmCadastros 0046 ");
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    try {
        // The text is the one the editor's save uses, so both work with the same kept statement.
        // LigaEquipe sets all its parameters anew on each call, and no value of an earlier team
        // remains.
        db::Query &q = comando(kInsere037);
        LigaEquipe(q, Equipe);
        q.exec();
    } catch (const db::Error &x) {
        GravaLogErro(tag + x.message());
        ok = false;
    }
    return gravacao.encerra(ok, tag);
}

// An import writer: one row in a transaction of its own.
#define IMP_UMA_LINHA(tabela, elemento)                                                                          \
    Gravacao gravacao(m_main, false);                                                                          \
    if (!gravacao.iniciada())                                                                                  \
        return false;                                                                                          \
    return gravacao.encerra(GravaTabela(tabela, elemento), QString::fromLatin1(tabela.tag))

bool TDmCadastros::GravaDadosProfEquipeImp(TProfEquipe ProfEquipe)
{
    // The macro declares gravacao and returns from the function, so it has to be the last
    // statement. The row is written while the arguments of encerra are evaluated, and its result
    // then decides how the transaction ends.
    IMP_UMA_LINHA(kLprax038Imp, ProfEquipe);
}

bool TDmCadastros::GravaDadosVincESF_NASFImp(TVincESF_NASF Vinculo)
{
    // The sequencial received is stored as it is, whereas the editor's save takes the next number
    // of the table.
    IMP_UMA_LINHA(kLprax059Imp, Vinculo);
}

bool TDmCadastros::GravaDadosVincNASF_Acad_SaudeImp(TVincNASF_Acad_Saude Vinculo)
{
    // data_atu becomes the day of the import, because the shared column list marks it M::Hoje.
    IMP_UMA_LINHA(kLprax077Imp, Vinculo);
}

bool TDmCadastros::GravaDadosCHDiferenciadaImp(int Modo, TVolkCHDiferenciada CHDiferenciada)
{
    if (Modo != 1) {
        // Only an insert writes; the transaction opens and ends with nothing.
        Gravacao gravacao(m_main, false);
        // True here means that the empty transaction could be opened and ended, not that a row was
        // stored. The inner gravacao lives in this block, so it does not clash with the one the
        // macro declares below.
        return gravacao.iniciada() && gravacao.encerra(true, QString::fromLatin1(kLprax043Imp.tag));
    }
    IMP_UMA_LINHA(kLprax043Imp, CHDiferenciada);
}

bool TDmCadastros::GravaDadosAtendCompProfImp(int Modo, TVolkAtendCompProf AtendComp)
{
    // As for lprax043, a mode other than 1 stores nothing and still fails when the transaction
    // cannot begin.
    if (Modo != 1) {
        Gravacao gravacao(m_main, false);
        return gravacao.iniciada() && gravacao.encerra(true, QString::fromLatin1(kLprax044Imp.tag));
    }
    IMP_UMA_LINHA(kLprax044Imp, AtendComp);
}

bool TDmCadastros::GravaDadosMunAtendidoImp(TMunAtendido MunAtendido)
{
    IMP_UMA_LINHA(kLprax076Imp, MunAtendido);
}

bool TDmCadastros::GravaDadosUnidadeApoioImp(TUnidadeApoio UnidadeApoio)
{
    // The unidade_id received is kept, while the editor's save replaces it with the team's
    // establishment.
    IMP_UMA_LINHA(kLprax095Imp, UnidadeApoio);
}

bool TDmCadastros::GravaDadosEmbarcacaoApoioImp(TEmbarcacaoApoio EmbarcacaoApoio)
{
    IMP_UMA_LINHA(kLprax096Imp, EmbarcacaoApoio);
}
