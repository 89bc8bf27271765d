// The options stages of the order road: the open/close rules (strict, automatic and splits)
// and the options limits (account status, order quantity, position, selling to open).
#include <gtest/gtest.h>

#include "OrderSaleTestRoad.h"

namespace {
// Sends option orders through SaleRoad against an account whose flags, limits and position each
// test sets first, and compares what reached the sink with what the user interface was told.
// Open/close violations arrive in ui.messages, refusals by a limit or by margin control in
// ui.reports, and orders that passed in sink.parts. Two tests call the checker directly, to leave
// out the window or to set its internal mark. Flags and position must be in place before the order
// is sent.
constexpr qint32 kOptStrict = 0x400000;
constexpr qint32 kOptAutomatic = 0x800000;
constexpr qint32 kOptSellToOpen = 0x40;

// The price of 2.50 is fixed, so tests vary only side, quantity and indicator. An openClose of 0
// leaves the order without an indicator, and the checks then have to go by the position.
std::unique_ptr<COrderMsg> OptionOrder(char side, int qty, char openClose)
{
    auto msg = SaleRoad::Order(side, qty, 2.5, "IBM 261218C150", 'O');
    msg->m_OpenClose = openClose;
    return msg;
}
} // namespace

// Each expected part reads as side, quantity and indicator. With 5 held long, an automatic sale of
// 8 becomes S5/C+ and S3/O: five close the position and the other three open a short one. Where
// selling to open is not allowed, the three are dropped without a message and the result still
// counts as sent. A short of 4 bought back with 6 splits the same way into 4 and 2.
TEST(OrderOptionChecks, OpenCloseRules)
{
    struct {
        const char* what;
        qint32 flags3, flags2;
        int position;
        char side;
        int qty;
        char openClose;
        const char* parts; // "" none
        bool violation;
    } cases[] = {
        {"no rules: the indicator stays", 0, kOptSellToOpen, 0, 'S', 3, 'C', "S3/C+", false},
        {"strict close within the long", kOptStrict, 0, 5, 'S', 3, 'C', "S3/C+", false},
        {"strict close past the long", kOptStrict, 0, 5, 'S', 8, 'C', "", true},
        {"strict close without a position", kOptStrict, 0, 0, 'S', 3, 'C', "", true},
        {"strict open that closes", kOptStrict, 0, 5, 'S', 3, 'O', "", true},
        {"strict open", kOptStrict, 0, 0, 'B', 3, 'O', "B3/O", false},
        {"automatic close that opens", kOptAutomatic, kOptSellToOpen, 0, 'S', 3, 'C', "S3/O", false},
        {"automatic open that closes", kOptAutomatic, 0, 5, 'S', 3, 'O', "S3/C+", false},
        {"automatic split of a close", kOptAutomatic, kOptSellToOpen, 5, 'S', 8, 'C', "S5/C+,S3/O", false},
        {"automatic split of an open", kOptAutomatic, kOptSellToOpen, 5, 'S', 8, 'O', "S5/C+,S3/O", false},
        {"automatic split, no selling to open", kOptAutomatic, 0, 5, 'S', 8, 'C', "S5/C+", false},
        {"automatic buy to close a short", kOptAutomatic, 0, -4, 'B', 6, 'C', "B4/C+,B2/O", false},
    };
    for (const auto& k : cases) {
        SaleRoad t;
        t.A1().m_Flags3 = k.flags3;
        t.A1().m_Flags2 = k.flags2;
        if (k.position) t.Position("A1", "IBM 261218C150", k.position, 'O');
        auto msg = OptionOrder(k.side, k.qty, k.openClose);
        const QString result = t.Send(*msg);
        EXPECT_EQ(t.sink.parts.join(','), QString(k.parts)) << k.what;
        // Split parts that went out report success.
        EXPECT_EQ(result.isEmpty(), QString(k.parts).isEmpty()) << k.what;
        // Only strict accounts produce this message. Automatic accounts correct the indicator or
        // split the order and say nothing.
        ASSERT_EQ(t.ui.messages.size(), k.violation ? 1 : 0) << k.what;
        if (k.violation) {
            EXPECT_EQ(t.ui.messages[0], "Open/Close Rules Violation|The following order has not been sent because it may "
                                        "violate the account's Open/Close Enforcement rules:\n\n" +
                                            t.checker.DescribeOrder(*msg))
                << k.what;
        }
    }
}

TEST(OrderOptionChecks, SplitNeedsAWindowOrAProgram)
{
    SaleRoad t;
    t.A1().m_Flags3 = kOptAutomatic;
    t.A1().m_Flags2 = kOptSellToOpen;
    t.Position("A1", "IBM 261218C150", 5, 'O');
    auto msg = OptionOrder('S', 8, 'C');
    // The same account, position and order as in the row "automatic split of a close", which goes
    // out as 5 and 3. Only the two null arguments differ, and they stop both parts, not just the
    // second.
    EXPECT_TRUE(t.checker.CheckAndSendOrder(*msg, nullptr, nullptr).isEmpty());
    EXPECT_TRUE(t.sink.parts.isEmpty());
    EXPECT_TRUE(t.ui.messages.isEmpty()); // refused without a word
}

// A maximum of 0 means no limit, as the first row shows. Limits include their own value: 10 passes
// a maximum quantity of 10 and 11 does not; with 15 held and a maximum position of 20, buying 5
// reaches 20 and passes, while buying 10 would reach 25 and is refused.
TEST(OrderOptionChecks, Limits)
{
    struct {
        const char* what;
        int status, maxQty, maxPos;
        qint32 flags2;
        int position;
        char side;
        int qty;
        const char* refusal; // null: sent
    } cases[] = {
        {"plain buy", 0, 0, 0, 0, 0, 'B', 5, nullptr},
        {"close-only account opens", 2, 0, 0, 0, 0, 'B', 5,
         "This account is allowed to close positions and cancel orders only."},
        {"close-only account closes", 2, 0, 0, 0, 5, 'S', 5, nullptr},
        {"order quantity", 0, 10, 0, 0, 0, 'B', 11, "Quantity exceeds the maximum Order Quantity for this symbol/account."},
        {"order quantity at the limit", 0, 10, 0, 0, 0, 'B', 10, nullptr},
        {"position past the limit", 0, 0, 20, 0, 15, 'B', 10, "Order would exceed the maximum position for Options."},
        {"position to the limit", 0, 0, 20, 0, 15, 'B', 5, nullptr},
        {"sell to open", 0, 0, 0, 0, 0, 'S', 5, "Account not entitled to open Options positions by selling."},
        {"sell to open allowed", 0, 0, 0, kOptSellToOpen, 0, 'S', 5, nullptr},
        {"sell to close", 0, 0, 0, 0, 5, 'S', 5, nullptr},
    };
    for (const auto& k : cases) {
        SaleRoad t;
        t.A1().m_AcctStatus = k.status;
        t.A1().m_MaxOptionsQty = k.maxQty;
        t.A1().m_MaxOptionsPos = k.maxPos;
        t.A1().m_Flags2 = k.flags2;
        if (k.position) t.Position("A1", "IBM 261218C150", k.position, 'O');
        // Without an indicator, the position tells closing from opening: selling 5 against a long
        // of 5 closes and passes even on a close-only account, while the same sale without a
        // position opens.
        auto msg = OptionOrder(k.side, k.qty, 0);
        const QString result = t.Send(*msg);
        if (!k.refusal) {
            EXPECT_FALSE(result.isEmpty()) << k.what << t.ui.reports.join(';').toStdString();
            EXPECT_EQ(t.sink.parts.size(), 1) << k.what;
            continue;
        }
        EXPECT_TRUE(result.isEmpty()) << k.what;
        EXPECT_TRUE(t.sink.parts.isEmpty()) << k.what;
        ASSERT_EQ(t.ui.reports.size(), 1) << k.what;
        // A report is a title and a text joined by a bar, so section 1 is the text alone. The
        // margin control test below compares both.
        EXPECT_EQ(t.ui.reports[0].section('|', 1, 1), QString(k.refusal)) << k.what;
    }
}

TEST(OrderOptionChecks, MarginControlWithoutAQuote)
{
    SaleRoad t;
    t.g.m_stationCfg.m_features[1] = 0x200000;
    t.A1().m_Flags = 0x4000;
    auto msg = OptionOrder('B', 5, 0);
    msg->m_PriceType = 1; // market, and no quote
    // With no limit price and no quote, there is nothing to value the order by, and the order is
    // refused instead of passing unchecked.
    msg->m_LmtPrice = 0;
    EXPECT_TRUE(t.Send(*msg).isEmpty());
    ASSERT_EQ(t.ui.reports.size(), 1);
    EXPECT_EQ(t.ui.reports[0].section('|', 0, 1),
              QString("Quote Unavailable - Margin Control|Quote unavailable - unable to enforce Margin Control."));
}

TEST(OrderOptionChecks, TheDerivedMarkIsUsedOnce)
{
    SaleRoad t;
    t.A1().m_AcctStatus = 2;
    t.A1().m_Flags2 = kOptSellToOpen;
    auto msg = OptionOrder('S', 3, 'O');
    t.checker.m_openCloseDerived = true;
    // The mark decides by the indicator ('O': opening, refused on a close-only account) and goes.
    EXPECT_FALSE(t.checker.CheckOptionsLimits(*msg, t.A1(), nullptr, &t.window, true, 3, 0, false, 0, 0, nullptr,
                                              true, false));
    // The mark has to go even though the call refused the order; left set, it would decide for the
    // next order that the checker sees.
    EXPECT_FALSE(t.checker.m_openCloseDerived);
    // The arguments are the same as in the first call. With the mark gone the close-only refusal
    // no longer applies, so the order passes.
    EXPECT_TRUE(t.checker.CheckOptionsLimits(*msg, t.A1(), nullptr, &t.window, true, 3, 0, false, 0, 0, nullptr, true,
                                             false));
    EXPECT_FALSE(msg->m_CoverPos); // marked open
}

// An opening options order passes the account's margin control: over the account's equity it is
// refused with the exposure report; within it, it goes.
TEST(OrderOptionChecks, OpeningOrderMeetsTheMarginControl)
{
    // An equity of 10 is below the 12.50 and is refused; 1e7 is far above it and passes. The 1000
    // in the check below is no limit of the program, it only separates these two values.
    for (const double netLiq : {10.0, 1e7}) { // five contracts at 2.50 without a quote: 12.50
        SaleRoad t;
        t.A1().m_Flags = 0x4000;
        t.A1().m_NetLiq = netLiq;
        auto msg = OptionOrder('B', 5, 0);
        const bool sent = !t.Send(*msg).isEmpty();
        EXPECT_EQ(sent, netLiq > 1000) << netLiq << t.ui.reports.join(';').toStdString();
        EXPECT_EQ(t.sink.parts.size(), sent ? 1 : 0) << netLiq;
        if (!sent) { EXPECT_EQ(t.ui.reports.size(), 1) << netLiq; }
    }
}
