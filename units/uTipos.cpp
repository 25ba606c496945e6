// Clearing routines of the shared records. Each one takes the kept fields aside, resets
// the record to a freshly declared one and puts them back, so that a field added to a
// record later is emptied without anyone having to remember this file.
#include "uTipos.h"

#include <utility>

void LimpaEstabelecimento(TEstabelecimento &Estabelecimento, bool MantemModulos)
{
    TEstabelecimento limpo;
    TEstabelecimento &e = Estabelecimento;

    // Row fields that no page of the editor sets and that the loaders fill apart.
    limpo.dt_val_lic_sani = std::move(e.dt_val_lic_sani);
    limpo.tp_lic_sani = std::move(e.tp_lic_sani);
    limpo.nu_latitude = std::move(e.nu_latitude);
    limpo.nu_longitude = std::move(e.nu_longitude);
    limpo.dt_atu_geo = std::move(e.dt_atu_geo);
    limpo.no_usuario_geo = std::move(e.no_usuario_geo);
    limpo.status_estab = std::move(e.status_estab);
    limpo.cod_mun = std::move(e.cod_mun);
    limpo.tp_gestao = std::move(e.tp_gestao);
    limpo.tp_estab_sempre_aberto = std::move(e.tp_estab_sempre_aberto);
    limpo.ind_avalia = std::move(e.ind_avalia);
    limpo.ind_clasav = std::move(e.ind_clasav);
    limpo.StAvaliacaoPNass = std::move(e.StAvaliacaoPNass);
    limpo.DtAvaliacaoPNass = std::move(e.DtAvaliacaoPNass);
    limpo.DtAcreditacao = std::move(e.DtAcreditacao);

    // Stamps of the three single-row services.
    limpo.Quimioterapia.usuario = std::move(e.Quimioterapia.usuario);
    limpo.Quimioterapia.statusmov = std::move(e.Quimioterapia.statusmov);
    limpo.Quimioterapia.data_atu = std::move(e.Quimioterapia.data_atu);
    limpo.Dialise.usuario = std::move(e.Dialise.usuario);
    limpo.Dialise.statusmov = std::move(e.Dialise.statusmov);
    limpo.Dialise.data_atu = std::move(e.Dialise.data_atu);
    limpo.Hemoterapia.usuario = std::move(e.Hemoterapia.usuario);
    limpo.Hemoterapia.statusmov = std::move(e.Hemoterapia.statusmov);

    // Counts that survive.
    const TInfoUnidade &qtd = e.InfoUnidade;
    limpo.InfoUnidade.QtdProfResTerap = qtd.QtdProfResTerap;
    limpo.InfoUnidade.QtdUnidRegionalAcolhimento = qtd.QtdUnidRegionalAcolhimento;
    limpo.InfoUnidade.QtdHabilitacaoMunicipio = qtd.QtdHabilitacaoMunicipio;
    limpo.InfoUnidade.QtdSrvReferenciadoQuimio = qtd.QtdSrvReferenciadoQuimio;
    limpo.InfoUnidade.QtdSrvReferenciadoHemo = qtd.QtdSrvReferenciadoHemo;
    limpo.InfoUnidade.QtdSrvReferenciadoDialise = qtd.QtdSrvReferenciadoDialise;
    limpo.InfoUnidade.QtdIncentivos81 = qtd.QtdIncentivos81;
    limpo.InfoUnidade.QtdIncentivos82 = qtd.QtdIncentivos82;
    limpo.InfoUnidade.QtdSubTipoUnidade = qtd.QtdSubTipoUnidade;

    if (MantemModulos) {
        limpo.AtendimentosPrestados = std::move(e.AtendimentosPrestados);
        limpo.Gestoes = std::move(e.Gestoes);
        limpo.InstalacoesFisicas = std::move(e.InstalacoesFisicas);
        limpo.ServicosEspecializados = std::move(e.ServicosEspecializados);
        limpo.Equipamentos = std::move(e.Equipamentos);
        limpo.Rejeitos = std::move(e.Rejeitos);
        limpo.num_alvara = std::move(e.num_alvara);
        limpo.data_exped = std::move(e.data_exped);
        limpo.ind_orgexp = std::move(e.ind_orgexp);
        limpo.cod_turnat = std::move(e.cod_turnat);
        limpo.codnivhier = std::move(e.codnivhier);
    }

    e = std::move(limpo);
}

void LimpaProfissional(TProfissional &Profissional)
{
    Profissional = TProfissional();
}

void LimpaMantenedora(TMantenedora &Mantenedora)
{
    Mantenedora = TMantenedora();
}

void LimpaEquipe(TEquipe &Equipe)
{
    TEquipe limpa;
    limpa.co_sub_tipo_equipe = std::move(Equipe.co_sub_tipo_equipe);
    limpa.ds_sub_tipo_equipe = std::move(Equipe.ds_sub_tipo_equipe);
    limpa.ds_segmento = std::move(Equipe.ds_segmento);
    limpa.tp_segmento = std::move(Equipe.tp_segmento);
    limpa.statusmov = std::move(Equipe.statusmov);
    limpa.EquipesSegmento = std::move(Equipe.EquipesSegmento);
    // A fresh team carries Inalterado False, as the clearing must leave it.
    Equipe = std::move(limpa);
}
