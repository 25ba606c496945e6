/*
 * Detects the embedded engine by looking for its library file in the client's plugin directory,
 * without attaching.
 */
#include "FbEngine.h"

#include "FbInternal.h"

#include <QDir>
#include <QFileInfo>

namespace db {

bool embeddedEngineAvailable()
{
    Firebird::IConfigManager *config = detail::master()->getConfigManager();
    const char *plugins = config ? config->getDirectory(Firebird::IConfigManager::DIR_PLUGINS) : nullptr;
    // An empty path would make QDir search the current directory.
    if (!plugins || !*plugins)
        return false;
    return QFileInfo(QDir(QString::fromLocal8Bit(plugins)).filePath(QStringLiteral("libEngine12.so"))).isFile();
}

} // namespace db
