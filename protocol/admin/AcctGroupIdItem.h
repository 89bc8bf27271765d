#pragma once
// One account group entry of the account reply, framed by BeginListItem2 and
// EndListItem2 with the kind AcctGroupIdItem.
#include <QByteArray>
#include <QString>

#include "protocol/MessageDecl.h"

class CAcctGroupIdItem {
public:
    // Encode: appends the entry's own fields (no framing); returns the bytes appended.
    // Decode: reads from just after the opening field up to and including the first
    // EndListItem or EndListItem2; returns the bytes consumed, or -1.
    ORVIX_LIST_ITEM(CAcctGroupIdItem);

    QString m_Acct;
    QString m_Description;
    QString m_GroupId;
    QString m_BoGroupId;
    double m_NetLiq = 0;
    double m_MaintExcess = 0;
    qint32 m_SeqNo = 0;
    QString m_CommName;
    double m_Equity = 0;
    double m_SMA = 0;
    double m_CashAvailable = 0;
};
