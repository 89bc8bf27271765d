// The smart swipe and multi destination list dialogs: the rows they show, the defaults, what
// OK asks and what it hands back to the Miscellaneous page, and the checks of a single list.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/WidgetKeys.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListBox.h"
#include "platformgui/ListCtrl.h"
#include "windows/hotkeys/MiscOesPage.h"
#include "windows/hotkeys/SwipeDestDlg.h"
#include "windows/hotkeys/SwipeListDlg.h"

namespace {
// Runs the dialog that lists smart swipe or multi destination lists, and the one that edits a
// single list, against a Miscellaneous page that holds the stored lists. A test fills the page's
// maps, builds the dialog on the page, opens it modeless and calls its handlers. Changes stay in
// the dialog's rows until OnOK writes them to the page. Message boxes are answered through script,
// whose answers must be queued before the call that asks.
class SwipeListDlgTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // The page takes its settings before its window is made, and the frame from the base SetUp
        // has to exist as its parent.
        page.LoadFrom(settings);
        ASSERT_TRUE(page.Create(CMiscOesPage::TemplateId, frame));
    }
    void TearDown() override
    {
        // The destinations are global and would outlast the test that added them.
        Global().GetCache().m_destProperties.clear();
        // The page's window is a child of the frame, so it goes before the base class takes the
        // frame down.
        page.DestroyWindow();
        MainFrameTest::TearDown();
    }
    // A modeless dialog: OK hides it.
    void Open(CSwipeListDlg& dlg)
    {
        ASSERT_TRUE(dlg.Create(CSwipeListDlg::TemplateId, &page));
        dlg.ShowWindow(SW_SHOW);
    }
    // Joins the four columns (default mark, name, instrument, destinations) with '|'. A default
    // row reads "*|FAST|Equity|ARCA,NSDQ"; without the mark the text starts with '|'.
    static QStringList Rows(CSwipeListDlg& dlg)
    {
        QStringList rows;
        CListCtrl* list = dlg.List();
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows << list->GetItemText(i, 0) + QLatin1Char('|') + list->GetItemText(i, 1) + QLatin1Char('|') +
                        list->GetItemText(i, 2) + QLatin1Char('|') + list->GetItemText(i, 3);
        return rows;
    }
    // Leaves just the given row selected by setting or clearing the state of each one. The mask
    // confines the change to the selection, and a row number outside the list clears it
    // altogether.
    static void Select(CSwipeListDlg& dlg, int row)
    {
        CListCtrl* list = dlg.List();
        for (int i = 0; i < list->GetItemCount(); ++i) list->SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    // Queues the button for the next box; the box's text is added to boxes once it has opened.
    void Answer(QStringList& boxes, int button) { script.ThenAnswer(boxes, button); }
    // The dialogs get its address and are locals of the tests, so the page outlives them.
    CMiscOesPage page;
    ModalScript script;
};

TEST_F(SwipeListDlgTest, SwipeRowsSortedWithTheirDefaults)
{
    // In swipe mode one map holds both instruments, and the ending "_^" marks an options list.
    // "FAST" and "FAST_^" are therefore two lists that both show the name FAST.
    page.m_SwipeLists = {{QStringLiteral("ZED"), {QStringLiteral("ARCA")}},
                         {QStringLiteral("FAST"), {QStringLiteral("ARCA"), QStringLiteral("NSDQ")}},
                         {QStringLiteral("FAST_^"), {QStringLiteral("CBOE")}}};
    CSwipeListDlg dlg(&page, CSwipeListDlg::Mode::Swipe);
    dlg.m_strDefSwipe = QStringLiteral("FAST");
    Open(dlg);
    // Rows go by name, with Equity before Options under the same name. The mark is on the equity
    // row alone, because the equity and options defaults are kept apart.
    EXPECT_EQ(Rows(dlg), (QStringList{"*|FAST|Equity|ARCA,NSDQ", "|FAST|Options|CBOE", "|ZED|Equity|ARCA"}));
    EXPECT_FALSE(dlg.GetDlgItem(CSwipeListDlg::IdEdit)->IsWindowEnabled());
    Select(dlg, 1);
    // Called directly, so the button's state does not hang on a notice of the selection made in
    // code.
    dlg.UpdateControls();
    EXPECT_TRUE(dlg.GetDlgItem(CSwipeListDlg::IdEdit)->IsWindowEnabled());
    dlg.OnSetDefault(false); // an options row: not the equity default
    // The argument picks which default is set, true for options. The name is kept without "_^".
    dlg.OnSetDefault(true);
    EXPECT_EQ(dlg.m_strDefSwipeOpt, QStringLiteral("FAST"));
    EXPECT_EQ(Rows(dlg).value(1), QStringLiteral("*|FAST|Options|CBOE"));
    // Deleting the equity default's row clears the equity default.
    Select(dlg, 0);
    dlg.OnDelete();
    EXPECT_TRUE(dlg.m_strDefSwipe.isEmpty());
    QStringList boxes;
    // One answer is enough: the options default was set above, so the equity one alone is missing.
    // Yes means going back to choose, so nothing is saved.
    Answer(boxes, IDYES); // select one now: the dialog stays
    dlg.OnOK();
    EXPECT_TRUE(dlg.IsWindowVisible());
    // The row deleted above is gone from the dialog but not from the page, as this OK did not go
    // through.
    EXPECT_EQ(page.m_SwipeLists.size(), 3); // unchanged
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "There is no default Equity swipe list selected.  Do you want to select one?")});
    dlg.DestroyWindow();
}

// The list's popup menu comes up by the menu key as by a right click; its default commands follow
// the selected row's instrument, and the one chosen marks the row.
TEST_F(SwipeListDlgTest, ThePopupMenuComesUpByKeyboardAndSetsTheDefault)
{
    // No default is given to the dialog, so the mark seen later can come from the menu command
    // alone.
    page.m_SwipeLists = {{QStringLiteral("FAST"), {QStringLiteral("ARCA")}},
                         {QStringLiteral("FAST_^"), {QStringLiteral("CBOE")}}};
    CSwipeListDlg dlg(&page, CSwipeListDlg::Mode::Swipe);
    Open(dlg);
    Select(dlg, 0);
    QWidget* list = dlg.List()->GetWidget();
    QApplication::setActiveWindow(dlg.GetWidget());
    list->setFocus();
    QStringList shown;
    // The first loop reads the menu before anything is chosen; the second makes one command active
    // for Return to trigger. All this happens inside sendEvent, so the results can be checked
    // straight after it.
    OnNextPopupMenu([&](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) shown << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (grey)"));
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String("Set as Equity Default")) menu->setActiveAction(a);
        KeyOnWidget(menu, Qt::Key_Return);
    });
    // The menu key as the platform delivers it to the focused list.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), list->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(list, &key);
    // Row 0 is an equity list, hence the grey options command.
    EXPECT_EQ(shown, (QStringList{"Add...", "Edit...", "Delete", "Delete All", "Set as Equity Default",
                                  "Set as Options Default (grey)"}));
    EXPECT_EQ(dlg.m_strDefSwipe, QStringLiteral("FAST"));
    EXPECT_EQ(Rows(dlg).value(0), QStringLiteral("*|FAST|Equity|ARCA"));

    // A right click on the list brings the same menu.
    bool opened = false;
    // The flag is needed because a menu that never came up would otherwise go unnoticed.
    OnNextPopupMenu([&](QMenu* menu) {
        opened = true;
        menu->close();
    });
    QWidget* rows = dlg.List()->GetScrollArea()->viewport();
    // Takes row 1, which is not the selected one, and sends the click to the viewport that draws
    // the rows.
    const QPoint onRow = dlg.List()->GetItemRect(1).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, onRow, rows->mapToGlobal(onRow));
    QApplication::sendEvent(rows, &click);
    EXPECT_TRUE(opened);
    dlg.DestroyWindow();
}

TEST_F(SwipeListDlgTest, OkAsksForBothDefaultsAndSavesWithNo)
{
    // Two equity lists, so neither becomes the default by itself, and no options list at all. Both
    // defaults are missing and two questions follow.
    page.m_SwipeLists = {{QStringLiteral("A"), {QStringLiteral("ARCA")}}, {QStringLiteral("B"), {QStringLiteral("NSDQ")}}};
    CSwipeListDlg dlg(&page, CSwipeListDlg::Mode::Swipe);
    Open(dlg);
    QStringList boxes;
    // One No for each question, equity first and then options. No goes on without a default,
    // whereas Yes would keep the dialog open.
    Answer(boxes, IDNO);
    Answer(boxes, IDNO);
    dlg.OnOK();
    EXPECT_FALSE(dlg.IsWindowVisible());
    // An ASSERT, because boxes[1] is read next.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith(QStringLiteral("There is no default Options")));
    EXPECT_EQ(page.m_SwipeLists.keys(), (QStringList{"A", "B"}));
    EXPECT_TRUE(dlg.m_strDefSwipe.isEmpty());
    dlg.DestroyWindow();
}

TEST_F(SwipeListDlgTest, SingleListBecomesTheDefaultAndAddGoesThroughTheListDialog)
{
    CSwipeListDlg dlg(&page, CSwipeListDlg::Mode::Swipe);
    // Stands in for the single list dialog: it fills in name, instrument and destinations, and
    // returning true accepts them as OK would.
    dlg.SetListEditor([](CSwipeListDlg&, bool adding, QString& name, QString& instrument, QStringList& dests) {
        EXPECT_TRUE(adding);
        name = QStringLiteral("OPTS");
        instrument = QStringLiteral("Options");
        dests = {QStringLiteral("CBOE"), QStringLiteral("ISE")};
        return true;
    });
    Open(dlg);
    dlg.OnAdd();
    QStringList boxes;
    Answer(boxes, IDNO); // the missing equity default is still asked for
    dlg.OnOK();
    EXPECT_EQ(boxes.size(), 1);
    // As the sole options list, OPTS becomes that default without a question, which is why one box
    // is all that came.
    EXPECT_EQ(dlg.m_strDefSwipeOpt, QStringLiteral("OPTS"));
    // The page's key gets the "_^" ending for options, while the default above keeps the bare
    // name.
    EXPECT_EQ(page.m_SwipeLists.value(QStringLiteral("OPTS_^")), (QStringList{"CBOE", "ISE"}));
    dlg.DestroyWindow();
}

TEST_F(SwipeListDlgTest, DeleteAllThenOkSavesNothing)
{
    page.m_SwipeLists = {{QStringLiteral("A"), {QStringLiteral("ARCA")}}};
    CSwipeListDlg dlg(&page, CSwipeListDlg::Mode::Swipe);
    dlg.m_strDefSwipe = QStringLiteral("A");
    Open(dlg);
    QStringList boxes;
    Answer(boxes, IDYES);
    dlg.OnDeleteAll();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Are you sure you want to delete all of the Swipe lists?")});
    // No answer is queued for this OK: with no lists left the test counts on no default being
    // asked for.
    dlg.OnOK();
    // OK writes the empty table too and does not keep the old lists.
    EXPECT_TRUE(page.m_SwipeLists.isEmpty());
    EXPECT_TRUE(dlg.m_strDefSwipe.isEmpty());
    dlg.DestroyWindow();
}

TEST_F(SwipeListDlgTest, MultiListsKeepTheirBracketsAndInstruments)
{
    // Multi lists are kept in two maps, one per instrument, so the same key can stand in both
    // without the "_^" ending.
    page.m_MultiLists = {{QStringLiteral("[MULTI]"), {QStringLiteral("ARCA")}}};
    page.m_OptMultiLists = {{QStringLiteral("[MULTI]"), {QStringLiteral("CBOE")}}};
    CSwipeListDlg dlg(&page, CSwipeListDlg::Mode::Multi);
    dlg.SetListEditor([](CSwipeListDlg&, bool, QString& name, QString& instrument, QStringList& dests) {
        // Given without brackets. The dialog adds them, so "FAST" becomes "[FAST]" in the rows and
        // in the page's map.
        name = QStringLiteral("FAST");
        instrument = QStringLiteral("Equity");
        dests = {QStringLiteral("EDGX")};
        return true;
    });
    Open(dlg);
    EXPECT_EQ(dlg.GetWindowText(), QStringLiteral("Multi Destination Lists"));
    dlg.OnAdd();
    // The first column is empty throughout, as no default is marked here. Equity again comes
    // before Options for the same name.
    EXPECT_EQ(Rows(dlg), (QStringList{"|[FAST]|Equity|EDGX", "|[MULTI]|Equity|ARCA", "|[MULTI]|Options|CBOE"}));
    // No answer is queued, since multi lists are expected to ask for no defaults.
    dlg.OnOK();
    EXPECT_EQ(page.m_MultiLists.keys(), (QStringList{"[FAST]", "[MULTI]"}));
    EXPECT_EQ(page.m_OptMultiLists.value(QStringLiteral("[MULTI]")), QStringList{"CBOE"});
    dlg.DestroyWindow();
}

TEST_F(SwipeListDlgTest, ListDialogChecks)
{
    // Two equity destinations and one options destination, so the counts of 2 and later 1 tell
    // which set is offered.
    for (const char* dest : {"ARCA", "NSDQ"}) {
        auto item = MakeOwned<CPropDestItemEx>();
        item->m_Dest = QLatin1String(dest);
        item->m_Instrument = 'E';
        Global().GetCache().m_destProperties.push_back(std::move(item));
    }
    auto option = MakeOwned<CPropDestItemEx>();
    option->m_Dest = QStringLiteral("CBOE");
    option->m_Instrument = 'O';
    Global().GetCache().m_destProperties.push_back(std::move(option));
    page.m_SwipeLists = {{QStringLiteral("FAST"), {QStringLiteral("ARCA")}}};
    // The single list dialog checks its name against the lists of this owner, so the owner is
    // opened first with FAST in it.
    CSwipeListDlg owner(&page, CSwipeListDlg::Mode::Swipe);
    Open(owner);
    CSwipeDestDlg dlg(&owner, true, false);
    dlg.m_strInstrument = QStringLiteral("Equity");
    ASSERT_TRUE(dlg.Create(CSwipeDestDlg::TemplateId, &owner));
    EXPECT_EQ(dlg.GetWindowText(), QStringLiteral("Add Smart Swipe List"));
    CComboBox* dests = dlg.GetDlgItemAs<CComboBox>(CSwipeDestDlg::IdDest);
    // An ASSERT, because entries 0 and 1 are selected below.
    ASSERT_EQ(dests->GetCount(), 2);
    QStringList boxes;
    // No destination is chosen yet either, but the name's message is the one expected: the name is
    // checked first.
    dlg.SetDlgItemText(CSwipeDestDlg::IdName, QStringLiteral("FAST"));
    Answer(boxes, IDOK);
    dlg.OnOK(); // the name is taken for equities
    dlg.SetDlgItemText(CSwipeDestDlg::IdName, QStringLiteral("NEW"));
    Answer(boxes, IDOK);
    dlg.OnOK(); // no destination yet
    dests->SetCurSel(0);
    dlg.OnAdd();
    // The repeated destination is refused with a box and not added again, so ARCA appears once in
    // the result.
    Answer(boxes, IDOK);
    dlg.OnAdd(); // twice
    dests->SetCurSel(1);
    dlg.OnAdd();
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("List name already exists for that instrument."),
                                  QStringLiteral("Please select at least one destination."),
                                  QStringLiteral("Destination is already in list.")}));
    // With a free name and two destinations no box is due, and OK fills m_strName and m_dests.
    dlg.OnOK();
    EXPECT_EQ(dlg.m_strName, QStringLiteral("NEW"));
    EXPECT_EQ(dlg.m_dests, (QStringList{"ARCA", "NSDQ"}));
    // Another instrument empties the chosen destinations and offers its own.
    CComboBox* instrument = dlg.GetDlgItemAs<CComboBox>(CSwipeDestDlg::IdInstrument);
    instrument->SetCurSel(instrument->FindStringExact(-1, QStringLiteral("Options")));
    // The handler is called directly after the choice is made in code. It has to empty the chosen
    // list, since ARCA and NSDQ are not options destinations.
    dlg.OnInstrumentChosen();
    EXPECT_EQ(dlg.ListBox()->GetCount(), 0);
    EXPECT_EQ(dests->GetCount(), 1);
    // The inner dialog goes first because the owner's window is its parent.
    dlg.DestroyWindow();
    owner.DestroyWindow();
}

} // namespace
