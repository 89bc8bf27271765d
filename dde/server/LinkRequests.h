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
// The market-alert list requests, sent in this order, each of the same symbols.
inline constexpr int MarketAlertListTypes[] = {91, 179, 165};
// A market-alert list request of the type for the symbols, repeats removed.
void FillMarketAlertListRequest(CMdxListRqst2Msg& msg, int type, const QList<QByteArray>& symbols);

} // namespace JuxDde
