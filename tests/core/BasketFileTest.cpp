// Basket definitions and their files: records, older comma lines, whole files, names and lots.
#include <gtest/gtest.h>

#include "core/cache/RecordForm.h"
#include "core/trading/BasketFile.h"

namespace {

QString ItemText(const CTemplateItem& i)
{
    // Empty fields keep their place between the bars, so a value read into the wrong field shows
    // up as a difference.
    return QStringList{i.Symbol, i.Side, i.Account, i.Destination, i.Tif, i.Price, i.Quantity, i.PriceType}.join(u'|');
}

TEST(BasketFileTest, HeaderRecords)
{
    struct Case {
        const char* line;
        bool read;
        const char* fields; // IndexType|IndexSymbol|Multiplier|Delta|IndexDivisor
    };
    // A malformed field ends the reading but does not undo it: in the third case 12 and 13 are
    // kept, while 14=9 after "bad" is not reached. A line yields a header only if at least one
    // header tag was read with a value.
    const Case cases[] = {
        {"10=Price Weighted~11=SPY~12=1.00~13=100~14=1.00~", true, "Price Weighted|SPY|1.00|100|1.00"},
        {"11=QQQ~11=SPY~", true, "|SPY|||"},       // a repeated tag overwrites
        {"12=2~13=50~bad~14=9~", true, "||2|50|"}, // fields before the malformed one count
        {"1=IBM~8=100~", false, ""},               // an item record is no header
        {"99=x~", false, ""},
        {"", false, ""},
        {"10=~", false, ""}, // an empty value is malformed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto basket = BasketFile::ParseHeaderRecord(QString::fromUtf8(c.line));
        ASSERT_EQ(basket != nullptr, c.read);
        // For a line that is no header the null result is all there is to check.
        if (!basket) continue;
        const QString fields =
            QStringList{basket->IndexType, basket->IndexSymbol, basket->Multiplier, basket->Delta, basket->IndexDivisor}
                .join(u'|');
        EXPECT_EQ(fields, QString::fromUtf8(c.fields));
    }
}

TEST(BasketFileTest, ItemRecordsAndOlderLines)
{
    struct Case {
        const char* line;
        bool legacy;      // read as an older comma line
        const char* item; // Symbol|Side|Account|Destination|Tif|Price|Quantity|PriceType; "" for no item
    };
    // In a record the percent sign of a price is written as "#", so 6=L+1# reads as L+1%. Both
    // forms need a symbol and a quantity above 0 in the older lines, or a symbol and a quantity
    // tag in the records; otherwise there is no item.
    const Case cases[] = {
        {"1=IBM~2=BUY~8=100~", false, "IBM|BUY|||||100|"},
        {"1=MSFT~2=SELL~3=ACC1~4=<Default>~8=200~17=Order Qty~", false, "MSFT|SELL|ACC1|<Default>|||200|"},
        {"1=GE~6=L+1#~8=5~15=LMT~", false, "GE|||||L+1%|5|LMT"},
        {"1=IBM~2=BUY~", false, ""},               // no quantity
        {"8=100~", false, ""},                     // no symbol
        {"1=IBM~8=100~x", false, "IBM||||||100|"}, // a malformed tail keeps what came before
        {"IBM,100,NSDQ,25.5", true, "IBM|||NSDQ||25.5|100|"},
        {"IBM\t100", true, "IBM||||||100|"},
        {"IBM,100,,-1", true, "IBM||||||100|"}, // a price not above 0 is not kept
        {"IBM,100,NSDQ,25.5,extra,more", true, "IBM|||NSDQ||25.5|100|"},
        {"IBM,0", true, ""},
        {"IBM,abc", true, ""},
        {",100", true, ""},
        {"IBM", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = QString::fromUtf8(c.line);
        auto item = c.legacy ? BasketFile::ParseLegacyItemLine(line) : BasketFile::ParseItemRecord(line);
        // An empty expected text stands for "no item": its first character is the terminating
        // zero.
        ASSERT_EQ(item != nullptr, *c.item != 0);
        if (item) {
            EXPECT_EQ(ItemText(*item), QString::fromUtf8(c.item));
        }
    }
    // An older line with a field over 127 characters is no item.
    EXPECT_EQ(BasketFile::ParseLegacyItemLine(QString(128, u'A') + QStringLiteral(",100")), nullptr);
    // The limit is inclusive: 127 characters still make an item.
    EXPECT_NE(BasketFile::ParseLegacyItemLine(QString(127, u'A') + QStringLiteral(",100")), nullptr);
}

TEST(BasketFileTest, WholeFiles)
{
    using R = BasketFile::ReadResult;
    // The header and symbols are compared only where the result is Read; for the other results the
    // basket must be null.
    struct Case {
        const char* name;
        QStringList lines;
        R result;
        bool converted;
        const char* header; // IndexType|IndexSymbol
        QStringList symbols;
    };
    // A header may stand on any line, and a file without one still gives a basket with empty
    // header fields. Whether an unreadable line is fatal depends on what came before it: "hello"
    // after a header is skipped, but after items alone it makes the whole file Malformed. One
    // older line among records is enough to set the converted flag.
    const Case cases[] = {
        {"empty", {}, R::Empty, false, "", {}},
        {"header and items",
         {"10=Price Weighted~11=SPY~12=1.00~13=100~14=1.00~", "1=IBM~2=BUY~8=100~", "1=MSFT~8=200~"},
         R::Read,
         false,
         "Price Weighted|SPY",
         {"IBM", "MSFT"}},
        {"items only", {"1=IBM~8=100~", "1=GE~8=5~"}, R::Read, false, "|", {"IBM", "GE"}},
        {"a header after the first line", {"1=IBM~8=100~", "10=<None>~11=DIA~"}, R::Read, false, "<None>|DIA", {"IBM"}},
        {"header only", {"11=SPY~"}, R::Read, false, "|SPY", {}},
        {"an older line converts", {"IBM,100,NSDQ,25.5"}, R::Read, true, "|", {"IBM"}},
        {"records and older lines", {"1=IBM~8=100~", "GE,5"}, R::Read, true, "|", {"IBM", "GE"}},
        {"an unreadable line before any header", {"1=IBM~8=100~", "hello"}, R::Malformed, false, "", {}},
        {"an unreadable line after the header is passed over",
         {"11=SPY~", "hello", "1=IBM~8=1~"},
         R::Read,
         false,
         "|SPY",
         {"IBM"}},
        // A header line that an older line would also read is the header and nothing else.
        {"the header is no older line", {"10=Eql,100~"}, R::Read, false, "Eql,100|", {}},
        {"a row record with a header tag is both", {"1=IBM~8=100~11=SPY~"}, R::Read, false, "|SPY", {"IBM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BasketFile::CRead read = BasketFile::ReadLines(c.lines);
        ASSERT_EQ(read.result, c.result);
        EXPECT_EQ(read.converted, c.converted);
        if (read.result != R::Read) {
            // No partial basket is handed out: the item read before "hello" is dropped with the
            // rest.
            EXPECT_EQ(read.basket, nullptr);
            continue;
        }
        ASSERT_NE(read.basket, nullptr);
        EXPECT_EQ(read.basket->IndexType + u'|' + read.basket->IndexSymbol, QString::fromUtf8(c.header));
        QStringList symbols;
        for (const auto& item : read.basket->Items)
            symbols.append(item->Symbol);
        EXPECT_EQ(symbols, c.symbols);
    }
}

TEST(BasketFileTest, WrittenLinesReadBackAsWritten)
{
    CTemplate basket;
    basket.IndexType = "Price Weighted";
    basket.IndexSymbol = "SPY";
    basket.Multiplier = "1.00";
    basket.Delta = "100";
    basket.IndexDivisor = "1.00";
    // The path and the temporary flag do not appear in the written lines. They are set so that
    // Clear, further down, has something to empty.
    basket.Path = "Baskets/Tech.txt";
    basket.IsTemporary = true;
    // The basket owns its rows through unique pointers, so each row is built first and then moved
    // in.
    auto add = [&](const char* sym, const char* side, const char* qty, const char* price) {
        auto item = std::make_unique<CTemplateItem>();
        item->Symbol = sym;
        item->Side = side;
        item->Quantity = qty;
        item->Price = price;
        basket.Items.push_back(std::move(item));
    };
    add("IBM", "BUY", "100", "");
    add("MSFT", "SELL", "200", "L+1%");
    basket.Items.push_back(std::make_unique<CTemplateItem>()); // an empty row writes no line
    const QStringList lines = BasketFile::Lines(basket);
    // Empty fields write no tag, so IBM has no 6, and the percent sign of MSFT's price goes out as
    // "#".
    EXPECT_EQ(lines, (QStringList{"10=Price Weighted~11=SPY~12=1.00~13=100~14=1.00~", "1=IBM~2=BUY~8=100~",
                                  "1=MSFT~2=SELL~6=L+1#~8=200~"}));
    const BasketFile::CRead read = BasketFile::ReadLines(lines);
    ASSERT_EQ(read.result, BasketFile::ReadResult::Read);
    // Writing the basket that was read must give the same lines, which catches a field lost in
    // either direction.
    EXPECT_EQ(BasketFile::Lines(*read.basket), lines);
    EXPECT_EQ(read.basket->Items[1]->Price, "L+1%");

    // Through the file's bytes: UTF-16 with a mark and CR LF, read back by the data-file reader.
    const QByteArray bytes = DataFile::EncodeLines(lines);
    // The decoder is given the basket files' own line limit.
    EXPECT_EQ(DataFile::DecodeLines(bytes, BasketFile::MaxLine), lines);

    // A copy is deep; Clear empties everything, the temporary flag too.
    CTemplate copy(basket);
    // The copy has three rows, as the empty row is copied even though it writes no line. The size
    // is asserted first because the next check indexes the rows.
    ASSERT_EQ(copy.Items.size(), 3u);
    EXPECT_NE(copy.Items[0].get(), basket.Items[0].get());
    copy.Clear();
    EXPECT_TRUE(copy.Items.empty() && copy.Path.isEmpty() && copy.IndexType.isEmpty() && !copy.IsTemporary);

    CTemplate plain;
    // The row is copied, so the first basket keeps its own. With every header field empty the
    // header line is left out altogether, not written blank.
    plain.Items.push_back(std::make_unique<CTemplateItem>(*basket.Items[0]));
    EXPECT_EQ(BasketFile::Lines(plain), QStringList{"1=IBM~2=BUY~8=100~"}); // no header line
}

TEST(BasketFileTest, ExportLines)
{
    CTemplate basket;
    // The three destinations are the cases that matter: an empty one and <Default> both leave the
    // third column out, and only a named one is exported.
    const char* rows[][3] = {{"IBM", "100", ""}, {"MSFT", "200", "<Default>"}, {"GE", "5", "NSDQ"}};
    for (const auto& row : rows) {
        auto item = std::make_unique<CTemplateItem>();
        item->Symbol = row[0];
        item->Quantity = row[1];
        item->Destination = row[2];
        basket.Items.push_back(std::move(item));
    }
    EXPECT_EQ(BasketFile::ExportLines(basket), (QStringList{"IBM,100", "MSFT,200", "GE,5,NSDQ"}));
}

TEST(BasketFileTest, FileNames)
{
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
    };
    // The extension starts at the first "." of the last path part, so My.Basket.csv splits into My
    // and .Basket.csv. Dots in folder names do not count, and both "/" and "\" separate folders.
    const Case cases[] = {
        {"Baskets/Tech.txt", "Tech", ".txt"},
        {"My.Basket.csv", "My", ".Basket.csv"},
        {"/home/t/old.txt.d/Tech.csv", "Tech", ".csv"},
        {"C:\\Baskets\\Tech.txt", "Tech", ".txt"},
        {"Baskets/Tech", "Tech", ""}, // no "." : the whole name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const BasketFile::CFileName name = BasketFile::SplitFileName(QString::fromUtf8(c.path));
        EXPECT_EQ(name.name, QString::fromUtf8(c.name));
        EXPECT_EQ(name.extension, QString::fromUtf8(c.extension));
    }
    EXPECT_EQ(BasketFile::DefaultPath("Tech"), "Baskets/Tech.txt");
    const QStringList taken{"Basket1", "Basket2", "Basket4"};
    // The callback says whether a name is taken. Numbers are tried from the low end, so the gap at
    // 3 is filled rather than going on to 5.
    EXPECT_EQ(BasketFile::MakeUniqueName([&](const QString& n) { return taken.contains(n); }), "Basket3");
}

TEST(BasketFileTest, RoundToLot)
{
    struct Case {
        double quantity;
        int lot;
        int rounded;
    };
    // Halves go up, not to even: 250 is 2.5 lots and becomes 300, while 149.9 is 1.499 lots and
    // becomes 100. Zero and negative lots both mean whole shares. A quantity too large for an int
    // is held at 2147483647, which is not a multiple of the lot.
    const Case cases[] = {
        {99.6, 100, 100}, // below 100 shares the lot is 1
        {149.9, 100, 100}, {150, 100, 200},   {250, 100, 300},         {99.4, 100, 99},
        {1234, 1, 1234},   {1234.5, 1, 1235}, {120, 0, 120}, // no lot set: whole shares
        {120, -5, 120},    {0, 100, 0},       {1e12, 100, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BasketFile::RoundToLot(c.quantity, c.lot), c.rounded) << c.quantity << " lot " << c.lot;
}

} // namespace

namespace {

TEST(BasketFileTest, DroppedText)
{
    struct Case {
        const char* name;
        QString text;
        size_t items;
    };
    // Each of the 6000 lines is a valid row on its own, so the count that comes back is the cap
    // and not the number of readable lines.
    QString many;
    for (int i = 0; i < 6000; ++i)
        many += QStringLiteral("A%1,1\n").arg(i % 10);
    // CR, LF and CR LF all end a line, and empty lines between them give no item. Text that is no
    // row is skipped without stopping the lines after it.
    const Case cases[] = {
        {"two lines", "IBM,100\nMSFT,200", 2},
        {"runs of line ends and lines that are no row", "IBM,100\r\n\r\nnot a row\rGE,5\r\n", 2},
        {"nothing", "", 0},
        {"lines are capped", many, size_t(BasketFile::MaxDropLines)},
        {"one oversized line", QString(40000, u'A') + QStringLiteral(",1"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BasketFile::ParseDroppedText(c.text).size(), c.items);
    }
    const auto two = BasketFile::ParseDroppedText(u"IBM,100\nMSFT,200");
    // The rows keep the order of the dropped text.
    EXPECT_EQ(two[1]->Symbol, "MSFT");
    EXPECT_EQ(two[1]->Quantity, "200");
}

TEST(BasketFileTest, BasketFigures)
{
    CTemplate basket;
    basket.IndexType = "<None>";
    basket.Multiplier = "2";
    basket.Delta = "50";
    // The three quantities are a number, the pane's default and a text that is no number.
    const char* rows[][2] = {{"IBM", "150"}, {"MSFT", "<Default>"}, {"GE", "abc"}};
    for (const auto& row : rows) {
        auto item = std::make_unique<CTemplateItem>();
        item->Symbol = row[0];
        item->Quantity = row[1];
        basket.Items.push_back(std::move(item));
    }
    BasketFile::CRecalcInputs in;
    in.paneMult = "1";
    in.paneDelta = "300";
    in.paneQty = "99.6";
    in.lot = 100;
    // The quotes cover a full set of prices for IBM, a quote with zero prices for MSFT and no
    // quote at all for GE.
    in.quote = [](const QString& sym) {
        if (sym == u"IBM") return BasketFile::CQuoteFigures{true, 10, 9.9, 10.1};
        if (sym == u"MSFT") return BasketFile::CQuoteFigures{true, 0, 0, 0};
        return BasketFile::CQuoteFigures{};
    };
    BasketFile::RecalcBasket(basket, in);
    // The <None> choice is turned into an empty index type, and the divisor that was left empty
    // becomes 1.00.
    EXPECT_EQ(basket.IndexType, "");
    EXPECT_EQ(basket.IndexDivisor, "1.00");
    EXPECT_EQ(basket.Items[0]->OrderQty, 200); // 150 x 2 x 50% = 150, to the lot of 100
    EXPECT_EQ(basket.Items[1]->OrderQty, 100); // the pane's 99.6: whole shares below 100
    EXPECT_EQ(basket.Items[2]->OrderQty, 0);   // not a number
    // GE counts as an issue although its order quantity is 0.
    EXPECT_EQ(basket.IssueCount, 3);
    EXPECT_EQ(basket.TotalQty, 300);
    // The base quantity is taken before multiplier, delta and rounding: 150 + 99.6, with nothing
    // for GE.
    EXPECT_DOUBLE_EQ(basket.BaseQty, 249.6);
    // Values use the rounded order quantity: 200 x 10 for the last price, and 200 at 9.9 and 10.1
    // for bid and ask. MSFT adds nothing at a price of 0.
    EXPECT_DOUBLE_EQ(basket.ValueLast, 2000);
    EXPECT_DOUBLE_EQ(basket.ValueBid, 1980);
    EXPECT_DOUBLE_EQ(basket.ValueAsk, 2020);
    EXPECT_TRUE(basket.QuoteMissing);

    // The selected basket takes the pane's Mult and Delta.
    in.selected = true;
    // A second run starts again from the quantity texts, so its figures replace the earlier ones
    // and do not build on them.
    BasketFile::RecalcBasket(basket, in);
    EXPECT_EQ(basket.Items[0]->OrderQty, 500); // 150 x 1 x 300% = 450: halves round up
    // 99.6 x 1 x 300% is above 100 shares, so the lot of 100 now applies, which it did not in the
    // first run.
    EXPECT_EQ(basket.Items[1]->OrderQty, 300); // 298.8
}

} // namespace
