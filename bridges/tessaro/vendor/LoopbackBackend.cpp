/*
 * Turns the objects' requests into frames on one channel, and the service's frames into deliveries
 * on the objects found by number. Open keeps the login and starts a channel; requests made before
 * it connects wait in m_pending and follow the login. When a channel ends, the connection's sinks
 * are told and a timer starts the next channel after a growing delay, until Close ends the cycle.
 */
#include "bridges/tessaro/vendor/LoopbackBackend.h"

namespace VendorT {

using namespace TessaroWire;
using Loopback::CFrameReader;
using Loopback::CFrameWriter;

namespace {
// The status the connection reports when the service's channel ends.
constexpr qint32 StatusLost = 26;
} // namespace

CLoopbackBackend::CLoopbackBackend()
{
    // Each loss arms the timer once; a repeating timer would go on replacing the channel, even a
    // working one.
    m_reopen.setSingleShot(true);
    QObject::connect(&m_reopen, &QTimer::timeout, [this] { StartChannel(); });
}

CLoopbackBackend::~CLoopbackBackend()
{
    // A close notice during destruction would run ChannelEnded on a back end that is going away.
    if (m_channel) m_channel->onClosed = nullptr;
    m_password.fill('\0');
}

bool CLoopbackBackend::Send(const QByteArray& frame)
{
    if (!m_open) return false;
    // Asked while the channel connects, or while a lost one waits to be opened again.
    if (!m_channel || !m_channel->IsConnected()) {
        // True here means queued, not sent. Requests already sent on a lost channel are not in
        // this queue, and this class does not repeat them.
        m_pending.append(frame);
        return true;
    }
    return m_channel->Send(frame);
}

bool CLoopbackBackend::Open(const QString& host, int port, const QString& user, const QString& group,
                            const QByteArray& password)
{
    m_host = host;
    m_port = port;
    m_user = user;
    m_group = group;
    m_password.fill('\0');
    m_password = password;
    m_open = true;
    m_reopenMs = 0;
    StartChannel();
    return true;
}

void CLoopbackBackend::StartChannel()
{
    // The old channel's notice is cut first, so that replacing it does not count as a loss and arm
    // the timer again.
    if (m_channel) m_channel->onClosed = nullptr;
    m_channel = std::make_unique<Loopback::CChannel>();
    m_channel->KeepAlive(m_timings.keepAliveMs, m_timings.silentMs);
    m_channel->onConnected = [this] {
        QByteArray login = CFrameWriter(Loopback::HelloKind).PutU8(quint8(Loopback::TessaroService)).Frame();
        login += CFrameWriter(TessaroWire::Open)
                     .PutText(m_host)
                     .PutI32(m_port)
                     .PutText(m_user)
                     .PutText(m_group)
                     .PutBytes(m_password)
                     .Frame();
        // The service reads the hello, the login and then the waiting requests in the order they
        // were asked. The queue is emptied afterwards, or the next channel would send the same
        // requests again.
        m_channel->Send(login + m_pending);
        login.fill('\0');
        m_pending.clear();
    };
    m_channel->onFrame = [this](quint16 kind, const QByteArray& body) {
        // The service answered: the next loss waits the shortest time again.
        if (kind == Status) m_reopenMs = 0;
        if (!HandleFrame(kind, body) && onFault) onFault(QStringLiteral("unreadable frame %1").arg(kind));
    };
    m_channel->onClosed = [this](const QString& reason) { ChannelEnded(reason); };
    m_channel->Connect(m_host, m_port);
}

// The wait doubles with each loss until a Status frame sets it back: with a first wait of 1000 ms
// and a maximum of 5000, losses in a row wait 1000, 2000, 4000, 5000 and 5000 ms.
void CLoopbackBackend::ChannelEnded(const QString& reason)
{
    if (onFault) onFault(QStringLiteral("service connection ended(%1)").arg(reason));
    if (m_root) m_root->Connection().DeliverInfo(StatusLost, QStringLiteral("Connection lost"));
    // Read after the sinks were told, since one of them may have called Close; no new channel is
    // planned then.
    if (!m_open) return;
    // The channel is replaced outside its own notice; the objects' requests wait for the next one.
    m_reopenMs = m_reopenMs == 0 ? m_timings.reopenFirstMs : qMin(m_timings.reopenMaxMs, m_reopenMs * 2);
    if (onFault) onFault(QStringLiteral("service connection opened again in %1 s").arg(m_reopenMs / 1000.0));
    m_reopen.start(m_reopenMs);
}

void CLoopbackBackend::Close()
{
    // The order matters. The timer stops so that no channel opens after the close, the closing
    // frame goes out while m_open still lets Send take it, and the notice is cut so that a wanted
    // close is not handled as a loss.
    m_reopen.stop();
    if (!m_channel) return;
    Send(CFrameWriter(CloseConnection).Frame());
    m_open = false;
    m_channel->onClosed = nullptr;
    m_channel->Close();
}

bool CLoopbackBackend::Monitor(CQuote& quote)
{
    // The number goes along because the service's answers carry it, and HandleFrame finds the
    // object by it.
    return Send(CFrameWriter(QuoteMonitor).PutI32(quote.Id()).PutText(quote.Symbol()).Frame());
}

bool CLoopbackBackend::StopMonitor(CQuote& quote)
{
    return Send(CFrameWriter(QuoteStop).PutI32(quote.Id()).Frame());
}

bool CLoopbackBackend::Monitor(COrderBook& book)
{
    return Send(CFrameWriter(BookMonitor).PutI32(book.Id()).PutText(book.Symbol()).Frame());
}

bool CLoopbackBackend::StopMonitor(COrderBook& book)
{
    return Send(CFrameWriter(BookStop).PutI32(book.Id()).Frame());
}

bool CLoopbackBackend::Snapshot(CChart& chart)
{
    // The frame takes the chart's values as they are now, so symbol, count and interval must be
    // set before the snapshot is asked.
    return Send(CFrameWriter(ChartSnapshot)
                    .PutI32(chart.Id())
                    .PutText(chart.Symbol())
                    .PutI32(chart.Count())
                    .PutI32(chart.Interval())
                    .Frame());
}

void CLoopbackBackend::Closed(qint32 id)
{
    Send(CFrameWriter(ObjectClosed).PutI32(id).Frame());
}

bool CLoopbackBackend::HandleFrame(quint16 kind, const QByteArray& body)
{
    // After the root's destructor has unbound itself there is nothing to deliver into.
    if (!m_root) return false;
    CFrameReader r(body);
    qint32 id = 0, code = 0;
    QString text;
    switch (kind) {
    case Status:
    case ConnectionError:
        // The AtEnd test makes a frame with bytes left over fail as well, before anything is
        // delivered.
        if (!r.GetI32(code) || !r.GetText(text) || !r.AtEnd()) return false;
        if (kind == Status)
            m_root->Connection().DeliverInfo(code, text);
        else
            m_root->Connection().DeliverError(code, text);
        return true;
    case QuoteImage:
    case QuoteUpdate: {
        Fields fields;
        if (!r.GetI32(id) || !GetFields(r, fields) || !r.AtEnd()) return false;
        // An object closed meanwhile takes nothing.
        if (auto quote = m_root->Quote(id)) {
            // The shared pointer keeps the quote alive through the delivery, even if a sink drops
            // the last other reference.
            if (kind == QuoteImage)
                quote->DeliverImage(fields);
            else
                quote->DeliverUpdate(fields);
        }
        return true;
    }
    case ObjectError:
        if (!r.GetI32(id) || !r.GetI32(code) || !r.GetText(text) || !r.AtEnd()) return false;
        // The frame does not name the kind of object, so all three lookups are tried; a number
        // belongs to one object, so at most one matches.
        if (auto quote = m_root->Quote(id)) quote->DeliverError(code, text);
        if (auto book = m_root->Book(id)) book->DeliverError(code, text);
        if (auto chart = m_root->Chart(id)) chart->DeliverError(code, text);
        return true;
    case BookImage: {
        qint32 count = 0;
        // The count is checked before memory is reserved for it: with 40 bytes left, a count of 11
        // is refused because 40 / 4 is 10.
        if (!r.GetI32(id) || !r.GetI32(count) || count < 0 || count > MaxCount || count > r.Left() / 4) return false;
        QList<Fields> rows;
        rows.reserve(count);
        for (qint32 i = 0; i < count; ++i) {
            Fields cells;
            // One unreadable row drops the whole image, and the book keeps its former rows.
            if (!GetFields(r, cells)) return false;
            rows.append(std::move(cells));
        }
        if (!r.AtEnd()) return false;
        if (auto book = m_root->Book(id)) book->DeliverImage(rows);
        return true;
    }
    case BookRow: {
        qint32 event = 0, row = 0, second = 0;
        Fields cells;
        if (!r.GetI32(id) || !r.GetI32(event) || !r.GetI32(row) || !r.GetI32(second) || !GetFields(r, cells) ||
            !r.AtEnd())
            return false;
        // A frame that reads well can still be refused here, when its row lies outside the book or
        // its event is unknown; onFault then reports it too.
        if (auto book = m_root->Book(id)) return book->DeliverRow(event, row, second, cells);
        return true;
    }
    case ChartHistory: {
        QList<Array> arrays;
        if (!r.GetI32(id) || !r.GetI32(code) || !GetArrays(r, arrays) || !r.AtEnd()) return false;
        if (auto chart = m_root->Chart(id)) chart->DeliverHistory(code, arrays);
        return true;
    }
    case ChartUpdate: {
        quint8 flag = 0;
        if (!r.GetI32(id) || !r.GetU8(flag) || !r.AtEnd()) return false;
        if (auto chart = m_root->Chart(id)) chart->DeliverUpdate(flag != 0);
        return true;
    }
    default: return false;
    }
}

} // namespace VendorT
