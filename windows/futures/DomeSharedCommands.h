#pragma once
// The commands of the futures ladder's menu that every window's frame handles (CBaseFrame).
#include "platform/WindowMessages.h"

namespace DomeSharedCommands {

constexpr UINT IdDomeLinkStart = 32886;
constexpr UINT IdDomeLinkStop = 32887;
constexpr UINT IdDomeLinkAdd = 32888;
constexpr UINT IdDomeLinkRemove = 32889;
constexpr UINT IdDomeTitleBar = 32877;
constexpr UINT IdDomeExit = 32893;
constexpr UINT IdDomeFocusWindow = 32932;

} // namespace DomeSharedCommands
