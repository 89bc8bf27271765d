// The "General" settings page: what it offers, its enabling rules, its checks and what it
// writes back.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/settings/GsGeneralPg.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/PageControls.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/FileDialog.h"

namespace {
// Exercises the page along the path of a settings dialog: LoadFrom copies the store into the page,
// Create builds the controls, OnKillActive checks them and takes their values into the page, and
// SaveTo writes the store and the INI files. SaveTo works from what OnKillActive collected, so the
// tests change controls, call OnKillActive and then save. Message boxes are modal, so an answer
// must be queued in the script before the call that opens one. The store, the frame and the
// temporary folder come from the base fixture.
class GsGeneralPgTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // Both paths point into the test's own folder and are set before LoadFrom, so neither
        // loading nor saving touches real settings.
        settings.m_globalIni = folder->Path(QStringLiteral("$JuxGlobal.ini"));
        settings.m_valuesIni = folder->Path(QStringLiteral("$JuxValues.ini"));
        // Stored numbers start at 1 while list positions start at 0: 2 is the second item, "Last
        // price", and choosing position 0 saves 1.
        settings.m_UnrealPrice = 2;
        settings.m_UseClosePrice = true;
        settings.m_UnrealOpt = 1;
        settings.m_AvgPricePrec = 4;
        settings.m_Delimiter = QStringLiteral(",");
        settings.m_ExitConfirm = true;
        page.LoadFrom(settings);
        page.m_bListOeEnabled = true;
        ASSERT_TRUE(page.Create(CGsGeneralPg::TemplateId, frame)); // a page lives in a host window
    }
    void TearDown() override
    {
        // The page's window is a child of the frame, so it goes before the base fixture takes the
        // frame down.
        page.DestroyWindow();
        MainFrameTest::TearDown();
    }
    CComboBox* Combo(int id) { return page.GetDlgItemAs<CComboBox>(id); }
    // For choices the page must react to. As in MFC, SetCurSel alone is no user action and brings
    // no selection notice, so tests that need just the value call SetCurSel directly.
    void Choose(int id, int index) { ChooseOnPage(page, id, index); }

    CGsGeneralPg page;
    ModalScript script;
};

TEST_F(GsGeneralPgTest, OnlyInstalledLanguagesAreOffered)
{
    CComboBox* language = Combo(CGsGeneralPg::IdLanguage);
    ASSERT_EQ(language->GetCount(), 2); // no Portuguese bundle is built
    EXPECT_EQ(language->GetLBText(0), QStringLiteral("English"));
    // The language number is the item's data, not its position: the second item stands for 2, and
    // that is the number written to the file.
    EXPECT_EQ(int(language->GetItemData(1)), 2);
    EXPECT_EQ(language->GetCurSel(), 0);
}

TEST_F(GsGeneralPgTest, BidAskClearsAndDisablesUseClosingPrice)
{
    EXPECT_TRUE(page.GetDlgItem(CGsGeneralPg::IdUseClosePrice)->IsWindowEnabled());
    EXPECT_EQ(page.IsDlgButtonChecked(CGsGeneralPg::IdUseClosePrice), 1);
    // Position 0 is the bid/ask price. It must both clear and disable the closing price box, so
    // that no hidden "on" is saved.
    Choose(CGsGeneralPg::IdUnrealPrice, 0);
    EXPECT_FALSE(page.GetDlgItem(CGsGeneralPg::IdUseClosePrice)->IsWindowEnabled());
    EXPECT_EQ(page.IsDlgButtonChecked(CGsGeneralPg::IdUseClosePrice), 0);
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    EXPECT_EQ(settings.m_UnrealPrice, 1);
    EXPECT_FALSE(settings.m_UseClosePrice);
    // The exit condition follows its check box, the "..." button the layout choice.
    EXPECT_TRUE(page.GetDlgItem(CGsGeneralPg::IdExitCondition)->IsWindowEnabled());
    // The fixture starts with the previous layout chosen, not a layout file, so there is nothing
    // to browse for yet.
    EXPECT_FALSE(page.GetDlgItem(CGsGeneralPg::IdBrowse)->IsWindowEnabled());
}

TEST_F(GsGeneralPgTest, ChecksWhenLeavingThePage)
{
    QStringList warnings;
    // Records the text and then ends the box; without End the modal loop would not return to the
    // test.
    auto warn = [&](const Modal& m) {
        warnings << m.BoxText();
        m.End(IDOK);
    };
    // Each round mends the fault before it and plants the next one, so exactly one check can fail
    // at a time: a forbidden delimiter, no delimiter, no layout file, no highlight style.
    page.SetDlgItemText(CGsGeneralPg::IdDelimiter, QStringLiteral("="));
    script.Then(warn);
    EXPECT_FALSE(page.OnKillActive());
    page.SetDlgItemText(CGsGeneralPg::IdDelimiter, QString());
    script.Then(warn);
    EXPECT_FALSE(page.OnKillActive());
    page.SetDlgItemText(CGsGeneralPg::IdDelimiter, QStringLiteral(";"));
    // CheckDlgButton sets a single button and does not clear its neighbour, so both radio buttons
    // of the pair are set by hand.
    page.CheckDlgButton(CGsGeneralPg::IdPrevious, 0);
    page.CheckDlgButton(CGsGeneralPg::IdLoadLayout, 1);
    script.Then(warn);
    EXPECT_FALSE(page.OnKillActive());
    page.CheckDlgButton(CGsGeneralPg::IdLoadLayout, 0);
    page.CheckDlgButton(CGsGeneralPg::IdPrevious, 1);
    // -1 clears the selection, a state the list does not offer to the user.
    Combo(CGsGeneralPg::IdRowHilite)->SetCurSel(-1);
    script.Then(warn);
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("Delimiter cannot be '~' or '='."),
                                     QStringLiteral("Please enter a delimiter."),
                                     QStringLiteral("Please select a layout file."),
                                     QStringLiteral("Please select a row highlight style.")}));
    Combo(CGsGeneralPg::IdRowHilite)->SetCurSel(1);
    // With all four faults mended the page lets go, and the two values checked next show that
    // OnKillActive has copied the controls into its members.
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_strDelimiter, QStringLiteral(";"));
    EXPECT_EQ(page.m_nRowHilite, 1);
}

TEST_F(GsGeneralPgTest, DelimiterTakesOneCharacter)
{
    CWnd* delimiter = page.GetDlgItem(CGsGeneralPg::IdDelimiter);
    page.SetDlgItemText(CGsGeneralPg::IdDelimiter, QString());
    delimiter->SetFocus();
    // Real key events are sent because the limit concerns typing. The inserted text comes from the
    // event's string, so the same key code serves for both characters; the second one must not add
    // to the first.
    for (const char* c : {";", "|"}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Semicolon, Qt::NoModifier, QString::fromLatin1(c));
        QApplication::sendEvent(delimiter->GetWidget(), &press);
    }
    EXPECT_EQ(page.GetDlgItemText(CGsGeneralPg::IdDelimiter).size(), 1);
}

TEST_F(GsGeneralPgTest, LanguageChangeAsksForARestartOnce)
{
    QStringList boxes;
    ASSERT_TRUE(page.OnKillActive());
    // No answer is queued here, because saving an unchanged language must not open a box.
    page.SaveTo(settings); // nothing changed: no message
    Combo(CGsGeneralPg::IdLanguage)->SetCurSel(1);
    ASSERT_TRUE(page.OnKillActive());
    // ThenAnswer adds the text of the box to the list and ends it with the given button.
    script.ThenAnswer(boxes, IDOK);
    page.SaveTo(settings);
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "The application must be restarted for the language change to take effect.")});
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("General"), QStringLiteral("Language"), 0, settings.m_globalIni), 2);
    // The first save made the new language the stored one, so this save finds no difference.
    page.SaveTo(settings); // saved again unchanged: no second message
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(GsGeneralPgTest, RestoreDefaultsKeepsLanguageAndCountryCode)
{
    // Every control touched here starts away from its default, so the checks can tell a reset
    // value from one that was left alone.
    Combo(CGsGeneralPg::IdLanguage)->SetCurSel(1);
    page.SetDlgItemText(CGsGeneralPg::IdCountryCode, QStringLiteral("BR"));
    page.CheckDlgButton(CGsGeneralPg::IdSymOnLeft, 1);
    Choose(CGsGeneralPg::IdUnrealPrice, 0);
    // Sends the same message as a click on the Restore Defaults button.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RESTORE_DEFAULTS, BN_CLICKED), 0);
    EXPECT_EQ(Combo(CGsGeneralPg::IdLanguage)->GetCurSel(), 1);
    EXPECT_EQ(page.GetDlgItemText(CGsGeneralPg::IdCountryCode), QStringLiteral("BR"));
    EXPECT_EQ(page.IsDlgButtonChecked(CGsGeneralPg::IdSymOnLeft), 0);
    EXPECT_EQ(page.IsDlgButtonChecked(CGsGeneralPg::IdExitConfirm), 1);
    // Position 1 is the stored value 2, "Last price".
    EXPECT_EQ(Combo(CGsGeneralPg::IdUnrealPrice)->GetCurSel(), 1);
    EXPECT_EQ(Combo(CGsGeneralPg::IdUnrealOpt)->GetCurSel(), 1);
    EXPECT_EQ(Combo(CGsGeneralPg::IdAvgPricePrec)->GetLBText(Combo(CGsGeneralPg::IdAvgPricePrec)->GetCurSel()),
              QStringLiteral("4"));
    EXPECT_EQ(page.IsDlgButtonChecked(CGsGeneralPg::IdPrevious), 1);
}

// After OK every key of the page is written in its form: flags as 0 or 1, choices as their
// numbers, "RealTime" in the position summary's template section, the station's settings in
// the global file.
TEST_F(GsGeneralPgTest, SaveWritesEveryKeyInItsForm)
{
    page.CheckDlgButton(CGsGeneralPg::IdSaveExitLayout, 1);
    page.CheckDlgButton(CGsGeneralPg::IdExitConfirm, 0);
    Combo(CGsGeneralPg::IdExitCondition)->SetCurSel(3);
    // Choosing bid/ask also clears the closing price box, which is why the table expects "0" for
    // UseClosePrice though the fixture turned it on.
    Choose(CGsGeneralPg::IdUnrealPrice, 0);
    Combo(CGsGeneralPg::IdUnrealOpt)->SetCurSel(0);
    page.CheckDlgButton(CGsGeneralPg::IdUnrealNoQuote, 1);
    Combo(CGsGeneralPg::IdOptDailyPnl)->SetCurSel(1);
    Combo(CGsGeneralPg::IdClickDrag)->SetCurSel(1);
    Combo(CGsGeneralPg::IdRowHilite)->SetCurSel(1);
    Combo(CGsGeneralPg::IdOeWnd)->SetCurSel(1);
    page.CheckDlgButton(CGsGeneralPg::IdRealTime, 1);
    page.SetDlgItemText(CGsGeneralPg::IdDelimiter, QStringLiteral(";"));
    // The number offered is stored, not its position: the third item gives "8" in the file.
    Combo(CGsGeneralPg::IdAvgPricePrec)->SetCurSel(2);
    page.CheckDlgButton(CGsGeneralPg::IdClassicMode, 1);
    page.CheckDlgButton(CGsGeneralPg::IdSymAutoComplete, 0);
    page.CheckDlgButton(CGsGeneralPg::IdSymOnLeft, 1);
    page.CheckDlgButton(CGsGeneralPg::IdBringToFront, 1);
    ASSERT_TRUE(page.OnKillActive());
    QStringList boxes;
    // One answer is enough: the mode changes, while the language and the country code stay as they
    // were.
    script.ThenAnswer(boxes, IDOK);
    page.SaveTo(settings);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The application must be restarted for the mode change to take effect.")});

    const QString& desktop = Global().m_desktopFile;
    const QString summary = QStringLiteral("PositionSummary-0");
    const struct {
        QString section;
        const char* key;
        const char* value;
        // A reference, so the file names must outlive the table. Both the global desktop path and
        // the store's global path do.
        const QString& file;
    } keys[] = {
        {QStringLiteral("General"), "SaveExitLayout", "1", desktop},
        {QStringLiteral("General"), "ExitConfirm", "0", desktop},
        {QStringLiteral("General"), "ExitCfrmCond", "3", desktop},
        {QStringLiteral("General"), "UnrealPrice", "1", desktop},
        {QStringLiteral("General"), "UseClosePrice", "0", desktop},
        {QStringLiteral("General"), "UnrealOpt", "0", desktop},
        {QStringLiteral("General"), "UnrealNoQuote", "1", desktop},
        {QStringLiteral("General"), "OppDailyPnl", "1", desktop},
        {QStringLiteral("General"), "ClickDrag", "1", desktop},
        {QStringLiteral("General"), "RowHilite", "1", desktop},
        {QStringLiteral("General"), "OeWnd", "1", desktop},
        {summary, "RealTime", "1", desktop},
        {QStringLiteral("General"), "AvgPricePrec", "8", desktop},
        {QStringLiteral("General"), "SymAutoComplete", "0", desktop},
        {QStringLiteral("General"), "SymOnLeft", "1", desktop},
        {QStringLiteral("General"), "BringToFront", "1", desktop},
        {QStringLiteral("General"), "ClassicMode", "1", settings.m_globalIni},
        {QStringLiteral("General"), "Delimiter", ";", settings.m_globalIni},
        {QStringLiteral("General"), "Language", "0", settings.m_globalIni},
    };
    for (const auto& k : keys)
        EXPECT_EQ(Ini::ReadString(k.section, QLatin1String(k.key), QStringLiteral("<none>"), k.file),
                  QLatin1String(k.value))
            << k.key;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("General"), QStringLiteral("StartingLayout"), QStringLiteral("<none>"),
                              settings.m_valuesIni),
              QString());
    EXPECT_EQ(settings.m_ClassicMode, 1);
    EXPECT_EQ(settings.m_Delimiter, QStringLiteral(";"));
}

// The country code is read once per run: a new one is stored for the next start, the store
// keeps the run's, and the page shows the stored one when opened again.
TEST_F(GsGeneralPgTest, NewCountryCodeIsForTheNextRun)
{
    // Set on the store after the fixture loaded the page. It stands for the code of the current
    // run, which saving must leave alone.
    settings.m_CountryCode = QStringLiteral("US");
    page.SetDlgItemText(CGsGeneralPg::IdCountryCode, QStringLiteral("BR"));
    ASSERT_TRUE(page.OnKillActive());
    QStringList boxes;
    script.ThenAnswer(boxes, IDOK);
    page.SaveTo(settings);
    EXPECT_EQ(boxes,
              QStringList{QStringLiteral("New country code will take effect the next time the application is run.")});
    EXPECT_EQ(settings.m_CountryCode, QStringLiteral("US"));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("General"), QStringLiteral("CountryCode"), QString(), settings.m_globalIni),
              QStringLiteral("BR"));
    // This second page gets no window, as LoadFrom alone fills the member. It finds BR although
    // the store still says US, so the value comes from the file.
    CGsGeneralPg again;
    again.LoadFrom(settings);
    EXPECT_EQ(again.m_strCountryCode, QStringLiteral("BR"));
}

// "..." asks for a layout file with the Load Layout dialog; the page shows the file's name
// and stores its path.
TEST_F(GsGeneralPgTest, BrowseTakesALayoutFile)
{
    // The answer function captures nothing, so what it shares with the test lives in statics.
    static QString asked, layout;
    layout = folder->Path(QStringLiteral("Morning.lyt"));
    QFile(layout).open(QIODevice::WriteOnly); // the dialog takes existing files only
    // Takes the place of the real file dialog: it notes the filter asked for and returns the path
    // as the user's choice.
    CFileDialog::s_answer = [](const CFileDialog& dlg) {
        asked = dlg.m_filter;
        return layout;
    };
    page.CheckDlgButton(CGsGeneralPg::IdPrevious, 0);
    page.CheckDlgButton(CGsGeneralPg::IdLoadLayout, 1);
    // CheckDlgButton changes the button silently, so the click is sent as well to make the page
    // enable "...".
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CGsGeneralPg::IdLoadLayout, BN_CLICKED), 0);
    ASSERT_TRUE(page.GetDlgItem(CGsGeneralPg::IdBrowse)->IsWindowEnabled());
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CGsGeneralPg::IdBrowse, BN_CLICKED), 0);
    // The hook is static and would go on answering file dialogs in later tests.
    CFileDialog::s_answer = nullptr;
    EXPECT_EQ(asked, LoadResString(IDS_LAYOUT_FILE_FILTER));
    EXPECT_EQ(page.GetDlgItemText(CGsGeneralPg::IdLayoutName), QStringLiteral("Morning.lyt"));
    EXPECT_TRUE(frame->IsWindowEnabled()); // the dialog leaves the windows as it found them
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    // The label showed the bare name, but the store must give back the full path.
    EXPECT_EQ(settings.ReadStartingLayout(), layout);
}

// The lists' items come from the resource library: the Chinese page shows Chinese items.
TEST_F(GsGeneralPgTest, ItemsInTheUsersLanguage)
{
    // The controls took their texts when they were created, so the page is closed before the
    // language changes and a new one is built after it.
    page.DestroyWindow();
    ASSERT_TRUE(LoadTestLanguage(true));
    CGsGeneralPg chinese;
    chinese.LoadFrom(settings);
    ASSERT_TRUE(chinese.Create(CGsGeneralPg::TemplateId, frame));
    auto* combo = chinese.GetDlgItemAs<CComboBox>(CGsGeneralPg::IdUnrealPrice);
    // The texts are copied out while the Chinese page is open and compared after English is back,
    // so a failed comparison does not leave Chinese loaded.
    const QString lastPrice = combo->GetLBText(1);
    auto* exit = chinese.GetDlgItemAs<CComboBox>(CGsGeneralPg::IdExitCondition);
    const QString always = exit->GetLBText(0);
    chinese.DestroyWindow();
    ASSERT_TRUE(LoadTestLanguage(false));
    EXPECT_EQ(lastPrice, QStringLiteral("最新价"));
    EXPECT_EQ(always, QStringLiteral("总是"));
    // The same page object is created again; its items must follow the language now loaded, not
    // the one of its first window.
    ASSERT_TRUE(page.Create(CGsGeneralPg::TemplateId, frame));
    EXPECT_EQ(Combo(CGsGeneralPg::IdUnrealPrice)->GetLBText(1), QStringLiteral("Last price"));
}

// A page the user never opened writes back what it was given and asks nothing.
TEST_F(GsGeneralPgTest, UnopenedPageChangesNothing)
{
    // Written before LoadFrom, because the language is read from the file and not from a store
    // member.
    Ini::WriteString(QStringLiteral("General"), QStringLiteral("Language"), QStringLiteral("2"), settings.m_globalIni);
    settings.m_ClassicMode = 1;
    settings.m_CountryCode = QStringLiteral("US");
    settings.m_ExitCfrmCond = 2;
    // Neither Create nor OnKillActive is called, so SaveTo has just the values that LoadFrom gave
    // it.
    CGsGeneralPg unopened;
    unopened.LoadFrom(settings);
    QStringList boxes;
    // Should a box open after all, this answer closes it and records its text, so the test fails
    // with a message and does not hang.
    script.ThenAnswer(boxes, IDOK);
    unopened.SaveTo(settings);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ini::ReadString(QStringLiteral("General"), QStringLiteral("Language"), QString(), settings.m_globalIni),
              QStringLiteral("2"));
    // The desktop file had not been given this key by the test; the 2 travelled from the store
    // through the page into the file.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("General"), QStringLiteral("ExitCfrmCond"), QString(),
                              Global().m_desktopFile),
              QStringLiteral("2"));
}

} // namespace
