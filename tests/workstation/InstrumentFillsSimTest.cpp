// A buy and a sell of an equity, an option and two futures contracts against orvix-sim at held quotes,
// read where a trader reads them besides the position windows: Level I's status line and position line
// (the equity's; an option is traded from its own ticket), the ladder's status line and position bar,
// the trade summary, the Trading Monitor's executions and the Activity Log, in English and in Chinese,
// live, again after the position list of a new login, and after a stop and a fresh start.
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "controls/EditCombos.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/trading/PositionItemEx.h"
#include "core/trading/SwRow.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/baskets/TradeSumFrame.h"
#include "windows/baskets/TradeSumRows.h"
#include "windows/charts/ActLogFrame.h"
#include "windows/futures/DomeBarIds.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomeView.h"
#include "windows/futures/DomeWindowIds.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TmWindowIds.h"
#include "windows/monitor/TradingMonitorFrame.h"
#include "windows/orderentry/L1StatusDlgBar.h"
#include "windows/orderentry/LevelOneFrame.h"

void RegisterWindowFamilies(CBaseApp& app);

namespace {

using namespace DomeWindowIds;

// One instrument: the held quote, a market order of one side and then of the other, and by hand
// the fill prices (the ask for a buy, the bid for a sell), the status texts, the position and, for
// a contract, the ladder's bar (bought and sold, their averages, the position, the P&L: realised and
// unrealised, at the last price by default).
struct FillCase {
    const char* name;
    char instrument;
    const char* sym;
    const char* quote; // the sim's quote command's arguments after the symbol: bid ask last
    char firstSide;
    int firstQty, secondQty;
    const char* firstFill;  // the Activity Log's and the status line's text of the first order's fill
    const char* secondFill; // ... and of the second's
    int position;
    const char* bought;
    const char* sold;
    const char* boughtAvg;
    const char* soldAvg;
    const char* pnl;
    const char* firstPrice; // the Trading Monitor's execution price of each fill (display form: 70.00)
    const char* secondPrice;
    // The trade summary's buy and sell rows: the average price per unit and the side's cost in dollars.
    const char* buyAvg;
    const char* buyCost;
    const char* sellAvg;
    const char* sellCost;
    const char* real; // a contract's realised dollars
};

// IBM: buy 100 at the ask 120.02, sell 40 at the bid 120.00: long 60.
// IBM Jan 15 2027 120 call: buy 2 at 5.20, sell 1 at 5.00: long 1.
// ESH7: sell 2 at the bid 77.25, buy 1 at the ask 77.50: short 1; realised 1 x (77.25 - 77.50) x 50 = -12.50,
//   unrealised -1 x 77.50 x 50 + 77.25 x 50 = -12.50: P&L (25.00).
// CLG7: buy 2 at the ask 70.05, sell 1 at the bid 70.00: long 1; realised 1 x (70.00 - 70.05) x 1,000 = -50.00,
//   unrealised 1 x 70.02 x 1,000 - 70,050.00 = -30.00: P&L (80.00).
const FillCase kFills[] = {
    {"equity", 'E', "IBM", "120.00 120.02 120.01", 'B', 100, 40, "Filled Buy 100 IBM @ 120.02",
     "Filled Sell 40 IBM @ 120.00", 60, "", "", "", "", "", "120.02", "120.00",
     "120.0200", "12,002.00", "120.0000", "4,800.00", ""},
    {"option", 'O', "IBM 270115C120", "5.00 5.20 5.10", 'B', 2, 1, "Filled Buy 2 IBM 270115C120 @ 5.20",
     "Filled Sell 1 IBM 270115C120 @ 5.00", 1, "", "", "", "", "", "5.20", "5.00",
     "5.2000", "1,040.00", "5.0000", "500.00", ""},
    {"index future", 'F', "ESH7", "77.25 77.50 77.50", 'S', 2, 1, "Filled Sell 2 ESH7 @ 77.25",
     "Filled Buy 1 ESH7 @ 77.50", -1, "1", "2", "77.50", "77.25", "(25.00)", "77.25", "77.50",
     "77.5000", "3,875.00", "77.2500", "7,725.00", "-12.50"},
    {"crude future", 'F', "CLG7", "70.00 70.05 70.02", 'B', 2, 1, "Filled Buy 2 CLG7 @ 70.05",
     "Filled Sell 1 CLG7 @ 70.00", 1, "2", "1", "70.05", "70.00", "(80.00)", "70.05", "70.00",
     "70.0500", "140,100.00", "70.0000", "70,000.00", "-50.00"},
};

class InstrumentFillsSim : public SimAppTest {
protected:
    static void Send(const FillCase& c, char side, int qty, const QString& tempId)
    {
        COrderMsg order;
        order.m_Instrument = c.instrument;
        order.m_Acct = QStringLiteral("DEMO1");
        order.m_Sym = QLatin1String(c.sym);
        order.m_Side = side;
        order.m_Qty = qty;
        order.m_PriceType = PriceTypes::Mkt;
        order.m_Tif = 'D';
        order.m_TempId = tempId;
        order.AddMsgReason(MsgReasons::Create);
        Global().GetCache().AddSentOrder(order);
        Global().SendToServer(order);
    }
    static CDomeFrame* Ladder(const char* sym)
    {
        for (CDomeFrame* f : OpenFrames<CDomeFrame>())
            if (f->Symbol() == QLatin1String(sym)) return f;
        return nullptr;
    }
    static CLevelOneFrame* LevelOne(const char* sym)
    {
        for (CLevelOneFrame* f : OpenFrames<CLevelOneFrame>())
            if (f->QuoteRow().m_strSymbol == QLatin1String(sym)) return f;
        return nullptr;
    }
    static QStringList LogTexts(const CActLogFrame& w)
    {
        QStringList texts;
        for (int i = 0; i < w.List()->GetItemCount(); ++i) texts << w.List()->GetItemText(i, 1);
        return texts;
    }
};

TEST_F(InstrumentFillsSim, EachInstrumentsFillsReadTheHandFiguresInEveryWindow)
{
    RegisterWindowFamilies(app);
    // 29 December 2026: March is the index's front contract; the option series and crude's February are listed.
    // orvix's calendar is the sim's: a fresh start's lists ask for the executions of the sim's day.
    const ScopedCalendar calendar(QDate(2026, 12, 29));
    ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1 ladder", QStringList{"--quote-rate", "0"} + calendar.SimOptions()));
    if (IsSkipped()) return;
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.Lists().m_positionListComplete && !cache.m_futuresSymbols.empty(); }, 10000));
    ASSERT_TRUE(WaitStartedUp());
    Global().m_pSettingsStore->m_AvgPricePrec = 2;

    // The windows open before the fills, each on its symbol.
    Global().OpenActivityLog(false);
    ASSERT_EQ(OpenFrameCount<CActLogFrame>(), 1);
    CActLogFrame* log = FirstOpenFrame<CActLogFrame>();
    ASSERT_TRUE(WaitFor([&] { return !log->Loading(); }, 10000));
    CTradeSumFrame* summary = nullptr;
    CTradingMonitorFrame* monitor = nullptr;
    // The trade summary, the trading monitor, and each symbol's ladder or Level I on the account (the
    // start-up may have brought some back: the newest of each is the one read).
    const auto openWindows = [&] {
        Global().OpenTradeSummary();
        summary = LastOpenFrame<CTradeSumFrame>();
        ASSERT_NE(summary, nullptr);
        Global().OpenTradingMonitor();
        monitor = LastOpenFrame<CTradingMonitorFrame>();
        ASSERT_NE(monitor, nullptr);
        for (const FillCase& c : kFills) {
            SCOPED_TRACE(c.name);
            const QString sym = QLatin1String(c.sym);
            if (c.instrument == 'F') {
                Global().OpenDomeWindow(sym);
                CDomeFrame* ladder = Ladder(c.sym);
                ASSERT_NE(ladder, nullptr);
                ASSERT_EQ(ladder->View()->GetAccountText(), "DEMO1");
            } else if (c.instrument == 'E') {
                Global().OpenLevelOneWindow(false, sym);
                ASSERT_TRUE(WaitFor([&] { return LevelOne(c.sym) && LevelOne(c.sym)->QuoteItem(); }, 10000))
                    << broker.sim.StdErr().constData();
                CLevelOneFrame* l1 = LevelOne(c.sym);
                l1->GetAccountCombo()->SetWindowText(QStringLiteral("DEMO1"));
                l1->UpdateContext(false, sym, QStringLiteral("DEMO1"));
            }
        }
    };
    for (const FillCase& c : kFills)
        ASSERT_TRUE(broker.sim.Command(QByteArray("quote ") + c.sym + ' ' + c.quote)) << broker.sim.StdErr().constData();
    ASSERT_NO_FATAL_FAILURE(openWindows());
    ASSERT_EQ(OpenFrameCount<CTradeSumFrame>(), 1);
    ASSERT_EQ(OpenFrameCount<CTradingMonitorFrame>(), 1);

    int n = 0;
    for (const FillCase& c : kFills) {
        SCOPED_TRACE(c.name);
        const QString sym = QLatin1String(c.sym);
        Send(c, c.firstSide, c.firstQty, QStringLiteral("FILL-%1").arg(++n));
        ASSERT_TRUE(WaitFor([&] { return LogTexts(*log).contains(QLatin1String(c.firstFill)); }, 10000))
            << LogTexts(*log).join(u'|').toStdString();
        Send(c, c.firstSide == 'B' ? 'S' : 'B', c.secondQty, QStringLiteral("FILL-%1").arg(++n));
        ASSERT_TRUE(WaitFor([&] { return LogTexts(*log).contains(QLatin1String(c.secondFill)); }, 10000))
            << LogTexts(*log).join(u'|').toStdString();
        ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", sym, c.instrument, false) == c.position; },
                            10000));
        // The window of the symbol says how its last order filled.
        if (c.instrument == 'F') {
            CDomeView* view = Ladder(c.sym)->View();
            EXPECT_TRUE(WaitFor([&] { return view->StatusBar().Text() == QLatin1String(c.secondFill); }, 5000))
                << view->StatusBar().Text().toStdString();
        } else if (c.instrument == 'E') {
            CLevelOneFrame* l1 = LevelOne(c.sym);
            EXPECT_TRUE(WaitFor([&] { return l1->StatusBar()->InfoText() == QLatin1String(c.secondFill); }, 5000))
                << l1->StatusBar()->InfoText().toStdString();
        }
    }

    const auto check = [&](const char* when, bool chinese) {
        SCOPED_TRACE(when);
        for (const FillCase& c : kFills) {
            SCOPED_TRACE(c.name);
            if (c.instrument == 'F') {
                CDomeView* view = Ladder(c.sym)->View();
                const auto field = [&](int id) { return view->GetDlgItem(id)->GetWindowText(); };
                ASSERT_TRUE(WaitFor([&] { return field(IdcDomePnl) == QLatin1String(c.pnl); }, 5000))
                    << field(IdcDomePnl).toStdString();
                EXPECT_EQ(field(IdcDomeBought), QLatin1String(c.bought));
                EXPECT_EQ(field(IdcDomeSold), QLatin1String(c.sold));
                EXPECT_EQ(field(DomeBarIds::IdcDomeBoughtAvg), QLatin1String(c.boughtAvg));
                EXPECT_EQ(field(DomeBarIds::IdcDomeSoldAvg), QLatin1String(c.soldAvg));
                EXPECT_EQ(field(IdcDomePos),
                          c.position < 0 ? QStringLiteral("(%1)").arg(-c.position) : QString::number(c.position));
                EXPECT_EQ(field(IdcDomePnl), QLatin1String(c.pnl));
            } else if (c.instrument == 'E') {
                CLevelOneFrame* l1 = LevelOne(c.sym);
                l1->UpdateContext(false, QLatin1String(c.sym), QStringLiteral("DEMO1"));
                EXPECT_EQ(l1->StatusBar()->PositionText(),
                          QString::fromUtf8(chinese ? "多头 %1" : "Long %1").arg(c.position));
            }
        }
        // The trade summary's rows of each side.
        for (const FillCase& c : kFills) {
            SCOPED_TRACE(c.name);
            const auto cell = [&](char side, int column) {
                const CTsSummaryRow* row =
                    summary->Rows().Find(QStringLiteral("DEMO1_%1_%2_%3").arg(QLatin1String(c.sym)).arg(side).arg(c.instrument));
                const CTradeSumFrame::CSettings& s = summary->Settings();
                return row ? CTradeSumRows::CellText(*row, column, s.avgDecimals, s.totalDecimals, true)
                           : QStringLiteral("<no row>");
            };
            // A contract's money is valued once its quote gives the multiplier, which may come after the
            // fills: the row follows the totals' next pass.
            EXPECT_TRUE(WaitFor([&] { return cell('B', CTradeSumRows::ColTtlCost) == QLatin1String(c.buyCost); }, 5000))
                << cell('B', CTradeSumRows::ColTtlCost).toStdString();
            EXPECT_EQ(cell('B', CTradeSumRows::ColAvgPrice), QLatin1String(c.buyAvg));
            EXPECT_EQ(cell('S', CTradeSumRows::ColAvgPrice), QLatin1String(c.sellAvg));
            EXPECT_EQ(cell('S', CTradeSumRows::ColTtlCost), QLatin1String(c.sellCost));
        }
        // The Trading Monitor's executions: each fill at its price.
        monitor->SendMessage(WM_COMMAND, TmWindowIds::IdcTmTabTrades, 0);
        CTmList* list = monitor->List();
        const int symPos = list->ColumnPosOf(TmColumnIds::TradeSym);
        const int pricePos = list->ColumnPosOf(54); // "Exe Price"
        ASSERT_GE(symPos, 0);
        ASSERT_GE(pricePos, 0);
        ASSERT_TRUE(WaitFor([&] { return list->RowCount() == 8; }, 5000)) << list->RowCount();
        for (const FillCase& c : kFills) {
            SCOPED_TRACE(c.name);
            QStringList prices;
            for (int i = 0; i < list->RowCount(); ++i)
                if (list->GetItemText(i, symPos) == QLatin1String(c.sym)) prices << list->GetItemText(i, pricePos);
            prices.sort();
            QStringList expected{QLatin1String(c.firstPrice), QLatin1String(c.secondPrice)};
            expected.sort();
            EXPECT_EQ(prices, expected);
        }
    };
    ASSERT_NO_FATAL_FAILURE(check("live", false));
    ASSERT_TRUE(LoadTestLanguage(true));
    ASSERT_NO_FATAL_FAILURE(check("live, in Chinese", true));
    ASSERT_TRUE(LoadTestLanguage(false));

    // A new login's futures lists and position list: the same figures from the server's snapshot.
    ASSERT_TRUE(AskListsAsALogin()) << broker.sim.StdErr().constData();
    // The contracts' money is in dollars as soon as the list is in, not from the next pass of the totals.
    for (const FillCase& c : kFills) {
        SCOPED_TRACE(c.name);
        const CPositionItemEx* p = cache.FindPosition(u"DEMO1", QString::fromLatin1(c.sym), c.instrument);
        ASSERT_NE(p, nullptr);
        if (c.instrument == 'F') {
            EXPECT_EQ(QString::number(p->m_Real, 'f', 2), QLatin1String(c.real));
        }
    }
    ASSERT_NO_FATAL_FAILURE(check("position list", false));

    // orvix stops and starts afresh: the new session's lists, and the windows opened again, read the same.
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor(
        [&] { return cache.Lists().m_positionListComplete && cache.m_futuresListReplies == -1; }, 20000));
    ASSERT_TRUE(WaitStartedUp());
    Global().m_pSettingsStore->m_AvgPricePrec = 2;
    ASSERT_NO_FATAL_FAILURE(openWindows());
    ASSERT_NO_FATAL_FAILURE(check("after a fresh start", false));
}

} // namespace
