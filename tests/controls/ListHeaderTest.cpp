// The list windows' header and the fixed list: column colours for sorted and filtered marks, the
// sort arrow, the filler column, refused resizes and drops, the reports to the window, and a
// picture of a dark list with its header marks.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScrollBar>
#include <QWindow>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "controls/FixedListCtrl.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/JuxStatic.h"
#include "platform/MessageIds.h"
#include "platformgui/ListTestHost.h"

namespace {
// Tests a list header and the list below it in a real window, by sending mouse events and by
// reading pixels from a grab of the header. The fixture is a template over the list class, so one
// five-column set-up serves both the plain list and the one with fixed columns. Each test calls
// Open first, changes marks, widths or order, and then reads the outcome from the header, the list
// or the messages the host window has recorded. Such messages may arrive late, so the tests wait
// for them with a time limit.
template <class List> class HeaderFixture : public testing::Test {
protected:
    void Open(int width = 420)
    {
        ASSERT_TRUE(host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, width + 20, 240), nullptr, 0));
        list.SetHeaderCtrl(&header);
        ASSERT_TRUE(
            list.Create({}, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, QRect(0, 0, width, 220), &host, 51));
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP); // as the windows' lists
        static const char* const names[] = {"Symbol", "Bid", "Ask", "Last", ""};
        // Four columns of 80 and a blank fifth of width 0, the filler: StretchLastColumn gives it
        // what the others leave, the view's width less 320.
        for (int c = 0; c < 5; ++c)
            list.InsertColumn(c, QString::fromLatin1(names[c]), c == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, c == 4 ? 0 : 80);
        // A COLORREF has red in its low byte, so 0xC67200 is red 0, green 0x72, blue 0xC6; the
        // greys read the same either way.
        list.SetColours(QColorFromRef(0xE6E6E6), QColorFromRef(0x181818),
                        QColorFromRef(0xE6E6E6), QColorFromRef(0xC67200),
                        QColorFromRef(0x1E1E1E));
        // Forty rows do not fit into 220 pixels, so the vertical scroll bar is there from the
        // start, as the scroll bar test needs.
        list.SetItemCount(40);
        host.ShowWindow(SW_SHOW);
        // Wait until the window is really on the screen, so that the stretch below works with the
        // final width of the view.
        ASSERT_TRUE(
            WaitFor([&] { return host.GetWidget()->windowHandle() && host.GetWidget()->windowHandle()->isExposed(); }));
        header.StretchLastColumn();
    }
    CHeaderView* View() { return header.GetHeaderView(); }
    QImage Grab() { return View()->viewport()->grab().toImage(); }
    int MidY() { return View()->height() / 2; }
    // The pixel 3 pixels in from a column's left edge, at its middle height.
    QColor ColumnFill(const QImage& image, int col) { return image.pixel(header.GetItemRect(col).left() + 3, 3); }
    void Pump()
    {
        // The condition is never true, so events run for the full 30 ms; this gives an unwanted
        // message time to show up before a test checks that none came.
        WaitFor([] { return false; }, 30);
    }
    // Members are destroyed in reverse order: the list goes first, while the header it uses and
    // its parent window still exist.
    CListTestHost host;
    CJuxHeaderCtrl header;
    List list;
};
using JuxHeaderTest = HeaderFixture<CListCtrl>;
using FixedListTest = HeaderFixture<CFixedListCtrl>;

TEST_F(JuxHeaderTest, ColumnColoursFollowTheMarks)
{
    Open();
    // Column 1 gets both marks and must show the green, not the blue that column 2 has for its
    // filter alone.
    header.SetColumnSorted(1, true);
    header.SetColumnFiltered(1, true);
    EXPECT_EQ(header.SetColumnFiltered(2, true), 2);
    const QImage image = Grab();
    EXPECT_EQ(ColumnFill(image, 0), QColorFromRef(0x343434));
    EXPECT_EQ(ColumnFill(image, 1), QColor(0x00, 0x80, 0x40));
    EXPECT_EQ(ColumnFill(image, 2), QColor(0x00, 0x72, 0xC6));
    // The separator at the left edge and the bottom line.
    EXPECT_EQ(QColor(image.pixel(header.GetItemRect(1).left(), 3)), QColorFromRef(0x1E1E1E));
    EXPECT_EQ(QColor(image.pixel(header.GetItemRect(1).left() + 3, View()->height() - 1)),
              QColorFromRef(0x1E1E1E));
    header.ClearFilteredColumns();
    EXPECT_EQ(ColumnFill(Grab(), 2), QColorFromRef(0x343434));
    EXPECT_FALSE(header.IsColumnFiltered(2));
}

TEST_F(JuxHeaderTest, SortArrowOnlyInAWideEnoughColumn)
{
    Open();
    const auto arrowInk = [&](int col, bool ascending) {
        header.SetSortColumn(col);
        header.SetSortAscending(ascending);
        const QImage image = Grab();
        const QRect r = header.GetItemRect(col);
        // The arrow is centred 9 pixels from the column's end: in column 3, from 240 to 319, cx is
        // 311 and the wide line runs from 307 to 315.
        const int cx = r.left() + r.width() - 9;
        const int cy = (r.height() - 1) / 2; // above the bottom line
        // The 9-pixel line: at the bottom when ascending, at the top when descending.
        const int wide = ascending ? cy + 3 : cy - 1;
        const int tip = ascending ? cy - 1 : cy + 3;
        const QColor ink(RgbFromColorRef(0xE6E6E6));
        // Both ends of the wide line and the tip must be inked, and the pixel beside the tip must
        // not be, which tells a point from a line and so shows the direction.
        return QColor(image.pixel(cx - 4, wide)) == ink && QColor(image.pixel(cx + 4, wide)) == ink &&
               QColor(image.pixel(cx, tip)) == ink && QColor(image.pixel(cx - 1, tip)) != ink;
    };
    EXPECT_TRUE(arrowInk(3, true));
    EXPECT_TRUE(arrowInk(3, false));
    EXPECT_EQ(header.GetSortColumn(), 3);
    // Ten pixels wide (nine after the separator): no arrow.
    list.SetColumnWidth(2, 10);
    header.SetSortColumn(2);
    const QImage image = Grab();
    const QRect r = header.GetItemRect(2);
    // The middle row crosses the arrow's five rows, so a drawn arrow would leave ink here; the
    // scan starts one pixel in to pass the separator.
    for (int x = r.left() + 1; x <= r.right(); ++x)
        EXPECT_EQ(QColor(image.pixel(x, r.height() / 2)), QColorFromRef(0x343434)) << x;
}

TEST_F(JuxHeaderTest, FillerColumnReachesTheRightEdge)
{
    Open();
    EXPECT_EQ(list.GetColumnWidth(4), View()->width() - 4 * 80);
    // Other columns wider than the list: the filler is 0 wide.
    list.SetColumnWidth(0, 500);
    // 500 + 3 * 80 is 740, more than the view has, so nothing is left to stretch into and the call
    // returns false.
    EXPECT_FALSE(header.StretchLastColumn());
    EXPECT_EQ(list.GetColumnWidth(4), 0);
    list.SetColumnWidth(0, 80);
    // The window grows: the filler follows.
    host.MoveWindow(QRect(0, 0, 640, 240));
    list.MoveWindow(QRect(0, 0, 620, 220));
    Pump();
    // QRect::right() is the last pixel inside the rectangle, hence the + 1.
    EXPECT_EQ(header.GetItemRect(4).right() + 1, View()->width());
}

TEST_F(JuxHeaderTest, ResizesAndDropsWithinTheRules)
{
    Open();
    header.SetFirstColumnFixed(true);
    const int y = MidY();
    const auto dragDivider = [&](int col) {
        // The divider lies just past the column's last pixel; pulling it 25 to the right would
        // make an 80 wide column about 105.
        const int edge = header.GetItemRect(col).right() + 1;
        ListTestDrag(View()->viewport(), QPoint(edge, y), QPoint(edge + 25, y));
    };
    const int fillerWidth = list.GetColumnWidth(4);
    dragDivider(4);
    EXPECT_EQ(list.GetColumnWidth(4), fillerWidth);
    dragDivider(0);
    EXPECT_EQ(list.GetColumnWidth(0), 80);
    dragDivider(2);
    // A bound, not an exact width, since a drag may lose a few pixels before it takes hold.
    EXPECT_GT(list.GetColumnWidth(2), 100);
    // Three dividers were dragged but one message is expected: the refused drags of the filler and
    // of column 0 report nothing.
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_COLUMNFIT) == 1; }, 2000));
    // Column 0 cannot be dragged, nor can a column drop left of its middle or right of the filler's.
    const std::vector<int> order = header.GetOrderArray();
    ListTestDrag(View()->viewport(), QPoint(20, y), QPoint(200, y));
    EXPECT_EQ(header.GetOrderArray(), order);
    // Three quarters across the filler is right of its middle, so this drop would put column 1
    // behind the filler.
    const QRect filler = header.GetItemRect(4);
    ListTestDrag(View()->viewport(), QPoint(header.GetItemRect(1).center().x(), y),
                 QPoint(filler.left() + filler.width() * 3 / 4, y));
    EXPECT_EQ(header.GetOrderArray(), order);
    // x = 10 is left of the middle of column 0, which is at 40, so this drop would take the first
    // place from the fixed column.
    ListTestDrag(View()->viewport(), QPoint(header.GetItemRect(3).center().x(), y), QPoint(10, y));
    EXPECT_EQ(header.GetOrderArray(), order);
    // Give a wrongly sent order message time to arrive before counting none.
    Pump();
    EXPECT_EQ(host.Count(WM_COLUMNORDER), 0);
    // A drop between the rules is taken and reported.
    ListTestDrag(View()->viewport(), QPoint(header.GetItemRect(3).center().x(), y),
                 QPoint(header.GetItemRect(1).left() + 5, y));
    // Columns by position, left to right: dropped 5 pixels into column 1, column 3 lands in front
    // of it and the ends stay put.
    EXPECT_EQ(header.GetOrderArray(), (std::vector<int>{0, 3, 1, 2, 4}));
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_COLUMNORDER) == 1; }, 2000));
}

TEST_F(JuxHeaderTest, RightClickReportsToTheWindow)
{
    Open();
    // The header's parent is the list, so the window that should hear of the click is the
    // grandparent, the host.
    header.SetNotifyGrandparent(true);
    const QPoint at(30, MidY());
    ListTestMouse(View()->viewport(), QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    ListTestMouse(View()->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::RightButton);
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_COMMAND) >= 2; }, 2000));
    std::vector<unsigned> codes;
    for (const auto& m : host.got) {
        if (m.message != WM_COMMAND) continue;
        // The low word of wParam is the header's id and the high word the event; the low word of
        // lParam is the x of the click.
        EXPECT_EQ(LOWORD(quintptr(m.wParam)), unsigned(header.GetDlgCtrlID()));
        EXPECT_EQ(LOWORD(quintptr(m.lParam)), 30u);
        codes.push_back(HIWORD(quintptr(m.wParam)));
    }
    // The wait was for at least two messages; this makes it exactly two, press before release.
    EXPECT_EQ(codes, (std::vector<unsigned>{HeaderRButtonDown, HeaderRButtonUp}));
    EXPECT_EQ(header.HitTestColumn(View()->viewport()->mapToGlobal(at)), 0);
    // The hit test takes screen coordinates; x = 85 is 5 pixels into column 1, which starts at 80.
    EXPECT_EQ(header.HitTestColumn(View()->viewport()->mapToGlobal(QPoint(85, 3))), 1);
}

TEST_F(JuxHeaderTest, ColumnTextsAreBounded)
{
    Open();
    header.SetColumnText(1, QString(300, QLatin1Char('x')));
    // The two getters cut the same 300 characters at different lengths, 257 here and 255 below.
    EXPECT_EQ(header.GetItemText(1).size(), 257);
    EXPECT_EQ(header.GetColumnText(1).size(), 255);
    header.SetOwnerDraw(true);
    EXPECT_TRUE(header.GetItemFormat(1) & HDF_OWNERDRAW);
    // The alignment is a field of several bits, so it is masked out and compared whole; owner draw
    // must leave it as it was.
    EXPECT_EQ(header.GetItemFormat(1) & HDF_JUSTIFYMASK, HDF_RIGHT);
    header.SetAutoHeight(true);
    const QFontMetrics fm(View()->font());
    EXPECT_EQ(header.GetLayoutHeight(), fm.height() + fm.leading() + 4);
}

TEST_F(FixedListTest, RefusesEveryResize)
{
    Open();
    const int y = MidY();
    const int edge = header.GetItemRect(1).right() + 1;
    ListTestDrag(View()->viewport(), QPoint(edge, y), QPoint(edge + 30, y));
    EXPECT_EQ(list.GetColumnWidth(1), 80);
    // A double-click on a divider normally fits the column to its content, so it has to be refused
    // as well as the drag.
    ListTestMouse(View()->viewport(), QEvent::MouseButtonDblClick, QPoint(edge, y), Qt::LeftButton);
    EXPECT_EQ(list.GetColumnWidth(1), 80);
    list.SetFixedColumns(false);
    EXPECT_FALSE(list.GetFixedColumns());
    // The same edge still holds because both attempts left the width at 80; only the switch
    // differs, so this shows that the drag itself works.
    ListTestDrag(View()->viewport(), QPoint(edge, y), QPoint(edge + 30, y));
    EXPECT_GT(list.GetColumnWidth(1), 100);
}

TEST_F(FixedListTest, ScrollBarChangeAsksForAColumnFit)
{
    Open();
    QWidget* bar = ListArea(list)->verticalScrollBar();
    ASSERT_TRUE(bar->isVisibleTo(list.GetWidget()));
    // Drop what opening the window has recorded, so that the count below comes from the scroll bar
    // change alone.
    host.got.clear();
    list.SetItemCount(2); // the vertical scroll bar goes
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_COLUMNFIT) >= 1; }, 2000));
    EXPECT_FALSE(bar->isVisibleTo(list.GetWidget()));
    host.got.clear();
    list.SetItemCount(400); // and comes back
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_COLUMNFIT) >= 1; }, 2000));
    // An empty list does not ask.
    list.SetItemCount(0);
    host.got.clear();
    Pump();
    EXPECT_EQ(host.Count(WM_COLUMNFIT), 0);
}

#if ORVIX_PICTURES
TEST_F(JuxHeaderTest, GrabbedToPng)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    Open();
    header.SetColumnSorted(1, true);
    header.SetColumnFiltered(2, true);
    header.SetSortColumn(1);
    header.SetSortAscending(true);
    list.ShowTotals(true);
    list.SetTotalText(0, QStringLiteral("Total"));
    list.SetTotalText(3, QStringLiteral("12,345.67"));
    // The second argument is the mask of the states to change, so both bits are set and others are
    // left alone.
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Stretch again once the totals row is on, so that the picture shows the filler reaching the
    // edge.
    header.StretchLastColumn();
    Pump();
    QDir().mkpath(dir);
    EXPECT_TRUE(ListArea(list)->verticalScrollBar()->isVisible());
    EXPECT_TRUE(list.GetWidget()->grab().save(dir + QStringLiteral("/ListHeader_marks.png")));
}
#endif

} // namespace
