// The small notice that rises in a corner of the screen for a few seconds
// (a new mandatory version, news on the web site): a frameless window of
// its own, titled, faded in, closed by itself after its time.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QTimer;

class TMSNPopForm : public QWidget {
public:
    explicit TMSNPopForm(QWidget *parent = nullptr);

    // Title, time on screen and the length of the fade (milliseconds).
    QString Titulo = QStringLiteral("ZARVO - Atenção!");
    int TempoExibicao = 5000;
    int TempoAnimacao = 400;

    // Shows `texto`; at `posicao` (the window's top-left corner) when one is
    // given, otherwise in the lower right corner of the screen's available
    // area.
    void ShowPop(const QString &texto, const QPoint &posicao = QPoint(-1, -1));
    QString Texto() const;

    QLabel *lblTitulo = nullptr;
    QLabel *lblTexto = nullptr;

protected:
    // The "Tag" property is 1 while the notice is on screen.
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    QTimer *m_tempo = nullptr;
    QPropertyAnimation *m_animacao = nullptr;
};
