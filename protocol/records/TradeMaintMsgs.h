#pragma once
// Trade maintenance: add, change or delete one execution on the server. The server's
// answer (type 57) has no class: it is received as a plain message with its reasons.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/records/TradeRecordMsgs.h"

class CTradeMaintRqstMsg : public CBaseMsg, public CTradeRecordFields {
public:
    ORVIX_TABLE_MESSAGE(CTradeMaintRqstMsg);

    char m_Action = 0; // 'A' add, 'C' change, 'D' delete
    double m_CommAmt = 0;
    qint32 m_TankIndexRecNo = 0;
    qint32 m_Flags = 0;
    qint32 m_FlagsMask = 1048575;
    qint32 m_FieldMask = 32767;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
    QString m_Text;
    qint32 m_Flags2Mask = 1;
    QString m_OrderRcvdTime;
};

// The reasons (and reject reasons) of the trade maintenance reply, or of any message received
// as plain: read from its body into the base message's lists. False when the body is malformed.
bool ReadPlainMsgReasons(CBaseMsg& msg);
