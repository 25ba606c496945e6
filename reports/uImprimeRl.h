// The report launchers: each creates its report form, hands it its options
// and prints or previews it.
#pragma once

#include <QString>

class TfrmRlPadrao;

// Shows a page file saved earlier in a preview; the form goes with the
// preview's closing.
void ImprimeRlArquivo(const QString &arquivo);
// Prepares the report, its options already given, and writes its pages to
// `arquivo` for a later preview; false when the preparation or the writing
// failed or not a page was printed.
bool GravaRlArquivo(TfrmRlPadrao &rl, const QString &arquivo);
void ImprimeRlProfNaoWuxEmEstabWUX(const QString &Unidade, const QString &Municipio, const QString &Info,
                                   bool Visualiza = true, bool PermiteImprimir = true);
