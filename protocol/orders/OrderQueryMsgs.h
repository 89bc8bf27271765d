#pragma once
// Replies to order and execution queries: the accounts the query covered and the
// matching orders or executions.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/orders/UpdateListMsgs.h"

template <class C> class FieldTable;

// The fields both query replies carry: the page asked for, whether the query registers for
// updates, its id and the accounts it covered (the account list is not in the table).
struct CQueryRplyFields {
    static const FieldTable<CQueryRplyFields>& Table();

    qint32 m_RqstRecordId = 0;
    qint32 m_RqstRecordCnt = 0;
    char m_RqstType = '>';
    qint32 m_Registering = 1;
    QString m_Id;
    QStringList m_AcctList;
};

// A query reply (D, its Table and own fields, of message type Type): the table's fields, the
// accounts closed by an EndList, then the items of D's list under ItemKind. Reset empties the
// accounts and the items too.
template <class D, class Item, int Type, int ItemKind, int BytesPerItem>
class CQueryRplyMsg : public CUpdateItemsRplyMsg<D, Item, Type>, public CQueryRplyFields {
    using Base = CUpdateItemsRplyMsg<D, Item, Type>;

public:
    using Base::Base;

    bool Encode(QByteArray& out) override
    {
        return this->EncodeWithItems(out, BytesPerItem, [this](QByteArray& body) {
            for (const QString& acct : m_AcctList)
                MsgWrite::Text(body, MsgTags::Acct, acct);
            if (!m_AcctList.isEmpty()) MsgWrite::Int(body, MsgTags::EndList, ObjectKinds::AcctList);
            ItemList::Encode(body, this->Items(), ItemKind);
        });
    }
    bool Decode(const char* = nullptr) override { return DecodeInto(&this->Items()); }
    // Reads the single fields and the accounts only, up to the end of the account
    // list or the first item.
    bool DecodeHeader() { return DecodeInto(nullptr); }
    void Reset()
    {
        D::Table().Reset(this->Self());
        m_AcctList.clear();
        this->Items().clear();
    }

private:
    // With items null (the header only) the read stops at the EndList after the accounts or
    // at the first item.
    bool DecodeInto(ItemList::List<Item>* items)
    {
        return MsgBody::DecodeWithTable(
            this->Self(), D::Table(), [&](const MsgField& f, const char*& p, const char* end) {
                if (f.tag == MsgTags::Acct) {
                    if (m_AcctList.size() >= MsgBody::MaxListItems) return -1;
                    m_AcctList.append(MsgRead::Text(f));
                    return 1;
                }
                if (!items && (f.tag == MsgTags::EndList || f.tag == MsgTags::BeginListItem)) {
                    p = end; // the read ends here
                    return 1;
                }
                if (f.tag == MsgTags::BeginListItem) return ItemList::DecodeOne(*items, p, end) ? 1 : -1;
                return 0;
            });
    }
};

class COrderQueryRplyMsg : public CQueryRplyMsg<COrderQueryRplyMsg, COrderUpdateItem, MsgTypes::OrderQueryRplyMsg,
                                                ObjectKinds::OrderUpdateItem, 200> {
public:
    using CQueryRplyMsg::CQueryRplyMsg;
    static const FieldTable<COrderQueryRplyMsg>& Table();

    bool m_Open = false;
    ItemList::List<COrderUpdateItem> m_OrderUpdateList;
    static constexpr auto kList = &COrderQueryRplyMsg::m_OrderUpdateList;
};

class CTradeQueryRplyMsg : public CQueryRplyMsg<CTradeQueryRplyMsg, CTradeUpdateItem, MsgTypes::TradeQueryRplyMsg,
                                                ObjectKinds::TradeUpdateItem, 220> {
public:
    using CQueryRplyMsg::CQueryRplyMsg;
    static const FieldTable<CTradeQueryRplyMsg>& Table();

    QString m_Date;
    ItemList::List<CTradeUpdateItem> m_TradeUpdateList;
    static constexpr auto kList = &CTradeQueryRplyMsg::m_TradeUpdateList;
};
