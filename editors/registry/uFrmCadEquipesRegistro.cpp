// Loading a team, the write and
// deletion through the write layer, the searches of the identification page
// and the individual consistency command.
#include "uFrmCadEquipes.h"

#include "UDistDllCons.h"
#include "uDlgSelVar.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
// The lock of the consistency run: no exclusive function and no editor
// write anywhere while the library checks.
constexpr int kFuncaoConsistencia = 3003000;

// The record stores "1" for a ticked box and "2" for an unticked one. CarregaRegistro ticks a box
// for "1" alone, so "2", an empty value or anything else reads back as unticked.
QString Flag(const QCheckBox *c)
{
    return c->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
}

// The end of the consistency command once its lock was taken, on every
// path: the flag off, the button back and the lock given back.
class TFimConsistencia {
public:
    // Only remembers the two; the command itself raises the flag and disables the button after
    // building this object. The flag is held by reference, so the object must not outlive the form
    // that owns it.
    TFimConsistencia(bool &flag, QToolButton *botao) : m_flag(flag), m_botao(botao) {}
    ~TFimConsistencia()
    {
        m_flag = false;
        m_botao->setEnabled(true);
        if (dmMain)
            dmMain->BloqueiaFuncao(kFuncaoConsistencia, 3);
    }
    TFimConsistencia(const TFimConsistencia &) = delete;
    TFimConsistencia &operator=(const TFimConsistencia &) = delete;

private:
    bool &m_flag;
    QToolButton *m_botao;
};

} // namespace

// ---- Loading ---------------------------------------------------------------------------

void TfrmCadEquipes::CarregaRegistro()
{
    TfrmPadrao::CarregaRegistro();
    FConsistindo = false;
    LimpaGrades();
    // Empty means no search for another establishment has started since the load. PreparaPesquisa
    // fills it when one does, and GravaRegistro passes it on with the record.
    FUnidadeIdAnterior.clear();
    if (!dmConsultas || !frmDlgSelVar)
        return;
    // The selected row of the team list supplies the key: area in codigo, municipality in info1
    // and sequence in info5. It also supplies the VOLK code in info2, the establishment name in
    // info3 and its id in info4, shown or kept further down.
    TInfoRl linha;
    frmDlgSelVar->PegaSelecao(Tag(), linha);
    const QString area = linha.codigo;
    const QString municipio = linha.info1;
    const QString sequencia = linha.info5;
    TEquipe e;
    try {
        if (!dmConsultas->AbreRlEquipes(municipio, area, sequencia, QString(), true))
            return;
        MostraStatusMov(QStringLiteral("C"), QString());
        // The team is read into e. The second call is there to finish the query, and whatever it
        // leaves in FEquipe is replaced by e below, so the two calls must not be swapped.
        dmConsultas->ProximaEquipeRl(e);
        dmConsultas->ProximaEquipeRl(FEquipe); // ends the cursor
    } catch (const std::exception &) {
        GravaLogErro(QStringLiteral("uCadEquipes - CarregaRegistro - 001"));
        return;
    }
    MostraStatusMov(QStringLiteral("O"), QString());
    FEquipe = e;
    // A team without an area code counts as not found: the load stops here, before the fields and
    // grids are filled.
    if (FEquipe.cod_area.isEmpty())
        return;

    TConsultaRetida leitura(dmMain);
    edtVolk->setText(linha.info2);
    FNomeFantasia = linha.info3;
    edtNmFantasia->setText(FNomeFantasia);
    FUnidadeId = linha.info4;
    FSeqEquipe = linha.info5;
    edtco_equipe->setText(FEquipe.co_equipe);
    PosicionaLista(cmbTpEquipe, FCodigosTipo, FEquipe.tp_equipe);
    FTpEquipeAnterior = FEquipe.tp_equipe;
    FTpEquipeCarregado = FEquipe.tp_equipe;
    FCodMun = FEquipe.cod_mun;
    FCodArea = FEquipe.cod_area;
    AplicaTipoEquipe();
    FSubTipo = FEquipe.co_sub_tipo_equipe;
    CarregaSubtiposEquipe();
    PosicionaLista(cbmSub_tipo_equipe, FCodigosSubTipo, FSubTipo);
    CarregaMotivosDesativacao();
    edtNmRefEquipe->setText(FEquipe.nm_referencia);
    FCodMun = FEquipe.cod_mun;
    FCodArea = FEquipe.cod_area;
    if (TipoEquipeComArea()) {
        QString nome, segmento;
        edtCodMun->setText(FEquipe.cod_mun);
        dmConsultas->BuscaNomeMunicipio(FEquipe.cod_mun, nome);
        edtNmMunicipio->setText(nome);
        edtCdSegmento->setText(FEquipe.cd_segmento);
        dmConsultas->BuscaDescricaoSegmento(FEquipe.cod_mun, FEquipe.cd_segmento, segmento);
        edtDsSegmento->setText(segmento);
        edtCodArea->setText(FEquipe.cod_area);
        edtDsArea->setText(FEquipe.ds_area);
    }
    AjustaCHDiferenciada();
    // The order must be that of CaixasPopulacao, as flag i is given to box i in the loop below,
    // and a box beyond the eleven flags would read outside the list. GravaRegistro writes the same
    // flags one by one from the named boxes.
    const QStringList flags = {FEquipe.tp_pop_assist_quilomb,       FEquipe.tp_pop_assist_assent,
                               FEquipe.tp_pop_assist_geral,         FEquipe.tp_pop_assist_escola,
                               FEquipe.tp_pop_assist_Pronasci,      FEquipe.tp_pop_assist_Indigena,
                               FEquipe.tp_pop_assist_ribeirinha,    FEquipe.tp_pop_assist_situacao_rua,
                               FEquipe.tp_pop_assist_priv_liberdade, FEquipe.tp_pop_assist_conflito_lei,
                               FEquipe.tp_pop_assist_adol_conf_lei};
    const QList<QCheckBox *> caixas = CaixasPopulacao();
    for (int i = 0; i < caixas.size(); ++i)
        caixas[i]->setChecked(flags[i] == QLatin1String("1"));
    edtco_volk_uom->setText(FEquipe.co_volk_uom);
    edtnu_ch_amb_uom->setText(FEquipe.nu_ch_amb_uom.trimmed() == QLatin1String("0") ? QString()
                                                                                   : FEquipe.nu_ch_amb_uom);
    FProfPreceptor = FEquipe.co_prof_wux_preceptor;
    FVolkPreceptor = FEquipe.co_volk_preceptor;
    // The record holds just the preceptor's id and VOLK code, so the CPF and both names are looked
    // up for display. The ids stay in FProfPreceptor and FVolkPreceptor, which are what
    // GravaRegistro writes.
    if (!FProfPreceptor.isEmpty()) {
        QString cpf, nome, estab;
        dmConsultas->BuscaCpfProfissional(FProfPreceptor, cpf);
        dmConsultas->BuscaNomeProfissional(QString(), FProfPreceptor, nome);
        dmConsultas->BuscaNomeEstabelecimento(FVolkPreceptor, QString(), estab);
        edtCpfProf_Preceptor->setText(cpf);
        edtNomeProf_Preceptor->setText(nome);
        edtVOLKProf_Preceptor->setText(FVolkPreceptor + QStringLiteral(" - ") + estab);
    }
    dtAtivacaoEquipe->setText(FEquipe.dt_ativacao);
    dtDesativacaoEquipe->setText(FEquipe.dt_desativacao);
    FTpDesativ = FEquipe.cd_tp_desativ;
    FMotivoDesativ = FEquipe.cd_motivo_desativ;
    PosicionaLista(cmbTipoDesativ, FCodigosTipoDesativ, FTpDesativ);
    PosicionaLista(cmbMotivoDesativ, FCodigosMotivo, FMotivoDesativ);
    MostraStatusMov(FEquipe.statusmov, FMotivoDesativ);
    if (OperacaoAtual() != 3)
        VerificaServicoTipoEquipe();
    // From here on the grids and their record lists are the working copy: GravaRegistro takes
    // members and links from the lists behind the grids, not from what the load left in FEquipe.
    CarregaProfissionais(FEquipe);
    CarregaVinculosESF_NASF(FEquipe);
    CarregaVinculosNASF_Acad_Saude(FEquipe);
    CarregaMunAtendidos(FEquipe);
    CarregaUnidadesApoio(FEquipe);
    CarregaEmbarcacoesApoio(FEquipe);
    MostraMunicipioESF();

    lblInfoEquipe->setText(QStringLiteral("Tipo Equipe : ") + FTpEquipe + QStringLiteral("    Área/Equipe : ")
                           + FCodArea + u'/' + edtNmRefEquipe->text() + QStringLiteral("    Estab. : ")
                           + edtVolk->text() + QStringLiteral(" - ") + FNomeFantasia);
    lblEquipeValida->clear();
    lblEquipeValida->setToolTip(QString());
    // Only types 01, 02 and 03 are looked up in the federal base. Other types end with the label
    // and tip emptied above, so nothing from the team shown before remains.
    if (regrasequipe::TipoNaLista("01,02,03", FTpEquipe)) {
        if (dmConsultas->EquipeValidaBrasil(FCodMun, FCodArea, FSeqEquipe, edtVolk->text().trimmed())) {
            lblEquipeValida->setText(QStringLiteral("(Equipe válida na base Federal)"));
            lblEquipeValida->setStyleSheet(QStringLiteral("color: blue;"));
        } else {
            const QString texto = QStringLiteral(
                "Essa equipe não se encontra válida na base Federal. É necessário exportá-la para o Telmaro, para "
                "que a mesma possa constar no arquivo de Equipes Válidas Brasil.");
            lblEquipeValida->setText(QStringLiteral("(Equipe não válida na base Federal)"));
            lblEquipeValida->setStyleSheet(QStringLiteral("color: red;"));
            lblEquipeValida->setToolTip(texto);
            MensagemPadrao(3, kAtencao + texto);
        }
    }
    lblEstabDesativado->setText(dmConsultas->EstabelecimentoDesativado(edtVolk->text())
                                    ? QStringLiteral("Equipe vinculada a Estabelecimento desativado")
                                    : QString());
}

void TfrmCadEquipes::MostraMunicipioESF()
{
    if (!dmConsultas)
        return;
    TConsultaRetida leitura(dmMain);
    // Where the municipality is the seat of a consortium, the user picks the municipality of the
    // linked team with the button, so the fields start empty. Otherwise they are filled with the
    // team's own municipality. Either way, edtCod_Mun_ESF is what Pesquisa later uses to filter
    // the searches for that establishment and team.
    if (dmConsultas->MunicipioSedeConsorcio(FCodMun)) {
        btnPesqMunNASF_InterMun->setVisible(true);
        edtCod_Mun_ESF->clear();
        edtNomeMun_ESF->clear();
        edtUf_ESF->clear();
    } else {
        btnPesqMunNASF_InterMun->setVisible(false);
        QString nome, uf;
        dmConsultas->BuscaNomeMunicipio(FCodMun, nome);
        dmConsultas->BuscaUfMunicipio(FCodMun, uf);
        edtCod_Mun_ESF->setText(FCodMun);
        edtNomeMun_ESF->setText(nome);
        edtUf_ESF->setText(uf);
    }
}

// ---- Writing ---------------------------------------------------------------------------

void TfrmCadEquipes::suiBtnGravarClick()
{
    // During an alteration the new values exist only in the member fields, while GravaRegistro
    // writes FLinhasProf. Saving now would store the row as it was before the alteration, so the
    // user is sent back to confirm it first.
    if (FModoAlteracao != 0) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Primeiro você deve confirmar a alteração dos dados do "
                                                    "Profissional selecionado."));
        pgCtrlEquipe->setCurrentWidget(tbsCaracterizacao);
        btnAlteraProfEquipe->setFocus();
        return;
    }
    // The flag swallows a single save click: it is cleared here, so the next click goes through.
    // Confirming or removing a member clears it as well.
    if (FIgnoraGravar) {
        FIgnoraGravar = false;
        return;
    }
    TfrmPadrao::suiBtnGravarClick();
}

// Assembles the whole team in e and passes it to the write layer. It starts from the loaded
// record, takes the page values, replaces the link lists and the members with the rows of the
// grids, and rebuilds the members' own lists from the row summaries. The result is true only after
// GravaDadosEquipe has reported success.
bool TfrmCadEquipes::GravaRegistro(bool)
{
    if (!TipoEquipePermitidoGestor()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Operação não permitida para esse tipo de equipe e tipo de gestor !"));
        BloqueiaEquipe();
        return false;
    }
    if (!dmMain || !dmCadastros)
        return false;
    dmMain->GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia(true);

    const int operacao = OperacaoAtual();
    // The record keeps what the load read (the lists of the pages that do
    // not edit them yet are written back as they were) and takes the
    // values of the pages.
    TEquipe e = FEquipe;
    e.cod_mun = FCodMun;
    e.cod_area = FCodArea;
    e.seq_equipe = FSeqEquipe;
    e.co_equipe = edtco_equipe->text().trimmed();
    e.unidade_id = FUnidadeId;
    e.UnidadeIdAnterior = FUnidadeIdAnterior;
    e.tp_equipe = FTpEquipe;
    e.co_sub_tipo_equipe = FSubTipo;
    e.nm_referencia = edtNmRefEquipe->text().trimmed();
    e.co_volk_uom = edtco_volk_uom->text().trimmed();
    e.nu_ch_amb_uom = edtnu_ch_amb_uom->text().trimmed();
    e.co_prof_wux_preceptor = FProfPreceptor;
    e.co_volk_preceptor = FVolkPreceptor;
    e.dt_ativacao = DataVazia(dtAtivacaoEquipe->text()) ? QString() : dtAtivacaoEquipe->text().trimmed();
    e.dt_desativacao = DataVazia(dtDesativacaoEquipe->text()) ? QString() : dtDesativacaoEquipe->text().trimmed();
    e.cd_tp_desativ = FTpDesativ;
    e.cd_motivo_desativ = FMotivoDesativ;
    e.tp_pop_assist_quilomb = Flag(ckbPopAssist_Quilombolas);
    e.tp_pop_assist_assent = Flag(ckbPopAssist_Assentados);
    e.tp_pop_assist_geral = Flag(ckbPopAssist_Geral);
    e.tp_pop_assist_escola = Flag(ckbPopAssist_Escola);
    e.tp_pop_assist_Pronasci = Flag(ckbPopAssist_Pronasci);
    e.tp_pop_assist_Indigena = Flag(ckbPopAssist_Indigena);
    e.tp_pop_assist_ribeirinha = Flag(ckbPopAssist_Ribeirinha);
    e.tp_pop_assist_situacao_rua = Flag(ckbPopAssist_Situacao_Rua);
    e.tp_pop_assist_priv_liberdade = Flag(ckbPopAssist_Priv_Liberdade);
    e.tp_pop_assist_conflito_lei = Flag(ckbPopAssist_Conflito_Lei);
    e.tp_pop_assist_adol_conf_lei = Flag(ckbPopAssist_Adol_Conf_Lei);
    e.usuario = Usuario();
    e.data_atu = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    // The area or the establishment may have changed since the rows were made, so their key fields
    // are overwritten with the current key. The lambda reads e by reference, so the key of e must
    // be final before it is called, and it works for a list of any type that has these three
    // fields.
    auto chave = [&e](auto &lista) {
        for (auto &item : lista) {
            item.cod_mun = e.cod_mun;
            item.cod_area = e.cod_area;
            item.seq_equipe = e.seq_equipe;
        }
    };
    // The link lists as the grids hold them, under the current key.
    e.VinculosESF_NASF = FLinhasVincESF;
    for (TVincESF_NASF &v : e.VinculosESF_NASF)
        v.unidade_id = e.unidade_id;
    e.VinculosNASF_Acad_Saude = FLinhasAcadSaude;
    for (TVincNASF_Acad_Saude &v : e.VinculosNASF_Acad_Saude)
        v.unidade_id = e.unidade_id;
    e.MunicipiosAtendidos = FLinhasMunAtendido;
    for (TMunAtendido &m : e.MunicipiosAtendidos) {
        m.usuario = e.usuario;
        m.data_atu = e.data_atu;
    }
    // A support unit keeps only its address code; the address stays with the establishment.
    e.UnidadesApoio.clear();
    for (const TUnidadeApoio &linha : FLinhasUnidadeApoio) {
        TUnidadeApoio u;
        u.unidade_id = e.unidade_id;
        u.cod_endcompl = linha.cod_endcompl;
        u.usuario = e.usuario;
        u.data_atu = e.data_atu;
        e.UnidadesApoio.append(u);
    }
    e.EmbarcacoesApoio = FLinhasEmbarcacao;
    for (TEmbarcacaoApoio &b : e.EmbarcacoesApoio) {
        b.usuario = e.usuario;
        b.data_atu = e.data_atu;
    }
    chave(e.VinculosESF_NASF);
    chave(e.MunicipiosAtendidos);
    chave(e.VinculosNASF_Acad_Saude);
    chave(e.UnidadesApoio);
    chave(e.EmbarcacoesApoio);

    e.Profissionais.clear();
    for (const TProfEquipe &linha : FLinhasProf) {
        TProfEquipe m = linha;
        m.cod_mun = e.cod_mun;
        m.cod_area = e.cod_area;
        m.seq_equipe = e.seq_equipe;
        m.unidade_id = e.unidade_id;
        m.FlResidente.clear();
        m.FlProvab.clear();
        m.FlMaisMedicos.clear();
        m.CoMunicipioProvab.clear();
        m.CoMunicipioMaisMedicos.clear();
        m.cmpt_ini.clear();
        m.cmpt_fim.clear();
        m.dt_hist.clear();
        // The rows still carry the lists they were loaded or confirmed with. Without this, the
        // loop below would add the entries a second time beside the old ones.
        m.CHDiferenciadas.clear();
        m.AtendimentosComplementares.clear();
        e.Profissionais.append(m);
    }
    // The member lists are rebuilt from the row summaries, on the record
    // the routines of the members page fill.
    FEquipe = e;
    // The loop works on FEquipe because the two routines for workload entries find the member
    // there by index. Its result is copied back into e afterwards, as e is what gets written.
    for (int i = 0; i < FEquipe.Profissionais.size(); ++i) {
        TProfEquipe &m = FEquipe.Profissionais[i];
        const QStringList valores = {m.VolkCHDifer01, m.VolkCHDifer02, m.CHDifer03, m.CHDifer04, m.CHDifer05,
                                     m.CHDifer06,     m.CHDifer07,     m.CHDifer08, m.CHDifer09};
        for (int c = 0; c < valores.size(); ++c) {
            if (valores[c].trimmed().isEmpty())
                continue;
            // Position 0 gives code "01" and position 6 gives "07". The first two carry an
            // establishment and the rest hours, the same split ConfirmaProfissional and
            // GravaProfissionalNaGrade use, so the three must change together.
            const QString codigo = QStringLiteral("%1").arg(c + 1, 2, 10, QLatin1Char('0'));
            if (c < 2)
                AcrescentaCHDifEstabMembro(codigo, valores[c], i);
            else
                AcrescentaCHDifHorasMembro(codigo, valores[c], i);
        }
        for (const QString &volk : {m.VolkAtendComp1, m.VolkAtendComp2, m.VolkAtendComp3}) {
            if (volk.trimmed().isEmpty())
                continue;
            TVolkAtendCompProf a;
            a.cod_mun = e.cod_mun;
            a.cod_area = e.cod_area;
            a.seq_equipe = e.seq_equipe;
            a.prof_id = m.prof_id;
            a.volk_atendcomp = volk;
            // Date and user stay those of the member's last change, not those of this write.
            a.data_atu = m.data_atu;
            a.usuario = m.usuario;
            m.AtendimentosComplementares.append(a);
        }
    }
    e = FEquipe;

    // The stored key goes to the write layer beside e, which carries the key to be written.
    // Outside operation 2 the two are the same, so it is set here. In operation 2 it keeps its
    // earlier values, so an old key can be passed along with a new one.
    if (operacao != 2) {
        FMunArmazenado = FCodMun;
        FAreaArmazenada = FCodArea;
        FSeqArmazenada = FSeqEquipe;
    }
    // A copy is passed so that the write can hand back a sequence number. It is taken over only in
    // operation 1 and after success, which leaves FSeqEquipe alone if the write fails.
    QString sequencia = FSeqEquipe;
    const bool gravou =
        dmCadastros->GravaDadosEquipe(operacao, FMunArmazenado, FAreaArmazenada, FSeqArmazenada, sequencia, e);
    TArraytrprax02 ocorrencias;
    dmMain->RozoroveVinculosEquipes(ocorrencias);
    if (ocorrencias.TemCritica)
        MensagemPadrao(1, QStringLiteral(
            "ATENÇÃO : Alterações feitas em dados de equipes, podem ou não, impactar na validação de profissionais "
            "atuantes em equipes situadas em outros estabelecimentos. \rDesta forma será necessário consistir todos "
            "os estabelecimentos de sua base que possuam equipes cadastradas. \rEste procedimento tem como "
            "finalidade dar segurança com vistas a evitar rejeições na base Nacional."));
    FEquipe = e;
    if (!gravou) {
        MensagemPadrao(2, dmCadastros->RegistroDesatualizado() ? kRegistroDesatualizado.arg(QStringLiteral("desta equipe"))
                                                                : QStringLiteral("Erro ao gravar dados"));
        return false;
    }
    // The next GravaRegistro starts from a copy of FEquipe, so keeping the new stamp here makes a
    // second save from the same page send the current one.
    if (operacao == 2)
        FEquipe.selo = dmCadastros->SeloGravado();
    if (operacao == 1) {
        FSeqEquipe = sequencia;
        FEquipe.seq_equipe = sequencia;
    }
    // toolBtnAux2Click sets FConsistindo before it saves; the save then gives no success message,
    // and the command shows its own messages and status.
    if (!FConsistindo) {
        MensagemPadrao(1, QStringLiteral("Gravação efetuada"));
        dmMain->DefineDadosAlterados(true);
        MostraStatusMov(QStringLiteral("1"), QString());
    }
    if (operacao == 1) {
        DefineOperacao(4);
        BloqueiaEquipe();
        suiBtnCancelar->setVisible(true);
        paBtns->setVisible(true);
    } else if (operacao == 2) {
        LiberaEquipe();
    }
    return true;
}

// ---- Searches --------------------------------------------------------------------------

void TfrmCadEquipes::LimpaArea()
{
    // Empties the visible fields alone. FCodArea is a separate value that the caller has to clear,
    // as ConcluiPesquisa does.
    for (QLineEdit *e : {edtCodMun, edtNmMunicipio, edtCdSegmento, edtDsSegmento, edtCodArea, edtDsArea})
        e->clear();
}

// Runs a search in three stages: PreparaPesquisa clears the target fields and checks what must be
// known first, the dialog lets the user choose, and ConcluiPesquisa puts the choice on the page.
// Since clearing comes first, leaving the dialog without a choice leaves the fields empty.
void TfrmCadEquipes::Pesquisa(QPushButton *botao)
{
    if (!PreparaPesquisa(botao) || !frmDlgSelVar)
        return;
    // PreparaPesquisa refuses a button it does not know, and each one it accepts has a code below,
    // so 0 does not reach the dialog. A new search needs a branch in PreparaPesquisa, one here and
    // one where the choice is taken over.
    int codigo = 0;
    if (botao == btnPesqVolk)
        codigo = 1001000;
    else if (botao == btnPesqArea)
        codigo = 1001410;
    else if (botao == btnPesqProfPreceptor)
        codigo = 1002015;
    else if (botao == btnPesqProfEquipe || botao == btnPesqProfCHCompl)
        codigo = 1002011;
    else if (botao == btnPesqMun_Atuacao || botao == btnPesqMunAtendido)
        codigo = 1001110;
    else if (botao == btnPesqMunNASF_InterMun)
        codigo = 1001112;
    else if (botao == btnPesqVolk_ESF)
        codigo = 1003012;
    else if (botao == btnPesqEquipe_ESF)
        codigo = 1003013;
    else if (botao == btnPesqEstab_NASF_Acad_Saude)
        codigo = 1001000;
    else if (botao == btnPesqUnidadeApoio)
        codigo = 1001460;
    frmDlgSelVar->PreparaConsulta(codigo);
    // What the three filters mean depends on the query: municipality and VOLK code for the two ESF
    // searches, the team's municipality alone for the NASF one, otherwise establishment id,
    // professional id and municipality. The search for btnPesqEstab_NASF_Acad_Saude gets no
    // filter, nor does one of the last group while no establishment is known.
    if (botao == btnPesqVolk_ESF || botao == btnPesqEquipe_ESF)
        frmDlgSelVar->DefineFiltros(edtCod_Mun_ESF->text().trimmed(), edtVOLK_ESF->text().trimmed(), QString());
    else if (botao == btnPesqMunNASF_InterMun)
        frmDlgSelVar->DefineFiltros(FCodMun, QString(), QString());
    else if (botao != btnPesqEstab_NASF_Acad_Saude && !FUnidadeId.isEmpty())
        frmDlgSelVar->DefineFiltros(FUnidadeId, FProfId, FCodMun);
    QString escolhido, nome;
    TInfoRl linha;
    if (frmDlgSelVar->exec() == mrOk) {
        frmDlgSelVar->CodigoSelecionado(escolhido);
        frmDlgSelVar->NomeSelecionado(nome);
        frmDlgSelVar->PegaSelecao(codigo, linha);
    }
    // Covers both ways of ending without a choice: a cancelled dialog, where the variables were
    // not filled, and an OK that gave no code.
    if (escolhido.isEmpty())
        return;
    ConcluiPesquisa(botao, escolhido, nome, linha);
}

bool TfrmCadEquipes::PreparaPesquisa(QPushButton *botao)
{
    if (botao == btnPesqVolk) {
        // The members in the grid were searched with the present establishment as a filter, and
        // GravaRegistro would put the new establishment's id on them. The grid must therefore be
        // empty before the establishment changes.
        if (!FLinhasProf.isEmpty()) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Antes de alterar o Estabelecimento, é necessário excluir "
                                                        "todos os profissionais cadastrados nessa equipe."));
            return false;
        }
        edtVolk->clear();
        edtNmFantasia->clear();
        FNomeFantasia.clear();
        // Without the test, a cancelled search would lose the previous id. Starting from "U1", the
        // first search moves "U1" to FUnidadeIdAnterior and empties FUnidadeId; if it is cancelled
        // and repeated, FUnidadeId is empty and "U1" stays.
        if (!FUnidadeId.isEmpty())
            FUnidadeIdAnterior = FUnidadeId;
        FUnidadeId.clear();
        edtCpfProf->clear();
        edtNmProfEquipe->clear();
        edtCboProfEquipe->clear();
        return true;
    }
    if (botao == btnPesqArea) {
        if (!TipoEquipeComArea())
            return false;
        if (FUnidadeId.isEmpty()) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Primeiro você deve informar o Estabelecimento."));
            btnPesqVolk->setFocus();
            return false;
        }
        if (FTpEquipe.isEmpty()) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Primeiro você deve informar o Tipo de Equipe."));
            cmbTpEquipe->setFocus();
            return false;
        }
        return true;
    }
    if (botao == btnPesqProfPreceptor) {
        FProfPreceptor.clear();
        FVolkPreceptor.clear();
        edtCpfProf_Preceptor->clear();
        edtNomeProf_Preceptor->clear();
        edtVOLKProf_Preceptor->clear();
        return true;
    }
    if (botao == btnPesqProfEquipe) {
        edtMicroArea->clear();
        edtCo_Mun_Atuacao->clear();
        gpbMicroArea->setVisible(false);
        gpbMunAtuacao->setVisible(false);
        LimpaComplementos();
        FProfId.clear();
        edtCpfProf->clear();
        edtNmProfEquipe->clear();
        edtCboProfEquipe->clear();
        edtCargaHorAmb->clear();
        edtCargaHorHosp->clear();
        edtCargaHorOutros->clear();
        if (FUnidadeId.isEmpty() || FCodArea.isEmpty()) {
            pgCtrlEquipe->setCurrentWidget(tbsIdentificacao);
            MensagemPadrao(3, kAtencao + QStringLiteral("Primeiro você deve informar os dados de Identificação da "
                                                        "Equipe."));
            return false;
        }
        return true;
    }
    if (botao == btnPesqProfCHCompl) {
        FProfIdCompl.clear();
        FNomeProfCompl.clear();
        FDsCboCompl.clear();
        edtCPFProfCHCompl->clear();
        edtCBOProfCHCompl->clear();
        return true;
    }
    if (botao == btnPesqMun_Atuacao) {
        edtCo_Mun_Atuacao->clear();
        return true;
    }
    if (botao == btnPesqVolk_ESF || botao == btnPesqEstab_NASF_Acad_Saude) {
        if (edtVolk->text().trimmed().isEmpty()) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Primeiro você deve informar o Estabelecimento da Equipe "
                                                        "NASF."));
            pgCtrlEquipe->setCurrentWidget(tbsIdentificacao);
            return false;
        }
        if (botao == btnPesqEstab_NASF_Acad_Saude) {
            edtVOLK_NASF_Acad_Saude->clear();
            edtNome_Fanta_NASF_Acad_Saude->clear();
        }
        return true;
    }
    if (botao == btnPesqEquipe_ESF) {
        if (edtVOLK_ESF->text().trimmed().isEmpty()) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Primeiro você deve informar o Estabelecimento."));
            btnPesqVolk_ESF->setFocus();
            return false;
        }
        return true;
    }
    if (botao == btnPesqUnidadeApoio) {
        for (QLineEdit *e : {edtcod_endcompl, edtIdentificacao_EndComp, edtTpLogradouro, edtLogradouro_EndComp,
                             edtNumero_EndComp, edtBairro_EndComp, edtNu_Telefone_EndComp, edtDtAtivacao_EndComp})
            e->clear();
        if (FUnidadeId.isEmpty()) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Primeiro você deve informar os dados de Identificação da "
                                                        "Equipe."));
            pgCtrlEquipe->setCurrentWidget(tbsIdentificacao);
            return false;
        }
        return true;
    }
    if (botao == btnPesqMunAtendido) {
        for (QLineEdit *e : {edtCodMunAtendido, edtMunAtendido, edtUFAtendido})
            e->clear();
        return true;
    }
    if (botao == btnPesqMunNASF_InterMun) {
        for (QLineEdit *e : {edtCod_Mun_ESF, edtNomeMun_ESF, edtUf_ESF})
            e->clear();
        LimpaVincESF_NASF();
        return true;
    }
    return false;
}

// Each query packs different data into TInfoRl, so the same field means something else from branch
// to branch: linha.nome is the VOLK code for a preceptor but the CBO description for a member.
// Look at the query behind the button before reusing a field.
void TfrmCadEquipes::ConcluiPesquisa(QPushButton *botao, const QString &codigo, const QString &nome,
                                     const TInfoRl &linha)
{
    if (!dmConsultas)
        return;
    TConsultaRetida leitura(dmMain);
    if (botao == btnPesqVolk_ESF || botao == btnPesqEquipe_ESF || botao == btnPesqEstab_NASF_Acad_Saude
        || botao == btnPesqMunAtendido || botao == btnPesqMunNASF_InterMun || botao == btnPesqUnidadeApoio) {
        ConcluiPesquisaVinculo(botao, codigo, nome, linha);
        return;
    }
    if (botao == btnPesqVolk) {
        const QString motivo = linha.info2.trimmed();
        // A reason in info2 marks a deactivated establishment and refuses the choice.
        // PreparaPesquisa has already emptied FUnidadeId, so the team is left without an
        // establishment until another one is picked.
        if (!motivo.isEmpty()) {
            QString descricao;
            dmConsultas->BuscaDescricaoMotivoDesativacao(motivo, descricao);
            MensagemPadrao(3, kAtencao + QStringLiteral("\rESTABELECIMENTO DESATIVADO.\r\rMOTIVO : ") + motivo
                                  + QStringLiteral(" - ") + descricao);
            return;
        }
        FUnidadeId = codigo;
        edtVolk->setText(linha.info1);
        FNomeFantasia = nome;
        edtNmFantasia->setText(nome);
        QString municipio;
        dmConsultas->BuscaMunicipioGestorEstab(FUnidadeId, municipio);
        FCodMun = municipio;
        MostraMunicipioESF();
        // An area is looked up by municipality and code. If the managing municipality of the new
        // establishment differs from the one shown with the area, the area no longer fits, so it
        // is dropped and has to be searched again.
        if (TipoEquipeComArea() && edtCodMun->text() != FCodMun) {
            FCodArea.clear();
            LimpaArea();
        }
        cmbTpEquipe->setFocus();
    } else if (botao == btnPesqArea) {
        TArea area;
        dmConsultas->CarregaArea(linha.info1, codigo, area);
        QString nome, segmento;
        dmConsultas->BuscaNomeMunicipio(area.cod_mun, nome);
        dmConsultas->BuscaDescricaoSegmento(area.cod_mun, area.cd_segmento, segmento);
        edtCodMun->setText(area.cod_mun);
        edtNmMunicipio->setText(nome);
        edtCdSegmento->setText(area.cd_segmento);
        edtDsSegmento->setText(segmento);
        edtCodArea->setText(area.cod_area);
        edtDsArea->setText(area.ds_area);
        FCodArea = area.cod_area;
        if (AreaJaOcupada())
            btnPesqArea->setFocus();
        else
            ckbPopAssist_Quilombolas->setFocus();
    } else if (botao == btnPesqProfPreceptor) {
        edtCpfProf_Preceptor->setText(codigo);
        edtNomeProf_Preceptor->setText(nome);
        edtVOLKProf_Preceptor->setText(linha.nome + QStringLiteral(" - ") + linha.info1);
        FProfPreceptor = linha.codigo;
        FVolkPreceptor = linha.nome;
    } else if (botao == btnPesqProfEquipe) {
        edtCpfProf->setText(codigo);
        edtNmProfEquipe->setText(nome);
        FCbo = linha.codigo;
        edtCboProfEquipe->setText(linha.codigo + QStringLiteral(" - ") + linha.nome);
        edtCargaHorAmb->setText(linha.info1);
        edtCargaHorHosp->setText(linha.info2);
        edtCargaHorOutros->setText(linha.info3);
        FTpWux = linha.info4;
        FIndVinc = linha.info5;
        FProfId = linha.info6;
        FCodCns = linha.info7;
        // Both calls read the fields filled just above, so they come last: the first queries by
        // CPF, id and CBO, the second decides by CBO and hours which groups open.
        MostraProgramaProfissional();
        AjustaProfissionalEscolhido();
    } else if (botao == btnPesqProfCHCompl) {
        edtCPFProfCHCompl->setText(codigo);
        FNomeProfCompl = nome;
        FProfIdCompl = linha.info6;
        FDsCboCompl = linha.nome;
        edtCBOProfCHCompl->setText(linha.codigo);
    } else if (botao == btnPesqMun_Atuacao) {
        edtCo_Mun_Atuacao->setText(codigo);
    }
}

void TfrmCadEquipes::PesquisaVolk(QPushButton *botao)
{
    QLineEdit *alvo = nullptr;
    if (botao == btnPesqVolkAtendComp1)
        alvo = edtVolkAtendComp1;
    else if (botao == btnPesqVolkAtendComp2)
        alvo = edtVolkAtendComp2;
    else if (botao == btnPesqVolkAtendComp3)
        alvo = edtVolkAtendComp3;
    else if (botao == btnPesqVolk1CHDifer_HPP)
        alvo = edtVolk1CHDifer_HPP;
    else if (botao == btnPesqVolk1CHDifer_SistPenit)
        alvo = edtVolk1CHDifer_SistPenit;
    else if (botao == btnPesqVolkOutraEquipe)
        alvo = edtVolk_OutraEquipe;
    else if (botao == btnPesqVOLK_UOM)
        alvo = edtco_volk_uom;
    if (!alvo || !frmDlgSelVar)
        return;
    // Cleared before the dialog opens, so cancelling the search is also a way to remove a code
    // entered earlier.
    alvo->clear();
    frmDlgSelVar->PreparaConsulta(1001000);
    if (frmDlgSelVar->exec() != mrOk)
        return;
    QString codigo;
    frmDlgSelVar->CodigoSelecionado(codigo);
    if (codigo.isEmpty())
        return;
    TInfoRl linha;
    frmDlgSelVar->PegaSelecao(1001000, linha);
    // CodigoSelecionado returns the establishment's id, which ConcluiPesquisa keeps in FUnidadeId
    // for this same query; the VOLK code these fields hold is in info1. The id serves here just to
    // tell that something was chosen.
    alvo->setText(linha.info1);
}

// ---- Individual consistency ---------------------------------------------------------------

void TfrmCadEquipes::toolBtnAux2Click()
{
    if (FUnidadeId.isEmpty() || !dmMain || !dmConsultas)
        return;
    if (!dmMain->TemAcesso(1001104)) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Acesso não autorizado."));
        return;
    }
    // A deactivated team is not checked: the held reason names the
    // temporary or definitive deactivation.
    if (FMotivoDesativ == QLatin1String("01") || FMotivoDesativ == QLatin1String("02")) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Equipe desativada !"));
        return;
    }
    if (!dmConsultas->SemLogRozorovEstacao()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Já existe uma janela de consistência em aberto"));
        return;
    }
    if (!dmMain->SemaforoLivre()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Banco de dados bloqueado por outro usuário no momento"));
        return;
    }
    if (!dmMain->BloqueiaFuncao(kFuncaoConsistencia, 1)) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Falha ao obter acesso exclusivo ao banco de dados"));
        return;
    }
    // From this point each return passes through the destructor of fim, which lowers the flag,
    // enables the button and gives the lock back. Declaring it before the lock was obtained would
    // release a lock that is not held.
    const TFimConsistencia fim(FConsistindo, toolBtnAux2);
    FConsistindo = true;
    toolBtnAux2->setEnabled(false);
    if (OperacaoAtual() == 0)
        return;
    // Outside operation 4 the team has to be validated and written before it is checked. The short
    // circuit matters: answering no skips the validation, and a failed validation skips the write.
    if (OperacaoAtual() != 4) {
        if (MensagemPadrao(4, QStringLiteral("Para executar este procedimento seus dados precisam ser verificados e "
                                             "gravados, deseja prosseguir ?"))
                != 1
            || !ValidaRegistro() || !GravaRegistro(false))
            return;
    }
    // Disabled only after the last early return, because fim restores the button but not the
    // toolbar.
    paToolbar->setEnabled(false);
    MostraStatusMov(QStringLiteral("7"), QString());
    // The status shown goes from "7" during the run to "2" when the answer is true and "1"
    // otherwise.
    const QString status = ChamaRozoroveEquipe(FEquipe) ? QStringLiteral("2") : QStringLiteral("1");
    if (status == QLatin1String("2"))
        MensagemPadrao(1, QStringLiteral("Consistência finalizada. Equipe Aprovada."));
    if (dmConsultas->ExisteCritica0500(FUnidadeId, FCodMun + FCodArea + FSeqEquipe))
        MensagemPadrao(3, kAtencao + QStringLiteral(
                              "Neste VOLK existem Equipes com profissionais lançados simultaneamente em Equipes de "
                              "outro(s) estabelecimento(s) ainda não consistidos (critica 0500). Para consistir este "
                              "VOLK é necessário executar a Consistência Completa."));
    MostraStatusMov(status, QString());
    paToolbar->setEnabled(true);
}
