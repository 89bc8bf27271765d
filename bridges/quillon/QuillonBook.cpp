#include "bridges/quillon/QuillonBook.h"

#include <algorithm>
#include <cmath>
#include <memory_resource>
#include <unordered_map>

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

// The orders of one symbol and exchange: records in store (freed store reused), the order index
// and the lists of the orders at each price.
struct CBookState::Book {
    struct OrderKey {
        qint32 side;
        QByteArray id;
        bool operator==(const OrderKey& o) const { return side == o.side && id == o.id; }
    };
    struct OrderHash {
        size_t operator()(const OrderKey& k) const { return qHash(k.id, size_t(k.side)); }
    };
    struct LevelKey {
        qint32 side;
        qint64 price;
        bool operator==(const LevelKey& o) const { return side == o.side && price == o.price; }
    };
    struct LevelHash {
        size_t operator()(const LevelKey& k) const { return qHash(k.price, size_t(k.side)); }
    };
    std::vector<BookRecord> store;
    std::vector<int> freeStore;
    // The index's nodes come from a pool of the book's own, released in blocks when the book goes.
    std::pmr::unsynchronized_pool_resource pool;
    std::pmr::unordered_map<OrderKey, int, OrderHash> orders{&pool};
    std::pmr::unordered_map<LevelKey, std::vector<int>, LevelHash> levels{&pool};

    qint32 LevelTotal(const std::vector<int>& list) const
    {
        qint64 sum = 0;
        for (int i : list)
            sum += store[size_t(i)].size;
        return qint32(std::clamp<qint64>(sum, INT32_MIN, INT32_MAX));
    }
    // Stores the record (replacing an order of the same key); its level's list.
    std::vector<int>& Store(const BookRecord& r)
    {
        // One lookup for a new order; an order listed again replaces the stored one.
        auto [found, added] = orders.try_emplace(OrderKey{r.side, r.orderId}, -1);
        if (!added) {
            Remove(found);
            found = orders.try_emplace(OrderKey{r.side, r.orderId}, -1).first;
        }
        int slot;
        if (!freeStore.empty()) {
            slot = freeStore.back();
            freeStore.pop_back();
            store[size_t(slot)] = r;
        } else {
            slot = int(store.size());
            store.push_back(r);
        }
        found->second = slot;
        std::vector<int>& level = levels[LevelKey{r.side, r.PriceKey()}];
        level.push_back(slot);
        return level;
    }
    // Removes the order; the remaining total of its level, -1 when the level went with it.
    qint32 Remove(std::pmr::unordered_map<OrderKey, int, OrderHash>::iterator order)
    {
        const int slot = order->second;
        const BookRecord& stored = store[size_t(slot)];
        qint32 left = -1;
        auto level = levels.find(LevelKey{stored.side, stored.PriceKey()});
        if (level != levels.end()) {
            auto& list = level->second;
            list.erase(std::remove(list.begin(), list.end(), slot), list.end());
            if (list.empty())
                levels.erase(level);
            else
                left = LevelTotal(list);
        }
        orders.erase(order);
        store[size_t(slot)] = BookRecord();
        freeStore.push_back(slot);
        return left;
    }
};

CBookState::CBookState() = default;
CBookState::~CBookState() = default;

QByteArray CBookState::Prefix(const QByteArray& symbol, const QByteArray& exchange)
{
    return symbol + '_' + exchange + '_';
}

CBookState::Book* CBookState::Find(const QByteArray& symbol, const QByteArray& exchange) const
{
    auto it = m_books.find(Prefix(symbol, exchange));
    return it == m_books.end() ? nullptr : it->second.get();
}

CBookState::Book& CBookState::Get(const QByteArray& symbol, const QByteArray& exchange)
{
    std::unique_ptr<Book>& book = m_books[Prefix(symbol, exchange)];
    if (!book) book = std::make_unique<Book>();
    return *book;
}

void CBookState::Reserve(const QByteArray& symbol, const QByteArray& exchange, int records)
{
    Book& book = Get(symbol, exchange);
    book.store.reserve(book.store.size() + size_t(qMax(records, 0)));
    book.orders.reserve(book.orders.size() + size_t(qMax(records, 0)));
}

void CBookState::Enter(const QByteArray& symbol, const BookRecord& record)
{
    Get(symbol, record.exchange).Store(record);
}

std::vector<BookRecord> CBookState::Apply(const QByteArray& symbol, BookRecord r)
{
    std::vector<BookRecord> out;
    Book& book = Get(symbol, r.exchange);
    bool addAfter = r.action == BookRecord::Add;
    bool remove = r.action != BookRecord::Add && r.action != BookRecord::Change;
    auto order = book.orders.find(Book::OrderKey{r.side, r.orderId});
    if (r.action == BookRecord::Change) {
        BookRecord* stored = order == book.orders.end() ? nullptr : &book.store[size_t(order->second)];
        auto level = stored ? book.levels.find(Book::LevelKey{stored->side, stored->PriceKey()}) : book.levels.end();
        if (!stored || level == book.levels.end()) {
            addAfter = true;
        } else if (stored->PriceKey() == r.PriceKey()) {
            *stored = r;
            BookRecord sent = r;
            sent.size = book.LevelTotal(level->second);
            out.push_back(sent);
            return out;
        } else {
            addAfter = true;
            remove = true;
        }
    }
    if (remove && order != book.orders.end()) {
        BookRecord sent = r;
        sent.price = book.store[size_t(order->second)].price;
        const qint32 left = book.Remove(order);
        sent.action = left < 0 ? BookRecord::Delete : BookRecord::Change;
        sent.size = left < 0 ? 0 : left;
        out.push_back(sent);
    }
    if (addAfter) {
        r.action = BookRecord::Add;
        std::vector<int>& level = book.Store(r);
        BookRecord sent = r;
        sent.size = book.LevelTotal(level);
        if (level.size() > 1) sent.action = BookRecord::Change;
        out.push_back(sent);
    }
    return out;
}

void CBookState::Purge(const QByteArray& symbol, const QByteArray& exchange)
{
    // Every book whose keys begin with the prefix (IBM_NYB_, never IBM_NY_).
    const QByteArray prefix = Prefix(symbol, exchange);
    for (auto it = m_books.lower_bound(prefix); it != m_books.end() && it->first.startsWith(prefix);)
        it = m_books.erase(it);
}

void CBookState::Clear()
{
    m_books.clear();
}

int CBookState::OrderCount() const
{
    size_t n = 0;
    for (const auto& [prefix, book] : m_books)
        n += book->orders.size();
    return int(n);
}

int CBookState::LevelCount() const
{
    size_t n = 0;
    for (const auto& [prefix, book] : m_books)
        n += book->levels.size();
    return int(n);
}

bool CBookState::HasOrder(const QByteArray& symbol, const BookRecord& r) const
{
    const Book* book = Find(symbol, r.exchange);
    return book && book->orders.count(Book::OrderKey{r.side, r.orderId}) != 0;
}

qint32 CBookState::LevelSize(const QByteArray& symbol, const QByteArray& exchange, qint32 side, qint64 priceKey) const
{
    const Book* book = Find(symbol, exchange);
    if (!book) return 0;
    auto it = book->levels.find(Book::LevelKey{side, priceKey});
    return it == book->levels.end() ? 0 : book->LevelTotal(it->second);
}

qint32 SumBookRecordSizes(const std::vector<const BookRecord*>& list)
{
    qint64 sum = 0;
    for (const BookRecord* r : list)
        sum += r->size;
    return qint32(std::clamp<qint64>(sum, INT32_MIN, INT32_MAX));
}
