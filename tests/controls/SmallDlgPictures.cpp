// Pictures of the shared trading dialogs in English and Chinese, to look at: written by scripts/pictures
// into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "controls/AddToGroupDlg.h"
#include "controls/AlertTriggeredDlg.h"
#include "controls/CancelDialog.h"
#include "controls/KeypadDlg.h"
#include "controls/NumpadDlg.h"
#include "controls/SymLookupDlg.h"
#include "core/cache/Alert.h"
#include "core/cache/QuoteInfo.h"
#include "platform/ResourceIds.h"

namespace {

class SmallDlgPictures : public MainFrameTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        chinese = GetParam();
        MainFrameTest::SetUp();
    }
    void Save(CWnd* wnd, const QString& name)
    {
        const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
        ASSERT_TRUE(wnd && wnd->GetWidget());
        PumpEvents(20);
        const QString lang = chinese ? QStringLiteral("chi") : QStringLiteral("eng");
        EXPECT_TRUE(wnd->GetWidget()->grab().save(dir + QLatin1Char('/') + name + QLatin1Char('-') + lang +
                                                  QStringLiteral(".png")));
    }
    // Grabs a modal dialog while it runs.
    void SaveModal(CDialog& dlg, const QString& name)
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            Save(m.wnd, name);
            m.End(IDCANCEL);
        });
        dlg.DoModal();
    }
};

TEST_P(SmallDlgPictures, EveryDialog)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);

    auto* lookup = new CSymLookupDlg(frame);
    ASSERT_TRUE(lookup->Create());
    lookup->ShowWindow(SW_SHOW);
    lookup->TakeReply({{"ABM", "Abington Mills Inc"}, {"AB", "Abernathy Brothers Capital"}});
    Save(lookup, QStringLiteral("symbol-lookup"));
    lookup->DestroyWindow();

    CAddToGroupDlg group(QStringLiteral("3 7 "), frame);
    SaveModal(group, QStringLiteral("add-to-group"));

    CCancelDialog wait(frame);
    ASSERT_TRUE(wait.Create());
    Save(&wait, QStringLiteral("please-wait"));
    wait.DestroyWindow();

    CAlert alert;
    alert.m_id = 77;
    alert.m_symbol = QStringLiteral("IBM");
    alert.m_join = 1;
    alert.m_source2 = CAlert::SourceAsk;
    CQuoteInfo quote;
    quote.m_Symbol = QStringLiteral("IBM");
    quote.m_LastPrice = 131.25;
    quote.m_AskPrice = 131.27;
    quote.m_ClosePrice = 130;
    CAlertTriggeredDlg::ShowFiring(alert, &quote, nullptr, 0);
    Save(CAlertTriggeredDlg::OpenPopup(&alert), QStringLiteral("alert-popup"));
    CAlertTriggeredDlg::OpenPopup(&alert)->DestroyWindow();

    CNumpadDlg numpad(100, 100, 150, 120, false, frame);
    SaveModal(numpad, QStringLiteral("number-pad"));
    CKeypadDlg keypad(100, 100, 150, 120, frame);
    SaveModal(keypad, QStringLiteral("keypad"));
}

INSTANTIATE_TEST_SUITE_P(Languages, SmallDlgPictures, testing::Values(false, true), LanguageCase);

} // namespace
