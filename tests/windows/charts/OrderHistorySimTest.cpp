// The order history window against orvix-sim: an order sent, replaced and filled, its stored log
// followed by live rows; the shared section across a close; the keyboard; pictures in both languages.
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "ChartsSimTest.h"
#include "common/DayOrder.h"

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "tests/windows/TestWindows.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platformgui/ListCtrl.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "windows/charts/ChartsFamily.h"
#include "windows/charts/OrderHistoryFrame.h"
#include "windows/charts/RightDrag.h"

namespace {

// The helpers work on the order cache that the windows use too. An order is found by the text id
// it was sent with until the server has given it a record id; from then on the replaces and the
// history windows go by the record id.
class OrderHistorySim : public ClosingTestWindows<ChartsSimTest> {
protected:
    // Passes over an entry whose record id is not above zero, so a result means that the server
    // has taken the order. The item belongs to the cache: callers look it up again after each wait
    // and do not keep the pointer.
    static const COrderUpdateItem* OrderOf(const QString& tempId)
    {
        if (const auto* map = Global().GetCache().GetOrderMap('E'))
            for (const auto& [key, order] : *map)
                if (order->m_TempId == tempId && order->m_RecordId > 0) return order;
        return nullptr;
    }
    // A buy of 100 IBM resting at 1.00, then replaced at 2.00: its record id.
    static qint32 SendAndReplace(const QString& tempId)
    {
        COrderMsg order;
        // A limit of 1.00 leaves the buy resting; the tests that need a fill replace it at
        // 9999.00.
        FillDayOrder(order, QStringLiteral("DEMO1"), QStringLiteral("IBM"), 'B', 100, 1.00, tempId);
        // Put in the cache before it goes out, so that the order is already known when its first
        // update comes in.
        Global().GetCache().AddSentOrder(order);
        Global().SendToServer(order);
        // A timeout gives 0, which is no valid record id, so the tests check that the result is
        // above 0.
        if (!WaitFor([&] { return OrderOf(tempId) != nullptr; }, 10000)) return 0;
        const qint32 id = OrderOf(tempId)->m_RecordId;
        Replace(id, 2.00);
        // Waits until the cache shows the new price, so that on return both the open and the
        // replace have been through the server. The exact comparison works because 2.00 has an
        // exact binary form; a price such as 2.10 would need a tolerance if it were rounded on the
        // way.
        if (!WaitFor([&] { return OrderOf(tempId) && OrderOf(tempId)->m_LmtPrice == 2.00; }, 10000)) return 0;
        return id;
    }
    // A replace travels as a whole order: account, symbol, side and quantity are copied from the
    // cached one, and the price is new. The record id says which order is meant, and the Replace
    // reason keeps it from being taken as a new one.
    static void Replace(qint32 recordId, double price)
    {
        const COrderUpdateItem* o = nullptr;
        if (const auto* map = Global().GetCache().GetOrderMap('E'))
            for (const auto& [key, order] : *map)
                if (order->m_RecordId == recordId) o = order;
        // A fatal assertion returns from this helper alone, which therefore has to be void. The
        // test calling it runs on with the failure recorded.
        ASSERT_NE(o, nullptr);
        COrderMsg order;
        order.m_Acct = o->m_Acct;
        order.m_Sym = o->m_Sym;
        order.m_Side = o->m_Side;
        order.m_Qty = o->m_Qty;
        order.m_PriceType = PriceTypes::Lmt;
        order.m_LmtPrice = price;
        order.m_Tif = 'D';
        order.m_RecordId = recordId;
        order.AddMsgReason(MsgReasons::Replace);
        Global().SendToServer(order);
    }
    // Picks the history windows out of all open frames by their type. They come in the order of
    // the global list, on which the tests do not rely.
    static QList<COrderHistoryFrame*> Windows()
    {
        QList<COrderHistoryFrame*> all;
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* w = dynamic_cast<COrderHistoryFrame*>(f)) all << w;
        return all;
    }
    static QString Section() { return QStringLiteral("OrderHistory-0"); }
    static QString File() { return SettingsFiles().m_desktopFile; }
};

TEST_F(OrderHistorySim, StoredLogThenLiveRowsOfTheOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // A second order with a log of its own, made before the window opens, so that its rows would
    // show if the window did not keep to its own order.
    const qint32 other = SendAndReplace(QStringLiteral("OH-0"));
    const qint32 id = SendAndReplace(QStringLiteral("OH-1"));
    ASSERT_GT(id, 0);
    ASSERT_GT(other, 0);
    // As the Trading Monitor, Level II, the desk and the basket window open it.
    Global().OpenOrderHistoryWindow(id, 0, 'E');
    ASSERT_EQ(Windows().size(), 1);
    COrderHistoryFrame* w = Windows().first();
    EXPECT_EQ(w->OrderRecordId(), id);
    EXPECT_EQ(w->Instrument(), 'E');
    // Opening sends a request and the rows come with the reply, so the count has to be waited for.
    // Two are due: the open and the replace.
    ASSERT_TRUE(WaitFor([&] { return w->List()->GetItemCount() == 2; }, 10000)) << broker.sim.StdErr().constData();
    // Newest first: the replace above the order's first report; nothing of the other order.
    EXPECT_TRUE(Texts(*w)[0].startsWith(QStringLiteral("Replaced Buy 100 IBM @ 2.00")))
        << Texts(*w).join(u'|').toStdString();
    EXPECT_TRUE(Texts(*w)[1].startsWith(QStringLiteral("Open Buy 100 IBM @ 1.00")));
    // A live fill of the order: its order update and its execution on top.
    Replace(id, 9999.00);
    ASSERT_TRUE(WaitFor([&] { return Texts(*w).join(u'|').contains(QStringLiteral("Executed Buy 100 IBM")); }, 10000))
        << Texts(*w).join(u'|').toStdString();
    // The execution and the filled order come as separate messages, so each is waited for before
    // counting. The total is the two stored rows and three live ones.
    ASSERT_TRUE(WaitFor([&] { return Texts(*w).join(u'|').contains(QStringLiteral("Filled")); }, 10000));
    EXPECT_EQ(w->List()->GetItemCount(), 5);
    // A second window of the same order gets the whole stored log.
    Global().OpenOrderHistoryWindow(id, 0, 'E');
    ASSERT_EQ(Windows().size(), 2);
    // The place of a new frame in the list is not assumed: whichever of the two is not the first
    // window is the second.
    COrderHistoryFrame* second = Windows().last() == w ? Windows().first() : Windows().last();
    ASSERT_TRUE(WaitFor([&] { return second->List()->GetItemCount() == 5; }, 10000));
    // Rows of one second sort by record id, so the live order may differ: the same rows.
    QStringList stored = Texts(*second), live = Texts(*w);
    stored.sort();
    live.sort();
    EXPECT_EQ(stored.join(u'|').toStdString(), live.join(u'|').toStdString());
}

TEST_F(OrderHistorySim, NoRecordSendsNoRequestAndShowsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Record id 0 stands for no order, so there is no log to ask for.
    Global().OpenOrderHistoryWindow(0, 0, 'E');
    ASSERT_EQ(Windows().size(), 1);
    COrderHistoryFrame* w = Windows().first();
    // Produces real log traffic while the window is open. An id of 0 must not be taken to match
    // every order.
    ASSERT_GT(SendAndReplace(QStringLiteral("OH-2")), 0);
    // That nothing comes cannot be waited for, so the test gives late rows a fixed time to show up
    // before it counts.
    PumpEvents(100);
    EXPECT_EQ(w->List()->GetItemCount(), 0);
}

TEST_F(OrderHistorySim, EachOpenComesToTheFront)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    QList<CBaseFrame*> fronted;
    // Notes each frame that the manager is asked to bring forward. The hook holds a reference to a
    // local list, so it must be gone when the test leaves; the guard on the next line sees to that
    // even when an assertion ends the test early.
    manager->m_bringToFront = [&fronted](CBaseFrame* frame) { fronted << frame; };
    const ScopeExit restore([manager] { manager->m_bringToFront = nullptr; });
    // These ids need not belong to any order, since just the opening of the windows is looked at.
    Global().OpenOrderHistoryWindow(7, 0, 'E');
    Global().OpenOrderHistoryWindow(8, 0, 'E');
    ASSERT_EQ(Windows().size(), 2);
    for (COrderHistoryFrame* w : Windows())
        EXPECT_TRUE(fronted.contains(w)) << w->OrderRecordId();
}

TEST_F(OrderHistorySim, AReplyReplacesTheLiveRowsAndTheirSelection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().OpenOrderHistoryWindow(7, 0, 'E');
    ASSERT_EQ(Windows().size(), 1);
    COrderHistoryFrame* w = Windows().first();
    const auto item = [](const char* time, qint32 record) {
        auto log = std::make_unique<CLogItem>();
        log->m_Time = QLatin1String(time);
        log->m_LogMsg = QStringLiteral("Record %1").arg(record);
        log->m_OrderRecordId = 7;
        log->m_RecordId = record;
        return log;
    };
    // The number fills the last digit of the time: 1 gives 20261231093001. It has to stay below
    // ten to keep the time at 14 digits.
    for (qint32 r = 1; r <= 3; ++r) {
        CLogMsg live;
        live.m_Time = QStringLiteral("2026123109300%1").arg(r);
        live.m_LogMsg = QStringLiteral("Live %1").arg(r);
        live.m_OrderRecordId = 7;
        live.m_RecordId = r;
        // Handed straight to the window and not sent through the sim, so that the test decides
        // what comes before the reply.
        w->OnServerMessage(live, nullptr);
    }
    ASSERT_EQ(w->List()->GetItemCount(), 3);
    // Selects the first and the last of three rows. The reply leaves one row, so the test covers
    // both an index that still exists, 0, and one beyond the new end, 2.
    w->List()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    w->List()->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The stored log replaces the rows: nothing of theirs stays selected.
    CLogListRplyMsg reply;
    reply.AddItem(item("20261231093000", 10));
    w->OnRequestReply(reply);
    EXPECT_EQ(w->List()->GetItemCount(), 1);
    EXPECT_EQ(w->List()->GetSelectedCount(), 0);
    // The reply is not merged with what was there: the live records 1 to 3 are gone although the
    // reply does not mention them.
    EXPECT_EQ(Texts(*w), QStringList{QStringLiteral("Record 10")});
}

// The end of a start-up (a new session) subscribes the window again: its live rows keep coming.
TEST_F(OrderHistorySim, TheEndOfAStartUpSubscribesAgain)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const qint32 id = SendAndReplace(QStringLiteral("OH-S"));
    ASSERT_GT(id, 0);
    Global().OpenOrderHistoryWindow(id, 0, 'E');
    ASSERT_EQ(Windows().size(), 1);
    COrderHistoryFrame* w = Windows().first();
    ASSERT_TRUE(WaitFor([&] { return w->List()->GetItemCount() == 2; }, 10000));
    // Searches the registration table for account, message type and this very window together, as
    // other receivers may be registered for the same account. Order updates stand for all three
    // types here.
    const auto registered = [&] {
        bool found = false;
        Global().GetRegTable().ForEach([&](const QString& key, int type, CRegBase* receiver) {
            if (receiver == w && key == QLatin1String("DEMO1") && type == MsgTypes::OrderUpdateMsg) found = true;
        });
        return found;
    };
    ASSERT_TRUE(registered());
    // A session that knew none of it: the window is asked for again at its end.
    for (int type : {int(MsgTypes::LogMsg), int(MsgTypes::OrderUpdateMsg), int(MsgTypes::TradeUpdateMsg)})
        Global().GetRegTable().Unregister(QStringLiteral("DEMO1"), type, w);
    // Makes sure that the registration is really gone; otherwise the check after the broadcast
    // would pass without anything being done.
    ASSERT_FALSE(registered());
    Global().m_pWindowManager->BroadcastStartupComplete();
    EXPECT_TRUE(registered());
    // A price this order has not had before, so the row can come just from a live update and not
    // from the stored log, whose replace was at 2.00.
    Replace(id, 3.00);
    EXPECT_TRUE(WaitFor([&] { return Texts(*w).join(u'|').contains(QStringLiteral("Replaced Buy 100 IBM @ 3.00")); },
                        10000))
        << Texts(*w).join(u'|').toStdString();
}

TEST_F(OrderHistorySim, SubscribedTypesFollowTheInstrument)
{
    struct Case {
        char instrument;
        QList<int> types;
    };
    // Instrument 0 is handled like E. F, O and X have a pair of types each, B a single one. The
    // numbers are written out, so a changed value shows up here.
    for (const Case& c : {Case{'E', {19, 20}}, Case{0, {19, 20}}, Case{'B', {113}}, Case{'F', {130, 131}},
                          Case{'O', {144, 145}}, Case{'X', {146, 147}}})
        EXPECT_EQ(COrderHistoryFrame::UpdateTypes(c.instrument), c.types) << c.instrument;
}

TEST_F(OrderHistorySim, SectionAcrossClose)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Ini::WriteString(Section(), QStringLiteral("ControlBars"), QStringLiteral("0,1,0,1"), File());
    // Written so that its absence after the close can be checked: saving takes this key out of the
    // section.
    Ini::WriteString(Section(), QStringLiteral("ShowTitle"), QStringLiteral("1"), File());
    Ini::WriteString(Section(), QStringLiteral("WindowPos"), QStringLiteral("40 50 640 350"), File());
    Ini::WriteString(Section(), QStringLiteral("Sort"), QStringLiteral("0"), File());
    Global().OpenOrderHistoryWindow(7, 0, 'E');
    ASSERT_EQ(Windows().size(), 1);
    COrderHistoryFrame* w = Windows().first();
    // The ControlBars value written above gives no caption but a menu bar, the reverse of what the
    // window shows without the key at the end of this test.
    EXPECT_FALSE(w->GetStyle() & WS_CAPTION);
    EXPECT_NE(w->GetMenu(), nullptr);
    // A Sort value of 0 means oldest first, and the close has to write it back as 0.
    EXPECT_FALSE(w->Rows().NewestFirst());
    const QRect first = w->GetWindowRect();
    EXPECT_EQ(first.topLeft(), QPoint(40, 50));
    // A second window at once: the saved size, not the saved place.
    Global().OpenOrderHistoryWindow(8, 0, 'E');
    ASSERT_EQ(Windows().size(), 2);
    COrderHistoryFrame* second = Windows().last() == w ? Windows().first() : Windows().last();
    // Compared with the first window and not with the stored numbers, so that the check asks just
    // for the two windows to agree.
    EXPECT_EQ(second->GetWindowRect().size(), first.size());
    EXPECT_NE(second->GetWindowRect().topLeft(), QPoint(40, 50));
    // The second window goes first and without saving, so that the section read below is the one
    // written by the first window.
    second->CloseWithoutSaving();
    PumpEvents(20);
    w->SendMessage(WM_CLOSE);
    PumpEvents(20);
    EXPECT_EQ(Ini::ReadString(Section(), QStringLiteral("ControlBars"), {}, File()), QStringLiteral("0,1,0,1"));
    EXPECT_EQ(Ini::ReadString(Section(), QStringLiteral("Sort"), {}, File()), QStringLiteral("0"));
    EXPECT_TRUE(Ini::ReadString(Section(), QStringLiteral("ShowTitle"), {}, File()).isEmpty());
    EXPECT_FALSE(Ini::ReadString(Section(), QStringLiteral("WindowPos"), {}, File()).isEmpty());
    // Without "ControlBars" the menu bar is off by default, the caption on.
    Ini::DeleteKey(Section(), QStringLiteral("ControlBars"), File());
    // Just ControlBars was deleted; the rest of the section is still as the close above saved it.
    Global().OpenOrderHistoryWindow(7, 0, 'E');
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_TRUE(Windows().first()->GetStyle() & WS_CAPTION);
    EXPECT_EQ(Windows().first()->GetMenu(), nullptr);
    Windows().first()->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(OrderHistorySim, KeyboardCopiesAndMovesOn)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const qint32 id = SendAndReplace(QStringLiteral("OH-3"));
    ASSERT_GT(id, 0);
    Global().OpenOrderHistoryWindow(id, 0, 'E');
    ASSERT_EQ(Windows().size(), 1);
    COrderHistoryFrame* w = Windows().first();
    // Both rows must be in before Select All, or the copy would hold fewer lines than the test
    // expects.
    ASSERT_TRUE(WaitFor([&] { return w->List()->GetItemCount() == 2; }, 10000)) << broker.sim.StdErr().constData();
    QWidget* window = w->GetMainWindow();
    window->activateWindow();
    KeyTo(window, Qt::Key_A, Qt::ControlModifier);
    KeyTo(window, Qt::Key_C, Qt::ControlModifier);
    // Line breaks stand between rows and not after the last one, so the split gives one entry for
    // each row, with no empty one at the end.
    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2) << QApplication::clipboard()->text().toStdString();
    // The tab before the text closes the time column, and the last column has a tab too, so a
    // copied row ends in one.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\tReplaced Buy 100 IBM")));
    EXPECT_TRUE(lines[1].endsWith(u'\t'));
}

TEST_F(OrderHistorySim, RightDragMovesTheWindowAndAClickOpensThePopup)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Ini::WriteString(Section(), QStringLiteral("ControlBars"), QStringLiteral("0,0,0,0"), File());
    Global().OpenOrderHistoryWindow(7, 0, 'E');
    ASSERT_EQ(Windows().size(), 1);
    COrderHistoryFrame* w = Windows().first();
    ASSERT_NE(w->Drag(), nullptr);
    // The moves below go through a second drag built on a bare widget, not through the window's
    // own, so that the test can pass its own callback and count the popups.
    QWidget surface;
    int popups = 0;
    CRightDrag drag(*w, surface, [&](QPoint) { ++popups; });
    struct Case {
        QPoint offset;
        bool popup;
    };
    // The click range is not even: on each axis -3 to 2 still counts as a click, while 3 or -4 on
    // one axis is enough to make it a drag.
    for (const Case& c : {Case{{0, 0}, true}, Case{{-3, -3}, true}, Case{{2, 2}, true}, Case{{3, 0}, false},
                          Case{{0, 3}, false}, Case{{-4, 0}, false}, Case{{0, -4}, false}, Case{{40, 25}, false}}) {
        // Read again for each case, because the case before has moved the window.
        const QRect before = w->GetWindowRect();
        const QPoint press = before.topLeft() + QPoint(30, 30);
        popups = 0;
        drag.Press(press);
        drag.Move(press + c.offset);
        drag.Release(press + c.offset);
        EXPECT_EQ(popups, c.popup ? 1 : 0) << c.offset.x() << "," << c.offset.y();
        // The window follows the pointer within the click range as well: the (-3, -3) case opens
        // the popup and still leaves the window three pixels further up and left.
        EXPECT_EQ(w->GetWindowRect().topLeft(), before.topLeft() + c.offset) << c.offset.x() << "," << c.offset.y();
        EXPECT_EQ(w->GetWindowRect().size(), before.size());
    }
}

#if ORVIX_PICTURES
TEST_F(OrderHistorySim, Pictures)
{
    const QString dir = PictureDir();
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const qint32 id = SendAndReplace(QStringLiteral("OH-P"));
    ASSERT_GT(id, 0);
    Replace(id, 9999.00);
    // The cached order shows all 100 shares executed before a window is opened, so the fill is
    // part of what the window finds.
    ASSERT_TRUE(WaitFor([&] { return OrderOf(QStringLiteral("OH-P"))->m_CumExecQty == 100; }, 10000));
    Ini::WriteString(Section(), QStringLiteral("ControlBars"), QStringLiteral("1,1,0,0"), File());
    // Each round opens a new window, so that its texts are in the language then loaded, and closes
    // it without saving, so that the second picture starts from the same section.
    InEachLanguage([&](bool chinese, const QString& lang) {
        Global().OpenOrderHistoryWindow(id, 0, 'E');
        ASSERT_EQ(Windows().size(), 1);
        COrderHistoryFrame* w = Windows().first();
        // The same five rows as in the stored log test: two from the open and the replace, three
        // from the fill.
        WaitFor([&] { return w->List()->GetItemCount() >= 5; }, 10000);
        PumpEvents(200);
        EXPECT_TRUE(w->GetMainWindow()->grab().save(
            dir + QStringLiteral("/orderhistory_%1.png").arg(chinese ? QStringLiteral("chi") : QStringLiteral("eng"))));
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace
