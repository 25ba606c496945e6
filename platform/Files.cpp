#include "Files.h"

#include <QFile>

#include <cstdio>

#include <sys/stat.h>

namespace platform {

bool replaceFile(const QString &workFile, const QString &target)
{
    return std::rename(QFile::encodeName(workFile).constData(),
                       QFile::encodeName(target).constData()) == 0;
}

PrivateFiles::PrivateFiles() : m_previous(::umask(S_IRWXG | S_IRWXO)) {}

PrivateFiles::~PrivateFiles() { ::umask(mode_t(m_previous)); }

} // namespace platform
