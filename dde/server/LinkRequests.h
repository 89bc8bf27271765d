#pragma once
// The other requests juxdde sends orvix on its link: the alert registration, the position
// subscriptions of the trader's accounts and the market-alert list of the linked symbols.
#include <QByteArray>
#include <QList>
#include <QStringList>

class CRegisterMsg;
class CMdxListRqst2Msg;

namespace JuxDde {

// "-ALERT-" for the alert types 90, 167 and 181; registering or not.
void FillAlertRegistration(CRegisterMsg& msg, bool registering);
// The accounts' position updates (type 35).
void FillPositionRegistration(CRegisterMsg& msg, const QStringList& accounts);
// One market-alert list request (type 91) of the symbols, repeats removed: orvix answers a local
// client's type 91 only, so the lists of types 179 and 165 are not asked.
void FillMarketAlertListRequest(CMdxListRqst2Msg& msg, const QList<QByteArray>& symbols);

} // namespace JuxDde
