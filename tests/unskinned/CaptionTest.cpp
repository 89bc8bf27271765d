// The unskinned build's captions and window hooks: the title's colour by the background's lightness,
// the bar drawn once per state and size, the hooks' chain, and a frame of multi-instance mode with
// its own caption (frameless, its buttons, its title, activation and colours), moved and sized by
// the keyboard and the mouse and closed by Alt+F4 where no window manager does it.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/FrameTestUtil.h"
#include "core/global/Global.h"
#include "platform/MessageIds.h"
#include "platformgui/KeyboardMoveSize.h"
#include "platformgui/Menu.h"
#include "unskinned/Caption.h"

namespace {

TEST(CaptionText, BlackOnLightBackgroundsElseTheCaptionTextColour)
{
    const COLORREF text = RGB(1, 2, 3);
    const struct {
        COLORREF back;
        COLORREF expected;
    } cases[] = {
        {RGB(255, 255, 255), 0}, {RGB(0, 0, 0), text},       {RGB(255, 255, 0), 0},
        {RGB(0, 255, 0), 0},     {RGB(0, 0, 255), text},     {RGB(255, 0, 0), text}, // lightness 120
        {RGB(159, 159, 159), 0}, {RGB(158, 158, 158), text},                         // 150 and 149 on 0..240
        {RGB(0, 254, 0), text},  {RGB(192, 192, 192), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCaption::TextColorOn(c.back, text), c.expected) << std::hex << c.back;
}

// A window to hook and the messages that reach each hook.
class RecordingHook : public CSubclassWnd {
public:
    RecordingHook(QStringList& log, QString name) : m_log(log), m_name(std::move(name)) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER) m_log << m_name;
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }

private:
    QStringList& m_log;
    QString m_name;
};

class SubclassChainTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new CTestFrame(104, QStringLiteral("StockWatch"));
        ASSERT_TRUE(frame->Create(QStringLiteral("Hooked"), WS_OVERLAPPEDWINDOW, QRect(10, 10, 200, 100)));
    }
    void TearDown() override
    {
        if (frame) frame->DestroyWindow();
        PumpEvents(5);
    }
    QStringList Send()
    {
        log.clear();
        CCtSubclassWndMap::GetHookMap().Dispatch(frame->GetSafeHwnd(), WM_USER, 0, 0);
        return log;
    }
    CTestFrame* frame = nullptr;
    QStringList log;
};

TEST_F(SubclassChainTest, NewestFirstAndEitherMayComeOffFirst)
{
    RecordingHook older(log, QStringLiteral("older")), newer(log, QStringLiteral("newer"));
    older.Hook(frame);
    newer.Hook(frame);
    EXPECT_EQ(Send(), QStringList({QStringLiteral("newer"), QStringLiteral("older")}));
    newer.Hook(nullptr);
    EXPECT_EQ(Send(), QStringList{QStringLiteral("older")});
    newer.Hook(frame);
    older.Hook(nullptr); // the older first: unlinked from the chain
    EXPECT_EQ(Send(), QStringList{QStringLiteral("newer")});
    newer.Hook(nullptr);
    EXPECT_EQ(CCtSubclassWndMap::GetHookMap().Lookup(frame->GetSafeHwnd()), nullptr);
    EXPECT_TRUE(Send().isEmpty());
    newer.Hook(nullptr); // not hooked: nothing happens
    EXPECT_FALSE(newer.IsHooked());
}

TEST_F(SubclassChainTest, AHookDestroyedWhileHookedComesOff)
{
    RecordingHook older(log, QStringLiteral("older"));
    older.Hook(frame);
    {
        RecordingHook gone(log, QStringLiteral("gone"));
        gone.Hook(frame);
        EXPECT_EQ(Send().size(), 2);
    }
    EXPECT_EQ(Send(), QStringList{QStringLiteral("older")});
}

TEST_F(SubclassChainTest, DestroyingTheWindowUnhooksAll)
{
    RecordingHook a(log, QStringLiteral("a")), b(log, QStringLiteral("b"));
    a.Hook(frame);
    b.Hook(frame);
    const HWND h = frame->GetSafeHwnd();
    frame->DestroyWindow();
    frame = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PumpEvents(5);
    EXPECT_FALSE(a.IsHooked());
    EXPECT_FALSE(b.IsHooked());
    EXPECT_EQ(CCtSubclassWndMap::GetHookMap().Lookup(h), nullptr);
}

// Frames of the unskinned build in multi-instance mode.
class CaptionFrameTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Global().m_cmdInfo.m_bMulti = true;
        SetFrameCaptionMaker(&MakeSingleLineCaption);
    }
    void TearDown() override
    {
        SetFrameCaptionMaker(nullptr);
        Global().m_cmdInfo.m_bMulti = false;
        WindowFixture::TearDown();
    }
    static CCaption* CaptionOf(CBaseFrame* frame) { return dynamic_cast<CCaption*>(frame->m_caption.get()); }
    ScopedBuild build{true};
};

TEST_F(CaptionFrameTest, TheBarIsDrawnOncePerStateAndSizeAndAgainAfterARefresh)
{
    CTestFrame* frame = Open(104, QStringLiteral("StockWatch"), QRect(40, 40, 300, 160));
    CCaption* caption = CaptionOf(frame);
    ASSERT_NE(caption, nullptr);
    caption->Refresh();
    const int before = caption->RenderCount();
    const QSize size(300, CCaption::Height);
    for (int i = 0; i < 5; ++i)
        caption->Image(size);
    EXPECT_EQ(caption->RenderCount(), before + 1);
    const bool wasActive = caption->IsActive();
    caption->WindowProc(CCtSubclassWnd::WmNcActivate, !wasActive, 0);
    caption->Image(size);
    caption->WindowProc(CCtSubclassWnd::WmNcActivate, wasActive, 0);
    caption->Image(size);
    caption->WindowProc(CCtSubclassWnd::WmNcActivate, !wasActive, 0);
    caption->Image(size);
    EXPECT_EQ(caption->RenderCount(), before + 2); // each state once
    caption->Image(QSize(310, CCaption::Height));
    EXPECT_EQ(caption->RenderCount(), before + 3); // a new size drops both
    caption->Refresh();
    caption->Image(QSize(310, CCaption::Height));
    EXPECT_EQ(caption->RenderCount(), before + 4);
}

// The frame's flash: each inverted flash shows the other state, the flash turned off the window's own.
TEST_F(CaptionFrameTest, TheFlashFlipsTheCaptionAndEndsInTheWindowsOwnState)
{
    CTestFrame* frame = Open(108, QStringLiteral("Messenger"), QRect(40, 40, 300, 160));
    CCaption* caption = CaptionOf(frame);
    ASSERT_NE(caption, nullptr);
    const bool own = frame->GetWidget()->isActiveWindow();
    ASSERT_EQ(caption->IsActive(), own);
    frame->FlashWindow(true);
    EXPECT_EQ(caption->IsActive(), !own);
    EXPECT_TRUE(frame->CaptionFlashed());
    frame->FlashWindow(true);
    EXPECT_EQ(caption->IsActive(), own);
    EXPECT_FALSE(frame->CaptionFlashed());
    frame->FlashWindow(true);
    frame->FlashWindow(false);
    EXPECT_EQ(caption->IsActive(), own);
    EXPECT_FALSE(frame->CaptionFlashed());
}

TEST_F(CaptionFrameTest, AFramelessFrameWithItsOwnBarButtonsAndColours)
{
    CTestFrame* frame = Open(104, QStringLiteral("StockWatch"), QRect(40, 40, 320, 160));
    CCaption* caption = CaptionOf(frame);
    ASSERT_NE(caption, nullptr);
    QWidget* w = frame->GetWidget();
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    ASSERT_NE(caption->Bar(), nullptr);
    EXPECT_EQ(caption->Bar()->width(), w->width());

    // Light instance colours give black text; the background colours are the instance's.
    caption->GetBackground()->SetColors(RGB(255, 255, 0), RGB(0, 0, 128));
    EXPECT_EQ(caption->GetTextColor(true), 0u);
    EXPECT_NE(caption->GetTextColor(false), 0u);
    caption->Refresh();
    const QImage active = caption->Image(QSize(320, CCaption::Height));
    EXPECT_EQ(active.pixelColor(100, 3).rgb() & 0xFFFFFF, caption->IsActive() ? 0xFFFF00u : 0x000080u);

    // A new title redraws the bar.
    const int renders = caption->RenderCount();
    frame->SetWindowText(QStringLiteral("A title long enough to end in an ellipsis on a narrow bar, and then some"));
    PumpEvents(10);
    caption->Image(QSize(320, CCaption::Height));
    EXPECT_GT(caption->RenderCount(), renders);

    // The buttons by their places.
    EXPECT_EQ(caption->ButtonAt(QPoint(320 - 17, 12), 320), CCaption::Button::Close);
    EXPECT_EQ(caption->ButtonAt(QPoint(320 - 40, 12), 320), CCaption::Button::Maximise);
    EXPECT_EQ(caption->ButtonAt(QPoint(320 - 63, 12), 320), CCaption::Button::Minimise);
    EXPECT_EQ(caption->ButtonAt(QPoint(100, 12), 320), CCaption::Button::None);
    caption->Press(CCaption::Button::Maximise);
    PumpEvents(10);
    EXPECT_TRUE(w->isMaximized());
    caption->Press(CCaption::Button::Maximise);
    PumpEvents(10);
    EXPECT_FALSE(w->isMaximized());

    // The title bar command takes the caption off and puts it back.
    frame->ModifyStyle(0, WS_CAPTION);
    frame->ToggleTitleBar();
    EXPECT_FALSE(caption->IsHooked());
    // Neither its own bar nor the window system's: the border alone.
    EXPECT_FALSE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowTitleHint);
    EXPECT_TRUE(w->isVisible());
    frame->ToggleTitleBar();
    EXPECT_TRUE(caption->IsHooked());
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);

#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("unskinned-caption-eng.png")));
        frame->SetWindowText(QStringLiteral("股票观察 - 科技股 (IBM, MSFT, AAPL)"));
        PumpEvents(10);
        w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("unskinned-caption-chi.png")));
    }
#endif
    caption->Press(CCaption::Button::Close);
    PumpEvents(10);
}

// The buttons' pixels: outlines with open corners, the close button's cross three pixels wide; a disabled
// frame's bar shows the inactive look.
TEST_F(CaptionFrameTest, TheButtonsArePaintedPixelByPixelAndADisabledFrameLooksInactive)
{
    CTestFrame* frame = Open(104, QStringLiteral("StockWatch"), QRect(40, 40, 320, 160));
    CCaption* caption = CaptionOf(frame);
    ASSERT_NE(caption, nullptr);
    caption->GetBackground()->SetColors(RGB(0, 0, 128), RGB(0, 0, 128));
    caption->Refresh();
    const QImage bar = caption->Image(QSize(320, CCaption::Height));
    const int x0 = 320 - 27, y0 = (CCaption::Height - 21) / 2;
    const auto at = [&](int x, int y) { return bar.pixelColor(x0 + x, y0 + y).rgb() & 0xFFFFFF; };
    const quint32 white = 0xFFFFFF, red = 0xFF0000, back = 0x000080;
    const struct {
        int x, y;
        quint32 colour;
    } pixels[] = {
        {0, 0, back},   {20, 0, back},   {1, 0, white},   {0, 20, back},   {20, 20, back},   {0, 19, white},
        {5, 6, white},  {6, 5, white},   {5, 5, white},   {15, 15, white}, {16, 16, red},    {15, 16, red},
        {5, 14, white}, {5, 15, white},  {16, 5, red},    {16, 4, red},    {15, 5, white},   {10, 10, white},
        {3, 3, red},    {-23, 0, back},  {-22, 0, white}, {-46, 0, back},  {-41, 13, white}, {-41, 12, back},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(at(p.x, p.y), p.colour) << p.x << "," << p.y;

    frame->GetWidget()->setEnabled(false);
    caption->WindowProc(CCtSubclassWnd::WmNcActivate, 1, 0);
    EXPECT_FALSE(caption->IsActive());
    frame->GetWidget()->setEnabled(true);
    caption->WindowProc(CCtSubclassWnd::WmNcActivate, 1, 0);
    EXPECT_TRUE(caption->IsActive());
}

// A frame whose saved "ControlBars" has no title bar takes its caption away as it is made: its own
// bar comes off again and the window system draws none either.
TEST_F(CaptionFrameTest, AFrameSavedWithoutItsTitleBarShowsNoBar)
{
    auto* frame = new CTestFrame(104, QStringLiteral("StockWatch"));
    ASSERT_TRUE(frame->Create(QStringLiteral("StockWatch"), WS_OVERLAPPEDWINDOW, QRect(40, 40, 320, 160)));
    CCaption* caption = CaptionOf(frame);
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(caption->IsHooked());
    frame->ModifyStyle(WS_CAPTION, 0); // what the frames do on creation with the title bar off
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    PumpEvents(10);
    QWidget* w = frame->GetWidget();
    EXPECT_FALSE(caption->IsHooked());
    EXPECT_EQ(caption->Bar(), nullptr);
    EXPECT_FALSE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowTitleHint);
#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        frame->SetWindowText(QStringLiteral("Stock Watch"));
        PumpEvents(10);
        w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("unskinned-no-title-eng.png")));
        frame->SetWindowText(QStringLiteral("股票观察"));
        PumpEvents(10);
        w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("unskinned-no-title-chi.png")));
    }
#endif
    // "Title Bar" brings back the instance's bar.
    frame->ToggleTitleBar();
    EXPECT_TRUE(caption->IsHooked());
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    frame->DestroyWindow();
    PumpEvents(5);
}

// The instance's colours come from the settings store; a settings change recolours every caption.
TEST_F(CaptionFrameTest, ASettingsChangeRecoloursEveryCaption)
{
    CSettingsStore store;
    store.m_ActiveColor = RGB(10, 20, 30);
    store.m_InactiveColor = RGB(200, 210, 220);
    CSettingsStore* const saved = Global().m_pSettingsStore;
    Global().m_pSettingsStore = &store;
    CTestFrame* one = Open(104, QStringLiteral("StockWatch"));
    CTestFrame* two = Open(110, QStringLiteral("TopTen"), QRect(300, 50, 200, 150));
    for (CTestFrame* frame : {one, two}) {
        ASSERT_NE(CaptionOf(frame), nullptr);
        EXPECT_EQ(CaptionOf(frame)->GetBackground()->GetActiveColor(), RGB(10, 20, 30));
        EXPECT_EQ(CaptionOf(frame)->GetTextColor(false), 0u); // black on the light inactive colour
    }
    store.m_ActiveColor = RGB(255, 255, 0);
    manager->BroadcastOrderSettingsChanged(0, QString());
    for (CTestFrame* frame : {one, two})
        EXPECT_EQ(CaptionOf(frame)->GetBackground()->GetActiveColor(), RGB(255, 255, 0));
    Global().m_pSettingsStore = saved;
}

// A mouse event on a widget at a point of it, with the button held as given.
void MouseTo(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held = Qt::LeftButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

// A press at a point of the widget, a move by the offset and the release there.
void DragOn(QWidget* widget, QPoint at, QPoint by)
{
    MouseTo(widget, QEvent::MouseButtonPress, at);
    MouseTo(widget, QEvent::MouseMove, at + by);
    MouseTo(widget, QEvent::MouseButtonRelease, at + by, Qt::NoButton);
}

// The System submenu of the frame's right-click menu: the one that holds Move.
CMenu* SystemSubmenu(CBaseFrame* frame, CMenu& menu)
{
    frame->BuildRightClickMenu(menu, {0, ID_WINDOW_EXIT, false, {}});
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        if (CMenu* sub = menu.GetSubMenu(i); sub && sub->GetMenuState(UINT(SC_MOVE), MF_BYCOMMAND) != 0xFFFFFFFFu)
            return sub;
    return nullptr;
}

TEST_F(CaptionFrameTest, AFramelessFrameMovesAndSizesByKeyboardThroughItsSystemSubmenu)
{
    CTestFrame* frame = Open(104, QStringLiteral("StockWatch"), QRect(60, 60, 320, 200));
    ASSERT_NE(CaptionOf(frame), nullptr);
    QWidget* w = frame->GetWidget();
    ASSERT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    CMenu menu;
    CMenu* system = SystemSubmenu(frame, menu);
    ASSERT_NE(system, nullptr);
    for (WPARAM command : {SC_MOVE, SC_SIZE})
        EXPECT_FALSE(system->GetMenuState(UINT(command), MF_BYCOMMAND) & MF_GRAYED) << command;
    const struct {
        WPARAM command;
        std::initializer_list<int> keys;
        QPoint moved;
        QSize sized;
    } cases[] = {
        {SC_MOVE, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, {16, 8}, {0, 0}},
        {SC_SIZE, {Qt::Key_Left, Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, {0, 0}, {-8, 16}},
        {SC_MOVE, {Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape}, {0, 0}, {0, 0}},
        {SC_SIZE, {Qt::Key_Right, Qt::Key_Escape}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        const QRect start = w->geometry();
        // The submenu's item as the menu sends it.
        frame->SendMessage(WM_COMMAND, c.command, 0);
        PumpEvents(5);
        ASSERT_TRUE(KeyboardMoveSize::Active()) << c.command;
        for (int key : c.keys)
            KeyTo(w, key);
        PumpEvents(5);
        EXPECT_FALSE(KeyboardMoveSize::Active());
        EXPECT_EQ(w->geometry().topLeft(), start.topLeft() + c.moved) << c.command;
        EXPECT_EQ(w->size(), start.size() + c.sized) << c.command;
        // The bar follows the frame's width.
        EXPECT_EQ(CaptionOf(frame)->Bar()->width(), w->width());
    }
}

TEST_F(CaptionFrameTest, AltF4ClosesTheFrameWhereverTheFocusIs)
{
    for (bool child : {false, true}) {
        CTestFrame* frame = Open(104, QStringLiteral("StockWatch"), QRect(60, 60, 320, 200));
        ASSERT_NE(CaptionOf(frame), nullptr);
        QPointer<QWidget> w = frame->GetWidget();
        if (child) {
            auto* edit = new QLineEdit(w);
            edit->setGeometry(10, 40, 100, 20);
            edit->show();
            edit->setFocus();
            ASSERT_EQ(w->focusWidget(), edit);
        }
        KeyTo(w, Qt::Key_F4, Qt::AltModifier);
        PumpEvents(10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!w || !w->isVisible()) << child;
        EXPECT_FALSE(Global().m_allFrames.contains(frame)) << child;
    }
}

TEST_F(CaptionFrameTest, AFramelessFrameMovesByItsBarAndSizesFromItsEdges)
{
    CTestFrame* frame = Open(104, QStringLiteral("StockWatch"), QRect(60, 60, 320, 200));
    CCaption* caption = CaptionOf(frame);
    ASSERT_NE(caption, nullptr);
    QWidget* w = frame->GetWidget();
    QWidget* bar = caption->Bar();
    ASSERT_NE(bar, nullptr);

    // Dragged by the bar where the buttons are not (the window system has no move of its own here).
    QRect start = w->geometry();
    DragOn(bar, QPoint(60, 12), QPoint(35, 20));
    EXPECT_EQ(w->geometry(), start.translated(35, 20));
    MouseTo(bar, QEvent::MouseMove, QPoint(200, 100), Qt::NoButton);
    EXPECT_EQ(w->geometry(), start.translated(35, 20)) << "the release ends the move";

    // Each edge and corner moves its own sides; the cursor tells which before the press.
    const struct {
        Qt::Edges edges;
        QPoint by;
        QMargins grown; // left, top, right, bottom: how far each side moves outwards
        Qt::CursorShape cursor;
    } cases[] = {
        {Qt::RightEdge, {30, 5}, {0, 0, 30, 0}, Qt::SizeHorCursor},
        {Qt::LeftEdge, {20, 0}, {-20, 0, 0, 0}, Qt::SizeHorCursor},
        {Qt::BottomEdge, {7, 25}, {0, 0, 0, 25}, Qt::SizeVerCursor},
        {Qt::TopEdge, {0, -15}, {0, 15, 0, 0}, Qt::SizeVerCursor},
        {Qt::LeftEdge | Qt::TopEdge, {-10, -12}, {10, 12, 0, 0}, Qt::SizeFDiagCursor},
        {Qt::RightEdge | Qt::BottomEdge, {-40, -30}, {0, 0, -40, -30}, Qt::SizeFDiagCursor},
        {Qt::RightEdge | Qt::TopEdge, {5, 5}, {0, -5, 5, 0}, Qt::SizeBDiagCursor},
    };
    for (const auto& c : cases) {
        start = w->geometry();
        // A point 1 pixel inside the edges, in the middle of the others.
        const QPoint at(c.edges & Qt::LeftEdge    ? 1
                        : c.edges & Qt::RightEdge ? w->width() - 2
                                                  : w->width() / 2,
                        c.edges & Qt::TopEdge      ? 1
                        : c.edges & Qt::BottomEdge ? w->height() - 2
                                                   : w->height() / 2);
        MouseTo(w, QEvent::MouseMove, at, Qt::NoButton);
        EXPECT_EQ(w->cursor().shape(), c.cursor) << at.x() << "," << at.y();
        DragOn(w, at, c.by);
        EXPECT_EQ(w->geometry(), start.marginsAdded(c.grown)) << at.x() << "," << at.y();
        EXPECT_EQ(bar->width(), w->width());
    }
    // Inside the frame the cursor is the frame's own.
    MouseTo(w, QEvent::MouseMove, QPoint(w->width() / 2, w->height() / 2), Qt::NoButton);
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CaptionFrameTest, ADoubleClickOnTheBarMaximisesAndRestores)
{
    CTestFrame* frame = Open(104, QStringLiteral("StockWatch"), QRect(60, 60, 320, 200));
    CCaption* caption = CaptionOf(frame);
    ASSERT_NE(caption, nullptr);
    QWidget* w = frame->GetWidget();
    const QRect start = w->geometry();
    const auto doubleClick = [&](QPoint at) {
        MouseTo(caption->Bar(), QEvent::MouseButtonPress, at);
        MouseTo(caption->Bar(), QEvent::MouseButtonRelease, at, Qt::NoButton);
        MouseTo(caption->Bar(), QEvent::MouseButtonDblClick, at);
        MouseTo(caption->Bar(), QEvent::MouseButtonRelease, at, Qt::NoButton);
        PumpEvents(10);
    };
    doubleClick(QPoint(60, 12));
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(caption->Bar()->width(), w->width());
    // A maximised frame has no edges to size it by, and the keyboard neither moves nor sizes it.
    const QRect maximised = w->geometry();
    DragOn(w, QPoint(w->width() - 2, w->height() / 2), QPoint(-30, 0));
    EXPECT_EQ(w->geometry(), maximised);
    frame->SendMessage(WM_SYSCOMMAND, SC_MOVE, 0);
    EXPECT_FALSE(KeyboardMoveSize::Active());
    doubleClick(QPoint(60, 12));
    EXPECT_FALSE(w->isMaximized());
    EXPECT_EQ(w->geometry(), start);
    // A double click on a button is that button's press, not the bar's.
    doubleClick(QPoint(w->width() - 63, 12)); // minimise
    EXPECT_FALSE(w->isMaximized());
}

TEST_F(CaptionFrameTest, WithoutMultiInstanceModeNoCaption)
{
    Global().m_cmdInfo.m_bMulti = false;
    CTestFrame* frame = Open(104, QStringLiteral("StockWatch"));
    EXPECT_EQ(frame->m_caption, nullptr);
    EXPECT_FALSE(frame->GetWidget()->windowFlags() & Qt::FramelessWindowHint);
}

} // namespace
