// Buying power, loss limits, exchange rates, destination records and listing-exchange routes.
#include <gtest/gtest.h>

#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "common/TestHooks.h"


namespace {

class AccountQueriesTest : public testing::Test {
protected:
    void SetUp() override { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
    CBaseCache& cache() { return g.GetCache(); }
    CAcctItem* AddAccount(const QString& name, const QString& currency)
    {
        auto account = std::make_unique<CAcctItem>();
        account->m_Acct = name;
        account->m_BaseCurrency = currency;
        CAcctItem* raw = account.get();
        cache().m_accounts.emplace(name, std::move(account));
        return raw;
    }
    void AddPairQuote(const QString& pair, double mid)
    {
        auto q = std::make_unique<CQuoteInfo>();
        q->m_Symbol = pair;
        q->m_mid = mid;
        q->m_subscribed = 1;
        cache().AddQuoteInfo(pair, std::move(q));
    }
    CPropDestItemEx* AddDest(const char* dest, char instrument)
    {
        auto item = MakeOwned<CPropDestItemEx>();
        item->m_Dest = QString::fromLatin1(dest);
        item->m_Instrument = instrument;
        CPropDestItemEx* raw = item.get();
        cache().m_destProperties.push_back(std::move(item));
        return raw;
    }
    CGlobal g;
};

TEST_F(AccountQueriesTest, BuyingPowerAndLossLimitByLiteMode)
{
    CAcctItem a;
    a.m_DayBuyPower = 50000;
    a.m_DayBuyPowerLite = 20000;
    a.m_NightBuyPower = 10000;
    a.m_NightBuyPowerLite = 30000;
    a.m_MaxLoss = 5000;
    a.m_MaxLossLite = 2000;
    a.m_MaxLossPct = 10;
    a.m_MaxLossPctLite = 4;
    EXPECT_EQ(CGlobal::GetDayBuyingPower(a), 50000);
    EXPECT_EQ(CGlobal::GetNightBuyingPower(a), 10000);
    const struct {
        qint32 flags3;
        double day, loss;
    } cases[] = {
        {0, 50000, 5000},               // plain: MaxLoss
        {0x400, 50000, 10},             // plain, in percent
        {0x4000, 20000, 2000},          // lite: the smaller of the lite and plain limits
        {0x4000 | 0x2000, 20000, 4},    // lite, in percent
        {0x4000 | 0x400, 20000, 2000},  // the plain percent bit does not count in lite mode
    };
    for (const auto& c : cases) {
        a.m_Flags3 = c.flags3;
        EXPECT_EQ(CGlobal::GetDayBuyingPower(a), c.day) << c.flags3;
        EXPECT_EQ(GetAccountLossLimit(a), c.loss) << c.flags3;
    }
    a.m_Flags3 = 0x4000;
    EXPECT_EQ(CGlobal::GetNightBuyingPower(a), 10000);
}

TEST_F(AccountQueriesTest, ExchangeRates)
{
    QStringList log;
    const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
    CAcctItem* gbp = AddAccount("GB1", "GBP");
    CAcctItem* usd = AddAccount("US1", " ");
    cache().m_symbolCurrencies[QStringLiteral("VOD")] = QStringLiteral("GBX");
    cache().m_symbolCurrencies[QStringLiteral("SAP")] = QStringLiteral("EUR");

    bool ok = true;
    // Pence into pounds needs no pair.
    EXPECT_DOUBLE_EQ(g.GetExchangeRate(u"VOD", nullptr, gbp, nullptr, &ok), 0.01);
    EXPECT_TRUE(ok);
    // Both empty: dollars on both sides.
    EXPECT_DOUBLE_EQ(g.GetExchangeRate(u"IBM", nullptr, usd, nullptr, &ok), 1.0);
    EXPECT_TRUE(ok);

    // A missing pair with automatic currency quotes on: asked for once, 1.0 and not ok, and said.
    g.m_multiCurrency = true;
    CQuoteRqstMsg request;
    ok = true;
    EXPECT_DOUBLE_EQ(g.GetExchangeRate(u"VOD", nullptr, usd, &request, &ok), 1.0 / 100);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(g.GetExchangeRate(u"VOD", nullptr, usd, &request, &ok), 1.0 / 100);
    EXPECT_EQ(request.m_Sym, QStringList{"GBP/USD@*"});
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("GBP/USD")) << log[0].toStdString();

    // Without the setting nothing is asked for.
    g.m_multiCurrency = false;
    CQuoteRqstMsg none;
    ok = true;
    EXPECT_DOUBLE_EQ(g.GetExchangeRate(u"SAP", nullptr, usd, &none, &ok), 1.0);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(none.m_Sym.isEmpty());

    // With the pair's quote: its price.
    AddPairQuote("GBP/USD", 1.25);
    AddPairQuote("EUR/USD", 1.1);
    ok = true;
    EXPECT_DOUBLE_EQ(g.GetAcctFxRate(u"VOD", nullptr, u"US1", {}, nullptr, &ok), 0.0125);
    EXPECT_DOUBLE_EQ(g.GetAcctFxRate(u"SAP", nullptr, u"US1", {}, nullptr, &ok), 1.1);
    EXPECT_TRUE(ok);
    // A default currency for a symbol the cache does not know.
    EXPECT_DOUBLE_EQ(g.GetAcctFxRate(u"XYZ", nullptr, u"US1", u"EUR"), 1.1);
    // An account that is not in the cache.
    EXPECT_DOUBLE_EQ(g.GetAcctFxRate(u"SAP", nullptr, u"NONE"), 1.0);
    EXPECT_EQ(CGlobal::MakeCurrencyPair("GBX", "USD"), "GBP/USD");
    EXPECT_EQ(CGlobal::NormalizeCurrencyCode("GBX"), "GBP");
}

// A symbol's quote record that names its currency decides the rate's source: before the currency of
// its latest execution and before the caller's, whether the record is given or looked up by the symbol.
TEST_F(AccountQueriesTest, TheQuoteRecordsCurrencyIsTheSourceOfTheRate)
{
    CAcctItem* usd = AddAccount("US1", "USD");
    AddPairQuote("CAD/USD", 0.75);
    AddPairQuote("EUR/USD", 1.1);
    const auto addQuote = [&](const QString& sym, const QString& currency) {
        auto q = std::make_unique<CQuoteInfo>();
        q->m_Symbol = sym;
        q->m_AuxText2 = currency;
        q->m_subscribed = 1;
        return cache().AddQuoteInfo(sym, std::move(q));
    };
    CQuoteInfo* ry = addQuote("RY", "CAD");
    addQuote("TD", " CAD ");
    addQuote("IBM", QString());
    cache().m_symbolCurrencies[QStringLiteral("TD")] = QStringLiteral("EUR");
    const struct {
        const char* sym;
        const CQuoteInfo* quote;
        const char* given;
        double rate;
    } cases[] = {
        {"RY", ry, "", 0.75},      // the record given
        {"RY", nullptr, "", 0.75}, // the record found by the symbol
        {"RY", nullptr, "EUR", 0.75}, // before the caller's currency
        {"TD", nullptr, "", 0.75}, // before the execution's currency (trimmed)
        {"IBM", nullptr, "EUR", 1.1}, // a record without a currency: the caller's
        {"IBM", nullptr, "", 1.0},
    };
    for (const auto& c : cases) {
        bool ok = true;
        EXPECT_DOUBLE_EQ(g.GetExchangeRate(QString::fromLatin1(c.sym), c.quote, usd, nullptr, &ok,
                                           QString::fromLatin1(c.given)),
                         c.rate)
            << c.sym << " " << c.given;
        EXPECT_TRUE(ok) << c.sym;
    }
    EXPECT_DOUBLE_EQ(g.GetAcctFxRate(u"RY", nullptr, u"US1"), 0.75);

    // The subscriptions take the execution's currency first, then the record's; the order's currency is
    // the record's own, then the execution's, then the route's.
    EXPECT_EQ(cache().SymbolCurrency(u"TD", cache().FindQuoteInfoByKey(u"TD")), "EUR");
    EXPECT_EQ(cache().SymbolCurrency(u"RY", ry), "CAD");
    EXPECT_EQ(cache().SymbolCurrency(u"IBM", cache().FindQuoteInfoByKey(u"IBM")), "USD");
    AddDest("TSX", 'E')->m_Currency = "GBP";
    CQuoteItem record;
    record.m_Symbol = "TD";
    record.m_AuxText2 = "CAD";
    EXPECT_EQ(g.GetOrderCurrency(&record, "TSX", 'E'), "CAD");
    record.m_AuxText2.clear();
    EXPECT_EQ(g.GetOrderCurrency(&record, "TSX", 'E'), "EUR");
    record.m_Symbol = "IBM";
    EXPECT_EQ(g.GetOrderCurrency(&record, "TSX", 'E'), "GBP");
}

TEST_F(AccountQueriesTest, DestinationRecords)
{
    CPropDestItemEx* star = AddDest("*", 'E');
    star->m_Currency = "USD";
    star->m_DefAcct = "ACC1";
    star->m_DefTif = "DAY";
    CPropDestItemEx* arca = AddDest("ARCA", 'E');
    arca->m_Currency = "*";
    arca->m_RealDest = "ARCX";
    arca->m_MaxFloor = 200;
    arca->m_DefTif = "IOC";
    CPropDestItemEx* tsx = AddDest("TSX", 'E');
    tsx->m_Currency = "CAD";
    tsx->m_Selected = false;
    AddDest("ARCA", 'O')->m_MaxFloor = -5;

    EXPECT_EQ(g.FindDestination("ARCA", 'E'), arca);
    EXPECT_EQ(g.FindDestination("ARCA", 'F'), nullptr);
    EXPECT_EQ(g.GetDestCurrency("ARCA", 'E'), "USD"); // "*": the "*" route's
    EXPECT_EQ(g.GetDestCurrency("TSX", 'E'), "CAD");
    EXPECT_EQ(g.GetDestCurrency("NONE", 'E'), "USD");
    EXPECT_EQ(g.GetDestCurrency("NONE", 'F'), "");
    EXPECT_EQ(g.GetDestDefaultAccount("ARCA", 'E'), "ACC1");
    EXPECT_EQ(g.GetDestDefaultTif("ARCA", 'E'), "IOC");
    EXPECT_EQ(g.GetRealDest("ARCA", 'E'), "ARCX");
    EXPECT_EQ(g.GetRealDest("TSX", 'E'), "");
    EXPECT_EQ(g.GetRoutedDest("TSX", 'E'), "TSX");
    EXPECT_EQ(g.ValidateDestination("ARCA", 'E'), "ARCA");
    EXPECT_EQ(g.ValidateDestination("TSX", 'E'), ""); // not selected
    EXPECT_EQ(g.ValidateDestination("NSDQ", 'E'), "NSDQ");
    EXPECT_EQ(g.ValidateDestination("NONE", 'E'), "");

    COrderMsg order;
    order.m_Dest = "ARCA";
    order.m_Instrument = 'E';
    EXPECT_EQ(g.GetDestMaxFloor(order), 200);
    order.m_Instrument = 'O';
    EXPECT_EQ(g.GetDestMaxFloor(order), -1);
    order.m_Dest = "NONE";
    EXPECT_EQ(g.GetDestMaxFloor(order), -1);

    CQuoteItem record;
    record.m_Symbol = "RY";
    EXPECT_EQ(g.GetOrderCurrency(&record, "TSX", 'E'), "CAD");
    cache().m_symbolCurrencies[QStringLiteral("RY")] = QStringLiteral("USD");
    EXPECT_EQ(g.GetOrderCurrency(&record, "TSX", 'E'), "USD");
}

TEST_F(AccountQueriesTest, ListingExchangeRoutes)
{
    auto add = [&](const char* exch, char inst, const char* dest, const char* cover) {
        auto info = MakeOwned<CListExchInfo>();
        info->m_ListExch = QString::fromLatin1(exch);
        info->m_Inst = char16_t(inst);
        info->m_Dest = QString::fromLatin1(dest);
        info->m_CoverDest = QString::fromLatin1(cover);
        const QString key = info->Key();
        cache().m_listExchInfo.emplace(key, std::move(info));
    };
    add("N", 'E', "NYSE", "*");
    add("*", 'E', "SMART", "CVR");
    CQuoteItem record;
    record.m_Exch = 'N';
    EXPECT_NE(g.FindListExchInfo("N", 'E'), nullptr);
    EXPECT_EQ(g.FindListExchInfo("N", 'O'), nullptr);
    EXPECT_EQ(g.GetListingExchangeRoute(&record, 'E'), "NYSE");
    EXPECT_EQ(g.LookupWildcardValue(&record, 'E'), "CVR"); // "*" falls back
    record.m_Exch = 'Q';
    EXPECT_EQ(g.GetListingExchangeRoute(&record, 'E'), "SMART");
    EXPECT_EQ(g.GetListingExchangeRoute(&record, 'O'), "");
}

} // namespace
