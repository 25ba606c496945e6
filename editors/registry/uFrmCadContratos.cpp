/*
 * Edits the contracts that one management company holds with establishments, as rows of a list
 * kept in memory. Searching for a company fills its fields, loads its stored contracts into
 * vstHistoricoContratos and opens the instrument group, which is disabled until then. The buttons
 * of that group add, replace or remove rows after checking the fields, and Gravar hands the
 * resulting list to dmCadastros. Altering takes two clicks on the same button, with FAlterando
 * telling them apart and FUnidadeId and FTipoContrato carrying what the fields do not show.
 */
#include "uFrmCadContratos.h"

#include "uArvoreItens.h"
#include "uDlgSelVar.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFabricaJanelas.h"
#include "uFuncoes.h"
#include "uValidacao.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTagContratos = 1001116;
// This tag and kTagEmpresas choose the query of the selection dialog. PreparaConsulta and the
// PegaSelecao that follows it must get the same one, since the meaning of the columns read depends
// on it.
constexpr int kTagEstabelecimentos = 1001000;
constexpr int kTagEmpresas = 1003024;

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
// What a masked date field holds with no digit typed: the two slashes and eight blanks, ten
// characters in all.
const QString kMascaraVazia = QStringLiteral("  /  /    ");
// Marks a contract without an end. It is not a calendar date, so Data() gives an invalid QDate for
// it, and the text has to be compared before any date arithmetic.
const QString kSemFim = QStringLiteral("99/99/9999");

// Same text format as the date fields, so the stamps in the records look like the dates typed by
// the user.
QString Hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The user cannot type in these fields; the searches fill them with setText. The maximum length
// applies to setText too, so a longer value is cut when it is shown. The field belongs to `pai`,
// which deletes it.
QLineEdit *Leitura(QWidget *pai, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    e->setReadOnly(true);
    return e;
}

bool DataVaziaMascara(const QString &texto)
{
    // The mask is compared with the untrimmed text, because trimming would take away its outer
    // blanks and it would no longer match.
    return texto.trimmed().isEmpty() || texto == kMascaraVazia;
}

QDate Data(const QString &texto)
{
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

QString Volk(const QString &unidadeId)
{
    // Gives an empty text when there is no query module or no id, so a list row without an
    // establishment shows a blank cell.
    QString volk;
    if (dmConsultas && !unidadeId.isEmpty())
        dmConsultas->BuscaVolk(unidadeId, volk);
    return volk;
}

QString NomeEstabelecimento(const QString &unidadeId)
{
    QString nome;
    // Looks up the VOLK first because BuscaNomeEstabelecimento wants both. The list column for the
    // name calls this for its row, so the name is asked for anew and is not kept in the record.
    if (dmConsultas && !unidadeId.isEmpty())
        dmConsultas->BuscaNomeEstabelecimento(Volk(unidadeId), unidadeId, nome);
    return nome;
}

} // namespace

// Builds the whole window in code, with each widget owned by its Qt parent, then connects the
// buttons. It ends with the instrument group disabled and Gravar hidden, because nothing can be
// edited before a company has been searched for.
TfrmCadContratos::TfrmCadContratos(QWidget *parent) : TfrmPadrao(parent)
{
    setObjectName(QStringLiteral("frmCadContratos"));
    setWindowTitle(QStringLiteral("Gerência / Administração (Terceiro)"));
    DefineTag(kTagContratos);
    // Only the field check of the base editor is used: the list has its own
    // buttons.
    for (QToolButton *b : {suiBtnInc, suiBtnAlt, suiBtnExc, suiBtnCon})
        b->setVisible(false);

    auto *layout = new QVBoxLayout(paCliente);
    auto *grpEmpresa = new QGroupBox(QStringLiteral("Gerência / Administração (Terceiro)"), paCliente);
    grpEmpresa->setObjectName(QStringLiteral("grpEmpresa"));
    auto *empresa = new QFormLayout(grpEmpresa);
    edtNU_CNPJ_ADM = Leitura(grpEmpresa, "edtNU_CNPJ_ADM", 14);
    btn_Pesquisarcnpj = new QPushButton(QStringLiteral("Pesquisar"), grpEmpresa);
    btn_Pesquisarcnpj->setObjectName(QStringLiteral("btn_Pesquisarcnpj"));
    auto *linhaCnpj = new QHBoxLayout;
    linhaCnpj->addWidget(edtNU_CNPJ_ADM);
    linhaCnpj->addWidget(btn_Pesquisarcnpj);
    linhaCnpj->addStretch(1);
    empresa->addRow(QStringLiteral("CNPJ"), linhaCnpj);
    edtNomeEmpresarial = Leitura(grpEmpresa, "edtNomeEmpresarial", 60);
    empresa->addRow(QStringLiteral("Nome Empresarial"), edtNomeEmpresarial);
    edtLogradouro = Leitura(grpEmpresa, "edtLogradouro", 50);
    edtNuLogradouro = Leitura(grpEmpresa, "edtNuLogradouro", 5);
    edtBairro = Leitura(grpEmpresa, "edtBairro", 30);
    auto *linhaEnd = new QHBoxLayout;
    linhaEnd->addWidget(edtLogradouro, 1);
    linhaEnd->addWidget(edtNuLogradouro);
    linhaEnd->addWidget(edtBairro);
    empresa->addRow(QStringLiteral("Logradouro"), linhaEnd);
    edtCodMunicipio = Leitura(grpEmpresa, "edtCodMunicipio", 6);
    edtUf = Leitura(grpEmpresa, "edtUf", 8);
    auto *linhaMun = new QHBoxLayout;
    linhaMun->addWidget(edtCodMunicipio);
    linhaMun->addWidget(edtUf);
    linhaMun->addStretch(1);
    empresa->addRow(QStringLiteral("Município"), linhaMun);
    edtDDD = Leitura(grpEmpresa, "edtDDD", 8);
    edtTelefone = Leitura(grpEmpresa, "edtTelefone", 20);
    edt_dddfax = Leitura(grpEmpresa, "edt_dddfax", 8);
    edt_TelefoneFax = Leitura(grpEmpresa, "edt_TelefoneFax", 20);
    auto *linhaTel = new QHBoxLayout;
    linhaTel->addWidget(edtDDD);
    linhaTel->addWidget(edtTelefone);
    linhaTel->addWidget(new QLabel(QStringLiteral("FAX"), grpEmpresa));
    linhaTel->addWidget(edt_dddfax);
    linhaTel->addWidget(edt_TelefoneFax);
    empresa->addRow(QStringLiteral("Telefone"), linhaTel);
    pnlNatureza_Juridica = new QLabel(grpEmpresa);
    pnlNatureza_Juridica->setObjectName(QStringLiteral("pnlNatureza_Juridica"));
    empresa->addRow(QStringLiteral("Natureza Jurídica"), pnlNatureza_Juridica);
    layout->addWidget(grpEmpresa);

    grpInstrumentoVigente = new QGroupBox(QStringLiteral("Instrumento Vigente"), paCliente);
    grpInstrumentoVigente->setObjectName(QStringLiteral("grpInstrumentoVigente"));
    auto *instrumento = new QFormLayout(grpInstrumentoVigente);
    suiRb_Contrato = new QRadioButton(QStringLiteral("Contrato / Similar"), grpInstrumentoVigente);
    suiRb_Contrato->setObjectName(QStringLiteral("suiRb_Contrato"));
    suiRB_Aditivo = new QRadioButton(QStringLiteral("Aditivo"), grpInstrumentoVigente);
    suiRB_Aditivo->setObjectName(QStringLiteral("suiRB_Aditivo"));
    auto *linhaTipo = new QHBoxLayout;
    linhaTipo->addWidget(suiRb_Contrato);
    linhaTipo->addWidget(suiRB_Aditivo);
    linhaTipo->addStretch(1);
    instrumento->addRow(linhaTipo);
    // Unlike the fields made by Leitura, the two dates are typed by the user. Ten characters fit
    // dd/MM/yyyy exactly, and ValidaPeriodoContrato counts on that length.
    Dt_VigInicial = new QLineEdit(grpInstrumentoVigente);
    Dt_VigInicial->setObjectName(QStringLiteral("Dt_VigInicial"));
    Dt_VigInicial->setMaxLength(10);
    Dt_VigenciaFinal = new QLineEdit(grpInstrumentoVigente);
    Dt_VigenciaFinal->setObjectName(QStringLiteral("Dt_VigenciaFinal"));
    Dt_VigenciaFinal->setMaxLength(10);
    instrumento->addRow(QStringLiteral("Vigência Inicial"), Dt_VigInicial);
    instrumento->addRow(QStringLiteral("Vigência Final"), Dt_VigenciaFinal);
    auto *grpEstab = new QGroupBox(QStringLiteral("Estabelecimento"), grpInstrumentoVigente);
    grpEstab->setObjectName(QStringLiteral("grpEstabelecimento"));
    auto *estab = new QFormLayout(grpEstab);
    edtVolk = Leitura(grpEstab, "edtVolk", 7);
    edtNmFantasia = Leitura(grpEstab, "edtNmFantasia", 60);
    btnPesqVolk = new QPushButton(QStringLiteral("Pesquisar"), grpEstab);
    btnPesqVolk->setObjectName(QStringLiteral("btnPesqVolk"));
    auto *linhaVolk = new QHBoxLayout;
    linhaVolk->addWidget(edtVolk);
    linhaVolk->addWidget(btnPesqVolk);
    linhaVolk->addStretch(1);
    estab->addRow(QStringLiteral("VOLK"), linhaVolk);
    estab->addRow(QStringLiteral("Nome Fantasia"), edtNmFantasia);
    instrumento->addRow(grpEstab);
    btnIncluiContrato = new QPushButton(QStringLiteral("Incluir"), grpInstrumentoVigente);
    btnIncluiContrato->setObjectName(QStringLiteral("btnIncluiContrato"));
    btn_AlteraContrato = new QPushButton(QStringLiteral("Alterar"), grpInstrumentoVigente);
    btn_AlteraContrato->setObjectName(QStringLiteral("btn_AlteraContrato"));
    btnExcluiContrato = new QPushButton(QStringLiteral("Excluir seleção"), grpInstrumentoVigente);
    btnExcluiContrato->setObjectName(QStringLiteral("btnExcluiContrato"));
    auto *linhaBotoes = new QHBoxLayout;
    linhaBotoes->addWidget(btnIncluiContrato);
    linhaBotoes->addWidget(btn_AlteraContrato);
    linhaBotoes->addWidget(btnExcluiContrato);
    linhaBotoes->addStretch(1);
    instrumento->addRow(linhaBotoes);
    layout->addWidget(grpInstrumentoVigente);

    auto *grpHistorico = new QGroupBox(QStringLiteral("Histórico de Contratos"), paCliente);
    grpHistorico->setObjectName(QStringLiteral("grpHistorico"));
    auto *historico = new QVBoxLayout(grpHistorico);
    // The columns compute their text from the record each time, so replacing a record is enough to
    // change what is shown. VOLK and name are derived from unidade_id.
    vstHistoricoContratos = CriaArvoreItens<THistoricoContratos>(
        grpHistorico, QStringLiteral("vstHistoricoContratos"),
        {{QStringLiteral("Tipo"), 90,
          [](const THistoricoContratos &r) {
              // Anything other than "C" is shown as ADITIVO. btn_AlteraContratoClick picks the
              // radio button by the same rule.
              return r.fl_tipo_contrato == QLatin1String("C") ? QStringLiteral("CONTRATO") : QStringLiteral("ADITIVO");
          }},
         {QStringLiteral("Vigência Inicial"), 100, [](const THistoricoContratos &r) { return r.dt_vigencia_inicial; }},
         {QStringLiteral("Vigência Final"), 100, [](const THistoricoContratos &r) { return r.dt_vigencia_final; }},
         {QStringLiteral("VOLK"), 80, [](const THistoricoContratos &r) { return Volk(r.unidade_id); }},
         {QStringLiteral("Nome Fantasia"), 300,
          [](const THistoricoContratos &r) { return NomeEstabelecimento(r.unidade_id); }}});
    historico->addWidget(vstHistoricoContratos);
    layout->addWidget(grpHistorico, 1);

    auto *rodape = new QHBoxLayout;
    suiBtnGravarContratos = new QPushButton(QStringLiteral("Gravar"), paCliente);
    suiBtnGravarContratos->setObjectName(QStringLiteral("suiBtnGravarContratos"));
    suiBtnCancelarContratos = new QPushButton(QStringLiteral("Cancelar"), paCliente);
    suiBtnCancelarContratos->setObjectName(QStringLiteral("suiBtnCancelarContratos"));
    rodape->addStretch(1);
    rodape->addWidget(suiBtnGravarContratos);
    rodape->addWidget(suiBtnCancelarContratos);
    layout->addLayout(rodape);

    // Makes the caption of Alterar blink while an alteration waits for confirmation: text for half
    // a second, then nothing for half a second. The caption is therefore no guide to the state of
    // the editor; FAlterando is. btn_AlteraContratoClick starts and stops the timer.
    FPisca = new QTimer(this);
    FPisca->setInterval(500);
    connect(FPisca, &QTimer::timeout, this, [this] {
        btn_AlteraContrato->setText(btn_AlteraContrato->text().isEmpty() ? QStringLiteral("Confirmar Alteração")
                                                                          : QString());
    });

    connect(btn_Pesquisarcnpj, &QPushButton::clicked, this, [this] { btn_PesquisarcnpjClick(); });
    connect(btnPesqVolk, &QPushButton::clicked, this, [this] { btnPesqVolkClick(); });
    // The clicked signal comes from the user and not from setChecked. Code that checks one of
    // these buttons itself must also set FTipoContrato, as btn_AlteraContratoClick does.
    connect(suiRb_Contrato, &QRadioButton::clicked, this, [this] {
        if (suiRb_Contrato->isChecked())
            FTipoContrato = QStringLiteral("C");
    });
    connect(suiRB_Aditivo, &QRadioButton::clicked, this, [this] {
        if (suiRB_Aditivo->isChecked())
            FTipoContrato = QStringLiteral("A");
    });
    connect(btnIncluiContrato, &QPushButton::clicked, this, [this] { btnIncluiContratoClick(); });
    connect(btn_AlteraContrato, &QPushButton::clicked, this, [this] { btn_AlteraContratoClick(); });
    connect(btnExcluiContrato, &QPushButton::clicked, this, [this] { btnExcluiContratoClick(); });
    connect(suiBtnGravarContratos, &QPushButton::clicked, this, [this] { suiBtnGravarContratosClick(); });
    connect(suiBtnCancelarContratos, &QPushButton::clicked, this, [this] { suiBtnCancelarContratosClick(); });
    connect(suiBtnVisRl, &QToolButton::clicked, this, [this] { suiBtnVisRlClick(); });

    grpInstrumentoVigente->setEnabled(false);
    HabilitaBtnGravar(false);
}

TfrmCadContratos::~TfrmCadContratos() = default;

void TfrmCadContratos::FormShow()
{
    // Replaces the base's show. The editor writes and cancels through its
    // own Gravar and Cancelar at the bottom of the form: the base pair (a
    // Gravar that writes nothing, a second Cancelar) stays hidden, so the
    // window shows one Cancelar.
    paBtns->setVisible(false);
    pnlNatureza_Juridica->clear();
    setWindowTitle(QStringLiteral("ZARVO - Cadastro de Gerência/Administração(Terceiro) - versão 3.1.70"));
    // Read again each time the window is shown; InsereContrato and RegistroDosCampos stamp this
    // user on the records.
    if (dmMain)
        FUsuario = dmMain->RetornaUsuario();
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted for the moment it takes to clear each one and then restored.
    for (QRadioButton *b : {suiRb_Contrato, suiRB_Aditivo}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void TfrmCadContratos::FormActivate()
{
    // The base goes first, so that any status text it leaves is blanked by the next line.
    TfrmPadrao::FormActivate();
    paStatusMov->setText(QString());
}

QList<THistoricoContratos> TfrmCadContratos::Contratos() const
{
    // Returns the records in row order, marked or not. ContratoNovo relies on that order to use a
    // list position as a node number.
    return RegistrosArvore<THistoricoContratos>(vstHistoricoContratos);
}

void TfrmCadContratos::HabilitaBtnGravar(bool Valor)
{
    // The button is hidden as well as disabled, so its presence tells the user that there is
    // something to write.
    suiBtnGravarContratos->setVisible(Valor);
    suiBtnGravarContratos->setEnabled(Valor);
}

void TfrmCadContratos::InicializaInfoAlteracao()
{
    // Called before an inclusion, so that the next click on Alterar starts by picking a row.
    FAlterando = false;
}

// Clears the contract fields and keeps the company, so that another contract can be typed straight
// away. FTipoContrato keeps its last value, but ValidaRegistro demands a checked button, and
// clicking one sets it again.
void TfrmCadContratos::LimpaInstrumento()
{
    Dt_VigInicial->clear();
    Dt_VigenciaFinal->clear();
    edtVolk->clear();
    edtNmFantasia->clear();
    for (QRadioButton *b : {suiRb_Contrato, suiRB_Aditivo}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

// Throws away the unsaved rows together with the company's data; nothing is written to the
// database. The group is disabled and Gravar hidden, so the user has to search for a company
// again.
void TfrmCadContratos::LimparCamposCancelar()
{
    for (QLineEdit *e : {edtNU_CNPJ_ADM, edtNomeEmpresarial, edtLogradouro, edtNuLogradouro, edtBairro,
                         edtCodMunicipio, edtUf, edtDDD, edtTelefone, edt_dddfax, edt_TelefoneFax})
        e->clear();
    pnlNatureza_Juridica->clear();
    LimpaInstrumento();
    grpInstrumentoVigente->setEnabled(false);
    HabilitaBtnGravar(false);
    ArvoreItens(vstHistoricoContratos)->Clear();
}

void TfrmCadContratos::btn_PesquisarcnpjClick()
{
    // The old rows must go first: the contracts read below are appended, and would otherwise be
    // mixed with those of the previous company.
    ArvoreItens(vstHistoricoContratos)->Clear();
    for (QLineEdit *e : {edtNU_CNPJ_ADM, edtNomeEmpresarial, edtLogradouro, edtNuLogradouro, edtBairro,
                         edtCodMunicipio, edtUf, edtDDD, edtTelefone, edt_dddfax, edt_TelefoneFax})
        e->clear();
    pnlNatureza_Juridica->clear();
    // FUnidadeId belongs to the establishment of a contract and would otherwise carry over to the
    // new company.
    FUnidadeId.clear();
    FNaturezaJuridica.clear();
    if (frmDlgSelVar) {
        // PreparaConsulta has to come before exec, and the selection is read after the dialog has
        // closed with mrOk.
        frmDlgSelVar->PreparaConsulta(kTagEmpresas);
        if (frmDlgSelVar->exec() == mrOk) {
            QString codigo, nome;
            frmDlgSelVar->CodigoSelecionado(codigo);
            frmDlgSelVar->NomeSelecionado(nome);
            TInfoRl linha;
            // The row's columns follow the company query: info1 to info3 are the address, info4
            // the municipality, info5 and info6 the telephone, info7 and info8 the fax, and info9
            // the legal nature.
            frmDlgSelVar->PegaSelecao(kTagEmpresas, linha);
            if (!codigo.isEmpty()) {
                edtNU_CNPJ_ADM->setText(codigo.trimmed());
                edtNomeEmpresarial->setText(nome.trimmed());
                edtLogradouro->setText(linha.info1.trimmed());
                edtNuLogradouro->setText(linha.info2.trimmed());
                edtBairro->setText(linha.info3.trimmed());
                edtCodMunicipio->setText(linha.info4.trimmed());
                QString uf;
                // The row brings just the municipality code, so the state is looked up from it;
                // without a query module the field stays empty.
                if (dmConsultas)
                    dmConsultas->BuscaUfMunicipio(linha.info4.trimmed(), uf);
                edtUf->setText(uf);
                edtDDD->setText(linha.info5.trimmed());
                edtTelefone->setText(linha.info6.trimmed());
                edt_dddfax->setText(linha.info7.trimmed());
                edt_TelefoneFax->setText(linha.info8.trimmed());
                FNaturezaJuridica = linha.info9.trimmed();
                QString texto;
                // The text of the legal nature is for display. If its query throws, the label
                // stays empty and the rest of the company is still loaded.
                try {
                    if (dmConsultas && !FNaturezaJuridica.isEmpty())
                        dmConsultas->FormataNaturezaJuridica(FNaturezaJuridica, texto);
                } catch (const std::exception &) {
                    texto.clear();
                }
                pnlNatureza_Juridica->setText(texto);
            }
        }
    }
    // The company's stored contracts, also after a cancelled search.
    const QString cnpj = edtNU_CNPJ_ADM->text().trimmed();
    // A cancelled search leaves the CNPJ emptied above, so no contract is read and the list
    // remains empty.
    if (dmConsultas && !cnpj.isEmpty()) {
        try {
            for (const THistoricoContratos &c : dmConsultas->CarregaContratosEmpresa(cnpj))
                InsereContrato(c, false);
        } catch (const std::exception &) {
            // Logged by the query module; the list stays as read so far.
        }
    }
    // Done whether or not a company was chosen. Without one, ValidaRegistro refuses an inclusion
    // because the company's name is empty.
    grpInstrumentoVigente->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(btnPesqVolk), static_cast<QWidget *>(btnIncluiContrato),
                       static_cast<QWidget *>(btn_AlteraContrato), static_cast<QWidget *>(btnExcluiContrato),
                       static_cast<QWidget *>(suiBtnCancelarContratos)})
        w->setEnabled(true);
    suiBtnCancelarContratos->setVisible(true);
}

void TfrmCadContratos::btnPesqVolkClick()
{
    // The previous establishment is dropped before the dialog opens, so cancelling leaves the
    // fields empty instead of keeping the old choice.
    edtVolk->clear();
    edtNmFantasia->clear();
    FUnidadeId.clear();
    if (frmDlgSelVar) {
        frmDlgSelVar->PreparaConsulta(kTagEstabelecimentos);
        if (frmDlgSelVar->exec() == mrOk) {
            QString codigo, nome;
            frmDlgSelVar->CodigoSelecionado(codigo);
            frmDlgSelVar->NomeSelecionado(nome);
            if (!codigo.isEmpty()) {
                FUnidadeId = codigo.trimmed();
                TInfoRl linha;
                // In this query the VOLK is the first column of the row, while the code returned
                // by the dialog is the establishment's id.
                frmDlgSelVar->PegaSelecao(kTagEstabelecimentos, linha);
                edtVolk->setText(linha.info1.trimmed());
                edtNmFantasia->setText(nome.trimmed());
            }
        }
    }
    // The id kept is the one found through the VOLK on the screen, so the two agree. With no VOLK
    // it stays empty.
    FUnidadeId.clear();
    if (dmConsultas && !edtVolk->text().isEmpty())
        dmConsultas->BuscaUnidadeId(edtVolk->text(), FUnidadeId);
}

// Checks that the fields needed for an inclusion are filled; whether the dates make sense is left
// to ValidaPeriodoContrato. The first checks gather their result in `ok` and the later ones leave
// at once.
bool TfrmCadContratos::ValidaRegistro()
{
    bool ok = true;
    if (edtNomeEmpresarial->text().trimmed().isEmpty()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Nome Empresarial não informado."));
        ok = false;
    } else if (edtNU_CNPJ_ADM->text().trimmed().isEmpty()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("CNPJ não informado."));
        ok = false;
    } else if (!ValidaCNPJ(edtNU_CNPJ_ADM->text().trimmed())) {
        MensagemPadrao(3, kAtencao + QStringLiteral("CNPJ inválido."));
        ok = false;
    }
    // Runs even when the company check above has failed. With neither a company nor a type the
    // user gets two messages, one for each.
    if (!suiRb_Contrato->isChecked() && !suiRB_Aditivo->isChecked()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Tipo de contrato não informado."));
        ok = false;
    }
    if (!ok)
        return false;
    // From here on there is one message per attempt, and the date fields count as missing when
    // they are blank or hold the bare mask.
    if (DataVaziaMascara(Dt_VigInicial->text())) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Data da Vigência inicial não informada."));
        return false;
    }
    if (DataVaziaMascara(Dt_VigenciaFinal->text())) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Data da Vigência final não informada."));
        return false;
    }
    if (edtVolk->text().trimmed().isEmpty()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("VOLK não informado."));
        return false;
    }
    if (edtNmFantasia->text().trimmed().isEmpty()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Nome Fantasia não informado."));
        return false;
    }
    return true;
}

// An empty `Mensagem` on return means that the period is accepted. Each stage returns as soon as
// it has a message, so the later ones can rely on what the earlier ones proved. The caller passes
// the texts trimmed.
void TfrmCadContratos::ValidaPeriodoContrato(const QString &Inicio, const QString &Fim, QString &Mensagem) const
{
    Mensagem.clear();
    if (Inicio.isEmpty())
        Mensagem = QStringLiteral("Competência inicial não informada.");
    else if (Inicio.size() != 10 || !Data(Inicio).isValid())
        Mensagem = QStringLiteral("Competência inicial inválida. Formato: DD/MM/AAAA.");
    if (!Mensagem.isEmpty())
        return;
    if (Fim.isEmpty())
        Mensagem = QStringLiteral("Competência final não informada.");
    else if (Fim.size() != 10 || (Fim != kSemFim && !Data(Fim).isValid()))
        Mensagem = QStringLiteral("Competência final inválida. Formato: DD/MM/AAAA.");
    if (!Mensagem.isEmpty())
        return;
    // Both texts have ten characters by now, so the year sits at positions 6 to 9: "15/03/2024"
    // gives 2024.
    const int anoInicio = Inicio.mid(6, 4).toInt();
    const int anoFim = Fim.mid(6, 4).toInt();
    // The length is measured in calendar years alone. From 01/01/2020 to 31/12/2025 the difference
    // is 5 and passes; from 31/12/2020 to 01/01/2026 it is 6 and is refused. The starting year may
    // go from 1980 up to next year.
    if (anoFim - anoInicio > 5)
        Mensagem = QStringLiteral("Período admitido máximo de 5 anos.");
    else if (anoInicio < 1980 || anoInicio > QDate::currentDate().year() + 1)
        Mensagem = QStringLiteral("Ano da Competência Inicial inválido.");
    else if (anoFim < 1980 || (Fim != kSemFim && anoFim >= 3000))
        Mensagem = QStringLiteral("Ano da Competência Final inválido.");
    if (!Mensagem.isEmpty() || Fim == kSemFim)
        return;
    // Both dates are known to be valid here. Equal dates pass, so a contract of a single day is
    // accepted.
    if (Data(Inicio) > Data(Fim))
        Mensagem = QStringLiteral("Competência final menor do que a inicial.");
}

// A contract is identified by its starting date and establishment. End date and type do not count,
// so an amendment starting on the same day as a contract of the same establishment is taken as a
// repetition.
bool TfrmCadContratos::ContratoNovo(const THistoricoContratos &Registro, bool Alterando) const
{
    const QList<THistoricoContratos> lista = Contratos();
    TArvoreItens *arvore = ArvoreItens(vstHistoricoContratos);
    for (int no = 0; no < lista.size(); ++no) {
        if (lista[no].dt_vigencia_inicial != Registro.dt_vigencia_inicial || lista[no].unidade_id != Registro.unidade_id)
            continue;
        // The marked row is the one about to be replaced. Without skipping it, changing just the
        // end date of a contract would clash with the contract itself.
        if (Alterando && arvore->Marcado(no))
            continue;
        return false;
    }
    return true;
}

// Takes the record by value because it stamps today's date and the current user on it, and this
// also happens to rows loaded from the database. The change is made in the list alone.
bool TfrmCadContratos::InsereContrato(THistoricoContratos Registro, bool Alterando)
{
    // A record without a company is dropped and still reported as done, so True does not prove
    // that a row was added.
    if (Registro.nu_cnpj_adm.isEmpty())
        return true;
    Registro.data_atu = Hoje();
    Registro.usuario = FUsuario;
    TArvoreItens *arvore = ArvoreItens(vstHistoricoContratos);
    auto *modelo = ModeloItens<THistoricoContratos>(vstHistoricoContratos);
    if (!arvore || !modelo)
        return false;
    if (!Alterando) {
        modelo->Acrescenta(Registro);
        return true;
    }
    // BeginUpdate and EndUpdate must pair up, so the loop leaves through break and not through
    // return.
    arvore->BeginUpdate();
    for (int no = 0; no < arvore->RootNodeCount(); ++no) {
        if (!arvore->Marcado(no))
            continue;
        modelo->Substitui(no, Registro);
        // The mark is removed once the row is replaced, so that the next alteration or exclusion
        // does not pick it up by accident.
        arvore->DefineMarcado(no, false);
        break;
    }
    arvore->EndUpdate();
    return true;
}

// The id comes as a parameter because its source differs: an inclusion looks it up from the VOLK,
// an alteration uses FUnidadeId. The type comes from FTipoContrato and not from the buttons.
THistoricoContratos TfrmCadContratos::RegistroDosCampos(const QString &unidadeId) const
{
    THistoricoContratos r;
    r.nu_cnpj_adm = edtNU_CNPJ_ADM->text();
    r.unidade_id = unidadeId;
    r.dt_vigencia_inicial = Dt_VigInicial->text();
    r.dt_vigencia_final = Dt_VigenciaFinal->text();
    r.fl_tipo_contrato = FTipoContrato;
    r.data_atu = Hoje();
    r.usuario = FUsuario;
    return r;
}

bool TfrmCadContratos::VigenteEmOutraEmpresa(const THistoricoContratos &registro)
{
    // Only a contract still running after today can clash with another
    // company's contract of the establishment.
    const QDate fim = Data(registro.dt_vigencia_final);
    // A contract that ends today no longer counts: with today at 10/05, an end on 10/05 returns
    // False without a query and one on 11/05 goes on. An unreadable end date is treated as not
    // running.
    if (registro.dt_vigencia_final != kSemFim && (!fim.isValid() || fim <= QDate::currentDate()))
        return false;
    QString outro;
    // If the query throws, the other company is taken as not found and the change goes on.
    try {
        if (dmConsultas)
            dmConsultas->BuscaOutroContratoAdmVigente(registro.unidade_id, registro.nu_cnpj_adm.trimmed(), outro);
    } catch (const std::exception &) {
        outro.clear();
    }
    if (outro.isEmpty())
        return false;
    // The message is given here, so a caller that gets True simply leaves, with its fields and its
    // list untouched.
    MensagemPadrao(3, kAtencao + QStringLiteral("Já existe um contrato vigente para este estabelecimento em outra "
                                                "Gerencia/Administração(Terceiro): \rCNPJ ")
                          + outro);
    return true;
}

// The checks go from cheap to costly: filled fields, period, a clash with another company through
// the database, and last a repetition within the list. The row is added in memory and Gravar
// appears.
void TfrmCadContratos::btnIncluiContratoClick()
{
    if (!ValidaRegistro())
        return;
    InicializaInfoAlteracao();
    QString mensagem;
    ValidaPeriodoContrato(Dt_VigInicial->text().trimmed(), Dt_VigenciaFinal->text().trimmed(), mensagem);
    if (!mensagem.isEmpty()) {
        MensagemPadrao(3, kAtencao + mensagem);
        HabilitaBtnGravar(false);
        return;
    }
    QString unidadeId;
    // The id is looked up again from the VOLK on the screen instead of using FUnidadeId, which may
    // still belong to a row loaded for alteration.
    if (dmConsultas)
        dmConsultas->BuscaUnidadeId(edtVolk->text(), unidadeId);
    const THistoricoContratos registro = RegistroDosCampos(unidadeId);
    if (VigenteEmOutraEmpresa(registro))
        return;
    if (ContratoNovo(registro, false)) {
        InsereContrato(registro, false);
        LimpaInstrumento();
        HabilitaBtnGravar(true);
    } else {
        MensagemPadrao(3, kAtencao + QStringLiteral("Dados já cadastrados."));
        HabilitaBtnGravar(false);
    }
}

// The first click loads the marked row into the fields and enters alteration mode; the second one
// asks for confirmation and replaces the row. FAlterando decides which of the two a click is.
void TfrmCadContratos::btn_AlteraContratoClick()
{
    if (!FAlterando) {
        int quantidade = 0;
        // The call returns a marked row and sets `quantidade` to the number of marks. Exactly one
        // is required, because the fields can hold a single contract.
        const int no = UltimoNoMarcado(vstHistoricoContratos, quantidade);
        if (quantidade > 1) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Selecione apenas o registro que deseja alterar."));
            return;
        }
        if (quantidade == 0 || no < 0) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Selecione o registro que deseja alterar."));
            return;
        }
        const THistoricoContratos r = RegistroNo<THistoricoContratos>(vstHistoricoContratos, no);
        edtNU_CNPJ_ADM->setText(r.nu_cnpj_adm);
        Dt_VigInicial->setText(r.dt_vigencia_inicial);
        Dt_VigenciaFinal->setText(r.dt_vigencia_final);
        FTipoContrato = r.fl_tipo_contrato;
        if (r.fl_tipo_contrato == QLatin1String("C"))
            suiRb_Contrato->setChecked(true);
        else
            suiRB_Aditivo->setChecked(true);
        edtVolk->setText(Volk(r.unidade_id));
        edtNmFantasia->setText(NomeEstabelecimento(r.unidade_id));
        // Kept as the id for the confirmation; a new search by VOLK in the meantime replaces it.
        FUnidadeId = r.unidade_id;
        FAlterando = true;
        btn_AlteraContrato->setText(QStringLiteral("Confirmar Alteração"));
        FPisca->start();
        // While the alteration is pending the row is found again by its mark, so excluding is
        // blocked, and so is including, which would clear the fields being edited.
        btnIncluiContrato->setEnabled(false);
        btnExcluiContrato->setEnabled(false);
        return;
    }
    // A refusal leaves the mode on and the fields as they are, so the user can go on editing and
    // click again.
    if (MensagemPadrao(4, QStringLiteral("Confirma alteração")) != mrOk)
        return;
    // The mode ends before the remaining checks. If one of them refuses, the row keeps its old
    // content and its mark, and the next click on Alterar loads it again.
    FAlterando = false;
    FPisca->stop();
    btn_AlteraContrato->setText(QStringLiteral("Alterar"));
    btnIncluiContrato->setEnabled(true);
    btnExcluiContrato->setEnabled(true);
    const THistoricoContratos registro = RegistroDosCampos(FUnidadeId);
    if (VigenteEmOutraEmpresa(registro))
        return;
    // True makes the marked row exempt from the search for a repetition here, and makes
    // InsereContrato replace that row instead of appending.
    if (ContratoNovo(registro, true)) {
        InsereContrato(registro, true);
        LimpaInstrumento();
        HabilitaBtnGravar(true);
    } else {
        HabilitaBtnGravar(false);
        MensagemPadrao(3, kAtencao + QStringLiteral("Dados já cadastrados"));
    }
}

void TfrmCadContratos::btnExcluiContratoClick()
{
    int quantidade = 0;
    UltimoNoMarcado(vstHistoricoContratos, quantidade);
    // With nothing marked the list does not change, so Gravar is left as it is.
    if (quantidade == 0)
        return;
    // Removes all the marked rows at once, from the list alone. The stored contracts change when
    // Gravar is used, and cancelling before that discards the exclusion.
    ExcluiNosMarcados(vstHistoricoContratos);
    HabilitaBtnGravar(true);
}

void TfrmCadContratos::suiBtnGravarContratosClick()
{
    // Without a user nothing is written and nothing is said.
    if (!dmCadastros || !dmMain || dmMain->RetornaUsuario().isEmpty())
        return;
    // The complete list is handed over and not just the changes, so an excluded contract shows
    // itself by its absence. An emptied list is handed over as well.
    if (dmCadastros->GravaContratosEmpresa(edtNU_CNPJ_ADM->text().trimmed(), Contratos())) {
        MensagemPadrao(1, QStringLiteral("Contratos atualizados com sucesso."));
        // Hidden again until the next change, as the list and the stored contracts now agree.
        HabilitaBtnGravar(false);
    } else {
        // The stored contracts are as they were; the list and Gravar stay.
        MensagemPadrao(2, QStringLiteral("Erro ao gravar dados."));
    }
}

void TfrmCadContratos::suiBtnCancelarContratosClick()
{
    LimparCamposCancelar();
}

void TfrmCadContratos::suiBtnVisRlClick()
{
    // Without a company on the screen there is no sheet to show.
    if (edtNomeEmpresarial->text().isEmpty())
        return;
    // Without dmMain the right counts as missing. The rights go to the routine as the texts "True"
    // and "False", in the positions it expects.
    const bool exporta = dmMain && dmMain->TemAcesso(1003029);
    // The sheet of the company; printing it is the user's right.
    ExecutaRotinaFuncao(kTagContratos, QStringLiteral("ImprimeRlAdmContratos"),
                        {edtNU_CNPJ_ADM->text(), FUnidadeId, edtCodMunicipio->text(), QString(), QStringLiteral("True"),
                         exporta ? QStringLiteral("True") : QStringLiteral("False")});
}
