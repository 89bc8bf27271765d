/*
 * Runs a one-line edit over a grid cell from the opening character to the end notification.
 * OpenOver makes the window, sets the options and only then types the character, so the filter
 * already works with them. Typed characters go from OnChar through FilterChar, and accepted ones
 * reach the base edit and may widen the window. An ending key or a loss of focus leads to
 * FinishEdit, which notifies the owner and closes the editor. The editor can be deleted on the
 * way, so a saved handle is compared before the object is touched again. The helpers that take a
 * CWnd also serve the drop-down list editor.
 */
#include "controls/InPlaceEdit.h"

#include <QFontMetrics>
#include <algorithm>

#include "controls/GridCtrl.h"
#include "platform/KeyState.h"
#include "platform/MessageIds.h"
#include "platform/ResTemplates.h"
#include "platform/VirtualKeys.h"
#include "platform/UserNumber.h"

namespace {
constexpr UINT kInPlaceBackspace = 8;

// One end at a time for all in-place edits: the end notification may take the focus away again.
bool g_inPlaceFinishing = false;

// '-' at the start, once: over an old minus only when the selection takes it.
bool InPlaceMinusAccepted(qsizetype minus, int s, int e, bool allowNegative)
{
    // With "-5", a caret at 0 is refused, but the selection 0..1 is accepted because it replaces
    // the old minus.
    return allowNegative && s == 0 && (minus < 0 || e > 0);
}

// A digit never goes in front of a minus sign.
bool InPlaceDigitAfterMinus(qsizetype minus, int s, int e)
{
    // With "-5", a caret at 0 is refused, as "3-5" would result; a selection starting at 0 removes
    // the minus and is accepted.
    return minus < 0 || s > 0 || e > 0;
}
} // namespace

CInPlaceEdit::CInPlaceEdit(CWnd* pParent, const QRect& rect, quint32 style, UINT nID, int nRow, int nCol,
                           const QString& initText, UINT nFirstChar, int mode)
    : m_nRow(nRow), m_nCol(nCol), m_sInitText(initText), m_Rect(rect), m_nMode(mode)
{
    SetAutoDelete(true);
    // On failure the object exists without a window, so the creator must check IsCreated and
    // delete it, as OpenOver does.
    if (!Create(QString(), style | WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, pParent, int(nID)))
        return;
    SetFont(pParent->GetFont());
    SetWindowText(initText);
    SetFocus();
    if (nFirstChar == 0) {
        SetSel(0, -1);
        ScrollCaret();
        return;
    }
    TypeFirstChar(nFirstChar);
}

CInPlaceEdit* CInPlaceEdit::OpenOver(CGridCtrl& grid, int row, int col, const QRect& rect, UINT nID, quint32 style,
                                     UINT nChar, int mode, int decimals, bool allowNegative)
{
    // The first character is passed as 0 here: typed by the constructor, it would meet the default
    // options, and a '-' would be refused even where negatives are allowed.
    auto* edit = new CInPlaceEdit(&grid, rect, style, nID, row, col, grid.GetItemText(row, col), 0, mode);
    if (!edit->IsCreated()) {
        delete edit;
        return nullptr;
    }
    edit->SetDecimals(decimals);
    edit->SetAllowNegative(allowNegative);
    edit->TypeFirstChar(nChar);
    return edit;
}

void CInPlaceEdit::TypeFirstChar(UINT nFirstChar)
{
    switch (nFirstChar) {
    case kInPlaceBackspace:
        // The caret goes to the end with nothing selected, so Backspace removes just the last
        // character: "125" becomes "12".
        SetSel(int(GetWindowText().size()), -1);
        ScrollCaret();
        SendMessage(WM_CHAR, WPARAM(nFirstChar), 0);
        break;
    case VK_TAB:
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        SetSel(0, -1);
        ScrollCaret();
        break;
    default:
        // The selected text is replaced by an accepted character; a refused one leaves the text as
        // it was, still selected.
        SetSel(0, -1);
        ScrollCaret();
        // No key went down in the editor yet: an ending character goes through the filters only.
        SendMessage(WM_CHAR, WPARAM(nFirstChar), 0);
        break;
    }
}

bool CInPlaceEdit::DecimalCharAccepted(const QString& text, int s, int e, UINT ch, int decimals, bool allowNegative)
{
    if (IsClipboardOrBackspace(ch)) return true;
    // The point is the user's decimal separator or a plain '.'.
    const QString dec = UserNumber::DecimalSeparator();
    // A separator that is not exactly one character long falls back to '.'.
    const QChar userPoint = dec.size() == 1 ? dec[0] : QChar(u'.');
    qsizetype p = text.indexOf(u'.');
    if (p < 0) p = text.indexOf(userPoint);
    const qsizetype m = text.indexOf(u'-');
    const qsizetype n = text.size();
    const bool coversPoint = p >= 0 && s <= p && p < e;
    if (ch == '-') return InPlaceMinusAccepted(m, s, e, allowNegative);
    // A new point may not leave more than the allowed decimals behind it. With 2 decimals and
    // "1234", a caret at 2 passes (2 + 2 >= 4, giving "12.34") and a caret at 1 fails (2 + 1 < 4).
    if (ch == '.' || QChar(char16_t(ch)) == userPoint)
        return decimals >= 1 && ((p < 0 && decimals + s >= n) || coversPoint);
    if (ch >= '0' && ch <= '9') {
        // With 2 decimals, "1.25" is full behind the point (1 + 2 < 4), so a digit needs a caret
        // at or before the point, or a selection to replace; "1.2" still has room (1 + 2 >= 3).
        const bool room = p < 0 || p + decimals >= n || s <= p || s != e;
        return room && InPlaceDigitAfterMinus(m, s, e);
    }
    return false;
}

bool CInPlaceEdit::WholeCharAccepted(const QString& text, int s, int e, UINT ch, bool allowNegative)
{
    if (IsClipboardOrBackspace(ch)) return true;
    const qsizetype m = text.indexOf(u'-');
    if (ch == '-') return InPlaceMinusAccepted(m, s, e, allowNegative);
    if (ch >= '0' && ch <= '9') return InPlaceDigitAfterMinus(m, s, e);
    return false;
}

void CInPlaceEdit::SendEndNotify(CWnd& editor, int row, int col, const QString& text, UINT lastKey)
{
    CWnd* owner = editor.GetOwner();
    if (!owner) return;
    GV_DISPINFO info;
    info.hdr.hwndFrom = editor.GetSafeHwnd();
    info.hdr.idFrom = quintptr(editor.GetDlgCtrlID());
    info.hdr.code = GVN_ENDLABELEDIT;
    info.item.row = row;
    info.item.col = col;
    info.item.mask = GVIF_TEXT | GVIF_PARAM;
    info.item.strText = text;
    info.item.lParam = LPARAM(lastKey);
    // The record lives on this stack frame, which works because SendMessage returns only after the
    // owner has handled it. The owner may destroy the editor meanwhile, so nothing here uses it
    // afterwards.
    owner->SendMessage(WM_NOTIFY, WPARAM(editor.GetDlgCtrlID()), LPARAM(&info));
}

bool CInPlaceEdit::TakeEditorKeys(CWnd& editor, MSG* pMsg)
{
    if (pMsg->hwnd != editor.GetSafeHwnd()) return false;
    if (pMsg->message == WM_SYSCHAR) return true;
    const UINT key = UINT(pMsg->wParam);
    const bool ending = key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
    const bool keyMsg = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR;
    if (!keyMsg || !ending) return false;
    // The key-down may end the edit and delete the editor, so its handle is kept and looked up
    // again before the character is sent. The same wParam serves both messages, because Tab,
    // Return and Escape have equal key and character codes.
    const HWND self = editor.GetSafeHwnd();
    editor.SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    // Taken here, the key-down makes its character here too.
    if (pMsg->message == WM_KEYDOWN && !Keys::IsKeyDown(VK_CONTROL) && CWnd::FromHandle(self) == &editor)
        editor.SendMessage(WM_CHAR, pMsg->wParam, pMsg->lParam);
    return true;
}

bool CInPlaceEdit::PreTranslateMessage(MSG* pMsg)
{
    return TakeEditorKeys(*this, pMsg) || CJuxEdit::PreTranslateMessage(pMsg);
}

bool CInPlaceEdit::GiveFocusBack(CWnd& editor)
{
    // Moving the focus can run OnKillFocus and FinishEdit, which may delete the editor; afterwards
    // only its address is compared.
    const HWND self = editor.GetSafeHwnd();
    if (CWnd* parent = editor.GetParent()) parent->SetFocus();
    return CWnd::FromHandle(self) == &editor;
}

void CInPlaceEdit::EndByKey(UINT key)
{
    // The key must be stored before the focus moves, because the FinishEdit that runs from
    // OnKillFocus already reports it.
    m_nLastKey = key;
    if (GiveFocusBack(*this)) FinishEdit();
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Until a key goes down in the editor itself, OnChar does not let an ending character end the
    // edit.
    m_bKeySeen = true;
    const bool paging = nChar == UINT(VK_PRIOR) || nChar == UINT(VK_NEXT) || (nChar >= UINT(VK_LEFT) && nChar <= UINT(VK_DOWN));
    if (paging && (m_bExitOnArrows || Keys::IsKeyDown(VK_CONTROL))) return EndByKey(nChar);
    CJuxEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == UINT(VK_TAB) || nChar == UINT(VK_RETURN) || nChar == UINT(VK_ESCAPE)) {
        if (m_bKeySeen) {
            // FinishEdit sends the window text, so the starting text has to be back before the
            // focus goes.
            if (nChar == UINT(VK_ESCAPE)) SetWindowText(m_sInitText);
            return EndByKey(nChar);
        }
    }
    if (!FilterChar(nChar)) return;
    CJuxEdit::OnChar(nChar, nRepCnt, nFlags);
    Grow();
}

// Whether the character goes on to the edit control (a quantity letter is applied here).
bool CInPlaceEdit::FilterChar(UINT nChar)
{
    int s = 0;
    int e = 0;
    if (m_nMode & ModeQty) {
        QString text = GetWindowText();
        bool changed = false;
        // False means the character is no quantity shortcut and goes on to the edit control; true
        // means it was used up here, whether or not the text changed.
        if (!CJuxEdit::QtyShortcut(QChar(char16_t(nChar)), text, changed)) return true;
        if (changed) {
            SetWindowText(text);
            SetSel(0, -1);
            ScrollCaret();
        }
        // OnChar returns before its own Grow when the character is refused, so the new text is
        // measured here.
        Grow();
        return false;
    }
    if (m_nMode & ModeDecimal) {
        GetSel(s, e);
        return DecimalCharAccepted(GetWindowText(), s, e, nChar, m_nDecimals, m_bAllowNegative);
    }
    if (m_nMode & ModeWhole) {
        GetSel(s, e);
        return WholeCharAccepted(GetWindowText(), s, e, nChar, m_bAllowNegative);
    }
    return true;
}

void CInPlaceEdit::Grow()
{
    const QFontMetrics fm(GetFont());
    // The two spaces leave some room behind the last character.
    const int width = fm.horizontalAdvance(GetWindowText() + QStringLiteral("  "));
    if (width <= m_Rect.width()) return;
    int right = m_Rect.left() + width;
    // The editor widens only to the right and stops at the parent's client edge: with left 10, a
    // text width of 80 and an edge at 85, right becomes 85 instead of 90.
    if (CWnd* parent = GetParent()) right = std::min(right, parent->GetClientRect().right());
    if (right <= m_Rect.right()) return;
    m_Rect.setRight(right);
    MoveWindow(m_Rect);
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    CJuxEdit::OnKillFocus(pNewWnd);
    FinishEdit();
}

void CInPlaceEdit::FinishEdit()
{
    // The notification can take the focus away and so call this again; the second call must
    // neither notify nor close.
    if (g_inPlaceFinishing) return;
    g_inPlaceFinishing = true;
    const HWND self = GetSafeHwnd();
    SendEndNotify(*this, m_nRow, m_nCol, GetWindowText(), m_nLastKey);
    // The owner may have destroyed the editor while handling the notification, so the handle is
    // checked before the close.
    if (CWnd::FromHandle(self) == this && IsCreated()) SendMessage(WM_CLOSE);
    // The flag is no member, so it can be reset even though the close may have deleted this
    // object.
    g_inPlaceFinishing = false;
}
