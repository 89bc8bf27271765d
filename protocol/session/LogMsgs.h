#pragma once
// Log and acknowledgement messages of the data server: a log entry as it
// happens, the request for stored entries and its reply, and the server's
// acknowledgement of an order request.
#include <memory>
#include <vector>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"

class CLogMsg : public CBaseMsg {
public:
    // Encode: sets the Object to the account when it is empty.
    ORVIX_TABLE_MESSAGE(CLogMsg);

    QString m_Acct;
    QString m_Time;
    QString m_LogMsg;
    qint32 m_OrderRecordId = 0;
    qint32 m_RecordId = 0;
    QString m_Station;
    char m_StationType = 0;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
    char m_Type = 0;
    char m_SubType = 0;
    char m_Side = 0;
    QString m_Dest;
    qint32 m_Flags = 0;
    qint32 m_Entitlement = 127;
    qint32 m_BasketRecordId = 0;
    char m_Action = 0;
    QString m_MasterGroupId;
};

namespace LogFlags {
enum : qint32 { Alert = 0x1, FixApiAlert = 0x4 };
}

// The request is sent with the compressed flag and a plain body (tag 267 with ten zeros, tag 266).
class CLogListRqstMsg : public CBaseMsg {
public:
    // Encode: sets the Object to the station followed by "-S" when it is empty.
    ORVIX_TABLE_MESSAGE(CLogListRqstMsg);

    QString m_Station;
    QString m_Date;
    char m_RqstType = 0;
    qint32 m_LogRecordId = 0;
    qint32 m_RecordCnt = 0;
    qint32 m_OrderRecordId = 0;
    bool m_Origin = false;
    qint32 m_BasketRecordId = 0;
    qint32 m_Flags = 0;
};

// One stored log entry of a log list reply.
class CLogItem {
public:
    // Encode: appends the entry's fields (not the list markers); returns the bytes appended.
    // Decode: reads the entry's fields from p up to and including tag 26 (or the end);
    // returns the bytes consumed, -1 when a field is malformed.
    ORVIX_LIST_ITEM(CLogItem);

    QString m_Acct;
    QString m_Time;
    QString m_LogMsg;
    qint32 m_OrderRecordId = 0;
    qint32 m_RecordId = 0;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
    char m_Instrument = 0;
    char m_Type = 0;
    char m_SubType = 0;
    char m_Side = 0;
    QString m_Dest;
    qint32 m_Flags = 0;
    qint32 m_BasketRecordId = 0;
    QString m_MasterGroupId;
};

class CLogListRplyMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE(CLogListRplyMsg);

    // Takes the entry over.
    void AddItem(std::unique_ptr<CLogItem> item) { m_items.push_back(std::move(item)); }
    qsizetype GetItemCount() const { return qsizetype(m_items.size()); }
    // The walk over the entries: null on an empty list and after the last entry.
    CLogItem* GetFirstItem();
    CLogItem* GetNextItem();

    static const FieldTable<CLogListRplyMsg>& Table();

    QString m_Station;
    QString m_Date;
    char m_RqstType = 0;
    qint32 m_RqstLogRecordId = 0;
    qint32 m_RqstRecordCnt = 0;
    qint32 m_OrderRecordId = 0;
    qint32 m_BasketRecordId = 0;
    qint32 m_Flags = 0;

private:
    std::vector<std::unique_ptr<CLogItem>> m_items;
    size_t m_walk = 0;
};

class CAckMsg : public CBaseMsg {
public:
    // Encode: sets the Object to the account when it is empty.
    ORVIX_TABLE_MESSAGE(CAckMsg);

    QString m_Acct;
    QString m_Sym;
    qint32 m_SeqNo = 0;
    QString m_ClOrdId;
    QString m_ParentClOrdId;
    QString m_OldParentClOrdId;
    QString m_OrderId;
    QString m_OrderId2;
    qint32 m_TankIndexRecNo = 0;
    qint32 m_OrderRecordId = 0;
    char m_MsgConfirm = 0;
    // The body's database number; the routing part's stays in CBaseMsg::m_DbsNo.
    qint32 m_DbsNo = 0;
    QString m_Giveup;
    QString m_Time;
    QString m_Text;
    double m_LmtPrice = 0;
    QString m_OriginPid;
};
