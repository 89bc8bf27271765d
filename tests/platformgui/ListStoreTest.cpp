// The list that keeps its own texts: the same report view as the virtual list, its texts, item
// data, states and row colours in its row store, never asked of the parent.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QWindow>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "platformgui/ListTestHost.h"

namespace {
// Puts a list without LVS_OWNERDATA through inserts, deletes, sorting, painting, mouse and keys,
// and reads texts, item data and states back through its getters. ListStoreTest builds a host and
// a filled list anew before each of its tests; the check box and label test at the end builds its
// own, with a host that also answers label-edit notifications. Actions are sent straight to the
// list or its viewport, and the host collects the resulting notifications in its vectors. Those
// collections keep growing, so a test clears one or looks at its last entry when only the latest
// step matters.
class ListStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 420, 300), nullptr, 0));
        ASSERT_TRUE(list.Create({}, WS_CHILD | WS_VISIBLE | LVS_REPORT, QRect(0, 0, 400, 280), &host, 78));
        for (int c = 0; c < 3; ++c)
            list.InsertColumn(c, QStringLiteral("Col %1").arg(c), LVCFMT_LEFT, 100);
        // The pixel checks below rely on these colours: black text, white ground and (0, 0, 200)
        // behind a selected row.
        list.SetColours(Qt::black, Qt::white, Qt::white, QColor(0, 0, 200), QColor(200, 200, 200));
        for (int r = 0; r < 5; ++r) {
            list.InsertItem(r, QStringLiteral("row %1").arg(r));
            // Column 1 gets no text, so the tests can tell an untouched cell from one whose
            // neighbour's text moved into it.
            list.SetItemText(r, 2, QStringLiteral("third %1").arg(r));
            // The data differ from the row numbers, so a mix-up shows: row 3 carries 103, and
            // still does after it has moved.
            list.SetItemData(r, quintptr(100 + r));
        }
        ASSERT_TRUE(ShowExposed(host));
    }
    QWidget* Viewport() { return list.GetScrollArea()->viewport(); }
    // The image starts out magenta, so a place the list leaves unpainted cannot pass for its white
    // background.
    QImage Paint() { return PaintedRows(list, Viewport()); }
    // Reads one column from top to bottom, so a single comparison checks both the row order and
    // the row count.
    QStringList Column(int col) const
    {
        QStringList out;
        for (int r = 0; r < list.GetItemCount(); ++r)
            out << list.GetItemText(r, col);
        return out;
    }
    // Declared before the list, so it is destroyed after it: the child goes before its parent.
    CListTestHost host;
    CListCtrl list;
};

TEST_F(ListStoreTest, KeepsTextsAndDataAndPaintsWithoutAskingTheParent)
{
    ASSERT_EQ(list.GetScrollArea(), list.GetWidget());
    EXPECT_EQ(list.GetItemCount(), 5);
    EXPECT_EQ(list.GetItemText(3, 0), QStringLiteral("row 3"));
    // Row 3 exists but its column 1 was never set. The lines below go further, to column 7 and row
    // 9, which do not exist; these also read as empty strings.
    EXPECT_EQ(list.GetItemText(3, 1), QString());
    EXPECT_EQ(list.GetItemText(3, 2), QStringLiteral("third 3"));
    EXPECT_EQ(list.GetItemText(3, 7), QString());
    EXPECT_EQ(list.GetItemText(9, 0), QString());
    EXPECT_EQ(list.GetItemData(4), quintptr(104));
    // Index 5 is one past the last row. Setting a text there must fail and not add a row.
    EXPECT_FALSE(list.SetItemText(5, 0, QStringLiteral("x")));
    // The host notes a row here with each LVN_GETDISPINFO, so after clearing, the set holds just
    // what the painting asks for.
    host.asked.clear();
    const QImage image = Paint();
    EXPECT_TRUE(host.asked.empty());
    // Some dark pixel of row 1's first cell: its text was drawn.
    const int rh = list.GetRowHeight();
    // QColor's value is the largest of red, green and blue. White gives 255 and the selection blue
    // 200, so a value below 100 can come from the black text but from neither ground.
    bool dark = false;
    for (int x = 0; x < 100 && !dark; ++x)
        for (int y = rh; y < 2 * rh && !dark; ++y)
            dark = QColor(image.pixel(x, y)).value() < 100;
    EXPECT_TRUE(dark);
    // Below the rows: the list's background.
    EXPECT_EQ(QColor(image.pixel(2, image.height() - 2)), QColor(Qt::white));
    list.SetBkColor(QColor(10, 20, 30));
    // The earlier image serves only for its height here; the colour is read from a new painting.
    EXPECT_EQ(QColor(Paint().pixel(2, image.height() - 2)), QColor(10, 20, 30));
}

// Follows "row 2" by its selection, focus and data of 102. The insert at 0 moves it from 2 to 3,
// deleting "row 0" at index 1 brings it back to 2, and deleting it takes its states along instead
// of passing them to the next row.
TEST_F(ListStoreTest, InsertAndDeleteMoveStatesWithTheirRows)
{
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.InsertItem(0, QStringLiteral("new"));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    EXPECT_EQ(list.GetItemData(3), quintptr(102));
    // An index past the end appends: six rows stand at 0 to 5, so the new one gets 6, and that is
    // the index returned.
    EXPECT_EQ(list.InsertItem(99, QStringLiteral("last")), 6);
    list.DeleteItem(1);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetItemText(2, 0), QStringLiteral("row 2"));
    list.DeleteItem(2);
    EXPECT_EQ(list.GetSelectedCount(), 0);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), -1);
    EXPECT_EQ(Column(0), (QStringList{"new", "row 1", "row 3", "row 4", "last"}));
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    // With no rows left, row 0 has no place, and its rectangle is the null one.
    EXPECT_EQ(list.GetItemRect(0), QRect());
}

// The texts belong to their columns, not to fixed positions. "third 0" moves from 2 to 3 when a
// column comes in at 1, and back to 2 when column 0 goes. The new, empty column is then the first.
TEST_F(ListStoreTest, ColumnsInsertedOrDeletedMoveTheTexts)
{
    list.InsertColumn(1, QStringLiteral("New"));
    EXPECT_EQ(list.GetColumnCount(), 4);
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("row 0"));
    EXPECT_EQ(list.GetItemText(0, 1), QString());
    EXPECT_EQ(list.GetItemText(0, 3), QStringLiteral("third 0"));
    list.DeleteColumn(0);
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("third 0"));
    EXPECT_EQ(list.GetItemText(0, 0), QString());
}

TEST_F(ListStoreTest, RowColoursReachThePixelsUnlessSelected)
{
    list.SetItemBkColor(1, QColor(0, 160, 0));
    list.SetItemTextColor(2, QColor(255, 0, 0));
    EXPECT_EQ(list.GetItemTextColor(2), QColor(255, 0, 0));
    EXPECT_EQ(list.GetItemTextColor(0), QColor(Qt::black));
    EXPECT_EQ(list.GetItemBkColor(1), QColor(0, 160, 0));
    const int rh = list.GetRowHeight();
    QImage image = Paint();
    // Two pixels in from the left and halfway down the row, where the cell's ground is expected
    // and not its text.
    EXPECT_EQ(QColor(image.pixel(2, rh + rh / 2)), QColor(0, 160, 0));
    EXPECT_EQ(QColor(image.pixel(2, rh / 2)), QColor(Qt::white));
    bool red = false;
    for (int x = 0; x < 100 && !red; ++x)
        for (int y = 2 * rh; y < 3 * rh && !red; ++y) {
            const QColor c(image.pixel(x, y));
            // White has 255 in all three parts and black has 0, so neither passes; only pixels
            // close to the full red of the text do.
            red = c.red() > 200 && c.green() < 120 && c.blue() < 120;
        }
    EXPECT_TRUE(red);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // The selection colour wins over the green the row was given above.
    EXPECT_EQ(QColor(Paint().pixel(2, rh + rh / 2)), QColor(0, 0, 200));
    // The parent's custom draw comes after the row's own colours.
    host.rowBack[3] = QColor(250, 200, 0);
    // Set after the host's colour on purpose of the order: the host answers while painting, so its
    // yellow still replaces this green.
    list.SetItemBkColor(3, QColor(0, 160, 0));
    EXPECT_EQ(QColor(Paint().pixel(2, 3 * rh + rh / 2)), QColor(250, 200, 0));
    // A column of width 0 is not painted.
    list.SetColumnWidth(0, 0);
    EXPECT_EQ(list.GetColumnWidth(0), 0);
    image = Paint();
    // With column 0 gone, the textless column 1 takes x 0 to 99. A fully black pixel there would
    // be a remnant of "row 0".
    for (int y = 0; y < rh; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_NE(QColor(image.pixel(x, y)).value(), 0) << x << "," << y;
}

TEST_F(ListStoreTest, RightClickTellsTheParentAndKeepsTheSelectionItFallsIn)
{
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    // The item's rectangle is in viewport coordinates, so its centre can be sent as the mouse
    // position and expected back unchanged in ptAction.
    const QPoint at = list.GetItemRect(2).center();
    ListTestMouse(Viewport(), QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    ASSERT_EQ(host.clicks.size(), 1u);
    EXPECT_EQ(host.clicks[0].hdr.code, NM_RCLICK);
    EXPECT_EQ(host.clicks[0].iItem, 2);
    EXPECT_EQ(host.clicks[0].ptAction, at);
    EXPECT_EQ(host.clicks[0].lParam, LPARAM(102));
    // Rows 1 and 2 both stay selected, since the click fell on one of them.
    EXPECT_EQ(list.GetSelectedCount(), 2);
    // Outside the selection it picks the row under the pointer.
    ListTestMouse(Viewport(), QEvent::MouseButtonPress, list.GetItemRect(4).center(), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(list.GetSelectedCount(), 1);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 4);
    // A left click tells the row's item data with the state change.
    host.changes.clear();
    ListTestMouse(Viewport(), QEvent::MouseButtonPress, list.GetItemRect(0).center(), Qt::LeftButton);
    // Picking row 0 may also report that row 4 lost its selection, so the last change is the one
    // checked. Only a press was sent, no release: the click is reported on the press.
    ASSERT_FALSE(host.changes.empty());
    EXPECT_EQ(host.changes.back().iItem, 0);
    EXPECT_EQ(host.changes.back().lParam, LPARAM(100));
    EXPECT_EQ(host.clicks.back().hdr.code, NM_CLICK);
}

// The data become 5, 1, 4, 1, 0 for rows 0 to 4, so ascending order is row 4, row 1, row 3, row 2,
// row 0. Rows 1 and 3 share the value 1 and must keep their order, which needs a stable sort. "row
// 2" ends at index 3 with its selection, focus and red text.
TEST_F(ListStoreTest, SortingCarriesTextsStatesAndColours)
{
    list.SetItemData(0, 5);
    list.SetItemData(1, 1);
    list.SetItemData(2, 4);
    list.SetItemData(3, 1);
    list.SetItemData(4, 0);
    list.SetItemTextColor(2, QColor(255, 0, 0));
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The comparison gets the item data of two rows, not their indexes or texts.
    list.SortItems([](quintptr a, quintptr b) { return a < b; });
    EXPECT_EQ(Column(0), (QStringList{"row 4", "row 1", "row 3", "row 2", "row 0"}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    EXPECT_EQ(list.GetItemTextColor(3), QColor(255, 0, 0));
    // Clearing every state at once.
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.GetSelectedCount(), 0);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), -1);
}

} // namespace

namespace {

// A host that answers the label-edit notifications.
class CLabelHost : public CListTestHost {
public:
    // Becomes the answer to LVN_BEGINLABELEDIT, where nonzero stops the edit from opening.
    bool refuseBegin = false;
    // Becomes the answer to LVN_ENDLABELEDIT, where nonzero lets the list take the new text.
    bool acceptEnd = true;
    std::vector<QString> ended; // "<null>" for a cancelled edit

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* nm = reinterpret_cast<NMHDR*>(lParam);
        if (nm->code == LVN_BEGINLABELEDIT) {
            *pResult = refuseBegin;
            return true;
        }
        if (nm->code == LVN_ENDLABELEDIT) {
            auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
            // A null text pointer means the edit was cancelled. The text is noted before the
            // answer is given, so refused texts are listed too.
            ended.push_back(info->item.pszText ? *info->item.pszText : QStringLiteral("<null>"));
            *pResult = acceptEnd;
            return true;
        }
        // Other notifications must reach the base host, or its changes, which the check box test
        // reads, would stay empty.
        return CListTestHost::OnNotify(wParam, lParam, pResult);
    }
};

// Sends a press without a release straight to the widget, so it needs no keyboard focus, and its
// effect can be checked on return.
void Key(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(ListStoreChecks, CheckBoxesToggleByClickAndSpaceAndFirstTextsEditInPlace)
{
    CLabelHost host;
    CListCtrl list;
    ASSERT_TRUE(host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 420, 300), nullptr, 0));
    ASSERT_TRUE(list.Create({}, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, QRect(0, 0, 400, 280), &host, 7));
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    list.InsertColumn(0, QStringLiteral("Symbol"), LVCFMT_LEFT, 100);
    list.InsertColumn(1, QStringLiteral("Qty"), LVCFMT_LEFT, 100);
    for (int r = 0; r < 3; ++r)
        list.InsertItem(r, QStringLiteral("S%1").arg(r));
    host.ShowWindow(SW_SHOW);

    EXPECT_TRUE(list.SetCheck(1));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
    // One entry in all: inserting the rows reported no change, and SetCheck reported one.
    ASSERT_EQ(host.changes.size(), 1u);
    // The state image index sits from bit 12 up: 2 << 12 is 0x2000, checked, and 1 << 12 is
    // 0x1000, unchecked.
    EXPECT_EQ(host.changes[0].uNewState & LVIS_STATEIMAGEMASK, 0x2000u);
    EXPECT_EQ(host.changes[0].uOldState & LVIS_STATEIMAGEMASK, 0x1000u);

    // A click on the box toggles it without selecting; a click beside it selects.
    QWidget* view = list.GetScrollArea()->viewport();
    const QRect row0 = list.GetItemRect(0);
    ListTestMouse(view, QEvent::MouseButtonPress, QPoint(row0.left() + 8, row0.center().y()), Qt::LeftButton);
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_EQ(list.GetSelectedCount(), 0);
    // 150 pixels in lies in column 1, which spans 100 to 199, well away from the box. This click
    // also makes row 0 the focused row that Space and F2 act on below.
    ListTestMouse(view, QEvent::MouseButtonPress, QPoint(row0.left() + 150, row0.center().y()), Qt::LeftButton);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    Key(list.GetScrollArea(), Qt::Key_Space);
    // The first click had checked row 0, so Space unchecks it.
    EXPECT_FALSE(list.GetCheck(0));

    // F2 edits the focused row's first text; Enter keeps it when the owner accepts.
    Key(list.GetScrollArea(), Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(list.GetEditControl());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("IBM"));
    Key(edit, Qt::Key_Return);
    EXPECT_EQ(list.GetEditControl(), nullptr);
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("IBM"));
    // Escape drops the edit; a refused end keeps the old text; a refused begin opens nothing.
    ASSERT_TRUE(list.EditLabel(2));
    qobject_cast<QLineEdit*>(list.GetEditControl())->setText(QStringLiteral("X"));
    Key(list.GetEditControl(), Qt::Key_Escape);
    host.acceptEnd = false;
    ASSERT_TRUE(list.EditLabel(2));
    qobject_cast<QLineEdit*>(list.GetEditControl())->setText(QStringLiteral("Y"));
    // Ends the edit from code instead of by a key. The host is offered "Y" and refuses it, so "S2"
    // stays.
    list.EndEditLabel(true);
    EXPECT_EQ(list.GetItemText(2, 0), QStringLiteral("S2"));
    EXPECT_EQ(host.ended, (std::vector<QString>{"IBM", "<null>", "Y"}));
    host.refuseBegin = true;
    EXPECT_FALSE(list.EditLabel(1));
    EXPECT_EQ(list.GetEditControl(), nullptr);
}
