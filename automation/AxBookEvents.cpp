/*
 * Turns book changes and book replies into events for the automation objects, and keeps the last
 * bid and ask of each registered book. Live changes enter through Deliver and replies through
 * TakeReply; both end in QueueUpdate, which first updates the holder and then builds the event.
 * The events leave through the server's quote events, which merge live changes and keep snapshot
 * entries apart. Summary and SideRecord read a holder back for clients.
 */
#include "automation/AxBookEvents.h"

#include "automation/AxEvents.h"
#include "automation/AxQuoteEvents.h"
#include "automation/AxServer.h"
#include "core/global/Global.h"
#include "protocol/marketdata/BookMsgs.h"

CAxBookEvents::CAxBookEvents(CAxServer& server) : m_server(server) {}

bool CAxBookEvents::Allowed() const
{
    // A function given to SetAllowed replaces the station's own right entirely.
    return m_allowed ? m_allowed() : StationRights().CanSendAutomationEvents();
}

const CAxBookHolder* CAxBookEvents::Holder(const QString& symbol, const QString& origin) const
{
    // The key must be joined just as the registration table joins it for AddHolder. The result
    // points into the hash, so use it at once: adding or removing a holder can invalidate it.
    const auto it = m_holders.constFind(symbol + origin);
    return it == m_holders.constEnd() ? nullptr : &*it;
}

void CAxBookEvents::QueueUpdate(CAxObject* object, const CBookUpdateMsg& entry, bool snapshot)
{
    // Without the right the holder is not updated either, so it keeps its earlier values.
    if (!Allowed()) return;
    const auto it = m_holders.find(entry.m_Sym + entry.m_Origin);
    if (it != m_holders.end()) {
        // Every side other than 'B' counts as the ask. A negative price or size and an empty time
        // mean "not given" and leave the old value: a bid of 300 at 10.5 that gets price -1 and
        // size 200 becomes 200 at 10.5. Zero is a real value and is stored.
        const bool bid = entry.m_Side == 'B';
        (bid ? it->bidPrice : it->askPrice) = entry.m_Price >= 0 ? entry.m_Price : (bid ? it->bidPrice : it->askPrice);
        if (entry.m_Qty >= 0) (bid ? it->bidSize : it->askSize) = entry.m_Qty;
        if (!entry.m_Time.isEmpty()) (bid ? it->bidTime : it->askTime) = entry.m_Time;
    }
    if (!object) return;
    CAxRecord r(AxRecordKind::BookUpdate);
    r.SetFlag("bMsgSnapShot", snapshot ? 1 : 0);
    r.SetText("bstrSymbol", entry.m_Sym);
    // The cast through quint8 keeps a char above 127 from being sign-extended into a different
    // UTF-16 unit. A zero side becomes an empty text.
    r.SetText("bstrSide", entry.m_Side ? QString(QChar(char16_t(quint8(entry.m_Side)))) : QString());
    // A removed level is reported with size 0, whatever quantity the message carries.
    r.SetLong("nQty", entry.m_Action == 'D' ? 0 : entry.m_Qty);
    r.SetDouble("fPrice", entry.m_Price);
    r.SetText("bstrTime", entry.m_Time);
    r.SetText("bstrOrigin", entry.m_Origin);
    CGenericEvent event;
    event.kind = m_xml ? AxEventKinds::BookUpdateXml : AxEventKinds::BookUpdate;
    event.record = std::move(r);
    // A live change is the size at one price of one side of the book: the newest counts. The
    // entries of a reply are the book as it was: they stay as they came, and the changes held
    // before them go before them.
    const QString scope = QStringLiteral("B|") + entry.m_Sym + QLatin1Char('|') + entry.m_Origin;
    if (snapshot) {
        m_server.QuoteEvents().QueueOrHold(*object, std::move(event), scope);
        return;
    }
    // The merge key is side and price, such as "B|10.5". Seventeen significant digits tell any two
    // different doubles apart, so changes at neighbouring prices never replace each other.
    m_server.QuoteEvents().QueueOrMerge(*object, std::move(event), scope,
                                        QChar(char16_t(quint8(entry.m_Side))) + QLatin1Char('|') +
                                            QString::number(entry.m_Price, 'g', 17));
}

void CAxBookEvents::Deliver(const CBookUpdateMsg& update)
{
    const QList<CRegBase*> receivers = m_server.RegTable().Receivers(update.m_Object, BookMsgType);
    bool any = false;
    // Receivers that are not automation objects are skipped. With several objects the holder takes
    // the same values once for each, which changes nothing after the first.
    for (CRegBase* receiver : receivers)
        if (auto* object = dynamic_cast<CAxObject*>(receiver)) {
            QueueUpdate(object, update, false);
            any = true;
        }
    // With no object to notify, the change still has to reach the holder, once.
    if (!any) QueueUpdate(nullptr, update, false);
}

void CAxBookEvents::TakeReply(CAxObject& object, CBookRplyMsg& reply)
{
    // The book may have been unregistered while its reply was on the way; such a reply is dropped
    // whole.
    if (!Holder(reply.m_Sym, reply.m_Origin)) return;
    CBookUpdateMsg entry;
    // One entry serves all items: symbol and origin come from the reply's head, and the loop
    // overwrites the rest. The action must not be 'D', or QueueUpdate would report every size as
    // 0.
    entry.m_Action = 'A';
    entry.m_Sym = reply.m_Sym;
    entry.m_Origin = reply.m_Origin;
    for (CBookItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        entry.m_Side = item->m_Side;
        entry.m_Qty = item->m_Qty;
        entry.m_Price = item->m_Price;
        entry.m_Time = item->m_Time;
        QueueUpdate(&object, entry, true);
    }
}

QString CAxBookEvents::Summary(const CAxBookHolder& holder)
{
    // Prices keep six significant digits, so 12345.67 is written as 12345.7. QString::number
    // always uses a point as decimal sign, so the commas stay unambiguous separators.
    return QString::number(holder.bidPrice, 'g', 6) + QLatin1Char(',') + QString::number(holder.bidSize) +
           QLatin1Char(',') + QString::number(holder.askPrice, 'g', 6) + QLatin1Char(',') +
           QString::number(holder.askSize);
}

CAxRecord CAxBookEvents::SideRecord(const CAxBookHolder& holder, bool bid, const QString& symbol,
                                    const QString& origin)
{
    // Uses the same field names as QueueUpdate, so a client reads a polled side and a book event
    // alike. It is flagged as a snapshot because it shows kept values, not a change.
    CAxRecord r(AxRecordKind::BookUpdate);
    r.SetFlag("bMsgSnapShot", 1);
    r.SetText("bstrSymbol", symbol);
    r.SetText("bstrOrigin", origin);
    r.SetText("bstrSide", bid ? QStringLiteral("B") : QStringLiteral("A"));
    r.SetText("bstrTime", bid ? holder.bidTime : holder.askTime);
    r.SetDouble("fPrice", bid ? holder.bidPrice : holder.askPrice);
    r.SetLong("nQty", bid ? holder.bidSize : holder.askSize);
    return r;
}
