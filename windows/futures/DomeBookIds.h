#pragma once
// The futures ladder's book layout: its five quote fields, the panels' scroll bar and column
// commands, and their texts.
#include "platform/WindowMessages.h"

namespace DomeBookIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 55500;
constexpr UINT IdRangeLast = 55699;

// ---- the quote fields over the panels (book layout only)
enum DomeBookControls : UINT {
    IdcDomeLastField = 55500,
    IdcDomeBidField = 55501,
    IdcDomeAskField = 55502,
    IdcDomeAskSizeField = 55503,
    IdcDomeBidSizeField = 55504,
    // The order's currency (both layouts).
    IdcDomeCurrency = 55505,
};

// ---- commands
enum DomeBookCommands : UINT {
    CmdDomeScrollBar = 55520,
    CmdDomeResizeColumns = 55521,
};

// ---- texts
enum DomeBookStrings : UINT {
    IdsDomeResizeColumns = 55540,
    IdsDomeMenuExit = 55541,
    IdsDomeMenuExitAll = 55542,
};

} // namespace DomeBookIds
