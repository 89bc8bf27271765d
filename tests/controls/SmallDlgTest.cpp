// The small trading dialogs: Add To Group from a window's own command (its list of the groups in
// use, the group joined and saved with the window's section), and the please-wait box's Stop.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "app/frames/BaseFrame.h"
#include "app/frames/PlaceholderFrame.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "controls/AddToGroupDlg.h"
#include "controls/CancelDialog.h"
#include "controls/EditCombos.h"
#include "controls/SymLookupDlg.h"
#include "controls/SymbolDragList.h"
#include "controls/TextEdits.h"
#include "controls/SharedDialogsSetup.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListCtrl.h"

using namespace TradeDialogsIds;

namespace {

// Drives the group dialog, the please-wait box and the symbol lookup with the commands and keys a
// user would send, then checks what they show and leave behind. The groups text is parsed in a
// plain test; the others share a fixture that opens windows through the frame's own commands.
// Adding a window to a group runs a modal dialog, so the steps to play in it are queued first and
// the command is sent after. The other two dialogs are created directly and are ended by the test
// itself.
TEST(SmallDlgGroups, EntriesOfTheGroupsText)
{
    // There is no fixture here to load a language, and "No groups" is compared as English text.
    ASSERT_TRUE(LoadTestLanguage(false, QStringLiteral("OrvixRes")));
    // A part that ends with a space must be a number other than 0, so "0 x 5 " gives only 5, and a
    // repeated 3 is listed once. The rest after the last space is taken unchecked, which is why
    // "abc" survives where "x " does not.
    const struct {
        const char* text;
        QStringList entries;
    } cases[] = {
        {"", {"No groups"}},
        {"3 7 ", {"3", "7"}},
        {"3 3 12 ", {"3", "12"}},
        {"0 x 5 ", {"5"}},
        {"4 9", {"4", "9"}}, // a last part without its space as it stands
        {"4 abc", {"4", "abc"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAddToGroupDlg::GroupEntries(QString::fromLatin1(c.text)), c.entries) << c.text;
}

class SmallDlgTest : public MenuWindowsTest {
protected:
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        InstallSharedDialogs();
    }
    // Takes the last window in the global list as the one just opened. If the command opened
    // nothing while others were there, an older window would come back, so callers compare the
    // pointers.
    CBaseFrame* OpenWindow()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_ACCOUNT_VALUES, 0);
        return Global().m_allFrames.isEmpty() ? nullptr : Global().m_allFrames.last();
    }
    // Runs "Add To Group..." on the window; the script picks the entry (by keyboard: Down) or
    // cancels, and records the list.
    void AddToGroup(CBaseFrame* window, int downs, bool ok, QStringList* entries = nullptr)
    {
        ModalScript script;
        // The step has to be queued before the command is sent, because the command does not
        // return until the dialog has closed.
        script.Then([&](const Modal& m) {
            auto* list = m.wnd->GetDlgItemAs<CJuxCombo>(IdcGroupList);
            // A failed ASSERT leaves only this lambda, not the test.
            ASSERT_NE(list, nullptr);
            if (entries)
                for (int i = 0; i < list->GetCount(); ++i)
                    entries->append(list->GetLBText(i));
            // The Down keys are meant for the combo, so it needs the focus first. Each one moves
            // the choice by an entry: with 3 and 7 listed, one Down picks 7.
            list->SetFocus();
            for (int i = 0; i < downs; ++i)
                KeyTo(m.widget, Qt::Key_Down);
            KeyTo(m.widget, ok ? Qt::Key_Return : Qt::Key_Escape);
        });
        window->SendMessage(WM_COMMAND, ID_WINDOW_LINK_ADD, 0);
        // Catches a command that opened no dialog: the checks inside the step would then never
        // have run.
        EXPECT_TRUE(script.Done());
    }
};

TEST_F(SmallDlgTest, AddToGroupListsTheGroupsInUseAndJoinsTheChosenOne)
{
    CBaseFrame* a = OpenWindow();
    CBaseFrame* b = OpenWindow();
    CBaseFrame* c = OpenWindow();
    // Also proves that each command really opened a window of its own, since OpenWindow could
    // return the same one twice.
    ASSERT_TRUE(a && b && c && a != b && b != c);
    a->SetLinkGroup(7);
    b->SetLinkGroup(3);
    // The groups come in number order, not window order: the first window holds 7, yet 3 leads.
    // Each number is followed by a space, the last one too.
    EXPECT_EQ(CBaseFrame::LinkGroupsText(), "3 7 ");

    QStringList entries;
    AddToGroup(c, 1, true, &entries);
    EXPECT_EQ(entries, QStringList({"3", "7"}));
    EXPECT_EQ(c->GetLinkGroup(), 7);
    EXPECT_TRUE(c->GetTitle().endsWith(" - (7)")) << c->GetTitle().toStdString();
    // Saved with the window's section.
    Global().GetWindowHost().SaveFrameState(c, 2);
    EXPECT_EQ(Ini::ReadString(c->m_strSection, QStringLiteral("LinkGroup"), QString(), Global().m_desktopFile), "7");

    // Cancel leaves the group.
    AddToGroup(c, 0, false);
    EXPECT_EQ(c->GetLinkGroup(), 7);
}

TEST_F(SmallDlgTest, WithNoGroupsInUseNoGroupsLeavesTheWindowOutOfAnyGroup)
{
    CBaseFrame* a = OpenWindow();
    ASSERT_NE(a, nullptr);
    QStringList entries;
    // No Down is needed, since the only entry is already chosen. Accepting it must give group 0,
    // which stands for no group.
    AddToGroup(a, 0, true, &entries);
    EXPECT_EQ(entries, QStringList({"No groups"}));
    EXPECT_EQ(a->GetLinkGroup(), 0);
}

TEST_F(SmallDlgTest, StopSetsTheFlagTheNextPumpReturnsAndTheBoxStays)
{
    CCancelDialog box(frame);
    ASSERT_TRUE(box.Create());
    EXPECT_EQ(box.GetWidget()->windowTitle(), "Canceling All Open Orders...");
    EXPECT_EQ(box.GetDlgItemText(IdcCancelText), "Please wait... canceling all open SELL and SHORT orders.");
    EXPECT_FALSE(box.Pump());
    // Escape counts as Stop: it raises the flag that Pump returns and must not close the box. The
    // flag then holds until Reset clears it, and the box goes only with DestroyWindow.
    KeyTo(box.GetWidget(), Qt::Key_Escape);
    EXPECT_TRUE(box.Pump());
    EXPECT_TRUE(box.GetWidget()->isVisible());
    box.Reset();
    EXPECT_FALSE(box.Pump());
    box.DestroyWindow();

    CCancelDialog lastRound(frame);
    // Title and text can be passed in; the Create without arguments above used the wording for
    // canceling all orders.
    ASSERT_TRUE(lastRound.Create(LoadResString(IdsCancelLastRoundTitle), LoadResString(IdsCancelLastRoundText)));
    EXPECT_EQ(lastRound.GetWidget()->windowTitle(), "Canceling Last Round Of Orders...");
    EXPECT_EQ(lastRound.GetDlgItemText(IdcCancelText), "Please wait... canceling last round of orders.");
    lastRound.DestroyWindow();
}

TEST_F(SmallDlgTest, TheLookupTakesASymbolAsTypedAndDragsItThroughTheDragList)
{
    auto* dlg = new CSymLookupDlg(frame);
    ASSERT_TRUE(dlg->Create());
    ASSERT_NE(dlg->GetDlgItemAs<CJuxCombo>(IdcLookupBy), nullptr);
    ASSERT_NE(dlg->GetDlgItemAs<CSymbolEdit>(IdcLookupText), nullptr);
    // Blanks and ':' are dropped at the start; letters come out as capitals.
    dlg->GetDlgItem(IdcLookupText)->SetFocus();
    // Each character goes as a key press that carries only its text, with key code 0, to whichever
    // widget has the focus. The edit must therefore filter by text: " :brk/b" loses its blank and
    // colon and becomes BRK/B.
    for (QChar c : QStringLiteral(" :brk/b")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(dlg->GetWidget()->focusWidget(), &press);
    }
    PumpEvents(10);
    EXPECT_EQ(dlg->GetDlgItemText(IdcLookupText), "BRK/B");
    // The reply is handed over directly, so the list gets its row without any lookup being sent.
    dlg->TakeReply({{QStringLiteral("BRK/B"), QStringLiteral("Berkshire Hathaway")}});
    auto* list = dlg->GetDlgItemAs<CListCtrl>(IdcLookupList);
    ASSERT_NE(list, nullptr);
    // The drag text is built from the selected rows, so row 0 is selected before DragText is
    // called.
    list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    CSymbolDragList dropped;
    EXPECT_TRUE(dropped.Decode(dlg->DragText()));
    EXPECT_EQ(dropped.m_symbols, QStringList{QStringLiteral("BRK/B")});
    dlg->DestroyWindow();
}

} // namespace
