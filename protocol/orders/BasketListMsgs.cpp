/*
 * Codes the basket list and the basket order list, each as a request and a reply. Every Encode
 * first settles the Object from the station, then writes the fields of the class's Table(); the
 * replies add their framed items after that. On reading, the table takes a reply's own fields and
 * a callback receives each item, which the basket list puts in its single list and the order list
 * sorts by kind. Replies built for sending are marked compressed.
 */
#include "protocol/orders/BasketListMsgs.h"

#include "protocol/framework/FieldTable.h"

namespace {

// The Object rule of the basket lists: the station's key when no Object is set.
void SetStationObject(CBaseMsg& m, const QString& station)
{
    // Station "AB" gives "AB-S"; an Object already set is kept. As the result is stored in the
    // message, encoding it again after changing the station still uses the first key.
    if (m.m_Object.isEmpty()) m.m_Object = station + QStringLiteral("-S");
}

} // namespace

// ---------------------------------------------------------------- CBasketItem

const FieldTable<CBasketFields>& CBasketFields::Table()
{
    using M = CBasketFields;
    // Unset(3) repeats the default of m_Status, so a status of 0 counts as a given value. The two
    // have to change together.
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::BasketName, &M::m_BasketName),
        FText(MsgTags::Time, &M::m_Time),
        FInt(MsgTags::Issues, &M::m_Issues),
        FInt(MsgTags::OpenIssues, &M::m_OpenIssues),
        FInt(MsgTags::Qty, &M::m_Qty),
        FInt(MsgTags::LvsQty, &M::m_LvsQty),
        FInt(MsgTags::CumExecQty, &M::m_CumExecQty),
        FDouble(MsgTags::DollarsBot, &M::m_DollarsBot),
        FDouble(MsgTags::DollarsSld, &M::m_DollarsSld),
        FInt(MsgTags::Status, &M::m_Status).Unset(3),
        FDouble(MsgTags::ValueLast, &M::m_ValueLast),
        FDouble(MsgTags::ValueBid, &M::m_ValueBid),
        FDouble(MsgTags::ValueAsk, &M::m_ValueAsk),
        FText(MsgTags::Index, &M::m_Index),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FInt(MsgTags::Flags, &M::m_Flags),
        FInt(MsgTags::Delta, &M::m_Delta),
        FDouble(MsgTags::Multiplier, &M::m_Multiplier),
    };
    return t;
}

const FieldTable<CBasketItem>& CBasketItem::Table()
{
    // Built from the base table, so a field added to CBasketFields also enters the basket list's
    // record without a change here.
    static const FieldTable<CBasketItem> t(CBasketFields::Table());
    return t;
}

// Virtual, so a class derived from CBasketItem is destroyed properly through a CBasketItem
// pointer. CBasketFields has no virtual destructor: don't delete an item through a pointer to it.
CBasketItem::~CBasketItem() = default;

qsizetype CBasketItem::Encode(QByteArray& out) const
{
    return Table().Encode(*this, out);
}

// Stops after the first EndListItem, so a caller walking several baskets continues at p plus the
// returned count, once it has ruled out -1.
int CBasketItem::Decode(const char* p, const char* end)
{
    return Table().DecodeItem(*this, p, end, MsgTags::EndListItem);
}

// ---------------------------------------------------------------- basket list

CBasketListRqstMsg::CBasketListRqstMsg() : CBaseMsg(MsgTypes::BasketListRqstMsg) {}
// Unlike the default constructor, names no message type here and leaves the message to TakeFrom.
// The argument is a non-const reference, so callers shouldn't count on its contents afterwards.
CBasketListRqstMsg::CBasketListRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

const FieldTable<CBasketListRqstMsg>& CBasketListRqstMsg::Table()
{
    using M = CBasketListRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::Date, &M::m_Date),
    };
    return t;
}

ORVIX_TABLE_RESET(CBasketListRqstMsg)

bool CBasketListRqstMsg::Encode(QByteArray& out)
{
    // Has to run before the encoding, or a message without an Object would be written with an
    // empty one.
    SetStationObject(*this, m_Station);
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CBasketListRqstMsg)

CBasketListRplyMsg::CBasketListRplyMsg() : CBaseMsg(MsgTypes::BasketListRplyMsg)
{
    // Set only when a reply is built for sending; the constructor from a received message leaves
    // the flag to TakeFrom.
    m_Compressed = true;
}
CBasketListRplyMsg::CBasketListRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

const FieldTable<CBasketListRplyMsg>& CBasketListRplyMsg::Table()
{
    using M = CBasketListRplyMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::Date, &M::m_Date),
    };
    return t;
}

bool CBasketListRplyMsg::Encode(QByteArray& out)
{
    SetStationObject(*this, m_Station);
    // The size passed allows 128 bytes a basket, so 3 baskets give 384. The cast comes first to
    // keep the product in the signed qsizetype.
    return MsgBody::EncodeWithLists(
        *this, Table(), out, qsizetype(m_BasketList.size()) * 128,
        [this](QByteArray& body) { ItemList::Encode(body, m_BasketList, ObjectKinds::BasketItem); });
}

bool CBasketListRplyMsg::Decode(const char*)
{
    // A BeginListItem of any kind starts a basket.
    return MsgBody::DecodeWithLists(*this, Table(), [this](int, const char*& p, const char* end) {
        // p is a reference into the reader's position, so the basket's decoding can move it along.
        return ItemList::DecodeOne(m_BasketList, p, end);
    });
}

// ---------------------------------------------------------------- basket order list

CBasketOrderListRqstMsg::CBasketOrderListRqstMsg() : CBaseMsg(MsgTypes::BasketOrderListRqstMsg) {}
CBasketOrderListRqstMsg::CBasketOrderListRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

const FieldTable<CBasketOrderListRqstMsg>& CBasketOrderListRqstMsg::Table()
{
    using M = CBasketOrderListRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FInt(MsgTags::BasketRecordId, &M::m_BasketRecordId),
        FFlag(MsgTags::Orders, &M::m_Orders).ReadOnPresence(),
        FFlag(MsgTags::Trades, &M::m_Trades).ReadOnPresence(),
    };
    return t;
}

ORVIX_TABLE_RESET(CBasketOrderListRqstMsg)

bool CBasketOrderListRqstMsg::Encode(QByteArray& out)
{
    SetStationObject(*this, m_Station);
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CBasketOrderListRqstMsg)

CBasketOrderListRplyMsg::CBasketOrderListRplyMsg() : CBaseMsg(MsgTypes::BasketOrderListRplyMsg)
{
    m_Compressed = true;
}
CBasketOrderListRplyMsg::CBasketOrderListRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

const FieldTable<CBasketOrderListRplyMsg>& CBasketOrderListRplyMsg::Table()
{
    using M = CBasketOrderListRplyMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FInt(MsgTags::BasketRecordId, &M::m_BasketRecordId),
    };
    return t;
}

bool CBasketOrderListRplyMsg::Encode(QByteArray& out)
{
    SetStationObject(*this, m_Station);
    // Both lists count towards the size: 2 orders and 1 trade give 3 * 256 = 768.
    const size_t entries = m_OrderUpdateList.size() + m_TradeUpdateList.size();
    return MsgBody::EncodeWithLists(*this, Table(), out, qsizetype(entries) * 256, [this](QByteArray& body) {
        // Orders go out before trades, each list in its own order. How orders and trades followed
        // one another in time isn't carried by their position.
        ItemList::Encode(body, m_OrderUpdateList, ObjectKinds::OrderUpdateItem);
        ItemList::Encode(body, m_TradeUpdateList, ObjectKinds::TradeUpdateItem);
    });
}

bool CBasketOrderListRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithLists(*this, Table(), [this](int kind, const char*& p, const char* end) {
        // The kind written by Encode is the only thing that tells the two records apart here, so a
        // new item list needs both its own kind there and a case here.
        switch (kind) {
        case ObjectKinds::OrderUpdateItem: return ItemList::DecodeOne(m_OrderUpdateList, p, end);
        case ObjectKinds::TradeUpdateItem: return ItemList::DecodeOne(m_TradeUpdateList, p, end);
        default: return ItemList::Skip(p, end); // an item of another kind is passed over whole
        }
    });
}
