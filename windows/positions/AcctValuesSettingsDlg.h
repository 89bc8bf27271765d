#pragma once
// CAcctValuesSettingsDlg ("Account Values Settings"): which columns of the two lists are shown.
// The view hands in the headers and the shown states and takes the states back after OK.
#include <QString>
#include <array>

#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"
#include "windows/positions/AcctValuesCells.h"

class CAcctValuesSettingsDlg : public CDialog {
public:
    explicit CAcctValuesSettingsDlg(CWnd* parent = nullptr);

    std::array<QString, AcctValues::AcctColumnCount> m_acctTitles;
    std::array<QString, AcctValues::PosColumnCount> m_posTitles;
    std::array<bool, AcctValues::AcctColumnCount> m_acctShown{};
    std::array<bool, AcctValues::PosColumnCount> m_posShown{};

    CCheckListBox& PosColumns() { return m_posColumns; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    static void CheckAll(CCheckListBox& list, bool check);

    CCheckListBox m_acctColumns;
    CCheckListBox m_posColumns;
};
