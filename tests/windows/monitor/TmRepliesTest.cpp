// What the Trading Monitor tells the trader: refused trade maintenance and allocations as message
// boxes, execution alerts whatever tab shows, and account updates in the rows' group texts.
#include <QDateTime>
#include <QFile>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CoreTestUtil.h"
#include "common/WindowFrames.h"
#include "common/WindowAccounts.h"
#include "core/cache/BaseCache.h"
#include "core/global/DisplayNames.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/WallClock.h"
#include "platformgui/Sound.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "common/TestHooks.h"
#include "core/cache/RegTable.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/AllocMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/monitor/MonitorFamily.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TmWindowIds.h"
#include "windows/monitor/TradingMonitorFrame.h"
#include "tests/windows/BoxAnswer.h"

namespace {

using namespace TmWindowIds;

// The trade maintenance reply as the server sends it: routing and reasons only.
class TradeMaintReply : public CBaseMsg {
public:
    // Sets nothing but the message type, so a reply without a reject reason stands for an accepted
    // request, and SetRejectReason turns it into a refusal.
    TradeMaintReply() : CBaseMsg(MsgTypes::TradeMaintRplyMsg) {}
    bool Encode(QByteArray& out) override { return CBaseMsg::Encode(out) && FinishEncode(out); }
};

// Opens the monitor from the main frame's menu and feeds it messages directly, through
// OnRequestReply and OnServerMessage, with no server behind it. Account TM1 is in the global cache
// for the length of each test.
class TmReplies : public MenuWindowsTest {
protected:
    // The body runs after the member app has been built, and before SetUp, so the family is
    // registered by the time a test sends the menu command.
    TmReplies() { RegisterMonitorFamily(app); }
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        acct = &AddCacheAccount(QStringLiteral("TM1"));
        acct->m_GroupId = QStringLiteral("G1");
        acct->m_BoGroupId = QStringLiteral("BO1");
    }
    // The player is reset first because a test's player writes to a list local to that test. The
    // account lives in the global cache, which outlasts the fixture, so it is erased by hand; acct
    // must not be used after that.
    void TearDown() override
    {
        SetSoundFilePlayer({});
        MenuWindowsTest::TearDown();
        Global().GetCache().m_accounts.erase(QStringLiteral("TM1"));
    }
    // Returns the first open monitor frame, or null if the command opened none, which is why the
    // tests check the result before using it.
    CTradingMonitorFrame* OpenFromMenu()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_TRADING_MONITOR, 0);
        return FirstOpenFrame<CTradingMonitorFrame>();
    }
    // Fills a buy of 100 IBM for TM1, stamped with the present time. lvsQty tells the kind of
    // fill: 50 left of 100 is a partial one, 0 a complete one. The tests give each execution its
    // own record id.
    static void Execution(CTradeUpdateMsg& t, qint32 recordId, qint32 lvsQty)
    {
        t.m_Instrument = 'E';
        t.m_Acct = QStringLiteral("TM1");
        t.m_Sym = QStringLiteral("IBM");
        t.m_Side = 'B';
        t.m_Qty = 100;
        t.m_LvsQty = lvsQty;
        t.m_ExecPrice = 120.02;
        t.m_RecordId = recordId;
        t.m_TradeTime = WallClock::Now().toString(QStringLiteral("yyyyMMddHHmmss"));
        t.m_SubType = 'N';
    }
    CBaseApp app;
    CAcctItem* acct = nullptr;
};

TEST_F(TmReplies, RefusedTradeMaintenanceAndAllocationsAreShown)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    const QString rejected = QStringLiteral("Trade maintenace request rejected.");
    const QString typeName = CDisplayNames::GetWindowTypeName(w->m_nWindowType);

    CTradeMaintRqstMsg returned; // a refused quick fill or trade change comes back as itself
    returned.SetRejectReason(MsgRejectReasons::InvalidQty);
    TradeMaintReply refusedReply;
    refusedReply.SetRejectReason(MsgRejectReasons::NotFound);
    std::unique_ptr<CBaseMsg> refused = Received(refusedReply);
    ASSERT_TRUE(refused);
    TradeMaintReply doneReply;
    std::unique_ptr<CBaseMsg> done = Received(doneReply);
    ASSERT_TRUE(done);
    CTradeAllocRqstMsg allocation;
    allocation.m_Text = QStringLiteral("Allocation account XYZ unknown");

    // The two refused maintenance messages share one fixed text under the window type's name,
    // while the allocation shows the text it carries under its own caption. The accepted reply is
    // the case that must stay silent.
    const struct {
        const char* what;
        CBaseMsg* msg;
        QString text; // empty: no box
        QString caption;
    } cases[] = {
        {"returned request", &returned, rejected, typeName},
        {"refused reply", refused.get(), rejected, typeName},
        {"accepted reply", done.get(), QString(), QString()},
        {"refused allocation", &allocation, allocation.m_Text, QStringLiteral("Allocate")},
    };
    for (const auto& c : cases) {
        // New strings and a new script for each case: when no box appears both strings stay empty,
        // which is what the accepted reply expects, and an unused answer cannot spill into the
        // next case.
        QString text, caption;
        ModalScript box;
        box.Then(AnswerKeepingCaption(text, caption, IDOK));
        w->OnRequestReply(*c.msg);
        PumpEvents(20);
        EXPECT_EQ(box.Ran(), c.text.isEmpty() ? 0 : 1) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_EQ(caption, c.caption) << c.what;
    }
}

TEST_F(TmReplies, ExecutionsSoundWhateverTabShows)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    QStringList played;
    // Records the path and reports success, so the test sees which file was chosen without playing
    // a sound.
    SetSoundFilePlayer([&](const QString& path) {
        played << path;
        return true;
    });
    // The files hold four bytes and are no real sounds. That is enough here, since the replaced
    // player does not open them.
    const QString fill = folder->Path(QStringLiteral("fill.wav")), part = folder->Path(QStringLiteral("part.wav"));
    for (const QString& f : {fill, part}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    // A reference to the list's own settings, so the changes below, including the later one to
    // Instruments, take effect on the open window.
    CTmSettings& s = w->List()->Settings();
    s.TradeSound = true;
    s.TradeWav = fill;
    s.PartialTradeWav = part;

    // On the orders tab a partial and a complete fill each play their file; a fill of an
    // instrument the bar hides plays nothing.
    ASSERT_EQ(w->List()->Tab(), TmTabAllOrders);
    CTradeUpdateMsg partial, complete, hidden;
    // 50 of 100 left picks part.wav, and the next execution with 0 left picks fill.wav, hence the
    // order {part, fill} in the check.
    Execution(partial, 901, 50);
    w->OnServerMessage(partial, nullptr);
    Execution(complete, 902, 0);
    w->OnServerMessage(complete, nullptr);
    EXPECT_EQ(played, QStringList({part, fill}));
    // Hides all instruments. The next execution is a complete fill like 902, so the hidden
    // instrument is the only reason for its silence, and the count stays at 2.
    s.Instruments.fill(false);
    Execution(hidden, 903, 0);
    w->OnServerMessage(hidden, nullptr);
    EXPECT_EQ(played.size(), 2);
}

TEST_F(TmReplies, AnAccountUpdateRenewsItsRowsGroupTexts)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CTradeUpdateMsg update;
    Execution(update, 904, 0);
    CTradeUpdateItem trade;
    update.FillItem(trade);
    // The row takes its group text from the cached account as the trade is applied, so it starts
    // as G1.
    CTmTradeRow* row = w->List()->Store().ApplyTrade(&trade);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Group, QStringLiteral("G1"));

    acct->m_GroupId = QStringLiteral("G2");
    acct->m_BoGroupId = QStringLiteral("BO2");
    CAcctMaintRqstMsg changed;
    // The request class carries the update here; its type is changed by hand so that the window
    // treats it as an account update.
    changed.m_type = MsgTypes::AcctUpdateMsg;
    changed.m_Acct = QStringLiteral("TM1");
    w->OnServerMessage(changed, acct);
    // Read through the pointer taken before the update: the existing row must be renewed in place,
    // not replaced by a new one.
    EXPECT_EQ(row->Group, QStringLiteral("G2"));
    EXPECT_EQ(row->BoGroup, QStringLiteral("BO2"));
    w->List()->Store().RemoveTrade(TmTradeRowKey(trade));
}

TEST_F(TmReplies, AnOrderEventOrIdRefiltersItsRow)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CTmList& list = *w->List();
    list.SwitchTab(TmTabOpenOrders);
    COrderUpdateItem order;
    order.m_Instrument = 'E';
    order.m_Acct = QStringLiteral("TM1");
    order.m_Sym = QStringLiteral("IBM");
    order.m_Side = 'B';
    order.m_Qty = 100;
    order.m_RecordId = 905;
    order.m_OrderTime = WallClock::Now().toString(QStringLiteral("yyyyMMddHHmmss"));
    // The order is stored but not listed: ApplyOrder gives back a row, while the open orders tab
    // shows none because nothing is left open yet. The row goes on reading this local object, so
    // later changes to order count at the next filtering, and the row must be removed before the
    // object goes.
    ASSERT_NE(list.Store().ApplyOrder(&order), nullptr);
    ASSERT_EQ(list.RowCount(), 0);

    // The record became open behind the row (the cache took a message the list was not given).
    order.m_LvsQty = 100;
    // The sequence matters. The first two events must leave the open order hidden: one has another
    // event number, the other lacks bit 0x2 in its valid fields. Only event 1 with 0x3 filters the
    // row again and brings it in. After that the row would stay, and a case expecting 0 rows would
    // fail.
    const struct {
        const char* what;
        qint32 event, valid;
        int rows;
    } cases[] = {
        {"another event", 2, 0x3, 0},
        {"trigger price not valid", 1, 0x1, 0},
        {"trigger price", 1, 0x3, 1},
    };
    for (const auto& c : cases) {
        CGeneralEventMsg event;
        event.m_Event = c.event;
        event.m_ValidFields = c.valid;
        event.m_OrderRecordId = 905;
        w->OnServerMessage(event, nullptr);
        EXPECT_EQ(list.RowCount(), c.rows) << c.what;
    }
    // Its order id message takes it out again once it is done.
    order.m_LvsQty = 0;
    // The message carries just the record id. That is enough to find the row and filter it again,
    // now with 0 left.
    COrderIdMsg ids;
    ids.m_RecordId = 905;
    w->OnServerMessage(ids, nullptr);
    EXPECT_EQ(list.RowCount(), 0);
    // The store's key is the record id written as text.
    list.Store().RemoveOrder(QStringLiteral("905"));
}

TEST_F(TmReplies, TheAnswerToThePendingChangesQuotesEndsTheirSubscription)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CRegTable& table = Global().GetRegTable();
    const QString key = QStringLiteral("IBM@*");
    // Puts the subscription into the table directly, so no request is sent before the recorder
    // below starts to listen.
    table.Register(key, MsgTypes::QuoteMsg, w);
    struct Sent {
        bool registering;
        QStringList symbols;
    };
    std::vector<Sent> sent;
    // Sees the requests made while it is in scope. The check on window drops those that other
    // windows make.
    const ScopedWindowRequests seen([&](const CBaseMsg& request, const CRegBase* window) {
        if (const auto* quotes = dynamic_cast<const CQuoteRqstMsg*>(&request); quotes && window == w)
            sent.push_back({quotes->m_Registering != 0, quotes->m_Sym});
    });
    // The foreign id 7 comes first, while the subscription still stands, so an answer that wrongly
    // ended it would show up at once. The id -1 marks the answer to the change dialog's own
    // request.
    for (const qint32 id : {7, -1}) {
        CQuoteRplyMsg reply;
        reply.m_RqstId = id;
        CQuoteItem quote;
        quote.m_Symbol = QStringLiteral("IBM");
        reply.AddItem(quote);
        w->RequestQuoteData(reply);
        // Another request's answer leaves the subscription alone.
        if (id != -1) {
            EXPECT_TRUE(sent.empty());
        }
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent.front().registering);
    // The reply names the symbol as plain IBM, yet the request must carry the full key IBM@*, or
    // it would not match what was registered.
    EXPECT_EQ(sent.front().symbols, QStringList{key});
    // The table is global, so the entry for w is taken out before the window goes.
    table.Unregister(key, MsgTypes::QuoteMsg, w);
}

// The change dialog's quote is asked as root and share class: "IBM@*", "BRK@B", "VOD.LN@A".
TEST_F(TmReplies, TheChangeDialogsQuoteIsAskedByRootAndShareClass)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    QStringList asked;
    const ScopedWindowRequests seen([&](const CBaseMsg& request, const CRegBase* window) {
        if (const auto* quotes = dynamic_cast<const CQuoteRqstMsg*>(&request); quotes && window == w)
            asked += quotes->m_Sym;
    });
    // The share class moves behind the @ and any other suffix stays with the root: VOD.A.LN gives
    // root VOD.LN and class A. A symbol without a class gets *, and blanks around it are cut off.
    const struct {
        const char* symbol;
        const char* key;
    } cases[] = {{" IBM ", "IBM@*"}, {"BRK.B", "BRK@B"}, {"VOD.A.LN", "VOD.LN@A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        asked.clear();
        w->SubscribeQuote(QLatin1String(c.symbol), true);
        EXPECT_EQ(asked, QStringList{QLatin1String(c.key)});
        // The window remembers the trimmed symbol, not the key made from it.
        EXPECT_EQ(w->QuoteSymbol, QLatin1String(c.symbol).trimmed());
        asked.clear();
        w->SubscribeQuote(QLatin1String(c.symbol), false);
        EXPECT_EQ(asked, QStringList{QLatin1String(c.key)});
    }
}

// An order-settings change asks the change dialog's quote again, under its root and share class.
TEST_F(TmReplies, AnOrderSettingsChangeAsksTheChangeQuoteAgain)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CRegTable& table = Global().GetRegTable();
    for (const auto& [symbol, key] : {std::pair{"BRK.B", "BRK@B"}, std::pair{"IBM", "IBM@*"}}) {
        SCOPED_TRACE(symbol);
        // The table entry and QuoteSymbol are both set by hand, as if a change dialog had already
        // asked for this quote.
        table.Register(QLatin1String(key), MsgTypes::QuoteMsg, w);
        w->QuoteSymbol = QLatin1String(symbol);
        QStringList asked;
        {
            const ScopedWindowRequests seen([&](const CBaseMsg& request, const CRegBase* window) {
                if (const auto* quotes = dynamic_cast<const CQuoteRqstMsg*>(&request); quotes && window == w)
                    asked << (quotes->m_Registering ? "+" : "-") + quotes->m_Sym.join(u',');
            });
            w->OnOrderSettingsChanged(0, QString());
        }
        EXPECT_EQ(asked, (QStringList{QStringLiteral("-") + QLatin1String(key), QStringLiteral("+") + QLatin1String(key)}));
        table.Unregister(QLatin1String(key), MsgTypes::QuoteMsg, w);
    }
    w->QuoteSymbol.clear();
}

TEST_F(TmReplies, AcknowledgementsAndTenSecondRejectsOfferTheLastOrder)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CTmList& list = *w->List();
    // An acknowledgement makes its order the last one, with id and account. The value 950 is then
    // the mark that the loop below starts from.
    CAckMsg ack;
    ack.m_Acct = QStringLiteral("TM1");
    ack.m_OrderRecordId = 950;
    w->OnRequestReply(ack);
    EXPECT_EQ(list.LastOrderId, 950);
    EXPECT_EQ(list.LastOrderAcct, QStringLiteral("TM1"));
    // The plain return must run first: it has to leave 950 in place. After the ten-second reject
    // has set 960, that could no longer be checked.
    for (const bool tenSeconds : {false, true}) {
        COrderMsg returned;
        returned.m_Acct = QStringLiteral("TM1");
        returned.m_RecordId = 960;
        if (tenSeconds) returned.SetRejectReason(MsgRejectReasons::TenSecRule);
        w->OnRequestReply(returned);
        EXPECT_EQ(list.LastOrderId, tenSeconds ? 960 : 950) << tenSeconds;
    }
}

TEST_F(TmReplies, AReconnectAsksTheHeldQuotesAgain)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CRegTable& table = Global().GetRegTable();
    const QString key = QStringLiteral("MSFT@*");
    table.Register(key, MsgTypes::QuoteMsg, w);
    QStringList asked;
    const ScopedWindowRequests seen([&](const CBaseMsg& request, const CRegBase* window) {
        // Only registering requests are kept, so the test says nothing about whether the old
        // subscription is ended first.
        if (const auto* quotes = dynamic_cast<const CQuoteRqstMsg*>(&request); quotes && window == w && quotes->m_Registering)
            asked += quotes->m_Sym;
    });
    // Called directly in place of a real reconnect. The key registered above is the only quote
    // expected to be asked again.
    w->RegisterSubscriptions();
    EXPECT_EQ(asked, QStringList{key});
    table.Unregister(key, MsgTypes::QuoteMsg, w);
}

TEST_F(TmReplies, ThePriorDateTabsStartOnTheLoginsPriorTradingDay)
{
    const QString file = SettingsFiles().m_valuesFile;
    // The values file is used beyond this test, so its present date is kept and written back.
    const QString saved = Ini::ReadString(QStringLiteral("SpecialValues"), QStringLiteral("PriorDate"), {}, file);
    // The day before a holiday weekend, not the day before today.
    Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("PriorDate"), QStringLiteral("20201224"), file);
    CTradingMonitorFrame* w = OpenFromMenu();
    // Written back before the check on w, because a failing ASSERT leaves the test and would keep
    // the changed date in the file. The window must have taken the date while opening; the checks
    // below read its own copies.
    Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("PriorDate"), saved.isNull() ? QString("") : saved,
                     file);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->List()->PriorTradeDate, QStringLiteral("20201224"));
    EXPECT_EQ(w->List()->PriorOrderDate, QStringLiteral("20201224"));
}

} // namespace
