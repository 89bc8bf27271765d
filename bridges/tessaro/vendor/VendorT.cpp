/*
 * Holds what the service delivered in quote, book and chart objects and passes each event to the
 * advised sinks. Deliveries that carry data change the object first, so a sink reads the new state
 * from it. The sink loops run over a copy of the list and check each sink again before calling it,
 * so a sink may unadvise itself or another during an event. CRoot numbers the objects and holds
 * them only weakly; whoever creates one must keep it alive.
 */
#include "bridges/tessaro/vendor/VendorT.h"

#include <QDateTime>
#include <ctime>

namespace VendorT {

void CDataObject::Close()
{
    if (m_closed) return;
    // Set before the back end is told, so a delivery during that call is already ignored, and a
    // second Close sends no second notice.
    m_closed = true;
    m_backend.Closed(m_id);
}

// The result is not always a date: a value that does not convert comes back with its own type, so
// a caller must check the type before using it as a date.
Value CQuote::GetFieldDate(int field) const
{
    const Value v = GetField(field);
    double date = 0;
    if (v.IsEmpty()) return Value::OfDate(0);
    if (v.type == Value::Date) return v;
    // Left as it is: the text of a value that is no date says so.
    return ToDate(v, date) ? Value::OfDate(date) : v;
}

void CQuote::DeliverImage(const Fields& fields)
{
    if (IsClosed()) return;
    // An image replaces everything: a field it does not carry becomes empty. ChangedFields is
    // empty after it, as that list describes updates only.
    m_fields.clear();
    m_changed.clear();
    for (const auto& [number, value] : fields)
        m_fields.insert(number, value);
    for (IQuoteSink* sink : m_sinks.Current())
        if (m_sinks.Has(sink)) sink->OnDataImage(*this);
}

void CQuote::DeliverUpdate(const Fields& fields)
{
    if (IsClosed()) return;
    // An update merges: fields it does not name keep their values. A number sent twice keeps the
    // last value but stands twice in m_changed.
    m_changed.clear();
    for (const auto& [number, value] : fields) {
        m_fields.insert(number, value);
        m_changed.append(number);
    }
    for (IQuoteSink* sink : m_sinks.Current())
        if (m_sinks.Has(sink)) sink->OnDataUpdate(*this);
}

void CQuote::DeliverError(qint32 code, const QString& text)
{
    if (IsClosed()) return;
    for (IQuoteSink* sink : m_sinks.Current())
        if (m_sinks.Has(sink)) sink->OnError(code, text, *this);
}

Value COrderBook::Cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size()) return {};
    // A column the row lacks gives a default value too, so a missing cell and a missing row look
    // alike to the caller.
    return m_rows[row].value(column);
}

namespace {
COrderBook::Row RowOf(const Fields& cells)
{
    COrderBook::Row row;
    for (const auto& [column, value] : cells)
        row.insert(column, value);
    return row;
}
} // namespace

void COrderBook::DeliverImage(const QList<Fields>& rows)
{
    if (IsClosed()) return;
    m_rows.clear();
    for (const Fields& cells : rows)
        m_rows.append(RowOf(cells));
    for (IBookSink* sink : m_sinks.Current())
        if (m_sinks.Has(sink)) sink->OnDataImage(*this);
}

bool COrderBook::DeliverRow(qint32 event, int row, int second, const Fields& cells)
{
    // A closed book reports success, so that a late row is not logged as an unreadable frame.
    if (IsClosed()) return true;
    const int n = int(m_rows.size());
    switch (event) {
    case TessaroWire::AddRow:
        // Adding may use the index just past the end, the other events may not: in a book of 3
        // rows, AddRow at 3 appends while UpdateRow at 3 is refused.
        if (row < 0 || row > n) return false;
        m_rows.insert(row, RowOf(cells));
        break;
    case TessaroWire::UpdateRow:
        if (row < 0 || row >= n) return false;
        // The whole row is replaced; columns the event leaves out are lost, unlike the fields of a
        // quote update.
        m_rows[row] = RowOf(cells);
        break;
    case TessaroWire::DeletedRow:
        if (row < 0 || row >= n) return false;
        m_rows.removeAt(row);
        break;
    case TessaroWire::MoveRow:
        if (row < 0 || row >= n || second < 0 || second >= n) return false;
        // The second index is the place after the move: rows A, B, C moved from 0 to 2 become B,
        // C, A, and cells, if sent, then replace A at 2.
        m_rows.move(row, second);
        if (!cells.isEmpty()) m_rows[second] = RowOf(cells);
        break;
    default: return false;
    }
    for (IBookSink* sink : m_sinks.Current()) {
        if (!m_sinks.Has(sink)) continue;
        switch (event) {
        case TessaroWire::AddRow: sink->OnAddRow(*this, row); break;
        case TessaroWire::UpdateRow: sink->OnUpdateRow(*this, row); break;
        // The row is already gone: reading this index in the sink gives the row that followed it,
        // or empty values at the end.
        case TessaroWire::DeletedRow: sink->OnDeletedRow(*this, row); break;
        // Only MoveRow comes here, since the first switch returned for unknown events.
        default: sink->OnMoveRow(*this, row, second); break;
        }
    }
    return true;
}

void COrderBook::DeliverError(qint32 code, const QString& text)
{
    if (IsClosed()) return;
    for (IBookSink* sink : m_sinks.Current())
        if (m_sinks.Has(sink)) sink->OnError(code, text, *this);
}

void CChart::DeliverHistory(qint32 code, const QList<TessaroWire::Array>& arrays)
{
    if (IsClosed()) return;
    // The code is not examined here: a history without arrays also empties the chart, and the
    // sinks receive the code with it.
    m_arrays.clear();
    for (const auto& [field, values] : arrays)
        m_arrays.insert(field, values);
    for (IChartSink* sink : m_sinks.Current())
        if (m_sinks.Has(sink)) sink->OnChartHistory(code, *this);
}

void CChart::DeliverUpdate(bool flag)
{
    if (IsClosed()) return;
    // The flag brings no bars; FieldArray still returns those of the last history.
    for (IChartSink* sink : m_sinks.Current())
        if (m_sinks.Has(sink)) sink->OnChartUpdate(flag, *this);
}

void CChart::DeliverError(qint32 code, const QString& text)
{
    if (IsClosed()) return;
    for (IChartSink* sink : m_sinks.Current())
        if (m_sinks.Has(sink)) sink->OnError(code, text, *this);
}

void CConnection::DeliverInfo(qint32 status, const QString& text)
{
    for (IConnectionSink* sink : m_sinks.Current())
        if (m_sinks.Has(sink)) sink->OnInfo(status, text);
}

void CConnection::DeliverError(qint32 status, const QString& text)
{
    for (IConnectionSink* sink : m_sinks.Current())
        if (m_sinks.Has(sink)) sink->OnError(status, text);
}

CRoot::CRoot(std::unique_ptr<CBackend> backend) : m_backend(std::move(backend)), m_connection(*m_backend)
{
    // From here the back end delivers into this root. The connection could take its reference
    // earlier because m_backend is declared, and so built, before it.
    m_backend->Bind(this);
}

CRoot::~CRoot()
{
    // The back end is destroyed after the root's other members, so it must lose its pointer to the
    // root first. The data objects keep a plain reference to the back end and must make no request
    // once the root is gone.
    m_backend->Bind(nullptr);
}

// Numbers rise from 1 and are not handed out again, so a late frame for a dead object does not
// reach a newer one. The map is swept when an insert brings it to 128, 192 and so on, not at 64.
template <class T> std::shared_ptr<T> CRoot::Create()
{
    if (m_failCreates) return nullptr;
    auto object = std::make_shared<T>(*m_backend, ++m_lastId);
    m_objects[object->Id()] = object;
    // Numbers of objects gone leave the map now and then.
    if (m_objects.size() > 64 && m_objects.size() % 64 == 0)
        std::erase_if(m_objects, [](const auto& entry) { return entry.second.expired(); });
    return object;
}

template <class T> std::shared_ptr<T> CRoot::Find(qint32 id) const
{
    const auto it = m_objects.find(id);
    if (it == m_objects.end()) return nullptr;
    // Null also for an object of another kind: Book(5) finds nothing when 5 is a quote. An object
    // that is closed but still referenced is found, and its own deliveries ignore the event.
    return std::dynamic_pointer_cast<T>(it->second.lock());
}

std::shared_ptr<CQuote> CRoot::CreateQuote()
{
    return Create<CQuote>();
}

std::shared_ptr<COrderBook> CRoot::CreateOrderBook()
{
    return Create<COrderBook>();
}

std::shared_ptr<CChart> CRoot::CreateChart()
{
    return Create<CChart>();
}

std::shared_ptr<CQuote> CRoot::Quote(qint32 id) const
{
    return Find<CQuote>(id);
}

std::shared_ptr<COrderBook> CRoot::Book(qint32 id) const
{
    return Find<COrderBook>(id);
}

std::shared_ptr<CChart> CRoot::Chart(qint32 id) const
{
    return Find<CChart>(id);
}

std::vector<qint32> CRoot::Live() const
{
    std::vector<qint32> out;
    // The map is ordered by number, which gives the oldest first; closed objects are left out even
    // while someone holds them.
    for (const auto& [id, object] : m_objects)
        if (auto live = object.lock(); live && !live->IsClosed()) out.push_back(id);
    return out;
}

bool ToDate(const Value& v, double& date)
{
    switch (v.type) {
    case Value::Empty: date = 0; return true;
    case Value::Date:
    case Value::Double: date = v.d; break;
    case Value::Int:
    case Value::Bool: date = v.i; break;
    case Value::Text: {
        QDateTime t = QDateTime::fromString(v.s.trimmed(), Qt::ISODate);
        // A day without a time, such as 2024-03-05, counts as midnight.
        if (!t.isValid()) t = QDateTime(QDate::fromString(v.s.trimmed(), Qt::ISODate), QTime(0, 0));
        if (!t.isValid()) return false;
        date = TessaroWire::ToDate(t);
        break;
    }
    }
    QDateTime check;
    // Converting back serves only as a range test. When it fails, date has already been written,
    // so the caller must go by the result.
    return TessaroWire::FromDate(date, check);
}

QString FormatDate(const Value& v, const char* format)
{
    double date = 0;
    QDateTime t;
    if (!ToDate(v, date) || !TessaroWire::FromDate(date, t)) return QStringLiteral("Invalid DateTime");
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0: 5 March 2024 gives 124, 2 and 5. The
    // weekday and the day of the year are not filled in, so formats must not use them.
    tm.tm_year = t.date().year() - 1900;
    tm.tm_mon = t.date().month() - 1;
    tm.tm_mday = t.date().day();
    tm.tm_hour = t.time().hour();
    tm.tm_min = t.time().minute();
    tm.tm_sec = t.time().second();
    char buffer[64];
    // strftime returns 0 when the text and its terminator do not fit in 64 bytes; the result is
    // then an empty string.
    const size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
    return QString::fromLatin1(buffer, qsizetype(n));
}

} // namespace VendorT
