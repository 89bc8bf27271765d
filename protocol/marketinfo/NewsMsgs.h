#pragma once
// News: headline and story requests and replies, and the streamed headline.
#include <QStringList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ServerRqstMsg.h"
#include "protocol/framework/ItemList.h"

// The fields of a headline, in a reply's item and in the streamed headline (which
// writes its entitlement unsigned).
template <class Entitlement> struct NewsHeadlineFields {
    Entitlement m_QuoteEntitlement0 = 127; // entitlement needed to see it; 127 none
    QString m_Service;
    QString m_Date;
    QString m_SeqNo;
    QString m_Time;
    bool m_Hot = false;
    QStringList m_Key;
    char m_QuoteType = 0;
    QString m_Text;
};

// The fields of a headline request, repeated in its reply.
struct NewsHeadlineRqstFields {
    QString m_Key;
    char m_QuoteType = 0;
    QString m_Service;
    QString m_Date;
    QString m_NewsSource;
    bool m_Hot = false;
    qint32 m_RqstRecordCnt = 0; // the most headlines wanted
};

// One headline of a headline reply.
class CNewsHeadlineItem : public NewsHeadlineFields<qint32> {
public:
    virtual ~CNewsHeadlineItem() = default;
    void Reset();
    // Appends the item's fields; returns the bytes appended.
    int Encode(QByteArray& out) const;
    // Reads fields from p up to and including the next EndListItem (unknown tags are
    // skipped); the bytes consumed, the count so far at the end of the text, -1 when
    // a field is malformed.
    int Decode(const char* p, const char* end);

    static const FieldTable<CNewsHeadlineItem>& Table();
};

class CNewsHeadlineRqstMsg
    : public CServerRqstMsg<CNewsHeadlineRqstMsg, MsgTypes::NewsHeadlineRqstMsg, &ServerObjects::News>,
      public NewsHeadlineRqstFields {
public:
    using CServerRqstMsg::CServerRqstMsg;
    static const FieldTable<CNewsHeadlineRqstMsg>& Table();
};

class CNewsHeadlineRplyMsg : public CBaseMsg, public NewsHeadlineRqstFields {
public:
    ORVIX_MESSAGE(CNewsHeadlineRplyMsg);

    // One walk at a time: the position lives in the list.
    CNewsHeadlineItem* GetFirstItem() { return m_Items.GetFirstItem(); }
    CNewsHeadlineItem* GetNextItem() { return m_Items.GetNextItem(); }

    static const FieldTable<CNewsHeadlineRplyMsg>& Table();

    CItemList<CNewsHeadlineItem> m_Items;
};

class CNewsStoryRqstMsg : public CServerRqstMsg<CNewsStoryRqstMsg, MsgTypes::NewsStoryRqstMsg, &ServerObjects::News> {
public:
    using CServerRqstMsg::CServerRqstMsg;
    static const FieldTable<CNewsStoryRqstMsg>& Table();

    QString m_Service;
    QString m_Date;
    QString m_SeqNo;
    qint32 m_Flags = 0;
};

class CNewsStoryRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CNewsStoryRplyMsg);

    QString m_Service;
    QString m_Date;
    QString m_SeqNo;
    QString m_Time;
    bool m_Hot = false;
    QString m_NewsSource;
    QString m_OrigSource;
    char m_TempPerm = 0;
    qint32 m_HeadlineLen = 0; // leading characters of m_Text that are the headline
    QStringList m_Key;
    QString m_Text;
    qint32 m_Flags = 0;
};

// A headline as it happens, under "-NEWS-".
// Encode: an empty Object becomes "-NEWS-".
class CNewsHeadlineMsg : public CPlainTableMsg<CNewsHeadlineMsg, MsgTypes::NewsHeadlineMsg>,
                         public NewsHeadlineFields<quint32> {
public:
    using CPlainTableMsg::CPlainTableMsg;
    bool Encode(QByteArray& out) override;

    static const FieldTable<CNewsHeadlineMsg>& Table();
};
