#include "bridges/quillon/QuillonBook.h"

#include <algorithm>
#include <cmath>

#include "bridges/quillon/QuillonRecords.h"

BookRecord BookRecord::FromRow(int depthType, const CRecordView& row)
{
    BookRecord r;
    switch (depthType) {
    case 201:
        r.orderId = row.Text(0, 32);
        r.side = row.I32(32);
        r.price = row.F64(40);
        r.flag = row.U8(48);
        r.size = row.I32(52);
        r.time = row.I32(56);
        r.value1 = row.I32(60);
        r.action = row.I32(64);
        r.value2 = row.I32(68);
        r.exchange = row.Text(72, 32);
        r.extra[0] = row.U8(104);
        break;
    case 205:
        r.makerId = row.Text(0, 32);
        r.price = row.F64(32);
        r.side = row.I32(40);
        r.flag = row.U8(44);
        r.size = row.I32(48);
        r.time = row.I32(52);
        r.value1 = row.I32(56);
        r.action = row.I32(60);
        r.extra[0] = row.I32(64);
        r.extra[1] = row.I32(68);
        break;
    case 202:
        r.price = row.F64(0);
        r.side = row.I32(8);
        r.flag = row.U8(12);
        r.size = row.I32(16);
        r.time = row.I32(20);
        r.value1 = row.I32(24);
        r.extra[0] = row.I32(28);
        r.extra[1] = row.I32(32);
        r.action = row.I32(36);
        break;
    default: break;
    }
    return r;
}

qint64 BookRecord::PriceKey() const
{
    const double k = (price + 1e-10) * 10000;
    return std::isfinite(k) && std::fabs(k) < 9e18 ? qint64(k) : 0;
}

CBookState::CBookState() = default;
CBookState::~CBookState() = default;

QByteArray CBookState::Prefix(const QByteArray& symbol, const QByteArray& exchange)
{
    return symbol + '_' + exchange + '_';
}

QByteArray CBookState::OrderKey(const QByteArray& symbol, const BookRecord& r)
{
    return Prefix(symbol, r.exchange) + QByteArray::number(r.side) + '_' + r.orderId;
}

QByteArray CBookState::LevelKey(const QByteArray& symbol, const QByteArray& exchange, qint32 side, qint64 priceKey)
{
    return Prefix(symbol, exchange) + QByteArray::number(side) + '_' + QByteArray::number(priceKey);
}

qint32 CBookState::LevelSize(const QByteArray& key) const
{
    auto it = m_levels.find(key);
    return it == m_levels.end() ? 0 : SumBookRecordSizes(it->second);
}

BookRecord& CBookState::Store(const QByteArray& symbol, const BookRecord& record, Level** level)
{
    const QByteArray orderKey = OrderKey(symbol, record);
    // A second add of a listed order replaces it.
    auto old = m_orders.find(orderKey);
    if (old != m_orders.end()) {
        const BookRecord* stored = old->second;
        auto lv = m_levels.find(LevelKey(symbol, stored->exchange, stored->side, stored->PriceKey()));
        if (lv != m_levels.end()) {
            auto& list = lv->second;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == stored; }),
                       list.end());
            if (list.empty()) m_levels.erase(lv);
        }
        m_orders.erase(old);
    }
    Level& lv = m_levels[LevelKey(symbol, record.exchange, record.side, record.PriceKey())];
    lv.push_back(std::make_unique<BookRecord>(record));
    m_orders[orderKey] = lv.back().get();
    if (level) *level = &lv;
    return *lv.back();
}

void CBookState::Enter(const QByteArray& symbol, const BookRecord& record)
{
    Store(symbol, record, nullptr);
}

std::vector<BookRecord> CBookState::Apply(const QByteArray& symbol, BookRecord r)
{
    std::vector<BookRecord> out;
    bool addAfter = r.action == BookRecord::Add;
    bool remove = false;
    if (r.action == BookRecord::Change) {
        auto order = m_orders.find(OrderKey(symbol, r));
        auto level = order == m_orders.end() ? m_levels.end()
                                             : m_levels.find(LevelKey(symbol, order->second->exchange,
                                                                      order->second->side, order->second->PriceKey()));
        if (order == m_orders.end() || level == m_levels.end()) {
            addAfter = true;
        } else if (order->second->PriceKey() == r.PriceKey()) {
            *order->second = r;
            BookRecord sent = r;
            sent.size = SumBookRecordSizes(level->second);
            out.push_back(sent);
            return out;
        } else {
            addAfter = true;
            remove = true;
        }
    } else if (r.action != BookRecord::Add) {
        remove = true;
    }
    if (remove) {
        auto order = m_orders.find(OrderKey(symbol, r));
        if (order != m_orders.end()) {
            BookRecord* stored = order->second;
            const QByteArray levelKey = LevelKey(symbol, stored->exchange, stored->side, stored->PriceKey());
            BookRecord sent = r;
            sent.action = BookRecord::Delete;
            sent.price = stored->price;
            m_orders.erase(order);
            auto lv = m_levels.find(levelKey);
            if (lv != m_levels.end()) {
                auto& list = lv->second;
                list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == stored; }),
                           list.end());
                if (list.empty()) {
                    m_levels.erase(lv);
                    sent.size = 0;
                } else {
                    sent.action = BookRecord::Change;
                    sent.size = SumBookRecordSizes(list);
                }
            }
            out.push_back(sent);
        }
    }
    if (addAfter) {
        r.action = BookRecord::Add;
        Level* level = nullptr;
        Store(symbol, r, &level);
        BookRecord sent = r;
        sent.size = SumBookRecordSizes(*level);
        if (level->size() > 1) sent.action = BookRecord::Change;
        out.push_back(sent);
    }
    return out;
}

void CBookState::Purge(const QByteArray& symbol, const QByteArray& exchange)
{
    const QByteArray prefix = Prefix(symbol, exchange);
    for (auto it = m_orders.lower_bound(prefix); it != m_orders.end() && it->first.startsWith(prefix);)
        it = m_orders.erase(it);
    for (auto it = m_levels.lower_bound(prefix); it != m_levels.end() && it->first.startsWith(prefix);)
        it = m_levels.erase(it);
}

void CBookState::Clear()
{
    m_orders.clear();
    m_levels.clear();
}

qint32 SumBookRecordSizes(const std::vector<std::unique_ptr<BookRecord>>& list)
{
    qint64 sum = 0;
    for (const auto& r : list)
        sum += r->size;
    return qint32(std::clamp<qint64>(sum, INT32_MIN, INT32_MAX));
}
