#include "protocol/admin/AcctMaintMsgs.h"

// The account's settings with the request's own. PassThru and CarryOverPosition are set
// by their tag's presence here (the account item reads them as 1).
const FieldTable<CAcctMaintRqstMsg>& CAcctMaintRqstMsg::Table()
{
    using M = CAcctMaintRqstMsg;
    static const FieldTable<M> t(
        {
            FChar(MsgTags::Action, &M::m_Action),
            FText(MsgTags::OldAcct, &M::m_OldAcct),
            FFlag(MsgTags::PassThru, &M::m_PassThru).ReadOnPresence(),
            FFlag(MsgTags::CarryOverPosition, &M::m_CarryOverPosition).ReadOnPresence(),
            FInt(MsgTags::FieldMask, &M::m_FieldMask).Unset(0x1FFFFFFF).Always(),
            FInt(MsgTags::FlagsMask, &M::m_FlagsMask).Unset(0x7FFFFFFF).Always(),
            FInt(MsgTags::UpdateFields, &M::m_UpdateFields),
            FFlag(MsgTags::NoRouting, &M::m_NoRouting).ReadOnPresence(),
            FText(MsgTags::OriginPid, &M::m_OriginPid),
            FText(MsgTags::OriginHostName, &M::m_OriginHostName),
            FText(MsgTags::OriginIp, &M::m_OriginIp),
            FFlag(MsgTags::NoRisk, &M::m_NoRisk).ReadOnPresence(),
            FInt(MsgTags::Flags2Mask, &M::m_Flags2Mask).Unset(0x7FFFFFFF).Always(),
            FInt(MsgTags::Flags3Mask, &M::m_Flags3Mask).Unset(0x1FFFFFFF).Always(),
            FInt(MsgTags::Flags4Mask, &M::m_Flags4Mask).Always(),
            FText(MsgTags::Text, &M::m_Text),
        },
        CAcctFields::Table(),
        {146, 54,  111, 32,  204, 290, 160, 200, 67,  164, 84,  626, 180, 301, 339, 165, 166, 167, 168, 169, 170,
         493, 494, 495, 496, 497, 498, 242, 245, 291, 292, 293, 296, 302, 299, 321, 687, 322, 193, 85,  86,  87,
         341, 342, 343, 344, 345, 363, 308, 50,  393, 397, 646, 398, 400, 401, 402, 442, 403, 434, 446, 447, 448,
         425, 648, 449, 649, 489, 520, 535, 536, 537, 538, 539, 540, 541, 577, 586, 587, 588, 650, 589, 603, 604,
         610, 647, 627, 488, 628, 629, 630, 631, 632, 633, 645, 658, 94,  693, 694});
    return t;
}

const FieldTable<CAcctMaintRplyMsg>& CAcctMaintRplyMsg::Table()
{
    using M = CAcctMaintRplyMsg;
    static const FieldTable<M> t{
        FChar(MsgTags::Action, &M::m_Action),
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Text, &M::m_Text),
    };
    return t;
}

// ---------------------------------------------------------------- CAcctMaintRqstMsg

CAcctMaintRqstMsg::CAcctMaintRqstMsg() : CBaseMsg(MsgTypes::AcctMaintRqstMsg)
{
    m_Compressed = true;
    Reset();
    m_MsgVersion = 502;
}

ORVIX_MESSAGE_FROM_RECEIVED(CAcctMaintRqstMsg)

void CAcctMaintRqstMsg::Reset()
{
    Table().Reset(*this);
    m_routingItems.Clear();
    m_riskItems.Clear();
    m_marginTierItems.Clear();
}

bool CAcctMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = QStringLiteral("-ALLACCTS-");
    if (m_ShortSaleEnforcement == 3) m_Flags |= 1;
    return MsgBody::EncodeWithTable(*this, Table(), out, [this](QByteArray& body) {
        m_routingItems.EncodeFramed(body, ListNames::RoutingItem);
        m_riskItems.EncodeFramed(body, ListNames::RiskItem);
        m_marginTierItems.EncodeFramed(body, ListNames::MarginTierItem);
    });
}

bool CAcctMaintRqstMsg::Decode(const char*)
{
    // masks that a received message leaves out are empty
    m_FieldMask = 0;
    m_FlagsMask = 0;
    m_Flags2Mask = 0;
    return MsgBody::DecodeWithTable(*this, Table(), [this](const MsgField& f, const char*& p, const char* end) {
        // an entry of a kind not carried here is passed over whole: its fields are not the message's
        if (f.tag == MsgTags::BeginListItem2) return MsgBody::PassItem(p, end, MsgTags::EndListItem2);
        if (f.tag != MsgTags::BeginListItem) return 0;
        switch (MsgRead::Int(f)) {
        case ListNames::RoutingItem: return MsgBody::DecodeItemInto(m_routingItems, p, end);
        case ListNames::RiskItem: return MsgBody::DecodeItemInto(m_riskItems, p, end);
        case ListNames::MarginTierItem: return MsgBody::DecodeItemInto(m_marginTierItems, p, end);
        default: return MsgBody::PassItem(p, end);
        }
    });
}

// ---------------------------------------------------------------- CAcctMaintRplyMsg

CAcctMaintRplyMsg::CAcctMaintRplyMsg() : CBaseMsg(MsgTypes::AcctMaintRplyMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CAcctMaintRplyMsg)

void CAcctMaintRplyMsg::Reset() { Table().Reset(*this); }

bool CAcctMaintRplyMsg::Encode(QByteArray& out) { return MsgBody::EncodeWithTable(*this, Table(), out); }

bool CAcctMaintRplyMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }
