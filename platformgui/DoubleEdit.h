#pragma once
// CDoubleEdit: a decimal number. Typing takes digits, the user's decimal separator (a '.' typed goes in as it) within
// the decimals allowed and a leading minus when negatives are allowed; Up and Down (and owners, by Step) step the
// number by the step, never below 0 unless negatives are allowed. The settings pages also hold a validator of the same
// form on it.
#include "platformgui/Edit.h"

class CDoubleEdit : public CJuxEdit {
public:
    explicit CDoubleEdit(bool inCombo = false) : CJuxEdit(false, inCombo) {}

    void SetDecimals(int decimals);
    int GetDecimals() const { return m_decimals; }
    void SetStep(double step) { m_step = step; }
    double GetStep() const { return m_step; }
    void SetAllowNegative(bool allow);
    bool GetAllowNegative() const { return m_allowNegative; }
    // The text, trimmed, as a number (0 when it is none); shown and read in the user's separator
    // (UserNumber), a plain '.' read too.
    double GetValue() const;
    // The text as a number; false when it is none.
    bool GetValue(double& value) const;
    // Shows the value with exactly the decimals (the owner sets them first).
    void SetValue(double value);
    // Shows the value as a dialog's data exchange writes a double: 15 significant digits, no
    // trailing zeros, whatever the decimals.
    void SetExchangedValue(double value);
    // Steps the number up (direction above 0) or down by the step and selects the text.
    void Step(int direction);

protected:
    void OnWidgetCreated(const QString& text) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    void ApplyValidator();
    int m_decimals = 99;
    double m_step = 0.01;
    bool m_allowNegative = false;
};
