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

namespace {

struct ActionText {
    int action;
    const char* description;
    const char* notes;
};

constexpr ActionText kTexts[] = {
    {10, "Cancel specified order (Trading Monitor)", ""},
    {11, "Cancel replace, focus to the quantity field", ""},
    {12, "Cancel replace, focus to the price field", ""},
    {13, "Buy selected stock (Stock Watch, Position Summary)", ""},
    {14, "Sell selected stock (Stock Watch, Position Summary)", ""},
    {15, "Short selected stock (Stock Watch, Position Summary)", ""},
    {16, "Switch focus between Level I and Trading Monitor (Open Orders) windows", ""},
    {17, "Switch focus to the quantity field", ""},
    {18, "Display the Order Attributes window", ""},
    {19, "Cover all currently visible positions at MKT (Position Summary, Stock Watch)", ""},
    {20, "Cover all currently visible LONG positions at MKT (Position Summary, Stock Watch)", ""},
    {21, "Cover all currently visible SHORT positions at MKT (Position Summary, Stock Watch)", ""},
    {22, "Cancel all currently visible open orders (Trading Monitor)",
     "Also cancels all open orders for current symbol (Level I, Level II, Mini)"},
    {23, "Cancel all currently visible open BUY orders (Trading Monitor)",
     "Also cancels all open BUY orders for current symbol (Level I, Level II, Mini)"},
    {24, "Cancel all currently visible open SELL orders (Trading Monitor)",
     "Also cancels all open SELL orders for current symbol (Level I, Level II, Mini)"},
    {25, "Cancel all currently visible open SHORT orders (Trading Monitor)",
     "Also cancels all open SHORT orders for current symbol (Level I, Level II, Mini)"},
    {26, "Cancel all currently visible open SELL and SHORT orders (Trading Monitor)",
     "Also cancels all open SELL and SHORT orders for current symbol (Level I, Level II, Mini)"},
    {27, "Set the symbol of the link group to the selected symbol (Position Summary, Stock Watch)", ""},
    {30, "Switch focus to the designated order entry window, switching to the selected symbol",
     "Target window is set from the desired order entry window."},
    {31, "Enable/disable Quick Order Entry Mode", ""},
    {32, "Clear the current order entry window", ""},
    {33, "Set the focus to the next order entry window in the link group, setting the link group to its symbol", ""},
    {34, "Display the Quick Change box (Level II)", ""},
    {35, "Toggle between last opened filter and no filter", ""},
    {36, "Restore all of the windows", ""},
    {37, "Minimize all of the windows", ""},
    {38, "Display the Windows toolbar", ""},
    {39, "Display the Windows menu", ""},
    {40, "Zoom in (Chart)", ""},
    {41, "Zoom out (Chart)", ""},
    {42, "Set the focus to the next Level II window", ""},
    {43, "Cancel all open orders", ""},
    {44, "Set the focus to the next tabbed window", ""},
    {45, "Cancel all of the current smart swipe orders", ""},
    {46, "Cancels the current mode (Level II)", "'Best' and 'Price Inc' modes."},
    {47, "Close the current window (Order Entry windows only)", ""},
    {48, "Increment the quantity (Order Entry windows only)", ""},
    {49, "Decrement the quantity (Order Entry windows only)", ""},
    {50, "Increment the price (Order Entry windows only)", ""},
    {51, "Decrement the price (Order Entry windows only)", ""},
    {52, "Select the next destination (Order Entry windows only)", "Uses the Quick OE destination list, if present."},
    {53, "Select the previous destination (Order Entry windows only)",
     "Uses the Quick OE destination list, if present."},
    {54, "Cancels all the best orders for current symbol (Order Entry windows)", ""},
    {55, "Cancels all the best BUY orders for current symbol (Order Entry windows)", ""},
    {56, "Cancels all the best SELL and SHORT orders for current symbol (Order Entry windows)", ""},
    {60, "Set the focus to the next Position Summary window", ""},
    {61, "Opens the Locate Monitor window", ""},
    {62, "Switch to/from aggregate view (Brazilian books)", ""},
    {63, "Cancel low Buys and high Sells for current symbol (Order Entry windows)", ""},
    {66, "Cancel all orders for the selected symbols (Stock Watch, Position Summary, Trading Monitor)",
     "Also cancels all open orders for current symbol in order entry windows"},
};

const ActionText* Find(int action)
{
    for (const ActionText& t : kTexts)
        if (t.action == action) return &t;
    return nullptr;
}

} // namespace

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
    const ActionText* t = Find(action);
    return t ? QString::fromLatin1(t->description) : QString();
}

QString CEditSpecialHotkeyDlg::NotesText(int action)
{
    const ActionText* t = Find(action);
    return t ? QString::fromLatin1(t->notes) : QString();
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
    return false;
}

bool CEditSpecialHotkeyDlg::Refuse(UINT textId, int focusId)
{
    PlatformMessageBox(this, LoadResString(textId), LoadResString(IdsHkEditSpecialCaption), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(focusId));
    return false;
}

bool CEditSpecialHotkeyDlg::TakeKeyAndName()
{
    quint16 key = 0, modifiers = 0;
    m_hotKey.GetHotKey(key, modifiers);
    if (key == 0) modifiers = 0;
    const bool changed = key != m_row.VirtualKey || modifiers != m_row.Modifiers;
    if (key != 0 && changed && m_page.IsKeyUsed(key, modifiers)) return Refuse(IdsHkKeyExists, IdcHkNewKey);
    const QString name = GetDlgItemText(IdcHkName);
    if (name != m_row.Name && !name.isEmpty() && m_page.IsNameUsed(name)) return Refuse(IdsHkNameExists, IdcHkName);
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
    return action == 9 ? QStringLiteral("Cancel first or last order sent (Level I, Level II, Mini)") : QString();
}

QString CEditSpecialHotkeyExDlg::NotesText(int action)
{
    return action == 9 ? QStringLiteral("Also cancels the specified order in Trading Monitor") : QString();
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
    if (chosen < 0) {
        Refuse(IdsHkSelectCxlSequence, IdcHkCxlSequence);
        return;
    }
    if (!TakeKeyAndName()) return;
    m_cxlSeqLifo = sequence->GetLBText(chosen) == QLatin1String("LIFO");
    EndDialog(IDOK);
}
