/*
 * Passes a change of the picker's time to its parent as a notification, and repaints the picker
 * when that notification is handed to OnChildNotify.
 */
#include "controls/JuxDateTimeCtrl.h"

#include <QDateTimeEdit>

void CJuxDateTimeCtrl::OnWidgetCreated(const QString& text)
{
    CDateTimeCtrl::OnWidgetCreated(text);
    QDateTimeEdit* edit = GetDateTimeEdit();
    if (!edit) return;
    const HWND self = GetSafeHwnd();
    // The lambda keeps the handle, not the object, and looks the picker up at each change. If the
    // handle no longer yields a picker, or the picker has no parent, nothing is sent.
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit, [self](const QDateTime& time) {
        auto* picker = dynamic_cast<CJuxDateTimeCtrl*>(CWnd::FromHandle(self));
        CWnd* parent = picker && !picker->IsTopLevel() ? picker->GetParent() : nullptr;
        if (!parent) return;
        NMDATETIMECHANGE change;
        change.hdr = {self, quintptr(picker->GetDlgCtrlID()), DTN_DATETIMECHANGE};
        change.st = time;
        // The structure lives on this stack frame, so it must be sent, not posted: the parent
        // reads it before the lambda returns.
        parent->SendMessage(WM_NOTIFY, WPARAM(picker->GetDlgCtrlID()), LPARAM(&change));
    });
}

void CJuxDateTimeCtrl::OnChar(UINT, UINT, UINT)
{
    Default();
    // The field just typed in is left and taken again, so the picker shows the new value.
    for (CWnd* child : GetChildren()) {
        if (child->GetStyle() & WS_TABSTOP) {
            child->SetFocus();
            break;
        }
    }
    SetFocus();
}

bool CJuxDateTimeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == DTN_DATETIMECHANGE) {
        Invalidate();
        UpdateWindow();
        return false; // the parent hears it too
    }
    return CDateTimeCtrl::OnChildNotify(message, wParam, lParam, pResult);
}
