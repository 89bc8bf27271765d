#pragma once
// The depth book of one symbol as the data cache keeps it for its own use (smart swipe
// orders), independent of any open window, and the two small records from which it is
// fed: a book entry (CL2BookMsg, core/trading/BidAskRow.h) and a market maker's quote
// (CL2QuoteMsg).
//
// Prices are integers in units of 1/10000 ((price + 1e-10) * 10000, truncated). A side
// is kept best first (asks ascending, bids descending); at equal prices the larger size
// comes first, and an entry that ties on both goes after those already there. An ask
// without a price holds NoAskPrice and a bid without a price 0, so both sort last.
#include <QString>
#include <memory>
#include <vector>

#include "core/cache/CacheContainers.h"
#include "core/trading/BidAskRow.h"

class CBookUpdateMsg;
class CQuoteItem;
class CQuoteMsg;

// One entry of a side: its maker (the market code of a book entry), price and size.
struct CLevelTwoItem {
    QString m_strKey;
    qint32 m_nPrice = 0;
    qint32 m_nSize = 0;
    bool m_bFlag1 = false; // taken: a smart swipe routed a child order to the entry
    bool m_bFlag2 = false;
};

// A market maker's Level I quote in the form the book takes it; the caller fills the
// two prices.
class CL2QuoteMsg {
public:
    CL2QuoteMsg() = default;
    explicit CL2QuoteMsg(const CQuoteMsg& msg) { Set(msg); }
    virtual ~CL2QuoteMsg() = default;
    void Set(const CQuoteMsg& msg);

    qint32 m_nBidPrice = 0;
    qint32 m_nBidSize = 0;
    qint32 m_nAskPrice = 0;
    qint32 m_nAskSize = 0;
    qint32 m_nQuoteValue = 0;
    qint32 m_nCondition = 0; // 13 and 53: the maker has no quote
    char16_t m_chBidExchange = 0;
    char16_t m_chAskExchange = 0;
    QString m_strTime;
    QString m_strMaker;
    quint8 m_bFlags = 0; // 0x02 carries a bid price, 0x04 an ask price
};

class CLevelTwoInfo {
public:
    static constexpr qint32 NoAskPrice = BookPrices::NoPrice;
    using Side = std::vector<CLevelTwoItem*>;
    using KeyMap = CTextMap<CLevelTwoItem*>;

    CLevelTwoInfo();
    ~CLevelTwoInfo();
    CLevelTwoInfo(const CLevelTwoInfo&) = delete;
    CLevelTwoInfo& operator=(const CLevelTwoInfo&) = delete;

    // (price + 1e-10) * 10000, truncated.
    static qint32 ToBookPrice(double price);

    // Drops every item of both sides and the pool, and empties the maps.
    void FreeItems();
    // A copy of from, taken from the pool (or made), entered under key (from's own key text
    // when key is empty) and inserted in sorted place.
    CLevelTwoItem* AddAsk(const CLevelTwoItem& from, const QString& key);
    CLevelTwoItem* AddBid(const CLevelTwoItem& from, const QString& key);
    // Before the first entry that the item precedes; at the end when there is none.
    void InsertAskSorted(CLevelTwoItem* item);
    void InsertBidSorted(CLevelTwoItem* item);
    // Moves an item of the side to its place by the side's order.
    void ResortAsk(CLevelTwoItem* item);
    void ResortBid(CLevelTwoItem* item);
    // Takes an item out of the side's list into the pool (its key stays for the caller to erase).
    void ReleaseAsk(CLevelTwoItem* item);
    void ReleaseBid(CLevelTwoItem* item);

    // A maker's entry replaced by a new one of that price and size; price and size both
    // negative: removed only. With keyByPrice the entry is keyed "maker-price".
    void UpdateAskEntry(const QString& maker, double price, qint32 size, bool keyByPrice);
    void UpdateBidEntry(const QString& maker, double price, qint32 size, bool keyByPrice);
    // One side of a market maker's quote, keyed by the maker.
    void UpdateAskFromQuote(const CL2QuoteMsg& quote, const QString& maker);
    void UpdateBidFromQuote(const CL2QuoteMsg& quote, const QString& maker);
    // One side of an item of a Level II quote reply; level 'O': an options reply, whose
    // makers are the exchange names of the item's exchange codes.
    void UpdateAskFromQuoteItem(const CQuoteItem& item, char level);
    void UpdateBidFromQuoteItem(const CQuoteItem& item, char level);
    // A book entry keyed "maker-price" by its action: 'A', 'C', 'U' add or change its
    // size, 'D' removes it, others do nothing.
    void ApplyAskBookEntry(const CL2BookMsg& entry);
    void ApplyBidBookEntry(const CL2BookMsg& entry);
    // An entry of a book with one line per maker, keyed by the maker whatever its action: the
    // price and size that are 0 or more are taken.
    void ApplyAskMakerEntry(const CL2BookMsg& entry);
    void ApplyBidMakerEntry(const CL2BookMsg& entry);

    double GetBestAskPrice() const;
    double GetBestBidPrice() const;
    const Side& Asks() const { return m_lstAsks; }
    const Side& Bids() const { return m_lstBids; }
    int PoolSize() const { return int(m_lstPool.size()); }

    // The sources that have delivered data for the symbol ("2", book source codes).
    void AddSource(const QString& source) { m_mapLevels.insert(source); }
    bool HasSource(QStringView source) const { return m_mapLevels.count(source) != 0; }
    int SourceCount() const { return int(m_mapLevels.size()); }
    const CTextSet& Sources() const { return m_mapLevels; }

private:
    // One side: its list, its key map and its order.
    struct SideRef {
        Side& list;
        KeyMap& map;
        bool ask;
    };
    SideRef AskSide() { return {m_lstAsks, m_mapAsks, true}; }
    SideRef BidSide() { return {m_lstBids, m_mapBids, false}; }
    static bool Precedes(bool ask, const CLevelTwoItem& a, const CLevelTwoItem& b);
    CLevelTwoItem* Add(SideRef side, const CLevelTwoItem& from, const QString& key);
    static void InsertSorted(SideRef side, CLevelTwoItem* item);
    static void Resort(SideRef side, CLevelTwoItem* item);
    void Release(SideRef side, CLevelTwoItem* item);
    void Remove(SideRef side, QStringView key);
    static CLevelTwoItem* Find(SideRef side, QStringView key);
    void UpdateEntry(SideRef side, const QString& maker, double price, qint32 size, bool keyByPrice);
    void UpdateFromQuote(SideRef side, const QString& maker, qint32 price, qint32 size, bool hasPrice, int condition);
    void UpdateFromQuoteItem(SideRef side, const QString& maker, double price, qint32 size, bool hasPrice,
                             int condition);
    void ApplyBookEntry(SideRef side, const CL2BookMsg& entry);
    void ApplyMakerEntry(SideRef side, const CL2BookMsg& entry);

    std::vector<std::unique_ptr<CLevelTwoItem>> m_items; // every item, in a side or in the pool
    Side m_lstPool;
    Side m_lstBids;
    Side m_lstAsks;
    KeyMap m_mapBids;
    KeyMap m_mapAsks;
    CTextSet m_mapLevels;
};

// The exchange name of a one-letter exchange code; the first name is that of equities
// (instrument 'E'), the second of everything else. Empty for code 0; an unknown letter
// gives the letter itself.
QString LevelTwoExchangeName(char code, char instrument);
