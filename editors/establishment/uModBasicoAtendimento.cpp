// The levels of care and the services the establishment provides, and the
// hook of every handler of this area (goals, sub-type, incentives and
// complementary addresses included).
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDmConsultas.h"
#include "uModBasicoListas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

// The texts of a combo's items.
bool EhItemCombo(const QComboBox *combo)
{
    // The test goes by the shown text, so a typed text passes only when it equals an item in full,
    // case included. An empty text fails unless the combo holds an empty item.
    const QString texto = combo->currentText();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == texto)
            return true;
    return false;
}

// The position of the combo's text among its items (-1 when none).
int PosicaoCombo(const QComboBox *combo)
{
    // The index is searched from the text and not taken from currentIndex(), because typing or
    // setEditText changes the text without selecting an item. With two equal items the first one
    // wins.
    const QString texto = combo->currentText();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == texto)
            return i;
    return -1;
}

// Two levels of care count as the same when programme code and management agree; type and
// description stay out of the key. Programme "05" can thus be listed once with ind_EstMun "1" and
// once with "2".
QStringList ChaveNivelAtencao(const TGestao &r)
{
    return {r.cod_prog, r.ind_EstMun};
}

// A service may appear once for each cod_conven; the descriptions and the user play no part in the
// comparison.
QStringList ChaveAtendPrest(const TAtendimentoPrestado &r)
{
    return {r.codatprest, r.cod_conven};
}

} // namespace

// Run this once per form, after its controls exist: Qt does not recognise repeated connections to
// a lambda, so a second run would make each click act twice.
void TfrmModBasico::LigaEventosAtendimento()
{
    // Levels of care and services provided.
    connect(btnIncluiNivAt, &QPushButton::clicked, this, [this] { btnIncluiNivAtClick(); });
    connect(btnAlteraNivAt, &QPushButton::clicked, this, [this] { btnAlteraNivAtClick(); });
    connect(btnExcluiNivAt, &QPushButton::clicked, this, [this] { btnExcluiNivAtClick(); });
    connect(rdgTpNivelAtencao, &TRadioGroup::Click, this, [this] { rdgTpNivelAtencaoClick(); });
    connect(btnIncluiAtPrest, &QPushButton::clicked, this, [this] { btnIncluiAtPrestClick(); });
    connect(btnAlteraAtPrest, &QPushButton::clicked, this, [this] { btnAlteraAtPrestClick(); });
    connect(btnExcluiAtPrest, &QPushButton::clicked, this, [this] { btnExcluiAtPrestClick(); });
    // The combo must be editable by now, as lineEdit() is null otherwise. textEdited reports only
    // the user's typing, so the setText below does not call this handler again.
    connect(cmbAtividadeNivelAtencao->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) {
        // The activity is typed in upper case.
        if (t != t.toUpper()) {
            QLineEdit *e = cmbAtividadeNivelAtencao->lineEdit();
            // setText sends the cursor to the end; without putting it back, a letter typed in the
            // middle of the text would throw the user out of place.
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });

    // Goals and non-network incentives.
    connect(btnIncluiGestaoMetas, &QPushButton::clicked, this, [this] { btnIncluiGestaoMetasClick(); });
    connect(btnAlteraGestaoMetas, &QPushButton::clicked, this, [this] { btnAlteraGestaoMetasClick(); });
    connect(btnExcluiGestaoMetas, &QPushButton::clicked, this, [this] { btnExcluiGestaoMetasClick(); });
    connect(btnIncluiIncentivos, &QPushButton::clicked, this, [this] { btnIncluiIncentivosClick(); });
    connect(btnAlteraIncentivos, &QPushButton::clicked, this, [this] { btnAlteraIncentivosClick(); });
    connect(btnExcluiIncentivos, &QPushButton::clicked, this, [this] { btnExcluiIncentivosClick(); });
    // Competences are shown as MM/AAAA; an empty one reads "/".
    for (QLineEdit *e : {EdtCmptInicialGestaoMetas, EdtCmptFinalGestaoMetas, edtCmptIniIncentivos, edtCmptFinIncentivos})
        DefineMascara(e, QStringLiteral("!99/9999;1;_"));
    // A federal goal or incentive keeps its box as it is.
    if (auto *m = ModeloItens<TGestaoMetas>(vstGestaoMetas))
        m->DefinePodeMarcar([](const TGestaoMetas &r) { return r.tp_gestao != QLatin1String("1"); });
    for (QTreeView *t : {vstIncentivos_NaoRedes, vstIncentivos_Redes})
        if (auto *m = ModeloItens<TIncentivos>(t))
            m->DefinePodeMarcar([](const TIncentivos &r) { return r.tp_IntegraWux != QLatin1String("1"); });

    // The sub-type follows the two combos; its node is created checked, so
    // that the next change removes it.
    connect(cmbTpUnidade, &QComboBox::activated, this, [this] { cmbTpUnidadeChange(); });
    connect(cmbSubTipoUnidade, &QComboBox::activated, this, [this] { cmbSubTipoUnidadeChange(); });
    if (TArvoreItens *a = ArvoreItens(vstSubTipoUnidade))
        connect(a->Modelo(), &QAbstractItemModel::rowsInserted, this, [a](const QModelIndex &, int primeiro, int ultimo) {
            // rowsInserted gives both ends of the range inclusive, so a single new row arrives
            // with primeiro equal to ultimo and still needs one pass.
            for (int no = primeiro; no <= ultimo; ++no)
                a->DefineMarcado(no, true);
        });

    // Complementary addresses.
    connect(btnIncluiEndComp, &QPushButton::clicked, this, [this] { btnIncluiEndCompClick(); });
    connect(btnAlteraEndComp, &QPushButton::clicked, this, [this] { btnAlteraEndCompClick(); });
    connect(btnReativarEndereco, &QPushButton::clicked, this, [this] { btnReativarEnderecoClick(); });
    for (QLineEdit *e : {edtDtAtivacao_EndComp, edtDtDesativacao_EndComp})
        DefineMascara(e, QStringLiteral("!99/99/9999;1;_"));
    btnReativarEndereco->setVisible(false);
    gpbDtDesat_EndComp->setVisible(false);
}

// ---------------------------------------------------------------------------
// Levels of care

void TfrmModBasico::CarregaAtividadesNivelAtencao(bool Recarrega)
{
    // FListaProgramas is refilled for the type chosen in the radio group, and stays empty when
    // none is chosen. The combo is built from it in the same order, which lets IncluiNivelAtencao
    // use a combo position as an index into this list.
    FListaProgramas.clear();
    const int tipo = rdgTpNivelAtencao->ItemIndex();
    if ((tipo == 0 || tipo == 1) && dmConsultas)
        dmConsultas->CarregaListaProgramas(QString(), tipo == 0 ? QStringLiteral("1") : QStringLiteral("2"),
                                           FListaProgramas);
    // Without Recarrega only the list is renewed; the combo keeps the text that IncluiNivelAtencao
    // is about to read.
    if (!Recarrega)
        return;
    cmbAtividadeNivelAtencao->clear();
    // An entry holds one character for the type, two for the code and then the description:
    // "205MEDIA COMPLEXIDADE" is shown as "05-MEDIA COMPLEXIDADE".
    for (const QString &p : FListaProgramas)
        cmbAtividadeNivelAtencao->addItem(p.mid(1, 2) + u'-' + p.mid(3));
    // Adding items to an empty combo can select the first one; this leaves the activity blank
    // until the user picks it.
    cmbAtividadeNivelAtencao->setCurrentIndex(-1);
}

// Serves both adding and changing. The first failed check is reported and ends the routine with
// the fields as typed; they are cleared only after the record is in the tree.
void TfrmModBasico::IncluiNivelAtencao(bool Altera)
{
    CarregaAtividadesNivelAtencao(false);
    const int pos = PosicaoCombo(cmbAtividadeNivelAtencao);
    QString falha;
    if (pos < 0)
        falha = QStringLiteral("Atividade não informada.");
    else if (rdgTpNivelAtencao->ItemIndex() < 0)
        falha = QStringLiteral("Tipo Ambulatorial / Hospitalar não informado.");
    else if (rdgGestaoNivelAtencao->ItemIndex() < 0)
        falha = QStringLiteral("Tipo de Gestão não informado.");
    if (!falha.isEmpty()) {
        Atencao(falha);
        return;
    }
    TGestao r;
    // The combo shows no type, so the full entry is taken back from the list by position and cut
    // at the same places as when the combo was filled.
    const QString programa = FListaProgramas.value(pos);
    r.cod_prog = programa.mid(1, 2);
    r.descricao = programa.mid(3);
    // An index of -1 was refused above, so anything other than 1 here is the first option, stored
    // as "1".
    r.ind_EstMun = rdgGestaoNivelAtencao->ItemIndex() == 1 ? QStringLiteral("2") : QStringLiteral("1");
    r.tp_prog = rdgTpNivelAtencao->ItemIndex() == 1 ? QStringLiteral("2") : QStringLiteral("1");
    r.usuario = FUsuario;
    r.Inalterado = false;
    // Only the hospital type is barred from code "03"; the same code under the ambulatory type
    // goes through. The rule also holds when an existing record is changed.
    if (r.tp_prog == QLatin1String("2") && r.cod_prog == QLatin1String("03")) {
        Atencao(QStringLiteral("Inclusão da informação \"03-INTERNAÇÃO\" não é mais permitida, favor informar "
                               "\"05-MEDIA COMPLEXIDADE\" ou \"06-ALTA COMPLEXIDADE\"."));
        return;
    }
    if (!ItemUnicoNivelAtencao(r, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return;
    }
    AdicionaNoNivelAtencao(r, Altera);
    MarcaListaAlterada(vstNivelAtencao);
    LimpaCamposItens();
}

bool TfrmModBasico::ItemUnicoNivelAtencao(const TGestao &Registro, bool Altera)
{
    return ItemUnico(vstNivelAtencao, Registro, Altera, ChaveNivelAtencao);
}

void TfrmModBasico::AdicionaNoNivelAtencao(const TGestao &Registro, bool Altera)
{
    AdicionaNo(vstNivelAtencao, Registro, Altera);
}

void TfrmModBasico::btnIncluiNivAtClick()
{
    InterrompeAlteracao();
    IncluiNivelAtencao(false);
}

void TfrmModBasico::btnAlteraNivAtClick()
{
    // The first lambda fills the fields from the record and answers whether it could; the second
    // stores through IncluiNivelAtencao, so a change meets the same checks as an addition.
    AlteraItemListaSe<TGestao>(
        *this, vstNivelAtencao, 1001030,
        [this](const TGestao &r) {
            // Only a programme code that names one programme tells its type.
            if (dmConsultas)
                dmConsultas->CarregaListaProgramas(r.cod_prog, QString(), FListaProgramas);
            // Leaving here keeps the radio groups and the combo untouched, and first() below needs
            // a list that is not empty.
            if (FListaProgramas.size() != 1)
                return false;
            const QChar tipo = FListaProgramas.first().at(0);
            rdgTpNivelAtencao->DefineItemIndex(tipo == u'1' ? 0 : tipo == u'2' ? 1 : -1);
            rdgGestaoNivelAtencao->DefineItemIndex(r.ind_EstMun == QLatin1String("1")   ? 0
                                                   : r.ind_EstMun == QLatin1String("2") ? 1
                                                                                        : -1);
            // The order matters: the reload reads the type set just above, replaces the one-entry
            // list with all programmes of that type, and blanks the combo, so the text can only be
            // set afterwards.
            CarregaAtividadesNivelAtencao(true);
            // The text must match an item exactly, since PosicaoCombo looks it up again on
            // storing; otherwise the activity is reported as missing.
            cmbAtividadeNivelAtencao->setEditText(r.cod_prog + u'-' + r.descricao);
            return true;
        },
        [this](bool altera) { IncluiNivelAtencao(altera); });
}

void TfrmModBasico::btnExcluiNivAtClick()
{
    ExcluiItensMarcados(vstNivelAtencao);
}

void TfrmModBasico::rdgTpNivelAtencaoClick()
{
    // Changing the type also drops the chosen activity, so one from the other type cannot remain
    // in the combo.
    CarregaAtividadesNivelAtencao(true);
}

// ---------------------------------------------------------------------------
// Services provided

void TfrmModBasico::IncluiAtendPrest(bool Altera)
{
    // Both combos must show one of their own items before codes and descriptions are read from
    // them; a free text is refused.
    QString falha;
    if (!EhItemCombo(cmbAtendPrest))
        falha = QStringLiteral("Atendimento prestado não informado ou inválido.");
    else if (!EhItemCombo(cmbConvenios))
        falha = QStringLiteral("Convênio não informado ou inválido.");
    if (!falha.isEmpty()) {
        Atencao(falha);
        return;
    }
    TAtendimentoPrestado r;
    r.codatprest = CodigoCombo(cmbAtendPrest);
    r.cod_conven = CodigoCombo(cmbConvenios);
    // The combos show the code and a separator before the text.
    r.dsAtPrest = cmbAtendPrest->currentText().mid(3);
    // The cut at 3 relies on codes of two characters: "01-ABC" gives "ABC".
    r.dsConvenio = cmbConvenios->currentText().mid(3);
    r.usuario = FUsuario;
    r.Inalterado = false;
    // The check comes before the tree is touched, so a refused duplicate leaves the list unmarked
    // and the fields filled for correction.
    if (!ItemUnicoAtendPrest(r, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return;
    }
    AdicionaNoAtendPrest(r, Altera);
    MarcaListaAlterada(vstAtendPrest);
    LimpaCamposItens();
}

bool TfrmModBasico::ItemUnicoAtendPrest(const TAtendimentoPrestado &Registro, bool Altera)
{
    return ItemUnico(vstAtendPrest, Registro, Altera, ChaveAtendPrest);
}

void TfrmModBasico::AdicionaNoAtendPrest(const TAtendimentoPrestado &Registro, bool Altera)
{
    AdicionaNo(vstAtendPrest, Registro, Altera);
}

void TfrmModBasico::btnIncluiAtPrestClick()
{
    InterrompeAlteracao();
    IncluiAtendPrest(false);
}

void TfrmModBasico::btnAlteraAtPrestClick()
{
    AlteraItemLista<TAtendimentoPrestado>(
        *this, vstAtendPrest, 1001040,
        [this](const TAtendimentoPrestado &r) {
            for (const auto &[combo, codigo] :
                 {std::pair<QComboBox *, QString>{cmbAtendPrest, r.codatprest}, {cmbConvenios, r.cod_conven}}) {
                // Index and text are emptied first so that PosicionaCombo does not start from the
                // choice of an earlier entry.
                combo->setCurrentIndex(-1);
                combo->setEditText(QString());
                PosicionaCombo(combo, codigo);
            }
        },
        [this](bool altera) { IncluiAtendPrest(altera); });
}

void TfrmModBasico::btnExcluiAtPrestClick()
{
    ExcluiItensMarcados(vstAtendPrest);
}
