// The "Hot Keys" page: the list it reads from the hot-key file (and the special hot keys it
// adds to it), the built-in set, its enable rules, what leaving it writes to the working copy,
// the keys it hands the sheet, the commit of the working copy, the columns.
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/PdfPages.h"
#include "common/SharedPictures.h"
#include "controls/ReportPrint.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/HotKeyCtrl.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"
#include "windows/hotkeys/ActionHotkeyDlg.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/HotkeysPage.h"

using namespace HotkeysIds;

namespace {

// Builds a row in the new format from its main fields; whatever is not passed keeps the defaults
// of CHotKeyRow. In these tests type 4 marks an order hot key, type 3 a special one and type 1 an
// old kind that is not saved again. The id, key and modifiers are narrowed to 16 bits.
CHotKeyRow Row(int id, int type, int action, int key = 0, int modifiers = 0)
{
    CHotKeyRow r;
    r.NewFormat = true;
    r.CommandId = quint16(id);
    r.Type = type;
    r.Action = action;
    r.VirtualKey = quint16(key);
    r.Modifiers = quint16(modifiers);
    return r;
}

// Fixture that owns one page at a time on top of the main frame. Tests write the hot-key file
// first, then call Open(), because opening the page is what reads and completes that file.
class HotkeysPageTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // The column layout goes to this file, so it is placed in the test's own folder.
        settings.m_globalIni = folder->Path(QStringLiteral("$JuxGlobal.ini"));
        settings.m_HotKeysEnable = true;
        settings.m_HotKeysLevelOne = false;
        settings.m_CxlSeqLifo = true;
        CHotKeyTable& table = Global().GetHotKeyTable();
        // Mode 2 is "Load" and modifier setting 1 is "Ctrl +". Both are set in the global table,
        // from which LoadFrom takes the page's Mode and Override.
        table.m_hotKeyMode = 2;
        table.SetExtraModifier(1);
    }
    void TearDown() override
    {
        // The page is a child of the frame, so its window goes before the base class tears down.
        // The pointer is null when a test made no page through Open() or has already reset it.
        if (page) page->DestroyWindow();
        page.reset();
        MainFrameTest::TearDown();
    }
    // The page made as the sheet makes it: its state from the store, then its dialog.
    void Open()
    {
        // Assigning here drops an earlier page object without a DestroyWindow call, so a test that
        // opens twice destroys and resets the first page itself.
        page = std::make_unique<CHotkeysPage>();
        page->LoadFrom(settings);
        // A failed ASSERT returns from Open() alone; the calling test carries on after it.
        ASSERT_TRUE(page->Create(CHotkeysPage::TemplateId, frame));
    }
    // Replaces the whole hot-key file with these rows under the "Converted" marker, so a second
    // call in one test starts afresh rather than appending.
    static void WriteFile(const QList<CHotKeyRow>& rows)
    {
        ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {QStringLiteral("Converted")}, rows));
    }
    // Reads a hot-key file directly, bypassing the page, to show what is on disk. The default name
    // is worked out at each call. The result of ReadRows is not checked, so a file that yields
    // nothing shows up as an empty list.
    static QList<CHotKeyRow> ReadFile(const QString& name = HotKeyFile::FileName())
    {
        QList<CHotKeyRow> rows;
        HotKeyFile::ReadRows(name, rows);
        return rows;
    }
    // Finds the first row with this action code, or null. The type is not compared; that works
    // because the order rows here use codes 1 to 3 and the special ones start at 9. The pointer
    // refers to the page's own row, so it must not be used after that row is deleted or the page
    // is reset.
    const CHotKeyRow* RowOf(int action) const
    {
        for (const CHotKeyRow* r : page->Rows())
            if (r->Action == action) return r;
        return nullptr;
    }
    // The same search, giving the position in the list, or -1. Positions shift when rows are
    // sorted, added or deleted, so tests look them up again instead of keeping them.
    int ItemOf(int action) const
    {
        for (int i = 0; i < page->GetRowCount(); ++i)
            if (page->GetRow(i)->Action == action) return i;
        return -1;
    }
    CComboBox* Combo(int id) { return page->GetDlgItemAs<CComboBox>(id); }
    CListCtrl* List() { return page->GetDlgItemAs<CListCtrl>(IdcHkList); }
    bool Enabled(int id) { return page->GetDlgItem(id)->IsWindowEnabled(); }
    void Choose(int id, const QString& text)
    {
        // The match must be exact because "Load", "Load Only" and "Load and Go" share a beginning.
        // The search starts at the top of the list for -1.
        Combo(id)->SetCurSel(Combo(id)->FindStringExact(-1, text));
        // Setting the selection from code does not notify the parent, so the change message is
        // sent by hand; without it the page would not update its enable state.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(page->GetDlgItem(id)->GetSafeHwnd()));
    }
    static QString Section(const QString& section, const QString& key, const QString& file)
    {
        // The fallback text makes an absent key distinguishable from one stored with an empty
        // value.
        return Ini::ReadString(section, key, QStringLiteral("<none>"), file);
    }

    std::unique_ptr<CHotkeysPage> page;
    // Holds the answers to modal dialogs in the order they will appear. A step must be queued
    // before the call that brings up its dialog, because that call does not return until the
    // dialog ends.
    ModalScript script;
    // Texts of the message boxes closed through answer(), in the order they came up.
    QStringList boxes;
    // Makes a step that notes the box's text and closes it with the given result. It captures the
    // fixture, since it runs later, while the box is up.
    ModalScript::Step answer(int result)
    {
        return [this, result](const Modal& m) {
            boxes << m.BoxText();
            m.End(result);
        };
    }
};

TEST_F(HotkeysPageTest, NothingIsReadBeforeThePageIsShown)
{
    WriteFile({Row(11000, 4, 1, VK_F1)});
    CHotkeysPage unopened;
    unopened.LoadFrom(settings);
    EXPECT_FALSE(unopened.Initialised);
    EXPECT_FALSE(unopened.ChangedHotKeys());
    EXPECT_EQ(unopened.GetRowCount(), 0);
    // LoadFrom alone fills these three values; the rows stay empty until the window is created.
    EXPECT_EQ(unopened.Enable, 1);
    EXPECT_EQ(unopened.Mode, 2);
    EXPECT_EQ(unopened.Override, 1);
    EXPECT_EQ(ReadFile().size(), 1); // the file is not completed either
}

// The list's popup menu comes up on a right click on a row.
TEST_F(HotkeysPageTest, TheListMenuComesUpOnARightClick)
{
    WriteFile({Row(11000, 4, 1, VK_F1)});
    Open();
    page->ShowWindow(SW_SHOW);
    ASSERT_GT(List()->GetItemCount(), 0);
    QStringList shown;
    // The handler is registered before the click, since the menu comes up while the event is being
    // delivered. It closes the menu so that sendEvent can return.
    OnNextPopupMenu([&](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) shown << a->text();
        menu->close();
    });
    QWidget* rows = List()->GetScrollArea()->viewport();
    // The click is delivered to the viewport inside the list, and its position is given both in
    // that widget's coordinates and in screen coordinates.
    const QPoint onRow = List()->GetItemRect(0).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, onRow, rows->mapToGlobal(onRow));
    QApplication::sendEvent(rows, &click);
    EXPECT_EQ(shown, (QStringList{"Add...", "Edit...", "Delete", "Delete All", "Restore Columns"}));
}

TEST_F(HotkeysPageTest, WithoutAFileTheBuiltInSetIsShownAndHotKeysAreOff)
{
    Open();
    EXPECT_TRUE(page->Initialised);
    EXPECT_EQ(page->Enable, 0);
    EXPECT_EQ(page->IsDlgButtonChecked(IdcHkEnable), 0);
    // 54 rows in all: the three order hot keys take positions 0 to 2, and 51 special ones follow
    // from position 3.
    ASSERT_EQ(page->GetRowCount(), 18 + 6 + 27 + 3);
    // Order hot keys first, by key; then the special hot keys by their action names.
    const auto rows = page->Rows();
    EXPECT_EQ(rows[0]->Action, 2); // SELL on F1
    EXPECT_EQ(rows[0]->VirtualKey, VK_F1);
    EXPECT_EQ(rows[1]->Action, 3);
    EXPECT_EQ(rows[2]->Action, 1);
    EXPECT_EQ(rows[2]->Quantity, 1000);
    EXPECT_EQ(rows[2]->Price, QStringLiteral("MKT"));
    EXPECT_EQ(rows[2]->Destination, QStringLiteral("Default"));
    // Each row is compared with the one before it, so starting at 4 makes the first pair rows 3
    // and 4, both special. Starting at 3 would compare a special key with an order key, which are
    // not sorted by name against each other. The strict comparison also shows that no two special
    // names are equal.
    for (int i = 4; i < rows.size(); ++i)
        EXPECT_LT(CGlobal::GetHotkeyActionName(rows[i - 1]->Action), CGlobal::GetHotkeyActionName(rows[i]->Action));
    EXPECT_EQ(RowOf(9)->VirtualKey, VK_ESCAPE);
    EXPECT_EQ(RowOf(12)->VirtualKey, 'P');
    EXPECT_EQ(RowOf(12)->Modifiers, CHotKeyRow::ModAlt);
    EXPECT_EQ(RowOf(34)->VirtualKey, VK_SPACE);
    EXPECT_EQ(RowOf(66)->VirtualKey, 0);
    // Code 57 is not part of the set, nor is it among the codes the page adds to a file.
    EXPECT_EQ(RowOf(57), nullptr);
    // Everything but the check box is off; the rows are grey.
    for (int id : {IdcHkMode, IdcHkOverride, IdcHkList, IdcHkAdd, IdcHkEdit, IdcHkDelete, IdcHkDeleteAll, IdcHkDefaults,
                   IdcHkPrint, IdcHkLevelOne})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(IdcHkEnable));
    const QColor grey = List()->GetWidget()->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(List()->GetItemTextColor(0), grey);
    // The file itself is left alone until the sheet commits the working copy.
    EXPECT_FALSE(QFile::exists(HotKeyFile::FileName()));
}

TEST_F(HotkeysPageTest, AFileOfOrderKeysIsCompletedWithTheSpecialKeys)
{
    // The EscKeyCxl setting decides whether "Cxl Last" gets the Esc key when it is added: no entry
    // means Esc, "0" means no key. The case without an entry has to come first, because the value
    // written for the second one stays in the desktop file.
    const struct {
        const char* escKeyCxl;
        int escKey;
    } cases[] = {{nullptr, VK_ESCAPE}, {"0", 0}};
    for (const auto& c : cases) {
        if (c.escKeyCxl)
            Ini::WriteString(QStringLiteral("OES-Misc"), QStringLiteral("EscKeyCxl"), QString::fromLatin1(c.escKeyCxl),
                             Global().m_desktopFile);
        WriteFile({Row(11005, 4, 1, VK_F1), Row(11000, 4, 2, VK_F2)});
        Open();
        // Codes 9 to 66 are 58 numbers. Taking away 28, 29, 57, 64 and 65, and the seven codes
        // checked below, leaves the 46 that are added.
        ASSERT_EQ(page->GetRowCount(), 2 + 46);
        const CHotKeyRow* cxlLast = RowOf(9);
        ASSERT_NE(cxlLast, nullptr);
        EXPECT_EQ(cxlLast->VirtualKey, c.escKey);
        // New rows are numbered from one above the highest id in use, not from the row count: the
        // file has 11005 and 11000, so the first new id is 11006.
        EXPECT_EQ(cxlLast->CommandId, 11006);
        EXPECT_EQ(RowOf(10)->VirtualKey, 'X');
        // The additions run in code order, so the last of the 46 is code 66 with id 11006 + 45 =
        // 11051.
        EXPECT_EQ(RowOf(66)->CommandId, 11006 + 45);
        // These codes are not added to a file that lacks them, although the built-in set does
        // include some of them, such as 12.
        for (int never : {11, 12, 13, 14, 15, 58, 59})
            EXPECT_EQ(RowOf(never), nullptr) << never;
        // The file carries them too, after its own rows.
        const QList<CHotKeyRow> file = ReadFile();
        // Opening the page already rewrites the hot-key file itself here; no leave or commit is
        // needed for the added rows to be on disk.
        ASSERT_EQ(file.size(), 48);
        EXPECT_EQ(file[0].CommandId, 11005);
        EXPECT_EQ(file[2].Action, 9);
        EXPECT_EQ(file[2].CommandId, 11006);
        EXPECT_EQ(file[3].Action, 10);
        EXPECT_EQ(file[47].Action, 66);
        EXPECT_TRUE(boxes.isEmpty());
        // The page is taken down by hand so that the next Open() reads the completed file from
        // disk.
        page->DestroyWindow();
        page.reset();
        // Opened again: nothing is missing any more.
        Open();
        EXPECT_EQ(page->GetRowCount(), 48);
        EXPECT_EQ(ReadFile().size(), 48);
        page->DestroyWindow();
        page.reset();
    }
}

TEST_F(HotkeysPageTest, AnAltKeyInUseLeavesTheNewSpecialKeyWithoutAKeyAndWarnsOnce)
{
    // Alt + X and Alt + O are the keys that codes 10 and 16 would be given, and here two order hot
    // keys hold them.
    WriteFile({Row(11000, 4, 1, 'X', CHotKeyRow::ModAlt), Row(11001, 4, 2, 'O', CHotKeyRow::ModAlt)});
    // The box comes up inside Open(), so its answer is queued first.
    script.Then(answer(IDOK));
    Open();
    // Two keys clash, yet the warning is shown a single time for the whole completion.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("One or more new hot keys were not assigned")));
    EXPECT_EQ(RowOf(10)->VirtualKey, 0);
    // Just the key code is cleared; the modifier that came with it stays in the row.
    EXPECT_EQ(RowOf(10)->Modifiers, CHotKeyRow::ModAlt);
    EXPECT_EQ(RowOf(16)->VirtualKey, 0);
    // Alt + W is free, so a clash on one key does not stop the rest from being assigned.
    EXPECT_EQ(RowOf(17)->VirtualKey, 'W');
}

// Follows the save path: OnKillActive numbers the rows and writes the working copy, and CommitFile
// then replaces the hot-key file with it. Up to the commit the hot-key file keeps its old
// contents.
TEST_F(HotkeysPageTest, LeavingThePageNumbersTheRowsAndWritesTheWorkingCopy)
{
    // Every special code present, so that nothing is added.
    QList<CHotKeyRow> rows = {Row(0, 4, 1, VK_F1), Row(11000, 4, 2, VK_F2), Row(11002, 4, 3, VK_F3),
                              Row(11050, 1, 1, VK_F4)}; // an old type: not written again
    int id = 11100;
    // Gives 58 - 5 = 53 special rows. If one of the codes that the page completes were left out,
    // it would add a row and the count check below would fail.
    for (int code = 9; code <= 66; ++code) {
        if (code == 28 || code == 29 || code == 57 || code == 64 || code == 65) continue;
        rows.append(Row(id++, 3, code));
    }
    WriteFile(rows);
    Open();
    ASSERT_EQ(page->GetRowCount(), rows.size());
    ASSERT_TRUE(page->OnKillActive());
    const QList<CHotKeyRow> written = ReadFile(HotKeyFile::WorkingFileName());
    // 57 rows were shown and 56 are written; the one dropped is the type 1 row.
    ASSERT_EQ(written.size(), rows.size() - 1);
    // A row with id 0 gets the lowest free number: 11000 and 11002 are taken, so it becomes 11001.
    // Rows that already have a number keep it.
    EXPECT_EQ(written[0].CommandId, 11001);
    EXPECT_EQ(written[1].CommandId, 11000);
    EXPECT_EQ(written[2].CommandId, 11002);
    for (const CHotKeyRow& r : written)
        EXPECT_NE(r.Type, 1);
    // The working copy begins with the three marker lines.
    QFile f(HotKeyFile::WorkingFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_TRUE(text.startsWith(QStringLiteral("*Converted\r\n*CxlLast\r\n*QuickChange\r\n24=1~")));
    // The hot-key file is replaced only by the commit.
    EXPECT_EQ(ReadFile()[0].CommandId, 0);
    EXPECT_TRUE(page->ChangedHotKeys());
    EXPECT_TRUE(page->CommitFile());
    EXPECT_EQ(ReadFile().size(), rows.size() - 1);
    EXPECT_EQ(ReadFile()[0].CommandId, 11001);
    // Without a working copy the file stays as it is.
    ASSERT_TRUE(QFile::remove(HotKeyFile::WorkingFileName()));
    // CommitFile reports false when there is no working copy to take over.
    EXPECT_FALSE(page->CommitFile());
    EXPECT_EQ(ReadFile().size(), rows.size() - 1);
}

TEST_F(HotkeysPageTest, ModeAndOverrideKeyOnTheWayInAndOut)
{
    WriteFile({Row(11000, 4, 1, VK_F1)});
    Global().GetHotKeyTable().m_hotKeyMode = 1;
    Global().GetHotKeyTable().SetExtraModifier(3);
    Open();
    // The list position is not the mode value: mode 1 shows as "Load and Go", while the first
    // entry, "Load", stands for mode 2.
    EXPECT_EQ(Combo(IdcHkMode)->GetWindowText(), QStringLiteral("Load and Go"));
    EXPECT_EQ(Combo(IdcHkOverride)->GetWindowText(), QStringLiteral("Alt +"));
    EXPECT_EQ(Combo(IdcHkMode)->GetLBText(0), QStringLiteral("Load"));
    EXPECT_TRUE(Enabled(IdcHkOverride));
    // "Load Only" has no override key; "Load" brings it back.
    Choose(IdcHkMode, QStringLiteral("Load Only"));
    EXPECT_FALSE(Enabled(IdcHkOverride));
    Choose(IdcHkMode, QStringLiteral("Load"));
    EXPECT_TRUE(Enabled(IdcHkOverride));
    // Switching hot keys off and on again keeps the rule.
    Choose(IdcHkMode, QStringLiteral("Load Only"));
    // Setting the check from code sends no click, so the notification that makes the page
    // recompute its enable state follows separately.
    page->CheckDlgButton(IdcHkEnable, 0);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IdcHkEnable, BN_CLICKED), 0);
    EXPECT_FALSE(Enabled(IdcHkMode));
    page->CheckDlgButton(IdcHkEnable, 1);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IdcHkEnable, BN_CLICKED), 0);
    EXPECT_TRUE(Enabled(IdcHkMode));
    // Turning hot keys back on does not simply enable everything; the override list stays off
    // because the mode is still "Load Only".
    EXPECT_FALSE(Enabled(IdcHkOverride));
    // The list is disabled at this point, but the choice is made through code and still counts:
    // leaving the page stores it as Override 2 together with Mode 3.
    Choose(IdcHkOverride, QStringLiteral("Shift +"));
    page->CheckDlgButton(IdcHkLevelOne, 1);
    ASSERT_TRUE(page->OnKillActive());
    EXPECT_EQ(page->Mode, 3);
    EXPECT_EQ(page->Override, 2);
    EXPECT_EQ(page->Enable, 1);
    EXPECT_EQ(page->LevelOne, 1);
}

// Each refusal shows a box and makes OnKillActive return false, which keeps the sheet on the page.
// The checks apply here although hot keys are off, since no hot-key file exists.
TEST_F(HotkeysPageTest, LeavingWithoutAModeOrAnOverrideKeyIsRefused)
{
    Global().GetHotKeyTable() = CHotKeyTable(); // mode 0 and no override key: neither list shows one
    Open();
    script.Then(answer(IDOK));
    // The mode is checked first, so with both choices empty just the mode message appears. The
    // second attempt gets past the mode and stops at the override key.
    EXPECT_FALSE(page->OnKillActive());
    Choose(IdcHkMode, QStringLiteral("Load"));
    script.Then(answer(IDOK));
    EXPECT_FALSE(page->OnKillActive());
    Choose(IdcHkOverride, QStringLiteral("Ctrl +"));
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_EQ(boxes,
              (QStringList{QStringLiteral("Please select a mode."), QStringLiteral("Please select an override key.")}));
    EXPECT_EQ(page->Mode, 2);
    EXPECT_EQ(page->Override, 1);
}

TEST_F(HotkeysPageTest, SaveToWritesTheKeysAndHandsTheTableItsModeAndOverrideKey)
{
    // SaveTo works from the page's fields, so it needs neither a window nor a read hot-key file.
    CHotkeysPage unopened;
    unopened.LoadFrom(settings);
    unopened.Enable = 1;
    unopened.LevelOne = 0;
    unopened.Mode = 1;
    unopened.Override = 3;
    unopened.CxlSeqLifo = false;
    unopened.SaveTo(settings);
    QFile f(Global().m_desktopFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Carriage returns are removed so that the section and its four keys can be compared as one
    // block, which also pins their order.
    const QString ini = QString::fromUtf8(f.readAll()).remove(u'\r');
    EXPECT_TRUE(ini.contains(QStringLiteral("[OES-HotKeys]\nEnable=1\nLevelOne=0\nMode=1\nOverride=3\n")))
        << ini.toStdString();
    EXPECT_EQ(Section(QStringLiteral("OES-LevelTwo"), QStringLiteral("CxlSeqLifo"), Global().m_desktopFile),
              QStringLiteral("0"));
    EXPECT_TRUE(settings.m_HotKeysEnable);
    EXPECT_EQ(settings.m_HotKeysMode, 1);
    EXPECT_EQ(settings.m_HotKeysOverride, 3);
    EXPECT_FALSE(settings.m_CxlSeqLifo);
    // The running table is updated along with the file and the settings, so a new mode and
    // override key are in place without reading the file again.
    EXPECT_EQ(Global().GetHotKeyTable().m_hotKeyMode, 1);
    EXPECT_EQ(Global().GetHotKeyTable().GetExtraModifierSetting(), 3);
}

TEST_F(HotkeysPageTest, DeletingTakesOnlyOrderHotKeys)
{
    WriteFile({Row(11000, 4, 1, VK_F1), Row(11001, 4, 2, VK_F2)});
    Open();
    const int special = ItemOf(22);
    page->SelectItem(special);
    EXPECT_FALSE(Enabled(IdcHkDelete));
    // Called directly, as the button is disabled: the handler itself must refuse a special row
    // too.
    page->OnDelete();
    EXPECT_NE(RowOf(22), nullptr);
    page->SelectItem(ItemOf(2));
    EXPECT_TRUE(Enabled(IdcHkDelete));
    // The Delete key in the list deletes the selected order hot key.
    List()->SetFocus();
    // The key message is passed to PreTranslateMessage as the message loop would do it. True means
    // the page has consumed it, so it is not handled a second time by the list.
    MSG msg;
    msg.hwnd = List()->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_DELETE;
    EXPECT_TRUE(page->PreTranslateMessage(&msg));
    EXPECT_EQ(RowOf(2), nullptr);
    EXPECT_EQ(page->GetRowCount(), 1 + 46);
    // "Delete All" asks; No keeps everything, Yes leaves the special hot keys.
    script.Then(answer(IDNO));
    page->OnDeleteAll();
    EXPECT_NE(RowOf(1), nullptr);
    script.Then(answer(IDYES));
    page->OnDeleteAll();
    EXPECT_EQ(RowOf(1), nullptr);
    EXPECT_EQ(page->GetRowCount(), 46);
    // Two boxes, both from "Delete All"; deleting a single row asked nothing.
    EXPECT_EQ(boxes, (QStringList(2, QStringLiteral("Are you sure you want to delete all of the hot keys?"))));
}

TEST_F(HotkeysPageTest, DefaultsBringBackTheBuiltInSetWithHotKeysOff)
{
    WriteFile({Row(11000, 4, 1, VK_F9)});
    Open();
    EXPECT_EQ(page->IsDlgButtonChecked(IdcHkEnable), 1);
    EXPECT_TRUE(Enabled(IdcHkList));
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IdcHkDefaults, BN_CLICKED), 0);
    // Restoring the defaults also switches hot keys off, as when no file exists, and disables the
    // list.
    EXPECT_EQ(page->IsDlgButtonChecked(IdcHkEnable), 0);
    EXPECT_EQ(page->Enable, 0);
    EXPECT_FALSE(Enabled(IdcHkList));
    EXPECT_EQ(page->GetRowCount(), 54);
    EXPECT_EQ(page->GetRow(0)->VirtualKey, VK_F1);
    const QColor grey = List()->GetWidget()->palette().color(QPalette::Disabled, QPalette::Text);
    // The rows are new, so each must get the grey of the disabled state and not the colour of its
    // kind.
    for (int i = 0; i < page->GetRowCount(); ++i)
        EXPECT_EQ(List()->GetItemTextColor(i), grey) << i;
    // The defaults are numbered when saved.
    ASSERT_TRUE(page->OnKillActive());
    const QList<CHotKeyRow> written = ReadFile(HotKeyFile::WorkingFileName());
    ASSERT_EQ(written.size(), 54);
    EXPECT_EQ(written[0].CommandId, 11000);
    // The 54 rows are numbered without gaps, so the last one is 11000 + 53.
    EXPECT_EQ(written[53].CommandId, 11053);
}

TEST_F(HotkeysPageTest, RowColoursAndColumnTexts)
{
    CHotKeyRow algo = Row(11001, 4, 1, VK_F5, CHotKeyRow::ModCtrl | CHotKeyRow::ModShift);
    algo.IsAlgo = true;
    algo.Name = QStringLiteral("Bid up");
    // Negative quantities are codes, not amounts; -4 is shown as "Half Pos".
    algo.Quantity = -4;
    algo.Symbol = QStringLiteral("MSFT");
    algo.Price = QStringLiteral("(Bid)");
    algo.PriceOffset = 0.05;
    algo.PriceType = 3;
    algo.StopPrice = QStringLiteral("(Ask)");
    algo.StopOffset = -0.1;
    algo.DisplayQty = -1;
    algo.PriceInc = 0.01;
    algo.Mode = 1;
    algo.RepeatCount = 3;
    WriteFile({algo, Row(11002, 4, 2, VK_F6)});
    Open();
    // Filled by a lambda that is called on the spot, so the list of all 17 column texts can be
    // const.
    const QStringList texts = [&] {
        QStringList out;
        for (int c = 0; c < CHotkeysPage::ColumnCount; ++c)
            out << List()->GetItemText(ItemOf(1), c);
        return out;
    }();
    // Price and offset are joined into one text: the sign becomes the operator and the leading
    // zero is dropped, so -0.1 on "(Ask)" reads "(Ask) - .1". The price increment in column 14
    // keeps its zero, "0.01". Columns 8 to 12 are empty because their fields were not set.
    EXPECT_EQ(texts, (QStringList{"Ctrl + Shift + F5", "Bid up", "BUY", "Half Pos", "MSFT", "(Bid) + .05", "STP LMT",
                                  "(Ask) - .1", "", "", "", "", "", "Order Qty", "0.01", "Load and Go", "3"}));
    // Special hot keys show their key, name and action only.
    EXPECT_EQ(List()->GetItemText(ItemOf(22), 0), QStringLiteral("Alt + A"));
    EXPECT_EQ(List()->GetItemText(ItemOf(22), 2), QStringLiteral("Cxl All"));
    EXPECT_EQ(List()->GetItemText(ItemOf(22), 15), QString());
    // An algo order row and a special row each have a colour of their own while hot keys are on.
    EXPECT_EQ(List()->GetItemTextColor(ItemOf(1)), QColor(64, 255, 64));
    EXPECT_EQ(List()->GetItemTextColor(ItemOf(22)), QColor(88, 184, 254));
    // Quantity and display-quantity codes.
    CHotKeyRow r = Row(0, 4, 1);
    // The same negative number means different things in the two columns: -2 is "Default" in both,
    // but -1 is "Open Pos" as a quantity and "Order Qty" as a display quantity. A zero quantity is
    // blank while a zero display quantity is "0", and a display code without a meaning, such as
    // -9, also gives "0".
    const struct {
        int quantity, display;
        const char *qty, *shown;
    } codes[] = {{-1, -2, "Open Pos", "Default"},
                 {-2, -3, "Default", "Current"},
                 {-3, 0, "Current", "0"},
                 {-5, 200, "Quarter Pos", "200"},
                 {0, -9, "", "0"},
                 {500, 1, "500", "1"}};
    for (const auto& c : codes) {
        r.Quantity = c.quantity;
        r.DisplayQty = c.display;
        EXPECT_EQ(CHotkeysPage::ColumnText(r, 3), QString::fromLatin1(c.qty)) << c.quantity;
        EXPECT_EQ(CHotkeysPage::ColumnText(r, 13), QString::fromLatin1(c.shown)) << c.display;
    }
    // A row whose mode was not set shows "Default", and one without a price increment shows
    // nothing.
    EXPECT_EQ(CHotkeysPage::ColumnText(r, 15), QStringLiteral("Default"));
    EXPECT_EQ(CHotkeysPage::ColumnText(r, 14), QString());
}

TEST_F(HotkeysPageTest, ColumnOrderAndWidthsAreKeptInTheGlobalFile)
{
    Open();
    QHeaderView* header = List()->GetHeaderCtrl()->GetHeaderView();
    EXPECT_EQ(header->logicalIndex(0), 0);
    EXPECT_GT(List()->GetColumnWidth(2), List()->GetColumnWidth(1)); // w + 14 against w + 6
    header->moveSection(4, 0);                                       // "Sym" first
    List()->SetColumnWidth(1, 123);
    ASSERT_TRUE(page->OnKillActive());
    // The entry lists the column numbers from left to right, so moving column 4 to the front puts
    // 4 first and leaves the others in order. It is written when the page is left.
    EXPECT_EQ(Section(QStringLiteral("OES-Hotkeys"), QStringLiteral("Columns"), settings.m_globalIni),
              QStringLiteral("4 0 1 2 3 5 6 7 8 9 10 11 12 13 14 15 16"));
    const QStringList widths =
        Section(QStringLiteral("OES-Hotkeys"), QStringLiteral("Widths"), settings.m_globalIni).split(u' ');
    ASSERT_EQ(widths.size(), CHotkeysPage::ColumnCount);
    // Widths are stored by column number, not by position: column 1 now stands third from the
    // left, but its width is still the second entry.
    EXPECT_EQ(widths[1], QStringLiteral("123"));
    page->DestroyWindow();
    page.reset();
    Open();
    // The old header went with the first page, so it is fetched again from the new list.
    header = List()->GetHeaderCtrl()->GetHeaderView();
    EXPECT_EQ(header->logicalIndex(0), 4);
    EXPECT_EQ(List()->GetColumnWidth(1), 123);
    page->OnRestoreColumns();
    EXPECT_EQ(header->logicalIndex(0), 0);
    EXPECT_NE(List()->GetColumnWidth(1), 123);
}

TEST_F(HotkeysPageTest, TheEditorsServicesAndTheirButtons)
{
    // The editors are shared by the whole program, not held by a page. They are cleared here for a
    // known start and again at the end, because one of the functions set below refers to a local
    // variable of this test.
    CHotkeysPage::Editors() = {}; // no editors registered
    WriteFile({Row(11000, 4, 1, VK_F1)});
    Open();
    EXPECT_TRUE(page->IsKeyUsed(VK_F1, 0));
    // A key counts as used just when both key and modifiers match, so Shift + F1 is free while F1
    // is taken.
    EXPECT_FALSE(page->IsKeyUsed(VK_F1, CHotKeyRow::ModShift));
    // Alt + X is in use through the special key that opening the page added to the file.
    EXPECT_TRUE(page->IsKeyUsed('X', CHotKeyRow::ModAlt));
    EXPECT_FALSE(page->IsNameUsed(QStringLiteral("Mine")));
    CHotKeyRow added = Row(0, 4, 3, VK_F2);
    added.Name = QStringLiteral("Mine");
    const int item = page->AddRowToList(added);
    // A new row goes to the end of the list and stays there until SortList is called; F2 then
    // moves it to position 1, right after F1.
    EXPECT_EQ(item, page->GetRowCount() - 1);
    EXPECT_TRUE(page->IsNameUsed(QStringLiteral("Mine")));
    page->SortList();
    EXPECT_EQ(page->GetRow(1)->Name, QStringLiteral("Mine"));
    // With an editor for special keys, Edit acts on a special row and refreshes it.
    CHotkeysPage::Editors().editSpecialKey = [](CHotkeysPage&, CHotKeyRow& row) {
        row.VirtualKey = VK_F11;
        return true;
    };
    bool lifoSeen = false;
    // "Cxl Last" has an editor of its own, which also gets the cancel sequence by reference: it
    // receives the page's value, true from SetUp, and the false it leaves behind ends up in
    // CxlSeqLifo.
    CHotkeysPage::Editors().editCxlLast = [&](CHotkeysPage&, CHotKeyRow&, bool& lifo) {
        lifoSeen = lifo;
        lifo = false;
        return true;
    };
    page->SelectItem(ItemOf(22));
    EXPECT_TRUE(Enabled(IdcHkEdit));
    page->OnEdit();
    EXPECT_EQ(List()->GetItemText(ItemOf(22), 0), QStringLiteral("Alt + F11"));
    page->SelectItem(ItemOf(9));
    page->OnEdit();
    EXPECT_TRUE(lifoSeen);
    EXPECT_FALSE(page->CxlSeqLifo);
    // No order editor: Edit is off on an order row, Add is off.
    page->SelectItem(ItemOf(1));
    EXPECT_FALSE(Enabled(IdcHkEdit));
    EXPECT_FALSE(Enabled(IdcHkAdd));
    EXPECT_TRUE(Enabled(IdcHkPrint)); // printing needs no editor
    CHotkeysPage::Editors() = {};
}

TEST_F(HotkeysPageTest, PrintMakesARuledReportOfEveryRowOnOnePage)
{
    // The trader id is global, so it is put back at the end of the test.
    const QString trader = Global().m_cmdInfo.m_strPid;
    Global().m_cmdInfo.m_strPid = QStringLiteral("TRADER7");
    CHotKeyRow buy = Row(11000, 4, 1, VK_F1);
    buy.Name = QStringLiteral("Buy 500");
    buy.Quantity = 500;
    buy.Price = QStringLiteral("MKT");
    buy.Destination = QStringLiteral("ARCA");
    buy.PriceInc = 0.05;
    buy.RepeatCount = 3;
    WriteFile({buy});
    Open();
    const ReportPrint::CReport report = page->MakeReport();
    EXPECT_EQ(report.title, QStringLiteral("Hot Keys"));
    EXPECT_EQ(report.heading, QStringLiteral("Report:  Hot Keys"));
    EXPECT_EQ(report.trader, QStringLiteral("TRADER7"));
    EXPECT_TRUE(report.ruled);
    // "Hot Key" to "Price Inc" at the list's widths; "Mode" and "Repeat" are not printed.
    ASSERT_EQ(report.titles.size(), 15);
    ASSERT_EQ(report.widths.size(), 15u);
    ASSERT_EQ(report.alignments.size(), 15u);
    // A report copies the widths when it is made, so the new width is seen in a second report and
    // not in the one above.
    List()->SetColumnWidth(4, 77);
    EXPECT_EQ(page->MakeReport().widths[4], 77);
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(report.titles[c], List()->GetHeaderCtrl()->GetItemText(c)) << c;
        // Column 3, the quantity, is the one column aligned to the right.
        EXPECT_EQ(report.alignments[size_t(c)], c == 3 ? Qt::AlignRight : Qt::AlignLeft) << c;
    }
    EXPECT_EQ(report.titles[12], QStringLiteral("Pref/Strat"));
    // Every row in list order, as the list shows it.
    ASSERT_EQ(int(report.rows.size()), page->GetRowCount());
    for (size_t i = 0; i < report.rows.size(); ++i)
        for (int c = 0; c < 15; ++c)
            EXPECT_EQ(report.cell(report.rows[i], c), List()->GetItemText(int(i), c)) << i << " " << c;
    EXPECT_EQ(report.cell(0, 0), QStringLiteral("F1"));
    EXPECT_EQ(report.cell(0, 3), QStringLiteral("500"));
    EXPECT_EQ(report.cell(0, 14), QStringLiteral("0.05"));
    const int special = ItemOf(22);
    EXPECT_FALSE(report.cell(special, 2).isEmpty());
    EXPECT_TRUE(report.cell(special, 3).isEmpty()); // a special key shows its key, name and action only

    // "Print..." runs the print dialog without the Selection; the 47 rows fill one page.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hotkeys.pdf"));
    // Starts as true so that the check for false below proves that the dialog step ran and found
    // no Selection choice.
    bool offered = true;
    script.Then([&](const Modal& m) { AnswerPrintDialog(m, pdf, &offered); });
    ASSERT_TRUE(Enabled(IdcHkPrint));
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IdcHkPrint, BN_CLICKED),
                      LPARAM(page->GetDlgItem(IdcHkPrint)->GetSafeHwnd()));
    EXPECT_EQ(script.Ran(), 1);
    EXPECT_FALSE(offered);
    EXPECT_EQ(PdfPages(pdf), 1);
    Global().m_cmdInfo.m_strPid = trader;
}

TEST(HotkeysPageSortTest, OrderKeysFirstThenSpecialKeysByNameThenTheRest)
{
    // Special rows are sorted by their action names, which come from the language texts, so these
    // must be loaded before anything is compared.
    ASSERT_TRUE(LoadTestLanguage());
    const auto row = [](int type, int action, int key, int modifiers) { return Row(0, type, action, key, modifiers); };
    // The type outweighs the key: an order row with a higher key and modifiers still comes before
    // a special row without a key.
    EXPECT_TRUE(CHotkeysPage::SortsBefore(row(4, 1, VK_F9, 4), row(3, 22, 0, 0)));
    // Plain F9 comes before F1 with a modifier, since the modifiers are compared ahead of the key
    // code.
    EXPECT_TRUE(CHotkeysPage::SortsBefore(row(4, 1, VK_F9, 0), row(4, 1, VK_F1, 1))); // modifiers first
    EXPECT_TRUE(CHotkeysPage::SortsBefore(row(4, 1, VK_F1, 0), row(4, 1, VK_F2, 0)));
    EXPECT_TRUE(CHotkeysPage::SortsBefore(row(3, 22, 0, 0), row(3, 9, 0, 0)));  // "Cxl All" < "Cxl Last"
    EXPECT_TRUE(CHotkeysPage::SortsBefore(row(3, 13, 0, 0), row(3, 19, 0, 0))); // "Buy" < "Cvr All"
    EXPECT_TRUE(CHotkeysPage::SortsBefore(row(1, 1, 0, 0), row(3, 13, 0, 0)));
    // Equal rows must not sort before each other; a sort needs such a strict order to work
    // correctly.
    EXPECT_FALSE(CHotkeysPage::SortsBefore(row(3, 9, 0, 0), row(3, 9, 0, 0)));
}

// ---------------------------------------------------------------- the special-key editors

class SpecialHotkeyEditorTest : public HotkeysPageTest {
protected:
    void SetUp() override
    {
        HotkeysPageTest::SetUp();
        QList<CHotKeyRow> rows = {Row(11000, 4, 1, VK_F1)};
        rows[0].Name = QStringLiteral("Buyer");
        WriteFile(rows);
        Open();
    }
    static CHotKeyCtrl* KeyCtrl(const Modal& m) { return m.wnd->GetDlgItemAs<CHotKeyCtrl>(IdcHkNewKey); }
    static void Ok(const Modal& m) { m.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
    // Selects the row and runs its editor. OnEdit returns after the dialog has closed, so the
    // steps for the dialog, and for each box it brings up, are queued before this call; then
    // pending events are processed.
    void Edit(int action)
    {
        page->SelectItem(ItemOf(action));
        page->OnEdit();
        PumpEvents(50);
    }
};

TEST_F(SpecialHotkeyEditorTest, AKeyInUseIsRefusedAndDeleteLeavesNoKey)
{
    QString function, current;
    // This step is still running when the refused key brings up a message box, so the box is
    // answered by the next step in the queue. After that, control comes back here and the same
    // dialog goes on.
    script.Then([&](const Modal& m) {
        function = m.wnd->GetDlgItemText(IdcHkFunction);
        current = m.wnd->GetDlgItemText(IdcHkCurrentKey);
        EXPECT_EQ(m.wnd->GetDlgItemText(IdcHkDescription),
                  QStringLiteral("Cover all currently visible positions at MKT (Position Summary, Stock Watch)"));
        EXPECT_EQ(KeyCtrl(m)->GetWindowText(), QStringLiteral("Alt + V"));
        KeyCtrl(m)->SetHotKey('X', CHotKeyRow::ModAlt); // "Cxl Specific" has it
        Ok(m);                                          // refused: the box below, and the dialog stays
        // Delete in the key field clears it instead of being taken as the new hot key.
        KeyCtrl(m)->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        EXPECT_EQ(KeyCtrl(m)->GetWindowText(), QString());
        Ok(m);
    });
    script.Then(answer(IDOK));
    Edit(19);
    EXPECT_EQ(function, QStringLiteral("Cvr All"));
    EXPECT_EQ(current, QStringLiteral("Alt + V"));
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "Proposed hot key already exists or is invalid.  Please enter a different one.")});
    // An empty key is accepted, and the modifiers are cleared with it, so no Alt is left behind.
    EXPECT_EQ(RowOf(19)->VirtualKey, 0);
    EXPECT_EQ(RowOf(19)->Modifiers, 0);
    EXPECT_EQ(List()->GetItemText(ItemOf(19), 0), QString());
    EXPECT_TRUE(script.Done());
}

TEST_F(SpecialHotkeyEditorTest, ANameOfAnotherRowIsRefusedItsOwnPasses)
{
    script.Then([&](const Modal& m) {
        m.wnd->SetDlgItemText(IdcHkName, QStringLiteral("Buyer"));
        Ok(m); // refused: the box below, and the dialog stays
        m.wnd->SetDlgItemText(IdcHkName, QStringLiteral("Flatten"));
        Ok(m);
    });
    script.Then(answer(IDOK));
    Edit(19);
    EXPECT_EQ(boxes,
              QStringList{QStringLiteral("Proposed hot key name already exists.  Please enter a different one.")});
    EXPECT_EQ(RowOf(19)->Name, QStringLiteral("Flatten"));
    EXPECT_EQ(List()->GetItemText(ItemOf(19), 1), QStringLiteral("Flatten"));
    // Its own name and key again: accepted.
    script.Then([&](const Modal& m) { Ok(m); });
    // The row being edited is not counted as a clash with itself. No box is scripted for this
    // pass, because the unchanged name "Flatten" and the key Alt + V are both accepted.
    Edit(19);
    EXPECT_EQ(RowOf(19)->Name, QStringLiteral("Flatten"));
    EXPECT_EQ(RowOf(19)->VirtualKey, 'V');
    EXPECT_TRUE(script.Done());
}

// The editors' descriptions and notes come from the language's texts; codes without them stay empty.
TEST(SpecialHotkeyTexts, DescriptionsAndNotesInBothLanguages)
{
    const struct {
        bool chinese;
        int action;
        const char* description;
        const char* notes;
    } cases[] = {
        {false, 22, "Cancel all currently visible open orders (Trading Monitor)",
         "Also cancels all open orders for current symbol (Level I, Level II, Mini)"},
        {false, 46, "Cancels the current mode (Level II)", "'Best' and 'Price Inc' modes."},
        {false, 10, "Cancel specified order (Trading Monitor)", ""},
        {true, 22, "撤销当前所有可见的未成交订单（交易监控）",
         "同时撤销当前代码的所有未成交订单（一级行情、二级行情、迷你下单）"},
        {true, 66, "撤销所选代码的所有订单（股票观察、持仓汇总、交易监控）",
         "同时撤销下单窗口中当前代码的所有未成交订单"},
        {false, 9, "", ""},
        {false, 28, "", ""},
        {false, 0, "", ""},
        {false, 67, "", ""},
    };
    for (const auto& c : cases) {
        // The texts are looked up in the language loaded at the time, so each case loads its own
        // first.
        ASSERT_TRUE(LoadTestLanguage(c.chinese));
        EXPECT_EQ(CEditSpecialHotkeyDlg::DescriptionText(c.action), QString::fromUtf8(c.description)) << c.action;
        EXPECT_EQ(CEditSpecialHotkeyDlg::NotesText(c.action), QString::fromUtf8(c.notes)) << c.action;
    }
    ASSERT_TRUE(LoadTestLanguage(true));
    EXPECT_EQ(CEditSpecialHotkeyExDlg::DescriptionText(9),
              QStringLiteral("撤销最先或最后发送的订单（一级行情、二级行情、迷你下单）"));
    EXPECT_EQ(CEditSpecialHotkeyExDlg::NotesText(9), QStringLiteral("同时撤销交易监控中的指定订单"));
    // The extended editor knows code 9 and gives nothing for 22, the reverse of the plain one.
    EXPECT_EQ(CEditSpecialHotkeyExDlg::DescriptionText(22), QString());
    ASSERT_TRUE(LoadTestLanguage(false));
    EXPECT_EQ(CEditSpecialHotkeyExDlg::NotesText(9),
              QStringLiteral("Also cancels the specified order in Trading Monitor"));
}

TEST_F(SpecialHotkeyEditorTest, CxlLastCarriesTheCancelSequence)
{
    QString shown;
    script.Then([&](const Modal& m) {
        EXPECT_EQ(m.wnd->GetDlgItemText(IdcHkDescription),
                  QStringLiteral("Cancel first or last order sent (Level I, Level II, Mini)"));
        auto* sequence = m.wnd->GetDlgItemAs<CComboBox>(IdcHkCxlSequence);
        shown = sequence->GetWindowText();
        // The sequence opened on LIFO because the page's flag was true; the second entry turns the
        // flag off.
        sequence->SetCurSel(1);
        Ok(m);
    });
    Edit(9);
    EXPECT_EQ(shown, QStringLiteral("LIFO"));
    EXPECT_FALSE(page->CxlSeqLifo);
    // The editor changes just the page's value; SaveTo is what brings it into the desktop file.
    page->SaveTo(settings);
    EXPECT_EQ(Section(QStringLiteral("OES-LevelTwo"), QStringLiteral("CxlSeqLifo"), Global().m_desktopFile),
              QStringLiteral("0"));
    EXPECT_TRUE(script.Done());
}

TEST_F(SpecialHotkeyEditorTest, TabIsAKeyOnlyInThePlainEditor)
{
    // Gives Tab to the dialog's PreTranslateMessage, where a dialog would normally use it to move
    // the focus. The key field gets the focus first, since the plain editor takes Tab as a key
    // there.
    const auto pressTab = [](const Modal& m) {
        CHotKeyCtrl* ctrl = KeyCtrl(m);
        auto* dlg = dynamic_cast<CDialog*>(m.wnd);
        dlg->GotoDlgCtrl(ctrl);
        ctrl->GetWidget()->setFocus();
        MSG msg;
        msg.hwnd = ctrl->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_TAB;
        return dlg->PreTranslateMessage(&msg);
    };
    QString plain, extended;
    script.Then([&](const Modal& m) {
        pressTab(m);
        plain = KeyCtrl(m)->GetWindowText();
        Ok(m);
    });
    Edit(19);
    EXPECT_EQ(plain, QStringLiteral("Tab"));
    EXPECT_EQ(RowOf(19)->VirtualKey, VK_TAB);
    script.Then([&](const Modal& m) {
        pressTab(m);
        // Here Tab leaves the field's "Esc" as it was, and the dialog is cancelled, so the row
        // keeps its key.
        extended = KeyCtrl(m)->GetWindowText();
        m.End(IDCANCEL);
    });
    Edit(9);
    EXPECT_EQ(extended, QStringLiteral("Esc"));
    EXPECT_EQ(RowOf(9)->VirtualKey, VK_ESCAPE);
}

#if ORVIX_PICTURES
// Pictures of the page, the special-key editors and the printed list in English and Chinese, to look at: written
// to the folder named by ORVIX_SCREENSHOT_DIR, skipped without it.
TEST_F(HotkeysPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    CHotKeyRow algo = Row(11001, 4, 1, VK_F5, CHotKeyRow::ModCtrl);
    algo.IsAlgo = true;
    algo.Name = QStringLiteral("VWAP buy");
    algo.Quantity = 500;
    algo.Price = QStringLiteral("(Bid)");
    algo.PriceOffset = 0.05;
    algo.Destination = QStringLiteral("CITADEL");
    algo.Preference = QStringLiteral("VWAP");
    WriteFile({algo, Row(11002, 4, 2, VK_F6)});
    // The page is opened inside the loop so that its texts are made in the language of that pass,
    // and it is destroyed at the end of the pass.
    InEachLanguage([&](bool chinese, const QString& lang) {
        Open();
        page->GetWidget()->show();
        PumpEvents(50);
        EXPECT_TRUE(
            page->GetWidget()->grab().save(dir + QStringLiteral("/hotkeys_page_") + lang + QStringLiteral(".png")));
        // The dialogs work on copies, so showing them cannot change the page's rows.
        CHotKeyRow special = *RowOf(22);
        CEditSpecialHotkeyDlg plain(special, *page, frame);
        ASSERT_NO_FATAL_FAILURE(ShowAndSavePicture(plain, CEditSpecialHotkeyDlg::TemplateId, frame,
                                                   QStringLiteral("hotkeys_special_") + lang));
        plain.DestroyWindow();
        CHotKeyRow cxl = *RowOf(9);
        CEditSpecialHotkeyExDlg ex(cxl, *page, frame);
        ASSERT_NO_FATAL_FAILURE(ShowAndSavePicture(ex, CEditSpecialHotkeyExDlg::TemplateId, frame,
                                                   QStringLiteral("hotkeys_cxllast_") + lang));
        ex.DestroyWindow();
        // The printed list's first page, A4 at 150 dpi.
        QImage paper(1240, 1754, QImage::Format_RGB32);
        paper.setDotsPerMeterX(5906);
        paper.setDotsPerMeterY(5906);
        paper.fill(Qt::white);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // image is saved.
            QPainter p(&paper);
            const CPrintJob job = ReportPrint::Job(page->MakeReport());
            // A margin of 60 pixels, 0.4 inch, on each side leaves 1120 by 1634. The painter is
            // moved to its corner, so the job is given an area that starts at zero.
            const QRect area = paper.rect().adjusted(60, 60, -60, -60);
            p.translate(area.topLeft());
            // The job is begun with the same area as the page drawn next; page numbers start at 0.
            job.begin(p, QRect(QPoint(), area.size()));
            job.drawPage(p, QRect(QPoint(), area.size()), 0);
        }
        EXPECT_TRUE(paper.save(dir + QStringLiteral("/hotkeys_print_") + lang + QStringLiteral(".png")));
        page->DestroyWindow();
        page.reset();
    });
}
#endif

} // namespace
