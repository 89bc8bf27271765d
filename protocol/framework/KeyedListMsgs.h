#pragma once
// The list request and the list reply of the administration lists (commission schedules,
// margin tiers, risk limits, mail): a request that names its station, and a reply whose key
// fields (the station or account the list is of) are followed by its framed entries. A
// family's message derives from one of them and takes its constructors over.
#include <QByteArray>
#include <QString>

#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/framework/ItemList.h"

// The station a list is asked for or sent to.
struct CStationKey {
    static const FieldTable<CStationKey>& Table()
    {
        using M = CStationKey;
        static const FieldTable<M> t{FText(MsgTags::Station, &M::m_Station)};
        return t;
    }

    QString m_Station;
};

// A message of type Type whose own fields are Key's: made and received with them unset.
template <class Key, int Type> class CKeyedMsg : public CBaseMsg, public Key {
public:
    CKeyedMsg() : CBaseMsg(Type) { Reset(); }
    explicit CKeyedMsg(CBaseMsg& received)
    {
        TakeFrom(received);
        Reset();
    }

    static const FieldTable<CKeyedMsg>& Table()
    {
        static const FieldTable<CKeyedMsg> t(Key::Table());
        return t;
    }
    void Reset() { Table().Reset(*this); }
};

// A list request of message type Type that names its station: an empty Object becomes
// Station + "-S".
template <int Type> class CStationKeyedRqstMsg : public CKeyedMsg<CStationKey, Type> {
public:
    using Base = CKeyedMsg<CStationKey, Type>;
    using Base::Base;

    bool Encode(QByteArray& out) override
    {
        if (this->m_Object.isEmpty()) this->m_Object = this->m_Station + QStringLiteral("-S");
        return MsgBody::EncodeWithTable<Base>(*this, Base::Table(), out);
    }
    bool Decode(const char* = nullptr) override { return MsgBody::DecodeWithTable<Base>(*this, Base::Table()); }
};

// A list reply of message type Type: the fields of Key's table, then every entry (Item) framed
// by BeginListItem=Kind~ and EndListItem=Kind~; on reading, every begin field starts an entry,
// whatever its kind. A Compressed reply goes with its body compressed; ItemBytes is what the
// encoder reserves for each entry.
template <class Key, class Item, int Type, int Kind, bool Compressed = false, int ItemBytes = 0>
class CKeyedListRplyMsg : public CKeyedMsg<Key, Type> {
public:
    using Base = CKeyedMsg<Key, Type>;

    CKeyedListRplyMsg()
    {
        if (Compressed) this->m_Compressed = true;
    }
    explicit CKeyedListRplyMsg(CBaseMsg& received) : Base(received) {}

    void Reset()
    {
        Base::Reset();
        m_items.Clear();
    }

    Item* GetFirstItem() { return m_items.GetFirstItem(); }
    Item* GetNextItem() { return m_items.GetNextItem(); }

    bool Encode(QByteArray& out) override
    {
        const qsizetype reserve = ItemBytes * qsizetype(m_items.size());
        return MsgBody::EncodeWithTable<Base>(*this, Base::Table(), out, [this, reserve](QByteArray& body) {
            if (reserve > 0) body.reserve(body.size() + reserve);
            m_items.EncodeFramed(body, Kind);
        });
    }
    bool Decode(const char* = nullptr) override
    {
        return MsgBody::DecodeWithItems<Base>(*this, Base::Table(), m_items);
    }

    CItemList<Item> m_items;
};
