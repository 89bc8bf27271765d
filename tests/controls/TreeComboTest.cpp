// The tree combo: entries addressed by path, three-state checks that spread down and up, the
// drop-down driven by keys (open, move, pick, cancel), the parent's move closing it, where it
// opens on the screen, and a picture of it open.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "common/WidgetKeys.h"
#include "controls/ComboTree.h"
#include "controls/PopupText.h"
#include "platformgui/ComboBox.h"

namespace {
// A dialog-like parent that records the tree combo's notifications.
class TreeComboParent : public CWnd {
public:
    // Notification codes in the order of arrival; tests clear the list before the step they
    // examine.
    QList<UINT> codes;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // WM_COMMAND carries the control's id in the low word and the notification code in the
        // high word. 77 is the id given to the tree combo, so other controls such as the edit with
        // id 78 leave no entry.
        if (LOWORD(wParam) == 77) {
            codes.append(HIWORD(wParam));
            return true;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

void TreeComboKey(QWidget* to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    KeyOnWidget(to, key, mods);
}

// Creates the parent alone. Each test creates the combo itself, through Make or directly, because
// the check boxes and the drop size are settled at creation.
class TreeComboTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(QString(), WS_OVERLAPPEDWINDOW, QRect(40, 40, 320, 240), nullptr, 0));
        parent.GetWidget()->setStyleSheet(QStringLiteral("background: #181818; color: #E6E6E6;"));
    }
    void TearDown() override
    {
        if (parent.IsCreated()) parent.DestroyWindow();
    }
    void Make(bool checks = false)
    {
        // Must come before Create: a combo that exists already refuses to change this setting.
        combo.SetHasCheckboxes(checks);
        ASSERT_TRUE(combo.Create(QRect(10, 10, 180, 22), 180, 200, &parent, 77));
        parent.ShowWindow(SW_SHOW);
    }
    // The drop-down is a widget of its own, so while it is open the tests send their keys to it
    // and not to the edit.
    QWidget* Popup() { return combo.GetDropList().GetWidget(); }
    // Walks one level only: the direct children in the tree's order, without their descendants.
    QStringList Labels(HTREEITEM parentItem)
    {
        QStringList labels;
        auto& tree = combo.GetDropList();
        for (HTREEITEM at = tree.GetChildItem(parentItem); at; at = tree.GetNextSiblingItem(at))
            labels.append(tree.GetItemText(at));
        return labels;
    }

    TreeComboParent parent;
    ComboTree combo;
};

TEST_F(TreeComboTest, PathsAddOnlyWhatIsMissing)
{
    Make();
    // One call makes the missing parents too: A, B and C give a count of 3, and the entry returned
    // is the last one, C.
    HTREEITEM c = combo.AddString(QStringLiteral("A/B/C"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(combo.GetItemPath(c), QStringLiteral("A/B/C"));
    EXPECT_EQ(combo.GetDropList().GetCount(), 3);
    // A path that is there already gives nullptr, not the existing entry; FindItem is the way to
    // get that one.
    EXPECT_EQ(combo.AddString(QStringLiteral("A/B/C")), nullptr);
    EXPECT_EQ(combo.GetDropList().GetCount(), 3);
    HTREEITEM d = combo.AddString(QStringLiteral("A/B/D"));
    EXPECT_EQ(combo.GetDropList().GetCount(), 4);
    EXPECT_EQ(Labels(combo.FindItem(QStringLiteral("A/B"))), QStringList({"C", "D"}));
    EXPECT_EQ(combo.FindItem(QStringLiteral("A/B/D")), d);
    EXPECT_EQ(combo.FindItem(QStringLiteral("a/b")), nullptr); // labels compare case-sensitively
    EXPECT_EQ(combo.FindItem(QStringLiteral("A/X")), nullptr);
    EXPECT_EQ(combo.AddString(QString()), nullptr);

    // A leading separator: an empty label at the top, A under it; such a path is never found.
    HTREEITEM a = combo.AddString(QStringLiteral("/A"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(combo.GetDropList().GetItemText(combo.GetDropList().GetParentItem(a)), QString());
    EXPECT_EQ(combo.FindItem(QStringLiteral("/A")), nullptr);

    // The separator only governs how paths are read and written. The entries made with "/" stay as
    // they are and are now found under "A|B", while "X/Y" becomes one plain label.
    combo.SetPathSeparator(u'|');
    HTREEITEM xy = combo.AddString(QStringLiteral("F|X/Y"));
    EXPECT_EQ(combo.GetDropList().GetItemText(xy), QStringLiteral("X/Y"));
    EXPECT_EQ(combo.GetItemPath(xy), QStringLiteral("F|X/Y"));

    EXPECT_EQ(combo.SetItemData(d, 9), 0);
    EXPECT_EQ(combo.FindChildItemData(9, combo.FindItem(QStringLiteral("A|B"))), d);
    // A null parent stands for the top level. C lies two levels below it and is not found, so the
    // search does not go down into branches.
    EXPECT_EQ(combo.FindChildItem(QStringLiteral("C"), nullptr), nullptr);
    EXPECT_EQ(combo.GetNextTreeItem(combo.FindItem(QStringLiteral("A|B|C"))), d);
    EXPECT_EQ(combo.GetPrevTreeItem(d), combo.FindItem(QStringLiteral("A|B|C")));
    // The last entry of A's branch is not its child B but D, the last child further down.
    EXPECT_EQ(combo.GetLastTreeItem(combo.FindItem(QStringLiteral("A"))), d);
}

TEST_F(TreeComboTest, SelectPathShowsTheLabelAndTells)
{
    Make();
    combo.AddString(QStringLiteral("ES/ESZ6"));
    EXPECT_NE(combo.SelectPath(QStringLiteral("ES/ESZ6")), nullptr);
    EXPECT_EQ(combo.GetText(), QStringLiteral("ESZ6"));
    EXPECT_EQ(combo.GetCurrentPath(), QStringLiteral("ES/ESZ6"));
    // An unknown path is not ignored: it empties the text and sends a selection change as well,
    // which makes the second code below.
    EXPECT_EQ(combo.SelectPath(QStringLiteral("NQ")), nullptr);
    EXPECT_EQ(combo.GetText(), QString());
    EXPECT_EQ(parent.codes, QList<UINT>({CBN_SELCHANGE, CBN_SELCHANGE}));
}

TEST_F(TreeComboTest, ChecksSpreadDownAndUp)
{
    Make(true);
    // The tree becomes A with B1 and B2, and C under B2. C is the only child of B2, which decides
    // the states expected further down.
    HTREEITEM b1 = combo.AddString(QStringLiteral("A/B1"));
    HTREEITEM b2 = combo.AddString(QStringLiteral("A/B2"));
    HTREEITEM c = combo.AddString(QStringLiteral("A/B2/C"));
    HTREEITEM a = combo.FindItem(QStringLiteral("A"));
    EXPECT_EQ(combo.GetCheckIndex(a), ComboTree::Unchecked);

    EXPECT_TRUE(combo.SetCheck(a, true));
    for (HTREEITEM item : {a, b1, b2, c})
        EXPECT_TRUE(combo.IsItemChecked(item));
    // Four entries changed, yet the parent is told once for the whole operation.
    EXPECT_EQ(parent.codes.count(ComboTree::CheckChanged), 1);

    // One descendant off: its ancestors are partly checked.
    combo.SetCheck(c, false);
    // B2 has lost its only checked child and is plainly unchecked, while A still has B1 checked
    // and so becomes partial.
    EXPECT_EQ(combo.GetCheckIndex(b2), ComboTree::Unchecked);
    EXPECT_EQ(combo.GetCheckIndex(a), ComboTree::Partial);
    // A comes first in the tree but is only partial; the search for checked entries passes over
    // it.
    EXPECT_EQ(combo.GetFirstCheckedItem(), b1);
    EXPECT_EQ(combo.GetNextCheckedItem(b1), nullptr);
    combo.SetCheck(b1, false);
    EXPECT_EQ(combo.GetCheckIndex(a), ComboTree::Unchecked);
    EXPECT_EQ(combo.GetFirstCheckedItem(), nullptr);

    // A checked child makes a partial parent; toggling a partial entry clears its branch.
    combo.SetCheck(c, true);
    // With its only child checked B2 counts as fully checked. A stays partial because B1 is still
    // off.
    EXPECT_EQ(combo.GetCheckIndex(b2), ComboTree::Checked);
    EXPECT_EQ(combo.GetCheckIndex(a), ComboTree::Partial);
    EXPECT_EQ(combo.GetFirstCheckedItem(), b2);
    EXPECT_EQ(combo.GetNextCheckedItem(b2), c);
    EXPECT_EQ(combo.GetPrevCheckedItem(c), b2);
    combo.GetDropList().ChangeCheck(a, ComboTreeDropList::OpToggle);
    for (HTREEITEM item : {a, b1, b2, c})
        EXPECT_EQ(combo.GetCheckIndex(item), ComboTree::Unchecked);

    // Setting what already is sends nothing.
    const qsizetype before = parent.codes.count(ComboTree::CheckChanged);
    // B1 was cleared with the branch above, so this call changes nothing and the count must stay.
    combo.SetCheck(b1, false);
    EXPECT_EQ(parent.codes.count(ComboTree::CheckChanged), before);
}

TEST_F(TreeComboTest, ChecksAreOffUnlessAskedForBeforeCreation)
{
    Make(false);
    HTREEITEM a = combo.AddString(QStringLiteral("A"));
    EXPECT_FALSE(combo.SetCheck(a, true));
    EXPECT_FALSE(combo.IsItemChecked(a));
    // After creation only the setting already in force is accepted; asking for the other one
    // fails.
    EXPECT_FALSE(combo.SetHasCheckboxes(true));
    EXPECT_TRUE(combo.SetHasCheckboxes(false));
}

TEST_F(TreeComboTest, KeyboardOpensMovesPicksAndCancels)
{
    Make();
    combo.AddString(QStringLiteral("ES/ESH7"));
    combo.AddString(QStringLiteral("ES/ESZ6"));
    combo.AddString(QStringLiteral("NQ"));
    // With ES open the visible rows are ES, ESH7, ESZ6, NQ. The Down keys below move along these
    // rows, so a closed branch would change every expected entry.
    combo.ExpandBranch(combo.FindItem(QStringLiteral("ES")));
    combo.SelectPath(QStringLiteral("ES/ESH7"));
    // Drops the code that SelectPath has just sent, so that opening can be checked for
    // CBN_DROPDOWN alone.
    parent.codes.clear();

    combo.GetEdit().SetFocus();
    TreeComboKey(combo.GetEdit().GetWidget(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo.GetDroppedState());
    EXPECT_TRUE(Popup()->isVisible());
    EXPECT_EQ(parent.codes, QList<UINT>({CBN_DROPDOWN}));

    // Moving in the open list changes the selection at once and tells the parent, before anything
    // is picked. That is why cancelling has to bring the old entry back.
    TreeComboKey(Popup(), Qt::Key_Down);
    EXPECT_EQ(combo.GetCurrentPath(), QStringLiteral("ES/ESZ6"));
    EXPECT_EQ(parent.codes.last(), UINT(CBN_SELCHANGE));
    // Escape: the remembered entry again, no pick, the text field as it was.
    TreeComboKey(Popup(), Qt::Key_Escape);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(combo.GetCurrentPath(), QStringLiteral("ES/ESH7"));
    EXPECT_EQ(parent.codes.last(), UINT(CBN_SELENDCANCEL));
    EXPECT_FALSE(parent.codes.contains(CBN_SELENDOK));
    EXPECT_EQ(combo.GetText(), QStringLiteral("ESH7"));

    // Open again, move and pick with Enter.
    combo.ShowDropDown(true);
    // Escape went back to ESH7, so one step down lands on ESZ6 again; Enter then makes it the
    // pick.
    TreeComboKey(Popup(), Qt::Key_Down);
    TreeComboKey(Popup(), Qt::Key_Return);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetText(), QStringLiteral("ESZ6"));
    EXPECT_EQ(parent.codes.last(), UINT(CBN_SELENDOK));

    // Alt+Up picks as well.
    combo.ShowDropDown(true);
    // From ESZ6 the next visible row is NQ, in another branch.
    TreeComboKey(Popup(), Qt::Key_Down);
    TreeComboKey(Popup(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetText(), QStringLiteral("NQ"));
}

TEST_F(TreeComboTest, EnterWithNothingSelectedClosesWithoutAPick)
{
    Make();
    // The entry is added but not selected, so Enter has nothing to pick and must only close the
    // list.
    combo.AddString(QStringLiteral("A"));
    combo.ShowDropDown(true);
    parent.codes.clear();
    TreeComboKey(Popup(), Qt::Key_Return);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_FALSE(parent.codes.contains(CBN_SELENDOK));
}

TEST_F(TreeComboTest, MovingTheParentCancelsTheDropDown)
{
    Make();
    combo.AddString(QStringLiteral("A"));
    combo.ShowDropDown(true);
    parent.codes.clear();
    // A real change of position, made while the list is open; the parent hears of the lost focus
    // first and of the cancel second.
    parent.GetWidget()->move(parent.GetWidget()->pos() + QPoint(15, 0));
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(parent.codes, QList<UINT>({CBN_KILLFOCUS, CBN_SELENDCANCEL}));
    // Closed: the parent's moves are the parent's own again.
    parent.GetWidget()->move(parent.GetWidget()->pos() + QPoint(15, 0));
    // Still the two codes from the first move: with the list closed, moving the parent sends
    // nothing more.
    EXPECT_EQ(parent.codes.size(), 2);
}

TEST_F(TreeComboTest, AClickOutsideCancelsAndKeepsTheTree)
{
    Make();
    combo.AddString(QStringLiteral("A"));
    QCursor::setPos(QPoint(5, 5));
    combo.ShowDropDown(true);
    parent.codes.clear();
    Popup()->close(); // what the popup does on a click outside it
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_FALSE(Popup()->isVisible());
    // Closing only hides the popup. The tree must stay created, or the second ShowDropDown would
    // have nothing to show.
    EXPECT_TRUE(combo.GetDropList().IsCreated());
    EXPECT_EQ(parent.codes, QList<UINT>({CBN_KILLFOCUS, CBN_SELENDCANCEL}));
    combo.ShowDropDown(true);
    EXPECT_TRUE(Popup()->isVisible());
}

TEST_F(TreeComboTest, TabMovesToTheNextControlOpenOrClosed)
{
    Make();
    CEdit next;
    // WS_TABSTOP makes this edit a stop for the Tab key, the one expected after the combo.
    ASSERT_TRUE(next.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(10, 60, 100, 22), &parent, 78));
    combo.AddString(QStringLiteral("A"));
    parent.GetWidget()->activateWindow();
    // The window system activates a window in its own time, and a widget has the keyboard focus
    // only in the active window, so the test waits before it relies on focus.
    ASSERT_TRUE(WaitFor([&] { return parent.GetWidget()->isActiveWindow(); }, 5000));
    combo.GetEdit().SetFocus();
    TreeComboKey(combo.GetEdit().GetWidget(), Qt::Key_Tab);
    EXPECT_TRUE(next.HasFocus());
    // Open: Tab picks first.
    combo.ShowDropDown(true);
    // Nothing was selected, so the first Down goes to A, which Tab then picks.
    TreeComboKey(Popup(), Qt::Key_Down);
    parent.codes.clear();
    TreeComboKey(Popup(), Qt::Key_Tab);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_TRUE(parent.codes.contains(CBN_SELENDOK));
    EXPECT_EQ(combo.GetText(), QStringLiteral("A"));
    EXPECT_TRUE(next.HasFocus());
}

TEST_F(TreeComboTest, APressInTheTreeHidesThePopupText)
{
    Make();
    combo.AddString(QStringLiteral("A"));
    CPopupText* popup = ComboTreeTip::SharedPopup();
    ASSERT_NE(popup, nullptr);
    popup->SetWindowText(QStringLiteral("A long label"));
    popup->ShowDelayed(0);
    // Checked first, since the last line would prove nothing about the press if the text had never
    // been visible.
    ASSERT_TRUE(popup->GetWidget()->isVisible());
    combo.ShowDropDown(true);
    // The mouse events of a Qt item view arrive at its viewport, so the press is sent there and
    // not to the tree widget.
    QWidget* viewport = combo.GetDropList().GetTreeWidget()->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(viewport->mapToGlobal(QPoint(5, 5))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    EXPECT_FALSE(popup->GetWidget()->isVisible());
}

// A button-sized tree combo (the ladder's contract tree) keeps the drop width its owner gave; a
// control wider than that drops as wide as itself.
TEST_F(TreeComboTest, TheDropDownKeepsItsWidthOverANarrowControl)
{
    // Made without Make, which would give a control 180 wide. Here the control is 20 wide and the
    // drop-down is asked to be 300.
    ASSERT_TRUE(combo.Create(QRect(200, 10, 20, 20), 300, 320, &parent, 77));
    parent.ShowWindow(SW_SHOW);
    combo.AddString(QStringLiteral("ES/ESH7"));
    QApplication::processEvents();
    combo.GetEdit().SetFocus();
    TreeComboKey(combo.GetEdit().GetWidget(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo.GetDroppedState());
    EXPECT_EQ(Popup()->width(), 300);
    EXPECT_EQ(combo.GetDroppedControlRect().width(), 300);
    TreeComboKey(Popup(), Qt::Key_Escape);
    // The dropped width is the larger of the two: 300 for the control of 20, and 360 now that the
    // control is wider than the 300 asked for.
    combo.MoveWindow(10, 10, 360, 20);
    EXPECT_EQ(combo.GetDroppedWidth(), 360);
}

TEST_F(TreeComboTest, DropDownStaysOnTheScreen)
{
    const QSize screen(1000, 800);
    const QSize drop(200, 200);
    // The normal place is directly under the control: 10 + 22 = 32. In the next case 700 + 22 +
    // 200 = 922 passes the screen height of 800, so the top becomes 700 - 200 = 500. In the last,
    // 880 + 200 = 1080 passes the width of 1000, so the right edges are aligned at 880 + 100 - 1 =
    // 979, as QRect::right() is the last column inside.
    EXPECT_EQ(ComboTree::DropRect(QRect(10, 10, 180, 22), drop, screen), QRect(10, 32, 200, 200));
    // Near the bottom: above the control.
    EXPECT_EQ(ComboTree::DropRect(QRect(10, 700, 180, 22), drop, screen), QRect(10, 500, 200, 200));
    // Near the right edge: right-aligned with it.
    EXPECT_EQ(ComboTree::DropRect(QRect(880, 10, 100, 22), drop, screen).right(), 979);
}

TEST_F(TreeComboTest, DeletingTheLastSelectedEntryEmptiesTheTextSilently)
{
    Make();
    HTREEITEM a = combo.AddString(QStringLiteral("A"));
    combo.SelectPath(QStringLiteral("A"));
    // SelectPath has just sent a selection change; without this the check for silence would find
    // that code.
    parent.codes.clear();
    EXPECT_EQ(combo.DeleteItem(a), 0);
    EXPECT_EQ(combo.GetText(), QString());
    EXPECT_TRUE(parent.codes.isEmpty());
    EXPECT_EQ(combo.DeleteItem(nullptr), -1);
}

TEST_F(TreeComboTest, ReplacesADialogComboBoxInPlace)
{
    parent.ShowWindow(SW_SHOW);
    // Made on the heap with automatic deletion turned on, so the test has no delete of its own for
    // the box or for the tree below.
    auto* box = new CComboBox;
    box->SetAutoDelete(true);
    ASSERT_TRUE(box->Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, QRect(20, 30, 150, 24),
                            &parent, 77));
    box->SetDroppedWidth(260);
    box->SetDroppedHeight(300);
    // Read before the replacement, while the box is still there to ask. The real height may be
    // less than the 300 requested, so the tree is compared with this value and the value only with
    // a range.
    const int dropHeight = box->GetDroppedHeight();
    auto* tree = new ComboTree;
    tree->SetAutoDelete(true);
    // There is no Create call before this: the replacement creates the tree combo itself, with the
    // box's id, place and dropped size.
    ASSERT_TRUE(tree->ReplaceComboBox(77, &parent));
    EXPECT_EQ(parent.GetDlgItem(77), tree);
    // The drop-down takes the combo box's dropped size.
    EXPECT_EQ(tree->GetDroppedWidth(), 260);
    EXPECT_EQ(tree->GetDroppedHeight(), dropHeight);
    EXPECT_GT(dropHeight, 250);
    EXPECT_LE(dropHeight, 300);
    EXPECT_EQ(tree->GetWidget()->geometry().topLeft(), QPoint(20, 30));
    EXPECT_TRUE(tree->GetDropList().IsCreated());
    // The parent has no control with id 99, so there is nothing to replace and the call reports
    // failure.
    EXPECT_FALSE(ComboTree().ReplaceComboBox(99, &parent));
}

#if ORVIX_PICTURES
TEST_F(TreeComboTest, GrabbedOpenToPng)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    Make(true);
    for (const char* path : {"ES/ESH7", "ES/ESZ6", "NQ/NQH7", "NQ/NQZ6", "CL", "期货/黄金"})
        combo.AddString(QString::fromUtf8(path));
    combo.ExpandBranch(combo.FindItem(QStringLiteral("ES")));
    combo.SelectPath(QStringLiteral("ES/ESZ6"));
    // Only one of the two entries under ES is checked, so the picture shows all three states: ESZ6
    // checked, ES partial, the rest unchecked.
    combo.SetCheck(combo.FindItem(QStringLiteral("ES/ESZ6")), true);
    combo.ShowDropDown(true);
    QApplication::processEvents();
    // The dialog with the drop-down where it stands on the screen.
    const QPixmap back = parent.GetWidget()->grab();
    // The popup is a window of its own and is missing from the parent's picture, so it is grabbed
    // separately and painted over it.
    const QPixmap drop = Popup()->grab();
    // The extra 120 rows leave room for the part of the drop-down that hangs below the parent.
    QImage shot(back.width(), back.height() + 120, QImage::Format_RGB32);
    shot.fill(QColor(24, 24, 24));
    QPainter p(&shot);
    p.drawPixmap(0, 0, back);
    // The popup's position is in screen coordinates; mapping it into the parent puts it where it
    // stands on the screen.
    p.drawPixmap(parent.GetWidget()->mapFromGlobal(Popup()->pos()), drop);
    // Painting has to be finished before the image is saved.
    p.end();
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/TreeCombo_open.png")));
}
#endif

} // namespace
