// CMsgHandler: the account list page by page, the local clients that ask for it, and
// the account updates with their status notices.
#include <algorithm>
#include <map>

#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/RegTable.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"

using namespace MsgTypes;

namespace {
constexpr qint32 kGroupEntriesFlag = 0x2; // the account reply's Flags: the completing reply

// The message types that the main window takes for every account, and per instrument family.
constexpr int kAccountTypes[] = {PositionMsg, LogMsg, OrderIdMsg, GeneralEventMsg, RiskUpdateMsg};
constexpr int kEquityTypes[] = {OrderUpdateMsg, TradeUpdateMsg, OptionsOrderUpdateMsg, OptionsTradeUpdateMsg,
                                BulletOrderUpdateMsg};
constexpr int kFuturesTypes[] = {FuturesOrderUpdateMsg, FuturesTradeUpdateMsg};
constexpr int kForexTypes[] = {ForexOrderUpdateMsg, ForexTradeUpdateMsg};
constexpr int kStationTypes[] = {StationConfigMsg, BasketUpdateMsg};

constexpr qint32 kGroupPositionsFlag = 0x8000; // the account's positions also go to its group

QList<int> FamilyTypes(char instrument, bool positionsOnly)
{
    if (positionsOnly) return {PositionMsg};
    QList<int> types(std::begin(kAccountTypes), std::end(kAccountTypes));
    switch (instrument) {
    case 'F': types.append(QList<int>(std::begin(kFuturesTypes), std::end(kFuturesTypes))); break;
    case 'X': types.append(QList<int>(std::begin(kForexTypes), std::end(kForexTypes))); break;
    default: types.append(QList<int>(std::begin(kEquityTypes), std::end(kEquityTypes))); break;
    }
    return types;
}

QString StatusLine(qint32 status)
{
    switch (status) {
    case 1: return QStringLiteral("Status:    \tDisabled");
    case 2: return QStringLiteral("Status:    \tClose/Cancel Only");
    default: return QStringLiteral("Status:    \tEnabled");
    }
}
} // namespace

void CMsgHandler::OnAcctRply(CAcctRplyMsg* reply, CDataSocket* link)
{
    // The account list is the data server's to give.
    if (link != m_global.GetDataSocket()) {
        DropForeignSessionMessage(*reply, link ? QStringLiteral("%1:%2").arg(link->m_peerIp).arg(link->m_peerPort)
                                               : QStringLiteral("an unknown link"));
        return;
    }
    if (reply->m_Flags & kGroupEntriesFlag) {
        FinishAccountList(reply);
        return;
    }
    CBaseCache& cache = m_global.GetCache();
    if (reply->m_LastAcct.isEmpty()) {
        // From here until the last page nobody is served the list: it is half loaded.
        cache.SetAccountListComplete(false);
        RegisterAccountData(false);
        m_global.GetWindowHost().BroadcastAccountListReset();
        cache.ResetAccountState();
    }
    const QString last = cache.StoreAccounts(*reply);
    cache.BuildAccountAggregates(*reply);
    // A page without accounts ends the list too (a server that leaves RecordCnt out
    // would otherwise be asked for the first page again and again).
    const qsizetype count = reply->m_items.size();
    if (count == 0 || count < reply->m_RecordCnt) {
        cache.SetAccountListComplete(true);
        m_global.m_accountsReceived = true;
        const QList<CDataSocket*> waiting = cache.m_accountWaiters;
        for (CDataSocket* client : waiting)
            if (client != m_global.GetDataSocket() && m_global.IsClientSocket(client) && CDataSocket::IsLive(client))
                SendAccountList(client);
        if (m_global.HasDataSocket())
            m_global.RequestAccountDetails(true);
        else
            FinishAccountList(nullptr);
        return;
    }
    m_global.RequestAccounts(last);
}

void CMsgHandler::FinishAccountList(CAcctRplyMsg* reply)
{
    CBaseCache& cache = m_global.GetCache();
    if (reply) cache.StoreAccountGroups(*reply);
    RegisterAccountData(true);
    cache.m_accountWaiters.clear();

    // Every list is loaded again for the new accounts; a list whose request is still
    // on its way is not asked for twice.
    CListProgress& lists = cache.Lists();
    for (int i = 0; i < 5; ++i)
        if (!lists.m_orderListRequested[i]) lists.m_orderListComplete[i] = false;
    for (int i = 0; i < 4; ++i)
        if (!lists.m_tradeListRequested[i]) lists.m_tradeListComplete[i] = false;
    lists.m_positionListRequested = false;
    lists.m_positionListComplete = false;

    m_global.GetWindowHost().BroadcastAccountListComplete();
    cache.ClearSpreadRows();
    for (char instrument : {'E', 'F', 'O', 'X', 'B'})
        cache.RequestOrderList(0, instrument);
    for (char instrument : {'E', 'F', 'O', 'X'})
        cache.RequestTradeList(0, instrument);

    m_global.RequestPropDestList();
    // The replies of the risk and tier requests add up from empty lists.
    if (m_global.HasDataSocket()) {
        cache.ClearRiskItems();
        cache.ClearMarginTiers();
    }
    m_global.RequestRiskList();
    m_global.RequestMarginTiers();
    m_global.RequestInterestRates();
    m_global.RequestCommissionList();
    QStringList accounts;
    for (const auto& [acct, item] : cache.m_accounts)
        accounts.append(acct);
    accounts.sort();
    m_global.RequestStationLists(accounts, m_global.GetStationType());
    // Without a futures list to wait for, the positions are asked for at once; otherwise
    // the last futures list reply asks for them.
    if (!m_global.RequestFuturesSymbols()) m_global.GetWindowHost().RequestPositionsNow();
}

void CMsgHandler::OnAcctRqst(CAcctRqstMsg* request, CDataSocket* link)
{
    if (link && link == m_global.GetDataSocket()) {
        ReturnToRequester(request);
        return;
    }
    if (!link || request->m_Station != m_global.GetTraderId()) return;
    CBaseCache& cache = m_global.GetCache();
    if (cache.IsAccountListComplete())
        SendAccountList(link);
    else if (m_global.IsLoggedIn())
        cache.AddAccountWaiter(link);
}

void CMsgHandler::SendAccountList(CDataSocket* link)
{
    if (!link) return;
    CAcctRplyMsg reply;
    reply.m_Station = m_global.GetTraderId();
    m_global.GetCache().FillAccountListMsg(reply);
    link->SendMsg(reply);
    reply.m_items.clear(); // the accounts stay the cache's
}

void CMsgHandler::OnAcctUpdate(CAcctMaintRqstMsg* update, CDataSocket* link)
{
    CBaseCache& cache = m_global.GetCache();
    CAcctItem* account = cache.FindAccount(update->m_Acct);
    if (!account) return;
    NotifyAccountStatus(*update, *account);
    static_cast<CAcctFields&>(*account) = static_cast<const CAcctFields&>(*update);
    cache.ApplyAccountRiskUpdate(*update);
    cache.ApplyAccountMarginTiers(*update);
    m_global.BroadcastMessage(*update, nullptr, account);
    m_global.GetAutomationHost().QueueAcctUpdateEvent(*update);
}

void CMsgHandler::NotifyAccountStatus(const CAcctMaintRqstMsg& update, const CAcctItem& account)
{
    if (update.m_AcctStatus == account.m_AcctStatus) return;
    CWindowHost& host = m_global.GetWindowHost();
    BeepAndSound("AcctStatusBeep", "AcctStatusSound", "AcctStatusWavFile");
    if (!Setting("OES-Misc", "AcctStatusBox", 1)) return;
    CReportNotice notice;
    notice.text = QStringLiteral("Account: \t%1\n%2\nReason:  \t%3")
                      .arg(update.m_Acct, StatusLine(update.m_AcctStatus), update.m_Text);
    notice.title = QStringLiteral("Account Status Change");
    notice.icon = NoticeIcons::Information;
    host.ShowReportWindow(notice);
}

void CMsgHandler::RegisterAccountData(bool registering)
{
    if (!registering && !m_accountDataRegistered) return;
    m_accountDataRegistered = registering;
    CBaseCache& cache = m_global.GetCache();
    CRegTable& table = m_global.GetRegTable();
    CRegBase* main = m_global.GetWindowHost().MainWindow();

    // One request per instrument family; the trader's own key goes with the first.
    std::map<char, QStringList> families;
    for (const auto& [acct, item] : cache.m_accounts) {
        const char family = item->m_Instrument == 'F' || item->m_Instrument == 'X' ? item->m_Instrument : 'E';
        families[family].append(acct);
    }
    const QString trader = m_global.GetTraderId();
    const auto send = [&](const QStringList& keys, const QList<int>& types) {
        CRegisterMsg msg;
        msg.m_Registering = registering;
        for (const QString& key : keys) {
            bool wanted = registering;
            for (int type : types) {
                if (registering) {
                    if (main) table.Register(key, type, main);
                } else if ((!main || table.Unregister(key, type, main)) &&
                           !m_global.GetOldRegistration().HoldsKey(key)) {
                    wanted = true;
                }
            }
            if (wanted) msg.AddObject(key);
        }
        if (msg.m_RegisterObject.isEmpty()) return;
        for (int type : types)
            msg.AddMsgType(type);
        if (m_global.HasDataSocket()) m_global.SendToServer(msg);
    };
    for (auto& [family, keys] : families) {
        keys.sort();
        send(keys, FamilyTypes(family, m_global.m_positionsOnly));
    }
    if (!trader.isEmpty()) send({trader}, QList<int>(std::begin(kStationTypes), std::end(kStationTypes)));
    // The positions of the account groups that take them, each group once.
    QStringList groups;
    for (const auto& [acct, item] : cache.m_accounts) {
        if (!(item->m_Flags & kGroupPositionsFlag) || item->m_GroupId.isEmpty()) continue;
        const QString key = item->m_GroupId + QStringLiteral("-B");
        if (!groups.contains(key)) groups.append(key);
    }
    if (!groups.isEmpty()) {
        groups.sort();
        send(groups, {PositionMsg});
    }
}
