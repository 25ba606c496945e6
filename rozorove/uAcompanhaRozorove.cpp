#include "uAcompanhaRozorove.h"

#include "uRozoroveBase.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFrmAcompanhaRozorove *FrmAcompanhaRozorove = nullptr;

TFrmAcompanhaRozorove::TFrmAcompanhaRozorove(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Without the system's caption only the skinned frame's title shows;
    // the whole window is the client area.
    setObjectName(QStringLiteral("FrmAcompanhaRozorove"));
    const QString titulo = QStringLiteral("Processando informações.             Aguarde...");
    setWindowTitle(titulo);
    setFixedSize(302, 117);
    setFrameStyle();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(8);

    lblTitulo = new QLabel(titulo, this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    // The caption's run of blanks is the system's own: a small font keeps
    // the whole text inside the window's width.
    lblTitulo->setStyleSheet(QStringLiteral("background-color: #2d6cb5; color: #ffffff; font-size: 7pt;"
                                            "font-weight: bold; padding: 4px 4px;"));
    layout->addWidget(lblTitulo);

    Edit1 = new QLabel(QStringLiteral("Iniciando..."), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    QFont pequena = Edit1->font();
    pequena.setPointSizeF(pequena.pointSizeF() > 0 ? pequena.pointSizeF() - 1 : 7);
    Edit1->setFont(pequena);
    Edit1->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(Edit1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // Smooth, one step at a time, empty until a run sets its maximum.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(10, 0, 10, 0);
    barra->addWidget(ProgressBar1);
    layout->addLayout(barra);
    layout->addStretch();
}

void TFrmAcompanhaRozorove::setFrameStyle()
{
    setStyleSheet(QStringLiteral("QDialog#FrmAcompanhaRozorove { border: 1px solid #7d93b2; }"));
}

void TFrmAcompanhaRozorove::Mostra(const QString &texto)
{
    Edit1->setText(texto);
    show();
    repaint();
    ProcessaMensagens();
}
