#pragma once
// The depth book of one symbol as the data cache keeps it for its own use (smart swipe
// orders), independent of any open window, and the two small records from which it is
// fed: a book entry (CL2BookMsg) and a market maker's quote (CL2QuoteMsg).
//
// Prices are integers in units of 1/10000 ((price + 1e-10) * 10000, truncated). A side
// is kept best first (asks ascending, bids descending); at equal prices the larger size
// comes first, and an entry that ties on both goes after those already there. An ask
// without a price holds NoAskPrice and a bid without a price 0, so both sort last.
#include <QString>
#include <memory>
#include <vector>

#include "core/cache/CacheContainers.h"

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

// One book entry as received, its price scaled by the decimals of its price display.
class CL2BookMsg {
public:
    CL2BookMsg() = default;
    explicit CL2BookMsg(const CBookUpdateMsg& msg) { SetFromBookItem(msg, true); }
    virtual ~CL2BookMsg() = default;
    void SetFromBookItem(const CBookUpdateMsg& msg, bool takeDecimals);
    static qint32 ScalePrice(double price, int decimals);

    qint32 m_nLevelPrice = 0;
    qint32 m_nPrice = 0;
    qint32 m_nSize = 0;
    qint32 m_nDisplayType = 0;
    qint32 m_nPosition = 0;
    qint32 m_nDecimals = 0;
    char16_t m_chAction = 0;
    QString m_strTime;
    QString m_strEntryText;
    QString m_strMaker;
    QString m_szKeySource; // the maker part of the entry's key "symbol@maker-displaytype"
};

class CLevelTwoInfo {
public:
    static constexpr qint32 NoAskPrice = 999990000;
    using Side = std::vector<CLevelTwoItem*>;

    CLevelTwoInfo();
    ~CLevelTwoInfo();
    CLevelTwoInfo(const CLevelTwoInfo&) = delete;
    CLevelTwoInfo& operator=(const CLevelTwoInfo&) = delete;

    // (price + 1e-10) * 10000, truncated.
    static qint32 ToBookPrice(double price);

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

    double GetBestAskPrice() const;
    double GetBestBidPrice() const;
    const Side& Asks() const { return m_asks.list; }
    const Side& Bids() const { return m_bids.list; }

    // The sources that have delivered data for the symbol ("2", book source codes).
    void AddSource(const QString& source) { m_mapLevels.insert(source); }
    bool HasSource(QStringView source) const { return m_mapLevels.count(source) != 0; }
    int SourceCount() const { return int(m_mapLevels.size()); }
    const CTextSet& Sources() const { return m_mapLevels; }

private:
    struct Book {
        bool ask = false;
        Side list;
        CTextMap<CLevelTwoItem*> map;
    };
    static bool Precedes(const Book& side, const CLevelTwoItem& a, const CLevelTwoItem& b);
    CLevelTwoItem* Add(Book& side, const CLevelTwoItem& from, const QString& key);
    void InsertSorted(Book& side, CLevelTwoItem* item);
    void Resort(Book& side, CLevelTwoItem* item);
    void Release(Book& side, CLevelTwoItem* item);
    CLevelTwoItem* Find(Book& side, QStringView key);
    void UpdateEntry(Book& side, const QString& maker, double price, qint32 size, bool keyByPrice);
    void UpdateFromQuote(Book& side, const QString& maker, qint32 price, qint32 size, bool hasPrice, int condition);
    void UpdateFromQuoteItem(Book& side, const QString& maker, double price, qint32 size, bool hasPrice, int condition);
    void ApplyBookEntry(Book& side, const CL2BookMsg& entry);

    std::vector<std::unique_ptr<CLevelTwoItem>> m_items; // every item, in a side or in the pool
    std::vector<CLevelTwoItem*> m_lstPool;
    Book m_bids;
    Book m_asks;
    CTextSet m_mapLevels;
};

// The exchange name of a one-letter exchange code; the first name is that of equities
// (instrument 'E'), the second of everything else. Empty for code 0; an unknown letter
// gives the letter itself.
QString LevelTwoExchangeName(char code, char instrument);
