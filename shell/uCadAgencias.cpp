/*
 * Maintains bank agencies in a form that adds its own fields to the base editor. A lookup first
 * asks for a bank code, hands it to the base as a filter and remembers it, because the agency key
 * picked afterwards is read within that bank. The loaded record sits in m_agencia, the fields show
 * it, and saving copies the fields back over it before the write module gets it. OperacaoAtual()
 * steers the checks: 1 is an inclusion, 3 a deletion, 4 a consultation. GravaRegistro does not
 * check the fields for blanks, so ValidaRegistro has to come before it.
 */
#include "uCadAgencias.h"

#include "uComponentes.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uFormularios.h"
#include "uLogErro.h"
#include "uValidacao.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same number as the agency lookup that ConsultaRegistro filters by bank.
constexpr int kTagAgencias = 1001390;
// The agency name column's width: a longer name could never be stored.
constexpr int kLarguraNomeAgencia = 20;

// Today by the system clock as text, day first: 5 March 2024 gives "05/03/2024". GravaRegistro
// stamps it on the record.
QString Hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

void Aviso(TfrmPadrao *form, const QString &texto)
{
    form->MensagemPadrao(3, QStringLiteral("ATENÇÃO : \r") + texto);
}

} // namespace

TfrmCadAgencias::TfrmCadAgencias(QWidget *parent) : TfrmPadrao(parent)
{
    setObjectName(QStringLiteral("frmCadAgencias"));
    setWindowTitle(QStringLiteral("ZARVO - Cadastro de Agências Bancárias"));
    DefineTag(kTagAgencias);
    suiBtnVisRl->setVisible(false);
    paInfoConsist->setVisible(false);

    auto *layout = new QVBoxLayout(paCliente);
    auto *paAgencias = new QGroupBox(paCliente);
    paAgencias->setObjectName(QStringLiteral("paAgencias"));
    auto *campos = new QFormLayout(paAgencias);
    cmbBanco = new QComboBox(paAgencias);
    cmbBanco->setObjectName(QStringLiteral("cmbBanco"));
    edtCdAgencia = new QLineEdit(paAgencias);
    edtCdAgencia->setObjectName(QStringLiteral("edtCdAgencia"));
    edtCdAgencia->setMaxLength(5);
    DefineMaiusculas(edtCdAgencia);
    edtDsAgencia = new QLineEdit(paAgencias);
    edtDsAgencia->setObjectName(QStringLiteral("edtDsAgencia"));
    edtDsAgencia->setMaxLength(kLarguraNomeAgencia);
    DefineMaiusculas(edtDsAgencia);
    cmbUfRes = new QComboBox(paAgencias);
    cmbUfRes->setObjectName(QStringLiteral("cmbUfRes"));
    cmbUfRes->setEditable(true);
    // Typed text must not become an entry of the list, or the findText check in ValidaRegistro
    // would accept any two letters.
    cmbUfRes->setInsertPolicy(QComboBox::NoInsert);
    cmbUfRes->lineEdit()->setMaxLength(2);
    DefineMaiusculas(cmbUfRes->lineEdit());
    campos->addRow(QStringLiteral("Banco"), cmbBanco);
    campos->addRow(QStringLiteral("Código"), edtCdAgencia);
    campos->addRow(QStringLiteral("Descrição"), edtDsAgencia);
    campos->addRow(QStringLiteral("UF"), cmbUfRes);
    layout->addWidget(paAgencias);
    layout->addStretch(1);
    connect(cmbBanco, &QComboBox::activated, this, [this] { cmbBancoClick(); });

    // The banks as code "-" description, ordered by description, and the
    // states' letters, ordered by the states' names.
    if (dmConsultas) {
        try {
            QStringList nomes;
            // The codes and the names arrive as parallel lists. BancoEscolhido depends on that
            // order, so the entries of cmbBanco must not be sorted or filtered on their own.
            dmConsultas->CarregaCombo(1001380, m_codigosBanco, nomes);
            cmbBanco->addItems(nomes);
            QStringList siglas, estados;
            dmConsultas->CarregaCombo(1001113, siglas, estados);
            // CarregaRegistro looks up a trimmed sigla by exact text, so padded entries would not
            // be found.
            for (QString &s : siglas)
                s = s.trimmed();
            cmbUfRes->addItems(siglas);
        } catch (const db::Error &e) {
            // The form still opens after a failed load. A list that stayed empty offers nothing to
            // match, so ValidaRegistro refuses the record.
            GravaLogErro(QStringLiteral("uCadAgencias - FormCreate - 001 - ") + e.message());
        }
    }
    // Filling an empty combo box selects its first entry. Resetting both makes the user choose,
    // instead of saving the first bank or state by default.
    cmbBanco->setCurrentIndex(-1);
    cmbUfRes->setCurrentIndex(-1);
}

TfrmCadAgencias::~TfrmCadAgencias() = default;

void TfrmCadAgencias::FormActivate()
{
    TfrmPadrao::FormActivate();
    // Hidden again after the base activation, so the button ends up hidden whatever the base did
    // with it.
    suiBtnVisRl->setVisible(false);
}

QString TfrmCadAgencias::BancoEscolhido() const
{
    const int i = cmbBanco->currentIndex();
    // The range test covers index -1 (nothing chosen) as well as a code list shorter than the
    // combo box.
    return i >= 0 && i < m_codigosBanco.size() ? m_codigosBanco.at(i).trimmed() : QString();
}

// Empties the widgets only; m_agencia keeps its values, so Agencia() still returns the last record
// afterwards.
void TfrmCadAgencias::LimpaAgencia()
{
    cmbBanco->setCurrentIndex(-1);
    cmbUfRes->setCurrentIndex(-1);
    // An editable box can hold typed text with no entry chosen, so the text is cleared besides the
    // index.
    cmbUfRes->clearEditText();
    edtCdAgencia->clear();
    edtDsAgencia->clear();
}

void TfrmCadAgencias::ConsultaRegistro()
{
    cmbBanco->setCurrentIndex(-1);
    bool ok = false;
    const QString codigo = QInputDialog::getText(this, QStringLiteral("Banco"), QStringLiteral("Código"),
                                                 QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return;
    // Kept for CarregaRegistro, which needs the bank as well as the agency key. It and the filter
    // are set before the base lookup runs, and a cancelled dialog leaves both as they were.
    m_bancoConsulta = codigo.trimmed();
    // Lookup 1001390 lists the agencies of the bank in filter 1.
    DefineFiltroConsulta(m_bancoConsulta, QString(), QString());
    TfrmPadrao::ConsultaRegistro();
    // Read after the base call, so the locks follow the operation then in force. A combo box has
    // no read-only mode and is disabled instead, while the line edits stay selectable in a
    // consultation.
    const bool editando = OperacaoAtual() == 1 || OperacaoAtual() == 2;
    cmbBanco->setEnabled(editando);
    cmbUfRes->setEnabled(editando);
    const bool consulta = OperacaoAtual() == 4;
    edtCdAgencia->setReadOnly(consulta);
    edtDsAgencia->setReadOnly(consulta);
}

// Fetches the agency by the remembered bank plus the key taken from the base. When nothing is
// found the fields keep what they showed.
void TfrmCadAgencias::CarregaRegistro()
{
    TfrmPadrao::CarregaRegistro();
    QString chave;
    RetiraChave(chave);
    if (!dmConsultas || !dmConsultas->CarregaAgencia(m_bancoConsulta, chave, m_agencia)
        || m_agencia.num_agen.isEmpty())
        return;
    edtCdAgencia->setText(m_agencia.num_agen);
    edtDsAgencia->setText(m_agencia.nome_agenc);
    // Both sides are trimmed because stored codes may carry padding. A bank missing from the list
    // leaves the selection unchanged.
    for (int i = 0; i < m_codigosBanco.size(); ++i)
        if (m_codigosBanco.at(i).trimmed() == m_agencia.cod_banco.trimmed())
            cmbBanco->setCurrentIndex(i);
    const int uf = cmbUfRes->findText(m_agencia.sigla.trimmed());
    if (uf >= 0)
        cmbUfRes->setCurrentIndex(uf);
}

void TfrmCadAgencias::AlteraRegistro()
{
    TfrmPadrao::AlteraRegistro();
    // An empty code means no agency was loaded, so the operation ends at once. Otherwise bank and
    // code are locked, since together they identify the stored row.
    if (!edtCdAgencia->text().trimmed().isEmpty()) {
        cmbBanco->setEnabled(false);
        edtCdAgencia->setEnabled(false);
        DefineFoco(edtDsAgencia);
    } else {
        LimpaAgencia();
        FinalizaOperacao();
    }
}

void TfrmCadAgencias::IncluiRegistro()
{
    TfrmPadrao::IncluiRegistro();
    // Undoes the locks that an earlier ConsultaRegistro may have left on the fields.
    cmbBanco->setEnabled(true);
    cmbUfRes->setEnabled(true);
    edtCdAgencia->setReadOnly(false);
    edtDsAgencia->setReadOnly(false);
    DefineFoco(cmbBanco);
}

bool TfrmCadAgencias::ValidaRegistro()
{
    if (cmbBanco->findText(cmbBanco->currentText()) < 0 || BancoEscolhido().isEmpty()) {
        Aviso(this, QStringLiteral("Banco não informado."));
        return false;
    }
    const QString banco = BancoEscolhido();
    // The trimmed code is written back because GravaRegistro reads the field again: " 1234" is
    // checked and saved as "1234".
    edtCdAgencia->setText(edtCdAgencia->text().trimmed());
    const QString agencia = edtCdAgencia->text();
    if (agencia.isEmpty() || edtDsAgencia->text().trimmed().isEmpty() || cmbUfRes->currentText().trimmed().isEmpty()) {
        Aviso(this, QStringLiteral("Código, Descrição e Uf devem ser informados."));
        return false;
    }
    // Bank 001 checks the agency's digit; 104 and the others do not.
    if (banco == QLatin1String("001") && !ValidaDVAgencia(agencia)) {
        Aviso(this, QStringLiteral("Código de agência inválido."));
        return false;
    }
    // The box accepts free typing, so the text has to equal one of the loaded states' letters.
    if (cmbUfRes->findText(cmbUfRes->currentText()) < 0) {
        Aviso(this, QStringLiteral("UF da agência não informada."));
        return false;
    }
    // In an alteration this reloads the stored row, so members the form does not show keep their
    // values when GravaRegistro overwrites the rest.
    if (dmConsultas)
        dmConsultas->CarregaAgencia(banco, agencia, m_agencia);
    // Only an inclusion treats a found row as a duplicate; an alteration expects to find its own.
    // The test relies on num_agen coming back empty when there is no such agency.
    if (OperacaoAtual() == 1 && !m_agencia.num_agen.isEmpty()) {
        Aviso(this, QStringLiteral("Agência já cadastrada.\r") + cmbBanco->currentText() + u'\r' + agencia
                        + u'-' + m_agencia.nome_agenc);
        return false;
    }
    return true;
}

bool TfrmCadAgencias::GravaRegistro(bool)
{
    m_agencia.num_agen = edtCdAgencia->text();
    m_agencia.nome_agenc = edtDsAgencia->text();
    m_agencia.data_atu = Hoje();
    m_agencia.cod_banco = BancoEscolhido();
    m_agencia.uf_agenc = cmbUfRes->currentText();
    // A non-empty `uso` names what still refers to the agency and goes into the message. This
    // refusal returns before LimpaAgencia, so the agency stays on screen.
    if (OperacaoAtual() == 3 && dmConsultas) {
        QString uso;
        dmConsultas->BuscaUsoAgencia(m_agencia.cod_banco.trimmed(), m_agencia.num_agen.trimmed(), uso);
        if (!uso.isEmpty()) {
            Aviso(this, QStringLiteral("Essa agência não pode ser excluída pois existe(m) ") + uso
                            + QStringLiteral(" associado(s) a ela."));
            return false;
        }
    }
    const bool ok = dmCadastros && dmCadastros->GravaDadosAgencia(OperacaoAtual(), m_agencia, false);
    if (ok) {
        MensagemPadrao(1, QStringLiteral("Gravação efetuada."));
        // The operation code is tested before FinalizaOperacao is called, and only an inclusion is
        // closed here.
        if (OperacaoAtual() == 1) {
            suiBtnGravar->setVisible(false);
            suiBtnCancelar->setVisible(false);
            FinalizaOperacao();
        }
    } else {
        MensagemPadrao(2, QStringLiteral("Erro ao gravar dados."));
    }
    LimpaAgencia();
    return ok;
}
