// Test entry point: a Qt application object exists for the whole run so that sockets, timers and
// posted messages work inside tests; a QApplication in the programs whose tests show widgets. The
// tests run in a temporary folder of their own, so that what they write never lands where they started.
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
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
    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path())) {
        std::fprintf(stderr, "no temporary working folder\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
