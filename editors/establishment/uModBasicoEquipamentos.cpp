// The equipment, waste handling, beds and cooperatives of the establishment.
#include "uModBasicoInstalacoes.h"

#include "uArvoreItens.h"
#include "uModBasico.h"
#include "uModBasicoListas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

using namespace itens;

namespace {

const QString kDuplicado = QStringLiteral("Dados já cadastrados.");

// Beds of these kinds have no WUX count.
bool LeitoSemWux(const QString &codigo)
{
    // The code is sought as text inside one joined string, which relies on whole two-digit codes.
    // The empty test must come first: contains() is true for an empty string, and a bed without a
    // code would count as one of these kinds.
    return !codigo.isEmpty() && QLatin1String("61_62_63_74_75_76_77_78_79_80_81_82_85_86_87_92_93").contains(codigo);
}

// The common tail of an include: uniqueness, the add routine, the changed
// mark and the cleared entry.
template <class T, class FUnico, class FAdiciona>
bool Acrescenta(TfrmModBasico &form, QTreeView *arvore, const T &registro, bool Altera, FUnico unico,
                FAdiciona adiciona)
{
    // A duplicate is reported here, so callers show no box of their own, and both list and entry
    // stay as they were.
    if (!unico(registro, Altera)) {
        form.Atencao(kDuplicado);
        return false;
    }
    // A failed add returns without a message, before the list is marked as changed, and the typed
    // entry is kept.
    if (!adiciona(registro, Altera))
        return false;
    form.MarcaListaAlterada(arvore);
    // Clearing the form cannot harm the record: callers pass one built beforehand from the fields.
    form.LimpaCamposItens();
    return true;
}

} // namespace

// ---- Equipment ------------------------------------------------------------------

bool TfrmModBasico::AdicionaNoEquip(const TEquipamento &Registro, bool Altera)
{
    return AdicionaNo(vstEquipamentos, Registro, Altera);
}

bool TfrmModBasico::ItemUnicoEquip(const TEquipamento &Registro, bool Altera)
{
    // Only the equipment code is compared, so the same equipment with other quantities is still a
    // duplicate.
    return ItemUnico(vstEquipamentos, Registro, Altera, [](const TEquipamento &r) { return r.cod_equip; });
}

// Gathers the entry into a record and hands it to Acrescenta. One box at most is shown for the
// checks, with the last text assigned to falha, and nothing is stored when one fails.
bool TfrmModBasico::IncluiEquip(bool Altera)
{
    // With 3 existing and 3 in use the entry passes; 3 and 4 is refused, and so is 0 existing even
    // with none in use.
    const int existentes = InteiroOuZero(edtQtEquipExist->text());
    const int emUso = InteiroOuZero(edtQtEquipUso->text());
    QString falha;
    if (!TextoNoCombo(cmbTpEquip))
        falha = QStringLiteral("Tipo de equipamento não informado.");
    else if (FCodEquip.isEmpty())
        falha = QStringLiteral("Equipamento não informado.");
    else if (existentes <= 0 || existentes < emUso)
        falha = QStringLiteral("Quantidades inválidas.");
    // The audiometry equipment is retired: whatever else the entry holds,
    // it is neither included nor kept by an alter.
    if (FCodEquip == QLatin1String("75"))
        falha = QStringLiteral("Atenção : Não é mais permitido cadastrar o equipamento \"75-Equipamento para "
                               "Audiometria\". Favor readequar.");
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }
    TEquipamento r;
    r.cod_equip = FCodEquip;
    r.codTpEquip = CodigoCombo(cmbTpEquip);
    r.DescricaoEquipamento = edtDsEquipamento->text();
    r.DescricaoTipoEquipamento = cmbTpEquip->currentText();
    // Stored from the numbers that were checked, not from the typed text, so the list holds
    // exactly what passed.
    r.qtde_exist = QString::number(existentes);
    r.qtde_uso = QString::number(emUso);
    // Option 1 is stored as "2"; every other state, no selection included, becomes "1". The alter
    // handler maps "2" back to option 1 and all else to 0, so both places must change together.
    r.ind_wux = rdgEquipWux->ItemIndex() == 1 ? QStringLiteral("2") : QStringLiteral("1");
    r.usuario = FUsuario;
    return Acrescenta(
        *this, vstEquipamentos, r, Altera, [this](const TEquipamento &x, bool a) { return ItemUnicoEquip(x, a); },
        [this](const TEquipamento &x, bool a) { return AdicionaNoEquip(x, a); });
}

void TfrmModBasico::btnIncluiEquipClick()
{
    InterrompeAlteracao();
    IncluiEquip(false);
}

void TfrmModBasico::btnAlteraEquipClick()
{
    AlteraItemLista<TEquipamento>(
        *this, vstEquipamentos, 1001250,
        [this](const TEquipamento &r) {
            FCodEquip = r.cod_equip;
            cmbTpEquip->setCurrentText(r.DescricaoTipoEquipamento);
            edtDsEquipamento->setText(r.DescricaoEquipamento);
            edtQtEquipExist->setText(r.qtde_exist);
            edtQtEquipUso->setText(r.qtde_uso);
            rdgEquipWux->DefineItemIndex(r.ind_wux == QLatin1String("2") ? 1 : 0);
        },
        [this](bool altera) { IncluiEquip(altera); });
}

// The shared delete flow asks for confirmation, queues the checked rows that came from the
// database for the save, and then removes all checked rows, new ones included.
void TfrmModBasico::btnExcluiEquipClick() { ExcluiItensMarcados(vstEquipamentos); }

// A piece of equipment belongs to its type, so another type drops the choice and its quantities.
// With FCodEquip empty, IncluiEquip refuses the entry until equipment is chosen again.
void TfrmModBasico::cmbTpEquipChange()
{
    edtDsEquipamento->clear();
    edtQtEquipExist->clear();
    edtQtEquipUso->clear();
    rdgEquipWux->DefineItemIndex(0);
    FCodEquip.clear();
}

// ---- Waste ------------------------------------------------------------------------

bool TfrmModBasico::AdicionaNoRejeito(const TRejeito &Registro, bool Altera)
{
    return AdicionaNo(vstRejeitos, Registro, Altera);
}

bool TfrmModBasico::ItemUnicoRejeito(const TRejeito &Registro, bool Altera)
{
    // The waste code alone is the key, so each kind can stand in the list once.
    return ItemUnico(vstRejeitos, Registro, Altera, [](const TRejeito &r) { return r.codrejeito; });
}

bool TfrmModBasico::IncluiRejeito(bool Altera)
{
    // The combo is the whole entry here, so this one check covers both the code and the
    // description taken from it.
    if (!TextoNoCombo(cmbRejeitos)) {
        Atencao(QStringLiteral("Rejeito inválido."));
        return false;
    }
    TRejeito r;
    r.codrejeito = CodigoCombo(cmbRejeitos);
    r.DescricaoRejeito = cmbRejeitos->currentText();
    r.usuario = FUsuario;
    return Acrescenta(
        *this, vstRejeitos, r, Altera, [this](const TRejeito &x, bool a) { return ItemUnicoRejeito(x, a); },
        [this](const TRejeito &x, bool a) { return AdicionaNoRejeito(x, a); });
}

void TfrmModBasico::btnIncluiRejeitoClick()
{
    InterrompeAlteracao();
    IncluiRejeito(false);
}

void TfrmModBasico::btnAlteraRejClick()
{
    // Only the text is put back; the code is read again from the combo when the entry is stored.
    AlteraItemLista<TRejeito>(
        *this, vstRejeitos, 1001140, [this](const TRejeito &r) { cmbRejeitos->setCurrentText(r.DescricaoRejeito); },
        [this](bool altera) { IncluiRejeito(altera); });
}

void TfrmModBasico::btnExcluiRejeitoClick() { ExcluiItensMarcados(vstRejeitos); }

// ---- Beds ---------------------------------------------------------------------------

bool TfrmModBasico::AdicionaNoLeito(const TLeito &Registro, bool Altera)
{
    return AdicionaNo(vstLeitos, Registro, Altera);
}

bool TfrmModBasico::ItemUnicoLeito(const TLeito &Registro, bool Altera)
{
    // The bed code alone is compared, so a bed cannot be listed twice with different counts.
    return ItemUnico(vstLeitos, Registro, Altera, [](const TLeito &r) { return r.cod_leito; });
}

// Beds 64 and 65 are refused for a new entry only. An alter of 64 may still be stored, while 65 is
// stopped earlier, when btnAlteraLeitosClick tries to load it.
bool TfrmModBasico::IncluiLeito(bool Altera)
{
    const int existentes = InteiroOuZero(edtQtLeitosExist->text());
    const int wux = InteiroOuZero(edtQtLeitosWux->text());
    // This is the type of the establishment, not of the bed: bed 84 is accepted only where it is
    // "70".
    const QString tipo = CodigoCombo(cmbTpUnidade);
    // The bed rules below compare code and description together, so the text must match in full;
    // trimming removes only the blanks around it.
    const QString leito = edtDsLeito->text().trimmed();
    // The order of the quantity checks picks the message: 0 and 0 is told to be above zero, 0
    // existing with 2 WUX is told that WUX exceeds the existing beds, and 5 with 2 passes.
    QString falha;
    if (!TextoNoCombo(cmbTpLeitos))
        falha = QStringLiteral("Tipo de leito não informado.");
    else if (FCodLeito.isEmpty())
        falha = QStringLiteral("Leito não informado.");
    else if (existentes < 0 || wux < 0)
        falha = QStringLiteral("Quantidades inválidas.");
    else if (existentes == 0 && wux == 0)
        falha = QStringLiteral("Quantidade de leitos deve ser maior que zero.");
    else if (existentes < wux)
        falha = QStringLiteral("Quantidade de leitos WUX não pode ser maior que quantidade de leitos existentes.");
    else if (leito == QLatin1String("84-ACOLHIMENTO NOTURNO") && tipo != QLatin1String("70"))
        falha = QStringLiteral("Para cadastrar o leito \"84-ACOLHIMENTO NOTURNO\", o tipo do estabelecimento deve "
                               "ser \"70-CENTRO DE ATENCAO PSICOSSOCIAL\"");
    else if (!Altera && (leito == QLatin1String("64-UNIDADE INTERMEDIARIA") ||
                         leito == QLatin1String("65-UNIDADE INTERMEDIARIA NEONATAL")))
        falha = QStringLiteral("Atenção : Não é mais permitido a inclusão dos leitos \"64-UNIDADE INTERMEDIARIA\" e "
                               "\"65-UNIDADE INTERMEDIARIA NEONATAL\".");
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }
    TLeito r;
    r.cod_leito = FCodLeito;
    r.codtpleito = CodigoCombo(cmbTpLeitos);
    r.DescricaoLeito = edtDsLeito->text();
    r.DescricaoTipoLeito = cmbTpLeitos->currentText();
    r.qtde_exist = QString::number(existentes);
    r.qtde_wux = QString::number(wux);
    r.usuario = FUsuario;
    const bool incluido = Acrescenta(
        *this, vstLeitos, r, Altera, [this](const TLeito &x, bool a) { return ItemUnicoLeito(x, a); },
        [this](const TLeito &x, bool a) { return AdicionaNoLeito(x, a); });
    // The totals depend on the list, so they are computed again only when the list really changed.
    if (incluido)
        TotalizaLeitos();
    return incluido;
}

void TfrmModBasico::btnIncluiLeitoClick()
{
    InterrompeAlteracao();
    IncluiLeito(false);
}

void TfrmModBasico::btnAlteraLeitosClick()
{
    AlteraItemLista<TLeito>(
        *this, vstLeitos, 1001230,
        [this](const TLeito &r) {
            // Stopped before any field is written, so the entry keeps its contents. This fill
            // function returns no value, so it gives up by throwing, where the address list
            // returns false.
            if (r.cod_leito == QLatin1String("65")) {
                Atencao(QStringLiteral("Não é mais permitido a alteração do leito \"65-UNIDADE INTERMEDIARIA "
                                       "NEONATAL\"."));
                throw SemAlteracao();
            }
            FCodLeito = r.cod_leito;
            cmbTpLeitos->setCurrentText(r.DescricaoTipoLeito);
            edtDsLeito->setText(r.DescricaoLeito);
            edtQtLeitosExist->setText(r.qtde_exist);
            edtQtLeitosWux->setText(r.qtde_wux);
            // The WUX count is closed for kinds that have none and opened again for the others, so
            // the state left by the previously loaded bed does not carry over.
            edtQtLeitosWux->setEnabled(!LeitoSemWux(r.cod_leito));
        },
        [this](bool altera) { IncluiLeito(altera); });
}

void TfrmModBasico::btnExcluiLeitoClick()
{
    ExcluiItensMarcados(vstLeitos);
    // Runs after a declined deletion too; the list is then unchanged and the totals are computed
    // from the same rows.
    TotalizaLeitos();
}

// The chosen bed belongs to the old type. Emptying FCodLeito makes IncluiLeito refuse the entry
// until a bed is chosen under the new one.
void TfrmModBasico::cmbTpLeitosChange()
{
    edtQtLeitosExist->clear();
    edtQtLeitosWux->clear();
    edtDsLeito->clear();
    FCodLeito.clear();
}

// ---- Cooperatives ---------------------------------------------------------------------

bool TfrmModBasico::AdicionaNoCoop(const TCooperativa &Registro, bool Altera)
{
    return AdicionaNo(vstCooperativas, Registro, Altera);
}

bool TfrmModBasico::ItemUnicoCoop(const TCooperativa &Registro, bool Altera)
{
    // The key is the pair: one cooperative may appear several times with different CBO codes, but
    // not twice with the same one.
    return ItemUnico(vstCooperativas, Registro, Altera,
                     [](const TCooperativa &r) { return QStringList{r.coop_id, r.cbo}; });
}

bool TfrmModBasico::IncluiCoop(bool Altera)
{
    // The own-establishment test runs last and overwrites an earlier text: with its own number and
    // no CBO, the user reads about the number, not the CBO.
    QString falha;
    if (FVolkCoop.isEmpty())
        falha = QStringLiteral("Cooperativa não informada.");
    else if (FCboCoop.isEmpty())
        falha = QStringLiteral("CBO inválido.");
    // The establishment itself is never its own cooperative, whatever the
    // other checks said.
    if (!FVolkCoop.isEmpty() && FVolkCoop == edtNoVolk->text().trimmed())
        falha = QStringLiteral("Você não pode incluir o próprio estabelecimento como cooperativa !");
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }
    TCooperativa r;
    // The codes come from the form's fields, not from the visible texts, which serve only as
    // descriptions in the list.
    r.coop_id = FVolkCoop;
    r.cbo = FCboCoop;
    r.NomeCooperativa = edtDsCooperativa->text();
    r.DescricaoCbo = edtCboCoop->text();
    r.usuario = FUsuario;
    return Acrescenta(
        *this, vstCooperativas, r, Altera, [this](const TCooperativa &x, bool a) { return ItemUnicoCoop(x, a); },
        [this](const TCooperativa &x, bool a) { return AdicionaNoCoop(x, a); });
}

void TfrmModBasico::btnIncluiCoopClick()
{
    InterrompeAlteracao();
    IncluiCoop(false);
}

void TfrmModBasico::btnAlteraCoopClick()
{
    AlteraItemLista<TCooperativa>(
        *this, vstCooperativas, 1001470,
        [this](const TCooperativa &r) {
            // Both codes must be restored with the texts: IncluiCoop checks and stores these
            // fields, and would refuse the entry if they were empty.
            FVolkCoop = r.coop_id;
            FCboCoop = r.cbo;
            edtDsCooperativa->setText(r.NomeCooperativa);
            edtCboCoop->setText(r.DescricaoCbo);
        },
        [this](bool altera) { IncluiCoop(altera); });
}

void TfrmModBasico::btnExcluiCoopClick() { ExcluiItensMarcados(vstCooperativas); }
