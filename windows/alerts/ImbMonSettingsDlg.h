#pragma once
// CImbMonSettingsDlg: the Imbalance Monitor's settings: which columns show, the eight colours,
// the grid lines, the minimum current imbalance, the double-click action and the font. OK (a
// quantity above zero and an action chosen) leaves the choices in the members.
#include <QFont>
#include <array>
#include <functional>

#include "controls/PageUtil.h"
#include "platform/ColorRef.h"
#include "platformgui/Dialog.h"

class CImbMonSettingsDlg : public CDialog {
public:
    static constexpr int ColumnCount = 8;
    explicit CImbMonSettingsDlg(CWnd* parent);

    void OnFont();
    static QString FontText(const QFont& font);

    std::array<COLORREF, 8> m_colours{};         // the view's order
    std::array<QString, ColumnCount> m_headings; // in display order
    std::array<bool, ColumnCount> m_shown{};
    bool m_gridLines = true;
    int m_minQty = 1;
    int m_doubleClkAct = 0;
    QFont m_font;
    bool m_fontChosen = false;
    static std::function<bool(const QFont& from, QFont& chosen)> s_fontDialog;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    PageUtil::CPlacedControls m_placed;
};
