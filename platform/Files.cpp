#include "Files.h"

#include <QFile>

#include <cstdio>

namespace platform {

bool replaceFile(const QString &workFile, const QString &target)
{
    return std::rename(QFile::encodeName(workFile).constData(),
                       QFile::encodeName(target).constData()) == 0;
}

} // namespace platform
