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

// ---------------------------------------------------------------- the book

CLevelTwoInfo::CLevelTwoInfo()
{
    SizeMap(m_mapBids, 1201);
    SizeMap(m_mapAsks, 1201);
}

CLevelTwoInfo::~CLevelTwoInfo() = default;

qint32 CLevelTwoInfo::ToBookPrice(double price)
{
    return BookPrices::ScalePrice(price, 4);
}

void CLevelTwoInfo::FreeItems()
{
    m_lstBids.clear();
    m_lstAsks.clear();
    m_lstPool.clear();
    m_mapBids.clear();
    m_mapAsks.clear();
    m_items.clear();
}

bool CLevelTwoInfo::Precedes(bool ask, const CLevelTwoItem& a, const CLevelTwoItem& b)
{
    if (a.m_nPrice != b.m_nPrice) return ask ? a.m_nPrice < b.m_nPrice : a.m_nPrice > b.m_nPrice;
    return a.m_nSize > b.m_nSize;
}

void CLevelTwoInfo::InsertSorted(SideRef side, CLevelTwoItem* item)
{
    const auto at = std::find_if(side.list.begin(), side.list.end(),
                                 [&](const CLevelTwoItem* other) { return Precedes(side.ask, *item, *other); });
    side.list.insert(at, item);
}

void CLevelTwoInfo::Resort(SideRef side, CLevelTwoItem* item)
{
    const auto it = std::find(side.list.begin(), side.list.end(), item);
    if (it != side.list.end()) side.list.erase(it);
    InsertSorted(side, item);
}

CLevelTwoItem* CLevelTwoInfo::Add(SideRef side, const CLevelTwoItem& from, const QString& key)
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

void CLevelTwoInfo::Release(SideRef side, CLevelTwoItem* item)
{
    const auto it = std::find(side.list.begin(), side.list.end(), item);
    if (it == side.list.end()) return; // not in this side: never pooled twice
    side.list.erase(it);
    m_lstPool.push_back(item);
}

void CLevelTwoInfo::Remove(SideRef side, QStringView key)
{
    const auto it = side.map.find(key);
    if (it == side.map.end()) return;
    CLevelTwoItem* item = it->second;
    side.map.erase(it);
    Release(side, item);
}

CLevelTwoItem* CLevelTwoInfo::Find(SideRef side, QStringView key)
{
    const auto it = side.map.find(key);
    return it == side.map.end() ? nullptr : it->second;
}

CLevelTwoItem* CLevelTwoInfo::AddAsk(const CLevelTwoItem& from, const QString& key)
{
    return Add(AskSide(), from, key);
}

CLevelTwoItem* CLevelTwoInfo::AddBid(const CLevelTwoItem& from, const QString& key)
{
    return Add(BidSide(), from, key);
}

void CLevelTwoInfo::InsertAskSorted(CLevelTwoItem* item)
{
    InsertSorted(AskSide(), item);
}

void CLevelTwoInfo::InsertBidSorted(CLevelTwoItem* item)
{
    InsertSorted(BidSide(), item);
}

void CLevelTwoInfo::ResortAsk(CLevelTwoItem* item)
{
    Resort(AskSide(), item);
}

void CLevelTwoInfo::ResortBid(CLevelTwoItem* item)
{
    Resort(BidSide(), item);
}

void CLevelTwoInfo::ReleaseAsk(CLevelTwoItem* item)
{
    Release(AskSide(), item);
}

void CLevelTwoInfo::ReleaseBid(CLevelTwoItem* item)
{
    Release(BidSide(), item);
}

void CLevelTwoInfo::UpdateEntry(SideRef side, const QString& maker, double price, qint32 size, bool keyByPrice)
{
    const qint32 level = ToBookPrice(price);
    const QString key = keyByPrice ? QStringLiteral("%1-%2").arg(maker).arg(level) : maker;
    Remove(side, key);
    if (price < 0 && size < 0) return;
    CLevelTwoItem entry;
    entry.m_strKey = maker;
    entry.m_nPrice = price >= 0 ? level : 0;
    entry.m_nSize = size >= 0 ? size : 0;
    Add(side, entry, key);
}

void CLevelTwoInfo::UpdateAskEntry(const QString& maker, double price, qint32 size, bool keyByPrice)
{
    UpdateEntry(AskSide(), maker, price, size, keyByPrice);
}

void CLevelTwoInfo::UpdateBidEntry(const QString& maker, double price, qint32 size, bool keyByPrice)
{
    UpdateEntry(BidSide(), maker, price, size, keyByPrice);
}

void CLevelTwoInfo::UpdateFromQuote(SideRef side, const QString& maker, qint32 price, qint32 size, bool hasPrice,
                                    int condition)
{
    const qint32 none = side.ask ? NoAskPrice : 0;
    CLevelTwoItem* item = Find(side, maker);
    CLevelTwoItem entry;
    if (!item) {
        entry.m_strKey = maker;
        entry.m_nPrice = none;
    }
    CLevelTwoItem& target = item ? *item : entry;
    bool taken = false;
    if (size >= 0) {
        target.m_nSize = size;
        taken = true;
    }
    if (hasPrice) {
        target.m_nPrice = price;
        taken = true;
    }
    if (NoQuote(condition)) {
        target.m_nPrice = none;
        target.m_nSize = 0;
        taken = true;
    }
    if (!taken) return;
    if (item) {
        item->m_bFlag1 = item->m_bFlag2 = false;
        Resort(side, item);
    } else {
        Add(side, entry, maker);
    }
}

void CLevelTwoInfo::UpdateAskFromQuote(const CL2QuoteMsg& quote, const QString& maker)
{
    UpdateFromQuote(AskSide(), maker, quote.m_nAskPrice, quote.m_nAskSize, (quote.m_bFlags & 0x04) != 0,
                    quote.m_nCondition);
}

void CLevelTwoInfo::UpdateBidFromQuote(const CL2QuoteMsg& quote, const QString& maker)
{
    UpdateFromQuote(BidSide(), maker, quote.m_nBidPrice, quote.m_nBidSize, (quote.m_bFlags & 0x02) != 0,
                    quote.m_nCondition);
}

void CLevelTwoInfo::UpdateFromQuoteItem(SideRef side, const QString& maker, double price, qint32 size,
                                        bool hasPrice, int condition)
{
    if (maker.isEmpty()) return;
    Remove(side, maker);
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
    UpdateFromQuoteItem(AskSide(), maker, item.m_AskPrice, item.m_AskSize, (item.m_ValidFlags[0] & 0x04) != 0,
                        item.m_QuoteCondition);
}

void CLevelTwoInfo::UpdateBidFromQuoteItem(const CQuoteItem& item, char level)
{
    const QString maker = level == 'O' ? LevelTwoExchangeName(item.m_BidExch, 'O') : item.m_MarketMakerId;
    UpdateFromQuoteItem(BidSide(), maker, item.m_BidPrice, item.m_BidSize, (item.m_ValidFlags[0] & 0x02) != 0,
                        item.m_QuoteCondition);
}

namespace {
qint32 LevelTwoEntryLevel(const CL2BookMsg& entry)
{
    return entry.m_nLevelPrice ? entry.m_nLevelPrice : entry.m_nPrice;
}
} // namespace

void CLevelTwoInfo::ApplyBookEntry(SideRef side, const CL2BookMsg& entry)
{
    if (entry.m_strMaker.isEmpty()) return;
    const qint32 level = LevelTwoEntryLevel(entry);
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
    case u'D': Remove(side, key); break;
    default: break;
    }
}

void CLevelTwoInfo::ApplyAskBookEntry(const CL2BookMsg& entry)
{
    ApplyBookEntry(AskSide(), entry);
}

void CLevelTwoInfo::ApplyBidBookEntry(const CL2BookMsg& entry)
{
    ApplyBookEntry(BidSide(), entry);
}

void CLevelTwoInfo::ApplyMakerEntry(SideRef side, const CL2BookMsg& entry)
{
    if (entry.m_strMaker.isEmpty()) return;
    const qint32 level = LevelTwoEntryLevel(entry);
    if (CLevelTwoItem* item = Find(side, entry.m_strMaker)) {
        if (entry.m_nSize < 0 && level < 0) return;
        if (entry.m_nSize >= 0) item->m_nSize = entry.m_nSize;
        if (level >= 0) item->m_nPrice = level;
        item->m_bFlag1 = item->m_bFlag2 = false;
        Resort(side, item);
        return;
    }
    if (entry.m_nSize < 0 && level < 0) return;
    CLevelTwoItem fresh;
    fresh.m_strKey = entry.m_strMaker;
    fresh.m_nPrice = std::max(level, 0);
    fresh.m_nSize = std::max(entry.m_nSize, 0);
    Add(side, fresh, entry.m_strMaker);
}

void CLevelTwoInfo::ApplyAskMakerEntry(const CL2BookMsg& entry)
{
    ApplyMakerEntry(AskSide(), entry);
}

void CLevelTwoInfo::ApplyBidMakerEntry(const CL2BookMsg& entry)
{
    ApplyMakerEntry(BidSide(), entry);
}

double CLevelTwoInfo::GetBestAskPrice() const
{
    return m_lstAsks.empty() ? 0 : m_lstAsks.front()->m_nPrice / 10000.0;
}

double CLevelTwoInfo::GetBestBidPrice() const
{
    return m_lstBids.empty() ? 0 : m_lstBids.front()->m_nPrice / 10000.0;
}

// ---------------------------------------------------------------- exchange names

QString LevelTwoExchangeName(char code, char instrument)
{
    return code ? CGlobal::ExchangeName(code, instrument) : QString();
}
