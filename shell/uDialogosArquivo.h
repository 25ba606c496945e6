// The file and folder dialogs of the main window's commands and the names
// of files looked up in folders that the system treats as case-blind (the
// files unpacked from archives made on another station keep whatever case
// their maker gave them).
#pragma once

#include <QString>

class QWidget;

// The system's filters ("Descrição|máscara", pairs joined by "|") as the
// dialog's name filters: each description keeps its text and the mask
// follows it between parentheses.
QString FiltroDialogo(const QString &filtro);

// The open dialog (objectName "OpenDialog1") with the title and the filter,
// starting in `pasta` with an empty file name; the chosen file, empty when
// cancelled.
QString AbreArquivoDialogo(QWidget *dono, const QString &titulo, const QString &filtro, const QString &pasta);
// The save dialog (objectName "SaveDialog1") proposing `nome` in `pasta`;
// the chosen file, empty when cancelled.
QString SalvaArquivoDialogo(QWidget *dono, const QString &titulo, const QString &filtro, const QString &pasta,
                            const QString &nome);
// The folder dialog (objectName "BrowseFolder1") starting in `pasta`, in
// which a new folder may be created; the chosen folder, empty when
// cancelled.
QString EscolhePastaDialogo(QWidget *dono, const QString &titulo, const QString &pasta);

// The path of the file `nome` in `pasta` whatever the case of either name
// (the exact name first); empty when there is none.
QString ArquivoSemCaixa(const QString &pasta, const QString &nome);
// The path of the folder `caminho` ("java/FELDORN.jar", "Java/Comparador")
// under `base`, each part found whatever its case; the path as given when a
// part is missing.
QString CaminhoSemCaixa(const QString &base, const QString &caminho);

// The name under which an outside program is handed the file. Short (8.3)
// names are a feature of another file system: here it is the path itself;
// empty when the file does not exist.
void NomeCurtoArquivo(const QString &Arquivo, QString &NomeCurto);
