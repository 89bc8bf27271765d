#pragma once
// The editors of a special hot key (both titled "Edit Special Hot Key"): its key and its name.
// CEditSpecialHotkeyDlg (dialog 179) serves every special hot key but "Cxl Last", which
// CEditSpecialHotkeyExDlg (dialog 186) edits together with the order in which it cancels
// (LIFO or FIFO). Both show the action, its description and note and the current key; OK
// refuses a key or a name that another row of the Hot Keys page already has, and otherwise
// stores key, modifiers and name into the row (no key: key 0).
#include <QString>

#include "platformgui/Dialog.h"
#include "platformgui/HotKeyCtrl.h"
#include "windows/hotkeys/HotkeysIds.h"

class CHotKeyRow;
class CHotkeysPage;

// The keys a hot-key control does not take by itself, taken while it has the focus: Esc (with
// Shift when Shift is down), Space (with Shift, else with Ctrl, else alone) and, when takesTab,
// Tab alone. True when the message was a key taken so.
bool TakeUntranslatedHotKey(CHotKeyCtrl& control, const MSG* pMsg, bool takesTab);

class CEditSpecialHotkeyDlg : public CDialog {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddHkEditSpecial;

    CEditSpecialHotkeyDlg(CHotKeyRow& row, CHotkeysPage& page, CWnd* pParent = nullptr);

    static QString DescriptionText(int action);
    static QString NotesText(int action);

    bool OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    CEditSpecialHotkeyDlg(UINT templateId, CHotKeyRow& row, CHotkeysPage& page, CWnd* pParent);
    virtual QString Description() const { return DescriptionText(ActionOf()); }
    virtual QString Notes() const { return NotesText(ActionOf()); }
    // Tab is a key of the hot-key control here; the extended dialog moves the focus with it.
    virtual bool TakesTab() const { return true; }
    // Checks and takes the key and the name; false keeps the dialog open.
    bool TakeKeyAndName();
    bool Refuse(UINT textId, int focusId);
    int ActionOf() const;

    CHotKeyRow& m_row;
    CHotkeysPage& m_page;
    CHotKeyCtrl m_hotKey;
};

class CEditSpecialHotkeyExDlg : public CEditSpecialHotkeyDlg {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddHkEditSpecialEx;

    CEditSpecialHotkeyExDlg(CHotKeyRow& row, CHotkeysPage& page, CWnd* pParent = nullptr);

    static QString DescriptionText(int action);
    static QString NotesText(int action);

    // The cancel sequence: set by the page before the dialog runs, read back after OK.
    bool m_cxlSeqLifo = true;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    QString Description() const override { return DescriptionText(ActionOf()); }
    QString Notes() const override { return NotesText(ActionOf()); }
    bool TakesTab() const override { return false; }
};
