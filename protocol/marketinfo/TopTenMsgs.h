#pragma once
// Top ten lists: the request by list name, the reply and the streamed list.
#include <QStringList>

#include "protocol/framework/BaseMsg.h"

// The quote feed that serves a top ten list: ">...BR" lists come from "-QUOTES.BR-",
// ">...TE" lists from "-QUOTES.TO-", every other list from "-QUOTES-".
QString TopTenObjectForList(const QString& listName);

class CTopTenRqstMsg : public CBaseMsg {
public:
    CTopTenRqstMsg();
    explicit CTopTenRqstMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset();

    static const FieldTable<CTopTenRqstMsg>& Table();

    QString m_Sym;
    qint32 m_Registering = 2; // 1 subscribe, 0 unsubscribe, 2 not given
    bool m_SnapQuote = false;
};

class CTopTenRplyMsg : public CBaseMsg {
public:
    CTopTenRplyMsg();
    explicit CTopTenRplyMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset();

    static const FieldTable<CTopTenRplyMsg>& Table();

    QString m_Sym;
    char m_Exch = 0;
    QStringList m_SymList; // first rank first
};

class CTopTenMsg : public CBaseMsg {
public:
    CTopTenMsg();
    explicit CTopTenMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset();

    static const FieldTable<CTopTenMsg>& Table();

    QString m_Sym;
    char m_Exch = 0;
    QStringList m_SymList;
};
