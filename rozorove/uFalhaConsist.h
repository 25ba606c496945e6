// The third outcome of a check, besides "criticised" and "consistent": the
// check could not be completed. A look-up whose statement cannot be opened,
// or a value that does not convert, ends the check of the object there; the
// rule routines mark their result (Falhou, Falha) and the drivers never
// take such an object for consistent.
#pragma once

#include <QString>

#include <stdexcept>

// Raised inside the rules by a look-up that failed (after it has shown its
// own message); `passo` names the look-up.
class TFalhaConsist : public std::runtime_error {
public:
    explicit TFalhaConsist(const QString &passo) : std::runtime_error(passo.toStdString()), m_passo(passo) {}
    const QString &passo() const { return m_passo; }

private:
    QString m_passo;
};

[[noreturn]] inline void FalhaVerificacao(const QString &passo)
{
    throw TFalhaConsist(passo);
}

// Runs the rules of one object; a failure that leaves them marks the
// result (which keeps the rows raised so far) instead of reaching the
// driver as an exception.
template <typename Resultado, typename Regras>
void ExecutaRegrasConsist(Resultado &resultado, Regras &&regras)
{
    try {
        regras();
    } catch (const TFalhaConsist &f) {
        resultado.Falhou = true;
        resultado.Falha = f.passo();
    } catch (const std::exception &e) {
        resultado.Falhou = true;
        resultado.Falha = QString::fromLocal8Bit(e.what());
    }
}
