#pragma once
// The order book Quillon keeps per symbol and exchange from the service's order rows: an index of
// orders and the lists of orders at each price, both ordered maps so that one symbol and
// exchange's records are one key range (purged from the prefix's lower bound).
#include <QByteArray>
#include <QByteArrayView>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

class CRecordView;

// A text of at most 31 bytes kept in place (the rows' 32-byte fields), so that a record owns no
// block of its own and a book of many records goes at once.
class BookText {
public:
    BookText() = default;
    BookText(const QByteArray& b) { Assign(b.constData(), b.size()); }
    BookText(const char* s) { Assign(s, qsizetype(std::strlen(s))); }
    operator QByteArray() const { return QByteArray(m_s, m_n); }
    QByteArrayView View() const { return QByteArrayView(m_s, m_n); }
    bool isEmpty() const { return m_n == 0; }
    int toInt(bool* ok) const { return QByteArray::fromRawData(m_s, m_n).toInt(ok); }
    bool operator==(const BookText& o) const { return m_n == o.m_n && std::memcmp(m_s, o.m_s, m_n) == 0; }

private:
    void Assign(const char* s, qsizetype n)
    {
        m_n = quint8(qBound<qsizetype>(0, n, qsizetype(sizeof m_s)));
        std::memcpy(m_s, s, m_n);
    }
    char m_s[31] = {};
    quint8 m_n = 0;
};

struct BookRecord {
    enum Action { Add = 1, Change = 2, Delete = 3 };
    BookText orderId;
    BookText makerId;
    double price = 0;
    qint32 side = 0; // 0 buy, other sell
    quint8 flag = 0;
    qint32 size = 0;
    qint32 time = 0;
    qint32 value1 = 0;
    qint32 action = 0;
    qint32 value2 = 0;
    BookText exchange;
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

    // The key texts of the service's tables: "%s_%s_" of a symbol and exchange begins the keys of
    // its orders ("%s_%s_%d_%s" with side and order id) and of its levels ("%s_%s_%d_%d" with side
    // and price key).
    static QByteArray Prefix(const QByteArray& symbol, const QByteArray& exchange);

    // One change of an order under that symbol; the book updates to send, in order.
    std::vector<BookRecord> Apply(const QByteArray& symbol, BookRecord record);
    // Enters a record of a full list (an add that sends nothing).
    void Enter(const QByteArray& symbol, const BookRecord& record);
    // The records of a full list, in order (their books found once per run of one exchange).
    void EnterAll(const QByteArray& symbol, const std::vector<BookRecord>& records);
    // Room for that many more records of one symbol and exchange (a full list's rows).
    void Reserve(const QByteArray& symbol, const QByteArray& exchange, int records);
    // Drops every record of the symbol and exchange: the books are an ordered map by prefix, so
    // this is the one entry found from the prefix's lower bound.
    void Purge(const QByteArray& symbol, const QByteArray& exchange);
    void Clear();

    int OrderCount() const;
    int LevelCount() const;
    bool HasOrder(const QByteArray& symbol, const BookRecord& r) const;
    // The summed size of the orders at a level; 0 when there is no such level.
    qint32 LevelSize(const QByteArray& symbol, const QByteArray& exchange, qint32 side, qint64 priceKey) const;

private:
    struct Book;
    Book* Find(const QByteArray& symbol, const QByteArray& exchange) const;
    Book& Get(const QByteArray& symbol, const QByteArray& exchange);

    // One book per symbol and exchange, by the prefix of their keys.
    std::map<QByteArray, std::unique_ptr<Book>> m_books;
};

// The sum of the sizes of a level's records (0 for none).
qint32 SumBookRecordSizes(const std::vector<const BookRecord*>& list);
