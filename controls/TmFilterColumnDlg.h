#pragma once
// CTmFilterColumnDlg (dialog 216, "Add/Edit Filter - " and the column's title): edits the
// condition of one column of a list window's row filter: a condition on the value (number,
// date, time, yes/no, date and time, by the column's kind), a text (or a substring for a
// contains column), or a set of values offered by one of the value lists. The caller sets the
// column's kind, the value list, the title and a copy of the column's condition (or a fresh
// one); on IDOK m_filter is the edited condition. The trading monitor's filter, the order
// desk's order and staged-order filters and the imbalance monitor's filter run it.
#include <QString>
#include <QStringList>

#include "controls/EditCombos.h"
#include "controls/FilterDlgsIds.h"
#include "controls/JuxDateTimeCtrl.h"
#include "controls/TextEdits.h"
#include "core/trading/FilterItem.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/DoubleEdit.h"

class CTmFilterColumnDlg : public CDialog {
public:
    static constexpr UINT TemplateId = FilterDlgsIds::IDD_TM_FILTER_COLUMN;
    enum Controls {
        IdGroup = FilterDlgsIds::IdcFilterGroup,
        IdOperator = FilterDlgsIds::IdcFilterOperator,
        IdNumber = FilterDlgsIds::IdcFilterNumber,
        IdText = FilterDlgsIds::IdcFilterText,
        IdValues = FilterDlgsIds::IdcFilterValues,
        IdHint = FilterDlgsIds::IdcFilterHint,
        IdByValue = FilterDlgsIds::IdcFilterByValue,
        IdByText = FilterDlgsIds::IdcFilterByText,
        IdByList = FilterDlgsIds::IdcFilterByList,
        IdSelectAll = FilterDlgsIds::IdcFilterSelectAll,
        IdClearAll = FilterDlgsIds::IdcFilterClearAll,
        IdYesNo = FilterDlgsIds::IdcFilterYesNo,
        IdDate = FilterDlgsIds::IdcFilterDate,
        IdTime = FilterDlgsIds::IdcFilterTime,
        IdSecondRow = FilterDlgsIds::IdcFilterSecondRow,
    };
    // The value lists a caller may offer.
    enum ValueLists {
        ListAccounts = 1, ListGroups, ListDestinations, ListTifs, ListSides, ListSides2, ListStatuses,
        ListCommissions, ListLiquidity, ListBoGroups, ListStopTypes, ListInstruments, ListCodes
    };

    explicit CTmFilterColumnDlg(CWnd* pParent = nullptr);

    // Set by the caller: the column's condition kind (CFilterItem::Kinds), the value list, the
    // column's title; the condition, read back on IDOK.
    int m_nKind = 0;
    int m_nList = 0;
    QString m_strTitle;
    CFilterItem m_filter;

    // The entries of a value list, in order, each once; empty for an unknown number.
    static QStringList ListValues(int list);

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    CTmFilterColumnDlg(UINT templateId, CWnd* pParent);
    // Which way is checked and which ways are offered when the dialog opens.
    virtual void InitChoice();
    // The column's kind as ShowMode and OnOK take it.
    virtual int ColumnKind() const { return m_nKind; }
    // The value list to fill the check list with.
    virtual int ValueList() const { return m_nList; }
    // The text edit's content as the condition takes it.
    virtual QString TakeText() const;

    void ShowMode();
    void FillValueList();
    // Adds an entry unless the list has it already (ignoring case), checked when the
    // condition's set holds it; the new index or -1.
    int AddValue(const QString& value);
    void SetChoice(int checkedId, bool value, bool text, bool list);
    void Show(std::initializer_list<int> ids, bool show);
    void Refuse(UINT text, int focusId);
    int CheckedChoice() const;

    CCheckListBox m_values;
    CDoubleEdit m_number;
    CJuxCombo m_operator;
    CJuxCombo m_yesNo;
    CFilterEdit m_text;
    CJuxDateTimeCtrl m_date;
    CJuxDateTimeCtrl m_time;

private:
    void CheckAll(int check);
};
