#pragma once
// What the cache's book tests build and read: book reply entries, depth book messages and the
// lines of a side.
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "core/cache/LevelTwoInfo.h"
#include "protocol/marketdata/BookMsgs.h"

// "maker price size" of each entry of a side, best first.
inline QStringList SideLines(const CLevelTwoInfo::Side& side)
{
    QStringList out;
    for (const CLevelTwoItem* item : side)
        out.append(QStringLiteral("%1 %2 %3").arg(item->m_strKey).arg(item->m_nPrice).arg(item->m_nSize));
    return out;
}

// One entry of a book reply.
struct BookEntry {
    char side;
    double price;
    int qty;
    const char* maker = "";
};

inline void AddBookEntries(CBookRplyMsg& reply, std::initializer_list<BookEntry> entries)
{
    for (const BookEntry& e : entries) {
        CBookItem& item = reply.AddItem();
        item.m_Side = e.side;
        item.m_Price = e.price;
        item.m_Qty = e.qty;
        item.m_MarketMakerId = e.maker;
    }
}

// A depth book message; the maker and the time stay unset when not given.
inline CL2BookMsg DepthEntry(char16_t action, qint32 price, qint32 size, const char* maker = nullptr,
                             const char* time = nullptr)
{
    CL2BookMsg entry;
    if (maker) entry.m_strMaker = maker;
    entry.m_chAction = action;
    entry.m_nPrice = price;
    entry.m_nSize = size;
    if (time) entry.m_strTime = time;
    return entry;
}
