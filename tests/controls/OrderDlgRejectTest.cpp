// The exchange-rules dialogs: the 30-second countdown on a scripted clock, the three results,
// the rules form of a replace, and the locate form's broker.
#include <gtest/gtest.h>

#include "OrderDlgTestUtil.h"
#include "controls/NysePlus30SecDlg.h"
#include "controls/NysePlusCfrmDlg.h"
#include "protocol/texts/DateTexts.h"

namespace {

using namespace OrderDialogsIds;

// Each test queues a lambda in the script and then calls DoModal, which runs the lambda against
// the open dialog, where it reads controls and presses the keys that end the modal loop. What the
// lambda reads goes into locals captured by reference, so it can be checked after the dialog has
// closed. The time is supplied by the test, as a clock function or a fixed server time, so no test
// waits for real seconds. English texts are loaded first because captions and messages are
// compared word for word.
class OrderDlgRejectTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage(false)); }
    ModalScript script;
    QStringList boxes;
};

TEST_F(OrderDlgRejectTest, RemainingSecondsOfTheThirty)
{
    const TimeValue at = 1700000000;
    // The result is 30 less the elapsed seconds, held at zero: 29 seconds after the order 1 is
    // left, at 30 none, and at 95 the answer is still 0, not -65.
    const std::pair<TimeValue, qint64> cases[] = {{at, 30}, {at + 10, 20}, {at + 29, 1}, {at + 30, 0}, {at + 95, 0}};
    for (auto [now, left] : cases)
        EXPECT_EQ(CNysePlus30SecDlg::Remaining(at, now), left) << now - at;
}

TEST_F(OrderDlgRejectTest, SendAsIsWaitsForZero)
{
    COrderMsg order;
    OrderDlgFill(order);
    // Parsed from the same string the dialog gets, so the scripted clock and the dialog's order
    // time share one scale; 10 seconds later the dialog has to show 20.
    const TimeValue ordered = ParseDateTimeYmdHms(QStringLiteral("20261217100000"));
    TimeValue now = ordered + 10;
    CNysePlus30SecDlg dlg(order, QStringLiteral("20261217100000"));
    // The clock reads now by reference, which lets the script move time forward while the dialog
    // is open.
    dlg.m_clock = [&now] { return now; };
    QString shown, line, later;
    bool enabledEarly = true, enabledLate = false;
    script.Then([&](const Modal& m) {
        shown = m.wnd->GetDlgItemText(IdcNyseCountdown);
        line = m.wnd->GetDlgItemText(IdcOrderLine);
        enabledEarly = m.wnd->GetDlgItem(IdcNyseSendAsIs)->IsWindowEnabled();
        now = ordered + 30;
        // The time must be moved before Tick, which brings the countdown and the button up to it:
        // 30 - 30 leaves 0 and the button opens.
        static_cast<CNysePlus30SecDlg*>(m.wnd)->Tick();
        later = m.wnd->GetDlgItemText(IdcNyseCountdown);
        enabledLate = m.wnd->GetDlgItem(IdcNyseSendAsIs)->IsWindowEnabled();
        // A disabled button cannot take the focus, so the tabbing has to come after the Tick.
        EXPECT_TRUE(OrderDlgTabTo(m, IdcNyseSendAsIs));
        KeyTo(m.widget, Qt::Key_Space);
    });
    EXPECT_EQ(dlg.DoModal(), CNysePlus30SecDlg::SendAsIs);
    EXPECT_EQ(shown, "20");
    EXPECT_FALSE(enabledEarly);
    EXPECT_EQ(later, "0");
    EXPECT_TRUE(enabledLate);
    EXPECT_EQ(line, "BUY 100 IBM 25.5 NSDQ");
}

TEST_F(OrderDlgRejectTest, ThirtySecondResults)
{
    COrderMsg order;
    OrderDlgFill(order);
    struct Case {
        Qt::Key key;
        int result;
    };
    for (const Case c : {Case{Qt::Key_Return, CNysePlus30SecDlg::SendAsNyse}, Case{Qt::Key_Escape, IDCANCEL},
                         Case{Qt::Key_T, IDCANCEL}}) {
        CNysePlus30SecDlg dlg(order, QStringLiteral("20261217100000"));
        // Five minutes after the order time, so the countdown starts at its floor and the as-is
        // button's wait plays no part in these results.
        dlg.m_clock = [] { return ParseDateTimeYmdHms(QStringLiteral("20261217100500")); };
        QString shown;
        script.Then([&](const Modal& m) {
            shown = m.wnd->GetDlgItemText(IdcNyseCountdown);
            // T acts only as a mnemonic and needs Alt; it cancels just as Escape does.
            KeyTo(m.widget, c.key, c.key == Qt::Key_T ? Qt::AltModifier : Qt::NoModifier);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.key;
        EXPECT_EQ(shown, "0"); // an order older than 30 seconds
    }
}

TEST_F(OrderDlgRejectTest, RulesFormOfAReplaceOffersOnlyDoNotSend)
{
    COrderMsg order;
    OrderDlgFill(order);
    // OrderDlgFill sets the reason to Create, so the replace has to be set after it and before the
    // dialog takes the order.
    order.SetMsgReason(MsgReasons::Replace);
    CNysePlusCfrmDlg dlg(order);
    dlg.m_serverTime = 1700000000;
    bool okEnabled = true, brokerShown = true;
    script.Then([&](const Modal& m) {
        okEnabled = m.wnd->GetDlgItem(IDOK)->IsWindowEnabled();
        brokerShown = m.wnd->GetDlgItem(IdcAttrLocateBroker)->IsWindowVisible();
        // With OK disabled, Return ends the dialog with IDCANCEL instead of sending.
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(brokerShown);
}

TEST_F(OrderDlgRejectTest, RulesFormOfANewOrderSendsAsNyse)
{
    COrderMsg order;
    OrderDlgFill(order);
    CNysePlusCfrmDlg dlg(order);
    dlg.m_serverTime = 1700000000;
    dlg.m_locateQty = 300;
    script.Then([](const Modal& m) { KeyTo(m.widget, Qt::Key_Return); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_locateQty, 300);
    // 86400 is the number of seconds in a day, so only the time of day is compared (80000 seconds,
    // or 22:13:20) and the date is left out.
    EXPECT_EQ(dlg.m_locateTime % 86400, 1700000000 % 86400);
}

TEST_F(OrderDlgRejectTest, LocateFormNeedsABroker)
{
    COrderMsg order;
    OrderDlgFill(order, 'T');
    CNysePlusCfrmDlg dlg(order);
    dlg.m_locateForm = true;
    dlg.m_serverTime = 1700000000;
    QString caption, okText;
    int defaultFocus = 0, afterBox = 0;
    script.Then([&](const Modal& m) {
        caption = m.wnd->GetWindowText();
        okText = m.wnd->GetDlgItemText(IDOK);
        defaultFocus = OrderDlgFocusId(m);
        ASSERT_TRUE(OrderDlgTabTo(m, IDOK)); // "&Send With Info" without a broker: refused
        KeyTo(m.widget, Qt::Key_Space);
        // The refusal's message box has been answered by now, so this shows where the focus
        // returns: to the broker field, ready for typing.
        afterBox = OrderDlgFocusId(m);
        OrderDlgType(m, "GSCO");
        ASSERT_TRUE(OrderDlgTabTo(m, IDOK));
        KeyTo(m.widget, Qt::Key_Space);
    });
    // Queued second and before DoModal, this step answers the box that the first Send raises while
    // the first step is still running, and the box's text lands in boxes.
    script.ThenAnswer(boxes, IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_locateBroker, "GSCO");
    EXPECT_EQ(caption, "Security Located Confirmation");
    EXPECT_EQ(okText, "&Send With Info");
    EXPECT_EQ(defaultFocus, int(IdcAttrLocateBroker));
    EXPECT_EQ(afterBox, int(IdcAttrLocateBroker));
    EXPECT_EQ(boxes, QStringList{"Please enter a locate broker."});
}

TEST_F(OrderDlgRejectTest, LocateFormTakesTheDefaultBroker)
{
    COrderMsg order;
    OrderDlgFill(order, 'T');
    CNysePlusCfrmDlg dlg(order);
    dlg.m_locateForm = true;
    dlg.m_serverTime = 1700000000;
    // The default stands in for a typed broker, so the single Send goes through and no answer to a
    // message box is queued.
    dlg.m_defLocateBroker = QStringLiteral("GSCO");
    script.Then([&](const Modal& m) {
        ASSERT_TRUE(OrderDlgTabTo(m, IdcAttrLocateQty));
        OrderDlgType(m, "500");
        ASSERT_TRUE(OrderDlgTabTo(m, IDOK));
        KeyTo(m.widget, Qt::Key_Space);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_locateBroker, "GSCO");
    EXPECT_EQ(dlg.m_locateQty, 500);
}

} // namespace
