// Test entry point: a Qt application object exists for the whole run so that
// sockets, timers and posted messages work inside tests; a QApplication in the
// programs whose tests show widgets.
#include <gtest/gtest.h>
#ifdef ORVIX_TEST_WIDGETS
#include <QApplication>

#include "platformgui/SystemColors.h"
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
#ifdef ORVIX_TEST_WIDGETS
    // Widget tests draw offscreen, also when CTest lists them without the tests' environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    TestApplication app(argc, argv);
#ifdef ORVIX_TEST_WIDGETS
    InstallSystemColorReader();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
