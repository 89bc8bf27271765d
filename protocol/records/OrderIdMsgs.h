#pragma once
// The data server's confirmation of an order's ids.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"

class COrderIdMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(COrderIdMsg);

    QString m_Acct;
    QString m_ClOrdId;
    QString m_ExchClOrdId;
    QString m_ExchOrderId;
    QString m_ExchOrderId2;
    qint32 m_RecordId = 0;
    char m_MsgConfirm = 0;
    QString m_SenderPid;
};
