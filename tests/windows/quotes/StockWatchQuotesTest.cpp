// The Stock Watch as quotes reach it through the message handler: its quote request, the station's
// entitlement to each market (rows of other markets show no trade data, no bid and ask, and take
// no update), the [General] look read at the start and on a settings change, extended-hours trades,
// the up, down and unchanged volumes, a halted symbol added while halted, the exchange alerts of
// every market, the headlines' market test, a record created later, and the window keys.
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/StatusBarMail.h"
#include "common/TestHooks.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/texts/Formatting.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/StockWatchFrame.h"
#include "tests/windows/TestWindows.h"

namespace {

// Columns of the watch list.
enum : int { ColLast = 1, ColBid = 4, ColAsk = 5, ColLastSz = 11, ColUp = 32, ColDown = 33, ColUnch = 34 };

// Used as a shift count into the first 32-bit entitlement word: service 5 is bit 0x20 and service
// 6 is bit 0x40. Both must stay below 32 and differ from each other, or the mask built in SetUp
// breaks.
constexpr int kEntitledService = 5;   // its bit set for the test
constexpr int kUnentitledService = 6; // its bit clear

// Tests built on this open a watch by the menu command, enter IBM, answer with Reply and then push
// updates through the message handler with Stream or Trade. The station's entitlement word and the
// quote cache belong to Global and outlive a test, so whatever is changed there has to be put
// back.
class StockWatchQuotesTest : public MenuWindowsTest {
protected:
    // The member app is already built when this body runs, and googletest calls SetUp only
    // afterwards, so the quote windows are registered before a menu command asks for one.
    StockWatchQuotesTest() { RegisterQuotesFamily(app); }
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        // The whole word is saved, not just the two bits, so that TearDown can put it back exactly
        // as it was.
        entitlement = Global().m_stationCfg.m_quoteEntitlement[0];
        // Sets one bit, clears the other and leaves the rest alone: a word of 0x41 becomes (0x41 |
        // 0x20) & ~0x40 = 0x21.
        Global().m_stationCfg.m_quoteEntitlement[0] =
            (entitlement | (1u << kEntitledService)) & ~(1u << kUnentitledService);
        // The starting values that the expected texts rest on: a size of 300 reads "3" and a last
        // price of 10.00 carries its tick sign. A test that needs other values sets them before it
        // opens the window, which reads them at its start.
        settings.m_SizeHundreds = settings.m_ShowLastTick = settings.m_PrePostTrades = true;
        settings.m_UseClosePrice = false;
    }
    // A handler that does nothing stands in while the base class tears down, so a message box
    // raised there cannot hold up the run. The empty handler put back afterwards keeps this one
    // from reaching the next test.
    void TearDown() override
    {
        Global().m_stationCfg.m_quoteEntitlement[0] = entitlement;
        SetUnattendedMessageBoxes([](const QString&, const QString&) {});
        MenuWindowsTest::TearDown();
        SetUnattendedMessageBoxes({});
    }
    // Returns the first open watch, which is the new one only when no other is open. Loops that
    // open a watch on each pass therefore call CloseTestWindows before the next. The result can be
    // null, so callers check it.
    CStockWatchFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_STOCK_WATCH, 0);
        return FirstOpenFrame<CStockWatchFrame>();
    }
    static CMsgHandler& Handler() { return Global().GetMsgHandler(); }
    // The server's answer to the window's request of IBM: a composite record of the service.
    static void Reply(CStockWatchFrame* sw, int service, double last = 10.00)
    {
        CQuoteRplyMsg reply;
        // Addresses the reply to this window by its receiver id. The symbol should have been
        // entered before, so that there is a row for the reply to bind.
        reply.m_DestThreadId = sw->ReceiverId();
        reply.m_Registering = true;
        CQuoteItem& item = reply.AddItem();
        item.m_Symbol = QStringLiteral("IBM");
        // The composite market; together with the symbol it matches the key "IBM@*" that Stream
        // sends its updates under.
        item.m_Exch = '*';
        item.m_QuoteService = service;
        item.m_Instrument = 'E';
        item.m_LastPrice = last;
        item.m_LastSize = 300;
        // An up tick, shown as "+" before the price; the 'D' sent by Trade shows as "-".
        item.m_LastTick = 'U';
        // Bid and ask follow the last price by a cent each way: the default of 10.00 gives 9.99
        // and 10.01, the texts the tests compare with.
        item.m_BidPrice = last - 0.01;
        item.m_AskPrice = last + 0.01;
        item.m_BidSize = 200;
        item.m_AskSize = 500;
        // The three values are up, unchanged and down volume in that order, while the columns run
        // up, down, unchanged. So 1500 shows under ColUp, 250 under ColUnch and 1200.5 under
        // ColDown.
        item.m_AuxValue1 = 1500;
        item.m_AuxValue2 = 250;
        item.m_AuxValue3 = 1200.5;
        // The flags tell which fields the record carries: the first word covers the prices, the
        // second the three volumes.
        item.m_ValidFlags[0] = QuoteValid::Last | QuoteValid::Bid | QuoteValid::Ask;
        item.m_ValidFlags[1] = QuoteValid::AuxValue1 | QuoteValid::AuxValue2 | QuoteValid::AuxValue3;
        Handler().OnQuoteReply(&reply, nullptr);
    }
    // Completes an update with its address and hands it to the message handler. The caller fills
    // in the values and their valid flags first, since nothing here touches them.
    static void Stream(CQuoteMsg& q, int service)
    {
        q.m_Object = QStringLiteral("IBM@*");
        q.m_Symbol = QStringLiteral("IBM");
        q.m_Exch = '*';
        q.m_QuoteService = service;
        Handler().OnQuote(&q);
    }
    // An ordinary trade on a down tick. Its only flag is that of the last trade, so the message
    // carries no bid, ask or volumes.
    static void Trade(int service, double price, int size)
    {
        CQuoteMsg q;
        q.m_LastPrice = price;
        q.m_LastSize = size;
        q.m_LastTick = 'D';
        q.m_ValidFlags[0] = 0x01;
        Stream(q, service);
    }
    // A watch with IBM bound by the server's reply.
    CStockWatchFrame* WatchIbm(int service)
    {
        CStockWatchFrame* sw = Open();
        if (!sw) return nullptr;
        // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and so
        // cannot be used in a method that returns a pointer.
        EXPECT_TRUE(sw->EnterSymbol(-1, QStringLiteral("IBM")));
        Reply(sw, service);
        return sw;
    }
    static QString Cell(CStockWatchFrame* sw, int column) { return sw->CellText(0, column); }

    CBaseApp app;
    quint32 entitlement = 0;
};

// The setting is changed before each window is opened, and the request is caught as the symbol is
// entered. Only m_SpecialInst may differ between the two passes; the fundamentals are asked for in
// both.
TEST_F(StockWatchQuotesTest, TheQuoteRequestAsksForFundamentalsAndTheCloseWhenSet)
{
    for (const bool closePrice : {false, true}) {
        SCOPED_TRACE(closePrice);
        settings.m_UseClosePrice = closePrice;
        CStockWatchFrame* sw = Open();
        ASSERT_NE(sw, nullptr);
        struct Sent {
            int level, fundamentals, specialInst;
            bool registering, snap;
            char timeSales;
        };
        QList<Sent> sent;
        {
            // Requests of other windows and messages of other types are passed over. The fields
            // are copied out, so nothing of the message itself is needed once the call is over,
            // and the inner block ends the watching before the checks.
            ScopedWindowRequests seen([&](const CBaseMsg& m, const CRegBase* window) {
                if (window != sw || m.GetType() != MsgTypes::QuoteRqstMsg) return;
                const auto& r = static_cast<const CQuoteRqstMsg&>(m);
                sent << Sent{r.m_Level, r.m_FundamentalData, r.m_SpecialInst, r.m_Registering, r.m_SnapQuote,
                             r.m_TimeSalesType};
            });
            ASSERT_TRUE(sw->EnterSymbol(-1, QStringLiteral("IBM")));
        }
        ASSERT_EQ(sent.size(), 1);
        const Sent& r = sent.front();
        EXPECT_EQ(r.level, 1);
        EXPECT_TRUE(r.registering);
        EXPECT_TRUE(r.snap);
        EXPECT_EQ(r.timeSales, 'q');
        EXPECT_EQ(r.fundamentals, 1);
        EXPECT_EQ(r.specialInst, closePrice ? 1 : 0);
        CloseTestWindows();
    }
}

// The rows' quotes are asked for by root and share class; a row deleted gives up the key its reply
// registered the window under.
TEST_F(StockWatchQuotesTest, TheQuoteRequestNamesEachRowsRootAndShareClass)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    QList<std::pair<bool, QStringList>> asked;
    const ScopedWindowRequests seen([&](const CBaseMsg& m, const CRegBase* window) {
        if (window == sw && m.GetType() == MsgTypes::QuoteRqstMsg) {
            const auto& r = static_cast<const CQuoteRqstMsg&>(m);
            asked.append({r.m_Registering, r.m_Sym});
        }
    });
    ASSERT_TRUE(sw->EnterSymbol(-1, QStringLiteral("IBM")));
    // The part after the dot is the share class and takes the place of the composite sign: BRK.B
    // is asked for as "BRK@B", while IBM, which has no class, becomes "IBM@*".
    ASSERT_TRUE(sw->EnterSymbol(-1, QStringLiteral("BRK.B")));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], std::make_pair(true, QStringList{QStringLiteral("IBM@*")}));
    EXPECT_EQ(asked[1], std::make_pair(true, QStringList{QStringLiteral("BRK@B")}));
    // As the server's reply registers the window.
    Global().GetRegTable().Register(QStringLiteral("BRK@B"), MsgTypes::QuoteMsg, sw);
    // The row is looked up by its symbol, so the test does not depend on where EnterSymbol put it.
    // It stays -1 if the symbol is missing, which the check stops before DeleteRow is called.
    int row = -1;
    for (int i = 0; i < sw->Rows().Count(); ++i)
        if (sw->Rows().Row(i)->m_strSymbol == u"BRK.B") row = i;
    ASSERT_GE(row, 0);
    sw->DeleteRow(row);
    ASSERT_EQ(asked.size(), 3);
    // The third request has m_Registering false: deleting the row withdraws the quote at the
    // server, and the next check shows that the window's local registration goes too.
    EXPECT_EQ(asked[2], std::make_pair(false, QStringList{QStringLiteral("BRK@B")}));
    EXPECT_FALSE(Global().GetRegTable().Holds(u"BRK@B", MsgTypes::QuoteMsg, sw));
}

// Service 127 shows its data although SetUp sets no bit for it; 5 and 6 differ only by their bits
// in the entitlement word.
TEST_F(StockWatchQuotesTest, ARowShowsOnlyWhatTheStationIsEntitledTo)
{
    const struct {
        int service;
        bool shown;
    } cases[] = {{127, true}, {kEntitledService, true}, {kUnentitledService, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        CStockWatchFrame* sw = WatchIbm(c.service);
        ASSERT_NE(sw, nullptr);
        const CSwRow* row = sw->Rows().Row(0);
        // The row is bound to its quote record even when the market is not entitled. What is
        // withheld is the display, so the empty cells below do not come from a missing record.
        ASSERT_NE(row->m_pQuote, nullptr);
        // The two rights are kept in separate fields: trade data in m_bFlags, bid and ask in
        // m_bEntitled.
        EXPECT_EQ((row->m_bFlags & CSwRow::TradeEntitled) != 0, c.shown);
        EXPECT_EQ((row->m_bEntitled & CSwRow::BidAskEntitled) != 0, c.shown);
        EXPECT_EQ(Cell(sw, ColLast), c.shown ? QStringLiteral("+ 10.00") : QString());
        EXPECT_EQ(Cell(sw, ColBid), c.shown ? QStringLiteral("9.99") : QString());
        EXPECT_EQ(Cell(sw, ColAsk), c.shown ? QStringLiteral("10.01") : QString());
        EXPECT_EQ(Cell(sw, ColUp), c.shown ? QStringLiteral("1,500.00") : QString());
        CloseTestWindows();
        // Takes the IBM record out of the shared cache, so that the next pass does not start from
        // one with the former service. The windows are closed first, as their rows hold pointers
        // to quote records.
        Global().GetCache().m_quotes.Erase(QStringLiteral("IBM"));
    }
}

// The refused trade is followed by one that is accepted. Without the second, the test would also
// pass if no streamed quote reached the window at all.
TEST_F(StockWatchQuotesTest, AnUpdateOfAMarketNotEntitledChangesNothing)
{
    CStockWatchFrame* sw = WatchIbm(127);
    ASSERT_NE(sw, nullptr);
    ASSERT_EQ(Cell(sw, ColLast), QStringLiteral("+ 10.00"));
    // The counter is compared as well as the text, since a quote could be taken without changing
    // the cell.
    const quint64 taken = sw->QuotesTaken();
    Trade(kUnentitledService, 11.00, 100);
    EXPECT_EQ(sw->QuotesTaken(), taken);
    EXPECT_EQ(Cell(sw, ColLast), QStringLiteral("+ 10.00"));
    Trade(kEntitledService, 11.50, 100);
    EXPECT_EQ(sw->QuotesTaken(), taken + 1);
    EXPECT_EQ(Cell(sw, ColLast), QStringLiteral("- 11.50"));
}

// [General] "SizeHundreds" and "ShowLastTick" as the window finds them, and again when they change.
TEST_F(StockWatchQuotesTest, SizesAndTheTickSignFollowTheGeneralSettings)
{
    // Each case is checked twice. The first one opens with "+ 10.00" and "3"; after both settings
    // are turned round, the same row must read "10.00" and "300".
    const struct {
        bool hundreds, lastTick;
        const char *last, *lastSize;
    } cases[] = {{true, true, "+ 10.00", "3"}, {false, true, "+ 10.00", "300"}, {true, false, "10.00", "3"},
                 {false, false, "10.00", "300"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hundreds << c.lastTick);
        settings.m_SizeHundreds = c.hundreds;
        settings.m_ShowLastTick = c.lastTick;
        CStockWatchFrame* sw = WatchIbm(127);
        ASSERT_NE(sw, nullptr);
        EXPECT_EQ(Cell(sw, ColLast), QLatin1String(c.last)) << "at the start";
        EXPECT_EQ(Cell(sw, ColLastSz), QLatin1String(c.lastSize));
        // Turned the other way while the window is open.
        settings.m_SizeHundreds = !c.hundreds;
        settings.m_ShowLastTick = !c.lastTick;
        // Tells the open window that the settings have changed; the new texts are expected only
        // after this call, with no new quote sent.
        sw->OnOrderSettingsChanged(0, QString());
        EXPECT_EQ(Cell(sw, ColLastSz), QLatin1String(c.hundreds ? "300" : "3"));
        EXPECT_EQ(Cell(sw, ColLast), QLatin1String(c.lastTick ? "10.00" : "+ 10.00"));
        CloseTestWindows();
    }
}

// The reply left an up tick, so a down tick that counts changes the first colour of the tick
// history. With PrePostTrades off the colour must stay as it was.
TEST_F(StockWatchQuotesTest, AnExtendedHoursTradeCountsOnlyWithPrePostTrades)
{
    for (const bool prePost : {true, false}) {
        SCOPED_TRACE(prePost);
        settings.m_PrePostTrades = prePost;
        CStockWatchFrame* sw = WatchIbm(127);
        ASSERT_NE(sw, nullptr);
        const COLORREF before = sw->Rows().Row(0)->m_crLastTicks[0];
        CQuoteMsg q;
        q.m_LastPrice = 9.50;
        // An extended-hours trade brings its size in m_ExtLastSize and is flagged by 0x40, where
        // Trade uses m_LastSize and 0x01.
        q.m_ExtLastSize = 100;
        q.m_LastTick = 'D';
        q.m_ValidFlags[0] = 0x40;
        Stream(q, 127);
        EXPECT_EQ(sw->Rows().Row(0)->m_crLastTicks[0] != before, prePost) << "the last tick history";
        CloseTestWindows();
    }
}

TEST_F(StockWatchQuotesTest, TheUpDownAndUnchangedVolumesShowAndFollowTheirBits)
{
    CStockWatchFrame* sw = WatchIbm(127);
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(Cell(sw, ColUp), QStringLiteral("1,500.00"));
    EXPECT_EQ(Cell(sw, ColUnch), QStringLiteral("250.00"));
    EXPECT_EQ(Cell(sw, ColDown), QStringLiteral("1,200.50"));
    CQuoteMsg q;
    q.m_AuxValue1 = 1600;
    q.m_AuxValue3 = 1300;
    // Flags the first and third value only. The second is not flagged, so the unchanged volume has
    // to keep the 250.00 of the reply.
    q.m_ValidFlags[1] = 0x01 | 0x04;
    Stream(q, 127);
    EXPECT_EQ(Cell(sw, ColUp), QStringLiteral("1,600.00"));
    EXPECT_EQ(Cell(sw, ColDown), QStringLiteral("1,300.00"));
    EXPECT_EQ(Cell(sw, ColUnch), QStringLiteral("250.00"));
    // They sort by value.
    EXPECT_EQ(CStockWatchRows::IsSortable(ColUp), true);
}

TEST_F(StockWatchQuotesTest, ALastTradeMarkerFollowsTheLastPrice)
{
    CStockWatchFrame* sw = WatchIbm(127);
    ASSERT_NE(sw, nullptr);
    // Only the marker depends on this price: the cell gains a "*" but goes on showing 10.00, not
    // 10.02. The record is written directly, without a message, so the settings call below is what
    // has the window take it up.
    sw->Rows().Row(0)->m_pQuote->m_AuctionPrice = 10.02;
    sw->OnOrderSettingsChanged(0, QString());
    EXPECT_EQ(Cell(sw, ColLast), QStringLiteral("+ 10.00*"));
}

TEST_F(StockWatchQuotesTest, ASymbolAddedWhileHaltedShowsItsHalt)
{
    CAlert2Msg halt;
    halt.m_Symbol = QStringLiteral("IBM");
    halt.m_QuoteService = 127;
    halt.m_StatusBits = 0x04; // trading state 1: halted
    // Sent before any watch is open, so the window cannot have received it. The halt can reach the
    // row only through the record kept from this alert, which the row picks up when it is bound.
    Handler().OnExchangeAlert(&halt);
    CStockWatchFrame* sw = WatchIbm(127);
    ASSERT_NE(sw, nullptr);
    const CSwRow* row = sw->Rows().Row(0);
    EXPECT_NE(row->m_pImbalance, nullptr);
    EXPECT_NE(row->TradingState(), 0) << "the halt of the imbalance record";
}

// Checks both halves of the path for each alert type: that the window is registered for it under
// "-ALERT-", and that a message of that type marks the row.
TEST_F(StockWatchQuotesTest, EveryMarketsExchangeAlertsReachTheRows)
{
    CStockWatchFrame* sw = WatchIbm(127);
    ASSERT_NE(sw, nullptr);
    for (const int type : {int(MsgTypes::Alert2Msg), int(MsgTypes::NasdaqAlertMsg), int(MsgTypes::BovespaAlertMsg),
                           int(MsgTypes::TmxAlertMsg), int(MsgTypes::ArcaAlertMsg)}) {
        SCOPED_TRACE(type);
        bool registered = false;
        Global().GetRegTable().ForEach([&](const QString& key, int t, CRegBase* receiver) {
            if (receiver == sw && t == type && key == QLatin1String("-ALERT-")) registered = true;
        });
        EXPECT_TRUE(registered);
        CSwRow* row = sw->Rows().Row(0);
        // Cleared on each pass, or the mark left by one alert type would let the next one pass
        // unearned.
        row->ClearStatusFlags();
        CAlert2Msg alert;
        // One message class is sent under each of the five type numbers in turn, so the window's
        // choice by type is what is tested.
        alert.m_type = type;
        alert.m_Object = QStringLiteral("-ALERT-");
        alert.m_Symbol = QStringLiteral("IBM");
        alert.m_QuoteService = 127;
        alert.m_StatusBits = 0x02; // a sell imbalance at the close
        sw->OnServerMessage(alert, nullptr);
        EXPECT_EQ(row->MocImbalance(), CSwRow::ImbalanceSell);
        // The alert of one exchange is not the composite quote's.
        row->ClearStatusFlags();
        // Naming an exchange makes the alert one of that market alone. The row holds the composite
        // quote, so the same sell imbalance must now leave it unmarked.
        alert.m_Exch = QStringLiteral("N");
        sw->OnServerMessage(alert, nullptr);
        EXPECT_EQ(row->MocImbalance(), CSwRow::ImbalanceNone);
    }
}

TEST_F(StockWatchQuotesTest, AHeadlineOfAMarketNotEntitledMarksNoRow)
{
    CStockWatchFrame* sw = WatchIbm(127);
    ASSERT_NE(sw, nullptr);
    // The order matters: nothing clears the news flag between the passes, so the headline that
    // must not mark the row has to come first.
    for (const auto& [service, marked] : {std::pair{kUnentitledService, false}, std::pair{kEntitledService, true}}) {
        CNewsHeadlineMsg news;
        news.m_Key = QStringList{QStringLiteral("IBM")};
        // Holds the number of the service itself, 5 or 6, not a mask with its bit set.
        news.m_QuoteEntitlement0 = quint32(service);
        sw->OnServerMessage(news, nullptr);
        EXPECT_EQ((sw->Rows().Row(0)->m_bFlags & CSwRow::NewsFlag) != 0, marked) << service;
    }
}

TEST_F(StockWatchQuotesTest, ARecordCreatedForARowsSymbolAsksForItAgain)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    ASSERT_TRUE(sw->EnterSymbol(-1, QStringLiteral("IBM")));
    ASSERT_TRUE(sw->EnterSymbol(-1, QStringLiteral("MSFT")));
    // Collecting starts after both symbols are entered, so their first requests are not in the
    // list.
    QStringList asked;
    ScopedWindowRequests seen([&](const CBaseMsg& m, const CRegBase* window) {
        if (window == sw && m.GetType() == MsgTypes::QuoteRqstMsg) asked << static_cast<const CQuoteRqstMsg&>(m).m_Sym;
    });
    CQuoteInfo other, ibm;
    other.m_Symbol = QStringLiteral("AAPL");
    // No row has AAPL, so nothing is asked. The IBM record then leads to one symbol being asked
    // for, which shows that the MSFT row is left alone.
    sw->OnQuoteItemCreated(other);
    EXPECT_TRUE(asked.isEmpty());
    ibm.m_Symbol = QStringLiteral("IBM");
    sw->OnQuoteItemCreated(ibm);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().startsWith(QLatin1String("IBM")));
}

// Ctrl+Tab and Ctrl+Right go to the next window, Ctrl+Shift+Tab and Ctrl+Left to the previous; Esc
// ends Link Windows.
TEST_F(StockWatchQuotesTest, WindowKeysCycleTheWindowsAndEscEndsLinkWindows)
{
    CStockWatchFrame* first = Open();
    ASSERT_NE(first, nullptr);
    frame->SendMessage(WM_COMMAND, ID_WND_STOCK_WATCH, 0);
    frame->SendMessage(WM_COMMAND, ID_WND_STOCK_WATCH, 0);
    ASSERT_GE(Global().m_allFrames.size(), 3);
    QList<CBaseFrame*> fronted;
    // Takes the place of really raising a window, so the test sees which frame was chosen and the
    // first window stays the starting point for every key.
    manager->m_bringToFront = [&fronted](CBaseFrame* f) { fronted << f; };
    // The hook refers to the local list, so it must be gone before the list is. Being declared
    // later, this object is destroyed earlier, also when an ASSERT leaves the test halfway.
    const ScopeExit unhook([this] { manager->m_bringToFront = nullptr; });
    QWidget* list = first->List()->GetWidget();
    // Qt reports Tab with Shift held as Key_Backtab, which is why the backward case does not use
    // Key_Tab.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Tab, Qt::ControlModifier},
                {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                {Qt::Key_Left, Qt::ControlModifier},
                {Qt::Key_Right, Qt::ControlModifier}};
    for (const auto& k : keys) {
        fronted.clear();
        KeyTo(list, k.key, k.modifiers);
        ASSERT_EQ(fronted.size(), 1) << k.key;
        // With at least three windows open, the next and the previous one are both other than the
        // first, whichever way the key goes.
        EXPECT_NE(fronted.front(), first) << k.key;
    }
    manager->StartLinkWindows(QString(), QString());
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    KeyTo(list, Qt::Key_Escape);
    EXPECT_FALSE(manager->IsLinkWindowsOn());
}

} // namespace

namespace {

// For typing symbols into rows and for window placement. No server reply is sent here, so the
// entitlement word is left as it is.
class StockWatchEntryTest : public MenuWindowsTest {
protected:
    StockWatchEntryTest() { RegisterQuotesFamily(app); }
    void TearDown() override
    {
        SetUnattendedMessageBoxes([](const QString&, const QString&) {});
        MenuWindowsTest::TearDown();
        SetUnattendedMessageBoxes({});
    }
    CBaseApp app;
};

// A spread's name typed into a row makes a spread row; a plain symbol typed over it makes a symbol row.
TEST_F(StockWatchEntryTest, ASpreadsNameTypedMakesASpreadRow)
{
    frame->SendMessage(WM_COMMAND, ID_WND_STOCK_WATCH, 0);
    CStockWatchFrame* sw = FirstOpenFrame<CStockWatchFrame>();
    ASSERT_NE(sw, nullptr);
    CBaseCache& cache = Global().GetCache();
    cache.m_spreadNames.insert(QStringLiteral("IBM:MSFT"));
    // The set of spread names is in the shared cache and would outlast the test, making later
    // tests take the same text for a spread.
    const ScopeExit forget([&cache] { cache.m_spreadNames.erase(QStringLiteral("IBM:MSFT")); });
    ASSERT_TRUE(sw->EnterSymbol(-1, QStringLiteral("AAPL")));
    // Row 0 is given instead of -1, so the text replaces AAPL and no row is added; the count of 1
    // checks that.
    ASSERT_TRUE(sw->EnterSymbol(0, QStringLiteral("IBM:MSFT")));
    ASSERT_EQ(sw->Rows().Count(), 1);
    EXPECT_TRUE(sw->Rows().Row(0)->IsSpread());
    EXPECT_EQ(sw->Rows().Row(0)->m_strSymbol, QStringLiteral("IBM:MSFT"));
    ASSERT_TRUE(sw->EnterSymbol(0, QStringLiteral("ORCL")));
    EXPECT_FALSE(sw->Rows().Row(0)->IsSpread());
    // Nothing of the spread may stay behind: ORCL is the only symbol the window still quotes,
    // without IBM, MSFT or the AAPL typed first.
    EXPECT_EQ(sw->QuoteSymbols(), QStringList{QStringLiteral("ORCL")});
}

// Insert Symbol puts the new row before the only selected row, and the entry goes on below it.
TEST_F(StockWatchEntryTest, ANewSymbolGoesBeforeTheSelectedRowAndTheEntryGoesOnBelowIt)
{
    frame->SendMessage(WM_COMMAND, ID_WND_STOCK_WATCH, 0);
    CStockWatchFrame* sw = FirstOpenFrame<CStockWatchFrame>();
    ASSERT_NE(sw, nullptr);
    for (const char* s : {"AAA", "BBB", "CCC"})
        ASSERT_TRUE(sw->EnterSymbol(-1, QLatin1String(s)));
    // Selects BBB, the middle row, so a row put before it can be told from one put at the top or
    // the end.
    sw->List()->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    sw->BeginEdit(-1);
    ASSERT_TRUE(sw->IsEditing());
    sw->EditControl()->setText(QStringLiteral("NEW"));
    // Accepting NEW gives AAA, NEW, BBB, CCC and opens an empty row below NEW. NEXT goes into that
    // row, and accepting it opens another, which EndEdit(false) then takes away.
    sw->EndEdit(true);
    ASSERT_TRUE(sw->IsEditing()) << "the entry goes on";
    sw->EditControl()->setText(QStringLiteral("NEXT"));
    sw->EndEdit(true);
    sw->EndEdit(false); // the last empty row goes
    QStringList shown;
    for (int i = 0; i < sw->Rows().Count(); ++i)
        shown << sw->Rows().Row(i)->m_strDisplay;
    EXPECT_EQ(shown, (QStringList{"AAA", "NEW", "NEXT", "BBB", "CCC"}));
}

} // namespace

namespace {

// "OpgBidAsk": before the open Bid and Ask show the imbalance record's opening bid and ask; the
// ex-dividend date of eight digits shows as a date.
TEST_F(StockWatchQuotesTest, OpeningBidAndAskAndTheExDividendDate)
{
    CStockWatchFrame* sw = WatchIbm(127);
    ASSERT_NE(sw, nullptr);
    CSwRow* row = sw->Rows().Row(0);
    ASSERT_NE(row->m_pQuote, nullptr);
    CMdxInfo opening;
    opening.IndicatorLow = 9.90;
    opening.IndicatorHigh = 10.10;
    row->m_pImbalance = &opening;
    // The row points to a record on this test's stack. It must let go before that record ends,
    // because the window is still open at that point and closes only in the teardown.
    const ScopeExit detach([row] { row->m_pImbalance = nullptr; });
    const struct {
        bool opg;
        double open;
        const char *bid, *ask;
    } cases[] = {{true, 0, "9.90", "10.10"}, {false, 0, "9.99", "10.01"}, {true, 10.00, "9.99", "10.01"}};
    for (const auto& c : cases) {
        sw->Settings().opgBidAsk = c.opg;
        row->m_pQuote->m_OpenPrice = c.open;
        EXPECT_EQ(Cell(sw, ColBid), QLatin1String(c.bid)) << c.opg << " " << c.open;
        EXPECT_EQ(Cell(sw, ColAsk), QLatin1String(c.ask)) << c.opg << " " << c.open;
    }
    row->m_pQuote->m_ExDivDate = QStringLiteral("20261231");
    EXPECT_EQ(Cell(sw, 59), FormatDateForDisplay(QStringLiteral("20261231")));
    // Guards the check above, which would also pass if the formatter gave the eight digits back
    // unchanged.
    EXPECT_NE(Cell(sw, 59), QStringLiteral("20261231"));
    // Text that is not a date of eight digits is shown as it stands.
    row->m_pQuote->m_ExDivDate = QStringLiteral("Q4");
    EXPECT_EQ(Cell(sw, 59), QStringLiteral("Q4"));
}

} // namespace

namespace {

// The first stock watch takes its place from the template section "StockWatch-0"; a second one only
// its size, so that it does not cover the first.
TEST_F(StockWatchEntryTest, OnlyTheFirstStockWatchTakesTheTemplatesPlace)
{
    const QString file = Global().m_desktopFile;
    // Written before any window opens, so the first watch finds it. The four numbers are left,
    // top, right and bottom: 310 - 10 gives a width of 300 and 220 - 20 a height of 200.
    Ini::WriteString(QStringLiteral("StockWatch-0"), QStringLiteral("WindowPos"), QStringLiteral("10 20 310 220"), file);
    frame->SendMessage(WM_COMMAND, ID_WND_STOCK_WATCH, 0);
    frame->SendMessage(WM_COMMAND, ID_WND_STOCK_WATCH, 0);
    QList<CStockWatchFrame*> watches;
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* sw = dynamic_cast<CStockWatchFrame*>(f)) watches << sw;
    ASSERT_EQ(watches.size(), 2);
    // Matched by position, so the watches have to be listed in the order they were opened. The
    // second keeps the 300 by 200 size but gets 0, 0 for its place.
    const QRect expected[] = {QRect(10, 20, 300, 200), QRect(0, 0, 300, 200)};
    for (int i = 0; i < 2; ++i) {
        CStockWatchFrame* sw = watches[i];
        const QString own = sw->m_strSection;
        // Both windows are made to read the same template section, so the difference in the result
        // comes from being first or second. Each one's own section name is put back afterwards.
        sw->m_strSection = QStringLiteral("StockWatch-0");
        QRect place;
        EXPECT_TRUE(sw->ReadWindowPos(file, place)) << i;
        EXPECT_EQ(place, expected[i]) << i;
        sw->m_strSection = own;
    }
}

} // namespace

namespace {

// A new station configuration asks for every row's symbol again; the cache's five-second refresh
// repaints the option rows only.
TEST_F(StockWatchQuotesTest, TheStationsConfigurationAndTheCacheRefresh)
{
    CStockWatchFrame* sw = WatchIbm(127);
    ASSERT_NE(sw, nullptr);
    ASSERT_TRUE(sw->EnterSymbol(-1, QStringLiteral("MSFT")));
    QStringList asked;
    {
        ScopedWindowRequests seen([&](const CBaseMsg& m, const CRegBase* window) {
            // Only registering requests are counted, so one that gives up a quote would not add to
            // the sum. The symbols are appended one by one: IBM and MSFT make 2 whether they come
            // in one message or two.
            if (window == sw && m.GetType() == MsgTypes::QuoteRqstMsg && static_cast<const CQuoteRqstMsg&>(m).m_Registering)
                asked << static_cast<const CQuoteRqstMsg&>(m).m_Sym;
        });
        CStationConfigMsg config;
        sw->OnServerMessage(config, nullptr);
    }
    EXPECT_EQ(asked.size(), 2) << asked.join(u',').toStdString();

    // Works off the rows still waiting to be repainted. The count has to be 0 here, or the checks
    // below could not tell what the refresh itself marked.
    sw->OnTick250ms();
    ASSERT_EQ(sw->DirtyRowCount(), 0);
    sw->OnCacheRefresh5s();
    EXPECT_EQ(sw->DirtyRowCount(), 0) << "no option row";
    // Turns the bound IBM row into an option row through its record, so that one of the two rows
    // now qualifies for the refresh.
    sw->Rows().Row(0)->m_pQuote->m_Instrument = 'O';
    sw->OnCacheRefresh5s();
    EXPECT_EQ(sw->DirtyRowCount(), 1);
    sw->Rows().Row(0)->m_pQuote->m_Instrument = 'E';
}

} // namespace

namespace {

// The status bar's second pane is the mail pane: the blink shows the waiting mail and a double click
// there opens the messenger.
TEST_F(StockWatchEntryTest, TheStatusBarsSecondPaneIsTheMailPane)
{
    frame->SendMessage(WM_COMMAND, ID_WND_STOCK_WATCH, 0);
    CStockWatchFrame* sw = FirstOpenFrame<CStockWatchFrame>();
    ASSERT_NE(sw, nullptr);
    auto* bar = dynamic_cast<CJuxStatusBar*>(sw->StatusBar());
    ASSERT_NE(bar, nullptr);
    sw->ShowControlBar(bar, true);
    // Lets the events from showing the bar be handled before the pane is used.
    PumpEvents(20);
    // An ASSERT that fails in the helper leaves only the helper; this wrapper makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(ExpectMailPaneOpensTheMessenger(sw, bar));
}

} // namespace
