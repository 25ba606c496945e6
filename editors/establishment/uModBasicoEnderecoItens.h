// The address checks that several item lists of the establishment editor
// (partner organisations, decentralised bases, therapeutic residences,
// shelter units) ask of their entry area in the same words and order. Each
// gives the text of its first failed check, empty when all pass; the list
// reads its own fields and keeps its own checks around these.
#pragma once

#include <QString>

class QLineEdit;

// A typed number part (DDD, telephone, fax, a plate's digits) is a whole
// number.
bool EhInteiro(const QString &texto);

// Logradouro, número and bairro must be given.
QString VerificaLogradouroItem(const QString &logradouro, const QString &numero, const QString &bairro);

// `municipio` (already known to be given) must name a municipality, whose
// name is shown in `nomeMunicipio` (emptied when none), and the CEP must be
// given and belong to that municipality.
QString VerificaMunicipioCepItem(const QString &municipio, QLineEdit *nomeMunicipio, const QString &cep);

// Telephone and fax: a typed DDD or number must be a whole number, and a DDD
// asks for its number.
QString VerificaTelefoneFaxItem(const QString &ddd, const QString &telefone, const QString &dddFax,
                                const QString &fax);
