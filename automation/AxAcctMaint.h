#pragma once
// CAxAcctMaint: the account maintenance object (JUXAcctMaint). A manager's client reads the
// station's accounts and their status and limits, changes an account's status, loss limit and
// buying-power values, sets a symbol's margin adjustment for one account or all, and receives
// the account updates that the server reports. Changes go to the data server as account
// maintenance requests; nothing changes locally.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "automation/AxRecords.h"
#include "automation/AxWorkers.h"

class CAcctItem;
class CBaseMsg;
class CAcctMaintRqstMsg;
class CAxServer;

namespace AxAcctCodes {
enum : int {
    Sent = 0,
    NoConnection = -1,
    TraderStation = -2,
    UnknownAccount = -3,
    NotPermitted = -4,
    MarginNotSet = -5,
    NoAutomation = -15,
};
} // namespace AxAcctCodes

class CAxAcctMaint : public CAxEventClient {
public:
    using CAxEventClient::CAxEventClient;

    bool HandleCall(const QDBusMessage& call, const QDBusConnection& bus) override;
    bool GetProperty(const CAxMember& property, QVariant& value) override;

    // The result code of a change of the account that update names, and the request that goes
    // out when it is 0.
    static int MaintainAccount(const CAxRecord& update, CAcctMaintRqstMsg* request);
    // The result code of a margin adjustment ("*": every cached account), and the requests, one
    // per account, when it is 0.
    static int SetMarginAdj(const QString& account, const QString& symbol, qint32 marginAdj, bool set,
                            std::vector<std::unique_ptr<CAcctMaintRqstMsg>>* requests);
    // The account's status and limits as the cache holds them (or as an account update message
    // carries them, the same fields), every set flag false.
    template <class Account> static CAxRecord AccountStatus(const Account& account)
    {
        CAxRecord r(AxRecordKind::AcctUpdate);
        r.SetText("bstrAcct", account.m_Acct);
        r.SetLong("lStatus", account.m_AcctStatus);
        r.SetDouble("fMaxLoss", account.m_MaxLoss);
        r.SetDouble("fDayBp", account.m_DayBuyPower);
        r.SetDouble("fNightBp", account.m_NightBuyPower);
        r.SetDouble("fDayFloatBp", account.m_DayFloatBp);
        r.SetDouble("fNightFloatBp", account.m_NightFloatBp);
        r.SetDouble("fNetLiq", account.m_NetLiq);
        r.SetDouble("fMaintExcess", account.m_MaintExcess);
        return r;
    }

};

// Stamps a maintenance request (account, order or trade) with the station's routing fields and
// the trader as its origin, and sends it to the data server; false when nothing went out.
bool AxStampAndSend(CBaseMsg& request, QString& originPid, QString& originHost, QString& originIp);
template <class Request> bool AxSendMaintRequest(Request& request)
{
    return AxStampAndSend(request, request.m_OriginPid, request.m_OriginHostName, request.m_OriginIp);
}

// Sets the account maintenance object's factory on the server.
void RegisterAxAcctMaintClass(CAxServer& server);
