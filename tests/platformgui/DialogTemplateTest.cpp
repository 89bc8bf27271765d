// Dialogs from templates: controls with their ids, classes, dialog-unit geometry and tab order,
// and controls that code places before or after the template is loaded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "common/TestDialogTemplates.h"
#include "common/TestWait.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/DialogTemplate.h"
#include "platformgui/Edit.h"
#include "platformgui/ListBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/ProgressCtrl.h"
#include "platformgui/Static.h"

namespace {

CDialogTemplate Sample()
{
    CDialogTemplate t =
        TestDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME, 200, 150, QStringLiteral("Sample"));
    t.items = {
        TestDialogItem("Static", IDC_STATIC, SS_LEFT | WS_GROUP, "&Name:", 7, 9, 40, 8),
        TestDialogItem("Edit", 100, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, "", 50, 7, 100, 14),
        TestDialogItem("ComboBox", 101, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, "", 50, 25, 100, 80),
        TestDialogItem("Button", 102, BS_GROUPBOX, "Side", 7, 44, 90, 40),
        TestDialogItem("Button", 103, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "Buy", 14, 56, 40, 10),
        TestDialogItem("Button", 104, BS_AUTORADIOBUTTON, "Sell", 14, 68, 40, 10),
        TestDialogItem("Button", 105, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "Day", 60, 56, 30, 10),
        TestDialogItem("Button", 106, BS_AUTORADIOBUTTON, "GTC", 60, 68, 30, 10),
        TestDialogItem("ListBox", 107, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, "", 110, 44, 80, 40),
        TestDialogItem("SysListView32", 108, LVS_REPORT | WS_BORDER | WS_TABSTOP, "", 7, 88, 100, 30),
        TestDialogItem("msctls_progress32", 109, WS_BORDER, "", 110, 90, 80, 8),
        TestDialogItem("Button", 110, BS_AUTOCHECKBOX | WS_TABSTOP, "Confirm", 110, 104, 80, 10),
        TestDialogItem("Button", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK", 90, 129, 50, 14),
        TestDialogItem("Button", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, "Cancel", 143, 129, 50, 14),
        TestDialogItem("MyGrid", 111, WS_TABSTOP, "", 150, 7, 40, 30),
    };
    return t;
}

// The controls' ids in the order Tab visits them.
std::vector<int> TabOrder(CWnd& dlg)
{
    std::vector<int> ids;
    CWnd* c = dlg.GetNextDlgTabItem(nullptr, false);
    for (int guard = 0; c && guard < 50; ++guard) {
        ids.push_back(c->GetDlgCtrlID());
        c = dlg.GetNextDlgTabItem(c, false);
        if (c && c->GetDlgCtrlID() == ids.front()) break;
    }
    return ids;
}

// The same order as Qt's focus chain sees it.
std::vector<int> QtFocusChain(CWnd& dlg)
{
    std::vector<int> ids;
    QWidget* start = dlg.GetWidget();
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        CWnd* c = CWnd::FromWidget(w);
        if (c && c->GetParent() == &dlg && (c->GetStyle() & WS_TABSTOP)) ids.push_back(c->GetDlgCtrlID());
    }
    return ids;
}

class CMyEdit : public CEdit {
public:
    int chars = 0;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        ++chars;
        CEdit::OnChar(nChar, nRepCnt, nFlags);
    }
};

class CMyGrid : public CWnd {};

} // namespace

TEST(DialogTemplate, ControlsHaveIdsClassesGeometryAndTabOrder)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(Sample()));
    const CDialogUnits units(DialogFont(Sample()));
    EXPECT_EQ(dlg.GetClientRect().size(), units.MapSize(200, 150));
    EXPECT_EQ(dlg.GetWindowText(), "Sample");
    const struct {
        int id;
        bool (*is)(CWnd*);
    } kinds[] = {
        {100, [](CWnd* w) { return dynamic_cast<CEdit*>(w) != nullptr; }},
        {101, [](CWnd* w) { return dynamic_cast<CComboBox*>(w) != nullptr; }},
        {102, [](CWnd* w) { return dynamic_cast<CButton*>(w) != nullptr; }},
        {107, [](CWnd* w) { return dynamic_cast<CListBox*>(w) != nullptr; }},
        {108, [](CWnd* w) { return dynamic_cast<CListCtrl*>(w) != nullptr; }},
        {109, [](CWnd* w) { return dynamic_cast<CProgressCtrl*>(w) != nullptr; }},
        {111, [](CWnd* w) { return typeid(*w) == typeid(CWnd); }},
    };
    for (const auto& k : kinds) {
        CWnd* w = dlg.GetDlgItem(k.id);
        ASSERT_NE(w, nullptr) << k.id;
        EXPECT_TRUE(k.is(w)) << k.id;
        EXPECT_EQ(w->GetParent(), &dlg);
    }
    // Geometry in dialog units (the combo box keeps its own closed height).
    EXPECT_EQ(dlg.GetDlgItem(100)->GetWidget()->geometry(), units.MapRect(50, 7, 100, 14));
    EXPECT_EQ(dlg.GetDlgItem(IDOK)->GetWidget()->geometry(), units.MapRect(90, 129, 50, 14));
    EXPECT_EQ(dlg.MapDialogRect(QRect(90, 129, 50, 14)), units.MapRect(90, 129, 50, 14));
    QWidget* combo = dlg.GetDlgItem(101)->GetWidget();
    EXPECT_EQ(combo->width(), units.MapRect(50, 25, 100, 80).width());
    EXPECT_LT(combo->height(), units.MapRect(50, 25, 100, 80).height());
    // Texts and styles.
    EXPECT_EQ(dlg.GetDlgItemText(102), "Side");
    EXPECT_EQ(dlg.GetDefID(), UINT(IDOK));
    EXPECT_TRUE(
        qobject_cast<QGroupBox*>(dlg.GetDlgItem(102)->GetWidget())->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Tab order is the template's order, in our walk and in Qt's focus chain.
    const std::vector<int> order{100, 101, 103, 105, 107, 108, 110, IDOK, IDCANCEL, 111};
    EXPECT_EQ(TabOrder(dlg), order);
    EXPECT_EQ(QtFocusChain(dlg), order);
    // Radio buttons are exclusive within their WS_GROUP run only.
    auto radio = [&](int id) { return static_cast<CButton*>(dlg.GetDlgItem(id)); };
    radio(103)->Click();
    radio(105)->Click();
    EXPECT_EQ(radio(103)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(radio(105)->GetCheck(), BST_CHECKED);
    radio(104)->Click();
    EXPECT_EQ(radio(103)->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(radio(104)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(radio(105)->GetCheck(), BST_CHECKED);
    // The text's mnemonic leads to the edit after it.
    auto* label = qobject_cast<QLabel*>(dlg.GetChildren().front()->GetWidget());
    EXPECT_EQ(label->buddy(), dlg.GetDlgItem(100)->GetWidget());
    dlg.DestroyWindow();
}

TEST(DialogTemplate, CodePlacesItsOwnControlsBeforeOrAfterLoading)
{
    // Before: the loader makes the control of that id as the object given.
    CDialog dlg;
    CMyEdit edit;
    CMyGrid grid;
    ASSERT_TRUE(edit.SubclassDlgItem(100, &dlg));
    ASSERT_TRUE(dlg.CreateIndirect(Sample()));
    EXPECT_EQ(dlg.GetDlgItem(100), &edit);
    EXPECT_TRUE(edit.IsCreated());
    edit.SendMessage(WM_CHAR, 'q', 0);
    EXPECT_EQ(edit.chars, 1);
    EXPECT_EQ(edit.GetWindowText(), "q");
    // After: the control is replaced in its place, with its geometry, text and tab position.
    CWnd* old = dlg.GetDlgItem(111);
    const QRect geometry = old->GetWidget()->geometry();
    const HWND oldHandle = old->GetSafeHwnd();
    ASSERT_TRUE(grid.SubclassDlgItem(111, &dlg));
    EXPECT_EQ(CWnd::FromHandle(oldHandle), nullptr); // the template's own control is gone
    EXPECT_EQ(dlg.GetDlgItem(111), &grid);
    EXPECT_EQ(grid.GetWidget()->geometry(), geometry);
    CButton box;
    ASSERT_TRUE(box.SubclassDlgItem(102, &dlg)); // the text goes with the place
    EXPECT_EQ(box.GetWindowText(), "Side");
    CButton ok;
    ASSERT_TRUE(ok.SubclassDlgItem(IDOK, &dlg));
    EXPECT_EQ(TabOrder(dlg), (std::vector<int>{100, 101, 103, 105, 107, 108, 110, IDOK, IDCANCEL, 111}));
    EXPECT_EQ(QtFocusChain(dlg), TabOrder(dlg));
    EXPECT_TRUE(ok.IsDefaultButton());
    // An id the dialog does not have cannot be replaced.
    CEdit stray;
    EXPECT_FALSE(stray.SubclassDlgItem(999, &dlg));
    dlg.DestroyWindow();
    EXPECT_FALSE(edit.IsCreated());
    EXPECT_FALSE(grid.IsCreated());
}

TEST(DialogTemplate, DialogUnitsFollowTheFont)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(8);
    const CDialogUnits units(f);
    const QFontMetrics fm(f);
    const int avg = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(units.BaseX(), (avg / 26 + 1) / 2);
    EXPECT_EQ(units.BaseY(), fm.height());
    EXPECT_EQ(units.MapSize(4, 8), QSize(units.BaseX(), units.BaseY()));
    // Adjacent rectangles stay adjacent.
    EXPECT_EQ(units.MapRect(0, 0, 13, 7).right() + 1, units.MapRect(13, 0, 5, 7).left());
    EXPECT_EQ(DialogFontFamily(QString::fromUtf8("宋体")), "WenQuanYi Micro Hei");
    EXPECT_EQ(DialogFontFamily(QStringLiteral("MS Shell Dlg")), "DejaVu Sans");
    EXPECT_EQ(DialogFontFamily(QStringLiteral("Courier New")), "DejaVu Sans Mono");
}

// A dialog unit is as long in Chinese (宋体 9, drawn in WenQuanYi Micro Hei) as in English (MS Shell Dlg 8),
// and a line as high: a dialog and its controls take the same pixels in both languages, a Chinese text in
// the Chinese face within the height its line is given.
TEST(DialogTemplate, ADialogUnitIsAsLongInChineseAsInEnglish)
{
    const CDialogTemplate english = Sample();
    CDialogTemplate chinese = Sample();
    chinese.faceName = QString::fromUtf8("宋体");
    chinese.pointSize = 9;
    chinese.items[0].text = QString::fromUtf8("名称(&N):");
    CDialog e, c;
    ASSERT_TRUE(e.CreateIndirect(english));
    ASSERT_TRUE(c.CreateIndirect(chinese));
    EXPECT_EQ(c.GetClientRect().size(), e.GetClientRect().size());
    for (const int id : {100, 102, 107, 110, int(IDOK)})
        EXPECT_EQ(c.GetDlgItem(id)->GetWidget()->geometry(), e.GetDlgItem(id)->GetWidget()->geometry()) << id;
    EXPECT_EQ(c.GetDlgItem(100)->GetWidget()->font().families().value(0), "WenQuanYi Micro Hei");
    const QFontMetrics chineseText(DialogFont(chinese));
    EXPECT_EQ(chineseText.height(), QFontMetrics(DialogFont(english)).height());
    EXPECT_LE(chineseText.height(), DialogUnits(chinese).MapSize(0, 8).height());
    EXPECT_GE(chineseText.horizontalAdvance(QString::fromUtf8("清")), 11) << "a Chinese glyph as large as before";
    // Another face is measured in its own font.
    EXPECT_EQ(DialogUnits(english).BaseY(), CDialogUnits(DialogFont(english)).BaseY());
    CDialogTemplate fixed = Sample();
    fixed.faceName = QStringLiteral("Courier New");
    EXPECT_EQ(DialogUnits(fixed).BaseX(), CDialogUnits(DialogFont(fixed)).BaseX());
    e.DestroyWindow();
    c.DestroyWindow();
}

TEST(DialogTemplate, TabMovesAlongTheTabStops)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(Sample()));
    dlg.ShowWindow(SW_SHOW);
    CWnd* edit = dlg.GetDlgItem(100);
    edit->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return edit->HasFocus(); }));
    auto tab = [](bool back) {
        QWidget* focus = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, back ? Qt::Key_Backtab : Qt::Key_Tab,
                          back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    };
    tab(false);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(101));
    tab(false);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(103));
    tab(true);
    tab(true);
    EXPECT_EQ(CWnd::GetFocus(), edit);
    tab(true); // wraps to the last tab stop
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(111));
    // A disabled control is passed over.
    dlg.GetDlgItem(101)->EnableWindow(false);
    edit->SetFocus();
    tab(false);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(103));
    dlg.DestroyWindow();
}
