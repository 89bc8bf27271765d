#pragma once
// The data server's reply to a maintenance request on its hard-to-borrow lists.
#include <QStringList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"

class CHtbMaintRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CHtbMaintRplyMsg);

    qint32 m_Result = 0;
    char m_Action = 0;
    QString m_Text;
    QString m_Sym;
    qint32 m_PosLmt = 0;
    QString m_LocateBroker;
    QStringList m_ListName;
};
