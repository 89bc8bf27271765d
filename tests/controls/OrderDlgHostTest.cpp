// The window host's exchange-rules questions reach the order dialogs through the shared hooks.
#include <gtest/gtest.h>

#include "OrderDlgTestUtil.h"
#include "app/frames/SharedDialogs.h"
#include "controls/NysePlus30SecDlg.h"
#include "controls/SharedDialogsSetup.h"

namespace {

class OrderDlgHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage(false));
        InstallSharedDialogs();
    }
    ModalScript script;
    QuietAppHost host;
};

TEST_F(OrderDlgHostTest, RulesConfirmationKeepsTheLocateTime)
{
    QString broker = QStringLiteral("GSCO"), time = QStringLiteral("093000");
    qint32 qty = 200;
    QString caption;
    script.Then([&](const Modal& m) {
        caption = m.wnd->GetWindowText();
        KeyTo(m.widget, Qt::Key_Return); // "Send as &NYSE"
    });
    EXPECT_TRUE(host.ConfirmNysePlus(broker, qty, time, nullptr, nullptr));
    EXPECT_EQ(caption, "NYSE+ Rules Violation");
    EXPECT_EQ(time, "093000");
    EXPECT_EQ(qty, 200);

    script.Then([](const Modal& m) { KeyTo(m.widget, Qt::Key_Escape); });
    EXPECT_FALSE(host.ConfirmNysePlus(broker, qty, time, nullptr, nullptr));
}

TEST_F(OrderDlgHostTest, ThirtySecondAnswers)
{
    QString line, left;
    script.Then([&](const Modal& m) {
        line = m.wnd->GetDlgItemText(OrderDialogsIds::IdcOrderLine);
        left = m.wnd->GetDlgItemText(OrderDialogsIds::IdcNyseCountdown);
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(host.AskNysePlus30Sec(QStringLiteral("BUY 100 IBM 25.5 NYSE"), QString(), nullptr, nullptr),
              CNysePlus30SecDlg::SendAsNyse);
    EXPECT_EQ(line, "BUY 100 IBM 25.5 NYSE");
    EXPECT_EQ(left, "30");
    script.Then([](const Modal& m) { KeyTo(m.widget, Qt::Key_Escape); });
    EXPECT_EQ(host.AskNysePlus30Sec(QStringLiteral("BUY 100 IBM 25.5 NYSE"), QString(), nullptr, nullptr), IDCANCEL);
}

} // namespace
