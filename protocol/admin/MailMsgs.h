#pragma once
// Internal mail: a delivered mail, a new mail (or its notice), and the stored-mail
// list request and reply.
#include <QStringList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/ItemList.h"

class CMailMsg : public CBaseMsg {
public:
    CMailMsg();
    explicit CMailMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CMailMsg>& Table();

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
    CNewMailMsg();
    explicit CNewMailMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CNewMailMsg>& Table();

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
    CMailListRqstMsg(); // announces compression, sends its body plain
    explicit CMailListRqstMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override; // an empty Object becomes Station + "-S"
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CMailListRqstMsg>& Table();

    QString m_Station;
    char m_RqstType = 0;
    qint32 m_RecordCnt = 0;
    qint32 m_RecordId = 0;
};

class CMailItem {
public:
    virtual ~CMailItem() = default;
    int Encode(QByteArray& out) const;
    int Decode(const char* p, const char* end);

    static const FieldTable<CMailItem>& Table();

    QString m_Text;
    QString m_Time;
    QString m_Station;
    char m_StationType = 0;
    qint32 m_RecordId = 0;
    QString m_OriginPid;
};

class CMailListRplyMsg : public CBaseMsg {
public:
    CMailListRplyMsg();
    explicit CMailListRplyMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    CMailItem* GetFirstItem() { return m_items.GetFirstItem(); }
    CMailItem* GetNextItem() { return m_items.GetNextItem(); }

    static const FieldTable<CMailListRplyMsg>& Table();

    QString m_Station;
    char m_RqstType = 0;
    qint32 m_RqstRecordCnt = 0;
    CItemList<CMailItem> m_items;
};
