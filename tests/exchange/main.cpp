#include <QCoreApplication>

#include <gtest/gtest.h>

// An application object, as in the program: the archive lets its event loop
// run between blocks.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
