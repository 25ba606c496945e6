// Loading an establishment into the editor: the record read with all its
// satellite tables (or the history version already in the form) shown in
// the controls of every page and in every item list; and the page rules
// that the establishment type and the lists decide, which the load runs
// and the type handlers run again.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uLogErro.h"
#include "uModBasicoCampos.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// Fills the editor from one establishment record and applies the rules that depend on its type.
// CarregaRegistro clears the form, finds the key, reads the record into FEstabelecimento and
// refuses it when it is in use elsewhere or deactivated; otherwise MostraEstabelecimento copies it
// into the controls and trees. The order matters there: the type combo is set before the type
// rules, which read FTipoUnidade, and each tree is filled before the totals and combos that read
// it back. The page rules look at the trees rather than at the record, so they can run again after
// the user edits the lists.
const QString kMascaraCpf = QStringLiteral("999.999.999-99;0;_");
// Fourteen digit places here and eleven in the CPF mask, the same lengths by which
// MostraEstabelecimento chooses between the two.
const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99;0;_");

// A look-up of the query layer that runs inside the caller's read: here in
// a read of its own; a database error is logged and leaves what the look-up
// had emptied.
template <class F>
void Leitura(const char *rotina, int lugar, F consulta)
{
    // Opens the read that the matching call with false closes after the look-up, whether it
    // succeeded or raised db::Error.
    dmMain->ReiniciaConsulta(true);
    try {
        consulta();
    } catch (const db::Error &e) {
        // The place number is padded to three digits: rotina CarregaRegistro with lugar 1 logs
        // "uModBasico - CarregaRegistro - 001 - " and the message. Keep the numbers distinct
        // within a routine, so that a log line points to one look-up.
        GravaLogErro(QStringLiteral("uModBasico - %1 - %2 - ").arg(QLatin1String(rotina)).arg(lugar, 3, 10, QLatin1Char('0')) +
                     e.message());
    }
    dmMain->ReiniciaConsulta(false);
}

// Every element of a list into its tree, in list order, as new nodes: one
// block of rows per list, the tree's painting suspended meanwhile.
template <class T>
void AdicionaLista(QTreeView *arvore, const QList<T> &lista, bool guardaUnidade = false)
{
    // The cast gives null for a tree that is not a TArvoreItens; its nodes are still added, only
    // without the suspended painting.
    auto *a = qobject_cast<TArvoreItens *>(arvore);
    if (a)
        a->BeginUpdate();
    AdicionaNos(arvore, lista, guardaUnidade);
    if (a)
        a->EndUpdate();
}

// A two-valued code: "1" the first item, "2" the second; any other value
// leaves the group as it is.
void MostraUmDois(TRadioGroup *grupo, const QString &valor)
{
    // Because other values change nothing, the group must have been cleared beforehand, or it
    // would go on showing the last record's choice.
    if (valor == QLatin1String("1"))
        grupo->DefineItemIndex(0);
    else if (valor == QLatin1String("2"))
        grupo->DefineItemIndex(1);
}

// "S" Sim, "N" Não, anything else no choice.
void MostraSN(TRadioGroup *grupo, const QString &valor)
{
    // The comparison is exact: a lower-case "s" or a padded "S " gives no choice.
    grupo->DefineItemIndex(valor == QLatin1String("S") ? 0 : valor == QLatin1String("N") ? 1 : -1);
}

// The stored number as the item's position; an unreadable one no choice.
void MostraPosicao(TRadioGroup *grupo, const QString &valor)
{
    // Counts from zero, unlike MostraUmDois: "1" selects the second item here and the first one
    // there.
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    grupo->DefineItemIndex(ok ? n : -1);
}

// Unsigned whole numbers only; anything else counts 0.
int Inteiro(const QString &texto)
{
    // " 12 " counts 12, while "12a" and an empty text count 0, so one unreadable quantity does not
    // spoil a total.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void MostraAbas(QTabWidget *paginas, std::initializer_list<QWidget *> abas, bool visivel)
{
    // Hiding a tab keeps the page and its controls in the widget, so the lists on it can still be
    // read and filled.
    for (QWidget *aba : abas) {
        // A page that is not in this tab widget gives -1 and is skipped.
        const int i = paginas->indexOf(aba);
        if (i >= 0)
            paginas->setTabVisible(i, visivel);
    }
}

bool AbaVisivel(QTabWidget *paginas, QWidget *aba)
{
    // A page that is not in the widget counts as hidden.
    const int i = paginas->indexOf(aba);
    return i >= 0 && paginas->isTabVisible(i);
}

// A label below a list, made on first use.
QLabel *RotuloAbaixo(QTreeView *lista, const char *nome)
{
    // The list's parent also becomes the label's parent and so owns it; the caller keeps the
    // pointer to avoid making a second one.
    QWidget *pai = lista->parentWidget();
    auto *rotulo = new QLabel(pai);
    rotulo->setObjectName(QLatin1String(nome));
    if (auto *caixa = qobject_cast<QBoxLayout *>(pai ? pai->layout() : nullptr)) {
        const int i = caixa->indexOf(lista);
        // Position -1 appends at the end, which serves when the list is not directly in this box
        // layout.
        caixa->insertWidget(i < 0 ? -1 : i + 1, rotulo);
    } else if (pai && pai->layout()) {
        pai->layout()->addWidget(rotulo);
    }
    return rotulo;
}

} // namespace

// Runs the load in numbered steps and stops early, with nothing shown, when there is no key, no
// record, or a record that may not be opened for this operation. Step 12 still runs in each of
// those cases.
void TfrmModBasico::CarregaRegistro()
{
    // However the load ends, the commands follow what the form now holds.
    struct Fim {
        // A destructor does this so that an exception leaving the load also refreshes the buttons.
        // It is declared before the retained read, which is therefore released first.
        TfrmModBasico *f;
        ~Fim() { f->AtualizaBotoesEstabelecimento(); }
    } fim{this};
    // 1. The controls and lists cleared; what the last load kept forgotten.
    TfrmPadrao::CarregaRegistro();
    // Must come before the type rules: they look for items in the trees, and leftovers from the
    // previous establishment would count as belonging to this one.
    LimpaListas();
    FExecutandoComando = false;
    FEmUsoPorOutro = false;
    // These copies of loaded values are emptied up front and set again only in
    // MostraEstabelecimento, so after a refused or empty load they do not describe the previous
    // establishment.
    FUnidadeIdCarregada.clear();
    FChaveAtual.clear();
    FCompetenciaInicial.clear();
    FDTercqajCarregado.clear();
    FCodZoqwuxCarregado.clear();
    FIndUniespCarregado.clear();
    FIndVincWuxCarregado.clear();
    FStVolkGeradoCarregado.clear();
    // No type until the record shows one (the page rules read it).
    FTipoUnidade.clear();
    // Emptied with the type, since AtualizaPaginasTelessaude runs at the end even if no record was
    // shown.
    FSubTipoUnidade.clear();
    lblTotProfRes->clear();
    lblNumCuidRes->clear();

    // 2. The key: the history version already in the form, or the chosen one.
    QString chave;
    // A history version was put into FEstabelecimento before this call, so its own id serves as
    // the key and the record is not read again.
    if (FHistorico) {
        chave = FEstabelecimento.unidade_id;
    } else {
        // Takes the key of the chosen establishment; if it comes back empty, the rest of the load
        // is passed over.
        RetiraChave(chave);
        pnlTipoPrestador->clear();
        pnlNatureza_Juridica->clear();
    }
    if (!chave.isEmpty()) {
        // The whole load reads in one read, as the pre-save checks do: the
        // look-ups of the record and of the pages begin and end their own
        // reads only when nobody holds one.
        TConsultaRetida leitura(dmMain);
        // 3. The read (it marks the establishment in use for Alterar and Excluir).
        if (!FHistorico) {
            // The status shows "C" while the read runs and "O" after it; MostraEstabelecimento
            // later replaces it with the record's own status.
            MostraStatusMov(QStringLiteral("C"), QString());
            // The operation goes along because the read decides by it whether to mark the
            // establishment in use.
            FEstabelecimento = dmConsultas->CarregaEstabelecimentoPorId(chave, OperacaoAtual(), false);
            MostraStatusMov(QStringLiteral("O"), QString());
        }
        const TEstabelecimento &e = FEstabelecimento;
        // Operation 2 is Alterar and 3 is Excluir; the in-use test applies to both, the
        // deactivation test further on only to 2.
        const bool alteraOuExclui = OperacaoAtual() == 2 || OperacaoAtual() == 3;
        // An empty id after the read means there is no record to show, and the form stays cleared.
        if (!e.unidade_id.isEmpty()) {
            // A history version skips this test, as it was not read here and took no mark. Being
            // in use is tested before deactivation, so only one box appears when both apply.
            if (!FHistorico && alteraOuExclui && !e.NmUsuarioEmUso.trimmed().isEmpty()) {
                // Held in use elsewhere (the read did not take the mark):
                // its box, nothing shown, so the operation ends here.
                FEmUsoPorOutro = true;
                AvisaEstabelecimentoEmUso(e.NmUsuarioEmUso.trimmed(), QString(),
                                          QStringLiteral("O estabelecimento não pode ser alterado nem excluído "
                                                         "enquanto estiver em uso."));
            } else if (OperacaoAtual() == 2 && !e.cd_motivo_desab.isEmpty()) {
                // 4. A deactivated establishment is not altered: its box, nothing shown.
                QString motivo;
                // If the look-up fails, motivo stays empty and the box still appears with the
                // reason's code.
                Leitura("CarregaRegistro", 1,
                        [&] { dmConsultas->BuscaDescricaoMotivoDesativacao(e.cd_motivo_desab, motivo); });
                MensagemPadrao(3, QStringLiteral("ATENÇÃO : \r\rESTABELECIMENTO DESATIVADO.\r\rMOTIVO : ") +
                                      e.cd_motivo_desab + QStringLiteral(" - ") + motivo);
            } else {
                MostraEstabelecimento();
            }
        }
    }
    // 12. Whatever happened before.
    AtualizaPaginasTelessaude();
}

// Expects cleared controls and empty trees, because several helpers leave a control alone when the
// value is missing, and lists are added to what a tree already holds.
void TfrmModBasico::MostraEstabelecimento()
{
    const TEstabelecimento &e = FEstabelecimento;

    // 5. Identification.
    FUnidadeIdCarregada = e.unidade_id;
    // CarregaComboEnderecoComp takes its key from here, so this must be set before step 9.
    FChaveAtual = e.unidade_id;
    FVolkCarregado = e.volk;
    FMunicipioCarregado = e.CodMunCep;
    FCpfDiretorClinico = e.CpfDiretorClinico;
    FRegDiretorClinico = e.RegDiretorClinico;
    FDTercqajCarregado = e.d_tercqaj;
    FCodZoqwuxCarregado = e.cod_zoqwux;
    FIndUniespCarregado = e.ind_uniesp;
    FIndVincWuxCarregado = e.indvincwux;
    FStVolkGeradoCarregado = e.st_volkgerado_transmissor;
    edtNoVolk->setText(e.volk);
    // The mask goes first because a QLineEdit fits text to the mask in force. A blank number gets
    // no mask, which leaves the edit truly empty instead of showing bare separators.
    DefineMascara(edtCnpjMant, e.cnpj_mant.trimmed().isEmpty() ? QString() : kMascaraCnpj);
    for (const auto &[edit, campo] : CamposEstabelecimento())
        (this->*edit)->setText(e.*campo);
    edtCdMun->setText(e.CodMunCep);
    edtNomeMun->setText(e.NomeMunGestor);
    edtUf->setText(e.sigestgest);
    EdtNmMantenedora->setText(e.RazaoSocialMantenedora);
    edtRegConselhoDirClinico->setText(e.RegDiretorClinico);
    // The CPF wins when both numbers are present; the CNPJ is used only if the CPF is blank.
    const QString cpfCnpj = e.cpf.trimmed().isEmpty() ? e.cnpj : e.cpf;
    // Eleven characters select the CPF mask and fourteen the CNPJ mask. Any other length is shown
    // without a mask, so that an odd stored number can be seen whole.
    DefineMascara(edtCpfCnpj, cpfCnpj.size() == 11 ? kMascaraCpf : cpfCnpj.size() == 14 ? kMascaraCnpj : QString());
    edtCpfCnpj->setText(cpfCnpj);
    QString diretor, profId;
    // Without a CPF there is no search, and the empty name blanks the edit.
    if (!e.CpfDiretorClinico.trimmed().isEmpty())
        dmConsultas->BuscaProfissionalPorCpf(e.CpfDiretorClinico, diretor, profId);
    edtNmDiretorClinico->setText(diretor);
    edtDtExpedicao->setText(e.data_exped);
    edtDtValidadeSanit->setText(e.dt_val_lic_sani);
    FCompetenciaInicial = e.cd_comp_inicial;
    // A failure while showing the status is dropped here, so it does not keep the rest of the
    // record from being shown.
    try {
        MostraStatusMov(e.statusmov, e.cd_motivo_desab);
    } catch (...) {
    }

    // 6. Code fields (set by code: the change handlers stay quiet).
    {
        // Signals come back at the closing brace. What the type handler would have done is
        // therefore called by hand in step 7.
        const QSignalBlocker b1(cmbEsferaAdm), b2(cmbAtivEnsino), b3(cmbRetTributos), b4(cmbNatOrg);
        const QSignalBlocker b5(cmbFluxoCli), b6(cmbNivelHierarquia), b7(cmbTurnoAtendimento), b8(cmbTpUnidade);
        PosicionaCombo(cmbEsferaAdm, e.cod_esfadm);
        PosicionaCombo(cmbAtivEnsino, e.cod_ativ);
        PosicionaCombo(cmbRetTributos, e.reten_trib);
        PosicionaCombo(cmbNatOrg, e.cod_natorg);
        PosicionaCombo(cmbFluxoCli, e.cod_client);
        PosicionaCombo(cmbNivelHierarquia, e.codnivhier);
        PosicionaCombo(cmbTurnoAtendimento, e.cod_turnat);
        // Starts from no selection, because CarregaSubTipos reads the type back from this combo
        // and a leftover one would pick the wrong rules.
        cmbTpUnidade->setCurrentIndex(-1);
        PosicionaCombo(cmbTpUnidade, e.tp_unid_id);
    }
    MostraUmDois(rdgTPLicencaSani, e.tp_lic_sani);
    MostraUmDois(rdgEsferaAdm, e.ind_orgexp);
    // Unlike MostraUmDois, any value other than "1" or "2" clears the choice.
    rdgFl_Adesao_Filantrop->DefineItemIndex(e.Fl_Adesao_Filantrop == QLatin1String("1")   ? 0
                                            : e.Fl_Adesao_Filantrop == QLatin1String("2") ? 1
                                                                                          : -1);
    {
        const QSignalBlocker b(ckbTP_Estab_Sempre_Aberto);
        // Upper-cased first, so "s" also ticks the box.
        ckbTP_Estab_Sempre_Aberto->setChecked(e.tp_estab_sempre_aberto.toUpper() == QLatin1String("S"));
    }
    // Set by hand, since the blocked signal did not reach the box's handler. An establishment that
    // is always open has no hours to enter.
    gpbHorarioFuncionamento->setEnabled(!ckbTP_Estab_Sempre_Aberto->isChecked());

    // 7. The type rules of the identification page.
    {
        // Blocked for the whole block, so that neither refilling the combo nor selecting the first
        // subtype runs its change handler.
        const QSignalBlocker b(cmbSubTipoUnidade);
        cmbSubTipoUnidade->clear();
        // The codes are emptied along with the items; the two lists must match by position.
        DefineCodigosCombo(cmbSubTipoUnidade, {});
        // Needs the type combo already positioned. It sets FTipoUnidade, which the calls below
        // depend on.
        CarregaSubTipos();
        AdicionaLista(vstSubTipoUnidade, e.SubTiposUnidade, true);
        // A record may have several subtypes: the tree lists them all, the combo shows the first.
        if (!e.SubTiposUnidade.isEmpty())
            PosicionaCombo(cmbSubTipoUnidade, e.SubTiposUnidade.constFirst().cd_subtipo);
    }
    FSubTipoUnidade = CodigoCombo(cmbSubTipoUnidade);
    // This and the next three calls read FTipoUnidade, so they follow CarregaSubTipos. They come
    // before step 9 fills the trees, so the page rules do not yet see this record's vehicles or
    // regulation centres.
    MostraMapeamentoIndigena();
    MostraTituloResponsavel();
    AtualizaPaginaCentralRegulacao();
    AtualizaPaginaSamu();

    // 8. Single rows: bank account, legal representative, infrastructure.
    if (!e.ContasCorrentes.isEmpty()) {
        // Only the first account has a place on the page; with no account the cleared controls
        // stay as they are.
        const TContaCorrente &c = e.ContasCorrentes.constFirst();
        {
            const QSignalBlocker b(cmbBancos);
            cmbBancos->setCurrentIndex(-1);
            PosicionaCombo(cmbBancos, c.cod_banco);
        }
        edtAgencia->setText(c.num_agenc);
        QString agencia;
        // The branch name needs both the bank and the branch number; with either one blank it is
        // left empty.
        if (!c.cod_banco.trimmed().isEmpty() && !c.num_agenc.trimmed().isEmpty())
            dmConsultas->BuscaNomeAgencia(c.cod_banco, c.num_agenc, agencia);
        edtNmAgencia->setText(agencia);
        edtContaCorrente->setText(c.conta_cc);
    }
    if (!e.RepresentantesLegais.isEmpty()) {
        const TRepresentanteLegal &r = e.RepresentantesLegais.constFirst();
        edtCpfRepresentanteLegal->setText(r.co_cpf);
        edtNmRepresentanteLegal->setText(r.no_representante);
        edtCargoRepresentanteLegal->setText(r.ds_cargo);
        edtemailRepresentanteLegal->setText(r.ds_e_mail);
    }
    if (!e.InfraEstrutura.isEmpty()) {
        const TInfraEstrutura &i = e.InfraEstrutura.constFirst();
        MostraUmDois(rdgFL_ConexaoInternet, i.fl_conexaointernet);
        bool ok = false;
        // Stored values count from one and items from zero: "3" selects index 2. An unreadable
        // value gives no choice.
        const int tipo = i.tp_conexaointernet.trimmed().toInt(&ok);
        rdgTP_ConexaoInternet->DefineItemIndex(ok ? tipo - 1 : -1);
        MostraUmDois(rdgFL_TelefoniaFixa, i.fl_telefoniaFixa);
        MostraUmDois(rdgFL_TelefoniaMovel, i.fl_telefoniamovel);
        // The connection type can be chosen only while the first item, the answer stored as "1",
        // is selected.
        rdgTP_ConexaoInternet->setEnabled(rdgFL_ConexaoInternet->ItemIndex() == 0);
        // With the second item selected, a stored connection type is not shown.
        if (rdgFL_ConexaoInternet->ItemIndex() == 1)
            rdgTP_ConexaoInternet->DefineItemIndex(-1);
    }

    // 9. The lists, in the order of the pages.
    AdicionaLista(vstGerente_Adm_Contratos, e.HistoricoContratos);
    AdicionaLista(vstAtendPrest, e.AtendimentosPrestados);
    AdicionaLista(vstNivelAtencao, e.Gestoes);
    {
        // Opening hours are the editor's user's, loaded ones too.
        QList<THorarioFuncionamento> horarios = e.HorariosFuncionamento;
        // Works on a copy, so the user's name goes into the tree while FEstabelecimento keeps what
        // was read.
        for (THorarioFuncionamento &h : horarios)
            h.usuario = FUsuario;
        AdicionaLista(vstHorarioFuncionamento, horarios);
    }
    AdicionaLista(vstInstFisicas, e.InstalacoesFisicas);
    AdicionaLista(vstSrvApoio, e.ServicosApoio);
    AdicionaLista(vstSrvEsp, e.ServicosEspecializados);
    AdicionaLista(vstComissoes, e.Comissoes);
    AdicionaLista(vstEquipamentos, e.Equipamentos);
    AdicionaLista(vstRejeitos, e.Rejeitos);
    AdicionaLista(vstSrvRefQuimio, e.SrvReferenciadosQuimio);
    AdicionaLista(vstSrvRefHemo, e.SrvReferenciadosHemo);
    AdicionaLista(vstSrvRefDialise, e.SrvReferenciadosDialise);
    AdicionaLista(vstLeitos, e.Leitos);
    // Sums the tree's rows, so it must follow the line that fills them.
    TotalizaLeitos();
    AdicionaLista(vstCooperativas, e.Cooperativas);
    {
        // Residences are the editor's user's, loaded ones too.
        QList<TResidenciaTerapeutica> residencias = e.ResidenciasTerapeuticas;
        for (TResidenciaTerapeutica &r : residencias)
            r.usuario = FUsuario;
        AdicionaLista(vstResidenciaTerapeutica, residencias);
    }
    // Takes its names from the residence tree just filled; the same dependence holds for the
    // shelter units below.
    CarregaComboResidencias();
    AdicionaLista(vstProfResTerap, e.ProfResTerap, true);
    ContaProfissionaisResidencia();
    AdicionaLista(vstUnidadeAcolhimento, e.UnidadesAcolhimento);
    CarregaComboUnidadesAcolhimento();
    AdicionaLista(vstUnidRegional_Unid_Acol, e.UnidRegionaisAcolhimento, true);
    AdicionaLista(vstEnderecoComplementar, e.EnderecosComplementares);
    AdicionaLista(vstOrganizacaoParceira, e.OrganizacoesParceiras);
    AdicionaLista(vstPontoTelessaude, e.PontosTelessaude);
    AdicionaLista(vstCentraisRegulacao, e.CentraisRegulacao);
    {
        // Vehicles are numbered by their position in the list.
        QList<TSamu> veiculos = e.Samu;
        // The numbers are given afresh at each load, starting at "1", on a copy that leaves the
        // record's own Sequencia as it was.
        for (qsizetype i = 0; i < veiculos.size(); ++i)
            veiculos[i].Sequencia = QString::number(i + 1);
        AdicionaLista(vstSamu, veiculos, true);
    }
    CarregaComboEnderecoComp();
    AdicionaLista(vstContratos, e.Contratos);

    // Villages: the last one wins.
    for (const TAldeiaPoloBase &a : e.AldeiasPoloBase) {
        // Comes after CarregaSubTipos, which clears these codes and edits for a type other than
        // "72".
        FCodAldeia = a.cd_aldeia;
        FCodPoloBase = a.cd_polobase;
        QString aldeia, polo, dsei;
        if (!a.cd_aldeia.trimmed().isEmpty())
            Leitura("MostraEstabelecimento", 3, [&] {
                // The municipality is taken from the edit that step 5 filled. One search by
                // village also brings its base pole and DSEI.
                dmConsultas->BuscaAldeia(edtCdMun->text().trimmed(), a.cd_aldeia, aldeia, polo, dsei);
            });
        else if (!a.cd_polobase.trimmed().isEmpty())
            Leitura("MostraEstabelecimento", 4, [&] {
                // Used only when there is no village code, so aldeia stays empty and its edit is
                // blanked.
                dmConsultas->BuscaPoloBase(edtCdMun->text().trimmed(), a.cd_polobase, polo, dsei);
            });
        else
            continue;
        edtAldeia->setText(aldeia);
        edtPoloBase->setText(polo);
        edtDsei->setText(dsei);
    }

    // Psychosocial care and residential regime.
    if (!e.AtencaoPsicossocial.isEmpty()) {
        const TAtencaoPsicossocial &a = e.AtencaoPsicossocial.constFirst();
        MostraPosicao(rdgTp_estrutura_Aten_Psico, a.tp_estrutura);
        MostraSN(rdgSt_parceria_ong_Aten_Psico, a.st_parceria_ong);
        MostraSN(rdgSt_Unidade_Regional_Aten_Psico, a.st_unidade_regional);
        for (const auto &[edit, campo] : CamposAtencaoPsicossocial())
            (this->*edit)->setText(a.*campo);
        // These four values have no edit of their own; the form members are the only place where
        // the page keeps them.
        FProfIdAtenPsico = a.co_profissional_wux;
        FCboAtenPsico = a.co_cbo;
        FTpWuxAtenPsico = a.tp_wux_nao_wux;
        FIndVincAtenPsico = a.ind_vinculacao;
        AdicionaLista(vstUnidRegional_Aten_Psico, a.UnidadesRegionais);
    }
    if (!e.RegimeResidencial.isEmpty()) {
        const TRegimeResidencial &r = e.RegimeResidencial.constFirst();
        MostraPosicao(rdgtp_modulo_RegimeResid, r.tp_modulo);
        MostraSN(rdgSt_Unidade_Regional_RegimeResid, r.st_unidade_regional);
        for (const auto &[edit, campo] : CamposRegimeResidencial())
            (this->*edit)->setText(r.*campo);
        // Set apart from the table because this date may be empty.
        edtdt_desativacao_RegimeResid->setText(r.dt_desativacao);
        // The first four belong to the regime's own professional, the next four to the reference
        // CAPS one. Keep the groups apart, as their names differ only in the ending.
        FProfIdRegimeResid = r.co_profissional_wux;
        FCboRegimeResid = r.co_cbo;
        FTpWuxRegimeResid = r.tp_wux_nao_wux;
        FIndVincRegimeResid = r.ind_vinculacao;
        FProfIdCapsRef = r.co_prof_wux_caps_ref;
        FCboCapsRef = r.co_cbo_caps_ref;
        FTpWuxCapsRef = r.tp_wux_nao_wux_caps_ref;
        FIndVincCapsRef = r.ind_vinculacao_caps_ref;
        AdicionaLista(vstUnidRegional_RegimeResid, r.UnidadesRegionais);
    }

    // The module pages.
    for (const auto &[edit, campo] : CamposQuimioterapia())
        (this->*edit)->setText(e.Quimioterapia.*campo);
    // Hemoterapia and Dialise are single records too, so both loops run even for an establishment
    // without the service.
    for (const auto &[edit, campo] : CamposHemoterapia())
        (this->*edit)->setText(e.Hemoterapia.*campo);
    for (const auto &[edit, campo] : CamposDialise())
        (this->*edit)->setText(e.Dialise.*campo);
    const TDialise &d = e.Dialise;
    // Each box is set both ways: "1" ticks it and any other value, empty included, clears it.
    chkbFiltroAreia->setChecked(d.filtareia == QLatin1String("1"));
    chkbFiltroCarvao->setChecked(d.filtcarv == QLatin1String("1"));
    chkbAbrand->setChecked(d.abrand == QLatin1String("1"));
    chkbDeioniz->setChecked(d.deioniz == QLatin1String("1"));
    chkbOsmose->setChecked(d.mosmorev == QLatin1String("1"));
    chkbOutros->setChecked(d.outros == QLatin1String("1"));

    AdicionaLista(vstRegrasContratuais, e.RegrasContratuais, true);
    AdicionaLista(vstGestaoMetas, e.GestoesMetas, true);
    AdicionaLista(vstHabilitacoes, e.Habilitacoes, true);
    AdicionaLista(vstIncentivos_NaoRedes, e.Incentivos81, true);
    AdicionaLista(vstIncentivos_Redes, e.Incentivos82, true);
    AdicionaLista(vstAdesao, e.Adesoes, true);
    AdicionaLista(vstAvaliacao, e.Avaliacoes);

    // 10. Provider type and legal nature.
    QString prestador;
    // HabilitaAdesaoFilantropico compares this description, so the panel must have its text before
    // that call.
    dmConsultas->BuscaDescricaoPrestador(e.cod_esfadm, e.reten_trib, prestador);
    pnlTipoPrestador->setText(prestador);
    FNaturezaJuridica = e.co_natureza_jur;
    if (!FNaturezaJuridica.trimmed().isEmpty()) {
        QString natureza;
        Leitura("MostraEstabelecimento", 1, [&] { dmConsultas->FormataNaturezaJuridica(FNaturezaJuridica, natureza); });
        pnlNatureza_Juridica->setText(natureza);
    }
    // Last of this step, since it may clear the adhesion choice made in step 6 when provider or
    // type does not allow it.
    HabilitaAdesaoFilantropico();

    // 11. The information panel.
    QString info = QStringLiteral("VOLK ") + e.volk + QStringLiteral("  ") + e.nome_fanta +
                   QStringLiteral(" - Alterado em ") + e.data_atu;
    // CarregaRegistro turns a deactivated establishment away for Alterar, so this part shows up in
    // the other operations.
    if (!e.cd_motivo_desab.isEmpty()) {
        QString motivo;
        Leitura("MostraEstabelecimento", 2,
                [&] { dmConsultas->BuscaDescricaoMotivoDesativacao(e.cd_motivo_desab, motivo); });
        info += QStringLiteral("  (") + motivo + u')';
    }
    paInfoEstabelecimento->setText(info);

    // What the lists' add routines marked belongs to the load: nothing is
    // changed yet.
    FListaAlterada.clear();
}

// ---------------------------------------------------------------------------
// Type rules of the identification page

void TfrmModBasico::CarregaSubTipos()
{
    // Takes the type from the combo, reloads the subtypes that belong to it, and switches the
    // indigenous health panel. With no type selected, the subtype combo is left as it was.
    FTipoUnidade.clear();
    FTipoUnidade = CodigoCombo(cmbTpUnidade);
    if (!FTipoUnidade.isEmpty()) {
        // The list carries values both ways: it enters with the type as the query's parameter and
        // returns with the subtype codes.
        QStringList codigos{FTipoUnidade}, nomes;
        Leitura("CarregaSubTipos", 1, [&] { dmConsultas->CarregaCombo(1001102, codigos, nomes); });
        // If the query fails with the parameter still in place, there is one code and no name, so
        // the sizes differ and the combo is not touched.
        if (codigos.size() == nomes.size()) {
            const QSignalBlocker b(cmbSubTipoUnidade);
            cmbSubTipoUnidade->clear();
            cmbSubTipoUnidade->addItems(nomes);
            cmbSubTipoUnidade->setCurrentIndex(-1);
            // Given after the items, so that position n in the codes is the code of item n.
            DefineCodigosCombo(cmbSubTipoUnidade, codigos);
        }
    }
    if (FTipoUnidade != QLatin1String("72")) {
        // Only type "72" has village, base pole and DSEI; for another type they are wiped, so
        // nothing stays behind in a disabled panel.
        pnlSaudeIndigena->setEnabled(false);
        FCodAldeia.clear();
        FCodPoloBase.clear();
        edtAldeia->clear();
        edtPoloBase->clear();
        edtDsei->clear();
    } else {
        pnlSaudeIndigena->setEnabled(true);
    }
    pgCtrlModBas->setCurrentWidget(tbsIdentPrincipal);
}

void TfrmModBasico::MostraMapeamentoIndigena()
{
    // The subtype is updated only if the text shown is exactly one of the items; a partial or
    // empty text keeps the previous FSubTipoUnidade.
    const int i = cmbSubTipoUnidade->findText(cmbSubTipoUnidade->currentText(), Qt::MatchExactly);
    if (i >= 0 && !cmbSubTipoUnidade->currentText().isEmpty())
        FSubTipoUnidade = CodigoCombo(cmbSubTipoUnidade);
    // Everything is hidden first and shown again only for type "72", so no button remains from the
    // former type.
    pnlSaudeIndigena->setVisible(false);
    btnPesqAldeia->setVisible(false);
    btnPesqPoloBase->setVisible(false);
    if (FTipoUnidade == QLatin1String("72")) {
        pnlSaudeIndigena->setVisible(true);
        // Subtypes "003" and "004" search by base pole; any other, or none, searches by village.
        // Exactly one of the two buttons is visible.
        const bool polo = FSubTipoUnidade == QLatin1String("003") || FSubTipoUnidade == QLatin1String("004");
        btnPesqPoloBase->setVisible(polo);
        btnPesqAldeia->setVisible(!polo);
    }
}

void TfrmModBasico::MostraTituloResponsavel()
{
    QString titulo;
    // The title depends only on the type. An empty one means that this type has no responsible
    // professional, and the group is switched off.
    TdmConsultas::BuscaTituloResponsavel(FTipoUnidade, titulo);
    suiGpbDiretorClinico->setTitle(titulo);
    const bool tem = !titulo.trimmed().isEmpty();
    suiGpbDiretorClinico->setEnabled(tem);
    // The council registration may have a group box of its own; where that pointer is null, its
    // edit and button are switched one by one.
    if (gpbRegConselhoDirClinico) {
        gpbRegConselhoDirClinico->setEnabled(tem);
    } else {
        edtRegConselhoDirClinico->setEnabled(tem);
        btnPesqRegConselho->setEnabled(tem);
    }
    // On a load this runs after step 5, so a director read for a type without the title is not
    // left on the page.
    if (!tem) {
        edtNmDiretorClinico->clear();
        edtRegConselhoDirClinico->clear();
    }
}

// ---------------------------------------------------------------------------
// Pages by establishment type

bool TfrmModBasico::ExisteServicoEspecializado(const QString &codservico) const
{
    // Looks at the tree and not at FEstabelecimento, so services added or removed since the load
    // count.
    for (const TSrvEspecializado &s : RegistrosArvore<TSrvEspecializado>(vstSrvEsp))
        if (s.codservico == codservico)
            return true;
    return false;
}

void TfrmModBasico::AtualizaPaginasTelessaude()
{
    // Type "75" always has these pages. A "05" has them only with service "160" in its list, so
    // this rule also depends on the specialised services.
    const bool telessaude = FTipoUnidade == QLatin1String("75") ||
                            (FTipoUnidade == QLatin1String("05") && ExisteServicoEspecializado(QStringLiteral("160")));
    // For other types the pages are hidden only when both lists are empty. Otherwise they stay as
    // they are, without a warning or a change of type.
    if (telessaude)
        MostraAbas(pgCtrlModBas, {tbsPontosTelessaude, tbsOrganizacoesParceiras}, true);
    else if (RegistrosArvore<TPontoTelessaude>(vstPontoTelessaude).isEmpty() &&
             RegistrosArvore<TOrganizacaoParceira>(vstOrganizacaoParceira).isEmpty())
        MostraAbas(pgCtrlModBas, {tbsPontosTelessaude, tbsOrganizacoesParceiras}, false);
    pgCtrlModBas->setCurrentWidget(tbsIdentPrincipal);
}

// A type with a page of its own while that page's lists hold items: the
// warning, and the type goes back to the page's type.
void TfrmModBasico::RestauraTipoUnidade(const QString &tipo)
{
    // Set directly, because the blocked combo will not run the handler that would update it.
    FTipoUnidade = tipo;
    {
        const QSignalBlocker b(cmbTpUnidade);
        PosicionaCombo(cmbTpUnidade, tipo);
    }
    // The same exchange as in CarregaSubTipos: the type goes in, the subtype codes come out. That
    // routine is not called here because it would also clear the indigenous health data for these
    // types.
    QStringList codigos{tipo}, nomes;
    Leitura("RestauraTipoUnidade", 1, [&] { dmConsultas->CarregaCombo(1001102, codigos, nomes); });
    if (codigos.size() == nomes.size()) {
        const QSignalBlocker b(cmbSubTipoUnidade);
        cmbSubTipoUnidade->clear();
        cmbSubTipoUnidade->addItems(nomes);
        // The former subtype is not brought back; the user has to choose it again.
        cmbSubTipoUnidade->setCurrentIndex(-1);
        DefineCodigosCombo(cmbSubTipoUnidade, codigos);
    }
}

void TfrmModBasico::AtualizaPaginaCentralRegulacao()
{
    // Type "76" shows the page. Another type hides it only when both the centres and the vehicles
    // are gone; if either remains, the user is warned and the type returns to "76".
    if (FTipoUnidade == QLatin1String("76")) {
        MostraAbas(pageCtrlModulos, {tbsCentralSamu}, true);
    } else if (!RegistrosArvore<TCentralRegulacao>(vstCentraisRegulacao).isEmpty() ||
               !RegistrosArvore<TSamu>(vstSamu).isEmpty()) {
        MensagemPadrao(3, QStringLiteral("ATENÇÃO : \rAntes de alterar esse tipo de estabelecimento \"76 - CENTRAL DE "
                                         "REGULAÇÃO MÉDICA DE URGÊNCIAS\", você deve excluir as informações "
                                         "específicas desse tipo \rna(s) aba(s) \"Bases descentralizadas\" e/ou "
                                         "\"SAMU 192\"."));
        RestauraTipoUnidade(QStringLiteral("76"));
    } else {
        MostraAbas(pageCtrlModulos, {tbsCentralSamu}, false);
    }
    pgCtrlModBas->setCurrentWidget(tbsIdentPrincipal);
}

void TfrmModBasico::AtualizaPaginaSamu()
{
    const bool temVeiculos = !RegistrosArvore<TSamu>(vstSamu).isEmpty();
    if (FTipoUnidade == QLatin1String("42")) {
        // Read before the tab is shown, since afterwards the answer would always be visible.
        const bool oculta = !AbaVisivel(pageCtrlModulos, tbsSamu192);
        MostraAbas(pageCtrlModulos, {tbsSamu192}, true);
        // Only when the page goes from hidden to shown with vehicles already listed; if it was
        // visible, the button is not touched.
        if (oculta && temVeiculos)
            btnIncluiSamu->setEnabled(false);
    } else if (temVeiculos) {
        MensagemPadrao(3, QStringLiteral("ATENÇÃO : \rAntes de alterar esse tipo de estabelecimento \"42 - UNIDADE "
                                         "MOVEL DE NIVEL PRE-HOSP URGENCIA/EMERGENCIA\", você deve excluir as "
                                         "informações específicas desse tipo \rna aba \"SAMU 192\"."));
        RestauraTipoUnidade(QStringLiteral("42"));
    } else {
        MostraAbas(pageCtrlModulos, {tbsSamu192}, false);
    }
    pgCtrlModBas->setCurrentWidget(tbsIdentPrincipal);
}

void TfrmModBasico::HabilitaAdesaoFilantropico()
{
    // These are whole item texts, code and name together, so they must agree to the letter with
    // what the type combo displays.
    static const QStringList tipos = {QStringLiteral("05-HOSPITAL GERAL"), QStringLiteral("07-HOSPITAL ESPECIALIZADO"),
                                      QStringLiteral("20-PRONTO SOCORRO GERAL"),
                                      QStringLiteral("21-PRONTO SOCORRO ESPECIALIZADO")};
    // The provider is recognised by the panel's text, compared in upper case. Both conditions must
    // hold: a philanthropic provider of type "20-PRONTO SOCORRO GERAL" qualifies, one of a type
    // outside the list does not.
    const bool habilita = pnlTipoPrestador->text().toUpper() == QLatin1String("FILANTROPICO COM CNAS VALIDO") &&
                          tipos.contains(cmbTpUnidade->currentText());
    rdgFl_Adesao_Filantrop->setEnabled(habilita);
    // A choice that can no longer be made is removed, so it does not remain in a disabled group.
    if (!habilita)
        rdgFl_Adesao_Filantrop->DefineItemIndex(-1);
}

// ---------------------------------------------------------------------------
// Totals, counts and combos that follow the lists

void TfrmModBasico::TotalizaLeitos()
{
    // Each label goes straight below the list: the WUX total first, so that
    // the existing beds' total stands above it.
    if (!lblTotLeitosWux)
        lblTotLeitosWux = RotuloAbaixo(vstLeitos, "lblTotLeitosWux");
    // Both labels go in right after the list. With the list at position 2, the WUX label takes 3;
    // this one then takes 3 and pushes it to 4. The pointers keep later calls from adding more
    // labels.
    if (!lblTotLeitosExist)
        lblTotLeitosExist = RotuloAbaixo(vstLeitos, "lblTotLeitosExist");
    int existentes = 0, wux = 0;
    // Totals are counted anew from the tree each time: rows with "10", "" and "5" existing beds
    // give 15.
    for (const TLeito &l : RegistrosArvore<TLeito>(vstLeitos)) {
        existentes += Inteiro(l.qtde_exist);
        wux += Inteiro(l.qtde_wux);
    }
    lblTotLeitosExist->setText(QStringLiteral("Existentes: ") + QString::number(existentes));
    lblTotLeitosWux->setText(QStringLiteral("WUX: ") + QString::number(wux));
}

void TfrmModBasico::ContaProfissionaisResidencia()
{
    const QList<TProfResTerap> profissionais = RegistrosArvore<TProfResTerap>(vstProfResTerap);
    // An empty list blanks both labels instead of showing zeros.
    if (profissionais.isEmpty()) {
        lblTotProfRes->clear();
        lblNumCuidRes->clear();
        return;
    }
    int cuidadores = 0;
    // Caregivers are the rows with CBO "516220", and they are part of the total too: five rows,
    // two of them with that code, show "5" and "2".
    for (const TProfResTerap &p : profissionais)
        if (p.cod_cbo == QLatin1String("516220"))
            ++cuidadores;
    lblTotProfRes->setText(QString::number(profissionais.size()));
    lblNumCuidRes->setText(QString::number(cuidadores));
}

void TfrmModBasico::CarregaComboResidencias()
{
    const QSignalBlocker b(cmbResTerap);
    cmbResTerap->clear();
    // Items follow the tree's order and repeated names are kept, so the combo's index matches the
    // row it came from.
    for (const TResidenciaTerapeutica &r : RegistrosArvore<TResidenciaTerapeutica>(vstResidenciaTerapeutica))
        cmbResTerap->addItem(r.nm_referencia);
    // Adding the first item to an empty combo selects it, so the selection is taken away again.
    cmbResTerap->setCurrentIndex(-1);
}

void TfrmModBasico::CarregaComboUnidadesAcolhimento()
{
    const QSignalBlocker b(cmbUnidadeAcolhimento);
    cmbUnidadeAcolhimento->clear();
    // Built like the residence combo, one item per row in tree order; call it again after the list
    // changes.
    for (const TUnidadeAcolhimento &u : RegistrosArvore<TUnidadeAcolhimento>(vstUnidadeAcolhimento))
        cmbUnidadeAcolhimento->addItem(u.no_acolhimento);
    cmbUnidadeAcolhimento->setCurrentIndex(-1);
}

void TfrmModBasico::CarregaComboEnderecoComp()
{
    QStringList codigos, nomes;
    const QString chave = FChaveAtual;
    if (!chave.isEmpty()) {
        // The establishment's key goes in as the parameter and the address codes come back in the
        // same list.
        codigos = QStringList{chave};
        Leitura("CarregaComboEnderecoComp", 1, [&] { dmConsultas->CarregaCombo(1001460, codigos, nomes); });
        // Lists of different sizes cannot be matched by position, so both are dropped and only the
        // fixed entry remains.
        if (codigos.size() != nomes.size())
            codigos.clear(), nomes.clear();
    }
    // Added after the query, so it is there even without a key or after a failure. It comes last:
    // with two addresses loaded, it is item 2, with code "0".
    nomes << QStringLiteral("0-PROPRIO");
    codigos << QStringLiteral("0");
    const QSignalBlocker b(cmbEnderecoComp);
    cmbEnderecoComp->clear();
    cmbEnderecoComp->addItems(nomes);
    cmbEnderecoComp->setCurrentIndex(-1);
    // Must receive the same order as the items above, the fixed entry included.
    DefineCodigosCombo(cmbEnderecoComp, codigos);
}
