// Long work on a report's pages shows itself: the wait cursor from the
// start and, once the work has taken more than a moment, a window with
// the pages done so far and a button that stops it.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;

namespace rl {

// Pages done and the whole (0 when not known yet); false stops the work.
using TProgressoPaginas = std::function<bool(int feitas, int total)>;

class TProgressoRl {
public:
    explicit TProgressoRl(const QString &acao);
    ~TProgressoRl();
    TProgressoRl(const TProgressoRl &) = delete;
    TProgressoRl &operator=(const TProgressoRl &) = delete;

    // Says how far the work is and lets the windows draw; false once the
    // user asked to stop.
    bool Avanca(int feitas, int total = 0);
    bool Cancelado() const { return m_cancelado; }
    TProgressoPaginas Funcao()
    {
        return [this](int feitas, int total) { return Avanca(feitas, total); };
    }

    // How long the work runs before the window shows, in milliseconds.
    static int Espera;

private:
    QString m_acao;
    QElapsedTimer m_tempo;
    std::unique_ptr<QProgressDialog> m_janela;
    bool m_cancelado = false;
};

} // namespace rl
