#pragma once
// COneSectionFrame: a window of one instance at most whose settings live in one fixed section
// whatever the instance (the Locate Monitor's "LocateMonitor-0", the price alerts window's
// "Alerts-0"), which stays its section for all it writes (its place at a minimise or maximise
// too). It writes its settings (SaveSettings) at an exit's or a layout's save, which then closes it
// without more, and when the trader closes it while windows save on closing; a close that is not a
// layout's then lets the window end what it holds (OnClosing). No defaults copy is made.
#include <QString>
#include <utility>

#include "app/frames/BaseFrame.h"

class COneSectionFrame : public CBaseFrame {
public:
    void SaveState(int) override { SaveSettings(); }
    void SaveStateAndClose(int) override
    {
        SaveThenClose([this] { SaveSettings(); });
    }
    // The window's settings into its section.
    virtual void SaveSettings() = 0;

protected:
    COneSectionFrame(int windowType, QString section, int timerFlags) : m_section(std::move(section))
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

    // The window's one section.
    const QString& Section() const { return m_section; }

private:
    QString m_section;
};
