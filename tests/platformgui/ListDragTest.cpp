// The report list's left-button drags handed to its owner, and the drop mark it paints.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "platformgui/ListTestHost.h"

namespace {

class ListDragOwner : public CListCtrl {
public:
    bool OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods) override
    {
        seen.push_back({message, point, mods});
        return message == WM_MOUSEMOVE ? dragOnMove : take;
    }
    struct Seen {
        UINT message;
        QPoint point;
        Qt::KeyboardModifiers mods;
    };
    std::vector<Seen> seen;
    bool take = false;
    bool dragOnMove = false; // a move starts the owner's drag
};

class ListDragTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenVirtualReportList(host, list));
        list.InsertColumn(0, QStringLiteral("Col"), LVCFMT_LEFT, 200);
        list.SetItemCount(20);
        ASSERT_TRUE(ShowExposed(host));
    }
    QWidget* Viewport() { return ListArea(list)->viewport(); }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(type, QPointF(at), Viewport()->mapToGlobal(QPointF(at)), button, buttons, mods);
        QApplication::sendEvent(Viewport(), &e);
    }
    CListTestHost host;
    ListDragOwner list;
};

TEST_F(ListDragTest, PressMovesAndReleaseGoToTheOwner)
{
    const QPoint row3 = list.GetItemRect(3).center();
    Mouse(QEvent::MouseButtonPress, row3, Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    Mouse(QEvent::MouseMove, row3 + QPoint(0, 40), Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    Mouse(QEvent::MouseMove, row3 + QPoint(0, 60), Qt::NoButton, Qt::NoButton); // no button: no drag
    Mouse(QEvent::MouseButtonRelease, row3 + QPoint(0, 40), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(list.seen.size(), 3u);
    EXPECT_EQ(list.seen[0].message, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(list.seen[0].point, row3);
    EXPECT_TRUE(list.seen[0].mods & Qt::AltModifier);
    EXPECT_EQ(list.seen[1].message, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(list.seen[2].message, UINT(WM_LBUTTONUP));
    // A press the owner left selected the row; one it takes selects nothing.
    EXPECT_TRUE(list.GetItemState(3, LVIS_SELECTED));
    list.take = true;
    Mouse(QEvent::MouseButtonPress, list.GetItemRect(5).center(), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(list.GetItemState(5, LVIS_SELECTED));
    EXPECT_TRUE(list.GetItemState(3, LVIS_SELECTED));
}

TEST_F(ListDragTest, APressOnASelectionOfSeveralKeepsItForTheDrag)
{
    for (int i : {2, 3, 4}) list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    const QPoint row3 = list.GetItemRect(3).center();
    list.dragOnMove = true;
    Mouse(QEvent::MouseButtonPress, row3, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(list.GetSelectedCount(), 3) << "the press narrowed the selection before the drag";
    Mouse(QEvent::MouseMove, row3 + QPoint(0, 40), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, row3 + QPoint(0, 40), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(list.GetSelectedCount(), 3);
    // Without a drag the release selects the pressed row alone.
    list.dragOnMove = false;
    Mouse(QEvent::MouseButtonPress, row3, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(list.GetSelectedCount(), 3);
    Mouse(QEvent::MouseButtonRelease, row3, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(list.GetSelectedCount(), 1);
    EXPECT_TRUE(list.GetItemState(3, LVIS_SELECTED));
}

TEST_F(ListDragTest, TheDropMarkIsALineAboveOrBelowItsItem)
{
    const auto markedRows = [&] {
        QImage image(Viewport()->size(), QImage::Format_RGB32);
        Viewport()->render(&image);
        std::vector<int> rows;
        const int x = list.GetItemRect(0).left() + 100;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == QColor(Qt::black)) rows.push_back(y);
        return rows;
    };
    EXPECT_TRUE(markedRows().empty());
    list.SetInsertMark(4);
    EXPECT_EQ(list.GetInsertMark(), 4);
    const std::vector<int> above = markedRows();
    ASSERT_FALSE(above.empty());
    EXPECT_LE(std::abs(above.front() - list.GetItemRect(4).top()), 1);
    list.SetInsertMark(4, true);
    const std::vector<int> below = markedRows();
    ASSERT_FALSE(below.empty());
    EXPECT_LE(std::abs(below.back() - list.GetItemRect(4).bottom()), 1);
    list.SetInsertMark(-1);
    EXPECT_TRUE(markedRows().empty());
}

} // namespace
