#pragma once
// The enable and tick rules of the main menu's commands: which command is available in
// which state of the main window and with which rights of the station. Pure decisions, so
// the menu, the toolbars and the tests read the same table.
#include <QString>

#include "platform/WindowMessages.h"

class CGlobal;

namespace MainMenuRules {

// The main window's states the rules read.
struct State {
    int loginState = 0;         // 0 logged out
    bool startupDone = false;   // the start-up completed
    bool layoutSaveBusy = false;
    bool managerStation = false; // "Mgr" on the command line
    bool layoutBarVisible = false;
    bool ddeServerRunning = false;
    bool trace = false;
    int layoutButtons = 0;        // buttons on the layouts bar
    bool layoutSelected = false;  // the layouts bar has a selected button
};

struct Result {
    bool handled = false; // the main window handles the command
    bool enabled = false;
    int check = -1;       // -1 untouched, else 0 or 1
};

// The state of a command of the main window (handled false: not one of its commands).
Result CommandState(UINT id, const State& state, const CGlobal& global);

// Logged in, start-up done and no layout save running.
bool LoggedIn(const State& state);

// The symbol a window command opens with while Link Windows mode is on: the first link
// text, or the second when the first names an option (".O"); with the mode off none.
// firstOnly: the command takes the first text unchanged (futures, options).
QString LinkSymbol(bool linkMode, const QString& first, const QString& second, bool firstOnly);

} // namespace MainMenuRules
