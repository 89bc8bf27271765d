#pragma once
// CFunDataSettings: the Fundamental Data window's colours, grid lines, column headers and font.
#include <QFont>
#include <array>
#include <functional>

#include "controls/PageUtil.h"
#include "platformgui/Dialog.h"
#include "windows/news/FunDataView.h"

class CFunDataSettings : public CDialog {
public:
    CFunDataSettings(const CFunDataView& view, CWnd* parent);
    void TakeInto(CFunDataView& view) const;
    void ChooseFont();
    void RestoreDefaults();

    std::array<COLORREF, CFunDataView::ColourCount> m_colours;
    bool m_gridLines, m_showHeader;
    QFont m_font, m_defaultFont;
    static std::function<bool(const QFont& from, QFont& chosen)> s_fontDialog;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowColours();
    PageUtil::CPlacedControls m_placed;
};
