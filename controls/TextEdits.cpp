/*
 * Filters and converts typed characters in two stages. PreTranslateMessage sees a WM_CHAR before
 * it is dispatched and can rewrite or swallow it; OnChar then gets the result, and Default() lets
 * the edit insert it. Posting to the parent comes after Default(), so a character the edit turns
 * down is not passed on.
 */
#include "controls/TextEdits.h"

#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

namespace {

bool TextEditsIsOwnChar(const MSG* pMsg, HWND edit)
{
    return pMsg->hwnd == edit && pMsg->message == WM_CHAR;
}

bool TextEditsAsciiLetter(WPARAM c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Letters, digits, the clipboard keys and Backspace; Return and '_' too for accounts.
bool TextEditsNameChar(WPARAM c, bool account)
{
    if (TextEditsAsciiLetter(c) || (c >= '0' && c <= '9') || CJuxEdit::IsClipboardOrBackspace(UINT(c))) return true;
    switch (c) {
    case 13:
    case '_': return account;
    default: return false;
    }
}

} // namespace

bool SwapTypedCase(MSG* pMsg, HWND edit)
{
    if (!TextEditsIsOwnChar(pMsg, edit) || !TextEditsAsciiLetter(pMsg->wParam)) return false;
    if (Keys::IsKeyToggled(VK_CAPITAL)) return false;
    // Bit 0x20 is the only difference between the ASCII cases: 'a' (0x61) becomes 'A' (0x41), and
    // a shifted 'A' becomes 'a'.
    pMsg->wParam ^= 0x20;
    return true;
}

// --- CSymbolEdit ---------------------------------------------------------------------------------

bool CSymbolEdit::PreTranslateMessage(MSG* pMsg)
{
    SwapTypedCase(pMsg, GetSafeHwnd());
    return CJuxEdit::PreTranslateMessage(pMsg);
}

void CSymbolEdit::OnChar(UINT nChar, UINT, UINT)
{
    int s = 0, e = 0;
    GetSel(s, e);
    // A selection that starts at 0 counts as the start too, so typing over the fully selected text
    // follows the same rule.
    if (s == 0 && ((nChar >= 'a' && nChar <= 'z') || nChar == ':' || nChar == ' ')) return;
    Default();
    if (m_bForwardChars) PostToParent(WM_CHAR, nChar, 0);
}

void CSymbolEdit::OnSetFocus(CWnd*)
{
    Default();
    // Posted, so the selection is set after the focus message is done; 1 to 99 leaves out the
    // first character.
    if (m_bSelectAfterFirst)
        PostMessage(EM_SETSEL, 1, 99);
    else
        PostMessage(EM_SETSEL, 0, -1);
}

void CSymbolEdit::OnLButtonDown(UINT nFlags, QPoint point)
{
    Default();
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    CWnd* grand = parent && !parent->IsTopLevel() ? parent->GetParent() : nullptr;
    if (!grand) return;
    // The point is relative to this edit and must be converted to the grandparent's client area
    // before it is sent on.
    const QPoint p = grand->ScreenToClient(ClientToScreen(point));
    grand->PostMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(unsigned(p.x()), unsigned(p.y())));
}

// --- CFilterEdit ---------------------------------------------------------------------------------

bool CFilterEdit::PreTranslateMessage(MSG* pMsg)
{
    if (m_bSwapCase) SwapTypedCase(pMsg, GetSafeHwnd());
    return CJuxEdit::PreTranslateMessage(pMsg);
}

void CFilterEdit::OnChar(UINT nChar, UINT, UINT)
{
    const QString text = GetWindowText();
    const qsizetype w = text.indexOf(u'*');
    const qsizetype n = text.size();
    int s = 0, e = 0;
    GetSel(s, e);
    // Keeps '*' last. In "AB" a '*' is taken at position 2 but not at 1. In "AB*" (w = 2) a letter
    // is taken up to position 2, giving "ABC*", and refused at 3; a second '*' is taken only when
    // the selection covers the first, as with "B*" selected (s = 1, e = 3).
    bool take;
    if (w < 0)
        take = nChar != '*' || s >= n;
    else if (nChar == '*')
        take = s <= w && w < e;
    else
        take = nChar == 8 || s <= w;
    if (take) Default();
}

// --- CNameEdit (CAcctEdit, CTraderEdit), CUpperEdit -------------------------------------------------------------

bool CNameEdit::PreTranslateMessage(MSG* pMsg)
{
    if (TextEditsIsOwnChar(pMsg, GetSafeHwnd()) && !TextEditsNameChar(pMsg->wParam, m_account)) return true;
    return CJuxEdit::PreTranslateMessage(pMsg);
}

void CNameEdit::OnChar(UINT nChar, UINT, UINT)
{
    Default();
    if (m_bForwardChars) PostToParent(WM_CHAR, nChar, 0);
}

void CAcctEdit::OnSetFocus(CWnd*)
{
    Default();
    PostMessage(EM_SETSEL, 0, -1);
}

bool CUpperEdit::PreTranslateMessage(MSG* pMsg)
{
    // Unlike SwapTypedCase this ignores Caps Lock and leaves capitals alone.
    if (TextEditsIsOwnChar(pMsg, GetSafeHwnd()) && pMsg->wParam >= 'a' && pMsg->wParam <= 'z') pMsg->wParam -= 0x20;
    return CJuxEdit::PreTranslateMessage(pMsg);
}

void CUpperEdit::OnChar(UINT nChar, UINT, UINT)
{
    Default();
    PostToParent(WM_CHAR, nChar, 0);
}

void CUpperEdit::OnSetFocus(CWnd*)
{
    Default();
    PostMessage(EM_SETSEL, 0, -1);
}
