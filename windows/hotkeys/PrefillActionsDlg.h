#pragma once
// The small dialogs of the five prefill actions of an order window (what Clear does, what
// happens after sending, where the focus goes, and how the fields follow a position, symbol or
// account change): CLevelTwoMiscDlg ("Level Two Prefill Settings", dialog 674) for the Level II
// window and COoeMiscDlg (dialog 11101) for the options order entry window. The caller sets the
// five list indexes, runs the dialog and takes them back after OK.
#include "platformgui/Dialog.h"

class CPrefillActionsDlg : public CDialog {
public:
    // ClearAction, AfterAction, AfterFocus, PosChg, SymAcctChg.
    int m_nValues[5] = {-1, -1, -1, -1, -1};

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    explicit CPrefillActionsDlg(UINT templateId) : CDialog(templateId, nullptr) {}
};

class CLevelTwoMiscDlg : public CPrefillActionsDlg {
public:
    static constexpr UINT TemplateId = 674;
    CLevelTwoMiscDlg() : CPrefillActionsDlg(TemplateId) {}
};

class COoeMiscDlg : public CPrefillActionsDlg {
public:
    static constexpr UINT TemplateId = 11101;
    COoeMiscDlg() : CPrefillActionsDlg(TemplateId) {}
};
