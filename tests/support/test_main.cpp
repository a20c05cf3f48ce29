// The main of every test program: a Qt application (offscreen unless told otherwise), so that the
// SQL drivers load and widgets can be driven without a display.
#ifdef LUMORA_TEST_WIDGETS
#include <QApplication>
#endif
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef LUMORA_TEST_WIDGETS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
