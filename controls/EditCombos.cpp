/*
 * Handles the keys, wheel steps and recent entries of the order fields' combos. A typed character
 * first goes through completion, where the combo and key allow it, and is then reported, so the
 * parent hears of it after the text was completed. The price combo also turns its edit field's
 * change notice into one that carries the combo's own id.
 */
#include "controls/EditCombos.h"

#include <QComboBox>
#include <QLineEdit>
#include <iterator>

namespace {

// Moves the text to the top of the list and selects it, keeping the edit field's selection.
template <class TCombo> void EditCombosAddRecent(TCombo& combo, bool (*accepts)(QChar))
{
    const QString text = combo.GetWindowText();
    // The empty test comes first because accepts looks at the first character.
    if (text.isEmpty() || !accepts(text[0])) return;
    CEdit* edit = combo.GetEditWnd();
    int s = 0, e = 0;
    if (edit) edit->GetSel(s, e);
    // The old entry goes before the new one is inserted, so a text that was already listed moves
    // to the top instead of appearing twice.
    if (const int old = combo.FindStringExact(-1, text); old != CB_ERR) combo.DeleteString(old);
    combo.InsertString(0, text);
    combo.SetCurSel(0);
    if (edit) {
        edit->SetSel(s, e);
        edit->ScrollCaret();
    }
}

} // namespace

void CAcctCombo::OnChar(UINT nChar, UINT, UINT)
{
    // 8 is Backspace: completing after it could put back what the user has just deleted. The key
    // is still reported.
    if (nChar != 8) CompleteFromList();
    PostCharReport(nChar);
}

void CUpperCombo::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar != 8) CompleteFromList();
    PostCharReport(nChar);
}

void CSymbolCombo::OnChar(UINT nChar, UINT, UINT)
{
    // Enter (13) ends the typing, so it must not change the text by completion either.
    if (m_bAutoComplete && nChar != 8 && nChar != 13) CompleteFromList();
    PostCharReport(nChar);
}

void CSymbolCombo::AddRecentSymbol()
{
    // Only a to z are refused as first character, so a digit or a sign passes here, while the
    // trader list takes A to Z alone.
    EditCombosAddRecent(*this, [](QChar c) { return !(c >= u'a' && c <= u'z'); });
}

void CTraderCombo::OnChar(UINT nChar, UINT, UINT)
{
    if (m_bAutoComplete && nChar != 8 && nChar != 13) CompleteFromList();
    PostCharReport(nChar);
}

void CTraderCombo::AddRecentTrader()
{
    EditCombosAddRecent(*this, [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

bool CQtyCombo::OnMouseWheel(UINT, short zDelta, QPoint)
{
    // Only the sign of the delta counts: 120 and 240 both give a single step. A zero delta changes
    // nothing but is handled too.
    if (zDelta != 0) m_edit.Step(zDelta > 0 ? 1 : -1, 100, 100);
    return true;
}

void CPriceCombo::FillPriceList(bool withQuoteReferences)
{
    using namespace ComboWords;
    ResetContent();
    if (withQuoteReferences) FillWords({Last, Bid, Ask}, false);
    FillWords({Mkt, MktClo, Peg}, false);
    if (withQuoteReferences) FillWords({YClo, OpB, OpA}, false);
}

void CPriceCombo::OnChar(UINT nChar, UINT, UINT)
{
    using namespace ComboWords;
    static const LetterKey keys[] = {{'A', Ask},  {'B', Bid}, {'C', MktClo}, {'D', OpB}, {'H', High}, {'K', OpA},
                                     {'L', Last}, {'M', Mkt}, {'N', Open},   {'P', Peg}, {'Y', YClo}, {'Z', Low}};
    SelectByLetter(nChar, keys, int(std::size(keys)));
}

bool CPriceCombo::OnMouseWheel(UINT, short zDelta, QPoint)
{
    if (zDelta != 0) m_edit.Step(zDelta > 0 ? 1 : -1, true, false, true);
    return true;
}

void CPriceCombo::OnWidgetCreated(const QString& text)
{
    // The null slot below cuts every textEdited connection to the box, so the base goes first and
    // any that it makes is cut as well.
    CEditCombo<CPriceEdit>::OnWidgetCreated(text);
    // The parent hears EN_CHANGE with the combo's id instead of the box's edit notifications.
    if (QComboBox* box = GetComboBox(); box && box->lineEdit())
        QObject::disconnect(box->lineEdit(), &QLineEdit::textEdited, box, nullptr);
}

bool CPriceCombo::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The edit field's own notice stops here, even when a top-level combo has no parent to tell.
    if (message == WM_COMMAND && LOWORD(wParam) == unsigned(EditFieldId) && HIWORD(wParam) == EN_CHANGE) {
        if (CWnd* parent = IsTopLevel() ? nullptr : GetParent())
            parent->PostMessage(WM_COMMAND, MAKEWPARAM(unsigned(GetDlgCtrlID()), EN_CHANGE), LPARAM(GetSafeHwnd()));
        *pResult = 0;
        return true;
    }
    return CEditCombo<CPriceEdit>::OnWndMsg(message, wParam, lParam, pResult);
}
