// The popup text: sized by its text (growing left of its anchor with the anchor option), shown
// at once or after a delay, hidden after its display time or when cancelled.
#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/ShownParent.h"
#include "common/TestWait.h"
#include "controls/PopupText.h"

namespace {
class PopupTextTest : public ShownParentTest<300, 200> {
protected:
    CWnd& owner = parent; // the popups' owner
};

TEST_F(PopupTextTest, SizedByItsTextFromItsAnchor)
{
    CPopupText left, right;
    ASSERT_TRUE(left.Create(QPoint(200, 100), &owner));
    ASSERT_TRUE(right.Create(QPoint(200, 100), &owner, CPopupText::OptionAnchorRight));
    EXPECT_FALSE(left.GetWidget()->isVisible()); // created hidden
    const QString text = QStringLiteral("ESZ6 December 2026");
    left.SetWindowText(text);
    right.SetWindowText(text);
    const QSize textSize = QFontMetrics(left.GetTextFont()).size(Qt::TextSingleLine, text);
    EXPECT_EQ(left.GetWidget()->size(), textSize + QSize(8, 8));
    EXPECT_EQ(left.GetWidget()->x(), 200);
    EXPECT_EQ(right.GetWidget()->x() + right.GetWidget()->width(), 200); // grows to the left
    EXPECT_EQ(right.GetWidget()->y(), 100);
    EXPECT_EQ(left.GetWindowText(), text);
}

TEST_F(PopupTextTest, ShownAtOnceStaysUntilCancelled)
{
    CPopupText popup;
    ASSERT_TRUE(popup.Create(QPoint(10, 10), &owner));
    popup.SetWindowText(QStringLiteral("tip"));
    popup.ShowDelayed(0);
    EXPECT_TRUE(popup.GetWidget()->isVisible());
    EXPECT_FALSE(WaitFor([&] { return !popup.GetWidget()->isVisible(); }, 150));
    popup.Cancel();
    EXPECT_FALSE(popup.GetWidget()->isVisible());
}

TEST_F(PopupTextTest, DelayThenDisplayTime)
{
    CPopupText popup;
    ASSERT_TRUE(popup.Create(QPoint(10, 10), &owner));
    popup.SetWindowText(QStringLiteral("tip"));
    popup.SetDisplayTime(60);
    popup.ShowDelayed(30);
    EXPECT_FALSE(popup.GetWidget()->isVisible());
    EXPECT_TRUE(WaitFor([&] { return popup.GetWidget()->isVisible(); }, 2000));
    EXPECT_TRUE(WaitFor([&] { return !popup.GetWidget()->isVisible(); }, 2000));
    // Cancelled while waiting: it never shows.
    popup.ShowDelayed(30);
    popup.Cancel();
    EXPECT_FALSE(WaitFor([&] { return popup.GetWidget()->isVisible(); }, 120));
}

} // namespace
