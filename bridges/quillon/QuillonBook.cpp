/*
 * Keeps order books in memory from the service's order rows and works out which price level
 * updates follow from a change to one order. A row becomes a BookRecord, Apply or the Enter
 * methods find or create the Book for its symbol and exchange, and Store and Remove there do the
 * work. In a Book, store holds the records, while index and levels hold places in store, so the
 * three must change together. Apply returns updates that carry the total of a level rather than
 * the size of one order; Enter and EnterAll change the same books and return nothing.
 */
#include "bridges/quillon/QuillonBook.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "bridges/quillon/QuillonRecords.h"

// Each depth type has its own layout, so the same field sits at different offsets: price is at 40
// in a 201 row, 32 in a 205 and 0 in a 202. Of the three, just 201 fills orderId and exchange, and
// just 205 fills makerId; what a type lacks keeps its default. An unknown type gives a default
// record, with action 0. The row must be long enough for the last offset read, for example 104 in
// a 201 row.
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

// The small addend lifts a price whose binary form lies just under its decimal value, since the
// cast cuts and does not round: 10.05 gives 100500, not 100499. Prices that differ only after the
// fourth decimal share a key, so 10.05001 and 10.05 are one level.
qint64 BookRecord::PriceKey() const
{
    const double k = (price + 1e-10) * 10000;
    // Converting a NaN, an infinity or a value outside the 64-bit range to an integer is undefined
    // in C++, so such prices get key 0.
    return std::isfinite(k) && std::fabs(k) < 9e18 ? qint64(k) : 0;
}

// The orders of one symbol and exchange: the records in a store (freed places reused), an index of
// them by side and order id (open addressing, linear probing: no block per order), and the lists of
// the orders at each price.
struct CBookState::Book {
    struct LevelKey {
        qint32 side;
        qint64 price;
        bool operator==(const LevelKey& o) const { return side == o.side && price == o.price; }
    };
    struct LevelHash {
        size_t operator()(const LevelKey& k) const { return qHash(k.price, size_t(k.side)); }
    };
    std::vector<BookRecord> store;
    // Places in store that Remove has emptied. Store takes the last one first, and places held by
    // index and levels stay valid because store is never compacted.
    std::vector<int> freeStore;
    std::vector<int> index; // a store place + 1, 0 for an empty cell; the size a power of two
    size_t orderCount = 0;
    // Places in store by side and price key. A level with no orders is erased, so an entry found
    // here has at least one order.
    std::unordered_map<LevelKey, std::vector<int>, LevelHash> levels;

    static size_t Hash(qint32 side, const BookText& id) { return qHash(id.View(), size_t(side)); }
    // Works as a remainder because the size is a power of two: 16 cells give mask 15. It needs a
    // non-empty index.
    size_t Mask() const { return index.size() - 1; }
    // The index cell of the order, or of the empty cell where it would go.
    size_t Cell(qint32 side, const BookText& id) const
    {
        size_t c = Hash(side, id) & Mask();
        while (index[c] != 0) {
            const BookRecord& r = store[size_t(index[c] - 1)];
            if (r.side == side && r.orderId == id) break;
            c = (c + 1) & Mask();
        }
        return c;
    }
    // The store place of the order, -1 when it is not listed.
    int Find(qint32 side, const BookText& id) const
    {
        if (index.empty()) return -1;
        const int v = index[Cell(side, id)];
        return v - 1;
    }
    // Grows the index and never shrinks it. Eight orders fit in 16 cells; the ninth asks for 18
    // and gets 32. The mask changes with the size, so each entry must be placed anew, its hash
    // taken from the record in store.
    void Reserve(size_t orders)
    {
        size_t want = 16;
        while (want < orders * 2)
            want <<= 1;
        if (want <= index.size()) return;
        std::vector<int> old = std::move(index);
        index.assign(want, 0);
        for (int v : old)
            if (v != 0) {
                const BookRecord& r = store[size_t(v - 1)];
                index[Cell(r.side, r.orderId)] = v;
            }
    }
    // A cell simply emptied would cut the probe runs that pass over it, and Cell would then miss
    // orders behind the gap. An entry at n moves into the hole c when its home is not after c,
    // counted round the table. With c = 3 and n = 5, an entry with home 2 moves (3 >= 2) and one
    // with home 5 stays (0 < 2). The hole then moves on to n.
    void Unindex(size_t c)
    {
        // Backward-shift deletion keeps every probe run whole.
        index[c] = 0;
        for (size_t n = (c + 1) & Mask(); index[n] != 0; n = (n + 1) & Mask()) {
            const BookRecord& r = store[size_t(index[n] - 1)];
            const size_t home = Hash(r.side, r.orderId) & Mask();
            if (((n - home) & Mask()) >= ((n - c) & Mask())) {
                index[c] = index[n];
                index[n] = 0;
                c = n;
            }
        }
    }

    qint32 LevelTotal(const std::vector<int>& list) const
    {
        qint64 sum = 0;
        for (int i : list)
            sum += store[size_t(i)].size;
        // Summed in 64 bits and held to the 32-bit range: two orders of 2000000000 give
        // 2147483647, not a negative number.
        return qint32(std::clamp<qint64>(sum, INT32_MIN, INT32_MAX));
    }
    // Stores the record (an order listed again replaces the stored one); its level's list.
    std::vector<int>& Store(const BookRecord& r)
    {
        const int old = Find(r.side, r.orderId);
        // The old record goes first, from the level of its own price, which may differ from the
        // new one. Its place is then the last in freeStore and is reused at once.
        if (old >= 0) Remove(old);
        // Room must be made before Cell is asked for the new order's place, since growing moves
        // the cells.
        Reserve(orderCount + 1);
        int slot;
        if (!freeStore.empty()) {
            slot = freeStore.back();
            freeStore.pop_back();
            store[size_t(slot)] = r;
        } else {
            slot = int(store.size());
            store.push_back(r);
        }
        index[Cell(r.side, r.orderId)] = slot + 1;
        ++orderCount;
        std::vector<int>& level = levels[LevelKey{r.side, r.PriceKey()}];
        level.push_back(slot);
        return level;
    }
    // Removes the order at that store place; the remaining total of its level, -1 when the level
    // went with it.
    qint32 Remove(int slot)
    {
        // A reference into store, so the record may be cleared only after its level and its index
        // cell have been found through it.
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
        Unindex(Cell(stored.side, stored.orderId));
        --orderCount;
        store[size_t(slot)] = BookRecord();
        freeStore.push_back(slot);
        return left;
    }
};

// Defined here, where Book is complete: the unique_ptr members of the map need the full type to
// delete a book.
CBookState::CBookState() = default;
CBookState::~CBookState() = default;

QByteArray CBookState::Prefix(const QByteArray& symbol, const QByteArray& exchange)
{
    return symbol + '_' + exchange + '_';
}

// Looks up without creating, so that queries such as HasOrder and LevelSize leave m_books as it
// was; Get is the one that creates.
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
    // A negative count is taken as 0. The count is added to what the book already holds, so a full
    // list can be entered without store or index growing on the way.
    book.store.reserve(book.store.size() + size_t(qMax(records, 0)));
    book.Reserve(book.orderCount + size_t(qMax(records, 0)));
}

void CBookState::Enter(const QByteArray& symbol, const BookRecord& record)
{
    Get(symbol, record.exchange).Store(record);
}

void CBookState::EnterAll(const QByteArray& symbol, const std::vector<BookRecord>& records)
{
    Book* book = nullptr;
    const BookText* exchange = nullptr;
    for (const BookRecord& r : records) {
        // The exchange is compared with that of the previous record, so Prefix is built once per
        // run. The kept pointer survives new books, since the map holds each Book in its own
        // block.
        if (!book || !(r.exchange == *exchange)) {
            book = &Get(symbol, r.exchange);
            exchange = &r.exchange;
        }
        book->Store(r);
    }
}

// An add stores the order, and a change at the same price key overwrites it in place. A change to
// another price is a removal plus an add, and a change of an unknown order is an add. Any other
// action removes, and gives no update if the order is unknown. Example: 10.00 holds orders of 100
// and 200, and the first moves to the empty price 10.05. The result is Change 10.00 with size 200,
// then Add 10.05 with size 100.
std::vector<BookRecord> CBookState::Apply(const QByteArray& symbol, BookRecord r)
{
    std::vector<BookRecord> out;
    Book& book = Get(symbol, r.exchange);
    bool addAfter = r.action == BookRecord::Add;
    bool remove = r.action != BookRecord::Add && r.action != BookRecord::Change;
    const int order = book.Find(r.side, r.orderId);
    if (r.action == BookRecord::Change) {
        BookRecord* stored = order < 0 ? nullptr : &book.store[size_t(order)];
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
    if (remove && order >= 0) {
        BookRecord sent = r;
        // The update concerns the level the order leaves, while r may already carry the new price.
        // The old one must be read before Remove clears the record.
        sent.price = book.store[size_t(order)].price;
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
        // With other orders already at this price the level exists for the receiver, so the update
        // is a change of its total.
        if (level.size() > 1) sent.action = BookRecord::Change;
        out.push_back(sent);
    }
    return out;
}

void CBookState::Purge(const QByteArray& symbol, const QByteArray& exchange)
{
    // Every book whose keys begin with the prefix (IBM_NYB_, never IBM_NY_).
    const QByteArray prefix = Prefix(symbol, exchange);
    // Keys with the same beginning are neighbours in the ordered map, so the walk stops at the
    // first key that does not match. erase returns the next iterator, as the erased one is no
    // longer valid.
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
        n += book->orderCount;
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
    return book && book->Find(r.side, r.orderId) >= 0;
}

qint32 CBookState::LevelSize(const QByteArray& symbol, const QByteArray& exchange, qint32 side, qint64 priceKey) const
{
    const Book* book = Find(symbol, exchange);
    if (!book) return 0;
    auto it = book->levels.find(Book::LevelKey{side, priceKey});
    return it == book->levels.end() ? 0 : book->LevelTotal(it->second);
}

// The list must hold no null pointers. The total is clamped in the same way as a Book's level
// total.
qint32 SumBookRecordSizes(const std::vector<const BookRecord*>& list)
{
    qint64 sum = 0;
    for (const BookRecord* r : list)
        sum += r->size;
    return qint32(std::clamp<qint64>(sum, INT32_MIN, INT32_MAX));
}
