/*
 * Builds a window and its controls from a dialog template and runs it modeless or in a modal loop.
 * Create, CreateIndirect and DoModal all go through Build, which makes the window, then the
 * controls, then places the window and sends WM_INITDIALOG. Keys go from PreTranslateMessage to
 * IsDialogMessage, which turns Enter and Escape into WM_COMMAND; OnCmdMsg hands IDOK and IDCANCEL
 * to OnOK and OnCancel. These call EndDialog, which stops the loop DoModal is running.
 */
#include "platformgui/Dialog.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/DialogTemplate.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/WndHost.h"

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParent)
    : m_hParentWnd(pParent ? pParent->GetSafeHwnd() : 0), m_nIDTemplate(nIDTemplate)
{
}

CDialog::~CDialog()
{
    if (m_pLoop) m_pLoop->Exit(m_nModalResult);
}

QWidget* CDialog::CreateWidget(QWidget* parent)
{
    if (m_style & WS_CHILD) return new CWndHost<QWidget>(this, parent);
    auto* dialog = new CWndHost<QDialog>(this, parent);
    dialog->setSizeGripEnabled(false);
    return dialog;
}

bool CDialog::LoadTemplate()
{
    // A template set through SetTemplate counts as loaded, so the resource id is not consulted for
    // it.
    if (m_hasTemplate) return true;
    if (!LoadResDialog(m_nIDTemplate, m_template)) return false;
    m_hasTemplate = true;
    return true;
}

bool CDialog::Create(UINT nIDTemplate, CWnd* pParent)
{
    // A different id drops the kept template; with the same id, one already loaded or set stays in
    // use.
    if (nIDTemplate != m_nIDTemplate) {
        m_nIDTemplate = nIDTemplate;
        m_hasTemplate = false;
    }
    // A null parent keeps the one given at construction.
    if (pParent) m_hParentWnd = pParent->GetSafeHwnd();
    if (!LoadTemplate()) return false;
    return Build(m_template, FromHandle(m_hParentWnd), false);
}

bool CDialog::CreateIndirect(const CDialogTemplate& t, CWnd* pParent)
{
    SetTemplate(t);
    if (pParent) m_hParentWnd = pParent->GetSafeHwnd();
    return Build(m_template, FromHandle(m_hParentWnd), false);
}

bool CDialog::Build(const CDialogTemplate& t, CWnd* pOwner, bool modal)
{
    const QFont font = DialogFont(t);
    const CDialogUnits units = DialogUnits(t);
    m_baseX = units.BaseX();
    m_baseY = units.BaseY();
    const QSize size = units.MapSize(t.cx, t.cy);
    // WS_VISIBLE is held back so that the window does not appear before its controls exist and
    // WM_INITDIALOG has been handled.
    quint32 style = t.style & ~WS_VISIBLE;
    // DoModal has disabled the owner by now, and a child of a disabled window could not take
    // input.
    if (modal) style &= ~WS_CHILD;
    const bool child = (style & WS_CHILD) && pOwner;
    QRect rect(QPoint(0, 0), size);
    if (child) rect.moveTopLeft(units.MapPoint(t.x, t.y));
    if (!CreateEx(t.exStyle, t.caption, style, rect, pOwner, 0)) return false;
    const HWND self = GetSafeHwnd();
    m_pWidget->setFont(font);
    m_pWidget->resize(size);
    if (!child && !(t.style & WS_THICKFRAME)) m_pWidget->setFixedSize(size);
    if (!CreateDialogControls(this, t, units)) {
        DestroyWindow();
        return false;
    }
    if (!child) {
        if (t.style & DS_CENTER) {
            // In the work area of the owner's monitor, as the platform centres such a dialog (not
            // over the owner, which may not have been placed yet).
            CWnd* owner = GetOwner();
            QScreen* screen = owner && owner->GetWidget() ? owner->GetWidget()->screen() : m_pWidget->screen();
            if (!screen) screen = QGuiApplication::primaryScreen();
            if (screen) {
                QRect r(QPoint(0, 0), m_pWidget->frameGeometry().size());
                r.moveCenter(screen->availableGeometry().center());
                m_pWidget->move(r.topLeft());
            }
        } else if (t.style & DS_CENTERMOUSE) {
            CenterWindow();
        } else {
            CWnd* owner = GetOwner();
            QPoint origin = owner && owner->GetWidget() ? owner->ClientToScreen(QPoint(0, 0)) : QPoint(0, 0);
            if (!owner && m_pWidget->screen()) origin = m_pWidget->screen()->availableGeometry().topLeft();
            m_pWidget->move(origin + units.MapPoint(t.x, t.y));
        }
    }
    const LRESULT focus = WindowProc(WM_INITDIALOG, 0, 0);
    // The WM_INITDIALOG handler may have destroyed the window, so the handle taken earlier is
    // looked up before any member is read.
    if (FromHandle(self) != this || !m_pWidget) return false;
    if (focus) {
        if (CWnd* first = GetNextDlgTabItem(nullptr, false)) first->GetWidget()->setFocus(Qt::TabFocusReason);
    }
    if ((t.style & WS_VISIBLE) && !modal) ShowWindow(SW_SHOW);
    return true;
}

qintptr CDialog::DoModal()
{
    // Refuses to start while the dialog already has a window or a running loop.
    if (m_pWidget || m_pLoop || !LoadTemplate()) return -1;
    CWnd* owner = FromHandle(m_hParentWnd);
    // The whole top-level window is taken, since disabling just a child would leave the rest of it
    // usable. Without a parent the active window serves, then the main window.
    owner = owner ? owner->GetTopLevelParent() : GetActiveWindow();
    if (!owner) owner = GetMainWnd();
    if (owner == this) owner = nullptr;
    // The owner may be destroyed while the loop runs, so it is found again by handle afterwards.
    const HWND hOwner = owner ? owner->GetSafeHwnd() : 0;
    // An owner that is already disabled, for instance by an outer modal dialog, is left alone here
    // and so is not enabled too early at the end.
    const bool disable = owner && owner->IsWindowEnabled();
    if (disable) owner->EnableWindow(false);
    CModalLoop loop;
    // Set before Build, so that an EndDialog called while WM_INITDIALOG is handled reaches the
    // loop; HasExited then keeps the dialog from being shown and run.
    m_pLoop = &loop;
    m_nModalResult = -1;
    loop.SetCancel([this] { EndDialog(IDCANCEL); });
    if (Build(m_template, owner, true)) {
        loop.SetWidget(m_pWidget);
        if (!loop.HasExited() && m_pWidget) {
            ShowWindow(SW_SHOWNORMAL);
            loop.Run();
        }
    }
    m_pLoop = nullptr;
    // The owner comes back before the dialog goes, so that it is the one activated.
    if (disable) {
        if (CWnd* o = FromHandle(hOwner)) {
            o->EnableWindow(true);
            if (m_pWidget && m_pWidget->isActiveWindow()) o->SetActiveWindow();
        }
    }
    if (m_pWidget) DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    // In a modal run this just stops the loop, and DoModal destroys the window after it. A
    // modeless dialog is hidden and its window goes on existing.
    if (m_pLoop)
        m_pLoop->Exit(nResult);
    else if (m_pWidget)
        ShowWindow(SW_HIDE);
}

QRect CDialog::MapDialogRect(const QRect& r) const
{
    // Rounds a non-negative value to the nearest pixel: with m_baseX 7, 10 units give (70 + 2) / 4
    // = 18. The right and bottom edges are mapped and the size is the difference, so rectangles
    // that share an edge in dialog units share it in pixels too. Until Build sets the bases,
    // everything maps to 0.
    auto map = [](int v, int base, int div) { return int((qint64(v) * base + div / 2) / div); };
    const int left = map(r.left(), m_baseX, 4);
    const int top = map(r.top(), m_baseY, 8);
    return QRect(left, top, map(r.left() + r.width(), m_baseX, 4) - left, map(r.top() + r.height(), m_baseY, 8) - top);
}

bool CDialog::OnInitDialog()
{
    return true;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl || !pWndCtrl->GetWidget()) return;
    pWndCtrl->GetWidget()->setFocus(Qt::TabFocusReason);
    // As the dialog manager does: an edit given the focus has its whole text selected, so what is
    // typed next replaces it (the focus may come in later, once the dialog is active again).
    if (auto* edit = dynamic_cast<CEdit*>(pWndCtrl)) edit->SetSel(0, -1);
}

bool CDialog::WarnAndFocus(const QString& text, const QString& caption, int focusId)
{
    PlatformMessageBox(this, text, caption, MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(focusId));
    return false;
}

void CDialog::NextDlgCtrl()
{
    CWnd* focus = GetFocus();
    // Climbs from the focused window to the direct child of the dialog that holds it, because the
    // tab search works on the dialog's own controls. When the focus is outside the dialog, the
    // search gets null instead of a starting control.
    while (focus && focus->GetParent() != this && !focus->IsTopLevel())
        focus = focus->GetParent();
    GotoDlgCtrl(GetNextDlgTabItem(focus && focus->GetParent() == this ? focus : nullptr, false));
}

void CDialog::PrevDlgCtrl()
{
    CWnd* focus = GetFocus();
    while (focus && focus->GetParent() != this && !focus->IsTopLevel())
        focus = focus->GetParent();
    GotoDlgCtrl(GetNextDlgTabItem(focus && focus->GetParent() == this ? focus : nullptr, true));
}

bool CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg)) return true;
    return IsDialogMessage(pMsg);
}

bool CDialog::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probe)
{
    // The base class is asked first, so a handler it finds for IDOK or IDCANCEL takes the place of
    // OnOK or OnCancel.
    if (CWnd::OnCmdMsg(nID, nCode, pCmdUI, probe)) return true;
    if (nCode != CN_COMMAND || (nID != IDOK && nID != IDCANCEL)) return false;
    // A probe asks whether the command has a handler; it gets true without the dialog being
    // closed.
    if (!probe) {
        if (nID == IDOK)
            OnOK();
        else
            OnCancel();
    }
    return true;
}

bool CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_INITDIALOG) {
        *pResult = OnInitDialog() ? 1 : 0;
        return true;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        // Closing a dialog is its Cancel button, unless that button is disabled.
        CWnd* cancel = GetDlgItem(IDCANCEL);
        if (cancel && !cancel->IsWindowEnabled()) return 0;
        // Sent as a command, not as a direct call to OnCancel, so that closing takes the same
        // route through OnCmdMsg as the button does.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), cancel ? LPARAM(cancel->GetSafeHwnd()) : 0);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void CDialog::OnDestroy()
{
    // A window destroyed without EndDialog must still stop the loop, or DoModal would go on
    // waiting for it. The result is then the one last stored, -1 if there was none.
    if (m_pLoop && !m_pLoop->HasExited()) m_pLoop->Exit(m_nModalResult);
    CWnd::OnDestroy();
}

// --- the dialog keys -------------------------------------------------------------------------------

bool CWnd::IsDialogMessage(MSG* pMsg)
{
    if (!m_pWidget || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_CHAR)) return false;
    // The child of this window that holds the message's window.
    CWnd* ctl = FromHandle(pMsg->hwnd);
    // Ends at a direct child, at this window itself, or at null for a window that is not inside
    // it. A message for another top-level window is not this dialog's to handle.
    while (ctl && ctl != this && ctl->GetParent() != this) {
        if (ctl->IsTopLevel()) return false;
        ctl = ctl->GetParent();
    }
    if (!ctl) return false;
    if (ctl == this) ctl = nullptr;
    const int key = int(pMsg->wParam);
    if (pMsg->message == WM_CHAR) return key == '\t' || key == '\r' || key == 0x1B; // the keys' characters
    if (Keys::IsKeyDown(VK_MENU)) return false;
    switch (key) {
    case VK_TAB: {
        if (Keys::IsKeyDown(VK_CONTROL)) return false;
        const bool back = Keys::IsKeyDown(VK_SHIFT);
        if (CWnd* next = GetNextDlgTabItem(ctl, back))
            next->GetWidget()->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    case VK_RETURN: {
        // Enter is left to an edit only when both style bits are set; a multi-line edit without
        // ES_WANTRETURN still triggers the default button.
        if (auto* edit = dynamic_cast<CEdit*>(ctl);
            edit && (edit->GetStyle() & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
            return false;
        UINT id = GetDefID();
        // A push button that has the focus takes Enter in place of the default button.
        if (auto* button = dynamic_cast<CButton*>(ctl); button && button->IsPushButton())
            id = UINT(button->GetDlgCtrlID());
        CWnd* target = GetDlgItem(int(id));
        // A disabled button uses the key up without sending its command. With no control of that
        // id the command is still sent, so Enter reaches OnOK in a dialog that has no OK button.
        if (target && !target->IsWindowEnabled()) return true;
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), target ? LPARAM(target->GetSafeHwnd()) : 0);
        return true;
    }
    case VK_ESCAPE: {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        if (cancel && !cancel->IsWindowEnabled()) return true;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), cancel ? LPARAM(cancel->GetSafeHwnd()) : 0);
        return true;
    }
    default: return false;
    }
}

UINT CWnd::GetDefID() const
{
    // The first default button in child order wins; IDOK is the answer when there is none, whether
    // or not such a control exists.
    for (CWnd* c : GetChildren()) {
        if (auto* b = dynamic_cast<CButton*>(c); b && b->IsDefaultButton()) return UINT(b->GetDlgCtrlID());
    }
    return IDOK;
}

void CWnd::SetDefID(UINT nID)
{
    for (CWnd* c : GetChildren()) {
        auto* b = dynamic_cast<CButton*>(c);
        // Check boxes, radio buttons and group boxes are passed over, as setting a push button
        // style would change their kind. If no button has the id, the old default is still cleared
        // and GetDefID falls back to IDOK.
        if (!b || !(b->IsPushButton() || b->IsDefaultButton())) continue;
        if (UINT(b->GetDlgCtrlID()) == nID)
            b->SetButtonStyle(BS_DEFPUSHBUTTON);
        else if (b->IsDefaultButton())
            b->SetButtonStyle(BS_PUSHBUTTON);
    }
}
