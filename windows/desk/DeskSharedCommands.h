#pragma once
// The commands of the order desk's menu that every window's frame handles (CBaseFrame).
#include "platform/WindowMessages.h"

namespace DeskSharedCommands {

constexpr UINT IdDeskLinkStart = 32886;
constexpr UINT IdDeskLinkStop = 32887;
constexpr UINT IdDeskLinkAdd = 32888;
constexpr UINT IdDeskLinkRemove = 32889;

} // namespace DeskSharedCommands
