#include "automation/AxAcctMaint.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <memory>

#include "automation/AxOrderSend.h"
#include "automation/AxServer.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/global/Global.h"
#include "protocol/transport/DataSocket.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/RiskItem.h"
#include "protocol/admin/AcctMaintMsgs.h"

namespace {

constexpr int axAcctMsgVersion = 502;
// Features: changing the buying-power values; Features2: the loss limit, margin adjustments,
// the status.
constexpr quint32 axAcctBuyPowerBit = 1u << 22;
constexpr quint32 axAcctMaxLossBit = 1u << 2;
constexpr quint32 axAcctMarginAdjBit = 1u << 5;
constexpr quint32 axAcctStatusBit = 1u << 9;

// The checks both changes begin with.
int AxAcctStationCheck()
{
    CGlobal& global = Global();
    if (!global.IsAutomationAllowed()) return AxAcctCodes::NoAutomation;
    if (!global.GetDataSocket()) return AxAcctCodes::NoConnection;
    if (global.GetStationType() == 'T') return AxAcctCodes::TraderStation;
    return AxAcctCodes::Sent;
}

void AxAcctStartRequest(CAcctMaintRqstMsg& request)
{
    request.m_MsgVersion = axAcctMsgVersion;
    request.m_Action = 'C';
    request.m_NoRouting = false;
    request.m_NoRisk = false;
}

struct AxAcctSetField {
    const char* flag;
    const char* value;
    double CAcctFields::*field;
};

// The changeable values that need Features bit 22, each with its set flag.
constexpr AxAcctSetField axAcctBuyPowerFields[] = {
    {"bSetDayBpFlag", "fDayBp", &CAcctFields::m_DayBuyPower},
    {"bSetNightBpFlag", "fNightBp", &CAcctFields::m_NightBuyPower},
    {"bSetDayFloatBpFlag", "fDayFloatBp", &CAcctFields::m_DayFloatBp},
    {"bSetNightFloatBpFlag", "fNightFloatBp", &CAcctFields::m_NightFloatBp},
    {"bSetNetLiqFlag", "fNetLiq", &CAcctFields::m_NetLiq},
    {"bSetMaintExcessFlag", "fMaintExcess", &CAcctFields::m_MaintExcess},
};

QDBusMessage AxAcctInvalid(const QDBusMessage& call, const QString& text)
{
    return call.createErrorReply(AxBus::ErrorName("InvalidArg"), text);
}

} // namespace

bool AxStampAndSend(CBaseMsg& request, QString& originPid, QString& originHost, QString& originIp)
{
    CGlobal& global = Global();
    CDataSocket* server = global.GetDataSocket();
    if (!server) return false;
    if (CDataSocket::IsLive(server)) server->FillSourceInfo(request);
    originPid = global.GetTraderId();
    originHost = request.m_SourceHostName;
    originIp = request.m_SourceIp;
    return global.SendToServer(request);
}

int CAxAcctMaint::MaintainAccount(const CAxRecord& update, CAcctMaintRqstMsg* request)
{
    if (const int code = AxAcctStationCheck(); code != AxAcctCodes::Sent) return code;
    CGlobal& global = Global();
    const CAcctItem* account = global.GetCache().FindAccount(update.Text("bstrAcct"));
    if (!account) return AxAcctCodes::UnknownAccount;

    const quint32 features = global.m_stationCfg.m_features[0];
    const quint32 features2 = global.m_stationCfg.m_features[1];
    const bool setStatus = update.Flag("bSetStatusFlag") != 0;
    const bool setMaxLoss = update.Flag("bSetMaxLossFlag") != 0;
    bool setBuyPower = false;
    for (const AxAcctSetField& f : axAcctBuyPowerFields)
        setBuyPower |= update.Flag(f.flag) != 0;
    if (setStatus && !(global.GetMsgHandler().AllowsAcctMaint() && (features2 & axAcctStatusBit)))
        return AxAcctCodes::NotPermitted;
    if (setMaxLoss && !(features2 & axAcctMaxLossBit)) return AxAcctCodes::NotPermitted;
    if (setBuyPower && !(features & axAcctBuyPowerBit)) return AxAcctCodes::NotPermitted;

    if (!request) return AxAcctCodes::Sent;
    global.AcctItemToMaintRqst(request, account);
    AxAcctStartRequest(*request);
    if (setStatus) request->m_AcctStatus = update.Long("lStatus");
    if (setMaxLoss) request->m_MaxLoss = update.Double("fMaxLoss");
    for (const AxAcctSetField& f : axAcctBuyPowerFields)
        if (update.Flag(f.flag)) request->*f.field = update.Double(f.value);
    return AxAcctCodes::Sent;
}

int CAxAcctMaint::SetMarginAdj(const QString& account, const QString& symbol, qint32 marginAdj, bool set,
                               std::vector<std::unique_ptr<CAcctMaintRqstMsg>>* requests)
{
    if (const int code = AxAcctStationCheck(); code != AxAcctCodes::Sent) return code;
    CGlobal& global = Global();
    CBaseCache& cache = global.GetCache();
    const bool every = account == QLatin1String("*");
    if (!every && !cache.FindAccount(account)) return AxAcctCodes::UnknownAccount;
    if (!(global.m_stationCfg.m_features[1] & axAcctMarginAdjBit)) return AxAcctCodes::NotPermitted;
    if (!set) return AxAcctCodes::MarginNotSet;
    if (!requests) return AxAcctCodes::Sent;

    QStringList accounts;
    if (every)
        for (const auto& [name, item] : cache.m_accounts)
            accounts.append(item->m_Acct);
    else
        accounts.append(account);
    for (const QString& acct : accounts) {
        auto entry = std::make_unique<CRiskItem>();
        entry->m_Acct = acct;
        entry->m_Product = symbol;
        entry->m_Type = 'E';
        if (const auto held = cache.m_riskItems.find(QStringView(acct)); held != cache.m_riskItems.end())
            for (const auto& risk : held->second)
                if (risk->m_Product == symbol) {
                    *entry = *risk;
                    break;
                }
        entry->m_MarginAdj = marginAdj;
        CAcctMaintRqstMsg& request = *requests->emplace_back(std::make_unique<CAcctMaintRqstMsg>());
        AxAcctStartRequest(request);
        request.m_Acct = acct;
        request.m_UpdateFields |= (1 << 5) | (1 << 6);
        request.m_riskItems.push_back(entry.release());
    }
    return AxAcctCodes::Sent;
}

bool CAxAcctMaint::HandleCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    if (HandleSharedCall(call, bus)) return true;
    const QString member = call.member();
    const QList<QVariant> args = call.arguments();
    if (member == QLatin1String("MaintainAccount")) {
        CAxRecord update(AxRecordKind::AcctUpdate);
        QString error;
        if (!update.FromMap(AxRecordArgument(args.value(0)), &error)) {
            bus.send(AxAcctInvalid(call, error));
            return true;
        }
        CAcctMaintRqstMsg request;
        int result = MaintainAccount(update, &request);
        if (result == AxAcctCodes::Sent && !AxSendMaintRequest(request)) result = AxAcctCodes::NoConnection;
        bus.send(call.createReply(result));
    } else if (member == QLatin1String("SetMarginAdj")) {
        const QVariantMap margin = AxRecordArgument(args.value(0));
        std::vector<std::unique_ptr<CAcctMaintRqstMsg>> requests;
        int result = SetMarginAdj(margin.value(QStringLiteral("bstrAcct")).toString(),
                                  margin.value(QStringLiteral("bstrSymbol")).toString(),
                                  margin.value(QStringLiteral("nMarginAdj")).toInt(),
                                  margin.value(QStringLiteral("bSetMarginAdj")).toBool(), &requests);
        for (const auto& request : requests)
            if (!AxSendMaintRequest(*request)) result = AxAcctCodes::NoConnection;
        bus.send(call.createReply(result));
    } else if (member == QLatin1String("InitAcctRecord")) {
        bus.send(call.createReply(CAxRecord(AxRecordKind::AcctUpdate).ToMap()));
    } else if (member == QLatin1String("GetAccountList")) {
        QStringList names;
        for (const auto& [name, item] : Global().GetCache().m_accounts)
            names.append(item->m_Acct);
        bus.send(call.createReply({names, int(names.size())}));
    } else if (member == QLatin1String("GetAccountStatus")) {
        // An account the cache does not hold answers the empty record.
        const CAcctItem* account = Global().GetCache().FindAccount(args.value(0).toString());
        bus.send(call.createReply(
            (account ? AccountStatus(*account) : CAxRecord(AxRecordKind::AcctUpdate)).ToMap()));
    } else {
        return false;
    }
    return true;
}

bool CAxAcctMaint::GetProperty(const CAxMember& property, QVariant& value)
{
    if (qstrcmp(property.name, "PendingEventCount") != 0) return false;
    value = qint32(Workers().PendingEventCount(Class().coclass));
    return true;
}

void RegisterAxAcctMaintClass(CAxServer& server)
{
    server.SetFactory(QStringLiteral("JUXAcctMaint"), [&server](const CAxClass& cls) {
        return std::make_unique<CAxAcctMaint>(cls, server.Workers());
    });
}
