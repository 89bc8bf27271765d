// Profit and loss end to end against orvix-sim: a market buy fills at the ask the simulator streams,
// and a move of the quote shows as unrealised profit or loss, with its sign, in Position Summary,
// Account Values and Options Risk.
#include <gtest/gtest.h>

#include "core/cache/ItemInfo.h"
#include "core/trading/PositionItemEx.h"
#include "tests/windows/positions/PosWindowTestUtil.h"
#include "windows/positions/AcctValuesCells.h"
#include "windows/positions/AcctValuesFrame.h"
#include "windows/positions/AcctValuesView.h"
#include "windows/positions/OptionsRiskFrame.h"
#include "windows/positions/OptionsRiskValues.h"
#include "windows/positions/OptionsRiskView.h"
#include "common/WindowFrames.h"

namespace {

using PosPnlSim = PosSimAppTest;

template <class Frame>
Frame* NewestFrame()
{
    return LastOpenFrame<Frame>();
}

QByteArray Dollars(qint64 cents)
{
    return QByteArray::number(double(cents) / 100.0, 'f', 2);
}

QString OptionsRiskCell(COptionsRiskView* v, const QString& key, int column)
{
    v->Refresh(false);
    const COptionsRiskRow* row = v->FindRow(key);
    return row && row->m_listIndex >= 0 ? v->CellText(row->m_listIndex, column) : QStringLiteral("<no row>");
}

TEST_F(PosPnlSim, AMoveOfTheQuoteShowsAsUnrealisedWithItsSign)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CPositionSummaryFrame* summary = Open();
    ASSERT_NE(summary, nullptr);
    CPositionSummaryView* ps = summary->View();
    Global().OpenAccountValues();
    CAcctValuesFrame* values = NewestFrame<CAcctValuesFrame>();
    ASSERT_NE(values, nullptr);
    Global().OpenOptionsRisk();
    COptionsRiskFrame* risk = NewestFrame<COptionsRiskFrame>();
    ASSERT_NE(risk, nullptr);

    // The quote the trader sees, held where it is: the buy fills at its ask.
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(broker.sim.Command("quote IBM 120.00 120.02 120.01"));
    Send("IBM", 'B', 100, "PNL-1");
    ASSERT_TRUE(WaitFor([&] { return Cell(ps, "IBM", PosColumns::Pos) == QLatin1String("100"); }, 10000))
        << broker.sim.StdErr().constData();
    const CPositionItemEx* position = cache.FindPosition(u"DEMO1", u"IBM", 'E');
    ASSERT_NE(position, nullptr);
    EXPECT_DOUBLE_EQ(position->AvgPrice(), 120.02) << "a market buy fills at the quote's ask";
    EXPECT_DOUBLE_EQ(position->m_PositionCost, -12002.0) << "a long's cost is cash paid out";

    // The bid a dollar above and below the price paid, the last a cent above the bid: the last
    // price is the mark of shares by default.
    const struct {
        qint64 bidCents;
        double unreal;
        const char* shown; // as the three windows show it
    } moves[] = {{12102, 101.0, "101.00"}, {11902, -99.0, "(99.00)"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.unreal);
        const QByteArray command = "quote IBM " + Dollars(m.bidCents) + ' ' + Dollars(m.bidCents + 2) + ' ' +
                                   Dollars(m.bidCents + 1);
        ASSERT_TRUE(broker.sim.Command(command));
        ASSERT_TRUE(WaitFor(
            [&] {
                const CQuoteInfo* q = cache.FindQuoteInfo(u"IBM", 0);
                return q && qRound64(q->m_BidPrice * 100) == m.bidCents;
            },
            10000))
            << broker.sim.StdErr().constData();
        cache.RebuildAccountTotals();
        const QString shown = QLatin1String(m.shown);

        ASSERT_TRUE(WaitFor([&] { return Cell(ps, "IBM", PosColumns::Unreal) == shown; }, 10000))
            << Cell(ps, "IBM", PosColumns::Unreal).toStdString() << " not " << shown.toStdString();

        CItemInfo* account = cache.FindAccountItemInfo(u"DEMO1");
        ASSERT_NE(account, nullptr);
        EXPECT_NEAR(account->m_Unreal, m.unreal, 1e-6);
        values->OnTick2s();
        EXPECT_EQ(values->View()->PosList().GetItemText(0, AcctValues::UnrealPnl), shown);

        EXPECT_EQ(OptionsRiskCell(risk->View(), QStringLiteral("IBM-DEMO1"), OrColumns::Unreal), shown);
    }
}

} // namespace
