// List Order Entry opened from Top Ten, as a trader does it against orvix-sim: two rows selected,
// Buy..., the rows priced at once from the quotes Top Ten already holds, BUY pressed: the orders reach
// the sim and the window closes (Keep off); rows without a destination are refused, counted in the
// not-sent message, each with its reason in the session log; with the trader's time in force, destination and
// account picked they go and the window stays (Keep on); in English and in Chinese.
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "common/AppTestUtil.h"
#include "common/PageControls.h"
#include "common/TestFiles.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/Global.h"
#include "core/trading/SwRow.h"
#include "platformgui/ListCtrl.h"
#include "windows/orderentry/ListOeIds.h"
#include "windows/orderentry/LoeFrame.h"
#include "windows/orderentry/LoeView.h"
#include "windows/quotes/TopTenFrame.h"
#include "windows/quotes/TopTenIds.h"
#include "windows/quotes/TopTenView.h"
#include "workstation/DeskSimTest.h"

namespace {

using namespace ListOeIds;

class ListOeFromTopTen : public DeskSimTest {
protected:
    void SetUp() override
    {
        DeskSimTest::SetUp();
        listOe = Global().m_cmdInfo.m_bListOe;
    }
    void TearDown() override
    {
        LoadTestLanguage(false);
        Global().m_cmdInfo.m_bListOe = listOe;
        DeskSimTest::TearDown();
    }
    // Top Ten on the most active list, every place quoted.
    static CTopTenFrame* OpenTopTen()
    {
        Global().OpenTopTen();
        CTopTenFrame* w = LastOpenFrame<CTopTenFrame>();
        if (!w) return nullptr;
        w->SendMessage(WM_COMMAND, TopTenIds::IdcTtUsActive, 0);
        const bool quoted = WaitFor(
            [&] {
                for (int i = 0; i < CTopTenRows::RowCount; ++i) {
                    const CSwRow& row = w->View()->Rows().Row(i);
                    if (row.m_strSymbol.isEmpty() || !row.m_pQuote || row.m_szLast.IsEmpty()) return false;
                }
                return true;
            },
            10000);
        return quoted ? w : nullptr;
    }
    // The places of the symbols selected, then Buy...: the List Order Entry window that opens.
    static CLoeFrame* BuyFrom(CTopTenFrame* w, const QStringList& symbols)
    {
        for (int i = 0; i < CTopTenRows::RowCount; ++i)
            w->View()->SetItemState(i, symbols.contains(w->View()->Rows().Row(i).m_strSymbol) ? LVIS_SELECTED : 0,
                                    LVIS_SELECTED);
        const size_t before = OpenFrames<CLoeFrame>().size();
        w->SendMessage(WM_COMMAND, TopTenIds::IdcTtBuy, 0);
        if (!WaitFor([&] { return OpenFrames<CLoeFrame>().size() == before + 1; }, 3000)) return nullptr;
        return LastOpenFrame<CLoeFrame>();
    }
    // The record ids of the equity orders the sim has numbered.
    static QSet<qint32> Numbered()
    {
        QSet<qint32> out;
        if (const auto* orders = Global().GetCache().GetOrderMap('E'))
            for (const auto& [id, order] : *orders)
                if (order->m_RecordId > 0) out.insert(order->m_RecordId);
        return out;
    }
    // The numbered equity orders not among before: symbol, side, quantity, account (and destination).
    static QStringList ArrivedSince(const QSet<qint32>& before, bool withDest)
    {
        QStringList out;
        if (const auto* orders = Global().GetCache().GetOrderMap('E'))
            for (const auto& [id, order] : *orders)
                if (order->m_RecordId > 0 && !before.contains(order->m_RecordId))
                    out << QStringLiteral("%1 %2 %3 %4")
                                   .arg(order->m_Sym, QString(QChar(order->m_Side)))
                                   .arg(order->m_Qty)
                                   .arg(order->m_Acct) +
                               (withDest ? QLatin1Char(' ') + order->m_Dest : QString());
        out.sort();
        return out;
    }
    bool listOe = false;
};

TEST_F(ListOeFromTopTen, BuyOnTwoRowsSendsBothOrdersToTheSimInEachLanguage)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0"));
    if (IsSkipped()) return;
    Global().m_cmdInfo.m_bListOe = true;
    Global().m_pSettingsStore->m_OrderConfirm = false;
    // The trader's default equity account, on the record every destination falls back to: the rows'
    // account at <Default>.
    CPropDestItemEx* every = Global().FindDestination(QStringLiteral("*"), 'E');
    ASSERT_NE(every, nullptr);
    every->m_DefAcct = QStringLiteral("DEMO1");
    const QStringList symbols = {"IBM", "ORCL"};
    const struct {
        bool chinese;
        const char* refused; // the not-sent box of two rows without a destination: the count
        const char* logged;  // the session log's line of such a row
    } languages[] = {
        {false, "2 order(s) were not able to be sent.",
         "] Order refused(No destination.): BUY 100 "},
        {true, "2 笔委托未能发送。", "] Order refused(无通道。): "},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(l.chinese));
        CTopTenFrame* top = OpenTopTen();
        ASSERT_NE(top, nullptr) << broker.sim.StdErr().constData();

        // Keep off, the time in force and the account at <Default>: both rows priced at the ask at once,
        // BUY sends both and closes the window.
        CLoeFrame* loe = BuyFrom(top, symbols);
        ASSERT_NE(loe, nullptr);
        CLoeView* view = loe->View();
        ASSERT_EQ(view->RowCount(), 2);
        EXPECT_TRUE(view->IsActive());
        for (int r = 1; r <= 2; ++r) {
            const CLoePriceCell* cell = view->PriceCell(r);
            ASSERT_NE(cell, nullptr);
            const CQuoteInfo* quote = Global().GetCache().FindQuoteInfo(view->RowSymbol(r), u'\0');
            ASSERT_NE(quote, nullptr);
            EXPECT_EQ(cell->m_kind, CLoePriceCell::Ask) << r;
            EXPECT_EQ(cell->m_priceText.toDouble(), quote->m_AskPrice) << view->RowSymbol(r).toStdString();
            ASSERT_FALSE(view->CellText(r, CLoeView::ColPrice).isEmpty()) << r;
        }
        view->QtyField().SetWindowText(QStringLiteral("100"));
        ChooseOnPage(*view, IdcLoeDest, view->DestField().FindStringExact(-1, QStringLiteral("ARCA")));
        QSet<qint32> before = Numbered();
        view->SendMessage(WM_COMMAND, MAKEWPARAM(IdcLoeSend, BN_CLICKED), 0);
        EXPECT_TRUE(WaitFor([&] { return OpenFrames<CLoeFrame>().empty(); }, 10000)) << "the window stays";
        EXPECT_TRUE(WaitFor([&] { return ArrivedSince(before, false).size() == 2; }, 15000))
            << broker.sim.StdErr().constData();
        EXPECT_EQ(ArrivedSince(before, true), QStringList({"IBM B 100 DEMO1 ARCA", "ORCL B 100 DEMO1 ARCA"}));

        // Keep on and the not-sent message on: rows without a destination (none is set up for them) are
        // refused: the message gives their count, the session log each one's reason.
        loe = BuyFrom(top, symbols);
        ASSERT_NE(loe, nullptr);
        view = loe->View();
        CheckOnPage(*view, IdcLoeKeep, true);
        view->m_notSentBox = true;
        view->QtyField().SetWindowText(QStringLiteral("100"));
        QString box;
        {
            ModalScript script;
            script.ThenAnswer(box, IDOK);
            view->SendMessage(WM_COMMAND, MAKEWPARAM(IdcLoeSend, BN_CLICKED), 0);
            EXPECT_TRUE(WaitFor([&] { return script.Done() && !box.isEmpty(); }, 10000));
        }
        EXPECT_EQ(box, QString::fromUtf8(l.refused));
        const QString log = Utf16FileText(ReadFileBytes(QStringLiteral("$JuxLog.txt")));
        EXPECT_TRUE(log.contains(QString::fromUtf8(l.logged))) << log.toStdString();

        // Then DAY, ARCA and the account picked from their lists: both go, the window stays.
        ChooseOnPage(*view, IdcLoeTif, view->TifField().FindStringExact(-1, ShownTif(QStringLiteral("DAY"))));
        ChooseOnPage(*view, IdcLoeDest, view->DestField().FindStringExact(-1, QStringLiteral("ARCA")));
        ChooseOnPage(*view, IdcLoeAccount, view->AccountField().FindStringExact(-1, QStringLiteral("DEMO1")));
        before = Numbered();
        view->SendMessage(WM_COMMAND, MAKEWPARAM(IdcLoeSend, BN_CLICKED), 0);
        EXPECT_TRUE(WaitFor([&] { return !view->IsSending(); }, 10000));
        EXPECT_EQ(view->LastNotSent(), 0) << view->RefusedRows().values().join(u'|').toStdString();
        EXPECT_TRUE(WaitFor([&] { return ArrivedSince(before, false).size() == 2; }, 15000));
        EXPECT_EQ(ArrivedSince(before, true), QStringList({"IBM B 100 DEMO1 ARCA", "ORCL B 100 DEMO1 ARCA"}));
        EXPECT_TRUE(Global().m_allFrames.contains(loe));
        loe->CloseWithoutSaving();
        top->SendMessage(WM_CLOSE, 0, 0);
        PumpEvents(50);
    }
}

} // namespace
