/*
 * Turns order, trade, reject and confirm messages into automation records. AxOrderFill copies what
 * can be matched by name: a record field's name is turned into a message tag name, that into a tag
 * number, and the message's field table then says where the value lies. Fields that need a flag, a
 * permission or a computed text are put on the skip list, and the calling method sets them itself
 * after the fill. Link and window symbol events have no message and are filled straight from their
 * arguments.
 */
#include "automation/AxRecordsOrders.h"

#include <QHash>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "core/global/Global.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"

// Looks the name up in a hash that is built on the first call by asking for the name of each tag
// below MsgTags::Last. The match is case-sensitive, and an unknown name gives -1.
int AxOrderRecords::TagByName(const QString& name)
{
    static const QHash<QString, int> tags = [] {
        QHash<QString, int> h;
        for (int tag = 0; tag < MsgTags::Last; ++tag) {
            const QString n = QString::fromUtf16(GetFieldTagName(tag));
            // Where several tags share a name, the lowest number wins. "Unknown" is left out so
            // that it cannot stand for a real tag.
            if (n != QLatin1String("Unknown") && !h.contains(n)) h.insert(n, tag);
        }
        return h;
    }();
    return tags.value(name, -1);
}

namespace {
using AxRename = std::pair<const char*, const char*>; // record field, message tag name

// A rename wins; otherwise the kind prefix is cut off, four letters for a text and one for the
// rest. So nSeqNo becomes SeqNo and bstrTif becomes Tif, while nQuantity needs its rename to reach
// Qty.
QString AxOrderTagOf(const CAxField& f, std::initializer_list<AxRename> renames)
{
    for (const AxRename& r : renames)
        if (std::strcmp(r.first, f.name) == 0) return QLatin1String(r.second);
    const char* name = f.name;
    if (std::strncmp(name, "bstr", 4) == 0) name += 4;
    else name += 1;
    return QLatin1String(name);
}

QString AxOrderChar(char c)
{
    // A zero character means no value and gives an empty text, not one holding a NUL. The cast to
    // uchar keeps characters above 127 in the range 128 to 255 instead of negative.
    return c ? QString(QChar(uchar(c))) : QStringLiteral("");
}

// Every field of the record that the message's table carries, but the skipped ones.
void AxOrderFill(CAxRecord& record, const FieldTableCore& table, const void* msg, std::initializer_list<AxRename> renames,
                 std::initializer_list<const char*> skip)
{
    // msg comes in untyped and is read at the places the table gives, so the table must be the one
    // of the message's own class.
    const auto& fields = record.Type().Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const CAxField& f = fields[i];
        bool skipped = false;
        // The skip list holds record field names, not tag names.
        for (const char* s : skip)
            skipped |= std::strcmp(s, f.name) == 0;
        if (skipped) continue;
        const FieldEntry* entry = table.Find(AxOrderRecords::TagByName(AxOrderTagOf(f, renames)));
        // A field without an entry keeps its initial 0 or unset text. A misspelt rename therefore
        // shows up only as a field that stays blank.
        if (!entry) continue;
        const int at = int(i);
        // The message's kind and the record's kind must agree for a value to be copied; a pair
        // that does not fit is passed over without an error.
        switch (entry->kind) {
        case FieldKind::Text:
            if (f.kind == AxFieldKind::Text) record.SetTextAt(at, entry->Ref<QString>(msg));
            break;
        case FieldKind::Char:
            if (f.kind == AxFieldKind::Text) record.SetTextAt(at, AxOrderChar(entry->Ref<char>(msg)));
            break;
        case FieldKind::Int:
            if (f.kind == AxFieldKind::Long) record.SetIntAt(at, entry->Ref<qint32>(msg));
            break;
        case FieldKind::UInt:
            // The record has only signed longs, so large values turn negative: 4294967295 becomes
            // -1.
            if (f.kind == AxFieldKind::Long) record.SetIntAt(at, qint32(entry->Ref<quint32>(msg)));
            break;
        case FieldKind::Double:
            if (f.kind == AxFieldKind::Double) record.SetDoubleAt(at, entry->Ref<double>(msg));
            break;
        case FieldKind::Flag:
            if (f.kind == AxFieldKind::Flag) record.SetIntAt(at, entry->Ref<bool>(msg) ? 1 : 0);
            break;
        case FieldKind::TextList:
            break;
        }
    }
}

QString AxOrderSide(char side, bool cover)
{
    // Only a buy is changed by the cover flag: 'B' with cover gives "C", while 'S' stays "S" with
    // or without it.
    return side == 'B' && cover ? QStringLiteral("C") : AxOrderChar(side);
}
} // namespace

int AxOrderRecords::AutomationPriceType(int priceType, qint32 orderFlags)
{
    // Bit 0x4 changes only types 7 and 8, while bit 0x20000 gives 102 whatever the type was. So 7
    // with 0x4 gives 100, 7 with 0x20004 gives 102, and 2 with 0x4 stays 2.
    if (orderFlags & 0x4) {
        if (priceType == 7) priceType = 100;
        else if (priceType == 8) priceType = 101;
    }
    if (orderFlags & 0x20000) priceType = 102;
    return priceType;
}

CAxRecord AxOrderRecords::FromOrderUpdate(const COrderUpdateMsg& msg, bool showBrokers)
{
    CAxRecord r(AxRecordKind::OrderUpdate);
    // RecordId feeds nOrderRecordId here but nTradeRecordId in a trade update, so the rename lists
    // cannot be shared between the two.
    AxOrderFill(r, COrderUpdateMsg::Table().Core(), &msg,
                {{"bstrUserId", "Station"}, {"bstrAccount", "Acct"}, {"bstrSymbol", "Sym"}, {"nQuantity", "Qty"},
                 {"nMinQuantity", "MinQty"}, {"nLvsQuantity", "LvsQty"}, {"nOrderStatus", "Status"},
                 {"nCumExecQuantity", "CumExecQty"}, {"nOrderRecordId", "RecordId"}, {"bstrClOrderId", "ClOrdId"},
                 {"bstrExchClOrderId", "ExchClOrdId"}, {"bstrDestination", "Dest"}, {"bstrLogMessage", "LogMsg"},
                 {"bstrPriceType", "EspAoePriceType"}},
                {"nPriceType", "bstrSide", "bstrExecBroker", "bSvrStpReleased", "bstrSettleDate", "bstrInstrument"});
    r.SetLong("nPriceType", AutomationPriceType(msg.m_PriceType, msg.m_OrderFlags));
    r.SetText("bstrSide", AxOrderSide(msg.m_Side, msg.m_OrderFlags & 0x10000));
    // The broker is on the skip list so that the fill cannot copy it; without showBrokers it stays
    // unset and IsNullText gives true.
    if (showBrokers) r.SetText("bstrExecBroker", msg.m_ExecBroker);
    r.SetFlag("bSvrStpReleased", (msg.m_OrderFlags & 0x8) ? 1 : 0);
    r.SetText("bstrSettleDate", CGlobal::GetOrderUpdateSettlementText(msg));
    r.SetText("bstrInstrument", AxOrderChar(msg.m_Instrument));
    return r;
}

CAxRecord AxOrderRecords::FromTradeUpdate(const CTradeUpdateMsg& msg, bool showBrokers)
{
    CAxRecord r(AxRecordKind::TradeUpdate);
    AxOrderFill(r, CTradeUpdateMsg::Table().Core(), &msg,
                {{"bstrUserId", "Station"}, {"bstrAccount", "Acct"}, {"bstrSymbol", "Sym"}, {"nQuantity", "Qty"},
                 {"nLvsQuantity", "LvsQty"}, {"bstrClOrderId", "ClOrdId"}, {"bstrExchClOrderId", "ExchClOrdId"},
                 {"bstrDestination", "Dest"}, {"bstrLogMessage", "LogMsg"}, {"nTradeRecordId", "RecordId"},
                 {"bstrAccountType", "AcctType"}, {"bClearable", "Clear"}, {"bstrLiquidity", "NativeLiq"}},
                {"bstrSide", "bstrExecBroker", "bstrContra", "bstrInstrument"});
    // A trade has its cover mark in bit 0x400 of the trade flags, not in bit 0x10000 as orders do.
    r.SetText("bstrSide", AxOrderSide(msg.m_Side, msg.m_TradeFlags & 0x400));
    // Both names tell who was on the trade, so both are skipped by the fill and set only here.
    if (showBrokers) {
        r.SetText("bstrExecBroker", msg.m_ExecBroker);
        r.SetText("bstrContra", msg.m_Contra);
    }
    r.SetText("bstrInstrument", AxOrderChar(msg.m_Instrument));
    return r;
}

CAxRecord AxOrderRecords::FromOrderReject(const COrderMsg& msg, bool showBrokers)
{
    CAxRecord r(AxRecordKind::OrderReject);
    AxOrderFill(r, COrderMsg::Table().Core(), &msg,
                {{"bstrAccount", "Acct"}, {"bstrListingExchange", "ListingExch"}, {"bstrSymbol", "Sym"},
                 {"nQuantity", "Qty"}, {"nMinQuantity", "MinQty"}, {"bstrClOrderId", "ClOrdId"},
                 {"bstrDestination", "Dest"}, {"bstrAccountType", "AcctType"}, {"bstrPriceType", "EspAoePriceType"}},
                {"nRejectReason", "bstrSide", "bstrExecBroker", "bstrSettleDate", "bstrInstrument"});
    // The record has room for one reason, so the first of the list is taken, and 0 stands for an
    // empty list: reasons 5 and 9 give 5.
    r.SetLong("nRejectReason", msg.m_rejectReasons.isEmpty() ? 0 : msg.m_rejectReasons.first());
    r.SetText("bstrSide", AxOrderSide(msg.m_Side, msg.m_OrderFlags & 0x10000));
    if (showBrokers) r.SetText("bstrExecBroker", msg.m_ExecBroker);
    r.SetText("bstrSettleDate", CGlobal::GetOrderMsgSettlementText(msg));
    r.SetText("bstrInstrument", AxOrderChar(msg.m_Instrument));
    return r;
}

// Takes no showBrokers, as this record has no broker field.
CAxRecord AxOrderRecords::FromOrderConfirm(const COrderIdMsg& msg)
{
    CAxRecord r(AxRecordKind::OrderConfirm);
    AxOrderFill(r, COrderIdMsg::Table().Core(), &msg,
                {{"bstrAccount", "Acct"}, {"bstrExchClOrderId", "ExchClOrdId"}, {"bstrExchOrderId", "ExchOrderId"},
                 {"nOrderRecordId", "RecordId"}, {"bstrClOrderId", "ClOrdId"}, {"bstrExchOrderId2", "ExchOrderId2"}},
                {"bstrInstrument"});
    r.SetText("bstrInstrument", AxOrderChar(msg.m_Instrument));
    return r;
}

// Meant for LinkSymbol and WindowSymbol, whose three fields are the ones set here. The setters'
// results are not looked at, so with another kind a value without a matching field is dropped.
CAxRecord AxOrderRecords::SymbolEvent(AxRecordKind kind, int linkGroup, const QString& symbol, const QString& text)
{
    CAxRecord r(kind);
    r.SetLong("nLinkGroup", linkGroup);
    r.SetText("bstrSymbol", symbol);
    r.SetText("bstrText", text);
    return r;
}
