// Tessaro's symbol translation and the service symbol of each request form.
#include <gtest/gtest.h>

#include "bridges/tessaro/TessaroBridge.h"
#include "bridges/tessaro/TessaroSymbols.h"

namespace {

TEST(TessaroSymbols, ExchangeSuffixes)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"VOD.LN", "VOD.L"},  {"TEF.MC", "TEF-TPL.MCS"}, {"7203.JP", "7203.T"}, {"0005.HK", "0005.HK"}, {"IBM", "IBM"},
        {"ABC.XX", "ABC.XX"}, {"SAP.GR", "SAP.F"},       {"BT.A.LN", "BT.A.L"}, {"LN", "LN"},           {"", ""},
    };
    for (const auto& c : cases) {
        QString s = QString::fromLatin1(c.in);
        ToVendorExchangeSuffix(s);
        EXPECT_EQ(s, QLatin1String(c.out)) << c.in;
    }
}

TEST(TessaroSymbols, Predicates)
{
    EXPECT_EQ(GetExchangeSuffix("VOD.LN"), QStringLiteral("LN"));
    EXPECT_TRUE(GetExchangeSuffix("IBM").isEmpty());
    EXPECT_TRUE(GetExchangeSuffix("BRK.B").isEmpty());
    EXPECT_TRUE(IsChinaSuffix("600000.SH"));
    EXPECT_TRUE(IsChinaSuffix("000001.SZ"));
    EXPECT_FALSE(IsChinaSuffix("0005.HK"));
    EXPECT_TRUE(IsDepthQuoteSymbol("0005.HK2"));
    EXPECT_FALSE(IsDepthQuoteSymbol("IBM2"));
    EXPECT_FALSE(IsDepthQuoteSymbol("VOD.L"));
    EXPECT_FALSE(IsDepthQuoteSymbol(""));
    for (const char* m : {"BB", "FP", "HK", "JP", "LI", "MC", "NA", "OM", "PL", "SH", "SZ"})
        EXPECT_TRUE(IsDepthQuoteMarket(QString::fromLatin1(m))) << m;
    for (const char* m : {"LN", "GR", "", "US"})
        EXPECT_FALSE(IsDepthQuoteMarket(QString::fromLatin1(m))) << m;
}

TEST(TessaroSymbols, RequestSymbols)
{
    const struct {
        const char* entry;
        const char* vendor;
        const char* main;
    } cases[] = {
        {"IBM", "IBM", "IBM"},       {"VOD.LN", "VOD.L", "VOD.LN"},    {"BT.A.LN", "BT.A.L", "BT.A.LN"},
        {"IBM@N", "IBM.N", "IBM.N"}, {"IBM@n", "IBM", "IBM"},          {"0005.HK", "0005.HK", "0005.HK"},
        {"BRK.B", "BRK.B", "BRK.B"}, {"VOD.LN@XX", "VOD.L", "VOD.LN"}, {"EUR/USD", "EUR/USD", "EUR/USD"},
        {"ESZ3", "ESZ3", "ESZ3"},
    };
    for (const auto& c : cases) {
        QString main;
        EXPECT_EQ(TessaroVendorSymbol(QString::fromLatin1(c.entry), main), QLatin1String(c.vendor)) << c.entry;
        EXPECT_EQ(main, QLatin1String(c.main)) << c.entry;
    }
}

} // namespace
