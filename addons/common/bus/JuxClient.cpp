/*
 * Speaks to the orvix server over D-Bus through local objects that stand for objects on the
 * server. CJuxClient asks the server to create one and gets a path; the wrapper built on that path
 * sends its calls there and has it released when destroyed. Wrappers and sinks use the client in
 * their destructors, so it must outlive them. Events reach a CJuxEventSink, which hands them to
 * the owner's handlers. When the server leaves the bus, the client marks itself gone, tells the
 * sinks, and then refuses blocking calls without sending them. Failures are returned as CJuxError
 * values.
 */
#include "addons/common/bus/JuxClient.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {
// Properties are read and written as Get and Set calls of this standard interface, with the
// object's own interface as the first argument.
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kEventsSource = QStringLiteral("com.brevant.Orvix._IJUXEventsEvents");
const QString kQuoteSource = QStringLiteral("com.brevant.Orvix._IJUXQuoteEvents");
const QString kShutdown = QStringLiteral("OnJUXShutdown");

QString Interface(const char* name)
{
    return QLatin1String(CJuxClient::InterfacePrefix) + QLatin1String(name);
}

QVariantMap RecordArgument(const QDBusMessage& message)
{
    const QVariant arg = message.arguments().value(0);
    // A map can arrive still in its wire form, as a QDBusArgument, and then needs qdbus_cast. A
    // message without arguments gives an empty map.
    if (arg.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(arg);
    return arg.toMap();
}

// Hands each event's record, as read reads it, to the handler the owner has set, if any.
template <class Record>
void Forward(CJuxEventSink& sink, const QString& event, const std::function<void(const Record&)>& handler,
             Record (*read)(const QVariantMap&))
{
    // The lambda refers to the owner's handler instead of copying it, so one that is set after
    // construction, or replaced later, takes effect. The handler variable must therefore live as
    // long as events can arrive. Without a handler the record is not even read.
    sink.Listen(event, [&handler, read](const QDBusMessage& m) {
        if (handler) handler(read(RecordArgument(m)));
    });
}

void ForwardShutdown(CJuxEventSink& sink, const std::function<void()>& handler)
{
    // Refers to the owner's variable, as in Forward, so onShutdown can be set later.
    sink.onShutdown = [&handler] {
        if (handler) handler();
    };
}

// A call may go when the object is set and the server is there.
CJuxError ReadyToSend(const QString& path, const CJuxClient& client)
{
    // Tested first, so a released object reports ObjectNotSet even when the server is gone too.
    if (path.isEmpty()) return JuxErrors::Make(JuxErrors::ObjectNotSet);
    if (client.ServerGone()) return JuxErrors::Make(JuxErrors::ServerUnavailable);
    return {};
}

// The list must end with a null pointer, which is what stops the loop.
bool ErrorIs(const QString& name, const char* const* names)
{
    for (; *names; ++names)
        if (name == QLatin1String(*names)) return true;
    return false;
}
} // namespace

namespace JuxErrors {
CJuxError Make(int number, const QString& detail)
{
    QString text;
    switch (number) {
    case InvalidArgument: text = QStringLiteral("Invalid procedure call or argument"); break;
    case PermissionDenied: text = QStringLiteral("Permission denied"); break;
    case ObjectNotSet: text = QStringLiteral("Object variable not set"); break;
    case CannotCreate: text = QStringLiteral("The automation object cannot be created"); break;
    case NotSupported: text = QStringLiteral("Object doesn't support this property or method"); break;
    case ServerUnavailable: text = QStringLiteral("The remote server machine does not exist or is unavailable"); break;
    default: text = QStringLiteral("Automation error"); break;
    }
    // These two errors keep their plain text even when a detail is given. InvalidArgument with the
    // detail "side" reads "Invalid procedure call or argument: side".
    if (!detail.isEmpty() && number != ServerUnavailable && number != ObjectNotSet)
        text += QStringLiteral(": ") + detail;
    return {number, text};
}

// An empty error converts to false and means success. With creating set, each failure becomes
// CannotCreate, whatever its name.
CJuxError FromReply(const QDBusMessage& reply, bool creating)
{
    if (reply.type() != QDBusMessage::ErrorMessage) {
        if (reply.type() == QDBusMessage::ReplyMessage) return {};
        // No reply at all: the call never went out.
        return Make(creating ? CannotCreate : ServerUnavailable);
    }
    const QString name = reply.errorName();
    if (creating) return Make(CannotCreate, reply.errorMessage());
    // Names that mean nobody answered or the server no longer knows the object. Timeouts are among
    // them, so a server that is merely too slow is also reported as unavailable.
    static const char* const gone[] = {"org.freedesktop.DBus.Error.ServiceUnknown",
                                       "org.freedesktop.DBus.Error.NameHasNoOwner",
                                       "org.freedesktop.DBus.Error.NoReply",
                                       "org.freedesktop.DBus.Error.Disconnected",
                                       "org.freedesktop.DBus.Error.Timeout",
                                       "org.freedesktop.DBus.Error.TimedOut",
                                       "com.brevant.Orvix.Error.ServerStopped",
                                       "com.brevant.Orvix.Error.UnknownObject",
                                       nullptr};
    // The two UnknownObject names are told apart: orvix's own counts as unavailable above, the
    // D-Bus one as not supported here.
    static const char* const unsupported[] = {
        "com.brevant.Orvix.Error.NotImplemented",     "org.freedesktop.DBus.Error.UnknownMethod",
        "org.freedesktop.DBus.Error.UnknownProperty", "org.freedesktop.DBus.Error.UnknownInterface",
        "org.freedesktop.DBus.Error.UnknownObject",   nullptr};
    if (ErrorIs(name, gone)) return Make(ServerUnavailable);
    if (ErrorIs(name, unsupported)) return Make(NotSupported, reply.errorMessage());
    if (name == QLatin1String("org.freedesktop.DBus.Error.InvalidArgs") ||
        name == QLatin1String("com.brevant.Orvix.Error.InvalidArg"))
        return Make(InvalidArgument, reply.errorMessage());
    if (name == QLatin1String("org.freedesktop.DBus.Error.AccessDenied")) return Make(PermissionDenied);
    return Make(AutomationFailure, reply.errorMessage());
}
} // namespace JuxErrors

// ---- objects

CJuxObject::CJuxObject(CJuxClient& client, const QString& path, const char* interface)
    : m_client(client), m_path(path), m_interface(Interface(interface))
{
}

CJuxObject::~CJuxObject()
{
    Release();
}

void CJuxObject::Release()
{
    // An empty path marks an object already released, so a second Release, or the destructor after
    // an explicit one, sends nothing.
    if (m_path.isEmpty()) return;
    m_client.ReleaseObject(m_path);
    m_path.clear();
}

QVariantList CJuxObject::Call(const QString& member, const QVariantList& args, CJuxError* error)
{
    CJuxError e;
    QVariantList out;
    if (m_path.isEmpty())
        e = JuxErrors::Make(JuxErrors::ObjectNotSet);
    else
        out = m_client.Call(m_path, m_interface, member, args, &e).arguments();
    // An error reply can carry its message text as an argument; clearing keeps that from being
    // taken for a result.
    if (e) out.clear();
    if (error) *error = e;
    return out;
}

// Waits for the server's answer. The value is wrapped in a QDBusVariant because Set expects a
// variant as its third argument, not the bare type.
bool CJuxObject::Put(const QString& property, const QVariant& value, CJuxError* error)
{
    CJuxError e;
    if (m_path.isEmpty())
        e = JuxErrors::Make(JuxErrors::ObjectNotSet);
    else
        m_client.Call(m_path, kProperties, QStringLiteral("Set"),
                      {m_interface, property, QVariant::fromValue(QDBusVariant(value))}, &e);
    if (error) *error = e;
    return !e;
}

// Sends all the Set calls before it waits for the first answer, so ten properties take about one
// round trip instead of ten. A refused property does not hold back the ones after it.
bool CJuxObject::PutAll(const std::vector<std::pair<QString, QVariant>>& properties, CJuxError* error)
{
    CJuxError e;
    // CJuxClient::Send does not look at whether the server is gone, so that is tested here.
    if (m_path.isEmpty() || m_client.ServerGone()) {
        e = JuxErrors::Make(m_path.isEmpty() ? JuxErrors::ObjectNotSet : JuxErrors::ServerUnavailable);
    } else {
        std::vector<QDBusPendingCall> sent;
        sent.reserve(properties.size());
        for (const auto& [property, value] : properties)
            sent.push_back(m_client.Send(m_path, kProperties, QStringLiteral("Set"),
                                         {m_interface, property, QVariant::fromValue(QDBusVariant(value))}));
        for (QDBusPendingCall& call : sent) {
            call.waitForFinished();
            // Each answer is waited for even after a failure, and the first error in sending order
            // is the one reported.
            if (!e) e = JuxErrors::FromReply(call.reply());
        }
    }
    if (error) *error = e;
    return !e;
}

QVariant CJuxObject::Get(const QString& property, CJuxError* error)
{
    CJuxError e;
    QVariant value;
    if (m_path.isEmpty()) {
        e = JuxErrors::Make(JuxErrors::ObjectNotSet);
    } else {
        const QDBusMessage reply =
            m_client.Call(m_path, kProperties, QStringLiteral("Get"), {m_interface, property}, &e);
        // The reply holds a variant that must be unwrapped. After an error the value stays
        // invalid.
        if (!e) value = qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant();
    }
    if (error) *error = e;
    return value;
}

// ---- event sink

CJuxEventSink::CJuxEventSink(CJuxClient& client, const QString& path, const QString& source)
    : m_client(client), m_path(path), m_source(source)
{
    // Lets the client tell this sink when the server disappears without having sent its shutdown
    // signal.
    m_client.AddSink(this);
    // Subscribes without a handler, because OnSignal deals with this event before it looks at the
    // handlers.
    Listen(kShutdown, nullptr);
}

CJuxEventSink::~CJuxEventSink()
{
    // A subscription is undone with the same arguments it was made with, hence the list of event
    // names.
    for (const QString& event : m_events)
        m_client.Bus().disconnect(m_client.Service(), m_path, m_source, event, this, SLOT(OnSignal(QDBusMessage)));
    m_client.RemoveSink(this);
}

void CJuxEventSink::Listen(const QString& event, std::function<void(const QDBusMessage&)> handler)
{
    // The bus is connected once for an event name, while handlers add up: two for the same event
    // both run, in the order they were added.
    if (!m_events.contains(event)) {
        m_client.Bus().connect(m_client.Service(), m_path, m_source, event, this, SLOT(OnSignal(QDBusMessage)));
        m_events.append(event);
    }
    if (handler) m_handlers.emplace_back(event, std::move(handler));
}

void CJuxEventSink::TakeShutdown()
{
    // Two paths lead here, the server's signal and the client's notice that the service has left
    // the bus. The first one to come counts, so onShutdown runs at most once.
    if (m_shutDown) return;
    m_shutDown = true;
    if (onShutdown) onShutdown();
}

void CJuxEventSink::OnSignal(const QDBusMessage& message)
{
    const QString member = message.member();
    if (member == kShutdown) {
        TakeShutdown();
        return;
    }
    // Events that arrive after the shutdown are dropped.
    if (m_shutDown) return;
    for (const auto& [event, handler] : m_handlers)
        if (event == member) handler(message);
}

// ---- JUXEvents

CJuxEvents::CJuxEvents(CJuxClient& client, const QString& path)
    : CJuxObject(client, path, "IJUXEvents"), m_sink(std::make_unique<CJuxEventSink>(client, path, kEventsSource))
{
    // Each line ties a signal name to the owner's handler and to the function that turns the
    // signal's map into a record.
    Forward(*m_sink, QStringLiteral("OnJUXOrderUpdate"), onOrderUpdate, JuxRecords::OrderUpdate);
    Forward(*m_sink, QStringLiteral("OnJUXOrderReject"), onOrderReject, JuxRecords::OrderReject);
    Forward(*m_sink, QStringLiteral("OnJUXOrderConfirm"), onOrderConfirm, JuxRecords::OrderConfirm);
    Forward(*m_sink, QStringLiteral("OnJUXTradeUpdate"), onTradeUpdate, JuxRecords::TradeUpdate);
    ForwardShutdown(*m_sink, onShutdown);
}

CJuxEvents::~CJuxEvents() = default;

bool CJuxEvents::SetEventMode(bool records, CJuxError* error)
{
    CJuxError e;
    Call(QStringLiteral("SetEventMode"), {records}, &e);
    if (error) *error = e;
    return !e;
}

// ---- JUXOrderMaint

CJuxOrderMaint::CJuxOrderMaint(CJuxClient& client, const QString& path) : CJuxObject(client, path, "IJUXOrderMaint") {}

bool CJuxOrderMaint::CancelOrder(const QString& account, qint32 orderRecordId, const QString& orderClOrderId,
                                 const QString& cancelClOrderId, CJuxError* error)
{
    CJuxError e;
    // Calls the client directly because the error name of the reply is needed below, and the
    // inherited Call passes on only the arguments.
    if (m_path.isEmpty()) {
        e = JuxErrors::Make(JuxErrors::ObjectNotSet);
    } else {
        const QDBusMessage reply = m_client.Call(m_path, m_interface, QStringLiteral("CancelOrder"),
                                                 {account, orderRecordId, orderClOrderId, cancelClOrderId}, &e);
        // The server tells of a refusal; the call has no result to carry it.
        if (reply.errorName() == QLatin1String("com.brevant.Orvix.Error.CancelRefused")) e = {};
    }
    // A refused cancel has been cleared above, so true means the request reached the server, not
    // that the order is cancelled.
    if (error) *error = e;
    return !e;
}

// ---- JUXQuote

CJuxQuote::CJuxQuote(CJuxClient& client, const QString& path)
    : CJuxObject(client, path, "IJUXQuote"), m_sink(std::make_unique<CJuxEventSink>(client, path, kQuoteSource))
{
    Forward(*m_sink, QStringLiteral("OnJUXQuoteSnap"), onQuoteSnap, JuxRecords::QuoteSnap);
    Forward(*m_sink, QStringLiteral("OnJUXQuoteUpdate"), onQuoteUpdate, JuxRecords::QuoteUpdate);
    ForwardShutdown(*m_sink, onShutdown);
}

CJuxQuote::~CJuxQuote()
{
    *m_alive = false;
}

// True means the registration was queued or sent; the server's answer is not waited for.
bool CJuxQuote::RegisterQuote(const QString& symbol, const QString& exchange, CJuxError* error)
{
    const CJuxError e = ReadyToSend(m_path, m_client);
    if (error) *error = e;
    if (e) return false;
    m_waiting.emplace_back(symbol, exchange);
    SendWaiting();
    return true;
}

// Keeps at most RegistrationsInFlight calls unanswered and sends the rest in the order they were
// registered. If the limit were 2, five symbols would go out as two at once, then one more for
// each answer.
void CJuxQuote::SendWaiting()
{
    while (!m_waiting.empty() && int(m_inFlight.size()) < RegistrationsInFlight && !m_path.isEmpty()) {
        const auto [symbol, exchange] = m_waiting.front();
        m_waiting.pop_front();
        QDBusMessage call =
            QDBusMessage::createMethodCall(m_client.Service(), m_path, m_interface, QStringLiteral("RegisterQuote"));
        call.setArguments({symbol, exchange});
        const quint64 id = m_nextId++;
        QDBusPendingCall pending = m_client.Bus().asyncCall(call, CJuxClient::CallTimeoutMs);
        // The call is kept so that DeregisterAllQuotes can wait for it, and the id is how Answered
        // finds it again.
        m_inFlight.push_back({id, pending});
        // The watcher belongs to the client and may outlive this quote. The lambda therefore holds
        // its own copy of m_alive and checks the flag, which the destructor clears, before it
        // touches the object.
        auto* watcher = new QDBusPendingCallWatcher(pending, &m_client);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [this, alive = m_alive, id](QDBusPendingCallWatcher* w) {
                             w->deleteLater();
                             if (*alive) Answered(id);
                         });
    }
}

void CJuxQuote::Answered(quint64 id)
{
    // An id that is not found belongs to a call that DeregisterAllQuotes has already waited for
    // and removed; its watcher still reports later and is ignored. An error answer frees a place
    // just as a good one does.
    for (auto it = m_inFlight.begin(); it != m_inFlight.end(); ++it)
        if (it->id == id) {
            m_inFlight.erase(it);
            SendWaiting();
            return;
        }
}

bool CJuxQuote::DeregisterAllQuotes(CJuxError* error)
{
    // Dropped first, so that no registration still queued can go out after the deregistration and
    // bring quotes back.
    m_waiting.clear();
    // Blocks without an event loop; the server answers them before the call below.
    for (Sent& sent : m_inFlight)
        sent.call.waitForFinished();
    m_inFlight.clear();
    CJuxError e;
    Call(QStringLiteral("DeregisterAllQuotes"), {}, &e);
    if (error) *error = e;
    return !e;
}

// ---- JUXOrder

CJuxOrder::CJuxOrder(CJuxClient& client, const QString& path) : CJuxObject(client, path, "IJUXOrder") {}

// Returns as soon as the call is on its way. An error here means it was not sent; a refusal by the
// server comes out at the next Settle.
bool CJuxOrder::Send(const QString& interface, const QString& member, const QVariantList& args, CJuxError* error)
{
    const CJuxError e = ReadyToSend(m_path, m_client);
    if (error) *error = e;
    if (e) return false;
    m_pending.push_back(m_client.Send(m_path, interface, member, args));
    return true;
}

// Collects the answers to all calls sent so far and returns the first error. The list is emptied,
// so an error is reported once and the next Settle starts afresh.
CJuxError CJuxOrder::Settle()
{
    CJuxError first;
    // Answered in the order sent: waiting blocks without an event loop.
    for (QDBusPendingCall& call : m_pending) {
        call.waitForFinished();
        if (!first) first = JuxErrors::FromReply(call.reply());
    }
    m_pending.clear();
    return first;
}

// Unlike CJuxObject::Put, this does not wait for the answer: true says the value was sent, and a
// refusal shows up in the next Get or SubmitOrder.
bool CJuxOrder::Put(const QString& property, const QVariant& value, CJuxError* error)
{
    return Send(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {m_interface, property, QVariant::fromValue(QDBusVariant(value))}, error);
}

QVariant CJuxOrder::Get(const QString& property, CJuxError* error)
{
    // The writes are settled before the read, so a failed earlier Put is reported here in place of
    // a value.
    const CJuxError e = Settle();
    if (e) {
        if (error) *error = e;
        return {};
    }
    return CJuxObject::Get(property, error);
}

// Joins the same queue as Put, so its answer is settled along with theirs.
bool CJuxOrder::SetOrderFlag(qint32 bit, CJuxError* error)
{
    return Send(m_interface, QStringLiteral("SetOrderFlag"), {bit}, error);
}

qint32 CJuxOrder::SubmitOrder(CJuxError* error)
{
    // Nothing is submitted unless all earlier writes were accepted: if Symbol is taken and
    // Quantity refused, the caller gets the Quantity error and SubmitOrder is not sent.
    CJuxError e = Settle();
    QVariantList out;
    if (!e) out = Call(QStringLiteral("SubmitOrder"), {}, &e);
    if (error) *error = e;
    // A reply without a number also gives 0, so error is what tells a failure.
    return e ? 0 : out.value(0).toInt();
}

// ---- client

QString CJuxClient::ProgramService()
{
    // The environment variable can name another service; the default applies when it is not set.
    return qEnvironmentVariable("ORVIX_AUTOMATION_SERVICE", QLatin1String(DefaultService));
}

CJuxClient::CJuxClient(const QDBusConnection& bus, const QString& service, QObject* parent)
    : QObject(parent), m_bus(bus), m_service(service)
{
    // Only the disappearance of the service is watched, so its coming back triggers nothing here.
    m_watcher = new QDBusServiceWatcher(m_service, m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { OnServerUnregistered(); });
}

CJuxClient::~CJuxClient() = default;

// Does not check for a missing server itself: callers do that first, through ReadyToSend or
// ServerGone. The returned call has to be kept or watched by whoever wants the outcome.
QDBusPendingCall CJuxClient::Send(const QString& path, const QString& interface, const QString& member,
                                  const QVariantList& args)
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, path, interface, member);
    call.setArguments(args);
    call.setAutoStartService(false);
    return m_bus.asyncCall(call, CallTimeoutMs);
}

QDBusMessage CJuxClient::Call(const QString& path, const QString& interface, const QString& member,
                              const QVariantList& args, CJuxError* error)
{
    // Answers at once with an error reply built here, so callers that inspect the reply, as
    // CancelOrder does, need no special case.
    if (m_gone) {
        if (error) *error = JuxErrors::Make(JuxErrors::ServerUnavailable);
        return QDBusMessage::createError(QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"), QString());
    }
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, path, interface, member);
    call.setArguments(args);
    // The server is another program: orvix is never asked to start for a call.
    call.setAutoStartService(false);
    // Block waits without running the event loop, so no event handler runs in the middle of a
    // call. The wait is bounded by CallTimeoutMs.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, CallTimeoutMs);
    if (error) *error = JuxErrors::FromReply(reply);
    return reply;
}

QString CJuxClient::CreateObject(const QString& progId, CJuxError* error)
{
    CJuxError e;
    QString path;
    if (m_gone) {
        e = JuxErrors::Make(JuxErrors::CannotCreate);
    } else {
        QDBusMessage call = QDBusMessage::createMethodCall(
            m_service, QLatin1String(ServerPath), QLatin1String(ServerInterface), QStringLiteral("CreateObject"));
        call.setArguments({progId});
        call.setAutoStartService(false);
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, CallTimeoutMs);
        e = JuxErrors::FromReply(reply, true);
        if (!e) path = qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
        // A good reply without a path counts as a failure too, so an empty path comes with an
        // error set. JuxCreate relies on that and tests the path alone.
        if (!e && path.isEmpty()) e = JuxErrors::Make(JuxErrors::CannotCreate);
    }
    if (error) *error = e;
    return path;
}

void CJuxClient::ReleaseObject(const QString& path)
{
    // Once the server is gone there is nobody to release the object.
    if (m_gone || path.isEmpty()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, QLatin1String(ServerPath),
                                                       QLatin1String(ServerInterface), QStringLiteral("ReleaseObject"));
    call.setArguments({QVariant::fromValue(QDBusObjectPath(path))});
    call.setAutoStartService(false);
    // Sent without waiting for an answer, which keeps the wrappers' destructors from blocking.
    m_bus.send(call);
}

// Gives null when no object was created, with the reason in error. T needs a constructor that
// takes the client and the path.
template <class T> std::unique_ptr<T> JuxCreate(CJuxClient& client, const char* progId, CJuxError* error)
{
    const QString path = client.CreateObject(QLatin1String(progId), error);
    if (path.isEmpty()) return nullptr;
    return std::make_unique<T>(client, path);
}

std::unique_ptr<CJuxEvents> CJuxClient::CreateEvents(CJuxError* error)
{
    return JuxCreate<CJuxEvents>(*this, "Brevant.JUXEvents", error);
}

std::unique_ptr<CJuxOrderMaint> CJuxClient::CreateOrderMaint(CJuxError* error)
{
    return JuxCreate<CJuxOrderMaint>(*this, "Brevant.JUXOrderMaint", error);
}

std::unique_ptr<CJuxQuote> CJuxClient::CreateQuote(CJuxError* error)
{
    return JuxCreate<CJuxQuote>(*this, "Brevant.JUXQuote", error);
}

std::unique_ptr<CJuxOrder> CJuxClient::CreateOrder(CJuxError* error)
{
    return JuxCreate<CJuxOrder>(*this, "Brevant.JUXOrder", error);
}

void CJuxClient::AddSink(CJuxEventSink* sink)
{
    m_sinks.emplace_back(sink);
}

void CJuxClient::RemoveSink(CJuxEventSink* sink)
{
    // Also clears out entries whose sink has been destroyed, since their QPointer has become null.
    std::erase_if(m_sinks, [sink](const QPointer<CJuxEventSink>& s) { return !s || s == sink; });
}

void CJuxClient::OnServerUnregistered()
{
    if (m_gone) return;
    // Set before the sinks are told, so a blocking call made from a shutdown handler fails at once
    // instead of waiting for a server that has left.
    m_gone = true;
    // A handler may destroy sinks: walk a copy, checking each.
    const std::vector<QPointer<CJuxEventSink>> sinks = m_sinks;
    for (const QPointer<CJuxEventSink>& sink : sinks)
        if (sink) sink->TakeShutdown();
    // Comes after the sinks, so the objects' own shutdown handlers have run by then.
    if (onServerGone) onServerGone();
}

// Lists interface, member, whether it is a property, and the D-Bus signatures going in and out.
// "siss" for CancelOrder stands for the account, the record id and the two client order ids.
// Properties have their type in the last column, and signals have what they carry in the fourth.
// Nothing ties the table to the calls above, so it must be kept in step by hand.
const std::vector<CJuxClient::UsedMember>& CJuxClient::UsedMembers()
{
    static const std::vector<UsedMember> members = {
        {"Server", "CreateObject", false, "s", "o"},
        {"Server", "ReleaseObject", false, "o", ""},
        {"IJUXEvents", "SetEventMode", false, "b", ""},
        {"IJUXOrderMaint", "CancelOrder", false, "siss", ""},
        {"IJUXQuote", "RegisterQuote", false, "ss", ""},
        {"IJUXQuote", "DeregisterAllQuotes", false, "", ""},
        {"IJUXOrder", "SubmitOrder", false, "", "i"},
        {"IJUXOrder", "SetOrderFlag", false, "i", ""},
        {"IJUXOrder", "Account", true, "", "s"},
        {"IJUXOrder", "Symbol", true, "", "s"},
        {"IJUXOrder", "Quantity", true, "", "i"},
        {"IJUXOrder", "Destination", true, "", "s"},
        {"IJUXOrder", "Side", true, "", "s"},
        {"IJUXOrder", "Tif", true, "", "s"},
        {"IJUXOrder", "PriceType", true, "", "i"},
        {"IJUXOrder", "LimitPrice", true, "", "d"},
        {"IJUXOrder", "ClientOrderId", true, "", "s"},
        {"IJUXOrder", "Display", true, "", "i"},
        {"IJUXOrder", "Tag", true, "", "s"},
        {"IJUXOrder", "ExecInst", true, "", "s"},
        {"IJUXOrder", "Instrument", true, "", "s"},
        {"IJUXOrder", "ParentRecordId", true, "", "i"},
        {"IJUXOrder", "CommissionName", true, "", "s"},
        {"IJUXOrder", "LeavesQuantity", true, "", "i"},
        {"_IJUXEventsEvents", "OnJUXOrderUpdate", false, "a{sv}", ""},
        {"_IJUXEventsEvents", "OnJUXOrderReject", false, "a{sv}", ""},
        {"_IJUXEventsEvents", "OnJUXOrderConfirm", false, "a{sv}", ""},
        {"_IJUXEventsEvents", "OnJUXTradeUpdate", false, "a{sv}", ""},
        {"_IJUXEventsEvents", "OnJUXShutdown", false, "", ""},
        {"_IJUXQuoteEvents", "OnJUXQuoteSnap", false, "a{sv}", ""},
        {"_IJUXQuoteEvents", "OnJUXQuoteUpdate", false, "a{sv}", ""},
        {"_IJUXQuoteEvents", "OnJUXShutdown", false, "", ""},
    };
    return members;
}
