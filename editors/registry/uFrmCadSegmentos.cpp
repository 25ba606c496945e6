/*
 * Two data-entry forms, one for territorial segments and one for the areas inside them, each keyed
 * by municipality plus a zero-padded code. Both run on the hooks of TfrmPadrao: a hook prepares
 * the edits for the operation, CarregaRegistro fills them from the chosen row, ValidaRegistro
 * checks them and GravaRegistro builds the record from them. OperacaoAtual() steers the shared
 * paths, with 1 for including, 2 for changing and 3 for deleting. FSegmento and FArea hold the
 * last loaded record and must be reset before an inclusion, because saving starts from a copy of
 * them.
 */
#include "uFrmCadSegmentos.h"

#include "uComponentes.h"
#include "uDlgSelVar.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFormularios.h"
#include "uRlTerritorio.h"
#include "uTransfSegmentoEquipe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Names both the tag of the segment form and the query that the area form opens in the selection
// dialog, so the two must stay equal.
constexpr int kTagSegmentos = 1001370;
constexpr int kTagMunicipios = 1001110;

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// The parent owns the edit, so callers never delete it. A tamanho of 0 keeps Qt's default limit,
// which suits the municipality names that are only displayed.
QLineEdit *NovoEdit(QWidget *pai, const char *nome, int tamanho, bool somenteLeitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    e->setReadOnly(somenteLeitura);
    return e;
}

// toLongLong alone accepts a sign and surrounding blanks. "-1" would parse and also fill a width
// of 2, so signs and blanks are refused separately. Empty text and numbers too large for 64 bits
// fail the conversion itself.
bool Inteiro(const QString &texto)
{
    bool ok = false;
    texto.toLongLong(&ok);
    return ok && !texto.contains(QLatin1Char('+')) && !texto.contains(QLatin1Char('-'))
        && !texto.contains(QLatin1Char(' '));
}

// The code typed for a segment or an area: given, whole digits, of its
// width and, when including, not yet in the municipality (`existe`). Says
// what is wrong and puts the focus on the edit.
bool CodigoValido(TfrmPadrao *form, QLineEdit *edit, const QString &nome, int largura, bool incluindo,
                  const std::function<bool(const QString &)> &existe)
{
    // The tests run from cheapest to dearest and the first failure gives the message. `existe` is
    // reached only for a code that is already well formed, so a lookup never runs with a blank or
    // partial code.
    const QString codigo = edit->text().trimmed();
    QString erro;
    if (codigo.isEmpty())
        erro = QStringLiteral("Código %1 não informado.").arg(nome);
    else if (!Inteiro(codigo))
        erro = QStringLiteral("Código %1 inválido.").arg(nome);
    else if (codigo.size() != largura)
        erro = QStringLiteral("Código %1 deve possuir %2 caracteres.").arg(nome).arg(largura);
    else if (incluindo && existe(codigo))
        erro = QStringLiteral("Código %1 já cadastrado para esse município.").arg(nome);
    if (erro.isEmpty())
        return true;
    form->MensagemPadrao(3, kAtencao + erro);
    DefineFoco(edit);
    return false;
}

} // namespace

// Pads a numeric code with zeros to its width: with width 2, "7" becomes "07" and "007" also
// becomes "07", since the number is rebuilt first. A longer value such as "123" is not cut, and
// text that is not a number comes back unchanged, so CodigoValido can still report either one.
QString CompletaCodigo(const QString &codigo, int largura)
{
    if (codigo.isEmpty() || !Inteiro(codigo))
        return codigo;
    return QString::number(codigo.toLongLong()).rightJustified(largura, QLatin1Char('0'));
}

// Each comma becomes one blank, so the length stays the same and an edit's maximum length still
// holds.
QString TrocaVirgulas(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    return t;
}

namespace {

// The description of a segment or an area, its commas made blanks: not
// blank, or the message and the focus on the edit.
bool DescricaoValida(TfrmPadrao *form, QLineEdit *edit, const QString &mensagem)
{
    // Commas go before the blank test, so a description made only of commas counts as not given.
    // The edit keeps the changed text, and the user sees what will be stored.
    edit->setText(TrocaVirgulas(edit->text()));
    if (!edit->text().trimmed().isEmpty())
        return true;
    form->MensagemPadrao(3, kAtencao + mensagem);
    DefineFoco(edit);
    return false;
}

} // namespace

// ---- Segments -------------------------------------------------------------------------

TfrmCadSegmentos::TfrmCadSegmentos(QWidget *parent) : TfrmPadrao(parent)
{
    setObjectName(QStringLiteral("frmCadSegmentos"));
    setWindowTitle(QStringLiteral("ZARVO - Cadastro de Segmentos Territoriais"));
    DefineTag(kTagSegmentos);
    paInfoConsist->setVisible(false);
    // The user is read once, when the form is built, and is stamped on every record saved from it.
    if (dmMain)
        FUsuario = dmMain->RetornaUsuario();
    toolBtnAux1->setText(QStringLiteral("Transferência"));
    toolBtnAux1->setVisible(true);
    connect(toolBtnAux1, &QToolButton::clicked, this, [this] { toolBtnAux1Click(); });
    connect(suiBtnVisRl, &QToolButton::clicked, this, [this] { suiBtnVisRlClick(); });

    auto *layout = new QVBoxLayout(paCliente);
    paSegmento = new QGroupBox(paCliente);
    paSegmento->setObjectName(QStringLiteral("paSegmento"));
    auto *campos = new QFormLayout(paSegmento);
    edtCodMun = NovoEdit(paSegmento, "edtCodMun", 6);
    btnPesqMun = new QPushButton(QStringLiteral("Pesquisar"), paSegmento);
    btnPesqMun->setObjectName(QStringLiteral("btnPesqMun"));
    edtNmMunicipio = NovoEdit(paSegmento, "edtNmMunicipio", 0, true);
    auto *linhaMun = new QHBoxLayout;
    linhaMun->addWidget(edtCodMun);
    linhaMun->addWidget(btnPesqMun);
    linhaMun->addWidget(edtNmMunicipio, 1);
    campos->addRow(QStringLiteral("Cód. IBGE Município"), linhaMun);
    edtCdSegmento = NovoEdit(paSegmento, "edtCdSegmento", 2);
    campos->addRow(QStringLiteral("Cód. Segmento"), edtCdSegmento);
    edtDsSegmento = NovoEdit(paSegmento, "edtDsSegmento", 30);
    DefineMaiusculas(edtDsSegmento);
    campos->addRow(QStringLiteral("Descrição"), edtDsSegmento);
    auto *grpTipo = new QGroupBox(QStringLiteral("Tipo do Segmento"), paSegmento);
    grpTipo->setObjectName(QStringLiteral("grpTipoSegmento"));
    auto *tipos = new QHBoxLayout(grpTipo);
    rdbUrbano = new QRadioButton(QStringLiteral("01 - Urbano"), grpTipo);
    rdbUrbano->setObjectName(QStringLiteral("rdbUrbano"));
    rdbRural = new QRadioButton(QStringLiteral("02 - Rural"), grpTipo);
    rdbRural->setObjectName(QStringLiteral("rdbRural"));
    rdbUrbano->setChecked(true);
    tipos->addWidget(rdbUrbano);
    tipos->addWidget(rdbRural);
    campos->addRow(grpTipo);
    layout->addWidget(paSegmento);
    layout->addStretch(1);

    connect(btnPesqMun, &QPushButton::clicked, this, [this] { btnPesqMunClick(); });
    // Typing in the municipality code forgets the name found before.
    connect(edtCodMun, &QLineEdit::textEdited, this, [this] { edtNmMunicipio->clear(); });
    // editingFinished comes when the edit loses focus or Return is pressed, so the code is padded
    // after typing ends and not at each key. The handler's setText does not raise this signal
    // again.
    connect(edtCdSegmento, &QLineEdit::editingFinished, this, [this] { edtCdSegmentoExit(); });
    // The fields stay locked until IncluiRegistro or AlteraRegistro opens them.
    paSegmento->setEnabled(false);
}

TfrmCadSegmentos::~TfrmCadSegmentos() = default;

void TfrmCadSegmentos::FormShow()
{
    TfrmPadrao::FormShow();
    paSegmento->setEnabled(false);
    // Municipal managers keep their segments in their own municipality.
    QString tipo;
    if (dmConsultas)
        dmConsultas->RetornaTipoGestor(tipo);
    // Worked out again at each showing. Without dmConsultas the type stays empty, which matches
    // none of the three values, and the municipality is left free.
    FMunicipioFixo = tipo == QLatin1String("3") || tipo == QLatin1String("7") || tipo == QLatin1String("0");
}

void TfrmCadSegmentos::HabilitaMunicipio(bool habilita)
{
    edtCodMun->setEnabled(habilita);
    btnPesqMun->setEnabled(habilita);
    edtNmMunicipio->setEnabled(habilita);
}

void TfrmCadSegmentos::IncluiRegistro()
{
    TfrmPadrao::IncluiRegistro();
    // GravaRegistro copies FSegmento and overwrites only the fields shown here, so a record loaded
    // earlier would otherwise pass its remaining values on to the new one.
    FSegmento = TSegmento();
    paSegmento->setEnabled(true);
    // An earlier change may have left the code edit disabled, and enabling the group does not undo
    // that.
    edtCdSegmento->setEnabled(true);
    // With a fixed municipality the code and name are filled in and locked, and typing starts at
    // the segment code. Otherwise typing starts at the municipality.
    if (FMunicipioFixo && dmConsultas) {
        QString codMun, nome;
        dmConsultas->RetornaMunicipioGestor(codMun);
        dmConsultas->BuscaNomeMunicipio(codMun, nome);
        edtCodMun->setText(codMun);
        edtNmMunicipio->setText(nome);
        HabilitaMunicipio(false);
        DefineFoco(edtCdSegmento);
    } else {
        HabilitaMunicipio(true);
        DefineFoco(edtCodMun);
    }
    rdbUrbano->setChecked(true);
}

void TfrmCadSegmentos::btnPesqMunClick()
{
    if (!frmDlgSelVar)
        return;
    frmDlgSelVar->PreparaConsulta(kTagMunicipios);
    if (frmDlgSelVar->exec() != mrOk)
        return;
    QString codigo, nome;
    frmDlgSelVar->CodigoSelecionado(codigo);
    frmDlgSelVar->NomeSelecionado(nome);
    if (codigo.isEmpty())
        return;
    // setText does not emit textEdited, so filling the code here does not trigger the handler that
    // clears the name.
    edtCodMun->setText(codigo);
    edtNmMunicipio->setText(nome);
    DefineFoco(edtCdSegmento);
}

void TfrmCadSegmentos::edtCdSegmentoExit()
{
    edtCdSegmento->setText(CompletaCodigo(edtCdSegmento->text().trimmed(), 2));
}

void TfrmCadSegmentos::ConsultaRegistro()
{
    TfrmPadrao::ConsultaRegistro();
    paSegmento->setEnabled(false);
}

void TfrmCadSegmentos::AlteraRegistro()
{
    TfrmPadrao::AlteraRegistro();
    // The base step may end without the form being in change mode, and then the fields must stay
    // locked.
    if (OperacaoAtual() != 2)
        return;
    // An empty code means that no segment is loaded, so the change just begun is ended at once.
    if (edtCdSegmento->text().trimmed().isEmpty()) {
        FinalizaOperacao();
        return;
    }
    paSegmento->setEnabled(true);
    // Municipality and code form the key and are locked, which leaves the description and the type
    // open to change.
    HabilitaMunicipio(false);
    edtCdSegmento->setEnabled(false);
    DefineFoco(edtDsSegmento);
}

void TfrmCadSegmentos::ExcluiRegistro()
{
    TfrmPadrao::ExcluiRegistro();
    // Clearing waits until the base step is over, because GravaRegistro takes the key from these
    // edits and would find it empty.
    LimpaCampos();
    CancelaEdicao();
}

void TfrmCadSegmentos::CarregaRegistro()
{
    TfrmPadrao::CarregaRegistro();
    QString chave;
    RetiraChave(chave);
    if (!dmConsultas || !frmDlgSelVar)
        return;
    // The segment code repeats between municipalities, so the key alone is not enough. The
    // municipality comes from info1 of the row selected in the dialog.
    TInfoRl linha;
    frmDlgSelVar->PegaSelecao(Tag(), linha);
    TSegmento s;
    dmConsultas->CarregaSegmento(linha.info1, chave, s);
    // A blank code in the result means nothing was found; FSegmento and the edits are then not
    // touched here.
    if (s.cd_segmento.trimmed().isEmpty())
        return;
    FSegmento = s;
    edtCodMun->setText(s.cod_mun.trimmed());
    QString nome;
    dmConsultas->BuscaNomeMunicipio(s.cod_mun.trimmed(), nome);
    edtNmMunicipio->setText(nome);
    edtCdSegmento->setText(s.cd_segmento.trimmed());
    edtDsSegmento->setText(s.ds_segmento.trimmed());
    // Any type other than "1", a blank one included, shows as rural, and saving then stores "2".
    if (s.tp_segmento.trimmed() == QLatin1String("1"))
        rdbUrbano->setChecked(true);
    else
        rdbRural->setChecked(true);
}

bool TfrmCadSegmentos::ValidaRegistro()
{
    const QString codMun = edtCodMun->text().trimmed();
    QString nome;
    // The name is looked up again from the typed code, since typing clears the one on screen. An
    // unknown code leaves `nome` empty and is refused, as is any code when dmConsultas is missing.
    if (!codMun.isEmpty() && dmConsultas)
        dmConsultas->BuscaNomeMunicipio(codMun, nome);
    if (codMun.isEmpty() || nome.isEmpty()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Código IBGE do município é inválido."));
        DefineFoco(edtCodMun);
        return false;
    }
    // A code is taken when loading it from this municipality gives back a record. The same code in
    // another municipality is no conflict, and a change skips the lookup because it would find the
    // record itself.
    const bool codigoValido = CodigoValido(this, edtCdSegmento, QStringLiteral("do segmento"), 2,
                                           OperacaoAtual() == 1, [&](const QString &codigo) {
                                               TSegmento existente;
                                               if (dmConsultas)
                                                   dmConsultas->CarregaSegmento(codMun, codigo, existente);
                                               return !existente.cd_segmento.trimmed().isEmpty();
                                           });
    if (!codigoValido)
        return false;
    return DescricaoValida(this, edtDsSegmento, QStringLiteral("Descrição do segmento não informada."));
}

bool TfrmCadSegmentos::GravaRegistro(bool)
{
    const QString codMun = edtCodMun->text().trimmed();
    const QString codigo = edtCdSegmento->text().trimmed();
    // A segment that has areas may not be deleted. The check comes before anything is written, and
    // returning false tells the caller that nothing was saved.
    if (OperacaoAtual() == 3 && dmConsultas && dmConsultas->ExisteAreaSegmento(codMun, codigo)) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Esse segmento não pode ser excluído pois já foi associado a "
                                                    "uma Área."));
        return false;
    }
    // Repeats the replacement made during validation, so the stored text has no commas even if
    // ValidaRegistro was not run first.
    edtDsSegmento->setText(TrocaVirgulas(edtDsSegmento->text()));
    // Starting from the loaded record keeps the values that have no edit on this form.
    TSegmento s = FSegmento;
    s.cod_mun = codMun;
    s.cd_segmento = codigo;
    s.ds_segmento = edtDsSegmento->text().trimmed();
    s.tp_segmento = rdbUrbano->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    s.usuario = FUsuario;
    // The operation number goes along with the record, so this one call serves inclusion, change
    // and deletion. A missing dmCadastros ends in the same error message as a failed save.
    if (dmCadastros && dmCadastros->GravaDadosSegmento(OperacaoAtual(), s)) {
        MensagemPadrao(1, QStringLiteral("Gravação efetuada."));
        return true;
    }
    MensagemPadrao(2, QStringLiteral("Erro ao gravar dados."));
    return false;
}

void TfrmCadSegmentos::suiBtnVisRlClick()
{
    ImprimeRlSegmentos();
}

void TfrmCadSegmentos::toolBtnAux1Click()
{
    // The window lives on the stack and exec() blocks until it closes, so it is destroyed on
    // return.
    TfrmTransfSegmentoEquipe janela(this);
    janela.exec();
}

// ---- Areas ----------------------------------------------------------------------------

TfrmCadAreas::TfrmCadAreas(QWidget *parent) : TfrmPadrao(parent)
{
    setObjectName(QStringLiteral("frmCadAreas"));
    setWindowTitle(QStringLiteral("ZARVO - Cadastro de Áreas"));
    DefineTag(1001410);
    paInfoConsist->setVisible(false);
    if (dmMain)
        FUsuario = dmMain->RetornaUsuario();
    connect(suiBtnVisRl, &QToolButton::clicked, this, [this] { suiBtnVisRlClick(); });

    auto *layout = new QVBoxLayout(paCliente);
    paArea = new QGroupBox(paCliente);
    paArea->setObjectName(QStringLiteral("paArea"));
    auto *campos = new QVBoxLayout(paArea);
    auto *grpSegmento = new QGroupBox(QStringLiteral("Segmento Territorial"), paArea);
    grpSegmento->setObjectName(QStringLiteral("grpSegmento"));
    auto *seg = new QFormLayout(grpSegmento);
    // Municipality and segment are read-only here. They are filled together from one selected
    // segment, which keeps the pair consistent.
    edtCodMun = NovoEdit(grpSegmento, "edtCodMun", 6, true);
    btnPesqSegmento = new QPushButton(QStringLiteral("Pesquisar"), grpSegmento);
    btnPesqSegmento->setObjectName(QStringLiteral("btnPesqSegmento"));
    edtNmMunicipio = NovoEdit(grpSegmento, "edtNmMunicipio", 0, true);
    auto *linhaMun = new QHBoxLayout;
    linhaMun->addWidget(edtCodMun);
    linhaMun->addWidget(edtNmMunicipio, 1);
    linhaMun->addWidget(btnPesqSegmento);
    seg->addRow(QStringLiteral("Cód. IBGE Município"), linhaMun);
    edtCdSegmento = NovoEdit(grpSegmento, "edtCdSegmento", 2, true);
    edtDsSegmento = NovoEdit(grpSegmento, "edtDsSegmento", 30, true);
    auto *linhaSeg = new QHBoxLayout;
    linhaSeg->addWidget(edtCdSegmento);
    linhaSeg->addWidget(edtDsSegmento, 1);
    seg->addRow(QStringLiteral("Segmento"), linhaSeg);
    campos->addWidget(grpSegmento);
    auto *area = new QFormLayout;
    edtCodArea = NovoEdit(paArea, "edtCodArea", 4);
    area->addRow(QStringLiteral("Cód. Área/Equipe"), edtCodArea);
    edtDsArea = NovoEdit(paArea, "edtDsArea", 30);
    DefineMaiusculas(edtDsArea);
    area->addRow(QStringLiteral("Nome da Área/Equipe"), edtDsArea);
    campos->addLayout(area);
    layout->addWidget(paArea);
    layout->addStretch(1);

    connect(btnPesqSegmento, &QPushButton::clicked, this, [this] { btnPesqSegmentoClick(); });
    connect(edtCodArea, &QLineEdit::editingFinished, this, [this] { edtCodAreaExit(); });
    paArea->setEnabled(false);
}

TfrmCadAreas::~TfrmCadAreas() = default;

void TfrmCadAreas::IncluiRegistro()
{
    TfrmPadrao::IncluiRegistro();
    // Drops the loaded record and the earlier key and name, so nothing of a previous area reaches
    // the new one.
    FArea = TArea();
    FCodMunAnterior.clear();
    FCodAreaAnterior.clear();
    FDsAreaAnterior.clear();
    paArea->setEnabled(true);
    edtCodArea->setEnabled(true);
    DefineFoco(btnPesqSegmento);
}

void TfrmCadAreas::btnPesqSegmentoClick()
{
    // An area that a team uses stays in its municipality.
    if (OperacaoAtual() == 2 && dmConsultas
        && dmConsultas->ExisteEquipeArea(edtCodMun->text().trimmed(), edtCodArea->text().trimmed())) {
        MensagemPadrao(3, kAtencao + QStringLiteral("O Município dessa Área não pode ser alterado pois essa área "
                                                    "já foi associada a uma Equipe."));
        return;
    }
    if (!frmDlgSelVar)
        return;
    frmDlgSelVar->PreparaConsulta(kTagSegmentos);
    if (frmDlgSelVar->exec() != mrOk)
        return;
    QString codigo, nome;
    frmDlgSelVar->CodigoSelecionado(codigo);
    frmDlgSelVar->NomeSelecionado(nome);
    if (codigo.isEmpty())
        return;
    // The dialog gives the segment's code and name directly, but its municipality comes from the
    // selected row: info1 holds the code and info2 the name.
    TInfoRl linha;
    frmDlgSelVar->PegaSelecao(kTagSegmentos, linha);
    edtCdSegmento->setText(codigo.trimmed());
    edtDsSegmento->setText(nome.trimmed());
    edtCodMun->setText(linha.info1.trimmed());
    edtNmMunicipio->setText(linha.info2.trimmed());
    DefineFoco(edtCodArea);
}

void TfrmCadAreas::edtCodAreaExit()
{
    edtCodArea->setText(CompletaCodigo(edtCodArea->text().trimmed(), 4));
}

void TfrmCadAreas::ConsultaRegistro()
{
    TfrmPadrao::ConsultaRegistro();
    paArea->setEnabled(false);
}

void TfrmCadAreas::AlteraRegistro()
{
    TfrmPadrao::AlteraRegistro();
    if (OperacaoAtual() != 2)
        return;
    if (edtCodArea->text().trimmed().isEmpty()) {
        FinalizaOperacao();
        return;
    }
    paArea->setEnabled(true);
    // The area code is locked, but the segment button stays active, so a change can still move the
    // area to another segment or municipality.
    edtCodArea->setEnabled(false);
    // Keeps the key and name as they were before editing. If the municipality is then switched,
    // the edits hold the new key and these fields are what still identifies the stored record.
    FCodMunAnterior = edtCodMun->text().trimmed();
    FCodAreaAnterior = edtCodArea->text().trimmed();
    FDsAreaAnterior = edtDsArea->text().trimmed();
    DefineFoco(edtDsArea);
}

void TfrmCadAreas::ExcluiRegistro()
{
    TfrmPadrao::ExcluiRegistro();
    LimpaCampos();
    CancelaEdicao();
}

void TfrmCadAreas::CarregaRegistro()
{
    TfrmPadrao::CarregaRegistro();
    QString chave;
    RetiraChave(chave);
    if (!dmConsultas || !frmDlgSelVar)
        return;
    TInfoRl linha;
    frmDlgSelVar->PegaSelecao(Tag(), linha);
    TArea a;
    dmConsultas->CarregaArea(linha.info1, chave, a);
    // A blank area code means nothing was found, and the current record and edits are left as they
    // are.
    if (a.cod_area.trimmed().isEmpty())
        return;
    FArea = a;
    edtCodArea->setText(a.cod_area.trimmed());
    edtDsArea->setText(a.ds_area.trimmed());
    edtCdSegmento->setText(a.cd_segmento.trimmed());
    QString dsSegmento;
    // The segment's description is looked up by municipality and segment code, while the
    // municipality's name is taken from the selected row.
    dmConsultas->BuscaDescricaoSegmento(a.cod_mun.trimmed(), a.cd_segmento.trimmed(), dsSegmento);
    edtDsSegmento->setText(dsSegmento.trimmed());
    edtCodMun->setText(a.cod_mun.trimmed());
    edtNmMunicipio->setText(linha.info2.trimmed());
}

bool TfrmCadAreas::ValidaRegistro()
{
    // Testing the segment also covers the municipality, because selecting a segment fills both.
    // Focus goes to the button since the edit cannot be typed in.
    if (edtCdSegmento->text().trimmed().isEmpty()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Segmento não informado."));
        DefineFoco(btnPesqSegmento);
        return false;
    }
    // The lookup uses the municipality of the segment now selected, so an area code must be new
    // only within that municipality.
    const bool codigoValido = CodigoValido(this, edtCodArea, QStringLiteral("da Área"), 4, OperacaoAtual() == 1,
                                           [&](const QString &codigo) {
                                               TArea existente;
                                               if (dmConsultas)
                                                   dmConsultas->CarregaArea(edtCodMun->text().trimmed(), codigo,
                                                                            existente);
                                               return !existente.cod_area.trimmed().isEmpty();
                                           });
    if (!codigoValido)
        return false;
    return DescricaoValida(this, edtDsArea, QStringLiteral("Descrição da Área não informada."));
}

bool TfrmCadAreas::GravaRegistro(bool)
{
    const QString codMun = edtCodMun->text().trimmed();
    const QString codigo = edtCodArea->text().trimmed();
    // One query serves two decisions below: refusing to delete an area that a team uses, and
    // telling the save that such an area was renamed.
    const bool usada = dmConsultas && dmConsultas->ExisteEquipeArea(codMun, codigo);
    if (OperacaoAtual() == 3 && usada) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Essa Área não pode ser excluída pois já foi associada a uma "
                                                    "Equipe."));
        return false;
    }
    edtDsArea->setText(TrocaVirgulas(edtDsArea->text()));
    TArea a = FArea;
    a.cod_mun = codMun;
    a.cod_area = codigo;
    a.cd_segmento = edtCdSegmento->text().trimmed();
    a.ds_area = edtDsArea->text().trimmed();
    a.usuario = FUsuario;
    // True only when changing an area in use whose name differs after trimming. "CENTRO" to
    // "CENTRO SUL" counts, and so does an old "A,B" saved untouched, because its comma is now a
    // blank. Changing just the segment does not.
    const bool renomeia = usada && OperacaoAtual() == 2 && a.ds_area != FDsAreaAnterior;
    // A change passes the key saved by AlteraRegistro, which may differ from the one in the edits.
    // Including and deleting have no separate earlier key, so both pairs are the same.
    const QString codMunAnterior = OperacaoAtual() == 2 ? FCodMunAnterior : codMun;
    const QString codAreaAnterior = OperacaoAtual() == 2 ? FCodAreaAnterior : codigo;
    if (dmCadastros && dmCadastros->GravaDadosArea(OperacaoAtual(), codMunAnterior, codAreaAnterior, renomeia, a)) {
        MensagemPadrao(1, QStringLiteral("Gravação efetuada"));
        // After an inclusion the save and cancel buttons are hidden and the operation is ended
        // here. A change or deletion returns with its operation still current.
        if (OperacaoAtual() == 1) {
            suiBtnGravar->setVisible(false);
            suiBtnCancelar->setVisible(false);
            FinalizaOperacao();
        }
        return true;
    }
    MensagemPadrao(2, QStringLiteral("Erro ao gravar dados"));
    return false;
}

void TfrmCadAreas::suiBtnVisRlClick()
{
    ImprimeRlAreas();
}
