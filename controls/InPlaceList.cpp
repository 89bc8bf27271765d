/*
 * Runs a drop-down editor over a grid cell, with an edit field that filters keys by the mode of
 * its list. Keys reach CComboEdit first, which steps prices, applies quantity letters, or hands
 * price letters and ending keys to CInPlaceList. In a list-only style there is no edit field, and
 * the box handles the keys itself. A released ending key, a choice or a loss of focus leads to
 * FinishEdit, which notifies the grid once and posts the close. Because several of these paths can
 * run for one ending, the finished flag decides which one counts.
 */
#include "controls/InPlaceList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>
#include <optional>

#include "controls/BaseCombo.h"
#include "controls/InPlaceEdit.h"
#include "controls/PriceEdit.h"
#include "platform/KeyState.h"
#include "platform/MessageIds.h"
#include "platform/ResTemplates.h"
#include "platform/VirtualKeys.h"

namespace {
bool InPlaceListCovers(qsizetype at, int s, int e)
{
    // The end is exclusive, so a bare caret (s equal to e) covers nothing, and neither does a
    // missing sign at -1.
    return s <= at && at < e;
}

bool InPlaceListPaging(UINT nChar)
{
    return nChar == UINT(VK_PRIOR) || nChar == UINT(VK_NEXT) || (nChar >= UINT(VK_LEFT) && nChar <= UINT(VK_DOWN));
}

bool InPlaceListEnding(UINT nChar)
{
    return nChar == UINT(VK_TAB) || nChar == UINT(VK_RETURN) || nChar == UINT(VK_ESCAPE);
}

constexpr double kInPlaceListMinPrice = 0.01;
} // namespace

// ---------------------------------------------------------------- the edit field

CInPlaceList* CComboEdit::List() const
{
    // Null under any other parent; the key handlers then behave as a plain edit.
    return dynamic_cast<CInPlaceList*>(GetParent());
}

bool CComboEdit::IsPriceWordLetter(UINT ch)
{
    // This set is wider than the word table in CInPlaceList::OnChar: E, O, S, T and W are handed
    // over too, but match no word there and choose nothing.
    switch (QChar(char16_t(ch)).toUpper().unicode()) {
    case 'A':
    case 'B':
    case 'C':
    case 'E':
    case 'L':
    case 'M':
    case 'O':
    case 'P':
    case 'S':
    case 'T':
    case 'W': return true;
    default: return false;
    }
}

bool CComboEdit::PriceCharAccepted(const QString& text, int s, int e, UINT ch, bool allowNegative)
{
    switch (ch) {
    case 3:
    case 8:
    case 9:
    case 13:
    case 22:
    case 24:
    case 27: return true;
    default: break;
    }
    const qsizetype p = text.indexOf(u'.');
    const qsizetype m = text.indexOf(u'-');
    const qsizetype sp = text.indexOf(u' ');
    const qsizetype sl = text.indexOf(u'/');
    const qsizetype n = text.size();
    // True when the sign is absent or the selection replaces it, so the new character cannot end
    // up beside it.
    const auto clear = [s, e](qsizetype at) { return at < 0 || InPlaceListCovers(at, s, e); };
    // In "1/128" the slash is at 1 and 1 + 3 < 5, so a digit behind it is refused; "1/12" takes
    // one more (1 + 3 >= 4). A selection lifts the limit, because the digit replaces something.
    if (ch >= '0' && ch <= '9') {
        // A fraction's denominator holds at most three digits.
        const bool full = (p >= 0 && p + 99 < n && s > p) || (sl >= 0 && sl + 3 < n && s > sl);
        return !full || s != e;
    }
    switch (ch) {
    // A space parts the whole number from the fraction, as in "1 1/2", so it needs something
    // before it and cannot join a decimal point.
    case ' ': return s > 0 && clear(sp) && clear(p);
    case '/': return s > 0 && clear(sl) && clear(p);
    case '.': return ((p < 0 && s + 99 >= n) || (p >= 0 && InPlaceListCovers(p, s, e))) && clear(sp) && clear(sl);
    // Before a fraction the minus must replace the separators as well: in "1 1/2" the slash is at
    // 3, so the selection has to run from 0 to at least 4.
    case '-': return allowNegative && s == 0 && (m < 0 || e > 0) && (sp < 0 || e > sp) && (sl < 0 || e > sl);
    default: return false;
    }
}

bool CComboEdit::PreTranslateMessage(MSG* pMsg)
{
    return CInPlaceEdit::TakeEditorKeys(*this, pMsg) || CJuxEdit::PreTranslateMessage(pMsg);
}

void CComboEdit::StepPrice(int direction, bool vertical, bool shift)
{
    SetFocus();
    QString text = GetWindowText().trimmed();
    const double step = vertical ? (shift ? m_dShiftStep : m_dStep) : (shift ? m_dShiftSideStep : m_dSideStep);
    // An offset price is stepped even when the field is not editable, and without the lower limit
    // that plain prices get.
    if (!text.isEmpty() && text[0] == u'(') {
        CPriceEdit::StepPriceText(text, direction, step, false, std::nullopt);
        SetWindowText(text);
        return;
    }
    if (!m_bEditable) return;
    CPriceEdit::StepPriceText(text, direction, step, true,
                              m_bAllowNegative ? std::nullopt : std::optional<double>(kInPlaceListMinPrice));
    SetWindowText(text);
    // The stepped price stays selected, so the next typed character replaces it.
    SetSel(0, -1);
    ScrollCaret();
}

// The price keys: true when the key was used (or swallowed).
bool CComboEdit::PriceKey(UINT nChar)
{
    const bool shift = Keys::IsKeyDown(VK_SHIFT);
    switch (nChar) {
    case VK_UP:
    case VK_DOWN: {
        const int direction = nChar == UINT(VK_UP) ? 1 : -1;
        // Up and Down are used up even when Shift is held and no Shift step is set, so they never
        // reach the base edit in price mode.
        if (!shift)
            StepPrice(direction, true, false);
        else if (m_dShiftStep > 0)
            StepPrice(direction, true, true);
        return true;
    }
    case VK_RIGHT:
    case VK_LEFT: {
        const int direction = nChar == UINT(VK_RIGHT) ? 1 : -1;
        // Without a sideways step, Left and Right stay ordinary caret keys, unless the field is
        // not editable, where the last line swallows them.
        if ((shift ? m_dShiftSideStep : m_dSideStep) <= 0) break;
        StepPrice(direction, false, shift);
        return true;
    }
    default: break;
    }
    return !m_bEditable;
}

void CComboEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CInPlaceList* list = List();
    // With an edit field the key-down never sets this flag in the list's own handler, and without
    // it the key-up would not end the edit.
    if (list) list->SetKeySeen();
    // Price mode is handled first, so an arrow steps the price even with Ctrl held.
    if (list && (list->GetMode() & CInPlaceList::ModePrice)) {
        if (!PriceKey(nChar)) CJuxEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (list && InPlaceListPaging(nChar) && Keys::IsKeyDown(VK_CONTROL) && GetDlgCtrlID() == CComboBox::EditFieldId) {
        list->SendMessage(WM_KEYDOWN, WPARAM(nChar), MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    CJuxEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CComboEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The list ends the edit on the key-up, not on the character as the one-line editor does, so
    // the release is passed to it.
    if (CInPlaceList* list = List(); list && InPlaceListEnding(nChar)) {
        list->SendMessage(WM_KEYUP, WPARAM(nChar), MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    CJuxEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CComboEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CInPlaceList* list = List();
    if (!list) return CJuxEdit::OnChar(nChar, nRepCnt, nFlags);
    const int mode = list->GetMode();
    if (mode & CInPlaceList::ModeQty) {
        // Digits and the clipboard and Backspace codes go straight to the edit; of the rest, only
        // a shortcut that changes the text has an effect.
        if (nChar == 3 || nChar == 8 || nChar == 22 || nChar == 24 || (nChar >= '0' && nChar <= '9'))
            return CJuxEdit::OnChar(nChar, nRepCnt, nFlags);
        QString text = GetWindowText();
        bool changed = false;
        if (CJuxEdit::QtyShortcut(QChar(char16_t(nChar)), text, changed) && changed) {
            SetWindowText(text);
            SetSel(0, -1);
            ScrollCaret();
        }
        return;
    }
    if (!(mode & CInPlaceList::ModePrice)) return CJuxEdit::OnChar(nChar, nRepCnt, nFlags);
    // A field that is not editable drops letters too, so typing in it cannot choose a price word.
    if (!m_bEditable) return;
    // The filter below gets this text with the new selection. For "(Bid) + .05" the selection is
    // 0..11, so its spaces and point count as replaced and a '.' is accepted.
    const QString text = GetWindowText();
    // A price word or an offset price is replaced by what is typed now.
    if (!text.isEmpty() && (text[0].isLetter() || text[0] == u'(')) {
        SetSel(0, -1);
        ScrollCaret();
    }
    if (IsPriceWordLetter(nChar)) {
        list->SendMessage(WM_CHAR, WPARAM(nChar), MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    int s = 0;
    int e = 0;
    GetSel(s, e);
    if (PriceCharAccepted(text, s, e, nChar, m_bAllowNegative)) CJuxEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CComboEdit::OnKillFocus(CWnd* pNewWnd)
{
    CJuxEdit::OnKillFocus(pNewWnd);
    CInPlaceList* list = List();
    // Focus moving to the box or its open list is still inside the editor and must not end it.
    if (list && !list->HasFocusInside()) list->FinishEdit();
}

// ---------------------------------------------------------------- the list

CInPlaceList::CInPlaceList(CWnd* pParent, const QRect& rect, quint32 style, UINT nID, int nRow, int nCol,
                           COLORREF crFore, COLORREF crBack, const QStringList& items, const QString& initText,
                           UINT nFirstChar, int mode)
    : m_sInitText(initText), m_nRow(nRow), m_nCol(nCol), m_nMode(mode)
{
    SetAutoDelete(true);
    // The closed box stays over the cell; the open list shows DropLines lines.
    if (!Create(QString(), style | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_AUTOHSCROLL, rect, pParent,
                int(nID)))
        return;
    QComboBox* box = GetComboBox();
    box->setMaxVisibleItems(m_nNumLines);
    for (const QString& item : items)
        AddString(item);
    SetFont(pParent->GetFont());
    MoveWindow(rect);
    // The width is measured from the choices in the box's font, so this comes after both are set.
    ApplyDropWidth();
    const bool editable = !IsListStyle();
    // The field must be attached before the starting text is chosen and before its font and
    // selection are set.
    if (editable) SetEditWnd(&m_edit);
    ChooseText(initText);
    SetFocus();
    if (editable) {
        m_edit.SetFont(pParent->GetFont());
        m_edit.SetSel(0, -1);
        m_edit.ScrollCaret();
        // The character goes to the list, not the field, so in price mode an opening 'B' chooses
        // the bid word. Caret keys, Tab and Space only leave the text selected.
        if (!InPlaceListPaging(nFirstChar) && nFirstChar != UINT(VK_TAB) && nFirstChar != UINT(VK_SPACE))
            SendMessage(WM_CHAR, WPARAM(nFirstChar), 0);
    }
    // Opening comes last because OnChar ignores price letters while the list is down.
    ShowDropDown(true);
}

CInPlaceList::~CInPlaceList()
{
    // The box owns the edit field's widget: it goes first.
    if (IsCreated()) DestroyWindow();
}

bool CInPlaceList::IsListStyle() const
{
    // The two low style bits hold the box kind; the list-only kind is 3 and sets both, so testing
    // a single bit would not tell it from the others.
    return (GetStyle() & 0x3) == CBS_DROPDOWNLIST;
}

CComboEdit* CInPlaceList::GetEditField()
{
    return !IsListStyle() && m_edit.IsCreated() ? &m_edit : nullptr;
}

// The starting text as a choice (the exact one first, else the first it begins), else as the text.
void CInPlaceList::ChooseText(const QString& text)
{
    // An empty text skips both searches, so it cannot match a choice by its beginning.
    int at = text.isEmpty() ? CB_ERR : FindStringExact(-1, text);
    if (at == CB_ERR && !text.isEmpty()) at = FindString(-1, text);
    if (at != CB_ERR) {
        SetCurSel(at);
        return;
    }
    // The choice is cleared before the text is set, so that clearing cannot take the text away
    // again. A list-only box is left with no choice.
    SetCurSel(-1);
    if (!IsListStyle()) SetWindowText(text);
}

int CInPlaceList::ComputeDropWidth() const
{
    QComboBox* box = GetComboBox();
    if (!box) return 0;
    const QFontMetrics fm(box->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(box->itemText(i)));
    const int scroll = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
    // A widest choice of 90 with a scroll bar of 17 and a "0" of 7 gives 114; a widest of 190
    // would give 214 and is cut to 200.
    return std::min(widest + scroll + fm.horizontalAdvance(QStringLiteral("0")), MaxDropWidth);
}

void CInPlaceList::ApplyDropWidth()
{
    if (QComboBox* box = GetComboBox(); box && box->view()) box->view()->setMinimumWidth(ComputeDropWidth());
}

bool CInPlaceList::HasFocusInside() const
{
    // An open popup counts as inside, whichever widget holds the focus, so that opening the list
    // does not end the edit.
    if (GetDroppedState() || QApplication::activePopupWidget()) return true;
    QComboBox* box = GetComboBox();
    QWidget* fw = QApplication::focusWidget();
    return box && fw && (fw == box || box->isAncestorOf(fw));
}

void CInPlaceList::EndByKey(UINT key)
{
    m_nLastKey = key;
    // The close is only posted, so the list usually still exists here even if losing the focus has
    // already finished it; FinishEdit then returns at once.
    if (CInPlaceEdit::GiveFocusBack(*this)) FinishEdit();
}

void CInPlaceList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // With an edit field the keys are handled there, and what arrives here is dropped.
    if (!IsListStyle()) return;
    m_bKeySeen = true;
    if (InPlaceListPaging(nChar) && (m_bExitOnArrows || Keys::IsKeyDown(VK_CONTROL))) return EndByKey(nChar);
    CComboBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceList::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The release of the key that opened the list can arrive here without a key-down before it,
    // and must not end the edit.
    if (m_bKeySeen && InPlaceListEnding(nChar)) {
        if (nChar == UINT(VK_ESCAPE)) ChooseText(m_sInitText);
        return EndByKey(nChar);
    }
    CComboBox::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CInPlaceList::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!(m_nMode & ModePrice)) return CComboBox::OnChar(nChar, nRepCnt, nFlags);
    if (GetDroppedState()) return;
    static constexpr CBaseCombo::LetterKey kWords[] = {{'A', ComboWords::Ask}, {'B', ComboWords::Bid},
                                                       {'C', ComboWords::MktClo}, {'L', ComboWords::Last},
                                                       {'M', ComboWords::Mkt}, {'P', ComboWords::Peg}};
    const QChar letter = QChar(char16_t(nChar)).toUpper();
    for (const auto& k : kWords) {
        if (letter == QLatin1Char(k.letter)) {
            SelectString(-1, ComboWordText(k.word));
            return;
        }
    }
}

void CInPlaceList::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    // With an edit field, the field's own OnKillFocus ends the edit instead.
    if (IsListStyle() && !HasFocusInside()) FinishEdit();
}

bool CInPlaceList::PreTranslateMessage(MSG* pMsg)
{
    return CInPlaceEdit::TakeEditorKeys(*this, pMsg) || CComboBox::PreTranslateMessage(pMsg);
}

bool CInPlaceList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        switch (HIWORD(quintptr(wParam))) {
        // Measured again at each opening, so the width follows the current choices and font.
        case CBN_DROPDOWN: ApplyDropWidth(); return true;
        case CBN_SELENDOK: {
            const int sel = GetCurSel();
            // FinishEdit reports the window text, so the chosen line has to be in the field before
            // the focus moves.
            if (sel != CB_ERR && !IsListStyle()) m_edit.SetWindowText(GetLBText(sel));
            const HWND self = GetSafeHwnd();
            if (CWnd* parent = GetParent()) parent->SetFocus();
            if (CWnd::FromHandle(self) == this) FinishEdit(); // the parent may have had the focus
            return true;
        }
        default: break;
        }
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CInPlaceList::FinishEdit()
{
    // This flag is never reset: one list sends one end notification, however many of the ending
    // paths run.
    if (m_bFinished) return;
    m_bFinished = true;
    // Without a window there is no text to read, so the starting text is reported.
    const QString text = IsCreated() ? GetWindowText() : m_sInitText;
    CInPlaceEdit::SendEndNotify(*this, m_nRow, m_nCol, text, m_nLastKey);
    // Posted rather than sent, so the key, focus or choice handler that led here can return before
    // the window closes.
    PostMessage(WM_CLOSE);
}
