// The criticism rules of one professional (module "MOD_PROF"): a pass over
// his links gathers flags, sums and establishment keys, then the rules run
// in their fixed order, each raised point appending one row.
#include "uRegrasProfissional.h"

#include "uRegras.h"
#include "uRegrasEstab.h"

#include "FbDatabase.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uFuncoes.h"
#include "uFuncoesConsist.h"
#include "uValidacao.h"

#include <QDate>

#include <stdexcept>

namespace {

// Both texts are set by DefineCpfsRegrasProfissional and stay for later checks. The first is
// compared as one whole CPF, the second is searched for the professional's CPF.
QString g_cpfVinculoPublico;
QString g_cpfsOrdemJudicial;

// Starting value of estabLinhas; finding it unchanged after the link pass is how
// RegrasProfissional knows that there were no links.
const QString kSemVinculo = QStringLiteral("Sem Vínculo");

// What the link pass leaves for the rules.
struct TValoresProf {
    QString estabLinhas = kSemVinculo; // the unidade_id of most rows
    bool estabConsistente = false;     // some link's establishment is not at '1'
    // Cleared by the first link whose tp_wux_nao_wux is "S". It decides how strictly
    // RegrasDadosPessoais treats empty fields.
    bool semVinculoWux = true;
    bool zeroHoras = false;
    bool cboNaoWux = false;
    QString estabCboNaoWux;
    // One text shared by several rules as the section of their rows. Each writer replaces the
    // previous text, so a row may carry a detail left by a different rule or link.
    QString detalhe;
    QString estabHospitalar;
    bool residente = false;
    QString estabResidente;
    int horasResidente = 0;
    bool preceptor = false;
    QString estabPreceptor;
    int horasPreceptor = 0;
    // The last link visited, used for the row saying that no type 68 establishment was found, as
    // there is then no such establishment to name.
    QString ultimoEstab;

    // One key per rule: empty means that the rule found nothing, otherwise it holds the unidade_id
    // of the last link that broke it. A rule thus raises one row however many links break it.
    QString chaveConselho, chaveNatureza, chaveDesligamento, chaveConselho83, chaveResidenciaNaoMedica;
    QString chaveResidenteForaEquipe, chavePreceptorSemEquipe, chavePreceptorResidentes, chaveVinculoPublico;
    QString chaveVinculo000000, chaveCbo991410;

    // PROVAB nurses.
    QString munIndicadoEnf;
    bool provabEnfermeiro = false;
    QString chaveBaseNacional, chaveEquipeLocal;
    // For the nurse, a flag says that some row met the requirement, and the key beside it names
    // the last row that did not. The key matters only while the flag is false.
    bool achouTipo68 = false;
    bool vinculoTipo68 = false;
    QString chaveVinculoTipo68;
    bool horas40Tipo68 = false;
    QString chaveHoras40Tipo68;
    bool cboTipo68 = false;
    QString chaveCboTipo68;

    // PROVAB dentists.
    QString munIndicadoDent;
    bool provabDentista = false;
    QString estabDentista, chaveEquipeOutroMun, chaveBaseOutroMun;
    bool achouMunIndicado = false;
    bool mesmoMunicipio = false;
    bool vinculoRequerido = false;
    bool horas40 = false;
    bool cbo223208 = false;
};

// Holds the professional by reference, so he must outlive the context. The member order matters as
// well: RozoroveRegrasProfissional fills the first six by position, and the day comes from its own
// initialiser.
struct TContextoProf {
    const TProfissional &p;
    bool individual;
    QString unidadeId;
    TGestor gestor;
    TValoresProf v;
    TArraytrprax02 r;
    // The day of the check, read once for all its rules.
    QDate hoje = HojeLocal();
};

// Blanks alone count as empty here. Rules that call isEmpty() instead take a field of blanks as
// filled.
bool Vazio(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// The look-ups opened through here share one query object, so opening the next one discards the
// rows of the previous. Copy the values needed and close before calling another helper.
db::Query &Consulta()
{
    return dmConsultas->qryConsulta1;
}

// Opens a look-up of the rules on the query module's first query; a
// statement that cannot be opened shows `mensagem` (the statement itself
// when empty) and ends the professional's check as failed.
db::Query &Abre(const QString &sql, const TParametrosSql &parametros, const QString &passo,
                const QString &mensagem = QString())
{
    // The query is handed back open, on its first row or at the end; closing it is left to the
    // caller.
    db::Query &q = Consulta();
    AbreConsultaRegra(q, sql, parametros, mensagem, passo);
    return q;
}

bool Existe(const QString &sql, const TParametrosSql &parametros, const QString &passo,
            const QString &mensagem = QString())
{
    return ExisteRegistroRegra(Consulta(), sql, parametros, mensagem, passo);
}

// The first column of the first row, empty when none came back.
QString Primeiro(const QString &sql, const TParametrosSql &parametros, const QString &passo,
                 const QString &mensagem = QString())
{
    db::Query &q = Abre(sql, parametros, passo, mensagem);
    // The value is copied before the close. No row and an empty first column give the same result,
    // so use Existe where the difference matters.
    const QString valor = q.eof() ? QString() : q.asString(0);
    q.close();
    return valor;
}

// The same look-ups on a table no consistency run writes (a national
// reference table, an establishment's fixed facts): a batch reads each
// answer once (the key is the statement and its values).
QString ChaveReferencia(const QString &sql, const TParametrosSql &parametros)
{
    // The statement followed by each value on a new line. The parameter names are left out because
    // the statement already contains them; the values must come in the same order to find the
    // stored answer again.
    QString chave = sql;
    for (const auto &p : parametros)
        chave += u'\n' + p.second.toString();
    return chave;
}

bool ExisteReferencia(const QString &sql, const TParametrosSql &parametros, const QString &passo,
                      const QString &mensagem = QString())
{
    const QString chave = ChaveReferencia(sql, parametros);
    QString guardado;
    // A stored "0" is an answer like "1": known absences are not looked up again either.
    if (ReferenciaLote(chave, guardado))
        return guardado == QLatin1String("1");
    const bool existe = Existe(sql, parametros, passo, mensagem);
    GuardaReferenciaLote(chave, existe ? QStringLiteral("1") : QStringLiteral("0"));
    return existe;
}

QString PrimeiroReferencia(const QString &sql, const TParametrosSql &parametros, const QString &passo,
                           const QString &mensagem = QString())
{
    const QString chave = ChaveReferencia(sql, parametros);
    QString guardado;
    if (ReferenciaLote(chave, guardado))
        return guardado;
    const QString valor = Primeiro(sql, parametros, passo, mensagem);
    // An empty value is stored as well, so a code without a row does not cost a new read for each
    // professional.
    GuardaReferenciaLote(chave, valor);
    return valor;
}

// The first row of a look-up at facts of an establishment that no
// consistency run writes (its legal nature, its maintainer's, its hospital
// services): a batch reads each once for all the links to it. Empty when no
// row came back.
QStringList LinhaReferencia(const QString &sql, const TParametrosSql &parametros, int colunas, const QString &passo,
                            const QString &mensagem = QString())
{
    // The key does not tell which helper stored the answer, and this one stores it in its own
    // format. A given statement must therefore go through one of the three reference helpers and
    // not through two of them.
    const QString chave = ChaveReferencia(sql, parametros);
    const QChar separador(0x1f);
    QString guardado;
    // The leading "1" marks that a row came back. Two empty columns are stored as "1" plus one
    // separator, and dropping the "1" and splitting gives two empty texts again; no row is stored
    // as an empty text and gives an empty list.
    if (ReferenciaLote(chave, guardado))
        return guardado.isEmpty() ? QStringList() : guardado.mid(1).split(separador);
    db::Query &q = Abre(sql, parametros, passo, mensagem);
    QStringList linha;
    if (!q.eof()) {
        for (int i = 0; i < colunas; ++i)
            linha << q.asString(i);
    }
    q.close();
    GuardaReferenciaLote(chave, linha.isEmpty() ? QString() : QLatin1Char('1') + linha.join(separador));
    return linha;
}

// A date of the record (dd/mm/yyyy); a text that is no date leaves the
// rules: the professional cannot be checked as he stands.
QDate Data(const QString &texto, const char *coluna)
{
    const QDate d = DataDDMMAAAA(texto.trimmed());
    if (!d.isValid())
        FalhaVerificacao(QStringLiteral("data inválida em %1").arg(QLatin1String(coluna)));
    return d;
}

// The establishment is passed in because the rows of one professional may hang on different links;
// his name and prof_id are the same in all of them.
void Critica(TContextoProf &c, const QString &unidadeId, const QString &secao, const QString &codigo)
{
    TTRPRAX02 critica;
    MontaCritica(unidadeId, QStringLiteral("MOD_PROF"), secao, codigo, c.p.nome_prof, c.p.prof_id, critica);
    c.r.Registros.append(critica);
    c.r.TemCritica = true;
}

// One of the values filled and not all of them.
bool PreenchidoEmParte(std::initializer_list<QString> valores, bool aparado)
{
    // With {"001", "", ""} one of three is filled, so the answer is true; none or three of three
    // gives false. The aparado flag decides whether a value made of blanks counts as empty.
    int preenchidos = 0;
    int total = 0;
    for (const QString &v : valores) {
        ++total;
        if (aparado ? !Vazio(v) : !v.isEmpty())
            ++preenchidos;
    }
    return preenchidos > 0 && preenchidos < total;
}

// --- The link pass ---------------------------------------------------------

void ConselhoRegistro(TContextoProf &c, const TVinculoProf &l)
{
    // Other councils are not looked up, so their links cannot raise 1167.
    if (l.conselhoid != QLatin1String("71") && l.conselhoid != QLatin1String("83"))
        return;
    QString resultado;
    // This look-up does not go through Abre, so its failure is turned here into the same outcome:
    // a message, then the check ended as failed.
    try {
        dmConsultas->VerificaCPFRegistroCRM(l.sg_uf_crm.trimmed(), l.n_registro.trimmed(), c.p.cpf_prof.trimmed(),
                                            resultado);
    } catch (const std::exception &) {
        MensagemSimples(QStringLiteral(" select 1 from nprax076  where nu_cpf = :nu_cpf"));
        FalhaVerificacao(QStringLiteral("registro no conselho (nprax076)"));
    }
    // The answer "1" is the finding. The key and the state with registration number feed row 1167,
    // and a later link with the same answer replaces them.
    if (resultado == QLatin1String("1")) {
        c.v.chaveConselho = l.unidade_id;
        c.v.detalhe = l.sg_uf_crm + QLatin1Char(' ') + l.n_registro;
    }
}

void SolicitacaoDesligamento(TContextoProf &c, const TVinculoProf &l)
{
    // The request must match the whole link: professional, establishment, CBO, type and contract.
    // The same person's request for another contract does not count.
    const QString sequencia = Primeiro(
        QStringLiteral("select nu_seq_desliga from nprax104 where prof_id = :prof_id and unidade_id = :unidade_id "
                       "and cod_cbo = :cod_cbo and tp_wux_nao_wux = :tp_wux_nao_wux and ind_vinc = :ind_vinc"),
        {{QStringLiteral("prof_id"), l.prof_id},
         {QStringLiteral("unidade_id"), l.unidade_id},
         {QStringLiteral("cod_cbo"), l.cod_cbo},
         {QStringLiteral("tp_wux_nao_wux"), l.tp_wux_nao_wux},
         {QStringLiteral("ind_vinc"), l.ind_vinc}},
        QStringLiteral("solicitação de desligamento (nprax104)"));
    if (Vazio(sequencia))
        return;
    // A request is a finding only while lprax097 has no justification under its number.
    if (!Existe(QStringLiteral("select 1 from lprax097 where nu_seq_solicita = :nu_seq_solicita"),
                {{QStringLiteral("nu_seq_solicita"), sequencia}},
                QStringLiteral("justificativa de não desligamento (lprax097)")))
        c.v.chaveDesligamento = l.unidade_id;
}

// The contract is accepted if VerificaExcecaoVinculo admits it for the legal nature of the
// establishment or, failing that, of its maintainer. Both natures come from the batch store, since
// many links lead to the same establishment.
void NaturezaJuridica(TContextoProf &c, const TVinculoProf &l)
{
    const QStringList estab =
        LinhaReferencia(QStringLiteral("select co_natureza_jur, cnpj_mant from lprax004 where unidade_id = :unidade_id"),
                        {{QStringLiteral("unidade_id"), l.unidade_id}}, 2,
                        QStringLiteral("natureza jurídica do estabelecimento (lprax004)"));
    if (estab.isEmpty())
        return;
    const QString &natureza = estab.at(0);
    const QString &cnpjMant = estab.at(1);
    // An unknown legal nature is not judged, so it ends here just like an accepted contract.
    if (Vazio(natureza) || VerificaExcecaoVinculo(natureza, l.ind_vinc))
        return;
    // Without a maintainer there is no second nature to try, so the refusal by the establishment's
    // own stands.
    if (Vazio(cnpjMant)) {
        c.v.chaveNatureza = l.unidade_id;
        c.v.detalhe = QStringLiteral(" VOLK ");
        return;
    }
    const QString naturezaMant =
        PrimeiroReferencia(QStringLiteral("select co_natureza_jur from lprax005 where cnpj_mant = :cnpj_mant"),
                 {{QStringLiteral("cnpj_mant"), cnpjMant}}, QStringLiteral("natureza jurídica da mantenedora (lprax005)"));
    // A maintainer whose nature is blank or not found raises nothing; the finding needs two known
    // natures that both refuse the contract.
    if (!Vazio(naturezaMant) && !VerificaExcecaoVinculo(naturezaMant, l.ind_vinc)) {
        c.v.chaveNatureza = l.unidade_id;
        c.v.detalhe = QStringLiteral(" VOLK ");
    }
}

QString ParteCpf(const TVinculoProf &l)
{
    // The CPF is the eleven characters of prof_id that follow its first five, positions 5 to 15.
    return l.prof_id.mid(5, 11);
}

// Gathers the nurse's facts for RegrasProvab in four look-ups: his entry in nprax089, his teams,
// the national team base and his type 68 links. They share one query, so each is closed before the
// next opens.
void ProvabEnfermeiro(TContextoProf &c, const TVinculoProf &l)
{
    const QString cpf = ParteCpf(l);
    {
        db::Query &q = Abre(QStringLiteral("select co_municipio from nprax089 where nu_cpf = :nu_cpf"),
                            {{QStringLiteral("nu_cpf"), cpf}}, QStringLiteral("profissionais do PROVAB (nprax089)"));
        if (!q.eof()) {
            c.v.munIndicadoEnf = q.asString(0);
            c.v.provabEnfermeiro = true;
        }
        q.close();
    }
    // Without an indicated municipality the teams are not searched and chaveEquipeLocal keeps its
    // value.
    if (!Vazio(c.v.munIndicadoEnf)) {
        db::Query &q = Abre(QStringLiteral("select unidade_id from lprax038 where prof_id = :prof_id"),
                            {{QStringLiteral("prof_id"), l.prof_id}}, QStringLiteral("equipes do profissional (lprax038)"));
        if (!q.eof())
            c.v.chaveEquipeLocal = q.asString(0);
        q.close();
    }
    // Beyond this point the manager must be that of the indicated municipality or have indgestor
    // "1"; for others the remaining facts keep what they held.
    if (c.gestor.cod_mun != c.v.munIndicadoEnf && c.gestor.indgestor != QLatin1String("1"))
        return;
    if (Existe(QStringLiteral("select 1 from lprax048 where cpf_prof = :cpf_prof"), {{QStringLiteral("cpf_prof"), cpf}},
               QStringLiteral("base nacional de equipes (lprax048)")))
        c.v.chaveBaseNacional = l.unidade_id;
    db::Query &q = Abre(QStringLiteral("select a.unidade_id, b.codmungest, a.cghoraoutr, a.cod_cbo, a.ind_vinc "
                                       "from lprax021 a, lprax004 b where a.prof_id = :prof_id "
                                       "and a.unidade_id = b.unidade_id and b.cd_motivo_desab = '' "
                                       "and b.tp_unid_id = '68'"),
                        {{QStringLiteral("prof_id"), l.prof_id}},
                        QStringLiteral("vínculos em estabelecimentos do tipo 68 (lprax021)"));
    // Contract, hours and CBO are judged apart, so different rows may satisfy different
    // requirements. A row with contract "040100" and 20 hours sets vinculoTipo68, but puts its
    // establishment in chaveHoras40Tipo68.
    for (; !q.eof(); q.next()) {
        const QString unidade = q.asString(0);
        c.v.achouTipo68 = true;
        const QString vinculo = q.asString(4).trimmed();
        if (vinculo == QLatin1String("040100") || vinculo == QLatin1String("070102"))
            c.v.vinculoTipo68 = true;
        else
            c.v.chaveVinculoTipo68 = unidade;
        if (q.asString(2).trimmed() == QLatin1String("40"))
            c.v.horas40Tipo68 = true;
        else
            c.v.chaveHoras40Tipo68 = unidade;
        if (q.asString(3).trimmed() == QLatin1String("223505"))
            c.v.cboTipo68 = true;
        else
            c.v.chaveCboTipo68 = unidade;
    }
    q.close();
}

// The dentist's counterpart of ProvabEnfermeiro, with other limits: the look-ups are tied to the
// indicated municipality instead of type 68, and the hours come from cg_horaamb instead of
// cghoraoutr.
void ProvabDentista(TContextoProf &c, const TVinculoProf &l)
{
    const QString cpf = ParteCpf(l);
    {
        db::Query &q = Abre(QStringLiteral("select co_municipio from nprax089 where nu_cpf = :nu_cpf"),
                            {{QStringLiteral("nu_cpf"), cpf}}, QStringLiteral("profissionais do PROVAB (nprax089)"));
        if (!q.eof()) {
            // The rows of the dentist rules hang on this link's establishment, not on the one
            // where a problem was found.
            c.v.estabDentista = l.unidade_id;
            c.v.munIndicadoDent = q.asString(0);
            c.v.provabDentista = true;
        }
        q.close();
    }
    const QString municipio = c.v.munIndicadoDent;
    if (!Vazio(municipio)) {
        // Only a team outside the indicated municipality is of interest; the first one found is
        // enough.
        db::Query &q = Abre(QStringLiteral("select unidade_id from lprax038 where prof_id = :prof_id and cod_mun <> :cod_mun"),
                            {{QStringLiteral("prof_id"), l.prof_id}, {QStringLiteral("cod_mun"), municipio}},
                            QStringLiteral("equipes do profissional (lprax038)"));
        if (!q.eof())
            c.v.chaveEquipeOutroMun = q.asString(0);
        q.close();
    }
    // There is no exception for indgestor here: a manager of another municipality leaves the link
    // facts below untouched.
    if (c.gestor.cod_mun != municipio)
        return;
    if (Existe(QStringLiteral("select 1 from lprax048 where cod_mun <> :cod_mun and cpf_prof = :cpf_prof"),
               {{QStringLiteral("cod_mun"), municipio}, {QStringLiteral("cpf_prof"), cpf}},
               QStringLiteral("base nacional de equipes (lprax048)")))
        c.v.chaveBaseOutroMun = l.unidade_id;
    // The found flag and the CBO flag keep what an earlier dentist link set.
    c.v.mesmoMunicipio = false;
    c.v.vinculoRequerido = false;
    c.v.horas40 = false;
    db::Query &q = Abre(QStringLiteral("select a.unidade_id, b.codmungest, a.cg_horaamb, a.cod_cbo, a.ind_vinc "
                                       "from lprax021 a, lprax004 b where a.prof_id = :prof_id "
                                       "and a.unidade_id = b.unidade_id and b.cd_motivo_desab = '' "
                                       "and b.codmungest = :codmungest"),
                        {{QStringLiteral("prof_id"), l.prof_id}, {QStringLiteral("codmungest"), municipio}},
                        QStringLiteral("vínculos no município indicado (lprax021)"));
    // The tests are nested, unlike the nurse's: hours are read only on a row with an accepted
    // contract, and the CBO only on one that also has 40 hours. Contract "040100" with 20 hours
    // sets vinculoRequerido and goes no further, whatever its CBO.
    for (; !q.eof(); q.next()) {
        c.v.achouMunIndicado = true;
        if (q.asString(1) != municipio)
            continue;
        c.v.mesmoMunicipio = true;
        const QString vinculo = q.asString(4).trimmed();
        if (vinculo != QLatin1String("040100") && vinculo != QLatin1String("070102"))
            continue;
        c.v.vinculoRequerido = true;
        if (q.asString(2).trimmed() != QLatin1String("40"))
            continue;
        c.v.horas40 = true;
        if (q.asString(3).trimmed() == QLatin1String("223208"))
            c.v.cbo223208 = true;
    }
    q.close();
}

// A link may be resident and preceptor at once, so the two parts are independent. Hours are added
// up over the links, as RegrasVinculos compares totals and not single links.
void ResidentePreceptor(TContextoProf &c, const TVinculoProf &l)
{
    if (l.tp_residente == QLatin1String("1")) {
        c.v.horasResidente += Quantidade(l.cg_horaamb);
        // The resident's link must be in a team with fl_equipeminima "1", matched on professional,
        // establishment, CBO, contract and type. Membership through another link does not help.
        if (!Existe(QStringLiteral("select 1 from lprax038 where prof_id = :prof_id and unidade_id = :unidade_id "
                                   "and cod_cbo = :cod_cbo and ind_vinc = :ind_vinc "
                                   "and tp_wux_nao_wux = :tp_wux_nao_wux and fl_equipeminima = '1'"),
                    {{QStringLiteral("prof_id"), l.prof_id},
                     {QStringLiteral("unidade_id"), l.unidade_id},
                     {QStringLiteral("cod_cbo"), l.cod_cbo},
                     {QStringLiteral("ind_vinc"), l.ind_vinc},
                     {QStringLiteral("tp_wux_nao_wux"), l.tp_wux_nao_wux}},
                    QStringLiteral("residente na equipe mínima (lprax038)")))
            c.v.chaveResidenteForaEquipe = l.unidade_id;
        c.v.residente = true;
        c.v.estabResidente = l.unidade_id;
    }
    if (l.tp_preceptor != QLatin1String("1"))
        return;
    // The first six characters of unidade_id are used as municipality and the next seven as
    // establishment code: "1234567654321" splits into "123456" and "7654321".
    if (!Existe(QStringLiteral("select 1 from lprax037 where co_prof_wux_preceptor = :prof_id "
                               "and co_volk_preceptor = :volk"),
                {{QStringLiteral("prof_id"), l.prof_id}, {QStringLiteral("volk"), l.unidade_id.mid(6, 7)}},
                QStringLiteral("equipes do preceptor (lprax037)")))
        c.v.chavePreceptorSemEquipe = l.unidade_id;
    // Counts the resident links in the teams this preceptor leads within the link's municipality.
    // The limit of 4 is enough, since the test below only asks whether there are more than 3.
    const QString total = Primeiro(
        ContaAte(QStringLiteral("from lprax037 e, lprax038 m, lprax021 v "
                                "where e.co_prof_wux_preceptor = :prof_id and e.cod_mun = :cod_mun "
                                "and m.cod_mun = e.cod_mun and m.cod_area = e.cod_area and m.seq_equipe = e.seq_equipe "
                                "and v.prof_id = m.prof_id and v.unidade_id = m.unidade_id and v.cod_cbo = m.cod_cbo "
                                "and v.ind_vinc = m.ind_vinc and v.tp_wux_nao_wux = m.tp_wux_nao_wux "
                                "and v.tp_residente = '1'"),
                 4),
        {{QStringLiteral("prof_id"), l.prof_id}, {QStringLiteral("cod_mun"), l.unidade_id.left(6)}},
        QStringLiteral("residentes das equipes do preceptor (lprax037)"));
    if (Quantidade(total) > 3)
        c.v.chavePreceptorResidentes = l.unidade_id;
    c.v.horasPreceptor += Quantidade(l.cg_horaamb);
    c.v.preceptor = true;
    c.v.estabPreceptor = l.unidade_id;
}

void HorasHospitalares(TContextoProf &c, const TVinculoProf &l, int outras, int hospitalares)
{
    // Ambulatory hours do not count here: a link with nothing else raises no hospital finding.
    const bool comHoras = outras > 0 || hospitalares > 0;
    if (OcorreEm(l.cod_cbo, "223293_322430_322425_225142_223565_322250_07921") && comHoras) {
        // Replaces the establishment that PassoVinculo has just chosen for the general rows, even
        // when the look-up below finds no hospital service.
        c.v.estabLinhas = l.unidade_id;
        const QStringList hospital = LinhaReferencia(
            QStringLiteral("select a.tp_unid_id, a.volk, a.unidade_id from lprax004 a, lprax032 b "
                           "where a.unidade_id = b.unidade_id and a.unidade_id = :unidade_id "
                           "and (b.codservico = '102' or b.codservico = '101')"),
            {{QStringLiteral("unidade_id"), l.unidade_id}}, 3,
            QStringLiteral("serviços hospitalares do estabelecimento (lprax032)"),
            QStringLiteral("Erro na Abertura de Tabela nprax026 "));
        // The columns are type, code and unidade_id, in the order of the select. The code becomes
        // the shared detail and the unidade_id the key for row 0138.
        if (!hospital.isEmpty() && OcorreEm(hospital.at(0), "02_01_15_32_15")) {
            c.v.detalhe = hospital.at(1);
            c.v.estabHospitalar = hospital.at(2);
        }
    }
    // CBO 223565 is in both lists, so for it this block runs after the one above and its detail
    // replaces the code stored there.
    if (OcorreEm(l.cod_cbo, "223565_515105") && comHoras) {
        c.v.detalhe = QStringLiteral("VOLK");
        c.v.estabHospitalar = l.unidade_id;
    }
}

// Gathers the facts of one link and raises no row itself. The order of the calls matters where
// they write the same value: ConselhoRegistro, NaturezaJuridica and HorasHospitalares all set
// detalhe, and the last one that finds something wins.
void PassoVinculo(TContextoProf &c, const TVinculoProf &l)
{
    PassoProgressoLoop(c.individual);
    c.v.ultimoEstab = l.unidade_id;
    ConselhoRegistro(c, l);
    SolicitacaoDesligamento(c, l);
    NaturezaJuridica(c, l);
    // The first four digits of the CBO choose the PROVAB pass, 2235 for nurses and 2232 for
    // dentists, so a link takes one of them at most.
    if (l.cod_cbo.left(4) == QLatin1String("2235"))
        ProvabEnfermeiro(c, l);
    if (l.cod_cbo.left(4) == QLatin1String("2232"))
        ProvabDentista(c, l);
    if (l.tp_wux_nao_wux == QLatin1String("S"))
        c.v.semVinculoWux = false;
    // A resident or preceptor must have a CBO of one of the four listed families. An empty CBO is
    // not found by OcorreEm and so counts as outside them.
    if ((l.tp_preceptor == QLatin1String("1") || l.tp_residente == QLatin1String("1"))
        && !OcorreEm(l.cod_cbo.left(4), "2251-2252-2253-2231"))
        c.v.chaveResidenciaNaoMedica = l.unidade_id;
    if (l.conselhoid == QLatin1String("83") && !OcorreEm(l.cod_cbo, "225142-225170-225130-225125"))
        c.v.chaveConselho83 = l.unidade_id;
    ResidentePreceptor(c, l);

    // Once a link is not at "1", estabLinhas moves only to other such links, HorasHospitalares
    // aside. With the statuses "1", "3", "1" it goes to the first link, then to the second, and
    // stays there.
    if (l.StatusMovEst != QLatin1String("1")) {
        c.v.estabConsistente = true;
        c.v.estabLinhas = l.unidade_id;
    }
    if (!c.v.estabConsistente)
        c.v.estabLinhas = l.unidade_id;

    const int outras = Quantidade(l.cghoraoutr);
    const int ambulatoriais = Quantidade(l.cg_horaamb);
    const int hospitalares = Quantidade(l.cghorahosp);
    // The occupation is looked up only when the three hour fields are zero, which includes empty
    // and non-numeric text.
    if (outras == 0 && ambulatoriais == 0 && hospitalares == 0) {
        const QString indicador = PrimeiroReferencia(QStringLiteral("select indProfiss from NPRAX026 where cod_cbo = :cod_cbo"),
                                           {{QStringLiteral("cod_cbo"), l.cod_cbo}},
                                           QStringLiteral("ocupações (nprax026)"),
                                           QStringLiteral("Erro na Abertura de Tabela nprax026 "));
        // Zero hours are a finding only for indProfiss "1" or "2" on a link of type "S".
        if ((indicador == QLatin1String("1") || indicador == QLatin1String("2"))
            && l.tp_wux_nao_wux == QLatin1String("S"))
            c.v.zeroHoras = true;
    }
    static const QStringList cbosNaoWux = {QStringLiteral("352210"), QStringLiteral("515105"),
                                           QStringLiteral("322250"), QStringLiteral("223565"),
                                           QStringLiteral("322245")};
    // A comparison of whole codes, unlike the substring search of OcorreEm used elsewhere in this
    // pass.
    if (cbosNaoWux.contains(l.cod_cbo) && l.tp_wux_nao_wux == QLatin1String("N")) {
        c.v.cboNaoWux = true;
        c.v.estabCboNaoWux = l.unidade_id;
    }
    HorasHospitalares(c, l, outras, hospitalares);
    // A blank setting turns the rule off; without the first test it would match a professional
    // whose CPF is blank.
    if (!Vazio(g_cpfVinculoPublico) && c.p.cpf_prof.trimmed() == g_cpfVinculoPublico.trimmed()
        && OcorreEm(l.ind_vinc, "010100_010200_010201_010400_010401_010402_010101_010102_010202_010203_010301_"
                                "010403_010404_010405_080100_080200_080300"))
        c.v.chaveVinculoPublico = l.unidade_id;
    // The establishment is looked up only for this contract code, and one that has a
    // cd_motivo_desab raises nothing.
    if (l.ind_vinc == QLatin1String("000000")
        && ExisteReferencia(QStringLiteral("select 1 from lprax004 where cd_motivo_desab = '' and unidade_id = :unidade_id"),
                  {{QStringLiteral("unidade_id"), l.unidade_id}},
                  QStringLiteral("estabelecimento ativo do vínculo 000000 (lprax004)")))
        c.v.chaveVinculo000000 = l.unidade_id;
    if (l.cod_cbo == QLatin1String("991410"))
        c.v.chaveCbo991410 = l.unidade_id;
}

// --- The rules proper ------------------------------------------------------

// The establishment's name as the section of a row; a statement that
// cannot be opened leaves it empty and the row is raised all the same.
QString NomeFantasia(const QString &unidadeId, const QString &mensagem)
{
    // Opened by hand because AbreConsultaRegra would end the whole check over a name that only
    // labels the row.
    const QString sql = QStringLiteral("select nome_fanta from lprax004 where unidade_id = :unidade_id");
    db::Query &q = Consulta();
    try {
        q.close();
        q.setKeptSql(sql);
        q.setText(QStringLiteral("unidade_id"), unidadeId);
        // Same preparation as in AbreConsultaRegra: a transaction is started when the query has
        // one that is not active.
        if (q.transaction() && !q.transaction()->active())
            q.transaction()->start();
        q.open();
        const QString nome = q.eof() ? QString() : q.asString(0);
        q.close();
        return nome;
    } catch (const std::exception &) {
        // The query is shared, so it is closed after a failure too; an error in that close is
        // ignored, as the name is given up anyway.
        try {
            q.close();
        } catch (const std::exception &) {
        }
        MensagemSimples(mensagem + QLatin1Char('\n') + sql);
        return QString();
    }
}

// Turns what the link pass left into rows. It needs the pass finished, since hours, flags and keys
// are complete only after the last link.
void RegrasVinculos(TContextoProf &c)
{
    TValoresProf &v = c.v;
    const TProfissional &p = c.p;
    const QString &estab = v.estabLinhas;
    if (v.zeroHoras && !v.semVinculoWux)
        Critica(c, estab, QStringLiteral("Profissional"), QStringLiteral("0121"));
    // Only for a professional checked on his own, without an establishment given, whose links are
    // all at status "1". RegrasProfissional sets the flag when he has no links, so that case stays
    // silent.
    if (!v.estabConsistente && c.individual && Vazio(c.unidadeId))
        Critica(c, estab, NomeFantasia(estab, QStringLiteral("Não abriu a seguionte query")), QStringLiteral("0176"));
    if (v.cboNaoWux)
        Critica(c, v.estabCboNaoWux, NomeFantasia(v.estabCboNaoWux, QStringLiteral("Não abriu a seguinte query")),
                QStringLiteral("0285"));
    // As soon as book or page is filled, both are judged; one row covers the pair.
    if (!p.num_livro.isEmpty() || !p.num_folha.isEmpty()) {
        const auto valido = [](const QString &t) { return PossuiDigitoNaoZero(t) || PossuiLetra(t); };
        if (!valido(p.num_livro) || !valido(p.num_folha))
            Critica(c, estab, QStringLiteral("Livro/Folha"), QStringLiteral("0081"));
    }
    if (!p.data_nasc.isEmpty()) {
        const int anos = DiferencaAnos(p.data_nasc, TextoDDMMAAAA(c.hoje));
        // Both limits pass: 14 and 100 years raise nothing, 13 and 101 do.
        if (anos > 100 || anos < 14)
            Critica(c, estab, QStringLiteral("Data de Nascimento"), QStringLiteral("0091"));
    }
    const QString &d = v.detalhe;
    // The key is both the condition and the establishment of the row, so these rows point to the
    // link at fault and not to estabLinhas.
    const auto porChave = [&](const QString &chave, const QString &secao, const char *codigo) {
        if (!Vazio(chave))
            Critica(c, chave, secao, QLatin1String(codigo));
    };
    porChave(v.chaveResidenciaNaoMedica, d, "0950");
    if (!Vazio(g_cpfVinculoPublico) && p.cpf_prof.trimmed() == g_cpfVinculoPublico.trimmed())
        porChave(v.chaveVinculoPublico, d, "1016");
    // The two roles may come from different links, so the conflict raises one row on each
    // establishment.
    if (v.residente && v.preceptor) {
        Critica(c, v.estabResidente, d, QStringLiteral("0951"));
        Critica(c, v.estabPreceptor, d, QStringLiteral("0952"));
    }
    // The hours of the preceptor links are summed: 12 and 8 make 20 and pass, 12 and 7 make 19 and
    // raise 0954. The resident's total is tested in the same way against 30.
    if (v.preceptor && v.horasPreceptor < 20)
        Critica(c, v.estabPreceptor, d, QStringLiteral("0954"));
    if (v.residente && v.horasResidente < 30)
        Critica(c, v.estabResidente, d, QStringLiteral("0966"));
    porChave(v.chaveResidenteForaEquipe, d, "0953");
    porChave(v.chavePreceptorResidentes, d, "0957");
    porChave(v.chaveNatureza, d, "1171");
    porChave(v.chavePreceptorSemEquipe, d, "0959");
    porChave(v.estabHospitalar, d, "0138");
    porChave(v.chaveDesligamento, QStringLiteral("Prof"), "1181");
    porChave(v.chaveConselho83, d, "1044");
    porChave(v.chaveConselho, d, "1167");
    porChave(v.chaveVinculo000000, QStringLiteral("Vínculos"), "0635");
    porChave(v.chaveCbo991410, QStringLiteral("Vínculos"), "0636");
}

// Judges the personal record field by field; the rows go to estabLinhas, as no single link is to
// blame. The tests are independent, so one bad field may raise several codes.
void RegrasDadosPessoais(TContextoProf &c)
{
    const TProfissional &p = c.p;
    const bool semWux = c.v.semVinculoWux;
    const QString estab = c.v.estabLinhas;
    const auto critica = [&](const QString &secao, const char *codigo) {
        Critica(c, estab, secao, QLatin1String(codigo));
    };
    const QString nomeProfMae = QStringLiteral("Nome Profissional/Mãe");
    // With a link of type "S" both names must pass, even when blank, and share one row. Without
    // one, a blank mother's name is accepted and each name raises its own row.
    if (!semWux) {
        if (!PreenchimentoNomeValido(p.nome_prof) || !PreenchimentoNomeValido(p.nome_mae))
            critica(nomeProfMae, "0092");
    } else {
        if (!Vazio(p.nome_mae) && !PreenchimentoNomeValido(p.nome_mae))
            critica(nomeProfMae, "0092");
        if (!PreenchimentoNomeValido(p.nome_prof))
            critica(nomeProfMae, "0092");
    }
    const QDate &hoje = c.hoje;
    if (!p.ctps_numer.isEmpty() && !p.data_nasc.isEmpty() && !p.dtemisctps.isEmpty()) {
        const QDate emissao = Data(p.dtemisctps, "dtemisctps");
        // The work card must be issued after the day of birth and no later than today; issue on
        // the very day of birth raises 0094.
        if (emissao <= Data(p.data_nasc, "data_nasc") || emissao > hoje)
            critica(QStringLiteral("Carteira de Trabalho"), "0094");
    }
    if (Vazio(p.cpf_prof))
        critica(QStringLiteral("CPF"), "0095");
    const QString certidao = p.cod_certid.trimmed();
    if (!Vazio(p.cod_certid) && !Vazio(p.data_emiss) && !Vazio(p.data_nasc)) {
        // Both dates are read before the certificate code is considered, so a text that is no date
        // ends the check for any code.
        const QDate emissao = Data(p.data_emiss, "data_emiss");
        const QDate nascimento = Data(p.data_nasc, "data_nasc");
        if ((certidao == QLatin1String("92") || certidao == QLatin1String("93") || certidao == QLatin1String("94"))
            && (emissao <= nascimento || emissao > hoje))
            critica(QStringLiteral("Certidões"), "0096");
        // Code 91 may carry the date of birth itself. Born and issued on 10/05/2000, it passes
        // here, while 92, 93 or 94 would raise 0096 above.
        if (certidao == QLatin1String("91") && (emissao < nascimento || emissao > hoje))
            critica(QStringLiteral("Certidões"), "0097");
    }
    if (!Vazio(p.data_nasc) && !Vazio(p.dtemiident)) {
        const QDate emissao = Data(p.dtemiident, "dtemiident");
        // As with certificate 91, the day of birth itself is accepted.
        if (emissao < Data(p.data_nasc, "data_nasc") || emissao > hoje)
            critica(QStringLiteral("Identidade Profissional"), "0098");
    }
    if (!Vazio(p.data_entra) && !Vazio(p.data_nasc)) {
        const QDate entrada = Data(p.data_entra, "data_entra");
        // An entry date up to 30/12/1899 raises nothing, although it would lie before the birth.
        if ((entrada < Data(p.data_nasc, "data_nasc") || entrada > hoje) && entrada > QDate(1899, 12, 30))
            critica(QStringLiteral("Data de Entrada Profissional"), "0099");
    }
    // The six certificate fields go together, all filled or none. Blanks count as filled here,
    // unlike in the work card and identity groups further down.
    if (PreenchidoEmParte({p.cod_certid, p.nome_carto, p.num_livro, p.num_folha, p.num_termo, p.data_emiss}, false))
        critica(QStringLiteral("Certidão Profissional"), "0100");
    const QString bancario = QStringLiteral("Dados Bancário Profissional");
    const bool banco = !p.cod_banco.isEmpty() || !p.num_agenc.isEmpty() || !p.conta_cc.isEmpty();
    // The check digits of branch and account are verified only for bank "001"; other banks are
    // held just to the rule that the three fields go together.
    if (banco && p.cod_banco == QLatin1String("001") && !ValidaDVAgencia(p.num_agenc))
        critica(bancario, "0102");
    if (banco && p.cod_banco == QLatin1String("001") && !ValidaDVConta(p.conta_cc))
        critica(bancario, "0103");
    // Code 0103 serves this test and the account digit above, so one record can receive it twice.
    if (PreenchidoEmParte({p.cod_banco, p.num_agenc, p.conta_cc}, false))
        critica(bancario, "0103");
    if (PreenchidoEmParte({p.serie, p.ctps_numer, p.sigestctps, p.dtemisctps}, true))
        critica(QStringLiteral("Profissional"), "0104");
    if (!Vazio(p.num_ident) && !PossuiNumero(p.num_ident))
        critica(QStringLiteral("Profissional"), "0105");
    // Only the exact text "0" is meant, after trimming; "00" does not raise 0832.
    if (p.num_termo.trimmed() == QLatin1String("0"))
        critica(QStringLiteral("Profissional"), "0832");
    // Without a WUX link only filled values are judged; with one, every
    // value, the check deciding about the empty ones.
    const auto julga = [&](const QString &valor, bool falha, const char *codigo) {
        if ((!semWux || !Vazio(valor)) && falha)
            critica(QStringLiteral("Profissional"), codigo);
    };
    // Address texts need just one digit or one letter, so a value made of punctuation alone is
    // what raises the code.
    const auto semNumeroNemLetra = [](const QString &t) { return !PossuiNumero(t) && !PossuiLetra(t); };
    julga(p.num_termo, !PossuiNumero(p.num_termo), "0106");
    julga(p.logradouro, semNumeroNemLetra(p.logradouro), "0107");
    julga(p.numero, !NumeroEnderecoValido(p.numero), "0108");
    julga(p.complement, semNumeroNemLetra(p.complement), "0109");
    julga(p.bairrodist, semNumeroNemLetra(p.bairrodist), "0110");
    julga(p.ctps_numer, !NumeroNaoRepetido(p.ctps_numer), "0111");
    julga(p.serie, !NumeroNaoRepetido(p.serie), "0112");
    // The municipality table is a reference, so a batch asks for each code once. Here the missing
    // row is the finding.
    if (!Vazio(p.cod_mun)
        && !ExisteReferencia(QStringLiteral("select 1 from NPRAX005 where cod_MUN = :cod_mun"),
                   {{QStringLiteral("cod_mun"), p.cod_mun}}, QStringLiteral("municípios (nprax005)"),
                   QStringLiteral("Erro ao abrir tabela de ´Municípios prof")))
        critica(QStringLiteral("Profissional"), "0114");
    // The reverse of the test above: being listed in nprax064 is the finding. The answer is read
    // anew for each professional and not kept for the batch.
    if (Existe(QStringLiteral("select 1 from NPRAX064 where cpf = :cpf"), {{QStringLiteral("cpf"), p.cpf_prof}},
               QStringLiteral("CPFs criticados (nprax064)")))
        critica(QStringLiteral("Profissional"), "0510");
    // A filled name that fails here has already raised 0092 above, so it gets both codes, each
    // under its own section.
    if (!Vazio(p.nome_prof) && !PreenchimentoNomeValido(p.nome_prof))
        critica(QStringLiteral("Nome Profissional"), "0115");
    if (!Vazio(p.nome_mae) && !PreenchimentoNomeValido(p.nome_mae))
        critica(QStringLiteral("Nome Mãe Profissional"), "0115");
    if (!Vazio(p.nome_carto) && !PossuiLetra(p.nome_carto))
        critica(QStringLiteral("Nome Cartório Profissional"), "0116");
    // Filled codes other than 91 to 94 are refused; a blank one is left to the tests on missing
    // data.
    if (!Vazio(p.cod_certid) && certidao != QLatin1String("91") && certidao != QLatin1String("92")
        && certidao != QLatin1String("93") && certidao != QLatin1String("94"))
        critica(QStringLiteral("Certidão Profissional"), "0117");
    if (!Vazio(p.nome_mae) && !NomeInformado(p.nome_mae))
        critica(QStringLiteral("Nome Mãe Profissional"), "0118");
    if (!Vazio(p.cod_cep)) {
        bool ok = false;
        const qlonglong cep = p.cod_cep.trimmed().toLongLong(&ok);
        // Hyphens and other signs make the conversion fail, so "12345-678" raises 0193 just as
        // "00000000" does.
        if (!ok || cep == 0)
            critica(QStringLiteral("Cep Profissional"), "0193");
    }
    // Unlike the mother's name above, his own is judged even when blank.
    if (!NomeInformado(p.nome_prof))
        critica(QStringLiteral("Nome Profissional"), "0118");
    if (!Vazio(p.sexo) && p.sexo.trimmed() != QLatin1String("M") && p.sexo.trimmed() != QLatin1String("F"))
        critica(QStringLiteral("Sexo Profissional"), "0119");
    if (!CPFValido(p.cpf_prof))
        critica(QStringLiteral("Profissional"), "0120");
    if (Vazio(p.nome_prof))
        critica(QStringLiteral("Nome "), "0123");
    if (!semWux) {
        // The table holds references to the fields, so nothing is copied; it must not outlive the
        // record. Adding a field here makes it mandatory for professionals with a link of type
        // "S".
        const struct {
            const QString &valor;
            const char *secao;
        } obrigatorios[] = {
            {p.ind_nacio, "Nacionalidade "}, {p.numero, "Numero "},          {p.cod_cep, "Cep "},
            {p.logradouro, "Logradouro "},   {p.codescolar, "Escolaridade "}, {p.nome_mae, "Nome da Mãe "},
            {p.bairrodist, "Bairo Dist. "},  {p.data_nasc, "Data de Nascimento "}, {p.sexo, "Sexo "},
        };
        for (const auto &o : obrigatorios) {
            if (Vazio(o.valor))
                critica(QString::fromUtf8(o.secao), "0123");
        }
        // Either the identity number or a certificate is enough; the row is raised when both are
        // blank.
        if (Vazio(p.num_ident) && Vazio(p.cod_certid))
            critica(QStringLiteral("Identidade "), "0293");
    }
    // The identity fields go together, all filled or none, and a field of blanks counts as not
    // filled.
    if (PreenchidoEmParte({p.num_ident, p.sigla_est, p.codorgemis, p.dtemiident}, true))
        critica(QStringLiteral("Profissionais "), "0294");
    // With ind_nacio "1" the municipality may be blank only if dt_natur is filled.
    if (Vazio(p.dt_natur) && p.ind_nacio == QLatin1String("1") && Vazio(p.cod_mun))
        critica(QStringLiteral("Profissionais "), "0125");
    // The list is searched as plain text, and an empty text is found in every list; that is why a
    // blank CPF is excluded first.
    if (!semWux && !Vazio(p.cpf_prof) && g_cpfsOrdemJudicial.contains(p.cpf_prof.trimmed()))
        critica(QStringLiteral("Profissionais "), "0929");
}

void RegrasProvab(TContextoProf &c)
{
    TValoresProf &v = c.v;
    const QString secao = QStringLiteral("Profissionais ");
    if (v.provabEnfermeiro) {
        // No type 68 row exists to name here, so the row falls on the last link visited.
        if (!v.achouTipo68)
            Critica(c, v.ultimoEstab, secao, QStringLiteral("1111"));
        // One row with the right contract is enough to silence this rule. Otherwise the key names
        // the last row that failed, and the same holds for hours and CBO below.
        if (!v.vinculoTipo68)
            Critica(c, v.chaveVinculoTipo68, secao, QStringLiteral("1113"));
        if (!v.horas40Tipo68)
            Critica(c, v.chaveHoras40Tipo68, secao, QStringLiteral("1114"));
        if (!Vazio(v.chaveBaseNacional))
            Critica(c, v.chaveBaseNacional, secao, QStringLiteral("1115"));
        if (!Vazio(v.chaveEquipeLocal))
            Critica(c, v.chaveEquipeLocal, secao, QStringLiteral("1116"));
        if (!v.cboTipo68)
            Critica(c, v.chaveCboTipo68, secao, QStringLiteral("1117"));
    }
    // The key only tells that a team was found elsewhere; the row itself goes to the dentist's own
    // establishment. The same applies to the national base below.
    if (!Vazio(v.chaveEquipeOutroMun))
        Critica(c, v.estabDentista, secao, QStringLiteral("1118"));
    if (!Vazio(v.chaveBaseOutroMun))
        Critica(c, v.estabDentista, secao, QStringLiteral("1119"));
}

void RegrasCartaoSaude(TContextoProf &c)
{
    const TProfissional &p = c.p;
    db::Query &q = Abre(QStringLiteral("select co_cns from tprax001 where co_profissional_wux = :prof_id"),
                        {{QStringLiteral("prof_id"), p.prof_id}}, QStringLiteral("cartões nacionais de saúde (tprax001)"));
    // A professional without a row in tprax001 is not judged at all.
    if (q.eof()) {
        q.close();
        return;
    }
    const QString cns = q.asString(0);
    q.close();
    const QString informado = p.cod_cns.trimmed();
    // Equal numbers raise 1178; different ones raise 1179 unless st_cns_corrigido is "S". Only the
    // number of the record is trimmed before the comparison.
    if (informado == cns)
        Critica(c, c.v.estabLinhas, QStringLiteral("Profissional"), QStringLiteral("1178"));
    else if (p.st_cns_corrigido.trimmed() != QLatin1String("S"))
        Critica(c, c.v.estabLinhas, QStringLiteral("Profissional"), QStringLiteral("1179"));
}

// Reports how far the dentist's links got in the nested tests of ProvabDentista. The last three
// rules exclude one another: no accepted contract gives 1121, a contract without 40 hours 1122,
// and both without the CBO 1123.
void RegrasDentistaFinais(TContextoProf &c)
{
    TValoresProf &v = c.v;
    const QString secao = QStringLiteral("Profissionais ");
    // Needs the manager of the indicated municipality, the same condition under which
    // ProvabDentista searches the links there.
    if (c.gestor.cod_mun == v.munIndicadoDent && v.provabDentista && !v.mesmoMunicipio)
        Critica(c, v.estabDentista, secao, QStringLiteral("1120"));
    if (v.achouMunIndicado && !v.vinculoRequerido)
        Critica(c, v.estabDentista, secao, QStringLiteral("1121"));
    if (v.achouMunIndicado && v.vinculoRequerido && !v.horas40)
        Critica(c, v.estabDentista, secao, QStringLiteral("1122"));
    if (v.achouMunIndicado && v.vinculoRequerido && v.horas40 && !v.cbo223208)
        Critica(c, v.estabDentista, secao, QStringLiteral("1123"));
}

void RegrasProfissional(TContextoProf &c)
{
    ZeraProgressoLoop(c.individual);
    // Must come before the links, as both PROVAB passes compare their municipality with this
    // manager's.
    dmConsultas->RetornaGestor(c.gestor);
    for (const TVinculoProf &l : c.p.Vinculos)
        PassoVinculo(c, l);
    // Links only at establishments still to be checked make him criticised,
    // with or without a row; without links nothing does but a row.
    if (!c.v.estabConsistente) {
        // Setting the flag without links also keeps rule 0176 silent, so this has to be settled
        // before RegrasVinculos runs.
        if (c.v.estabLinhas == kSemVinculo)
            c.v.estabConsistente = true;
        else
            c.r.TemCritica = true;
    }
    // The order of these calls is the order of the rows in the result.
    RegrasVinculos(c);
    RegrasDadosPessoais(c);
    RegrasProvab(c);
    RegrasCartaoSaude(c);
    RegrasDentistaFinais(c);
}

} // namespace

// To be called before the checks, which read these texts as they stand at that moment. An empty
// first text turns off rule 1016, and an empty second one never yields 0929.
void DefineCpfsRegrasProfissional(const QString &cpfVinculoPublico, const QString &cpfsOrdemJudicial)
{
    g_cpfVinculoPublico = cpfVinculoPublico;
    g_cpfsOrdemJudicial = cpfsOrdemJudicial;
}

TArraytrprax02 RozoroveRegrasProfissional(const TProfissional &profissional, bool individual, const QString &unidadeId)
{
    // Filled by position, so a member added to TContextoProf must follow this order. The day is
    // left out and is taken when the context is built, which keeps one date for the whole check
    // even past midnight.
    TContextoProf c{profissional, individual, unidadeId, TGestor(), TValoresProf(), TArraytrprax02()};
    // The rules write into the same c.r that is handed over here, and it is moved out only after
    // the run.
    ExecutaRegrasConsist(c.r, [&] { RegrasProfissional(c); });
    return std::move(c.r);
}
