/*
 * Answers a bus client's questions about cached positions and switches its real-time updates on
 * and off. HandleCall picks the member by name; the reading members walk the position lists of the
 * accounts in the global cache, through AxPositionFind for one position or AxPositionList with a
 * filter for several. Snapshots are not built here but asked of the shared workers. Calls that
 * match no member go on to HandleSharedCall.
 */
#include "automation/AxPosition.h"

#include <QDBusArgument>
#include <QDBusMessage>

#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"

namespace {
// An instrument argument: its first character; "" and "*" an equity.
char AxPositionInstrument(const QString& instrument)
{
    return instrument.isEmpty() || instrument == QLatin1String("*") ? 'E' : instrument[0].toLatin1();
}

// Compares the account stored in each position, not the map's key, and returns the first match.
// The cache keeps ownership, so the pointer serves only while the position stays cached.
CPositionItemEx* AxPositionFind(const QString& symbol, const QString& instrument, const QString& account)
{
    if (symbol.isEmpty() || account.isEmpty()) return nullptr;
    const char inst = AxPositionInstrument(instrument);
    for (const auto& [acct, aggregate] : Global().GetCache().m_accountTotals)
        for (const auto& position : aggregate->m_positions)
            if (position->m_Sym == symbol && position->m_Acct == account && position->m_Instrument == inst)
                return position.get();
    return nullptr;
}

// The cached positions that match, in walk order: account by account, each in its list order.
std::vector<CPositionItemEx*> AxPositionList(const std::function<bool(const CPositionItemEx&)>& matches)
{
    std::vector<CPositionItemEx*> found;
    for (const auto& [acct, aggregate] : Global().GetCache().m_accountTotals)
        for (const auto& position : aggregate->m_positions)
            if (matches(*position)) found.push_back(position.get());
    return found;
}

// A list member's reply: the records (aa{sv}) and their count.
QDBusMessage AxPositionListReply(const QDBusMessage& call, const std::vector<CPositionItemEx*>& positions)
{
    QDBusArgument list;
    // The element type is given up front, so an empty list still carries the signature aa{sv}.
    list.beginArray(QMetaType::fromType<QVariantMap>());
    for (CPositionItemEx* position : positions)
        list << CAxWorkers::PositionRecord(*position).ToMap();
    list.endArray();
    return call.createReply({QVariant::fromValue(list), int(positions.size())});
}

bool AxPositionIsOptionOf(const CPositionItemEx& position, const QString& underlying)
{
    if (position.m_Instrument != 'O') return false;
    if (underlying.isEmpty()) return true;
    // The underlying is read from the option's cached quote, so an option without one matches only
    // an empty underlying.
    const CQuoteInfo* quote =
        Global().GetCache().FindQuoteInfoByKey(CBaseCache::QualifySymbol(position.m_Sym, 'O'));
    return quote && quote->m_Underlying == underlying;
}
} // namespace

int CJUXPosition::PositionQty(const QString& symbol, const QString& instrument, const QString& account)
{
    const CPositionItemEx* position = AxPositionFind(symbol, instrument, account);
    // Opening 100, bought 50 and sold 30 give 120; an opening of 0 with 40 sold gives -40, a short
    // position.
    return position ? position->m_OpeningPosition + position->m_SharesBot - position->m_SharesSld : 0;
}

void CJUXPosition::Detach()
{
    // Cleared before the base class detaches, so PositionsWanted is already false during that
    // step.
    m_positionsWanted = false;
    CAxEventClient::Detach();
}

void CJUXPosition::PostSnapshot()
{
    Workers().PostPositionSnapshot();
}

bool CJUXPosition::HandleCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    const QString member = call.member();
    const QList<QVariant> args = call.arguments();
    // A missing argument reads as an empty string. For a symbol or account AxPositionFind then
    // gives no position, while the list members take it as no filter.
    auto text = [&](int i) { return args.value(i).toString(); };
    if (member == QLatin1String("RegisterPositions")) {
        // A detached object, or one without permission to automate, still gets the normal empty
        // reply, but neither the registration nor a snapshot.
        if (!Detached() && Workers().AutomationAllowed()) {
            m_positionsWanted = true;
            PostSnapshot();
        }
        bus.send(call.createReply());
    } else if (member == QLatin1String("DeregisterPositions")) {
        m_positionsWanted = false;
        bus.send(call.createReply());
    } else if (member == QLatin1String("RequestPositionSnapshot")) {
        PostSnapshot();
        bus.send(call.createReply());
    } else if (member == QLatin1String("GetPositionQtyText")) {
        bus.send(call.createReply(QString::number(PositionQty(text(0), text(1), text(2)))));
    } else if (member == QLatin1String("GetPositionRecord")) {
        // A position the cache does not hold gives the empty record.
        CPositionItemEx* position = AxPositionFind(text(0), text(1), text(2));
        const CAxRecord record = position ? CAxWorkers::PositionRecord(*position)
                                          : CAxRecord(AxRecordKind::PositionUpdate);
        bus.send(call.createReply(record.ToMap()));
    } else if (member == QLatin1String("GetPositionList")) {
        bus.send(AxPositionListReply(call, AxPositionList([](const CPositionItemEx&) { return true; })));
    } else if (member == QLatin1String("GetPositionListBySymbol")) {
        const QString symbol = text(0);
        bus.send(AxPositionListReply(call, AxPositionList([&](const CPositionItemEx& p) {
            return symbol.isEmpty() || p.m_Sym == symbol;
        })));
    } else if (member == QLatin1String("GetPositionListByAccount")) {
        const QString account = text(0);
        bus.send(AxPositionListReply(call, AxPositionList([&](const CPositionItemEx& p) {
            return account.isEmpty() || p.m_Acct == account;
        })));
    } else if (member == QLatin1String("GetOptionPositionList")) {
        const QString underlying = text(0);
        bus.send(AxPositionListReply(
            call, AxPositionList([&](const CPositionItemEx& p) { return AxPositionIsOptionOf(p, underlying); })));
    } else {
        return HandleSharedCall(call, bus);
    }
    return true;
}

bool CJUXPosition::GetProperty(const CAxMember& property, QVariant& value)
{
    // The one property handled here; its count is asked for by the object's class, not by the
    // object itself.
    if (qstrcmp(property.name, "PendingEventCount") != 0) return false;
    value = Workers().PendingEventCount(Class().coclass);
    return true;
}
