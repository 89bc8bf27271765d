// The monitor's commands on its rows against orvix-sim: the messages each command sends for the
// rows it takes, the cancels of the visible orders with their questions, a change of the marked
// order made by keyboard, price actions whose quote never comes, maintenance by a manager, the
// row menu and printing to a PDF.
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "TmSimUtil.h"
#include "common/PdfPages.h"
#include "common/TestHooks.h"
#include "core/cache/QuoteInfo.h"
#include "platformgui/ModalLoop.h"
#include "protocol/orders/OcoMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "controls/NewAllocationDlg.h"
#include "platformgui/ComboBox.h"
#include "windows/monitor/TmChangeSelectedDlg.h"
#include "windows/monitor/TmDlgActionBar.h"
#include "windows/monitor/TmLegendDlg.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "controls/TradeDialogsIds.h"
#include "windows/monitor/MonitorDlgsIds.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmWindowIds.h"
#include "platform/SteadyClock.h"

namespace {

using namespace TmCommandIds;
using namespace TmWindowIds;

class TmCommandsSim : public TmSimTest {
protected:
    // Two buy orders and a sell rest far from the market.
    void PlaceResting()
    {
        SendOrder(QStringLiteral("DEMO1"), QStringLiteral("IBM"), 'B', 100, 1.00, QStringLiteral("TC-1"));
        SendOrder(QStringLiteral("DEMO2"), QStringLiteral("MSFT"), 'S', 300, 9999.00, QStringLiteral("TC-2"));
        SendOrder(QStringLiteral("DEMO2"), QStringLiteral("GE"), 'B', 200, 1.00, QStringLiteral("TC-3"));
        ASSERT_TRUE(WaitFor([] { return Working() == 3; }, 10000)) << broker.sim.StdErr().constData();
    }
    // The session started, the orders resting and the window open (w).
    void OpenResting()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(PlaceResting());
        w = Open();
        ASSERT_NE(w, nullptr);
    }
    CTradingMonitorFrame* w = nullptr;
    static int Working()
    {
        int n = 0;
        if (const auto* map = Global().GetCache().GetOrderMap('E'))
            for (const auto& [key, order] : *map)
                if (order->m_LvsQty > 0 && order->m_RecordId > 0) ++n;
        return n;
    }
    static const COrderUpdateItem* OrderOf(const QString& sym)
    {
        if (const auto* map = Global().GetCache().GetOrderMap('E'))
            for (const auto& [key, order] : *map)
                if (order->m_Sym == sym) return order;
        return nullptr;
    }
    // Selects the rows of these symbols (the first marked).
    static void Select(CTradingMonitorFrame* w, const QStringList& syms)
    {
        CTmList* list = w->List();
        list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        bool first = true;
        for (int i = 0; i < list->RowCount(); ++i) {
            const CTmOrderRow* row = list->OrderRowAt(i);
            if (!row || !row->Order || !syms.contains(row->Order->m_Sym)) continue;
            list->SetItemState(i, LVIS_SELECTED | (first ? LVIS_FOCUSED : 0u), LVIS_SELECTED | LVIS_FOCUSED);
            first = false;
        }
    }
    // The rights, and manager mode (the "Mgr" switch) on or off; the login's station type follows
    // unless given.
    static void GrantRights(bool manager, char stationType = 0)
    {
        Global().m_stationCfg.m_features[3] |= 0x40000000u;    // change
        Global().m_stationCfg.m_features[0] |= 0x8u | 0x4000u; // maintenance, allocation
        Global().m_stationCfg.m_features[2] |= 0x80000u;       // groups
        Global().m_cmdInfo.m_bMgr = manager;
        Global().m_stationType = stationType ? stationType : manager ? 'M' : 'T';
    }
    // The row menu's entries (" (off)" after a disabled one), the quick action bar not offered.
    static QStringList RowMenuTexts(CTradingMonitorFrame* w)
    {
        w->List()->Settings().ActionPopup = false;
        QStringList texts;
        OnNextPopupMenu([&](QMenu* menu) {
            std::function<void(QMenu*)> walk = [&](QMenu* m) {
                for (QAction* a : m->actions()) {
                    if (a->isSeparator()) continue;
                    texts << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
                    if (a->menu()) walk(a->menu());
                }
            };
            walk(menu);
            menu->close();
        });
        w->ShowRowMenu(QPoint(100, 100));
        return texts;
    }
    // Each test ends a trader, as it began.
    ScopeExit m_endAsTrader{[] {
        Global().m_cmdInfo.m_bMgr = false;
        Global().m_stationType = 'T';
    }};
    // The Quick Fill dialog's answer: 40 at 1 from contra ABCD.
    static void FillFortyAtOne(const Modal& m)
    {
        ASSERT_NE(m.wnd, nullptr);
        m.wnd->SetDlgItemText(TradeDialogsIds::IdcQuickFillQty, QStringLiteral("40"));
        m.wnd->SetDlgItemText(TradeDialogsIds::IdcQuickFillPrice, QStringLiteral("1"));
        m.wnd->SetDlgItemText(TradeDialogsIds::IdcQuickFillContra, QStringLiteral("ABCD"));
        KeyTo(m.widget, Qt::Key_Return);
        if (!m.loop->HasExited()) m.End(IDCANCEL);
    }
    // The order messages and server messages the window sends, captured.
    struct ServerMsg {
        int type;
        char action;
        qint32 qty;
        qint32 lvsQty;
        qint32 orderRecordId;
        int items;
        QString origin;
    };
    struct OrderSent {
        QString sym;
        bool hasReason[64];
        char side;
        qint32 recordId;
        double limit;
        int priceType;
        bool HasReason(int r) const { return r >= 0 && r < 64 && hasReason[r]; }
    };
    struct Capture {
        std::vector<OrderSent> orders;
        std::vector<ServerMsg> server;
    };
    static void CaptureSends(CTradingMonitorFrame* w, Capture& c)
    {
        w->SendOrderFn = [&c](COrderMsg& order, bool) {
            OrderSent sent{order.m_Sym, {}, order.m_Side, order.m_RecordId, order.m_LmtPrice, order.m_PriceType};
            for (int r = 0; r < 64; ++r)
                sent.hasReason[r] = order.HasReason(r);
            if (sent.sym.isEmpty())
                if (const COrderUpdateItem* o = Global().GetCache().FindOrder(order.m_RecordId)) sent.sym = o->m_Sym;
            c.orders.push_back(sent);
            return QStringLiteral("sent");
        };
        w->SendToServerFn = [&c](CBaseMsg& msg) {
            if (auto* m = dynamic_cast<COrderMaintRqstMsg*>(&msg))
                c.server.push_back(
                    {msg.GetType(), m->m_Action, m->m_Qty, m->m_LvsQty, m->m_RecordId, 0, m->m_OriginPid});
            else if (auto* t = dynamic_cast<CTradeMaintRqstMsg*>(&msg))
                c.server.push_back(
                    {msg.GetType(), t->m_Action, t->m_Qty, t->m_LvsQty, t->m_OrderRecordId, 0, t->m_OriginPid});
            else if (auto* o = dynamic_cast<COcoMaintRqstMsg*>(&msg))
                c.server.push_back({msg.GetType(), o->m_Action, 0, 0, 0, int(o->m_OcoItems.size()), o->m_OriginPid});
            return true;
        };
    }
};

TEST_F(TmCommandsSim, EachCommandSendsItsMessageForTheRowsItTakes)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    GrantRights(false);
    struct Case {
        UINT command;
        QStringList selected;
        int reason;
        char side;
        QStringList sent; // the symbols of the orders sent, in order
    } cases[] = {
        {IdcTmCancel, {"IBM"}, MsgReasons::Cancel, 0, {"IBM"}},
        {IdcTmCancelSelected, {"IBM", "MSFT"}, MsgReasons::Cancel, 'X', {"IBM", "MSFT"}},
        {IdcTmStatus, {"GE"}, MsgReasons::Status, 0, {"GE"}},
        {IdcTmInPlaceReplace, {"MSFT"}, MsgReasons::Replace, 'S', {"MSFT"}},
        {IdcTmCancelSell, {"IBM"}, MsgReasons::Cancel, 'X', {"MSFT"}},
        {IdcTmCancelAccount, {"MSFT"}, MsgReasons::Cancel, 'X', {"GE", "MSFT"}},
    };
    for (const Case& c : cases) {
        Capture capture;
        CaptureSends(w, capture);
        Select(w, c.selected);
        Command(w, c.command);
        QStringList sent;
        for (const OrderSent& m : capture.orders) {
            sent << m.sym;
            EXPECT_TRUE(m.HasReason(c.reason)) << c.command;
            EXPECT_EQ(m.side, c.side) << c.command;
            EXPECT_GT(m.recordId, 0);
        }
        sent.sort();
        EXPECT_EQ(sent, c.sent) << c.command;
    }
}

TEST_F(TmCommandsSim, CancelsTheVisibleBuyOrdersAtTheSimAfterAskingWithTheirCount)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    Global().GetSettingsStore()->m_MultiCxlConfirm = true;
    Select(w, {"MSFT"});
    EXPECT_EQ(BoxOfCommand(w, IdcTmCancelAccount, IDNO),
              QStringLiteral("Are you sure you want to cancel the 2 currently visible open DEMO2 orders?"));
    EXPECT_EQ(BoxOfCommand(w, IdcTmCancelBuy, IDYES),
              QStringLiteral("Are you sure you want to cancel the 2 currently visible open BUY orders?"));
    ASSERT_TRUE(WaitFor([] { return Working() == 1; }, 10000)) << broker.sim.StdErr().constData();
    EXPECT_GT(OrderOf(QStringLiteral("MSFT"))->m_LvsQty, 0);
    EXPECT_EQ(BoxOfCommand(w, IdcTmCancelBuy, IDOK), QStringLiteral("There are currently no visible open BUY orders."));
}

TEST_F(TmCommandsSim, CancelsTheOpenOrdersOfTheSelectedSymbolsAtTheSim)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitFor([this] { return w->List()->RowCount() == 3; }, 5000));
    w->List()->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(BoxOf([this] { w->CancelOrdersOfSelectedSymbols(); }, IDOK),
              QStringLiteral("There are no symbols currently selected."));

    Global().GetSettingsStore()->m_MultiCxlConfirm = true;
    Select(w, {"IBM", "GE"});
    // No: nothing is cancelled.
    EXPECT_EQ(BoxOf([this] { w->CancelOrdersOfSelectedSymbols(); }, IDNO),
              QStringLiteral("Are you sure you want to cancel the open orders for the 2 currently selected symbols?"));
    PumpEvents(200);
    EXPECT_EQ(Working(), 3);
    BoxOf([this] { w->CancelOrdersOfSelectedSymbols(); }, IDYES);
    ASSERT_TRUE(WaitFor([] { return Working() == 1; }, 10000)) << broker.sim.StdErr().constData();
    EXPECT_GT(OrderOf(QStringLiteral("MSFT"))->m_LvsQty, 0);
}

TEST_F(TmCommandsSim, ChangesTheMarkedOrderAtTheSimByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    Select(w, {"IBM"});
    // Without the change right nothing opens.
    Global().m_stationCfg.m_features[3] &= ~0x40000000u;
    {
        ModalScript none;
        none.Then([](const Modal& m) { m.End(IDCANCEL); });
        Command(w, IdcTmChange);
        EXPECT_EQ(none.Ran(), 0);
    }

    GrantRights(false);
    ModalScript script;
    script.Then([&](const Modal& m) {
        PumpEvents(30); // the dialog settles its focus first
        EXPECT_EQ(m.wnd->GetWindowText(), QStringLiteral("Order Change"));
        EXPECT_TRUE(w->Change().IsOpen());
        // The window asks the symbol's quote while the dialog is open: the sim answers it.
        EXPECT_TRUE(WaitFor([] {
            const CQuoteInfo* q = Global().GetCache().FindQuoteInfo(u"IBM", u'*');
            return q && q->m_BidPrice > 0 && q->m_AskPrice > 0;
        }, 10000))
            << broker.sim.StdErr().constData();
        m.wnd->SetDlgItemText(MonitorDlgsIds::IdcOcQty, QStringLiteral("150"));
        EXPECT_EQ(m.wnd->GetDlgItemText(MonitorDlgsIds::IdcOcQty), QStringLiteral("150"));
        KeyTo(m.widget, Qt::Key_Return, Qt::ControlModifier);
        if (!m.loop->HasExited()) m.End(IDCANCEL);
    });
    // With the quote in, the order road has no question to ask.
    QString question;
    script.ThenAnswer(question, IDYES);
    Command(w, IdcTmChange);
    EXPECT_TRUE(question.isEmpty()) << question.toStdString();
    EXPECT_EQ(script.Ran(), 1);
    EXPECT_FALSE(w->Change().IsOpen());
    ASSERT_TRUE(WaitFor([] { return OrderOf(QStringLiteral("IBM"))->m_Qty == 150; }, 10000))
        << OrderOf(QStringLiteral("IBM"))->m_Qty << " " << broker.sim.StdErr().constData();
    EXPECT_EQ(OrderOf(QStringLiteral("IBM"))->m_LvsQty, 150);
}

// The quick change by keyboard at the sim: the popup's quote comes, a lot more goes out with the
// quote still held for the order checks (no question), and the sim takes the new quantity.
TEST_F(TmCommandsSim, QuickChangesTheMarkedOrderAtTheSimByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    GrantRights(false);
    Select(w, {"IBM"});
    const qint32 before = OrderOf(QStringLiteral("IBM"))->m_Qty;
    ModalScript script;
    script.Then([&](const Modal& m) {
        EXPECT_TRUE(WaitFor([] {
            const CQuoteInfo* q = Global().GetCache().FindQuoteInfo(u"IBM", u'*');
            return q && q->m_BidPrice > 0 && q->m_AskPrice > 0;
        }, 10000)) << broker.sim.StdErr().constData();
        KeyTo(m.widget, Qt::Key_Right);
        KeyTo(m.widget, Qt::Key_Return, Qt::ControlModifier);
        if (!m.loop->HasExited()) m.End(IDCANCEL);
    });
    QString question;
    script.ThenAnswer(question, IDYES);
    Command(w, IdcTmQuickChange);
    EXPECT_TRUE(question.isEmpty()) << question.toStdString();
    EXPECT_EQ(script.Ran(), 1);
    ASSERT_TRUE(WaitFor([&] { return OrderOf(QStringLiteral("IBM"))->m_Qty > before; }, 10000))
        << OrderOf(QStringLiteral("IBM"))->m_Qty << " " << broker.sim.StdErr().constData();
}

TEST_F(TmCommandsSim, APriceActionWhoseQuoteNeverComesIsGivenUpAndReported)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    Capture capture;
    CaptureSends(w, capture);
    const COrderUpdateItem* msft = OrderOf(QStringLiteral("MSFT"));
    ASSERT_EQ(Global().GetCache().FindQuoteInfoByKey(u"MSFT"), nullptr);
    w->PriceMode = TmCommands::ModeBid;
    w->PriceOffset = 0;
    w->PendingChanges.push_back({msft->m_RecordId, 'E', SteadyClock::NowMSecs() + 60000});
    w->OnTick1s(); // still waiting
    EXPECT_EQ(w->PendingChanges.size(), 1u);
    EXPECT_FALSE(TmCommands::Enabled(IdcTmChangeSelected, w->CommandState()));
    w->PendingChanges.front().deadline = SteadyClock::NowMSecs() - 1;
    EXPECT_EQ(BoxOf([this] { w->OnTick1s(); }, IDOK), QStringLiteral("Unable to change 1 of the orders."));
    EXPECT_TRUE(w->PendingChanges.empty());
    EXPECT_TRUE(capture.orders.empty());
}

TEST_F(TmCommandsSim, AManagerFillsClosesAndGroupsWhereATraderCannot)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    Capture capture;
    CaptureSends(w, capture);
    // A trader's Quick Fill opens nothing and books nothing.
    GrantRights(false);
    Select(w, {"IBM"});
    {
        ModalScript none;
        none.Then([](const Modal& m) { m.End(IDCANCEL); });
        Command(w, IdcTmQuickFill);
        EXPECT_EQ(none.Ran(), 0);
    }
    EXPECT_TRUE(capture.server.empty());

    GrantRights(true);
    // The station's origin id, from the command line: a manager's fill and closes carry it, a group
    // the trader's login name.
    const QString login = Global().m_cmdInfo.m_strPid;
    const QString wasOrigin = Global().m_cmdInfo.m_strOriginPid;
    ScopeExit restoreOrigin([wasOrigin] { Global().m_cmdInfo.m_strOriginPid = wasOrigin; });
    Global().m_cmdInfo.m_strOriginPid = QStringLiteral("MGR7");
    ModalScript fill;
    fill.Then(FillFortyAtOne);
    Command(w, IdcTmQuickFill);
    ASSERT_EQ(capture.server.size(), 1u);
    const ServerMsg& added = capture.server[0];
    EXPECT_EQ(added.origin, QStringLiteral("MGR7"));
    EXPECT_EQ(added.type, MsgTypes::TradeMaintRqstMsg);
    EXPECT_EQ(added.action, 'A');
    EXPECT_EQ(added.qty, 40);
    EXPECT_EQ(added.lvsQty, 60);
    EXPECT_EQ(added.orderRecordId, OrderOf(QStringLiteral("IBM"))->m_RecordId);

    // Close Selected asks with the count and closes each working order.
    capture.server.clear();
    Select(w, {"IBM", "GE"});
    EXPECT_EQ(BoxOfCommand(w, IdcTmCloseSelected, IDYES),
              QStringLiteral("Are you sure you want to Maintenance Close the 2 currently selected orders?"));
    ASSERT_EQ(capture.server.size(), 2u);
    for (const ServerMsg& close : capture.server) {
        EXPECT_EQ(close.type, MsgTypes::OrderMaintRqstMsg);
        EXPECT_EQ(close.action, 'C');
        EXPECT_EQ(close.lvsQty, 0);
        EXPECT_EQ(close.origin, QStringLiteral("MGR7"));
    }

    // A group of two working orders; one order alone is refused.
    capture.server.clear();
    Command(w, IdcTmOcoCreate);
    ASSERT_EQ(capture.server.size(), 1u);
    EXPECT_EQ(capture.server[0].action, 'C');
    EXPECT_EQ(capture.server[0].items, 2);
    EXPECT_EQ(capture.server[0].origin, login);
    Select(w, {"IBM"});
    // The menu does not offer it for one order.
    EXPECT_EQ(BoxOf([this] { w->CreateOcoGroup(); }, IDOK), QStringLiteral("Two or more orders required for OCO."));
}

TEST_F(TmCommandsSim, TheRowMenuFitsTheRowAndTheStation)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    GrantRights(false);
    Select(w, {"MSFT"});
    const QStringList texts = RowMenuTexts(w);
    // No manager: Quick Fill, Close Selected and the BO group's cancel are not offered.
    EXPECT_FALSE(texts.contains(QStringLiteral("&Quick Fill...")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Close Selected")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Order...")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Account DEMO2 Orders")));
    EXPECT_TRUE(texts.contains(QStringLiteral("&Change...")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Allocate..."))); // tab 0 with the allocation right
    EXPECT_TRUE(texts.contains(QStringLiteral("Selected... (off)")))
        << texts.join(u'|').toStdString(); // executions only
}

// Manager mode is the "Mgr" switch: a station whose login says 'M' but that was started without it
// is a trader, and one started with it is a manager whatever its login says.
TEST_F(TmCommandsSim, TheManagerIsTheMgrSwitchNotTheLoginsStationType)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    struct Case {
        const char* name;
        bool mgr;
        char stationType;
        bool manager;
    };
    const Case cases[] = {
        {"login 'M', no switch", false, 'M', false},
        {"login 'S', no switch", false, 'S', false},
        {"login 'T', the switch", true, 'T', true},
        {"login 'M', the switch", true, 'M', true},
    };
    const QString wasOrigin = Global().m_cmdInfo.m_strOriginPid;
    ScopeExit restoreOrigin([wasOrigin] { Global().m_cmdInfo.m_strOriginPid = wasOrigin; });
    Global().m_cmdInfo.m_strOriginPid = QStringLiteral("MGR7");
    const QString login = Global().m_cmdInfo.m_strPid;
    Capture capture;
    CaptureSends(w, capture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture.server.clear();
        GrantRights(c.mgr, c.stationType);
        Select(w, {"IBM"});
        EXPECT_EQ(TmCommands::StationRightsNow().manager, c.manager);
        EXPECT_EQ(TmCommands::Enabled(IdcTmQuickFill, w->CommandState()), c.manager);
        const QStringList texts = RowMenuTexts(w);
        EXPECT_EQ(texts.contains(QStringLiteral("&Quick Fill...")), c.manager) << texts.join(u'|').toStdString();
        EXPECT_EQ(texts.contains(QStringLiteral("Close Selected")), c.manager);
        // A manager's fill carries the origin id; a trader's Quick Fill opens nothing.
        ModalScript fill;
        fill.Then(FillFortyAtOne);
        Command(w, IdcTmQuickFill);
        EXPECT_EQ(fill.Ran(), c.manager ? 1 : 0);
        ASSERT_EQ(capture.server.size(), c.manager ? 1u : 0u);
        if (c.manager) {
            EXPECT_EQ(capture.server[0].origin, QStringLiteral("MGR7"));
        }
        // A group carries the trader's login name either way.
        capture.server.clear();
        Select(w, {"IBM", "GE"});
        Command(w, IdcTmOcoCreate);
        ASSERT_EQ(capture.server.size(), 1u);
        EXPECT_EQ(capture.server[0].origin, login);
    }
}

TEST_F(TmCommandsSim, PrintsTheListAndTheSelectionToAPdf)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    QTemporaryDir dir;
    const QString all = dir.filePath(QStringLiteral("all.pdf"));
    QString printedTo;
    ASSERT_TRUE(w->PrintRows(false, all, &printedTo));
    EXPECT_EQ(printedTo, all);
    ASSERT_NO_FATAL_FAILURE(ExpectPdf(all, 1));
    // No selection: nothing to print of it.
    w->List()->SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_FALSE(w->PrintRows(true, dir.filePath(QStringLiteral("none.pdf"))));
    Select(w, {"GE"});
    EXPECT_TRUE(w->PrintRows(true, dir.filePath(QStringLiteral("one.pdf"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("one.pdf"))));
}

} // namespace

namespace {

#if ORVIX_PICTURES
TEST_F(TmCommandsSim, Pictures)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    PicturesInBothLanguages(w, true, [this](const QString& dir, const QString& lang, bool chinese) {
        Select(w, {"MSFT"});
        PumpEvents(100);
        EXPECT_TRUE(w->GetMainWindow()->grab().save(dir + QStringLiteral("/tm_window") + lang));
        // The report's first page.
        EXPECT_TRUE(w->PrintRows(false, dir + QStringLiteral("/tm_report") + (chinese ? "_chi.pdf" : "_eng.pdf")));
    });
}
#endif

} // namespace

namespace {

TEST_F(TmCommandsSim, TheWindowOpensItsIoiLegendsAndPriorDateDialogs)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    Capture capture;
    CaptureSends(w, capture);
    const COrderUpdateItem* ibm = OrderOf(QStringLiteral("IBM"));
    // An order id message with the IOI reason asks; Accept sends the order again as firm.
    COrderIdMsg ioi;
    ioi.m_RecordId = ibm->m_RecordId;
    ioi.AddMsgReason(MsgReasons::Ioi);
    ModalScript accept;
    QString title;
    accept.Then([&](const Modal& m) {
        title = m.wnd ? m.wnd->GetWindowText() : QString();
        KeyTo(m.widget, Qt::Key_Return); // "&Accept" is the default
    });
    w->OnServerMessage(ioi, nullptr);
    EXPECT_EQ(title, QStringLiteral("Indication of Interest"));
    ASSERT_EQ(capture.orders.size(), 1u);
    EXPECT_TRUE(capture.orders[0].HasReason(MsgReasons::Replace));
    EXPECT_EQ(capture.orders[0].recordId, ibm->m_RecordId);
    // Without the reason nothing is asked.
    COrderIdMsg plain;
    plain.m_RecordId = ibm->m_RecordId;
    w->OnServerMessage(plain, nullptr);
    EXPECT_EQ(capture.orders.size(), 1u);

    // A legend of each kind at most; the command brings the open one forward.
    Command(w, IdcTmOrderLegend);
    CTmAttribLegendDlg* legend = w->OrderLegend();
    ASSERT_NE(legend, nullptr);
    Command(w, IdcTmOrderLegend);
    EXPECT_EQ(w->OrderLegend(), legend);
    Command(w, IdcTmTradeLegend);
    EXPECT_NE(w->TradeLegend(), nullptr);
    legend->SendMessage(WM_CLOSE);
    PumpEvents(20);
    EXPECT_EQ(w->OrderLegend(), nullptr);

    // The prior-date tab asks its date in "Set Prior Date".
    ModalScript prior;
    QString priorTitle;
    prior.Then([&](const Modal& m) {
        priorTitle = m.wnd ? m.wnd->GetWindowText() : QString();
        KeyTo(m.widget, Qt::Key_Escape);
    });
    Command(w, IdcTmTabPriorOrders);
    EXPECT_TRUE(WaitFor([&] { return prior.Ran() == 1; }, 3000));
    EXPECT_EQ(priorTitle, QStringLiteral("Set Prior Date"));
}

} // namespace

namespace {

// The same commands without a capture: the sim's order and trade maintenance take them.
TEST_F(TmCommandsSim, QuickFillCloseMaintainAndAllocateAtTheSim)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    GrantRights(true);
    // A fill by hand of 40 of the IBM order.
    Select(w, {"IBM"});
    ModalScript fill;
    fill.Then(FillFortyAtOne);
    Command(w, IdcTmQuickFill);
    ASSERT_TRUE(WaitFor([] { return OrderOf(QStringLiteral("IBM"))->m_CumExecQty == 40; }, 10000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(OrderOf(QStringLiteral("IBM"))->m_LvsQty, 60);
    ASSERT_TRUE(WaitFor([] { return CachedTrades() == 1; }, 5000));

    // Close Selected: the GE order is closed by maintenance.
    Select(w, {"GE"});
    EXPECT_FALSE(BoxOf([this] { Command(w, IdcTmCloseSelected); }, IDYES).isEmpty());
    ASSERT_TRUE(WaitFor([] { return OrderOf(QStringLiteral("GE"))->m_LvsQty == 0; }, 10000))
        << broker.sim.StdErr().constData();

    // Maintain Selected on the executions tab: the fill is made non-clearable.
    Command(w, IdcTmTabTrades);
    PumpEvents(50);
    ASSERT_EQ(w->List()->RowCount(), 1);
    w->List()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ModalScript maintain;
    maintain.Then([](const Modal& m) {
        auto* dlg = dynamic_cast<CTmChgSelectedTradesDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        dlg->CheckDlgButton(MonitorDlgsIds::IdcCtUseClearable, 1);
        dlg->GetDlgItemAs<CComboBox>(MonitorDlgsIds::IdcCtClearable)->SetCurSel(CTmChgSelectedTradesDlg::ClearableNo);
        dlg->OnOK();
        if (!m.loop->HasExited()) m.End(IDCANCEL);
    });
    Command(w, IdcTmMaintainSelected);
    ASSERT_TRUE(WaitFor(
        [] {
            const auto* map = Global().GetCache().GetTradeMap('E');
            return map && !map->empty() && !map->begin()->second->m_Clear;
        },
        10000))
        << broker.sim.StdErr().constData();

    // Allocate opens the allocation dialog over the IBM order's execution.
    Command(w, IdcTmTabAllOrders);
    PumpEvents(50);
    Select(w, {"IBM"});
    ModalScript allocate;
    size_t executions = 0;
    allocate.Then([&](const Modal& m) {
        if (w->Allocation()) executions = w->Allocation()->Trades().size();
        m.End(IDCANCEL);
    });
    Command(w, IdcTmAllocate);
    EXPECT_EQ(allocate.Ran(), 1);
    EXPECT_EQ(executions, 1u);
    EXPECT_EQ(w->Allocation(), nullptr);
    // Orders without fills: nothing to allocate.
    Select(w, {"MSFT"});
    EXPECT_EQ(BoxOf([this] { Command(w, IdcTmAllocate); }, IDOK),
              QStringLiteral("No valid orders selected for allocation."));
}

} // namespace

namespace {

TEST_F(TmCommandsSim, AnOrderDeletedWhileItsDialogIsOpenIsNotSent)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    GrantRights(false);
    Capture capture;
    CaptureSends(w, capture);
    Select(w, {"IBM"});
    const qint32 recordId = OrderOf(QStringLiteral("IBM"))->m_RecordId;
    ModalScript script;
    script.Then([&](const Modal& m) {
        // The deletion waits while the dialog reads the order, then the row goes.
        COrderUpdateMsg gone;
        gone.m_Action = 'D';
        gone.m_RecordId = recordId;
        w->List()->OnOrderUpdate(gone, nullptr);
        EXPECT_TRUE(w->List()->RowsHeld());
        EXPECT_EQ(w->List()->RowCount(), 3);
        m.End(IDOK);
    });
    QString box;
    script.ThenAnswer(box, IDOK);
    Command(w, IdcTmQuickChange);
    EXPECT_EQ(script.Ran(), 1);
    EXPECT_TRUE(box.isEmpty()) << box.toStdString();
    EXPECT_FALSE(w->List()->RowsHeld());
    EXPECT_EQ(w->List()->RowCount(), 2);
    EXPECT_TRUE(capture.orders.empty());
}

} // namespace

namespace {

// The monitor's window hot keys: which orders each sends for, the marked row's rules.
TEST_F(TmCommandsSim, HotKeyActionsCancelAndChangeTheirOrders)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    GrantRights(false);
    struct Case {
        int action;
        QStringList selected;
        QStringList sent;
    } cases[] = {
        {9, {"IBM"}, {"IBM"}},           // "Cxl Last": the marked order
        {9, {"IBM", "GE"}, {}},          // not with two rows selected
        {22, {}, {"GE", "IBM", "MSFT"}}, // "Cxl All"
        {23, {}, {"GE", "IBM"}},         // "Cxl All Buy"
        {24, {}, {"MSFT"}},              // "Cxl All Sell"
        {25, {}, {}},                    // "Cxl All Short": none (its box answered)
        {66, {"MSFT"}, {"MSFT"}},        // "Cxl All Selected Syms"
    };
    for (const Case& c : cases) {
        Capture capture;
        CaptureSends(w, capture);
        Select(w, c.selected);
        BoxOf([&] { w->RunHotKeyAction(c.action); }, IDOK);
        QStringList sent;
        for (const OrderSent& m : capture.orders)
            sent << m.sym;
        sent.sort();
        EXPECT_EQ(sent, c.sent) << c.action;
    }
}

} // namespace

namespace {

TEST_F(TmCommandsSim, StatusIsAnsweredByTheSimAndMarksTheRow)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    Select(w, {"GE"});
    Command(w, IdcTmStatus);
    const QString key = QString::number(OrderOf(QStringLiteral("GE"))->m_RecordId);
    ASSERT_TRUE(WaitFor(
        [&] {
            const CTmOrderRow* row = w->List()->Store().FindOrder(key);
            return row && row->Statused;
        },
        10000))
        << broker.sim.StdErr().constData();
    EXPECT_GT(OrderOf(QStringLiteral("GE"))->m_LvsQty, 0);
}

} // namespace

namespace {

TEST_F(TmCommandsSim, TheQuickActionBarShowsOverTheRowMenuAndMovesThePrice)
{
    ASSERT_NO_FATAL_FAILURE(OpenResting());
    if (IsSkipped()) return;
    GrantRights(false);
    Capture capture;
    CaptureSends(w, capture);
    ASSERT_NE(w->ActionBar(), nullptr);
    w->List()->Settings().ActionPopup = true;
    Select(w, {"IBM"});
    bool shownWithMenu = false;
    OnNextPopupMenu([&](QMenu* menu) {
        shownWithMenu = w->ActionBar()->IsWindowVisible();
        menu->close();
    });
    w->ShowRowMenu(QPoint(200, 200));
    EXPECT_TRUE(shownWithMenu);
    EXPECT_FALSE(w->ActionBar()->IsWindowVisible());

    // "+0.01" replaces the order at its price plus a cent.
    const qint32 ibm = OrderOf(QStringLiteral("IBM"))->m_RecordId;
    w->BarPriceAction(ibm, TmCommands::ModeOwnPrice, 0.01);
    ASSERT_EQ(capture.orders.size(), 1u);
    EXPECT_NEAR(capture.orders[0].limit, 1.01, 1e-9);
    EXPECT_TRUE(capture.orders[0].HasReason(MsgReasons::Replace));
    // A market order shows the bar with its price buttons off: no price flag.
    CTmActionDlg::State state;
    COrderUpdateItem market = *OrderOf(QStringLiteral("IBM"));
    market.m_PriceType = PriceTypes::Mkt;
    state.features4 = 0x40000000u;
    EXPECT_EQ(w->ActionBar()->UpdateButtons(&market, state), int(CTmActionDlg::Base));
}

} // namespace
