// The bridge symbol functions, on tables of orvix's symbol forms.
#include <gtest/gtest.h>

#include "bridges/common/BridgeSymbols.h"

namespace {

// One symbol with the expected result; root and class are checked even when nothing is split,
// being then the whole symbol and "*".
struct SplitCase {
    const char* symbol;
    bool split;
    const char* root;
    const char* cls;
};

// The class is the single letter after the last dot, or the one before an exchange suffix, which
// stays with the root: "BT.A.LN" gives "BT.LN" and "A". A leading "=", an "@" part, or nothing on
// one side of the dot prevents the split.
TEST(BridgeSymbols, SplitShareClass)
{
    const SplitCase cases[] = {
        {"BRK.B", true, "BRK", "B"},        {"BT.A.LN", true, "BT.LN", "A"},
        {"VOD.LN", false, "VOD.LN", "*"},   {"=X.Y", false, "=X.Y", "*"},
        {"ABC.", false, "ABC.", "*"},       {".B", false, ".B", "*"},
        {"IBM", false, "IBM", "*"},         {"", false, "", "*"},
        {"A.B.C", true, "A.B", "C"},        {"X.LN", false, "X.LN", "*"},
        {"BRK.B@N", false, "BRK.B@N", "*"},
    };
    for (const SplitCase& c : cases) {
        QString root, cls;
        EXPECT_EQ(SplitShareClass(QString::fromLatin1(c.symbol), root, cls), c.split) << c.symbol;
        EXPECT_EQ(root, QLatin1String(c.root)) << c.symbol;
        EXPECT_EQ(cls, QLatin1String(c.cls)) << c.symbol;
    }
}

// The reverse of the split: the class goes in before an exchange suffix, so "BT.LN" with A becomes
// "BT.A.LN". A class of "*" or 0 adds nothing, and an empty root stays empty.
TEST(BridgeSymbols, JoinShareClass)
{
    const struct {
        const char* root;
        char c;
        const char* joined;
    } cases[] = {
        {"BT.LN", 'A', "BT.A.LN"}, {"BRK", '*', "BRK"}, {"", 'A', ""}, {"BRK", 'B', "BRK.B"}, {"BRK", 0, "BRK"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinShareClass(QString::fromLatin1(c.root), QChar(c.c)), QLatin1String(c.joined)) << c.root;
}

TEST(BridgeSymbols, Predicates)
{
    const struct {
        const char* symbol;
        // The three answers are independent: "FDXZ13.GR" is both suffixed and a future. With a
        // suffix the year needs two digits, so "FDXZ3.GR" is no future, while "ESZ3" is. "ESA3"
        // fails because A is not a futures month letter.
        bool suffix, forex, futures;
    } cases[] = {
        {"A.LN", true, false, false},     {".LN", false, false, false},     {"ABC.Ln", false, false, false},
        {"ABC.L1", false, false, false},  {"EUR/USD", false, true, false},  {"EUR/USD@XX", false, true, false},
        {"eur/usd", false, false, false}, {"EUR/US", false, false, false},  {"ESZ3", false, false, true},
        {"ESZ", false, false, false},     {"ESA3", false, false, false},    {"FDXZ13.GR", true, false, true},
        {"FDXZ3.GR", true, false, false}, {"ESZ3@CME", false, false, true}, {"123/567", false, true, false},
    };
    for (const auto& c : cases) {
        const QString s = QString::fromLatin1(c.symbol);
        EXPECT_EQ(HasExchangeSuffix(s), c.suffix) << c.symbol;
        EXPECT_EQ(IsForexPair(s), c.forex) << c.symbol;
        EXPECT_EQ(IsFuturesSymbol(s), c.futures) << c.symbol;
    }
}

TEST(BridgeSymbols, InstrumentAndMarket)
{
    const struct {
        const char* symbol;
        // The two codes differ only for the default, E and S, which the empty symbol also gets. An
        // O part counts even before a suffix, as in "ABC.O.LN", but "BRK.B" and ".OX" stay with
        // the default.
        char instrument, market;
    } cases[] = {
        {"IBM", 'E', 'S'},    {"EUR/USD", 'X', 'X'},  {"ESZ3", 'F', 'F'},      {"ABC.O", 'O', 'O'}, {".OX", 'E', 'S'},
        {"VOD.LN", 'E', 'S'}, {"ABC.O.LN", 'O', 'O'}, {"FDXZ13.GR", 'F', 'F'}, {"BRK.B", 'E', 'S'}, {"", 'E', 'S'},
    };
    for (const auto& c : cases) {
        const QString s = QString::fromLatin1(c.symbol);
        EXPECT_EQ(GetInstrument(s), c.instrument) << c.symbol;
        EXPECT_EQ(GetMarket(s), c.market) << c.symbol;
    }
}

} // namespace
