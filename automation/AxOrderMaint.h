#pragma once
// CAxOrderMaint: the order maintenance object (JUXOrderMaint). It keeps no state: it cancels
// orders of the cache one by one (as order actions, paced with the submissions) or all that
// match a filter.
#include <QDBusConnection>
#include <QDBusMessage>

#include "automation/AxObject.h"

class CAxServer;

class CAxOrderMaint : public CAxObject {
public:
    CAxOrderMaint(const CAxClass& cls, CAxServer& server) : CAxObject(cls), m_server(server) {}

    bool HandleCall(const QDBusMessage& call, const QDBusConnection& bus) override;

    // The cancel path: 0 sent, or held until the order's pending action is confirmed; -1 the
    // account is not in the cache; -16 no data-server connection; -34 the cache does not track
    // the order (nothing sent); -37 a second action on the order in one second.
    static int Cancel(const QString& account, qint32 recordId, const QString& oldClOrdId, const QString& clOrdId,
                      char instrument);
    // Cancels the open orders that match (an empty text matches all); instrument 0: every kind.
    static void CancelAll(char instrument, const QString& symbol, const QString& account, bool openingOnly);

private:
    CAxServer& m_server;
};
