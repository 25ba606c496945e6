// The load and the save of the professional editor, and its consistency
// and warning commands through the library bridge.
#include "uFrmCadProf.h"

#include "UDistDllCons.h"
#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFormularios.h"
#include "uValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <exception>

namespace {

// Heading put before a message; the carriage return separates it from the text that follows.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// Today by the workstation clock, day first and zero padded: the fifth of March begins 05/03. The
// save stamps data_atu with it.
QString Hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A date edit's text for the record: empty when nothing was typed.
QString DataDoEdit(const QLineEdit *e)
{
    return DataVazia(e->text()) ? QString() : e->text().trimmed();
}

} // namespace

// Typed view of the rows held by the tree. The load fills the grid through it and the save reads
// the links back from it, so while the form is open the edited links live in the model, not in
// FProfissional.
TModeloItens<TVinculoProf> *TfrmCadProf::ModeloAtivos() const
{
    return ModeloItens<TVinculoProf>(vstVinculosProf);
}

// Counterpart of ModeloAtivos for the ended links. These rows carry the PendenteGravacao mark that
// GravaRegistro clears once they are stored.
TModeloItens<TVinculoDesligProf> *TfrmCadProf::ModeloDesligados() const
{
    return ModeloItens<TVinculoDesligProf>(vstVinculosDesligProf);
}

// ---- Load ----------------------------------------------------------------------

void TfrmCadProf::CarregaRegistro()
{
    // 1.
    TfrmPadrao::CarregaRegistro();
    // The journal and the cascade flag belong to the professional shown before. Left in place,
    // they would go out with the next save under another person.
    FListaExclusao.clear();
    FTemCascata = false;
    FConsistindo = false;
    pgCtrlProf->setCurrentIndex(0);
    MostraStatusMov(QStringLiteral("C"), QString());

    // 2.
    QString chave;
    // A key left in FChaveCpf wins over the one RetiraChave gives. It is cleared after the read,
    // so it serves one load only.
    if (!FChaveCpf.isEmpty())
        chave = FChaveCpf;
    else
        RetiraChave(chave);
    // Cleared before the read, so that a missing query module, an empty key or a failed read all
    // end with an empty name, which is what stops the load further down.
    LimpaProfissional(FProfissional);
    if (dmConsultas && !chave.isEmpty()) {
        try {
            FProfissional = dmConsultas->CarregaProfissional(chave, QString(), true, false);
        } catch (const std::exception &) {
            LimpaProfissional(FProfissional);
        }
    }
    FChaveCpf.clear();
    MostraStatusMov(QStringLiteral("O"), QString());

    // 3.
    if (FProfissional.nome_prof.isEmpty())
        return;
    // The key and CPF as stored are kept apart from the edits. ColetaProfissional compares
    // nothing: it sends this key as the old one and the key of the typed CPF as the new one.
    FChaveCarregada = FProfissional.prof_id;
    FCpfCarregado = FProfissional.cpf_prof.trimmed();
    MostraProfissional();
    // 4.
    AvisosLimiteVinculos();
    btnJustificativa_NaoDesligVincProf->setEnabled(false);
    // Lets pending paints and events run before the load returns. Handlers may fire here, so the
    // record and the controls must already be complete at this point.
    QCoreApplication::processEvents();
}

// Copies FProfissional to the controls, trimming the text fields, then fills both grids.
// ColetaProfissional reads the same controls back, so a field added on one side needs its line on
// the other, or the save will drop or blank it.
void TfrmCadProf::MostraProfissional()
{
    const TProfissional &p = FProfissional;
    edtCpf->setText(p.cpf_prof.trimmed());
    edtNmProf->setText(p.nome_prof.trimmed());
    edtCodigoCns->setText(p.cod_cns.trimmed());
    // A blank flag counts as N. The save writes these two members back, so a record loaded with a
    // blank flag is stored with an explicit N.
    Fst_nmprof_cadwux = p.st_nmprof_cadwux.trimmed().isEmpty() ? QStringLiteral("N") : p.st_nmprof_cadwux.trimmed();
    Fst_cns_corrigido = p.st_cns_corrigido.trimmed().isEmpty() ? QStringLiteral("N") : p.st_cns_corrigido.trimmed();
    // Name and CNS that came from the patient registry are not typed over.
    const bool doCadastro = Fst_nmprof_cadwux == QLatin1String("S");
    btnObterCNS->setVisible(!doCadastro);
    QString cnsNaoCorrigido;
    bool corrigir = false;
    // A failed lookup leaves corrigir false, which only hides the correction button; the rest of
    // the record is still shown.
    try {
        corrigir = dmConsultas && dmConsultas->BuscaCnsNaoCorrigido(p.prof_id, cnsNaoCorrigido);
    } catch (const std::exception &) {
    }
    // Offered when the lookup found a CNS to correct and the record is not already marked S.
    btnCorrigirCNS->setVisible(corrigir && Fst_cns_corrigido != QLatin1String("S"));

    // Programme participation.
    QString municipio, adesao, perfil, programa;
    const QString cpf = p.cpf_prof.trimmed();
    // PROVAB is asked first and the second programme only when that finds nothing, so a
    // professional found in both shows as PROVAB. An exception empties the name and the labels
    // below are skipped.
    try {
        if (dmConsultas->BuscaProfProvab(cpf, municipio, adesao, perfil))
            programa = QStringLiteral("PROVAB");
        else if (dmConsultas->BuscaProfMaisMedicos(cpf, municipio, adesao, perfil))
            programa = QStringLiteral("MAIS MÉDICOS");
    } catch (const std::exception &) {
        programa.clear();
    }
    if (!programa.isEmpty()) {
        QString nomeMun;
        dmConsultas->BuscaNomeMunicipio(municipio, nomeMun);
        lblPrograma->setText(programa);
        lblDtAdesao->setText(adesao.isEmpty() ? QStringLiteral("---") : adesao);
        lblMunAtuacao->setText(municipio + QStringLiteral(" - ") + nomeMun.trimmed());
        lblPerfil->setText(perfil.isEmpty() ? QStringLiteral("---") : perfil);
    }

    // Page 1.
    rdgSexo->DefineItemIndex(p.sexo == QLatin1String("M") ? 0 : p.sexo == QLatin1String("F") ? 1 : -1);
    edtNmMae->setText(p.nome_mae.trimmed());
    edtNmPai->setText(p.nome_pai.trimmed());
    edtDtNasc->setText(p.data_nasc.trimmed());
    edtCdMunNasc->setText(p.cod_mun.trimmed());
    // Setting the text in code does not move the focus, so the exit handler has to be run by hand
    // for the loaded code.
    edtCdMunNascExit(edtCdMunNasc);
    DefineComboCodigo(cmbRacaCor, p.cd_raca);
    // The change handler runs between the two combos. Called after the ethnicity was selected, it
    // could disturb the stored choice.
    cmbRacaCorChange();
    DefineComboCodigo(cmbEtnia, p.co_etnia);
    // Stored codes start at 1 and radio items at 0: code 2 selects item 1. Any other value selects
    // none (-1), and the save adds the 1 back.
    const QString nac = p.ind_nacio.trimmed();
    rdgNacionalidade->DefineItemIndex(nac == QLatin1String("1") ? 0 : nac == QLatin1String("2") ? 1
                                                                 : nac == QLatin1String("3") ? 2
                                                                                              : -1);
    edtDtEntrada->setText(p.data_entra.trimmed());
    edtDtNaturalizacao->setText(p.dt_natur.trimmed());
    edtNoPortaria->setText(p.portaria.trimmed());
    DefineComboCodigo(cmbPaisOrigem, p.cd_pais);
    DefineComboCodigo(cmbEscolaridade, p.codescolar);
    DefineComboCodigo(cmbTpLogradouro, p.cd_tp_logr);
    edtLogradouroRes->setText(p.logradouro.trimmed());
    edtNoRes->setText(p.numero.trimmed());
    edtComplRes->setText(p.complement.trimmed());
    edtBairroRes->setText(p.bairrodist.trimmed());
    edtCepRes->setText(p.cod_cep.trimmed());
    edtTelefoneRes->setText(p.telefone.trimmed());
    edtCdMunRes->setText(p.cod_mun_res.trimmed());
    // The same exit handler serves the residence code; its argument tells it which edit to work
    // on.
    edtCdMunNascExit(edtCdMunRes);
    DefineComboCodigo(cmbCO_PAIS_RESID, p.co_pais_resid);
    edtno_email->setText(p.no_email.trimmed());
    DefineComboCodigo(cmbTpCertidao, p.cod_certid);
    edtNmCartorio->setText(p.nome_carto.trimmed());
    edtLivro->setText(p.num_livro.trimmed());
    edtFolhas->setText(p.num_folha.trimmed());
    edtTermo->setText(p.num_termo.trimmed());
    edtDtEmissCertidaoNasc->setText(p.data_emiss.trimmed());
    edtPis->setText(p.pispasep.trimmed());
    edtNoIdentidade->setText(p.num_ident.trimmed());
    DefineComboCodigo(cmbEmissorIdentidade, p.codorgemis);
    DefineComboCodigo(cmbUfIdentidade, p.sigla_est);
    edtDtEmissIdentidade->setText(p.dtemiident.trimmed());
    edtNoCtps->setText(p.ctps_numer.trimmed());
    edtSerieCtps->setText(p.serie.trimmed());
    DefineComboCodigo(cmbUfCtps, p.sigestctps);
    edtDtEmissaoCtps->setText(p.dtemisctps.trimmed());
    edtNU_CARTEIRA_HAB->setText(p.nu_carteira_hab.trimmed());
    DefineComboCodigo(cmbUF_CARTEIRA_HAB, p.uf_carteira_hab);
    edtDT_EMIS_CARTEIRA_HAB->setText(p.dt_emis_carteira_hab.trimmed());
    // The bank combo shows the bare stored code when it is not listed.
    DefineComboCodigo(cmbBancos, p.cod_banco);
    if (cmbBancos->currentIndex() < 0)
        cmbBancos->setEditText(p.cod_banco.trimmed());
    edtAgencia->setText(p.num_agenc.trimmed());
    edtContaCorrente->setText(p.conta_cc.trimmed());
    // The branch name is looked up by bank and branch number together, so it is asked for only
    // when both are filled.
    if (!p.cod_banco.trimmed().isEmpty() && !p.num_agenc.trimmed().isEmpty()) {
        QString agencia;
        dmConsultas->BuscaNomeAgencia(p.cod_banco.trimmed(), p.num_agenc.trimmed(), agencia);
        edtNmAgencia->setText(agencia.trimmed());
    }
    MostraInfo();
    // The status stored in the record takes the place of the one shown during the load.
    MostraStatusMov(p.statusmov.trimmed(), QString());
    PreencheGrades();
}

// Built from FProfissional and not from the edits. After a save it therefore shows the values just
// collected, with the new data_atu.
void TfrmCadProf::MostraInfo()
{
    lblInfo->setText(QStringLiteral("CPF ") + FProfissional.cpf_prof.trimmed() + QStringLiteral("     ")
                     + FProfissional.nome_prof.trimmed() + QStringLiteral(" - Alterado em ")
                     + FProfissional.data_atu.trimmed());
}

// Empties both trees before adding, so loading again does not double the rows.
void TfrmCadProf::PreencheGrades()
{
    ArvoreItens(vstVinculosProf)->Clear();
    ArvoreItens(vstVinculosDesligProf)->Clear();
    // A copy, so the council descriptions worked out below reach the grid rows while the loaded
    // list stays as it was read.
    QList<TVinculoProf> ativos = FProfissional.Vinculos;
    for (TVinculoProf &v : ativos) {
        // The council issuer as the combo shows it.
        const int i = FCodigos.value(cmbOrgaoEmissReg).indexOf(v.conselhoid.trimmed());
        // FCodigos holds the codes in the order of the combo items: a code found at position 2
        // takes the text of item 2. The two must stay parallel. An unknown code gives an empty
        // description.
        v.DescricaoConselho = i >= 0 ? cmbOrgaoEmissReg->itemText(i) : QString();
    }
    ModeloAtivos()->AcrescentaVarios(ativos);
    ModeloDesligados()->AcrescentaVarios(FProfissional.VinculosDesligados);
}

// ---- Save ------------------------------------------------------------------------

void TfrmCadProf::ColetaProfissional()
{
    // The record is filled in place, so members with no control here, such as selo, go to the save
    // with the value they already had.
    TProfissional &p = FProfissional;
    // The key follows the CPF as typed now, which may differ from the one loaded.
    const QString chave = ChaveDoCpf();
    // 2. The stored key stays in prof_id: the write layer moves the rows of
    // a changed CPF from it to the new one.
    p.prof_id = FChaveCarregada.isEmpty() ? chave : FChaveCarregada;
    // For an inclusion, with no stored key, prof_id and prof_idNovo are equal. They differ when
    // the CPF of a stored professional was changed.
    p.prof_idNovo = chave;
    // 3.
    p.cpf_prof = edtCpf->text().trimmed();
    p.nome_prof = edtNmProf->text().trimmed();
    p.cod_cns = edtCodigoCns->text().trimmed();
    p.nome_mae = edtNmMae->text().trimmed();
    p.nome_pai = edtNmPai->text().trimmed();
    p.data_nasc = DataDoEdit(edtDtNasc);
    p.cod_mun = edtCdMunNasc->text().trimmed();
    p.sexo = rdgSexo->ItemIndex() == 0 ? QStringLiteral("M") : rdgSexo->ItemIndex() == 1 ? QStringLiteral("F") : QString();
    const int nac = rdgNacionalidade->ItemIndex();
    // Item 0 is stored as 1 and item 2 as 3; with nothing selected (-1) the field is empty.
    p.ind_nacio = nac >= 0 ? QString::number(nac + 1) : QString();
    p.cd_raca = CodigoCombo(cmbRacaCor);
    p.co_etnia = CodigoCombo(cmbEtnia);
    p.data_entra = DataDoEdit(edtDtEntrada);
    p.dt_natur = DataDoEdit(edtDtNaturalizacao);
    p.portaria = edtNoPortaria->text().trimmed();
    p.cd_pais = CodigoCombo(cmbPaisOrigem);
    // The country name is saved only along with a code, so text without a listed choice does not
    // reach the record.
    p.nome_pais = p.cd_pais.isEmpty() ? QString() : cmbPaisOrigem->currentText();
    p.codescolar = CodigoCombo(cmbEscolaridade);
    p.cd_tp_logr = CodigoCombo(cmbTpLogradouro);
    p.logradouro = edtLogradouroRes->text().trimmed();
    p.numero = edtNoRes->text().trimmed();
    p.complement = edtComplRes->text().trimmed();
    p.bairrodist = edtBairroRes->text().trimmed();
    p.cod_cep = edtCepRes->text().trimmed();
    p.telefone = edtTelefoneRes->text().trimmed();
    p.cod_mun_res = edtCdMunRes->text().trimmed();
    p.uf_res = edtUfMunRes->text().trimmed();
    p.sigla_uf = p.uf_res;
    p.co_pais_resid = CodigoCombo(cmbCO_PAIS_RESID);
    p.no_email = edtno_email->text().trimmed();
    p.cod_certid = CodigoCombo(cmbTpCertidao);
    p.nome_carto = edtNmCartorio->text().trimmed();
    p.num_livro = edtLivro->text().trimmed();
    p.num_folha = edtFolhas->text().trimmed();
    p.num_termo = edtTermo->text().trimmed();
    p.data_emiss = DataDoEdit(edtDtEmissCertidaoNasc);
    p.pispasep = edtPis->text().trimmed();
    p.num_ident = edtNoIdentidade->text().trimmed();
    p.codorgemis = CodigoCombo(cmbEmissorIdentidade);
    // The state combos save their visible text, while the load selects them by code. The round
    // trip holds only as long as text and code are the same in these lists.
    p.sigla_est = cmbUfIdentidade->currentText().trimmed();
    p.dtemiident = DataDoEdit(edtDtEmissIdentidade);
    p.ctps_numer = edtNoCtps->text().trimmed();
    p.serie = edtSerieCtps->text().trimmed();
    p.sigestctps = cmbUfCtps->currentText().trimmed();
    p.dtemisctps = DataDoEdit(edtDtEmissaoCtps);
    p.nu_carteira_hab = edtNU_CARTEIRA_HAB->text().trimmed();
    p.uf_carteira_hab = cmbUF_CARTEIRA_HAB->currentText().trimmed();
    p.dt_emis_carteira_hab = DataDoEdit(edtDT_EMIS_CARTEIRA_HAB);
    p.cod_banco = CodigoCombo(cmbBancos);
    // No listed bank is selected, so the code comes from the text typed: the first three
    // characters, 999X giving 999. This also keeps a stored code that the load could only show as
    // text.
    if (p.cod_banco.isEmpty())
        p.cod_banco = cmbBancos->currentText().trimmed().left(3);
    p.num_agenc = edtAgencia->text().trimmed();
    p.conta_cc = edtContaCorrente->text().trimmed();
    p.st_nmprof_cadwux = Fst_nmprof_cadwux;
    p.st_cns_corrigido = Fst_cns_corrigido;
    p.usuario = dmMain ? dmMain->RetornaUsuario() : QString();
    p.data_atu = Hoje();
    // 4.
    p.Vinculos = ModeloAtivos()->Registros();
    // The links take the new key, so they follow a changed CPF; the ended links below do the same.
    for (TVinculoProf &v : p.Vinculos)
        v.prof_id = chave;
    p.VinculosDesligados = ModeloDesligados()->Registros();
    for (TVinculoDesligProf &d : p.VinculosDesligados)
        d.prof_id = chave;
}

// Collects the form, writes it, and then either settles the form on the new state or puts the old
// keys back. The parameter is ignored. True means the record was written.
bool TfrmCadProf::GravaRegistro(bool)
{
    // Tested before anything is changed, since the first step already writes to the system record.
    if (!dmMain || !dmCadastros)
        return false;
    // 1.
    dmMain->GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia(true);
    // 2. to 4.
    const int operacao = OperacaoAtual();
    // Taken before the collection overwrites FProfissional; a failed write needs the two old keys
    // from it.
    const TProfissional anterior = FProfissional;
    ColetaProfissional();
    // 5. A deletion journals the professional, not his links one by one.
    if (operacao == 3)
        FListaExclusao.clear();
    const bool ok = dmCadastros->GravaProfissionalEditor(operacao, FProfissional, &FListaExclusao,
                                                         FTemCascata ? &FCascata : nullptr);
    // 6.
    if (ok) {
        // Runs under the new key, where the rows are after a successful write.
        dmMain->Verifica_Exclui_LPRAX068_LPRAX074_LPRAX075_LPRAX097_SemVinculo(FProfissional.prof_idNovo);
        TArraytrprax02 criticas;
        if (dmMain->RozoroveVinculosEquipes(criticas) && criticas.TemCritica)
            MensagemPadrao(1, QStringLiteral("ATENÇÃO : As alterações feitas, podem ou não, impactar na validação de "
                                             "profissionais atuantes em equipes situadas em outros estabelecimentos. "
                                             "\rDesta forma será necessário consistir todos os estabelecimentos de "
                                             "sua base que possuam equipes cadastradas. \rEsse procedimento tem como "
                                             "finalidade dar segurança com vistas a evitar rejeições na base "
                                             "Nacional."));
    }
    // 7. and 8. The journal of removed and ended links is kept until it is
    // written: after a failure the next save must still carry it.
    if (!ok) {
        // Only the keys go back. The other fields keep what was typed, so the user can correct and
        // save again, and the next attempt still starts from the stored key.
        FProfissional.prof_id = anterior.prof_id;
        FProfissional.prof_idNovo = anterior.prof_idNovo;
        MensagemPadrao(2, dmCadastros->RegistroDesatualizado()
                              ? kRegistroDesatualizado.arg(QStringLiteral("deste profissional"))
                              : QStringLiteral("Erro ao gravar dados."));
        return false;
    }
    // An altered record stays open, so it takes the seal of the write just made, and the next save
    // sends that one instead of the seal loaded.
    if (operacao == 2)
        FProfissional.selo = dmCadastros->SeloGravado();
    FListaExclusao.clear();
    FTemCascata = false;
    // From here the new key is the stored one. Without this, a second save after a CPF change
    // would ask to move rows from a key that is no longer in use.
    FChaveCarregada = FProfissional.prof_idNovo;
    FCpfCarregado = FProfissional.cpf_prof;
    FProfissional.prof_id = FProfissional.prof_idNovo;
    // A save started by ExecutaRozorovencia stays silent: the caller shows the status itself and
    // keeps the form open.
    if (FConsistindo)
        return true;
    MensagemPadrao(1, QStringLiteral("Gravação efetuada."));
    // The ended rows are stored: their "new" mark goes.
    TModeloItens<TVinculoDesligProf> *desligados = ModeloDesligados();
    for (int i = 0; i < desligados->Quantidade(); ++i) {
        // The mark is cleared on a local record and the row put back with Substitui; unmarked rows
        // are left alone.
        TVinculoDesligProf d = desligados->Registro(i);
        if (!d.PendenteGravacao.isEmpty()) {
            d.PendenteGravacao.clear();
            desligados->Substitui(i, d);
        }
    }
    dmMain->DefineDadosAlterados(true);
    MostraStatusMov(QStringLiteral("1"), QString());
    MostraInfo();
    // An inclusion ends with its save, so the buttons go and the operation is closed. An
    // alteration stays open for more changes.
    if (operacao == 1) {
        suiBtnGravar->setVisible(false);
        suiBtnCancelar->setVisible(false);
        FinalizaOperacao();
    }
    return true;
}

// ---- Consistency and warnings ---------------------------------------------------

void TfrmCadProf::toolBtnAux1Click()
{
    ExecutaRozorovencia(true);
}

void TfrmCadProf::toolBtnAux4Click()
{
    ExecutaRozorovencia(false);
}

// Common path of the two commands: true runs the consistency check, false the warnings. Both work
// on the stored professional, so pending edits are validated and saved first.
void TfrmCadProf::ExecutaRozorovencia(bool Consistencia)
{
    if (!dmMain || !dmConsultas)
        return;
    // 1.
    FConsistindo = dmMain->SemaforoLivre() && dmConsultas->SemLogRozorovEstacao();
    // Both conditions must hold, and either failing gives the same message. FConsistindo is
    // already false on this return; while true, it also silences GravaRegistro.
    if (!FConsistindo) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Já existe uma janela de consistência em aberto."));
        return;
    }
    // 2.
    QToolButton *botao = Consistencia ? toolBtnAux1 : toolBtnAux4;
    // Kept off while the command runs, so a second click cannot start it again.
    botao->setEnabled(false);
    // 3.
    bool executa = false;
    // Operation 0 runs nothing and 4 runs on the record as loaded, with no save. The others ask
    // first.
    switch (OperacaoAtual()) {
    case 0:
        break;
    case 4:
        executa = true;
        break;
    default:
        // The chain stops at the first refusal: an answer other than 1 skips the validation, and a
        // failed validation skips the save.
        executa = MensagemPadrao(4, QStringLiteral("Para executar esse procedimento seus dados precisam ser "
                                                   "verificados e gravados.\rProsseguir ?"))
                      == 1
                  && ValidaRegistro() && GravaRegistro(false);
        // An included professional is stored now: further saves alter him.
        if (executa && OperacaoAtual() == 1)
            DefineOperacao(2);
        break;
    }
    // 4.
    if (executa && !edtCpf->text().trimmed().isEmpty()) {
        if (Consistencia) {
            // Status 7 stands while the check runs; its result then replaces it with 2 for true or
            // 1 for false.
            MostraStatusMov(QStringLiteral("7"), QString());
            MostraStatusMov(ChamaRozoroveProfIndiv(FProfissional) ? QStringLiteral("2") : QStringLiteral("1"),
                            QString());
        } else {
            ChamaAdverteProfIndiv(FProfissional);
        }
    }
    // 5.
    FConsistindo = false;
    // The cases above set executa instead of returning, so the flag and the button are restored
    // after a refusal too.
    botao->setEnabled(true);
}
