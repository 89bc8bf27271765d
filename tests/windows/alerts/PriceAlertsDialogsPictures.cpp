// Pictures of the price alerts window's settings dialog (with its font) and of a log dialog with its
// menu, in English and Chinese, against orvix-sim.
#include <QDir>
#include <QMenu>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/Alert.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platformgui/ListCtrl.h"
#include "tests/windows/alerts/AlertsPictures.h"
#include "windows/alerts/AlertsSettingsDlg.h"
#include "windows/alerts/PriceAlertsFrame.h"
#include "windows/alerts/PriceAlertsIds.h"
#include "windows/alerts/PriceAlertsViews.h"

namespace {

class PriceAlertsDialogsPictures : public AlertsPictures {};

TEST_F(PriceAlertsDialogsPictures, SettingsAndLogDialog)
{
    ASSERT_NO_FATAL_FAILURE(StartForPictures("DEMO secret12 accounts=DEMO1\n", "0"));
    if (!shooting) return;
    // The loading of the triggered lines has to be over before the list is replaced below.
    ASSERT_TRUE(WaitFor([] { return Global().GetCache().m_triggeredLoaded; }, 10000));
    CBaseCache& cache = Global().GetCache();
    CAlert rule;
    rule.m_id = 1;
    rule.m_enabled = true;
    rule.m_symbol = QStringLiteral("IBM");
    rule.m_value1 = 1000;
    rule.m_comment = QStringLiteral("IBM 1000");
    rule.UpdateDisplayTexts();
    cache.ApplyAlertEdit('A', &rule, true);
    // Both lines begin with the rule's id, 1, which is how they come to be the two rows of its log
    // dialog.
    cache.m_triggeredAlerts = {QStringLiteral("1,20261219093001,IBM,IBM 1000, L 1000.01"),
                               QStringLiteral("1,20261219094512,IBM,IBM 1000, L 1000.25")};
    const auto save = [](QWidget* w, const QString& name) {
        // Gives layout and painting time to finish before the grab.
        PumpEvents(200);
        w->grab().save(QDir(PictureDir()).filePath(name));
    };
    ModalScript script;
    InEachLanguage([&](bool chinese, const QString& lang) {
        Global().OpenAlerts(false);
        CAlertsFrame* f = nullptr;
        for (CBaseFrame* w : Global().m_allFrames)
            if (auto* a = dynamic_cast<CAlertsFrame*>(w)) f = a;
        ASSERT_NE(f, nullptr);
        // Queued before the command is sent, because the settings dialog is modal and the send
        // returns only once it has ended.
        script.Then([&](const Modal& m) {
            save(m.widget, QStringLiteral("price-alerts-settings-%1.png").arg(lang));
            // Cancel keeps the settings as they were for the next language.
            m.End(IDCANCEL);
        });
        f->SendMessage(WM_COMMAND, PriceAlertsIds::IdcPaSettings, 0);
        CAlertLogDlg* dlg = f->OpenLogDialog(*f->RulesView()->RuleAt(0), 0, true);
        ASSERT_NE(dlg, nullptr);
        // The rows reach the list some time after the dialog opens, so a picture taken at once
        // could show it empty.
        ASSERT_TRUE(WaitFor([&] { return dlg->List()->GetItemCount() == 2; }, 5000));
        save(dlg->GetWidget(), QStringLiteral("price-alerts-logdlg-%1.png").arg(lang));
        // its menu, as the right button on the list opens it
        OnNextPopupMenu([&](QMenu* menu) {
            save(menu, QStringLiteral("price-alerts-logdlg-menu-%1.png").arg(lang));
            menu->close();
        });
        // The click is sent as the list's own notification, so no mouse is needed; the handler for
        // the next popup menu has to be in place by then.
        NMLISTVIEW nm{};
        nm.hdr.hwndFrom = dlg->List()->GetSafeHwnd();
        nm.hdr.idFrom = PriceAlertsIds::IdcPaLogList;
        nm.hdr.code = NM_RCLICK;
        nm.ptAction = QPoint(20, 20);
        dlg->SendMessage(WM_NOTIFY, PriceAlertsIds::IdcPaLogList, LPARAM(&nm));
        // An open log dialog is kept in the section by a save and would come back in the next
        // language's window.
        f->CloseWithoutSaving();
        PumpEvents(100);
    });
}

} // namespace
