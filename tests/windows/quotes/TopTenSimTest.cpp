// The Top Ten window against orvix-sim: a chosen list fills its twenty places with the market's
// movers and their quotes, follows the streamed rankings, opens order entry from a row, and gives
// its subscriptions up when closed.
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "core/trading/SwRow.h"
#include "platformgui/ListCtrl.h"
#include "protocol/framework/MsgTypes.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/TopTenCells.h"
#include "windows/quotes/TopTenFrame.h"
#include "controls/JuxStatusBar.h"
#include "windows/quotes/TopTenIds.h"
#include "windows/quotes/TopTenView.h"
#include "tests/windows/QuoteSimTest.h"
#include "tests/windows/TestWindows.h"

namespace {

class TopTenSim : public QuoteSimTest {
protected:
    void Start()
    {
        RegisterTopTenWindow(app);
        StartQuoting(400);
    }
    static CTopTenFrame* Open()
    {
        Global().OpenTopTen();
        return FirstOpenFrame<CTopTenFrame>();
    }
    static int Registered(CRegBase* window, int type)
    {
        int n = 0;
        Global().GetRegTable().ForEach([&](const QString&, int t, CRegBase* receiver) {
            if (receiver == window && t == type) ++n;
        });
        return n;
    }
    static bool AllPlacesQuoted(CTopTenFrame* w)
    {
        for (int i = 0; i < CTopTenRows::RowCount; ++i) {
            const CSwRow& row = w->View()->Rows().Row(i);
            if (row.m_strSymbol.isEmpty() || !row.m_pQuote || row.m_szLast.IsEmpty()) return false;
        }
        return true;
    }
};

TEST_F(TopTenSim, MostActiveRanksTheMarketAndFollowsItsStream)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMessage(WM_COMMAND, TopTenIds::IdcTtUsActive, 0);
    EXPECT_EQ(w->CurrentKey(), ">ACT");
    ASSERT_TRUE(WaitFor([&] { return AllPlacesQuoted(w); }, 10000));
    EXPECT_EQ(Registered(w, MsgTypes::TopTenMsg), 1);
    EXPECT_TRUE(WaitFor([&] { return Registered(w, MsgTypes::QuoteMsg) == CTopTenRows::RowCount; }, 5000));

    const QStringList first = w->View()->Rows().Shown();
    // The stream re-ranks the rows: each place's row keeps its own symbol's quote.
    ASSERT_TRUE(WaitFor([&] { return w->View()->Rows().Shown() != first; }, 15000)) << "no ranking streamed";
    // A symbol new to the list is quoted once its reply comes.
    ASSERT_TRUE(WaitFor([&] { return AllPlacesQuoted(w); }, 10000));
    for (int i = 0; i < CTopTenRows::RowCount; ++i) {
        const CSwRow& row = w->View()->Rows().Row(i);
        EXPECT_EQ(row.m_nIndex, i);
        ASSERT_NE(row.m_pQuote, nullptr);
        EXPECT_EQ(row.m_pQuote->m_Symbol.section(QLatin1Char('@'), 0, 0), row.m_strSymbol);
        EXPECT_EQ(w->View()->GetItemText(i, CTopTenCells::ColSym), row.m_strSymbol);
    }
    PumpEvents(300);
    EXPECT_FALSE(w->View()->GetItemText(0, CTopTenCells::ColLast).isEmpty());

#if ORVIX_PICTURES
    if (!PictureDir().isEmpty()) {
        // Live rows with the status bar and some alert marks, in both languages.
        const auto open = [] {
            Global().OpenTopTen();
            return dynamic_cast<CTopTenFrame*>(Global().m_allFrames.last());
        };
        InEachLanguageWindow(w, open, [&](CTopTenFrame* shot, bool chinese, const QString& lang) {
            if (chinese) {
                shot->ChooseList(0, 7);
                ASSERT_TRUE(WaitFor([&] { return AllPlacesQuoted(shot); }, 10000));
            }
            shot->m_bShowStatusBar = true;
            shot->ShowControlBar(shot->StatusBar(), true);
            shot->View()->Settings().widths[CTopTenCells::ColAlerts] = 60;
            shot->View()->BuildColumns();
            CSwRow& a = shot->View()->Rows().Row(1);
            a.m_bFlags |= CSwRow::NewsFlag | CSwRow::CustomAlert;
            a.SetTradingState(1);
            shot->View()->Rows().Row(3).SetMocImbalance(CSwRow::ImbalanceBuy);
            shot->View()->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
            shot->GetMainWindow()->resize(820, 480);
            PumpEvents(400);
            SavePicture(shot->GetMainWindow(), QStringLiteral("topten-sim-") + lang);
            shot->View()->SetItemState(2, 0, LVIS_SELECTED);
        });
    }
#endif

    // No list: the list and every quote of it are given up, the window stays.
    w->ChooseList(-1, -1);
    EXPECT_TRUE(w->CurrentKey().isEmpty());
    EXPECT_EQ(Registered(w, MsgTypes::TopTenMsg), 0);
    EXPECT_EQ(Registered(w, MsgTypes::QuoteMsg), 0);
    EXPECT_TRUE(w->View()->Rows().Shown().isEmpty());
    w->ChooseList(0, 7);
    ASSERT_TRUE(WaitFor([&] { return AllPlacesQuoted(w); }, 10000));

    // Buy from a row opens order entry with its symbol.
    w->View()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    const int before = int(Global().m_allFrames.size());
    w->SendMessage(WM_COMMAND, TopTenIds::IdcTtBuy, 0);
    EXPECT_TRUE(WaitFor([&] { return int(Global().m_allFrames.size()) == before + 1; }, 3000));
    EXPECT_EQ(Global().m_allFrames.last()->m_nWindowType, 101);

    // Closed: nothing of the window is left in the table.
    w->SendMessage(WM_CLOSE, 0, 0);
    PumpEvents(50);
    EXPECT_EQ(Registered(w, MsgTypes::TopTenMsg), 0);
    EXPECT_EQ(Registered(w, MsgTypes::QuoteMsg), 0);
}

} // namespace
