#pragma once
// The scanner window's "Scanner Settings" dialog (columns, filters, colours, double-click action,
// multiple symbols, font): the window fills it and takes its values back after OK. Its symbol list
// dialog is the shared one (controls/SymbolListDlg.h).
#include <QFont>
#include <array>
#include <functional>

#include "controls/PageUtil.h"
#include "platform/ColorRef.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"

class CScannerFrame;

class CScannerSettingsDlg : public CDialog {
public:
    CScannerSettingsDlg(CScannerFrame* frame, CWnd* parent);

    int m_colorMode = 0; // 0 background, 1 text
    bool m_gridLines = true;
    // By condition code 1 to 5 (52-week high, high, 52-week low, low, last size); 0 unused.
    std::array<bool, 6> m_filters{};
    int m_doubleClkAct = 0; // -1 when none is chosen
    // Background, text, grid lines, then one per condition code 1 to 5.
    std::array<COLORREF, 8> m_colours{};
    bool m_multiSym = false;
    bool m_hasFont = false;
    QFont m_font;
    // Per column as the window shows them left to right, filled on OK: ticked (shown).
    std::array<bool, 4> m_ticked{};

    // The font chooser ("Font..."); tests answer in its place.
    static std::function<bool(QFont& font, QWidget* parent)> s_chooseFont;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnFont();

    CScannerFrame* m_frame;
    CCheckListBox m_columns;
    PageUtil::CPlacedControls m_placed;
};
