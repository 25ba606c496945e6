/*
 * Goes through the specialised-service rows once, applying a fixed series of steps to each.
 * RegrasServico sets marks in c.f, raises findings through Critica and hands the longer checks to
 * helpers, which take turns with the shared qryConsulta1. SecaoServicosEspecializados owns the two
 * values that pass from row to row. The accreditation marks, TipoSubtipo and the final tp_unid_id
 * must be in place beforehand, because the steps read them. SecaoTipo50SemServico has to follow
 * the complete pass, as it asks whether any row gave service 141 or 108.
 */
#include "uRegrasEstab.h"

#include "uFuncoes.h"
#include "uFuncoesConsist.h"
#include "uValidacao.h"

#include "FbDatabase.h"

#include <QSet>

// The specialised services, one pass over their rows, and the type-50 rule that needs the whole pass.

namespace {

const QString kServicos = QStringLiteral("Serviços");

// Exact comparison without trimming, on which the small predicates below rest. An empty field
// therefore never equals a code such as "1".
bool E(const QString &texto, const char *valor)
{
    return texto == QLatin1String(valor);
}

// A row of service s; a row of service s with classification c.
bool Serv(const TSrvEspecializado &s, const char *servico)
{
    return E(s.codservico, servico);
}

bool Par(const TSrvEspecializado &s, const char *servico, const char *classe)
{
    return E(s.codservico, servico) && E(s.cod_class, classe);
}

// Equal to one of the codes.
bool UmDe(const QString &texto, std::initializer_list<const char *> valores)
{
    for (const char *v : valores) {
        if (E(texto, v))
            return true;
    }
    return false;
}

// Only "1" is an own service. A row with cod_caract blank is neither own nor outsourced, which
// matters wherever a check is written as !Proprio.
bool Proprio(const TSrvEspecializado &s)
{
    return E(s.cod_caract, "1");
}

// Value "3" counts as outsourced here and is also accepted by Caract1ou3, so such a row goes
// through both the third-party checks and the checks written for "1" or "3".
bool Terceiro(const TSrvEspecializado &s)
{
    return E(s.cod_caract, "2") || E(s.cod_caract, "3");
}

bool Caract1ou3(const TSrvEspecializado &s)
{
    return E(s.cod_caract, "1") || E(s.cod_caract, "3");
}

// One of the two public-system marks is enough, outpatient or hospital.
bool Wux(const TSrvEspecializado &s)
{
    return E(s.d_ambwux, "1") || E(s.d_hospwux, "1");
}

// Outpatient for the public system and nothing else.
bool SomenteAmbulatorialWux(const TSrvEspecializado &s)
{
    // A row with d_ambwux "1" and the other three unmarked passes. Adding d_amb "1" makes it fail,
    // and so does a row with no mark at all.
    return E(s.d_ambwux, "1") && !E(s.d_hosp, "1") && !E(s.d_hospwux, "1") && !E(s.d_amb, "1");
}

// Builds the text that names both codes in a finding, for example "SERV:135 CLASS:006".
QString ServClass(const TSrvEspecializado &s)
{
    return QStringLiteral("SERV:") + s.codservico + QStringLiteral(" CLASS:") + s.cod_class;
}

// Wraps the values as text variants under their parameter names. Queries with a numeric parameter,
// such as the hours and the sequence of service 100, write their list out directly so that the
// number stays a number.
TParametrosSql Parametros(std::initializer_list<std::pair<const char *, QString>> valores)
{
    TParametrosSql p;
    for (const auto &v : valores)
        p << qMakePair(QString::fromLatin1(v.first), QVariant(v.second));
    return p;
}

// Step 2: a complementary address that is not the own one ("0") nor none
// ("999") must be an active address of the establishment.
void EnderecoComplementar(TContextoEstab &c, const TSrvEspecializado &s)
{
    // The code is trimmed once and used in that form both for the two exempt values and for the
    // query.
    const QString codigo = s.Cod_EndCompl.trimmed();
    if (codigo == QLatin1String("0") || codigo == QLatin1String("999"))
        return;
    // The address codes are numbered per establishment: an active address
    // of another establishment with the same code does not serve this one.
    const QString sql = QStringLiteral("select 1 from lprax056 where unidade_id = :unidade_id"
                                       " and cod_endcompl = :cod_endcompl and dt_desativacao is null");
    if (!ExisteRegistroRegra(dmConsultas->qryConsulta1, sql,
                             Parametros({{"unidade_id", c.est.unidade_id}, {"cod_endcompl", codigo}}), QString(),
                             QStringLiteral("endereço complementar do serviço (lprax056)")))
        Critica(c, kServicos, QStringLiteral("0393"), s.DescricaoServico);
}

// Step 14: an own service names no third party.
void ServicoProprio(TContextoEstab &c, const TSrvEspecializado &s)
{
    if (!Proprio(s))
        return;
    // In "NÃO INFORMADO" the second word starts at index 4 and has 9 letters, which is what mid(4,
    // 9) cuts out. The first word, with its accent, takes no part in this comparison.
    if (s.cnpjcpf.mid(4, 9) != QLatin1String("INFORMADO"))
        Critica(c, kServicos, QStringLiteral("0462"), s.DescricaoServico);
    if (s.cnpjcpf.trimmed() != QStringLiteral("NÃO INFORMADO"))
        return;
    const QString sql = ContaAte(QStringLiteral("from lprax032 where unidade_id = :unidade_id and codservico = :codservico"
                                                " and cod_class = :cod_class and cod_caract = :cod_caract"),
                                 2);
    db::Query &q = dmConsultas->qryConsulta1;
    AbreConsultaRegra(q, sql,
                      Parametros({{"unidade_id", c.est.unidade_id},
                                  {"codservico", s.codservico},
                                  {"cod_class", s.cod_class},
                                  {"cod_caract", s.cod_caract}}),
                      QString(), QStringLiteral("serviço próprio repetido (lprax032)"));
    // The count is copied out and the query closed at once, because the next helpers open the same
    // qryConsulta1.
    const int repeticoes = q.eof() ? 0 : q.asInt(0);
    q.close();
    if (repeticoes <= 1)
        Critica(c, kServicos, QStringLiteral("0462"), s.DescricaoServico);
}

// Step 15: a registry number as third party must be listed for the service
// and classification.
void TerceiroListado(TContextoEstab &c, const TSrvEspecializado &s)
{
    const QString volk = s.cnpjcpf.trimmed();
    // Seven characters is the length of a registry number; a document of 11 or 14 digits is left
    // to the other steps. There is no test of cod_caract here, so the length alone decides whether
    // the list is consulted.
    if (volk.size() != 7)
        return;
    const QString sql = QStringLiteral("select 1 from lprax061 where volk = :volk and codservico = :codservico"
                                       " and cod_class = :cod_class");
    if (!ExisteRegistroRegra(dmConsultas->qryConsulta1, sql,
                             Parametros({{"volk", volk}, {"codservico", s.codservico}, {"cod_class", s.cod_class}}),
                             QString(), QStringLiteral("terceiro do serviço (lprax061)")))
        Critica(c, kServicos, QStringLiteral("0441"), ServClass(s));
}

// Step 17: the third party of an outsourced service.
void ServicoTerceirizado(TContextoEstab &c, const TSrvEspecializado &s)
{
    if (!Terceiro(s))
        return;
    if (s.cnpjcpf.size() == 7) {
        if (OcorreEm(s.codservico, "114-121-122")) {
            // The join is needed because the third party is known by its registry number, while
            // lprax032 keeps services by unidade_id. Only rows with cod_caract '1' count, that is,
            // services the third party gives itself.
            const QString sql = QStringLiteral(
                "select 1 from lprax004 inner join lprax032 on lprax032.unidade_id = lprax004.unidade_id"
                " where lprax004.volk = :volk and lprax032.cod_class = :cod_class"
                " and lprax032.codservico = :codservico and lprax032.cod_caract = '1'");
            const bool proprioDoTerceiro = ExisteRegistroRegra(
                dmConsultas->qryConsulta1, sql,
                Parametros({{"volk", s.cnpjcpf}, {"cod_class", s.cod_class}, {"codservico", s.codservico}}),
                QString(), QStringLiteral("serviço próprio do terceiro (lprax032)"));
            // The equipment is asked for only when the third party gives the same service and
            // classification itself; otherwise nothing is raised at this point.
            if (proprioDoTerceiro) {
                // For these two classifications equipment of either
                // establishment counts.
                const bool doisEstabelecimentos = Par(s, "122", "002") || Par(s, "122", "007");
                const QString teste = TesteEquipamento(s.codservico, s.cod_class, doisEstabelecimentos);
                // TesteEquipamento supplies the query text, and a blank one means there is no
                // equipment to test for this service and classification.
                if (!teste.trimmed().isEmpty()) {
                    TParametrosSql p = Parametros({{"pVolk", s.cnpjcpf}});
                    // pVolk2 is bound only in the case in which TesteEquipamento was told of two
                    // establishments, so the parameters must keep in step with that argument. For
                    // 122/002 both the third party and c.est.volk are passed.
                    if (doisEstabelecimentos)
                        p << qMakePair(QStringLiteral("pVolk2"), QVariant(c.est.volk));
                    if (!ExisteRegistroRegra(dmConsultas->qryConsulta1, teste, p, QString(),
                                             QStringLiteral("equipamento do terceiro (lprax020)")))
                        Critica(c, kServicos, QStringLiteral("0552"), s.codservico + u'/' + s.cod_class);
                }
            }
        }
    } else {
        // The row is not dropped after this finding: a 14-digit document raises 0159 and still
        // goes on to the lookup below, which can add 0390.
        Critica(c, kServicos, QStringLiteral("0159"), s.DescricaoServico);
    }
    // The document may be longer than a registry number: it then matches
    // no row, rather than failing the read.
    const QString sql = QStringLiteral("select 1 from lprax057 where status_estab = '1'"
                                       " and competencia = :competencia and volk = cast(:volk as varchar(60))");
    if (!ExisteRegistroRegra(dmConsultas->qryConsulta1, sql,
                             Parametros({{"competencia", c.competencia}, {"volk", s.cnpjcpf}}),
                             QStringLiteral("Não Abriu lprax057"),
                             QStringLiteral("estabelecimento terceiro válido (lprax057)")))
        Critica(c, kServicos, QStringLiteral("0390"), s.DescricaoServico);
}

// Step 18: the occupations that service 100 requires, by classification.
// The minimum hours stay from one service-100 row to the next.
void RequisitoServico100(TContextoEstab &c, const TSrvEspecializado &s, int &horasMinimas)
{
    if (!Serv(s, "100"))
        return;
    // The query below compares with "greater than", so these are the highest values that do not
    // suffice: with 19, a bond of 19 hours is left out and one of 20 counts. Another
    // classification keeps the value of the previous service-100 row, or the initial 0.
    if (UmDe(s.cod_class, {"001", "002"}))
        horasMinimas = 3;
    else if (UmDe(s.cod_class, {"003", "004"}))
        horasMinimas = 19;

    db::Query &q = dmConsultas->qryConsulta1;
    // Holds the occupations with enough hours, once each, so that the sequences can be tested in
    // memory. It must be filled before q is reopened for nprax041.
    QSet<QString> cbos;
    AbreConsultaRegra(q,
                      QStringLiteral("select cod_cbo from lprax021 where unidade_id = :unidade_id"
                                     " and cg_horaamb > :horas"),
                      {{QStringLiteral("unidade_id"), c.est.unidade_id}, {QStringLiteral("horas"), horasMinimas}},
                      QStringLiteral("Não abriu Tabela de CBO para classificação 183"),
                      QStringLiteral("ocupações dos vínculos (lprax021)"));
    for (; !q.eof(); q.next())
        cbos.insert(q.asString(0).trimmed());
    q.close();

    AbreConsultaRegra(q,
                      QStringLiteral("select max(sequencial) from nprax041 where cd_serv = '100'"
                                     " and cd_class = :cd_class"),
                      Parametros({{"cd_class", s.cod_class}}), QStringLiteral("Problemas na NPRAX041"),
                      QStringLiteral("maior sequência (nprax041)"));
    // A max over no rows still returns one row, holding null, so the test for eof alone would not
    // catch a classification without sequences. Both cases become 0.
    const int sequencias = q.eof() || q.isNull(0) ? 0 : q.asInt(0);
    q.close();

    // The sequences are alternatives and one met in full is enough. If sequence 1 asks for
    // occupations A and B and sequence 2 only for A, a staff with A fails the first, meets the
    // second and the loop ends there. With no sequences the loop does not run and the mark keeps
    // its earlier value.
    for (int sequencia = 1; sequencia <= sequencias; ++sequencia) {
        // Each sequence starts as met and loses that on the first occupation not found, so the
        // reset has to stay inside the loop; otherwise a failed sequence would spoil the next.
        c.f.RequisitoCboServ100Atendido = true;
        AbreConsultaRegra(q,
                          QStringLiteral("select cd_ativ from nprax041 where cd_serv = '100'"
                                         " and sequencial = :sequencial and cd_class = :cd_class"),
                          {{QStringLiteral("sequencial"), sequencia}, {QStringLiteral("cd_class"), s.cod_class}},
                          QStringLiteral("Problemas na Abertuta analítica da nprax041"),
                          QStringLiteral("ocupações da sequência (nprax041)"));
        for (; !q.eof(); q.next()) {
            // Both sides are trimmed, here and on insertion, so padding in either table does not
            // cause a mismatch.
            if (!cbos.contains(q.asString(0).trimmed()))
                c.f.RequisitoCboServ100Atendido = false;
        }
        q.close();
        if (c.f.RequisitoCboServ100Atendido)
            break;
    }
    if (!c.f.RequisitoCboServ100Atendido)
        Critica(c, kServicos, QStringLiteral("0172"), c.est.nome_fanta);
}

// Step 27: the classification must be one of the service's.
void Classificacao(TContextoEstab &c, const TSrvEspecializado &s)
{
    // A blank classification is reported as missing and leaves here, so it does not also bring
    // 0003 for being unknown.
    if (s.cod_class.trimmed().isEmpty()) {
        Critica(c, kServicos, QStringLiteral("0001"), s.DescricaoServico);
        return;
    }
    const QString sql = QStringLiteral("select 1 from nprax018 where codservico = :codservico"
                                       " and codclaserv = :codclaserv");
    if (!ExisteRegistroRegra(dmConsultas->qryConsulta1, sql,
                             Parametros({{"codservico", s.codservico}, {"codclaserv", s.cod_class}}),
                             QStringLiteral("Não Abriu Nprax018"),
                             QStringLiteral("classificação do serviço (nprax018)")))
        Critica(c, kServicos, QStringLiteral("0003"), s.DescricaoServico);
}

// Step 30: the equipment an own service needs.
struct TGrupoEquipamento {
    // Passed to Critica as the section under which the finding appears, so it is the text that
    // distinguishes one equipment group from another; the finding code is 0031 for all of them.
    const char *secao;
    const char *servico;
    // Null means that the group applies to the service under any classification, as in the entry
    // for service 114.
    const char *classes;     // the classifications of the group
    const char *equipamento;
    const char *classificacao; // the classification argument, or none
    bool imagem;             // radiology mode
    bool agrupado;           // grouped mode
    const char *isentas;     // classifications exempt for the public system, or none
};

// This group and kRadio stand outside the array because RegrasServico applies them before it marks
// classification 000, and the others after it. Their findings therefore come first.
const TGrupoEquipamento kEletroEncef = {"EletroEncef", "122", "004-008", "42", "", false, false, "008"};
const TGrupoEquipamento kRadio = {"Radio", "121", "001", "04", "001", true, false, nullptr};
// Applied in this order to each row. A row may match the service of several groups, but the
// classifications narrow it down: 121 with 003 fits only the entry for equipment 11.
const TGrupoEquipamento kEquipamentos[] = {
    {"EletroCardio", "122", "001-003-005-007", "41", "", false, false, "005-007"},
    {"Falta Equip. Resson", "121", "004", "12", "004", false, false, nullptr},
    {"Falta Equip. Equipo", "114", nullptr, "80", "", false, false, nullptr},
    {"Tomografia", "121", "003", "11", "003", false, false, nullptr},
    {"UltraSom", "121", "002", "13", "002", false, true, nullptr},
    {"Mamograf", "121", "012-013", "02", "012", false, true, "013"},
};

// Filters by service, own character and classification, then raises 0031 if the required equipment
// is missing or has quantity zero.
void GrupoEquipamento(TContextoEstab &c, const TSrvEspecializado &s, const TGrupoEquipamento &g)
{
    if (!Serv(s, g.servico) || !Proprio(s))
        return;
    if (g.classes && !OcorreEm(s.cod_class, g.classes))
        return;
    bool exigeVerificacao = true;
    // Being in the exempt list is not enough, as the row must also serve the public system. For
    // service 122, classification 008 with d_ambwux "1" is exempt, while 004 with the same mark is
    // not.
    if (g.isentas && OcorreEm(s.cod_class, g.isentas) && Wux(s))
        exigeVerificacao = false;
    TEquipRequerido requerido;
    // The result comes back through requerido. The lookup also runs for exempt rows, and only the
    // finding is held back for them. The classification comes from the group, not the row: a
    // 121/013 row is looked up with "012".
    VerificaEquipamentoRequerido(s.d_ambwux, s.d_hospwux, s.codservico, QString::fromLatin1(g.equipamento),
                                 QString::fromLatin1(g.classificacao), g.agrupado, g.imagem, c.est, requerido);
    if (exigeVerificacao && (requerido.SemEquipamento || requerido.QuantidadeZero))
        Critica(c, QString::fromLatin1(g.secao), QStringLiteral("0031"), s.DescricaoServico);
}

// Step 32: the third party's document.
void DocumentoTerceiro(TContextoEstab &c, const TSrvEspecializado &s)
{
    if (!Terceiro(s))
        return;
    if (Serv(s, "102") || Serv(s, "101") || Serv(s, "125") || Serv(s, "104") || Serv(s, "103") || Serv(s, "112")
        || Serv(s, "100") || Serv(s, "141"))
        Critica(c, kServicos, QStringLiteral("0038"), s.DescricaoServico);
    const QString documento = s.cnpjcpf.trimmed();
    if (documento.isEmpty())
        return;
    // The length picks the rule: 14 digits for a CNPJ, 11 for a CPF, 7 for a registry number.
    // Check failures of the first two give 0040.
    if (documento.size() == 14) {
        if (!CNPJValido(documento))
            Critica(c, kServicos, QStringLiteral("0040"), s.DescricaoServico);
    } else if (documento.size() == 11) {
        if (!CPFValido(documento))
            Critica(c, kServicos, QStringLiteral("0040"), s.DescricaoServico);
    } else if (documento.size() == 7) {
        if (!ValidaCodigoVolk(documento))
            Critica(c, kServicos, QStringLiteral("0041"), s.DescricaoServico);
    } else {
        // Any other length gives the same finding as a bad registry number. The text "NÃO
        // INFORMADO", with 13 characters, ends up here when the row is outsourced.
        Critica(c, kServicos, QStringLiteral("0041"), s.DescricaoServico);
    }
}

// One service row, steps 1 to 34 in their order.
void RegrasServico(TContextoEstab &c, const TSrvEspecializado &s, int &qtdServ147, int &horasMinimasServ100)
{
    TFatosEstab &f = c.f;
    // A reference to the current type, which already reflects a change made while the sub-types
    // were handled.
    const QString &tipo = c.est.tp_unid_id;

    f.PossuiServEspecializado = true;
    EnderecoComplementar(c, s);

    // Step 3.
    if (Serv(s, "143"))
        f.PossuiServ143 = true;
    if (Par(s, "140", "003"))
        f.PossuiServ140_003 = true;
    if (Par(s, "140", "004"))
        f.PossuiServ140_004 = true;
    if (Par(s, "140", "002"))
        f.PossuiServ140_002 = true;
    if (Par(s, "140", "001"))
        f.PossuiServ140_001 = true;
    // The general mark of service 140 is set beside the marks of its classifications, so a row of
    // 140 with another classification is still noticed.
    if (Serv(s, "140"))
        f.PossuiServ140 = true;
    if (Par(s, "125", "001"))
        f.PossuiServ125_001 = true;
    if (Serv(s, "142") && Proprio(s))
        f.PossuiServ142Proprio = true;
    if (Par(s, "125", "004"))
        f.PossuiServ125_004 = true;
    if (Par(s, "109", "005"))
        f.PossuiServ109_005 = true;
    if (Par(s, "125", "005"))
        f.PossuiServ125_005 = true;
    if (Serv(s, "167"))
        f.PossuiServ167 = true;

    // Step 4.
    if ((Serv(s, "104") && UmDe(s.cod_class, {"001", "002", "003", "004", "005", "006"}))
        || (Serv(s, "141") && UmDe(s.cod_class, {"001", "002", "003"}))
        || (Serv(s, "123") && UmDe(s.cod_class, {"001", "002", "004", "007", "009", "012"}))
        || Serv(s, "113") || Par(s, "125", "001"))
        f.PossuiServDaLista = true;
    else
        f.PossuiServForaDaLista = true;

    // Step 5.
    if (Par(s, "149", "015")) {
        // The public-system marks split the rows into two groups, and the outsourced mark is
        // independent of that split. Different rows can leave both PossuiServ149_015Wux and
        // PossuiServ149_015NaoWux true.
        f.PossuiServ149_015 = true;
        if (Wux(s))
            f.PossuiServ149_015Wux = true;
        else
            f.PossuiServ149_015NaoWux = true;
        if (Terceiro(s))
            f.PossuiServ149_015Terceiro = true;
    }

    // Steps 6 and 7.
    if (Par(s, "123", "007"))
        f.PossuiServ123_007 = true;
    if (Serv(s, "141"))
        f.PossuiServ141 = true;
    if (Par(s, "115", "001"))
        f.PossuiServ115_001 = true;
    // Service 115/003 is accepted for type 05 or for the pairs 07001 and 07005. TipoSubtipo
    // carries the pair of the last sub-type row, so that row decides.
    if (Par(s, "115", "003") && tipo != QLatin1String("05") && f.TipoSubtipo != QLatin1String("07001")
        && f.TipoSubtipo != QLatin1String("07005"))
        Critica(c, kServicos, QStringLiteral("0903"), s.DescricaoServico);

    // Step 8.
    if (Par(s, "131", "004"))
        f.PossuiServ131_004 = true;
    if (Par(s, "123", "012"))
        f.PossuiServ123_012 = true;
    if (Par(s, "115", "004"))
        f.PossuiServ115_004 = true;
    if (Par(s, "115", "005"))
        f.PossuiServ115_005 = true;
    if (Par(s, "115", "006"))
        f.PossuiServ115_006 = true;
    if (Par(s, "115", "007"))
        f.PossuiServ115_007 = true;
    if (Par(s, "115", "008"))
        f.PossuiServ115_008 = true;
    if (Par(s, "135", "003"))
        f.PossuiServ135_003 = true;
    if (Par(s, "135", "006"))
        f.PossuiServ135_006 = true;
    if (Par(s, "135", "007"))
        f.PossuiServ135_007 = true;
    if (Par(s, "135", "008"))
        f.PossuiServ135_008 = true;
    if (Par(s, "135", "009"))
        f.PossuiServ135_009 = true;
    if (Par(s, "108", "003"))
        f.PossuiServ108_003 = true;
    if (Par(s, "165", "001"))
        f.PossuiServ165_001 = true;
    if (Par(s, "165", "007"))
        f.PossuiServ165_007 = true;

    // Step 9: classifications to be removed.
    if (Par(s, "135", "006"))
        Critica(c, kServicos, QStringLiteral("0979"), ServClass(s));
    if (Par(s, "156", "001"))
        Critica(c, kServicos, QStringLiteral("0980"), ServClass(s));
    if (Par(s, "108", "002"))
        Critica(c, kServicos, QStringLiteral("1032"), ServClass(s));
    if (Par(s, "156", "002"))
        Critica(c, kServicos, QStringLiteral("0981"), ServClass(s));

    // Step 10.
    if (Serv(s, "141") && OcorreEm(s.cod_class, "001-002-003"))
        f.PossuiServ141_001a003 = true;
    else
        f.PossuiServNao141_001a003 = true;
    // Each row sets one mark of this pair, so rows of 104/001 and 122/003 together leave both
    // true. The negative mark says that something else is given too, not that service 104 is
    // absent.
    if (Serv(s, "104") && OcorreEm(s.cod_class, "001-002-005"))
        f.PossuiServ104_001_002_005 = true;
    else
        f.PossuiServNao104_001_002_005 = true;

    // Step 11.
    bool TFatosEstab::*const servico101[] = {
        &TFatosEstab::PossuiServ101_001, &TFatosEstab::PossuiServ101_002, &TFatosEstab::PossuiServ101_003,
        &TFatosEstab::PossuiServ101_004, &TFatosEstab::PossuiServ101_005, &TFatosEstab::PossuiServ101_006,
        &TFatosEstab::PossuiServ101_007, &TFatosEstab::PossuiServ101_008, &TFatosEstab::PossuiServ101_009,
        &TFatosEstab::PossuiServ101_010, nullptr,                         &TFatosEstab::PossuiServ101_012,
        &TFatosEstab::PossuiServ101_013, &TFatosEstab::PossuiServ101_014};
    if (Serv(s, "101")) {
        // Index and classification differ by one: index 0 is compared with "001" and index 11 with
        // "012". The null at index 10 keeps the positions aligned, as classification 011 has no
        // mark. The bound 14 must follow the length of the array.
        for (int i = 0; i < 14; ++i) {
            if (servico101[i] && s.cod_class == QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')))
                f.*servico101[i] = true;
        }
    }
    if (Par(s, "152", "002"))
        f.PossuiServ152_002 = true;
    if (Par(s, "102", "002"))
        f.PossuiServ102_002 = true;
    if (Par(s, "102", "003"))
        f.PossuiServ102_003 = true;
    if (Par(s, "159", "001"))
        f.PossuiServ159_001 = true;
    if (Par(s, "159", "002"))
        f.PossuiServ159_002 = true;
    if (Par(s, "113", "003"))
        f.PossuiServ113_003 = true;
    if (Par(s, "113", "004"))
        f.PossuiServ113_004 = true;
    if (Par(s, "113", "005"))
        f.PossuiServ113_005 = true;
    if (Serv(s, "160"))
        f.PossuiServ160 = true;
    if (Par(s, "161", "001"))
        f.PossuiServ161_001 = true;
    if (Par(s, "161", "002"))
        f.PossuiServ161_002 = true;
    if (Par(s, "161", "003"))
        f.PossuiServ161_003 = true;
    if (Serv(s, "166"))
        f.PossuiServ166 = true;

    // Step 12: the establishment is not its own third party.
    if (s.cnpjcpf == c.est.volk)
        Critica(c, kServicos, QStringLiteral("0459"), s.DescricaoServico);

    // Step 13.
    if (Serv(s, "149") && s.cod_class >= QLatin1String("001") && s.cod_class <= QLatin1String("013") && Wux(s))
        f.PossuiServ149Wux = true;

    // This helper and the next can each open and close qryConsulta1, so no result of it may be
    // kept open across these calls.
    ServicoProprio(c, s);
    TerceiroListado(c, s);

    // Step 16.
    if (Par(s, "168", "001"))
        f.PossuiServ168_001 = true;
    // The second mark is narrower: a 168/002 row with cod_caract "2" sets only the first.
    if (Par(s, "168", "002")) {
        f.PossuiServ168_002 = true;
        if (Caract1ou3(s))
            f.PossuiServ168_002Caract1ou3 = true;
    }
    if (Serv(s, "107") && UmDe(s.cod_class, {"001", "002", "003", "007"}))
        f.PossuiServ107_001_002_003_007 = true;
    if (Serv(s, "123") && UmDe(s.cod_class, {"001", "002", "003", "004", "005", "006", "009"}))
        f.PossuiServ123_001a006_009 = true;

    ServicoTerceirizado(c, s);
    // The minimum hours go by reference, since a service-100 row with another classification
    // relies on the value left by an earlier one.
    RequisitoServico100(c, s, horasMinimasServ100);

    // Step 19: services that only the establishment itself may give.
    if (Par(s, "112", "005"))
        f.PossuiServ112_005 = true;
    // Written as not own rather than as outsourced, so a row with blank cod_caract raises the
    // finding as well. The same holds for the checks of 104/005, 101, 141 and 102 below.
    if (Par(s, "104", "004") && !Proprio(s))
        Critica(c, kServicos, QStringLiteral("0023"), s.DescricaoServico);
    if (Par(s, "104", "003"))
        f.PossuiServ104_003 = true;
    if (Par(s, "104", "005") && !Proprio(s))
        Critica(c, kServicos, QStringLiteral("0023"), s.DescricaoServico);
    if (Serv(s, "101") && !Proprio(s))
        Critica(c, kServicos, QStringLiteral("0345"), s.DescricaoServico);
    if (Serv(s, "141") && !Proprio(s))
        Critica(c, kServicos, QStringLiteral("0352"), s.DescricaoServico);
    if (Serv(s, "102") && !Proprio(s))
        Critica(c, kServicos, QStringLiteral("0347"), s.DescricaoServico);

    // Step 20.
    if (Serv(s, "147")) {
        f.PossuiServ147 = true;
        if (E(s.cod_class, "001"))
            f.PossuiServ147_001 = true;
        if (E(s.cod_class, "002"))
            f.PossuiServ147_002 = true;
        if (E(s.cod_class, "003"))
            f.PossuiServ147_003 = true;
        if (E(s.cod_class, "004"))
            f.PossuiServ147_004 = true;
        // Counted before the test, so the first row of service 147 passes and the second and each
        // later one raise 0391.
        ++qtdServ147;
        if (qtdServ147 > 1)
            Critica(c, kServicos, QStringLiteral("0391"), s.DescricaoServico);
        if (!Proprio(s))
            Critica(c, kServicos, QStringLiteral("0349"), s.DescricaoServico);
    }

    // Step 21: services given to the public system's outpatients only.
    if (!SomenteAmbulatorialWux(s)) {
        // These tests are independent, but a row has one service and classification, so at most
        // one of those on service codes applies to it.
        if (Par(s, "125", "001"))
            Critica(c, kServicos, QStringLiteral("0155"), s.DescricaoServico);
        if (Serv(s, "101"))
            Critica(c, kServicos, QStringLiteral("0346"), s.DescricaoServico);
        if (Par(s, "115", "001"))
            Critica(c, kServicos, QStringLiteral("0358"), s.DescricaoServico);
        if (Serv(s, "102"))
            Critica(c, kServicos, QStringLiteral("0348"), s.DescricaoServico);
        if (Serv(s, "147"))
            Critica(c, kServicos, QStringLiteral("0350"), s.DescricaoServico);
        if (Par(s, "125", "005"))
            Critica(c, kServicos, QStringLiteral("0338"), s.DescricaoServico);
        // Looks at the establishment, not the service: for these six pairs, a row of any service
        // that is not purely outpatient for the public system raises 0458 under the
        // establishment's name.
        if (OcorreEm(f.TipoSubtipo, "72001-72002-72003-72004-72005-72006"))
            Critica(c, kServicos, QStringLiteral("0458"), c.est.nome_fanta);
        if (Par(s, "125", "004"))
            Critica(c, kServicos, QStringLiteral("0336"), s.DescricaoServico);
    }

    // Step 22: one service-100 row only.
    if (Serv(s, "100")) {
        // The mark is read before it is set, so it tells whether an earlier row had service 100.
        // Setting it first would raise 0266 on the very first row.
        if (f.PossuiServ100)
            Critica(c, kServicos, QStringLiteral("0266"), s.DescricaoServico);
        f.PossuiServ100 = true;
        if (E(s.cod_class, "001") || E(s.cod_class, "002"))
            f.PossuiServ100_001_002 = true;
        if (E(s.cod_class, "003") || E(s.cod_class, "004"))
            f.PossuiServ100_003_004 = true;
    }

    // Step 23: a service-103 classification other than the one an
    // accreditation in force names.
    if (Serv(s, "101"))
        f.PossuiServ101 = true;
    if (Serv(s, "103")) {
        f.PossuiServ103 = true;
        ++f.QtdServ103;
        if (OcorreEm(s.cod_class, "002-003-004-005-006-009-010-011-012") && Wux(s))
            f.PossuiServ103Wux = true;
        // Ties each classification to the accreditation that names it and to the finding for a
        // mismatch. The accreditation marks must come from SecaoHabilitacoesVigentes before this
        // pass begins.
        const struct {
            const char *classe;
            bool TFatosEstab::*habilitacao;
            const char *codigo;
        } habilitacoes[] = {
            {"002", &TFatosEstab::PossuiHab2704, "0792"}, {"003", &TFatosEstab::PossuiHab2705, "0807"},
            {"004", &TFatosEstab::PossuiHab2706, "0808"}, {"005", &TFatosEstab::PossuiHab2707, "0809"},
            {"006", &TFatosEstab::PossuiHab2708, "0810"}, {"010", &TFatosEstab::PossuiHab2709, "0797"},
            {"009", &TFatosEstab::PossuiHab2710, "0798"},
        };
        for (const auto &h : habilitacoes) {
            // Raised when the accreditation is in force but the row has another classification.
            // With 2704 in force a row of 002 passes and a row of 003 raises 0792; with 2704 and
            // 2705 both in force, each of those rows mismatches one of them.
            if (!E(s.cod_class, h.classe) && f.*h.habilitacao)
                Critica(c, kServicos, QString::fromLatin1(h.codigo), s.DescricaoServico);
        }
    }

    // Step 24.
    if (Par(s, "102", "001"))
        f.PossuiServ102_001 = true;
    if (Par(s, "103", "004"))
        f.PossuiServ103_004 = true;
    if (Par(s, "103", "005"))
        f.PossuiServ103_005 = true;
    if (Par(s, "103", "009"))
        f.PossuiServ103_009 = true;
    if (Par(s, "103", "011"))
        f.PossuiServ103_011 = true;
    if (Par(s, "103", "012"))
        f.PossuiServ103_012 = true;
    if (Par(s, "122", "006"))
        f.PossuiServ122_006 = true;

    // Step 25. (The per-run marks of the (125, 001) and (125, 002) checks
    // of the later sections are never set, so clearing them here changes
    // nothing.)
    if (Par(s, "125", "002")) {
        f.PossuiServ125_002 = true;
        // Any of the four care marks set to "1" on a 125/002 row raises 0143; the finding comes
        // once, however many are set.
        if (E(s.d_amb, "1") || E(s.d_ambwux, "1") || E(s.d_hospwux, "1") || E(s.d_hosp, "1"))
            Critica(c, kServicos, QStringLiteral("0143"), s.DescricaoServico);
    }

    // Step 26.
    const QString codigoClasse = CodMensClassificacaoServico(s.codservico, s.cod_caract);
    // The answer "1" means that there is nothing to raise; any other answer is itself the code of
    // the finding and goes to Critica unchanged.
    if (codigoClasse != QLatin1String("1"))
        Critica(c, kServicos, codigoClasse, s.DescricaoServico);

    Classificacao(c, s);

    // Step 28.
    if (s.cod_caract.trimmed().isEmpty()
        && (!s.d_amb.trimmed().isEmpty() || !s.d_ambwux.trimmed().isEmpty() || !s.d_hosp.trimmed().isEmpty()
            || !s.d_hospwux.trimmed().isEmpty()))
        Critica(c, kServicos, QStringLiteral("0004"), s.DescricaoServico);

    // Step 29: dialysis.
    if (Par(s, "130", "001") && (E(s.d_ambwux, "1") || E(s.d_amb, "1")) && Caract1ou3(s)
        && c.est.Dialise.unidade_id.trimmed().isEmpty())
        Critica(c, kServicos, QStringLiteral("0027"), s.DescricaoServico);
    // Needs the public-system outpatient mark, whereas PossuiServ130_001Caract1ou3 below accepts
    // the same service without it.
    if (Par(s, "130", "001") && E(s.d_ambwux, "1") && Caract1ou3(s))
        f.PossuiServ130_001WuxCaract1ou3 = true;
    if (Caract1ou3(s)) {
        if (Par(s, "130", "001"))
            f.PossuiServ130_001Caract1ou3 = true;
        // Classification 005 counts here under any service, not just under 132.
        if (Serv(s, "132") || E(s.cod_class, "005"))
            f.PossuiServ132OuClass005Caract1ou3 = true;
    }

    // Steps 30 and 31.
    GrupoEquipamento(c, s, kEletroEncef);
    // Service 121/001 is the only group looked up in radiology mode.
    GrupoEquipamento(c, s, kRadio);
    if (OcorreEm(s.codservico, "121-122-123-128-131-140-143-145-146")
        && E(s.cod_class, "000"))
        f.PossuiServClass000 = true;
    for (const TGrupoEquipamento &g : kEquipamentos)
        GrupoEquipamento(c, s, g);

    DocumentoTerceiro(c, s);

    // Steps 33 and 34.
    if (Par(s, "141", "002"))
        f.PossuiServ141_002 = true;
    // Raised for each row of another service, so a type-50 establishment with three such rows gets
    // 1045 three times in this pass.
    if (tipo == QLatin1String("50") && !Serv(s, "141") && !Serv(s, "108"))
        Critica(c, QStringLiteral("Tipo"), QStringLiteral("1045"), c.est.nome_fanta);
    // Read after the last row by SecaoTipo50SemServico; within this function it has no effect.
    if (Serv(s, "141") || Serv(s, "108"))
        f.PossuiServ141ou108 = true;
}

} // namespace

// Runs the whole list through RegrasServico in the order of the rows, which matters for the
// repeated services 100 and 147 and for the minimum hours.
void SecaoServicosEspecializados(TContextoEstab &c)
{
    ZeraProgressoLoop(c);
    MaximoProgressoLoop(c, c.est.ServicosEspecializados.size() - 1);
    // Both values live outside the loop so that they carry over between rows, and inside the
    // function so that each run starts again from zero.
    int qtdServ147 = 0;
    int horasMinimasServ100 = 0;
    // Iterating over a const view keeps the Qt container from detaching, that is, from copying
    // shared data just to be read.
    for (const TSrvEspecializado &s : std::as_const(c.est.ServicosEspecializados)) {
        PassoProgressoLoop(c);
        RegrasServico(c, s, qtdServ147, horasMinimasServ100);
    }
}

// Covers what a check row by row cannot see: a type-50 establishment without any service row never
// enters RegrasServico, yet gets 1045 here. It must run after SecaoServicosEspecializados,
// otherwise PossuiServ141ou108 would not have been filled.
void SecaoTipo50SemServico(TContextoEstab &c)
{
    if (c.est.tp_unid_id == QLatin1String("50") && !c.f.PossuiServ141ou108)
        Critica(c, QStringLiteral("Tipo"), QStringLiteral("1045"), c.est.nome_fanta);
}
