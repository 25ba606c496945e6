/*
 * Builds a warning window whose text, size and place are all settled in the constructor. The memo
 * starts empty and takes the spare height of the layout, so a long list scrolls while the
 * explanation above it stays in view.
 */
#include "uCriticaCamposlprax013.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

TfrmCriticaCamposlprax013::TfrmCriticaCamposlprax013(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCriticaCamposlprax013"));
    setWindowTitle(QStringLiteral("Aviso - Crítica dos Campos Ficha Radio Químio."));
    resize(619, 504);
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("Estes VOLK no cadastro de Estabelecimentos / Módulo RADIO/QUÍMIO possuem campos "
                                   "que excedem o limite de valores. O valor máximo é de até 3 dígitos\n\n"
                                   "ATENÇÃO : Antes de exportar, será necessário corrigir esses campos no(s) "
                                   "estabelecimento(s) abaixo relacionado(s)."));
    layout->addWidget(Label1);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPixelSize(16);
    Memo1->setFont(fonte);
    layout->addWidget(Memo1, 1);
    // primaryScreen is null when there is no screen, and the dialog then keeps its default place.
    // The sum uses the size given by resize above: on an area 1920 wide starting at 0, the centre
    // is 959 and the left edge 959 - 309 = 650.
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}
