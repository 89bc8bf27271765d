#pragma once
// Internal mail: a delivered mail, a new mail (or its notice), and the stored-mail
// list request and reply.
#include <QStringList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"
#include "protocol/framework/KeyedListMsgs.h"

class CMailMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CMailMsg);

    QString m_Text;
    QString m_Time;
    QString m_Station;
    char m_StationType = 0;
    QString m_OriginPid;
    qint32 m_Flags = 0;
    QStringList m_StationList;
};

class CNewMailMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CNewMailMsg);

    QString m_Id;
    QStringList m_Station; // the recipient stations
    char m_StationType = 0;
    QString m_Text;
    QString m_Time;
    qint32 m_Flags = 0;
    bool m_Propagate = true;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
};

class CMailListRqstMsg : public CBaseMsg {
public:
    // The constructor: announces compression, sends its body plain
    // Encode: an empty Object becomes Station + "-S"
    ORVIX_TABLE_MESSAGE(CMailListRqstMsg);

    QString m_Station;
    char m_RqstType = 0;
    qint32 m_RecordCnt = 0;
    qint32 m_RecordId = 0;
};

class CMailItem {
public:
    ORVIX_LIST_ITEM(CMailItem);

    QString m_Text;
    QString m_Time;
    QString m_Station;
    char m_StationType = 0;
    qint32 m_RecordId = 0;
    QString m_OriginPid;
};

// What a mail list reply says of its list: the station, the kind of request, the count asked for.
struct CMailListKey {
    static const FieldTable<CMailListKey>& Table();

    QString m_Station;
    char m_RqstType = 0;
    qint32 m_RqstRecordCnt = 0;
};

// 100 bytes reserved for each mail.
class CMailListRplyMsg : public CKeyedListRplyMsg<CMailListKey, CMailItem, MsgTypes::MailListRplyMsg,
                                                  ListNames::MailItem, false, 100> {
public:
    using CKeyedListRplyMsg::CKeyedListRplyMsg;
};
