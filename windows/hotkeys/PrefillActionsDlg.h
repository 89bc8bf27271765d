#pragma once
// The small dialogs of the five prefill actions of an order window (what Clear does, what
// happens after sending, where the focus goes, and how the fields follow a position, symbol or
// account change): CLevelTwoMiscDlg ("Level Two Prefill Settings", dialog 674) for the Level II
// window and COoeMiscDlg ("Options OE Prefill Settings", dialog 11101) for the options order
// entry window, whose entries speak of the underlying and the open/close fields. The caller sets the
// five list indexes, runs the dialog and takes them back after OK.
#include "platformgui/Dialog.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/HotkeysIds.h"

class CPrefillActionsDlg : public CDialog {
public:
    // ClearAction, AfterAction, AfterFocus, PosChg, SymAcctChg.
    int m_nValues[5] = {-1, -1, -1, -1, -1};

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    // The window's list entries and the caption of the dialog's warnings.
    CPrefillActionsDlg(UINT templateId, OePage::PrefillKind kind, UINT captionId, const char* caption)
        : CDialog(templateId, nullptr), m_kind(kind), m_captionId(captionId), m_caption(caption)
    {
    }

private:
    OePage::PrefillKind m_kind;
    UINT m_captionId;
    const char* m_caption;
};

class CLevelTwoMiscDlg : public CPrefillActionsDlg {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddLevelTwoMiscDlg;
    CLevelTwoMiscDlg();
};

class COoeMiscDlg : public CPrefillActionsDlg {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddOoeMiscDlg;
    COoeMiscDlg();
};
