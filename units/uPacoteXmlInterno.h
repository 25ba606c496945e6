// Shared by the source files of the XML data packets; not for other units.
#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace packet {

// Writes a packet through `body` into a work file beside `path`, checks it
// exists, rewrites its header and renames it onto `path`. The error text
// is the system's "Erro ao gerar arquivo " / "Erro ao processar arquivo "
// message with the path, or what `body` reported.
bool writeAside(const QString &path, const std::function<bool(QIODevice *, QString *)> &body,
                QString *error);

// Shows a failure of the export to the user (see setMessageHandler).
void showMessage(const QString &text);

} // namespace packet
