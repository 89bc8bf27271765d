#pragma once
// CWindowManager: the one place through which the global services, the message handlers
// and the windows reach "all windows". It works on the open-window lists that CGlobal
// holds (m_allFrames, m_fastRefreshFrames, m_refreshFrames2), on the satellite
// connections (CGlobal::m_localClients) and on the main window: registration of opened
// windows, activation and tab-stop cycling, minimise and restore all, Link Windows mode
// and symbol linking, the Focus Window and the Link Target, order-window cycling,
// start-up completion, the broadcasts that call one CBaseFrame hook on every window, and
// the requests that windows send to the servers (quotes, books, charts, feeds, top ten,
// spreads, orders).
//
// CGlobal reaches it through m_pWindowManager (not owned; set by the constructor, cleared
// by the destructor); code of core/ never includes this header and goes through
// CWindowHost (app/shell/AppWindowHost.cpp forwards to the manager).
#include <QSet>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/frames/LinkQuote.h"

class CAlert;
class CBaseFrame;
class CBaseMsg;
class CBookRqstMsg;
class CChartRqstMsg;
class CDataSocket;
class CGlobal;
class CItemInfo;
class CMasterGroup;
class CDeskStageOrder;
class COrderMsg;
class CQuoteInfo;
class CQuoteRqstMsg;
class CRegBase;
class CRegisterMsg;
class CSpreadInfo;
class CTopTenRqstMsg;
class CScannerRqstMsg;
class CTradeListRqstMsg;

class CWindowManager {
public:
    // Which refresh list a window joins besides the all-windows list.
    enum RefreshList : int { RefreshNone = 0, Refresh125ms = 1, Refresh250ms = 2 };

    explicit CWindowManager(CGlobal& global);
    ~CWindowManager();
    CWindowManager(const CWindowManager&) = delete;
    CWindowManager& operator=(const CWindowManager&) = delete;

    // The manager of the global services object, null when none exists.
    static CWindowManager* Get();

    // ---- registration (the window-opening operations call these)
    // Adds an opened window to the all-windows list (once) and to the refresh list given.
    void RegisterFrame(CBaseFrame* frame, int refresh = RefreshNone);
    // A closing window leaves the lists; its subscriptions and spreads are dropped.
    void UnregisterFrame(CBaseFrame* frame);
    // The open windows in opening order (main window not among them).
    const QList<CBaseFrame*>& Frames() const;
    // The exit save: the satellites are told to save, every window writes its section under the
    // next instance number of its kind and closes, and the list of open programs follows, all
    // in one write of the desktop file. Needs no manager: the main window's exit calls it.
    static void SaveDesktopAndCloseAll(CGlobal& g);
    // The open window of that receiver id, null when none.
    CBaseFrame* FindFrame(qint32 id) const;
    bool IsOpen(const CBaseFrame* frame) const;
    // The main window (CMainFrame while it exists; tests may set another frame).
    CBaseFrame* MainWindow() const;
    void SetMainWindow(CBaseFrame* frame)
    {
        m_mainOverride = frame;
        m_hasMainOverride = true;
    }

    // ---- satellites' window state (general message kinds 22 and 74)
    struct SatelliteState {
        int linkGroup = 0;
        bool tabStop = false;
    };
    SatelliteState& SatelliteOf(const CDataSocket* client);
    // The satellite connections in list order (only live ones).
    QList<CDataSocket*> Satellites() const;
    // How a satellite is told: by default the connection's SendMsg (tests record instead).
    std::function<void(CDataSocket* client, int kind, const QString& value)> m_sendToSatellite;
    // Sends general message kind with value to every satellite except skip.
    void SendToSatellites(int kind, const QString& value = QString(), const CDataSocket* skip = nullptr);
    void SendToSatellite(CDataSocket* client, int kind, const QString& value = QString());

    // ---- activation and cycling
    void ActivateNextWindow(CDataSocket* currentClient, CBaseFrame* current, int typeFilter, bool tabStopsOnly);
    void ActivatePreviousWindow(CDataSocket* currentClient, CBaseFrame* current);
    void ActivateFirstWindow(int typeFilter, bool tabStopsOnly);
    void ActivateLastWindow();
    void ActivateWindowOrClient(qint64 handle);
    void ActivatePositionSummary();
    void ActivateOrderEntry();
    // The next order window of link group G after the current one (a satellite or a window).
    struct OrderWindow {
        CDataSocket* client = nullptr;
        CBaseFrame* frame = nullptr;
        bool IsNull() const { return !client && !frame; }
    };
    OrderWindow FindNextOrderWindow(int group, CDataSocket* currentClient, CBaseFrame* current);
    void ActivateNextOrderWindow(int group, CDataSocket* currentClient, CBaseFrame* current);
    void MinimizeAll();
    void RestoreAll(CBaseFrame* leaveOut);
    void CancelAllOpenOrders(CBaseFrame* window);
    // Brings a window to the front (ForceForegroundWindow); tests may record instead.
    std::function<void(CBaseFrame*)> m_bringToFront;
    void BringToFront(CBaseFrame* frame);

    // ---- Link Windows, linking and the Focus Window
    void StartLinkWindows(const QString& text1, const QString& text2);
    void StopLinkWindows();
    bool IsLinkWindowsOn() const { return m_bLinkWindows; }
    int LinkWindowsGroup() const { return m_nLinkWindowsGroup; }
    QString LinkText1() const { return m_strLinkText1; }
    QString LinkText2() const { return m_strLinkText2; }
    // The lowest link group 1..999 that no window uses and no satellite reported; 0 when none.
    int FindFreeLinkGroup() const;
    // The link groups of the windows, the main window and the connected satellites.
    QSet<int> UsedLinkGroups() const;
    void BroadcastLinkedSymbol(const QString& symbol, const QString& text, int group, CDataSocket* originClient,
                               CBaseFrame* origin, const CLinkQuote& quote = {});
    void SwitchToFocusWindow(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol);
    void SetFocusWindowFrame(CDataSocket* originClient, CBaseFrame* focus);
    void ClearOtherLinkTargets(CBaseFrame* target);
    // The Link Target window, null when none.
    CBaseFrame* LinkTarget() const;
    void SendDroppedSymbolToAutomation(int group, const QString& symbol, const QString& text);

    // ---- lifecycle
    void FinishStartup();
    // With cacheToo (the quote links came back), after the start-up, the cache reloads the desk
    // file: its own subscriptions go again with the windows'.
    void ResubscribeAll(bool cacheToo);
    void OnDataConnectionLost();
    void CloseOrderMaintWindows();
    void RequestPositionsNow();
    void StopMailBlink();
    // The new-mail blink's phase: on for every other tick of the main window's blink timer.
    bool BlinkPhase() const;
    void RefreshAllTitles();
    void SetServerTime(const QString& hhmmss);
    void SetTimeZone(double hours);
    qint64 TimeZoneOffset() const { return m_timeZoneOffset; }

    // Seams of the start-up: the desktop's reopening (the window-opening operations), the end
    // of the modal dialog and property sheet being shown (the dialogs), whether the start-up
    // progress window exists.
    std::function<void()> m_restoreDesktop;
    std::function<void()> m_endModal;
    std::function<bool()> m_startupProgressShown;
    bool m_bDesktopRestored = false;

    // ---- broadcasts (one CBaseFrame hook on every window, in list order)
    void BroadcastLoginStarting();
    void BroadcastAccountListReset();
    void BroadcastAccountListComplete();
    void BroadcastStartupComplete();
    void BroadcastPositionTotalsUpdated();
    void BroadcastOrderSettingsChanged(int value1, const QString& mask);
    void BroadcastAlertTriggered(CAlert& alert, const QString& text);
    void BroadcastAlertChanged(CAlert& alert);
    void AnnounceQuoteItem(CQuoteInfo& item);
    void BroadcastBlink();
    void BroadcastCacheRefresh5s();
    void BroadcastOrderListLoaded(char instrument);
    void BroadcastTradeListLoaded(char instrument);
    void BroadcastItemInfoCreated(const QString& key, CItemInfo* aggregate);
    void BroadcastRouteListLoaded();
    void BroadcastMdxReply(CBaseMsg& reply);
    void BroadcastMakerFiltersChanged(const QStringList& lists);
    void BroadcastFeesChanged();
    void BroadcastBrokerCodesChanged();
    void BroadcastClientCommand9();
    void BroadcastClientCommand10();
    void BroadcastClientCommand13();
    void BroadcastOptionsRiskChanged(CBaseFrame* sender);
    void BroadcastMasterGroupChanged(const QString& group, CMasterGroup* record, char action);
    void BroadcastMasterGroupsLoaded();
    void BroadcastDeskItemChange(CDeskStageOrder* item, char action);
    void BroadcastQuoteRequestSent();
    void BroadcastInterestRatesChanged(double value);
    // Calls fn on every open window (list order, a window closed by an earlier call skipped)
    // and, with withMain, on the main window last.
    void ForEachFrame(const std::function<void(CBaseFrame*)>& fn, bool withMain = false, CBaseFrame* skip = nullptr);

    // A trade list of another day goes to the data server for the window; today's, when loaded,
    // is announced to the window at once.
    void RequestListForDate(CTradeListRqstMsg& request, CBaseFrame* window);

    // The general message kinds that a satellite (sender: its connection) or a server sends to
    // drive the windows (9-14, 19-22, 28 (a satellite saved for the layout save), 29, 30, 37, 38, 45, 46, 50, 51, 70,
    // 72, 74, 90000, 90015, 90016); other kinds are left to their owners (empty answer).
    QString RunGeneralAction(int action, const QString& value, const void* sender);

    // ---- data subscriptions
    static constexpr int MaxSymbolsPerRequest = 100;
    // Sees each quote and book request as a window hands it over, before it is answered or sent (a
    // test's window on what goes out; empty otherwise).
    std::function<void(const CBaseMsg& request, const CRegBase* window)> m_onWindowRequest;
    void SendQuoteRequest(CQuoteRqstMsg& request, CRegBase* window, bool answerFromCache = true,
                          bool acceptPartial = false);
    void FlushQuoteRequest(CQuoteRqstMsg& request, bool moreToCome);
    void SendBookRequest(CBookRqstMsg& request, CRegBase* window);
    void SendMdBookRequest(CBookRqstMsg& request, CRegBase* window);
    void SendChartRequest(CChartRqstMsg& request, CRegBase* window);
    void SendRegisterRequest(CRegisterMsg& request, CRegBase* window, void* automation = nullptr, bool force = false);
    void SendTopTenRequest(CTopTenRqstMsg& request, CRegBase* window);
    // Registers the window for the streamed hits of the request's key, then sends it: every
    // subscribing window gets the reply of its own.
    void SendScannerRequest(CScannerRqstMsg& request, CRegBase* window);
    // A headline list or story request of the window to the quote servers (its replies come back to it).
    void SendNewsRequest(CBaseMsg& request, CRegBase* window);
    // A request of the window to the quote servers that serve key (its replies come back to it).
    void SendQuoteServerRequest(CBaseMsg& request, const QString& key, CRegBase* window);
    void RequestSpreadQuotes(const QString& spread, CRegBase* window, bool subscribe);
    void RequestSpreadQuotesList(const QStringList& spreads, CRegBase* window, bool subscribe);
    void LinkSpreadLegs(CSpreadInfo& spread);
    void DropSpreadSubscriptions(CRegBase* window);
    // A live spread recomputed (its definition read again first when reload), every watching
    // window told.
    void UpdateSpread(CSpreadInfo& spread, bool withBase, bool reload);
    // The spreads watched now, by name.
    // The live spreads, which the cache owns, by name.
    QHash<QString, CSpreadInfo*> Spreads() const;
    // Every order window's send: the order checks, then the send (send false: checked and
    // recorded, not sent). The checks' result: the TempId ("OK"), empty when refused.
    QString SendOrder(COrderMsg& order, CRegBase* window, const CQuoteInfo* quote, bool send = true);
    // A window's maintenance request to the data server: the source stamped, the window as the
    // one the reply goes to, then origin (given the stamped host name and IP) fills the request's
    // own origin fields. False without the data-server connection: nothing was sent.
    bool SendMaintenanceRequest(CBaseMsg& msg, CRegBase* window,
                                const std::function<void(const QString& host, const QString& ip)>& origin);
    // The server's clock now (seconds since the epoch, the session's offset applied).
    qint64 ServerTime() const;

    // The lookup key of a quote-request entry: "@" taken as ".", a share class reduced to its
    // first character, else the entry up to its "@".
    static QString QuoteLookupKey(const QString& entry);

private:
    CGlobal& m_global;
    CBaseFrame* m_mainOverride = nullptr;
    bool m_hasMainOverride = false;
    QHash<const CDataSocket*, SatelliteState> m_satellites;
    // The main window's Link Windows state.
    bool m_bLinkWindows = false;
    int m_nLinkWindowsGroup = 0;
    QString m_strLinkText1;
    QString m_strLinkText2;
    qint64 m_timeZoneOffset = 0;

    CSpreadInfo* FindSpread(const QString& name) const;
    // Unlinks the spread from its legs' records and drops it from the cache.
    void DeleteSpread(const QString& name);
    void UnlinkSpreadLegs(CSpreadInfo& spread);
    // The legs' Level I quotes, registered for the main window.
    void RequestSpreadLegQuotes(const CSpreadInfo& spread);
    // Whether a satellite or a window takes part in the cycle (never the DDE server).
    bool InCycle(CDataSocket* client, int typeFilter, bool all);
    static bool InCycle(const CBaseFrame* frame, int typeFilter, bool all);
};
