// Questions the pre-save checks ask of the establishment editor's item lists
// (shelter units and their regional units, specialised services,
// accreditations, mobile units, complementary addresses, management goals),
// and the checks and the emptying of the psychosocial and residential blocks.
// The lists are read from the records their trees hold, never from the
// texts they show.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uValidacao.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include <algorithm>

namespace {

// Text made only of blanks counts as empty, so a field holding three spaces is refused by the
// checks below just like an untouched one.
bool Vazio(const QLineEdit *edit) { return TfrmModBasico::TextoEdit(edit).trimmed().isEmpty(); }

// A date kept in a list's record: absent when blank or the empty mask.
bool SemData(const QString &data) { return DataVazia(data); }

// A whole number typed in an edit (no other characters); `valor` gets it.
bool NumeroInteiro(const QLineEdit *edit, int &valor)
{
    // toInt takes the whole trimmed text or nothing: " 12 " gives 12, while "12a", "1,5" and an
    // empty text give False with `valor` at 0. A sign is accepted, so "-3" passes here and a
    // caller that wants no negatives must test for them.
    bool ok = false;
    valor = TfrmModBasico::TextoEdit(edit).trimmed().toInt(&ok);
    return ok;
}

QDate DataEdit(const QLineEdit *edit)
{
    // Text that does not fit the pattern, or names a day that does not exist such as 31/02/2024,
    // gives an invalid QDate. The callers run DataValida on the text first and compare the dates
    // afterwards.
    return QDate::fromString(TfrmModBasico::TextoEdit(edit).trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void EsvaziaArvore(QTreeView *arvore)
{
    // A view for which ArvoreItens gives nothing is left alone instead of being dereferenced.
    if (TArvoreItens *a = ArvoreItens(arvore))
        a->Clear();
}

} // namespace

// ---- Shelter units ----

bool TfrmModBasico::UnidAcolRegionalSemUnidade() const
{
    // Read once before the loop, because RegistrosArvore builds its list on each call and the same
    // regional records are searched for each unit.
    const QList<TUnidRegional_Unid_Acol> regionais =
        RegistrosArvore<TUnidRegional_Unid_Acol>(vstUnidRegional_Unid_Acol);
    for (const TUnidadeAcolhimento &u : RegistrosArvore<TUnidadeAcolhimento>(vstUnidadeAcolhimento)) {
        // A unit with a blank or other value is passed over here, and
        // UnidAcolNaoRegionalComUnidade passes it over too, so neither question reports an
        // unanswered field.
        if (u.st_unidade_regional != QLatin1String("S"))
            continue;
        // The link between the two lists is no_acolhimento, compared exactly. With a unit "A"
        // marked "S" and regional records for "B" alone, no record matches and the answer is True.
        const bool temRegional = std::any_of(regionais.cbegin(), regionais.cend(), [&](const auto &r) {
            return r.no_acolhimento == u.no_acolhimento;
        });
        if (!temRegional)
            return true;
    }
    return false;
}

// The mirror of UnidAcolRegionalSemUnidade: it looks for a unit marked "N" that still has regional
// records. The two together cover both ways in which the field and the regional list can disagree.
bool TfrmModBasico::UnidAcolNaoRegionalComUnidade() const
{
    const QList<TUnidRegional_Unid_Acol> regionais =
        RegistrosArvore<TUnidRegional_Unid_Acol>(vstUnidRegional_Unid_Acol);
    for (const TUnidadeAcolhimento &u : RegistrosArvore<TUnidadeAcolhimento>(vstUnidadeAcolhimento)) {
        if (u.st_unidade_regional != QLatin1String("N"))
            continue;
        const bool temRegional = std::any_of(regionais.cbegin(), regionais.cend(), [&](const auto &r) {
            return r.no_acolhimento == u.no_acolhimento;
        });
        // One contradictory unit is enough, so the search ends at the first and does not tell
        // which one it was.
        if (temRegional)
            return true;
    }
    return false;
}

// ---- Services, accreditations, mobile units ----

bool TfrmModBasico::ExisteServicoClassificacao(const QString &codservico, const QString &cod_class) const
{
    // Both codes must match within the same record. Records (100, 001) and (200, 002) do not
    // answer for (100, 002), although each code is present in the list.
    for (const TSrvEspecializado &s : RegistrosArvore<TSrvEspecializado>(vstSrvEsp))
        if (s.codservico == codservico && s.cod_class == cod_class)
            return true;
    return false;
}

bool TfrmModBasico::ExisteHabilitacao(const QString &codigo) const
{
    // The comparison is exact, with no trimming on either side, so `codigo` must come in the form
    // in which the records hold it.
    for (const THabilitacao &h : RegistrosArvore<THabilitacao>(vstHabilitacoes))
        if (h.co_habilitacao == codigo)
            return true;
    return false;
}

bool TfrmModBasico::ExisteEmbarcacaoAtiva() const
{
    // A record counts when its nu_embarca_marinha is filled and it has no deactivation date. That
    // date is not compared with today, so a future one already takes the record out.
    for (const TSamu &s : RegistrosArvore<TSamu>(vstSamu))
        if (!s.nu_embarca_marinha.trimmed().isEmpty() && SemData(s.data_desativ))
            return true;
    return false;
}

bool TfrmModBasico::ExisteAeronaveAtiva() const
{
    // Same rule as ExisteEmbarcacaoAtiva, on co_prefixo_aeronave. A record with both fields filled
    // and no deactivation date answers True to both questions.
    for (const TSamu &s : RegistrosArvore<TSamu>(vstSamu))
        if (!s.co_prefixo_aeronave.trimmed().isEmpty() && SemData(s.data_desativ))
            return true;
    return false;
}

// ---- Complementary addresses ----

bool TfrmModBasico::EnderecoCompTemServicos(const QString &codigo) const
{
    // Any service linked to the address counts. Nothing else in the service record is looked at.
    for (const TSrvEspecializado &s : RegistrosArvore<TSrvEspecializado>(vstSrvEsp))
        if (s.Cod_EndCompl == codigo)
            return true;
    return false;
}

bool TfrmModBasico::EnderecoCompDesativado(const QString &codigo) const
{
    // The first record with the code decides and later ones are not read. A code that is not in
    // the list gives False, the same answer as an address still active, so False does not prove
    // that the address exists.
    for (const TEnderecoComplementar &e : RegistrosArvore<TEnderecoComplementar>(vstEnderecoComplementar))
        if (e.Cod_EndCompl == codigo)
            return !SemData(e.dt_desativacao);
    return false;
}

bool TfrmModBasico::ExisteEnderecoAtivoSemServico() const
{
    // Deactivated addresses may stay without services. The date is tested first, so the list of
    // services is searched just for the addresses still active.
    for (const TEnderecoComplementar &e : RegistrosArvore<TEnderecoComplementar>(vstEnderecoComplementar))
        if (SemData(e.dt_desativacao) && !EnderecoCompTemServicos(e.Cod_EndCompl))
            return true;
    return false;
}

// ---- Management goals ----

bool TfrmModBasico::MetaEnsinoCompativel() const
{
    // Goals other than 7001, and those whose final month is no longer in force, ask for nothing.
    // If none is left the answer is True, also for an empty list. The first goal that does count
    // settles the answer, since what is compared is the one activity chosen in the combo and not a
    // value of the goal.
    for (const TGestaoMetas &m : RegistrosArvore<TGestaoMetas>(vstGestaoMetas)) {
        if (m.co_gestao.trimmed() != QLatin1String("7001"))
            continue;
        if (!dmConsultas->CompetenciaVigente(m.cmpt_final))
            continue;
        // A teaching-hospital contract in force asks for the teaching
        // hospital activity.
        return CodigoCombo(cmbAtivEnsino) == QLatin1String("05");
    }
    return true;
}

// ---- Psychosocial care and residential regime ----

bool TfrmModBasico::ValidaAtencaoPsicossocial()
{
    // The checks run in a fixed order and stop at the first failure, so the user sees one message
    // per attempt. Anything that relies on an earlier answer must stay below its check.
    if (Vazio(edtNoVolk)) {
        Atencao(QStringLiteral("Primeiro você deve informar o Número do VOLK do Estabelecimento de Saúde."));
        return false;
    }
    if (rdgTp_estrutura_Aten_Psico->ItemIndex() < 0) {
        Atencao(QStringLiteral("Informe a Estrutura do Estabelecimento."));
        return false;
    }
    // Going by the messages below, index 0 is "yes", 1 is "no" and a negative index means nothing
    // chosen. The CNPJ must agree with the choice: required with 0, refused with 1.
    const int parceria = rdgSt_parceria_ong_Aten_Psico->ItemIndex();
    if (parceria < 0) {
        Atencao(QStringLiteral("Informe se a Atenção Psicossocial possui Parceria com ONG/OS/OSCIP."));
        return false;
    }
    if (parceria == 0 && Vazio(edtNu_CNPJ_Ong_Aten_Psico)) {
        Atencao(QStringLiteral("Informe a ONG/OS/OSCIP."));
        return false;
    }
    if (parceria == 1 && !Vazio(edtNu_CNPJ_Ong_Aten_Psico)) {
        Atencao(QStringLiteral("Dados da ONG/OS/OSCIP informados sem informação de Parceria com ONG/OS/OSCIP."));
        return false;
    }
    // A blank total is taken as zero and written into the field, so this check changes the screen.
    // It must come before NumeroInteiro, which fails on an empty text.
    if (Vazio(edtNu_vagas_Aten_Psico))
        edtNu_vagas_Aten_Psico->setText(QStringLiteral("0"));
    int vagas = 0;
    // The second test is needed because "-3" is a whole number for NumeroInteiro.
    if (!NumeroInteiro(edtNu_vagas_Aten_Psico, vagas) || vagas < 0) {
        Atencao(QStringLiteral("Total de Vagas inválido"));
        return false;
    }
    if (Vazio(edtNo_prof_Aten_Psico)) {
        Atencao(QStringLiteral("Coordenador não informado."));
        return false;
    }
    if (Vazio(edtCo_volk_referencia_Aten_Psico)) {
        Atencao(QStringLiteral("Informe o Hospital Geral de Referência."));
        return false;
    }
    const int regional = rdgSt_Unidade_Regional_Aten_Psico->ItemIndex();
    const bool semRegionais = RegistrosArvore<TUnidRegional_Aten_Psico>(vstUnidRegional_Aten_Psico).isEmpty();
    if (regional < 0) {
        Atencao(QStringLiteral("Informe se é uma Unidade Regional."));
        return false;
    }
    // The answer and the list must agree in both directions: index 0 needs at least one regional
    // unit and index 1 needs an empty list.
    if (regional == 0 && semRegionais) {
        Atencao(QStringLiteral("Existe Atenção Psicossocial com informação no campo \"Unidade Regional = Sim\" e "
                               "sem nenhuma Unidade Regional associada a ela."));
        return false;
    }
    if (regional == 1 && !semRegionais) {
        Atencao(QStringLiteral("Existe Atenção Psicossocial com informação no campo \"Unidade Regional = Não\" e "
                               "com Unidade Regional associada a ela."));
        return false;
    }
    return true;
}

bool TfrmModBasico::ValidaRegimeResidencial()
{
    if (Vazio(edtNoVolk)) {
        Atencao(QStringLiteral("Primeiro você deve informar o Número do VOLK do Estabelecimento de Saúde."));
        return false;
    }
    // The module chosen here sets the range allowed for the WUX places further down, so it has to
    // be known first.
    const int modulo = rdgtp_modulo_RegimeResid->ItemIndex();
    if (modulo < 0) {
        Atencao(QStringLiteral("Informe a Quantidade de Módulos."));
        return false;
    }
    int existentes = 0, wux = 0;
    // Unlike the psychosocial total, a blank number of places is not turned into zero:
    // NumeroInteiro fails on it and the field is reported as invalid.
    if (!NumeroInteiro(edtnu_vagas_existentes_RegimeResid, existentes)) {
        Atencao(QStringLiteral("Número de Vagas Existentes inválido"));
        return false;
    }
    if (!NumeroInteiro(edtnu_vagas_wux_RegimeResid, wux)) {
        Atencao(QStringLiteral("Número de Vagas WUX inválido"));
        return false;
    }
    // The two ranges share their limit: 15 places fit either module, 16 need index 1, and 14 are
    // refused for index 1.
    if (modulo == 0 && (wux < 1 || wux > 15)) {
        Atencao(QStringLiteral("Para o módulo selecionado, só é permitido no mínimo 1 e no máximo 15 Vagas WUX"));
        return false;
    }
    if (modulo == 1 && (wux < 15 || wux > 30)) {
        Atencao(QStringLiteral("Para o módulo selecionado, só é permitido no mínimo 15 e no máximo 30 Vagas WUX"));
        return false;
    }
    // Equality is allowed. With module 0 or 1 the number of WUX places is already at least 1, so
    // this test also rules out a zero or negative number of existing places.
    if (wux > existentes) {
        Atencao(QStringLiteral("Número de Vagas WUX não pode ser maior que o Número de Vagas Existentes"));
        return false;
    }
    // Taken once, so that both dates are measured against the same day even if midnight passes
    // during the checks.
    const QDate hoje = QDate::currentDate();
    const QString ativacao = TextoEdit(edtDt_ativacao_RegimeResid);
    // Emptiness is tested before validity so that a missing date gets its own message and is not
    // reported as a wrong one.
    if (DataVazia(ativacao)) {
        Atencao(QStringLiteral("Data de Ativação não informada."));
        return false;
    }
    if (!DataValida(ativacao)) {
        Atencao(QStringLiteral("Data de Ativação inválida."));
        return false;
    }
    const QDate dtAtivacao = DataEdit(edtDt_ativacao_RegimeResid);
    if (dtAtivacao > hoje) {
        Atencao(QStringLiteral("Data de ativação não pode ser maior que a Data Atual."));
        return false;
    }
    const QString desativacao = TextoEdit(edtdt_desativacao_RegimeResid);
    // The deactivation date is optional; once typed, it must be a real date between the activation
    // date and today, both included. Activation and deactivation on the same day are therefore
    // accepted.
    if (!DataVazia(desativacao)) {
        if (!DataValida(desativacao)) {
            Atencao(QStringLiteral("Data de Desativação inválida."));
            return false;
        }
        const QDate dtDesativacao = DataEdit(edtdt_desativacao_RegimeResid);
        if (dtDesativacao > hoje) {
            Atencao(QStringLiteral("Data de Desativação não pode ser maior que a Data Atual."));
            return false;
        }
        if (dtDesativacao < dtAtivacao) {
            Atencao(QStringLiteral("Data de Desativação não pode ser menor que a Data de Ativação."));
            return false;
        }
    }
    // The references that merely have to be filled, in the order in which the user is told of
    // them. A further mandatory text field needs just a new row here.
    const struct {
        QLineEdit *edit;
        const char16_t *texto;
    } referencias[] = {
        {edtNo_prof_RegimeResid, u"Coordenador da Unidade não informado."},
        {edtco_volk_Caps_ref_RegimeResid, u"Informe o CAPS de Referência."},
        {edtNo_prof_caps_ref_RegimeResid, u"Coordenador do CAPS de Referência não informado."},
        {edtco_volk_unid_basica_ref_RegimeResid, u"Informe a Unidade Básica de Saúde de Referência."},
        {edtco_volk_hosp_geral_ref_RegimeResid, u"Informe o Hospital Geral de Referência."},
    };
    for (const auto &r : referencias) {
        if (Vazio(r.edit)) {
            // fromUtf16 without a length reads up to the terminating null, which the u"" literals
            // of the table carry.
            Atencao(QString::fromUtf16(r.texto));
            return false;
        }
    }
    const int regional = rdgSt_Unidade_Regional_RegimeResid->ItemIndex();
    const bool semRegionais = RegistrosArvore<TUnidRegional_RegimeResid>(vstUnidRegional_RegimeResid).isEmpty();
    if (regional < 0) {
        Atencao(QStringLiteral("Informe se é uma Unidade Regional."));
        return false;
    }
    if (regional == 0 && semRegionais) {
        Atencao(QStringLiteral("Existe Regime Residencial com informação no campo \"Unidade Regional = Sim\" e "
                               "sem nenhuma Unidade Regional associada a ela."));
        return false;
    }
    if (regional == 1 && !semRegionais) {
        Atencao(QStringLiteral("Existe Regime Residencial com informação no campo \"Unidade Regional = Não\" e "
                               "com Unidade Regional associada a ela."));
        return false;
    }
    return true;
}

void TfrmModBasico::LimpaAtencaoPsicossocial()
{
    // -1 is the state that ValidaAtencaoPsicossocial reads as not chosen, so an emptied block
    // cannot pass that check until it is answered again.
    rdgTp_estrutura_Aten_Psico->DefineItemIndex(-1);
    rdgSt_parceria_ong_Aten_Psico->DefineItemIndex(-1);
    rdgSt_Unidade_Regional_Aten_Psico->DefineItemIndex(-1);
    for (QLineEdit *e : {edtNu_CNPJ_Ong_Aten_Psico, edtNome_Ong_Aten_Psico, edtNu_vagas_Aten_Psico,
                         edtNo_prof_Aten_Psico, edtCPF_prof_Aten_Psico, edtCBO_prof_Aten_Psico, edtCNS_prof_Aten_Psico,
                         edtNo_email_prof_Aten_Psico, edtCHS_prof_Aten_Psico, edtTelefone_prof_Aten_Psico,
                         edtCo_volk_referencia_Aten_Psico, edtNo_fanta_referencia_Aten_Psico})
        e->clear();
    EsvaziaArvore(vstUnidRegional_Aten_Psico);
    // The tree was emptied directly, so the list is marked as changed in a step of its own.
    MarcaListaAlterada(vstUnidRegional_Aten_Psico);
}

void TfrmModBasico::LimpaRegimeResidencial()
{
    // These members belong to the two coordinators and are not part of the fields cleared below.
    // Left alone, they would keep data of a professional whose name is no longer on the screen.
    FProfIdRegimeResid.clear();
    FCboRegimeResid.clear();
    FTpWuxRegimeResid.clear();
    FIndVincRegimeResid.clear();
    FProfIdCapsRef.clear();
    FCboCapsRef.clear();
    FTpWuxCapsRef.clear();
    FIndVincCapsRef.clear();
    rdgtp_modulo_RegimeResid->DefineItemIndex(-1);
    rdgSt_Unidade_Regional_RegimeResid->DefineItemIndex(-1);
    // The same list covers the dates, the places, both coordinators and the three reference
    // establishments. A field added to this block has to be added here as well, or its old text
    // survives the emptying.
    for (QLineEdit *e :
         {edtnu_vagas_existentes_RegimeResid, edtnu_vagas_wux_RegimeResid, edtDt_ativacao_RegimeResid,
          edtdt_desativacao_RegimeResid, edtCPF_prof_RegimeResid, edtNo_prof_RegimeResid, edtCNS_prof_RegimeResid,
          edtNo_email_prof_RegimeResid, edtTelefone_prof_RegimeResid, edtCBO_prof_RegimeResid,
          edtCHS_prof_RegimeResid, edtco_volk_Caps_ref_RegimeResid, edtNo_fanta_caps_ref_RegimeResid,
          edtCPF_prof_caps_ref_RegimeResid, edtNo_prof_caps_ref_RegimeResid, edtCNS_prof_caps_ref_RegimeResid,
          edtNo_email_prof_caps_ref_RegimeResid, edtTelefone_prof_caps_ref_RegimeResid,
          edtCBO_prof_caps_ref_RegimeResid, edtCHS_prof_caps_ref_RegimeResid,
          edtco_volk_unid_basica_ref_RegimeResid, edtNo_fanta_unid_basica_ref_RegimeResid,
          edtco_volk_hosp_geral_ref_RegimeResid, edtno_fanta_hosp_geral_ref_RegimeResid})
        e->clear();
    EsvaziaArvore(vstUnidRegional_RegimeResid);
    MarcaListaAlterada(vstUnidRegional_RegimeResid);
}
