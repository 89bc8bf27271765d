// The program's question class of the order checks opens the position-rules and open-sells
// dialogs through the shared hooks, and the trader answers them by keyboard.
#include <QDir>
#include <gtest/gtest.h>

#include "OrderDlgTestUtil.h"
#include "app/frames/SharedDialogs.h"
#include "common/Pictures.h"
#include "app/shell/AppOrderCheckUi.h"
#include "controls/OrderDialogsIds.h"
#include "controls/SharedDialogsSetup.h"
#include "core/global/Global.h"

namespace {

// Goes one level above the dialogs: the tests call the order-check question object, which opens
// the dialogs through the hooks installed in SetUp, and check the answer it hands back. The script
// step has to be queued before each call, since the call returns only when the dialog has been
// answered. Pictures are taken from inside the script, while the dialog is still up, and before
// the key that closes it.
class OrderSaleDlgHost : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage(false));
        InstallSharedDialogs();
        OrderDlgFill(order, 'S', 500);
    }
    void TearDown() override { LoadTestLanguage(false); }
    // Grabs the dialog to the screenshot folder when one is named.
    static void Picture(const Modal& m, const QString& name)
    {
        const QString dir = PictureDir();
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        // Lets pending layout and paint events run, so the grab shows the finished dialog.
        PumpEvents(20);
        m.widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    ModalScript script;
    QuietAppHost host;
    CAppOrderCheckUi ui{Global()};
    COrderMsg order;
    const QString line = QStringLiteral("SELL 500 IBM 25.5 NSDQ ACC1");
};

TEST_F(OrderSaleDlgHost, TheTraderDecidesOnThePositionRules)
{
    struct {
        int key;
        bool tabToSend;
        // The results are the standard dialog codes: 2 is IDCANCEL, given by Return and Escape,
        // and 1 is IDOK, given by Space once the focus is on the send button.
        int result;
    } cases[] = {{Qt::Key_Return, false, 2}, {Qt::Key_Escape, false, 2}, {Qt::Key_Space, true, 1}};
    for (const auto& k : cases) {
        QString caption, shown;
        script.Then([&](const Modal& m) {
            caption = m.wnd->GetWindowText();
            shown = m.wnd->GetDlgItemText(OrderDialogsIds::IdcOrderLine);
            Picture(m, QStringLiteral("pos-rules-confirm"));
            // A failed OrderDlgTabTo has already ended the dialog, so no further key may be sent
            // to it.
            if (k.tabToSend && !OrderDlgTabTo(m, IDOK)) return;
            KeyTo(m.widget, k.key);
        });
        // Of the two flags the first picks the short-sale wording and the second the strict form;
        // here the order is a short sale that the trader may still send.
        EXPECT_EQ(ui.ShowPositionRules(nullptr, nullptr, true, false, QString(), line, QString()), k.result) << k.key;
        EXPECT_EQ(caption, "Short Sale Position Rules Violation");
        EXPECT_EQ(shown, line);
    }
}

TEST_F(OrderSaleDlgHost, StrictRulesShowTheRefusal)
{
    QString caption, header;
    script.Then([&](const Modal& m) {
        caption = m.wnd->GetWindowText();
        header = m.wnd->GetDlgItemText(OrderDialogsIds::IdcWarnHeader);
        Picture(m, QStringLiteral("pos-rules-strict"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(ui.ShowPositionRules(nullptr, nullptr, false, true, QString(), line, QString()), IDOK);
    // Proves that the dialog really came up; the IDOK alone could also come from a call that
    // showed nothing.
    EXPECT_EQ(script.Ran(), 1);
    EXPECT_EQ(caption, "Long Sale Position Rules Violation");
    EXPECT_TRUE(header.contains(QStringLiteral("may violate the Long Sale Position Rules:")));
}

TEST_F(OrderSaleDlgHost, OpenSells)
{
    struct {
        int key;
        bool sends;
    } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Escape, false}};
    for (const auto& k : cases) {
        QString caption;
        script.Then([&](const Modal& m) {
            caption = m.wnd->GetWindowText();
            Picture(m, QStringLiteral("open-sells-host"));
            KeyTo(m.widget, k.key);
        });
        // The dialog's result is reduced to a yes or no: Return, the default, gives true and
        // Escape gives false.
        EXPECT_EQ(ui.ConfirmOpenSells(nullptr, nullptr, order, QString(), line), k.sends);
        EXPECT_EQ(caption, "Open Sell Long Orders");
    }
}

} // namespace
