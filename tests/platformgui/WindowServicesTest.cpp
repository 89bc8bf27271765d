// The window layer's services: control colours, owner drawing, capture, mouse leave, partial
// invalidation, cursors, tool tips, the up-down control, the splitter, control bars of a frame,
// printing to PDF and sounds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>

#include "common/TestDialogTemplates.h"
#include "common/WidgetKeys.h"
#include "common/TestWait.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Button.h"
#include "platformgui/Cursor.h"
#include "platformgui/DialogBar.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/ListBox.h"
#include "platformgui/Printing.h"
#include "platformgui/Sound.h"
#include "platformgui/Splitter.h"
#include "platformgui/TabBar.h"
#include "platformgui/ToolBar.h"
#include "platformgui/ToolTip.h"
#include "platformgui/UpDown.h"

namespace {

// A top-level window that records the messages its children send it and answers some.
class CServicesParent : public CWnd {
public:
    // Message and wParam in order of arrival, including those answered by the hooks below.
    std::vector<std::pair<UINT, WPARAM>> got;
    // The hooks are optional. While one is empty, the window does not answer or leaves the matter
    // to CWnd.
    std::function<bool(CWnd*, UINT, CTLCOLOR*)> colours;
    std::function<void(DRAWITEMSTRUCT*)> draw;
    std::function<LRESULT(NMHDR*)> notify;
    UINT measureHeight = 0;

    int Count(UINT message) const
    {
        return int(std::count_if(got.begin(), got.end(), [&](const auto& m) { return m.first == message; }));
    }

protected:
    // Recording comes first, so a notification answered here is counted too. With notify set,
    // WM_NOTIFY ends here: its result goes out through pResult, and true marks the message as
    // handled.
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        got.emplace_back(message, wParam);
        if (message == WM_NOTIFY && notify) {
            *pResult = notify(reinterpret_cast<NMHDR*>(lParam));
            return true;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override
    {
        // The test for an empty hook comes first, because calling an empty std::function throws.
        // False means that the parent has no colours to give.
        return colours && colours(pChild, nCtlColor, pColors);
    }
    void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* pDrawItem) override
    {
        if (draw)
            draw(pDrawItem);
        else
            CWnd::OnDrawItem(nIDCtl, pDrawItem);
    }
    void OnMeasureItem(int, MEASUREITEMSTRUCT* pMeasureItem) override
    {
        // At 0 the height proposed by the control is left as it came.
        if (measureHeight) pMeasureItem->itemHeight = measureHeight;
    }
};

// Uses EXPECT and not ASSERT, as a gtest ASSERT returns without a value and so cannot stand in a
// function that returns one. Tests create their child controls after this parent, so C++ destroys
// the children first.
std::unique_ptr<CServicesParent> ServicesParent()
{
    auto w = std::make_unique<CServicesParent>();
    EXPECT_TRUE(w->Create(QStringLiteral("services"), WS_OVERLAPPEDWINDOW, QRect(30, 30, 320, 240), nullptr, 0));
    w->ShowWindow(SW_SHOW);
    return w;
}

// Records the capture changes and mouse leaves it is told.
class CServicesChild : public CWnd {
public:
    int captureChanged = 0;
    int mouseLeft = 0;

protected:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // Counted and then passed on, so the normal handling in CWnd still takes place.
        if (message == WM_CAPTURECHANGED) ++captureChanged;
        if (message == WM_MOUSELEAVE) ++mouseLeft;
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// Grabbing renders the widget at once, so paint-time callbacks to the parent have run by the time
// this returns, without waiting for the event loop.
QImage ServicesGrab(CWnd& w)
{
    return w.GetWidget()->grab().toImage();
}

} // namespace

TEST(CtlColor, TheParentChoosesAChildsColoursByItsKind)
{
    auto parent = ServicesParent();
    CButton button;
    ASSERT_TRUE(button.Create(QStringLiteral("Go"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, QRect(10, 10, 80, 24),
                              parent.get(), 11));
    CWnd plain;
    ASSERT_TRUE(plain.Create({}, WS_CHILD | WS_VISIBLE, QRect(10, 50, 80, 24), parent.get(), 12));
    // The kind of message depends on the class of the child: a button asks with its own, a bare
    // CWnd asks as a static control.
    EXPECT_EQ(button.CtlColorMessage(), WM_CTLCOLORBTN);
    EXPECT_EQ(plain.CtlColorMessage(), WM_CTLCOLORSTATIC);
    const QPalette before = plain.GetWidget()->palette();
    // Without an answer nothing changes.
    plain.ApplyCtlColor();
    EXPECT_EQ(plain.GetWidget()->palette(), before);
    std::vector<UINT> asked;
    // Only the plain child gets an answer. The button asks as well but is refused, and must
    // therefore keep the application's palette, as the last check of the test shows.
    parent->colours = [&](CWnd* child, UINT kind, CTLCOLOR* c) {
        asked.push_back(kind);
        if (child != &plain) return false;
        c->SetTextColor(RGB(255, 0, 0));
        // A grey with three equal bytes reads the same as COLORREF and as QColor, so byte order
        // plays no part here.
        c->SetBkColor(0x181818);
        return true;
    };
    ServicesGrab(*parent); // painting asks
    EXPECT_NE(std::find(asked.begin(), asked.end(), WM_CTLCOLORBTN), asked.end());
    EXPECT_EQ(plain.GetWidget()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(plain.GetWidget()->palette().color(QPalette::Window), QColor(0x18, 0x18, 0x18));
    // The point is the middle of the 80 by 24 window, so the colour is checked as painted and not
    // just as set in the palette.
    EXPECT_EQ(ServicesGrab(plain).pixelColor(40, 12), QColor(0x18, 0x18, 0x18));
    EXPECT_EQ(button.GetWidget()->palette(), QApplication::palette(button.GetWidget()));
}

TEST(OwnerDraw, AnOwnerDrawButtonIsDrawnByItsParentWithItsState)
{
    auto parent = ServicesParent();
    CButton button;
    // Created disabled so that the state handed to the parent has a bit to check.
    ASSERT_TRUE(button.Create(QStringLiteral("Go"), WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW,
                              QRect(10, 10, 80, 24), parent.get(), 21));
    std::vector<DRAWITEMSTRUCT> seen;
    // The structure is copied for the checks after the grab, while its hDC is used only here,
    // during the callback.
    parent->draw = [&](DRAWITEMSTRUCT* d) {
        seen.push_back(*d);
        d->hDC->fillRect(d->rcItem, Qt::magenta);
    };
    const QImage picture = ServicesGrab(button);
    // Must stop the test when nothing was drawn, as back() on an empty vector is undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().CtlType, ODT_BUTTON);
    EXPECT_EQ(seen.back().CtlID, 21u);
    EXPECT_EQ(seen.back().hwndItem, button.GetSafeHwnd());
    // The rectangle is in the button's own coordinates: it starts at 0, 0 although the button sits
    // at 10, 10 in its parent.
    EXPECT_EQ(seen.back().rcItem, QRect(0, 0, 80, 24));
    EXPECT_TRUE(seen.back().itemState & ODS_DISABLED);
    EXPECT_EQ(picture.pixelColor(40, 12), QColor(Qt::magenta));
    // A plain push button is not owner-drawn.
    seen.clear();
    // The same parent and the same draw hook, so an empty list afterwards shows that the style
    // makes the difference.
    CButton plain;
    plain.Create(QStringLiteral("P"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, QRect(10, 40, 80, 24), parent.get(), 22);
    ServicesGrab(plain);
    EXPECT_TRUE(seen.empty());
}

namespace {
// Turns owner drawing on by overriding the query, where the button above does it with a style bit.
class CServicesOwnerList : public CListBox {
public:
    bool IsOwnerDraw() const override { return true; }
};
} // namespace

TEST(OwnerDraw, AnOwnerDrawnListHasItsItemsDrawnAndMeasuredByItsParent)
{
    auto parent = ServicesParent();
    // Set before the list gets its items, so the height is there whenever the list asks for it.
    parent->measureHeight = 30;
    std::vector<std::pair<UINT, quintptr>> drawn;
    parent->draw = [&](DRAWITEMSTRUCT* d) {
        EXPECT_EQ(d->CtlType, ODT_LISTBOX);
        drawn.emplace_back(d->itemID, d->itemData);
        // The colour encodes the selected state, which lets the picture show which row was drawn
        // as selected.
        d->hDC->fillRect(d->rcItem, (d->itemState & ODS_SELECTED) ? Qt::red : Qt::green);
    };
    CServicesOwnerList list;
    ASSERT_TRUE(list.Create({}, WS_CHILD | WS_VISIBLE | WS_VSCROLL, QRect(10, 10, 150, 150), parent.get(), 32));
    list.AddString(QStringLiteral("one"));
    list.AddString(QStringLiteral("two"));
    // A value other than the index, so that the data handed to the parent can be told from the
    // item number.
    list.SetItemData(1, 77);
    list.SetCurSel(1);
    const QImage picture = list.GetListWidget()->viewport()->grab().toImage();
    EXPECT_EQ(list.GetListWidget()->visualItemRect(list.GetListWidget()->item(1)).height(), 30);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(1u, quintptr(77))), drawn.end());
    // Rows are 30 pixels high, so y 15 falls in the first row (0 to 29) and y 45 in the second (30
    // to 59). The second is the selected one and must be red.
    EXPECT_EQ(picture.pixelColor(20, 15), QColor(Qt::green));
    EXPECT_EQ(picture.pixelColor(20, 45), QColor(Qt::red));
    // A plain list draws as before.
    drawn.clear();
    // Without the override the list paints its items itself, and the draw hook still set on the
    // parent stays unused.
    CListBox plain;
    plain.Create({}, WS_CHILD | WS_VISIBLE, QRect(170, 10, 100, 100), parent.get(), 33);
    plain.AddString(QStringLiteral("x"));
    plain.GetListWidget()->viewport()->grab();
    EXPECT_TRUE(drawn.empty());
}

TEST(ListKeys, AMovingKeySelectsTheEntryItLandsOn)
{
    auto parent = ServicesParent();
    CListBox list;
    ASSERT_TRUE(list.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 100, 100), parent.get(), 34));
    for (const char* s : {"AAPL", "IBM", "MSFT"})
        list.AddString(QLatin1String(s));
    // The first entry current but not selected, as the list leaves it when it takes the focus.
    list.GetListWidget()->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Current and selected are separate states in a Qt list; GetCurSel goes by the selection and
    // so reports none.
    ASSERT_EQ(list.GetCurSel(), -1);
    // sendEvent hands the key straight to the list widget and returns after it was handled, so the
    // test depends on neither focus nor the event queue.
    const auto press = [&](int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(list.GetListWidget(), &down);
    };
    // The order matters, as each key starts from the row the one before left: 0, then 1, then the
    // last row 2, then back to 1. Home is the special case: the first row is already current, so
    // the key has to select it without any move.
    const struct {
        int key;
        int selected;
    } cases[] = {{Qt::Key_Home, 0}, {Qt::Key_Down, 1}, {Qt::Key_End, 2}, {Qt::Key_Up, 1}};
    for (const auto& c : cases) {
        press(c.key);
        EXPECT_EQ(list.GetCurSel(), c.selected) << c.key;
    }
}

TEST(OwnerDraw, MeasureItemAsksTheParentFromTheDefaultHeight)
{
    auto parent = ServicesParent();
    CWnd list;
    list.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 100, 100), parent.get(), 31);
    // The 17 goes to the parent as the proposal. With measureHeight at 0 it comes back unchanged;
    // with 22 the parent's height replaces it.
    EXPECT_EQ(list.SendMeasureItem(ODT_LISTBOX, 0, 17), 17u);
    parent->measureHeight = 22;
    EXPECT_EQ(list.SendMeasureItem(ODT_LISTBOX, 0, 17), 22u);
}

TEST(Capture, OneWindowHasTheCaptureAndTheOneThatLosesItIsTold)
{
    auto parent = ServicesParent();
    CServicesChild a, b;
    a.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 50, 50), parent.get(), 41);
    b.Create({}, WS_CHILD | WS_VISIBLE, QRect(60, 0, 50, 50), parent.get(), 42);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // SetCapture returns the window that held the capture before, which is none here and a in the
    // next call.
    EXPECT_EQ(a.SetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), &a);
    EXPECT_EQ(b.SetCapture(), &a);
    // The loser has been told by the time SetCapture returns. The new holder is not told until it
    // loses the capture itself, through the release below.
    EXPECT_EQ(a.captureChanged, 1);
    EXPECT_EQ(CWnd::GetCapture(), &b);
    EXPECT_TRUE(CWnd::ReleaseCapture());
    EXPECT_EQ(b.captureChanged, 1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(CWnd::ReleaseCapture()); // nothing to release
    // Still 1: a release while nobody holds the capture tells no window.
    EXPECT_EQ(b.captureChanged, 1);
}

TEST(MouseLeave, TrackedOnceForEachRequest)
{
    auto parent = ServicesParent();
    CServicesChild a;
    a.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 50, 50), parent.get(), 43);
    QEvent leave(QEvent::Leave);
    // No request has been made yet, so this leave must not be reported.
    QApplication::sendEvent(a.GetWidget(), &leave);
    EXPECT_EQ(a.mouseLeft, 0);
    // One request covers one leave. Of the two that follow only the first is reported, and a
    // further report would take a new call.
    a.TrackMouseLeave();
    QApplication::sendEvent(a.GetWidget(), &leave);
    QApplication::sendEvent(a.GetWidget(), &leave);
    EXPECT_EQ(a.mouseLeft, 1);
}

TEST(Cursor, StandardShapesAndTheWaitCursor)
{
    EXPECT_EQ(LoadStandardCursor(IDC_ARROW).shape(), Qt::ArrowCursor);
    EXPECT_EQ(LoadStandardCursor(IDC_SIZEWE).shape(), Qt::SizeHorCursor);
    EXPECT_EQ(LoadStandardCursor(IDC_HAND).shape(), Qt::PointingHandCursor);
    // An identifier without a shape of its own falls back to the arrow.
    EXPECT_EQ(LoadStandardCursor(12345).shape(), Qt::ArrowCursor);
    auto parent = ServicesParent();
    SetWindowCursor(parent.get(), IDC_IBEAM);
    EXPECT_EQ(parent->GetWidget()->cursor().shape(), Qt::IBeamCursor);
    {
        // The wait cursor is tied to this object's lifetime. The inner block ends it, after which
        // Qt must have no override cursor left.
        CWaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ToolTip, RegionsAndWindowsGiveTheirTextsAndTheOwnerIsAsked)
{
    auto parent = ServicesParent();
    CWnd area, combo;
    area.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 200, 100), parent.get(), 50);
    combo.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 110, 100, 20), parent.get(), 601);
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(parent.get()));
    // Two regions of one window, split at x 100 and told apart by the ids 1 and 2. UpdateTipText
    // and DelTool below name a region by the same pair of window and id.
    tips.AddTool(&area, QStringLiteral("Bid"), QRect(0, 0, 100, 100), 1);
    tips.AddTool(&area, QStringLiteral("Ask"), QRect(100, 0, 100, 100), 2);
    tips.AddTool(&combo); // the owner gives the text
    parent->notify = [&](NMHDR* nm) -> LRESULT {
        // The cast below is valid only for this notification, so every other code leaves first.
        if (nm->code != TTN_NEEDTEXTW) return 0;
        auto* info = reinterpret_cast<NMTTDISPINFO*>(nm);
        EXPECT_TRUE(info->uFlags & TTF_IDISHWND);
        // TTF_IDISHWND means that idFrom carries a window handle and not a control number, so it
        // is turned back into a window before the comparison.
        if (CWnd::FromHandle(HWND(nm->idFrom)) == &combo) info->szText = QStringLiteral("Price");
        return 0;
    };
    EXPECT_EQ(tips.GetTipTextAt(&area, QPoint(10, 10)), QStringLiteral("Bid"));
    EXPECT_EQ(tips.GetTipTextAt(&area, QPoint(150, 10)), QStringLiteral("Ask"));
    EXPECT_EQ(tips.GetTipTextAt(&combo, QPoint(5, 5)), QStringLiteral("Price"));
    // The text of region 1 changes in place, while region 2 is removed and gives an empty text
    // from then on.
    tips.UpdateTipText(QStringLiteral("Bid size"), &area, 1);
    EXPECT_EQ(tips.GetTipTextAt(&area, QPoint(10, 10)), QStringLiteral("Bid size"));
    tips.DelTool(&area, 2);
    EXPECT_EQ(tips.GetTipTextAt(&area, QPoint(150, 10)), QString());
    // The tool-tip event over a region is taken by the control.
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), area.GetWidget()->mapToGlobal(QPoint(10, 10)));
    // sendEvent returns true when the event was handled, so the control must have taken it on
    // behalf of the window.
    EXPECT_TRUE(QApplication::sendEvent(area.GetWidget(), &help));
}

TEST(UpDown, StepsAskTheParentAndStayInTheRange)
{
    auto parent = ServicesParent();
    CSpinButtonCtrl spin;
    ASSERT_TRUE(
        spin.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | UDS_ARROWKEYS, QRect(10, 10, 17, 30), parent.get(), 602));
    // The range comes before the position, here and below, so that the position is set against the
    // limits it belongs to.
    spin.SetRange32(0, 3);
    spin.SetPos32(1);
    std::vector<std::pair<int, int>> asked;
    bool refuse = false;
    parent->notify = [&](NMHDR* nm) -> LRESULT {
        if (nm->code != UDN_DELTAPOS) return 0;
        auto* ud = reinterpret_cast<NMUPDOWN*>(nm);
        // iPos is the position before the step and iDelta the change asked for, so the first step,
        // from 1 upwards, is recorded as (1, 1).
        asked.emplace_back(ud->iPos, ud->iDelta);
        // A result other than 0 refuses the step.
        return refuse ? 1 : 0;
    };
    EXPECT_TRUE(spin.Step(1));
    EXPECT_EQ(spin.GetPos32(), 2);
    // The step from 1 to 2 was accepted, and the parent has heard of it through a single
    // WM_VSCROLL.
    EXPECT_EQ(parent->Count(WM_VSCROLL), 1);
    // The mouse: the upper half steps up, the lower one down.
    LeftClickAt(spin.GetWidget(), QPointF(8, 5));
    // The control is 30 pixels high, so y 5 lies in the upper half. The first click goes from 2 to
    // 3 and the second finds the upper limit.
    EXPECT_EQ(spin.GetPos32(), 3);
    LeftClickAt(spin.GetWidget(), QPointF(8, 5));
    EXPECT_EQ(spin.GetPos32(), 3); // at the top
    // The keyboard.
    spin.SetFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(spin.GetWidget(), &down);
    EXPECT_EQ(spin.GetPos32(), 2);
    // A refused step leaves the position.
    refuse = true;
    // Step reports the refusal as false. The parent was still asked, from position 2 with a change
    // of -1, which is the last entry checked below.
    EXPECT_FALSE(spin.Step(-1));
    EXPECT_EQ(spin.GetPos32(), 2);
    // Guards the indexing that follows. The least expected is one question each for the first
    // step, the first click, the Down key and the refused step.
    ASSERT_GE(asked.size(), 4u);
    EXPECT_EQ(asked[0], std::make_pair(1, 1));
    EXPECT_EQ(asked.back(), std::make_pair(2, -1));
    // A reversed range steps the other way; UDS_WRAP wraps.
    spin.SetRange32(10, 0);
    spin.SetPos32(5);
    refuse = false;
    // With 10 as the lower and 0 as the upper end, a step up moves towards 0, from 5 to 4.
    spin.Step(1);
    EXPECT_EQ(spin.GetPos32(), 4);
    spin.ModifyStyle(0, UDS_WRAP);
    spin.SetRange32(0, 2);
    spin.SetPos32(2);
    // The position is already at the upper end, 2, so with UDS_WRAP the step goes on at the lower
    // end, 0, and does not stop.
    spin.Step(1);
    EXPECT_EQ(spin.GetPos32(), 0);
}

TEST(Splitter, PanesTakeTheirSizesAndTheUserCanMoveTheBar)
{
    auto parent = ServicesParent();
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(parent.get(), 1, 2));
    // A grid split in both directions is refused.
    EXPECT_FALSE(CSplitterWnd().CreateStatic(parent.get(), 2, 2));
    CWnd left, right;
    // The panes are children of the splitter and not of the outer window; the one with id 1
    // becomes column 0, the one with id 2 column 1.
    left.Create({}, WS_CHILD | WS_VISIBLE, {}, &splitter, 1);
    right.Create({}, WS_CHILD | WS_VISIBLE, {}, &splitter, 2);
    splitter.MoveWindow(0, 0, 300, 200);
    EXPECT_EQ(splitter.GetPane(0, 0), &left);
    EXPECT_EQ(splitter.GetPane(0, 1), &right);
    // A column past the last gives null.
    EXPECT_EQ(splitter.GetPane(0, 2), nullptr);
    // Each call gives the wanted and the smallest width of a column. Together 100 and 195 leave 5
    // of the 300 pixels, and the tolerance of 3 below allows for what the bar between the panes
    // takes.
    splitter.SetColumnInfo(0, 100, 20);
    splitter.SetColumnInfo(1, 195, 20);
    splitter.RecalcLayout();
    int cur = 0, min = 0;
    splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(min, 20);
    EXPECT_NEAR(cur, 100, 3);
    EXPECT_NEAR(left.GetClientRect().width(), 100, 3);
    // Resized, the splitter keeps the first pane's size: the last pane takes the change.
    const int before = left.GetClientRect().width();
    // The widths grow, shrink below the starting 300 and grow again, so a drift that builds up
    // over several changes would show. The comparison is exact, unlike the one above.
    for (int width : {520, 260, 700}) {
        splitter.MoveWindow(0, 0, width, 200);
        EXPECT_EQ(left.GetClientRect().width(), before) << width;
    }
}

TEST(ControlBars, TheFrameShowsHidesAndOrdersItsBars)
{
    // Made with new and not deleted by the test; DestroyWindow at the end is what disposes of it.
    // The bars are local objects.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(QStringLiteral("bars"), WS_OVERLAPPEDWINDOW, QRect(40, 40, 500, 300)));
    CToolBar first, second;
    ASSERT_TRUE(first.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE820));
    ASSERT_TRUE(second.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE821));
    first.GetToolBar()->addAction(QStringLiteral("one"));
    second.GetToolBar()->addAction(QStringLiteral("two"));
    const CDialogTemplate t = TestDialog(WS_CHILD | DS_SETFONT, 120, 14);
    CDialogBar dialogBar;
    ASSERT_TRUE(dialogBar.CreateIndirect(frame, t, CBRS_TOP, 0xE822));
    frame->ShowWindow(SW_SHOW);
    // Docking changes take effect through the main window's layout and posted events. Both are
    // brought up to date here, before the order of the bars is read.
    auto settle = [&] {
        frame->GetMainWindow()->layout()->activate();
        QApplication::processEvents();
    };
    settle();
    // Without any docking call the bars stand in the order they were created.
    EXPECT_EQ(frame->GetDockedBars(Qt::TopToolBarArea), (QList<CControlBar*>{&first, &second, &dialogBar}));
    // Hiding one bar must leave its neighbours visible, and showing it again must bring it back.
    frame->ShowControlBar(&dialogBar, false);
    EXPECT_FALSE(dialogBar.IsVisible());
    EXPECT_TRUE(first.IsVisible());
    frame->ShowControlBar(&dialogBar, true);
    EXPECT_TRUE(dialogBar.IsVisible());
    // A second bar as argument means the place in front of that bar, so the last of the three
    // becomes the first.
    frame->DockControlBar(&dialogBar, &first);
    settle();
    EXPECT_EQ(frame->GetDockedBars(Qt::TopToolBarArea), (QList<CControlBar*>{&dialogBar, &first, &second}));
    frame->DockControlBar(&dialogBar); // to the end of its row
    settle();
    EXPECT_EQ(frame->GetDockedBars(Qt::TopToolBarArea).back(), &dialogBar);
    frame->DestroyWindow();
}

// A tab bar docked at the bottom: the trader's choice and a right click reach the owner; what the code
// sets or inserts does not.
TEST(ControlBars, ATabBarTellsTheTradersChoiceOnly)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(QStringLiteral("tabs"), WS_OVERLAPPEDWINDOW, QRect(40, 40, 500, 300)));
    CTabBar tabs;
    ASSERT_TRUE(tabs.Create(frame, CBRS_BOTTOM, 0xE823));
    frame->ShowWindow(SW_SHOW);
    EXPECT_EQ(frame->GetDockedBars(Qt::BottomToolBarArea), QList<CControlBar*>{&tabs});
    QList<int> chosen, clicked;
    tabs.onSelChange = [&](int index) { chosen << index; };
    tabs.onRightClick = [&](int index, QPoint) { clicked << index; };
    // Inserting at the current count appends, which gives AAPL, IBM, MSFT. GE at 1 then makes
    // AAPL, GE, IBM, MSFT.
    for (const char* text : {"AAPL", "IBM", "MSFT"})
        tabs.InsertItem(tabs.GetItemCount(), QString::fromLatin1(text));
    EXPECT_EQ(tabs.InsertItem(1, QStringLiteral("GE")), 1);
    EXPECT_EQ(tabs.GetItemText(1), QStringLiteral("GE"));
    // Returns the index that was selected before, 0, and makes MSFT at 3 the current tab.
    EXPECT_EQ(tabs.SetCurSel(3), 0);
    EXPECT_EQ(tabs.GetCurSel(), 3);
    // Takes AAPL away, so MSFT stays selected but moves from 3 to 2. An index out of range is
    // refused with false.
    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_FALSE(tabs.DeleteItem(7));
    // Filling the bar, selecting by SetCurSel and deleting a tab have all happened by now, and
    // none of it may reach onSelChange.
    EXPECT_TRUE(chosen.isEmpty());
    // Goes to the Qt tab bar directly, past SetCurSel, so it counts as the user's choice. The
    // index really changes, from 2 to 0, which Qt requires before it signals a change.
    tabs.GetTabBar()->setCurrentIndex(0); // as a click does
    EXPECT_EQ(chosen, QList<int>{0});
    // The tabs need their final geometry before tabRect is used for the hit test and the right
    // click.
    frame->GetMainWindow()->layout()->activate();
    QApplication::processEvents();
    const QRect second = tabs.GetTabBar()->tabRect(1);
    // HitTest takes a point in the coordinates of the control, so the centre of the tab is mapped
    // from the inner tab bar first.
    EXPECT_EQ(tabs.HitTest(tabs.GetTabBar()->mapTo(tabs.GetWidget(), second.center())), 1);
    // Emitting the signal by hand stands in for a right click; its point is in the tab bar's own
    // coordinates and therefore not mapped.
    emit tabs.GetTabBar()->customContextMenuRequested(second.center());
    EXPECT_EQ(clicked, QList<int>{1});
    // The current tab goes too, yet chosen must still hold only the one entry from before.
    tabs.DeleteAllItems();
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_EQ(chosen, QList<int>{0});
    frame->DestroyWindow();
}

TEST(Printing, AJobWithoutPrinterGoesToAPdfInTheFolderAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    int pages = 0;
    CPrintJob job;
    job.title = QStringLiteral("Positions");
    // The count is given directly here, so the job needs no begin function to work it out.
    job.pageCount = 2;
    job.drawPage = [&](QPainter& painter, const QRect& page, int index) {
        EXPECT_FALSE(page.isEmpty());
        painter.drawText(page, Qt::AlignCenter, QStringLiteral("Page %1").arg(index + 1));
        // Counts the drawing calls, which must match the page count: one for each page.
        ++pages;
    };
    QString printedTo;
    ASSERT_TRUE(PrintDocument(job, pdf, &printedTo));
    EXPECT_EQ(printedTo, pdf);
    EXPECT_EQ(pages, 2);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file opens with this signature, so the check shows that a real document was written
    // and not just an empty file.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    // A window fitted to a page.
    auto parent = ServicesParent();
    const QString windowPdf = dir.filePath(QStringLiteral("window.pdf"));
    // Prints a live window in place of a job; a file of more than 0 bytes is all that is asked of
    // it.
    EXPECT_TRUE(PrintWindow(parent.get(), QStringLiteral("Window"), windowPdf));
    EXPECT_GT(QFileInfo(windowPdf).size(), 0);
    // A job without a drawPage function has nothing to print and is refused.
    EXPECT_FALSE(PrintDocument(CPrintJob{}, pdf));
}

TEST(Printing, ThePdfNameOfATitleStaysInItsFolder)
{
    const QString folder = QDir::tempPath();
    struct Case {
        const char* title;
        const char* name;
    };
    // Path separators, the colon and leading dots are dropped, so "../../etc/passwd" becomes
    // "etcpasswd" and cannot lead out of the folder. A title with nothing left, such as "" or
    // "...", is named Print, while spaces and hyphens are kept.
    const Case cases[] = {
        {"Positions", "Positions.pdf"}, {"../../etc/passwd", "etcpasswd.pdf"},
        {"a/b\\c:d", "abcd.pdf"},       {"", "Print.pdf"},
        {"...", "Print.pdf"},           {"Orders 12-17", "Orders 12-17.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintPdfPath(folder, QString::fromUtf8(c.title)), QDir(folder).filePath(QString::fromLatin1(c.name)))
            << c.title;
}

TEST(Sound, BeepsAndSoundFilesAreHarmlessWithoutAnAudioDevice)
{
    MessageBeep();
    // An empty path and a file that does not exist both give false, with or without an audio
    // device.
    EXPECT_FALSE(PlaySoundFile(QString()));
    EXPECT_FALSE(PlaySoundFile(QStringLiteral("/nonexistent/ding.wav")));
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("ding.wav"));
    {
        // 10 ms of silence, 8 kHz mono 8-bit PCM.
        QFile f(wav);
        // The surrounding block closes the file, so all of it is on disk before it is played.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 80 samples at 8000 a second last 0.01 s.
        const quint32 samples = 80;
        // The length is passed explicitly because the values contain zero bytes, at which a plain
        // C string would end.
        auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
        // The RIFF size counts all that follows its own field: 36 bytes of header and 80 samples
        // make 116. The samples are 0x80 because 8-bit PCM is unsigned and has its silence in the
        // middle.
        f.write("RIFF" + u32(36 + samples) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) +
                u16(8) + "data" + u32(samples) + QByteArray(int(samples), char(0x80)));
    }
    PlaySoundFile(wav); // plays or not, depending on the machine
    QApplication::processEvents();
    // Stops playback before the temporary folder, and the sound file in it, is removed at the end
    // of the test.
    StopSound();
    SUCCEED();
}
