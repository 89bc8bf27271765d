#pragma once
// The "Options Chain Settings" sheet's two pages: General (the columns of the underlying, call and
// put sides, the colours) and Miscellaneous (highlighting, shading, the double click and the
// chain's options). The chain view fills the values before the sheet is shown and takes them back
// after OK.
#include <QFont>
#include <QString>
#include <functional>

#include "controls/PageUtil.h"
#include "platformgui/Edit.h"
#include "platformgui/PropertyPage.h"
#include "windows/options/chain/OcSettings.h"

class CCheckListBox;

class COcGeneralPg : public CPropertyPage {
public:
    COcGeneralPg();
    COcSettings m_values; // the colours and grid lines shown and chosen
    // The columns in the grids' order (kind and width) in, the chosen ones out: an unchecked column
    // has width 0, a column switched on its width or 50.
    OcColumns::Layout m_l1, m_calls, m_puts;
    // The column titles by kind (the view's).
    std::function<QString(int kind, bool l1)> m_title;
    // The chain grid's font: shown in the sample, changed by "Font..." (m_fontChosen then).
    QFont m_font;
    bool m_fontChosen = false;
    void OnFont();

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    CCheckListBox* List(int index) const;
    void CheckAll(int index, bool check);
    PageUtil::CPlacedControls m_placed;
};

class COcMiscPg : public CPropertyPage {
public:
    COcMiscPg();
    COcSettings m_values;
    // The texts of Expanded and Strikes: "All" for a negative value, else the number.
    static QString CountText(int value);
    // -1 for "All", the number of any other text (0 for none).
    static int CountOf(const QString& text);

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    void OnSecondsSpin(int step);
    PageUtil::CPlacedControls m_placed;
    CEdit m_monthsField, m_strikesField; // the count boxes' fields, digits only
};
