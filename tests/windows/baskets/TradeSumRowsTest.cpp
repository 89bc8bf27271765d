// The trade summary's rows on the cache: one average rule whether a row comes from the cache or a
// position update, executions that come before their row, a fold done once, a side without a group,
// the order minimum over two executions, and a row that falls to 0 shares.
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/WindowAccounts.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/OrderEntryWindowOps.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/baskets/TradeSumRows.h"

namespace {

class TradeSumRowsTest : public MenuWindowsTest {
protected:
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        CBaseCache& cache = Global().GetCache();
        cache.ClearAccountTotals();
        cache.ClearAccounts();
        CAcctItem& account = AddCacheAccount(QStringLiteral("ACC1"));
        account.m_Rate = 0.01;
        account.m_Unit = 'C';
        account.m_Min = 1.00;
    }
    void TearDown() override
    {
        CBaseCache& cache = Global().GetCache();
        for (auto& map : cache.m_trades)
            map.clear();
        MenuWindowsTest::TearDown();
        cache.ClearAccountTotals();
        cache.ClearAccounts();
    }
    static void Msg(CPositionMsg& msg, const char* sym, char instrument, qint32 bought, double dollars)
    {
        msg.m_Acct = QStringLiteral("ACC1");
        msg.m_Sym = QLatin1String(sym);
        msg.m_Instrument = instrument;
        msg.m_SharesBot = bought;
        msg.m_DollarsBot = dollars;
    }
    // The position message (as Msg) stored in the cache: its record there.
    static CPositionItemEx* Cached(CPositionMsg& msg, const char* sym, char instrument, qint32 bought, double dollars)
    {
        Msg(msg, sym, instrument, bought, dollars);
        return Global().GetCache().UpdatePosition(msg);
    }
    // A position update of ACC1 through the cache and into the rows.
    static bool Update(CTradeSumRows& rows, const char* sym, char instrument, qint32 bought, double dollars,
                       QList<CTradeSumRows::CCusipAsk>& asks)
    {
        CPositionMsg msg;
        return rows.OnPositionUpdate(msg, Cached(msg, sym, instrument, bought, dollars), asks);
    }
    // A cached execution of ACC1 and its update message.
    static void Exec(CTradeSumRows& rows, qint32 id, qint32 order, const char* sym, char side, qint32 qty)
    {
        auto item = std::make_unique<CTradeUpdateItem>();
        item->m_RecordId = id;
        item->m_OrderRecordId = order;
        item->m_Acct = QStringLiteral("ACC1");
        item->m_Sym = QLatin1String(sym);
        item->m_Side = side;
        item->m_Qty = qty;
        item->m_ExecPrice = 10;
        item->m_Instrument = 'E';
        CTradeUpdateMsg msg;
        static_cast<CTradeUpdateFields&>(msg) = *item;
        msg.m_Instrument = 'E';
        Global().GetCache().m_trades[0][id] = std::move(item);
        rows.OnExecution(msg);
    }
};

TEST_F(TradeSumRowsTest, AnOptionRowHasOneAverageFromTheCacheAndFromAnUpdate)
{
    CBaseCache& cache = Global().GetCache();
    const QString key = CBaseCache::QualifySymbol(QStringLiteral("QQQ"), 'O');
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = key;
    quote->m_Aux9 = 100;
    quote->m_Cusip = QStringLiteral("46090E103");
    cache.AddQuoteInfo(key, std::move(quote));
    CPositionMsg msg;
    CPositionItemEx* cached = Cached(msg, "QQQ", 'O', 2, 10);
    ASSERT_NE(cached, nullptr);
    CTradeSumRows rows(cache);
    QList<CTradeSumRows::CCusipAsk> asks;
    rows.RebuildFromCache(asks);
    const CTsSummaryRow* row = rows.Find(QStringLiteral("ACC1_QQQ_B_O"));
    ASSERT_NE(row, nullptr);
    // 2 contracts at 5.00: the cache keeps 1,000 dollars (10 x the multiplier 100).
    EXPECT_DOUBLE_EQ(row->TtlCost, 1000);
    EXPECT_DOUBLE_EQ(row->AvgPrice, 5.00) << "1,000 / 2 contracts / 100";
    EXPECT_EQ(row->Cusip, QStringLiteral("46090E103"));
    EXPECT_TRUE(asks.isEmpty());
    rows.OnPositionUpdate(msg, cached, asks);
    EXPECT_DOUBLE_EQ(rows.Find(QStringLiteral("ACC1_QQQ_B_O"))->AvgPrice, 5.00) << "the same rule on an update";
}

TEST_F(TradeSumRowsTest, ARowTakesItsPositionsDollarsWhenTheTotalsValueThemAgain)
{
    CBaseCache& cache = Global().GetCache();
    // 2 contracts bought while the position's money was still per unit (10.40).
    CPositionMsg msg;
    CPositionItemEx* cached = Cached(msg, "QQQ", 'O', 2, 10.40);
    ASSERT_NE(cached, nullptr);
    CTradeSumRows rows(cache);
    QList<CTradeSumRows::CCusipAsk> asks;
    rows.OnPositionUpdate(msg, cached, asks);
    ASSERT_NE(rows.Find(QStringLiteral("ACC1_QQQ_B_O")), nullptr);
    // A later pass of the totals gives the position its dollars (the multiplier 100 known by then).
    cached->m_DollarsBot = 1040.00;
    rows.RevalueFromPositions();
    const CTsSummaryRow* row = rows.Find(QStringLiteral("ACC1_QQQ_B_O"));
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(row->TtlCost, 1040.00, 1e-9);
    EXPECT_EQ(row->Shares, 2);
}

// A contract whose point value nothing gives (the account pass marks it) shows no dollars and no
// average made of them; its shares stay. Valued again, the row shows its money.
TEST_F(TradeSumRowsTest, AnUnvaluedContractsRowShowsNoMoney)
{
    CBaseCache& cache = Global().GetCache();
    CPositionMsg msg;
    CPositionItemEx* cached = Cached(msg, "CLG7", 'F', 2, 140.10);
    ASSERT_NE(cached, nullptr);
    cached->m_exFlags |= CPositionItemEx::Unvalued;
    CTradeSumRows rows(cache);
    QList<CTradeSumRows::CCusipAsk> asks;
    rows.OnPositionUpdate(msg, cached, asks);
    const CTsSummaryRow* row = rows.Find(QStringLiteral("ACC1_CLG7_B_F"));
    ASSERT_NE(row, nullptr);
    const auto cell = [&](int column) { return CTradeSumRows::CellText(*row, column, 2, true, false); };
    EXPECT_EQ(cell(CTradeSumRows::ColShares), QStringLiteral("2"));
    for (int column : {CTradeSumRows::ColTtlCost, CTradeSumRows::ColAvgPrice, CTradeSumRows::ColNetAmt})
        EXPECT_EQ(cell(column), QString()) << column;
    cached->m_exFlags &= ~CPositionItemEx::Unvalued;
    EXPECT_FALSE(cell(CTradeSumRows::ColTtlCost).isEmpty());
}

TEST_F(TradeSumRowsTest, ExecutionsWaitForTheirRowAndFoldOnce)
{
    CBaseCache& cache = Global().GetCache();
    CTradeSumRows rows(cache);
    QList<CTradeSumRows::CCusipAsk> asks;
    rows.RebuildFromCache(asks);
    // Two executions of one order (50 and 30 shares at 0.01 a share, minimum 1.00) before the row;
    // one of a side without a group.
    Exec(rows, 1, 77, "XYZ", 'B', 50);
    Exec(rows, 2, 77, "XYZ", 'B', 30);
    Exec(rows, 3, 78, "XYZ", 'X', 10);
    EXPECT_EQ(rows.PendingCount(), 3);
    Update(rows, "XYZ", 'E', 80, 800, asks);
    const CTsSummaryRow* row = rows.Find(QStringLiteral("ACC1_XYZ_B_E"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rows.PendingCount(), 1) << "the side without a group still waits";
    EXPECT_EQ(row->OrderCount(), 1);
    EXPECT_DOUBLE_EQ(row->Commission, 1.00) << "0.50 + 0.30 raised to the minimum";
    EXPECT_DOUBLE_EQ(row->NetAmt, 801.00);
    ASSERT_EQ(asks.size(), 1) << "the CUSIP is asked for once";
    // The same execution again is folded once.
    Exec(rows, 2, 77, "XYZ", 'B', 30);
    EXPECT_EQ(row->TradeIds.size(), 2);
    CQuoteItem answer;
    answer.m_Symbol = QStringLiteral("XYZ");
    answer.m_Exch = '*';
    answer.m_Cusip = QStringLiteral("123456789");
    rows.OnCusip(answer);
    EXPECT_EQ(row->Cusip, QStringLiteral("123456789"));
    rows.RecalcSideTotals();
    EXPECT_EQ(rows.Totals().buy.shares, 80);
    EXPECT_EQ(rows.Totals().orders, 1);
    // At 0 shares the row (shown) goes, and a later execution of it waits instead of reaching it.
    EXPECT_TRUE(Update(rows, "XYZ", 'E', 0, 0, asks));
    EXPECT_EQ(rows.Find(QStringLiteral("ACC1_XYZ_B_E")), nullptr);
    EXPECT_TRUE(rows.Shown().empty());
    Exec(rows, 4, 79, "XYZ", 'B', 10);
    EXPECT_EQ(rows.PendingCount(), 2);
}

// The CUSIP is asked for by root and share class, and the reply's item (which names the root and
// the class) reaches the rows of the symbol asked for.
TEST_F(TradeSumRowsTest, TheCusipReplyFindsItsRowsByRootAndClass)
{
    const struct {
        const char* sym;
        char instrument;
        const char* key;
        const char* asked; // the request's entry
        const char* root;  // the reply's item
        char exch;
        char itemInstrument;
    } cases[] = {
        {"BRK.B", 'E', "ACC1_BRK.B_B_E", "BRK@B", "BRK", 'B', 'E'},
        {"IBM", 'E', "ACC1_IBM_B_E", "IBM@*", "IBM", '*', 'E'},
        {"SPY", 'O', "ACC1_SPY_B_O", "SPY@O", "SPY", 'O', 'O'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sym);
        CTradeSumRows rows(Global().GetCache());
        QList<CTradeSumRows::CCusipAsk> asks;
        Update(rows, c.sym, c.instrument, 10, 100, asks);
        const CTsSummaryRow* row = rows.Find(QLatin1String(c.key));
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(asks.size(), 1);
        CQuoteRqstMsg request;
        COrderEntryWindowOps::AddQuoteSymbol(request, asks.front().symbol);
        EXPECT_EQ(request.m_Sym, QStringList{QLatin1String(c.asked)});

        CQuoteItem other;
        other.m_Symbol = QStringLiteral("BRK");
        other.m_Exch = 'A';
        other.m_Cusip = QStringLiteral("000000000");
        rows.OnCusip(other);
        EXPECT_TRUE(row->Cusip.isEmpty()) << "another class's answer";

        CQuoteItem answer;
        answer.m_Symbol = QLatin1String(c.root);
        answer.m_Exch = c.exch;
        answer.m_Instrument = c.itemInstrument;
        answer.m_Cusip = QStringLiteral("084670702");
        rows.OnCusip(answer);
        EXPECT_EQ(row->Cusip, QStringLiteral("084670702"));
    }
}

} // namespace
