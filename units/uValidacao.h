// Check digits of the identifiers the registry stores, the quality test of a
// person's name and tests of dates, reference months and numbers. Plain
// functions without state; none changes its input or raises.
#pragma once

#include <QString>

// --- Check digits (True when valid) ---
bool ValidaCPF(const QString &cpf);
bool ValidaCNPJ(const QString &cnpj);
bool ValidaPisPasep(const QString &pis);
bool ValidaCodigoVolk(const QString &codigo);
bool ValidaCodigoEquipe(const QString &codigo);
bool ValidaDVConta(const QString &conta);
bool ValidaDVAgencia(const QString &agencia);

// --- Names ---
// 0 acceptable; 1 a refused word; 2 a character outside the allowed set,
// a single character or three equal characters in a row; 3 no blank.
int ValidaNome(const QString &nome);
bool CaracteresNomeValidos(const QString &texto);
// The program's refused-word test (the consistency library has one of its
// own, with its own word list).
namespace validacao {
bool ContemPalavraProibida(const QString &texto);
}
// Meaningless free text: 1 three equal characters, 2 a pair three times,
// 3 a group of three three times; `codigo` is set only when True.
bool TextoRepetitivo(const QString &texto, int &codigo);

// --- Dates, reference months, numbers ---
bool DataVazia(const QString &data);
bool DataValida(const QString &data);
bool DataValidaPassada(const QString &data);
// MMYYYY; a month that is not a number gives False.
bool ValidaCompetencia(const QString &competencia);
bool EhNumero(const QString &texto);
bool SomenteLetras(const QString &texto);
