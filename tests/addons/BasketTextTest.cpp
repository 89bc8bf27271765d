// Basket text files: the cut of an import line, the export bytes, the proposed file name, and the
// import into the database (defaults, invalid destinations, prices, refusals, the round trip).
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "addons/common/basketdb/BasketDb.h"
#include "addons/common/basketdb/BasketLegacy.h"
#include "addons/common/basketdb/BasketText.h"

namespace {

// Fields are cut at commas and nothing else is touched: blanks and letter case stay for the caller
// to deal with. Fields the line lacks are empty, and whatever follows the fourth is dropped.
TEST(BasketTextTest, LinesCutIntoFourFields)
{
    struct Case {
        const char* line;
        const char *symbol, *quantity, *destination, *price;
    } cases[] = {
        {"IBM,100,NYSE", "IBM", "100", "NYSE", ""},
        {"IBM,100", "IBM", "100", "", ""},
        {"IBM,100,,25.50", "IBM", "100", "", "25.50"},
        {"IBM,100,NYSE,25.50,junk,more", "IBM", "100", "NYSE", "25.50"},
        {" IBM , 1.5 ,nyse", " IBM ", " 1.5 ", "nyse", ""},
        {"", "", "", "", ""},
        {",,,", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const BasketText::ImportLine f = BasketText::ParseLine(QString::fromLatin1(c.line));
        EXPECT_EQ(f.symbol, QLatin1String(c.symbol)) << c.line;
        EXPECT_EQ(f.quantity, QLatin1String(c.quantity)) << c.line;
        EXPECT_EQ(f.destination, QLatin1String(c.destination)) << c.line;
        EXPECT_EQ(f.price, QLatin1String(c.price)) << c.line;
    }
}

// The last row gets its line end like the others, and no rows give no bytes at all.
TEST(BasketTextTest, ExportEndsEveryLineWithCrLf)
{
    EXPECT_EQ(BasketText::ExportBytes({}), QByteArray());
    EXPECT_EQ(BasketText::ExportBytes({{"IBM", "100", "NYSE"}, {"MSFT", "1.5", "INET"}, {"AAPL", "50", "ARCA"}}),
              QByteArray("IBM,100,NYSE\r\nMSFT,1.5,INET\r\nAAPL,50,ARCA\r\n"));
}

// Blanks, slashes, backslashes and colons are taken out, while dots and underscores stay:
// "../../etc/x" keeps its four dots and becomes "....etcx.txt". A name of just ".." counts as
// empty and gives ".txt". Each result must also pass IsPlainFileName.
TEST(BasketTextTest, ProposedNameIsAPlainFileName)
{
    struct Case {
        const char *basket, *file;
    } cases[] = {
        {"My Basket 1", "MyBasket1.txt"},
        {"Tech_Q1", "Tech_Q1.txt"},
        {"../../etc/x", "....etcx.txt"},
        {"a\\b:c", "abc.txt"},
        {"..", ".txt"},
        {"", ".txt"},
        {"Q1. Tech", "Q1.Tech.txt"},
    };
    for (const Case& c : cases) {
        const QString name = BasketText::ProposedFileName(QString::fromLatin1(c.basket));
        EXPECT_EQ(name, QLatin1String(c.file)) << c.basket;
        EXPECT_TRUE(BasketLegacy::IsPlainFileName(name)) << c.basket;
    }
}

// The length of the symbol decides: three characters take the first destination, four the second.
// "IB " has three with its blank and goes to NYSE, " IBM" has four and goes to ARCA.
TEST(BasketTextTest, DefaultDestinationCountsBlanks)
{
    EXPECT_EQ(BasketText::DefaultDestination("IBM", "NYSE", "ARCA"), QStringLiteral("NYSE"));
    EXPECT_EQ(BasketText::DefaultDestination("MSFT", "NYSE", "ARCA"), QStringLiteral("ARCA"));
    EXPECT_EQ(BasketText::DefaultDestination("IB ", "NYSE", "ARCA"), QStringLiteral("NYSE"));
    EXPECT_EQ(BasketText::DefaultDestination(" IBM", "NYSE", "ARCA"), QStringLiteral("ARCA"));
}

// Every test starts on a new database that knows three destinations. An import checks its lines
// against these, so they have to be stored before it.
class BasketImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.Start(dir.path()).ok);
        ASSERT_TRUE(db.StoreDestinations({"ARCA", "INET", "NYSE"}));
    }
    // Puts each stock into one string, such as "IBM|100|NYSE", in the order the database returns
    // them, so a comparison checks the order of the lines too.
    QStringList Stocks(qint32 basket)
    {
        QStringList out;
        for (const CBasketStock& s : db.BasketStocks(basket))
            out.append(s.symbol + QLatin1Char('|') + QString::number(s.quantity) + QLatin1Char('|') + s.destination);
        return out;
    }
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first, while its directory still exists.
    CBasketDb db;
};

TEST_F(BasketImportTest, ImportsLinesWithDefaultsAndPrices)
{
    // The first line has no destination field and the third an empty one; both take a default by
    // symbol length, NYSE for IBM and ARCA for AAPL. The last line has no line end and still
    // counts.
    const CBasketImport r = db.ImportBasket(
        "Tech", "T", BasketLegacy::Lines("IBM,100\r\nMSFT,200,INET\r\nAAPL,50,,187.25"), "NYSE", "ARCA");
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.invalidDestinations.isEmpty());
    EXPECT_EQ(Stocks(r.basketNum), (QStringList{"IBM|100|NYSE", "MSFT|200|INET", "AAPL|50|ARCA"}));
    const QList<QPair<QString, QString>> prices{{"AAPL", "187.25"}};
    // Only lines that carried a price are listed.
    EXPECT_EQ(db.ImportPrices(r.basketNum), prices);
    // Starts as true so that a query finding no row, which never runs the callback, fails the
    // test. It turns false only for intOnButton 0 together with chType "B".
    bool onButton = true;
    db.Query("SELECT intOnButton, chType FROM tblBaskets WHERE intBasketNum = ?", {r.basketNum},
             [&](const QSqlQuery& q) { onButton = q.value(0).toInt() != 0 || q.value(1).toString() != "B"; });
    EXPECT_FALSE(onButton);
}

// An unknown destination does not refuse the import: the stock is stored with it as written and
// the name is reported. The comparison minds case, so "nyse" is invalid beside the stored NYSE.
// XYZ stands on two lines and is reported twice; the empty line is skipped.
TEST_F(BasketImportTest, ListsInvalidDestinationsOncePerLine)
{
    const CBasketImport r =
        db.ImportBasket("B", "B", {"IBM,1,nyse", "GE,2,XYZ", "F,3,XYZ", "", "T,1.5,<none>"}, "<none>", "ARCA");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.invalidDestinations, (QStringList{"nyse", "XYZ", "XYZ", "<none>"}));
    EXPECT_EQ(Stocks(r.basketNum), (QStringList{"IBM|1|nyse", "GE|2|XYZ", "F|3|XYZ", "T|1.5|<none>"}));
}

// IBM stands on two lines. The later price, 11, replaces 10, but IBM keeps its first place ahead
// of GE.
TEST_F(BasketImportTest, LastPriceOfASymbolWins)
{
    const CBasketImport r = db.ImportBasket("P", "P", {"IBM,1,,10", "IBM,2,,11", "GE,1,,5"}, "NYSE", "ARCA");
    ASSERT_TRUE(r.ok);
    const QList<QPair<QString, QString>> prices{{"IBM", "11"}, {"GE", "5"}};
    EXPECT_EQ(db.ImportPrices(r.basketNum), prices);
}

TEST_F(BasketImportTest, RefusalsStoreNothing)
{
    ASSERT_TRUE(db.ImportBasket("Tech", "T", {"IBM,1"}, "NYSE", "ARCA").ok);
    // "TECH" clashes with the stored "Tech" because names are compared without case. The others
    // fail on a quantity that is no number, an empty quantity and a symbol of eleven characters.
    // Two of them begin with a good GE line, which must not be stored either. The captions differ
    // in their final full stop, so they are compared exactly.
    struct Case {
        const char* name;
        QStringList lines;
        const char* caption;
    } cases[] = {
        {"TECH", {"GE,1"}, "Error loading basket."},
        {"Other", {"GE,1", "F,abc"}, "Basket Import Error"},
        {"Other", {"GE,"}, "Basket Import Error"},
        {"Other", {"GE,1", QString(11, 'X') + ",1"}, "Basket Import Error."},
    };
    for (const Case& c : cases) {
        const CBasketImport r = db.ImportBasket(c.name, "X", c.lines, "NYSE", "ARCA");
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.caption, QLatin1String(c.caption)) << c.name;
        EXPECT_FALSE(r.message.isEmpty());
    }
    // The one basket is the "Tech" imported at the start, and -1 is the number of a name not in
    // the database.
    EXPECT_EQ(db.Baskets().size(), 1u);
    EXPECT_EQ(db.BasketNumber("Other"), -1);
    // The same button name as another basket's is fine.
    EXPECT_TRUE(db.ImportBasket("Tech 2", "T", {"GE,1"}, "NYSE", "ARCA").ok);
}

TEST_F(BasketImportTest, ExportThenImportGivesTheSameBasket)
{
    const CBasketImport first = db.ImportBasket("A", "A", {"IBM,100,NYSE", "MSFT,1.5,INET", "QQQQ,7"}, "NYSE", "ARCA");
    ASSERT_TRUE(first.ok);
    std::vector<BasketText::ExportRow> rows;
    for (const CBasketStock& s : db.BasketStocks(first.basketNum))
        rows.push_back({s.symbol, QString::number(s.quantity), s.destination});
    // Both defaults are NYSE here, while QQQQ got ARCA by default in the first import. ARCA can
    // therefore come back only from the exported text.
    const CBasketImport second =
        db.ImportBasket("B", "B", BasketLegacy::Lines(BasketText::ExportBytes(rows)), "NYSE", "NYSE");
    ASSERT_TRUE(second.ok);
    EXPECT_TRUE(second.invalidDestinations.isEmpty());
    EXPECT_EQ(Stocks(second.basketNum), Stocks(first.basketNum));
}

} // namespace
