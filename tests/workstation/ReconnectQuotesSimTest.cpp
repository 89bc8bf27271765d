// After orvix-sim stops and starts again on the same ports, every quote window asks for its symbol
// again: the quote the restarted server holds reaches the window, none keeps the one from before.
// While the quote link is down the window's quote is drawn as stale.
#include <QString>
#include <cmath>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "controls/SwRowPaint.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/trading/SwRow.h"
#include "windows/leveltwo/L2BboBar.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoIds.h"
#include "windows/leveltwo/LevelTwoView.h"
#include "windows/orderentry/CardedTeFrame.h"
#include "windows/orderentry/CardedTeView.h"
#include "windows/orderentry/L1QuoteDlgBar.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/quotes/StockWatchFrame.h"
#include "workstation/DeskSimTest.h"

namespace {

// A quote window of one family: opened on a symbol, the last price it shows, and the row its quote
// is drawn from (null when the family draws no row).
struct QuoteWindowCase {
    const char* name;
    std::function<CBaseFrame*(const QString& symbol)> open;
    std::function<QString(CBaseFrame*)> shownLast;
    std::function<const CSwRow*(CBaseFrame*)> row;
};

CBaseFrame* OpenLevelOne(const QString& symbol)
{
    Global().OpenLevelOneWindow(false);
    auto* l1 = FirstOpenFrame<CLevelOneFrame>();
    if (!l1) return nullptr;
    l1->SetSymbol(symbol, false, false, 0);
    return l1;
}

CBaseFrame* OpenLevelTwo(const QString& symbol)
{
    Global().OpenLevelTwoWindow(false);
    auto* l2 = FirstOpenFrame<CLevelTwoFrame>();
    if (!l2 || !l2->GetView()) return nullptr;
    l2->LevelOneBar().SymbolBox().SetWindowText(symbol);
    l2->GetView()->ChangeSymbol(symbol);
    return l2;
}

CBaseFrame* OpenStockWatch(const QString& symbol)
{
    Global().OpenStockWatch(false);
    auto* sw = FirstOpenFrame<CStockWatchFrame>();
    if (!sw || !sw->EnterSymbol(-1, symbol)) return nullptr;
    return sw;
}

const QuoteWindowCase kQuoteWindows[] = {
    {"LevelOne", OpenLevelOne,
     [](CBaseFrame* f) { return static_cast<CLevelOneFrame*>(f)->QuoteBar()->CellText(CL1QuoteDlgBar::ColLast); },
     [](CBaseFrame* f) -> const CSwRow* { return &static_cast<CLevelOneFrame*>(f)->QuoteRow(); }},
    {"LevelTwo", OpenLevelTwo,
     [](CBaseFrame* f) {
         return static_cast<CLevelTwoFrame*>(f)->BboBar().Cell(LevelTwoIds::IdcL2BboLast).GetWindowText();
     },
     [](CBaseFrame* f) -> const CSwRow* { return static_cast<CLevelTwoFrame*>(f)->GetView()->QuoteRow(); }},
    {"StockWatch", OpenStockWatch,
     [](CBaseFrame* f) {
         auto* sw = static_cast<CStockWatchFrame*>(f);
         return sw->Rows().Count() > 0 ? sw->Rows().Row(0)->m_szLast.Text() : QString();
     },
     [](CBaseFrame* f) -> const CSwRow* {
         auto* sw = static_cast<CStockWatchFrame*>(f);
         return sw->Rows().Count() > 0 ? sw->Rows().Row(0) : nullptr;
     }},
};

class ReconnectQuotes : public DeskSimTest {};

// Every window of the table open on the same symbol, as a trader's desk has them.
TEST_F(ReconnectQuotes, EveryQuoteWindowShowsTheRestartedServersQuote)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    ASSERT_TRUE(WaitFor([&] { return !g.m_quoteConns.isEmpty(); }, 10000));
    const QString symbol = QStringLiteral("AAPL");
    ASSERT_TRUE(broker.sim.Command("quote AAPL 101.01 101.05 101.03"));
    std::vector<CBaseFrame*> windows;
    for (const QuoteWindowCase& c : kQuoteWindows) {
        CBaseFrame* window = c.open(symbol);
        ASSERT_NE(window, nullptr) << c.name;
        windows.push_back(window);
    }
    for (size_t i = 0; i < windows.size(); ++i) {
        const QuoteWindowCase& c = kQuoteWindows[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WaitFor([&] { return c.shownLast(windows[i]).contains(QLatin1String("101.03")); }, 15000))
            << c.shownLast(windows[i]).toStdString() << broker.sim.StdErr().constData();
        ASSERT_NE(c.row(windows[i]), nullptr);
        EXPECT_FALSE(SwRowPaint::IsStale(*c.row(windows[i])));
    }

    // The broker goes down: each quote shown is from before, and says so.
    const int logins = g.m_loginCount;
    broker.sim.Stop();
    for (size_t i = 0; i < windows.size(); ++i) {
        const QuoteWindowCase& c = kQuoteWindows[i];
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(WaitFor([&] { return c.row(windows[i]) && SwRowPaint::IsStale(*c.row(windows[i])); }, 15000));
    }

    // It comes back on the same ports with another quote: every window takes it.
    ASSERT_TRUE(broker.StartAgain());
    ASSERT_TRUE(broker.sim.Command("quote AAPL 202.01 202.05 202.03"));
    ASSERT_TRUE(WaitFor([&] { return g.m_loginState == 1 && g.m_loginCount > logins; }, 30000))
        << broker.sim.StdErr().constData();
    for (size_t i = 0; i < windows.size(); ++i) {
        const QuoteWindowCase& c = kQuoteWindows[i];
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(WaitFor([&] { return c.shownLast(windows[i]).contains(QLatin1String("202.03")); }, 20000))
            << c.shownLast(windows[i]).toStdString();
        ASSERT_NE(c.row(windows[i]), nullptr);
        EXPECT_TRUE(WaitFor([&] { return !SwRowPaint::IsStale(*c.row(windows[i])); }, 5000));
    }
}

// A window kind with no resubscription of its own (Carded Trade Entry) asks again for the quote it holds:
// the only window on its symbol, it brings the restarted server's quote into the cache.
TEST_F(ReconnectQuotes, AWindowWithoutItsOwnResubscriptionAsksForItsQuoteAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0", "accounts=DEMO1 carded"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    ASSERT_TRUE(WaitFor([&] { return !g.m_quoteConns.isEmpty(); }, 10000));
    ASSERT_TRUE(broker.sim.Command("quote MSFT 101.01 101.05 101.03"));
    g.OpenCardedTradeEntry();
    auto* carded = LastOpenFrame<CCardedTeFrame>();
    ASSERT_NE(carded, nullptr);
    carded->View()->SymbolBox().SetWindowText(QStringLiteral("MSFT"));
    carded->View()->OnSymbolChanged();
    CBaseCache& cache = g.GetCache();
    const auto last = [&] {
        const CQuoteInfo* q = cache.FindQuoteInfo(u"MSFT", u'\0');
        return q && !q->m_linkLost ? q->m_LastPrice : 0.0;
    };
    ASSERT_TRUE(WaitFor([&] { return std::abs(last() - 101.03) < 1e-6; }, 15000)) << broker.sim.StdErr().constData();

    const int logins = g.m_loginCount;
    broker.sim.Stop();
    ASSERT_TRUE(WaitFor([&] { return last() == 0.0; }, 15000)) << "the quote is marked as from before";
    ASSERT_TRUE(broker.StartAgain());
    ASSERT_TRUE(broker.sim.Command("quote MSFT 202.01 202.05 202.03"));
    ASSERT_TRUE(WaitFor([&] { return g.m_loginState == 1 && g.m_loginCount > logins; }, 30000))
        << broker.sim.StdErr().constData();
    EXPECT_TRUE(WaitFor([&] { return std::abs(last() - 202.03) < 1e-6; }, 20000)) << last();
}

} // namespace
