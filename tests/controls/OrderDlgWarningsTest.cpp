// The order-check warnings: the exposure texts by kind, the open-sell and position-rules
// dialogs, and their keys.
#include <gtest/gtest.h>

#include "OrderDlgTestUtil.h"
#include "controls/ExposureLmtDlg.h"
#include "controls/OpenSellConfirmDlg.h"
#include "controls/PosRulesConfirmDlg.h"
#include "controls/PosRulesStrictDlg.h"

namespace {

using namespace OrderDialogsIds;

// Checks the warning dialogs in two ways: the exposure texts are asked for directly, without
// opening a window, and the rest is read from open dialogs by a queued script. The script always
// runs inside DoModal and ends it with a key, so the return value shows which button that key
// reached. Where several keys or order kinds are tried, each pass builds a new dialog and queues a
// new script step. Captions and headers are compared literally, which is why the English resources
// are loaded first.
class OrderDlgWarningsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage(false)); }
    ModalScript script;
};

TEST_F(OrderDlgWarningsTest, ExposureTextsFollowTheKind)
{
    struct Case {
        bool symbol, margin, floating, including;
        const char* caption;
        const char* header;
        const char* used;
        const char* limit;
    };
    // The including flag picks between "would exceed ... if processed" with a "used, including
    // order" label and the plain "has been exceeded" form. Margin outranks floating: the fourth
    // row sets both and still gets the Margin texts.
    const Case cases[] = {
        {true, false, false, true, "Buying Power Exceeded",
         "The following order would exceed your symbol's Buying Power if processed:", "BP used, including order:",
         "Buying Power:"},
        {false, false, false, false, "Buying Power Exceeded", "Your account's Buying Power has been exceeded:",
         "BP used:", "Buying Power:"},
        {false, false, true, true, "Floating BP Exceeded",
         "The following order would exceed your account's Floating BP if processed:",
         "Floating BP used, including order:", "Floating BP:"},
        {false, true, true, true, "Margin Exceeded",
         "The following order would exceed your account's Margin if processed:", "Margin used, including order:",
         "Margin:"},
        {false, true, false, false, "Margin Exceeded", "Your account's Margin has been exceeded:", "Margin used:",
         "Margin:"},
    };
    COrderMsg order;
    OrderDlgFill(order);
    for (const Case& c : cases) {
        // The two amounts play no part here, because TextsFor yields only the wording, and it does
        // so without DoModal.
        CExposureLmtDlg dlg(order, 1, 1);
        dlg.m_symbolLevel = c.symbol;
        dlg.m_margin = c.margin;
        dlg.m_floatingBp = c.floating;
        dlg.m_includingOrder = c.including;
        const CExposureLmtDlg::Texts t = dlg.TextsFor();
        EXPECT_EQ(t.caption, c.caption);
        EXPECT_EQ(t.header, c.header);
        EXPECT_EQ(t.usedLabel, c.used);
        EXPECT_EQ(t.limitLabel, c.limit);
    }
}

TEST_F(OrderDlgWarningsTest, ExposureShowsAmountsAndKeepsTemplateTextsForFutures)
{
    // Both passes set the same flags, so the instrument alone decides the header: 'E' gets the
    // symbol's Buying Power text and 'F' the Total Exposure Limit one.
    for (char instrument : {'E', 'F'}) {
        COrderMsg order;
        OrderDlgFill(order);
        order.m_Instrument = instrument;
        // Overrides the limit price type from OrderDlgFill, so the order line reads MKT where 25.5
        // would otherwise stand.
        order.m_PriceType = PriceTypes::Mkt;
        CExposureLmtDlg dlg(order, 125000, 100000);
        dlg.m_symbolLevel = true;
        dlg.m_includingOrder = true;
        QString header, used, limit, line;
        script.Then([&](const Modal& m) {
            header = m.wnd->GetDlgItemText(IdcExposureHeader);
            used = m.wnd->GetDlgItemText(IdcExposureUsed);
            limit = m.wnd->GetDlgItemText(IdcExposureLimit);
            line = m.wnd->GetDlgItemText(IdcOrderLine);
            KeyTo(m.widget, Qt::Key_Return); // Close is the only button
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // The amounts are grouped by the default locale, so the separator is looked up rather than
        // written as a comma; with a comma 125000 reads $125,000.00.
        const QString sep = QLocale().groupSeparator();
        EXPECT_EQ(used, "$125" + sep + "000.00");
        EXPECT_EQ(limit, "$100" + sep + "000.00");
        EXPECT_EQ(line, "BUY 100 IBM MKT ACC1 NSDQ");
        EXPECT_EQ(header, instrument == 'E'
                              ? "The following order would exceed your symbol's Buying Power if processed:"
                              : "The following order would exceed your Total Exposure Limit if processed:");
    }
}

TEST_F(OrderDlgWarningsTest, OpenSellsAskWithSymbolAndAccount)
{
    COrderMsg order;
    OrderDlgFill(order, 'S');
    for (const auto& answer : {std::pair{Qt::Key_Return, IDOK}, std::pair{Qt::Key_Escape, IDCANCEL}}) {
        const Qt::Key key = answer.first;
        const int result = answer.second;
        COpenSellConfirmDlg dlg(order);
        // With this set the header names the order's symbol and account, here IBM (ACC1).
        dlg.m_bReplaceTexts = true;
        QString header, line, caption;
        script.Then([&](const Modal& m) {
            header = m.wnd->GetDlgItemText(IdcOpenSellHeader);
            line = m.wnd->GetDlgItemText(IdcOrderLine);
            caption = m.wnd->GetWindowText();
            KeyTo(m.widget, key);
        });
        EXPECT_EQ(dlg.DoModal(), result);
        EXPECT_EQ(caption, "Open Sell Long Orders");
        EXPECT_EQ(header, "There are one or more open sell long orders in IBM (ACC1).  Continue with the following order?");
        EXPECT_EQ(line, "SELL 100 IBM 25.5 NSDQ GSCO");
    }
}

TEST_F(OrderDlgWarningsTest, PositionRulesConfirmDefaultsToCancel)
{
    struct Case {
        bool tabToSend;
        int result;
    };
    for (const Case c : {Case{false, IDCANCEL}, Case{true, IDOK}}) {
        CPosRulesConfirmDlg dlg;
        // The flag chooses the wording, true for short sales and false for long ones, as the
        // strict test shows. The order line is passed in ready-made, not built from an order.
        dlg.SetRule(true, QStringLiteral("SSHRT 100 IBM 25.5 ACC1 NSDQ"));
        QString caption, header;
        int focus = 0;
        script.Then([&](const Modal& m) {
            caption = m.wnd->GetWindowText();
            header = m.wnd->GetDlgItemText(IdcWarnHeader);
            // Read before any key is sent, so it is the focus the dialog opens with. It rests on
            // Cancel, which is why a hasty Return does not send.
            focus = OrderDlgFocusId(m);
            if (c.tabToSend) {
                // Sending takes a deliberate move to the button. If the focus never arrives,
                // OrderDlgTabTo ends the dialog with IDABORT, so DoModal still returns and the
                // result check fails instead of the test hanging.
                EXPECT_TRUE(OrderDlgTabTo(m, IDOK));
                KeyTo(m.widget, Qt::Key_Space);
            } else {
                KeyTo(m.widget, Qt::Key_Return);
            }
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(focus, IDCANCEL);
        EXPECT_EQ(caption, "Short Sale Position Rules Violation");
        EXPECT_EQ(header, "The following order has not been sent because it\n(or a subsequent order resulting from a "
                          "split)\nmay violate the Short Sale Position Rules:");
    }
}

TEST_F(OrderDlgWarningsTest, PositionRulesStrictOnlyTells)
{
    CPosRulesStrictDlg dlg;
    dlg.SetRule(false, QStringLiteral("SELL 100 IBM 25.5 ACC1 NSDQ"));
    QString caption, line;
    script.Then([&](const Modal& m) {
        caption = m.wnd->GetWindowText();
        line = m.wnd->GetDlgItemText(IdcOrderLine);
        // Return yields IDOK here, while in the confirm dialog the same key yields IDCANCEL. A
        // caller must therefore not read the strict dialog's IDOK as leave to send the order.
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(caption, "Long Sale Position Rules Violation");
    EXPECT_EQ(line, "SELL 100 IBM 25.5 ACC1 NSDQ");
}

} // namespace
