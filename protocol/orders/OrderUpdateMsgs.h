#pragma once
// Order state: the order update item (the shared record of an order), the order
// update message, and the order list request and reply.
#include <QByteArray>
#include <QString>
#include <climits>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"
#include "protocol/framework/PagedListFields.h"
#include "protocol/orders/OrderMsgs.h"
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

class COrderUpdateMsg : public CBaseMsg, public COrderUpdateFields, public CUpdateMsgFields {
public:
    COrderUpdateMsg() : CBaseMsg(MsgTypes::OrderUpdateMsg) {}
    explicit COrderUpdateMsg(CBaseMsg& received) { TakeFrom(received); }
    ~COrderUpdateMsg() override;

    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset();

    // Copies the shared fields, and the Instrument between the routing part and the item.
    void FillItem(COrderUpdateItem& item) const;
    void FillFromItem(const COrderUpdateItem& item);

    static const FieldTable<COrderUpdateMsg>& Table();

    using CUpdateMsgFields::m_DbsNo; // the message's own, beside the base message's
};

class COrderListRqstMsg : public CBaseMsg, public CPagedListRqstFields {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(COrderListRqstMsg);

    QString m_Date;
};

class COrderListRplyMsg : public CBaseMsg, public CPagedListRplyFields {
public:
    ORVIX_MESSAGE_NO_RESET(COrderListRplyMsg);

    COrderUpdateItem* GetFirstItem() { return m_walk.First(m_OrderUpdateList); }
    COrderUpdateItem* GetNextItem() { return m_walk.Next(m_OrderUpdateList); }
    // Whether this page ends the list: it holds fewer items than were asked for
    // (RqstRecordCnt, or askedCount when the reply does not carry it), or none.
    bool IsLastPage(qint32 askedCount) const;

    static const FieldTable<COrderListRplyMsg>& Table();

    QString m_Date;
    QString m_FileName;
    qint32 m_DbsNo = 0; // the reply's own, beside the base message's
    ItemList::List<COrderUpdateItem> m_OrderUpdateList;

private:
    ItemList::Walk<COrderUpdateItem> m_walk;
};
