// An order over its buying power on the order road of the running program: the checker's question
// class shows the exposure-limit dialog with the figures, and Escape closes it.
#include <gtest/gtest.h>

#include "OrderDlgTestUtil.h"
#include "app/frames/SharedDialogs.h"
#include "common/CoreTestUtil.h"
#include "controls/OrderDialogsIds.h"
#include "controls/SharedDialogsSetup.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"

namespace {

class OrderAccountExposureDlgTest : public OrderDlgHostFixture {};

TEST_F(OrderAccountExposureDlgTest, BuyingPowerBreachShowsTheDialog)
{
    COrderMsg order;
    OrderDlgFill(order, 'B', 300, 100);
    TestReceiver window{7, 101};
    QString caption, header, used, limit;
    script.Then([&](const Modal& m) {
        caption = m.wnd->GetWindowText();
        header = m.wnd->GetDlgItemText(OrderDialogsIds::IdcExposureHeader);
        used = m.wnd->GetDlgItemText(OrderDialogsIds::IdcExposureUsed);
        limit = m.wnd->GetDlgItemText(OrderDialogsIds::IdcExposureLimit);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    Global().GetOrderChecker().ShowExposureViolation(nullptr, &window, order, true, 30000, 25000, false, false, true);
    EXPECT_EQ(script.Ran(), 1);
    EXPECT_EQ(caption.toStdString(), "Buying Power Exceeded");
    EXPECT_EQ(header.toStdString(), "The following order would exceed your symbol's Buying Power if processed:");
    EXPECT_EQ(used.toStdString(), "$30,000.00");
    EXPECT_EQ(limit.toStdString(), "$25,000.00");
}

} // namespace
