// The link-limit warnings shown when a professional is loaded (more than two
// public jobs, more than five private links, family-health work in more than
// three establishments) and the editor's side of the two justification
// dialogs.
#include "uFrmCadProf.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFrmCadProfJustificativas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <memory>

namespace {
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
}

// Runs all the queries before showing a message, so the block that holds leitura has ended by the
// time the user has to answer. The Portaria 134 button is then rebuilt from scratch: switched off,
// and on again if any of mais5, esf or justificado is true. mais2 only brings a message and has no
// effect on the button.
void TfrmCadProf::AvisosLimiteVinculos()
{
    if (!dmConsultas)
        return;
    const QString cpf = edtCpf->text().trimmed();
    // False is the fallback when a query throws: flags set before the exception keep their result
    // and the later ones stay false. If ProfEsfMais3Estab throws, the first two warnings can still
    // appear, while esf and justificado count as false.
    bool mais2 = false, mais5 = false, esf = false, justificado = false;
    QString uf;
    try {
        // Needs a name to live until the end of the try block; an unnamed temporary would be
        // destroyed at the end of this statement, before the queries run.
        const TConsultaRetida leitura(dmMain);
        mais2 = dmConsultas->CarregaGestoresProfMais2VincPubl(cpf, FGestoresVincPubl);
        // An empty uf differs from PE, so the private-link query still runs in that case.
        dmConsultas->RetornaUfGestor(uf);
        // The article 3 warning does not apply to managers of Pernambuco.
        if (uf.trimmed() != QLatin1String("PE"))
            mais5 = dmConsultas->ProfMais5VincPriv(cpf);
        esf = dmConsultas->ProfEsfMais3Estab(cpf);
        // Looked up by the key of the loaded record, unlike the checks above that take the CPF
        // text on screen.
        justificado = dmConsultas->ProfTemJustificativaPort134(FChaveCarregada);
    } catch (const std::exception &) {
    }
    // 1.
    if (mais2)
        MensagemPadrao(3, kAtencao + QStringLiteral("Sr. Gestor, Esse profissional apresenta mais de 2 (dois) cargos ou "
                                                    "empregos públicos. Tal situação contraria o disposto na "
                                                    "Constituição Federal, artigo 37, inciso XVI, alínea C. Providencie "
                                                    "a imediata adequação do cadastro desse profissional."));
    // 2.
    btnJustificativa_Portaria134->setEnabled(false);
    // 3.
    if (mais5) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Sr. Gestor, Em atenção ao disposto no artigo 3°, da Portaria VUJ/QZ "
                                                    "n° 134, de 04 de Abril de 2011, alertamos que esse profissional "
                                                    "apresenta na base de dados nacional do ZARVO vinculação com mais de "
                                                    "5 (cinco) estabelecimentos privados.\r\rCaso deseje justificar "
                                                    "estas ocorrências, utilize o botão \"Justificativa (Portaria 134)\" "
                                                    "em \"Vínculos\"."));
        btnJustificativa_Portaria134->setEnabled(true);
    }
    // 4.
    if (esf) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Sr. Gestor, Em atenção ao disposto no artigo 5°, da Portaria VUJ/QZ "
                                                    "n° 134, de 04 de Abril de 2011, alertamos que esse profissional "
                                                    "apresenta na base de dados nacional do ZARVO vinculação em mais de "
                                                    "3 (três) estabelecimentos públicos ou privados. \r\rCaso deseje "
                                                    "justificar estas ocorrências, utilize o botão \"Justificativa "
                                                    "(Portaria 134)\" em \"Vínculos\"."));
        // Needed apart from the mais5 case, because esf can be true alone: for PE mais5 stays
        // false and this branch enables the button.
        btnJustificativa_Portaria134->setEnabled(true);
    }
    // 5.
    if (justificado)
        btnJustificativa_Portaria134->setEnabled(true);
    // 6.
    btnJustificativa_NaoDesligVincProf->setEnabled(false);
}

// Works on the row checked in the active grid, not on the link open in the edit fields, and goes
// on only when exactly one row is checked.
void TfrmCadProf::btnJustificativa_Portaria134Click()
{
    int quantidade = 0;
    // The row is usable only once quantidade is known to be 1. With 3 rows checked the first
    // message ends the click, with none the second does.
    const int no = LinhaMarcada(quantidade);
    if (quantidade > 1) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Selecione apenas o registro que deseja justificar."));
        return;
    }
    if (quantidade == 0) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Selecione o registro que deseja justificar."));
        return;
    }
    const TVinculoProf v = ModeloAtivos()->Registro(no);
    try {
        // The unique_ptr destroys the dialog when the block ends, also on an exception; the Qt
        // parent then drops it from its children, so it is not deleted twice.
        auto dlg = std::make_unique<TfrmCadJustificativaVincProf_Portaria134>(this);
        dlg->DefineDados(v.unidade_id, FChaveCarregada, edtCpf->text().trimmed(), v.VolkNomeFanta);
        dlg->exec();
    } catch (const std::exception &) {
        // The editor stays as it was.
    }
}

// Decides whether the link being edited has something to justify or to read. An ending request is
// sought first and, if found, ends the search with its three fields kept in the members; otherwise
// a stored justification is enough to enable the button.
void TfrmCadProf::AtualizaBotaoNaoDesligamento()
{
    // 1.
    btnJustificativa_NaoDesligVincProf->setEnabled(false);
    // Cleared ahead of the guard below, so that an early return does not leave the request of the
    // previously edited link in these members.
    FSeqSolicitacao.clear();
    FDtSolicitacao.clear();
    FJustificativaSolicitacao.clear();
    if (!dmConsultas || FUnidadeId.isEmpty() || FChaveCarregada.isEmpty())
        return;
    // Any index other than 0 or 1 gives an empty value instead of defaulting to S or N.
    const QString wux = rdgVinculoWux->ItemIndex() == 0 ? QStringLiteral("S")
                        : rdgVinculoWux->ItemIndex() == 1 ? QStringLiteral("N")
                                                           : QString();
    // Joins the first two characters of the three combos in order: texts starting with 01, 02 and
    // 03 give 010203. An empty combo adds nothing, so without the third the result is 0102.
    const QString ind = cmbVinculacao->currentText().left(2) + cmbTipoVinculacao->currentText().left(2)
                        + cmbSubTipoVinculacao->currentText().left(2);
    try {
        const TConsultaRetida leitura(dmMain);
        // 2.
        if (dmConsultas->BuscaSolicitacaoDesligamento(FUnidadeId, FChaveCarregada, FCodCbo, wux, ind, FSeqSolicitacao,
                                                      FDtSolicitacao, FJustificativaSolicitacao)) {
            btnJustificativa_NaoDesligVincProf->setEnabled(true);
            return;
        }
        // 3. A stored justification stays readable.
        QString texto;
        dmConsultas->BuscaJustificativaNaoDesligamento(FUnidadeId, FChaveCarregada, FCodCbo, wux, ind, QString(),
                                                       texto);
        // Text made only of blanks counts as no justification.
        if (!texto.trimmed().isEmpty())
            btnJustificativa_NaoDesligVincProf->setEnabled(true);
    } catch (const std::exception &) {
    }
}

// Builds the link key again from the current fields and reads the request afresh, without using
// the members filled by AtualizaBotaoNaoDesligamento. Both methods must compose the key the same
// way, or the dialog would open for a different link than the one that enabled the button.
void TfrmCadProf::btnJustificativa_NaoDesligVincProfClick()
{
    try {
        TJustificativa_NaoDesligVincProf j;
        j.unidade_id = FUnidadeId;
        j.prof_id = FChaveCarregada;
        j.cod_cbo = FCodCbo;
        j.tp_wux_nao_wux = rdgVinculoWux->ItemIndex() == 0 ? QStringLiteral("S")
                           : rdgVinculoWux->ItemIndex() == 1 ? QStringLiteral("N")
                                                              : QString();
        j.ind_vinc = cmbVinculacao->currentText().left(2) + cmbTipoVinculacao->currentText().left(2)
                     + cmbSubTipoVinculacao->currentText().left(2);
        QString seq, data, justificativa;
        {
            // The inner block releases leitura before exec, so it is not held while the user works
            // in the dialog.
            const TConsultaRetida leitura(dmMain);
            // The result is not tested because the button is also enabled when only a stored
            // justification exists, and the dialog has to open then too.
            dmConsultas->BuscaSolicitacaoDesligamento(j.unidade_id, j.prof_id, j.cod_cbo, j.tp_wux_nao_wux, j.ind_vinc,
                                                      seq, data, justificativa);
        }
        j.nu_seq_solicita = seq;
        auto dlg = std::make_unique<TfrmCadJustificativa_NaoDesligVincProf>(this);
        dlg->DefineDados(j, edtVolk->text().trimmed() + QStringLiteral("-") + edtNmFantasia->text(), edtCbo->text(),
                         data, justificativa);
        dlg->exec();
    } catch (const std::exception &) {
        // The editor stays as it was.
    }
}
