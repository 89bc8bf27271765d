// Price warnings against the trader's distances and the account's threshold, price
// ticks of Hong Kong and Japanese symbols, and the price type of an order window's texts.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "common/ScopedLocale.h"
#include "core/cache/QuoteInfo.h"
#include "core/orders/OrderChecker.h"
#include "platform/Resources.h"
#include "OrderCheckTestUi.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// Checks the price rules of COrderChecker one at a time, calling its methods directly instead of
// sending orders. A test scripts settings and answers on the ui, stores a quote, builds an order
// for account A1 and compares the return value with the questions, messages or reports collected.
// The hooks are built from the checker and the ui, so they must be declared after both. The
// PriceType tests need no quote; they turn the words and numbers of an order window into price
// type, prices and flags.
struct Prices : CoreFixture {
    ScriptedUi ui;
    TestReceiver window{7, 101};
    COrderChecker& checker = g.GetOrderChecker();
    CheckerHooks hooks{checker, &ui};
    CAcctItem* account = StoreAccountList(cache(), QStringLiteral("A1"));
    // The tick band is the close price's.
    CQuoteInfo* Quote(const QString& sym, double bid, double ask, double last, double close = 0)
    {
        return StoreQuote(cache(), sym, bid, ask, last, close);
    }
    std::unique_ptr<COrderMsg> Order(char side, double limit, char instrument = 'E', const char* sym = "IBM")
    {
        auto msg = std::make_unique<COrderMsg>();
        msg->AddMsgReason(MsgReasons::Create);
        msg->m_Instrument = instrument;
        msg->m_Acct = "A1";
        msg->m_Sym = sym;
        msg->m_Side = side;
        msg->m_Qty = 100;
        // Type 5 is what a bare limit price gets, as the "20.5" rows of OrderWindowTexts show.
        msg->m_PriceType = 5;
        msg->m_LmtPrice = limit;
        msg->m_Dest = "NSDQ";
        return msg;
    }
};

} // namespace

// All rows use a bid of 9.90 and an ask and last of 10.00. A distance of 0.05 puts the border at
// 10.05, which still passes, while 10.06 asks. As a percentage, 1 gives 10.10. The option sale at
// 9.85 passes because its own distance of 0.1 lowers the border to 9.80, where the share distance
// of 0 would have kept it at 9.90.
TEST(PriceWarnings, LocalDistances)
{
    struct {
        const char* what;
        QHash<QString, double> settings;
        char side, instrument;
        double limit;
        int priceType;
        const char* dest;
        const char* question; // null: none asked
    } cases[] = {
        {"within the ask", {{"OES-Misc/AboveAsk", 0.05}}, 'B', 'E', 10.05, 5, "NSDQ", nullptr},
        {"above the ask", {{"OES-Misc/AboveAsk", 0.05}}, 'B', 'E', 10.06, 5, "NSDQ",
         "Price Warning|You are bidding above your acceptable market price of $10.0500.\n\nDo you want to continue "
         "with this order?"},
        {"percent of the ask", {{"OES-Misc/AboveAsk", 1}, {"OES-Misc/AskUnit", 1}}, 'B', 'E', 10.10, 5, "NSDQ",
         nullptr},
        {"beyond the percent", {{"OES-Misc/AboveAsk", 1}, {"OES-Misc/AskUnit", 1}}, 'B', 'E', 10.11, 5, "NSDQ",
         "Price Warning|You are bidding above your acceptable market price of $10.1000.\n\nDo you want to continue "
         "with this order?"},
        {"below the bid", {}, 'S', 'E', 9.85, 5, "NSDQ",
         "Price Warning|You are offering below your acceptable market price of $9.9000.\n\nDo you want to continue "
         "with this order?"},
        {"option uses its own distance", {{"OES-Misc/BelowBid", 0}, {"OES-Misc/BelowBidOpt", 0.1}}, 'S', 'O', 9.85,
         5, "NSDQ", nullptr},
        {"stop limit never warned", {}, 'B', 'E', 11, 8, "NSDQ", nullptr},
        {"swipe never warned", {}, 'B', 'E', 11, 5, "SWIPE", nullptr},
        {"away from last", {{"OES-Misc/PriceWarnConfirm", 0}, {"OES-Misc/LastPriceConfirm", 1},
                            {"OES-Misc/AwayFromLast", 0.2}}, 'B', 'E', 10.21, 5, "NSDQ",
         "Price Warning|You are bidding above your acceptable market price of $10.2000.\n\nDo you want to continue "
         "with this order?"},
    };
    for (const auto& k : cases) {
        Prices t;
        // No answers are scripted, so each question counts as a no and the check must fail exactly
        // when a question was asked. The row with empty settings still warns, which shows that the
        // warning is on unless it is set to 0.
        t.ui.settings = k.settings;
        t.Quote("IBM", 9.9, 10.0, 10.0);
        auto msg = t.Order(k.side, k.limit, k.instrument);
        msg->m_PriceType = k.priceType;
        msg->m_Dest = k.dest;
        const CQuoteInfo* quote = t.cache().FindQuoteInfoByKey(CBaseCache::QualifySymbol("IBM", 'E'));
        EXPECT_EQ(t.checker.CheckPriceWarnings(*msg, quote, &t.window), k.question == nullptr) << k.what;
        if (k.question)
            EXPECT_EQ(t.ui.questions, QStringList{k.question}) << k.what;
        else
            EXPECT_TRUE(t.ui.questions.isEmpty()) << k.what;
        EXPECT_TRUE(t.ui.reports.isEmpty()) << k.what; // a No is silent
    }
}

TEST(PriceWarnings, NoQuoteAsksAndAYesGoesOn)
{
    Prices t;
    t.ui.answers = {true};
    auto msg = t.Order('B', 10);
    EXPECT_TRUE(t.checker.CheckPriceWarnings(*msg, nullptr, &t.window));
    ASSERT_EQ(t.ui.questions.size(), 1);
    EXPECT_TRUE(t.ui.questions[0].contains("Quote unavailable - Unable to enforce the local price warning settings."));
    // Without a window the local warnings are skipped.
    EXPECT_TRUE(t.checker.CheckPriceWarnings(*msg, nullptr, nullptr));
    EXPECT_EQ(t.ui.questions.size(), 1);
}

TEST(PriceWarnings, AccountThreshold)
{
    struct {
        double limit;
        bool withWindow, passes;
    } cases[] = {{10.50, true, true}, {10.51, true, false}, {10.51, false, false}};
    for (const auto& k : cases) {
        Prices t;
        // Switches the trader's own warning off, so the account's threshold alone decides. Half a
        // dollar over the quoted 10.00 gives 10.50, which passes; 10.51 does not.
        t.ui.settings["OES-Misc/PriceWarnConfirm"] = 0;
        t.account->m_AwayValue = 0.5;
        t.Quote("IBM", 9.9, 10.0, 10.0);
        auto msg = t.Order('B', k.limit);
        // The quote argument is null although a quote is stored, so the threshold has to be worked
        // out from the cache. A missing window silences the message but does not lift the refusal,
        // unlike the local warnings, which are skipped without one.
        EXPECT_EQ(t.checker.CheckPriceWarnings(*msg, nullptr, k.withWindow ? &t.window : nullptr), k.passes);
        if (!k.passes && k.withWindow) {
            EXPECT_EQ(t.ui.messages,
                      QStringList{"Order Not Sent (Threshold)|You are bidding above your account's threshold of $10.5000."});
        }
        if (!k.withWindow) { EXPECT_TRUE(t.ui.messages.isEmpty()); }
    }
}

// The limit and the stop are both held to the tick: the third row has a good limit of 5.35 and
// fails on its stop of 5.355. A stop of 0 is not checked. A missing quote gives -3, apart from the
// -1 of a wrong price, because the tick is then unknown.
TEST(PriceTicks, MultiplesOfTheTick)
{
    struct {
        double limit, stop;
        bool quote;
        int code;
        const char* report;
    } cases[] = {
        {5.345, 0, true, -1, "Invalid Order Price|Order price is not a multiple of the symbol's price tick (0.01)."},
        {5.35, 0, true, 0, nullptr},
        {5.35, 5.355, true, -1, "Invalid Order Price|Order price is not a multiple of the symbol's price tick (0.01)."},
        {5.35, 0, false, -3, "Quote Unavailable|Unable to enforce price tick."},
    };
    for (const auto& k : cases) {
        Prices t;
        const CQuoteInfo* quote = k.quote ? t.Quote("5.HK", 5.3, 5.4, 5.35, 5.35) : nullptr;
        auto msg = t.Order('B', k.limit, 'E', "5.HK");
        msg->m_StpPrice = k.stop;
        EXPECT_EQ(t.checker.CheckPriceTicks(*msg, quote, &t.window), k.code) << k.limit;
        if (k.report)
            EXPECT_EQ(t.ui.ReportHeads(), QStringList{k.report}) << k.limit;
        else
            EXPECT_TRUE(t.ui.reports.isEmpty()) << k.limit;
    }
    Prices t;
    auto msg = t.Order('B', 12.35, 'E', "5.HK");
    // This quote is stored with its close at the default of 0, and the result is -2, distinct from
    // both codes of the table.
    EXPECT_EQ(t.checker.CheckPriceTick(12.35, 0, *msg, t.Quote("5.HK", 1, 2, 1), nullptr), -2);
    EXPECT_TRUE(t.ui.reports.isEmpty()); // no window: no report
    // In binary floating point 0.3 divided by 0.1 comes out slightly under 3, so the comparison
    // needs a tolerance; an exact one would refuse valid prices. Zero does not count as a
    // multiple.
    EXPECT_TRUE(COrderChecker::IsPriceMultipleOfTick(0.3, 0.1));
    EXPECT_FALSE(COrderChecker::IsPriceMultipleOfTick(0.0, 0.1));
}

// The texts of the order windows' lists, as their codes and as the language shows them: the same
// order in English and in Chinese.
TEST(PriceType, OrderWindowTexts)
{
    // Puts the English library back however the test ends, including an early return from a failed
    // assertion. Otherwise later tests would meet Chinese texts.
    struct Restore {
        ~Restore() { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
    } restore;
    // What the typed price means depends on the type. With STP LMT, 20.5 is the stop and the
    // second number, 20.6, the limit; with T-STP, 0.25 is the trailing amount and neither limit
    // nor stop is set; with PEG, the second number is the limit. An S- prefix adds flag 0x4.
    struct {
        const char* price;
        const char* type;
        const char* chinesePrice; // null: as in English
        const char* chineseType;
        double second;
        int priceType;
        double lmt, stp, trail;
        qint32 flags;
    } cases[] = {
        {"MKT", "STP", "市价", "止损", 0, 1, 0, 0, 0, 0},
        {"MKT CLO", "", "收盘市价", nullptr, 0, 2, 0, 0, 0, 0},
        {"CLO", "", "收盘", nullptr, 0, 13, 0, 0, 0, 0},
        {"PEG", "", "挂钩", nullptr, 20.1, 14, 20.1, 0, 0, 0},
        {"MTL", "", "市价转限价", nullptr, 0, 15, 0, 0, 0, 0},
        {"No Delta", "", "无 Delta", nullptr, 0, 5, -1, 0, 0, 0},
        {"20.5", "", nullptr, nullptr, 0, 5, 20.5, 0, 0, 0},
        {"20.5", "STP", nullptr, "止损", 0, 7, 0, 20.5, 0, 0},
        {"20.5", "S-STP", nullptr, "S-止损", 0, 7, 0, 20.5, 0, 0x4},
        {"20.5", "STP LMT", nullptr, "止损限价", 20.6, 8, 20.6, 20.5, 0, 0},
        {"20.5", "S-STP LMT", nullptr, "S-止损限价", 20.6, 8, 20.6, 20.5, 0, 0x4},
        {"0.25", "T-STP", nullptr, "跟踪止损", 0.05, 1, 0, 0, 0.25, 0x20000},
        {"20.5", "CLO", nullptr, "收盘", 0, 6, 20.5, 0, 0, 0},
        {"20.5", "FUNARI", nullptr, nullptr, 0, 28, 20.5, 0, 0, 0},
        {"20.5", "None", nullptr, "无", 0, 5, 20.5, 0, 0, 0},
    };
    for (bool chinese : {false, true}) {
        ASSERT_TRUE(
            LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR) + (chinese ? "/OrvixRes_CHI" : "/OrvixRes_ENG")));
        for (const auto& k : cases)
            for (bool shown : {false, true}) {
                // The unshown pass gives the English words even while the Chinese library is
                // loaded, since the codes must work in any language. A null column means that the
                // word is the same in both.
                const char* price = chinese && shown && k.chinesePrice ? k.chinesePrice : k.price;
                const char* type = chinese && shown && k.chineseType ? k.chineseType : k.type;
                Prices t;
                COrderMsg msg;
                // The order starts with flags left from an earlier choice. 0x4 and 0x20000 must be
                // cleared unless the new type sets them again, and 0x100, which has nothing to do
                // with the price type, must survive: S-STP ends with 0x104, plain STP with 0x100.
                msg.m_OrderFlags = 0x4 | 0x20000 | 0x100;
                t.checker.SetOrderPriceType(msg, QString::fromUtf8(price), QString::fromUtf8(type), k.second, nullptr);
                const std::string what = std::string(chinese ? "Chinese " : "English ") + price + "/" + type;
                EXPECT_EQ(msg.m_PriceType, k.priceType) << what;
                EXPECT_DOUBLE_EQ(msg.m_LmtPrice, k.lmt) << what;
                EXPECT_DOUBLE_EQ(msg.m_StpPrice, k.stp) << what;
                EXPECT_DOUBLE_EQ(msg.m_TrailAmt, k.trail) << what;
                EXPECT_EQ(msg.m_OrderFlags, k.flags | 0x100) << what;
            }
    }
    // Words are compared whole and with their case.
    Prices t;
    COrderMsg msg;
    // Lower-case "mkt" is not the market word, so the order gets type 5 as if a price had been
    // typed. In the same way "STP X" must not pass for STP.
    t.checker.SetOrderPriceType(msg, QStringLiteral("mkt"), QString(), 0, nullptr);
    EXPECT_EQ(msg.m_PriceType, 5);
    t.checker.SetOrderPriceType(msg, QStringLiteral("20.5"), QStringLiteral("STP X"), 0, nullptr);
    EXPECT_EQ(msg.m_PriceType, 5);
}

TEST(PriceType, APriceInTheUsersDecimalCommaReachesTheOrderWhole)
{
    // German writes the decimal sign as a comma. Both 25,75 and 25.75 must give 25.75; a reader
    // that stopped at the comma would leave 25.
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    for (const char* typed : {"25,75", "25.75"}) {
        for (const char* type : {"", "STP"}) {
            Prices t;
            COrderMsg msg;
            t.checker.SetOrderPriceType(msg, typed, type, 0, nullptr);
            // An empty type leaves the price in the limit and STP moves it to the stop, so the
            // check picks the field by the first character of the type.
            EXPECT_DOUBLE_EQ(*type ? msg.m_StpPrice : msg.m_LmtPrice, 25.75) << typed << "/" << type;
        }
    }
}

// Several texts begin with another one: "MKT CLO" with "MKT", and "YClo%" with "YClo". Each must
// get its own code, so a match on the start of a text has to try the longer form first. A percent
// sign also changes the code after Bid, 26 against 17, and a bare number falls back to 5.
TEST(PriceType, BasketTexts)
{
    struct {
        const char* text;
        int priceType;
    } cases[] = {{"Bid%+1", 26}, {"Bid+0.01", 17}, {"MKT", 1}, {"MKT CLO", 2}, {"YClo%", 24}, {"YClo", 23},
                 {"High", 21},   {"OpA", 20},       {"12.5", 5}};
    for (const auto& k : cases)
        EXPECT_EQ(COrderChecker::BasketPriceType(k.text), k.priceType) << k.text;
}
