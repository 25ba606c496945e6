/*
 * Fills the base dialog's client area with a radio group and ends with mrOk or mrCancel from its
 * two buttons. DefineLista must run before each showing, and ItemSelecionado is read after it
 * closes.
 */
#include "uDlgSelInfoLista.h"

#include "uComponentes.h"

#include <QPushButton>
#include <QVBoxLayout>

TfrmDlgSelInfoLista::TfrmDlgSelInfoLista(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgSelInfoLista"));
    // Of the title bar's buttons only the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(paCliente);
    rdgLista = new TRadioGroup(paCliente);
    rdgLista->setObjectName(QStringLiteral("rdgLista"));
    rdgLista->DefineColunas(2);
    layout->addWidget(rdgLista);
    paOkCancel->setVisible(true);
    suiBtnGravar->setText(QStringLiteral("Selecionar"));
    // Closes with mrOk even when nothing is chosen, so the caller has to check ItemSelecionado for
    // -1.
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TfrmDlgSelInfoLista::~TfrmDlgSelInfoLista() = default;

void TfrmDlgSelInfoLista::DefineLista(const QString &titulo, const QStringList &itens)
{
    setWindowTitle(titulo);
    rdgLista->DefineItens(itens);
    // Drops the choice left by an earlier list.
    rdgLista->DefineItemIndex(-1);
    adjustSize();
}

int TfrmDlgSelInfoLista::ItemSelecionado() const
{
    return rdgLista->ItemIndex();
}
