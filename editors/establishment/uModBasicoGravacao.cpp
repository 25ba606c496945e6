// Saving an establishment from the editor, the delete flow of its item lists
// (which fills the queue of removed entries the save journals) and the entry
// through which the history consultation shows a past version.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uLogErro.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <functional>
#include <stdexcept>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

const QString kImpactoEquipes = QStringLiteral(
    "ATENÇÃO : As alterações feitas, podem ou não, impactar na validação de profissionais atuantes em equipes "
    "situadas em outros estabelecimentos. \r"
    "Desta forma será necessário consistir todos os estabelecimentos de sua base que possuam equipes "
    "cadastradas. \r"
    "Este procedimento tem como finalidade dar segurança com vistas a evitar rejeições na base Nacional.");

const QString kImpactoTerceiros = QStringLiteral(
    "ATENÇÃO : As alterações feitas, podem ou não, impactar na validação dos contratantes do terceiro. \r"
    "Desta forma será necessário consistir todos os estabelecimentos de sua base contratantes do terceiro. \r"
    "Este procedimento tem como finalidade dar segurança com vistas a evitar rejeições na base Nacional.");

// The key parts of a node after the establishment key, read from its record.
using TPartesChave = std::function<QStringList(const QTreeView *, int)>;

template <class T>
TPartesChave Partes(std::function<QStringList(const T &)> partes)
{
    return [partes](const QTreeView *arvore, int no) { return partes(RegistroNo<T>(arvore, no)); };
}

// One list whose removed rows are journalled: its table, whether every
// checked item is queued (lists without a loaded mark) or only the rows that
// came from the database, and its key parts.
struct TListaExclusao {
    QTreeView *arvore;
    const char *tabela;
    bool sempre;
    TPartesChave partes;
};

} // namespace

// ---- Key table of the save ----------------------------------------------------

bool TfrmModBasico::GravaRegistro(bool)
{
    // A saved establishment (or a deleted one) changes what the commands
    // can work on.
    struct Fim {
        TfrmModBasico *f;
        ~Fim() { f->AtualizaBotoesEstabelecimento(); }
    } fim{this};
    bool resultado = true;
    // The consistency is required again after any attempt to save.
    if (dmMain)
        dmMain->GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia(true);

    // Leaving type 74 (health gym): the establishment whose team names this
    // registry number must be checked again.
    if (dmConsultas && dmMain) {
        QString tipoGravado;
        dmConsultas->BuscaTipoUnidade(FEstabelecimento.unidade_id, tipoGravado);
        if (tipoGravado.trimmed() == QLatin1String("74") && cmbTpUnidade->currentText().left(2) != QLatin1String("74")) {
            QString unidadeEquipe;
            if (dmConsultas->EstabVinculadoEquipe(edtNoVolk->text().trimmed(), unidadeEquipe)
                && !unidadeEquipe.isEmpty())
                dmMain->AtualizaStMovUnidades(unidadeEquipe, QStringLiteral("1"), false);
        }
    }

    const int operacao = OperacaoAtual();
    if (operacao == 3)
        FListaExclusao.clear();
    MostraStatusMov(QStringLiteral("G"), QString());

    // The current key. For Incluir it is the record's own: empty for a new
    // establishment, or the provisional key an earlier attempt of the same
    // operation gave it (a new Incluir and Cancelar clear the record). For
    // the other operations it is the key the establishment was loaded under.
    const QString chaveCarregada = FUnidadeIdCarregada.isEmpty() ? FEstabelecimento.unidade_id : FUnidadeIdCarregada;
    QString chave = operacao == 1 ? FEstabelecimento.unidade_id : chaveCarregada;
    if (operacao == 1 && edtNoVolk->text().trimmed().isEmpty() && dmCadastros)
        chave = dmCadastros->NovoUnidadeId();

    edtNoVolk->setText(edtNoVolk->text().trimmed());
    FUnidadeIdAnterior.clear();
    const QString volk = edtNoVolk->text().trimmed();
    const QString municipio = edtCdMun->text().trimmed();
    if (operacao == 2 && (volk != FVolkCarregado.trimmed() || municipio != FMunicipioCarregado.trimmed())) {
        // The old key is the loaded one, also when an earlier attempt of
        // this operation failed after the record took the new key.
        FUnidadeIdAnterior = chaveCarregada;
        chave = volk.isEmpty() ? (dmCadastros ? dmCadastros->NovoUnidadeId() : QString()) : municipio + volk;
    }

    const bool preenchido = PreencheRegistro();
    // The gathering starts the record from the current key.
    FEstabelecimento.unidade_id = chave;
    if (!preenchido) {
        resultado = false;
    } else {
        resultado = dmCadastros
                    && dmCadastros->GravaDadosEstabelecimento(operacao, FEstabelecimento, false, &FListaExclusao,
                                                              false, FUnidadeIdAnterior, false);
    }
    if (resultado && !FUnidadeIdAnterior.isEmpty())
        resultado = dmHistorico && dmHistorico->TrocaUnidadeHistorico(FUnidadeIdAnterior, chave);
    if (resultado && operacao == 2) {
        // The establishment now stands under the new key: a further save of
        // the same operation rewrites it there, over the row as just written.
        FEstabelecimento.selo = dmCadastros->SeloGravado();
        FUnidadeIdCarregada = chave;
        FVolkCarregado = volk;
        FMunicipioCarregado = municipio;
        // The save released the in-use mark, but the editor stays on the
        // establishment: it takes the mark again, or another station could
        // open it now and one of the two next saves would overwrite the other.
        if (dmMov && !volk.isEmpty())
            dmMov->MarcaUsuarioEmUso(volk, false);
    }

    // Changes may affect the checks of other establishments.
    if (dmMain) {
        TArraytrprax02 criticas;
        dmMain->RozoroveVinculosEquipes(criticas);
        if (criticas.TemCritica || !criticas.Registros.isEmpty())
            MensagemPadrao(1, kImpactoEquipes);
        criticas = TArraytrprax02();
        dmMain->RozoroveServicosTerceirizados(criticas);
        if (criticas.TemCritica || !criticas.Registros.isEmpty())
            MensagemPadrao(1, kImpactoTerceiros);
    }

    MostraStatusMov(QStringLiteral("O"), QString());
    FListaExclusao.clear();
    if (!resultado) {
        if (dmCadastros && !dmCadastros->UsuarioEmUso().isEmpty()) {
            AvisaEstabelecimentoEmUso(dmCadastros->UsuarioEmUso(), dmCadastros->EstacaoEmUso(),
                                      QStringLiteral("Gravação não efetuada."));
        } else if (dmCadastros && dmCadastros->RegistroDesatualizado()) {
            MensagemPadrao(2, kRegistroDesatualizado.arg(QStringLiteral("deste estabelecimento")));
        } else {
            QString texto = QStringLiteral("Erro ao gravar dados.");
            // A text the database cannot hold was refused, not stored
            // altered: the user is told which field to correct.
            if (dmCadastros && !dmCadastros->CampoRecusado().isEmpty())
                texto += QStringLiteral("\rO campo %1 contém o caractere \"%2\", que a base de dados não aceita.")
                             .arg(dmCadastros->CampoRecusado(), dmCadastros->CaractereRecusado());
            MensagemPadrao(2, texto);
        }
        return false;
    }
    if (!FExecutandoComando) {
        MensagemPadrao(1, QStringLiteral("Gravação efetuada."));
        if (dmMain)
            dmMain->DefineDadosAlterados(true);
        MostraStatusMov(QStringLiteral("1"), QString());
        if (operacao == 1) {
            suiBtnGravar->setVisible(false);
            suiBtnCancelar->setVisible(false);
            FinalizaOperacao();
        }
    }
    return true;
}

// ---- Delete flow of the item lists ---------------------------------------------

bool TfrmModBasico::ResidenciaTemProfissionais(const QString &nm_referencia) const
{
    for (const TProfResTerap &p : RegistrosArvore<TProfResTerap>(vstProfResTerap))
        if (p.nm_referencia == nm_referencia)
            return true;
    return false;
}

bool TfrmModBasico::UnidadeAcolhimentoTemRegionais(const QString &no_acolhimento) const
{
    for (const TUnidRegional_Unid_Acol &r : RegistrosArvore<TUnidRegional_Unid_Acol>(vstUnidRegional_Unid_Acol))
        if (r.no_acolhimento == no_acolhimento)
            return true;
    return false;
}

void TfrmModBasico::ExcluiItensMarcados(QTreeView *arvore)
{
    TArvoreItens *itens = ArvoreItens(arvore);
    if (!itens)
        return;
    const bool subTipo = arvore == vstSubTipoUnidade;
    int marcados = 0;
    UltimoNoMarcado(arvore, marcados);
    if (marcados == 0) {
        if (!subTipo)
            MensagemPadrao(3, kAtencao + QStringLiteral("Selecione o(s) registro(s) que deseja excluir."));
        return;
    }
    const int nos = itens->RootNodeCount();

    if (arvore == vstHabilitacoes) {
        for (int no = 0; no < nos; ++no)
            if (itens->Marcado(no) && RegistroNo<THabilitacao>(arvore, no).tp_habilitacao == QLatin1String("1")) {
                MensagemPadrao(3, kAtencao + QStringLiteral("Habilitação do tipo Federal não pode ser excluída !"));
                return;
            }
    }

    const bool confirmado = subTipo || MensagemPadrao(4, QStringLiteral("Confirma exclusão ?")) == 1;
    // A residence with professionals is refused after the question, whatever
    // its answer.
    if (arvore == vstResidenciaTerapeutica) {
        for (int no = 0; no < nos; ++no)
            if (itens->Marcado(no)
                && ResidenciaTemProfissionais(RegistroNo<TResidenciaTerapeutica>(arvore, no).nm_referencia)) {
                MensagemPadrao(3, kAtencao
                                      + QStringLiteral("Primeiro você deve excluir os profissionais cadastrados "
                                                       "para essa Residência Terapêutica."));
                return;
            }
    }
    if (!confirmado)
        return;
    if (arvore == vstUnidadeAcolhimento) {
        for (int no = 0; no < nos; ++no)
            if (itens->Marcado(no)
                && UnidadeAcolhimentoTemRegionais(RegistroNo<TUnidadeAcolhimento>(arvore, no).no_acolhimento)) {
                MensagemPadrao(3, kAtencao
                                      + QStringLiteral("Primeiro você deve excluir as Unidades Regionais "
                                                       "cadastrados para essa Unidade de Acolhimento."));
                return;
            }
    }

    const auto referenciado = Partes<TSrvReferenciado>([](const TSrvReferenciado &r) {
        return QStringList{r.codservcom, r.indservcom, r.cnpj};
    });
    const auto incentivo = Partes<TIncentivos>([](const TIncentivos &r) { return QStringList{r.co_integrawux}; });
    const TListaExclusao listas[] = {
        {vstNivelAtencao, "LPRAX007", false,
         Partes<TGestao>([](const TGestao &r) { return QStringList{r.cod_prog, r.ind_EstMun}; })},
        {vstAtendPrest, "LPRAX006", false, Partes<TAtendimentoPrestado>([](const TAtendimentoPrestado &r) {
             return QStringList{r.codatprest, r.cod_conven};
         })},
        {vstInstFisicas, "LPRAX015", false,
         Partes<TInstFisAssist>([](const TInstFisAssist &r) { return QStringList{r.cod_Instal}; })},
        {vstSrvApoio, "LPRAX009", false,
         Partes<TSrvApoio>([](const TSrvApoio &r) { return QStringList{r.codservico, r.cod_caract}; })},
        {vstSrvEsp, "LPRAX032", false, Partes<TSrvEspecializado>([](const TSrvEspecializado &r) {
             return QStringList{r.codservico, r.cod_caract, r.cod_class, r.cnpjcpf, r.Cod_EndCompl};
         })},
        {vstComissoes, "LPRAX014", false, Partes<TComissao>([](const TComissao &r) { return QStringList{r.cod_comis}; })},
        {vstEquipamentos, "LPRAX020", false,
         Partes<TEquipamento>([](const TEquipamento &r) { return QStringList{r.cod_equip}; })},
        {vstRejeitos, "LPRAX008", false, Partes<TRejeito>([](const TRejeito &r) { return QStringList{r.codrejeito}; })},
        {vstSrvRefHemo, "LPRAX019", false, referenciado},
        {vstSrvRefQuimio, "LPRAX019", false, referenciado},
        {vstSrvRefDialise, "LPRAX019", false, referenciado},
        {vstLeitos, "LPRAX002", false,
         Partes<TLeito>([](const TLeito &r) { return QStringList{r.cod_leito, r.codtpleito}; })},
        {vstCooperativas, "LPRAX034", false,
         Partes<TCooperativa>([](const TCooperativa &r) { return QStringList{r.coop_id, r.cbo}; })},
        {vstResidenciaTerapeutica, "LPRAX039", false, Partes<TResidenciaTerapeutica>([](const TResidenciaTerapeutica &r) {
             return QStringList{r.sq_residencia};
         })},
        {vstUnidadeAcolhimento, "LPRAX082", false, Partes<TUnidadeAcolhimento>([](const TUnidadeAcolhimento &r) {
             return QStringList{r.sq_acolhimento};
         })},
        {vstContratos, "LPRAX066", false, Partes<TContrato>([](const TContrato &r) { return QStringList{r.seq_contrato}; })},
        {vstHabilitacoes, "LPRAX045", true,
         Partes<THabilitacao>([](const THabilitacao &r) { return QStringList{r.co_habilitacao}; })},
        {vstRegrasContratuais, "LPRAX046", true,
         Partes<TRegraContratual>([](const TRegraContratual &r) { return QStringList{r.co_regra}; })},
        {vstGestaoMetas, "LPRAX051", true,
         Partes<TGestaoMetas>([](const TGestaoMetas &r) { return QStringList{r.co_gestao}; })},
        {vstSubTipoUnidade, "LPRAX052", true, Partes<TSubTipoUnidade>([](const TSubTipoUnidade &r) {
             return QStringList{r.tp_unid_id, r.cd_subtipo};
         })},
        {vstIncentivos_NaoRedes, "LPRAX053", true, incentivo},
        {vstIncentivos_Redes, "LPRAX053", true, incentivo},
        {vstAdesao, "LPRAX072", true, Partes<TAdesao>([](const TAdesao &r) { return QStringList{r.co_adesao}; })},
        {vstEnderecoComplementar, "LPRAX056", false, Partes<TEnderecoComplementar>([](const TEnderecoComplementar &r) {
             return QStringList{r.Cod_EndCompl};
         })},
        {vstPontoTelessaude, "LPRAX078", false,
         Partes<TPontoTelessaude>([](const TPontoTelessaude &r) { return QStringList{r.volk}; })},
        {vstOrganizacaoParceira, "LPRAX079", false, Partes<TOrganizacaoParceira>([](const TOrganizacaoParceira &r) {
             return QStringList{r.cod_OrgParceira};
         })},
        {vstCentraisRegulacao, "LPRAX080", false,
         Partes<TCentralRegulacao>([](const TCentralRegulacao &r) { return QStringList{r.seq_base}; })},
        {vstSamu, "LPRAX081", false, Partes<TSamu>([](const TSamu &r) { return QStringList{r.data_ativ}; })},
        {vstAvaliacao, "LPRAX091", false,
         Partes<TAvaliacao>([](const TAvaliacao &r) { return QStringList{r.co_avaliacao}; })},
        {vstHorarioFuncionamento, "LPRAX098", false, Partes<THorarioFuncionamento>([](const THorarioFuncionamento &r) {
             return QStringList{r.co_dia_semana, r.hr_inicio_atendimento};
         })},
    };
    const TListaExclusao *lista = nullptr;
    for (const TListaExclusao &l : listas)
        if (l.arvore == arvore) {
            lista = &l;
            break;
        }

    bool erro = false;
    if (lista) {
        QString municipioGestor;
        if (dmConsultas)
            dmConsultas->RetornaMunicipioGestor(municipioGestor);
        for (int no = 0; no < nos && !erro; ++no) {
            if (!itens->Marcado(no) || !(lista->sempre || itens->Inalterado(no)))
                continue;
            TInfoExclusao info;
            try {
                const QStringList partes = lista->partes(arvore, no);
                info.no_tabela = QString::fromLatin1(lista->tabela);
                info.comp_chv1 = FEstabelecimento.unidade_id;
                info.comp_chv2 = partes.value(0);
                info.comp_chv3 = partes.value(1);
                info.comp_chv4 = partes.value(2);
                info.comp_chv5 = partes.value(3);
                info.comp_chv6 = partes.value(4);
                info.no_estab = edtNomeFantasia->text();
                info.cod_mun = municipioGestor;
                info.unidade_id = FEstabelecimento.unidade_id;
                MarcaListaAlterada(arvore);
            } catch (const std::exception &e) {
                GravaLogErro(QStringLiteral("uModBasico - ExcluiItensMarcados - 001 - ") + QString::fromUtf8(e.what()));
                erro = true;
                break;
            }
            try {
                FListaExclusao.append(info);
            } catch (const std::exception &e) {
                GravaLogErro(QStringLiteral("uModBasico - ExcluiItensMarcados - 002 - ") + QString::fromUtf8(e.what()));
                MensagemPadrao(2, QStringLiteral("Erro ao processar a exclusão."));
                erro = true;
            }
        }
    }
    if (erro)
        return;
    // New items leave the list as well, without a trace in the journal.
    MarcaListaAlterada(arvore);
    ExcluiNosMarcados(arvore);
}

// ---- History view --------------------------------------------------------------

void TfrmModBasico::MostraEstabelecimentoHistorico(TEstabelecimento Estabelecimento)
{
    FEstabelecimento = std::move(Estabelecimento);
    FHistorico = true;
    CarregaRegistro();
    HabilitaEdicao(true);
}
