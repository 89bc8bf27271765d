// The window host's exchange-rules questions reach the order dialogs through the shared hooks.
#include <gtest/gtest.h>

#include "OrderDlgTestUtil.h"
#include "app/frames/SharedDialogs.h"
#include "controls/NysePlus30SecDlg.h"
#include "controls/NysePlusCfrmDlg.h"
#include "core/global/Global.h"
#include "protocol/texts/DateTexts.h"
#include "controls/SharedDialogsSetup.h"

namespace {

// Asks the window host the exchange-rules questions and checks the dialog that comes up, the
// answer returned and what is written back into the order. The host call blocks until the dialog
// closes, so the step that reads and answers it is queued before each call. Texts and states are
// copied into locals within the step, because the window is gone when the call returns. Where a
// test asks more than once, the same order is used again and carries its fields over.
class OrderDlgHostTest : public OrderDlgHostFixture {};

TEST_F(OrderDlgHostTest, RulesConfirmationShowsTheOrderAndKeepsTheLocateTime)
{
    COrderMsg order;
    OrderDlgFill(order, 'T');
    order.m_Dest = QStringLiteral("NYSE+");
    order.m_LocateBroker = QStringLiteral("GSCO");
    order.m_LocateQty = 200;
    order.m_LocateTime = QStringLiteral("093000");
    QString caption, line;
    script.Then([&](const Modal& m) {
        caption = m.wnd->GetWindowText();
        line = m.wnd->GetDlgItemText(OrderDialogsIds::IdcOrderLine);
        KeyTo(m.widget, Qt::Key_Return); // "Send as &NYSE"
    });
    // The second argument picks the form: false shows the rules violation, true the form that asks
    // for a locate. Sending from the rules form leaves the locate already in the order untouched.
    EXPECT_TRUE(host.ConfirmNysePlus(order, false, nullptr, nullptr));
    EXPECT_EQ(caption, "NYSE+ Rules Violation");
    EXPECT_EQ(line, CNysePlusCfrmDlg::OrderText(order));
    EXPECT_TRUE(line.contains("IBM")) << line.toStdString();
    EXPECT_EQ(order.m_LocateTime, "093000");
    EXPECT_EQ(order.m_LocateQty, 200);
    EXPECT_EQ(order.m_LocateBroker, "GSCO");

    // Declined: the order keeps its locate.
    order.m_LocateQty = 300;
    script.Then([](const Modal& m) { KeyTo(m.widget, Qt::Key_Escape); });
    EXPECT_FALSE(host.ConfirmNysePlus(order, false, nullptr, nullptr));
    // 300 differs from the 200 of the accepted round, so an old value written back would show.
    EXPECT_EQ(order.m_LocateQty, 300);
}

TEST_F(OrderDlgHostTest, HardToBorrowAsksInTheLocateForm)
{
    COrderMsg order;
    OrderDlgFill(order, 'T');
    QString caption, line;
    // The order comes without locate details here; the step types broker and quantity, and sending
    // files them in the order.
    script.Then([&](const Modal& m) {
        caption = m.wnd->GetWindowText();
        line = m.wnd->GetDlgItemText(OrderDialogsIds::IdcOrderLine);
        if (!OrderDlgTabTo(m, OrderDialogsIds::IdcAttrLocateBroker)) return;
        OrderDlgType(m, QStringLiteral("MSCO"));
        if (!OrderDlgTabTo(m, OrderDialogsIds::IdcAttrLocateQty)) return;
        OrderDlgType(m, QStringLiteral("500"));
        if (!OrderDlgTabTo(m, IDOK)) return;
        KeyTo(m.widget, Qt::Key_Space); // "&Send With Info"
    });
    EXPECT_TRUE(host.ConfirmNysePlus(order, true, nullptr, nullptr));
    EXPECT_EQ(caption, "Security Located Confirmation");
    EXPECT_TRUE(line.contains(" 100 IBM ")) << line.toStdString();
    EXPECT_EQ(line, CNysePlusCfrmDlg::OrderText(order));
    EXPECT_EQ(order.m_LocateBroker, "MSCO");
    // The located quantity is separate from the order's own 100 and may be larger.
    EXPECT_EQ(order.m_LocateQty, 500);
    // The time was not typed but filled in on sending. It depends on the clock, so only its length
    // is checked.
    EXPECT_EQ(order.m_LocateTime.size(), 6) << "HHMMSS";
}

// The time left is 30 seconds less the age of the earlier order: an age of 10 gives 20, and an age
// of 45 would give -15, which is shown as 0. Sending the order as it is stays disabled until the
// count has run out.
TEST_F(OrderDlgHostTest, ThirtySecondsCountFromTheEarlierOrder)
{
    COrderMsg order;
    OrderDlgFill(order, 'T');
    order.m_Dest = QStringLiteral("NYSE+");
    QString line, left;
    // Starts as true so that the check for a disabled button cannot pass without the step having
    // run.
    bool asIs = true;
    script.Then([&](const Modal& m) {
        line = m.wnd->GetDlgItemText(OrderDialogsIds::IdcOrderLine);
        left = m.wnd->GetDlgItemText(OrderDialogsIds::IdcNyseCountdown);
        asIs = m.wnd->GetDlgItem(OrderDialogsIds::IdcNyseSendAsIs)->IsWindowEnabled();
        KeyTo(m.widget, Qt::Key_Return);
    });
    // Read once and used for both ages, so time spent in the first dialog only makes the second
    // order older than 45 seconds, never younger.
    const qint64 now = Global().GetServerTime();
    // The earlier order's time is passed as text in the YmdHms form, which the dialog has to parse
    // back.
    EXPECT_EQ(host.AskNysePlus30Sec(order, FormatDateTimeYmdHms(now - 10), nullptr, nullptr),
              CNysePlus30SecDlg::SendAsNyse);
    EXPECT_EQ(line, CNysePlus30SecDlg::OrderText(order));
    EXPECT_TRUE(left == "20" || left == "19") << left.toStdString(); // the clock may tick once
    EXPECT_FALSE(asIs);

    // Older than 30 seconds: 0 at once, and the order may go as it is.
    script.Then([&](const Modal& m) {
        left = m.wnd->GetDlgItemText(OrderDialogsIds::IdcNyseCountdown);
        asIs = m.wnd->GetDlgItem(OrderDialogsIds::IdcNyseSendAsIs)->IsWindowEnabled();
        KeyTo(m.widget, Qt::Key_Escape);
    });
    // IDCANCEL comes from the Esc in the step, not from the count having reached 0.
    EXPECT_EQ(host.AskNysePlus30Sec(order, FormatDateTimeYmdHms(now - 45), nullptr, nullptr), IDCANCEL);
    EXPECT_EQ(left, "0");
    EXPECT_TRUE(asIs);

    // An earlier order without a time: the full 30 seconds.
    script.Then([&](const Modal& m) {
        left = m.wnd->GetDlgItemText(OrderDialogsIds::IdcNyseCountdown);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(host.AskNysePlus30Sec(order, QString(), nullptr, nullptr), IDCANCEL);
    EXPECT_TRUE(left == "30" || left == "29") << left.toStdString();
}

} // namespace
