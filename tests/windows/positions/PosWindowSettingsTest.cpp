// "Position Summary Settings" by keyboard: the General and Miscellaneous pages applied and saved
// on OK, the choices a switch picks when nothing is chosen, the page's refusals, the General
// page's defaults, and "Totals Row Columns" in line order. Pictures of the pages in both languages.
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platformgui/Button.h"
#include "platformgui/IdleUpdate.h"
#include "common/DialogKeys.h"
#include "common/WindowFrames.h"
#include "common/WindowSettingsRestore.h"
#include "app/settings/SettingsStore.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platformgui/PropertyPage.h"
#include "platformgui/PropertySheet.h"
#include "windows/positions/PosSettingsPages.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"
#include "windows/positions/PositionsFamily.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "windows/positions/PositionsIds.h"
#include "windows/positions/PsGeneralIds.h"

using namespace PositionsIds;
using namespace PsGeneralIds;
namespace PC = PosColumns;

namespace {

// Each test queues its keystrokes in a ModalScript before it opens the sheet, because the opening
// call returns only once the sheet has closed. Done() then shows that the queued steps ran, and
// the outcome is read from the window's settings and from the settings file.
class PosWindowSettingsTest : public MenuWindowsTest {
protected:
    // The main frame can open the window by its command only after its family is registered. app
    // is a member, so it already exists when this body runs.
    PosWindowSettingsTest() { RegisterPositionsFamily(app); }

    CPositionSummaryFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_POSITION_SUMMARY, 0);
        return LastOpenFrame<CPositionSummaryFrame>();
    }
    static int FocusId(const Modal& m) { return SheetFocusId(m); }
    static bool TabTo(const Modal& m, int id) { return SheetTabTo(m, id, 60); }
    static void Press(const Modal& m, int id)
    {
        // The control is reached by Tab as a user would reach it, and Space then toggles a check
        // box or pushes a button. Pressing the same box twice therefore puts it back.
        ASSERT_TRUE(TabTo(m, id)) << id;
        KeyTo(m.widget, Qt::Key_Space);
        PumpEvents(5);
    }
    static QString Get(const QString& section, const char* key)
    {
        // The default is a text no setting has, so a key that was never written can be told from
        // one saved empty.
        return Ini::ReadString(section, QLatin1String(key), QStringLiteral("<none>"), Global().m_desktopFile);
    }

    CBaseApp app;
};

TEST_F(PosWindowSettingsTest, TheSheetByKeyboardAppliesAndSavesOnOk)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    // A section other than PositionSummary-0, so the last check can show that this window's save
    // left that one alone.
    w->m_strSection = QStringLiteral("PositionSummary-2");
    // Space toggles, so the grid lines must be on at the start for the press below to turn them
    // off.
    ASSERT_TRUE(w->View()->Settings().SkinGridLines);
    ModalScript script;
    script.Then([&](const Modal& m) {
        Press(m, IdcPsgGridLines); // off
        // Ctrl+Tab turns to the Miscellaneous page. The controls pressed after it can be reached
        // by Tab only there.
        KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
        PumpEvents(20);
        Press(m, IdcPsmAutoSort);
        Press(m, IdcPsmTotalRow);
        Press(m, IdcPsmPosOnly);
        // The interval box is enabled by the idle update that follows the tick on re-sort. The
        // test asks for that update and waits up to two seconds for it instead of expecting the
        // box to be ready at once.
        NoteIdleWork();
        CPropertyPage* misc = static_cast<CPropertySheet*>(m.wnd)->GetActivePage();
        ASSERT_TRUE(WaitFor([&] { return misc->GetDlgItem(IdcPsmSortInterval)->IsWindowEnabled(); }, 2000));
        KeyTo(m.widget, Qt::Key_Return);
    });
    w->SendMessage(WM_COMMAND, IdcPsSettings, 0);
    EXPECT_TRUE(script.Done());
    const CPosSettings& s = w->View()->Settings();
    EXPECT_FALSE(s.SkinGridLines);
    EXPECT_EQ(s.SortInterval, 4) << "switching the re-sort on picks 60 seconds";
    EXPECT_EQ(s.TotalRowPos, 0) << "switching the totals row on picks the top";
    EXPECT_TRUE(s.PosOnly);
    // The chosen interval must also reach the frame's timer flags: without the 60-second tick the
    // setting would be saved but would not drive any re-sort.
    EXPECT_NE(w->m_nTimerFlags & CBaseFrame::Tick60s, 0);
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-2"), "SortInterval"), "4");
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-2"), "TotalRowPos"), "0");
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-2"), "SkinGridLines"), "0");
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-0"), "SortInterval"), "<none>")
        << "only window 1 writes the defaults";
}

TEST_F(PosWindowSettingsTest, UntickingSymHidesItsColumnAndTickingItAgainGivesItSeventy)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    // The sheet is modal: answer it with OK.
    ModalScript script;
    script.Then([](const Modal& m) { KeyTo(m.widget, Qt::Key_Return); });
    // The callback changes the pages' data directly, in place of ticking boxes, and OK then
    // applies it. A column switched off is stored as width 0, which is also how the defaults test
    // below tells hidden columns from shown ones.
    w->RunSettingsSheet([](CPsGeneralPg& general, CPsMiscPg&) {
        general.m_columns[PC::Sym] = false;
        general.m_columns[PC::Last] = true;
    });
    EXPECT_TRUE(script.Done());
    CPositionSummaryView* v = w->View();
    EXPECT_EQ(v->Settings().widths[PC::Sym], 0);
    EXPECT_EQ(v->Settings().widths[PC::Last], 70);
    EXPECT_EQ(v->GetColumnWidth(CPositionSummaryView::ListColumn(PC::Last)), 70);
}

TEST_F(PosWindowSettingsTest, GeneralDefaultsLeaveEightColumnsAndNoGridLines)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    ModalScript script;
    script.Then([&](const Modal& m) {
        // Every column is ticked first, so the eight counted at the end are the work of Defaults
        // and not what the window happened to open with.
        Press(m, IdcPsgSelectAll);
        Press(m, IdcPsgDefaults);
        ASSERT_TRUE(TabTo(m, IdcPsgGridLines)); // Return on a push button would press it
        KeyTo(m.widget, Qt::Key_Return);
    });
    w->SendMessage(WM_COMMAND, IdcPsSettings, 0);
    EXPECT_TRUE(script.Done());
    const CPosSettings& s = w->View()->Settings();
    int shown = 0;
    for (int id = 0; id < CPosSettings::ColumnCount; ++id)
        shown += s.widths[size_t(id)] > 0;
    EXPECT_EQ(shown, 8);
    EXPECT_FALSE(s.SkinGridLines);
}

// Apply: grey until a box changes, then the window takes and writes the settings as with OK and Apply greys
// again; Escape afterwards keeps what was applied.
TEST_F(PosWindowSettingsTest, ApplyTakesAndWritesTheSettingsAndGreysAgain)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    w->m_strSection = QStringLiteral("PositionSummary-2");
    // The starting value is read and not assumed. The checks afterwards only ask for its opposite,
    // so the test holds whichever way the grid lines start.
    const bool gridLines = w->View()->Settings().SkinGridLines;
    ApplySeen seen;
    ModalScript script;
    script.Then([&](const Modal& m) {
        PumpEvents(20);
        ChangeApplyAndEscape(
            m, seen, [&] { Press(m, IdcPsgGridLines); },
            [&] { return w->View()->Settings().SkinGridLines != gridLines; });
    });
    // The sheet was closed by Escape, so the call reports false even though Apply had already
    // handed the settings over. The value returned tells how the sheet ended, not whether anything
    // changed.
    EXPECT_FALSE(w->RunSettingsSheet());
    EXPECT_TRUE(script.Done());
    ExpectApplyLitOnlyByTheChange(seen);
    EXPECT_TRUE(seen.took);
    EXPECT_NE(w->View()->Settings().SkinGridLines, gridLines);
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-2"), "SkinGridLines"), gridLines ? "0" : "1");
}

// A window's save writes the allocation switches too, to the global file.
TEST_F(PosWindowSettingsTest, ASaveWritesTheAllocationSwitches)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    ASSERT_NE(store, nullptr);
    // The switches belong to the program's shared store and not to this window. They are put back
    // on any way out of the test, a failed assertion included.
    const RestoreOnExit restore(store->m_AllocOldClear, store->m_AllocAutoBuyToCvr, store->m_AllocTemplate);
    // The second pass reverses each value, so a key left over from the first, or from an earlier
    // run, cannot pass for a fresh save.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        store->m_AllocOldClear = on;
        store->m_AllocAutoBuyToCvr = !on;
        store->m_AllocTemplate = on ? QStringLiteral("desk.tpl") : QString();
        w->WriteSettings(false);
        const auto read = [&](const char* key) {
            return Ini::ReadString(QStringLiteral("Allocation"), QLatin1String(key), QStringLiteral("<none>"),
                                   store->m_globalIni);
        };
        EXPECT_EQ(read("AllocOldClear"), on ? "1" : "0");
        EXPECT_EQ(read("AllocAutoBuyToCvr"), on ? "0" : "1");
        EXPECT_EQ(read("Template"), on ? "desk.tpl" : "");
    }
}

TEST_F(PosWindowSettingsTest, ColouringRowsWithoutAChoiceIsRefused)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    QString refusal;
    ModalScript script;
    script.Then([&](const Modal& m) {
        KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
        PumpEvents(20);
        Press(m, IdcPsmColorRow);
        KeyTo(m.widget, Qt::Key_Return); // the refusal runs inside, then the sheet is still open
        KeyTo(m.widget, Qt::Key_Escape);
    });
    // The refusal opens as a second modal window while Return is still being handled, so its
    // answer has to be queued beforehand. Its text is left in refusal for the check below.
    script.ThenAnswer(refusal, IDOK);
    // Sets the state the refusal is about, no colouring choice, before the page is shown; the
    // script then only has to tick the box.
    const bool applied = w->RunSettingsSheet([](CPsGeneralPg&, CPsMiscPg& misc) { misc.m_colorRowBy = -1; });
    EXPECT_TRUE(script.Done());
    // The refused Return left the sheet open and Escape closed it, so nothing was applied.
    EXPECT_FALSE(applied);
    EXPECT_EQ(refusal, "Please select a color row option.");
    EXPECT_FALSE(w->View()->Settings().ColorRow);
}

TEST_F(PosWindowSettingsTest, TotalsRowColumnsKeepLineOrderAndStopAtTheFirstEmptyPlace)
{
    CPsTotalColsDlg dlg;
    dlg.m_places.fill(-1);
    dlg.m_places[0] = -1;
    dlg.m_places[1] = PC::Pos; // after an empty place: not shown
    ModalScript script;
    // Starts false and is set only inside the script, so the check after the dialog also fails if
    // the step never ran.
    bool noneTicked = false;
    script.Then([&](const Modal& m) {
        auto& d = *static_cast<CPsTotalColsDlg*>(m.wnd);
        noneTicked = true;
        for (int i = 0; i < d.List().GetCount(); ++i)
            noneTicked = noneTicked && d.List().GetCheck(i) == 0;
        EXPECT_EQ(d.List().GetCount(), 44);
        const std::vector<int>& lines = CPsTotalColsDlg::LineColumns();
        // Lines and columns are numbered differently. LineColumns gives the column for each line,
        // so the position where PC::Real is found is the line to tick.
        const int real = int(std::find(lines.begin(), lines.end(), int(PC::Real)) - lines.begin());
        d.List().SetCheck(real, 1); // "$Real" first
        d.List().SetCheck(0, 1);    // then "Qty Bot"
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(DoModalDialog(dlg), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(noneTicked);
    EXPECT_EQ(dlg.m_places[0], PC::QtyBot);
    EXPECT_EQ(dlg.m_places[1], PC::Real);
    for (size_t i = 2; i < dlg.m_places.size(); ++i)
        EXPECT_EQ(dlg.m_places[i], -1) << i;
}

// Choosing "Ice" sets its colours; a colour picked afterwards makes the scheme the trader's own,
// saved as 10 with the picked colour and the rest of Ice.
TEST_F(PosWindowSettingsTest, ASchemeThenAPickedColourSavesCustom)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    w->m_strSection = QStringLiteral("PositionSummary-2");
    ModalScript script;
    script.Then([&](const Modal& m) {
        ASSERT_TRUE(TabTo(m, IdcPsgScheme));
        CPropertyPage* general = static_cast<CPropertySheet*>(m.wnd)->GetActivePage();
        auto* combo = general->GetDlgItemAs<CComboBox>(IdcPsgScheme);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetCurSel(), 1) << "Dark";
        // The list starts at index 1, so five presses of Down reach 1 + 5 = 6, which is Ice. The
        // keys go to whichever widget has the focus, hence the TabTo before.
        for (int i = 0; i < 5; ++i) // None, Dark, White, Snow, Night, Storm, Ice
            KeyTo(QApplication::focusWidget(), Qt::Key_Down);
        PumpEvents(5);
        EXPECT_EQ(combo->GetCurSel(), 6);
        auto* back = general->GetDlgItemAs<CColourButton>(IdcPsgBack1);
        auto* text = general->GetDlgItemAs<CColourButton>(IdcPsgText);
        ASSERT_TRUE(back && text);
        EXPECT_EQ(back->GetColour(), RGB(0, 0, 204));
        text->SetColour(RGB(1, 2, 3));
        // The button is given its colour in code, so the test also sends the page the notice that
        // a colour was picked, naming the button in LPARAM.
        general->SendMessage(CPN_SELENDOK, WPARAM(RGB(1, 2, 3)), LPARAM(IdcPsgText));
        EXPECT_EQ(combo->GetCurSel(), 12) << "Custom";
        ASSERT_TRUE(TabTo(m, IdcPsgGridLines)); // Return on a push button would press it
        KeyTo(m.widget, Qt::Key_Return);
    });
    w->SendMessage(WM_COMMAND, IdcPsSettings, 0);
    EXPECT_TRUE(script.Done());
    const CPosSettings& s = w->View()->Settings();
    // The saved number is not the place in the list: Custom stands at index 12 but is stored as
    // 10. Code that needs one from the other has to convert it.
    EXPECT_EQ(s.SkinTheme, 10);
    EXPECT_EQ(s.SkinTextColor, RGB(1, 2, 3));
    EXPECT_EQ(s.SkinFirstColor, RGB(0, 0, 204));
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-2"), "SkinTheme"), "10");
    // Colours are saved as red, green and blue in decimal with spaces between, so RGB(1, 2, 3)
    // becomes "1 2 3".
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-2"), "SkinTextColor"), "1 2 3");
}

// A chosen font reaches the list and its rows and is saved; Defaults brings back Dark and the
// program's font.
TEST_F(PosWindowSettingsTest, AChosenFontIsAppliedAndDefaultsBringBackDark)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    w->m_strSection = QStringLiteral("PositionSummary-2");
    CPositionSummaryView* v = w->View();
    const int rowsBefore = v->GetRowHeight();
    ModalScript script;
    script.Then([&](const Modal& m) {
        Press(m, IdcPsgFont);
        ASSERT_TRUE(TabTo(m, IdcPsgGridLines));
        KeyTo(m.widget, Qt::Key_Return);
    });
    ASSERT_TRUE(w->RunSettingsSheet([](CPsGeneralPg& general, CPsMiscPg&) {
        // Replaces the font dialog that the Font button would open. The function changes the font
        // it is handed, and true means the user accepted it.
        general.m_chooseFont = [](QFont& font) {
            font.setPixelSize(30);
            font.setBold(true);
            return true;
        };
    }));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(v->Settings().hasFont);
    EXPECT_EQ(v->GetWidget()->font().pixelSize(), 30);
    EXPECT_GT(v->GetRowHeight(), rowsBefore) << "rows grow with the font";
    EXPECT_NE(Get(QStringLiteral("PositionSummary-2"), "SkinFont"), "<none>");

    // The finished script is used again for a second opening. The font function was set for the
    // first sheet only, and this time the sheet is opened by the menu command without it.
    script.Then([&](const Modal& m) {
        ASSERT_TRUE(TabTo(m, IdcPsgScheme));
        // Moves one step away from Dark, so that Defaults has both a scheme and a font to bring
        // back.
        KeyTo(QApplication::focusWidget(), Qt::Key_Down); // White
        PumpEvents(5);
        Press(m, IdcPsgDefaults);
        ASSERT_TRUE(TabTo(m, IdcPsgGridLines));
        KeyTo(m.widget, Qt::Key_Return);
    });
    w->SendMessage(WM_COMMAND, IdcPsSettings, 0);
    EXPECT_TRUE(script.Done());
    // Dark is index 1 in the list but is stored as 100, another case where list place and saved
    // number differ.
    EXPECT_EQ(v->Settings().SkinTheme, 100);
    EXPECT_EQ(v->Settings().SkinFirstColor, RGB(24, 24, 24));
    EXPECT_EQ(v->GetWidget()->font().family(), QApplication::font().family());
    EXPECT_NE(v->GetWidget()->font().pixelSize(), 30);
}

#if ORVIX_PICTURES
TEST_F(PosWindowSettingsTest, Screenshots)
{
    InEachLanguage([&](bool, const QString& lang) {
        CPositionSummaryFrame* w = Open();
        ASSERT_NE(w, nullptr);
        ModalScript script;
        script.Then([&](const Modal& m) {
            PumpEvents(30);
            SavePicture(m.widget, QStringLiteral("possettings_general_") + lang);
            KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
            PumpEvents(30);
            SavePicture(m.widget, QStringLiteral("possettings_misc_") + lang);
            KeyTo(m.widget, Qt::Key_Escape);
        });
        w->SendMessage(WM_COMMAND, IdcPsSettings, 0);
        EXPECT_TRUE(script.Done());
        CPsTotalColsDlg dlg;
        dlg.m_places[0] = PC::Pos;
        dlg.m_places[1] = PC::Real;
        // Queued only after the sheet has closed, since this step belongs to the columns dialog.
        // Escape ends that dialog without taking any change.
        script.Then([&](const Modal& m) {
            PumpEvents(30);
            SavePicture(m.widget, QStringLiteral("postotalcols_") + lang);
            KeyTo(m.widget, Qt::Key_Escape);
        });
        DoModalDialog(dlg);
        EXPECT_TRUE(script.Done());
        // Closes the window without writing its settings, so the next language starts with a newly
        // opened one.
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace
