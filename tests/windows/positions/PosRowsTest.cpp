// Spread legs and groups, cell values and the total row of the position summary.
#include <gtest/gtest.h>

#include <cmath>

#include "core/cache/ItemInfo.h"
#include "tests/windows/positions/PosTestUtil.h"
#include "core/global/NumberFormat.h"
#include "windows/positions/PosCellText.h"
#include "windows/positions/PosColumns.h"
#include "windows/positions/PosTotals.h"

// Each case buys 10 at 2.50 and sells 4 at 3.00, so the position is 10 - 4 = 6 and the traded
// total 10 + 4 = 14. Only the dollars differ: an option multiplies them by the quote's multiplier,
// 10 * 2.50 * 100 = 2500, while an equity stays at 25 even when its quote carries 100.
TEST(PosRows, LegFromItsExecutions)
{
    const struct {
        char instrument;
        int multiplier; // 0: no quote record
        double dollarsBot;
        double dollarsSldShort;
    } cases[] = {
        {'E', 0, 25.0, 12.0},
        {'O', 100, 2500.0, 1200.0},
        {'E', 100, 25.0, 12.0}, // equities keep their dollars
    };
    for (const auto& c : cases) {
        CPosTestLeg leg(QStringLiteral("XYZ"), c.instrument);
        CQuoteInfo quote;
        quote.m_Aux9 = c.multiplier;
        // A multiplier of 0 leaves the row without a quote, so that case also shows that a leg can
        // be recalculated with none.
        if (c.multiplier) leg.row.m_quote = &quote;
        leg.Exec('B', 10, 2.50);
        // Side 'T' goes into the short sales, leaving m_SharesSldLong at 0; the tests that sell
        // with 'S' get the long count instead.
        leg.Exec('T', 4, 3.00);
        CPosFakeLookups lookups;
        PosSpread::RecalcLeg(leg.row, lookups);
        const CPositionItemEx& p = *leg.row.m_position;
        SCOPED_TRACE(c.instrument);
        EXPECT_EQ(p.m_position, 6);
        EXPECT_EQ(p.m_dayNet, 6);
        EXPECT_EQ(p.m_tickets, 2);
        EXPECT_EQ(p.m_totalShares, 14);
        EXPECT_EQ(p.m_SharesSldShort, 4);
        EXPECT_EQ(p.m_SharesSldLong, 0);
        EXPECT_DOUBLE_EQ(p.m_avgBot, 2.5);
        EXPECT_DOUBLE_EQ(p.m_avgSld, 3.0);
        EXPECT_DOUBLE_EQ(p.m_DollarsBot, c.dollarsBot);
        EXPECT_DOUBLE_EQ(p.m_DollarsSldShort, c.dollarsSldShort);
    }
}

// The account's own position holds the profit, and the leg takes the part that its traded quantity
// has in the position's. The leg trades 10 + 4 = 14; against 20 + 8 = 28 that is one half, so 100
// becomes 50 and -40 becomes -20.
TEST(PosRows, LegSharesTheAccountPositionsProfitByTradedQuantity)
{
    const struct {
        qint32 ownBot, ownSld;
        double real, unreal;
        double legReal, legUnreal;
    } cases[] = {
        {20, 8, 100.0, -40.0, 50.0, -20.0}, // the leg traded 14 of 28
        {14, 0, 30.0, 10.0, 30.0, 10.0},
        {0, 0, 100.0, -40.0, 0.0, 0.0}, // nothing traded: no share (never a division by 0)
    };
    for (const auto& c : cases) {
        CPosTestLeg leg(QStringLiteral("XYZ"), 'E');
        leg.Exec('B', 10, 2.50);
        leg.Exec('S', 4, 3.00);
        CPositionItemEx own;
        own.m_SharesBot = c.ownBot;
        own.m_SharesSld = c.ownSld;
        own.m_Real = c.real;
        own.m_Unreal = c.unreal;
        own.m_ClosePrice = 2.75;
        CPosFakeLookups lookups;
        lookups.m_own = &own;
        // The native amounts are the leg's amounts divided by this rate: in the first case 50 / 2
        // = 25 realized and (50 - 20) / 2 = 15 in total.
        lookups.m_rate = 2.0;
        PosSpread::RecalcLeg(leg.row, lookups);
        const CPositionItemEx& p = *leg.row.m_position;
        EXPECT_DOUBLE_EQ(p.m_Real, c.legReal);
        EXPECT_DOUBLE_EQ(p.m_Unreal, c.legUnreal);
        EXPECT_DOUBLE_EQ(p.m_TotalPnl, c.legReal + c.legUnreal);
        EXPECT_DOUBLE_EQ(p.m_RealNative, c.legReal / 2.0);
        EXPECT_DOUBLE_EQ(p.m_TotalPnlNative, (c.legReal + c.legUnreal) / 2.0);
        // The closing price is taken over as it is, not shared out, and that holds in the case
        // where nothing was traded too.
        EXPECT_DOUBLE_EQ(p.m_ClosePrice, 2.75);
        EXPECT_EQ(p.m_SharesSldLong, 4);
    }
}

TEST(PosRows, LegGreeksAndVariancesFromItsQuote)
{
    CPosTestLeg leg(QStringLiteral("XYZ"), 'O');
    CQuoteInfo quote;
    quote.m_Aux9 = 100;
    quote.m_delta = 0.5;
    quote.m_gamma = 0.1;
    quote.m_theta = -0.02;
    quote.m_vwap = 2.6;
    leg.row.m_quote = &quote;
    leg.Exec('B', 10, 2.50);
    leg.Exec('S', 4, 3.00);
    CPosFakeLookups lookups;
    PosSpread::RecalcLeg(leg.row, lookups);
    const CPositionItemEx& p = *leg.row.m_position;
    EXPECT_DOUBLE_EQ(p.m_DeltaQty, 600);
    EXPECT_DOUBLE_EQ(p.m_Delta, 300);
    EXPECT_DOUBLE_EQ(p.m_Gamma, 60);
    EXPECT_DOUBLE_EQ(p.m_Theta, -12);
    // Both variances are positive when the leg did better than the VWAP: bought at 2.50 against
    // 2.60 gives 0.1, sold at 3.00 against 2.60 gives 0.4. The subtractions are not exact in
    // binary, hence the tolerance.
    EXPECT_NEAR(p.m_BuyVsVwap, 0.1, 1e-12);
    EXPECT_NEAR(p.m_SellVsVwap, 0.4, 1e-12);
}

// A group's average is the price of one whole spread, so the legs' averages are added without
// weights. For 30 at 1.20 and 10 at 0.80 a weighted average would be 1.10; the group must show
// 2.00.
TEST(PosRows, GroupAveragesAreTheSumsOfTheLegsAverages)
{
    const struct {
        qint32 qty1;
        double price1;
        qint32 qty2;
        double price2;
        double avgBot;
    } cases[] = {
        {10, 1.20, 10, 0.80, 2.00}, // a strangle bought at 1.20 and 0.80 costs 2.00
        {30, 1.20, 10, 0.80, 2.00}, // whatever the legs' quantities
        {10, 1.20, 0, 0.80, 1.20},  // a leg that bought nothing adds nothing
    };
    for (const auto& c : cases) {
        CPosTestLeg a(QStringLiteral("A"), 'O'), b(QStringLiteral("B"), 'O');
        a.Exec('B', c.qty1, c.price1);
        // With a quantity of 0 the second leg has no execution at all, yet it is still
        // recalculated and handed to the group, which must cope with an empty leg.
        if (c.qty2) b.Exec('B', c.qty2, c.price2);
        CPosFakeLookups lookups;
        // The legs come before the group, because the group's averages, share counts and tickets
        // are put together from the legs' finished figures.
        PosSpread::RecalcLeg(a.row, lookups);
        PosSpread::RecalcLeg(b.row, lookups);
        CPositionRow group;
        group.MakeSpreadGroup(QStringLiteral("K_O_ACC1_"), QStringLiteral("ACC1"), QStringLiteral("SPRD"));
        PosSpread::RecalcGroup(group, {&a.row, &b.row}, lookups);
        EXPECT_NEAR(group.m_position->m_avgBot, c.avgBot, 1e-12);
        EXPECT_EQ(group.m_position->m_SharesBot, c.qty1 + c.qty2);
        // Tickets add up over the legs, one for each execution here, so a leg without a trade
        // leaves the group at 1.
        EXPECT_EQ(group.m_position->m_tickets, c.qty2 ? 2 : 1);
    }
}

// The group counts whole spreads: a leg's position divided by its ratio, without the sign. The
// first leg holds 6 and the second -9, so ratios 2 and 3 give 3 from either leg. With -4 and 1 the
// first leg gives |6 / -4| = 1 after truncation; the second would give 9, which shows that the
// first usable leg decides.
TEST(PosRows, GroupPositionFromTheFirstLegWithARatio)
{
    const struct {
        qint32 ratio1, ratio2;
        qint32 position;
    } cases[] = {
        {2, 3, 3},  // 6 / 2
        {0, 3, 3},  // a ratio of 0 gives nothing: the next leg, -9 / 3
        {0, 0, 0},  // no leg gives a quantity
        {-4, 1, 1}, // |6 / -4| in whole numbers
    };
    for (const auto& c : cases) {
        CPosTestLeg a(QStringLiteral("A"), 'O'), b(QStringLiteral("B"), 'O');
        // The last argument is the order id that ties the execution to its entry in m_orders,
        // which is where the leg's ratio is looked up.
        a.Exec('B', 6, 1.0, 101);
        b.Exec('T', 9, 1.0, 102);
        CPosFakeLookups lookups;
        lookups.m_orders[101].m_LegRatioQty = c.ratio1;
        lookups.m_orders[102].m_LegRatioQty = c.ratio2;
        PosSpread::RecalcLeg(a.row, lookups);
        PosSpread::RecalcLeg(b.row, lookups);
        CPositionRow group;
        group.MakeSpreadGroup(QStringLiteral("K"), QStringLiteral("ACC1"), QString());
        PosSpread::RecalcGroup(group, {&a.row, &b.row}, lookups);
        EXPECT_EQ(group.m_position->m_position, c.position) << c.ratio1 << "/" << c.ratio2;
    }
}

// CellValue hands out raw numbers and texts with their signs; thousands separators, parentheses
// and decimals are left to PosCellText.
TEST(PosRows, CellValuesBeforeFormatting)
{
    CPositionItemEx p;
    p.m_Sym = QStringLiteral("IBM");
    p.m_Acct = QStringLiteral("ACC1");
    p.m_CostValue = -5000;
    p.m_DayCostValue = -250;
    p.m_position = -20;
    p.m_ClosePrice = 10;
    CPositionRow row;
    row.m_position = &p;
    PosColumns::Options plain, abs;
    abs.expAbs = true;
    EXPECT_EQ(PosColumns::CellValue(row, PosColumns::Exposure, plain).number, -5000);
    // The option drops the sign of the exposure and of the day's exposure; the position keeps its
    // sign.
    EXPECT_EQ(PosColumns::CellValue(row, PosColumns::Exposure, abs).number, 5000);
    EXPECT_EQ(PosColumns::CellValue(row, PosColumns::DayExposure, abs).number, 250);
    EXPECT_EQ(PosColumns::CellValue(row, PosColumns::Pos, plain).number, -20);
    const PosColumns::CellData sym = PosColumns::CellValue(row, PosColumns::Sym, plain);
    EXPECT_EQ(sym.text, QStringLiteral("IBM"));
    EXPECT_TRUE(sym.matchCase);
    // The symbol is matched with its case and the account without, so the flag belongs to the
    // column and not to text columns in general.
    EXPECT_FALSE(PosColumns::CellValue(row, PosColumns::Acct, plain).matchCase);
    // Quote columns without a quote record: 0 and no text.
    EXPECT_EQ(PosColumns::CellValue(row, PosColumns::Last, plain).number, 0);
    CQuoteInfo quote;
    quote.m_LastPrice = 12.5;
    quote.m_OpenPrice = 12;
    quote.m_impliedVol = 0.25;
    quote.m_Maturity = QStringLiteral("20270115");
    row.m_quote = &quote;
    // The change is the quote's last price less the closing price held in the position record,
    // 12.5 - 10 = 2.5. The change since the open takes both prices from the quote, 12.5 - 12 =
    // 0.5.
    EXPECT_EQ(PosColumns::CellValue(row, PosColumns::OppChg, plain).number, 2.5);
    EXPECT_EQ(PosColumns::CellValue(row, PosColumns::OpenChg, plain).number, 0.5);
    EXPECT_EQ(PosColumns::CellValue(row, PosColumns::ImpVol, plain).number, 0.25);
    // Only the presence of a text is checked, so the way the date is written can change without
    // touching this test.
    EXPECT_FALSE(PosColumns::CellValue(row, PosColumns::Expiration, plain).text.isEmpty());
}

namespace {

// Builds rows for the totals over two accounts, A worth 10000 and B worth 30000. The fixture owns
// accounts, records and rows; a row only points at its record and its account, so the fixture must
// outlive the pointers that All hands out.
struct PosTotalsFixture {
    PosTotalsFixture()
    {
        accounts[0] = std::make_unique<CItemInfo>(nullptr, nullptr, QStringLiteral("A"));
        accounts[1] = std::make_unique<CItemInfo>(nullptr, nullptr, QStringLiteral("B"));
        accounts[0]->m_AccountValue = 10000;
        accounts[1]->m_AccountValue = 30000;
    }
    // The reference returned stays valid while more rows are added: a growing vector moves the
    // unique_ptrs, not the rows they own. Tests rely on this to change a row after adding it.
    CPositionRow& Add(int account, qint32 position, double exposure, double real, double gain = 0)
    {
        auto p = std::make_unique<CPositionItemEx>();
        p->m_Sym = QStringLiteral("S%1").arg(records.size());
        p->m_Acct = account ? QStringLiteral("B") : QStringLiteral("A");
        p->m_position = position;
        p->m_CostValue = exposure;
        // A row's leverage is its exposure without sign over the value of its own account: -5000
        // in account A gives 5000 / 10000 = 0.5.
        p->m_CostWeight = std::fabs(exposure) / accounts[account]->m_AccountValue;
        p->m_Real = real;
        p->m_GainPerShare = gain;
        // The cost has the opposite sign of the position, at 10 a share: 100 shares give -1000,
        // and -300 give 3000.
        p->m_PositionCost = -position * 10.0;
        auto row = std::make_unique<CPositionRow>();
        row->m_position = p.get();
        row->m_aggregate = accounts[account].get();
        // The row counts as listed at its own place. Tests set the index to -1 to take a row off
        // the list.
        row->m_listIndex = int(rows.size());
        records.push_back(std::move(p));
        rows.push_back(std::move(row));
        return *rows.back();
    }
    std::vector<CPositionRow*> All()
    {
        std::vector<CPositionRow*> out;
        for (auto& r : rows)
            out.push_back(r.get());
        return out;
    }
    // Members are destroyed in reverse order, so the rows go first, then the records and the
    // accounts they point at.
    std::unique_ptr<CItemInfo> accounts[2];
    std::vector<std::unique_ptr<CPositionItemEx>> records;
    std::vector<std::unique_ptr<CPositionRow>> rows;
};

} // namespace

// Exposure is summed without signs, 5000 + 5000 + 3000 = 13000, while the position keeps them, 100
// - 50 + 10 = 60. The value of account A enters the divisor once although two rows belong to it,
// which gives 10000 + 30000.
TEST(PosRows, TotalLeverageIsExposureOverTheAccountsValue)
{
    PosTotalsFixture f;
    f.Add(0, 100, 5000, 0);
    f.Add(0, -50, -5000, 0);
    f.Add(1, 10, 3000, 0);
    CPosTotals totals;
    totals.Rebuild(f.All(), {});
    // The rows' leverages (0.5, 0.5, 0.1) add up to 1.1; the listed exposure is 13000 of 40000.
    EXPECT_NEAR(totals.Total().m_CostWeight, 13000.0 / 40000.0, 1e-12);
    EXPECT_DOUBLE_EQ(totals.Total().m_CostValue, 13000);
    EXPECT_EQ(totals.Total().m_position, 60);
    // One account alone: the plain ratio.
    f.rows[2]->m_listIndex = -1;
    // Update has to take back what the row added before, and with it the value of account B, which
    // has no listed row left. What remains is 10000 / 10000 = 1.0; with B's 30000 still in the
    // divisor it would be 0.25.
    totals.Update(*f.rows[2], {});
    EXPECT_NEAR(totals.Total().m_CostWeight, 1.0, 1e-12);
}

// The weights are the quantities without sign, so a short row does not cancel a long one: (50 -
// 30) / 400 = 0.05 a share, and an average cost of 4000 / 400 = 10. With signed weights the
// divisor would be -200.
TEST(PosRows, TotalProfitPerShareAndAverageCostAreWeighted)
{
    PosTotalsFixture f;
    f.Add(0, 100, 1000, 0, 0.5);
    f.Add(0, -300, 3000, 0, -0.1);
    CPosTotals totals;
    totals.Rebuild(f.All(), {});
    EXPECT_NEAR(totals.Total().m_GainPerShare, (100 * 0.5 + 300 * -0.1) / 400, 1e-12);
    EXPECT_NEAR(totals.Total().AvgPrice(), (1000.0 + 3000.0) / 400, 1e-12);
}

// A flat row that is off the list adds its 50 only if the rule asks for such rows and the filter
// accepts it, 100 + 50 = 150. In the third case the filter refuses every row and the listed one
// still counts its 100, so the filter does not apply to listed rows.
TEST(PosRows, TotalsCountHiddenFlatRowsOnlyWhenAsked)
{
    const struct {
        bool addHiddenFlat;
        bool accepted;
        double real;
    } cases[] = {{true, true, 150}, {false, true, 100}, {true, false, 100}};
    for (const auto& c : cases) {
        PosTotalsFixture f;
        f.Add(0, 10, 100, 100);
        CPositionRow& flat = f.Add(0, 0, 0, 50);
        flat.m_listIndex = -1;
        CPosTotals::Rules rules;
        rules.addHiddenFlat = c.addHiddenFlat;
        rules.accepts = [&c](const CPositionRow&) { return c.accepted; };
        CPosTotals totals;
        totals.Rebuild(f.All(), rules);
        EXPECT_DOUBLE_EQ(totals.Total().m_Real, c.real);
        EXPECT_EQ(totals.Total().m_position, 10);
    }
}

// The group's profit of 40 already contains the 20 of each leg, so counting all three rows would
// give 80. The legs' positions, 5 and -5, cancel out, which leaves the profit as the figure that
// tells the two ways apart.
TEST(PosRows, SpreadsTabCountsGroupsNotTheirLegs)
{
    PosTotalsFixture f;
    CPositionRow& group = f.Add(0, 5, 0, 40);
    group.m_spreadGroup = true;
    f.Add(0, 5, 0, 20).m_leg = true;
    f.Add(0, -5, 0, 20).m_leg = true;
    CPosTotals totals;
    CPosTotals::Rules rules;
    rules.spreadsTab = true;
    totals.Rebuild(f.All(), rules);
    EXPECT_DOUBLE_EQ(totals.Total().m_Real, 40);
    EXPECT_EQ(totals.Total().m_position, 5);
}

// Update is told the changed row but not its old values, so the totals must remember what each row
// added last and replace exactly that. The rows mix both accounts, short and long positions and,
// at i = 7, a flat one.
TEST(PosRows, OneRowsUpdateGivesWhatARebuildGives)
{
    PosTotalsFixture f;
    for (int i = 0; i < 20; ++i)
        f.Add(i % 2, i - 7, 100.0 * i, 3.5 * i, 0.01 * i);
    CPosTotals incremental, rebuilt;
    incremental.Rebuild(f.All(), {});
    CPositionItemEx& changed = *f.rows[4]->m_position;
    changed.m_position = 42;
    changed.m_Real = -17;
    changed.m_CostValue = 900;
    // The record is changed first and Update called afterwards, since it reads the row as it now
    // stands.
    incremental.Update(*f.rows[4], {});
    rebuilt.Rebuild(f.All(), {});
    // All summed fields are compared, so a field that Update forgets shows up by its number. The
    // tolerance allows for rounding, as taking away and adding again need not give the same bits
    // as a fresh sum.
    for (int i = 0; i < CPosTotalShare::FieldCount; ++i)
        EXPECT_NEAR(incremental.Sum(CPosTotalShare::Field(i)), rebuilt.Sum(CPosTotalShare::Field(i)), 1e-9) << i;
    EXPECT_NEAR(incremental.Total().m_CostWeight, rebuilt.Total().m_CostWeight, 1e-12);
}

// Checks the finished texts: first a row without a quote, then the same row with one and under
// changing market rights, and at the end the total row.
TEST(PosRows, CellTexts)
{
    CNumberFormat numbers;
    PosCellText::Options o;
    // The options keep a pointer to the formatter, so numbers has to live as long as o is used.
    o.numbers = &numbers;
    CPositionItemEx p;
    p.m_Sym = QStringLiteral("IBM");
    p.m_Acct = QStringLiteral("ACC1");
    p.m_Instrument = 'E';
    p.m_position = -1500;
    p.m_SharesBot = 2500;
    p.m_CostValue = -5000;
    p.m_Real = -1234.5;
    p.m_avgPrice = 12.3456;
    p.m_GainPerShare = 0.12345;
    CPositionRow row;
    row.m_position = &p;
    // Negative numbers stand in parentheses instead of with a minus sign. Decimals depend on the
    // column: the average price 12.3456 is cut to two, 12.35, and the profit per share 0.12345 to
    // four, 0.1235.
    const struct {
        int column;
        bool expAbs;
        const char* text;
    } cases[] = {
        {PosColumns::Sym, false, "IBM"},
        {PosColumns::Pos, false, "(1,500)"},
        {PosColumns::QtyBot, false, "2,500"},
        {PosColumns::Real, false, "(1,234.50)"},
        {PosColumns::Exposure, false, "(5,000.00)"},
        {PosColumns::Exposure, true, "5,000.00"},
        {PosColumns::Leverage, false, "N/A"},
        {PosColumns::PosAvgPrc, false, "12.35"},
        {PosColumns::PnlPerShare, false, "0.1235"},
        {PosColumns::SellVar, false, ""}, // nothing sold
        {PosColumns::Group, false, ""},   // no back-office feature
        {PosColumns::Last, false, ""},    // no quote record
        {PosColumns::PosDelta, false, ""},
        {PosColumns::Conver, false, ""},
    };
    for (const auto& c : cases) {
        o.values.expAbs = c.expAbs;
        EXPECT_EQ(PosCellText::Cell(row, c.column, o), QString::fromUtf8(c.text)) << c.column;
    }
    o.values.expAbs = false;
    CQuoteInfo quote;
    quote.m_Instrument = 'E';
    quote.m_LastPrice = 12.5;
    quote.m_LastTick = 'U';
    quote.m_gamma = 0.5;
    row.m_quote = &quote;
    EXPECT_EQ(PosCellText::Cell(row, PosColumns::Last, o), QStringLiteral("12.50"));
    o.showLastTick = true;
    // An up tick puts "+ " before the price, and only while the option is on.
    EXPECT_EQ(PosCellText::Cell(row, PosColumns::Last, o), QStringLiteral("+ 12.50"));
    // The quote does carry a gamma of 0.5; the cell stays empty because the instrument is an
    // equity. Delta does have a text for an equity, as the next check shows.
    EXPECT_EQ(PosCellText::Cell(row, PosColumns::Gamma, o), QString()); // options only
    EXPECT_FALSE(PosCellText::Cell(row, PosColumns::Delta, o).isEmpty());
    o.marketEnabled = [](int) { return false; };
    // Delta disappears with the market right too, although the same call gave a text just before.
    EXPECT_EQ(PosCellText::Cell(row, PosColumns::Delta, o), QString());
    // The trade and the bid and ask fields only for an entitled market; the description always.
    quote.m_BidPrice = 12.4;
    quote.m_AskPrice = 12.6;
    quote.m_BidSize = 300;
    quote.m_AskSize = 500;
    quote.m_description = QStringLiteral("Intl Business Machines");
    quote.m_QuoteService = 7;
    o.showLastTick = false;
    for (const bool entitled : {false, true}) {
        SCOPED_TRACE(entitled);
        // The callback receives the quote's service number and answers for 7 alone, so a cell that
        // asked with another number would stay empty in the entitled round as well. The flag is
        // captured by value because o keeps the callback after this loop has ended.
        o.marketEnabled = [entitled](int service) { return service == 7 && entitled; };
        for (const auto& [column, shown] :
             {std::pair{PosColumns::Last, "12.50"}, std::pair{PosColumns::Bid, "12.40"}, std::pair{PosColumns::Ask, "12.60"},
              std::pair{PosColumns::Size, "300 x 500"}, std::pair{PosColumns::BidSize, "300"}})
            EXPECT_EQ(PosCellText::Cell(row, column, o), entitled ? QString::fromLatin1(shown) : QString()) << column;
        EXPECT_EQ(PosCellText::Cell(row, PosColumns::Description, o), "Intl Business Machines");
    }
    row.m_quote = nullptr;
    EXPECT_EQ(PosCellText::Cell(row, PosColumns::Size, o), QString()) << "no quote record, no sizes";
    row.m_quote = &quote;
    CPositionRow blank;
    // A row with no position record gives an empty text even for the symbol.
    EXPECT_EQ(PosCellText::Cell(blank, PosColumns::Sym, o), QString());

    CPosTotals totals;
    CPositionRow listed(row);
    // The copy needs a list index of 0 or more to be counted as listed, as row itself was never
    // given one.
    listed.m_listIndex = 0;
    std::vector<CPositionRow*> rows{&listed};
    totals.Rebuild(rows, {});
    EXPECT_EQ(PosCellText::TotalCell(totals.Row(), PosColumns::Leverage, o), QStringLiteral("N/A"));
    // The total's exposure is summed without signs, so it reads 5,000.00 although expAbs is off
    // and the row's own cell would read (5,000.00). The total position keeps its sign.
    EXPECT_EQ(PosCellText::TotalCell(totals.Row(), PosColumns::Exposure, o), QStringLiteral("5,000.00"));
    EXPECT_EQ(PosCellText::TotalCell(totals.Row(), PosColumns::Pos, o), QStringLiteral("(1,500)"));
    // A last price has no sum over rows, so the total row leaves that column empty.
    EXPECT_EQ(PosCellText::TotalCell(totals.Row(), PosColumns::Last, o), QString());
}
