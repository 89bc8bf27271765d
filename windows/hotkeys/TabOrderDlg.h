#pragma once
// CTabOrderDlg (dialog 187, "Tab Order"): the order in which Tab visits the order fields of the
// Level I order-entry window or the Level II window, and the fields it skips. The caller sets the
// window kind and the 30 entries, runs it and takes the entries back after OK.
#include "app/settings/SettingsStore.h"
#include "platformgui/Dialog.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/HotkeysIds.h"

class CDragCheckListBox;

class CTabOrderDlg : public CDialog {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddTabOrderDlg;
    enum Controls {
        IdList = HotkeysIds::IdcTabOrderDlgList,
        IdMoveUp = HotkeysIds::IdcTabOrderDlgMoveUp,
        IdMoveDown = HotkeysIds::IdcTabOrderDlgMoveDown
    };
    static constexpr int LevelOneWindow = 101;
    static constexpr int LevelTwoWindow = 102;

    CTabOrderDlg();

    int m_nWindowKind = 0;
    CSettingsStore::CTabOrder m_table;

    // The name shown for a field code; "???" for a code without one.
    static QString FieldName(int code);

    bool OnInitDialog() override;
    void OnOK() override;
    void MoveSelection(int by);
    void UpdateButtons();
    CDragCheckListBox* List() const;

private:
    OePage::CPlacedControls m_placed;
};
