#pragma once
// CPriceStepCombo: a price entry: an editable combo whose list offers the quote references and
// market prices, and whose up and down keys step a plain number by the step. Its text is read and
// set as a whole, as an edit's is; typing tells the parent CBN_EDITCHANGE, a choice CBN_SELCHANGE.
#include "platformgui/ComboBox.h"

class CPriceStepCombo : public CComboBox {
public:
    CPriceStepCombo() = default;

    // Made over a rectangle of the parent with the given child id.
    bool Create(const QRect& rect, CWnd* pParent, int nID);
    // The standard list: "(Last)", "(Bid)", "(Ask)", "MKT", "MKT CLO", "PEG", and with extended
    // "(YClo)", "(OpB)", "(OpA)".
    void FillStandard(bool extended);
    // Replaces the list by the given entries.
    void Fill(const QStringList& entries);
    void SetStep(double step) { m_step = step; }
    // Steps a plain number up (+1) or down (-1); a text that is not a number stays.
    void Step(int direction);

protected:
    void OnWidgetCreated(const QString& text) override;

private:
    double m_step = 0.01;
};
