// Data server: the administration lists that hang off the accounts and the station
// (risk limits, margin tiers, commission schedules, interest rates), and account
// maintenance, whose change goes to every station of the account as an update.
#include <QDate>
#include <QHash>

#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/admin/InterestRateMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "sim/SimClock.h"
#include "sim/SimConnection.h"
#include "sim/SimOptionMarket.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

// The status and its reason that account maintenance gave each account during the run.
struct AcctState {
    qint32 status = 0;
    QString text;
};
QHash<QString, AcctState>& States()
{
    static QHash<QString, AcctState> states;
    return states;
}

// Every account: any equity symbol up to 10,000 shares and $1,000,000 an order, and
// symbols of the Canadian market ("*.CA") up to 1,000 shares, the futures roots ES and CL.
void HandleRiskList(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CRiskListRqstMsg&>(msg);
    CRiskListRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Acct = rqst.m_Acct;
    if (SimReply::MayAsk(conn, rqst.m_Station, reply)) {
        for (const QString& acct : SimReply::AccountsOf(conn)) {
            if (!rqst.m_Acct.isEmpty() && rqst.m_Acct != acct) continue;
            CRiskItem* any = reply.m_items.AddNew();
            any->m_Acct = acct;
            any->m_Product = QStringLiteral("*");
            any->m_Type = 'E';
            any->m_QtyLmt = 10000;
            any->m_DollarLmt = 1000000;
            CRiskItem* canada = reply.m_items.AddNew();
            canada->m_Acct = acct;
            canada->m_Product = QStringLiteral("*.CA");
            canada->m_Type = 'E';
            canada->m_QtyLmt = 1000;
            // The listed futures roots (sim/FeedHandlers.cpp), up to 100 contracts an order.
            for (const char* root : {"ES", "CL"}) {
                CRiskItem* futures = reply.m_items.AddNew();
                futures->m_Acct = acct;
                futures->m_Product = QString::fromLatin1(root);
                futures->m_Type = 'F';
                futures->m_QtyLmt = 100;
            }
        }
    }
    conn.Send(reply);
}

// Every account, both sides: equities from $5 at 25%, below $5 at 100%.
void HandleMarginTiers(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CMarginTierRqstMsg&>(msg);
    CMarginTierRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Station = rqst.m_Station;
    if (SimReply::MayAsk(conn, rqst.m_Station, reply)) {
        for (const QString& acct : SimReply::AccountsOf(conn)) {
            for (char side : {'B', 'S'}) {
                for (const auto& [floor, pct] : {std::pair{5.0, 25.0}, std::pair{0.0, 100.0}}) {
                    CMarginTierItem* tier = reply.m_items.AddNew();
                    tier->m_Instrument = 'E';
                    tier->m_Acct = acct;
                    tier->m_Side = side;
                    tier->m_FloorPrice = floor;
                    tier->m_Type1 = 'P';
                    tier->m_Value1 = pct;
                }
            }
        }
    }
    conn.Send(reply);
}

void HandleCommList(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CCommListRqstMsg&>(msg);
    CCommListRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Station = rqst.m_Station;
    if (SimReply::MayAsk(conn, rqst.m_Station, reply)) {
        CCommItem* share = reply.m_items.AddNew();
        share->m_CommName = QStringLiteral("STD");
        share->m_Description = QStringLiteral("Per share");
        share->m_Rate = 0.005;
        share->m_Unit = 'C';
        share->m_Min = 1;
        CCommItem* ticket = reply.m_items.AddNew();
        ticket->m_CommName = QStringLiteral("FLAT");
        ticket->m_Description = QStringLiteral("Per order");
        ticket->m_Rate = 4.95;
        ticket->m_Unit = 'D';
    }
    conn.Send(reply);
}

// The rates the option market values with (sim/SimOptionMarket.h): twelve months from this one,
// 5.25 % and 0.05 % more a month.
void HandleInterestRates(SimConnection& conn, CBaseMsg& msg)
{
    CInterestRateRplyMsg reply;
    reply.SetDestFromSource(msg);
    if (!conn.m_user.isEmpty()) {
        const QDate today = SimClock::Today();
        for (int i = 0; i < SimOptionMarket::RateMonths; ++i) {
            CInterestRateItem* item = reply.m_items.AddNew();
            item->m_Date = today.addMonths(i).toString(QStringLiteral("yyyyMM"));
            item->m_Rate = SimOptionMarket::RateFor(item->m_Date, today);
        }
    } else {
        reply.SetRejectReason(MsgRejectReasons::AccessDenied);
    }
    conn.Send(reply);
}

// A status change (the only change the simulated server takes) of one of the user's
// accounts: the answer to the sender, then the whole account as an update to every
// station that holds it.
void HandleAcctMaint(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CAcctMaintRqstMsg&>(msg);
    CAcctMaintRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Action = rqst.m_Action;
    reply.m_Acct = rqst.m_Acct;
    if (!SimReply::MayAsk(conn, QString(), reply)) {
        conn.Send(reply);
        return;
    }
    if (!SimReply::AccountsOf(conn).contains(rqst.m_Acct) || rqst.m_Action != 'C') {
        reply.SetRejectReason(MsgRejectReasons::InvalidAcct);
        reply.m_Text = QStringLiteral("Unknown account");
        conn.Send(reply);
        return;
    }
    AcctState& state = States()[rqst.m_Acct];
    state.status = rqst.m_AcctStatus;
    state.text = rqst.m_Text;
    conn.Send(reply);

    CAcctMaintRqstMsg update;
    update.m_type = MsgTypes::AcctUpdateMsg;
    static_cast<CAcctFields&>(update) = conn.Server().Options().book.Account(rqst.m_Acct);
    update.m_Action = 'C';
    update.m_AcctStatus = state.status;
    update.m_Text = state.text;
    update.m_Object = rqst.m_Acct;
    SimReply::Publish(conn, update, rqst.m_Acct);
}

const SimHandlerReg kRiskList(SimRole::Data, MsgTypes::RiskListRqstMsg, &HandleRiskList);
const SimHandlerReg kMarginTiers(SimRole::Data, MsgTypes::MarginTierRqstMsg, &HandleMarginTiers);
const SimHandlerReg kCommList(SimRole::Data, MsgTypes::CommListRqstMsg, &HandleCommList);
const SimHandlerReg kInterestRates(SimRole::Data, MsgTypes::InterestRateRqstMsg, &HandleInterestRates);
const SimHandlerReg kAcctMaint(SimRole::Data, MsgTypes::AcctMaintRqstMsg, &HandleAcctMaint);

} // namespace
