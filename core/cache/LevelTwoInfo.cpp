#include "core/cache/LevelTwoInfo.h"

#include "core/global/Global.h"

#include <algorithm>
#include <cmath>

#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {
bool NoQuote(int condition)
{
    return condition == 13 || condition == 53;
}
} // namespace

// ---------------------------------------------------------------- records

void CL2QuoteMsg::Set(const CQuoteMsg& msg)
{
    m_nBidPrice = 0;
    m_nAskPrice = 0;
    m_nBidSize = msg.m_BidSize;
    m_nAskSize = msg.m_AskSize;
    m_chBidExchange = char16_t(quint8(msg.m_BidExch));
    m_chAskExchange = char16_t(quint8(msg.m_AskExch));
    m_strTime = msg.m_UpdateTime;
    m_strMaker = msg.m_MarketMakerId;
    m_nCondition = msg.m_QuoteCondition;
    m_nQuoteValue = msg.m_Aux1;
    m_bFlags = quint8((m_bFlags & ~0x3F) | (msg.m_ValidFlags[0] & 0x3F));
}

qint32 CL2BookMsg::ScalePrice(double price, int decimals)
{
    const double scale = decimals == 2 ? 100.0 : std::pow(10.0, decimals);
    return qint32((price + 0.0000000001) * scale);
}

void CL2BookMsg::SetFromBookItem(const CBookUpdateMsg& msg, bool takeDecimals)
{
    m_nLevelPrice = 0;
    if (takeDecimals) m_nDecimals = CGlobal::BookSourceLevel(msg.m_PriceDisplay);
    m_nPrice = ScalePrice(msg.m_Price, m_nDecimals);
    m_nSize = msg.m_Qty;
    m_nDisplayType = msg.m_DisplayType;
    m_nPosition = msg.m_OrderId;
    m_chAction = char16_t(quint8(msg.m_Action));
    m_strTime = msg.m_Time;
    m_strEntryText = msg.m_EntryText;
    m_strMaker = msg.m_Origin; // a book's source stands for the maker of its entries
    // "symbol@maker-displaytype"
    const QString& key = msg.m_Object;
    const qsizetype at = key.indexOf(QLatin1Char('@'));
    const qsizetype dash = at < 0 ? -1 : key.indexOf(QLatin1Char('-'), at + 1);
    if (at > 0 && dash > at + 1 && dash + 1 < key.size()) {
        bool ok = false;
        key.mid(dash + 1).toInt(&ok);
        if (ok) m_szKeySource = key.mid(at + 1, std::min<qsizetype>(dash - at - 1, 49));
    }
}

// ---------------------------------------------------------------- the book

CLevelTwoInfo::CLevelTwoInfo()
{
    m_asks.ask = true;
    SizeMap(m_bids.map, 1201);
    SizeMap(m_asks.map, 1201);
}

CLevelTwoInfo::~CLevelTwoInfo() = default;

qint32 CLevelTwoInfo::ToBookPrice(double price)
{
    return qint32((price + 1e-10) * 10000);
}

bool CLevelTwoInfo::Precedes(const Book& side, const CLevelTwoItem& a, const CLevelTwoItem& b)
{
    if (a.m_nPrice != b.m_nPrice) return side.ask ? a.m_nPrice < b.m_nPrice : a.m_nPrice > b.m_nPrice;
    return a.m_nSize > b.m_nSize;
}

void CLevelTwoInfo::InsertSorted(Book& side, CLevelTwoItem* item)
{
    const auto at = std::find_if(side.list.begin(), side.list.end(),
                                 [&](const CLevelTwoItem* other) { return Precedes(side, *item, *other); });
    side.list.insert(at, item);
}

void CLevelTwoInfo::Resort(Book& side, CLevelTwoItem* item)
{
    const auto it = std::find(side.list.begin(), side.list.end(), item);
    if (it != side.list.end()) side.list.erase(it);
    InsertSorted(side, item);
}

CLevelTwoItem* CLevelTwoInfo::Add(Book& side, const CLevelTwoItem& from, const QString& key)
{
    CLevelTwoItem* item;
    if (!m_lstPool.empty()) {
        item = m_lstPool.back();
        m_lstPool.pop_back();
    } else {
        m_items.push_back(std::make_unique<CLevelTwoItem>());
        item = m_items.back().get();
    }
    *item = from;
    side.map[key.isEmpty() ? item->m_strKey : key] = item;
    InsertSorted(side, item);
    return item;
}

void CLevelTwoInfo::Release(Book& side, CLevelTwoItem* item)
{
    const auto it = std::find(side.list.begin(), side.list.end(), item);
    if (it != side.list.end()) side.list.erase(it);
    m_lstPool.push_back(item);
}

CLevelTwoItem* CLevelTwoInfo::Find(Book& side, QStringView key)
{
    const auto it = side.map.find(key);
    return it == side.map.end() ? nullptr : it->second;
}

void CLevelTwoInfo::UpdateEntry(Book& side, const QString& maker, double price, qint32 size, bool keyByPrice)
{
    const qint32 level = ToBookPrice(price);
    const QString key = keyByPrice ? QStringLiteral("%1-%2").arg(maker).arg(level) : maker;
    const auto it = side.map.find(QStringView(key));
    if (it != side.map.end()) {
        CLevelTwoItem* old = it->second;
        side.map.erase(it);
        Release(side, old);
    }
    if (price < 0 && size < 0) return;
    CLevelTwoItem entry;
    entry.m_strKey = maker;
    entry.m_nPrice = price >= 0 ? level : 0;
    entry.m_nSize = size >= 0 ? size : 0;
    Add(side, entry, key);
}

void CLevelTwoInfo::UpdateAskEntry(const QString& maker, double price, qint32 size, bool keyByPrice)
{
    UpdateEntry(m_asks, maker, price, size, keyByPrice);
}

void CLevelTwoInfo::UpdateBidEntry(const QString& maker, double price, qint32 size, bool keyByPrice)
{
    UpdateEntry(m_bids, maker, price, size, keyByPrice);
}

void CLevelTwoInfo::UpdateFromQuote(Book& side, const QString& maker, qint32 price, qint32 size, bool hasPrice,
                                    int condition)
{
    const qint32 none = side.ask ? NoAskPrice : 0;
    if (CLevelTwoItem* item = Find(side, maker)) {
        bool taken = false;
        if (size >= 0) {
            item->m_nSize = size;
            taken = true;
        }
        if (hasPrice) {
            item->m_nPrice = price;
            taken = true;
        }
        if (NoQuote(condition)) {
            item->m_nPrice = none;
            item->m_nSize = 0;
            taken = true;
        }
        if (taken) {
            item->m_bFlag1 = item->m_bFlag2 = false;
            Resort(side, item);
        }
        return;
    }
    CLevelTwoItem entry;
    entry.m_strKey = maker;
    entry.m_nPrice = none;
    bool taken = false;
    if (size >= 0) {
        entry.m_nSize = size;
        taken = true;
    }
    if (hasPrice) {
        entry.m_nPrice = price;
        taken = true;
    }
    if (NoQuote(condition)) {
        entry.m_nPrice = none;
        entry.m_nSize = 0;
    } else if (!taken) {
        return;
    }
    Add(side, entry, maker);
}

void CLevelTwoInfo::UpdateAskFromQuote(const CL2QuoteMsg& quote, const QString& maker)
{
    UpdateFromQuote(m_asks, maker, quote.m_nAskPrice, quote.m_nAskSize, (quote.m_bFlags & 0x04) != 0,
                    quote.m_nCondition);
}

void CLevelTwoInfo::UpdateBidFromQuote(const CL2QuoteMsg& quote, const QString& maker)
{
    UpdateFromQuote(m_bids, maker, quote.m_nBidPrice, quote.m_nBidSize, (quote.m_bFlags & 0x02) != 0,
                    quote.m_nCondition);
}

void CLevelTwoInfo::UpdateFromQuoteItem(Book& side, const QString& maker, double price, qint32 size, bool hasPrice,
                                        int condition)
{
    if (maker.isEmpty()) return;
    if (CLevelTwoItem* old = Find(side, maker)) {
        side.map.erase(maker);
        Release(side, old);
    }
    CLevelTwoItem entry;
    entry.m_strKey = maker;
    entry.m_nPrice = side.ask ? NoAskPrice : 0;
    bool taken = false;
    if (hasPrice) {
        entry.m_nPrice = ToBookPrice(price);
        taken = true;
    }
    if (size >= 0) {
        entry.m_nSize = size;
        taken = true;
    }
    if (NoQuote(condition)) {
        entry.m_nPrice = side.ask ? NoAskPrice : 0;
        entry.m_nSize = 0;
    } else if (!taken) {
        return;
    }
    Add(side, entry, maker);
}

void CLevelTwoInfo::UpdateAskFromQuoteItem(const CQuoteItem& item, char level)
{
    const QString maker = level == 'O' ? LevelTwoExchangeName(item.m_AskExch, 'O') : item.m_MarketMakerId;
    UpdateFromQuoteItem(m_asks, maker, item.m_AskPrice, item.m_AskSize, (item.m_ValidFlags[0] & 0x04) != 0,
                        item.m_QuoteCondition);
}

void CLevelTwoInfo::UpdateBidFromQuoteItem(const CQuoteItem& item, char level)
{
    const QString maker = level == 'O' ? LevelTwoExchangeName(item.m_BidExch, 'O') : item.m_MarketMakerId;
    UpdateFromQuoteItem(m_bids, maker, item.m_BidPrice, item.m_BidSize, (item.m_ValidFlags[0] & 0x02) != 0,
                        item.m_QuoteCondition);
}

void CLevelTwoInfo::ApplyBookEntry(Book& side, const CL2BookMsg& entry)
{
    if (entry.m_strMaker.isEmpty()) return;
    const qint32 level = entry.m_nLevelPrice ? entry.m_nLevelPrice : entry.m_nPrice;
    const QString key = QStringLiteral("%1-%2").arg(entry.m_strMaker).arg(level);
    CLevelTwoItem* item = Find(side, key);
    switch (entry.m_chAction) {
    case u'A':
    case u'C':
    case u'U':
        if (item) {
            item->m_nSize = entry.m_nSize;
            item->m_bFlag1 = item->m_bFlag2 = false;
            Resort(side, item);
        } else if (level >= 0 || entry.m_nSize >= 0) {
            CLevelTwoItem fresh;
            fresh.m_strKey = entry.m_strMaker;
            fresh.m_nPrice = std::max(level, 0);
            fresh.m_nSize = std::max(entry.m_nSize, 0);
            Add(side, fresh, key);
        }
        break;
    case u'D':
        if (item) {
            side.map.erase(key);
            Release(side, item);
        }
        break;
    default: break;
    }
}

void CLevelTwoInfo::ApplyAskBookEntry(const CL2BookMsg& entry)
{
    ApplyBookEntry(m_asks, entry);
}

void CLevelTwoInfo::ApplyBidBookEntry(const CL2BookMsg& entry)
{
    ApplyBookEntry(m_bids, entry);
}

double CLevelTwoInfo::GetBestAskPrice() const
{
    return m_asks.list.empty() ? 0 : m_asks.list.front()->m_nPrice / 10000.0;
}

double CLevelTwoInfo::GetBestBidPrice() const
{
    return m_bids.list.empty() ? 0 : m_bids.list.front()->m_nPrice / 10000.0;
}

// ---------------------------------------------------------------- exchange names

QString LevelTwoExchangeName(char code, char instrument)
{
    return code ? CGlobal::ExchangeName(code, instrument) : QString();
}
