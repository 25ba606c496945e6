/*
 * Lays out and fills a three-level sheet: the establishment, its residences, and the professionals
 * of each residence. The constructor builds the bands once and attaches functions that run at
 * print time against Estabelecimento. The levels are linked by m_residencia: the establishment's
 * band resets it, the residence row sets it, and the professionals' list reads it to pick its own
 * rows. A residence must therefore be filled before its professionals are listed.
 */
#include "uRlResidenciaTerap.h"

#include "uDmConsultas.h"

using rl::TBandaRl;

namespace {

// Builds the index list 0 to n - 1, the form SubDetalhe takes for choosing rows: 3 gives 0, 1, 2,
// and 0 gives an empty list, so no residence prints.
QList<int> Todas(qsizetype n)
{
    QList<int> r;
    for (int k = 0; k < n; ++k)
        r << k;
    return r;
}

} // namespace

TfrmRlResidenciaTerap::TfrmRlResidenciaTerap(QWidget *parent)
    : TfrmRlModulo(QStringLiteral("Módulo Residência Terapêutica"), 1001350, "uRlResidenciaTerap", parent)
{
    setObjectName(QStringLiteral("frmRlResidenciaTerap"));
    const qreal W = QuickRep1.larguraUtil();
    TBandaRl *b = QRBand1;
    qreal y = Secao(b, 0, QStringLiteral("IDENTIFICAÇÃO"));
    y = Linha(b, y, {{"VOLK", "qrdVolk", 80}, {"Nome Fantasia do Estabelecimento", "qrdNomeFanta", W - 80}});
    b->altura = y;
    b->AntesImprimir = [this](TBandaRl &band) {
        Limpa(band);
        // Forgets the residence of the previous establishment, whose index could lie outside the
        // new establishment's list.
        m_residencia = -1;
        Poe(band, "qrdVolk", Estabelecimento.volk);
        Poe(band, "qrdNomeFanta", Estabelecimento.nome_fanta);
        return true;
    };

    // Created with height 0 because the height is known only after the last heading is placed; it
    // is set from y below.
    TBandaRl *res = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetailResidencia"), 0);
    y = Secao(res, 4, QStringLiteral("IDENTIFICAÇÃO"));
    y = Linha(res, y, {{"Nome de Referência", "qrdNmReferencia", W - 130}, {"Número Residência Terapêutica", "qrdNuResidencia", 130}});
    // The fixed widths add up to 410 (230 + 50 + 130), and the last box takes what is left of the
    // usable width. Changing one width means changing the subtraction too; the rows below follow
    // the same rule with 440 and 320.
    y = Linha(res, y, {{"Logradouro", "qrdLogradouro", 230}, {"Número", "qrdNumero", 50},
                       {"Complemento", "qrdComplemento", 130}, {"Bairro", "qrdBairro", W - 410}});
    y = Linha(res, y, {{"Código IBGE", "qrdCodMun", 70}, {"Município", "qrdMunicipio", 230}, {"UF", "qrdUf", 30},
                       {"CEP", "qrdCep", 70}, {"DDD", "qrdDdd", 40}, {"Número do Telefone", "qrdTelefone", W - 440}});
    y = Secao(res, y, QStringLiteral("CARACTERIZAÇÃO"));
    Rotulo(res, QStringLiteral("qrlMoradores"), QRectF(0, y, 200, 8), QStringLiteral("Quantidade de Moradores"));
    // Starts 8 below y to clear the caption just placed, which does not move y itself.
    y = Linha(res, y + 8, {{"Masculino :", "qrdMasc", 70}, {"Feminino :", "qrdFem", 70}, {"Total :", "qrdTotal", 70},
                           {"Data de Ativação", "qrdDtAtivacao", 90}, {"Data de desativação", "qrdDtDesativacao", 90}});
    y = Secao(res, y, QStringLiteral("RESPONSABILIDADE TÉCNICA"));
    Rotulo(res, QStringLiteral("qrlResponsavel"), QRectF(0, y, 300, 8), QStringLiteral("Profissional ou Responsável Técnico"));
    y = Linha(res, y + 8, {{"Nome", "qrdNomeProf", 230}, {"CPF", "qrdCpfProf", 90}, {"CBO/Especialidade", "qrdCbo", W - 320}});
    y = Secao(res, y, QStringLiteral("PROFISSIONAIS"));
    // These headings share their x positions and widths with the fields of the professionals' band
    // further down (0, 232, 322), so the two must be changed together.
    Rotulo(res, QStringLiteral("qrlColNome"), QRectF(0, y, 230, 10), QStringLiteral("NOME"), true);
    Rotulo(res, QStringLiteral("qrlColCpf"), QRectF(232, y, 88, 10), QStringLiteral("CPF"), true);
    Rotulo(res, QStringLiteral("qrlColCbo"), QRectF(322, y, W - 322, 10), QStringLiteral("CBO/ESPECIALIDADE"), true);
    res->altura = y + 11;
    SubDetalhe(
        QRBand1, nullptr, res, nullptr, [this] { return Todas(Estabelecimento.ResidenciasTerapeuticas.size()); },
        [this](TBandaRl &l, int k) {
            // Publishes the row being printed, so that the nested list of professionals can tell
            // which residence it belongs to.
            m_residencia = k;
            const TResidenciaTerapeutica &r = Estabelecimento.ResidenciasTerapeuticas[k];
            Poe(l, "qrdNmReferencia", r.nm_referencia);
            Poe(l, "qrdNuResidencia", r.nu_residencia);
            Poe(l, "qrdLogradouro", r.ds_logradouro);
            Poe(l, "qrdNumero", r.nu_logradouro);
            Poe(l, "qrdComplemento", r.ds_complemento);
            Poe(l, "qrdBairro", r.ds_bairro);
            Poe(l, "qrdCodMun", r.cod_mun);
            // Both stay empty when the residence has no municipality code, which skips the
            // look-ups and prints blank boxes.
            QString nome, uf;
            if (!r.cod_mun.isEmpty()) {
                dmConsultas->BuscaNomeMunicipio(r.cod_mun, nome);
                dmConsultas->BuscaUfMunicipio(r.cod_mun, uf);
            }
            Poe(l, "qrdMunicipio", nome);
            Poe(l, "qrdUf", uf);
            Poe(l, "qrdCep", r.co_cep);
            Poe(l, "qrdDdd", r.co_ddd);
            Poe(l, "qrdTelefone", r.nu_telefone);
            Poe(l, "qrdMasc", r.nu_capacidade_masc);
            Poe(l, "qrdFem", r.nu_capacidade_fem);
            // The capacities are stored as text. The total is written only when both parse as
            // whole numbers: "4" and "3" give 7, while a blank on either side fails toInt and no
            // total is written, rather than a partial one.
            bool okM = false, okF = false;
            const int m = r.nu_capacidade_masc.trimmed().toInt(&okM), f = r.nu_capacidade_fem.trimmed().toInt(&okF);
            if (okM && okF)
                Poe(l, "qrdTotal", QString::number(m + f));
            Poe(l, "qrdDtAtivacao", r.dt_ativacao);
            Poe(l, "qrdDtDesativacao", r.dt_desativacao);
            Poe(l, "qrdNomeProf", r.nome_prof);
            Poe(l, "qrdCpfProf", r.cpf_prof);
            // Without a code the box is left blank, not filled with a lone dash.
            Poe(l, "qrdCbo", r.cod_cbo.isEmpty() ? QString() : r.cod_cbo + QStringLiteral(" - ") + r.DescricaoCbo);
        });

    TBandaRl *prof = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetailProfResidencia"), 11);
    Valor(prof, QStringLiteral("qrdNome"), QRectF(0, 0, 230, 11));
    Valor(prof, QStringLiteral("qrdCpf"), QRectF(232, 0, 88, 11));
    Valor(prof, QStringLiteral("qrdCbo"), QRectF(322, 0, W - 322, 11));
    // The master here is the residence band, not QRBand1, which makes the professionals print
    // under each residence.
    SubDetalhe(
        res, nullptr, prof, nullptr,
        [this] {
            // The professionals of this residence only.
            QList<int> r;
            // With no residence current the list stays empty; indexing with -1 below would be out
            // of range.
            if (m_residencia < 0)
                return r;
            // ProfResTerap holds the professionals of the whole establishment, so they are matched
            // by sq_residencia. The result holds positions in that full list, which the fill
            // function uses as they are.
            const QString sq = Estabelecimento.ResidenciasTerapeuticas[m_residencia].sq_residencia;
            for (int k = 0; k < Estabelecimento.ProfResTerap.size(); ++k)
                if (Estabelecimento.ProfResTerap[k].sq_residencia == sq)
                    r << k;
            return r;
        },
        [this](TBandaRl &l, int k) {
            const TProfResTerap &p = Estabelecimento.ProfResTerap[k];
            Poe(l, "qrdNome", p.nome_prof);
            Poe(l, "qrdCpf", p.cpf_prof);
            Poe(l, "qrdCbo", p.cod_cbo + QStringLiteral(" - ") + p.DescricaoCbo);
        });
}
