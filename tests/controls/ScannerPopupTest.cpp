// The scanner rule's popup through the application's window host, from the cache's evaluation of a
// market alert: one popup per rule renewed in place at each firing, its texts, and closed by OK.
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/AppWindowHost.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "controls/ScannerTriggeredDlg.h"
#include "controls/SharedDialogsSetup.h"
#include "core/cache/Alert.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/marketinfo/AlertMsgs.h"

using namespace TradeDialogsIds;

namespace {

class ScannerPopupTest : public MenuWindowsTest {
protected:
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        InstallSharedDialogs();
    }
};

TEST_F(ScannerPopupTest, OnePerRuleRenewedInPlace)
{
    CBaseCache& cache = Global().GetCache();
    CAlert rule;
    rule.m_id = 5;
    rule.m_enabled = true;
    rule.m_scannerAlert = true;
    rule.m_symbol = QStringLiteral("HIGHS");
    rule.m_comment = QStringLiteral("new highs");
    rule.m_operator1 = CAlert::OpHitsNew;
    rule.m_value1 = CAlert::NewHigh;
    rule.m_actions = CAlert::ActionMessage;
    CAlert* filed = cache.ApplyAlertEdit('A', &rule, true);
    ASSERT_NE(filed, nullptr);
    CAlert2Msg msg;
    msg.m_Symbol = QStringLiteral("HIGHS@IBM");
    msg.m_NewHigh = true;
    msg.m_HighPrice = 120.5;
    msg.m_LowPrice = 118;
    msg.m_Change = 1.25;
    cache.EvaluateMarketAlertRules(msg);
    CScannerTriggeredDlg* popup = CScannerTriggeredDlg::OpenPopup(filed);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetWindowText(), "HIGHS@IBM - new highs");
    EXPECT_EQ(popup->GetDlgItemText(int(IdcAlertLabel1)), "Last Price:");
    EXPECT_EQ(popup->GetDlgItemText(int(IdcAlertValue1)), "120.50");
    EXPECT_EQ(popup->GetDlgItemText(int(IdcAlertValue2)), "1.25");
    EXPECT_FALSE(popup->GetDlgItem(int(IdcAlertValue3))->IsWindowVisible());
    // The next firing renews the same popup.
    msg.m_HighPrice = 121;
    msg.m_Symbol = QStringLiteral("HIGHS@MSFT");
    cache.EvaluateMarketAlertRules(msg);
    EXPECT_EQ(CScannerTriggeredDlg::OpenPopup(filed), popup);
    EXPECT_EQ(popup->GetWindowText(), "HIGHS@MSFT - new highs");
    EXPECT_EQ(popup->GetDlgItemText(int(IdcAlertValue1)), "121.00");
#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
        for (bool chinese : {false, true}) {
            ASSERT_TRUE(LoadTestLanguage(chinese));
            popup->DestroyWindow();
            cache.EvaluateMarketAlertRules(msg);
            popup = CScannerTriggeredDlg::OpenPopup(filed);
            ASSERT_NE(popup, nullptr);
            PumpEvents(200);
            popup->GetWidget()->grab().save(QString::fromLocal8Bit(dir) +
                                            (chinese ? "/scanner-popup-chi.png" : "/scanner-popup-eng.png"));
        }
    ASSERT_TRUE(LoadTestLanguage(false));
#endif
    KeyTo(popup->GetWidget(), Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return CScannerTriggeredDlg::OpenPopup(filed) == nullptr; }, 3000));
    cache.ApplyAlertEdit('X', nullptr, false);
}

} // namespace
