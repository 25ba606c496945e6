/*
 * Builds and drives the editor of one maintainer record, with identification and bank data on one
 * page and the fund type and its CNPJ on another. FMantenedora holds the loaded record:
 * CarregaRegistro copies it into the widgets, and GravaRegistro copies the widgets back before
 * handing it to dmCadastros. ValidaRegistro has to run before GravaRegistro, because it takes the
 * municipality code from the edit into FCodMun, which is what gets stored. The bank and tax combos
 * show names, while FCodigosBancos and FCodigosRetencao hold the codes at the same positions. Exit
 * handlers and search dialogs fill the read-only names beside the codes.
 */
#include "uFrmCadMant.h"

#include "uDlgSelVar.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFabricaJanelas.h"
#include "uFormularios.h"
#include "uValidacao.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTagMantenedoras = 1003000;
constexpr int kTagMunicipios = 1001110;
constexpr int kTagAgencias = 1001390;
// The same number also appears as an access right in suiBtnIncClick. The two uses are separate, so
// a change to one must not be carried over to the other.
constexpr int kTagMantidos = 1003001;
constexpr int kTagRetencao = 1001080;
constexpr int kTagBancos = 1001380;

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

QLineEdit *NovoEdit(QWidget *pai, const char *nome, int tamanho = 0, bool somenteLeitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    e->setReadOnly(somenteLeitura);
    return e;
}

QComboBox *NovoCombo(QWidget *pai, const char *nome, bool editavel)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    return c;
}

// Editable combos accept free typing, so this test separates a real choice from loose text. The
// match is exact and the text is not trimmed; an empty text is refused even if the list had a
// blank entry.
bool EhItem(const QComboBox *combo, const QString &texto)
{
    return !texto.isEmpty() && combo->findText(texto, Qt::MatchExactly) >= 0;
}

} // namespace

// The order of the steps matters: widgets are built, then the combos are filled, and only then are
// the signals connected, so adding pages and items triggers none of the handlers.
TfrmCadMant::TfrmCadMant(QWidget *parent) : TfrmPadrao(parent)
{
    setObjectName(QStringLiteral("frmCadMant"));
    setWindowTitle(QStringLiteral("ZARVO - Cadastro de Mantenedoras - versão 3.1.70"));
    DefineTag(kTagMantenedoras);
    // After an alteration the entity stays on screen, still in Alterar; an
    // inclusion ends its operation itself.
    DefineFinalizaAposGravar(false);
    paInfoConsist->setVisible(false);
    if (dmMain)
        FUsuario = dmMain->RetornaUsuario();
    toolBtnAux1->setText(QStringLiteral("Mantidos"));
    toolBtnAux1->setVisible(true);

    auto *layout = new QVBoxLayout(paCliente);
    pgCtrlMantenedora = new QTabWidget(paCliente);
    pgCtrlMantenedora->setObjectName(QStringLiteral("pgCtrlMantenedora"));
    tbsIdentificacao = new QWidget(pgCtrlMantenedora);
    tbsIdentificacao->setObjectName(QStringLiteral("tbsIdentificacao"));
    auto *pagina = new QVBoxLayout(tbsIdentificacao);
    pnlIdentificacao = new QWidget(tbsIdentificacao);
    pnlIdentificacao->setObjectName(QStringLiteral("pnlIdentificacao"));
    auto *campos = new QFormLayout(pnlIdentificacao);
    edtRazaoSocial = NovoEdit(pnlIdentificacao, "edtRazaoSocial", 60);
    campos->addRow(QStringLiteral("Nome Empresarial"), edtRazaoSocial);
    edtCnpj = NovoEdit(pnlIdentificacao, "edtCnpj", 14);
    campos->addRow(QStringLiteral("CNPJ"), edtCnpj);
    edtLogradouro = NovoEdit(pnlIdentificacao, "edtLogradouro", 60);
    campos->addRow(QStringLiteral("Logradouro"), edtLogradouro);
    edtNoLogradouro = NovoEdit(pnlIdentificacao, "edtNoLogradouro", 10);
    campos->addRow(QStringLiteral("Número"), edtNoLogradouro);
    edtComplLogradouro = NovoEdit(pnlIdentificacao, "edtComplLogradouro", 20);
    campos->addRow(QStringLiteral("Complemento"), edtComplLogradouro);
    edtBairro = NovoEdit(pnlIdentificacao, "edtBairro", 30);
    campos->addRow(QStringLiteral("Bairro"), edtBairro);
    edtCdMun = NovoEdit(pnlIdentificacao, "edtCdMun", 6);
    btnPesqMun = new QPushButton(QStringLiteral("Pesquisar"), pnlIdentificacao);
    btnPesqMun->setObjectName(QStringLiteral("btnPesqMun"));
    edtNmMunicipio = NovoEdit(pnlIdentificacao, "edtNmMunicipio", 0, true);
    edtUf = NovoEdit(pnlIdentificacao, "edtUf", 2, true);
    auto *linhaMun = new QHBoxLayout;
    linhaMun->addWidget(edtCdMun);
    linhaMun->addWidget(btnPesqMun);
    linhaMun->addWidget(edtNmMunicipio, 1);
    linhaMun->addWidget(edtUf);
    campos->addRow(QStringLiteral("Código IBGE do Município"), linhaMun);
    edtCep = NovoEdit(pnlIdentificacao, "edtCep", 8);
    campos->addRow(QStringLiteral("CEP"), edtCep);
    edtRegiao = NovoEdit(pnlIdentificacao, "edtRegiao", 4);
    campos->addRow(QStringLiteral("Região de Saúde"), edtRegiao);
    cmbRetTributos = NovoCombo(pnlIdentificacao, "cmbRetTributos", true);
    campos->addRow(QStringLiteral("Retenção de Tributos"), cmbRetTributos);
    cmbBancos = NovoCombo(pnlIdentificacao, "cmbBancos", true);
    campos->addRow(QStringLiteral("Banco"), cmbBancos);
    edtAgencia = NovoEdit(pnlIdentificacao, "edtAgencia", 5);
    btnPesqAgencia = new QPushButton(QStringLiteral("Pesquisar"), pnlIdentificacao);
    btnPesqAgencia->setObjectName(QStringLiteral("btnPesqAgencia"));
    edtNmAgencia = NovoEdit(pnlIdentificacao, "edtNmAgencia", 0, true);
    auto *linhaAg = new QHBoxLayout;
    linhaAg->addWidget(edtAgencia);
    linhaAg->addWidget(btnPesqAgencia);
    linhaAg->addWidget(edtNmAgencia, 1);
    campos->addRow(QStringLiteral("Agência"), linhaAg);
    edtContaCorrente = NovoEdit(pnlIdentificacao, "edtContaCorrente", 14);
    campos->addRow(QStringLiteral("Conta-Corrente"), edtContaCorrente);
    edtTelefone = NovoEdit(pnlIdentificacao, "edtTelefone", 20);
    campos->addRow(QStringLiteral("Telefone"), edtTelefone);
    pnlNatureza_Juridica = new QLabel(pnlIdentificacao);
    pnlNatureza_Juridica->setObjectName(QStringLiteral("pnlNatureza_Juridica"));
    campos->addRow(QStringLiteral("Natureza Jurídica"), pnlNatureza_Juridica);
    pagina->addWidget(pnlIdentificacao);
    pagina->addStretch(1);
    pgCtrlMantenedora->addTab(tbsIdentificacao, QStringLiteral("Identificação"));

    tbsFundo = new QWidget(pgCtrlMantenedora);
    tbsFundo->setObjectName(QStringLiteral("tbsFundo"));
    auto *fundo = new QFormLayout(tbsFundo);
    cbFundo = NovoCombo(tbsFundo, "cbFundo", false);
    cbFundo->addItems({QString(), QStringLiteral("FMS"), QStringLiteral("FES")});
    fundo->addRow(QStringLiteral("Tipo do Fundo"), cbFundo);
    edtCNPJFundo = NovoEdit(tbsFundo, "edtCNPJFundo", 14);
    fundo->addRow(QStringLiteral("CNPJ"), edtCNPJFundo);
    pgCtrlMantenedora->addTab(tbsFundo, QStringLiteral("FMS / FES"));
    layout->addWidget(pgCtrlMantenedora);

    if (dmConsultas) {
        QStringList nomes;
        // Codes and names must arrive in the same order, since CodigoDoItem and CarregaRegistro
        // rely on equal positions. Sorting a combo or inserting an entry in it would pair names
        // with the wrong codes.
        dmConsultas->CarregaCombo(kTagRetencao, FCodigosRetencao, nomes);
        for (const QString &n : nomes)
            cmbRetTributos->addItem(n);
        nomes.clear();
        dmConsultas->CarregaCombo(kTagBancos, FCodigosBancos, nomes);
        cmbBancos->addItems(nomes);
    }
    // Adding the first item to an empty combo selects it. Index -1 undoes that, so the user has to
    // make a choice instead of saving a default unnoticed.
    cmbRetTributos->setCurrentIndex(-1);
    cmbBancos->setCurrentIndex(-1);

    connect(btnPesqMun, &QPushButton::clicked, this, [this] { btnPesqMunClick(btnPesqMun); });
    connect(btnPesqAgencia, &QPushButton::clicked, this, [this] { btnPesqMunClick(btnPesqAgencia); });
    connect(toolBtnAux1, &QToolButton::clicked, this, [this] { btnPesqMunClick(toolBtnAux1); });
    connect(suiBtnVisRl, &QToolButton::clicked, this, [this] { suiBtnVisRlClick(); });
    connect(edtCdMun, &QLineEdit::editingFinished, this, [this] { edtCdMunExit(); });
    connect(edtAgencia, &QLineEdit::editingFinished, this, [this] { edtAgenciaExit(); });
    connect(edtCnpj, &QLineEdit::editingFinished, this, [this] { edtCnpjExit(); });
    // This signal is sent only for a choice made by the user, so setting the index from code, as
    // CarregaRegistro does, does not move the focus.
    connect(cmbRetTributos, &QComboBox::activated, this, [this](int) { cmbRetTributosClick(); });
    connect(pgCtrlMantenedora, &QTabWidget::currentChanged, this, [this](int) { pgCtrlMantenedoraChange(); });
}

TfrmCadMant::~TfrmCadMant() = default;

// Changes the label only, not FNaturezaJuridica. An empty code, a missing query module or a
// std::exception gives an empty label, so a failed lookup does not interrupt the loading or the
// exit handler that called it.
void TfrmCadMant::MostraNatureza(const QString &codigo)
{
    QString texto;
    try {
        if (!codigo.isEmpty() && dmConsultas)
            dmConsultas->FormataNaturezaJuridica(codigo, texto);
    } catch (const std::exception &) {
        texto.clear();
    }
    pnlNatureza_Juridica->setText(texto);
}

// Turns the text of a combo into its code: with names "A", "B" and codes "10", "20", the text " B
// " is trimmed, found at index 1 and returns "20". Text that is not in the list, or a position
// beyond the codes, returns an empty string.
QString TfrmCadMant::CodigoDoItem(const QComboBox *combo, const QStringList &codigos) const
{
    const int indice = combo->findText(combo->currentText().trimmed(), Qt::MatchExactly);
    return indice >= 0 && indice < codigos.size() ? codigos[indice] : QString();
}

void TfrmCadMant::FormShow()
{
    TfrmPadrao::FormShow();
    pgCtrlMantenedora->setCurrentWidget(tbsIdentificacao);
    pnlIdentificacao->setEnabled(false);
    pnlNatureza_Juridica->clear();
}

bool TfrmCadMant::FormKeyDown(QKeyEvent *tecla)
{
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    const QList<QWidget *> cadeia{edtRazaoSocial, edtCnpj,   edtLogradouro,  edtNoLogradouro, edtComplLogradouro,
                                  edtBairro,      edtCdMun,  edtCep,         edtRegiao,       cmbRetTributos,
                                  cmbBancos,      edtAgencia, edtContaCorrente, edtTelefone};
    QWidget *foco = focusWidget();
    // In an editable combo the focus may be on the inner line edit, which is not in the chain. Its
    // parent combo stands in for it, so that the search below finds a position.
    if (foco && foco->parentWidget() == cmbRetTributos)
        foco = cmbRetTributos;
    if (foco && foco->parentWidget() == cmbBancos)
        foco = cmbBancos;
    const int k = static_cast<int>(cadeia.indexOf(foco));
    // A widget outside the chain gives -1, and the last one, edtTelefone at index 13 of 14
    // entries, has no successor. Both return false, which tells the caller that Enter was not used
    // here.
    if (k < 0 || k + 1 >= cadeia.size())
        return false;
    DefineFoco(cadeia[k + 1]);
    return true;
}

void TfrmCadMant::suiBtnIncClick(QToolButton *Sender)
{
    FMantenedora.cnpj_mant.clear();
    pgCtrlMantenedora->setCurrentWidget(tbsIdentificacao);
    pnlNatureza_Juridica->clear();
    // The operation number indexes this table, and the leading 0 only fills the place before
    // operation 1: operation 2 needs right 1003002.
    static const int direitos[] = {0, 1003001, 1003002, 1003003};
    const int operacao = TagBotao(Sender);
    // Without dmMain no right can be confirmed, so operations 1 to 3 are refused.
    if (operacao >= 1 && operacao <= 3 && !(dmMain && dmMain->TemAcesso(direitos[operacao]))) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Acesso não autorizado."));
        return;
    }
    TfrmPadrao::suiBtnIncClick(Sender);
}

void TfrmCadMant::suiBtnCancelarClick()
{
    TfrmPadrao::suiBtnCancelarClick();
    // The record is emptied as well, so that suiBtnVisRlClick finds no CNPJ and prints nothing for
    // a maintainer that is no longer open.
    LimpaMantenedora(FMantenedora);
}

void TfrmCadMant::IncluiRegistro()
{
    TfrmPadrao::IncluiRegistro();
    // GravaRegistro stores both fields, and the legal nature has no edit where a leftover would be
    // noticed. Without this the new record could inherit the one of the maintainer shown before.
    FCodMun.clear();
    FNaturezaJuridica.clear();
    cmbRetTributos->setCurrentIndex(-1);
    cmbBancos->setCurrentIndex(-1);
    cbFundo->setCurrentIndex(0);
    pnlIdentificacao->setEnabled(true);
    pnlNatureza_Juridica->clear();
    DefineFoco(edtRazaoSocial);
}

void TfrmCadMant::AlteraRegistro()
{
    FCodMun.clear();
    TfrmPadrao::AlteraRegistro();
    // A filled name is the sign that a record was loaded; without one the panel stays locked. The
    // unlocking comes after the base class call because CarregaRegistro disables the panel each
    // time it loads.
    if (!edtRazaoSocial->text().isEmpty()) {
        pnlIdentificacao->setEnabled(true);
        DefineFoco(edtRazaoSocial);
    }
}

void TfrmCadMant::ConsultaRegistro()
{
    TfrmPadrao::ConsultaRegistro();
    pnlIdentificacao->setEnabled(false);
}

void TfrmCadMant::ExcluiRegistro()
{
    TfrmPadrao::ExcluiRegistro();
    CancelaEdicao();
    pnlNatureza_Juridica->clear();
}

bool TfrmCadMant::PodeExcluirRegistro()
{
    // Counts the establishments kept under the CNPJ on screen. One is enough to refuse the
    // deletion, and the number goes into the message.
    const int quantidade = dmConsultas ? dmConsultas->ContaEstabelecimentosMantenedora(edtCnpj->text()) : 0;
    if (quantidade > 0) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Existe(m) ") + QString::number(quantidade)
                              + QStringLiteral(" estabelecimento(s) mantido(s) por esta mantenedora."));
        return false;
    }
    return true;
}

void TfrmCadMant::CarregaRegistro()
{
    TfrmPadrao::CarregaRegistro();
    QString chave;
    RetiraChave(chave);
    if (!dmConsultas)
        return;
    try {
        FMantenedora = dmConsultas->BuscaMantenedora(chave);
    } catch (const std::exception &) {
        // The query module has logged it: nothing is shown.
        LimpaMantenedora(FMantenedora);
    }
    pnlIdentificacao->setEnabled(false);
    const TMantenedora &m = FMantenedora;
    // An empty CNPJ marks a record that was not found or failed to load, so the identification
    // edits are left alone.
    if (!m.cnpj_mant.isEmpty()) {
        edtCnpj->setText(m.cnpj_mant);
        edtAgencia->setText(m.num_agenc);
        edtRazaoSocial->setText(m.r_social);
        edtLogradouro->setText(m.logradouro);
        edtNoLogradouro->setText(m.numero);
        edtComplLogradouro->setText(m.complement);
        edtBairro->setText(m.bairro);
        edtCep->setText(m.cod_cep);
        edtRegiao->setText(m.reg);
        edtTelefone->setText(m.telefone);
        edtContaCorrente->setText(m.conta_cc);
        edtCdMun->setText(m.cod_mun);
        edtNmMunicipio->setText(m.NomeMunicipio);
        QString uf;
        dmConsultas->BuscaUfMunicipio(m.cod_mun, uf);
        edtUf->setText(uf);
        FCodMun = m.cod_mun;
        FNaturezaJuridica = m.co_natureza_jur;
        MostraNatureza(FNaturezaJuridica);
    }
    // The stored letter M shows as FMS and E as FES; any other value selects index 0, the blank
    // entry. GravaRegistro does the reverse, so the two mappings must change together.
    if (m.st_fms_fes == QLatin1String("M"))
        cbFundo->setCurrentText(QStringLiteral("FMS"));
    else if (m.st_fms_fes == QLatin1String("E"))
        cbFundo->setCurrentText(QStringLiteral("FES"));
    else
        cbFundo->setCurrentIndex(0);
    edtCNPJFundo->setText(m.nu_cnpj_fms_fes);
    const int retencao = static_cast<int>(FCodigosRetencao.indexOf(m.ir));
    if (retencao >= 0)
        cmbRetTributos->setCurrentIndex(retencao);
    // Index and typed text are both cleared first, because the combo is editable and could
    // otherwise keep the bank of the record shown before.
    cmbBancos->setCurrentIndex(-1);
    cmbBancos->setEditText(QString());
    const int banco = static_cast<int>(FCodigosBancos.indexOf(m.cod_banco));
    if (banco >= 0) {
        cmbBancos->setCurrentIndex(banco);
        if (!m.num_agenc.isEmpty()) {
            QString nome;
            dmConsultas->BuscaNomeAgencia(m.cod_banco, m.num_agenc, nome);
            edtNmAgencia->setText(nome);
        }
    } else {
        // A bank no longer listed shows as its bare code (validation
        // refuses it).
        cmbBancos->setEditText(m.cod_banco);
    }
}

bool TfrmCadMant::ValidaRegistro()
{
    // The municipality is always taken from the edit, also when an earlier
    // check fails.
    FCodMun = edtCdMun->text().trimmed();
    // Shows the message and returns false, so a check can end the method in one statement. The
    // texts are decoded as UTF-8, so accented letters depend on the source being compiled in that
    // encoding.
    const auto falha = [this](const char *texto) {
        MensagemPadrao(3, kAtencao + QString::fromUtf8(texto));
        return false;
    };
    if (edtRazaoSocial->text().trimmed().isEmpty())
        return falha("Nome Empresarial não informado.");
    // Only a CNPJ that differs from the loaded one is looked up; otherwise an unchanged record
    // would be reported as a duplicate of itself. In an inclusion the loaded CNPJ is empty, so
    // whatever is typed gets looked up.
    if (edtCnpj->text() != FMantenedora.cnpj_mant && dmConsultas) {
        QString nome;
        dmConsultas->BuscaRazaoSocialMantenedora(edtCnpj->text(), nome);
        if (!nome.isEmpty())
            return falha("Já existe outra mantenedora cadastrada com o mesmo CNPJ.");
    }
    if (edtCnpj->text().trimmed().isEmpty())
        return falha("CNPJ não informado.");
    if (!ValidaCNPJ(edtCnpj->text().trimmed()))
        return falha("CNPJ inválido.");
    if (edtLogradouro->text().isEmpty())
        return falha("Logradouro não informado.");
    if (edtNoLogradouro->text().isEmpty())
        return falha("Número do logradouro não informado.");
    if (edtBairro->text().isEmpty())
        return falha("Bairro do logradouro não informado.");
    const QString banco = cmbBancos->currentText();
    const QString agencia = edtAgencia->text();
    const QString conta = edtContaCorrente->text();
    // Bank data is optional but goes together: three empty fields pass, while an agency without
    // bank and account is refused. The checks inside can therefore count on all three being
    // filled.
    if (!banco.isEmpty() || !agencia.isEmpty() || !conta.isEmpty()) {
        if (banco.isEmpty() || agencia.isEmpty() || conta.isEmpty())
            return falha("Dados bancários preenchidos incorretamente.");
        if (!EhItem(cmbBancos, banco))
            return falha("Banco inválido ou não cadastrado.");
        const QString codBanco = CodigoDoItem(cmbBancos, FCodigosBancos);
        QString nome;
        if (dmConsultas)
            dmConsultas->BuscaNomeAgencia(codBanco, agencia, nome);
        if (nome.isEmpty())
            return falha("Agência inválida ou não cadastrada.");
        // Check digits are verified for bank 001 alone. For the others it is enough that the
        // agency exists, and the account number is accepted as typed.
        if (codBanco.trimmed() == QLatin1String("001")
            && !(ValidaDVAgencia(agencia.trimmed()) && ValidaDVConta(conta.trimmed())))
            return falha("Dados de agência ou conta-corrente não preenchidos corretamente.");
    }
    QString nomeMun;
    if (!FCodMun.isEmpty() && dmConsultas)
        dmConsultas->BuscaNomeMunicipio(FCodMun, nomeMun);
    // A municipality counts as valid only if its name is found. Without the query module the name
    // stays empty and validation stops here, so the code is not accepted unchecked.
    if (FCodMun.isEmpty() || nomeMun.isEmpty())
        return falha("Código IBGE do município inválido.");
    QString municipioCep;
    // The CEP is looked up together with FCodMun, so this step needs the municipality verified
    // above. A blank CEP and a lookup without result end in the same refusal.
    if (!edtCep->text().trimmed().isEmpty() && dmConsultas)
        dmConsultas->BuscaMunicipioPorCep(edtCep->text(), FCodMun, municipioCep, false, QString());
    if (edtCep->text().trimmed().isEmpty() || municipioCep.isEmpty())
        return falha("CEP inválido ou não pertence ao município informado.");
    if (!EhItem(cmbRetTributos, cmbRetTributos->currentText()))
        return falha("Retenção de Tributos não informada.");
    const QString fundo = cbFundo->currentText().trimmed();
    const QString cnpjFundo = edtCNPJFundo->text().trimmed();
    // Type and CNPJ of the fund must be both filled or both empty: FMS without a CNPJ is refused,
    // and so is a CNPJ without a type.
    if (!fundo.isEmpty()) {
        if (cnpjFundo.isEmpty())
            return falha("Tipo do Fundo informado e CNPJ do Fundo não informado.");
        if (!ValidaCNPJ(cnpjFundo))
            return falha("CNPJ do Fundo inválido.");
    } else if (!cnpjFundo.isEmpty()) {
        return falha("CNPJ do Fundo informado e Tipo do Fundo não informado.");
    }
    return true;
}

bool TfrmCadMant::GravaRegistro(bool)
{
    if (dmMain)
        dmMain->GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia(true);
    // The reference makes the assignments below change FMantenedora itself, not a copy. If the
    // write fails, cnpj_mant is still the loaded one, so another attempt starts from the same key.
    TMantenedora &m = FMantenedora;
    // The stored CNPJ stays the one loaded: a changed CNPJ replaces the row
    // and is carried to its establishments by the writer.
    m.cnpj_mantnovo = edtCnpj->text();
    m.cod_banco = CodigoDoItem(cmbBancos, FCodigosBancos);
    m.num_agenc = edtAgencia->text();
    m.r_social = edtRazaoSocial->text();
    m.ir = CodigoDoItem(cmbRetTributos, FCodigosRetencao);
    m.logradouro = edtLogradouro->text();
    m.numero = edtNoLogradouro->text();
    m.complement = edtComplLogradouro->text();
    m.bairro = edtBairro->text();
    m.cod_cep = edtCep->text();
    m.reg = edtRegiao->text();
    m.telefone = edtTelefone->text();
    m.conta_cc = edtContaCorrente->text();
    m.cod_mun = FCodMun;
    m.co_natureza_jur = FNaturezaJuridica;
    // The user is asked for again at each write; the name read when the form was built serves only
    // when dmMain is missing.
    m.usuario = dmMain ? dmMain->RetornaUsuario() : FUsuario;
    m.data_atu = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString fundo = cbFundo->currentText().trimmed();
    m.st_fms_fes = fundo == QLatin1String("FMS")   ? QStringLiteral("M")
                   : fundo == QLatin1String("FES") ? QStringLiteral("E")
                                                   : QString();
    m.nu_cnpj_fms_fes = edtCNPJFundo->text();
    const int operacao = OperacaoAtual();
    const bool ok = dmCadastros && dmCadastros->GravaDadosMantenedora(operacao, m, false);
    if (ok) {
        MensagemPadrao(1, QStringLiteral("Gravação efetuada."));
        if (dmMain)
            dmMain->DefineDadosAlterados(true);
        if (operacao == 1) {
            suiBtnGravar->setVisible(false);
            suiBtnCancelar->setVisible(false);
            FinalizaOperacao();
        } else if (operacao == 2) {
            // The entity is now stored under the CNPJ just written.
            m.cnpj_mant = m.cnpj_mantnovo;
        }
    } else {
        MensagemPadrao(2, QStringLiteral("Erro ao gravar dados."));
    }
    pnlNatureza_Juridica->clear();
    return ok;
}

void TfrmCadMant::suiBtnVisRlClick()
{
    if (FMantenedora.cnpj_mant.isEmpty())
        return;
    // This right does not block the sheet, it only sets the last argument. The arguments are
    // passed as text and by position, so the empty ones have to stay in the list.
    const bool exporta = dmMain && dmMain->TemAcesso(1003005);
    // The record sheet of the maintainer; a version without it says so.
    ExecutaRotinaFuncao(kTagMantenedoras, QStringLiteral("ImprimeRlMantenedoras"),
                        {FMantenedora.cnpj_mant, QString(), QString(), QString(), QStringLiteral("True"),
                         exporta ? QStringLiteral("True") : QStringLiteral("False")});
}

void TfrmCadMant::btnPesqMunClick(QAbstractButton *Sender)
{
    FCodMun.clear();
    // One handler serves three buttons, which differ in the query tag and the filter. The
    // municipality search is the default and has no filter; agencies are filtered by bank code and
    // maintained establishments by the CNPJ on screen.
    int tag = kTagMunicipios;
    QString filtro;
    if (Sender == btnPesqAgencia) {
        if (!EhItem(cmbBancos, cmbBancos->currentText())) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Antes de pesquisar Agências, é necessário informar o Banco."));
            return;
        }
        tag = kTagAgencias;
        filtro = CodigoDoItem(cmbBancos, FCodigosBancos);
    } else if (Sender == toolBtnAux1) {
        if (edtCnpj->text().isEmpty())
            return;
        tag = kTagMantidos;
        filtro = edtCnpj->text();
    }
    if (!frmDlgSelVar)
        return;
    frmDlgSelVar->PreparaConsulta(tag);
    frmDlgSelVar->DefineFiltros(filtro, QString(), QString());
    const int resultado = frmDlgSelVar->exec();
    // The list of maintained establishments is for viewing, so its selection is ignored. A
    // cancelled dialog leaves the edits as they were.
    if (Sender == toolBtnAux1 || resultado != mrOk)
        return;
    QString codigo, nome;
    frmDlgSelVar->CodigoSelecionado(codigo);
    frmDlgSelVar->NomeSelecionado(nome);
    if (codigo.isEmpty())
        return;
    if (Sender == btnPesqMun) {
        edtCdMun->setText(codigo);
        edtNmMunicipio->setText(nome);
        QString uf;
        if (dmConsultas)
            dmConsultas->BuscaUfMunicipio(codigo, uf);
        edtUf->setText(uf);
        FCodMun = codigo;
        if (!nome.isEmpty())
            DefineFoco(edtCep);
    } else {
        edtAgencia->setText(codigo);
        edtNmAgencia->setText(nome);
        if (!nome.isEmpty())
            DefineFoco(edtContaCorrente);
    }
}

void TfrmCadMant::edtCdMunExit()
{
    TMunicipio municipio;
    // A code that is not found clears name and state, so that they do not contradict it, but stays
    // in the edit for correction. The focus moves on only after a successful lookup.
    if (!dmConsultas || !dmConsultas->CarregaMunicipio(edtCdMun->text(), false, municipio)
        || municipio.cod_mun.isEmpty()) {
        edtNmMunicipio->clear();
        edtUf->clear();
        return;
    }
    edtNmMunicipio->setText(municipio.nome_mun);
    edtUf->setText(municipio.uf);
    DefineFoco(edtCep);
}

void TfrmCadMant::edtAgenciaExit()
{
    TAgencia agencia;
    // The bank key is the first three characters of the combo text, not an entry of
    // FCodigosBancos: "001 - X" gives "001". Bank names must therefore begin with their code; a
    // bare code set by CarregaRegistro works too.
    if (dmConsultas)
        dmConsultas->CarregaAgencia(cmbBancos->currentText().left(3), edtAgencia->text(), agencia);
    edtNmAgencia->setText(agencia.nome_agenc);
    if (!agencia.nome_agenc.isEmpty())
        DefineFoco(edtContaCorrente);
}

void TfrmCadMant::edtCnpjExit()
{
    // The field is emptied first, so that a CNPJ without a known legal nature does not keep the
    // code of the previous one, which GravaRegistro would then store.
    FNaturezaJuridica.clear();
    try {
        if (dmConsultas)
            dmConsultas->BuscaNaturezaJuridicaCnpj(edtCnpj->text().trimmed(), FNaturezaJuridica);
    } catch (const std::exception &) {
        FNaturezaJuridica.clear();
    }
    MostraNatureza(FNaturezaJuridica);
}

void TfrmCadMant::cmbRetTributosClick()
{
    if (!cmbRetTributos->currentText().isEmpty())
        DefineFoco(cmbBancos);
}

void TfrmCadMant::pgCtrlMantenedoraChange()
{
    // Only an inclusion with a CNPJ gets a suggested fund type. In an alteration the stored type
    // must not be replaced just because the page was opened.
    if (pgCtrlMantenedora->currentWidget() != tbsFundo || edtCnpj->text().isEmpty() || OperacaoAtual() != 1
        || !dmConsultas)
        return;
    QString esfera;
    try {
        esfera = dmConsultas->BuscaEsferaAdmMantenedora(edtCnpj->text().trimmed());
    } catch (const std::exception &) {
        return;
    }
    // Value "02" proposes FES and "03" proposes FMS; any other leaves both the choice and the
    // focus alone.
    if (esfera == QLatin1String("02"))
        cbFundo->setCurrentText(QStringLiteral("FES"));
    else if (esfera == QLatin1String("03"))
        cbFundo->setCurrentText(QStringLiteral("FMS"));
    else
        return;
    DefineFoco(edtCNPJFundo);
}
