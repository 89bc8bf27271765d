#pragma once
// The symbol windows that a list window's double-click setting may open for its row's symbol.
#include <QString>

// Actions 3 to 8: Level I, Level II, Mini order entry, the chart program, the chart window, Exchange
// Alerts. False, nothing opened, for another action.
bool OpenDoubleClickWindow(int action, const QString& symbol);
