#pragma once
// CTradeSumSettingsDlg ("Trade Summary Settings"): the shown columns of both panes, the colours,
// grid lines, decimals for totals, the same export file, the filter kept on reopening, the average
// price's decimals and the lists' font. The frame hands in its settings, the columns and the fonts
// and takes them back after OK.
#include <QFont>
#include <QString>
#include <array>

#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "windows/baskets/TradeSumFrame.h"
#include "windows/baskets/TradeSumViews.h"

class CTradeSumSettingsDlg : public CDialog {
public:
    explicit CTradeSumSettingsDlg(CWnd* parent = nullptr);

    CTradeSumFrame::CSettings m_settings;
    std::array<QString, CTradeSumView::ColumnCount> m_orderHeadings;
    std::array<bool, CTradeSumView::ColumnCount> m_orderShown{};
    std::array<QString, CTradeSumTotalView::ColumnCount> m_totalHeadings;
    std::array<bool, CTradeSumTotalView::ColumnCount> m_totalShown{};
    // The window's font, as handed in and as chosen; the program's list font for Restore Defaults.
    QFont m_font;
    QFont m_defaultFont;
    // Tests answer the font choice here (the initial font, the chosen one); null: the font dialog.
    static bool (*s_fontDialog)(const QFont& initial, QFont& chosen);
    static QString FontText(const QFont& font);

    CCheckListBox& OrderColumns() { return m_orderColumns; }
    CColourButton& ColourButton(int colour) { return m_colourButtons[size_t(colour)]; }

    bool OnInitDialog() override;
    void OnOK() override;
    void RestoreDefaults();

private:
    void Fill(const CTradeSumFrame::CSettings& settings);
    void ChooseFont();
    // Every item checked or cleared; the kept item stays checked.
    static void CheckAll(CCheckListBox& list, bool check, int kept);

    CCheckListBox m_orderColumns;
    CCheckListBox m_totalColumns;
    CComboBox m_avgDecimals;
    std::array<CColourButton, CTradeSumFrame::ColourCount> m_colourButtons;
};
