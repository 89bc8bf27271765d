#pragma once
// CBaseFrame: the base of every window of the workstation, the main window among
// them: its kind (window type code) and section in the desktop file, its title with
// the link group and the session's prefixes, the hooks through which the global
// services, the main window's timers, the window manager and the subscription table
// reach it, snapping, link groups, the topmost, tab-stop, link-target and focus-window
// options and the keys every kind writes into its section.
#include <QIcon>
#include <array>
#include <functional>
#include <optional>
#include <QRect>
#include <QSize>
#include <QString>
#include <QPair>
#include <QStringList>

#include "app/frames/FrameCaption.h"
#include "app/frames/LinkQuote.h"
#include "core/cache/RegBase.h"
#include "platform/ResourceIds.h"
#include "platformgui/FrameWnd.h"

class CAlert;
class CBaseMsg;
struct CWindowOpenArgs;
class CDataSocket;
class CDialogBar;
class CDeskStageOrder;
class CItemInfo;
class CMasterGroup;
class CQuoteInfo;
class CQuoteRqstMsg;
class CSpreadInfo;
class CStatusBar;

class CBaseFrame : public CFrameWnd, public CRegBase {
public:
    CBaseFrame();
    ~CBaseFrame() override;

    // ---- CRegBase
    qint32 ReceiverId() const override { return qint32(GetSafeHwnd()); }
    int WindowType() const override { return m_nWindowType; }

    // ---- hooks (each does nothing unless stated)
    // Sets the title (base: the text, then UpdateTitleLinkGroup).
    virtual void SetFrameTitle(const QString& text);
    // Right after the window has been created by its opening operation.
    virtual void InitFrame() {}
    // Just before the opening operation first shows the window: the window takes the size it is shown
    // at (base: its layout settled), so no resize comes between the show and the window manager's frame.
    virtual void FitBeforeShowing();
    // A keyed or broadcast server message.
    void OnServerMessage(CBaseMsg& msg, void* item) override {}
    void OnRequestReply(CBaseMsg& msg) override {}
    virtual void OnBlink() {}
    virtual void OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol) {}
    // Close without writing the section.
    virtual void CloseWithoutSaving();
    // Exit and layout saves: the section of that instance number is written (SaveState), then the
    // window closes without writing its kind's defaults (SaveThenClose).
    virtual void SaveStateAndClose(int instance);
    virtual void SaveState(int instance);
    // The exit's or layout's save of a window whose own close writes its kind's defaults: save runs
    // with m_bSavingForLayout set (the window's OnClose ignores a close meanwhile), then the window
    // closes without writing the defaults.
    void SaveThenClose(const std::function<void()>& save);
    // In such a window's OnClose: the trader's close (not an exit's, a layout's or a second one),
    // which writes the kind's defaults.
    bool SavesDefaultsOnClose() const { return m_bSaveOnClose && !m_bClosed; }
    // A symbol for the window's link group (group -1: the window is the Link Target), with the price
    // clicked in the sending window when it sent one.
    virtual void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) {}
    virtual void OnOrderSettingsChanged(int value, const QString& mask) {}
    // After a reconnect (and the quote servers' registration): the window asks again for what it
    // subscribed. A kind without its own asks again for every quote it holds in the registration table.
    virtual void RegisterSubscriptions();
    virtual void OnDisconnected() {}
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
    virtual void OnAlertChanged(CAlert& alert) {}
    virtual void OnAlertTriggered(CAlert& alert) {}
    virtual void OnSpreadUpdated(CSpreadInfo& spread) {}
    virtual void OnServerTimeChanged() {}
    virtual void OnTimeZoneChanged() {}
    void OnOrderListLoaded(char instrument) override {}
    void OnTradeListLoaded(char instrument) override {}
    virtual void OnPositionTotalsUpdated() {}
    virtual void OnCacheRefresh5s() {}
    virtual void OnSameTypeSettingsChanged() {}
    virtual void SpareHook() {}
    virtual void OnQuoteItemCreated(CQuoteInfo& item) {}
    void RequestQuoteData(CBaseMsg& reply) override {}
    virtual void OnRouteListLoaded() {}
    virtual void OnInterestRatesChanged(double value) {}
    void OnMdxListReply(CBaseMsg& reply) override {}
    virtual void OnMakerFiltersChanged(const QStringList& lists) {}
    virtual void OnFeesChanged() {}
    virtual void OnBrokerCodesChanged() {}
    virtual void OnSymbolEntered() {}
    virtual void OrderEntryHook() {}
    virtual void OnClientCommand9() {}
    virtual void OnClientCommand10() {}
    virtual void OnClientCommand13() {}
    virtual void OnOptionsRiskChanged() {}
    virtual void OnItemInfoCreated(const QString& key, CItemInfo* aggregate) {}
    virtual void OnMasterGroupChanged(const QString& group, CMasterGroup* record, char action) {}
    virtual void OnMasterGroupsLoaded() {}
    virtual void OnDeskItemChange(CDeskStageOrder* item, char action) {}
    virtual void OnQuoteRequestSent() {}
    // A bridge's feed went down or came back: the window's quote cells are drawn again, stale or
    // live (base: every control of the window is repainted).
    virtual void OnQuoteFeedsChanged();
    virtual void OnLoginStarting() {}
    virtual void OnAccountListReset() {}
    virtual void OnAccountListComplete() {}
    virtual void OnStartupComplete() {}
    // The section's writer and reader of the kind (base: the keys every kind shares).
    virtual void WriteSection();
    virtual void ReadSection();
    // The kind's name in section names, as "AccountValues" (base: the kind table's section of the type).
    virtual QString KindName() const;

    // ---- window opening (core/global/WindowOpening.cpp)
    // The values its opening operation hands to a new window: before its first update, and
    // again with afterFirstUpdate set once it has been shown (each kind takes what it needs).
    virtual void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) {}

    // The slow ticks due (timer-flag bits of the 1 s tick) go to their hooks.
    void RunSlowTicks(int dueBits);

    // ---- link groups and title
    void SetLinkGroup(int group);
    int GetLinkGroup() const { return m_nLinkGroup; }
    // Rebuilds the document title: the own title, " - (%d)" with the link group, the
    // instance label, the delayed-data and demo prefixes.
    void UpdateTitleLinkGroup();
    // The title, menu and status bar switches from the section's "ControlBars" ("title,menu,-,status,..."),
    // or, without it, from the older ShowTitle, ShowMenu and ShowStatus keys (1, 1 and statusDefault when
    // missing). The text is read up to maxLength characters; its fields are returned for a window's own.
    QStringList ReadControlBars(const QString& file, int maxLength, bool statusDefault = true);
    // A window whose title switch is off loses its caption (opened as it was saved, without its title bar).
    void ApplyTitleSwitch();
    // "ControlBars" as the window is now: the title and menu switches, the status bar's statusShown.
    void WriteControlBars(const QString& section, const QString& file, bool statusShown);
    // The section a save writes to: the own one, or (defaultsCopy) "kind-0" when the own one is
    // "kind-1" and none (empty) otherwise.
    QString SaveTarget(const QString& kind, bool defaultsCopy) const;
    // The common keys (none in a defaults section) and the window's place, written to section target.
    void WriteSectionTo(const QString& target);
    // The menu bar command: a shown menu bar goes, else the menu menuId comes; m_bShowMenuBar follows.
    void ToggleMenuBar(UINT menuId);
    // The menu menuId as the window's menu bar: false (the bar as it was) when it does not load.
    bool LoadMenuBar(UINT menuId);
    // The menu bar switch read from the section: the window has no menu bar unless the switch shows
    // it, then the menu menuId (m_bShowMenuBar follows, as in the toggle).
    void ApplyMenuBarSwitch(UINT menuId);
    // A dialog bar from template dialog with id on the window's top edge, owned by its window: bar is
    // set before it is created; false when it could not be.
    bool CreateTopDialogBar(CDialogBar*& bar, UINT dialog, UINT id);
    // The command cmd as that toggle, its menu item checked while the menu bar shows.
    void MapMenuBarCommand(UINT cmd, UINT menuId);
    // The quote keys the subscription table holds for this window among the given symbols, each a
    // symbol (all its keys) or a whole key such as "ESZ6@2" (the keys its quote replies registered it
    // under: what an unsubscription must name).
    QStringList RegisteredQuoteKeys(const QStringList& symbols) const;
    // A quote request (level 1 unless fill says otherwise) for the symbols: a subscription names each
    // symbol on the exchange given, else by its root and share class ("BRK@B", "IBM@*"), and asks for a
    // snapshot; an unsubscription names the window's own registered keys of them. Sent through the window manager when it names a symbol (true).
    bool RequestQuotes(const QStringList& symbols, bool subscribe, const QString& exchange = {},
                       const std::function<void(CQuoteRqstMsg&)>& fill = {});
    // The keys every list window takes before its own: Ctrl+Tab and Ctrl+Right activate the next
    // window, Ctrl+Shift+Tab and Ctrl+Left the previous one, and a key that is not a repeat goes
    // through the hot-key accelerators. True when the key was taken.
    bool TranslateWindowKeys(MSG* pMsg);
    // A key message up to lastMessage that is not a repeat, through the hot-key accelerators: true
    // when one ran.
    bool TranslateHotKeys(MSG* pMsg, UINT lastMessage = WM_SYSCHAR);
    // A copy of msg through the hot-key accelerators to target: true when one ran (false while
    // no table is built).
    static bool TranslateHotKeyAccelerators(CWnd* target, const MSG& msg);
    // A hot-key command (or its load-and-go form) runs with its row's command id; false for any
    // other command.
    static bool RouteHotKeyCommand(UINT id, const std::function<void(UINT row)>& run);
    // Escape pressed while Link Windows mode runs ends the mode: true when it did.
    bool CancelLinkOnEscape(const MSG& msg);
    // True when the message's window is area or lies inside it.
    static bool IsMessageWithin(const MSG& msg, CWnd* area);
    // Ctrl+Tab and Ctrl+Right activate the next window, Ctrl+Shift+Tab and Ctrl+Left the previous
    // one: true when the key (with Ctrl held) was one of them and a window manager took it.
    bool CycleWindows(WPARAM key);
    QString GetTitle() const { return m_strTitle; }
    // The two texts of Link Windows mode: stored in the main window's state; a window whose
    // pending-link flag is set joins the group being formed.
    void OfferLinkGroup(const QString& text1, const QString& text2);
    void ClearPendingLink() { m_bPendingLink = false; }
    // Link Windows "Start" from this window: a run in progress stops, then a new one offers the two
    // texts to the windows the trader picks next; with Joins this window takes the new group too.
    // False when there is no window manager.
    enum class LinkStarter { Joins, StaysOut };
    bool StartLinkWindowsHere(const QString& text1, const QString& text2, LinkStarter starter);

    // ---- the menu a right click opens on a window whose caption may be hidden
    struct CRightClickMenu {
        quint32 menuBar;
        UINT exitCommand;
        bool fixedSize; // no Size and no Maximize
        // Actions, View, System, Restore, Move, Size, Minimize, Maximize, Close, Exit, Exit All
        std::array<quint32, 11> texts;
        bool barSeparators = true; // a separator after each of the menu bar's popups
    };
    // The menu bar's first two popups, "System" enabled by the window's state, Exit and Exit All.
    void BuildRightClickMenu(CMenu& popup, const CRightClickMenu& menu) const;
    // The same menu opened at the screen point, its command coming to the window.
    void TrackRightClickMenu(QPoint screen, const CRightClickMenu& menu);
    // The same appended to a popup that has items of the window's own before them.
    void AppendRightClickMenu(CMenu& popup, const CRightClickMenu& menu) const;
    // A popup opened at the screen point, its command coming to the window, its items' texts kept in
    // m_lastContextMenu first (tests read them: the popup runs in a modal loop).
    void TrackPopupKeepingTexts(CMenu& popup, QPoint screen);
    QStringList m_lastContextMenu;

    // The link cursor (a pointing hand) over the window while Link Windows mode is on; else its own.
    void UpdateLinkCursor();
    // Link Windows mode ended (in whichever window): the link cursor this window shows goes.
    void EndLinkCursor();

    // ---- topmost, icons, focus window
    void ApplyTopmost();
    void UpdateIcon();
    void ClearFocusWindow();
    // Brings the window to the front and restarts timer 11 at 500 ms.
    void MarkAsNextOrderWindow();
    static constexpr UINT_PTR TimerNextOrderWindow = 11;

    // ---- snapping
    static constexpr int SnapDistance = 16;
    enum SnapSides : int { SnapAbove = 1, SnapLeft = 2, SnapRight = 4, SnapBelow = 8 };
    // After a move or resize of a window that is not a snap parent: snap to the first
    // snap parent near enough (the open windows in list order, then the main window).
    void SnapToNeighbours();
    bool TrySnapTo(CBaseFrame* candidate);
    void MoveToSnapPosition(const QRect& parent);
    // A snap parent moved or resized: the windows of its snap group follow.
    void MoveSnappedWindows();
    // The lowest snap group 1..999 no open window uses; 0 when all are taken.
    static int FindFreeSnapGroup();
    // The side a rectangle r snaps to against parent p (0: none), by the rules of snapping.
    static int SnapSideFor(const QRect& r, const QRect& p);
    // Where a window of size w x h sits against parent p on that side.
    static QPoint SnapPosition(int side, const QRect& p, int w, int h);

    // ---- the commands every window handles: ID_WINDOW_* of platform/ResourceIds.h
    enum Commands : UINT {
        ID_INDICATOR_MAIL = 59144,
    };
    void ToggleSnapParent();
    void ToggleTopmost();
    void ToggleTabStop() { m_bTabStop = !m_bTabStop; }
    void ToggleLinkTarget();
    void ToggleFocusWindow();
    void ToggleTitleBar();
    // Asks for the link group (the shared dialogs' CAddToGroupDlg unless set: tests).
    std::function<bool(int& group)> m_askLinkGroup;
    void AddToGroup();
    // The link groups in use by the windows and the main window, ascending: "%d " each.
    static QString LinkGroupsText();

    // ---- desktop file
    // The keys every kind shares ("LinkGroup", "Tabstop", "Topmost", "SnapParent",
    // "SnapGroup", "SnapSide", "FocusWnd"), never in a template section ("-0").
    void WriteCommonKeys(const QString& file) const;
    QList<QPair<QString, QString>> CommonKeys() const;
    // The "WindowPos" value now; empty while minimised or maximised.
    QString WindowPosText() const;
    void ReadCommonKeys(const QString& file);
    // The same keys in any section: for a window of one instance whose own section is its kind's
    // "-0" one (the Locate Monitor, the price alerts window).
    QList<QPair<QString, QString>> SharedKeys() const;
    void ReadSharedKeys(const QString& section, const QString& file);
    // "WindowPos" "%d %d %d %d", right and bottom corrected by the size deltas; never while
    // minimised or maximised.
    void WriteWindowPos(const QString& file, bool alsoTemplate) const;
    // "WindowPos" of the section: the rectangle to create the window at (its size only,
    // at (0, 0), from a template section unless place from template); false without one.
    bool ReadWindowPos(const QString& file, QRect& rect) const;
    // The kinds that write "WindowPos" into their template section on every save as well.
    static bool WritesPosToTemplate(const QString& kind);
    bool IsTemplateSection() const { return m_strSection.contains(QStringLiteral("-0")); }
    // The size asked for at creation; the deltas are taken once the window exists.
    void SetRequestedSize(int width, int height);
    void TakeSizeDeltas();
    // Places the new window by its section's "WindowPos" (its size only from a template section),
    // else gives it the default size.
    void PlaceFromSection(const QSize& defaultSize);
    // A new window from its kind's defaults section, while another of its type is open, stands 24
    // pixels right of and below the main window's place rather than on the other one.
    void StepAsideFromDefaults();
    // The section's "WindowPos" as the classic profile read gives it (its first 80 characters): the four
    // numbers left, top, right, bottom; false unless there are exactly four.
    bool ReadWindowPosNumbers(const QString& file, int (&v)[4]) const;
    // Gives the window size (its frame included) and places it at *topLeft, or leaves its place.
    void PlaceWindowAt(const QSize& size, const QPoint* topLeft);
    // A new window that nothing places, as the window system places one: in free space first (the
    // first place from the top left, row by row, where it covers none of the shown windows, the main
    // window included); when there is none, the cascade, one caption lower and further right than
    // the last, on the first step no open window stands at, from the top left again at the screen's edge.
    void PlaceByCascade();
    // That free place of a window of this size in the area among the windows, if there is one.
    static std::optional<QPoint> FreePlace(const QRect& area, const QSize& size, const QList<QRect>& windows);
    QRect SavedRect() const;

    // Timer-flag bits (0x2 1 s ... 0x200 300 s).
    enum TimerFlags : int {
        Tick1s = 0x2,
        Tick2s = 0x4,
        Tick5s = 0x8,
        Tick10s = 0x10,
        Tick15s = 0x20,
        Tick20s = 0x40,
        Tick30s = 0x80,
        Tick60s = 0x100,
        Tick300s = 0x200,
    };

    // The icon resource of a window type (0 when the type has none).
    static quint32 IconIdForType(int type);
    static constexpr quint32 FocusIconId = 318;

    QString m_strSection;
    int m_nWindowType = 0;
    int m_nTimerFlags = 0;
    int m_nMailPane = -1;
    bool m_bShowTitleBar = false;
    bool m_bShowMenuBar = false;
    bool m_bShowStatusBar = false;
    bool m_bPlaceFromTemplate = false;
    bool m_bSaveOnClose = true;
    bool m_bSavingForLayout = false;
    bool m_bTopmost = false;
    bool m_bLinkTarget = false;
    bool m_bFocusWindow = false;
    bool m_bRestoring = false;
    bool m_bPendingLink = false;
    bool m_bLinkCursorShown = false;
    bool m_bTabStop = false;
    bool m_bSizeRequested = false;
    int m_nRequestedWidth = 0;
    int m_nRequestedHeight = 0;
    // Requested size minus the size the window got.
    int m_nWidthDelta = 0;
    int m_nHeightDelta = 0;
    bool m_bSnapParent = false;
    int m_nSnapGroup = 0;
    int m_nSnapSide = 0;
    QIcon m_smallIcon;
    QIcon m_largeIcon;
    QIcon m_focusIcon;
    // The unskinned build's own caption in multi-instance mode (none otherwise; never the main window's).
    std::unique_ptr<CFrameCaption> m_caption;
    bool m_bCaptionFlashed = false; // the caption shows the other state
    virtual bool HooksCaption() const { return true; }
    // Sets the instance's title colours on the caption again and repaints it.
    void RecolourCaption();

    // The new-mail indicator of the mail pane (m_nMailPane) of the status bar given, when it
    // changed: "M" on blue while mail waits, an empty dark pane otherwise.
    void UpdateMailIndicator(CStatusBar* bar);
    // Pane pane of the window's status bar bar is its mail pane (m_nMailPane): a double click that the
    // bar hands to the window on that pane opens the messenger of the main window.
    void SetMailPane(CStatusBar* bar, int pane);
    // Whether the bar named by SetMailPane is switched on.
    bool StatusBarShown() const;
    CStatusBar* MailBar() const { return m_pMailBar; }
    // The caption's flash: invert flips the caption between its active and inactive look, off gives
    // it back the window's own state. Where the window system draws the caption, the platform's
    // alert of the window stands for the flash.
    void FlashWindow(bool invert);
    bool CaptionFlashed() const { return m_bCaptionFlashed; }
    // Mail is waiting (the messenger sets it; the window manager's StopMailBlink clears it).
    static bool s_bNewMail;

    // The session's title prefixes (general message kind 90015, the demo system).
    static bool s_bDelayedData;
    static bool s_bDemoSystem;
    // The names of the quote-feed bridges whose outside service stopped ("Tessaro", "Quillon"):
    // every title says their quotes are stale until they flow again.
    static QStringList s_staleFeeds;
    // The instance label of multi-instance mode.
    static QString s_strInstanceLabel;

protected:
    int OnCreate() override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    // The system command minimizes or maximizes the window from its normal placement (the one to keep).
    bool LeavesNormalPlacement(UINT nID) const;
    void OnMove(int x, int y) override;
    void OnSize(UINT nType, int cx, int cy) override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnDestroy() override;
    void OnClose() override;
    void ApplyStyle() override;
    // WM_EXITSIZEMOVE: a window that is not a snap parent snaps.
    virtual void OnExitSizeMove();
    // WM_ACTIVATE after the base handling.
    virtual void OnActivate(UINT state, bool byMouse);

    int m_nLinkGroup = 0;
    int m_nMailShown = -1; // the mail pane's look now: -1 none yet, 0 no mail, 1 mail
    CStatusBar* m_pMailBar = nullptr; // the bar of the mail pane whose double click opens the messenger
    QString m_strTitle;    // the document title
    QString m_strStalePrefix; // the stale-quotes prefix the title carries
    bool m_bMovingSnapped = false;
    bool m_bClosed = false; // OnClose has run
    bool m_bActivatedFromNone = false; // the activation being handled came when no window of the program was active

private:
    void MapBaseCommands();
    // A double click (lParam its point) on the mail pane of m_pMailBar opens the messenger: true.
    bool OpenMessengerOnMailPane(LPARAM lParam);
};

// Ends Link Windows mode and sets the arrow cursor (the Stop command; the kinds while the mode is on).
void CancelLinkWindows();

// Window messages of moving and activation that the window layer forwards.
constexpr UINT WM_MOVING_FRAME = 0x0216;       // WM_MOVING
constexpr UINT WM_SIZING_FRAME = 0x0214;       // WM_SIZING
constexpr UINT WM_EXITSIZEMOVE_FRAME = 0x0232; // WM_EXITSIZEMOVE
