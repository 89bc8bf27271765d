#include "automation/AxQuote.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <memory>

#include "automation/AxQuoteEvents.h"
#include "automation/AxServer.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "protocol/framework/MsgTypes.h"

namespace {
const QString axQuoteDefaultKey = QStringLiteral("7A3C91E4");

QString AxQuoteTrimExchange(const QString& exchange)
{
    QString trimmed = exchange;
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    return trimmed.isEmpty() ? QStringLiteral("*") : trimmed;
}

QVariantMap AxQuoteMapArg(const QVariant& arg)
{
    if (arg.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(arg.value<QDBusArgument>());
    return arg.toMap();
}

char AxQuoteFirstChar(const QString& text)
{
    return text.isEmpty() ? 0 : char(text.at(0).unicode());
}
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

CAxQuote* CAxQuote::FindByObjectId(CAxServer& server, qint32 id)
{
    if (id == 0) return nullptr;
    for (CAxObject* object : server.Objects())
        if (auto* quote = dynamic_cast<CAxQuote*>(object); quote && !quote->m_detached && quote->m_objectId == id)
            return quote;
    return nullptr;
}

void CAxQuote::ResetInjection()
{
    m_injection.Reset();
    m_injection.m_Object.clear();
    m_quoteFlag = 1;
    m_defaultQuantity = 0;
    m_defaultAccount.clear();
    m_defaultDestination.clear();
}

void CAxQuote::PostRegistration(const QString& symbol, const QString& exchange, bool registering, qint32 objectId)
{
    CAxServer* server = &m_server;
    const qint32 self = ReceiverId();
    CAxRegTable::Post([server, self, symbol, exchange, registering, objectId] {
        // The object may have gone while the request waited.
        CRegBase* object = server->FindAutomationObject(self);
        if (!object) return;
        auto record = std::make_unique<CAxQuoteRequest>(CAxQuoteRequest{symbol, exchange, object, objectId});
        if (registering)
            server->RegTable().RegisterQuote(std::move(record));
        else
            server->RegTable().UnregisterQuote(std::move(record));
    });
}

void CAxQuote::Detach()
{
    if (m_detached) return;
    m_detached = true;
    m_server.RegTable().RemoveReceiver(this);
    m_server.QuoteEvents().Forget(ReceiverId());
    m_server.Events().DropFor(ReceiverId());
}

void CAxQuote::OnFinalRelease()
{
    m_server.QuoteEvents().Forget(ReceiverId());
}

void CAxQuote::OnRequestReply(CBaseMsg& msg)
{
    if (m_detached || msg.GetType() != MsgTypes::QuoteRplyMsg) return;
    auto& reply = static_cast<CQuoteRplyMsg&>(msg);
    // A registration made for another quote object goes to that object; the snapshot comes here.
    CAxObject* target = reply.m_RqstId ? FindByObjectId(m_server, reply.m_RqstId) : this;
    m_server.QuoteEvents().TakeReply(*this, target, reply);
}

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
    q.m_Object = q.m_Symbol + QLatin1Char('@') + QChar(char16_t(quint8(q.m_Exch)));
    q.m_ValidFlags[0] |= 0x0F;
    CGlobal& global = Global();
    CBaseCache& cache = global.GetCache();
    const QString key2 = CBaseCache::QuoteKey(q.m_Symbol, char16_t(quint8(q.m_Exch)));
    CQuoteInfo* record = cache.FindQuoteInfoByKey(key2);
    if (!record) {
        record = cache.AddQuoteInfo(key2, std::make_unique<CQuoteInfo>());
        record->m_Symbol = q.m_Symbol;
        record->m_Exch = q.m_Exch;
        record->m_Aux4 = 1; // shares per contract
    }
    record->ApplyQuoteMsg(q, false);
    record->m_defaultAccount = m_defaultAccount;
    record->m_defaultDest = m_defaultDestination;
    global.DistributeQuoteToSubscribers(q, record);
    global.GetAutomationHost().DeliverQuote(q, record);
    ResetInjection();
    return InjectDone;
}

bool CAxQuote::HandleCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    const QString member = call.member();
    const QList<QVariant> args = call.arguments();
    auto done = [&](const QVariantList& out = {}) {
        bus.send(call.createReply(out));
        return true;
    };
    if (m_detached && member.startsWith(QLatin1String("Register"))) return done();
    if (member == QLatin1String("RegisterQuote")) {
        const QString symbol = args.value(0).toString(), exchange = args.value(1).toString();
        AxPaceQuoteRequest(m_server, call, bus, [this, symbol, exchange] { PostRegistration(symbol, exchange, true, 0); });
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
        const qint32 objectId = reg.value(QStringLiteral("nObjectId")).toInt();
        if (!registering) {
            PostRegistration(symbol, exchange, false, objectId);
            return done();
        }
        AxPaceQuoteRequest(m_server, call, bus,
                           [this, symbol, exchange, objectId] { PostRegistration(symbol, exchange, true, objectId); });
        return true;
    }
    if (member == QLatin1String("DeregisterAllQuotes")) {
        m_server.RegTable().RemoveReceiver(this);
        return done();
    }
    if (member == QLatin1String("IsQuoteRegistered")) {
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
        if (!record.FromMap(map, &error)) {
            bus.send(call.createErrorReply(AxBus::ErrorName("InvalidArg"), error));
            return true;
        }
        m_injection.m_Exch = AxQuoteFirstChar(record.Text("bstrExch"));
        m_injection.m_Symbol = record.Text("bstrSymbol");
        m_injection.m_BidPrice = record.Double("fBidPrice");
        m_injection.m_AskPrice = record.Double("fAskPrice");
        m_injection.m_LastPrice = record.Double("fLastPrice");
        m_injection.m_BidSize = record.Long("nBidSize");
        m_injection.m_AskSize = record.Long("nAskSize");
        m_injection.m_LastSize = record.Long("nLastSize");
        // The injection's own outcome, not a blanket 0.
        return done({Inject(args.value(1).toString())});
    }
    if (member == QLatin1String("Detach")) {
        Detach();
        return done();
    }
    return false;
}

bool CAxQuote::GetProperty(const CAxMember& property, QVariant& value)
{
    const QLatin1StringView name(property.name);
    const CQuoteMsg& q = m_injection;
    if (name == QLatin1String("PendingEventCount"))
        value = qint32(m_server.Events().PendingFor(ReceiverId()) + m_server.QuoteEvents().MergingFor(ReceiverId()));
    else if (name == QLatin1String("Symbol"))
        value = q.m_Symbol;
    else if (name == QLatin1String("Exchange"))
        value = q.m_Exch ? QString(QChar(char16_t(quint8(q.m_Exch)))) : QString();
    else if (name == QLatin1String("BidPrice"))
        value = q.m_BidPrice;
    else if (name == QLatin1String("AskPrice"))
        value = q.m_AskPrice;
    else if (name == QLatin1String("BidSize"))
        value = q.m_BidSize;
    else if (name == QLatin1String("AskSize"))
        value = q.m_AskSize;
    else if (name == QLatin1String("LastPrice"))
        value = q.m_LastPrice;
    else if (name == QLatin1String("LastSize"))
        value = q.m_LastSize;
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

bool CAxQuote::SetProperty(const CAxMember& property, const QVariant& value)
{
    const QLatin1StringView name(property.name);
    CQuoteMsg& q = m_injection;
    if (name == QLatin1String("Symbol"))
        q.m_Symbol = value.toString();
    else if (name == QLatin1String("Exchange"))
        q.m_Exch = AxQuoteFirstChar(value.toString());
    else if (name == QLatin1String("BidPrice"))
        q.m_BidPrice = value.toDouble();
    else if (name == QLatin1String("AskPrice"))
        q.m_AskPrice = value.toDouble();
    else if (name == QLatin1String("BidSize"))
        q.m_BidSize = value.toInt();
    else if (name == QLatin1String("AskSize"))
        q.m_AskSize = value.toInt();
    else if (name == QLatin1String("LastPrice"))
        q.m_LastPrice = value.toDouble();
    else if (name == QLatin1String("LastSize"))
        q.m_LastSize = value.toInt();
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
