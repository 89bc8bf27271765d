/*
 * Serves the bus members of one book object: it registers and unregisters books, reads their last
 * bid and ask, and reports its event counts. Registrations pass through the pacing of
 * AxPaceQuoteRequest and are then posted to the registration table, which gets them with this
 * object as receiver. Book replies come back through OnRequestReply and go on to the server's book
 * events, which turn them into events for this object. After Detach the object takes no new
 * registrations and ignores replies, though its other members still answer.
 */
#include "automation/AxBook.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <climits>
#include <memory>

#include "automation/AxBookEvents.h"
#include "automation/AxQuoteEvents.h"
#include "automation/AxServer.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/BookMsgs.h"

CAxBook::CAxBook(const CAxClass& cls, CAxServer& server) : CAxObject(cls), m_server(server) {}

void CAxBook::PostRegistration(const QString& symbol, const QString& source, bool registering)
{
    // The request carries the receiver's id instead of a pointer to this object, and the id is
    // looked up again when the request runs.
    CAxServer* server = &m_server;
    const qint32 self = ReceiverId();
    CAxRegTable::Post(server, [server, self, symbol, source, registering] {
        // The object may have gone while the request waited.
        CRegBase* object = server->FindAutomationObject(self);
        if (!object) return;
        auto record = std::make_unique<CAxBookRequest>(CAxBookRequest{symbol, source, object, 0});
        if (registering)
            server->RegTable().RegisterBook(std::move(record));
        else
            server->RegTable().UnregisterBook(std::move(record));
    });
}

void CAxBook::OnRequestReply(CBaseMsg& msg)
{
    // The type test must stay ahead of the static_cast, which checks nothing itself.
    if (m_detached || msg.GetType() != MsgTypes::BookRplyMsg) return;
    auto& reply = static_cast<CBookRplyMsg&>(msg);
    if (!m_server.BookEvents().Allowed()) return;
    m_server.BookEvents().TakeReply(*this, reply);
}

bool CAxBook::HandleCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    const QString member = call.member();
    const QList<QVariant> args = call.arguments();
    const auto done = [&](const QVariantList& out = {}) { return Answer(call, bus, out); };
    if (member == QLatin1String("RegisterBook")) {
        // A detached object or a station without the right gets a normal empty reply, so the
        // client cannot tell from it that nothing was registered.
        if (m_detached || !m_server.BookEvents().Allowed()) return done();
        const QString symbol = args.value(0).toString(), source = args.value(1).toString();
        // The call and the bus are handed over with the request, so this branch returns true
        // without answering itself. The function receives the object as self and captures only the
        // two texts.
        AxPaceQuoteRequest(m_server, *this, call, bus, [symbol, source](CAxObject& self) {
            dynamic_cast<CAxBook&>(self).PostRegistration(symbol, source, true);
        });
        return true;
    }
    if (member == QLatin1String("UnregisterBook")) {
        // Unregistering is not paced and needs no right, so a client that has lost the right can
        // still give up its books.
        PostRegistration(args.value(0).toString(), args.value(1).toString(), false);
        return done();
    }
    if (member == QLatin1String("UnregisterAllBooks")) {
        m_server.RegTable().RemoveReceiver(this);
        return done();
    }
    if (member == QLatin1String("GetBookSummary")) {
        // An empty text means that the book has no holder; a registered book without any change
        // yet gives "0,0,0,0".
        const CAxBookHolder* holder = m_server.BookEvents().Holder(args.value(0).toString(), args.value(1).toString());
        return done({holder ? CAxBookEvents::Summary(*holder) : QString()});
    }
    if (member == QLatin1String("GetBookSide")) {
        const QString symbol = args.value(1).toString(), source = args.value(2).toString();
        const CAxBookHolder* holder = m_server.BookEvents().Holder(symbol, source);
        // Without a holder the client still gets a map, made from a book record with no fields set
        // here.
        const CAxRecord record = holder ? CAxBookEvents::SideRecord(*holder, args.value(0).toBool(), symbol, source)
                                        : CAxRecord(AxRecordKind::BookUpdate);
        return done({record.ToMap()});
    }
    if (member == QLatin1String("Detach")) {
        // Only the first Detach does the work; a repeated one is just answered. The registrations
        // go first, then what the quote events keep for this receiver, then its queued events.
        if (!m_detached) {
            m_detached = true;
            m_server.RegTable().RemoveReceiver(this);
            m_server.QuoteEvents().Forget(ReceiverId());
            m_server.Events().DropFor(ReceiverId());
        }
        return done();
    }
    return false;
}

void CAxBook::OnFinalRelease()
{
    m_server.QuoteEvents().Forget(ReceiverId());
}

bool CAxBook::GetProperty(const CAxMember& property, QVariant& value)
{
    if (qstrcmp(property.name, "DroppedEventCount") == 0) {
        // The count is 64 bits wide and the property 32, so it stops at INT_MAX: 3000000000
        // dropped events read as 2147483647 instead of wrapping to a negative number.
        value = qint32(qMin<qint64>(m_server.QuoteEvents().DroppedFor(ReceiverId()), INT_MAX));
        return true;
    }
    if (qstrcmp(property.name, "PendingEventCount") != 0) return false;
    value = qint32(m_server.Events().PendingFor(ReceiverId()));
    return true;
}
