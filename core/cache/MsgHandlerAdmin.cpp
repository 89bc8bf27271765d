// CMsgHandler: the lists that hang off the accounts and the station (commissions,
// interest rates, risk limits, margin tiers, station lists), the station's own
// updates and the answers to the administration requests.
#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/session/CmdLineInfo.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/admin/InterestRateMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/admin/TradePointMsgs.h"
#include "protocol/transport/DataSocket.h"

#include <unistd.h>

namespace {
constexpr int kStationWindowType = 110; // the station maintenance window

// A null link gives the fixed words, so a caller can log a message that came without a socket.
QString LinkText(const CDataSocket* link)
{
    return link ? QStringLiteral("%1:%2").arg(link->m_peerIp).arg(link->m_peerPort) : QStringLiteral("an unknown link");
}

QString EpActionWord(char action)
{
    switch (action) {
    case 'A': return QStringLiteral("add");
    case 'C': return QStringLiteral("edit");
    case 'D': return QStringLiteral("delete");
    case 'X': return QStringLiteral("delete all");
    default: return QStringLiteral("???");
    }
}

// The lists that fill the cache are taken from the data server only.
bool FromDataServer(CGlobal& global, const CBaseMsg& msg, const CDataSocket* link)
{
    // The null test comes first: without it a message with no link would pass whenever
    // GetDataSocket returns null, since the two pointers would compare equal.
    if (link && link == global.GetDataSocket()) return true;
    // The message is only logged here. Dropping it is up to the caller, which must return on false
    // before it touches the cache.
    global.WriteLog(QStringLiteral("%1 from %2 dropped: it comes from the data server only")
                        .arg(MsgTypeName(msg.GetType()), LinkText(link)));
    return false;
}

// True for a reply that names no requester (0) or names the calling thread. gettid gives the id of
// the thread this runs on, so the answer holds only on the thread whose id the request carried.
bool IsOwnRequest(const CBaseMsg& msg)
{
    return msg.m_DestThreadId == 0 || msg.m_DestThreadId == qint32(gettid());
}
} // namespace

void CMsgHandler::OnCommListRply(CCommListRplyMsg* reply, CDataSocket* link)
{
    if (!FromDataServer(m_global, *reply, link)) return;
    // A list for another station leaves the cached commissions as they are.
    if (reply->m_Station != m_global.GetTraderId()) return;
    m_global.GetCache().ReplaceCommissions(*reply);
}

void CMsgHandler::OnInterestRateRply(CInterestRateRplyMsg* reply, CDataSocket* link)
{
    if (!FromDataServer(m_global, *reply, link)) return;
    const bool serverWins = Setting("General", "ServerIntRates", 1) != 0;
    CBaseCache& cache = m_global.GetCache();
    // The new rates must be in the cache before the recalculation below, which would otherwise
    // price with the replaced ones.
    cache.ReplaceServerInterestRates(*reply, serverWins);
    cache.RecalcOptionQuotes(QString(), true); // every option priced again with the new rates
}

void CMsgHandler::OnInterestRateMaintRply(CInterestRateMaintRplyMsg* reply)
{
    // This reply carries no rates into the cache: the list is requested again, after a rejection
    // too, and OnInterestRateRply stores what comes back.
    m_global.RequestInterestRates();
    if (reply->m_Result < 0)
        m_global.GetWindowHost().ShowMessageBoxOver(nullptr, QStringLiteral("Error"),
                                                    QStringLiteral("Interest rate maintenance request rejected."),
                                                    NoticeIcons::Exclamation);
}

void CMsgHandler::OnEpUpdate(CBaseMsg* msg)
{
    // The key has to be set before the distribution; an object that the message already names is
    // kept.
    if (msg->m_Object.isEmpty()) msg->m_Object = QStringLiteral("-EP-");
    m_global.DistributeToSubscribers(*msg, nullptr);
}

void CMsgHandler::OnEpMaintRply(CEpMaintRplyMsg* reply)
{
    // Every result but 0 is reported, positive ones too, while the interest rate answer reports
    // only negative ones. Action 'X' gives "Unable to delete all trade point(s)."
    if (reply->m_Result == 0) return;
    m_global.GetWindowHost().ShowMessageBox(
        QStringLiteral("Unable to %1 trade point(s).").arg(EpActionWord(reply->m_Action)), NoticeIcons::Exclamation);
}

void CMsgHandler::OnRiskListRply(CRiskListRplyMsg* reply, CDataSocket* link)
{
    if (!FromDataServer(m_global, *reply, link)) return;
    // Nothing is emptied here: FinishAccountList clears the items before it sends the request.
    m_global.GetCache().AddRiskItems(*reply);
}

void CMsgHandler::OnRiskUpdate(CAcctMaintRqstMsg* update)
{
    CBaseCache& cache = m_global.GetCache();
    if (cache.IsKnownAccount(update->m_Acct)) cache.ApplyRiskUpdate(*update);
}

void CMsgHandler::OnMarginTierRply(CMarginTierRplyMsg* reply, CDataSocket* link)
{
    if (!FromDataServer(m_global, *reply, link)) return;
    m_global.GetCache().AddMarginTiers(*reply);
}

void CMsgHandler::OnStationListRply(CStationListRplyMsg* reply, CDataSocket* link)
{
    // A reply to another requester is passed on and never stored; only an own one goes on to the
    // source check and the cache.
    if (!IsOwnRequest(*reply)) {
        // A local client that asked gets the stations without their passwords.
        for (const CDataSocket* client : m_global.GetClientList()) {
            // The passwords are wiped in the reply itself, so this has to be done before the reply
            // is routed.
            if (client->m_peerThreadId != reply->m_DestThreadId) continue;
            for (CStationItem* item : reply->m_items) {
                WipeText(item->m_Password);
                WipeText(item->m_EqpPassword);
            }
            break;
        }
        m_global.RouteReplyToRequester(*reply);
        return;
    }
    if (!FromDataServer(m_global, *reply, link)) return;
    m_global.GetCache().StoreStationList(*reply);
}

// An update of the own station refreshes the configuration in use; an update of any station, the
// own one included, also goes to the open station maintenance windows.
void CMsgHandler::OnStationUpdate(CStationMaintRqstMsg* update)
{
    if (update->m_Station == m_global.GetTraderId()) {
        m_allowAcctMaint = update->m_AllowAcctMaint;
        CStationItem station;
        // The assignment copies just the fields of the shared base; the feature and region words
        // follow one by one. Their casts keep the bits: a 32-bit -1 becomes 0xFFFFFFFF.
        static_cast<CStationRecordFields&>(station) = static_cast<const CStationRecordFields&>(*update);
        station.m_Features = quint32(update->m_Features);
        station.m_Features2 = quint32(update->m_Features2);
        station.m_Features3 = quint32(update->m_Features3);
        station.m_Features4 = quint32(update->m_Features4);
        station.m_Features5 = quint32(update->m_Features5);
        station.m_Features6 = quint32(update->m_Features6);
        station.m_Features7 = quint32(update->m_Features7);
        station.m_Features8 = quint32(update->m_Features8);
        station.m_RegionFlags = quint32(update->m_RegionFlags);
        m_global.m_stationCfg.LoadFromMaintMsg(station);
        // Only after the load, which takes this same object.
        WipeText(station.m_Password);
        WipeText(station.m_EqpPassword);
        m_global.m_defaultOptionsExch = QStringLiteral("O");
        // The futures ladders follow the futures order-entry flag.
        m_global.RefreshFuturesWindows();
    }
    CWindowHost& host = m_global.GetWindowHost();
    // Ids are collected first because a window's handler may open or close windows, which could
    // upset a loop over the open ones or leave a stale pointer. With ids 4 and 7, if 4 closes 7,
    // the lookup of 7 finds nothing and it is skipped.
    QList<qint32> ids;
    for (CRegBase* window : host.OpenWindows())
        if (window->WindowType() == kStationWindowType) ids.append(window->ReceiverId());
    for (qint32 id : ids)
        if (CRegBase* window = host.FindWindow(id)) window->OnServerMessage(*update, nullptr);
}

void CMsgHandler::BroadcastStationConfig(CStationConfigMsg& msg)
{
    // Sockets get this copy, the windows below the message as it came.
    const std::unique_ptr<CStationConfigMsg> safe = CBaseCache::StationConfigWithoutSecrets(msg);
    const QList<CDataSocket*> clients = m_global.GetClientList();
    // IsLive must be asked before m_state is read, as the copied list can still hold a socket that
    // has gone since.
    for (CDataSocket* client : clients)
        if (CDataSocket::IsLive(client) && client->m_state == SocketStates::Ok) client->SendMsg(*safe, false);
    CWindowHost& host = m_global.GetWindowHost();
    QList<qint32> ids;
    for (CRegBase* window : host.OpenWindows())
        ids.append(window->ReceiverId());
    // Each window is looked up again by id, as in OnStationUpdate, but here windows of every type
    // are served.
    for (qint32 id : ids)
        if (CRegBase* window = host.FindWindow(id)) window->OnServerMessage(msg, nullptr);
}
