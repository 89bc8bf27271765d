/*
 * Fills request messages that the caller has made; nothing is sent here. Each function adds to the
 * message it gets, so a fresh one is expected per request.
 */
#include "dde/server/LinkRequests.h"

#include <QSet>

#include "protocol/framework/ServerObjects.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace JuxDde {

void FillAlertRegistration(CRegisterMsg& msg, bool registering)
{
    msg.m_Registering = registering;
    msg.AddObject(ServerObjects::Alerts());
    for (int type : {90, 167, 181})
        msg.AddMsgType(type);
}

void FillPositionRegistration(CRegisterMsg& msg, const QStringList& accounts)
{
    msg.m_Registering = true;
    for (const QString& account : accounts)
        msg.AddObject(account);
    msg.AddMsgType(35);
}

void FillMarketAlertListRequest(CMdxListRqst2Msg& msg, int type, const QList<QByteArray>& symbols)
{
    msg.m_type = type;
    // Repeats are tracked for this call only: keys already in msg stay and are not compared.
    QSet<QByteArray> seen;
    for (const QByteArray& s : symbols) {
        if (s.isEmpty() || seen.contains(s)) continue;
        seen.insert(s);
        msg.m_Keys.append(QString::fromLatin1(s));
    }
}

} // namespace JuxDde
