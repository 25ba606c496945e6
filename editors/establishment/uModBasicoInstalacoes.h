// Small readings of the entry controls that the installation, equipment,
// referenced-service and rule lists of the establishment editor share.
#pragma once

#include "uComponentes.h"

#include <QComboBox>
#include <QString>

#include <stdexcept>

namespace itens {

// The combo's text is one of its items (exact): a typed text that is not
// an item counts as no choice.
inline bool TextoNoCombo(const QComboBox *combo)
{
    const QString texto = combo->currentText();
    return !texto.isEmpty() && combo->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

// A whole number typed in an edit (blanks around it allowed).
inline bool Inteiro(const QString &texto, int &valor)
{
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

// A quantity that does not convert counts 0.
inline int InteiroOuZero(const QString &texto)
{
    int valor = 0;
    return Inteiro(texto, valor) ? valor : 0;
}

// "1" checked, "2" not, as the lists store their Yes/No flags.
inline QString Marca(bool marcado) { return marcado ? QStringLiteral("1") : QStringLiteral("2"); }

// The characteristic of a service from its two boxes "Próprio" and
// "Terceirizado": "1", "2", "3" for both, empty for none.
inline QString Caracteristica(const TCheckGroup *grupo)
{
    const bool proprio = grupo->Checked(0), terceiro = grupo->Checked(1);
    if (proprio && terceiro)
        return QStringLiteral("3");
    if (proprio)
        return QStringLiteral("1");
    if (terceiro)
        return QStringLiteral("2");
    return QString();
}

inline void MostraCaracteristica(TCheckGroup *grupo, const QString &codigo)
{
    grupo->DefineChecked(0, codigo == QLatin1String("1") || codigo == QLatin1String("3"));
    grupo->DefineChecked(1, codigo == QLatin1String("2") || codigo == QLatin1String("3"));
}

// Raised while an item is copied back for altering when it cannot be
// altered: the list's flow then leaves the alter mode off.
struct SemAlteracao : std::runtime_error {
    SemAlteracao() : std::runtime_error("sem alteração") {}
};

} // namespace itens
