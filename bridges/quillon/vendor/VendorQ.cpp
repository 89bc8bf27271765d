/*
 * Keeps the state of a message-driven data library: connections by handle, each with its event
 * queue, and record tables read through a cursor. Requests pack their arguments into a Call and
 * pass through ForwardChecked to Forward, which CVendorQFake answers by recording them. In the
 * other direction QueueEvent stores an event and posts a window message, and GetMessage hands the
 * event out. Start has to succeed before a connection can be opened, and the other requests need
 * the handle that opening gives. LoadTable reads the same byte layout that the Append functions
 * write.
 */
#include "bridges/quillon/vendor/VendorQ.h"

#include <cmath>
#include <cstring>

using namespace VendorQ;

namespace {
// Writes the lowest byte first, whatever the machine's own order: 0x1234 in two bytes gives 34 12.
void PutLE(QByteArray& out, quint64 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}
quint32 GetLE32(const unsigned char* p)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more doesn't run into the
    // sign bit of an int.
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
} // namespace

// The layout is two bytes of id, one of kind, four of length, then the bytes themselves. LoadTable
// reads these offsets by hand, so both must change together.
void VendorQ::AppendField(QByteArray& out, int id, FieldKind kind, const QByteArray& bytes)
{
    PutLE(out, quint16(id), 2);
    out.append(char(kind));
    PutLE(out, quint32(bytes.size()), 4);
    out.append(bytes);
}

void VendorQ::AppendByteField(QByteArray& out, int id, quint8 value)
{
    AppendField(out, id, KindByte, QByteArray(1, char(value)));
}

void VendorQ::AppendIntField(QByteArray& out, int id, qint32 value, FieldKind kind)
{
    QByteArray b;
    PutLE(b, quint32(value), 4);
    AppendField(out, id, kind, b);
}

void VendorQ::AppendDoubleField(QByteArray& out, int id, double value)
{
    // Unlike the integers, a double is stored in the machine's own byte order, and DoubleValue
    // copies it back the same way.
    QByteArray b(8, 0);
    std::memcpy(b.data(), &value, 8);
    AppendField(out, id, KindDouble, b);
}

void VendorQ::AppendTextField(QByteArray& out, int id, const QByteArray& text)
{
    AppendField(out, id, KindText, text);
}

// Every text is closed by a zero: "A" and "BC" give five bytes. An empty text in the middle would
// look like the end of the list to whoever reads TextList's result.
void VendorQ::AppendTextListField(QByteArray& out, int id, const QList<QByteArray>& texts)
{
    QByteArray b;
    for (const QByteArray& t : texts) {
        b.append(t);
        b.append('\0');
    }
    AppendField(out, id, KindTextList, b);
}

CVendorQ::CVendorQ() = default;
CVendorQ::~CVendorQ() = default;

int CVendorQ::Start(int requiredBuild, unsigned char* appRecord, unsigned char* infoRecord)
{
    if (!appRecord || !infoRecord) return ErrBadArgument;
    // The application name is a zero-ended text in the first 10 bytes; it may begin with a backquote.
    if (std::memchr(appRecord, 0, 10) == nullptr) return ErrBadArgument;
    (void)requiredBuild;
    // The build goes out low byte first: 300 is stored as 44, then 1.
    infoRecord[InfoBuildOffset] = quint8(m_libraryBuild & 0xff);
    infoRecord[InfoBuildOffset + 1] = quint8((m_libraryBuild >> 8) & 0xff);
    m_started = true;
    return Ok;
}

// Closed runs inside the loop, so it must not open or close connections itself. Events still
// queued are dropped. The handle counter isn't reset, so old handles don't come back to life after
// a new Start.
int CVendorQ::Shutdown()
{
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it)
        Closed(it->service);
    m_connections.clear();
    m_tables.clear();
    m_started = false;
    return Ok;
}

int CVendorQ::DbcOpenConnection(const QByteArray& hostPattern, const QByteArray& user, const QByteArray& password,
                                int service, qint32* handle, int reserved, HWND frame, UINT notifyMsg, quint32 flags)
{
    (void)reserved;
    if (!handle) return ErrBadArgument;
    if (!m_started) return ErrNotStarted;
    // The handle is 0 because none exists yet; ForwardChecked lets this call through by its name.
    Call call{"DbcOpenConnection", 0, hostPattern, {service, qint64(flags)}, user};
    // The password goes to the back end only; it is never part of a recorded call.
    TakePassword(password);
    const int r = ForwardChecked(call);
    // A refused call leaves no connection behind and *handle untouched.
    if (r != Ok) return r;
    const qint32 h = ++m_nextHandle;
    Connection c;
    c.service = service;
    c.frame = frame;
    c.notifyMsg = notifyMsg;
    m_connections.insert(h, std::move(c));
    *handle = h;
    // Runs last, when the connection can already be found and can take events.
    Opened(service);
    return Ok;
}

int CVendorQ::DbcCloseConnection(qint32 handle)
{
    auto it = m_connections.find(handle);
    if (it == m_connections.end()) return ErrBadHandle;
    // Copied first, as erase ends the iterator. Unlike in Shutdown, the connection is already gone
    // when Closed runs.
    const int service = it->service;
    m_connections.erase(it);
    Closed(service);
    return Ok;
}

// The pointer leads into m_connections, so use it before any connection is opened or closed.
CVendorQ::Connection* CVendorQ::Find(qint32 handle)
{
    auto it = m_connections.find(handle);
    return it == m_connections.end() ? nullptr : &*it;
}

// *dataSize is the room in data on entry and the event's size on return. Call this until it
// answers ErrQueueEmpty: only that lets QueueEvent post the next window message, so a reader who
// stops early isn't told of later events.
int CVendorQ::GetMessage(qint32 handle, int* type, int* status, char* symbol, int symbolSize, unsigned char* data,
                         int* dataSize)
{
    Connection* c = Find(handle);
    if (!c) return ErrBadHandle;
    if (!type || !status || !symbol || symbolSize <= 0 || !dataSize || *dataSize < 0) return ErrBadArgument;
    if (c->queue.empty()) {
        c->notified = false;
        return ErrQueueEmpty;
    }
    const Event& e = c->queue.front();
    // The event stays queued and only its size is reported, so the caller can come back with a
    // larger buffer. A null data pointer takes this path too, even for an event without data.
    if (e.data.size() > *dataSize || !data) {
        *dataSize = int(e.data.size());
        return ErrBufferTooSmall;
    }
    *type = e.type;
    *status = e.status;
    // A symbol that is too long is cut to leave room for the closing zero.
    const int n = int(qMin<qsizetype>(e.symbol.size(), symbolSize - 1));
    std::memcpy(symbol, e.symbol.constData(), size_t(n));
    symbol[n] = 0;
    if (!e.data.isEmpty()) std::memcpy(data, e.data.constData(), size_t(e.data.size()));
    *dataSize = int(e.data.size());
    // Must stay after the copies, because e refers to the front element.
    c->queue.pop_front();
    return Ok;
}

int CVendorQ::DbcGetMessageEx(qint32 handle, int* type, int* status, char* symbol, int symbolSize, unsigned char* data,
                              int* dataSize)
{
    return GetMessage(handle, type, status, symbol, symbolSize, data, dataSize);
}

int CVendorQ::DbcGetMessageExTick(qint32 handle, int* type, int* status, char* symbol, int symbolSize,
                                  unsigned char* data, int* dataSize, int extra)
{
    (void)extra;
    return GetMessage(handle, type, status, symbol, symbolSize, data, dataSize);
}

// Each request passes through here. For an unknown handle, the result of Forward is dropped in
// favour of ErrBadHandle.
int CVendorQ::ForwardChecked(Call call)
{
    if (call.name != "DbcOpenConnection" && !Find(call.handle)) {
        // Passed on all the same, so the back end sees it; the bad handle is the answer.
        Forward(call);
        return ErrBadHandle;
    }
    return Forward(call);
}

// This and the requests below only pack arguments. Whoever reads a Call finds the numbers by
// position, so their order in the braces is part of the contract.
int CVendorQ::DbcAddDMSymbol(qint32 handle, const QByteArray& symbol, int mode)
{
    return ForwardChecked({"DbcAddDMSymbol", handle, symbol, {mode}, {}});
}

int CVendorQ::DbcDeleteDMSymbol(qint32 handle, const QByteArray& symbol)
{
    return ForwardChecked({"DbcDeleteDMSymbol", handle, symbol, {}, {}});
}

int CVendorQ::SubscribeDepthSymbol(qint32 handle, const QByteArray& symbol, qint64 depthKey, int exchange, int bookType,
                                   int a, int b)
{
    return ForwardChecked({"SubscribeDepthSymbol", handle, symbol, {depthKey, exchange, bookType, a, b}, {}});
}

int CVendorQ::UnsubscribeDepthSymbol(qint32 handle, const QByteArray& symbol, qint64 depthKey)
{
    return ForwardChecked({"UnsubscribeDepthSymbol", handle, symbol, {depthKey}, {}});
}

// The request number's place differs between calls: third here, fourth for bars and last for
// historical bars.
int CVendorQ::DbcRequestTicDataMx(qint32 handle, const QByteArray& symbol, qint64 startTime, qint64 endTime,
                                  const QByteArray& text, int rqstNumber, int a, int b)
{
    return ForwardChecked({"DbcRequestTicDataMx", handle, symbol, {startTime, endTime, rqstNumber, a, b}, text});
}

int CVendorQ::DbcRequestBarDataMx(qint32 handle, const QByteArray& symbol, qint64 startTime, qint64 endTime,
                                  int interval, const QByteArray& text, int rqstNumber, int a, int b)
{
    return ForwardChecked(
        {"DbcRequestBarDataMx", handle, symbol, {startTime, endTime, interval, rqstNumber, a, b}, text});
}

int CVendorQ::DbcRequestHistBarData(qint32 handle, const QByteArray& symbol, int barCount, int endDate, int period,
                                    int a, int b, const QByteArray& text, int rqstNumber)
{
    return ForwardChecked(
        {"DbcRequestHistBarData", handle, symbol, {barCount, endDate, period, a, b, rqstNumber}, text});
}

int CVendorQ::DbcRequestHeadlines(qint32 handle, int mode, const unsigned char* keyBuffer, const unsigned char* buffer,
                                  int rqstNumber)
{
    if (!keyBuffer || !buffer) return ErrBadArgument;
    const char* key = reinterpret_cast<const char*>(keyBuffer);
    // The key ends at its first zero or after 432 bytes, so a full key needs no zero.
    const QByteArray keyText(key, int(strnlen(key, 432)));
    // The count sits in bytes 16 to 19, so buffer must hold at least 20 bytes.
    const qint32 count = qint32(GetLE32(buffer + 16));
    return ForwardChecked({"DbcRequestHeadlines", handle, keyText, {mode, count, rqstNumber}, {}});
}

int CVendorQ::DbcRequestStory(qint32 handle, qint32 source, qint64 story, int a, int rqstNumber)
{
    return ForwardChecked({"DbcRequestStory", handle, {}, {source, story, a, rqstNumber}, {}});
}

// format is the number of decimal places: 12345 with format 2 gives 123.45. Above 9 the price is
// still written, unscaled, along with the error, and the index stays inside the table.
int CVendorQ::DbcPriceToDouble(qint32 price, quint8 format, double* out) const
{
    static constexpr double scale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (!out) return ErrBadArgument;
    *out = double(price) / scale[format <= 9 ? format : 0];
    return format <= 9 ? Ok : ErrBadArgument;
}

// The event goes to the first connection of that service. With none open it is dropped and the
// answer is false.
bool CVendorQ::QueueEvent(int service, Event event)
{
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        if (it->service != service) continue;
        it->queue.push_back(std::move(event));
        // One message stands for the whole backlog: three events queued before the frame reads
        // cause a single post. It carries the handle, which tells the frame what to read.
        if (!it->notified) {
            it->notified = true;
            PostMessage(it->frame, it->notifyMsg, WPARAM(it.key()), 0);
        }
        return true;
    }
    return false;
}

int CVendorQ::QueuedEvents(int service) const
{
    for (const Connection& c : m_connections)
        if (c.service == service) return int(c.queue.size());
    return 0;
}

bool CVendorQ::IsOpen(int service) const
{
    // Relies on 0 never being given out as a handle, since HandleOf uses it for "none".
    return HandleOf(service) != 0;
}

qint32 CVendorQ::HandleOf(int service) const
{
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it)
        if (it->service == service) return it.key();
    return 0;
}

// ---------------------------------------------------------------- record tables

int CVendorQ::CreateTable(qint32* table)
{
    if (!table) return ErrBadArgument;
    *table = ++m_nextTable;
    // Numbers only count up, so a freed table's number isn't handed out again.
    m_tables.insert(*table, Table{});
    return Ok;
}

// Fields are gathered in a local list and moved in at the end, so a malformed record leaves the
// table's earlier fields and cursor as they were. A size of 0 with a valid pointer gives an empty
// table.
int CVendorQ::LoadTable(qint32 table, const unsigned char* data, int size)
{
    auto it = m_tables.find(table);
    if (it == m_tables.end()) return ErrNoTable;
    if (!data || size < 0) return ErrBadArgument;
    std::vector<Field> fields;
    int pos = 0;
    while (pos < size) {
        // Every field's header and bytes are checked against what is left.
        if (size - pos < FieldHeaderSize) return ErrBadArgument;
        const int id = data[pos] | data[pos + 1] << 8;
        const quint8 kind = data[pos + 2];
        const quint32 len = GetLE32(data + pos + 3);
        pos += FieldHeaderSize;
        // Compared unsigned: a length of 0xFFFFFFFF would be -1 as an int and slip under the
        // limit. Past this test, len fits an int.
        if (len > quint32(size - pos) || kind < KindByte || kind > KindBytes) return ErrBadArgument;
        if (int(fields.size()) >= MaxTableFields) return ErrBadArgument;
        fields.push_back({id, kind, QByteArray(reinterpret_cast<const char*>(data + pos), int(len))});
        pos += int(len);
    }
    it->fields = std::move(fields);
    // Stands before the first field, so a reader may begin with either FirstField or NextField.
    it->cursor = -1;
    return Ok;
}

int CVendorQ::FirstField(qint32 table)
{
    auto it = m_tables.find(table);
    if (it == m_tables.end()) return ErrNoTable;
    it->cursor = 0;
    return it->fields.empty() ? ErrEndOfTable : Ok;
}

int CVendorQ::NextField(qint32 table)
{
    auto it = m_tables.find(table);
    if (it == m_tables.end()) return ErrNoTable;
    // Stops one past the last field, so further calls keep answering ErrEndOfTable.
    if (it->cursor < int(it->fields.size())) ++it->cursor;
    return it->cursor < int(it->fields.size()) ? Ok : ErrEndOfTable;
}

// Shared by all the value readers. Kind 0 accepts any field, and *error is set on every path. The
// returned pointer holds until the table is loaded again or freed.
const CVendorQ::Field* CVendorQ::Current(qint32 table, quint8 kind, int* error)
{
    auto it = m_tables.find(table);
    if (it == m_tables.end()) {
        *error = ErrNoTable;
        return nullptr;
    }
    if (it->cursor < 0 || it->cursor >= int(it->fields.size())) {
        *error = ErrEndOfTable;
        return nullptr;
    }
    const Field& f = it->fields[size_t(it->cursor)];
    if (kind != 0 && f.kind != kind && !(kind == KindInt && f.kind == KindTime)) {
        *error = ErrWrongKind;
        return nullptr;
    }
    *error = Ok;
    return &f;
}

int CVendorQ::FieldId(qint32 table, int* id)
{
    int e;
    const Field* f = Current(table, 0, &e);
    if (!f) return e;
    if (id) *id = f->id;
    return Ok;
}

int CVendorQ::ByteValue(qint32 table, quint8* value)
{
    int e;
    const Field* f = Current(table, 0, &e);
    if (!f) return e;
    // The kind isn't checked, only the length: any field with at least one byte yields its first.
    if (f->bytes.isEmpty()) return ErrWrongKind;
    if (value) *value = quint8(f->bytes[0]);
    return Ok;
}

int CVendorQ::TimeValue(qint32 table, qint32* value)
{
    int e;
    const Field* f = Current(table, 0, &e);
    if (!f) return e;
    if (f->bytes.size() < 4) return ErrWrongKind;
    if (value) *value = qint32(GetLE32(reinterpret_cast<const unsigned char*>(f->bytes.constData())));
    return Ok;
}

int CVendorQ::IntValue(qint32 table, qint32* value)
{
    int e;
    const Field* f = Current(table, 0, &e);
    if (!f) return e;
    if (!value) return ErrBadArgument;
    const auto* b = reinterpret_cast<const unsigned char*>(f->bytes.constData());
    // The field's length decides the width. Two bytes are signed and one is not: FF FF gives -1, a
    // single FF gives 255.
    if (f->bytes.size() >= 4)
        *value = qint32(GetLE32(b));
    else if (f->bytes.size() >= 2)
        *value = qint16(b[0] | b[1] << 8);
    else if (f->bytes.size() == 1)
        *value = b[0];
    else
        return ErrWrongKind;
    return Ok;
}

int CVendorQ::DoubleValue(qint32 table, double* value)
{
    int e;
    // Here the kind must match, as eight bytes of another kind would give a meaningless number.
    const Field* f = Current(table, KindDouble, &e);
    if (!f) return e;
    if (f->bytes.size() < 8) return ErrWrongKind;
    if (value) std::memcpy(value, f->bytes.constData(), 8);
    return Ok;
}

int CVendorQ::TextValue(qint32 table, char* buffer, int size, int* len)
{
    int e;
    const Field* f = Current(table, 0, &e);
    if (!f) return e;
    if (!buffer || size <= 0) return ErrBadArgument;
    // Ends at the first zero, the field's end or the buffer's limit. "HELLO" with size 4 gives
    // "HEL" and a length of 3, so a cut isn't reported.
    const int n = int(qMin<qsizetype>(qstrnlen(f->bytes.constData(), uint(f->bytes.size())), size - 1));
    std::memcpy(buffer, f->bytes.constData(), size_t(n));
    buffer[n] = 0;
    if (len) *len = n;
    return Ok;
}

int CVendorQ::TextListSize(qint32 table, int* size)
{
    int e;
    const Field* f = Current(table, KindTextList, &e);
    if (!f) return e;
    // The two extra bytes are for a missing last zero and for the empty text that closes the list.
    if (size) *size = int(f->bytes.size()) + 2;
    return Ok;
}

int CVendorQ::TextList(qint32 table, char* buffer, int size)
{
    int e;
    const Field* f = Current(table, KindTextList, &e);
    if (!f) return e;
    // Asks for the full TextListSize even if the last zero is present; "A" and "BC" then need 7
    // bytes and fill 6.
    if (!buffer || size < int(f->bytes.size()) + 2) return ErrBadArgument;
    std::memcpy(buffer, f->bytes.constData(), size_t(f->bytes.size()));
    // A list that lacks its last zero gets one; the list ends with an empty text.
    int n = int(f->bytes.size());
    if (n > 0 && buffer[n - 1] != 0) buffer[n++] = 0;
    buffer[n] = 0;
    return Ok;
}

int CVendorQ::FreeTable(qint32 table)
{
    return m_tables.remove(table) ? Ok : ErrNoTable;
}

// ---------------------------------------------------------------- the fake

int CVendorQFake::Forward(const Call& call)
{
    // Recorded before the failure lookup, so refused calls and those with a bad handle show up as
    // well. An entry in failures applies to every call of that name while it stays there.
    calls.push_back(call);
    auto it = failures.constFind(call.name);
    return it == failures.constEnd() ? Ok : *it;
}

QList<QByteArray> CVendorQFake::CallNames() const
{
    QList<QByteArray> names;
    for (const Call& c : calls)
        names << c.name;
    return names;
}

// Searches from the newest call back. The pointer leads into calls, so read it before another
// request is made.
const Call* CVendorQFake::LastCall(const QByteArray& name) const
{
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

int CVendorQFake::StartLibrary()
{
    // The name and its zero fit within the ten bytes that Start checks.
    unsigned char app[AppRecordSize] = {'`', 'S', 'a', 'm', 'p', 'l', 'e', 0};
    unsigned char info[InfoRecordSize] = {};
    return Start(RequiredBuild, app, info);
}

// Takes the normal event path, so the frame gets its message and reads a type 0 event with the
// given status. The service must have an open connection, or the answer is false.
bool CVendorQFake::ReportConnect(int service, int status)
{
    return QueueEvent(service, Event{0, status, {}, {}});
}
