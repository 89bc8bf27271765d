#pragma once
// VendorT: Tessaro's outside market-data component, as a layer of our own. A root gives the
// connection (open, close, status events) and the factory of data objects: quote objects, order
// books and charts. Each object has sinks advised with cookies, typed values by field number and
// a user value; its requests go to a back end (the in-process fake of the tests, or the loopback
// back end that speaks to orvix-vendorsim), which delivers the service's answers back into the
// objects. Everything runs on the calling thread.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "bridges/common/TessaroWire.h"

namespace VendorT {

using Value = TessaroWire::Value;
using Fields = TessaroWire::Fields;
using Cookie = quint32;

class CQuote;
class COrderBook;
class CChart;
class CRoot;

class IConnectionSink {
public:
    virtual ~IConnectionSink() = default;
    virtual void OnError(qint32 status, const QString& text) = 0;
    virtual void OnInfo(qint32 status, const QString& text) = 0;
};

class IQuoteSink {
public:
    virtual ~IQuoteSink() = default;
    virtual void OnError(qint32 code, const QString& text, CQuote& quote) = 0;
    virtual void OnDataImage(CQuote& quote) = 0;
    virtual void OnDataUpdate(CQuote& quote) = 0;
};

class IBookSink {
public:
    virtual ~IBookSink() = default;
    virtual void OnError(qint32 code, const QString& text, COrderBook& book) = 0;
    virtual void OnDataImage(COrderBook& book) = 0;
    virtual void OnAddRow(COrderBook& book, int row) = 0;
    virtual void OnUpdateRow(COrderBook& book, int row) = 0;
    virtual void OnDeletedRow(COrderBook& book, int row) = 0;
    virtual void OnMoveRow(COrderBook& book, int from, int to) = 0;
};

class IChartSink {
public:
    virtual ~IChartSink() = default;
    virtual void OnError(qint32 code, const QString& text, CChart& chart) = 0;
    virtual void OnChartHistory(qint32 code, CChart& chart) = 0;
    virtual void OnChartUpdate(bool flag, CChart& chart) = 0;
};

// The sinks of one object, by cookie. An event reaches the sinks advised when it began.
template <class Sink> class CSinks {
public:
    Cookie Advise(Sink* sink)
    {
        const Cookie cookie = ++m_last;
        m_sinks.emplace_back(cookie, sink);
        return cookie;
    }
    bool Unadvise(Cookie cookie)
    {
        for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it)
            if (it->first == cookie) {
                m_sinks.erase(it);
                return true;
            }
        return false;
    }
    std::vector<Sink*> Current() const
    {
        std::vector<Sink*> out;
        for (const auto& s : m_sinks)
            out.push_back(s.second);
        return out;
    }
    bool Has(Sink* sink) const
    {
        for (const auto& s : m_sinks)
            if (s.second == sink) return true;
        return false;
    }
    size_t Count() const { return m_sinks.size(); }

private:
    std::vector<std::pair<Cookie, Sink*>> m_sinks;
    Cookie m_last = 0;
};

// Where the objects' requests go. Each returns the call's result as the service gives it.
class CBackend {
public:
    virtual ~CBackend() = default;
    virtual bool Open(const QString& host, int port, const QString& user, const QString& group,
                      const QByteArray& password) = 0;
    virtual void Close() = 0;
    virtual bool Monitor(CQuote& quote) = 0;
    virtual bool StopMonitor(CQuote& quote) = 0;
    virtual bool Monitor(COrderBook& book) = 0;
    virtual bool StopMonitor(COrderBook& book) = 0;
    virtual bool Snapshot(CChart& chart) = 0;
    virtual void Closed(qint32 id) = 0;

    void Bind(CRoot* root) { m_root = root; }

protected:
    CRoot* m_root = nullptr;
};

// The base of data objects.
class CDataObject {
public:
    virtual ~CDataObject() = default;
    CDataObject(const CDataObject&) = delete;
    CDataObject& operator=(const CDataObject&) = delete;

    qint32 Id() const { return m_id; }
    // Before the last reference goes; the object takes no more events.
    void Close();
    bool IsClosed() const { return m_closed; }
    void SetUserValue(const Value& v) { m_user = v; }
    const Value& UserValue() const { return m_user; }
    void SetSymbol(const QString& symbol) { m_symbol = symbol; }
    const QString& Symbol() const { return m_symbol; }

protected:
    CDataObject(CBackend& backend, qint32 id) : m_backend(backend), m_id(id) {}
    CBackend& m_backend;

private:
    qint32 m_id;
    bool m_closed = false;
    Value m_user;
    QString m_symbol;
};

class CQuote : public CDataObject {
public:
    CQuote(CBackend& backend, qint32 id) : CDataObject(backend, id) {}
    bool Monitor() { return m_backend.Monitor(*this); }
    bool StopMonitor() { return m_backend.StopMonitor(*this); }
    // The field's value, empty when the service has sent none.
    Value GetField(int field) const { return m_fields.value(field); }
    // The field as a date: the date value itself (0 for an empty field).
    Value GetFieldDate(int field) const;
    // The fields the last update changed, in the service's order.
    const QList<qint32>& ChangedFields() const { return m_changed; }
    Cookie Advise(IQuoteSink* sink) { return m_sinks.Advise(sink); }
    bool Unadvise(Cookie cookie) { return m_sinks.Unadvise(cookie); }
    size_t SinkCount() const { return m_sinks.Count(); }

    // The back end's deliveries.
    void DeliverImage(const Fields& fields);
    void DeliverUpdate(const Fields& fields);
    void DeliverError(qint32 code, const QString& text);

private:
    QHash<qint32, Value> m_fields;
    QList<qint32> m_changed;
    CSinks<IQuoteSink> m_sinks;
};

class COrderBook : public CDataObject {
public:
    using Row = QHash<qint32, Value>;
    COrderBook(CBackend& backend, qint32 id) : CDataObject(backend, id) {}
    bool Monitor() { return m_backend.Monitor(*this); }
    bool StopMonitor() { return m_backend.StopMonitor(*this); }
    int RowCount() const { return int(m_rows.size()); }
    void SetSetting(qint32 v) { m_setting = v; }
    qint32 Setting() const { return m_setting; }
    // Empty outside the rows.
    Value Cell(int row, int column) const;
    Cookie Advise(IBookSink* sink) { return m_sinks.Advise(sink); }
    bool Unadvise(Cookie cookie) { return m_sinks.Unadvise(cookie); }
    size_t SinkCount() const { return m_sinks.Count(); }

    void DeliverImage(const QList<Fields>& rows);
    // Applies a row event (add inserts at row, update replaces, delete removes, move takes the
    // row from row to second and gives it the cells) and tells the sinks. False for a row
    // outside the book.
    bool DeliverRow(qint32 event, int row, int second, const Fields& cells);
    void DeliverError(qint32 code, const QString& text);

private:
    QList<Row> m_rows;
    qint32 m_setting = -1;
    CSinks<IBookSink> m_sinks;
};

class CChart : public CDataObject {
public:
    CChart(CBackend& backend, qint32 id) : CDataObject(backend, id) {}
    void SetCount(qint32 count) { m_count = count; }
    qint32 Count() const { return m_count; }
    void SetInterval(qint32 minutes) { m_interval = minutes; }
    qint32 Interval() const { return m_interval; }
    bool Snapshot() { return m_backend.Snapshot(*this); }
    // One bar field's values, one per bar; empty when the history has no such field.
    QList<Value> FieldArray(int field) const { return m_arrays.value(field); }
    Cookie Advise(IChartSink* sink) { return m_sinks.Advise(sink); }
    bool Unadvise(Cookie cookie) { return m_sinks.Unadvise(cookie); }
    size_t SinkCount() const { return m_sinks.Count(); }

    void DeliverHistory(qint32 code, const QList<TessaroWire::Array>& arrays);
    void DeliverUpdate(bool flag);
    void DeliverError(qint32 code, const QString& text);

private:
    qint32 m_count = 0;
    qint32 m_interval = 0;
    QHash<qint32, QList<Value>> m_arrays;
    CSinks<IChartSink> m_sinks;
};

class CConnection {
public:
    explicit CConnection(CBackend& backend) : m_backend(backend) {}
    Cookie Advise(IConnectionSink* sink) { return m_sinks.Advise(sink); }
    bool Unadvise(Cookie cookie) { return m_sinks.Unadvise(cookie); }
    // The outcome comes as status events.
    bool Open(const QString& host, int port, const QString& user, const QString& group, const QByteArray& password)
    {
        return m_backend.Open(host, port, user, group, password);
    }
    void Close() { m_backend.Close(); }

    void DeliverInfo(qint32 status, const QString& text);
    void DeliverError(qint32 status, const QString& text);

private:
    CBackend& m_backend;
    CSinks<IConnectionSink> m_sinks;
};

// The factory's objects are counted references; the root finds a live one by its number.
class CRoot {
public:
    explicit CRoot(std::unique_ptr<CBackend> backend);
    ~CRoot();

    CConnection& Connection() { return m_connection; }
    CBackend& Backend() { return *m_backend; }
    // Null when the factory refuses (FailCreates).
    std::shared_ptr<CQuote> CreateQuote();
    std::shared_ptr<COrderBook> CreateOrderBook();
    std::shared_ptr<CChart> CreateChart();
    // The factory refuses every object from now on (a fault of the component).
    void FailCreates(bool fail) { m_failCreates = fail; }

    // A live object of that number, or null.
    std::shared_ptr<CQuote> Quote(qint32 id) const;
    std::shared_ptr<COrderBook> Book(qint32 id) const;
    std::shared_ptr<CChart> Chart(qint32 id) const;
    // Every live object's number, oldest first.
    std::vector<qint32> Live() const;

private:
    template <class T> std::shared_ptr<T> Find(qint32 id) const;
    template <class T> std::shared_ptr<T> Create();

    std::unique_ptr<CBackend> m_backend;
    CConnection m_connection;
    qint32 m_lastId = 0;
    bool m_failCreates = false;
    std::map<qint32, std::weak_ptr<CDataObject>> m_objects;
};

// The text of a date value as the service's calendar object writes it with a strftime format;
// "Invalid DateTime" for a value that is no date.
QString FormatDate(const Value& v, const char* format);
// A value changed to a date (empty as 0); false when it cannot be.
bool ToDate(const Value& v, double& date);

} // namespace VendorT
