// The book of brokers' rows: a reply sets a row's figures (a second reply replaces them), trades add
// to them, a trade between one broker counts on both sides of its row, the texts of the columns and
// their comparison.
#include <QLocale>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/alerts/BobRows.h"

namespace {

CQuoteItem ReplyItem(const char* symbol, const char* code, int bought, double buyAvg, const char* buyVol, int buys,
                     int sold, double sellAvg, const char* sellVol, int sells, quint8 flags = 0x06)
{
    CQuoteItem q;
    q.m_Symbol = QString::fromLatin1(symbol);
    q.m_MarketMakerId = QString::fromLatin1(code);
    q.m_BidSize = bought;
    q.m_BidPrice = buyAvg;
    q.m_BidBrokerCode = QString::fromLatin1(buyVol);
    q.m_Aux10 = buys;
    q.m_AskSize = sold;
    q.m_AskPrice = sellAvg;
    q.m_AskBrokerCode = QString::fromLatin1(sellVol);
    q.m_Aux11 = sells;
    q.m_ValidFlags[0] = flags;
    return q;
}

// One trade update (the message cannot be copied: a held one).
const CQuoteMsg& Trade(const char* symbol, int size, double price, const char* buyer, const char* seller,
                       quint8 flags = 1)
{
    static CQuoteMsg m;
    m.Reset();
    m.m_Symbol = QString::fromLatin1(symbol);
    m.m_LastSize = size;
    m.m_LastPrice = price;
    m.m_BidBrokerCode = QString::fromLatin1(buyer);
    m.m_AskBrokerCode = QString::fromLatin1(seller);
    m.m_ValidFlags[0] = flags;
    return m;
}

QString Name(const QString&, const QString& code)
{
    return code == u"8" ? QStringLiteral("Alpha") : QString();
}

class BobRowsTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(BobRowsTest, ReplySetsTradesAdd)
{
    CBobRows rows;
    CQuoteRplyMsg reply;
    reply.AddItem(ReplyItem("PETR4.BR", "8", 100, 10, "1000.00", 1, 200, 11, "2200.00", 1));
    reply.AddItem(ReplyItem("PETR4.BR", "27", 200, 11, "2200.00", 1, 100, 10, "1000.00", 1));
    reply.AddItem(ReplyItem("PETR4.BR", "99", 5, 1, "5", 1, 5, 1, "5", 1, 0x01)); // neither bid nor ask: no row
    rows.ApplyReply(reply, &Name);
    ASSERT_EQ(rows.Count(), 2);
    const CBOBRow& a = *rows.Row(0);
    EXPECT_EQ(a.m_brokerCode, u"8");
    EXPECT_EQ(a.m_brokerName, u"Alpha");
    EXPECT_EQ(a.m_netQty, -100);
    EXPECT_DOUBLE_EQ(a.m_netVol, -1200);
    EXPECT_EQ(a.m_totalQty, 300);

    // A second reply replaces the figures; a bid price of 0 gives an average of 0.
    CQuoteRplyMsg again;
    again.AddItem(ReplyItem("PETR4.BR", "8", 300, 0, " 3000.5x", 3, 0, -1, "", 0));
    rows.ApplyReply(again, &Name);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(a.m_buyCount, 3);
    EXPECT_DOUBLE_EQ(a.m_buyVol, 3000.5);
    EXPECT_DOUBLE_EQ(a.m_buyAvg, 0);
    EXPECT_DOUBLE_EQ(a.m_sellAvg, 0);
    EXPECT_EQ(a.m_netQty, 300);

    // Trades add; one between broker 8 and itself counts on both sides, its net unchanged.
    EXPECT_TRUE(rows.AddTrade(Trade("PETR4.BR", 50, 12, "8", "8"), QStringLiteral("PETR4.BR"), {}, &Name));
    EXPECT_EQ(a.m_buyCount, 4);
    EXPECT_EQ(a.m_sellCount, 1);
    EXPECT_EQ(a.m_netQty, 300);
    EXPECT_DOUBLE_EQ(a.m_sellAvg, 12);
    // Another symbol (exact), or no trade in the update: nothing.
    EXPECT_FALSE(rows.AddTrade(Trade("PETR4.BRX", 50, 12, "8", "8"), QStringLiteral("PETR4.BR"), {}, &Name));
    EXPECT_FALSE(rows.AddTrade(Trade("PETR4.BR", 50, 12, "8", "8", 0x06), QStringLiteral("PETR4.BR"), {}, &Name));
    EXPECT_EQ(a.m_buyCount, 4);
    // A new broker from a trade is a new row; a trade without a seller's code counts under "".
    EXPECT_TRUE(rows.AddTrade(Trade("PETR4.BR", 10, 10, "3", ""), QStringLiteral("PETR4.BR"), {}, &Name));
    EXPECT_EQ(rows.Count(), 4);
}

TEST_F(BobRowsTest, BrokerModeCountsOnlyTheBrokersSides)
{
    CBobRows rows;
    rows.SetSymbolMode(false);
    CQuoteRplyMsg reply;
    reply.AddItem(ReplyItem("PETR4.BR", "8", 100, 10, "1000", 1, 0, 0, "0", 0));
    reply.AddItem(ReplyItem("VALE3.BR", "8", 0, 0, "0", 0, 10, 50, "500", 1));
    rows.ApplyReply(reply, &Name);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Symbols(), (QStringList{"PETR4.BR", "VALE3.BR"}));
    EXPECT_TRUE(rows.AddTrade(Trade("PETR4.BR", 10, 10, "3", "8"), {}, QStringLiteral("8"), &Name));
    EXPECT_TRUE(rows.AddTrade(Trade("PETR4.BR", 10, 10, "3", "4"), {}, QStringLiteral("8"), &Name));
    EXPECT_FALSE(rows.AddTrade(Trade("ITUB4.BR", 10, 10, "8", "8"), {}, QStringLiteral("8"), &Name));
    const CBOBRow& p = *rows.Row(0);
    EXPECT_EQ(p.m_buyCount, 1);
    EXPECT_EQ(p.m_sellCount, 1);
    EXPECT_EQ(p.m_netQty, 90);
    EXPECT_EQ(rows.Count(), 2);
}

TEST_F(BobRowsTest, ColumnTexts)
{
    CBOBRow r;
    r.m_buyCount = 3;
    r.m_buyVol = 1234567.891;
    r.m_buyAvg = 10.005;
    r.m_netQty = -1500;
    r.m_netVol = -2500.5;
    r.m_totalQty = 0;
    struct Case {
        int column;
        bool copy;
        const char* text;
    } cases[] = {
        {CBobRows::ColBuyNop, false, "3"},      {CBobRows::ColBuyVol, false, "1,234,567.89"},
        {CBobRows::ColBalQty, false, "-1,500"}, {CBobRows::ColBalVol, false, "-2,500.50"},
        {CBobRows::ColVol, false, ""},          {CBobRows::ColVol, true, "0"},
        {CBobRows::ColSellAvg, false, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBobRows::CellText(r, c.column, c.copy), QString::fromUtf8(c.text)) << c.column;
}

TEST_F(BobRowsTest, SortByColumn)
{
    CBobRows rows;
    CQuoteRplyMsg reply;
    reply.AddItem(ReplyItem("X.BR", "27", 1, 1, "1", 1, 0, 0, "0", 0));
    reply.AddItem(ReplyItem("X.BR", "3", 5, 1, "5", 2, 0, 0, "0", 0));
    reply.AddItem(ReplyItem("X.BR", "120", 3, 1, "3", 3, 0, 0, "0", 0));
    rows.ApplyReply(reply, {});
    const auto codes = [&] {
        QStringList out;
        for (int i = 0; i < rows.Count(); ++i)
            out << rows.Row(i)->m_brokerCode;
        return out;
    };
    rows.Sort(CBobRows::ColBrokerCode, true); // codes as numbers
    EXPECT_EQ(codes(), (QStringList{"3", "27", "120"}));
    rows.Sort(CBobRows::ColBuyVol, false);
    EXPECT_EQ(codes(), (QStringList{"3", "120", "27"}));
}

} // namespace
