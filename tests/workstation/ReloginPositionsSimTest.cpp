// Every window that shows a position or an account's values, through two re-logins by orvix itself: the
// old session holds XYZ, a contract of it and ESH7; while its data link is stalled another station of the
// trader changes each at the broker, and the link drops: the new session holds other positions. Then
// orvix-sim stops and starts again on the same ports with an empty book: the next session holds none.
// Each window shows what the session holds, as Position Summary and the cache do, and follows a fill.
#include <functional>
#include <gtest/gtest.h>

#include "common/DayOrder.h"
#include "common/FaultProxy.h"
#include "core/trading/TsSummaryRow.h"
#include "core/cache/ItemInfo.h"
#include "protocol/texts/Formatting.h"
#include "tests/windows/options/OptionsOeTestUtil.h"
#include "windows/baskets/TradeSumFrame.h"
#include "windows/baskets/TradeSumRows.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomeView.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"
#include "windows/options/orderentry/OptionsOeStatusBar.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/positions/AcctValuesFrame.h"
#include "windows/positions/AcctValuesView.h"
#include "windows/positions/OptionsRiskFrame.h"
#include "windows/positions/OptionsRiskView.h"
#include "windows/positions/PosColumns.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"

void RegisterWindowFamilies(CBaseApp& app);

namespace relogin_positions {

const QString kSym = QStringLiteral("XYZ");
const QString kFuture = QStringLiteral("ESH7");
const QString kAcct = QStringLiteral("DEMO1");

class ReloginPositionsSim : public OptionsOeSimFixture {
protected:
    void StartOn(const ScopedCalendar& calendar)
    {
        RegisterWindowFamilies(app);
        // The data link goes through a proxy, so that the test can stall and cut it.
        ASSERT_GT(dataProxy.Port(), 0);
        broker.dataProxy = &dataProxy;
        ASSERT_NO_FATAL_FAILURE(
            StartDemo("accounts=DEMO1 ladder", QStringList{"--quote-rate", "0"} + calendar.SimOptions()));
        if (IsSkipped()) return;
        CBaseCache& cache = Global().GetCache();
        ASSERT_TRUE(WaitFor([&] { return cache.Lists().m_positionListComplete && !cache.m_futuresSymbols.empty(); },
                            10000));
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
        ASSERT_TRUE(WaitFor([&] { return !cache.m_destProperties.empty(); }, 10000));
        ASSERT_TRUE(WaitStartedUp());
        Quote();
    }
    void Quote()
    {
        for (const char* command : {"quote XYZ 100.99 101.01 101.00", "quote ESH7 77.25 77.50 77.50"})
            ASSERT_TRUE(broker.sim.Command(command)) << broker.sim.StdErr().constData();
    }
    // A market order of qty of the symbol for kAcct, from orvix (or the other station's global).
    static void Send(CGlobal& g, const QString& sym, char instrument, char side, int qty, const QString& tempId)
    {
        COrderMsg order;
        FillDayOrder(order, kAcct, sym, side, qty, 0, tempId);
        order.m_Instrument = instrument;
        g.GetCache().AddSentOrder(order);
        g.SendToServer(order);
    }
    static void Buy(const QString& sym, char instrument, int qty, const QString& tempId)
    {
        Send(Global(), sym, instrument, 'B', qty, tempId);
    }
    CFaultProxy dataProxy; // a port in the TLS range, as the broker's own
};

// One window that shows a position: its name and the text it shows for it ("<none>" for no row).
struct Shower {
    const char* name;
    CBaseFrame* frame = nullptr;
    std::function<QString()> shown;
};

QString RowText(CPositionSummaryView* v, const QString& sym)
{
    for (int i = 0; v && i < v->RowCount(); ++i)
        if (v->CellText(i, PosColumns::Sym) == sym) return v->CellText(i, PosColumns::Pos);
    return QStringLiteral("<none>");
}

TEST_F(ReloginPositionsSim, EveryWindowShowsTheNewSessionsPositionsAsPositionSummaryDoes)
{
    // 29 December 2026: March is the index's front contract, and the options list series from it.
    const ScopedCalendar calendar(QDate(2026, 12, 29));
    ASSERT_NO_FATAL_FAILURE(StartOn(calendar));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    CBaseCache& cache = g.GetCache();
    g.m_pSettingsStore->m_CxlConfirm = false;

    COptionsOeFrame* ooe = OpenOnContract();
    ASSERT_NE(ooe, nullptr) << broker.sim.StdErr().constData();
    const QString contract = ooe->View()->ContractSymbol();
    ooe->View()->Combo(OptionsOeIds::IdcOoeAccount)->SetWindowText(kAcct);
    ooe->View()->UpdatePosition(false, true);

    g.OpenLevelOneWindow(false, kSym);
    CLevelOneFrame* l1 = LastOpenFrame<CLevelOneFrame>();
    ASSERT_TRUE(l1 && WaitFor([&] { return l1->QuoteItem() != nullptr; }, 10000));
    l1->GetAccountCombo()->SetWindowText(kAcct);
    l1->UpdateContext(false, kSym, kAcct);
    g.OpenLevelTwoWindow(false, kSym);
    CLevelTwoFrame* l2 = LastOpenFrame<CLevelTwoFrame>();
    ASSERT_TRUE(l2 && WaitFor([&] { return l2->GetView() && l2->GetView()->QuoteItem(); }, 10000));
    l2->OrderEntryBar().m_account.SetWindowText(kAcct);
    l2->SetOrderAccount(kSym, kAcct, false);
    g.OpenDomeWindow(kFuture);
    CDomeFrame* ladder = LastOpenFrame<CDomeFrame>();
    ASSERT_TRUE(ladder && ladder->View() && ladder->View()->GetAccountText() == kAcct);
    g.OpenPositionSummaryWindow();
    auto* summary = LastOpenFrame<CPositionSummaryFrame>();
    ASSERT_NE(summary, nullptr);
    g.OpenAccountValues();
    auto* values = LastOpenFrame<CAcctValuesFrame>();
    ASSERT_NE(values, nullptr);
    g.OpenTradeSummary();
    auto* trades = LastOpenFrame<CTradeSumFrame>();
    ASSERT_NE(trades, nullptr);
    g.OpenOptionsRisk();
    auto* risk = LastOpenFrame<COptionsRiskFrame>();
    ASSERT_NE(risk, nullptr);

    // What Position Summary and the cache say, and what each window shows.
    const auto cached = [&](const QString& sym, char instrument) {
        return QString::number(cache.GetPositionQty(kAcct, sym, instrument, false));
    };
    const auto unrealised = [&] {
        const auto account = cache.m_accountTotals.find(kAcct);
        return FormatMoney(account != cache.m_accountTotals.end() ? account->second->m_unrealized : 0, false, true);
    };
    const std::vector<Shower> windows = {
        {"Options Order Entry", ooe, [&] { return QString::number(ooe->StatusBar()->PositionShown()); }},
        {"Level I", l1, [&] { return QString::number(l1->PositionQty()); }},
        {"Level II", l2, [&] { return QString::number(l2->m_nPositionQty); }},
        {"Futures ladder", ladder, [&] { return QString::number(ladder->m_nPosition); }},
        {"Position Summary", summary, [&] { return RowText(summary->View(), kSym); }},
        {"Account Values", values,
         [&] {
             values->OnTick2s();
             return values->View()->PosList().GetItemText(0, AcctValues::UnrealPnl);
         }},
        {"Trade Summary", trades,
         [&] {
             const CTsSummaryRow* row =
                 trades->Rows().Find(TsSummary::GroupKey(kAcct, kSym, TsSummary::BuyGroup, u'E'));
             return row ? QString::number(row->Shares) : QStringLiteral("<none>");
         }},
        {"Options Risk", risk, [&] { return QString::number(risk->View()->RowCount()); }},
    };
    // Each window's text when the account holds equity, contract and future (0 for none).
    const auto expected = [&](const char* name, int equity, int option, int /*future*/) -> QString {
        const QLatin1String n(name);
        if (n == QLatin1String("Options Order Entry")) return cached(contract, 'O');
        if (n == QLatin1String("Level I") || n == QLatin1String("Level II")) return cached(kSym, 'E');
        if (n == QLatin1String("Futures ladder")) return cached(kFuture, 'F');
        if (n == QLatin1String("Position Summary")) return equity ? QString::number(equity) : QStringLiteral("<none>");
        if (n == QLatin1String("Account Values")) return unrealised();
        if (n == QLatin1String("Trade Summary")) { // the shares bought of XYZ
            const CPositionItemEx* p = cache.FindPosition(kAcct, kSym, 'E');
            return p && p->m_SharesBot > 0 ? QString::number(p->m_SharesBot) : QStringLiteral("<none>");
        }
        return QString::number(equity || option ? 1 : 0); // Options Risk: the underlying's row
    };
    const auto expectAll = [&](const char* when, int equity, int option, int future) {
        SCOPED_TRACE(when);
        ASSERT_EQ(cached(kSym, 'E'), QString::number(equity));
        ASSERT_EQ(cached(contract, 'O'), QString::number(option));
        ASSERT_EQ(cached(kFuture, 'F'), QString::number(future));
        for (const Shower& w : windows) {
            w.frame->OnTick1s();
            EXPECT_TRUE(WaitFor([&] { return w.shown() == expected(w.name, equity, option, future); }, 10000))
                << w.name << " shows " << w.shown().toStdString() << ", expected "
                << expected(w.name, equity, option, future).toStdString();
        }
    };

    // The old session: 100 XYZ, 1 contract, 1 ESH7.
    Buy(kSym, 'E', 100, QStringLiteral("RP-E1"));
    Buy(contract, 'O', 1, QStringLiteral("RP-O1"));
    Buy(kFuture, 'F', 1, QStringLiteral("RP-F1"));
    ASSERT_TRUE(WaitFor(
        [&] { return cached(kSym, 'E') == "100" && cached(contract, 'O') == "1" && cached(kFuture, 'F') == "1"; },
        15000))
        << broker.sim.StdErr().constData();
    ASSERT_NO_FATAL_FAILURE(expectAll("the old session", 100, 1, 1));

    // Another station of the trader, straight at the broker while orvix's link is stalled: 200 XYZ more,
    // the contract sold, 1 ESH7 more. The link drops; orvix logs in again, and its new session holds
    // 300, none and 2.
    dataProxy.Stall(true);
    {
        SimSession other;
        broker.dataProxy = nullptr;
        const bool in = other.LogIn(broker, QStringLiteral("DEMO"), "secret12");
        broker.dataProxy = &dataProxy;
        ASSERT_TRUE(in) << broker.sim.StdErr().constData();
        CBaseCache& theirs = other.cache();
        theirs.RequestPositionList(0); // as its window host would
        ASSERT_TRUE(WaitFor([&] { return theirs.Lists().m_positionListComplete; }, 10000));
        Send(other.g, kSym, 'E', 'B', 200, QStringLiteral("RP-X1"));
        Send(other.g, contract, 'O', 'S', 1, QStringLiteral("RP-X2"));
        Send(other.g, kFuture, 'F', 'B', 1, QStringLiteral("RP-X3"));
        ASSERT_TRUE(WaitFor(
            [&] {
                return theirs.GetPositionQty(kAcct, kSym, 'E', false) == 300 &&
                       theirs.GetPositionQty(kAcct, contract, 'O', false) == 0 &&
                       theirs.GetPositionQty(kAcct, kFuture, 'F', false) == 2;
            },
            15000))
            << broker.sim.StdErr().constData();
    }
    int logins = g.m_loginCount;
    dataProxy.Cut();
    dataProxy.Stall(false);
    ASSERT_TRUE(WaitFor(
        [&] {
            return g.m_loginState == 1 && g.m_loginCount > logins && cache.Lists().m_positionListComplete &&
                   cache.Lists().m_tradeListComplete[0];
        },
        30000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitStartupSettled());
    ASSERT_NO_FATAL_FAILURE(expectAll("a new session of other positions", 300, 0, 2));

    // The broker goes down and comes back on the same ports with an empty book; orvix logs in again.
    logins = g.m_loginCount;
    broker.sim.Stop();
    ASSERT_TRUE(WaitFor([&] { return g.m_loginState == 0; }, 10000));
    ASSERT_TRUE(broker.StartAgain());
    ASSERT_TRUE(WaitFor(
        [&] {
            return g.m_loginState == 1 && g.m_loginCount > logins && cache.Lists().m_positionListComplete &&
                   cache.Lists().m_tradeListComplete[0];
        },
        30000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitStartupSettled());
    ASSERT_NO_FATAL_FAILURE(Quote());
    ASSERT_NO_FATAL_FAILURE(expectAll("the new session", 0, 0, 0));

    // The new session's first fill: 300 XYZ.
    Buy(kSym, 'E', 300, QStringLiteral("RP-E2"));
    ASSERT_TRUE(WaitFor([&] { return cached(kSym, 'E') == "300"; }, 15000)) << broker.sim.StdErr().constData();
    ASSERT_NO_FATAL_FAILURE(expectAll("the new session's fill", 300, 0, 0));
}

} // namespace relogin_positions
