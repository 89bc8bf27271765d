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

// A list request of message type Type that names its station: an empty Object becomes
// Station + "-S".
template <int Type> class CStationKeyedRqstMsg : public CBaseMsg, public CStationKey {
public:
    CStationKeyedRqstMsg() : CBaseMsg(Type) { Reset(); }
    explicit CStationKeyedRqstMsg(CBaseMsg& received)
    {
        TakeFrom(received);
        Reset();
    }

    static const FieldTable<CStationKeyedRqstMsg>& Table()
    {
        static const FieldTable<CStationKeyedRqstMsg> t(CStationKey::Table());
        return t;
    }
    void Reset() { Table().Reset(*this); }

    bool Encode(QByteArray& out) override
    {
        if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
        return MsgBody::EncodeWithTable(*this, Table(), out);
    }
    bool Decode(const char* = nullptr) override { return MsgBody::DecodeWithTable(*this, Table()); }
};

// A list reply of message type Type: the fields of Key's table, then every entry (Item) framed
// by BeginListItem=Kind~ and EndListItem=Kind~; on reading, every begin field starts an entry,
// whatever its kind. A Compressed reply goes with its body compressed; ItemBytes is what the
// encoder reserves for each entry.
template <class Key, class Item, int Type, int Kind, bool Compressed = false, int ItemBytes = 0>
class CKeyedListRplyMsg : public CBaseMsg, public Key {
public:
    CKeyedListRplyMsg() : CBaseMsg(Type)
    {
        if (Compressed) m_Compressed = true;
        Reset();
    }
    explicit CKeyedListRplyMsg(CBaseMsg& received)
    {
        TakeFrom(received);
        Reset();
    }

    static const FieldTable<CKeyedListRplyMsg>& Table()
    {
        static const FieldTable<CKeyedListRplyMsg> t(Key::Table());
        return t;
    }
    void Reset()
    {
        Table().Reset(*this);
        m_items.Clear();
    }

    Item* GetFirstItem() { return m_items.GetFirstItem(); }
    Item* GetNextItem() { return m_items.GetNextItem(); }

    bool Encode(QByteArray& out) override
    {
        const qsizetype reserve = ItemBytes * qsizetype(m_items.size());
        return MsgBody::EncodeWithTable(*this, Table(), out, [this, reserve](QByteArray& body) {
            if (reserve > 0) body.reserve(body.size() + reserve);
            m_items.EncodeFramed(body, Kind);
        });
    }
    bool Decode(const char* = nullptr) override { return MsgBody::DecodeWithItems(*this, Table(), m_items); }

    CItemList<Item> m_items;
};
