// The futures ladder's settings dialog: both templates give back every field they were given
// (the hidden groups unchanged), the quantity and sound checks keep it open with the focus on the
// control to mend, the theme colours are kept per theme, Bid, Ask and Price cannot be switched
// off, the view's Settings command takes the values and saves them, and both templates in English
// and Chinese.
#include <QDir>
#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/ModalDialog.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "controls/GridCtrl.h"
#include "platformgui/MessageBox.h"
#include "windows/futures/DomeDlgsIds.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomeSettingsDlg.h"
#include "windows/futures/DomeView.h"
#include "windows/futures/DomeWindowIds.h"
#include "windows/futures/FuturesFamily.h"
#include "tests/windows/futures/DomeMenuTest.h"
#include "tests/windows/TestWindows.h"

using namespace DomeDlgsIds;

namespace {

// Each box is recorded as caption|text.
class DomeSettingsDlgTest : public DomeMenuTest {
protected:
    DomeSettingsDlgTest() : DomeMenuTest(true) {}
    // A dialog with a value of its own in every field.
    static void Fill(CDomeSettingsDlg& dlg)
    {
        // Columns are listed in reverse id order, so a reordered list would show. The column at
        // position k has id LadderKindCount - 1 - k and width 40 + k, and m_gridWidths, which is
        // indexed by id, holds that same 40 + k for it. Only position 2 differs: its list width is
        // 0, meaning unchecked, while its grid width is 42.
        for (int k = 0; k < CDomeSettings::LadderKindCount; ++k) {
            dlg.m_columns.emplace_back(CDomeSettings::LadderKindCount - 1 - k, k == 2 ? 0 : 40 + k);
            dlg.m_gridWidths[size_t(k)] = 40 + (CDomeSettings::LadderKindCount - 1 - k);
        }
        // Six different values, so a swapped pair of buttons is noticed. The negative quantity
        // test relies on the third being 9.
        dlg.m_qtyButtons = {7, 8, 9, 10, 11, 12};
        dlg.m_nDefQty = 3;
        dlg.m_bPlaySound = true;
        dlg.m_strSoundFile = QStringLiteral("/tmp/fill.wav");
        dlg.m_bBrokerCode = true;
        dlg.m_bBrokerName = false;
        dlg.m_bAutosize = true;
        dlg.m_nTheme = CDomeSettings::Dark;
        // Each theme gets the same colour in each place, which is enough for a round trip. Tests
        // that must tell one theme's row from another's put BuiltInThemes() here after Fill.
        for (auto& row : dlg.m_themes) row.fill(0x010203);
        dlg.m_gridColours = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        dlg.m_hilite = {true, false, true, false, true};
        dlg.m_bShowGrid = true;
    }
    // Sends the command a control raises when the user changes it: the id in the low word, the
    // notification code in the high word. SetCurSel alone raises no CBN_SELCHANGE, so a test that
    // picks a theme must follow it with this call.
    static void Notify(CWnd* dlg, UINT id, UINT code) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0); }
};

// Converts between the theme's position in the combo box, its stored index and its name. The row
// in m_themes is looked up by name separately, so these numbers must not be used in place of one
// another.
TEST_F(DomeSettingsDlgTest, ThemeNamesAndIndexes)
{
    // Position is the combo entry, value is the theme index: entry 0 is index 1, and entry 10 is
    // index 0. The values are 0 to 10 without repeats, so the way back from index to entry is
    // unique.
    const int indexes[CDomeSettingsDlg::ThemeNameCount] = {1, 4, 2, 3, 6, 10, 5, 8, 7, 9, 0};
    for (int e = 0; e < CDomeSettingsDlg::ThemeNameCount; ++e) {
        EXPECT_EQ(CDomeSettingsDlg::ThemeIndexOfEntry(e), indexes[e]) << e;
        EXPECT_EQ(CDomeSettingsDlg::ThemeIndexOfName(CDomeSettingsDlg::ThemeName(e)), indexes[e]) << e;
        EXPECT_EQ(CDomeSettingsDlg::EntryOfThemeIndex(indexes[e]), e);
    }
    // An unknown name falls back to index 4, which the table puts at entry 1. Indexes outside the
    // table, 11 and -1 below, fall back to that same entry.
    EXPECT_EQ(CDomeSettingsDlg::ThemeIndexOfName(QStringLiteral("Plaid")), 4);
    EXPECT_EQ(CDomeSettingsDlg::EntryOfThemeIndex(11), 1); // Soft
    EXPECT_EQ(CDomeSettingsDlg::EntryOfThemeIndex(-1), 1);
    // Neon is a known theme without a row of colours, so a caller has to test for -1 before using
    // the result to index m_themes.
    EXPECT_EQ(CDomeSettingsDlg::ThemeRowOfName(QStringLiteral("Neon")), -1);
    EXPECT_EQ(CDomeSettingsDlg::ThemeRowOfName(QStringLiteral("Custom")), 0);
    // Custom starts with Soft's row.
    EXPECT_EQ(CDomeSettingsDlg::BuiltInThemes()[0], CDomeSettings::BuiltInRow(1));
}

TEST_F(DomeSettingsDlgTest, EveryFieldComesBackInBothLayouts)
{
    for (UINT layout : {UINT(IddDomeSettingsLadder), UINT(IddDomeSettingsBook)}) {
        CDomeSettingsDlg dlg(layout, nullptr, frame);
        Fill(dlg);
        // A second dialog, filled alike but never run, holds the expected values. The first one's
        // fields are written again when it closes with OK.
        CDomeSettingsDlg given(layout, nullptr, frame);
        Fill(given);
        EXPECT_EQ(RunModalDialog(dlg, [](const Modal& m) { KeyTo(m.widget, Qt::Key_Return); }), IDOK) << layout;
        EXPECT_EQ(dlg.m_qtyButtons, given.m_qtyButtons);
        EXPECT_EQ(dlg.m_nDefQty, given.m_nDefQty);
        EXPECT_EQ(dlg.m_bPlaySound, given.m_bPlaySound);
        EXPECT_EQ(dlg.m_strSoundFile, given.m_strSoundFile);
        EXPECT_EQ(dlg.m_bBrokerCode, given.m_bBrokerCode);
        EXPECT_EQ(dlg.m_bBrokerName, given.m_bBrokerName);
        EXPECT_EQ(dlg.m_bAutosize, given.m_bAutosize);
        EXPECT_EQ(dlg.m_nTheme, given.m_nTheme);
        EXPECT_EQ(dlg.m_themes, given.m_themes);
        EXPECT_EQ(dlg.m_gridColours, given.m_gridColours);
        EXPECT_EQ(dlg.m_hilite, given.m_hilite);
        EXPECT_EQ(dlg.m_bShowGrid, given.m_bShowGrid);
        // The columns keep their order; checked ones take the grid's width, the unchecked stay 0.
        ASSERT_EQ(dlg.m_columns.size(), given.m_columns.size());
        for (size_t i = 0; i < dlg.m_columns.size(); ++i) {
            const CJuxColumn& c = given.m_columns[i];
            // Bid, Ask and Price count as checked even when their given width is 0. The column at
            // position 2 therefore comes back as 0, unless it is one of these three, when it would
            // take its grid width of 42.
            const bool mandatory = c.m_nId == CDomeSettings::Bid || c.m_nId == CDomeSettings::Ask || c.m_nId == CDomeSettings::Price;
            EXPECT_EQ(dlg.m_columns[i].m_nId, c.m_nId);
            EXPECT_EQ(dlg.m_columns[i].m_nWidth, c.m_nWidth > 0 || mandatory ? given.m_gridWidths[size_t(c.m_nId)] : 0) << i;
        }
    }
}

TEST_F(DomeSettingsDlgTest, ANonPositiveDefaultQuantityComesBackAsZero)
{
    CDomeSettingsDlg dlg(IddDomeSettingsLadder, nullptr, frame);
    Fill(dlg);
    // Unlike the quantity buttons, whose negative values stop OK with a message, a negative
    // default quantity is turned into 0.
    dlg.m_nDefQty = -4;
    RunModalDialog(dlg, [](const Modal& m) { m.wnd->PostMessage(WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(dlg.m_nDefQty, 0);
}

TEST_F(DomeSettingsDlgTest, TheFirstNegativeQuantityIsNamedAndFocused)
{
    CDomeSettingsDlg dlg(IddDomeSettingsLadder, nullptr, frame);
    Fill(dlg);
    bool open = false, focused = false;
    const qintptr result = RunModalDialog(dlg, [&](const Modal& m) {
        // Two bad values are set, in the third and fifth fields. The focus and the single recorded
        // box show that checking stops at the first one.
        m.wnd->SetDlgItemText(IdcDsQty3, QStringLiteral("-1"));
        m.wnd->SetDlgItemText(IdcDsQty5, QStringLiteral("-2"));
        KeyTo(m.widget, Qt::Key_Return);
        // Visibility and focus are read inside the script because the run returns only once the
        // dialog has closed. Escape then ends a dialog that Return left open.
        open = m.widget->isVisible();
        focused = m.wnd->GetDlgItem(IdcDsQty3)->GetWidget()->hasFocus();
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(open);
    EXPECT_TRUE(focused);
    EXPECT_EQ(boxes, QStringList{"Dome Settings|Quantity cannot be less than zero."});
    EXPECT_EQ(dlg.m_qtyButtons[2], 9); // Cancel leaves the fields
}

TEST_F(DomeSettingsDlgTest, ASoundWithoutAFileKeepsTheDialogOpen)
{
    CDomeSettingsDlg dlg(IddDomeSettingsBook, nullptr, frame);
    Fill(dlg);
    // Fill switched the sound on, so clearing the file alone makes the combination that OK
    // refuses.
    dlg.m_strSoundFile.clear();
    bool open = false;
    RunModalDialog(dlg, [&](const Modal& m) {
        m.wnd->PostMessage(WM_COMMAND, IDOK, 0);
        // The posted OK is only queued. Without pumping events here, the dialog would still be
        // visible simply because the command had not been handled yet.
        PumpEvents(20);
        open = m.widget->isVisible();
        // With the sound off, no file is needed, so the second OK closes the dialog and the box
        // list still holds just one message.
        m.wnd->CheckDlgButton(IdcDsPlaySound, BST_UNCHECKED);
        m.wnd->PostMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(boxes, QStringList{"General Settings|Please select a sound file for new executions."});
    EXPECT_FALSE(dlg.m_bPlaySound);
}

TEST_F(DomeSettingsDlgTest, ThemeColoursAreKeptPerThemeAndNeonLeavesThemAlone)
{
    CDomeSettingsDlg dlg(IddDomeSettingsBook, nullptr, frame);
    Fill(dlg);
    // Built-in colours replace Fill's identical rows, so that a colour stored in the wrong theme's
    // row shows up in the final comparison.
    dlg.m_themes = CDomeSettingsDlg::BuiltInThemes();
    const int dark = CDomeSettingsDlg::ThemeRowOfName(QStringLiteral("Dark"));
    bool shownAgain = false, neonDisabled = false;
    RunModalDialog(dlg, [&](const Modal& m) {
        auto* theme = m.wnd->GetDlgItemAs<CComboBox>(IdcDsTheme);
        auto* second = m.wnd->GetDlgItemAs<CColourButton>(IdcDsTheme2);
        theme->SetCurSel(CDomeSettingsDlg::EntryOfThemeIndex(CDomeSettings::Dark));
        Notify(m.wnd, IdcDsTheme, CBN_SELCHANGE);
        second->SetColour(0x123456);
        // Setting the colour sends no notification to the dialog. This message runs its idle work
        // at once, rather than when the modal loop next falls idle.
        m.wnd->SendMessage(WM_KICKIDLE, 0, 0);
        // Going to Ocean and back to Dark makes the second button load its colour again, so
        // finding 0x123456 there proves it was stored with Dark and not merely left on the button.
        theme->SetCurSel(CDomeSettingsDlg::EntryOfThemeIndex(CDomeSettings::Ocean));
        Notify(m.wnd, IdcDsTheme, CBN_SELCHANGE);
        theme->SetCurSel(CDomeSettingsDlg::EntryOfThemeIndex(CDomeSettings::Dark));
        Notify(m.wnd, IdcDsTheme, CBN_SELCHANGE);
        shownAgain = second->GetColour() == 0x123456;
        theme->SetCurSel(CDomeSettingsDlg::EntryOfThemeIndex(CDomeSettings::Neon));
        Notify(m.wnd, IdcDsTheme, CBN_SELCHANGE);
        m.wnd->SendMessage(WM_KICKIDLE, 0, 0);
        neonDisabled = !second->IsWindowEnabled();
        m.wnd->PostMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(shownAgain);
    EXPECT_TRUE(neonDisabled);
    EXPECT_EQ(dlg.m_nTheme, CDomeSettings::Neon);
    auto expected = CDomeSettingsDlg::BuiltInThemes();
    // The second colour button is place 1 of a row. Only that place in Dark's row may differ from
    // the built-in colours; choosing Ocean and Neon must change nothing.
    expected[size_t(dark)][1] = 0x123456;
    EXPECT_EQ(dlg.m_themes, expected);
}

TEST_F(DomeSettingsDlgTest, BidAskAndPriceStayOnAndAColumnWithoutWidthGetsFifty)
{
    CDomeSettingsDlg dlg(IddDomeSettingsLadder, nullptr, frame);
    Fill(dlg);
    // With no grid widths to take, a column that stays on has to get the fallback width of 50.
    dlg.m_gridWidths.fill(0);
    RunModalDialog(dlg, [&](const Modal& m) {
        CDragCheckListBox& list = dlg.ColumnsList();
        list.SetFocus();
        for (int i = 0; i < list.GetCount(); ++i) {
            list.SetCurSel(i);
            // Space toggles the check, so it is pressed only on checked columns; on the one Fill
            // left unchecked it would switch the column on.
            if (list.GetCheck(i) == 1) KeyTo(list.GetWidget(), Qt::Key_Space); // off, by keyboard
        }
        m.wnd->SendMessage(WM_KICKIDLE, 0, 0);
        m.wnd->PostMessage(WM_COMMAND, IDOK, 0);
    });
    for (const CJuxColumn& c : dlg.m_columns) {
        const bool mandatory = c.m_nId == CDomeSettings::Bid || c.m_nId == CDomeSettings::Ask || c.m_nId == CDomeSettings::Price;
        EXPECT_EQ(c.m_nWidth, mandatory ? 50 : 0) << c.m_nId;
    }
}

TEST_F(DomeSettingsDlgTest, TheViewsSettingsCommandTakesAndSavesTheValues)
{
    frame->SendMessage(WM_COMMAND, ID_WND_FUTURES_OE, 0);
    auto* dome = dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    // The script is set up before the command is sent, because SendMessage does not return until
    // the modal dialog has closed. Done() afterwards shows that the dialog really appeared.
    ModalScript script;
    script.Then([](const Modal& m) {
        EXPECT_EQ(m.widget->windowTitle(), "Futures Order Entry Settings");
        m.wnd->SetDlgItemText(IdcDsQty1, QStringLiteral("25"));
        m.wnd->GetDlgItemAs<CColourButton>(IdcDsBidBack)->SetColour(0x00AA00);
        KeyTo(m.widget, Qt::Key_Return);
    });
    dome->SendMessage(WM_COMMAND, DomeWindowIds::CmdDomeSettings, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(view->Settings().QtyButton(0), 25);
    EXPECT_EQ(view->GetDlgItem(DomeWindowIds::IdcDomeQtyBtn1)->GetWindowText(), "25");
    EXPECT_EQ(view->Settings().m_crBidBack, COLORREF(0x00AA00));
    view->SaveSettings(false);
    // Reading into a fresh object from the same section and file checks what was written, not what
    // the view still holds in memory.
    CDomeSettings loaded;
    loaded.Load(dome->m_strSection, Global().m_desktopFile);
    EXPECT_EQ(loaded.m_crBidBack, COLORREF(0x00AA00));
    EXPECT_EQ(loaded.m_nTheme, view->Settings().m_nTheme);
    EXPECT_EQ(loaded.m_themes, view->Settings().m_themes);
    for (int i = 0; i < CDomeSettings::LadderKindCount; ++i)
        EXPECT_EQ(loaded.m_ladderColumns[size_t(i)].m_nId, view->Settings().m_ladderColumns[size_t(i)].m_nId);
    // Escape changes nothing.
    ModalScript cancel;
    cancel.Then([](const Modal& m) {
        m.wnd->SetDlgItemText(IdcDsQty1, QStringLiteral("99"));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    dome->SendMessage(WM_COMMAND, DomeWindowIds::CmdDomeSettings, 0);
    EXPECT_EQ(view->Settings().QtyButton(0), 25);
}

TEST_F(DomeSettingsDlgTest, AChosenFontGoesToTheGridAndIsKeptInTheSection)
{
    frame->SendMessage(WM_COMMAND, ID_WND_FUTURES_OE, 0);
    auto* dome = dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    QFont chosen(QStringLiteral("DejaVu Sans Mono"));
    chosen.setPointSize(13);
    chosen.setBold(true);
    // Takes the place of showing the dialog: it sets the font directly and answers IDOK, so
    // OnSettings goes on as after a confirmed dialog. It holds chosen by reference and must not be
    // called after this test's body ends.
    view->m_runSettings = [&](CDomeSettingsDlg& dlg) {
        dlg.m_font = chosen;
        return IDOK;
    };
    view->OnSettings();
    EXPECT_EQ(view->Grid()->GetFont().family(), chosen.family());
    // The row height follows the font: its height in pixels plus 3, so a font 20 pixels high gives
    // rows of 23.
    EXPECT_EQ(view->Grid()->GetDefaultRowHeight(), QFontMetrics(chosen).height() + 3);
    view->SaveSettings(false);
    // The default passed is empty, so a text that is not empty can only come from a stored key.
    EXPECT_FALSE(Ini::ReadString(dome->m_strSection, QStringLiteral("SkinFont"), QString(), Global().m_desktopFile).isEmpty());
    CDomeSettings loaded;
    loaded.Load(dome->m_strSection, Global().m_desktopFile);
    ASSERT_TRUE(loaded.m_font.has_value());
    EXPECT_EQ(loaded.m_font->family(), chosen.family());
    EXPECT_TRUE(loaded.m_font->bold());
    // A section without the key keeps the grids' own font.
    CDomeSettings plain;
    plain.Load(QStringLiteral("Dome-77"), Global().m_desktopFile);
    EXPECT_FALSE(plain.m_font.has_value());
}

#if ORVIX_PICTURES
TEST_F(DomeSettingsDlgTest, Screenshots)
{
    // The folder must exist and be writable, since a picture that cannot be saved fails the test.
    // With the variable unset the path would start at the root folder.
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    InEachLanguage([&](bool chinese, const QString& lang) {
        for (UINT layout : {UINT(IddDomeSettingsLadder), UINT(IddDomeSettingsBook)}) {
            CDomeSettingsDlg dlg(layout, nullptr, frame);
            Fill(dlg);
            // Fill's colours are made up for comparing values; the pictures use the built-in
            // themes, the grid defaults and a fixed font instead.
            dlg.m_themes = CDomeSettingsDlg::BuiltInThemes();
            dlg.m_gridColours = CDomeSettingsDlg::GridDefaults();
            dlg.m_font = QFont(QStringLiteral("DejaVu Sans"), 9);
            const QString name = layout == IddDomeSettingsLadder ? QStringLiteral("ladder") : QStringLiteral("book");
            RunModalDialog(dlg, [&](const Modal& m) {
                // Lets the dialog lay itself out and paint before it is grabbed.
                PumpEvents(50);
                EXPECT_TRUE(m.widget->grab().save(dir + QStringLiteral("/dome-settings-%1-%2.png").arg(name, lang)));
                m.End(IDCANCEL);
            });
        }
    });
}
#endif

} // namespace
