/*
 * Connects the vendor's data service to the workstation: it opens the vendor connections, drains
 * their event queues and passes each event or workstation request to its handler. Vendor events
 * arrive as window messages, one number per connection, and go from WindowProc through OnNotify to
 * Dispatch. Workstation messages enter at OnServerMessage, are decoded, have symbols translated
 * where needed and start vendor requests. OpenVendorConnections leaves out L1, which
 * OnConnectEvent opens after five connect events from the others. The handles, the receive buffer,
 * the marks of lost connections and the depth subscriptions are shared by these steps.
 */
#include "bridges/quillon/QuillonFrame.h"

#include <utility>

#include "bridges/quillon/QuillonRecords.h"
#include "bridges/quillon/vendor/VendorQ.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/session/SessionMsgs.h"

using namespace Quillon;
using QuillonRecords::Num;

namespace {
// This and the next two tables are indexed by connection number, so their entries must stay in the
// same order as the connection constants.
constexpr const char* kNames[ConnCount] = {"L1", "L2", "Tick", "InterTick", "History", "News"};
constexpr int kServices[ConnCount] = {VendorQ::ServiceL1,        VendorQ::ServiceL2,      VendorQ::ServiceTick,
                                      VendorQ::ServiceInterTick, VendorQ::ServiceHistory, VendorQ::ServiceNews};
constexpr quint32 kFlags[ConnCount] = {0x81000000u, 32, 0, 0, 0, 0};

} // namespace

// An unknown number gives an empty text and not null, so callers can build a QByteArray from it
// without a test.
const char* Quillon::ConnName(int conn)
{
    return conn >= 0 && conn < ConnCount ? kNames[conn] : "";
}

int Quillon::ServiceOf(int conn)
{
    return conn >= 0 && conn < ConnCount ? kServices[conn] : 0;
}

quint32 Quillon::FlagsOf(int conn)
{
    return conn >= 0 && conn < ConnCount ? kFlags[conn] : 0;
}

CQuillonFrame::CQuillonFrame(CVendorQ& vendor, IQuillonHost& host, Settings settings)
    : m_vendor(vendor), m_host(host), m_settings(std::move(settings)), m_buffer(DataBufferSize)
{
}

CQuillonFrame::~CQuillonFrame()
{
    // The connections are closed first, while the vendor object and the handles are still usable;
    // then the password's characters are overwritten before the members are destroyed.
    CloseConnections();
    m_settings.password.fill('\0');
}

// After MaxRequestNumber comes 1 and not 0, because LoadRecordTable takes a chain number of 0 to
// mean that the table carries no chain.
int CQuillonFrame::NextRequestNumber()
{
    m_requestCounter = m_requestCounter < MaxRequestNumber ? m_requestCounter + 1 : 1;
    return m_requestCounter;
}

void CQuillonFrame::OpenVendorConnections()
{
    Log("Opening Quillon connections(" + m_settings.user + ")");
    // L1 is missing on purpose: the fifth connect event of the others opens it in OnConnectEvent.
    for (int conn : {L2, Tick, InterTick, History, News})
        OpenConnection(conn);
}

void CQuillonFrame::OpenConnection(int conn)
{
    // L1 can be asked for twice, by OpenAllConnections and again at the fifth connect event. An
    // existing handle makes the second call do nothing.
    if (conn == L1 && m_handles[L1] != 0) return;
    // The vendor is given this window and NotifyBase + conn as the message to post, which is how
    // WindowProc later knows the connection. The window should exist by then, as its handle is
    // passed here.
    const int r =
        m_vendor.DbcOpenConnection(m_settings.hostPattern, m_settings.user, m_settings.password, ServiceOf(conn),
                                   &m_handles[conn], 0, GetSafeHwnd(), NotifyBase + UINT(conn), FlagsOf(conn));
    if (r != 0) {
        Log("ERROR: " + QByteArray(ConnName(conn)) + " DbcOpenConnection failed(" + Num(r) + ")!");
        // A handle of 0 means not open, whatever the failed call may have written;
        // CloseConnections relies on that.
        m_handles[conn] = 0;
    }
}

void CQuillonFrame::OpenAllConnections()
{
    for (int conn = 0; conn < ConnCount; ++conn)
        OpenConnection(conn);
}

void CQuillonFrame::CloseConnections()
{
    for (int conn = 0; conn < ConnCount; ++conn)
        if (m_handles[conn] != 0) {
            m_vendor.DbcCloseConnection(m_handles[conn]);
            // Cleared so that a later call, such as the destructor's, does not close the same
            // handle again.
            m_handles[conn] = 0;
        }
}

LRESULT CQuillonFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    // The distance from NotifyBase is the connection number: NotifyBase + 1 is connection 1, named
    // L2. Other messages are answered with 0 and not passed on.
    if (message >= NotifyBase && message < NotifyBase + ConnCount) {
        OnNotify(int(message - NotifyBase));
        return 0;
    }
    return 0;
}

// One notification may stand for several events, so the queue is read until the vendor reports it
// empty or a call fails. Both tick connections are read with their own vendor call; the handling
// of the result is the same.
void CQuillonFrame::OnNotify(int conn)
{
    const QByteArray name = ConnName(conn);
    if (m_buffer.size() != size_t(DataBufferSize)) m_buffer.assign(size_t(DataBufferSize), 0);
    char symbol[VendorQ::SymbolBufferSize + 1];
    for (;;) {
        int type = 0, status = 0;
        // The size goes in as the room available and comes back as the event's length, or as the
        // length needed when the buffer is too small. It must be set again on each pass.
        int size = int(m_buffer.size());
        const bool tick = conn == Tick || conn == InterTick;
        int r = tick ? m_vendor.DbcGetMessageExTick(m_handles[conn], &type, &status, symbol, VendorQ::SymbolBufferSize,
                                                    m_buffer.data(), &size, 1)
                     : m_vendor.DbcGetMessageEx(m_handles[conn], &type, &status, symbol, VendorQ::SymbolBufferSize,
                                                m_buffer.data(), &size);
        if (r == VendorQ::ErrQueueEmpty) break;
        if (r == VendorQ::ErrBufferTooSmall) {
            // A size that is not larger than the buffer would make the loop ask again without end,
            // and one above MaxEventSize is not allocated; both end the reading.
            if (size <= int(m_buffer.size()) || size > MaxEventSize) {
                Log("ERROR: " + name + " event of " + Num(size) + " bytes refused");
                break;
            }
            // Grown to the size asked; the same event is fetched again.
            m_buffer.assign(size_t(size), 0);
            continue;
        }
        if (r != 0) {
            Log("ERROR: " + name + " DbcGetMessageEx ....... [iRet=" + Num(r) + "]");
            break;
        }
        // The data handed on lies in m_buffer, which the next pass fills again, so a handler must
        // take what it needs before it returns.
        Dispatch(conn, type, status, QByteArray(symbol), CRecordView(m_buffer.data(), size));
    }
    // Back to the usual size once a large event has passed.
    if (m_buffer.size() != size_t(DataBufferSize)) m_buffer.assign(size_t(DataBufferSize), 0);
}

// The connections other than L1 are counted here, and L2 gets its subscriptions again after a
// loss. For L1, a good status sends the start command, the four standing items are advised, and
// the host is told that the feed is up once its main link also stands.
void CQuillonFrame::OnConnectEvent(int conn, int status)
{
    const QByteArray name = ConnName(conn);
    if (status == 0) {
        Log("Connection to " + name + " server established ....... [status=" + Num(status) + "]");
        m_host.SetStatusIcon(conn, IconGreen);
    } else {
        Log("ERROR: " + name + " NOTIFY_CONNECT ....... [iStatus=" + Num(status) + "]");
        m_host.SetStatusIcon(conn, IconRed);
    }
    if (conn != L1) {
        // A connection that the service lost and connected again on its own is asked again for
        // what was subscribed on it (orvix asks again only when the data manager's link is new).
        const bool known = conn >= 0 && conn < Quillon::ConnCount;
        // The range test comes first because conn is used as an index. std::exchange reads and
        // clears the mark in one step, so one loss leads to one round of subscribing and a first
        // connection to none.
        if (known && std::exchange(m_lost[conn], false) && status == 0 && conn == L2) {
            Log("Subscribing " + QByteArray::number(qulonglong(m_depthSubscriptions.size())) + " depth symbol(s) again");
            for (const auto& [key, s] : m_depthSubscriptions) {
                const int r = m_vendor.SubscribeDepthSymbol(m_handles[L2], s.symbol, s.depthKey, s.exchange, s.bookType,
                                                            -1, 0);
                if (r != 0) Log("ERROR: SubscribeDepthSymbol (" + key + ") failed(" + Num(r) + ")");
            }
        }
        // Five is the number of connections besides L1. The event counts whatever its status, so
        // one failed connection does not keep L1 closed. The test for equality makes this happen
        // once; later reconnections only raise the count.
        if (++m_connectCount == 5) OpenConnection(L1);
        return;
    }
    if (status == 0) {
        const QByteArray command = "101,59,ROSCOMMAND_DEFAULT,60,36886";
        const int r = m_vendor.DbcAddDMSymbol(m_handles[L1], command, VendorQ::eREQUEST);
        if (r != 0) Log("ERROR: DbcAddDMSymbol (eREQUEST) failed(" + Num(r) + ")");
    }
    for (const char* s : {"ROSCOMMAND_TP", "ROSCOMMAND_NP", "ROSCOMMAND_HP", "ROSCOMMAND_OP"})
        m_vendor.DbcAddDMSymbol(m_handles[L1], s, VendorQ::eADVISE);
    // A new link after a loss makes orvix subscribe its windows again.
    if (m_host.ConnectToMain() && status == 0) m_host.ReportFeed(true);
}

// Handles an event in three steps. Types 0, 1 and 86 mean the same on every connection and are
// settled first. Next come the data manager types 23, 28, 29 and 78, which are processed on L1 and
// just logged elsewhere. The last switch goes by connection; a type that no step returns for
// reaches the error line at the end.
void CQuillonFrame::Dispatch(int conn, int type, int status, const QByteArray& symbol, const CRecordView& data)
{
    using namespace QuillonRecords;
    const QByteArray name = ConnName(conn);
    switch (type) {
    case 0: OnConnectEvent(conn, status); return;
    case 1:
        Log("ERROR: Connection to " + name + " server lost ....... [status=" + Num(status) + "]");
        m_host.SetStatusIcon(conn, IconRed);
        // OnConnectEvent reads this mark when the connection comes back.
        if (conn >= 0 && conn < Quillon::ConnCount) m_lost[conn] = true;
        // Without the data manager orvix's quotes of this bridge are stale; its new link makes
        // orvix ask again for every subscription, depth included.
        if (conn == L1) {
            m_host.ReportFeed(false);
            // Emptied so that a later reconnection of L2 does not subscribe these entries as well
            // as the ones the workstation asks for anew.
            m_depthSubscriptions.clear();
        }
        return;
    case 86: m_host.SetStatusIcon(conn, IconYellow); return;
    default: break;
    }
    if (conn == L1) {
        switch (type) {
        case 23:
            // OnQuoteData gets a full record or nothing; a short one is logged with its size and
            // dropped here.
            if (data.Size() < QuoteRecordSize) {
                Log("ERROR: Quote record of " + Num(data.Size()) + " bytes for " + symbol + " dropped");
                return;
            }
            OnQuoteData(symbol, data);
            return;
        case 28: LoadRecordTable(data.At(0), data.Size()); return;
        case 29:
            if (data.Size() >= DmMessageSize) {
                LogDmMessage(data);
                const qint32 st = data.I32(DmStatusOffset);
                // These two statuses end a chain request, so the reply with the rows gathered so
                // far is sent.
                if (st == 4 || st == 10) CompleteChainReply(data);
            }
            return;
        case 78:
            if (data.Size() >= DmMessageExSize) LogDmMessageEx(data);
            return;
        default: break;
        }
    } else {
        switch (type) {
        case 23: Log(name + "-IL"); return;
        case 28: Log(name + "-LRT"); return;
        case 29: Log(name + "-DM_MESSAGE"); return;
        case 78: Log(name + "-DM_MESSAGE_EX"); return;
        default: break;
        }
    }
    switch (conn) {
    case L2:
        // Types that are expected but not used return quietly, here and in the cases below, so
        // that the error at the end is kept for unknown ones: on L2, 204 is silent and 207 is
        // logged.
        if (type == 200 || type == 204 || type == 206) return;
        if (type == 201 || type == 202 || type == 203 || type == 205) return OnDepthData(type, data);
        break;
    case Tick:
    case InterTick:
        if (type == 6 || type == 7 || type == 76) return;
        if (type == 82 || type == 83) return OnTickData(data, type == 83);
        break;
    case History:
        if (type == 38 || type == 69) return;
        if (type == 77) return OnHistoryBars(data);
        break;
    case News:
        if (type == 5) return Log("News-ENTITLEMENTS");
        if (type == 10) return OnStoryReady(data);
        if (type == 31) return OnHeadlines(data);
        if (type == 32 || type == 33) return;
        if (type == 34) return CompleteHeadlineReply(data, status);
        break;
    default: break;
    }
    Log("ERROR: Unknown " + name + " message type " + Num(type));
}

// The type picks the message class, and each handler decodes for itself and logs what it can't
// read. A general message with action 1 or 8 asks the host to exit; one that does not decode is
// ignored, as are types not listed.
void CQuillonFrame::OnServerMessage(CBaseMsg& msg)
{
    switch (msg.GetType()) {
    case MsgTypes::QuoteRqstMsg: HandleQuoteRequest(msg); break;
    case MsgTypes::GeneralMsg: {
        CGeneralMsg general(msg);
        if (general.Decode() && (general.m_Action == 1 || general.m_Action == 8)) m_host.PostExit();
        break;
    }
    case MsgTypes::BookRqstMsg: HandleBookRequest(msg); break;
    case MsgTypes::ChartRqstMsg: HandleChartRequest(msg); break;
    case MsgTypes::NewsStoryRqstMsg: HandleStoryRequest(msg); break;
    case MsgTypes::NewsHeadlineRqstMsg: HandleHeadlineRequest(msg); break;
    default: break;
    }
}

// One request may name several symbols, and each is translated and routed on its own. The order of
// the tests matters: an option chain wins over time and sales, which wins over the level, and what
// is left becomes a depth subscription. The request is passed twice, as the typed request and as
// the received message that a reply takes its destination from.
void CQuillonFrame::HandleQuoteRequest(CBaseMsg& received)
{
    CQuoteRqstMsg request(received);
    if (!request.Decode()) {
        Log("ERROR: Quote request not readable");
        return;
    }
    // True for a lasting subscription and also for a single snapshot; the flag goes to the tick,
    // quote and depth handlers, while a chain request does without it.
    const bool start = request.m_Registering || request.m_SnapQuote;
    const QStringList symbols = request.m_Sym;
    for (const QString& entry : symbols) {
        const QuillonSymbols::Translated t =
            QuillonSymbols::ForQuoteRequest(entry.toLatin1(), request.m_Instrument, request.m_SpecialInst);
        if (request.m_SpecialInst == 2)
            RequestOptionChain(t.vendor, request, request, t.main);
        else if (request.m_TimeSalesType == 'T' || request.m_TimeSalesType == 'B' || request.m_TimeSalesType == 'Q')
            RequestTicks(request, t.vendor, start, request, t.main);
        else if (request.m_Level == 1)
            AdviseSymbol(t.vendor, start, request, t.main, 0, true, &request);
        else
            SubscribeDepth(request, t.vendor, start, request, t.main);
    }
}

// Granularities 5 to 8 are served by RequestHistoryBars, the others by RequestBars. The
// translation also takes the instrument and exchange, unlike that for headlines, which needs just
// the key.
void CQuillonFrame::HandleChartRequest(CBaseMsg& received)
{
    CChartRqstMsg request(received);
    if (!request.Decode()) {
        Log("ERROR: Chart request not readable");
        return;
    }
    const QuillonSymbols::Translated t =
        QuillonSymbols::ForChartRequest(request.m_Sym.toLatin1(), request.m_Instrument, request.m_Exch);
    if (request.m_Granularity >= 5 && request.m_Granularity <= 8)
        RequestHistoryBars(t.vendor, request, request, t.main);
    else
        RequestBars(request, request, t.vendor, t.main);
}

void CQuillonFrame::HandleHeadlineRequest(CBaseMsg& received)
{
    CNewsHeadlineRqstMsg request(received);
    if (!request.Decode()) {
        Log("ERROR: Headline request not readable");
        return;
    }
    const QByteArray sym = request.m_Key.toLatin1();
    const QuillonSymbols::Translated t = QuillonSymbols::ForHeadlineRequest(sym);
    RequestHeadlines(t.vendor, request, request, t.main);
}

// A story request carries no symbol to translate, so it goes on as decoded.
void CQuillonFrame::HandleStoryRequest(CBaseMsg& received)
{
    CNewsStoryRqstMsg request(received);
    if (!request.Decode()) {
        Log("ERROR: Story request not readable");
        return;
    }
    RequestStory(request, request);
}

void CQuillonFrame::HandleBookRequest(CBaseMsg& received)
{
    CBookRqstMsg request(received);
    if (!request.Decode()) {
        Log("ERROR: Book request not readable");
        return;
    }
    const bool start = request.m_Registering == 1 || request.m_SnapQuote;
    const QuillonSymbols::Translated t = QuillonSymbols::ForBookRequest(request.m_Sym.toLatin1());
    SubscribeBookDepth(t.vendor, start, request, request, t.main);
}

// Takes ownership, so the message is freed on return whether or not it was sent. Without a link it
// is dropped and not queued; a null pointer is accepted.
void CQuillonFrame::SendAndDelete(std::unique_ptr<CBaseMsg> msg)
{
    if (msg && m_host.HasLink()) m_host.Send(*msg);
}

// Adds up the replies still open for chains, ticks, bars, headlines and stories. Pending quote,
// level two and book requests are not part of it; they have the counters below.
int CQuillonFrame::WaitingReplies() const
{
    return m_chainReplies.Size() + m_tickReplies.Size() + m_barReplies.Size() + m_headlineReplies.Size() +
           m_storyReplies.Size();
}

// Uses find and not the map's index operator, so asking about an unknown symbol gives 0 without
// leaving an empty entry. The next two counters work the same way with their own keys.
int CQuillonFrame::PendingQuoteCount(const QByteArray& v) const
{
    auto it = m_pendingQuotes.find(v);
    return it == m_pendingQuotes.end() ? 0 : int(it->second.size());
}

int CQuillonFrame::PendingLevelTwoCount(const QByteArray& key) const
{
    auto it = m_pendingLevelTwo.find(key);
    return it == m_pendingLevelTwo.end() ? 0 : int(it->second.size());
}

int CQuillonFrame::PendingBookCount(const QByteArray& key) const
{
    auto it = m_pendingBooks.find(key);
    return it == m_pendingBooks.end() ? 0 : int(it->second.size());
}

// Statuses 0, 1, 12 and 13 are left out of the log. The record starts with two text fields: the
// first runs to DmSecondTextOffset, the second from there to the status, so its length is the
// difference of the two offsets.
void CQuillonFrame::LogDmMessage(const CRecordView& record)
{
    const qint32 status = record.I32(QuillonRecords::DmStatusOffset);
    if (status == 0 || status == 1 || status == 12 || status == 13) return;
    Log("DM_MESSAGE: [status=" + Num(status) + "] " + record.Text(0, QuillonRecords::DmSecondTextOffset) + " " +
        record.Text(QuillonRecords::DmSecondTextOffset,
                    QuillonRecords::DmStatusOffset - QuillonRecords::DmSecondTextOffset));
}

// Logs every status, unlike the plain form. It reads two further integers at 316 and 320 and so
// needs a record of at least 324 bytes; Dispatch compares the size with DmMessageExSize before it
// calls.
void CQuillonFrame::LogDmMessageEx(const CRecordView& record)
{
    const qint32 status = record.I32(QuillonRecords::DmStatusOffset);
    Log("DM_MESSAGE_EX: [status=" + Num(status) + "] " + record.Text(0, QuillonRecords::DmSecondTextOffset) + " " +
        record.Text(QuillonRecords::DmSecondTextOffset,
                    QuillonRecords::DmStatusOffset - QuillonRecords::DmSecondTextOffset) +
        " " + Num(record.I32(316)) + " " + Num(record.I32(320)));
}
