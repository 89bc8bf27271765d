#pragma once
// VendorQ: the outside market-data library that Quillon reads, as our own layer. Each numbered
// entry of the library is a named method; every method returns 0 on success or an error code.
// A connection posts its notification message to the frame window whenever events are queued;
// the frame then drains the queue with GetMessageEx. Events and records are byte buffers laid out
// as the bridge reads them (QuillonRecords.h).
//
// CVendorQ holds what every back end shares (the handles, the event queues, the record tables,
// the price conversion); a back end (the in-process fake, the loopback client of orvix-vendorsim)
// says where the requests go and feeds the events.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <deque>
#include <memory>

#include "platform/WindowMessages.h"

namespace VendorQ {
constexpr int Ok = 0;
constexpr int ErrBufferTooSmall = -4;
constexpr int ErrQueueEmpty = -109;
constexpr int ErrBadHandle = -1;
constexpr int ErrNotStarted = -2;
constexpr int ErrBadArgument = -3;
constexpr int ErrNoTable = -5;
constexpr int ErrEndOfTable = -6;
constexpr int ErrWrongKind = -7;

constexpr int RequiredBuild = 221;
constexpr int AppRecordSize = 24;
constexpr int InfoRecordSize = 390;
constexpr int InfoBuildOffset = 128;
constexpr int SymbolBufferSize = 255;

// Service numbers of the connections.
enum Service : int {
    ServiceL1 = 1,
    ServiceTick = 2,
    ServiceHistory = 4,
    ServiceNews = 8,
    ServiceL2 = 16,
    ServiceInterTick = 32
};
// Modes of AddDMSymbol.
enum DmMode : int { eREQUEST = 0, eADVISE = 1, eREQUESTSNAPSHOT = 3 };

// Record-table field kinds (the event data of an L1 type 28 event is a list of fields: a 16-bit
// id, a kind byte, a 32-bit length and that many bytes, little-endian).
enum FieldKind : quint8 {
    KindByte = 1,
    KindTime = 2,
    KindInt = 3,
    KindDouble = 4,
    KindText = 5,
    KindTextList = 6,
    KindBytes = 7
};
constexpr int FieldHeaderSize = 7;
constexpr int MaxTableFields = 4096;

// One queued event of a connection.
struct Event {
    int type = 0;
    int status = 0;
    QByteArray symbol;
    QByteArray data;
};

// The requests a back end passes on; tests read them from the fake.
struct Call {
    QByteArray name; // "AddDMSymbol", "SubscribeDepthSymbol", ...
    int handle = 0;
    QByteArray symbol;
    QList<qint64> numbers; // the call's numeric arguments in order
    QByteArray text;       // request text, key or buffers
};

// Record-table fields as the service writes them.
void AppendField(QByteArray& out, int id, FieldKind kind, const QByteArray& bytes);
void AppendByteField(QByteArray& out, int id, quint8 value);
void AppendIntField(QByteArray& out, int id, qint32 value, FieldKind kind = KindInt);
void AppendDoubleField(QByteArray& out, int id, double value);
void AppendTextField(QByteArray& out, int id, const QByteArray& text);
void AppendTextListField(QByteArray& out, int id, const QList<QByteArray>& texts);
} // namespace VendorQ

class CVendorQ {
public:
    CVendorQ();
    virtual ~CVendorQ();
    CVendorQ(const CVendorQ&) = delete;
    CVendorQ& operator=(const CVendorQ&) = delete;

    // --- start and shut down (64, 2)
    int Start(int requiredBuild, unsigned char* appRecord, unsigned char* infoRecord);
    int Shutdown();

    // --- connections (3, 4, 20, 131)
    int DbcOpenConnection(const QByteArray& hostPattern, const QByteArray& user, const QByteArray& password,
                          int service, qint32* handle, int reserved, HWND frame, UINT notifyMsg, quint32 flags);
    int DbcCloseConnection(qint32 handle);
    int DbcGetMessageEx(qint32 handle, int* type, int* status, char* symbol, int symbolSize, unsigned char* data,
                        int* dataSize);
    // The tick connections' form; extra is 1.
    int DbcGetMessageExTick(qint32 handle, int* type, int* status, char* symbol, int symbolSize, unsigned char* data,
                            int* dataSize, int extra);

    // --- requests (18, 19, depth, 132, 133, 124, 12, 13)
    int DbcAddDMSymbol(qint32 handle, const QByteArray& symbol, int mode);
    int DbcDeleteDMSymbol(qint32 handle, const QByteArray& symbol);
    int SubscribeDepthSymbol(qint32 handle, const QByteArray& symbol, qint64 depthKey, int exchange, int bookType,
                             int a, int b);
    int UnsubscribeDepthSymbol(qint32 handle, const QByteArray& symbol, qint64 depthKey);
    int DbcRequestTicDataMx(qint32 handle, const QByteArray& symbol, qint64 startTime, qint64 endTime,
                            const QByteArray& text, int rqstNumber, int a, int b);
    int DbcRequestBarDataMx(qint32 handle, const QByteArray& symbol, qint64 startTime, qint64 endTime, int interval,
                            const QByteArray& text, int rqstNumber, int a, int b);
    int DbcRequestHistBarData(qint32 handle, const QByteArray& symbol, int barCount, int endDate, int period, int a,
                              int b, const QByteArray& text, int rqstNumber);
    // keyBuffer 432 bytes, buffer 84 bytes.
    int DbcRequestHeadlines(qint32 handle, int mode, const unsigned char* keyBuffer, const unsigned char* buffer,
                            int rqstNumber);
    int DbcRequestStory(qint32 handle, qint32 source, qint64 story, int a, int rqstNumber);

    // --- price conversion (65): the format byte is the number of decimals (0 to 9)
    int DbcPriceToDouble(qint32 price, quint8 format, double* out) const;

    // --- record tables (22, 52, 35, 36, 38, 41, 43, 44, 46, 49, 40, 51, 23)
    int CreateTable(qint32* table);
    int LoadTable(qint32 table, const unsigned char* data, int size);
    int FirstField(qint32 table);
    int NextField(qint32 table);
    int FieldId(qint32 table, int* id);
    int ByteValue(qint32 table, quint8* value);
    int TimeValue(qint32 table, qint32* value);
    int IntValue(qint32 table, qint32* value);
    int DoubleValue(qint32 table, double* value);
    // Copies at most size - 1 bytes and a zero; len the text's length.
    int TextValue(qint32 table, char* buffer, int size, int* len);
    int TextListSize(qint32 table, int* size);
    // A zero-ended list of zero-ended texts into buffer (size from TextListSize).
    int TextList(qint32 table, char* buffer, int size);
    int FreeTable(qint32 table);

    // --- what the back ends share
    // Queues an event on the connection of that service and posts its notification when the
    // queue was empty (one notification drains all). False when no such connection is open.
    bool QueueEvent(int service, VendorQ::Event event);
    int QueuedEvents(int service) const;
    bool IsOpen(int service) const;
    qint32 HandleOf(int service) const;
    int LibraryBuild() const { return m_libraryBuild; }
    void SetLibraryBuild(int build) { m_libraryBuild = build; }

protected:
    // A back end passes a request on; 0 or an error code.
    virtual int Forward(const VendorQ::Call& call) = 0;
    // The service password of the connection being opened (a back end that logs in keeps it).
    virtual void TakePassword(const QByteArray& password) { (void)password; }
    // A connection was opened or closed (the back end may report its connect later).
    virtual void Opened(int service) { (void)service; }
    virtual void Closed(int service) { (void)service; }
    int ForwardChecked(VendorQ::Call call);

private:
    struct Connection {
        int service = 0;
        HWND frame = 0;
        UINT notifyMsg = 0;
        std::deque<VendorQ::Event> queue;
        bool notified = false;
    };
    struct Field {
        int id = 0;
        quint8 kind = 0;
        QByteArray bytes;
    };
    struct Table {
        std::vector<Field> fields;
        int cursor = -1;
    };
    int GetMessage(qint32 handle, int* type, int* status, char* symbol, int symbolSize, unsigned char* data,
                   int* dataSize);
    Connection* Find(qint32 handle);
    const Field* Current(qint32 table, quint8 kind, int* error);

    bool m_started = false;
    int m_libraryBuild = 300;
    qint32 m_nextHandle = 0;
    QHash<qint32, Connection> m_connections;
    qint32 m_nextTable = 0;
    QHash<qint32, Table> m_tables;
};

// The in-process fake: records every request, reports connects when a test says so, and lets
// tests queue events as the service would.
class CVendorQFake : public CVendorQ {
public:
    std::vector<VendorQ::Call> calls;
    // An error code for the next calls of that name.
    QHash<QByteArray, int> failures;

    QList<QByteArray> CallNames() const;
    const VendorQ::Call* LastCall(const QByteArray& name) const;
    // Starts the library as the bridge does (an application record named "`Sample").
    int StartLibrary();
    // Queues a connect event (type 0) with the status.
    bool ReportConnect(int service, int status = 0);

protected:
    int Forward(const VendorQ::Call& call) override;
};
