#pragma once
// The request to one of the market information servers (quotes, news, scanner): addressed
// to the server's object unless it names another, its body plain, never compressed.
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

// A family's request D (its Table and own fields) of message type Type to the server whose
// object Object() names: a new request and an empty Object go to that object; the body is
// written and read through D's table.
template <class D, int Type, QString (*Object)()> class CServerRqstMsg : public CBaseMsg {
public:
    CServerRqstMsg() : CBaseMsg(Type) { m_Object = Object(); }
    explicit CServerRqstMsg(CBaseMsg& received) { TakeFrom(received); }

    void Reset() { D::Table().Reset(Self()); }

    bool Encode(QByteArray& out) override
    {
        if (m_Object.isEmpty()) m_Object = Object();
        m_Compressed = false;
        return MsgBody::EncodeWithTable(Self(), D::Table(), out);
    }
    bool Decode(const char* = nullptr) override { return MsgBody::DecodePlainWithTable(Self(), D::Table()); }

private:
    D& Self() { return static_cast<D&>(*this); }
};
