/*
 * Builds the window commands and the exits that quote windows add to their caption menus. The
 * commands carry the standard SC_ ids, and each text is looked up by resource id with an English
 * word beside it.
 */
#include "windows/quotes/QuotesHeaderCaption.h"

#include "controls/PageUtil.h"
#include "platform/ResourceIds.h"
#include "platformgui/Menu.h"
#include "windows/quotes/TopTenIds.h"

using namespace TopTenIds;

void CQuotesHeaderCaption::AppendSystem(CMenu& popup, CMenu& system)
{
    static constexpr struct {
        UINT id;
        UINT text;
        const char* english;
    } items[] = {{SC_RESTORE, IdsTtCapRestore, "Restore"},
                 {SC_MOVE, IdsTtCapMove, "Move"},
                 {SC_SIZE, IdsTtCapSize, "Size"},
                 {SC_MINIMIZE, IdsTtCapMinimize, "Minimize"},
                 {SC_MAXIMIZE, IdsTtCapMaximize, "Maximize"}};
    system.CreatePopupMenu();
    for (const auto& item : items)
        system.AppendMenu(MF_STRING, item.id, PageUtil::Text(item.text, item.english));
    system.AppendMenu(MF_SEPARATOR);
    system.AppendMenu(MF_STRING, SC_CLOSE, PageUtil::Text(IDS_WORD_CLOSE, "Close"));
    // The popup is handed the address of system, not a copy, so the caller must keep system alive
    // for as long as popup is in use.
    popup.AppendMenu(MF_POPUP, UINT_PTR(&system), PageUtil::Text(IdsTtCapSystem, "System"));
}

void CQuotesHeaderCaption::AppendExits(CMenu& popup, UINT exitId)
{
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, exitId, PageUtil::Text(IdsTtCapExit, "Exit"));
    popup.AppendMenu(MF_STRING, ID_APP_EXIT, PageUtil::Text(IdsTtCapExitAll, "Exit All"));
}
