#pragma once
// The staging list's send question and report, its staged status text and its "History" command,
// and the window menu's "System" and "Exit All" (texts and menu in Desk.rc).
#include "platform/WindowMessages.h"

namespace DeskSendIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 55700;
constexpr UINT IdRangeLast = 55899;

enum DeskSendTextIds : UINT {
    IdsDeskSendAsk = 55700,
    IdsDeskSendCaption,
    IdsDeskSendFailed,
    IdsDeskSendErrorCaption,
    IdsDeskStagedStatus,
    IdsDeskMenuSystem,
    IdsDeskMenuRestore,
    IdsDeskMenuMove,
    IdsDeskMenuSize,
    IdsDeskMenuMinimize,
    IdsDeskMenuMaximize,
    IdsDeskMenuClose,
    IdsDeskMenuExitAll,
};

enum DeskSendMenuIds : UINT {
    IdcDeskStageHistory = 55750, // the staging list's "History"
};

} // namespace DeskSendIds
