// The links panel of the professional editor: the three link combos, the
// establishment and CBO choices, the checks of a link before it enters a
// grid, its alteration in two clicks, its ending and its removal with the
// journal entry each removed or ended link leaves for the next level.
// Nothing reaches the database before the professional is saved; the
// cascade of a changed link code into the modules that copy it is written
// with that save, in the same transaction.
#include "uFrmCadProf.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDlgPadrao.h"
#include "uConselhoCbo.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFormularios.h"
#include "uValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include <exception>

namespace {

// Opens the warnings as a text prefix, ending in a line break; the rest of the message is simply
// appended to it.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// Today as text in the same dd/MM/yyyy form that Data() reads back, used to stamp data_atu on the
// rows written to the two grids.
QString Hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A weekly workload: -1 when it is not a number, 0 when empty.
int Horas(const QLineEdit *e)
{
    // Blanks around the number are ignored: "" gives 0, " 20 " gives 20 and "2x" or a number too
    // large for an int gives -1. A typed "-5" parses and comes back as -5, so callers must test
    // for less than 0 rather than for exactly -1.
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : -1;
}

// The link codes that make a link public.
const QStringList kVinculosPublicos = {
    QStringLiteral("010100"), QStringLiteral("010200"), QStringLiteral("010201"), QStringLiteral("010400"),
    QStringLiteral("010401"), QStringLiteral("010402"), QStringLiteral("010101"), QStringLiteral("010102"),
    QStringLiteral("010202"), QStringLiteral("010203"), QStringLiteral("010301"), QStringLiteral("010403"),
    QStringLiteral("010404"), QStringLiteral("010405"), QStringLiteral("080100"), QStringLiteral("080200"),
    QStringLiteral("080300")};

// Text that does not match the format gives an invalid QDate, which still compares with other
// dates without any error. Callers therefore run DataValida on the field before they compare the
// result.
QDate Data(const QLineEdit *e)
{
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// ---- Combos and choices -------------------------------------------------------

void TfrmCadProf::cmbVinculacaoChange()
{
    // The first two characters of a combo's text are its code, the rest is description. A new
    // first-level choice reloads the second list for that code and empties the third, whose
    // content depends on both. The FCodigos entry of the third goes too, because
    // IncluiAlteraVinculo accepts a detail by looking it up there, and codes of the former choice
    // must not pass.
    const QString texto = cmbVinculacao->currentText();
    if (!texto.isEmpty()) {
        try {
            CarregaListaCombo(cmbTipoVinculacao, 1001104, {texto.left(2)});
        } catch (const std::exception &) {
            cmbTipoVinculacao->clear();
        }
        cmbTipoVinculacao->setEnabled(true);
        cmbSubTipoVinculacao->clear();
        FCodigos[cmbSubTipoVinculacao].clear();
    } else {
        // Without a first-level choice neither dependent list has a meaning, so both are emptied
        // together with their accepted codes and closed to input.
        for (QComboBox *c : {cmbTipoVinculacao, cmbSubTipoVinculacao}) {
            c->clear();
            FCodigos[c].clear();
            c->setEnabled(false);
        }
        cmbSubTipoVinculacao->setToolTip(QString());
    }
    AtualizaBotaoNaoDesligamento();
}

void TfrmCadProf::cmbTipoVinculacaoChange()
{
    // The detail list depends on both levels above it, so the look-up takes the two codes. A
    // failed load leaves an empty but open combo, and the check for a missing detail then stops
    // the link.
    try {
        CarregaListaCombo(cmbSubTipoVinculacao, 1001105,
                          {cmbVinculacao->currentText().left(2), cmbTipoVinculacao->currentText().left(2)});
    } catch (const std::exception &) {
        cmbSubTipoVinculacao->clear();
    }
    cmbSubTipoVinculacao->setEnabled(true);
    AtualizaBotaoNaoDesligamento();
}

namespace {
QString IndVinc(const QComboBox *a, const QComboBox *b, const QComboBox *c)
{
    // Joins the three two-character codes by position: combos starting "01", "02" and "03" give
    // "010203". Other code slices the result with mid(0, 2), mid(2, 2) and mid(4, 2), which holds
    // only when no part is missing: with the middle combo empty the same call gives "0103". The
    // checks in IncluiAlteraVinculo therefore test the combos for emptiness before they slice.
    return a->currentText().left(2) + b->currentText().left(2) + c->currentText().left(2);
}
} // namespace

void TfrmCadProf::cmbSubTipoVinculacaoChange()
{
    // The complete link code decides whether the employer's CNPJ is asked for and which
    // explanation appears as the tooltip. Failures are swallowed, because this runs while the user
    // is still choosing and the real check comes in IncluiAlteraVinculo.
    const QString ind = IndVinc(cmbVinculacao, cmbTipoVinculacao, cmbSubTipoVinculacao);
    QString cnpj, conceito;
    try {
        const TConsultaRetida leitura(dmMain);
        dmConsultas->BuscaStSolicitaCnpjVinculo(ind, cnpj);
        dmConsultas->BuscaConceitoVinculo(ind, conceito);
    } catch (const std::exception &) {
    }
    // Anything but "S", an empty answer included, closes the CNPJ field. The text has to be
    // cleared as well as disabled, since the grid row is built from the field's text without
    // looking at whether it is enabled.
    if (cnpj.trimmed() != QLatin1String("S")) {
        edt_solicita_cnpj->clear();
        edt_solicita_cnpj->setEnabled(false);
        lblNaturezaJuridica->clear();
    } else {
        edt_solicita_cnpj->setEnabled(true);
    }
    cmbSubTipoVinculacao->setToolTip(conceito.trimmed());
    AtualizaBotaoNaoDesligamento();
}

void TfrmCadProf::rdgVinculoWuxClick()
{
    AtualizaBotaoNaoDesligamento();
}

void TfrmCadProf::edt_solicita_cnpjEnter()
{
    // The mask goes first: Qt ignores setMaxLength while an input mask is set, and dropping the
    // mask resets the limit. Fourteen characters is a CNPJ without punctuation.
    edt_solicita_cnpj->setInputMask(QString());
    edt_solicita_cnpj->setMaxLength(14);
}

void TfrmCadProf::edt_solicita_cnpjExit()
{
    // Shows the legal nature that belongs to the CNPJ typed. CarregaVinculoParaAlteracao also
    // calls this by hand, because setting the text from code does not make the field lose focus. A
    // failed look-up blanks the label instead of leaving the one of an earlier CNPJ.
    const QString cnpj = edt_solicita_cnpj->text().trimmed();
    if (cnpj.isEmpty()) {
        lblNaturezaJuridica->clear();
        return;
    }
    QString texto;
    try {
        const TConsultaRetida leitura(dmMain);
        dmConsultas->BuscaNaturezaJuridicaCnpj(cnpj, FNaturezaJuridica);
        dmConsultas->FormataNaturezaJuridica(FNaturezaJuridica, texto);
    } catch (const std::exception &) {
        texto.clear();
    }
    lblNaturezaJuridica->setText(texto);
}

void TfrmCadProf::EscolheEstabelecimento(const QString &UnidadeId, const QString &Volk, const QString &Nome,
                                        const QString &MotivoDesativacao)
{
    // A deactivation reason means the establishment is closed: the user gets the reason and the
    // method leaves before touching any field, so an earlier choice stays in place. If the
    // description cannot be read, the refusal still appears with the bare code.
    if (!MotivoDesativacao.trimmed().isEmpty()) {
        QString ds;
        try {
            dmConsultas->BuscaDescricaoMotivoDesativacao(MotivoDesativacao.trimmed(), ds);
        } catch (const std::exception &) {
        }
        MensagemPadrao(3, kAtencao + QStringLiteral("\rESTABELECIMENTO DESATIVADO.\r\rMOTIVO : ")
                              + MotivoDesativacao.trimmed() + QStringLiteral(" - ") + ds.trimmed());
        return;
    }
    // The order matters: the id being replaced is saved before the new one overwrites it. After
    // choosing A and then B, FUnidadeId is B and FUnidadeIdAnterior is A, and both go into the
    // grid row.
    FUnidadeIdAnterior = FUnidadeId;
    FUnidadeId = UnidadeId;
    edtVolk->setText(Volk);
    edtNmFantasia->setText(Nome);
    if (!Volk.isEmpty())
        DefineFoco(dtEntradaProf);
    QString esfera;
    try {
        dmConsultas->BuscaEsferaAdmEstab(Volk, esfera);
    } catch (const std::exception &) {
    }
    // This label is more than display. IncluiAlteraVinculo takes its first two characters as the
    // administrative sphere when it checks public links, so the text must go on starting with that
    // code.
    lblEsferaAdm->setText(esfera);
    AtualizaBotaoNaoDesligamento();
}

void TfrmCadProf::EscolheCbo(const QString &Codigo, const QString &Descricao)
{
    // FCodCbo is what the checks and the grid key use; the edit holds code and description for
    // display and is copied to the row's DescricaoCbo. The focus moves on to the hours only when a
    // description came with the code.
    FCodCbo = Codigo;
    edtCbo->setText(Codigo + QStringLiteral(" - ") + Descricao);
    if (!Descricao.isEmpty())
        DefineFoco(edtCargaHorAmb);
    AtualizaBotaoNaoDesligamento();
}

void TfrmCadProf::LimpaVinculo()
{
    // Empties the panel but leaves the alteration state alone: FLinhaAlteracao and the three key
    // fields of the link being altered belong to DefineAlteracaoVinculo. Code that abandons an
    // alteration calls this and then DefineAlteracaoVinculo(0).
    for (QLineEdit *e : {edtVolk, edtNmFantasia, edtCbo, edtCargaHorAmb, edtCargaHorHosp, edtCargaHorOutros,
                         edtRegistroConselho, edt_solicita_cnpj, dtEntradaProf, dtDesligamentoProf})
        e->clear();
    // These four keep their lists and lose just the selection. The edit text is cleared separately
    // because text typed into an editable combo need not correspond to any item.
    for (QComboBox *c : {cmbOrgaoEmissReg, cmbUFCRM, cmbVinculacao, cmbMotivoDeslig}) {
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
    // The two dependent lists are valid for one first-level choice only, so here the items and
    // their accepted codes go as well, and cmbVinculacaoChange opens them again.
    for (QComboBox *c : {cmbTipoVinculacao, cmbSubTipoVinculacao}) {
        c->clear();
        FCodigos[c].clear();
        c->setEnabled(false);
    }
    edt_solicita_cnpj->setEnabled(false);
    lblNaturezaJuridica->clear();
    lblEsferaAdm->clear();
    // Index 0 stands for "S" in tp_wux_nao_wux and index 1 for "N", so a cleared panel starts on
    // "S".
    rdgVinculoWux->DefineItemIndex(0);
    ckbPreceptor->setChecked(false);
    ckbResidente->setChecked(false);
    FUnidadeId.clear();
    FUnidadeIdAnterior.clear();
    FCodCbo.clear();
    FCdMotivoDeslig.clear();
}

int TfrmCadProf::LinhaMarcada(int &quantidade) const
{
    // Walks the whole grid so that one call gives both the first marked row and the number of
    // marks. With rows 2 and 5 marked it returns 2 and sets the count to 2; with none it returns
    // -1 and 0. Callers must check the count before using the row.
    quantidade = 0;
    int primeira = -1;
    const TArvoreItens *a = ArvoreItens(vstVinculosProf);
    for (int i = 0; i < a->RootNodeCount(); ++i)
        if (a->Marcado(i)) {
            if (primeira < 0)
                primeira = i;
            ++quantidade;
        }
    return primeira;
}

bool TfrmCadProf::VinculoSemDuplicidade(const TVinculoProf &Vinculo, bool Alteracao)
{
    // Four fields identify an active link: establishment, CBO, link code and WUX mark. Hours,
    // council and dates do not count, so a second row that differs just in its hours is a
    // duplicate. Ended links are in another grid and are not compared.
    const TModeloItens<TVinculoProf> *m = ModeloAtivos();
    for (int i = 0; i < m->Quantidade(); ++i) {
        // The row under alteration is skipped, otherwise changing nothing but its hours would make
        // it collide with itself.
        if (Alteracao && i == FLinhaAlteracao)
            continue;
        const TVinculoProf &v = m->Registro(i);
        if (v.unidade_id == Vinculo.unidade_id && v.cod_cbo == Vinculo.cod_cbo && v.ind_vinc == Vinculo.ind_vinc
            && v.tp_wux_nao_wux == Vinculo.tp_wux_nao_wux)
            return false;
    }
    return true;
}

// ---- Checks and the grid row ---------------------------------------------------

bool TfrmCadProf::IncluiAlteraVinculo(bool Alteracao)
{
    // Works in three phases: field checks, then dates and marks, then the change to the grids. The
    // ending date picks the outcome: empty adds or replaces an active row, filled moves the link
    // to the ended grid. True tells the buttons that they may clear the panel; after most refusals
    // the fields stay as typed so that the user can correct them.
    if (!dmConsultas)
        return false;
    const TConsultaRetida leitura(dmMain);
    const QString cpf = edtCpf->text().trimmed();
    const QString cbo = FCodCbo.trimmed();
    const QString ind = IndVinc(cmbVinculacao, cmbTipoVinculacao, cmbSubTipoVinculacao);
    // An empty ending date means the link stays open. The flag relaxes the council checks for
    // links being ended, drives the date rules of phase 2 and selects the branch of phase 3.
    const bool semDeslig = DataVazia(dtDesligamentoProf->text());
    QString erro, conselho;

    try {
        // Phase 1: the first field error is kept and shown after phase 2.
        if (FUnidadeId.trimmed().isEmpty())
            erro = QStringLiteral("Estabelecimento não informado.");
        else if (cbo.isEmpty())
            erro = QStringLiteral("CBO não informado.");
        else if (cbo == QLatin1String("1999A1") || cbo == QLatin1String("1999A2"))
            erro = QStringLiteral("Não é permitido incluir / alterar vínculo utilizando esse CBO provisório.");
        else if (cbo == QLatin1String("223119") || cbo == QLatin1String("223150") || cbo == QLatin1String("991410"))
            erro = QStringLiteral("Não é permitido incluir / alterar vínculo utilizando esse CBO.");
        else if (rdgVinculoWux->ItemIndex() < 0)
            erro = QStringLiteral("Atendimento ao WUX não informado.");
        else if (cmbVinculacao->currentText().left(2).trimmed().isEmpty())
            erro = QStringLiteral("Vínculo com o Estabelecimento não informado.");
        else if (cmbTipoVinculacao->currentText().left(2).trimmed().isEmpty())
            erro = QStringLiteral("Vínculo com o Empregador não informado.");
        else if (cmbSubTipoVinculacao->currentText().left(2).trimmed().isEmpty())
            erro = QStringLiteral("Detalhamento do Vínculo não informado.");
        else if (!FCodigos.value(cmbVinculacao).contains(ind.mid(0, 2)))
            erro = QStringLiteral("Informação de Vínculo com o Estabelecimento inválida");
        else if (!FCodigos.value(cmbTipoVinculacao).contains(ind.mid(2, 2)))
            erro = QStringLiteral("Vínculo com o Empregador inválido");
        else if (!FCodigos.value(cmbSubTipoVinculacao).contains(ind.mid(4, 2)))
            erro = QStringLiteral("Detalhamento do Vínculo inválido");
        // Each later block of phase 1 starts with this test, so the first error is the one kept
        // and no look-up runs for a link already refused. At this point the three codes are
        // present and were found in the lists loaded for their combos; what is still open is
        // whether the combined code is enabled.
        if (erro.isEmpty()) {
            QString habilitado, solicita;
            dmConsultas->BuscaStHabilitadoVinculo(ind, habilitado);
            if (habilitado.trimmed() == QLatin1String("S")) {
                dmConsultas->BuscaStSolicitaCnpjVinculo(ind, solicita);
                const QString cnpj = edt_solicita_cnpj->text().trimmed();
                // The flag is read again here rather than taken from the field's enabled state,
                // because the look-up in cmbSubTipoVinculacaoChange swallows its failures, while a
                // failure here refuses the link.
                if (solicita.trimmed() == QLatin1String("S")) {
                    if (cnpj.isEmpty())
                        erro = QStringLiteral("Informe o CNPJ do empregador !");
                    else if (!ValidaCNPJ(cnpj))
                        erro = QStringLiteral("CNPJ do empregador inválido !");
                }
            } else if (!Alteracao) {
                // A detail deactivated after a link was made stays on that
                // link, but no new link takes it.
                erro = QStringLiteral("O detalhamento do vínculo informado está desativado. Por favor escolha outro "
                                      "ativo.");
            }
        }
        // Schooling is checked just for links marked "S". A missing grade is an error, but a grade
        // that does not fit the CBO is a question, put only when ValidaEscolaridadeCbo says no.
        // Any answer other than 1 leaves without a further message, since the user has just made
        // the decision.
        if (erro.isEmpty() && rdgVinculoWux->ItemIndex() == 0) {
            if (!ItemCombo(cmbEscolaridade)) {
                erro = QStringLiteral("Grau de escolaridade não informado corretamente.");
            } else if (!dmConsultas->ValidaEscolaridadeCbo(cbo, CodigoCombo(cmbEscolaridade))
                       && MensagemPadrao(4, kAtencao + QStringLiteral("Grau de escolaridade incompatível com o CBO "
                                                                      "informado. Confirma mesmo assim ? "))
                              != 1) {
                return false;
            }
        }
        const int amb = Horas(edtCargaHorAmb), hosp = Horas(edtCargaHorHosp), outros = Horas(edtCargaHorOutros);
        if (erro.isEmpty()) {
            // CBOs starting with 2628 or 3761 may have outpatient hours but no hospital hours: 10
            // and 0 pass, 10 and 5 do not. Other CBOs outside health may have neither. Text that
            // is not a number arrives as -1, passes these tests for more than 0 and is caught in
            // the next block.
            if (cbo.startsWith(QLatin1String("2628")) || cbo.startsWith(QLatin1String("3761"))) {
                if (hosp > 0)
                    erro = QStringLiteral("Esse CBO não pode ter Carga Horária Hospitalar.");
            } else if (!dmConsultas->CboDeSaude(cbo) && (amb > 0 || hosp > 0)) {
                erro = QStringLiteral("CBO que não pertence a Assistência a Saúde, não pode ter Carga Horária "
                                      "Ambulatorial e Hospitalar. Somente Carga Horária Outros.");
            }
        }
        if (erro.isEmpty()) {
            // The signs are tested before the sum, because -1 for unreadable text and a real 1
            // would add up to 0 and give the wrong message. Once no value is negative, a sum of 0
            // means that all three are empty or zero.
            if (amb < 0)
                erro = QStringLiteral("Carga horária ambulatorial inválida.");
            else if (hosp < 0)
                erro = QStringLiteral("Carga horária hospitalar inválida.");
            else if (outros < 0)
                erro = QStringLiteral("Carga horária outros inválida.");
            else if (amb + hosp + outros == 0)
                erro = QStringLiteral("Carga horária inválida.");
        }
        // The council is optional at this step; without one, conselho stays empty and
        // ConselhoAceitoNoCbo decides whether the CBO allows that. The registration number is
        // required only while the link stays open, so its absence does not block an ending.
        if (erro.isEmpty() && !cmbOrgaoEmissReg->currentText().trimmed().isEmpty()) {
            if (!ItemCombo(cmbOrgaoEmissReg))
                erro = QStringLiteral("Órgão emissor inválido ou não informado.");
            else {
                conselho = CodigoCombo(cmbOrgaoEmissReg);
                if (edtRegistroConselho->text().trimmed().isEmpty() && semDeslig)
                    erro = QStringLiteral("Registro no Conselho não informado.");
            }
        }
        if (erro.isEmpty() && !ConselhoAceitoNoCbo(*dmConsultas, cbo, conselho))
            erro = QStringLiteral("Incompatibilidade entre CBO e Órgão emissor.");
        // Council entries starting with "71" carry the CRM rules, again only for an open link.
        // State and number are checked before the look-up by name, which needs both.
        if (erro.isEmpty() && cmbOrgaoEmissReg->currentText().startsWith(QLatin1String("71")) && semDeslig) {
            const QString uf = cmbUFCRM->currentText().trimmed();
            const QString reg = edtRegistroConselho->text().trimmed();
            bool inteiro = false;
            reg.toLongLong(&inteiro);
            if (uf.isEmpty())
                erro = QStringLiteral("UF do CRM deve ser informada.");
            else if (!dmConsultas->ExisteUf(uf))
                erro = QStringLiteral("UF do CRM inválida.");
            else if (reg.isEmpty())
                erro = QStringLiteral("Reg. Conselho Classe deve ser informado.");
            else if (!inteiro)
                erro = QStringLiteral("Reg. Conselho Classe só deve conter números.");
            else {
                // An empty name means that the number does not exist in that state. A different
                // name is a question and not an error: yes copies the CRM name into the editor, no
                // keeps the present name and lets the checks go on.
                QString medico;
                dmConsultas->BuscaNomeMedicoCrm(uf, reg, medico);
                if (medico.trimmed().isEmpty())
                    erro = QStringLiteral("Reg. Conselho Classe inexistente para a UF informada.");
                else if (medico.trimmed() != edtNmProf->text().trimmed()
                         && PerguntaSimNao(4, kAtencao + QStringLiteral("O nome do profissional informado no cadastro ( ")
                                                  + edtNmProf->text() + QStringLiteral(" ) difere do nome do "
                                                                                       "profissional desse CRM : ")
                                                  + medico.trimmed()
                                                  + QStringLiteral(". Deseja substituir o nome do profissional no "
                                                                   "cadastro ? "))
                                == mrYes)
                    edtNmProf->setText(medico.trimmed());
            }
        }
        // Covers what the block above leaves out: a state filled in for another council, or on a
        // link that is being ended.
        if (erro.isEmpty() && !cmbUFCRM->currentText().trimmed().isEmpty()
            && !dmConsultas->ExisteUf(cmbUFCRM->currentText().trimmed()))
            erro = QStringLiteral("UF do CRM inválida.");

        // Phase 2: dates and marks, each refused at once.
        if (DataVazia(dtEntradaProf->text()))
            return Recusa(kAtencao + QStringLiteral("A data de entrada do profissional deve ser informada."), -1,
                          dtEntradaProf);
        // Validity comes before the comparisons below, which parse the same field with Data() and
        // would otherwise compare an invalid date.
        if (!DataValida(dtEntradaProf->text()))
            return Recusa(kAtencao + QStringLiteral("Data de entrada do profissional inválida."), -1, dtEntradaProf);
        if (Data(dtEntradaProf) > QDate::currentDate())
            return Recusa(kAtencao + QStringLiteral("Data de entrada do profissional não pode ser maior que a Data "
                                                    "Atual."),
                          -1, dtEntradaProf);
        // An empty or unreadable birth date skips this comparison; it is not an error of the link.
        if (!DataVazia(edtDtNasc->text()) && DataValida(edtDtNasc->text())
            && QDate::fromString(edtDtNasc->text().trimmed(), QStringLiteral("dd/MM/yyyy")) >= Data(dtEntradaProf))
            return Recusa(kAtencao + QStringLiteral("Data de entrada do profissional não pode ser menor que a data de "
                                                    "nascimento."),
                          -1, dtEntradaProf);
        if (!semDeslig) {
            if (!DataValida(dtDesligamentoProf->text()))
                return Recusa(kAtencao + QStringLiteral("Data de desligamento do profissional inválida."), -1,
                              dtDesligamentoProf);
            // The ending must fall after the entry and not after today. With an entry on
            // 10/03/2024, an ending on 10/03/2024 is refused and one on 11/03/2024 passes.
            if (Data(dtEntradaProf) >= Data(dtDesligamentoProf))
                return Recusa(kAtencao + QStringLiteral("Data de desligamento do profissional deve ser maior que a Data "
                                                        "de entrada do profissional."),
                              -1, dtDesligamentoProf);
            if (Data(dtDesligamentoProf) > QDate::currentDate())
                return Recusa(kAtencao + QStringLiteral("Data de desligamento do profissional não pode ser maior que a "
                                                        "Data Atual."),
                              -1, dtDesligamentoProf);
        }
        // Ending needs a reason from the list, so with an empty list the rule below could not be
        // met. This message tells the user the real cause instead of asking for a reason that
        // cannot be chosen.
        if (!semDeslig && cmbMotivoDeslig->count() == 0)
            return Recusa(kAtencao + QStringLiteral("A lista de motivos de desligamento não está instalada nesta base: "
                                                    "o vínculo não pode ser desligado."),
                          -1, dtDesligamentoProf);
        const bool temMotivo = !cmbMotivoDeslig->currentText().trimmed().isEmpty();
        if (temMotivo && !ItemCombo(cmbMotivoDeslig))
            return Recusa(kAtencao + QStringLiteral("Motivo de desligamento do profissional inválido."), -1,
                          cmbMotivoDeslig);
        // Kept for the ending branch, which stores the code and looks up its description. It is
        // set after the test above, so a text that matches no item has already been refused.
        FCdMotivoDeslig = CodigoCombo(cmbMotivoDeslig);
        // Date and reason go together. Both flags true means a reason without a date, both false a
        // date without a reason, and either is refused; the two valid cases are the ones where the
        // flags differ.
        if (semDeslig == temMotivo)
            return Recusa(kAtencao + QStringLiteral("Para desligamento do profissional, a data e o motivo de "
                                                    "desligamento devem ser informados."),
                          -1, cmbMotivoDeslig);
        if (!semDeslig) {
            QString modulo, dtEquipe;
            // The modules know the link by the key it had when it was loaded, so the former values
            // are asked for, with the CBO of the panel used if there is no former one. A team exit
            // on 20/05 refuses an ending on 15/05 but accepts one on 20/05. A link in use without
            // a team date passes here and is refused later by RetiraVinculosMarcados.
            if (dmConsultas->VinculoUsadoEmModulos(FUnidadeId, FChaveCarregada, FCodCboAnterior.isEmpty() ? cbo : FCodCboAnterior,
                                                   FTpWuxAnterior, FIndVincAnterior, modulo, dtEquipe)
                && DataValida(dtEquipe)
                && QDate::fromString(dtEquipe.trimmed(), QStringLiteral("dd/MM/yyyy")) > Data(dtDesligamentoProf))
                return Recusa(kAtencao + QStringLiteral("A data de desligamento do profissional no estabelecimento não "
                                                        "pode ser anterior a data de desligamento do profissional na "
                                                        "equipe."),
                              -1, dtDesligamentoProf);
        }
        QString m1, d1, p1;
        const bool provab = dmConsultas->BuscaProfProvab(cpf, m1, d1, p1);
        const bool preceptor = ckbPreceptor->isChecked(), residente = ckbResidente->isChecked();
        // The marks are checked even when phase 1 has left an error, so one of these messages can
        // appear before that error does.
        if (provab && (preceptor || residente))
            return Recusa(kAtencao + QStringLiteral("Profissional participante do PROVAB, não pode ser marcado como "
                                                    "Preceptor ou Residente."),
                          -1, ckbPreceptor);
        if ((preceptor || residente)
            && !(cbo.startsWith(QLatin1String("2251")) || cbo.startsWith(QLatin1String("2252"))
                 || cbo.startsWith(QLatin1String("2253")) || cbo.startsWith(QLatin1String("2231"))))
            return Recusa(kAtencao + QStringLiteral("Informação de Preceptor e Residente somente para profissional "
                                                    "médico."),
                          -1, ckbPreceptor);
        if (preceptor && residente)
            return Recusa(kAtencao + QStringLiteral("O profissional não pode ser Preceptor e Residente "
                                                    "simultaneamente."),
                          -1, ckbPreceptor);
        // Asked only when nothing has been found wrong, so that the user is not made to confirm a
        // link that would be refused anyway.
        if (erro.isEmpty() && dmConsultas->ProfCargaHorariaAcima168(cpf)
            && MensagemPadrao(4, QStringLiteral("Sr. Gestor, \rEsse profissional já possui no Banco Nacional CHS "
                                                "superior a 168 horas. Favor verificar no site do VOLK esses dados e "
                                                "verificar com o profissional sobre essa quantidade de CHS. Deseja "
                                                "incluir assim mesmo o profissional ? "))
                   != 1)
            return false;
        // The limit on public links applies to new ones, so an existing link can still be altered.
        // It needs three things together: a sphere other than "04", a link code in
        // kVinculosPublicos and a regulated CBO.
        if (erro.isEmpty() && !Alteracao) {
            const QString esfera = lblEsferaAdm->text().left(2);
            if (esfera != QLatin1String("04") && kVinculosPublicos.contains(ind) && dmConsultas->CboRegulamentado(cbo)) {
                QString chave;
                if (esfera == QLatin1String("01")) {
                    chave = QStringLiteral("01");
                } else {
                    QString munGestor;
                    dmConsultas->BuscaMunicipioGestorEstab(FUnidadeId, munGestor);
                    // The key names the manager responsible. With municipality 123456, sphere "02"
                    // gives "0212", the sphere and the first two digits, and any remaining sphere
                    // gives "03123456", the sphere and the whole code. Sphere "01" needs no
                    // municipality.
                    chave = esfera == QLatin1String("02") ? QStringLiteral("02") + munGestor.trimmed().left(2)
                                                          : QStringLiteral("03") + munGestor.trimmed();
                }
                // Each call fills FGestoresVincPubl and says whether the professional is in that
                // file. The second file is consulted only when the first answers no. Being listed
                // does not refuse the link by itself: it passes when its manager's key is among
                // those loaded.
                if (dmConsultas->CarregaGestoresProfComDoisVinc(cpf, FGestoresVincPubl)) {
                    if (!FGestoresVincPubl.contains(chave)) {
                        MensagemPadrao(3, kAtencao + QStringLiteral("Esse vínculo não pode ser incluído, pois o "
                                                                    "profissional consta no arquivo de Prof. com 2 "
                                                                    "vínculos públicos com esfera administrativa e IBGE "
                                                                    "diferentes."));
                        return false;
                    }
                } else if (dmConsultas->CarregaGestoresProfMais2VincPubl(cpf, FGestoresVincPubl)
                           && !FGestoresVincPubl.contains(chave)) {
                    MensagemPadrao(3, kAtencao + QStringLiteral("Esse vínculo não pode ser incluído, pois o "
                                                                "profissional consta no arquivo de Prof. com mais de 2 "
                                                                "vínculos públicos com esfera administrativa e IBGE "
                                                                "diferentes."));
                    return false;
                }
            }
        }
    } catch (const std::exception &) {
        // A look-up that fails lets no link in.
        MensagemPadrao(2, QStringLiteral("Erro ao gravar dados."));
        return false;
    }
    // The error kept from phase 1 comes out here, after the date and mark checks have had their
    // turn. Nothing below runs with an error pending.
    if (!erro.isEmpty()) {
        MensagemPadrao(3, kAtencao + erro);
        return false;
    }

    // Phase 3.
    if (semDeslig) {
        TVinculoProf v;
        // An alteration starts from the existing row, so fields of the record that the panel does
        // not show keep their values. A new link starts from an empty record.
        if (Alteracao && FLinhaAlteracao >= 0 && FLinhaAlteracao < ModeloAtivos()->Quantidade())
            v = ModeloAtivos()->Registro(FLinhaAlteracao);
        v.unidade_id = FUnidadeId;
        v.UnidadeIdAnterior = FUnidadeIdAnterior;
        v.prof_id.clear();
        v.cod_cbo = cbo;
        v.ind_vinc = ind;
        v.tp_wux_nao_wux = rdgVinculoWux->ItemIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
        v.cg_horaamb = edtCargaHorAmb->text().trimmed();
        v.cghorahosp = edtCargaHorHosp->text().trimmed();
        v.cghoraoutr = edtCargaHorOutros->text().trimmed();
        v.conselhoid = conselho;
        v.n_registro = edtRegistroConselho->text().trimmed();
        v.sg_uf_crm = cmbUFCRM->currentText().trimmed();
        // CarregaVinculoParaAlteracao takes this text apart again by position, so the separator
        // and the order must stay the same in both places.
        v.VolkNomeFanta = edtVolk->text().trimmed() + QStringLiteral("-") + edtNmFantasia->text().trimmed();
        v.DescricaoCbo = edtCbo->text();
        v.DescricaoConselho = cmbOrgaoEmissReg->currentText();
        v.nu_cnpj_det_vinc = edt_solicita_cnpj->text().trimmed();
        v.dt_entrada = dtEntradaProf->text().trimmed();
        // The marks are stored as "1" for yes and "2" for no; loading a link ticks the box on "1"
        // alone.
        v.tp_preceptor = ckbPreceptor->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
        v.tp_residente = ckbResidente->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
        v.usuario = dmMain ? dmMain->RetornaUsuario() : QString();
        v.data_atu = Hoje();
        v.Inalterado = false;

        bool cascata = false;
        if (Alteracao) {
            QString modulo, dt;
            bool usado = false;
            try {
                usado = dmConsultas->VinculoUsadoEmModulos(FUnidadeId, FChaveCarregada, FCodCboAnterior,
                                                           FTpWuxAnterior, FIndVincAnterior, modulo, dt);
            } catch (const std::exception &) {
                usado = false;
            }
            // The CBO of a link that a module uses cannot be changed, not even with a cascade. The
            // alteration is given up altogether: the panel is cleared and the grids are released.
            if (usado && cbo != FCodCboAnterior) {
                MensagemPadrao(3, kAtencao + QStringLiteral("Antes de alterar o CBO desse profissional, o mesmo deve ser "
                                                            "desvinculado do ")
                                      + modulo);
                LimpaVinculo();
                DefineAlteracaoVinculo(0);
                return false;
            }
            // A changed link code or WUX mark can be carried into the module, but that happens at
            // once and not at the next save, hence the question. Any answer other than 1 gives up
            // the alteration.
            if (usado && (ind != FIndVincAnterior || v.tp_wux_nao_wux != FTpWuxAnterior)) {
                if (MensagemPadrao(4, kAtencao + QStringLiteral("\rEsse profissional com esse vínculo já se encontra "
                                                                "cadastrado no ")
                                          + modulo + QStringLiteral("\r\rEssas alterações também serão refletidas nesse "
                                                                    "módulo.\r\rTodas as alterações serão realizadas "
                                                                    "agora, confirma ? "))
                    != 1) {
                    LimpaVinculo();
                    DefineAlteracaoVinculo(0);
                    return false;
                }
                // The cascade saves the whole professional, so the rest of the form has to be
                // valid before anything is written.
                if (!ValidaRegistro()) {
                    MensagemPadrao(3, QStringLiteral("Primeiro é necessário realizar os acertos nos dados do "
                                                     "profissional, para depois realizar as alterações do vínculo"));
                    LimpaVinculo();
                    DefineAlteracaoVinculo(0);
                    return false;
                }
                cascata = true;
            }
        }
        // Runs on the finished record, because the key may have changed during the alteration. A
        // refusal leaves the panel filled and an alteration still open, so the user can choose
        // another combination.
        if (!VinculoSemDuplicidade(v, Alteracao)) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Dados já cadastrados."));
            return false;
        }
        // Without a cascade the change stays in the grid model until the professional is saved.
        // The mark is taken off the altered row so that it does not count as selected for the next
        // action.
        if (!cascata) {
            if (Alteracao) {
                ModeloAtivos()->Substitui(FLinhaAlteracao, v);
                ArvoreItens(vstVinculosProf)->DefineMarcado(FLinhaAlteracao, false);
            } else {
                ModeloAtivos()->Acrescenta(v);
            }
            return true;
        }
        // The cascade and the professional with the changed link are written
        // together; a failure leaves the grid and the base as they were.
        const TVinculoProf antes = ModeloAtivos()->Registro(FLinhaAlteracao);
        // The new row goes into the grid before the save, so that the save finds the link as
        // altered; the copy in antes allows it to be put back.
        ModeloAtivos()->Substitui(FLinhaAlteracao, v);
        // Holds the key the modules know, with old and new values next to each other:
        // establishment, professional, old CBO, old and new link code, old and new WUX mark. There
        // is no new CBO, since a changed CBO was refused above.
        FCascata = {FUnidadeId, FChaveCarregada, FCodCboAnterior, FIndVincAnterior, ind, FTpWuxAnterior,
                    v.tp_wux_nao_wux};
        // The flag is up just around this save and is lowered whether or not the save succeeded,
        // so that a later ordinary save does not repeat the cascade.
        FTemCascata = true;
        const bool gravado = GravaRegistro(false);
        FTemCascata = false;
        btnJustificativa_NaoDesligVincProf->setEnabled(false);
        if (!gravado) {
            ModeloAtivos()->Substitui(FLinhaAlteracao, antes);
            MensagemPadrao(3, QStringLiteral("ATENÇÃO : erro ao atualizar módulo"));
            return false;
        }
        ArvoreItens(vstVinculosProf)->DefineMarcado(FLinhaAlteracao, false);
        return true;
    }

    // Ending the link.
    if (Alteracao) {
        // RetiraVinculosMarcados works on marks and not on a row number, so the marks are set
        // again to cover the altered row and no other.
        TArvoreItens *a = ArvoreItens(vstVinculosProf);
        for (int i = 0; i < a->RootNodeCount(); ++i)
            a->DefineMarcado(i, i == FLinhaAlteracao);
    }
    // The removal comes before the ended record is added: it can still refuse or be declined by
    // the user, and then the link must not appear as ended while it is active.
    if (!RetiraVinculosMarcados(true)) {
        DefineAlteracaoVinculo(0);
        return false;
    }
    // The ended record takes the values of the panel, with any change made during the alteration.
    // The journal entry written by the removal keeps the key of the grid row as it was.
    TVinculoDesligProf d;
    d.unidade_id = FUnidadeId;
    d.prof_id = FChaveCarregada;
    d.ind_vinc = ind;
    d.tp_wux_nao_wux = rdgVinculoWux->ItemIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
    d.cod_cbo = cbo;
    d.VolkNomeFanta = edtVolk->text().trimmed() + QStringLiteral("-") + edtNmFantasia->text().trimmed();
    d.DescricaoCbo = edtCbo->text();
    d.cg_horaamb = edtCargaHorAmb->text().trimmed();
    d.cghorahosp = edtCargaHorHosp->text().trimmed();
    d.cghoraoutr = edtCargaHorOutros->text().trimmed();
    d.conselhoid = conselho;
    d.n_registro = edtRegistroConselho->text().trimmed();
    d.sg_uf_crm = cmbUFCRM->currentText().trimmed();
    // By now the row has left the active grid, so a failed look-up must not stop the method, or
    // the link would be in neither grid. The record is then added without the texts that could not
    // be read.
    try {
        dmConsultas->BuscaCompetenciaAberta(true, d.competencia);
        dmConsultas->BuscaDescricaoMotivoDesligamento(FCdMotivoDeslig, d.ds_motivo_deslig);
    } catch (const std::exception &) {
    }
    d.dt_entrada = dtEntradaProf->text().trimmed();
    d.dt_desligamento = dtDesligamentoProf->text().trimmed();
    d.cd_motivo_deslig = FCdMotivoDeslig;
    d.nu_cnpj_det_vinc = edt_solicita_cnpj->text().trimmed();
    d.tp_preceptor = ckbPreceptor->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    d.tp_residente = ckbResidente->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    // Marks the ended link as not yet written, since this method only adds it to the grid.
    d.PendenteGravacao = QStringLiteral("S");
    d.usuario = dmMain ? dmMain->RetornaUsuario() : QString();
    d.data_atu = Hoje();
    d.Inalterado = false;
    ModeloDesligados()->Acrescenta(d);
    dtDesligamentoProf->clear();
    cmbMotivoDeslig->setCurrentIndex(-1);
    cmbMotivoDeslig->clearEditText();
    return true;
}

// ---- Removal and ending ---------------------------------------------------------

bool TfrmCadProf::RetiraVinculosMarcados(bool Desligamento)
{
    const QString verbo = Desligamento ? QStringLiteral("desligar") : QStringLiteral("excluir");
    TArvoreItens *a = ArvoreItens(vstVinculosProf);
    const TModeloItens<TVinculoProf> *m = ModeloAtivos();
    // Entries are collected apart and joined to FListaExclusao after the loop. If the third marked
    // row is refused, the entries of the first two are dropped and no row leaves the grid.
    QList<TInfoExclusao> novas;
    for (int i = 0; i < a->RootNodeCount(); ++i) {
        if (!a->Marcado(i))
            continue;
        // Row i of the tree is record i of the model; the marks come from one and the data from
        // the other, so their order must stay the same.
        const TVinculoProf &v = m->Registro(i);
        QString modulo, dt;
        bool usado = false;
        try {
            const TConsultaRetida leitura(dmMain);
            usado = dmConsultas->VinculoUsadoEmModulos(v.unidade_id, FChaveCarregada, v.cod_cbo, v.tp_wux_nao_wux,
                                                       v.ind_vinc, modulo, dt);
        } catch (const std::exception &) {
            MensagemPadrao(2, QStringLiteral("Erro ao processar a exclusão."));
            return false;
        }
        // Use in a module has two outcomes. Without a date the professional is still in the module
        // and has to be taken out there first. With a date the professional has already left the
        // team, so the user may confirm and go on.
        if (usado) {
            if (dt.trimmed().isEmpty()) {
                MensagemPadrao(3, kAtencao + QStringLiteral("Antes de  ") + verbo
                                      + QStringLiteral(" o vínculo do profissional com o Estabelecimento, ele deve ser "
                                                       "desvinculado do ")
                                      + modulo);
                return false;
            }
            if (MensagemPadrao(4, kAtencao + QStringLiteral("Esse profissional se encontra desligado em uma equipe. "
                                                            "Confirma  ")
                                      + verbo + QStringLiteral(" seu vínculo com o Estabecimento ? "))
                != 1)
                return false;
        }
        // Links that attend the health system are ended, never removed.
        if (!Desligamento && v.tp_wux_nao_wux == QLatin1String("S")) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Esse vínculo NÃO pode ser excluído, somente pode ser desligado. "
                                                        "Escolha a opção \"alterar\" e informe a data e o motivo de "
                                                        "desligamento do profissional."));
            return false;
        }
        // The five comp_chv fields hold the key of the link in a fixed order: establishment,
        // professional, CBO, WUX mark and link code. no_manten joins the last two the other way
        // round, so "010100" with "S" gives "010100S".
        TInfoExclusao info;
        info.no_tabela = QStringLiteral("LPRAX021");
        info.comp_chv1 = v.unidade_id;
        // A professional that was not loaded from the base has no key yet, so it is derived from
        // the CPF.
        info.comp_chv2 = FChaveCarregada.isEmpty() ? ChaveDoCpf() : FChaveCarregada;
        info.comp_chv3 = v.cod_cbo;
        info.comp_chv4 = v.tp_wux_nao_wux;
        info.comp_chv5 = v.ind_vinc;
        info.no_manten = v.ind_vinc + v.tp_wux_nao_wux;
        info.no_prof = edtNmProf->text();
        info.no_estab = v.VolkNomeFanta;
        dmConsultas->RetornaMunicipioGestor(info.cod_mun);
        info.unidade_id = v.unidade_id;
        // An entry without an establishment could not identify its link, so the whole operation
        // stops before anything is removed.
        if (info.comp_chv1.isEmpty()) {
            MensagemPadrao(2, QStringLiteral("Erro ao processar a exclusão."));
            return false;
        }
        novas << info;
    }
    // Reached once all marked rows have passed. The entries are complete copies by then, so
    // deleting the rows does not affect them. With nothing marked the list stays as it was and the
    // result is true.
    FListaExclusao << novas;
    ExcluiNosMarcados(vstVinculosProf);
    return true;
}

void TfrmCadProf::btnIncVinculoClick()
{
    // After a refusal the panel keeps its contents, so the user can correct the field and try
    // again.
    if (IncluiAlteraVinculo(false))
        LimpaVinculo();
}

void TfrmCadProf::btnExcVinculoClick()
{
    // Removal from the button takes exactly one link, although RetiraVinculosMarcados itself can
    // handle several.
    int quantidade = 0;
    LinhaMarcada(quantidade);
    if (quantidade == 0) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Selecione o registro que deseja excluir"));
        return;
    }
    if (quantidade > 1) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Selecione apenas um vínculo para excluir"));
        return;
    }
    // The result is not needed: each refusal in the method has already shown its own message or
    // follows the user's own answer.
    if (MensagemPadrao(4, QStringLiteral("Confirma exclusão ?")) == 1)
        RetiraVinculosMarcados(false);
}

// ---- Alteration in two clicks ---------------------------------------------------

void TfrmCadProf::DefineAlteracaoVinculo(int Estado)
{
    // State 0 is rest and any other value is an alteration in progress. While one is open both
    // grids and the include and remove buttons are locked, because FLinhaAlteracao is a plain row
    // number and would point to another link if rows were added or removed.
    FAlteracaoVinculo = Estado;
    const bool livre = Estado == 0;
    vstVinculosProf->setEnabled(livre);
    vstVinculosDesligProf->setEnabled(livre);
    btnIncVinculo->setEnabled(livre);
    btnExcVinculo->setEnabled(livre);
    if (livre) {
        tmrAlteraVinculo->stop();
        btnAltVinculo->setText(QStringLiteral("Alterar"));
        btnJustificativa_NaoDesligVincProf->setEnabled(false);
        // Going back to rest forgets the row and its former key. IncluiAlteraVinculo needs these
        // values up to its end, so after a successful alteration its caller resets them.
        FLinhaAlteracao = -1;
        FCodCboAnterior.clear();
        FIndVincAnterior.clear();
        FTpWuxAnterior.clear();
    } else {
        tmrAlteraVinculo->start();
    }
}

void TfrmCadProf::CarregaVinculoParaAlteracao(int no)
{
    // Works on a copy of the row. LimpaVinculo has to come before the assignments, since it clears
    // FUnidadeId, FUnidadeIdAnterior and FCodCbo. The three fields ending in Anterior that hold
    // CBO, link code and WUX mark keep the key as loaded, against which IncluiAlteraVinculo later
    // detects a change.
    const TVinculoProf v = ModeloAtivos()->Registro(no);
    LimpaVinculo();
    FUnidadeId = v.unidade_id;
    FUnidadeIdAnterior = v.UnidadeIdAnterior;
    FCodCbo = v.cod_cbo;
    FCodCboAnterior = v.cod_cbo;
    FIndVincAnterior = v.ind_vinc;
    FTpWuxAnterior = v.tp_wux_nao_wux;
    // Reverses the joined text of the row. "-CLINICA" has no code, so everything after the dash is
    // the name. Otherwise the code takes seven characters and the dash one: "1234567-CLINICA"
    // gives "1234567" and, from position 8, "CLINICA".
    if (v.VolkNomeFanta.startsWith(QLatin1Char('-'))) {
        edtVolk->clear();
        edtNmFantasia->setText(v.VolkNomeFanta.mid(1));
    } else {
        edtVolk->setText(v.VolkNomeFanta.left(7));
        edtNmFantasia->setText(v.VolkNomeFanta.mid(8));
    }
    QString esfera;
    try {
        dmConsultas->BuscaEsferaAdmEstab(edtVolk->text(), esfera);
    } catch (const std::exception &) {
    }
    lblEsferaAdm->setText(esfera);
    edtCbo->setText(v.DescricaoCbo);
    edtRegistroConselho->setText(v.n_registro.trimmed());
    cmbUFCRM->setEditText(v.sg_uf_crm.trimmed());
    cmbUFCRM->setCurrentIndex(cmbUFCRM->findText(v.sg_uf_crm.trimmed()));
    dtEntradaProf->setText(v.dt_entrada.trimmed());
    ckbPreceptor->setChecked(v.tp_preceptor == QLatin1String("1"));
    ckbResidente->setChecked(v.tp_residente == QLatin1String("1"));
    // Council code 99 is not shown as a choice; the combo stays empty, as LimpaVinculo left it.
    if (v.conselhoid.trimmed() != QLatin1String("99"))
        DefineComboCodigo(cmbOrgaoEmissReg, v.conselhoid);
    edtCargaHorAmb->setText(v.cg_horaamb.trimmed());
    edtCargaHorHosp->setText(v.cghorahosp.trimmed());
    edtCargaHorOutros->setText(v.cghoraoutr.trimmed());
    // The levels must be filled from the top, and the handler of each level is called before the
    // next is selected, because it loads the list in which the next code is found. For "010203"
    // that means "01", load, "02", load, "03".
    DefineComboCodigo(cmbVinculacao, v.ind_vinc.mid(0, 2));
    cmbVinculacaoChange();
    // The code "000000" goes no further than the first level, so type and detail stay unselected
    // and the user has to choose them before the alteration is accepted.
    if (v.ind_vinc != QLatin1String("000000")) {
        DefineComboCodigo(cmbTipoVinculacao, v.ind_vinc.mid(2, 2));
        cmbTipoVinculacaoChange();
        DefineComboCodigo(cmbSubTipoVinculacao, v.ind_vinc.mid(4, 2));
        cmbSubTipoVinculacaoChange();
        // The handler just called has opened or closed the field according to the link code, so a
        // stored CNPJ is shown only where the link asks for one. The exit handler is called to
        // fill the label beside it.
        if (edt_solicita_cnpj->isEnabled()) {
            edt_solicita_cnpj->setText(v.nu_cnpj_det_vinc.trimmed());
            edt_solicita_cnpjExit();
        }
    }
    // A stored value other than "S" or "N" selects nothing, and IncluiAlteraVinculo then demands a
    // choice instead of assuming one.
    rdgVinculoWux->DefineItemIndex(v.tp_wux_nao_wux == QLatin1String("S")   ? 0
                                   : v.tp_wux_nao_wux == QLatin1String("N") ? 1
                                                                            : -1);
    AtualizaBotaoNaoDesligamento();
}

void TfrmCadProf::btnAltVinculoClick()
{
    // The same button serves both clicks, and FAlteracaoVinculo tells them apart. The first loads
    // the marked link into the panel and locks the grids; the second asks for confirmation and
    // applies the change.
    if (FAlteracaoVinculo == 0) {
        int quantidade = 0;
        const int no = LinhaMarcada(quantidade);
        if (quantidade > 1) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Selecione apenas o registro que deseja alterar."));
            return;
        }
        if (quantidade == 0) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Selecione o registro que deseja alterar."));
            return;
        }
        CarregaVinculoParaAlteracao(no);
        // Remembers which row to replace. It stays valid until the second click because the grids
        // are locked just below.
        FLinhaAlteracao = no;
        if (btnJustificativa_NaoDesligVincProf->isEnabled()) {
            QString texto;
            try {
                const TConsultaRetida leitura(dmMain);
                dmConsultas->BuscaJustificativaNaoDesligamento(FUnidadeId, FChaveCarregada, FCodCbo, FTpWuxAnterior,
                                                               FIndVincAnterior, FSeqSolicitacao, texto);
            } catch (const std::exception &) {
            }
            // A request number without a justification means that the professional asked for the
            // link to be ended and has had no answer, so the manager is reminded. The alteration
            // goes on in either case.
            if (!FSeqSolicitacao.isEmpty() && texto.trimmed().isEmpty())
                MensagemPadrao(3, QStringLiteral("ATENÇÃO Sr. Gestor : \r\rO profissional solicitou o desligamento "
                                                 "deste vínculo. \rPor favor, providencie o desligamento ou justifique "
                                                 "clicando em \"Justificativa de não desligamento de vínculo\". \rEsta "
                                                 "justificativa será encaminhada via e-mail ao profissional "
                                                 "solicitante."));
        }
        const bool botao = btnJustificativa_NaoDesligVincProf->isEnabled();
        DefineAlteracaoVinculo(1002010);
        btnJustificativa_NaoDesligVincProf->setEnabled(botao);
        return;
    }
    // Declining does not return to editing: the panel is cleared and the alteration closed, with
    // the grid row as it was.
    if (MensagemPadrao(4, QStringLiteral("Confirma alteração ?")) != 1) {
        LimpaVinculo();
        DefineAlteracaoVinculo(0);
        return;
    }
    // After a refusal the alteration normally stays open with the fields as typed, and the next
    // click tries again. Where IncluiAlteraVinculo has closed it itself, FAlteracaoVinculo is
    // already 0 and the next click counts as a first one.
    if (IncluiAlteraVinculo(true)) {
        LimpaVinculo();
        DefineAlteracaoVinculo(0);
    }
}
