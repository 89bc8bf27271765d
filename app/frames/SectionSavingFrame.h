#pragma once
// CSectionSavingFrame: the saving of a list window that writes its keys with SaveSettings. An exit's
// or a layout's save writes the section "Kind-n" (the window's keys, then what SaveSettings(true)
// copies to the kind's defaults) and closes the window without more; the trader's close writes the
// window's keys as the kind's defaults ("Kind-0"); a close without saving writes nothing.
#include <QString>

#include "app/frames/BaseFrame.h"

class CSectionSavingFrame : public CBaseFrame {
public:
    void SaveState(int instance) override;
    void SaveStateAndClose(int instance) override;

protected:
    CSectionSavingFrame() = default;
    // A window of that type, on those ticks (CBaseFrame's timer flags).
    CSectionSavingFrame(int windowType, int timerFlags)
    {
        m_nWindowType = windowType;
        m_nTimerFlags = timerFlags;
    }
    // The kind's name in its sections ("Scanner", "MdxStatus").
    virtual QString SectionKind() const = 0;
    // The window's keys into m_strSection, or (defaultsCopy) the copy a layout's save makes of them.
    virtual void SaveSettings(bool defaultsCopy) = 0;
    // False while there is nothing to save (the window's view not made): a layout's save writes nothing.
    virtual bool HasSettings() const { return true; }
    // The section SaveSettings writes to (CBaseFrame::SaveTarget of the kind).
    QString SaveTarget(bool defaultsCopy) const { return CBaseFrame::SaveTarget(SectionKind(), defaultsCopy); }
    // The window is closing: its downloads and timers stop.
    virtual void OnClosing() {}
    void OnClose() override;
};
