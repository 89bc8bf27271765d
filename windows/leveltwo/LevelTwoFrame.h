#pragma once
// CLevelTwoFrame: the Level II order entry window. It owns the window's symbol, its subscriptions
// and the dispatch of server messages to the view (the two book grids, CLevelTwoView) and to its ten
// docked bars: the Level I bar, the order entry bar, the Canadian order entry bar, the open orders
// bar, the desk bar, the hot button bar, the extended quote bar, the BBO bar, the depth bar and the
// status bar. Every bar keeps a back pointer to the frame.
#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "app/frames/BaseFrame.h"
#include "core/cache/LevelTwoInfo.h"
#include "core/trading/BidAskRow.h"
#include "platform/ColorRef.h"

class CBaseMsg;
class CBboDlgBar;
class CBookRplyMsg;
class CBookUpdateMsg;
class CControlBar;
class CQuoteMsg;
class CL2CanadianBar;
class CL2DepthBar;
class CL2DeskBar;
class CL2ExQuoteBar;
class CL2HkButtonBar;
class CL2StatusDlgBar;
class CLevelOneDlgBar;
class CLevelTwoView;
class COpenOrdersBar;
class COrderEntryDlgBar;
class COrderUpdateItem;
class CWnd;

class CLevelTwoFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 102;

    CLevelTwoFrame();
    ~CLevelTwoFrame() override;

    CLevelTwoView* GetView() const { return m_pView; }
    CLevelOneDlgBar& LevelOneBar() { return *m_barLevelOne; }
    COrderEntryDlgBar& OrderEntryBar() { return *m_barOrderEntry; }
    CBboDlgBar& BboBar() { return *m_barBbo; }
    COpenOrdersBar& OpenOrdersBar() { return *m_barOpenOrders; }
    CL2HkButtonBar& HotButtonBar() { return *m_barHotButtons; }
    CL2StatusDlgBar& StatusBar() { return *m_barStatus; }
    CL2ExQuoteBar& ExQuoteBar() { return *m_barExQuote; }
    CL2DepthBar& DepthBar() { return *m_barDepth; }
    CL2DeskBar& DeskBar() { return *m_barDesk; }
    CL2CanadianBar& CanadianBar() { return *m_barCanadian; }

    // ---- creation, layout, title, commands, keys, ticks, saving (LevelTwoFrame.cpp)
    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void OnTick125ms() override;
    void OnTick5s() override;
    void OnBlink() override;
    void SaveState(int instance) override;
    void SaveStateAndClose(int instance) override;
    void OnSymbolEntered() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // The frame's first key step, which the bars run first too: Escape ends Link Windows mode.
    bool PreTranslateKeys(MSG* pMsg);
    // Rebuilds the title; an empty account text takes the order entry bar's account.
    void UpdateTitle(const QString& account);
    // "[%s%s] %s" with the symbol on the left, else "%s [%s%s]"; the account part is "-" and the account.
    static QString FormatTitle(const QString& symbol, const QString& account, const QString& name, bool symbolOnLeft,
                               bool accountInTitle);
    QString GetDisplaySymbol() const;
    QString GetModeTitle() const;
    void SetBookMode(int mode, bool resubscribe);
    void SaveWindowPos();
    // "DialogBars": nine switches, missing fields off (Level I, order entry, BBO, open orders, hot
    // buttons, extended quote, depth, desk, Canadian).
    static std::array<bool, 9> ParseDialogBars(const QString& value);
    QString FormatDialogBars() const;
    // "WindowPos": four numbers "left top right bottom"; false for anything else.
    static bool ParseWindowPos(const QString& value, QRect& rect);
    // A "WindowPos" rectangle's size: at least 200 x 140.
    static QSize WindowPosSize(const QRect& rect);
    static constexpr int MinWidth = 200;
    static constexpr int MinHeight = 140;
    // The file of the section: the defaults file for a "-0" section, else the desktop file.
    QString SectionFile() const;
    // Number of repaints of the book (tests and measurements).
    int BookRefreshCount() const { return m_nBookRefreshes; }

    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void OnRouteListLoaded() override;
    void OnBrokerCodesChanged() override;
    // The quote line's fields and the book's lines, stale or live.
    void OnQuoteFeedsChanged() override;
    // Shows the bar when hidden and hides it when shown.
    void ToggleBar(CControlBar& bar);
    // Whether the name is one of the station's equity destinations (the view's routable-maker test).
    bool IsPropDestination(const QString& name) const;
    // The view's bar operations and the desk bar's actions, once the bars exist.
    void ConnectBars();
    // "&Clear": the ticket cleared for the same symbol, or (ClearAction 0) the symbol emptied.
    void OnClear();
    void OnBarToggled(UINT id, bool shown);
    // Manager mode (the program-wide flag): no hot-button bar, no own orders listed.
    static bool IsManagerStation();
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Keys: the hot keys against the view; the quick-entry, keypad-quantity and typed-letter keys of the ticket.
    bool TranslateHotKey(const MSG& msg);
    bool HandleOrderKeys(const MSG& msg);
    class CKeyFields;

protected:
    int OnCreate() override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnActivate(UINT state, bool byMouse) override;
    void MapCommands();

public:
    // ---- subscriptions and message dispatch (LevelTwoDispatch.cpp)
    void SubscribeSymbol(const QString& symbol, bool subscribe, bool spare = false, bool books = true, int value = 0);
    void RegisterAccountMessages(bool registering);
    void Resubscribe(int value = 0);
    void RegisterSubscriptions() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnOrderListReset(char instrument) override;
    void OnOrderListLoaded(char instrument) override;
    void RequestQuoteData(CBaseMsg& reply) override;
    void OnMakerFiltersChanged(const QStringList& lists) override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    void OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol) override;
    void OnAccountListReset() override;
    void OnAccountListComplete() override;
    // A later session's lists are in: its open orders, the desk order and the position shown.
    void OnStartupComplete() override;
    // The window or client the last focus-window symbol came from.
    qint64 m_focusSourceId = 0;
    void OnBookEntry(const CBookUpdateMsg& entry);
    void OnQuote(const CQuoteMsg& quote);
    void OnBookReply(CBookRplyMsg& reply, bool snapshot);
    void OnQuoteReply(CBaseMsg& reply);
    void ResetBook();
    void ShowOrderText(const CBaseMsg& msg);
    void ShowTradeText(const CBaseMsg& msg);
    void ShowLogText(const CBaseMsg& msg);
    // Stores the text and shows it in the status bar's message cell in the colour.
    void SetStatusText(const QString& text, COLORREF colour);
    void SetOrderAccount(const QString& symbol, const QString& account, bool applyDefaults);
    // The cache's position of the order's symbol and account into the status bar.
    void ShowCachedPosition();
    // After a newly typed symbol has loaded: the symbol box and the ticket's account become the
    // order's, and the order goes with the side selected on the ticket.
    void ApplyOrderEntryFields();
    void OnPosition(const CBaseMsg& msg);
    // The station's configuration came: the ticket's lists follow its rights and the symbol is
    // subscribed again with the books its entitlements now allow.
    void OnStationConfig();
    void RequestEtbInfo();
    void OnEtbReply(const QString& value);
    // The trader combo of the order entry bar from a station list reply.
    void OnStationListReply(CBaseMsg& reply);
    // The book code of an entry's maker as the window shows it ("ATB" is "EAB", "NOB" is "EXB").
    static QString MapBookCode(const QString& maker);
    // A book or quote price filed at its level: grouped (asks up, bids down) at scale and rest when
    // rounding is on, else the price at four decimals.
    static qint32 RoundedLevelPrice(double price, bool ask, int scale, int rest);
    // The log text names the symbol between two blanks.
    static bool LogTextNamesSymbol(const QString& text, const QString& symbol);
    // The colour of an execution's text by its sub-type and side.
    static COLORREF TradeTextColour(const QString& subType, char side);
    // The quote's market maker: its own id, else its exchange's name.
    static QString GetQuoteMaker(const CQuoteMsg& quote);
    static bool HasMarketSuffix(const QString& root);
    // Whether a market-data service is enabled for the station (127 always is).
    static bool MarketEnabled(int service);
    // The requests sent (tests): book requests and quote requests of this window.
    std::function<void(const CBaseMsg& request)> m_onRequestSent;

    // ---- the order ticket and the open orders bar (L2OrderEntryBar.cpp)
    // The view the window's creation made; the view learns its frame.
    void AttachView(CLevelTwoView* view);

    // ---- the window's state, read and written by the frame, the view and the bars
    int m_nBookMode = 0;
    int m_nPositionQty = 0;
    int m_nDeskOrderId = 0;
    bool m_bShowLevelOneBar = false;
    bool m_bShowOrderEntryBar = false;
    bool m_bExpandedOrderEntry = false;
    bool m_bShowBboBar = false;
    bool m_bShowExQuoteBar = false;
    bool m_bShowOpenOrdersBar = false;
    bool m_bShowHotButtonBar = false;
    bool m_bShowDepthBar = false;
    bool m_bShowDeskBar = false;
    bool m_bShowCanadianBar = false;
    // Desk mode: the window's orders are children of the selected desk order.
    bool m_bDeskAttached = false;
    bool m_bBookChanged = false;
    bool m_bQuoteChanged = false;
    bool m_bQuoteChangedHigh = false;
    bool m_bQuoteReplySeen = false;
    bool m_bApplyDefaults = true;
    bool m_bOrderFieldsCleared = false;
    bool m_bNewSymbol = true;
    bool m_bTraderListLoaded = false;
    bool m_bReady = true;
    bool m_bEtbAccount = false;
    bool m_bTickPilot = false;
    bool m_bFirstWindow = false;
    QString m_strInitSymbol;
    QString m_strInitText1, m_strInitText2, m_strInitText3;
    QString m_strSymbol;
    QString m_strTwinSymbol;
    QString m_strStatusText;
    QString m_strOrderSymbol;
    QString m_strOrderAccount = QStringLiteral(" ");
    // The cache's record of m_nDeskOrderId, found again after a new order list.
    const COrderUpdateItem* m_pDeskOrder = nullptr;
    // Per desk order, the values its opener handed over: a flag byte and four texts.
    struct CStagedValues {
        quint8 flags = 0;
        QString texts[4];
    };
    QHash<qint32, CStagedValues> m_mapStaged;
    CWnd* m_pFocusField = nullptr;
    CL2BookMsg m_bookEntry; // reused for every book entry
    CL2QuoteMsg m_quote;    // reused for every maker quote
    int m_nBookRefreshes = 0;
    int m_nQuoteRefreshes = 0;
    bool m_bRoundBidAskPrice = false;

private:
    CLevelTwoView* m_pView = nullptr;
    std::unique_ptr<CLevelOneDlgBar> m_barLevelOne;
    std::unique_ptr<COrderEntryDlgBar> m_barOrderEntry;
    std::unique_ptr<CBboDlgBar> m_barBbo;
    std::unique_ptr<COpenOrdersBar> m_barOpenOrders;
    std::unique_ptr<CL2HkButtonBar> m_barHotButtons;
    std::unique_ptr<CL2StatusDlgBar> m_barStatus;
    std::unique_ptr<CL2ExQuoteBar> m_barExQuote;
    std::unique_ptr<CL2DepthBar> m_barDepth;
    std::unique_ptr<CL2DeskBar> m_barDesk;
    std::unique_ptr<CL2CanadianBar> m_barCanadian;
};
