/*
 * Gives the tests a temporary working directory, a shown main window and scripted answers to modal
 * dialogs. SetUp loads the language library before it creates the frame, and TearDown destroys the
 * frame before the folder goes. ModalScript polls every 10 ms and hands each newly opened modal
 * loop the next queued step.
 */
#include "AppTestUtil.h"

#include <QDir>
#include <QTimer>

#include "app/MainFrame.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/Resources.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Wnd.h"

void PumpEvents(int ms)
{
    WaitFor([] { return false; }, ms);
}

bool LoadTestLanguage(bool chinese)
{
    const QString path = QStringLiteral(ORVIX_BINARY_DIR "/") + (chinese ? "OrvixRes_CHI" : "OrvixRes_ENG");
    return LoadResourceLibrary(path);
}

TestFolder::TestFolder() : m_previous(QDir::currentPath())
{
    QDir::setCurrent(dir.path());
    Global().m_desktopFile = dir.path() + QStringLiteral("/$JuxLast.ini");
}

TestFolder::~TestFolder()
{
    QDir::setCurrent(m_previous);
}

QString TestFolder::Path(const QString& name) const
{
    return dir.path() + QLatin1Char('/') + name;
}

void MainFrameTest::SetUp()
{
    ASSERT_TRUE(LoadTestLanguage());
    folder = std::make_unique<TestFolder>();
    frame = new CMainFrame(&settings);
    frame->SetQuitOnDestroy(false);
    ASSERT_TRUE(frame->CreateMainWindow());
    frame->ShowWindow(SW_SHOW);
}

// A test may have closed the window itself while frame keeps its old value, so the pointer alone
// does not show that DestroyWindow may still be called.
bool MainFrameTest::FrameAlive() const
{
    return GetMainFrame() == frame && frame;
}

void MainFrameTest::TearDown()
{
    if (FrameAlive()) frame->DestroyWindow();
    frame = nullptr;
    folder.reset();
}

ModalScript::ModalScript() : m_timer(std::make_unique<QTimer>())
{
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { Poll(); });
    m_timer->start(10);
}

ModalScript::~ModalScript() = default;

void ModalScript::Poll()
{
    const int depth = CModalLoop::Depth();
    while (int(m_handled.size()) > depth)
        m_handled.pop_back();
    CModalLoop* loop = CModalLoop::Innermost();
    if (!loop || !loop->Widget() || m_steps.empty()) return;
    // A loop gets one step, however often it is polled. At depth 2 with only the outer loop
    // served, m_handled has size 1, so the inner loop counts as new.
    if (int(m_handled.size()) == depth && m_handled.back() == loop) return;
    CWnd* wnd = CWnd::FromWidget(loop->Widget());
    m_handled.resize(depth, nullptr);
    m_handled[depth - 1] = loop;
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    ++m_ran;
    step(wnd);
}
