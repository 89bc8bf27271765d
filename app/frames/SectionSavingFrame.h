#pragma once
// CSectionSaving<Base>: the saving of a window that writes its keys with SaveSettings, over the frame
// it is made of (CBaseFrame for CSectionSavingFrame, or a splitter frame). An exit's or a layout's
// save writes the section "Kind-n" (the window's keys, then what SaveSettings(true) copies to the
// kind's defaults) and closes the window without more; the trader's close writes the window's keys
// as the kind's defaults ("Kind-0"); a close without saving writes nothing.
#include <QString>

#include "app/frames/BaseFrame.h"

template <class Base> class CSectionSaving : public Base {
public:
    void SaveState(int instance) override
    {
        if (!HasSettings()) return;
        this->m_strSection = KindSection(instance);
        OfferChanges(false);
        SaveSettings(false);
        SaveSettings(true);
    }

protected:
    using Base::Base;
    // The kind's name in its sections ("Scanner", "MdxStatus").
    virtual QString SectionKind() const = 0;
    // The window's keys into m_strSection, or (defaultsCopy) the copy a layout's save makes of them.
    virtual void SaveSettings(bool defaultsCopy) = 0;
    // False while there is nothing to save (the window's view not made): a layout's save writes nothing.
    virtual bool HasSettings() const { return true; }
    // Before its keys are written, the window offers the trader to save what changed in files of its
    // own (closing: at the trader's close).
    virtual void OfferChanges(bool closing) { (void)closing; }
    // The kind's section of that instance, "Kind-n" ("Kind-0": the defaults of a new window).
    QString KindSection(int instance) const { return SectionKind() + QStringLiteral("-%1").arg(instance); }
    // The section SaveSettings writes to (CBaseFrame::SaveTarget of the kind).
    QString SaveTarget(bool defaultsCopy) const { return this->CBaseFrame::SaveTarget(SectionKind(), defaultsCopy); }
    // The window is closing: its downloads and timers stop.
    virtual void OnClosing() {}
    void OnClose() override
    {
        if (this->m_bSavingForLayout) return;
        if (this->SavesDefaultsOnClose()) {
            OfferChanges(true);
            this->m_strSection = KindSection(0);
            SaveSettings(false);
        }
        OnClosing();
        Base::OnClose();
    }
};

// A list window of the plain frame.
class CSectionSavingFrame : public CSectionSaving<CBaseFrame> {
protected:
    CSectionSavingFrame() = default;
    // A window of that type, on those ticks (CBaseFrame's timer flags).
    CSectionSavingFrame(int windowType, int timerFlags)
    {
        m_nWindowType = windowType;
        m_nTimerFlags = timerFlags;
    }
};
