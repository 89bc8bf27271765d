#include "core/session/SocketThread.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <poll.h>
#include <unistd.h>

#include <mutex>
#include <typeinfo>
#include <unordered_set>

#include "core/global/Global.h"
#include "core/session/Prefetch.h"
#include "platform/Cp1252.h"
#include "platform/Net.h"
#include "protocol/MsgFactory.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
// The live set outlives every connection, those deleted during static destruction too.
struct LiveSet {
    std::mutex lock;
    std::unordered_set<const CSocketThread*> links;
    std::atomic<quint64> deletions{0};
};
LiveSet& Live()
{
    static LiveSet* live = new LiveSet;
    return *live;
}
using QuotePath::PrefetchAhead;

// The next frames are cut into the spare quotes below the one taken: their base lines are asked
// for this many quotes ahead, and the buffers of their frame and key half as many.
constexpr size_t SpareAhead = 4;

// A spent message's frame buffer and key text, which the next frame cut into it writes over: asked
// for (to be written) while the message is on its way, so that the cutting does not wait for them.
void PrefetchTexts(const CBaseMsg& msg)
{
    // The block's header (its count of owners, read first) just before the bytes, and the bytes.
    const auto ask = [](const void* bytes) {
        __builtin_prefetch(static_cast<const char*>(bytes) - sizeof(QArrayData), 1, 3);
        __builtin_prefetch(bytes, 1, 3);
    };
    if (!msg.FrameBuffer().isNull()) ask(msg.FrameBuffer().constData());
    if (!msg.m_Object.isNull()) ask(msg.m_Object.constData());
}
} // namespace

CSocketThread::CSocketThread(HWND owner, CGlobal* global)
    : m_owner(owner), m_computerName(Net::ComputerName()), m_global(global ? global : &Global())
{
    std::lock_guard<std::mutex> g(Live().lock);
    Live().links.insert(this);
}

CSocketThread::~CSocketThread()
{
    {
        std::lock_guard<std::mutex> g(Live().lock);
        Live().links.erase(this);
        ++Live().deletions;
    }
    {
        std::lock_guard<std::mutex> g(m_buildLock);
        m_stop = true;
    }
    m_buildWake.notify_all();
    m_pauseWake.notify_all();
    if (m_worker.joinable()) m_worker.join();
    if (m_builder.joinable()) m_builder.join();
    m_socket.reset();
    qDeleteAll(m_cut);
    qDeleteAll(m_spareQuotes);
    qDeleteAll(m_spareBooks);
    for (CBuildJob& job : m_jobs)
        qDeleteAll(job.msgs);
    m_global->DropReceivedMsgs(this);
    qDeleteAll(m_spent);
    qDeleteAll(m_shells);
    qDeleteAll(m_quotes);
}

bool CSocketThread::IsLive(const CSocketThread* link)
{
    std::lock_guard<std::mutex> g(Live().lock);
    return link && Live().links.count(link) != 0;
}

quint64 CSocketThread::Deletions()
{
    return Live().deletions;
}

CSocketThread* CSocketThread::FromNotice(WPARAM wParam)
{
    auto* link = reinterpret_cast<CSocketThread*>(wParam);
    return IsLive(link) ? link : nullptr;
}

bool CSocketThread::StartWorker()
{
    if (m_worker.joinable()) return true;
    try {
        if (!m_builder.joinable()) m_builder = std::thread([this] { BuilderProc(); });
        m_worker = std::thread([this] { ThreadProc(); });
    } catch (...) {
        return false;
    }
    return true;
}

template <class OpenFn> bool CSocketThread::Open(const OpenFn& open)
{
    if (!StartWorker()) return false;
    std::lock_guard<std::mutex> g(m_lock);
    if (m_socket) return false;
    m_socket = std::make_unique<CBaseSocket>();
    m_socket->SetConnection(this);
    m_state = Connecting;
    if (!open(*m_socket)) {
        m_state = Bad;
        m_socket.reset();
        return false;
    }
    return true;
}

bool CSocketThread::Connect(const QString& host, int port)
{
    m_serverAddress = host;
    m_serverPort = port;
    const QByteArray host8 = Cp1252::Encode(host);
    return Open([&](CBaseSocket& s) { return s.Connect(host8, port); });
}

bool CSocketThread::AcceptConnection(CListenSocket& listener)
{
    return Open([&](CBaseSocket& s) { return s.Accept(listener); });
}

bool CSocketThread::SendMsg(CBaseMsg& msg)
{
    bool queued;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (!m_socket || m_state == Bad) return false;
        if (!m_socket->SendMsg(msg)) {
            m_state = Bad;
            return false;
        }
        queued = m_socket->HasQueuedData();
    }
    if (queued) {
        // The worker sends the rest: a pause of a quiet link ends.
        {
            std::lock_guard<std::mutex> g(m_buildLock);
            m_sendWaiting = true;
        }
        m_pauseWake.notify_one();
    }
    return true;
}

void CSocketThread::FillSourceInfo(CBaseMsg& msg)
{
    std::lock_guard<std::mutex> g(m_lock);
    msg.m_SourceHostName = m_computerName;
    msg.m_SourceIp = m_localAddress;
    msg.m_SourcePort = quint32(m_localPort);
    if (msg.m_SourceThreadId == 0) msg.m_SourceThreadId = qint32(gettid());
}

qint64 CSocketThread::GetLastPingTime()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_socket ? m_socket->LastPingTime() : 0;
}

qint64 CSocketThread::GetLastFrameTime()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_socket ? m_socket->LastFrameTime() : 0;
}

int CSocketThread::GetState()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_state;
}

void CSocketThread::SetState(int state)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_state = state;
}

bool CSocketThread::IsCompressed()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_socket && m_socket->Compressed();
}

void CSocketThread::SetLinkBad(const char* text)
{
    m_state = Bad;
    if (text) m_failText = text;
}

void CSocketThread::SetPeerAddress(const QString& ip, int port)
{
    m_serverAddress = ip;
    m_serverPort = port;
}

void CSocketThread::QueueReceived(const std::vector<CBaseMsg*>& msgs)
{
    m_cut.insert(m_cut.end(), msgs.begin(), msgs.end());
}

CQuoteMsg* CSocketThread::TakeSpareQuote()
{
    if (!m_spareQuotes.empty()) {
        CQuoteMsg* quote = m_spareQuotes.back();
        m_spareQuotes.pop_back();
        // The next frames are cut into the quotes below it: their lines and frame buffers are asked
        // for now (the buffer through a quote asked for at the call before).
        const size_t left = m_spareQuotes.size();
        if (left >= SpareAhead) QuotePath::PrefetchLines<true>(m_spareQuotes[left - SpareAhead], sizeof(CBaseMsg));
        if (left >= SpareAhead / 2) {
            const CQuoteMsg& next = *m_spareQuotes[left - SpareAhead / 2];
            PrefetchTexts(next);
            if (!next.KeySymbolText().isNull()) {
                const auto* bytes = reinterpret_cast<const char*>(next.KeySymbolText().constData());
                __builtin_prefetch(bytes - sizeof(QArrayData), 1, 3);
            }
        }
        return quote;
    }
    auto* quote = new CQuoteMsg;
    CBaseMsg blank;
    quote->TakeFrom(blank); // a received message's base fields
    return quote;
}

void CSocketThread::Recycle(std::vector<CBaseMsg*>& msgs)
{
    std::lock_guard<std::mutex> g(m_spentLock);
    if (m_spent.empty())
        m_spent.swap(msgs);
    else
        m_spent.insert(m_spent.end(), msgs.begin(), msgs.end());
    msgs.clear();
}

void CSocketThread::HandOver(std::vector<CBaseMsg*>& msgs, UINT notice, LPARAM param)
{
    {
        std::lock_guard<std::mutex> g(m_buildLock);
        CBuildJob& job = m_jobs.emplace_back();
        job.msgs.swap(msgs);
        m_toBuild += job.msgs.size();
        job.notice = notice;
        job.param = param;
        if (!m_vectors.empty()) {
            msgs.swap(m_vectors.back());
            m_vectors.pop_back();
        }
    }
    m_buildWake.notify_one();
}

CBookUpdateMsg* CSocketThread::TakeSpareBookUpdate()
{
    if (!m_spareBooks.empty()) {
        CBookUpdateMsg* book = m_spareBooks.back();
        m_spareBooks.pop_back();
        return book;
    }
    auto* book = new CBookUpdateMsg;
    CBaseMsg blank;
    book->TakeFrom(blank); // a received message's base fields
    return book;
}

void CSocketThread::FreeSpent()
{
    std::vector<CBaseMsg*>& spent = m_freeing;
    std::vector<CBaseMsg*>& shells = m_freeingShells;
    std::vector<CQuoteMsg*>& quotes = m_freeingQuotes;
    std::vector<CBookUpdateMsg*>& books = m_freeingBooks;
    spent.clear();
    shells.clear();
    quotes.clear();
    books.clear();
    {
        std::lock_guard<std::mutex> g(m_spentLock);
        spent.swap(m_spent);
    }
    {
        std::lock_guard<std::mutex> g(m_buildLock);
        shells.swap(m_shells);
    }
    for (CBaseMsg* shell : shells)
        delete shell;
    shells.clear();
    if (spent.empty()) return;
    quotes.reserve(spent.size());
    for (size_t i = 0; i < spent.size(); ++i) {
        if (i + PrefetchAhead < spent.size()) QuotePath::PrefetchLines<true>(spent[i + PrefetchAhead], sizeof(CBaseMsg));
        if (i + PrefetchAhead / 2 < spent.size()) PrefetchTexts(*spent[i + PrefetchAhead / 2]);
        CBaseMsg* msg = spent[i];
        if (typeid(*msg) == typeid(CQuoteMsg)) {
            // Its frame's buffer and the text of its key stay for the next frame cut into it to
            // be written over (when nothing else holds them); the cutting sets the frame's lengths
            // and type again. Its own fields are the builder's: it resets them before it decodes
            // the next frame into the quote.
            auto* quote = static_cast<CQuoteMsg*>(msg);
            QString object = std::move(quote->m_Object);
            quote->CBaseMsg::Reset();
            quote->m_Object = std::move(object);
            quotes.push_back(quote);
        } else if (typeid(*msg) == typeid(CBookUpdateMsg)) {
            // The same for a book update (its routing object made again by the next frame's).
            auto* book = static_cast<CBookUpdateMsg*>(msg);
            book->CBaseMsg::Reset();
            books.push_back(book);
        } else {
            delete msg;
        }
    }
    if (!books.empty()) {
        size_t kept = 0;
        {
            std::lock_guard<std::mutex> g(m_lock);
            for (; kept < books.size() && m_spareBooks.size() < BookPoolSize; ++kept)
                m_spareBooks.push_back(books[kept]);
        }
        for (; kept < books.size(); ++kept)
            delete books[kept];
    }
    // Blank quotes go to the cutting first; what it cannot hold, to the builder (the
    // quotes of text frames).
    size_t at = 0;
    {
        std::lock_guard<std::mutex> g(m_lock);
        for (; at < quotes.size() && m_spareQuotes.size() < QuotePoolSize; ++at)
            m_spareQuotes.push_back(quotes[at]);
    }
    if (at == quotes.size()) return;
    std::lock_guard<std::mutex> g(m_buildLock);
    for (; at < quotes.size(); ++at) {
        if (m_quotes.size() < QuotePoolSize)
            m_quotes.push_back(quotes[at]);
        else
            delete quotes[at];
    }
}

void CSocketThread::Build(std::vector<CBaseMsg*>& msgs, std::vector<CQuoteMsg*>& quotes, std::vector<CBaseMsg*>& shells)
{
    for (size_t i = 0; i < msgs.size(); ++i) {
        if (i + PrefetchAhead < msgs.size()) QuotePath::PrefetchLines<true>(msgs[i + PrefetchAhead], sizeof(CQuoteMsg));
        if (i + PrefetchAhead / 2 < msgs.size())
            __builtin_prefetch(msgs[i + PrefetchAhead / 2]->FrameBuffer().constData());
        CBaseMsg*& msg = msgs[i];
        if (typeid(*msg) == typeid(CQuoteMsg)) {
            // Cut into a blank quote: decoded in place.
            auto* quote = static_cast<CQuoteMsg*>(msg);
            quote->Reset();
            if (!quote->Decode()) {
                auto* base = new CBaseMsg;
                base->TakeFrom(*quote); // the user-interface thread reports it
                quote->Reset();
                quotes.push_back(quote);
                msg = base;
            }
            continue;
        }
        if (typeid(*msg) == typeid(CBookUpdateMsg)) {
            auto* book = static_cast<CBookUpdateMsg*>(msg);
            book->Reset();
            if (!book->Decode()) {
                auto* base = new CBaseMsg;
                base->TakeFrom(*book); // the user-interface thread reports it
                delete book;
                msg = base;
            }
            continue;
        }
        if (msg->GetType() == MsgTypes::QuoteMsg) {
            // The bulk of the traffic: decoded into a reused quote.
            CQuoteMsg* quote;
            if (quotes.empty()) {
                quote = new CQuoteMsg;
            } else {
                quote = quotes.back();
                quotes.pop_back();
                quote->Reset();
            }
            quote->TakeFrom(*msg);
            if (quote->Decode()) {
                shells.push_back(msg);
                msg = quote;
            } else {
                msg->TakeFrom(*quote); // the user-interface thread reports it
                quotes.push_back(quote);
            }
            continue;
        }
        bool ok = true;
        std::unique_ptr<CBaseMsg> typed = CreateMessageOfType(*msg, &ok);
        if (ok) {
            shells.push_back(msg);
            msg = typed.release();
        } else {
            msg->TakeFrom(*typed); // the user-interface thread reports it
        }
    }
}

void CSocketThread::BuilderProc()
{
    std::vector<CQuoteMsg*> quotes;
    std::vector<CBaseMsg*> shells, chunk;
    chunk.reserve(BuildChunk);
    for (;;) {
        CBuildJob job;
        {
            std::unique_lock<std::mutex> g(m_buildLock);
            m_buildWake.wait(g, [this] { return m_stop || !m_jobs.empty(); });
            if (m_jobs.empty()) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_toBuild -= job.msgs.size();
            m_building = true;
        }
        // In chunks, so that the user-interface thread takes the first ones while the
        // rest are built, and reads what is still in the cache.
        for (size_t at = 0; at < job.msgs.size(); at += BuildChunk) {
            chunk.assign(job.msgs.begin() + qsizetype(at),
                         job.msgs.begin() + qsizetype(std::min(job.msgs.size(), at + BuildChunk)));
            // The quotes handled meanwhile come back through the worker: taken for each
            // chunk, so that a long job reuses them instead of making new ones.
            if (quotes.size() < chunk.size()) {
                std::lock_guard<std::mutex> g(m_buildLock);
                const size_t want = std::min(chunk.size() - quotes.size(), m_quotes.size());
                quotes.insert(quotes.end(), m_quotes.end() - qsizetype(want), m_quotes.end());
                m_quotes.resize(m_quotes.size() - want);
            }
            Build(chunk, quotes, shells);
            Deliver(chunk);
        }
        if (job.notice) Post(job.notice, job.param);
        job.msgs.clear();
        std::lock_guard<std::mutex> g(m_buildLock);
        m_building = false;
        m_shells.insert(m_shells.end(), shells.begin(), shells.end());
        shells.clear();
        m_quotes.insert(m_quotes.end(), quotes.begin(), quotes.end());
        quotes.clear();
        if (m_vectors.size() < 4) m_vectors.push_back(std::move(job.msgs));
    }
}

void CSocketThread::Deliver(std::vector<CBaseMsg*>& msgs)
{
    while (m_global->ReceivedCount() >= MaxQueued && !m_stop)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    // Only the entry that makes the list non-empty is announced; the rest ride on it.
    if (m_global->QueueReceivedMsgs(msgs, this) == 0) Post(SocketMsgs::Received, 0);
}

bool CSocketThread::BuildHere(std::vector<CBaseMsg*>& msgs)
{
    {
        std::lock_guard<std::mutex> g(m_buildLock);
        if (m_building || !m_jobs.empty()) return false; // the order of the messages
    }
    std::vector<CQuoteMsg*> quotes;
    std::vector<CBaseMsg*> shells;
    Build(msgs, quotes, shells);
    Deliver(msgs);
    msgs.clear();
    qDeleteAll(shells);
    qDeleteAll(quotes);
    return true;
}

void CSocketThread::Pause()
{
    // Cut short by the end of the connection and by bytes waiting to be sent.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(QuietPauseMs);
    std::unique_lock<std::mutex> g(m_buildLock);
    m_pauseWake.wait_until(g, until, [this] { return m_stop || m_sendWaiting; });
    m_sendWaiting = false;
}

void CSocketThread::Post(UINT msg, LPARAM lParam)
{
    PostMessage(m_owner, msg, WPARAM(this), lParam);
}

void CSocketThread::ThreadProc()
{
    std::vector<CBaseMsg*> cut;
    while (!m_stop) {
        FreeSpent();
        bool builderBusy;
        {
            std::lock_guard<std::mutex> g(m_buildLock);
            builderBusy = m_toBuild >= MaxToBuild;
        }
        pollfd pfd{-1, 0, 0};
        int state;
        bool held = false; // inflated input waits: read without waiting for the socket
        {
            std::lock_guard<std::mutex> g(m_lock);
            state = m_state;
            if (m_socket && m_state != Bad && !m_connectFailed) {
                pfd.fd = m_socket->Handle();
                pfd.events = builderBusy ? 0 : POLLIN;
                if (m_state == Connecting || m_socket->HasQueuedData()) pfd.events |= POLLOUT;
                held = !builderBusy && m_socket->HasHeldInput();
            }
        }
        if (builderBusy && pfd.fd >= 0 && !(pfd.events & POLLOUT)) {
            usleep(200);
            continue;
        }
        if (pfd.fd < 0) {
            usleep(1000);
            continue;
        }
        const int rc = ::poll(&pfd, 1, held ? 0 : 100);
        if (held) pfd.revents |= POLLIN;
        if (rc < 0) {
            if (errno == EINTR) continue;
            {
                std::lock_guard<std::mutex> g(m_lock);
                m_state = Bad;
            }
            HandOver(cut, SocketMsgs::Failed, LPARAM("Select error"));
            return;
        }
        if (rc == 0 && !held) continue;

        bool end = false;
        UINT notice = 0;
        LPARAM noticeParam = 0;
        {
            std::lock_guard<std::mutex> g(m_lock);
            if (!m_socket || m_state == Bad || m_connectFailed) continue;
            const int fd = m_socket->Handle();
            if (state == Connecting) {
                // A connect that failed shows as ready with a pending error.
                if (pfd.revents & (POLLERR | POLLHUP) || Net::PendingError(fd) != 0) {
                    Post(SocketMsgs::Connect, -1);
                    m_connectFailed = true;
                    continue;
                }
                if (pfd.revents & POLLOUT) {
                    m_state = Connected;
                    Net::LocalAddress(fd, m_localAddress, m_localPort);
                    Post(SocketMsgs::Connect, 0);
                }
            } else if (pfd.revents & POLLOUT) {
                int error = 0;
                if (!m_socket->SendQueuedData(error)) {
                    m_state = Bad;
                    notice = SocketMsgs::Failed;
                    noticeParam = LPARAM("Send error");
                    end = true;
                }
            }
            // The stream is read in small pieces: a few of them, while they come, make one
            // hand-over.
            for (int piece = 0; !end && !notice && pfd.revents & (POLLIN | POLLHUP | POLLERR); ++piece) {
                int bytes = 0, error = 0;
                if (!m_socket->ReadSocket(bytes, error)) {
                    m_state = Bad;
                    if (bytes == 0 && error == 0 && !m_failText) {
                        notice = SocketMsgs::Closed;
                    } else {
                        notice = SocketMsgs::Failed;
                        noticeParam = LPARAM(m_failText ? m_failText : "Receive error");
                    }
                    end = error != 0;
                }
                if (bytes <= 0 || piece >= ReadPieces || m_cut.size() >= MaxToBuild / 4)
                    break;
            }
            cut.swap(m_cut);
        }
        // Messages cut before a failure go on ahead of its notice.
        // A round of less than a chunk is built here while the builder is idle: one thread less to
        // wake, and the messages are built while what the cutting wrote is still in this core's cache.
        const size_t handed = cut.size();
        const bool quiet = handed > 0 && handed < QuietRound && !notice;
        const bool small = handed > 0 && handed < BuildChunk && !notice;
        if (!(small && BuildHere(cut)) && (!cut.empty() || notice)) HandOver(cut, notice, noticeParam);
        if (end) return;
        if (quiet) Pause();
    }
}
