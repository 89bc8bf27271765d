// The Level II cells painted from the book: texts per column, the highlighting rules in their
// order, own-order boxes, and empty grid lines.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "L2BookTestUtil.h"
#include "common/AppTestUtil.h"
#include "controls/GridCtrl.h"
#include "windows/leveltwo/L2Cells.h"

namespace {

// Paints the ask side of a small book through a real grid into an image, then checks row texts and
// single pixels. The fixture ties a grid and a book together; each test changes the settings,
// applies entries, quotes or own orders, and calls Paint. That pass first matches book rows to
// grid lines and then draws them, so changes to the book show only after it. Grid row 0 is the
// heading, which makes row 1 the best line of the book.
enum CellsCol { CMaker, CPrice, CSize, CTime, CImage, CBroker, CCols };

// The book is attached to the grid, so the grid is declared first and is destroyed after the book.
struct L2CellsFixture {
    CGridCtrl grid;
    CL2Book book;
    // Six columns of 80 pixels fill the width of 480 exactly, so no cell is cut off.
    QImage image{QSize(480, 200), QImage::Format_ARGB32_Premultiplied};

    // The columns have to be known before AppendGridRows, which makes the cells of each new row by
    // column kind. Four rows are added below the fixed heading row, five in all.
    L2CellsFixture()
    {
        grid.SetViewSize(image.size());
        grid.SetColumnCount(CCols);
        grid.SetRowCount(1);
        grid.SetFixedRowCount(1);
        grid.SetDefaultColours(RGB(230, 230, 230), RGB(24, 24, 24));
        for (int c = 0; c < CCols; ++c)
            grid.SetColumnWidth(c, 80);
        book.SetSymbol(QStringLiteral("IBM"));
        book.AttachGrid(true, &grid);
        // The position in this list is the book's column kind and the value is the grid column
        // showing it. The image kind comes third here but is shown in column 4. The leading -1
        // leaves a kind without a column.
        book.SetColumns(true, {-1, CMaker, CImage, CPrice, CSize, CTime, CBroker});
        book.AppendGridRows(true, 4);
    }
    // The order matters: RefreshBook settles which book row each grid line shows, and PaintCells
    // draws from that.
    void Paint()
    {
        book.RefreshBook();
        QPainter painter(&image);
        grid.PaintCells(painter, QRect(QPoint(0, 0), image.size()));
    }
    // The colour just inside the cell's top-left corner.
    COLORREF Back(int row, int col) const
    {
        // Two pixels in is past the one-pixel frame of an own order, which another test reads at
        // the corner itself.
        const QColor c = image.pixelColor(grid.GetCellRect(row, col).topLeft() + QPoint(2, 2));
        return RGB(c.red(), c.green(), c.blue());
    }
    // Gives null for a grid line without a book row. The row belongs to the book, so the pointer
    // must not be kept once the row may be removed.
    CBidAskRow* Line(int row) const { return book.LineAtGridRow(true, row); }
};

TEST(L2BookCells, CellsAreMadePerColumnKind)
{
    L2CellsFixture f;
    EXPECT_EQ(f.grid.GetRowCount(), 5);
    EXPECT_NE(f.grid.GetCellAs<CL2MakerCell>(1, CMaker), nullptr);
    EXPECT_NE(f.grid.GetCellAs<CL2PriceCell>(1, CPrice), nullptr);
    EXPECT_NE(f.grid.GetCellAs<CL2QtyCell>(2, CSize), nullptr);
    EXPECT_NE(f.grid.GetCellAs<CL2TimeCell>(3, CTime), nullptr);
    EXPECT_NE(f.grid.GetCellAs<CL2ImageCell>(4, CImage), nullptr);
    EXPECT_NE(f.grid.GetCellAs<CL2BrokerNameCell>(4, CBroker), nullptr);
    // The item data of a cell is the address of its grid row object, and the list starts at 0
    // where the grid starts at 1.
    EXPECT_EQ(f.grid.GetItemData(1, CMaker), quintptr(f.book.GridRows(true)[0].get()));
}

TEST(L2BookCells, TextsOfEachColumn)
{
    ASSERT_TRUE(LoadTestLanguage());
    L2CellsFixture f;
    CL2BookSettings& s = f.book.MutableSettings();
    s.bookPrefix = QStringLiteral("(");
    s.bookSuffix = QStringLiteral(")");
    s.sizeHundreds = true;
    s.showSeconds = false;
    // The hour comes without its leading zero and must still print as 09:30.
    f.book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("ARCA"), L2P(10.05), 1500, QStringLiteral("93015")), false);
    // Neither a limit nor a stop price is given, so the order is a market order: it reads MKT and
    // stands above the priced rows. Its 250 is not a multiple of 100, so it is shown in full with
    // a star even though sizes are in hundreds.
    f.book.ApplyOwnOrder(L2Order(9, 'S', 0, 0, 250), 'A', false);
    // The ask price of -1 stands for no price: the row is kept, with an empty price text, below
    // the priced ones.
    f.book.ApplyQuote(true, L2MakerQuote(-1, -1, -1, 300), QStringLiteral("GSCO"));
    f.Paint();
    const CBidAskRow* own = f.Line(1);
    ASSERT_TRUE(own && own->m_bOwnOrder);
    EXPECT_EQ(own->m_szPrice.Text(), "MKT");
    EXPECT_EQ(own->m_szSize.Text(), "250*");
    EXPECT_EQ(own->m_szTime.Text(), "09:30");
    const CBidAskRow* arca = f.Line(2);
    EXPECT_EQ(arca->m_szPrice.Text(), "10.05");
    EXPECT_EQ(arca->m_szSize.Text(), "15");
    EXPECT_EQ(arca->m_szTime.Text(), "09:30");
    EXPECT_EQ(f.grid.GetCellAs<CL2MakerCell>(2, CMaker)->CellText(*f.Line(2)), "(ARCA)");
    const CBidAskRow* noPrice = f.Line(3);
    EXPECT_EQ(noPrice->m_strMaker, "GSCO");
    EXPECT_TRUE(noPrice->m_szPrice.IsEmpty());

    s.showSeconds = true;
    s.displayOrderAcct = true;
    // With displayOrderAcct on, the own order's time column shows its account. ARCA gets no new
    // entry, yet its seconds appear, so its time text is made anew in the pass.
    f.book.ApplyOwnOrder(L2Order(9, 'S', 0, 0, 250), 'C', false);
    f.Paint();
    EXPECT_EQ(f.Line(1)->m_szTime.Text(), "DEMO1");
    EXPECT_EQ(f.Line(2)->m_szTime.Text(), "09:30:15");
}

TEST(L2BookCells, ShareSizesAndTimes)
{
    EXPECT_EQ(L2FormatShareSize(1500, false, false), "1500");
    EXPECT_EQ(L2FormatShareSize(1500, true, false), "15");
    // With the last argument false, 1550 keeps its odd 50 by being written in full with a star;
    // with true the remainder is dropped and 15 is left.
    EXPECT_EQ(L2FormatShareSize(1550, true, false), "1550*");
    EXPECT_EQ(L2FormatShareSize(1550, true, true), "15");
    EXPECT_EQ(L2FormatTime(QStringLiteral("093015"), true), "09:30:15");
    EXPECT_EQ(L2FormatTime(QStringLiteral("93015"), false), "09:30");
}

// Every rule has its own colour, so a single pixel tells which rule won.
TEST(L2BookCells, HighlightRulesInTheirOrder)
{
    L2CellsFixture f;
    CL2BookSettings& s = f.book.MutableSettings();
    s.hiliteSpecEcn = true;
    s.ecnHilite = 1;
    s.themeBack = RGB(1, 2, 3);
    s.specEcnBack = RGB(10, 20, 30);
    s.makerColours.emplace(QStringLiteral("GSCO"), CL2BookSettings::MakerColours{RGB(40, 50, 60), RGB(0, 0, 0)});
    s.mdxBack = RGB(70, 80, 90);
    s.levelBack.fill(RGB(100, 100, 100));
    // BEST satisfies both this test and the next one, which makes its row the one where the rules
    // compete.
    f.book.isRoutableMaker = [](const QString& maker) { return maker == u"ARCA" || maker == u"BEST"; };
    f.book.isHighlightedMaker = [](const QString& maker) { return maker == u"GSCO" || maker == u"BEST"; };
    f.book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("BEST"), L2P(10.00), 100), false);
    f.book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("GSCO"), L2P(10.01), 100), false);
    f.book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("ARCA"), L2P(10.02), 100), false);
    f.book.ApplyQuote(true, L2MakerQuote(-1, -1, L2P(10.03), 0), QStringLiteral("IND"));
    f.book.SetBestRow(f.book.Asks()[0], &f);
    f.Paint();
    EXPECT_EQ(f.Back(1, CPrice), s.bestBack);      // best wins over a highlighted maker
    EXPECT_EQ(f.Back(2, CPrice), RGB(40, 50, 60)); // the maker's own colour
    EXPECT_EQ(f.Back(3, CSize), s.themeBack);  // routable
    EXPECT_EQ(f.Back(4, CTime), s.mdxBack);    // indication
#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
        f.image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("level-two-cells.png")));
#endif
    // With both switches off, the maker and routable colours give way to the level colour,
    // although the makers still match.
    s.hiliteSpecEcn = false;
    s.ecnHilite = 0;
    f.Paint();
    EXPECT_EQ(f.Back(2, CPrice), RGB(100, 100, 100));
    EXPECT_EQ(f.Back(3, CPrice), RGB(100, 100, 100));
}

TEST(L2BookCells, OwnOrdersShowTheirBoxAndColours)
{
    L2CellsFixture f;
    CL2BookSettings& s = f.book.MutableSettings();
    COrderUpdateItem cancelling = L2Order(1, 'S', 10, 0, 100);
    cancelling.m_Status = 1;
    COrderUpdateItem stop = L2Order(2, 'S', 0, 10.5, 100);
    COrderUpdateItem serverStop = L2Order(3, 'S', 11, 0, 100);
    serverStop.m_OrderFlags = 4;
    // The three orders land in rows 1 to 3 in this sequence, which is also that of rising prices:
    // 10, 10.5 and 11.
    for (const COrderUpdateItem& o : {cancelling, stop, serverStop})
        f.book.ApplyOwnOrder(o, 'A', false);
    f.Paint();
    // Reads the outermost pixel, where the frame is, while Back reads the fill inside it.
    const auto corner = [&](int row) { return f.image.pixelColor(f.grid.GetCellRect(row, CMaker).topLeft()); };
    EXPECT_EQ(corner(1), QColor(255, 255, 0)); // the frame of an order being cancelled
    EXPECT_EQ(corner(2), QColor(255, 72, 72));
    EXPECT_EQ(f.Back(1, CMaker), RGB(192, 192, 0));
    EXPECT_EQ(f.Back(2, CMaker), RGB(255, 0, 0));
    // Being cancelled colours only the maker cell's box; the price cell keeps the ordinary order
    // colour.
    EXPECT_EQ(f.Back(1, CPrice), s.orderBack);
    EXPECT_EQ(f.Back(2, CPrice), s.stpBack);
    EXPECT_EQ(f.Back(3, CPrice), s.svrStpBack);
}

TEST(L2BookCells, EmptyGridLinesPaintTheGridBackground)
{
    L2CellsFixture f;
    // The row's key is built from maker and price in ten-thousandths: A at 10 is later removed as
    // A-100000.
    f.book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("A"), L2P(10), 100), false);
    f.book.MutableSettings().levelBack.fill(RGB(100, 0, 0));
    f.Paint();
    EXPECT_EQ(f.Back(1, CPrice), RGB(100, 0, 0));
    for (int col = 0; col < CCols; ++col)
        EXPECT_EQ(f.Back(3, col), RGB(24, 24, 24)) << col;
    // Gone before the next pass: its grid line still shows the book of the last pass (no blank
    // line inside a side between two passes), and none after the pass.
    f.book.RemoveKey(true, u"A-100000");
    // Wiping the image to white proves that the pixels checked next come from this painting and
    // not from the earlier pass.
    f.image.fill(Qt::white);
    {
        QPainter painter(&f.image);
        f.grid.PaintCells(painter, QRect(QPoint(0, 0), f.image.size()));
    }
    EXPECT_EQ(f.Back(1, CPrice), RGB(100, 0, 0));
    // The live book has already lost the row while the picture still shows it; only the next pass
    // brings the two together.
    EXPECT_EQ(f.Line(1), nullptr);
    f.Paint();
    EXPECT_EQ(f.Back(1, CPrice), RGB(24, 24, 24));
}

TEST(L2BookCells, RoutableArrowInTheImageColumn)
{
    L2CellsFixture f;
    // With 2 the routable mark is an arrow in the text colour, and the cell's background stays the
    // level colour.
    f.book.MutableSettings().ecnHilite = 2;
    f.book.MutableSettings().levelBack.fill(RGB(0, 0, 90));
    f.book.MutableSettings().levelText.fill(RGB(255, 255, 255));
    f.book.isRoutableMaker = [](const QString&) { return true; };
    f.book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("ARCA"), L2P(10), 100), false);
    f.Paint();
    const QRect cell = f.grid.GetCellRect(1, CImage);
    // The first point lies on the arrow and the second, 25 pixels further right in the same cell,
    // beside it.
    EXPECT_EQ(f.image.pixelColor(cell.topLeft() + QPoint(5, 7)), QColor(255, 255, 255)); // the arrow
    EXPECT_EQ(f.image.pixelColor(cell.topLeft() + QPoint(30, 7)), QColor(0, 0, 90));
}

} // namespace
