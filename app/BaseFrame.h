#pragma once
// CBaseFrame: the base of every window of the workstation, the main window among
// them: its kind (window type code) and section in the desktop file, its title with
// the link group and the session's prefixes, and the hooks through which the global
// services, the main window's timers and the window manager reach it.
#include <QString>

#include "platformgui/FrameWnd.h"

class CBaseMsg;
struct CWindowOpenArgs;

class CBaseFrame : public CFrameWnd {
public:
    CBaseFrame();
    ~CBaseFrame() override;

    // Sets the title (base: the text, then UpdateTitleLinkGroup).
    virtual void SetFrameTitle(const QString& text);
    // Right after the window has been created by its opening operation.
    virtual void InitFrame() {}
    // A keyed or broadcast server message.
    virtual void OnServerMessage(CBaseMsg& msg, void* item) {}
    virtual void OnRequestReply(CBaseMsg& msg) {}
    // Close without writing the section.
    virtual void CloseWithoutSaving();
    // Exit and layout saves: the section of that instance number is written, then the window closes.
    virtual void SaveStateAndClose(int instance);
    virtual void SaveState(int instance);
    virtual void OnDisconnected() {}
    virtual void OnLoginStarting() {}
    virtual void RegisterSubscriptions() {}
    // Ticks of the main window's timers.
    virtual void OnTick125ms() {}
    virtual void OnTick250ms() {}
    virtual void OnTick1s() {}
    virtual void OnTick2s() {}
    virtual void OnTick5s() {}
    virtual void OnTick10s() {}
    virtual void OnTick15s() {}
    virtual void OnTick20s() {}
    virtual void OnTick30s() {}
    virtual void OnTick60s() {}
    virtual void OnTick300s() {}
    virtual void OnPositionTotalsUpdated() {}
    virtual void OnCacheRefresh5s() {}
    virtual void OnStartupComplete() {}
    // The section's writer of the kind (base: nothing of its own).
    virtual void WriteSection() {}
    // The kind's name in section names, as "AccountValues".
    virtual QString KindName() const { return QString(); }

    // ---- window opening (core/global/WindowOpening.cpp)
    // The values its opening operation hands to a new window: before its first update, and
    // again with afterFirstUpdate set once it has been shown (each kind takes what it needs).
    virtual void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) {}

    // The slow ticks due (timer-flag bits of the 1 s tick) go to their hooks.
    void RunSlowTicks(int dueBits);

    void SetLinkGroup(int group);
    int GetLinkGroup() const { return m_nLinkGroup; }
    // Rebuilds the document title: the own title, " - (%d)" with the link group, the
    // instance label, the delayed-data and demo prefixes.
    void UpdateTitleLinkGroup();
    QString GetTitle() const { return m_strTitle; }

    // Timer-flag bits (0x2 1 s ... 0x200 300 s).
    enum TimerFlags : int {
        Tick1s = 0x2, Tick2s = 0x4, Tick5s = 0x8, Tick10s = 0x10, Tick15s = 0x20,
        Tick20s = 0x40, Tick30s = 0x80, Tick60s = 0x100, Tick300s = 0x200,
    };

    QString m_strSection;
    int m_nWindowType = 0;
    int m_nTimerFlags = 0;
    int m_nMailPane = -1;
    bool m_bSaveOnClose = true;
    bool m_bSavingForLayout = false;
    bool m_bTopmost = false;
    bool m_bTabStop = false;
    bool m_bSnapParent = false;
    int m_nSnapGroup = 0;
    int m_nSnapSide = 0;
    // Requested size minus the size the window got.
    int m_nWidthDelta = 0;
    int m_nHeightDelta = 0;

    // The new-mail indicator of the mail pane (m_nMailPane) of the status bar given, when it
    // changed: "M" on blue while mail waits, an empty dark pane otherwise.
    void UpdateMailIndicator(class CStatusBar* bar);
    // Mail is waiting (the messenger sets it; the window manager's StopMailBlink clears it).
    static bool s_bNewMail;

    // The session's title prefixes (general message kind 90015, the demo system).
    static bool s_bDelayedData;
    static bool s_bDemoSystem;
    // The instance label of multi-instance mode.
    static QString s_strInstanceLabel;

protected:
    int m_nLinkGroup = 0;
    int m_nMailShown = -1; // the mail pane's look now: -1 none yet, 0 no mail, 1 mail
    QString m_strTitle; // the document title
};
