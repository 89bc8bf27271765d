// The options risk window's values: filter numbers, colours, totals and the hedge switch.
#include <gtest/gtest.h>

#include <memory>

#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "windows/positions/OptionsRiskValues.h"

namespace {

// The caller owns the aggregate, while a risk row keeps only a raw pointer to it, so the returned
// pointer must outlive the row. Gamma and theta are derived from delta: 500 gives 50 and -5.
std::unique_ptr<CItemInfo> PosOrAggregate(double delta, double real, double unreal, qint64 netQty)
{
    auto a = std::make_unique<CItemInfo>(nullptr, nullptr, QStringLiteral("XYZ"), QStringLiteral("ACC1"));
    a->m_optionTotals[0] = delta;
    a->m_optionTotals[1] = delta / 10;
    a->m_optionTotals[2] = -delta / 100;
    a->m_realized = real;
    a->m_unrealized = unreal;
    a->m_netQty = netQty;
    return a;
}

} // namespace

TEST(PosOptionsRisk, CellValuesForTheFilter)
{
    auto aggregate = PosOrAggregate(500, 120, -20, 500);
    COptionsRiskRow row;
    EXPECT_EQ(OptionsRisk::CellValue(row, OrColumns::PosDelta), 0); // no aggregate
    row.m_aggregate = aggregate.get();
    // The total is realised plus unrealised, 120 - 20 = 100. Last and Volatility read 0 because no
    // quote is attached yet, and columns without a number, such as Sym, also give 0.
    const struct {
        int column;
        double value;
    } cases[] = {
        {OrColumns::PosDelta, 500}, {OrColumns::PosGamma, 50},   {OrColumns::PosTheta, -5},
        {OrColumns::Real, 120},     {OrColumns::Unreal, -20},    {OrColumns::TotalPnl, 100},
        {OrColumns::AutoHedge, 0},  {OrColumns::Last, 0},        {OrColumns::Volatility, 0},
        {OrColumns::Sym, 0},        {OrColumns::Filler, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(OptionsRisk::CellValue(row, c.column), c.value) << c.column;
    CQuoteInfo quote;
    quote.m_LastPrice = 42.5;
    quote.m_AuxValue4 = 0.31;
    // The row points at the quote, so setting the valid flag below is enough to turn Last from 0
    // to 42.5; the prices alone do not count as data.
    row.m_quote = &quote; // no data yet
    EXPECT_FALSE(OptionsRisk::HasQuoteData(row));
    EXPECT_EQ(OptionsRisk::CellValue(row, OrColumns::Last), 0);
    quote.m_ValidFlags[0] = 1;
    EXPECT_DOUBLE_EQ(OptionsRisk::CellValue(row, OrColumns::Last), 42.5);
    EXPECT_DOUBLE_EQ(OptionsRisk::CellValue(row, OrColumns::Volatility), 0.31);
}

TEST(PosOptionsRisk, Colours)
{
    using C = OptionsRisk::Colour;
    // The unrealised value has the opposite sign to the others, so a cell coloured by its own
    // value can be told from one coloured by its row.
    auto shortCall = PosOrAggregate(-250, -10, 30, -5);
    COptionsRiskRow row;
    row.m_aggregate = shortCall.get();
    CQuoteInfo quote;
    quote.m_LastTick = 'D';
    row.m_quote = &quote;
    // With byRow set, rowBy picks what colours the whole row. For 1 it is the realised -10: the
    // Unreal cell turns Negative although its own 30 and the total of 20 are positive.
    const struct {
        int column;
        bool byRow;
        int rowBy;
        C colour;
    } cases[] = {
        {OrColumns::Sym, false, 0, C::Short},       {OrColumns::PosDelta, false, 0, C::Short},
        {OrColumns::Real, false, 0, C::Negative},   {OrColumns::Unreal, false, 0, C::Positive},
        {OrColumns::Last, false, 0, C::Text},       {OrColumns::Real, true, 0, C::Short},
        {OrColumns::Unreal, true, 1, C::Negative},  {OrColumns::Unreal, true, 2, C::Text},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OptionsRisk::CellColour(row, c.column, {c.byRow, c.rowBy}), c.colour) << c.column << c.byRow;
}

TEST(PosOptionsRisk, TotalsOfListedRowsAndHiddenFlatOnes)
{
    auto a = PosOrAggregate(500, 100, 10, 500);
    auto b = PosOrAggregate(-100, 50, 5, -100);
    auto flat = PosOrAggregate(0, 7, 0, 0);
    // The third member is the list index, where -1 means not listed. The last row is listed but
    // has no aggregate, so it must add nothing to the sums.
    COptionsRiskRow ra{a.get(), nullptr, 0}, rb{b.get(), nullptr, -1}, rf{flat.get(), nullptr, -1}, none;
    none.m_listIndex = 1;
    const std::vector<const COptionsRiskRow*> rows{&ra, &rb, &rf, &none};
    const COrValues listed = OptionsRisk::Totals(rows, false, {true, true, true, true});
    EXPECT_DOUBLE_EQ(listed.posDelta, 500);
    EXPECT_DOUBLE_EQ(listed.real, 100);
    const COrValues hidden = OptionsRisk::Totals(rows, true, {true, true, true, true});
    EXPECT_DOUBLE_EQ(hidden.real, 107); // the hidden flat row, not the hidden open one
    // Realised 100 + 7 plus unrealised 10 + 0; the 50 and 5 of the unlisted open row stay out.
    EXPECT_DOUBLE_EQ(hidden.TotalPnl(), 117);
    // Clearing the third flag drops the flat row's 7 even though hidden rows are asked for.
    EXPECT_DOUBLE_EQ(OptionsRisk::Totals(rows, true, {true, true, false, true}).real, 100);
}

TEST(PosOptionsRisk, AutoHedgeSwitch)
{
    EXPECT_TRUE(OptionsRisk::AutoHedgeLive(false, 0x800000));
    // A true first argument overrides the bit that made the switch live above.
    EXPECT_FALSE(OptionsRisk::AutoHedgeLive(true, 0x800000));
    EXPECT_FALSE(OptionsRisk::AutoHedgeLive(false, 0x400000));
    COptionsRiskRow none;
    EXPECT_FALSE(OptionsRisk::ToggleAutoHedge(none));
    auto a = PosOrAggregate(0, 0, 0, 0);
    COptionsRiskRow row{a.get()};
    // The result is the new state of the switch, not success, so the second call returns false
    // because it turns the hedge off again.
    EXPECT_TRUE(OptionsRisk::ToggleAutoHedge(row));
    EXPECT_TRUE(a->m_autoHedge);
    EXPECT_FALSE(OptionsRisk::ToggleAutoHedge(row));
    EXPECT_DOUBLE_EQ(OptionsRisk::CellValue(row, OrColumns::AutoHedge), 0);
}

TEST(PosOptionsRisk, LastTakesTheTradersPriceForm)
{
    auto a = PosOrAggregate(0, 0, 0, 0);
    CQuoteInfo quote;
    quote.m_ValidFlags[0] = 1;
    // The change is negative throughout, yet the 'U' case below expects a plus: the sign comes
    // from the last tick.
    quote.m_change = -0.5;
    COptionsRiskRow row{a.get(), &quote};
    const auto form = [](int decimals, bool minPrecision, bool showTick) {
        OptionsRisk::CellFormat f;
        f.priceDecimals = decimals;
        f.minPrecision = minPrecision;
        f.showLastTick = showTick;
        return f;
    };
    // Without minPrecision the decimals are exact, so 12.3456 rounds to 12.35. With it they are a
    // lower limit: 12.3456 stays whole and 12.5 is padded to 12.50.
    const struct {
        OptionsRisk::CellFormat format;
        double last;
        char tick;
        const char* text;
    } cases[] = {
        {form(2, false, false), 12.3456, 'U', "12.35"},   {form(2, true, false), 12.3456, 'U', "12.3456"},
        {form(2, true, false), 12.5, 0, "12.50"},         {form(4, false, false), 12.5, 0, "12.5000"},
        {form(2, false, true), 12.5, 'U', "+ 12.50"},     {form(2, false, true), 12.5, 'D', "- 12.50"},
        {form(2, true, true), 12.34567, 'D', "- 12.34567"},
    };
    for (const auto& c : cases) {
        quote.m_LastPrice = c.last;
        quote.m_LastTick = c.tick;
        EXPECT_EQ(OptionsRisk::CellText(row, OrColumns::Last, c.format), QString::fromLatin1(c.text)) << c.text;
    }
}
