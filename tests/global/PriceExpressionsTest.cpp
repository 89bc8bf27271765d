// Relative prices of order-entry fields evaluated against the quote.
#include <gtest/gtest.h>

#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/TradeRecordMsgs.h"

namespace {

// The prices are all different, so a result tells which base was used. The resource library is
// loaded first because the base words are also looked up in its texts.
class PriceExpressionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"));
        q.m_Symbol = QStringLiteral("IBM");
        // Symbol and exchange together form the key IBM_N under which the opening quotes are
        // stored below.
        q.m_Exch = 'N';
        q.m_LastPrice = 50;
        q.m_BidPrice = 10;
        q.m_AskPrice = 10.1;
        q.m_ClosePrice = 49;
        q.m_QuoteService = 127;
    }
    CGlobal g;
    CQuoteItem q;
};

TEST_F(PriceExpressionsTest, BaseWordsAndOffsets)
{
    // A percent sign inside the parentheses turns the offset into a percentage of the base:
    // (Last%) - 1 is 50 less one percent, or 49.5, while (YClo) - 1 is simply 49 less 1. A plain
    // number can also be the base.
    const std::pair<const char*, double> cases[] = {
        {"(Bid) + .02", 10.02}, {"(Last%) - 1", 49.5}, {"(Bid%) + 1", 10.1},
        {"(YClo) - 1", 48},     {"(Ask) + 0", 10.1},   {"(10.5) + .25", 10.75},
    };
    for (const auto& [text, value] : cases)
        EXPECT_NEAR(g.EvalPriceText(QString::fromLatin1(text), &q), value, 1e-9) << text;
    EXPECT_NEAR(g.EvalPriceText("10 1/2", &q), 10.5, 1e-9); // no parentheses: as typed
}

// In Chinese the shown words and the English ones of older settings and hot keys both name their
// base; the opening bid's shown word, which holds the words of the opening and of the bid, is the
// opening bid.
TEST_F(PriceExpressionsTest, ShownAndEnglishWordsInChinese)
{
    // If this load failed, the shown words could still be the English ones and the test would
    // prove nothing, so it stops here.
    ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_CHI")));
    q.m_OpenPrice = 9.6;
    // The opening bid, opening price and opening ask are 9.5, 9.6 and 9.7, all away from the bid
    // of 10. Taking the opening bid's word for either of its parts would therefore give a visibly
    // wrong price.
    g.m_openingQuotes.insert(QStringLiteral("IBM_N"), {9.5, 9.7, 127});
    const std::pair<QString, double> cases[] = {
        {QStringLiteral("(Ask) + .02"), 10.12},
        {QStringLiteral("(Bid%) + 1"), 10.1},
        {u'(' + LoadResString(IDS_BASE_ASK) + QStringLiteral(") + .02"), 10.12},
        {u'(' + LoadResString(IDS_BASE_OPB) + QStringLiteral(") + .01"), 9.51},
        {u'(' + LoadResString(IDS_BASE_OPA) + QStringLiteral(")"), 9.7},
        {u'(' + LoadResString(IDS_BASE_OPN) + QStringLiteral(")"), 9.6},
    };
    for (const auto& [text, value] : cases)
        EXPECT_NEAR(g.EvalPriceText(text, &q), value, 1e-9) << text.toStdString();
    // The loaded library is not part of the fixture, so English is put back for whatever runs
    // next.
    LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"));
}

TEST_F(PriceExpressionsTest, EntitlementAndOpeningQuotes)
{
    q.m_QuoteService = 5; // the station has no bit 5
    EXPECT_EQ(g.EvalPriceText("(YClo) + 1", &q), 0);
    EXPECT_EQ(g.EvalPriceText("(Bid) + 1", nullptr), 0);
    // The service is restored first, so the zero that follows can come only from the missing
    // opening quote.
    q.m_QuoteService = 127;
    EXPECT_EQ(g.EvalPriceText("(OpB) + .01", &q), 0); // no opening quote
    g.m_openingQuotes.insert(QStringLiteral("IBM_N"), {9.5, 9.7, 127});
    EXPECT_NEAR(g.EvalPriceText("(OpB) + .01", &q), 9.51, 1e-9);
    EXPECT_NEAR(g.EvalPriceText("(OpA) - .01", &q), 9.69, 1e-9);
}

TEST_F(PriceExpressionsTest, DepthWindowEvaluatesItself)
{
    struct Depth : CGlobal::IPriceDepth {
        double EvalRelativePrice(const QString& base, double offset) override { return base.size() + offset; }
    } depth;
    EXPECT_NEAR(g.EvalPriceText("(Bid) + 1", &q, &depth), 6, 1e-9);
}

TEST_F(PriceExpressionsTest, NumericTexts)
{
    EXPECT_FALSE(IsNumericPriceText("MKT"));
    EXPECT_FALSE(IsNumericPriceText("PEG"));
    EXPECT_FALSE(IsNumericPriceText("No Delta"));
    EXPECT_TRUE(IsNumericPriceText("12.50"));
}

TEST_F(PriceExpressionsTest, PriceDescriptionsOfRecords)
{
    COrderMsg order;
    // Type 7 with flag 4 shows the stop price and its suffix. The price has no padding zeros: 9.5,
    // not 9.50, although two decimals are asked for.
    order.m_PriceType = 7;
    order.m_StpPrice = 9.5;
    order.m_OrderFlags = 4;
    EXPECT_EQ(CGlobal::FormatMsgPrice(order, 2), "9.5 S-STP");
    order.m_PriceType = 1;
    // The flag turns price type 1 into a trailing stop. Without it the same type reads MKT, as the
    // trade item below shows.
    order.m_OrderFlags = 0x20000;
    order.m_TrailAmt = 0.25;
    order.m_TrailInc = 0.05;
    EXPECT_TRUE(CGlobal::FormatMsgPrice(order, 2).startsWith("T-STP"))
        << CGlobal::FormatMsgPrice(order, 2).toStdString();
    COrderUpdateItem item;
    // Only the shared base part is assigned, which is enough for both formatters to give the same
    // text.
    static_cast<COrderFields&>(item) = order;
    EXPECT_EQ(CGlobal::FormatOrderPrice(item, 2), CGlobal::FormatMsgPrice(order, 2));
    CTradeUpdateItem trade;
    trade.m_PriceType = 1;
    EXPECT_EQ(CGlobal::FormatItemPriceText(trade, 2), "MKT");
    CTradeRecordRplyMsg record;
    record.m_PriceType = 5;
    record.m_LmtPrice = 10.25;
    EXPECT_EQ(CGlobal::FormatTradePriceText(record, 2), "10.25");
}

} // namespace
