/*
 * Maps a command id and a snapshot of the main window's state to whether the command is available
 * and whether it is ticked. CommandState is one switch, followed by a range test and a lookup of
 * window kinds for the ids without a case. Nothing is kept between calls, so the answer rests on
 * the arguments passed in. An id that none of these steps finds comes back with handled false.
 */
#include "app/shell/MainMenuRules.h"

#include "core/global/Global.h"
#include "core/global/WindowKinds.h"
#include "platform/ResourceIds.h"

namespace MainMenuRules {

bool LoggedIn(const State& state)
{
    return state.loginState != 0 && state.startupDone && !state.layoutSaveBusy;
}

QString LinkSymbol(bool linkMode, const QString& first, const QString& second, bool firstOnly)
{
    if (!linkMode) return {};
    // The match is case-sensitive and ".O" may stand anywhere in the text: "AB.O1" with second
    // "AB" gives "AB", but "AB.O1" when firstOnly is set.
    if (!firstOnly && first.contains(QLatin1String(".O"))) return second;
    return first;
}

namespace {

// handled is true even when on is false, so a greyed command still counts as one of the main
// window's.
Result Enabled(bool on, int check = -1)
{
    return Result{true, on, check};
}

} // namespace

Result CommandState(UINT id, const State& s, const CGlobal& g)
{
    const bool in = LoggedIn(s);
    const quint32 word0 = g.m_stationCfg.m_features[0];
    switch (id) {
    case ID_FILE_LOAD_LAYOUT:
    case ID_FILE_SAVE_LAYOUT:
    case ID_FILE_SAVE_LAYOUT_AS:
        // Weaker than LoggedIn: the layout commands do not wait for startupDone.
        return Enabled(s.loginState != 0 && !s.layoutSaveBusy);
    case ID_FILE_CREATE_BACKUP:
    case ID_FILE_RESTORE_BACKUP:
    case ID_EDIT_PASSWORD:
    case ID_EDIT_PROFILE:
    case ID_EDIT_PROFILE_ALT:
    case ID_VIEW_SPREADS:
    case ID_VIEW_BROKER_CODES:
    case ID_VIEW_TICK_SIZES:
    case ID_VIEW_SETTINGS:
    case ID_SHEET_QUOTE_SERVER:
    case ID_ADMIN_SERVER_INFO:
    case ID_ADMIN_REGISTRATION_TABLE:
    case ID_ADMIN_CLIENT_SOCKETS:
    case ID_ADMIN_AUTOMATION_INFO:
    case ID_ADMIN_LISTEN_PORT:
    case ID_ADMIN_ASYNC_SELECT:
    case ID_ADMIN_LEVEL_TWO_CACHE:
    case ID_ADMIN_CONVERT_LOG:
    case ID_ADMIN_CRASH:
    case ID_ADMIN_DISCONNECT:
    case ID_PROMPT_LOGIN:
        return Enabled(true);
    case ID_ADMIN_TRACE:
        return Enabled(true, s.trace ? 1 : 0);
    case ID_CLOSE_ALL:
        return Enabled(!s.layoutSaveBusy);
    case ID_VIEW_LAYOUT_BAR:
        return Enabled(!s.managerStation, s.layoutBarVisible ? 1 : 0);

    case ID_WND_TRADE_MAINT:
    case ID_WND_CARDED_TRADE_ENTRY:
        // The login state is not tested here.
        return Enabled(s.startupDone && !s.layoutSaveBusy && (word0 & (1u << 18)) != 0);
    case ID_DDE_SERVER:
        return Enabled(in && g.HasDdeRight(), s.ddeServerRunning ? 1 : 0);
    case ID_BASKET_ADDON:
        return Enabled(in && g.IsBasketAllowed());

    // With 11 buttons the command is enabled, with 12 it is greyed.
    case ID_LAYOUT_BAR_FIRST: return Enabled(s.layoutButtons < 12);
    case ID_LAYOUT_BAR_FIRST + 1:
    case ID_LAYOUT_BAR_FIRST + 2:
        return Enabled(s.layoutSelected);
    case ID_LAYOUT_BAR_LAST: return Enabled(s.layoutButtons >= 1);
    default:
        break;
    }
    if (id >= ID_LAYOUT_BUTTON_FIRST && id <= ID_LAYOUT_BUTTON_LAST) return Enabled(true);
    // The commands that open a window kind: the kind's menu right.
    if (const CWindowKind* kind = FindWindowKindByCommand(id)) return Enabled(in && g.HasWindowRight(kind->menuRight));
    return {};
}

} // namespace MainMenuRules
