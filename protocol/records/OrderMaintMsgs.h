#pragma once
// Order maintenance: overwrite the stored record of one order, and the server's answer.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/records/OrderRecordMsgs.h"

class COrderMaintRqstMsg : public CBaseMsg, public COrderRecordFields {
public:
    ORVIX_TABLE_MESSAGE(COrderMaintRqstMsg);

    char m_Action = 0; // 'C' change
    qint32 m_Flags = 0;
    qint32 m_FlagsMask = 2147483647;
    qint32 m_Flags2 = 0;
    qint32 m_Flags2Mask = 4194303;
    qint32 m_FieldMask = 511;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
};

class COrderMaintRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(COrderMaintRplyMsg);

    char m_Action = 0; // of the request answered: 'A' add, 'C' change, 'D' delete
    QString m_Acct;
    qint32 m_SeqNo = 0;
    qint32 m_RecordId = 0;
    QString m_Text;
};
