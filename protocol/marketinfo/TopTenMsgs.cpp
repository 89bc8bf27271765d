/*
 * Describes the fields of the top ten messages and picks the quote feed for a list name. Reply and
 * streamed list share one table template, and both get their coding from CPlainTableMsg; the
 * streamed list just fills in its Object first.
 */
#include "protocol/marketinfo/TopTenMsgs.h"

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"
#include "protocol/framework/ServerObjects.h"

const FieldTable<CTopTenRqstMsg>& CTopTenRqstMsg::Table()
{
    using M = CTopTenRqstMsg;
    // Unset(2) matches the member's default, which leaves 0 free as a real value, unsubscribe.
    static const FieldTable<M> t{
        FText(MsgTags::Sym, &M::m_Sym),
        FInt(MsgTags::Registering, &M::m_Registering).Unset(2),
        FFlag(MsgTags::SnapQuote, &M::m_SnapQuote).ReadOnPresence(),
    };
    return t;
}

namespace {

// The reply and the streamed list share their fields and their form.
template <class C> const FieldTable<C>& ListTable()
{
    static const FieldTable<C> t{
        FText(MsgTags::Sym, &C::m_Sym),
        FChar(MsgTags::Exch, &C::m_Exch),
        FTextList(MsgTags::SymList, &C::m_SymList),
    };
    return t;
}
} // namespace

QString TopTenObjectForList(const QString& listName)
{
    // The suffix alone decides, and case counts: ">XBR" gives "-QUOTES.BR-", while ">Xbr" or an
    // empty name falls through to the general feed.
    if (listName.endsWith(QLatin1String("BR"))) return QStringLiteral("-QUOTES.BR-");
    if (listName.endsWith(QLatin1String("TE"))) return QStringLiteral("-QUOTES.TO-");
    return ServerObjects::Quotes();
}

// ---------------------------------------------------------------- CTopTenRplyMsg

const FieldTable<CTopTenRplyMsg>& CTopTenRplyMsg::Table()
{
    return ListTable<CTopTenRplyMsg>();
}

// ---------------------------------------------------------------- CTopTenMsg

const FieldTable<CTopTenMsg>& CTopTenMsg::Table()
{
    return ListTable<CTopTenMsg>();
}

bool CTopTenMsg::Encode(QByteArray& out)
{
    // Must precede the base Encode, which writes the message. The name stays in m_Object, so a
    // later Encode with another m_Sym keeps the first one.
    if (m_Object.isEmpty()) m_Object = m_Sym;
    return CPlainTableMsg::Encode(out);
}
