#pragma once
// The option's book in the Options Order Entry window: its quote at each option exchange as a bid row
// and an ask row (or one exchange row holding both), a Brazilian option's depth book by position
// (shown entry by entry or as price levels), and the station's own orders as rows of their own.
// Updates change the model only; Fill deals the rows to the grid lines with their level colours once
// a tick. Rows are recycled through a pool: a recycled row leaves its key map too, so that no later
// keyed update writes into a row the pool has given to another maker.
//
// Prices are 32-bit integers: truncate((price + 1e-10) * 10^decimals), quote and own-order rows at
// 4 decimals; NoAskPrice (99999.0000) is the price of an ask without one, so that it sorts last.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/trading/FixedText.h"
#include "core/trading/LevelThemes.h"
#include "platform/ColorRef.h"

class CBookItem;
class CBookRplyMsg;
class CL2BookMsg;
class COrderUpdateItem;
class CQuoteItem;
struct QuoteMsgFields;

namespace OptionsOePrices {
constexpr qint32 NoAskPrice = 999990000;
constexpr int BookDecimals = 4;
// The price at 4 decimals, held inside 32 bits.
qint32 Scale(double price);
// The price rounded to the window's decimals (up for an ask, down for a bid) and held at 4
// decimals. Decimals beyond 4 round at 4: the book's grain is 1/10000.
qint32 Round(double price, int decimals, bool up);
// 10^(4 - decimals): the grain of a price shown with the decimals, in 1/10000 (1 for 4 or more).
qint32 FourDecimalFactor(int decimals);
} // namespace OptionsOePrices

// One line of the book: an exchange's quote on one side, an exchange row, a book entry, a price
// level or an own order.
class COptionsOeBidAskRow {
public:
    COptionsOeBidAskRow() { Clear(); }
    COptionsOeBidAskRow(const COptionsOeBidAskRow& other) { Assign(other); }
    COptionsOeBidAskRow& operator=(const COptionsOeBidAskRow& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~COptionsOeBidAskRow() = default;

    void Clear();
    void Assign(const COptionsOeBidAskRow& other);

    // On the bid and ask sides a row's price and size are its bid fields.
    qint32 m_nBidPrice = 0;
    qint32 m_nAskPrice = 0;
    qint32 m_nBidSize = 0;
    qint32 m_nAskSize = 0;
    qint32 m_nVolume = 0;
    char16_t m_chExchange = 0;
    QString m_strMaker;
    QString m_strTime;
    qint32 m_nBookKind = -1;
    qint32 m_nEntryId = -1;
    qint32 m_nDecimals = 4;
    QString m_strEntryKey;
    QString m_strBrokerName;
    qint32 m_nOrderKey = 0;
    qint32 m_nState = 3;
    bool m_bFlag0 = false;
    bool m_bHighlighted = false;
    bool m_bNoText = false;
    bool m_bOwnOrder = false;
    bool m_bMarket = false;
    bool m_bExchangeQuote = false;
    bool m_bBorder = false;
    COLORREF m_clrBack = 0;
    COLORREF m_clrText = 0;
    CFixedText<31> m_szBidPrice;
    CFixedText<31> m_szBidSize;
    CFixedText<51> m_szAskPrice;
    CFixedText<51> m_szAskSize;
    std::map<qint32, qint32> m_mapOrderSizes;
    // The key the row is filed under in its key map (empty: none).
    QString m_strKey;
};

// One grid line: the book row it shows, or none. The line does not own the row.
class COptionsOeRow {
public:
    virtual ~COptionsOeRow() = default;
    COptionsOeBidAskRow* m_pRow = nullptr;
};

// The switches of [OES-Ooe], [OES-LevelTwo] and [OES-Desk] the book follows.
struct COptionsOeBookSettings {
    bool showZeroBid = false, showZeroAsk = false;
    bool sortAlphabetical = false, exchCode = false;
    bool includeOrders = false, l2ShowOrders = true;
    bool roundBidAskPrice = false, fullBrazil = false;
    int decimals = 2;
    QStringList specialEcns;
};

// The option exchanges in the order of the "Exchanges" key, with the letter of their quotes.
namespace OptionsOeExchanges {
constexpr int Count = 15;
struct Exchange {
    char letter;
    const char* name;
};
const std::array<Exchange, Count>& All();
// The shown name of an exchange letter ("BVMF" for B on a Brazilian underlying); empty for a letter
// that is no option exchange's or whose exchange is switched off.
QString NameOf(char16_t letter, bool brazil, const std::array<bool, Count>& enabled);
// The letter of an exchange's name ("BOSX" and "BVMF" both B); 0 for a name that is no option
// exchange's.
char CodeOf(const QString& name);
} // namespace OptionsOeExchanges

class COptionsOeBook {
public:
    using Row = COptionsOeBidAskRow;
    using Rows = std::vector<Row*>;
    using GridRows = std::vector<std::unique_ptr<COptionsOeRow>>;
    enum Grid { BidGrid = 0, AskGrid = 1, ExchangeGrid = 2 };

    COptionsOeBook();
    ~COptionsOeBook();
    COptionsOeBook(const COptionsOeBook&) = delete;
    COptionsOeBook& operator=(const COptionsOeBook&) = delete;

    COptionsOeBookSettings settings;
    std::array<bool, OptionsOeExchanges::Count> exchangeEnabled{};
    bool brazil = false;          // the underlying is Brazilian: a depth book by position
    bool aggregateLevels = false; // the Brazilian book shown as price levels
    QString underlying;
    // Broker names of the makers (none by default).
    QString (*brokerName)(const QString& maker, const QString& underlying) = nullptr;

    // Every bid and ask row takes its maker's broker name again (the broker codes changed).
    void RefreshBrokerNames();

    // ---- the sides
    void AddBidRow(const Row& row, const QString& key) { AddRow(false, row, key); }
    void AddAskRow(const Row& row, const QString& key) { AddRow(true, row, key); }
    void RecycleBidRow(Row* row) { Recycle(false, row); }
    void RecycleAskRow(Row* row) { Recycle(true, row); }
    const Rows& BidRows() const { return m_bids; }
    const Rows& AskRows() const { return m_asks; }
    const Rows& ExchangeRows() const { return m_exchanges; }
    const Rows& Levels(bool ask) const { return ask ? m_askLevels : m_bidLevels; }
    Row* FindRow(bool ask, const QString& key) const;
    Row* FindExchangeRow(const QString& key) const;
    size_t FreeRowCount() const { return m_free.size(); }
    size_t KeyCount() const { return size_t(m_bidKeys.size() + m_askKeys.size() + m_exchangeKeys.size()); }
    // Every row ever made and still owned (sides, pool, exchange rows, levels).
    size_t OwnedRowCount() const { return m_store.size(); }

    // ---- quotes of the option per exchange (key: the exchange's shown name, or "IND")
    void ApplyQuote(bool ask, const QuoteMsgFields& quote, const QString& key);
    Row* ApplyExchangeQuote(const QuoteMsgFields& quote, const QString& key, bool bid);
    // The name a quote's side is kept under: its exchange's shown name ("" when turned off), or the
    // quote's maker when the side names no exchange.
    QString QuoteSideKey(char exchange, const QString& maker) const;
    // A streamed quote, each side under its own name: the exchange rows in the exchange view, else the
    // side grids. False when neither side has a name.
    bool ApplyStreamedQuote(const QuoteMsgFields& quote, bool exchangeView);
    // A level 2 reply's item: its exchange's rows made anew.
    void AddQuoteItem(bool ask, const CQuoteItem& item, const QString& key);
    void AddExchangeQuoteItem(const CQuoteItem& item, const QString& bidKey, const QString& askKey);
    Row* UpdateExchangeRow(const Row& row, bool bid);

    // ---- the Brazilian book by position
    void AddBookItem(const CBookItem& item, const CBookRplyMsg& reply);
    void LoadBookReply(CBookRplyMsg& reply);
    void ApplyBookEntry(bool ask, const CL2BookMsg& entry);
    void AggregateLevels(bool ask);

    // ---- own orders (keyed by record id)
    // manager: manager mode, where the book takes none of the station's orders.
    void OnOrderUpdate(char action, const COrderUpdateItem& order, bool manager = false);
    void ApplyOwnOrder(const COrderUpdateItem& order, char action);
    void AddOrderRow(bool ask, const COrderUpdateItem& order);
    void RemoveOrderRow(bool ask, const COrderUpdateItem& order);
    void RemoveOrderRows();
    // The record ids of the station's orders the book shows: the records themselves are the cache's,
    // which frees them at a new login (look each up by its id).
    const std::set<qint32>& BookOrders() const { return m_bookOrderIds; }
    QString contractSymbol; // own orders of this symbol only

    // ---- colours and the grids
    void ApplyTheme(int theme, const LevelThemes::ThemeRow& custom, const LevelThemes::StoredRows& stored);
    const LevelThemes::Levels& LevelBack() const { return m_levelBack; }
    // The grid's lines: appended with AddGridRow; Fill deals the rows to them.
    COptionsOeRow* AddGridRow(Grid grid);
    GridRows& GridRowsOf(Grid grid) { return m_gridRows[grid]; }
    const GridRows& GridRowsOf(Grid grid) const { return m_gridRows[grid]; }
    // The rows a side grid shows: its levels when the Brazilian book is aggregated, else the side.
    const Rows& Shown(bool ask) const;
    // Deals the side's rows (or the exchange rows) to the grid's lines with their level colours;
    // a Brazilian book with fullBrazil grows the grid first (the lines added are returned).
    int Fill(Grid grid);
    void DetachGridRows();
    // Deletes every row (and with gridRows every grid line) and empties every key map.
    void FreeBookRows(bool gridRows);
    void SetBorderRow(Row* row);
    void RefreshSpecialMakers();
    bool IsHighlightedMaker(const QString& text) const;
    // A quoted price as the book keeps it (1/10000), rounded with RoundBidAskPrice.
    qint32 QuotePrice(double price, bool ask) const;

    // The level index of each row in walk order: the first six prices levels 0 to 5, the next six
    // again, every later price 5 (0 for every row when sorted by name).
    class LevelWalk {
    public:
        LevelWalk(bool ask, bool alphabetical) : m_ask(ask), m_alpha(alphabetical), m_price(ask ? -1 : 999999999) {}
        int Next(qint32 price, qint32 size);

    private:
        bool m_ask, m_alpha;
        qint32 m_price;
        int m_level = -1, m_cycle = 1;
    };

private:
    using KeyMap = QHash<QString, Row*>;
    Rows& SideOf(bool ask) { return ask ? m_asks : m_bids; }
    KeyMap& KeysOf(bool ask) { return ask ? m_askKeys : m_bidKeys; }
    Row* NewRow(const Row* from);
    // A row of the pool (or a new one) as a copy of from.
    Row* TakeRow(const Row& from);
    void AddRow(bool ask, const Row& row, const QString& key);
    void Insert(bool ask, Row* row);
    void InsertByPrice(bool ask, Row* row);
    void Reorder(bool ask, Row* row);
    void Recycle(bool ask, Row* row);
    void RecycleExchangeRow(Row* row);
    // The exchange rows a quote touched, recycled when a zero price is not shown.
    void RecycleZeroExchangeRows(Row* bidRow, Row* askRow);
    void FileKey(KeyMap& keys, Row* row, const QString& key);
    static void DropKey(KeyMap& keys, Row* row);
    QString SortText(const Row& row) const;
    Row BookEntryRow(const CL2BookMsg& entry) const;

    std::vector<std::unique_ptr<Row>> m_store;
    Rows m_bids, m_asks, m_exchanges, m_free, m_bidLevels, m_askLevels;
    KeyMap m_bidKeys, m_askKeys, m_exchangeKeys;
    std::set<qint32> m_bookOrderIds;
    std::array<GridRows, 3> m_gridRows;
    LevelThemes::Levels m_levelBack{}, m_levelText{};
};
