#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    // The remaining-time helper reads progress bars, which need widgets.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
