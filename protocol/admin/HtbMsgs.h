#pragma once
// The data server's reply to a maintenance request on its hard-to-borrow lists.
#include <QStringList>

#include "protocol/framework/BaseMsg.h"

class CHtbMaintRplyMsg : public CBaseMsg {
public:
    CHtbMaintRplyMsg();
    explicit CHtbMaintRplyMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CHtbMaintRplyMsg>& Table();

    qint32 m_Result = 0;
    char m_Action = 0;
    QString m_Text;
    QString m_Sym;
    qint32 m_PosLmt = 0;
    QString m_LocateBroker;
    QStringList m_ListName;
};
