#pragma once
// CMainFrame: the main window of the workstation (window type 151): the status bar
// with the login and quote indicators, the drain of the received-message list, the
// main timers that drive every window and the session's watchdog, and the close in
// two passes (confirm and save, then close).
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "app/frames/BaseFrame.h"
#include "app/shell/MainFrameRules.h"
#include "app/shell/MainMenuRules.h"

class CStatusBar;
class CMenu;
class CToolBar;
class CLayoutsBar;
class CSocketThread;
class CDataSocket;
class COrvixView;
class CSettingsStore;

class CMainFrame : public CBaseFrame {
public:
    bool HooksCaption() const override { return false; } // the window manager draws its title
    static constexpr int WindowType = 151;

    // Timer ids and periods of the main window.
    enum Timers : UINT_PTR {
        TimerBlink = 3,     // 500 ms, the new-mail blink
        TimerTick125 = 5,   // 125 ms
        TimerTick1s = 6,    // 1000 ms
        TimerDrain = 7,     // 5000 ms, a missed drain is made up
        TimerPing = 8,      // 20000 ms, pings and the data server's silence
        TimerLists = 13,    // 2000 ms, deferred order and trade list requests
    };
    static constexpr int DrainNoticeLimit = 1000;
    static constexpr int QuietLoginSeconds = 40;
    static constexpr int TimeoutSeconds = 240;

    // Status-bar indicator ids (panes 0..4).
    enum Indicators : UINT {
        IndicatorMessage = 59155,
        IndicatorMail = 59144,
        IndicatorLogin = 59142,
        IndicatorQuotes = 59154,
    };
    enum Panes { PaneText = 0, PaneExtra = 1, PaneMail = 2, PaneLogin = 3, PaneQuotes = 4 };

    explicit CMainFrame(CSettingsStore* settings);
    ~CMainFrame() override;

    // Creates the window at its saved place (section "Base" of the desktop file).
    bool CreateMainWindow();

    // CBaseFrame
    void SetFrameTitle(const QString& text) override;
    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    // Timer 13 starts for the order and execution list blocks still to come.
    void OnAccountListComplete() override;

    // Writes "WindowPos" and "WindowPosSaved" into section "Base" of the desktop file.
    void SaveWindowPos();
    // Restarts timer 3.
    void StartMailBlink();
    // One pass of the received-message drain for a source (SocketMsgs::Received).
    void OnMsgReceived(WPARAM source, LPARAM msg);
    // The ticks of timers 5, 6, 7 and 8.
    void OnTick125();
    // The windows' 125 ms (and, on every second tick, 250 ms) refresh runs in this many slices, a
    // slice every 125 / TickSlices ms, the first with the tick itself: slice k of the windows the
    // tick found (the 250 ms ones after the 125 ms ones), those still open.
    static constexpr int TickSlices = 4;
    void TickSlice(int slice, const QList<CBaseFrame*>& fast, const QList<CBaseFrame*>& slow);
    // The "RealTime" option of the position summary: totals every 500 ms instead of every 2 s.
    bool RealTimeTotals() const;
    void OnTickSecond();
    void OnDrainTimer();
    void OnPingTimer();
    // The indicators brought up to date (changed panes only).
    void UpdateIndicators();
    // The closing of the desktop for exit: every window saves and closes, then the
    // second pass of the close is asked for.
    void SaveDesktopOnClose();
    // The general local listener of the satellite programs (CGlobal::OpenListenSocket).
    bool OpenListenSocket();
    // The window that takes the registered shutdown message's number.
    static UINT ShutdownMessage();

    // The state the close follows.
    bool m_bConfirmExit = true;       // ask before exit (cleared by the shutdown message)
    bool m_bFullClose = true;         // the first pass of the close is still to come
    bool m_bShutdownRequested = false;
    bool m_bLayoutSaveBusy = false;
    bool m_bStartupDone = false;

    // Counters of the timers.
    int m_n125Tick = 0;
    bool m_b250Toggle = false;
    int m_n1sTick = 0;
    int m_nDrainNotices = 0;
    bool m_bBlinkPhase = false; // timer 3

    // The images the indicator panes show now (0 before the first update).
    quint32 m_loginImage = 0;
    quint32 m_quoteImage = 0;
    // The counts of the exit question; by default the cache's open orders and positions with a quantity.
    std::function<int()> m_openOrderCount;
    std::function<int()> m_openPositionCount;
    static int CachedOpenOrderCount();
    // Asks the exit question: IDYES or IDNO (the dialog; tests replace it).
    std::function<int(const QString& question, const QString& orders, const QString& positions)> m_askExit;

    // The end of the main window ends the event loop (not in tests).
    void SetQuitOnDestroy(bool quit) { m_bQuitOnDestroy = quit; }
    CStatusBar* GetStatusBar() const { return m_pStatusBar; }
    COrvixView* GetConsoleView() const { return m_pView; }
    MainFrameRules::Indicator LoginIndicatorNow() const;
    MainFrameRules::Indicator QuoteIndicatorNow() const;

    // ---- main menu (app/shell/MainMenu.cpp)
    // The menu's states the enable rules read (the layouts bar and the satellites add theirs
    // through the hook).
    MainMenuRules::State MenuState() const;
    std::function<void(MainMenuRules::State&)> m_menuStateHook;
    // The main menu fitted to the station's rights (CGlobal::ShowToolbarButtonsByRights, once per run).
    void ShowToolbarButtonsByRights();
    // The window list at the mouse; with returnCommand the chosen id is returned instead of sent.
    UINT ShowWindowsMenuAtCursor(bool returnCommand = false);
    // The "&Windows" popup of a menu (the one that holds the Level I command).
    static CMenu* WindowsMenuOf(CMenu& menu);
    // Removes what the station may not open; popupAtCursor: the window list's rules.
    static void FitWindowsMenuToRights(CMenu& windows, bool popupAtCursor);
    bool m_bTrace = false;

    // ---- window and layout commands (app/shell/MainMenu.cpp, app/shell/MainLayouts.cpp)
    // The symbol a window command opens with (MainMenuRules::LinkSymbol on the Link Windows texts).
    QString MenuLinkSymbol(bool firstOnly) const;
    // The layouts bar (template 523, id 501), hidden until the options show it.
    CLayoutsBar* GetLayoutsBar() const { return m_pLayoutsBar; }
    bool IsLayoutsBarVisible() const;
    // Shows or hides the bar and rebuilds its buttons.
    void ShowLayoutsBar(bool show);

    // ---- toolbars (app/shell/MainToolbars.cpp)
    // The main toolbar and the "Windows" toolbar, both from toolbar 128; false when either fails.
    bool CreateToolbars();
    bool IsToolbarVisible() const;
    void ShowToolbar(bool show);
    // With false hides the "Windows" toolbar; with true floats it at the mouse and shows it.
    void ShowToolbarAtCursor(bool show);
    CToolBar* GetToolBar() const { return m_pToolBar; }
    CToolBar* GetWindowsToolBar() const { return m_pWindowsBar; }

    // ---- satellites (app/shell/MainWindowOptions.cpp)
    // The DDE Server, sheet-quote and Classic Chart commands.
    void MapSatelliteCommands();
    // ---- console view: the main window's options in section "Base" (app/shell/MainWindowOptions.cpp)
    // Reads Tabstop, Topmost, SnapParent, SnapGroup, SnapSide, ShowTool, ShowStatus and, with the
    // layouts bar, ShowLayouts, and applies them.
    void LoadMainWindowOptions(bool withLayoutsBar);
    void SaveMainWindowOptions();
    // Keys of the main window itself (no child has the focus) go through the console view's
    // translation as well.
    bool PreTranslateMessage(MSG* pMsg) override;
    // The layouts bar's part (the layouts bar sets them): shown or not, shown or hidden and
    // refreshed, its own state saved.
    std::function<bool()> m_isLayoutsBarVisible;
    std::function<void(bool)> m_showLayoutsBar;
    std::function<void()> m_saveLayoutsBarState;

protected:
    int OnCreate() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnClose() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void SetUpMainMenu();
    // Without the command line's admin switch the "Admin" menu goes.
    void RemoveAdminMenu();
    void MapMenuCommands();
    void MapWindowCommands();
    void MapLayoutCommands();
    bool CreateLayoutsBar();
    void OnSaveLayoutAs();
    void MapDialogCommands(); // dialogs: the session's and the diagnostic dialogs
public:
    // Admin "Convert Log File...": true when a log file was converted.
    static bool RunConvertLogCommand(CWnd* parent);
private:
    void SetIndicatorPane(int pane, const MainFrameRules::Indicator& look);
    void OnShutdownMessage();
    bool AskExitQuestion();
    void DrainQueued(CSocketThread* link);
    void HandleDirect(CBaseMsg* msg, CDataSocket* socket);

    CSettingsStore* m_pSettings;
    CStatusBar* m_pStatusBar = nullptr;
    CToolBar* m_pToolBar = nullptr;
    CToolBar* m_pWindowsBar = nullptr;
    CLayoutsBar* m_pLayoutsBar = nullptr;
    COrvixView* m_pView = nullptr;
    bool m_bQuitOnDestroy = true;
};

// The main window while it exists, else null.
CMainFrame* GetMainFrame();
