// The fixed-width text loader: the lines of a text file into an in-memory
// dataset, field by field, following a map of three fields, CAMPO (the
// target field's name), POSI (the column where its text starts, from 1) and
// TAM (its number of characters), applied in the map's order. Map rows may
// overlap, and a width may exceed the target field's, which then keeps its
// first characters.
#pragma once

#include <QStringList>

class MemDataSet;

// The fields of a map dataset, for whoever fills one.
void DefineCamposMapa(MemDataSet &mapa);

// Loads lines 2 to the last (line 1 is the file's header) into `alvo`, one
// record per line, without emptying or reopening it. A line whose record
// cannot be stored (EDataSetError) is cancelled and, when `erros` is given,
// listed there as "Erro na linha <i> : <message>", i counting from 1 for the
// second line; the load goes on. Any other error ends the load.
void TxtParaDataSet(const QStringList &linhas, QStringList *erros, MemDataSet &alvo, const MemDataSet &mapa);
