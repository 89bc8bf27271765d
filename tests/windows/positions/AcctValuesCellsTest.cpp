// The Account Values window's values: which limit an account has, the bar's share and texts, and
// the cells' formats and colours, with the examples a trader checks.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/cache/ItemInfo.h"
#include "protocol/accounts/AcctMsgs.h"
#include "windows/positions/AcctValuesCells.h"

namespace {

using namespace AcctValues;

// A test account made of a server record and the aggregate that points at it, which the tests fill
// by hand and pass to the functions that produce the window's texts. The aggregate keeps a raw
// pointer to `record`, so the struct must stay where it was built: a moved one would still point
// at the old record. `record` is declared first so that it outlives the aggregate on destruction.
struct AvTestAccount {
    AvTestAccount(char instrument, qint32 flags)
    {
        record.m_Acct = QStringLiteral("ACC1");
        record.m_Instrument = instrument;
        record.m_Flags = flags;
        aggregate = std::make_unique<CItemInfo>(nullptr, &record, QStringLiteral("ACC1"));
        // The cell and bar functions reach the account through this pointer; an aggregate without
        // it shows blanks, as the orphan further down checks.
        aggregate->m_acct = &record;
    }
    CAcctItem record;
    std::unique_ptr<CItemInfo> aggregate;
};

struct LimitCase {
    char instrument;
    qint32 flags;
    Limit limit;
};

class AcctValuesLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(AcctValuesLimit, InstrumentAndFlagsChooseTheLimit)
{
    const LimitCase& c = GetParam();
    AvTestAccount a(c.instrument, c.flags);
    EXPECT_EQ(LimitOf(&a.record), c.limit);
    const bool margin = c.limit == Limit::Margin, bp = c.limit == Limit::BuyingPower;
    // "N/A" marks a limit the account doesn't have. The amounts are never set here, so a limit
    // that does apply must give some other text even with nothing filled in.
    EXPECT_EQ(AcctText(a.aggregate.get(), Margin, "N/A") == "N/A", !margin);
    EXPECT_EQ(AcctText(a.aggregate.get(), DayBp, "N/A") == "N/A", !bp);
    EXPECT_EQ(AcctText(a.aggregate.get(), NightBp, "N/A") == "N/A", !bp);
}

// The same flag means different things per instrument: 0x4000 is margin for 'E' but buying power
// for 'F', while 0x40000000 counts for 'E' only. With both set on 'E', margin wins.
INSTANTIATE_TEST_SUITE_P(Accounts, AcctValuesLimit,
                         testing::Values(LimitCase{'E', 0x4000, Limit::Margin},
                                         LimitCase{'E', 0x4000 | 0x40000000, Limit::Margin},
                                         LimitCase{'E', 0x40000000, Limit::BuyingPower},
                                         LimitCase{'F', 0x4000, Limit::BuyingPower},
                                         LimitCase{'F', 0x40000000, Limit::None}, LimitCase{'F', 0, Limit::None},
                                         LimitCase{'E', 0, Limit::None}),
                         [](const auto& info) {
                             // gtest needs unique names of letters, digits and underscores, hence
                             // hex without a prefix: the second case becomes "E_Flags40004000".
                             // Eight digits and the terminator fit the buffer.
                             char flags[16];
                             std::snprintf(flags, sizeof flags, "%X", unsigned(info.param.flags));
                             return std::string(1, info.param.instrument) + "_Flags" + flags;
                         });

TEST(AcctValuesBar, MarginUsedShowsItsShare)
{
    AvTestAccount a('E', 0x4000);
    a.aggregate->m_MarginBp = 1000;
    a.aggregate->m_BpUsed = 400;
    a.aggregate->m_BpRemaining = 600;
    // The second argument says whether the day session is on; it picks between day and night
    // buying power.
    const Bar bar = BarOf(a.aggregate.get(), true);
    EXPECT_EQ(bar.label, "Margin:");
    EXPECT_DOUBLE_EQ(bar.fraction, 0.4);
    EXPECT_EQ(bar.used, "Used:  400 (40.0%)");
    EXPECT_EQ(bar.left, "Left:  600");
    EXPECT_EQ(AcctText(a.aggregate.get(), Margin, "N/A"), "1,000");
}

TEST(AcctValuesBar, BuyingPowerFollowsTheSession)
{
    AvTestAccount a('E', 0x40000000);
    a.aggregate->m_DayBp = 4000;
    a.aggregate->m_NightBp = 2000;
    a.aggregate->m_BpUsed = 1000;
    EXPECT_EQ(BarOf(a.aggregate.get(), true).label, "Buying Power:");
    // Used over the session's limit: 1000 / 4000 by day, 1000 / 2000 by night.
    EXPECT_DOUBLE_EQ(BarOf(a.aggregate.get(), true).fraction, 0.25);
    EXPECT_DOUBLE_EQ(BarOf(a.aggregate.get(), false).fraction, 0.5);
    // 2500 / 2000 would be 1.25; the share stops at 1.0 so the bar never overfills.
    a.aggregate->m_BpUsed = 2500;
    EXPECT_DOUBLE_EQ(BarOf(a.aggregate.get(), false).fraction, 1.0);
}

TEST(AcctValuesBar, ZeroLimitAndNoAccountShowNothingUsed)
{
    AvTestAccount a('E', 0x4000);
    a.aggregate->m_MarginBp = 0;
    a.aggregate->m_BpUsed = 0;
    EXPECT_DOUBLE_EQ(BarOf(a.aggregate.get(), true).fraction, 0.0);
    // An amount used against a zero limit must not divide by it: the share stays 0, not full.
    a.aggregate->m_BpUsed = 50;
    EXPECT_DOUBLE_EQ(BarOf(a.aggregate.get(), true).fraction, 0.0);

    const Bar none = BarOf(nullptr, true);
    EXPECT_EQ(none.label, "N/A:");
    EXPECT_EQ(none.used, "Used:  N/A");
    EXPECT_EQ(none.left, "Left:  N/A");
    // The "N/A" passed in is for an account lacking that limit; with no account at all the cell is
    // blank instead.
    EXPECT_TRUE(AcctText(nullptr, NetLiq, "N/A").isEmpty());
    EXPECT_TRUE(PosText(nullptr, RealPnl).isEmpty());
    // An aggregate without its account record shows nothing either.
    CItemInfo orphan(nullptr, nullptr, QStringLiteral("ACC9"));
    EXPECT_TRUE(AcctText(&orphan, NetLiq, "N/A").isEmpty());
    EXPECT_EQ(BarOf(&orphan, true).label, "N/A:");
}

// An account holding a contract without its point value: the amount used leaves the contract out,
// so the bar reads "N/A" for what is used and left, and a limit that takes the P/L in is blank; a
// limit that does not keeps its amount.
TEST(AcctValuesBar, AContractWithoutItsPointValueLeavesUsedAndLeftUnknown)
{
    struct Case {
        const char* name;
        char instrument;
        qint32 flags;
        int column;
        const char* limitText; // with the contract unvalued
    };
    // 0x10000 takes the realised P/L into the limit and 0x20000 the unrealised. Either one blanks
    // the limit's cell once a contract is unvalued; without them the 4,000 stays.
    const Case cases[] = {
        {"futures account", 'F', 0x4000, DayBp, "4,000"},
        {"futures account taking the unrealised P/L in", 'F', 0x4000 | 0x20000, DayBp, ""},
        {"margin account taking the realised P/L in", 'E', 0x4000 | 0x10000, Margin, ""},
        {"day buying power", 'E', 0x40000000, NightBp, "4,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvTestAccount a(c.instrument, c.flags);
        a.aggregate->m_MarginBp = a.aggregate->m_DayBp = a.aggregate->m_NightBp = 4000;
        a.aggregate->m_BpUsed = 1000;
        a.aggregate->m_BpRemaining = 3000;
        // The baseline, 1000 / 4000, shows that the amounts are good before the contract is
        // marked.
        EXPECT_EQ(BarOf(a.aggregate.get(), true).used, "Used:  1,000 (25.0%)");
        // Only this count changes; the used and remaining amounts stay filled in, so the "N/A"
        // texts below come from the count alone.
        a.aggregate->m_UnvaluedPositions = 1;
        const Bar bar = BarOf(a.aggregate.get(), true);
        // Restates the limit rule for these cases, each of which has a limit; a case without one
        // would need "N/A:" here.
        EXPECT_EQ(bar.label, c.instrument == 'E' && (c.flags & 0x4000) ? "Margin:" : "Buying Power:");
        EXPECT_EQ(bar.used, "Used:  N/A");
        EXPECT_EQ(bar.left, "Left:  N/A");
        EXPECT_DOUBLE_EQ(bar.fraction, 0.0);
        EXPECT_EQ(AcctText(a.aggregate.get(), c.column, "N/A"), QString::fromLatin1(c.limitText));
        EXPECT_EQ(AcctText(a.aggregate.get(), NetLiq, "N/A"), "0") << "the server's figures stay";
    }
}

TEST(AcctValuesCells, PnlInCentsColouredAndValuesWhole)
{
    AvTestAccount a('E', 0);
    a.aggregate->m_Real = -1234.5;
    a.aggregate->m_Unreal = 10;
    a.aggregate->m_LongValue = 1234.4;
    a.record.m_NetLiq = 25000.6;
    EXPECT_EQ(PosText(a.aggregate.get(), RealPnl), "(1,234.50)");
    EXPECT_EQ(PosSign(a.aggregate.get(), RealPnl), -1);
    EXPECT_EQ(PosSign(a.aggregate.get(), UnrealPnl), 1);
    // Real and unrealised P/L are both set above, yet the daily sign is 0: the column is not their
    // sum.
    EXPECT_EQ(PosSign(a.aggregate.get(), DailyPnl), 0);
    EXPECT_EQ(PosText(a.aggregate.get(), LongValue), "1,234");
    EXPECT_EQ(PosSign(a.aggregate.get(), LongValue), 0); // values keep the text colour
    // Whole amounts round to the nearest unit, not down: 25000.6 gives 25,001, while 1234.4 above
    // gives 1,234.
    EXPECT_EQ(AcctText(a.aggregate.get(), NetLiq, "N/A"), "25,001");
}

TEST(AcctValuesCells, DefaultColumnsAndHeaders)
{
    EXPECT_STREQ(AcctHeader(NetLiq), "Net Liq");
    EXPECT_STREQ(PosHeader(TotalValue), "Total Pos Value");
    // A default width of 0 means the column starts hidden; 90 is the width of a shown one.
    EXPECT_EQ(AcctDefaultWidth(ExchSurplus), 0);
    EXPECT_EQ(AcctDefaultWidth(NightBp), 90);
    EXPECT_EQ(PosDefaultWidth(DailyPnl), 0);
    EXPECT_EQ(PosDefaultWidth(ShortValue), 90);
}

} // namespace
