// Symbols between server and display form, and what a symbol says about its market.
#include <gtest/gtest.h>

#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platform/Resources.h"
#include "protocol/marketinfo/SymbolMsgs.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the home market, the feature words and
// the currency codes set on g in one test do not reach the next.
class SymbolHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
    // The market is given without its dot: Home("TO") stands for the suffix .TO.
    void Home(const char* market) { g.m_homeMarket = QString::fromLatin1(market); }
    // Bit 14 of word 2 is the international-markets right. The whole word is replaced, so any
    // other bit of it is lost with either argument.
    void Intl(bool on) { g.m_stationCfg.m_features[2] = on ? (1u << 14) : 0; }
    CGlobal g;
};

TEST_F(SymbolHelpersTest, ServerAndDisplayForms)
{
    // server and display are both expected from the same symbol. With home TO, a plain ABC gains
    // .TO for the server and .US for display, while .US is dropped for the server and .TO for
    // display. An empty home leaves the symbols as they are.
    struct Case {
        const char* home;
        const char* symbol;
        const char* server;
        const char* display;
    } cases[] = {
        {"", "ABC", "ABC", "ABC"},
        {"", "IBM.US", "IBM.US", "IBM.US"},
        {"", "ABC.TO", "ABC.TO", "ABC.TO"},
        {"TO", "ABC", "ABC.TO", "ABC.US"},
        {"TO", "IBM.US", "IBM", "IBM.US"},
        {"TO", "ABC.TO", "ABC.TO", "ABC"},
        {"TO", "ABC.LN", "ABC.LN", "ABC.LN"},
        {"TO", "ABC.ln", "ABC.ln.TO", "ABC.ln.US"}, // lower case is no market suffix
        {"TO", "", "", ""},
        {"TO", "BRK.B.US", "BRK", "BRK.B.US"},
    };
    for (const Case& c : cases) {
        Home(c.home);
        // Both conversions start from this one string; the display form is not made from the
        // server form.
        const QString s = QString::fromLatin1(c.symbol);
        EXPECT_EQ(g.ToServerSymbol(s), QLatin1String(c.server)) << c.home << " " << c.symbol;
        EXPECT_EQ(g.ToDisplaySymbol(s), QLatin1String(c.display)) << c.home << " " << c.symbol;
    }
}

// The second argument says whether the symbol is first brought to server form. With false the text
// is judged as it stands, so the home market plays no part.
TEST_F(SymbolHelpersTest, MarketSuffixTests)
{
    EXPECT_TRUE(g.HasMarketSuffix("ABC.LN", false));
    EXPECT_FALSE(g.HasMarketSuffix("ABC.ln", false));
    EXPECT_FALSE(g.HasMarketSuffix(".LN", false)); // needs four characters
    EXPECT_TRUE(g.IsHongKongSymbol(".HK", false));  // three characters are compared whole
    EXPECT_TRUE(g.IsCanadianSymbol("X.TV", false));
    EXPECT_TRUE(g.IsChinaSymbol("600000.SH", false));
    EXPECT_TRUE(g.IsHongKongOrChinaSymbol("1.SZ", false));
    EXPECT_TRUE(g.IsHongKongOrJapanSymbol("7203.JP", false));
    EXPECT_FALSE(g.IsHongKongOrJapanSymbol("7203.JPX", false));
    Home("TO");
    EXPECT_TRUE(g.IsCanadianSymbol("ABC", true)); // ABC.TO in server form
    // Without the conversion a plain symbol carries no suffix to compare, even though the home
    // market is TO.
    EXPECT_FALSE(g.IsCanadianSymbol("ABC", false));
    EXPECT_TRUE(g.HasMarketSuffix("ABC", true));
}

TEST_F(SymbolHelpersTest, MarketCodesAndNames)
{
    // -1 means that markets are not told apart at all, which differs from 0, the code for US
    // symbols once the right is granted.
    EXPECT_EQ(g.GetSymbolMarket("ABC.TO"), -1); // without the international-markets right
    Intl(true);
    const std::pair<const char*, int> cases[] = {
        {"IBM", 0},    {"ABC.TO", 1}, {"ABC.TV", 1}, {"ABC.LN", 2}, {"ABC.BR", 3}, {"ABC.JP", 4},
        {"ABC.AX", 5}, {"ABC.HK", 6}, {"ABC.SH", 7}, {"ABC.SZ", 7}, {"ABC.MC", 8}, {"ABC.ln", 0},
    };
    // Several suffixes can share a code: .TO and .TV both give 1, .SH and .SZ both give 7.
    // Lower-case .ln is not taken as a market, so that symbol falls back to 0.
    for (const auto& [symbol, market] : cases)
        EXPECT_EQ(g.GetSymbolMarket(QString::fromLatin1(symbol)), market) << symbol;
    EXPECT_EQ(CGlobal::GetMarketName(0), "US");
    EXPECT_EQ(CGlobal::GetMarketName(3), "Latin America");
    EXPECT_EQ(CGlobal::GetMarketName(6), "Hong Kong");
    EXPECT_EQ(CGlobal::GetMarketName(8), "Russia");
    // 8 is the last code with a name; numbers beyond either end give an empty text.
    EXPECT_EQ(CGlobal::GetMarketName(9), "");
    EXPECT_EQ(CGlobal::GetMarketName(-1), "");
}

TEST_F(SymbolHelpersTest, FuturesByShapeUntilTheListArrives)
{
    // While the list is empty the shape decides: a root, a month letter and a year. ESZ0 passes,
    // ESA0 fails because A is no contract month, Z0 has no root left and ESZ has no year. Text
    // from @ on does not disturb the match.
    const std::pair<const char*, bool> shapes[] = {
        {"ESZ0", true},      {"ESZ0@CME", true}, {"ESZ10.LN", true}, {"ESA0", false},
        {"Z0", false},       {"ESZ", false},     {"IBM", false},      {"ESZ1X.LN", false},
    };
    for (const auto& [symbol, futures] : shapes)
        EXPECT_EQ(g.IsFuturesSymbol(QString::fromLatin1(symbol), false), futures) << symbol;

    // With the list loaded only its symbols are futures.
    g.GetCache().m_futuresYears.emplace(QStringLiteral("ESH1"), QStringLiteral("21"));
    // ESZ0 was accepted by its shape above; now that the map holds an entry, being absent from it
    // is enough for a refusal.
    EXPECT_FALSE(g.IsFuturesSymbol("ESZ0", false));
    // The key in the map is ESH1, so the part from @ on must be dropped before the lookup.
    EXPECT_TRUE(g.IsFuturesSymbol("ESH1@X", false));
    // An empty map puts the shape rule back in force.
    g.GetCache().m_futuresYears.clear();
}

TEST_F(SymbolHelpersTest, FuturesRootsSpreadsAndMonths)
{
    EXPECT_TRUE(IsFuturesSpreadSymbol("ESZ10H11"));
    EXPECT_TRUE(IsFuturesSpreadSymbol("ESZ10H11.LN"));
    // Both halves need a two-digit year: H11 passes and H1 does not. In the next line there is no
    // root in front of the first month.
    EXPECT_FALSE(IsFuturesSpreadSymbol("ESZ10H1"));
    EXPECT_FALSE(IsFuturesSpreadSymbol("Z10H11"));

    // A symbol that is no future gives false and comes back whole as its own root, so callers get
    // a usable text either way.
    const std::tuple<const char*, bool, const char*> roots[] = {
        {"ESZ10H11", false, "ESZ10H11"}, // by shape a spread is no futures symbol
        {"ESZ0", true, "ES"},
        {"ESZ10.LN", true, "ES.LN"}, // with a suffix the year has two digits
        {"IBM", false, "IBM"},
        {"IBM.LN", false, "IBM.LN"},
    };
    for (const auto& [symbol, ok, root] : roots) {
        QString r;
        EXPECT_EQ(g.GetFuturesRoot(QString::fromLatin1(symbol), r), ok) << symbol;
        EXPECT_EQ(r, QLatin1String(root)) << symbol;
    }
    // Listed, a spread's root is the part before its two contract months.
    g.GetCache().m_futuresYears.emplace(QStringLiteral("ESZ10H11"), QStringLiteral("10"));
    QString r;
    // The same symbol failed by shape in the table above. Now that it is listed, Z10 and H11 are
    // cut off the end, which leaves ES.
    EXPECT_TRUE(g.GetFuturesRoot("ESZ10H11", r));
    EXPECT_EQ(r, "ES");
    g.GetCache().m_futuresYears.clear();

    // A lower-case month letter is accepted, and a letter that is no contract month gives question
    // marks instead of an empty text.
    EXPECT_EQ(CGlobal::GetFuturesMonthName(u'f'), "Jan");
    EXPECT_EQ(CGlobal::GetFuturesMonthName(u'Z'), "Dec");
    EXPECT_EQ(CGlobal::GetFuturesMonthName(u'A'), "???");
}

TEST_F(SymbolHelpersTest, ForexPairsNeedKnownCurrencies)
{
    // Both sides of the slash are looked up here, so EUR/JPY fails only because JPY is not in this
    // set.
    g.m_currencyCodes = {QStringLiteral("EUR"), QStringLiteral("USD")};
    EXPECT_TRUE(g.IsForexPair("EUR/USD", false));
    EXPECT_TRUE(g.IsForexPair("EUR/USD@IDEAL", false));
    EXPECT_FALSE(g.IsForexPair("EURUSD", false));
    EXPECT_FALSE(g.IsForexPair("EUR/JPY", false));
    EXPECT_FALSE(g.IsForexPair("EUR-USD", false));
}

TEST_F(SymbolHelpersTest, ShareClasses)
{
    // The columns are the symbol, whether a class was found, the root and the class. A market
    // suffix stays with the root, so BRK.B.LN splits into BRK.LN and B. Without a class the root
    // is the whole symbol and the class is *.
    const std::tuple<const char*, bool, const char*, const char*> splits[] = {
        {"BRK.B", true, "BRK", "B"},      {"BRK.B.LN", true, "BRK.LN", "B"}, {"IBM", false, "IBM", "*"},
        {"=ABC.B", false, "=ABC.B", "*"}, {"ABC.LN", false, "ABC.LN", "*"},  {".B", false, ".B", "*"},
    };
    for (const auto& [symbol, ok, root, cls] : splits) {
        QString r, c;
        EXPECT_EQ(CGlobal::SplitShareClass(QString::fromLatin1(symbol), r, c), ok) << symbol;
        EXPECT_EQ(r, QLatin1String(root)) << symbol;
        EXPECT_EQ(c, QLatin1String(cls)) << symbol;
    }
    EXPECT_EQ(CGlobal::JoinShareClass("BRK", u'B', false), "BRK.B");
    // The class goes in front of the market suffix, which makes this the reverse of the BRK.B.LN
    // split above.
    EXPECT_EQ(CGlobal::JoinShareClass("BRK.LN", u'B', false), "BRK.B.LN");
    EXPECT_EQ(CGlobal::JoinShareClass("BRK", u'*', false), "BRK");
    // The last argument decides whether * is written out. A null character adds nothing even when
    // it is true.
    EXPECT_EQ(CGlobal::JoinShareClass("BRK", u'*', true), "BRK.*");
    EXPECT_EQ(CGlobal::JoinShareClass("BRK", QChar(), true), "BRK");
    EXPECT_EQ(CGlobal::JoinShareClass("", u'B', true), "");
}

} // namespace
