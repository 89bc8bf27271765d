#pragma once
// CCommRatesDlg ("Fees*"): the destinations' per-share charges and the global commission values
// the Position Summary estimates fees with, loaded from and saved to fee files; on OK its table
// (CPosFeeTable) holds what the trader left, for the opener to store. CAddEditCommRate ("Add/Edit
// Fees") enters the charges of one destination.
#include <QString>

#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Edit.h"
#include "windows/positions/PosFees.h"
#include "windows/positions/PosFeesIds.h"

class CCommRatesDlg;

class CAddEditCommRate : public CDialog {
public:
    static constexpr UINT TemplateId = PosFeesIds::IddPsAddEditFee;
    CAddEditCommRate(CCommRatesDlg& owner, bool addMode, CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    CPsFee m_fee;
    bool m_addMode = true;

private:
    CCommRatesDlg& m_owner;
    CEdit m_destination;
    CDoubleEdit m_values[5];
};

class CCommRatesDlg : public CDialog {
public:
    static constexpr UINT TemplateId = PosFeesIds::IddPsFees;
    explicit CCommRatesDlg(CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    // One row per record of the table, in its order.
    void FillFeeList();
    void AddFeeRow(const CPsFee& fee);
    bool HasDestination(const QString& destination) const { return m_table.HasDestination(destination); }
    // A fee file into the rows and values; false (nothing changed, the trader told) when it does not open.
    bool LoadFeeFile(const QString& path);
    bool SaveFeeFile(const QString& path);

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDeleteAll();
    void OnLoad();
    void OnSave();

    CListCtrl* List() const;
    int SelectedRow() const;

    // The opener fills it from the store before the run and takes it back after OK.
    CPosFeeTable m_table;

private:
    void ShowRow(int item, const CPsFee& fee);
    void ShowGlobals();
    void TakeGlobals();
    void UpdateButtons();
    void Refuse(UINT text, int focusId);

    CDoubleEdit m_secRate, m_equityComm, m_futureComm, m_optionsComm;
    CComboBox m_equityUnit;
};
