// Pictures of the shared trading dialogs in English and Chinese, to look at: written by scripts/pictures
// into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/SharedPictures.h"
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

class SmallDlgPictures : public MainFramePictures {
protected:
    void Save(CWnd* wnd, const QString& name)
    {
        ASSERT_TRUE(wnd);
        PumpEvents(20);
        SavePicture(wnd->GetWidget(), name + QLatin1Char('-') + Lang());
    }
    // Grabs a modal dialog while it runs.
    void SaveModal(CDialog& dlg, const QString& name) { SaveModalPicture(dlg, name + QLatin1Char('-') + Lang()); }
};

TEST_P(SmallDlgPictures, EveryDialog)
{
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
