// Shared by the write routines of the movement data module.
#pragma once

#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"

#include <QLabel>
#include <QProgressBar>
#include <QString>

#include <algorithm>
#include <cmath>

namespace movimento {

// The gauge and the label after a row of a packet's loop.
inline void Progresso(QProgressBar *gauge, QLabel *label, const QString &texto, int feitos, int total)
{
    if (gauge && total > 0)
        gauge->setValue(std::min(100, int(std::lround(feitos * 100.0 / total))));
    if (label)
        label->setText(texto + (gauge ? TempoRestante(gauge) : QString()));
    ProcessaEventosDevidos();
}

// The update transaction of a routine that may begin its own. With
// `propria` it is begun here and its user name taken from the begin; an
// empty name (nobody logged in, or no transaction) means nothing may be
// written, and a transaction begun for nobody is rolled back at once.
// Without it the routine runs in the caller's transaction, as the logged-in
// user. Encerra ends an own transaction once with the result; one never
// ended is rolled back when the guard goes.
class Gravacao {
public:
    explicit Gravacao(bool propria)
    {
        if (!propria) {
            m_usuario = dmMain->RetornaUsuario();
            return;
        }
        m_iniciada = dmMain->IniciaTransacao(m_usuario);
        if (m_iniciada && m_usuario.isEmpty())
            Desfaz();
        if (!m_iniciada)
            m_usuario.clear();
    }
    ~Gravacao()
    {
        if (m_iniciada)
            Desfaz();
    }
    Gravacao(const Gravacao &) = delete;
    Gravacao &operator=(const Gravacao &) = delete;

    // A user to write as: own transaction begun, or the caller's user.
    bool Pronta() const { return !m_usuario.isEmpty(); }
    const QString &Usuario() const { return m_usuario; }

    // Commits (ok) or rolls back an own transaction; a commit that fails is
    // logged under `tag` and turns the result false. Joined: the result.
    bool Encerra(bool ok, const QString &tag)
    {
        if (!m_iniciada)
            return ok;
        m_iniciada = false;
        try {
            dmMain->FinalizaTransacao(ok);
        } catch (const db::Error &e) {
            GravaLogErro(tag + e.message());
            if (ok) {
                try {
                    dmMain->FinalizaTransacao(false);
                } catch (const db::Error &) {
                    // Left to the next begin, which discards it.
                }
            }
            return false;
        }
        return ok;
    }

private:
    void Desfaz()
    {
        m_iniciada = false;
        try {
            dmMain->FinalizaTransacao(false);
        } catch (const db::Error &) {
            // Left to the next begin, which discards it.
        }
    }

    bool m_iniciada = false;
    QString m_usuario;
};

} // namespace movimento
