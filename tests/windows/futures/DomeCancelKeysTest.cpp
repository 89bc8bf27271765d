// The futures ladder's cancel hot keys over one set of working orders: which orders each key
// cancels (the best-priced ones as the cache ranks them: a market order is the best, a stop
// never counts), and the question each key asks first when the settings say so.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "app/frames/WindowManager.h"
#include "common/AppTestUtil.h"
#include "common/CoreTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "controls/ComboTree.h"
#include "core/global/HotKeyTable.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomeView.h"
#include "windows/futures/FuturesFamily.h"
#include "tests/windows/futures/DomeMenuTest.h"

namespace {

// Each question asked is recorded as caption|text.
class DomeCancelKeys : public DomeMenuTest {
protected:
    DomeCancelKeys() : DomeMenuTest(true) {}
    void SetUp() override
    {
        DomeMenuTest::SetUp();
        // The cancels are read back from this pair, so the program's global socket has to be its
        // raw end while a test runs.
        Global().m_pDataSocket = server.raw;
    }
    // The socket, the order cache, the confirmation setting and the hot key table are global and
    // would carry over into the next test. The socket pointer goes first, as the pair it points to
    // dies with the fixture.
    void TearDown() override
    {
        Global().m_pDataSocket = nullptr;
        Global().GetCache().ClearOrders('F');
        Global().m_pSettingsStore->m_MultiCxlConfirm = true;
        ClearHotKeyTable();
        DomeMenuTest::TearDown();
    }
    // One row of an order table. The defaults let a row name only what matters to it: {3, 'B',
    // Mkt} is a market buy of ESZ6 with no prices.
    struct Working {
        qint32 id;
        char side;
        int priceType;
        double limit = 0;
        double stop = 0;
        const char* symbol = "ESZ6";
    };
    // Puts a working order into the futures cache the way an order update would. A failed ASSERT
    // returns from this function only, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    static void Add(const Working& w)
    {
        COrderUpdateMsg u;
        u.m_RecordId = w.id;
        u.m_Sym = QString::fromLatin1(w.symbol);
        u.m_Side = w.side;
        u.m_PriceType = w.priceType;
        u.m_LmtPrice = w.limit;
        u.m_StpPrice = w.stop;
        u.m_Acct = QStringLiteral("DEMO1");
        u.m_Qty = 1;
        // Nothing is filled: the whole quantity of 1 is still open.
        u.m_LvsQty = 1;
        u.m_Action = 'C';
        ASSERT_TRUE(Global().GetCache().UpdateOrder(u, 'F'));
    }
    // The record ids of the cancels sent since the last call, sorted.
    std::vector<qint32> Cancelled()
    {
        std::vector<qint32> ids;
        for (auto& m : server.Sent(MsgTypes::OrderMsg))
            if (auto* order = dynamic_cast<COrderMsg*>(m.get()); order && order->HasReason(MsgReasons::Cancel)) {
                EXPECT_EQ(order->m_Instrument, 'F');
                ids.push_back(order->m_RecordId);
            }
        // Emptying the frames is what limits the next call to later cancels; tests also call this
        // once and drop the result to start from nothing. The ids are sorted because the order of
        // sending is not part of the checks.
        server.frames.clear();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    SocketPair server;
};

// Presses nine hot keys twice over, first with the confirmation on and then with it off. The first
// pass checks the question and that its default answer sends nothing, the second that no question
// comes and exactly the listed orders are cancelled.
TEST_F(DomeCancelKeys, EachKeyCancelsTheOrdersItNamesAndAsksFirstWhenSet)
{
    frame->SendMessage(WM_COMMAND, ID_WND_FUTURES_OE, 0);
    ASSERT_FALSE(Global().m_allFrames.isEmpty());
    auto* dome = dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(dome, nullptr);
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    CDomeView* view = dome->View();
    // 1-3 buys (the third at the market), 4 a sell limit above a sell stop (5), 6 a short limit, 7 a
    // buy of another contract.
    const Working orders[] = {
        {1, 'B', PriceTypes::Lmt, 100.00},
        {2, 'B', PriceTypes::Lmt, 99.75},
        {3, 'B', PriceTypes::Mkt},
        {4, 'S', PriceTypes::Lmt, 101.00},
        {5, 'S', PriceTypes::LmtStp, 0, 95.00},
        {6, 'T', PriceTypes::Lmt, 100.50},
        {7, 'B', PriceTypes::Lmt, 100.25, 0, "ESH7"},
    };
    // The ids are those cancelled when no question is asked. For the best orders, the market buy 3
    // beats the limits at 100.00 and 99.75, and the short 6 at 100.50 beats the sell 4 at 101.00,
    // while the stop 5 is passed over; so 54 cancels 3 and 6, 55 only 3 and 56 only 6. Order 7 is
    // in no row, as it belongs to ESH7.
    const struct {
        int action;
        std::vector<qint32> cancelled;
        const char* caption;
        const char* text;
    } keys[] = {
        {22,
         {1, 2, 3, 4, 5, 6},
         "Cancel All Open Orders Confirmation",
         "Are you sure you want to cancel all of the open orders for ESZ6?"},
        {23,
         {1, 2, 3},
         "Cancel All Open BUY Orders Confirmation",
         "Are you sure you want to cancel all of the open BUY orders for ESZ6?"},
        {24,
         {4, 5},
         "Cancel All Open SELL Orders Confirmation",
         "Are you sure you want to cancel all of the open SELL orders for ESZ6?"},
        {25,
         {6},
         "Cancel All Open SHORT Orders Confirmation",
         "Are you sure you want to cancel all of the open SHORT orders for ESZ6?"},
        {26,
         {4, 5, 6},
         "Cancel All Open SELL and SHORT Orders Confirmation",
         "Are you sure you want to cancel all of the open SELL and SHORT orders for ESZ6?"},
        {54,
         {3, 6},
         "Cancel All Open Best Orders Confirmation",
         "Are you sure you want to cancel all of the open best orders for ESZ6?"},
        {55,
         {3},
         "Cancel All Open Best BUY Orders Confirmation",
         "Are you sure you want to cancel all of the open best BUY orders for ESZ6?"},
        {56,
         {6},
         "Cancel All Open Best SELL and SHORT Orders Confirmation",
         "Are you sure you want to cancel all of the open best SELL and SHORT orders for ESZ6?"},
        {66,
         {1, 2, 3, 4, 5, 6},
         "Cancel All Open Orders Confirmation",
         "Are you sure you want to cancel all of the open orders for ESZ6?"},
    };
    QList<CHotKeyRow> rows;
    // The rows take F2 to F10 in turn. The Qt key below starts at F2 as well and rises in step, so
    // the n-th row is pressed by the n-th key.
    int key = VK_F2;
    for (const auto& k : keys)
        rows.append(SpecialHotKey(12000 + k.action, key++, 0, k.action));
    ASSERT_TRUE(InstallHotKeyRows(rows));
    for (bool confirm : {true, false}) {
        Global().m_pSettingsStore->m_MultiCxlConfirm = confirm;
        int qtKey = Qt::Key_F2;
        for (const auto& k : keys) {
            // The seven orders are put in afresh for each key, so that no row depends on what the
            // key before it did.
            Global().GetCache().ClearOrders('F');
            // Each key comes in a second of its own: an order takes one action a second.
            Global().GetCache().ClearOrderActionTimes();
            for (const Working& w : orders)
                ASSERT_NO_FATAL_FAILURE(Add(w));
            // Questions and cancels left from the previous key are dropped, so the checks below
            // see this key's alone.
            boxes.clear();
            (void)Cancelled();
            // The focus starts in the ladder's symbol field for each key, since a question box may
            // have moved it.
            view->SymbolField().SetFocus();
            KeyTo(dome->GetWidget()->window(), qtKey++);
            if (confirm) {
                // The question's default is No: nothing goes.
                EXPECT_EQ(boxes, QStringList{QString::fromUtf8(k.caption) + u'|' + QString::fromUtf8(k.text)})
                    << k.action;
                EXPECT_TRUE(Cancelled().empty()) << k.action;
            } else {
                EXPECT_TRUE(boxes.isEmpty()) << k.action << boxes.join(u'/').toStdString();
                EXPECT_EQ(Cancelled(), k.cancelled) << k.action;
            }
        }
    }
}

// Esc ends Link Windows mode before it is a hot key: a cancel key on Esc cancels only outside that mode.
TEST_F(DomeCancelKeys, EscEndsLinkWindowsBeforeItsHotKey)
{
    frame->SendMessage(WM_COMMAND, ID_WND_FUTURES_OE, 0);
    ASSERT_FALSE(Global().m_allFrames.isEmpty());
    auto* dome = dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(dome, nullptr);
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    CDomeView* view = dome->View();
    // Action 22, cancel all orders of the symbol, this time on Esc.
    ASSERT_TRUE(InstallHotKeyRows({SpecialHotKey(12022, VK_ESCAPE, 0, 22)}));
    Global().m_pSettingsStore->m_MultiCxlConfirm = false;
    ASSERT_NO_FATAL_FAILURE(Add({1, 'B', PriceTypes::Lmt, 100.00}));
    (void)Cancelled();
    CWindowManager* windows = CWindowManager::Get();
    ASSERT_NE(windows, nullptr);
    windows->StartLinkWindows(QStringLiteral("ESZ6"), QString());
    // Without the mode really on, the empty cancel list below would prove nothing.
    ASSERT_TRUE(windows->IsLinkWindowsOn());
    view->SymbolField().SetFocus();
    // The first Esc is used up by the mode: it goes off, and order 1 stays.
    KeyTo(dome->GetWidget()->window(), Qt::Key_Escape);
    EXPECT_FALSE(windows->IsLinkWindowsOn());
    EXPECT_TRUE(Cancelled().empty());
    // Takes the limit of one action a second out of the second press.
    Global().GetCache().ClearOrderActionTimes();
    view->SymbolField().SetFocus();
    KeyTo(dome->GetWidget()->window(), Qt::Key_Escape);
    // The same key now cancels order 1, so the hot key did work and it was the mode that held it
    // back before.
    EXPECT_EQ(Cancelled(), std::vector<qint32>{1});
}

// While the contract tree is dropped down its keys are the tree's: a hot key acts only after it closes.
TEST_F(DomeCancelKeys, NoHotKeyActsWhileTheContractTreeIsDroppedDown)
{
    frame->SendMessage(WM_COMMAND, ID_WND_FUTURES_OE, 0);
    ASSERT_FALSE(Global().m_allFrames.isEmpty());
    auto* dome = dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(dome, nullptr);
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    CDomeView* view = dome->View();
    ComboTree* tree = view->ContractTree();
    ASSERT_NE(tree, nullptr);
    // Cancel all on F2, with the question turned off below so that a cancel would go out at once.
    ASSERT_TRUE(InstallHotKeyRows({SpecialHotKey(12022, VK_F2, 0, 22)}));
    Global().m_pSettingsStore->m_MultiCxlConfirm = false;
    ASSERT_NO_FATAL_FAILURE(Add({1, 'B', PriceTypes::Lmt, 100.00}));
    (void)Cancelled();
    Global().GetCache().ClearOrderActionTimes();
    view->SymbolField().SetFocus();
    tree->ShowDropDown(true);
    // The drop-down has to be open for the empty list after the key to mean anything.
    ASSERT_TRUE(tree->GetDroppedState());
    KeyTo(dome->GetWidget()->window(), Qt::Key_F2);
    EXPECT_TRUE(Cancelled().empty());
    tree->ShowDropDown(false);
    ASSERT_FALSE(tree->GetDroppedState());
    // Key, order and focus are now as before and the action times are cleared again, so the closed
    // tree is the one difference between the two presses.
    Global().GetCache().ClearOrderActionTimes();
    view->SymbolField().SetFocus();
    KeyTo(dome->GetWidget()->window(), Qt::Key_F2);
    EXPECT_EQ(Cancelled(), std::vector<qint32>{1});
}

// The window moved or sized closes the contract tree's drop-down, which would stay where the window was.
TEST_F(DomeCancelKeys, MovingOrSizingTheWindowClosesTheContractTreesDropDown)
{
    frame->SendMessage(WM_COMMAND, ID_WND_FUTURES_OE, 0);
    ASSERT_FALSE(Global().m_allFrames.isEmpty());
    auto* dome = dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(dome, nullptr);
    ComboTree* tree = dome->View()->ContractTree();
    ASSERT_NE(tree, nullptr);
    // The window settles at its place first (its first sizes lay the view out again).
    dome->MoveWindow(dome->GetWindowRect());
    PumpEvents(20);
    // Taken only after the window has settled; both target places are worked out from it.
    const QRect at = dome->GetWindowRect();
    // The second target keeps the moved top left corner and adds 30 by 20 to the size. With the
    // first case done, the window already stands at that corner, so the second case changes the
    // size alone.
    const struct {
        const char* what;
        QRect to;
    } cases[] = {{"moved", at.translated(40, 30)},
                 {"sized", QRect(at.topLeft() + QPoint(40, 30), at.size() + QSize(30, 20))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Dropped down again for each case, as the case before has closed it.
        tree->ShowDropDown(true);
        ASSERT_TRUE(tree->GetDroppedState());
        dome->MoveWindow(c.to);
        // Waits for the closing instead of testing at once, so it may also come from an event
        // handled later.
        EXPECT_TRUE(WaitFor([&] { return !tree->GetDroppedState(); }));
    }
}

// A Focus Window symbol remembers where it came from: the client that sent it, else the window.
TEST_F(DomeCancelKeys, AFocusWindowSymbolRemembersItsClientElseItsWindow)
{
    frame->SendMessage(WM_COMMAND, ID_WND_FUTURES_OE, 0);
    ASSERT_FALSE(Global().m_allFrames.isEmpty());
    auto* dome = dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(dome, nullptr);
    // A second ladder, to act as the window the symbol comes from. The newest frame is last in the
    // list, and the assert below makes sure that it is not the first ladder again.
    frame->SendMessage(WM_COMMAND, ID_WND_FUTURES_OE, 0);
    auto* other = dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, dome);
    // With the flag off the symbol's source is not recorded, and the id stays 0.
    dome->OnFocusWindowSymbol(nullptr, other, QString());
    EXPECT_EQ(dome->FocusSourceId(), 0) << "not the Focus Window";
    dome->m_bFocusWindow = true;
    // No client is given, so the sending window's own receiver id is kept.
    dome->OnFocusWindowSymbol(nullptr, other, QString());
    EXPECT_EQ(dome->FocusSourceId(), other->ReceiverId());
    server.raw->m_peerThreadId = 4711;
    // Client and window are both given now, and the client's thread id 4711 wins over the window's
    // id.
    dome->OnFocusWindowSymbol(server.raw, other, QString());
    EXPECT_EQ(dome->FocusSourceId(), 4711);
    // The socket's id and the flag are cleared again before the fixture tears down.
    server.raw->m_peerThreadId = 0;
    dome->m_bFocusWindow = false;
}

} // namespace
