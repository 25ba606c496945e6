// A panel whose lines of text scroll upwards without end, as the about box
// shows its text: when the last line has gone past the top, the first one
// comes in again from the bottom.
#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class TTextoRolante : public QWidget {
public:
    explicit TTextoRolante(QWidget *parent = nullptr);

    void DefineLinhas(const QStringList &linhas);
    QStringList Linhas() const { return m_linhas; }

    // Starts and stops the movement (one pixel a step).
    void Inicia();
    void Para();
    bool Rolando() const { return m_timer.isActive(); }
    // How far the text has moved, in pixels, within one cycle.
    int Deslocamento() const { return m_deslocamento; }

    // Called when the panel is clicked.
    std::function<void()> AoClicar;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    void Avanca();
    int AlturaTexto() const;

    QStringList m_linhas;
    QTimer m_timer;
    int m_deslocamento = 0;
};
