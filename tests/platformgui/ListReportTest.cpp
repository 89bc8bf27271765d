// The virtual report list: texts asked only for the rows in view, custom draw colours in the
// painted pixels, one row repainted alone (rows updated apart without those between), column ids
// kept when columns move or hide, the header's reports passed on, the totals bar under horizontal
// scrolling, and keyboard selection.
#include <QApplication>
#include <QScrollBar>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "common/WidgetKeys.h"
#include "platformgui/ListTestHost.h"

namespace {
class ListReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenVirtualReportList(host, list));
        for (int c = 0; c < 4; ++c)
            list.InsertColumn(c, QStringLiteral("Col %1").arg(c), c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT, 90);
        list.SetItemCount(100000);
        ASSERT_TRUE(ShowExposed(host));
    }
    QWidget* Viewport() { return ListArea(list)->viewport(); }
    QImage Paint() { return PaintedRows(list, Viewport()); }
    // Pumps until the pending paints are done.
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { KeyOnWidget(list.GetWidget(), key, mods); }
    CListTestHost host;
    CListCtrl list;
};

TEST_F(ListReportTest, AsksTextsOnlyForTheRowsInView)
{
    host.asked.clear();
    Paint();
    ASSERT_FALSE(host.asked.empty());
    EXPECT_EQ(*host.asked.begin(), 0);
    EXPECT_EQ(*host.asked.rbegin(), list.GetTopIndex() + list.GetCountPerPage());
    EXPECT_LT(host.asked.size(), 30u);
    // Far down the list only the rows around the new top are asked.
    list.EnsureVisible(60000);
    host.asked.clear();
    Paint();
    ASSERT_FALSE(host.asked.empty());
    EXPECT_GE(*host.asked.begin(), 60000 - list.GetCountPerPage());
    EXPECT_LE(*host.asked.rbegin(), 60000 + 1);
    EXPECT_EQ(list.GetItemText(12345, 3), QStringLiteral("r12345c3"));
}

TEST_F(ListReportTest, CustomDrawColoursReachThePixels)
{
    host.rowBack[1] = QColor(0, 160, 0);
    host.rowText[2] = QColor(255, 0, 0);
    host.cellBack[{3, 1}] = QColor(250, 200, 0);
    const QImage image = Paint();
    const int rh = list.GetRowHeight();
    // A row's background, left of the text.
    EXPECT_EQ(QColor(image.pixel(2, 1 * rh + rh / 2)), QColor(0, 160, 0));
    EXPECT_EQ(QColor(image.pixel(2, 0 * rh + rh / 2)), QColor(Qt::white));
    // One cell's background: column id 1 only.
    EXPECT_EQ(QColor(image.pixel(90 + 2, 3 * rh + rh / 2)), QColor(250, 200, 0));
    EXPECT_EQ(QColor(image.pixel(2, 3 * rh + rh / 2)), QColor(Qt::white));
    // The text colour: some pixel of row 2's first cell is reddish.
    bool red = false;
    for (int x = 0; x < 90 && !red; ++x) {
        for (int yy = 2 * rh; yy < 3 * rh && !red; ++yy) {
            const QColor c(image.pixel(x, yy));
            red = c.red() > 200 && c.green() < 120 && c.blue() < 120;
        }
    }
    EXPECT_TRUE(red);
    // A selected row takes the selection colours.
    list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(QColor(Paint().pixel(2, 4 * rh + rh / 2)), QColor(0, 0, 200));
}

TEST_F(ListReportTest, UpdatingOneRowRepaintsThatRowAlone)
{
    Settle();
    host.asked.clear();
    list.Update(5);
    ASSERT_TRUE(WaitFor([&] { return !host.asked.empty(); }, 2000));
    Settle();
    EXPECT_EQ(host.asked, std::set<int>{5});
    // Rows out of view are not painted at all.
    host.asked.clear();
    list.RedrawItems(5000, 5010);
    Settle();
    EXPECT_TRUE(host.asked.empty());
}

TEST_F(ListReportTest, RowsUpdatedApartRepaintThoseRowsNotTheOnesBetween)
{
    Settle();
    host.asked.clear();
    // Updated together, painted in one paint: the runs 2-3 and 8, and row 5 joined to neither.
    for (int row : {2, 3, 5, 8})
        list.Update(row);
    ASSERT_TRUE(WaitFor([&] { return host.asked.size() >= 4; }, 2000));
    Settle();
    EXPECT_EQ(host.asked, (std::set<int>{2, 3, 5, 8}));
}

TEST_F(ListReportTest, ColumnIdsStayWhenColumnsMoveOrHide)
{
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    header->GetHeaderView()->moveSection(1, 3);
    EXPECT_EQ(header->GetOrderArray(), (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(header->GetItemText(1), QStringLiteral("Col 1"));
    EXPECT_EQ(header->GetItemRect(1).left(), 270);
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("r0c1"));
    // A hidden column is neither shown nor asked; shown again it is back at its place.
    header->HideItem(2, true);
    host.askedColumns.clear();
    Paint();
    EXPECT_EQ(host.askedColumns, (std::set<int>{0, 1, 3}));
    EXPECT_EQ(header->GetItemRect(1).left(), 180);
    header->HideItem(2, false);
    EXPECT_EQ(header->GetOrderArray(), (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(header->GetItemRect(1).left(), 270);
    // Restored from a saved order.
    EXPECT_TRUE(header->SetOrderArray({3, 2, 1, 0}));
    EXPECT_EQ(header->OrderToIndex(0), 3);
    EXPECT_EQ(header->IndexToOrder(0), 3);
}

// The trader drags a column only while the list's extended style lets the header drag and drop; the
// program moves columns whatever the style says.
TEST_F(ListReportTest, HeaderDragFollowsTheListsExtendedStyle)
{
    CHeaderView* view = list.GetHeaderCtrl()->GetHeaderView();
    const int y = view->height() / 2;
    const struct {
        quint32 exStyle;
        bool moves;
    } cases[] = {
        {0, false},
        {LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, false},
        {LVS_EX_HEADERDRAGDROP, true},
        {LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP, true},
        {LVS_EX_FULLROWSELECT, false}, // taken away again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exStyle);
        list.SetExtendedStyle(c.exStyle);
        EXPECT_EQ(view->IsDragDrop(), c.moves);
        ASSERT_TRUE(list.GetHeaderCtrl()->SetOrderArray({0, 1, 2, 3}));
        const int reported = host.Count(WM_COLUMNORDER);
        ListTestDrag(view->viewport(), QPoint(45, y), QPoint(250, y));
        EXPECT_EQ(list.GetHeaderCtrl()->IndexToOrder(0) != 0, c.moves);
        if (c.moves) {
            EXPECT_TRUE(WaitFor([&] { return host.Count(WM_COLUMNORDER) == reported + 1; }, 2000));
        } else {
            QApplication::processEvents();
            EXPECT_EQ(host.Count(WM_COLUMNORDER), reported);
        }
        EXPECT_EQ(view->sectionsMovable(), c.moves) << "after the release";
        EXPECT_TRUE(list.GetHeaderCtrl()->SetOrderArray({3, 2, 1, 0}));
        EXPECT_EQ(list.GetHeaderCtrl()->IndexToOrder(0), 3);
    }
}

TEST_F(ListReportTest, DraggedColumnKeepsItsIdAndTheOrderIsReported)
{
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    CHeaderView* view = list.GetHeaderCtrl()->GetHeaderView();
    const int y = view->height() / 2;
    ListTestDrag(view->viewport(), QPoint(45, y), QPoint(250, y));
    EXPECT_NE(list.GetHeaderCtrl()->IndexToOrder(0), 0);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemText(0), QStringLiteral("Col 0"));
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_COLUMNORDER) == 1; }, 2000));
    // A resize by the divider reports the column fit.
    ListTestDrag(view->viewport(), QPoint(list.GetHeaderCtrl()->GetItemRect(2).right() + 1, y),
                 QPoint(list.GetHeaderCtrl()->GetItemRect(2).right() + 30, y));
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_COLUMNFIT) == 1; }, 2000));
    const int resized = list.GetColumnWidth(2);
    EXPECT_NEAR(resized, 120, 1);
    // The parent may refuse a resize.
    host.refuseHeader = 1;
    ListTestDrag(view->viewport(), QPoint(list.GetHeaderCtrl()->GetItemRect(2).right() + 1, y),
                 QPoint(list.GetHeaderCtrl()->GetItemRect(2).right() + 30, y));
    EXPECT_EQ(list.GetColumnWidth(2), resized);
}

TEST_F(ListReportTest, TotalsBarFollowsHorizontalScroll)
{
    list.ShowTotals(true);
    for (int c = 0; c < 4; ++c)
        list.SetColumnWidth(c, 200);
    list.SetTotalText(1, QStringLiteral("TOTAL"));
    Settle();
    QWidget* totals = list.GetTotalsWidget();
    ASSERT_TRUE(totals && totals->isVisible());
    EXPECT_EQ(totals->geometry().top(), Viewport()->geometry().bottom() + 1);
    const auto firstInk = [&] {
        const QImage image = totals->grab().toImage();
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 3; y < image.height() - 1; ++y) {
                if (QColor(image.pixel(x, y)).lightness() < 128) return x;
            }
        }
        return -1;
    };
    const int before = firstInk();
    ASSERT_GE(before, 200);
    ListArea(list)->horizontalScrollBar()->setValue(120);
    Settle();
    EXPECT_EQ(list.GetHeaderCtrl()->GetHeaderView()->offset(), 120);
    EXPECT_EQ(firstInk(), before - 120);
    // Over the list, under the header.
    list.ShowTotals(true, true);
    EXPECT_EQ(totals->geometry().bottom() + 1, Viewport()->geometry().top());
}

TEST_F(ListReportTest, KeyboardMovesFocusAndSelection)
{
    list.SetFocus();
    Key(Qt::Key_Down);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 0);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1);
    Key(Qt::Key_End);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 99999);
    EXPECT_EQ(list.GetTopIndex() + list.GetCountPerPage() - 1, 99999);
    ASSERT_FALSE(host.changes.empty());
    EXPECT_EQ(host.changes.back().iItem, 99999);
    EXPECT_TRUE(host.changes.back().uNewState & LVIS_SELECTED);
    // A click selects the row under it and tells the parent.
    const int rh = list.GetRowHeight();
    ListTestMouse(Viewport(), QEvent::MouseButtonPress, QPoint(20, 2 * rh + 3), Qt::LeftButton);
    ListTestMouse(Viewport(), QEvent::MouseButtonRelease, QPoint(20, 2 * rh + 3), Qt::NoButton);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), list.GetTopIndex() + 2);
}

// Rows drawn by the list's owner class.
class COwnerDrawnList : public CListCtrl {
public:
    std::set<int> drawn;

protected:
    void DrawItem(LISTDRAWITEM& item) override
    {
        drawn.insert(item.itemID);
        item.painter->fillRect(item.rcItem, (item.itemState & LVIS_SELECTED) ? Qt::darkGreen : Qt::darkGray);
    }
};

TEST(ListOwnerDrawTest, OwnerDrawsTheRowsInViewOnly)
{
    CListTestHost host;
    ASSERT_TRUE(host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 300, 200), nullptr, 0));
    COwnerDrawnList list;
    ASSERT_TRUE(list.Create({}, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED,
                            QRect(0, 0, 300, 200), &host, 3));
    list.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 120);
    list.SetItemCount(5000);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    QAbstractScrollArea* area = ListArea(list);
    QImage image(area->viewport()->size(), QImage::Format_RGB32);
    QPainter p(&image);
    list.PaintRows(p, image.rect());
    ASSERT_FALSE(list.drawn.empty());
    EXPECT_EQ(*list.drawn.begin(), 0);
    EXPECT_LE(*list.drawn.rbegin(), list.GetCountPerPage());
    EXPECT_TRUE(host.asked.empty()); // the owner draws: no texts asked
    const int rh = list.GetRowHeight();
    EXPECT_EQ(QColor(image.pixel(200, rh + rh / 2)), QColor(Qt::darkGreen));
    EXPECT_EQ(QColor(image.pixel(200, rh / 2)), QColor(Qt::darkGray));
    // Header tool tips come from the columns.
    list.GetHeaderCtrl()->SetItemToolTip(0, QStringLiteral("The symbol"));
    EXPECT_EQ(list.GetHeaderCtrl()->GetHeaderView()->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("The symbol"));
    // Without a header.
    CListCtrl bare;
    ASSERT_TRUE(bare.Create({}, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER,
                            QRect(0, 0, 300, 100), &host, 4));
    EXPECT_FALSE(bare.GetHeaderCtrl()->GetWidget()->isVisibleTo(bare.GetWidget()));
    EXPECT_EQ(ListArea(bare)->viewport()->geometry().top(), ListArea(bare)->contentsRect().top());
}

// A larger font after creation makes the rows taller, so its text is not cut; a smaller one
// makes them shorter again.
TEST_F(ListReportTest, RowsFollowTheFont)
{
    const int before = list.GetRowHeight();
    QFont big = list.GetWidget()->font();
    big.setPixelSize(QFontMetrics(big).height() * 2);
    list.GetWidget()->setFont(big);
    EXPECT_GE(list.GetRowHeight(), QFontMetrics(big).height());
    EXPECT_GT(list.GetRowHeight(), before);
    QFont small = big;
    small.setPixelSize(std::max(6, QFontMetrics(big).height() / 4));
    list.GetWidget()->setFont(small);
    EXPECT_LT(list.GetRowHeight(), before + 1);
}

} // namespace
