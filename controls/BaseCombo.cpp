/*
 * Fills the order fields' combo boxes, picks entries by letter or prefix and reports choices to
 * the parent. Texts pass through ComboWordText, so filling, searching and decoding agree on the
 * language shown. Reports are posted, not sent, so the parent handles them after the current key
 * has been dealt with.
 */
#include "controls/BaseCombo.h"

#include "platform/Resources.h"
#include "platformgui/Edit.h"

QString ComboWordText(const ComboWord& word)
{
    if (word.id && IsResourceLibraryLoaded()) return LoadResString(word.id);
    return QString::fromLatin1(word.english);
}

QString ComboWordCode(const QString& text, std::initializer_list<ComboWord> words)
{
    // The first match wins, so when two words show the same text the earlier one gives the code.
    for (const ComboWord& w : words)
        if (text == ComboWordText(w)) return QString::fromLatin1(w.english);
    return text;
}

void CBaseCombo::FillWords(std::initializer_list<ComboWord> words, bool reset)
{
    if (reset) ResetContent();
    for (const ComboWord& w : words)
        AddString(ComboWordText(w));
    SetCurSel(-1);
}

void CBaseCombo::FocusNext()
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent) return;
    // With no other tab stop the search can come back to this combo, which then keeps the focus.
    if (CWnd* next = parent->GetNextDlgTabItem(this, false); next && next != this) next->SetFocus();
}

void CBaseCombo::PostSelectionReport()
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent) return;
    const unsigned id = unsigned(GetDlgCtrlID());
    parent->PostMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(GetSafeHwnd()));
    parent->PostMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), LPARAM(GetSafeHwnd()));
}

void CBaseCombo::PostCharReport(UINT nChar)
{
    if (CWnd* parent = IsTopLevel() ? nullptr : GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(nChar, WM_CHAR), LPARAM(GetSafeHwnd()));
}

bool CBaseCombo::SelectByPrefix(const QString& text)
{
    return !text.isEmpty() && SelectString(-1, text) != CB_ERR;
}

void CBaseCombo::SelectByLetter(UINT nChar, const LetterKey* keys, int count)
{
    if (GetDroppedState()) return;
    // The typed letter is upper-cased, so key tables must hold capitals: 's' finds the key 'S'.
    const QChar c = QChar(char16_t(nChar & 0xFFFF)).toUpper();
    for (int i = 0; i < count; ++i) {
        if (c != QLatin1Char(keys[i].letter)) continue;
        if (SelectByPrefix(ComboWordText(keys[i].word))) PostSelectionReport();
        // The first key with this letter ends the search, even when its entry is not in the list.
        return;
    }
}

void CBaseCombo::BindEdit(CJuxEdit& edit)
{
    if (!SetEditWnd(&edit)) return;
    if (m_nLeftMargin > 0 && m_nRightMargin > 0)
        edit.SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                         MAKELPARAM(unsigned(m_nLeftMargin), unsigned(m_nRightMargin)));
}

void CBaseCombo::CompleteFromList()
{
    const QString text = GetWindowText();
    const int i = text.isEmpty() ? CB_ERR : FindString(-1, text);
    if (i < 0) return;
    CEdit* edit = GetEditWnd();
    int s = 0, e = 0;
    // The caret is read before SetCurSel replaces the text. Typing "SE" with "SELL" listed gives s
    // = 2, so "LL" ends up selected and the next key overwrites it.
    if (edit) edit->GetSel(s, e);
    SetCurSel(i);
    if (edit) {
        edit->SetSel(s, 99);
        edit->ScrollCaret();
    }
}
