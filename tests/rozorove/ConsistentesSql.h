// The statements that build rows the consistency rules find nothing in: the
// reference rows they stand on, an establishment and a professional. Plain
// SQL text, so that every suite runs them on its own connections (the
// library's code in this process, or a station that calls the shared
// library).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace consistentes {

// The statements of a fixture file, one per line ("--" lines are comments).
QStringList comandosArquivo(const QString &arquivo);

// Runs each statement through `executa`, a row already there left as it is:
// some reference rows are shared by several fixtures (the municipality, the
// link type, the occupation).
void executaCada(const QStringList &comandos, const std::function<void(const QString &)> &executa);

// The reference rows that the rows below stand on: the shared reference
// rows (without their professional) and the lists and the maintaining
// entity of the fixture establishment. Once, before them, through
// executaCada.
QStringList comandosReferencias();

// The fixture establishment (consistencia/estabelecimento.sql) under another
// id, without its link: the criticism rules find nothing in it once it has
// a link of a consistent professional.
QStringList comandosEstabelecimento(const QString &unidadeId, const QString &statusmov,
                                    const QString &motivo = QString());

// A professional with the personal data the professional rules find
// nothing in (those of consistencia/profissional.sql) and the valid CPF
// numbered `numero`, so that each professional has a CPF of his own.
QString comandoProfissional(const QString &profId, const QString &statusmov, int numero);

// A valid CPF (with its check digits), one for each number.
QString cpf(int numero);

} // namespace consistentes
