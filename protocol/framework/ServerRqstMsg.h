#pragma once
// The messages of the market information servers (quotes, news, scanner) whose body goes
// plain, never compressed, through the class's table; among them the request to one of the
// servers, addressed to the server's object unless it names another.
#include <QByteArray>
#include <QString>

#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/framework/ServerObjects.h"

// The table of a request that carries no fields of its own.
template <class C> const FieldTable<C>& NoFields()
{
    static const FieldTable<C> none{};
    return none;
}

// A family's message D (its Table and own fields) of message type Type, its body written and
// read plain through D's table.
template <class D, int Type> class CPlainTableMsg : public CBaseMsg {
public:
    CPlainTableMsg() : CBaseMsg(Type) {}
    explicit CPlainTableMsg(CBaseMsg& received) { TakeFrom(received); }

    void Reset() { D::Table().Reset(Self()); }

    bool Encode(QByteArray& out) override
    {
        m_Compressed = false;
        return MsgBody::EncodeWithTable(Self(), D::Table(), out);
    }
    bool Decode(const char* = nullptr) override { return MsgBody::DecodePlainWithTable(Self(), D::Table()); }

private:
    D& Self() { return static_cast<D&>(*this); }
};

// Such a message D that is a request to the server whose object Object() names: a new request
// and an empty Object go to that object.
template <class D, int Type, QString (*Object)()> class CServerRqstMsg : public CPlainTableMsg<D, Type> {
public:
    CServerRqstMsg() { this->m_Object = Object(); }
    explicit CServerRqstMsg(CBaseMsg& received) : CPlainTableMsg<D, Type>(received) {}

    bool Encode(QByteArray& out) override
    {
        if (this->m_Object.isEmpty()) this->m_Object = Object();
        return CPlainTableMsg<D, Type>::Encode(out);
    }
};
