#pragma once
// CWindowHost: what the cache, the subscription tables and the message handler need of
// the window layer: the open windows (receivers by id, in opening order), the main
// window, the window manager's subscription requests and what is shown to the trader.
// app/ implements it; until a window layer installs one, CGlobal holds this base, which
// has no windows and shows nothing (tests derive recorders from it).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "platform/ColorRef.h"
#include "platform/WindowMessages.h"

class CAlert;
class CAlert2Msg;
class CBaseMsg;
class CMasterGroup;
class CQuoteInfo;
class CRegisterMsg;
class CSpreadInfo;
class CBookRqstMsg;
class CDataSocket;
class COrderMsg;
class CDeskStageOrder;
class CItemInfo;
class COrderMsg;
class CQuoteInfo;
class CLoginMsg;
class COrderUpdateMsg;
class CQuoteInfo;
class CQuoteRqstMsg;
class CRegBase;
class CSpreadInfo;
class CBaseFrame;

namespace NoticeIcons {
enum : int { Information = 0, Exclamation = 1, Error = 2 };
}

// One notice for the modeless report window over the main window.
struct CReportNotice {
    QString text;
    QString heading;
    QString title;
    int icon = NoticeIcons::Exclamation;
    bool hasBackground = false;
    COLORREF background = 0;
    bool single = false; // one window reused, the text appended
    char side = 0;       // an execution's side, for its colours
};

// ---- window opening
// What the desk gives the order window that works one of its orders: the staged account, TIF, price
// and destination texts (an empty destination: the window's own default) and whether the orders
// made from it forward their updates to it.
struct CDeskWorkValues {
    bool forward = false;
    QString account;
    QString tif;
    QString price;
    QString destination;
};

// What an opening operation hands to the window it opens: which of the fields a kind reads is
// the kind's business; the opening fills the section the window is named by.
struct CWindowOpenArgs {
    int windowType = 0;
    QString section;             // "<kind>-<instance>" (instance 0: the kind's template)
    bool restoring = false;      // opened by the desktop restore
    bool joinLinkGroup = false;  // take the main window's current link group
    int linkGroup = 0;           // a link group chosen by the opening (companion windows)
    bool marketWatch = false;    // the Stock Watch as the Market Watch
    QString symbol;
    QString text1;               // preset values, key texts, list names, account, second texts
    QString text2;
    QList<int> values;           // the kind's numbers (record numbers, codes, creation values)
    char filter = 0;             // the Trading Monitor's instrument letter
    int x = -1, y = -1;          // a screen position (List Order Entry), -1 none
    const COrderMsg* order = nullptr; // copied by the window when it keeps it
    const void* record = nullptr;     // an order or basket record of the cache, lent for the call
    const CDeskWorkValues* desk = nullptr; // with a desk order as record: the desk's values for it
    const struct CLevelOneOpenValues* levelOne = nullptr; // a Level I window's opener values
    const struct COptionsOeOpenValues* optionsOe = nullptr; // an Options Order Entry window's opener values
};

class CWindowHost {
public:
    virtual ~CWindowHost() = default;

    // The open windows in opening order; the main window is not among them.
    virtual QList<CRegBase*> OpenWindows() { return {}; }
    virtual CRegBase* MainWindow() { return nullptr; }
    // The open window of that id, null when none is open.
    virtual CRegBase* FindWindow(qint32 id);

    // The window manager's requests on behalf of a receiver.
    virtual void SendQuoteRequest(CQuoteRqstMsg& request, CRegBase* requester) {}
    virtual void SendBookRequest(CBookRqstMsg& request, CRegBase* requester) {}
    virtual void SendMdBookRequest(CBookRqstMsg& request, CRegBase* requester) {}

    // The desktop settings (".\$JuxLast.ini" through the settings store).
    virtual int ReadSettingInt(const QString& section, const QString& key, int defaultValue) { return defaultValue; }
    virtual QString ReadSettingString(const QString& section, const QString& key) { return {}; }

    // What the trader is shown or hears; none of it takes the focus unless modal.
    virtual void ShowReportWindow(const CReportNotice& notice) {}
    virtual void ShowMessageBox(const QString& text, int icon) {}
    // A modal question with Yes and No (timers and server messages keep flowing while it
    // is up); true for Yes. With no window layer the answer is No.
    virtual bool AskYesNo(const QString& text, int icon) { return false; }
    // A question under its own caption; defaultNo: the No button is the default.
    virtual bool AskQuestion(const QString& text, const QString& caption, bool defaultNo)
    {
        return AskYesNo(text, NoticeIcons::Information);
    }
    virtual void Beep() {}
    virtual void PlaySoundFile(const QString& file) {}

    // The offer of a locate for a short sale's order update (the locate offer dialog of a later
    // window family); without it the update is only cached and nothing is shown.
    virtual void ShowLocateOffer(COrderUpdateMsg& update) {}

    // ---- orders
    // The exchange-rules confirmation of an order the server returned, modal over owner, or over
    // the first window of a local client's thread (client). It shows the order's line and its
    // locate broker, quantity and time; the locate form (a hard-to-borrow reject) asks for them.
    // True for OK, with the trader's locate written into the order (time "HHMMSS"); the order is
    // not changed otherwise. Without a window layer: Cancel.
    virtual bool ConfirmNysePlus(COrderMsg& order, bool locateForm, CDataSocket* client, CRegBase* owner)
    {
        return false;
    }
    // An order that may repeat one sent within 30 seconds; earlierTime: that order's OrderTime
    // ("yyyyMMddHHmmss"), from which the 30 seconds count. 100 sends it again, 101 sends it
    // without the 30-second check, anything else does not.
    virtual int AskNysePlus30Sec(const COrderMsg& order, const QString& earlierTime, CDataSocket* client,
                                 CRegBase* owner)
    {
        return 0;
    }
    // ---- quotes
    // A spread built on a quote: read again from the spreads file (reload), its reference
    // value (withBase) and its value computed, every linked window told.
    virtual void UpdateSpread(CSpreadInfo& spread, bool withBase, bool reload) {}
    // Every window: quotes were requested (records created); the cache's 5 s refresh.
    virtual void BroadcastQuoteRequestSent() {}
    virtual void BroadcastCacheRefresh5s() {}
    // A quote record made (or first given its symbol) outside a quote reply: the main window holds
    // its quotes, the satellites and every window are told.
    virtual void AnnounceQuoteItem(CQuoteInfo& item) {}
    // ---- feeds
    // The symbol lookup dialog, when one is open, shows these results (symbol and
    // description) and ends its search; false when none is open.
    virtual bool ShowSymLookupResults(const QList<QPair<QString, QString>>& results) { return false; }
    // The position request goes out now instead of at the main window's timer.
    virtual void RequestPositionsNow() {}
    // Quote records went from the cache (a local client's unsubscription).
    virtual void QuoteRecordsRemoved() {}

    // The main window: ends the program (exit command; confirm: ask first when windows
    // are open and local clients connected), its title, one idle pass.
    virtual void ExitProgram(bool confirm) {}
    // The server ended the session for good: no question at the exit.
    virtual void SetClosedByServer() {}
    virtual void SetMainTitle(const QString& title) {}
    virtual void RunIdleOnce() {}

    // ---- accounts
    // The window manager's broadcasts around a new account list: every window and the
    // main window hear that the list starts over, and that it is complete.
    virtual void BroadcastAccountListReset() {}
    virtual void BroadcastAccountListComplete() {}
    // ---- books
    // The order checks' send of an order, cancel or replace (a smart swipe's child
    // orders): false when the checks refused it (they tell the trader themselves). The
    // application's host sends through COrderChecker; without it nothing is sent.
    virtual bool SendOrderMessage(COrderMsg& order, CDataSocket* client, CRegBase* window, bool rateCheck)
    {
        return false;
    }
    // The report window over the top window of a requester (a local client or a window);
    // with neither, over the main window.
    virtual void ShowReportModeless(CDataSocket* client, CRegBase* window, const CReportNotice& notice)
    {
        ShowReportWindow(notice);
    }
    // ---- cancels, desk and session handlers
    // The modal report over the main window (the modeless one until a window layer has it).
    virtual void ShowReport(const CReportNotice& notice) { ShowReportWindow(notice); }
    virtual void BringMainWindowToFront() {}
    // Every open window's desk notice: 'A' added, 'C' changed, 'D' about to be deleted.
    virtual void BroadcastDeskItemChange(CDeskStageOrder* item, char action) {}
    // Every open window registers its subscriptions again; with cacheToo, after the start-up, the
    // cache's own go again with them (the desk file's reload). A caller that has reloaded the
    // desk file itself passes false.
    virtual void RegisterAllSubscriptions(bool cacheToo) {}
    // A quote-feed bridge's outside service stopped or came back (CGlobal's feed flags), or a quote link
    // went (its quotes' m_linkLost): the windows draw their quotes again.
    virtual void QuoteFeedsChanged() {}
    // The window manager ends the start-up (once; later calls do nothing).
    virtual void CompleteStartup() {}
    // The destination list has been reloaded: the settings store finishes it and the
    // windows are told that the route list is loaded.
    virtual void OnDestListLoaded() {}
    // The main window's new-mail indicator and its blinking.
    virtual bool IsMailIndicatorOn() { return false; }
    virtual void StartMailBlink() {}
    // The window layer's part of a general message (windows opened, activated, linked,
    // minimised, told of a clock change ...); sender is the link it came on. The answer
    // text for the actions that answer (23: the link groups in use).
    virtual QString RunGeneralAction(int action, const QString& value, const void* sender) { return {}; }
    // ---- positions
    // The account totals were rebuilt: every window and the main window are told.
    virtual void NotifyPositionTotalsUpdated() {}
    // A hedge aggregate was made (key: underlying "-" account).
    virtual void NotifyItemInfoCreated(const QString& key, CItemInfo* aggregate) {}
    // The window manager's order path (checks, confirmation, sending) on behalf of a
    // window (null: the main window).
    virtual void SendOrder(COrderMsg& order, CRegBase* window, const CQuoteInfo* quote) {}
    // (The last block of the initial position list ends the start-up: CompleteStartup.)
    // ---- files
    // The register request of the window manager (market alert feed), for the requester.
    virtual void SendRegisterRequest(CRegisterMsg& request, CRegBase* requester) {}
    // The quotes of a user-defined spread's legs for the main window.
    virtual void RequestSpreadQuotes(const QString& spread, bool subscribe) {}
    // A triggered price alert's popup: a new one (existing 0), or the existing one raised
    // and refreshed; the popup's window, 0 when none is shown.
    virtual HWND ShowAlertPopup(CAlert& alert, CQuoteInfo* quote, CSpreadInfo* spread, HWND existing) { return 0; }
    virtual void CloseAlertPopup(HWND popup) {}
    // A new popup for a market-alert rule that fired.
    virtual void ShowScannerPopup(CAlert& rule, const CAlert2Msg& msg) {}
    // Every window: a price alert fired; a market-alert rule fired.
    virtual void NotifyAlertTriggered(CAlert& alert) {}
    virtual void NotifyAlertChanged(CAlert& rule) {}
    // Every window: a master group changed ('D' deleted), the groups were read.
    virtual void NotifyMasterGroupChanged(const QString& name, CMasterGroup* group, char action) {}
    virtual void NotifyMasterGroupsLoaded() {}

    // ---- rules: the global object's account, limit and hot-key services
    // A message box with its caption over window (null: the main window).
    virtual void ShowMessageBoxOver(CRegBase* window, const QString& caption, const QString& text, int icon)
    {
        ShowMessageBox(text, icon);
    }
    // The settings store's multi-destination list names of 'E' or 'O' (as stored, in brackets).
    virtual QStringList MultiDestListNames(char instrument) { return {}; }
    // The hot-key actions that belong to no single window (window: the one the key was
    // pressed in, null or the main window for the main window). The window manager's: an
    // empty symbol to the focus window, cancel all open orders (asking first when that
    // confirmation is on), the next tab-stop window after this one (from the main window the
    // first), the position summary. The window's: its Restore All and Minimize All commands,
    // a close request. The main window's: the Windows toolbar and menu at the cursor.
    virtual void SwitchToFocusWindow() {}
    virtual void RestoreAllWindows(CRegBase* window) {}
    virtual void MinimizeAllWindows(CRegBase* window) {}
    virtual void ShowToolbarAtCursor() {}
    virtual void ShowWindowsMenuAtCursor() {}
    virtual void CancelAllOpenOrders(CRegBase* window) {}
    virtual void ActivateNextWindow(CRegBase* window) {}
    virtual void ActivatePositionSummary() {}
    virtual void PostCloseRequest(CRegBase* window) {}
    // A pane of the main window's status bar, repainted at once.
    virtual void SetStatusText(int pane, const QString& text) {}

    // ---- satellites
    // The main window's current link group (the chart program's "/Group:").
    virtual int MainLinkGroup() { return 0; }
    // The eSignal service's user name and password ([General] "ESignalUsername" and
    // "ESignalPassword" of the settings store); false when none is set.
    virtual bool GetEsignalCredentials(QString& user, QString& password) { return false; }
    // The Quotes page's choice of the bridge's data ([General] "ESignalQuotes"): the session then
    // logs in single-connection, its quotes coming through the bridge.
    virtual bool EsignalQuotesChosen() { return false; }
    // The session's demo flag (from the login reply; the windows' titles show it).
    virtual bool IsDemoSession() { return false; }
    // The settings store's instance section name (multi-instance mode; empty before it is settled).
    virtual QString InstanceSectionName() { return {}; }
    // ---- main window support
    // The main window's menu and toolbars fitted to the station's rights.
    virtual void ShowToolbarButtonsByRights() {}
    // The shared drawing objects (brushes, pens, images, the label font) made and kept.
    virtual void CreateDrawingResources() {}

    // ---- window opening (core/global/WindowOpening.cpp, app/shell/AppWindowHost.cpp)
    // The open windows of a window type; the first of them in opening order.
    virtual int CountFramesOfType(int windowType) { return 0; }
    virtual CBaseFrame* FindFrameOfType(int windowType) { return nullptr; }
    // Brings a window to the front.
    virtual void ActivateFrame(CBaseFrame* frame) {}
    // Creates the window of args.windowType (its kind's template, or a placeholder while the kind
    // is not built) up to before its first update; null when it failed (refused: the kind itself
    // declined, nothing is to be reported).
    virtual CBaseFrame* CreateWindowFrame(const CWindowOpenArgs& args, bool& refused) { return nullptr; }
    // Hands the values, runs the first update (visible), the values that follow it, then InitFrame.
    virtual void ShowNewWindow(CBaseFrame* frame, const CWindowOpenArgs& args) {}
    // A basket window is given a basket (name, record) and loads it.
    virtual void LoadBasketInto(CBaseFrame* frame, const QString& name, const void* record) {}
    // An open window is handed the values of a new opening (the basket window's side and symbols).
    virtual void HandOpenValues(CBaseFrame* frame, const CWindowOpenArgs& args) {}
    // The main window runs a command of its own (sent); false when it has no handler for it.
    virtual bool RunMainWindowCommand(UINT id) { return false; }
    virtual void PostMainWindowCommand(UINT id) {}
    // Link Windows: the mode is on; a free link group becomes the main window's current one.
    virtual bool IsLinkWindowsMode() { return false; }
    virtual int FindFreeLinkGroup() { return 0; }
    // While Link Windows is on: its group (a free one taken when none is set yet) and its two texts.
    virtual bool LinkWindowsOffer(int& group, QString& text1, QString& text2) { return false; }
    // The restore's progress window over the main window (range 0..1000).
    virtual void ShowProgressWindow(const QString& text, int step) {}
    virtual void StepProgressWindow() {}
    virtual void CloseProgressWindow() {}

    // ---- layouts (core/global/Layouts.cpp)
    // An open window's type; its save into the section of that instance; its close without saving.
    virtual int FrameWindowType(CBaseFrame* frame) { return 0; }
    // Where a window (null: the main window) stands in the stacking: higher is further up, 0 unknown.
    virtual quint64 StackRank(CBaseFrame* frame) { return 0; }
    // Raises the windows in that order (null: the main window), the last one on top and active.
    virtual void RestackWindows(const QList<CBaseFrame*>& bottomToTop) {}
    virtual void SaveFrameState(CBaseFrame* frame, int instance) {}
    virtual void CloseFrameWithoutSaving(CBaseFrame* frame) {}
    // Serves the event loop for that long (satellites get their notices out), asleep between events.
    virtual void WaitMs(int ms);
    // The settings store reads the settings kept in the desktop file again.
    virtual void ReloadUserSettings() {}
    // The main window: a layout save runs (its commands wait); its options and placement saved.
    virtual void SetLayoutSaveBusy(bool busy) {}
    virtual void SaveMainWindowState() {}

    // ---- settings backup and restore
    // The wait cursor over every window while files are copied (on) and back (off).
    virtual void SetWaitCursor(bool on) {}
};
