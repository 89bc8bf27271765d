#pragma once
// CTradeSumSettingsDlg ("Trade Summary Settings"): the shown columns of both panes, grid lines,
// decimals for totals, the same export file, the filter kept on reopening and the average price's
// decimals. The frame hands in its settings and the columns and takes them back after OK.
#include <QString>
#include <array>

#include "platformgui/CheckListBox.h"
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

    CCheckListBox& OrderColumns() { return m_orderColumns; }
    CCheckListBox& TotalColumns() { return m_totalColumns; }

    bool OnInitDialog() override;
    void OnOK() override;
    void RestoreDefaults();

private:
    void Fill(const CTradeSumFrame::CSettings& settings);
    // Every item checked or cleared; the kept item stays checked.
    static void CheckAll(CCheckListBox& list, bool check, int kept);

    CCheckListBox m_orderColumns;
    CCheckListBox m_totalColumns;
    CComboBox m_avgDecimals;
};
