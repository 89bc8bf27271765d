// An underlying's option list from orvix-sim's quote server into the cache: a quote record per
// series with its contract terms, the chain kept by its root, the underlying asked for by the
// cache itself, and model values once the options are valued against it.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "common/SimClient.h"
#include "protocol/marketdata/QuoteMsgs.h"

TEST(OptionChainSim, AnUnderlyingsListBecomesQuoteRecordsOfItsSeries)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Start({QStringLiteral("--quote-rate"), QStringLiteral("0")}));
    ASSERT_TRUE(sim.Command("quote XYZ 100.99 101.01 101.00"));

    CoreFixture fx;
    CGlobal& g = fx.g;
    TestReceiver window{7};
    fx.host.windows = {&window};
    fx.HandleQueuedMessages();
    ASSERT_TRUE(ConnectQuoteServer(g, sim.quotePort)) << sim.StdErr().constData();

    CQuoteRqstMsg list;
    list.m_Instrument = 'O';
    list.m_Level = 1;
    list.m_SnapQuote = true;
    list.m_SpecialInst = 2;
    list.AddSymbol(QStringLiteral("XYZ"), QStringLiteral("$"));
    ASSERT_TRUE(g.SendToQuoteServers(list, list.m_Object, window.ReceiverId(), true));

    CBaseCache& cache = g.GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.m_optionsChains.count(QStringView(u"XYZ")) > 0; }, 5000))
        << sim.StdErr().constData();
    const std::vector<CQuoteItem>& chain = cache.m_optionsChains.find(QStringView(u"XYZ"))->second;
    ASSERT_GT(chain.size(), 200u);
    const CQuoteItem* call = nullptr;
    const CQuoteItem* put = nullptr;
    for (const CQuoteItem& item : chain) {
        const CQuoteInfo* record = cache.FindQuoteInfo(item.m_Symbol, u'O');
        ASSERT_NE(record, nullptr) << item.m_Symbol.toStdString();
        EXPECT_EQ(record->m_Instrument, 'O');
        EXPECT_EQ(record->m_Underlying, QStringLiteral("XYZ"));
        EXPECT_EQ(record->m_Maturity, item.m_Maturity);
        EXPECT_EQ(record->m_StrikePrice, item.m_StrikePrice);
        EXPECT_EQ(record->m_PutCall, item.m_PutCall);
        EXPECT_EQ(record->SharesPerContract(), item.m_Aux4);
        // The first listed monthly's at-the-money pair.
        if (item.m_StrikePrice == 100 && item.m_Symbol.startsWith(QLatin1String("XYZ ")) && !call && !put) {
            call = item.m_PutCall == 'C' ? &item : nullptr;
        } else if (call && !put && item.m_Symbol == QString(call->m_Symbol).replace(u'C', u'P')) {
            put = &item;
        }
    }
    ASSERT_TRUE(call && put);

    // The cache asks for the underlying of the options itself (through the window host, which
    // the program fills); its record brings the volatility.
    ASSERT_FALSE(fx.host.quoteRequests.isEmpty());
    EXPECT_TRUE(fx.host.quoteRequests.back().contains(QStringLiteral("XYZ@*")))
        << fx.host.quoteRequests.back().join(u' ').toStdString();
    CQuoteRqstMsg underlying;
    underlying.m_SnapQuote = true;
    underlying.AddSymbol(QStringLiteral("XYZ"), QString());
    ASSERT_TRUE(g.SendToQuoteServers(underlying, underlying.m_Object, window.ReceiverId(), true));
    ASSERT_TRUE(WaitFor([&] { return cache.FindQuoteInfo(u"XYZ", u'*') != nullptr; }, 5000));
    const CQuoteInfo* under = cache.FindQuoteInfo(u"XYZ", u'*');
    EXPECT_GE(under->Volatility(), 0.15);
    EXPECT_NEAR(under->m_LastPrice, 101.0, 1e-9);

    cache.RecalcOptionQuotes(QStringLiteral("XYZ"), true);
    struct Case {
        const CQuoteItem* item;
        double deltaLo, deltaHi;
    };
    for (const Case& c : {Case{call, 0.0, 1.0}, Case{put, -1.0, 0.0}}) {
        const CQuoteInfo* record = cache.FindQuoteInfo(c.item->m_Symbol, u'O');
        ASSERT_NE(record, nullptr);
        EXPECT_GT(record->m_theoPrice, 0) << c.item->m_Symbol.toStdString();
        EXPECT_GT(record->m_delta, c.deltaLo) << c.item->m_Symbol.toStdString();
        EXPECT_LT(record->m_delta, c.deltaHi) << c.item->m_Symbol.toStdString();
    }
    g.CloseQuoteConnections();
    g.SetQueuedMessageHandler(nullptr);
}
