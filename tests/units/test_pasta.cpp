// The trailing separator of the settings' folders.
#include "uZarvoIni.h"

#include <gtest/gtest.h>

// Blank input yields an empty string, even when it is three blanks. A path already ending in
// either kind of slash stays as it is, and another gets a forward slash, also after backslashes.
TEST(Pastas, AnEmptyFolderGetsNoSeparatorAndNeverBecomesTheRoot)
{
    const struct {
        const char *pasta;
        const char *esperado;
    } casos[] = {
        {"", ""},
        {"   ", ""},
        {"/srv/zarvo", "/srv/zarvo/"},
        {"/srv/zarvo/", "/srv/zarvo/"},
        {"D:\\Dados\\Volk\\", "D:\\Dados\\Volk\\"},
        {"D:\\Dados\\Volk", "D:\\Dados\\Volk/"},
        {"/srv/transferência", "/srv/transferência/"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pasta);
        EXPECT_EQ(PastaComSeparador(QString::fromUtf8(c.pasta)).toStdString(), c.esperado);
    }
}
