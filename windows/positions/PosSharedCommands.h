#pragma once
// The Link Windows commands of the position windows' menus, which every window's frame handles
// (CBaseFrame; Start the window itself).
#include "platform/WindowMessages.h"

namespace PosSharedCommands {

constexpr UINT IdPosLinkStart = 32886;
constexpr UINT IdPosLinkStop = 32887;
constexpr UINT IdPosLinkAdd = 32888;
constexpr UINT IdPosLinkRemove = 32889;

} // namespace PosSharedCommands
