#pragma once
// CPriceEdit: a price. Digits, the user's decimal separator (within the decimals allowed) and a
// leading minus (when allowed) are typed; the letters of the price references and hot keys are
// posted to the parent as WM_CHAR; everything else is dropped. The arrow keys step the price by
// four step sizes (Up/Down, Left/Right, with and without Shift), also an offset price such as
// "(Bid) + .05"; every step posts EN_CHANGE to the parent.
#include <optional>

#include "platformgui/Edit.h"

class CPriceEdit : public CJuxEdit {
public:
    explicit CPriceEdit(bool inCombo = false);

    void SetMaxDecimals(int decimals) { m_nMaxDecimals = decimals; }
    int GetMaxDecimals() const { return m_nMaxDecimals; }
    void SetStep(double step) { m_dStep = step; }
    double GetStep() const { return m_dStep; }
    void SetSideStep(double step) { m_dSideStep = step; }
    double GetSideStep() const { return m_dSideStep; }
    void SetShiftStep(double step) { m_dShiftStep = step; }
    double GetShiftStep() const { return m_dShiftStep; }
    void SetShiftSideStep(double step) { m_dShiftSideStep = step; }
    double GetShiftSideStep() const { return m_dShiftSideStep; }
    void SetOptionFlag(bool on) { m_bOptionFlag = on; }
    bool GetOptionFlag() const { return m_bOptionFlag; }
    void SetEditable(bool editable) { m_bEditable = editable; }
    bool GetEditable() const { return m_bEditable; }
    void SetAllowNegative(bool allow) { m_bAllowNegative = allow; }
    bool GetAllowNegative() const { return m_bAllowNegative; }
    void SetArrowKeys(bool on) { m_bArrowKeys = on; }
    bool GetArrowKeys() const { return m_bArrowKeys; }
    void SetMinPrice(double price) { m_dMinPrice = price; }
    double GetMinPrice() const { return m_dMinPrice; }

    // Steps the price up (direction above 0) or down by the step that vertical and shift choose;
    // with focus the edit takes the focus first. Posts EN_CHANGE to the parent.
    void Step(int direction, bool vertical, bool shift, bool focus);

    // A price text stepped by step (direction above 0 up): an offset price "(Bid) + .05" moves its
    // offset without a limit; a plain price, when plainToo, is raised to minPrice when one is
    // given. False when the text stays (a plain price and not plainToo).
    static bool StepPriceText(QString& text, int direction, double step, bool plainToo, std::optional<double> minPrice);

    // The letters a price field passes on to its window.
    static bool IsHotKeyLetter(QChar c);

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;

private:
    bool SeparatorAllowed(const QString& text, qsizetype sep, qsizetype space, qsizetype slash, int s, int e) const;
    bool DigitAllowed(const QString& text, qsizetype sep, qsizetype minus, qsizetype slash, int s, int e) const;

    int m_nMaxDecimals = 99;
    double m_dStep = 0.01;
    double m_dSideStep = 0;
    double m_dShiftStep = 0;
    double m_dShiftSideStep = 0;
    bool m_bOptionFlag = false;
    bool m_bEditable = true;
    bool m_bAllowNegative = false;
    bool m_bArrowKeys = true;
    double m_dMinPrice = 0.01;
    QString m_strDecimal;
};
