#include "windows/hotkeys/HotkeysFamily.h"

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "platform/ResourceIds.h"
#include "windows/hotkeys/AddEditDestKeyDlg.h"
#include "windows/hotkeys/AddEditHotkeyDlg.h"
#include "windows/hotkeys/CustomRoutingDlg.h"
#include "windows/hotkeys/HotkeysPage.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/OrderSettingsRun.h"
#include "windows/hotkeys/QuickOePage.h"

namespace {
// The Level II and Options OE pages' "..." buttons: the custom routing table of an instrument.
bool RunRoutingDialog(CWnd* parent, QChar kind, QMap<QString, QString>& routes)
{
    CCustomRoutingDlg dlg(parent);
    dlg.m_routes = routes;
    dlg.m_cInstrument = kind.toLatin1();
    if (dlg.DoModal() != IDOK) return false;
    routes = dlg.m_routes;
    return true;
}

// The Quick OE page's Add and Edit: one destination key.
bool EditDestKey(CQuickOePage& owner, bool adding, QString& key, QString& dest)
{
    CAddEditDestKeyDlg dlg(&owner);
    dlg.m_bAdding = adding;
    dlg.m_strKey = key;
    dlg.m_strDestination = dest;
    dlg.m_keyInList = [&owner](const QString& k, bool add) { return owner.KeyInList(k, add); };
    dlg.m_destinationInList = [&owner](const QString& d, bool add) { return owner.DestinationInList(d, add); };
    if (dlg.DoModal() != IDOK) return false;
    key = dlg.m_strKey;
    dest = dlg.m_strDestination;
    return true;
}

// The Hot Keys page's "Add..." (the editor adds its rows to the page itself and stays open
// until closed) and "Edit..." of an order hot key.
void AddOrderHotKeys(CHotkeysPage& page)
{
    CAddEditHotkeyDlg dlg(nullptr, page, &page);
    dlg.m_bAdding = true;
    dlg.DoModal();
}

bool EditOrderHotKey(CHotkeysPage& page, CHotKeyRow& row)
{
    CAddEditHotkeyDlg dlg(&row, page, &page);
    return dlg.DoModal() == IDOK;
}
} // namespace

void RegisterHotkeysEditors()
{
    OePage::SetRoutesEditor(RunRoutingDialog);
    CQuickOePage::SetDestKeyEditor(EditDestKey);
    CHotkeysPage::Editors().addOrderKey = AddOrderHotKeys;
    CHotkeysPage::Editors().editOrderKey = EditOrderHotKey;
}

void RegisterHotkeysFamily(CBaseApp&)
{
    CSettingsStore::SetOrderSettingsSheetRunner([](CSettingsStore& store) { OrderSettingsRun::Run(store); });
    RegisterHotkeysEditors();
}
