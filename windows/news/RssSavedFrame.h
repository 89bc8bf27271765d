#pragma once
// CRssSavedFrame: what the RSS reader and the news feed window share as windows: the title and
// menu switches of "ControlBars" and the place of "WindowPos" (650 × 400 without one; a window
// from the defaults section takes the saved place only while no other of its kind is open), the
// menu bar's toggle, and the saving of a layout ("Kind-n", the defaults copied from "Kind-1"), of
// a close ("Kind-0") and of neither.
#include <QString>

#include "app/frames/BaseFrame.h"

class CRssSavedFrame : public CBaseFrame {
public:
    // Into the own section, or (defaultsCopy) into "Kind-0" when the section is "Kind-1".
    virtual void SaveSettings(bool defaultsCopy) = 0;
    // The section the settings go to, or empty when a defaults copy writes nothing.
    QString SaveTarget(bool defaultsCopy) const;
    void ToggleMenuBar(UINT menuId);

    void SaveStateAndClose(int instance) override;
    void SaveState(int instance) override;
    void CloseWithoutSaving() override;

protected:
    // The kind's name in its sections ("RSS", "SeekingAlpha").
    virtual QString SectionKind() const = 0;
    // The window is closing: its downloads and timers stop.
    virtual void OnClosing() {}
    // "ControlBars" and "WindowPos" of the section, read before the window is shown.
    void ReadBarsAndPlace(int windowType);
    // "ControlBars" as the window is now.
    void WriteControlBars(const QString& section, const QString& file);
    void OnClose() override;

private:
    bool m_saving = false;
    bool m_closed = false;
};
