#include "TextViewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {

std::function<bool(const QString &)> &opener()
{
    static std::function<bool(const QString &)> f;
    return f;
}

} // namespace

bool openTextFile(const QString &path)
{
    if (opener())
        return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setTextFileOpener(std::function<bool(const QString &path)> f)
{
    opener() = std::move(f);
}

} // namespace platform
