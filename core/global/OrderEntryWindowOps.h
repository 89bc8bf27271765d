#pragma once
// The services of the global object that the order entry windows call beyond their order
// defaults (OrderEntryOps.h): price texts, ticks and lots, the keypad and quick-entry keys,
// symbol forms and markets, destinations, window counts and the order road. CGlobal is one
// (OrderEntryWindowOps()); its operations keep their names (CGlobal::X).
#include <QString>
#include <QStringList>

#include "platform/WindowMessages.h"

class CBaseFrame;
class CBaseMsg;
class COrderChecker;
class COrderMsg;
class COrderUpdateItem;
class CRegBase;
class CPropDestItemEx;
class CQuoteItem;
class CQuoteRqstMsg;
class CRegTable;
class CSettingsStore;
struct CLevelOneOpenValues;

struct CDeskWorkValues;

class COrderEntryWindowOps {
public:
    virtual ~COrderEntryWindowOps() = default;

    // ---- price texts
    // The Level II window evaluates a relative price against its own book.
    struct IPriceDepth {
        virtual ~IPriceDepth() = default;
        virtual double EvalRelativePrice(const QString& base, double offset) = 0;
    };
    // "(Bid) + .02" and the like against the quote (or the depth window); a plain text
    // is read as the user types prices.
    virtual double EvalPriceText(const QString& text, const CQuoteItem* quote, IPriceDepth* depth = nullptr) const = 0;
    // The tick of the symbol's market table at its last price; the default without a
    // cached quote or a matching row.
    virtual double GetTickSize(const QString& symbol, double defaultTick) = 0;
    // A futures contract's price step (its root's), else the program's default step.
    virtual double GetPriceStep(const QString& symbol) const = 0;
    // Half or a quarter of a quantity's magnitude; in whole hundreds when asked (one
    // hundred above the part rounded down, never above the quantity).
    static int HalfQuantity(int quantity, bool hundreds);
    static int QuarterQuantity(int quantity, bool hundreds);
    // The quantity offered for a position that is not flat: closing it (qtyToClose: 0 or less
    // its magnitude, 50 half the position, else that percent of it) or adding to it (qtyToInc,
    // below 0 the rest up to the next multiple of qtyToOpen; without a qtyToOpen the increment's
    // own magnitude).
    static qint32 PositionQuantity(qint32 position, bool closing, qint32 qtyToOpen, qint32 qtyToClose,
                                   qint32 qtyToInc, bool roundUp);
    // The quantity of an order hot key whose quantity is "Default", the first that applies: the
    // symbol's own default quantity, its board lot, its last quantity sent ("QtyPerSym"), the
    // instrument's own default (futures, options), qtyToOpen on a flat position, else the closing
    // or adding rule above. A value a window does not consult stays 0 (instrumentQty: below 0).
    struct CHotKeyQtyInputs {
        qint32 symbolQty = 0;
        qint32 boardLot = 0;
        qint32 lastQty = 0;
        qint32 instrumentQty = -1;
        qint32 position = 0;
        bool buying = false; // the side text holds "BUY"
        qint32 qtyToOpen = 0;
        qint32 qtyToClose = 0;
        qint32 qtyToInc = 0;
        bool roundUp = false;
    };
    static qint32 HotKeyDefaultQuantity(const CHotKeyQtyInputs& in);

    // ---- symbols, markets and destinations
    static bool SplitShareClass(const QString& symbol, QString& root, QString& shareClass);
    // A root and its share-class letter as one symbol ("BRK" and 'B': "BRK.B"; CGlobal::JoinShareClass).
    static QString JoinShareClass(const QString& root, QChar letter, bool allowStar);
    // Adds a symbol to a quote request as its root and share class: "BRK.B" as "BRK@B", a symbol
    // without a class as "IBM@*".
    static void AddQuoteSymbol(CQuoteRqstMsg& request, const QString& symbol);
    // The entry AddQuoteSymbol adds for a symbol ("BRK@B", "IBM@*").
    static QString QuoteSymbolKey(const QString& symbol);
    virtual bool IsJapanSymbol(const QString& symbol, bool convert) const = 0;
    virtual bool IsFuturesSymbol(const QString& symbol, bool convert) const = 0;
    virtual bool IsBrazilSymbol(const QString& symbol, bool convert) const = 0;
    virtual bool IsCanadianSymbol(const QString& symbol, bool convert) const = 0;
    // The record's one-letter exchange (the listing exchange when second), empty for none or "*".
    static QString SymbolExchange(const CQuoteItem* record, bool second);
    // With a home market configured: its suffix on a symbol without one, ".US" cut back to the root.
    virtual QString ToServerSymbol(const QString& symbol) const = 0;
    // -1 without the international-markets right; 0 US, 1 Canada, 2 other suffix, ...
    virtual int GetSymbolMarket(const QString& symbol) const = 0;
    // The station's entitlement to a quote service (127: needs none).
    virtual bool IsMarketEnabled(int quoteService) const = 0;
    // The listing exchange's default destination, with the "*" exchange's record as fallback.
    virtual QString GetListingExchangeRoute(const CQuoteItem* record, char instrument) = 0;
    // The same table's destination for orders that close a position in the symbol.
    virtual QString LookupWildcardValue(const CQuoteItem* record, char instrument) = 0;
    virtual CPropDestItemEx* FindDestination(const QString& route, char instrument) = 0;

    // ---- the settings store of the order entry (null before the main window has one)
    CSettingsStore* GetSettingsStore() const;

    // ---- windows
    // Open windows of a type plus connected satellites of that application type.
    virtual int CountWindowsOfType(int windowType) = 0;
    // The news and the exchange alerts window of a symbol, opened (or brought forward) when allowed.
    virtual void OpenNewsWindow(const QString& symbol) = 0;
    virtual void OpenMdxWindow(const QString& symbol) = 0;
    // The order history window of an order record (the two others 0 for an equity order).
    virtual void OpenOrderHistoryWindow(int record1, int record2, int record3) = 0;
    // Manager mode ("Mgr" on the command line), the one flag the order windows ask: every window's
    // hot-button bar stays hidden with its commands off, and a quote bar's fired-alert icon opens
    // no Alerts window.
    bool IsAlternateOrigin() const;

    // ---- the keypad and quick-entry keys of the order windows
    // digit (1 to 10) times the unit of the keypad-quantity choice, as decimal text.
    virtual QString KeypadQtyText(int digit, bool alternate) const = 0;
    // What the shared key handling of the quick order-entry windows changes in the window.
    class IOrderEntryKeyFields {
    public:
        virtual ~IOrderEntryKeyFields() = default;
        virtual QString QuantityText() const = 0;
        virtual void SetQuantityText(const QString& text) = 0;
        virtual void SetPriceText(const QString& text) = 0;
        // CPriceEdit::Step of the price field: steps of the up/down step (upDown) or the
        // left/right step, the large one when asked.
        virtual void StepPrice(int steps, bool upDown, bool large) = 0;
        // The window's order-entry hook: whether the arrows step the price now.
        virtual bool CanStepPrice() { return true; }
        // The window's order hook for an entered symbol: the order goes.
        virtual void SendOrder() = 0;
        // The second quantity field and list, when the window has them.
        virtual bool HasSecondQuantity() const { return false; }
        virtual void SetSecondQuantityText(const QString&) {}
        virtual bool SelectFirstSecondQuantity() { return false; }
        // The shortcut combo box selects the text, else the shortcut edit field takes it.
        virtual void SetShortcutText(const QString&) {}
    };
    // A key message (WM_KEYDOWN or WM_SYSKEYDOWN) of the keypad as a quantity; true when used.
    virtual bool HandleKeypadQty(UINT message, WPARAM key, LPARAM flags, IOrderEntryKeyFields& fields) = 0;
    virtual void HandleOrderEntryKeys(UINT message, WPARAM key, LPARAM flags, IOrderEntryKeyFields& fields,
                                      int positionQty) = 0;

    // ---- hot keys of the order windows
    // The actions that belong to no single window; window: the one the key was pressed in.
    virtual void RunHotKeyAction(int action, CRegBase* window) = 0;
    // Fills the order's algorithmic fields from its (Dest, Strategy) definition; false (the
    // order untouched) without one.
    virtual bool ApplyAlgoDefaults(COrderMsg& order) = 0;
    // The symbol's own currency, else the destination's.
    virtual QString GetOrderCurrency(const CQuoteItem* record, const QString& route, char instrument) = 0;
    // The ExecInst letter of a hot key's price kinds 6 to 9 (0 for the others).
    static char PriceTypeLetter(int priceType);
    virtual void OpenLevelOneWindow(bool restoring, const QString& symbol = {}, const QString& presets = {},
                                    const QList<int>& creation = {}, const COrderMsg* order = nullptr) = 0;
    // With the opener's presets (side, quantity, ...).
    virtual void OpenLevelOneWindow(const CLevelOneOpenValues& values) = 0;
    // The market windows of a symbol, and the chart window or the chart program (its symbol one
    // argument of the program, never through a shell); false when the program was not started.
    // Level II: presets is the account of the order (empty: the symbol's default account); with a
    // desk order, desk, when given, its staged values for the window.
    virtual void OpenLevelTwoWindow(bool restoring, const QString& symbol = {}, const QString& presets = {},
                                    const COrderUpdateItem* order = nullptr,
                                    const CDeskWorkValues* desk = nullptr) = 0;
    virtual void OpenTasWindow(bool join, const QString& symbol = {}) = 0;
    virtual void OpenChartWindow(bool join, const QString& symbol = {}) = 0;
    virtual void OpenMiniOeWindow(const QString& symbol = {}, const QString& text = {}) = 0;
    virtual bool LaunchChartProgram(bool join, const QString& symbol) = 0;
    // The windows a position row opens: the trading monitor of an account and symbol (filter: an
    // instrument letter), the options order entry window and the futures ladder.
    virtual void OpenTradingMonitor(const QString& account = {}, const QString& symbol = {}, char filter = 0) = 0;
    // The position summary of an account list (text1) and a symbol list (text2).
    virtual void OpenPositionSummaryWindow(const QString& account = {}, const QString& filter = {}, int value = 0) = 0;
    // symbol, presets (the side text) and order (a desk order to link) as opener values.
    virtual void OpenOptionsOeWindow(bool restoring, const QString& symbol = {}, const QString& presets = {},
                                     const COrderUpdateItem* order = nullptr) = 0;
    virtual void OpenOptionsOeWindow(bool restoring, const struct COptionsOeOpenValues& values) = 0;
    virtual void OpenDomeWindow(const QString& symbol = {}, const QString& text1 = {}, const QString& text2 = {},
                                int value = 0) = 0;
    // A List order entry window with rows for the symbols on the side, placed at the screen point.
    virtual CBaseFrame* OpenLoeWindow(int x, int y, const QString& side = {}, const QStringList& symbols = {},
                                      bool restoring = false) = 0;
    // The basket window (kind 132) started with the symbols on the side ("BUY" or "SELL"); its
    // opening text is the side, then the symbols, comma-separated.
    virtual void OpenBasketForSymbols(const QString& side, const QStringList& symbols) = 0;

    // ---- the order road and the data server
    virtual COrderChecker& GetOrderChecker() = 0;
    // The subscription table: which windows receive which keyed messages.
    virtual CRegTable& GetRegTable() = 0;
    // Sends a message on the data-server connection (before the login only login and logout go out).
    virtual bool SendToServer(CBaseMsg& msg, bool unaddressed = false) = 0;
    // A login runs (its progress window is up): the lists the data server sends are not all in.
    virtual bool IsLoginProgressShown() const = 0;

    // ---- maintenance requests (order and execution records)
    // The instrument letter of a symbol, starting from letter ('F' futures, 'X' forex pair, ...).
    char InstrumentKindOf(const QString& symbol, char letter) const;
    // Stamps a request's source fields for the data server and gives its origin: the trader id (in
    // manager mode, with managerOrigin, the session's origin trader id) and the stamped host name and
    // address. False, nothing stamped, without a live data-server connection.
    struct COrigin {
        QString pid, hostName, ip;
    };
    bool StampOrigin(CBaseMsg& msg, COrigin& origin, bool managerOrigin) const;
    // The one origin rule of orders and requests. The station's origin id: the command line's
    // "OriginPid:", else the login name (the trader id).
    QString OriginName() const;
    // What a request carries as its origin: in manager mode, with managerOrigin, the origin id
    // (OriginName()); otherwise, and always for what belongs to the trader (a group), the trader id.
    QString OriginTraderId(bool managerOrigin) const;
    // The Source letter of what the station itself sends: 'M' in manager mode, else 'S'.
    char OriginSource() const;
};

COrderEntryWindowOps& OrderEntryWindowOps();

// False when the text holds one of the price words (MKT, PEG, CLO, MTL, No Delta).
bool IsNumericPriceText(const QString& text);
// A hot key's "(Current)" price: the price field's text with the key's offset added to the field's
// own offset (a relative price) or to its number; a field with a price word stays as it is.
QString CurrentPriceWithOffset(const QString& field, double offset);
