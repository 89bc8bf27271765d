// Formula spreads: the definition's file lines and the value, reference value and tick mark a
// live spread works out from its legs' quote records.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <utility>

#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/cache/SpreadInfo.h"

namespace {

// Works out a spread from two quote records and compares the numbers with results done by hand. A
// calculation picks one price field of each leg, applies the leg's operator and constant, combines
// the legs and then applies the final operation; the change is the value less the reference value,
// so CalcBaseValue has to run before CalcValue when the change matters. The fixture binds both
// legs, and the tests alter the definition or the binding and calculate again. The other tests
// cover how spreads and records let go of each other and how definitions are read from a file.
struct SpreadFixture : testing::Test {
    // Declared before the spread and so destroyed after it: the spread holds plain addresses of
    // these two and must not outlive them here, since SetUp does not enter it in their m_spreads
    // lists.
    CQuoteInfo a, b;
    CSpreadInfo spread{QStringLiteral("A:B")};

    // All fourteen prices differ, so reading the wrong field or the wrong leg changes the result.
    void SetUp() override
    {
        // Last, bid, ask, high, low, open, close.
        const double pa[7] = {50, 49.9, 50.1, 52, 47, 49, 48};
        const double pb[7] = {20, 19.8, 20.2, 22, 18, 19, 21};
        // The pairs hold addresses, so the assignments reach the fixture's own records although
        // the pairs themselves are copies.
        for (auto [q, p] : {std::pair{&a, pa}, std::pair{&b, pb}}) {
            q->m_LastPrice = p[0];
            q->m_BidPrice = p[1];
            q->m_AskPrice = p[2];
            q->m_HighPrice = p[3];
            q->m_LowPrice = p[4];
            q->m_OpenPrice = p[5];
            q->m_ClosePrice = p[6];
        }
        spread.m_item1 = &a;
        spread.m_item2 = &b;
    }
};

// Every operator of each leg and between them, every price field and every final operation, the
// divisions by zero and a result too large for a double. Last of A is 50 and of B 20.
TEST_F(SpreadFixture, ValueOfTheFormula)
{
    // The columns follow the calculation. Leg operators are 0 minus, 1 plus, 2 times, 3 divided
    // by, and the combine codes mean the same. The final operation has its own codes: 0 multiplies
    // by k, 1 multiplies the reciprocal by k, 2 adds k, 3 subtracts k.
    struct Case {
        const char* what;
        int op1;
        double c1;
        int field1, op2;
        double c2;
        int field2, combine, finalOp;
        double k, value;
    };
    // The first row is the neutral one: each leg times 1, minus between them, add 0, so 50 - 20 =
    // 30. The other rows change only what they test, for example 50 - 20 / 4 = 45 for leg 2
    // divided by 4, or 3 / 30 = 0.1 for the reciprocal. In the last row leg 2 becomes 50 - 1e-10,
    // the difference is about 1e-10, and 1e300 divided by it would be about 1e310, past the range
    // of a double.
    const Case cases[] = {
        {"last minus last", 2, 1, 0, 2, 1, 0, 0, 2, 0, 30},
        {"leg 1 minus 5", 0, 5, 0, 2, 1, 0, 0, 2, 0, 25},
        {"leg 1 plus 5", 1, 5, 0, 2, 1, 0, 0, 2, 0, 35},
        {"leg 1 times 2", 2, 2, 0, 2, 1, 0, 0, 2, 0, 80},
        {"leg 1 divided by 2", 3, 2, 0, 2, 1, 0, 0, 2, 0, 5},
        {"leg 1 divided by 0 keeps its price", 3, 0, 0, 2, 1, 0, 0, 2, 0, 30},
        {"an unknown leg operator keeps the price", 7, 3, 0, 2, 1, 0, 0, 2, 0, 30},
        {"leg 2 minus 5", 2, 1, 0, 0, 5, 0, 0, 2, 0, 35},
        {"leg 2 plus 5", 2, 1, 0, 1, 5, 0, 0, 2, 0, 25},
        {"leg 2 times 3", 2, 1, 0, 2, 3, 0, 0, 2, 0, -10},
        {"leg 2 divided by 4", 2, 1, 0, 3, 4, 0, 0, 2, 0, 45},
        {"leg 2 divided by 0 keeps its price", 2, 1, 0, 3, 0, 0, 0, 2, 0, 30},
        {"bid", 2, 1, 1, 2, 1, 0, 0, 2, 0, 29.9},
        {"ask", 2, 1, 2, 2, 1, 0, 0, 2, 0, 30.1},
        {"high", 2, 1, 3, 2, 1, 0, 0, 2, 0, 32},
        {"low", 2, 1, 4, 2, 1, 0, 0, 2, 0, 27},
        {"open", 2, 1, 5, 2, 1, 0, 0, 2, 0, 29},
        {"close", 2, 1, 6, 2, 1, 0, 0, 2, 0, 28},
        {"leg 2's close", 2, 1, 0, 2, 1, 6, 0, 2, 0, 29},
        {"a field code of 7 reads 0", 2, 1, 7, 2, 1, 0, 0, 2, 0, -20},
        {"a field code of -1 reads 0", 2, 1, 0, 2, 1, -1, 0, 2, 0, 50},
        {"plus", 2, 1, 0, 2, 1, 0, 1, 2, 0, 70},
        {"times", 2, 1, 0, 2, 1, 0, 2, 2, 0, 1000},
        {"divided by", 2, 1, 0, 2, 1, 0, 3, 2, 0, 2.5},
        {"divided by a zero leg keeps leg 1", 2, 1, 0, 2, 0, 0, 3, 2, 0, 50},
        {"an unknown combine operator keeps leg 1", 2, 1, 0, 2, 1, 0, 4, 2, 0, 50},
        {"multiply by 2", 2, 1, 0, 2, 1, 0, 0, 0, 2, 60},
        {"multiply the reciprocal by 3", 2, 1, 0, 2, 1, 0, 0, 1, 3, 0.1},
        {"the reciprocal of a zero result stays 0", 2, 1, 0, 1, 30, 0, 0, 1, 3, 0},
        {"add 4", 2, 1, 0, 2, 1, 0, 0, 2, 4, 34},
        {"subtract 4", 2, 1, 0, 2, 1, 0, 0, 3, 4, 26},
        {"an unknown final operation leaves 0", 2, 1, 0, 2, 1, 0, 0, 9, 4, 0},
        {"a product past the largest double shows 0", 2, 1e300, 0, 2, 1e300, 0, 2, 2, 0, 0},
        {"a reciprocal past the largest double shows 0", 2, 1, 0, 1, 30 - 1e-10, 0, 0, 1, 1e300, 0},
    };
    for (const Case& c : cases) {
        // The spread is shared by all rows, so every part of the definition that takes part in the
        // calculation is set again each time.
        spread.m_def.op1 = c.op1;
        spread.m_def.constant1 = c.c1;
        spread.m_def.field1 = c.field1;
        spread.m_def.op2 = c.op2;
        spread.m_def.constant2 = c.c2;
        spread.m_def.field2 = c.field2;
        spread.m_def.combine = c.combine;
        spread.m_def.finalOp = c.finalOp;
        spread.m_def.finalConstant = c.k;
        spread.CalcValue();
        EXPECT_NEAR(spread.m_value, c.value, 1e-9) << c.what;
        // The change is derived from the value, so an infinite result has to be caught before the
        // subtraction as well.
        EXPECT_TRUE(std::isfinite(spread.m_change)) << c.what;
    }
}

TEST_F(SpreadFixture, ReferenceValueTakesTheClosesAndTheChangeMarksTheTick)
{
    spread.m_def.op1 = spread.m_def.op2 = 2;
    spread.m_def.constant1 = spread.m_def.constant2 = 1;
    spread.m_def.finalOp = 2;
    // The fields are set to something other than the close on purpose: CalcBaseValue must ignore
    // them, while CalcValue uses them for 49.9 - 20.2 = 29.7.
    spread.m_def.field1 = 1; // bid
    spread.m_def.field2 = 2; // ask
    spread.CalcBaseValue();
    EXPECT_DOUBLE_EQ(spread.m_baseValue, 27); // closes 48 - 21
    spread.CalcValue();
    EXPECT_NEAR(spread.m_value, 29.7, 1e-9);
    // 29.7 less the reference value 27, and a rise gives the tick U.
    EXPECT_NEAR(spread.m_change, 2.7, 1e-9);
    EXPECT_EQ(spread.m_tick, u'U');

    struct Case {
        double base;
        char16_t tick;
    };
    // The tick has a small tolerance: a reference value equal to 29.7 but for rounding gives "?",
    // while a distance of 2e-10 already counts as up or down.
    for (const Case& c : {Case{29.7, u'?'}, Case{29.7 - 2e-10, u'U'}, Case{29.7 + 2e-10, u'D'}}) {
        spread.m_baseValue = c.base;
        // Cleared so that the tick can only come from a fresh calculation.
        spread.m_value = 0;
        spread.CalcValue();
        EXPECT_EQ(spread.m_tick, c.tick) << c.base;
    }
}

// Unbound legs, or a leg whose market the station is not entitled to, leave the value, the reference
// value and the change at 0.
TEST_F(SpreadFixture, UnboundLegsAndMarketsNotEnabledGiveNothing)
{
    spread.m_def.op1 = spread.m_def.op2 = 2;
    spread.m_def.constant1 = spread.m_def.constant2 = 1;
    spread.m_def.finalOp = 2;
    struct Case {
        const char* what;
        bool bound1, bound2;
        int market2;
    };
    for (const Case& c : {Case{"leg 2 unbound", true, false, 127}, Case{"leg 1 unbound", false, true, 127},
                          Case{"leg 2's market not enabled", true, true, 5}}) {
        spread.m_item1 = c.bound1 ? &a : nullptr;
        spread.m_item2 = c.bound2 ? &b : nullptr;
        b.m_QuoteService = c.market2;
        // Starts from 5 so that the zeros below must have been written by the calls, not left from
        // the setup.
        spread.m_value = spread.m_baseValue = spread.m_change = 5;
        spread.CalcBaseValue();
        EXPECT_EQ(spread.m_baseValue, 0) << c.what;
        spread.CalcValue();
        EXPECT_EQ(spread.m_value, 0) << c.what;
        EXPECT_EQ(spread.m_change, 0) << c.what;
    }
    // Market and legs are put back to show that nothing of the refused state sticks: the same
    // spread gives 50 - 20 = 30 again.
    b.m_QuoteService = 127;
    spread.m_item1 = &a;
    spread.m_item2 = &b;
    spread.CalcValue();
    EXPECT_EQ(spread.m_value, 30);
}

// A spread and the leg records it is bound to may go in either order (the cache clears its records
// before its spreads, a spread goes when its last window does): neither keeps the other's address.
TEST(SpreadLife, ASpreadAndItsLegRecordsForgetEachOther)
{
    CQuoteInfo leg;
    {
        CSpreadInfo spread(QStringLiteral("A:B"));
        spread.m_item1 = &leg;
        // A binding has two sides, the spread's pointer and the record's list, and here both are
        // set by hand. At the end of the block the spread's destructor has to take itself off the
        // list, or the record would keep a dangling address.
        leg.m_spreads.append(&spread);
    }
    EXPECT_TRUE(leg.m_spreads.isEmpty());

    CSpreadInfo spread(QStringLiteral("A:B"));
    auto record = std::make_unique<CQuoteInfo>();
    spread.m_item2 = record.get();
    record->m_spreads.append(&spread);
    // The other order: the record goes first, and its destructor has to clear the pointer in the
    // spread that is still alive.
    record.reset();
    EXPECT_EQ(spread.m_item2, nullptr);
    // A spread that lost a leg behaves like one never bound and gives 0.
    spread.CalcValue();
    EXPECT_EQ(spread.m_value, 0);
}

TEST(SpreadFile, LinesAndLoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spreads.dat"));
    ASSERT_TRUE(DataFile::WriteLines(path, {
                                               QStringLiteral("X:Y,X,Y,2,2,0,0,0,2,0.000000,1.000000,1.000000"),
                                               QStringLiteral("A:B,A,B,2,2,0,0,0,2,0.000000,1.000000,1.000000"),
                                               QStringLiteral("C:D,C,D,2,2,0,0,0,2,0.000000,1.000000"),
                                               QString(),
                                               QStringLiteral("C:D,C,D,0,2,1,3,4,0,2.500000,1.250000,1.000000"),
                                               QStringLiteral("A:B,A,Z,2,2,0,0,0,2,0.000000,1.000000,1.000000"),
                                           }));
    const std::vector<CSpreadDefinition> defs = CSpreadDefinition::ReadFile(path);
    // Six lines were written and two are skipped. Repeated names stay in the result, as choosing
    // among them is left to Load.
    ASSERT_EQ(defs.size(), 4u); // the eleven-field line and the empty one are skipped
    CSpreadInfo ab(QStringLiteral("A:B"));
    ASSERT_TRUE(ab.Load(path));
    EXPECT_EQ(ab.m_def.leg2, "B"); // the first line of a name counts
    CSpreadInfo cd(QStringLiteral("C:D"));
    // The first C:D line lacks its last constant and is skipped, so the later, complete one is
    // used.
    ASSERT_TRUE(cd.Load(path));
    // The numbers after the two legs stand in the order op1, op2, combine, field1, field2,
    // finalOp, finalConstant, constant1, constant2, which is not the order of the calculation. All
    // of them differ from the neutral line where it matters, so a swapped pair would show.
    EXPECT_EQ(cd.m_def.op1, 0);
    EXPECT_EQ(cd.m_def.combine, 1);
    EXPECT_EQ(cd.m_def.field1, 3);
    EXPECT_EQ(cd.m_def.field2, 4);
    EXPECT_EQ(cd.m_def.finalConstant, 2.5);
    EXPECT_EQ(cd.m_def.constant1, 1.25);
    // A line written reads back as the same definition.
    CSpreadDefinition back;
    ASSERT_TRUE(CSpreadDefinition::ParseLine(cd.m_def.FormatLine(), back));
    EXPECT_EQ(back.FormatLine(), cd.m_def.FormatLine());
    EXPECT_EQ(cd.m_def.FormatLine(), "C:D,C,D,0,2,1,3,4,0,2.500000,1.250000,1.000000");

    CSpreadInfo none(QStringLiteral("E:F"));
    // Given a value beforehand to show that a failed Load resets the definition and does not leave
    // the old one standing.
    none.m_def.op1 = 3;
    EXPECT_FALSE(none.Load(path));
    EXPECT_EQ(none.m_def.op1, 0); // cleared
    EXPECT_FALSE(none.Load(dir.filePath(QStringLiteral("missing.dat"))));
}

} // namespace
