// What the totals rebuild keeps between rebuilds (the quote record of each symbol, the
// account records and currencies, the list of account aggregates, the change marks)
// follows the records it was taken from.
#include <functional>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/PositionItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {

struct Totals : CoreFixture {
    CAcctItem* Account(const QString& acct, const QString& currency = QString())
    {
        CAcctItem& raw = AddAccountTo(cache(), acct);
        raw.m_BaseCurrency = currency;
        return &raw;
    }
    CQuoteInfo* Quote(const QString& key, double last, double mid = 0)
    {
        auto q = std::make_unique<CQuoteInfo>();
        q->m_Symbol = key;
        q->m_LastPrice = last;
        q->m_mid = mid;
        q->m_subscribed = mid > 0;
        return cache().AddQuoteInfo(key, std::move(q));
    }
    CPositionItemEx* Position(const QString& acct, const QString& sym, int qty)
    {
        CPositionItem item;
        FillPosition(item, acct, sym, qty);
        return StoreNewPosition(cache(), item);
    }
    double ValueAfterRebuild(const CPositionItemEx* p)
    {
        cache().RebuildAccountTotals();
        return p->m_marketValue;
    }
};

} // namespace

TEST(PositionTotalsCache, QuoteRecordsRemovedReplacedAndAddedAgain)
{
    Totals t;
    t.Account("A1");
    t.Quote("IBM", 100);
    CPositionItemEx* p = t.Position("A1", "IBM", 10);
    EXPECT_DOUBLE_EQ(t.ValueAfterRebuild(p), 1000);

    struct Step {
        const char* what;
        std::function<void()> change;
        double value;
    } steps[] = {
        {"price moved in the record", [&] { t.cache().FindQuoteInfoByKey(u"IBM")->m_LastPrice = 40; }, 400},
        {"record removed", [&] { t.cache().m_quotes.Erase(u"IBM"); }, 0},
        {"record added again", [&] { t.Quote("IBM", 50); }, 500},
        {"record replaced under its key", [&] { t.Quote("IBM", 70); }, 700},
        {"records cleared", [&] { t.cache().ClearQuotes(); }, 0},
        {"added after the clear", [&] { t.Quote("IBM", 30); }, 300},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_DOUBLE_EQ(t.ValueAfterRebuild(p), s.value) << s.what;
    }

    // An account filed after a rebuild joins the next one.
    t.Account("A2");
    t.Position("A2", "IBM", 5);
    t.cache().RebuildAccountTotals();
    EXPECT_DOUBLE_EQ(t.cache().m_cacheTotal, 450);
    EXPECT_DOUBLE_EQ(p->m_share, 300.0 / 450 * 100);
}

TEST(PositionTotalsCache, AccountAndSymbolCurrenciesFollowTheirRecords)
{
    Totals t;
    CAcctItem* acct = t.Account("GB1");
    t.Quote("VOD", 10);
    t.Quote(CGlobal::MakeCurrencyPair("USD", "GBP"), 0, 0.8);
    t.Quote(CGlobal::MakeCurrencyPair("GBP", "USD"), 0, 1.25);
    CPositionItemEx* p = t.Position("GB1", "VOD", 100);
    EXPECT_DOUBLE_EQ(t.ValueAfterRebuild(p), 1000);

    acct->m_BaseCurrency = QStringLiteral("GBP"); // edited in place
    EXPECT_DOUBLE_EQ(t.ValueAfterRebuild(p), 800);

    t.Account("GB1"); // replaced by a record in dollars
    EXPECT_DOUBLE_EQ(t.ValueAfterRebuild(p), 1000);

    t.cache().m_symbolCurrencies[QStringLiteral("VOD")] = QStringLiteral("GBP");
    EXPECT_DOUBLE_EQ(t.ValueAfterRebuild(p), 1250);
    t.cache().m_symbolCurrencies.erase(QStringLiteral("VOD"));
    EXPECT_DOUBLE_EQ(t.ValueAfterRebuild(p), 1000);
}

TEST(PositionTotalsCache, ChangeMarksAreClearedAfterEveryRebuild)
{
    Totals t;
    t.Account("A1");
    CQuoteInfo* ibm = t.Quote("IBM", 100);
    CPositionItemEx* p = t.Position("A1", "IBM", 10);
    t.cache().RebuildAccountTotals();
    EXPECT_FALSE(p->m_changed);

    // Marked by an update, by a recalculation, and a record that comes marked.
    CQuoteItem item;
    item.m_Symbol = QStringLiteral("IBM");
    CQuoteRplyMsg reply;
    ibm->ApplyQuoteItem(item, reply, true, nullptr);
    ASSERT_EQ(ibm->m_changed, 1);
    p->RecalcTotals();
    auto marked = std::make_unique<CQuoteInfo>();
    marked->m_Symbol = QStringLiteral("MSFT");
    marked->m_changed = 1;
    CQuoteInfo* msft = t.cache().AddQuoteInfo(QStringLiteral("MSFT"), std::move(marked));
    t.cache().RebuildAccountTotals();
    EXPECT_EQ(ibm->m_changed, 0);
    EXPECT_EQ(msft->m_changed, 0);
    EXPECT_FALSE(p->m_changed);

    // Nothing marked since: a rebuild changes no mark.
    t.cache().RebuildAccountTotals();
    EXPECT_EQ(ibm->m_changed, 0);
    EXPECT_FALSE(p->m_changed);
}

// A fill's position update values a futures contract's money in dollars at once (the server
// sends it per unit of the price), whether the position is new or held, and whether its
// account is in a group or not: no rebuild of the totals has to come first.
TEST(PositionTotalsCache, AFuturesUpdateIsValuedInDollarsAtOnce)
{
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "account in a group" : "account alone");
        Totals t;
        t.Account("DESK1");
        if (grouped) t.cache().m_accountGroups[QStringLiteral("DESK1")] = QStringLiteral("G1");
        CQuoteInfo* quote = t.Quote("ESH7", 77.50);
        quote->m_Instrument = 'F';
        quote->m_BidPrice = 77.25;
        quote->m_AskPrice = 77.50;
        quote->m_pointValue = 50;
        CPositionMsg msg;
        msg.m_Acct = QStringLiteral("DESK1");
        msg.m_Sym = QStringLiteral("ESH7");
        msg.m_Instrument = 'F';
        msg.m_SharesBot = 1;
        msg.m_TicketsBot = 1;
        msg.m_DollarsBot = 77.50;
        msg.m_PositionCost = -77.50;
        t.cache().UpdatePosition(msg); // the first fill: a new position
        const CPositionItemEx* p = t.cache().FindPosition(u"DESK1", u"ESH7", 'F');
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->m_PositionCost, -3875.0);
        EXPECT_DOUBLE_EQ(p->m_DollarsBot, 3875.0);
        EXPECT_DOUBLE_EQ(p->AvgPrice(), 77.50);

        msg.m_SharesBot = 2; // the second: the position held
        msg.m_TicketsBot = 2;
        msg.m_DollarsBot = 155.0;
        msg.m_PositionCost = -155.0;
        t.cache().UpdatePosition(msg);
        EXPECT_EQ(t.cache().FindPosition(u"DESK1", u"ESH7", 'F'), p);
        EXPECT_DOUBLE_EQ(p->m_PositionCost, -7750.0);
        EXPECT_DOUBLE_EQ(p->m_DollarsBot, 7750.0);
        EXPECT_DOUBLE_EQ(p->AvgPrice(), 77.50);

        // A station of type 'S' recalculates nothing on updates: the server's values stay.
        t.g.m_stationType = 'S';
        t.Account("DESK2");
        if (grouped) t.cache().m_accountGroups[QStringLiteral("DESK2")] = QStringLiteral("G1");
        msg.m_Acct = QStringLiteral("DESK2");
        t.cache().UpdatePosition(msg);
        EXPECT_DOUBLE_EQ(t.cache().FindPosition(u"DESK2", u"ESH7", 'F')->m_PositionCost, -155.0);
    }
}
