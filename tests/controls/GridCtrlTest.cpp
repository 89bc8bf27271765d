// The grid engine: the end of an in-place edit by its key, Escape putting the text back, fixed
// rows and columns, rows inserted at the top and sorts keeping the focus on its data, state bits,
// cell classes by run-time class and by name, title tips and moved columns.
#include <QAbstractScrollArea>
#include <cstdlib>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "GridTestUtil.h"
#include "controls/GridCellButton.h"
#include "controls/GridCellNode.h"
#include "platform/VirtualKeys.h"

namespace {
// One key that ends an edit begun on cell (2, 1) after "typed" was entered. A text of "2,1" means
// that the old text comes back, and the test then expects no notice to the parent.
struct GridEndCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;   // the cell's text after the end
    CCellID focusAfter; // the grid's focus after the end
};

class GridEndKeyTest : public ::testing::TestWithParam<GridEndCase> {};

TEST_P(GridEndKeyTest, TheKeyEndsTheEditAndMovesTheFocus)
{
    const GridEndCase& k = GetParam();
    CGridHost host;
    ASSERT_TRUE(host.Open(5, 4));
    CGridCtrl& g = host.grid;
    ASSERT_TRUE(g.EditCell(2, 1));
    // A plain cell edits in a QLineEdit; the cast fails for any other widget, and the assertion
    // stops the test before the pointer is used.
    auto* editor = qobject_cast<QLineEdit*>(g.GetEditWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("2,1"));
    editor->setText(QStringLiteral("typed"));
    // The key goes to the editor, which has the keyboard during an edit, and not to the grid's own
    // widget.
    GridPressKey(editor, k.key, k.mods);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.GetItemText(2, 1), QString::fromLatin1(k.text));
    EXPECT_EQ(g.GetFocusCell(), k.focusAfter);
    // Worked out from the expected text, so a new case needs no field of its own for the notice.
    // Of the cases below only Escape leaves the text unchanged.
    const bool changed = QString::fromLatin1(k.text) != QStringLiteral("2,1");
    EXPECT_EQ(host.edited.size(), changed ? 1u : 0u);
    // Guards the index: with no notice the list is empty, and reading its first element would be
    // out of range.
    if (changed) {
        EXPECT_EQ(host.edited[0].iRow, 2);
        EXPECT_EQ(host.edited[0].iColumn, 1);
    }
}

// The focus starts at (2, 1) in a grid of five rows and four columns, so Ctrl+PageDown ends on row
// 4, the last one. Qt reports Shift+Tab as Key_Backtab. The last argument names each case in the
// test's output; the names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridEndKeyTest,
    ::testing::Values(GridEndCase{"Return", Qt::Key_Return, Qt::NoModifier, "typed", {2, 1}},
                      GridEndCase{"Tab", Qt::Key_Tab, Qt::NoModifier, "typed", {2, 2}},
                      GridEndCase{"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier, "typed", {2, 0}},
                      GridEndCase{"Escape", Qt::Key_Escape, Qt::NoModifier, "2,1", {2, 1}},
                      GridEndCase{"CtrlRight", Qt::Key_Right, Qt::ControlModifier, "typed", {2, 2}},
                      GridEndCase{"CtrlDown", Qt::Key_Down, Qt::ControlModifier, "typed", {3, 1}},
                      GridEndCase{"CtrlUp", Qt::Key_Up, Qt::ControlModifier, "typed", {1, 1}},
                      GridEndCase{"CtrlPageDown", Qt::Key_PageDown, Qt::ControlModifier, "typed", {4, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridCtrlTest, PlainArrowsStayInTheEditorAndALossOfFocusKeepsTheText)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(5, 4));
    CGridCtrl& g = host.grid;
    ASSERT_TRUE(g.EditCell(1, 1));
    auto* editor = qobject_cast<QLineEdit*>(g.GetEditWidget());
    ASSERT_NE(editor, nullptr);
    // Without Ctrl the arrow belongs to the editor's text cursor. With Ctrl it ends the edit, as
    // the cases above show.
    GridPressKey(editor, Qt::Key_Left);
    EXPECT_TRUE(g.IsEditing());
    editor->setText(QStringLiteral("kept"));
    // The event is sent by hand, so the test does not depend on the window system really moving
    // the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(editor, &out);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.GetItemText(1, 1), QStringLiteral("kept"));
    EXPECT_EQ(g.GetFocusCell(), (CCellID{1, 1}));
}

TEST(GridCtrlTest, TypingOpensTheEditorWithTheCharacterAndEscapeRestores)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(3, 3));
    CGridCtrl& g = host.grid;
    g.SetFocusCell(1, 2);
    // Pressed on the grid itself while no editor is open. The character replaces the cell's text
    // rather than joining it, so the editor starts with "q" and not "1,2q".
    GridPressKey(g.GetWidget(), Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"), false);
    auto* editor = qobject_cast<QLineEdit*>(g.GetEditWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("q"));
    // False is the cancelling end: the old text returns and the parent is told nothing. True, used
    // in other tests, writes the editor's text.
    g.EndEditing(false);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.GetItemText(1, 2), QStringLiteral("1,2"));
    EXPECT_TRUE(host.edited.empty());
}

TEST(GridCtrlTest, ReadOnlyCellsAndAGridNotEditableOpenNothing)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(3, 3));
    CGridCtrl& g = host.grid;
    g.SetItemReadOnly(1, 1, true);
    EXPECT_FALSE(g.EditCell(1, 1));
    EXPECT_FALSE(g.EditCell(0, 1)); // the fixed row
    g.SetEditable(false);
    // Cell (2, 2) is neither fixed nor read-only, so only the switch for the whole grid can refuse
    // the edit.
    EXPECT_FALSE(g.EditCell(2, 2));
}

TEST(GridCtrlTest, FixedRowsAndColumnsStayWhileTheRestScrolls)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(200, 20, {300, 200}));
    CGridCtrl& g = host.grid;
    g.SetFixedRowCount(2);
    g.SetFixedColumnCount(1);
    const int rows = g.GetRowCount();
    // Row 1 is one of the two fixed rows, so the new row goes to the end instead, and InsertRow
    // returns the index it really got: the old row count.
    EXPECT_EQ(g.InsertRow(1), rows); // not among the fixed rows
    const QRect dataBefore = g.GetCellRect(10, 3);
    auto* area = static_cast<QAbstractScrollArea*>(g.GetWidget());
    // The bar counts in pixels. Scrolling by three whole row heights keeps the row boundaries
    // aligned, while the 120 sideways need not match any column.
    area->verticalScrollBar()->setValue(3 * g.GetDefaultRowHeight());
    area->horizontalScrollBar()->setValue(120);
    EXPECT_EQ(g.GetCellRect(0, 0).topLeft(), QPoint(0, 0));
    EXPECT_EQ(g.GetCellRect(1, 0).top(), g.GetRowHeight(0));
    EXPECT_EQ(g.GetCellRect(10, 0).left(), 0); // a fixed column does not move sideways
    EXPECT_EQ(g.GetCellRect(0, 5).top(), 0);   // a fixed row does not move down
    // The contents move against the bars: a body cell ends up 120 pixels further left and three
    // rows higher, where the fixed cells above moved in one direction at most.
    EXPECT_EQ(g.GetCellRect(10, 3).topLeft(), dataBefore.topLeft() - QPoint(120, 3 * g.GetDefaultRowHeight()));
    // Body cells now lie scrolled beneath this point as well; the fixed corner must win.
    EXPECT_EQ(g.GetCellFromPt(QPoint(5, 5)), (CCellID{0, 0}));
    const QRect data = g.GetCellRect(10, 3);
    EXPECT_EQ(g.GetCellFromPt(data.center()), (CCellID{10, 3}));
    EXPECT_TRUE(g.GetCellRect(2, 3).isEmpty()); // scrolled under the fixed rows
}

TEST(GridCtrlTest, RowsInsertedAtTheTopKeepTheFocusAndSelectionOnTheirData)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(6, 3));
    CGridCtrl& g = host.grid;
    // The item data, the read-only bit and the focus mark row 4 in three separate ways, so each
    // can be checked to travel with the row.
    g.SetItemData(4, 0, 444);
    g.SetFocusCell(4, 1);
    g.SetItemReadOnly(4, 2, true);
    // Each row goes in above all the body rows, so the old row 4 moves to 5, 6 and then 7.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g.InsertRow(1), 1);
    EXPECT_EQ(g.GetFocusCell(), (CCellID{7, 1}));
    EXPECT_EQ(g.GetItemData(7, 0), 444u);
    EXPECT_EQ(g.GetItemText(7, 1), QStringLiteral("4,1"));
    EXPECT_TRUE(g.IsCellSelected(7, 0));
    // Row 4 now holds the old row 1. Were the selection kept by row number, it would have stayed
    // here.
    EXPECT_FALSE(g.IsCellSelected(4, 0));
    EXPECT_TRUE(g.IsItemReadOnly(7, 2));
    EXPECT_EQ(g.GetItemText(1, 1), QString());
    // An edit open below the new rows ends on its own cell.
    ASSERT_TRUE(g.EditCell(5, 1));
    // The open edit moves down with its cell from row 5 to row 6. Had it kept the old number, the
    // text would be written into the row above.
    g.InsertRow(1);
    EXPECT_EQ(g.GetEditCell(), (CCellID{6, 1}));
    qobject_cast<QLineEdit*>(g.GetEditWidget())->setText(QStringLiteral("x"));
    g.EndEditing(true);
    EXPECT_EQ(g.GetItemText(6, 1), QStringLiteral("x"));
}

TEST(GridCtrlTest, SortsCarryTheFocusWithTheRow)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(5, 2));
    CGridCtrl& g = host.grid;
    const QStringList names{"d", "b", "a", "c"};
    for (int r = 1; r <= 4; ++r)
        g.SetItemText(r, 0, names[r - 1]);
    // The focus starts on the row that ascending order puts last, so it must travel from row 1 to
    // row 4, and back again with the descending sort.
    g.SetFocusCell(1, 1); // "d"
    g.SortTextItems(0, true);
    QStringList order;
    for (int r = 1; r <= 4; ++r)
        order << g.GetItemText(r, 0);
    EXPECT_EQ(order, (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(g.GetFocusCell(), (CCellID{4, 1}));
    EXPECT_EQ(g.GetItemText(0, 0), QStringLiteral("0,0")); // the fixed row stays
    g.SortTextItems(0, false);
    EXPECT_EQ(g.GetItemText(1, 0), QStringLiteral("d"));
    EXPECT_EQ(g.GetFocusCell(), (CCellID{1, 1}));
}

TEST(GridCtrlTest, StateBitsTellFocusSelectionAndReadOnly)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(4, 3));
    CGridCtrl& g = host.grid;
    EXPECT_EQ(g.GetItemState(2, 1), 0u);
    g.SetItemReadOnly(2, 1, true);
    EXPECT_EQ(g.GetItemState(2, 1), GVIS_READONLY);
    g.SetFocusCell(2, 1);
    // Focusing one cell selects its whole row: the cell itself has both bits, its neighbour (2, 0)
    // only the selection.
    EXPECT_EQ(g.GetItemState(2, 1), GVIS_READONLY | GVIS_FOCUSED | GVIS_SELECTED);
    EXPECT_EQ(g.GetItemState(2, 0), GVIS_SELECTED);
    // A range set directly replaces the selection but leaves the focus, so (2, 1) keeps the focus
    // bit without being selected.
    g.SetSelectedRange(3, 0, 3, 0);
    EXPECT_EQ(g.GetItemState(2, 1), GVIS_READONLY | GVIS_FOCUSED);
    EXPECT_EQ(g.GetItemState(3, 0), GVIS_SELECTED);
    g.SetItemState(1, 2, GVIS_READONLY | GVIS_SELECTED); // the grid owns focus and selection
    EXPECT_EQ(g.GetItemState(1, 2), GVIS_READONLY);
    EXPECT_TRUE(g.IsItemReadOnly(1, 2));
}

TEST(GridCtrlTest, CellTypesByClassAndByName)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(4, 4));
    CGridCtrl& g = host.grid;
    EXPECT_EQ(g.GetCell(1, 1)->GetRuntimeClass(), nullptr);
    // Because the object is shared, a plain cell's pointer tells nothing about its position. A
    // cell given a class gets an object that keeps to its own cell.
    EXPECT_EQ(g.GetCell(1, 1), g.GetCell(2, 2)); // plain cells share one object
    ASSERT_TRUE(g.SetCellType(1, 1, GRID_RUNTIME_CLASS(CGridCellButton)));
    ASSERT_TRUE(g.SetCellType(2, 2, QStringLiteral("CGridCellNode")));
    // A name that belongs to no known cell class is refused with false.
    EXPECT_FALSE(g.SetCellType(3, 3, QStringLiteral("CGridCellNothing")));
    EXPECT_NE(g.GetCellAs<CGridCellButton>(1, 1), nullptr);
    EXPECT_NE(g.GetCellAs<CGridCellNode>(2, 2), nullptr);
    EXPECT_EQ(g.GetCellAs<CGridCellNode>(1, 1), nullptr);
    EXPECT_EQ(QString::fromLatin1(g.GetCell(2, 2)->GetRuntimeClass()->name), QStringLiteral("CGridCellNode"));
    // The cell's object sees the store of its own cell, wherever the cell goes.
    g.GetCell(1, 1)->SetText(QStringLiteral("Flip"));
    EXPECT_EQ(g.GetItemText(1, 1), QStringLiteral("Flip"));
    // Moves the button's column from 1 to 3. Writing through the object afterwards shows that it
    // is tied to the cell in its new place and not to the old one.
    ASSERT_TRUE(g.MoveColumn(1, 3));
    EXPECT_NE(g.GetCellAs<CGridCellButton>(1, 3), nullptr);
    g.GetCell(1, 3)->SetText(QStringLiteral("Flop"));
    EXPECT_EQ(g.GetItemText(1, 3), QStringLiteral("Flop"));
    // The new row pushes the button from row 1 to row 2, and the wider grid changes the number of
    // cells in each row. An object still holding its former place would write its text into
    // another cell.
    g.InsertRow(1);
    g.SetColumnCount(6);
    g.GetCell(2, 3)->SetText(QStringLiteral("Again"));
    EXPECT_EQ(g.GetItemText(2, 3), QStringLiteral("Again"));
    // A null class turns the cell back into a plain one.
    ASSERT_TRUE(g.SetCellType(2, 3, nullptr));
    EXPECT_EQ(g.GetCell(2, 3)->GetRuntimeClass(), nullptr);
}

TEST(GridCtrlTest, MovedColumnsTakeTheirCellsAndTellTheParent)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(3, 4));
    CGridCtrl& g = host.grid;
    // The odd width marks column 0, so it can be recognised after the move.
    g.SetColumnWidth(0, 30);
    g.SetFocusCell(1, 0);
    ASSERT_TRUE(g.MoveColumn(0, 2));
    EXPECT_EQ(g.GetItemText(1, 2), QStringLiteral("1,0"));
    // Taking column 0 out and putting it at 2 shifts columns 1 and 2 one to the left, so column 0
    // now shows what was column 1.
    EXPECT_EQ(g.GetItemText(1, 0), QStringLiteral("1,1"));
    EXPECT_EQ(g.GetColumnWidth(2), 30);
    EXPECT_EQ(g.GetFocusCell(), (CCellID{1, 2}));
    // The list holds the column each move ended at.
    EXPECT_EQ(host.moved, (std::vector<int>{2}));
    EXPECT_FALSE(g.MoveColumn(0, 9));
    // A heading dragged onto another column, once the grid allows it.
    QWidget* viewport = g.GetViewport();
    // Sends a press and a release with no move between them; the grid needs only the two end
    // points. The release reports no button as still held, as Qt does for a real one.
    auto drag = [&](QPoint from, QPoint to) {
        for (const auto& [type, at] :
             {std::pair{QEvent::MouseButtonPress, from}, std::pair{QEvent::MouseButtonRelease, to}}) {
            QMouseEvent e(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        }
    };
    // Columns are not movable by default, so this drag must leave the list with its single entry.
    // The refused move to column 9 added none either.
    drag(g.GetCellRect(0, 3).center(), g.GetCellRect(0, 0).center());
    EXPECT_EQ(host.moved.size(), 1u);
    g.SetColumnsMovable(true);
    drag(g.GetCellRect(0, 3).center(), g.GetCellRect(0, 0).center());
    EXPECT_EQ(host.moved, (std::vector<int>{2, 0}));
    // The first move changed only columns 0 to 2, so the column dragged here still carried its own
    // texts.
    EXPECT_EQ(g.GetItemText(1, 0), QStringLiteral("1,3"));
}

// A heading's right edge dragged sizes its column once the grid allows it; the parent hears the
// release. A column keeps a few pixels however far the edge goes left.
TEST(GridCtrlTest, AHeadingsEdgeDraggedSizesItsColumn)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(3, 4));
    CGridCtrl& g = host.grid;
    for (int c = 0; c < 4; ++c)
        g.SetColumnWidth(c, 50);
    QWidget* viewport = g.GetViewport();
    // Follows Qt's rules for mouse events: a move names no button of its own but reports the left
    // one as held, and a release names the button but holds none.
    const auto mouse = [&](QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent e(type, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    // The move halfway sizes the column during the drag; the release at the full distance sets the
    // final width.
    const auto drag = [&](QPoint from, int dx) {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, from + QPoint(dx / 2, 0));
        mouse(QEvent::MouseButtonRelease, from + QPoint(dx, 0));
    };
    const QRect heading = g.GetCellRect(0, 1);
    // right() is the last pixel of the column, so one more is the boundary, already the first
    // pixel of the next column. The edge still counts as belonging to column 1.
    const QPoint edge(heading.right() + 1, heading.center().y());
    EXPECT_EQ(g.ColumnEdgeAt(edge), -1);
    drag(edge, 30);
    EXPECT_EQ(g.GetColumnWidth(1), 50) << "not sizable by default";
    g.SetColumnsResizable(true);
    EXPECT_EQ(g.ColumnEdgeAt(edge), 1);
    EXPECT_EQ(g.ColumnEdgeAt(QPoint(edge.x(), g.GetCellRect(1, 1).center().y())), -1) << "the body sizes nothing";
    EXPECT_EQ(g.ColumnEdgeAt(heading.center()), -1);
    // The first drag, made while sizing was off, may have left notices that do not belong to this
    // check.
    host.notices.clear();
    drag(edge, 30);
    EXPECT_EQ(g.GetColumnWidth(1), 80);
    EXPECT_EQ(g.GetColumnWidth(2), 50);
    // A single notice for heading row 0 and column 1, although a move came before the release.
    EXPECT_EQ(host.notices, (std::vector<CGridHost::Notice>{{GVN_COLUMNRESIZED, 0, 1}}));
    // The edge has moved with the wider column and must be located anew. A width of 80 less 200
    // would be negative, so the column stops at its least width of 4.
    drag(QPoint(g.GetCellRect(0, 1).right() + 1, edge.y()), -200);
    EXPECT_EQ(g.GetColumnWidth(1), 4);
    EXPECT_TRUE(host.moved.empty()) << "sizing moves no column";
}

// What a window on the grid hears of the mouse and the scrolling: right clicks, double clicks, a drag begun from a body
// cell once the grid allows it (its release no click), the heading drag and the vertical scroll posted with the grid's
// id.
TEST(GridCtrlTest, TheParentHearsRightAndDoubleClicksDragsAndScrolls)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(40, 3, {300, 200}));
    CGridCtrl& g = host.grid;
    QWidget* viewport = g.GetViewport();
    const auto mouse = [&](QEvent::Type type, Qt::MouseButton button, QPoint at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    using N = CGridHost::Notice;
    mouse(QEvent::MouseButtonPress, Qt::RightButton, g.GetCellRect(3, 1).center());
    // Off every cell, the notice still comes but with -1 for both row and column, so a listener
    // must check them before using them.
    mouse(QEvent::MouseButtonPress, Qt::RightButton, QPoint(250, 20)); // right of the last column
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, g.GetCellRect(2, 0).center());
    EXPECT_EQ(host.notices,
              (std::vector<N>{{UINT(NM_RCLICK), 3, 1}, {UINT(NM_RCLICK), -1, -1}, {UINT(NM_DBLCLK), 2, 0}}));

    const QPoint from = g.GetCellRect(4, 0).center();
    // Three times the platform's drag distance is surely past the point where a press becomes a
    // drag.
    const auto drag = [&] {
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, from);
        mouse(QEvent::MouseMove, Qt::LeftButton, from + QPoint(0, 3 * QApplication::startDragDistance()));
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, from + QPoint(0, 3 * QApplication::startDragDistance()));
    };
    host.notices.clear();
    // The earlier events may have counted as clicks, so the checks compare with this value and not
    // with zero.
    const int clicks = host.clicks;
    drag();
    EXPECT_TRUE(host.notices.empty()) << "no drag until the grid allows it";
    // While dragging is off, the same movement still counts as one ordinary click.
    EXPECT_EQ(host.clicks, clicks + 1);
    g.EnableDragAndDrop(true);
    drag();
    EXPECT_EQ(host.notices, (std::vector<N>{{GVN_BEGINDRAG, 4, 0}}));
    EXPECT_EQ(host.clicks, clicks + 1) << "the release after a drag is no click";
    // A text dropped on a cell goes to the parent, which takes it.
    host.notices.clear();
    QMimeData data;
    data.setText(QStringLiteral("IBM"));
    const QPoint on = g.GetCellRect(5, 1).center();
    // A real drop is preceded by the drag entering the widget, so the test sends both in that
    // order.
    QDragEnterEvent enter(on, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(on), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(host.notices, (std::vector<N>{{GVN_DROP, 5, 1}}));
    EXPECT_EQ(host.dropped, QStringList{"IBM"});

    // Posted: a heading dragged onto another column (not a move by the program), a vertical scroll.
    g.SetColumnsMovable(true);
    // A move by the program posts nothing: only two messages arrive below, one for the dragged
    // heading and one for the scroll.
    ASSERT_TRUE(g.MoveColumn(0, 1));
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, g.GetCellRect(0, 2).center());
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, g.GetCellRect(0, 0).center());
    static_cast<QAbstractScrollArea*>(g.GetWidget())->verticalScrollBar()->setValue(5 * g.GetDefaultRowHeight());
    // Posted messages arrive only when the event loop runs, so without this the list would still
    // be empty.
    QCoreApplication::processEvents();
    ASSERT_EQ(host.posted.size(), 2u);
    EXPECT_EQ(host.posted[0].message, WM_GRID_COLUMN_DRAGGED);
    EXPECT_EQ(host.posted[0].wParam, WPARAM(CGridHost::GridId));
    // The low word is the column the drag began on and the high word the one it ended on.
    EXPECT_EQ(host.posted[0].lParam, MAKELPARAM(2, 0));
    EXPECT_EQ(host.posted[1].message, WM_VSCROLL);
    EXPECT_EQ(host.posted[1].wParam, WPARAM(CGridHost::GridId));
    // The low word holds the scroll code and the high word the row. One fixed row and five
    // scrolled rows make row 6 the first body row in view.
    EXPECT_EQ(host.posted[1].lParam & 0xFFFF, LPARAM(SB_THUMBPOSITION));
    EXPECT_EQ(host.posted[1].lParam >> 16, 6) << "the top body row after five rows scrolled";
}

TEST(GridCtrlTest, TitleTipsShowTheFullTextOfAClippedCell)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(3, 3));
    CGridCtrl& g = host.grid;
    const QString longText = QStringLiteral("a text far too long for sixty pixels");
    g.SetItemText(1, 1, longText);
    EXPECT_EQ(g.TitleTipAt(g.GetCellRect(1, 1).center()), longText);
    // The short text "1,2" fits its column, so there is nothing to reveal and the tip is empty.
    EXPECT_EQ(g.TitleTipAt(g.GetCellRect(1, 2).center()), QString());
    g.SetTitleTips(false);
    EXPECT_EQ(g.TitleTipAt(g.GetCellRect(1, 1).center()), QString());
}

TEST(GridCtrlTest, GridLinesCanBeSwitchedOff)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(3, 3));
    CGridCtrl& g = host.grid;
    g.SetDefaultColours(RGB(0, 0, 0), RGB(255, 255, 255));
    // Paints the grid into a fresh image and ends the painter before reading it, so each call
    // shows the grid's present settings.
    const auto lineCorner = [&g] {
        QImage image(g.GetViewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        g.PaintCells(painter, image.rect());
        painter.end();
        // The last pixel of a body cell: its right and bottom grid lines meet there.
        return image.pixelColor(g.GetCellRect(1, 1).bottomRight());
    };
    EXPECT_TRUE(g.GetGridLines());
    const QColor withLines = lineCorner();
    g.SetGridLines(false);
    // With the lines off the corner pixel takes the white background. The line colour is not set
    // in this test, so with lines on the pixel is only required to differ from white.
    EXPECT_EQ(lineCorner(), QColor(Qt::white));
    EXPECT_NE(withLines, QColor(Qt::white));
}

TEST(GridCtrlTest, ClicksFocusTheRowAndASecondClickEdits)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(4, 3));
    CGridCtrl& g = host.grid;
    const QPoint at = g.GetCellRect(2, 1).center();
    QWidget* viewport = g.GetViewport();
    auto click = [&] {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        }
    };
    click();
    EXPECT_EQ(g.GetFocusCell(), (CCellID{2, 1}));
    EXPECT_EQ(host.clicks, 1);
    EXPECT_FALSE(g.IsEditing());
    // The first click only moved the focus here. A click on the cell that already has the focus
    // opens its editor, without any double-click event.
    click();
    EXPECT_TRUE(g.IsEditing());
}

TEST(GridCtrlTest, TheKeyboardAloneWalksTheCellsAndSkipsHiddenRows)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(6, 4));
    CGridCtrl& g = host.grid;
    // A height of zero hides the row, and the keyboard must step over it.
    g.SetRowHeight(3, 0);
    QWidget* w = g.GetWidget();
    GridPressKey(w, Qt::Key_Down); // no focus yet: the first data cell
    EXPECT_EQ(g.GetFocusCell(), (CCellID{1, 0}));
    // The steps run as one walk, each starting where the one before ended. Down goes from row 2 to
    // row 4 and Up from 4 back to 2, past the hidden row 3; the last Up, on the first body row,
    // stays there and does not enter the fixed row.
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        CCellID after;
    } steps[] = {
        {Qt::Key_Down, Qt::NoModifier, {2, 0}},     {Qt::Key_Down, Qt::NoModifier, {4, 0}},
        {Qt::Key_Right, Qt::NoModifier, {4, 1}},    {Qt::Key_End, Qt::NoModifier, {4, 3}},
        {Qt::Key_Up, Qt::NoModifier, {2, 3}},       {Qt::Key_Home, Qt::NoModifier, {2, 0}},
        {Qt::Key_End, Qt::ControlModifier, {5, 0}}, {Qt::Key_Home, Qt::ControlModifier, {1, 0}},
        {Qt::Key_Up, Qt::NoModifier, {1, 0}},
    };
    for (const auto& s : steps) {
        GridPressKey(w, s.key, s.mods);
        EXPECT_EQ(g.GetFocusCell(), s.after) << s.key;
    }
    // F2 opens the editor on the focused cell, which completes the walk without a mouse.
    GridPressKey(w, Qt::Key_F2);
    EXPECT_EQ(g.GetEditCell(), (CCellID{1, 0}));
}

TEST(GridCtrlTest, RowsPickedApartStaySelectedThroughSortsAndEndAtTheNextSelection)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(6, 2));
    CGridCtrl& g = host.grid;
    const QStringList names{"e", "a", "d", "b", "c"};
    for (int r = 1; r <= 5; ++r)
        g.SetItemText(r, 0, names[r - 1]);
    g.SetFocusCell(2, 0);
    const int picks[] = {1, 3, 5, 0, 9}; // "e", "d", "c"; the fixed row and a row past the end are passed over
    // Picks rows that do not touch, which a single selected range could not hold.
    g.SelectRows(picks);
    // Collects the selected rows by their text and in row order, so a result tells which data is
    // selected and not merely which row numbers.
    auto selected = [&g] {
        QStringList out;
        for (int r = 1; r < g.GetRowCount(); ++r)
            if (g.IsCellSelected(r, 1)) out << g.GetItemText(r, 0);
        return out;
    };
    EXPECT_EQ(selected(), (QStringList{"e", "d", "c"}));
    EXPECT_FALSE(g.IsCellSelected(0, 0));
    EXPECT_EQ(g.GetFocusCell(), (CCellID{2, 0})); // the focus stays where it was
    // Sorted, "c", "d" and "e" stand on rows 3 to 5. A selection kept by row number would show
    // rows 1, 3 and 5 instead.
    g.SortTextItems(0, true);
    EXPECT_EQ(selected(), (QStringList{"c", "d", "e"}));
    // InsertRow runs first and returns the new row's index, which then receives the text. The
    // picked rows all move down by one and stay selected.
    g.SetItemText(g.InsertRow(1), 0, QStringLiteral("f"));
    EXPECT_EQ(selected(), (QStringList{"c", "d", "e"}));
    g.SetSelectedRange(1, 0, 1, 1);
    EXPECT_EQ(selected(), (QStringList{"f"}));
    // The rows are now f, a, b, c, d, e, so these picks select other data than before. Focusing
    // row 2 then drops them all and leaves "a" alone.
    g.SelectRows(picks);
    g.SetFocusCell(2, 0);
    EXPECT_EQ(selected(), (QStringList{"a"}));
}

TEST(GridCtrlTest, AHeadingWithItsOwnBackgroundIsPaintedInIt)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(3, 3));
    CGridCtrl& g = host.grid;
    g.SetItemBkColour(0, 1, RGB(0x00, 0x72, 0xC6));
    QImage image(host.grid.GetViewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    g.PaintCells(painter, image.rect());
    painter.end();
    const QRect marked = g.GetCellRect(0, 1), plain = g.GetCellRect(0, 2);
    // Read near the corner of the heading, away from its centred text and from the frame at its
    // edge.
    EXPECT_EQ(image.pixelColor(marked.left() + 3, marked.top() + 2), QColor(0x00, 0x72, 0xC6));
    EXPECT_NE(image.pixelColor(plain.left() + 3, plain.top() + 2), QColor(0x00, 0x72, 0xC6));
}

// A grid whose headings follow their format draws each heading's text at the side its format
// names; other grids centre every heading.
TEST(GridCtrlTest, HeadingsFollowTheirFormatWhereTheGridSaysSo)
{
    const struct {
        UINT format;
        bool follow;
        int side; // -1 left, 0 centred, 1 right
    } cases[] = {
        {DT_LEFT, true, -1}, {DT_CENTER, true, 0}, {DT_RIGHT, true, 1}, {DT_LEFT, false, 0}, {DT_RIGHT, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.follow);
        // A new grid for each case, so no setting carries over from the one before.
        CGridHost host;
        ASSERT_TRUE(host.Open(2, 1));
        CGridCtrl& g = host.grid;
        // Far wider than the text, so left, centred and right leave clearly different margins.
        g.SetColumnWidth(0, 200);
        g.SetHeadingsFollowFormat(c.follow);
        g.SetItemFormat(0, 0, c.format | DT_VCENTER | DT_SINGLELINE);
        const QRect cell = g.GetCellRect(0, 0);
        // Paints the grid with the given heading text and returns the picture; the other settings
        // stay as they are between calls.
        const auto paint = [&](const QString& text) {
            g.SetItemText(0, 0, text);
            QImage image(g.GetViewport()->size(), QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            g.PaintCells(painter, image.rect());
            painter.end();
            return image;
        };
        // Two pictures that differ only in the text. Comparing them finds the text's pixels
        // whatever frame or shading the style gives a heading.
        const QImage blank = paint(QString()), drawn = paint(QStringLiteral("Date/Time"));
        // The bounds start crossed over, so the first differing pixel sets both. If nothing was
        // drawn they stay crossed and the assertion below fails.
        int left = cell.right(), right = cell.left();
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (blank.pixel(x, y) != drawn.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_LT(left, right) << "no text drawn";
        const int before = left - cell.left(), after = cell.right() - right;
        if (c.side < 0) {
            EXPECT_LT(before, 12) << after;
        } else if (c.side > 0) {
            EXPECT_LT(after, 12) << before;
        } else {
            // A centred text has nearly equal margins; three pixels allow for rounding and for the
            // room around its outer letters.
            EXPECT_LE(std::abs(before - after), 3) << before << " " << after;
        }
    }
}

TEST(GridCtrlTest, TheMenuKeyAndShiftF10OpenTheMenuAtTheFocusCell)
{
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        bool menu;
    } keys[] = {
        {Qt::Key_Menu, Qt::NoModifier, true},
        {Qt::Key_Menu, Qt::ShiftModifier, true},
        {Qt::Key_F10, Qt::ShiftModifier, true},
        {Qt::Key_F10, Qt::NoModifier, false},
        {Qt::Key_F10, Qt::ControlModifier, false},
        {Qt::Key_F10, Qt::AltModifier, false},
        {Qt::Key_F9, Qt::ShiftModifier, false},
        {Qt::Key_F11, Qt::ShiftModifier, false},
        {Qt::Key_Return, Qt::NoModifier, false},
    };
    for (const auto& k : keys) {
        // IsMenuKey is static and judges the event alone, so this table needs no grid. F9 and F11
        // stand beside F10 to show that Shift with another function key is not enough.
        const QKeyEvent press(QEvent::KeyPress, k.key, k.mods);
        EXPECT_EQ(CGridCtrl::IsMenuKey(press), k.menu) << k.key << " " << int(k.mods);
    }

    CGridHost host;
    ASSERT_TRUE(host.Open(6, 4));
    CGridCtrl& g = host.grid;
    // Global coordinates, because that is what FocusMenuPoint returns and what a popup menu needs.
    const auto centreOf = [&](int row, int col) { return g.GetViewport()->mapToGlobal(g.GetCellRect(row, col).center()); };
    // No focus yet: the first row and column.
    ASSERT_EQ(g.GetFocusCell(), (CCellID{-1, -1}));
    // Without a focus the point falls back to cell (0, 0), so the menu still opens over the grid.
    EXPECT_EQ(g.FocusMenuPoint(), centreOf(0, 0));
    g.SetFocusCell(3, 2);
    EXPECT_EQ(g.FocusMenuPoint(), centreOf(3, 2));
    EXPECT_NE(g.FocusMenuPoint(), centreOf(0, 0));
}

// A cell that fills itself with its look, as the options chain's cells do (back by row, text
// colour by column); on row 3 it draws nothing and leaves the grid its background.
class CLookCellUnderTest : public CGridCell {
    GRID_DECLARE_CELL(CLookCellUnderTest)
public:
    // Tells the grid that the cell paints its own background. Row 3 goes against this by returning
    // false from Draw, and the grid must then still paint its background there.
    bool FillsCell() const override { return true; }
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool) override
    {
        if (row == 3) return false;
        // Text and format come from the grid by position. The colours follow the row and column:
        // at (1, 1), both odd, the text is yellow on a back of (24, 24, 24).
        grid.DrawCellLook(dc, rect, grid.ItemTextRef(row, col), grid.GetItemFormat(row, col),
                          col % 2 ? QColor(255, 255, 0) : QColor(20, 20, 20),
                          row % 2 ? QColor(24, 24, 24) : QColor(200, 220, 255));
        return true;
    }
};
GRID_IMPLEMENT_CELL(CLookCellUnderTest)

struct GridPaintCase {
    const char* name;
    QSize view;
    bool lines;
    // When set, the last cell is brought into view first, so the cells at the left and top may be
    // cut by the view's edge.
    bool scrolled;
    QRect area; // empty: the whole view
};

class GridPaintTest : public ::testing::TestWithParam<GridPaintCase> {};

// The cells of a fixed model painted three ways: on a painter moved by whole pixels (every cell
// drawn as it is), and twice as the view paints (the second time from the cell pictures); all
// three alike, every pixel of the area painted and none outside it.
TEST_P(GridPaintTest, ARepaintFromCellPicturesShowsWhatDrawingTheCellsShows)
{
    const GridPaintCase& k = GetParam();
    CGridHost host;
    ASSERT_TRUE(host.Open(20, 8, k.view));
    CGridCtrl& g = host.grid;
    g.SetDefaultColours(RGB(0, 0, 0), RGB(250, 250, 240));
    g.SetGridLineColour(RGB(90, 90, 90));
    g.SetGridLines(k.lines);
    // Columns 1, 3, 5 and 6 get cells that paint themselves while the others stay plain, so both
    // kinds of drawing meet side by side in every body row.
    for (int r = 1; r < g.GetRowCount(); ++r)
        for (int c : {1, 3, 5, 6})
            g.SetCellType(r, c, GRID_RUNTIME_CLASS(CLookCellUnderTest));
    // Hidden columns and rows have cells without any size, and these must leave neither a gap nor
    // a stray line.
    g.SetColumnWidth(4, 0);
    g.SetColumnWidth(6, 30);
    g.SetRowHeight(5, 0);
    // The two long texts do not fit their cells: one ends in an ellipsis and the other is simply
    // cut off. The pictures must reproduce both.
    g.SetItemText(2, 3, QStringLiteral("a text far too long for its cell"));
    g.SetItemFormat(2, 3, DT_LEFT | DT_END_ELLIPSIS);
    g.SetItemText(7, 1, QStringLiteral("a second text too long"));
    g.SetItemFormat(7, 1, DT_LEFT);
    g.SetItemFormat(4, 5, DT_RIGHT);
    g.SetItemFormat(6, 5, DT_CENTER);
    g.SetItemText(8, 5, QString());
    // One text in cells of other colours, widths and formats: each has its own picture.
    for (int r = 11; r < g.GetRowCount(); ++r)
        for (int c : {1, 5, 6})
            g.SetItemText(r, c, QStringLiteral("1.25"));
    g.SetItemFormat(12, 5, DT_RIGHT);
    g.SetItemBkColour(2, 2, RGB(0, 128, 0));
    g.SetCellKind(9, 2, GridCellKind::Check);
    g.SetCheck(9, 2, true);
    g.SetSelectedRange(10, 0, 11, 2);
    if (k.scrolled) g.EnsureVisible(g.GetRowCount() - 1, g.GetColumnCount() - 1);
    // Read only after the widths, heights and scrolling are settled, because scroll bars take room
    // from the viewport.
    const QSize size = g.GetViewport()->size();
    const QRect area = k.area.isEmpty() ? QRect(QPoint(0, 0), size) : k.area;
    // The image is enlarged by the shift, painted through the moved painter and then cut back. All
    // pictures therefore share the same coordinates and can be compared pixel by pixel.
    auto paint = [&](QColor under, QPoint moved) {
        QImage image(size + QSize(moved.x(), moved.y()), QImage::Format_ARGB32_Premultiplied);
        image.fill(under);
        QPainter painter(&image);
        painter.translate(moved);
        g.PaintCells(painter, area);
        painter.end();
        return image.copy(QRect(moved, size));
    };
    const QImage drawn = paint(Qt::magenta, QPoint(7, 5));
    const QImage first = paint(Qt::magenta, QPoint());
    // Another colour lies underneath this time: a pixel that is never painted shows magenta in one
    // picture and cyan in the other.
    const QImage again = paint(Qt::cyan, QPoint());
    // The style draws a heading clipped to the heading alone (the view's own clip bounds it).
    const int headings = g.GetRowHeight(0);
    int differ = 0, unpainted = 0, outside = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = first.pixel(x, y), b = again.pixel(x, y), d = drawn.pixel(x, y);
            if (!area.contains(x, y)) {
                // Outside the area each picture must still show the colour it was filled with. The
                // heading rows are left out of this count for the reason given above.
                outside += y >= headings && (a != QColor(Qt::magenta).rgb() || b != QColor(Qt::cyan).rgb());
                continue;
            }
            // Both of these pictures began magenta, so a pixel that neither painted would count as
            // alike here. The next line catches it through the cyan one.
            differ += a != d;
            unpainted += a != b;
        }
    // The view's own repaints (the second from pictures) show the same.
    if (k.area.isEmpty())
        for (int i = 0; i < 2; ++i) {
            // Two images of different formats do not compare as equal, hence the conversion. A
            // grab takes the whole viewport, so it can be compared only when the area is the whole
            // view.
            const QImage grabbed = g.GetViewport()->grab().toImage().convertToFormat(drawn.format());
            EXPECT_EQ(grabbed, drawn) << "repaint " << i;
        }
    EXPECT_EQ(differ, 0) << "pixels unlike the cells drawn one by one";
    EXPECT_EQ(unpainted, 0) << "pixels left as they were";
    EXPECT_EQ(outside, 0) << "pixels painted outside the area";
    // The long text is elided, the look cells show their colours, row 3's cells the grid's back.
    const QRect look = g.GetCellRect(1, 1), empty = g.GetCellRect(3, 1);
    // Once scrolled to the end, rows 1 and 3 need not be in sight, so their pixels cannot be
    // relied on.
    if (k.scrolled) return;
    // One pixel in from the corner lies clear of the text and of the grid lines. The area of a
    // case may leave the cell out, and a pixel outside it still has the colour from underneath.
    if (area.contains(look.topLeft() + QPoint(1, 1))) {
        EXPECT_EQ(first.pixelColor(look.topLeft() + QPoint(1, 1)), QColor(24, 24, 24));
    }
    if (area.contains(empty.center())) {
        EXPECT_EQ(first.pixelColor(empty.center()), QColor(250, 250, 240));
    }
}

// A case without an area covers the whole view. The area {37, 11, 150, 97} spans x 37 to 186 and y
// 11 to 107, so that its sides cut through cells. The last view is larger than all the cells
// together, and the empty room beyond them must be painted too.
INSTANTIATE_TEST_SUITE_P(
    Views, GridPaintTest,
    ::testing::Values(GridPaintCase{"Lines", {400, 300}, true, false, {}},
                      GridPaintCase{"NoLines", {400, 300}, false, false, {}},
                      GridPaintCase{"ScrolledToTheEnd", {400, 300}, true, true, {}},
                      // Scrolled sideways: a plain cell partly left of the view.
                      GridPaintCase{"ScrolledPartWayAcross", {250, 300}, true, true, {}},
                      GridPaintCase{"AreaAcrossCells", {400, 300}, true, false, {37, 11, 150, 97}},
                      GridPaintCase{"NoLinesScrolledArea", {400, 300}, false, true, {95, 40, 200, 150}},
                      GridPaintCase{"RoomBesideAndBelowTheCells", {600, 560}, true, false, {}}),
    [](const ::testing::TestParamInfo<GridPaintCase>& info) { return std::string(info.param.name); });

} // namespace
