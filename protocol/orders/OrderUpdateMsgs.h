#pragma once
// Order state: the order update item (the shared record of an order), the order
// update message, and the order list request and reply.
#include <QByteArray>
#include <QString>
#include <climits>
#include <zlib.h>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"
#include "protocol/framework/PagedListFields.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/UpdateListMsgs.h"
#include "protocol/orders/UpdateMsgFields.h"

template <class C> class FieldTable;

// The fields that the order update item and the order update message share: the
// order's terms and its state.
struct COrderUpdateFields : COrderFields {
    static const FieldTable<COrderUpdateFields>& Table();

    QString m_ExchClOrdId;
    QString m_ExchOrderId;
    QString m_ExchOrderId2;
    qint32 m_Display = 0;
    double m_UrStpdPrice = 0;
    qint32 m_CumExecQty = 0;
    double m_AvgExecPrice = 0;
    QString m_UpdateTime;
    char m_MsgConfirm = 0;
    QString m_OrderCreator;
    qint32 m_AllocId = 0;
    double m_Real = 0;
    qint32 m_OcoId = 0;
    qint32 m_OfferQty = 0;
    double m_OfferPrice = 0;
    qint32 m_LegRatioQty = 0;
};

class COrderUpdateItem : public COrderUpdateFields {
public:
    COrderUpdateItem() = default;
    // Copies every wire field; the copy has no cache link.
    COrderUpdateItem(const COrderUpdateItem&) = default;
    COrderUpdateItem& operator=(const COrderUpdateItem&) = default;
    virtual ~COrderUpdateItem();

    // Every field back to its unset value, the cache link null.
    void Reset();
    // Appends the item's fields (no framing); returns the bytes appended.
    qsizetype Encode(QByteArray& out) const;
    // Reads from just after the item's BeginListItem up to and including its
    // EndListItem: the bytes consumed, the count so far when the text ends first, or
    // -1 when a field is malformed.
    int Decode(const char* p, const char* end);

    static const FieldTable<COrderUpdateItem>& Table();

    char m_Instrument = 'E';
    double m_TriggerPrice = 0;
    // The data cache's record of the item; never read, freed or sent by the item.
    ItemList::UncopiedPtr m_CacheLink;
};

class COrderUpdateMsg
    : public CUpdateMsg<COrderUpdateMsg, COrderUpdateFields, COrderUpdateItem, MsgTypes::OrderUpdateMsg> {
public:
    using CUpdateMsg::CUpdateMsg;
    ~COrderUpdateMsg() override;

    // Copies the shared fields and the Instrument of the item into the message.
    void FillFromItem(const COrderUpdateItem& item);

    static const FieldTable<COrderUpdateMsg>& Table();
};

class COrderListRqstMsg : public CUpdateListRqstMsg<COrderListRqstMsg, MsgTypes::OrderListRqstMsg> {
public:
    using CUpdateListRqstMsg::CUpdateListRqstMsg;
    static const FieldTable<COrderListRqstMsg>& Table();

    QString m_Date;
};

// Its page goes compressed at zlib's default level.
class COrderListRplyMsg : public CUpdateListRplyMsg<COrderListRplyMsg, COrderUpdateItem, MsgTypes::OrderListRplyMsg,
                                                    ObjectKinds::OrderUpdateItem, Z_DEFAULT_COMPRESSION> {
public:
    using CUpdateListRplyMsg::CUpdateListRplyMsg;
    static const FieldTable<COrderListRplyMsg>& Table();

    QString m_Date;
    QString m_FileName;
    qint32 m_DbsNo = 0; // the reply's own, beside the base message's
    ItemList::List<COrderUpdateItem> m_OrderUpdateList;
    static constexpr auto kList = &COrderListRplyMsg::m_OrderUpdateList;
};
