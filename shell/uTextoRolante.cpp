/*
 * Scrolls centred lines upwards, driven by a 40 ms timer. Each tick moves m_deslocamento one pixel
 * on and asks for a repaint, and paintEvent derives each line's position from it; stopping keeps
 * the offset, while new lines reset it.
 */
#include "uTextoRolante.h"

#include <QMouseEvent>
#include <QPainter>

TTextoRolante::TTextoRolante(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SecretPanel1"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_timer.setInterval(40);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Avanca(); });
}

void TTextoRolante::DefineLinhas(const QStringList &linhas)
{
    m_linhas = linhas;
    m_deslocamento = 0;
    update();
}

void TTextoRolante::Inicia()
{
    m_timer.start();
}

void TTextoRolante::Para()
{
    m_timer.stop();
}

QSize TTextoRolante::sizeHint() const
{
    return {260, 140};
}

int TTextoRolante::AlturaTexto() const
{
    return fontMetrics().lineSpacing() * static_cast<int>(m_linhas.size());
}

void TTextoRolante::Avanca()
{
    // One cycle: the text comes in at the bottom and leaves at the top.
    const int ciclo = height() + AlturaTexto();
    // With a height of 140 and 80 pixels of text the cycle is 220: the offset runs from 0 to 219,
    // then restarts.
    m_deslocamento = ciclo > 0 ? (m_deslocamento + 1) % ciclo : 0;
    update();
}

void TTextoRolante::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const int passo = fontMetrics().lineSpacing();
    int y = height() - m_deslocamento;
    for (const QString &linha : std::as_const(m_linhas)) {
        // Draws partly visible lines too, skipping those wholly outside.
        if (y + passo > 0 && y < height())
            p.drawText(QRect(0, y, width(), passo), Qt::AlignHCenter | Qt::AlignVCenter, linha);
        y += passo;
    }
}

void TTextoRolante::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && AoClicar)
        AoClicar();
    QWidget::mousePressEvent(e);
}
