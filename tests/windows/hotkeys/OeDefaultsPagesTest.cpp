// The order-entry settings pages of the order defaults: Equities, Level I OE, Level II OE,
// Futures OE and Options OE, their prefill dialogs and the tab-order dialog: what they show,
// their enable rules, their checks when left and the keys they write.
#include <QComboBox>
#include <QScopeGuard>
#include <initializer_list>
#include <map>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/ScopedLocale.h"
#include "common/SharedPictures.h"
#include "common/TestWait.h"
#include "controls/PriceSpinCombo.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/DragCheckListBox.h"
#include "windows/hotkeys/FoePg.h"
#include "windows/hotkeys/GenOesPage.h"
#include "windows/hotkeys/LevelOnePg.h"
#include "windows/hotkeys/LevelTwoPg.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/OptionsOePg.h"
#include "windows/hotkeys/PrefillActionsDlg.h"
#include "windows/hotkeys/TabOrderDlg.h"
#include "tests/windows/BoxAnswer.h"

namespace {
// Shared ground for the page tests. Each follows the same path: LoadUserSettings fills the
// settings, LoadFrom copies them into a page, Create builds its controls, OnKillActive checks and
// reads the controls, and SaveTo puts the result into the settings and the desktop file. The
// helpers then read that file back. The order matters: a setting changed by a test must be set
// before LoadFrom, and a control can be touched only after Create.
class OePageTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the paths below are taken from its folder.
        MainFrameTest::SetUp();
        // Set before a page exists, since the pages take their enable states and stop lists from
        // these flags. A test that needs another station overwrites them before it creates its
        // page.
        Global().m_stationCfg.m_features[0] = 0x100 | (1u << 16); // server-held stops, trailing stops
        Global().m_loginReplyFlags = 0x1;                          // the server keeps stops
        settings.m_globalIni = folder->Path(QStringLiteral("$JuxGlobal.ini"));
        settings.m_valuesIni = folder->Path(QStringLiteral("$JuxValues.ini"));
        settings.m_defIni = folder->Path(QStringLiteral("$JuxDef.ini"));
    }
    void TearDown() override
    {
        // The routes editor is a static hook, and the Level II test installs a lambda that holds
        // references to its own locals. Left in place, it would outlive them and reach the next
        // test.
        OePage::SetRoutesEditor({});
        // Global() is shared by all tests in the process, so the flags go back to zero here and do
        // not leak into tests of other fixtures.
        Global().m_stationCfg.m_features[0] = 0;
        Global().m_loginReplyFlags = 0;
        MainFrameTest::TearDown();
    }
    // The keys of a section of the desktop file, in file order, and their values.
    static Ini::KeyValues Section(const char* name)
    {
        // The section is read from the file on each call, so a test sees what was really written
        // and not what the settings object holds in memory.
        return Ini::ReadSection(QLatin1String(name), Global().m_desktopFile);
    }
    static void ClearSection(const char* name)
    {
        // A null key removes the whole section, as in the Windows profile functions, so the next
        // SaveTo starts from an empty one.
        Ini::WriteString(QLatin1String(name), QString(), QString(), Global().m_desktopFile);
    }
    // Keeps the order of the file, so comparing the result with a list checks the order of writing
    // as well as which keys are there.
    static QStringList Keys(const char* name)
    {
        QStringList keys;
        for (const auto& [key, value] : Section(name))
            keys << key;
        return keys;
    }
    // Gives a marker text for a key that is not there, so that a missing key can be told from one
    // written with an empty value. The key is compared with regard to case.
    static QString Value(const char* section, const char* key)
    {
        for (const auto& [k, v] : Section(section))
            if (k == QLatin1String(key)) return v;
        return QStringLiteral("<missing>");
    }
    // Each key of the section with the value the page should have written.
    static void ExpectSection(const char* section, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        // Looks only at the keys passed in; others in the section are ignored. A mismatch does not
        // end the loop, so one run reports every wrong key.
        for (const auto& [key, value] : values)
            EXPECT_EQ(Value(section, key), QLatin1String(value)) << section << '/' << key;
    }
    // The id must be that of a combo box on a page already created, since callers use the returned
    // pointer straight away.
    static CComboBox* Combo(CWnd& page, int id) { return page.GetDlgItemAs<CComboBox>(id); }
    // Goes through the button itself, so the page's own reaction runs. Tests rely on this having
    // finished on return: they read Enabled right after a click without pumping events.
    static void Click(CWnd& page, int id) { page.GetDlgItemAs<CButton>(id)->Click(); }
    static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled(); }
    // Leaves the page expecting a refusal with that text.
    void ExpectRefusal(CPropertyPage& page, const QString& text)
    {
        // The answer has to be queued before OnKillActive, because the warning is modal and the
        // call returns only once it is closed. If no warning comes up, the text stays empty and
        // the comparison fails.
        QString shown;
        script.ThenAnswer(shown, IDOK);
        EXPECT_FALSE(page.OnKillActive());
        EXPECT_EQ(shown, text);
    }

    // Queue of answers to modal windows, used up in the order they open. A step must be queued
    // before the call that opens its window.
    ModalScript script;
};

// ---- Equities

TEST_F(OePageTest, EquitiesWritesItsKeysInOrder)
{
    settings.LoadUserSettings();
    CGenOesPage page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CGenOesPage::TemplateId, frame));
    // The defaults: 1000 shares to open and to close, "Qty if increasing pos".
    EXPECT_EQ(page.GetDlgItemText(CGenOesPage::IdQtyToClose), QStringLiteral("1000"));
    // Entry 1 is "shares". The default is stored as -1000: the minus sign means shares, and the
    // field shows the number without it.
    EXPECT_EQ(Combo(page, CGenOesPage::IdCloseUnit)->GetCurSel(), 1);
    EXPECT_EQ(Combo(page, CGenOesPage::IdQtyToInc)->GetWindowText(), QStringLiteral("1000"));
    EXPECT_EQ(page.GetDlgItemText(CGenOesPage::IdBuyPrice), QStringLiteral("(Ask)"));
    EXPECT_EQ(page.GetDlgItemText(CGenOesPage::IdBuyPricePre), QStringLiteral("(Ask)"));
    ASSERT_TRUE(page.OnKillActive());
    ClearSection("OES-General"); // the loader may have written some of them already
    page.SaveTo(settings);
    // The complete list is compared, so a key that is added, dropped or moved fails here even when
    // all the values are right.
    EXPECT_EQ(Keys("OES-General"),
              (QStringList{"QtyToClose", "QtyToInc",  "QtyIsClose", "QtyToOpen",   "Propagate",   "BuyStp",
                           "SellStp",    "BuyStpPre", "SellStpPre", "PriceAsNum",  "PriceDef",    "AcctByPos",
                           "TakeJoin",   "QtyPerSym", "FlatPrice",  "BuyInc",      "SellInc",     "BuyIncPre",
                           "SellIncPre", "BuyPrice",  "SellPrice",  "BuyPricePre", "SellPricePre"}));
    EXPECT_EQ(Keys("OES-Misc"), (QStringList{"AutoTstp", "TrailAmt", "TrailInc", "DefLocateBroker"}));
    ExpectSection("OES-General", {{"QtyToClose", "-1000"}, {"AcctByPos", "-1"}, {"BuyPrice", "(Ask)"}});
    EXPECT_EQ(Value("OES-Misc", "TrailInc"), QStringLiteral("0.25"));
    // An empty result shows that the key was written with no value; had it not been written, Value
    // would give "<missing>".
    EXPECT_EQ(Value("OES-Misc", "DefLocateBroker"), QString());
    // Nothing changed: the defaults the sheet compares are equal.
    EXPECT_TRUE(CSettingsStore::BuildPropagationMask(page.Snapshot(), page.Current(), false).isEmpty());
}

// "Prefill quantity based on symbol" turns the cache's record of the last quantity per symbol on and off.
TEST_F(OePageTest, EquitiesPerSymbolQuantityReachesTheCache)
{
    // On comes first so that the second pass loads a stored 1 and the check after loading sees the
    // loader pass it to the cache. Saving 0 then has something to turn off.
    for (const bool on : {true, false}) {
        settings.LoadUserSettings();
        EXPECT_EQ(Global().GetCache().m_fileOptions.lastOrderQty, settings.m_QtyPerSym) << "as loaded";
        CGenOesPage page;
        page.LoadFrom(settings);
        ASSERT_TRUE(page.Create(CGenOesPage::TemplateId, frame));
        page.CheckDlgButton(CGenOesPage::IdQtyPerSym, on ? BST_CHECKED : BST_UNCHECKED);
        ASSERT_TRUE(page.OnKillActive());
        page.SaveTo(settings);
        EXPECT_EQ(settings.m_QtyPerSym, on);
        // Saving has to reach the running cache as well as the file, or the change would count
        // only after the next load.
        EXPECT_EQ(Global().GetCache().m_fileOptions.lastOrderQty, on);
        EXPECT_EQ(Value("OES-General", "QtyPerSym"), on ? QStringLiteral("1") : QStringLiteral("0"));
        // The window goes before the next pass creates the same page on the same frame.
        page.DestroyWindow();
    }
    // The cache belongs to Global() and lives longer than the test, so the option is put back even
    // though the last pass already turned it off.
    Global().GetCache().m_fileOptions.lastOrderQty = false;
}

// One stored number holds both the quantity and its unit: negative for shares, positive for a
// percentage. So -500 shows as "500" with "shares" and 50 as "50" with "%", and saving must bring
// back the same signed number.
TEST_F(OePageTest, EquitiesClosingQuantityAndItsUnit)
{
    const struct {
        int stored;
        const char* shown;
        int unit; // 0 "%", 1 "shares"
    } cases[] = {{-500, "500", 1}, {50, "50", 0}, {0, "0", 1}};
    for (const auto& c : cases) {
        settings.LoadUserSettings();
        settings.m_QtyToClose = c.stored;
        settings.m_QtyIsClose = true;
        CGenOesPage page;
        page.LoadFrom(settings);
        ASSERT_TRUE(page.Create(CGenOesPage::TemplateId, frame));
        EXPECT_EQ(page.GetDlgItemText(CGenOesPage::IdQtyToClose), QLatin1String(c.shown));
        EXPECT_EQ(Combo(page, CGenOesPage::IdCloseUnit)->GetCurSel(), c.unit);
        EXPECT_EQ(Combo(page, CGenOesPage::IdQtyIsClose)->GetCurSel(), 1);
        // Zero can be shown but not saved. It counts as shares, so the refusal is the "greater
        // than zero" one and not the message about 1 to 100 percent.
        if (c.stored != 0) {
            ASSERT_TRUE(page.OnKillActive());
            page.SaveTo(settings);
            EXPECT_EQ(settings.m_QtyToClose, c.stored);
            EXPECT_EQ(Value("OES-General", "QtyToClose"), QString::number(c.stored));
            EXPECT_EQ(Value("OES-General", "QtyIsClose"), QStringLiteral("1"));
        } else {
            ExpectRefusal(page, QStringLiteral("Default quantity to close position must be greater than zero."));
        }
        page.DestroyWindow();
    }
}

// Covers the values the page derives by itself: "Balance" as a quantity, pre-market prices left
// empty, and stops that do not go with the price chosen.
TEST_F(OePageTest, EquitiesBalancePreMarketAndStops)
{
    settings.LoadUserSettings();
    settings.m_BuyPrice = QStringLiteral("(Bid)");
    // Base and increment are stored apart and shown as one text: "(Bid)" and 0.02 become "(Bid) +
    // .02", without the leading zero. Saving splits them again.
    settings.m_BuyInc = 0.02;
    settings.m_BuyStp = 2;
    // The pre-market list does not offer this base, so the field comes up empty and counts as not
    // filled in when the page is left.
    settings.m_SellPricePre = QStringLiteral("(Last)"); // no pre-market base
    CGenOesPage page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CGenOesPage::TemplateId, frame));
    EXPECT_EQ(page.GetDlgItemText(CGenOesPage::IdBuyPrice), QStringLiteral("(Bid) + .02"));
    // The stored stop is the index in this list, so the 2 set above selects "S-STP".
    EXPECT_EQ(Combo(page, CGenOesPage::IdBuyStp)->GetLBText(2), QStringLiteral("S-STP"));
    EXPECT_EQ(page.GetDlgItemText(CGenOesPage::IdSellPricePre), QString());
    Combo(page, CGenOesPage::IdQtyToInc)->SetWindowText(QStringLiteral("Balance"));
    // An empty pre-market price takes over the regular one on leaving, with its increment and
    // stop. The buy side therefore ends as "(Bid)", 0.02 and 2, and the empty sell side as "12.5".
    page.SetDlgItemText(CGenOesPage::IdBuyPricePre, QString());
    // A plain number has no stop.
    page.SetDlgItemText(CGenOesPage::IdSellPrice, QStringLiteral("12.5"));
    // Enable states that depend on the price text are renewed in the idle pass. Calling it
    // directly avoids waiting for one.
    page.OnIdleRefresh();
    EXPECT_FALSE(Enabled(page, CGenOesPage::IdSellStp));
    EXPECT_TRUE(Enabled(page, CGenOesPage::IdBuyStp));
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    // "Balance" is written as -1. The sell price 12.5 is a plain number, so its stop becomes -1
    // too, which is how having no stop is stored.
    ExpectSection("OES-General", {{"QtyToInc", "-1"},
                                  {"BuyPricePre", "(Bid)"},
                                  {"BuyIncPre", "0.02"},
                                  {"BuyStpPre", "2"},
                                  {"SellPricePre", "12.5"},
                                  {"SellStp", "-1"}});
    // Changed: the increasing quantity, the sell price, both pre-market prices.
    const QString mask = CSettingsStore::BuildPropagationMask(page.Snapshot(), page.Current(), false);
    // One bit for each changed setting, given as decimal text: 4 + 64 + 32768 + 65536 = 98372. The
    // snapshot still holds the values from loading after SaveTo, which is why the mask can be
    // taken here.
    EXPECT_EQ(mask, QString::number(0x4 | 0x40 | 0x8000 | 0x10000));

    // Without "Price" every combo and stop list is disabled and the stops are written -1.
    page.DestroyWindow();
    CGenOesPage off;
    // Loads what the first page has just saved, so the buy stops start at 2 and the -1 expected
    // below is a real change.
    off.LoadFrom(settings);
    ASSERT_TRUE(off.Create(CGenOesPage::TemplateId, frame));
    // The box is on as loaded, so this one click turns it off.
    Click(off, CGenOesPage::IdPriceDef);
    EXPECT_FALSE(Enabled(off, CGenOesPage::IdBuyPrice));
    EXPECT_FALSE(Enabled(off, CGenOesPage::IdBuyStp));
    EXPECT_FALSE(Enabled(off, CGenOesPage::IdPriceAsNum));
    ASSERT_TRUE(off.OnKillActive());
    off.SaveTo(settings);
    for (const char* key : {"BuyStp", "SellStp", "BuyStpPre", "SellStpPre"})
        EXPECT_EQ(Value("OES-General", key), QStringLiteral("-1")) << key;
    EXPECT_EQ(Value("OES-General", "PriceDef"), QStringLiteral("0"));
}

// The price field's own notifications, typed, chosen or stepped, keep its stop list in step.
TEST_F(OePageTest, EquitiesPriceFieldTellsThePageOfEveryChange)
{
    settings.LoadUserSettings();
    // The price fields are enabled only while this is on, and the test needs them live.
    settings.m_PriceDef = true;
    CGenOesPage page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CGenOesPage::TemplateId, frame));
    // The field is made of an edit and a combo box. The test drives each part directly, to cover
    // all three ways a price can change.
    auto* price = page.GetDlgItemAs<CPriceSpinCombo>(CGenOesPage::IdBuyPrice);
    ASSERT_NE(price, nullptr);
    // Typing a plain number has to disable the stop list, since a stop goes only with a base such
    // as "(Ask)".
    price->GetEdit().SetWindowText(QStringLiteral("12.5"));
    // The stop list follows on the page's next idle pass, which a loaded machine may delay.
    EXPECT_TRUE(WaitFor([&] { return !Enabled(page, CGenOesPage::IdBuyStp); }, 2000));
    // Chosen through the Qt combo box so that its change signal fires as it does for a user. With
    // a base price back, the stop list must be enabled again.
    price->GetCombo().GetComboBox()->setCurrentIndex(price->GetCombo().FindStringExact(-1, QStringLiteral("(Ask)")));
    EXPECT_TRUE(WaitFor([&] { return Enabled(page, CGenOesPage::IdBuyStp); }, 2000));
    price->SetWindowText(QStringLiteral("12.5"));
    PumpEvents(10);
    price->GetEdit().SetFocus();
    // One step up adds a cent, 12.50 to 12.51. The price is still a plain number, so the stop list
    // must be disabled afterwards.
    KeyTo(price->GetEdit().GetLineEdit(), Qt::Key_Up);
    PumpEvents(10);
    EXPECT_EQ(page.GetDlgItemText(CGenOesPage::IdBuyPrice), QStringLiteral("12.51"));
    EXPECT_TRUE(WaitFor([&] { return !Enabled(page, CGenOesPage::IdBuyStp); }, 2000));
}

// Moves the stop from 1 to 2 and touches nothing else, so the mask must be that single bit. An
// extra bit would mean that leaving the page alters a field the user left alone.
TEST_F(OePageTest, EquitiesChangingOnlyTheBuyStopSetsBit32)
{
    settings.LoadUserSettings();
    settings.m_BuyStp = 1;
    CGenOesPage page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CGenOesPage::TemplateId, frame));
    Combo(page, CGenOesPage::IdBuyStp)->SetCurSel(2);
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(CSettingsStore::BuildPropagationMask(page.Snapshot(), page.Current(), true), QStringLiteral("32"));
}

// Each case spoils one field, expects the warning for it and then mends it, so the next case gets
// past that check to its own. The mended values are also the ones compared at the end, so changing
// one means changing the matching expectation.
TEST_F(OePageTest, EquitiesChecksWhenLeaving)
{
    settings.LoadUserSettings();
    CGenOesPage page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CGenOesPage::TemplateId, frame));
    // The order counts: the case for the closing unit mends it to "%", and only then is 101 out of
    // range in the next case, since 101 shares would be accepted.
    const struct {
        std::function<void()> spoil;
        std::function<void()> mend;
        const char* message;
    } cases[] = {
        {[&] { page.SetDlgItemText(CGenOesPage::IdQtyToOpen, QStringLiteral("0")); },
         [&] { page.SetDlgItemText(CGenOesPage::IdQtyToOpen, QStringLiteral("200")); },
         "Default quantity to open position must be greater than zero."},
        {[&] { Combo(page, CGenOesPage::IdCloseUnit)->SetCurSel(-1); },
         [&] { Combo(page, CGenOesPage::IdCloseUnit)->SetCurSel(0); }, "Please select a 'Qty if Closing' type."},
        {[&] { page.SetDlgItemText(CGenOesPage::IdQtyToClose, QStringLiteral("101")); },
         [&] { page.SetDlgItemText(CGenOesPage::IdQtyToClose, QStringLiteral("50")); },
         "Default percent quantity to close position must be between 1 and 100."},
        {[&] { Combo(page, CGenOesPage::IdQtyToInc)->SetWindowText(QStringLiteral("0")); },
         [&] { Combo(page, CGenOesPage::IdQtyToInc)->SetWindowText(QStringLiteral("300")); },
         "Default quantity to increase position must be greater than zero."},
        {[&] { Combo(page, CGenOesPage::IdQtyIsClose)->SetCurSel(-1); },
         [&] { Combo(page, CGenOesPage::IdQtyIsClose)->SetCurSel(1); },
         "Please select a default quantity if not flat."},
        {[&] { Combo(page, CGenOesPage::IdFlatPrice)->SetCurSel(-1); },
         [&] { Combo(page, CGenOesPage::IdFlatPrice)->SetCurSel(1); },
         "Please select a default position to open into."},
        {[&] { page.SetDlgItemText(CGenOesPage::IdBuyPrice, QStringLiteral("  ")); },
         [&] { page.SetDlgItemText(CGenOesPage::IdBuyPrice, QStringLiteral("(Last)")); },
         "Please select a default Buy price."},
        {[&] { page.SetDlgItemText(CGenOesPage::IdSellPrice, QString()); },
         [&] { page.SetDlgItemText(CGenOesPage::IdSellPrice, QStringLiteral("(Bid) - .01")); },
         "Please select a default Sell price."},
        {[&] {
             // The box is set before the rule is cleared, so the page is left with the option on
             // and no rule chosen, the state that must be refused.
             page.CheckDlgButton(CGenOesPage::IdAcctByPos, 1);
             Combo(page, CGenOesPage::IdAcctRule)->SetCurSel(-1);
         },
         [&] { Combo(page, CGenOesPage::IdAcctRule)->SetCurSel(1); },
         "Please select a 'Prefill account based on' type."},
        {[&] { page.SetDlgItemText(CGenOesPage::IdTrailAmt, QStringLiteral("0")); },
         [&] { page.SetDlgItemText(CGenOesPage::IdTrailAmt, QStringLiteral("0.5")); },
         "Trail amount must be greater than zero."},
        {[&] { page.SetDlgItemText(CGenOesPage::IdTrailInc, QStringLiteral("-0.1")); },
         [&] { page.SetDlgItemText(CGenOesPage::IdTrailInc, QStringLiteral("0")); },
         "Trail increment cannot be negative."},
    };
    for (const auto& c : cases) {
        c.spoil();
        ExpectRefusal(page, QLatin1String(c.message));
        c.mend();
    }
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    EXPECT_EQ(settings.m_QtyToOpen, 200);
    EXPECT_EQ(settings.m_QtyToClose, 50); // a percentage
    EXPECT_EQ(settings.m_QtyToInc, 300);
    EXPECT_TRUE(settings.m_QtyIsClose);
    EXPECT_EQ(settings.m_FlatPrice, QStringLiteral("Short"));
    // The index of the rule is stored while the box is checked. With the box off, as in the
    // defaults, the same setting is -1.
    EXPECT_EQ(settings.m_AcctByPos, 1);
    // "(Bid) - .01" is split on leaving into the base and a signed increment, so the minus sign
    // must end up in the number.
    EXPECT_EQ(settings.m_SellPrice, QStringLiteral("(Bid)"));
    EXPECT_DOUBLE_EQ(settings.m_SellInc, -0.01);
    EXPECT_DOUBLE_EQ(settings.m_TrailAmt, 0.5);
}

// The trailing amount and increment are decimal edits of six decimals.
TEST_F(OePageTest, EquitiesTrailingEditsTakeSixDecimals)
{
    settings.LoadUserSettings();
    CGenOesPage page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CGenOesPage::TemplateId, frame));
    for (int id : {int(CGenOesPage::IdTrailAmt), int(CGenOesPage::IdTrailInc)}) {
        auto* edit = page.GetDlgItemAs<CDoubleEdit>(id);
        ASSERT_NE(edit, nullptr) << id;
        // Asks the validator directly instead of sending keys, so the result does not depend on
        // focus or on how the edit handles a refused character.
        const QValidator* validator = edit->GetLineEdit()->validator();
        ASSERT_NE(validator, nullptr);
        // Six decimals pass and seven do not. A negative number passes here too: the edit takes
        // the sign, and the page refuses it on leaving.
        const struct {
            const char* typed;
            bool taken;
        } cases[] = {{"0.123456", true}, {"0.1234567", false}, {"abc", false}, {"-0.5", true}};
        for (const auto& c : cases) {
            // validate takes its text and position by reference and may change them, so each case
            // gets its own copies.
            QString text = QLatin1String(c.typed);
            int at = 0;
            // Only Acceptable counts as taken; a text that is merely on the way to a valid number
            // counts as refused.
            EXPECT_EQ(validator->validate(text, at) == QValidator::Acceptable, c.taken) << id << " " << c.typed;
        }
    }
    EXPECT_EQ(page.GetDlgItemText(CGenOesPage::IdTrailInc), QStringLiteral("0.25"));
}

// Without the station's feature bits the trailing controls are disabled. What they contain must
// then neither block leaving the page nor replace the stored amount.
TEST_F(OePageTest, EquitiesTrailingStopsFollowTheStation)
{
    // Cleared before loading and creating, so the page is built for a station without these
    // features.
    Global().m_stationCfg.m_features[0] = 0;
    settings.LoadUserSettings();
    settings.m_TrailAmt = 2;
    CGenOesPage page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CGenOesPage::TemplateId, frame));
    EXPECT_FALSE(Enabled(page, CGenOesPage::IdTrailAmt));
    EXPECT_FALSE(Enabled(page, CGenOesPage::IdAutoTstp));
    page.SetDlgItemText(CGenOesPage::IdTrailAmt, QStringLiteral("0")); // not checked while disabled
    ASSERT_TRUE(page.OnKillActive());
    // The 0 put into the disabled field is not read back: the amount stays at the 2 that was
    // loaded.
    EXPECT_DOUBLE_EQ(page.m_dTrailAmt, 2);
    // Checking "Prefill account based on" without a rule takes "Activity".
    Click(page, CGenOesPage::IdAcctByPos);
    EXPECT_EQ(Combo(page, CGenOesPage::IdAcctRule)->GetCurSel(), 0);
    EXPECT_TRUE(Enabled(page, CGenOesPage::IdAcctRule));
}

// "S-STP" is offered when the login reply says the server keeps stops, whatever the station's
// own bits; "STP" unless the account is a Lite one.
TEST_F(OePageTest, StopListsFollowTheLoginReply)
{
    // The row with login flag 0x2 shows that the bit 0x1 decides and not just a value other than
    // zero. The row with 0 and 0x100 shows that the station's bit alone is not enough.
    const struct {
        qint32 loginFlags;
        quint32 features;
        QStringList expected;
    } cases[] = {
        {0x1, 0, {QString(), QStringLiteral("STP"), QStringLiteral("S-STP")}},
        {0x1, 0x100, {QString(), QStringLiteral("STP"), QStringLiteral("S-STP")}},
        {0, 0x100, {QString(), QStringLiteral("STP")}},
        {0x2, 0x100, {QString(), QStringLiteral("STP")}},
    };
    for (const auto& c : cases) {
        // Both flags are set before the pages are created, so that the stop lists are filled for
        // this case.
        Global().m_loginReplyFlags = c.loginFlags;
        Global().m_stationCfg.m_features[0] = c.features;
        settings.LoadUserSettings();
        CGenOesPage equities;
        equities.LoadFrom(settings);
        ASSERT_TRUE(equities.Create(CGenOesPage::TemplateId, frame));
        COptionsOePg options;
        options.LoadFrom(settings);
        ASSERT_TRUE(options.Create(COptionsOePg::TemplateId, frame));
        // The first element names the pair type and the bare braces after it follow. The page is
        // held as a CWnd pointer because two different page classes share the loop.
        for (const auto& [page, id] : {std::pair<CWnd*, int>{&equities, CGenOesPage::IdBuyStp},
                                       {&equities, CGenOesPage::IdSellStpPre},
                                       {&options, COptionsOePg::IdSellStp}}) {
            QStringList shown;
            for (int i = 0; i < Combo(*page, id)->GetCount(); ++i)
                shown << Combo(*page, id)->GetLBText(i);
            // The whole list is compared, including the blank first entry for no stop. The
            // position matters because the stop is stored as an index.
            EXPECT_EQ(shown, c.expected) << c.loginFlags << " " << c.features << " " << id;
        }
    }
}

// ---- Level I and Level II

TEST_F(OePageTest, LevelOneKeysTabOrderAndRestoreDefaults)
{
    settings.LoadUserSettings();
    CLevelOnePg page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CLevelOnePg::TemplateId, frame));
    // Auto-link depends on the box for opening the chart and is enabled only while that one is
    // checked. It is already ticked, as the check below shows, so enabling it is enough for 1 to
    // be written.
    EXPECT_FALSE(Enabled(page, CLevelOnePg::IdAutoLink));
    Click(page, CLevelOnePg::IdOpenTasChart);
    EXPECT_TRUE(Enabled(page, CLevelOnePg::IdAutoLink));
    EXPECT_EQ(page.IsDlgButtonChecked(CLevelOnePg::IdAutoLink), 1);
    Combo(page, CLevelOnePg::IdAfterFocus)->SetCurSel(2);
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    EXPECT_EQ(Keys("OES-LevelOne"), (QStringList{"ClearAction", "AfterAction", "AfterFocus", "PosChg", "SymAcctChg",
                                                 "OpenTasChart", "AutoLink", "ColorCtrls", "TabOrder"}));
    EXPECT_EQ(Value("OES-LevelOne", "AfterFocus"), QStringLiteral("2"));
    EXPECT_EQ(Value("OES-LevelOne", "AutoLink"), QStringLiteral("1"));
    // A missing key gives the list with field 20 (and 24 added, skipped).
    EXPECT_EQ(Value("OES-LevelOne", "TabOrder"),
              QStringLiteral("0_1,1_1,2_1,3_1,4_1,5_1,19_1,20_1,7_1,8_1,9_1,10_1,6_1,11_1,12_1,24_0,"));
    // SaveTo has to update the settings in memory along with the file, so that both hold the same
    // tab order.
    EXPECT_EQ(settings.m_L1TabOrder, page.m_tabOrder);

    // Restoring changes the page only. Nothing reaches the file until the page is left and saved
    // again, which is why both calls follow.
    page.OnRestoreDefaults();
    EXPECT_EQ(page.IsDlgButtonChecked(CLevelOnePg::IdOpenTasChart), 0);
    EXPECT_FALSE(Enabled(page, CLevelOnePg::IdAutoLink));
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    EXPECT_EQ(Value("OES-LevelOne", "TabOrder"), QLatin1String(CLevelOnePg::DefaultTabOrder));
    EXPECT_EQ(Value("OES-LevelOne", "AfterFocus"), QStringLiteral("0"));

    // Two lists are left without a choice but only one warning is expected: the checks stop at the
    // first failure, and the action after sending comes before the symbol change.
    Combo(page, CLevelOnePg::IdAfterAction)->SetCurSel(-1);
    Combo(page, CLevelOnePg::IdSymAcctChg)->SetCurSel(-1);
    ExpectRefusal(page, QStringLiteral("Please select action to perform after sending order."));
}

TEST_F(OePageTest, LevelTwoRoutingColoursAndRoutes)
{
    settings.LoadUserSettings();
    // A route without a target is dropped while loading, so three entries here become two on the
    // page.
    settings.m_Routes = {{QStringLiteral("ARCA"), QStringLiteral("ARCX")},
                         {QStringLiteral("Other OTC"), QStringLiteral("NSDQ")},
                         {QStringLiteral("EMPTY"), QString()}};
    // A key in the file that the settings do not know. It shows that saving replaces the whole
    // section and does not merge into it.
    Ini::WriteString(QStringLiteral("OES-Routes"), QStringLiteral("STALE"), QStringLiteral("X"),
                     Global().m_desktopFile);
    QMap<QString, QString> edited;
    // Stands in for the routes dialog. The map is passed by reference, so removing an entry is the
    // user's edit, and returning true accepts it. The copy is taken first, to check what the page
    // handed over.
    OePage::SetRoutesEditor([&](CWnd*, QChar kind, QMap<QString, QString>& routes) {
        EXPECT_EQ(kind, QLatin1Char('E'));
        edited = routes;
        routes.remove(QStringLiteral("ARCA"));
        return true;
    });
    CLevelTwoPg page;
    page.LoadFrom(settings);
    EXPECT_EQ(page.m_routes.size(), 2);
    ASSERT_TRUE(page.Create(CLevelTwoPg::TemplateId, frame));
    EXPECT_TRUE(Enabled(page, CLevelTwoPg::IdRouteType));
    EXPECT_FALSE(Enabled(page, CLevelTwoPg::IdCustomRoutes)); // "Route to ECN if available"
    Combo(page, CLevelTwoPg::IdRouteType)->SetCurSel(1);
    // Setting a selection in code sends no notification, so the one a user's choice would cause is
    // sent by hand. Without it the page would not enable the button for custom routes.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CLevelTwoPg::IdRouteType, CBN_SELCHANGE),
                     LPARAM(page.GetDlgItem(CLevelTwoPg::IdRouteType)->GetSafeHwnd()));
    ASSERT_TRUE(Enabled(page, CLevelTwoPg::IdCustomRoutes));
    Click(page, CLevelTwoPg::IdCustomRoutes);
    EXPECT_EQ(edited.size(), 2);
    // Level I by clicks: the click options are disabled but keep their values.
    Click(page, CLevelTwoPg::IdL1Click);
    for (int id :
         {CLevelTwoPg::IdSingleClick, CLevelTwoPg::IdRouteType, CLevelTwoPg::IdCustomRoutes, CLevelTwoPg::IdDisableQty})
        EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_EQ(page.IsDlgButtonChecked(CLevelTwoPg::IdDisableQty), 1);
    Click(page, CLevelTwoPg::IdL1Click);
    EXPECT_FALSE(Enabled(page, CLevelTwoPg::IdMdxBack));
    Click(page, CLevelTwoPg::IdDisplayOpenBidAsk);
    EXPECT_TRUE(Enabled(page, CLevelTwoPg::IdMdxBack));
    // A colour is written as three decimal numbers with spaces, so RGB(1, 2, 3) must appear as "1
    // 2 3".
    page.GetDlgItemAs<CColourButton>(CLevelTwoPg::IdBestText)->SetColour(RGB(1, 2, 3));
    ASSERT_TRUE(page.OnKillActive());
    // Cleared so that the order of the keys comes from this save alone and not from earlier writes
    // by the loader.
    ClearSection("OES-LevelTwo");
    page.SaveTo(settings);
    EXPECT_EQ(Keys("OES-LevelTwo"),
              (QStringList{"ClearAction",      "AfterAction",       "AfterFocus",     "PosChg",       "SymAcctChg",
                           "DoubleClickAct",   "OpenTasChart",      "AutoLink",       "RouteType",    "DisableButtons",
                           "DisablePrices",    "LeftAlignVol",      "PctChange",      "DisableSides", "DisableQty",
                           "L1Click",          "LevelTwoBBO",       "PriceByDest",    "RmvWhenOpen",  "BboWithBooks",
                           "RoundBidAskPrice", "DisplayOpenBidAsk", "RoundMixedLots", "ExemptBtn",    "BuyOnLeft",
                           "SizeHundreds",     "TraderOrders",      "BookPrefix",     "BookSuffix",   "MdxBack",
                           "MdxText",          "BestBack",          "BestText",       "TabOrder"}));
    ExpectSection("OES-LevelTwo", {{"RouteType", "1"}, {"BestText", "1 2 3"}, {"MdxText", "255 255 0"}});
    EXPECT_EQ(settings.m_L2BestText, RGB(1, 2, 3));
    // The deleted route and the stale key are gone from the file and from the routes in use.
    EXPECT_EQ(Section("OES-Routes"), (Ini::KeyValues{{QStringLiteral("Other OTC"), QStringLiteral("NSDQ")}}));
    EXPECT_EQ(settings.m_Routes, (QMap<QString, QString>{{QStringLiteral("Other OTC"), QStringLiteral("NSDQ")}}));

    // Single-click routing off writes -1; on again with "Custom routing" writes 1.
    Click(page, CLevelTwoPg::IdSingleClick);
    EXPECT_FALSE(Enabled(page, CLevelTwoPg::IdRouteType));
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    EXPECT_EQ(Value("OES-LevelTwo", "RouteType"), QStringLiteral("-1"));
    Click(page, CLevelTwoPg::IdSingleClick);
    Combo(page, CLevelTwoPg::IdRouteType)->SetCurSel(-1);
    // With routing on, a missing choice is refused and not written as -1, because -1 already means
    // that single-click routing is off.
    ExpectRefusal(page, QStringLiteral("Please select single-click route type."));
}

// A refusal of the Level II page is captioned in the language the page is shown in.
TEST_F(OePageTest, LevelTwoRefusesUnderTheCaptionOfTheLanguageShown)
{
    settings.LoadUserSettings();
    CGlobal& g = Global();
    // Declared before the switch so that English comes back even if an assertion leaves the test
    // early. The language is global, and later tests compare English texts.
    const auto english = qScopeGuard([&g] {
        g.m_languageCode = QStringLiteral("ENG");
        LoadTestLanguage(false);
        g.BuildSettingTranslations();
    });
    ASSERT_TRUE(LoadTestLanguage(true));
    g.m_languageCode = QStringLiteral("CHI");
    // Built after the language and its code are in place. The page is created only after this, so
    // it is shown in Chinese from the start.
    g.BuildSettingTranslations();
    CLevelTwoPg page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CLevelTwoPg::TemplateId, frame));
    Combo(page, CLevelTwoPg::IdDoubleClickAct)->SetCurSel(-1);
    QString refused, caption;
    // Keeps the caption as well as the text, since the caption is what this test is about.
    script.Then(AnswerKeepingCaption(refused, caption, IDOK));
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(caption, LoadResString(HotkeysIds::IDS_OE_CaptionLevelTwo));
    // The fixed text is needed besides the resource: if the language had not been switched, the
    // caption and the resource could both be English and still be equal.
    EXPECT_EQ(caption, QStringLiteral("下单设置 - 二级"));
}

// The dialog and its warning are two nested modal windows. The first step works the dialog; its
// first OnOK opens the warning, which the second step answers before OnOK returns. Both steps are
// queued before the click, because the click returns only when the dialog has closed.
TEST_F(OePageTest, LevelTwoPrefillDialog)
{
    settings.LoadUserSettings();
    CLevelTwoPg page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CLevelTwoPg::TemplateId, frame));
    QString refused;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CLevelTwoMiscDlg*>(m.wnd);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(Combo(*dlg, 1451)->GetCurSel(), 3);
        EXPECT_EQ(Combo(*dlg, 1453)->GetCount(), 2);
        Combo(*dlg, 1453)->SetCurSel(1);
        Combo(*dlg, 1454)->SetCurSel(-1);
        dlg->OnOK(); // refused (the next step answers the warning): no position-change action
        Combo(*dlg, 1454)->SetCurSel(1);
        dlg->OnOK();
    });
    script.ThenAnswer(refused, IDOK);
    Click(page, CLevelTwoPg::IdPrefill);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(refused, QStringLiteral("Please select action to perform when position changes."));
    // The page takes over the accepted choices as list indexes: combo 1453 goes to slot 2 and 1454
    // to slot 3.
    EXPECT_EQ(page.m_nPrefill[2], 1);
    EXPECT_EQ(page.m_nPrefill[3], 1);
}

// The options prefill dialog has the options window's own entries and warns under the
// options caption.
TEST_F(OePageTest, OptionsPrefillDialog)
{
    settings.LoadUserSettings();
    COptionsOePg page;
    page.LoadFrom(settings);
    // No valid index, so the combo for the focus field opens without a selection and the first
    // OnOK has something to refuse.
    page.m_nPrefill[2] = -1;
    ASSERT_TRUE(page.Create(COptionsOePg::TemplateId, frame));
    QString title, caption, refused;
    std::map<int, QStringList> entries;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<COoeMiscDlg*>(m.wnd);
        ASSERT_TRUE(dlg);
        title = m.widget->windowTitle();
        // The entries are copied while the dialog is open and compared after it has closed, so a
        // wrong text cannot interrupt the steps that close it.
        for (int id : OePage::PrefillIds)
            for (int i = 0; i < Combo(*dlg, id)->GetCount(); ++i)
                entries[id] << Combo(*dlg, id)->GetLBText(i);
        dlg->OnOK(); // refused: no focus field
        Combo(*dlg, 1453)->SetCurSel(0);
        dlg->OnOK();
    });
    script.Then(AnswerKeepingCaption(refused, caption, IDOK));
    Click(page, COptionsOePg::IdPrefill);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(title, QStringLiteral("Options OE Prefill Settings"));
    EXPECT_EQ(refused, QStringLiteral("Please select field to set focus to after sending order."));
    EXPECT_EQ(caption, QStringLiteral("Order Entry Settings - Options"));
    EXPECT_EQ(entries[1456], (QStringList{QStringLiteral("Clear all fields"),
                                          QStringLiteral("Initialize all fields based on default settings")}));
    // value gives an empty text if the list is shorter than expected, so the check fails cleanly
    // and does not read past the end.
    EXPECT_EQ(entries[1451].value(3), QStringLiteral("Initialize all fields based on default settings"));
    EXPECT_EQ(entries[1453], (QStringList{QStringLiteral("Underlying field"), QStringLiteral("Price field")}));
    EXPECT_EQ(entries[1454], (QStringList{QStringLiteral("Update Quantity and Open/Close fields"),
                                          QStringLiteral("Leave all fields unchanged")}));
    EXPECT_EQ(page.m_nPrefill[2], 0);
}

// ---- Futures and Options

// The default quantities are read as the trader types them, in the user's grouping.
TEST_F(OePageTest, FuturesAndOptionsQuantitiesAreTypedInTheUsersGrouping)
{
    // In German grouping the dot separates thousands, so "1.000" means 1000. Read as a decimal
    // number it would be 1. "25" has no separator and checks that grouping is not required.
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char* typed;
        int futures; // DefQty written
    } cases[] = {{"1.000", 1000}, {"25", 25}, {"2.500", 2500}, {"(Current Pos)", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        settings.LoadUserSettings();
        CFoePg futures(true);
        futures.LoadFrom(settings);
        ASSERT_TRUE(futures.Create(futures.GetTemplateId(), frame));
        // The user's text is set as it stands; the page reads the number from it when it is left.
        Combo(futures, CFoePg::IdDefQty)->SetWindowText(QLatin1String(c.typed));
        ASSERT_TRUE(futures.OnKillActive());
        futures.SaveTo(settings);
        EXPECT_EQ(settings.m_FoeDefQty, c.futures);
        futures.DestroyWindow();

        COptionsOePg options;
        options.LoadFrom(settings);
        // A value that none of the cases types, so an unchanged quantity can be told from one that
        // was read. "(Current Pos)" must leave it at 7, where the futures page stores 0.
        options.m_nDefQty = 7;
        ASSERT_TRUE(options.Create(COptionsOePg::TemplateId, frame));
        Combo(options, COptionsOePg::IdDefQty)->SetWindowText(QLatin1String(c.typed));
        ASSERT_TRUE(options.OnKillActive());
        // "(Current Pos)" keeps the quantity before.
        EXPECT_EQ(options.m_nDefQty, c.futures == 0 ? 7 : c.futures);
        options.DestroyWindow();
    }
}

// The flag selects one of two templates for the same page, and both must handle the quantity alike
// and write the same section. "(Current Pos)" is stored as quantity 0 and must be shown as that
// text again.
TEST_F(OePageTest, FuturesQuantityAndKeys)
{
    for (const bool flag : {true, false}) {
        settings.LoadUserSettings();
        settings.m_FoeDefQty = 5;
        CFoePg page(flag);
        EXPECT_EQ(page.GetTemplateId(), flag ? 172u : 1718u);
        page.LoadFrom(settings);
        ASSERT_TRUE(page.Create(page.GetTemplateId(), frame));
        EXPECT_EQ(Combo(page, CFoePg::IdDefQty)->GetWindowText(), QStringLiteral("5"));
        EXPECT_EQ(Combo(page, CFoePg::IdAfterAction)->GetCurSel(), 3);
        Combo(page, CFoePg::IdDefQty)->SetWindowText(QStringLiteral("(Current Pos)"));
        ASSERT_TRUE(page.OnKillActive());
        page.SaveTo(settings);
        // The snapshot keeps the 5 that was loaded while the current value is already 0; this
        // difference tells the sheet that the quantity was changed.
        EXPECT_EQ(page.DefQtySnapshot(), 5);
        EXPECT_EQ(page.DefQty(), 0);
        EXPECT_EQ(Keys("OES-Foe"), (QStringList{"LeftClick", "LastSzDisplay", "DomeConfirm", "CursorClick",
                                                "DisplayOrders", "MineCxl", "PriceRecenter", "RClickCursor", "DefQty",
                                                "AfterAction", "AfterFocus", "PosChg", "SymAcctChg"}));
        EXPECT_EQ(Value("OES-Foe", "DefQty"), QStringLiteral("0"));
        page.DestroyWindow();
        // Shown again as the current position.
        CFoePg again(flag);
        again.LoadFrom(settings);
        ASSERT_TRUE(again.Create(again.GetTemplateId(), frame));
        EXPECT_EQ(Combo(again, CFoePg::IdDefQty)->GetWindowText(), QStringLiteral("(Current Pos)"));
        Combo(again, CFoePg::IdPosChg)->SetCurSel(-1);
        ExpectRefusal(again, QStringLiteral("Please select action to perform when position changes."));
        // Also fills the list that was just cleared, so the page can be left again. The quantity
        // goes from the current position to the default of 10.
        again.OnRestoreDefaults();
        EXPECT_EQ(Combo(again, CFoePg::IdDefQty)->GetWindowText(), QStringLiteral("10"));
        ASSERT_TRUE(again.OnKillActive());
        EXPECT_EQ(again.DefQty(), 10);
        again.DestroyWindow();
        // Both templates share this section, so it is removed to let the second pass start without
        // the values of the first.
        Ini::WriteString(QStringLiteral("OES-Foe"), QString(), QString(), Global().m_desktopFile);
    }
}

// Goes through the options page twice: first with price and route prefill off, where emptied or
// disabled fields must do no harm, then with them on, where the same fields are checked and
// written.
TEST_F(OePageTest, OptionsQuantityRoutingPricesAndKeys)
{
    settings.LoadUserSettings();
    settings.m_OoeDefQty = 7;
    settings.m_OptRoutes = {{QStringLiteral("CBOE"), QStringLiteral("CBOE")}};
    COptionsOePg page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(COptionsOePg::TemplateId, frame));
    EXPECT_EQ(Combo(page, COptionsOePg::IdDefQty)->GetWindowText(), QStringLiteral("7"));
    // The stored style is one more than the index: entry 2 is written as 3 and entry 0 as 1.
    EXPECT_EQ(Combo(page, COptionsOePg::IdButtonHilite)->GetCurSel(), 2);
    EXPECT_EQ(Combo(page, COptionsOePg::IdCovered)->GetCurSel(), 1);
    // Prefill price off: the price combos are disabled and not checked.
    EXPECT_FALSE(Enabled(page, COptionsOePg::IdBuyPrice));
    // Emptied while disabled: the page can still be left, and the stored "(Ask)" is written
    // unchanged. The field stays empty, which the check after turning the price on makes use of.
    page.SetDlgItemText(COptionsOePg::IdBuyPrice, QString());
    EXPECT_FALSE(Enabled(page, COptionsOePg::IdRouteType));
    EXPECT_FALSE(Enabled(page, COptionsOePg::IdClickUseQtyClicked));
    Click(page, COptionsOePg::IdClickUseQty);
    EXPECT_TRUE(Enabled(page, COptionsOePg::IdClickUseQtyClicked));
    EXPECT_FALSE(Enabled(page, COptionsOePg::IdOrderBack));
    Click(page, COptionsOePg::IdIncludeOrders);
    Click(page, COptionsOePg::IdHiliteOrders);
    EXPECT_TRUE(Enabled(page, COptionsOePg::IdOrderBack));
    // Here the current position is a flag of its own. UsePosAsDefQty becomes 1 and DefQty keeps
    // the 7, unlike the futures page, which writes 0.
    Combo(page, COptionsOePg::IdDefQty)->SetWindowText(QStringLiteral("(Current Pos)"));
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    EXPECT_EQ(Keys("OES-Ooe"), (QStringList{"ClearAction",
                                            "AfterAction",
                                            "AfterFocus",
                                            "PosChg",
                                            "SymAcctChg",
                                            "RouteType",
                                            "DefQty",
                                            "UsePosAsDefQty",
                                            "ClickUseDest",
                                            "ClickUseQty",
                                            "ClickUseQtyClicked",
                                            "ClickUsePrice",
                                            "ExchCode",
                                            "SellOnLeft",
                                            "ExchView",
                                            "SortAlphabetical",
                                            "IncludeOrders",
                                            "HiliteOrders",
                                            "HiliteBorder",
                                            "OrderBack",
                                            "OrderText",
                                            "HiliteBorderClr",
                                            "Covered",
                                            "JoinTake",
                                            "ButtonHilite",
                                            "OpenTas",
                                            "AutoLink",
                                            "PrefillOpenClose",
                                            "ShowZeroBid",
                                            "ShowZeroAsk",
                                            "PriceDef",
                                            "BuyStp",
                                            "SellStp",
                                            "BuyInc",
                                            "SellInc",
                                            "BuyPrice",
                                            "SellPrice"}));
    ExpectSection("OES-Ooe", {{"UsePosAsDefQty", "1"},
                              {"DefQty", "7"},
                              {"RouteType", "-1"},
                              {"ClickUseDest", "0"},
                              {"BuyPrice", "(Ask)"},
                              {"OrderBack", "0 128 0"},
                              {"Covered", "Uncovered"},
                              {"ButtonHilite", "3"}});
    // The option routes have their own section, apart from the routes of the Level II page.
    EXPECT_EQ(Section("OES-OoeRoutes"), (Ini::KeyValues{{QStringLiteral("CBOE"), QStringLiteral("CBOE")}}));

    // With the price prefilled the prices are checked and split.
    Click(page, COptionsOePg::IdPriceDef);
    EXPECT_TRUE(Enabled(page, COptionsOePg::IdBuyPrice));
    // The price emptied earlier is refused now that its field is enabled.
    ExpectRefusal(page, QStringLiteral("Please select a default Buy price."));
    page.SetDlgItemText(COptionsOePg::IdBuyPrice, QStringLiteral("(Ask) + .05"));
    Combo(page, COptionsOePg::IdButtonHilite)->SetCurSel(-1);
    ExpectRefusal(page, QStringLiteral("Please select a button highlight style."));
    Combo(page, COptionsOePg::IdButtonHilite)->SetCurSel(0);
    // Turns on the use of the clicked destination, so the route type counts and may no longer be
    // left without a choice. While it was off, -1 was written for it.
    Click(page, COptionsOePg::IdClickUseDest);
    Combo(page, COptionsOePg::IdRouteType)->SetCurSel(-1);
    ExpectRefusal(page, QStringLiteral("Please select single-click route type."));
    Combo(page, COptionsOePg::IdRouteType)->SetCurSel(1);
    // A typed number clears the flag for the current position and replaces the 7 kept until now.
    Combo(page, COptionsOePg::IdDefQty)->SetWindowText(QStringLiteral("3"));
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    ExpectSection("OES-Ooe", {{"BuyPrice", "(Ask)"},
                              {"BuyInc", "0.05"},
                              {"RouteType", "1"},
                              {"UsePosAsDefQty", "0"},
                              {"DefQty", "3"},
                              {"ButtonHilite", "1"}});
}

// ---- the tab-order dialog

TEST_F(OePageTest, TabOrderDialog)
{
    CSettingsStore::CTabOrder table;
    CSettingsStore::ParseTabOrder(QLatin1String(CLevelOnePg::DefaultTabOrder), table);
    table[14] = {30, 1}; // no name
    table[15] = {4, -1}; // not shown, gone after OK
    // Copied after both slots are set and then changed to the result expected after OK: row 3
    // unticked, and the slot that was not shown emptied.
    CSettingsStore::CTabOrder expected = table;
    expected[3] = {3, 0};
    expected[15] = {};

    CTabOrderDlg dlg;
    dlg.m_nWindowKind = CTabOrderDlg::LevelOneWindow;
    dlg.m_table = table;
    script.Then([&](const Modal& m) {
        auto* d = dynamic_cast<CTabOrderDlg*>(m.wnd);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->GetWindowText(), QStringLiteral("Level One Tab Order"));
        CDragCheckListBox* list = d->List();
        ASSERT_EQ(list->GetCount(), 15);
        EXPECT_EQ(list->GetText(3), QStringLiteral("Price"));
        EXPECT_EQ(list->GetText(14), QStringLiteral("???"));
        list->SetCheck(3, 0);
        list->SetCurSel(0);
        // Selecting a row in code does not notify the dialog, so the buttons are refreshed by
        // hand. The first row cannot move up and the last cannot move down.
        d->UpdateButtons();
        EXPECT_FALSE(d->GetDlgItem(CTabOrderDlg::IdMoveUp)->IsWindowEnabled());
        EXPECT_TRUE(d->GetDlgItem(CTabOrderDlg::IdMoveDown)->IsWindowEnabled());
        // Down and up again: the same order.
        Click(*d, CTabOrderDlg::IdMoveDown);
        EXPECT_EQ(list->GetText(1), QStringLiteral("Side"));
        // The selection moves along with the row, so the click on Move Up below takes the same row
        // back and the order ends as it began.
        EXPECT_EQ(list->GetCurSel(), 1);
        Click(*d, CTabOrderDlg::IdMoveUp);
        list->SetCurSel(14);
        d->UpdateButtons();
        EXPECT_FALSE(d->GetDlgItem(CTabOrderDlg::IdMoveDown)->IsWindowEnabled());
        // OK writes the list back to the table; the result is read only after DoModal has
        // returned.
        d->OnOK();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_table, expected);
    EXPECT_EQ(CTabOrderDlg::FieldName(24), QStringLiteral("Currency"));

    // Cancel leaves the table as it was.
    CTabOrderDlg cancelled;
    cancelled.m_nWindowKind = CTabOrderDlg::LevelTwoWindow;
    cancelled.m_table = table;
    script.Then([&](const Modal& m) {
        EXPECT_EQ(m.wnd->GetWindowText(), QStringLiteral("Level Two Tab Order"));
        m.End(IDCANCEL);
    });
    cancelled.DoModal();
    // Includes the entry marked -1, which OK would have removed.
    EXPECT_EQ(cancelled.m_table, table);
}

// ---- pictures, to look at: written to ORVIX_SCREENSHOT_DIR, skipped without it

#if ORVIX_PICTURES
TEST_F(OePageTest, Pictures)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    InEachLanguage([&](bool chinese, const QString&) {
        const QString lang = chinese ? QStringLiteral("-chi") : QStringLiteral("-eng");
        // Loaded again for each language, so both sets of pictures start from the same settings.
        settings.LoadUserSettings();
        // Shows one page, saves its picture and removes it again. The file name is made of the
        // name and the language, as in "oe-equities-chi.png".
        auto grab = [&](CPropertyPage& page, UINT id, const char* name) {
            ASSERT_TRUE(page.Create(id, frame));
            // Takes the larger of the preferred and the present size in each direction, so the
            // page can grow to fit its texts but never shrinks.
            page.GetWidget()->resize(page.GetWidget()->sizeHint().expandedTo(page.GetWidget()->size()));
            // Lets pending layout and paint events run before the picture is taken.
            PumpEvents(30);
            EXPECT_TRUE(page.GetWidget()->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + lang + ".png"));
            page.DestroyWindow();
        };
        CGenOesPage equities;
        equities.LoadFrom(settings);
        grab(equities, CGenOesPage::TemplateId, "oe-equities");
        CLevelOnePg one;
        one.LoadFrom(settings);
        grab(one, CLevelOnePg::TemplateId, "oe-levelone");
        CLevelTwoPg two;
        two.LoadFrom(settings);
        grab(two, CLevelTwoPg::TemplateId, "oe-leveltwo");
        CFoePg foe(true), foeOld(false);
        foe.LoadFrom(settings);
        foeOld.LoadFrom(settings);
        grab(foe, CFoePg::TemplateIdFuturesOe, "oe-futures172");
        grab(foeOld, CFoePg::TemplateId, "oe-futures1718");
        COptionsOePg options;
        options.LoadFrom(settings);
        grab(options, COptionsOePg::TemplateId, "oe-options");
        auto dialog = [&](CDialog& dlg, const char* name) {
            // Queued before DoModal, which returns only after this step has ended the dialog. The
            // references stay valid because the step runs inside that call.
            script.Then([&, name](const Modal& m) {
                PumpEvents(30);
                EXPECT_TRUE(m.widget->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + lang + ".png"));
                m.End(IDCANCEL);
            });
            dlg.DoModal();
        };
        CTabOrderDlg tabs;
        tabs.m_nWindowKind = CTabOrderDlg::LevelTwoWindow;
        tabs.m_table = settings.m_L2TabOrder;
        dialog(tabs, "oe-taborder");
        CLevelTwoMiscDlg misc;
        // No page supplies the values here, so they are set to 0 by hand, which selects the first
        // entry of the lists.
        std::fill(std::begin(misc.m_nValues), std::end(misc.m_nValues), 0);
        dialog(misc, "oe-l2prefill");
        COoeMiscDlg optionsMisc;
        std::fill(std::begin(optionsMisc.m_nValues), std::end(optionsMisc.m_nValues), 0);
        dialog(optionsMisc, "oe-optprefill");
    });
}
#endif

} // namespace
