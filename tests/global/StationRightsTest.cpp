// The station's rights as the windows and order paths ask for them, and the small predicates.
#include <gtest/gtest.h>

#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"

namespace {

// n must lie in 0 to 31, because shifting a 32-bit one any further is undefined in C++. Bit(5)
// gives 32, and a word with several rights is built by joining such values with |.
constexpr quint32 Bit(int n)
{
    return 1u << n;
}

TEST(StationRightsTest, LiteModeGrantsWindowKindsBitByBit)
{
    CGlobal g;
    using Test = bool (CGlobal::*)() const;
    // Each row pairs a const member function with the bit of m_features[2] that grants it in lite
    // mode. The functions are called through g, and the bit number printed on a failure tells
    // which row it was.
    const std::pair<Test, int> windows[] = {
        {&CGlobal::CanOpenLevelOne, 21},       {&CGlobal::CanOpenLevelTwo, 22},
        {&CGlobal::CanOpenMiniOe, 23},         {&CGlobal::CanOpenStockWatch, 24},
        {&CGlobal::CanOpenTas, 25},            {&CGlobal::CanLaunchChartProgram, 26},
        {&CGlobal::CanOpenChartWindow, 27},    {&CGlobal::CanOpenImbalanceMonitor, 28},
        {&CGlobal::CanOpenExchangeAlerts, 29}, {&CGlobal::IsBasketAllowed, 1},
    };
    // Outside lite mode every one is allowed whatever the lite bits say.
    for (const auto& [test, bit] : windows)
        EXPECT_TRUE((g.*test)()) << bit;
    // The whole word is assigned, so bit 5 is on and the other 31 bits are zero.
    g.m_stationCfg.m_features[2] = Bit(5); // lite mode, nothing granted
    for (const auto& [test, bit] : windows) {
        EXPECT_FALSE((g.*test)()) << bit;
        g.m_stationCfg.m_features[2] = Bit(5) | Bit(bit);
        EXPECT_TRUE((g.*test)()) << bit;
        // Drops this row's grant, so the next row's refusal is checked with no grant set at all.
        g.m_stationCfg.m_features[2] = Bit(5);
    }
}

TEST(StationRightsTest, LiteBitOrMainBit)
{
    CGlobal g;
    using Test = bool (CGlobal::*)() const;
    struct Case {
        Test test;
        // liteBit counts in m_features[2] and mainBit in m_features[0]. The same right has a
        // different number in each, such as 4 and 27 for the symbol limit.
        int liteBit, mainBit;
    } cases[] = {
        {&CGlobal::IsAutomationAllowed, 0, 4},
        {&CGlobal::CanTradeOptions, 2, 20},
        {&CGlobal::CanTradeFutures, 3, 12},
        {&CGlobal::HasSymbolLimit, 4, 27},
    };
    for (const Case& c : cases) {
        g.m_stationCfg.m_features[0] = Bit(c.mainBit);
        g.m_stationCfg.m_features[2] = Bit(c.liteBit);
        EXPECT_TRUE((g.*c.test)()) << c.mainBit; // not lite: the main word decides
        // The lite bit is still set here, so the refusal shows that it counts for nothing while
        // bit 5 is clear.
        g.m_stationCfg.m_features[0] = 0;
        EXPECT_FALSE((g.*c.test)()) << c.mainBit;
        g.m_stationCfg.m_features[2] = Bit(5);
        g.m_stationCfg.m_features[0] = ~0u;
        EXPECT_FALSE((g.*c.test)()) << c.liteBit; // lite: only the lite bit counts
        g.m_stationCfg.m_features[2] = Bit(5) | Bit(c.liteBit);
        EXPECT_TRUE((g.*c.test)()) << c.liteBit;
    }
}

TEST(StationRightsTest, PlainRights)
{
    CGlobal g;
    EXPECT_FALSE(g.CanUseOrderDesk());
    EXPECT_FALSE(g.CanUseAlgoOrders());
    // These rights are spread over words 0, 1 and 4. Word 2 stays zero, so the station is not in
    // lite mode.
    g.m_stationCfg.m_features[0] = Bit(13) | Bit(15) | Bit(2);
    g.m_stationCfg.m_features[1] = Bit(19);
    g.m_stationCfg.m_features[4] = Bit(3);
    EXPECT_TRUE(g.CanUseOrderDesk());
    EXPECT_TRUE(g.CanUseAlgoOrders());
    EXPECT_TRUE(g.HasDdeRight());
    EXPECT_TRUE(g.CanOpenLocateMonitor());
    EXPECT_TRUE(g.CanSendAutomationEvents());
    g.m_stationCfg.m_features[3] = Bit(27);
    EXPECT_TRUE(g.UsesSungardFeed());
    // The assignment also drops bit 27, so this checks that bit 9 alone does not select the feed.
    g.m_stationCfg.m_features[3] = Bit(9);
    EXPECT_FALSE(g.UsesSungardFeed());
}

// The account rules are static and take the account record, which carries its own lite switch: bit
// 14 of m_Flags3.
TEST(StationRightsTest, AccountRules)
{
    CAcctItem a;
    a.m_Flags = qint32(Bit(27));
    EXPECT_TRUE(CGlobal::AccountHasSymbolLimit(a));
    // m_Flags still holds bit 27 from the step above, so the refusal shows that the first word no
    // longer counts once the account is lite.
    a.m_Flags3 = qint32(Bit(14)); // the account is lite: its own bit 4 decides
    EXPECT_FALSE(CGlobal::AccountHasSymbolLimit(a));
    a.m_Flags3 = qint32(Bit(14) | Bit(4));
    EXPECT_TRUE(CGlobal::AccountHasSymbolLimit(a));

    // The loss limit's form is read from the third flag word; the first word's bits say nothing of it.
    a.m_Flags3 = 0;
    a.m_Flags = qint32(Bit(14) | Bit(13) | Bit(10));
    EXPECT_FALSE(CGlobal::IsLossLimitInPercent(a));
    a.m_Flags = 0;
    // Bit 10 answers for an ordinary account and bit 13 for a lite one. With bit 14 set, bit 10
    // alone gives false and bit 13 gives true.
    a.m_Flags3 = qint32(Bit(10));
    EXPECT_TRUE(CGlobal::IsLossLimitInPercent(a));
    a.m_Flags3 = qint32(Bit(14) | Bit(10));
    EXPECT_FALSE(CGlobal::IsLossLimitInPercent(a));
    a.m_Flags3 = qint32(Bit(14) | Bit(13));
    EXPECT_TRUE(CGlobal::IsLossLimitInPercent(a));
}

TEST(StationRightsTest, Predicates)
{
    for (int s = 0; s <= 20; ++s) {
        // Eleven of the 21 codes count as open. The loop runs past 17 to 20, so codes beyond the
        // last open one are checked as well.
        const bool open = s == 2 || s == 4 || s == 6 || s == 7 || s == 10 || s == 11 || (s >= 13 && s <= 17);
        EXPECT_EQ(CGlobal::IsOpenOrderStatus(s), open) << s;
    }
    EXPECT_TRUE(CGlobal::IsAccountStatusDisabled(1));
    EXPECT_FALSE(CGlobal::IsAccountStatusDisabled(2));
    EXPECT_TRUE(CGlobal::IsOrderEntryWindowType(141));
    EXPECT_FALSE(CGlobal::IsOrderEntryWindowType(103));
    // The second argument changes the answer for the same condition: 70 is flagged with 'O' but
    // not with 'E', while 1 is flagged even with 'E'.
    EXPECT_FALSE(CGlobal::IsFlaggedTradeCondition(70, 'E'));
    EXPECT_TRUE(CGlobal::IsFlaggedTradeCondition(70, 'O'));
    EXPECT_FALSE(CGlobal::IsFlaggedTradeCondition(78, 'E'));
    EXPECT_TRUE(CGlobal::IsFlaggedTradeCondition(1, 'E'));
    EXPECT_FALSE(CGlobal::IsFlaggedTradeCondition(0, 'O'));

    EXPECT_TRUE(CGlobal::IsValidDateText("20250230")); // days per month are not checked
    EXPECT_TRUE(CGlobal::IsValidDateText("20251231120000"));
    EXPECT_FALSE(CGlobal::IsValidDateText("2025023"));
    EXPECT_FALSE(CGlobal::IsValidDateText("20251301"));
    EXPECT_FALSE(CGlobal::IsValidDateText("20250100"));

    // Seven characters are too few even with letters and digits mixed. Eight letters fail for want
    // of a digit, and the next two are long enough and mixed but contain ~ or =.
    EXPECT_FALSE(CGlobal::IsValidNewPassword("abc1234"));
    EXPECT_FALSE(CGlobal::IsValidNewPassword("abcdefgh"));
    EXPECT_FALSE(CGlobal::IsValidNewPassword("abc~1234"));
    EXPECT_FALSE(CGlobal::IsValidNewPassword("abc=1234"));
    EXPECT_TRUE(CGlobal::IsValidNewPassword("abcd1234"));
    EXPECT_FALSE(CGlobal::IsMdQuotesMode());
}

} // namespace
