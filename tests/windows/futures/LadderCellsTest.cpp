// The futures ladder's cells: the texts and colours each column takes from the model, the last
// price's marks, the Open column's totals, the book panels' lines, and the grid mirroring the rows.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "LadderTestUtil.h"
#include "common/AppTestUtil.h"
#include "controls/GridCtrl.h"
#include "core/trading/BidAskRow.h"
#include "platform/KeyThemeUtils.h"
#include "windows/futures/DomeCells.h"
#include "windows/futures/DomePrices.h"
#include "windows/futures/DomeSettings.h"

namespace {

// Checks what the ladder's cells would draw, mainly by asking a cell for its look, and in one test
// by painting the grid into an image. The fixture sets a last trade of 1234.50 with size 7 and
// tick 'U', builds the rows around it and then sets up the grid's columns over that ladder and
// those settings. A test changes the shared ladder, quote or settings, and Look syncs the grid
// before it reads a cell. Tests that set levels call RebuildLevelRows before looking, so that the
// levels are on their rows.
struct LadderCellsFixture : LadderFixture {
    CDomeSettings settings;
    CGridCtrl grid;

    LadderCellsFixture()
    {
        LoadTestLanguage();
        SetLast(1234.50, 7, 'U');
        ladder.RebuildLadder(12);
        grid.SetViewSize(QSize(360, 400));
        DomeLadderGrid::SetUpColumns(grid, ladder, settings);
    }
    // The result is a grid column, not an index into m_ladderColumns: column 0 belongs to no kind,
    // so by default the seven kinds stand in columns 1 to 7, with Price in 3.
    int Col(int kind) const { return settings.LadderColumnOf(kind); }
    // Syncing first brings rows and settings changed since the last call into the cells. When no
    // CDomeCell is found, the failure is recorded and an empty look returned, so the test goes on
    // without dereferencing null. A cell with nothing to draw gives the same empty look.
    CDomeCellLook Look(int row, int kind)
    {
        DomeLadderGrid::Sync(grid, ladder, settings);
        auto* cell = grid.GetCellAs<CDomeCell>(row, Col(kind));
        EXPECT_NE(cell, nullptr);
        if (!cell) return {};
        return cell->Look(grid, row, Col(kind)).value_or(CDomeCellLook{});
    }
    // Uses the ladder's own scaling, so 1234.50 is looked up as 123450 at two decimals. A price
    // without a row gives -1, and row 0 is the header.
    int Row(double price) const { return ladder.FindPriceRow(ladder.Scaled(price)); }
};

TEST(LadderCells, TheGridMirrorsTheRows)
{
    LadderCellsFixture f;
    // Both counts include the header row, which stays in the grid with its texts and merely has
    // height 0 while the header is hidden.
    EXPECT_EQ(f.grid.GetRowCount(), f.ladder.RowCount());
    EXPECT_EQ(f.grid.GetColumnCount(), 8);
    EXPECT_EQ(f.grid.GetItemText(0, f.Col(CDomeSettings::BidTot)), QStringLiteral("BidTot"));
    EXPECT_EQ(f.grid.GetItemText(0, f.Col(CDomeSettings::Last)), QStringLiteral("Last"));
    EXPECT_EQ(f.grid.GetColumnWidth(f.Col(CDomeSettings::Price)), 60);
    EXPECT_EQ(f.grid.GetHeaderRowHeight(), 0);
    // The bottom row is the one to look at, as it shows that the column's cell class reaches down
    // through the rows.
    const int last = f.ladder.RowCount() - 1;
    EXPECT_NE(f.grid.GetCellAs<CDomePriceCell>(last, f.Col(CDomeSettings::Price)), nullptr);
    EXPECT_NE(f.grid.GetCellAs<CDomeMineCell>(last, f.Col(CDomeSettings::Open)), nullptr);
    EXPECT_NE(f.grid.GetCellAs<CDomeQtyCell>(last, f.Col(CDomeSettings::AskTot)), nullptr);
    // The grid learns of the added row in Sync, which has to give the new bottom row its cells as
    // well as raise the count.
    f.ladder.AddPriceRow(1200.00);
    DomeLadderGrid::Sync(f.grid, f.ladder, f.settings);
    EXPECT_EQ(f.grid.GetRowCount(), f.ladder.RowCount());
    EXPECT_NE(f.grid.GetCellAs<CDomeQtyCell>(f.ladder.RowCount() - 1, f.Col(CDomeSettings::Bid)), nullptr);
}

TEST(LadderCells, LastPriceTextBySizeDisplay)
{
    struct Case {
        int sizeDisplay;
        const char* header;
        const char* lastCell;
    };
    // With 0 the price stands alone, with 1 the last size follows it in the same cell, and with 2
    // the size replaces the Price header's text. The Last column shows the 7 in all three cases,
    // and just on the last price's row.
    for (const Case& c : {Case{0, "Price", "1234.50"}, Case{1, "Price", "1234.50 / 7"}, Case{2, "7", "1234.50"}}) {
        LadderCellsFixture f;
        f.settings.m_nLastSzDisplay = c.sizeDisplay;
        EXPECT_EQ(f.Look(0, CDomeSettings::Price).text, QLatin1String(c.header)) << c.sizeDisplay;
        EXPECT_EQ(f.Look(f.Row(1234.50), CDomeSettings::Price).text, QLatin1String(c.lastCell)) << c.sizeDisplay;
        EXPECT_EQ(f.Look(f.Row(1234.50), CDomeSettings::Last).text, QStringLiteral("7"));
        EXPECT_EQ(f.Look(f.Row(1234.25), CDomeSettings::Last).text, QString());
    }
}

TEST(LadderCells, LastPriceColoursByTick)
{
    struct Case {
        char tick;
        COLORREF back, fore;
    };
    // A COLORREF holds blue, green, red from the high byte down, so 0x0000FF is red and 0x00FFFF
    // yellow. A tick that is neither 'D' nor 'U' falls to yellow with black text, the unknown '?'
    // included.
    for (const Case& c : {Case{'D', 0x0000FF, 0xFFFFFF}, Case{'U', 0x00E000, 0x000000}, Case{'+', 0x00FFFF, 0x000000},
                          Case{'-', 0x00FFFF, 0x000000}, Case{'?', 0x00FFFF, 0x000000}}) {
        LadderCellsFixture f;
        f.quote.m_LastTick = c.tick;
        const CDomeCellLook look = f.Look(f.Row(1234.50), CDomeSettings::Price);
        EXPECT_EQ(look.back, c.back) << c.tick;
        // The fallback is 1 because black is 0: a look without a text colour would otherwise pass
        // where black is expected.
        EXPECT_EQ(look.fore.value_or(1), c.fore) << c.tick;
    }
}

TEST(LadderCells, OtherPriceRowsAndNoLevelOneEntitlement)
{
    LadderCellsFixture f;
    CDomeCellLook look = f.Look(f.Row(1234.75), CDomeSettings::Price);
    EXPECT_EQ(look.text, QStringLiteral("1234.75"));
    EXPECT_EQ(look.back, RGB(68, 68, 68));
    EXPECT_EQ(look.fore.value_or(0), RGB(230, 230, 230));
    // Without level one the last trade must not show anywhere. Display 2 is chosen because it
    // would otherwise put the size into the header, which has to read "Price" again, while the
    // last price's row takes the plain back of its neighbours and its Last cell is empty.
    f.ladder.m_bLevelOneShown = false;
    f.settings.m_nLastSzDisplay = 2;
    EXPECT_EQ(f.Look(0, CDomeSettings::Price).text, QStringLiteral("Price"));
    look = f.Look(f.Row(1234.50), CDomeSettings::Price);
    EXPECT_EQ(look.text, QStringLiteral("1234.50"));
    EXPECT_EQ(look.back, RGB(68, 68, 68));
    EXPECT_EQ(f.Look(f.Row(1234.50), CDomeSettings::Last).text, QString());
}

TEST(LadderCells, NegativeSpreadPricesShowTheirOwnRow)
{
    LadderFixture base(2, 0.05);
    CDomeSettings settings;
    CGridCtrl grid;
    // The rows go in before SetUpColumns, which also creates their cells, so no Sync is needed
    // here.
    base.ladder.AddPriceRow(-1.15);
    base.ladder.AddPriceRow(-1.10);
    DomeLadderGrid::SetUpColumns(grid, base.ladder, settings);
    const int col = settings.LadderColumnOf(CDomeSettings::Price);
    const int row = base.ladder.FindPriceRow(PriceToScaledInt(-1.15, 2));
    // Stops on -1, no such row, and on 0, the header, since the next line dereferences both the
    // cell and its look.
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid.GetCellAs<CDomeCell>(row, col)->Look(grid, row, col)->text, QStringLiteral("-1.15"));
}

TEST(LadderCells, SizesAndTotalsOfTheLevels)
{
    LadderCellsFixture f;
    f.ladder.SetLevel(true, 0, true, 1234.25, 5);
    f.ladder.SetLevel(true, 1, true, 1234.00, 8);
    f.ladder.SetLevel(false, 0, true, 1234.75, 3);
    // Puts the levels set above on their rows and adds up their totals; the cells read sizes by
    // row.
    f.ladder.RebuildLevelRows();
    struct Case {
        double price;
        int kind;
        const char* text;
        COLORREF back;
    };
    const CDomeSettings& s = f.settings;
    // The totals run outward from the best price, so the bid total at 1234.00 is 5 + 8 = 13. A bid
    // or ask column without a size on a row takes its side's dark back, whereas an empty Last cell
    // takes the plain one.
    for (const Case& c : {Case{1234.25, CDomeSettings::Bid, "5", s.m_crBidBack},
                          Case{1234.00, CDomeSettings::Bid, "8", s.m_crBidBack},
                          Case{1234.00, CDomeSettings::BidTot, "13", s.m_crBidBack},
                          Case{1234.75, CDomeSettings::Ask, "3", s.m_crAskBack},
                          Case{1234.75, CDomeSettings::AskTot, "3", s.m_crAskBack},
                          Case{1234.75, CDomeSettings::Bid, "", s.m_crBidBackDark},
                          Case{1234.00, CDomeSettings::AskTot, "", s.m_crAskBackDark},
                          Case{1234.00, CDomeSettings::Last, "", s.m_crBack}}) {
        const CDomeCellLook look = f.Look(f.Row(c.price), c.kind);
        EXPECT_EQ(look.text, QLatin1String(c.text)) << c.price << " kind " << c.kind;
        EXPECT_EQ(look.back, c.back) << c.price << " kind " << c.kind;
    }
    EXPECT_EQ(f.Look(f.Row(1234.25), CDomeSettings::Bid).fore.value_or(0), s.m_crBidText);
}

TEST(LadderCells, OpenColumnTotalsAndColours)
{
    struct Case {
        bool displayOrders;
        std::vector<std::pair<char, int>> orders;
        const char* text;
        COLORREF fore;
    };
    const COLORREF theme = GetDarkThemeColor(8);
    // Sizes are added, not netted: a buy of 3 and a sell of 2 give 5, in the theme colour because
    // the sides differ. 'T' takes the sell colour. The order count follows in brackets when there
    // is more than one order and m_bDisplayOrders is set. An order with nothing left shows no
    // text.
    const std::vector<Case> cases = {
        {true, {{'B', 3}, {'B', 2}}, "5 (2)", 0xFEB858},
        {false, {{'B', 3}, {'B', 2}}, "5", 0xFEB858},
        {true, {{'S', 4}}, "4", 0x4848FF},
        {true, {{'T', 1}, {'S', 1}}, "2 (2)", 0x4848FF},
        {true, {{'B', 3}, {'S', 2}}, "5 (2)", theme},
        {false, {{'B', 3}, {'S', 2}}, "5", theme},
        {true, {{'B', 0}}, "", 0},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, as orders left on the row would add to the next total.
        LadderCellsFixture f;
        f.settings.m_bDisplayOrders = c.displayOrders;
        qint32 id = 1;
        for (auto [side, leaves] : c.orders) f.ladder.TakeOrderUpdate('A', f.Order(id++, side, leaves, 1234.00));
        const CDomeCellLook look = f.Look(f.Row(1234.00), CDomeSettings::Open);
        EXPECT_EQ(look.text, QLatin1String(c.text)) << c.text;
        // An empty cell draws no text, so its text colour is left unchecked.
        if (*c.text) { EXPECT_EQ(look.fore.value_or(1), c.fore) << c.text; }
        EXPECT_EQ(look.back, f.settings.m_crBack);
    }
}

TEST(LadderCells, UnpricedOrdersShowOnTheBestRows)
{
    LadderCellsFixture f;
    f.ladder.TakeOrderUpdate('A', f.Order(1, 'S', 4, 0, 0, 1)); // market sell: meets the bid
    f.ladder.TakeOrderUpdate('A', f.Order(2, 'B', 2, 0, 0, 1)); // market buy: meets the ask
    // Without a book the best rows are -1 and the orders show nowhere.
    for (int r = 1; r < f.ladder.RowCount(); ++r) EXPECT_EQ(f.Look(r, CDomeSettings::Open).text, QString()) << r;
    // The levels give both sides a best row, and the waiting orders appear there without being
    // sent again: the sell's 4 at the bid, the buy's 2 at the ask.
    f.ladder.SetLevel(true, 0, true, 1234.25, 5);
    f.ladder.SetLevel(false, 0, true, 1234.75, 3);
    f.ladder.RebuildLevelRows();
    EXPECT_EQ(f.Look(f.Row(1234.25), CDomeSettings::Open).text, QStringLiteral("4"));
    EXPECT_EQ(f.Look(f.Row(1234.75), CDomeSettings::Open).text, QStringLiteral("2"));
    // The unpriced sell counts towards the cell's orders like one that has a price on this row.
    auto* cell = f.grid.GetCellAs<CDomeMineCell>(f.Row(1234.25), f.Col(CDomeSettings::Open));
    EXPECT_TRUE(cell->m_bBestBidRow);
    EXPECT_EQ(cell->m_nOrderCount, 1);
}

TEST(LadderCells, BookPanelCellsShowTheirLine)
{
    LadderFixture base(2, 0.25);
    base.ladder.m_bLadderLayout = false;
    // Sizes by level are separate from the priced levels that SetLevel takes. Ask levels 0 and 1
    // hold 4 and 6, from which the total cell can form its 10.
    base.ladder.SetSizeByLevel(false, 0, true, 4);
    base.ladder.SetSizeByLevel(false, 1, true, 6);
    CDomeSettings settings;
    CGridCtrl grid;
    grid.SetColumnCount(5);
    grid.SetRowCount(2);
    CDomePanelRow panelRow;
    CBidAskRow line;
    line.m_strMaker = QStringLiteral("2");
    line.m_strBrokerName = QStringLiteral("Broker Two");
    line.m_nPrice = 123450;
    line.m_nSize = 6;
    line.m_clrBack = 0x112233;
    line.m_clrText = 0x445566;
    panelRow.m_nLevel = 1;
    // Puts a cell of the given class at row 1 and binds it anew before asking for its look, since
    // the grid here has no SetUpColumns to do it. The side flag exists in total cells alone, hence
    // the cast; left false, it picks the ask side.
    const auto look = [&](const CGridCellClass* cls, int col, int kind = -1, bool bid = false) {
        grid.SetCellType(1, col, cls);
        auto* cell = grid.GetCellAs<CDomeCell>(1, col);
        cell->Bind(&base.ladder, &settings, &panelRow);
        cell->m_nPanelKind = kind;
        if (auto* total = dynamic_cast<CDomeTotalCell*>(cell)) total->m_bBidSide = bid;
        return cell->Look(grid, 1, col);
    };
    // No line bound: nothing is drawn.
    EXPECT_FALSE(look(GRID_RUNTIME_CLASS(CDomePriceCell), 0).has_value());
    panelRow.m_pBidAskRow = &line;
    EXPECT_EQ(look(GRID_RUNTIME_CLASS(CDomePriceCell), 0)->text, QStringLiteral("1234.50"));
    EXPECT_EQ(look(GRID_RUNTIME_CLASS(CDomeQtyCell), 1)->text, QStringLiteral("6"));
    EXPECT_EQ(look(GRID_RUNTIME_CLASS(CDomeTotalCell), 2)->text, QStringLiteral("10")); // by level
    // A cumulative size on the panel row takes precedence over the sum by level, so 12 replaces
    // 10.
    panelRow.m_nCumulative = 12;
    EXPECT_EQ(look(GRID_RUNTIME_CLASS(CDomeTotalCell), 2)->text, QStringLiteral("12"));
    EXPECT_EQ(look(GRID_RUNTIME_CLASS(CDomeCell), 3, CDomeSettings::PanelCode)->text, QStringLiteral("2"));
    const auto broker = look(GRID_RUNTIME_CLASS(CDomeCell), 4, CDomeSettings::PanelBrokerName);
    EXPECT_EQ(broker->text, QStringLiteral("Broker Two"));
    EXPECT_EQ(broker->back, COLORREF(0x112233));
    EXPECT_EQ(broker->fore.value_or(0), COLORREF(0x445566));
    // The test fills in m_nPrice and not this text, so looking at the cells must have stored the
    // formatted price in the line.
    EXPECT_EQ(QString(line.m_szPrice.Text()), QStringLiteral("1234.50"));
}

TEST(LadderCells, PaintingDrawsTheModelsColours)
{
    LadderCellsFixture f;
    f.ladder.SetLevel(true, 0, true, 1234.25, 5);
    f.ladder.SetLevel(true, 1, true, 1234.00, 9);
    f.ladder.SetLevel(false, 0, true, 1234.75, 4);
    f.ladder.TakeOrderUpdate('A', f.Order(1, 'B', 3, 1234.00));
    f.ladder.RebuildLevelRows();
    DomeLadderGrid::Sync(f.grid, f.ladder, f.settings);
    QImage image(QSize(360, 400), QImage::Format_ARGB32_Premultiplied);
    // No colour expected below is black, so a cell that was not painted fails the comparison.
    image.fill(Qt::black);
    // Scrolls before painting: GetCellRect has to give places inside the 400 pixel high image for
    // the rows sampled below.
    f.grid.EnsureVisible(f.Row(1234.25), 1);
    QPainter painter(&image);
    f.grid.PaintCells(painter, image.rect());
    painter.end();
    // Samples two pixels in from the corner, clear of the cell's edge, and converts to a COLORREF,
    // whose byte order differs from QColor's.
    const auto pixel = [&](int row, int kind) {
        const QColor c = image.pixelColor(f.grid.GetCellRect(row, f.Col(kind)).topLeft() + QPoint(2, 2));
        return RGB(c.red(), c.green(), c.blue());
    };
    EXPECT_EQ(pixel(f.Row(1234.25), CDomeSettings::Bid), f.settings.m_crBidBack);
    // The last price's row lies between bid and ask and has no bid size, so its Bid cell is dark,
    // while its Price cell has the green of the fixture's 'U' tick.
    EXPECT_EQ(pixel(f.Row(1234.50), CDomeSettings::Bid), f.settings.m_crBidBackDark);
    EXPECT_EQ(pixel(f.Row(1234.50), CDomeSettings::Price), COLORREF(0x00E000));
    EXPECT_EQ(pixel(f.Row(1234.50), CDomeSettings::Open), f.settings.m_crBack);
    EXPECT_EQ(f.grid.GetDefaultTextColour(), f.settings.m_crText);
}

} // namespace
