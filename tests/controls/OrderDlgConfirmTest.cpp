// The order confirmation: its order line and amount, and which keys send.
#include <gtest/gtest.h>

#include "OrderDlgTestUtil.h"
#include "controls/OrderConfirmDlg.h"

namespace {

// Checks the confirmation's texts through its static functions, and its behaviour by running it
// modally with a queued step that reads the fields and presses the deciding key. The dialog works
// on the caller's order and leaves the amount in its m_ApproxPrice, so the order has to outlive
// the dialog and is inspected after DoModal. Most amounts rest on the sample order that
// OrderDlgFill makes, 100 IBM at 25.5.
class OrderDlgConfirmTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage(false)); }
    ModalScript script;
};

// An empty broker still leaves the blank before it, so the line ends in "NSDQ " with a space. An
// empty description leaves neither brackets nor a second blank.
TEST_F(OrderDlgConfirmTest, OrderLineKeepsTheBlanksOfEmptyFields)
{
    struct Case {
        char side;
        int priceType;
        QString description;
        QString broker;
        QString expected;
    };
    const Case cases[] = {
        {'B', PriceTypes::Lmt, "", "GSCO", "BUY 100 IBM 25.5 ACC1 NSDQ GSCO"},
        {'S', PriceTypes::Lmt, "", "", "SELL 100 IBM 25.5 ACC1 NSDQ "},
        {'T', PriceTypes::Mkt, "", "GSCO", "SSHRT 100 IBM MKT ACC1 NSDQ GSCO"},
        {'B', PriceTypes::Lmt, "IBM Jan 130 Call", "", "BUY 100 IBM (IBM Jan 130 Call) 25.5 ACC1 NSDQ "},
    };
    for (const Case& c : cases) {
        COrderMsg order;
        OrderDlgFill(order, c.side);
        // The price of 25.5 stays in the order, yet a market order prints MKT in its place.
        order.m_PriceType = c.priceType;
        order.m_ExecBroker = c.broker;
        EXPECT_EQ(COrderConfirmDlg::OrderText(order, c.description), c.expected);
    }
}

TEST_F(OrderDlgConfirmTest, AmountLineHasDollarsAndCents)
{
    // The thousands separator is taken from the locale of the machine, so 2550 may read 2,550.00
    // or have another sign there; the decimal point is expected as it stands.
    const QString sep = QLocale().groupSeparator();
    EXPECT_EQ(COrderConfirmDlg::AmountText(2550), "Estimated amount: $2" + sep + "550.00");
    EXPECT_EQ(COrderConfirmDlg::AmountText(0), "Estimated amount: $0.00");
}

TEST_F(OrderDlgConfirmTest, EnterSendsAndTheAmountStaysInTheOrder)
{
    COrderMsg order;
    OrderDlgFill(order);
    COrderConfirmDlg dlg(order, nullptr, QString());
    dlg.m_estimatedAmount = 2550;
    QString line, amount;
    script.Then([&](const Modal& m) {
        line = m.wnd->GetDlgItemText(OrderDialogsIds::IdcOrderLine);
        amount = m.wnd->GetDlgItemText(OrderDialogsIds::IdcConfirmAmount);
        // Send has the focus from the start, which is why a bare Return sends.
        EXPECT_EQ(OrderDlgFocusId(m), IDOK);
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(line, "BUY 100 IBM 25.5 ACC1 NSDQ GSCO");
    // Only the end is compared, which leaves out the separator that depends on the locale.
    EXPECT_TRUE(amount.endsWith("550.00")) << amount.toStdString();
    EXPECT_DOUBLE_EQ(order.m_ApproxPrice, 2550);
}

TEST_F(OrderDlgConfirmTest, TheAmountIsTheOrdersValueLeavesForAReplace)
{
    const struct {
        const char* what;
        bool replace;
        int qty, leaves;
        double expected;
    } cases[] = {{"a new order: its quantity", false, 100, 0, 2550}, {"a replace: its leaves", true, 100, 40, 1020}};
    // A new order counts its full quantity, 100 x 25.5 = 2550, although its leaves are 0. A
    // replace counts only what is still open, 40 x 25.5 = 1020.
    for (const auto& c : cases) {
        COrderMsg order;
        OrderDlgFill(order, 'B', c.qty, 25.5);
        if (c.replace) order.SetMsgReason(MsgReasons::Replace);
        order.m_LvsQty = c.leaves;
        COrderConfirmDlg dlg(order, nullptr, QString());
        QString amount;
        script.Then([&](const Modal& m) {
            amount = m.wnd->GetDlgItemText(OrderDialogsIds::IdcConfirmAmount);
            KeyTo(m.widget, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.what;
        EXPECT_EQ(amount, COrderConfirmDlg::AmountText(c.expected)) << c.what;
        // The dialog was left with Esc, so the amount is written to the order whether or not it is
        // sent.
        EXPECT_DOUBLE_EQ(order.m_ApproxPrice, c.expected) << c.what;
    }
}

TEST_F(OrderDlgConfirmTest, EscapeAndDoNotSendNeverSend)
{
    for (bool escape : {true, false}) {
        COrderMsg order;
        // The price is 0 as well, so there is nothing from which an amount could be reckoned.
        OrderDlgFill(order, 'B', 100, 0);
        order.m_PriceType = PriceTypes::Mkt;
        COrderConfirmDlg dlg(order, nullptr, QString());
        QString amount;
        script.Then([&](const Modal& m) {
            amount = m.wnd->GetDlgItemText(OrderDialogsIds::IdcConfirmAmount);
            if (escape) {
                KeyTo(m.widget, Qt::Key_Escape);
            } else {
                // Tab moves from Send, which has the focus first, to the declining button, and
                // Space presses it.
                KeyTo(m.widget, Qt::Key_Tab);
                KeyTo(m.widget, Qt::Key_Space);
            }
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << escape;
        // A market order without a quote: no amount, still a choice to send.
        EXPECT_EQ(amount, "Estimated amount: $0.00");
    }
}

} // namespace
