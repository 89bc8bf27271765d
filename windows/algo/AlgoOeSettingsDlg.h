#pragma once
// CAlgoOeSettingsDlg: "Algo Order Entry Settings", the defaults a window's new orders start with:
// broker, strategy, quantity, price, account and time in force, and the quote bar's columns shown.
// The caller sets the values, runs the dialog and reads them back after OK; the dialog stores
// nothing.
#include <QString>
#include <array>

#include "controls/PageUtil.h"
#include "controls/QtyEdit.h"
#include "controls/QuoteDlgBar.h"
#include "platformgui/Dialog.h"
#include "platformgui/UpDown.h"

class CCheckListBox;

class CAlgoOeSettingsDlg : public CDialog {
public:
    explicit CAlgoOeSettingsDlg(CWnd* owner);

    QString m_dest, m_strategy, m_price, m_account, m_tif;
    qint32 m_qty = 0;
    // In: the quote bar's column widths (a column above 0 wide starts checked); out after OK:
    // 1 for each column checked.
    std::array<int, CQuoteDlgBar::ColumnCount> m_widths{};
    std::array<int, CQuoteDlgBar::ColumnCount> m_columns{};

    bool OnInitDialog() override;
    void OnOK() override;
    // The strategies of the broker shown, the strategy shown before kept when listed.
    void FillStrategies();
    CCheckListBox* Columns() const;

private:
    PageUtil::CPlacedControls m_placed;
    CQtyEdit m_qtyEdit;
    CSpinButtonCtrl m_qtySpin;
};
