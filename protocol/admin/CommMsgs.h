#pragma once
// Commission schedules: the list request and reply, and the maintenance reply.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"
#include "protocol/framework/KeyedListMsgs.h"

// A commission schedule: the entry of the list reply and the record of the maintenance reply.
struct CCommFields {
    static const FieldTable<CCommFields>& Table();

    QString m_CommName;
    QString m_CommGroupId;
    QString m_Description;
    double m_Rate = 0;
    char m_Unit = 0;
    double m_Min = 0;
    double m_Max = 0;
    double m_Addition = 0;
    bool m_PassThru = false;
    qint32 m_Flags = 0;
};

class CCommItem : public CCommFields {
public:
    ORVIX_LIST_ITEM(CCommItem);
};

class CCommListRqstMsg : public CStationKeyedRqstMsg<MsgTypes::CommListRqstMsg> {
public:
    using CStationKeyedRqstMsg::CStationKeyedRqstMsg;
};

// Compressed, 64 bytes reserved for each schedule.
class CCommListRplyMsg
    : public CKeyedListRplyMsg<CStationKey, CCommItem, MsgTypes::CommListRplyMsg, ListNames::CommItem, true, 64> {
public:
    using CKeyedListRplyMsg::CKeyedListRplyMsg;
};

// The schedule's fields after Result and Action; its PassThru is set by the field's presence.
class CCommMaintRplyMsg : public CBaseMsg, public CCommFields {
public:
    ORVIX_TABLE_MESSAGE(CCommMaintRplyMsg);

    qint32 m_Result = 0;
    char m_Action = 0;
    QString m_Text;
};
