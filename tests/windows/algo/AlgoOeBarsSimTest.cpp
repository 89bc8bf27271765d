// Algo Order Entry's quote bar, its column chooser and its status bar against orvix-sim.
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "common/TestHooks.h"
#include "controls/SwRowPaint.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/SettingsFiles.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platformgui/CheckListBox.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "tests/windows/algo/AlgoOeTestUtil.h"
#include "windows/algo/AlgoOeQuoteBar.h"
#include "windows/algo/AlgoOeSettingsDlg.h"

using namespace AlgoOeWindowIds;

namespace {

using Col = CQuoteDlgBar::Column;

class AlgoOeBarsSim : public AlgoOeSimFixture {
protected:
    // A BAML window on XYZ once its quote reached the bar.
    CAlgoFrame* OpenWithQuote()
    {
        CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 100, QStringLiteral("MKT"));
        if (!frame) return nullptr;
        CAlgoQuoteBar* bar = frame->QuoteBar();
        if (!bar || !WaitFor([&] { return bar->CellText(Col::ColLast) == QLatin1String("101.00"); }, 5000))
            return nullptr;
        return frame;
    }
    // Start(), then the window with its quote (OpenWithQuote): null when the start was skipped or a step
    // failed, the failure recorded.
    CAlgoFrame* StartWithQuote() { return StartAndOpen([&] { Start(); }, [&] { return OpenWithQuote(); }); }
};

// The bar shows the symbol's quote in Sym, Last, Chg, Bid, Ask and Vol, the widths sharing the list
// as w, w + 4, w - 4, w - 1, w - 1 and w + r; clicks on the prices fill the order.
TEST_F(AlgoOeBarsSim, TheQuoteBarShowsTheDefaultColumnsAndItsPricesFillTheOrder)
{
    CAlgoFrame* frame = StartWithQuote();
    if (!frame) return;
    CAlgoQuoteBar* bar = frame->QuoteBar();
    CAlgoView* view = frame->View();
    EXPECT_EQ(bar->CellText(Col::ColSym), "XYZ");
    EXPECT_EQ(bar->CellText(Col::ColBid), "100.99");
    EXPECT_EQ(bar->CellText(Col::ColAsk), "101.01");
    const int w = bar->ColumnWidth(Col::ColSym);
    ASSERT_GT(w, 20);
    EXPECT_EQ(bar->ColumnWidth(Col::ColLast), w + 4);
    EXPECT_EQ(bar->ColumnWidth(Col::ColChg), w - 4);
    EXPECT_EQ(bar->ColumnWidth(Col::ColBid), w - 1);
    EXPECT_EQ(bar->ColumnWidth(Col::ColAsk), w - 1);
    EXPECT_GE(bar->ColumnWidth(Col::ColVol), w);
    for (int c = 0; c < CQuoteDlgBar::ColumnCount; ++c)
        if (c > Col::ColAsk && c != Col::ColVol) {
            EXPECT_EQ(bar->ColumnWidth(c), 0) << c;
        }

    struct Click {
        int column;
        const char* price;
        const char* side;
    };
    // Flat: the bid sells short.
    for (const Click& click : {Click{Col::ColAsk, "101.01", "BUY"}, Click{Col::ColBid, "100.99", "SSHRT"},
                               Click{Col::ColLast, "101.00", "SSHRT"}}) {
        bar->OnCellClick(click.column, 2);
        EXPECT_EQ(view->FieldText(IdcAlgoOePrice), click.price) << click.column;
        EXPECT_EQ(view->SideCode(), click.side) << click.column;
    }
    // A burst of quotes is painted once, at the next quarter-second tick.
    ASSERT_TRUE(bar->IsVisible());
    CQuoteMsg burst;
    burst.m_Symbol = QStringLiteral("XYZ");
    burst.m_QuoteService = 127;
    burst.m_ValidFlags[0] = 0x07;
    const int refreshes = bar->RefreshCount();
    for (int i = 0; i < 500; ++i)
        frame->OnServerMessage(burst, nullptr);
    EXPECT_EQ(bar->RefreshCount(), refreshes);
    frame->OnTick250ms();
    EXPECT_EQ(bar->RefreshCount(), refreshes + 1);
    frame->OnTick250ms();
    EXPECT_EQ(bar->RefreshCount(), refreshes + 1);
    // A streamed quote reaches the bar at the next tick.
    ASSERT_TRUE(broker.sim.Command("quote XYZ 101.19 101.23 101.21"));
    EXPECT_TRUE(WaitFor([&] { return bar->CellText(Col::ColAsk) == QLatin1String("101.23"); }, 5000));
    // View > Quote Bar hides it, the window as much lower; the section keeps it hidden.
    const int height = frame->GetMainWindow()->height();
    frame->SendMessage(WM_COMMAND, CmdAlgoOeQuoteBar, 0);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_LT(frame->GetMainWindow()->height(), height);
    frame->WriteKeys(QStringLiteral("AlgoOE-7"));
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("AlgoOE-7"), QStringLiteral("ShowQuote"), 1, SettingsFiles().m_desktopFile),
              0);
    frame->SendMessage(WM_COMMAND, CmdAlgoOeQuoteBar, 0);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(frame->GetMainWindow()->height(), height);
    frame->CloseWithoutSaving();
}

// A click on the row's price-alert icon opens the Alerts window and clears the icon, but in manager
// mode, where it does nothing.
TEST_F(AlgoOeBarsSim, InManagerModeThePriceAlertIconDoesNothing)
{
    CAlgoFrame* frame = StartWithQuote();
    if (!frame) return;
    CAlgoQuoteBar* bar = frame->QuoteBar();
    const ScopedMessageBoxes quiet([](const QString&, const QString&) {});
    const ScopeExit trader([] { Global().m_cmdInfo.m_bMgr = false; });
    for (const bool manager : {true, false}) {
        SCOPED_TRACE(manager ? "manager mode" : "trader");
        Global().m_cmdInfo.m_bMgr = manager;
        frame->QuoteRow().m_bFlags |= CSwRow::CustomAlert;
        bar->OnCellClick(Col::ColAlerts, 2); // the first icon, the only one
        EXPECT_EQ(SwRowPaint::AlertIcons(frame->QuoteRow()), manager ? "A" : "");
    }
    frame->CloseWithoutSaving();
}

// The settings' column list checks the shown columns; unchecking hides a column, checking a hidden
// one shows it 70 wide; the section keeps the order and widths across a restart, and a "Columns"
// that names a column twice is refused.
TEST_F(AlgoOeBarsSim, TheColumnChooserHidesAndShowsColumnsAndARestartKeepsThem)
{
    CAlgoFrame* frame = StartWithQuote();
    if (!frame) return;
    std::vector<int> checked;
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CAlgoOeSettingsDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        CCheckListBox* list = dlg->Columns();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), CQuoteDlgBar::ColumnCount);
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetCheck(i) == 1) checked.push_back(i);
        list->SetCheck(Col::ColChg, 0);
        list->SetCheck(Col::ColHigh, 1);
        dlg->SendMessage(WM_COMMAND, IDOK, 0);
    });
    frame->View()->OnSettings();
    EXPECT_EQ(checked,
              (std::vector<int>{Col::ColSym, Col::ColLast, Col::ColChg, Col::ColBid, Col::ColAsk, Col::ColVol}));
    CAlgoQuoteBar* bar = frame->QuoteBar();
    EXPECT_EQ(bar->ColumnWidth(Col::ColChg), 0);
    EXPECT_EQ(bar->ColumnWidth(Col::ColHigh), 70);
    // The desktop saved and restored.
    const QString& file = SettingsFiles().m_desktopFile;
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_EQ(Count(), 0);
    const QStringList widths =
        Ini::ReadString(QStringLiteral("AlgoOE-1"), QStringLiteral("ColWidths"), {}, file).split(u' ');
    EXPECT_EQ(widths.value(Col::ColHigh), "70") << widths.join(u' ').toStdString();
    EXPECT_EQ(widths.value(Col::ColChg), "0") << widths.join(u' ').toStdString();
    Ini::WriteString(QStringLiteral("AlgoOE-1"), QStringLiteral("Columns"), QStringLiteral("3 1 3"), file);
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    CAlgoFrame* again = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (again = Find()) != nullptr && again->QuoteBar() != nullptr; }, 10000));
    EXPECT_EQ(again->QuoteBar()->ColumnWidth(Col::ColHigh), 70);
    EXPECT_EQ(again->QuoteBar()->ColumnWidth(Col::ColChg), 0);
    // "3 1 3" names Bid twice: the order stays the default, Sym first.
    EXPECT_EQ(again->QuoteBar()->ColumnOrder()[0], 0);
    EXPECT_EQ(again->QuoteBar()->ColumnOrder()[2], 2);
    // Restore Columns: the default widths again.
    again->SendMessage(WM_COMMAND, CmdAlgoOeRestoreColumns, 0);
    EXPECT_GT(again->QuoteBar()->ColumnWidth(Col::ColChg), 0);
    EXPECT_EQ(again->QuoteBar()->ColumnWidth(Col::ColHigh), 0);
    again->CloseWithoutSaving();
}

// The status bar: message, SSR, TPP, ETB, mail and position from left to right; "SSR" while the
// symbol's short sales are restricted; "M" while new mail waits.
TEST_F(AlgoOeBarsSim, TheStatusBarShowsTheRestrictionAndTheMail)
{
    CAlgoFrame* frame = StartWithQuote();
    if (!frame) return;
    CAlgoView* view = frame->View();
    int left = -1;
    for (UINT id : {IdcAlgoOeStatusMessage, IdcAlgoOeStatusSsr, IdcAlgoOeStatusTpp, IdcAlgoOeStatusEtb,
                    IdcAlgoOeStatusMail, IdcAlgoOeStatusPosition}) {
        CWnd* field = view->GetDlgItem(id);
        ASSERT_TRUE(field && field->GetWidget()) << id;
        EXPECT_GT(field->GetWidget()->x(), left) << id;
        left = field->GetWidget()->x();
    }
    EXPECT_EQ(view->GetDlgItemText(IdcAlgoOeStatusSsr), "");
    CQuoteInfo* quote = frame->QuoteRow().m_pQuote;
    ASSERT_NE(quote, nullptr);
    quote->m_ShortRestriction = 2;
    frame->MarkQuoteChanged();
    EXPECT_TRUE(WaitFor([&] { return view->GetDlgItemText(IdcAlgoOeStatusSsr) == QLatin1String("SSR"); }, 5000));
    quote->m_ShortRestriction = 1;
    frame->MarkQuoteChanged();
    EXPECT_TRUE(WaitFor([&] { return view->GetDlgItemText(IdcAlgoOeStatusSsr).isEmpty(); }, 5000));

    // The message's colours: an execution's by its side, a log alert's, black as the bar's text.
    struct Trade {
        char subType, side;
        COLORREF colour;
    };
    for (const Trade& t : {Trade{'N', 'B', 0xFF0000}, Trade{'N', 'T', 0x800080}, Trade{'N', 'S', 0x0000FF},
                           Trade{'N', 'X', 0xE6E6E6}, Trade{'U', 'B', 0xE6E6E6}}) {
        CTradeUpdateMsg trade;
        trade.m_Sym = QStringLiteral("XYZ");
        trade.m_Side = t.side;
        trade.m_SubType = t.subType;
        trade.m_LogMsg = QStringLiteral("Bought 100 XYZ %1").arg(QLatin1Char(t.side));
        frame->OnServerMessage(trade, nullptr);
        EXPECT_EQ(frame->StatusText(), trade.m_LogMsg);
        EXPECT_EQ(frame->StatusColour(), t.colour) << t.side;
    }
    CLogMsg log;
    log.m_Flags = LogFlags::Alert;
    log.m_LogMsg = QStringLiteral("XYZ halted");
    frame->OnServerMessage(log, nullptr);
    EXPECT_NE(frame->StatusText(), log.m_LogMsg); // the symbol needs a blank before it
    log.m_LogMsg = QStringLiteral("Alert: XYZ halted");
    frame->OnServerMessage(log, nullptr);
    EXPECT_EQ(frame->StatusText(), log.m_LogMsg);
    EXPECT_EQ(frame->StatusColour(), 0x0062C4u);

    EXPECT_EQ(view->GetDlgItemText(IdcAlgoOeStatusTpp), "TPP");
    EXPECT_EQ(view->GetDlgItemText(IdcAlgoOeStatusMail), "");
    CBaseFrame::s_bNewMail = true;
    frame->OnBlink();
    EXPECT_EQ(view->GetDlgItemText(IdcAlgoOeStatusMail), "M");
    EXPECT_TRUE(frame->MailShown());
    CBaseFrame::s_bNewMail = false;
    frame->OnBlink();
    EXPECT_EQ(view->GetDlgItemText(IdcAlgoOeStatusMail), "");
    frame->CloseWithoutSaving();
}

} // namespace
