// Look-ups of establishments (key and registry number, names, management
// level, administrative sphere, teaching-hospital status, duplicates and
// counts), of professionals and their links, and of the codes of the
// national reference tables (occupations, councils, link types, provider
// kinds, shifts).
//
// Every value reaches its statement as a parameter. A failed read is logged
// and gives the empty result the routine gives when nothing is found.
#include "uDmConsultas.h"

#include "uConselhoCbo.h"
#include "uDmMain.h"

#include "uDmConsultasAbertura.h"

#include <QDate>

namespace {

using consultas::Abre;
using consultas::Coluna;

} // namespace

// ---------------------------------------------------------------------------
// Establishments

void TdmConsultas::BuscaUnidadeId(const QString &volk, QString &unidadeId)
{
    unidadeId.clear();
    // When the read cannot start there is nothing to end, so the method leaves at once with the
    // key empty.
    if (!m_main.ReiniciaConsulta(true))
        return;
    db::Query &q = qryConsulta1;
    try {
        Abre(q, QStringLiteral("select unidade_id from lprax004 where volk = :volk"), {{"volk", volk}});
        unidadeId = Coluna(q, "unidade_id").trimmed();
        q.close();
    } catch (const db::Error &e) {
        // Emptied again because the error may come after the key was assigned, and a failed read
        // must look the same as one that found nothing.
        unidadeId.clear();
        q.close();
        RegistraErro("BuscaUnidadeId", 1, e.message());
    }
    // Reached after success and after a logged error alike, so each read started above is also
    // ended.
    m_main.ReiniciaConsulta(false);
}

// Same search as BuscaUnidadeId, for callers already inside a read of their own: it does not call
// ReiniciaConsulta, whose closing call would end the read they are still using. It still takes
// over qryConsulta1, so the caller must have no rows pending there.
void TdmConsultas::BuscaUnidadeIdSemTransacao(const QString &volk, QString &unidadeId)
{
    unidadeId.clear();
    db::Query &q = qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select unidade_id from lprax004 where volk = :volk"), {{"volk", volk}});
        unidadeId = Coluna(q, "unidade_id").trimmed();
    } catch (const db::Error &e) {
        unidadeId.clear();
        q.close();
        RegistraErro("BuscaUnidadeIdSemTransacao", 1, e.message());
    }
}

// Inverse of BuscaUnidadeId, from key to volk. It starts and ends its own read, so it does not
// belong in the middle of a report that is being read from qryConsulta1.
void TdmConsultas::BuscaVolk(const QString &unidadeId, QString &volk)
{
    volk.clear();
    if (!m_main.ReiniciaConsulta(true))
        return;
    db::Query &q = qryConsulta1;
    try {
        Abre(q, QStringLiteral("select volk from lprax004 where unidade_id = :unidade_id"),
             {{"unidade_id", unidadeId}});
        volk = Coluna(q, "volk").trimmed();
        q.close();
    } catch (const db::Error &e) {
        volk.clear();
        q.close();
        RegistraErro("BuscaVolk", 1, e.message());
    }
    m_main.ReiniciaConsulta(false);
}

// volk takes precedence and unidadeId is used only when volk is empty. A volk that finds nothing
// gives an empty name; there is no second search by unidadeId. The name is returned untrimmed.
void TdmConsultas::BuscaNomeEstabelecimento(const QString &volk, const QString &unidadeId, QString &nomeFanta)
{
    nomeFanta.clear();
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        if (!volk.isEmpty())
            Abre(q, QStringLiteral("select nome_fanta from lprax004 where volk = :volk"), {{"volk", volk}});
        else
            Abre(q, QStringLiteral("select nome_fanta from lprax004 where unidade_id = :unidade_id"),
                 {{"unidade_id", unidadeId}});
        nomeFanta = Coluna(q, "nome_fanta");
        q.close();
    } catch (const db::Error &e) {
        nomeFanta.clear();
        q.close();
        RegistraErro("BuscaNomeEstabelecimento", 1, e.message());
    }
}

// A false answer covers both an unknown key and a failed read, and the log entry is what tells
// them apart. The search runs on qryConsultaAux, which leaves a cursor open on qryConsulta1
// undisturbed.
bool TdmConsultas::ExisteUnidade(const QString &unidadeId)
{
    bool existe = false;
    db::Query &q = qryConsultaAux;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select unidade_id from lprax004 where unidade_id = :unidade_id"),
             {{"unidade_id", unidadeId}});
        existe = !q.eof();
        q.close();
    } catch (const db::Error &e) {
        existe = false;
        q.close();
        RegistraErro("ExisteUnidade", 1, e.message());
    }
    return existe;
}

// True requires a count that was actually read and is zero. A failed read gives false, so an error
// is not taken for an empty base.
bool TdmConsultas::BaseSemEstabelecimentos()
{
    bool vazia = false;
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select count(*) as total from lprax004"), {});
        vazia = !q.eof() && q.asInt(QStringLiteral("total")) == 0;
        q.close();
    } catch (const db::Error &e) {
        vazia = false;
        q.close();
        RegistraErro("BaseSemEstabelecimentos", 1, e.message());
    }
    return vazia;
}

// An empty codMunGest counts the whole table instead of the establishments without a municipality.
// Zero can also mean a failed read, unlike BaseSemEstabelecimentos, which answers false in that
// case.
int TdmConsultas::ContaEstabelecimentos(const QString &codMunGest)
{
    int total = 0;
    db::Query &q = qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        if (codMunGest.isEmpty())
            Abre(q, QStringLiteral("select count(*) as total from lprax004"), {});
        else
            Abre(q, QStringLiteral("select count(*) as total from lprax004 where codmungest = :codmungest"),
                 {{"codmungest", codMunGest}});
        total = q.eof() ? 0 : q.asInt(QStringLiteral("total"));
    } catch (const db::Error &e) {
        total = 0;
        q.close();
        RegistraErro("ContaEstabelecimentos", 1, e.message());
    }
    return total;
}

// Unlike ContaEstabelecimentos, an empty argument does not widen the search: it is compared with
// cnpj_mant like any other value.
int TdmConsultas::ContaEstabelecimentosMantenedora(const QString &cnpjMant)
{
    int total = 0;
    db::Query &q = qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select count(*) as total from lprax004 where cnpj_mant = :cnpj_mant"),
             {{"cnpj_mant", cnpjMant}});
        total = q.eof() ? 0 : q.asInt(QStringLiteral("total"));
        q.close();
    } catch (const db::Error &e) {
        total = 0;
        q.close();
        RegistraErro("ContaEstabelecimentosMantenedora", 1, e.message());
    }
    return total;
}

void TdmConsultas::BuscaRazaoSocialMantenedora(const QString &cnpjMant, QString &rSocial)
{
    rSocial.clear();
    // Kept prepared: the establishment loader reads it for every load.
    static const QString sql =
        consultas::ComoTexto(QStringLiteral("select r_social from lprax005 where cnpj_mant = :cnpj_mant"), {"cnpj_mant"});
    // The text is built once, on the first call, and handed to Comando unchanged on every later
    // one. The value is therefore set by name on the statement instead of going through Abre.
    db::Query &q = Comando(m_main.qryConsulta1, sql);
    try {
        LeituraDoChamador leitura(q);
        q.setText(QStringLiteral("cnpj_mant"), cnpjMant);
        q.open();
        rSocial = Coluna(q, "r_social").trimmed();
        q.close();
    } catch (const db::Error &e) {
        rSocial.clear();
        q.close();
        RegistraErro("BuscaRazaoSocialMantenedora", 1, e.message());
    }
}

// Reduces the management rows of an establishment to one word. Rows with 1 and 2 give "DUPLA", 1
// alone "ESTADUAL", 2 alone "MUNICIPAL"; no rows, or other codes only, give an empty text.
// ExigeIdentificadorEquipe compares these words literally, so they have to change in both places.
void TdmConsultas::BuscaTipoGestao(const QString &unidadeId, QString &tipoGestao)
{
    tipoGestao.clear();
    db::Query &q = qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select distinct ind_estmun from lprax007 where unidade_id = :unidade_id"),
             {{"unidade_id", unidadeId}});
        // 1: state management, 2: municipal management.
        bool estadual = false;
        bool municipal = false;
        // The rows come in no fixed order, so the flags gather over all of them and the word is
        // chosen only after the loop.
        while (!q.eof()) {
            const QString ind = q.asString(QStringLiteral("ind_estmun")).trimmed();
            estadual = estadual || ind == QLatin1String("1");
            municipal = municipal || ind == QLatin1String("2");
            q.next();
        }
        if (estadual && municipal)
            tipoGestao = QStringLiteral("DUPLA");
        else if (estadual)
            tipoGestao = QStringLiteral("ESTADUAL");
        else if (municipal)
            tipoGestao = QStringLiteral("MUNICIPAL");
    } catch (const db::Error &e) {
        tipoGestao.clear();
        q.close();
        RegistraErro("BuscaTipoGestao", 1, e.message());
    }
}

// Gives code and description in one text, such as "1-Name" for code 1. In SQL, joining with a null
// gives null, so a sphere without a description yields no code either.
void TdmConsultas::BuscaEsferaAdmEstab(const QString &volk, QString &esferaAdm)
{
    esferaAdm.clear();
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q,
             QStringLiteral("select n.cod_esfadm || '-' || n.descricao as EsferaAdm from nprax006 n "
                            "join lprax004 e on e.cod_esfadm = n.cod_esfadm where e.volk = :volk"),
             {{"volk", volk}});
        esferaAdm = Coluna(q, "EsferaAdm").trimmed();
        q.close();
    } catch (const db::Error &e) {
        esferaAdm.clear();
        q.close();
        RegistraErro("BuscaEsferaAdmEstab", 1, e.message());
    }
}

// Returns 1 without a certificate, 2 when its final competence lies before the open one, and 3
// when it is the open one or later. Unlike its neighbours it passes a read error on after logging
// it, so callers must be ready for db::Error.
int TdmConsultas::SituacaoHospitalEnsino(const QString &volk)
{
    bool temCertificado = false;
    QString cmptFinal;
    db::Query &q = qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select first 1 cmpt_final from lprax049 where volk = :volk"), {{"volk", volk}});
        temCertificado = !q.eof();
        cmptFinal = Coluna(q, "cmpt_final").trimmed();
        q.close();
    } catch (const db::Error &e) {
        // A certificate that could not be read is no answer: "not a teaching
        // hospital" would be a finding the base does not hold.
        q.close();
        RegistraErro("SituacaoHospitalEnsino", 1, e.message());
        throw;
    }
    if (!temCertificado)
        return 1;
    QString aberta;
    BuscaCompetenciaAberta(false, aberta);
    // This compares texts, which follows time only when both are written year first with the same
    // length: "202312" is less than "202401" and gives 2, while two equal texts give 3. An empty
    // final competence sorts before any open one and gives 2.
    return cmptFinal < aberta ? 2 : 3;
}

// Asks about the whole base, not one establishment: a single qualification whose nprax051 row has
// tp_habilitacao 1 is enough.
bool TdmConsultas::ExisteHabilitacaoNacional()
{
    bool existe = false;
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q,
             QStringLiteral("select first 1 h.co_habilitacao from lprax045 h "
                            "join nprax051 n on n.cd_habilitacao = h.co_habilitacao where n.tp_habilitacao = '1'"),
             {});
        existe = !q.eof();
        q.close();
    } catch (const db::Error &e) {
        existe = false;
        q.close();
        RegistraErro("ExisteHabilitacaoNacional", 1, e.message());
    }
    return existe;
}

// Lists the names of establishments that share a value in the column chosen by tipo. For example,
// tipo 4 with a key to exclude searches cpf = :valor and unidade_id <> :unidade_id, so an
// establishment being edited does not count as its own duplicate. An unlisted tipo, such as 1 or
// 7, returns an empty list without reading.
void TdmConsultas::ListaEstabelecimentosDuplicados(int tipo, const QString &valor, QStringList &lista,
                                                   const QString &unidadeIdExcluir)
{
    lista.clear();
    const char *coluna = nullptr;
    switch (tipo) {
    case 2: coluna = "volk"; break;
    case 3: coluna = "cnpj"; break;
    case 4: coluna = "cpf"; break;
    case 5: coluna = "nome_fanta"; break;
    case 6: coluna = "r_social"; break;
    case 8: coluna = "cod_zoqwux"; break;
    default: return;
    }
    // The column comes from the list above, never from the caller.
    QString sql = QStringLiteral("select nome_fanta as nome from lprax004 where %1 = :valor").arg(QLatin1String(coluna));
    if (!unidadeIdExcluir.isEmpty())
        sql += QStringLiteral(" and unidade_id <> :unidade_id");
    db::Query &q = qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        q.close();
        q.setSql(consultas::ComoTexto(sql, {"valor", "unidade_id"}));
        q.setText(QStringLiteral("valor"), valor);
        // The parameter exists in the text only when the exclusion was added, so this test must
        // stay the same as the one that built the statement.
        if (!unidadeIdExcluir.isEmpty())
            q.setText(QStringLiteral("unidade_id"), unidadeIdExcluir);
        q.open();
        while (!q.eof()) {
            lista << q.asString(QStringLiteral("nome")).trimmed();
            q.next();
        }
        q.close();
    } catch (const db::Error &e) {
        // Names gathered before the error are thrown away, so the caller does not take a partial
        // list for the full one.
        lista.clear();
        q.close();
        RegistraErro("ListaEstabelecimentosDuplicados", 1, e.message());
    }
}

// Opens the cursor on qryConsultaRl0 and leaves the read running when it returns true. False means
// no rows, a read that did not start or a logged error; in each of these cases nothing is left for
// the caller to end.
bool TdmConsultas::AbreRlEstabDesativados(const QString &codMunGest)
{
    if (!m_main.ReiniciaConsulta(true))
        return false;
    bool temLinhas = false;
    db::Query &q = qryConsultaRl0;
    try {
        // A null reason also fails this comparison, so null and empty both count as active and
        // stay out of the report.
        QString sql = QStringLiteral("select * from lprax004 where cd_motivo_desab <> ''");
        if (!codMunGest.isEmpty())
            sql += QStringLiteral(" and codmungest = :codmungest");
        sql += QStringLiteral(" order by codmungest, volk");
        if (codMunGest.isEmpty())
            Abre(q, sql, {});
        else
            Abre(q, sql, {{"codmungest", codMunGest}});
        temLinhas = !q.eof();
    } catch (const db::Error &e) {
        // Neither the cursor nor the read is closed in this handler: with temLinhas false, the
        // block below does both.
        temLinhas = false;
        RegistraErro("AbreRlEstabDesativados", 1, e.message());
    }
    // The report reader walks the rows inside this read and ends it.
    if (!temLinhas) {
        q.close();
        m_main.ReiniciaConsulta(false);
    }
    return temLinhas;
}

// A base is identified by establishment and sequence together, and seqBase alone may repeat
// between establishments. BuscaMunicipioBaseSamu reads the same row for its municipality.
void TdmConsultas::BuscaDescricaoBaseSamu(const QString &unidadeId, const QString &seqBase, QString &dsBase)
{
    dsBase.clear();
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q,
             QStringLiteral("select ds_base from nprax083 where unidade_id = :unidade_id and seq_base = :seq_base"),
             {{"unidade_id", unidadeId}, {"seq_base", seqBase}});
        dsBase = Coluna(q, "ds_base").trimmed();
        q.close();
    } catch (const db::Error &e) {
        dsBase.clear();
        q.close();
        RegistraErro("BuscaDescricaoBaseSamu", 1, e.message());
    }
}

void TdmConsultas::BuscaMunicipioBaseSamu(const QString &unidadeId, const QString &seqBase, QString &codMun)
{
    codMun.clear();
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q,
             QStringLiteral("select cod_mun from nprax083 where unidade_id = :unidade_id and seq_base = :seq_base"),
             {{"unidade_id", unidadeId}, {"seq_base", seqBase}});
        codMun = Coluna(q, "cod_mun").trimmed();
        q.close();
    } catch (const db::Error &e) {
        codMun.clear();
        q.close();
        RegistraErro("BuscaMunicipioBaseSamu", 1, e.message());
    }
}

// ---------------------------------------------------------------------------
// Professionals and links

void TdmConsultas::BuscaProfissionalPorCpf(const QString &cpfProf, QString &nomeProf, QString &profId)
{
    // Both results are emptied before the read is even tried, so no exit leaves the caller with
    // the name of one professional and the key of another.
    nomeProf.clear();
    profId.clear();
    if (!m_main.ReiniciaConsulta(true))
        return;
    db::Query &q = qryConsulta1;
    try {
        Abre(q, QStringLiteral("select nome_prof, prof_id from lprax018 where cpf_prof = :cpf_prof"),
             {{"cpf_prof", cpfProf}});
        // Name and key are taken from the same first row, before the cursor is closed.
        nomeProf = Coluna(q, "nome_prof").trimmed();
        profId = Coluna(q, "prof_id").trimmed();
        q.close();
    } catch (const db::Error &e) {
        nomeProf.clear();
        profId.clear();
        q.close();
        RegistraErro("BuscaProfissionalPorCpf", 1, e.message());
    }
    m_main.ReiniciaConsulta(false);
}

// The document number is searched together with its issuing body, as the same number can be issued
// by different bodies. Both results come back untrimmed, unlike those of BuscaProfissionalPorCpf.
void TdmConsultas::BuscaProfissionalPorIdentidade(const QString &codOrgEmis, const QString &numIdent,
                                                  QString &cpfProf, QString &nomeProf)
{
    cpfProf.clear();
    nomeProf.clear();
    db::Query &q = qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q,
             QStringLiteral("select cpf_prof, nome_prof from lprax018 "
                            "where codorgemis = :codorgemis and num_ident = :num_ident"),
             {{"codorgemis", codOrgEmis}, {"num_ident", numIdent}});
        cpfProf = Coluna(q, "cpf_prof");
        nomeProf = Coluna(q, "nome_prof");
        q.close();
    } catch (const db::Error &e) {
        cpfProf.clear();
        nomeProf.clear();
        q.close();
        RegistraErro("BuscaProfissionalPorIdentidade", 1, e.message());
    }
}

// The CPF takes precedence and profId serves only when it is empty. A CPF that is not registered
// gives an empty name even if profId would have found one.
void TdmConsultas::BuscaNomeProfissional(const QString &cpfProf, const QString &profId, QString &nomeProf)
{
    nomeProf.clear();
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        if (!cpfProf.isEmpty())
            Abre(q, QStringLiteral("select nome_prof from lprax018 where cpf_prof = :cpf_prof"),
                 {{"cpf_prof", cpfProf}});
        else
            Abre(q, QStringLiteral("select nome_prof from lprax018 where prof_id = :prof_id"),
                 {{"prof_id", profId}});
        nomeProf = Coluna(q, "nome_prof").trimmed();
        q.close();
    } catch (const db::Error &e) {
        nomeProf.clear();
        q.close();
        RegistraErro("BuscaNomeProfissional", 1, e.message());
    }
}

void TdmConsultas::BuscaCpfProfissional(const QString &profId, QString &cpfProf)
{
    cpfProf.clear();
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select cpf_prof from lprax018 where prof_id = :prof_id"), {{"prof_id", profId}});
        cpfProf = Coluna(q, "cpf_prof").trimmed();
        q.close();
    } catch (const db::Error &e) {
        cpfProf.clear();
        q.close();
        RegistraErro("BuscaCpfProfissional", 1, e.message());
    }
}

// Uses the same five-part link key as ProfPreceptor and ProfResidente, so all five values must be
// those of one link. A failed read is logged and gives false here, whereas those two let the error
// through.
bool TdmConsultas::ExisteVinculoProf(const QString &unidadeId, const QString &profId, const QString &codCbo,
                                     const QString &indVinc, const QString &tpWuxNaoWux)
{
    bool existe = false;
    db::Query &q = qryConsultaAux;
    try {
        LeituraDoChamador leitura(q);
        Abre(q,
             QStringLiteral("select unidade_id from lprax021 where unidade_id = :unidade_id and prof_id = :prof_id "
                            "and cod_cbo = :cod_cbo and ind_vinc = :ind_vinc and tp_wux_nao_wux = :tp_wux_nao_wux"),
             {{"unidade_id", unidadeId},
              {"prof_id", profId},
              {"cod_cbo", codCbo},
              {"ind_vinc", indVinc},
              {"tp_wux_nao_wux", tpWuxNaoWux}});
        existe = !q.eof();
        q.close();
    } catch (const db::Error &e) {
        existe = false;
        q.close();
        RegistraErro("ExisteVinculoProf", 1, e.message());
    }
    return existe;
}

// Looks for an agent of a minimum team who left more than 90 days ago: 91 days counts, exactly 90
// does not. Agents still active have no leaving date, and a null fails the comparison.
bool TdmConsultas::ExisteAcsDesligado90Dias(const QString &codMun, const QString &codArea,
                                            const QString &seqEquipe)
{
    bool existe = false;
    // 515105: community health agent.
    QString sql = QStringLiteral("select first 1 prof_id from lprax038 where cod_cbo = '515105' "
                                 "and fl_equipeminima = '1' and dt_desligamento < :limite");
    // The team filter needs all three parts. If one is blank the other two are ignored and the
    // search covers every team in the base.
    const bool daEquipe =
        !codMun.trimmed().isEmpty() && !codArea.trimmed().isEmpty() && !seqEquipe.trimmed().isEmpty();
    if (daEquipe)
        sql += QStringLiteral(" and cod_mun = :cod_mun and cod_area = :cod_area and seq_equipe = :seq_equipe");
    db::Query &q = qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        q.close();
        // limite is left out of the names treated as text because it is bound as a date below, so
        // the comparison follows the calendar and not the spelling of the date.
        q.setSql(consultas::ComoTexto(sql, {"cod_mun", "cod_area", "seq_equipe"}));
        q.setDate(QStringLiteral("limite"), QDate::currentDate().addDays(-90));
        // The three names are in the statement only under this same condition; setting them
        // without it would address parameters the text does not have.
        if (daEquipe) {
            q.setText(QStringLiteral("cod_mun"), codMun);
            q.setText(QStringLiteral("cod_area"), codArea);
            q.setText(QStringLiteral("seq_equipe"), seqEquipe);
        }
        q.open();
        existe = !q.eof();
        q.close();
    } catch (const db::Error &e) {
        existe = false;
        q.close();
        RegistraErro("ExisteAcsDesligado90Dias", 1, e.message());
    }
    return existe;
}

// ---------------------------------------------------------------------------
// Reference codes

void TdmConsultas::BuscaDescricaoCbo(const QString &codCbo, QString &descricao)
{
    descricao.clear();
    // Kept prepared: the establishment loader reads it for every member of
    // its teams.
    static const QString sql =
        consultas::ComoTexto(QStringLiteral("select descricao from nprax026 where cod_cbo = :cod_cbo"), {"cod_cbo"});
    // One statement text serves every call and only cod_cbo changes, which is what lets the
    // prepared statement be used again for the next team member.
    db::Query &q = Comando(m_main.qryConsulta1, sql);
    try {
        LeituraDoChamador leitura(q);
        q.setText(QStringLiteral("cod_cbo"), codCbo);
        q.open();
        descricao = Coluna(q, "descricao").trimmed();
        q.close();
    } catch (const db::Error &e) {
        descricao.clear();
        q.close();
        RegistraErro("BuscaDescricaoCbo", 1, e.message());
    }
}

// The provider kind depends on the pair of sphere and tax retention, so both codes must match one
// row. The description comes back untrimmed.
void TdmConsultas::BuscaDescricaoPrestador(const QString &codEsfadm, const QString &retenTrib, QString &dsPrest)
{
    dsPrest.clear();
    if (!m_main.ReiniciaConsulta(true))
        return;
    db::Query &q = qryConsulta1;
    try {
        Abre(q,
             QStringLiteral("select ds_prest from nprax044 where cod_esfadm = :cod_esfadm and reten_trib = :reten_trib"),
             {{"cod_esfadm", codEsfadm}, {"reten_trib", retenTrib}});
        dsPrest = Coluna(q, "ds_prest");
        q.close();
    } catch (const db::Error &e) {
        dsPrest.clear();
        q.close();
        RegistraErro("BuscaDescricaoPrestador", 1, e.message());
    }
    m_main.ReiniciaConsulta(false);
}

// An occupation without rows in nprax045 accepts any schooling, and so do a read that cannot start
// and a logged error. Once there are rows, one of them must contain the code.
bool TdmConsultas::ValidaEscolaridadeCbo(const QString &codCbo, const QString &codEscolar)
{
    // What cannot be checked is let through: the editors refuse only a
    // schooling that the occupation's rows leave out.
    if (!m_main.ReiniciaConsulta(true))
        return true;
    bool valida = true;
    db::Query &q = qryConsulta1;
    try {
        Abre(q, QStringLiteral("select codescolar_mv from nprax045 where cod_cbo = :cod_cbo"), {{"cod_cbo", codCbo}});
        if (!q.eof()) {
            // Rows exist, so the burden turns round: from here the schooling is refused until a
            // row admits it.
            valida = false;
            while (!q.eof() && !valida) {
                const QString admitidas = q.asString(QStringLiteral("codescolar_mv"));
                // codescolar_mv holds the admitted codes in one text, so the code is searched
                // inside it. The isEmpty test is needed because QString::contains finds an empty
                // text in any text, which would accept a missing schooling.
                valida = !codEscolar.isEmpty() && admitidas.contains(codEscolar);
                q.next();
            }
        }
        q.close();
    } catch (const db::Error &e) {
        valida = true;
        q.close();
        RegistraErro("ValidaEscolaridadeCbo", 1, e.message());
    }
    m_main.ReiniciaConsulta(false);
    return valida;
}

// Asks only whether a row ties the council to the occupation, whatever its critica_cb mark. The
// occupation is matched anywhere inside the cbo column.
bool TdmConsultas::ExisteConselhoCbo(const QString &cbo, const QString &codCrm)
{
    if (!m_main.ReiniciaConsulta(true))
        return false;
    bool existe = false;
    db::Query &q = qryConsulta1;
    try {
        Abre(q, QStringLiteral("select first 1 cbo from nprax048 where cod_crm = :cod_crm and cbo like :cbo"),
             {{"cod_crm", codCrm}, {"cbo", u'%' + cbo + u'%'}});
        existe = !q.eof();
        q.close();
    } catch (const db::Error &e) {
        existe = false;
        q.close();
        RegistraErro("ExisteConselhoCbo", 1, e.message());
    }
    m_main.ReiniciaConsulta(false);
    return existe;
}

// Accepts a council when the occupation has no rows, or when a row marked "S" carries its code.
// Rows without the mark admit nobody, so an occupation having only such rows refuses every
// council, and an empty codCrm passes only when there are no rows. A failed read refuses, the
// opposite of ValidaEscolaridadeCbo.
bool TdmConsultas::ValidaConselhoCbo(const QString &cbo, const QString &codCrm)
{
    if (!m_main.ReiniciaConsulta(true))
        return false;
    bool valida = false;
    db::Query &q = qryConsulta1;
    try {
        Abre(q, QStringLiteral("select cod_crm, critica_cb from nprax048 where cbo like :cbo"),
             {{"cbo", u'%' + cbo + u'%'}});
        // An occupation without rows asks for no particular council; rows
        // marked "S" name the councils it admits.
        valida = q.eof();
        while (!q.eof() && !valida) {
            // The loop stops at the first row that admits the council, so a later row cannot turn
            // an acceptance back into a refusal.
            if (q.asString(QStringLiteral("critica_cb")).trimmed() == QLatin1String("S") && !codCrm.isEmpty())
                valida = q.asString(QStringLiteral("cod_crm")).trimmed() == codCrm;
            q.next();
        }
        q.close();
    } catch (const db::Error &e) {
        valida = false;
        q.close();
        RegistraErro("ValidaConselhoCbo", 1, e.message());
    }
    m_main.ReiniciaConsulta(false);
    return valida;
}

// Councils 71 and 83 need an explicit row for the occupation; the others follow the "S" marks. For
// an occupation without rows, code 71 is refused, since ExisteConselhoCbo finds nothing, while
// another code is accepted by ValidaConselhoCbo.
bool ConselhoAceitoNoCbo(TdmConsultas &consultas, const QString &cbo, const QString &codCrm)
{
    const bool especial = codCrm == QLatin1String("71") || codCrm == QLatin1String("83");
    return especial ? consultas.ExisteConselhoCbo(cbo, codCrm) : consultas.ValidaConselhoCbo(cbo, codCrm);
}

// The first of three look-ups that split one link code into pairs: "010203" is 01 for the link, 02
// for its type and 03 for the sub-type. This one uses the first pair alone.
void TdmConsultas::BuscaDescricaoVinculacao(const QString &indVinc, QString &descricao)
{
    descricao.clear();
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select ds_vinculacao from nprax056 where cd_vinculacao = :cd_vinculacao"),
             {{"cd_vinculacao", indVinc.mid(0, 2)}});
        // An unknown code gets a fixed wording here, while a failed read leaves the text empty, so
        // the caller can tell the two apart. The type and sub-type look-ups have no such wording.
        descricao = q.eof() ? QString::fromUtf8("Não Identificado") : Coluna(q, "ds_vinculacao").trimmed();
        q.close();
    } catch (const db::Error &e) {
        descricao.clear();
        q.close();
        RegistraErro("BuscaDescricaoVinculacao", 1, e.message());
    }
}

// A type code has meaning only under its link, so both pairs are searched: "010203" looks for 01
// and 02. With a code of two characters the second pair is empty, and is compared as such.
void TdmConsultas::BuscaDescricaoTipoVinculo(const QString &indVinc, QString &descricao)
{
    descricao.clear();
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q,
             QStringLiteral("select ds_vinculo from nprax057 "
                            "where cd_vinculacao = :cd_vinculacao and tp_vinculo = :tp_vinculo"),
             {{"cd_vinculacao", indVinc.mid(0, 2)}, {"tp_vinculo", indVinc.mid(2, 2)}});
        descricao = Coluna(q, "ds_vinculo").trimmed();
        q.close();
    } catch (const db::Error &e) {
        descricao.clear();
        q.close();
        RegistraErro("BuscaDescricaoTipoVinculo", 1, e.message());
    }
}

// Needs the full six characters, because the sub-type is numbered within its type and link. All
// three pairs of "010203" must match one row of nprax058.
void TdmConsultas::BuscaDescricaoSubVinculo(const QString &indVinc, QString &descricao)
{
    descricao.clear();
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q,
             QStringLiteral("select ds_subvinculo from nprax058 where cd_vinculacao = :cd_vinculacao "
                            "and tp_vinculo = :tp_vinculo and tp_subvinculo = :tp_subvinculo"),
             {{"cd_vinculacao", indVinc.mid(0, 2)},
              {"tp_vinculo", indVinc.mid(2, 2)},
              {"tp_subvinculo", indVinc.mid(4, 2)}});
        descricao = Coluna(q, "ds_subvinculo").trimmed();
        q.close();
    } catch (const db::Error &e) {
        descricao.clear();
        q.close();
        RegistraErro("BuscaDescricaoSubVinculo", 1, e.message());
    }
}

void TdmConsultas::BuscaDescricaoTurnoAtendimento(const QString &codTurnat, QString &descricao)
{
    descricao.clear();
    db::Query &q = qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        q.close();
        // ComoTexto is applied to the named parameter before the statement is prepared, and the
        // value is set afterwards, so this order of steps has to be kept.
        q.setSql(consultas::ComoTexto(QStringLiteral("select descricao from nprax011 where cod_turnat = :cod_turnat"),
                                      {"cod_turnat"}));
        q.prepare();
        q.setText(QStringLiteral("cod_turnat"), codTurnat);
        q.open();
        descricao = Coluna(q, "descricao").trimmed();
    } catch (const db::Error &e) {
        descricao.clear();
        q.close();
        RegistraErro("BuscaDescricaoTurnoAtendimento", 1, e.message());
    }
}
