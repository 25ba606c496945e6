// Runs a test with the program folder (error log, scripts, installation
// settings) in a fresh temporary folder.
#pragma once

#include "Folders.h"
#include "InstallSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

class ProgramFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setProgramDir(dir.path());
    }
    void TearDown() override { platform::setProgramDir(QString()); }

    QString path(const QString &name) const { return dir.filePath(name); }

    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void writeSettings(const QByteArray &text)
    {
        write(path(QString::fromLatin1(platform::kInstallSettingsFile)), text);
        platform::reloadInstallSettings();
    }

    QTemporaryDir dir;
};
