// Pictures of the alerts window with a rule and its log dialog, the imbalance monitor and the book of
// brokers in the unskinned build, in English and Chinese, against orvix-sim.
#include <QDir>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/cache/Alert.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "tests/windows/alerts/AlertsPictures.h"
#include "windows/alerts/BobFrame.h"
#include "windows/alerts/BobView.h"
#include "windows/alerts/ImbMonFrame.h"
#include "windows/alerts/ImbMonView.h"
#include "windows/alerts/PriceAlertsFrame.h"
#include "windows/alerts/PriceAlertsViews.h"

namespace {

// Opens the alerts window with a log dialog, the imbalance monitor and the book of brokers in the
// unskinned build and saves a picture of each, once per language. The trades go in through the
// simulator, the rules and the triggered alert straight into the cache, all before the language
// rounds, so both rounds draw on the same data. In a round each window is opened, given time to
// fill and then grabbed, and all are closed before the language changes.
class AlertsUnskinnedPictures : public AlertsPictures {};

TEST_F(AlertsUnskinnedPictures, Windows)
{
    ScopedBuild build(true);
    ASSERT_NO_FATAL_FAILURE(StartForPictures("DEMO secret12 accounts=DEMO1 bmf\n", "50"));
    // Without a simulator or a picture folder the test ends here, with no pictures and no failure.
    if (!shooting) return;
    ASSERT_TRUE(WaitFor([] { return !Global().m_resubscribePending && !Global().m_quoteConns.isEmpty(); }, 15000));
    // The cache's own triggered alerts must be in first, because the list is replaced by hand
    // further down.
    ASSERT_TRUE(WaitFor([] { return Global().GetCache().m_triggeredLoaded; }, 10000));
    // Three trades in the symbol the book is set to later, where the wait asks for at least three
    // rows.
    for (const char* t : {"bob-trade PETR4.BR 12500 38.42 8 27", "bob-trade PETR4.BR 4000 38.45 27 120",
                          "bob-trade PETR4.BR 1500000 38.40 120 8"})
        ASSERT_TRUE(broker.sim.Command(t));
    CBaseCache& cache = Global().GetCache();
    CAlert armed, disarmed;
    armed.m_id = 1;
    armed.m_enabled = true;
    armed.m_symbol = QStringLiteral("IBM");
    armed.m_value1 = 1000;
    armed.m_comment = QStringLiteral("IBM 1000");
    disarmed.m_id = 2;
    disarmed.m_symbol = QStringLiteral("MSFT");
    disarmed.m_value1 = 500;
    // Called once the fields are filled and before the cache is given the rules.
    armed.UpdateDisplayTexts();
    disarmed.UpdateDisplayTexts();
    cache.ApplyAlertEdit('A', &armed, true);
    cache.ApplyAlertEdit('A', &disarmed, true);
    // Replaces the whole list with one line carrying the armed rule's id, symbol and comment (1,
    // IBM, IBM 1000); the log pane is later expected to show exactly one item.
    cache.m_triggeredAlerts = {QStringLiteral("1,20261219093001,IBM,IBM 1000, L 1000.01")};
    const auto save = [](QWidget* w, const QString& name) {
        // Events run first so that pending layout and painting are done before the grab.
        PumpEvents(200);
        w->grab().save(QDir(PictureDir()).filePath(name));
    };
    InEachLanguage([&](bool, const QString& lang) {
        Global().OpenAlerts(false);
        auto* alerts = FirstOpenFrame<CAlertsFrame>();
        ASSERT_NE(alerts, nullptr);
        ASSERT_TRUE(WaitFor([&] { return alerts->LogView()->GetItemCount() == 1; }, 5000));
        save(alerts->GetMainWindow(), QStringLiteral("alerts-unskinned-%1.png").arg(lang));
        if (CAlertLogDlg* dlg = alerts->OpenLogDialog(*alerts->RulesView()->RuleAt(0), 0, true))
            save(dlg->GetWidget(), QStringLiteral("alertlog-unskinned-%1.png").arg(lang));

        Global().OpenImbalanceMonitor();
        auto* imb = FirstOpenFrame<CImbMonFrame>();
        ASSERT_NE(imb, nullptr);
        ASSERT_TRUE(WaitFor(
            [&] {
                // The tick is called by hand on each poll, so the rows are refreshed as the wait
                // goes on.
                imb->OnTick2s();
                return imb->View()->GetItemCount() >= 3;
            },
            20000));
        save(imb->GetMainWindow(), QStringLiteral("imbmon-unskinned-%1.png").arg(lang));

        Global().OpenBookOfBrokers();
        auto* bob = FirstOpenFrame<CBOBFrame>();
        ASSERT_NE(bob, nullptr);
        // The symbol has to be set before the wait, as the rows waited for come from the trades
        // sent in it.
        bob->View()->SetSymbol(QStringLiteral("PETR4.BR"));
        ASSERT_TRUE(WaitFor([&] { return bob->View()->Rows().Count() >= 3; }, 15000));
        save(bob->GetMainWindow(), QStringLiteral("bob-unskinned-%1.png").arg(lang));

        // The casts give the braced list a single element type. Closing here makes the next
        // language's FirstOpenFrame find newly made windows.
        for (CBaseFrame* f :
             {static_cast<CBaseFrame*>(alerts), static_cast<CBaseFrame*>(imb), static_cast<CBaseFrame*>(bob)})
            f->CloseWithoutSaving();
        PumpEvents(100);
    });
}

} // namespace
