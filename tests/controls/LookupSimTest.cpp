// The symbol lookup against the simulated broker, through the program's own wiring: the console
// view's command opens it, Find asks the quote server, the cache's reply reaches it through the
// application's window host; a row drags out as its symbol's drag text. And a price alert that
// fires on the broker's quotes stacks its values on its popup.
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "app/shell/OrvixView.h"
#include "common/AppTestUtil.h"
#include "common/DialogKeys.h"
#include "common/TestWait.h"
#include "controls/AlertTriggeredDlg.h"
#include "controls/SharedDialogsSetup.h"
#include "controls/SymLookupDlg.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListCtrl.h"

using namespace TradeDialogsIds;

namespace {

class LookupSimTest : public SimAppTest {
protected:
    void SetUp() override { InstallSharedDialogs(); }
    void StartLoggedIn()
    {
        ASSERT_NO_FATAL_FAILURE(StartApp("DEMO secret12\n", {}, QStringLiteral("demo"), "secret12", 500));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
        ASSERT_TRUE(WaitFor([&] { return frame->m_quoteImage == 609; }, 10000));
        ASSERT_TRUE(WaitFor([&] { return frame->m_bStartupDone; }, 10000));
    }
    CSymLookupDlg* Lookup() const
    {
        COrvixView* view = frame ? frame->GetConsoleView() : nullptr;
        return view ? dynamic_cast<CSymLookupDlg*>(view->m_pSymLookupDlg) : nullptr;
    }
};

TEST_F(LookupSimTest, FindsBySymbolAndByCompanyAndDragsTheChosenSymbol)
{
    ASSERT_NO_FATAL_FAILURE(StartLoggedIn());
    if (IsSkipped()) return;
    COrvixView* view = frame->GetConsoleView();
    ASSERT_NE(view, nullptr);
    view->SendMessage(WM_COMMAND, COrvixView::CmdSymbolLookup);
    CSymLookupDlg* dlg = Lookup();
    ASSERT_NE(dlg, nullptr);
    QWidget* window = dlg->GetWidget();
    ASSERT_TRUE(window->isVisible());
    // A second use of the command keeps the one dialog.
    view->SendMessage(WM_COMMAND, COrvixView::CmdSymbolLookup);
    EXPECT_EQ(Lookup(), dlg);

    // By keyboard: the search text, Enter for the default button Find.
    dlg->GetDlgItem(IdcLookupText)->SetFocus();
    TypeTo(window, QStringLiteral("ab"));
    EXPECT_EQ(dlg->GetDlgItemText(IdcLookupText), "AB");
    KeyTo(window, Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return !dlg->IsWaiting(); }, 5000));
    EXPECT_EQ(ListColumn(dlg, IdcLookupList, 0), QStringList({"AB", "ABCX", "ABM"}));
    EXPECT_EQ(ListColumn(dlg, IdcLookupList, 1).value(2), "Abington Mills Inc");
    EXPECT_TRUE(dlg->GetDlgItem(IdcLookupFind)->IsWindowEnabled());

    // Nothing selected: nothing to drag; the second row drags as its symbol.
    EXPECT_EQ(dlg->MakeDragData(), nullptr);
    auto* list = dlg->GetDlgItemAs<CListCtrl>(IdcLookupList);
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    std::unique_ptr<QMimeData> data(dlg->MakeDragData());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), "1=ABCX~");

    // By company name: the names that hold the text, in symbol order.
    dlg->GetDlgItemAs<CComboBox>(IdcLookupBy)->SetCurSel(CSymLookupDlg::ByCompany);
    dlg->SetDlgItemText(IdcLookupText, QStringLiteral("AB"));
    dlg->SendMessage(WM_COMMAND, IdcLookupFind);
    EXPECT_TRUE(dlg->IsWaiting());
    EXPECT_FALSE(dlg->GetDlgItem(IdcLookupClear)->IsWindowEnabled());
    EXPECT_TRUE(WaitFor([&] { return !dlg->IsWaiting(); }, 5000));
    EXPECT_EQ(ListColumn(dlg, IdcLookupList, 0), QStringList({"AB", "ABCX", "ABM", "CAB"}));

    // Clear empties the text and the list.
    dlg->SendMessage(WM_COMMAND, IdcLookupClear);
    EXPECT_TRUE(ListColumn(dlg, IdcLookupList, 0).isEmpty());
    EXPECT_TRUE(dlg->GetDlgItemText(IdcLookupText).isEmpty());

    // Esc closes it through the view; a later reply finds no dialog.
    KeyTo(window, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return Lookup() == nullptr; }, 2000));
    EXPECT_FALSE(Global().GetWindowHost().ShowSymLookupResults({{"X", "Y"}}));
    // Open again, it goes with the program's shutdown.
    view->SendMessage(WM_COMMAND, COrvixView::CmdSymbolLookup);
    EXPECT_NE(Lookup(), nullptr);
}

TEST_F(LookupSimTest, AnAlertThatFiresOnTheQuotesStacksItsValuesOnOnePopup)
{
    ASSERT_NO_FATAL_FAILURE(StartLoggedIn());
    if (IsSkipped()) return;
    CAlert alert;
    alert.m_enabled = true;
    alert.m_symbol = QStringLiteral("IBM");
    alert.m_source1 = CAlert::SourceLast;
    alert.m_operator1 = CAlert::OpAtOrAbove;
    alert.m_value1 = 0.01;
    alert.m_actions = CAlert::ActionMessage;
    alert.m_watchedFields = CAlert::WatchLast;
    alert.UpdateDisplayTexts();
    CAlert* filed = Global().GetCache().ApplyAlertEdit('A', &alert, true);
    ASSERT_NE(filed, nullptr);
    ASSERT_TRUE(WaitFor([&] { return CAlertTriggeredDlg::OpenPopup(filed) != nullptr; }, 10000));
    CAlertTriggeredDlg* popup = CAlertTriggeredDlg::OpenPopup(filed);
    EXPECT_EQ(popup->GetWidget()->windowTitle(), "IBM");
    EXPECT_FALSE(popup->History(0).last().isEmpty());
    EXPECT_EQ(popup->GetDlgItemText(IdcAlertLabel1), "Last Price:");
    EXPECT_EQ(popup->GetDlgItemText(IdcAlertLabel2), "Change:");
    EXPECT_FALSE(popup->GetDlgItem(IdcAlertLabel3)->IsWindowVisible());
    // Further firings stack on the same popup.
    EXPECT_TRUE(WaitFor([&] { return popup->History(0).size() >= 2; }, 10000));
    EXPECT_EQ(CAlertTriggeredDlg::OpenPopups().size(), 1);
    Global().GetCache().ApplyAlertEdit('D', filed, false);
    EXPECT_EQ(CAlertTriggeredDlg::OpenPopup(filed), nullptr);
}

} // namespace
