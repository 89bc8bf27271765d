/*
 * Helpers shared by the position windows: building their popup menus, dragging a window by its
 * header, checking hot key orders, saving window placement and registering for position messages.
 * They are mostly independent of each other. The exception is CPosPlacementWrites, where
 * OnSysCommand notes that a move or resize has begun and OnExitSizeMove writes the result, so a
 * frame has to forward both events.
 */
#include "windows/positions/PosWindowUi.h"

#include <QWidget>

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/PageUtil.h"
#include "core/cache/BaseCache.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "platform/ResourceIds.h"
#include "core/trading/HotKeyOrderCheck.h"
#include "platformgui/KeyboardMoveSize.h"
#include "platformgui/Menu.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/positions/AcctValuesIds.h"

using namespace AcctValuesIds;

namespace {
struct PwdSysItem {
    UINT id;
    UINT text;
    const char* english;
};
const PwdSysItem kPwdSysItems[] = {
    {SC_RESTORE, IdsAvRestore, "Restore"},    {SC_MOVE, IdsAvMove, "Move"},         {SC_SIZE, IdsAvSize, "Size"},
    {SC_MINIMIZE, IdsAvMinimize, "Minimize"}, {SC_MAXIMIZE, IdsAvMaximize, "Maximize"},
};
} // namespace

void BuildWindowMenu(CMenu& popup, UINT menuId, std::initializer_list<PosMenuTitle> titles, UINT exitCommand)
{
    popup.CreatePopupMenu();
    AppendWindowMenu(popup, menuId, titles, exitCommand);
}

void AppendWindowMenu(CMenu& popup, UINT menuId, std::initializer_list<PosMenuTitle> titles, UINT exitCommand)
{
    CMenu bar;
    // If the menu resource does not load, only the window's own submenus are missing; System, Exit
    // and Exit All are still added.
    if (bar.LoadMenu(menuId)) {
        int next = 0;
        for (const PosMenuTitle& title : titles) {
            // A negative index means the submenu after the previous one. Indexes -1, 3, -1 pick
            // submenus 0, 3 and 4. An index without a submenu is skipped but still moves the count
            // on.
            const int index = title.index >= 0 ? title.index : next;
            next = index + 1;
            if (CMenu* sub = bar.GetSubMenu(index)) {
                popup.AppendMenu(MF_POPUP, UINT_PTR(sub), PageUtil::Text(title.text, title.english));
                popup.AppendMenu(MF_SEPARATOR);
            }
        }
    }
    CMenu system;
    system.CreatePopupMenu();
    for (const PwdSysItem& item : kPwdSysItems)
        system.AppendMenu(MF_STRING, item.id, PageUtil::Text(item.text, item.english));
    system.AppendMenu(MF_SEPARATOR);
    system.AppendMenu(MF_STRING, SC_CLOSE, PageUtil::Text(IdsAvClose, "Close"));
    popup.AppendMenu(MF_POPUP, UINT_PTR(&system), PageUtil::Text(IdsAvSystem, "System"));
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, exitCommand, PageUtil::Text(IdsAvExit, "Exit"));
    popup.AppendMenu(MF_STRING, ID_APP_EXIT, PageUtil::Text(IdsAvExitAll, "Exit All"));
}

bool InsertColumnFilterItems(CMenu& popup, const PosColumnFilterItems& items)
{
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        CMenu* sub = popup.GetSubMenu(i);
        if (!sub) continue;
        for (int j = 0; j < sub->GetMenuItemCount(); ++j) {
            if (sub->GetMenuItemID(j) != items.removeAllFilters) continue;
            // Both items go in at the same place, so they are inserted in reverse: the menu then
            // reads add or edit, remove, remove all. Only the first match is extended.
            sub->InsertMenu(UINT(j), MF_BYPOSITION | MF_STRING, items.remove, items.removeText);
            sub->InsertMenu(UINT(j), MF_BYPOSITION | MF_STRING, items.addEdit, items.addEditText);
            return true;
        }
    }
    return false;
}

bool HeaderButtonDrag(CWindowDrag& drag, QWidget& window, UINT code, QPoint screen)
{
    switch (code) {
    // Only the button's release can return true, with the answer of CWindowDrag; a press or move
    // is noted and reported as not handled.
    case HeaderRButtonDown: drag.Press(window, screen); return false;
    case HeaderMouseMove: drag.Move(window, screen); return false;
    case HeaderRButtonUp: return drag.Release(screen);
    default: return false;
    }
}

UINT CheckPosHotKeyOrder(COrderMsg& order, const std::array<UINT, 10>& texts)
{
    const auto known = [](const QString& acct) {
        const auto& accounts = GlobalCache().m_accounts;
        return accounts.find(QStringView(acct)) != accounts.end();
    };
    const int fault = int(HotKeyOrderCheck::Check(order, known));
    // Faults count from 1, so fault 3 selects texts[2]. The result is 0 when the fault is outside
    // 1 to 10.
    return fault > 0 && fault <= int(texts.size()) ? texts[size_t(fault - 1)] : 0;
}

void CPosPlacementWrites::OnSysCommand(CBaseFrame& frame, UINT nID)
{
    // Windows uses the low four bits of a system command internally, so dragging the caption can
    // arrive as 0xF012 and has to be masked to match SC_MOVE, 0xF010.
    const UINT command = nID & 0xFFF0;
    // A minimized or maximized frame is not at its normal place, so nothing is written or noted
    // from that state.
    if (frame.IsIconic() || frame.IsZoomed()) return;
    // Minimizing and maximizing write at once, while the frame still has its normal placement. A
    // move or resize has no final position yet, so it only sets m_placing.
    if (m_onMinMax && (command == SC_MINIMIZE || command == SC_MAXIMIZE))
        frame.WriteWindowPos(SettingsFiles().m_desktopFile, true);
    else if (m_onMoveSize && (command == SC_MOVE || command == SC_SIZE))
        m_placing = true;
}

void CPosPlacementWrites::OnExitSizeMove(CBaseFrame& frame)
{
    // The event also arrives for moves that were not noted in OnSysCommand, for instance with
    // m_onMoveSize off; these write nothing.
    if (!m_placing) return;
    frame.WriteWindowPos(SettingsFiles().m_desktopFile, true);
    // While a keyboard move or resize is still active the flag stays set, so the next exit event
    // writes the position again.
    m_placing = KeyboardMoveSize::Active();
}

void RegisterAccountPositions(CBaseFrame& frame, bool subscribe)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CRegisterMsg request;
    // The same request serves both directions: 1 registers the frame for position messages, 0
    // takes the registration back.
    request.m_Registering = subscribe ? 1 : 0;
    request.AddMsgType(MsgTypes::PositionMsg);
    // One request carries all known accounts. Accounts that enter the cache later are not covered
    // until this is called again.
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (item && !item->m_Acct.isEmpty()) request.AddObject(item->m_Acct);
    manager->SendRegisterRequest(request, &frame);
}
