#pragma once
// Commission schedules: the list request and reply, and the maintenance reply.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"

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

class CCommListRqstMsg : public CBaseMsg {
public:
    // Encode: an empty Object becomes Station + "-S"
    ORVIX_TABLE_MESSAGE(CCommListRqstMsg);

    QString m_Station;
};

class CCommListRplyMsg : public CBaseMsg {
public:
    // The constructor: goes compressed
    ORVIX_MESSAGE(CCommListRplyMsg);

    CCommItem* GetFirstItem() { return m_items.GetFirstItem(); }
    CCommItem* GetNextItem() { return m_items.GetNextItem(); }

    static const FieldTable<CCommListRplyMsg>& Table();

    QString m_Station;
    CItemList<CCommItem> m_items;
};

// The schedule's fields after Result and Action; its PassThru is set by the field's presence.
class CCommMaintRplyMsg : public CBaseMsg, public CCommFields {
public:
    ORVIX_TABLE_MESSAGE(CCommMaintRplyMsg);

    qint32 m_Result = 0;
    char m_Action = 0;
    QString m_Text;
};
