// The update of a national reference base from an archive the user chose:
// the archive is unpacked into an empty folder of its own, its files are
// checked (signatures; for the list bases also the header competence and
// the generation stamp shared by the files of one archive), the user
// confirms the file's date and the process dialog runs the base's import.
#pragma once

#include <QString>

class QWidget;

// The list bases' checks (codes 5002000 to 5002300; true at once for any
// other code): `dataHora` is the date and time of the set's date file,
// `aviso` the warning of a check that failed.
bool ValidaArquivosLista(int codigo, const QString &pasta, QString &dataHora, QString &aviso);
// A single-file base: the signature of its file (none for the postal codes)
// and its date and time.
bool ValidaArquivoUnico(int codigo, const QString &pasta, const QString &arquivo, QString &dataHora,
                        QString &aviso);

// The whole update for the menu entry of `codigo`: title, the archive name
// offered, the mask of the dialog and the file to check.
void AtualizaArquivoReferencia(QWidget *dono, int codigo, const QString &titulo, const QString &arquivo,
                               const QString &mascara, const QString &arquivoTexto);

// The import routines of the reference bases for the process dialog and the
// update from a chosen archive for the menu; idempotent.
void RegistraRotinasReferencia();
