// The Level II settings sheet and its dialogs driven by the keyboard: values in, OK, values out;
// Cancel leaves them; the refusals; the filter dialogs acting on their files at once.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/DialogKeys.h"
#include "common/TestWait.h"
#include "platformgui/Button.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/PropertySheet.h"
#include "controls/PageUtil.h"
#include "core/cache/RecordForm.h"
#include "platform/ResourceIds.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DragCheckListBox.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListBox.h"
#include "platformgui/ListCtrl.h"
#include "windows/leveltwo/L2GeneralPg.h"
#include "windows/leveltwo/L2LevelTwoPg.h"
#include "windows/leveltwo/L2MakerFiles.h"
#include "windows/leveltwo/L2MakerFiltersDlg.h"
#include "windows/leveltwo/L2MakerListDlgs.h"
#include "windows/leveltwo/L2ViewSettings.h"
#include "windows/leveltwo/L2ViewSettingsSheet.h"

namespace {

// A dialog opened from a key press of another may not have the focus yet on this platform: the sheet
// is activated first.
bool L2TabTo(const Modal& m, int id)
{
    return SheetTabTo(m, id, 60);
}

// Types into the control that has the focus, so the caller has to tab there first, or rely on the
// dialog having put the focus back.
void L2Type(const Modal& m, const QString& text)
{
    ASSERT_NE(m.widget->focusWidget(), nullptr);
    TypeTo(m.widget, text);
}

// Tabs to the control and presses Space (a button or a check box).
void L2Press(const Modal& m, int id)
{
    // If the control is not reached the helper ends here, so Space does not press whatever else
    // has the focus.
    ASSERT_TRUE(L2TabTo(m, id)) << id;
    KeyTo(m.widget, Qt::Key_Space);
}

// The tests work at two levels. Some run the whole sheet through RunLevelTwoSettings on a settings
// record, with a ModalScript pressing the keys. Others create one page on the frame and call its
// handlers directly; there OnKillActive does the page's checks and carries the controls into the
// members.
class L2SettingsDlgTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // The filter files are kept under the working directory, and the folder has to exist
        // before a test writes one.
        QDir().mkpath(QStringLiteral("Filters"));
    }
    CL2SettingsRun Run()
    {
        CL2SettingsRun run;
        run.parent = frame;
        return run;
    }
};

TEST_F(L2SettingsDlgTest, SheetByKeyboardGivesTheValuesBackOnOk)
{
    CL2ViewSettings s;
    // The arrow keys below move relative to these start values, so the expected theme and
    // precision depend on them.
    s.m_nTheme = CL2ViewSettings::ThemeClassic;
    s.m_bShowSeconds = false;
    s.m_strLocalPrec = QStringLiteral("3");
    CL2SettingsRun run = Run();
    ModalScript script;
    script.Then([&](const Modal& m) {
        ASSERT_TRUE(L2TabTo(m, CL2GeneralPg::IdTheme));
        KeyTo(m.widget, Qt::Key_Down); // Classic -> Soft
        KeyTo(m.widget, Qt::Key_Down); // -> Dark
        ASSERT_TRUE(L2TabTo(m, CL2GeneralPg::IdPrecision));
        KeyTo(m.widget, Qt::Key_Down); // "3" -> "4"
        // Space turns the box over, so the expected true relies on the record starting with grid
        // lines off.
        L2Press(m, CL2GeneralPg::IdGridLines);
        // Ctrl+Tab goes to the next page of the sheet; the events are pumped so that the page is
        // up before keys are sent to it.
        KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
        PumpEvents(20);
        L2Press(m, CL2LevelTwoPg::IdShowSeconds);
        L2Press(m, CL2LevelTwoPg::IdBookFilters);
        CPropertyPage* display = static_cast<CPropertySheet*>(m.wnd)->GetActivePage();
        // The book boxes are enabled by the idle update, not by the click itself. A disabled box
        // cannot be tabbed to, so the test asks for idle work and waits up to two seconds for it.
        NoteIdleWork();
        ASSERT_TRUE(WaitFor([&] { return display->GetDlgItem(CL2LevelTwoPg::IdBookArca)->IsWindowEnabled(); }, 2000));
        L2Press(m, CL2LevelTwoPg::IdBookArca);
        KeyTo(m.widget, Qt::Key_Return);
    });
    ASSERT_TRUE(RunLevelTwoSettings(run, s));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(s.m_nTheme, CL2ViewSettings::ThemeDark);
    EXPECT_EQ(s.m_strLocalPrec, "4");
    EXPECT_EQ(s.m_nPrecision, 4);
    EXPECT_TRUE(s.m_bGridLines);
    EXPECT_TRUE(s.m_bShowSeconds);
    EXPECT_TRUE(s.m_bBookFilters);
    // This box was on and one press cleared it; the NYSE box was not touched and stays on.
    EXPECT_FALSE(s.m_bBookArca);
    EXPECT_TRUE(s.m_bBookNyse);
    EXPECT_EQ(s.m_bidColumns[0].m_nId, CL2GeneralPg::ColMaker);
    EXPECT_EQ(s.m_bidColumns[6], CJuxColumn(CL2GeneralPg::ColHidden, 0));
}

// Apply: grey until a box changes, then the record takes the pages and the window its values, as with OK,
// and Apply greys again; Escape afterwards keeps what was applied.
TEST_F(L2SettingsDlgTest, ApplyTakesTheValuesAndGreysAgain)
{
    CL2ViewSettings s;
    s.m_bGridLines = false;
    CL2SettingsRun run = Run();
    int applied = 0;
    bool gridLinesWhenApplied = false;
    // The callback reads the record while it is being called, which proves that the record is
    // filled before the window is told.
    run.applied = [&] {
        ++applied;
        gridLinesWhenApplied = s.m_bGridLines;
    };
    ApplySeen seen;
    ModalScript script;
    script.Then([&](const Modal& m) {
        PumpEvents(20);
        ChangeApplyAndEscape(m, seen, [&] { L2Press(m, CL2GeneralPg::IdGridLines); });
    });
    // The result is false because the sheet was left with Escape, even though the record has
    // already changed through Apply.
    EXPECT_FALSE(RunLevelTwoSettings(run, s));
    EXPECT_TRUE(script.Done());
    ExpectApplyLitOnlyByTheChange(seen);
    // One call in all: closing with Escape does not apply a second time.
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(gridLinesWhenApplied);
    EXPECT_TRUE(s.m_bGridLines);
}

TEST_F(L2SettingsDlgTest, EscapeLeavesTheRecord)
{
    CL2ViewSettings s;
    s.m_mapMakerColors = {{QStringLiteral("ARCA"), {1, 2}}};
    const CL2ViewSettings before = s;
    CL2SettingsRun run = Run();
    // Empties the page's own copy of the map before the sheet runs. The record must still hold
    // ARCA afterwards, so the page may not share its map with the record.
    run.beforeRun = [](CL2GeneralPg&, CL2LevelTwoPg& display) { display.m_mapMakerColors.clear(); };
    ModalScript script;
    script.Then([&](const Modal& m) {
        L2Press(m, CL2GeneralPg::IdFlip);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_FALSE(RunLevelTwoSettings(run, s));
    EXPECT_FALSE(s.m_bFlipColors);
    EXPECT_EQ(s.m_mapMakerColors, before.m_mapMakerColors);
}

TEST_F(L2SettingsDlgTest, GeneralPageThemesColumnsAndItsRefusal)
{
    CL2GeneralPg page;
    page.m_nTheme = CL2ViewSettings::ThemeDark;
    // The stored style is the combo's index plus one (index 0 comes back as 1 below). 7 matches no
    // entry, so nothing is selected and OnKillActive has something to refuse.
    page.m_nButtonHilite = 7;
    // Broker, put at index 6 of the layout with width 0, is row 5 of the list, and it comes back
    // at index 5 of m_arrBidColumns with the hidden column behind it.
    page.m_bidLayout[6] = CJuxColumn(CL2GeneralPg::ColBroker, 0);
    ASSERT_TRUE(page.Create(CL2GeneralPg::TemplateId, frame));
    // The colours of all themes lie in one table; ThemeOffset gives the index where a theme's own
    // begin, and the Level 1 button shows the first of them.
    const int dark = CL2ViewSettings::ThemeOffset(CL2ViewSettings::ThemeDark);
    auto* level1 = page.GetDlgItemAs<CColourButton>(CL2GeneralPg::IdLevel1);
    EXPECT_EQ(level1->GetColour(), page.m_crTable[dark]);
    level1->SetColour(RGB(1, 2, 3));
    auto* theme = page.GetDlgItemAs<CComboBox>(CL2GeneralPg::IdTheme);
    theme->SetCurSel(6); // Fog
    // Setting the selection from code sends no notification, so the handler is called by hand
    // after each SetCurSel.
    page.OnThemeChosen();
    EXPECT_EQ(level1->GetColour(),
              CL2ViewSettings::DefaultColours()[CL2ViewSettings::ThemeOffset(CL2ViewSettings::ThemeFog)]);
    // The edited colour belongs to Dark alone: Fog showed its default, and the page must have
    // stored the edit on leaving Dark to show it again now.
    theme->SetCurSel(2); // back to Dark: the edit is kept
    page.OnThemeChosen();
    EXPECT_EQ(level1->GetColour(), RGB(1, 2, 3));
    theme->SetCurSel(3); // Neon
    page.OnThemeChosen();
    page.UpdateDialogControls();
    EXPECT_FALSE(level1->IsWindowEnabled());
    EXPECT_EQ(level1->GetColour(), RGB(1, 2, 3)) << "Neon keeps what the buttons show";

    CDragCheckListBox* bid = page.ColumnList(CL2GeneralPg::IdBidColumns);
    ASSERT_EQ(bid->GetCount(), 6);
    EXPECT_EQ(bid->GetCheck(5), 0) << "a column 0 wide starts unchecked";
    bid->SetCheck(2, 0); // Price
    // The handler puts the check mark back; the list itself would let the row be cleared.
    page.OnColumnCheck(CL2GeneralPg::IdBidColumns);
    EXPECT_EQ(bid->GetCheck(2), 1) << "the price column cannot be hidden";
    bid->SetCheck(5, 1);

    ModalScript script;
    QString refusal;
    script.ThenAnswer(refusal, IDOK);
    EXPECT_FALSE(page.OnKillActive()) << "no side-button style chosen";
    EXPECT_EQ(refusal, "Please select a side button highlight style.");
    page.GetDlgItemAs<CComboBox>(CL2GeneralPg::IdButtonHilite)->SetCurSel(0);
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_nTheme, CL2ViewSettings::ThemeNeon);
    EXPECT_EQ(page.m_nButtonHilite, 1);
    // The edit made under Dark is handed over although Neon is the theme chosen when the page is
    // left.
    EXPECT_EQ(page.m_crTable[dark], RGB(1, 2, 3));
    EXPECT_EQ(page.m_arrBidColumns[5], CJuxColumn(CL2GeneralPg::ColBroker, 50)) << "checked while 0 wide: 50";
    EXPECT_EQ(page.m_arrBidColumns[6], CJuxColumn(CL2GeneralPg::ColHidden, 0));

    page.OnRestoreDefaults();
    // No answer is queued for a box here, so the defaults have to include a valid button style.
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_nTheme, CL2ViewSettings::ThemeSoft);
    EXPECT_EQ(page.m_nButtonHilite, 3);
    EXPECT_TRUE(page.m_strPrecision.isEmpty());
    EXPECT_TRUE(page.m_bHiliteBidPrice);
    EXPECT_EQ(page.m_arrAskColumns[5].m_nWidth, 0) << "Broker Name unchecked";
    page.DestroyWindow();
}

TEST_F(L2SettingsDlgTest, LevelTwoPageEnablingAndItsRefusal)
{
    CL2LevelTwoPg page;
    page.m_bManager = true;
    // Set on purpose together with m_bManager: the page must show the box cleared and disabled
    // whatever the stored value says.
    page.m_bIncludeOrders = true;
    page.m_bSelectEcns = true;
    // Selecting by filter with no filter named is the combination that OnKillActive refuses below.
    page.m_strFilter.clear();
    ASSERT_TRUE(page.Create(CL2LevelTwoPg::TemplateId, frame));
    page.UpdateDialogControls();
    EXPECT_FALSE(page.GetDlgItem(CL2LevelTwoPg::IdIncludeOrders)->IsWindowEnabled()) << "manager station";
    EXPECT_FALSE(page.IsDlgButtonChecked(CL2LevelTwoPg::IdIncludeOrders));
    EXPECT_FALSE(page.GetDlgItem(CL2LevelTwoPg::IdBookArca)->IsWindowEnabled()) << "book filters off";
    EXPECT_FALSE(page.GetDlgItem(CL2LevelTwoPg::IdMakers)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(CL2LevelTwoPg::IdFilters)->IsWindowEnabled());
    ModalScript script;
    QString refusal;
    script.ThenAnswer(refusal, IDOK);
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(refusal, "Please select market maker filter.");
    page.OnRestoreDefaults();
    // The defaults name a filter, so the same check now passes without a box.
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_strFilter, "<Default>");
    EXPECT_EQ(page.m_nSecondSort, 1);
    EXPECT_EQ(page.m_nEcnHilite, 0);
    page.DestroyWindow();
}

TEST_F(L2SettingsDlgTest, FilterDialogsWriteTheirFilesAtOnce)
{
    CL2ViewSettings live;
    CL2LevelTwoPg page;
    page.m_pLive = &live;
    QStringList told;
    // Collects the names the page reports, to show which filters it was told about and how often.
    page.m_onFilterChanged = [&](const QString& name) { told << name; };
    ASSERT_TRUE(page.Create(CL2LevelTwoPg::TemplateId, frame));
    page.ShowWindow(SW_SHOW);
    // "Fast" has to be on disk before the dialogs open, so that typing "fast" meets an existing
    // name.
    ASSERT_TRUE(
        L2MakerFilterFile::Write(QStringLiteral("./Filters"), QStringLiteral("Fast"), false, {QStringLiteral("ARCA")}));

    ModalScript script;
    QString duplicate;
    script.Then([&](const Modal& m) { // the filter list: Add..., then activate what was added
        // Add opens the second dialog inside this key press, which returns only when that dialog
        // has closed. The steps are therefore queued in the order the windows open: list, editor,
        // refusal box. "Slow" is already selected on the next lines.
        L2Press(m, CMakerFiltersDlg::IdAdd);
        auto* list = m.wnd->GetDlgItemAs<CListBox>(CMakerFiltersDlg::IdList);
        EXPECT_EQ(list->GetText(list->GetCurSel()), "Slow");
        L2Press(m, CMakerFiltersDlg::IdActivate);
    });
    script.Then([&](const Modal& m) { // "fast" is taken, whatever its case; then a new name
        ASSERT_TRUE(L2TabTo(m, CAddRemoveEcnsDlg::IdName));
        L2Type(m, QStringLiteral("fast"));
        L2Press(m, IDOK);
        // The refusal leaves the editor open with "fast" in the field; it is emptied so that the
        // new name stands alone.
        m.wnd->SetDlgItemText(CAddRemoveEcnsDlg::IdName, QString());
        ASSERT_TRUE(L2TabTo(m, CAddRemoveEcnsDlg::IdName));
        L2Type(m, QStringLiteral("Slow"));
        ASSERT_TRUE(L2TabTo(m, CAddRemoveEcnsDlg::IdAction));
        // Moves to the other action, the one that hides the listed makers; slow.hides below is the
        // result.
        KeyTo(m.widget, Qt::Key_Down);
        ASSERT_TRUE(L2TabTo(m, CAddRemoveEcnsDlg::IdMaker));
        L2Type(m, QStringLiteral("edgx"));
        KeyTo(m.widget, Qt::Key_Return); // "Add" is the default button
        // No tabbing is needed between makers: adding one leaves the focus in the maker field,
        // ready for the next.
        L2Type(m, QStringLiteral("nsdq"));
        KeyTo(m.widget, Qt::Key_Return);
        L2Press(m, IDOK);
    });
    script.ThenAnswer(duplicate, IDOK);
    page.OnFilters();
    EXPECT_EQ(duplicate, "Filter already exists.");
    EXPECT_EQ(page.ShownFilterName(), "Slow");
    // Just one name: the refused "fast" is not reported.
    EXPECT_EQ(told, QStringList({"Slow"}));
    L2MakerFilterFile::Filter slow;
    ASSERT_TRUE(L2MakerFilterFile::Read(QStringLiteral("./Filters"), QStringLiteral("Slow"), slow));
    EXPECT_TRUE(slow.hides);
    EXPECT_EQ(slow.makers, QStringList({"EDGX", "NSDQ"})) << "typed in lower case, stored in upper case";

    // Deleting the shown filter clears the shown name; "<Default>" edits go to the window at once.
    ModalScript second;
    second.Then([&](const Modal& m) {
        auto* list = m.wnd->GetDlgItemAs<CListBox>(CMakerFiltersDlg::IdList);
        list->SetCurSel(list->FindStringExact(-1, QStringLiteral("Slow")));
        // The buttons follow the selected row only when the controls are updated. After a
        // selection made from code this is done by hand, or the button might still be disabled and
        // out of reach of Tab.
        PageUtil::UpdateControls(static_cast<CDialog*>(m.wnd));
        L2Press(m, CMakerFiltersDlg::IdDelete);
        list->SetCurSel(list->FindStringExact(-1, QStringLiteral("<Default>")));
        PageUtil::UpdateControls(static_cast<CDialog*>(m.wnd));
        L2Press(m, CMakerFiltersDlg::IdEdit);
        // Cancel closes the list but takes nothing back: the deletion and the edit have already
        // been carried out.
        L2Press(m, IDCANCEL);
    });
    second.Then([&](const Modal& m) {
        EXPECT_EQ(m.wnd->GetDlgItemText(CAddRemoveEcnsDlg::IdName), "<Default>");
        ASSERT_TRUE(L2TabTo(m, CAddRemoveEcnsDlg::IdMaker));
        L2Type(m, QStringLiteral("BATS"));
        KeyTo(m.widget, Qt::Key_Return);
        L2Press(m, IDOK);
    });
    page.OnFilters();
    EXPECT_TRUE(second.Done());
    EXPECT_TRUE(page.ShownFilterName().isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("Filters/Slow.ltf")));
    // The edit of "<Default>" reaches the live record through m_pLive, without the page being
    // confirmed.
    EXPECT_EQ(live.m_setSelectedEcns, QStringList({"BATS"}));
    EXPECT_FALSE(live.m_bRemoveEcns);
    page.DestroyWindow();
}

TEST_F(L2SettingsDlgTest, MakerColoursAndSymbolMakers)
{
    CL2LevelTwoPg page;
    page.m_mapMakerColors = {{QStringLiteral("ARCA"), {RGB(255, 0, 0), RGB(255, 255, 0)}}};
    page.m_mapHighlighted = {{QStringLiteral("*"), {QStringLiteral("NSDQ")}}};
    page.m_bHiliteSpecEcn = true;
    ASSERT_TRUE(page.Create(CL2LevelTwoPg::TemplateId, frame));
    page.ShowWindow(SW_SHOW);

    ModalScript colours;
    QString twice;
    colours.Then([&](const Modal& m) {
        ASSERT_TRUE(L2TabTo(m, CL2MakerColorsDlg::IdMaker));
        // ARCA is in the map already, so lower-case "arca" is refused. The box is answered within
        // the Return key press, and the next maker can be typed straight away; the list ends with
        // ARCA and EDGX.
        L2Type(m, QStringLiteral("arca"));
        KeyTo(m.widget, Qt::Key_Return);
        L2Type(m, QStringLiteral("edgx"));
        KeyTo(m.widget, Qt::Key_Return);
        EXPECT_EQ(m.wnd->GetDlgItemAs<CListCtrl>(CL2MakerColorsDlg::IdList)->GetItemCount(), 2);
        L2Press(m, IDOK);
    });
    colours.ThenAnswer(twice, IDOK);
    page.OnMoreColors();
    EXPECT_EQ(twice, "Market maker is already in list.");
    ASSERT_EQ(page.m_mapMakerColors.size(), 2);
    // A maker added without choosing colours gets blue and white as its pair.
    EXPECT_EQ(page.m_mapMakerColors.value(QStringLiteral("EDGX")), qMakePair(RGB(0, 0, 255), RGB(255, 255, 255)));

    // Delete All asks first; Cancel then leaves the map.
    ModalScript cancel;
    QString asked;
    cancel.Then([&](const Modal& m) {
        // The question is answered with Yes, so the list is emptied, but only in the dialog; the
        // page's map would change on OK.
        L2Press(m, CL2MakerColorsDlg::IdDeleteAll);
        EXPECT_EQ(m.wnd->GetDlgItemAs<CListCtrl>(CL2MakerColorsDlg::IdList)->GetItemCount(), 0);
        L2Press(m, IDCANCEL);
    });
    cancel.ThenAnswer(asked, IDYES);
    page.OnMoreColors();
    EXPECT_EQ(asked, "Are you sure you want to delete all of the entries?");
    EXPECT_EQ(page.m_mapMakerColors.size(), 2);

    const QString file = QDir::current().filePath(QStringLiteral("hl.txt"));
    // Being static, the name can be used by the lambda below without a capture.
    static QString s_file;
    s_file = file;
    CFileDialog::s_answer = [](const CFileDialog&) { return s_file; };
    ModalScript symbols;
    symbols.Then([&](const Modal& m) {
        ASSERT_TRUE(L2TabTo(m, CL2SymMakersDlg::IdSymbol));
        L2Type(m, QStringLiteral("ibm"));
        ASSERT_TRUE(L2TabTo(m, CL2SymMakersDlg::IdMakers));
        // The empty entry and the second "arca" are dropped and the rest is put in upper case,
        // which leaves ARCA and EDGX.
        L2Type(m, QStringLiteral("arca,,edgx,arca"));
        KeyTo(m.widget, Qt::Key_Return);
        ASSERT_TRUE(L2TabTo(m, CL2SymMakersDlg::IdSymbol));
        L2Type(m, QStringLiteral("*"));
        ASSERT_TRUE(L2TabTo(m, CL2SymMakersDlg::IdMakers));
        L2Type(m, QStringLiteral("bats"));
        KeyTo(m.widget, Qt::Key_Return);
        EXPECT_EQ(m.wnd->GetDlgItemAs<CListCtrl>(CL2SymMakersDlg::IdList)->GetItemCount(), 2) << "the * row replaced";
        // Save writes the rows to the file named by s_answer while the dialog is still open; OK
        // then hands them to the page.
        L2Press(m, CL2SymMakersDlg::IdSave);
        L2Press(m, IDOK);
    });
    page.OnMakers();
    // s_answer is static and outlives the test, so it is reset to keep it from answering file
    // dialogs of later tests.
    CFileDialog::s_answer = nullptr;
    EXPECT_EQ(page.m_mapHighlighted.value(QStringLiteral("IBM")), QStringList({"ARCA", "EDGX"}));
    EXPECT_EQ(page.m_mapHighlighted.value(QStringLiteral("*")), QStringList({"BATS"}));
    QList<L2HighlightFile::Row> saved;
    ASSERT_TRUE(L2HighlightFile::Read(file, saved));
    // The file holds the same two rows as the list, with IBM second.
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[1].symbol, "IBM");
    page.DestroyWindow();
}

} // namespace
