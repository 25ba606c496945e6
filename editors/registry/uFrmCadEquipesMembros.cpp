// The members page "Caracterização": the grid of the team's professionals,
// the fields of one member, how a member enters, is altered (two clicks)
// and leaves the grid, the differentiated workloads and the minimum-team
// flag. Members live in the grid until the team is written.
#include "uFrmCadEquipes.h"

#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uValidacao.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
const QString kConfirmarAlteracao = QStringLiteral("Confirmar Alteração");

// Text that is blank or not a whole number counts as 0 hours: " 20 " gives 20, while "" and "20h"
// both give 0. The sums made from it add the fields edtCargaHorAmb and edtCargaHorHosp, or their
// stored values, and are compared with 40.
int Horas(const QString &texto)
{
    bool ok = false;
    const int h = texto.trimmed().toInt(&ok);
    return ok ? h : 0;
}

QString Hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The column texts of one member row.
QStringList TextosLinha(const TProfEquipe &p)
{
    // The position in this list is the column number AtualizaLinhaGrade writes to, so a text added
    // in the middle moves the ones after it. The flag reads S for "1" and N for anything else, the
    // stored "2" included. CHDifer04 to CHDifer09 have no column and live only in the record kept
    // in FLinhasProf.
    return {p.cpf_prof,
            p.cod_cns,
            p.nome_prof,
            p.ds_cbo,
            p.fl_equipeminima == QLatin1String("1") ? QStringLiteral("S") : QStringLiteral("N"),
            p.microarea,
            p.cg_horaamb,
            p.cghorahosp,
            p.cghoraoutr,
            p.volk_outraequipe,
            p.cod_area_outraequipe,
            p.dt_entrada,
            p.dt_desligamento,
            p.VolkCHDifer01,
            p.VolkCHDifer02,
            p.CHDifer03,
            p.VolkAtendComp1,
            p.VolkAtendComp2,
            p.VolkAtendComp3,
            p.CpfProfChCompl,
            p.NomeProfChCompl,
            p.cod_cbo_ch_compl.isEmpty() ? QString() : p.cod_cbo_ch_compl + QStringLiteral(" - ") + p.DsCboChCompl};
}

} // namespace

// ---- The grid ----------------------------------------------------------------------------

QList<int> TfrmCadEquipes::LinhasMarcadas(QTreeWidget *grade) const
{
    // Rows come out in ascending order. GravaProfissionalNaGrade takes the first one as the row to
    // replace, and ExcluiSelecao walks the list from its end, so both depend on that order.
    QList<int> linhas;
    for (int i = 0; i < grade->topLevelItemCount(); ++i)
        if (grade->topLevelItem(i)->checkState(0) == Qt::Checked)
            linhas << i;
    return linhas;
}

void TfrmCadEquipes::MarcaLinha(QTreeWidget *grade, int linha, bool marcada)
{
    if (QTreeWidgetItem *item = grade->topLevelItem(linha))
        item->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
}

// Refreshes one row from FLinhasProf, where element n belongs to grid row n. The record must
// therefore be stored there before this is called, since the texts come from the record alone.
void TfrmCadEquipes::AtualizaLinhaGrade(int linha)
{
    QTreeWidgetItem *item = vstProfEquipes->topLevelItem(linha);
    if (!item)
        return;
    const QStringList textos = TextosLinha(FLinhasProf.at(linha));
    for (int c = 0; c < textos.size(); ++c)
        item->setText(c, textos[c]);
}

// Stores a member in both places that hold it, the grid row and FLinhasProf, keeping the two in
// step. With Alterando the first marked row is replaced; without it a row is added at the end. The
// result is false only when an alteration finds no marked row, and then nothing has changed.
bool TfrmCadEquipes::GravaProfissionalNaGrade(const TProfEquipe &Membro, bool Alterando)
{
    // Starting from an empty record means that just the fields copied here, the two lists and the
    // summaries worked out from them reach the row. A new member field that must survive until the
    // write needs its own line below.
    TProfEquipe p;
    // Fields 1 to 28 and the last change; the flag byte 0.
    p.cod_mun = Membro.cod_mun;
    p.cod_area = Membro.cod_area;
    p.seq_equipe = Membro.seq_equipe;
    p.unidade_id = Membro.unidade_id;
    p.prof_id = Membro.prof_id;
    p.nome_prof = Membro.nome_prof;
    p.cpf_prof = Membro.cpf_prof;
    p.cod_cns = Membro.cod_cns;
    p.cod_cbo = Membro.cod_cbo;
    p.ds_cbo = Membro.ds_cbo;
    p.ind_vinc = Membro.ind_vinc;
    p.tp_wux_nao_wux = Membro.tp_wux_nao_wux;
    p.cg_horaamb = Membro.cg_horaamb;
    p.cghorahosp = Membro.cghorahosp;
    p.cghoraoutr = Membro.cghoraoutr;
    p.fl_equipeminima = Membro.fl_equipeminima;
    p.microarea = Membro.microarea;
    p.co_mun_atuacao = Membro.co_mun_atuacao;
    p.volk_outraequipe = Membro.volk_outraequipe;
    p.cod_mun_outraequipe = Membro.cod_mun_outraequipe;
    p.cod_area_outraequipe = Membro.cod_area_outraequipe;
    p.prof_id_ch_compl = Membro.prof_id_ch_compl;
    p.CpfProfChCompl = Membro.CpfProfChCompl;
    p.NomeProfChCompl = Membro.NomeProfChCompl;
    p.cod_cbo_ch_compl = Membro.cod_cbo_ch_compl;
    p.DsCboChCompl = Membro.DsCboChCompl;
    p.dt_entrada = Membro.dt_entrada;
    p.dt_desligamento = Membro.dt_desligamento;
    p.data_atu = Membro.data_atu;
    p.usuario = Membro.usuario;
    p.Inalterado = false;
    // The summaries of the two lists; a later entry of the same code wins.
    QString *difer[9] = {&p.VolkCHDifer01, &p.VolkCHDifer02, &p.CHDifer03, &p.CHDifer04, &p.CHDifer05,
                         &p.CHDifer06,     &p.CHDifer07,     &p.CHDifer08, &p.CHDifer09};
    // The code picks the slot: "02" becomes 2 and fills VolkCHDifer02 with the establishment, "05"
    // becomes 5 and fills CHDifer05 with the hours. A code that is not a number converts to 0 and
    // is passed over, like one above 9.
    for (const TVolkCHDiferenciada &d : Membro.CHDiferenciadas) {
        const int c = d.tp_chdifer.toInt();
        if (c >= 1 && c <= 9)
            *difer[c - 1] = c <= 2 ? d.volk_chdifer : d.cghoraoutr;
    }
    // Here the place in the list picks the slot, not a code. ConfirmaProfissional skips blank
    // fields, so a member entered with the first field blank and the second filled has one entry,
    // which lands in VolkAtendComp1. Entries past the third stay in the list without a summary.
    QString *atend[3] = {&p.VolkAtendComp1, &p.VolkAtendComp2, &p.VolkAtendComp3};
    for (int i = 0; i < Membro.AtendimentosComplementares.size() && i < 3; ++i)
        *atend[i] = Membro.AtendimentosComplementares.at(i).volk_atendcomp;
    p.AtendimentosComplementares = Membro.AtendimentosComplementares;
    p.CHDiferenciadas = Membro.CHDiferenciadas;

    if (Alterando) {
        const QList<int> marcadas = LinhasMarcadas(vstProfEquipes);
        if (marcadas.isEmpty())
            return false;
        const int linha = marcadas.first();
        vstProfEquipes->setUpdatesEnabled(false);
        FLinhasProf[linha] = p;
        AtualizaLinhaGrade(linha);
        MarcaLinha(vstProfEquipes, linha, false);
        vstProfEquipes->setUpdatesEnabled(true);
        return true;
    }
    // Giving the tree as parent appends the item as its last row, and the record is appended to
    // FLinhasProf as well, so both end with the same index. Sorting the grid or inserting
    // elsewhere would tie rows to the wrong members.
    auto *item = new QTreeWidgetItem(vstProfEquipes);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    FLinhasProf.append(p);
    AtualizaLinhaGrade(FLinhasProf.size() - 1);
    return true;
}

void TfrmCadEquipes::CarregaProfissionais(const TEquipe &Equipe)
{
    for (const TProfEquipe &p : Equipe.Profissionais)
        GravaProfissionalNaGrade(p, false);
}

// Serves six grids, each with its own record list. The grid passed in decides which list loses the
// same positions, so a new grid needs a branch here or its list would fall out of step.
void TfrmCadEquipes::ExcluiSelecao(QTreeWidget *grade)
{
    const QList<int> marcadas = LinhasMarcadas(grade);
    if (marcadas.isEmpty()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Selecione o(s) registro(s) que deseja excluir"));
        return;
    }
    if (MensagemPadrao(4, QStringLiteral("Confirma exclusão ?")) != 1)
        return;
    // Going from the last mark to the first keeps the remaining indexes right. With rows 1 and 3
    // marked, 3 goes first and 1 is still row 1; in the other direction, removing 1 would turn row
    // 3 into row 2 and the wrong record would go.
    for (int i = marcadas.size() - 1; i >= 0; --i) {
        delete grade->takeTopLevelItem(marcadas[i]);
        if (grade == vstProfEquipes)
            FLinhasProf.removeAt(marcadas[i]);
        else if (grade == vstVincESF_NASF)
            FLinhasVincESF.removeAt(marcadas[i]);
        else if (grade == vstMunAtendido)
            FLinhasMunAtendido.removeAt(marcadas[i]);
        else if (grade == vstVincNASF_Acad_Saude)
            FLinhasAcadSaude.removeAt(marcadas[i]);
        else if (grade == vstUnidadeApoio)
            FLinhasUnidadeApoio.removeAt(marcadas[i]);
        else if (grade == vstEmbarcacaoApoio)
            FLinhasEmbarcacao.removeAt(marcadas[i]);
    }
}

// ---- Member fields -----------------------------------------------------------------------

void TfrmCadEquipes::DefineModoAlteracao(int Modo)
{
    const int anterior = FModoAlteracao;
    FModoAlteracao = Modo;
    FTicks = 0;
    if (Modo != 0)
        timerAlteraInfo->start();
    else
        timerAlteraInfo->stop();
    // While a row is under alteration, no list takes or loses rows.
    for (QWidget *w : std::initializer_list<QWidget *>{static_cast<QWidget *>(vstProfEquipes), static_cast<QWidget *>(vstVincESF_NASF),
                       static_cast<QWidget *>(vstMunAtendido), static_cast<QWidget *>(vstVincNASF_Acad_Saude),
                       static_cast<QWidget *>(vstUnidadeApoio), static_cast<QWidget *>(vstEmbarcacaoApoio)})
        w->setEnabled(Modo == 0);
    for (QPushButton *b : BotoesListas())
        b->setEnabled(Modo == 0);
    if (Modo == 0) {
        // LimpaProfissional sets the mode to 0 through DesligaAlteracao before calling this, so
        // anterior can already be 0. The fixed codes make sure the button of the members page,
        // 1001101, gets its caption back in that case too.
        for (int m : {1001101, 1001106, 1001107, 1001108, 1001118, anterior})
            if (QPushButton *b = BotaoAlteracao(m))
                b->setText(QStringLiteral("Alterar"));
    }
}

// Ends the mode and the blinking alone. The lists stay disabled and the caption stays as the last
// tick left it until DefineModoAlteracao(0) runs, as it does next in LimpaProfissional.
void TfrmCadEquipes::DesligaAlteracao()
{
    FModoAlteracao = 0;
    timerAlteraInfo->stop();
}

void TfrmCadEquipes::timerAlteraInfoTimer()
{
    QPushButton *botao = BotaoAlteracao(FModoAlteracao);
    if (!botao)
        return;
    ++FTicks;
    // The button blinks: tick 1 blanks the caption, tick 2 shows the confirmation text, tick 3
    // blanks it again. DefineModoAlteracao puts FTicks back to 0, so an alteration begins with the
    // blank phase.
    botao->setText(FTicks % 2 == 0 ? kConfirmarAlteracao : QString());
}

// Shared by LimpaProfissional and by the search for a new professional. The hidden id, name and
// CBO text go together with the visible fields because ConfirmaProfissional stores both, and a
// leftover would be saved with the next member. The groups stay disabled until a chosen or loaded
// member qualifies for them.
void TfrmCadEquipes::LimpaComplementos()
{
    gpbCHOutraEquipe->setEnabled(false);
    edtVolk_OutraEquipe->clear();
    edtCod_Area_OutraEquipe->clear();
    edtCod_Mun_OutraEquipe->clear();
    gpbProfCHCompl->setEnabled(false);
    FProfIdCompl.clear();
    FNomeProfCompl.clear();
    FDsCboCompl.clear();
    edtCPFProfCHCompl->clear();
    edtCBOProfCHCompl->clear();
    gpbVolkAtendComp->setEnabled(false);
    edtVolkAtendComp1->clear();
    edtVolkAtendComp2->clear();
    edtVolkAtendComp3->clear();
}

// Brings the member fields back to their empty state and is the last step of a successful
// confirmation. It also leaves alteration mode, which makes the grids usable again. The hidden
// keys at the end matter as much as the fields, since ConfirmaProfissional takes the professional
// from FProfId and the CBO from FCbo.
void TfrmCadEquipes::LimpaProfissional()
{
    DesligaAlteracao();
    DefineModoAlteracao(0);
    for (QLineEdit *e : {edtCpfProf, edtNmProfEquipe, edtCboProfEquipe, edtCargaHorAmb, edtCargaHorHosp,
                         edtCargaHorOutros})
        e->clear();
    LimpaComplementos();
    edtMicroArea->clear();
    edtCo_Mun_Atuacao->clear();
    gpbMicroArea->setVisible(false);
    gpbMunAtuacao->setVisible(false);
    ckbFl_EquipeMinima->setChecked(false);
    dtEntradaProf->clear();
    dtDesligamentoProf->clear();
    gpbDtDesligamento->setVisible(false);
    grbProvab_Resid_Preceptor->setVisible(false);
    for (QCheckBox *c : CaixasCHDifer())
        c->setChecked(false);
    pnlCHDifer_HPP->setEnabled(false);
    pnlCHDifer_SistPenit->setEnabled(false);
    pnlCHDifer_ResMed->setEnabled(false);
    for (QLineEdit *e : ValoresCHDifer())
        e->clear();
    ckbCHDifer_ResMed->setEnabled(false);
    FProfId.clear();
    FCbo.clear();
    FIndVinc.clear();
    FTpWux.clear();
    FCodCns.clear();
}

void TfrmCadEquipes::edtMicroAreaExit()
{
    bool ok = false;
    // The number is padded to two digits: "5" becomes "05", "007" becomes "07" and "123" stays
    // "123". Text that is blank or not a number is left as typed.
    const int n = edtMicroArea->text().trimmed().toInt(&ok);
    if (ok)
        edtMicroArea->setText(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
}

void TfrmCadEquipes::ckbCHDiferClick(QCheckBox *caixa)
{
    const QList<QCheckBox *> caixas = CaixasCHDifer();
    const QList<QLineEdit *> valores = ValoresCHDifer();
    const int i = caixas.indexOf(caixa);
    if (i < 0)
        return;
    QWidget *controle = valores[i];
    if (caixa == ckbCHDifer_SistPenit)
        controle = pnlCHDifer_SistPenit;
    else if (caixa == ckbCHDifer_HPP)
        controle = pnlCHDifer_HPP;
    else if (caixa == ckbCHDifer_ResMed)
        controle = pnlCHDifer_ResMed;
    controle->setEnabled(caixa->isChecked());
    // Unticking has to empty the field, because ConfirmaProfissional goes by the text and does not
    // look at the box. A value left behind would still be stored as a workload.
    if (caixa->isChecked())
        valores[i]->setFocus();
    else
        valores[i]->clear();
}

void TfrmCadEquipes::ckbFl_EquipeMinimaClick()
{
    // While a member is being added, a CBO 515105 professional in one of these team types cannot
    // be unticked as long as LimiteAcsAtingido is false: the click sets the box again. In an
    // alteration the user's choice stands.
    if (FCbo == QLatin1String("515105") && regrasequipe::TipoNaLista("01,02,03,04,10,11", FTpEquipe)
        && FModoAlteracao == 0 && !LimiteAcsAtingido())
        ckbFl_EquipeMinima->setChecked(true);
    if (ckbFl_EquipeMinima->isChecked()) {
        if (gpbCHOutraEquipe->isEnabled())
            edtVolk_OutraEquipe->setFocus();
        else if (gpbMicroArea->isVisibleTo(tbsCaracterizacao))
            edtMicroArea->setFocus();
        else
            dtEntradaProf->setFocus();
    }
}

bool TfrmCadEquipes::LimiteAcsAtingido()
{
    if (!regrasequipe::TipoNaLista("01,02,03", FTpEquipe))
        return false;
    // The member on the page is left out of the count, so altering someone who already has the
    // flag does not use up a second place. With eleven other flagged members the answer is false
    // and the twelfth may still take the flag.
    const QString cpf = edtCpfProf->text().trimmed();
    int conta = 0;
    for (const TProfEquipe &p : FLinhasProf)
        if (p.cod_cbo == QLatin1String("515105") && p.fl_equipeminima == QLatin1String("1") && p.cpf_prof != cpf)
            ++conta;
    return conta == 12;
}

void TfrmCadEquipes::AjustaProfissionalEscolhido()
{
    // Other hours are not part of this sum. In a type 01 team, a CBO 515120 professional with 20
    // and 16 hours reaches 36 and may name a complementing professional; with 20 and 20 the sum is
    // 40 and the group is closed and emptied.
    const int h = Horas(edtCargaHorAmb->text()) + Horas(edtCargaHorHosp->text());
    if (regrasequipe::TipoNaLista("02,03", FTpEquipe)
        && (FCbo == QLatin1String("223293") || FCbo == QLatin1String("322430") || FCbo == QLatin1String("322425")))
        HabilitaCHOutraEquipe();
    if ((FTpEquipe == QLatin1String("06") || FTpEquipe == QLatin1String("07"))
        && !edtCPFProfCHCompl->text().isEmpty()) {
        gpbProfCHCompl->setEnabled(true);
    } else if (!regrasequipe::TipoNaLista("01,02,03", FTpEquipe) || FCbo != QLatin1String("515120") || h >= 40) {
        gpbProfCHCompl->setEnabled(false);
        FProfIdCompl.clear();
        FNomeProfCompl.clear();
        FDsCboCompl.clear();
        edtCPFProfCHCompl->clear();
        edtCBOProfCHCompl->clear();
    } else {
        gpbProfCHCompl->setEnabled(true);
    }
    gpbVolkAtendComp->setEnabled(TipoEquipeComAtendComplementar());
    AjustaCHDiferenciada();
    edtMicroArea->clear();
    edtCo_Mun_Atuacao->clear();
    gpbMicroArea->setVisible(FCbo == QLatin1String("515105")
                             || ((FCbo == QLatin1String("322230") || FCbo == QLatin1String("322205"))
                                 && regrasequipe::TipoNaLista("16-21", FTpEquipe)));
    gpbMunAtuacao->setVisible(FCbo == QLatin1String("515105") && regrasequipe::TipoNaLista("12,13,39,14,15", FTpEquipe));
    ckbFl_EquipeMinima->setChecked(FCbo == QLatin1String("515105")
                                   && regrasequipe::TipoNaLista("01,02,03,04,10,11", FTpEquipe) && !LimiteAcsAtingido());
    ckbFl_EquipeMinima->setFocus();
}

// The numbered steps build on each other and must keep their order: a later one may undo an
// earlier one, and the last two act on what is left. For a CBO 223505 nurse in a type 24 team,
// step 3 enables both HPP and Sistema Penitenciário, step 5 disables both and step 6 opens the
// second again, so HPP alone stays closed.
void TfrmCadEquipes::AjustaCHDiferenciada()
{
    const QString &tipo = FTpEquipe;
    const QString &cbo = FCbo;
    const bool acs = cbo == QLatin1String("515105");
    auto cor = [](QWidget *w, bool preto) { w->setStyleSheet(preto ? QStringLiteral("color: black;") : QStringLiteral("color: grey;")); };
    auto desliga = [](QCheckBox *c, QLineEdit *e) {
        c->setChecked(false);
        e->clear();
    };
    // 1. The group.
    gpbCHDiferenciada->setEnabled(regrasequipe::TipoNaLista("01,02,03,04,24-38,50,51", tipo) && !acs);
    // 2. Options 03 to 09.
    gpbCHDiferOpcoes->setEnabled(regrasequipe::TipoNaLista("01,02,03,24-38,43,44", tipo));
    ckbCHDifer_ResMedFam->setEnabled(!regrasequipe::TipoNaLista("43,44", tipo));
    // 3. HPP and Sistema Penitenciário.
    const QList<QWidget *> hppPenit = {ckbCHDifer_HPP, edtVolk1CHDifer_HPP, btnPesqVolk1CHDifer_HPP,
                                       ckbCHDifer_SistPenit, edtVolk1CHDifer_SistPenit, btnPesqVolk1CHDifer_SistPenit};
    // CBO 223565 also starts with 2235, so step 6 can still open Sistema Penitenciário for it in
    // the types listed there. The text of that option is left alone here, and step 7 clears it if
    // the field stays closed.
    if (cbo == QLatin1String("223565")) {
        for (QWidget *w : hppPenit)
            w->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{static_cast<QWidget *>(ckbCHDifer_HPP), static_cast<QWidget *>(ckbCHDifer_SistPenit),
                           static_cast<QWidget *>(lblVolkHPP), static_cast<QWidget *>(lblVolkSistPenit)})
            cor(w, false);
        desliga(ckbCHDifer_HPP, edtVolk1CHDifer_HPP);
    } else if (!regrasequipe::TipoNaLista("05,06,07,45,08,09", tipo) && !acs) {
        for (QWidget *w : std::initializer_list<QWidget *>{static_cast<QWidget *>(ckbCHDifer_HPP), static_cast<QWidget *>(ckbCHDifer_SistPenit),
                           static_cast<QWidget *>(ckbCHDifer_ResMed), static_cast<QWidget *>(lblVolkHPP),
                           static_cast<QWidget *>(lblVolkSistPenit), static_cast<QWidget *>(lblHorasResMed)})
            cor(w, true);
        for (QWidget *w : hppPenit)
            w->setEnabled(true);
    } else {
        for (QWidget *w : std::initializer_list<QWidget *>{static_cast<QWidget *>(ckbCHDifer_HPP), static_cast<QWidget *>(ckbCHDifer_SistPenit),
                           static_cast<QWidget *>(ckbCHDifer_ResMed), static_cast<QWidget *>(lblVolkHPP),
                           static_cast<QWidget *>(lblVolkSistPenit), static_cast<QWidget *>(lblHorasResMed)})
            cor(w, false);
        for (QWidget *w : hppPenit)
            w->setEnabled(false);
        desliga(ckbCHDifer_HPP, edtVolk1CHDifer_HPP);
        desliga(ckbCHDifer_SistPenit, edtVolk1CHDifer_SistPenit);
        desliga(ckbCHDifer_ResMed, edtCHDifer_ResMed);
    }
    // 4. Option 03 for the technicians.
    if (QStringList{QStringLiteral("322230"), QStringLiteral("322250"), QStringLiteral("322245"),
                    QStringLiteral("322430"), QStringLiteral("322425")}
            .contains(cbo)) {
        cor(ckbCHDifer_ResMed, false);
        desliga(ckbCHDifer_ResMed, edtCHDifer_ResMed);
    }
    // 5. Types 24 to 38.
    if (regrasequipe::TipoNaLista("24-38", tipo)) {
        for (QWidget *w : hppPenit)
            w->setEnabled(false);
        cor(ckbCHDifer_HPP, false);
        cor(ckbCHDifer_SistPenit, false);
        desliga(ckbCHDifer_HPP, edtVolk1CHDifer_HPP);
        desliga(ckbCHDifer_SistPenit, edtVolk1CHDifer_SistPenit);
    }
    // 6. Nurses of the family-health types keep Sistema Penitenciário.
    if (regrasequipe::TipoNaLista("01,02,03,24-38", tipo) && cbo.left(4) == QLatin1String("2235")) {
        for (QWidget *w : std::initializer_list<QWidget *>{static_cast<QWidget *>(ckbCHDifer_SistPenit), static_cast<QWidget *>(edtVolk1CHDifer_SistPenit),
                           static_cast<QWidget *>(btnPesqVolk1CHDifer_SistPenit)})
            w->setEnabled(true);
        cor(ckbCHDifer_SistPenit, true);
        cor(lblVolkSistPenit, true);
    }
    // 7.
    if (!edtVolk1CHDifer_SistPenit->isEnabled())
        desliga(ckbCHDifer_SistPenit, edtVolk1CHDifer_SistPenit);
    // 8. Option 03 can be kept or removed, not newly given.
    const bool temHoras = !edtCHDifer_ResMed->text().isEmpty();
    // The text decides, so this has to come after the steps that may have cleared it. A member
    // loaded with "10" hours keeps the option enabled; with an empty field it is disabled.
    ckbCHDifer_ResMed->setEnabled(temHoras);
    edtCHDifer_ResMed->setEnabled(temHoras);
}

void TfrmCadEquipes::MostraProgramaProfissional()
{
    if (!dmConsultas)
        return;
    TConsultaRetida leitura(dmMain);
    grbProvab_Resid_Preceptor->setVisible(true);
    const QString cpf = edtCpfProf->text().trimmed();
    // These receive details the page does not use; just the answer of each query counts. The
    // queries run in turn and stop at the first that matches, so a professional found by more than
    // one gets a single label, the earliest.
    QString mun, adesao, perfil;
    if (dmConsultas->BuscaProfMaisMedicos(cpf, mun, adesao, perfil))
        lblProvab_Resid_Preceptor->setText(QStringLiteral("Profissional participante do Mais Médicos"));
    else if (dmConsultas->BuscaProfProvab(cpf, mun, adesao, perfil))
        lblProvab_Resid_Preceptor->setText(QStringLiteral("Profissional participante do PROVAB"));
    else if (dmConsultas->ProfResidente(FUnidadeId, FProfId, FCbo, FIndVinc, FTpWux))
        lblProvab_Resid_Preceptor->setText(QStringLiteral("Profissional RESIDENTE"));
    else if (dmConsultas->ProfPreceptor(FUnidadeId, FProfId, FCbo, FIndVinc, FTpWux))
        lblProvab_Resid_Preceptor->setText(QStringLiteral("Profissional PRECEPTOR"));
    else
        grbProvab_Resid_Preceptor->setVisible(false);
}

// ---- Confirming, altering and removing members -----------------------------------------------

bool TfrmCadEquipes::ProfissionalNaoRepetido(const TProfEquipe &Membro, bool Alterando)
{
    // A professional is recognised by prof_id and may be in the grid once. In an alteration a
    // match is accepted only on the marked row: with row 2 marked, keeping its professional
    // passes, while switching to the one in row 0 is refused.
    const QList<int> marcadas = LinhasMarcadas(vstProfEquipes);
    for (int i = 0; i < FLinhasProf.size(); ++i)
        if (FLinhasProf.at(i).prof_id == Membro.prof_id)
            return Alterando && marcadas.contains(i);
    return true;
}

// Adds one workload entry to FProfEquipe, from which it also takes prof_id, so FProfEquipe must
// hold the member before the call. ConfirmaProfissional assigns it just before its loops.
void TfrmCadEquipes::AcrescentaCHDifEstab(const QString &Codigo, const QString &Volk)
{
    TVolkCHDiferenciada d;
    d.cod_mun = FCodMun;
    d.cod_area = FCodArea;
    d.seq_equipe = FSeqEquipe;
    d.prof_id = FProfEquipe.prof_id;
    d.tp_chdifer = Codigo;
    d.seq_chdifer = QStringLiteral("1");
    d.volk_chdifer = Volk.trimmed();
    d.data_atu = Hoje();
    d.usuario = Usuario();
    FProfEquipe.CHDiferenciadas.append(d);
    ++FContaCHDifer;
}

void TfrmCadEquipes::AcrescentaCHDifHoras(const QString &Codigo, const QString &Horas)
{
    AcrescentaCHDifEstab(Codigo, QString());
    TVolkCHDiferenciada &d = FProfEquipe.CHDiferenciadas.last();
    d.volk_chdifer.clear();
    d.cghoraoutr = Horas.trimmed();
}

void TfrmCadEquipes::AcrescentaCHDifEstabMembro(const QString &Codigo, const QString &Volk, int Indice)
{
    if (Indice < 0 || Indice >= FEquipe.Profissionais.size())
        return;
    TProfEquipe &m = FEquipe.Profissionais[Indice];
    TVolkCHDiferenciada d;
    d.cod_mun = FEquipe.cod_mun;
    d.cod_area = FEquipe.cod_area;
    d.seq_equipe = FEquipe.seq_equipe;
    d.prof_id = m.prof_id;
    d.tp_chdifer = Codigo;
    d.seq_chdifer = QStringLiteral("1");
    d.volk_chdifer = Volk.trimmed();
    d.data_atu = m.data_atu;
    d.usuario = m.usuario;
    m.CHDiferenciadas.append(d);
    ++FContaCHDifer;
}

void TfrmCadEquipes::AcrescentaCHDifHorasMembro(const QString &Codigo, const QString &Horas, int Indice)
{
    AcrescentaCHDifEstabMembro(Codigo, QString(), Indice);
    if (Indice < 0 || Indice >= FEquipe.Profissionais.size())
        return;
    TVolkCHDiferenciada &d = FEquipe.Profissionais[Indice].CHDiferenciadas.last();
    d.volk_chdifer.clear();
    d.cghoraoutr = Horas.trimmed();
}

// Validates the page, builds a complete record from it, refuses a repeated professional and then
// hands the record to the grid. When the professional is repeated, the grid is untouched and the
// fields stay filled for correction. The team itself is written later, by GravaRegistro.
void TfrmCadEquipes::ConfirmaProfissional(bool Alterando)
{
    FIgnoraGravar = false;
    if (!ValidaProfissional())
        return;
    TProfEquipe p;
    p.cod_mun = FCodMun;
    p.cod_area = FCodArea;
    p.seq_equipe = FSeqEquipe;
    p.unidade_id = FUnidadeId;
    p.prof_id = FProfId;
    p.nome_prof = edtNmProfEquipe->text();
    p.cpf_prof = edtCpfProf->text();
    p.cod_cns = FCodCns;
    p.cod_cbo = FCbo;
    p.ds_cbo = edtCboProfEquipe->text();
    p.ind_vinc = FIndVinc;
    p.tp_wux_nao_wux = FTpWux;
    p.cg_horaamb = edtCargaHorAmb->text();
    p.cghorahosp = edtCargaHorHosp->text();
    p.cghoraoutr = edtCargaHorOutros->text();
    p.fl_equipeminima = ckbFl_EquipeMinima->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    p.microarea = edtMicroArea->text().trimmed();
    p.co_mun_atuacao = edtCo_Mun_Atuacao->text().trimmed();
    p.volk_outraequipe = edtVolk_OutraEquipe->text().trimmed();
    p.cod_mun_outraequipe = edtCod_Mun_OutraEquipe->text().trimmed();
    p.cod_area_outraequipe = edtCod_Area_OutraEquipe->text().trimmed();
    p.prof_id_ch_compl = FProfIdCompl;
    p.CpfProfChCompl = edtCPFProfCHCompl->text().trimmed();
    p.NomeProfChCompl = FNomeProfCompl;
    p.cod_cbo_ch_compl = edtCBOProfCHCompl->text().trimmed();
    p.DsCboChCompl = FDsCboCompl;
    p.dt_entrada = dtEntradaProf->text();
    // A date that DataVazia takes as empty is stored as an empty string, because
    // btnAlteraProfEquipeClick refuses a member with text in this field. Storing the field's blank
    // form as it stands could lock a member who has not left.
    p.dt_desligamento = DataVazia(dtDesligamentoProf->text()) ? QString() : dtDesligamentoProf->text();
    p.VolkAtendComp1 = edtVolkAtendComp1->text();
    p.VolkAtendComp2 = edtVolkAtendComp2->text();
    p.VolkAtendComp3 = edtVolkAtendComp3->text();
    p.data_atu = Hoje();
    p.usuario = Usuario();
    FProfEquipe = p;
    FContaCHDifer = 0;
    const QList<QLineEdit *> valores = ValoresCHDifer();
    for (int c = 0; c < valores.size(); ++c) {
        const QString v = valores[c]->text().trimmed();
        if (v.isEmpty())
            continue;
        // The position gives the code: field 0 is "01", field 4 is "05". The first two options
        // hold an establishment and the later ones hold hours.
        const QString codigo = QStringLiteral("%1").arg(c + 1, 2, 10, QLatin1Char('0'));
        if (c < 2)
            AcrescentaCHDifEstab(codigo, v);
        else
            AcrescentaCHDifHoras(codigo, v);
    }
    for (QLineEdit *e : {edtVolkAtendComp1, edtVolkAtendComp2, edtVolkAtendComp3}) {
        const QString v = e->text().trimmed();
        if (v.isEmpty())
            continue;
        TVolkAtendCompProf a;
        a.cod_mun = FCodMun;
        a.cod_area = FCodArea;
        a.seq_equipe = FSeqEquipe;
        a.prof_id = FProfId;
        a.volk_atendcomp = v;
        a.usuario = Usuario();
        FProfEquipe.AtendimentosComplementares.append(a);
    }
    if (!ProfissionalNaoRepetido(FProfEquipe, Alterando)) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Dados já cadastrados"));
        return;
    }
    GravaProfissionalNaGrade(FProfEquipe, Alterando);
    LimpaProfissional();
}

void TfrmCadEquipes::btnIncluiProfEquipeClick()
{
    DesligaAlteracao();
    ConfirmaProfissional(false);
}

void TfrmCadEquipes::btnExcluiProfEquipeClick()
{
    FIgnoraGravar = false;
    ExcluiSelecao(vstProfEquipes);
}

// Fills the page from a grid row. ConfirmaProfissional builds its new record from the page and the
// hidden keys, not from the old row, so a value that is not loaded here is lost when the
// alteration is confirmed.
void TfrmCadEquipes::CarregaLinhaParaAlteracao(const TProfEquipe &p)
{
    edtCargaHorAmb->clear();
    edtCargaHorHosp->clear();
    edtCargaHorOutros->clear();
    gpbDtDesligamento->setVisible(true);
    FProfId = p.prof_id;
    FCbo = p.cod_cbo;
    FCodCns = p.cod_cns;
    FIndVinc = p.ind_vinc;
    FTpWux = p.tp_wux_nao_wux;
    edtNmProfEquipe->setText(p.nome_prof);
    edtCpfProf->setText(p.cpf_prof);
    edtCboProfEquipe->setText(p.ds_cbo);
    ckbFl_EquipeMinima->setChecked(p.fl_equipeminima == QLatin1String("1"));
    gpbMicroArea->setVisible(FCbo == QLatin1String("515105")
                             || ((FCbo == QLatin1String("322230") || FCbo == QLatin1String("322205"))
                                 && regrasequipe::TipoNaLista("16-21", FTpEquipe)));
    gpbMunAtuacao->setVisible(FCbo == QLatin1String("515105")
                              && regrasequipe::TipoNaLista("12,13,39,14,15", FTpEquipe));
    edtMicroArea->setText(p.microarea);
    edtCo_Mun_Atuacao->setText(p.co_mun_atuacao);
    edtCargaHorAmb->setText(p.cg_horaamb);
    edtCargaHorHosp->setText(p.cghorahosp);
    edtCargaHorOutros->setText(p.cghoraoutr);
    edtVolk_OutraEquipe->setText(p.volk_outraequipe);
    edtCod_Mun_OutraEquipe->setText(p.cod_mun_outraequipe);
    edtCod_Area_OutraEquipe->setText(p.cod_area_outraequipe);
    FProfIdCompl = p.prof_id_ch_compl;
    FNomeProfCompl = p.NomeProfChCompl;
    FDsCboCompl = p.DsCboChCompl;
    edtCPFProfCHCompl->setText(p.CpfProfChCompl);
    edtCBOProfCHCompl->setText(p.cod_cbo_ch_compl);
    if (regrasequipe::TipoNaLista("02,03", FTpEquipe)
        && (FCbo == QLatin1String("223293") || FCbo == QLatin1String("322430") || FCbo == QLatin1String("322425")))
        HabilitaCHOutraEquipe();
    const int h = Horas(p.cg_horaamb) + Horas(p.cghorahosp);
    if ((FTpEquipe == QLatin1String("06") || FTpEquipe == QLatin1String("07")) && !p.CpfProfChCompl.isEmpty())
        gpbProfCHCompl->setEnabled(true);
    else
        gpbProfCHCompl->setEnabled(regrasequipe::TipoNaLista("01,02,03", FTpEquipe)
                                   && FCbo == QLatin1String("515120") && h < 40);
    gpbVolkAtendComp->setEnabled(TipoEquipeComAtendComplementar());
    dtEntradaProf->setText(p.dt_entrada);
    dtDesligamentoProf->setText(p.dt_desligamento);
    dtDesligamentoProf->setEnabled(p.dt_desligamento.isEmpty());
    // The panels are opened before AjustaCHDiferenciada runs, because a widget inside a disabled
    // parent counts as disabled, and step 7 there clears Sistema Penitenciário when its field is
    // not enabled. The values must also be in place by then, as step 8 reads the hours of option
    // 03.
    pnlCHDifer_HPP->setEnabled(true);
    pnlCHDifer_SistPenit->setEnabled(true);
    pnlCHDifer_ResMed->setEnabled(true);
    const QStringList valores = {p.VolkCHDifer01, p.VolkCHDifer02, p.CHDifer03, p.CHDifer04, p.CHDifer05,
                                 p.CHDifer06,     p.CHDifer07,     p.CHDifer08, p.CHDifer09};
    const QList<QCheckBox *> caixas = CaixasCHDifer();
    const QList<QLineEdit *> edits = ValoresCHDifer();
    for (int c = 0; c < 9; ++c) {
        caixas[c]->setChecked(!valores[c].isEmpty());
        edits[c]->setText(valores[c]);
    }
    AjustaCHDiferenciada();
    edtVolkAtendComp1->setText(p.VolkAtendComp1);
    edtVolkAtendComp2->setText(p.VolkAtendComp2);
    edtVolkAtendComp3->setText(p.VolkAtendComp3);
    MostraProgramaProfissional();
}

void TfrmCadEquipes::btnAlteraProfEquipeClick()
{
    // The first click checks the selection, loads the row and starts alteration mode; the second,
    // with the mode on, asks for confirmation and stores it. Answering no leaves the mode and the
    // fields as they are, so the user can go on editing.
    if (FModoAlteracao == 0) {
        const QList<int> marcadas = LinhasMarcadas(vstProfEquipes);
        if (marcadas.size() > 1) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Selecione apenas o registro que deseja alterar"));
            return;
        }
        if (marcadas.isEmpty()) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Selecione o registro que deseja alterar"));
            return;
        }
        const TProfEquipe &p = FLinhasProf.at(marcadas.first());
        if (!p.dt_desligamento.trimmed().isEmpty()) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Esse profissional se encontra desligado na equipe, não pode "
                                                        "ser mais alterado !"));
            return;
        }
        CarregaLinhaParaAlteracao(p);
        DefineModoAlteracao(1001101);
        return;
    }
    if (MensagemPadrao(4, QStringLiteral("Confirma alteração")) == 1)
        ConfirmaProfissional(true);
}
