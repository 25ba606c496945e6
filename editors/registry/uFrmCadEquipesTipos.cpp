// What the team type enables and refuses in the editor: the type change,
// the population boxes, the minimum team of the members, the "CH Outra
// Equipe" group by activation date, the sub-type and reason lists. The
// type sets and limits are the tables of uRegrasTipoEquipe.
#include "uFrmCadEquipes.h"

#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

} // namespace

bool TfrmCadEquipes::TipoEquipeComArea() const
{
    return regrasequipe::TipoEquipeComArea(FTpEquipe);
}

// With no dmConsultas the manager counts as neither municipal nor DF, so the rule table decides as
// for the other managers.
bool TfrmCadEquipes::TipoEquipePermitidoGestor() const
{
    return regrasequipe::TipoEquipePermitidoGestor(FTpEquipe, dmConsultas && dmConsultas->GestorMunicipalOuDF());
}

bool TfrmCadEquipes::TipoEquipeComAtendComplementar() const
{
    return regrasequipe::TipoEquipeComAtendComplementar(FTpEquipe);
}

bool TfrmCadEquipes::TipoEquipeSaudeBucal() const
{
    return regrasequipe::TipoEquipeSaudeBucal(FTpEquipe);
}

// Looks for the first service/classification pair of the team type that the establishment has. A
// type with no pairs in the table passes at once. When no pair is found, or dmConsultas is null,
// the user is warned on the identification tab and the result is false.
bool TfrmCadEquipes::VerificaServicoTipoEquipe()
{
    // Type 05 starts without a classification, so a search that finds nothing cannot leave the one
    // from an earlier check behind.
    if (FTpEquipe == QLatin1String("05"))
        FClassificacaoPenit.clear();
    const QList<QPair<QString, QString>> pares = regrasequipe::ServicosTipoEquipe(FTpEquipe);
    if (pares.isEmpty())
        return true;
    if (dmConsultas) {
        for (const auto &par : pares)
            if (dmConsultas->ExisteServicoEstab(FUnidadeId, par.first, par.second)) {
                // The pair that matched also decides the classification used later by the minimum
                // team rules. The search stops at the first match, so the order of the pairs in
                // the table matters when the establishment has several of them.
                if (FTpEquipe == QLatin1String("05"))
                    FClassificacaoPenit = par.second;
                return true;
            }
    }
    pgCtrlEquipe->setCurrentWidget(tbsIdentificacao);
    MensagemPadrao(3, kAtencao
                          + QStringLiteral("Esse Estabelecimento de Saúde não possui Serviço Especializado/Classificação "
                                           "para o Tipo de Equipe: ")
                          + cmbTpEquipe->currentText()
                          + QStringLiteral(". Você deve cadastrar o serviço especializado/classificação no Cad. de "
                                           "Estabelecimentos."));
    return false;
}

// Judges the occupation held in FCbo against the current FTpEquipe. Both are read from the form's
// fields, so a caller that wants another occupation tested must set FCbo first, as
// MembrosCompoemEquipeMinima does.
bool TfrmCadEquipes::CboCompoeEquipeMinima() const
{
    regrasequipe::TFatosEquipeMinima fatos;
    fatos.classificacaoPenit = FClassificacaoPenit;
    fatos.vinculoAcademia = vstVincNASF_Acad_Saude->topLevelItemCount() > 0;
    fatos.adolescenteEsfEab = ckbPopAssist_Adol_Conf_Lei->isChecked() && dmConsultas
                              && dmConsultas->TipoEquipeEsfOuEab(FTpEquipe);
    return regrasequipe::CboCompoeEquipeMinima(FTpEquipe, FCbo, fatos);
}

int TfrmCadEquipes::LimiteEquipeMinimaCbo(const QString &Cbo) const
{
    return regrasequipe::LimiteEquipeMinimaCbo(FTpEquipe, Cbo);
}

// Hands the rule a plain copy of the grid rows (trimmed CPF, CBO, minimum team mark) beside the
// given Cpf and Cbo, so the rule needs to know nothing of the form.
bool TfrmCadEquipes::EquipeMinimaCompleta(const QString &Cpf, const QString &Cbo) const
{
    QList<regrasequipe::TMembroMinimo> membros;
    for (const TProfEquipe &p : FLinhasProf)
        membros.append({p.cpf_prof.trimmed(), p.cod_cbo, p.fl_equipeminima});
    return regrasequipe::EquipeMinimaCompleta(FTpEquipe, Cpf, Cbo, membros, FClassificacaoPenit);
}

// Tests the rows marked "1" against FTpEquipe, which AplicaTipoEquipe has already set to the new
// type. Unmarked rows are skipped, so an empty grid or one with no marks gives true.
bool TfrmCadEquipes::MembrosCompoemEquipeMinima()
{
    // FCbo is borrowed to pass each row's occupation to CboCompoeEquipeMinima. A failure leaves
    // the loop with break rather than return, so that the form's own value is put back below in
    // both cases.
    const QString cbo = FCbo;
    bool resultado = true;
    for (const TProfEquipe &p : FLinhasProf) {
        if (p.fl_equipeminima != QLatin1String("1"))
            continue;
        FCbo = p.cod_cbo;
        if (!CboCompoeEquipeMinima()) {
            resultado = false;
            break;
        }
    }
    FCbo = cbo;
    return resultado;
}

bool TfrmCadEquipes::MembrosComDataEntrada()
{
    for (int i = 0; i < FLinhasProf.size(); ++i)
        if (DataVazia(FLinhasProf.at(i).dt_entrada)) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Existe(m) profissional(is) sem informação de data de entrada "
                                                        "na equipe."));
            return false;
        }
    return true;
}

bool TfrmCadEquipes::ExisteCHOutraEquipe() const
{
    for (const TProfEquipe &p : FLinhasProf)
        if (!p.volk_outraequipe.trimmed().isEmpty())
            return true;
    return false;
}

// The group is open only for activation dates before 21/10/2011: 20/10/2011 enables it, 21/10/2011
// disables it and empties its two fields. An empty date gives a message and leaves the group as it
// was.
void TfrmCadEquipes::HabilitaCHOutraEquipe()
{
    const QString texto = dtAtivacaoEquipe->text();
    if (DataVazia(texto)) {
        MensagemPadrao(3, kAtencao + QStringLiteral("A Data de ativação da equipe deve ser informada."));
        return;
    }
    // Text that is no real date, such as 31/02/2011, gives an invalid QDate; the method then
    // leaves without a message or a change.
    const QDate dia = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!dia.isValid())
        return;
    if (dia < QDate(2011, 10, 21)) {
        gpbCHOutraEquipe->setEnabled(true);
    } else {
        gpbCHOutraEquipe->setEnabled(false);
        edtVolk_OutraEquipe->clear();
        edtCod_Area_OutraEquipe->clear();
    }
}

// Undoes a refused type change in both the field and the combo. FIgnoraGravar tells
// cmbTpEquipeExit to stop there; it stays true until AplicaTipoEquipe or dtAtivacaoEquipeEnter
// lowers it.
void TfrmCadEquipes::RestauraTipoEquipe()
{
    FIgnoraGravar = true;
    FTpEquipe = FTpEquipeAnterior;
    const int i = FCodigosTipo.indexOf(FTpEquipe);
    if (i >= 0)
        cmbTpEquipe->setCurrentIndex(i);
}

// Run when the user confirms a change to type 10 or 11. Empties the activation date and, in each
// member row, the entry date, the other-team data and the differentiated hours, then redraws that
// row.
void TfrmCadEquipes::LimpaDatasEquipe()
{
    dtAtivacaoEquipe->clear();
    for (int i = 0; i < FLinhasProf.size(); ++i) {
        TProfEquipe &p = FLinhasProf[i];
        p.volk_outraequipe.clear();
        p.cod_mun_outraequipe.clear();
        p.cod_area_outraequipe.clear();
        p.dt_entrada.clear();
        p.VolkCHDifer01.clear();
        p.VolkCHDifer02.clear();
        p.CHDifer03.clear();
        AtualizaLinhaGrade(i);
    }
}

void TfrmCadEquipes::CarregaSubtiposEquipe()
{
    if (FTpEquipe.isEmpty())
        return;
    cbmSub_tipo_equipe->clear();
    FCodigosSubTipo.clear();
    // The list goes in holding the team type as the query's argument and comes back holding the
    // sub-type codes.
    QStringList codigos{FTpEquipe}, nomes;
    if (dmConsultas) {
        try {
            TConsultaRetida leitura(dmMain);
            dmConsultas->CarregaCombo(1001425, codigos, nomes);
            FCodigosSubTipo = codigos;
        } catch (...) {
            nomes.clear();
        }
    }
    // A failed read and a type without sub-types end here alike, with the combo empty and
    // disabled. The codes are dropped too, so they never outnumber the names shown.
    if (nomes.isEmpty()) {
        FCodigosSubTipo.clear();
        cbmSub_tipo_equipe->setEnabled(false);
        return;
    }
    // Names and codes share the same order, and index -1 leaves nothing chosen until the user
    // picks one.
    cbmSub_tipo_equipe->addItems(nomes);
    cbmSub_tipo_equipe->setCurrentIndex(-1);
    cbmSub_tipo_equipe->setEnabled(true);
}

void TfrmCadEquipes::CarregaMotivosDesativacao()
{
    cmbMotivoDesativ->clear();
    FCodigosMotivo.clear();
    if (!dmConsultas)
        return;
    QStringList nomes;
    try {
        TConsultaRetida leitura(dmMain);
        dmConsultas->CarregaMotivosDesativacaoEquipe(regrasequipe::TipoComMotivo03(FTpEquipe), FCodigosMotivo, nomes);
    } catch (...) {
        // Both lists are emptied together, since a read that broke halfway could leave codes
        // without their names.
        FCodigosMotivo.clear();
        nomes.clear();
    }
    cmbMotivoDesativ->addItems(nomes);
    cmbMotivoDesativ->setCurrentIndex(-1);
}

void TfrmCadEquipes::MostraInfoEquipe()
{
    lblInfoEquipe->setText(QStringLiteral("Tipo Equipe : ") + FTpEquipe + QStringLiteral("    Área/Equipe : ")
                           + FCodArea + u'/' + edtNmRefEquipe->text() + QStringLiteral("    Estab. : ")
                           + edtVolk->text() + QStringLiteral(" - ") + edtNmFantasia->text());
}

// Takes the type chosen in the combo and adjusts the form to it. FTpEquipeAnterior must hold the
// old type beforehand. The refusals come before the first clearing of data, so a refused change
// loses nothing but the choice.
void TfrmCadEquipes::AplicaTipoEquipe()
{
    FIgnoraGravar = false;
    FTpEquipe = CodigoDaLista(cmbTpEquipe, FCodigosTipo);
    const bool mudou = FTpEquipe != FTpEquipeAnterior;
    // Operation 1 is an inclusion: types 10 and 11 can be reached only by changing an existing
    // team, never by creating one.
    if (OperacaoAtual() == 1 && (FTpEquipe == QLatin1String("10") || FTpEquipe == QLatin1String("11"))) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Não é permitido a inclusão desse tipo de equipe."));
        cmbTpEquipe->setCurrentIndex(-1);
        FTpEquipe.clear();
        return;
    }
    if (OperacaoAtual() == 2 && mudou && dmConsultas
        && !dmConsultas->TipoEquipeCompativel(FTpEquipeAnterior, FTpEquipe)) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Esse tipo de equipe não pode ser alterado para o novo tipo "
                                                    "informado."));
        RestauraTipoEquipe();
        return;
    }
    if (mudou) {
        // Needs FTpEquipe to hold the new type already, because the member check reads it from the
        // field.
        if (!MembrosCompoemEquipeMinima()) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Antes de realizar a alteração do tipo de equipe, é necessário "
                                                        "desmarcar da equipe mínima todos os profissionais que não "
                                                        "pertencem a essa nova modalidade de Equipe."));
            RestauraTipoEquipe();
            return;
        }
        // Only the answer 1 confirms. Any other restores the old type before LimpaDatasEquipe has
        // touched a date.
        if (FTpEquipe == QLatin1String("10") || FTpEquipe == QLatin1String("11")) {
            if (MensagemPadrao(4, kAtencao + QStringLiteral(
                                      "Para alterar para esse tipo de equipe, será necessário informar a data de "
                                      "ativação da equipe e também a data de entrada dos profissionais. As "
                                      "informações de datas da equipe anterior serão excluídas. Confirma ? "))
                != 1) {
                RestauraTipoEquipe();
                return;
            }
            LimpaDatasEquipe();
        }
        edtNmRefEquipe->clear();
        if (regrasequipe::TipoNaLista("05,06,07,08,09,45", FTpEquipe)) {
            LimpaArea();
            FCodArea.clear();
        }
    }
    if (TipoEquipeComArea()) {
        gpbNomeEquipe->setVisible(false);
        btnPesqArea->setVisible(true);
    } else {
        gpbNomeEquipe->setVisible(true);
        gpbNomeEquipe->setEnabled(true);
        btnPesqArea->setVisible(false);
        // Types without an area get their next code from the database, on inclusion or when the
        // type differs from the loaded one. Going back to the loaded type asks for no new code.
        if ((OperacaoAtual() == 1 || FTpEquipe != FTpEquipeCarregado) && dmConsultas && !FTpEquipe.isEmpty()) {
            QString area;
            TConsultaRetida leitura(dmMain);
            dmConsultas->ProximoCodigoArea(FUnidadeId, FTpEquipe, area);
            FCodArea = area;
        }
    }
    // Must follow the area block above, which may just have shown the button.
    if (FTpEquipe == QLatin1String("10") || FTpEquipe == QLatin1String("11"))
        btnPesqArea->setVisible(false);
    // The boxes are unchecked before the group is disabled, as the user could no longer clear them
    // afterwards.
    if (regrasequipe::PopulacaoDesabilitada(FTpEquipe)) {
        for (QCheckBox *c : CaixasPopulacao())
            c->setChecked(false);
        gpbPopAssist->setEnabled(false);
    } else {
        gpbPopAssist->setEnabled(true);
    }
    pgCtrlEquipe->setTabVisible(pgCtrlEquipe->indexOf(tbsInfoVincESF_NASF), regrasequipe::TipoMostraAba(0, FTpEquipe));
    pgCtrlEquipe->setTabVisible(pgCtrlEquipe->indexOf(tbsInfoMunicipiosAtendido),
                                regrasequipe::TipoMostraAba(1, FTpEquipe));
    pgCtrlEquipe->setTabVisible(pgCtrlEquipe->indexOf(tbsInfoApoioPopRibeirinha),
                                regrasequipe::TipoMostraAba(2, FTpEquipe));
    pgCtrlEquipe->setCurrentWidget(tbsIdentificacao);
    if (!FTpEquipe.isEmpty() && !FCodArea.isEmpty())
        MostraInfoEquipe();
}

void TfrmCadEquipes::cmbTpEquipeExit()
{
    // The type shown when the combo was entered is the type before the change.
    FTpEquipeAnterior = FTpEquipe;
    // May replace, empty or restore FTpEquipe, so every check below reads the field again.
    AplicaTipoEquipe();
    if (FIgnoraGravar)
        return;
    if (!TipoEquipePermitidoGestor()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Não é permitido a inclusão desse tipo de equipe para esse tipo "
                                                    "de gestor !"));
        cmbTpEquipe->setCurrentIndex(-1);
        FTpEquipe.clear();
        cmbTpEquipe->setFocus();
        return;
    }
    if (FTpEquipe.isEmpty()) {
        cmbTpEquipe->setFocus();
        return;
    }
    FSubTipo.clear();
    CarregaSubtiposEquipe();
    // The result is not used here: a missing service warns the user but keeps the type. The call
    // also refreshes the classification for type 05.
    VerificaServicoTipoEquipe();
    AjustaCHDiferenciada();
    CarregaMotivosDesativacao();
    if (TipoEquipeComArea())
        btnPesqArea->setFocus();
    else
        edtNmRefEquipe->setFocus();
}

// Caixa counts from 1, so box 11 is caixas[10]; numbers outside the list are ignored. Unchecking
// is accepted without a test, and a refused check is taken back after the message.
void TfrmCadEquipes::ckbPopAssistClick(int Caixa)
{
    const QList<QCheckBox *> caixas = CaixasPopulacao();
    if (Caixa < 1 || Caixa > caixas.size())
        return;
    QCheckBox *c = caixas[Caixa - 1];
    if (!c->isChecked())
        return;
    // Only box 11 depends on the ESF or EAB lookup, so the query is skipped for the others.
    const bool esfOuEab = Caixa == 11 && dmConsultas && dmConsultas->TipoEquipeEsfOuEab(FTpEquipe);
    if (!regrasequipe::PopulacaoAceita(Caixa, FTpEquipe, esfOuEab)) {
        MensagemPadrao(3, kAtencao + QStringLiteral("População Assistida não permitida para este tipo de equipe."));
        c->setChecked(false);
    }
}

void TfrmCadEquipes::dtAtivacaoEquipeEnter()
{
    FIgnoraGravar = false;
}
