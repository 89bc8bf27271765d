#pragma once
// Baskets: the basket request (create, cancel, cancel and reverse; a rejection comes
// back as the same type) and the server's basket update.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/orders/BasketListMsgs.h"

// The basket request keeps its fields apart from the basket's state (CBasketFields):
// it writes Issues and Qty only when above 0, and carries none of the state.
class CBasketOrderMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CBasketOrderMsg);

    QString m_BasketName;
    qint32 m_Issues = 0;
    qint32 m_Qty = 0;
    qint32 m_Delta = 0;
    double m_Multiplier = 0;
    qint32 m_PriceType = 0;
    double m_PriceModifier = 0;
    double m_ValueLast = 0;
    double m_ValueBid = 0;
    double m_ValueAsk = 0;
    QString m_Index;
    qint32 m_RecordId = 0;
    QString m_BasketId;
    QString m_Text;
    QString m_ListedCoverDest;
    QString m_OtcCoverDest;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
};

class CBasketUpdateMsg : public CBaseMsg, public CBasketFields {
public:
    ORVIX_TABLE_MESSAGE(CBasketUpdateMsg);

    QString m_LogMsg;
    qint32 m_LogRecordId = 0;
    char m_Type = 0;
    char m_SubType = 0;
    qint32 m_LogFlags = 0;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
};
