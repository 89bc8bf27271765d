#pragma once
// Commission schedules: the list request and reply, and the maintenance reply.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"

class CCommItem {
public:
    ORVIX_LIST_ITEM(CCommItem);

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

class CCommMaintRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CCommMaintRplyMsg);

    qint32 m_Result = 0;
    char m_Action = 0;
    QString m_CommName;
    QString m_CommGroupId;
    QString m_Description;
    double m_Rate = 0;
    char m_Unit = 0;
    double m_Min = 0;
    double m_Max = 0;
    double m_Addition = 0;
    bool m_PassThru = false; // set by the field's presence
    qint32 m_Flags = 0;
    QString m_Text;
};
