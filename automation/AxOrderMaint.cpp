#include "automation/AxOrderMaint.h"

#include "automation/AxOrderSend.h"
#include "automation/AxServer.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

char AxMaintInstrument(const QString& text, char none)
{
    return text.isEmpty() ? none : char(text.at(0).toLatin1());
}

} // namespace

int CAxOrderMaint::Cancel(const QString& account, qint32 recordId, const QString& oldClOrdId, const QString& clOrdId,
                          char instrument)
{
    CGlobal& global = Global();
    if (!global.GetDataSocket()) return AxOrderCodes::NoConnection;
    COrderMsg msg;
    msg.m_Instrument = instrument;
    msg.m_Acct = account;
    msg.m_ClOrdId = clOrdId;
    msg.m_OldClOrdId = oldClOrdId;
    msg.m_RecordId = recordId;
    msg.AddMsgReason(MsgReasons::Cancel);
    CBaseCache& cache = global.GetCache();
    cache.NoteRequestClOrdId(clOrdId);
    if (account.isEmpty() || !cache.FindAccount(account)) return AxOrderCodes::NoAccount;
    const int tracked = AxTrackCancelReplace(cache, msg);
    if (tracked < 1) return tracked;
    return AxSendPreparedOrder(global, msg);
}

void CAxOrderMaint::CancelAll(char instrument, const QString& symbol, const QString& account, bool openingOnly)
{
    CBaseCache& cache = Global().GetCache();
    constexpr int everySide = 59;
    const QByteArray kinds = instrument ? QByteArray(1, instrument) : QByteArrayLiteral("EFOXB");
    for (char kind : kinds) {
        if (openingOnly)
            cache.CancelOpeningOrders(symbol, account, kind);
        else
            cache.CancelOrders(symbol, everySide, account, kind);
    }
}

bool CAxOrderMaint::HandleCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    const QString member = call.member();
    const QList<QVariant> args = call.arguments();
    char instrument = 0;
    if (member == QLatin1String("CancelOrder"))
        instrument = 'E';
    else if (member == QLatin1String("CancelFuturesOrder"))
        instrument = 'F';
    else if (member == QLatin1String("CancelOptionOrder"))
        instrument = 'O';
    else if (member == QLatin1String("CancelForexOrder"))
        instrument = 'X';
    else if (member == QLatin1String("CancelOrderEx"))
        instrument = AxMaintInstrument(args.value(4).toString(), 'E');

    if (instrument) {
        const QString account = args.value(0).toString();
        const qint32 recordId = args.value(1).toInt();
        const QString oldClOrdId = args.value(2).toString();
        const QString clOrdId = args.value(3).toString();
        const bool withResult = member == QLatin1String("CancelOrderEx");
        AxPaceOrderAction(
            m_server, call, bus,
            [=](const QDBusMessage& c) {
                const int result = Cancel(account, recordId, oldClOrdId, clOrdId, instrument);
                if (withResult) return c.createReply(result);
                // Without a result the client learns of a refusal only as an error.
                if (result < 0)
                    return c.createErrorReply(AxBus::ErrorName("CancelRefused"),
                                              QStringLiteral("the cancel was not sent (code %1)").arg(result));
                return c.createReply();
            },
            true);
        return true;
    }
    if (member == QLatin1String("CancelAllOrders")) {
        const QVariantMap filter = AxRecordArgument(args.value(0));
        CancelAll(AxMaintInstrument(filter.value(QStringLiteral("bstrInstrument")).toString(), 0),
                  filter.value(QStringLiteral("bstrSymbol")).toString(),
                  filter.value(QStringLiteral("bstrAccount")).toString(),
                  filter.value(QStringLiteral("bRestrict")).toBool());
        return Answer(call, bus);
    }
    return HandleListCall(call, bus);
}
