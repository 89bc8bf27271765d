#pragma once
// CSettingsStore: the user settings in memory, read from the desktop file at
// start-up and after a layout load. Members are named after their keys.
#include <QString>

class CSettingsStore {
public:
    // [General] of the desktop file.
    void LoadUserSettings(const QString& desktopFile);

    // [General]
    bool m_ExitConfirm = true;   // "ExitConfirm": confirm the exit
    int m_ExitCfrmCond = 0;      // "ExitCfrmCond": 0 always, 1 open orders, 2 open positions, 3 either
    bool m_SaveExitLayout = false; // "SaveExitLayout": copy the desktop over the current layout on exit
    // The number display keys ("Precision", "MinPrecision", "Parentheses", "VolThousands",
    // "VolThreshold") go to the global object's number settings, which every window's
    // formatting reads.
};
