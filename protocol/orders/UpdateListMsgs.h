#pragma once
// What the order and the trade families share: the update message, the paged list
// request and the list reply, each family's taking its own table, fields and list.
#include <QByteArray>
#include <QString>

#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/framework/ItemList.h"
#include "protocol/framework/PagedListFields.h"
#include "protocol/orders/UpdateMsgFields.h"

// A family's update message (D, its Table and own fields, of message type Type): the family's
// shared fields (Fields, which the family's list item also has) and the update's own part.
// It is addressed to its account: routing part, then the table's fields; Decode reads the
// frame from its first byte through the table.
template <class D, class Fields, class Item, int Type>
class CUpdateMsg : public CBaseMsg, public Fields, public CUpdateMsgFields {
public:
    CUpdateMsg() : CBaseMsg(Type) {}
    explicit CUpdateMsg(CBaseMsg& received) { TakeFrom(received); }

    bool Encode(QByteArray& out) override
    {
        if (m_Object.isEmpty()) m_Object = this->m_Acct;
        if (!CBaseMsg::Encode(out)) return false;
        D::Table().Encode(static_cast<D&>(*this), out);
        return FinishEncode(out);
    }
    bool Decode(const char* = nullptr) override
    {
        return MsgBody::DecodeFrameWithTable(static_cast<D&>(*this), D::Table());
    }
    void Reset() { D::Table().Reset(static_cast<D&>(*this)); }

    // Copies the shared fields and the Instrument of the routing part into the item.
    void FillItem(Item& item) const
    {
        static_cast<Fields&>(item) = *this;
        item.m_Instrument = m_Instrument;
    }

    using CUpdateMsgFields::m_DbsNo; // the message's own, beside the base message's
};

// A family's paged list request (D, its Table and own fields, of message type Type): sent
// with the Compressed field and an OrigBodyLen of 0, the body plain, addressed to
// "<station>-S"; the receive-side constructor keeps the Compressed flag as received.
template <class D, int Type> class CUpdateListRqstMsg : public CBaseMsg, public CPagedListRqstFields {
public:
    CUpdateListRqstMsg() : CBaseMsg(Type) { m_Compressed = true; }
    explicit CUpdateListRqstMsg(CBaseMsg& received) { TakeFrom(received); }

    bool Encode(QByteArray& out) override
    {
        if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
        m_OrigBodyLen = 0;
        if (!CBaseMsg::Encode(out)) return false;
        D::Table().Encode(static_cast<D&>(*this), out);
        return FinishEncode(out);
    }
    bool Decode(const char* = nullptr) override
    {
        return MsgBody::DecodeFrameWithTable(static_cast<D&>(*this), D::Table());
    }
};

// What the replies that carry a family's items share (D, of message type Type): the constructors,
// and D's list of items, the member that D::kList points to, named after its field.
template <class D, class Item, int Type> class CUpdateItemsRplyMsg : public CBaseMsg {
public:
    CUpdateItemsRplyMsg() : CBaseMsg(Type) {}
    explicit CUpdateItemsRplyMsg(CBaseMsg& received) { TakeFrom(received); }

protected:
    D& Self() { return static_cast<D&>(*this); }
    ItemList::List<Item>& Items() { return Self().*D::kList; }
    const ItemList::List<Item>& Items() const { return static_cast<const D&>(*this).*D::kList; }

    // Encode through D's table: routing part, the table's fields, then what writeLists appends
    // (room reserved for bytesPerItem bytes an item), the body compressed at level when it goes
    // compressed.
    template <class WriteLists>
    bool EncodeWithItems(QByteArray& out, int bytesPerItem, WriteLists&& writeLists, int level = 9)
    {
        return MsgBody::EncodeWithLists(Self(), D::Table(), out, qsizetype(Items().size()) * bytesPerItem, writeLists,
                                        level);
    }
};

// A page of a family's paged list (D, its Table and own fields, of message type Type): the
// table's fields, then every item of the list under ItemKind, the body compressed at Level.
// The reply owns its items and keeps one walk over them (GetFirstItem, GetNextItem). A
// BeginListItem of any kind starts an item of the list.
template <class D, class Item, int Type, int ItemKind, int Level = 9>
class CUpdateListRplyMsg : public CUpdateItemsRplyMsg<D, Item, Type>, public CPagedListRplyFields {
    using Base = CUpdateItemsRplyMsg<D, Item, Type>;

public:
    using Base::Base;

    bool Encode(QByteArray& out) override
    {
        return this->EncodeWithItems(
            out, 256, [this](QByteArray& body) { ItemList::Encode(body, this->Items(), ItemKind); }, Level);
    }
    bool Decode(const char* = nullptr) override
    {
        ItemList::List<Item>& list = this->Items();
        return MsgBody::DecodeWithLists(this->Self(), D::Table(), [&list](int, const char*& p, const char* end) {
            return ItemList::DecodeOne(list, p, end);
        });
    }

    Item* GetFirstItem() { return m_walk.First(this->Items()); }
    Item* GetNextItem() { return m_walk.Next(this->Items()); }
    // Whether this page ends the list: it holds fewer items than were asked for
    // (RqstRecordCnt, or askedCount when the reply does not carry it), or none.
    bool IsLastPage(qint32 askedCount) const
    {
        return ItemList::IsLastPage(this->Items().size(), m_RqstRecordCnt, askedCount);
    }

private:
    ItemList::Walk<Item> m_walk;
};
