// The progress window: its bounds and percentage, stepping, Escape while pumping, the modal
// form and its layout; and a picture of it.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "controls/ProgressWnd.h"
#include "platform/ColorRef.h"
#include "platform/Resources.h"

namespace {

// Runs the progress window through its states: without a window, shown, cancelled, and modal over
// a main window. Position and caption follow from the range, so the range is set before the
// position. Cancelling happens only as messages are handled, so the tests post an Escape and then
// pump, as a long-running caller would between its steps. The fixture registers a main window
// because the modal form disables it and must enable it again.
class ProgressWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(main.CreateEx(0, QStringLiteral("main"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(50, 50, 600, 400),
                                  nullptr, 0));
        CWnd::SetMainWnd(&main);
    }
    // The registration is dropped while the window still exists; the member is destroyed only
    // after TearDown, and the pointer would otherwise be left dangling.
    void TearDown() override { CWnd::SetMainWnd(nullptr); }
    CWnd main;
};

TEST_F(ProgressWndTest, BoundsAndPercentage)
{
    // The percentage is the distance from the lower bound over the width of the range, rounded
    // down: 251 of 1000 is 25.1 and shows 25, and 0 in -50..50 is 50 of 100. Positions outside are
    // clamped first, so 900 in 100..200 counts as 200. The empty range 10..10 gives 0 and must not
    // lead to a division by zero.
    const struct {
        int lower, upper, step;
        int position;     // given to SetPos
        int shown;        // the position kept (and the bar's)
        int percent;      // of the caption
    } cases[] = {
        {0, 1000, 1, 250, 250, 25},
        {0, 1000, 1, 251, 251, 25},
        {100, 200, 1, 150, 150, 50}, // counted from the lower bound
        {100, 200, 1, 100, 100, 0},
        {100, 200, 1, 200, 200, 100},
        {100, 200, 1, 50, 100, 0},     // below the range: the lower bound
        {100, 200, 1, 900, 200, 100},  // above: the upper bound
        {-50, 50, 1, 0, 0, 50},
        {10, 10, 1, 10, 10, 0},        // an empty range
    };
    for (const auto& c : cases) {
        CProgressWnd wnd(nullptr, QStringLiteral("Export"));
        ASSERT_TRUE(wnd.IsCreated());
        wnd.SetRange(c.lower, c.upper, c.step);
        wnd.SetPos(c.position);
        EXPECT_EQ(wnd.GetPos(), c.shown) << c.lower << ".." << c.upper << " at " << c.position;
        EXPECT_EQ(wnd.GetBar().GetPos(), c.shown) << c.lower << ".." << c.upper << " at " << c.position;
        EXPECT_EQ(wnd.GetPercent(), c.percent) << c.lower << ".." << c.upper << " at " << c.position;
        // At 0 percent the caption is the bare title with no brackets.
        const QString caption = c.percent ? QStringLiteral("Export [%1%]").arg(c.percent) : QStringLiteral("Export");
        EXPECT_EQ(wnd.GetWindowText(), caption) << c.lower << ".." << c.upper << " at " << c.position;
    }
}

TEST_F(ProgressWndTest, StepsAndWindowlessCalls)
{
    CProgressWnd none;
    EXPECT_EQ(none.GetTitle(), QStringLiteral("Progress"));
    none.SetRange(0, 10, 5); // nothing before the window exists
    // Still the default upper bound of 100, because the SetRange above had no effect.
    EXPECT_EQ(none.GetUpper(), 100);
    // Gives the default step of 1; on a live window the same call returns the step that was in
    // force before.
    EXPECT_EQ(none.SetStep(3), 1);
    EXPECT_EQ(none.StepIt(), 0);
    EXPECT_EQ(none.SetPos(7), 0);
    none.PumpMessages();
    EXPECT_FALSE(none.Cancelled());

    CProgressWnd wnd(nullptr, QStringLiteral("Layout"));
    wnd.SetRange(0, 10, 3);
    // Stepping and advancing return the position before the move: 0, then 3, then 6 while the
    // position goes on to 8. The last step would reach 8 + 3 = 11 and stops at 10.
    EXPECT_EQ(wnd.StepIt(), 0);
    EXPECT_EQ(wnd.StepIt(), 3);
    EXPECT_EQ(wnd.AdvanceBy(2), 6);
    EXPECT_EQ(wnd.GetPos(), 8);
    EXPECT_EQ(wnd.StepIt(), 8);
    EXPECT_EQ(wnd.GetPos(), 10); // not past the end
    EXPECT_EQ(wnd.SetStep(4), 3);
    wnd.SetText("%d of %d windows", 8, 10);
    EXPECT_EQ(wnd.GetTextCtrl().GetWindowText(), QStringLiteral("8 of 10 windows"));
    wnd.SetText(QString(600, u'x'));
    // The text is cut at 511 characters, so longer messages lose their end.
    EXPECT_EQ(wnd.GetTextCtrl().GetWindowText().size(), 511);
    wnd.Hide();
    EXPECT_FALSE(wnd.IsWindowVisible());
    wnd.StepIt(); // shows it again
    EXPECT_TRUE(wnd.IsWindowVisible());
    wnd.Reset();
    EXPECT_EQ(wnd.GetPos(), 0);
    EXPECT_TRUE(wnd.GetTextCtrl().GetWindowText().isEmpty());
}

TEST_F(ProgressWndTest, EscapeWhilePumpingCancels)
{
    CProgressWnd wnd(nullptr, QStringLiteral("Reopening windows"));
    wnd.SetRange(0, 100);
    int done = 0;
    bool posted = false;
    while (!wnd.Cancelled() && done < 100) {
        // Moves on before pumping, so done is 10 when the Escape is posted. The pump in the same
        // pass handles it and the loop ends with done still at 10.
        wnd.SetPos(++done);
        if (done == 10 && !posted) {
            posted = true;
            // The event queue takes ownership of a posted event and deletes it, so it has to come
            // from new.
            QCoreApplication::postEvent(wnd.GetWidget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
        wnd.PumpMessages(true);
    }
    EXPECT_TRUE(wnd.Cancelled());
    EXPECT_EQ(done, 10);
    EXPECT_FALSE(wnd.IsWindowVisible());
    // Without cancelling on Escape, the key is only delivered.
    CProgressWnd other(nullptr, QStringLiteral("Export"));
    QCoreApplication::postEvent(other.GetWidget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    other.PumpMessages(false);
    EXPECT_FALSE(other.Cancelled());
    other.Reset();
    // The cancel command does the same as Escape.
    other.SendMessage(WM_COMMAND, CProgressWnd::IdCancel, 0);
    EXPECT_TRUE(other.Cancelled());
    // Reset takes back the cancelled state too, so one window can serve a further run.
    other.Reset();
    EXPECT_FALSE(other.Cancelled());
}

// The cancel runs when the Escape comes up: a message waiting behind it already finds the window
// cancelled and hidden, and the key itself still reaches its window.
TEST_F(ProgressWndTest, EscapeCancelsBeforeTheMessagesBehindIt)
{
    CProgressWnd wnd(nullptr, QStringLiteral("Reopening windows"));
    wnd.SetRange(0, 100);
    wnd.SetPos(10);
    // Stands for some other receiver in the program: it notes whether the key arrives and what
    // state the progress window is in when the next message is delivered.
    struct Probe : QObject {
        bool escapeSeen = false;
        int ran = 0;
        bool cancelledThen = false;
        CProgressWnd* wnd = nullptr;
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress) {
                escapeSeen = static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
                return true;
            }
            if (e->type() == QEvent::User) {
                ++ran;
                // Recorded at delivery, since a check after the pump could not tell whether the
                // cancel came before this message or after it.
                cancelledThen = wnd->Cancelled() && !wnd->IsWindowVisible();
                return true;
            }
            return QObject::event(e);
        }
    } probe;
    probe.wnd = &wnd;
    // Posted to the probe and not to the progress window, so the pump has to notice an Escape
    // whichever object it is meant for.
    QCoreApplication::postEvent(&probe, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // Events of equal priority are delivered in posting order, so this one surely comes behind the
    // key.
    QCoreApplication::postEvent(&probe, new QEvent(QEvent::User));
    wnd.PumpMessages(true);
    EXPECT_TRUE(wnd.Cancelled());
    EXPECT_TRUE(probe.escapeSeen);
    // The pump may return before the second event is delivered, so the test waits for it.
    ASSERT_TRUE(WaitFor([&] { return probe.ran > 0; }));
    EXPECT_TRUE(probe.cancelledThen);
}

TEST_F(ProgressWndTest, ModalDisablesTheMainWindowUntilDestroyed)
{
    {
        // The inner block ends this window's life before the second one starts. Made without a
        // title, it has no window until BeginModal creates it.
        CProgressWnd wnd;
        ASSERT_TRUE(wnd.BeginModal(QStringLiteral("Restoring")));
        EXPECT_TRUE(wnd.IsModal());
        EXPECT_FALSE(main.IsWindowEnabled());
        EXPECT_TRUE(wnd.IsWindowEnabled());
        wnd.DestroyWindow();
        EXPECT_TRUE(main.IsWindowEnabled());
    }
    // Escape in the modal form closes the window and gives the main window back.
    CProgressWnd wnd;
    ASSERT_TRUE(wnd.BeginModal(QStringLiteral("Restoring")));
    QCoreApplication::postEvent(wnd.GetWidget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    wnd.PumpMessages(true);
    EXPECT_TRUE(wnd.Cancelled());
    // The modal window is destroyed by the cancel, yet the cancelled state can still be read from
    // the object afterwards.
    EXPECT_FALSE(wnd.IsCreated());
    EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(ProgressWndTest, LayoutAndLook)
{
    CProgressWnd wnd(nullptr, QStringLiteral("Export"));
    wnd.SetTextLines(1, 200);
    // The text width of 200 plus a margin of 10 on either side.
    EXPECT_EQ(wnd.GetWidget()->width(), 220);
    const QRect text = wnd.GetTextCtrl().GetWidget()->geometry();
    const QRect bar = wnd.GetBar().GetWidget()->geometry();
    EXPECT_EQ(text.topLeft(), QPoint(10, 10));
    EXPECT_EQ(text.width(), 200);
    EXPECT_EQ(bar.left(), 10);
    EXPECT_EQ(bar.width(), 190);
    EXPECT_GE(bar.top(), text.bottom() + 10);
    // QRect::bottom() is the last row inside the bar, so + 1 gives its lower edge; 2 more pixels
    // and the margin of 10 follow.
    EXPECT_EQ(wnd.GetWidget()->height(), bar.bottom() + 1 + 2 + 10);
    EXPECT_EQ(wnd.GetWidget()->palette().color(QPalette::Window), QColor(0x2D, 0x2D, 0x2D));
    EXPECT_TRUE(wnd.GetWidget()->windowFlags() & Qt::WindowStaysOnTopHint);
}

#if ORVIX_PICTURES
TEST_F(ProgressWndTest, Pictures)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    for (const char* lang : {"ENG", "CHI"}) {
        const QString bundle = FindResourceLibrary(QStringLiteral("OrvixRes_%1").arg(QLatin1String(lang)));
        ASSERT_FALSE(bundle.isEmpty());
        // Loaded before the window is made, because its default title comes from the language
        // resources; the Chinese pass checks this in the caption.
        ASSERT_TRUE(LoadResourceLibrary(bundle));
        CProgressWnd wnd(nullptr, QString());
        wnd.SetRange(100, 200);
        // Halfway through 100..200, hence the 50% expected in the caption.
        wnd.SetPos(150);
        wnd.SetText(QLatin1String(lang) == QLatin1String("ENG") ? QStringLiteral("Opening window 5 of 10: Level II IBM")
                                                                 : QStringLiteral("正在打开窗口 5/10：二级行情 IBM"));
        EXPECT_TRUE(wnd.GetWidget()->grab().save(dir + QStringLiteral("/ProgressWnd_%1.png").arg(QLatin1String(lang))));
        if (QLatin1String(lang) == QLatin1String("CHI")) { EXPECT_EQ(wnd.GetWindowText(), QStringLiteral("进度 [50%]")); }
        UnloadResourceLibrary();
    }
}
#endif

} // namespace
