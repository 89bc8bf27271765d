#pragma once
// CQtyEdit: a whole-number quantity. Digits and the clipboard keys are typed as usual; F and M
// write 500 and 1000, H and K multiply a quantity by 100 and 1000, each then moving the focus
// on; every other character is dropped. Up and Down step the quantity when arrow-key stepping
// is on. With grouping on the text shows the user's thousands separator.
#include "platformgui/Edit.h"

// Posted by a quantity edit to itself to regroup its text: wParam 1 selects it all afterwards,
// 0 keeps the selection.
constexpr UINT WM_QTY_REGROUP = EditFieldMsgs::QtyRegroup;

class CQtyEdit : public CJuxEdit {
public:
    explicit CQtyEdit(bool inCombo = false);

    void SetStep(int step) { m_nStep = step; } // -1: the step is the caller's delta
    int GetStep() const { return m_nStep; }
    void SetMax(int max) { m_nMax = max; }
    int GetMax() const { return m_nMax; }
    void SetMin(int min) { m_nMin = min; }
    int GetMin() const { return m_nMin; }
    void SetGroupThousands(bool group) { m_bGroupThousands = group; }
    bool GetGroupThousands() const { return m_bGroupThousands; }
    void SetArrowKeyStep(bool on) { m_bArrowKeyStep = on; }
    bool GetArrowKeyStep() const { return m_bArrowKeyStep; }

    // Adds the step (direction above 0) or subtracts it, within the minimum and maximum; delta
    // and fallback give the step when the step member is -1 (|delta|, else fallback).
    void Step(int direction, int delta, int fallback);

    // The whole number a text holds: separators removed, leading blanks and a sign allowed,
    // up to the first character that is no digit (0 without digits).
    static int ParseQty(const QString& text, QChar separator);
    // ParseQty of a text the trader typed or a grouped field shows: the user's thousands separator
    // removed, and ',' too where it is not the user's decimal separator ("1.500" under a decimal
    // comma is 1500, "1,5" there is 1).
    static int ParseUserQty(const QString& text);

protected:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;

private:
    void Regroup();

    int m_nStep = 100;
    int m_nMax = 2147483647;
    int m_nMin = 100;
    bool m_bGroupThousands = false;
    bool m_bArrowKeyStep = false;
    QString m_strThousands;
};
