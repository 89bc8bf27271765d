// The spread monitor's rules without a window: the leg record's two forms, the type rules, the
// templates over a small chain, the spread key, the implied prices and the stored lists.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "core/cache/QuoteInfo.h"
#include "core/trading/SwRow.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/options/spreadmonitor/LegInfo.h"
#include "windows/options/spreadmonitor/SpreadList.h"
#include "windows/options/spreadmonitor/SpreadOrder.h"
#include "windows/options/spreadmonitor/SpreadRules.h"
#include "windows/options/spreadmonitor/SpreadTemplates.h"
#include "SpreadTestChain.h"

using namespace SpreadTypes;

namespace {

// Quote records by symbol, kept for the test's life.
struct SrQuotes {
    // Adds one option record with a symbol such as "XYZ 250117C100": maturity.mid(2) drops the
    // century and the strike prints without trailing zeros. root changes only the symbol, since
    // m_Underlying stays XYZ. shares goes into m_Aux4, which the price tests use as the contract
    // size.
    CQuoteItem& Option(const QString& maturity, char putCall, double strike, double bid = 0, double ask = 0,
                       int shares = 100, const QString& root = QStringLiteral("XYZ"))
    {
        CQuoteItem& q = records.emplace_back();
        q.m_Instrument = 'O';
        q.m_Symbol = QStringLiteral("%1 %2%3%4").arg(root, maturity.mid(2), QChar(putCall)).arg(strike);
        q.m_Underlying = QStringLiteral("XYZ");
        q.m_Maturity = maturity;
        q.m_PutCall = putCall;
        q.m_StrikePrice = strike;
        q.m_BidPrice = bid;
        q.m_AskPrice = ask;
        q.m_Aux4 = shares;
        return q;
    }
    // A stock record sets no maturity, strike or contract size. A leg built on it counts as stock
    // only through the stock flag given to SrLeg.
    CQuoteItem& Stock(double bid, double ask)
    {
        CQuoteItem& q = records.emplace_back();
        q.m_Symbol = QStringLiteral("XYZ");
        q.m_BidPrice = bid;
        q.m_AskPrice = ask;
        return q;
    }
    // A deque, because the tests keep references and legs keep addresses while more records are
    // added; emplace_back on a deque never moves existing elements, which a growing vector would
    // do.
    std::deque<CQuoteItem> records;
};

// Builds one leg row as the rules see it, with the ratio as text. The leg holds only a pointer to
// the quote, so the SrQuotes object must outlive it. A null quote stands for a row whose contract
// has no quote, and on = false for a stock row that is present but switched off.
COcLegFacts SrLeg(const QString& side, const CQuoteItem* quote, int ratio = 1, bool stock = false, bool on = true)
{
    COcLegFacts leg;
    leg.side = side;
    leg.quote = quote;
    leg.ratioText = QString::number(ratio);
    leg.stock = stock;
    leg.switchedOn = on;
    return leg;
}

const QString& kJan = kSrJan;
const QString& kFeb = kSrFeb;

} // namespace

// ------------------------------------------------------------------------- leg record

TEST(SpreadLegInfo, FileRecordReadsWithAndWithoutItsLastSeparator)
{
    // The spread type is the last field, so chopping the final comma checks that the value before
    // it is still read when nothing closes it. Both texts must give the same record.
    const QString line = QStringLiteral("1,VERT,B,XYZ,A1,CBOE,DAY,(Ask),,,S,O,1,XYZ 250117C100,0,5,40913,");
    for (const QString& text : {line, line.chopped(1)}) {
        CLegInfo r;
        r.ParseFileRecord(text);
        EXPECT_EQ(r.m_nSpreadNo, 1);
        EXPECT_EQ(r.m_strName, QStringLiteral("VERT"));
        EXPECT_EQ(r.m_chSpreadSide, u'B');
        EXPECT_EQ(r.m_strPrice, QStringLiteral("(Ask)"));
        EXPECT_TRUE(r.m_strPriceType.isEmpty());
        EXPECT_EQ(r.m_chLegSide, u'S');
        EXPECT_EQ(r.m_chOpenClose, u'O');
        EXPECT_EQ(r.m_nRatio, 1);
        // The line holds the option symbol without its ".O" ending; reading adds it, so records in
        // memory carry one form whichever form was stored.
        EXPECT_EQ(r.m_strLegSymbol, QStringLiteral("XYZ 250117C100.O"));
        EXPECT_EQ(r.m_nStockLeg, 0);
        EXPECT_EQ(r.m_nQty, 5);
        EXPECT_EQ(r.m_nSpreadType, 40913);
    }
}

// Each line leaves out or zeroes something the reader must fill in. Quantity 0 or missing becomes
// 1. Type 0 becomes 40936 when the spread side is B and 40937 when it is S or absent, while a
// stored type such as 40908 is kept. A symbol that already ends in ".O" does not get a second one,
// and neither the bare stock symbol nor an empty one gets any.
TEST(SpreadLegInfo, DefaultsAndSymbolRepair)
{
    struct Case {
        const char* line;
        int qty, type;
        const char* symbol;
        // 0 means that the open/close field was empty; it is a null character, not the digit.
        char16_t openClose;
    } cases[] = {
        {"1,N,S,XYZ,A,D,DAY,1.00,,,B,,1,XYZ 250117C100.O,0,0,0,", 1, 40937, "XYZ 250117C100.O", 0},
        {"1,N,B,XYZ,A,D,DAY,1.00,,,B,C,1,XYZ,1,2,0,", 2, 40936, "XYZ", u'C'},
        {"1,N,B,XYZ,A,D,DAY,1.00,,,S,,100,XYZ,2,3,40908,", 3, 40908, "XYZ", 0},
        {"x,,,,", 1, 40937, "", 0},
    };
    for (const Case& c : cases) {
        CLegInfo r;
        r.ParseFileRecord(QString::fromLatin1(c.line));
        EXPECT_EQ(r.m_nQty, c.qty) << c.line;
        EXPECT_EQ(r.m_nSpreadType, c.type) << c.line;
        EXPECT_EQ(r.m_strLegSymbol, QString::fromLatin1(c.symbol)) << c.line;
        EXPECT_EQ(r.m_chOpenClose, c.openClose) << c.line;
    }
}

// Sets values that differ from the defaults in nearly every field, so a field that is dropped or
// swapped changes the text. The copy is compared by formatting it again, which covers all stored
// fields at once.
TEST(SpreadLegInfo, BothFormsRoundTrip)
{
    CLegInfo r;
    r.m_nSpreadNo = 3;
    r.m_chSpreadSide = u'S';
    r.m_nQty = 7;
    r.m_nSpreadType = 40924;
    r.m_strName = QStringLiteral("MY VERT");
    r.m_strUnder = QStringLiteral("XYZ");
    r.m_strAcct = QStringLiteral("A1");
    r.m_strDest = QStringLiteral("CBOE");
    r.m_strTif = QStringLiteral("DAY");
    r.m_strPrice = QStringLiteral("(Bid) + .05");
    r.m_strPriceType = QStringLiteral("STP LMT");
    r.m_strStpLmtPrice = QStringLiteral("-1.5");
    r.m_chLegSide = u'B';
    r.m_nRatio = 2;
    // The symbol already has its ".O" ending here and is written out unchanged, so writing and
    // reading again does not alter it.
    r.m_strLegSymbol = QStringLiteral("XYZ 250117P95.O");
    const QString file = r.FormatFileRecord();
    EXPECT_EQ(file,
              QStringLiteral("3,MY VERT,S,XYZ,A1,CBOE,DAY,(Bid) + .05,STP LMT,-1.5,B,,2,XYZ 250117P95.O,0,7,40924,"));
    CLegInfo back;
    back.ParseFileRecord(file);
    EXPECT_EQ(back.FormatFileRecord(), file);
    const QString setting = r.FormatSettingsRecord();
    // In the settings form the records follow one another in a single text, and the tilde marks
    // where each one ends.
    EXPECT_TRUE(setting.endsWith(QStringLiteral(",~")));
    CLegInfo fromSetting;
    fromSetting.ParseSettingsRecord(setting);
    EXPECT_EQ(fromSetting.FormatSettingsRecord(), setting);
    EXPECT_EQ(fromSetting.m_nSpreadNo, 0); // not in the setting form
    EXPECT_EQ(fromSetting.m_chSpreadSide, 0);
}

// Neither stored form escapes anything: a comma in a name would shift every later field by one,
// and a tilde would end the settings record early. Spaces do no harm.
TEST(SpreadLegInfo, TypedTextsThatCannotBeStored)
{
    EXPECT_TRUE(CLegInfo::IsStorableText(u"MY SPREAD"));
    EXPECT_FALSE(CLegInfo::IsStorableText(u"A,B"));
    EXPECT_FALSE(CLegInfo::IsStorableText(u"A~B"));
}

// ------------------------------------------------------------------------- types

TEST(SpreadTypesTest, NamesSidesLettersAndRatios)
{
    EXPECT_EQ(TypeName(40913), QStringLiteral("VERTICAL"));
    // 40903 is the number without a type behind it: its name and side are empty and its letter is
    // '?', rather than an error.
    EXPECT_EQ(TypeName(40903), QString());
    EXPECT_EQ(TypeSide(40902), Buy);
    EXPECT_EQ(TypeSide(40916), Sell);
    EXPECT_EQ(TypeSide(40937), Sell);
    EXPECT_EQ(TypeSide(40903), QString());
    EXPECT_EQ(TypeCode(40903), QChar(u'?'));
    EXPECT_EQ(TypeCode(40936), QChar(u'X'));
    // The buy vertical 40913 and the sell vertical 40924 share the letter K in spread keys.
    // Without that, the two sides of one position could not produce the same key.
    EXPECT_EQ(TypeCode(40924), QChar(u'K'));
    int ratios[13] = {};
    EXPECT_TRUE(TypeLegRatios(40923, ratios));
    // Entry 3 is the strangle's stock row, the same row number that the templates give it, and it
    // carries 100 shares.
    EXPECT_EQ(ratios[3], 100);
    EXPECT_FALSE(TypeLegRatios(40936, ratios));
    // A type without fixed ratios returns false but still writes the array: the 100 left from the
    // call before is reset to 1, so callers may use the entries either way.
    EXPECT_EQ(ratios[3], 1);
    // The total includes the stock row: 40923 has two options and a stock leg, while the plain
    // strangle 40912 has two options and no stock.
    EXPECT_EQ(MenuLegCounts(40923).total, 3);
    EXPECT_TRUE(MenuLegCounts(40923).stock);
    EXPECT_EQ(MenuLegCounts(40912).total, 2);
    EXPECT_FALSE(MenuLegCounts(40912).stock);
    // The first flag alone is enough for a custom spread. With only the second flag, 40919 is
    // allowed, but the vertical and the custom spread are answered with CoveredCallsOnly. With
    // neither, even the covered call 40908 is refused as NotEntitled.
    EXPECT_EQ(SendPermission(40913, false, true), Permission::CoveredCallsOnly);
    EXPECT_EQ(SendPermission(40919, false, true), Permission::Allowed);
    EXPECT_EQ(SendPermission(40936, false, true), Permission::CoveredCallsOnly);
    EXPECT_EQ(SendPermission(40908, false, false), Permission::NotEntitled);
    EXPECT_EQ(SendPermission(40936, true, false), Permission::Allowed);
}

// Checks each type against leg lists that fit and lists that differ from a fitting one in a single
// point, such as a side, a ratio, a month or the order of the rows.
TEST(SpreadTypesTest, ShapeRules)
{
    SrQuotes q;
    const CQuoteItem& c95 = q.Option(kJan, 'C', 95);
    const CQuoteItem& c100 = q.Option(kJan, 'C', 100);
    const CQuoteItem& c105 = q.Option(kJan, 'C', 105);
    const CQuoteItem& c110 = q.Option(kJan, 'C', 110);
    const CQuoteItem& p95 = q.Option(kJan, 'P', 95);
    const CQuoteItem& p100 = q.Option(kJan, 'P', 100);
    const CQuoteItem& p90 = q.Option(kJan, 'P', 90);
    // February records serve the types that span two expirations, and the butterfly whose last
    // wing lies in another month and is still accepted.
    const CQuoteItem& c100feb = q.Option(kFeb, 'C', 100);
    const CQuoteItem& c105feb = q.Option(kFeb, 'C', 105);
    const CQuoteItem& stock = q.Stock(100, 100.05);
    // A bought call vertical buys the lower strike (100) and sells the higher (105); a bought put
    // vertical does the reverse (100 and 95). A backspread must be exactly 1:2, so 1:3 fails. A
    // calendar needs two different months. The covered call fails once its stock is switched off,
    // but the collar still fits, and then the side of its stock row does not matter.
    struct Case {
        const char* name;
        int type;
        bool buy;
        // Row order counts, at least for the iron condor. A row with a null quote is passed over:
        // the vertical with an unquoted first row is judged by the two rows after it.
        std::vector<COcLegFacts> legs;
        bool fits;
    } cases[] = {
        {"buy call vertical", 40913, true, {SrLeg(Buy, &c100), SrLeg(Sell, &c105)}, true},
        {"buy put vertical", 40913, true, {SrLeg(Buy, &p100), SrLeg(Sell, &p95)}, true},
        {"vertical both bought", 40913, true, {SrLeg(Buy, &c100), SrLeg(Buy, &c105)}, false},
        {"vertical wrong way", 40913, true, {SrLeg(Buy, &c105), SrLeg(Sell, &c100)}, false},
        {"vertical unquoted first buy",
         40913,
         true,
         {SrLeg(Buy, nullptr), SrLeg(Buy, &c100), SrLeg(Sell, &c105)},
         true},
        {"backspread 1:2", 40904, true, {SrLeg(Sell, &c100, 1), SrLeg(Buy, &c105, 2)}, true},
        {"backspread 1:3", 40904, true, {SrLeg(Sell, &c100, 1), SrLeg(Buy, &c105, 3)}, false},
        {"butterfly", 40905, true, {SrLeg(Buy, &c95), SrLeg(Sell, &c100, 2), SrLeg(Buy, &c105)}, true},
        {"butterfly second wing other month",
         40905,
         true,
         {SrLeg(Buy, &c95), SrLeg(Sell, &c100, 2), SrLeg(Buy, &c105feb)},
         true},
        {"calendar", 40902, true, {SrLeg(Sell, &c100), SrLeg(Buy, &c100feb)}, true},
        {"calendar same month", 40902, true, {SrLeg(Sell, &c100), SrLeg(Buy, &c100)}, false},
        {"diagonal", 40909, true, {SrLeg(Buy, &c100), SrLeg(Sell, &c105feb)}, true},
        {"straddle", 40911, true, {SrLeg(Buy, &c100), SrLeg(Buy, &p100)}, true},
        {"strangle", 40912, true, {SrLeg(Buy, &c105), SrLeg(Buy, &p95)}, true},
        {"sell strangle with its stock",
         40923,
         false,
         {SrLeg(Sell, &c105), SrLeg(Sell, &p95), SrLeg(Buy, &stock, 100, true)},
         true},
        {"condor", 40907, true, {SrLeg(Buy, &c95), SrLeg(Sell, &c100), SrLeg(Sell, &c105), SrLeg(Buy, &c110)}, true},
        {"iron condor",
         40910,
         true,
         {SrLeg(Buy, &c100), SrLeg(Sell, &c105), SrLeg(Sell, &p100), SrLeg(Buy, &p95)},
         false},
        {"iron condor by rows",
         40910,
         true,
         {SrLeg(Buy, &p90), SrLeg(Sell, &p95), SrLeg(Sell, &c100), SrLeg(Buy, &c105)},
         false},
        {"iron condor call side first",
         40910,
         true,
         {SrLeg(Buy, &c95), SrLeg(Sell, &c100), SrLeg(Sell, &p100), SrLeg(Buy, &p95)},
         false},
        {"covered call", 40908, true, {SrLeg(Sell, &c105), SrLeg(Buy, &stock, 100, true)}, true},
        {"covered call stock off", 40908, true, {SrLeg(Sell, &c105), SrLeg(Buy, &stock, 100, true, false)}, false},
        {"collar", 40906, true, {SrLeg(Buy, &p95), SrLeg(Sell, &c105), SrLeg(Buy, &stock, 100, true)}, true},
        {"collar stock off",
         40906,
         true,
         {SrLeg(Buy, &p95), SrLeg(Sell, &c105), SrLeg(Sell, &stock, 100, true, false)},
         true},
        {"custom", 40936, true, {SrLeg(Buy, &c100), SrLeg(Buy, &c105)}, true},
        {"no type", 40903, true, {}, true},
    };
    // The side is passed apart from the type, so a case must give the pair that belongs together:
    // 40923 goes with false, the other types here with true.
    for (const Case& c : cases)
        EXPECT_EQ(SpreadRules::LegsMatchType(c.type, c.buy, c.legs), c.fits) << c.name;
}

// Shows the one layout that passes, next to the three that ShapeRules expects to be refused. It is
// also the layout that the iron condor template builds.
TEST(SpreadTypesTest, IronCondorPassesByRowOrderAlone)
{
    SrQuotes q;
    // Rising strikes from a call: calls 100/105 then puts 110/115 (strikes rise through all four).
    const CQuoteItem& c100 = q.Option(kJan, 'C', 100);
    const CQuoteItem& c105 = q.Option(kJan, 'C', 105);
    const CQuoteItem& p110 = q.Option(kJan, 'P', 110);
    const CQuoteItem& p115 = q.Option(kJan, 'P', 115);
    const std::vector<COcLegFacts> rows = {SrLeg(Buy, &c100), SrLeg(Sell, &c105), SrLeg(Sell, &p110),
                                           SrLeg(Buy, &p115)};
    EXPECT_TRUE(SpreadRules::IsIronCondor(rows, true));
    // The same four legs with the first two swapped. Each keeps its own side, so the strikes now
    // run 105, 100, 110, 115 and only the order can cause the refusal.
    const std::vector<COcLegFacts> other = {rows[1], rows[0], rows[2], rows[3]};
    EXPECT_FALSE(SpreadRules::IsIronCondor(other, true));
}

// ------------------------------------------------------------------------- key

TEST(SpreadKeyTest, VerticalAndItsMirrorShareTheKey)
{
    // The key must not depend on the order of the rows or on which side of the spread is held, so
    // that a position and its mirror are recognised as one spread.
    SrQuotes q;
    const CQuoteItem& c100 = q.Option(kJan, 'C', 100);
    const CQuoteItem& c105 = q.Option(kJan, 'C', 105);
    const QString key = SpreadRules::BuildSpreadKey({SrLeg(Buy, &c100), SrLeg(Sell, &c105)}, 40913, "A1");
    // Reads as root, type letter, account, contracts and sides. 11725 is January 17, 2025 and is
    // written once because both legs share it, as is the C; then come the strikes 100 and 105. The
    // last two parts are the legs' sides and their opposites in alphabetical order, so BS and SB
    // come out the same for the mirror.
    EXPECT_EQ(key, QStringLiteral("XYZ_K_A1_11725C100105_BS_SB"));
    EXPECT_EQ(SpreadRules::BuildSpreadKey({SrLeg(Sell, &c105), SrLeg(Buy, &c100)}, 40924, "A1"), key);
    // A leg without a quote has no contract to name, so the whole key is empty rather than partly
    // filled.
    EXPECT_EQ(SpreadRules::BuildSpreadKey({SrLeg(Buy, nullptr)}, 40913, "A1"), QString());
}

TEST(SpreadKeyTest, RatiosStocksAndExpirations)
{
    SrQuotes q;
    const CQuoteItem& c95 = q.Option(kJan, 'C', 95);
    const CQuoteItem& c100 = q.Option(kJan, 'C', 100);
    // A strike with a fraction shows two things in the butterfly key: no padding zeros, and legs
    // sorted by symbol text, not by number.
    const CQuoteItem& c102 = q.Option(kJan, 'C', 102.5);
    // This expiration has a two-digit month, so its key text has six digits (121925) where
    // January's has five (11725).
    const CQuoteItem& c100feb = q.Option(QStringLiteral("20251219"), 'C', 100);
    const CQuoteItem& stock = q.Stock(100, 100.05);
    const QString fly =
        SpreadRules::BuildSpreadKey({SrLeg(Buy, &c95), SrLeg(Sell, &c100, 2), SrLeg(Buy, &c102)}, 40905, "A1");
    // As text the symbols sort 100, 102.5, 95, which gives the strike run 100102.595. The leading
    // 2 is the ratio of the first sorted leg; ratios of 1 are not written. The sides in that order
    // are SBB, and the opposite BSS comes first alphabetically.
    EXPECT_EQ(fly, QStringLiteral("XYZ_B_A1_211725C100102.595_BSS_SBB"));
    // The stock's symbol sorts first ("XYZ" before "XYZ 250117C100"); it gives the root.
    const QString covered =
        SpreadRules::BuildSpreadKey({SrLeg(Sell, &c100), SrLeg(Buy, &stock, 100, true)}, 40908, "A1");
    // E100 is the stock leg with its 100 shares, placed before the option's 11725C100. The stock
    // sorts first and is bought, so the sides read BS.
    EXPECT_EQ(covered, QStringLiteral("XYZ_F_A1_E10011725C100_BS_SB"));
    const QString calendar = SpreadRules::BuildSpreadKey({SrLeg(Sell, &c100), SrLeg(Buy, &c100feb)}, 40902, "A1");
    // Two expirations are both written, but the shared strike 100 appears once. The sorted sides
    // are SB, and the pair is again stored as BS_SB.
    EXPECT_EQ(calendar, QStringLiteral("XYZ_C_A1_11725121925C100_BS_SB"));
    EXPECT_EQ(SpreadRules::KeyExpiration(QStringLiteral("20251219")), QStringLiteral("121925"));
    EXPECT_EQ(SpreadRules::KeyStrike(12.125), QStringLiteral("12.125"));
    EXPECT_EQ(SpreadRules::KeyStrike(100), QStringLiteral("100"));
}

// ------------------------------------------------------------------------- prices

TEST(SpreadPricesTest, ImpliedPricesOfAVertical)
{
    SrQuotes q;
    const CQuoteItem& bought = q.Option(kJan, 'C', 100, 2.00, 2.10);
    const CQuoteItem& sold = q.Option(kJan, 'C', 105, 1.00, 1.05);
    // The bid takes the bought leg at its bid and the sold leg at its ask: 2.00 - 1.05 = 0.95. The
    // ask takes the opposite prices: 2.10 - 1.00 = 1.10. The mid is halfway, 1.025.
    const auto implied = SpreadRules::ImpliedPrices({SrLeg(Buy, &bought), SrLeg(Sell, &sold)});
    // Stops the test when there is no result, because the lines below dereference the optional.
    ASSERT_TRUE(implied);
    EXPECT_NEAR(implied->bid, 0.95, 1e-9);
    EXPECT_NEAR(implied->ask, 1.10, 1e-9);
    EXPECT_NEAR(implied->Mid(), 1.025, 1e-9);
}

TEST(SpreadPricesTest, DivisorStockLegsAndNoQuotes)
{
    SrQuotes q;
    const CQuoteItem& standard = q.Option(kJan, 'C', 100, 2.00, 2.10, 100);
    // A contract of 10 shares, so each leg has to be weighted by its own size before the sum is
    // divided: (2.00 x 100 - 1.05 x 10) / 100 = 1.895.
    const CQuoteItem& mini = q.Option(kJan, 'C', 105, 1.00, 1.05, 10);
    const CQuoteItem& stock = q.Stock(100, 100.10);
    // Mixed contract sizes divide by 100: 200 - 10.5 and 210 - 10.
    const auto mixed = SpreadRules::ImpliedPrices({SrLeg(Buy, &standard), SrLeg(Sell, &mini)});
    ASSERT_TRUE(mixed);
    EXPECT_NEAR(mixed->bid, 1.895, 1e-9);
    EXPECT_NEAR(mixed->ask, 2.00, 1e-9);
    // A switched-off stock leg changes nothing; switched on it adds 100 x its price.
    const auto off = SpreadRules::ImpliedPrices({SrLeg(Sell, &standard), SrLeg(Buy, &stock, 100, true, false)});
    const auto on = SpreadRules::ImpliedPrices({SrLeg(Sell, &standard), SrLeg(Buy, &stock, 100, true)});
    ASSERT_TRUE(off && on);
    // A sold leg alone gives a negative price: the bid is minus the option's ask. With the stock
    // on, the bid becomes 97.90 and the ask 98.10.
    EXPECT_NEAR(off->bid, -2.10, 1e-9);
    EXPECT_NEAR(on->bid, -2.10 + 100.0, 1e-9);
    EXPECT_NEAR(on->ask, -2.00 + 100.10, 1e-9);
    // No quoted option leg: no prices (not a division by 0).
    EXPECT_FALSE(SpreadRules::ImpliedPrices({SrLeg(Buy, nullptr), SrLeg(Buy, &stock, 100, true)}));
    // Only legs that count can hold a spread back: an unquoted option does, an unquoted stock row
    // that is switched off does not, and an empty list is ready.
    EXPECT_FALSE(SpreadRules::IsReady({SrLeg(Buy, nullptr)}));
    EXPECT_TRUE(SpreadRules::IsReady({}));
    EXPECT_TRUE(SpreadRules::IsReady({SrLeg(Buy, nullptr, 1, true, false)}));
}

// The position decides the default. Buying closes a short position (-5) and selling closes a long
// one (3); with no position both open. A short sale against 100 held gets no default at all.
TEST(SpreadPricesTest, DefaultOpenClose)
{
    SrQuotes q;
    const CQuoteItem& c = q.Option(kJan, 'C', 100);
    struct Case {
        QString side;
        qint64 position;
        const char* expected;
    } cases[] = {{Buy, 0, "OPEN"},   {Buy, -5, "CLOSE"},     {Sell, 0, "OPEN"},
                 {Sell, 3, "CLOSE"}, {ShortSell, 0, "OPEN"}, {ShortSell, 100, ""}};
    for (const Case& cs : cases)
        EXPECT_EQ(SpreadRules::DefaultOpenClose(SrLeg(cs.side, &c), cs.position), QString::fromLatin1(cs.expected));
    // Without a quote there is no default either, even though the position of 0 would otherwise
    // give OPEN.
    EXPECT_EQ(SpreadRules::DefaultOpenClose(SrLeg(Buy, nullptr), 0), QString());
}

// ------------------------------------------------------------------------- orders

TEST(SpreadOrderTest, PriceAndParentAndLegs)
{
    // The bid is 1.20 and the ask 2.00, so "(Bid) + .05" gives 1.25 and "(Ask) - .10" gives 1.9
    // without a trailing zero. Text without such a reference passes through as typed.
    const SpreadRules::Implied implied{1.20, 2.00};
    EXPECT_EQ(SpreadOrder::ResolvePrice(QStringLiteral("(Bid) + .05"), implied), QStringLiteral("1.25"));
    EXPECT_EQ(SpreadOrder::ResolvePrice(QStringLiteral("(Ask) - .10"), implied), QStringLiteral("1.9"));
    EXPECT_EQ(SpreadOrder::ResolvePrice(QStringLiteral("MKT"), implied), QStringLiteral("MKT"));

    SrQuotes q;
    const CQuoteItem& c100 = q.Option(kJan, 'C', 100, 2.00, 2.10);
    const CQuoteItem& c105 = q.Option(kJan, 'C', 105, 1.00, 1.05);
    const std::vector<COcLegFacts> legs = {SrLeg(Buy, &c100), SrLeg(Sell, &c105)};
    COcSpreadFields fields;
    fields.type = 40913;
    fields.name = QStringLiteral("VERTICAL");
    fields.under = QStringLiteral("XYZ");
    fields.side = Buy;
    fields.qty = 3;
    fields.acct = QStringLiteral("A1");
    fields.dest = QStringLiteral("CBOE");
    fields.tif = QStringLiteral("DAY");
    COrderMsg order;
    SpreadOrder::FillParent(order, fields, legs, SpreadRules::ImpliedPrices(legs), 'S', 'U');
    // The parent order carries the spread's name in the symbol field, not the underlying XYZ; the
    // contracts themselves travel in the legs.
    EXPECT_EQ(order.m_Sym, QStringLiteral("VERTICAL"));
    EXPECT_EQ(order.m_Side, 'B');
    EXPECT_EQ(order.m_Tif, 'D');
    EXPECT_EQ(order.m_Qty, 3);
    // The display quantity follows the order quantity, so the whole size is shown.
    EXPECT_EQ(order.m_Display, 3);
    EXPECT_EQ(order.m_Instrument, 'O');
    // The same key that BuildSpreadKey gives for this vertical, so order and monitor row can be
    // matched by it.
    EXPECT_EQ(order.m_SpreadId, QStringLiteral("XYZ_K_A1_11725C100105_BS_SB"));
    EXPECT_NEAR(order.m_BidPrice, 0.95, 1e-9);
    const auto leg = SpreadOrder::MakeLeg(legs[1], QStringLiteral("CLOSE"));
    EXPECT_EQ(leg->m_LegSide, 'S');
    // The open/close text is shortened to its first letter, as DAY is to D in the parent.
    EXPECT_EQ(leg->m_LegOpenClose, 'C');
    EXPECT_EQ(leg->m_LegInstrument, 'O');
    // The leg takes its symbol from the quote record, which has no ".O" ending, unlike the symbol
    // in a stored leg record.
    EXPECT_EQ(leg->m_LegSym, c105.m_Symbol);
    EXPECT_EQ(leg->m_LegRatioQty, 1);
}

TEST(SpreadOrderTest, PriceWarningsOnBothSides)
{
    SpreadOrder::WarningSettings s;
    s.askAmount = 0.05;
    s.bidAmount = 10;
    s.bidUnit = 1;
    const auto above = SpreadOrder::PriceWarnings(1.20, 0.95, 1.10, s);
    // Must stop the test on a wrong count, since the next line indexes the first warning.
    ASSERT_EQ(above.size(), 1u);
    EXPECT_TRUE(above[0].above);
    EXPECT_NEAR(above[0].acceptable, 1.15, 1e-9);
    const auto below = SpreadOrder::PriceWarnings(0.80, 0.95, 1.10, s);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_FALSE(below[0].above);
    EXPECT_NEAR(below[0].acceptable, 0.855, 1e-9);
    EXPECT_TRUE(SpreadOrder::PriceWarnings(1.00, 0.95, 1.10, s).empty());
}

// ------------------------------------------------------------------------- templates

namespace {

// "row side strike type" per filled leg, "row -" for a leg not found.
QStringList SrDescribe(const std::vector<COcLegTemplate>& legs)
{
    QStringList out;
    for (const COcLegTemplate& leg : legs) {
        QString text = QString::number(leg.row) + u' ';
        if (!leg.filled)
            text += u'-';
        else if (leg.stock)
            text += QStringLiteral("%1 STOCK x%2%3")
                        .arg(leg.buy ? "B" : "S")
                        .arg(leg.ratio)
                        .arg(leg.locked ? " locked" : "");
        else if (!leg.option)
            text += QStringLiteral("%1 blank").arg(leg.buy ? "B" : "S");
        else
            text += QStringLiteral("%1 %2%3 x%4")
                        .arg(leg.buy ? "B" : "S")
                        .arg(leg.option->m_pQuote->m_StrikePrice)
                        .arg(QChar(leg.option->m_pQuote->m_PutCall))
                        .arg(leg.ratio) +
                    (leg.option->m_pQuote->m_Maturity == kFeb ? QStringLiteral(" feb") : QString());
        out << text;
    }
    return out;
}

} // namespace

// Builds each type from one chosen contract and compares all legs. When the chain has no contract
// for a leg, the row is still returned, but unfilled: from 110C there is no higher call, and
// February has no 95.
TEST(SpreadTemplatesTest, LegsByType)
{
    SrChain chain;
    struct Case {
        int type;
        char pc;
        double strike;
        // Legs are listed in the order Build returns them, which is not always row order: the
        // butterfly puts the chosen contract in row 2 and returns it first. The strangle does not
        // use the chosen strike itself but the 105 call and the 95 put around it.
        QStringList legs;
    } cases[] = {
        {40913, 'C', 100, {"1 B 100C x1", "2 S 105C x1"}},
        {40913, 'P', 100, {"1 B 100P x1", "2 S 95P x1"}},
        {40924, 'C', 100, {"1 S 100C x1", "2 B 105C x1"}},
        {40913, 'C', 110, {"1 B 110C x1", "2 -"}},
        {40904, 'C', 100, {"1 S 100C x1", "2 B 105C x2"}},
        {40905, 'C', 95, {"2 S 95C x2", "1 -", "3 B 100C x1"}},
        {40902, 'C', 100, {"1 S 100C x1", "2 B 100C x1 feb"}},
        {40902, 'C', 95, {"1 S 95C x1", "2 -"}},
        {40906, 'P', 95, {"1 B 95P x1", "2 S 100C x1", "3 B STOCK x100"}},
        {40907, 'C', 95, {"1 B 95C x1", "2 S 100C x1", "3 S 105C x1", "4 B 110C x1"}},
        {40907, 'C', 100, {"1 B 100C x1", "2 S 105C x1", "3 S 110C x1", "4 -"}},
        {40908, 'C', 105, {"1 S 105C x1", "2 B STOCK x100"}},
        {40909, 'C', 100, {"1 B 100C x1", "2 S 105C x1 feb"}},
        {40910, 'C', 95, {"1 B 95C x1", "2 S 100C x1", "3 S 105P x1", "4 B 110P x1"}},
        {40911, 'C', 100, {"1 B 100C x1", "2 B 100P x1"}},
        {40912, 'C', 100, {"1 B 105C x1", "2 B 95P x1"}},
        {40923, 'C', 100, {"1 S 105C x1", "2 S 95P x1", "3 B STOCK x100 locked"}},
        {40903, 'C', 100, {}},
    };
    for (const Case& c : cases) {
        const CSwRow* chosen = chain.Find(kJan, c.pc, c.strike);
        // Guards the dereference below: a case naming a contract that the chain lacks stops here
        // instead of crashing.
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(SrDescribe(SpreadTemplates::Build(c.type, *chosen, chain)), c.legs) << c.type;
    }
}

TEST(SpreadTemplatesTest, CustomLegsAndAStranglesStock)
{
    SrChain chain;
    const CSwRow* chosen = chain.Find(kJan, 'C', 100);
    // Three option legs plus stock are asked for. Only the first is known, the other two are blank
    // buys to be filled in, and the stock starts at ratio 1, not the 100 of the fixed types.
    EXPECT_EQ(SrDescribe(SpreadTemplates::Build(40936, *chosen, chain, 3, true)),
              QStringList({"1 B 100C x1", "2 B blank", "3 B blank", "4 B STOCK x1"}));
    // Without an underlying the strangle simply has no stock row, instead of the unfilled row that
    // a missing option leaves.
    chain.withUnderlying = false;
    EXPECT_EQ(SrDescribe(SpreadTemplates::Build(40923, *chosen, chain)), QStringList({"1 S 105C x1", "2 S 95P x1"}));
}

// ------------------------------------------------------------------------- lists

namespace {

// Makes a spread whose legs alternate buy and sell at strikes 100, 105, 110 and so on. The spread
// number is left unset, since the writer numbers by position. With stockFirst the first leg is the
// stock and the options start at 105.
COcSpreadRecord SrSpread(int type, const QString& name, int legs, bool stockFirst = false)
{
    COcSpreadRecord s;
    s.spread.m_nSpreadType = type;
    s.spread.m_strName = name;
    s.spread.m_chSpreadSide = u'B';
    s.spread.m_strUnder = QStringLiteral("XYZ");
    s.spread.m_nQty = 2;
    s.spread.m_strAcct = QStringLiteral("A1");
    s.spread.m_strDest = QStringLiteral("CBOE");
    s.spread.m_strTif = QStringLiteral("DAY");
    s.spread.m_strPrice = QStringLiteral("(Ask)");
    for (int k = 0; k < legs; ++k) {
        CLegInfo leg;
        leg.m_chLegSide = k % 2 ? u'S' : u'B';
        leg.m_chOpenClose = u'O';
        leg.m_nRatio = 1;
        const bool stock = stockFirst && k == 0;
        leg.m_nStockLeg = stock ? 1 : 0;
        leg.m_strLegSymbol = stock ? QStringLiteral("XYZ") : QStringLiteral("XYZ 250117C%1.O").arg(100 + 5 * k);
        s.legs.push_back(leg);
    }
    return s;
}

} // namespace

TEST(SpreadListTest, BothFormsRoundTrip)
{
    const std::vector<COcSpreadRecord> spreads = {SrSpread(40913, "V1", 2), SrSpread(40936, "C1", 3, true)};
    const QStringList lines = SpreadList::WriteFileLines(spreads);
    // One line per leg: two for the first spread and three for the second, so index 2 is where
    // spread number 2 begins.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2,C1,B,")));
    const auto file = SpreadList::ReadFileLines(lines);
    ASSERT_EQ(file.spreads.size(), 2u);
    // Comparing the rewritten lines checks every stored field without naming each one.
    EXPECT_EQ(SpreadList::WriteFileLines(file.spreads), lines);
    // The option leg after a stock leg stays an option leg.
    EXPECT_EQ(file.spreads[1].legs[1].m_nStockLeg, 0);
    const QString text = SpreadList::WriteSettingsText(spreads);
    const auto setting = SpreadList::ReadSettingsText(text);
    ASSERT_EQ(setting.spreads.size(), 2u);
    EXPECT_EQ(SpreadList::WriteSettingsText(setting.spreads), text);
    EXPECT_FALSE(setting.overLimit);
}

// Covers how lines are grouped into spreads and what happens beyond the limits, where the surplus
// is dropped and the rest still loads.
TEST(SpreadListTest, LimitsAndNumbering)
{
    // Two spreads with one number that are not consecutive are two spreads.
    const auto twice =
        SpreadList::ReadFileLines({"1,A,B,XYZ,,,,,,,B,,1,S1,0,1,40936,", "2,B,B,XYZ,,,,,,,B,,1,S2,0,1,40936,",
                                   "1,C,B,XYZ,,,,,,,B,,1,S3,0,1,40936,"});
    EXPECT_EQ(twice.spreads.size(), 3u);
    // 5,001 spreads load 5,000.
    std::vector<COcSpreadRecord> many(SpreadList::MaxSpreads + 1, SrSpread(40913, "V", 1));
    const auto file = SpreadList::ReadFileLines(SpreadList::WriteFileLines(many));
    EXPECT_EQ(file.spreads.size(), size_t(SpreadList::MaxSpreads));
    // The flag tells the caller that spreads were left out; the count alone could not show it,
    // because a full list has the same size.
    EXPECT_TRUE(file.overLimit);
    const auto setting = SpreadList::ReadSettingsText(SpreadList::WriteSettingsText(many));
    EXPECT_EQ(setting.spreads.size(), size_t(SpreadList::MaxSpreads));
    EXPECT_TRUE(setting.overLimit);
    // At most 12 option legs and one stock leg; a leg before any spread is dropped.
    COcSpreadRecord big = SrSpread(40936, "BIG", 14);
    big.legs[13].m_nStockLeg = 1;
    CLegInfo secondStock = big.legs[13];
    big.legs.push_back(secondStock);
    const auto limited =
        SpreadList::ReadSettingsText(QStringLiteral("0,,,0,,,,,,,B,,1,X,0,~") + SpreadList::WriteSettingsText({big}));
    ASSERT_EQ(limited.spreads.size(), 1u);
    EXPECT_EQ(limited.spreads[0].legs.size(), 13u);
}
