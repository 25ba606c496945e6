// Reference look-ups of links, occupations and councils that the
// professional, establishment and team editors, the imports, the write side
// and the data corrections ask about one professional, link, occupation or
// medical council registration, several of them in the national bases of
// professionals that the reference loads bring in.
//
// Nothing is caught here: database errors reach the caller as db::Error.
// Every value reaches its statement as a parameter. The main data module's
// queries read the registry also during the history consultation; the
// module's qryConsulta1 follows the history switch.
#include "uDmConsultas.h"

#include "uDmMain.h"

#include "uDmConsultasAbertura.h"

namespace {

using consultas::LeituraPropria;

using consultas::Abre;

// Opens the query, tells whether it found a row and closes it again.
bool TemLinha(db::Query &q, const QString &sql, consultas::Parametros parametros)
{
    try {
        Abre(q, sql, parametros);
        const bool achou = !q.eof();
        q.close();
        return achou;
    } catch (...) {
        q.close();
        throw;
    }
}

// The first row's column, as stored; empty when there is no row.
QString PrimeiroValor(db::Query &q, const QString &sql, consultas::Parametros parametros, const char *coluna)
{
    try {
        Abre(q, sql, parametros);
        const QString valor = consultas::Coluna(q, coluna);
        q.close();
        return valor;
    } catch (...) {
        q.close();
        throw;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Professionals and links

void TdmConsultas::BuscaProfIdPorCpfVinculo(const QString &cpf, const QString &unidadeId, const QString &codCbo,
                                            QString &profId)
{
    profId.clear();
    LeituraPropria leitura(m_main);
    if (!leitura.iniciada())
        return;
    profId = PrimeiroValor(qryConsulta1,
                           QStringLiteral("select a.prof_id from lprax018 a, lprax021 b "
                                          "where a.prof_id = b.prof_id and a.cpf_prof = :cpf_prof "
                                          "and b.unidade_id = :unidade_id and b.cod_cbo = :cod_cbo"),
                           {{"cpf_prof", cpf}, {"unidade_id", unidadeId}, {"cod_cbo", codCbo}}, "prof_id");
}

bool TdmConsultas::ExisteNomeProfissional(const QString &nomeProf)
{
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    return TemLinha(q, QStringLiteral("select first 1 prof_id from lprax018 where nome_prof = :nome_prof"),
                    {{"nome_prof", nomeProf}});
}

bool TdmConsultas::VinculoResponsavelValido(const QString &unidadeId, const QString &cpf, bool diretorClinico)
{
    // 131205 is the clinical director's occupation.
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    return TemLinha(q,
                    QStringLiteral("select first 1 a.prof_id from lprax018 a, lprax021 b "
                                   "where a.prof_id = b.prof_id and a.cpf_prof = :cpf_prof "
                                   "and b.unidade_id = :unidade_id and b.cod_cbo %1 '131205'")
                        .arg(diretorClinico ? QStringLiteral("=") : QStringLiteral("<>")),
                    {{"cpf_prof", cpf}, {"unidade_id", unidadeId}});
}

void TdmConsultas::BuscaDescricaoMotivoDesligamento(const QString &cdMotivoDeslig, QString &dsMotivoDeslig)
{
    dsMotivoDeslig.clear();
    db::Query &q = m_main.qryConsulta1;
    LeituraDoChamador leitura(q);
    dsMotivoDeslig = PrimeiroValor(q,
                                   QStringLiteral("select ds_motivo_deslig from nprax061 "
                                                  "where cd_motivo_deslig = :cd_motivo_deslig"),
                                   {{"cd_motivo_deslig", cdMotivoDeslig}}, "ds_motivo_deslig")
                         .trimmed();
}

// ---------------------------------------------------------------------------
// Occupations

bool TdmConsultas::CboDeSaude(const QString &codCbo)
{
    LeituraPropria leitura(m_main);
    // Exactly "S": a lower-case mark is no health occupation.
    return PrimeiroValor(qryConsulta1, QStringLiteral("select tp_cbo_saude from nprax026 where cod_cbo = :cod_cbo"),
                         {{"cod_cbo", codCbo}}, "tp_cbo_saude")
           == QLatin1String("S");
}

bool TdmConsultas::CboRegulamentado(const QString &codCbo)
{
    db::Query &q = m_main.qryConsulta2;
    LeituraDoChamador leitura(q);
    return TemLinha(q,
                    QStringLiteral("select first 1 cod_cbo from nprax026 where cod_cbo = :cod_cbo "
                                   "and tp_cbo_saude = 'S' and st_cbo_regula = 'S'"),
                    {{"cod_cbo", codCbo}});
}

// ---------------------------------------------------------------------------
// National bases of professionals

bool TdmConsultas::ProfCargaHorariaAcima168(const QString &cpf)
{
    db::Query &q = m_main.qryConsulta2;
    LeituraDoChamador leitura(q);
    return TemLinha(q, QStringLiteral("select first 1 cpf_prof from nprax068 where cpf_prof = :cpf_prof"),
                    {{"cpf_prof", cpf}});
}

bool TdmConsultas::ProfMais5VincPriv(const QString &cpf)
{
    db::Query &q = m_main.qryConsulta2;
    LeituraDoChamador leitura(q);
    return TemLinha(q, QStringLiteral("select first 1 cpf_prof from nprax075 where cpf_prof = :cpf_prof"),
                    {{"cpf_prof", cpf}});
}

bool TdmConsultas::ProfEsfMais3Estab(const QString &cpf)
{
    db::Query &q = m_main.qryConsulta2;
    LeituraDoChamador leitura(q);
    return TemLinha(q, QStringLiteral("select first 1 cpf_prof from nprax077 where cpf_prof = :cpf_prof"),
                    {{"cpf_prof", cpf}});
}

namespace {

// The manager keys of the CPF's rows of a base of public links: "01" for the
// federal sphere, "02" and the state part of the managing municipality for
// the state sphere, "03" and the whole municipality otherwise; in the order
// the rows come.
bool CarregaGestoresBase(db::Query &q, const char *tabela, const QString &cpf, QStringList &gestores)
{
    gestores.clear();
    // The table name comes from the two callers below.
    const QString sql = QStringLiteral("select distinct co_esfera_administrativa, co_municipio_gestor from %1 "
                                       "where cpf_prof = :cpf_prof")
                            .arg(QLatin1String(tabela));
    bool achou = false;
    try {
        Abre(q, sql, {{"cpf_prof", cpf}});
        for (; !q.eof(); q.next()) {
            achou = true;
            const QString esfera = q.asString(QStringLiteral("co_esfera_administrativa")).trimmed();
            const QString municipio = q.asString(QStringLiteral("co_municipio_gestor")).trimmed();
            if (esfera == QLatin1String("01"))
                gestores << QStringLiteral("01");
            else if (esfera == QLatin1String("02"))
                gestores << QStringLiteral("02") + municipio.left(2);
            else
                gestores << QStringLiteral("03") + municipio;
        }
        q.close();
    } catch (...) {
        q.close();
        throw;
    }
    return achou;
}

} // namespace

bool TdmConsultas::CarregaGestoresProfComDoisVinc(const QString &cpf, QStringList &gestores)
{
    db::Query &q = m_main.qryConsulta2;
    LeituraDoChamador leitura(q);
    return CarregaGestoresBase(q, "nprax078", cpf, gestores);
}

bool TdmConsultas::CarregaGestoresProfMais2VincPubl(const QString &cpf, QStringList &gestores)
{
    db::Query &q = m_main.qryConsulta2;
    LeituraDoChamador leitura(q);
    return CarregaGestoresBase(q, "nprax071", cpf, gestores);
}

void TdmConsultas::BuscaNomeMedicoCrm(const QString &ufCrm, const QString &nuCrm, QString &noMedico)
{
    noMedico.clear();
    // The register keeps the numbers without leading zeros; a number with
    // letters in it is looked up as typed.
    bool inteiro = false;
    const int numero = nuCrm.toInt(&inteiro);
    const QString crm = inteiro ? QString::number(numero) : nuCrm;
    db::Query &q = m_main.qryConsulta2;
    LeituraDoChamador leitura(q);
    noMedico = PrimeiroValor(q,
                             QStringLiteral("select no_medico from nprax076 where sg_uf_crm = :sg_uf_crm "
                                            "and nu_crm = :nu_crm"),
                             {{"sg_uf_crm", ufCrm}, {"nu_crm", crm}}, "no_medico")
                   .trimmed();
}

// ---------------------------------------------------------------------------
// Justifications of links beyond the ordinance's limits

void TdmConsultas::BuscaJustificativaPort134(const QString &unidadeId, const QString &profId,
                                             const QString &flArtigoPort, QString &dsJustificativa)
{
    dsJustificativa.clear();
    LeituraDoChamador leitura(qryConsulta1);
    dsJustificativa = PrimeiroValor(qryConsulta1,
                                    QStringLiteral("select ds_justificativa from lprax074 "
                                                   "where unidade_id = :unidade_id and prof_id = :prof_id "
                                                   "and fl_artigo_port = :fl_artigo_port"),
                                    {{"unidade_id", unidadeId}, {"prof_id", profId}, {"fl_artigo_port", flArtigoPort}},
                                    "ds_justificativa");
}

bool TdmConsultas::ProfTemJustificativaPort134(const QString &profId)
{
    LeituraDoChamador leitura(qryConsulta1);
    return TemLinha(qryConsulta1, QStringLiteral("select first 1 prof_id from lprax074 where prof_id = :prof_id"),
                    {{"prof_id", profId}});
}
