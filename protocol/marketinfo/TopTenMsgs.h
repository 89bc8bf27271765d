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

class CTopTenRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CTopTenRplyMsg);

    QString m_Sym;
    char m_Exch = 0;
    QStringList m_SymList; // first rank first
};

class CTopTenMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CTopTenMsg);

    QString m_Sym;
    char m_Exch = 0;
    QStringList m_SymList;
};
