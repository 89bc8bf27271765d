// The monitor's cell texts per column, the copy text, and the export's lines and bytes.
#include <QFile>
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "common/AppTestUtil.h"
#include "windows/monitor/TmCells.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/monitor/TmRows.h"

namespace {

// One cell to check. The fill member is a plain function pointer, so its lambdas cannot capture
// anything; they only edit the order handed to them.
struct TmCellCase {
    int id;
    void (*fill)(COrderUpdateItem&);
    const char* text;
};

TEST(TmCellsTest, OrderCellsByColumn)
{
    ASSERT_TRUE(LoadTestLanguage());
    // Rows with an empty lambda show what the base order from TmOrder gives. Zero is not treated
    // alike everywhere: a duration of 0 leaves column 36 blank, while column 223 shows "0". In
    // column 223 the instruction G wins over a minimum quantity of 50 and gives "AON". A display
    // quantity of -300 loses its sign, and a negative amount in column 219 goes into brackets.
    // Column 50 belongs to executions, so an order leaves it blank.
    const TmCellCase cases[] = {
        {1, [](COrderUpdateItem&) {}, "09:30:00"},
        {3, [](COrderUpdateItem& o) { o.m_SeqNo = 12; }, "12"},
        {6, [](COrderUpdateItem&) {}, "100"},
        {8, [](COrderUpdateItem&) {}, "IBM"},
        // Prices in the display form: the setting's two decimals, more when the price has them.
        {9, [](COrderUpdateItem& o) { o.m_PriceType = 5; o.m_LmtPrice = 160; }, "160.00"},
        {9, [](COrderUpdateItem& o) { o.m_PriceType = 5; o.m_LmtPrice = 41.125; }, "41.125"},
        {9, [](COrderUpdateItem& o) { o.m_PriceType = 8; o.m_StpPrice = 41; o.m_LmtPrice = 41.5; }, "41.00 STP 41.50"},
        {9, [](COrderUpdateItem& o) { o.m_PriceType = 1; }, "MKT"},
        {10, [](COrderUpdateItem& o) { o.m_UrStpdPrice = -1; }, "OPG"},
        {10, [](COrderUpdateItem& o) { o.m_UrStpdPrice = 0; }, "0"},
        {10, [](COrderUpdateItem& o) { o.m_UrStpdPrice = 12.25; }, "12.25"},
        {12, [](COrderUpdateItem& o) { o.m_ExecInst = QStringLiteral("G"); }, "Yes"},
        {12, [](COrderUpdateItem&) {}, ""},
        {13, [](COrderUpdateItem& o) { o.m_ExecInst = QStringLiteral("FE"); }, "Yes"},
        {14, [](COrderUpdateItem& o) { o.m_ExecInst = QStringLiteral("G"); }, ""},
        {19, [](COrderUpdateItem& o) { o.m_AvgExecPrice = 10.5; }, "10.5000"},
        {20, [](COrderUpdateItem&) {}, "09:30:01"},
        {22, [](COrderUpdateItem& o) { o.m_ExecBroker = QStringLiteral("XB"); }, ""},
        {28, [](COrderUpdateItem&) {}, ""},
        {29, [](COrderUpdateItem& o) { o.m_Display = -300; }, "300"},
        {36, [](COrderUpdateItem& o) { o.m_Duration = 0; }, ""},
        {36, [](COrderUpdateItem& o) { o.m_Duration = 30; }, "30"},
        {40, [](COrderUpdateItem& o) { o.m_PctPerSlice = 2.5; }, "2.5"},
        {201, [](COrderUpdateItem& o) { o.m_OrderFlags = 0x40000 | 0x1; }, "A D"},
        {204, [](COrderUpdateItem& o) { o.m_Maturity = QStringLiteral("20270115"); }, "Jan 15, 27"},
        {204, [](COrderUpdateItem&) {}, ""},
        {206, [](COrderUpdateItem& o) { o.m_PutCall = 'C'; }, "C"},
        {206, [](COrderUpdateItem&) {}, ""},
        {219, [](COrderUpdateItem& o) { o.m_Real = -1234.5; }, "(1,234.50)"},
        {220, [](COrderUpdateItem&) {}, ""},
        {223, [](COrderUpdateItem& o) { o.m_ExecInst = QStringLiteral("G"); o.m_MinQty = 50; }, "AON"},
        {223, [](COrderUpdateItem&) {}, "0"},
        {226, [](COrderUpdateItem& o) { o.m_OrderFlags2 = 0x4; }, "Y"},
        {229, [](COrderUpdateItem& o) { o.m_Moc = true; }, "Y"},
        {238, [](COrderUpdateItem&) {}, ""},
        {50, [](COrderUpdateItem&) {}, ""},
        {150, [](COrderUpdateItem&) {}, ""},
    };
    // A default context grants no rights, which is why column 22 stays blank in the table although
    // its case sets a broker.
    const CTmCellContext context;
    for (const TmCellCase& c : cases) {
        // Each case starts from a new order, so a field set by one lambda cannot leak into the
        // next. The row only points at the order, which therefore has to live as long as the row
        // is read.
        COrderUpdateItem o = TmOrder(5);
        c.fill(o);
        CTmOrderRow row;
        row.Order = &o;
        EXPECT_EQ(TmCells::OrderCellText(row, c.id, context), QString::fromUtf8(c.text)) << "column " << c.id;
    }
}

// Column 11 shows the good-till date for time in force 'T' and the time-in-force text for '0'. The
// expected values come from the same formatting functions, so the test pins which text is chosen,
// not its wording.
TEST(TmCellsTest, GoodTillDateAndTifTexts)
{
    COrderUpdateItem o = TmOrder(1);
    o.m_Tif = 'T';
    o.m_GoodTilDate = QStringLiteral("20261231");
    CTmOrderRow row;
    row.Order = &o;
    EXPECT_EQ(TmCells::OrderCellText(row, 11, {}), FormatDateForDisplay(o.m_GoodTilDate));
    // The row points at this order, so the change shows without building the row again.
    o.m_Tif = '0';
    EXPECT_EQ(TmCells::OrderCellText(row, 11, {}), GetTifText(u'0'));
}

// The brokers an order and a trade both carry.
template <class Item> void GiveBrokers(Item& item)
{
    // The values must not be empty, because the rights test expects text in each listed column
    // once the right is given.
    item.m_ExecBroker = QStringLiteral("EB");
    item.m_LocateBroker = QStringLiteral("LB");
    item.m_Giveup = QStringLiteral("GU");
}

// The back-office group and account an order row and a trade row both show.
template <class Row> void GiveBackOffice(Row& row)
{
    row.Group = QStringLiteral("G");
    row.BoGroup = QStringLiteral("BG");
    row.BoAcct = QStringLiteral("BA");
}

// The same rows are read with and without the back-office right. A listed column must be blank
// without it and filled with it, so a column added to either list also needs its source field set
// here.
TEST(TmCellsTest, BackOfficeCellsNeedTheRight)
{
    COrderUpdateItem o = TmOrder(1);
    GiveBrokers(o);
    o.m_SenderPid = QStringLiteral("SP");
    CTmOrderRow row;
    row.Order = &o;
    GiveBackOffice(row);
    CTradeUpdateItem t = TmTrade(1);
    GiveBrokers(t);
    t.m_Contra = QStringLiteral("CO");
    t.m_NativeLiq = QStringLiteral("NL");
    CTmTradeRow trade;
    trade.Trade = &t;
    GiveBackOffice(trade);
    CTmCellContext without, with;
    with.rights.backOffice = true;
    for (int id : {22, 26, 203, 214, 217, 221, 225}) {
        EXPECT_EQ(TmCells::OrderCellText(row, id, without), QString()) << id;
        EXPECT_FALSE(TmCells::OrderCellText(row, id, with).isEmpty()) << id;
    }
    for (int id : {68, 75, 79, 88, 93, 104, 108, 109}) {
        EXPECT_EQ(TmCells::TradeCellText(trade, id, without), QString()) << id;
        EXPECT_FALSE(TmCells::TradeCellText(trade, id, with).isEmpty()) << id;
    }
}

TEST(TmCellsTest, ExecutionCellsByColumn)
{
    ASSERT_TRUE(LoadTestLanguage());
    CTradeUpdateItem t = TmTrade(8);
    t.m_PossDupe = true;
    t.m_EcnFlag = QStringLiteral("R");
    t.m_EcnFeeAmt = 0.003;
    t.m_TradeFlags = 0x20000;
    CTmTradeRow row;
    row.Trade = &t;
    // The amount is a field of the row, not of the trade. Column 103 groups the thousands and
    // rounds to two decimals: 1234567.891 becomes "1,234,567.89".
    row.Amount = 1234567.891;
    CTmCellContext context;
    // Columns 113 and 114 are blank although the trade has a flag and a fee, since their rights
    // are still off. Column 8 holds the symbol for an order but gives nothing for a trade.
    const std::pair<int, const char*> cells[] = {
        {50, "09:30:05"}, {51, "IBM"}, {53, "300"}, {54, "10.50"}, {70, "Yes"}, {73, "8"}, {82, "09:30:00"},
        {85, ""},         {103, "1,234,567.89"}, {110, "Y"}, {113, ""}, {114, ""}, {8, ""}, {115, ""},
    };
    for (const auto& [id, text] : cells) EXPECT_EQ(TmCells::TradeCellText(row, id, context), QString::fromUtf8(text)) << id;
    // Only the rights change here; the same trade now shows its flag and fee.
    context.rights.liqFlag = context.rights.liqFee = true;
    EXPECT_EQ(TmCells::TradeCellText(row, 113, context), QStringLiteral("R"));
    EXPECT_EQ(TmCells::TradeCellText(row, 114, context), QStringLiteral("0.003"));
    // A row that was given no trade yields an empty text.
    EXPECT_EQ(TmCells::TradeCellText(CTmTradeRow(), 51, context), QString());
    t.m_PriceType = 5;
    t.m_LmtPrice = 41;
    EXPECT_EQ(TmCells::TradeCellText(row, 61, context), QStringLiteral("41.00"));
}

TEST(TmCellsTest, SideTextsFollowAbbrevSide)
{
    ASSERT_TRUE(LoadTestLanguage());
    COrderUpdateItem o = TmOrder(1);
    o.m_Side = 'S';
    CTmOrderRow row;
    row.Order = &o;
    CTmCellContext context;
    EXPECT_EQ(TmCells::OrderCellText(row, 5, context), GetSideText(u'S'));
    context.abbrevSide = true;
    EXPECT_EQ(TmCells::OrderCellText(row, 5, context), QStringLiteral("S"));
}

// The 400-character id has to come back at exactly the limit, so both a longer text and an earlier
// cut fail.
TEST(TmCellsTest, CellsAreCutToTheirSize)
{
    COrderUpdateItem o = TmOrder(1);
    o.m_ClOrdId = QString(400, u'x');
    CTmOrderRow row;
    row.Order = &o;
    EXPECT_EQ(TmCells::OrderCellText(row, 4, {}).size(), TmCells::MaxOrderCell);
}

// The second list holds the column widths. A width of 0 drops that column's title, but its cells
// stay in the rows: the title line has three tabs and each row has four. Lines are joined by CR
// LF.
TEST(TmCellsTest, CopyTextHasTitlesAndNoLineEndAfterTheLastRow)
{
    const QString text = TmCells::CopyText({"", "Time", "Sym", "Hidden", ""}, {14, 70, 70, 0, 100},
                                           {{"", "09:30:00", "IBM", "x", ""}, {"", "09:31:00", "MSFT", "y", ""},
                                            {"", "09:32:00", "AAPL", "z", ""}});
    EXPECT_EQ(text, QStringLiteral("\tTime\tSym\t\r\n"
                                   "\t09:30:00\tIBM\tx\t\r\n"
                                   "\t09:31:00\tMSFT\ty\t\r\n"
                                   "\t09:32:00\tAAPL\tz\t"));
    EXPECT_FALSE(text.contains(QChar(0)));
}

TEST(TmCellsTest, ExportQuotesCellsWithCommasAndQuotes)
{
    // A cell is quoted only when it holds a comma, a quote or a line break, and quotes inside it
    // are doubled. An empty last cell still leaves its comma, so "IBM", "100" and "" give
    // "IBM,100,".
    struct Case {
        QStringList cells;
        const char* line;
    } cases[] = {
        {{"IBM", "100", ""}, "IBM,100,"},
        {{"", "", "IBM", ""}, ",,IBM,"},
        {{"IBM", "1,234.50", ""}, "IBM,\"1,234.50\","},
        {{"say \"hi\"", ""}, "\"say \"\"hi\"\"\","},
        {{"two\r\nlines"}, "\"two\r\nlines\""},
    };
    for (const Case& c : cases) EXPECT_EQ(TmCells::ExportLine(c.cells), QString::fromUtf8(c.line));
}

TEST(TmCellsTest, ExportBytesAreUtf16WithoutMarkOrNul)
{
    const QByteArray last = TmCells::ExportBytes({"a,", "b,"}, true);
    // Six UTF-16 units, low byte first, make 12 bytes: a, comma, CR, LF, b, comma. The explicit
    // length is needed because the literal contains NUL bytes, at which a plain string constructor
    // would stop.
    EXPECT_EQ(last, QByteArray("a\0,\0\r\0\n\0b\0,\0", 12));
    // With the flag false the final line gets its CR LF too, so text that follows starts on a new
    // line.
    const QByteArray notLast = TmCells::ExportBytes({"a,"}, false);
    EXPECT_EQ(notLast, QByteArray("a\0,\0\r\0\n\0", 8));
    EXPECT_TRUE(TmCells::ExportBytes({}, true).isEmpty());

    ASSERT_TRUE(TmCells::WriteExportFile(QStringLiteral("export.txt"), {TmCells::ExportLine({"IBM", "1,000.00", ""})}, true));
    QFile f(QStringLiteral("export.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The length is given in 16-bit units because the bytes carry no terminator. Without a byte
    // order mark fromUtf16 assumes the host's order, so the match relies on a little-endian
    // machine.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2),
              QStringLiteral("IBM,\"1,000.00\","));
    // A missing folder is not created; the write reports failure through its result.
    EXPECT_FALSE(TmCells::WriteExportFile(QStringLiteral("no/such/folder/export.txt"), {"x"}, true));
}

} // namespace
