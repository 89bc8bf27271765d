// The price spin combo: where its combo and spin lie, the spin's arrows stepping the price edit,
// and what the parent hears under the combo's id and its own.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <gtest/gtest.h>

#include "EditTestUtil.h"
#include "controls/PriceSpinCombo.h"
#include "platform/MessageIds.h"
#include "platform/ResTemplates.h"

namespace {

// Tests a control built from a combo and a spin, from pure layout arithmetic up to the messages
// its parent receives. A host window records those messages; the fixtures pump and clear it after
// creation, so a test sees only what it caused itself. Stepping changes the text at once, but the
// notifications are posted, so the host must be pumped before they are looked up. The second
// fixture creates the control with a tall drop-down rectangle and a filled price list, as a dialog
// template would.
constexpr int kSpinComboId = 77;

TEST(PriceSpinComboLayout, ComboAndSpinShareTheClientArea)
{
    const CPriceSpinCombo::Layout layout = CPriceSpinCombo::LayoutFor(QSize(100, 20), 17);
    // The combo gets 100 - 17 + 1 = 84 pixels of width, so the spin starts at 84 and its last
    // column is 100, one past the client's last column of 99.
    EXPECT_EQ(layout.combo, QRect(0, 0, 84, 300));
    // One pixel over at the top and one at the bottom: it starts at -1 and is 20 + 2 = 22 high.
    EXPECT_EQ(layout.spin, QRect(84, -1, 17, 22));
    EXPECT_EQ(layout.itemHeight, 12);
    EXPECT_EQ(layout.fieldHeight, 14);
}

class PriceSpinComboTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(spin.CreateEx(WS_EX_CLIENTEDGE, QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER,
                                  QRect(10, 10, 102, 22), &host, kSpinComboId));
        host.Pump();
        host.Clear();
    }
    // Declared before the spin combo, so it is destroyed after it and the parent outlives its
    // child.
    CEditTestHost host;
    CPriceSpinCombo spin;
};

TEST_F(PriceSpinComboTest, MadeWithItsTwoChildren)
{
    EXPECT_EQ(spin.GetCombo().GetDlgCtrlID(), CPriceSpinCombo::ComboId);
    EXPECT_EQ(spin.GetSpin().GetDlgCtrlID(), CPriceSpinCombo::SpinId);
    EXPECT_EQ(spin.GetCombo().GetParent(), &spin);
    // The middle of 0 to 32767, which leaves about equal room for steps up and down.
    EXPECT_EQ(spin.GetSpin().GetPos32(), 16383);
    int lower = -1, upper = -1;
    spin.GetSpin().GetRange32(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 32767);
    EXPECT_EQ(spin.GetCombo().GetComboBox()->toolTip(), QStringLiteral("Price"));
    // The spin sits at the right edge, the combo left of it.
    const QRect combo = spin.GetCombo().GetWidget()->geometry();
    const QRect arrows = spin.GetSpin().GetWidget()->geometry();
    EXPECT_EQ(combo.left(), 0);
    EXPECT_EQ(arrows.left(), combo.right() + 1);
    // QRect::right() is the last column inside the rectangle, so the + 1 is the single pixel by
    // which the spin overhangs the client area.
    EXPECT_EQ(arrows.right(), spin.GetClientRect().right() + 1);
}

TEST_F(PriceSpinComboTest, TheUpArrowStepsThePriceAndTheParentHearsItUnderBothIds)
{
    // The step size belongs to the edit, not to the spin: one spin step of 1 turns 10.00 into
    // 10.01.
    spin.GetEdit().SetStep(0.01);
    spin.GetCombo().SetWindowText(QStringLiteral("10.00"));
    host.Pump();
    host.Clear();
    ASSERT_TRUE(spin.GetSpin().Step(1));
    EXPECT_EQ(spin.GetCombo().GetWindowText(), QStringLiteral("10.01"));
    host.Pump();
    EXPECT_EQ(spin.GetEdit().GetLineEdit()->selectedText(), QStringLiteral("10.01"));
    const auto changes = host.Of(WM_COMMAND, EN_CHANGE);
    bool own = false, combo = false;
    for (const auto& n : changes) {
        EXPECT_TRUE(n.posted);
        // The low word of wParam is the control's id and lParam its window. Both have to match, so
        // that a parent can handle the pair like any other control.
        if (LOWORD(n.wParam) == kSpinComboId && n.lParam == LPARAM(spin.GetSafeHwnd())) own = true;
        if (LOWORD(n.wParam) == CPriceSpinCombo::ComboId) combo = true;
    }
    EXPECT_TRUE(own);
    EXPECT_TRUE(combo);
    // Down steps back (the stepped price is written without trailing zeros).
    spin.GetSpin().Step(-1);
    EXPECT_EQ(spin.GetCombo().GetWindowText(), QStringLiteral("10"));
}

TEST_F(PriceSpinComboTest, AChoiceFromTheListIsToldAsTheSpinCombosSelectionChange)
{
    spin.GetCombo().FillPriceList(true);
    // Sent by hand in the combo's name to its direct parent, the spin combo, which has to pass it
    // on; nothing is really selected here.
    spin.SendMessage(WM_COMMAND, MAKEWPARAM(unsigned(CPriceSpinCombo::ComboId), CBN_SELCHANGE),
                     LPARAM(spin.GetCombo().GetSafeHwnd()));
    host.Pump();
    const auto sel = host.Of(WM_COMMAND, CBN_SELCHANGE);
    // The order counts as well: first the combo's own notification, then the same code under the
    // spin combo's id and window. The size is asserted because both entries are indexed below.
    ASSERT_EQ(sel.size(), 2u);
    EXPECT_EQ(LOWORD(sel[0].wParam), unsigned(CPriceSpinCombo::ComboId));
    EXPECT_EQ(sel[0].lParam, LPARAM(spin.GetCombo().GetSafeHwnd()));
    EXPECT_EQ(LOWORD(sel[1].wParam), unsigned(kSpinComboId));
    EXPECT_EQ(sel[1].lParam, LPARAM(spin.GetSafeHwnd()));
}

TEST_F(PriceSpinComboTest, FocusNextMovesToTheParentsNextTabStop)
{
    CEdit next;
    ASSERT_TRUE(next.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(10, 40, 80, 20), &host, 78));
    spin.GetEdit().SetFocus();
    // Leaves the control as a whole: from the inner edit the focus goes to the sibling with id 78,
    // not to another part of the spin combo.
    spin.FocusNext();
    host.Pump();
    EXPECT_EQ(CWnd::FromWidgetOrAncestor(QApplication::focusWidget()), &next);
}

// Placed on a dialog template's combo box, whose rectangle is the open list's.
class PriceSpinComboOnTemplateTest : public testing::Test {
protected:
    void SetUp() override
    {
        CWnd& window = spin;
        ASSERT_TRUE(window.CreateEx(0, QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN,
                                    QRect(10, 10, 120, 100), &host, kSpinComboId));
        spin.GetCombo().FillPriceList(true);
        host.Pump();
        host.Clear();
    }
    CEditTestHost host;
    CPriceSpinCombo spin;
};

TEST_F(PriceSpinComboOnTemplateTest, TakesAClosedCombosHeightAndTheListDropsAsDeepAsTheTemplate)
{
    CComboBox plain;
    ASSERT_TRUE(plain.CreateEx(0, QString(), WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, QRect(10, 140, 120, 100),
                               &host, 78));
    // The plain combo is the yardstick for height and visible rows, so no pixel counts are fixed
    // here. It needs the same font, because the size hint depends on it.
    plain.GetWidget()->setFont(spin.GetCombo().GetWidget()->font());
    plain.SetDroppedHeight(100);
    QComboBox* box = spin.GetCombo().GetComboBox();
    EXPECT_EQ(spin.GetWidget()->geometry(), QRect(10, 10, 120, plain.GetComboBox()->sizeHint().height()));
    EXPECT_EQ(box->height(), spin.GetClientRect().height());
    EXPECT_EQ(box->maxVisibleItems(), plain.GetComboBox()->maxVisibleItems());
    const QRect arrows = spin.GetSpin().GetWidget()->geometry();
    EXPECT_EQ(arrows.right(), spin.GetClientRect().right() + 1);
    EXPECT_EQ(arrows.left(), spin.GetCombo().GetWidget()->geometry().right() + 1);
}

TEST_F(PriceSpinComboOnTemplateTest, ItsTextIsTheCombosAndAnEntrysTextSelectsIt)
{
    struct Case {
        // An entry is selected only by its exact text, case included. "(bid)" and "(Bid) + .05"
        // match none and give -1, yet the text itself is kept, so a price typed freely is not
        // lost.
        const char* text;
        int selected;
    } cases[] = {{"(Bid)", 1}, {"MKT CLO", 4}, {"(Bid) + .05", -1}, {"(bid)", -1}, {"", -1}};
    for (const Case& c : cases) {
        host.SetDlgItemText(kSpinComboId, QString::fromUtf8(c.text));
        EXPECT_EQ(spin.GetCombo().GetCurSel(), c.selected) << c.text;
        EXPECT_EQ(spin.GetCombo().GetWindowText(), QString::fromUtf8(c.text));
        EXPECT_EQ(host.GetDlgItemText(kSpinComboId), QString::fromUtf8(c.text));
    }
}

TEST_F(PriceSpinComboOnTemplateTest, ItsComboIsFoundByTheParentsIdAndTakesTheFocus)
{
    EXPECT_EQ(CPriceSpinCombo::ComboAt(&host, kSpinComboId), &spin.GetCombo());
    // An id that is not there and a null parent both give nullptr, so callers have to test the
    // result.
    EXPECT_EQ(CPriceSpinCombo::ComboAt(&host, kSpinComboId + 1), nullptr);
    EXPECT_EQ(CPriceSpinCombo::ComboAt(nullptr, kSpinComboId), nullptr);
    spin.SetFocus();
    host.Pump();
    // Focus given to the outer control ends up in its edit, where typing goes.
    EXPECT_EQ(CWnd::FromWidgetOrAncestor(QApplication::focusWidget()), &spin.GetEdit());
}

} // namespace
