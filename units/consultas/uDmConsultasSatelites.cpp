// The list loaders of the establishment being loaded: attendance, programme
// management, installations, support and specialised services, committees,
// equipment, waste, beds, cooperatives, bank accounts, IT infrastructure,
// therapeutic residences, complementary addresses, villages, habilitations,
// contractual rules, incentives, management goals, adhesions and sub-types,
// and the three services an establishment has at most once with the
// services they refer to third parties.
//
// Each list was given its length by the counts of the whole-establishment
// loader; a loader fills those elements in query order and never changes the
// length. The reference tables (nprax...) are joined outer, on their whole
// key: a satellite row whose code is missing from its reference table, or
// whose code is null, is still read, with empty descriptions. An inner join
// would leave the element empty, and the save, which empties and rewrites
// every satellite table from the record, would then lose the row. A join on
// part of a reference key could repeat a row and push the last rows out of
// the preset list, with the same loss.
//
// The statements are constant texts with the establishment key as the
// parameter unidade_id and, in the history consultation, the competence
// clause with its bound competence; Comando keeps each one prepared, so a
// report that loads establishment after establishment prepares each text
// once. They run inside the caller's read transaction through the
// components the module's loaders use (qryConsultaRl1, the sub-type look-up
// qryConsultaRl2), which the history switch re-binds to the history
// database, where every table read here has its copy.
#include "uDmConsultas.h"

#include "uDmConsultasAbertura.h"

#include "uCampos.h"
#include "uLogErro.h"

namespace {

using consultas::Fecha;

// The statement of a satellite list: the selection with its where condition
// on the establishment key, the competence clause of the mode, the order.
QString TextoSatelite(const TdmConsultas &c, const char *selecao, int modo, const char *ordem)
{
    QString sql = QLatin1String(selecao) + c.FiltroCompetenciaHistorico(modo);
    if (ordem && *ordem)
        sql += QLatin1String(" order by ") + QLatin1String(ordem);
    return sql;
}

// Opens the statement on qryConsultaRl1 for the current establishment.
db::Query &AbreSatelite(TdmConsultas &c, const QString &sql)
{
    db::Query &q = c.Comando(c.qryConsultaRl1, sql);
    q.setText(QStringLiteral("unidade_id"), c.Estabelecimento.unidade_id);
    c.AtribuiCompetenciaHistorico(q);
    q.open();
    return q;
}

// The common loader: nothing without a key or a preset length; otherwise the
// rows fill the elements in order through one working record, which is not
// emptied between rows (each reader writes the fields it owns). Rows beyond
// the list are not read; elements beyond the rows stay empty.
template <class T>
void CarregaLista(TdmConsultas &c, QList<T> &lista, const char *selecao, int modo, const char *ordem,
                  void (TdmConsultas::*le)(const TCampos &, T &))
{
    if (c.Estabelecimento.unidade_id.isEmpty() || lista.isEmpty())
        return;
    db::Query &q = AbreSatelite(c, TextoSatelite(c, selecao, modo, ordem));
    Fecha fecha(q);
    const TCampos dados(q);
    T trabalho;
    for (qsizetype i = 0; i < lista.size() && !q.eof(); ++i) {
        (c.*le)(dados, trabalho);
        lista[i] = trabalho;
        q.next();
    }
}

constexpr char kAtendimentos[] =
    "select a.*, b.descricao as dsAtPrest, c.descricao as dsConvenio from lprax006 a "
    "left join nprax004 b on b.codatprest = a.codatprest "
    "left join nprax003 c on c.cod_conven = a.cod_conven "
    "where a.unidade_id = :unidade_id";

constexpr char kGestoes[] =
    "select a.*, b.descricao, b.tp_prog from lprax007 a "
    "left join nprax012 b on b.cod_prog = a.cod_prog "
    "where a.unidade_id = :unidade_id";

constexpr char kInstalacoes[] =
    "select b.*, c.ind_tpinst, c.descricao, c.codsubtipo from lprax015 b "
    "left join nprax021 c on c.cod_instal = b.cod_instal "
    "where b.unidade_id = :unidade_id";

constexpr char kSubTipoInstalacao[] = "select descricao from nprax020 where codsubtipo = :codsubtipo";

constexpr char kServicosApoio[] =
    "select b.*, c.descricao from lprax009 b "
    "left join nprax015 c on c.codservico = b.codservico "
    "where b.unidade_id = :unidade_id";

constexpr char kServicosEspecializados[] =
    "select distinct a.*, b.descricao as dsServico from lprax032 a "
    "left join nprax019 b on b.codservico = a.codservico "
    "where a.unidade_id = :unidade_id";

constexpr char kComissoes[] =
    "select b.*, c.descricao from lprax014 b "
    "left join nprax017 c on c.cod_comis = b.cod_comis "
    "where b.unidade_id = :unidade_id";

// nprax023 is keyed by the code and its type together.
constexpr char kEquipamentos[] =
    "select b.*, c.descricao as dsEquipamento, d.descricao as dsTpEquipamento from lprax020 b "
    "left join nprax023 c on c.cod_equip = b.cod_equip and c.codtpequip = b.codtpequip "
    "left join nprax025 d on d.codtpequip = b.codtpequip "
    "where b.unidade_id = :unidade_id";

constexpr char kRejeitos[] =
    "select b.*, c.descricao from lprax008 b "
    "left join nprax014 c on c.codrejeito = b.codrejeito "
    "where b.unidade_id = :unidade_id";

// The bed types are the attributes of indicator '006' of nprax028.
constexpr char kLeitos[] =
    "select a.*, b.desc_leito, c.desc_atrib from lprax002 a "
    "left join nprax001 b on b.cod_leito = a.cod_leito "
    "left join nprax028 c on c.cod_atrib = a.codtpleito and c.cod_ind = '006' "
    "where a.unidade_id = :unidade_id";

constexpr char kCooperativas[] =
    "select a.*, b.descricao as dsCbo from lprax034 a "
    "left join nprax026 b on b.cod_cbo = a.cbo "
    "where a.unidade_id = :unidade_id";

constexpr char kContasCorrentes[] = "select a.* from lprax058 a where a.unidade_id = :unidade_id";

constexpr char kInfraEstrutura[] = "select a.* from lprax069 a where a.unidade_id = :unidade_id";

// The responsible professional is a registry row with its own versions: the
// clause covers the residence and the professional.
constexpr char kResidencias[] =
    "select a.*, b.descricao, c.nome_prof, c.cpf_prof, c.cod_cns, c.no_email, c.telefone from lprax039 a "
    "left join nprax026 b on b.cod_cbo = a.cod_cbo "
    "join lprax018 c on c.prof_id = a.prof_id "
    "where a.unidade_id = :unidade_id";

constexpr char kEnderecos[] = "select a.* from lprax056 a where a.unidade_id = :unidade_id";

constexpr char kAldeias[] = "select a.* from lprax065 a where a.unidade_id = :unidade_id";

constexpr char kHabilitacoes[] =
    "select a.*, b.ds_habilitacao, b.tp_habilitacao, b.vigencia_ini, b.vigencia_fim from lprax045 a "
    "left join nprax051 b on b.cd_habilitacao = a.co_habilitacao "
    "where a.unidade_id = :unidade_id";

constexpr char kRegras[] =
    "select a.*, b.ds_regra, b.tp_regra, b.vigencia_ini, b.vigencia_fim from lprax046 a "
    "left join nprax052 b on b.cd_regra = a.co_regra "
    "where a.unidade_id = :unidade_id";

constexpr char kIncentivos81[] =
    "select a.*, b.ds_IntegraWux, b.tp_IntegraWux, b.vigencia_ini, b.vigencia_fim from lprax053 a "
    "left join nprax059 b on b.cd_IntegraWux = a.co_integrawux "
    "where a.unidade_id = :unidade_id and a.co_integrawux like '81%'";

constexpr char kIncentivos82[] =
    "select a.*, b.ds_IntegraWux, b.tp_IntegraWux, b.vigencia_ini, b.vigencia_fim from lprax053 a "
    "left join nprax059 b on b.cd_IntegraWux = a.co_integrawux "
    "where a.unidade_id = :unidade_id and a.co_integrawux like '82%'";

constexpr char kGestoesMetas[] =
    "select a.*, b.ds_gestao, b.tp_gestao, b.vigencia_ini, b.vigencia_fim from lprax051 a "
    "left join nprax054 b on b.cd_gestao = a.co_gestao "
    "where a.unidade_id = :unidade_id";

constexpr char kAdesoes[] =
    "select a.*, b.ds_adesao, b.tp_adesao from lprax072 a "
    "left join nprax069 b on b.co_adesao = a.co_adesao "
    "where a.unidade_id = :unidade_id";

constexpr char kSubTipos[] =
    "select a.*, b.ds_subtipo from lprax052 a "
    "left join nprax055 b on b.tp_unid_id = a.tp_unid_id and b.cd_subtipo = a.cd_subtipo "
    "where a.unidade_id = :unidade_id";

constexpr char kReferenciados[] =
    "select a.*, b.descricao, c.Nome_Mun from lprax019 a "
    "left join nprax022 b on b.codservcom = a.codservcom and b.indservcom = a.indservcom "
    "left join nprax005 c on c.cod_mun = a.cod_mun "
    "where a.unidade_id = :unidade_id and a.indservcom = :indservcom";

// A service the establishment has at most once (lprax013, lprax027,
// lprax012) and the services it refers to third parties (lprax019 rows of
// its code). Without the service row the service record stays empty and the
// referenced services stay counted but empty. With `trapped`, a failure
// while reading the service row is logged and empties the current key (the
// caller then sees no establishment).
template <class S>
void CarregaServico(TdmConsultas &c, const char *selecao, S &servico, void (TdmConsultas::*le)(const TCampos &, S &),
                    QList<TSrvReferenciado> &referenciados, const char *indServCom, const char *rotina,
                    bool trapped)
{
    bool presente = false;
    if (!c.Estabelecimento.unidade_id.isEmpty()) {
        db::Query &q = AbreSatelite(c, TextoSatelite(c, selecao, 1, nullptr));
        Fecha fecha(q);
        if (!q.eof()) {
            if (trapped) {
                try {
                    S trabalho;
                    (c.*le)(TCampos(q), trabalho);
                    servico = trabalho;
                    presente = true;
                } catch (const std::exception &e) {
                    const db::Error *erro = dynamic_cast<const db::Error *>(&e);
                    GravaLogErro(QStringLiteral("uDmConsultas - %1 - 001 - %2")
                                     .arg(QLatin1String(rotina),
                                          erro ? erro->message() : QString::fromLocal8Bit(e.what())));
                    c.Estabelecimento.unidade_id.clear();
                }
            } else {
                S trabalho;
                (c.*le)(TCampos(q), trabalho);
                servico = trabalho;
                presente = true;
            }
        }
    }
    if (c.Estabelecimento.unidade_id.isEmpty() || !presente || referenciados.isEmpty())
        return;
    db::Query &q = c.Comando(c.qryConsultaRl1, TextoSatelite(c, kReferenciados, 1, "b.descricao"));
    q.setText(QStringLiteral("unidade_id"), c.Estabelecimento.unidade_id);
    q.setText(QStringLiteral("indservcom"), QLatin1String(indServCom));
    c.AtribuiCompetenciaHistorico(q);
    q.open();
    Fecha fecha(q);
    const TCampos dados(q);
    TSrvReferenciado trabalho;
    for (qsizetype i = 0; i < referenciados.size() && !q.eof(); ++i) {
        c.LeServicoReferenciado(dados, trabalho);
        referenciados[i] = trabalho;
        q.next();
    }
}

} // namespace

void TdmConsultas::CarregaAtendimentosPrestados()
{
    CarregaLista(*this, Estabelecimento.AtendimentosPrestados, kAtendimentos, 1, "a.CodAtPrest, a.Cod_Conven",
                 &TdmConsultas::LeAtendimentoPrestado);
}

void TdmConsultas::CarregaGestoes()
{
    CarregaLista(*this, Estabelecimento.Gestoes, kGestoes, 1, "a.Ind_EstMun, a.Cod_Prog", &TdmConsultas::LeGestao);
}

void TdmConsultas::CarregaInstalacoesFisicas()
{
    QList<TInstFisAssist> &lista = Estabelecimento.InstalacoesFisicas;
    if (Estabelecimento.unidade_id.isEmpty() || lista.isEmpty())
        return;
    // The history consultation restricts the installation rows (alias b),
    // never the reference table.
    db::Query &q = AbreSatelite(*this, TextoSatelite(*this, kInstalacoes, 5, "c.Ind_TpInst, c.descricao"));
    Fecha fecha(q);
    const TCampos dados(q);
    db::Query &subTipo = Comando(qryConsultaRl2, QLatin1String(kSubTipoInstalacao));
    TInstFisAssist trabalho;
    for (qsizetype i = 0; i < lista.size() && !q.eof(); ++i) {
        LeInstalacaoFisica(dados, trabalho);
        lista[i] = trabalho;
        // The sub-type's name, as the table gives it (none without a code:
        // an installation missing from its reference table has none).
        if (!trabalho.codSubTipo.isEmpty()) {
            subTipo.setText(QStringLiteral("codsubtipo"), trabalho.codSubTipo);
            subTipo.open();
            Fecha fechaSubTipo(subTipo);
            if (!subTipo.eof())
                lista[i].DescricaoSubTipo = subTipo.asString(0);
        }
        q.next();
    }
}

void TdmConsultas::CarregaServicosApoio()
{
    CarregaLista(*this, Estabelecimento.ServicosApoio, kServicosApoio, 5, "c.descricao",
                 &TdmConsultas::LeServicoApoio);
}

void TdmConsultas::CarregaServicosEspecializados()
{
    CarregaLista(*this, Estabelecimento.ServicosEspecializados, kServicosEspecializados, 1, "a.codservico",
                 &TdmConsultas::LeServicoEspecializado);
}

void TdmConsultas::CarregaComissoes()
{
    CarregaLista(*this, Estabelecimento.Comissoes, kComissoes, 5, "c.descricao", &TdmConsultas::LeComissao);
}

void TdmConsultas::CarregaEquipamentos()
{
    CarregaLista(*this, Estabelecimento.Equipamentos, kEquipamentos, 5, "b.codTpEquip, c.descricao",
                 &TdmConsultas::LeEquipamento);
}

void TdmConsultas::CarregaRejeitos()
{
    CarregaLista(*this, Estabelecimento.Rejeitos, kRejeitos, 5, "c.descricao", &TdmConsultas::LeRejeito);
}

void TdmConsultas::CarregaLeitos()
{
    CarregaLista(*this, Estabelecimento.Leitos, kLeitos, 1, "a.codtpleito, b.desc_leito", &TdmConsultas::LeLeito);
}

void TdmConsultas::CarregaCooperativas()
{
    CarregaLista(*this, Estabelecimento.Cooperativas, kCooperativas, 1, nullptr, &TdmConsultas::LeCooperativa);
}

void TdmConsultas::CarregaContasCorrentes()
{
    CarregaLista(*this, Estabelecimento.ContasCorrentes, kContasCorrentes, 1, nullptr,
                 &TdmConsultas::LeContaCorrente);
}

void TdmConsultas::CarregaInfraEstrutura()
{
    CarregaLista(*this, Estabelecimento.InfraEstrutura, kInfraEstrutura, 1, nullptr,
                 &TdmConsultas::LeInfraEstrutura);
}

void TdmConsultas::CarregaResidenciasTerapeuticas()
{
    CarregaLista(*this, Estabelecimento.ResidenciasTerapeuticas, kResidencias, 3, "a.nm_referencia",
                 &TdmConsultas::LeResidenciaTerapeutica);
}

void TdmConsultas::CarregaEnderecosComplementares()
{
    CarregaLista(*this, Estabelecimento.EnderecosComplementares, kEnderecos, 1, "a.identificacao",
                 &TdmConsultas::LeEnderecoComplementar);
}

void TdmConsultas::CarregaAldeiasPoloBase()
{
    CarregaLista(*this, Estabelecimento.AldeiasPoloBase, kAldeias, 1, nullptr, &TdmConsultas::LeAldeiaPoloBase);
}

void TdmConsultas::CarregaHabilitacoes()
{
    CarregaLista(*this, Estabelecimento.Habilitacoes, kHabilitacoes, 1, nullptr, &TdmConsultas::LeHabilitacao);
}

void TdmConsultas::CarregaRegrasContratuais()
{
    CarregaLista(*this, Estabelecimento.RegrasContratuais, kRegras, 1, nullptr, &TdmConsultas::LeRegraContratual);
}

void TdmConsultas::CarregaIncentivos81()
{
    CarregaLista(*this, Estabelecimento.Incentivos81, kIncentivos81, 1, nullptr, &TdmConsultas::LeIncentivo);
}

void TdmConsultas::CarregaIncentivos82()
{
    CarregaLista(*this, Estabelecimento.Incentivos82, kIncentivos82, 1, nullptr, &TdmConsultas::LeIncentivo);
}

void TdmConsultas::CarregaGestoesMetas()
{
    CarregaLista(*this, Estabelecimento.GestoesMetas, kGestoesMetas, 1, nullptr, &TdmConsultas::LeGestaoMetas);
}

void TdmConsultas::CarregaAdesoes()
{
    CarregaLista(*this, Estabelecimento.Adesoes, kAdesoes, 1, nullptr, &TdmConsultas::LeAdesao);
}

void TdmConsultas::CarregaSubTiposUnidade()
{
    CarregaLista(*this, Estabelecimento.SubTiposUnidade, kSubTipos, 1, nullptr, &TdmConsultas::LeSubTipoUnidade);
}

void TdmConsultas::CarregaQuimioterapia()
{
    CarregaServico(*this, "select a.* from lprax013 a where a.unidade_id = :unidade_id", Estabelecimento.Quimioterapia,
                   &TdmConsultas::LeQuimioterapia, Estabelecimento.SrvReferenciadosQuimio, "2",
                   "CarregaQuimioterapia", true);
}

void TdmConsultas::CarregaHemoterapia()
{
    CarregaServico(*this, "select a.* from lprax027 a where a.unidade_id = :unidade_id", Estabelecimento.Hemoterapia,
                   &TdmConsultas::LeHemoterapia, Estabelecimento.SrvReferenciadosHemo, "3", "CarregaHemoterapia",
                   false);
}

void TdmConsultas::CarregaDialise()
{
    CarregaServico(*this, "select a.* from lprax012 a where a.unidade_id = :unidade_id", Estabelecimento.Dialise,
                   &TdmConsultas::LeDialise, Estabelecimento.SrvReferenciadosDialise, "1", "CarregaDialise", false);
}
