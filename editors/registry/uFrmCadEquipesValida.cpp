// The checks of the team editor before a write (the whole team) and before
// a member enters the grid: they stop at the first failure, show its
// warning, put the focus on the field to correct and write nothing. The
// user's input stays in the controls.
#include "uFrmCadEquipes.h"

#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Nearly every warning and question below starts with this prefix. It ends in a carriage return,
// so the message text proper begins after a break.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// Only day/month/year with two, two and four digits is read. Empty text, other layouts and
// impossible days such as "31/02/2020" give an invalid QDate. An invalid date compares as earlier
// than every valid one, so callers test isValid() before they rely on a comparison.
QDate Dia(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Hours as the rules read them: 0 when the text is not a number.
int Horas(const QString &texto)
{
    // The whole trimmed text must be an integer: " 20 " gives 20, "20h" gives 0. A negative number
    // is passed through unchanged. Empty text counts as 0, which lets callers add two workload
    // fields without testing either one first.
    bool ok = false;
    const int h = texto.trimmed().toInt(&ok);
    return ok ? h : 0;
}

// Unlike Horas, this tells unreadable text apart from a typed 0, so the caller can give one
// warning for a bad number and another for a number out of range. On failure valor is overwritten
// with 0.
bool Inteiro(const QString &texto, int &valor)
{
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

// Fetches the stored text for an unreadable date. The callers append the full stop themselves.
// Without dmConsultas the result is an empty string.
QString Mensagem0214()
{
    QString mensagem;
    if (dmConsultas) {
        // Lives to the end of this block, so it is in scope for the whole lookup.
        TConsultaRetida leitura(dmMain);
        dmConsultas->BuscaMensagem(QStringLiteral("0214"), mensagem);
    }
    return mensagem;
}

} // namespace

// ---- The team -----------------------------------------------------------------------------

bool TfrmCadEquipes::ValidaDataAtivacao()
{
    // ValidaProfissional calls this check too, when another tab may be in front. The
    // identification page is therefore brought forward before the focus goes to the activation
    // date. Callers only pass the false on, since the warning has already been shown.
    auto falha = [this](const QString &texto) {
        pgCtrlEquipe->setCurrentWidget(tbsIdentificacao);
        MensagemPadrao(3, kAtencao + texto);
        dtAtivacaoEquipe->setFocus();
        return false;
    };
    const QString texto = dtAtivacaoEquipe->text();
    // Emptiness is tested before parsing, because empty text would also come out of Dia as invalid
    // and get the warning meant for a malformed date.
    if (DataVazia(texto))
        return falha(QStringLiteral("Informe a Data de implantação / ativação da equipe."));
    const QDate dia = Dia(texto);
    if (!dia.isValid())
        return falha(Mensagem0214() + u'.');
    // Today itself is accepted; tomorrow is the first day refused.
    if (dia > QDate::currentDate())
        return falha(QStringLiteral("Data de ativação da equipe não pode ser maior que a Data Atual."));
    // For type 05 the first accepted day is 09/09/2003, so 08/09/2003 is refused.
    if (FTpEquipe == QLatin1String("05") && dia < QDate(2003, 9, 9))
        return falha(QStringLiteral("A Data de ativação da equipe do tipo ") + cmbTpEquipe->currentText()
                     + QStringLiteral(" não pode ser inferior a \"09/09/2003\"."));
    // Types 06 and 07 start with June 2008: 31/05/2008 is refused and 01/06/2008 passes.
    if ((FTpEquipe == QLatin1String("06") || FTpEquipe == QLatin1String("07")) && dia < QDate(2008, 6, 1))
        return falha(QStringLiteral("A Data de ativação da equipe do tipo ") + cmbTpEquipe->currentText()
                     + QStringLiteral(" não pode ser inferior a \"Junho/2008\"."));
    return true;
}

// Returns true when another team already holds the area, and by then the warning is shown and the
// focus moved, so the caller must not warn again. False also covers the cases where the question
// does not apply: a team type without area, an operation other than 1 or 2, or no dmConsultas to
// ask.
bool TfrmCadEquipes::AreaJaOcupada()
{
    // Outside operation 2 the current key simply becomes the stored one. During operation 2 the
    // stored key must stay untouched, because the test further down compares against it to see
    // whether the area or the municipality was changed.
    if (OperacaoAtual() != 2) {
        FMunArmazenado = FCodMun;
        FAreaArmazenada = FCodArea;
        FSeqArmazenada = FSeqEquipe;
    }
    if (!TipoEquipeComArea() || (OperacaoAtual() != 1 && OperacaoAtual() != 2))
        return false;
    // With municipality and area unchanged, the lookup could find the very team being edited and
    // report it as a duplicate. A change in either value sends the pair to the lookup again.
    if (OperacaoAtual() == 2 && FCodMun == FMunArmazenado && FCodArea == FAreaArmazenada)
        return false;
    if (!dmConsultas || !dmConsultas->ExisteEquipeArea(FCodMun, FCodArea))
        return false;
    MensagemPadrao(3, kAtencao + QStringLiteral("Já existe Equipe cadastrada com essa Área para esse Município."));
    // The refused code is dropped, not left in place. Until another area is chosen, ValidaRegistro
    // stops earlier, at its test for an empty area code.
    FCodArea.clear();
    LimpaArea();
    btnPesqArea->setFocus();
    return true;
}

// Runs from identification through type, area, population, UOM and dates to the members, and later
// checks lean on values the earlier ones have proved. It also has side effects: it fills FSubTipo,
// FTpDesativ and FMotivoDesativ from the combo boxes and normalises the team name. These changes
// remain when a later check fails, so the codes are dependable only after a true result.
bool TfrmCadEquipes::ValidaRegistro()
{
    // Most failures bring the identification page forward; some leave the
    // page as it is (pagina null) or name another.
    auto falhaEm = [this](QWidget *pagina, const QString &texto, QWidget *foco) {
        if (pagina)
            pgCtrlEquipe->setCurrentWidget(pagina);
        MensagemPadrao(3, kAtencao + texto);
        if (foco)
            foco->setFocus();
        return false;
    };
    // The usual form of failure. Leaving out the second argument keeps the focus where it is, for
    // values such as the area code that are refused without naming a field.
    auto falha = [&](const QString &texto, QWidget *foco = nullptr) {
        return falhaEm(tbsIdentificacao, texto, foco);
    };
    // The lists are written as codes separated by commas, "06,07,45", or as a range with a hyphen,
    // "49-54".
    auto tipo = [this](const char *lista) { return regrasequipe::TipoNaLista(lista, FTpEquipe); };
    // Stays in scope until the function returns, so it spans all the lookups below and also the
    // time a message box is open.
    TConsultaRetida leitura(dmMain);

    if (edtVolk->text().trimmed().isEmpty())
        return falha(QStringLiteral("Estabelecimento de Saúde não informado."));
    const QString coEquipe = edtco_equipe->text().trimmed();
    // An empty identifier is refused only where the lookup says this municipality and
    // establishment require one. Without dmConsultas it is accepted.
    if (coEquipe.isEmpty() && dmConsultas && dmConsultas->ExigeIdentificadorEquipe(FCodMun, edtVolk->text().trimmed()))
        return falha(QStringLiteral("Identificador Nacional de Equipe deve ser informado."), edtco_equipe);
    // Once something is typed its format is checked, even where the identifier is optional.
    if (!coEquipe.isEmpty() && !ValidaCodigoEquipe(coEquipe))
        return falha(QStringLiteral("Identificador Nacional de Equipe inválido."), edtco_equipe);
    // The text is what the user sees, FTpEquipe is what the rules read. Both must be present,
    // because nearly all the type-dependent checks below compare FTpEquipe and would silently skip
    // an empty code.
    if (cmbTpEquipe->currentText().isEmpty() || FTpEquipe.isEmpty())
        return falha(QStringLiteral("Tipo da Equipe não informado."), cmbTpEquipe);
    // Only operation 1, the inclusion of a team, is closed to type 05. Existing teams of that type
    // can still pass, which is why ValidaDataAtivacao keeps a date limit for them.
    if (OperacaoAtual() == 1 && FTpEquipe == QLatin1String("05"))
        return falha(QStringLiteral("Não é mais permitido a inclusão do tipo de equipe \"05 - EPEN - EQUIPE DE AT. "
                                    "SAUDE SIST. PENITENCIARIO\"."),
                     cmbTpEquipe);
    // A subtype is required only when the list offers some; an empty list means the chosen type
    // goes without one.
    if (cbmSub_tipo_equipe->count() > 0 && cbmSub_tipo_equipe->currentText().isEmpty())
        return falha(QStringLiteral("Subtipo da Equipe não informado."), cbmSub_tipo_equipe);
    // Cleared first so that a team without subtype does not keep the code from an earlier run.
    FSubTipo.clear();
    if (!cbmSub_tipo_equipe->currentText().isEmpty()) {
        // Translates the selected entry into its code through the list of codes kept beside the
        // combo box. An empty result means the text shown has no code, and is refused.
        FSubTipo = CodigoDaLista(cbmSub_tipo_equipe, FCodigosSubTipo);
        if (FSubTipo.isEmpty())
            return falha(QStringLiteral("Subtipo de Equipe inválido."), cbmSub_tipo_equipe);
    }
    // Teams with an area take their name from the area description, overwriting what the name
    // field held. The others need a typed name, in which commas become spaces before it is tested
    // and kept in the field.
    if (TipoEquipeComArea()) {
        if (FCodArea.trimmed().isEmpty())
            return falha(QStringLiteral("Código da Área não informado."));
        // The warning and the focus were handled inside the call, so only the result is passed on.
        if (AreaJaOcupada())
            return false;
        edtNmRefEquipe->setText(edtDsArea->text());
    } else {
        edtNmRefEquipe->setText(TrocaVirgulaPorEspaco(edtNmRefEquipe->text().trimmed()));
        if (edtNmRefEquipe->text().isEmpty())
            return falha(QStringLiteral("Nome da Equipe não informado."), edtNmRefEquipe);
    }
    // Both rules depend on lists of municipalities held in the database. Without dmConsultas they
    // are skipped and do not block the team.
    if (dmConsultas) {
        if (tipo("12,13,39,14,15") && !dmConsultas->MunicipioAmazoniaLegal(FCodMun))
            return falha(QStringLiteral("Esse tipo de equipe só pode ser informada para municípios da Amazônia Legal "
                                        "e do Mato Grosso do Sul."));
        if (FTpEquipe == QLatin1String("48") && !dmConsultas->MunicipioPermiteEquipeEese(FCodMun))
            return falha(QStringLiteral("Esse tipo de equipe só pode ser informada para os municípios que constam na "
                                        "lista de municípios que podem cadastrar equipe \"48-EESE\"."));
    }
    // Types 01 to 03 need at least one of these three boxes, and several may be ticked together.
    // The next two checks do the same for type 48, with one fixed box, and for 49 to 54, with
    // either of two. Types outside these groups may leave the population blank.
    if (tipo("01,02,03") && !ckbPopAssist_Quilombolas->isChecked() && !ckbPopAssist_Assentados->isChecked()
        && !ckbPopAssist_Geral->isChecked())
        return falha(QStringLiteral("Tipo de População assistida não informada."), ckbPopAssist_Quilombolas);
    if (FTpEquipe == QLatin1String("48") && !ckbPopAssist_Escola->isChecked())
        return falha(QStringLiteral("Para esse tipo de equipe, o tipo de população assistida \"04 - PSE\" é "
                                    "obrigatório."),
                     ckbPopAssist_Escola);
    if (tipo("49-54") && !ckbPopAssist_Priv_Liberdade->isChecked() && !ckbPopAssist_Conflito_Lei->isChecked())
        return falha(QStringLiteral("Tipo de População assistida não informada."), ckbPopAssist_Priv_Liberdade);
    // Applies to every team type that ticks the school population. For type 48, where the box is
    // mandatory, this means the municipality's adhesion is in practice a condition for the team
    // itself.
    if (ckbPopAssist_Escola->isChecked() && dmConsultas && !dmConsultas->MunicipioAdesaoPse(FCodMun))
        return falha(QStringLiteral("Município não pode informar população assistida \"04-PSE\", pois não possui "
                                    "adesão \"0906-ADESAO DO MUNICIPIO AO PROGRAMA SAUDE NA ESCOLA-PSE\"."),
                     ckbPopAssist_Escola);
    if (ckbPopAssist_Pronasci->isChecked() && dmConsultas && !dmConsultas->MunicipioPronasci(FCodMun))
        return falha(QStringLiteral("Município não relacionado no \"PRONASCI\" e portanto não pode informar esta "
                                    "população assistida."),
                     ckbPopAssist_Pronasci);
    const QString volkUom = edtco_volk_uom->text().trimmed();
    const QString horasUom = edtnu_ch_amb_uom->text().trimmed();
    // Either field alone is enough to trigger this. It comes before the pairing checks so that a
    // team without oral health is told the data does not belong there, and is not asked to
    // complete it.
    if ((!volkUom.isEmpty() || !horasUom.isEmpty()) && !TipoEquipeSaudeBucal())
        return falha(QStringLiteral("Informações de UOM são apenas para equipes com saúde bucal."), edtco_volk_uom);
    // The UOM code and its hours go together: both filled or both empty. This check catches the
    // code without hours, the next one the hours without a code.
    if (!volkUom.isEmpty() && horasUom.isEmpty())
        return falha(QStringLiteral("Informado VOLK da UOM sem informação da CH Amb da UOM."), edtnu_ch_amb_uom);
    if (volkUom.isEmpty() && !horasUom.isEmpty())
        return falha(QStringLiteral("Informada CH Amb da UOM sem informação do VOLK da UOM."), edtco_volk_uom);
    if (!volkUom.isEmpty() && volkUom == edtVolk->text().trimmed())
        return falha(QStringLiteral("VOLK da UOM não pode ser igual ao VOLK da equipe."), edtco_volk_uom);
    // The unit must be registered as type 40, subtype 001. A code that does not exist fails the
    // same test, hence the double wording of the warning.
    if (!volkUom.isEmpty() && dmConsultas
        && !dmConsultas->EstabTemSubTipo(volkUom, QStringLiteral("40"), QStringLiteral("001")))
        return falha(QStringLiteral("O VOLK da UOM informado não é do tipo \"40 - UNIDADE MOVEL TERRESTRE\", ou é "
                                    "um VOLK inválido"),
                     edtco_volk_uom);
    // Reached with hours only when a UOM code is present too, thanks to the pairing checks above.
    // The range is 1 to 39 inclusive: "39" passes, while "0" and "40" are refused.
    if (!horasUom.isEmpty()) {
        int horas = 0;
        if (!Inteiro(horasUom, horas))
            return falha(QStringLiteral("CH Amb da UOM inválida."), edtnu_ch_amb_uom);
        if (horas < 1 || horas > 39)
            return falha(QStringLiteral("A CH Amb da UOM deve ser entre 1 à 39 horas."), edtnu_ch_amb_uom);
    }
    // Must come before the deactivation checks. They compare against the activation date, and an
    // unreadable one would count as earlier than any day and let every deactivation date through.
    if (!ValidaDataAtivacao())
        return false;
    const QString desativacao = dtDesativacaoEquipe->text();
    if (!DataVazia(desativacao)) {
        const QDate dia = Dia(desativacao);
        if (!dia.isValid())
            return falha(Mensagem0214() + u'.', dtDesativacaoEquipe);
        // The comparison is strict: a team activated on 10/03/2020 can be deactivated on
        // 11/03/2020 at the earliest, not on the same day.
        if (dia <= Dia(dtAtivacaoEquipe->text()))
            return falha(QStringLiteral("Data de desativação da equipe deve ser maior que a Data de ativação da "
                                        "equipe."),
                         dtDesativacaoEquipe);
        if (dia > QDate::currentDate())
            return falha(QStringLiteral("Data de desativação da equipe não pode ser maior que a Data Atual."),
                         dtDesativacaoEquipe);
        // With a date given, type and reason are both required. Here only the presence of text
        // matters; whether it maps to a code is checked further down.
        if (cmbTipoDesativ->currentText().isEmpty())
            return falha(QStringLiteral("O tipo de desativação da equipe deve ser informado."), cmbTipoDesativ);
        if (cmbMotivoDesativ->currentText().isEmpty())
            return falha(QStringLiteral("O Motivo de desativação da equipe deve ser informado."), cmbMotivoDesativ);
    }
    // Deactivation type and reason follow the pattern of the subtype: clear the old code, then
    // translate the selection. This runs even without a deactivation date, so that a type or
    // reason chosen alone is noticed below.
    FTpDesativ.clear();
    if (!cmbTipoDesativ->currentText().isEmpty()) {
        FTpDesativ = CodigoDaLista(cmbTipoDesativ, FCodigosTipoDesativ);
        if (FTpDesativ.isEmpty())
            return falha(QStringLiteral("Tipo de desativação da equipe inválido."), cmbTipoDesativ);
    }
    FMotivoDesativ.clear();
    if (!cmbMotivoDesativ->currentText().isEmpty()) {
        FMotivoDesativ = CodigoDaLista(cmbMotivoDesativ, FCodigosMotivo);
        if (FMotivoDesativ.isEmpty())
            return falha(QStringLiteral("Motivo de desativação da equipe inválido."), cmbMotivoDesativ);
        // The rule answers with the text of the refusal, and an empty text means the reason is
        // allowed for this team type.
        const QString recusa = regrasequipe::MotivoDesativacaoRecusado(FTpEquipe, FMotivoDesativ);
        if (!recusa.isEmpty())
            return falha(recusa, cmbMotivoDesativ);
    }
    // Covers the reverse of the block above: a type was chosen but the date left empty.
    if (!FTpDesativ.isEmpty() && DataVazia(desativacao))
        return falha(QStringLiteral("A data de desativação da equipe deve ser informada."), dtDesativacaoEquipe);
    if (!tipo("06,07,45") && !FTpDesativ.isEmpty() && FMotivoDesativ.isEmpty())
        return falha(QStringLiteral("O Motivo de desativação da equipe deve ser informado."), cmbMotivoDesativ);
    // Catches a reason chosen while both type and date are empty, since with a date the missing
    // type has already been refused.
    if (!FMotivoDesativ.isEmpty() && FTpDesativ.isEmpty())
        return falha(QStringLiteral("O Tipo de desativação da equipe deve ser informado."), cmbTipoDesativ);
    // The question is put only for type 02, and any answer but 1 abandons the operation.
    // Confirming is not the last word: the checks below can still refuse the team.
    if (FTpDesativ == QLatin1String("02")
        && MensagemPadrao(4, kAtencao + QStringLiteral("O tipo de desativação da Equipe está como definitiva. A "
                                                       "equipe não poderá mais ser alterada.\rConfirma ? "))
               != 1) {
        pgCtrlEquipe->setCurrentWidget(tbsIdentificacao);
        cmbTipoDesativ->setFocus();
        return false;
    }
    // Every row in the grid counts, whatever its dates, so the list must be empty before any type
    // of deactivation is accepted.
    if (!FTpDesativ.isEmpty() && vstProfEquipes->topLevelItemCount() > 0)
        return falha(QStringLiteral("Antes de desabilitar a equipe, é necessário desvincular todos os seus "
                                    "profissionais."),
                     cmbTipoDesativ);
    const QDate ativacao = Dia(dtAtivacaoEquipe->text());
    // The limit day belongs to the new rule: a team activated on 20/10/2011 may keep hours in
    // another team, one activated on 21/10/2011 may not. The members' page is shown because the
    // correction is made there, with no single field to focus.
    if (ativacao.isValid() && ativacao >= QDate(2011, 10, 21) && ExisteCHOutraEquipe())
        return falhaEm(tbsCaracterizacao,
                       QStringLiteral("Existe(m) profissional(is) com informação de CH Outra Equipe. Somente equipes "
                                      "ativadas antes de 21/10/2011 que podem possuir essa informação."),
                       nullptr);
    // Information only: the validation goes on after the message. It is limited to operation 2 and
    // suppressed while FConsistindo is set.
    if (OperacaoAtual() == 2 && !FConsistindo && dmConsultas
        && dmConsultas->ExisteAcsDesligado90Dias(FCodMun, FCodArea, FSeqEquipe))
        MensagemPadrao(3, kAtencao + QStringLiteral(
            "Nesta base existe(m) equipe(s) de EACS e/ou ESF com ACS(s) desligado(s) a mais de 90 dias. Para "
            "resolver a critica na consistência é necessário excluir estes(s) ACS(s) desligados. Para saber "
            "qual(is) é(são) utilize o Relatório de Consistência."));
    if (!MembrosComDataEntrada())
        return false;
    // Ticking this population exempts the team from the minimum-team check. The null page leaves
    // the user on the current tab.
    if (!ckbPopAssist_Adol_Conf_Lei->isChecked() && !MembrosCompoemEquipeMinima())
        return falhaEm(nullptr, QStringLiteral("Existem profissionais que não pertencem a equipe mínima. Favor "
                                               "verificar."),
                       nullptr);
    return true;
}

// ---- One member ---------------------------------------------------------------------------

bool TfrmCadEquipes::ValidaProfissional()
{
    // Unlike the helper in ValidaRegistro, this one does not switch tabs. The checks run in the
    // order identity, workload, complementary professional, dates, differentiated hours, minimum
    // team. On the way FProfIdCompl, FNomeProfCompl and FDsCboCompl are filled, and they may have
    // changed even when the result is false.
    auto falha = [this](const QString &texto, QWidget *foco) {
        MensagemPadrao(3, kAtencao + texto);
        if (foco)
            foco->setFocus();
        return false;
    };
    // A question answered with anything but OK fails like a refusal.
    auto pergunta = [this](const QString &texto, QWidget *foco) {
        if (MensagemPadrao(4, kAtencao + texto) == 1)
            return true;
        if (foco)
            foco->setFocus();
        return false;
    };
    auto tipo = [this](const char *lista) { return regrasequipe::TipoNaLista(lista, FTpEquipe); };
    // Exact comparison against full occupation codes. The physician test further down works on the
    // first four digits instead.
    auto cbo = [this](std::initializer_list<const char *> lista) {
        for (const char *c : lista)
            if (FCbo == QLatin1String(c))
                return true;
        return false;
    };
    TConsultaRetida leitura(dmMain);

    // Without a chosen professional there is no warning, just the focus on the search button.
    if (FProfId.isEmpty() || edtNmProfEquipe->text().trimmed().isEmpty()) {
        btnPesqProfEquipe->setFocus();
        return false;
    }
    if (FCbo.isEmpty())
        return falha(QStringLiteral("CBO do Profissional não informado."), btnPesqProfEquipe);
    const int horasAmb = Horas(edtCargaHorAmb->text());
    // Ambulatory and hospital hours are added: 20 + 19 = 39 is short, 20 + 20 = 40 is complete. An
    // empty or unreadable field adds 0, so it leans towards short.
    const bool faltaHoras = horasAmb + Horas(edtCargaHorHosp->text()) < 40;
    // Asks whether the group would be visible if its page were shown. A plain visibility test
    // would be false while another tab is in front, and the check would be skipped.
    if (gpbMicroArea->isVisibleTo(tbsCaracterizacao)) {
        const QString micro = edtMicroArea->text().trimmed();
        if (micro.isEmpty())
            return falha(QStringLiteral("O Código de Microárea deve ser informado."), edtMicroArea);
        // Zero stands for both "00" and non-numeric text, so one test refuses the two.
        if (Horas(micro) == 0)
            return falha(QStringLiteral("Código de Microárea inválido."), edtMicroArea);
        // The length is taken from the untrimmed text: "05" passes, "5" is too short, and " 05" is
        // too long.
        if (edtMicroArea->text().size() != 2)
            return falha(QStringLiteral("O Código de Microárea deve ser composto por 2 caracteres."), edtMicroArea);
    }
    if (gpbMunAtuacao->isVisibleTo(tbsCaracterizacao)) {
        const QString mun = edtCo_Mun_Atuacao->text().trimmed();
        if (mun.isEmpty())
            return falha(QStringLiteral("O Município de atuação deve ser informado."), edtCo_Mun_Atuacao);
        // The name serves as proof that the municipality exists. It also stays empty without
        // dmConsultas, so the value is then refused.
        QString nome;
        if (dmConsultas)
            dmConsultas->BuscaNomeMunicipio(mun, nome);
        if (nome.isEmpty())
            return falha(QStringLiteral("Município de atuação inválido"), edtCo_Mun_Atuacao);
    }
    if (ckbFl_EquipeMinima->isChecked()) {
        const QString volkOutra = edtVolk_OutraEquipe->text().trimmed();
        const QString areaOutra = edtCod_Area_OutraEquipe->text().trimmed();
        // Code 322425 counts only for type 03; the other two count for types 02 and 03.
        const bool saudeBucal = (FTpEquipe == QLatin1String("02") && cbo({"223293", "322430"}))
                                || (FTpEquipe == QLatin1String("03") && cbo({"223293", "322430", "322425"}));
        // In any of these cases hours in another team make no sense, so its VOLK must be blank.
        // Otherwise the fields are open and the branch below decides whether they are needed.
        if (!gpbCHOutraEquipe->isEnabled() || ckbCHDifer_SistPenit->isChecked() || !saudeBucal) {
            if (!volkOutra.isEmpty())
                return falha(QStringLiteral("O VOLK e código da Outra Equipe não devem ser informados pois este "
                                            "profissional não compõe a Equipe de Saúde Bucal Modalidade 1 e 2."),
                             edtVolk_OutraEquipe);
        } else {
            // The two questions exclude each other. With 30 hours and no other team the user
            // confirms the gap; with 40 hours and another team, the surplus. With 30 hours and
            // another team, or 40 and none, nothing is asked.
            if (faltaHoras && volkOutra.isEmpty()
                && !pergunta(QStringLiteral("O VOLK e código da Outra Equipe na qual o profissional completa a carga "
                                            "horária não foram informados.\rConfirma mesmo assim ? "),
                             edtVolk_OutraEquipe))
                return false;
            if (!faltaHoras && !volkOutra.isEmpty()
                && !pergunta(QStringLiteral("O profissional já está com a sua carga horária completa.\rConfirma o "
                                            "VOLK e código da Outra Equipe mesmo assim ? "),
                             edtVolk_OutraEquipe))
                return false;
            if (!volkOutra.isEmpty()) {
                QString unidade;
                if (dmConsultas)
                    dmConsultas->BuscaUnidadeId(volkOutra, unidade);
                if (unidade.isEmpty())
                    return falha(QStringLiteral("VOLK da Outra Equipe inválido."), edtVolk_OutraEquipe);
                // Two teams of the same establishment are fine as long as their codes differ; only
                // the full pair of VOLK and area is refused.
                if (volkOutra == edtVolk->text().trimmed() && areaOutra == FCodArea.trimmed())
                    return falha(QStringLiteral("Foi informada a mesma equipe no campo Carga Horária Outra Equipe."),
                                 edtVolk_OutraEquipe);
                QString unidadeSemTr;
                // dmConsultas needs no test here: unidade could only have been filled through it,
                // and an empty one has already been refused.
                dmConsultas->BuscaUnidadeIdSemTransacao(volkOutra, unidadeSemTr);
                // A missing link with the other establishment is tolerated if the user confirms,
                // unlike an unknown VOLK, which is refused outright.
                if (!dmConsultas->ExisteVinculoEstab(unidadeSemTr, FProfId)
                    && !pergunta(QStringLiteral("Esse profissional não está vinculado ao VOLK da Outra Equipe "
                                                "informado.\rConfirma mesmo assim ? "),
                                 edtVolk_OutraEquipe))
                    return false;
                if (areaOutra.isEmpty())
                    return falha(QStringLiteral("O Código da Outra Equipe deve ser informado."),
                                 edtCod_Area_OutraEquipe);
            } else if (!areaOutra.isEmpty()) {
                return falha(QStringLiteral("O VOLK da Outra Equipe deve ser informado."), edtVolk_OutraEquipe);
            }
        }
        // A community agent below 40 hours needs confirmation, except in types 40 to 42. Being
        // inside the minimum-team block, this does not concern agents outside the minimum team.
        if (FCbo == QLatin1String("515105") && !tipo("40,41,42") && faltaHoras
            && !pergunta(QStringLiteral("Agente Comunitário deve possuir carga horária semanal mínima de 40 "
                                        "horas.\rConfirma mesmo assim ? "),
                         nullptr))
            return false;
    }
    // Concerns only visitors outside the minimum team. When the box is ticked,
    // CboCompoeEquipeMinima decides near the end.
    if (FCbo == QLatin1String("515120") && !ckbFl_EquipeMinima->isChecked() && !tipo("01,02,03"))
        return falha(QStringLiteral("CBO de Visitador Sanitário não permitido para esse tipo de equipe."),
                     btnPesqProfEquipe);

    // The professional who completes the workload.
    const QString cpfCompl = edtCPFProfCHCompl->text().trimmed();
    const QString cboCompl = edtCBOProfCHCompl->text().trimmed();
    // Both fields empty means no complementary professional, and the values of an earlier one are
    // cleared. If just one is filled the other branch runs, and the lookup decides whether the
    // pair is valid.
    if (cpfCompl.isEmpty() && cboCompl.isEmpty()) {
        FProfIdCompl.clear();
        FNomeProfCompl.clear();
        FDsCboCompl.clear();
    } else {
        // Emptied before the lookup so that a search without result cannot leave the previous
        // professional's id and pass as found.
        FProfIdCompl.clear();
        if (dmConsultas)
            dmConsultas->BuscaProfIdPorCpfVinculo(cpfCompl, FUnidadeId, cboCompl, FProfIdCompl);
        if (FProfIdCompl.isEmpty())
            return falha(QStringLiteral("CPF / CBO do Profissional CH Complementar inválido."), edtCPFProfCHCompl);
        // A non-empty id proves that dmConsultas exists, so it is used here without another test.
        dmConsultas->BuscaNomeProfissional(QString(), FProfIdCompl, FNomeProfCompl);
        dmConsultas->BuscaDescricaoCbo(cboCompl, FDsCboCompl);
        if (cpfCompl == edtCpfProf->text().trimmed())
            return falha(QStringLiteral("O Profissional de CH Complementar não pode ser o mesmo profissional já "
                                        "informado."),
                         edtCPFProfCHCompl);
        // These codes may complete one another: a 225105 can be completed by a 225250. With a code
        // from outside the list the complement is refused. The two checks after it are stricter
        // and demand the identical code.
        const QStringList medicos = {QStringLiteral("225105"), QStringLiteral("225250"), QStringLiteral("225195"),
                                     QStringLiteral("225124"), QStringLiteral("225133")};
        if (medicos.contains(FCbo) && !medicos.contains(cboCompl))
            return falha(QStringLiteral("CBO do Profissional CH Complementar não permitido."), edtCPFProfCHCompl);
        if (cbo({"223605", "223905"}) && cboCompl != FCbo)
            return falha(QStringLiteral("No caso de CBO de Fisioterapeuta ou de Terapeuta ocupacional, o CBO do "
                                        "Profissional CH Complementar deve ser igual ao do Profissional da equipe."),
                         edtCBOProfCHCompl);
        if (FCbo == QLatin1String("515120") && cboCompl != QLatin1String("515120"))
            return falha(QStringLiteral("No caso de CBO de Visitador Sanitário, o CBO do Profissional CH "
                                        "Complementar deve ser igual ao do Profissional da equipe."),
                         edtCBOProfCHCompl);
    }

    const QString entrada = dtEntradaProf->text();
    if (DataVazia(entrada))
        return falha(QStringLiteral("Data de Entrada do Profissional na equipe não informada."), dtEntradaProf);
    const QDate diaEntrada = Dia(entrada);
    if (!diaEntrada.isValid())
        return falha(QStringLiteral("Data de Entrada do Profissional na equipe inválida."), dtEntradaProf);
    if (diaEntrada > QDate::currentDate())
        return falha(QStringLiteral("Data de Entrada do Profissional na Equipe não pode ser maior que a Data Atual."),
                     dtEntradaProf);
    // The entry date is measured against the activation date, so that one must be proved valid
    // first. A failure here moves the user to the identification page.
    if (!ValidaDataAtivacao())
        return false;
    // Entering on the activation day itself is allowed; only earlier days are refused.
    if (diaEntrada < Dia(dtAtivacaoEquipe->text()))
        return falha(QStringLiteral("Data de Entrada do Profissional na Equipe não pode ser menor que a Data de "
                                    "Ativação da Equipe."),
                     dtEntradaProf);
    const QString saida = dtDesligamentoProf->text();
    if (!DataVazia(saida)) {
        // Tested before the date is even parsed: for a resident no leaving date is acceptable,
        // well-formed or not.
        if (dmConsultas && dmConsultas->ProfResidente(FUnidadeId, FProfId, FCbo, FIndVinc, FTpWux))
            return falha(QStringLiteral("Esse Profissional é Residente, antes de desligar o profissional na equipe, "
                                        "você deve desmarcar a opção \"Residente\" no vínculo com o "
                                        "estabelecimento."),
                         dtDesligamentoProf);
        const QDate diaSaida = Dia(saida);
        if (!diaSaida.isValid())
            return falha(QStringLiteral("Data de Desligamento do Profissional na Equipe inválida."), dtDesligamentoProf);
        // Leaving on the day of entry is refused; the next day is the earliest.
        if (diaSaida <= diaEntrada)
            return falha(QStringLiteral("Data de Desligamento do Profissional na Equipe deve ser maior que a Data de "
                                        "Entrada."),
                         dtDesligamentoProf);
        if (diaSaida > QDate::currentDate())
            return falha(QStringLiteral("Data de Desligamento do Profissional na Equipe não pode ser maior que a "
                                        "Data Atual."),
                         dtDesligamentoProf);
        if (tipo("12,13,39,14,15") && ckbFl_EquipeMinima->isChecked())
            return falha(QStringLiteral("Para desligar o profissional desse tipo de equipe, é necessário retirar o "
                                        "profissional da equipe mínima."),
                         ckbFl_EquipeMinima);
        // The confirmation is asked only while the date field can be edited. With the field
        // disabled the date still goes through the checks above, but without question or reminder.
        if (dtDesligamentoProf->isEnabled()) {
            if (!pergunta(QStringLiteral("Foi informada a Data de Desligamento do Profissional na Equipe, esse "
                                         "profissional não poderá ser mais alterado.\rConfirma ? "),
                          dtDesligamentoProf))
                return false;
            MensagemPadrao(3, QStringLiteral("ATENÇÃO : Sr. Gestor, \rLembramos que se o profissional estiver sendo "
                                             "desligado também do estabelecimento, que a data de desligamento do "
                                             "mesmo deverá ser informada no cadastro de profissional."));
        }
    }
    // More than 39 means 40 hours or more, from both fields together: 30 + 10 already triggers the
    // question when a differentiated workload is ticked. The community agent is left out.
    if (ckbFl_EquipeMinima->isChecked() && FCbo != QLatin1String("515105") && tipo("01,02,03,04,10,11")
        && horasAmb + Horas(edtCargaHorHosp->text()) > 39
        && (ckbCHDifer_HPP->isChecked() || ckbCHDifer_SistPenit->isChecked())
        && !pergunta(QStringLiteral("Profissional com Carga horária completa e com informação de Carga Horária "
                                    "diferenciada.\rConfirma ? "),
                     ckbCHDifer_SistPenit))
        return false;
    if (ckbCHDifer_HPP->isChecked()) {
        const QString volk = edtVolk1CHDifer_HPP->text().trimmed();
        if (volk.isEmpty())
            return falha(QStringLiteral("O VOLK da Carga Horária Diferenciada HPP deve ser informado."),
                         edtVolk1CHDifer_HPP);
        QString unidade;
        if (dmConsultas)
            dmConsultas->BuscaUnidadeId(volk, unidade);
        if (unidade.isEmpty())
            return falha(QStringLiteral("VOLK da Carga Horária Diferenciada HPP inválido."), edtVolk1CHDifer_HPP);
    }
    if (ckbCHDifer_SistPenit->isChecked()) {
        const QString volk = edtVolk1CHDifer_SistPenit->text().trimmed();
        if (volk.isEmpty())
            return falha(QStringLiteral("O VOLK da Carga Horária Diferenciada Sist. Penit. deve ser informado."),
                         edtVolk1CHDifer_SistPenit);
        QString unidade;
        if (dmConsultas)
            dmConsultas->BuscaUnidadeId(volk, unidade);
        if (unidade.isEmpty())
            return falha(QStringLiteral("VOLK da Carga Horária Diferenciada Sist. Penit. inválido."),
                         edtVolk1CHDifer_SistPenit);
        QString unidadeSemTr;
        // Safe to call without a null test, because unidade was filled through dmConsultas. A
        // missing service 100 at that establishment only leads to a question.
        dmConsultas->BuscaUnidadeIdSemTransacao(volk, unidadeSemTr);
        if (!dmConsultas->ExisteServicoEstab(unidadeSemTr, QStringLiteral("100"), QString())
            && !pergunta(QStringLiteral("O VOLK da Carga Horária Diferenciada Sist. Penit. não possui serviço "
                                        "especializado de Sistema Penitenciário.\rConfirma mesmo assim ? "),
                         edtVolk1CHDifer_SistPenit))
            return false;
    }
    if (ckbCHDifer_ResMed->isChecked()) {
        // Medical residency and HPP cannot be combined; this is refused before the hours are read.
        if (ckbCHDifer_HPP->isChecked()) {
            QString mensagem;
            if (dmConsultas)
                dmConsultas->BuscaMensagem(QStringLiteral("0216"), mensagem);
            return falha(mensagem + u'.', ckbCHDifer_ResMed);
        }
        const QString texto = edtCHDifer_ResMed->text().trimmed();
        if (texto.isEmpty())
            return falha(QStringLiteral("A Carga Horária de Resid. MultiProfissional/Médica deve ser informada."),
                         edtCHDifer_ResMed);
        int horas = 0;
        if (!Inteiro(texto, horas))
            return falha(QStringLiteral("Carga Horária de Resid. MultiProfissional/Médica inválida."),
                         edtCHDifer_ResMed);
        // Outside types 24 to 38 the residency may take 1 to 8 hours, whatever the ambulatory
        // workload. Within them it must be exactly 8, on exactly 40 ambulatory hours. Hospital
        // hours do not help there: 30 + 10 is refused.
        if (!tipo("24-38")) {
            if (horas < 1 || horas > 8)
                return falha(QStringLiteral("A Carga Horária de Resid. MultiProfissional/Médica não pode ser maior "
                                            "que 8 horas e nem menor que 1 hora."),
                             edtCHDifer_ResMed);
        } else {
            if (horasAmb != 40)
                return falha(QStringLiteral("O profissional deve possuir Carga Horária Semanal Amb de 40hs para poder "
                                            "informar Carga Horária de Resid. MultiProfissional/Médica."),
                             edtCHDifer_ResMed);
            if (horas != 8)
                return falha(QStringLiteral("A Carga Horária de Resid. MultiProfissional/Médica deve ser igual a 8 "
                                            "horas."),
                             edtCHDifer_ResMed);
        }
    }
    // Pairs each hours field with its own warning, so that one loop can check them all. The order
    // of the list decides which bad field is reported first.
    const QList<QPair<QLineEdit *, QString>> opcoes = {
        {edtCHDifer_ResMedFam, QStringLiteral("Carga Horária de Resid. em Medicina de Família e Comunidade inválida.")},
        {edtCHDifer_ResMult, QStringLiteral("Carga Horária de Residência Multiprofissional inválida.")},
        {edtCHDifer_RedeUrgencia, QStringLiteral("Carga Horária de Rede de Urgência inválida.")},
        {edtCHDifer_EspecSaudeFam, QStringLiteral("Carga Horária de Especialização em Saúde da Família inválida.")},
        {edtCHDifer_EducPermanente, QStringLiteral("Carga Horária de Educação Permanente inválida.")},
        {edtCHDifer_ApoioMatricial, QStringLiteral("Carga Horária de Apoio Matricial inválida.")}};
    bool algumaHora = false;
    for (const auto &o : opcoes)
        algumaHora = algumaHora || !o.first->text().trimmed().isEmpty();
    // Text of any kind counts as filled here, since the numeric check comes later. The ambulatory
    // hours alone must be exactly 40.
    if (algumaHora && horasAmb != 40)
        return falha(QStringLiteral("O profissional deve possuir Carga Horária Semanal Amb de 40hs para poder "
                                    "informar Carga Horária Diferenciada."),
                     nullptr);
    // The first four digits identify the physician families: 225105 gives "2251" and qualifies,
    // 223605 gives "2236" and does not. The two checks below use it in opposite directions, family
    // medicine for physicians only and multiprofessional residency for everyone else.
    const QString medico = FCbo.left(4);
    const bool ehMedico =
        medico == QLatin1String("2251") || medico == QLatin1String("2252") || medico == QLatin1String("2253");
    if (!edtCHDifer_ResMedFam->text().trimmed().isEmpty() && !ehMedico)
        return falha(QStringLiteral("Carga Horária de Resid. em Medicina de Família e Comunidade só pode ser "
                                    "informada para profissional médico."),
                     edtCHDifer_ResMedFam);
    if (!edtCHDifer_ResMult->text().trimmed().isEmpty() && ehMedico)
        return falha(QStringLiteral("Carga Horária de Residência Multiprofissional não pode ser informada para "
                                    "profissional médico."),
                     edtCHDifer_ResMult);
    for (const auto &o : opcoes)
        if (!o.first->text().trimmed().isEmpty() && !EhNumero(o.first->text().trimmed()))
            return falha(o.second, o.first);
    // Counts the ticked boxes, not the filled hours fields. None or one passes, two or more are
    // refused.
    int marcadas = 0;
    for (QCheckBox *c : {ckbCHDifer_ResMedFam, ckbCHDifer_ResMult, ckbCHDifer_RedeUrgencia, ckbCHDifer_EspecSaudeFam,
                         ckbCHDifer_EducPermanente, ckbCHDifer_ApoioMatricial})
        marcadas += c->isChecked() ? 1 : 0;
    if (marcadas > 1)
        return falha(QStringLiteral("Só pode ser marcada uma única Carga Horária diferenciada entre as opções 04 a "
                                    "09."),
                     nullptr);
    // Shows its own warning and sets its own focus, so nothing is added here.
    if (!ValidaAtendComplementar())
        return false;
    // First whether the occupation may belong to the minimum team at all, then whether its place
    // is still free. Members without the tick skip both.
    if (ckbFl_EquipeMinima->isChecked() && !CboCompoeEquipeMinima())
        return falha(QStringLiteral("Esse profissional não compõe a equipe mínima ! O campo equipe mínima não pode "
                                    "ser marcado !"),
                     ckbFl_EquipeMinima);
    if (ckbFl_EquipeMinima->isChecked() && EquipeMinimaCompleta(edtCpfProf->text().trimmed(), FCbo))
        return falha(QStringLiteral("Já existe profissional que compõe a equipe mínima com o campo equipe mínima "
                                    "marcado. Não pode ser inserido outro profissional com esse CBO e campo "
                                    "marcado !"),
                     ckbFl_EquipeMinima);
    QString municipio, estabelecimento;
    // Comes last, so the user is asked only once everything else is in order. The answer becomes
    // the result of the whole validation, and a refusal leaves the focus alone. With no match
    // elsewhere, or without dmConsultas, the member is accepted.
    if (dmConsultas
        && dmConsultas->BuscaProfEquipeOutroMunicipio(edtCpfProf->text().trimmed(), FCbo.trimmed(),
                                                      edtCodMun->text().trimmed(), municipio, estabelecimento))
        return MensagemPadrao(4, kAtencao + QStringLiteral("Este profissional já está cadastrado no(s) município(s) : ")
                                     + municipio + QStringLiteral(", estabelecimento : ") + estabelecimento
                                     + QStringLiteral(".") + QStringLiteral("\r") + QStringLiteral("Confirma mesmo assim ? "))
               == 1;
    return true;
}

// Up to three complementary establishments may be given, each optional. Every filled one must
// exist, differ from the team's own and not be repeated.
bool TfrmCadEquipes::ValidaAtendComplementar()
{
    const QList<QLineEdit *> edits = {edtVolkAtendComp1, edtVolkAtendComp2, edtVolkAtendComp3};
    QString volkEquipe;
    // The team's code is looked up from FUnidadeId, not read from the screen. If it stays empty
    // the comparison below can never match, because blank entries are skipped first.
    if (dmConsultas)
        dmConsultas->BuscaVolk(FUnidadeId, volkEquipe);
    for (int i = 0; i < edits.size(); ++i) {
        const QString texto = edits[i]->text();
        // Gaps are allowed, so the third field may be filled with the first two blank. Skipping
        // also keeps two blank fields from counting as duplicates.
        if (texto.isEmpty())
            continue;
        auto falha = [&](const QString &mensagem) {
            MensagemPadrao(3, kAtencao + mensagem);
            edits[i]->setFocus();
            return false;
        };
        // The warnings number the fields from 1, the loop from 0.
        const QString n = QString::number(i + 1);
        QString unidade;
        if (dmConsultas)
            dmConsultas->BuscaUnidadeId(texto, unidade);
        // Without dmConsultas nothing can be resolved, so any filled field is refused.
        if (unidade.isEmpty())
            return falha(QStringLiteral("VOLK ") + n + QStringLiteral(" de Atendimento Complementar inválido."));
        if (texto == volkEquipe)
            return falha(QStringLiteral("VOLK ") + n
                         + QStringLiteral(" de Atendimento Complementar é igual ao VOLK no qual a equipe está "
                                          "vinculada."));
        // Each entry is compared with both others, not just the later ones. With the same code in
        // fields 1 and 3, the match is found while checking field 1, which gets the focus.
        for (int j = 0; j < edits.size(); ++j)
            if (j != i && edits[j]->text() == texto)
                return falha(QStringLiteral("Os VOLK de Atendimento Complementar não podem ser iguais."));
    }
    return true;
}
