// The tree property sheet: its tree of page paths, the frame's message for nodes, walking the
// tree by keyboard, pages that refuse to be left, OK and Cancel, and its size.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/TestDialogTemplates.h"
#include "common/TestWait.h"
#include "controls/TreePropSheet.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/PropertyPage.h"

namespace {
// A page of its own template: an edit and a push button, titled by the test.
class TestPage : public CPropertyPage {
public:
    // The page has no template resource: it passes 0 to the base and sets a template built in
    // memory. The title becomes the template's caption, and the sheet reads it as the page's path
    // in the tree.
    explicit TestPage(const QString& title) : CPropertyPage(0)
    {
        CDialogTemplate t = TestDialog(WS_CHILD | DS_SETFONT, 200, 120, title);
        // The Tab test reads these two control ids back as the focus order within the page.
        t.items = {TestDialogItem("Edit", 1001, WS_TABSTOP | WS_BORDER, "", 7, 7, 100, 12),
                   TestDialogItem("Button", ID_RESTORE_DEFAULTS, WS_TABSTOP | BS_PUSHBUTTON, "Restore Defaults", 7, 30,
                                  70, 14)};
        SetTemplate(t);
    }
    // Counts each request to leave, refused ones included, so a test can tell a page that refused
    // from one that was never asked. Returning false keeps the page active.
    bool OnKillActive() override
    {
        ++kills;
        return !refuse;
    }
    void OnRestoreDefaults() override { ++restores; }
    bool refuse = false;
    int kills = 0;
    int restores = 0;
};

class TreePropSheetTest : public testing::Test {
protected:
    // Opens the sheet modeless and waits up to 5 seconds for it to become active, because the
    // focus checks depend on an active window. A fatal assertion here returns from this helper
    // only, not from the test that called it.
    void Open(CTreePropSheet& sheet)
    {
        ASSERT_TRUE(sheet.Create(0));
        sheet.ShowWindow(SW_SHOW);
        sheet.GetWidget()->activateWindow();
        WaitFor([&] { return sheet.GetWidget()->isActiveWindow(); }, 5000);
    }
    // The test's three pages on the sheet: General, and Defaults and Hot Keys under Orders.
    void AddThePages(CTreePropSheet& sheet)
    {
        // The order matters: it gives the order of the tree's items and the page indices, so
        // FindPageItem(2) is Hot Keys.
        sheet.AddPage(&general);
        sheet.AddPage(&defaults);
        sheet.AddPage(&hotKeys);
    }
    CTreeCtrl* Tree(CTreePropSheet& sheet) { return sheet.GetPageTreeControl(); }
    QString Selected(CTreePropSheet& sheet)
    {
        return Tree(sheet)->GetItemText(Tree(sheet)->GetSelectedItem());
    }

    // The sheet is given the addresses of these pages. As fixture members they outlive the sheets,
    // which are locals of the test bodies.
    TestPage general{QStringLiteral("General")};
    TestPage defaults{QStringLiteral("Orders::Defaults")};
    TestPage hotKeys{QStringLiteral("Orders::Hot Keys")};
};

TEST(TreePropSheetPaths, FirstPartOfAPath)
{
    const struct {
        const char* path;
        const char* part;
        const char* rest;
    } cases[] = {
        {"General", "General", ""},
        {"Orders::Defaults", "Orders", "Defaults"},
        {"A\\::B::C", "A::B", "C"},    // an escaped "::" is text
        {"A\\::B", "A\\::B", ""},      // the last part stays as it stands
        {"A\\\\::B", "A\\", "B"},      // two backslashes escape each other, not the "::"
        {"::B", "", "B"},
    };
    for (const auto& c : cases) {
        // TakeFirstPathPart returns the first part and cuts it from its argument, so each case
        // works on its own copy. "Orders::Defaults" returns "Orders" and leaves "Defaults" in
        // path.
        QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(CTreePropSheet::TakeFirstPathPart(path), QString::fromUtf8(c.part)) << c.path;
        EXPECT_EQ(path, QString::fromUtf8(c.rest)) << c.path;
    }
}

TEST_F(TreePropSheetTest, PathsGroupPagesAndNodesShowTheMessage)
{
    CTreePropSheet sheet(QStringLiteral("Settings"));
    // The %s is filled with the text of the selected node, here Orders. The message shows only for
    // a node that has no page of its own.
    sheet.SetEmptyPageText(QStringLiteral("Please select a subcategory of %s."));
    AddThePages(sheet);
    Open(sheet);
    CTreeCtrl* tree = Tree(sheet);
    ASSERT_NE(tree, nullptr);
    HTREEITEM first = tree->GetRootItem();
    HTREEITEM orders = tree->GetNextSiblingItem(first);
    EXPECT_EQ(tree->GetItemText(first), QStringLiteral("General"));
    ASSERT_EQ(tree->GetItemText(orders), QStringLiteral("Orders"));
    // Both "Orders::" pages share one node, so three pages make two top-level items.
    EXPECT_EQ(tree->GetNextSiblingItem(orders), nullptr);
    EXPECT_EQ(tree->GetItemText(tree->GetChildItem(orders)), QStringLiteral("Defaults"));
    EXPECT_EQ(tree->GetItemText(tree->GetNextSiblingItem(tree->GetChildItem(orders))), QStringLiteral("Hot Keys"));
    EXPECT_TRUE(tree->IsExpanded(orders));
    // The sheet opens on its first page, the tree holding the focus.
    EXPECT_EQ(Selected(sheet), QStringLiteral("General"));
    EXPECT_TRUE(sheet.IsPageShown());
    EXPECT_TRUE(tree->HasFocus());

    // Orders has no page, so selecting it hides General and lets the frame show its message.
    ASSERT_TRUE(tree->SelectItem(orders));
    EXPECT_FALSE(sheet.IsPageShown());
    EXPECT_FALSE(general.GetWidget()->isVisible());
    EXPECT_EQ(sheet.GetFrame()->GetMessageText(), QStringLiteral("Please select a subcategory of Orders."));

    ASSERT_TRUE(tree->SelectItem(tree->GetChildItem(orders)));
    EXPECT_EQ(sheet.GetActivePage(), &defaults);
    EXPECT_TRUE(defaults.GetWidget()->isVisible());
    // The page sits inside the frame, right of the tree.
    const QRect frame = sheet.GetFrame()->GetFrameWnd()->GetWidget()->geometry();
    // Widget geometry is relative to the parent widget, so this comparison and the next hold only
    // while page, frame and tree share one parent.
    EXPECT_TRUE(frame.contains(defaults.GetWidget()->geometry())) << frame.x() << "," << frame.y();
    EXPECT_LT(tree->GetWidget()->geometry().right(), frame.left());
    sheet.DestroyWindow();
}

TEST_F(TreePropSheetTest, CtrlTabWalksTheTreeAndWraps)
{
    CTreePropSheet sheet(QStringLiteral("Settings"));
    AddThePages(sheet);
    Open(sheet);
    QStringList seen;
    // Starting from General, the walk stops at the Orders node although it has no page, goes
    // through its children, and the fourth step wraps to General.
    for (int i = 0; i < 4; ++i) {
        KeyTo(sheet.GetWidget(), Qt::Key_Tab, Qt::ControlModifier);
        seen << Selected(sheet);
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Orders"), QStringLiteral("Defaults"), QStringLiteral("Hot Keys"),
                                 QStringLiteral("General")}));
    // Backwards from the first top-level item: the last item of the tree.
    KeyTo(sheet.GetWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Selected(sheet), QStringLiteral("Hot Keys"));
    EXPECT_EQ(sheet.GetActivePage(), &hotKeys);
    KeyTo(sheet.GetWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Selected(sheet), QStringLiteral("Defaults"));
    sheet.DestroyWindow();
}

TEST_F(TreePropSheetTest, TabWalksTreePageAndButtons)
{
    CTreePropSheet sheet(QStringLiteral("Settings"));
    sheet.AddPage(&general);
    sheet.AddPage(&defaults);
    Open(sheet);
    // The focus may sit on an inner Qt widget, so the id is taken from the nearest window object
    // at or above it; -1 means there is none.
    auto focusId = [&] {
        CWnd* w = CWnd::FromWidgetOrAncestor(sheet.GetWidget()->focusWidget());
        return w ? w->GetDlgCtrlID() : -1;
    };
    EXPECT_EQ(focusId(), CTreePropSheet::TreeId);
    QList<int> order;
    // Five steps make one full round, from the tree through the page's two controls, OK and Cancel
    // back to the tree.
    for (int i = 0; i < 5; ++i) {
        KeyTo(sheet.GetWidget(), Qt::Key_Tab);
        order << focusId();
    }
    // Apply is disabled: no page marks itself changed.
    EXPECT_EQ(order, (QList<int>{1001, int(ID_RESTORE_DEFAULTS), int(IDOK), int(IDCANCEL), CTreePropSheet::TreeId}));
    KeyTo(sheet.GetWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusId(), IDCANCEL);
    // Enter on a page's push button presses it, not OK.
    general.GetDlgItem(ID_RESTORE_DEFAULTS)->SetFocus();
    KeyTo(sheet.GetWidget(), Qt::Key_Return);
    EXPECT_EQ(general.restores, 1);
    // Had Enter reached OK, the sheet would have closed.
    EXPECT_TRUE(sheet.IsCreated());
    sheet.DestroyWindow();
}

TEST_F(TreePropSheetTest, RefusingPageKeepsItsItemAndBlocksOk)
{
    CTreePropSheet sheet(QStringLiteral("Settings"));
    AddThePages(sheet);
    int step = 0;
    // DoModal blocks until the sheet ends, so the test's steps run from this timer inside the
    // modal loop.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        CModalLoop* loop = CModalLoop::Innermost();
        // Ticks that come before the loop runs or the sheet exists do not use up a step.
        if (!loop || !sheet.IsCreated()) return;
        CTreeCtrl* tree = Tree(sheet);
        // The step advances before its case runs, so a tick delivered while a key or click is
        // being handled cannot repeat it.
        switch (step++) {
        case 0:
            general.refuse = true;
            // Clicking another item: the page stays, its item stays selected.
            EXPECT_FALSE(tree->SelectItem(sheet.FindPageItem(2)));
            EXPECT_EQ(Selected(sheet), QStringLiteral("General"));
            EXPECT_EQ(sheet.GetActivePage(), &general);
            EXPECT_TRUE(sheet.IsPageShown());
            // The keyboard cannot leave it either, nor can OK close the sheet.
            KeyTo(sheet.GetWidget(), Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(Selected(sheet), QStringLiteral("General"));
            // This OK is refused. Whether the sheet stayed open is checked on the next tick, once
            // this click has been handled.
            static_cast<CButton*>(sheet.GetDlgItem(IDOK))->Click();
            break;
        case 1:
            EXPECT_TRUE(sheet.IsCreated());
            general.refuse = false;
            static_cast<CButton*>(sheet.GetDlgItem(IDOK))->Click();
            break;
        default: break;
        }
    });
    driver.start(20);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Shows that both steps ran, so the sheet did not end on the first OK.
    EXPECT_GE(step, 2);
    // Step 0 tries to leave General three times: by selecting another item, by Ctrl+Tab and by OK.
    // The accepted OK may add to that, so this is a lower bound.
    EXPECT_GE(general.kills, 3);
    // A page never shown was never asked.
    EXPECT_EQ(hotKeys.kills, 0);
}

TEST_F(TreePropSheetTest, CancelEndsWithoutAskingThePage)
{
    CTreePropSheet sheet(QStringLiteral("Settings"));
    sheet.AddPage(&general);
    // A refusing page would hold the sheet open if Cancel asked it, so both the result and the
    // zero count show that it is not asked.
    general.refuse = true;
    ModalScript script;
    // Queued before DoModal, which does not return until the Escape has ended the sheet.
    script.Then([&](const Modal&) { KeyTo(sheet.GetWidget(), Qt::Key_Escape); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(general.kills, 0);
}

TEST_F(TreePropSheetTest, TreeWidensAndTheHiddenTabRowShortens)
{
    CTreePropSheet tabbed(QStringLiteral("Settings"));
    // The mode must be chosen before Create; after that the setters return false, as checked
    // below.
    ASSERT_TRUE(tabbed.SetTreeMode(false));
    tabbed.AddPage(&general);
    ASSERT_TRUE(tabbed.Create(0));
    // No SetTreeMode call here: the tree is the default. Both pages use the same template size, so
    // the size difference comes from the mode alone.
    CTreePropSheet tree(QStringLiteral("Settings"));
    tree.AddPage(&defaults);
    ASSERT_TRUE(tree.Create(0));
    const QSize a = tabbed.GetClientRect().size();
    const QSize b = tree.GetClientRect().size();
    // The sheet grows by 150 pixels while the tree itself takes 145, so 5 remain beside it.
    EXPECT_EQ(b.width(), a.width() + 150);
    EXPECT_EQ(b.height(), a.height() - tree.MeasureTabRowHeight());
    EXPECT_EQ(tree.GetPageTreeControl()->GetWidget()->width(), 145);
    // Settings of the look only before the window exists.
    EXPECT_FALSE(tree.SetTreeWidth(200));
    EXPECT_FALSE(tree.SetTreeMode(true, true));
    // In tab mode there is no tree control, so callers must expect null.
    EXPECT_EQ(tabbed.GetPageTreeControl(), nullptr);
    tabbed.DestroyWindow();
    tree.DestroyWindow();
}

#if ORVIX_PICTURES
TEST_F(TreePropSheetTest, GrabbedToPng)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    CTreePropSheet sheet(QStringLiteral("Settings"));
    sheet.SetEmptyPageText(QStringLiteral("Please select a subcategory."));
    AddThePages(sheet);
    Open(sheet);
    // Selects the second top-level item, the Orders node, so the picture shows the message in
    // place of a page.
    Tree(sheet)->SelectItem(Tree(sheet)->GetNextSiblingItem(Tree(sheet)->GetRootItem()));
    QDir().mkpath(dir);
    EXPECT_TRUE(sheet.GetWidget()->grab().save(dir + QStringLiteral("/TreePropSheet_node.png")));
    sheet.DestroyWindow();
}
#endif

} // namespace
