/*
 * Shows a short notice and takes it away again without the caller's help. ShowPop fills the
 * labels, places the window, fades it in and starts a single-shot timer; the timer or a mouse
 * press calls close, and closeEvent stops whatever is still running. The window is not destroyed
 * on closing, so the same object can be shown again.
 */
#include "uMsnPopForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

TMSNPopForm::TMSNPopForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setProperty("Tag", 0);
    setFixedSize(190, 120);
    // A pale yellow note, whatever the skin gives plain windows.
    setStyleSheet(QStringLiteral("QWidget { background-color: rgb(255, 255, 225); color: rgb(20, 20, 20); }"));
    // A QWidget subclass needs this attribute to paint the background set in its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(20, 40, 110);"));
    lblTexto = new QLabel(this);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    lblTexto->setWordWrap(true);
    lblTexto->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblTitulo);
    layout->addWidget(lblTexto, 1);

    m_tempo = new QTimer(this);
    m_tempo->setSingleShot(true);
    connect(m_tempo, &QTimer::timeout, this, [this] { close(); });
    m_animacao = new QPropertyAnimation(this, "windowOpacity", this);
}

void TMSNPopForm::ShowPop(const QString &texto, const QPoint &posicao)
{
    lblTitulo->setText(Titulo);
    setWindowTitle(Titulo);
    lblTexto->setText(texto);
    QPoint canto = posicao;
    if (canto.x() < 0 || canto.y() < 0) {
        const QScreen *tela = QGuiApplication::primaryScreen();
        const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
        // QRect::right is left + width - 1, hence the + 1. With the 1024 x 768 fallback the corner
        // is 1024 - 190 - 9 = 825 and 768 - 120 - 9 = 639.
        canto = QPoint(area.right() + 1 - width() - 9, area.bottom() + 1 - height() - 9);
    }
    move(canto);
    m_animacao->stop();
    m_animacao->setDuration(TempoAnimacao);
    m_animacao->setStartValue(0.0);
    m_animacao->setEndValue(1.0);
    setWindowOpacity(0.0);
    show();
    m_animacao->start();
    // Starting a running timer restarts it, so a second ShowPop gets its full time.
    m_tempo->start(TempoExibicao);
}

QString TMSNPopForm::Texto() const
{
    return lblTexto->text();
}

void TMSNPopForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    setProperty("Tag", 1);
}

void TMSNPopForm::closeEvent(QCloseEvent *e)
{
    m_tempo->stop();
    m_animacao->stop();
    setProperty("Tag", 0);
    QWidget::closeEvent(e);
}

void TMSNPopForm::mousePressEvent(QMouseEvent *)
{
    close();
}
