// The dark dialog bar: its chosen control and control 1001 on the dark colour, the others as
// they were; a new colour after RebuildBrush; clicks on its background handed to the frame.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/TestDialogTemplates.h"
#include "common/TestWait.h"
#include "controls/DarkDialogBar.h"
#include "platformgui/FrameWnd.h"

namespace {
// Puts the items in one row: top 2 and height 12 are fixed, and only the left edge and the width
// vary.
CDialogItemTemplate DialogBarItem(const char* cls, quint32 style, int id, qint16 x, qint16 cx, const char* text = "")
{
    return TestDialogItem(cls, id, style, text, x, 2, cx, 12);
}

// Each test gets a visible frame and a template with three controls, and creates the bar itself,
// because the chosen control is an argument of the creation.
class DialogBarDarkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            frame->Create(QStringLiteral("Fundamentals"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(0, 0, 420, 160)));
        // Records each click the frame receives and returns 0 as handled. The tests read the list
        // afterwards.
        frame->MapMessage(WM_LBUTTONDOWN, [this](WPARAM w, LPARAM l) {
            clicks.append({w, l});
            return LRESULT(0);
        });
        // A combo box 1008 and a static 1009, as the fundamental data window's bar, and a 1001.
        t = TestDialog(WS_CHILD | DS_CONTROL | DS_SETFONT, 260, 16);
        t.items = {DialogBarItem("ComboBox", CBS_DROPDOWN | WS_TABSTOP, 1008, 2, 80),
                   DialogBarItem("Static", 0, 1009, 88, 80, "Last: 101.25"),
                   DialogBarItem("Static", 0, 1001, 174, 80, "最近")};
    }
    void TearDown() override { frame->DestroyWindow(); }
    // Reads the colour from the control's palette, so nothing has to be painted. The bar must
    // already be created and hold the id.
    QColor Back(int id) { return bar.GetDlgItem(id)->GetWidget()->palette().color(QPalette::Window); }

    CFrameWnd* frame = new CFrameWnd;
    CJuxDlgBar bar;
    CDialogTemplate t;
    QList<std::pair<WPARAM, LPARAM>> clicks;
};

TEST_F(DialogBarDarkTest, ColouredControlsAndTheRest)
{
    // The last argument names the chosen control, 1008. Control 1001 turns dark without being
    // named.
    ASSERT_TRUE(bar.CreateIndirect(frame, t, 0x2800, 201, 1008));
    // Control 1009 is neither, so it must keep the application's own window colour, also after the
    // rebuild.
    const QColor before = QApplication::palette().color(QPalette::Window);
    EXPECT_EQ(Back(1008), QColor(24, 24, 24));
    EXPECT_EQ(Back(1001), QColor(24, 24, 24));
    EXPECT_EQ(Back(1009), before);
    bar.SetColour(QColor(0x2D, 0x2D, 0x2D));
    EXPECT_EQ(Back(1008), QColor(24, 24, 24)); // not before the brush is rebuilt
    bar.RebuildBrush();
    EXPECT_EQ(Back(1008), QColor(0x2D, 0x2D, 0x2D));
    EXPECT_EQ(Back(1001), QColor(0x2D, 0x2D, 0x2D));
    EXPECT_EQ(Back(1009), before);
}

TEST_F(DialogBarDarkTest, BackgroundClicksGoToTheFrame)
{
    // With -1 no control is chosen: 1001 still turns dark, but 1008 does not.
    ASSERT_TRUE(bar.CreateIndirect(frame, t, 0x2800, 201, -1));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 5), QPointF(300, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::ShiftModifier);
    QApplication::sendEvent(bar.GetWidget(), &press);
    // The click may reach the frame only after the event has been handled, so wait up to two
    // seconds. The ASSERT also guards the access to the first entry.
    ASSERT_TRUE(WaitFor([&] { return !clicks.isEmpty(); }, 2000));
    // The press carries the left button and Shift, but the frame gets no key flags at all.
    EXPECT_EQ(clicks[0].first, WPARAM(0));
    EXPECT_EQ(clicks[0].second, MAKELPARAM(300, 5)); // the bar's own point
    EXPECT_EQ(Back(1001), QColor(24, 24, 24));
    EXPECT_NE(Back(1008), QColor(24, 24, 24)); // no chosen control
}

#if ORVIX_PICTURES
TEST_F(DialogBarDarkTest, GrabbedToPng)
{
    // The folder comes from the environment; mkpath below creates it with its parents if needed.
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    ASSERT_TRUE(bar.CreateIndirect(frame, t, 0x2800, 201, 1008));
    static_cast<CWnd*>(bar.GetDlgItem(1008))->SetWindowText(QStringLiteral("ESZ6"));
    // Lets pending layout and paint events run, so the picture shows the text just set.
    QApplication::processEvents();
    QDir().mkpath(dir);
    EXPECT_TRUE(frame->GetWidget()->grab().save(dir + QStringLiteral("/DialogBar_dark.png")));
}
#endif

} // namespace
