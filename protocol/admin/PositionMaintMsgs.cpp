#include "protocol/admin/PositionMaintMsgs.h"

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"

namespace {

const FieldTable<COpeningPositionMaintRqstMsg>& OpeningPositionRqstTable()
{
    using M = COpeningPositionMaintRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Sym, &M::m_Sym),
        FInt(MsgTags::Position, &M::m_Position),
        FDouble(MsgTags::ClosePrice, &M::m_ClosePrice),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
        FDouble(MsgTags::MarkToMkt, &M::m_MarkToMkt),
    };
    return t;
}

const FieldTable<COpeningPositionMaintRplyMsg>& OpeningPositionRplyTable()
{
    using M = COpeningPositionMaintRplyMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Sym, &M::m_Sym),
    };
    return t;
}

const FieldTable<CConversionMaintRqstMsg>& ConversionRqstTable()
{
    using M = CConversionMaintRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Sym, &M::m_Sym),
        FInt(MsgTags::Conversion, &M::m_Conversion),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
    };
    return t;
}

const FieldTable<CBulletMaintRqstMsg>& BulletRqstTable()
{
    using M = CBulletMaintRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Sym, &M::m_Sym),
        FInt(MsgTags::Locate, &M::m_Locate),
        FText(MsgTags::LocateBroker, &M::m_LocateBroker),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
    };
    return t;
}

template <class M>
const FieldTable<M>& TextReplyTable()
{
    static const FieldTable<M> t{FText(MsgTags::Text, &M::m_Text)};
    return t;
}

} // namespace

// ---------------------------------------------------------------- opening position

COpeningPositionMaintRqstMsg::COpeningPositionMaintRqstMsg() : CBaseMsg(MsgTypes::OpeningPositionMaintRqstMsg)
{
    Reset();
}

COpeningPositionMaintRqstMsg::COpeningPositionMaintRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void COpeningPositionMaintRqstMsg::Reset() { OpeningPositionRqstTable().Reset(*this); }

bool COpeningPositionMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, OpeningPositionRqstTable(), out);
}

bool COpeningPositionMaintRqstMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, OpeningPositionRqstTable());
}

COpeningPositionMaintRplyMsg::COpeningPositionMaintRplyMsg() : CBaseMsg(MsgTypes::OpeningPositionMaintRplyMsg)
{
    Reset();
}

COpeningPositionMaintRplyMsg::COpeningPositionMaintRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void COpeningPositionMaintRplyMsg::Reset() { OpeningPositionRplyTable().Reset(*this); }

bool COpeningPositionMaintRplyMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, OpeningPositionRplyTable(), out);
}

bool COpeningPositionMaintRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, OpeningPositionRplyTable());
}

// ---------------------------------------------------------------- conversion

CConversionMaintRqstMsg::CConversionMaintRqstMsg() : CBaseMsg(MsgTypes::ConversionMaintRqstMsg) { Reset(); }

CConversionMaintRqstMsg::CConversionMaintRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CConversionMaintRqstMsg::Reset() { ConversionRqstTable().Reset(*this); }

bool CConversionMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, ConversionRqstTable(), out);
}

bool CConversionMaintRqstMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, ConversionRqstTable()); }

CConversionMaintRplyMsg::CConversionMaintRplyMsg() : CBaseMsg(MsgTypes::ConversionMaintRplyMsg) { Reset(); }

CConversionMaintRplyMsg::CConversionMaintRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CConversionMaintRplyMsg::Reset() { TextReplyTable<CConversionMaintRplyMsg>().Reset(*this); }

bool CConversionMaintRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, TextReplyTable<CConversionMaintRplyMsg>(), out);
}

bool CConversionMaintRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, TextReplyTable<CConversionMaintRplyMsg>());
}

// ---------------------------------------------------------------- bullets

CBulletMaintRqstMsg::CBulletMaintRqstMsg() : CBaseMsg(MsgTypes::BulletMaintRqstMsg) { Reset(); }

CBulletMaintRqstMsg::CBulletMaintRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CBulletMaintRqstMsg::Reset() { BulletRqstTable().Reset(*this); }

bool CBulletMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, BulletRqstTable(), out);
}

bool CBulletMaintRqstMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, BulletRqstTable()); }

CBulletMaintRplyMsg::CBulletMaintRplyMsg() : CBaseMsg(MsgTypes::BulletMaintRplyMsg) { Reset(); }

CBulletMaintRplyMsg::CBulletMaintRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CBulletMaintRplyMsg::Reset() { TextReplyTable<CBulletMaintRplyMsg>().Reset(*this); }

bool CBulletMaintRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, TextReplyTable<CBulletMaintRplyMsg>(), out);
}

bool CBulletMaintRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, TextReplyTable<CBulletMaintRplyMsg>());
}
