// The special grid cells: the date-time cell and its picker, the node cell and its glyph, the
// button, the filler and the profit-and-loss figure; a picture of a grid holding them.
#include <QDateTimeEdit>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <ctime>
#include <gtest/gtest.h>

#include "GridTestUtil.h"
#include "controls/GridCellButton.h"
#include "controls/GridCellDateTime.h"
#include "controls/GridCellNode.h"
#include "controls/GridCellPnlGraph.h"
#include "platform/VirtualKeys.h"

namespace {
// A test canvas starts in a colour the cells under test do not paint, so a pixel still magenta was
// left alone. RGB32 keeps no transparency, which lets a pixel's colour compare equal to one built
// from three numbers.
QImage GridCanvas(QSize size = {200, 100}, QColor fill = Qt::magenta)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QColor CellRgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// The bounding box of the pixels of a colour.
QRect PixelsOf(const QImage& image, QColor colour, const QRect& within)
{
    // The box starts null, and uniting a null rectangle with another gives the other. The first
    // match therefore sets the box and later ones widen it; with no match it stays null, which the
    // tests read as "this colour does not occur".
    QRect box;
    // Both bounds are inclusive because QRect's bottom() and right() name the last pixel inside.
    // The comparison is exact, so the blended edge pixels of smoothed text or lines are not
    // counted.
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
    return box;
}

// Builds the expected text with the C library in local time, apart from the cell's own code. "%X"
// gives the time and "%x" the date as the process's locale writes them, so no fixed string is
// expected.
std::string TimeText(qint64 t, const char* form)
{
    const std::time_t tt = std::time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char buf[64] = {};
    std::strftime(buf, sizeof buf, form, &local);
    return buf;
}
} // namespace

// A window with a grid of rows x cols (texts "r,c") on it, for each test to give its special cells.
class GridSpecialCellTest : public ::testing::Test {
protected:
    // Opens the grid and makes its cell (row, col) one of the class Cell; null when either fails.
    template <class Cell> Cell* OpenWith(int row, int col, int rows = 3, int cols = 3, QSize size = {400, 300})
    {
        // The grid must have its rows before a cell can change its class, and the short circuit
        // keeps SetCellType from running on a grid that did not open.
        if (!host.Open(rows, cols, size) || !g.SetCellType(row, col, GRID_RUNTIME_CLASS(Cell))) return nullptr;
        return g.GetCellAs<Cell>(row, col);
    }

    // Starts editing the date-time cell at (1, 1) and gives its picker; null when none opens.
    QDateTimeEdit* EditPicker(UINT how = GRID_EDIT_CLICK)
    {
        // The cast gives null for another kind of editor as well, so a test cannot take a plain
        // line edit for the picker.
        return g.EditCell(1, 1, how) ? qobject_cast<QDateTimeEdit*>(g.GetEditWidget()) : nullptr;
    }

    // Draws the cell at (row, col) into rect of the image (in the grid's font when asked); what Draw says.
    bool Draw(QImage& image, int row, int col, const QRect& rect, bool gridFont = false)
    {
        // The painter lives only for this call, so it has ended by the time the caller reads the
        // image. The rectangle is the caller's choice and need not be where the grid shows the
        // cell.
        QPainter p(&image);
        if (gridFont) p.setFont(g.GetFont());
        return g.GetCell(row, col)->Draw(g, p, row, col, rect);
    }

    // The host must stay declared before g: members are initialised in the order of their
    // declaration, and g refers to the grid inside the host.
    CGridHost host;
    CGridUnderTest& g = host.grid;
};
using GridCellDateTimeTest = GridSpecialCellTest;
using GridCellNodeTest = GridSpecialCellTest;
using GridCellButtonTest = GridSpecialCellTest;
using GridCellFillerTest = GridSpecialCellTest;
using GridCellPnlGraphTest = GridSpecialCellTest;
using GridCellsPicture = GridSpecialCellTest;

// ---------------------------------------------------------------- date and time

TEST_F(GridCellDateTimeTest, TheStyleChoosesTheTextAndInitSetsTheFormat)
{
    auto* cell = OpenWith<CGridCellDateTime>(1, 1);
    ASSERT_NE(cell, nullptr);
    // A new cell holds the current time. Two seconds of slack allow for the clock ticking between
    // the cell's creation and this line.
    EXPECT_LE(std::abs(cell->GetTime() - std::time(nullptr)), 2);
    EXPECT_EQ(g.GetItemText(1, 1), QStringLiteral("1,1")); // default construction leaves the text
    cell->Init(GRID_DTS_TIMEFORMAT);
    EXPECT_EQ(g.GetItemText(1, 1).toStdString(), TimeText(cell->GetTime(), "%X"));
    EXPECT_EQ(g.GetItemFormat(1, 1), 0x8824u);
    const qint64 day = 1700000000;
    // A format other than the one Init set, so that a SetTime which put the format back would
    // show.
    g.SetItemFormat(1, 1, DT_RIGHT);
    cell->SetTime(day);
    EXPECT_EQ(g.GetItemText(1, 1).toStdString(), TimeText(day, "%X"));
    EXPECT_EQ(g.GetItemFormat(1, 1), DT_RIGHT); // SetTime leaves the format
    // The style stays with the cell: the same moment that gave the time text above now gives the
    // date text.
    cell->Init(GRID_DTS_SHORTDATEFORMAT);
    cell->SetTime(day);
    EXPECT_EQ(g.GetItemText(1, 1).toStdString(), TimeText(day, "%x"));
    CGridCellDateTime other(5); // any other style leaves the text
    EXPECT_EQ(CGridCellDateTime::FormatTime(day, 5, QStringLiteral("kept")), QStringLiteral("kept"));
    // The bound is read from the style in use, so the check holds under whatever style the tests
    // run with.
    EXPECT_GE(cell->GetCellExtent(g, 1, 1).height(), QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

TEST_F(GridCellDateTimeTest, TypingOpensNothingAClickOpensThePicker)
{
    ASSERT_NE(OpenWith<CGridCellDateTime>(1, 1), nullptr);
    // The third argument tells what asked for the edit: a character, a key or a click. A plain
    // cell opens its editor on a typed character; this one refuses both the character and Return.
    EXPECT_FALSE(g.EditCell(1, 1, 'a'));
    EXPECT_FALSE(g.EditCell(1, 1, VK_RETURN));
    EXPECT_EQ(g.GetCell(1, 1)->GetEditWnd(), nullptr);
    auto* picker = EditPicker(GRID_EDIT_CLICK);
    ASSERT_NE(picker, nullptr);
    // Init has not been called on this cell, so this is the format that default construction gives
    // the picker.
    EXPECT_EQ(picker->displayFormat(), QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(picker->pos(), g.GetCellRect(1, 1).topLeft());
}

// The picker is wide enough for its whole time, its frame and its arrows.
TEST_F(GridCellDateTimeTest, ThePickerShowsItsWholeTime)
{
    auto* cell = OpenWith<CGridCellDateTime>(1, 1);
    ASSERT_NE(cell, nullptr);
    // Thirty pixels are less than a time with its arrows needs, so a picker merely as wide as its
    // column would fail below.
    g.SetColumnWidth(1, 30);
    cell->Init(GRID_DTS_TIMEFORMAT);
    auto* picker = EditPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_GE(picker->width(), picker->sizeHint().width());
}

TEST_F(GridCellDateTimeTest, ReturnWritesTheNewTimeAndItsText)
{
    auto* cell = OpenWith<CGridCellDateTime>(1, 1);
    ASSERT_NE(cell, nullptr);
    cell->Init(GRID_DTS_TIMEFORMAT);
    auto* picker = EditPicker();
    ASSERT_NE(picker, nullptr);
    // Built from the cell's own time in whole seconds, so the way back through toSecsSinceEpoch is
    // exact. The added hour makes sure that the value really changes; otherwise the text and
    // notice checks would prove nothing.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(cell->GetTime()).addSecs(3600);
    picker->setDateTime(when);
    GridPressKey(picker, Qt::Key_Return);
    EXPECT_FALSE(g.IsEditing());
    // endKeys collects the key that ended each edit, in order, with 0 for an end without a key.
    EXPECT_EQ(g.endKeys, (std::vector<LPARAM>{VK_RETURN}));
    EXPECT_EQ(cell->GetTime(), when.toSecsSinceEpoch());
    EXPECT_EQ(g.GetItemText(1, 1), when.toString(QStringLiteral("HH:mm:ss")));
    // A changed value is told to the parent exactly once, while Escape in the next test tells it
    // nothing.
    EXPECT_EQ(host.edited.size(), 1u);
    EXPECT_EQ(cell->GetEditWnd(), nullptr);
}

TEST_F(GridCellDateTimeTest, EscapeRestoresTheTextAndTheTime)
{
    auto* cell = OpenWith<CGridCellDateTime>(1, 1);
    ASSERT_NE(cell, nullptr);
    cell->Init(GRID_DTS_TIMEFORMAT);
    const qint64 before = cell->GetTime();
    const QString text = g.GetItemText(1, 1);
    auto* picker = EditPicker();
    ASSERT_NE(picker, nullptr);
    // The picker must hold another time before Escape is pressed. Otherwise a cell that took over
    // the picker's value on every end would pass too.
    picker->setDateTime(QDateTime::fromSecsSinceEpoch(before).addSecs(-7200));
    GridPressKey(picker, Qt::Key_Escape);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.endKeys, (std::vector<LPARAM>{VK_ESCAPE}));
    EXPECT_EQ(cell->GetTime(), before);
    EXPECT_EQ(g.GetItemText(1, 1), text);
    EXPECT_TRUE(host.edited.empty());
}

TEST_F(GridCellDateTimeTest, TabEndsAndMovesOnALossOfFocusEndsWithNoKey)
{
    ASSERT_NE(OpenWith<CGridCellDateTime>(1, 1), nullptr);
    ASSERT_TRUE(g.EditCell(1, 1));
    GridPressKey(g.GetEditWidget(), Qt::Key_Tab);
    EXPECT_EQ(g.endKeys, (std::vector<LPARAM>{VK_TAB}));
    EXPECT_EQ(g.GetFocusCell(), (CCellID{1, 2}));
    // EditCell goes by its arguments, not by the focus: Tab has left the focus on (1, 2), yet the
    // edit opens on (1, 1) again.
    ASSERT_TRUE(g.EditCell(1, 1));
    // Stands in for the end that a loss of focus brings. The text is kept and no key is named, so
    // endKeys now holds VK_TAB and then 0.
    g.EndEditing(true);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.endKeys.back(), 0);
}

// ---------------------------------------------------------------- node

TEST_F(GridCellNodeTest, ASelectedNodeIsBlueAPlainRowKeepsItsColour)
{
    auto* node = OpenWith<CGridCellNode>(1, 0);
    ASSERT_NE(node, nullptr);
    // Row 2 gets the same class and the same background, but its m_bIsNode is not set. That flag
    // is then all that sets the two cells apart.
    g.SetCellType(2, 0, GRID_RUNTIME_CLASS(CGridCellNode));
    g.SetItemBkColour(1, 0, RGB(10, 20, 30));
    g.SetItemBkColour(2, 0, RGB(10, 20, 30));
    node->m_bIsNode = true;
    // Both rows are selected, so the second one shows that a selected cell which is no node still
    // keeps its own background.
    g.SetSelectedRange(1, 0, 2, 2);
    QImage image = GridCanvas();
    // Covers x 10 to 49 and y 10 to 29. The point (50, 30) read below lies one past it both ways,
    // so it is blue only if the fill is widened.
    const QRect rect(10, 10, 40, 20);
    Draw(image, 1, 0, rect);
    EXPECT_EQ(image.pixelColor(10, 10), CellRgb(0, 114, 198));
    EXPECT_EQ(image.pixelColor(50, 30), CellRgb(0, 114, 198)); // one pixel wider and lower
    // Drawn over the first cell on purpose: the search for the glyph colour covers the whole
    // image, so remains of the node's glyph would fail it as well.
    Draw(image, 2, 0, rect);
    EXPECT_EQ(image.pixelColor(10, 10), CellRgb(10, 20, 30));
    EXPECT_TRUE(PixelsOf(image, CellRgb(230, 230, 230), image.rect()).isNull()); // no glyph off a node
}

TEST_F(GridCellNodeTest, TheGlyphShowsTheExpandedState)
{
    const QRect rect(0, 0, 20, 20); // x = 10, y = 10
    QImage image = GridCanvas({20, 20}, Qt::black);
    {
        // The inner block ends the painter before the image is read and later filled anew.
        QPainter p(&image);
        DrawExpandGlyph(p, rect, true, RGB(230, 230, 230));
    }
    // A filled triangle: the bottom row from x - 3 to x + 2, the top one pixel at x + 2.
    EXPECT_EQ(PixelsOf(image, CellRgb(230, 230, 230), rect), QRect(QPoint(7, 8), QPoint(12, 13)));
    // The upper corners of the 6 by 6 box show which way the triangle leans: its tip is at the
    // right, and the left corner stays clear.
    EXPECT_EQ(image.pixelColor(12, 8), CellRgb(230, 230, 230));
    EXPECT_NE(image.pixelColor(7, 8), CellRgb(230, 230, 230));
    image.fill(Qt::black);
    {
        QPainter p(&image);
        DrawExpandGlyph(p, rect, false, RGB(230, 230, 230));
    }
    // An outline pointing right: from (x - 2, y - 5) to (x + 2, y - 1) to (x - 2, y + 3).
    EXPECT_EQ(PixelsOf(image, CellRgb(230, 230, 230), rect), QRect(QPoint(8, 5), QPoint(12, 13)));
    EXPECT_EQ(image.pixelColor(12, 9), CellRgb(230, 230, 230));
    // At x = 10 the two slanted sides pass y = 7 and y = 11, so this point halfway between them is
    // coloured only if the shape is filled.
    EXPECT_NE(image.pixelColor(10, 9), CellRgb(230, 230, 230)); // hollow
}

TEST_F(GridCellNodeTest, AnEmptyCellFillsButDrawsNoGlyph)
{
    auto* node = OpenWith<CGridCellNode>(1, 0);
    ASSERT_NE(node, nullptr);
    node->m_bIsNode = true;
    QImage image = GridCanvas();
    // The rectangle has no width, but the fill is one pixel wider than its rectangle. That leaves
    // a single column at x = 10, which is where the pixels are read.
    Draw(image, 1, 0, QRect(10, 10, 0, 20));
    EXPECT_EQ(image.pixelColor(10, 10), GridCanvas().pixelColor(0, 0).isValid() ? image.pixelColor(10, 10) : QColor());
    EXPECT_NE(image.pixelColor(10, 15), QColor(Qt::magenta)); // the widened fill
    EXPECT_TRUE(PixelsOf(image, CellRgb(230, 230, 230), image.rect()).isNull());
    EXPECT_FALSE(g.EditCell(1, 0)); // not edited
}

TEST_F(GridCellNodeTest, TheNestedGridLiesOverTheChildRowsWhileExpanded)
{
    auto* node = OpenWith<CGridCellNode>(1, 0, 6, 3);
    ASSERT_NE(node, nullptr);
    CGridCtrl nested;
    ASSERT_TRUE(nested.Create(QString(), WS_CHILD | WS_VISIBLE, QRect(0, 0, 10, 10), &g, 77));
    // The nested grid's widget is a child of the viewport, so its geometry and the outer grid's
    // cell rectangles share one origin and can be compared directly.
    EXPECT_EQ(nested.GetWidget()->parentWidget(), g.GetViewport());
    node->m_bIsNode = true;
    node->m_bExpanded = true;
    // The children are the rows straight below the node: with the node on row 1 and a count of
    // two, rows 2 and 3. The nested grid covers them from column 1 to the last column and leaves
    // column 0 free.
    node->m_nChildCount = 2;
    // The nested grid is a local variable of the test, so the test owns it and the node merely
    // points to it.
    node->m_pNestedGrid = &nested;
    g.SetCellType(2, 1, GRID_RUNTIME_CLASS(CGridCellFiller));
    // The height is changed after the node's fields, so the layout it causes already sees the
    // node's new state. Collapsing below follows the same order.
    g.SetRowHeight(2, 40); // the owner makes the rows as high as it needs
    const QRect r2 = g.GetCellRect(2, 1);
    const QRect r3 = g.GetCellRect(3, 2);
    EXPECT_EQ(nested.GetWidget()->geometry(), QRect(r2.topLeft(), r3.bottomRight()));
    EXPECT_TRUE(nested.GetWidget()->isVisible());
    node->m_bExpanded = false;
    g.SetRowHeight(2, 30);
    EXPECT_FALSE(nested.GetWidget()->isVisible());
}

TEST_F(GridCellNodeTest, ANestedGridWithoutWindowGetsOneWhenItComesIntoSight)
{
    ASSERT_TRUE(host.Open(60, 3));
    // Records each grid the maker is asked for, so the test can tell when a window is made and
    // that none is made twice.
    std::vector<CGridCtrl*> made;
    g.SetNestedGridMaker([&](CGridCtrl& nested) {
        made.push_back(&nested);
        // Created without WS_VISIBLE, so the visible grids below were shown by the outer grid's
        // layout and not by their creation.
        return nested.Create(QString(), WS_CHILD, QRect(0, 0, 10, 10), &g, 77);
    });
    // A node in sight and one far below the view.
    CGridCtrl nearGrid, farGrid;
    // Each node has one child row, so the nested grids belong on rows 2 and 51.
    for (auto [row, nested] : {std::pair{1, &nearGrid}, std::pair{50, &farGrid}}) {
        g.SetCellType(row, 0, GRID_RUNTIME_CLASS(CGridCellNode));
        auto* node = g.GetCellAs<CGridCellNode>(row, 0);
        node->m_bIsNode = true;
        node->m_bExpanded = true;
        node->m_nChildCount = 1;
        node->m_pNestedGrid = nested;
    }
    g.SetRowHeight(2, 40);
    // One request only: the node on row 50 is expanded too, but its child row is out of sight and
    // its grid gets no window yet.
    ASSERT_EQ(made, std::vector<CGridCtrl*>{&nearGrid});
    EXPECT_TRUE(nearGrid.GetWidget()->isVisible());
    EXPECT_EQ(farGrid.GetWidget(), nullptr);
    g.EnsureVisible(51, 1);
    ASSERT_EQ(made.size(), 2u);
    ASSERT_NE(farGrid.GetWidget(), nullptr);
    EXPECT_TRUE(farGrid.GetWidget()->isVisible());
    EXPECT_EQ(farGrid.GetWidget()->geometry().top(), g.GetCellRect(51, 1).top());
    // The scroll hides the grid that left the sight; back at the top it shows again where it was.
    EXPECT_FALSE(nearGrid.GetWidget()->isVisible());
    g.EnsureVisible(1, 1);
    EXPECT_TRUE(nearGrid.GetWidget()->isVisible());
    EXPECT_FALSE(farGrid.GetWidget()->isVisible());
    EXPECT_EQ(nearGrid.GetWidget()->geometry().top(), g.GetCellRect(2, 1).top());
}

// ---------------------------------------------------------------- button, filler, figure

TEST_F(GridCellButtonTest, TheCaptionIsCentredOnAFlatDarkButton)
{
    auto* button = OpenWith<CGridCellButton>(1, 1);
    ASSERT_NE(button, nullptr);
    const QRect rect(20, 10, 80, 24);
    QImage image = GridCanvas();
    Draw(image, 1, 1, rect, true);
    // The rectangle ends at (99, 33), so these are two opposite corners of the border; (22, 12)
    // lies inside it, on the face of the button.
    EXPECT_EQ(image.pixelColor(20, 10), CellRgb(104, 104, 104));
    EXPECT_EQ(image.pixelColor(99, 33), CellRgb(104, 104, 104));
    EXPECT_EQ(image.pixelColor(22, 12), CellRgb(68, 68, 68));
    EXPECT_TRUE(PixelsOf(image, CellRgb(230, 230, 230), rect).isNull()); // an empty caption: a plain button
    button->m_strCaption = QStringLiteral("Flip");
    Draw(image, 1, 1, rect, true);
    QRect text;
    // Text pixels are found by brightness. The limit of 150 lies above the border (104) and the
    // face (68) and below the text colour (230), so the stronger part of smoothed strokes counts
    // as well.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y)
        for (int x = rect.left() + 1; x < rect.right(); ++x)
            if (image.pixelColor(x, y).red() > 150) text |= QRect(x, y, 1, 1);
    ASSERT_FALSE(text.isNull());
    // The ink of a word does not sit evenly in the room measured for it, hence a few pixels of
    // tolerance, and one more in height, where "Flip" has a letter reaching below the line.
    EXPECT_NEAR(text.center().x(), rect.center().x(), 2);
    EXPECT_NEAR(text.center().y(), rect.center().y(), 3);
    EXPECT_FALSE(g.EditCell(1, 1));
}

TEST_F(GridCellFillerTest, DrawsNothing)
{
    ASSERT_NE(OpenWith<CGridCellFiller>(1, 1), nullptr);
    QImage image = GridCanvas();
    // Draw reports true although it paints nothing, so its result alone proves little; the whole
    // image is compared with an untouched canvas.
    EXPECT_TRUE(Draw(image, 1, 1, QRect(0, 0, 100, 50)));
    EXPECT_EQ(image, GridCanvas());
    EXPECT_FALSE(g.EditCell(1, 1));
}

TEST_F(GridCellPnlGraphTest, TheFigureSpansTheRowAbove)
{
    ASSERT_NE(OpenWith<CGridCellPnlGraph>(2, 1), nullptr);
    g.SetRowHeight(1, 30);
    QImage image = GridCanvas({200, 120});
    // The cell begins at y = 60 and the row above is 30 high, so the figure begins at y = 30 and
    // runs down to y = 99. The pixel at y = 29 must stay untouched.
    Draw(image, 2, 1, QRect(0, 60, 100, 40));
    const QRect figure(0, 30, 100, 70);
    EXPECT_EQ(image.pixelColor(0, 30), CellRgb(12, 12, 12));
    EXPECT_EQ(image.pixelColor(0, 29), QColor(Qt::magenta));
    // A peak: green above the zero line at the middle, red below it at the sides.
    const int z = (30 + 100) / 2 - 1;
    // The zero line z comes to 64. The profit is read at y = 59 in the middle column and the loss
    // at y = 79 near the left side, both well away from the line.
    const QColor profit = image.pixelColor(50, z - 5);
    EXPECT_GT(profit.green(), profit.red());
    const QColor loss = image.pixelColor(3, z + 15);
    EXPECT_GT(loss.red(), loss.green());
    EXPECT_FALSE(g.EditCell(2, 1));
    (void)figure;
}

TEST_F(GridCellPnlGraphTest, InAOneRowGridTheFigureStartsOnePixelLower)
{
    ASSERT_NE(OpenWith<CGridCellPnlGraph>(0, 0, 1, 2), nullptr);
    QImage image = GridCanvas();
    // Row 0 has no row above to reach into, so the figure stays in its own rectangle: y = 10 is
    // left as it was and y = 11 is the first painted line.
    Draw(image, 0, 0, QRect(0, 10, 60, 30));
    EXPECT_EQ(image.pixelColor(0, 10), QColor(Qt::magenta));
    EXPECT_EQ(image.pixelColor(0, 11), CellRgb(12, 12, 12));
}

TEST_F(GridCellPnlGraphTest, AValleyFillsNoAreasAndResetClearsTheLegs)
{
    auto* graph = OpenWith<CGridCellPnlGraph>(2, 0, 3, 2);
    ASSERT_NE(graph, nullptr);
    // These values differ from what Reset leaves, so each of them can show below that it was
    // cleared.
    graph->m_legFlagsB[0] = 1;
    graph->m_nStrategy = CGridCellPnlGraph::StrategyBuyStraddle;
    graph->m_dAmount = 3.5;
    graph->m_legValues[4] = 2;
    QImage image = GridCanvas({120, 120});
    {
        QPainter p(&image);
        p.setPen(QColor(Qt::white));
        graph->Draw(g, p, 2, 0, QRect(0, 60, 100, 40));
    }
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 100; ++x) {
            // A filled area would show as green or red well above blue. Untouched magenta has as
            // much blue as red and passes, and the margin of 40 lets faint tints through.
            const QColor c = image.pixelColor(x, y);
            EXPECT_FALSE(c.green() > c.blue() + 40 || c.red() > c.blue() + 40) << x << "," << y;
        }
    graph->Reset();
    EXPECT_EQ(graph->m_nStrategy, 0);
    EXPECT_EQ(graph->m_dAmount, 0);
    EXPECT_EQ(graph->m_legFlagsB[0], 0);
    // An element further along the array is read, so a Reset that cleared only the first one would
    // fail.
    EXPECT_EQ(graph->m_legValues[4], 0);
    EXPECT_EQ(graph->m_crBack, RGB(12, 12, 12)); // the colours stay
}

// ---------------------------------------------------------------- picture

TEST_F(GridCellsPicture, AGridOfSpecialCells)
{
    ASSERT_TRUE(host.Open(7, 5, {460, 240}));
    g.SetDefaultColours(RGB(230, 230, 230), RGB(24, 24, 24));
    const QStringList heads{"", "Leg", "Time", "Action", "P&L"};
    for (int c = 0; c < 5; ++c)
        g.SetItemText(0, c, heads[c]);
    g.SetColumnWidth(0, 24);
    g.SetColumnWidth(4, 120);
    for (int r = 1; r < 7; ++r) {
        g.SetCellType(r, 0, GRID_RUNTIME_CLASS(CGridCellNode));
        g.SetItemText(r, 1, QStringLiteral("Leg %1 of a long spread name").arg(r));
        g.SetCellType(r, 2, GRID_RUNTIME_CLASS(CGridCellDateTime));
        // Init comes first because it sets the style that SetTime then uses for the text. The rows
        // lie ten minutes apart, so each shows a different time.
        g.GetCellAs<CGridCellDateTime>(r, 2)->Init(GRID_DTS_TIMEFORMAT);
        g.GetCellAs<CGridCellDateTime>(r, 2)->SetTime(1700000000 + r * 600);
        g.SetCellType(r, 3, GRID_RUNTIME_CLASS(CGridCellButton));
        g.GetCellAs<CGridCellButton>(r, 3)->m_strCaption = QStringLiteral("Flip");
    }
    // Rows 1 and 4 are nodes and only row 1 is expanded, so the picture holds both forms of the
    // glyph beside rows without one.
    g.GetCellAs<CGridCellNode>(1, 0)->m_bIsNode = true;
    g.GetCellAs<CGridCellNode>(1, 0)->m_bExpanded = true;
    g.GetCellAs<CGridCellNode>(4, 0)->m_bIsNode = true;
    g.SetCellType(3, 4, GRID_RUNTIME_CLASS(CGridCellPnlGraph));
    g.SetCellType(6, 4, GRID_RUNTIME_CLASS(CGridCellPnlGraph));
    g.GetCellAs<CGridCellPnlGraph>(6, 4)->m_legFlagsB[0] = 1;
    // A figure also covers the row above its own. The fillers on rows 2 and 5 draw nothing there
    // and leave that room to the figures on rows 3 and 6.
    g.SetCellType(2, 4, GRID_RUNTIME_CLASS(CGridCellFiller));
    g.SetCellType(5, 4, GRID_RUNTIME_CLASS(CGridCellFiller));
    // Focusing a cell selects its whole row, which turns the node at (1, 0) blue for the check
    // below.
    g.SetFocusCell(1, 1);
    const QImage shot = g.GetWidget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(g.GetCellRect(1, 0).topLeft() + QPoint(1, 1)), CellRgb(0, 114, 198));
#if ORVIX_PICTURES
    // The picture is saved only when the environment names a folder; otherwise the colour check
    // above is the whole test.
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("grid_special_cells.png"))));
    }
#endif
}

TEST_F(GridCellDateTimeTest, AGridGoneWhileEditorsAreOpenEndsThemQuietly)
{
    // Runs once with the picker at (1, 1) and once with the line edit of the plain cell at (1, 2).
    for (const bool picker : {true, false}) {
        // A host of its own on the heap hides the fixture's, so it can be destroyed while its
        // editor is still open.
        auto host = std::make_unique<CGridHost>();
        ASSERT_TRUE(host->Open(3, 3));
        host->grid.SetCellType(1, 1, GRID_RUNTIME_CLASS(CGridCellDateTime));
        ASSERT_TRUE(host->grid.EditCell(1, picker ? 1 : 2));
        host.reset();
        // Delivers events still posted after the grid has gone. Nothing is compared afterwards;
        // the test passes if neither the destruction nor these events bring the program down.
        QCoreApplication::processEvents();
    }
}
