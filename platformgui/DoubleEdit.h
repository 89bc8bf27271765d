#pragma once
// CDoubleEdit: a decimal edit. It takes only a number with at most the set decimals (and a
// minus sign when allowed), shows a value with at most those decimals (trailing zeros cut), and
// steps the number by the step with the up and down keys (no step: the keys do nothing).
#include "platformgui/Edit.h"

class CDoubleEdit : public CEdit {
public:
    CDoubleEdit() = default;

    void SetDecimals(int decimals);
    void SetStep(double step) { m_step = step; }
    void SetAllowNegative(bool allow);
    // The text as a number; false when it is none.
    bool GetValue(double& value) const;
    void SetValue(double value);
    // Steps the number up (+1) or down (-1); a text that is no number stays.
    void Step(int direction);

protected:
    void OnWidgetCreated(const QString& text) override;

private:
    void ApplyValidator();
    int m_decimals = 2;
    double m_step = 0;
    bool m_allowNegative = false;
};
