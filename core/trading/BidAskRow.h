#pragma once
// The depth book's records as the depth windows keep them: one book entry as received
// (CL2BookMsg) and one line of a book side (CBidAskRow): a maker's entry at a price, one of
// the trader's own orders, or the sum of the entries at one price. Several lines may share a
// price.
//
// Depth prices are 32-bit integers: (price + 1e-10) * 10^decimals (exactly 100 for two
// decimals), truncated; own orders always use four decimals. NoPrice (99999.0000 at four
// decimals) stands above every real price.
#include <QString>
#include <QStringView>
#include <map>

#include "core/trading/FixedText.h"
#include "platform/ColorRef.h"

class CBookItem;
class CBookUpdateMsg;

namespace BookPrices {
constexpr qint32 NoPrice = 999990000;
// Decimals of a price-display code: 9 gives 0, 11 to 19 give 1 to 9, every other code 4.
int DecimalsFromPriceDisplay(int code);
// The price scaled by 10^decimals as above; a result beyond 32 bits is held at the nearest
// 32-bit bound.
qint32 ScalePrice(double price, int decimals);
} // namespace BookPrices

// One book entry as received, its price scaled by the decimals of its price display.
class CL2BookMsg {
public:
    static constexpr int KeySourceCapacity = 49;

    CL2BookMsg() = default;
    explicit CL2BookMsg(const CBookUpdateMsg& msg) { SetFromBookItem(msg, true); }
    virtual ~CL2BookMsg() = default;
    // With takeDecimals the decimals come from the message's price display, else the record's
    // own are kept. The key "symbol@maker-displaytype" gives m_szKeySource; a key of another
    // form leaves it as it was.
    void SetFromBookItem(const CBookUpdateMsg& msg, bool takeDecimals);
    static qint32 ScalePrice(double price, int decimals) { return BookPrices::ScalePrice(price, decimals); }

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
    QString m_szKeySource; // the maker part of the entry's key, at most 49 characters
};

class CBidAskRow {
public:
    CBidAskRow() { Reset(); }
    CBidAskRow(const CBidAskRow& other) { Assign(other); }
    CBidAskRow& operator=(const CBidAskRow& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CBidAskRow() = default;

    // The fresh line: no maker, price or size, display type and position -1, four decimals,
    // shown, the dark theme's window colours, no drawn texts, no grouped prices.
    void Reset();
    // Every field, the drawn texts, the colours and the grouped prices of other.
    void Assign(const CBidAskRow& other);
    // Every field, the drawn texts and the colours of other, without the grouped prices: what a
    // grid line shows of it.
    void AssignShown(const CBidAskRow& other);
    // A book reply's item at its scaled price: that price's size and the line's time.
    void SetPriceSize(const CBookItem& item, qint32 scaledPrice);
    // A book entry on a grouped line: 'A' or 'C' sets the size of its price, 'D' removes the
    // price; every action takes the entry's time.
    void ApplyPriceUpdate(const CL2BookMsg& entry);
    // m_nSize becomes the sum of the grouped prices' sizes.
    void SumSizes();

    QString m_strMaker;
    qint32 m_nPrice = 0;
    qint32 m_nSize = 0;
    QString m_strTime;
    qint32 m_nDisplayType = -1; // 0 maker book, 1 one line per maker, 4 addressed by position
    qint32 m_nPosition = -1;    // fixed place in the side; -1: placed by price
    qint32 m_nDecimals = 4;
    QString m_strSource;
    QString m_strBrokerName;
    qint32 m_nOrderId = 0;
    bool m_bRoutable = false;
    bool m_bSpecificEcn = false;
    bool m_bDecorated = false;
    bool m_bOwnOrder = false;
    bool m_bMarketOrder = false;
    bool m_bIndication = false;
    bool m_bBest = false;
    bool m_bNoPrice = false;
    bool m_bShow = true;
    COLORREF m_clrBack = 0;
    COLORREF m_clrText = 0;
    CFixedText<31> m_szPrice; // the texts last drawn
    CFixedText<31> m_szSize;
    CFixedText<32> m_szTime;
    std::map<qint32, qint32> m_mapSizeByPrice; // exact scaled price -> size
};
