// Data server: the opening position and conversion maintenance of a manager. An opening
// position request sets the position's opening quantity and prices and publishes the position;
// a conversion request is checked and answered (the opening position request that follows it
// carries the change of the position).
#include "protocol/admin/PositionMaintMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

// The refusal of a request of the connection's user, empty when it may go on.
QString PmRefusal(SimConnection& conn, const QString& acct, const QString& sym)
{
    if (conn.m_user.isEmpty()) return QStringLiteral("Log in before maintaining positions");
    if (!SimReply::AccountsOf(conn).contains(acct)) return QStringLiteral("Unknown account");
    if (sym.trimmed().isEmpty()) return QStringLiteral("Symbol missing");
    return {};
}

bool PmKnownInstrument(char instrument)
{
    return instrument == 'E' || instrument == 'F' || instrument == 'O' || instrument == 'X';
}

// The reply names the account and symbol; a refusal carries the reject reason CannotCreate.
void HandleOpeningPosition(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<COpeningPositionMaintRqstMsg&>(msg);
    COpeningPositionMaintRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    reply.m_Acct = rqst.m_Acct;
    reply.m_Sym = rqst.m_Sym;
    reply.m_Instrument = rqst.m_Instrument;
    QString refusal = PmRefusal(conn, rqst.m_Acct, rqst.m_Sym);
    if (refusal.isEmpty() && !PmKnownInstrument(rqst.m_Instrument)) refusal = QStringLiteral("Unknown instrument");
    if (refusal.isEmpty() && rqst.m_Position != 0 && !(rqst.m_ClosePrice > 0)) refusal = QStringLiteral("Price missing");
    if (!refusal.isEmpty()) {
        SimLog(QStringLiteral("opening position refused: %1").arg(refusal));
        reply.SetRejectReason(MsgRejectReasons::CannotCreate);
        conn.Send(reply);
        return;
    }
    std::unique_ptr<CPositionMsg> update = conn.Server().Options().book.SetOpeningPosition(
        rqst.m_Acct, rqst.m_Instrument, rqst.m_Sym.trimmed(), rqst.m_Position, rqst.m_ClosePrice, rqst.m_MarkToMkt);
    SimReply::Publish(conn, *update, rqst.m_Acct);
    conn.Send(reply);
}

// The answer's text is empty on success, else the refusal.
void HandleConversion(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CConversionMaintRqstMsg&>(msg);
    CConversionMaintRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    reply.m_Text = PmRefusal(conn, rqst.m_Acct, rqst.m_Sym);
    if (reply.m_Text.isEmpty() && rqst.m_Conversion <= 0) reply.m_Text = QStringLiteral("Conversion quantity below 1");
    if (!reply.m_Text.isEmpty()) reply.SetRejectReason(MsgRejectReasons::CannotCreate);
    conn.Send(reply);
}

const SimHandlerReg kOpeningPosition(SimRole::Data, MsgTypes::OpeningPositionMaintRqstMsg, &HandleOpeningPosition);
const SimHandlerReg kConversion(SimRole::Data, MsgTypes::ConversionMaintRqstMsg, &HandleConversion);

} // namespace
