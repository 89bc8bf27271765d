/*
 * Builds the entries, own orders, quotes and books that the Level II book tests feed in, and turns
 * a side back into text to compare. Prices are scaled integers with four decimals for book lines
 * and quotes, but plain doubles for orders. Builder arguments with defaults describe an ordinary
 * case, so a test names only what matters to it.
 */
#pragma once
// Book entries, own orders and a book as the Level II book tests build them.
#include <QString>
#include <QStringList>

#include "core/cache/LevelTwoInfo.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/leveltwo/L2Book.h"

// A price in the four-decimal scale.
inline qint32 L2P(double price)
{
    // With four decimals 10.5 becomes 105000.
    return BookPrices::ScalePrice(price, 4);
}

inline CL2BookMsg L2Entry(char16_t action, const QString& maker, qint32 price, qint32 size,
                          const QString& time = QStringLiteral("093000"), int displayType = 0, int position = -1)
{
    CL2BookMsg e;
    e.m_chAction = action;
    e.m_strMaker = maker;
    // Level price and price start out equal; a test that needs them apart sets one afterwards.
    e.m_nLevelPrice = e.m_nPrice = price;
    e.m_nSize = size;
    e.m_strTime = time;
    e.m_nDisplayType = displayType;
    e.m_nPosition = position;
    e.m_nDecimals = 4;
    return e;
}

inline COrderUpdateItem L2Order(int recordId, char side, double limit, double stop, int leaves,
                                const QString& sym = QStringLiteral("IBM"), const QString& dest = QStringLiteral("ARCA"))
{
    COrderUpdateItem o;
    o.m_RecordId = recordId;
    o.m_Side = side;
    o.m_LmtPrice = limit;
    o.m_StpPrice = stop;
    o.m_LvsQty = leaves;
    o.m_Sym = sym;
    o.m_Dest = dest;
    o.m_Acct = QStringLiteral("DEMO1");
    o.m_OrderTime = QStringLiteral("093001");
    return o;
}

inline CL2QuoteMsg L2MakerQuote(qint32 bid, qint32 bidSize, qint32 ask, qint32 askSize, int condition = 0,
                                const QString& time = QStringLiteral("093000"))
{
    CL2QuoteMsg q;
    q.m_nBidPrice = bid;
    q.m_nBidSize = bidSize;
    q.m_nAskPrice = ask;
    q.m_nAskSize = askSize;
    q.m_nCondition = condition;
    q.m_strTime = time;
    // A negative price means that the quote lacks this side and leaves its bit off. A price of 0
    // still sets it.
    q.m_bFlags = (bid >= 0 ? 0x02 : 0) | (ask >= 0 ? 0x04 : 0);
    return q;
}

// "maker@price/size" of every line of a side, best first.
inline QStringList L2SideText(const CL2Book& book, bool ask)
{
    QStringList out;
    for (const CBidAskRow* line : book.Side(ask))
        out << QStringLiteral("%1@%2/%3").arg(line->m_strMaker).arg(line->m_nPrice).arg(line->m_nSize);
    return out;
}

inline CL2Book& L2Symbol(CL2Book& book, const QString& symbol = QStringLiteral("IBM"))
{
    book.SetSymbol(symbol);
    return book;
}
