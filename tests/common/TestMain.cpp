// Test entry point: a Qt application object exists for the whole run so that sockets, timers and
// posted messages work inside tests; a QApplication in the programs whose tests show widgets. The
// tests run in a temporary folder of their own, so that what they write never lands where they started.
// After each test the process-wide settings that a test may leave behind (the language library, the
// working folder, the login environment, the trusted CA, the keyboard's held and toggled keys, the
// calendar clock, boxes shown again after a shutdown, objects left for deletion) are as a fresh process has them, so that a
// program run whole passes as its tests do one by one.
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>
#include <gtest/gtest.h>

#include "platform/KeyState.h"
#include "platform/Resources.h"
#include "platform/Tls.h"
#include "platform/VirtualKeys.h"
#include "platform/WallClock.h"
#ifdef ORVIX_TEST_WIDGETS
#include <QApplication>

#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/SystemColors.h"
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {
// What the tests read on screen is in English (US) separators whatever the user's locale; the C
// library's locale stays the environment's, so a file, wire or bus number that goes through it
// shows under a decimal-comma locale. A test of the user's separators sets its own locale.
QLocale TestDisplayLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

class FreshProcessState : public ::testing::EmptyTestEventListener {
public:
    explicit FreshProcessState(QString folder) : m_folder(std::move(folder)) {}
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // What a test let go with deleteLater goes now, with what its going sets off (a window
        // gone takes the activation, and an inactive application closes its popups), not inside
        // the next test's first menu or dialog loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        UnloadResourceLibrary();
        QDir::setCurrent(m_folder);
        qunsetenv("ORVIX_PASSWORD");
        qunsetenv("ORVIX_CA_FILE");
        Tls::SetCaFile(QString());
        Keys::ReleaseAllKeys();
        Keys::SetKeyToggled(Keys::VkNumLock, true);
        Keys::SetKeyToggled(VK_CAPITAL, false);
        WallClock::Reset();
        QLocale::setDefault(TestDisplayLocale());
#ifdef ORVIX_TEST_WIDGETS
        SetUnattendedMessageBoxes({});
        CModalLoop::ReopenAll();
#endif
    }

private:
    QString m_folder;
};
} // namespace

int main(int argc, char** argv)
{
#ifdef ORVIX_TEST_WIDGETS
    // Widget tests draw offscreen, also when CTest lists them without the tests' environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    TestApplication app(argc, argv);
    QLocale::setDefault(TestDisplayLocale());
#ifdef ORVIX_TEST_WIDGETS
    InstallApplicationLook();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path())) {
        std::fprintf(stderr, "no temporary working folder\n");
        return 1;
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState(workDir.path()));
    return RUN_ALL_TESTS();
}
