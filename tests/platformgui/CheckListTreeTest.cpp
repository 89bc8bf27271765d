// Check list boxes (the user's toggles heard, code's not) and tree views (item data, and a
// selection change the parent may refuse).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextLayout>
#include <QListWidget>
#include <QTreeWidget>

#include "platformgui/CheckListBox.h"
#include "platformgui/TreeCtrl.h"

namespace {
// A parent that counts check changes and answers the tree's questions.
class CParent : public CWnd {
public:
    CParent()
    {
        // The numbers 7 and 8 are control ids. A check list or tree must be created with the
        // matching id, or its notifications do not reach these handlers.
        MapNotify(7, CLBN_CHKCHANGE, [this] { ++checkChanges; });
        // The answer goes back through the result: 1 refuses the change and 0 allows it. Refused
        // or not, the question is counted.
        MapNotifyMsg(8, TVN_SELCHANGING, [this](NMHDR*, LRESULT* r) {
            ++asked;
            *r = refuse ? 1 : 0;
        });
        MapNotifyMsg(8, TVN_SELCHANGED, [this](NMHDR* nm, LRESULT*) {
            changedTo = reinterpret_cast<NMTREEVIEW*>(nm)->itemNew;
        });
    }
    int checkChanges = 0;
    int asked = 0;
    bool refuse = false;
    HTREEITEM changedTo = nullptr;
};
} // namespace

TEST(CheckListBoxTest, UserTogglesAreHeardCodesAreNot)
{
    CParent parent;
    ASSERT_TRUE(parent.Create(QString(), WS_OVERLAPPEDWINDOW, QRect(0, 0, 200, 200), nullptr, 0));
    CCheckListBox box;
    ASSERT_TRUE(box.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 100, 100), &parent, 7));
    box.AddString(QStringLiteral("DAY"));
    box.AddString(QStringLiteral("IOC"));
    EXPECT_EQ(box.GetCheck(0), 0);
    box.SetCheck(1, 1);
    EXPECT_EQ(box.GetCheck(1), 1);
    // An index past the last row gives -1, distinct from 0 for unchecked.
    EXPECT_EQ(box.GetCheck(2), -1);
    EXPECT_EQ(parent.checkChanges, 0);
    parent.ShowWindow(SW_SHOW);
    box.SetFocus();
    // The space key toggles the current row, so row 0 has to be selected before the key is sent.
    box.SetCurSel(0);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // sendEvent delivers the key before it returns, so the results can be checked without running
    // the event loop.
    QApplication::sendEvent(box.GetWidget(), &space);
    EXPECT_EQ(box.GetCheck(0), 1);
    EXPECT_EQ(parent.checkChanges, 1);
    parent.DestroyWindow();
}

TEST(TreeCtrlTest, SelectionChangeAsksTheParent)
{
    CParent parent;
    ASSERT_TRUE(parent.Create(QString(), WS_OVERLAPPEDWINDOW, QRect(0, 0, 200, 200), nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(QString(), WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, QRect(0, 0, 100, 100), &parent, 8));
    HTREEITEM a = tree.InsertItem(QStringLiteral("A"));
    HTREEITEM b = tree.InsertItem(QStringLiteral("B"));
    HTREEITEM c = tree.InsertItem(QStringLiteral("C"), b);
    // All bits set: the value must come back at full pointer width, still -1 when read as signed.
    tree.SetItemData(c, quintptr(qintptr(-1)));
    EXPECT_EQ(qintptr(tree.GetItemData(c)), -1);
    EXPECT_EQ(tree.GetPrevSiblingItem(b), a);
    // A first item has no previous sibling, which is reported as null.
    EXPECT_EQ(tree.GetPrevSiblingItem(a), nullptr);
    EXPECT_TRUE(tree.SelectItem(a));
    EXPECT_EQ(parent.changedTo, a);
    parent.refuse = true;
    EXPECT_FALSE(tree.SelectItem(c));
    EXPECT_EQ(tree.GetSelectedItem(), a);
    // A refused change sends no TVN_SELCHANGED, so the parent still holds the item from the
    // accepted one.
    EXPECT_EQ(parent.changedTo, a);
    parent.refuse = false;
    EXPECT_TRUE(tree.SelectItem(c));
    EXPECT_EQ(parent.changedTo, c);
    // One question per attempt: A accepted, C refused, C accepted.
    EXPECT_EQ(parent.asked, 3);
    parent.DestroyWindow();
}

TEST(TreeCtrlTest, RowsAreTallEnoughForTextInAFallbackFont)
{
    CParent parent;
    ASSERT_TRUE(parent.Create(QString(), WS_OVERLAPPEDWINDOW, QRect(0, 0, 200, 300), nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(QString(), WS_CHILD | WS_VISIBLE, QRect(0, 0, 150, 250), &parent, 8));
    // Latin first (it sets the uniform row height), then texts that a CJK fallback font draws.
    const QStringList texts = {QStringLiteral("General"), QStringLiteral("常规"), QStringLiteral("上市交易所")};
    for (const QString& text : texts)
        tree.InsertItem(text);
    // Shown before measuring, so that the rows are laid out when their rectangles are read.
    parent.ShowWindow(SW_SHOW);
    QTreeWidget* widget = tree.GetTreeWidget();
    for (int i = 0; i < texts.size(); ++i) {
        // The height of the line the text is drawn on, its fallback fonts included.
        QTextLayout layout(texts[i], widget->font());
        // Lines can be created only between beginLayout and endLayout.
        layout.beginLayout();
        const qreal line = layout.createLine().height();
        layout.endLayout();
        // Row i belongs to texts[i] because the items were inserted at the top level in that
        // order.
        const int row = widget->visualItemRect(widget->topLevelItem(i)).height();
        // The row must leave two pixels beyond the height of the text line, so that glyphs from a
        // taller fallback font are not clipped.
        EXPECT_GE(row, line + 2) << texts[i].toStdString();
    }
}
