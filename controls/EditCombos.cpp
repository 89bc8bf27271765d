#include "controls/EditCombos.h"

#include <QComboBox>
#include <QLineEdit>
#include <iterator>

#include "controls/EditsIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace {

// Moves the text to the top of the list and selects it, keeping the edit field's selection.
template <class TCombo>
void EditCombosAddRecent(TCombo& combo, bool (*accepts)(QChar))
{
    const QString text = combo.GetWindowText();
    if (text.isEmpty() || !accepts(text[0])) return;
    CEdit* edit = combo.GetEditWnd();
    int s = 0, e = 0;
    if (edit) edit->GetSel(s, e);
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
    if (m_bAutoComplete && nChar != 8 && nChar != 13) CompleteFromList();
    PostCharReport(nChar);
}

void CSymbolCombo::AddRecentSymbol()
{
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
    if (zDelta != 0) m_edit.Step(zDelta > 0 ? 1 : -1, 100, 100);
    return true;
}

void CPriceCombo::FillPriceList(bool withQuoteReferences)
{
    ResetContent();
    if (withQuoteReferences)
        for (quint32 id : {IDS_WORD_LAST_PAREN, IDS_WORD_BID_PAREN, IDS_WORD_ASK_PAREN})
            AddString(LoadResString(id));
    for (quint32 id : {IDS_PRICE_MKT, IDS_PRICE_MKT_CLO, IDS_PRICE_PEG})
        AddString(LoadResString(id));
    if (withQuoteReferences)
        for (quint32 id : {IDS_WORD_YCLO_PAREN, IDS_WORD_OPB_PAREN, IDS_WORD_OPA_PAREN})
            AddString(LoadResString(id));
    SetCurSel(-1);
}

void CPriceCombo::OnChar(UINT nChar, UINT, UINT)
{
    static const LetterKey keys[] = {
        {'A', IDS_WORD_ASK_PAREN, nullptr},  {'B', IDS_WORD_BID_PAREN, nullptr},
        {'C', IDS_PRICE_MKT_CLO, nullptr},   {'D', IDS_WORD_OPB_PAREN, nullptr},
        {'H', EditsIds::IDS_WORD_HIGH_PAREN, nullptr}, {'K', IDS_WORD_OPA_PAREN, nullptr},
        {'L', IDS_WORD_LAST_PAREN, nullptr}, {'M', IDS_PRICE_MKT, nullptr},
        {'N', EditsIds::IDS_WORD_OPEN_PAREN, nullptr}, {'P', IDS_PRICE_PEG, nullptr},
        {'Y', IDS_WORD_YCLO_PAREN, nullptr}, {'Z', EditsIds::IDS_WORD_LOW_PAREN, nullptr}};
    SelectByLetter(nChar, keys, int(std::size(keys)));
}

bool CPriceCombo::OnMouseWheel(UINT, short zDelta, QPoint)
{
    if (zDelta != 0) m_edit.Step(zDelta > 0 ? 1 : -1, true, false, true);
    return true;
}

void CPriceCombo::OnWidgetCreated(const QString& text)
{
    CEditCombo<CPriceEdit>::OnWidgetCreated(text);
    // The parent hears EN_CHANGE with the combo's id instead of the box's edit notifications.
    if (QComboBox* box = GetComboBox(); box && box->lineEdit())
        QObject::disconnect(box->lineEdit(), &QLineEdit::textEdited, box, nullptr);
}

bool CPriceCombo::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && LOWORD(wParam) == unsigned(EditFieldId) && HIWORD(wParam) == EN_CHANGE) {
        if (CWnd* parent = IsTopLevel() ? nullptr : GetParent())
            parent->PostMessage(WM_COMMAND, MAKEWPARAM(unsigned(GetDlgCtrlID()), EN_CHANGE), LPARAM(GetSafeHwnd()));
        *pResult = 0;
        return true;
    }
    return CEditCombo<CPriceEdit>::OnWndMsg(message, wParam, lParam, pResult);
}
