/*
 * Maps the sheet's idle message, from either constructor, to a refresh of the shown page's
 * controls.
 */
#include "controls/SwSettingsSheet.h"

#include "platform/MessageIds.h"
#include "platform/Resources.h"
#include "platformgui/PropertyPage.h"

CSwSettingsSheet::CSwSettingsSheet(UINT captionId, CWnd* pParent, int selectPage)
    : CPropertySheet(LoadResString(captionId), pParent, selectPage)
{
    MapKickIdle();
}

CSwSettingsSheet::CSwSettingsSheet(const QString& caption, CWnd* pParent, int selectPage)
    : CPropertySheet(caption, pParent, selectPage)
{
    MapKickIdle();
}

CSwSettingsSheet::~CSwSettingsSheet() = default;

void CSwSettingsSheet::MapKickIdle()
{
    MapMessage(WM_KICKIDLE, [this](WPARAM, LPARAM) -> LRESULT {
        // There may be no active page, or one whose window does not exist yet, so both are tested
        // before its handlers run.
        if (CPropertyPage* page = GetActivePage(); page && page->IsCreated()) page->UpdateDialogControls();
        return 0;
    });
}
