#pragma once
// Account maintenance: the request that carries one account's settings (sent as 61,
// received as the account update 64 and the risk update 194) and its reply.
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/records/RoutingMsgs.h"

class CAcctMaintRqstMsg : public CBaseMsg, public CAcctFields {
public:
    // The constructor: goes compressed, MsgVersion 502
    // Encode: an empty Object becomes "-ALLACCTS-"; ShortSaleEnforcement 3 sets bit 0 of Flags.
    ORVIX_TABLE_MESSAGE(CAcctMaintRqstMsg);

    // The account's instrument, a body field; CBaseMsg::m_Instrument is the routing one.
    using CAcctFields::m_Instrument;
    char m_Action = 0;
    QString m_OldAcct;
    qint32 m_FieldMask = 0x1FFFFFFF;
    qint32 m_FlagsMask = 0x7FFFFFFF;
    qint32 m_UpdateFields = 0;
    bool m_NoRouting = false;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
    bool m_NoRisk = false;
    qint32 m_Flags2Mask = 0x7FFFFFFF;
    qint32 m_Flags3Mask = 0x1FFFFFFF;
    qint32 m_Flags4Mask = 0;
    QString m_Text; // the reason of a status change

    CItemList<CRoutingItem> m_routingItems;
    CItemList<CRiskItem> m_riskItems;
    CItemList<CMarginTierItem> m_marginTierItems;
};

class CAcctMaintRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CAcctMaintRplyMsg);

    char m_Action = 0;
    QString m_Acct;
    QString m_Text;
};
