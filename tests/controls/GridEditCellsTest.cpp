// The grid's editable cells and their in-place editors: the keys that end an edit and the key
// reported, Escape, the quantity letters, the combo cells opening only on a click with their
// 20-line list and its width, the price steps and words, growing with the text, the drop
// button; the grid's kinds editing with the same editors.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <gtest/gtest.h>

#include "GridTestUtil.h"
#include "controls/GridCellCombo.h"
#include "controls/GridCellNumeric.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

namespace {
// Types a text into a widget key by key.
void GridEditType(QWidget* w, const QString& text)
{
    // The key code is the upper-case character, as Qt names its letter keys, while the event's
    // text keeps the case as typed: 'h' goes out as Qt::Key_H with the text "h". Code that reads
    // the key and code that reads the text both get what a keyboard would send.
    for (const QChar c : text) {
        int key = c.toUpper().unicode();
        switch (c.unicode()) {
        case ' ': key = Qt::Key_Space; break;
        case '/': key = Qt::Key_Slash; break;
        case '.': key = Qt::Key_Period; break;
        case '-': key = Qt::Key_Minus; break;
        default: break;
        }
        GridPressKey(w, key, Qt::NoModifier, QString(c));
    }
}

// Null when the edit widget is not a line, as with a list-only combo, whose edit widget is the
// QComboBox itself. Callers that dereference the result have to know that the cell edits in a
// line.
QLineEdit* GridEditLine(CGridCtrl& g)
{
    return qobject_cast<QLineEdit*>(g.GetEditWidget());
}

// Starts editing the cell of row 1 in the column: its line, null when no edit starts.
QLineEdit* EditLine(CGridCtrl& g, int col, UINT how)
{
    return g.EditCell(1, col, how) ? GridEditLine(g) : nullptr;
}

// The edit is over, ended once with the key (0: by a loss of focus), the cell of row 1 holding the text.
testing::AssertionResult EndedWith(CGridUnderTest& g, int col, const QString& text, LPARAM key)
{
    // An open edit is reported first, because the cell's text and the recorded keys mean something
    // only once the edit has ended.
    if (g.IsEditing()) return testing::AssertionFailure() << "still editing";
    if (g.GetItemText(1, col) != text)
        return testing::AssertionFailure() << "the cell holds \"" << g.GetItemText(1, col).toStdString() << "\", not \""
                                           << text.toStdString() << '"';
    // Comparing with a one-element vector catches both a missing end and a second one: Return
    // followed by a loss of focus that ended the edit again would give two entries and fail. The
    // message tests for an empty vector because front() may not be called on one.
    if (g.endKeys != std::vector<LPARAM>{key})
        return testing::AssertionFailure() << g.endKeys.size() << " ends, the first with "
                                           << (g.endKeys.empty() ? 0 : g.endKeys.front()) << ", not one with " << key;
    return testing::AssertionSuccess();
}

// A grid with cells of every editable class in row 1, columns 1 to 7.
struct GridEditHost : CGridHost {
    GridEditHost()
    {
        Open(4, 8, {600, 200});
        // The order has to follow the Col constants below, since column c takes classes[c - 1]:
        // ColQty is 2 and gets the second entry, CGridCellQty.
        const CGridCellClass* classes[] = {GRID_RUNTIME_CLASS(CGridCellNumeric),   GRID_RUNTIME_CLASS(CGridCellQty),
                                           GRID_RUNTIME_CLASS(CGridCellDouble),    GRID_RUNTIME_CLASS(CGridCellUpper),
                                           GRID_RUNTIME_CLASS(CGridCellCombo),     GRID_RUNTIME_CLASS(CGridCellComboPrice),
                                           GRID_RUNTIME_CLASS(CGridCellComboQty)};
        for (int c = 1; c <= 7; ++c) {
            // The class is set before the texts and options, which belong to the cell of the new
            // class; GetCellAs below also counts on it.
            grid.SetCellType(1, c, classes[c - 1]);
            grid.SetColumnWidth(c, 70);
        }
        grid.SetItemText(1, ColNumeric, QStringLiteral("12"));
        grid.SetItemText(1, ColQty, QStringLiteral("100"));
        grid.SetItemText(1, ColDouble, QStringLiteral("1.5"));
        grid.SetItemText(1, ColUpper, QStringLiteral("ABC"));
        grid.SetItemText(1, ColCombo, QStringLiteral("ARCA"));
        grid.SetItemText(1, ColPrice, QStringLiteral("10.5"));
        grid.SetItemText(1, ColComboQty, QStringLiteral("200"));
        // The price and quantity combos are reached as CGridCellCombo too, so one call fills the
        // choices of all three. The starting texts "10.5" and "200" are not among their choices,
        // which shows that such a cell may hold a text outside its list.
        grid.GetCellAs<CGridCellCombo>(1, ColCombo)->SetOptions({"ARCA", "NSDQ", "EDGX"});
        // The price typing test rests on this set: 'b' finds "(Bid)" and 'c' finds "MKT CLO",
        // while 'l' finds nothing. Adding a choice here can change what a letter does there.
        grid.GetCellAs<CGridCellCombo>(1, ColPrice)->SetOptions({"(Bid)", "(Ask)", "MKT", "MKT CLO"});
        grid.GetCellAs<CGridCellCombo>(1, ColComboQty)->SetOptions({"100", "500"});
    }
    // The tests ask for the list after EditCell has opened the cell. The column must be one of the
    // three combo columns, as the cast cell is used without a check.
    CInPlaceList* List(int col) { return grid.GetCellAs<CGridCellCombo>(1, col)->GetList(); }

    // Column 0 is left without an editable class, and column 7 is the last of the eight, which the
    // Tab test uses to see the focus wrap to the next row.
    static constexpr int ColNumeric = 1, ColQty = 2, ColDouble = 3, ColUpper = 4, ColCombo = 5, ColPrice = 6,
                         ColComboQty = 7;
};

// One key that ends an edit. The key pressed is a Qt code, while the one reported back is a
// virtual-key code; textAfter is "34" when the typed text is kept and "12" when it is given up.
// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct GridEditEndCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    const char* textAfter;
    LPARAM keyReported;
};

class GridEditEndTest : public ::testing::TestWithParam<GridEditEndCase> {};

TEST_P(GridEditEndTest, TheKeyEndsTheEditAndIsReported)
{
    const GridEditEndCase& k = GetParam();
    GridEditHost host;
    CGridCtrl& g = host.grid;
    QLineEdit* line = EditLine(g, GridEditHost::ColNumeric, GRID_EDIT_CLICK);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->selectedText(), QStringLiteral("12")); // the whole text, so typing replaces it
    GridEditType(line, QStringLiteral("34"));
    GridPressKey(line, k.key, k.mods);
    // The key state is kept in Keys, outside the grid, so it is cleared here; otherwise a Ctrl
    // from one case could still count as held in the next.
    Keys::ReleaseAllKeys();
    ASSERT_TRUE(EndedWith(host.grid, GridEditHost::ColNumeric, QString::fromLatin1(k.textAfter), k.keyReported));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GridEditEndTest,
    ::testing::Values(GridEditEndCase{"Return", Qt::Key_Return, Qt::NoModifier, "34", VK_RETURN},
                      GridEditEndCase{"Tab", Qt::Key_Tab, Qt::NoModifier, "34", VK_TAB},
                      GridEditEndCase{"Escape", Qt::Key_Escape, Qt::NoModifier, "12", VK_ESCAPE},
                      GridEditEndCase{"CtrlRight", Qt::Key_Right, Qt::ControlModifier, "34", VK_RIGHT},
                      GridEditEndCase{"CtrlPageDown", Qt::Key_PageDown, Qt::ControlModifier, "34", VK_NEXT}),
    [](const auto& info) { return std::string(info.param.name); });

// Opened with Return, the editor has its caret at the end of "ABC". Left puts it between B and C,
// so the typed x lands there and gives "ABXC". Without Ctrl the arrow stays inside the editor,
// unlike Ctrl+Right in the cases above.
TEST(GridEditCellsTest, AFirstReturnIsTypedOnlyAndPlainArrowsMoveTheCaret)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    QLineEdit* line = EditLine(g, GridEditHost::ColUpper, VK_RETURN);
    ASSERT_NE(line, nullptr);
    // The Return that opened the editor must not be taken as the Return that ends it.
    EXPECT_TRUE(g.IsEditing());
    GridPressKey(line, Qt::Key_Left);
    EXPECT_TRUE(g.IsEditing());
    GridEditType(line, QStringLiteral("x"));
    EXPECT_EQ(line->text(), QStringLiteral("ABXC")); // upper case, at the caret
    // A loss of focus ends with no key.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    // sendEvent delivers at once and leaves the event to its caller, so the event can live on the
    // stack and the edit is over by the next line.
    QApplication::sendEvent(line, &out);
    ASSERT_TRUE(EndedWith(host.grid, GridEditHost::ColUpper, QStringLiteral("ABXC"), 0));
}

TEST(GridEditCellsTest, TypingOpensTheEditorWithTheCharacterThroughTheFilter)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    // The minus has to be allowed before the edit opens, since the opening character goes through
    // the same filter as later typing.
    g.GetCellAs<CGridCellNumeric>(1, GridEditHost::ColNumeric)->SetAllowNegative(true);
    // The last argument is either GRID_EDIT_CLICK or the key or character that opened the edit. An
    // accepted character replaces the text, so "12" becomes "-"; a refused one still opens the
    // editor, with the text unchanged.
    ASSERT_TRUE(g.EditCell(1, GridEditHost::ColNumeric, '-'));
    EXPECT_EQ(GridEditLine(g)->text(), QStringLiteral("-"));
    // Each edit is ended before the next cell is opened, so that every check reads the line of its
    // own editor.
    g.EndEditing(false);
    ASSERT_TRUE(g.EditCell(1, GridEditHost::ColDouble, 'x')); // refused: the text stays
    EXPECT_EQ(GridEditLine(g)->text(), QStringLiteral("1.5"));
    g.EndEditing(false);
    ASSERT_TRUE(g.EditCell(1, GridEditHost::ColQty, VK_BACK)); // Backspace takes the last digit
    EXPECT_EQ(GridEditLine(g)->text(), QStringLiteral("10"));
}

TEST(GridEditCellsTest, QuantityLetters)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    // The cell is emptied so that the first letter meets an empty line: there is no number to
    // multiply, and the letter itself must not appear.
    g.SetItemText(1, GridEditHost::ColQty, QString());
    ASSERT_TRUE(g.EditCell(1, GridEditHost::ColQty, GRID_EDIT_CLICK));
    QLineEdit* line = GridEditLine(g);
    GridEditType(line, QStringLiteral("h"));
    EXPECT_EQ(line->text(), QString()); // nothing to multiply
    // Typing "0" and then h multiplies zero, so the result is "0" and not "000".
    GridEditType(line, QStringLiteral("0h"));
    EXPECT_EQ(line->text(), QStringLiteral("0"));
    line->setText(QString());
    GridEditType(line, QStringLiteral("2k"));
    EXPECT_EQ(line->text(), QStringLiteral("2000"));
    // The result is left selected, so a digit typed next starts a new number instead of making
    // 2000 longer.
    EXPECT_EQ(line->selectedText(), QStringLiteral("2000"));
    // f turns 2000 into 500 and m below turns 500 into 1000, so neither multiplies by a thousand
    // as k does with 2.
    GridEditType(line, QStringLiteral("f"));
    EXPECT_EQ(line->text(), QStringLiteral("500"));
    GridEditType(line, QStringLiteral("x"));
    EXPECT_EQ(line->text(), QStringLiteral("500")); // digits only
    GridEditType(line, QStringLiteral("m"));
    EXPECT_EQ(line->text(), QStringLiteral("1000"));
    EXPECT_TRUE(g.IsEditing()); // the letters do not move on
}

TEST(GridEditCellsTest, ALongTextWidensTheEditorUpToTheGridsEdge)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    ASSERT_TRUE(g.EditCell(1, GridEditHost::ColUpper, GRID_EDIT_CLICK));
    QLineEdit* line = GridEditLine(g);
    const QRect cell = g.GetCellRect(1, GridEditHost::ColUpper);
    GridEditType(line, QStringLiteral("abcdefghijkl"));
    // The editor starts on a cell 70 pixels wide and grows to the right only: its left edge stays
    // on the cell's.
    EXPECT_GT(line->width(), cell.width());
    EXPECT_EQ(line->x(), cell.x());
    GridEditType(line, QString(60, u'w'));
    // Sixty more wide letters need more room than the 600-pixel grid has, so the width stops at
    // the client edge. QRect::right() is the last pixel inside on both sides of the comparison.
    EXPECT_EQ(line->geometry().right(), g.GetClientRect().right());
}

TEST(GridEditCellsTest, ComboCellsOpenOnlyOnAClickWithTheTextChosen)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    for (const int col : {GridEditHost::ColCombo, GridEditHost::ColPrice, GridEditHost::ColComboQty}) {
        // Neither a character nor Return may open a combo cell. The column is streamed so that a
        // failure tells which of the three classes let it through.
        EXPECT_FALSE(g.EditCell(1, col, 'a')) << col;
        EXPECT_FALSE(g.EditCell(1, col, VK_RETURN)) << col;
    }
    g.SetItemText(1, GridEditHost::ColCombo, QStringLiteral("nsdq"));
    ASSERT_TRUE(g.EditCell(1, GridEditHost::ColCombo, GRID_EDIT_CLICK));
    CInPlaceList* list = host.List(GridEditHost::ColCombo);
    ASSERT_NE(list, nullptr);
    // Indexes count from 0, so "nsdq" finds the second choice, and the line then shows the list's
    // own spelling, "NSDQ".
    EXPECT_EQ(list->GetCurSel(), 1); // chosen without regard to case
    EXPECT_EQ(GridEditLine(g)->text(), QStringLiteral("NSDQ"));
    EXPECT_TRUE(list->GetDroppedState());
    EXPECT_EQ(list->GetComboBox()->maxVisibleItems(), CInPlaceList::DropLines);
    // A choice from the list ends the edit.
    list->GetComboBox()->hidePopup();
    // Setting the choice from code does not end the edit. QComboBox emits activated when the user
    // chooses, so the test emits it by hand to stand for the click on "EDGX".
    list->SetCurSel(2);
    emit list->GetComboBox()->activated(2);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.GetItemText(1, GridEditHost::ColCombo), QStringLiteral("EDGX"));
    // The list closes from the event loop, so the pending events are run while the host still
    // exists. The other combo tests end the same way.
    QCoreApplication::processEvents(); // the list closes
}

TEST(GridEditCellsTest, EscapeInAComboChoosesTheStartingTextAgain)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    ASSERT_TRUE(g.EditCell(1, GridEditHost::ColCombo, GRID_EDIT_CLICK));
    CInPlaceList* list = host.List(GridEditHost::ColCombo);
    list->GetComboBox()->hidePopup();
    list->SetCurSel(2);
    QLineEdit* line = GridEditLine(g);
    GridPressKey(line, Qt::Key_Escape);
    // The list is read after Escape has ended the edit but before events are processed, so it has
    // to outlive the edit for that long. Index 0 is "ARCA", the text the cell started with.
    EXPECT_EQ(list->GetCurSel(), 0);
    ASSERT_TRUE(EndedWith(host.grid, GridEditHost::ColCombo, QStringLiteral("ARCA"), VK_ESCAPE));
    QCoreApplication::processEvents();
}

TEST(GridEditCellsTest, TheDropWidthFitsTheWidestChoiceUpTo200)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    auto* cell = g.GetCellAs<CGridCellCombo>(1, GridEditHost::ColCombo);
    // The first text checks the sum, the second the cap: eighty W's pass 200 pixels as soon as
    // each is wider than 2.5.
    for (const QString& widest : {QStringLiteral("NYSE ARCA"), QString(80, u'W')}) {
        cell->SetOptions({QStringLiteral("A"), widest});
        ASSERT_TRUE(g.EditCell(1, GridEditHost::ColCombo, GRID_EDIT_CLICK));
        CInPlaceList* list = host.List(GridEditHost::ColCombo);
        // The width is measured with the combo box's own font, because another font would give a
        // different sum: the widest text, a scroll bar and one "0" as a margin.
        const QFontMetrics fm(list->GetComboBox()->font());
        const int scroll = list->GetComboBox()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int expected =
            std::min(fm.horizontalAdvance(widest) + scroll + fm.horizontalAdvance(QStringLiteral("0")), 200);
        EXPECT_EQ(list->ComputeDropWidth(), expected);
        // The popup is otherwise made to fit the box; the view's minimum width is what lets the
        // list be wider than a narrow cell.
        EXPECT_EQ(list->GetComboBox()->view()->minimumWidth(), expected);
        g.EndEditing(false);
        QCoreApplication::processEvents();
    }
}

// One arrow press on a price: the text before, the key with or without Shift, and the text after.
// A shiftStep of 0 means that Shift with an arrow changes nothing; the side step for Left and
// Right is 0.05 in every case.
struct GridEditStepCase {
    const char* name;
    const char* text;
    int key;
    bool shift;
    double shiftStep;
    const char* after;
};
class GridEditStepTest : public ::testing::TestWithParam<GridEditStepCase> {};

TEST_P(GridEditStepTest, ArrowsStepThePrice)
{
    const GridEditStepCase& k = GetParam();
    GridEditHost host;
    CGridCtrl& g = host.grid;
    auto* cell = g.GetCellAs<CGridCellComboPrice>(1, GridEditHost::ColPrice);
    cell->SetShiftStep(k.shiftStep);
    cell->SetSideStep(0.05);
    g.SetItemText(1, GridEditHost::ColPrice, QString::fromLatin1(k.text));
    ASSERT_TRUE(g.EditCell(1, GridEditHost::ColPrice, GRID_EDIT_CLICK));
    // A click opens the cell with its list dropped. The list is closed first, since the arrow is
    // meant to step the price in the line and not to move through the choices.
    host.List(GridEditHost::ColPrice)->GetComboBox()->hidePopup();
    QLineEdit* line = GridEditLine(g);
    // Shift is given both in the key state and as the event's modifier, so the step is the same
    // whichever of them the code reads.
    Keys::SetKeyDown(VK_SHIFT, k.shift);
    GridPressKey(line, k.key, k.shift ? Qt::ShiftModifier : Qt::NoModifier);
    Keys::ReleaseAllKeys();
    EXPECT_EQ(line->text(), QString::fromLatin1(k.after));
    EXPECT_TRUE(g.IsEditing());
    g.EndEditing(false);
    QCoreApplication::processEvents();
}

// Up and Down move by 0.01, so 10.5 becomes 10.51, and 0.01 stays because one step down would
// reach zero. An offset is written without its leading zero, and one that falls to zero goes away
// with its sign: "(Bid) + .01" becomes "(Bid)". Right adds the side step, 10.5 + 0.05 = 10.55.
INSTANTIATE_TEST_SUITE_P(
    Steps, GridEditStepTest,
    ::testing::Values(GridEditStepCase{"Up", "10.5", Qt::Key_Up, false, 0, "10.51"},
                      GridEditStepCase{"DownAtTheFloor", "0.01", Qt::Key_Down, false, 0, "0.01"},
                      GridEditStepCase{"UpAnOffset", "(Bid) + .05", Qt::Key_Up, false, 0, "(Bid) + .06"},
                      GridEditStepCase{"DownToTheBase", "(Bid) + .01", Qt::Key_Down, false, 0, "(Bid)"},
                      GridEditStepCase{"ShiftUpWithoutAShiftStep", "10.5", Qt::Key_Up, true, 0, "10.5"},
                      GridEditStepCase{"ShiftUp", "10.5", Qt::Key_Up, true, 1, "11.5"},
                      GridEditStepCase{"RightBySideStep", "10.5", Qt::Key_Right, false, 0, "10.55"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridEditCellsTest, PriceTypingFractionsAndWords)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    g.SetItemText(1, GridEditHost::ColPrice, QStringLiteral("MKT"));
    ASSERT_TRUE(g.EditCell(1, GridEditHost::ColPrice, GRID_EDIT_CLICK));
    CInPlaceList* list = host.List(GridEditHost::ColPrice);
    list->GetComboBox()->hidePopup();
    QLineEdit* line = GridEditLine(g);
    // The first digit replaces the whole word "MKT"; the space and the slash are then accepted as
    // parts of a fraction.
    GridEditType(line, QStringLiteral("12 3/8"));
    EXPECT_EQ(line->text(), QStringLiteral("12 3/8")); // the word was replaced
    // The part after the slash takes up to three digits: 8 grows to 888 here, and the next 8 is
    // dropped.
    GridEditType(line, QStringLiteral("88"));
    EXPECT_EQ(line->text(), QStringLiteral("12 3/888"));
    GridEditType(line, QStringLiteral("8"));
    EXPECT_EQ(line->text(), QStringLiteral("12 3/888")); // a fourth digit is refused
    GridEditType(line, QStringLiteral("b"));
    EXPECT_EQ(line->text(), QStringLiteral("(Bid)"));
    // The letter stands for a certain word and not for a first letter: 'c' gives "MKT CLO",
    // although that choice begins with M.
    GridEditType(line, QStringLiteral("c"));
    EXPECT_EQ(line->text(), QStringLiteral("MKT CLO"));
    GridEditType(line, QStringLiteral("l")); // "(Last)" is not among the choices
    EXPECT_EQ(line->text(), QStringLiteral("MKT CLO"));
    // A digit typed over a word starts a new price, so the line holds "3" and not "MKT CLO3".
    GridEditType(line, QStringLiteral("3"));
    EXPECT_EQ(line->text(), QStringLiteral("3"));
    GridPressKey(line, Qt::Key_Return);
    ASSERT_TRUE(EndedWith(host.grid, GridEditHost::ColPrice, QStringLiteral("3"), VK_RETURN));
    QCoreApplication::processEvents();
}

TEST(GridEditCellsTest, AQuantityComboTakesDigitsAndLetters)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    ASSERT_TRUE(g.EditCell(1, GridEditHost::ColComboQty, GRID_EDIT_CLICK));
    host.List(GridEditHost::ColComboQty)->GetComboBox()->hidePopup();
    QLineEdit* line = GridEditLine(g);
    // setText leaves the caret at the end with nothing selected, so what follows is added to the
    // 3. The x and the point are refused, and k multiplies: 3 becomes 3000.
    line->setText(QStringLiteral("3"));
    GridEditType(line, QStringLiteral("x.k"));
    EXPECT_EQ(line->text(), QStringLiteral("3000"));
    GridPressKey(line, Qt::Key_Tab);
    EXPECT_EQ(g.GetItemText(1, GridEditHost::ColComboQty), QStringLiteral("3000"));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(g.GetFocusCell(), (CCellID{2, 0})); // on from the last column
    QCoreApplication::processEvents();
}

TEST(GridEditCellsTest, TheFocusedComboCellShowsADarkDropButton)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    const QRect cell = g.GetCellRect(1, GridEditHost::ColCombo);
    const int scroll = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A point half a scroll bar's width in from the cell's right edge and two pixels below its
    // top, inside the button, which is as wide as a scroll bar.
    const QPoint inButton = QPoint(cell.right() - scroll / 2, cell.top() + 2);
    QImage shot = g.GetWidget()->grab().toImage();
    EXPECT_NE(shot.pixelColor(inButton), QColor(68, 68, 68));
    // A grab is a copy of the widget as it was, so each change of state needs a new one before the
    // pixel is read again.
    g.SetFocusCell(1, GridEditHost::ColCombo);
    shot = g.GetWidget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(inButton), QColor(68, 68, 68));
    // The focus stays on the cell, so it is the read-only state alone that takes the dark button
    // away.
    g.SetItemReadOnly(1, GridEditHost::ColCombo, true);
    shot = g.GetWidget()->grab().toImage();
    EXPECT_NE(shot.pixelColor(inButton), QColor(68, 68, 68));
    // The plain cell measures the same grid position, so the difference in width is what the combo
    // adds: exactly the button.
    const QSize plain = CGridCell::Plain().GetCellExtent(g, 1, GridEditHost::ColCombo);
    const QSize combo = g.GetCell(1, GridEditHost::ColCombo)->GetCellExtent(g, 1, GridEditHost::ColCombo);
    EXPECT_EQ(combo.width(), plain.width() + scroll);
    EXPECT_GE(combo.height(), scroll);
}

TEST(GridEditKindsTest, TheKindsEditWithTheSameEditors)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(3, 4));
    CGridCtrl& g = host.grid;
    g.SetCellKind(1, 1, GridCellKind::Double);
    g.SetDoubleFormat(1, 1, 2, false);
    g.SetItemText(1, 1, QStringLiteral("1.25"));
    ASSERT_TRUE(g.EditCell(1, 1, GRID_EDIT_CLICK));
    QLineEdit* line = GridEditLine(g);
    // A click selects the whole text, and setting the caret clears that selection. Otherwise the 9
    // would replace "1.25" instead of being refused as a third decimal.
    line->setCursorPosition(4);
    GridEditType(line, QStringLiteral("9-"));
    EXPECT_EQ(line->text(), QStringLiteral("1.25")); // two decimals, no sign
    GridPressKey(line, Qt::Key_Escape);
    EXPECT_FALSE(g.IsEditing());

    g.SetCellKind(1, 2, GridCellKind::ComboPrice);
    g.SetOptions(1, 2, {QStringLiteral("(Bid)"), QStringLiteral("MKT")});
    // The first step is the one for Up and Down, so a single Up takes "2" to "2.5".
    g.SetPriceSteps(1, 2, 0.5, 0);
    g.SetItemText(1, 2, QStringLiteral("2"));
    EXPECT_FALSE(g.EditCell(1, 2, 'a')); // a list opens on a click only
    ASSERT_TRUE(g.EditCell(1, 2, GRID_EDIT_CLICK));
    // In an editable combo the edit widget is the line and the QComboBox is its parent. In the
    // list-only combo further down the edit widget is the QComboBox itself.
    auto* box = qobject_cast<QComboBox*>(g.GetEditWidget()->parentWidget());
    ASSERT_NE(box, nullptr);
    box->hidePopup();
    GridPressKey(g.GetEditWidget(), Qt::Key_Up);
    EXPECT_EQ(qobject_cast<QLineEdit*>(g.GetEditWidget())->text(), QStringLiteral("2.5"));
    g.EndEditing(true);
    EXPECT_EQ(g.GetItemText(1, 2), QStringLiteral("2.5"));
    QCoreApplication::processEvents();

    g.SetCellKind(1, 3, GridCellKind::Combo);
    g.SetComboStyle(1, 3, GRID_CBS_DROPDOWNLIST);
    g.SetOptions(1, 3, {QStringLiteral("Yes"), QStringLiteral("No")});
    g.SetItemText(1, 3, QStringLiteral("No"));
    ASSERT_TRUE(g.EditCell(1, 3, GRID_EDIT_CLICK));
    ASSERT_NE(qobject_cast<QComboBox*>(g.GetEditWidget()), nullptr); // a list only
    qobject_cast<QComboBox*>(g.GetEditWidget())->hidePopup();
    // A change of index from code does not emit activated, so the edit stays open until
    // EndEditing(true) stores the chosen "Yes".
    qobject_cast<QComboBox*>(g.GetEditWidget())->setCurrentIndex(0);
    g.EndEditing(true);
    EXPECT_EQ(g.GetItemText(1, 3), QStringLiteral("Yes"));
    QCoreApplication::processEvents();
}

TEST(GridEditCellsTest, AnEmptyComboCellOpensWithNothingChosen)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    g.SetItemText(1, GridEditHost::ColCombo, QString());
    ASSERT_TRUE(g.EditCell(1, GridEditHost::ColCombo, GRID_EDIT_CLICK));
    // With no text to match, the list must not fall back to its first choice, or leaving the cell
    // would store "ARCA" in it.
    EXPECT_EQ(host.List(GridEditHost::ColCombo)->GetCurSel(), CB_ERR);
    EXPECT_EQ(GridEditLine(g)->text(), QString());
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    host.List(GridEditHost::ColCombo)->GetComboBox()->hidePopup();
    QApplication::sendEvent(GridEditLine(g), &out);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.GetItemText(1, GridEditHost::ColCombo), QString());
    // The edit ended with the text it began with, so no change may be told.
    EXPECT_TRUE(host.edited.empty());
    QCoreApplication::processEvents();
}

TEST(GridEditKindsTest, AComboKindWithoutAStyleIsAListOnlySortedWhenAsked)
{
    CGridHost host;
    ASSERT_TRUE(host.Open(3, 3));
    CGridCtrl& g = host.grid;
    g.SetCellKind(1, 1, GridCellKind::Combo);
    g.SetOptions(1, 1, {QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")});
    ASSERT_TRUE(g.EditCell(1, 1, GRID_EDIT_CLICK));
    auto* box = qobject_cast<QComboBox*>(g.GetEditWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEditable());
    // Unsorted, the choices keep the order they were given in, b, C, a.
    EXPECT_EQ(box->itemText(0), QStringLiteral("b"));
    box->hidePopup();
    g.EndEditing(false);
    QCoreApplication::processEvents();
    g.SetComboStyle(1, 1, GRID_CBS_SORTED_DROPDOWNLIST);
    ASSERT_TRUE(g.EditCell(1, 1, GRID_EDIT_CLICK));
    // The box is fetched again because the second edit may use a different widget from the first.
    box = qobject_cast<QComboBox*>(g.GetEditWidget());
    ASSERT_NE(box, nullptr);
    // The sort ignores case and gives a, b, C; by character code the capital C would come first.
    EXPECT_EQ(box->itemText(0), QStringLiteral("a"));
    EXPECT_EQ(box->itemText(2), QStringLiteral("C"));
    box->hidePopup();
    g.EndEditing(false);
    QCoreApplication::processEvents();
}

TEST(GridEditCellsTest, AnEditDroppedByTheGridTellsNoChange)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    for (const int col : {GridEditHost::ColQty, GridEditHost::ColPrice}) {
        const QString before = g.GetItemText(1, col);
        ASSERT_TRUE(g.EditCell(1, col, GRID_EDIT_CLICK));
        GridEditLine(g)->setText(QStringLiteral("7"));
        // Escape goes to the grid here and not to the editor's line, so it is the grid that drops
        // the edit. The "7" differs from both starting texts, so a text stored by mistake would
        // show.
        g.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_FALSE(g.IsEditing());
        EXPECT_EQ(g.GetItemText(1, col), before);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(host.edited.empty());
}

TEST(GridEditCellsTest, ByKeyboardAlone)
{
    GridEditHost host;
    CGridCtrl& g = host.grid;
    g.SetFocusCell(1, GridEditHost::ColNumeric);
    // The key goes to the grid's own widget with no editor open, and the grid opens one with the
    // character. The 7 replaces "12" and is not selected, so the 5 is added to it and makes "75".
    GridPressKey(g.GetWidget(), Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    ASSERT_NE(GridEditLine(g), nullptr);
    GridEditType(GridEditLine(g), QStringLiteral("5"));
    GridPressKey(GridEditLine(g), Qt::Key_Tab);
    EXPECT_EQ(g.GetItemText(1, GridEditHost::ColNumeric), QStringLiteral("75"));
    EXPECT_EQ(g.GetFocusCell(), (CCellID{1, GridEditHost::ColQty}));
    // Tab has moved the focus to the quantity cell, where the opening letter works on the text
    // already there: 100 times 1000.
    GridPressKey(g.GetWidget(), Qt::Key_K, Qt::NoModifier, QStringLiteral("k")); // 100 -> 100000
    GridPressKey(GridEditLine(g), Qt::Key_Return);
    EXPECT_EQ(g.GetItemText(1, GridEditHost::ColQty), QStringLiteral("100000"));
    // One entry for each cell changed; moving on with Tab must not add another.
    EXPECT_EQ(host.edited.size(), 2u);
}

} // namespace
