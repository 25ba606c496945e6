/*
 * Maintains the banks, each a code and a description, in a form built on the base editor. A lookup
 * lets the base supply a key, CarregaRegistro reads that bank into m_banco and the fields, and
 * GravaRegistro copies the fields back and passes the record to the write module. Inclusion
 * (operation 1) is checked for a duplicate code, and deletion (3) for agencies that still belong
 * to the bank.
 */
#include "uCadBanco.h"

#include "uComponentes.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uFormularios.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same number under which the agency editor loads its list of banks.
constexpr int kTagBancos = 1001380;

QString Hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TfrmCadBanco::TfrmCadBanco(QWidget *parent) : TfrmPadrao(parent)
{
    setObjectName(QStringLiteral("frmCadBanco"));
    setWindowTitle(QStringLiteral("ZARVO - Cadastro de Bancos"));
    DefineTag(kTagBancos);
    suiBtnVisRl->setVisible(false);
    paInfoConsist->setVisible(false);

    auto *layout = new QVBoxLayout(paCliente);
    auto *paBancos = new QGroupBox(QStringLiteral("Bancos"), paCliente);
    paBancos->setObjectName(QStringLiteral("paBancos"));
    auto *campos = new QFormLayout(paBancos);
    edtCdBanco = new QLineEdit(paBancos);
    edtCdBanco->setObjectName(QStringLiteral("edtCdBanco"));
    edtCdBanco->setMaxLength(3);
    DefineMaiusculas(edtCdBanco);
    edtDsBanco = new QLineEdit(paBancos);
    edtDsBanco->setObjectName(QStringLiteral("edtDsBanco"));
    edtDsBanco->setMaxLength(60);
    DefineMaiusculas(edtDsBanco);
    campos->addRow(QStringLiteral("Código"), edtCdBanco);
    campos->addRow(QStringLiteral("Descrição"), edtDsBanco);
    layout->addWidget(paBancos);
    layout->addStretch(1);
}

TfrmCadBanco::~TfrmCadBanco() = default;

void TfrmCadBanco::FormActivate()
{
    TfrmPadrao::FormActivate();
    // Done after the base activation, so that the button stays hidden whatever the base sets.
    suiBtnVisRl->setVisible(false);
}

void TfrmCadBanco::ConsultaRegistro()
{
    TfrmPadrao::ConsultaRegistro();
    // The operation is read after the base lookup, which may change it. Fields are read-only in a
    // consultation (4) and open for typing otherwise.
    const bool consulta = OperacaoAtual() == 4;
    edtCdBanco->setReadOnly(consulta);
    edtDsBanco->setReadOnly(consulta);
}

void TfrmCadBanco::CarregaRegistro()
{
    TfrmPadrao::CarregaRegistro();
    QString chave;
    RetiraChave(chave);
    // A failed read and an empty code both count as not found, and the fields then keep their
    // contents.
    if (!dmConsultas || !dmConsultas->CarregaBanco(chave, m_banco) || m_banco.cod_banco.isEmpty())
        return;
    edtCdBanco->setText(m_banco.cod_banco.trimmed());
    edtDsBanco->setText(m_banco.descricao.trimmed());
}

void TfrmCadBanco::AlteraRegistro()
{
    TfrmPadrao::AlteraRegistro();
    // With no bank loaded there is nothing to alter, so the operation is closed. With one, the
    // code is locked because it is the key of the stored row, and only the description can change.
    if (!edtCdBanco->text().trimmed().isEmpty()) {
        edtCdBanco->setEnabled(false);
        DefineFoco(edtDsBanco);
    } else {
        FinalizaOperacao();
    }
}

void TfrmCadBanco::IncluiRegistro()
{
    TfrmPadrao::IncluiRegistro();
    // A consultation may have left both fields read-only.
    edtCdBanco->setReadOnly(false);
    edtDsBanco->setReadOnly(false);
    DefineFoco(edtCdBanco);
}

bool TfrmCadBanco::ValidaRegistro()
{
    const QString codigo = edtCdBanco->text().trimmed();
    if (codigo.isEmpty() || edtDsBanco->text().trimmed().isEmpty()) {
        MensagemPadrao(3, QStringLiteral("ATENÇÃO : \rCódigo e Descrição devem ser informados."));
        return false;
    }
    // Skipped in an alteration, where the bank would find itself and be refused.
    if (OperacaoAtual() == 1 && dmConsultas) {
        // A fresh local record takes the answer, so the check neither disturbs m_banco nor
        // mistakes an earlier bank for a duplicate.
        TBanco existente;
        dmConsultas->CarregaBanco(codigo, existente);
        if (!existente.cod_banco.isEmpty()) {
            MensagemPadrao(3, QStringLiteral("ATENÇÃO : \rBanco já cadastrado!\r") + existente.cod_banco.trimmed()
                                  + QStringLiteral("-") + existente.descricao.trimmed());
            return false;
        }
    }
    return true;
}

bool TfrmCadBanco::GravaRegistro(bool)
{
    const QString codigo = edtCdBanco->text().trimmed();
    // Agencies carry their bank's code, so deleting a bank in use would leave them pointing at
    // nothing. The check comes before m_banco is filled, which a refusal therefore leaves
    // untouched.
    if (OperacaoAtual() == 3 && dmConsultas && dmConsultas->ExisteAgenciaBanco(codigo)) {
        MensagemPadrao(3, QStringLiteral("ATENÇÃO : \rEsse banco não pode ser excluído pois existe(m) agência(s) "
                                         "associada(s) a ele."));
        return false;
    }
    m_banco.cod_banco = edtCdBanco->text();
    m_banco.descricao = edtDsBanco->text();
    m_banco.data_atu = Hoje();
    // A missing write module takes the same path as a failed write: the error message and False,
    // with the typed fields left in place.
    if (dmCadastros && dmCadastros->GravaDadosBanco(OperacaoAtual(), m_banco, false)) {
        MensagemPadrao(1, QStringLiteral("Gravação efetuada."));
        // An inclusion is closed here, its save and cancel buttons hidden first; after other
        // operations this method leaves the form's state alone.
        if (OperacaoAtual() == 1) {
            suiBtnGravar->setVisible(false);
            suiBtnCancelar->setVisible(false);
            FinalizaOperacao();
        }
        return true;
    }
    MensagemPadrao(2, QStringLiteral("Erro ao gravar dados."));
    return false;
}
