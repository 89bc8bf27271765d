/*
 * Refreshes the sheet's active page each time the WM_KICKIDLE handler mapped in the constructor
 * runs.
 */
#include "windows/hotkeys/OeSettingsSheet.h"

#include "windows/hotkeys/GenOesPage.h"
#include "windows/hotkeys/OptionsOePg.h"

COeSettingsSheet::COeSettingsSheet(const QString& caption, CWnd* pParent, int selectPage)
    : CTreePropSheet(caption, pParent, selectPage)
{
    MapMessage(WM_KICKIDLE, [this](WPARAM wParam, LPARAM lParam) { return OnKickIdle(wParam, lParam); });
}

LRESULT COeSettingsSheet::OnKickIdle(WPARAM, LPARAM)
{
    CPropertyPage* page = GetActivePage();
    // A page without a window has no controls to update.
    if (!page || !page->IsCreated()) return 0;
    page->UpdateDialogControls();
    // Both casts fail for other pages, which end with the update handlers.
    if (auto* equities = dynamic_cast<CGenOesPage*>(page)) equities->OnIdleRefresh();
    else if (auto* options = dynamic_cast<COptionsOePg*>(page)) options->OnIdleRefresh();
    return 0;
}
