#pragma once
// Symbols: lookup, futures symbol lists and symbol information, with their record CSymItem.
#include <QStringList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ServerRqstMsg.h"
#include "protocol/framework/ItemList.h"

// One symbol's record in the lookup, futures list and symbol information replies.
class CSymItem {
public:
    // Encode: appends the record's fields; returns the bytes appended.
    // Decode: reads fields from p up to and including the next EndListItem (unknown tags are
    // skipped); the bytes consumed, the count so far at the end of the text, -1 when
    // a field is malformed.
    ORVIX_LIST_ITEM(CSymItem);

    QString m_Sym;
    QString m_HyperSym; // written only when it differs from m_Sym; reading m_Sym sets it
    QString m_ActivSym; // likewise
    QString m_Category;
    QString m_CompanyName;
    double m_TickInc = 0;
    qint32 m_Decimals = 0;
    double m_PointValue = 0;
    double m_Margin = 0;
    double m_MarginMulti = 0;
    qint32 m_MarginPct = 0;
    double m_MarginMultiPm = 0;
    qint32 m_MarginPctPm = 0;
};

using SymItemList = CItemList<CSymItem>;

class CSymLookupRqstMsg
    : public CServerRqstMsg<CSymLookupRqstMsg, MsgTypes::SymLookupRqstMsg, &ServerObjects::Quotes> {
public:
    using CServerRqstMsg::CServerRqstMsg;
    static const FieldTable<CSymLookupRqstMsg>& Table();

    QString m_Text;
    char m_Type = 0; // 'S' by symbol, 'C' by company name
};

// A reply of symbols (D, its Table and own fields, of message type Type): sent compressed, its
// table's fields, then every symbol framed as a SymItem entry; on reading, every begin field
// starts one, whatever its kind.
template <class D, int Type> class CSymItemsRplyMsg : public CBaseMsg {
public:
    CSymItemsRplyMsg() : CBaseMsg(Type) { m_Compressed = true; }
    explicit CSymItemsRplyMsg(CBaseMsg& received) { TakeFrom(received); }

    void Reset() { D::Table().Reset(Self()); }

    bool Encode(QByteArray& out) override
    {
        return MsgBody::EncodeWithTable(Self(), D::Table(), out,
                                        [this](QByteArray& body) { m_Items.EncodeFramed(body, ObjectKinds::SymItem); });
    }
    bool Decode(const char* = nullptr) override { return MsgBody::DecodeWithItems(Self(), D::Table(), m_Items); }

    SymItemList m_Items;

private:
    D& Self() { return static_cast<D&>(*this); }
};

class CSymLookupRplyMsg : public CSymItemsRplyMsg<CSymLookupRplyMsg, MsgTypes::SymLookupRplyMsg> {
public:
    using CSymItemsRplyMsg::CSymItemsRplyMsg;
    static const FieldTable<CSymLookupRplyMsg>& Table();

    QString m_Text;
    char m_Type = 0;
};

class CFuturesSymListRqstMsg
    : public CServerRqstMsg<CFuturesSymListRqstMsg, MsgTypes::FuturesSymListRqstMsg, &ServerObjects::FuturesQuotes> {
public:
    using CServerRqstMsg::CServerRqstMsg;
    static const FieldTable<CFuturesSymListRqstMsg>& Table() { return NoFields<CFuturesSymListRqstMsg>(); }
};

class CFuturesSymListRplyMsg : public CSymItemsRplyMsg<CFuturesSymListRplyMsg, MsgTypes::FuturesSymListRplyMsg> {
public:
    using CSymItemsRplyMsg::CSymItemsRplyMsg;
    static const FieldTable<CFuturesSymListRplyMsg>& Table();

    QStringList m_Sym; // the listed futures symbols
};

// Built with type SymInfoRplyMsg; received under LeveragedEtfMsg.
class CSymInfoRplyMsg : public CSymItemsRplyMsg<CSymInfoRplyMsg, MsgTypes::SymInfoRplyMsg> {
public:
    using CSymItemsRplyMsg::CSymItemsRplyMsg;
    static const FieldTable<CSymInfoRplyMsg>& Table() { return NoFields<CSymInfoRplyMsg>(); }
};
