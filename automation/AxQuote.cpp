/*
 * Turns a bus client's calls into market data registrations, passes the replies on to the event
 * queues, and injects quotes the client makes up itself. Level 1 registrations are paced, posted
 * and counted in m_awaited, so that a reply overtaken by DeregisterAllQuotes can be told apart and
 * discarded. Level 2 and book requests go through an outlet, and their withdrawal is sent only
 * when LastToLeave finds no other holder. An injection is gathered in m_injection, by properties
 * or from one record, and Inject then checks it, stores it in the cache, delivers it and clears
 * the gathered values.
 */
#include "automation/AxQuote.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <climits>
#include <memory>

#include "app/frames/WindowManager.h"
#include "automation/AxQuoteEvents.h"
#include "automation/AxServer.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {
const QString axQuoteDefaultKey = QStringLiteral("7A3C91E4");

// Cuts white space at the end only: "N  " becomes "N", while an empty or blank exchange becomes
// "*".
QString AxQuoteTrimExchange(const QString& exchange)
{
    QString trimmed = exchange;
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    return trimmed.isEmpty() ? QStringLiteral("*") : trimmed;
}

QVariantMap AxQuoteMapArg(const QVariant& arg)
{
    // A map inside a bus call can arrive still marshalled as a QDBusArgument, which toMap would
    // not unpack. Anything that is no map at all ends as an empty map, so its fields read as
    // missing.
    if (arg.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(arg.value<QDBusArgument>());
    return arg.toMap();
}

char AxQuoteFirstChar(const QString& text)
{
    return text.isEmpty() ? 0 : char(text.at(0).unicode());
}

// The injection quote's prices and sizes: the property, the field of a quote update record, the member.
template <class T> struct AxInjected {
    const char* property;
    const char* field;
    T CQuoteMsg::*member;
};
// The member pointers let GetProperty, SetProperty and InjectQuoteUpdate share one table, so a
// price added here is handled by all three.
const AxInjected<double> axInjectedPrices[] = {
    {"BidPrice", "fBidPrice", &CQuoteMsg::m_BidPrice},
    {"AskPrice", "fAskPrice", &CQuoteMsg::m_AskPrice},
    {"LastPrice", "fLastPrice", &CQuoteMsg::m_LastPrice},
};
const AxInjected<qint32> axInjectedSizes[] = {
    {"BidSize", "nBidSize", &CQuoteMsg::m_BidSize},
    {"AskSize", "nAskSize", &CQuoteMsg::m_AskSize},
    {"LastSize", "nLastSize", &CQuoteMsg::m_LastSize},
};
// The entry of the property; null when it is none of the table's.
template <class T, size_t N>
const AxInjected<T>* AxInjectedField(const AxInjected<T> (&table)[N], QLatin1StringView property)
{
    for (const AxInjected<T>& f : table)
        if (property == QLatin1String(f.property)) return &f;
    return nullptr;
}

// A boolean field of a client's record: any non-zero number, or true.
bool AxQuoteFlagArg(const QVariantMap& map, const char* name)
{
    const QVariant v = map.value(QLatin1String(name));
    // Both tests are needed: the string "true" gives 0 as a number but true as a boolean, while
    // the string "2" is caught by the number. A missing field gives false.
    return v.toInt() != 0 || v.toBool();
}

// Where the level 2 and book requests go: the server's outlet, else the program's.
CAxRequestOutlet& AxQuoteOutlet(CAxServer& server, CAxGlobalOutlet& program)
{
    // The result may refer to program, which is a local of the caller, so it must not be kept
    // beyond the caller's scope.
    CAxRequestOutlet* outlet = server.RegTable().Outlet();
    return outlet ? *outlet : program;
}

const QString axQuoteNewsKey = ServerObjects::News();
const QString axQuoteScannerKey = ServerObjects::Scanner();
const QString axQuoteAlertKey = ServerObjects::Alerts();
const QString axQuoteAlertTypes = QStringLiteral("1,3,4"); // the alert registrations without a filter

// The exchange books a level 2 registration may add, in the order they are asked.
struct AxQuoteBook {
    // The flag is the field of the client's record that asks for the book. The key names the
    // object of the request, and the origin goes into both the request and the registration key.
    const char* flag;
    const char* key;
    const char* origin;
};
constexpr AxQuoteBook axQuoteBooks[] = {{"bBats", "-BOOKBATS-", "BAB"},
                                        {"bAttn", "-BOOKATTN-", "ATB"},
                                        {"bNoci", "-BOOKNOCI-", "NOB"},
                                        {"bNyse", "-BOOKNYSE-", "NYB"},
                                        {"bAmex", "-BOOKAMEX-", "AXB"}};
} // namespace

QString AxInjectionAccessKey()
{
    return ReadIniString(QStringLiteral("Automation"), QStringLiteral("InjectionKey"), axQuoteDefaultKey,
                         QStringLiteral("./$JuxGlobal.ini"));
}

CAxQuote::CAxQuote(const CAxClass& cls, CAxServer& server) : CAxObject(cls), m_server(server)
{
    ResetInjection();
}

// An id of 0 means no id and finds nothing. Detached objects are passed over, and when two live
// objects carry the same id the first in the server's list is taken.
CAxQuote* CAxQuote::FindByObjectId(CAxServer& server, qint32 id)
{
    if (id == 0) return nullptr;
    for (CAxObject* object : server.Objects())
        if (auto* quote = dynamic_cast<CAxQuote*>(object); quote && !quote->m_detached && quote->m_objectId == id)
            return quote;
    return nullptr;
}

// Brings the quote being gathered and its order defaults back to their starting values. Since
// Inject ends with this, a client sets the fields again for each injection; m_objectId is left as
// it is.
void CAxQuote::ResetInjection()
{
    m_injection.Reset();
    m_injection.m_Object.clear();
    m_quoteFlag = 1;
    m_defaultQuantity = 0;
    m_defaultAccount.clear();
    m_defaultDestination.clear();
}

// Posts the request to be carried out later. The lambda keeps the receiver's id and not this,
// because the object can be released in the meantime. The optional asked is the deregistration
// count at the time the client called, for a request that first waited its turn in the pacer;
// without it the count is read now.
void CAxQuote::PostRegistration(const QString& symbol, const QString& exchange, bool registering, qint32 objectId,
                                std::optional<quint64> asked)
{
    CAxServer* server = &m_server;
    const qint32 self = ReceiverId();
    const quint64 deregistrations = asked.value_or(m_deregistrations);
    CAxRegTable::Post(server, [server, self, symbol, exchange, registering, objectId, deregistrations] {
        // The object may have gone while the request waited.
        CRegBase* object = server->FindAutomationObject(self);
        if (!object) return;
        if (auto* quote = dynamic_cast<CAxQuote*>(object); quote && registering && objectId == 0) {
            // DeregisterAllQuotes came after this request, so it must not register any more: asked
            // at count 3 and run at count 4, it ends here.
            if (quote->m_deregistrations != deregistrations) return;
            const QString key = symbol.toUpper();
            // One reply is expected for each registration, so two for the same symbol count 2. The
            // key is in upper case, as the replies are looked up that way.
            ++quote->m_awaited[key];
            // The symbol is wanted again, so its next reply must not be thrown away on account of
            // an earlier deregistration.
            quote->m_dropped.remove(key);
        }
        auto record = std::make_unique<CAxQuoteRequest>(CAxQuoteRequest{symbol, exchange, object, objectId});
        if (registering)
            server->RegTable().RegisterQuote(std::move(record));
        else
            server->RegTable().UnregisterQuote(std::move(record));
    });
}

// A second call does nothing. The flag stays set, so later replies and Register calls on this
// object have no effect.
void CAxQuote::Detach()
{
    if (m_detached) return;
    // Goes first because it looks for this object's scanner registration, which RemoveReceiver
    // below takes out of the table.
    RegisterScanner(false);
    m_detached = true;
    m_server.RegTable().RemoveReceiver(this);
    m_server.QuoteEvents().Forget(ReceiverId());
    m_server.Events().DropFor(ReceiverId());
}

void CAxQuote::OnFinalRelease()
{
    // The scanner runs on the quote servers: its stop goes there before the table forgets it.
    if (!m_detached) RegisterScanner(false);
    m_server.QuoteEvents().Forget(ReceiverId());
}

// Not a mere question: it removes this object's registration and then tells whether the key has no
// holder left, neither a receiver in the table nor another part of the program. The removal must
// come first, or this object could count itself as a remaining holder.
bool CAxQuote::LastToLeave(const QString& key, int msgType)
{
    CAxGlobalOutlet program;
    m_server.RegTable().RemoveRegistration(key, msgType, this);
    return m_server.RegTable().Receivers(key, msgType).isEmpty() &&
           !AxQuoteOutlet(m_server, program).OthersHoldKey(key);
}

void CAxQuote::SendBookRequest(const QString& symbol, const QString& key, const QString& origin, int displayType,
                               bool registering)
{
    CAxGlobalOutlet program;
    CAxRequestOutlet& outlet = AxQuoteOutlet(m_server, program);
    CBookRqstMsg request;
    request.m_Sym = symbol;
    request.m_Origin = origin;
    request.m_DisplayType = displayType;
    request.m_Registering = registering ? 1 : 0;
    request.m_SnapQuote = registering;
    request.m_Object = key;
    const QString suffix = outlet.MarketSuffix(symbol);
    // The suffix goes in front of the closing dash: "-BOOKBMFB-" has 10 characters, so a suffix
    // "XY" is inserted at 9 and gives "-BOOKBMFBXY-".
    if (!suffix.isEmpty() && !request.m_Object.isEmpty()) request.m_Object.insert(request.m_Object.size() - 1, suffix);
    const QString regKey = CAxRegTable::BookKeyOf(symbol, origin, displayType);
    // The registration is entered before the request leaves, so that a reply finds its receiver.
    // On the way out the request is sent only when the last holder has left, since others may
    // still live on the same book.
    if (registering)
        m_server.RegTable().AddRegistration(regKey, CAxQuoteEvents::BookMsgType, this);
    else if (!LastToLeave(regKey, CAxQuoteEvents::BookMsgType))
        return;
    outlet.SendBookRequest(request, this);
}

void CAxQuote::SendLevelTwoQuoteRequest(const QString& symbol, const QString& suffix, bool registering,
                                        bool specialInst)
{
    CAxGlobalOutlet program;
    CAxRequestOutlet& outlet = AxQuoteOutlet(m_server, program);
    // Level 2 has its own key, "ABC@2" for the symbol ABC, and so is held and left apart from the
    // level 1 registrations, whose keys end in an exchange.
    const QString key = symbol + QStringLiteral("@2");
    // The registration comes with the reply: one asked for and left before it came still unsubscribes.
    if (!registering && !LastToLeave(key, CAxQuoteEvents::QuoteMsgType)) return;
    CQuoteRqstMsg request;
    request.m_Sym = QStringList{key};
    request.m_Level = 2;
    request.m_Registering = request.m_SnapQuote = registering;
    if (specialInst) request.m_SpecialInst = 4;
    // With the suffix "XY" this gives "-MDQUOTESXY-".
    request.m_Object = QStringLiteral("-MDQUOTES") + suffix + QLatin1Char('-');
    request.m_SourceThreadId = ReceiverId();
    outlet.FlushQuoteRequest(request);
}

// Chooses one of three roads by the symbol: a Brazilian one asks for a single book, one with a
// market suffix for a level 2 quote, and the rest for each exchange book flagged in the record. An
// empty or refused symbol does nothing, and bReg decides between registering and leaving on all
// three.
void CAxQuote::RegisterL2(const QVariantMap& rq)
{
    const QString symbol = rq.value(QStringLiteral("bstrSymbol")).toString();
    const bool registering = AxQuoteFlagArg(rq, "bReg");
    CGlobal& global = Global();
    CAxGlobalOutlet program;
    CAxRequestOutlet& outlet = AxQuoteOutlet(m_server, program);
    if (symbol.isEmpty() || outlet.RefuseSymbol(symbol)) return;
    // Tested before the suffix, so a Brazilian symbol takes the book road even when it has a
    // market suffix; SendBookRequest then works the suffix into the key.
    if (global.IsBrazilSymbol(symbol, true)) {
        SendBookRequest(symbol, QStringLiteral("-BOOKBMFB-"), QStringLiteral("BMFB"), 4, registering);
        return;
    }
    const QString suffix = outlet.MarketSuffix(symbol);
    if (!suffix.isEmpty()) {
        constexpr int fullDepthService = 24;
        // False only when the client sets bOmitSpecialInst and the market service is not enabled;
        // an enabled service overrules the client's wish.
        const bool specialInst = !AxQuoteFlagArg(rq, "bOmitSpecialInst") || global.IsMarketEnabled(fullDepthService);
        SendLevelTwoQuoteRequest(symbol, suffix, registering, specialInst);
        // "ABC.TV" also asks for "ABC.TO", with the same direction, so both are left together as
        // well. The length test keeps out a bare ".TV", which has 3 characters.
        if (symbol.size() >= 4 && symbol.endsWith(QLatin1String(".TV"))) {
            QString twin = symbol;
            twin.back() = QLatin1Char('O');
            // The same road as the first: the window manager's quote request would put the market
            // suffix into the object key a second time.
            SendLevelTwoQuoteRequest(twin, outlet.MarketSuffix(twin), registering, specialInst);
        }
        return;
    }
    // Several flags give several requests, one for each book; with no flag set nothing is sent.
    for (const AxQuoteBook& book : axQuoteBooks)
        if (AxQuoteFlagArg(rq, book.flag))
            SendBookRequest(symbol, QLatin1String(book.key), QLatin1String(book.origin), 0, registering);
}

void CAxQuote::RegisterScanner(bool on)
{
    // A start is sent on each call. A stop is sent only when RemoveRegistration reports true and
    // nobody else in the program holds the scanner key, so that leaving does not silence another
    // user of the scanner.
    if (on) {
        m_server.RegTable().AddRegistration(axQuoteScannerKey, CAxQuoteEvents::ScannerMsgType, this);
    } else if (!m_server.RegTable().RemoveRegistration(axQuoteScannerKey, CAxQuoteEvents::ScannerMsgType, this) ||
               CAxGlobalOutlet().OthersHoldKey(axQuoteScannerKey)) {
        return;
    }
    CScannerRqstMsg request;
    request.m_Registering = on ? 1 : 0;
    Global().SendToQuoteServers(request, axQuoteScannerKey, ReceiverId(), true);
}

// The table is changed first and the request follows through the window manager; without a window
// manager nothing is sent. A stop ends early when RemoveRegistration reports false.
void CAxQuote::RegisterNews(bool on)
{
    if (on)
        m_server.RegTable().AddRegistration(axQuoteNewsKey, CAxQuoteEvents::NewsMsgType, this);
    else if (!m_server.RegTable().RemoveRegistration(axQuoteNewsKey, CAxQuoteEvents::NewsMsgType, this))
        return;
    CRegisterMsg request;
    request.m_Registering = on;
    request.AddObject(axQuoteNewsKey);
    request.AddMsgType(CAxQuoteEvents::NewsMsgType);
    CGlobal& global = Global();
    if (CWindowManager* manager = global.m_pWindowManager)
        manager->SendRegisterRequest(request, global.GetWindowHost().MainWindow(), this);
}

void CAxQuote::RegisterAlerts(bool on, bool allSymbols, bool noSnapshot, const QString& keys, const QString& types)
{
    // Switching off clears the two other switches too, whatever was passed for them. The switches
    // belong to the server and the filters to the global cache, not to this object, so each call
    // replaces the choice of the one before, whichever object made it.
    m_server.QuoteEvents().SetAlertSwitches(on, on && allSymbols, on && noSnapshot);
    CGlobal& global = Global();
    global.GetCache().SetAlertKeyFilter(keys);
    global.GetCache().SetAlertTypeFilter(types);
    if (on) {
        CRegisterMsg request;
        request.m_Registering = true;
        request.AddObject(axQuoteAlertKey);
        // One registration for the alert key covers all four message types.
        for (int type : {MsgTypes::Alert2Msg, MsgTypes::BovespaAlertMsg, MsgTypes::TmxAlertMsg, MsgTypes::ArcaAlertMsg})
            request.AddMsgType(type);
        if (CWindowManager* manager = global.m_pWindowManager)
            manager->SendRegisterRequest(request, global.GetWindowHost().MainWindow());
    }
    if (m_server.QuoteEvents().AlertsWithoutSnapshot()) return;
    for (int type : {MsgTypes::MdxListRqst2Msg, MsgTypes::BovespaMdxListRqstMsg, MsgTypes::TmxMdxListRqstMsg,
                     MsgTypes::ArcaMdxListRqstMsg}) {
        // The four list requests share one message class and differ only in the type written over
        // m_type.
        CMdxListRqst2Msg request;
        request.m_type = type;
        request.m_Object = axQuoteAlertKey;
        global.SendToQuoteServers(request, axQuoteAlertKey, ReceiverId(), true);
    }
}

// Sorts the replies to this object's requests: book replies go straight to the event queues, quote
// replies on by level, and other types are ignored.
void CAxQuote::OnRequestReply(CBaseMsg& msg)
{
    if (m_detached) return;
    if (msg.GetType() == MsgTypes::BookRplyMsg) {
        m_server.QuoteEvents().TakeBookReply(*this, static_cast<CBookRplyMsg&>(msg));
        return;
    }
    if (msg.GetType() != MsgTypes::QuoteRplyMsg) return;
    auto& reply = static_cast<CQuoteRplyMsg&>(msg);
    // TakeAwaitedReply changes the counts, so the order of these tests matters. It may run only
    // for level 1 replies without a request id, the counterpart of PostRegistration, which counts
    // only registrations with object id 0.
    if (reply.m_Level == 1 && !reply.m_RqstId && !TakeAwaitedReply(reply)) return;
    // A registration made for another quote object goes to that object (none when no live quote
    // object carries the id); the snapshot comes here.
    CAxObject* target = reply.m_RqstId ? FindByObjectId(m_server, reply.m_RqstId) : this;
    if (reply.m_Level == 2)
        m_server.QuoteEvents().TakeLevelTwoReply(*this, target, reply);
    else
        m_server.QuoteEvents().TakeReply(*this, target, reply);
}

// Settles the books for a reply and returns false when it must be discarded. If
// DeregisterAllQuotes came while ABC was awaited, ABC stands in m_dropped; the late reply takes it
// out and is refused, and a later one passes.
bool CAxQuote::TakeAwaitedReply(CQuoteRplyMsg& reply)
{
    bool dropped = false;
    // Goes through all items even after a dropped one is found, because each awaited symbol in the
    // reply has to be counted down.
    for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        const QString key = item->m_Symbol.toUpper();
        // Awaited is looked at before dropped: a symbol registered again belongs to the new
        // registration.
        if (auto it = m_awaited.find(key); it != m_awaited.end()) {
            if (--*it == 0) m_awaited.erase(it);
        } else if (m_dropped.remove(key)) {
            dropped = true;
        }
    }
    return !dropped;
}

// Answers a registration from a record already at hand. It stands for the server's reply, so it
// counts the symbol down as TakeAwaitedReply does; otherwise the symbol would stay awaited after
// its answer.
void CAxQuote::AnswerFromRecord(const CQuoteInfo& record, bool greeks)
{
    if (m_detached) return;
    // The decrement sits at the end of the condition, so it happens only for a symbol that is
    // found, and the entry goes when its count reaches 0.
    if (auto it = m_awaited.find(record.m_Symbol.toUpper()); it != m_awaited.end() && --*it == 0) m_awaited.erase(it);
    m_server.QuoteEvents().QueueSnap(*this, record);
    if (greeks) m_server.QuoteEvents().QueueGreeks(*this, record);
}

// The checks run in order: permission, key, symbol. A refusal for lack of permission leaves the
// gathered values in place, while a wrong key or a missing symbol clears them.
qint32 CAxQuote::Inject(const QString& key)
{
    if (!StationRights().IsAutomationAllowed()) return InjectNotAllowed;
    if (key != AxInjectionAccessKey()) {
        ResetInjection();
        return InjectWrongKey;
    }
    if (m_injection.m_Symbol.isEmpty()) {
        ResetInjection();
        return InjectNoSymbol;
    }
    CQuoteMsg& q = m_injection;
    // The step through quint8 keeps a character above 127 from being sign-extended: a signed char
    // of -23 becomes 233, not 65513.
    q.m_Object = q.m_Symbol + QLatin1Char('@') + QChar(char16_t(quint8(q.m_Exch)));
    q.m_ValidFlags[0] |= 0x0F;
    CGlobal& global = Global();
    CBaseCache& cache = global.GetCache();
    const QString key2 = CBaseCache::QuoteKey(q.m_Symbol, char16_t(quint8(q.m_Exch)));
    CQuoteInfo* record = cache.FindQuoteInfoByKey(key2);
    bool announce = false;
    if (record) {
        record->ApplyQuoteMsg(q, false);
        // A record without a symbol has not been filled in yet, so it gets its identity here and
        // is announced like a new one. A record already known is only updated.
        if (record->m_Symbol.isEmpty()) {
            record->m_Symbol = q.m_Symbol;
            record->m_Exch = q.m_Exch;
            announce = true;
        }
    } else {
        auto made = std::make_unique<CQuoteInfo>(q, &cache);
        made->m_Symbol = q.m_Symbol;
        made->m_Exch = q.m_Exch;
        made->m_ownQuote = true;
        made->m_Aux4 = 1; // shares per contract
        made->m_Aux9 = 1; // premium multiplier
        // The cache takes ownership here; the code below goes on with the pointer it returns, as
        // made is empty after the move.
        record = cache.AddQuoteInfo(key2, std::move(made));
        announce = true;
    }
    record->m_injected = true;
    // Written on every injection, so defaults the client did not set this time replace earlier
    // ones with 0 or empty text. This comes before the announcement, so that listeners find the
    // record complete.
    record->m_lotUnit = m_defaultQuantity;
    record->m_defaultAccount = m_defaultAccount;
    record->m_defaultDest = m_defaultDestination;
    if (announce) global.GetWindowHost().AnnounceQuoteItem(*record);
    // The automation receivers first, as with a quote from the servers.
    global.GetAutomationHost().DeliverQuote(q, record);
    global.DistributeQuoteToSubscribers(q, record);
    // Must stay last: q refers to m_injection, so an earlier reset would deliver an emptied quote.
    ResetInjection();
    return InjectDone;
}

// Returns true when the member is known here, even if the call had no effect or ended in an error
// reply. Paced members return without answering, as AxPaceQuoteRequest was given the call and the
// bus; the others answer through done.
bool CAxQuote::HandleCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    const QString member = call.member();
    const QList<QVariant> args = call.arguments();
    const auto done = [&](const QVariantList& out = {}) { return Answer(call, bus, out); };
    // A detached object answers Register calls with an empty reply and does nothing; the
    // Deregister members are still carried out.
    if (m_detached && member.startsWith(QLatin1String("Register"))) return done();
    if (member == QLatin1String("RegisterQuote")) {
        const QString symbol = args.value(0).toString(), exchange = args.value(1).toString();
        // The deregistration count is captured now, when the call arrives. If it were read when
        // the turn comes, a DeregisterAllQuotes made during the wait would go unnoticed. The work
        // uses the object handed to it, not this, which may be gone by then.
        AxPaceQuoteRequest(m_server, *this, call, bus, [symbol, exchange, asked = m_deregistrations](CAxObject& self) {
            dynamic_cast<CAxQuote&>(self).PostRegistration(symbol, exchange, true, 0, asked);
        });
        return true;
    }
    if (member == QLatin1String("DeregisterQuote")) {
        PostRegistration(args.value(0).toString(), args.value(1).toString(), false, 0);
        return done();
    }
    if (member == QLatin1String("RegisterQuoteEx")) {
        const QVariantMap reg = AxQuoteMapArg(args.value(0));
        const QString symbol = reg.value(QStringLiteral("bstrSymbol")).toString();
        const QString exchange = reg.value(QStringLiteral("bstrExch")).toString();
        const bool registering = reg.value(QStringLiteral("bReg")).toInt() != 0 ||
                                 reg.value(QStringLiteral("bReg")).toBool();
        // Names another quote object that shall receive the registration; 0, also the result of a
        // missing field, means this one.
        const qint32 objectId = reg.value(QStringLiteral("nObjectId")).toInt();
        // Both ways the request record takes its turn among the registrations.
        AxPaceQuoteRequest(m_server, *this, call, bus, [symbol, exchange, registering, objectId](CAxObject& self) {
            dynamic_cast<CAxQuote&>(self).PostRegistration(symbol, exchange, registering, objectId);
        });
        return true;
    }
    if (member == QLatin1String("DeregisterAllQuotes")) {
        // Makes registrations that were asked for earlier and still wait recognisable as outdated
        // when PostRegistration's lambda runs.
        ++m_deregistrations;
        // Replies to requests already sent can still arrive, so their symbols are remembered as
        // dropped before the counts are cleared.
        for (auto it = m_awaited.cbegin(); it != m_awaited.cend(); ++it)
            m_dropped.insert(it.key());
        m_awaited.clear();
        // As in Detach, the scanner stop comes before RemoveReceiver takes the registration away.
        RegisterScanner(false);
        m_server.RegTable().RemoveReceiver(this);
        return done();
    }
    static const QStringList marketData = {
        QStringLiteral("RegisterAlerts"), QStringLiteral("RegisterAllAlerts"),  QStringLiteral("RegisterNews"),
        QStringLiteral("RegisterAlertsNoSnapshot"), QStringLiteral("RegisterAlertsEx"), QStringLiteral("RegisterL2"),
        QStringLiteral("RegisterScanner")};
    if (marketData.contains(member)) {
        // Without the station's right to pass market data: no effect at all.
        if (!m_server.QuoteEvents().Allowed()) return done();
        // Serves only the members whose first argument is a boolean. RegisterL2 and
        // RegisterAlertsEx pass a record there and read their flag from it.
        const bool on = args.value(0).toBool();
        if (member == QLatin1String("RegisterL2")) {
            const QVariantMap request = AxQuoteMapArg(args.value(0));
            AxPaceQuoteRequest(m_server, *this, call, bus,
                               [request](CAxObject& self) { dynamic_cast<CAxQuote&>(self).RegisterL2(request); });
            return true;
        }
        if (member == QLatin1String("RegisterScanner"))
            RegisterScanner(on);
        else if (member == QLatin1String("RegisterNews"))
            RegisterNews(on);
        else if (member == QLatin1String("RegisterAlerts"))
            RegisterAlerts(on, false, false, QString(), axQuoteAlertTypes);
        else if (member == QLatin1String("RegisterAllAlerts"))
            RegisterAlerts(on, true, false, QString(), axQuoteAlertTypes);
        else if (member == QLatin1String("RegisterAlertsNoSnapshot"))
            RegisterAlerts(on, args.value(1).toBool(), true, QString(), axQuoteAlertTypes);
        else {
            // The one alert member with filters of the client's own; the others pass no key filter
            // and the default types.
            const QVariantMap reg = AxQuoteMapArg(args.value(0));
            RegisterAlerts(AxQuoteFlagArg(reg, "bReg"), AxQuoteFlagArg(reg, "bAllSymbols"),
                           AxQuoteFlagArg(reg, "bNoSnapshot"), reg.value(QStringLiteral("bstrKeys")).toString(),
                           reg.value(QStringLiteral("bstrTypes")).toString());
        }
        return done();
    }
    if (member == QLatin1String("IsQuoteRegistered")) {
        // Symbol ABC with a blank exchange asks for "ABC@*". The answer is true only when this
        // object itself is among the receivers, not when just another one is.
        const QString key = args.value(0).toString() + QLatin1Char('@') + AxQuoteTrimExchange(args.value(1).toString());
        const bool held = m_server.RegTable().Receivers(key, CAxQuoteEvents::QuoteMsgType).contains(this);
        return done({held});
    }
    if (member == QLatin1String("SetTradesOnly")) {
        m_server.QuoteEvents().SetLastSaleOnly(args.value(0).toBool());
        return done();
    }
    if (member == QLatin1String("InjectQuote")) return done({Inject(args.value(0).toString())});
    if (member == QLatin1String("InjectQuoteUpdate")) {
        const QVariantMap map = AxQuoteMapArg(args.value(0));
        CAxRecord record(AxRecordKind::QuoteUpdate);
        QString error;
        // A record that does not fit is refused before m_injection is touched, so values gathered
        // earlier survive the error.
        if (!record.FromMap(map, &error)) {
            bus.send(call.createErrorReply(AxBus::ErrorName("InvalidArg"), error));
            return true;
        }
        // Only the quote's own fields are replaced; default quantity, account and destination set
        // earlier as properties still apply to this injection.
        m_injection.m_Exch = AxQuoteFirstChar(record.Text("bstrExch"));
        m_injection.m_Symbol = record.Text("bstrSymbol");
        for (const auto& f : axInjectedPrices)
            m_injection.*f.member = record.Double(f.field);
        for (const auto& f : axInjectedSizes)
            m_injection.*f.member = record.Long(f.field);
        // The injection's own outcome, not a blanket 0.
        return done({Inject(args.value(1).toString())});
    }
    if (member == QLatin1String("Detach")) {
        Detach();
        return done();
    }
    return false;
}

// Looks in the price and size tables first and then by name; false means the property is not known
// here. The pending count adds the queued events to those still being merged, and the dropped
// count is capped at INT_MAX because it is passed on as 32 bits.
bool CAxQuote::GetProperty(const CAxMember& property, QVariant& value)
{
    const QLatin1StringView name(property.name);
    const CQuoteMsg& q = m_injection;
    if (const auto* price = AxInjectedField(axInjectedPrices, name))
        value = q.*price->member;
    else if (const auto* size = AxInjectedField(axInjectedSizes, name))
        value = q.*size->member;
    else if (name == QLatin1String("PendingEventCount"))
        value = qint32(m_server.Events().PendingFor(ReceiverId()) + m_server.QuoteEvents().MergingFor(ReceiverId()));
    else if (name == QLatin1String("DroppedEventCount"))
        value = qint32(qMin<qint64>(m_server.QuoteEvents().DroppedFor(ReceiverId()), INT_MAX));
    else if (name == QLatin1String("Symbol"))
        value = q.m_Symbol;
    else if (name == QLatin1String("Exchange"))
        value = q.m_Exch ? QString(QChar(char16_t(quint8(q.m_Exch)))) : QString();
    else if (name == QLatin1String("QuoteFlag"))
        value = m_quoteFlag;
    else if (name == QLatin1String("DefaultQuantity"))
        value = m_defaultQuantity;
    else if (name == QLatin1String("DefaultAccount"))
        value = m_defaultAccount;
    else if (name == QLatin1String("DefaultDestination"))
        value = m_defaultDestination;
    else if (name == QLatin1String("ObjectId"))
        value = m_objectId;
    else
        return false;
    return true;
}

// Setting a quote field only gathers it; nothing goes out until InjectQuote. The two event counts
// are missing here, so an attempt to set them returns false. Of an exchange text only the first
// character is kept, "NYSE" becoming 'N', and text that is no number sets a numeric property to 0.
bool CAxQuote::SetProperty(const CAxMember& property, const QVariant& value)
{
    const QLatin1StringView name(property.name);
    CQuoteMsg& q = m_injection;
    if (const auto* price = AxInjectedField(axInjectedPrices, name))
        q.*price->member = value.toDouble();
    else if (const auto* size = AxInjectedField(axInjectedSizes, name))
        q.*size->member = value.toInt();
    else if (name == QLatin1String("Symbol"))
        q.m_Symbol = value.toString();
    else if (name == QLatin1String("Exchange"))
        q.m_Exch = AxQuoteFirstChar(value.toString());
    else if (name == QLatin1String("QuoteFlag"))
        m_quoteFlag = value.toInt();
    else if (name == QLatin1String("DefaultQuantity"))
        m_defaultQuantity = value.toInt();
    else if (name == QLatin1String("DefaultAccount"))
        m_defaultAccount = value.toString();
    else if (name == QLatin1String("DefaultDestination"))
        m_defaultDestination = value.toString();
    else if (name == QLatin1String("ObjectId"))
        m_objectId = value.toInt();
    else
        return false;
    return true;
}
