// The drag check list: an item dropped onto another lands just before it, keeping its text,
// check and data and becoming the selected item; drops that would leave it where it is, or
// below the last item, change nothing; a drag by the mouse shows the marker and moves the item.
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "platformgui/DragCheckListBox.h"

namespace {
struct DragCase {
    int source;
    int dest;
    const char* order;
};

class DragCheckListTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(QString(), WS_OVERLAPPEDWINDOW, QRect(0, 0, 200, 260), nullptr, 0));
        ASSERT_TRUE(list.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 200, 240), &parent, 7));
        Fill();
        parent.ShowWindow(SW_SHOW);
    }
    void TearDown() override { parent.DestroyWindow(); }
    void Fill()
    {
        list.ResetContent();
        for (int i = 0; i < 5; ++i)
            list.AddItem(QString::number(i), i % 2, quintptr(100 + i));
    }
    QString Order()
    {
        QString order;
        for (int i = 0; i < list.GetCount(); ++i)
            order += list.GetText(i);
        return order;
    }
    QPoint Centre(int row) { return list.GetListWidget()->visualItemRect(list.GetListWidget()->item(row)).center(); }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QWidget* viewport = list.GetListWidget()->viewport();
        QMouseEvent e(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    }

    CWnd parent;
    CDragCheckListBox list;
};

TEST_F(DragCheckListTest, DropsLandJustBeforeTheTarget)
{
    const DragCase cases[] = {
        {0, 3, "12034"},  {3, 0, "30124"},  {1, 1, "01234"}, {1, 2, "01234"},
        {4, -1, "01234"}, {-1, 2, "01234"}, {2, 4, "01324"},
    };
    for (const DragCase& c : cases) {
        Fill();
        list.DropOnto(c.source, c.dest);
        EXPECT_EQ(Order(), QString::fromLatin1(c.order)) << c.source << " onto " << c.dest;
    }
}

TEST_F(DragCheckListTest, AMovedItemKeepsCheckAndDataAndIsSelected)
{
    list.DropOnto(1, 4); // item 1 is checked, data 101
    EXPECT_EQ(Order(), QStringLiteral("02314"));
    EXPECT_EQ(list.GetCheck(3), 1);
    EXPECT_EQ(list.GetItemData(3), quintptr(101));
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(list.GetCheck(0), 0);
    // Moved by code, as the move buttons do: the check goes along.
    EXPECT_TRUE(list.MoveItem(3, 0));
    EXPECT_EQ(Order(), QStringLiteral("10234"));
    EXPECT_EQ(list.GetCheck(0), 1);
    EXPECT_EQ(list.GetCurSel(), 0);
}

TEST_F(DragCheckListTest, DraggingWithTheMouseShowsTheMarkerAndMoves)
{
    Mouse(QEvent::MouseButtonPress, Centre(0), Qt::LeftButton);
    Mouse(QEvent::MouseMove, Centre(2), Qt::LeftButton);
    EXPECT_TRUE(list.IsDragging());
    EXPECT_EQ(list.GetInsertIndex(), 2);
    Mouse(QEvent::MouseMove, Centre(3), Qt::LeftButton);
    EXPECT_EQ(list.GetInsertIndex(), 3);
    Mouse(QEvent::MouseButtonRelease, Centre(3), Qt::NoButton);
    EXPECT_FALSE(list.IsDragging());
    EXPECT_EQ(list.GetInsertIndex(), -1);
    EXPECT_EQ(Order(), QStringLiteral("12034"));
    EXPECT_EQ(list.GetCurSel(), 2);
    // Below the last item: nothing moves.
    const QPoint below(10, list.GetListWidget()->viewport()->height() - 2);
    Mouse(QEvent::MouseButtonPress, Centre(4), Qt::LeftButton);
    Mouse(QEvent::MouseMove, below, Qt::LeftButton);
    EXPECT_FALSE(list.Dragging(list.GetListWidget()->viewport()->mapToGlobal(below)));
    Mouse(QEvent::MouseButtonRelease, below, Qt::NoButton);
    EXPECT_EQ(Order(), QStringLiteral("12034"));
}

TEST(DragListTest, APlainDragListMovesItsItemsWithoutBoxes)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(QString(), WS_OVERLAPPEDWINDOW, QRect(0, 0, 200, 260), nullptr, 0));
    CDragListBox list;
    ASSERT_TRUE(list.Create(QString(), WS_CHILD | WS_VISIBLE, QRect(0, 0, 200, 240), &parent, 7));
    for (int i = 0; i < 4; ++i)
        list.AddItem(QString::number(i), 1, quintptr(100 + i));
    QListWidget* widget = list.GetListWidget();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(widget->item(i)->data(Qt::CheckStateRole).isValid()) << i;
        EXPECT_EQ(list.GetCheck(i), 0);
    }
    list.DropOnto(3, 0);
    EXPECT_EQ(list.GetText(0), "3");
    EXPECT_EQ(list.GetItemData(0), quintptr(103));
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_FALSE(widget->item(0)->data(Qt::CheckStateRole).isValid());
    parent.DestroyWindow();
}

} // namespace
