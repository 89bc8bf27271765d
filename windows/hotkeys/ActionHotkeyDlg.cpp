/*
 * Runs the two editors that give a special hot key its key and name. OnInitDialog shows the row's
 * present values, PreTranslateMessage hands the key control the keys that the dialog would
 * otherwise use itself, and OnOK lets TakeKeyAndName check the input and write it into the
 * caller's row. The extended editor reuses all of this and adds the cancel sequence, which it
 * checks before the row is touched. Row and page are held by reference, so both must outlive the
 * dialog.
 */
#include "windows/hotkeys/ActionHotkeyDlg.h"

#include <QWidget>

#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTexts.h"
#include "platform/KeyState.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/HotkeysPage.h"

using namespace HotkeysIds;

CEditSpecialHotkeyDlg::CEditSpecialHotkeyDlg(CHotKeyRow& row, CHotkeysPage& page, CWnd* pParent)
    : CEditSpecialHotkeyDlg(TemplateId, row, page, pParent)
{
}

CEditSpecialHotkeyDlg::CEditSpecialHotkeyDlg(UINT templateId, CHotKeyRow& row, CHotkeysPage& page, CWnd* pParent)
    : CDialog(templateId, pParent), m_row(row), m_page(page)
{
    m_hotKey.SubclassDlgItem(IdcHkNewKey, this);
}

QString CEditSpecialHotkeyDlg::DescriptionText(int action)
{
    // The text ids follow the action code, so action 1 uses the base id plus 1 and action 66 the
    // base plus 66. Codes outside that range give an empty text instead of some unrelated
    // resource.
    return action >= 1 && action <= 66 ? LoadResString(IdsHkActionDescription + UINT(action)) : QString();
}

QString CEditSpecialHotkeyDlg::NotesText(int action)
{
    return action >= 1 && action <= 66 ? LoadResString(IdsHkActionNotes + UINT(action)) : QString();
}

int CEditSpecialHotkeyDlg::ActionOf() const
{
    return m_row.Action;
}

bool CEditSpecialHotkeyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IdcHkFunction, CHotKeyTexts::GetHotkeyActionName(m_row.Action));
    SetDlgItemText(IdcHkDescription, Description());
    SetDlgItemText(IdcHkNotes, Notes());
    const QString current = CHotKeyTexts::FormatHotkeyText(m_row.VirtualKey, m_row.Modifiers);
    SetDlgItemText(IdcHkCurrentKey, current.isEmpty() ? LoadResString(IdsHkNone) : current);
    m_hotKey.SetTextFormatter([](int key, int modifiers) { return CHotKeyTexts::FormatHotkeyText(key, modifiers); });
    m_hotKey.SetHotKey(m_row.VirtualKey, m_row.Modifiers);
    SetDlgItemText(IdcHkName, m_row.Name);
    GotoDlgCtrl(&m_hotKey);
    // By the MFC convention, false says that the focus has already been placed, here on the key
    // control.
    return false;
}

bool CEditSpecialHotkeyDlg::Refuse(UINT textId, int focusId)
{
    return WarnAndFocus(LoadResString(textId), LoadResString(IdsHkEditSpecialCaption), focusId);
}

bool CEditSpecialHotkeyDlg::TakeKeyAndName()
{
    quint16 key = 0, modifiers = 0;
    m_hotKey.GetHotKey(key, modifiers);
    // Modifiers without a key mean nothing, so they are dropped before the comparison; otherwise
    // "no key" could look like a change.
    if (key == 0) modifiers = 0;
    const bool changed = key != m_row.VirtualKey || modifiers != m_row.Modifiers;
    // IsKeyUsed is not told which row is being edited, so an unchanged key is not looked up, as
    // the row's own entry could count as a clash.
    if (key != 0 && changed && m_page.IsKeyUsed(key, modifiers)) return Refuse(IdsHkKeyExists, IdcHkNewKey);
    const QString name = GetDlgItemText(IdcHkName);
    if (name != m_row.Name && !name.isEmpty() && m_page.IsNameUsed(name)) return Refuse(IdsHkNameExists, IdcHkName);
    // The row is written only after both checks have passed, so a refusal leaves it untouched.
    m_row.VirtualKey = key;
    m_row.Modifiers = modifiers;
    m_row.Name = name;
    return true;
}

void CEditSpecialHotkeyDlg::OnOK()
{
    if (TakeKeyAndName()) EndDialog(IDOK);
}

bool TakeUntranslatedHotKey(CHotKeyCtrl& control, const MSG* pMsg, bool takesTab)
{
    // WM_SYSKEYDOWN is what Windows sends for a key pressed while Alt is down.
    if ((pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) || !control.GetWidget() ||
        !control.GetWidget()->hasFocus())
        return false;
    const bool shift = Keys::IsKeyDown(VK_SHIFT);
    const bool ctrl = Keys::IsKeyDown(VK_CONTROL);
    switch (pMsg->wParam) {
    case VK_ESCAPE: control.SetHotKey(VK_ESCAPE, shift ? HOTKEYF_SHIFT : 0); return true;
    case VK_SPACE: control.SetHotKey(VK_SPACE, shift ? HOTKEYF_SHIFT : ctrl ? HOTKEYF_CONTROL : 0); return true;
    case VK_TAB:
        if (!takesTab) return false;
        control.SetHotKey(VK_TAB, 0);
        return true;
    default: return false;
    }
}

bool CEditSpecialHotkeyDlg::PreTranslateMessage(MSG* pMsg)
{
    // This must come before the base class, where Esc would normally cancel the dialog and Tab
    // would move the focus.
    if (TakeUntranslatedHotKey(m_hotKey, pMsg, TakesTab())) return true;
    return CDialog::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- "Cxl Last"

CEditSpecialHotkeyExDlg::CEditSpecialHotkeyExDlg(CHotKeyRow& row, CHotkeysPage& page, CWnd* pParent)
    : CEditSpecialHotkeyDlg(TemplateId, row, page, pParent)
{
}

QString CEditSpecialHotkeyExDlg::DescriptionText(int action)
{
    // Only action 9 has texts here; for other codes the result is empty.
    return action == 9 ? LoadResString(IdsHkCxlLastDescription) : QString();
}

QString CEditSpecialHotkeyExDlg::NotesText(int action)
{
    return action == 9 ? LoadResString(IdsHkCxlLastNotes) : QString();
}

bool CEditSpecialHotkeyExDlg::OnInitDialog()
{
    CEditSpecialHotkeyDlg::OnInitDialog();
    if (auto* sequence = GetDlgItemAs<CComboBox>(IdcHkCxlSequence)) {
        sequence->ResetContent();
        sequence->AddString(QStringLiteral("LIFO"));
        sequence->AddString(QStringLiteral("FIFO"));
        sequence->SetCurSel(m_cxlSeqLifo ? 0 : 1);
    }
    return false;
}

void CEditSpecialHotkeyExDlg::OnOK()
{
    auto* sequence = GetDlgItemAs<CComboBox>(IdcHkCxlSequence);
    const int chosen = sequence ? sequence->GetCurSel() : -1;
    // A missing list box counts as no selection, which also keeps the later use of the pointer
    // valid.
    if (chosen < 0) {
        Refuse(IdsHkSelectCxlSequence, IdcHkCxlSequence);
        return;
    }
    // This call writes the row, so it has to follow the sequence check; a refused sequence then
    // leaves the row as it was.
    if (!TakeKeyAndName()) return;
    m_cxlSeqLifo = sequence->GetLBText(chosen) == QLatin1String("LIFO");
    EndDialog(IDOK);
}
