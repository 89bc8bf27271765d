#pragma once
// CFilterColSymDlg (dialog 297, "Add/Edit Filter - " and the column's name): the filter of a
// symbol-like column: a text pattern, or a list of values typed one by one. The opener sets
// the mode (1 number, 2 text, 3 list column), the column's name and a copy of the column's
// condition; on IDOK m_filter is the edited condition (its operator and number as they came).
// The position windows' row filters and the filters of the trading monitor, the order desk's
// lists and the imbalance monitor run it.
#include <QString>

#include "controls/FilterDlgsIds.h"
#include "controls/TextEdits.h"
#include "core/trading/FilterItem.h"
#include "platformgui/Button.h"
#include "platformgui/Dialog.h"

class CListBox;

class CFilterColSymDlg : public CDialog {
public:
    static constexpr UINT TemplateId = FilterDlgsIds::IDD_FILTER_COL_SYM;
    enum Controls {
        IdGroup = FilterDlgsIds::IdcFilterGroup,
        IdText = FilterDlgsIds::IdcFilterText,
        IdSymbols = FilterDlgsIds::IdcFilterSymbols,
        IdHint = FilterDlgsIds::IdcFilterHint,
        IdAdd = FilterDlgsIds::IdcFilterAdd,
        IdDelete = FilterDlgsIds::IdcFilterDelete,
        IdDeleteAll = FilterDlgsIds::IdcFilterDeleteAll,
        IdByValue = FilterDlgsIds::IdcFilterByValue,
        IdByText = FilterDlgsIds::IdcFilterByText,
        IdByList = FilterDlgsIds::IdcFilterByList,
    };
    enum Modes { ModeNumber = 1, ModeText = 2, ModeList = 3 };

    explicit CFilterColSymDlg(CWnd* pParent = nullptr);

    int m_nMode = ModeText;
    QString m_strColumn;
    CFilterItem m_filter;

    bool OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(MSG* pMsg) override;

private:
    CListBox* Symbols() const;
    bool ListChecked() const { return IsDlgButtonChecked(IdByList) == BST_CHECKED; }
    void ShowChoice();
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void Refuse(UINT text);

    CFilterEdit m_text;
};
