// The alert windows and the book of brokers keep their colours and fonts under each build's own keys
// ("SkinBack1" in the standard build, "Back1" in the unskinned build), each with its build's defaults:
// neither build reads the other's keys, and a save writes only the saving build's.
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/SharedDialogsSetup.h"
#include "core/cache/Alert.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platformgui/HeaderCtrl.h"
#include "windows/alerts/AlertsFamily.h"
#include "windows/alerts/BobFrame.h"
#include "windows/alerts/BobView.h"
#include "windows/alerts/ImbMonFrame.h"
#include "windows/alerts/ImbMonView.h"
#include "windows/alerts/PriceAlertsFrame.h"
#include "windows/alerts/PriceAlertsViews.h"

namespace {

// Seeds a window's settings section with keys of the other build's form, has the window load and
// save it, then checks that the section holds the running build's keys at their defaults with the
// other build's left alone. One test does this for five windows, pairing a table of expected keys
// with a table of load and save calls, once per build in a single application session. Both rounds
// use the same desktop file, so a section is emptied before it is seeded. The other test loads an
// imbalance monitor view, with no application started, from a file in its own folder.
class AlertsBuildKeys : public SimAppTest {};

// The defaults are compared as the exact text a save writes, so separators count: "24 24 24" and
// "24,24,24" are different results.
struct CKeyCase {
    const char* key; // the unskinned build's name; the standard build's is "Skin" + key
    const char* standardDefault;
    const char* unskinnedDefault;
};

struct CWindowCase {
    const char* name;
    const char* section;
    // Checked after one load and one save, so a key listed here has to be one the window writes
    // even when it read nothing for it.
    std::vector<CKeyCase> keys;
};

TEST_F(AlertsBuildKeys, EachWindowReadsAndWritesItsBuildsKeysWithItsDefaults)
{
    RegisterAlertsFamily(app);
    InstallSharedDialogs();
    ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", {"--quote-rate", "0"}));
    if (IsSkipped()) return;
    const QString file = SettingsFiles().m_desktopFile;

    // The order matters: entry w here is driven by entry w of io below, so a window added to one
    // table needs its partner at the same place in the other.
    const std::vector<CWindowCase> windows = {
        {"book of brokers",
         "BookOfBrokers-7",
         {{"BackColor", "24 24 24", "0 0 0"}, {"TextColor", "230 230 230", "255 255 255"}}},
        {"imbalance monitor",
         "ImbalanceMonitor-7",
         {{"Back1", "12 12 12", "0 0 0"},
          {"Back2", "24 24 24", "24 24 24"},
          {"Text", "230 230 230", "255 255 255"},
          {"BuyBack1", "0 0 128", "0 0 128"},
          {"BuyText", "230 230 230", "255 255 255"},
          {"SellBack1", "128 0 0", "128 0 0"},
          {"SellText", "230 230 230", "255 255 255"},
          {"GridColor", "45 45 45", "48 48 48"},
          {"GridLines", "1", "1"}}},
        {"alert list",
         "Alerts-7",
         {{"Theme", "100", "7"},
          {"AlertsBack", "12 12 12", "255 255 255"},
          {"AlertsBackTwo", "24 24 24", "224 224 224"},
          {"AlertsText", "230 230 230", "0 0 0"},
          {"AlertsGrid", "45 45 45", "192 192 192"},
          {"GridLines", "1", "1"}}},
        {"alert log pane", "Alerts-8", {{"LogBack", "24 24 24", "255 255 224"}, {"LogText", "230 230 230", "0 0 0"}}},
        {"alert log dialog", "AlertLog-7", {{"Colors", "24,24,24,230,230,230", "255,255,224,0,0,0"}}},
    };

    // Lives outside the build loop because both rounds open their log dialog on it and later look
    // that dialog up by it.
    CAlert rule;
    rule.m_id = 77;
    rule.m_enabled = true;
    rule.m_symbol = QStringLiteral("IBM");
    rule.UpdateDisplayTexts();
    for (bool unskinned : {false, true}) {
        SCOPED_TRACE(unskinned ? "unskinned" : "standard");
        // Set before the windows open and held until they are closed at the end of the round, so
        // they are created, loaded and saved under one build.
        ScopedBuild build(unskinned);
        Global().OpenBookOfBrokers();
        Global().OpenImbalanceMonitor();
        Global().OpenAlerts(false);
        auto* bob = FirstOpenFrame<CBOBFrame>();
        auto* imb = FirstOpenFrame<CImbMonFrame>();
        auto* alerts = FirstOpenFrame<CAlertsFrame>();
        ASSERT_TRUE(bob && imb && alerts);
        // In each pair the first call loads and the second saves. The alert log dialog differs:
        // its first call opens the dialog and saves it straight away under its fixed section name,
        // and its second does nothing.
        const std::vector<std::pair<std::function<void(const QString&)>, std::function<void(const QString&)>>> io = {
            {[&](const QString& s) { bob->View()->LoadSettings(s, file); },
             [&](const QString& s) { bob->View()->SaveSettings(s, file); }},
            {[&](const QString& s) { imb->View()->LoadSettings(s, file); },
             [&](const QString& s) { imb->View()->SaveSettings(s, file); }},
            {[&](const QString& s) { alerts->RulesView()->LoadSettings(s, file); },
             [&](const QString& s) { alerts->RulesView()->SaveSettings(s, file); }},
            {[&](const QString& s) { alerts->LogView()->LoadSettings(s, file); },
             [&](const QString& s) { alerts->LogView()->SaveSettings(s, file); }},
            {[&](const QString&) {
                 CAlertLogDlg* dlg = alerts->OpenLogDialog(rule, 7, false);
                 // A failed assertion here leaves only the lambda, not the test; the key checks
                 // that follow would then fail for this section as well.
                 ASSERT_NE(dlg, nullptr);
                 dlg->SaveSettings(QStringLiteral("AlertLog-7"), file);
             },
             [](const QString&) {}},
        };
        for (size_t w = 0; w < windows.size(); ++w) {
            const CWindowCase& c = windows[w];
            SCOPED_TRACE(c.name);
            const QString section = QString::fromLatin1(c.section);
            // Without this the second round would find the keys the first one saved, and a default
            // could not be told from a stored value.
            Ini::DeleteSection(section, file);
            // the other build's form of every key, and a font in it
            for (const CKeyCase& k : c.keys) {
                // In the standard build Back1 is seeded as "Back1", in the unskinned build as
                // "SkinBack1". The value 9 equals none of the defaults, so a load that took it
                // would show up under the build's own key after the save.
                const QString other = unskinned ? QStringLiteral("Skin") + QLatin1String(k.key) : QLatin1String(k.key);
                Ini::WriteString(section, other, QStringLiteral("9"), file);
            }
            Ini::WriteString(section, unskinned ? QStringLiteral("SkinFont") : QStringLiteral("Font"),
                             QStringLiteral("DejaVu Serif,15,1,0,0,0,0,0,0,1,3,2,1,34"), file);
            // Load comes before save, so what is written shows what the load made of a section
            // holding only the other build's keys.
            io[w].first(section);
            io[w].second(section);
            for (const CKeyCase& k : c.keys) {
                SCOPED_TRACE(k.key);
                const QString own = unskinned ? QLatin1String(k.key) : QStringLiteral("Skin") + QLatin1String(k.key);
                const QString other = unskinned ? QStringLiteral("Skin") + QLatin1String(k.key) : QLatin1String(k.key);
                // A key that was never written reads as the empty string given as fallback, which
                // matches no default, so a missed write fails here too.
                EXPECT_EQ(Ini::ReadString(section, own, QString(), file),
                          QLatin1String(unskinned ? k.unskinnedDefault : k.standardDefault));
                EXPECT_EQ(Ini::ReadString(section, other, QString(), file), "9") << "the other build's key stays";
            }
            EXPECT_EQ(Ini::ReadString(section, unskinned ? QStringLiteral("Font") : QStringLiteral("SkinFont"),
                                      QString(), file),
                      QString())
                << "the other build's font is not taken";
        }
        // The dialog opened by the last entry of io is still open here. Its colours are compared
        // after the rule is switched off, so the dialog has to see the change made to this same
        // rule object.
        if (CAlertLogDlg* dlg = alerts->FindLogDialog(rule)) {
            // a disarmed rule's log: the build's grey
            rule.m_enabled = false;
            dlg->ApplyColours();
            EXPECT_EQ(dlg->List()->GetTextBkColor(), unskinned ? QColor(192, 192, 192) : QColor(45, 45, 45));
            EXPECT_EQ(dlg->List()->GetTextColor(), unskinned ? QColor(0, 0, 0) : QColor(128, 128, 128));
            // Armed again, since the next round opens its dialog on the same rule.
            rule.m_enabled = true;
        }

        // The imbalance monitor's and the book's headings are bold in the unskinned build only, their rows not.
        for (CJuxHeaderCtrl* header : {imb->View()->Header(), bob->View()->Grid().Header()}) {
            ASSERT_NE(header->GetHeaderView(), nullptr);
            EXPECT_EQ(header->GetHeaderView()->font().bold(), unskinned);
        }
        EXPECT_FALSE(imb->View()->GetWidget()->font().bold());

        // A font of this build's form is read back and written in it.
        const QString section = QStringLiteral("ImbalanceMonitor-7");
        // The checks above left the other build's font and this build's saved colours here;
        // clearing them makes the font written next the only thing the load can find.
        Ini::DeleteSection(section, file);
        Ini::WriteString(section, unskinned ? QStringLiteral("Font") : QStringLiteral("SkinFont"),
                         QStringLiteral("DejaVu Serif,15,1,0,0,0,0,0,0,1,3,2,1,34"), file);
        imb->View()->LoadSettings(section, file);
        EXPECT_TRUE(imb->View()->m_hasFont);
        EXPECT_EQ(imb->View()->m_font.family(), QStringLiteral("DejaVu Serif"));
        // The windows go before the next round, whose FirstOpenFrame calls must find the ones
        // opened under the other build. The pump lets the closes run while this build is still on.
        bob->CloseWithoutSaving();
        imb->CloseWithoutSaving();
        alerts->CloseWithoutSaving();
        PumpEvents(50);
    }
}

TEST(AlertsBuildKeysRead, SeparateFontKeysAreReadByTheUnskinnedBuild)
{
    ScopedBuild build(true);
    TestFolder folder;
    const QString file = folder.Path(QStringLiteral("$JuxLast.ini"));
    const QString section = QStringLiteral("ImbalanceMonitor-3");
    // The name and the size are stored apart and no combined "Font" key exists, so m_hasFont can
    // only come from this pair.
    Ini::WriteString(section, QStringLiteral("FontName"), QStringLiteral("DejaVu Sans Mono"), file);
    Ini::WriteString(section, QStringLiteral("FontSize"), QStringLiteral("12"), file);
    CImbMonView view;
    view.LoadSettings(section, file);
    ASSERT_TRUE(view.m_hasFont);
    EXPECT_EQ(view.m_font.family(), QStringLiteral("DejaVu Sans Mono"));
}

} // namespace
