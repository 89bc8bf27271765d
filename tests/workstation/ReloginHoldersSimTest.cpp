// The windows that show the cache's orders and positions, open with an order working, while orvix-sim
// stops and starts again on the same ports and orvix logs in again by itself: the cache frees its records
// and rebuilds them from the new session's lists. Each window then shows only what the new lists hold
// (the restarted broker's book is empty), follows an order sent, filled and cancelled, and repaints;
// the order windows keep the destination and account the trader chose.
#include <QMainWindow>
#include <functional>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/DayOrder.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "controls/EditCombos.h"
#include "controls/ListCombos.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "windows/algo/ClassicFrame.h"
#include "windows/alerts/LocateFrame.h"
#include "windows/baskets/TradeSumFrame.h"
#include "windows/desk/DeskFrame.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomeLadder.h"
#include "windows/futures/DomeView.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TmWindowIds.h"
#include "windows/monitor/TradingMonitorFrame.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/positions/AcctValuesFrame.h"
#include "windows/positions/PosColumns.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"

// One table, kHolders, drives a single test: it says how to open each window, how to count its
// open orders and how to read what was chosen in it. The opened windows are kept in a vector in
// table order, so one index serves both. The test sends orders, restarts the broker, checks, and
// sends orders again, comparing each window's row count with the count taken from the cache. The
// order matters: a check is made only after a wait has shown that the cache holds the new state.
void RegisterWindowFamilies(CBaseApp& app);

namespace {

const QString kSym = QStringLiteral("AAPL");
const QString kFuture = QStringLiteral("ESH7");
const QString kAcct = QStringLiteral("DEMO1");
const QString kDest = QStringLiteral("NSDQ");

// One window that holds records of the cache: how it opens, how many of the open orders of its
// instrument it shows (null: it lists no orders; instrument 0: every instrument's), and what the
// trader chose in it that must stay.
struct Holder {
    const char* name;
    std::function<CBaseFrame*()> open;
    std::function<int(CBaseFrame*)> openOrderRows;
    char instrument;
    std::function<QStringList(CBaseFrame*)> choices;
};

int TmOpenRows(CBaseFrame* f)
{
    // The tab is switched only when another one is showing, because this runs again on every poll
    // of a wait. The count is meaningful only on the open orders tab.
    auto* monitor = static_cast<CTradingMonitorFrame*>(f);
    if (!monitor->List() || monitor->List()->Tab() != TmTabOpenOrders)
        monitor->SendMessage(WM_COMMAND, TmWindowIds::IdcTmTabOpenOrders, 0);
    // No count of orders can equal -2, so a monitor without a list fails the comparison instead of
    // passing for an empty one.
    return monitor->List() ? monitor->List()->RowCount() : -2;
}

CLevelTwoFrame* OpenLevelTwo()
{
    Global().OpenLevelTwoWindow(false, kSym);
    CLevelTwoFrame* l2 = LastOpenFrame<CLevelTwoFrame>();
    if (!l2 || !WaitFor([&] { return l2->GetView() && l2->GetView()->QuoteItem(); }, 10000)) return nullptr;
    COrderEntryDlgBar& ticket = l2->OrderEntryBar();
    // The destination has to be in the combo before it can be selected: FindStringExact gives -1
    // for a missing text, and selecting -1 would leave the ticket with no destination to keep.
    // Null tells the caller that the window never became ready.
    if (!WaitFor([&] { return ticket.m_dest.FindStringExact(-1, kDest) >= 0; }, 10000)) return nullptr;
    ticket.m_dest.SetCurSel(ticket.m_dest.FindStringExact(-1, kDest));
    ticket.m_account.SetWindowText(kAcct);
    return l2;
}

CLevelOneFrame* OpenLevelOne()
{
    Global().OpenLevelOneWindow(false, kSym);
    CLevelOneFrame* l1 = LastOpenFrame<CLevelOneFrame>();
    if (!l1 || !WaitFor([&] { return l1->QuoteItem() != nullptr; }, 10000)) return nullptr;
    CDestCombo* dest = l1->GetDestCombo();
    if (!dest || !WaitFor([&] { return dest->FindStringExact(-1, kDest) >= 0; }, 10000)) return nullptr;
    dest->SetCurSel(dest->FindStringExact(-1, kDest));
    l1->GetAccountCombo()->SetWindowText(kAcct);
    l1->UpdateContext(false, kSym, kAcct);
    return l1;
}

CDomeFrame* OpenLadder()
{
    Global().OpenDomeWindow(kFuture);
    CDomeFrame* ladder = LastOpenFrame<CDomeFrame>();
    // Unlike the other two openers, this one types no account: the ladder must already show kAcct
    // when it opens, or the test stops on the null.
    return ladder && ladder->View() && ladder->View()->GetAccountText() == kAcct ? ladder : nullptr;
}

int LadderOrders(CBaseFrame* f)
{
    CDomeLadder& ladder = static_cast<CDomeFrame*>(f)->View()->Ladder();
    int n = int(ladder.UnpricedBuys().size() + ladder.UnpricedSells().size());
    // Row 0 is left out. An order counts here only if its price has a row, or if it is in one of
    // the unpriced lists above, so a limit far off the ladder would be missed.
    for (int row = 1; row < ladder.RowCount(); ++row)
        n += int(ladder.RowOrders(row).size());
    return n;
}

// For the CGlobal methods that take no arguments. Frame can't be deduced from the method pointer,
// so the table names it, and it must be the type that the method opens.
template <class Frame> std::function<CBaseFrame*()> Opener(void (CGlobal::*open)())
{
    return [open]() -> CBaseFrame* {
        (Global().*open)();
        return LastOpenFrame<Frame>();
    };
}

// The casts in a row rely on that row's own opener returning the same frame type. A new window can
// be added anywhere, but the names "Level II" and "Position Summary" are looked up by the test and
// must stay.
const Holder kHolders[] = {
    {"Level II", [] { return static_cast<CBaseFrame*>(OpenLevelTwo()); },
     [](CBaseFrame* f) { return static_cast<CLevelTwoFrame*>(f)->OpenOrdersBar().RowCount(); }, 'E',
     [](CBaseFrame* f) {
         COrderEntryDlgBar& ticket = static_cast<CLevelTwoFrame*>(f)->OrderEntryBar();
         return QStringList{ticket.m_dest.GetWindowText(), ticket.m_account.GetWindowText()};
     }},
    {"Level I", [] { return static_cast<CBaseFrame*>(OpenLevelOne()); }, nullptr, 0,
     [](CBaseFrame* f) {
         auto* l1 = static_cast<CLevelOneFrame*>(f);
         return QStringList{l1->GetDestCombo()->GetWindowText(), l1->GetAccountCombo()->GetWindowText()};
     }},
    {"Trading Monitor",
     [] {
         Global().OpenTradingMonitor();
         return static_cast<CBaseFrame*>(LastOpenFrame<CTradingMonitorFrame>());
     },
     TmOpenRows, 0, nullptr},
    {"Futures ladder", [] { return static_cast<CBaseFrame*>(OpenLadder()); }, LadderOrders, 'F',
     [](CBaseFrame* f) { return QStringList{static_cast<CDomeFrame*>(f)->View()->GetAccountText()}; }},
    {"Position Summary",
     [] {
         Global().OpenPositionSummaryWindow();
         return static_cast<CBaseFrame*>(LastOpenFrame<CPositionSummaryFrame>());
     },
     nullptr, 0, nullptr},
    {"Account Values", Opener<CAcctValuesFrame>(&CGlobal::OpenAccountValues), nullptr, 0, nullptr},
    {"Trade Summary", Opener<CTradeSumFrame>(&CGlobal::OpenTradeSummary), nullptr, 0, nullptr},
    {"Locate Monitor", Opener<CLocateFrame>(&CGlobal::OpenLocateMonitor), nullptr, 0, nullptr},
    {"Order Desk",
     [] {
         Global().OpenDesk(false);
         return static_cast<CBaseFrame*>(LastOpenFrame<CDeskFrame>());
     },
     nullptr, 0, nullptr},
    {"Classic Algo Order Entry",
     [] {
         Global().OpenClassicAlgoOrderEntry(false);
         return static_cast<CBaseFrame*>(LastOpenFrame<CAoeFrame>());
     },
     nullptr, 0, nullptr},
};

class ReloginHoldersSim : public SimAppTest {
protected:
    // A market order when limit is 0; an equity of kSym or a contract of kFuture.
    static void Send(char instrument, char side, int qty, double limit, const QString& tempId)
    {
        COrderMsg order;
        FillDayOrder(order, kAcct, instrument == 'F' ? kFuture : kSym, side, qty, limit, tempId);
        order.m_Instrument = instrument;
        if (instrument == 'E') order.m_Dest = kDest;
        // The order is put in the cache before it is sent, so no answer from the broker can come
        // ahead of its record.
        Global().GetCache().AddSentOrder(order);
        Global().SendToServer(order);
    }
    // The cache's open orders of the instrument (0: of both) with a record id (confirmed by the broker).
    static int CachedOpenOrders(char instrument = 0)
    {
        int n = 0;
        for (char i : {'E', 'F'}) {
            const CBaseCache::COrderMap* open = Global().GetCache().GetOpenOrderMap(i);
            if (!open || (instrument && instrument != i)) continue;
            // An order with nothing left in m_LvsQty is not counted even if the map still lists
            // it. With one limit order open in each instrument, 'E' gives 1, 'F' gives 1 and 0
            // gives 2.
            for (const auto& [key, order] : *open)
                if (order && order->m_RecordId > 0 && order->m_LvsQty > 0) ++n;
        }
        return n;
    }
    // The futures order the ladder lists, cancelled as the ladder cancels it.
    static void CancelFuturesOrder()
    {
        if (const CBaseCache::COrderMap* open = Global().GetCache().GetOpenOrderMap('F'))
            for (const auto& [key, order] : *open)
                if (order && order->m_RecordId > 0 && order->m_LvsQty > 0) {
                    COrderMsg cancel;
                    CDomeLadder::FillCancel(cancel, *order);
                    Global().SendToServer(cancel);
                    // One cancel is enough, since the test keeps a single futures order open.
                    // Leaving at once also means the loop never goes on over a map that the
                    // sending may have changed.
                    return;
                }
    }
    // Finds a window by the name in its table row. The vector must therefore be in table order and
    // no longer than the table; a name that isn't found gives null.
    static CBaseFrame* Window(const std::vector<CBaseFrame*>& windows, const char* name)
    {
        for (size_t i = 0; i < windows.size(); ++i)
            if (QLatin1String(kHolders[i].name) == QLatin1String(name)) return windows[i];
        return nullptr;
    }
    static QString Position(CBaseFrame* summary)
    {
        CPositionSummaryView* v = static_cast<CPositionSummaryFrame*>(summary)->View();
        for (int i = 0; v && i < v->RowCount(); ++i)
            if (v->CellText(i, PosColumns::Sym) == kSym) return v->CellText(i, PosColumns::Pos);
        // This text also stands for a missing view. It never equals a quantity, so a wait for
        // "100" keeps polling until the row appears.
        return QStringLiteral("<no row>");
    }
    // Each window's rows of open orders are the cache's.
    void ExpectOrderRows(const std::vector<CBaseFrame*>& windows, const char* when)
    {
        SCOPED_TRACE(when);
        for (size_t i = 0; i < windows.size(); ++i) {
            const Holder& h = kHolders[i];
            if (!h.openOrderRows) continue;
            // Read once, while the window is polled for up to ten seconds: the cache must have
            // settled before this is called. With one equity and one futures order open, Level II
            // and the ladder must show 1 and the Trading Monitor 2.
            const int expected = CachedOpenOrders(h.instrument);
            EXPECT_TRUE(WaitFor([&] { return h.openOrderRows(windows[i]) == expected; }, 10000))
                << h.name << ": " << h.openOrderRows(windows[i]) << " rows, the cache holds " << expected;
        }
    }
    static void Repaint(const std::vector<CBaseFrame*>& windows)
    {
        for (size_t i = 0; i < windows.size(); ++i) {
            SCOPED_TRACE(kHolders[i].name);
            // The tick is called directly rather than waited for. The grab below then makes the
            // whole window paint, so a window that still drew from a freed record would do it
            // here, under its own name in the trace.
            windows[i]->OnTick1s();
            QWidget* w = windows[i]->GetMainWindow();
            ASSERT_NE(w, nullptr);
            EXPECT_FALSE(w->grab().isNull());
        }
        PumpEvents(50);
    }
};

TEST_F(ReloginHoldersSim, EveryWindowLetsGoOfTheOldSessionsRecordsAndFollowsTheNewOnes)
{
    RegisterWindowFamilies(app);
    // 29 December 2026: March is the index's front contract.
    const ScopedCalendar calendar(QDate(2026, 12, 29));
    ASSERT_NO_FATAL_FAILURE(
        StartDemo("accounts=DEMO1 locates ladder", QStringList{"--quote-rate", "0"} + calendar.SimOptions()));
    // A skip inside StartDemo returns only from StartDemo, so the test has to leave by itself.
    if (IsSkipped()) return;
    CGlobal& g = Global();
    CBaseCache& cache = g.GetCache();
    ASSERT_TRUE(
        WaitFor([&] { return cache.Lists().m_positionListComplete && !cache.m_futuresSymbols.empty(); }, 10000));
    ASSERT_TRUE(WaitStartedUp());
    g.m_pSettingsStore->m_CxlConfirm = false;
    // A failed ASSERT leaves only the lambda, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. It is called again after the restart to give the new broker process
    // the same prices.
    const auto quote = [&] {
        for (const char* command : {"quote AAPL 100.00 100.02 100.01", "quote ESH7 77.25 77.50 77.50"})
            ASSERT_TRUE(broker.sim.Command(command)) << broker.sim.StdErr().constData();
    };
    ASSERT_NO_FATAL_FAILURE(quote());

    std::vector<CBaseFrame*> windows;
    for (const Holder& h : kHolders) {
        SCOPED_TRACE(h.name);
        CBaseFrame* w = h.open();
        ASSERT_NE(w, nullptr) << broker.sim.StdErr().constData();
        windows.push_back(w);
    }
    // Taken before the restart, to compare with afterwards. Windows without choices add an empty
    // list, so that the indexes still match.
    std::vector<QStringList> chosen;
    for (size_t i = 0; i < windows.size(); ++i)
        chosen.push_back(kHolders[i].choices ? kHolders[i].choices(windows[i]) : QStringList());
    CBaseFrame* summary = Window(windows, "Position Summary");
    auto* l2 = static_cast<CLevelTwoFrame*>(Window(windows, "Level II"));

    // Limits below the market stay open (the contract's a tick under the bid, on the ladder), and a
    // market buy makes a position.
    const auto sendOpenOrders = [&](int round) {
        // The round sets the quantities and the ids: round 1 sends 100 shares and 1 contract,
        // round 2 sends 200 and 2. An order of the new session can thus be told from one of the
        // old.
        Send('E', 'B', 100 * round, 1.00, QStringLiteral("RL-E%1").arg(round));
        Send('F', 'B', round, 77.00, QStringLiteral("RL-F%1").arg(round));
        // Exactly one of each, so a round must start with no open orders.
        ASSERT_TRUE(WaitFor([] { return CachedOpenOrders('E') == 1 && CachedOpenOrders('F') == 1; }, 10000))
            << broker.sim.StdErr().constData();
        Send('E', 'B', 100, 0, QStringLiteral("RL-M%1").arg(round));
        // The market buy is 100 in both rounds. In round 2 the quantity must again be 100: an old
        // position carried over would make it 200.
        ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(kAcct, kSym, 'E', false) == 100; }, 10000))
            << cache.GetPositionQty(kAcct, kSym, 'E', false);
        EXPECT_TRUE(WaitFor([&] { return Position(summary) == QLatin1String("100"); }, 10000))
            << Position(summary).toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(sendOpenOrders(1));
    ExpectOrderRows(windows, "before the restart");
    ASSERT_NO_FATAL_FAILURE(Repaint(windows));

    // The broker goes down and comes back on the same ports with an empty book; orvix logs in again.
    const int logins = g.m_loginCount;
    broker.sim.Stop();
    // The loss of the link must be seen before the broker starts again; otherwise the old
    // session's state could be taken for the new login.
    ASSERT_TRUE(WaitFor([&] { return g.m_loginState == 0; }, 10000));
    ASSERT_TRUE(broker.StartAgain());
    ASSERT_TRUE(WaitFor(
        [&] {
            // The login count must have risen, and the lists must be complete: while they are
            // still loading, a cache with no orders would prove nothing.
            const CListProgress& lists = cache.Lists();
            return g.m_loginState == 1 && g.m_loginCount > logins && lists.m_orderListComplete[0] &&
                   lists.m_orderListComplete[CBaseCache::OrderIndex('F')] && lists.m_positionListComplete;
        },
        30000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitStartupSettled());
    ASSERT_NO_FATAL_FAILURE(quote());
    // The window checks only compare with the cache, and would pass if both had kept the two old
    // orders. This fixes the number itself at zero.
    ASSERT_EQ(CachedOpenOrders(), 0);
    ExpectOrderRows(windows, "after the new login's lists");
    ASSERT_NO_FATAL_FAILURE(Repaint(windows));
    for (size_t i = 0; i < windows.size(); ++i)
        if (kHolders[i].choices) {
            // The choices are joined into one text, such as "NSDQ|DEMO1" for Level II, so a
            // failure shows both values together.
            EXPECT_EQ(kHolders[i].choices(windows[i]).join(u'|').toStdString(), chosen[i].join(u'|').toStdString())
                << kHolders[i].name;
        }

    // Orders sent, confirmed, filled and cancelled in the new session.
    ASSERT_NO_FATAL_FAILURE(sendOpenOrders(2));
    ExpectOrderRows(windows, "new orders");
    ASSERT_NE(l2->OpenOrdersBar().OrderAt(0), nullptr);
    // 100 times round 2: the bar's top order is the new session's, not the 100 shares of the
    // first.
    EXPECT_EQ(l2->OpenOrdersBar().OrderAt(0)->m_Qty, 200);
    ASSERT_NO_FATAL_FAILURE(Repaint(windows));
    // The equity order is cancelled through the window's own bar, which has to reach the new
    // record to do it; the futures order goes by a message built from the cache. The wait below
    // needs both to succeed.
    l2->OpenOrdersBar().CancelTopOrder();
    CancelFuturesOrder();
    ASSERT_TRUE(WaitFor([] { return CachedOpenOrders() == 0; }, 10000)) << broker.sim.StdErr().constData();
    ExpectOrderRows(windows, "the orders cancelled");
    ASSERT_NO_FATAL_FAILURE(Repaint(windows));
}

} // namespace
