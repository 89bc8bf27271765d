// Messages brought into the server's form just before they go out.
#include <gtest/gtest.h>

#include "core/global/Global.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/records/AllocMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// Conversion changes the message in place, so each check reads the same object after the call. The
// test framework builds a new fixture for each test, which means every test starts without a home
// market or a time offset.
class OutgoingConversionTest : public ::testing::Test {
protected:
    void SetUp() override { g.m_currencyCodes = {QStringLiteral("EUR"), QStringLiteral("USD")}; }
    // The type matters as much as the symbols, since the same list is treated differently for
    // quotes and for the book of brokers.
    QStringList Quotes(const QStringList& entries, int type = MsgTypes::QuoteRqstMsg, qint32 special = 0)
    {
        CQuoteRqstMsg m;
        m.m_type = type;
        m.m_Sym = entries;
        m.m_SpecialInst = special;
        g.ConvertOutgoingMsg(m);
        return m.m_Sym;
    }
    CGlobal g;
};

TEST_F(OutgoingConversionTest, QuoteRequestSymbolLists)
{
    const QStringList entries = {"IBM", "BRK.B", "BRK@B", "EUR/USD", "EUR/USD.B", "ABC.LN", "BRK.B.LN"};
    // No home market: only share classes change.
    EXPECT_EQ(Quotes(entries), QStringList({"IBM", "BRK@B", "BRK@B", "EUR/USD", "EUR/USD@B", "ABC.LN", "BRK.LN@B"}));
    // The home market goes before the share class: BRK.B becomes BRK.TO@B. Symbols that already
    // name a market keep it, as BRK.B.LN becomes BRK.LN@B, and currency pairs get none.
    g.m_homeMarket = QStringLiteral("TO");
    EXPECT_EQ(Quotes(entries), QStringList({"IBM.TO", "BRK.TO@B", "BRK.TO@B", "EUR/USD", "EUR/USD@B", "ABC.LN",
                                            "BRK.LN@B"}));
    // The US market is written as no suffix at all, so IBM.US loses its ending and does not gain
    // .TO.
    EXPECT_EQ(Quotes({"IBM.US"}, MsgTypes::TimeSalesRqstMsg), QStringList({"IBM"}));
    // The book of brokers converts currency pairs too, and only with its flag.
    EXPECT_EQ(Quotes({"EUR/USD"}, MsgTypes::BookOfBrokersRqstMsg, 0x20), QStringList({"EUR/USD.TO"}));
    // Without the flag the whole list is left alone, even the share class of BRK.B.
    EXPECT_EQ(Quotes({"EUR/USD", "BRK.B"}, MsgTypes::BookOfBrokersRqstMsg, 0), QStringList({"EUR/USD", "BRK.B"}));
}

TEST_F(OutgoingConversionTest, OrderSymbolsAndTimes)
{
    g.m_homeMarket = QStringLiteral("TO");
    // An hour is added to the order and start times, and the first one passes into the next day.
    // The zero locate time and the empty end time must survive as they are.
    g.m_serverTimeOffset = 3600;
    COrderMsg m;
    m.m_Sym = QStringLiteral("ABC");
    m.m_Underlying = QStringLiteral("IBM.US");
    m.m_OrderTime = QStringLiteral("20261217233000");
    m.m_LocateTime = QStringLiteral("000000");
    m.m_StartTime = QStringLiteral("093000");
    g.ConvertOutgoingMsg(m);
    EXPECT_EQ(m.m_Sym, "ABC.TO");
    EXPECT_EQ(m.m_Underlying, "IBM");
    EXPECT_EQ(m.m_OrderTime, "20261218003000");
    EXPECT_EQ(m.m_LocateTime, "000000");
    EXPECT_EQ(m.m_EndTime, "");
    EXPECT_EQ(m.m_StartTime, "103000");
}

TEST_F(OutgoingConversionTest, SingleFields)
{
    g.m_homeMarket = QStringLiteral("TO");
    CBookRqstMsg book;
    book.m_Sym = QStringLiteral("ABC");
    g.ConvertOutgoingMsg(book);
    EXPECT_EQ(book.m_Sym, "ABC.TO");

    CChartRqstMsg chart;
    // The home market goes in before the source, and the text after the blank is dropped.
    chart.m_Sym = QStringLiteral("ABC@SRC rest");
    g.ConvertOutgoingMsg(chart);
    EXPECT_EQ(chart.m_Sym, "ABC.TO@SRC");
    chart.m_Sym = QStringLiteral("ABC");
    g.ConvertOutgoingMsg(chart);
    EXPECT_EQ(chart.m_Sym, "ABC"); // without a source it stays

    CSymLookupRqstMsg lookup;
    // Only the lookup type changes between the two calls: 'C' leaves the text alone, while 'S'
    // treats it as a symbol.
    lookup.m_Type = 'C';
    lookup.m_Text = QStringLiteral("ABC");
    g.ConvertOutgoingMsg(lookup);
    EXPECT_EQ(lookup.m_Text, "ABC");
    lookup.m_Type = 'S';
    g.ConvertOutgoingMsg(lookup);
    EXPECT_EQ(lookup.m_Text, "ABC.TO");

    CGeneralMsg etb;
    etb.m_type = MsgTypes::EtbInfoRqstMsg;
    // The value holds an account and a symbol divided by a comma. Only the symbol is converted,
    // and the words after it are cut off.
    etb.m_Value = QStringLiteral("ACCT1,ABC more");
    g.ConvertOutgoingMsg(etb);
    EXPECT_EQ(etb.m_Value, "ACCT1,ABC.TO");

    CTradeAllocRqstMsg alloc;
    // The symbol sits in an item of the list, so the conversion has to reach into the items.
    alloc.m_AllocItems.append(CTradeAllocItem());
    alloc.m_AllocItems[0].m_Sym = QStringLiteral("XYZ");
    g.ConvertOutgoingMsg(alloc);
    EXPECT_EQ(alloc.m_AllocItems[0].m_Sym, "XYZ.TO");

    CGeneralMsg general; // a type without a conversion
    general.m_Value = QStringLiteral("ABC");
    g.ConvertOutgoingMsg(general);
    EXPECT_EQ(general.m_Value, "ABC");
}

} // namespace
