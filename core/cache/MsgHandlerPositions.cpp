// CMsgHandler: the position list, position updates and the position requests of local clients.
#include <QFileInfo>
#include <utility>

#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
constexpr int kFileReason = 22; // the positions are in the file that FileName names

// A reply that names a fresh snapshot; false when there are no positions or the file failed.
bool NameSnapshot(CBaseCache& cache, CPositionRplyMsg& reply)
{
    const QString path = cache.WritePositionSnapshot();
    reply.m_FileName = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    return !path.isEmpty();
}
} // namespace

// Positions are the data server's word: a local client's update or list block is dropped.
bool CMsgHandler::IsFromDataServer(const CBaseMsg& msg, const CDataSocket* link)
{
    if (link && link == m_global.GetDataSocket()) return true;
    DropForeignSessionMessage(msg, link ? QStringLiteral("%1:%2").arg(link->m_peerIp).arg(link->m_peerPort)
                                        : QStringLiteral("an unknown link"));
    return false;
}

void CMsgHandler::OnPosition(CPositionMsg* update, CDataSocket* link)
{
    if (!IsFromDataServer(*update, link)) return;
    CBaseCache& cache = m_global.GetCache();
    if (const QString bad = UnsoundPositionField(*update); !bad.isEmpty()) {
        cache.LogUnsoundPosition(*update, bad);
        return;
    }
    const CListProgress& lists = cache.Lists();
    const bool taken = lists.m_positionListComplete ||
                       (lists.m_positionListRequested && update->m_RecordId <= lists.m_positionRequestStart);
    if (!taken) return; // a later block of the list brings it
    m_global.GetAutomationHost().QueuePositionUpdateEvent(*update);
    if (CPositionItemEx* position = cache.UpdatePosition(*update)) m_global.DistributeToSubscribers(*update, position);
}

void CMsgHandler::OnPositionRply(CPositionRplyMsg* reply, CDataSocket* link)
{
    if (!IsFromDataServer(*reply, link)) return;
    CBaseCache& cache = m_global.GetCache();
    const qint32 last = cache.LoadPositionReply(*reply);
    if (reply->m_items.size() < reply->m_RqstRecordCnt) {
        CPositionRplyMsg answer;
        answer.AddMsgReason(kFileReason);
        // Those waiting, and every client that had the snapshot before: after a new login the list
        // may hold other positions than the last session's.
        QList<CDataSocket*> waiters = std::exchange(cache.m_positionWaiters, {});
        cache.m_positionClients.removeIf([this](CDataSocket* c) { return !m_global.IsClientSocket(c); });
        for (CDataSocket* client : std::as_const(cache.m_positionClients))
            if (!waiters.contains(client)) waiters.append(client);
        for (CDataSocket* client : std::as_const(waiters)) {
            if (!client || client == m_global.GetDataSocket() || !m_global.IsClientSocket(client)) continue;
            NameSnapshot(cache, answer);
            client->SendMsg(answer);
        }
        CListProgress& lists = cache.Lists();
        lists.m_positionListRequested = false;
        lists.m_positionListComplete = true;
        // The list's records carry an option's or a future's money per unit, as its updates do: the
        // account sums put them in dollars before any window or loss monitor reads the new list.
        if (m_global.GetStationType() != 'S') cache.RebuildAccountTotals();
        cache.LoadAutoHedges();
        m_global.GetWindowHost().CompleteStartup();
    } else {
        cache.RequestPositionList(last);
    }
    m_global.GetAutomationHost().QueuePositionReplyEvents(*reply);
}

void CMsgHandler::OnPositionRqst(CPositionRqstMsg* request, CDataSocket* link)
{
    CDataSocket* server = m_global.GetDataSocket();
    if (link && link == server) {
        ReturnToRequester(request);
        return;
    }
    if (!request->m_Station.isEmpty() && request->m_Station != m_global.GetTraderId()) {
        if (!server) return;
        if (CDataSocket::IsLive(server)) server->FillSourceInfo(*request);
        m_global.SendToServer(*request);
        return;
    }
    if (!link || !m_global.IsClientSocket(link)) return;
    CBaseCache& cache = m_global.GetCache();
    if (!cache.m_positionClients.contains(link)) cache.m_positionClients.append(link);
    if (cache.Lists().m_positionListComplete) {
        CPositionRplyMsg answer;
        answer.AddMsgReason(kFileReason);
        answer.SetDestFromSource(*request);
        NameSnapshot(cache, answer);
        link->SendMsg(answer);
    } else if (m_global.IsLoggedIn()) {
        cache.AddPositionWaiter(link);
    }
}
