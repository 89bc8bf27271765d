// Data server: the easy-to-borrow question about an account's symbol and the locate
// maintenance that records located shares on a position.
#include "protocol/admin/PositionMaintMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"
#include "sim/SymbolRules.h"

namespace {

QString YesNo(bool yes)
{
    return yes ? QStringLiteral("Y") : QStringLiteral("N");
}

// Value "account,symbol" (the symbol ends at the first white space); the answer's value
// is "account,symbol,easy to borrow,nickel tick", each flag "Y" or "N". An account that
// is not the user's is answered "N" for borrowing, with the reject reason InvalidAcct.
void HandleEtbInfo(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CGeneralMsg&>(msg);
    const qsizetype comma = rqst.m_Value.indexOf(u',');
    if (comma < 0) {
        SimLog(QStringLiteral("easy-to-borrow request without a symbol"));
        return;
    }
    const QString acct = rqst.m_Value.left(comma);
    QString sym = rqst.m_Value.mid(comma + 1);
    for (qsizetype i = 0; i < sym.size(); ++i)
        if (sym[i].isSpace()) {
            sym.truncate(i);
            break;
        }
    CGeneralMsg reply;
    reply.m_type = MsgTypes::EtbInfoRplyMsg;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    const bool mine = SimReply::AccountsOf(conn).contains(acct);
    if (!mine) reply.SetRejectReason(MsgRejectReasons::InvalidAcct);
    const bool easy = mine && !sym.isEmpty() && !conn.Server().Options().restricted.contains(sym);
    reply.m_Value = QStringList{acct, sym, YesNo(easy), YesNo(SimSymbols::NickelTick(sym))}.join(u',');
    conn.Send(reply);
}

// Sets the account's located shares of the symbol and publishes the position; the
// answer's text is empty on success, else the refusal.
void HandleLocate(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CBulletMaintRqstMsg&>(msg);
    CBulletMaintRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    const QString sym = rqst.m_Sym.trimmed();
    if (conn.m_user.isEmpty())
        reply.m_Text = QStringLiteral("Log in before sending locates");
    else if (!SimReply::AccountsOf(conn).contains(rqst.m_Acct))
        reply.m_Text = QStringLiteral("Unknown account");
    else if (sym.isEmpty())
        reply.m_Text = QStringLiteral("Symbol missing");
    else if (rqst.m_Locate < 0)
        reply.m_Text = QStringLiteral("Locate quantity below 0");
    if (!reply.m_Text.isEmpty()) {
        reply.SetRejectReason(MsgRejectReasons::CannotCreate);
        conn.Send(reply);
        return;
    }
    std::unique_ptr<CPositionMsg> update =
        conn.Server().Options().book.SetLocate(rqst.m_Acct, sym, rqst.m_Locate, rqst.m_LocateBroker);
    SimReply::Publish(conn, *update, rqst.m_Acct);
    conn.Send(reply);
}

const SimHandlerReg kEtbInfo(SimRole::Data, MsgTypes::EtbInfoRqstMsg, &HandleEtbInfo);
const SimHandlerReg kLocate(SimRole::Data, MsgTypes::BulletMaintRqstMsg, &HandleLocate);

} // namespace
