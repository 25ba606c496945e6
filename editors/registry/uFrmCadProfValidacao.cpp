// The field rules of the professional editor, run before every save: the
// first rule that fails shows its message on its page, focuses its field
// and stops the save. Some fields are normalised on the way (leading
// zeros, digits only, trimming), whatever the result.
#include "uFrmCadProf.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFormularios.h"
#include "uFuncoes.h"
#include "uValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <exception>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// Blanks alone count as empty, though the field's text is then not empty. Rules that go on to use
// the text have to trim it themselves.
bool Vazio(const QLineEdit *e)
{
    return e->text().trimmed().isEmpty();
}

bool DataVaziaEdit(const QLineEdit *e)
{
    return DataVazia(e->text());
}

// A text that is not a full date gives an invalid QDate, whose differences and comparisons mean
// nothing. The callers therefore test the text with DataValida or DataValidaPassada before using
// the result.
QDate Data(const QLineEdit *e)
{
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Not earlier: the first date is the same as or after the second.
bool NaoAnterior(const QLineEdit *nascimento, const QLineEdit *documento)
{
    // True only when both dates can be compared, so a missing or malformed birth date never
    // triggers the "igual ou menor" messages; the birth date has a rule of its own. Equal days
    // count: birth and document both on 10/05/2000 give true, and the document is refused.
    return !DataVaziaEdit(nascimento) && DataValida(nascimento->text()) && DataValida(documento->text())
           && Data(nascimento) >= Data(documento);
}

} // namespace

// The result is false in every case, so that a rule can show its message and stop the save in one
// return statement.
bool TfrmCadProf::Recusa(const QString &texto, int pagina, QWidget *foco)
{
    MensagemPadrao(3, texto);
    // Page 0 is the identification page and page 1 the complementary one; a negative number leaves
    // the current page open. The page is changed before the focus is set, because a field on a
    // hidden tab cannot take the focus.
    if (pagina >= 0)
        pgCtrlProf->setCurrentIndex(pagina);
    DefineFoco(foco);
    return false;
}

// One link marked "S" is enough. The answer makes a group of personal fields mandatory in
// ValidaRegistro. Without a model the loop does not start and the answer is false.
bool TfrmCadProf::TemVinculoWux() const
{
    const TModeloItens<TVinculoProf> *m = ModeloAtivos();
    for (int i = 0; m && i < m->Quantidade(); ++i)
        if (m->Registro(i).tp_wux_nao_wux == QLatin1String("S"))
            return true;
    return false;
}

// Returns true only when the rules have all passed. Their order matters: the first failure is the
// one the user sees, and later rules rely on earlier ones, for instance on a date already known to
// be valid. An exception from a search is left to the caller, except in the preceptor rule at the
// end.
bool TfrmCadProf::ValidaRegistro()
{
    // Without the data module nothing can be looked up, so the save is refused, here without a
    // message.
    if (!dmConsultas)
        return false;
    // One read serves every look-up of the rules.
    const TConsultaRetida leitura(dmMain);
    // W makes fields mandatory; it does not decide whether a filled field is checked for form. For
    // most fields a wrong value is refused even without a WUX link, while an empty one passes.
    const bool W = TemVinculoWux();
    // The value 1 stands for adding a new professional. It switches on the rules that make sense
    // only for a record not yet stored.
    const int op = OperacaoAtual();

    // 1. to 4. The CPF.
    if (!Vazio(edtCpf))
        edtCpf->setText(edtCpf->text().trimmed().rightJustified(11, QLatin1Char('0')));
    // The padding above turns "1234567890" into "01234567890" but skips an empty field, which
    // would otherwise become eleven zeros and be reported as invalid instead of missing.
    if (edtCpf->text().isEmpty())
        return Recusa(kAtencao + QStringLiteral("CPF não informado."), 0, edtCpf);
    // A CPF of blanks only would be saved under a key of zeros: it is no CPF.
    if (Vazio(edtCpf) || !ValidaCPF(edtCpf->text()))
        return Recusa(kAtencao + QStringLiteral("CPF inválido."), 0, edtCpf);
    {
        QString nome, chave;
        dmConsultas->BuscaProfissionalPorCpf(edtCpf->text().trimmed(), nome, chave);
        // A found key means that the CPF has an owner. When adding, an owner of any kind blocks
        // the save; otherwise only one with another key does, so a professional can be saved again
        // under their own CPF. Both keys are trimmed, so padding blanks do not make them differ.
        const bool emUso = !chave.trimmed().isEmpty()
                           && (op == 1 || chave.trimmed() != FChaveCarregada.trimmed());
        if (emUso)
            return Recusa(kAtencao + QStringLiteral("CPF já informado ao profissional ") + nome.trimmed()
                              + QStringLiteral("."),
                          0, edtCpf);
    }
    // 5. and 6. The name.
    if (Vazio(edtNmProf))
        return Recusa(kAtencao + QStringLiteral("Nome do Profissional não informado."), 0, edtNmProf);
    // Shows its own message through Recusa, so callers only have to return false. Codes 1, 2 and 3
    // of ValidaNome are refusals for a forbidden expression, an invalid character and a single
    // word; other results pass.
    const auto nomeValido = [this](QLineEdit *e, const QString &campo, int pagina) {
        switch (ValidaNome(e->text().trimmed())) {
        case 1:
            return Recusa(kAtencao + campo + QStringLiteral(" com expressão proibida."), pagina, e);
        case 2:
            return Recusa(kAtencao + campo + QStringLiteral(" com caracter inválido."), pagina, e);
        case 3:
            return Recusa(kAtencao + campo + QStringLiteral(" com uma palavra."), pagina, e);
        default:
            return true;
        }
    };
    if (!nomeValido(edtNmProf, QStringLiteral("Nome do Profissional"), 0))
        return false;
    // 7.
    if (op == 1 && ArvoreItens(vstVinculosProf)->RootNodeCount() == 0)
        return Recusa(kAtencao + QStringLiteral("Pelo menos um vínculo deve ser informado na inclusão."), 0,
                      edtNmFantasia);
    // 8. and 9. The mother.
    if (W && Vazio(edtNmMae))
        return Recusa(kAtencao + QStringLiteral("O nome da mãe deve ser informado. Caso o nome não seja conhecido, deve "
                                                "ser informado \"IGNORADA\" no campo."),
                      1, edtNmMae);
    // "IGNORADA" is the agreed entry for an unknown mother and skips the name check, which refuses
    // names of one word. The match is exact, in capitals.
    if (W && edtNmMae->text().trimmed() != QLatin1String("IGNORADA")
        && !nomeValido(edtNmMae, QStringLiteral("Nome da Mãe"), 1))
        return false;
    // 10.
    if (!Vazio(edtNmPai) && !nomeValido(edtNmPai, QStringLiteral("Nome do Pai"), 1))
        return false;
    // 11. The age: whole years of 365.25 days, over 13 and at most 100.
    if (!DataVaziaEdit(edtDtNasc)) {
        // The date is validated first because the age below needs a real one; an unusable date
        // ends in the same message as a bad age.
        bool valida = DataValidaPassada(edtDtNasc->text());
        if (valida) {
            const qint64 dias = Data(edtDtNasc).daysTo(QDate::currentDate());
            // The cast drops the fraction, so the limit can fall a day beside the birthday. 5113
            // days give 13.99, hence 13 and a refusal; 5114 days give 14.001, hence 14, the lowest
            // age accepted. At the other end 36890 days still count as 100.
            const int idade = static_cast<int>(static_cast<double>(dias) / 365.25);
            valida = idade > 13 && idade <= 100;
        }
        if (!valida)
            return Recusa(kAtencao + QStringLiteral("Data de nascimento inválida."), 1, edtDtNasc);
    }
    // 12. and 13.
    if (W && rdgSexo->ItemIndex() < 0)
        return Recusa(kAtencao + QStringLiteral("Sexo não informado."), 1, rdgSexo);
    // The index follows the order in which the options were created: 0 Brazilian, 1 foreign, 2
    // naturalised, negative for none. With no WUX link the choice may be left open, and then none
    // of the three branches below runs.
    const int nac = rdgNacionalidade->ItemIndex();
    if (W && nac < 0)
        return Recusa(kAtencao + QStringLiteral("Nacionalidade não informada."), 1, rdgNacionalidade);
    // 14. By nationality.
    if (nac == 1) {
        if (W && cmbPaisOrigem->currentText().trimmed().isEmpty())
            return Recusa(kAtencao + QStringLiteral("País de origem não informado para Nacionalidade Estrangeira."), 1,
                          cmbPaisOrigem);
        // The combo accepts typed text, so a filled field may still match no item of the list.
        // This applies with or without a WUX link.
        if (!cmbPaisOrigem->currentText().trimmed().isEmpty() && !ItemCombo(cmbPaisOrigem))
            return Recusa(kAtencao + QStringLiteral("País de origem inválido."), 1, cmbPaisOrigem);
        if (W && DataVaziaEdit(edtDtEntrada))
            return Recusa(kAtencao + QStringLiteral("Para Nacionalidade Estrangeira, a Data de Entrada no país deve ser "
                                                    "informada."),
                          1, edtDtEntrada);
        if (!DataVaziaEdit(edtDtEntrada) && !DataValida(edtDtEntrada->text()))
            return Recusa(kAtencao + QStringLiteral("Data de Entrada no Brasil inválida."), 1, edtDtEntrada);
    } else if (nac == 2) {
        if (!DataVaziaEdit(edtDtNaturalizacao) && !DataValida(edtDtNaturalizacao->text()))
            return Recusa(kAtencao + QStringLiteral("Data de Naturalização inválida."), 1, edtDtNaturalizacao);
    } else if (nac == 0) {
        if (W && Vazio(edtCdMunNasc))
            return Recusa(kAtencao + QStringLiteral("Brasileiro sem Município de Nascimento informado."), 1,
                          edtCdMunNasc);
        if (!Vazio(edtCdMunNasc)) {
            QString nome;
            dmConsultas->BuscaNomeMunicipio(edtCdMunNasc->text().trimmed(), nome);
            // The name serves as proof that the code exists: an unknown municipality comes back
            // without one. The focus goes to the search button, where a valid code can be picked.
            if (nome.trimmed().isEmpty())
                return Recusa(kAtencao + QStringLiteral("Município de nascimento inválido."), 1, btnPesqMunNasc);
        }
    }
    // 15. to 19.
    if (nac != 0 && !Vazio(edtCdMunNasc))
        return Recusa(kAtencao + QStringLiteral("Município de Nascimento somente deve ser informado para Nacionalidade "
                                                "Brasileira."),
                      1, edtCdMunNasc);
    // These rules are the reverse of the ones above: a field that belongs to another nationality
    // must be empty. They also hold when no nationality is chosen, so a country filled in alone is
    // refused.
    if (nac != 1 && !cmbPaisOrigem->currentText().trimmed().isEmpty())
        return Recusa(kAtencao + QStringLiteral("País de Nascimento somente deve ser informado para Nacionalidade "
                                                "Estrangeira."),
                      1, cmbPaisOrigem);
    if (nac != 2 && !DataVaziaEdit(edtDtNaturalizacao))
        return Recusa(kAtencao + QStringLiteral("Data de Naturalização somente deve ser informada para Nacionalidade "
                                                "Naturalizada."),
                      1, edtDtNaturalizacao);
    if (nac != 2 && !Vazio(edtNoPortaria))
        return Recusa(kAtencao + QStringLiteral("Portaria de Naturalização somente deve ser informada para "
                                                "Nacionalidade Naturalizada."),
                      1, edtNoPortaria);
    // The entry date is shared by foreign and naturalised professionals, so only the Brazilian
    // choice excludes it.
    if (nac == 0 && !DataVaziaEdit(edtDtEntrada))
        return Recusa(kAtencao + QStringLiteral("Data de Entrada no Brasil somente deve ser informada para "
                                                "Nacionalidade Estrangeira ou Naturalizada."),
                      1, edtDtEntrada);
    // 20. and 21.
    if (!DataVaziaEdit(edtDtNaturalizacao)) {
        if (!DataValidaPassada(edtDtNaturalizacao->text()))
            return Recusa(kAtencao + QStringLiteral("Data de naturalização inválida."), 1, edtDtNaturalizacao);
        if (NaoAnterior(edtDtNasc, edtDtNaturalizacao))
            return Recusa(kAtencao + QStringLiteral("Data de naturalização igual ou menor que a data de nascimento."), 1,
                          edtDtNaturalizacao);
    }
    if (!DataVaziaEdit(edtDtEntrada)) {
        if (!DataValidaPassada(edtDtEntrada->text()))
            return Recusa(kAtencao + QStringLiteral("Data de entrada no país inválida."), 1, edtDtEntrada);
        if (NaoAnterior(edtDtNasc, edtDtEntrada))
            return Recusa(kAtencao + QStringLiteral("Data de entrada no país igual ou menor que a data de nascimento."),
                          1, edtDtEntrada);
    }
    // 22.
    if (!cmbCO_PAIS_RESID->currentText().trimmed().isEmpty() && !ItemCombo(cmbCO_PAIS_RESID))
        return Recusa(kAtencao + QStringLiteral("País de Residência inválido."), 1, cmbCO_PAIS_RESID);
    // 23. to 26. The postal code.
    edtCepRes->setText(SomenteNumeros(edtCepRes->text()));
    if (!Vazio(edtCepRes)) {
        QString municipio;
        // Two searches answer two questions. This one passes no municipality and asks whether the
        // postal code exists at all; the next adds the municipality typed by the user and asks
        // whether the two belong together. Each failure thus gets its own message and focus.
        dmConsultas->BuscaMunicipioPorCep(edtCepRes->text(), QString(), municipio, false, QString());
        if (municipio.trimmed().isEmpty())
            return Recusa(kAtencao + QStringLiteral("CEP residencial inválido."), 1, edtCepRes);
        if (!Vazio(edtCdMunRes)) {
            dmConsultas->BuscaMunicipioPorCep(edtCepRes->text(), edtCdMunRes->text().trimmed(), municipio, false,
                                              QString());
            if (municipio.trimmed().isEmpty())
                return Recusa(kAtencao + QStringLiteral("CEP residencial inválido ou incompatível com o município "
                                                        "informado."),
                              1, edtCdMunRes);
        }
    }
    // Postal code and municipality go together: both or neither. The two rules differ in the field
    // they focus, which is the missing one.
    if (!Vazio(edtCepRes) && Vazio(edtCdMunRes))
        return Recusa(kAtencao + QStringLiteral("CEP Residencial informado sem informação de Município de Residência."),
                      1, edtCdMunRes);
    if (Vazio(edtCepRes) && !Vazio(edtCdMunRes))
        return Recusa(kAtencao + QStringLiteral("Município de Residência informado sem informação de CEP Residencial."),
                      1, edtCepRes);
    // 27.
    if (!cmbTpLogradouro->currentText().trimmed().isEmpty() && !ItemCombo(cmbTpLogradouro))
        return Recusa(kAtencao + QStringLiteral("Tipo de logradouro inválido."), 1, cmbTpLogradouro);
    // 28. The identity.
    if (!Vazio(edtNoIdentidade)) {
        const bool ufVazia = cmbUfIdentidade->currentText().trimmed().isEmpty();
        // Complete means an issuer from the list, a state and a valid date. If one is lacking, the
        // branches below name the first gap in the order state, issuer, date, and each of them
        // returns, so the code after them sees complete identities only.
        const bool completa = ItemCombo(cmbEmissorIdentidade) && !ufVazia && DataValida(edtDtEmissIdentidade->text());
        if (completa) {
            // Only an addition is checked for duplicates. With a stored professional the search
            // could find the very record being edited, and it returns no key by which to tell them
            // apart.
            if (op == 1) {
                QString cpf, nome;
                dmConsultas->BuscaProfissionalPorIdentidade(CodigoCombo(cmbEmissorIdentidade),
                                                            edtNoIdentidade->text().trimmed(), cpf, nome);
                if (!nome.trimmed().isEmpty() || !cpf.trimmed().isEmpty())
                    return Recusa(kAtencao + QStringLiteral("Identidade já informada ao profissional ") + nome.trimmed()
                                      + QStringLiteral("."),
                                  1, edtNoIdentidade);
            }
        } else if (ufVazia) {
            return Recusa(kAtencao + QStringLiteral("UF da Identidade não informada."), 1, edtNoIdentidade);
        } else if (!ItemCombo(cmbEmissorIdentidade)) {
            return Recusa(kAtencao + QStringLiteral("Orgão Emissor da Identidade inválido."), 1, edtNoIdentidade);
        } else {
            return Recusa(kAtencao + QStringLiteral("Data de Emissão da Identidade inválida."), 1, edtNoIdentidade);
        }
        // The state was only known to be filled until now. As it can be typed freely, it is looked
        // up here.
        if (!dmConsultas->ExisteUf(cmbUfIdentidade->currentText().trimmed()))
            return Recusa(kAtencao + QStringLiteral("UF da Identidade inválida!"), -1, cmbUfIdentidade);
        if (!DataVaziaEdit(edtDtEmissIdentidade)) {
            if (!DataValidaPassada(edtDtEmissIdentidade->text()))
                return Recusa(kAtencao + QStringLiteral("Data de emissão da identidade inválida."), 1,
                              edtDtEmissIdentidade);
            if (NaoAnterior(edtDtNasc, edtDtEmissIdentidade))
                return Recusa(kAtencao + QStringLiteral("Data de emissão da identidade igual ou menor que a data de "
                                                        "nascimento."),
                              1, edtDtEmissIdentidade);
        }
    }
    // 29. PIS.
    if (!Vazio(edtPis)) {
        // A number typed without its leading zeros is completed before the check: "1234567890"
        // becomes "01234567890". The padded text stays in the field even if the check then fails.
        edtPis->setText(edtPis->text().trimmed().rightJustified(11, QLatin1Char('0')));
        if (!ValidaPisPasep(edtPis->text()))
            return Recusa(kAtencao + QStringLiteral("PIS/PASEP inválido."), 1, edtPis);
    }
    // 30. to 32. The work card.
    if (!Vazio(edtNoCtps))
        edtNoCtps->setText(edtNoCtps->text().trimmed().rightJustified(7, QLatin1Char('0')));
    // The card's number and series are padded on their own, so a series "42" becomes "00042". An
    // empty one is left empty and is not turned into zeros.
    if (!Vazio(edtSerieCtps))
        edtSerieCtps->setText(edtSerieCtps->text().trimmed().rightJustified(5, QLatin1Char('0')));
    if (!cmbUfCtps->currentText().trimmed().isEmpty() && !dmConsultas->ExisteUf(cmbUfCtps->currentText().trimmed()))
        return Recusa(kAtencao + QStringLiteral("UF da Carteira de Trabalho inválida"), -1, cmbUfCtps);
    if (!DataVaziaEdit(edtDtEmissaoCtps)) {
        if (!DataValidaPassada(edtDtEmissaoCtps->text()))
            return Recusa(kAtencao + QStringLiteral("Data de emissão da carteira profissional inválida."), 1,
                          edtDtEmissaoCtps);
        if (NaoAnterior(edtDtNasc, edtDtEmissaoCtps))
            return Recusa(kAtencao + QStringLiteral("Data de emissão da carteira profissional igual ou menor que a data "
                                                    "de nascimento."),
                          1, edtDtEmissaoCtps);
    }
    // 33. to 35. The driving licence.
    const bool ufHab = !cmbUF_CARTEIRA_HAB->currentText().trimmed().isEmpty();
    if (ufHab && !dmConsultas->ExisteUf(cmbUF_CARTEIRA_HAB->currentText().trimmed()))
        return Recusa(kAtencao + QStringLiteral("UF da Carteira de Habilitação inválida !"), 1, cmbUF_CARTEIRA_HAB);
    if (!DataVaziaEdit(edtDT_EMIS_CARTEIRA_HAB) && !DataValida(edtDT_EMIS_CARTEIRA_HAB->text()))
        return Recusa(kAtencao + QStringLiteral("Data de Emissão da Carteira de Habilitação inválida !"), 1,
                      edtDT_EMIS_CARTEIRA_HAB);
    // The licence number may stand alone, but a state or a date without it is refused. Both rules
    // lead to the number, the field that is missing.
    if (ufHab && Vazio(edtNU_CARTEIRA_HAB))
        return Recusa(kAtencao + QStringLiteral("UF da Carteira de Habilitação informada sem informação do Número da "
                                                "Carteira de Habilitação !"),
                      1, edtNU_CARTEIRA_HAB);
    if (!DataVaziaEdit(edtDT_EMIS_CARTEIRA_HAB) && Vazio(edtNU_CARTEIRA_HAB))
        return Recusa(kAtencao + QStringLiteral("Data de Emissão da Carteira de Habilitação informada sem informação "
                                                "do Número da Carteira de Habilitação !"),
                      1, edtNU_CARTEIRA_HAB);
    // 36. to 38. The birth certificate.
    const bool tipoCert = !cmbTpCertidao->currentText().trimmed().isEmpty();
    if (tipoCert && !ItemCombo(cmbTpCertidao))
        return Recusa(kAtencao + QStringLiteral("Tipo de Certidão inválida."), 1, cmbTpCertidao);
    // Filling the certificate type or the registry office makes all six fields mandatory, and one
    // message covers whichever is missing. A type with everything but the book number, for
    // example, is refused.
    if ((tipoCert || !Vazio(edtNmCartorio))
        && (!tipoCert || Vazio(edtNmCartorio) || Vazio(edtLivro) || Vazio(edtFolhas) || Vazio(edtTermo)
            || DataVaziaEdit(edtDtEmissCertidaoNasc)))
        return Recusa(kAtencao + QStringLiteral("Todos os campo relativos a certidão devem ser preenchidos."), 1,
                      edtNmCartorio);
    if (!DataVaziaEdit(edtDtEmissCertidaoNasc)) {
        if (!DataValidaPassada(edtDtEmissCertidaoNasc->text()))
            return Recusa(kAtencao + QStringLiteral("Data de emissão da certidão de nascimento inválida."), 1,
                          edtDtEmissCertidaoNasc);
        // Issued on the birth date passes: only a later birth date fails.
        if (!DataVaziaEdit(edtDtNasc) && DataValida(edtDtNasc->text())
            && Data(edtDtNasc) > Data(edtDtEmissCertidaoNasc))
            return Recusa(kAtencao + QStringLiteral("Data de emissão da certidão de nascimento igual ou menor que a data "
                                                    "de nascimento."),
                          1, edtDtEmissCertidaoNasc);
    }
    // 39. and 40. Bank data.
    edtAgencia->setText(edtAgencia->text().trimmed());
    edtContaCorrente->setText(edtContaCorrente->text().trimmed());
    // Bank data is all or nothing. Three empty fields skip the rule; once one of them is filled,
    // bank, branch and account must all be, and the bank must be an item of the list.
    const bool semBanco = cmbBancos->currentText().trimmed().isEmpty();
    if (!(semBanco && Vazio(edtAgencia) && Vazio(edtContaCorrente))) {
        bool ok = !semBanco && !Vazio(edtAgencia) && !Vazio(edtContaCorrente) && ItemCombo(cmbBancos);
        // Only bank code 001 has its branch and account put through the two extra checks. For the
        // other banks it is enough that the fields are filled.
        if (ok && CodigoCombo(cmbBancos) == QLatin1String("001"))
            ok = ValidaDVAgencia(edtAgencia->text()) && ValidaDVConta(edtContaCorrente->text());
        if (!ok)
            return Recusa(kAtencao + QStringLiteral("Dados bancários preenchidos incorretamente."), 1, cmbBancos);
    }
    // 41. The preceptor mark.
    if (!FChaveCarregada.trimmed().isEmpty()) {
        // Applies only to a professional loaded with a key; a new one has none to search by.
        QString volk;
        bool preceptor = false;
        try {
            preceptor = dmConsultas->BuscaVolkPreceptor(FChaveCarregada, volk);
        } catch (const std::exception &) {
            // A failed search counts as no preceptor, so it does not block the save.
            preceptor = false;
        }
        if (preceptor && !volk.trimmed().isEmpty()) {
            bool marcado = false;
            const TModeloItens<TVinculoProf> *m = ModeloAtivos();
            // Looks for one active link at that establishment that carries the preceptor mark. The
            // code is cut from unidade_id at the same place as in the grid of active links, the
            // seven characters after the first six, and both places must change together.
            for (int i = 0; i < m->Quantidade(); ++i)
                if (m->Registro(i).unidade_id.mid(6, 7) == volk.trimmed()
                    && m->Registro(i).tp_preceptor == QLatin1String("1"))
                    marcado = true;
            if (!marcado)
                return Recusa(kAtencao + QStringLiteral("Profissional vínculado a equipe como Preceptor sem marcação de "
                                                        "\"Preceptor\" no vínculo com o Estabelecimento. VOLK : ")
                                  + volk.trimmed(),
                              0, edtCpf);
        }
    }
    // Reached only when no rule has refused. The fields now hold the padded and trimmed texts, so
    // the save should read them after this method and not before.
    return true;
}
