#pragma once
// Top ten lists: the request by list name, the reply and the streamed list.
#include <QStringList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ServerRqstMsg.h"

// The quote feed that serves a top ten list: ">...BR" lists come from "-QUOTES.BR-",
// ">...TE" lists from "-QUOTES.TO-", every other list from "-QUOTES-".
QString TopTenObjectForList(const QString& listName);

class CTopTenRqstMsg : public CServerRqstMsg<CTopTenRqstMsg, MsgTypes::TopTenRqstMsg, &ServerObjects::Quotes> {
public:
    using CServerRqstMsg::CServerRqstMsg;
    static const FieldTable<CTopTenRqstMsg>& Table();

    QString m_Sym;
    qint32 m_Registering = 2; // 1 subscribe, 0 unsubscribe, 2 not given
    bool m_SnapQuote = false;
};

class CTopTenRplyMsg : public CPlainTableMsg<CTopTenRplyMsg, MsgTypes::TopTenRplyMsg> {
public:
    using CPlainTableMsg::CPlainTableMsg;
    static const FieldTable<CTopTenRplyMsg>& Table();

    QString m_Sym;
    char m_Exch = 0;
    QStringList m_SymList; // first rank first
};

// Encode: an empty Object becomes the list's name (Sym).
class CTopTenMsg : public CPlainTableMsg<CTopTenMsg, MsgTypes::TopTenMsg> {
public:
    using CPlainTableMsg::CPlainTableMsg;
    bool Encode(QByteArray& out) override;
    static const FieldTable<CTopTenMsg>& Table();

    QString m_Sym;
    char m_Exch = 0;
    QStringList m_SymList;
};
