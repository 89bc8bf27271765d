/*
 * Puts a Win32-style button on top of Qt: the type bits of the style choose the widget class once,
 * in CreateWidget, and the other methods find out by qobject_cast what they are dealing with. A
 * click on the Qt button becomes BN_CLICKED to the parent; focus and double-click notices come
 * from DefWindowProc and need BS_NOTIFY. A group box is a button by style but a QGroupBox in Qt,
 * so GetButton gives null for it.
 */
#include "platformgui/Button.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "platformgui/WndHost.h"

namespace {

// A button whose state only code changes (BS_CHECKBOX, BS_3STATE, BS_RADIOBUTTON).
template <class Base> class CManualCheckHost : public CWndHost<Base> {
public:
    using CWndHost<Base>::CWndHost;

protected:
    // Qt calls this on a click to advance the check state. Doing nothing keeps the state, while
    // clicked is still emitted, so the parent hears of the click and can call SetCheck.
    void nextCheckState() override {}
};

UINT Type(quint32 style)
{
    return style & BS_TYPEMASK;
}

} // namespace

QWidget* CButton::CreateWidget(QWidget* parent)
{
    const HWND self = GetSafeHwnd();
    QAbstractButton* button = nullptr;
    switch (Type(m_style)) {
    case BS_GROUPBOX: {
        auto* box = new CWndHost<QGroupBox>(this, parent);
        // Mouse events pass through the frame to whatever lies beneath it.
        box->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        // Returns before the shared set-up below, which needs a QAbstractButton; a group box
        // therefore sends no BN_CLICKED.
        return box;
    }
    case BS_CHECKBOX:
    case BS_3STATE:
        button = (m_style & BS_PUSHLIKE)
                     ? static_cast<QAbstractButton*>(new CManualCheckHost<QPushButton>(this, parent))
                     : new CManualCheckHost<QCheckBox>(this, parent);
        break;
    case BS_AUTOCHECKBOX:
    case BS_AUTO3STATE:
        button = (m_style & BS_PUSHLIKE) ? static_cast<QAbstractButton*>(new CWndHost<QPushButton>(this, parent))
                                         : new CWndHost<QCheckBox>(this, parent);
        break;
    case BS_RADIOBUTTON: button = new CManualCheckHost<QRadioButton>(this, parent); break;
    case BS_AUTORADIOBUTTON: button = new CWndHost<QRadioButton>(this, parent); break;
    default: button = new CWndHost<QPushButton>(this, parent); break;
    }
    if (auto* check = qobject_cast<QCheckBox*>(button))
        check->setTristate(Type(m_style) == BS_3STATE || Type(m_style) == BS_AUTO3STATE);
    // A QPushButton isn't checkable by default, and SetCheck ignores buttons that aren't.
    if (qobject_cast<QPushButton*>(button) && (m_style & BS_PUSHLIKE)) button->setCheckable(true);
    // Exclusive groups are made by the dialog from WS_GROUP, not by the Qt parent.
    button->setAutoExclusive(false);
    // Captures the id and not this, so a click arriving after the CButton is gone finds no window.
    // Qt emits clicked for user clicks and click(), but not for setChecked, so SetCheck doesn't
    // notify the parent.
    QObject::connect(button, &QAbstractButton::clicked, button, [self] {
        if (CWnd* w = CWnd::FromHandle(self)) w->NotifyParent(BN_CLICKED);
    });
    return button;
}

void CButton::OnWidgetCreated(const QString& text)
{
    CWnd::OnWidgetCreated(text);
    if (auto* push = qobject_cast<QPushButton*>(GetButton())) {
        // With auto-default on, Qt would make a push button of a dialog the default as it gains
        // focus; here the style alone decides.
        push->setAutoDefault(false);
        push->setDefault(IsDefaultButton());
    }
}

void CButton::ApplyStyle()
{
    CWnd::ApplyStyle();
    if (auto* push = qobject_cast<QPushButton*>(GetButton())) {
        push->setDefault(IsDefaultButton());
        push->setFlat(m_style & BS_FLAT);
    }
    if (Type(m_style) == BS_GROUPBOX && m_pWidget) m_pWidget->setFocusPolicy(Qt::NoFocus);
}

QAbstractButton* CButton::GetButton() const
{
    return qobject_cast<QAbstractButton*>(m_pWidget);
}

bool CButton::IsPushButton() const
{
    const UINT t = Type(m_style);
    return (t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_OWNERDRAW || t == BS_USERBUTTON) &&
           !(m_style & BS_PUSHLIKE);
}

int CButton::GetCheck() const
{
    // Check boxes come first because isChecked() is also true for a partially checked box, which
    // would hide BST_INDETERMINATE.
    if (auto* check = qobject_cast<QCheckBox*>(m_pWidget)) {
        switch (check->checkState()) {
        case Qt::Checked: return BST_CHECKED;
        case Qt::PartiallyChecked: return BST_INDETERMINATE;
        default: return BST_UNCHECKED;
        }
    }
    QAbstractButton* b = GetButton();
    return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    if (auto* box = qobject_cast<QCheckBox*>(m_pWidget)) {
        box->setCheckState(check == BST_CHECKED         ? Qt::Checked
                           : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
        return;
    }
    QAbstractButton* b = GetButton();
    // Plain push buttons have no check state and are left alone. The buttons that get past this
    // know two states, so BST_INDETERMINATE unchecks them.
    if (!b || !b->isCheckable()) return;
    b->setChecked(check == BST_CHECKED);
}

UINT CButton::GetState() const
{
    // The check value is the base and the flags are added by OR: a checked button held down gives
    // BST_CHECKED | BST_PUSHED.
    UINT state = UINT(GetCheck());
    if (QAbstractButton* b = GetButton(); b && b->isDown()) state |= BST_PUSHED;
    if (HasFocus()) state |= BST_FOCUS;
    return state;
}

void CButton::SetButtonStyle(UINT style)
{
    // Only the push-button kind may change (default or not), as the dialog does with its default button.
    const quint32 old = Type(m_style);
    const quint32 now = style & BS_TYPEMASK;
    // Both kinds use the same QPushButton, so no new widget is needed; any other change would
    // leave the style at odds with the widget already created.
    if ((old == BS_PUSHBUTTON || old == BS_DEFPUSHBUTTON) && (now == BS_PUSHBUTTON || now == BS_DEFPUSHBUTTON))
        ModifyStyle(BS_TYPEMASK, style & BS_TYPEMASK);
}

void CButton::Click()
{
    // Goes through Qt's click(), so it changes the check state and notifies the parent just as a
    // user's click does.
    if (QAbstractButton* b = GetButton(); b && b->isEnabled()) b->click();
}

void CButton::SetWindowText(const QString& text)
{
    if (auto* box = qobject_cast<QGroupBox*>(m_pWidget))
        box->setTitle(text);
    else if (QAbstractButton* b = GetButton())
        b->setText(text);
    else
        CWnd::SetWindowText(text);
}

QString CButton::GetWindowText() const
{
    if (auto* box = qobject_cast<QGroupBox*>(m_pWidget)) return box->title();
    if (QAbstractButton* b = GetButton()) return b->text();
    return CWnd::GetWindowText();
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class handles the message first, so the parent is told after that, and its answer
    // doesn't alter the result.
    const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
    if (m_style & BS_NOTIFY) {
        if (message == WM_SETFOCUS) NotifyParent(BN_SETFOCUS);
        if (message == WM_KILLFOCUS) NotifyParent(BN_KILLFOCUS);
        if (message == WM_LBUTTONDBLCLK) NotifyParent(BN_DOUBLECLICKED);
    }
    return r;
}

bool CButton::OnPaintEvent(QPaintEvent*)
{
    if (!IsOwnerDraw() || !m_pWidget) return false;
    // The state is gathered afresh for each paint from the live widget; several flags can be set
    // at once, such as ODS_FOCUS with ODS_HOTLIGHT.
    UINT state = 0;
    if (QAbstractButton* b = GetButton(); b && b->isDown()) state |= ODS_SELECTED;
    if (!m_pWidget->isEnabled()) state |= ODS_DISABLED;
    if (m_pWidget->hasFocus()) state |= ODS_FOCUS;
    if (m_pWidget->underMouse()) state |= ODS_HOTLIGHT;
    QPainter painter(m_pWidget);
    SendDrawItem(painter, m_pWidget->rect(), ODT_BUTTON, state);
    return true;
}
