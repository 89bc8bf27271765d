// The price alert popup through the application's window host: values stacked per firing and
// stepped back by Esc, the lines by the alert's conditions, its place kept for the alert and the
// next alert's popup cascaded; OK with "Disable alert".
#include <QWidget>
#include <gtest/gtest.h>
#include <list>

#include "app/shell/AppWindowHost.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "controls/AlertTriggeredDlg.h"
#include "controls/SharedDialogsSetup.h"
#include "core/cache/Alert.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"

using namespace TradeDialogsIds;

namespace {

// Each test fires alerts against one shared quote whose close is 100, so the expected change is
// the last price less 100. Popups keep pointers to the fixture's alerts, so they must be gone
// before the list is destroyed.
class AlertPopupTest : public MenuWindowsTest {
protected:
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        InstallSharedDialogs();
        // Remembered places are reached through the class, not a popup, so those left by an
        // earlier test could decide where this test's popups open.
        CAlertTriggeredDlg::RememberedRects().clear();
        quote.m_Symbol = QStringLiteral("IBM");
        quote.m_ClosePrice = 100;
    }
    void TearDown() override
    {
        for (CAlertTriggeredDlg* popup : CAlertTriggeredDlg::OpenPopups())
            popup->DestroyWindow();
        MenuWindowsTest::TearDown();
    }
    // An alert of the fixture's: it lives until TearDown has closed the popups that point to it.
    CAlert& MakeAlert(qint32 id, qint32 field1, qint32 secondMarker = -1, qint32 field2 = 0)
    {
        // A list never moves its elements, so references returned earlier, and the popups'
        // pointers, stay valid as more alerts are added.
        CAlert& a = alerts.emplace_back();
        a.m_id = id;
        a.m_enabled = true;
        a.m_symbol = QStringLiteral("IBM");
        a.m_source1 = field1;
        // The tests use -1 for an alert with one source, and 0 or 1 when a second source follows.
        a.m_join = secondMarker;
        a.m_source2 = field2;
        a.m_actions = CAlert::ActionMessage;
        return a;
    }
    // Sets the quote a cent either side of the last price: 101 gives a bid of 100.99 and an ask of
    // 101.01. Each firing overwrites the same quote, so earlier values survive only in the popup's
    // own history. Passing the handle of an open popup stacks the firing on it; 0 asks for a new
    // one.
    HWND Fire(CAlert& alert, double last, HWND existing = 0)
    {
        quote.m_LastPrice = last;
        quote.m_BidPrice = last - 0.01;
        quote.m_AskPrice = last + 0.01;
        return Global().GetWindowHost().ShowAlertPopup(alert, &quote, nullptr, existing);
    }
    CQuoteInfo quote;
    std::list<CAlert> alerts;
};

TEST_F(AlertPopupTest, ThreeFiringsNeedThreeClosesShowingTheEarlierValuesBetween)
{
    CAlert& alert = MakeAlert(1, CAlert::SourceLast);
    const HWND first = Fire(alert, 101.5);
    ASSERT_NE(first, HWND(0));
    // Getting the same handle back shows that the firing joined the open popup instead of opening
    // a second.
    EXPECT_EQ(Fire(alert, 102.25, first), first);
    EXPECT_EQ(Fire(alert, 103, first), first);
    CAlertTriggeredDlg* popup = CAlertTriggeredDlg::OpenPopup(&alert);
    ASSERT_NE(popup, nullptr);
    // A popup that took the activation would catch keys the user is typing elsewhere.
    EXPECT_FALSE(popup->GetWidget()->isActiveWindow());
    EXPECT_EQ(popup->History(0), QStringList({"101.50", "102.25", "103.00"}));
    EXPECT_EQ(popup->GetDlgItemText(IdcAlertValue1), "103.00");
    // The change is 103 less the close of 100.
    EXPECT_EQ(popup->GetDlgItemText(IdcAlertValue2), "3.00");

    // Esc and WM_CLOSE must behave alike: each drops the newest values and shows the ones before,
    // 103.00 to 102.25 to 101.50. Only the third, with nothing left to step back to, closes the
    // popup.
    KeyTo(popup->GetWidget(), Qt::Key_Escape);
    EXPECT_EQ(popup->GetDlgItemText(IdcAlertValue1), "102.25");
    EXPECT_EQ(popup->GetDlgItemText(IdcAlertValue2), "2.25");
    popup->SendMessage(WM_CLOSE);
    EXPECT_EQ(popup->GetDlgItemText(IdcAlertValue1), "101.50");
    KeyTo(popup->GetWidget(), Qt::Key_Escape);
    // Lets work queued by the close run before the popup is looked up.
    PumpEvents(10);
    EXPECT_EQ(CAlertTriggeredDlg::OpenPopup(&alert), nullptr);
    // The cache's handle of the closed popup makes a new one.
    EXPECT_NE(Fire(alert, 104, first), HWND(0));
    EXPECT_NE(CAlertTriggeredDlg::OpenPopup(&alert), nullptr);
}

TEST_F(AlertPopupTest, TheCaptionIsTheSymbolAndTheAlertsComment)
{
    // An empty comment must leave the symbol alone, without a trailing separator.
    const struct {
        const char* comment;
        const char* caption;
    } cases[] = {{"", "IBM"}, {"earnings run", "IBM - earnings run"}};
    // Ids differ because the first case's popup is still open when the second alert fires.
    qint32 id = 1;
    for (const auto& c : cases) {
        CAlert& alert = MakeAlert(id++, CAlert::SourceLast);
        alert.m_comment = QString::fromUtf8(c.comment);
        Fire(alert, 101.5);
        CAlertTriggeredDlg* popup = CAlertTriggeredDlg::OpenPopup(&alert);
        ASSERT_NE(popup, nullptr) << c.comment;
        EXPECT_EQ(popup->GetWidget()->windowTitle(), QString::fromUtf8(c.caption)) << c.comment;
    }
}

TEST_F(AlertPopupTest, LinesFollowTheConditions)
{
    // One source, or the same source twice, takes a single price line with the change below it;
    // two different sources take two price lines and push the change to the third. The change
    // follows the last price even for a bid alert: 101 less 100 is 1.00, where the bid of 100.99
    // would give 0.99.
    const struct {
        qint32 field1, marker, field2;
        const char* labels[3];
        const char* values[3];
        bool third;
    } cases[] = {
        {CAlert::SourceLast, -1, 0, {"Last Price:", "Change:", ""}, {"101.00", "1.00", ""}, false},
        {CAlert::SourceBid, 0, CAlert::SourceBid, {"Bid Price:", "Change:", ""}, {"100.99", "1.00", ""}, false},
        {CAlert::SourceBid,
         1,
         CAlert::SourceAsk,
         {"Bid Price:", "Ask Price:", "Change:"},
         {"100.99", "101.01", "1.00"},
         true},
    };
    int id = 10;
    for (const auto& c : cases) {
        CAlert& alert = MakeAlert(++id, c.field1, c.marker, c.field2);
        Fire(alert, 101);
        CAlertTriggeredDlg* popup = CAlertTriggeredDlg::OpenPopup(&alert);
        ASSERT_NE(popup, nullptr);
        const UINT labels[] = {IdcAlertLabel1, IdcAlertLabel2, IdcAlertLabel3};
        const UINT values[] = {IdcAlertValue1, IdcAlertValue2, IdcAlertValue3};
        // The third row's text is compared only where it is used; otherwise its empty strings are
        // mere fillers, and the visibility check below covers the row.
        for (int i = 0; i < (c.third ? 3 : 2); ++i) {
            EXPECT_EQ(popup->GetDlgItemText(labels[i]), c.labels[i]) << id << " " << i;
            EXPECT_EQ(popup->GetDlgItemText(values[i]), c.values[i]) << id << " " << i;
        }
        EXPECT_EQ(popup->GetDlgItem(IdcAlertValue3)->IsWindowVisible(), c.third) << id;
        popup->DestroyWindow();
    }
    // Without a quote the values are empty.
    CAlert& alert = MakeAlert(20, CAlert::SourceLast);
    // Called directly, since Fire always passes the fixture's quote.
    Global().GetWindowHost().ShowAlertPopup(alert, nullptr, nullptr, 0);
    ASSERT_NE(CAlertTriggeredDlg::OpenPopup(&alert), nullptr);
    EXPECT_TRUE(CAlertTriggeredDlg::OpenPopup(&alert)->GetDlgItemText(IdcAlertValue1).isEmpty());
}

TEST_F(AlertPopupTest, ASecondPopupCascadesAndAReopenedOneComesBackWhereItWas)
{
    CAlert &a = MakeAlert(1, CAlert::SourceLast), &b = MakeAlert(2, CAlert::SourceLast);
    Fire(a, 101);
    QWidget* first = CAlertTriggeredDlg::OpenPopup(&a)->GetWidget();
    // Moved after opening, so the cascade has to start from where the popup is now, not from where
    // it first appeared.
    first->move(100, 120);
    Fire(b, 101);
    QWidget* second = CAlertTriggeredDlg::OpenPopup(&b)->GetWidget();
    // The second popup opens 30 pixels right of and below the first: 100 + 30 and 120 + 30.
    EXPECT_EQ(second->pos(), QPoint(130, 150));

    second->move(300, 200);
    CAlertTriggeredDlg::OpenPopup(&b)->SendMessage(WM_COMMAND, IDOK);
    PumpEvents(10);
    EXPECT_EQ(CAlertTriggeredDlg::OpenPopup(&b), nullptr);
    Fire(b, 102);
    // The first popup is still open at 100, 120, so a fresh cascade would give 130, 150; getting
    // 300, 200 shows that the place kept for this alert wins.
    EXPECT_EQ(CAlertTriggeredDlg::OpenPopup(&b)->GetWidget()->pos(), QPoint(300, 200));
}

TEST_F(AlertPopupTest, OkWithDisableAlertDisablesItAndDismissAllClosesEveryPopup)
{
    CAlert &a = MakeAlert(1, CAlert::SourceLast), &b = MakeAlert(2, CAlert::SourceLast);
    Fire(a, 101);
    Fire(b, 101);
    CAlertTriggeredDlg* popup = CAlertTriggeredDlg::OpenPopup(&a);
    // Both boxes are ticked before OK is sent, because the command acts on their state at that
    // moment.
    popup->GetDlgItemAs<CButton>(IdcAlertDisable)->SetCheck(1);
    popup->GetDlgItemAs<CButton>(IdcAlertDismissAll)->SetCheck(1);
    popup->SendMessage(WM_COMMAND, IDOK);
    PumpEvents(10);
    EXPECT_FALSE(a.m_enabled);
    // Dismissing all closes the other alert's popup but must not disable that alert; only the one
    // whose popup took the OK is switched off.
    EXPECT_TRUE(b.m_enabled);
    EXPECT_TRUE(CAlertTriggeredDlg::OpenPopups().isEmpty());
}

} // namespace
