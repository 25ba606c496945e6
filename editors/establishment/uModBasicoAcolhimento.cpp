// The shelter units of the establishment and their regional units: the
// include and alter flows of both lists, the renaming that carries a new
// unit name into the regional units and the combo, and the connection of
// every handler of this area's pages (shelter units, the regional units of
// the psychosocial and residential modules, evaluations).
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDmConsultas.h"
#include "uFormularios.h"
#include "uModBasicoEnderecoItens.h"
#include "uModBasicoListas.h"
#include "uValidacao.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace {

// A null edit counts as blank, so the required-field checks that use this answer with their
// message. The trimming serves the checks; IncluiUnidadeAcolhimento copies most fields into the
// record straight from the edit.
QString Aparado(const QLineEdit *e) { return e ? TfrmModBasico::TextoEdit(e).trimmed() : QString(); }

// Text that does not fit day/month/year gives an invalid QDate, not an error. The callers
// therefore run DataValida first and compare dates only afterwards.
QDate DataDe(const QString &texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// "S" for the first item, "N" for the second, empty without a choice.
QString SimNao(const TRadioGroup *grupo)
{
    // The answer depends on the order of the buttons in the group: position 0 must stay the yes
    // and position 1 the no. MostraSimNao makes the reverse trip and has to change together with
    // this.
    switch (grupo->ItemIndex()) {
    case 0:
        return QStringLiteral("S");
    case 1:
        return QStringLiteral("N");
    default:
        return QString();
    }
}

void MostraSimNao(TRadioGroup *grupo, const QString &valor)
{
    // Any value other than "S" or "N", an empty one included, leaves the group without a choice,
    // so saving asks for the answer again.
    grupo->DefineItemIndex(valor == QLatin1String("S") ? 0 : valor == QLatin1String("N") ? 1 : -1);
}

// A stored position; a value that is not a whole number gives no choice.
void MostraPosicao(TRadioGroup *grupo, const QString &valor)
{
    // toInt gives 0 on failure, and 0 is a real position. Without the flag an empty or damaged
    // value would silently select the first button.
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    grupo->DefineItemIndex(ok ? n : -1);
}

// Typed text in capitals, as the registry keeps names and addresses.
void Maiusculas(QLineEdit *e, int limite)
{
    e->setMaxLength(limite);
    // textEdited comes only from the user's typing, not from setText, so the setText below does
    // not call this handler again and stored records load as they were saved. The edit is also the
    // context object, so the connection ends with it and the captured pointer cannot outlive it.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &texto) {
        const QString maior = texto.toUpper();
        // Text already in capitals is left untouched, because setText would drop the undo history
        // and the selection for nothing.
        if (maior == texto)
            return;
        // setText sends the cursor to the end. Putting it back lets the user type in the middle of
        // a name: in "ABcD" the cursor stays after the new C.
        const int cursor = e->cursorPosition();
        e->setText(maior);
        e->setCursorPosition(cursor);
    });
}

} // namespace

// ---------------------------------------------------------------------------
// Shelter units

bool TfrmModBasico::AdicionaNoUnidadeAcolhimento(const TUnidadeAcolhimento &registro, bool Altera)
{
    return AdicionaNo(vstUnidadeAcolhimento, registro, Altera);
}

bool TfrmModBasico::ItemUnicoUnidadeAcolhimento(const TUnidadeAcolhimento &registro, bool Altera) const
{
    // The name alone is the key, whatever the address or type. The regional units and the combo
    // refer to a shelter unit by its name, so two units with one name could not be told apart
    // there.
    return ItemUnico(vstUnidadeAcolhimento, registro, Altera,
                     [](const TUnidadeAcolhimento &r) { return r.no_acolhimento; });
}

bool TfrmModBasico::ExisteSeqUnidadeAcolhimento(const QString &sequencia) const
{
    // The sequences are compared as text, so "2" and "02" would be different numbers. The
    // inclusion writes them without leading zeros.
    for (const TUnidadeAcolhimento &u : RegistrosArvore<TUnidadeAcolhimento>(vstUnidadeAcolhimento))
        if (u.sq_acolhimento == sequencia)
            return true;
    return false;
}

// Validates the form, builds the record, stores it in the list and clears the form, for a new item
// or for the one being altered. The checks run in order and stop at the first failure, which shows
// one message and returns false with the typed fields still in place. True means that the record
// is in the list and that the form, with the hidden F... fields, has been cleared.
bool TfrmModBasico::IncluiUnidadeAcolhimento(bool Altera)
{
    auto falha = [this](const QString &texto) {
        Atencao(texto);
        return false;
    };
    const QDate hoje = QDate::currentDate();

    if (Aparado(edtNoVolk).isEmpty())
        return falha(QStringLiteral("Primeiro você deve informar o Número do VOLK do Estabelecimento de Saúde."));
    if (Aparado(edtNo_acolhimento_Unid_Acol).isEmpty())
        return falha(QStringLiteral("Nome Fantasia da Unidade de Acolhimento não informado."));
    // The position is kept because it also selects the limit of places below: 0 is the adult unit,
    // 1 the one for children and adolescents.
    const int tipo = rdgTp_acolhimento_Unid_Acol->ItemIndex();
    if (tipo < 0)
        return falha(QStringLiteral("Informe o Tipo de Unidade de Acolhimento."));
    // VerificaLogradouroItem answers with the text of the complaint, and an empty text means that
    // the address passed. VerificaMunicipioCepItem below follows the same convention.
    const QString endereco = VerificaLogradouroItem(Aparado(edtNo_logradouro_Unid_Acol),
                                                    Aparado(edtNu_logradouro_Unid_Acol),
                                                    Aparado(edtNo_bairro_Unid_Acol));
    if (!endereco.isEmpty())
        return falha(endereco);

    const QString municipio = Aparado(edtCo_municipio_Unid_Acol);
    if (municipio.isEmpty())
        return falha(QStringLiteral("Município não informado."));
    // Both sides are trimmed codes, so the comparison is by code and not by the name shown beside
    // it.
    if (municipio != Aparado(edtCdMun))
        return falha(QStringLiteral("O Município da Unidade de Acolhimento não pode ser diferente do Município do "
                                    "Estabelecimento."));
    const QString municipioCep =
        VerificaMunicipioCepItem(municipio, edtNo_municipio_Unid_Acol, Aparado(edtCo_cep_Unid_Acol));
    if (!municipioCep.isEmpty())
        return falha(municipioCep);

    // Both fields may stay blank. What is typed must be numeric, and an area code on its own is
    // refused.
    const QString ddd = Aparado(edtCo_ddd_Unid_Acol);
    const QString telefone = Aparado(edtNu_telefone_Unid_Acol);
    if (!ddd.isEmpty() && !EhNumero(ddd))
        return falha(QStringLiteral("DDD do telefone inválido."));
    if (!telefone.isEmpty() && !EhNumero(telefone))
        return falha(QStringLiteral("Telefone inválido."));
    if (!ddd.isEmpty() && telefone.isEmpty())
        return falha(QStringLiteral("Você deve informar também o telefone."));

    if (rdgTp_estrutura_Unid_Acol->ItemIndex() < 0)
        return falha(QStringLiteral("Informe a Estrutura do Estabelecimento."));
    const int parceria = rdgSt_parceria_ong_Unid_Acol->ItemIndex();
    const QString cnpjOng = Aparado(edtNu_CNPJ_Ong_Unid_Acol);
    if (parceria < 0)
        return falha(QStringLiteral("Informe se a Unidade de Acolhimento possui Parceria com ONG/OS/OSCIP."));
    // The partnership answer and the organisation's number must agree: position 0 is yes and needs
    // the number, position 1 is no and refuses one. rdgSt_parceria_ong_Unid_AcolExit clears the
    // number when the user leaves the group on no.
    if (parceria == 0 && cnpjOng.isEmpty())
        return falha(QStringLiteral("Informe a ONG/OS/OSCIP."));
    if (parceria == 1 && !cnpjOng.isEmpty())
        return falha(QStringLiteral("Dados da ONG/OS/OSCIP informados sem informação de Parceria com ONG/OS/OSCIP."));

    const QString vagas = Aparado(edtNu_vagas_Unid_Acol);
    if (vagas.isEmpty())
        return falha(QStringLiteral("Total de Vagas da UA não informada."));
    if (!EhNumero(vagas))
        return falha(QStringLiteral("Total de Vagas da UA inválido"));
    // The entry is limited to 8 characters, so the number fits an int. Both ends of each range are
    // accepted: 12 places pass for type 0, whose limit is 15, and fail for type 1, whose limit is
    // 10. Types from position 2 on have no range here.
    const int nVagas = vagas.toInt();
    if (tipo == 0 && (nVagas < 1 || nVagas > 15))
        return falha(QStringLiteral("Total de Vagas da UA deve ser no mínimo 1 e no máximo 15 para o tipo de Unidade "
                                    "de Acolhimento \"UA Adulto\""));
    if (tipo == 1 && (nVagas < 1 || nVagas > 10))
        return falha(QStringLiteral("Total de Vagas da UA deve ser no mínimo 1 e no máximo 10 para o tipo de Unidade "
                                    "de Acolhimento \"UA InfantoJuvenil\""));

    const QString ativacao = TextoEdit(edtDt_ativacao_Unid_Acol);
    if (DataVazia(ativacao))
        return falha(QStringLiteral("Data de Ativação não informada."));
    if (!DataValida(ativacao))
        return falha(QStringLiteral("Data de Ativação inválida."));
    if (DataDe(ativacao) > hoje)
        return falha(QStringLiteral("Data de ativação não pode ser maior que a Data Atual."));
    // This date is optional. Its own checks depend on comDesativacao, so a blank field is neither
    // parsed nor compared.
    const QString desativacao = TextoEdit(edtDt_desativacao_Unid_Acol);
    const bool comDesativacao = !DataVazia(desativacao);
    if (comDesativacao && !DataValida(desativacao))
        return falha(QStringLiteral("Data de Desativação inválida."));
    if (comDesativacao && DataDe(desativacao) > hoje)
        return falha(QStringLiteral("Data de Desativação não pode ser maior que a Data Atual."));

    // The coordinator is checked by the name shown, but the identifiers saved with it come from
    // FProfIdResid and the fields next to it. Code that fills the name has to fill those too.
    if (Aparado(edtNo_prof_Unid_Acol).isEmpty())
        return falha(QStringLiteral("Coordenador do CAPS de Referência não informado."));
    // Only a deactivation before the activation is refused; the same day for both passes.
    if (comDesativacao && DataDe(ativacao) > DataDe(desativacao))
        return falha(QStringLiteral("Data de desativação inválida."));
    if (Aparado(edtCo_volk_referencia_Unid_Acol).isEmpty())
        return falha(QStringLiteral("Informe o Hospital Geral de Referência."));
    if (rdgSt_Unidade_Regional_Unid_Acol->ItemIndex() < 0)
        return falha(QStringLiteral("Informe se é uma Unidade Regional."));

    // The sequence: the altered item keeps its own; a new one the first
    // free number from the count of items plus one, shown with the
    // establishment's registry number.
    QString sequencia;
    if (Altera) {
        // FSeqUnidadeAcolhimento was filled when the item was loaded for alteration. The number
        // has to stay the same because the regional units carry a copy of it in sq_acolhimento.
        sequencia = FSeqUnidadeAcolhimento;
    } else {
        // Starting from the count saves steps but does not fill gaps. With items 1 and 3 left, the
        // count is 2, the search starts at 3, finds it taken and ends at 4; number 2 is not used
        // again.
        int n = ArvoreItens(vstUnidadeAcolhimento)->RootNodeCount() + 1;
        while (ExisteSeqUnidadeAcolhimento(QString::number(n)))
            ++n;
        sequencia = QString::number(n);
        // The sequence is padded to three digits, so 4 becomes "004" followed by the registry
        // number; from 1000 on it simply takes more digits. The edit must be filled before the
        // record is built, since nu_acolhimento is read back from it.
        edtNu_acolhimento_Unid_Acol->setText(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) +
                                             Aparado(edtNoVolk));
    }

    // The record starts empty even in an alteration and is not based on the stored one, so a field
    // left out here would lose its value on saving. A new field has to be added here, in the
    // loading step of btnAlteraUnidadeAcolhimentoClick and in LimpaCamposUnidadeAcolhimento.
    TUnidadeAcolhimento r;
    r.sq_acolhimento = sequencia;
    r.no_acolhimento = edtNo_acolhimento_Unid_Acol->text();
    r.nu_acolhimento = edtNu_acolhimento_Unid_Acol->text();
    // The button's position is what gets stored, and MostraPosicao reads it back. Reordering the
    // buttons would change the meaning of records already saved.
    r.tp_acolhimento = QString::number(tipo);
    r.no_logradouro = edtNo_logradouro_Unid_Acol->text();
    r.nu_logradouro = edtNu_logradouro_Unid_Acol->text();
    r.ds_complemento = edtDs_complemento_Unid_Acol->text();
    r.no_bairro = edtNo_bairro_Unid_Acol->text();
    r.co_municipio = edtCo_municipio_Unid_Acol->text();
    r.co_cep = edtCo_cep_Unid_Acol->text();
    r.co_ddd = edtCo_ddd_Unid_Acol->text();
    r.nu_telefone = edtNu_telefone_Unid_Acol->text();
    r.tp_estrutura = QString::number(rdgTp_estrutura_Unid_Acol->ItemIndex());
    r.st_parceria_ong = SimNao(rdgSt_parceria_ong_Unid_Acol);
    r.nu_cnpj_ong = TextoEdit(edtNu_CNPJ_Ong_Unid_Acol);
    r.NomeOng = edtNome_Ong_Unid_Acol->text();
    r.nu_vagas = edtNu_vagas_Unid_Acol->text();
    r.dt_ativacao = ativacao;
    // A date field without a date is stored as an empty string, whatever text the edit returns for
    // it.
    r.dt_desativacao = comDesativacao ? desativacao : QString();
    // These four values have no edit on the form. They travel in the F... fields from the moment
    // the professional is chosen or the item is loaded.
    r.co_profissional_wux = FProfIdResid;
    r.co_cbo = FCboResid;
    r.tp_wux_nao_wux = FTpWuxResid;
    r.ind_vinculacao = FIndVincResid;
    r.nome_prof = edtNo_prof_Unid_Acol->text();
    r.cpf_prof = TextoEdit(edtCPF_prof_Unid_Acol);
    r.cod_cns = edtCNS_prof_Unid_Acol->text();
    r.no_email = edtNo_email_prof_Unid_Acol->text();
    r.telefone = edtTelefone_prof_Unid_Acol->text();
    r.CargaHorariaTotal = edtCHS_prof_Unid_Acol->text();
    r.DescricaoCbo = edtCBO_prof_Unid_Acol->text();
    r.co_volk_referencia = edtCo_volk_referencia_Unid_Acol->text();
    r.NomeVolkReferencia = edtNo_fanta_referencia_Unid_Acol->text();
    r.st_unidade_regional = SimNao(rdgSt_Unidade_Regional_Unid_Acol);
    r.usuario = FUsuario;
    r.Inalterado = false;

    // The check must come before the insertion, or the new record would be compared with itself. A
    // refusal here leaves the form filled, so the name can be corrected.
    if (!ItemUnicoUnidadeAcolhimento(r, Altera))
        return falha(QStringLiteral("Dados já cadastrados."));
    if (!AdicionaNoUnidadeAcolhimento(r, Altera))
        return false;
    if (!Altera) {
        // A new unit must be selectable at once for the regional units. Adding the first item to
        // an empty combo makes Qt select it, so the former position is restored and, where there
        // was none, the typed text as well. The blocked signals keep listeners from taking this
        // for a choice by the user. A renamed unit is handled by RenomeiaUnidadeAcolhimento
        // instead.
        const QSignalBlocker b(cmbUnidadeAcolhimento);
        const int atual = cmbUnidadeAcolhimento->currentIndex();
        const QString texto = cmbUnidadeAcolhimento->currentText();
        cmbUnidadeAcolhimento->addItem(r.no_acolhimento);
        cmbUnidadeAcolhimento->setCurrentIndex(atual);
        if (atual < 0)
            cmbUnidadeAcolhimento->setEditText(texto);
    }
    MarcaListaAlterada(vstUnidadeAcolhimento);
    LimpaCamposUnidadeAcolhimento();
    return true;
}

// Returns the entry to its state for a new unit. FNomeUnidadeAcolhimentoAnterior and
// FNomeUnidadeAcolhimentoAtual are left alone on purpose: this runs inside a successful save, and
// btnAlteraUnidadeAcolhimentoClick still compares them afterwards to decide on the renaming.
void TfrmModBasico::LimpaCamposUnidadeAcolhimento()
{
    InterrompeAlteracao();
    DefineModoAlteracao(0);
    FSeqUnidadeAcolhimento.clear();
    // Without this the next unit could be saved with the identifiers of the previous unit's
    // coordinator, as nothing on the form shows them.
    FProfIdResid.clear();
    FCboResid.clear();
    FTpWuxResid.clear();
    FIndVincResid.clear();
    for (QLineEdit *e : {edtNo_acolhimento_Unid_Acol, edtNu_acolhimento_Unid_Acol, edtNo_logradouro_Unid_Acol,
                         edtNu_logradouro_Unid_Acol, edtDs_complemento_Unid_Acol, edtNo_bairro_Unid_Acol,
                         edtCo_municipio_Unid_Acol, edtNo_municipio_Unid_Acol, edtUF_municipio_Unid_Acol,
                         edtCo_cep_Unid_Acol, edtCo_ddd_Unid_Acol, edtNu_telefone_Unid_Acol, edtNu_CNPJ_Ong_Unid_Acol,
                         edtNome_Ong_Unid_Acol, edtNu_vagas_Unid_Acol, edtDt_ativacao_Unid_Acol,
                         edtDt_desativacao_Unid_Acol, edtCPF_prof_Unid_Acol, edtNo_prof_Unid_Acol,
                         edtCNS_prof_Unid_Acol, edtNo_email_prof_Unid_Acol, edtTelefone_prof_Unid_Acol,
                         edtCBO_prof_Unid_Acol, edtCHS_prof_Unid_Acol, edtCo_volk_referencia_Unid_Acol,
                         edtNo_fanta_referencia_Unid_Acol})
        e->clear();
    for (TRadioGroup *g : {rdgTp_acolhimento_Unid_Acol, rdgTp_estrutura_Unid_Acol, rdgSt_parceria_ong_Unid_Acol,
                           rdgSt_Unidade_Regional_Unid_Acol})
        g->DefineItemIndex(-1);
    // The deactivation date belongs to an alteration only.
    gpbDt_desativacao_Unid_Acol->setVisible(false);
}

// Must run after the altered unit is in the list, since the combo is rebuilt from there, and while
// both name fields still hold the old and the new name. If the unit "CASA A" becomes "CASA B",
// each regional unit under "CASA A" gets the new name and the others stay as they are.
void TfrmModBasico::RenomeiaUnidadeAcolhimento()
{
    {
        const QSignalBlocker b(cmbUnidadeAcolhimento);
        cmbUnidadeAcolhimento->clear();
        for (const TUnidadeAcolhimento &u : RegistrosArvore<TUnidadeAcolhimento>(vstUnidadeAcolhimento))
            cmbUnidadeAcolhimento->addItem(u.no_acolhimento);
        // Filling the emptied combo makes Qt select its first item; this takes the selection away,
        // so the user has to choose a unit again.
        cmbUnidadeAcolhimento->setCurrentIndex(-1);
    }
    TModeloItens<TUnidRegional_Unid_Acol> *modelo = ModeloItens<TUnidRegional_Unid_Acol>(vstUnidRegional_Unid_Acol);
    if (!modelo)
        return;
    for (int no = 0; no < modelo->Quantidade(); ++no) {
        // Works on a copy and writes it back at the same position, so the loop's index stays valid
        // and the municipality and sequence are kept.
        TUnidRegional_Unid_Acol r = modelo->Registro(no);
        if (r.no_acolhimento != FNomeUnidadeAcolhimentoAnterior)
            continue;
        r.no_acolhimento = FNomeUnidadeAcolhimentoAtual;
        modelo->Substitui(no, r);
    }
}

void TfrmModBasico::btnIncluiUnidadeAcolhimentoClick()
{
    // A new inclusion first ends any alteration under way, so that the form is saved as a new item
    // and not taken for the one that was loaded.
    InterrompeAlteracao();
    IncluiUnidadeAcolhimento(false);
}

// One button serves both steps of an alteration. With FCodigoAlteracao at 0 the click loads the
// chosen item into the form and returns; otherwise it saves the form over that item and, if the
// name changed, carries the new name into the regional units and the combo.
void TfrmModBasico::btnAlteraUnidadeAcolhimentoClick()
{
    gpbDt_desativacao_Unid_Acol->setVisible(true);
    if (FCodigoAlteracao == 0) {
        AlteraItemLista<TUnidadeAcolhimento>(
            *this, vstUnidadeAcolhimento, 1001580,
            [this](const TUnidadeAcolhimento &r) {
                // Both names start equal, so an alteration that does not touch the name leaves the
                // regional units and the combo alone.
                FNomeUnidadeAcolhimentoAnterior = r.no_acolhimento;
                FNomeUnidadeAcolhimentoAtual = r.no_acolhimento;
                FSeqUnidadeAcolhimento = r.sq_acolhimento;
                edtNo_acolhimento_Unid_Acol->setText(r.no_acolhimento);
                edtNu_acolhimento_Unid_Acol->setText(r.nu_acolhimento);
                MostraPosicao(rdgTp_acolhimento_Unid_Acol, r.tp_acolhimento);
                edtNo_logradouro_Unid_Acol->setText(r.no_logradouro);
                edtNu_logradouro_Unid_Acol->setText(r.nu_logradouro);
                edtDs_complemento_Unid_Acol->setText(r.ds_complemento);
                edtNo_bairro_Unid_Acol->setText(r.no_bairro);
                edtCo_municipio_Unid_Acol->setText(r.co_municipio);
                QString nome, uf;
                // The record holds only the municipality's code, so name and state are looked up
                // on each load. Without the data module or a code both stay empty, which also
                // wipes what a previous item had left in the edits.
                if (dmConsultas && !r.co_municipio.trimmed().isEmpty()) {
                    dmConsultas->BuscaNomeMunicipio(r.co_municipio, nome);
                    dmConsultas->BuscaUfMunicipio(r.co_municipio, uf);
                }
                edtNo_municipio_Unid_Acol->setText(nome);
                edtUF_municipio_Unid_Acol->setText(uf);
                edtCo_cep_Unid_Acol->setText(r.co_cep);
                edtCo_ddd_Unid_Acol->setText(r.co_ddd);
                edtNu_telefone_Unid_Acol->setText(r.nu_telefone);
                MostraPosicao(rdgTp_estrutura_Unid_Acol, r.tp_estrutura);
                MostraSimNao(rdgSt_parceria_ong_Unid_Acol, r.st_parceria_ong);
                edtNu_CNPJ_Ong_Unid_Acol->setText(r.nu_cnpj_ong);
                edtNome_Ong_Unid_Acol->setText(r.NomeOng);
                edtNu_vagas_Unid_Acol->setText(r.nu_vagas);
                edtCPF_prof_Unid_Acol->setText(r.cpf_prof);
                edtNo_prof_Unid_Acol->setText(r.nome_prof);
                edtCNS_prof_Unid_Acol->setText(r.cod_cns);
                edtNo_email_prof_Unid_Acol->setText(r.no_email);
                edtTelefone_prof_Unid_Acol->setText(r.telefone);
                edtCBO_prof_Unid_Acol->setText(r.DescricaoCbo);
                edtCHS_prof_Unid_Acol->setText(r.CargaHorariaTotal);
                // The hidden identifiers are loaded with the visible data of the coordinator;
                // otherwise saving without choosing the professional again would store them empty.
                FProfIdResid = r.co_profissional_wux;
                FCboResid = r.co_cbo;
                FTpWuxResid = r.tp_wux_nao_wux;
                FIndVincResid = r.ind_vinculacao;
                edtDt_ativacao_Unid_Acol->setText(r.dt_ativacao);
                edtDt_desativacao_Unid_Acol->setText(r.dt_desativacao);
                edtCo_volk_referencia_Unid_Acol->setText(r.co_volk_referencia);
                edtNo_fanta_referencia_Unid_Acol->setText(r.NomeVolkReferencia);
                MostraSimNao(rdgSt_Unidade_Regional_Unid_Acol, r.st_unidade_regional);
            },
            {});
        return;
    }
    // The click takes the focus from the name edit: its exit comes first.
    edtNo_acolhimento_Unid_AcolExit();
    // Starts as false so that a save step that is never called counts as not saved. The callback
    // writes to this local by reference, so it must run before AlteraItemLista returns.
    bool incluiu = false;
    AlteraItemLista<TUnidadeAcolhimento>(*this, vstUnidadeAcolhimento, 1001580, {},
                                         [this, &incluiu](bool altera) { incluiu = IncluiUnidadeAcolhimento(altera); });
    if (!incluiu)
        return;
    // The edit is already empty by now, cleared by the successful save, so the comparison relies
    // on the two name fields.
    if (FNomeUnidadeAcolhimentoAtual != FNomeUnidadeAcolhimentoAnterior)
        RenomeiaUnidadeAcolhimento();
    gpbDt_desativacao_Unid_Acol->setVisible(false);
}

void TfrmModBasico::btnExcluiUnidadeAcolhimentoClick()
{
    ExcluiItensMarcados(vstUnidadeAcolhimento);
    MarcaListaAlterada(vstUnidadeAcolhimento);
}

void TfrmModBasico::edtNo_acolhimento_Unid_AcolExit()
{
    // Keeps the typed name outside the edit, because a successful save clears the edit before the
    // renaming needs the name.
    FNomeUnidadeAcolhimentoAtual = edtNo_acolhimento_Unid_Acol->text().trimmed();
}

void TfrmModBasico::rdgSt_parceria_ong_Unid_AcolExit()
{
    // Position 1 is the answer no. The organisation's edits are read-only, so the user could not
    // empty them by typing, and a number left there would make the inclusion refuse the form.
    if (rdgSt_parceria_ong_Unid_Acol->ItemIndex() != 1)
        return;
    edtNu_CNPJ_Ong_Unid_Acol->clear();
    edtNome_Ong_Unid_Acol->clear();
}

void TfrmModBasico::btnPesqProfCoordUnid_AcolExit()
{
    // After the search for the coordinator the entry goes on at the reference hospital, wherever
    // in the form the focus was heading.
    DefineFoco(edtCo_volk_referencia_Unid_Acol);
}

// ---------------------------------------------------------------------------
// Regional units of the shelter units

bool TfrmModBasico::AdicionaNoUnidRegionalUnidAcol(const TUnidRegional_Unid_Acol &registro, bool Altera)
{
    return AdicionaNo(vstUnidRegional_Unid_Acol, registro, Altera);
}

bool TfrmModBasico::ItemUnicoUnidRegionalUnidAcol(const TUnidRegional_Unid_Acol &registro) const
{
    // The key is the pair of unit name and municipality: one municipality may appear under two
    // units, but not twice under the same one. This list has only inclusion and exclusion here,
    // hence the fixed false for an alteration.
    return ItemUnico(vstUnidRegional_Unid_Acol, registro, false, [](const TUnidRegional_Unid_Acol &r) {
        return std::make_pair(r.no_acolhimento, r.co_municipio);
    });
}

// Links a municipality to the shelter unit chosen in the combo. Nothing is stored before all
// checks pass, and true is returned only when the item was added.
bool TfrmModBasico::IncluiUnidRegionalUnidAcol()
{
    const QString unidade = cmbUnidadeAcolhimento->currentText();
    if (unidade.trimmed().isEmpty()) {
        Atencao(QStringLiteral("Unidade de Acolhimento não informada."));
        return false;
    }
    // The text of the combo need not be one of its items, so it must match one exactly, capitals
    // included.
    if (cmbUnidadeAcolhimento->findText(unidade, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        Atencao(QStringLiteral("Unidade de Acolhimento inválida."));
        return false;
    }
    if (Aparado(edtCodMun_UnidRegional_Unid_Acol).isEmpty()) {
        Atencao(QStringLiteral("Município não informado."));
        return false;
    }
    // The unit is sought by its name; a name no longer listed adds nothing.
    const QList<TUnidadeAcolhimento> unidades = RegistrosArvore<TUnidadeAcolhimento>(vstUnidadeAcolhimento);
    const auto achada = std::find_if(unidades.cbegin(), unidades.cend(),
                                     [&](const TUnidadeAcolhimento &u) { return u.no_acolhimento == unidade; });
    if (achada == unidades.cend())
        return false;

    TUnidRegional_Unid_Acol r;
    // The number comes from the unit found in the list, as the combo knows only names. The name is
    // stored too, since the renaming and the duplicate check work by it.
    r.sq_acolhimento = achada->sq_acolhimento;
    r.no_acolhimento = unidade;
    r.co_municipio = edtCodMun_UnidRegional_Unid_Acol->text();
    r.usuario = FUsuario;
    r.Inalterado = false;
    if (!ItemUnicoUnidRegionalUnidAcol(r)) {
        Atencao(QStringLiteral("Unidade Regional já cadastrada nessa Unidade de Acolhimento."));
        return false;
    }
    if (!AdicionaNoUnidRegionalUnidAcol(r, false))
        return false;
    MarcaListaAlterada(vstUnidRegional_Unid_Acol);
    // The shelter units count as altered too, although no record of theirs was touched here.
    MarcaListaAlterada(vstUnidadeAcolhimento);
    // Only the municipality is cleared. The unit stays selected, so several municipalities can be
    // added to it in a row.
    for (QLineEdit *e : {edtCodMun_UnidRegional_Unid_Acol, edtNmMun_UnidRegional_Unid_Acol,
                         edtUF_UnidRegional_Unid_Acol})
        e->clear();
    return true;
}

void TfrmModBasico::btnIncluiUnidRegional_Unid_AcolClick()
{
    InterrompeAlteracao();
    IncluiUnidRegionalUnidAcol();
}

void TfrmModBasico::btnExcluiUnidRegional_Unid_AcolClick()
{
    ExcluiItensMarcados(vstUnidRegional_Unid_Acol);
    MarcaListaAlterada(vstUnidRegional_Unid_Acol);
}

// ---------------------------------------------------------------------------

void TfrmModBasico::LigaEventosAcolhimento()
{
    // Form limits of the shelter unit's entry.
    Maiusculas(edtNo_acolhimento_Unid_Acol, 60);
    Maiusculas(edtNo_logradouro_Unid_Acol, 50);
    Maiusculas(edtNu_logradouro_Unid_Acol, 10);
    Maiusculas(edtDs_complemento_Unid_Acol, 60);
    Maiusculas(edtNo_bairro_Unid_Acol, 60);
    edtCo_municipio_Unid_Acol->setMaxLength(6);
    edtCo_cep_Unid_Acol->setMaxLength(8);
    edtCo_ddd_Unid_Acol->setMaxLength(3);
    edtNu_telefone_Unid_Acol->setMaxLength(8);
    // Eight characters also keep the number of places within an int for the conversion in
    // IncluiUnidadeAcolhimento.
    edtNu_vagas_Unid_Acol->setMaxLength(8);
    edtNu_vagas_Aten_Psico->setMaxLength(8);
    // These edits are filled by code, through lookups, loading or the numbering. Read-only stops
    // typing but not setText, so those paths still work.
    for (QLineEdit *e : {edtNu_acolhimento_Unid_Acol, edtNo_municipio_Unid_Acol, edtUF_municipio_Unid_Acol,
                         edtNu_CNPJ_Ong_Unid_Acol, edtNome_Ong_Unid_Acol, edtCo_volk_referencia_Unid_Acol,
                         edtNo_fanta_referencia_Unid_Acol, edtCodMun_UnidRegional_Unid_Acol,
                         edtNmMun_UnidRegional_Unid_Acol, edtUF_UnidRegional_Unid_Acol,
                         edtCodMun_UnidRegional_Aten_Psico, edtNmMun_UnidRegional_Aten_Psico,
                         edtUF_UnidRegional_Aten_Psico, edtCodMun_UnidRegional_RegimeResid,
                         edtNmMun_UnidRegional_RegimeResid, edtUF_UnidRegional_RegimeResid, edtNu_CNPJ_Ong_Aten_Psico,
                         edtNome_Ong_Aten_Psico})
        e->setReadOnly(true);
    // The mask asks for two, two and four digits with slashes, the same layout that DataDe reads.
    for (QLineEdit *e : {edtDt_desativacao_Unid_Acol, edtDt_Avaliacao})
        DefineMascara(e, QStringLiteral("!99/99/9999;1;_"));
    gpbDt_desativacao_Unid_Acol->setVisible(false);

    // The connections use lambdas, which Qt cannot recognise as duplicates. A second call of this
    // method would therefore run each handler twice per click, so it must be called once per form.
    connect(btnIncluiUnidadeAcolhimento, &QPushButton::clicked, this, [this] { btnIncluiUnidadeAcolhimentoClick(); });
    connect(btnAlteraUnidadeAcolhimento, &QPushButton::clicked, this, [this] { btnAlteraUnidadeAcolhimentoClick(); });
    connect(btnExcluiUnidadeAcolhimento, &QPushButton::clicked, this, [this] { btnExcluiUnidadeAcolhimentoClick(); });
    connect(btnIncluiUnidRegional_Unid_Acol, &QPushButton::clicked, this,
            [this] { btnIncluiUnidRegional_Unid_AcolClick(); });
    connect(btnExcluiUnidRegional_Unid_Acol, &QPushButton::clicked, this,
            [this] { btnExcluiUnidRegional_Unid_AcolClick(); });
    connect(btnIncluiUnidRegional_Aten_Psico, &QPushButton::clicked, this,
            [this] { btnIncluiUnidRegional_Aten_PsicoClick(); });
    connect(btnExcluiUnidRegional_Aten_Psico, &QPushButton::clicked, this,
            [this] { btnExcluiUnidRegional_Aten_PsicoClick(); });
    connect(btnIncluiUnidRegional_RegimeResid, &QPushButton::clicked, this,
            [this] { btnIncluiUnidRegional_RegimeResidClick(); });
    connect(btnExcluiUnidRegional_RegimeResid, &QPushButton::clicked, this,
            [this] { btnExcluiUnidRegional_RegimeResidClick(); });
    // This button is the one control here that may be absent; the others are used without a test
    // and must exist before this method runs.
    if (btnLimpar_Tp_Srt)
        connect(btnLimpar_Tp_Srt, &QPushButton::clicked, this, [this] { btnLimpar_Tp_SrtClick(); });
    // currentTextChanged covers both a choice from the list and typed text, and it also fires when
    // code changes the combo, unless its signals are blocked.
    connect(cmbCo_Avaliacao, &QComboBox::currentTextChanged, this, [this] { cmbCo_AvaliacaoChange(); });
    connect(btnIncluiAvaliacao, &QPushButton::clicked, this, [this] { btnIncluiAvaliacaoClick(); });
    connect(btnAlteraAvaliacao, &QPushButton::clicked, this, [this] { btnAlteraAvaliacaoClick(); });
    connect(btnExcluiAvaliacao, &QPushButton::clicked, this, [this] { btnExcluiAvaliacaoClick(); });

    // The exit handlers: the focus leaving the control (a group: leaving
    // all of its buttons).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *depois) {
        // A dialog taking the focus is no exit.
        if (!antes || antes->window() != this || !depois || depois->window() != this)
            return;
        // True when the focus was on the control or inside it and is now outside. Moving from one
        // radio button to another of the same group makes both tests true, so it is no exit. The
        // direct comparison is needed because isAncestorOf does not count a widget as its own
        // ancestor.
        auto saiu = [&](QWidget *controle) {
            const bool estava = antes == controle || controle->isAncestorOf(antes);
            const bool esta = depois == controle || controle->isAncestorOf(depois);
            return estava && !esta;
        };
        // The focus leaves one control at a time, so the chain stops at the first match. A new
        // exit handler belongs here as another branch.
        if (saiu(edtNo_acolhimento_Unid_Acol))
            edtNo_acolhimento_Unid_AcolExit();
        else if (saiu(rdgSt_parceria_ong_Unid_Acol))
            rdgSt_parceria_ong_Unid_AcolExit();
        else if (saiu(btnPesqProfCoordUnid_Acol))
            btnPesqProfCoordUnid_AcolExit();
        else if (saiu(rdgSt_parceria_ong_Aten_Psico))
            rdgSt_parceria_ong_Aten_PsicoExit();
    });
}
