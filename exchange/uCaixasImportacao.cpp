/*
 * Builds the two group boxes with plain Qt widgets and appends each to the caller's layout. Every
 * widget descends from pai, so Qt deletes them with it and the returned pointers own nothing.
 */
#include "uCaixasImportacao.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

QPlainTextEdit *AdicionaCaixaAviso(QWidget *pai, QBoxLayout *layout)
{
    auto *GroupBox2 = new QGroupBox(QStringLiteral(" Aviso "), pai);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *l2 = new QVBoxLayout(GroupBox2);
    auto *Memo1 = new QPlainTextEdit(GroupBox2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    l2->addWidget(Memo1);
    layout->addWidget(GroupBox2);
    return Memo1;
}

TCaixaStatus AdicionaCaixaStatus(QWidget *pai, QBoxLayout *layout, const QString &nome)
{
    TCaixaStatus s;
    s.caixa = new QGroupBox(QStringLiteral(" Status "), pai);
    s.caixa->setObjectName(nome);
    // Lines a window adds later with addWidget land below the label and the gauge, which are laid
    // in first.
    s.linhas = new QVBoxLayout(s.caixa);
    s.lblInfo1 = new QLabel(s.caixa);
    s.lblInfo1->setObjectName(QStringLiteral("lblInfo1"));
    s.lblInfo1->setAlignment(Qt::AlignCenter);
    s.Gauge1 = new QProgressBar(s.caixa);
    s.Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // The gauge takes percentages, and while hidden it takes no room in the layout.
    s.Gauge1->setRange(0, 100);
    s.Gauge1->hide();
    s.linhas->addWidget(s.lblInfo1);
    s.linhas->addWidget(s.Gauge1);
    layout->addWidget(s.caixa);
    return s;
}
