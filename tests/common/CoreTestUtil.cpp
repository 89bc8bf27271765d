#include "common/CoreTestUtil.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include "common/TestNet.h"
#include "common/TestWait.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/PositionItemEx.h"
#include "core/session/SocketThread.h"
#include "platform/Net.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/ServerObjects.h"

#include "protocol/marketdata/BookMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/transport/FrameCut.h"

void TestHost::SendBookRequest(CBookRqstMsg& request, CRegBase*)
{
    bookRequests.append(request.m_Sym + QLatin1Char('@') + request.m_Origin);
}

void TestHost::SendMdBookRequest(CBookRqstMsg& request, CRegBase*)
{
    mdBookRequests.append(request.m_Sym + QLatin1Char('@') + request.m_Origin);
}

void TestHost::BroadcastDeskItemChange(CDeskStageOrder* item, char action)
{
    // A null item is recorded with id 0: action 'D' without an item gives "D:0".
    deskChanges.append(QStringLiteral("%1:%2").arg(QChar(action)).arg(item ? item->m_StageId : 0));
}

// ---- positions
void TestHost::SendOrder(COrderMsg& order, CRegBase*, const CQuoteInfo*)
{
    auto copy = std::make_unique<COrderMsg>();
    // This assignment takes only the COrderFields part. The instrument and the reasons are copied
    // by hand below; whatever else a COrderMsg holds keeps its default in the recorded copy.
    static_cast<COrderFields&>(*copy) = order;
    copy->m_Instrument = order.m_Instrument;
    copy->m_msgReasons = order.m_msgReasons;
    orders.push_back(std::move(copy));
}

// ---- orders: the exchange-rules dialogs, answered as scripted (Cancel / 0 when none is left)
bool TestHost::ConfirmNysePlus(COrderMsg& order, bool locateForm, CDataSocket* client, CRegBase* owner)
{
    nysePlusOwners.append(owner);
    nysePlusClients.append(client);
    nysePlusLocateForms.append(locateForm);
    nysePlusOrders.append(order.m_Sym);
    // The callback runs after the call is recorded but before an answer is taken, so it can still
    // script the answer to this very dialog.
    if (onDialog) onDialog();
    if (nysePlusAnswers.isEmpty() || !nysePlusAnswers.takeFirst()) return false;
    // An empty locateBroker keeps the order's own broker, while quantity and time are overwritten
    // on every accepted answer. A refusal leaves the order untouched.
    if (!locateBroker.isEmpty()) order.m_LocateBroker = locateBroker;
    order.m_LocateQty = locateQty;
    order.m_LocateTime = locateTime;
    return true;
}

int TestHost::AskNysePlus30Sec(const COrderMsg& order, const QString& earlierTime, CDataSocket*, CRegBase*)
{
    thirtySecAsked.append(earlierTime);
    thirtySecOrders.append(order.m_Sym);
    if (onDialog) onDialog();
    return thirtySecAnswers.isEmpty() ? 0 : thirtySecAnswers.takeFirst();
}

std::unique_ptr<CBaseMsg> Received(CBaseMsg& msg)
{
    QByteArray bytes;
    if (!msg.Encode(bytes)) return nullptr;
    return MakeReceivedMsg(bytes);
}

CPositionItemEx* StoreNewPosition(CBaseCache& cache, const CPositionItem& item)
{
    auto p = std::make_shared<CPositionItemEx>(item);
    p->RecalcTotals();
    // Taken before the move below empties p. The pointer returned owns nothing and is good only
    // while the item is kept.
    CPositionItemEx* raw = p.get();
    bool deleted = false;
    cache.StorePosition(std::move(p), nullptr, deleted);
    return raw;
}

// Writes straight into the account map, without StoreAccounts, and replaces an entry already there
// under that name.
CAcctItem& AddAccountTo(CBaseCache& cache, const QString& account)
{
    auto item = std::make_unique<CAcctItem>();
    item->m_Acct = account;
    CAcctItem& added = *item;
    cache.m_accounts[account] = std::move(item);
    return added;
}

CQuoteInfo* StoreQuote(CBaseCache& cache, const QString& sym, double bid, double ask, double last, double close,
                       char instrument)
{
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = sym;
    quote->m_BidPrice = bid;
    quote->m_AskPrice = ask;
    quote->m_LastPrice = last;
    quote->m_ClosePrice = close;
    // The key is the symbol qualified by its instrument, while m_Symbol keeps the plain text; a
    // lookup has to qualify the symbol the same way.
    return cache.AddQuoteInfo(CBaseCache::QualifySymbol(sym, instrument), std::move(quote));
}

bool ConnectQuoteServer(CGlobal& g, int port)
{
    g.ConnectQuoteSocket(QStringLiteral("127.0.0.1"), port, nullptr);
    // Connected, and the server's feeds announced: requests go only to a server that announced their key.
    return WaitFor(
        [&] {
            // Only the first connection is looked at. The hook is tested before the call because
            // an unset one cannot be called.
            return !g.m_quoteConns.isEmpty() && g.m_cacheHooks.findQuoteRoutes &&
                   g.m_cacheHooks.findQuoteRoutes(ServerObjects::Quotes()).contains(g.m_quoteConns[0]);
        },
        5000);
}

void FillOpenOrder(COrderUpdateMsg& u, qint32 id, const QString& sym, char side, double limit, const QString& acct,
                   qint32 leaves)
{
    u.m_RecordId = id;
    u.m_Sym = sym;
    u.m_Side = side;
    u.m_PriceType = PriceTypes::Lmt;
    u.m_LmtPrice = limit;
    u.m_Acct = acct;
    u.m_Station = "TRADER1";
    // Quantity and leaves are the same, so nothing counts as filled: leaves of 300 make an order
    // for 300 with 300 open.
    u.m_Qty = leaves;
    u.m_LvsQty = leaves;
    u.m_Action = 'C';
}

void FillSwipeOrder(COrderMsg& order, const QString& tempId, const QString& sym, char side, qint32 qty,
                    const QString& list, const QString& acct)
{
    order.m_TempId = tempId;
    order.m_Sym = sym;
    order.m_Side = side;
    order.m_Qty = qty;
    order.m_Dest = "SWIPE";
    order.m_ExecBroker = list;
    order.m_Acct = acct;
}

CAcctItem& AddAccountItem(CAcctRplyMsg& page, const QString& account)
{
    auto* item = new CAcctItem;
    item->m_Acct = account;
    page.m_items.append(item);
    return *item;
}

CAcctItem* StoreAccountList(CBaseCache& cache, const QString& account)
{
    CAcctRplyMsg reply;
    AddAccountItem(reply, account);
    cache.StoreAccounts(reply);
    return cache.FindAccount(account);
}

std::unique_ptr<CBaseMsg> Typed(CBaseMsg& msg)
{
    std::unique_ptr<CBaseMsg> base = Received(msg);
    if (!base) return nullptr;
    bool ok = false;
    std::unique_ptr<CBaseMsg> typed = CreateMessageOfType(*base, &ok);
    // A message that cannot be built as its own type gives null here, whereas SocketPair::Sent
    // falls back to the untyped one.
    return ok ? std::move(typed) : nullptr;
}

std::unique_ptr<CBaseMsg> ReceivedQuote(CQuoteMsg& quote)
{
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int n = quote.EncodeFrame(area);
    if (n <= 0) return nullptr;
    // The byte array copies just the n bytes written, so the message does not depend on the stack
    // buffer.
    std::unique_ptr<CBaseMsg> base = MakeReceivedMsg(QByteArray(reinterpret_cast<const char*>(area), n));
    if (!base) return nullptr;
    bool ok = false;
    std::unique_ptr<CBaseMsg> typed = CreateMessageOfType(*base, &ok);
    return ok ? std::move(typed) : nullptr;
}

SocketPair::SocketPair(qint64 threadId, int state) : socket(std::make_unique<CDataSocket>())
{
    // One end goes to the CDataSocket, the other stays with the test as far. Both are
    // non-blocking, so reading when nothing has come does not hang the test.
    int fds[2] = {-1, -1};
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    raw = socket.get();
    socket->Attach(fds[0], false);
    far = fds[1];
    socket->m_peerThreadId = threadId;
    socket->m_state = state;
}

SocketPair::~SocketPair()
{
    socket.reset();
    if (far >= 0) ::close(far);
}

QByteArray SocketPair::Read()
{
    return ReadAvailableBytes(far);
}

namespace {
void CutFrames(QByteArray& pending, QList<QByteArray>& frames)
{
    for (;;) {
        int total = 0;
        // A frame is cut only when all of it has arrived. With 50 bytes pending and frames of 20
        // and 24, both are moved and the last 6 bytes wait for the next read.
        if (FrameCut::PeekFrame(pending.constData(), int(pending.size()), total) != FrameCut::Peek::Ready ||
            pending.size() < total)
            return;
        frames.append(pending.left(total));
        pending.remove(0, total);
    }
}
} // namespace

const QList<QByteArray>& SocketPair::Frames()
{
    pending += Read();
    CutFrames(pending, frames);
    return frames;
}

// Goes through every frame since the pair was made, not just the new ones: a message returned by
// one call is returned again by the next.
std::vector<std::unique_ptr<CBaseMsg>> SocketPair::Sent(int type)
{
    std::vector<std::unique_ptr<CBaseMsg>> out;
    for (const QByteArray& frame : Frames()) {
        std::unique_ptr<CBaseMsg> base = MakeReceivedMsg(frame);
        if (!base || base->GetType() != type) continue;
        bool ok = false;
        std::unique_ptr<CBaseMsg> typed = CreateMessageOfType(*base, &ok);
        out.push_back(ok ? std::move(typed) : std::move(base));
    }
    return out;
}

CoreFixture::~CoreFixture()
{
    // The lists hold plain pointers to sockets that tests may own, so they are emptied before the
    // global can use them again. The pricing is shared by the whole process and is put back for
    // the next test.
    g.m_localClients.clear();
    g.m_quoteConns.clear();
    g.SetWindowHost(nullptr);
    g.SetAutomationHost(nullptr);
    CItemInfo::Pricing() = savedPricing;
}

void CoreFixture::HandleReceived(CBaseMsg& msg, CDataSocket* link)
{
    std::unique_ptr<CBaseMsg> received = Received(msg);
    // A failed assertion leaves only this function: the handler is not called, and the calling
    // test goes on unless it checks for the failure.
    ASSERT_TRUE(received);
    handler().HandleMessage(received.get(), link);
}

void CoreFixture::UseDataSocket(SocketPair& pair, bool loggedIn)
{
    g.m_pDataSocket = pair.raw;
    // The pair gives up the socket here, unlike in AddClient, where it still owns it and must
    // outlive its use by the global.
    pair.Release();
    if (loggedIn) g.m_loginState = 1;
}

void CoreFixture::AddClient(SocketPair& pair)
{
    // A client that has identified itself: what it sends counts.
    pair.raw->m_peerIdentified = true;
    g.m_localClients.append(pair.raw);
}

QuotePeer::QuotePeer(CGlobal& global) : g(global) {}

QuotePeer::~QuotePeer()
{
    // Taken off the global's list before it is deleted, so that no dangling pointer stays there.
    g.m_quoteConns.removeAll(link);
    delete link;
    if (peer >= 0) ::close(peer);
    if (listenFd >= 0) ::close(listenFd);
}

bool QuotePeer::Open()
{
    // Port 0 lets the system pick a free port, which is then read back for the link to connect to.
    listenFd = Net::ListenLoopback(0, 1);
    QString ip;
    int port = 0;
    Net::LocalAddress(listenFd, ip, port);
    link = new CSocketThread(0, &g);
    if (!link->Connect("127.0.0.1", port)) return false;
    if (!WaitFor([&] { return (peer = Net::AcceptOne(listenFd)) >= 0; })) return false;
    ::fcntl(peer, F_SETFL, O_NONBLOCK);
    if (!WaitFor([&] { return link->GetState() == CSocketThread::Connected; })) return false;
    // Added only once both ends are up, so a failed Open leaves the global's connections as they
    // were.
    g.m_quoteConns.append(link);
    return true;
}

// The count is a total since the start: after two frames, Frames(3) waits for one more. The wait
// ends after two seconds, so fewer may come back and the caller has to check the size.
const QList<QByteArray>& QuotePeer::Frames(int count)
{
    const auto readSome = [&] {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::recv(peer, buf, sizeof buf, 0);
            if (n <= 0) break;
            pending.append(buf, n);
        }
        CutFrames(pending, frames);
        return frames.size() >= count;
    };
    if (!readSome()) WaitFor(readSome, 2000);
    return frames;
}

COrderCapture::COrderCapture(CGlobal& global, bool forward) : m_global(global), m_forward(forward)
{
    m_global.GetOrderChecker().SetSendSink(this);
}

COrderCapture::~COrderCapture()
{
    // Clears the sink instead of restoring an earlier one, so two captures on one global cannot be
    // nested.
    m_global.GetOrderChecker().SetSendSink(nullptr);
}

bool COrderCapture::Send(COrderMsg& msg)
{
    Sent s;
    s.sym = msg.m_Sym;
    s.acct = msg.m_Acct;
    s.dest = msg.m_Dest;
    s.execInst = msg.m_ExecInst;
    s.commName = msg.m_CommName;
    s.strategy = msg.m_Strategy;
    s.preference = msg.m_SorPreference;
    s.execBroker = msg.m_ExecBroker;
    s.spreadId = msg.m_SpreadId;
    s.currency = msg.m_Currency;
    s.instrument = msg.m_Instrument;
    s.listingExch = msg.m_ListingExch;
    s.side = msg.m_Side;
    s.tif = msg.m_Tif;
    s.qty = msg.m_Qty;
    s.display = msg.m_Display;
    s.minQty = msg.m_MinQty;
    s.priceType = msg.m_PriceType;
    s.orderFlags = msg.m_OrderFlags;
    s.lmtPrice = msg.m_LmtPrice;
    s.stpPrice = msg.m_StpPrice;
    s.pegDiff = msg.m_PegDiff;
    s.discretion = msg.m_Discretion;
    s.trailAmt = msg.m_TrailAmt;
    s.trailInc = msg.m_TrailInc;
    sent.push_back(s);
    // The order is recorded whether or not it goes out. Without forwarding the sender is told it
    // succeeded; with it, the result is the server send's own.
    return !m_forward || m_global.SendToServer(msg);
}
