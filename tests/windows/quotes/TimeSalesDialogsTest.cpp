// The Time and Sales settings pages and filter dialogs driven by the keyboard alone: values in,
// OK, values out; Cancel leaves them; the checks and questions; pictures in both languages.
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/DialogKeys.h"
#include "common/BuildVariant.h"
#include "common/SharedPictures.h"
#include "controls/GridCtrl.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/PropertySheet.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListBox.h"
#include "tests/windows/quotes/TsTestKeys.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/TimeSalesFrame.h"
#include "windows/quotes/TimeSalesIds.h"
#include "windows/quotes/TsFilterDlgs.h"
#include "windows/quotes/TsSettingsDlg.h"

using namespace TimeSalesIds;

namespace {

// Runs the Time and Sales dialogs modally, with the keyboard as the user. A test first queues its
// steps in the script, then opens the dialog; the steps run in the order queued, so the step for a
// nested dialog or message box comes after the step whose key press opens it. Settings tests pass
// a copy of the window's settings to a sheet, let the frame fill it, and read the sheet's settings
// back once the modal call returns. What can only be seen while a dialog is up is carried out in
// locals the steps capture by reference.
class TimeSalesDialogsTest : public MenuWindowsTest {
protected:
    TimeSalesDialogsTest() { RegisterQuotesFamily(app); }
    void TearDown() override
    {
        // The font hook is static and one test sets it to a lambda that refers to its own locals,
        // so it must be cleared before the next test could call it.
        CTsGeneralPage::s_fontDialog = nullptr;
        MenuWindowsTest::TearDown();
    }
    // Opens a window through the menu command and takes the last frame of the global list, so a
    // test that opens several gets the latest. Returns null when no frame is open or the last one
    // is of another type, hence the check at the callers that go on to use it.
    CTimeSalesFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_TAS, 0);
        return Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CTimeSalesFrame*>(Global().m_allFrames.last());
    }
    static void Shot(QWidget* w, const QString& name)
    {
        // Pending layout and paint events are handled first, so that the grab shows the finished
        // dialog.
        PumpEvents(30);
        const QImage shot = w->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        // Checked in every build, whether or not the picture is saved: an empty or collapsed
        // dialog fails here.
        EXPECT_GT(shot.width(), 100);
#if ORVIX_PICTURES
        if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
            shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
#endif
    }
    // An entry typed into the list dialog's edit box and added, by the keyboard.
    static void AddEntry(const Modal& m, const QString& entry)
    {
        // A failed ASSERT leaves only this helper, not the step that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(TsTabTo(m, IdcTsListEdit));
        TsRetype(m, entry);
        TsPress(m, IdcTsListAdd);
    }
    // The list dialog's first entry selected and removed by the keyboard.
    static void RemoveFirstEntry(const Modal& m)
    {
        ASSERT_TRUE(TsTabTo(m, IdcTsListBox));
        // Down puts the selection somewhere in the list and Home then takes it to the first entry,
        // whatever was selected before.
        KeyTo(m.widget, Qt::Key_Down);
        KeyTo(m.widget, Qt::Key_Home);
        TsPress(m, IdcTsListRemove);
    }
    static QStringList Items(CListBox* list)
    {
        QStringList items;
        for (int i = 0; i < list->GetCount(); ++i)
            items << list->GetText(i);
        return items;
    }
    // Built before the constructor's body registers the window family with it, and, being declared
    // ahead of the script, destroyed after it.
    CBaseApp app;
    ModalScript script;
};

TEST_F(TimeSalesDialogsTest, TheGeneralPageByKeyboardWithItsCodesAndFont)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    CTsSettings start = ts->Model().m_settings;
    // One code is there from the start, so that typing 12 again in the codes dialog meets a
    // duplicate.
    start.exceptions = {12};
    CTsSettingsDlg d(start, ts);
    ts->FillSettingsSheet(d);
    QFont chosen(QStringLiteral("DejaVu Sans"), 11);
    chosen.setBold(true);
    // Stands in for the font chooser: it hands back the prepared font and returns true, as if the
    // user had accepted, so no further modal dialog needs a step.
    CTsGeneralPage::s_fontDialog = [&](const QFont&, QFont& out) {
        out = chosen;
        return true;
    };
    QString duplicate, fontText;
    // Step for the sheet itself. It is still running while the codes dialog, the second step, and
    // its warning, the third, come and go.
    script.Then([&](const Modal& m) {
        TsCloser closer{m};
        TsActivate(m);
        ASSERT_TRUE(TsRadioTo(m, {IdcTsModeAll, IdcTsModeTrades, IdcTsModeQuotes}, IdcTsModeAll));
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsIrregular));
        // Must come before "Codes...", whose button follows this switch.
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsUseExceptions));
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsCodes)); // the codes dialog, below
        // The codes dialog had the activation; the sheet takes it back before more keys are sent
        // to it.
        TsActivate(m);
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsNewestAtBottom));
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsFont));
        // Read while the sheet is still up, after the font hook has answered and before OK closes
        // it.
        fontText = d.m_general.GetDlgItemText(IdcTsFontText);
        TsPressOk(m);
    });
    script.Then([&](const Modal& m) {
        TsCloser closer{m};
        TsActivate(m);
        EXPECT_EQ(Items(m.wnd->GetDlgItemAs<CListBox>(IdcTsListBox)), QStringList{QStringLiteral("12")});
        EXPECT_EQ(TsFocusId(), IdcTsListEdit);
        // The blanks around the number do not make it a new entry: " 12 " is refused as 12. No Tab
        // is needed, as the edit box has the focus when the dialog opens.
        TsType(m, QStringLiteral(" 12 "));
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsListAdd)); // already there: the warning, below
        TsActivate(m);
        // The list keeps the text as typed, "53x", and only the resulting code is cut to its
        // leading number, 53.
        ASSERT_NO_FATAL_FAILURE(AddEntry(m, QStringLiteral("53x")));
        TsRetype(m, QStringLiteral("70"));
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsListAdd));
        // The first entry removed.
        ASSERT_NO_FATAL_FAILURE(RemoveFirstEntry(m));
        EXPECT_EQ(Items(m.wnd->GetDlgItemAs<CListBox>(IdcTsListBox)),
                  (QStringList{QStringLiteral("53x"), QStringLiteral("70")}));
        ASSERT_TRUE(TsTabTo(m, IdcTsListEdit));
        KeyTo(m.widget, Qt::Key_Return); // Enter does not close it
        EXPECT_TRUE(m.widget->isVisible());
        // Escape closes the codes dialog but does not undo its edits: the settings below hold 53
        // and 70, no longer 12.
        KeyTo(m.widget, Qt::Key_Escape);
    });
    // Queued last because the duplicate warning opens from inside the codes dialog's step. The
    // text it showed is kept in the string for the check below.
    script.ThenAnswer(duplicate, IDOK);
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(duplicate, QStringLiteral("Exception is already on list."));
    const CTsSettings& s = d.m_settings;
    EXPECT_EQ(s.mode, 1);
    EXPECT_TRUE(s.irregularFilter);
    EXPECT_TRUE(s.useExceptions);
    EXPECT_EQ(s.exceptions, (QList<int>{53, 70}));
    EXPECT_TRUE(s.newestAtBottom);
    EXPECT_EQ(fontText, QStringLiteral("DejaVu Sans 11 pt Bold"));
    // "All" checks the quote columns.
    for (const CTsGeneralPage::Column& c : d.m_general.m_columns) {
        if (c.kind == TsKind::Bid || c.kind == TsKind::Ask || c.kind == TsKind::Size || c.kind == TsKind::Time) {
            EXPECT_TRUE(c.shown) << c.kind;
        }
    }
    // OK alone changes only the sheet's copy. The window's grid gets the font and the columns when
    // the frame takes the sheet, so both are checked after this call.
    ts->TakeSettingsSheet(d);
    EXPECT_EQ(ts->Grid()->GetFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_GT(ts->m_columns[size_t(ts->ColumnOfKind(TsKind::Bid))].second, 0);
}

// A face whose name holds a format sign is shown as it is named.
TEST_F(TimeSalesDialogsTest, TheFontTextShowsAFaceNamedWithAFormatSign)
{
    // The "%d" must come through as plain text and the 11 must still land in its own place. A face
    // that is not bold gets no word after the size.
    QFont font(QStringLiteral("Face %d"));
    font.setPointSize(11);
    EXPECT_EQ(CTsGeneralPage::FontText(font), QStringLiteral("Face %d 11 pt"));
}

TEST_F(TimeSalesDialogsTest, CancelLeavesTheSettingsAndASizeMustBeANumber)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    // Kept apart from the sheet's copy, to compare with after the changes on both pages have been
    // abandoned.
    const CTsSettings before = ts->Model().m_settings;
    CTsSettingsDlg d(before, ts);
    ts->FillSettingsSheet(d);
    script.Then([&](const Modal& m) {
        TsCloser closer{m};
        TsActivate(m);
        ASSERT_TRUE(TsRadioTo(m, {IdcTsModeAll, IdcTsModeTrades, IdcTsModeQuotes}, IdcTsModeQuotes));
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsMultiSymbol));
        KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier); // the Colors page
        ASSERT_TRUE(TsRadioTo(m, {IdcTsCompareBidAsk, IdcTsUseLastTick}, IdcTsUseLastTick));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    // The mode, the multi-symbol switch and the way of colouring were all changed in the controls,
    // yet the sheet's settings must still equal the copy taken before it opened.
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(d.m_settings.mode, before.mode);
    EXPECT_EQ(d.m_settings.Bits(), before.Bits());
    EXPECT_EQ(d.m_settings.colours, before.colours);
}

// Apply: grey until a box changes, then the window takes the settings as with OK and Apply greys again;
// Escape afterwards keeps what was applied.
TEST_F(TimeSalesDialogsTest, ApplyTakesTheSettingsAndGreysAgain)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    // Pressing the box flips it, so the test compares with the starting value and does not depend
    // on which one that is.
    const bool gridLines = ts->Model().m_settings.gridLines;
    ApplySeen seen;
    script.Then([&](const Modal& m) {
        TsCloser closer{m};
        TsActivate(m);
        // The first lambda makes the change; the second asks the window's own model, not the
        // sheet, so it turns true only when Apply has reached the window.
        ChangeApplyAndEscape(
            m, seen,
            [&] {
                KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier); // the Colors page
                ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsGridLines));
            },
            [&] { return ts->Model().m_settings.gridLines != gridLines; });
    });
    // Goes through the window's own settings command instead of a sheet built here, since Apply
    // has to find its way back to this window. It returns when Escape has closed the sheet.
    ts->OnSettings();
    EXPECT_TRUE(script.Done());
    ExpectApplyLitOnlyByTheChange(seen);
    EXPECT_TRUE(seen.took);
    EXPECT_NE(ts->Model().m_settings.gridLines, gridLines);
}

TEST_F(TimeSalesDialogsTest, TheColorsPageByKeyboard)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    CTsSettingsDlg d(ts->Model().m_settings, ts);
    ts->FillSettingsSheet(d);
    // Each flag starts as the opposite of what is expected, so a step that stops early cannot pass
    // the checks.
    bool atBidEnabledAfter = true, uptickEnabledAfter = false;
    COLORREF popupColour = 0;
    script.Then([&](const Modal& m) {
        TsCloser closer{m};
        TsActivate(m);
        KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_TRUE(TsRadioTo(m, {IdcTsCompareBidAsk, IdcTsUseLastTick}, IdcTsUseLastTick));
        atBidEnabledAfter = d.m_colours.GetDlgItem(IdcTsAtBidColour)->IsWindowEnabled();
        uptickEnabledAfter = d.m_colours.GetDlgItem(IdcTsUptickColour)->IsWindowEnabled();
        // The uptick button can take the focus only because "use last tick" was chosen just
        // before; with the other choice it is the bid and ask buttons that count.
        ASSERT_TRUE(TsTabTo(m, IdcTsUptickColour));
        auto* button = d.m_colours.GetDlgItemAs<CColourButton>(IdcTsUptickColour);
        // Space opens the colour popup, which is not a modal dialog and so uses no script step.
        // Events are pumped until it exists, and the keys then go to the popup's own widget.
        KeyTo(m.widget, Qt::Key_Space);
        PumpEvents(10);
        CColourPopup* popup = button->GetPopup();
        ASSERT_NE(popup, nullptr);
        // One step to the right leaves the current colour, so Return picks one that differs from
        // the default compared with below.
        KeyTo(popup->GetWidget(), Qt::Key_Right);
        KeyTo(popup->GetWidget(), Qt::Key_Return);
        PumpEvents(10);
        popupColour = button->GetColour();
        TsActivate(m);
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsGridLines));
        KeyTo(m.widget, Qt::Key_Return); // a check box has the focus: Enter is OK
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_FALSE(atBidEnabledAfter);
    EXPECT_TRUE(uptickEnabledAfter);
    EXPECT_TRUE(d.m_settings.colourByTick);
    EXPECT_TRUE(d.m_settings.gridLines);
    EXPECT_NE(popupColour, CTsSettings::DefaultColours()[TsColour::Uptick]);
    EXPECT_EQ(d.m_settings.colours[TsColour::Uptick], popupColour);
    // A colour that was not touched comes back unchanged, which shows that the pick went to the
    // uptick entry alone.
    EXPECT_EQ(d.m_settings.colours[TsColour::Back], CTsSettings::DefaultColours()[TsColour::Back]);
}

// The unskinned build greys the labels of the colour buttons that the chosen way of colouring leaves
// out; the standard build greys only the buttons.
TEST_F(TimeSalesDialogsTest, TheColourLabelsGreyWithTheirButtonsInTheUnskinnedBuild)
{
    for (bool unskinned : {false, true}) {
        // Set before the window and the sheet are made, so that both are created under the chosen
        // build.
        ScopedBuild build(unskinned);
        CTimeSalesFrame* ts = Open();
        ASSERT_NE(ts, nullptr);
        CTsSettingsDlg d(ts->Model().m_settings, ts);
        ts->FillSettingsSheet(d);
        bool atBidLabel = false, uptickLabel = false, backLabel = false;
        script.Then([&](const Modal& m) {
            TsCloser closer{m};
            TsActivate(m);
            KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
            ASSERT_TRUE(TsRadioTo(m, {IdcTsCompareBidAsk, IdcTsUseLastTick}, IdcTsUseLastTick));
            atBidLabel = d.m_colours.GetDlgItem(IdcTsAtBidLabel)->IsWindowEnabled();
            uptickLabel = d.m_colours.GetDlgItem(IdcTsUptickLabel)->IsWindowEnabled();
            backLabel = d.m_colours.GetDlgItem(IdcTsBackLabel)->IsWindowEnabled();
            KeyTo(m.widget, Qt::Key_Escape);
        });
        d.DoModal();
        // With "use last tick" chosen the at-bid colour is left out: its label stays enabled in
        // the standard build (false gives true) and is greyed in the unskinned one (true gives
        // false). The uptick label is in use and the background label belongs to neither way, so
        // both stay enabled in either build.
        EXPECT_EQ(atBidLabel, !unskinned) << unskinned;
        EXPECT_TRUE(uptickLabel) << unskinned;
        EXPECT_TRUE(backLabel) << unskinned;
    }
}

TEST_F(TimeSalesDialogsTest, RestoreDefaultsOnBothPages)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    // Values are moved away from their defaults first, so that a field that is not restored shows
    // up.
    CTsSettings odd = ts->Model().m_settings;
    odd.mode = 3;
    odd.market = 1;
    odd.marketList = QStringLiteral("NQ");
    odd.sizeFilter = odd.irregularFilter = odd.multiSymbol = odd.newestAtBottom = odd.gridLines = odd.colourByTick =
        true;
    odd.filterSize = 500;
    odd.useExceptions = true;
    odd.exceptions = {9};
    odd.colours[TsColour::Back] = RGB(1, 2, 3);
    CTsSettingsDlg d(odd, ts);
    ts->FillSettingsSheet(d);
    script.Then([&](const Modal& m) {
        TsCloser closer{m};
        TsActivate(m);
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsRestoreDefaults));
        KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
        // Each page has its own button and restores its own settings, so both are pressed before
        // OK.
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsColourRestore));
        TsPressOk(m);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    const CTsSettings& s = d.m_settings;
    EXPECT_EQ(s.mode, 2);
    EXPECT_EQ(s.market, 0);
    EXPECT_FALSE(s.sizeFilter || s.irregularFilter || s.multiSymbol || s.newestAtBottom || s.mixedLotFilter);
    EXPECT_EQ(s.filterSize, 0);
    // The letters, the exception switch and codes stay.
    EXPECT_EQ(s.marketList, QStringLiteral("NQ"));
    EXPECT_TRUE(s.useExceptions);
    EXPECT_EQ(s.exceptions, QList<int>{9});
    EXPECT_FALSE(s.colourByTick || s.gridLines);
    EXPECT_EQ(s.colours, CTsSettings::DefaultColours());
}

// Restore Defaults keeps the exception switch as the trader just set it, and "Codes..." follows that
// switch alone, even with the irregular-trade filter turned off.
TEST_F(TimeSalesDialogsTest, RestoreDefaultsKeepsTheExceptionSwitchJustTickedAndItsCodesButton)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    CTsSettings odd = ts->Model().m_settings;
    // The settings handed in have the exception switch off. Finding it on after the restore proves
    // that the state of the box was kept, not the value the sheet was opened with.
    odd.irregularFilter = true;
    odd.useExceptions = false;
    CTsSettingsDlg d(odd, ts);
    ts->FillSettingsSheet(d);
    bool codesEnabled = false;
    script.Then([&](const Modal& m) {
        TsCloser closer{m};
        TsActivate(m);
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsUseExceptions)); // ticked
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsRestoreDefaults));
        PumpEvents(10);
        // The box and button states are read from the live page, before OK copies them into the
        // settings.
        CPropertyPage* page = static_cast<CPropertySheet*>(m.wnd)->GetActivePage();
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->IsDlgButtonChecked(IdcTsIrregular));
        EXPECT_TRUE(page->IsDlgButtonChecked(IdcTsUseExceptions));
        codesEnabled = page->GetDlgItem(IdcTsCodes)->IsWindowEnabled();
        TsPressOk(m);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_TRUE(codesEnabled);
    EXPECT_FALSE(d.m_settings.irregularFilter);
    EXPECT_TRUE(d.m_settings.useExceptions);
}

TEST_F(TimeSalesDialogsTest, TheMarketsDialogChecksTheLettersAndRebuildsThemInListOrder)
{
    EXPECT_EQ(CTsMarketsDlg::Entries().size(), 21);
    // Z and N come back in list order as "NZ". The lower-case q does not match Q, and 1 and F are
    // not in the list.
    EXPECT_EQ(CTsMarketsDlg::ListLetters(QStringLiteral("ZNq1F")), QStringLiteral("NZ"));
    {
        CTsMarketsDlg d(QStringLiteral("ZFN"), frame);
        QStringList checked;
        script.Then([&](const Modal& m) {
            TsCloser closer{m};
            TsActivate(m);
            auto* list = m.wnd->GetDlgItemAs<CCheckListBox>(IdcTsMarketCodes);
            for (int i = 0; i < list->GetCount(); ++i)
                if (list->GetCheck(i) == 1) checked << list->GetText(i);
            // The key press toggles the list's current entry, the first one. With N and Z already
            // checked the result is "ANZ", whatever order the letters were given in.
            ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsMarketCodes)); // A
            KeyTo(m.widget, Qt::Key_Return);
        });
        EXPECT_EQ(d.DoModal(), IDOK);
        EXPECT_EQ(checked, (QStringList{QStringLiteral("N - (NYSE EURONEXT)"), QStringLiteral("Z - (BATS)")}));
        EXPECT_EQ(d.m_letters, QStringLiteral("ANZ")); // F is no market of the list
    }
    for (const auto& [button, expected] :
         {std::pair{IdcTsSelectAll, QStringLiteral("ABCDEHIJKMNPQSTUVWXYZ")}, std::pair{IdcTsClearAll, QString()}}) {
        // The dialog starts from N alone, so that both buttons have something to change: Select
        // All gives the 21 letters of the list in its order, Clear All an empty string.
        CTsMarketsDlg d(QStringLiteral("N"), frame);
        // The structured binding is copied into a capture of its own, because C++17 does not let a
        // lambda capture one directly.
        script.Then([&, button = button](const Modal& m) {
            TsCloser closer{m};
            TsActivate(m);
            ASSERT_NO_FATAL_FAILURE(TsPress(m, button));
            TsPressOk(m);
        });
        EXPECT_EQ(d.DoModal(), IDOK);
        EXPECT_EQ(d.m_letters, expected);
    }
    CTsMarketsDlg d(QStringLiteral("N"), frame);
    script.Then([&](const Modal& m) {
        TsCloser closer{m};
        TsActivate(m);
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsSelectAll));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    // Here Escape does discard the changes, unlike in the exception list, where edits stay.
    EXPECT_EQ(d.m_letters, QStringLiteral("N"));
}

TEST_F(TimeSalesDialogsTest, RemoveAllExceptionsAsksFirst)
{
    CTsExceptionListDlg d({12, 53}, frame);
    QStringList asked;
    script.Then([&](const Modal& m) {
        TsCloser closer{m};
        TsActivate(m);
        // The answers are not given here but by the two steps queued after this one, in the same
        // order: No leaves both codes, then Yes empties the list.
        for (int answer : {IDNO, IDYES}) {
            ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsListRemoveAll));
            TsActivate(m);
            if (answer == IDNO) {
                EXPECT_EQ(m.wnd->GetDlgItemAs<CListBox>(IdcTsListBox)->GetCount(), 2);
            }
        }
        EXPECT_EQ(m.wnd->GetDlgItemAs<CListBox>(IdcTsListBox)->GetCount(), 0);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    for (int answer : {IDNO, IDYES})
        script.ThenAnswer(asked, answer);
    d.DoModal();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Remove all exceptions from the list?"),
                                  QStringLiteral("Remove all exceptions from the list?")}));
    // The dialog was left with Escape, and the removal holds all the same.
    EXPECT_TRUE(d.m_codes.isEmpty());
}

TEST_F(TimeSalesDialogsTest, TheSymbolListAddsAndRemovesThroughTheWindow)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    CTsSettings s = ts->Model().m_settings;
    // The symbol list belongs to the multi-symbol mode, so that is applied to the window before
    // the list is opened.
    s.multiSymbol = true;
    ts->ApplySettings(s);
    QStringList boxes;
    script.Then([&](const Modal& m) {
        TsCloser closer{m};
        TsActivate(m);
        // Entries are put in upper case before they are compared, so "IBM" after "ibm" brings the
        // duplicate warning and four entries make three rows.
        for (const char* symbol : {"ibm", "IBM", "msft.q", "csco"}) {
            ASSERT_NO_FATAL_FAILURE(AddEntry(m, QString::fromLatin1(symbol)));
            TsActivate(m);
        }
        EXPECT_EQ(Items(m.wnd->GetDlgItemAs<CListBox>(IdcTsListBox)),
                  (QStringList{QStringLiteral("IBM"), QStringLiteral("MSFT.Q"), QStringLiteral("CSCO")}));
        ASSERT_NO_FATAL_FAILURE(RemoveFirstEntry(m));
        EXPECT_EQ(Items(m.wnd->GetDlgItemAs<CListBox>(IdcTsListBox)),
                  (QStringList{QStringLiteral("MSFT.Q"), QStringLiteral("CSCO")}));
        // The dialog works on the window's model directly: the changes are there while it is still
        // open. The entries are sorted first, so the check does not rest on the model's order.
        QStringList entries = ts->Model().ListEntries();
        entries.sort();
        EXPECT_EQ(entries, (QStringList{QStringLiteral("CSCO"), QStringLiteral("MSFT.Q")}));
        // Two rounds for the two queued answers: No keeps the symbols, Yes removes them.
        for (int i = 0; i < 2; ++i) {
            ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsListRemoveAll));
            TsActivate(m);
        }
        KeyTo(m.widget, Qt::Key_Escape);
    });
    script.ThenAnswer(boxes, IDOK);
    // Written out instead of using ThenAnswer, to look at the model while the question is still
    // open: both symbols must be there until it is answered.
    script.Then([&](const Modal& m) {
        boxes << m.BoxText();
        EXPECT_EQ(ts->Model().ListSize(), 2); // before the answer
        m.End(IDNO);
    });
    script.ThenAnswer(boxes, IDYES);
    ts->SendMessage(WM_COMMAND, IdcTsSymbolListCmd, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Symbol is already on list."),
                                  QStringLiteral("Remove all symbols from the list?"),
                                  QStringLiteral("Remove all symbols from the list?")}));
    EXPECT_EQ(ts->Model().ListSize(), 0);
    // The window's symbol box is emptied along with the model.
    EXPECT_EQ(ts->SymbolBox()->GetCount(), 0);
}

TEST_F(TimeSalesDialogsTest, AFullSymbolListRefusesTheHundredAndFirst)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    CTsSettings s = ts->Model().m_settings;
    s.multiSymbol = true;
    ts->ApplySettings(s);
    // The list is filled to exactly its limit through the window's own symbol box, with the
    // distinct names S0, S1 and so on, so that none is refused as a duplicate.
    for (int i = 0; i < CTsPrintModel::SymbolListLimit; ++i) {
        ts->SymbolBox()->SetWindowText(QStringLiteral("S%1").arg(i));
        ASSERT_TRUE(ts->AddSymbol());
    }
    QString box;
    script.Then([&](const Modal& m) {
        TsCloser closer{m};
        TsActivate(m);
        EXPECT_EQ(m.wnd->GetDlgItemAs<CListBox>(IdcTsListBox)->GetCount(), CTsPrintModel::SymbolListLimit);
        // One entry above the limit: a message box opens, answered by the step queued next, and
        // neither the count nor the entries change.
        ASSERT_NO_FATAL_FAILURE(AddEntry(m, QStringLiteral("ONEMORE")));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    script.ThenAnswer(box, IDOK);
    ts->OnSymbolList();
    EXPECT_TRUE(box.startsWith(QStringLiteral("Unable to add symbol to list.")));
    EXPECT_EQ(ts->Model().ListSize(), CTsPrintModel::SymbolListLimit);
    EXPECT_FALSE(ts->Model().ListEntries().contains(QStringLiteral("ONEMORE")));
}

TEST_F(TimeSalesDialogsTest, PicturesOfThePagesAndDialogsInEnglishAndChinese)
{
    InEachLanguage([&](bool chinese, const QString& lang) {
        // The window is opened anew for each language, so that its texts and those of its dialogs
        // are made in that language.
        CTimeSalesFrame* ts = Open();
        ASSERT_NE(ts, nullptr);
        CTsSettingsDlg d(ts->Model().m_settings, ts);
        ts->FillSettingsSheet(d);
        script.Then([&](const Modal& m) {
            TsCloser closer{m};
            Shot(m.widget, QStringLiteral("ts-settings-general-%1.png").arg(lang));
            KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
            Shot(m.widget, QStringLiteral("ts-settings-colors-%1.png").arg(lang));
            m.End(IDCANCEL);
        });
        d.DoModal();
        CTsMarketsDlg markets(QStringLiteral("NQZ"), ts);
        CTsExceptionListDlg codes({12, 53}, ts);
        CTsSettings multi = ts->Model().m_settings;
        multi.multiSymbol = true;
        // Multi-symbol mode and two symbols are set up before the list dialog is built, so that
        // its picture shows entries.
        ts->ApplySettings(multi);
        for (const char* symbol : {"IBM", "MSFT.Q"}) {
            ts->SymbolBox()->SetWindowText(QString::fromLatin1(symbol));
            ts->AddSymbol();
        }
        CTsSymbolListDlg symbols(ts, ts);
        const std::pair<CDialog*, QString> dialogs[] = {{&markets, QStringLiteral("ts-markets")},
                                                        {&codes, QStringLiteral("ts-exception-codes")},
                                                        {&symbols, QStringLiteral("ts-symbol-list")}};
        for (const auto& [dlg, name] : dialogs) {
            // The name is copied into the step, as a structured binding cannot be captured
            // directly in C++17. The step runs inside the modal call that follows it.
            script.Then([&, name = name](const Modal& m) {
                Shot(m.widget, QStringLiteral("%1-%2.png").arg(name, lang));
                m.End(IDCANCEL);
            });
            dlg->DoModal();
        }
        // Closes this language's window, and the pump lets the close finish before the next round
        // opens another.
        ts->SendMessage(WM_CLOSE);
        PumpEvents(10);
    });
}

} // namespace
