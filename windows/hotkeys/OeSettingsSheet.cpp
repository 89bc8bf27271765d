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
    if (!page || !page->IsCreated()) return 0;
    page->UpdateDialogControls();
    // SEAM(oeprefill): the Equities and Options OE pages' idle refresh (OnIdleRefresh) are
    // called here once those pages have them.
    return 0;
}
