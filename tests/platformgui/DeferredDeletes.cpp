// Destroyed windows leave their widgets to the event loop (deleteLater); the tests run no event
// loop of their own, so each test's leftovers are deleted when it ends, before the next begins.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

namespace {

class DeleteLeftovers : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

const bool g_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeleteLeftovers);
    return true;
}();

} // namespace
