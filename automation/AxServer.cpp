/*
 * Takes the D-Bus calls for a whole subtree of automation objects, queues them by sender and
 * serves them in turn. Calls enter at handleMessage, which only bounds and queues them;
 * ServeQueued later picks one call per sender and hands it to Serve, which routes it to the server
 * object, a property or an object's method. AddObject enters an object into the path, creator,
 * receiver id, process and user tables, and Release takes it out of them again, so both must
 * change together. Quotes, books and alerts coming from the core are passed on to the quote and
 * book event handlers.
 */
#include "automation/AxServer.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QSet>
#include <cmath>
#include <malloc.h>

#include "automation/AxApp.h"
#include "automation/AxBook.h"
#include "automation/AxBookEvents.h"
#include "automation/AxBusLimits.h"
#include "automation/AxInfoDlg.h"
#include "automation/AxQuote.h"
#include "automation/AxQuoteEvents.h"
#include "core/global/Global.h"
#include "platform/SteadyClock.h"

namespace {
// Automation objects' receiver ids: far above the windows' ids, which count up from 0x10000.
constexpr qint32 axServerFirstReceiverId = 0x7F000000;
constexpr char axServerProperties[] = "org.freedesktop.DBus.Properties";
constexpr char axServerIntrospectable[] = "org.freedesktop.DBus.Introspectable";

// A path is the server path, the coclass and a number, so number 3 of JUXQuote ends in
// "/JUXQuote/3". introspect relies on this shape when it lists a coclass folder.
QString AxServerPath(const char* coclass, int number)
{
    return QStringLiteral("%1/%2/%3").arg(QLatin1String(AxBus::ServerPath), QLatin1String(coclass)).arg(number);
}

QDBusMessage AxServerError(const QDBusMessage& call, const char* name, const QString& text)
{
    return call.createErrorReply(AxBus::ErrorName(name), text);
}

// The bus type of a value as it came in a variant ("i", "s", "as", ...).
QString AxServerSignature(const QVariant& value)
{
    // QtDBus leaves a value it has no registered type for as a QDBusArgument, which still knows
    // its own signature. It has to be asked directly, since the type table further down describes
    // registered types.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qvariant_cast<QDBusArgument>(value).currentSignature();
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) return QStringLiteral("v");
    const char* signature = QDBusMetaType::typeToSignature(value.metaType());
    // "?" is not a D-Bus type code, so a value of an unregistered type matches no property's type
    // and HandleProperties refuses it.
    return signature ? QLatin1String(signature) : QStringLiteral("?");
}
} // namespace

// m_server is set by AddObject and cleared at the end of Release, so an object outside that span
// gets false here and nothing is sent.
bool CAxObject::Fire(const char* event, const QVariantList& args)
{
    return m_server && m_server->Fire(*this, event, args);
}

namespace {
// How often a full outgoing queue is looked at again.
constexpr int DrainPollMs = 2;
} // namespace

CAxServer::CAxServer(const QDBusConnection& bus, const QString& service, QObject* parent)
    : QDBusVirtualObject(parent), m_bus(bus), m_service(service), m_regTable(nullptr),
      m_orderActions(OrderActionsPerSecond, {}, this), m_quoteRequests(QuoteRequestsPerSecond, {}, this),
      m_events(*this)
{
    // One count a second for the order actions and the windows' order sends: the order road's.
    m_orderActions.ShareCount([] { return Global().GetOrderChecker().TakeActionSlot(); });
    // Single shot: ServeQueued starts the timer again each time it still finds the outgoing queue
    // too full.
    m_drainTimer.setSingleShot(true);
    connect(&m_drainTimer, &QTimer::timeout, this, [this] { ServeQueued(); });
    m_watcher.setConnection(m_bus);
    m_watcher.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this](const QString& name) { OnCreatorGone(name); });

    // Quotes and books.
    m_quoteEvents = std::make_unique<CAxQuoteEvents>(*this);
    // A client that reads again gets the quotes held back for it.
    m_events.Flow().SetOnResume([this](const QString&) { m_quoteEvents->FlushMerged(); });
    m_bookEvents = std::make_unique<CAxBookEvents>(*this);
    // Set after m_bookEvents exists, because the hook uses that pointer without a check. The
    // resume hook above follows m_quoteEvents for the same reason.
    m_regTable.SetBookHolderHook([this](const QString& holder, bool added) {
        if (added)
            m_bookEvents->AddHolder(holder);
        else
            m_bookEvents->RemoveHolder(holder);
    });
    SetFactory(QStringLiteral("JUXQuote"), [this](const CAxClass& cls) { return std::make_unique<CAxQuote>(cls, *this); });
    SetFactory(QStringLiteral("JUXBook"), [this](const CAxClass& cls) { return std::make_unique<CAxBook>(cls, *this); });
    SetFactory(QStringLiteral("JUXApp"), [this](const CAxClass& cls) { return std::make_unique<CAxApp>(cls, *this); });
}

CAxServer::~CAxServer()
{
    // Objects still held are released here, while the queues, tables and handlers that Release
    // works on are alive; left to the members' own destruction they would get no OnFinalRelease.
    Stop();
}

// The subtree is exported before the name is taken, so a client that sees the name appear already
// finds the server object behind it. If the name cannot be had, the export is undone and Start may
// be tried again. A call after a successful one changes nothing and returns true.
bool CAxServer::Start(QString* error)
{
    if (m_started) return true;
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!m_bus.isConnected()) return fail(QStringLiteral("no session bus"));
    // Failing to lift the limit is logged but does not stop the start.
    if (!AxLiftReceiveThrottle(m_bus))
        Global().WriteLog(QStringLiteral("Automation: the bus library keeps its receive limit; a client's call of "
                                         "more than 63 MB can stop the server from hearing any client."));
    if (!m_bus.registerVirtualObject(QLatin1String(AxBus::ServerPath), this, QDBusConnection::SubPath))
        return fail(m_bus.lastError().message());
    // DontQueueService makes the answer final: the name is either ours now or the start fails.
    // Without it the bus could put the server in a waiting line and hand it the name later. A
    // valid reply other than ServiceRegistered is therefore reported as "is taken".
    const auto reply = m_bus.interface()->registerService(m_service,
                                                          QDBusConnectionInterface::DontQueueService,
                                                          QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        m_bus.unregisterObject(QLatin1String(AxBus::ServerPath), QDBusConnection::UnregisterTree);
        return fail(reply.isValid() ? QStringLiteral("%1 is taken").arg(m_service)
                                    : reply.error().message());
    }
    m_started = true;
    return true;
}

void CAxServer::Stop()
{
    // The paced calls are abandoned before any object is released. Otherwise Release would find
    // them still pending and answer them with UnknownObject, as if the client had given up the
    // object, instead of ServerStopped.
    m_orderActions.AbandonAll(AxBus::ErrorName("ServerStopped"), QStringLiteral("the workstation is closing"));
    m_quoteRequests.AbandonAll(AxBus::ErrorName("ServerStopped"), QStringLiteral("the workstation is closing"));
    // Merged quote updates are handed over and the clients hear of the shutdown; events already
    // queued reach them before the objects go, and the event workers end.
    m_quoteEvents->FlushMerged(true);
    m_workers.QueueShutdownEvents();
    for (CAxObject* object : Objects()) {
        const auto* quote = dynamic_cast<const CAxQuote*>(object);
        const auto* book = dynamic_cast<const CAxBook*>(object);
        // Only quote and book objects that are not detached are told here, and they must still
        // exist for it, so this loop comes before the releases.
        if ((quote && !quote->Detached()) || (book && !book->Detached())) m_events.QueueShutdown(*object);
    }
    m_events.Stop();
    for (const Inbox& inbox : m_inbox)
        for (const QueuedCall& queued : inbox.calls)
            queued.bus.send(AxServerError(queued.call, "ServerStopped", QStringLiteral("the workstation is closing")));
    // The two go together: m_turns names the senders whose inboxes hold calls.
    m_inbox.clear();
    m_turns.clear();
    // Release erases the entry it is given, so the loop takes the first one afresh each time; an
    // iterator kept across the call would be invalid.
    while (!m_objects.empty())
        Release(m_objects.begin()->first);
    // Everything above runs even if Start was never called or failed, since objects can be added
    // without it. Only the name and the export depend on a successful start.
    if (!m_started) return;
    m_started = false;
    m_bus.interface()->unregisterService(m_service);
    m_bus.unregisterObject(QLatin1String(AxBus::ServerPath), QDBusConnection::UnregisterTree);
}

QString CAxServer::AddObject(std::unique_ptr<CAxObject> object, const QString& creator)
{
    const char* coclass = object->Class().coclass;
    object->m_server = this;
    // Numbers count up from 1 for each coclass and do not go back on release. If JUXQuote/1 is
    // released, the next quote object is JUXQuote/2, so a path a client kept from before cannot
    // reach a newer object.
    object->m_number = ++m_nextNumber[QLatin1String(coclass)];
    object->m_path = AxServerPath(coclass, object->m_number);
    object->m_creator = creator;
    // The first object gets 0x7F000000, the next 0x7F000001. The counter is shared by all
    // coclasses, and a qint32 has room for 16,777,216 ids from that start.
    object->m_receiverId = axServerFirstReceiverId + m_nextReceiverId++;
    const QString path = object->m_path;
    m_watcher.addWatchedService(creator);
    m_events.Flow().Track(creator);
    // Counted only when the bus could name the process and user. Release subtracts from the cached
    // ids under the same condition, so when nothing is cached nothing is taken off.
    if (ClientIds ids; IdsOf(creator, ids) && ids.known) {
        ++m_byProcess[ids.pid];
        ++m_byUser[ids.uid];
    }
    m_byCreator[creator].insert(path);
    // The raw pointer is taken before the move on the next line. Moving the unique_ptr hands over
    // ownership but leaves the object at the same address, so the pointer holds until Release
    // removes it.
    m_byReceiverId.insert(object->m_receiverId, object.get());
    m_objects.emplace(path, std::move(object));
    m_peakObjects = std::max(m_peakObjects, m_objects.size());
    return path;
}

// The first question about a client costs two blocking calls to the bus; the answer is then cached
// until its last object goes. Both answers are needed: if either fails, ids is left as it was and
// nothing is cached, so a later call asks again.
bool CAxServer::IdsOf(const QString& creator, ClientIds& ids)
{
    if (const auto it = m_clientIds.constFind(creator); it != m_clientIds.constEnd()) {
        ids = *it;
        return true;
    }
    // A unique name is never given to another connection: its process and user stay.
    const QDBusReply<uint> pid = m_bus.interface()->servicePid(creator);
    const QDBusReply<uint> uid = m_bus.interface()->serviceUid(creator);
    if (!pid.isValid() || !uid.isValid()) return false;
    ids = {pid.value(), uid.value(), true};
    m_clientIds.insert(creator, ids);
    return true;
}

// With the default limits, a user at 20,000 objects still gets a new one for a process holding
// 999, since 20000 / 20 is 1000, but not for one holding 1,000. The floor of 1 matters for user
// limits under 20, where the division gives 0 and a process holding nothing would be refused as
// well.
QString CAxServer::RefuseNewObject(const QString& creator)
{
    ClientIds ids;
    if (!IdsOf(creator, ids)) return QStringLiteral("%1 is not on the bus").arg(creator);
    if (m_byProcess.value(ids.pid) >= m_maxPerProcess)
        return QStringLiteral("a client process may hold at most %1 objects (process %2 holds them)")
            .arg(m_maxPerProcess)
            .arg(ids.pid);
    // The user's count binds a process only past the room each process keeps, so that clients
    // holding the user's count between them do not shut the user's other programs out.
    if (m_byUser.value(ids.uid) >= m_maxPerUser && m_byProcess.value(ids.pid) >= std::max(1, m_maxPerUser / 20))
        return QStringLiteral("the clients of one user may hold at most %1 objects together (user %2 holds them)")
            .arg(m_maxPerUser)
            .arg(ids.uid);
    return {};
}

void CAxServer::ReturnFreedMemory(bool heldFreed)
{
    // Worth it once a large part of what was held has gone: a client that leaves with thousands of
    // objects, or releases them one by one, or one held back that leaves its events.
    const size_t live = m_objects.size();
    // Both tests must pass: at least 1,000 objects gone and no more than half left. From a peak of
    // 5,000 this acts at 2,500 live objects, from a peak of 1,500 only at 500. The peak then
    // restarts at the live count, so after 2,500 the next time is at 1,250 at the latest unless
    // the count grows again.
    if (!heldFreed && (m_peakObjects < live + 1000 || live > m_peakObjects / 2)) return;
    m_peakObjects = live;
    m_byReceiverId.squeeze();
    m_byCreator.squeeze();
    m_clientIds.squeeze();
    m_regTable.Squeeze();
    // Comes after the squeezes so that the storage the tables just gave up can go back as well.
    malloc_trim(0);
}

// Called straight from handleMessage, so the refusal does not wait in the sender's inbox and may
// arrive before answers to its earlier calls. Each refused call is answered, while the log line is
// limited by LogRefusal.
void CAxServer::RefuseOversize(const QDBusMessage& call, const QDBusConnection& bus, const QString& why)
{
    const QString member = call.interface().isEmpty() ? call.member() : call.interface() + u'.' + call.member();
    const QString text = QStringLiteral("%1: %2").arg(member, why);
    bus.send(call.createErrorReply(QDBusError::InvalidArgs, text));
    LogRefusal(call.service(), "size",
               QStringLiteral("Automation: a call of %1 was refused, %2").arg(call.service(), text));
}

void CAxServer::LogDroppedOrderActions(const QString& client, int dropped, const QString& why)
{
    // Callers pass the result of Abandon as it comes, and zero just means that nothing was
    // waiting.
    if (dropped <= 0) return;
    Global().WriteLog(QStringLiteral("Automation: %1 order actions of %2 that waited for their turn were dropped "
                                     "unsent: %3.")
                          .arg(dropped)
                          .arg(client, why));
}

void CAxServer::LogRefusal(const QString& client, const char* kind, const QString& line)
{
    // Once per client and kind of refusal, however often it tries; the set stays small (clients
    // that try many names are logged again after a thousand of them).
    const QString key = client + u' ' + QLatin1String(kind);
    if (m_refusalsLogged.contains(key)) return;
    if (m_refusalsLogged.size() >= 1000) m_refusalsLogged.clear();
    m_refusalsLogged.insert(key);
    Global().WriteLog(line);
}

void CAxServer::SetFactory(const QString& coclass, Factory factory)
{
    // A second factory for the same coclass replaces the first. It is looked up at each
    // CreateObject, so objects that already exist keep their class.
    m_factories.insert(coclass, std::move(factory));
}

CAxObject* CAxServer::FindObject(const QString& path) const
{
    const auto it = m_objects.find(path);
    return it == m_objects.end() ? nullptr : it->second.get();
}

// A snapshot of borrowed pointers, each good only until its object is released. The order is that
// of the paths as text, so number 10 of a coclass comes before number 2.
QList<CAxObject*> CAxServer::Objects() const
{
    QList<CAxObject*> objects;
    for (const auto& [path, object] : m_objects)
        objects.append(object.get());
    return objects;
}

CRegBase* CAxServer::FindAutomationObject(qint32 id)
{
    // An id that is not in the table, such as one of a released object, gives null.
    return m_byReceiverId.value(id);
}

void CAxServer::DeliverQuote(const CQuoteMsg& quote, const CQuoteItem* record)
{
    m_quoteEvents->Deliver(quote, record);
}

void CAxServer::DeliverBookUpdate(const CBookUpdateMsg& update)
{
    m_bookEvents->Deliver(update);
    m_quoteEvents->DeliverBook(update);
}

bool CAxServer::HasBookHolder(const QString& symbol, const QString& origin) const
{
    return m_bookEvents->Holder(symbol, origin) != nullptr;
}

void CAxServer::DeliverLevelTwoQuote(const CQuoteMsg& quote)
{
    m_quoteEvents->DeliverLevelTwo(quote);
}

void CAxServer::DeliverNews(const CNewsHeadlineMsg& headline)
{
    m_quoteEvents->DeliverNews(headline);
}

void CAxServer::DeliverScanner(const CScannerMsg& hit)
{
    m_quoteEvents->DeliverScanner(hit);
}

void CAxServer::DeliverMarketAlert(const CAlert2Msg& alert)
{
    m_quoteEvents->DeliverAlert(alert);
}

void CAxServer::DeliverAlertList(const CMdxListRply2Msg& reply)
{
    m_quoteEvents->DeliverAlertList(reply);
}

void CAxServer::DeliverGreeks(const QString& key, const CQuoteInfo& record)
{
    m_quoteEvents->DeliverGreeks(key, record);
}

// Lists keys that have at least one receiver for quote messages; a key held only for other message
// types is left out. Sorting makes the result independent of the table's own order.
QStringList CAxServer::AutomationQuoteKeys() const
{
    QStringList keys;
    for (auto it = m_regTable.Keys().cbegin(); it != m_regTable.Keys().cend(); ++it)
        if (!m_regTable.Receivers(it.key(), CAxQuoteEvents::QuoteMsgType).isEmpty()) keys.append(it.key());
    keys.sort();
    return keys;
}

void CAxServer::RegisterAutomationQuote(const QString& key, const QString& symbol, const QString& exchange)
{
    // Receivers of the key that are not quote objects are passed over by the cast.
    for (CRegBase* receiver : m_regTable.Receivers(key, CAxQuoteEvents::QuoteMsgType))
        if (auto* quote = dynamic_cast<CAxQuote*>(receiver)) quote->RegisterAgain(symbol, exchange);
}

// XmlMode reads the workers' switch alone, so the three must be set together or it would answer
// for sources that send in another form.
void CAxServer::SetXmlMode(bool on)
{
    m_workers.SetXmlMode(on);
    m_quoteEvents->SetXml(on);
    m_bookEvents->SetXml(on);
}

void CAxServer::EmptyCombinedQuotes()
{
    m_quoteEvents->FlushMerged();
}

void CAxServer::ShowInfoDialog()
{
    CAxInfoDlg::Run(*this);
}

// The first test keeps out an object that was never added, was already released or belongs to
// another server. The flow control counts an event only once it was handed to the bus; a failed
// send returns false and is not counted.
bool CAxServer::Fire(CAxObject& object, const char* event, const QVariantList& args)
{
    if (object.m_server != this || !AxSendEvent(m_bus, object.Class(), object.Creator(), object.Path(), event, args))
        return false;
    m_events.Flow().Sent(object.Creator());
    return true;
}

void CAxServer::Release(const QString& objectPath)
{
    const QString path = objectPath; // the caller's may be the key erased here
    auto it = m_objects.find(path);
    if (it == m_objects.end()) return;
    // From here the local pointer owns the object and the tables no longer know it, so a lookup by
    // path or receiver id during the rest of the release finds nothing. The object itself lives
    // until the function returns.
    std::unique_ptr<CAxObject> object = std::move(it->second);
    m_objects.erase(it);
    m_byReceiverId.remove(object->ReceiverId());
    const QString creator = object->Creator();
    // Its calls still waiting for their turn go with it.
    const auto itsCalls = [&path](const QDBusMessage& call) { return call.path() == path; };
    const QString gone = QStringLiteral("%1 was released").arg(path);
    if (m_orderActions.Pending() > 0)
        LogDroppedOrderActions(creator, m_orderActions.Abandon(itsCalls, AxBus::ErrorName("UnknownObject"), gone), gone);
    if (m_quoteRequests.Pending() > 0 && m_quoteRequests.Abandon(itsCalls, AxBus::ErrorName("UnknownObject"), gone) > 0)
        AxQuoteRequestsSettled(*this);
    // The server pointer is still set during the final release, so the object can reach the server
    // from there. Its events and registrations are dropped afterwards, which also catches what it
    // queued meanwhile, and only then is the pointer cleared.
    object->OnFinalRelease();
    m_events.DropFor(object->ReceiverId());
    m_regTable.RemoveReceiver(object.get());
    object->m_server = nullptr;
    if (const auto ids = m_clientIds.constFind(creator); ids != m_clientIds.constEnd() && ids->known) {
        // A count that reaches zero is erased, so the tables hold entries only for processes and
        // users that have objects.
        const auto drop = [](QHash<uint, int>& counts, uint id) {
            if (const auto it = counts.find(id); it != counts.end() && --*it <= 0) counts.erase(it);
        };
        drop(m_byProcess, ids->pid);
        drop(m_byUser, ids->uid);
    }
    const auto mine = m_byCreator.find(creator);
    if (mine != m_byCreator.end()) {
        mine->remove(path);
        if (mine->isEmpty()) {
            m_byCreator.erase(mine);
            // Must stay behind the two counts above, which read the process and user from this
            // entry. With the creator's last object its flow record and its watch end too;
            // AddObject sets them up again if it creates another.
            m_clientIds.remove(creator);
            m_events.Flow().Forget(creator);
            m_watcher.removeWatchedService(creator);
        }
    }
}

void CAxServer::OnCreatorGone(const QString& name)
{
    // Its waiting calls go first, in one pass, rather than one pass per object.
    const auto itsCalls = [&name](const QDBusMessage& call) { return call.service() == name; };
    const QString gone = QStringLiteral("%1 left").arg(name);
    LogDroppedOrderActions(name, m_orderActions.Abandon(itsCalls, AxBus::ErrorName("UnknownObject"), gone), gone);
    if (m_quoteRequests.Abandon(itsCalls, AxBus::ErrorName("UnknownObject"), gone) > 0) AxQuoteRequestsSettled(*this);
    // The name may still stand in m_turns; ServeQueued skips a sender that has no inbox.
    m_inbox.remove(name); // no one is there to answer
    // A copy, because Release removes paths from the creator's set and finally the set itself
    // while the loop runs.
    const QSet<QString> paths = m_byCreator.value(name);
    // Asked before the releases, while the client's objects are still there. From 1,048,576 held
    // bytes on, memory is given back whatever the number of objects.
    const bool heldMuch = m_quoteEvents->HeldBytes(name) >= (qsizetype(1) << 20);
    for (const QString& path : paths)
        Release(path);
    m_refusalsLogged.removeIf([&name](const QString& key) { return key.startsWith(name + u' '); });
    m_events.Flow().Forget(name);
    ReturnFreedMemory(heldMuch);
}

QString CAxServer::introspect(const QString& path) const
{
    if (path == QLatin1String(AxBus::ServerPath)) {
        QString xml = QStringLiteral("  <interface name=\"%1\">\n"
                                     "   <method name=\"CreateObject\">\n"
                                     "    <arg name=\"progId\" type=\"s\" direction=\"in\"/>\n"
                                     "    <arg name=\"object\" type=\"o\" direction=\"out\"/>\n"
                                     "   </method>\n"
                                     "   <method name=\"ReleaseObject\">\n"
                                     "    <arg name=\"object\" type=\"o\" direction=\"in\"/>\n"
                                     "   </method>\n"
                                     "  </interface>\n")
                          .arg(QLatin1String(AxBus::ServerInterface));
        // A set, so a coclass is listed once however many objects it has. One without a live
        // object has no folder.
        QSet<QString> folders;
        for (const auto& [p, object] : m_objects)
            folders.insert(QLatin1String(object->Class().coclass));
        for (const QString& folder : folders)
            xml += QStringLiteral("  <node name=\"%1\"/>\n").arg(folder);
        return xml;
    }
    if (const CAxObject* object = FindObject(path)) return AxClassIntrospection(object->Class());
    // A coclass folder lists its objects.
    const QString prefix = QLatin1String(AxBus::ServerPath) + QLatin1Char('/');
    QString xml;
    // The added slash keeps a folder from listing another whose name merely begins with the same
    // letters. For "JUXQuote" with two objects the result is nodes 1 and 2; a path outside the
    // server's subtree gives an empty text.
    for (const auto& [p, object] : m_objects)
        if (p.startsWith(path + QLatin1Char('/')) && path.startsWith(prefix))
            xml += QStringLiteral("  <node name=\"%1\"/>\n").arg(object->Number());
    return xml;
}

bool CAxServer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    // On false QtDBus handles the call itself: it answers Introspect with the text from
    // introspect(). From here on the function returns true, because the caller gets its answer,
    // even a refusal, from the server.
    if (message.interface() == QLatin1String(axServerIntrospectable)) return false;
    // Before anything is done with it: a call's size is bounded here, whatever its member.
    qsizetype size = 0;
    if (const QString why = AxOversizeArguments(message, &size); !why.isEmpty()) {
        RefuseOversize(message, connection, why);
        return true;
    }
    // A call counted as 0 would never fill the inbox, so a sender could queue calls without
    // arguments endlessly. Counting at least 1 brings them under the bound too.
    size = std::max<qsizetype>(size, 1);
    // Taking a call costs next to nothing, so every call already read is taken before any is
    // served, and the senders are served in turn (CallsPerTurn at a time, then the calls read
    // meanwhile are taken): a client that sends without pause delays another's call by one call
    // of each sender, not by all it sent first.
    const QString sender = message.service();
    Inbox& inbox = m_inbox[sender];
    // A call that just reaches the bound is still taken. With a bound of 100 and 70 waiting, one
    // of size 30 goes in and one of 31 is refused.
    if (inbox.size + size > m_maxQueuedSize) {
        const QString text = QStringLiteral("%1 calls of yours wait for their turn, %2 in size: no more are taken "
                                            "until they are served")
                                 .arg(inbox.calls.size())
                                 .arg(inbox.size);
        connection.send(message.createErrorReply(QDBusError::LimitsExceeded, text));
        LogRefusal(sender, "queue", QStringLiteral("Automation: a call of %1 was refused, %2").arg(sender, text));
        // The lookup above creates the inbox if there was none. An empty one must not stay, since
        // ServeQueued takes the front call of an inbox it finds without testing for one.
        if (inbox.calls.empty()) m_inbox.remove(sender);
        return true;
    }
    // A sender enters the line when its inbox stops being empty, and ServeQueued puts it back
    // while calls remain. It thus holds a single place however many calls it sends.
    if (inbox.calls.empty()) m_turns.push_back(sender);
    inbox.calls.push_back({message, connection, size});
    inbox.size += size;
    PostServe();
    return true;
}

// At most one serve is posted at a time. The queued connection makes it run from the event loop
// after the current call to handleMessage has returned, which lets calls already read be taken
// first.
void CAxServer::PostServe()
{
    if (m_servePosted) return;
    m_servePosted = true;
    QMetaObject::invokeMethod(this, [this] { ServeQueued(); }, Qt::QueuedConnection);
}

void CAxServer::ServeQueued()
{
    m_servePosted = false;
    // A call that waits in a local event loop: the serve under way goes on once it returns.
    if (m_serving) return;
    m_serving = true;
    for (int n = 0; n < CallsPerTurn && !m_turns.empty(); ++n) {
        if (HoldForOutgoing()) {
            // The sender has not been taken off m_turns yet, so it keeps its place at the front
            // until the timer fires.
            if (!m_drainTimer.isActive()) m_drainTimer.start(DrainPollMs);
            break;
        }
        // One call per sender and round: with A1, A2 and A3 waiting from one client and B1 from
        // another, the order is A1, B1, A2, A3.
        const QString sender = m_turns.front();
        m_turns.pop_front();
        const auto it = m_inbox.find(sender);
        if (it == m_inbox.end()) continue; // it left
        QueuedCall next = std::move(it->calls.front());
        it->calls.pop_front();
        it->size -= next.size;
        if (it->calls.empty())
            m_inbox.erase(it);
        else
            m_turns.push_back(sender);
        // The call is out of the inbox and the line is in order before it is served. Serving may
        // run a local event loop in which new calls arrive or the sender leaves, so the iterator
        // must not be used after this point.
        Serve(next.call, next.bus);
    }
    m_serving = false;
    // While the timer runs it will do the next serve. Posting one as well would make the event
    // loop turn without pause against a full queue.
    if (!m_turns.empty() && !m_drainTimer.isActive()) PostServe();
}

bool CAxServer::HoldForOutgoing()
{
    const qint64 queued = m_outgoing ? m_outgoing() : AxOutgoingBytes(m_bus);
    // Once the queue is at or under its bound, the hold and any rest of a let-through turn are
    // forgotten, so the next hold waits its full time again.
    if (queued <= MaxOutgoingBytes) {
        m_heldSince = 0;
        m_heldTurn = 0;
        return false;
    }
    // Something else may keep the queue full (a flood of events): the calls still go on, a turn
    // every so often.
    if (m_heldTurn > 0) {
        --m_heldTurn;
        return false;
    }
    const qint64 now = SteadyClock::NowMSecs();
    if (m_heldSince == 0) m_heldSince = now;
    // With the default 200 ms, a hold that began at 1000 keeps calls back until 1200. Then this
    // call goes, and m_heldTurn lets 63 more follow, which makes a turn of 64. The next wait
    // counts from 1200, not from the end of that turn.
    if (now - m_heldSince < m_heldServeMs) return true;
    m_heldSince = now;
    m_heldTurn = CallsPerTurn - 1;
    return false;
}

void CAxServer::Serve(const QDBusMessage& message, const QDBusConnection& connection)
{
    // Told before any check, so calls that are refused below are reported too.
    if (m_serveHook) m_serveHook(message);
    const QString path = message.path();
    const QString iface = message.interface();
    if (path == QLatin1String(AxBus::ServerPath)) {
        HandleServerCall(message, connection);
        return;
    }
    CAxObject* object = FindObject(path);
    if (!object) {
        connection.send(AxServerError(message, "UnknownObject", QStringLiteral("no object at %1").arg(path)));
        return;
    }
    // An object answers the client that created it, as only that client may release it.
    if (message.service() != object->Creator()) {
        connection.send(message.createErrorReply(
            QDBusError::AccessDenied,
            QStringLiteral("%1 is not an object of yours: only the client that created it may call it").arg(path)));
        return;
    }
    if (iface == QLatin1String(axServerProperties)) {
        HandleProperties(*object, message, connection);
        return;
    }
    const CAxClass& cls = object->Class();
    const CAxMember* member = cls.FindMember(message.member());
    // D-Bus lets a caller leave the interface out, in which case the member name alone decides. A
    // property's name is not accepted as a method.
    if ((!iface.isEmpty() && iface != cls.BusInterface()) || !member || member->kind != CAxMember::Kind::Method) {
        connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                 QStringLiteral("%1 has no method %2").arg(cls.BusInterface(),
                                                                                           message.member())));
        return;
    }
    // The types must match exactly, so HandleCall is reached only with the arguments the member's
    // table entry names.
    if (message.signature() != QLatin1String(member->in)) {
        connection.send(message.createErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("%1 takes (%2)").arg(message.member(), QLatin1String(member->in))));
        return;
    }
    // False means the object did not take the call and has sent no answer, so one is sent here;
    // otherwise the client would wait until its timeout.
    if (!object->HandleCall(message, connection))
        connection.send(AxServerError(message, "NotImplemented",
                                      QStringLiteral("%1.%2 is not available yet").arg(cls.interfaceName,
                                                                                       message.member())));
}

void CAxServer::HandleServerCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    const QString iface = call.interface();
    if (!iface.isEmpty() && iface != QLatin1String(AxBus::ServerInterface)) {
        bus.send(call.createErrorReply(QDBusError::UnknownInterface, iface));
        return;
    }
    const QList<QVariant> args = call.arguments();
    // The signature is part of the match: CreateObject with other arguments falls through to
    // UnknownMethod at the end.
    if (call.member() == QLatin1String("CreateObject") && call.signature() == QLatin1String("s")) {
        const QString progId = args.value(0).toString();
        const CAxClass* cls = FindAxClassByProgId(progId);
        if (!cls) {
            bus.send(AxServerError(call, "ClassNotRegistered", QStringLiteral("no class %1").arg(progId)));
            return;
        }
        // Checked before the factory runs, so a refused call creates nothing and uses up no
        // number.
        if (const QString refusal = RefuseNewObject(call.service()); !refusal.isEmpty()) {
            bus.send(AxServerError(call, "TooManyObjects", refusal));
            LogRefusal(call.service(), "objects",
                       QStringLiteral("Automation: a new object of %1 was refused, %2").arg(call.service(), refusal));
            return;
        }
        const QString coclass = QLatin1String(cls->coclass);
        const Factory factory = m_factories.value(coclass);
        // For a coclass without a factory the lookup gives an empty function, and the client gets
        // a plain CAxObject.
        const QString path = AddObject(factory ? factory(*cls) : std::make_unique<CAxObject>(*cls), call.service());
        bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(path))));
        // A creator that left before it was watched leaves nothing behind (asked once: the watch
        // sees it leave from then on).
        if (ObjectCount(call.service()) == 1 && !m_bus.interface()->isServiceRegistered(call.service()).value())
            OnCreatorGone(call.service());
        return;
    }
    if (call.member() == QLatin1String("ReleaseObject") && call.signature() == QLatin1String("o")) {
        const QString path = qvariant_cast<QDBusObjectPath>(args.value(0)).path();
        const CAxObject* object = FindObject(path);
        // A path that does not exist and an object of another client get the same answer.
        if (!object || object->Creator() != call.service()) {
            bus.send(AxServerError(call, "InvalidArg", QStringLiteral("%1 is not an object of yours").arg(path)));
            return;
        }
        // The object pointer is dead after this line; only the copied path may still be used.
        Release(path);
        bus.send(call.createReply());
        ReturnFreedMemory();
        return;
    }
    bus.send(call.createErrorReply(QDBusError::UnknownMethod, call.member()));
}

void CAxServer::HandleProperties(CAxObject& object, const QDBusMessage& call, const QDBusConnection& bus)
{
    const CAxClass& cls = object.Class();
    const QList<QVariant> args = call.arguments();
    const QString member = call.member();
    // Get and Set carry the interface first, then the property's name, and Set the value last. A
    // missing argument reads as an empty string and is then refused like a wrong name.
    const QString iface = args.value(0).toString();
    if (iface != cls.BusInterface()) {
        bus.send(call.createErrorReply(QDBusError::UnknownInterface, iface));
        return;
    }
    auto notImplemented = [&](const QString& name) {
        bus.send(AxServerError(call, "NotImplemented",
                               QStringLiteral("%1.%2 is not available yet").arg(cls.interfaceName, name)));
    };
    if (member == QLatin1String("GetAll")) {
        QVariantMap all;
        for (const CAxMember& m : cls.members) {
            if (m.kind == CAxMember::Kind::Method) continue;
            QVariant value;
            // One property that cannot be read fails the whole call; no partial map is sent.
            if (!object.GetProperty(m, value)) return notImplemented(QLatin1String(m.name));
            all.insert(QLatin1String(m.name), value);
        }
        bus.send(call.createReply(QVariant::fromValue(all)));
        return;
    }
    const QString name = args.value(1).toString();
    const CAxMember* property = cls.FindMember(name);
    if (!property || property->kind == CAxMember::Kind::Method) {
        bus.send(call.createErrorReply(QDBusError::UnknownProperty, name));
        return;
    }
    if (member == QLatin1String("Get")) {
        QVariant value;
        if (!object.GetProperty(*property, value)) return notImplemented(name);
        // The standard Get returns a variant, so the value is wrapped; unwrapped it would go out
        // under its own type.
        bus.send(call.createReply(QVariant::fromValue(QDBusVariant(value))));
    } else if (member == QLatin1String("Set")) {
        if (property->kind == CAxMember::Kind::ReadOnly) {
            bus.send(call.createErrorReply(QDBusError::PropertyReadOnly, name));
            return;
        }
        const QVariant value = qvariant_cast<QDBusVariant>(args.value(2)).variant();
        // Nothing is converted: an integer "i" for a property of type "d" is refused, even where
        // the number would fit.
        const QString given = AxServerSignature(value);
        if (given != QLatin1String(property->out)) {
            bus.send(call.createErrorReply(QDBusError::InvalidArgs,
                                           QStringLiteral("%1.%2 takes a value of type %3, not %4")
                                               .arg(cls.interfaceName, name, QLatin1String(property->out), given)));
            return;
        }
        // No property takes a number that is not one (every price, amount and percentage).
        if (given == QLatin1String("d") && !std::isfinite(value.toDouble())) {
            bus.send(call.createErrorReply(QDBusError::InvalidArgs,
                                           QStringLiteral("%1.%2 takes a finite number, not %3")
                                               .arg(cls.interfaceName, name)
                                               .arg(value.toDouble())));
            return;
        }
        if (!object.SetProperty(*property, value)) return notImplemented(name);
        bus.send(call.createReply());
    } else {
        bus.send(call.createErrorReply(QDBusError::UnknownMethod, member));
    }
}
