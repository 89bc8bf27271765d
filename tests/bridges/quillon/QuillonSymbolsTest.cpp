// Quillon's symbol translation: the request chains, the character rules and the exchange tables.
#include <gtest/gtest.h>

#include "bridges/quillon/QuillonSymbols.h"

using namespace QuillonSymbols;

// In each row the main symbol comes back exactly as entered, and only the vendor symbol is
// rewritten. For options, 140118C190000 is year 14, month 01, day 18, a call and a strike in
// thousandths. January calls take the letter A, so the result is 14A190.00. The 18th is a standard
// expiry and adds nothing, while the 17th has to be spelled out as D17.
TEST(QuillonSymbols, QuoteRequestChain)
{
    const struct {
        const char* entry;
        char instrument;
        const char* main;
        const char* vendor;
    } cases[] = {
        {"BRK.B", 'E', "BRK.B", "BRK=B"},
        {"BRK/B", 'E', "BRK/B", "BRK.B"},
        {"BACpE", 'E', "BACpE", "BAC/PE"},
        {"IBM", 'E', "IBM", "IBM"},
        {"VOD.LN", 'E', "VOD.LN", "VOD-LON"},
        {"7203.JP", 'E', "7203.JP", "7203-TSE"},
        {"SAP.GR", 'E', "SAP.GR", "SAP.GR"},
        {"EUR/USD", 'X', "EUR/USD", "EUR A0-FX"},
        {"EUR/JPY", 'X', "EUR/JPY", "EURJPY A0-FX"},
        {"ESZ3", 'F', "ESZ3", "ES Z3"},
        {"ESZ13.LN", 'F', "ESZ13.LN", "ESZ13-LON"},
        {"IBM 140118C190000", 'O', "IBM 140118C190000", "O:IBM 14A190.00"},
        {"IBM 140118P190000", 'O', "IBM 140118P190000", "O:IBM 14M190.00"},
        {"IBM 140117C190000", 'O', "IBM 140117C190000", "O:IBM 14A190.00D17"},
        {"IBM 141318C190000", 'O', "IBM 141318C190000", "O:IBM 14?190.00D18"},
    };
    for (const auto& c : cases) {
        const Translated t = ForQuoteRequest(c.entry, c.instrument, 0);
        EXPECT_EQ(t.main, c.main) << c.entry;
        EXPECT_EQ(t.vendor, c.vendor) << c.entry;
    }
    // An option chain request does not convert the underlying as an option.
    EXPECT_EQ(ForQuoteRequest("IBM", 'O', 2).vendor, "IBM");
}

TEST(QuillonSymbols, CharacterRulesBothWays)
{
    // A leading dot survives but an inner one becomes a slash, so the dot rule depends on
    // position.
    const struct {
        const char* vendor;
        const char* main;
    } back[] = {{"BAC/PE", "BACpE"}, {"BRK.B", "BRK/B"}, {".DJI", ".DJI"}, {"X=Y", "X.Y"}, {"ABC/IW", "ABCwW"}};
    for (const auto& c : back) {
        QByteArray s = c.vendor;
        FromVendorSymbolChars(s);
        EXPECT_EQ(s, c.main) << c.vendor;
    }
    CVendorSymbolMap map;
    map.Set("BRK=B", "BRK.B");
    QByteArray m;
    EXPECT_TRUE(map.ToMainSymbol("BRK=B", m));
    EXPECT_EQ(m, "BRK.B"); // the rules alone would give BRK.B too; a stored pair wins over them
    // By the rules X=Y would become X.Y, as in the table above, so XY.Z can only have come from
    // the stored pair.
    map.Set("X=Y", "XY.Z");
    EXPECT_EQ(map.MainOf("X=Y"), "XY.Z");
    // False means no pair was stored, yet m is still filled by the character rules.
    EXPECT_FALSE(map.ToMainSymbol("Q=R", m));
    EXPECT_EQ(m, "Q.R");
}

TEST(QuillonSymbols, OtherRequestChains)
{
    EXPECT_EQ(ForHeadlineRequest("IBM").vendor, "IBM");
    EXPECT_TRUE(ForHeadlineRequest("IBM.O").vendor.startsWith("O:"));
    EXPECT_EQ(ForBookRequest("VOD.LN").vendor, "VOD-LON");
    EXPECT_EQ(ForBookRequest("BRK.B").vendor, "BRK=B");
    EXPECT_EQ(ForChartRequest("IBM@N", 'E', 0).vendor, "IBM");
    EXPECT_EQ(ForChartRequest("ESZ3", 'F', 0).vendor, "ES Z3");
    // The strike goes back to thousandths: 190.0 becomes 190000.
    EXPECT_EQ(FromVendorOptionSymbol("IBM", "140118", 'C', 190.0), "IBM 140118C190000");
}

TEST(QuillonSymbols, ExchangeTables)
{
    const struct {
        const char* code;
        int number, bookType;
    } codes[] = {{"NSDQ", 1, 5}, {"NYB", 2, 2},   {"ARB", 3, 1},   {"TO", 10, 2},  {"TV", 11, 2},
                 {"LN", 24, 2},  {"BMFB", 79, 1}, {"BR", 79, 1},   {"BAB", 86, 1}, {"JP", 92, 4},
                 {"JS", 113, 2}, {"ATB", 123, 1}, {"NOB", 124, 1}, {"XYZ", 0, 0}};
    for (const auto& c : codes) {
        int n = 0, t = 0;
        GetVendorExchange(c.code, n, t);
        EXPECT_EQ(n, c.number) << c.code;
        EXPECT_EQ(t, c.bookType) << c.code;
        // A book key rebuilt from the service's number matches the one subscribed.
        if (n != 0) {
            // BMFB and BR share number 79, so codes with one number must also share a book type.
            EXPECT_EQ(GetBookType(n), t) << c.code;
        }
    }
    EXPECT_EQ(GetBookType(50), 0);
    EXPECT_EQ(FromVendorExchangeName("ARCA"), "ARB");
    EXPECT_EQ(FromVendorExchangeName("BSP"), "BMFB");
    // A name the table does not hold passes through unchanged.
    EXPECT_EQ(FromVendorExchangeName("XETRA"), "XETRA");
    EXPECT_EQ(FromVendorExchangeNumber(24), "LN");
    // NSDQ maps to 1 but 1 does not map back, so the two directions are not inverses.
    EXPECT_EQ(FromVendorExchangeNumber(1), "");
    EXPECT_EQ(FromVendorExchangeNumber(200), "");
}

// The arguments are day, two-digit year and month. The third Friday of January 2014 is the 17th,
// and the Thursday before and the Saturday after it both count as standard. A date that does not
// exist, such as 31 February, does not.
TEST(QuillonSymbols, StandardExpiryAndMonths)
{
    EXPECT_TRUE(IsStandardExpiry(18, 14, 1));  // Saturday 18 January 2014
    EXPECT_FALSE(IsStandardExpiry(17, 14, 1)); // Friday
    EXPECT_TRUE(IsStandardExpiry(16, 14, 1));  // Thursday 16 January 2014
    EXPECT_FALSE(IsStandardExpiry(31, 14, 2));
    // Calls run from A for January to L for December, and puts go on from M.
    EXPECT_EQ(OptionMonthCode('C', 12), 'L');
    EXPECT_EQ(OptionMonthCode('P', 1), 'M');
    EXPECT_EQ(OptionMonthCode('C', 13), '?');
    QByteArray s = "IBM";
    ToVendorFuturesSymbol(s);
    // The split is made before the last two characters whatever they are, as ESZ3 becomes ES Z3.
    EXPECT_EQ(s, "I BM");
}
