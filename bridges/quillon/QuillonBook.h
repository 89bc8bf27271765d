#pragma once
// The order book Quillon keeps per symbol and exchange from the service's order rows: an index of
// orders and the lists of orders at each price, both ordered maps so that one symbol and
// exchange's records are one key range (purged from the prefix's lower bound).
#include <QByteArray>
#include <map>
#include <memory>
#include <vector>

class CRecordView;

struct BookRecord {
    enum Action { Add = 1, Change = 2, Delete = 3 };
    QByteArray orderId;
    QByteArray makerId;
    double price = 0;
    qint32 side = 0; // 0 buy, other sell
    quint8 flag = 0;
    qint32 size = 0;
    qint32 time = 0;
    qint32 value1 = 0;
    qint32 action = 0;
    qint32 value2 = 0;
    QByteArray exchange;
    qint32 extra[3] = {0, 0, 0};

    // From a row of a depth message of that type (201, 202 or 205); the view holds one row.
    static BookRecord FromRow(int depthType, const CRecordView& row);
    // The price key of the level lists: (price + 1e-10) * 10000 cut to an integer.
    qint64 PriceKey() const;
};

class CBookState {
public:
    CBookState();
    ~CBookState();
    CBookState(const CBookState&) = delete;
    CBookState& operator=(const CBookState&) = delete;

    static QByteArray Prefix(const QByteArray& symbol, const QByteArray& exchange);
    static QByteArray OrderKey(const QByteArray& symbol, const BookRecord& r);
    static QByteArray LevelKey(const QByteArray& symbol, const QByteArray& exchange, qint32 side, qint64 priceKey);

    // One change of an order under that symbol; the book updates to send, in order.
    std::vector<BookRecord> Apply(const QByteArray& symbol, BookRecord record);
    // Enters a record of a full list (an add that sends nothing).
    void Enter(const QByteArray& symbol, const BookRecord& record);
    // Drops every record of the symbol and exchange.
    void Purge(const QByteArray& symbol, const QByteArray& exchange);
    void Clear();

    int OrderCount() const { return int(m_orders.size()); }
    int LevelCount() const { return int(m_levels.size()); }
    bool HasOrder(const QByteArray& key) const { return m_orders.count(key) != 0; }
    bool HasLevel(const QByteArray& key) const { return m_levels.count(key) != 0; }
    qint32 LevelSize(const QByteArray& key) const;

private:
    using Level = std::vector<std::unique_ptr<BookRecord>>;
    BookRecord& Store(const QByteArray& symbol, const BookRecord& record, Level** level);

    std::map<QByteArray, BookRecord*> m_orders; // the index; the level lists own the records
    std::map<QByteArray, Level> m_levels;
};

qint32 SumBookRecordSizes(const std::vector<std::unique_ptr<BookRecord>>& list);
