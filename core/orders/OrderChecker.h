#pragma once
// COrderChecker: the one road by which orders, cancels and replaces leave the program.
// CheckAndSendOrder normalises an order, runs the checks in front of the send (rights,
// time in force, prices, board lot, account status) and hands a passing order to
// SubmitOrder and SendOrderMessage, which record it and put it on the wire at most 25
// a second. The questions, reports, clock and send go through the small interfaces
// below, so that every rule runs headless with scripted answers and a fake clock.
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class CAcctItem;
class CBasketOrderMsg;
class CDataSocket;
class CGlobal;
class CItemInfo;
class CMarginTierItem;
class COrderMsg;
class COrderUpdateItem;
class CQuoteInfo;
class CRegBase;
class CRiskItem;
struct COrderFields;

// What the checks ask, tell and read of the window layer.
class IOrderCheckUi {
public:
    virtual ~IOrderCheckUi() = default;
    // A modal Yes/No question over window (null: the main window); true for Yes. A warning
    // has the exclamation icon and No as its default button, else the question icon.
    virtual bool AskYesNo(CRegBase* window, const QString& caption, const QString& text, bool warning) = 0;
    // A refusal: text, the order line and the title over the client's or the window's top window.
    virtual void ShowReport(CDataSocket* client, CRegBase* window, const QString& text, const QString& line,
                            const QString& title) = 0;
    virtual void ShowMessage(CRegBase* window, const QString& caption, const QString& text, int icon) = 0;
    virtual void SetStatusText(int pane, const QString& text) = 0;
    // The throttle's wait of a moment (about 20 ms): serves the event loop or sleeps, never returns
    // at once (the throttle calls it until the clock shows the next second).
    virtual void Pump() = 0;
    virtual int ReadSettingInt(const QString& section, const QString& key, int defaultValue) = 0;
    virtual double ReadSettingDouble(const QString& section, const QString& key, double defaultValue) = 0;

    // ---- the sale position and open/close rules: their dialogs, a text setting, the reject sounds
    // Open long sales of the symbol meet a long sale: true when the trader sends it anyway.
    virtual bool ConfirmOpenSells(CDataSocket* client, CRegBase* window, const COrderMsg& order, const QString& header,
                                  const QString& line);
    // The position rules' dialog: strict tells of the refusal (OK only, 1); otherwise the trader
    // decides: 1 Send Order, 2 Cancel Order.
    virtual int ShowPositionRules(CDataSocket* client, CRegBase* window, bool shortSale, bool strict,
                                  const QString& text, const QString& line, const QString& caption);
    virtual QString ReadSettingText(const QString& section, const QString& key);
    virtual void RejectBeep();
    virtual void PlayRejectSound(const QString& file);

    // ---- account checks: an order over a buying-power or margin limit
    struct ExposureViolation {
        bool symbolLevel = false; // the symbol's limit, else the account's
        double required = 0;
        double available = 0;
        bool margin = false;
        bool floating = false;      // the floating buying power
        bool orderIncluded = false; // the figures count the order
    };
    // The exposure-limit dialog over the client's or the window's top window; by default the
    // report with the dialog's headline and figures.
    virtual void ShowExposureViolation(CDataSocket* client, CRegBase* window, const COrderMsg& msg, const QString& line,
                                       const ExposureViolation& violation);
};

// The questions and reports on the global object's window host, its settings and its event loop.
class COrderCheckHostUi : public IOrderCheckUi {
public:
    explicit COrderCheckHostUi(CGlobal& global) : m_global(global) {}
    bool AskYesNo(CRegBase* window, const QString& caption, const QString& text, bool warning) override;
    void ShowReport(CDataSocket* client, CRegBase* window, const QString& text, const QString& line,
                    const QString& title) override;
    void ShowMessage(CRegBase* window, const QString& caption, const QString& text, int icon) override;
    void SetStatusText(int pane, const QString& text) override;
    void Pump() override;
    int ReadSettingInt(const QString& section, const QString& key, int defaultValue) override;
    double ReadSettingDouble(const QString& section, const QString& key, double defaultValue) override;

    // ---- the sale position and open/close rules
    QString ReadSettingText(const QString& section, const QString& key) override;
    void RejectBeep() override;
    void PlayRejectSound(const QString& file) override;

protected:
    CGlobal& m_global;
};

class IOrderClock {
public:
    virtual ~IOrderClock() = default;
    virtual qint64 NowSecs() = 0; // seconds since 1970
    virtual QDateTime NowLocal() = 0;
    // Sleeps without serving events.
    virtual void SleepMs(int ms);
};

// Where an order goes out; false when it could not.
class IOrderSendSink {
public:
    virtual ~IOrderSendSink() = default;
    virtual bool Send(COrderMsg& msg) = 0;
};

// ---- account checks: one symbol's exposure row of the buying-power and margin checks
struct BPINFO {
    char16_t instrument = 0;
    QString symbol;
    qint32 overnightQty = 0; // the position's DayOpeningPos, consumed by the orders that close it
    double closePrice = 0;
    double positionRequirement = 0; // the position's BpUsed, negative for a flat or short position
    double buyExposure = 0;
    double sellExposure = 0; // 0 or negative
};

class COrderChecker {
public:
    static constexpr int MaxActionsPerSecond = 25;
    static constexpr int MaxTempCounter = 999999;
    // OrderFlags and OrderFlags2 bits of this road.
    enum : qint32 {
        FlagIoc = 0x1,
        FlagLocate = 0x2,
        FlagServerStop = 0x4,
        FlagTifClose = 0x80,
        FlagBuyToCover = 0x10000,
        FlagTrailStop = 0x20000,
        FlagDesk = 0x1000000,
    };
    enum : qint32 {
        Flag2ShortRestricted = 0x2,
        Flag2Unchecked = 0x8,
        Flag2ReplaceOk = 0x10,
        Flag2DayToExt = 0x400000,
    };

    explicit COrderChecker(CGlobal& global);
    ~COrderChecker();
    COrderChecker(const COrderChecker&) = delete;
    COrderChecker& operator=(const COrderChecker&) = delete;

    // Null puts back the ones that work on the global object and its window host.
    void SetUi(IOrderCheckUi* ui);
    IOrderCheckUi* Ui() const { return m_ui; }
    void SetClock(IOrderClock* clock);
    IOrderClock& Clock() const { return *m_clock; }
    void SetSendSink(IOrderSendSink* sink);

    // The checked road. client: the local program the order came from (never trusted with
    // the unchecked flag); window: the sending window; send false records without sending;
    // quote: the window's quote, or null. The TempId ("OK" for a message without one, or a
    // replace that asks for it) when the order went out, empty when it was refused.
    QString CheckAndSendOrder(COrderMsg& msg, CDataSocket* client, CRegBase* window, bool send = true,
                              const CQuoteInfo* quote = nullptr);
    QString SubmitOrder(COrderMsg& msg, CAcctItem* account, CDataSocket* client, CRegBase* window, bool send);
    QString SendOrderMessage(COrderMsg& msg, CDataSocket* client, CRegBase* window, bool send);

    QString DescribeOrder(const COrderMsg& msg) const;
    void ApplyPendingAttributes(COrderMsg& msg);
    bool IsClosingOrder(COrderMsg& msg, qint32& openQty, qint32 position, qint32 positionWithPending) const;
    bool ComputeOrderValue(COrderMsg& msg, qint32 quantity);
    static void RoundSubPenny(COrderMsg& msg);
    static bool IsShortSaleRestricted(int code);
    // The instrument's checks of an order that passed the common ones (account limits and rules,
    // buying power and margin, desk checks, then the equity sale rules or the options stages).
    // Nothing: go on to SubmitOrder. A text: the order's result (empty when refused, or the
    // result of the parts already sent when the order was split).
    // Without equityDeskRules an equity order's desk checks are the caller's (CheckDeskRules).
    std::optional<QString> RunInstrumentChecks(COrderMsg& msg, CAcctItem& account, CDataSocket* client,
                                               CRegBase* window, bool closing, qint32 openQty,
                                               bool equityDeskRules = true);
    // The equity sale rules (sides 'E', 'T', 'P', 'S') and the options stages; same answer.
    std::optional<QString> CheckSaleRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window);
    // The code of the sale rules' refusal in the last instrument checks (SaleRefusedLong or
    // SaleRefusedShort); 0 when they refused nothing.
    int LastSaleRefusal() const { return m_lastSaleRefusal; }
    std::optional<QString> CheckOptionsOrder(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window,
                                             bool closing, qint32 openQty);
    // A desk child's quantity and price rules, under the [OES-Desk] switches; refused: false, reported.
    bool CheckDeskRules(COrderMsg& msg, CDataSocket* client, CRegBase* window);
    bool CheckDeskQty(const COrderMsg& msg);
    bool CheckDeskPrice(const COrderMsg& msg);

    // ---- account checks: limits and rules, buying power and margin. Each true when the order
    // may go; a refusal is reported inside (CheckDeskQty and CheckDeskPrice leave it to the caller).
    // What the instrument's checks know of the account when they start.
    struct AccountState {
        CItemInfo* aggregate = nullptr; // the account's, recalculated; may be null
        double realised = 0;
        double unrealised = 0;
        qint32 position = 0; // the whole root's for futures
        qint32 pending = 0;  // the account's open orders on the order's side, when counted
        bool pendingCounted = false;
        bool closing = false;
        qint32 openQty = 0;
    };
    AccountState ReadAccountState(COrderMsg& msg, const CAcctItem& account, bool closing, qint32 openQty);
    bool CheckEquityLimits(COrderMsg& msg, CAcctItem*& account, CDataSocket* client, CRegBase* window,
                           AccountState& state);
    bool CheckFuturesLimits(COrderMsg& msg, CAcctItem*& account, CDataSocket* client, CRegBase* window,
                            AccountState& state);
    // The account rules in their order (the price range and average volume only with priceRules).
    // A question may take the account away: account is read again after each (null: refused).
    bool CheckAccountRules(COrderMsg& msg, CAcctItem*& account, CDataSocket* client, CRegBase* window,
                           AccountState& state, bool priceRules);
    // An equity's buying-power control, else its margin control.
    bool CheckEquityExposure(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window,
                             const AccountState& state);
    bool CheckSymbolPriceRange(COrderMsg& msg, const CAcctItem& account, CDataSocket* client, CRegBase* window);
    bool CheckMinAvgDailyVolume(COrderMsg& msg, const CAcctItem& account, CDataSocket* client, CRegBase* window);
    bool CheckMaxLoss(const QString& symbol, COrderMsg& msg, const CAcctItem& account, const CRiskItem* riskItem,
                      CDataSocket* client, CRegBase* window, double profitAndLoss, const CItemInfo* aggregate);
    bool CheckMinBalance(const QString& symbol, COrderMsg& msg, const CAcctItem& account, const CRiskItem* riskItem,
                         CDataSocket* client, CRegBase* window, double profitAndLoss, const CItemInfo* aggregate);
    bool CheckLossFromMaxProfit(const QString& symbol, COrderMsg& msg, const CAcctItem& account,
                                const CRiskItem* riskItem, CDataSocket* client, CRegBase* window, double realised,
                                double unrealised, const CItemInfo* aggregate);
    bool CheckBuyingPower(COrderMsg& msg, CDataSocket* client, CRegBase* window, double buyingPower,
                          double symbolBuyingPower, double multiplier, const CAcctItem& account, double profitBase,
                          bool includeOpenOrders, bool includeThisOrder, bool checkPerSymbol);
    bool CheckMarginControl(COrderMsg& msg, CDataSocket* client, CRegBase* window, double equity,
                            const CAcctItem& account, double marginBase, bool includeOpenOrders,
                            const CRiskItem* riskEntry);
    bool CheckFuturesMargin(const QString& root, COrderMsg& msg, const CAcctItem& account,
                            const CRiskItem* rootRiskEntry, CDataSocket* client, CRegBase* window,
                            bool includeOpenOrders, double marginBase, qint32 positionWithPending);
    // The margin requirement of signedQty of an order (negative for sells).
    double OrderMargin(const COrderMsg& msg, qint32 signedQty, const CAcctItem& account, const CRiskItem* riskEntry);
    double OrderMargin(const COrderUpdateItem& order, qint32 signedQty, const CAcctItem& account,
                       const CRiskItem* riskEntry);
    double TierMargin(const CMarginTierItem& tier, qint32 qty, double price, const CQuoteInfo* quote,
                      const QString& currency);
    static void NetAgainstPosition(BPINFO& row, qint32& signedQty, qint32 qty, bool isBuy);
    void ShowExposureViolation(CDataSocket* client, CRegBase* window, const COrderMsg& msg, bool symbolLevel,
                               double required, double available, bool margin, bool floating, bool orderIncluded);
    // The profit-and-loss rules run once the risk switch is on, the aggregate's values are
    // complete and the whole position list has arrived.
    bool RiskRulesReady(const CItemInfo* aggregate);
    // An open order's price: its limit, its stop, else the quote's side price, last or close.
    static double OpenOrderPrice(const COrderFields& order, bool isBuy, const CQuoteInfo* quote);

    // Price warnings and ticks: false / a negative code refuses.
    bool CheckPriceWarnings(COrderMsg& msg, const CQuoteInfo* quote, CRegBase* window);
    int CheckPriceTicks(COrderMsg& msg, const CQuoteInfo* quote, CRegBase* window);
    int CheckPriceTick(double price, double tick, COrderMsg& msg, const CQuoteInfo* quote, CRegBase* window);
    static bool IsPriceMultipleOfTick(double price, double tick);

    // Price and order-type texts of an order window into the order's price type and prices.
    void SetOrderPriceType(COrderMsg& msg, const QString& priceText, const QString& typeText, double secondPrice,
                           const CQuoteInfo* quote);
    static int BasketPriceType(const QString& priceText);
    static void SetBasketPriceType(CBasketOrderMsg& msg, const QString& priceText);

    // A new order to "SWIPE": refused without a thru price or a known swipe list (the order's
    // ExecBroker, else the instrument's default list), else the cache's swipe takes it over.
    QString StartSmartSwipe(COrderMsg& msg, CDataSocket* client, CRegBase* window);
    QString NewTempId();
    bool IsActionAllowedNow(qint32 recordId);
    void FillQuotePrices(COrderMsg& msg);
    // The order monitors hear of a cached order ('A' added).
    void NotifyMonitors(COrderUpdateItem& order, char action);
    // The same under the automation server's names.
    QString MakeTempId() { return NewTempId(); }
    // A basket's client order id, shared by the basket message and its orders: from the temporary
    // ids' counter, so that it names no other order of the day.
    QString NextClientOrderId() { return NewTempId(); }
    bool AllowOrderAction(qint32 recordId) { return IsActionAllowedNow(recordId); }
    // As above; a request that names no record id counts by the old client order id it names.
    bool AllowOrderAction(qint32 recordId, const QString& oldClOrdId);
    // One action a second for the order named by key (its record id, or its old client order id).
    bool AllowActionOf(const QString& key);
    void StampQuotePrices(COrderMsg& msg) { FillQuotePrices(msg); }
    bool CheckPriceThresholds(COrderMsg& msg, const CQuoteInfo* quote, CRegBase* window)
    {
        return CheckPriceWarnings(msg, quote, window);
    }
    // The road's send alone (no checks, no throttle), for the automation server's stamped orders.
    bool SendToSink(COrderMsg& msg) { return PutOnWire(msg); }
    // Stamps the origin (the data link's host and address), sends through the sink and, for a
    // new order that went out, keeps it in the cache's journal until the server confirms it.
    bool PutOnWire(COrderMsg& msg);

    // The per-second send throttle, one count for the windows' sends and the automation
    // server's order actions: waits (showing waitText in the status bar) when this second's
    // actions are used up.
    void CountAction(const QString& waitText);
    // Takes one of this second's actions without waiting; false (nothing counted) when the
    // second is full. Always true when the station is exempt (Features bit 28).
    bool TakeActionSlot();

    // ---- sale position rules and options open/close checks (OrderSaleChecks.cpp)
    // The rule operations answer 0 (go on with the order, perhaps changed), -1 (handled: split
    // parts submitted, their result in *sent, or a violation shown) or a refusal (-12, -13, -53).
    enum : int { SaleHandled = -1, SaleRefusedLong = -12, SaleRefusedShort = -13, OpenCloseRefused = -53 };
    int CheckShortSaleRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window, qint32 position,
                            bool send, QString* sent = nullptr);
    int CheckGroupShortSaleRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window, bool send,
                                 QString* sent = nullptr);
    // roomCancels: the record ids of the open orders to cancel to make room, for the caller to
    // cancel once the sale went out; null: cancelled here when the rules let the sale go.
    int CheckSellRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window, qint32 position,
                       bool send, QString* sent = nullptr, std::vector<qint32>* roomCancels = nullptr);
    int CheckGroupSellRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window, bool send,
                            QString* sent = nullptr);
    // False when the trader declines to sell next to open long sales.
    bool ConfirmOpenSells(const COrderMsg& msg, CDataSocket* client, CRegBase* window);
    // False when the short sale would be priced below an open long sale of the account.
    bool CanShortAtPrice(const COrderMsg& msg, qint32 position);
    // The short-sale ("Short") or long-sale rules' dialog; its result, 0 when none was shown.
    int ShowPositionRulesViolation(const COrderMsg& msg, CDataSocket* client, bool shortSale, bool strict,
                                   CRegBase* window);
    // What the options limits read besides the order, handed on to the parts of a split.
    struct COptionsLimitArgs {
        qint32 positionWithPending = 0;
        double realised = 0;
        double unrealised = 0;
        CItemInfo* aggregate = nullptr;
        bool valueKnown = true;
        bool includeOpenOrders = false;
    };
    int CheckOpenOrderRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window, qint32 position,
                            bool send, bool isBuy, const COptionsLimitArgs& limits, QString* sent = nullptr);
    int CheckCloseOrderRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window, qint32 position,
                             bool send, bool isBuy, const COptionsLimitArgs& limits, QString* sent = nullptr);
    bool CheckOptionsLimits(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window, bool closing,
                            qint32 openQty, qint32 positionWithPending, bool isBuy, double realised, double unrealised,
                            CItemInfo* aggregate, bool valueKnown, bool includeOpenOrders);
    void ShowOpenCloseViolation(const COrderMsg& msg, CDataSocket* client, CRegBase* window);

    // ---- state
    int m_actionsThisSecond = 0;
    qint64 m_currentSecond = 0;
    int m_tempCounter = 0;
    bool m_minQtyChosen = true;
    bool m_minQtyFrozen = false;
    bool m_openCloseDerived = false;
    bool m_attributesSet = false;
    qint32 m_displayQty = -2;
    qint32 m_minQty = -2;
    double m_pegDiff = 0;
    double m_discretion = 0;
    double m_pegLimit = 0;
    char16_t m_pegInstruction = 0;
    QString m_locateBroker;
    qint32 m_locateQty = 0;
    QDateTime m_locateTime;
    bool m_autoTrailStop = false;
    double m_trailAmount = 0;
    double m_trailIncrement = 0;
    bool m_receivedTimeSet = false;
    QDateTime m_receivedTime;
    // Back to the initial values after the attributes dialog's send.
    void ClearPendingAttributes();
    // The session log's line of an order, change or cancel that went out (the bulk cancels, which
    // go to the server without the checks, write theirs too), and of one that was refused (also by a
    // window's own check).
    void LogSent(const COrderMsg& msg, bool created, bool cancel);
    void LogRefusal(const QString& text, const QString& line);
    // Whether the trader's rights allow the time in force (GTC and GTX, OPG need their own), as the
    // checks test it before they send; a window that registers its orders first asks it before.
    bool IsTifAllowed(char tif) const;

private:
    // A question or a box: each serves the event loop, counted in m_questions.
    bool Ask(CRegBase* window, const QString& caption, const QString& text, bool warning);
    void Tell(CRegBase* window, const QString& caption, const QString& text, int icon);
    // The order line of a cancel or change: the cached order's, else its record id.
    QString DescribeRecord(const COrderMsg& msg) const;
    void Refuse(CDataSocket* client, CRegBase* window, const COrderMsg& msg, const QString& text, const QString& title);
    const CQuoteInfo* LookUpQuote(const COrderMsg& msg);
    quint32 Features(int word) const;
    // ---- sale and options checks
    // The account rules and margin control of an options order (maximum loss, minimum balance,
    // loss from the maximum profit, margin control); they pass until those rules are built.
    bool RunOptionsAccountRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window,
                                double realised, double unrealised, CItemInfo* aggregate, bool valueKnown,
                                bool includeOpenOrders);
    enum class CSplitKind { Sale, OpenClose };
    int SplitOrder(COrderMsg& msg, CDataSocket* client, CRegBase* window, qint32 firstQty, qint32 q, CSplitKind kind,
                   bool shortRules, const COptionsLimitArgs* limits, QString* sent);
    QString SubmitPart(COrderMsg& part, CDataSocket* client, CRegBase* window);
    void SoundReject();
    // The local program is gone (a question served the event loop meanwhile).
    bool ClientGone(CDataSocket* client) const;

    CGlobal& m_global;
    int m_questions = 0;
    int m_lastSaleRefusal = 0;
    qint64 m_stampSecond = 0;
    QString m_stamp; // the temporary ids' time text of m_stampSecond
    IOrderCheckUi* m_ui;
    IOrderClock* m_clock;
    IOrderSendSink* m_sink;
    struct CDefaults;
    CDefaults* m_defaults;
};
