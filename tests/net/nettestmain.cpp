#include <QCoreApplication>
#include <gtest/gtest.h>

// The network suites run on Qt's event loop, with no display.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
