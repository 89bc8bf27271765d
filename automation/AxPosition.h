#pragma once
// CJUXPosition: the position object. Its creator receives a snapshot of every cached position on
// request, every position reply, and, while it wants them, the real-time changes; it reads the
// cached positions as lists, one record or one quantity.
#include "automation/AxWorkers.h"

class CJUXPosition : public CAxEventClient {
public:
    using CAxEventClient::CAxEventClient;

    // This object's real-time positions (RegisterPositions until DeregisterPositions or its release).
    bool PositionsWanted() const { return m_positionsWanted; }
    void Detach() override;

    bool HandleCall(const QDBusMessage& call, const QDBusConnection& bus) override;
    bool GetProperty(const CAxMember& property, QVariant& value) override;

    // The quantity of the cached position of symbol, instrument ("" and "*" an equity) and
    // account: opening position plus bought minus sold; 0 when there is none.
    static int PositionQty(const QString& symbol, const QString& instrument, const QString& account);

private:
    void PostSnapshot();

    bool m_positionsWanted = false;
};
