#pragma once
// The edit combos of the order fields: their edit field is one of the typed edits. The account,
// upper-case, symbol and trader combos complete typed text from their list and report every
// typed character to their parent; the quantity and price combos step their value with the
// mouse wheel; the price combo picks a price reference by letter and reports every change of its
// text as EN_CHANGE with its own id.
#include "controls/BaseCombo.h"
#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "controls/TextEdits.h"
#include "platformgui/DoubleEdit.h"

class CJuxCombo : public CEditCombo<CJuxEdit> {};

class CAcctCombo : public CEditCombo<CAcctEdit> {
protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

class CUpperCombo : public CEditCombo<CUpperEdit> {
protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

class CSymbolCombo : public CEditCombo<CSymbolEdit> {
public:
    CSymbolCombo() { m_edit.SetSelectAfterFirst(false); }
    void SetAutoComplete(bool on) { m_bAutoComplete = on; }
    bool GetAutoComplete() const { return m_bAutoComplete; }
    // Puts the text on top of the list (a text beginning with a small letter is refused).
    void AddRecentSymbol();

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    bool m_bAutoComplete = false;
};

class CTraderCombo : public CEditCombo<CTraderEdit> {
public:
    void SetAutoComplete(bool on) { m_bAutoComplete = on; }
    bool GetAutoComplete() const { return m_bAutoComplete; }
    // Puts the text on top of the list (only a text beginning with a capital).
    void AddRecentTrader();

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    bool m_bAutoComplete = false;
};

class CQtyCombo : public CEditCombo<CQtyEdit> {
protected:
    bool OnMouseWheel(UINT nFlags, short zDelta, QPoint point) override;
};

class CDoubleCombo : public CEditCombo<CDoubleEdit> {};

class CPriceCombo : public CEditCombo<CPriceEdit> {
public:
    // With quote references "(Last)", "(Bid)", "(Ask)"; always "MKT", "MKT CLO", "PEG"; with quote
    // references also "(YClo)", "(OpB)", "(OpA)".
    void FillPriceList(bool withQuoteReferences);

protected:
    void OnWidgetCreated(const QString& text) override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    bool OnMouseWheel(UINT nFlags, short zDelta, QPoint point) override;
};
