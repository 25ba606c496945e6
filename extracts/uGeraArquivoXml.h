// The XML file that the local-management system imports: every selected
// establishment with its professionals and their links to it, programme
// management, habilitations, contractual rules, management goals, teams
// with their members and specialised services, then a summary of counts.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QProgressBar;

// What the running dialog offers the writer: where the remaining time goes
// and whether the user cancelled (seen before each establishment).
struct TAcompanhamentoXml {
    std::function<void(const QString &texto)> Mostra;
    std::function<bool()> Cancelado;
};

// The filter of the establishments by key.
enum class TFiltroXml { Todos, Municipio, Estabelecimento };

// The keys (unidade_id) of the establishments the dialog's filters take:
// those of the managing municipality or the establishment key `codigo` as
// `filtro` says (an empty code takes none), `gestao` "0" all, "1" with the
// WUX agreement, "2" without; `esfera` the administrative sphere code or
// empty. False when the selection could not be read (what was read stays).
bool SelecionaEstabelecimentosXml(TFiltroXml filtro, const QString &codigo, const QString &gestao,
                                  const QString &esfera, QStringList &unidades);

// Writes the file `arquivo` for the establishments `unidades`, in order. The
// file is written aside and replaces `arquivo` only when whole (a cancel
// ends it properly after the establishments finished). False, with the
// reason in `erro` and no file left, when it could not be written.
bool GeraArquivoXml(const QStringList &unidades, const QString &arquivo, QProgressBar *barra,
                    const TAcompanhamentoXml &acompanha, QString &erro);
