// The hot button bar set-up, driven by keyboard: the hot keys it offers from the hot-key file,
// adding, moving and removing buttons, and the slots and rows it gives back.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/DialogKeys.h"
#include "common/TestWait.h"
#include "controls/HkButtonBarDlg.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "platform/ResourceIds.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/ListBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/ModalLoop.h"

namespace {
// Opens the hot key bar's set-up dialog and works it the way a user at the keyboard would, then
// checks what it leaves in its slots. Before each test the fixture writes five rows to the hot-key
// file and loads them into the global table, from which the dialog takes its names. A test fills
// the slots and the row count, queues a script step and calls DoModal; the step runs while the
// dialog is open and has to end it with Return or Escape. The results are read from the dialog
// object once DoModal has returned.
CHotKeyRow HotButtonRow(int id, const char* name, bool flagged = false)
{
    // The letter follows the id so that neighbouring rows get different keys: 16001 % 26 is 11,
    // which gives Ctrl+L, and 16002 gives Ctrl+M.
    CHotKeyRow row = SpecialHotKey(id, 'A' + id % 26, CHotKeyRow::ModCtrl, 1);
    row.Name = QString::fromLatin1(name);
    row.IsAlgo = flagged;
    return row;
}

class HotButtonBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage(false));
        // The rows differ on purpose: 16003 has no name, 16004 alone is flagged, and the names are
        // not in alphabetical order, so a sorted list can be told from one in file order.
        ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {QStringLiteral("Converted")},
                                          {HotButtonRow(16001, "Buy 100"), HotButtonRow(16002, "Sell 100"),
                                           HotButtonRow(16003, ""), HotButtonRow(16004, "Cancel All", true),
                                           HotButtonRow(16005, "Join Bid")}));
        Global().GetHotKeyTable().Load();
    }
    // The table is global: rows left in it would still be there for the next test in this process.
    void TearDown() override { Global().GetHotKeyTable().Clear(); }

    static CListBox* HotKeys(const Modal& m) { return m.wnd->GetDlgItemAs<CListBox>(CHkButtonBarDlg::IdHotKeys); }
    static CListCtrl* Buttons(const Modal& m) { return m.wnd->GetDlgItemAs<CListCtrl>(CHkButtonBarDlg::IdButtons); }
    static QStringList HotKeyNames(const Modal& m)
    {
        QStringList names;
        for (int i = 0; i < HotKeys(m)->GetCount(); ++i)
            names << HotKeys(m)->GetText(i);
        return names;
    }
    static QStringList ButtonNames(const Modal& m)
    {
        QStringList names;
        for (int i = 0; i < Buttons(m)->GetItemCount(); ++i)
            names << Buttons(m)->GetItemText(i, 0);
        return names;
    }
    // The command's button once the posted input is handled and the dialog's idle update has run.
    static void UpdateNow()
    {
        // Input first, idle pass second: the idle update sets the enabled states from the
        // selection, so it has to see the selection the keys have made.
        PumpEvents(0);
        RunIdlePass();
    }
    static bool Enabled(const Modal& m, int id)
    {
        UpdateNow();
        return m.wnd->GetDlgItem(id)->IsWindowEnabled();
    }
    // Once the idle update has enabled it.
    static void Press(const Modal& m, int id)
    {
        UpdateNow();
        // Tab skips a disabled control, so the button must have been enabled by the update above
        // before the focus can reach it.
        TabTo(m, id);
        KeyTo(m.widget, Qt::Key_Space);
    }

    ModalScript script;
    // Texts of the message boxes a script has answered, in the order they came up.
    QStringList boxes;
};

TEST_F(HotButtonBarTest, OffersTheHotKeysNotOnTheBar)
{
    CHkButtonBarDlg dlg;
    dlg.m_slots[0] = {16002, RGB(1, 2, 3), RGB(4, 5, 6)};
    dlg.m_slots[3] = {16099, RGB(7, 8, 9), RGB(10, 11, 12)}; // deleted from the table
    dlg.m_nRows = 2;
    script.Then([](const Modal& m) {
        // "Sell 100" is missing because slot 0 holds it, and 16003 because it has no name.
        EXPECT_EQ(HotKeyNames(m),
                  (QStringList{QStringLiteral("Buy 100"), QStringLiteral("Cancel All"), QStringLiteral("Join Bid")}));
        // Slots 1 and 2 are empty but take no row, while the unknown id in slot 3 keeps a row with
        // a blank name.
        EXPECT_EQ(ButtonNames(m), (QStringList{QStringLiteral("Sell 100"), QString()}));
        EXPECT_EQ(m.wnd->GetDlgItemText(CHkButtonBarDlg::IdRows), QStringLiteral("2"));
        EXPECT_FALSE(Enabled(m, CHkButtonBarDlg::IdRemove));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_slots[3].id, 16099); // Cancel changes nothing
}

TEST_F(HotButtonBarTest, AddMoveAndRemoveByKeyboard)
{
    CHkButtonBarDlg dlg;
    dlg.m_nRows = 4;
    script.Then([](const Modal& m) {
        auto* back = m.wnd->GetDlgItemAs<CColourButton>(CHkButtonBarDlg::IdBack);
        EXPECT_EQ(back->GetColour(), CHkButtonBarDlg::DefaultBack);
        EXPECT_EQ(back->GetDefaultText(), QStringLiteral("Default"));
        TabTo(m, CHkButtonBarDlg::IdHotKeys);
        // End first, so that Home is a real move whatever was selected when the dialog opened.
        KeyTo(m.widget, Qt::Key_End);
        KeyTo(m.widget, Qt::Key_Home); // "Buy 100"
        EXPECT_TRUE(Enabled(m, CHkButtonBarDlg::IdAdd));
        // The list is alphabetical, so three presses from the top take Buy 100, Cancel All and
        // Join Bid, and leave Sell 100 although it comes second in the file.
        for (int i = 0; i < 3; ++i)
            Press(m, CHkButtonBarDlg::IdAdd); // the next hot key stays selected
        EXPECT_EQ(ButtonNames(m),
                  (QStringList{QStringLiteral("Buy 100"), QStringLiteral("Cancel All"), QStringLiteral("Join Bid")}));
        EXPECT_EQ(HotKeyNames(m), QStringList{QStringLiteral("Sell 100")});
        // The last one added is selected: up twice makes it the first.
        EXPECT_TRUE(Enabled(m, CHkButtonBarDlg::IdUp));
        Press(m, CHkButtonBarDlg::IdUp);
        Press(m, CHkButtonBarDlg::IdUp);
        EXPECT_EQ(ButtonNames(m).first(), QStringLiteral("Join Bid"));
        EXPECT_FALSE(Enabled(m, CHkButtonBarDlg::IdUp));
        // Join Bid stays selected while it moves: from first place it goes back to second, behind
        // Buy 100.
        Press(m, CHkButtonBarDlg::IdDown);
        EXPECT_EQ(ButtonNames(m),
                  (QStringList{QStringLiteral("Buy 100"), QStringLiteral("Join Bid"), QStringLiteral("Cancel All")}));
        // "<<" gives the selected button back to the hot keys.
        Press(m, CHkButtonBarDlg::IdRemove);
        EXPECT_EQ(ButtonNames(m), (QStringList{QStringLiteral("Buy 100"), QStringLiteral("Cancel All")}));
        // The returned hot key goes to its alphabetical place, before Sell 100, not to the end.
        EXPECT_EQ(HotKeyNames(m), (QStringList{QStringLiteral("Join Bid"), QStringLiteral("Sell 100")}));
        // The focus is still on a push button, where Return would press that button; from the list
        // it means OK.
        TabTo(m, CHkButtonBarDlg::IdButtons);
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const CHkButtonBarDlg::Slot back{0, 0, 0};
    EXPECT_EQ(dlg.m_slots[0],
              (CHkButtonBarDlg::Slot{16001, CHkButtonBarDlg::DefaultBack, CHkButtonBarDlg::DefaultText}));
    // Slots are filled without gaps in the order of the list, so Cancel All moves up into slot 1
    // and slot 2 is all zero.
    EXPECT_EQ(dlg.m_slots[1].id, 16004);
    EXPECT_EQ(dlg.m_slots[2], back);
    EXPECT_EQ(dlg.m_nRows, 2); // 4 rows asked, 2 buttons
}

TEST_F(HotButtonBarTest, SelectedButtonShowsItsColours)
{
    CHkButtonBarDlg dlg;
    dlg.m_slots[0] = {16001, RGB(200, 0, 0), RGB(0, 0, 200)};
    dlg.m_slots[1] = {16002, RGB(0, 100, 0), RGB(255, 255, 0)};
    dlg.m_nRows = 1;
    script.Then([](const Modal& m) {
        TabTo(m, CHkButtonBarDlg::IdButtons);
        // End selects the second button and Home the first, and both colour buttons have to follow
        // the selection each time.
        KeyTo(m.widget, Qt::Key_End);
        EXPECT_EQ(m.wnd->GetDlgItemAs<CColourButton>(CHkButtonBarDlg::IdBack)->GetColour(), RGB(0, 100, 0));
        EXPECT_EQ(m.wnd->GetDlgItemAs<CColourButton>(CHkButtonBarDlg::IdText)->GetColour(), RGB(255, 255, 0));
        KeyTo(m.widget, Qt::Key_Home);
        EXPECT_EQ(m.wnd->GetDlgItemAs<CColourButton>(CHkButtonBarDlg::IdBack)->GetColour(), RGB(200, 0, 0));
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_slots[1], (CHkButtonBarDlg::Slot{16002, RGB(0, 100, 0), RGB(255, 255, 0)}));
    EXPECT_EQ(dlg.m_nRows, 1);
}

TEST_F(HotButtonBarTest, EmptyBarIsRefusedUnlessAllowed)
{
    for (bool allowEmpty : {false, true}) {
        CHkButtonBarDlg dlg;
        dlg.m_slots[0] = {16001, 1, 2};
        dlg.m_nRows = 3;
        dlg.m_bAllowEmpty = allowEmpty;
        script.Then([allowEmpty](const Modal& m) {
            // The row count can be edited only where an empty bar is not allowed.
            EXPECT_EQ(m.wnd->GetDlgItem(CHkButtonBarDlg::IdRows)->IsWindowEnabled(), !allowEmpty);
            TabTo(m, CHkButtonBarDlg::IdButtons);
            KeyTo(m.widget, Qt::Key_Space);
            Press(m, CHkButtonBarDlg::IdRemove);
            TabTo(m, CHkButtonBarDlg::IdButtons);
            KeyTo(m.widget, Qt::Key_Return);
            if (!allowEmpty) {
                // The refusal leaves the dialog open with the focus on the hot keys, so this pass
                // still has to close it with Escape.
                EXPECT_EQ(FocusedId(m), CHkButtonBarDlg::IdHotKeys);
                KeyTo(m.widget, Qt::Key_Escape);
            }
        });
        // Queued before DoModal because the box comes up while the first step is still inside its
        // Return key.
        if (!allowEmpty)
            script.ThenAnswer(boxes, IDOK);
        EXPECT_EQ(dlg.DoModal(), allowEmpty ? IDOK : IDCANCEL);
        if (allowEmpty) {
            // An accepted empty bar gives back zeroed slots and 0 rows, not the 3 rows it was
            // opened with.
            EXPECT_EQ(dlg.m_slots, CHkButtonBarDlg::Slots{});
            EXPECT_EQ(dlg.m_nRows, 0);
        }
    }
    // One box for both passes: the pass that allows an empty bar shows none.
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Please select at least one hot key.")});
}

TEST_F(HotButtonBarTest, FullBarAndFlaggedHotKeys)
{
    CHkButtonBarDlg dlg;
    // Ids from 17000 up are not in the table, so every slot is taken without hiding one of the
    // offered hot keys.
    for (int i = 0; i < CHkButtonBarDlg::MaxButtons; ++i)
        dlg.m_slots[size_t(i)] = {quint16(17000 + i), 0, 0};
    dlg.m_bFlaggedOnly = true;
    script.Then([](const Modal& m) {
        EXPECT_EQ(HotKeyNames(m), QStringList{QStringLiteral("Cancel All")});
        TabTo(m, CHkButtonBarDlg::IdHotKeys);
        KeyTo(m.widget, Qt::Key_Space);
        EXPECT_EQ(HotKeys(m)->GetCurSel(), 0);
        // A hot key is selected, so it is the full bar alone that keeps Add disabled.
        EXPECT_FALSE(Enabled(m, CHkButtonBarDlg::IdAdd));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

} // namespace
