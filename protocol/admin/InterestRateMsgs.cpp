#include "protocol/admin/InterestRateMsgs.h"

#include "protocol/framework/ServerObjects.h"

const FieldTable<CInterestRateItem>& CInterestRateItem::Table()
{
    using M = CInterestRateItem;
    static const FieldTable<M> t{
        FText(MsgTags::Date, &M::m_Date),
        FDouble(MsgTags::Rate, &M::m_Rate).Precision(4).Fixed().NoNudge(),
    };
    return t;
}

const FieldTable<CInterestRateListMsg>& CInterestRateListMsg::Table()
{
    static const FieldTable<CInterestRateListMsg> t{std::initializer_list<FieldDef<CInterestRateListMsg>>{}};
    return t;
}

const FieldTable<CInterestRateMaintRplyMsg>& CInterestRateMaintRplyMsg::Table()
{
    using M = CInterestRateMaintRplyMsg;
    static const FieldTable<M> t{FInt(MsgTags::Result, &M::m_Result)};
    return t;
}

// ---------------------------------------------------------------- CInterestRateItem

ORVIX_LIST_ITEM_TABLE_CODING(CInterestRateItem)

// ---------------------------------------------------------------- CInterestRateRqstMsg

void CInterestRateRqstMsg::Reset() {}
bool CInterestRateRqstMsg::Decode(const char*) { return true; }

CInterestRateRqstMsg::CInterestRateRqstMsg() : CBaseMsg(MsgTypes::InterestRateRqstMsg) {}

CInterestRateRqstMsg::CInterestRateRqstMsg(CBaseMsg& received) { TakeFrom(received); }

bool CInterestRateRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = ServerObjects::InterestRates();
    return CBaseMsg::Encode(out) && FinishEncode(out);
}

// ---------------------------------------------------------------- CInterestRateListMsg

CInterestRateListMsg::CInterestRateListMsg(int type) : CBaseMsg(type) { m_Compressed = true; }

CInterestRateListMsg::CInterestRateListMsg(CBaseMsg& received) { TakeFrom(received); }

bool CInterestRateListMsg::Encode(QByteArray& out)
{
    const qsizetype reserve = 32 * qsizetype(m_items.size());
    return MsgBody::EncodeWithTable(*this, Table(), out, [this, reserve](QByteArray& body) {
        body.reserve(body.size() + reserve);
        m_items.EncodeFramed(body, ListNames::InterestRateItem);
    });
}

bool CInterestRateListMsg::Decode(const char*)
{
    // every begin field starts a rate, whatever its kind
    return MsgBody::DecodeWithItems(*this, Table(), m_items);
}

bool CInterestRateMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = ServerObjects::InterestRates();
    return CInterestRateListMsg::Encode(out);
}

// ---------------------------------------------------------------- CInterestRateMaintRplyMsg

CInterestRateMaintRplyMsg::CInterestRateMaintRplyMsg() : CBaseMsg(MsgTypes::InterestRateMaintRplyMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CInterestRateMaintRplyMsg)

void CInterestRateMaintRplyMsg::Reset() { Table().Reset(*this); }

bool CInterestRateMaintRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CInterestRateMaintRplyMsg)
