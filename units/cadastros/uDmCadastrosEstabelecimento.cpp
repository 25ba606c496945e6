// The save of a whole establishment: its lprax004 row and every satellite
// table, inserted, rewritten (also under a new key) or deleted in one update
// transaction, with the history journal of what the user removed.
#include "uDmCadastros.h"

#include "uDmCadastrosEscrita.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uSeloRegistro.h"

#include <QDate>

namespace {

using M = Marca;
using ES = TEstabelecimento;

#define C(col, marca, campo) CampoEscrita<ES>{col, marca, &ES::campo}
#define K(col, marca) CampoEscrita<ES>{col, marca, nullptr}

// The 73 columns of the establishment row, in the order of the statement.
const std::vector<CampoEscrita<ES>> kColunasLprax004 = {
    C("unidade_id", M::Texto, unidade_id), C("volk", M::Texto, volk), C("cnpj_mant", M::Texto, cnpj_mant),
    C("pfpj_ind", M::Texto, pfpj_ind), C("cod_zoqwux", M::Texto, cod_zoqwux), C("nivel_dep", M::Texto, nivel_dep),
    C("r_social", M::Acentos, r_social), C("nome_fanta", M::Acentos, nome_fanta),
    C("logradouro", M::Acentos, logradouro), C("numero", M::Acentos, numero),
    C("complement", M::Acentos, complement), C("bairro", M::Acentos, bairro), C("cod_cep", M::Texto, cod_cep),
    C("reg_saude", M::Acentos, reg_saude), C("micro_reg", M::Acentos, micro_reg),
    C("dist_sanit", M::Acentos, dist_sanit), C("dist_admin", M::Acentos, dist_admin),
    C("telefone", M::Acentos, telefone), C("fax", M::Acentos, fax), C("e_mail", M::Acentos, e_mail),
    C("no_url", M::Acentos, no_url), C("cpf", M::Texto, cpf), C("cnpj", M::Texto, cnpj),
    C("cod_esfadm", M::Texto, cod_esfadm), C("cod_ativ", M::Texto, cod_ativ), C("reten_trib", M::Texto, reten_trib),
    C("cod_natorg", M::Texto, cod_natorg), C("cod_client", M::Texto, cod_client),
    C("num_alvara", M::Acentos, num_alvara), C("data_exped", M::DataValida, data_exped),
    C("dt_val_lic_sani", M::DataValida, dt_val_lic_sani), C("tp_lic_sani", M::Texto, tp_lic_sani),
    C("ind_orgexp", M::Texto, ind_orgexp), C("tp_unid_id", M::Texto, tp_unid_id),
    C("cod_turnat", M::Texto, cod_turnat), C("codnivhier", M::Texto, codnivhier),
    C("ind_avalia", M::Texto, ind_avalia), C("ind_clasav", M::Texto, ind_clasav),
    C("ind_uniesp", M::Texto, ind_uniesp), C("indvincwux", M::Texto, indvincwux),
    C("d_tercqaj", M::Texto, d_tercqaj), C("sigestgest", M::Texto, sigestgest),
    C("codmungest", M::Texto, codmungest), K("status", M::Um), K("statusmov", M::Um), K("statusequp", M::Um),
    K("statusconj", M::Um), K("statusdial", M::Um), K("statusqmr", M::Um), K("statushem", M::Um),
    K("statusleit", M::Um), K("statuspns", M::Um), C("CpfDiretorClinico", M::Texto, CpfDiretorClinico),
    C("RegDiretorClinico", M::Texto, RegDiretorClinico), C("StAvaliacaoPNass", M::Texto, StAvaliacaoPNass),
    C("DtAvaliacaoPNass", M::DataValida, DtAvaliacaoPNass), C("DtAcreditacao", M::DataValida, DtAcreditacao),
    C("Fl_Adesao_Filantrop", M::Texto, Fl_Adesao_Filantrop), C("cd_comp_inicial", M::Texto, cd_comp_inicial),
    C("cd_comp_final", M::Texto, cd_comp_final), C("cd_motivo_desab", M::Texto, cd_motivo_desab),
    C("nu_latitude", M::Texto, nu_latitude), C("nu_longitude", M::Texto, nu_longitude),
    C("dt_atu_geo", M::Texto, dt_atu_geo), C("no_usuario_geo", M::Texto, no_usuario_geo),
    C("co_natureza_jur", M::Texto, co_natureza_jur),
    C("st_volkgerado_transmissor", M::Texto, st_volkgerado_transmissor),
    C("tp_estab_sempre_aberto", M::Texto, tp_estab_sempre_aberto), C("data_atu", M::DataLida, data_atu),
    C("usuario", M::Texto, usuario), K("dt_validacao", M::Agora),
    // Saving releases the in-use mark, user and station.
    K("NmUsuarioEmUso", M::Nulo), K("EstacaoEmUso", M::Nulo)};

#undef C
#undef K

const TabelaEscrita<ES> kInsereLprax004{"lprax004", "uDmCadastros 001 ", kColunasLprax004, false};
const TabelaEscrita<ES> kAtualizaLprax004{"lprax004", "uDmCadastros 001 ", kColunasLprax004, true};

// Every element of the list under the key, through the writer, while all succeed.
template <class T, class F> bool GravaLista(QList<T> &lista, const QString &chave, F grava)
{
    for (T &elemento : lista) {
        elemento.unidade_id = chave;
        if (!grava(elemento))
            return false;
    }
    return true;
}

} // namespace

std::span<const char *const> TDmCadastros::TabelasEsvaziadas()
{
    // The same list as the stamp of a loaded establishment covers.
    return TabelasReescritas("lprax004");
}

QString TDmCadastros::CompetenciaAtual()
{
    // The latest competence, as the query layer reads it, but inside the
    // save's update transaction: a save is one transaction and begins no
    // read of its own.
    try {
        db::Query &q = comando(QStringLiteral("select competencia, dt_geracao from volkhist order by 1 desc"));
        q.open();
        const QString competencia = q.eof() ? QString() : q.asString(QStringLiteral("competencia")).trimmed();
        q.close();
        return competencia;
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmCadastros - CompetenciaAtual - 001 - ") + e.message());
    }
    return QString();
}

bool TDmCadastros::EsvaziaSatelites(const QString &unidade_id)
{
    for (const char *tabela : TabelasEsvaziadas())
        if (!dmMov->ExcluiInfoTabela(QString::fromLatin1(tabela), unidade_id, false))
            return false;
    return true;
}

bool TDmCadastros::GravaSatelites(TEstabelecimento &e, const QString &chaveAnterior)
{
    const QString &k = e.unidade_id;
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    bool ok = GravaLista(e.AtendimentosPrestados, k, [this](auto &x) { return GravaInfoAtendPrestado(x); })
              && GravaLista(e.Gestoes, k, [this](auto &x) { return GravaInfoGestao(x); })
              && GravaLista(e.ContasCorrentes, k, [this](auto &x) { return GravaInfoContaCorrente(x); })
              && GravaLista(e.InfraEstrutura, k, [this](auto &x) { return GravaInfoInfraEstrutura(x); })
              && GravaLista(e.RepresentantesLegais, k, [this](auto &x) { return GravaInfoRepresentanteLegal(x); })
              && GravaLista(e.InstalacoesFisicas, k, [this](auto &x) { return GravaInfoInstFisAssist(x); })
              && GravaLista(e.ServicosApoio, k, [this](auto &x) { return GravaInfoSrvApoio(x); });
    if (!ok)
        return false;
    // The professional save fills the list anew for the services it checks.
    ListaUnidadeId->clear();
    ok = GravaLista(e.ServicosEspecializados, k, [this, &hoje](auto &x) {
             x.data_atu = hoje;
             return GravaInfoSrvEsp(x);
         })
         && GravaLista(e.Comissoes, k, [this](auto &x) { return GravaInfoComissao(x); })
         && GravaLista(e.Equipamentos, k, [this](auto &x) { return GravaInfoEquipamento(x); })
         && GravaLista(e.Rejeitos, k, [this](auto &x) { return GravaInfoRejeito(x); })
         && GravaLista(e.Leitos, k, [this](auto &x) { return GravaInfoLeito(x); })
         && GravaLista(e.Cooperativas, k, [this](auto &x) { return GravaInfoCooperativa(x); });
    if (!ok)
        return false;

    // A service module is written with its referenced services only when it
    // has content; a blank module writes neither.
    const auto srvRef = [this, &k](QList<TSrvReferenciado> &lista) {
        return GravaLista(lista, k, [this](auto &x) { return GravaInfoSrvRef(x); });
    };
    if (TemDadosDialise(e.Dialise)) {
        e.Dialise.unidade_id = k;
        if (!GravaInfoDialise(e.Dialise) || !srvRef(e.SrvReferenciadosDialise))
            return false;
    }
    if (TemDadosQuimioterapia(e.Quimioterapia)) {
        e.Quimioterapia.unidade_id = k;
        if (!GravaInfoQuimioRadio(e.Quimioterapia) || !srvRef(e.SrvReferenciadosQuimio))
            return false;
    }
    if (TemDadosHemoterapia(e.Hemoterapia)) {
        e.Hemoterapia.unidade_id = k;
        if (!GravaInfoHemoterapia(e.Hemoterapia) || !srvRef(e.SrvReferenciadosHemo))
            return false;
    }

    // The regional units of a module are stored under the establishment's
    // key like the module itself, also after a key change.
    for (TAtencaoPsicossocial &a : e.AtencaoPsicossocial)
        for (TUnidRegional_Aten_Psico &u : a.UnidadesRegionais)
            u.unidade_id = k;
    for (TRegimeResidencial &r : e.RegimeResidencial)
        for (TUnidRegional_RegimeResid &u : r.UnidadesRegionais)
            u.unidade_id = k;

    ok = GravaLista(e.ResidenciasTerapeuticas, k, [this](auto &x) { return GravaInfoResidenciaTerapeutica(x); })
         && GravaLista(e.ProfResTerap, k, [this](auto &x) { return GravaInfoProfResTerap(x); })
         && GravaLista(e.UnidadesAcolhimento, k, [this](auto &x) { return GravaInfoUnidadeAcolhimento(x); })
         && GravaLista(e.UnidRegionaisAcolhimento, k,
                       [this](auto &x) { return GravaInfoUnidRegionalAcolhimento(x); })
         && GravaLista(e.AtencaoPsicossocial, k, [this](auto &x) { return GravaInfoAtencaoPsicossocial(x); })
         && GravaLista(e.RegimeResidencial, k, [this](auto &x) { return GravaInfoRegimeResidencial(x); })
         && GravaLista(e.Contratos, k, [this](auto &x) { return GravaInfoContrato(x); })
         && GravaLista(e.EnderecosComplementares, k,
                       [this](auto &x) { return GravaInfoEnderecoComplementar(x); })
         && GravaLista(e.OrganizacoesParceiras, k, [this](auto &x) { return GravaInfoOrganizacaoParceira(x); })
         && GravaLista(e.PontosTelessaude, k, [this](auto &x) { return GravaInfoPontoTelessaude(x); })
         && GravaLista(e.AldeiasPoloBase, k, [this](auto &x) { return GravaInfoAldeiaPoloBase(x); })
         && GravaLista(e.RegrasContratuais, k, [this](auto &x) { return GravaInfoRegraContratual(x); })
         && GravaLista(e.Incentivos81, k, [this](auto &x) { return GravaInfoIncentivo(x); })
         && GravaLista(e.Incentivos82, k, [this](auto &x) { return GravaInfoIncentivo(x); })
         && GravaLista(e.GestoesMetas, k, [this](auto &x) { return GravaInfoGestaoMetas(x); })
         && GravaLista(e.Habilitacoes, k, [this](auto &x) { return GravaInfoHabilitacao(x); })
         && GravaLista(e.Adesoes, k, [this](auto &x) { return GravaInfoAdesao(x); })
         && GravaLista(e.SubTiposUnidade, k, [this](auto &x) { return GravaInfoSubTipoUnidade(x); });
    if (!ok)
        return false;

    // A regulation centre's bases take the sub-type of the establishment.
    const QString subtipo = e.SubTiposUnidade.isEmpty() ? QString() : e.SubTiposUnidade.last().cd_subtipo;
    ok = GravaLista(e.CentraisRegulacao, k, [this, &subtipo](auto &x) {
             x.cd_subtipo = subtipo;
             return GravaInfoCentralRegulacao(x);
         })
         && GravaLista(e.Samu, k, [this, &chaveAnterior](auto &x) {
                // A unit of this establishment's own regulation centre
                // follows the centre's new key, which the rename gave the
                // rows the rewrite replaces.
                if (!chaveAnterior.isEmpty() && x.unidade_id_central.trimmed() == chaveAnterior)
                    x.unidade_id_central = x.unidade_id;
                return GravaInfoSamu(x);
            })
         && GravaLista(e.Avaliacoes, k, [this](auto &x) { return GravaInfoAvaliacao(x); })
         && GravaLista(e.HorariosFuncionamento, k, [this](auto &x) { return GravaInfoHorarioFuncionamento(x); });
    return ok;
}

bool TDmCadastros::EstabelecimentoEmUsoPorOutro(const QString &unidadeId, const QString &volk,
                                                const QString &usuario)
{
    // The rows are locked as they are read: a station that tries to mark
    // them before this save ends is refused at once (its mark fails), and
    // this save never rewrites a row whose mark it did not see. A row
    // another station is writing at this moment fails the read, and the
    // save with it.
    const QString estacao = ChaveEstacao(QStringLiteral("C"));
    db::Query *consulta = nullptr;
    try {
        db::Query &q = comando(volk.isEmpty()
                                   ? QStringLiteral("select NmUsuarioEmUso, EstacaoEmUso from lprax004 "
                                                    "where unidade_id = :unidade_id with lock")
                                   : QStringLiteral("select NmUsuarioEmUso, EstacaoEmUso from lprax004 "
                                                    "where unidade_id = :unidade_id or volk = :volk with lock"));
        consulta = &q;
        q.setText(QStringLiteral("unidade_id"), unidadeId);
        if (!volk.isEmpty())
            q.setText(QStringLiteral("volk"), volk);
        q.open();
        for (; !q.eof(); q.next()) {
            const QString detentor = q.asString(0).trimmed();
            const QString estacaoDetentor = q.asString(1).trimmed();
            // A mark without a station belongs to its user on any station.
            if (!detentor.isEmpty()
                && (detentor.compare(usuario, Qt::CaseInsensitive) != 0
                    || (!estacaoDetentor.isEmpty() && estacaoDetentor != estacao))) {
                m_usuarioEmUso = detentor;
                m_estacaoEmUso = estacaoDetentor;
                break;
            }
        }
        q.close();
    } catch (const db::Error &e) {
        if (consulta)
            consulta->close();
        GravaLogErro(QStringLiteral("uDmCadastros 001 ") + e.message());
        return true;
    }
    if (m_usuarioEmUso.isEmpty())
        return false;
    GravaLogErro(QStringLiteral("uDmCadastros 001 Estabelecimento em uso por ") + m_usuarioEmUso
                 + (m_estacaoEmUso.isEmpty() ? QString() : QStringLiteral(" na estação ") + m_estacaoEmUso)
                 + QStringLiteral(": gravação recusada"));
    return true;
}

bool TDmCadastros::GravaDadosEstabelecimento(int Modo, TEstabelecimento Estabelecimento, bool EmTransacao,
                                             const QList<TInfoExclusao> *ItensExcluidos, bool GravaLprax035,
                                             const QString &UnidadeIdAnterior, bool SemInfoExclusao)
{
    const QString tag = QStringLiteral("uDmCadastros 001 ");
    TEstabelecimento &e = Estabelecimento;
    m_campoRecusado.clear();
    m_caractereRecusado.clear();

    // 1. The row a rewrite replaces.
    const QString anterior = UnidadeIdAnterior.trimmed();
    const QString chaveAntiga = anterior.isEmpty() ? e.unidade_id.trimmed() : anterior;

    // 2. Nobody logged in, or no transaction: nothing at all is written.
    m_usuarioEmUso.clear();
    m_estacaoEmUso.clear();
    m_registroDesatualizado = false;
    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;

    // An establishment that someone else holds in use, another user or this
    // user on another station, is not rewritten nor deleted over that
    // station's work: the change made there would be lost without a word.
    if ((Modo == 2 || Modo == 3)
        && EstabelecimentoEmUsoPorOutro(chaveAntiga, e.volk.trimmed(), gravacao.usuario()))
        return gravacao.encerra(false, tag);
    // A record loaded before another station saved the establishment would
    // write over that station's change without a word.
    if (AlteradoDepoisDeLido(Modo == 2, "lprax004", {{"unidade_id", chaveAntiga}}, e.selo))
        return gravacao.encerra(false, tag);

    // 3. The establishment's exclusion entry.
    TInfoExclusao info;
    if (!SemInfoExclusao) {
        info.no_tabela = QStringLiteral("LPRAX004");
        info.comp_chv1 = e.volk;
        info.volk = e.volk;
        info.no_estab = e.nome_fanta;
        info.cod_mun = e.codmungest;
        info.unidade_id = e.unidade_id;
        info.competencia = CompetenciaAtual();
    }

    bool ok = true;
    // 4. The items the user removed, journalled in the history database
    //    (its own transactions; the save's stays open).
    if (Modo == 2 && ItensExcluidos && !ItensExcluidos->isEmpty())
        ok = dmMov->GravaInfoExclusao(info, ItensExcluidos, true, false);

    // 5. Deletion: the journal of every row, then the rows. The journal is
    //    read from the registry for each key the deletion takes (all rows of
    //    the registry number), not from the record, which may hold rows
    //    never written and lack values the writers stored.
    if (ok && Modo == 3) {
        ok = dmMov->ExcluiEstabelecimento(info, false, GravaLprax035, true);
        return gravacao.encerra(ok, tag);
    }

    // 6. The key of an establishment that has none yet.
    if (ok && e.unidade_id.trimmed().isEmpty()) {
        e.unidade_id = e.volk.trimmed().isEmpty() ? NovoUnidadeId() : e.codmungest.trimmed() + e.volk.trimmed();
        ok = !e.unidade_id.isEmpty();
    }

    if (ok && (Modo == 1 || Modo == 2)) {
        // 7. The establishment row.
        ok = Modo == 1 ? GravaTabela(kInsereLprax004, e) : GravaTabela(kAtualizaLprax004, e, chaveAntiga);
        // 8. A new key renamed in every other table, inside this transaction:
        //    a failure later in the save takes the rename back with the rest.
        if (ok && Modo == 2 && !anterior.isEmpty())
            ok = m_main.TrocaUnidade(anterior, e.unidade_id, true);
        // 9. Every satellite table emptied, 10. and written again.
        if (ok && Modo == 2)
            ok = EsvaziaSatelites(e.unidade_id);
        if (ok)
            ok = GravaSatelites(e, Modo == 2 ? anterior : QString());
        if (ok)
            GuardaSeloGravado("lprax004", {{"unidade_id", e.unidade_id}});
    }

    // 11, 12.
    return gravacao.encerra(ok, tag);
}
