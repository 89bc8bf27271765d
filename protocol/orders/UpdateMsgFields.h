#pragma once
// The update message's own part, the same in the order update and the trade update
// message: what the server did (Action), its database and log record, the kind of
// update and where it came from. The items of the lists do not carry it.
#include <QString>

template <class C> class FieldTable;

struct CUpdateMsgFields {
    static const FieldTable<CUpdateMsgFields>& Table();

    char m_Action = 'C';
    qint32 m_DbsNo = 0; // the message's own, beside the base message's
    QString m_LogMsg;
    qint32 m_LogRecordId = 0;
    char m_Type = 0;
    char m_SubType = 0;
    qint32 m_Flags = 0;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
};
