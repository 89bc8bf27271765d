// What the message factory makes of received messages: the class of the type, the
// symbols in the form a trader types, the times in local time, and a body that does
// not decode.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>

#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "core/session/SocketThread.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/MsgTestUtil.h"
#include "protocol/transport/ReceivedMsg.h"
#include "session/SessionTestUtil.h"

namespace {

// The message's frame as it arrives: its header and routing part read.
std::unique_ptr<CBaseMsg> Received(CBaseMsg& msg)
{
    // The result is a plain CBaseMsg whose body is still encoded. CreateMessageOfType turns it
    // into the class of its type, and that step is what the tests look at.
    return MakeReceivedMsg(MsgTest::EncodeOf(msg));
}

} // namespace

TEST(ReceivedConversion, TypesWithoutClassStayBaseMessages)
{
    CGlobal g;
    for (int type : {0, 10, 114, 195}) {
        auto base = MakeReceivedMsg(MsgTest::TextFrame(type, ""));
        ASSERT_TRUE(base) << type;
        auto msg = g.CreateMessageOfType(*base);
        // typeid on a reference to a polymorphic object gives its real class, so this demands
        // CBaseMsg itself; a dynamic_cast would accept a derived class too.
        const auto& msgObject = *msg;
        EXPECT_EQ(typeid(msgObject), typeid(CBaseMsg)) << type;
        EXPECT_EQ(msg->GetType(), type);
    }
}

TEST(ReceivedConversion, FuturesOrderUpdateInLocalTimeAndDisplayForm)
{
    CGlobal g;
    g.m_homeMarket = "TO";
    g.m_serverTimeOffset = 3600; // the server's clock is an hour ahead
    COrderUpdateMsg sent;
    // The class also serves futures updates, so the type is set by hand and has to survive the
    // conversion.
    sent.m_type = MsgTypes::FuturesOrderUpdateMsg;
    sent.m_Sym = "ESZ4.TO";
    sent.m_Underlying = "ES.TO";
    sent.m_Maturity = "  202412 ";
    sent.m_UpdateTime = "20240305140709";
    sent.m_OrderTime = "140709";
    sent.m_OrderRcvdTime = "000000";
    sent.m_StartTime = "2024030514070"; // 13 characters: no time
    sent.m_EndTime = "20241399000000";  // no real time
    auto base = Received(sent);
    ASSERT_TRUE(base);
    auto msg = g.CreateMessageOfType(*base);
    auto* u = dynamic_cast<COrderUpdateMsg*>(msg.get());
    ASSERT_TRUE(u);
    EXPECT_EQ(u->GetType(), MsgTypes::FuturesOrderUpdateMsg);
    EXPECT_EQ(u->m_Sym, "ESZ4");
    EXPECT_EQ(u->m_Underlying, "ES");
    EXPECT_EQ(u->m_Maturity, "202412");
    // The server is 3600 s ahead, so 14:07:09 there is 13:07:09 here. Texts with a date and texts
    // with the time alone are both shifted.
    EXPECT_EQ(u->m_UpdateTime, "20240305130709");
    EXPECT_EQ(u->m_OrderTime, "130709");
    // All zeros stand for no time and must stay; shifted by the hour they would read 23:00:00.
    EXPECT_EQ(u->m_OrderRcvdTime, "000000");
    EXPECT_EQ(u->m_StartTime, "2024030514070");
    EXPECT_EQ(u->m_EndTime, "20241399000000");
}

TEST(ReceivedConversion, TimeShiftsAreInverse)
{
    CGlobal g;
    g.m_serverTimeOffset = -90; // the server is 90 s behind: local = server + 90
    // 23:59:00 plus 90 s is 00:00:30 of the next day, so the date has to move along with the time.
    EXPECT_EQ(g.ShiftTimeTextFromServer("20240305235900"), "20240306000030");
    EXPECT_EQ(g.ShiftTimeText("20240306000030"), "20240305235900");
    // A time without a date goes to 10:11:40 and back to 10:10:10.
    EXPECT_EQ(g.ShiftTimeText(g.ShiftTimeTextFromServer("101010")), "101010");
    // Texts of another length, zeros and letters are no times and come back unchanged.
    for (const char* same : {"000000", "", "12345", "1234567", "abcdefghijklmn"})
        EXPECT_EQ(g.ShiftTimeTextFromServer(same), same);
}

TEST(ReceivedConversion, SymbolForms)
{
    CGlobal g;
    EXPECT_EQ(g.ToDisplaySymbol("ABC.TO"), "ABC.TO"); // no home market
    g.m_homeMarket = "TO";
    EXPECT_EQ(g.ToDisplaySymbol("ABC.TO"), "ABC");
    // In the display form a symbol without a suffix belongs to the home market, so one that
    // arrives without a suffix must be given ".US" to be told apart.
    EXPECT_EQ(g.ToDisplaySymbol("IBM"), "IBM.US");
    EXPECT_EQ(g.ToDisplaySymbol("ABC.LN"), "ABC.LN");
    // The market suffix is matched by case: ".ln" is not taken for a market, so the whole text is
    // treated as a symbol without one.
    EXPECT_EQ(g.ToDisplaySymbol("ABC.ln"), "ABC.ln.US");
    g.m_currencyCodes = {"EUR", "USD"};
    // A pair needs the slash and two listed codes, and what follows '@' does not count. EUR/JPY
    // fails because JPY is not in the list.
    EXPECT_TRUE(g.IsForexPair("EUR/USD@FX", false));
    EXPECT_FALSE(g.IsForexPair("EURUSD", false));
    EXPECT_FALSE(g.IsForexPair("EUR/JPY", false));
}

TEST(ReceivedConversion, QuoteReplyKeepsCurrencyPairs)
{
    CGlobal g;
    g.m_homeMarket = "TO";
    // The list is what marks EUR/USD as a pair; otherwise it would be a symbol without a suffix,
    // as IBM is above.
    g.m_currencyCodes = {"EUR", "USD"};
    CQuoteRplyMsg sent;
    CQuoteItem& fx = sent.AddItem();
    fx.m_Symbol = "EUR/USD";
    fx.m_Underlying = "X.TO";
    CQuoteItem& option = sent.AddItem();
    // Only the instrument is set, not m_Exch. The 'O' expected in m_Exch at the end is filled in
    // by the conversion.
    option.m_Instrument = 'O';
    option.m_Symbol = "ABC.TO";
    auto base = Received(sent);
    ASSERT_TRUE(base);
    auto msg = g.CreateMessageOfType(*base);
    auto* r = dynamic_cast<CQuoteRplyMsg*>(msg.get());
    ASSERT_TRUE(r);
    CQuoteItem* first = r->GetFirstItem();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_Symbol, "EUR/USD");
    EXPECT_EQ(first->m_Underlying, "X");
    // GetNextItem goes on from where GetFirstItem stopped, so the order of these two calls
    // matters.
    CQuoteItem* second = r->GetNextItem();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->m_Symbol, "ABC");
    EXPECT_EQ(second->m_Exch, 'O');
}

TEST(ReceivedConversion, UndecodableBodyEndsTheDataSession)
{
    CGlobal g;
    ScriptedSession ui;
    g.SetLoginUi(&ui);
    g.SetSessionHost(&ui);
    QStringList log;
    const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
    auto base = MakeReceivedMsg(MsgTest::TextFrame(MsgTypes::QuoteRplyMsg, "abc~"));
    ASSERT_TRUE(base);
    auto msg = g.CreateMessageOfType(*base);
    ASSERT_TRUE(dynamic_cast<CQuoteRplyMsg*>(msg.get())); // the half-decoded object all the same
    EXPECT_TRUE(log.contains("Decode Error (QuoteRplyMsg)."));
    // The session ends once the message has been handled.
    EXPECT_FALSE(ui.progressShown);
    // CreateMessageOfType only arranges for the end of the session; it happens when WaitFor lets
    // events run, so a caller can finish with the returned object first.
    ASSERT_TRUE(WaitFor([&] { return ui.progressShown; }));
    EXPECT_EQ(ui.progressTitles.last(), "Decode Error (QuoteRplyMsg).  Please wait... refreshing data.");
    g.ShutdownSession();
}

TEST(ReceivedConversion, UndecodableQuoteMessageDropsOnlyItsConnection)
{
    CGlobal g;
    ScriptedSession ui;
    g.SetLoginUi(&ui);
    g.SetSessionHost(&ui);
    auto* link = new CSocketThread(g.GetSessionWindow(), &g);
    g.m_quoteConns.append(link);
    auto base = MakeReceivedMsg(MsgTest::TextFrame(MsgTypes::QuoteRplyMsg, "abc~"));
    ASSERT_TRUE(base);
    // The second argument names the connection the message came from. With it the failure costs
    // that connection alone; without it, as in the test above, the whole data session is
    // refreshed.
    auto msg = g.CreateMessageOfType(*base, link);
    EXPECT_EQ(g.m_quoteConns.size(), 1); // still there while the message is handled
    ASSERT_TRUE(WaitFor([&] { return g.m_quoteConns.isEmpty(); }));
    // Lets pending events run, so that a refresh begun by mistake would show itself before the
    // check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui.progressShown);
    g.ShutdownSession();
}
