// The "Quotes" and "Notifications" settings pages and the interest rate dialogs: what they
// show, their enabling rules, their checks, Restore Defaults and what they write back.
#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QFile>
#include <gtest/gtest.h>

#include "app/frames/ModalDialog.h"
#include "app/settings/AddEditIntRateDlg.h"
#include "app/settings/GsNotifPg.h"
#include "app/settings/GsQuotesPg.h"
#include "app/settings/InterestRateDlg.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/PageControls.h"
#include "common/ScopedLocale.h"
#include "common/TestFiles.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/SecretStore.h"
#include "platform/WallClock.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListCtrl.h"

namespace {
// Drives the quotes page, the notifications page and the interest rate dialogs through their
// controls, then compares the store, the caches and the INI files with what was entered. A test
// first sets up the store and the station's feature bits, then calls Open(), because the pages
// take their values and decide which controls to show while opening. Leaving a page checks it and
// saving writes it, in that order. The rate dialogs work on the quotes page's own table, which
// reaches the shared cache when the page is saved. Feature bits, manager mode and caches are
// global, so the fixtures put them back.
const QString kGeneral = QStringLiteral("General");

QString DesktopKey(const QString& section, const char* key)
{
    return Ini::ReadString(section, QLatin1String(key), QStringLiteral("<none>"), Global().m_desktopFile);
}

// A file's text, whichever encoding the INI layer gave it.
QString FileText(const QString& path)
{
    const QByteArray bytes = ReadFileBytes(path);
    // The bytes FF FE are the mark of little-endian UTF-16. Anything else is read byte for byte,
    // which is enough for the ASCII texts the tests search for.
    return bytes.startsWith("\xFF\xFE") ? Utf16FileText(bytes) : QString::fromLatin1(bytes);
}

class SettingsPageTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // Sealing a password needs a key file; this one lives and goes with the test's folder.
        SecretStore::SetKeyFilePath(folder->Path(QStringLiteral("keys/secret.key")));
        settings.m_globalIni = folder->Path(QStringLiteral("$JuxGlobal.ini"));
        settings.m_valuesIni = folder->Path(QStringLiteral("$JuxValues.ini"));
        Global().m_cmdInfo.m_bMgr = false;
        // Fixed here so that texts such as "1,000,000" do not depend on the machine's regional
        // settings.
        Global().m_numberSettings.thousandsSep = QStringLiteral(",");
        // Tests set bits in these two words, 0 for the order desk and 4 for combined quotes, so
        // their old values are kept for TearDown.
        savedFeatures0 = Global().m_stationCfg.m_features[0];
        savedFeatures4 = Global().m_stationCfg.m_features[4];
    }
    void TearDown() override
    {
        Global().m_stationCfg.m_features[0] = savedFeatures0;
        Global().m_stationCfg.m_features[4] = savedFeatures4;
        Global().m_cmdInfo.m_bMgr = false;
        // The caches outlive the test, and rates left in them would be loaded into the next test's
        // page.
        Global().GetCache().m_interestRates.clear();
        Global().GetCache().m_serverInterestRates.clear();
        SecretStore::SetKeyFilePath(QString());
        MainFrameTest::TearDown();
    }
    quint32 savedFeatures0 = 0;
    quint32 savedFeatures4 = 0;
    ModalScript script;
};

class GsQuotesPgTest : public SettingsPageTest {
protected:
    // Kept apart from SetUp so that a test can prepare the store first. A failed assertion in here
    // leaves this helper and not the test that called it.
    void Open()
    {
        page.LoadFrom(settings, Global().GetCache());
        ASSERT_TRUE(page.Create(CGsQuotesPg::TemplateId, frame)); // a page lives in a host window
        // IsWindowVisible can tell a control hidden by the page from a visible one only when the
        // page itself is shown.
        page.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        page.DestroyWindow();
        SettingsPageTest::TearDown();
    }
    CComboBox* Combo(int id) { return page.GetDlgItemAs<CComboBox>(id); }
    void Choose(int id, int index) { ChooseOnPage(page, id, index); }
    void Click(int id, bool checked) { CheckOnPage(page, id, checked); }
    bool Enabled(int id) { return page.GetDlgItem(id)->IsWindowEnabled(); }
    // Does what OK does: the page takes over and checks its controls, and then writes. Saving
    // without the first step would write the old values.
    void Confirm()
    {
        ASSERT_TRUE(page.OnKillActive());
        page.SaveTo(settings, Global().GetCache());
    }
    CGsQuotesPg page;
};

TEST_F(GsQuotesPgTest, VolatilityTextBecomesKindAndValue)
{
    settings.m_VolType = -1;
    // Stored as a fraction and shown as a percentage: 0.2 appears as "20".
    settings.m_Volatility = 0.2;
    Open();
    EXPECT_EQ(Combo(CGsQuotesPg::IdVolatility)->GetWindowText(), QStringLiteral("20")); // a stored percentage
    // The text decides the kind. A number is the user's own value, kind -1, divided by 100, so
    // "35" gives 0.35; the two named sources give kinds 0 and 1 and set the value to 0.
    const struct {
        const char* typed;
        int volType;
        double volatility;
    } cases[] = {{"35", -1, 0.35}, {"Server Volatility", 0, 0}, {"Implied Volatility", 1, 0}, {"12.5", -1, 0.125}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The box is editable, so its text is set as if typed, without picking an item.
        Combo(CGsQuotesPg::IdVolatility)->SetWindowText(QString::fromLatin1(c.typed));
        Confirm();
        EXPECT_EQ(settings.m_VolType, c.volType);
        EXPECT_DOUBLE_EQ(settings.m_Volatility, c.volatility);
        EXPECT_EQ(DesktopKey(kGeneral, "VolType").toInt(), c.volType);
        // The value has been through decimal text in the file, so a tiny rounding difference is
        // allowed.
        EXPECT_NEAR(DesktopKey(kGeneral, "Volatility").toDouble(), c.volatility, 1e-9);
    }
}

// Under a decimal comma the percentage is shown and typed with the comma; the file keeps '.'.
TEST_F(GsQuotesPgTest, TypedVolatilityTakesTheUsersDecimalSeparator)
{
    // Set before Open(), since the page formats the percentage as it opens, and held to the end of
    // the test so that the typed text is read by the same rules.
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    settings.m_VolType = -1;
    settings.m_Volatility = 0.125;
    Open();
    EXPECT_EQ(Combo(CGsQuotesPg::IdVolatility)->GetWindowText(), QStringLiteral("12,5"));
    Combo(CGsQuotesPg::IdVolatility)->SetWindowText(QStringLiteral("35,5"));
    Confirm();
    EXPECT_EQ(settings.m_VolType, -1);
    EXPECT_DOUBLE_EQ(settings.m_Volatility, 0.355);
    // Typed as "35,5" and stored as "0.355": the file must read the same under any regional
    // setting.
    EXPECT_EQ(DesktopKey(kGeneral, "Volatility"), QStringLiteral("0.355"));
}

// The Chinese page names the two sources in Chinese and stores them as the English page does.
TEST_F(GsQuotesPgTest, VolatilitySourcesInTheUsersLanguage)
{
    ASSERT_TRUE(LoadTestLanguage(true));
    settings.m_VolType = 1;
    Open();
    CComboBox* volatility = Combo(CGsQuotesPg::IdVolatility);
    // Copied while the Chinese texts are loaded; the comparisons wait until English is back.
    const QString implied = volatility->GetWindowText();
    const QString model = Combo(CGsQuotesPg::IdGreekModel)->GetLBText(1);
    // Position 0 is the server's volatility, which must be stored as kind 0 whatever the item is
    // called on screen.
    Choose(CGsQuotesPg::IdVolatility, 0);
    Confirm();
    ASSERT_TRUE(LoadTestLanguage(false));
    EXPECT_EQ(implied, QStringLiteral("隐含波动率"));
    EXPECT_EQ(model, QStringLiteral("二叉树"));
    EXPECT_EQ(settings.m_VolType, 0);
    EXPECT_EQ(DesktopKey(kGeneral, "VolType"), QStringLiteral("0"));
}

// The threshold is grouped again when the user leaves it.
TEST_F(GsQuotesPgTest, ThresholdIsGroupedOnLeaving)
{
    Open();
    page.SetDlgItemText(CGsQuotesPg::IdVolThreshold, QStringLiteral("2500000"));
    // SetDlgItemText moves no focus, so the user's leaving is imitated by sending the event to the
    // edit control.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(page.GetDlgItem(CGsQuotesPg::IdVolThreshold)->GetWidget(), &leave);
    EXPECT_EQ(page.GetDlgItemText(CGsQuotesPg::IdVolThreshold), QStringLiteral("2,500,000"));
}

TEST_F(GsQuotesPgTest, ThresholdIsReadWithoutSeparators)
{
    settings.m_VolThreshold = 1000000;
    Open();
    EXPECT_EQ(page.GetDlgItemText(CGsQuotesPg::IdVolThreshold), QStringLiteral("1,000,000"));
    page.SetDlgItemText(CGsQuotesPg::IdVolThreshold, QStringLiteral("2,500,000"));
    Confirm();
    EXPECT_EQ(settings.m_VolThreshold, 2500000);
    // The separators belong to the display; the file holds bare digits.
    EXPECT_EQ(DesktopKey(kGeneral, "VolThreshold"), QStringLiteral("2500000"));
    // Text without a number counts as 0.
    EXPECT_EQ(CGsQuotesPg::ParseThreshold(QStringLiteral("abc")), 0);
    // A number too large for a signed 32-bit integer is held at its maximum, 2147483647, and does
    // not wrap round.
    EXPECT_EQ(CGsQuotesPg::ParseThreshold(QStringLiteral("99,999,999,999")), 2147483647);
}

TEST_F(GsQuotesPgTest, ControlsFollowTheirSwitches)
{
    // The starting values put each dependent control in one state; the four actions below then
    // turn every switch over, so both directions are covered.
    settings.m_VolThousands = true;
    settings.m_ESignalQuotes = false;
    settings.m_GreekModel = 0;
    settings.m_ServerIntRates = true;
    Open();
    EXPECT_TRUE(Enabled(CGsQuotesPg::IdVolThreshold));
    EXPECT_FALSE(Enabled(CGsQuotesPg::IdESignalUsername));
    EXPECT_FALSE(Enabled(CGsQuotesPg::IdESignalPassword));
    EXPECT_FALSE(Enabled(CGsQuotesPg::IdBinomSteps));
    // This one runs the other way: server rates switched on disable the button for the user's own
    // rates.
    EXPECT_FALSE(Enabled(CGsQuotesPg::IdConfigure));
    Click(CGsQuotesPg::IdVolThousands, false);
    Click(CGsQuotesPg::IdESignalQuotes, true);
    Choose(CGsQuotesPg::IdGreekModel, 1);
    Click(CGsQuotesPg::IdServerIntRates, false);
    EXPECT_FALSE(Enabled(CGsQuotesPg::IdVolThreshold));
    EXPECT_TRUE(Enabled(CGsQuotesPg::IdESignalUsername));
    EXPECT_TRUE(Enabled(CGsQuotesPg::IdESignalPassword));
    EXPECT_TRUE(Enabled(CGsQuotesPg::IdBinomSteps));
    EXPECT_TRUE(Enabled(CGsQuotesPg::IdConfigure));
}

TEST_F(GsQuotesPgTest, CombinedQuotesOnlyWithTheAutomationRightOutsideManagerMode)
{
    Global().m_stationCfg.m_features[4] = 0;
    Open();
    EXPECT_FALSE(page.GetDlgItem(CGsQuotesPg::IdAxCombineQuotes)->IsWindowVisible());
    // The right is looked at when the page opens, so the window is closed and the page opened
    // again after the bit changes.
    page.DestroyWindow();

    // Bit 3 of word 4 is the right to combined quotes. The fixture has already switched manager
    // mode off, the other condition for showing the box.
    Global().m_stationCfg.m_features[4] = 1u << 3;
    settings.m_AxCombineQuotes = false;
    Open();
    EXPECT_TRUE(page.GetDlgItem(CGsQuotesPg::IdAxCombineQuotes)->IsWindowVisible());
    Confirm();
    // A save that leaves the box as it was must not report a change.
    EXPECT_FALSE(page.AxCombineQuotesChanged());
    page.CheckDlgButton(CGsQuotesPg::IdAxCombineQuotes, 1);
    Confirm();
    EXPECT_TRUE(page.AxCombineQuotesChanged());
    EXPECT_TRUE(settings.m_AxCombineQuotes);
    EXPECT_EQ(DesktopKey(kGeneral, "AxCombineQuotes"), QStringLiteral("1"));
}

TEST_F(GsQuotesPgTest, RestoreDefaults)
{
    // Gives the page the combined quotes box, which is among the controls reset below.
    Global().m_stationCfg.m_features[4] = 1u << 3;
    // Every value from here on is set away from its default, so a control that the command forgets
    // would show up.
    settings.m_Precision = 5;
    settings.m_MinPrecision = settings.m_PrePostTrades = settings.m_Parentheses = true;
    settings.m_ShowLastTick = settings.m_SizeHundreds = settings.m_VolThousands = false;
    settings.m_VolThreshold = 5;
    settings.m_AxCombineQuotes = settings.m_L2FullBrazil = settings.m_ESignalQuotes = true;
    settings.m_ESignalUsername = QStringLiteral("user");
    settings.m_ESignalPassword = QStringLiteral("pw");
    settings.m_GreekModel = 1;
    settings.m_BinomSteps = 99;
    settings.m_VolType = 0;
    settings.m_ServerIntRates = false;
    Open();
    page.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RESTORE_DEFAULTS, BN_CLICKED), 0);
    EXPECT_EQ(Combo(CGsQuotesPg::IdPrecision)->GetLBText(Combo(CGsQuotesPg::IdPrecision)->GetCurSel()),
              QStringLiteral("2"));
    // The default source is kind 1, implied volatility, while the page was opened with kind 0.
    EXPECT_EQ(Combo(CGsQuotesPg::IdVolatility)->GetWindowText(), QStringLiteral("Implied Volatility"));
    EXPECT_EQ(page.GetDlgItemText(CGsQuotesPg::IdVolThreshold), QStringLiteral("1,000,000"));
    for (int id : {CGsQuotesPg::IdShowLastTick, CGsQuotesPg::IdSizeHundreds, CGsQuotesPg::IdVolThousands,
                   CGsQuotesPg::IdServerIntRates})
        EXPECT_EQ(page.IsDlgButtonChecked(id), 1) << id;
    for (int id : {CGsQuotesPg::IdParentheses, CGsQuotesPg::IdMinPrecision, CGsQuotesPg::IdPrePostTrades,
                   CGsQuotesPg::IdESignalQuotes, CGsQuotesPg::IdAxCombineQuotes, CGsQuotesPg::IdFullBrazil})
        EXPECT_EQ(page.IsDlgButtonChecked(id), 0) << id;
    EXPECT_EQ(Combo(CGsQuotesPg::IdGreekModel)->GetCurSel(), 0);
    EXPECT_EQ(page.GetDlgItemText(CGsQuotesPg::IdBinomSteps), QStringLiteral("30"));
    EXPECT_TRUE(page.GetDlgItemText(CGsQuotesPg::IdESignalUsername).isEmpty());
    EXPECT_TRUE(page.GetDlgItemText(CGsQuotesPg::IdESignalPassword).isEmpty());
    // Turning server rates back on must also update the button that depends on them; resetting the
    // check box alone would leave it enabled.
    EXPECT_FALSE(Enabled(CGsQuotesPg::IdConfigure));
}

TEST_F(GsQuotesPgTest, NoPricingModelKeepsThePage)
{
    Open();
    // Clears the selection, which the user cannot do from the list.
    Combo(CGsQuotesPg::IdGreekModel)->SetCurSel(-1);
    QString box;
    script.ThenAnswer(box, IDOK);
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(box, QStringLiteral("Please select a Greeks pricing model."));
}

TEST_F(GsQuotesPgTest, PasswordIsStoredSealedAndAnEarlierPlainValueIsSealedOnRead)
{
    const QString& desktop = Global().m_desktopFile;
    // Puts the password into the file as plain text, the form that loading has to replace.
    Ini::WriteString(kGeneral, QStringLiteral("ESignalPassword"), QStringLiteral("hunter2"), desktop);
    // Reading the settings also rewrites the file: the next check finds the value sealed before
    // any page has been opened or saved.
    settings.LoadUserSettings();
    EXPECT_TRUE(SecretStore::IsProtected(DesktopKey(kGeneral, "ESignalPassword")));
    Open();
    // The store holds the opened password, so the page shows the user's text and not the sealed
    // form.
    EXPECT_EQ(page.GetDlgItemText(CGsQuotesPg::IdESignalPassword), QStringLiteral("hunter2"));
    page.SetDlgItemText(CGsQuotesPg::IdESignalUsername, QStringLiteral("trader"));
    page.SetDlgItemText(CGsQuotesPg::IdESignalPassword, QStringLiteral("n3w-secret"));
    Confirm();
    EXPECT_EQ(DesktopKey(kGeneral, "ESignalUsername"), QStringLiteral("trader"));
    const QString stored = DesktopKey(kGeneral, "ESignalPassword");
    EXPECT_TRUE(SecretStore::IsProtected(stored));
    // Searches the whole file and not just the key, in case the plain text was written somewhere
    // else.
    EXPECT_FALSE(FileText(desktop).contains(QStringLiteral("n3w-secret")));
    QString opened;
    // Opening a value needs the name it was stored under as well as the value itself.
    ASSERT_TRUE(SecretStore::Unprotect(stored, QStringLiteral("ESignalPassword"), opened));
    EXPECT_EQ(opened, QStringLiteral("n3w-secret"));
    // An empty password leaves no key.
    page.SetDlgItemText(CGsQuotesPg::IdESignalPassword, QString());
    Confirm();
    EXPECT_EQ(DesktopKey(kGeneral, "ESignalPassword"), QStringLiteral("<none>"));
}

TEST_F(GsQuotesPgTest, RatesReplaceTheCachesOnlyAfterSaveAndModelChangesReprice)
{
    CBaseCache& cache = Global().GetCache();
    cache.m_interestRates.clear();
    cache.m_interestRates.insert_or_assign(QStringLiteral("202403"), 0.05);
    Open();
    EXPECT_EQ(page.m_interestRates.value(QStringLiteral("202403")), 0.05);
    // Replaces the page's table with a different month, so that a merge with the old rates could
    // be told from a replacement.
    page.m_interestRates.clear();
    page.m_interestRates.insert(QStringLiteral("202512"), 0.0475);
    EXPECT_EQ(cache.m_interestRates.size(), 1u); // the page works on its copy
    // Used as a marker: emptied here, it stays empty after a save that needs no repricing and is
    // filled by one that does.
    cache.m_optionRecalcDate.clear();
    Confirm(); // the model, steps and volatility unchanged: no repricing
    EXPECT_TRUE(cache.m_optionRecalcDate.isEmpty());
    // Still one entry, but now 202512: the old 202403 is gone, so the table was replaced and not
    // added to.
    ASSERT_EQ(cache.m_interestRates.size(), 1u);
    EXPECT_DOUBLE_EQ(cache.m_interestRates.at(QStringLiteral("202512")), 0.0475);
    EXPECT_TRUE(FileText(folder->Path(QStringLiteral("$JuxIntRates.dat"))).contains(QStringLiteral("202512")));

    Choose(CGsQuotesPg::IdGreekModel, 1);
    page.SetDlgItemText(CGsQuotesPg::IdBinomSteps, QStringLiteral("50"));
    Confirm();
    // The model went to 1 and the steps to 50, so the option values must be worked out again.
    EXPECT_FALSE(cache.m_optionRecalcDate.isEmpty());
    EXPECT_EQ(DesktopKey(kGeneral, "GreekModel"), QStringLiteral("1"));
    EXPECT_EQ(DesktopKey(kGeneral, "BinomSteps"), QStringLiteral("50"));
    EXPECT_EQ(DesktopKey(QStringLiteral("OES-LevelTwo"), "FullBrazil"), QStringLiteral("0"));
}

// ---------------------------------------------------------------- notifications

class GsNotifPgTest : public SettingsPageTest {
protected:
    void Open(bool desk)
    {
        // Bit 13 of word 0 is the order desk. It is set or cleared before the page opens, because
        // the page decides then whether to show the desk group.
        if (desk)
            Global().m_stationCfg.m_features[0] |= 1u << 13;
        else
            Global().m_stationCfg.m_features[0] &= ~(1u << 13);
        page.LoadFrom(settings);
        ASSERT_TRUE(page.Create(CGsNotifPg::TemplateId, frame));
        page.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        page.DestroyWindow();
        // Cleared here and not in the test, so the static hook is removed even when a test stops
        // halfway.
        CFileDialog::s_answer = nullptr;
        SettingsPageTest::TearDown();
    }
    void Click(int id, bool checked) { CheckOnPage(page, id, checked); }
    // An event number picks the ids of one group's controls, such as its sound box, label and
    // browse button, so the tests can treat the groups alike.
    static const CGsNotifPg::CGroupIds& Ids(int event) { return CGsNotifPg::GroupIds[event]; }
    CGsNotifPg page;
};

TEST_F(GsNotifPgTest, SoundsWithoutFilesAreRefusedInOrder)
{
    Open(true);
    // All four sounds are switched on without a file, so four faults wait at once.
    for (int e : {CGsNotifPg::EventMail, CGsNotifPg::EventTrade, CGsNotifPg::EventReject, CGsNotifPg::EventDesk})
        Click(Ids(e).sound, true);
    QStringList boxes;
    auto warn = [&boxes](const Modal& m) {
        boxes << m.BoxText();
        m.End(IDOK);
    };
    for (int e : {CGsNotifPg::EventMail, CGsNotifPg::EventTrade, CGsNotifPg::EventReject, CGsNotifPg::EventDesk}) {
        script.Then(warn);
        EXPECT_FALSE(page.OnKillActive());
        // Each refusal names the first fault left. Switching that sound off uncovers the next,
        // which gives the order mail, trade, reject, desk.
        Click(Ids(e).sound, false);
    }
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Please select a sound file for new messages."),
                                  QStringLiteral("Please select a sound file for new executions."),
                                  QStringLiteral("Please select a sound file for rejected orders."),
                                  QStringLiteral("Please select a sound file for new DESK orders.")}));
    EXPECT_TRUE(page.OnKillActive());
}

TEST_F(GsNotifPgTest, DeskGroupHiddenAndUncheckedWithoutTheOrderDesk)
{
    // With the desk group shown, this setting would keep the user on the page, asking for a file
    // in a group; hidden, it must not count.
    settings.m_DeskSound = true; // on, without a file
    Open(false);
    EXPECT_FALSE(page.GetDlgItem(Ids(CGsNotifPg::EventDesk).sound)->IsWindowVisible());
    EXPECT_FALSE(page.GetDlgItem(CGsNotifPg::IdDeskGroup)->IsWindowVisible());
    EXPECT_TRUE(page.GetDlgItem(Ids(CGsNotifPg::EventMail).sound)->IsWindowVisible());
    EXPECT_TRUE(page.OnKillActive()); // nothing blocks leaving the page
}

TEST_F(GsNotifPgTest, BrowsePicksAFileForItsGroup)
{
    Open(true);
    const CGsNotifPg::CGroupIds& trade = Ids(CGsNotifPg::EventTrade);
    // Browsing becomes possible when the group's sound is switched on.
    EXPECT_FALSE(page.GetDlgItem(trade.browse)->IsWindowEnabled());
    Click(trade.sound, true);
    EXPECT_TRUE(page.GetDlgItem(trade.browse)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(trade.label)->IsWindowEnabled());
    static QString asked, sound;
    sound = folder->Path(QStringLiteral("fill.wav"));
    QFile(sound).open(QIODevice::WriteOnly); // the dialog takes existing files only
    CFileDialog::s_answer = [](const CFileDialog& dlg) {
        // Joins the filter and the suggested file name with '|', so one comparison covers both.
        asked = dlg.m_filter + QLatin1Char('|') + dlg.m_fileName;
        return sound;
    };
    page.SendMessage(WM_COMMAND, MAKEWPARAM(trade.browse, BN_CLICKED), 0);
    // Three bars in a row: two end the filter and the third is the joiner added by the answer
    // function. The rest is the suggested file name.
    EXPECT_EQ(asked, QStringLiteral("Sounds (*.wav)|*.wav|||/usr/share\\sounds\\.wav"));
    EXPECT_EQ(page.GetDlgItemText(trade.label), QStringLiteral("fill.wav"));
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    EXPECT_TRUE(settings.m_TradeSound);
    // The label shows just "fill.wav", but the full path is what gets stored.
    EXPECT_EQ(settings.m_TradeWavFile, sound);
    EXPECT_EQ(DesktopKey(kGeneral, "TradeWavFile"), sound);
    EXPECT_EQ(DesktopKey(kGeneral, "TradeSound"), QStringLiteral("1"));
    // The test did not touch this box or the next, so the file must repeat the store's own values.
    EXPECT_EQ(DesktopKey(QStringLiteral("OES-Misc"), "RejectBox"), settings.m_RejectBox ? "1" : "0");
    EXPECT_EQ(DesktopKey(QStringLiteral("OES-Misc"), "PriceChangeBox"), settings.m_PriceChangeBox ? "1" : "0");
}

TEST_F(GsNotifPgTest, RestoreDefaultsKeepsTheAccountStatusGroup)
{
    // One default depends on manager mode, so the whole round is run in both modes.
    for (bool manager : {false, true}) {
        SCOPED_TRACE(manager);
        Global().m_cmdInfo.m_bMgr = manager;
        settings.m_MailPopup = settings.m_MailBeep = settings.m_TradeBeep = settings.m_DeskBox = true;
        settings.m_RejectBox = false;
        settings.m_PriceChangeBox = false;
        // Starts opposite to its default, which is on for a manager and off otherwise, so the
        // reset is visible in both rounds.
        settings.m_AlertBox = !manager;
        settings.m_MsgWavFile = QStringLiteral("/a/mail.wav");
        settings.m_RejectWavFile = QStringLiteral("/a/reject.wav");
        // This group is outside the command's reach: its two boxes and its file must come through
        // unchanged.
        settings.m_AcctStatusBox = settings.m_AcctStatusSound = true;
        settings.m_AcctStatusWavFile = QStringLiteral("/a/acct.wav");
        Open(true);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RESTORE_DEFAULTS, BN_CLICKED), 0);
        ASSERT_TRUE(page.OnKillActive());
        page.SaveTo(settings);
        EXPECT_FALSE(settings.m_MailPopup || settings.m_MailBeep || settings.m_TradeBeep || settings.m_DeskBox);
        EXPECT_TRUE(settings.m_RejectBox);
        EXPECT_TRUE(settings.m_PriceChangeBox);
        EXPECT_EQ(settings.m_AlertBox, manager);
        EXPECT_TRUE(settings.m_MsgWavFile.isEmpty());
        EXPECT_TRUE(settings.m_RejectWavFile.isEmpty());
        EXPECT_TRUE(settings.m_AcctStatusBox && settings.m_AcctStatusSound);
        EXPECT_EQ(settings.m_AcctStatusWavFile, QStringLiteral("/a/acct.wav"));
        EXPECT_EQ(page.GetDlgItemText(Ids(CGsNotifPg::EventAcctStatus).label), QStringLiteral("acct.wav"));
        // The page object is used again in the second round and needs its old window gone before
        // it can be created anew.
        page.DestroyWindow();
    }
}

// ---------------------------------------------------------------- interest rate dialogs

class InterestRateDlgTest : public SettingsPageTest {
protected:
    // The dialogs need an open quotes page, as they read its rate table and write it back on OK.
    void SetUp() override
    {
        SettingsPageTest::SetUp();
        page.LoadFrom(settings, Global().GetCache());
        // The later month comes first on purpose; the list is expected to show March 2024 before
        // December 2025. The table is set on the page, so the cache stays out of these tests.
        page.m_interestRates = {{QStringLiteral("202512"), 0.0475}, {QStringLiteral("202403"), 0.05}};
        ASSERT_TRUE(page.Create(CGsQuotesPg::TemplateId, frame));
    }
    void TearDown() override
    {
        page.DestroyWindow();
        Global().GetCache().m_serverInterestRates.clear();
        SettingsPageTest::TearDown();
    }
    // Runs the list dialog; the step works in it and ends it.
    qintptr Run(std::function<void(CInterestRateDlg&)> step)
    {
        // Queued before the dialog runs, because DoModalDialog does not return until the step has
        // ended it. The step is captured by value, so it lives as long as the script keeps it.
        script.Then([step](const Modal& m) {
            auto* dlg = dynamic_cast<CInterestRateDlg*>(m.wnd);
            ASSERT_TRUE(dlg);
            step(*dlg);
        });
        CInterestRateDlg dlg(&page);
        // The result is the code the dialog was ended with, such as IDOK or IDCANCEL.
        return DoModalDialog(dlg, false);
    }
    // Turns each row into its month, a space and its rate, for example "MAR-24 5.00".
    static QStringList Rows(const CInterestRateDlg& dlg)
    {
        QStringList rows;
        for (int i = 0; i < dlg.List()->GetItemCount(); ++i)
            rows << dlg.List()->GetItemText(i, 0) + QLatin1Char(' ') + dlg.List()->GetItemText(i, 1);
        return rows;
    }
    // Adds the row to the selection and leaves other selected rows as they are, so two calls
    // select two rows.
    static void Select(CInterestRateDlg& dlg, int row) { dlg.List()->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED); }
    CGsQuotesPg page;
};

TEST_F(InterestRateDlgTest, ListsByMonthAndWritesBackOnOk)
{
    // What the step sees is copied into locals of the test, since the dialog no longer exists once
    // Run returns.
    QStringList rows;
    bool editEnabled = true;
    EXPECT_EQ(Run([&](CInterestRateDlg& dlg) {
                  rows = Rows(dlg);
                  editEnabled = dlg.GetDlgItem(CInterestRateDlg::IdEdit)->IsWindowEnabled();
                  dlg.OnOK();
              }),
              IDOK);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("MAR-24 5.00"), QStringLiteral("DEC-25 4.75")}));
    EXPECT_FALSE(editEnabled); // nothing selected
    ASSERT_EQ(page.m_interestRates.size(), 2);
    // The rate has gone from 0.0475 to the text "4.75" and back, so an untouched table must
    // survive OK unchanged.
    EXPECT_DOUBLE_EQ(page.m_interestRates.value(QStringLiteral("202512")), 0.0475);
    EXPECT_DOUBLE_EQ(page.m_interestRates.value(QStringLiteral("202403")), 0.05);
    // Turns the shown month back into the table's key, "DEC-25" into "202512". A month name it
    // does not know gives an empty key.
    EXPECT_EQ(CInterestRateDlg::MonthKey(QStringLiteral("DEC-25")), QStringLiteral("202512"));
    EXPECT_TRUE(CInterestRateDlg::MonthKey(QStringLiteral("XYZ-25")).isEmpty());
}

TEST_F(InterestRateDlgTest, EditAndDeleteFollowASingleSelection)
{
    std::vector<bool> enabled;
    Run([&](CInterestRateDlg& dlg) {
        // True when both buttons are enabled, so a single flag stands for the pair.
        const auto both = [&] {
            return dlg.GetDlgItem(CInterestRateDlg::IdEdit)->IsWindowEnabled() &&
                   dlg.GetDlgItem(CInterestRateDlg::IdDelete)->IsWindowEnabled();
        };
        Select(dlg, 0);
        enabled.push_back(both());
        Select(dlg, 1);
        enabled.push_back(both()); // two rows
        // Row -1 addresses all rows at once, which here clears the whole selection.
        dlg.List()->SetItemState(-1, 0, LVIS_SELECTED);
        enabled.push_back(both());
        dlg.OnCancel();
    });
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false}));
}

TEST_F(InterestRateDlgTest, DeleteAllAsksAndCancelKeepsThePagesTable)
{
    QStringList boxes;
    int afterKey = -1, afterNo = -1, afterYes = -1;
    EXPECT_EQ(Run([&](CInterestRateDlg& dlg) {
                  // The Delete key in the list removes the selected row.
                  Select(dlg, 1);
                  QWidget* tree = dlg.List()->GetWidget();
                  tree->setFocus();
                  QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
                  // The key goes to the list's own widget, because the list is where it has a
                  // meaning.
                  QApplication::sendEvent(tree, &press);
                  afterKey = dlg.List()->GetItemCount();
                  // Queued from inside the running dialog: the question opens on top of it and
                  // must be answered before OnDeleteAll can return.
                  script.ThenAnswer(boxes, IDNO);
                  dlg.OnDeleteAll();
                  afterNo = dlg.List()->GetItemCount();
                  // The same question again, answered Yes and not recorded, which is why the list
                  // of boxes holds one text.
                  script.Then([&](const Modal& m) { m.End(IDYES); });
                  dlg.OnDeleteAll();
                  afterYes = dlg.List()->GetItemCount();
                  // The dialog's list is empty by now, so the page's two rates can only have
                  // survived because Cancel writes nothing back.
                  dlg.EndDialog(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Are you sure you want to delete all of the rates?")});
    EXPECT_EQ(afterKey, 1);
    EXPECT_EQ(afterNo, 1);
    EXPECT_EQ(afterYes, 0);
    EXPECT_EQ(page.m_interestRates.size(), 2); // Cancel: the page's table as it was
}

TEST_F(InterestRateDlgTest, AddRefusesAListedMonthAndEditKeepsTheMonth)
{
    const QDate today = WallClock::Today();
    const QString thisMonth = today.toString(QStringLiteral("yyyyMM"));
    // Put into the page's table before the dialog opens, so the month offered for adding is
    // already taken.
    page.m_interestRates.insert(thisMonth, 0.01);
    QStringList boxes, rows;
    bool pickerEnabledOnEdit = true;
    Run([&](CInterestRateDlg& dlg) {
        // Adding the current month, which is listed: refused, then cancelled.
        script.Then([&](const Modal& m) {
            // The script hands over a general window; the cast makes sure that the dialog that
            // opened is the add and edit one.
            auto* add = dynamic_cast<CAddEditIntRateDlg*>(m.wnd);
            ASSERT_TRUE(add);
            add->SetDlgItemText(CAddEditIntRateDlg::IdRate, QStringLiteral("3.25"));
            script.ThenAnswer(boxes, IDOK);
            // A refused OK leaves the dialog open, so the same object serves for all three
            // attempts.
            add->OnOK();
            // A rate of 0 is refused as well.
            add->SetDlgItemText(CAddEditIntRateDlg::IdRate, QStringLiteral("0"));
            script.ThenAnswer(boxes, IDOK);
            add->OnOK();
            // Next month is new.
            auto* picker = add->GetDlgItemAs<CDateTimeCtrl>(CAddEditIntRateDlg::IdMonth);
            // QDate::addMonths moves to the month's last day when the day does not exist, so 31
            // January still gives a date in February.
            picker->SetTime(QDateTime(today.addMonths(1), QTime(0, 0)));
            add->SetDlgItemText(CAddEditIntRateDlg::IdRate, QStringLiteral("3.25"));
            add->OnOK();
        });
        // Runs the queued step and returns after its last OnOK, so the new month is in the list
        // before the edit begins.
        dlg.OnAdd();
        // Edit the first row: only its rate changes.
        Select(dlg, 0);
        script.Then([&](const Modal& m) {
            auto* edit = dynamic_cast<CAddEditIntRateDlg*>(m.wnd);
            ASSERT_TRUE(edit);
            // The month is the row's key, so the edit dialog must not let the user change it.
            pickerEnabledOnEdit = edit->GetDlgItem(CAddEditIntRateDlg::IdMonth)->IsWindowEnabled();
            edit->SetDlgItemText(CAddEditIntRateDlg::IdRate, QStringLiteral("6.5"));
            edit->OnOK();
        });
        dlg.OnEditRate();
        rows = Rows(dlg);
        dlg.OnOK();
    });
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Month already exists."),
                                  QStringLiteral("Please enter an interest rate.")}));
    EXPECT_FALSE(pickerEnabledOnEdit);
    // Two rows from the fixture, the current month and the added one; the refused attempts left no
    // row behind.
    ASSERT_EQ(rows.size(), 4);
    // Shown as a percentage with two decimals, and stored as a fraction: 6.50 becomes 0.065.
    EXPECT_EQ(rows[0], QStringLiteral("MAR-24 6.50"));
    EXPECT_DOUBLE_EQ(page.m_interestRates.value(QStringLiteral("202403")), 0.065);
    EXPECT_DOUBLE_EQ(page.m_interestRates.value(today.addMonths(1).toString(QStringLiteral("yyyyMM"))), 0.0325);
}

TEST_F(InterestRateDlgTest, ServerValuesReplaceTheList)
{
    // The server's list is this one alone (a logged-in test before this one may have left another).
    CBaseCache& cache = Global().GetCache();
    cache.m_serverInterestRates.clear();
    cache.m_serverInterestRates.insert_or_assign(QStringLiteral("202601"), 0.04);
    QStringList rows;
    Run([&](CInterestRateDlg& dlg) {
        // Fills the list from the server's cache. Nothing reaches the page's table until OK.
        dlg.OnServerValues();
        rows = Rows(dlg);
        dlg.OnOK();
    });
    EXPECT_EQ(rows, QStringList{QStringLiteral("JAN-26 4.00")});
    // The fixture's two months are gone, so the server's rates replace the user's table and are
    // not merged into it.
    EXPECT_EQ(page.m_interestRates.keys(), QStringList{QStringLiteral("202601")});
}

} // namespace
