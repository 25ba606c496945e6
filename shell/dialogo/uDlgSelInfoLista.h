// A small dialog that lets the user pick one text out of a list (the users
// editor picks a user name with it): the texts stand in a radio group of two
// columns, none chosen at start; "Selecionar" ends it with mrOk, the cancel
// button with mrCancel.
#pragma once

#include "uDlgPadrao.h"

#include <QString>
#include <QStringList>

class TRadioGroup;

class TfrmDlgSelInfoLista : public TfrmDlgPadrao {
public:
    explicit TfrmDlgSelInfoLista(QWidget *parent = nullptr);
    ~TfrmDlgSelInfoLista() override;

    // Sets the caption and the items.
    void DefineLista(const QString &titulo, const QStringList &itens);
    // The chosen item's index; -1 when none.
    int ItemSelecionado() const;

    TRadioGroup *rdgLista = nullptr;
};
