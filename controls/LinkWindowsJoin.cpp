/*
 * Puts a frame into the link group on offer and hands back the symbol to load; symbol is left
 * untouched when the result is false.
 */
#include "controls/LinkWindowsJoin.h"

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"

bool JoinOfferedLinkGroup(CBaseFrame& frame, QString& symbol)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager || !manager->IsLinkWindowsOn()) return false;
    frame.SetLinkGroup(manager->LinkWindowsGroup());
    const QString first = manager->LinkText1();
    symbol = first.contains(QLatin1String(".O")) ? manager->LinkText2() : first;
    return true;
}

bool FocusThenJoinOfferedLinkGroup(CBaseFrame& frame, bool activated, CWnd* focus, QString& symbol)
{
    if (!activated) return false;
    // The focus moves even when Link Windows mode is off and the join then returns false.
    if (focus) focus->SetFocus();
    return JoinOfferedLinkGroup(frame, symbol);
}
