#pragma once
// COneSectionFrame: a window of one instance at most whose settings live in one fixed section
// whatever the instance (the Locate Monitor's "LocateMonitor-0", the price alerts window's
// "Alerts-0"), which stays its section for all it writes (its place at a minimise or maximise
// too). It writes its settings (SaveSettings) at an exit's or a layout's save, which then closes it
// without more, and when the trader closes it while windows save on closing; a close that is not a
// layout's then lets the window end what it holds (OnClosing). No defaults copy is made. Its menu
// bar is shown by the section's switch and by the trader's command.
#include <QString>
#include <utility>

#include "app/frames/BaseFrame.h"

class COneSectionFrame : public CBaseFrame {
public:
    void SaveState(int) override { SaveSettings(); }
    // The window's settings into its section.
    virtual void SaveSettings() = 0;

protected:
    COneSectionFrame(int windowType, QString section, int timerFlags, UINT menuBar)
        : m_section(std::move(section)), m_menuBar(menuBar)
    {
        m_nWindowType = windowType;
        m_strSection = m_section;
        m_nTimerFlags = timerFlags;
    }

    int OnCreate() override
    {
        m_strSection = m_section;
        return CBaseFrame::OnCreate();
    }
    void OnClose() override
    {
        if (m_bSavingForLayout) return;
        if (SavesDefaultsOnClose()) SaveSettings();
        OnClosing();
        CBaseFrame::OnClose();
    }
    // At a close that is not a layout's, after the settings are written.
    virtual void OnClosing() {}

    // The menu bar, shown when the section's switch says so; the switch then follows whether it loaded.
    void ShowMenuBarBySwitch() { ApplyMenuBarSwitch(m_menuBar); }
    // The command that shows or hides the menu bar, checked while it is shown.
    void MapMenuBarToggle(UINT command) { MapMenuBarCommand(command, m_menuBar); }

private:
    QString m_section;
    UINT m_menuBar;
};
