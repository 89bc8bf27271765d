#pragma once
// The prints of the Time and Sales window, apart from any widget: each quote update or reply
// item becomes at most one row; the filters (mode, market, size, mixed lots, irregular trades),
// the tick mark of each trade and the quote records that complete quote rows decide what a row
// shows. The shown rows are a ring of the newest RowLimit prints: a print only writes one slot,
// and the window copies the ring into its grid at most once per tick (Redisplay).
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ColorRef.h"

class CQuoteItem;
class CQuoteMsg;

// The thirteen column kinds, by their number in the settings ("Columns").
namespace TsKind {
enum : int { Sym, Time, Price, LastSz, Mkt, Cond, Bid, Ask, Size, BidName, BidCode, AskName, AskCode, Count };
}

// The fourteen colours in the order of the Colors page.
namespace TsColour {
enum : int {
    Back, AtBid, BelowBid, AtAsk, OverAsk, MidMkt, Bbo, Other, Uptick, Downtick, Irregular, Grid, UpNeutral,
    DownNeutral, Count
};
}

// The window's settings (its section's keys).
struct CTsSettings {
    int mode = 2;   // 1 all, 2 trades only, 3 quotes only
    int market = 0; // 0 the symbol's market, 1 all markets, 2 the markets listed
    QString marketList;
    int filterSize = 0;
    bool useExceptions = false;
    QList<int> exceptions;
    bool colourByTick = false, sizeFilter = false, irregularFilter = false, multiSymbol = false,
         newestAtBottom = false, mixedLotFilter = false;
    bool showHeader = true, showScroll = true, gridLines = false, showSymbolBar = true;
    std::array<COLORREF, TsColour::Count> colours = DefaultColours();

    static std::array<COLORREF, TsColour::Count> DefaultColours();
    // "TasSettings": bit 0 colour by tick, 1 size filter, 2 irregular trades, 3 multiple symbols,
    // 4 newest at the bottom, 5 mixed lots.
    int Bits() const;
    void SetBits(int bits);
    // The keys of a section of the file ("ExceptionList" as "%d," each).
    void Read(const QString& section, const QString& file);
    void Write(const QString& section, const QString& file) const;
    static QString ExceptionText(const QList<int>& codes);
    static QList<int> ParseExceptions(const QString& text);
};

// One row: the update's fields, its time and symbol texts and its thirteen cell texts.
struct CTsPrint {
    enum : quint8 { HasTrade = 0x01, HasBid = 0x02, HasAsk = 0x04 };
    char instrument = 'E';
    int marketNumber = 127;
    QString symbol;
    char exch = 0, lastMkt = 0;
    double last = 0;
    int lastSize = -1;
    char tick = 0;
    char bbo = 0;
    char bidMkt = 0;
    double bid = 0;
    int bidSize = -1;
    char askMkt = 0;
    double ask = 0;
    int askSize = -1;
    char tradePos = '0';
    int condition = 0;
    quint8 flags = 0;
    QString bidCode, askCode;
    QString rawTime; // "HHMMSS"
    QString time, displaySymbol;
    std::array<QString, TsKind::Count> text;

    static CTsPrint FromQuote(const CQuoteMsg& msg);
    static CTsPrint FromItem(const CQuoteItem& item);
};

// The market letter of a symbol ('*' without one) and its root: IBM.N gives IBM and 'N'.
void TsSplitSymbol(const QString& symbol, QString& root, char& letter);
QString TsJoinSymbol(const QString& root, char letter);
// The two-letter market suffix of a symbol in server form ("LN" of "X.LN"), empty without one.
QString TsMarketSuffix(const QString& serverSymbol);
// Trade conditions that mark an irregular trade: for options every one above 0, for the others
// every one but 70 and 78.
bool TsIsIrregular(int condition, char instrument);

class CTsPrintModel {
public:
    static constexpr int RowLimit = 150;
    static constexpr int SymbolListLimit = 100;

    CTsPrintModel();

    CTsSettings m_settings;
    // The station's entitlement to a quote service (127 always).
    std::function<bool(int)> m_entitled;
    // [General] "SizeHundreds": sizes in round lots, an odd lot marked ("150*").
    bool m_sizeHundreds = true;

    // ---- the window's symbol
    void SetSymbol(const QString& symbol);
    const QString& Root() const { return m_root; }
    char Letter() const { return m_letter; }
    QString DisplaySymbol() const { return m_root.isEmpty() ? QString() : TsJoinSymbol(m_root, m_letter); }

    // ---- live prints
    // One update; true when it made a row.
    bool HandlePrint(CTsPrint update);
    // The snapshot that answers a subscription: the newest rows, newest first.
    void LoadSnapshot(const std::vector<CTsPrint>& items);
    // Rows shown and the one at index (0 the newest).
    int RowCount() const { return m_count; }
    const CTsPrint& Row(int index) const;
    // Changes since the last TakeChanged (the window's tick redisplays only then).
    bool TakeChanged();
    // Empties the rows, the quote records and the tick records.
    void ClearRows();

    // ---- markets and brokers
    // A symbol in server form (a home market's suffix added); unchanged when empty.
    std::function<QString(const QString& symbol)> m_serverSymbol;
    // The broker-code table's name under "<suffix>_<code>", empty when it has none.
    std::function<QString(const QString& key)> m_brokerCodes;
    // The broker name of a code for a symbol: empty when the symbol has no market suffix.
    QString BrokerName(const QString& symbol, const QString& code) const;
    // The broker names of the shown rows looked up again (the broker codes changed).
    void RefreshBrokerNames() { ReformatAll(); }

    // ---- rows
    void FormatRow(CTsPrint& row) const;
    COLORREF TextColour(const CTsPrint& row, int kind) const;
    void ReformatAll();

    // ---- multi-symbol list: "IBM" and "IBM.N" share the root IBM with the letters "*N"
    void AddListSymbol(const QString& entry);
    // True when the entry's root has no letter left (the caller unsubscribes it).
    bool RemoveListSymbol(const QString& entry);
    void ClearSymbolList();
    QStringList ListEntries() const;
    QStringList ListRoots() const;
    int ListSize() const;
    // "SymbolList": entries each ended by ','; a last entry without its comma is kept too. Up to
    // the limit; overflow tells whether entries were left out.
    static QStringList ParseSymbolList(const QString& text, bool& overflow);
    QString SymbolListText() const;

    // ---- history: items newest first; a page of pageSize items from the first shown
    bool m_history = false;
    // older: the reply answers a request for older items (its items go behind the oldest).
    void StoreHistory(const std::vector<CTsPrint>& items, int recordCount, bool older);
    void ClearHistory();
    int HistoryCount() const { return int(m_historyItems.size()); }
    // The page's rows, newest first.
    std::vector<CTsPrint> HistoryPage(int pageSize) const;
    // Moves the page; false when more items must be asked for (the oldest or newest held item's
    // time in anchorTime).
    bool PageOlder(int pageSize, QString& anchorTime);
    bool PageNewer(int pageSize, QString& anchorTime);

    // Prints taken since creation (statistics).
    quint64 m_printsTaken = 0;

private:
    struct Tick {
        double price = 0;
        char mark = 0;
    };
    struct QuoteRec {
        double bid = 0, ask = 0;
        int bidSize = -1, askSize = -1;
        char bidMkt = 0, askMkt = 0;
    };
    bool PassesMarket(char letter, char instrument, const QString& letters) const;
    bool MarketCheck(const CTsPrint& u, const QString& letters) const;
    bool ModeTest(const CTsPrint& u) const;
    bool Filtered(const CTsPrint& u) const;
    void ComputeTick(CTsPrint& u, Tick& record) const;
    void UpdateQuoteRecords(const CTsPrint& u);
    void CompleteQuote(CTsPrint& row, const QString& letters) const;
    void DeriveTradePosition(CTsPrint& u) const;
    QString LettersFor(const QString& symbol) const;
    CTsPrint& TakeSlot();

    QString m_root;
    char m_letter = 0;
    std::vector<CTsPrint> m_ring; // RowLimit slots
    int m_head = 0;               // slot of the newest row
    int m_count = 0;
    bool m_changed = false;
    Tick m_tick;
    QHash<QString, Tick> m_entryTicks;
    QHash<QString, QuoteRec> m_quotes;
    // root -> letters, root -> display root
    QHash<QString, QString> m_listLetters;
    QStringList m_listOrder; // roots in the order added
    std::deque<CTsPrint> m_historyItems;
    int m_firstShown = -1;
};
